#!/usr/bin/env bash
# startmenu_bench on a private Xvfb screen. Usage: startmenu_bench.sh [BUILD [ARGUMENT...]]
exec bash "$(dirname "$0")/on-xvfb.sh" "${1:-build}" startmenu_bench 650 "${@:2}"
