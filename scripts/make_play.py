#!/usr/bin/env python3
"""`make play PLAY_ARGS="..."` adds its arguments to `krl play --data-dir build/play-data`:
    python3 scripts/make_play.py SOURCE BUILD
For `PLAY_ARGS="--max-time 2"` and for every `make play PLAY_ARGS=...` line of SOURCE/README.md,
the command `make -n play` would run (nothing is built or played) must be that line; and BUILD's
own krl must take those arguments: run with a data folder of its own and no display, it gets as
far as the window, so every option was taken."""
import os
import re
import shlex
import subprocess
import sys
import tempfile


def readme_play_args(readme):
    """The PLAY_ARGS of each `make play PLAY_ARGS=...` line of the README's code blocks."""
    found = []
    text = open(readme, encoding="utf-8").read()
    for block in re.findall(r"^```[^\n]*\n(.*?)^```", text, flags=re.S | re.M):
        for line in block.splitlines():
            if not line.startswith("make play"):
                continue
            words = shlex.split(line, comments=True)
            if words[:2] == ["make", "play"]:
                for w in words[2:]:
                    if w.startswith("PLAY_ARGS="):
                        found.append(w[len("PLAY_ARGS="):])
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    source, build = argv
    cases = ["--max-time 2"] + readme_play_args(os.path.join(source, "README.md"))
    if len(cases) < 2:
        print("README.md: no `make play PLAY_ARGS=...` example", file=sys.stderr)
        return 1
    bad = 0
    for args in cases:
        dry = subprocess.run(["make", "-n", "-s", "-C", source, "play", "PLAY_ARGS=" + args],
                             capture_output=True, text=True)
        lines = dry.stdout.strip().splitlines()
        last = lines[-1] if lines else ""
        want = "build/krl play --data-dir build/play-data " + args
        if dry.returncode != 0 or last != want:
            print(f'make play PLAY_ARGS="{args}": runs `{last}`, not `{want}` '
                  f"(exit status {dry.returncode}) {dry.stderr.strip()}", file=sys.stderr)
            bad += 1
            continue
        # The same arguments, taken by the real program up to its window.
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER")}
        with tempfile.TemporaryDirectory() as tmp:
            run = subprocess.run([os.path.join(build, "krl"), "play", "--data-dir",
                                  os.path.join(tmp, "data"), *shlex.split(args)],
                                 capture_output=True, text=True, env=env, timeout=60)
        if run.returncode != 2 or "no display found" not in run.stderr:
            print(f"krl play {args}: exit status {run.returncode}, not the want of a display: "
                  f"{run.stderr.strip()}", file=sys.stderr)
            bad += 1
    print(f"make play: {len(cases)} PLAY_ARGS, {len(cases) - bad} as the README reads them")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
