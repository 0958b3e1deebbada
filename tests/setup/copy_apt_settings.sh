#!/usr/bin/env bash
# Gives a Debian root the apt sources of another root (this machine's, by default), the keys
# that they name, and its settings for reaching them (Acquire::, a proxy say), so that the root
# reaches the same archives the same way. A machine may have no such settings, and its sources
# in sources.list, in sources.list.d, or both.
# Usage: copy_apt_settings.sh TARGET_ROOT [SOURCE_ROOT]
set -euo pipefail
target=$1 source=${2:-}
trap 'echo "copy_apt_settings: failed at line $LINENO: $BASH_COMMAND" >&2' ERR

rm -f "$target/etc/apt/sources.list"
mkdir -p "$target/etc/apt/sources.list.d" "$target/etc/apt/apt.conf.d"
shopt -s nullglob
copied=0
for file in "$source"/etc/apt/sources.list "$source"/etc/apt/sources.list.d/*.list \
  "$source"/etc/apt/sources.list.d/*.sources; do
  [[ -f $file ]] || continue
  cp "$file" "$target${file#"$source"}"
  copied=$((copied + 1))
  # Keys named by absolute path ("Signed-By: /usr/share/keyrings/x.gpg", "[signed-by=...]");
  # a key written inline in a .sources file comes along with the file.
  while read -r key; do
    mkdir -p "$target$(dirname "$key")"
    cp "$source$key" "$target$key"
  done < <(sed -n 's/.*[Ss]igned-[Bb]y[:=] *\(\/[^] ]*\).*/\1/p' "$file")
done
((copied > 0)) || { echo "copy_apt_settings: no apt sources in $source/etc/apt" >&2; exit 1; }
for file in "$source"/etc/apt/apt.conf.d/*; do
  if [[ -f $file ]] && grep -q '^Acquire::' "$file"; then
    cp "$file" "$target/etc/apt/apt.conf.d/"
  fi
done
