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
# The processor time that a paste may take: some 2.6 s for the ten million digits on an idle
# machine, in either script; a loaded machine adds less than its clock does.
paste_budget_ms=60000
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
  offering=$!
  started_pids+=("$offering")
  eventually clipboard_bytes "$(stat -c %s "$text")" || fail "the text ($name) is not on the clipboard"

  # Paste into 原价, copy the discount (which shows that the paste has been handled), and put the
  # text cursor back into 原价, where it blinks.
  started=$EPOCHREALTIME
  started_ticks=$(cpu_ticks "$pid") || fail "the program has ended"
  xdotool mousemove --window "$main" 88 60 click 1 key --clearmodifiers ctrl+a ctrl+v
  xdotool mousemove --window "$main" 108 140 click 1 key --clearmodifiers ctrl+a ctrl+c
  xdotool mousemove --window "$main" 88 60 click 1
  # The copy takes the clipboard from xclip, which then ends: seen without moving the text again.
  # Waited for as long as the program works on it, within a bound of processor time that a busy
  # machine does not stretch; a program that rests meanwhile has lost the keys or the paste.
  rested=0
  while kill -0 "$offering" 2>/dev/null; do
    used_ms=$(cpu_ms_over "$pid" 1) || fail "the program ended during the paste ($name)"
    (( used_ms <= 20 )) && rested=$((rested + 1)) || rested=0
    (( rested < 30 )) || fail "the program rested 30 s without handling the paste ($name)"
    paste_ms=$(( ($(cpu_ticks "$pid") - started_ticks) * 1000 / $(getconf CLK_TCK) ))
    (( paste_ms <= paste_budget_ms )) ||
      fail "the paste ($name) was not handled within $paste_budget_ms ms of processor time"
  done
  clipboard_is 4.17 ||
    fail "after the paste ($name) the clipboard holds '$(timeout 5 xclip -o -selection clipboard 2>&1 | head -c 40)', not 4.17"
  paste_ms=$(( ($(cpu_ticks "$pid") - started_ticks) * 1000 / $(getconf CLK_TCK) ))
  handled_ms=$(( (${EPOCHREALTIME/./} - ${started/./}) / 1000 ))

  # The click back into 原价 and the first paintings of the field still measure the whole text;
  # then the window comes to rest, and stays there.
  wait_until_at_rest "$pid" 60 ||
    fail "with $name in 原价 the window did not come to rest within a minute (or ended)"
  used_ms=$(cpu_ms_over "$pid" "$idle_seconds") || fail "the program has ended"
  percent=$(awk -v ms="$used_ms" -v s="$idle_seconds" 'BEGIN {printf "%.1f", ms / s / 10}')
  echo "$name: pasted and handled in $handled_ms ms ($paste_ms ms of processor time)," \
    "at rest $rest_after s later;" \
    "idle for $idle_seconds s: $used_ms ms of CPU time ($percent % of a core)"
  # A blinking cursor costs a few milliseconds a second at most; the bound leaves room for a
  # loaded machine and stays well below the faults above.
  (( used_ms <= idle_seconds * 20 )) || fail "with $name in 原价 the idle window used $percent % of a core"
done

# The windows are in the test's language: the support window that the main window hands over to
# carries the title of its script (the main window's is Latin in every language).
close_window "$main"
find_window "$support_title" "$pid" >/dev/null
echo "closed, it hands over to the support window titled $support_title"
echo "PASS"
