#!/usr/bin/env python3
"""Mutation run: single changes to source files, each built and run against the test suite.

For every line of the given files (or of the given line ranges) it makes one change at a time:
a comparison operator moved by one (< <=, > >=) or turned over (== !=), && and || swapped, + and -
swapped, += and -= swapped, an integer constant 0 -> 1, 1 -> 0, n -> n + 1 and n - 1, a statement
line emptied, an if's condition negated. Each mutant is built in the build folder (configured from
the default preset when it is new) and the suite is run with ctest; the file is put back after
each mutant, however the run ends (also on Ctrl-C). A mutant is caught when a test fails or times
out, survives when the whole suite passes, and is not built when the build fails. Every test
process may take 2 GiB of address space (--memory), so that a mutant that allocates without end
fails instead of filling the machine's memory.

    tools/mutate.py --exclude 'install|man_pages' camps/camps-direct.cpp festival/fest-scan.cpp:60-75
    tools/mutate.py --list console/terminal.cpp:110-130
    tools/mutate.py --tests 'FestQueries|festqueries' festival/fest_queries_query.hpp

A maintainer's tool, not run by CI. Python 3 standard library only.
"""

import argparse
import os
import re
import resource
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Binary operators are taken only with a blank on both sides, as the tree's format writes them:
# that keeps template brackets, includes, shifts, -> and unary signs out.
SWAPS = {
    "<": ["<=", ">="], "<=": ["<", ">"], ">": [">=", "<="], ">=": [">", "<"],
    "==": ["!="], "!=": ["=="], "&&": ["||"], "||": ["&&"],
    "+": ["-"], "-": ["+"], "+=": ["-="], "-=": ["+="],
}
OPERATOR = re.compile(r"(?<= )(<=|>=|==|!=|&&|\|\||\+=|-=|<|>|\+|-)(?= )")
NUMBER = re.compile(r"(?<![\w.'])(0[xX][0-9a-fA-F]+|\d+)([uUlL]*)(?![\w.'])")
IF = re.compile(r"\bif \(")
# A declaration (a type, then a name) or a line that only makes sense with the ones around it: never
# emptied, since the mutant would not build.
KEEP = re.compile(r"^(\}|\[\[|else\b|case\b|default:|return\b|using\b|namespace\b|template\b|(const |constexpr |static |inline )*"
                  r"[\w:]+(<[^;=]*>)?[ *&]+\w+ *(=|\{|;|\(|\[|,))")


def masked(line):
    """The line with string and character literals blanked and a // comment cut off."""
    out, quote, i = [], None, 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            out.append(c if c == quote else " ")
            if c == quote:
                quote = None
        elif c in "\"'" and not (c == "'" and i > 0 and line[i - 1].isalnum()):  # 1'000 digit separators
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)[: len(line)].ljust(len(line)) if not quote else " " * len(line)


def constants(text):
    value = int(text, 0)
    hexadecimal = text[:2].lower() == "0x"
    wanted = {0: [1], 1: [0, 2]}.get(value, [value + 1, value - 1])
    return [hex(v) if hexadecimal else str(v) for v in wanted if v >= 0]


def matching_paren(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return i
    return None


def mutants_of_line(line, previous):
    """(description, new line) for every single change of one line."""
    code = masked(line)
    stripped = code.strip()
    if not stripped or stripped.startswith(("#", "/*", "*")) or "static_assert" in code:
        return []
    found = []
    for m in OPERATOR.finditer(code):
        for new in SWAPS[m.group(1)]:
            found.append((f"`{m.group(1)}` to `{new}`", line[: m.start()] + new + line[m.end():]))
    for m in NUMBER.finditer(code):
        for new in constants(m.group(1)):
            found.append((f"`{m.group(1)}` to `{new}`", line[: m.start(1)] + new + line[m.end(1):]))
    for m in IF.finditer(code):
        close = matching_paren(code, m.end() - 1)
        if close is not None:
            inner = line[m.end(): close]
            found.append(("`if` negated", line[: m.end()] + "!(" + inner + ")" + line[close:]))
    # A statement that starts on this line and ends on it: emptied, which keeps an if's body legal.
    starts_here = previous.rstrip().endswith((";", "{", "}", ")")) or not previous.strip()
    if stripped.endswith(";") and starts_here and not KEEP.match(stripped):
        indent = line[: len(line) - len(line.lstrip())]
        found.append(("statement deleted", indent + ";"))
    return found


def mutants_of_file(path, ranges):
    lines = path.read_text().split("\n")
    previous = ""
    for number, line in enumerate(lines, start=1):
        if not ranges or any(low <= number <= high for low, high in ranges):
            for change, new in mutants_of_line(line, previous):
                yield number, change, lines[: number - 1] + [new] + lines[number:]
        if masked(line).strip():
            previous = masked(line)


def parse_target(target):
    name, _, spans = target.partition(":")
    ranges = []
    for span in filter(None, spans.split(",")):
        low, _, high = span.partition("-")
        ranges.append((int(low), int(high or low)))
    return Path(name), ranges


def stray_programs(build_dir):
    """Programs of the build folder still running: those a killed test had started in a session of
    their own (the test runners do so), which no process group reaches. Linux's /proc only."""
    for entry in Path("/proc").glob("[0-9]*"):
        try:
            if os.readlink(entry / "exe").startswith(f"{build_dir}/"):
                yield int(entry.name)
        except OSError:
            pass


def run(command, timeout, memory_mib=0):
    """Whether command succeeds within timeout seconds. It runs in a process group of its own, which
    is killed whole when the time runs out or the run is interrupted: no test program is left. With
    memory_mib, every process it starts may take that much address space at most, so that a mutant
    that allocates without end fails soon instead of taking the machine's memory."""
    def limit_memory():
        if memory_mib:
            resource.setrlimit(resource.RLIMIT_AS, (memory_mib << 20, memory_mib << 20))

    process = subprocess.Popen(command, cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True, preexec_fn=limit_memory)
    try:
        return process.wait(timeout=timeout) == 0
    except subprocess.TimeoutExpired:
        return False
    finally:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("targets", nargs="+", metavar="FILE[:FROM-TO,...]")
    parser.add_argument("--build-dir", default="build-mutate", help="build folder (default build-mutate)")
    parser.add_argument("--jobs", type=int, default=6, help="parallel build and test jobs (default 6)")
    parser.add_argument("--timeout", type=int, default=60, help="seconds per test (default 60)")
    parser.add_argument("--tests", help="run only the tests matching this regular expression (ctest -R)")
    parser.add_argument("--exclude", help="leave out the tests matching this regular expression (ctest -E)")
    parser.add_argument("--memory", type=int, default=2048,
                        help="address space per test process in MiB, 0 for no limit (a sanitizer build needs 0)")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    args = parser.parse_args()

    build_dir = ROOT / args.build_dir
    build = ["cmake", "--build", str(build_dir), "-j", str(args.jobs)]
    test = ["ctest", "--test-dir", str(build_dir), "-j", str(args.jobs), "--timeout", str(args.timeout),
            "--stop-on-failure"]
    test += ["-R", args.tests] if args.tests else []
    test += ["-E", args.exclude] if args.exclude else []

    plan = []
    for target in args.targets:
        path, ranges = parse_target(target)
        plan += [(path, number, change, text) for number, change, text in mutants_of_file(ROOT / path, ranges)]
    if args.list:
        for path, number, change, _ in plan:
            print(f"{path}:{number}\t{change}")
        print(f"{len(plan)} mutants")
        return 0

    if not (build_dir / "CMakeCache.txt").exists():
        if not run(["cmake", "--preset", "default", "-B", str(build_dir)], None):
            sys.exit("configuring the build folder failed")
    if not run(build, None) or not run(test, None, args.memory):
        sys.exit("the suite does not pass without mutants: nothing to compare with")

    # Ctrl-C and SIGTERM, even where the shell started this in the background with SIGINT ignored,
    # end the run through the finally below, which puts the file back.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    counts = {"not built": 0, "caught": 0, "survived": 0}
    survivors = []
    started = time.monotonic()
    for index, (path, number, change, text) in enumerate(plan, start=1):
        source = ROOT / path
        original = source.read_text()
        try:
            source.write_text("\n".join(text))
            if not run(build, 600):
                result = "not built"
            else:
                result = "caught" if not run(test, None, args.memory) else "survived"
            for pid in stray_programs(build_dir):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        finally:
            source.write_text(original)
        counts[result] += 1
        if result == "survived":
            survivors.append(f"{path}:{number}\t{change}\t{text[number - 1].strip()}")
        print(f"[{index}/{len(plan)}] {path}:{number}\t{change}\t{result}", flush=True)
    run(build, None)  # the build folder as the sources are

    print(f"\n{len(plan)} mutants in {time.monotonic() - started:.0f} s: {counts['not built']} not built, "
          f"{counts['caught']} caught, {counts['survived']} survived")
    if survivors:
        print("survivors:")
        print("\n".join(survivors))
    return 1 if survivors else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit("interrupted; the file under mutation was put back")
