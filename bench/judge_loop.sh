#!/bin/sh
# What the README's loop for checking answers costs a case: 1,000 small LF inputs through
# camps-color, as text and byte for byte, and the same loop with cat in the program's place.
# usage: sh bench/judge_loop.sh [BIN_DIR] (the programs' folder; build/bin by default)
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$source_dir/build/bin}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The loop as the README shows it: the sh block under its heading.
awk '/^## Checking answers over many inputs$/ { section = 1 }
     section && /^```sh$/ { block = 1; next }
     block && /^```$/ { exit }
     block { print }' "$source_dir/README.md" > "$scratch/judge.sh"
# cat in the program's place: the same loop, the program's run replaced by cat's.
sed 's/"\$program" \$options </cat </' "$scratch/judge.sh" > "$scratch/judge-cat.sh"
cmp -s "$scratch/judge.sh" "$scratch/judge-cat.sh" && { echo "the loop runs no \"\$program\" \$options"; exit 1; }
mkdir "$scratch/cases"
i=0
while [ $i -lt 1000 ]; do
  printf '5\n3\n3 4 1\n0 1 1\n1 2 %d\n4\n0 2\n1 2\n3 4\n0 0\n' $((i % 3)) > "$scratch/cases/$i.txt"
  "$bin/camps-color" --lf < "$scratch/cases/$i.txt" | tr -d '\r' > "$scratch/cases/$i.out"
  i=$((i + 1))
done
per_case() {  # per_case SCRIPT ARGS...: the loop's time a case, in milliseconds
  start=$(date +%s%N)
  sh "$@" > /dev/null || true
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e6 / 1000 }'
}
echo "camps-color, as text:        $(per_case "$scratch/judge.sh" "$bin/camps-color" "$scratch/cases") ms a case"
echo "camps-color, byte for byte:  $(per_case "$scratch/judge.sh" "$bin/camps-color" "$scratch/cases" exact) ms a case"
echo "cat, as text:                $(per_case "$scratch/judge-cat.sh" "$bin/camps-color" "$scratch/cases") ms a case"
echo "cat, byte for byte:          $(per_case "$scratch/judge-cat.sh" "$bin/camps-color" "$scratch/cases" exact) ms a case"
