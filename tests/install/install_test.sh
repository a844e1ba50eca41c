#!/bin/sh
# Installs the build into a fresh prefix and runs the programs from there; then the package:
# - deb: builds the Debian package as the `package` preset does (dynamically linked, stripped),
#   unpacks it, runs the programs from it and lints it: any lintian error or warning fails;
# - zip: makes the build's Windows zip and checks that it holds the programs and documents, and
#   nothing else;
# - none: no package (a cross build for Linux: the native suite tests the Debian package).
# SUFFIX ends the programs' file names (.exe); RUNNER starts them when they are built for another
# system (wine, qemu-aarch64 -L SYSROOT).
# usage: install_test.sh SOURCE_DIR BUILD_DIR "PROGRAM..." deb|zip|none [SUFFIX [RUNNER...]]
set -eu
source_dir=$1
build=$2
programs=$3
package=$4
suffix=${5-}
if [ $# -ge 5 ]; then shift 5; else shift $#; fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check_tree() {  # check_tree ROOT [RUNNER...]: every program, its man page and the documents, and one run
  root=$1
  shift
  for program in $programs; do
    [ -x "$root/bin/$program$suffix" ] || { echo "missing $root/bin/$program$suffix"; exit 1; }
    [ "$package" = zip ] && continue  # no manual pages on Windows
    page="$root/share/man/man1/$program.1.gz"
    gzip -t "$page" 2>/dev/null || { echo "missing or broken $page"; exit 1; }
    gzip -dc "$page" | grep -q "^\.TH " || { echo "$page is no man page"; exit 1; }
  done
  overview="$root/share/man/man7/console-programs.7.gz"
  [ "$package" = zip ] || gzip -t "$overview" 2>/dev/null || { echo "missing or broken $overview"; exit 1; }
  if [ "$package" = zip ]; then
    documents="README.md LICENSE CHANGELOG.md examples/morse-line.txt examples/morse-line.out"
  else
    documents="share/doc/console-programs/README.md share/doc/console-programs/CHANGELOG.md
               share/doc/console-programs/copyright share/doc/console-programs/changelog.gz"
  fi
  for document in $documents; do
    [ -f "$root/$document" ] || { echo "missing $document under $root"; exit 1; }
  done
  out=$(printf 'SOS\n' | "$@" "$root/bin/morse-line$suffix")
  [ "$out" = "... --- ... ...-.-" ] || { echo "morse-line from $root wrote: $out"; exit 1; }
  "$@" "$root/bin/camps-direct$suffix" --version >/dev/null
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix" "$@"

case $package in
none)
  echo "installed; the Debian package is built and tested by the native suite"
  exit 0
  ;;
zip)
  cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$scratch/package" >/dev/null
  zip=$(ls "$scratch"/package/*.zip)
  top=$(basename "$zip" .zip)
  # Every entry, without the folder that holds them all, sorted; then what it must be.
  (cd "$scratch" && cmake -E tar tf "$zip") | sed "s|^$top/||; /\/$/d; /^$/d" | sort > "$scratch/entries"
  {
    for program in $programs; do echo "bin/$program$suffix"; done
    printf '%s\n' README.md LICENSE CHANGELOG.md
    (cd "$source_dir" && ls examples/*.txt examples/*.out)
  } | sort > "$scratch/expected"
  if ! diff "$scratch/expected" "$scratch/entries"; then
    echo "$(basename "$zip") holds otherwise than the programs, README.md, LICENSE, CHANGELOG.md and examples/"
    exit 1
  fi
  (cd "$scratch/package" && cmake -E tar xf "$zip")
  check_tree "$scratch/package/$top" "$@"
  echo "installed and zipped: $(basename "$zip")"
  exit 0
  ;;
esac

if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed (apt-get install dpkg): the Debian package was not built"
  exit 77
fi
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
