#!/usr/bin/env python3
"""Puts one fault of tests/faults into the scratch copy, rebuilds the build of its preset, runs the
tests it names and expects every one of them to fail; then takes the fault out again and checks
that the copy is as it was. With --green it runs the tests that the given faults name, in one
preset and with no fault in, and expects every one of them to pass: a test that fails anyway
proves nothing about its fault.

A fault file is a few header lines, then a diff that `git apply` takes at the tree's root:
    Fault: <what the diff breaks>
    Tests: <the CTest names of the tests that must fail with it, space separated>
    Preset: <the test preset whose build runs them: native, sanitize, libcxx, wasm, web, windows...>

usage: try_fault.py SCRATCH FAULT.patch
       try_fault.py --green SCRATCH PRESET FAULT.patch...
Exit status 0 as expected, 77 when the preset cannot be built on this machine (the Windows build
before script/windows has built its static Qt), 1 otherwise."""
import json
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as tree

KEYS = ("Fault", "Tests", "Preset")
SKIP = 77


class Refused(Exception):
    """The fault or the tree is not as the suite needs it; the message says why and what to do."""


def read_header(patch):
    """(fault, tests, preset) from the lines before the diff."""
    lines = patch.read_text(encoding="utf-8").splitlines()
    header = {}
    for number, line in enumerate(lines, 1):
        if line.startswith("diff --git "):
            break
        if not line.strip():
            continue
        key, colon, value = line.partition(":")
        if not colon or key not in KEYS:
            raise Refused(f"{patch.name}: malformed header, line {number} ({line!r}) is none of "
                          "'Fault:', 'Tests:', 'Preset:'")
        if key in header:
            raise Refused(f"{patch.name}: malformed header, a second '{key}:' line ({number})")
        if not value.strip():
            raise Refused(f"{patch.name}: malformed header, '{key}:' names nothing (line {number})")
        header[key] = value.strip()
    else:
        raise Refused(f"{patch.name}: malformed, no diff ('diff --git' line) after the header")
    missing = [f"'{key}:'" for key in KEYS if key not in header]
    if missing:
        raise Refused(f"{patch.name}: malformed header, no {' or '.join(missing)} line")
    return header["Fault"], header["Tests"].split(), header["Preset"]


class Presets:
    """The presets of the scratch copy's CMakePresets.json."""

    def __init__(self, scratch):
        self.scratch = scratch
        data = json.loads((scratch / "CMakePresets.json").read_text(encoding="utf-8"))
        self.configure = {preset["name"]: preset for preset in data.get("configurePresets", [])}
        self.test = {preset["name"]: preset for preset in data.get("testPresets", [])}

    def _field(self, presets, name, field):
        preset = presets[name]
        if field in preset:
            return preset[field]
        parents = preset.get("inherits", [])
        for parent in [parents] if isinstance(parents, str) else parents:
            value = self._field(presets, parent, field)
            if value is not None:
                return value
        return None

    def configure_of(self, test_preset):
        if test_preset not in self.test or self.test[test_preset].get("hidden"):
            raise Refused(f"no test preset named '{test_preset}' in CMakePresets.json (the header's "
                          f"'Preset:' line); there are {', '.join(self.visible_tests())}")
        return self._field(self.test, test_preset, "configurePreset")

    def visible_tests(self):
        return sorted(name for name, preset in self.test.items() if not preset.get("hidden"))

    def binary_dir(self, configure_preset):
        folder = self._field(self.configure, configure_preset, "binaryDir")
        folder = folder.replace("${sourceDir}", str(self.scratch))
        return pathlib.Path(folder.replace("${presetName}", configure_preset))


def run(command, cwd, quiet=False):
    """Runs a command in cwd; a quiet one shows its output only when it fails."""
    print("+", " ".join(command), flush=True)
    result = subprocess.run(command, cwd=cwd, text=True, stdout=subprocess.PIPE if quiet else None,
                            stderr=subprocess.STDOUT if quiet else None)
    if quiet and result.returncode != 0:
        print("\n".join(result.stdout.splitlines()[-60:]))
    return result.returncode == 0


def git(scratch, *arguments):
    return subprocess.run(["git", "-C", str(scratch), *arguments], text=True, capture_output=True)


def make_clean(scratch):
    """Puts the copy back to its committed state, should an earlier run have ended inside a fault."""
    left = git(scratch, "status", "--porcelain").stdout
    if left:
        print(f"the scratch copy held changes (an earlier run ended inside a fault); reset:\n{left}")
        git(scratch, "reset", "-q", "--hard")
        git(scratch, "clean", "-q", "-f", "-d")  # not -x: the builds stay


def needs_cached_qt(test_preset):
    return test_preset == "windows"


def check_buildable(scratch, test_preset):
    if needs_cached_qt(test_preset) and not run([str(scratch / "script/build-windows-qt"),
                                                 "--cached"], scratch, quiet=True):
        print(f"skipped: the {test_preset} build needs the static Qt for Windows, which is not in "
              "the cache yet (script/windows builds it once, in about 40 minutes)")
        sys.exit(SKIP)


def build(scratch, presets, test_preset, what):
    configure = presets.configure_of(test_preset)
    if not (presets.binary_dir(configure) / "CMakeCache.txt").exists():
        if not run(["cmake", "--preset", configure], scratch, quiet=True):
            raise Refused(f"the {configure} build of the scratch copy does not configure ({what})")
    if not run(["cmake", "--build", "--preset", configure], scratch, quiet=True):
        raise Refused(f"the {configure} build of the scratch copy fails ({what})")


def check_tests_exist(scratch, test_preset, names):
    """Every named test must be one of the preset's: ctest finding no test is not a red test."""
    listing = subprocess.run(["ctest", "--preset", test_preset, "-N", "--show-only=json-v1"],
                             cwd=scratch, text=True, capture_output=True)
    if listing.returncode != 0:
        raise Refused(f"ctest --preset {test_preset} cannot list its tests:\n{listing.stderr}")
    known = {test["name"] for test in json.loads(listing.stdout)["tests"]}
    missing = [name for name in names if name not in known]
    if missing:
        raise Refused(f"no test named {', '.join(missing)} in the {test_preset} preset (the "
                      "'Tests:' line names CTest's names: ctest --preset "
                      f"{test_preset} -N lists them)")


def ctest_regex(names):
    """An anchored CTest regular expression that matches exactly these names."""
    escaped = ("".join(f"[{c}]" if c in ".*+?()|$[]{}" else c for c in name) for name in names)
    return f"^({'|'.join(escaped)})$"


def run_tests(scratch, test_preset, names, report):
    """Each named test's outcome as CTest's JUnit file has it: run (passed), fail, notrun..."""
    report.parent.mkdir(parents=True, exist_ok=True)
    report.unlink(missing_ok=True)
    run(["ctest", "--preset", test_preset, "-R", ctest_regex(names), "--output-junit",
         str(report)], scratch)
    try:
        cases = tree.parse(report).getroot().iter("testcase")
    except (OSError, tree.ParseError) as error:
        raise Refused(f"ctest wrote no results ({error})")
    outcomes = {case.get("name"): case.get("status") for case in cases}
    return {name: outcomes.get(name, "absent") for name in names}


def describe(status):
    return {"run": "passed", "fail": "failed", "absent": "did not run (not in ctest's results)"}.get(
        status, "did not run (skipped, or a fixture it needs failed)")


def restore(scratch, patch):
    """Takes the fault out; the copy must then be as committed."""
    reverse = git(scratch, "apply", "-R", str(patch))
    left = git(scratch, "status", "--porcelain").stdout
    if reverse.returncode == 0 and not left:
        print("the scratch copy is restored")
        return
    make_clean(scratch)
    raise Refused(f"taking {patch.name} out again did not restore the scratch copy "
                  f"({reverse.stderr.strip() or left.strip()}); it was reset")


def try_fault(scratch, patch):
    fault, names, test_preset = read_header(patch)
    presets = Presets(scratch)
    presets.configure_of(test_preset)
    check_buildable(scratch, test_preset)
    print(f"fault: {fault}\ntests that must fail: {' '.join(names)} (preset {test_preset})")
    make_clean(scratch)
    check = git(scratch, "apply", "--check", str(patch))
    if check.returncode != 0:
        raise Refused(f"{patch.name} no longer applies to the tree: the code it breaks has moved "
                      "or changed; update the patch (put the fault in again by hand, see the "
                      f"named tests fail, and write its diff):\n{check.stderr.strip()}")
    build(scratch, presets, test_preset, "without the fault")
    check_tests_exist(scratch, test_preset, names)
    applied = git(scratch, "apply", str(patch))
    if applied.returncode != 0:
        raise Refused(f"{patch.name} does not apply: {applied.stderr.strip()}")
    try:
        build(scratch, presets, test_preset,
              "with the fault: a fault must build, or its tests prove nothing")
        outcomes = run_tests(scratch, test_preset, names,
                             scratch / "build-reports" / f"fault-{patch.stem}.junit.xml")
    finally:
        restore(scratch, patch)
    green = [f"{name} {describe(status)}" for name, status in outcomes.items() if status != "fail"]
    if green:
        raise Refused(f"{patch.name}: with the fault in, not every named test failed: "
                      f"{'; '.join(green)}. The tests miss this fault: mend them, or name only "
                      "tests that fail")
    print(f"{patch.name}: every named test failed with the fault in: {' '.join(names)}")


def try_green(scratch, test_preset, patches):
    names = []
    for patch in patches:
        try:
            _, tests, preset = read_header(patch)
        except Refused as error:
            print(f"left out here ({error}); its own test fails")
            continue
        if preset == test_preset:
            names += [name for name in tests if name not in names]
    presets = Presets(scratch)
    presets.configure_of(test_preset)
    check_buildable(scratch, test_preset)
    make_clean(scratch)
    build(scratch, presets, test_preset, "without any fault")
    if not names:
        print(f"no fault names a test of the {test_preset} preset")
        return
    check_tests_exist(scratch, test_preset, names)
    outcomes = run_tests(scratch, test_preset, names,
                         scratch / "build-reports" / f"faults-green-{test_preset}.junit.xml")
    red = [f"{name} {describe(status)}" for name, status in outcomes.items() if status != "run"]
    if red:
        raise Refused(f"without any fault, not every named test of the {test_preset} preset "
                      f"passed: {'; '.join(red)}. A test that fails anyway proves nothing about "
                      "its fault")
    print(f"without any fault every named test of the {test_preset} preset passed: "
          f"{' '.join(names)}")


def main(arguments):
    try:
        if len(arguments) >= 3 and arguments[0] == "--green":
            try_green(pathlib.Path(arguments[1]).resolve(), arguments[2],
                      [pathlib.Path(patch).resolve() for patch in arguments[3:]])
        elif len(arguments) == 2:
            try_fault(pathlib.Path(arguments[0]).resolve(), pathlib.Path(arguments[1]).resolve())
        else:
            sys.exit(__doc__)
    except Refused as error:
        print(f"FAILED: {error}", flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main(sys.argv[1:])
