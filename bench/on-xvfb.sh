#!/usr/bin/env bash
# Runs a benchmark program of the build on a private Xvfb screen of 640 x 480,
# or SIZE (the first free display from FIRST, or from BENCH_FIRST_DISPLAY
# when that is set), so that its figures do not depend on a desktop.
# Usage: on-xvfb.sh BUILD PROGRAM FIRST [SIZE] [ARGUMENT...], the arguments
# going to the program (--benchmark_filter=..., say).
set -euo pipefail
build=$1
program="$build/bench/$2"
first=${BENCH_FIRST_DISPLAY:-$3}
shift 3
size=640x480
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+x[0-9]+$ ]]; then
  size=$1
  shift
fi
[ -x "$program" ] || { echo "$(basename "$program") is not built (it needs the GUI build)"; exit 0; }
for display in $(seq "$first" $((first + ${BENCH_DISPLAY_COUNT:-50} - 1))); do
  [ -e "/tmp/.X$display-lock" ] && continue
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  if kill -0 "$xvfb" 2>/dev/null; then
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    DISPLAY=":$display" "$program" "$@"
    exit
  fi
done
echo "no free X display from :$first" >&2
exit 1
