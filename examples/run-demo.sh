#!/bin/sh
# Runs every built program on its example input and shows the input, what the program wrote and
# whether that is the expected output kept beside the example (NAME.out).
# usage: run-demo.sh BIN_DIR EXAMPLES_DIR
bin=$1
examples=$2
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
for input in "$examples"/*.txt; do
  name=$(basename "$input" .txt)
  [ -x "$bin/$name" ] || continue
  printf '== %s < examples/%s.txt\n-- input:\n' "$name" "$name"
  tr -d '\r' < "$input"
  printf -- '-- output:\n'
  # A session of its own: no program finds a terminal to wait on.
  setsid -w "$bin/$name" < "$input" > "$scratch"
  status=$?
  tr -d '\r' < "$scratch"
  if cmp -s "$scratch" "$examples/$name.out"; then verdict="as expected (examples/$name.out)"; else verdict="DIFFERS from examples/$name.out"; fi
  printf '\n-- exit status %d, %s\n\n' "$status" "$verdict"
done
