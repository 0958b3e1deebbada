#!/usr/bin/env bash
# Nothing of the machine that built the static Qt for Windows is in any of its files: not the
# builder's home, not the cache folder it was built and staged in, as bytes or as UTF-16 text. So
# the Qt, and the program linked against it, is the same whoever builds it. Takes the Qt's
# folder, or asks script/build-windows-qt for the cached one and skips without it.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${1:-}
if [[ -z $prefix ]]; then
  # Without a Qt in the cache it fails without a word; anything it says is a fault of its own.
  status=0
  prefix=$("$root/script/build-windows-qt" --cached 2>"${TMPDIR:-/tmp}/static_qt_paths.$$") || status=$?
  said=$(<"${TMPDIR:-/tmp}/static_qt_paths.$$")
  rm -f "${TMPDIR:-/tmp}/static_qt_paths.$$"
  [[ -z $said ]] || { echo "FAIL: script/build-windows-qt --cached: $said" >&2; exit 1; }
  ((status == 0)) || { echo "SKIP: no static Qt for Windows in the cache (script/build-windows-qt)"; exit 77; }
fi
cache=${XDG_CACHE_HOME:-$HOME/.cache}/shop-price-calculator
# Each string as UTF-8 and as UTF-16LE, byte for byte.
alternatives=()
for string in "$cache" "$HOME/"; do
  for encoding in UTF-8 UTF-16LE; do
    alternatives+=("$(printf '%s' "$string" | iconv -f UTF-8 -t "$encoding" | od -An -v -tx1 |
      tr -s ' \n' '  ' | sed 's/^ //; s/ $//; s/^/\\x/; s/ /\\x/g')")
  done
done
files=$(find "$prefix" -type f | wc -l)
((files > 0)) || { echo "FAIL: $prefix holds no files" >&2; exit 1; }
status=0
# qmake's configurations for embedded boards name the boards' own folders ("/root/modules"), the
# same for every builder, and no program here reads them.
finds=$(grep -rlaP --exclude-dir=devices "$(IFS='|' && echo "${alternatives[*]}")" "$prefix") ||
  status=$?
((status <= 1)) || { echo "FAIL: the static Qt could not be searched" >&2; exit 1; }
if [[ -n $finds ]]; then
  echo "FAIL: these files of the static Qt hold $HOME or $cache:" >&2
  sed "s|^$prefix/|  |" <<<"$finds" >&2
  exit 1
fi
echo "none of the static Qt's $files files holds $HOME or $cache"
