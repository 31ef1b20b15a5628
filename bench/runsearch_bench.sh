#!/usr/bin/env bash
# runsearch_bench on a private Xvfb screen. Usage: runsearch_bench.sh [BUILD]
exec bash "$(dirname "$0")/on-xvfb.sh" "${1:-build}" runsearch_bench 750
