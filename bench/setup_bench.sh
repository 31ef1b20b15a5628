#!/usr/bin/env bash
# setup_bench on a private Xvfb screen. Usage: setup_bench.sh [BUILD]
exec bash "$(dirname "$0")/on-xvfb.sh" "${1:-build}" setup_bench 700
