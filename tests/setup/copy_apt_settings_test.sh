#!/usr/bin/env bash
# The fresh-machine check gives its root the machine's apt sources, keys and Acquire settings:
# on machines laid out in each of the usual ways, a plain Debian install without any Acquire
# setting among them, every file arrives and the copy succeeds; a machine without sources fails
# and says so.
set -euo pipefail
copy=$(cd "$(dirname "$0")" && pwd)/copy_apt_settings.sh
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lays out a machine's /etc/apt in folder $1 from its arguments: FILE=TEXT, with \n for a line
# break.
machine() {
  local root=$1 entry
  shift
  mkdir -p "$root/etc/apt/apt.conf.d" "$root/etc/apt/sources.list.d"
  for entry; do
    mkdir -p "$root/$(dirname "${entry%%=*}")"
    printf '%b\n' "${entry#*=}" >"$root/${entry%%=*}"
  done
}
one_line='deb http://deb.debian.org/debian bookworm main'
deb822='Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg'
debconf='etc/apt/apt.conf.d/70debconf=DPkg::Pre-Install-Pkgs {"/usr/sbin/dpkg-preconfigure --apt";};'

# name | the machine's files, FILE=TEXT, separated by ^ | the files the root has then
cases=(
  "plain install, no Acquire setting|etc/apt/sources.list=$one_line^$debconf|etc/apt/sources.list"
  "deb822 sources with their key|etc/apt/sources.list.d/debian.sources=$deb822^usr/share/keyrings/debian-archive-keyring.gpg=KEY|etc/apt/sources.list.d/debian.sources usr/share/keyrings/debian-archive-keyring.gpg"
  "a proxy among other settings|etc/apt/sources.list=$one_line^etc/apt/apt.conf.d/01proxy=Acquire::http::Proxy \"http://proxy:3128\";^$debconf|etc/apt/apt.conf.d/01proxy etc/apt/sources.list"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name files expected <<<"$case"
  IFS='^' read -r -a entries <<<"$files"
  source=$work/$name/machine target=$work/$name/root
  machine "$source" "${entries[@]}"
  machine "$target" etc/apt/sources.list=stale
  "$copy" "$target" "$source" || fail "$name: the copy failed"
  for file in $expected; do
    cmp -s "$source/$file" "$target/$file" || fail "$name: $file did not arrive whole"
  done
  got=$(cd "$target" && find . -type f | sed 's|^\./||' | sort | paste -sd' ' -)
  [[ $got == "$expected" ]] || fail "$name: the root has $got, not $expected"
  echo "ok: $name"
done

machine "$work/no-sources"
machine "$work/no-sources-target"
if output=$("$copy" "$work/no-sources-target" "$work/no-sources" 2>&1); then
  fail "a machine without apt sources was copied as if it had some"
fi
grep -q 'no apt sources' <<<"$output" || fail "a machine without apt sources: no reason given"
echo "ok: a machine without apt sources fails and says so"
