#!/bin/bash
# Two runs writing one output at once: the output is always one whole translation or the other,
# never a mix, and no temporary file is left.
#   concurrent_test.sh F77IFY WORK
set -u
f77ify=$(realpath "$1") work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

# Two sources of 200,000 lines each (a few megabytes), so that the runs overlap.
for name in a b; do
  awk -v v="$name" 'BEGIN { for (i = 0; i < 200000; i++) printf "      %s = %d\n", v, i }' >$name.f
  "$f77ify" $name.f $name.want || { echo "FAIL: $name.f does not translate"; exit 1; }
done

failures=0
for try in $(seq 1 10); do
  "$f77ify" a.f out.f &
  first=$!
  "$f77ify" b.f out.f &
  second=$!
  wait $first || { echo "FAIL: try $try: the first run failed"; failures=$((failures + 1)); }
  wait $second || { echo "FAIL: try $try: the second run failed"; failures=$((failures + 1)); }
  if ! cmp -s out.f a.want && ! cmp -s out.f b.want; then
    echo "FAIL: try $try: out.f is neither translation whole ($(wc -c <out.f) bytes)"
    failures=$((failures + 1))
  fi
  leftovers=$(ls -A | grep '^\.')
  if [ -n "$leftovers" ]; then
    echo "FAIL: try $try: temporary files left: $leftovers"
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] || exit 1
echo "10 tries, each output one whole translation"
