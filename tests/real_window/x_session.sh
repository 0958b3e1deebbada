# Sourced by the real-window tests: a private Xvfb server, optionally a window manager, and
# clean-up of everything started when the test ends.
set -euo pipefail

declare -a started_pids=()
stop_started() {
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [[ -n "${XDG_RUNTIME_DIR:-}" && "$XDG_RUNTIME_DIR" == /tmp/tmp.* ]] && rm -rf "$XDG_RUNTIME_DIR"
  return 0
}
trap stop_started EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a free display and exports DISPLAY.
start_x_server() {
  command -v Xvfb >/dev/null || fail "Xvfb is not installed (script/setup installs it)"
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" 2>/dev/null &
  started_pids+=($!)
  for _ in $(seq 100); do
    [[ -s "$fd_file" ]] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  [[ "$DISPLAY" != ":" ]] || fail "Xvfb did not start"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
}

# Starts openbox, a light EWMH window manager, and waits until it manages the screen.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  started_pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  fail "openbox did not start"
}

# Prints the id of the first visible window whose title is exactly $1, waiting up to 10 s.
find_window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1) || true
  [[ -n "$id" ]] || fail "no window titled '$1'"
  echo "$id"
}

# Prints "WIDTHxHEIGHT" of a window's client area.
client_size() {
  xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}
