#!/usr/bin/env bash
# Measures under Xvfb, over repeated runs, the time from process start to the main window being
# mapped, the processor time used by then (which a busy machine hardly changes) and the resident
# memory after start, of the calculator and of the floor program (a plain Qt window as complex
# as ours), run in turns so that both see the same machine; and, in one run of each under
# callgrind, the instructions executed until the window's map request. Prints the benchmarks page's
# table: the medians and their ratios, for each locale and font set-up.
#
# Both programs start in two font set-ups of a Simplified-Chinese desktop: the faces that
# script/run installs (with DejaVu, fontconfig's own), and the same with Noto CJK beside them,
# the default CJK face of GNOME and of most Debian and Ubuntu desktops. Each set-up is a private
# fontconfig configuration that knows only its faces and the system's rules for them, with a
# cache of its own built before the first run. The locale decides which face the plain window
# draws Chinese in (with Noto CJK: Noto under zh_CN, WenQuanYi under C), and under zh_TW,
# zh_HK or zh_MO the calculator loads its Traditional texts and faces; it is zh_CN.UTF-8 unless
# given. Locales that the system has not compiled are compiled for the run.
# Usage: bench/startup.sh BUILD_DIR [RUNS] [LOCALE...]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/real_window/x_session.sh"
build=$1
runs=${2:-101}
locales=("${@:3}")
[[ ${#locales[@]} -gt 0 ]] || locales=(zh_CN.UTF-8)
use_locales "${locales[@]}"
command -v valgrind >/dev/null || fail "valgrind is not installed (apt-get install valgrind)"

fonts=/usr/share/fonts
run_faces=("$fonts/truetype/dejavu" "$fonts/truetype/arphic" "$fonts/truetype/wqy")
noto_faces=("$fonts/opentype/noto")
setups=(run noto)
declare -A setup_name=([run]="Faces of \`script/run\`" [noto]="With Noto CJK")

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
calculator=app/shop-price-calculator floor=bench/floor_window
# map_timer on program $3 under locale $1 and font set-up $2.
time_map() {
  LC_ALL=$1 FONTCONFIG_FILE="$XDG_RUNTIME_DIR/fonts-$2/fonts.conf" "$build/bench/map_timer" \
    "$build/$3"
}
# Sets count[$1 $2 $3] to the instructions that program $3 executes until its first window's map
# request: callgrind writes its counts when the program first calls xcb_map_window, and the
# program is then ended.
count_instructions() {
  local out="$XDG_RUNTIME_DIR/callgrind" pid
  LC_ALL=$1 FONTCONFIG_FILE="$XDG_RUNTIME_DIR/fonts-$2/fonts.conf" valgrind --tool=callgrind \
    --dump-before=xcb_map_window --callgrind-out-file="$out.%p" "$build/$3" >/dev/null 2>&1 &
  pid=$!  # valgrind's own: the shell starts it in place of the forked child
  started_pids+=("$pid")
  for _ in $(seq 1200); do
    grep -qs '^totals:' "$out.$pid.1" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  grep -qs '^totals:' "$out.$pid.1" || fail "callgrind counted no map request of $3"
  count[$1 $2 $3]=$(awk '/^totals:/ {print $2}' "$out.$pid.1")
  rm -f "$out.$pid".*
}

declare -A results time memory processor count
for locale in "${locales[@]}"; do
  for setup in "${setups[@]}"; do
    for program in $calculator $floor; do
      time_map "$locale" "$setup" "$program" >/dev/null  # warm up
    done
  done
done
echo "startup: locales ${locales[*]}, $runs runs in turns; load average before:" \
  "$(cut -d' ' -f1-3 /proc/loadavg)" >&2
for _ in $(seq "$runs"); do
  for locale in "${locales[@]}"; do
    for setup in "${setups[@]}"; do
      for program in $calculator $floor; do
        results[$locale $setup $program]+="$(time_map "$locale" "$setup" "$program")"$'\n'
      done
    done
  done
done
echo "startup: load average after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for locale in "${locales[@]}"; do
  for setup in "${setups[@]}"; do
    for program in $calculator $floor; do
      key="$locale $setup $program"
      time[$key]=$(grep . <<<"${results[$key]}" | cut -d' ' -f1 | median)
      memory[$key]=$(grep . <<<"${results[$key]}" | cut -d' ' -f2 | median)
      processor[$key]=$(grep . <<<"${results[$key]}" | cut -d' ' -f3 | median)
      count_instructions "$locale" "$setup" "$program"
    done
  done
done

# A cell of each column: "calculator / plain window unit: ratio", or the difference for memory.
ratio_cell() {  # figure, unit, divisor
  local -n figure=$1
  local cells=""
  for locale in "${locales[@]}"; do
    for setup in "${setups[@]}"; do
      cells+=$(awk -v a="${figure[$locale $setup $calculator]}" \
        -v b="${figure[$locale $setup $floor]}" -v unit="$2" -v d="$3" \
        'BEGIN {printf " | %.1f / %.1f %s: %.2f", a / d, b / d, unit, a / b}')
    done
  done
  echo "$cells"
}
memory_cell() {
  local cells=""
  for locale in "${locales[@]}"; do
    for setup in "${setups[@]}"; do
      cells+=$(awk -v a="${memory[$locale $setup $calculator]}" \
        -v b="${memory[$locale $setup $floor]}" \
        'BEGIN {printf " | %.1f / %.1f MiB: %+.1f MiB", a / 1024, b / 1024, (a - b) / 1024}')
    done
  done
  echo "$cells"
}

echo "**Start-up and memory** (\`bench/startup.sh\`): under Xvfb beside \`floor_window\`, a plain" \
  "Qt window as complex as the main window; medians of $runs runs taken in turns, instructions" \
  "of one run under callgrind."
echo
header="| Figure" rule="|---"
for locale in "${locales[@]}"; do
  for setup in "${setups[@]}"; do
    header+=" | ${setup_name[$setup]}, $locale"
    rule+="|---"
  done
done
echo "$header |"
echo "$rule|"
echo "| Start to main window mapped, calculator / plain window$(ratio_cell time ms 1) |"
echo "| Processor time until then$(ratio_cell processor ms 1) |"
echo "| Instructions until then$(ratio_cell count million 1e6) |"
echo "| Resident memory after start$(memory_cell) |"
