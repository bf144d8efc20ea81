#!/bin/bash
# A run stopped by a signal while it translates: the old output and rule stay as they were,
# no temporary file is left, and the signal ends the run as it would have.
#   signal_test.sh F77IFY WORK
set -u
# Job control on: a job started with & would otherwise begin with SIGINT ignored, and a run
# started to ignore a signal rightly goes on ignoring it.
set -m
f77ify=$(realpath "$1") work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

failures=0
for sig in INT TERM HUP; do
  rm -f in.f .??* 2>/dev/null
  echo "      old = 1" >out.f
  echo "out.f: in.f" >out.d
  mkfifo in.f
  # The source comes through a FIFO that stays open, so the run waits in the middle of it.
  exec 3<>in.f
  "$f77ify" in.f -o out.f -d out.d &
  pid=$!
  printf '      x = 1\n      do i = 1, 2\n' >&3
  for _ in $(seq 1 100); do
    ls -A | grep -q '^\.out\.f\.' && break
    sleep 0.05
  done
  ls -A | grep -q '^\.out\.f\.' || { echo "FAIL: $sig: no temporary output while the run waits"; failures=$((failures + 1)); }
  kill -s "$sig" $pid
  wait $pid
  status=$?
  exec 3>&-
  want=$((128 + $(kill -l "$sig")))
  [ $status -eq $want ] || { echo "FAIL: $sig: status $status, not $want"; failures=$((failures + 1)); }
  [ "$(cat out.f)" = "      old = 1" ] || { echo "FAIL: $sig: out.f is now: $(cat out.f)"; failures=$((failures + 1)); }
  [ "$(cat out.d)" = "out.f: in.f" ] || { echo "FAIL: $sig: out.d is now: $(cat out.d)"; failures=$((failures + 1)); }
  leftovers=$(ls -A | grep '^\.')
  [ -z "$leftovers" ] || { echo "FAIL: $sig: temporary files left: $leftovers"; failures=$((failures + 1)); }
done
[ $failures -eq 0 ] || exit 1
echo "INT, TERM and HUP each left the old files as they were"
