#!/bin/sh
# Runs every fuzz target of the fuzz build for SECONDS seconds each and fails on the first finding.
# Each target starts from the examples, the case tables' inputs (when the test build has dumped
# them) and its corpus so far, kept in BUILD/corpus/, out of the repository.
# usage: fuzz/run-fuzzers.sh SECONDS [BUILD_DIR [TEST_BUILD_DIR]]
set -eu
seconds=$1
build=${2:-build-fuzz}
tests=${3:-build}
here=$(cd "$(dirname "$0")" && pwd)
seeds="$build/seeds"

# The case tables' inputs, one file per row and program, written by the end-to-end runner.
if [ -x "$tests/tests/e2e_tests" ]; then
  mkdir -p "$seeds"
  CASE_SEEDS_DIR="$seeds" "$tests/tests/e2e_tests" --gtest_filter='-*Hostile*:*Longest*' >/dev/null 2>&1 || true
fi

status=0
for fuzzer in "$build"/fuzzers/*; do
  name=$(basename "$fuzzer")
  program=${name%-fuzzer}
  program=${program%-differential}
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/artifacts"
  [ -f "$here/../examples/$program.txt" ] && cp "$here/../examples/$program.txt" "$corpus/example"
  [ -d "$seeds/$program" ] && cp "$seeds/$program"/* "$corpus/" 2>/dev/null || true
  printf '%-32s ' "$name"
  if "$fuzzer" "$corpus" -dict="$here/console.dict" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
       -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 > "$build/$name.log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$build/$name.log" | sed 's/.*: */executions: /'
  else
    echo "FINDING: see $build/$name.log and $build/artifacts/"
    tail -n 30 "$build/$name.log"
    status=1
  fi
done
exit $status
