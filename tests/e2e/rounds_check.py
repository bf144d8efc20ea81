#!/usr/bin/env python3
"""A run started again must translate exactly as a fresh run would, only around the labels.

Usage: rounds_check.py F77IFY WORK DIR...

Each DIR is a folder of sources, or a folder of such folders: a program of tests/programs (main.f, its include files and an
optional "options" file whose first line holds the translator's options), translated with
them and with line markers too, or a folder of real files, each translated with -ie and -i. A source is taken only when no file of its folder
holds a number from 7701 up, so that every such number in a translation is a generated label.

For each source, in a fresh copy of its folder, the fresh translation is made; then the source
with " 7701 continue" appended is translated. When the fresh translation generated labels, the
appended label meets the first of them and the run starts again, generating from 7702 on: its
translation must be the fresh one with every generated label one higher and the appended
statement at the end, its messages those of the fresh run (labels in them one higher too), its
exit status the same. Prints one line per mismatch and "N checked, N restarted, N failed".
"""
import os
import re
import shutil
import subprocess
import sys

NUMBER = re.compile(r"\d+")
APPENDED = " 7701 continue\n"
MARKER = re.compile(r'# \d+ "[^"]*"')


def high_numbers(folder):
    for root, _, files in os.walk(folder):
        for name in files:
            with open(os.path.join(root, name), "rb") as f:
                text = f.read().decode("latin-1")
            if any(int(n) >= 7701 for n in NUMBER.findall(text)):
                return True
    return False


def joined(text):
    """The translation with each continuation line joined to the line it continues, so that a
    label split over two lines is one number."""
    out = []
    for line in text.split("\n"):
        if line.startswith("     &") and out:
            out[-1] += "\x00" + line[6:]
        else:
            out.append(line)
    return out


def renumbered(lines):
    return [NUMBER.sub(lambda m: str(int(m.group()) + 1) if int(m.group()) >= 7701 else m.group(), l)
            for l in lines]


def run(f77ify, cwd, args):
    p = subprocess.run([f77ify] + args, cwd=cwd, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=120)
    return p.returncode, p.stderr.decode("latin-1")


def read(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


def sources(folder):
    """(source file, options) pairs of FOLDER."""
    if os.path.exists(os.path.join(folder, "main.f")):
        options = ["-i"]
        opts = os.path.join(folder, "options")
        if os.path.exists(opts):
            with open(opts) as f:
                options = f.readline().split()
        return [("main.f", options), ("main.f", options + ["--line-markers"])]
    return [(name, options) for name in sorted(os.listdir(folder))
            if name.endswith(".f") for options in (["-ie"], ["-i"])]


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    f77ify = os.path.abspath(sys.argv[1])
    work = sys.argv[2]
    checked = restarted = failed = 0
    folders = []
    for arg in sys.argv[3:]:
        if os.path.exists(os.path.join(arg, "main.f")) or any(n.endswith(".f") for n in os.listdir(arg)):
            folders.append(arg)
        else:
            folders += sorted(os.path.join(arg, n) for n in os.listdir(arg)
                              if os.path.isdir(os.path.join(arg, n)))
    for folder in folders:
        if high_numbers(folder):
            continue
        for name, options in sources(folder):
            where = os.path.join(work, os.path.basename(folder.rstrip("/")), name + "".join(options))
            fresh_dir = os.path.join(where, "fresh")
            again_dir = os.path.join(where, "again")
            for d in (fresh_dir, again_dir):
                shutil.rmtree(d, ignore_errors=True)
                shutil.copytree(folder, d)
            with open(os.path.join(again_dir, name), "a") as f:
                f.write(APPENDED)
            s1, c1 = run(f77ify, fresh_dir, [name, "-o", "out.f"] + options)
            s2, c2 = run(f77ify, again_dir, [name, "-o", "out.f"] + options)
            out1 = read(os.path.join(fresh_dir, "out.f"))
            out2 = read(os.path.join(again_dir, "out.f"))
            checked += 1
            label = f"{folder}/{name} {' '.join(options)}"
            problems = []
            if s1 != s2:
                problems.append(f"status {s2}, fresh {s1}")
            if renumbered(c1.split("\n")) != c2.split("\n"):
                problems.append(f"console:\n{c2}\nfresh:\n{c1}")
            if s1 == 0:
                if out1 is None or out2 is None:
                    problems.append("an output is missing")
                else:
                    if "7701" in out1:
                        restarted += 1
                    want = renumbered(joined(out1))
                    want[-1:] = [" 7701 CONTINUE", ""]
                    got = joined(out2)
                    # With markers, the appended line may need one of its own.
                    if len(got) >= 3 and MARKER.fullmatch(got[-3]):
                        del got[-3]
                    if got != want:
                        diff = [f"  line {i + 1}: {a!r} != {b!r}"
                                for i, (a, b) in enumerate(zip(got, want)) if a != b][:5]
                        problems.append("translation differs:\n" + "\n".join(diff))
            if problems:
                failed += 1
                print(f"FAIL {label}: " + "; ".join(problems))
            else:
                shutil.rmtree(where)
    print(f"{checked} checked, {restarted} restarted, {failed} failed")
    return 1 if failed or restarted == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
