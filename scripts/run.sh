#!/usr/bin/env bash
# `make run`: starts the bar on the user's X display. Without a display it
# says so, runs the bar on a virtual X server for a few seconds and saves a
# screenshot of it with the Start menu open.
set -euo pipefail
build=${1:-build}
bar="$build/src/app/nuvolar"
if [ ! -x "$bar" ]; then
  "$build/tools/nuvolar-cfg" --help
  exit 0
fi
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$bar" "$@"
fi
exec bash "$(dirname "$0")/run-virtual.sh" "$bar"
