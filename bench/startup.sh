#!/usr/bin/env bash
# Measures under Xvfb, over repeated runs, the time from process start to the main window being
# mapped and the resident memory after start, of the calculator and of the floor program (a
# plain Qt window as complex as ours), run in turns so that both see the same machine, and prints
# the medians and their ratios; then the time from a key press to the result.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/real_window/x_session.sh"
build=$1
runs=${2:-101}

start_x_server
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
calculator=app/shop-price-calculator floor=bench/floor_window
declare -A results time memory
for program in $calculator $floor; do
  "$build/bench/map_timer" "$build/$program" >/dev/null  # warm the caches
done
for _ in $(seq "$runs"); do
  for program in $calculator $floor; do
    results[$program]+="$("$build/bench/map_timer" "$build/$program")"$'\n'
  done
done
for program in $calculator $floor; do
  time[$program]=$(grep . <<<"${results[$program]}" | cut -d' ' -f1 | median)
  memory[$program]=$(grep . <<<"${results[$program]}" | cut -d' ' -f2 | median)
done
printf 'start to mapped window: calculator %s ms, floor %s ms, ratio %s\n' \
  "${time[$calculator]}" "${time[$floor]}" \
  "$(awk -v a="${time[$calculator]}" -v b="${time[$floor]}" 'BEGIN {printf "%.2f", a / b}')"
printf 'resident memory: calculator %s KiB, floor %s KiB, difference %s KiB\n' \
  "${memory[$calculator]}" "${memory[$floor]}" "$((memory[$calculator] - memory[$floor]))"
QT_QPA_PLATFORM=offscreen "$build/bench/keystroke_bench" -minimumvalue 1000 2>/dev/null |
  grep -E 'RESULT|msecs'
