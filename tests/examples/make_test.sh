#!/bin/bash
# The Makefile of the examples, driven as a build would drive it, in a scratch folder:
#   make_test.sh MAKEFILE F77IFY WORK
# a first build, a build with nothing to do, an edited include that rebuilds exactly the
# sources that include it, and a source that fails to translate: the build fails, nothing is
# compiled untranslated, and the next build tries it again.
set -u
makefile=$1 f77ify=$2 work=$3
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
cp "$makefile" Makefile

# Three sources: main.f and one.f include common.inc, two.f includes two.inc through #INCLUDE.
cat >common.inc <<'F'
      integer n
      parameter (n = 3)
F
cat >two.inc <<'F'
      integer k
      parameter (k = 20)
F
cat >main.f <<'F'
      program main
      include 'common.inc'
      integer i, s
      s = 0
      do i = 1, n
         s = s + i
      end do
      call one(s)
      call two(s)
      end
F
cat >one.f <<'F'
      subroutine one(s)
      include 'common.inc'
      integer s
      print *, 'one', s * n
      end
F
cat >two.f <<'F'
      subroutine two(s)
      integer s
#include two.inc
      print *, 'two', s + k
      end
F

build() {
  "${MAKE:-make}" --no-print-directory PROGRAM=prog F77IFY="$f77ify" "$@" >make.log 2>&1
}

# The modification times of the files the build makes, one "name time" per line.
stamps() {
  for f in main one two; do
    for x in .f77 .f77.d .o; do
      echo "$f$x $(stat -c %Y.%y "$f$x" 2>/dev/null || echo none)"
    done
  done
  echo "prog $(stat -c %Y.%y prog 2>/dev/null || echo none)"
}

# Which of the translations, objects and the program differ between stamps A and B.
changed() {
  diff <(echo "$1") <(echo "$2") | sed -n 's/^> \([^ ]*\) .*/\1/p' | tr '\n' ' '
}

# Every file made so far is made older than anything edited next.
age_all() {
  touch -d '2 hours ago' ./*
}

# 1. The first build translates, compiles and links everything, and keeps the translations.
if ! build; then
  fail "the first build failed"; cat make.log
fi
# What the program prints, blanks squeezed: list-directed output spaces numbers as it likes.
output() {
  ./prog 2>&1 | tr -s ' '
}

[ "$(output)" = $' one 18\n two 26' ] || fail "the program printed: $(output)"
for f in main one two; do
  [ -f $f.f77 ] || fail "$f.f77 was not kept"
  [ -f $f.f77.d ] || fail "$f.f77.d was not written"
done
grep -qx ' common.inc' one.f77.d || fail "one.f77.d does not name common.inc: $(cat one.f77.d)"
grep -qx ' two.inc' two.f77.d || fail "two.f77.d does not name two.inc: $(cat two.f77.d)"

# 2. A build with nothing to do does nothing.
age_all
before=$(stamps)
"${MAKE:-make}" -q --no-print-directory PROGRAM=prog F77IFY="$f77ify" || fail "make -q: not up to date"
build || fail "the build with nothing to do failed"
grep -q f77ify make.log && fail "the build with nothing to do translated: $(cat make.log)"
[ -z "$(changed "$before" "$(stamps)")" ] || fail "nothing to do, but made: $(changed "$before" "$(stamps)")"

# 3. An edited include rebuilds exactly the sources that include it.
age_all
before=$(stamps)
sed -i 's/n = 3/n = 4/' common.inc
build || { fail "the build after editing common.inc failed"; cat make.log; }
got=$(changed "$before" "$(stamps)")
[ "$got" = "main.f77 main.f77.d main.o one.f77 one.f77.d one.o prog " ] ||
  fail "after editing common.inc, made: $got"
[ "$(output)" = $' one 40\n two 30' ] || fail "after editing common.inc the program printed: $(output)"
age_all
before=$(stamps)
sed -i 's/k = 20/k = 30/' two.inc
build || { fail "the build after editing two.inc failed"; cat make.log; }
got=$(changed "$before" "$(stamps)")
[ "$got" = "two.f77 two.f77.d two.o prog " ] || fail "after editing two.inc, made: $got"

# 4. A source that fails to translate (a DO left open) fails the build, leaves no translation
# to be taken as up to date, and is never compiled untranslated; each build tries it again.
cat >bad.f <<'F'
      subroutine bad
      do i = 1, 2
      end
F
for try in 1 2; do
  if build; then
    fail "try $try: the build with a bad source succeeded"
  fi
  grep -q "f77ify bad.f" make.log || fail "try $try: bad.f was not translated again: $(cat make.log)"
  grep -q "Unclosed DO" make.log || fail "try $try: no message from f77ify: $(cat make.log)"
  [ -e bad.f77 ] && fail "try $try: bad.f77 was left behind"
  [ -e bad.o ] && fail "try $try: bad.o was made from the untranslated source"
  leftovers=$(ls -A | grep '^\.') && fail "try $try: temporary files left: $leftovers"
done
# Mended, it builds.
sed -i 's/^      end$/      end do\n      end/' bad.f
build || { fail "the build after mending bad.f failed"; cat make.log; }
[ -f bad.f77 ] && [ -f bad.o ] || fail "bad.f was not translated and compiled once mended"

if [ $failures -ne 0 ]; then
  echo "$failures failures; the scratch folder is kept: $work"
  exit 1
fi
echo "all make steps passed"
