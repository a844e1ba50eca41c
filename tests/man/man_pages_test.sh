#!/bin/sh
# Every man page as the build compresses it for installing: each program's (section 1) and the
# overview console-programs(7). MODE lint:
# - groff's man macros with every warning turned on, for print and for the terminal, and
#   mandoc -Tlint -W warning: any warning fails;
# - the sections a reader looks for, the "NAME \- summary" line that whatis indexes, the date of
#   the newest release in CHANGELOG.md, and console-programs(7) in every SEE ALSO;
# - the overview's table names exactly the programs, and its SEE ALSO every program's page.
# MODE examples:
# - each program's EXAMPLES, rendered at 80 columns by groff (as man formats it) and by mandoc: no
#   line wider than the 78 columns man fills, and the first display, pasted into sh with the
#   programs on PATH, writes what the second shows (printf's escapes for line ends, the display's
#   lines joined; a blank at the end, which no display can show, said in the text).
# RUNNER starts the programs when they are built for another system (wine, qemu-aarch64 -L ...).
# usage: man_pages_test.sh lint|examples MAN_DIR "PROGRAM..." CHANGELOG BIN_DIR [suffix=SUFFIX [RUNNER...]]
# (the suffix comes with its name, since an empty argument is dropped on its way from CMake)
set -eu
mode=$1
dir=$2
programs=$3
changelog=$4
bin=$5
suffix=${6-}
suffix=${suffix#suffix=}
if [ $# -ge 6 ]; then shift 6; else shift $#; fi
for tool in groff mandoc; do
  if ! command -v $tool >/dev/null; then
    echo "$tool is not installed (apt-get install groff-base mandoc): the manual pages were not checked"
    exit 77
  fi
done
export LC_ALL=C
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "$*"; failed=1; }
backspace=$(printf '\b')
tab=$(printf '\t')
date=$(sed -n 's/^## [^ ]* (\([0-9-]*\))$/\1/p' "$changelog" | head -n 1)

# The programs as a shell finds them: the build's own, or scripts that start them through RUNNER.
path_dir=$bin
if [ -n "$suffix" ] || [ $# -gt 0 ]; then
  path_dir="$scratch/bin"
  mkdir "$path_dir"
  runner=""
  for word in "$@"; do runner="$runner '$word'"; done
  for program in $programs; do
    printf '#!/bin/sh\nexec%s %s "$@"\n' "$runner" "'$bin/$program$suffix'" > "$path_dir/$program"
    chmod +x "$path_dir/$program"
  done
fi

# check_page NAME SECTION: renders and lints the page; leaves its source in $scratch/NAME.SECTION.
check_page() {
  page="$dir/$1.$2.gz"
  source="$scratch/$1.$2"
  [ -f "$page" ] || { fail "missing $page"; return 1; }
  gzip -dc "$page" > "$source"
  preprocess=""
  [ "$(head -n 1 "$source")" = "'\\\" t" ] && preprocess=-t
  for device in ps utf8; do
    if ! warnings=$(groff $preprocess -man -ww -z -T"$device" "$source" 2>&1) || [ -n "$warnings" ]; then
      fail "$1($2): groff -T$device warns:
$warnings"
    fi
  done
  if ! warnings=$(mandoc -Tlint -W warning "$source" 2>&1) || [ -n "$warnings" ]; then
    fail "$1($2): mandoc -Tlint warns:
$warnings"
  fi
  grep -q "^\\.TH [^ ]* $2 $date " "$source" || fail "$1($2): .TH does not give CHANGELOG.md's newest date, $date"
  escaped=$(printf '%s' "$1" | sed 's/-/\\\\-/g')
  sed -n '/^\.SH NAME$/{n;p;}' "$source" | grep -q "^$escaped \\\\- ." ||
    fail "$1($2): the line after .SH NAME is not \"$escaped \\- summary\""
}

# notation FILE: the file's bytes as the README writes an output: printf's escapes for carriage
# return, line feed, tab and backslash, octal ones for other bytes outside printable ASCII.
notation() {
  od -An -v -tx1 "$1" | awk '
    function value(hex) { return index("0123456789abcdef", substr(hex, 1, 1)) * 16 + index("0123456789abcdef", substr(hex, 2, 1)) - 17 }
    { for (i = 1; i <= NF; i++) {
        n = value($i)
        if (n == 13) printf "\\r"; else if (n == 10) printf "\\n"; else if (n == 9) printf "\\t"
        else if (n == 92) printf "\\\\"; else if (n < 32 || n > 126) printf "\\%03o", n
        else printf "%c", n
    } }'
}

# check_example NAME RENDERER: the page's EXAMPLES as the renderer shows it at 80 columns.
check_example() {
  rendered="$scratch/$1.$2.txt"
  case $2 in
  groff) groff -man -Tascii -rLL=78n -P-cbou "$scratch/$1.1" > "$rendered" 2>/dev/null ;;
  mandoc) mandoc -Tascii -Owidth=78 "$scratch/$1.1" | sed "s/.$backspace//g" > "$rendered" ;;
  esac
  # The section; its displays, indented 11, the command first and the output second; its text.
  awk -v out="$scratch/$1" '
    /^EXAMPLES$/ { inside = 1; next }
    inside && /^[^ ]/ { exit }
    !inside { next }
    length($0) > 78 { print "wider than 78 columns: " $0 > (out ".wide") }
    /^           / { if (!shown) { shown = 1; block++ } print substr($0, 12) > (out ".block" block); next }
    { shown = 0; print > (out ".text") }
  ' "$rendered"
  if [ -f "$scratch/$1.wide" ]; then
    fail "$1(1), $2: EXAMPLES has lines too wide for 80 columns:
$(cat "$scratch/$1.wide")"
  fi
  if [ ! -f "$scratch/$1.block2" ]; then
    fail "$1(1), $2: EXAMPLES shows no command and output in displays"
    return
  fi
  status=0
  (cd "$scratch" && PATH="$path_dir:$PATH" sh "$scratch/$1.block1") < /dev/null > "$scratch/$1.got" 2>/dev/null || status=$?
  got=$(notation "$scratch/$1.got")
  shown=$(tr -d '\n' < "$scratch/$1.block2")
  blanks=$(printf '%s' "$got" | sed 's/.*[^ ]//' | tr -d '\n' | wc -c | tr -d ' ')
  got=$(printf '%s' "$got" | sed 's/ *$//')
  case $blanks in
  0) said="" ;;
  1) said="ends in one blank" ;;
  *) said="ends in $blanks blanks" ;;
  esac
  if [ "$status" -ne 0 ] || [ "$got" != "$shown" ]; then
    fail "$1(1), $2: the example's command, pasted into sh:
$(cat "$scratch/$1.block1")
ends with status $status and writes
$got
where the page shows
$shown"
  elif [ -n "$said" ] && ! tr '\n' ' ' < "$scratch/$1.text" | grep -q "$said"; then
    fail "$1(1), $2: the example's output $said, which the page does not say"
  fi
  rm -f "$scratch/$1".block* "$scratch/$1.text"
}

if [ "$mode" = examples ]; then
  for program in $programs; do
    page="$dir/$program.1.gz"
    [ -f "$page" ] || { fail "missing $page"; continue; }
    gzip -dc "$page" > "$scratch/$program.1"
    check_example "$program" groff
    check_example "$program" mandoc
  done
  exit $failed
fi

for program in $programs; do
  check_page "$program" 1 || continue
  source="$scratch/$program.1"
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS '"EXIT STATUS"' EXAMPLES '"SEE ALSO"'; do
    grep -qxF ".SH $heading" "$source" || fail "$program(1): no section $heading"
  done
  sed -n '/^\.SH "SEE ALSO"$/,$p' "$source" | grep -qxF '.BR console\-programs (7)' ||
    fail "$program(1): SEE ALSO does not name console-programs(7)"
done

if check_page console-programs 7; then
  source="$scratch/console-programs.7"
  for heading in NAME DESCRIPTION PROGRAMS '"THE TWO CONSOLES"' '"GUARANTEES AND EXIT STATUSES"' '"SEE ALSO"'; do
    grep -qxF ".SH $heading" "$source" || fail "console-programs(7): no section $heading"
  done
  # The table's first column, one program a row (the heading row names no program).
  listed=$(sed -n '/^\.TS$/,/^\.TE$/p' "$source" | sed -n "s/^\([a-z]*\\\\-[-a-z\\\\]*\)$tab.*/\\1/p" |
           sed 's/\\-/-/g' | sort)
  expected=$(printf '%s\n' $programs | sort)
  [ "$listed" = "$expected" ] || fail "console-programs(7): the table names
$listed
where the programs are
$expected"
  for program in $programs; do
    escaped=$(printf '%s' "$program" | sed 's/-/\\\\-/g')
    sed -n '/^\.SH "SEE ALSO"$/,$p' "$source" | grep -q "^\\.BR $escaped (1)" ||
      fail "console-programs(7): SEE ALSO does not name $program(1)"
  done
fi
exit $failed
