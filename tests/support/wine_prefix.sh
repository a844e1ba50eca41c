#!/bin/sh
# The wine prefix that the tests run the Windows programs in.
# usage: wine_prefix.sh create|start|stop PREFIX
#   create  makes the prefix, unless it is there (about 10 s); wine's set-up messages go to
#           PREFIX.log, not to the programs' standard error
#   start   starts wine's server and its services, with none of the caller's output, and keeps
#           them running until stop or two minutes after the last program ended: a service
#           started by a program's first run would hold that program's pipes open for as long as
#           the server runs
#   stop    ends the server and its services
set -eu
WINEPREFIX=$2
WINEDEBUG=-all
WINEDLLOVERRIDES=mscoree,mshtml=
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
case $1 in
create)
  [ -f "$WINEPREFIX/system.reg" ] && exit 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  if ! { wineboot -i && wineserver -w; } >"$WINEPREFIX.log" 2>&1; then
    cat "$WINEPREFIX.log"
    exit 1
  fi
  ;;
start)
  # A server left running (by a run cut short) goes first: it may have been started by a program.
  wineserver -k 2>/dev/null || true
  { wineserver -w && wineserver -p120 && wine cmd /c exit; } </dev/null >/dev/null 2>&1
  ;;
stop)
  wineserver -k 2>/dev/null || true
  ;;
*)
  echo "usage: wine_prefix.sh create|start|stop PREFIX" >&2
  exit 2
  ;;
esac
