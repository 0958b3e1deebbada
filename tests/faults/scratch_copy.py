#!/usr/bin/env python3
"""Makes the scratch copy hold what the tree holds now: the commit checked out, with its history,
and on top of it the working changes (tracked files as they are on disk, and the untracked files
that git does not ignore, as `git add -A` would take them). Only files whose content or mode
differ are written, so that the builds inside the copy stay incremental; the copy's own builds
(ignored build folders) are kept. The copy is left clean, with the working changes committed
there, so that a fault put into it shows in `git status` and its removal can be checked.

usage: scratch_copy.py SOURCE_TREE SCRATCH"""
import os
import pathlib
import shutil
import subprocess
import sys

IDENTITY = {"GIT_AUTHOR_NAME": "faults", "GIT_AUTHOR_EMAIL": "faults@localhost",
            "GIT_COMMITTER_NAME": "faults", "GIT_COMMITTER_EMAIL": "faults@localhost"}


def git(folder, *arguments, text=True):
    return subprocess.run(["git", "-C", str(folder), *arguments], check=True, text=text,
                          capture_output=True, env={**os.environ, **IDENTITY}).stdout


def listed(folder, *options):
    """Paths that git ls-files prints with these options, as a set."""
    return {path for path in git(folder, "ls-files", "-z", *options).split("\0") if path}


def same(source, copy):
    if os.path.islink(source) or os.path.islink(copy):
        return (os.path.islink(source) and os.path.islink(copy)
                and os.readlink(source) == os.readlink(copy))
    if not copy.is_file():
        return False
    if (source.stat().st_mode & 0o111) != (copy.stat().st_mode & 0o111):
        return False
    return source.read_bytes() == copy.read_bytes()


def put(source, copy):
    """Copies one file or link; a new file gets the time of now, so that builds see the change."""
    if copy.is_dir() and not copy.is_symlink():
        shutil.rmtree(copy)
    elif os.path.lexists(copy):
        copy.unlink()
    copy.parent.mkdir(parents=True, exist_ok=True)
    if source.is_symlink():
        os.symlink(os.readlink(source), copy)
    else:
        shutil.copyfile(source, copy)
        copy.chmod(source.stat().st_mode & 0o777)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, scratch = (pathlib.Path(argument).resolve() for argument in sys.argv[1:])
    if not (scratch / ".git").exists():
        scratch.mkdir(parents=True, exist_ok=True)
        git(scratch, "init", "-q")
    # The commit and its history (release scripts read tags and the log), fetched each time.
    git(scratch, "fetch", "-q", "--force", "--tags", "--no-write-fetch-head", str(source),
        "+HEAD:refs/faults/base")

    wanted = {path for path in listed(source, "--cached", "--others", "--exclude-standard")
              if os.path.lexists(source / path)}
    written = 0
    for path in sorted(wanted):
        if not same(source / path, scratch / path):
            put(source / path, scratch / path)
            written += 1
    # Files of an earlier state (or left by an interrupted fault) that the tree no longer has.
    removed = 0
    for path in listed(scratch, "--cached", "--others", "--exclude-standard") - wanted:
        if os.path.lexists(scratch / path):
            (scratch / path).unlink()
            removed += 1

    git(scratch, "add", "-A")
    # A file that the tree tracks though its ignore rules match it is tracked here too.
    subprocess.run(["git", "-C", str(scratch), "add", "-f", "--pathspec-from-file=-",
                    "--pathspec-file-nul"], input="\0".join(sorted(wanted)), text=True, check=True)
    tree = git(scratch, "write-tree").strip()
    base = git(scratch, "rev-parse", "refs/faults/base").strip()
    commit = base
    if tree != git(scratch, "rev-parse", "refs/faults/base^{tree}").strip():
        commit = git(scratch, "commit-tree", tree, "-p", base, "-m",
                     "The working changes of the tree").strip()
    git(scratch, "update-ref", "--no-deref", "HEAD", commit)
    git(scratch, "reset", "-q")
    left = git(scratch, "status", "--porcelain")
    if left:
        sys.exit(f"scratch copy: not the tree's state after copying:\n{left}")
    kind = "the commit" if commit == base else "the commit and the working changes"
    print(f"scratch copy: {scratch} holds {kind} of {source} "
          f"({written} files written, {removed} removed)")


if __name__ == "__main__":
    main()
