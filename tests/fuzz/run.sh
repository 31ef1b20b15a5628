#!/usr/bin/env bash
# Runs every fuzz target for a bounded time; any crash, leak or sanitizer
# report makes the run fail.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for target in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus=$(mktemp -d)
  [ -d "$here/corpus/$name" ] && cp "$here/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 -artifact_prefix="$build/$name-" "$corpus" 2>"$build/$name.log"; then
    echo "$name failed; see $build/$name.log"; tail -30 "$build/$name.log"; status=1
  else
    grep -E 'stat::number_of_executed_units|cov:' "$build/$name.log" | tail -2
  fi
  rm -rf "$corpus"
done
exit $status
