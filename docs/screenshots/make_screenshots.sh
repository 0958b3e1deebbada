#!/usr/bin/env bash
# Takes the README's screenshots of the four tabs under a virtual X server. Needs a build
# (script/test or script/run) and ImageMagick's `import` (apt-get install imagemagick). With
# SHOP_TEST_LANG=zh_TW.UTF-8 (or zh_HK.UTF-8) the windows are in Traditional Chinese, and each
# file's name ends in -zh_TW (-zh_HK).
# Usage: [SHOP_TEST_LANG=LOCALE] docs/screenshots/make_screenshots.sh [PROGRAM]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/real_window/x_session.sh"
program=${1:-$here/../../build/app/shop-price-calculator}
command -v import >/dev/null || fail "ImageMagick's import is missing: apt-get install imagemagick"
suffix=${SHOP_TEST_LANG:+-${SHOP_TEST_LANG%%.*}}

start_x_server
start_window_manager
"$program" &
started_pids+=($!)
window=$(find_window 'Zorvane1.3.3Plurimo')
sleep 0.5
# Each tab with its Calculate button pressed at the default inputs; tabs are 76 pixels wide.
tab_centre=38
for tab in discount original-price current-price profit; do
  xdotool mousemove --window "$window" "$tab_centre" 10 click 1
  xdotool mousemove --window "$window" 72 192 click 1
  sleep 0.3
  import -window "$window" "$here/tab-$tab$suffix.png"
  tab_centre=$((tab_centre + 76))
done

# A field's context menu, in Chinese; the menu is a window of its own, so the screen is cut.
xdotool mousemove --window "$window" 38 10 click 1
xdotool mousemove --window "$window" 88 60 click 3
sleep 0.5
read -r left top < <(xwininfo -id "$window" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
import -window root -crop "330x300+$left+$top" +repage "$here/context-menu$suffix.png"
xdotool key --clearmodifiers Escape

# The summary of the discount tab with 确认提示 ticked: the box shares the main window's title.
xdotool mousemove --window "$window" 38 10 click 1
xdotool mousemove --window "$window" 96 238 click 1
xdotool mousemove --window "$window" 72 192 click 1
sleep 0.5
summary=$(xdotool search --all --onlyvisible --name '^Zorvane1\.3\.3Plurimo$' | grep -v "^$window\$")
import -window "$summary" "$here/summary-message$suffix.png"
xdotool windowactivate --sync "$summary"
xdotool key --clearmodifiers Return

# The support window that replaces the main window, and its closing prompt above it.
close_window "$window"
support=$(find_window "$support_title")
sleep 0.5
import -window "$support" "$here/support-window$suffix.png"
close_window "$support"
prompt=$(find_window "$prompt_title")
sleep 0.5
import -window "$prompt" "$here/closing-prompt$suffix.png"
xdotool windowactivate --sync "$prompt"
xdotool key --clearmodifiers Return
