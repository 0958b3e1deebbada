#!/usr/bin/env python3
# The shared mutate.py with four options added for sources beyond the core: --test takes several
# targets, --run a shell command as the test, --timeout ends its whole session, --shard K/N.
"""One small fault at a time: change one operator or constant in the given sources, rebuild the
test target, run it, and record whether the tests noticed (killed), did not (survived) or the
change did not compile (invalid). A survivor is either a change that cannot alter behaviour
(equivalent) or a fault the tests miss. --refcheck runs a further command on each survivor
(non-zero exit = it caught the fault).

usage: mutate.py PROJECT_COPY BUILD_DIR [--files a.cpp,b.cpp] [--test TARGET] [--count N] [--seed S]
  e.g. w=$(mktemp -d); git clone . $w/p && cmake -S $w/p -B $w/b -G Ninja -DSHOP_BUILD_UI=OFF &&
       cmake --build $w/b --target core_tests && ../shared/tools/mutate.py $w/p $w/b --count 400
PROJECT_COPY is a throw-away copy; each file is restored after its mutant."""
import argparse, json, os, random, re, signal, subprocess, sys, time, pathlib

OPS = [  # (regex, replacement, name)
    (r'(?<![<>=!])<(?![<=])', '<=', 'lt->le'), (r'<=', '<', 'le->lt'),
    (r'(?<![<>=!-])>(?![>=])', '>=', 'gt->ge'), (r'>=', '>', 'ge->gt'),
    (r'==', '!=', 'eq->ne'), (r'!=', '==', 'ne->eq'),
    (r'&&', '||', 'and->or'), (r'\|\|', '&&', 'or->and'),
    (r'(?<=[\w\)\]] )\+(?= [\w\(])', '-', 'add->sub'), (r'(?<=[\w\)\]] )-(?= [\w\(])', '+', 'sub->add'),
    (r'(?<=[\w\)\]] )\*(?= [\w\(])', '/', 'mul->div'), (r'(?<=[\w\)\]] )/(?= [\w\(])', '*', 'div->mul'),
    (r'\btrue\b', 'false', 'true->false'), (r'\bfalse\b', 'true', 'false->true'),
    (r'(?<![\w.])(\d+)(?![\w.])', None, 'const+1'),
    (r'\+\+', '--', 'inc->dec'), (r'!(?=[\w\(])', '', 'drop-not'),
]

def code_spans(line):
    """Parts of a line outside comments and string/char literals."""
    if line.lstrip().startswith(('//', '#', '*', '/*')):
        return []
    spans, i, start, n = [], 0, 0, len(line)
    while i < n:
        c = line[i]
        if line.startswith('//', i):
            spans.append((start, i)); return spans
        if c in '"\'':
            spans.append((start, i)); q = c; i += 1
            while i < n and line[i] != q:
                i += 2 if line[i] == '\\' else 1
            i += 1; start = i; continue
        i += 1
    spans.append((start, n)); return spans

def mutants(path):
    lines = path.read_text().split('\n')
    for ln, line in enumerate(lines):
        for a, b in code_spans(line):
            seg = line[a:b]
            for rx, rep, name in OPS:
                for m in re.finditer(rx, seg):
                    new = str(int(m.group(1)) + 1) if rep is None else rep
                    s, e = a + m.start(), a + m.end()
                    yield (ln, name, line, line[:s] + new + line[e:])

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('project'); ap.add_argument('build')
    ap.add_argument('--count', type=int, default=150); ap.add_argument('--seed', type=int, default=5)
    ap.add_argument('--files', default='core/number_text.cpp,core/calculator.cpp,core/summary.cpp')
    ap.add_argument('--test', default='core_tests'); ap.add_argument('--refcheck', default='')
    ap.add_argument('--out', default='mutants.jsonl')
    # Beyond one gtest binary: several targets built, and a shell command as the test
    # (non-zero exit = killed); a time limit per run; one of n shards of the shuffled pool.
    ap.add_argument('--run', default=''); ap.add_argument('--timeout', type=int, default=120)
    ap.add_argument('--shard', default='0/1')
    a = ap.parse_args()
    proj = pathlib.Path(a.project)
    pool = []
    for f in a.files.split(','):
        for m in mutants(proj / f):
            pool.append((f,) + m)
    random.Random(a.seed).shuffle(pool)
    pool = pool[:a.count]
    k, n = map(int, a.shard.split('/'))
    numbered = [(i, m) for i, m in enumerate(pool, 1) if (i - 1) % n == k]
    targets = ['--target'] + a.test.split(',')
    tally = {'killed': 0, 'survived': 0, 'invalid': 0, 'timeout': 0}
    out = open(a.out, 'w')
    for i, (f, ln, name, old, new) in numbered:
        p = proj / f; orig = p.read_text(); lines = orig.split('\n'); lines[ln] = new
        p.write_text('\n'.join(lines))
        try:
            b = subprocess.run(['cmake', '--build', a.build] + targets, capture_output=True, timeout=600)
            if b.returncode != 0:
                verdict = 'invalid'
            else:
                if a.run:
                    cmd = ['bash', '-c', a.run]
                else:
                    cmd = [str(next(pathlib.Path(a.build).rglob(a.test))), '--gtest_brief=1']
                # In a session of its own, so that a timeout ends the command's children too.
                t = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
                try:
                    verdict = 'killed' if t.wait(timeout=a.timeout) != 0 else 'survived'
                except subprocess.TimeoutExpired:
                    os.killpg(t.pid, signal.SIGKILL); t.wait()
                    verdict = 'timeout'
            ref = None
            if verdict == 'survived' and a.refcheck:
                r = subprocess.run(['bash', '-c', a.refcheck], capture_output=True, timeout=1200)
                ref = 'caught' if r.returncode != 0 else 'missed'
        finally:
            p.write_text(orig)
        tally[verdict] += 1
        rec = dict(i=i, file=f, line=ln + 1, op=name, old=old.strip(), new=new.strip(), verdict=verdict, ref=ref)
        out.write(json.dumps(rec, ensure_ascii=False) + '\n'); out.flush()
        print(f"{i:4d} {verdict:8s} {ref or '':7s} {f}:{ln+1} {name}: {new.strip()[:100]}", flush=True)
    subprocess.run(['cmake', '--build', a.build] + targets, capture_output=True)
    valid = tally['killed'] + tally['survived'] + tally['timeout']
    score = 100.0 * (tally['killed'] + tally['timeout']) / valid if valid else 0
    print(json.dumps(tally), f"mutation score {score:.1f}% of {valid} valid mutants")

if __name__ == '__main__':
    main()
