#!/bin/sh
# The environment's CXXFLAGS, CPPFLAGS and LDFLAGS reach every compile and link, beside each
# preset's own options, as a package build that dpkg-buildflags hands its flags needs. Each row
# configures a preset in a folder of this test's own with probe flags in the environment, then reads
# the compile commands (compile_commands.json) and the link commands of the executables (link.txt):
# every one must carry each of the row's options, and none an option given after "!".
# usage: build_flags_test.sh SOURCE_DIR CMAKE
set -eu
source_dir=$1
cmake=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# has_all COMMAND OPTION...: COMMAND carries every OPTION as a word of its own, and no !OPTION.
has_all() {
  command=" $1 "
  shift
  for option in "$@"; do
    case $option in
    !*) case $command in *" ${option#!} "*) return 1 ;; esac ;;
    *) case $command in *" $option "*) ;; *) return 1 ;; esac ;;
    esac
  done
}

# check PRESET CPPFLAGS "COMPILE OPTIONS" "LINK OPTIONS"
check() {
  preset=$1
  cppflags=$2
  compile_options=$3
  link_options=$4
  build="$scratch/$preset"
  rm -rf "$build"
  if ! (cd "$source_dir" &&
        CXXFLAGS=-DCONSOLE_FLAG_PROBE CPPFLAGS=$cppflags LDFLAGS=-Wl,--defsym=console_flag_probe=0 \
        "$cmake" --preset "$preset" -B "$build" >"$scratch/configure.log" 2>&1); then
    cat "$scratch/configure.log"
    echo "$preset: the configuration failed"
    failed=1
    return
  fi
  # shellcheck disable=SC2086 # the options are words
  set -- $compile_options
  compiles=0
  sed -n 's/^ *"command": "\(.*\)",$/\1/p' "$build/compile_commands.json" > "$scratch/compiles"
  while IFS= read -r command; do
    compiles=$((compiles + 1))
    has_all "$command" "$@" || { echo "$preset compiles without one of: $*"; echo "  $command"; failed=1; return; }
  done < "$scratch/compiles"
  [ "$compiles" -gt 0 ] || { echo "$preset: no compile commands"; failed=1; return; }
  # shellcheck disable=SC2086
  set -- $link_options
  links=0
  for link in $(find "$build" -path '*/CMakeFiles/*.dir/link.txt'); do
    command=$(head -n 1 "$link")
    case " $command " in *" -o "*) ;; *) continue ;; esac  # a static library's archive
    links=$((links + 1))
    has_all "$command" "$@" || { echo "$preset links without one of: $*"; echo "  $command"; failed=1; return; }
  done
  [ "$links" -gt 0 ] || { echo "$preset: no link commands"; failed=1; return; }
  echo "$preset (CPPFLAGS $cppflags): $compiles compiles and $links links carry the environment's flags"
}

probes="-DCONSOLE_FLAG_PROBE -DCONSOLE_PREPROCESSOR_PROBE"
link_probe="-Wl,--defsym=console_flag_probe=0"
warnings="-Wall -Wextra -Wpedantic"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"
hardening="-fstack-protector-strong -Wformat -Werror=format-security"

check default -DCONSOLE_PREPROCESSOR_PROBE "$probes $warnings !-fstack-protector-strong" "$link_probe"
check sanitize -DCONSOLE_PREPROCESSOR_PROBE "$probes $warnings $sanitizers" "$link_probe $sanitizers"
# The package: Debian's hardening and debug symbols; a fortify level of the environment's own is
# kept, not defined a second time.
check package -DCONSOLE_PREPROCESSOR_PROBE "$probes $warnings $hardening -D_FORTIFY_SOURCE=2 -g" \
  "$link_probe -Wl,-z,relro -Wl,-z,now -pie"
check package "-DCONSOLE_PREPROCESSOR_PROBE -D_FORTIFY_SOURCE=3" "$probes -D_FORTIFY_SOURCE=3 !-D_FORTIFY_SOURCE=2" \
  "$link_probe"
if command -v clang++ >/dev/null; then
  check fuzz -DCONSOLE_PREPROCESSOR_PROBE "$probes $warnings $sanitizers -fsanitize=fuzzer-no-link" \
    "$link_probe -fsanitize=address,undefined"
else
  echo "fuzz: not checked, clang++ is not installed"
fi
exit $failed
