#!/usr/bin/env bash
# script/release refuses a tree with uncommitted changes of any kind, names them, and builds
# nothing; a clean tree passes that check. The fixture is a repository that holds only the
# script and a README, so a clean tree stops right after the check.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v git >/dev/null || { echo "SKIP: git is needed"; exit 77; }
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
mkdir "$repo/script"
cp "$root/script/release" "$repo/script/"
echo "readme" >"$repo/README.md"
git -C "$repo" init --quiet
git -C "$repo" add .
git -C "$repo" -c user.name=test -c user.email=test@example.invalid commit --quiet -m fixture

# Case, then the command that makes the tree dirty and the file that the refusal names.
cases=(
  "changed file|echo more >>README.md|README.md"
  "staged change|echo staged >>README.md && git add README.md|README.md"
  "new file|echo new >notes.txt|notes.txt"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name make_dirty named <<<"$entry"
  for arguments in "" "--verify"; do
    git -C "$repo" reset --quiet --hard
    git -C "$repo" clean --quiet -fd
    (cd "$repo" && eval "$make_dirty")
    status=0
    message=$("$repo/script/release" $arguments 2>&1 >/dev/null) || status=$?
    [[ $status -eq 1 ]] || fail "$name, release $arguments: exit status $status, not 1"
    grep -q 'uncommitted changes' <<<"$message" || fail "$name: the refusal does not say why: $message"
    grep -q "$named" <<<"$message" || fail "$name: the refusal does not name $named: $message"
    for folder in dist build-dist build-verify; do
      [[ ! -e $repo/$folder ]] || fail "$name, release $arguments: $folder was made"
    done
  done
done
git -C "$repo" reset --quiet --hard
git -C "$repo" clean --quiet -fd
message=$("$repo/script/release" 2>&1 >/dev/null) || true
! grep -q 'uncommitted changes' <<<"$message" || fail "a clean tree was refused: $message"

# Run through sudo, it checks the caller's own tree: git trusts a tree of another owner than root
# when sudo's SUDO_UID names that owner, and the release keeps that through its clean environment.
if ((EUID == 0)); then
  chown -R 65534 "$repo"
  message=$(SUDO_UID=65534 "$repo/script/release" 2>&1 >/dev/null) || true
  ! grep -qE 'uncommitted changes|dubious ownership' <<<"$message" ||
    fail "the caller's clean tree was refused under sudo: $message"
else
  echo "not checked here (needs root): a tree of the caller's own under sudo"
fi
echo "script/release refuses ${#cases[@]} kinds of uncommitted change and passes a clean tree"
