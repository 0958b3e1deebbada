#!/usr/bin/env bash
# The Windows program under Wine, in a virtual X server with a window manager and a fresh Wine
# prefix, checked from outside as a user would see it: title and client area, a discount typed
# in and read back through the clipboard, the summary copied with Ctrl+C, 顶置 on and off, the
# hand-over to the support window, the closing prompt, and what the clipboard keeps after the
# immediate end. With SCREENSHOTS=DIR it also saves pictures of the windows there (ImageMagick).
# Usage: wine_session.sh PROGRAM.exe
exe=$(realpath "$1")
source "$(dirname "$0")/wine_env.sh"

start_program() {
  wine "$exe" >/dev/null 2>&1 &
  program_pid=$!
  started_pids+=("$program_pid")
  main=$(find_window 'Zorvane1.3.3Plurimo')
}
# Clicks at a point of a window's client area, in pixels from its top-left corner.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
type_into() {  # window x y text: replaces a text box's text by typing
  click_at "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$4"
}
other_window_titled() {  # title, window to leave out
  xdotool search --all --onlyvisible --name "^$1\$" 2>/dev/null | grep -v "^$2\$" | head -n1
}

# The main window, a discount typed in and its result copied.
start_program
size=$(client_size "$main")
[[ $size == 303x281 ]] || fail "the main window's client area is $size, not 303x281"
echo "main window: title Zorvane1.3.3Plurimo, client area $size"
type_into "$main" 88 60 12     # 原价 (Text1)
type_into "$main" 88 100 10    # 现价 (Text2)
click_at "$main" 108 140       # 折扣得出为 (Text3)
xdotool key --clearmodifiers ctrl+a ctrl+c
eventually clipboard_is 8.33 || fail "the discount copied from the window is not 8.33"
echo "12 and 10 give the discount 8.33 (read through the clipboard)"
screenshot "$main" main-window

# The summary with 确认提示 ticked; Ctrl+C copies its whole sentence.
click_at "$main" 64 238        # 确认提示 (Check2)
click_at "$main" 72 192        # 计算折扣 (Command1)
for _ in $(seq 100); do
  summary=$(other_window_titled 'Zorvane1.3.3Plurimo' "$main")
  [[ -n $summary ]] && break
  sleep 0.1
done
[[ -n $summary ]] || fail "no summary box"
screenshot "$summary" summary-message
xdotool windowactivate --sync "$summary"
xdotool key --clearmodifiers ctrl+c
sentence='根据您输入的 原价:12元 现价:10元　得出折扣为: 8.33折　【折扣实际钱数:2元】'
eventually clipboard_is "$sentence" || fail "the summary box copied \
'$(timeout 5 xclip -o -selection clipboard)', not '$sentence'"
echo "the summary box's Ctrl+C gives: $sentence"
xdotool key --clearmodifiers Return
for _ in $(seq 100); do
  [[ -z $(other_window_titled 'Zorvane1.3.3Plurimo' "$main") ]] && break
  sleep 0.1
done

# 顶置 on and off. Under Wine the window manager owns the X stacking order, so leaving the
# topmost group is what can be seen of "to the bottom".
click_at "$main" 14 238        # 顶置 (Check1)
eventually is_above "$main" || fail "ticking 顶置 did not make the window topmost"
click_at "$main" 14 238
eventually is_not_above "$main" || fail "unticking 顶置 left the window topmost"
echo "顶置 puts the window into the topmost group and takes it out again"

# The result is copied again, then the hand-over and the answer 否 (Enter, the default).
click_at "$main" 108 140
xdotool key --clearmodifiers ctrl+a ctrl+c
eventually clipboard_is 8.33 || fail "copying the result again"
close_window "$main"
support=$(find_window '关注作者更新，打赏作者')
eventually is_above "$support" || fail "the support window is not topmost"
size=$(client_size "$support")
[[ $size == 687x301 ]] || fail "the support window's client area is $size, not 687x301"
echo "closing the main window opens the support window, topmost, client area $size"
screenshot "$support" support-window
close_window "$support"
prompt=$(find_window '确认...')
screenshot "$prompt" closing-prompt
watch_window_end "$support"
xdotool windowactivate --sync "$prompt"
xdotool key --clearmodifiers Return
wait_for_exit "$program_pid"
[[ $exit_status -eq 0 ]] || fail "the answer 否 ended the program with status $exit_status"
# Either answer ends the program: 否 at once, with the support window still up.
ended_by=$(window_ended_by)
[[ $ended_by == "the program's end" ]] ||
  fail "after 否 the support window was taken down by $ended_by, not by the program's end"
eventually clipboard_is 8.33 || fail "the copied result was lost with the immediate end: \
'$(timeout 5 xclip -o -selection clipboard)'"
echo "否 ends the program at once, the support window still up, and the copied 8.33 is still on the clipboard"

# The answer 是: Tab from 否 to 是, Space presses it; the program ends normally.
start_program
close_window "$main"
support=$(find_window '关注作者更新，打赏作者')
close_window "$support"
prompt=$(find_window '确认...')
watch_window_end "$support"
answer_prompt "$prompt" 是
wait_for_exit "$program_pid"
[[ $exit_status -eq 0 ]] || fail "the answer 是 ended the program with status $exit_status"
ended_by=$(window_ended_by)
[[ $ended_by == "its program" ]] ||
  fail "after 是 the support window was taken down by $ended_by, not by its program"
echo "是 closes the support window (taken down by its program) and the program ends normally"
echo "PASS"
