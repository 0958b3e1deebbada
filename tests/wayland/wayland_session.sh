#!/usr/bin/env bash
# In a headless Wayland session with XWayland (weston), with Qt's Wayland plugin installed:
# the program comes up as an X11 client of XWayland with "顶置" offered, which asks XWayland's
# window manager to keep the window above, and with native Wayland forced it comes up as a
# Wayland surface with "顶置" disabled.
# Usage: wayland_session.sh PROGRAM PIN_TEST. Exits 77 (skipped) only where weston is missing.
source "$(dirname "$0")/../real_window/x_session.sh"
program=$1
pin_test=$2

if ! command -v weston >/dev/null; then
  echo "SKIP: weston is not installed (script/setup test installs it)"
  exit 77
fi
# XWayland puts its socket there; the folder exists on a desktop, not always on a bare machine.
[[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
weston_log=$XDG_RUNTIME_DIR/weston.log
socket=wayland-shop-$$
weston --backend=headless-backend.so --xwayland --socket="$socket" --idle-time=0 \
  --log="$weston_log" &
started_pids+=($!)
for _ in $(seq 300); do
  [[ -S $XDG_RUNTIME_DIR/$socket ]] && grep -q 'xserver listening on display' "$weston_log" &&
    break
  sleep 0.1
done
display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$weston_log" | tail -n1)
[[ -n $display ]] || fail "weston did not start with XWayland: $(cat "$weston_log")"
export WAYLAND_DISPLAY=$socket DISPLAY=$display XDG_SESSION_TYPE=wayland
echo "weston session: WAYLAND_DISPLAY=$WAYLAND_DISPLAY, XWayland on DISPLAY=$DISPLAY"

# As a user starts it: Qt would take "wayland" first here; the program asks for X11.
"$program" &
program_pid=$!
started_pids+=("$program_pid")
window=$(find_window 'Zorvane1.3.3Plurimo' "$program_pid")
echo "the main window is X11 window $window of XWayland, client area $(client_size "$window")"
kill "$program_pid"

# The pin asks XWayland's window manager to keep the window above; the X server shows the
# request to a watcher (weston's window manager then leaves _NET_WM_STATE_ABOVE out of the
# window's state: it does not keep X11 windows above).
requests=$XDG_RUNTIME_DIR/state-requests.log
"$(dirname "$0")/state_requests.py" >"$requests" &
started_pids+=($!)
eventually grep -qx watching "$requests" || fail "the watcher of state requests did not start"
pin_output=$(EXPECTED_PLATFORM=xcb "$pin_test") || fail "the X11 choice in the Wayland session: \
$pin_output"
pinned=$(sed -n 's/.*pinned X11 window \(0x[0-9a-f]*\).*/\1/p' <<<"$pin_output")
[[ -n $pinned ]] || fail "the pin test named no window: $pin_output"
eventually grep -q "^$pinned add _NET_WM_STATE_ABOVE" "$requests" ||
  fail "ticking 顶置 did not ask XWayland's window manager to keep window $pinned above \
(requests seen: $(tr '\n' ';' <"$requests"))"
echo "ticking 顶置 asks XWayland's window manager to keep X11 window $pinned above"

# Native Wayland forced by the user: a Wayland surface, and "顶置" disabled.
wayland_log=$XDG_RUNTIME_DIR/wayland-client.log
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" 2>"$wayland_log" &
program_pid=$!
started_pids+=("$program_pid")
titled() { grep -q 'xdg_toplevel@[0-9]*\.set_title("Zorvane1.3.3Plurimo")' "$wayland_log"; }
eventually titled || fail "no Wayland surface titled Zorvane1.3.3Plurimo: $(tail -5 "$wayland_log")"
if xdotool search --name '^Zorvane1.3.3Plurimo$' >/dev/null 2>&1; then
  fail "with QT_QPA_PLATFORM=wayland the window is an X11 window"
fi
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("com.zorvane.Plurimo")' "$wayland_log" ||
  fail "the Wayland surface does not name the launcher com.zorvane.Plurimo as its app id"
echo "with QT_QPA_PLATFORM=wayland the main window is a Wayland surface of app id com.zorvane.Plurimo"
kill "$program_pid"
# Mesa's EGL driver, which Qt's Wayland plugin loads there and unloads at the end, is built
# without frame pointers: in the instrumented build only the slow unwinder follows a leak report
# through it to the library that the suppressions name.
QT_QPA_PLATFORM=wayland EXPECTED_PLATFORM=wayland \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" "$pin_test" ||
  fail "顶置 on native Wayland"
echo "PASS"
