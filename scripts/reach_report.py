#!/usr/bin/env python3
"""The map of `make reach`, from the coverage counters the listed runs left:
    python3 scripts/reach_report.py BUILD LIST ALLOW
For each game layer the operations (functions defined in its sources, headers included; a
lambda counts as part of the operation it sits in) reached by some run, allow-listed, and in
all; then each operation no run reached, as file:line name, grouped by file. It reads gcov's
JSON output (gcov --json-format), so it needs nothing beyond GCC and Python.

ALLOW: one operation a line, `name | reason`, name as the map prints it (every overload of that
name is meant), or `file:line name | reason` as the map prints that one operation (one overload
of several; the line is where the operation starts); `#` comments. `reach_report.py --self-test` checks the reading of gcov's names."""
import glob
import json
import os
import re
import subprocess
import sys

LAYERS = [
    ("core", "src/core/"),
    ("fighter", "src/fighter/"),
    ("match", "src/match/"),
    ("frontend", "src/frontend/"),
    ("training", "src/training/"),
    ("glue", "src/scenes/glue/"),
]
COMPILER_MADE = ("_GLOBAL__", "__static_initialization", "__tcf_", "__cxx_global")


def skip_group(text, i, open_ch, close_ch):
    """Index just past the group opened at text[i]."""
    depth = 0
    while i < len(text):
        if text[i] == open_ch:
            depth += 1
        elif text[i] == close_ch:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def parse(demangled):
    """(short name, local): the qualified name without return type, template arguments and
    parameters; local when the function is a lambda's or a local class's, inside another."""
    text = demangled.replace("(anonymous namespace)", "{anon}").replace("[abi:cxx11]", "")
    name, i, angle = [], 0, 0
    start = 0
    while i < len(text):
        c = text[i]
        if text.startswith("operator", i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            j = i + len("operator")
            if text.startswith("()", j):
                j += 2
            else:
                while j < len(text) and text[j] in "<>=!+-*/%&|^~[],":
                    j += 1
                while j < len(text) and (text[j].isalnum() or text[j] in "_ "):  # conversions, new
                    if text[j] == " " and text.startswith(("(", "<"), j + 1):
                        break
                    j += 1
            if angle == 0:
                name.append(text[i:j].rstrip())
            while j < len(text) and text[j] == " ":  # operator<< <int>(...)
                j += 1
            i = j
            continue
        if c == "{":
            j = skip_group(text, i, "{", "}")
            if angle == 0:
                name.append(text[i:j])
            i = j
            continue
        if c == "<":
            angle += 1
        elif c == ">":
            angle -= 1
        elif angle == 0 and c == " ":
            name = []  # what came before was the return type
        elif angle == 0 and c == "(":
            rest = text[skip_group(text, i, "(", ")"):]
            short = "".join(name).replace("{anon}", "(anonymous namespace)").strip()
            return short, rest.startswith("::")
        elif angle == 0:
            name.append(c)
        i += 1
    return "".join(name).replace("{anon}", "(anonymous namespace)").strip(), False


def shown(name):
    """A lambda at namespace scope (a table's row) shown by its number: "{lambda#10}"."""
    return re.sub(r"\{lambda\(.*?\)#(\d+)\}::operator\(\)$", r"{lambda#\1}", name)


# What parse() and shown() make of gcov's demangled names; `reach_report.py --self-test`.
SELF_TEST = [
    ("krl::Portal::Terms()", ("krl::Portal::Terms", False)),
    ("auto krl::SaveText::Write[abi:cxx11](krl::UserPref const&)", ("krl::SaveText::Write", False)),
    ("krl::(anonymous namespace)::Show(krl::Ref<krl::GameObject> const&, bool)",
     ("krl::(anonymous namespace)::Show", False)),
    ("bool krl::kernel::AnyPlaying<krl::A::B()::{lambda(int)#1}&>(std::span<int const, 1ul>)",
     ("krl::kernel::AnyPlaying", False)),
    ("krl::Portal::SignIn()::{lambda(bool)#1}::operator()(bool) const", ("krl::Portal::SignIn", True)),
    ("krl::Vec3::operator<(krl::Vec3 const&) const", ("krl::Vec3::operator<", False)),
    ("krl::Foo::operator<< <int>(int)", ("krl::Foo::operator<<", False)),
    ("krl::Foo::operator()(int)", ("krl::Foo::operator()", False)),
    ("krl::Foo::operator bool() const", ("krl::Foo::operator bool", False)),
    ("krl::Foo::~Foo()", ("krl::Foo::~Foo", False)),
    ("unsigned long krl::Foo::Bar<int>(int)", ("krl::Foo::Bar", False)),
    ("krl::MainMenuLists::{lambda(krl::MainMenu&)#10}::operator()(krl::MainMenu&) const",
     ("krl::MainMenuLists::{lambda#10}", False)),
]


# What allow_key() makes of allow-list entries.
ALLOW_TEST = [
    ("krl::Portal::Terms", ("krl::Portal::Terms",)),
    ("krl::Foo::operator()", ("krl::Foo::operator()",)),
    ("src/match/kernel/Clock.cpp:26 krl::matchkernel::ClockText",
     ("src/match/kernel/Clock.cpp", 26, "krl::matchkernel::ClockText")),
    ("krl::(anonymous namespace)::Show", ("krl::(anonymous namespace)::Show",)),
]


def self_test():
    bad = 0
    for text, want in ALLOW_TEST:
        got = allow_key(text)
        if got != want:
            print(f"self-test: allow entry {text!r} gave {got}, not {want}")
            bad += 1
    for demangled, want in SELF_TEST:
        name, local = parse(demangled)
        got = (shown(name), local)
        if got != want:
            print(f"self-test: {demangled!r} gave {got}, not {want}")
            bad += 1
    cases = len(SELF_TEST) + len(ALLOW_TEST)
    print(f"self-test: {cases - bad} of {cases} names parsed as expected")
    return 1 if bad else 0


def allow_key(text):
    """An allow-list entry's key: ("name",) for every overload of a name, (file, line, name) for
    the one operation the map prints as `file:line name`."""
    m = re.fullmatch(r"(\S+?):(\d+)\s+(\S.*)", text)
    if m:
        return (m.group(1), int(m.group(2)), m.group(3).strip())
    return (text,)


def shown_key(key):
    return f"{key[0]}:{key[1]} {key[2]}" if len(key) == 3 else key[0]


def allowed_by(allow, path, line, name):
    """The entry that allows this operation, if any: its own file:line entry first."""
    for key in ((path, line, name), (name,)):
        if key in allow:
            return key
    return None


def gcov_records(build):
    notes = sorted(glob.glob(os.path.join(build, "**", "*.gcno"), recursive=True))
    for k in range(0, len(notes), 50):
        batch = [os.path.relpath(n, build) for n in notes[k:k + 50]]
        out = subprocess.run(["gcov", "--json-format", "--stdout", *batch], cwd=build,
                             capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            if line.strip():
                yield json.loads(line)


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    build, list_path, allow_path = sys.argv[1:4]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    ops = {}  # (file, line, name) -> calls
    for record in gcov_records(build):
        cwd = record.get("current_working_directory", os.path.abspath(build))
        for f in record["files"]:
            path = os.path.relpath(os.path.normpath(os.path.join(cwd, f["file"])), root)
            if not any(path.startswith(prefix) for _, prefix in LAYERS):
                continue
            # Notes left in the build by a source since removed describe nothing of today's game.
            if not os.path.exists(os.path.join(root, path)):
                continue
            for fn in f["functions"]:
                if fn["name"].startswith(COMPILER_MADE):
                    continue
                short, local = parse(fn.get("demangled_name", fn["name"]))
                if local:
                    continue
                short = shown(short)
                key = (path, fn["start_line"], short)
                ops[key] = ops.get(key, 0) + fn["execution_count"]

    allow, allow_used = {}, set()
    if os.path.exists(allow_path):
        for number, text in enumerate(open(allow_path, encoding="utf-8"), 1):
            text = text.split("#", 1)[0].strip()
            if not text:
                continue
            name, _, reason = (part.strip() for part in text.partition("|"))
            if not reason:
                print(f"{allow_path}:{number}: no reason given for {name}")
                continue
            allow[allow_key(name)] = reason

    # The runs: which failed.
    runs = os.path.join(build, "reach-runs")
    lines = sorted(int(p[len(runs) + 2:-3]) for p in glob.glob(os.path.join(runs, "L*.rc")))
    failed = []
    for line in lines:
        status = open(os.path.join(runs, f"L{line}.rc")).read().strip()
        if status != "0":
            log = open(os.path.join(runs, f"L{line}.log"), errors="replace").read().strip().splitlines()
            failed.append((line, status, log[-1] if log else ""))
    print(f"reach: {len(lines)} runs of {list_path}, {len(failed)} failed")
    for line, status, last in failed:
        print(f"  {list_path}:{line}: exit status {status}: {last}")
    print()

    print(f"{'layer':<10} {'reached':>8} {'allowed':>8} {'total':>6}   reached + allowed / total")
    unreached, allowed_rows = {}, {}
    grand = [0, 0, 0]
    for layer, prefix in LAYERS:
        reached = allowed = total = 0
        for (path, line, name), calls in ops.items():
            if not path.startswith(prefix):
                continue
            total += 1
            entry = allowed_by(allow, path, line, name)
            if calls > 0:
                reached += 1
                if entry:
                    allow_used.add(entry)
                    allowed_rows.setdefault("reached although allow-listed", []).append((path, line, name))
            elif entry:
                allowed += 1
                allow_used.add(entry)
                allowed_rows.setdefault(path, []).append((path, line, name, allow[entry]))
            else:
                unreached.setdefault(path, []).append((path, line, name))
        share = 100.0 * (reached + allowed) / total if total else 100.0
        print(f"{layer:<10} {reached:>8} {allowed:>8} {total:>6}   {share:5.1f} %")
        grand = [grand[0] + reached, grand[1] + allowed, grand[2] + total]
    share = 100.0 * (grand[0] + grand[1]) / grand[2] if grand[2] else 100.0
    print(f"{'all':<10} {grand[0]:>8} {grand[1]:>8} {grand[2]:>6}   {share:5.1f} %")

    count = sum(len(v) for v in unreached.values())
    print(f"\nnot reached by any run ({count}):")
    for path in sorted(unreached):
        print(f"{path}")
        for _, line, name in sorted(unreached[path], key=lambda r: r[1]):
            print(f"  {path}:{line} {name}")

    stale = allowed_rows.pop("reached although allow-listed", [])
    count = sum(len(v) for v in allowed_rows.values())
    print(f"\nallow-listed ({count}, {allow_path}):")
    for path in sorted(allowed_rows):
        for _, line, name, reason in sorted(allowed_rows[path], key=lambda r: r[1]):
            print(f"  {path}:{line} {name}: {reason}")
    for _, line, name in stale:
        print(f"  note: {name} is allow-listed, yet a run reached it ({_}:{line})")
    for entry in sorted(set(allow) - allow_used):
        print(f"  note: {shown_key(entry)} is allow-listed but names no operation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
