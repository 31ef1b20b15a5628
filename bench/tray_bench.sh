#!/usr/bin/env bash
# What the notification area costs the bar, on virtual X servers (640 x 480)
# with session buses of their own.
#
# Start-up: the bar with "Show tray" on (the tray starts after the first
# frame) against the same bar with it off, starts interleaved, each with
# fresh settings: exec to the first paint of any of its windows, to the
# 640 x 27 strip mapped, to fully painted (paint_watch: the last X DAMAGE
# event before 500 ms of quiet); medians of STARTS. With TRAY_BENCH_BASE_BAR
# (a bar built from before the notification area existed), that one is
# interleaved too, as a second baseline.
#
# Idle CPU: two bars side by side, each on its own display and bus, one
# with five icons docked (three XEmbed icons and two Qt programs' D-Bus
# icons, the tests' clients) and one without; the CPU time each bar's
# threads used over IDLE seconds (schedstat, in ns) once the icons are up
# and the bars have settled. ROUNDS rounds, the display with the icons
# alternating; medians and their ratio. Goal: within 1.05.
#
# Usage: bench/tray_bench.sh [BUILD-DIRECTORY]
# Environment: TRAY_BENCH_STARTS (default 11), TRAY_BENCH_ROUNDS (default 5),
# TRAY_BENCH_IDLE_SECONDS (default 20), TRAY_BENCH_BASE_BAR.
set -euo pipefail
build=$(realpath "${1:-build}")
starts=${TRAY_BENCH_STARTS:-11}
rounds=${TRAY_BENCH_ROUNDS:-5}
idle=${TRAY_BENCH_IDLE_SECONDS:-20}
bar="$build/src/app/nuvolar"
base=${TRAY_BENCH_BASE_BAR:-}
watch="$build/bench/paint_watch"
cfgtool="$build/tools/nuvolar-cfg"
xembed="$build/tests/platform/linux/nuvolar_xembed_probe"
qtprobe="$build/tests/platform/linux/nuvolar_tray_probe"
for program in "$bar" "$watch" "$cfgtool" "$xembed" "$qtprobe" ${base:+"$base"}; do
  [ -x "$program" ] || { echo "tray_bench: $program is missing; build the project first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/nuvolar-tray-bench.XXXXXX")
background=()
trap 'kill "${background[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

# The median of FILE's numbers, or of its KEY=number values.
median_of() {
  { if [ -n "${2:-}" ]; then grep -o "$2=[0-9.-]*" "$1" | cut -d= -f2; else cat "$1"; fi; } | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
divided() { awk -v a="$1" -v b="$2" 'BEGIN { print (b > 0) ? sprintf("%.3f", a / b) : "n/a" }'; }

# A display and a bus for NAME: $work/NAME.display, $work/NAME.bus.
start_place() {
  local name=$1
  Xvfb -displayfd 9 -screen 0 640x480x24 -nolisten tcp 9>"$work/$name.display" >/dev/null 2>&1 &
  background+=($!)
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/$name.bus" >/dev/null 2>&1 &
  background+=($!)
  for _ in $(seq 50); do [ -s "$work/$name.display" ] && [ -S "$work/$name.bus" ] && break; sleep 0.1; done
  [ -s "$work/$name.display" ] || { echo "tray_bench: Xvfb did not start" >&2; exit 1; }
}
display_of() { echo ":$(head -n1 "$work/$1.display")"; }
bus_of() { echo "unix:path=$work/$1.bus"; }

# Fresh settings for a start: a configuration with the tray on or off.
fresh_home() {
  local home=$1 tray=$2
  rm -rf "$home"
  mkdir -p "$home" "$home.run"
  chmod 700 "$home" "$home.run"
  "$cfgtool" set "$home/nuvolar.cfg" info version 1.10 >/dev/null
  "$cfgtool" set "$home/nuvolar.cfg" opt "Show tray" "$([ "$tray" = on ] && echo 1 || echo 0)" >/dev/null
}

start_once() {
  local program=$1 tray=$2 place=a home="$work/home-start"
  fresh_home "$home" "$tray"
  env QT_QPA_PLATFORM=xcb NUVOLAR_HOME="$home" XDG_RUNTIME_DIR="$home.run" \
    DBUS_SESSION_BUS_ADDRESS="$(bus_of $place)" \
    "$watch" "$(display_of $place)" 640 27 500 0 -- "$program" 2>>"$work/programs.log"
}

# The CPU time in ms that process PID's threads have used.
cpu_ms() {
  local total=0 ns
  for task in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$task" && total=$((total + ns))
  done
  awk -v t="$total" 'BEGIN {printf "%.3f", t / 1e6}'
}

# One idle round: a bar on each place, icons docked on `icons`'s.
idle_round() {
  local icons=$1 bars=()
  for place in a b; do
    fresh_home "$work/home-$place" on
    env QT_QPA_PLATFORM=xcb DISPLAY="$(display_of $place)" NUVOLAR_HOME="$work/home-$place" \
      XDG_RUNTIME_DIR="$work/home-$place.run" DBUS_SESSION_BUS_ADDRESS="$(bus_of $place)" \
      "$bar" >/dev/null 2>>"$work/programs.log" &
    bars+=($!)
  done
  sleep 3
  local clients=()
  local environment=(env QT_QPA_PLATFORM=xcb DISPLAY="$(display_of "$icons")" DBUS_SESSION_BUS_ADDRESS="$(bus_of "$icons")")
  for i in 1 2 3; do
    "${environment[@]}" "$xembed" "$work/x$i" icon "#00c0ff" "#ffc000" >/dev/null 2>&1 &
    clients+=($!)
  done
  for i in 1 2; do
    "${environment[@]}" "$qtprobe" "$work/qt$i" "#ff00ff" "#8000ff" >/dev/null 2>&1 &
    clients+=($!)
  done
  for _ in $(seq 100); do
    docked=$(cat "$work"/x? 2>/dev/null | grep -c embedded || true)
    ready=$(cat "$work"/qt? 2>/dev/null | grep -c ready || true)
    [ "$docked" -eq 3 ] && [ "$ready" -eq 2 ] && break
    sleep 0.1
  done
  sleep 3
  local start_a start_b
  start_a=$(cpu_ms "${bars[0]}")
  start_b=$(cpu_ms "${bars[1]}")
  sleep "$idle"
  local used_a used_b
  used_a=$(awk -v s="$start_a" -v e="$(cpu_ms "${bars[0]}")" 'BEGIN {printf "%.3f", e - s}')
  used_b=$(awk -v s="$start_b" -v e="$(cpu_ms "${bars[1]}")" 'BEGIN {printf "%.3f", e - s}')
  if [ "$icons" = a ]; then
    echo "$used_a" >>"$work/idle.with"
    echo "$used_b" >>"$work/idle.without"
  else
    echo "$used_b" >>"$work/idle.with"
    echo "$used_a" >>"$work/idle.without"
  fi
  kill "${clients[@]}" "${bars[@]}" 2>/dev/null || true
  wait "${clients[@]}" "${bars[@]}" 2>/dev/null || true
  rm -f "$work"/x? "$work"/qt?
}

start_place a
start_place b
: >"$work/programs.log"

echo "notification area: start-up ($starts starts each, interleaved, medians) and idle CPU ($rounds rounds of ${idle} s, medians)"
echo "bar: $bar${base:+; before the tray: $base}"
start_once "$bar" on >/dev/null
start_once "$bar" off >/dev/null
: >"$work/start.on"; : >"$work/start.off"; : >"$work/start.base"
for _ in $(seq "$starts"); do
  start_once "$bar" on >>"$work/start.on"
  start_once "$bar" off >>"$work/start.off"
  [ -n "$base" ] && start_once "$base" on >>"$work/start.base"
done
printf '%-22s %10s %10s %8s' "start-up (ms)" "tray on" "tray off" "ratio"
[ -n "$base" ] && printf ' %12s %8s' "before tray" "ratio"
echo
for key in first_ms mapped_ms painted_ms; do
  on=$(median_of "$work/start.on" "$key")
  off=$(median_of "$work/start.off" "$key")
  printf '%-22s %10s %10s %8s' "${key%_ms}" "$on" "$off" "$(divided "$on" "$off")"
  if [ -n "$base" ]; then
    before=$(median_of "$work/start.base" "$key")
    printf ' %12s %8s' "$before" "$(divided "$on" "$before")"
  fi
  echo
done

: >"$work/idle.with"; : >"$work/idle.without"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then idle_round b; else idle_round a; fi
done
with=$(median_of "$work/idle.with")
without=$(median_of "$work/idle.without")
printf '%-22s %10s %10s %8s\n' "idle CPU (ms/${idle} s)" "5 icons" "no icons" "ratio"
printf '%-22s %10s %10s %8s\n' "bar" "$with" "$without" "$(divided "$with" "$without")"
echo "samples with:    $(tr '\n' ' ' <"$work/idle.with")"
echo "samples without: $(tr '\n' ' ' <"$work/idle.without")"
