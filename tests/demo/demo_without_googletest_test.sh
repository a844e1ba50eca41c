#!/bin/sh
# The demo needs no GoogleTest: its preset, configured as on a machine where GoogleTest is not
# found, builds every program and runs each on its example, as expected, and what it built installs
# (its programs, man pages and documents). On that machine the test preset stops at its
# configuration and says that GoogleTest is missing.
# usage: demo_without_googletest_test.sh SOURCE_DIR "PROGRAM..."
set -eu
source_dir=$1
programs=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
no_gtest=-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
cd "$source_dir"

if ! cmake --preset demo -B "$scratch/demo" $no_gtest >"$scratch/log" 2>&1 ||
   ! cmake --build "$scratch/demo" --target demo -j 2 >>"$scratch/log" 2>&1; then
  cat "$scratch/log"
  echo "the demo preset does not configure, build and run without GoogleTest"
  exit 1
fi
for program in $programs; do
  grep -q "^== $program <" "$scratch/log" || { echo "the demo did not run $program"; exit 1; }
done
if grep -q DIFFERS "$scratch/log"; then
  grep DIFFERS "$scratch/log"
  exit 1
fi
if ! cmake --install "$scratch/demo" --prefix "$scratch/prefix" >"$scratch/log" 2>&1; then
  cat "$scratch/log"
  echo "the demo's build does not install"
  exit 1
fi
for program in $programs; do
  for file in "bin/$program" "share/man/man1/$program.1.gz"; do
    [ -f "$scratch/prefix/$file" ] || { echo "the demo's build installed no $file"; exit 1; }
  done
done

if cmake --preset default -B "$scratch/test" $no_gtest >"$scratch/log" 2>&1; then
  echo "the test preset configured without GoogleTest"
  exit 1
fi
grep -q "GoogleTest was not found" "$scratch/log" || { cat "$scratch/log"; echo "the test preset failed otherwise"; exit 1; }
echo "the demo ran without GoogleTest; the tests' configuration asked for it"
