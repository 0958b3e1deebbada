#!/usr/bin/env bash
# One case of script/fresh-test, run by mmdebstrap as a hook on a throwaway root, in the mount and
# process namespaces that it made and with /proc, /sys and /dev mounted there: clones the commit
# into the root and runs the commands there as a new user would, as root or as a user with sudo
# rights, with no LANG. Prints a figure line "fresh-test: CASE: ..." per command, and leaves the
# picture of script/run's window as SCREENSHOT.
# Usage: fresh_root_case.sh ROOT REPOSITORY COMMIT root|user "COMMANDS" SCREENSHOT
set -eEuo pipefail
trap 'echo "fresh-test: failed at line $LINENO of ${BASH_SOURCE[0]##*/}: $BASH_COMMAND" >&2' ERR
root=$1 repo=$2 commit=$3 case=$4 commands=$5 screenshot=$6

# The machine's /tmp, where X servers take their display numbers by lock files: a test server
# inside the root and one outside never take the same number, whose abstract socket name (shared
# by every mount namespace) would lead clients of one to the other.
mount --bind /tmp "$root/tmp"
# The root's size in MiB, without the machine's /tmp and the download cache mounted in it.
size() {
  du -s --one-file-system --block-size=1M --exclude="$root/tmp" \
    --exclude="$root/var/cache/apt/archives" "$root" | cut -f1
}
initial_size=$(size)

if [[ $case == user ]]; then
  chroot "$root" useradd --create-home --shell /bin/bash --groups sudo dev
  echo 'dev ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/dev"
  home=/home/dev
  enter=(chroot "$root" runuser -u dev --)
  path=/usr/local/bin:/usr/bin:/bin
else
  home=/root
  enter=(chroot "$root")
  path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
fi
checkout=$home/shop-price-calculator
git clone -q --no-local "$repo" "$root$checkout"
git -C "$root$checkout" checkout -q --detach "$commit"
chroot "$root" chown -R --reference="$home" "$checkout"

# Runs a shell command in the checkout as the case's user, with the environment of a fresh login
# that sets no locale, and Ctrl+C's signal handled as in a terminal even where this check itself
# was started in the background (which makes a shell ignore it, and its children with it).
in_root() {
  "${enter[@]}" env -i --default-signal=INT HOME="$home" USER="$(basename "$home")" LOGNAME="$(basename "$home")" \
    SHELL=/bin/bash PATH="$path" TERM="${TERM:-dumb}" bash -c "cd ~/shop-price-calculator && $1"
}
packages() { chroot "$root" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }
elapsed() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

# script/run, stopped as a user stops it, with Ctrl+C (SIGINT to its process group), once it has
# said where the picture of its window is.
run_and_stop() {
  in_root '
    set -m
    : >run.log
    script/run >run.log 2>&1 &
    run=$!
    tail -n +1 -f --pid="$run" run.log &
    until grep -q "^run: the calculator runs on" run.log; do
      kill -0 "$run" 2>/dev/null || break
      sleep 2
    done
    grep -q "^run: the calculator runs on" run.log && kill -INT -- -"$run"
    status=0
    wait "$run" || status=$?
    sleep 1
    grep -q "^run: the calculator runs on" run.log && ((status == 130)) && exit 0
    echo "script/run ended with status $status before it showed the calculator" >&2
    exit 1'
}

status=0
for command in $commands; do
  before=$(packages)
  start=$SECONDS
  outcome=passed
  if [[ $command == script/run ]]; then
    summary="showed the calculator, took its picture, ended by Ctrl+C"
    run_and_stop || { outcome=failed; status=1; summary="see the log"; }
    cp "$root$checkout/build-release/screenshot.png" "$screenshot" 2>/dev/null || true
  else
    in_root "set -o pipefail; $command 2>&1 | tee test.log" || { outcome=failed; status=1; }
    summary=$(sed -n '/^test: ---- summary ----/,$ p' "$root$checkout/test.log" | tail -n +2 |
      sed 's/^test: *//' | tr -s ' ' | paste -sd';' - | sed 's/;/; /g')
  fi
  echo "fresh-test: $case: $command $outcome in $(elapsed $((SECONDS - start))):" \
    "$(($(packages) - before)) packages installed; $summary"
done
echo "fresh-test: $case: $(packages) packages in the root;" \
  "$(($(size) - initial_size)) MiB written to it (downloads aside)"
exit "$status"
