#!/usr/bin/env bash
# One case of script/fresh-test, run in mount and process namespaces of its own: mounts a
# throwaway copy of the base root, clones the commit into it, and runs the commands there as a
# new user would, as root or as a user with sudo rights, with no LANG. Prints a figure line
# "fresh-test: CASE: ..." per command.
# Usage: fresh_root_case.sh BASE WORK ARCHIVES REPOSITORY COMMIT root|user "COMMANDS"
set -eEuo pipefail
trap 'echo "fresh-test: failed at line $LINENO of ${BASH_SOURCE[0]##*/}: $BASH_COMMAND" >&2' ERR
base=$1 work=$2 archives=$3 repo=$4 commit=$5 case=$6 commands=$7
root=$work/root

mkdir -p "$work/changes" "$work/overlay" "$root"
mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/changes,workdir=$work/overlay" "$root"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount --bind "$archives" "$root/var/cache/apt/archives"
# The machine's /tmp, where X servers take their display numbers by lock files: a test server
# inside the root and one outside never take the same number, whose abstract socket name (shared
# by every mount namespace) would lead clients of one to the other.
mount --bind /tmp "$root/tmp"
cp --remove-destination /etc/resolv.conf /etc/hosts /etc/hostname "$root/etc/"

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
    cp "$root$checkout/build-release/screenshot.png" "$work/" 2>/dev/null || true
  else
    in_root "set -o pipefail; $command 2>&1 | tee test.log" || { outcome=failed; status=1; }
    summary=$(sed -n '/^test: ---- summary ----/,$ p' "$root$checkout/test.log" | tail -n +2 |
      sed 's/^test: *//' | tr -s ' ' | paste -sd';' - | sed 's/;/; /g')
  fi
  echo "fresh-test: $case: $command $outcome in $(elapsed $((SECONDS - start))):" \
    "$(($(packages) - before)) packages installed; $summary"
done
echo "fresh-test: $case: $(packages) packages in the root;" \
  "$(du -sh --one-file-system "$work/changes" | cut -f1) written to it (downloads aside)"
exit "$status"
