#!/usr/bin/env bash
# script/setup waits while another program holds the package lists' lock, says for whom it
# waits, and reads the lists once the lock is free. It runs against a private apt configuration
# (an empty local repository, its own lists and dpkg status), so that nothing on the machine is
# read, locked or installed: every package counts as missing, and none can be found, which
# script/setup then says, failing, as apt's own answer to a name it does not know.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || { echo "skipped: needs root, as apt-get does"; exit 77; }
python=/usr/bin/python3
[[ -x $python ]] || { echo "skipped: no $python"; exit 77; }

work=$(mktemp -d)
trap 'kill "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/sources.d" "$work/dpkg" "$work/cache" "$work/repo"
: >"$work/dpkg/status"
: >"$work/repo/Packages"
echo "deb [trusted=yes] file:$work/repo ./" >"$work/sources.list"
cat >"$work/apt.conf" <<CONF
Dir::State::Lists "$work/lists";
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/sources.d";
Dir::State::status "$work/dpkg/status";
Dir::Cache "$work/cache";
APT::Sandbox::User "root";
#clear APT::Update::Post-Invoke-Success;
#clear APT::Update::Post-Invoke;
CONF
export APT_CONFIG=$work/apt.conf DPKG_ADMINDIR=$work/dpkg

# Another program holds the lists' lock (apt takes it with fcntl, as lockf does) for a few
# seconds, and notes when it lets go.
"$python" - "$work/lists/lock" "$work/released" >"$work/holder.out" <<'PY' &
import fcntl, os, sys, time
lock = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT)
fcntl.lockf(lock, fcntl.LOCK_EX)
print("locked", flush=True)
time.sleep(4)
open(sys.argv[2], "w").close()
PY
holder=$!
until grep -q locked "$work/holder.out"; do
  kill -0 "$holder" 2>/dev/null || fail "the lock holder did not start"
  sleep 0.1
done

status=0
output=$("$root/script/setup" fresh 2>&1) || status=$?
printf '%s\n' "$output"
((status == 1)) || fail "script/setup ended with status $status, not 1 for a package it cannot find"
[[ -e $work/released ]] || fail "script/setup went on before the lock was released"
grep -q "^setup: another package manager (process $holder (python3)) is updating the package lists; waiting" \
  <<<"$output" || fail "no line said what script/setup waited for"
grep -q '^setup: could not install mmdebstrap ' <<<"$output" ||
  fail "script/setup did not carry on after the wait to say what it could not install"
[[ -e $work/lists/lock ]] && grep -q "Could not get lock" <<<"$output" &&
  fail "apt's lock error reached the user"
echo "script/setup waited for the lists' lock and went on"
