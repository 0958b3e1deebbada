#!/usr/bin/env bash
# script/setup fails, naming the package, when one that it was asked for cannot be installed,
# and still installs the others; when all of them install, it ends well. It runs against a fake
# apt-get (and dpkg-query and sudo) on the PATH, which records what it was asked to install and
# knows every name but one, so nothing on the machine is installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/apt-get" <<'SH'
#!/usr/bin/env bash
# Knows every package but the one named by $UNKNOWN_PACKAGE; notes each one it installs.
[[ " $* " == *" update "* ]] && exit 0
for word; do
  if [[ $word == "$UNKNOWN_PACKAGE" ]]; then
    echo "E: Unable to locate package $word" >&2
    exit 100
  fi
done
[[ " $* " == *" --print-uris "* ]] && exit 0
for word; do
  [[ $word == -* || $word == install || $word == *=* ]] || echo "$word" >>"$INSTALLED"
done
SH
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"  # nothing is installed
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
asked=$("$root/script/setup" --list headless | sort)

# case | the package apt-get does not know | the status | the line script/setup must print
cases=(
  "every package known|none|0|setup: done"
  "one package unknown|xdotool|1|setup: could not install xdotool (apt-get's reason is above)"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name unknown expected_status expected_line <<<"$case"
  status=0
  output=$(PATH=$work/bin:$PATH UNKNOWN_PACKAGE=$unknown INSTALLED=$work/installed \
    "$root/script/setup" headless 2>&1) || status=$?
  printf '%s\n' "$output"
  ((status == expected_status)) || fail "$name: status $status, not $expected_status"
  grep -qF "$expected_line" <<<"$output" || fail "$name: no line \"$expected_line\""
  installed=$(sort -u "$work/installed")
  [[ $installed == "$(grep -vx "$unknown" <<<"$asked")" ]] ||
    fail "$name: installed $(tr '\n' ' ' <<<"$installed"), not every known package"
  rm "$work/installed"
done
echo "script/setup fails naming a package it cannot install, after installing the others"
