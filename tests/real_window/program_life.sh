#!/usr/bin/env bash
# The program's whole life in a real X server with a window manager: the "顶置" pin, the close of
# the main window handing over to the support window on top of everything, the closing prompt,
# and the end of the process for each answer. Usage: program_life.sh PROGRAM
source "$(dirname "$0")/x_session.sh"
program=$1
main_title='Zorvane1.3.3Plurimo'
check1=(32 238)  # the middle of "顶置" in the client area

start_x_server
start_window_manager

# The pin, with a second copy of the program as the other window.
"$program" & pinned_pid=$!
started_pids+=("$pinned_pid")
pinned=$(find_window "$main_title" "$pinned_pid")
"$program" & other_pid=$!
started_pids+=("$other_pid")
other=$(find_window "$main_title" "$other_pid")
xdotool windowmove --sync "$other" 0 0  # both open centred; uncover the first one's 顶置

xdotool mousemove --window "$pinned" "${check1[@]}" click 1
eventually is_above "$pinned" || fail "a ticked 顶置 does not keep the window above the others"
xdotool windowactivate --sync "$other"
sleep 0.5  # time for the window manager to raise the activated window, if it would
is_at_top "$pinned" || fail "the pinned window lost the top"

xdotool mousemove --window "$pinned" "${check1[@]}" click 1
eventually is_not_above "$pinned" || fail "an unticked 顶置 still keeps the window above"
eventually is_at_bottom "$pinned" || fail "unticked, the window is not at the bottom"
kill "$other_pid"
echo "pin: topmost when ticked, at the bottom when unticked"

# Closing the main window, then the support window, answering No (Enter) and then Yes.
for answer in No Yes; do
  if [[ $answer == Yes ]]; then
    "$program" & pid=$!
    started_pids+=("$pid")
    main=$(find_window "$main_title" "$pid")
  else
    pid=$pinned_pid
    main=$pinned
  fi
  close_window "$main"
  support=$(find_window "$support_title" "$pid")
  [[ -z $(xdotool search --all --onlyvisible --pid "$pid" --name "^$main_title\$") ]] ||
    fail "the main window is still shown"
  eventually is_above "$support" || fail "the support window is not above the other windows"
  [[ $(client_size "$support") == 687x301 ]] || fail "support window is $(client_size "$support")"

  close_window "$support"
  prompt=$(find_window "$prompt_title" "$pid")
  kill -0 "$pid" || fail "the program ended before the prompt was answered"
  watch_window_end "$support"
  xdotool windowactivate --sync "$prompt"
  if [[ $answer == No ]]; then
    xdotool key --clearmodifiers Return  # the default answer
  else
    xdotool key --clearmodifiers Tab space  # from No to Yes
  fi
  wait_for_exit "$pid"
  [[ $exit_status == 0 ]] || fail "answer $answer: exit status $exit_status"
  # Both answers end the program; what tells them apart is how the support window goes: 是
  # closes only it, so the program takes it down and then ends for want of windows; 否 ends the
  # program at once, the window still up.
  ended_by=$(window_ended_by)
  expected_end="the program's end"
  [[ $answer == Yes ]] && expected_end="its program"
  [[ $ended_by == "$expected_end" ]] ||
    fail "answer $answer: the support window was taken down by $ended_by, not by $expected_end"
  echo "answer $answer: the support window went with $ended_by, and the program ended with status 0"
done
