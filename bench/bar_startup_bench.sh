#!/usr/bin/env bash
# The bar's start-up and idle cost against a minimal Qt 6 window
# (baseline_bar: a frameless 27-pixel strip with one button and a clock
# label showing seconds), the starts interleaved, measured two ways in the
# same run:
#
#   reused X server   the project's own way: one virtual X server of
#                     640 x 480 serves every start, no session bus
#   fresh per start   the way bars are compared with each other: every
#                     start gets a virtual X server of its own (1024 x 768)
#                     and a session bus of its own (dbus-daemon), started
#                     before it and ended after it
#
# The second way is what a user's login sees: the server's and the bus's
# caches are cold for the program (its atoms, its resources, Qt's
# accessibility bridge asking the bus). The bar runs twice over: with no
# configuration file, and with a full configuration of 285 entries in all
# ten groups. The start-up times and PSS are also given against the floor
# of a bar with a splash (baseline_bar --splash: the same strip after a
# 415 x 253 splash window painted from a picture in memory, under the
# hourglass cursor), which shows what the bar's own work costs beyond
# what its start-up must show.
#
#   first     exec to the first X DAMAGE event of any of the program's
#             windows: the bar's splash, the baseline's strip   median of RUNS
#   mapped    exec to the MapNotify of the 640 x 27 window        median of RUNS
#   painted   exec to the last X DAMAGE event of the program's
#             windows before 500 ms without one                   median of RUNS
#   PSS, USS  proportional and unique set size 5 s after exec     each program alone
#   idle CPU  CPU time used over IDLE seconds from then on        both side by side
#
# PSS divides shared library pages among the processes that map them, so it
# is taken with each program running alone; USS counts only a program's
# own pages.
#
# Usage: bench/bar_startup_bench.sh [BUILD-DIRECTORY]
# Environment: BAR_BENCH_RUNS (default 11), BAR_BENCH_IDLE_SECONDS (default
# 60), BAR_BENCH_BAR (another bar program to measure, such as an older
# build's, against the same baseline), BAR_BENCH_FRESH_RUNS (starts of each
# program on fresh servers, default BAR_BENCH_RUNS; 0 leaves that way out).
set -euo pipefail
# shellcheck source=full_configuration.sh
source "$(dirname "$0")/full_configuration.sh"
# shellcheck source=xvfb_display.sh
source "$(dirname "$0")/xvfb_display.sh"
build=$(realpath "${1:-build}")
runs=${BAR_BENCH_RUNS:-11}
fresh_runs=${BAR_BENCH_FRESH_RUNS:-$runs}
idle=${BAR_BENCH_IDLE_SECONDS:-60}
bar=$(realpath "${BAR_BENCH_BAR:-$build/src/app/nuvolar}")
baseline="$build/bench/baseline_bar"
watch="$build/bench/paint_watch"
cfgtool="$build/tools/nuvolar-cfg"
for program in "$bar" "$baseline" "$watch" "$cfgtool"; do
  if [ ! -x "$program" ]; then
    echo "bar_startup_bench: $program is missing; build the project first" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/nuvolar-bench.XXXXXX")
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A virtual X server for the whole run, named in $work/display.NAME.
start_server() {
  local file="$work/display.$1"
  launch_xvfb "$file" 640x480
  servers+=($!)
  for _ in $(seq 50); do [ -s "$file" ] && break; sleep 0.1; done
  if [ ! -s "$file" ]; then
    echo "bar_startup_bench: Xvfb did not start" >&2
    exit 1
  fi
}

# Key=value pairs of one watched start.
watch_once() {
  local display=$1 hold=$2
  shift 2
  "$watch" "$display" 640 27 500 "$hold" -- "$@" 2>>"$work/programs.log"
}

value() { sed -n "s/.*$1=\([0-9.-]*\).*/\1/p"; }
median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else printf "%.1f\n", (v[NR/2]+v[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a/b; else print "n/a"}'; }

start_server a
start_server b
display_a=":$(head -n1 "$work/display.a")"
display_b=":$(head -n1 "$work/display.b")"

bar_env=(env QT_QPA_PLATFORM=xcb)
# What the programs say on stderr is kept apart from the figures.
: >"$work/programs.log"

# The bar saves its configuration and settings when it is ended, so each
# start gets its files afresh: none, or the full configuration. The cache
# (the splash's artwork) stays.
reset_home() {
  rm -f "$2/nuvolar.cfg" "$2/nuvolar.ini"
  if [ "$1" = full ]; then cp "$work/full.cfg" "$2/nuvolar.cfg"; fi
}

# One configuration's runs; the results go to $work/CONFIG.bar.* and
# $work/CONFIG.baseline.*.
measure() {
  local config=$1 home="$work/home-$1"
  mkdir -m 700 -p "$home" "$work/runtime-$1-a" "$work/runtime-$1-b"
  [ "$config" = full ] && write_full_configuration "$cfgtool" "$work/full.cfg" "$work/full.ini"
  local bar_a=("${bar_env[@]}" NUVOLAR_HOME="$home" XDG_RUNTIME_DIR="$work/runtime-$1-a")
  local bar_b=("${bar_env[@]}" NUVOLAR_HOME="$home" XDG_RUNTIME_DIR="$work/runtime-$1-b")
  local out="$work/$config"

  # One start of each first, so that both run with warm file caches; the
  # bar's runs long enough for it to keep its splash's artwork.
  reset_home "$config" "$home"
  "${bar_a[@]}" "$watch" "$display_a" 640 27 500 1 -- "$bar" >/dev/null 2>>"$work/programs.log"
  QT_QPA_PLATFORM=xcb "$watch" "$display_a" 640 27 500 0 -- "$baseline" >/dev/null 2>>"$work/programs.log"

  QT_QPA_PLATFORM=xcb "$watch" "$display_a" 640 27 500 0 -- "$baseline" --splash >/dev/null 2>>"$work/programs.log"

  : >"$out.bar.times"
  : >"$out.baseline.times"
  : >"$out.floor.times"
  for _ in $(seq "$runs"); do
    QT_QPA_PLATFORM=xcb watch_once "$display_a" 0 "$baseline" >>"$out.baseline.times"
    QT_QPA_PLATFORM=xcb watch_once "$display_a" 0 "$baseline" --splash >>"$out.floor.times"
    reset_home "$config" "$home"
    "${bar_a[@]}" "$watch" "$display_a" 640 27 500 0 -- "$bar" >>"$out.bar.times" 2>>"$work/programs.log"
  done

  # Memory: each program alone.
  QT_QPA_PLATFORM=xcb watch_once "$display_b" 1 "$baseline" >"$out.baseline.memory"
  QT_QPA_PLATFORM=xcb watch_once "$display_b" 1 "$baseline" --splash >"$out.floor.memory"
  reset_home "$config" "$home"
  "${bar_b[@]}" "$watch" "$display_a" 640 27 500 1 -- "$bar" >"$out.bar.memory" 2>>"$work/programs.log"

  # Idle CPU: both programs at once, each on its own display.
  QT_QPA_PLATFORM=xcb watch_once "$display_b" "$idle" "$baseline" >"$out.baseline.idle" &
  local baseline_idle=$!
  reset_home "$config" "$home"
  "${bar_b[@]}" "$watch" "$display_a" 640 27 500 "$idle" -- "$bar" >"$out.bar.idle" 2>>"$work/programs.log"
  wait "$baseline_idle"
}

# One start on an X server and a session bus of its own, both ended after
# it: paint_watch's key=value line.
fresh_start() {
  local home=$1 runtime=$2
  shift 2
  local file="$work/display.fresh" bus="$work/bus.fresh" xvfb bus_pid status=0
  launch_xvfb "$file" 1024x768
  xvfb=$!
  for _ in $(seq 50); do [ -s "$file" ] && break; sleep 0.1; done
  dbus-daemon --session --nofork --print-address=8 8>"$bus" >/dev/null 2>&1 &
  bus_pid=$!
  for _ in $(seq 50); do [ -s "$bus" ] && break; sleep 0.1; done
  env QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$bus")" NUVOLAR_HOME="$home" \
    XDG_RUNTIME_DIR="$runtime" "$watch" ":$(head -n1 "$file")" 1024 27 500 0 -- "$@" \
    2>>"$work/programs.log" || status=$?
  kill "$bus_pid" "$xvfb" 2>/dev/null || true
  wait "$bus_pid" "$xvfb" 2>/dev/null || true
  return "$status"
}

# The starts of one configuration on fresh servers, the three programs in
# turn; the results go to $work/CONFIG.{bar,baseline,floor}.fresh.
measure_fresh() {
  local config=$1 home="$work/home-$1" runtime="$work/runtime-$1-fresh"
  local out="$work/$config"
  mkdir -m 700 -p "$runtime"
  : >"$out.bar.fresh"
  : >"$out.baseline.fresh"
  : >"$out.floor.fresh"
  for _ in $(seq "$fresh_runs"); do
    fresh_start "$home" "$runtime" "$baseline" >>"$out.baseline.fresh"
    fresh_start "$home" "$runtime" "$baseline" --splash >>"$out.floor.fresh"
    reset_home "$config" "$home"
    fresh_start "$home" "$runtime" "$bar" >>"$out.bar.fresh"
  done
}

# One figure of one program: the median of its starts, or its single run.
figure() {
  local file=$1 key=$2 aggregate=$3
  [ -s "$file" ] || return 0
  if [ "$aggregate" = median ]; then value "$key" <"$file" | median; else value "$key" <"$file"; fi
}

report() {
  local config=$1 what=$2 key=$3 unit=$4 file_suffix=$5 aggregate=$6
  local ours theirs floor floor_ratio=""
  ours=$(figure "$work/$config.bar.$file_suffix" "$key" "$aggregate")
  theirs=$(figure "$work/$config.baseline.$file_suffix" "$key" "$aggregate")
  floor=$(figure "$work/$config.floor.$file_suffix" "$key" "$aggregate")
  [ -n "$floor" ] && floor_ratio=$(ratio "$ours" "$floor")
  printf '%-32s %10s %10s %8s %10s %8s\n' "$what ($unit)" "$ours" "$theirs" "$(ratio "$ours" "$theirs")" \
    "$floor" "$floor_ratio"
}

echo "bar start-up against a minimal Qt window (baseline) and the same after a splash (floor); $runs starts each, medians"
echo "bar: $bar"
for config in empty full; do
  measure "$config"
  if [ "$config" = empty ]; then echo "-- no configuration file"; else echo "-- 285-entry configuration"; fi
  echo "   reused X server (640 x 480), no session bus:"
  printf '%-32s %10s %10s %8s %10s %8s\n' "" "nuvolar" "baseline" "ratio" "floor" "ratio"
  report "$config" "first paint" first_ms ms times median
  report "$config" "mapped" mapped_ms ms times median
  report "$config" "fully painted" painted_ms ms times median
  report "$config" "PSS after 5 s" pss_kb kB memory single
  report "$config" "USS after 5 s" uss_kb kB memory single
  report "$config" "CPU over ${idle} s idle" cpu_ms ms idle single
  [ "$fresh_runs" -gt 0 ] || continue
  measure_fresh "$config"
  echo "   fresh X server (1024 x 768) and session bus per start, $fresh_runs starts each:"
  printf '%-32s %10s %10s %8s %10s %8s\n' "" "nuvolar" "baseline" "ratio" "floor" "ratio"
  report "$config" "first paint" first_ms ms fresh median
  report "$config" "mapped" mapped_ms ms fresh median
  report "$config" "fully painted" painted_ms ms fresh median
done
