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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reach_list  # noqa: E402

LAYERS = [
    ("core", "src/core/"),
    ("fighter", "src/fighter/"),
    ("match", "src/match/"),
    ("frontend", "src/frontend/"),
    ("training", "src/training/"),
    ("glue", "src/scenes/glue/"),
]
# The coverage build's flags (reach.sh reads them here, and so does the fixture's check). GCC
# places the counters after its early inliner: a small function or lambda inlined there would
# count nothing for itself, so that inliner is off (the later one runs after the counters are in).
# Every inline function is kept, called or not, so those never run are on the map too.
COVERAGE_FLAGS = "-O1 -fno-early-inlining --coverage -fkeep-inline-functions"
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
            # A lambda's function follows its operation's qualifiers: "F() const::{lambda()#1}".
            return short, re.match(r"(\s*(const|volatile|&&|&))*::", rest) is not None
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
    ("krl::Hud::Draw() const::{lambda(int)#2}::operator()(int) const", ("krl::Hud::Draw", True)),
    ("krl::A::B() &&::{lambda()#1}::operator()() const::{lambda()#1}::operator()() const",
     ("krl::A::B", True)),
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


def report_runs(build, list_path):
    """The runs: which failed, which no longer show what they exist for (stale), and what their
    scripts could not do; 1 when one failed or is stale."""
    runs = os.path.join(build, os.path.basename(list_path).rsplit(".list", 1)[0] + "-runs")
    listed, _ = reach_list.parse(list_path)
    failed, stale, problems = [], [], []
    ran = 0
    for run in listed:
        rc = os.path.join(runs, f"L{run.line}.rc")
        log_path = os.path.join(runs, f"L{run.line}.log")
        if not os.path.exists(rc):
            # A run that never ran shows nothing: it fails.
            failed.append((run.line, None, "it did not run (its chain stopped before it)"))
            continue
        ran += 1
        status = open(rc).read().strip()
        if status != "0":
            log = open(log_path, errors="replace").read().strip().splitlines() if os.path.exists(log_path) else []
            failed.append((run.line, status, log[-1] if log else ""))
        missing, said = reach_list.check(run, log_path)
        if missing:
            stale.append((run.line, missing))
        if said:
            problems.append((run.line, said))
    print(f"reach: {ran} runs of {list_path}, {len(failed)} failed, {len(stale)} stale")
    for line, status, last in failed:
        why = f"exit status {status}: {last}" if status is not None else last
        print(f"  {list_path}:{line}: {why}")
    for line, missing in stale:
        print(f"  {list_path}:{line}: stale ({runs}/L{line}.log):")
        for m in missing:
            print(f"    {reach_list.describe(list_path, m)}")
    count = sum(len(said) for _, said in problems)
    print(f"problem: lines no allow-problem line allows ({count}, in {len(problems)} runs)")
    for line, said in problems:
        print(f"  {list_path}:{line}: {len(said)}")
        for p in said[:3]:
            print(f"    {p}")
        if len(said) > 3:
            print(f"    ... and {len(said) - 3} more")
    print()
    return 1 if failed or stale or problems else 0


def blank_comments_and_literals(text):
    """The text with comments and the insides of string and character literals blanked (offsets
    and line breaks kept), so that a name or a bracket in them counts for nothing."""
    out, i, n = list(text), 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out[i:j] = " " * (j - i)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out[i:j] = [c if c == "\n" else " " for c in text[i:j]]
            i = j
        elif text[i] in "\"'" and not (text[i] == "'" and i > 0 and text[i - 1].isalnum()):
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out[i + 1:j] = " " * (j - i - 1)
            i = j + 1
        else:
            i += 1
    return "".join(out)


def matching(text, i):
    """Index of the bracket that closes the one at text[i] (round, square or curly)."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    while i < len(text):
        c = text[i]
        if c in pairs:
            stack.append(pairs[c])
        elif stack and c == stack[-1]:
            stack.pop()
            if not stack:
                return i
        i += 1
    return len(text)


def statement_end(text, i):
    """Index of the `;` that ends the declaration going on at text[i], brackets skipped."""
    while i < len(text):
        if text[i] in "([{":
            i = matching(text, i) + 1
            continue
        if text[i] == ";":
            return i
        i += 1
    return len(text)


def compile_time_spans(text):
    """What the compiler alone evaluates in one source, from its text: (spans, functions). spans:
    [(start, end)] of static_asserts' conditions and constexpr or constinit variables'
    initializers; functions: {name: [(name offset, body start, body end, consteval)]} for the
    constexpr and consteval functions with a body."""
    spans, functions = [], {}
    for m in re.finditer(r"\bstatic_assert\s*\(", text):
        spans.append((m.end() - 1, matching(text, m.end() - 1)))
    for m in re.finditer(r"\b(constexpr|constinit|consteval)\b", text):
        before = text[max(0, m.start() - 40):m.start()].rstrip()
        if before.endswith("if") or before.endswith(")"):
            continue  # `if constexpr`, a lambda's own specifier
        i, angle = m.end(), 0
        while i < len(text):
            c = text[i]
            if c == "<":
                angle += 1
            elif c == ">" and angle:
                angle -= 1
            elif angle and c in "([{":
                i = matching(text, i)
            elif not angle and (c in "={[;" or c == "("):
                break
            i += 1
        if i >= len(text) or text[i] == ";":
            continue
        if text[i] == "(":  # a function: its name stands before its parameters
            name = re.search(r"([A-Za-z_]\w*)\s*$", text[:i])
            j = matching(text, i) + 1
            while j < len(text) and text[j] not in "{;=":
                j = matching(text, j) + 1 if text[j] in "([" else j + 1
            if name and j < len(text) and text[j] == "{":
                functions.setdefault(name.group(1), []).append(
                    (name.start(1), j, matching(text, j), m.group(1) == "consteval"))
        else:  # a variable: its initializer
            spans.append((i, statement_end(text, i)))
    return spans, functions


def macro_at(text, pos):
    """The name of the #define whose body holds pos, if any."""
    start = text.rfind("\n", 0, pos) + 1
    while start > 0 and text[start - 2:start - 1] == "\\":
        start = text.rfind("\n", 0, start - 1) + 1
    m = re.match(r"\s*#\s*define\s+(\w+)", text[start:])
    return m.group(1) if m else None


class CompileTime:
    """Which operations only the compiler runs: a consteval function, a constexpr function every
    use of which is a static_assert's condition, a constexpr variable's initializer or the body of
    another such function (a table builder, a static_assert helper), and a lambda inside such an
    initializer. No run can reach them, so they are left out of the map. A constexpr function
    that nothing uses, or that play calls, stays on it. A function of a source file is looked up
    in that file only (a constexpr function is defined where it is used), one of a header in
    every source under src/."""

    def __init__(self, root, sources=()):
        self.root, self.files, self.memo = root, {}, {}
        self.sources = list(sources)

    def file(self, path):
        if path not in self.files:
            try:
                with open(os.path.join(self.root, path), errors="replace") as f:
                    text = blank_comments_and_literals(f.read())
            except OSError:
                text = ""
            self.files[path] = (text, *compile_time_spans(text))
        return self.files[path]

    def offset(self, path, line):
        text, pos = self.file(path)[0], 0
        for _ in range(line - 1):
            pos = text.find("\n", pos) + 1
            if pos == 0:
                return len(text)
        return pos

    def lambda_inside(self, path, line):
        """A lambda that starts on that line runs only in the compiler: called where it is made
        inside a static_assert or a constexpr variable's initializer (`constexpr auto kT = [] {
        ... }();`), or made inside a function only the compiler runs. A lambda a constexpr table
        only holds is play's own code."""
        text, start = self.file(path)[0], self.offset(path, line)
        end = text.find("\n", start)
        end = len(text) if end < 0 else end
        for i in range(start, end):
            if text[i] != "[":
                continue
            j = matching(text, i) + 1
            while j < len(text) and text[j] not in "{;,)":
                j = matching(text, j) + 1 if text[j] in "([" else j + 1
            if j >= len(text) or text[j] != "{":
                continue
            called = text[matching(text, j) + 1:].lstrip().startswith("(")
            if called and any(a <= i <= b for a, b in self.file(path)[1]):
                return True
            around = self.function_around(path, i, frozenset())
            if around is not None:
                return around
        return False

    def function_around(self, path, pos, seen):
        """None where pos of that file is in no constexpr function's body; else whether that
        function runs only in the compiler."""
        for name, defs in self.file(path)[2].items():
            if any(body <= pos <= end for _, body, end, _ in defs):
                return self.function(path, name, seen)
        return None

    def inside(self, path, pos, seen):
        """pos of that file is evaluated by the compiler alone."""
        text, spans, _ = self.file(path)
        if any(a <= pos <= b for a, b in spans):
            return True
        around = self.function_around(path, pos, seen)
        if around is not None:
            return around
        macro = macro_at(text, pos)
        return bool(macro) and self.used_only_there(path, macro, seen, [path])

    def used_only_there(self, path, name, seen, paths):
        """Every use of name in paths is evaluated by the compiler alone, and there is one."""
        uses = 0
        for other in paths:
            text, _, functions = self.file(other)
            own = {d[0] for d in functions.get(name, [])}
            for m in re.finditer(r"(?<![\w.])" + re.escape(name) + r"\b", text):
                line_start = text.rfind("\n", 0, m.start()) + 1
                if (m.start() in own or text[m.start() - 2:m.start()] == "->"
                        or re.fullmatch(r"\s*#\s*(define|undef)\s+", text[line_start:m.start()])):
                    continue
                uses += 1
                if not self.inside(other, m.start(), seen):
                    return False
        return uses > 0

    def function(self, path, name, seen):
        key = (path, name)
        if key in seen:
            return True  # a use inside its own body neither makes nor breaks it
        if key not in self.memo:
            defs = self.file(path)[2].get(name, [])
            paths = [path] if not path.endswith(".h") else sorted(set(self.sources) | {path})
            self.memo[key] = bool(defs) and (any(d[3] for d in defs) or
                                             self.used_only_there(path, name, seen | {key}, paths))
        return self.memo[key]

    def operation(self, path, line, name):
        """The operation the map names `name` at path:line runs only in the compiler."""
        if "{lambda" in name:
            return self.lambda_inside(path, line)
        short = name.rsplit("::", 1)[-1]
        text, _, functions = self.file(path)
        if not any(text.count("\n", 0, d[0]) + 1 == line for d in functions.get(short, [])):
            return False
        return self.function(path, short, frozenset())


def sources_under(root, folder="src"):
    found = []
    for base, _, names in os.walk(os.path.join(root, folder)):
        for n in names:
            if n.endswith((".h", ".cpp")):
                found.append(os.path.relpath(os.path.join(base, n), root))
    return sorted(found)


def closure_helper(demangled):
    """A lambda's conversion to a function pointer and the function it hands out: made by the
    compiler, kept by -fkeep-inline-functions whether the code converts the lambda or not."""
    tail = demangled.rsplit("}::", 1)[-1]
    return "{lambda" in demangled and not tail.startswith("operator()")


def collect(records, root, prefixes):
    """(ops, parts) from gcov's JSON records: ops {(file, line, name): calls} for every operation
    defined in a source under one of the prefixes; parts {(file, line, name): [(line, calls)]}
    for the lambdas (and local classes' functions) inside each operation."""
    ops, ends, local_fns = {}, {}, {}
    for record in records:
        cwd = record.get("current_working_directory", root)
        for f in record["files"]:
            path = os.path.relpath(os.path.normpath(os.path.join(cwd, f["file"])), root)
            if not any(path.startswith(prefix) for prefix in prefixes):
                continue
            # Notes left in the build by a source since removed describe nothing of today's game.
            if not os.path.exists(os.path.join(root, path)):
                continue
            for fn in f["functions"]:
                if fn["name"].startswith(COMPILER_MADE):
                    continue
                demangled = fn.get("demangled_name", fn["name"])
                short, local = parse(demangled)
                if local:
                    if not closure_helper(demangled):
                        key = (path, fn["start_line"], fn.get("start_column", 0), short)
                        local_fns[key] = local_fns.get(key, 0) + fn["execution_count"]
                    continue
                key = (path, fn["start_line"], shown(short))
                # An inline function is in every object that includes its header: one operation.
                ops[key] = ops.get(key, 0) + fn["execution_count"]
                ends[key] = max(ends.get(key, 0), fn.get("end_line", fn["start_line"]))
    parts = {}
    for (path, line, _, outer), calls in sorted(local_fns.items()):
        around = [k for k in ops if k[0] == path and k[2] == outer and k[1] <= line <= ends[k]]
        if around:
            parts.setdefault(max(around, key=lambda k: k[1]), []).append((line, calls))
        else:  # an operation whose record is missing: the lambda stands for itself
            key = (path, line, outer + "::{lambda}")
            ops[key] = ops.get(key, 0) + calls
    return ops, parts


def leave_out_compile_time(ops, parts, compile_time):
    """Takes the operations (and the lambdas inside operations) that only the compiler runs off
    the map; how many operations it took."""
    gone = [key for key, calls in ops.items() if calls == 0 and compile_time.operation(*key)]
    for key in gone:
        del ops[key]
        parts.pop(key, None)
    for (path, line, name), lambdas in parts.items():
        lambdas[:] = [(n, c) for n, c in lambdas
                      if c or not compile_time.lambda_inside(path, n)]
    return len(gone)


def classify(ops, parts, allow):
    """{op: (state, allow entry or None, lines of its lambdas never run)}; state reached, partly
    (reached, with a lambda inside never run), allowed or unreached. An allow-list entry for an
    operation also allows its lambdas."""
    status = {}
    for (path, line, name), calls in ops.items():
        entry = allowed_by(allow, path, line, name)
        unrun = sorted({n for n, c in parts.get((path, line, name), []) if c == 0})
        if calls > 0:
            state = "partly" if unrun and not entry else "reached"
        else:
            state = "allowed" if entry else "unreached"
        status[(path, line, name)] = (state, entry, unrun)
    return status


def fixture_test(fixture, build):
    """The reader on a small program built with the coverage build's flags (tests/reach/fixture):
    an inline function no code calls is on the map as not reached, and an operation whose lambda
    never ran as partly reached."""
    import shutil
    fixture, build = os.path.abspath(fixture), os.path.abspath(build)
    shutil.rmtree(build, ignore_errors=True)
    os.makedirs(build)
    source = os.path.join(fixture, "src", "core", "Fixture.cpp")
    subprocess.run(["g++", "-std=c++20", *COVERAGE_FLAGS.split(), "-c", source, "-o", "Fixture.o"],
                   cwd=build, check=True)
    subprocess.run(["g++", "--coverage", "Fixture.o", "-o", "fixture"], cwd=build, check=True)
    subprocess.run(["./fixture"], cwd=build, check=True)
    ops, parts = collect(gcov_records(build), fixture, ["src/"])
    leave_out_compile_time(ops, parts, CompileTime(fixture, sources_under(fixture)))
    got = {name: (state, unrun) for (_, _, name), (state, _, unrun) in classify(ops, parts, {}).items()}
    want = {"NeverCalled": ("unreached", []), "Twice": ("reached", []), "Sum": ("partly", [5]),
            "main": ("reached", []), "Unused": ("unreached", []), "RuntimeToo": ("reached", []),
            "(anonymous namespace)::kHeld::{lambda#1}": ("unreached", [])}
    if got != want:
        print(f"fixture: the map read {got}, not {want}")
        return 1
    print("fixture: an inline function never called and a lambda never run are both on the map; "
          "code only the compiler runs is not")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if sys.argv[1:] == ["--flags"]:
        print(COVERAGE_FLAGS)
        return 0
    if sys.argv[1:2] == ["--fixture-test"] and len(sys.argv) == 4:
        return fixture_test(sys.argv[2], sys.argv[3])
    runs_only = sys.argv[1:2] == ["--runs-only"]
    if runs_only:
        build, list_path = sys.argv[2:4]
        return report_runs(build, list_path)
    build, list_path, allow_path = sys.argv[1:4]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    ops, parts = collect(gcov_records(build), root, [prefix for _, prefix in LAYERS])
    compile_only = leave_out_compile_time(ops, parts, CompileTime(root, sources_under(root)))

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

    runs_bad = report_runs(build, list_path)

    status = classify(ops, parts, allow)
    print(f"{'layer':<10} {'reached':>8} {'partly':>8} {'allowed':>8} {'total':>6}   "
          f"reached + allowed / total")
    unreached, partly, allowed_rows = {}, {}, {}
    grand = [0, 0, 0, 0]
    for layer, prefix in LAYERS:
        counts = {"reached": 0, "partly": 0, "allowed": 0}
        total = 0
        for (path, line, name), (state, entry, unrun) in status.items():
            if not path.startswith(prefix):
                continue
            total += 1
            if entry:
                allow_used.add(entry)
            if state == "unreached":
                unreached.setdefault(path, []).append((path, line, name))
                continue
            counts[state] += 1
            if state == "partly":
                partly.setdefault(path, []).append((path, line, name, unrun))
            elif state == "allowed":
                allowed_rows.setdefault(path, []).append((path, line, name, allow[entry]))
            elif entry and not parts.get((path, line, name)):
                allowed_rows.setdefault("reached although allow-listed", []).append((path, line, name))
        reached, part, allowed = counts["reached"], counts["partly"], counts["allowed"]
        share = 100.0 * (reached + allowed) / total if total else 100.0
        print(f"{layer:<10} {reached:>8} {part:>8} {allowed:>8} {total:>6}   {share:5.1f} %")
        grand = [grand[0] + reached, grand[1] + part, grand[2] + allowed, grand[3] + total]
    share = 100.0 * (grand[0] + grand[2]) / grand[3] if grand[3] else 100.0
    print(f"{'all':<10} {grand[0]:>8} {grand[1]:>8} {grand[2]:>8} {grand[3]:>6}   {share:5.1f} %")
    print(f"left out: {compile_only} operations only the compiler runs (constexpr table builders and "
          f"lambdas, static_assert helpers)")

    count = sum(len(v) for v in unreached.values())
    print(f"\nnot reached by any run ({count}):")
    for path in sorted(unreached):
        print(f"{path}")
        for _, line, name in sorted(unreached[path], key=lambda r: r[1]):
            print(f"  {path}:{line} {name}")

    count = sum(len(v) for v in partly.values())
    print(f"\npartly reached: run, but with a lambda inside that no run ran ({count}):")
    for path in sorted(partly):
        for _, line, name, unrun in sorted(partly[path], key=lambda r: r[1]):
            lines = ", ".join(str(n) for n in unrun)
            print(f"  {path}:{line} {name}: the lambda{'s' if len(unrun) > 1 else ''} at line {lines}")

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
    return runs_bad


if __name__ == "__main__":
    sys.exit(main())
