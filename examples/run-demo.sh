#!/bin/sh
# Runs every built program on its example input and shows what it writes.
# usage: run-demo.sh BIN_DIR EXAMPLES_DIR
bin=$1
examples=$2
for input in "$examples"/*.txt; do
  name=$(basename "$input" .txt)
  [ -x "$bin/$name" ] || continue
  printf '== %s < examples/%s.txt\n' "$name" "$name"
  # A session of its own: no program finds a terminal to wait on.
  setsid -w "$bin/$name" < "$input"
  status=$?
  printf '\n(exit status %d)\n\n' "$status"
done
