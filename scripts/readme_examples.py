#!/usr/bin/env python3
"""The README's examples, held to what scripts/reach.list says each run shows:
    python3 scripts/readme_examples.py README MAKEFILE LIST OUT BUILD
Every `build/krl run` command of README (in its code blocks and its inline code) and `make run`'s
(MAKEFILE's RUN_ARGS) must be a run of LIST: the same arguments, leaving aside the data folder,
--quiet, --transcript and --screenshot, which change what is kept of a run but not the run.
OUT gets those runs, each after the runs of its chain that it starts from (a `same` run needs
the folder they leave), with their expectations, for `reach.sh --readme` to play and check. A
command with --screenshot is also run as written, on BUILD/krl, and must write its PNG.
A README command that is no run of LIST fails, named, so that the README cannot drift from what
is checked."""
import os
import re
import shlex
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reach_list  # noqa: E402

KEPT_ASIDE = {"--data-dir": 1, "--transcript": 1, "--screenshot": 2, "--screenshot-size": 1,
              "--quiet": 0}


def commands(readme):
    """(where, words after `build/krl run`) for each command of the README."""
    text = open(readme, encoding="utf-8").read()
    found = []
    # Code blocks: a line each, `\\` joins the next; a `#` starts a comment.
    def blocks(match):
        body = match.group(1).replace("\\\n", " ")
        for line in body.splitlines():
            at = line.find("build/krl run")
            if at >= 0:
                found.append(("code block", shlex.split(line[at + len("build/krl run"):], comments=True)))
        return ""
    text = re.sub(r"^```[^\n]*\n(.*?)^```", blocks, text, flags=re.S | re.M)
    for span in re.findall(r"`([^`]+)`", text):
        span = " ".join(span.split())
        if span.startswith("build/krl run") and span != "build/krl run":
            found.append(("inline", shlex.split(span[len("build/krl run"):])))
    return found


def make_run(makefile):
    for line in open(makefile, encoding="utf-8"):
        m = re.match(r"^RUN_ARGS\s*\?=\s*run\s+(.*)$", line)
        if m:
            return shlex.split(m.group(1))
    return None


def normal(args):
    """The arguments without those that change only what is kept of the run; and the
    screenshots asked for."""
    out, shots, i = [], [], 0
    while i < len(args):
        n = KEPT_ASIDE.get(args[i])
        if n is None:
            out.append(args[i])
            i += 1
            continue
        if args[i] == "--screenshot":
            shots.append(args[i + 1:i + 3])
        i += 1 + n
    return out, shots


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    readme, makefile, list_path, out_path, build = argv
    runs, errors = reach_list.parse(list_path)
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    chains = reach_list.chains(runs)
    where = {}  # run line -> (chain, index in it)
    for chain in chains:
        for k, run in enumerate(chain):
            where[run.line] = (chain, k)

    wanted = commands(readme)
    make_args = make_run(makefile)
    if make_args is None:
        print(f"{makefile}: no RUN_ARGS", file=sys.stderr)
        return 1
    wanted.append(("make run", make_args))

    bad = 0
    needed = {}  # first run of a chain -> how many of its runs are needed
    shots = []
    for place, args in wanted:
        if any(w.startswith("[") for w in args):
            continue  # the synopsis of the options, not an example
        plain, asked = normal(args)
        match = next((r for r in runs if normal(r.args)[0] == plain), None)
        if match is None:
            print(f"{readme}: the command `build/krl run {shlex.join(args)}` ({place}) is no run of "
                  f"{list_path}: add it there with what it shows", file=sys.stderr)
            bad += 1
            continue
        chain, k = where[match.line]
        needed[chain[0].line] = max(needed.get(chain[0].line, 0), k + 1)
        if asked:
            shots.append((args, asked))
    if bad:
        return 1

    with open(out_path, "w", encoding="utf-8") as out:
        out.write(f"# The runs of {list_path} that {readme}'s examples are, made by readme_examples.py.\n")
        for chain in chains:
            for run in chain[:needed.get(chain[0].line, 0)]:
                reach_list.write_run(out, run)
    print(f"{readme}: {len(wanted)} commands, {sum(needed.values())} runs of {list_path} to play")

    # A screenshot example, as written: its PNG must be written.
    for args, asked in shots:
        with tempfile.TemporaryDirectory() as tmp:
            given = list(args)
            for k, word in enumerate(given):
                if word == "--screenshot":
                    given[k + 2] = os.path.join(tmp, os.path.basename(given[k + 2]))
                if word == "--data-dir":
                    given[k + 1] = os.path.join(tmp, "data")
            if "--data-dir" not in given:
                given += ["--data-dir", os.path.join(tmp, "data")]
            status = subprocess.run([os.path.join(build, "krl"), "run", *given],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            for _, name in asked:
                png = os.path.join(tmp, os.path.basename(name))
                head = open(png, "rb").read(8) if os.path.exists(png) else b""
                if status.returncode != 0 or head != b"\x89PNG\r\n\x1a\n":
                    print(f"{readme}: `build/krl run {shlex.join(args)}` wrote no PNG to {name} "
                          f"(exit status {status.returncode}) {status.stderr.strip()}", file=sys.stderr)
                    bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
