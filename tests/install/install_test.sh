#!/bin/sh
# Installs the build into a fresh prefix and runs the programs from there; then builds the Debian
# package as the `package` preset does (dynamically linked, stripped), unpacks it, runs the
# programs from it and lints it: any lintian error or warning fails.
# usage: install_test.sh SOURCE_DIR BUILD_DIR "PROGRAM..."
set -eu
source_dir=$1
build=$2
programs=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check_tree() {  # check_tree ROOT: every program and the documents, and one run
  for program in $programs; do
    [ -x "$1/bin/$program" ] || { echo "missing $1/bin/$program"; exit 1; }
  done
  for document in README.md CHANGELOG.md copyright changelog.gz; do
    [ -f "$1/share/doc/console-programs/$document" ] || { echo "missing $document under $1"; exit 1; }
  done
  out=$(printf 'SOS\n' | "$1/bin/morse-line")
  [ "$out" = "... --- ... ...-.-" ] || { echo "morse-line from $1 wrote: $out"; exit 1; }
  "$1/bin/camps-direct" --version >/dev/null
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix"

# The package preset's configuration, in a folder of this test's own.
(cd "$source_dir" && cmake --preset package -B "$scratch/package-build" >/dev/null)
cmake --build "$scratch/package-build" -j 4 >/dev/null
cpack --config "$scratch/package-build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/*.deb)
dpkg-deb --info "$deb" | grep -q "Package: console-programs"
dpkg-deb -x "$deb" "$scratch/unpacked"
check_tree "$scratch/unpacked/usr"

if ! command -v lintian >/dev/null; then
  echo "lintian is not installed (apt-get install lintian): the package was not linted"
  exit 77
fi
# Informational tags may stay; errors and warnings may not.
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
  printf '%s\n' "$report" | grep -v '^running with root privileges'
  echo "lintian found errors or warnings in $(basename "$deb")"
  exit 1
fi
echo "installed, packaged and linted: $(basename "$deb")"
