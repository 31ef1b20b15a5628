#!/usr/bin/env bash
# The install rules into a fresh temporary prefix: what `cmake --install`
# gives a user who builds from source.
# Usage: install_prefix.sh BUILD-FOLDER PREFIX
set -euo pipefail
build=${1:?usage: install_prefix.sh BUILD-FOLDER PREFIX}
prefix=${2:?usage: install_prefix.sh BUILD-FOLDER PREFIX}
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >"$prefix.log"
for program in nuvolar nuvolar-cfg nuvolar-session; do
  [ -x "$prefix/bin/$program" ] || { echo "not installed: bin/$program" >&2; exit 1; }
done
