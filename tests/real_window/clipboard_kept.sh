#!/usr/bin/env bash
# The immediate end (answer 否) keeps what the user copied where a clipboard manager runs, and
# stays immediate where none does. Usage: clipboard_kept.sh PROGRAM
source "$(dirname "$0")/x_session.sh"
program=$1
command -v xclip >/dev/null || fail "xclip is not installed (script/setup test installs it)"

start_x_server
start_window_manager

# Starts the program, types 12 and 10 into the discount tab, copies the result, closes both
# windows and answers 否; sets `milliseconds` to the time from the answer to the end.
copy_and_end_at_once() {
  "$program" &
  local pid=$!
  started_pids+=("$pid")
  local main prompt
  main=$(find_window 'Zorvane1.3.3Plurimo' "$pid")
  xdotool mousemove --window "$main" 88 60 click 1 key --clearmodifiers ctrl+a type 12
  xdotool mousemove --window "$main" 88 100 click 1 key --clearmodifiers ctrl+a type 10
  xdotool mousemove --window "$main" 108 140 click 1 key --clearmodifiers ctrl+a ctrl+c
  eventually clipboard_is 8.33 || fail "the result was not copied"
  prompt=$(close_to_prompt "$main" "$pid")
  local start=$EPOCHREALTIME
  answer_prompt "$prompt" 否
  wait_for_exit "$pid"
  [[ $exit_status -eq 0 ]] || fail "the answer 否 ended the program with status $exit_status"
  milliseconds=$(( (${EPOCHREALTIME/./} - ${start/./}) / 1000 ))
}

# Without a clipboard manager nothing can keep the text, and nothing is waited for.
copy_and_end_at_once
(( milliseconds < 1000 )) || fail "without a clipboard manager the end took $milliseconds ms"
clipboard_is 8.33 && fail "the clipboard holds a text with no owner left"
echo "without a clipboard manager: ended $milliseconds ms after the answer"

# With a clipboard manager, it takes the text before the program ends: once asking for the text
# alone, once through MULTIPLE. The manager is written against Debian's python3-xlib, so it runs
# with Debian's own Python.
for way in single --multiple; do
  manager_log=$(mktemp)
  /usr/bin/python3 "$(dirname "$0")/clipboard_manager.py" "$way" >"$manager_log" 2>&1 &
  manager_pid=$!
  started_pids+=("$manager_pid")
  eventually grep -q ready "$manager_log" || fail "the clipboard manager did not start: $(cat "$manager_log")"
  copy_and_end_at_once
  grep -q 'saved 4 bytes' "$manager_log" || fail "the manager ($way) saved nothing: $(cat "$manager_log")"
  clipboard_is 8.33 || fail "after the end the clipboard holds \
'$(timeout 5 xclip -o -selection clipboard)', not 8.33"
  echo "with a clipboard manager ($way): ended $milliseconds ms after the answer; 8.33 is still on the clipboard"
  kill "$manager_pid"
  wait "$manager_pid" 2>/dev/null || true
  rm -f "$manager_log"
done
echo "PASS"
