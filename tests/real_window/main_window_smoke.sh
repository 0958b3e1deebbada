#!/usr/bin/env bash
# Starts the built program in a real X server, finds the main window by its title and checks
# its client size, and closes it to the support window, found by its title in the script of the
# test's language (the main window's title is Latin in every language). Usage:
# main_window_smoke.sh PROGRAM
source "$(dirname "$0")/x_session.sh"
program=$1

start_x_server
start_window_manager  # which turns Alt+F4 into a close request
"$program" &
pid=$!
started_pids+=("$pid")
window=$(find_window 'Zorvane1.3.3Plurimo' "$pid")
size=$(client_size "$window")
[[ "$size" == "303x281" ]] || fail "client area is $size, not 303x281"
echo "main window $window: client area $size"

# Docks and task bars group the window with its launcher by its window class.
launcher="$(dirname "$0")/../../packaging/com.zorvane.Plurimo.desktop"
startup_class=$(sed -n 's/^StartupWMClass=//p' "$launcher")
window_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[[ -n $startup_class && $window_class == "$startup_class" ]] ||
  fail "the window class is '$window_class', the launcher's StartupWMClass '$startup_class'"
echo "window class $window_class, as the launcher says"

close_window "$window"
find_window "$support_title" "$pid" >/dev/null
echo "closed, it hands over to the support window titled $support_title"
