# Sourced by the real-window tests: a private Xvfb server, optionally a window manager, and
# clean-up of everything started when the test ends.
set -euo pipefail
# The program and the X tools speak UTF-8 here, whatever locale the caller has (none, often, on a
# bare machine): window titles are Chinese.
export LC_ALL=C.UTF-8

# Compiles the UTF-8 locales named ("zh_TW.UTF-8") that the system lacks into a folder of the
# session's own, read through LOCPATH (which then replaces the system's: every named locale goes
# there), so that a program and the X tools run in them on a machine that compiled none.
use_locales() {
  local name missing=false
  for name in "$@"; do
    [[ $name == C.UTF-8 ]] && continue
    [[ $(LC_ALL=$name locale charmap 2>/dev/null) == UTF-8 ]] || missing=true
  done
  $missing || return 0
  command -v localedef >/dev/null || fail "localedef is missing (script/setup installs locales)"
  LOCPATH=$(mktemp -d)
  temporary_folders+=("$LOCPATH")
  for name in "$@"; do
    [[ $name == C.UTF-8 ]] && continue
    localedef -i "${name%%.*}" -f UTF-8 "$LOCPATH/$name" 2>/dev/null ||
      [[ -e $LOCPATH/$name ]] || fail "could not compile the locale $name"
  done
  export LOCPATH
}

# What a test started, and the files it made that go at its end, whatever the end.
declare -a started_pids=() temporary_files=() temporary_folders=()
# Stops what was started, the last first: the programs before the X server they draw on.
stop_started() {
  local i
  for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do kill "${started_pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -f "${temporary_files[@]}"
  rm -rf "${temporary_folders[@]}"
  [[ -n "${XDG_RUNTIME_DIR:-}" && "$XDG_RUNTIME_DIR" == /tmp/tmp.* ]] && rm -rf "$XDG_RUNTIME_DIR"
  return 0
}
trap stop_started EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The real-window tests run a second time in Traditional Chinese: a test registered with
# SHOP_TEST_LANG runs the program and the tools under that LANG, and finds the windows by their
# titles in its script.
support_title='关注作者更新，打赏作者'
prompt_title='确认\.\.\.'  # a regular expression
if [[ -n ${SHOP_TEST_LANG:-} ]]; then
  unset LANGUAGE $(compgen -e | grep '^LC_' || true)
  export LANG=$SHOP_TEST_LANG
  use_locales "$LANG"
  case $LANG in
    zh_TW*) support_title='追蹤作者更新，贊助作者' prompt_title='確認\.\.\.' ;;
    zh_HK* | zh_MO*) support_title='追蹤作者更新，打賞作者' prompt_title='確認\.\.\.' ;;
  esac
fi

# Starts Xvfb on a free display and exports DISPLAY. A test may start several. The server does not
# reset when its last client leaves: a reset between a check's connection and the program's
# start refused the program ("could not connect to display"), now and then on a busy machine.
start_x_server() {
  command -v Xvfb >/dev/null || fail "Xvfb is not installed (script/setup installs it)"
  local fd_file
  fd_file=$(mktemp)
  x_server_log=$(mktemp)
  temporary_files+=("$x_server_log")
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fd_file" 2>"$x_server_log" &
  x_server_pid=$!
  started_pids+=("$x_server_pid")
  for _ in $(seq 600); do
    [[ -s "$fd_file" ]] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  [[ "$DISPLAY" != ":" ]] || fail "Xvfb did not start: $(cat "$x_server_log")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  if [[ ${XDG_RUNTIME_DIR:-} != /tmp/tmp.* ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
  fi
}

# Starts openbox, a light EWMH window manager, and waits up to 30 s until it has finished starting
# (its start-up command runs just before it begins to manage windows; a window mapped earlier
# waits on a window manager that may still give up). An openbox that gives up (it did, on a
# loaded machine) is started again, twice at most; a failure reports what both openbox and the X
# server said.
start_window_manager() {
  local log ready
  log=$(mktemp)
  ready=$(mktemp -u)
  for _ in 1 2 3; do
    openbox --sm-disable --startup "touch $ready" >"$log" 2>&1 &
    window_manager_pid=$!
    started_pids+=("$window_manager_pid")
    for _ in $(seq 600); do
      if [[ -e $ready ]]; then
        rm -f "$log" "$ready"
        return 0
      fi
      kill -0 "$window_manager_pid" 2>/dev/null || break
      sleep 0.05
    done
  done
  local x_server_state="is running"
  kill -0 "$x_server_pid" 2>/dev/null || x_server_state="has ended"
  fail "openbox did not start on $DISPLAY: $(cat "$log"); the X server $x_server_state: \
$(cat "$x_server_log")"
}

# Prints the id of the first visible window whose title matches the regular expression ^$1$ (of
# process $2, if given), waiting up to 30 s. The title is read from _NET_WM_NAME, which holds it
# in UTF-8 whatever the program's locale (WM_NAME holds it in the locale's encoding). A search can
# fail while windows come and go (an X error on a window destroyed meanwhile), so it is simply
# repeated.
find_window() {
  local id candidate pid_filter=()
  [[ $# -ge 2 ]] && pid_filter=(--pid "$2")
  for _ in $(seq 300); do
    for candidate in $(xdotool search --all --onlyvisible "${pid_filter[@]}" --name '' 2>/dev/null); do
      if [[ $(net_wm_name "$candidate") =~ ^$1$ ]]; then
        echo "$candidate"
        return 0
      fi
    done
    sleep 0.1
  done
  local shown=""
  for candidate in $(xdotool search --all --onlyvisible "${pid_filter[@]}" --name '' 2>/dev/null); do
    shown+=" $candidate '$(net_wm_name "$candidate")'"
  done
  local ended=""
  [[ $# -ge 2 ]] && ! kill -0 "$2" 2>/dev/null && ended+="; process $2 has ended"
  [[ -n ${window_manager_pid:-} ]] && ! kill -0 "$window_manager_pid" 2>/dev/null &&
    ended+="; the window manager has ended"
  fail "no window titled '$1' (visible windows:${shown:- none}$ended)"
}

# The title of window $1 as its _NET_WM_NAME holds it, or nothing.
net_wm_name() {
  xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

# Asks a window to close the way a user does: activates it and presses Alt+F4, which the window
# manager turns into a close request.
# Asks the window manager to close a window (_NET_CLOSE_WINDOW, as a task bar's close does; it
# hands the program WM_DELETE_WINDOW): an Alt+F4 typed while the window was still being activated
# was now and then lost on a busy machine.
close_window() {
  /usr/bin/python3 - "$1" <<'PY' || fail "could not ask the window manager to close window $1"
import sys
from Xlib import X, display, protocol
shown = display.Display()
root = shown.screen().root
window = shown.create_resource_object("window", int(sys.argv[1]))
request = protocol.event.ClientMessage(window=window, client_type=shown.intern_atom("_NET_CLOSE_WINDOW"),
                                       data=(32, [X.CurrentTime, 2, 0, 0, 0]))
root.send_event(request, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
shown.sync()
PY
}

# Whether the window manager keeps a window above the others (_NET_WM_STATE_ABOVE). A window
# that does not exist is neither: asking about one fails the test.
window_state() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null || fail "window $1 does not exist"
}
is_above() {
  local state
  state=$(window_state "$1") || exit 1
  [[ $state == *_NET_WM_STATE_ABOVE* ]]
}
is_not_above() {
  local state
  state=$(window_state "$1") || exit 1
  [[ $state != *_NET_WM_STATE_ABOVE* ]]
}

# Repeats a check until it holds, for up to 10 s: the window manager answers requests in its
# own time.
eventually() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The managed windows from bottom to top, as decimal ids.
stacking_order() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
    printf '%d\n' "$id"
  done
}
is_at_top() { [[ $(stacking_order | tail -n1) == "$1" ]]; }
is_at_bottom() { [[ $(stacking_order | head -n1) == "$1" ]]; }

# Waits up to 10 s for child process $1 to end and sets exit_status to its exit status.
wait_for_exit() {
  for _ in $(seq 200); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$1" 2>/dev/null && fail "process $1 is still running"
  exit_status=0
  wait "$1" || exit_status=$?
}

# Prints "WIDTHxHEIGHT" of a window's client area.
client_size() {
  xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Closes the main window $1 and then the support window that takes its place (of process $2, if
# given), and prints the window id of the closing prompt that then asks.
close_to_prompt() {
  local support
  close_window "$1"
  support=$(find_window "$support_title" "${@:2}")
  close_window "$support"
  find_window "$prompt_title" "${@:2}"
}

# Answers the closing prompt $1: 否 with Enter (the default), 是 with Tab and Space.
answer_prompt() {
  xdotool windowactivate --sync "$1"
  if [[ $2 == 否 ]]; then
    xdotool key --clearmodifiers Return
  else
    xdotool key --clearmodifiers Tab space
  fi
}

# Whether the X clipboard holds exactly the text $1.
clipboard_is() { [[ $(timeout 5 xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }

# Starts watching how window $1 ends (window_end.py, Debian's python3-xlib) and sets
# window_end_log, where the watcher writes what it sees; window_ended_by reads it.
watch_window_end() {
  window_end_log=$(mktemp)
  temporary_files+=("$window_end_log")
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/window_end.py" "$1" >"$window_end_log" 2>&1 &
  started_pids+=($!)
  eventually grep -qx ready "$window_end_log" ||
    fail "the window watcher did not start: $(cat "$window_end_log")"
}
# Prints, once the watched window is destroyed, "its program" where the program withdrew the
# window before it went (a program that still runs), or "the program's end" where it went
# without (the program ended with it up); fails if the window is not destroyed within 10 s.
window_ended_by() {
  eventually grep -qx destroyed "$window_end_log" ||
    fail "the watched window was not destroyed: $(tr '\n' ' ' <"$window_end_log")"
  if grep -qx withdrawn "$window_end_log"; then echo "its program"; else echo "the program's end"; fi
}
