#!/bin/sh
# Installs the build into a fresh prefix, chosen when installing, and runs the programs from there
# (their help and man pages name that prefix's documentation folder); then the package:
# - deb: builds the Debian packages as the `package` preset does, unpacks them, runs the programs
#   from the .deb and checks what a Debian sponsor would: the hardening of every program
#   (hardening-check, which must pass each), its sections (stripped, no compiler comments, the
#   build-id kept), Depends as dpkg-shlibdeps gives it, the -dbgsym package that holds the debug
#   symbols by build-id, the documents as Debian lays them out (the changelogs compressed, the
#   README and the programs' notes as they are, the examples, no HACKING.md; lintian's overrides in the package only) and lintian --pedantic on
#   both packages;
# - zip: makes the build's Windows zips and checks that the first holds the programs without their
#   debug sections and the documents (README.txt and LICENSE.txt with CR LF line ends), and
#   nothing else, and the second the programs' debug information, which the programs name;
# - none: no package (a cross build for Linux: the native suite tests the Debian package).
# SUFFIX ends the programs' file names (.exe); RUNNER starts them when they are built for another
# system (wine, qemu-aarch64 -L SYSROOT).
# usage: install_test.sh SOURCE_DIR BUILD_DIR "PROGRAM..." deb|zip|none [suffix=SUFFIX [RUNNER...]]
# (the suffix comes with its name, since an empty argument is dropped on its way from CMake)
set -eu
source_dir=$1
build=$2
programs=$3
package=$4
suffix=${5-}
suffix=${suffix#suffix=}
if [ $# -ge 5 ]; then shift 5; else shift $#; fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unpacked="$scratch/unpacked"  # the Debian package's files, unpacked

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
    documents="README.txt README.md NOTES.md LICENSE.txt CHANGELOG.md examples/morse-line.txt examples/morse-line.out"
  else
    doc=share/doc/console-programs
    documents="$doc/README.md $doc/NOTES.md $doc/copyright $doc/changelog.gz $doc/changelog.Debian.gz
               $doc/examples/morse-line.txt $doc/examples/morse-line.out"
    [ ! -e "$root/$doc/HACKING.md" ] || { echo "$root/$doc holds HACKING.md, which is for the sources"; exit 1; }
    [ "$root" = "$unpacked/usr" ] || [ ! -e "$root/share/lintian" ] ||
      { echo "$root holds lintian's overrides, which are the Debian package's alone"; exit 1; }
  fi
  for document in $documents; do
    [ -f "$root/$document" ] || { echo "missing $document under $root"; exit 1; }
  done
  out=$(printf 'SOS\n' | "$@" "$root/bin/morse-line$suffix")
  [ "$out" = "... --- ... ...-.-" ] || { echo "morse-line from $root wrote: $out"; exit 1; }
  "$@" "$root/bin/camps-direct$suffix" --version >/dev/null
}

# check_documents_named ROOT DOCDIR [RUNNER...]: every program's --help, run from ROOT/bin, names
# the documentation folder beside it in lines of at most 79 columns, and its example, pasted into
# sh with ROOT/bin on PATH, writes what the help says (not under a RUNNER, which sh cannot start);
# every man page names DOCDIR, the folder of the installation it was installed for; and man finds
# the pages from PATH alone.
check_documents_named() {
  root=$1
  docdir=$2
  shift 2
  folder=$(cd "$root/share/doc/console-programs" && pwd -P)
  roff_docdir=$(printf '%s\n' "$docdir" | sed 's/-/\\-/g')
  for program in $programs; do
    "$@" "$root/bin/$program$suffix" --help > "$scratch/help"
    wide=$(awk 'length > 79' "$scratch/help")
    [ -z "$wide" ] || fail "$program --help from $root has lines wider than 79 columns:$(printf '\n%s' "$wide")"
    tr '\n' ' ' < "$scratch/help" | grep -Fq "README.md and examples/ are in $folder/ " ||
      fail "$program --help from $root does not name $folder/:$(printf '\n%s' "$(cat "$scratch/help")")"
    gzip -dc "$root/share/man/man1/$program.1.gz" | grep -Fq "$roff_docdir/examples" ||
      fail "the man page of $program installed in $root does not name $docdir"
    [ $# -eq 0 ] || continue
    # The example: its lines from "Example:" up to "writes", as the help shows them.
    sed -n '/^Example:/,/^  writes /p' "$scratch/help" | sed '$d; 1s/^Example://' > "$scratch/example"
    [ -s "$scratch/example" ] || continue  # a help without an example: the e2e suite says when
    writes=$(sed -n 's/^  writes //p' "$scratch/help")
    (cd "$scratch" && PATH="$root/bin:$PATH" sh "$scratch/example") > "$scratch/example.out" 2>&1 ||
      fail "the example of $program --help failed from $root:$(printf '\n%s' "$(cat "$scratch/example" "$scratch/example.out")")"
    printf '%b' "$writes" | cmp -s - "$scratch/example.out" ||
      fail "the example of $program --help from $root does not write $writes:$(printf '\n%s' "$(cat "$scratch/example")")"
  done
  gzip -dc "$root/share/man/man7/console-programs.7.gz" | grep -Fq "$roff_docdir/examples" ||
    fail "console-programs(7) installed in $root does not name $docdir"
  if command -v man >/dev/null && [ $# -eq 0 ]; then
    found=$(PATH="$root/bin:$PATH" MANPATH='' man -w camps-color 2>/dev/null || true)
    [ "$found" = "$root/share/man/man1/camps-color.1.gz" ] ||
      fail "man does not find the pages from PATH=$root/bin: man -w camps-color gives '$found'"
  fi
}

fail() { echo "$*"; exit 1; }
# A prefix chosen when installing, not when configuring, and long enough that the help's example
# breaks its path; the programs, their man pages and their help name it.
prefix="$scratch/prefix/chosen/at/install/time"
cmake --install "$build" --prefix "$prefix" >/dev/null
check_tree "$prefix" "$@"
[ "$package" = zip ] || check_documents_named "$prefix" "$prefix/share/doc/console-programs" "$@"

case $package in
none)
  echo "installed; the Debian package is built and tested by the native suite"
  exit 0
  ;;
zip)
  cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$scratch/package" >/dev/null
  zip=$(ls "$scratch"/package/*-win64.zip)
  top=$(basename "$zip" .zip)
  debug_zip="$scratch/package/$top-debug.zip"
  [ -f "$debug_zip" ] || { echo "no $(basename "$debug_zip") beside $(basename "$zip")"; exit 1; }
  # Every entry, without the folder that holds them all, sorted; then what it must be.
  entries() { (cd "$scratch" && cmake -E tar tf "$1") | sed "s|^$top/||; /\/$/d; /^$/d" | sort; }
  entries "$zip" > "$scratch/entries"
  {
    for program in $programs; do echo "bin/$program$suffix"; done
    printf '%s\n' README.txt README.md NOTES.md LICENSE.txt CHANGELOG.md
    (cd "$source_dir" && ls examples/*.txt examples/*.out)
  } | sort > "$scratch/expected"
  if ! diff "$scratch/expected" "$scratch/entries"; then
    echo "$(basename "$zip") holds otherwise than the programs, README.txt, README.md, NOTES.md, LICENSE.txt, CHANGELOG.md and examples/"
    exit 1
  fi
  entries "$debug_zip" > "$scratch/entries"
  for program in $programs; do echo "bin/$program.debug"; done | sort > "$scratch/expected"
  if ! diff "$scratch/expected" "$scratch/entries"; then
    echo "$(basename "$debug_zip") holds otherwise than the programs' debug information"
    exit 1
  fi
  (cd "$scratch/package" && cmake -E tar xf "$zip")
  tree="$scratch/package/$top"
  # The programs carry no debug section (their long names stand in the string table of a program
  # that has them) and name their debug file; the debug files hold the debug sections.
  for program in $programs; do
    ! LC_ALL=C grep -q -a '[.]debug_info' "$tree/bin/$program$suffix" ||
      { echo "bin/$program$suffix in the zip has its debug sections"; exit 1; }
    LC_ALL=C grep -q -a "$program[.]debug" "$tree/bin/$program$suffix" ||
      { echo "bin/$program$suffix in the zip does not name $program.debug"; exit 1; }
  done
  (cd "$scratch/package" && cmake -E tar xf "$debug_zip")
  for program in $programs; do
    LC_ALL=C grep -q -a '[.]debug_info' "$tree/bin/$program.debug" ||
      { echo "bin/$program.debug holds no debug information"; exit 1; }
  done
  # A Windows user's text files: every line ends in CR LF.
  cr=$(printf '\r')
  for text in README.txt LICENSE.txt; do
    [ "$(grep -c "$cr\$" "$tree/$text")" = "$(wc -l < "$tree/$text" | tr -d ' ')" ] ||
      { echo "$text in the zip has lines that do not end in CR LF"; exit 1; }
  done
  check_tree "$tree" "$@"
  echo "installed and zipped: $(basename "$zip") and $(basename "$debug_zip")"
  exit 0
  ;;
esac

# check_md5sums PACKAGE TREE: the package's md5sums names each regular file of its unpacked TREE,
# under its path in the package, with its sum.
check_md5sums() {
  dpkg-deb --ctrl-tarfile "$1" | tar xO ./md5sums > "$scratch/md5sums"
  (cd "$2" && find . -type f | sed 's|^\./||' | sort) > "$scratch/files"
  sed 's/^[0-9a-f]*  //' "$scratch/md5sums" | sort > "$scratch/listed"
  cmp -s "$scratch/files" "$scratch/listed" || fail "$(basename "$1"): md5sums lists otherwise than the files it holds"
  (cd "$2" && md5sum --quiet -c "$scratch/md5sums") || fail "$(basename "$1"): md5sums does not match its files"
}
if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed (apt-get install dpkg): the Debian package was not built"
  exit 77
fi
if ! command -v dpkg-shlibdeps >/dev/null; then
  echo "dpkg-shlibdeps is not installed (apt-get install dpkg-dev): the Debian package's Depends cannot be made"
  exit 77
fi
# The package preset's configuration, in a folder of this test's own.
(cd "$source_dir" && cmake --preset package -B "$scratch/package-build" >/dev/null)
cmake --build "$scratch/package-build" -j 4 >/dev/null
cpack --config "$scratch/package-build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/package/*.deb)
dpkg-deb --info "$deb" | grep -q "Package: console-programs"
version=$(dpkg-deb --field "$deb" Version)
architecture=$(dpkg-deb --field "$deb" Architecture)
dpkg-deb -x "$deb" "$unpacked"
check_tree "$unpacked/usr"
check_documents_named "$unpacked/usr" /usr/share/doc/console-programs
check_md5sums "$deb" "$unpacked"

# The documents: the changelogs compressed (the upstream one is CHANGELOG.md), the README and the
# programs' notes as they are, the examples as the sources hold them, and nothing for those who work
# on the sources.
doc="$unpacked/usr/share/doc/console-programs"
for document in README.md NOTES.md; do
  cmp -s "$source_dir/$document" "$doc/$document" || fail "$document differs from the source's"
done
gzip -dc "$doc/changelog.gz" | cmp -s - "$source_dir/CHANGELOG.md" || fail "changelog.gz is not CHANGELOG.md"
gzip -dc "$doc/changelog.Debian.gz" | head -n 1 | grep -qx "console-programs ($version) unstable; urgency=medium" ||
  fail "changelog.Debian.gz does not open with the entry of $version"
(cd "$source_dir/examples" && ls ./*.txt ./*.out) | sort > "$scratch/examples.expected"
(cd "$doc/examples" && ls -A) | sed 's|^|./|' | sort > "$scratch/examples.shipped"
diff "$scratch/examples.expected" "$scratch/examples.shipped" ||
  fail "the examples folder holds otherwise than the sources' examples/*.txt and *.out"
while IFS= read -r example; do
  cmp -s "$source_dir/examples/$example" "$doc/examples/$example" || fail "examples/$example differs from the source's"
done < "$scratch/examples.expected"
if dpkg-deb -c "$deb" | grep -E -q 'HACKING|/CHANGELOG\.md$'; then fail "the package ships HACKING.md or CHANGELOG.md"; fi
[ -f "$unpacked/usr/share/lintian/overrides/console-programs" ] || fail "the package ships no lintian overrides"

# Depends is what dpkg-shlibdeps finds for the programs.
mkdir "$unpacked/debian" && : > "$unpacked/debian/control"
expected=$(cd "$unpacked" && dpkg-shlibdeps -O --ignore-missing-info usr/bin/* 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
rm -r "$unpacked/debian"
depends=$(dpkg-deb --field "$deb" Depends)
[ -n "$expected" ] && [ "$depends" = "$expected" ] ||
  fail "Depends is '$depends', where dpkg-shlibdeps gives '$expected'"

# The debug package: its control fields, and for every program the debug symbols under its build-id.
ddeb="$scratch/package/console-programs-dbgsym_${version}_${architecture}.ddeb"
[ -f "$ddeb" ] || fail "no $(basename "$ddeb") beside $(basename "$deb"): $(ls "$scratch/package")"
for field in "Package: console-programs-dbgsym" "Depends: console-programs (= $version)" "Section: debug" \
             "Auto-Built-Package: debug-symbols" "Source: console-programs"; do
  [ "$(dpkg-deb --field "$ddeb" "${field%%: *}")" = "${field#*: }" ] || fail "$(basename "$ddeb") has no $field"
done
debug="$scratch/debug"
dpkg-deb -x "$ddeb" "$debug"
check_md5sums "$ddeb" "$debug"
[ "$(readlink "$debug/usr/share/doc/console-programs-dbgsym")" = console-programs ] ||
  fail "$(basename "$ddeb"): usr/share/doc/console-programs-dbgsym is no link to console-programs"
build_ids=" $(dpkg-deb --field "$ddeb" Build-Ids) "
for program in $programs; do
  binary="$unpacked/usr/bin/$program"
  sections=$(readelf --section-headers --wide "$binary" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\).*/\1/p')
  for section in .comment .note .symtab; do
    if printf '%s\n' "$sections" | grep -Fqx -- "$section"; then fail "$program has a $section section"; fi
  done
  if printf '%s\n' "$sections" | grep -q '^\.debug_'; then fail "$program carries debug sections"; fi
  printf '%s\n' "$sections" | grep -Fqx .note.gnu.build-id || fail "$program has no build-id"
  id=$(readelf --notes "$binary" | sed -n 's/^ *Build ID: *//p')
  case $build_ids in *" $id "*) ;; *) fail "$(basename "$ddeb")'s Build-Ids do not name $program's $id" ;; esac
  symbols="$debug/usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug"
  readelf --section-headers --wide "$symbols" 2>/dev/null | grep -q ' \.debug_info ' ||
    fail "$(basename "$ddeb") holds no debug symbols of $program ($id)"
done

# The tools that the remaining checks need; where one is missing, the test ends as skipped after the
# checks that could run.
skipped=""
if command -v hardening-check >/dev/null; then
  # Control flow protection marks a program only where every object linked into it has the mark:
  # where the C library's own start files lack it (Debian 12's), no program linked with them can
  # have it, and forcing the mark (-z ibt) would claim it for code that has none.
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$scratch/package-build/CMakeCache.txt")
  hardening_options=""
  case $architecture in
  amd64 | i386)
    if ! readelf --notes "$("$compiler" -print-file-name=crti.o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
      hardening_options=--nocfprotection
      echo "hardening-check --nocfprotection: the C library's start files (crti.o) carry no control flow protection"
    fi
    ;;
  esac
  for program in $programs; do
    status=0
    report=$(hardening-check $hardening_options "$unpacked/usr/bin/$program") || status=$?
    [ "$status" -eq 0 ] || fail "hardening-check fails $program:$(printf '\n%s' "$report")"
    for line in "Position Independent Executable: yes" "Stack protected: yes" "Read-only relocations: yes" \
                "Immediate binding: yes"; do
      printf '%s\n' "$report" | grep -q "^ $line" || fail "hardening-check, $program:$(printf '\n%s' "$report")"
    done
    # Fortified calls, or no call that could be.
    printf '%s\n' "$report" | grep -E -q '^ Fortify Source functions: (yes|unknown, no protectable libc functions used)' ||
      fail "hardening-check, $program:$(printf '\n%s' "$report")"
  done
else
  skipped="$skipped hardening-check is not installed (apt-get install devscripts): the hardening was not checked."
fi

# lintian on both packages: no error, warning or pedantic tag, none of the informational tags that
# an unhardened or unstripped program or a needless override draws, and the override file's typo
# tag silenced; any other informational tag is shown.
if command -v lintian >/dev/null; then
  status=0
  report=$(lintian --pedantic --display-info "$deb" "$ddeb" 2>&1) || status=$?
  report=$(printf '%s\n' "$report" | sed '/^running with root privileges/d')
  refused='^[EWP]: |^I: [^ ]* (binary-has-unneeded-section|hardening-[a-z-]*|typo-in-manual-page|unused-override|mismatched-override) '
  if [ "$status" -ne 0 ] || printf '%s\n' "$report" | grep -E -q "$refused"; then
    printf '%s\n' "$report"
    fail "lintian refuses $(basename "$deb") or $(basename "$ddeb")"
  fi
  [ -z "$report" ] || printf '%s\n' "$report"
else
  skipped="$skipped lintian is not installed (apt-get install lintian): the packages were not linted."
fi
if [ -n "$skipped" ]; then
  echo "packaged and checked, but:$skipped"
  exit 77
fi
echo "installed, packaged, checked and linted: $(basename "$deb") and $(basename "$ddeb")"
