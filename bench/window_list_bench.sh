#!/usr/bin/env bash
# window_list_bench on a private Xvfb screen. Usage: window_list_bench.sh [BUILD]
exec bash "$(dirname "$0")/on-xvfb.sh" "${1:-build}" window_list_bench 700
