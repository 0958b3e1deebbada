#!/usr/bin/env bash
# The immediate end (answer 否) keeps what the user copied where a clipboard manager runs, and
# stays immediate where none does, where the manager never answers, where another client holds
# the X server grabbed, or where the server serves no new client. It hands over on the display the program runs on, and never takes
# the clipboard from a newer owner. Usage: clipboard_kept.sh PROGRAM
source "$(dirname "$0")/x_session.sh"
program=$1
here=$(dirname "$0")
command -v xclip >/dev/null || fail "xclip is not installed (script/setup test installs it)"
# The end is timed from what the hand-over's other side saw, on the same clock: the manager's
# answer to the request to save, which the program waits for and then ends at once; or, where
# the program waits for its deadline (500 ms from the hand-over's start), the first sign of the
# hand-over that reached the other side, after which the deadline and a second for a busy
# machine's end of a process must do. A hand-over that outlives its deadline waits 10 s or for
# ever.
after_answer_ms=150
after_deadline_ms=1500

start_x_server
start_window_manager

# Starts the program (with the command line "$@", if given), types 12 and 10 into the discount
# tab, copies the result, closes both windows, runs $before_answer if set, and answers 否;
# sets `ended` to the time of the end (as EPOCHREALTIME) and `milliseconds` to the time from the
# answer to the end.
copy_and_end_at_once() {
  local command=("$@")
  [[ ${#command[@]} -gt 0 ]] || command=("$program")
  "${command[@]}" &
  local pid=$!
  started_pids+=("$pid")
  local main prompt
  main=$(find_window 'Zorvane1.3.3Plurimo' "$pid")
  # Typing is tried again where a busy machine lost a key (a lost Ctrl+A leaves 510 in the second
  # field, and 425 copied): what is tested begins once the result is on the clipboard.
  local attempt
  for attempt in 1 2 3; do
    # Keys go to the focused window; a busy window manager may focus the new window only later.
    xdotool windowactivate --sync "$main"
    xdotool mousemove --window "$main" 88 60 click 1 key --clearmodifiers ctrl+a type 12
    xdotool mousemove --window "$main" 88 100 click 1 key --clearmodifiers ctrl+a type 10
    xdotool mousemove --window "$main" 108 140 click 1 key --clearmodifiers ctrl+a ctrl+c
    eventually clipboard_is 8.33 && break
    (( attempt < 3 )) ||
      fail "the result was not copied; the clipboard holds '$(timeout 5 xclip -o -selection clipboard 2>&1)'"
    echo "the result was not copied (the clipboard holds '$(timeout 5 xclip -o -selection clipboard 2>&1)'): typed again"
  done
  prompt=$(close_to_prompt "$main" "$pid")
  ${before_answer:-}
  local start=$EPOCHREALTIME
  # In the background: xdotool's own last round trip may wait for a grab to end.
  answer_prompt "$prompt" 否 &
  local answering=$!
  # Waited for as its parent does, so that the end is seen when it happens; a program still
  # running after 20 s is ended.
  (trap 'kill "$timer" 2>/dev/null' TERM; sleep 20 & timer=$!; wait "$timer" && kill "$pid" 2>/dev/null) &
  local watchdog=$!
  exit_status=0
  wait "$pid" || exit_status=$?
  ended=$EPOCHREALTIME
  kill "$watchdog" 2>/dev/null || true
  wait "$watchdog" 2>/dev/null || true
  milliseconds=$(( (${ended/./} - ${start/./}) / 1000 ))
  [[ $exit_status -eq 0 ]] ||
    fail "the answer 否 ended the program with status $exit_status (143: still running after 20 s)"
  wait "$answering"
}

# The milliseconds from the time that log $1 gives after "$2 at " to the program's end.
ms_to_end_from() {
  local at
  at=$(sed -n "s/^$2 at \([0-9]*\.[0-9]*\)\$/\1/p" "$1" | tail -n1)
  [[ -n $at ]] || fail "no '$2 at' in the log: $(cat "$1")"
  echo $(( (${ended/./} - ${at/./}) / 1000 ))
}

# Starts a clipboard manager in mode $1 (see clipboard_manager.py) and sets manager_pid and
# manager_log. The manager is written against Debian's python3-xlib, so it runs with Debian's
# own Python.
start_manager() {
  manager_log=$(mktemp)
  /usr/bin/python3 "$here/clipboard_manager.py" "$1" >"$manager_log" 2>&1 &
  manager_pid=$!
  started_pids+=("$manager_pid")
  eventually grep -q ready "$manager_log" || fail "the clipboard manager did not start: $(cat "$manager_log")"
}
stop_manager() {
  kill "$manager_pid"
  wait "$manager_pid" 2>/dev/null || true
  rm -f "$manager_log"
}
manager_said() { grep -q "$1" "$manager_log"; }

# Without a clipboard manager nothing can keep the text, and nothing is waited for.
copy_and_end_at_once
clipboard_is 8.33 && fail "the clipboard holds a text with no owner left"
echo "without a clipboard manager: ended $milliseconds ms after the answer"

# Managers that take the text (once asking for it alone, once through MULTIPLE with its list
# typed as the ICCCM says or as ATOM), and one whose MULTIPLE list is empty, which is refused.
# Mode | what the manager logs | the clipboard after the end
cases=(
  "single|saved 4 bytes|8.33"
  "multiple|saved 4 bytes|8.33"
  "multiple-atom|saved 4 bytes|8.33"
  "multiple-empty|refused|"
)
retries=0
for case in "${cases[@]}"; do
  IFS='|' read -r mode logged kept <<<"$case"
  # On a busy machine the manager, a Python program, may not finish within the hand-over's
  # deadline (500 ms); the program then ends at the deadline, and the case is tried again. A
  # hand-over that fails for a fault of its own fails every time.
  for attempt in 1 2 3; do
    start_manager "$mode"
    copy_and_end_at_once
    eventually manager_said "$logged" && break
    (( milliseconds >= 500 && attempt < 3 )) ||
      fail "the manager ($mode) did not log '$logged' (ended $milliseconds ms after the answer): $(cat "$manager_log")"
    echo "the manager ($mode) missed the deadline (ended $milliseconds ms after the answer): again"
    retries=$((retries + 1))
    stop_manager
  done
  manager_said 'bad reply' && fail "the manager ($mode) got a wrong answer: $(cat "$manager_log")"
  after=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
  [[ $after == "$kept" ]] || fail "with the manager ($mode) the clipboard holds '$after', not '$kept'"
  eventually manager_said 'answered at' || fail "the manager ($mode) did not answer: $(cat "$manager_log")"
  after_answer=$(ms_to_end_from "$manager_log" answered)
  (( after_answer <= after_answer_ms )) ||
    fail "with the manager ($mode) the program ended $after_answer ms after the manager's answer, not within $after_answer_ms ms"
  echo "with a clipboard manager ($mode): '$logged', ended $after_answer ms after the manager's answer ($milliseconds ms after 否)"
  stop_manager
done
echo "cases tried again after a missed deadline: $retries"

# A manager that never answers, and one that also grabs the X server for 10 s once the hand-over
# has begun: the program still ends within the deadline.
start_manager silent
copy_and_end_at_once
eventually manager_said 'asked at' || fail "the silent manager was not asked: $(cat "$manager_log")"
after_asked=$(ms_to_end_from "$manager_log" asked)
(( after_asked <= after_deadline_ms )) ||
  fail "with a silent manager the program ended $after_asked ms after asking it, not within $after_deadline_ms ms"
echo "with a manager that never answers: ended $after_asked ms after asking it ($milliseconds ms after 否)"
stop_manager
start_manager grab
arm_manager() { kill -USR1 "$manager_pid"; }
before_answer=arm_manager copy_and_end_at_once
eventually manager_said grabbed || fail "the manager did not grab the server: $(cat "$manager_log")"
after_grab=$(ms_to_end_from "$manager_log" grabbed)
(( after_grab <= after_deadline_ms )) ||
  fail "with the server grabbed the program ended $after_grab ms after the grab, not within $after_deadline_ms ms"
echo "with the X server grabbed during the hand-over: ended $after_grab ms after the grab ($milliseconds ms after 否)"
stop_manager

# An X server that answers no new client (a relay that stops passing them on): connecting for
# the hand-over falls under the deadline too.
for relay_display in $(seq 900 999); do
  [[ -e /tmp/.X11-unix/X$relay_display || -e /tmp/.X$relay_display-lock ]] || break
done
relay_log=$(mktemp)
/usr/bin/python3 "$here/display_relay.py" "${DISPLAY#:}" "$relay_display" >"$relay_log" 2>&1 &
relay_pid=$!
started_pids+=("$relay_pid")
eventually grep -q ready "$relay_log" || fail "the relay did not start: $(cat "$relay_log")"
temporary_files+=("$relay_log")
start_manager silent
stall_relay() { kill -USR1 "$relay_pid"; }
# The relay passes no file descriptors, which Qt's shared-memory painting would send.
before_answer=stall_relay copy_and_end_at_once \
  env DISPLAY=":$relay_display" QT_XCB_NO_MITSHM=1 "$program"
eventually grep -q 'held a client at' "$relay_log" || fail "the relay held no client: $(cat "$relay_log")"
after_held=$(ms_to_end_from "$relay_log" 'held a client')
(( after_held <= after_deadline_ms )) ||
  fail "with no new client served the program ended $after_held ms after its connection was held, not within $after_deadline_ms ms"
echo "with an X server that serves no new client: ended $after_held ms after its connection was held ($milliseconds ms after 否)"
stop_manager

# A newer owner of the clipboard keeps it: the program hands nothing over.
start_manager single
copy_the_newer_text() {
  printf newer | xclip -quiet -selection clipboard -i 2>/dev/null &
  started_pids+=($!)
  eventually clipboard_is newer || fail "xclip did not take the clipboard"
}
before_answer=copy_the_newer_text copy_and_end_at_once
manager_said saved && fail "the manager saved a text of a former owner: $(cat "$manager_log")"
clipboard_is newer || fail "the newer owner lost the clipboard"
echo "with a newer owner: its text stays on the clipboard"
stop_manager

# Started with -display on another display than $DISPLAY: the hand-over happens on the display
# that the program runs on, and the other display's clipboard is untouched.
program_display=$DISPLAY
start_x_server
other_display=$DISPLAY
printf untouched | xclip -quiet -selection clipboard -i 2>/dev/null &
started_pids+=($!)
eventually clipboard_is untouched || fail "xclip did not take the other display's clipboard"
start_manager single
other_manager_log=$manager_log
export DISPLAY=$program_display
start_manager single
copy_and_end_at_once env DISPLAY="$other_display" "$program" -display "$program_display"
eventually manager_said 'saved 4 bytes' || fail "the program's display kept nothing: $(cat "$manager_log")"
clipboard_is 8.33 || fail "the program's display lost the text"
DISPLAY=$other_display clipboard_is untouched || fail "the other display's clipboard changed"
grep -q saved "$other_manager_log" && fail "the other display's manager was asked to save"
echo "with -display: the text stays on the program's display, the other display is untouched"
stop_manager
rm -f "$other_manager_log"
echo "PASS"
