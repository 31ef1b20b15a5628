#!/usr/bin/env bash
# Writes cmake/startup-symbols.txt: the bar's own functions that run from its
# start until it idles (the start-up, the work after its first frame and two
# seconds later, and the clock's and the gauge's first ticks), once with no
# configuration file and once with a full 285-entry configuration, sorted by
# name. Release builds link them side by side (cmake/StartupOrder.cmake).
# Run it after a change to what the start-up does; a list that is out of
# date only gathers less.
#
# Usage: scripts/startup-symbols.sh [RELEASE-BUILD-DIRECTORY] (default build-release)
# BENCH_FIRST_DISPLAY (and BENCH_DISPLAY_COUNT) put its X server on the first
# free display of that range, as for bench/bar_startup_bench.sh.
# Needs valgrind (its callgrind tool counts every function run) and Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../bench/full_configuration.sh
source "$here/../bench/full_configuration.sh"
# shellcheck source=../bench/xvfb_display.sh
source "$here/../bench/xvfb_display.sh"
build=$(realpath "${1:-build-release}")
bar="$build/src/app/nuvolar"
cfgtool="$build/tools/nuvolar-cfg"
output="$here/../cmake/startup-symbols.txt"
# Under callgrind the bar runs some fifty times slower than alone; this is
# long enough for the work two seconds after start and a few clock ticks.
seconds=${STARTUP_SYMBOLS_SECONDS:-15}
for tool in valgrind callgrind_control Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    echo "startup-symbols: $tool is missing" >&2
    exit 1
  fi
done
for program in "$bar" "$cfgtool"; do
  if [ ! -x "$program" ]; then
    echo "startup-symbols: $program is missing; build the release first (make release)" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/nuvolar-symbols.XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

launch_xvfb "$work/display" 640x480
server=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"
write_full_configuration "$cfgtool" "$work/full.cfg" "$work/full.ini"

# One profiled start; the functions that ran in the bar's own executable go
# to $work/functions.CONFIG. The counts are taken while the bar still runs,
# so that its exit is not in them.
profile() {
  local config=$1 home="$work/home-$1"
  mkdir -m 700 "$home"
  # A first start keeps the splash's picture, as a user's starts find it.
  DISPLAY=$display QT_QPA_PLATFORM=xcb NUVOLAR_HOME="$home" XDG_RUNTIME_DIR="$home" timeout 4 "$bar" \
    >/dev/null 2>&1 || true
  rm -f "$home/nuvolar.cfg" "$home/nuvolar.ini"
  [ "$config" = full ] && cp "$work/full.cfg" "$home/nuvolar.cfg"
  DISPLAY=$display QT_QPA_PLATFORM=xcb NUVOLAR_HOME="$home" XDG_RUNTIME_DIR="$home" \
    valgrind --tool=callgrind --demangle=no --compress-strings=no --callgrind-out-file="$work/counts.$config" \
    "$bar" >/dev/null 2>"$work/valgrind.$config" &
  local profiled=$!
  sleep "$seconds"
  callgrind_control --dump "$profiled" >/dev/null
  sleep 1
  kill "$profiled" 2>/dev/null || true
  wait "$profiled" 2>/dev/null || true
  # The first dump (counts.CONFIG.1) is the one taken while it ran.
  awk -v bar="$bar" '
    /^ob=/ { object = substr($0, 4) }
    /^fn=/ && object == bar { print substr($0, 4) }
  ' "$work/counts.$config.1" >"$work/functions.$config"
}

profile empty
profile full
# Names only: callgrind's own entries ("(below main)", bare addresses) are
# left out.
sort -u "$work"/functions.* | grep -v -e '^(' -e '^0x' >"$output"
echo "startup-symbols: $(wc -l <"$output") functions in $output"
