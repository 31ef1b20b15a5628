#!/usr/bin/env bash
# run_open_bench on a private Xvfb screen of 1024 x 768, beside rofi when it
# is installed. Usage: run_open_bench.sh [BUILD]
exec bash "$(dirname "$0")/on-xvfb.sh" "${1:-build}" run_open_bench 760 1024x768
