#!/usr/bin/env bash
# Starts the built program in a real X server, finds the main window by its title and checks
# its client size. Usage: main_window_smoke.sh PROGRAM
source "$(dirname "$0")/x_session.sh"
program=$1

start_x_server
"$program" &
started_pids+=($!)
window=$(find_window 'Zorvane1.3.3Plurimo')
size=$(client_size "$window")
[[ "$size" == "303x281" ]] || fail "client area is $size, not 303x281"
echo "main window $window: client area $size"
