#!/usr/bin/env bash
# Sourced by the scripts that start virtual X servers of their own.

# Starts a virtual X server of SIZE in the background ($! is its process),
# its display number written to FILE once it takes connections: on a display
# it picks itself, or on the first free one of BENCH_FIRST_DISPLAY and the
# BENCH_DISPLAY_COUNT after it when that is set (shared machines).
launch_xvfb() {
  local file=$1 size=$2
  : >"$file"
  if [ -z "${BENCH_FIRST_DISPLAY:-}" ]; then
    Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp 9>"$file" >/dev/null 2>&1 &
    return
  fi
  local display
  for display in $(seq "$BENCH_FIRST_DISPLAY" $((BENCH_FIRST_DISPLAY + ${BENCH_DISPLAY_COUNT:-50} - 1))); do
    [ -e "/tmp/.X$display-lock" ] && continue
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
    if kill -0 "$!" 2>/dev/null; then
      echo "$display" >"$file"
      return
    fi
  done
  echo "launch_xvfb: no free X display from :$BENCH_FIRST_DISPLAY" >&2
  exit 1
}
