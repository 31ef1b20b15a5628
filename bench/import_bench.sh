#!/usr/bin/env bash
# import_bench on a private Xvfb screen, at 2,000 and at 20,000 installed
# applications (or at the counts NUVOLAR_IMPORT_BENCH_APPLICATIONS lists).
# Usage: import_bench.sh [BUILD]
set -euo pipefail
for count in ${NUVOLAR_IMPORT_BENCH_APPLICATIONS:-2000 20000}; do
  NUVOLAR_IMPORT_BENCH_APPLICATIONS=$count bash "$(dirname "$0")/on-xvfb.sh" "${1:-build}" import_bench 750
done
