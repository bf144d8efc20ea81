#!/bin/bash
# Runs every example program before and after translation and compares what the two print.
#
# Usage: run.sh F77IFY PROGRAMS_DIR WORK_DIR [NAME ...]
#
# Each program is a folder of PROGRAMS_DIR holding main.f, the files it includes and, optionally, a
# file "options" with the translator's options on its first line (default: -i; "-ie" for programs in
# the extended dialect) and, on a further line, the word "preprocess" for a program that holds
# preprocessor lines. For each program, in a fresh copy of its folder under WORK_DIR/NAME:
#   1. original: #INCLUDE lines become INCLUDE '...' lines (gfortran has no such directive; unhash.awk),
#      then gfortran -ffixed-form -ffixed-line-length-132 (and -cpp for "preprocess") compiles it and
#      it is run;
#   2. f77ify main.f main77.f OPTIONS, run from the program's folder (include names are opened
#      relative to the current directory) with no terminal, so its console text is captured; it must
#      exit 0 and say nothing. For "preprocess", the translation's "#" lines must be the original's,
#      unchanged and in order, and steps 3 to 6 take the translation as the C preprocessor of gfortran
#      leaves it (gfortran -E -cpp -P), since the strict front ends read no preprocessor lines;
#   3. check77.awk: no line past column 72, no constant cut on a short line, and outside constants no
#      lower-case letter, tab, "!", DO WHILE, END DO or INCLUDE;
#   4. ftnchek -nocheck -f77=all: any warning fails (-nocheck comes first because it is positional:
#      it turns every check off, and -f77=all then turns the standard-conformance warnings back on);
#   5. f2c -ext -72 -!I -!bs: any warning or error it prints fails, whatever its exit status
#      (-ext complains about extensions, -72 about text past column 72, -!I rejects INCLUDE,
#      -!bs reads a backslash as an ordinary character, as FORTRAN 77 does);
#   6. gfortran -std=legacy -ffixed-form -ffixed-line-length-72 compiles the translation (columns 73 on
#      are lost, as on a FORTRAN 77 compiler) and it is run;
#   7. the two runs' standard output must be identical;
#   8. f77ify main.f main77.f OPTIONS --line-markers, in a copy of its own, must say nothing and
#      write the translation of step 2 with marker lines (# N "FILE") added; gfortran, which reads
#      the markers, compiles it as in step 6, and it must print what the original prints.
# A missing tool is a failure, never a skip. A further line "pending REASON" in "options" marks a
# program that shows a known fault of the translator: it is run like any other and its failure is
# printed as "PENDING NAME (known fault: REASON)" with the details, without failing the run; once
# it passes, the run fails until the mark is removed. The last line is "N passed, N failed" (and
# ", N pending" when there are any).

set -u

if [ $# -lt 3 ]; then
  echo "usage: run.sh F77IFY PROGRAMS_DIR WORK_DIR [NAME ...]" >&2
  exit 2
fi
f77ify=$1
srcdir=$2
workdir=$3
shift 3

case $f77ify in /*) ;; *) f77ify=$PWD/$f77ify ;; esac
case $srcdir in /*) ;; *) srcdir=$PWD/$srcdir ;; esac
case $workdir in /*) ;; *) workdir=$PWD/$workdir ;; esac

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for main in "$srcdir"/*/main.f; do
    [ -f "$main" ] && names+=("$(basename "$(dirname "$main")")")
  done
fi

missing=""
for tool in gfortran ftnchek f2c awk setsid timeout cmp diff; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
[ -x "$f77ify" ] || missing="$missing f77ify($f77ify)"

passed=0
failed=0

if [ ${#names[@]} -eq 0 ]; then
  echo "FAIL: no programs found in $srcdir"
  echo "0 passed, 1 failed"
  exit 1
fi

# Prints a step's failure and the file holding its details.
why() {
  echo "  $1"
  if [ $# -gt 1 ] && [ -s "$2" ]; then
    sed -e 's/^/    | /' "$2" | head -n 40
  fi
}

# Compiles SOURCE in DIR with gfortran and the further FLAGS, then runs it, its output going to
# DIR.out; WHAT names the program in the reasons for a failure.
compile_and_run() {
  local what=$1 dir=$2 source=$3 rc
  shift 3
  if ! (cd "$dir" && gfortran -ffixed-form "$@" -o prog "$source") >"$dir.compile" 2>&1; then
    why "$what does not compile with gfortran" "$dir.compile"
    return 1
  fi
  (cd "$dir" && timeout 60 ./prog </dev/null >"$dir.out" 2>"$dir.err")
  rc=$?
  if [ $rc -ne 0 ]; then
    why "$what exits with status $rc" "$dir.err"
    return 1
  fi
}

# Runs one program through every step; returns non-zero at the first step that fails.
check_program() {
  local name=$1
  local src=$srcdir/$name
  local dir=$workdir/$name
  local opts="-i" preprocess=no rc

  if [ ! -f "$src/main.f" ]; then
    why "no such program: $src/main.f"
    return 1
  fi
  if [ -f "$src/options" ]; then
    opts=$(head -n 1 "$src/options")
    if sed -n '2,$p' "$src/options" | grep -qx 'preprocess'; then
      preprocess=yes
    fi
  fi
  local cpp=()
  [ $preprocess = yes ] && cpp=(-cpp)

  rm -rf "$dir"
  mkdir -p "$dir/orig" "$dir/trans" "$dir/c"
  cp "$src"/* "$dir/orig/"
  cp "$src"/* "$dir/trans/"

  # 1. The original, extended fixed form of 132 columns.
  local f
  for f in "$dir"/orig/*; do
    awk -f "$srcdir/unhash.awk" "$f" >"$f.tmp" && mv "$f.tmp" "$f"
  done
  compile_and_run "the original" "$dir/orig" main.f -ffixed-line-length-132 "${cpp[@]}" || return 1
  if [ ! -s "$dir/orig.out" ]; then
    why "the original prints nothing"
    return 1
  fi

  # 2. The translation, run without a controlling terminal so that console text reaches stderr.
  # shellcheck disable=SC2086  # the options are words
  (cd "$dir/trans" && timeout 60 setsid -w "$f77ify" main.f main77.f $opts \
      </dev/null >"$dir/f77ify.stdout" 2>"$dir/f77ify.console")
  rc=$?
  if [ $rc -ne 0 ]; then
    why "f77ify exits with status $rc" "$dir/f77ify.console"
    return 1
  fi
  if [ -s "$dir/f77ify.console" ] || [ -s "$dir/f77ify.stdout" ]; then
    cat "$dir/f77ify.stdout" "$dir/f77ify.console" >"$dir/f77ify.said"
    why "f77ify reports something" "$dir/f77ify.said"
    return 1
  fi
  if [ ! -s "$dir/trans/main77.f" ]; then
    why "f77ify wrote no translation"
    return 1
  fi

  # The strict front ends read the translation without its preprocessor lines.
  local t77=main77.f
  if [ $preprocess = yes ]; then
    grep '^#' "$src/main.f" | grep -vi '^#include' >"$dir/hash.orig"
    grep '^#' "$dir/trans/main77.f" | grep -vi '^#include' >"$dir/hash.trans"
    if ! diff "$dir/hash.orig" "$dir/hash.trans" >"$dir/hash.diff" 2>&1; then
      why "the preprocessor lines are not passed through (< original, > translation)" \
          "$dir/hash.diff"
      return 1
    fi
    if ! (cd "$dir/trans" && gfortran -E -cpp -P -ffixed-form main77.f -o main77p.f) \
        >"$dir/cpp.out" 2>&1; then
      why "the C preprocessor rejects the translation" "$dir/cpp.out"
      return 1
    fi
    t77=main77p.f
  fi

  # 3. Layout and leftovers of the dialect.
  if ! (cd "$dir/trans" && awk -f "$srcdir/check77.awk" "$t77") >"$dir/check77.out" 2>&1; then
    why "the translation is not plain FORTRAN 77 text" "$dir/check77.out"
    return 1
  fi

  # 4. ftnchek, standard-conformance warnings only.
  (cd "$dir/trans" && ftnchek -nocheck -f77=all "$t77") >"$dir/ftnchek.out" 2>&1
  rc=$?
  # Its summary line "0 syntax errors detected" is the only mention of an error allowed.
  if [ $rc -ne 0 ] || grep -v '^ 0 syntax errors detected in file' "$dir/ftnchek.out" |
      grep -Eqi 'warning|error'; then
    why "ftnchek finds nonstandard syntax (status $rc)" "$dir/ftnchek.out"
    return 1
  fi

  # 5. f2c as a second strict front end.
  (cd "$dir/trans" && f2c -ext -72 '-!I' '-!bs' -d"$dir/c" "$t77") >"$dir/f2c.out" 2>&1
  rc=$?
  if [ $rc -ne 0 ] || grep -Eqi 'warning|error' "$dir/f2c.out"; then
    why "f2c does not accept the translation silently (status $rc)" "$dir/f2c.out"
    return 1
  fi

  # 6. The translation, FORTRAN 77 columns.
  compile_and_run "the translation" "$dir/trans" "$t77" -std=legacy -ffixed-line-length-72 ||
    return 1

  # 7. Same output.
  if ! diff "$dir/orig.out" "$dir/trans.out" >"$dir/diff.out" 2>&1; then
    why "the translation prints something else (< original, > translation)" "$dir/diff.out"
    return 1
  fi

  # 8. The translation with line markers: silent, the same statements between its markers, and
  # compiled by gfortran (which reads the markers) it prints the same.
  mkdir -p "$dir/marked"
  cp "$src"/* "$dir/marked/"
  # shellcheck disable=SC2086  # the options are words
  (cd "$dir/marked" && timeout 60 setsid -w "$f77ify" main.f main77.f $opts --line-markers \
      </dev/null >"$dir/marked.said" 2>&1)
  rc=$?
  if [ $rc -ne 0 ] || [ -s "$dir/marked.said" ]; then
    why "f77ify --line-markers exits with status $rc or reports something" "$dir/marked.said"
    return 1
  fi
  if ! grep -v '^# [0-9][0-9]* "' "$dir/marked/main77.f" | cmp -s - "$dir/trans/main77.f"; then
    why "the translation with markers is not the translation with marker lines added"
    return 1
  fi
  compile_and_run "the translation with markers" "$dir/marked" main77.f -std=legacy \
      -ffixed-line-length-72 "${cpp[@]}" || return 1
  if ! diff "$dir/orig.out" "$dir/marked.out" >"$dir/marked.diff" 2>&1; then
    why "the translation with markers prints something else (< original, > it)" "$dir/marked.diff"
    return 1
  fi
  return 0
}

pending=0

# Prints the reason a program is marked pending for, or nothing.
pending_reason() {
  local options=$srcdir/$1/options
  [ -f "$options" ] && sed -n '2,$s/^pending  *//p' "$options" | head -n 1
}

mkdir -p "$workdir"
for name in "${names[@]}"; do
  log=$workdir/$name.log
  reason=$(pending_reason "$name")
  if [ -n "$missing" ]; then
    echo "FAIL $name"
    echo "  missing tools:$missing"
    failed=$((failed + 1))
  elif check_program "$name" >"$log" 2>&1; then
    if [ -n "$reason" ]; then
      echo "FAIL $name  passes now, but is marked pending (\"$reason\"): remove the mark"
      failed=$((failed + 1))
    else
      echo "PASS $name"
      passed=$((passed + 1))
    fi
  elif [ -n "$reason" ]; then
    echo "PENDING $name  (known fault: $reason; files in $workdir/$name)"
    cat "$log"
    pending=$((pending + 1))
  else
    echo "FAIL $name  (files in $workdir/$name)"
    cat "$log"
    failed=$((failed + 1))
  fi
done

if [ "$pending" -gt 0 ]; then
  echo "$passed passed, $failed failed, $pending pending"
else
  echo "$passed passed, $failed failed"
fi
[ "$failed" -eq 0 ]
