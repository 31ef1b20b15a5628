#!/usr/bin/env bash
# run_open_bench on a private Xvfb screen of 1024 x 768 (the first free
# display from :760), beside rofi when it is installed.
# Usage: run_open_bench.sh [BUILD]
set -euo pipefail
build=${1:-build}
program="$build/bench/run_open_bench"
[ -x "$program" ] || { echo "run_open_bench is not built (it needs the GUI build)"; exit 0; }
for display in $(seq 760 809); do
  [ -e "/tmp/.X$display-lock" ] && continue
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  if kill -0 "$xvfb" 2>/dev/null; then
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    DISPLAY=":$display" "$program"
    exit
  fi
done
echo "no free X display between :760 and :809" >&2
exit 1
