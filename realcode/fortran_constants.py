"""Reads fixed-form Fortran as a compiler of a given line length does and lists its constants.

A source line is cut at the line length and padded with blanks to it; a DEC tab within the first
six columns moves the text on to column 7 (to column 6 when a digit 1 to 9 follows, which makes
the line a continuation line); continuation lines (column 6 neither blank nor zero) join their
statement by their columns 7 on; other tabs count as one column, as blanks outside constants
and as themselves inside one. Comment lines (C, c, * or ! in column 1, a "!" as the first
character of the label field, blank lines) and preprocessor lines ("#" in column 1) are skipped.
In the statement text a constant is an apostrophe or double-quote constant (a doubled quote
inside stands for one) or a Hollerith constant nHxxx (an unsigned count after ( , / * = . or the
start of the statement, blanks before it skipped, the H right after the count). A "!" outside
constants ends the text of its own line. INCLUDE 'name' lines and #include lines are replaced by
the lines of the file they name, read at the same line length.
"""

import os
import re

MAX_DEPTH = 20  # nesting of included files followed; deeper ones are left out
HOLLERITH_LEADERS = "(,/*=."


def expand_tabs(line):
    """Returns LINE with a DEC tab in its first six columns replaced by blanks.

    Other tabs stay: outside constants they are blanks to the scan, inside one they are its text.
    """
    head = line[:6]
    pos = head.find("\t")
    if pos >= 0:
        rest = line[pos + 1:]
        if rest[:1] in "123456789" and rest[:1] != "":
            line = line[:pos].ljust(5) + rest
        else:
            line = line[:pos].ljust(6) + rest
    return line


def is_comment(line):
    if line == "" or line.strip(" \t") == "":
        return True
    first = line[0]
    if first in "Cc*!":
        return True
    stripped = line[:5].lstrip(" \t")
    return stripped.startswith("!")


def include_name(text):
    """Returns the file named by an INCLUDE line's statement text, or None."""
    squeezed = text.lstrip(" ")
    if squeezed[:7].upper() != "INCLUDE":
        return None
    rest = squeezed[7:].strip(" ")
    if len(rest) >= 2 and rest[0] in "'\"" and rest[-1] == rest[0]:
        return rest[1:-1].replace(rest[0] * 2, rest[0])
    return None


def hash_include_name(line):
    words = line[1:].strip().split(None, 1)
    if len(words) != 2 or words[0].lower() != "include":
        return None
    name = words[1].strip()
    if len(name) >= 2 and name[0] in "'\"<" and name[-1] in "'\">":
        name = name[1:-1]
    return name


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("latin-1")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [l[:-1] if l.endswith("\r") else l for l in lines]


def find_include(name, dirs):
    if os.path.isabs(name):
        return name if os.path.isfile(name) else None
    for d in dirs:
        cand = os.path.join(d, name)
        if os.path.isfile(cand):
            return cand
    return None


def physical_lines(path, width, dirs, depth=0, missing=None):
    """Yields (file, line number, line) of PATH with its include files expanded in place."""
    if missing is None:
        missing = []
    for no, raw in enumerate(read_lines(path), 1):
        if raw.startswith("#"):
            name = hash_include_name(raw)
            if name is not None and depth < MAX_DEPTH:
                found = find_include(name, dirs + [os.path.dirname(path)])
                if found:
                    yield from physical_lines(found, width, dirs, depth + 1, missing)
                else:
                    missing.append(name)
            continue
        line = expand_tabs(raw)[:width]
        if not is_comment(line) and (len(line) < 6 or line[5] in " 0"):
            name = include_name(line[6:])
            if name is not None and depth < MAX_DEPTH:
                found = find_include(name, dirs + [os.path.dirname(path)])
                if found:
                    yield from physical_lines(found, width, dirs, depth + 1, missing)
                    continue
                missing.append(name)
        yield (path, no, line)


def statements(path, width, dirs, missing=None):
    """Yields each statement as a list of (file, line number, columns 7 to WIDTH padded)."""
    current = []
    for where, no, line in physical_lines(path, width, dirs, 0, missing):
        if is_comment(line):
            continue
        padded = line.ljust(width)
        if padded[5] not in " 0" and current:
            current.append((where, no, padded[6:]))
            continue
        if current:
            yield current
        current = [(where, no, padded[6:])]
    if current:
        yield current


def scan_statement(segments):
    """Returns the constants of one statement as [(kind, value, file, line)] and its code: the
    characters outside constants, blanks left out, in upper case, each constant as one "'"."""
    text = "".join(seg[2] for seg in segments)
    # Where each segment begins in TEXT, for the "!" comment that ends its own line only.
    bounds = []
    pos = 0
    for where, no, seg in segments:
        bounds.append((pos, pos + len(seg), where, no))
        pos += len(seg)
    found = []
    code = []
    last = ""  # last non-blank character outside constants, "" at the statement's start
    digits = ""  # a count being read after a Hollerith leader
    n = len(text)
    i = 0
    seg = 0
    while i < n:
        while i >= bounds[seg][1]:
            seg += 1
        ch = text[i]
        if ch == "!":
            i = bounds[seg][1]  # a comment to the end of this line
            continue
        if ch in "'\"":
            where, no = bounds[seg][2], bounds[seg][3]
            value = []
            j = i + 1
            closed = False
            while j < n:
                if text[j] == ch:
                    if j + 1 < n and text[j + 1] == ch:
                        value.append(ch)
                        j += 2
                        continue
                    closed = True
                    break
                value.append(text[j])
                j += 1
            found.append((ch if closed else ch + "(unclosed)", "".join(value), where, no))
            code.append("'")
            i = j + 1
            last = ch
            digits = ""
            continue
        if ch in " \t":
            i += 1
            continue
        if ch.isdigit() and (digits or last == "" or last in HOLLERITH_LEADERS):
            digits += ch
            code.append(ch)
            i += 1
            if i < n and text[i] in "Hh" and int(digits) > 0:
                count = int(digits)
                where, no = bounds[seg][2], bounds[seg][3]
                value = text[i + 1:i + 1 + count]
                kind = "H" if len(value) == count else "H(short)"
                found.append((kind, value, where, no))
                del code[len(code) - len(digits):]
                code.append("'")
                i += 1 + count
                last = "H"
                digits = ""
            continue
        digits = ""
        last = ch
        code.append(ch.upper())
        i += 1
    return found, "".join(code)


def constants_of_statement(segments):
    """Returns [(kind, value, file, line)] of the constants of one statement."""
    return scan_statement(segments)[0]


# Statements of the extended dialect, as their code reads with blanks left out.
LEFTOVERS = [
    ("ENDDO", re.compile(r"^ENDDO([A-Z][A-Z0-9_]*)?$")),
    ("DO WHILE", re.compile(r"^([A-Z][A-Z0-9_]*:)?DO(\d+,?)?WHILE\(")),
    ("named DO", re.compile(r"^[A-Z][A-Z0-9_]*:DO")),
    ("DO without loop control", re.compile(r"^DO$")),
    ("EXIT or CYCLE", re.compile(r"^(IF\(.*\))?(EXIT|CYCLE)([A-Z][A-Z0-9_]*)?$")),
]


def leftovers(path, width, dirs=None):
    """Returns [(what, file, line)] for each statement of the extended dialect in PATH."""
    if dirs is None:
        dirs = [os.path.dirname(os.path.abspath(path))]
    found = []
    for segments in statements(path, width, dirs):
        code = scan_statement(segments)[1]
        for what, pattern in LEFTOVERS:
            if pattern.search(code):
                found.append((what, segments[0][0], segments[0][1]))
                break
    return found


def constants(path, width, dirs=None, missing=None):
    """Returns every constant of the file at PATH read at WIDTH columns, includes expanded."""
    if dirs is None:
        dirs = [os.path.dirname(os.path.abspath(path))]
    result = []
    for segments in statements(path, width, dirs, missing):
        result.extend(constants_of_statement(segments))
    return result
