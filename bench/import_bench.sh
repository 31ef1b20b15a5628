#!/usr/bin/env bash
# import_bench on a private Xvfb screen. Usage: import_bench.sh [BUILD]
exec bash "$(dirname "$0")/on-xvfb.sh" "${1:-build}" import_bench 750
