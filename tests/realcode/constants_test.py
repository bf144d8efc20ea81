#!/usr/bin/env python3
"""Checks the constant reader of realcode/run, and its search for statements of the extended
dialect left in a translation, on small sources worked out by hand.

Usage: constants_test.py REALCODE_DIR   (the folder holding fortran_constants.py)
Prints one line per failing case and "N passed, N failed"; exits 1 on any failure.
"""

import os
import sys
import tempfile

sys.path.insert(0, sys.argv[1] if len(sys.argv) > 1 else ".")
import fortran_constants  # noqa: E402

T = "\t"
S6 = "      "  # columns 1 to 6 of an initial line

# (what, width, {file name: text}, expected [(kind, value)] of main.f)
CASES = [
    ("apostrophe and double-quote constants, doubled quotes inside", 72,
     {"main.f": S6 + "X = 'it''s' // \"say \"\"hi\"\"\"\n"},
     [("'", "it's"), ('"', 'say "hi"')]),
    ("a constant continued: the first line padded to the line length", 20,
     {"main.f": S6 + "X = 'ab\n     &cd'\n"},
     [("'", "ab" + " " * 7 + "cd")]),
    ("the same at 30 columns takes ten blanks more", 30,
     {"main.f": S6 + "X = 'ab\n     &cd'\n"},
     [("'", "ab" + " " * 17 + "cd")]),
    ("text past the line length is cut", 20,
     {"main.f": S6 + "X = 'abcdefghijklmnopqrstuvwxyz'\n"},
     [("'(unclosed)", "abcdefghi")]),
    ("a doubled apostrophe split over the break: the line ends at column 20", 20,
     {"main.f": S6 + "X = 'abcdefgh'\n     &'z'\n"},
     [("'", "abcdefgh'z")]),
    ("comment lines between a statement's lines are skipped", 20,
     {"main.f": S6 + "X = 'ab\nC comment 'x'\n*\n\n     1cd'\n"},
     [("'", "ab" + " " * 7 + "cd")]),
    ("'!' outside constants ends its own line only; inside it is text", 72,
     {"main.f": S6 + "X = 'a!b' ! 'not'\n     & // 'c'\n"},
     [("'", "a!b"), ("'", "c")]),
    ("Hollerith after ( , / * = . and at the start; case, '!' and quotes kept", 72,
     {"main.f": "   10 FORMAT (5Hab!'d, 1X, 2H\"x)\n" + S6 + "DATA A /3Hx y/\n"
                + S6 + "IF (K .EQ. 2Hok) CALL F(1H')\n"},
     [("H", "ab!'d"), ("H", '"x'), ("H", "x y"), ("H", "ok"), ("H", "'")]),
    ("no Hollerith after a name, a blank before H or a zero count", 72,
     {"main.f": S6 + "X = A2H + 2 H + B\n" + S6 + "Y = 0H\n"},
     []),
    ("DEC tab format: label before the tab, tab and digit continue", 20,
     {"main.f": "10" + T + "X = 'ab\n" + T + "1cd'\n"},
     [("'", "ab" + " " * 7 + "cd")]),
    ("a tab inside a constant is text", 72,
     {"main.f": S6 + "X = 'a" + T + "b'\n"},
     [("'", "a" + T + "b")]),
    ("INCLUDE lines and #include lines are expanded, read at the same width", 24,
     {"main.f": S6 + "INCLUDE 'a.inc'\n#include \"b.inc\"\n" + S6 + "X = 'm'\n",
      "a.inc": S6 + "X = 'a\n     &b'\n", "b.inc": S6 + "Y = 'from b'\n"},
     [("'", "a" + " " * 12 + "b"), ("'", "from b"), ("'", "m")]),
    ("preprocessor lines are skipped", 72,
     {"main.f": "#define S 'x'\n" + S6 + "X = 'y'\n"},
     [("'", "y")]),
]


# (source read at 72 columns, expected [what] of the extended-dialect statements left in it)
LEFTOVER_CASES = [
    (S6 + "DO 10 I = 1, 2\n   10 CONTINUE\n" + S6 + "IF (X) GOTO 10\n", []),
    (S6 + "ENDDO\n" + S6 + "END DO OUTER\n" + S6 + "ENDDO = 1\n", ["ENDDO", "ENDDO"]),
    (S6 + "DOWHILE (X)\n" + S6 + "DO 10, WHILE(X)\n" + S6 + "DO 10 WHILE = 1, 2\n",
     ["DO WHILE", "DO WHILE"]),
    (S6 + "OUTER: DO I = 1, 2\n" + S6 + "DO\n" + S6 + "X = 'DO'\n",
     ["named DO", "DO without loop control"]),
    (S6 + "IF ((A) .OR.\n     &    B) CYCLE OUTER\n" + S6 + "EXIT\n" + S6 + "EXITS = 1\n"
     + S6 + "CALL F('EXIT')\n", ["EXIT or CYCLE", "EXIT or CYCLE"]),
]


def main():
    passed = failed = 0
    for text, want in LEFTOVER_CASES:
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "main.f"), "w") as f:
                f.write(text)
            got = [what for what, _, _ in fortran_constants.leftovers(os.path.join(d, "main.f"), 72)]
        if got == want:
            passed += 1
        else:
            failed += 1
            print("FAIL leftovers of %r\n  want %r\n  got  %r" % (text, want, got))
    for what, width, files, want in CASES:
        with tempfile.TemporaryDirectory() as d:
            for name, text in files.items():
                with open(os.path.join(d, name), "w") as f:
                    f.write(text)
            got = [(k, v) for k, v, _, _ in fortran_constants.constants(os.path.join(d, "main.f"),
                                                                        width)]
        if got == want:
            passed += 1
        else:
            failed += 1
            print("FAIL %s\n  want %r\n  got  %r" % (what, want, got))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
