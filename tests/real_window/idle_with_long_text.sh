#!/usr/bin/env bash
# A window at rest costs no processor time, whatever its fields hold: with millions of characters
# pasted into 原价 and the text cursor blinking in it, the process uses next to no CPU over a few
# idle seconds. The texts: ten million digits (no letter of a strong direction anywhere, which Qt
# would look for through the whole text on each blink: a tenth of a core), and a million each of
# Latin letters, Chinese and right-to-left letters after the digits (measuring the whole text on
# each blink, as Qt paints it, would cost some 6 % of a core with a million; a paste of ten
# million of them takes minutes on a loaded machine). Each reads as 12, so that with 现价 5 the discount is 4.17.
# Usage: idle_with_long_text.sh PROGRAM [IDLE_SECONDS]
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/at_rest.sh"
program=$1
idle_seconds=${2:-5}
command -v xclip >/dev/null || fail "xclip is not installed (script/setup test installs it)"

# Kind | the price in front | the character repeated after it | how many times
kinds=(
  "digits only|12.|0|10000000"
  "digits and letters|12|x|1000000"
  "Chinese|12|元|1000000"
  "right-to-left letters|12|א|1000000"
)

clipboard_bytes() { [[ $(timeout 60 xclip -o -selection clipboard 2>/dev/null | wc -c) -eq $1 ]]; }

start_x_server
start_window_manager
"$program" &
pid=$!
started_pids+=("$pid")
main=$(find_window 'Zorvane1.3.3Plurimo' "$pid")
xdotool windowactivate --sync "$main" # keys go to the focused window

text=$(mktemp)
temporary_files+=("$text") # ten megabytes: removed by x_session.sh's exit trap, also on a failure
for kind in "${kinds[@]}"; do
  IFS='|' read -r name price character characters <<<"$kind"
  python3 -c 'import sys; sys.stdout.write(sys.argv[1] + sys.argv[2] * int(sys.argv[3]))' \
    "$price" "$character" "$characters" >"$text"
  xclip -quiet -selection clipboard -i "$text" 2>/dev/null &
  started_pids+=($!)
  eventually clipboard_bytes "$(stat -c %s "$text")" || fail "the text ($name) is not on the clipboard"

  # Paste into 原价, copy the discount (which shows that the paste has been handled), and put the
  # text cursor back into 原价, where it blinks.
  started=$EPOCHREALTIME
  xdotool mousemove --window "$main" 88 60 click 1 key --clearmodifiers ctrl+a ctrl+v
  xdotool mousemove --window "$main" 108 140 click 1 key --clearmodifiers ctrl+a ctrl+c
  xdotool mousemove --window "$main" 88 60 click 1
  handled=false
  for _ in $(seq 240); do
    if clipboard_is 4.17; then handled=true; break; fi
    sleep 0.5
  done
  $handled || fail "the paste ($name) was not handled within two minutes"
  handled_ms=$(( (${EPOCHREALTIME/./} - ${started/./}) / 1000 ))

  # The click back into 原价 and the first paintings of the field still measure the whole text;
  # then the window comes to rest, and stays there.
  wait_until_at_rest "$pid" 60 ||
    fail "with $name in 原价 the window did not come to rest within a minute (or ended)"
  used_ms=$(cpu_ms_over "$pid" "$idle_seconds") || fail "the program has ended"
  percent=$(awk -v ms="$used_ms" -v s="$idle_seconds" 'BEGIN {printf "%.1f", ms / s / 10}')
  echo "$name: pasted and handled in $handled_ms ms, at rest $rest_after s later;" \
    "idle for $idle_seconds s: $used_ms ms of CPU time ($percent % of a core)"
  # A blinking cursor costs a few milliseconds a second at most; the bound leaves room for a
  # loaded machine and stays well below the faults above.
  (( used_ms <= idle_seconds * 20 )) || fail "with $name in 原价 the idle window used $percent % of a core"
done
echo "PASS"
