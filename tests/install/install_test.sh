#!/bin/sh
# Installs the build into a fresh prefix, and builds the Debian package and unpacks it, and runs
# the programs from both places.
# usage: install_test.sh BUILD_DIR "PROGRAM..."
set -eu
build=$1
programs=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check_tree() {  # check_tree ROOT: every program and the README, and one run
  for program in $programs; do
    [ -x "$1/bin/$program" ] || { echo "missing $1/bin/$program"; exit 1; }
  done
  [ -f "$1/share/doc/console-programs/README.md" ] || { echo "missing README under $1"; exit 1; }
  out=$(printf 'SOS\n' | "$1/bin/morse-line")
  [ "$out" = "... --- ... ...-.-" ] || { echo "morse-line from $1 wrote: $out"; exit 1; }
  "$1/bin/camps-direct" --version >/dev/null
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/*.deb)
dpkg-deb --info "$deb" | grep -q "Package: console-programs"
dpkg-deb -x "$deb" "$scratch/unpacked"
check_tree "$scratch/unpacked/usr"
echo "installed and packaged: $(basename "$deb")"
