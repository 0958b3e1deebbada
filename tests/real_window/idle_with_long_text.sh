#!/usr/bin/env bash
# A window at rest costs no processor time, whatever its fields hold: with 10 MB pasted into 原价
# and the text cursor blinking in it, the process uses next to no CPU over a few idle seconds.
# Usage: idle_with_long_text.sh PROGRAM [IDLE_SECONDS]
source "$(dirname "$0")/x_session.sh"
program=$1
idle_seconds=${2:-5}
command -v xclip >/dev/null || fail "xclip is not installed (script/setup test installs it)"

# The process's user and system time so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

start_x_server
start_window_manager
"$program" &
pid=$!
started_pids+=("$pid")
main=$(find_window 'Zorvane1.3.3Plurimo' "$pid")

# 10 MB after the price 12: the field reads 12, so with 现价 5 the discount is 4.17.
text=$(mktemp)
{ printf 12; head -c 10000000 /dev/zero | tr '\0' x; } >"$text"
xclip -quiet -selection clipboard -i "$text" 2>/dev/null &
started_pids+=($!)
clipboard_size() { [[ $(timeout 30 xclip -o -selection clipboard 2>/dev/null | wc -c) -eq $1 ]]; }
eventually clipboard_size 10000002 || fail "the 10 MB text is not on the clipboard"
rm -f "$text"

# Paste into 原价, copy the discount (which shows that the paste has been handled), and put the
# text cursor back into 原价, where it blinks.
started=$EPOCHREALTIME
xdotool mousemove --window "$main" 88 60 click 1 key --clearmodifiers ctrl+a ctrl+v
xdotool mousemove --window "$main" 108 140 click 1 key --clearmodifiers ctrl+a ctrl+c
xdotool mousemove --window "$main" 88 60 click 1
handled=false
for _ in $(seq 120); do
  if clipboard_is 4.17; then handled=true; break; fi
  sleep 0.5
done
$handled || fail "the paste was not handled within a minute"
echo "10 MB pasted and handled in $(( (${EPOCHREALTIME/./} - ${started/./}) / 1000 )) ms"

# Milliseconds of CPU time that the program uses in the next $1 seconds.
cpu_ms_over() {
  local before after
  before=$(cpu_ticks "$pid")
  sleep "$1"
  after=$(cpu_ticks "$pid")
  kill -0 "$pid" || fail "the program has ended"
  echo $(( (after - before) * 1000 / $(getconf CLK_TCK) ))
}
# The click back into 原价 and the first paintings of the field still measure the whole text;
# then the window comes to rest, and stays there.
settled=false
for second in $(seq 60); do
  if (( $(cpu_ms_over 1) <= 20 )); then settled=true; break; fi
done
$settled || fail "the window did not come to rest within a minute"
echo "at rest $second s after the paste was handled"
used_ms=$(cpu_ms_over "$idle_seconds")
percent=$(awk -v ms="$used_ms" -v s="$idle_seconds" 'BEGIN {printf "%.1f", ms / s / 10}')
echo "idle for $idle_seconds s with 10 MB in 原价: $used_ms ms of CPU time ($percent % of a core)"
# A blinking cursor costs a few milliseconds a second at most; the bound leaves room for a
# loaded machine and stays far below the cost of laying out 10 MB on each blink (a third of a
# core and more).
(( used_ms <= idle_seconds * 20 )) || fail "the idle window used $percent % of a core"
echo "PASS"
