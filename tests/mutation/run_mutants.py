#!/usr/bin/env python3
"""Mutation run over the calculations, the command line, the explorer, the documents and the web.

Each row of mutants.tsv plants one small fault in a scratch copy of the sources, rebuilds the
test program of that file's layer, runs it and reports whether the tests caught the fault.
The working tree is never written to. Exit status: 0 when every mutant is caught or marked
equivalent (and survives), 1 when one survives or an equivalent one is caught, 2 when the
table no longer matches the code or the unmutated tests fail.

  run_mutants.py                 the whole run (make mutate)
  run_mutants.py --check         only that every find-text occurs exactly once (ctest)
  run_mutants.py --only REGEX    the mutants whose id matches
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLE = Path(__file__).resolve().parent / "mutants.tsv"
COLUMNS = ["id", "file", "find", "replace", "why", "equivalent"]

# The test programs that hold the tests of each layer, by source folder (the longest folder that
# matches wins). Programs that run the built `trafo` (e2e_tests) see every layer through it.
LAYER_TESTS = {
    "src/numeric/": ["design_tests", "console_tests"],
    "src/console/": ["console_tests"],
    "src/design/": ["design_tests"],
    "src/dialogue/": ["dialogue_tests", "e2e_tests"],
    "src/explore/": ["explore_tests"],
    "src/explore_output/": ["explore_tests", "record_io_tests", "e2e_tests"],
    "src/cli/": ["cli_tests", "e2e_tests"],
    "src/app/": ["cli_tests", "e2e_tests"],
    "src/catalogue/": ["catalogue_tests", "e2e_tests"],
    "src/record_io/": ["record_io_tests", "e2e_tests"],
    "src/library/": ["library_tests", "e2e_tests"],
    "src/printout/": ["printout_tests", "e2e_tests"],
    "src/render/": ["render_model_tests", "render_tests", "e2e_tests"],
    "src/documents/": ["e2e_tests"],
    "src/frontends/web/": ["web_tests"],
    "src/frontends/headless/": ["dialogue_tests", "e2e_tests"],
    "src/rectifier/": ["rectifier_tests"],
    "src/dc_design/": ["dc_design_tests", "e2e_tests"],
    "src/estimate/": ["estimate_tests"],
}
TEST_TIMEOUT_SECONDS = 300


@dataclass
class Mutant:
    line: int
    id: str
    file: str
    find: str
    replace: str
    why: str
    equivalent: str


class TableError(Exception):
    pass


def unescape(text):
    """The table writes a tab as \\t, a line end as \\n and a backslash as \\\\."""
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "\\": "\\"}.get(m.group(1),
                                                                             m.group(0)), text)


def read_table(path):
    mutants = []
    seen = set()
    with open(path, encoding="utf-8") as table:
        rows = [(n, line.rstrip("\n")) for n, line in enumerate(table, 1)]
    header = [(n, line) for n, line in rows if line and not line.startswith("#")][0]
    if header[1].split("\t") != COLUMNS:
        raise TableError(f"{path}:{header[0]}: the header must be: {' '.join(COLUMNS)}")
    for n, line in rows:
        if not line or line.startswith("#") or n == header[0]:
            continue
        fields = line.split("\t")
        if len(fields) == len(COLUMNS) - 1:
            fields.append("")
        if len(fields) != len(COLUMNS):
            raise TableError(f"{path}:{n}: {len(fields)} fields, expected {len(COLUMNS)}")
        mutant = Mutant(n, *(unescape(f) if c in ("find", "replace") else f.strip()
                             for c, f in zip(COLUMNS, fields)))
        if not mutant.id or mutant.id in seen:
            raise TableError(f"{path}:{n}: the id '{mutant.id}' is empty or used twice")
        if mutant.find == mutant.replace:
            raise TableError(f"{path}:{n}: {mutant.id}: the replacement equals the find-text")
        if not mutant.why:
            raise TableError(f"{path}:{n}: {mutant.id}: says nothing about why it matters")
        if layer_of(mutant.file) is None:
            raise TableError(f"{path}:{n}: {mutant.id}: {mutant.file} is in no known layer")
        seen.add(mutant.id)
        mutants.append(mutant)
    return mutants


def layer_of(file):
    folders = [f for f in LAYER_TESTS if file.startswith(f)]
    return LAYER_TESTS[max(folders, key=len)] if folders else None


def check_table(mutants, root):
    """Every find-text must occur exactly once in its file; returns the complaints."""
    problems = []
    for m in mutants:
        path = root / m.file
        if not path.is_file():
            problems.append(f"mutants.tsv:{m.line}: {m.id}: {m.file} does not exist")
            continue
        count = path.read_text(encoding="utf-8").count(m.find)
        if count != 1:
            problems.append(f"mutants.tsv:{m.line}: {m.id}: the find-text occurs {count} times "
                            f"in {m.file} (must be once): {m.find!r}")
    return problems


def tracked_files(root):
    listing = subprocess.run(
        ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=root,
        check=True, capture_output=True).stdout.decode()
    return [f for f in listing.split("\0") if f and (root / f).is_file()]


def sync_tree(root, tree):
    """Mirrors the working tree into the scratch tree, touching only the files that differ, so
    that the scratch build stays incremental; this also undoes a mutant left by a killed run."""
    wanted = set(tracked_files(root))
    for f in sorted(wanted):
        source, target = root / f, tree / f
        data = source.read_bytes()
        if not target.is_file() or target.read_bytes() != data:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
            shutil.copymode(source, target)
    for path in sorted(tree.rglob("*"), reverse=True):
        relative = path.relative_to(tree).as_posix()
        if path.is_file() and relative not in wanted:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()


def run(command, cwd, timeout=None):
    try:
        done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=timeout)
        return done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired as expired:
        # The partial output comes as bytes even in text mode.
        parts = [p.decode(errors="replace") if isinstance(p, bytes) else p
                 for p in (expired.stdout, expired.stderr) if p]
        return None, "".join(parts)


def build(build_dir, programs, jobs):
    # The end-to-end tests run the program, its modules and its installed copy: all of it.
    targets = [] if "e2e_tests" in programs else ["--target", *programs]
    return run(["cmake", "--build", str(build_dir), "-j", str(jobs), *targets], cwd=build_dir)


def run_shards(build_dir, program, shards):
    """Runs a test program in `shards` parallel parts; (exit code or None, output) of the first
    part that fails, or of the last."""
    command = [str(build_dir / "tests" / program), "--gtest_brief=1", "--gtest_fail_fast"]
    parts = []
    for index in range(shards):
        env = dict(os.environ, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(index))
        parts.append(subprocess.Popen(command, cwd=build_dir / "tests", env=env, text=True,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT))
    deadline = time.monotonic() + TEST_TIMEOUT_SECONDS
    result = (0, "")
    try:
        for part in parts:
            try:
                output, _ = part.communicate(timeout=max(1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                return None, ""
            if part.returncode != 0:
                return part.returncode, output
            result = (0, output)
    finally:
        for part in parts:
            if part.poll() is None:
                part.kill()
                part.wait()
    return result


def run_tests(build_dir, programs, shards=1):
    """None when every program passes, else a short reason."""
    for program in programs:
        code, output = run_shards(build_dir, program, shards)
        if code is None:
            return f"{program} timed out"
        if code != 0:
            failed = re.findall(r"\[  FAILED  \] (\S+)", output)
            return f"{program}: {failed[0] if failed else f'exit {code}'}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="only check that every find-text occurs once in its file")
    parser.add_argument("--only", metavar="REGEX", help="run the mutants whose id matches")
    parser.add_argument("--scratch", default=str(ROOT / "build-mutate"),
                        help="scratch folder for the copy and its build (default build-mutate)")
    parser.add_argument("--jobs", type=int, default=4, help="parallel build jobs (default 4)")
    args = parser.parse_args()

    try:
        mutants = read_table(TABLE)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 2
    problems = check_table(mutants, ROOT)
    if problems:
        print("error: the mutant table no longer matches the code:", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 2
    if args.check:
        print(f"{len(mutants)} mutants, every find-text found once")
        return 0
    if args.only:
        mutants = [m for m in mutants if re.search(args.only, m.id)]
        if not mutants:
            print(f"error: no mutant id matches {args.only!r}", file=sys.stderr)
            return 2

    scratch = Path(args.scratch).resolve()
    tree, build_dir = scratch / "tree", scratch / "build"
    sync_tree(ROOT, tree)
    if not (build_dir / "build.ninja").exists():
        code, output = run(["cmake", "-S", str(tree), "-B", str(build_dir), "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], cwd=scratch)
        if code != 0:
            print(output, file=sys.stderr)
            print("error: the scratch build does not configure", file=sys.stderr)
            return 2

    # The unmutated tests must pass, or no mutant can be judged.
    programs = sorted({p for m in mutants for p in layer_of(m.file)})
    code, output = build(build_dir, programs, args.jobs)
    if code != 0:
        print(output, file=sys.stderr)
        print("error: the unmutated sources do not build", file=sys.stderr)
        return 2
    failure = run_tests(build_dir, programs, args.jobs)
    if failure:
        print(f"error: the unmutated tests fail ({failure})", file=sys.stderr)
        return 2

    results = {"caught": 0, "survived": 0, "equivalent": 0, "wrongly equivalent": 0}
    table_faults = []
    width = max(len(m.id) for m in mutants)
    # Grouped by file, so that each file is restored and rebuilt once per group.
    for m in sorted(mutants, key=lambda m: (m.file, m.line)):
        path = tree / m.file
        original = path.read_text(encoding="utf-8")
        started = time.monotonic()
        try:
            path.write_text(original.replace(m.find, m.replace, 1), encoding="utf-8")
            code, output = build(build_dir, layer_of(m.file), args.jobs)
            failure = ("does not build" if code != 0 else
                       run_tests(build_dir, layer_of(m.file), args.jobs))
        finally:
            path.write_text(original, encoding="utf-8")
        seconds = time.monotonic() - started
        if code != 0:
            table_faults.append(f"{m.id}: the mutant does not build")
            verdict = "NOT BUILT"
        elif m.equivalent:
            verdict = "equivalent" if failure is None else "WRONGLY EQUIVALENT"
            results["equivalent" if failure is None else "wrongly equivalent"] += 1
        else:
            verdict = "caught" if failure else "SURVIVED"
            results["caught" if failure else "survived"] += 1
        detail = failure or (m.equivalent if m.equivalent else m.why)
        print(f"{verdict:<18} {m.id:<{width}} {seconds:5.1f}s  {detail}", flush=True)

    # The scratch tree ends as the working tree, so the next run starts from a clean build.
    build(build_dir, programs, args.jobs)

    print()
    print(f"{len(mutants)} mutants: {results['caught']} caught, {results['survived']} survived, "
          f"{results['equivalent']} equivalent, {results['wrongly equivalent']} marked "
          f"equivalent but caught, {len(table_faults)} not built")
    for fault in table_faults:
        print(f"error: {fault}", file=sys.stderr)
    if table_faults:
        return 2
    return 1 if results["survived"] or results["wrongly equivalent"] else 0


if __name__ == "__main__":
    sys.exit(main())
