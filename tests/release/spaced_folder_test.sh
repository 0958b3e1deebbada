#!/usr/bin/env bash
# The release's Debian and web builds work from a folder whose name holds a space and Chinese
# characters: each configures there, compiles the core, and maps that folder away in every
# compile command as one whole argument (-ffile-prefix-map=FOLDER/=), as the release presets ask.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cmake ninja c++ em++; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is needed (script/setup release)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tree as it stands (its tracked files, with their changes), in the spaced folder.
folder="$work/发布 folder/shop"
mkdir -p "$folder"
(cd "$root" && git ls-files -z | xargs -0 cp --parents --no-dereference -t "$folder")

# PRESET's build folder, and the core's object it compiles there.
check() {
  local preset=$1 build=$2 object=$3
  (cd "$folder" && cmake --preset "$preset" >"$work/$preset.log" 2>&1) ||
    fail "$preset does not configure in $folder: $(tail -n 20 "$work/$preset.log")"
  (cd "$folder" && nice cmake --build "$build" --target "$object" >>"$work/$preset.log" 2>&1) ||
    fail "$preset does not compile $object in $folder: $(tail -n 20 "$work/$preset.log")"
  python3 - "$folder/$build/compile_commands.json" "-ffile-prefix-map=$folder/=" "$preset" <<'EOF'
import json, shlex, sys
commands, mapping, preset = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3]
unmapped = [c["file"] for c in commands if mapping not in shlex.split(c["command"])]
if not commands or unmapped:
    sys.exit(f"FAIL: {preset}: {len(unmapped)} of {len(commands)} compile commands do not map the"
             f" folder away as one argument, {unmapped[:3]}")
EOF
}
check release-deb build-dist/deb core/CMakeFiles/core.dir/summary.cpp.o
check release-wasm build-dist/wasm web/core/CMakeFiles/core.dir/summary.cpp.o
echo "the Debian and web builds configure, compile and map the folder away in \"$folder\""
