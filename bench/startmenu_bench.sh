#!/usr/bin/env bash
# startmenu_bench on a private Xvfb screen of 640 x 480 (the first free
# display from :650), so that the figures do not depend on a desktop.
set -euo pipefail
build=${1:-build}
program="$build/bench/startmenu_bench"
[ -x "$program" ] || { echo "startmenu_bench is not built (it needs the GUI build)"; exit 0; }
for display in $(seq 650 699); do
  [ -e "/tmp/.X$display-lock" ] && continue
  Xvfb ":$display" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  if kill -0 "$xvfb" 2>/dev/null; then
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    DISPLAY=":$display" "$program"
    exit
  fi
done
echo "no free X display between :650 and :699" >&2
exit 1
