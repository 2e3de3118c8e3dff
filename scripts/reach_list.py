#!/usr/bin/env python3
"""The runs of scripts/reach.list and what each must show, shared by `make reach` (reach.sh,
reach_report.py) and the README's examples (readme_examples.py).

A run is a line `SETUP krl-run-arguments...` (SETUP: fresh, career, career:STATE or same), and
under it one or more lines

    expect "LINE" between A and B    the moment it exists for: a line that begins with LINE
                                     ("kind: text", as the readable transcript prints it after the
                                     brackets), the first at or after A seconds of real time, must
                                     come by B
    expect "LINE" by B               the same with no lower bound, for a line that only needs a
                                     deadline

A run's expectations are met in their order: each is looked for after the line that met the one
before it (so "scene: loaded MainMenu" under a match means the return to the menu, not the menu it
started from). A line that came only before its window does not meet it: the run is stale, as it
is when the line never comes or comes after B. A run without an expectation is an error that
names it, so a run that stops showing what it exists for cannot pass unseen.

A run whose transcript has a `problem:` line (a script's action that could not be done) fails,
unless a line under it says why it may:

    allow-problem "TEXT" because "REASON"   problem lines that begin with TEXT are expected

    python3 scripts/reach_list.py --split LIST RUNS   # the chains and argument files reach.sh runs
    python3 scripts/reach_list.py --self-test         # the reading and checking of a small list
"""
import os
import re
import shlex
import sys

SETUPS = ("fresh", "career", "same")


class Run:
    def __init__(self, line, setup, args):
        self.line, self.setup, self.args = line, setup, args
        self.expect = []  # (text, after seconds, by seconds, line of the list)
        self.allowed = []  # (text of the problem lines it may print, reason, line of the list)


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
            window = expectation(words)
            if window is None:
                errors.append(f'{path}:{number}: expected: expect "LINE" between A and B, '
                              f'or expect "LINE" by B (seconds, A at most B)')
            elif not runs:
                errors.append(f"{path}:{number}: an expectation with no run before it")
            else:
                runs[-1].expect.append((words[1], window[0], window[1], number))
            continue
        if words[0] == "allow-problem":
            if len(words) != 4 or words[2] != "because" or not words[1] or not words[3].strip():
                errors.append(f'{path}:{number}: expected: allow-problem "TEXT" because "REASON"')
            elif not runs:
                errors.append(f"{path}:{number}: an allow-problem line with no run before it")
            else:
                runs[-1].allowed.append((words[1], words[3], number))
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


def seconds(word):
    try:
        value = float(word)
    except ValueError:
        return None
    return value if value >= 0 and value != float("inf") else None


def expectation(words):
    """(after, by) of an expect line's words, or None when they are not one."""
    if len(words) < 2 or not words[1]:
        return None
    if len(words) == 4 and words[2] == "by":
        by = seconds(words[3])
        return None if by is None else (0.0, by)
    if len(words) == 6 and words[2] == "between" and words[4] == "and":
        after, by = seconds(words[3]), seconds(words[5])
        if after is None or by is None or after > by:
            return None
        return (after, by)
    return None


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
    """(stale, problems): for each expectation not met, (text, after, by, line of the list, when it
    came or None, when it came before its window or None); and the run's `problem:` lines that no
    allow-problem line of the run allows."""
    came = []  # when each expectation met so far came, in order
    early = {}  # expectation -> when its line first came before its window
    problems = []
    for real, line in transcript(log_path):
        if line.startswith("problem: "):
            said = line[len("problem: "):]
            if not any(said.startswith(text) for text, _, _ in run.allowed):
                problems.append(said)
        i = len(came)
        if i < len(run.expect) and line.startswith(run.expect[i][0]):
            if real >= run.expect[i][1] - 1e-9:
                came.append(real)
            else:
                early.setdefault(i, real)
    stale = []
    for i, (text, after, by, number) in enumerate(run.expect):
        when = came[i] if i < len(came) else None
        if when is None or when > by + 1e-9:
            stale.append((text, after, by, number, when, early.get(i)))
    return stale, problems


def describe(list_path, stale):
    text, after, by, number, came, early = stale
    window = f"between {after:g} and {by:g} s" if after > 0 else f"by {by:g} s"
    if came is not None:
        when = f"came at {came:.3f} s"
    elif early is not None:
        when = f"came only before its window, first at {early:.3f} s"
    else:
        when = "never came"
    return f'{list_path}:{number}: "{text}" {window} {when}'


def write_run(out, run):
    """The run's lines as the list writes them."""
    out.write(f"{run.setup} {shlex.join(run.args)}\n")
    for text, after, by, _ in run.expect:
        window = f"between {after:g} and {by:g}" if after > 0 else f"by {by:g}"
        out.write(f"  expect {shlex.quote(text)} {window}\n")
    for text, reason, _ in run.allowed:
        out.write(f"  allow-problem {shlex.quote(text)} because {shlex.quote(reason)}\n")


SELF_TEST_LIST = """\
fresh --until time=30
  expect "text: A: 1" between 10 and 12
  expect "text: B" by 20
  allow-problem "tap Gone" because "the button it taps is hidden by then"
same --until time=30
  expect "text: A: 1" between 10 and 12
  expect "text: A: 1" between 14 and 16
"""

# (name, run of the list, transcript lines as (real seconds, line), what check must say:
#  per stale expectation (its index, when it came, when it came early), and the problem lines)
SELF_TEST_CASES = [
    ("met inside its window", 0,
     [(11.0, "text: A: 1"), (15.0, "text: B")], [], []),
    ("a line before its window does not meet it", 0,
     [(9.0, "text: A: 1"), (15.0, "text: B")], [(0, None, 9.0), (1, None, None)], []),
    ("a line after its window is late", 0,
     [(12.5, "text: A: 1"), (15.0, "text: B")], [(0, 12.5, None)], []),
    ("an early line, then one in the window", 0,
     [(9.0, "text: A: 1"), (11.0, "text: A: 1x"), (15.0, "text: B")], [], []),
    ("a deadline alone is met by any earlier line", 0,
     [(11.0, "text: A: 1"), (11.5, "text: B")], [], []),
    ("the next expectation is looked for after the line that met the one before", 0,
     [(5.0, "text: B"), (11.0, "text: A: 1")], [(1, None, None)], []),
    ("an allowed problem line passes, another fails the run", 0,
     [(11.0, "text: A: 1"), (12.0, "problem: tap Gone: hidden"), (13.0, "problem: press x"),
      (15.0, "text: B")], [], ["press x"]),
    ("the same line twice, each in its own window", 1,
     [(11.0, "text: A: 1"), (15.0, "text: A: 1")], [], []),
    ("a line met once cannot meet the window after it", 1,
     [(11.0, "text: A: 1")], [(1, None, None)], ["x: y"]),
]

BAD_LINES = [
    'expect "text: A" between 12 and 10',
    'expect "text: A" between 10',
    'expect "text: A" by soon',
    'expect "text: A" by -1',
    'expect "" by 3',
    'allow-problem "tap X"',
    'allow-problem "tap X" because ""',
]


def self_test():
    import tempfile
    bad = 0
    with tempfile.TemporaryDirectory() as tmp:
        list_path = os.path.join(tmp, "small.list")
        with open(list_path, "w") as f:
            f.write(SELF_TEST_LIST)
        runs, errors = parse(list_path)
        if errors or len(runs) != 2 or [len(r.expect) for r in runs] != [2, 2]:
            print(f"self-test: the small list read as {len(runs)} runs, errors {errors}")
            return 1
        log_path = os.path.join(tmp, "run.log")
        for name, which, lines, want_stale, want_problems in SELF_TEST_CASES:
            with open(log_path, "w") as f:
                for real, line in lines:
                    f.write(f"[1 {real:.3f}s {real:.3f}s] {line}\n")
                if name.startswith("a line met once"):
                    f.write("[1 20.000s 20.000s] problem: x: y\n")
            stale, problems = check(runs[which], log_path)
            got = [(runs[which].expect.index(s[:4]), s[4], s[5]) for s in stale]
            if got != want_stale or problems != want_problems:
                print(f"self-test: {name}: stale {got}, problems {problems}; "
                      f"wanted {want_stale}, {want_problems}")
                bad += 1
        for text in BAD_LINES:
            with open(list_path, "w") as f:
                f.write(f"fresh --until time=3\n  expect \"text: ok\" by 3\n  {text}\n")
            _, errors = parse(list_path)
            if len(errors) != 1 or ":3:" not in errors[0]:
                print(f"self-test: {text!r} read with errors {errors}")
                bad += 1
    cases = len(SELF_TEST_CASES) + len(BAD_LINES)
    print(f"self-test: {cases - bad} of {cases} cases as expected")
    return 1 if bad else 0


def main(argv):
    if argv == ["--self-test"]:
        return self_test()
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
