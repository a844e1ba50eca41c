#!/bin/sh
# Runs every built program on its example input and shows the input, what the program wrote and
# whether that is the expected output kept beside the example (NAME.out).
# usage: run-demo.sh BIN_DIR EXAMPLES_DIR [SUFFIX [RUNNER...]]
# SUFFIX ends the programs' file names (.exe for Windows programs); RUNNER is the command that
# starts them when they are built for another system (wine, qemu-aarch64 -L SYSROOT).
bin=$1
examples=$2
suffix=${3-}
if [ $# -ge 3 ]; then shift 3; else shift $#; fi
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
for input in "$examples"/*.txt; do
  name=$(basename "$input" .txt)
  [ -x "$bin/$name$suffix" ] || continue
  printf '== %s < examples/%s.txt\n-- input:\n' "$name" "$name"
  tr -d '\r' < "$input"
  printf -- '-- output:\n'
  # fest-scan would read the terminal the demo runs at; --batch has it read its standard input.
  batch=
  [ "$name" = fest-scan ] && batch=--batch
  "$@" "$bin/$name$suffix" $batch < "$input" > "$scratch"
  status=$?
  tr -d '\r' < "$scratch"
  if cmp -s "$scratch" "$examples/$name.out"; then verdict="as expected (examples/$name.out)"; else verdict="DIFFERS from examples/$name.out"; fi
  printf '\n-- exit status %d, %s\n\n' "$status" "$verdict"
done
