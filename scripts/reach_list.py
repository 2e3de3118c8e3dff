#!/usr/bin/env python3
"""The runs of scripts/reach.list and what each must show, shared by `make reach` (reach.sh,
reach_report.py) and the README's examples (readme_examples.py).

A run is a line `SETUP krl-run-arguments...` (SETUP: fresh, career, career:STATE or same), and
under it one or more lines `expect "LINE" by SECONDS`: the run's transcript must write a line
that begins with LINE ("kind: text", as the readable transcript prints it after the brackets)
at SECONDS of real time or before. A run's expectations are met in their order: each is looked
for after the line that met the one before it (so "scene: loaded MainMenu" under a match means
the return to the menu, not the menu it started from). A run without an expectation is an error
that names it, so a run that stops showing what it exists for cannot pass unseen.

    python3 scripts/reach_list.py --split LIST RUNS   # the chains and argument files reach.sh runs
"""
import os
import re
import shlex
import sys

SETUPS = ("fresh", "career", "same")


class Run:
    def __init__(self, line, setup, args):
        self.line, self.setup, self.args = line, setup, args
        self.expect = []  # (text, by seconds, line of the list)


def parse(path):
    """(runs, errors): the runs in order, and "FILE:LINE: reason" for each bad line."""
    runs, errors = [], []
    for number, text in enumerate(open(path, encoding="utf-8"), 1):
        try:
            words = shlex.split(text, comments=True)
        except ValueError as e:
            errors.append(f"{path}:{number}: {e}")
            continue
        if not words:
            continue
        if words[0] == "expect":
            seconds = None
            if len(words) == 4 and words[2] == "by":
                try:
                    seconds = float(words[3])
                except ValueError:
                    pass
            if seconds is None or not words[1] or seconds < 0:
                errors.append(f'{path}:{number}: expected: expect "LINE" by SECONDS')
            elif not runs:
                errors.append(f"{path}:{number}: an expectation with no run before it")
            else:
                runs[-1].expect.append((words[1], seconds, number))
            continue
        setup, args = words[0], words[1:]
        if setup not in SETUPS and not (setup.startswith("career:") and setup[7:]):
            errors.append(f"{path}:{number}: the first word must be fresh, career, career:STATE, same "
                          f"or expect, not {setup!r}")
            continue
        if setup == "same" and not runs:
            errors.append(f"{path}:{number}: `same` with no run before it")
            continue
        runs.append(Run(number, setup, args))
    for run in runs:
        if not run.expect:
            errors.append(f'{path}:{run.line}: the run names nothing it shows: add a line '
                          f'`expect "LINE" by SECONDS` under it')
    return runs, errors


def chains(runs):
    """The runs grouped into chains: a run with a folder of its own and the `same` runs after it."""
    out = []
    for run in runs:
        if run.setup == "same":
            out[-1].append(run)
        else:
            out.append([run])
    return out


LINE = re.compile(r"^\[(\d+) ([0-9.]+)s ([0-9.]+)s\] (.*)$")


def transcript(log_path):
    """(real seconds, "kind: text") of each readable transcript line of a run's log."""
    if not os.path.exists(log_path):
        return
    with open(log_path, encoding="utf-8", errors="replace") as f:
        for text in f:
            m = LINE.match(text.rstrip("\n"))
            if m:
                yield float(m.group(2)), m.group(4)


def check(run, log_path):
    """(stale, problems): for each expectation not met, (text, by, line of the list, when it came
    or None); and the run's `problem:` lines."""
    came = []  # when each expectation met so far came, in order
    problems = []
    for real, line in transcript(log_path):
        if line.startswith("problem: "):
            problems.append(line[len("problem: "):])
        if len(came) < len(run.expect) and line.startswith(run.expect[len(came)][0]):
            came.append(real)
    stale = []
    for i, (text, by, number) in enumerate(run.expect):
        when = came[i] if i < len(came) else None
        if when is None or when > by + 1e-9:
            stale.append((text, by, number, when))
    return stale, problems


def describe(list_path, stale):
    text, by, number, came = stale
    when = "never came" if came is None else f"came at {came:.3f} s"
    return f'{list_path}:{number}: "{text}" by {by:g} s {when}'


def main(argv):
    if len(argv) != 3 or argv[0] != "--split":
        print(__doc__, file=sys.stderr)
        return 2
    list_path, runs_dir = argv[1], argv[2]
    runs, errors = parse(list_path)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        return 1
    # Each chain a file of `LINE SETUP` rows, each run's arguments NUL-separated (shlex: quotes
    # are honoured, nothing is expanded or executed).
    for chain in chains(runs):
        with open(f"{runs_dir}/chain-L{chain[0].line:05d}", "w") as c:
            for run in chain:
                c.write(f"{run.line} {run.setup}\n")
                with open(f"{runs_dir}/L{run.line}.args", "wb") as a:
                    a.write(b"".join(w.encode() + b"\0" for w in run.args))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
