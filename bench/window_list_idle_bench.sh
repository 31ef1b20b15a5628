#!/usr/bin/env bash
# The bar's CPU use while idle with 40 windows open, with the window list
# against the same bar without it ("Show task list" off), side by side: two
# private Xvfb screens (1024 x 768), each with openbox and 40 windows of the
# test window program (each with its icon in two sizes), the pointer resting
# on the bar. After 8 s to settle, the CPU time each bar uses over
# IDLE_SECONDS (60) is reported in milliseconds and as a ratio: the time its
# threads ran, from the scheduler (/proc/PID/schedstat, in nanoseconds, all
# threads), as clock ticks are too coarse for an idle bar. Goal: within
# 1.05x.
#
# Usage: window_list_idle_bench.sh [BUILD]; IDLE_SECONDS=N changes the time,
# POINTER_X=X where the pointer rests on the bars (512, the middle, where the
# list has a window's button; 30 is the Start button on both).
set -euo pipefail
build=$(realpath "${1:-build}")
bar="$build/src/app/nuvolar"
windows="$build/tests/platform/linux/nuvolar_test_window"
cfg="$build/tools/nuvolar-cfg"
seconds=${IDLE_SECONDS:-60}
pointer_x=${POINTER_X:-512}
for program in "$bar" "$windows" "$cfg"; do
  [ -x "$program" ] || { echo "$program is not built"; exit 0; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/nuvolar-idle.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# session NAME: a screen with openbox, 40 windows and a bar whose settings
# folder is $work/NAME/home; the bar's process number goes into bar_pid.
session() {
  local dir="$work/$1"
  mkdir -p "$dir/user" "$dir/run"
  chmod 700 "$dir/run"
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$dir/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
  local display=":$(head -n1 "$dir/display")"
  DISPLAY=$display HOME="$dir/user" openbox >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  DISPLAY=$display "$windows" --count 40 --title Document --no-input >/dev/null &
  pids+=($!)
  DISPLAY=$display HOME="$dir/user" NUVOLAR_HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" QT_QPA_PLATFORM=xcb \
    "$bar" >"$dir/bar.log" 2>&1 &
  bar_pid=$!
  pids+=($bar_pid)
  for _ in $(seq 100); do DISPLAY=$display xwininfo -root -children 2>/dev/null | grep -q '"Nuvolar 1.10"' && break; sleep 0.1; done
  DISPLAY=$display xdotool mousemove "$pointer_x" 767
}

# Nanoseconds on a CPU, all of the process's threads.
ran() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d\n", sum }'; }

mkdir -p "$work/without/home"
"$cfg" set "$work/without/home/nuvolar.cfg" info version 1.10
"$cfg" set "$work/without/home/nuvolar.cfg" opt "Show task list" 0
session with
with=$bar_pid
session without
without=$bar_pid
sleep 8
with_before=$(ran "$with")
without_before=$(ran "$without")
sleep "$seconds"
with_used=$(( $(ran "$with") - with_before ))
without_used=$(( $(ran "$without") - without_before ))
awk -v a="$with_used" -v b="$without_used" -v s="$seconds" 'BEGIN {
  printf "idle CPU over %ss with 40 windows:\n", s
  printf "  bar with the window list:   %.2f ms\n", a / 1e6
  printf "  bar without it (baseline):  %.2f ms\n", b / 1e6
  printf "  ratio: %.3f\n", (b > 0 ? a / b : 0)
}'
