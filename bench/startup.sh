#!/usr/bin/env bash
# Measures under Xvfb, over repeated runs, the time from process start to the main window being
# mapped, the processor time used by then (which a busy machine hardly changes) and the resident
# memory after start, of the calculator and of the floor program (a plain Qt window as complex
# as ours), run in turns so that both see the same machine, and prints the medians and their
# ratios; then the time from a key press to the result.
#
# Both programs start in two font set-ups of a Simplified-Chinese desktop: the faces that
# script/run installs (with DejaVu, fontconfig's own), and the same with Noto CJK beside them,
# the default CJK face of GNOME and of most Debian and Ubuntu desktops. Each set-up is a private
# fontconfig configuration that knows only its faces and the system's rules for them, with a
# cache of its own built before the first run. The locale decides which face the plain window
# draws Chinese in (with Noto CJK: Noto under zh_CN, WenQuanYi under C); it is zh_CN.UTF-8
# unless given.
# Usage: bench/startup.sh BUILD_DIR [RUNS] [LOCALE]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/real_window/x_session.sh"
build=$1
runs=${2:-101}
locale=${3:-zh_CN.UTF-8}

fonts=/usr/share/fonts
run_faces=("$fonts/truetype/dejavu" "$fonts/truetype/arphic" "$fonts/truetype/wqy")
noto_faces=("$fonts/opentype/noto")
setups=(run noto)
declare -A setup_name=([run]="faces of script/run" [noto]="faces of script/run and Noto CJK")

# Writes the private configuration of set-up $1 to $2/fonts.conf from the face directories that
# follow, with every rule file of the system but those of faces it leaves out, and builds its
# cache.
write_font_config() {
  local setup=$1 dir=$2
  shift 2
  mkdir -p "$dir/cache"
  {
    echo '<?xml version="1.0"?><fontconfig>'
    printf '<dir>%s</dir>\n' "$@"
    for rules in /etc/fonts/conf.d/*.conf; do
      [[ $setup != noto && $rules == *noto-cjk* ]] && continue
      printf '<include>%s</include>\n' "$rules"
    done
    printf '<cachedir>%s</cachedir></fontconfig>\n' "$dir/cache"
  } >"$dir/fonts.conf"
  FONTCONFIG_FILE="$dir/fonts.conf" fc-cache
}

[[ -d ${noto_faces[0]} ]] ||
  echo "startup: Noto CJK (fonts-noto-cjk) is not installed; both set-ups are the same" >&2
start_x_server
# A client that stays connected, so that the server never resets between two runs, when the
# timer's connection closes, and turns the next one away.
xprop -root -spy >/dev/null 2>&1 &
started_pids+=($!)
# Under the session's runtime directory, which is removed when the script ends.
write_font_config run "$XDG_RUNTIME_DIR/fonts-run" "${run_faces[@]}"
write_font_config noto "$XDG_RUNTIME_DIR/fonts-noto" "${run_faces[@]}" "${noto_faces[@]}"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
calculator=app/shop-price-calculator floor=bench/floor_window
declare -A results time memory processor
measure() {  # set-up, program
  LC_ALL=$locale FONTCONFIG_FILE="$XDG_RUNTIME_DIR/fonts-$1/fonts.conf" \
    "$build/bench/map_timer" "$build/$2"
}
for setup in "${setups[@]}"; do
  for program in $calculator $floor; do measure "$setup" "$program" >/dev/null; done  # warm up
done
echo "locale $locale, $runs runs in turns; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$runs"); do
  for setup in "${setups[@]}"; do
    for program in $calculator $floor; do
      results[$setup $program]+="$(measure "$setup" "$program")"$'\n'
    done
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
for setup in "${setups[@]}"; do
  for program in $calculator $floor; do
    time[$setup $program]=$(grep . <<<"${results[$setup $program]}" | cut -d' ' -f1 | median)
    memory[$setup $program]=$(grep . <<<"${results[$setup $program]}" | cut -d' ' -f2 | median)
    processor[$setup $program]=$(grep . <<<"${results[$setup $program]}" | cut -d' ' -f3 | median)
  done
  echo "${setup_name[$setup]}:"
  printf '  start to mapped window: calculator %s ms, floor %s ms, ratio %s\n' \
    "${time[$setup $calculator]}" "${time[$setup $floor]}" \
    "$(ratio "${time[$setup $calculator]}" "${time[$setup $floor]}")"
  printf '  processor time to mapped window: calculator %s ms, floor %s ms, ratio %s\n' \
    "${processor[$setup $calculator]}" "${processor[$setup $floor]}" \
    "$(ratio "${processor[$setup $calculator]}" "${processor[$setup $floor]}")"
  printf '  resident memory: calculator %s KiB, floor %s KiB, difference %s KiB\n' \
    "${memory[$setup $calculator]}" "${memory[$setup $floor]}" \
    "$((memory[$setup $calculator] - memory[$setup $floor]))"
done
QT_QPA_PLATFORM=offscreen "$build/bench/keystroke_bench" -minimumvalue 1000 2>/dev/null |
  grep -E 'RESULT|msecs'
