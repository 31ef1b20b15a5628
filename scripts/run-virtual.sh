#!/usr/bin/env bash
# `make run` where there is no X display: runs the bar for a few seconds on
# a virtual X server of its own (640 x 480), with a fresh settings
# directory, opens its Start menu and saves a screenshot of the screen.
# Usage: run-virtual.sh PATH-TO-NUVOLAR
set -euo pipefail
bar=$(realpath "${1:?usage: run-virtual.sh PATH-TO-NUVOLAR}")
shot="$(dirname "$(dirname "$(dirname "$bar")")")/nuvolar-screenshot.png"

echo "No X display to run the bar on; running it on a virtual X server for a few seconds instead."

work=$(mktemp -d "${TMPDIR:-/tmp}/nuvolar-run.XXXXXX")
xvfb_pid=""
bar_pid=""
stop() {
  if [ -n "$1" ]; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}
cleanup() {
  stop "$bar_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 9.
Xvfb -displayfd 9 -screen 0 640x480x24 -nolisten tcp 9>"$work/display" >/dev/null 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "The virtual X server did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# A settings directory and a runtime directory of its own, so neither the
# user's configuration nor a bar the user already runs is touched.
mkdir -m 700 "$work/home" "$work/runtime"
NUVOLAR_HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
  "$bar" >"$work/bar.log" 2>&1 &
bar_pid=$!

mapped=""
for _ in $(seq 100); do
  if xwininfo -root -children 2>/dev/null | grep -q '"Nuvolar 1.10"'; then mapped=yes; break; fi
  sleep 0.1
done
if [ -z "$mapped" ]; then
  echo "The bar did not appear on $DISPLAY:" >&2
  cat "$work/bar.log" >&2
  exit 1
fi
sleep 1

# The Start button sits at the bar's left end, 6 pixels in and one row
# down from the bar's top edge (453 on a 480-pixel screen).
xdotool mousemove 40 466 click 1
sleep 1
import -window root "$shot"
echo "Screenshot of the bar with its Start menu open: $shot"
