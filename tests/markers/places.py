#!/usr/bin/env python3
"""Compilers find the source line through the line markers.

Usage: places.py F77IFY WORK_DIR

For each kind of statement the translation holds, a fault is planted on a known line, once in
the main source and once in an included file (by #INCLUDE and by INCLUDE with -i). Each source is
translated with --line-markers, and gfortran, f2c and ftnchek must each name, in their first
error, the file and the line of the source that holds the fault. A statement made of several
source lines (a DO WHILE condition, a continued constant) counts as its first line, and so do the
statements generated for a line (the IF of a DO WHILE, the DO of an unlabelled DO, the GOTO and
END IF of an END DO). Every message the translator itself writes about a source line must read
"FILE:LINE: error: " or "FILE:LINE: warning: ". A missing tool is a failure, never a skip. The
last line is "N passed, N failed".
"""

import os
import re
import shutil
import subprocess
import sys

FAULT = "k = k + * 2"  # a syntax error all three tools find on its own line

# Each case: a name, the statements (text from column 7, or a whole line when it begins with
# "!" for a comment, "&" for a continuation line, "" for a blank line), the index (from 1) of
# the line the tools must name, and the options of the translation.
CASES = [
    ("a statement after comment and blank lines",
     ["!c     one", "", "!*     two", "k = 1", FAULT], 5, []),
    ("a statement after a statement laid out on two lines",
     ["k = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 + 13 + 14 + 15 + 16 + 17",
      FAULT], 2, []),
    ("a statement after one continued in the source, after a comment line",
     ["k = 1 +", "!c     between", "&     2", FAULT], 4, []),
    ("the condition of a DO WHILE, written as its IF",
     ["do while (k .lt. * 3)", "k = k + 1", "end do"], 1, []),
    ("a DO WHILE condition over three lines, at its first line",
     ["do while (k .lt. 3", "!c     inside", "&  .and. k .gt.", "&  * 2)", "k = 1", "end do"],
     1, []),
    ("a statement in the body after a condition over lines",
     ["do while (k .lt.", "&   3)", FAULT, "end do"], 3, []),
    ("a statement after the GOTO and END IF of an END DO",
     ["do while (k .lt. 3)", "k = k + 1", "end do", FAULT], 4, []),
    ("the control of an unlabelled DO, written with its label",
     ["do i = 1, * 3", "k = i", "end do"], 1, []),
    ("a statement after the CONTINUE of a DO block",
     ["do i = 1, 3", "k = i", "end do", "!c     after", FAULT], 5, []),
    ("a statement after a continued constant, joined",
     ["s = 'ab", "!c     between", "&cd'", FAULT], 4, []),
    ("a statement after nested blocks closing on one another",
     ["do i = 1, 2", "do while (k .lt. 3)", "k = k + 1", "end do", "end do", FAULT], 6, []),
    ("a statement after ENDDO and EXIT of the extended dialect",
     ["do i = 1, 3", "if (i .eq. 2) exit", "k = i", "enddo", FAULT], 5, ["-e"]),
    ("a statement after a labelled DO ended by END DO, extended dialect",
     ["do 10 i = 1, 3", "k = i", "10 end do", "!c     after", FAULT], 5, ["-e"]),
]

HEADER = ["      program p", "      integer i, k", "      character*8 s"]
TRAILER = ["      end"]

# Where each tool names the place of an error.
GFORTRAN = re.compile(r"^(.+?):(\d+):(\d+):\s*$")
F2C = re.compile(r"^Error on line (\d+) of (.+?): ")
FTNCHEK = re.compile(r"^Error near line (\d+) col \d+ file (.+?): ")
OURS = re.compile(r"^[^:]+:[0-9]+: (error|warning): ")


def source_line(text):
    """One statement or line of a case, as a fixed-form source line."""
    if text.startswith("!"):
        return text[1:]
    if text.startswith("&"):
        return "     " + text
    if text == "":
        return ""
    label, _, rest = text.partition(" ")
    if label.isdigit():
        return label.rjust(5) + " " + rest
    return "      " + text


def first_places(tool, out):
    """The first place (file, line) the tool's output names, or None."""
    for line in out.splitlines():
        if tool == "gfortran":
            m = GFORTRAN.match(line)
            if m:
                return (m.group(1), int(m.group(2)))
        elif tool == "f2c":
            m = F2C.match(line)
            if m:
                return (m.group(2), int(m.group(1)))
        else:
            m = FTNCHEK.match(line)
            if m:
                return (m.group(2), int(m.group(1)))
    return None


def run(cmd, cwd, console_only=False):
    """Runs CMD in CWD: its status and what it printed (its standard error alone when
    CONSOLE_ONLY)."""
    p = subprocess.run(cmd, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE if console_only else subprocess.STDOUT,
                       text=True, errors="replace", timeout=60)
    return p.returncode, p.stderr if console_only else p.stdout


def check(f77ify, work, name, files, options, want):
    """Translates main.f with FILES in WORK and asks the tools; returns the reasons it fails."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for path, lines in files.items():
        os.makedirs(os.path.dirname(os.path.join(work, path)) or work, exist_ok=True)
        with open(os.path.join(work, path), "w") as f:
            f.write("\n".join(lines) + "\n")
    status, said = run([f77ify, "main.f", "out.f", "--line-markers"] + options, work)
    reasons = []
    if status != 0 or said:
        reasons.append(f"f77ify ends with status {status} and says: {said!r}")
    tools = {
        "gfortran": ["gfortran", "-fsyntax-only", "-std=legacy", "-ffixed-form",
                     "-ffixed-line-length-72", "out.f"],
        "f2c": ["f2c", "-d", "c", "out.f"],
        "ftnchek": ["ftnchek", "out.f"],
    }
    os.makedirs(os.path.join(work, "c"), exist_ok=True)
    for tool, cmd in tools.items():
        _, out = run(cmd, work)
        got = first_places(tool, out)
        if got != want:
            reasons.append(f"{tool} names {got}, not {want}:\n    | " +
                           "\n    | ".join(out.splitlines()[:8]))
    return reasons


def variants(statements, at, options):
    """The case in the main source, in a #INCLUDE file and in an INCLUDE file: (label, files,
    options, wanted place)."""
    body = [source_line(s) for s in statements]
    yield ("in the main source", {"main.f": HEADER + body + TRAILER}, options,
           ("main.f", len(HEADER) + at))
    included = ["c     included first"] + body
    yield ("in a #INCLUDE file",
           {"main.f": HEADER + ["      k = 0", "#include sub/inc.f"] + TRAILER,
            "sub/inc.f": included}, options, ("sub/inc.f", 1 + at))
    yield ("in an INCLUDE file, included from one that ends first",
           {"main.f": HEADER + ["#include mid.f", "      k = 0", "      include 'inc.f'"] +
            TRAILER, "mid.f": ["      k = 1"], "inc.f": included},
           options + ["-i"], ("inc.f", 1 + at))


def messages(f77ify, work):
    """Our messages about source lines, each provoked once: the reasons the form is wrong."""
    sources = {
        "stray END DO": ["      end do"],
        "open block": ["      do i = 1, 2"],
        "end inside a condition": ["      do while (k .lt.", "     &  3"],
        "missing INCLUDE file": ["      include 'nothere.f'"],
        "missing #INCLUDE file": ["#include nothere.f"],
        "INCLUDE without a name": ["      include nothere"],
        "ENDDO hint": ["      enddo"],
    }
    reasons = []
    for what, lines in sources.items():
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        with open(os.path.join(work, "main.f"), "w") as f:
            f.write("\n".join(lines) + "\n")
        _, said = run([f77ify, "main.f", "out.f", "-i"], work, console_only=True)
        located = [line for line in said.splitlines() if OURS.match(line)]
        # Every message of ours about the source is located; an inherited one (file library,
        # classic translator texts) is followed by a located line of ours.
        if not located:
            reasons.append(f"{what}: no message in the compiler form: {said!r}")
        if said.splitlines() and not OURS.match(said.splitlines()[-1]):
            reasons.append(f"{what}: the last message is not a located line of ours: {said!r}")
        if any(line.startswith("f77ify: main.f:") for line in said.splitlines()):
            reasons.append(f"{what}: a located message in the old form: {said!r}")
    return reasons


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    f77ify = os.path.abspath(sys.argv[1])
    work = os.path.abspath(sys.argv[2])
    missing = [t for t in ("gfortran", "f2c", "ftnchek") if shutil.which(t) is None]
    passed = failed = 0
    if missing:
        print("FAIL missing tools: " + " ".join(missing))
        print("0 passed, 1 failed")
        return 1
    n = 0
    for name, statements, at, options in CASES:
        for where, files, opts, want in variants(statements, at, options):
            n += 1
            reasons = check(f77ify, os.path.join(work, f"case{n}"), name, files, opts, want)
            title = f"{name}, {where}"
            if reasons:
                failed += 1
                print(f"FAIL {title} (files in {work}/case{n})")
                for r in reasons:
                    print("  " + r)
            else:
                passed += 1
                print(f"PASS {title}")
    reasons = messages(f77ify, os.path.join(work, "messages"))
    if reasons:
        failed += 1
        print("FAIL messages about source lines")
        for r in reasons:
            print("  " + r)
    else:
        passed += 1
        print("PASS messages about source lines")
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
