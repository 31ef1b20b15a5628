#!/usr/bin/env bash
# superkey_bench on a private Xvfb screen. Usage: superkey_bench.sh [BUILD]
exec bash "$(dirname "$0")/on-xvfb.sh" "${1:-build}" superkey_bench 800
