#!/usr/bin/env bash
# tray_repaint_bench on a private Xvfb screen with a session bus of its own.
# Usage: tray_repaint_bench.sh [BUILD]
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/nuvolar-tray-bench.XXXXXX")
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" >/dev/null 2>&1 &
bus=$!
trap 'kill "$bus" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -S "$work/bus" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" bash "$(dirname "$0")/on-xvfb.sh" "${1:-build}" tray_repaint_bench 780
