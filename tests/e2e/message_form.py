#!/usr/bin/env python3
"""Every console line the end-to-end cases expect is in one of the forms messages take.

Usage: message_form.py CASES_DIR

A message about a source line reads "FILE:LINE: error: " or "FILE:LINE: warning: " (the form
compilers write, which editors and build tools take as a place); a message with no place reads
"f77ify: " (never followed by a place); the inherited texts of the translator and of its file
library keep their wording. Any other console line in a case file is reported with its file and
line. The last line is
"N lines checked, N in no form".
"""

import glob
import os
import re
import sys

LOCATED = re.compile(r"^[^:]+:[0-9]+: (error|warning): ")
OLDFORM = re.compile(r"^f77ify: [^:]+:[0-9]+: ")  # a place after the program's name
INHERITED = [
    re.compile(r"^Unclosed DO or DO WHILE statement$"),
    re.compile(r"^END DO without DO$"),
    re.compile(r"^unexpected eof on while stmt expression$"),
    re.compile(r"^file include failed, file:"),
    re.compile(r"^include failure, file = "),
    re.compile(r"^(fopen|fclose): "),
    re.compile(r"^FALLOC: Exceeded open file limit$"),
    re.compile(r"^FDEALLOC: Illegal unit number$"),
]


ESCAPES = {"\\": "\\", "t": "\t", "r": "\r", "n": "\n", "s": " "}


def unescaped(line):
    """LINE of an -escaped section as the runner reads it (\\xHH and \\c as they stand)."""
    return re.sub(r"\\([\\trns])", lambda m: ESCAPES[m.group(1)], line)


def console_lines(path):
    """(line number, text) of each line of the console sections of the case file PATH."""
    inside = escaped = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("--- ") or line.startswith("==="):
                inside = line.startswith("--- console")
                escaped = line.startswith("--- console-escaped")
                continue
            if inside and line:
                yield number, unescaped(line) if escaped else line


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    checked = wrong = 0
    for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.txt"))):
        for number, line in console_lines(path):
            checked += 1
            if OLDFORM.match(line):
                wrong += 1
                print(f"{path}:{number}: a source line's message in the program's form: {line}")
                continue
            if line.startswith("f77ify: ") or LOCATED.match(line):
                continue
            if any(p.match(line) for p in INHERITED):
                continue
            wrong += 1
            print(f"{path}:{number}: in no form: {line}")
    print(f"{checked} lines checked, {wrong} in no form")
    return 0 if wrong == 0 and checked > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
