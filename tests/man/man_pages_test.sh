#!/bin/sh
# Renders every program's man page, as installed, with groff's man macros and every warning turned
# on, for print and for the terminal: any warning fails, and so does a page without one of the
# sections a reader looks for or without the "NAME \- summary" line that whatis indexes.
# usage: man_pages_test.sh MAN_DIR "PROGRAM..."
set -eu
dir=$1
if ! command -v groff >/dev/null; then
  echo "groff is not installed (apt-get install groff-base): the manual pages were not rendered"
  exit 77
fi
failed=0
fail() { echo "$*"; failed=1; }

for program in $2; do
  page="$dir/$program.1.gz"
  [ -f "$page" ] || { fail "missing $page"; continue; }
  text=$(gzip -dc "$page")
  for device in ps utf8; do
    if ! warnings=$(printf '%s\n' "$text" | groff -man -ww -z -T"$device" 2>&1) || [ -n "$warnings" ]; then
      fail "$program: groff -T$device warns:
$warnings"
    fi
  done
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS '"EXIT STATUS"' EXAMPLES '"SEE ALSO"'; do
    printf '%s\n' "$text" | grep -qxF ".SH $heading" || fail "$program: no section $heading"
  done
  escaped=$(printf '%s' "$program" | sed 's/-/\\\\-/g')
  printf '%s\n' "$text" | sed -n '/^\.SH NAME$/{n;p;}' | grep -q "^$escaped \\\\- ." ||
    fail "$program: the line after .SH NAME is not \"$escaped \\- summary\""
done
exit $failed
