#!/usr/bin/env bash
# check_layers_test.sh CHECK_SCRIPT: runs scripts/check-layers.sh on small
# made-up source trees and asserts its exit status and exactly the lines it
# prints, for a clean tree and for each kind of layering fault.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 CHECK_SCRIPT" >&2
  exit 2
fi
check=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/check-layers-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# put TREE FILE LINE...: writes FILE (relative to TREE/src) with the LINEs.
put() {
  local tree=$1 file=$2
  shift 2
  mkdir -p "$(dirname "$work/$tree/src/$file")"
  printf '%s\n' "$@" > "$work/$tree/src/$file"
}

# A tree in which every layer includes its own and every lower layer, in
# all the ways the sources write includes.
clean_tree() {
  local tree=$1
  put "$tree" platform/Paths.h '#pragma once' '#include <string>'
  put "$tree" platform/linux/files/Io.h '#pragma once'
  put "$tree" platform/linux/Spawner.cpp '#include "platform/Paths.h"' '#include "files/Io.h"' \
    '#include "Spawner.h"' '#include <QProcess>'
  put "$tree" platform/linux/Spawner.h '#pragma once'
  put "$tree" config/State.h '#pragma once' '#include "platform/Paths.h"' '#include "config/Keys.h"' \
    '#include <vector>' '#include <sys/types.h>'
  put "$tree" config/Keys.h '#pragma once'
  put "$tree" config/State.cpp '#include "State.h"' '#include "../platform/Paths.h"' \
    '// #include "app/Main.h" is only a comment' '/* #include <QString> */'
  put "$tree" components/Gauge.h '#pragma once' '#include "config/State.h"' '#include <QWidget>' \
    '#include "platform/linux/Spawner.h"'
  put "$tree" dialogs/About.cpp '#include "components/Gauge.h"' '#include "config/State.h"' \
    '#  include "platform/Paths.h"'
  put "$tree" app/Main.cpp '#include "dialogs/About.h"' '#include "components/Gauge.h"' \
    '#include "config/State.h"' '#include "platform/Paths.h"' '#include "app/Main.h"'
}

# expect NAME STATUS [LINE...]: runs the check on tree NAME and compares its
# exit status and its standard output (the LINEs, with SRC for the tree's
# src folder) with what is expected.
expect() {
  local name=$1 want_status=$2
  shift 2
  local src="$work/$name/src" out status want
  out=$(bash "$check" "$src" 2>/dev/null)
  status=$?
  want=$(for line in "$@"; do printf '%s\n' "${line//SRC/$src}"; done)
  if [ "$status" -ne "$want_status" ] || [ "$out" != "$want" ]; then
    echo "FAIL $name: expected status $want_status and output:"
    printf '%s\n' "${want:-(none)}"
    echo "got status $status and output:"
    printf '%s\n' "${out:-(none)}"
    failures=$((failures + 1))
  else
    echo "ok   $name (status $status)"
  fi
}

clean_tree clean
expect clean 0

clean_tree config-includes-app
put config-includes-app config/Bad.h '#pragma once' '#include "config/Keys.h"' '#include "app/X.h"'
expect config-includes-app 1 'SRC/config/Bad.h:3: includes higher layer app ("app/X.h")'

clean_tree qt-in-config
put qt-in-config config/Colour.cpp '#include "config/Keys.h"' '#include <QColor>' '#include <QtCore/QString>'
expect qt-in-config 1 \
  'SRC/config/Colour.cpp:2: includes Qt header <QColor> in the config layer' \
  'SRC/config/Colour.cpp:3: includes Qt header <QtCore/QString> in the config layer'

clean_tree linux-is-platform
put linux-is-platform platform/linux/Desktop.cpp '#include "platform/Paths.h"' '#include "components/Gauge.h"'
expect linux-is-platform 1 'SRC/platform/linux/Desktop.cpp:2: includes higher layer components ("components/Gauge.h")'

clean_tree relative-climb
put relative-climb config/Menu.cpp '#include "../dialogs/About.h"'
put relative-climb dialogs/About.h '#pragma once'
expect relative-climb 1 'SRC/config/Menu.cpp:1: includes higher layer dialogs ("../dialogs/About.h")'

clean_tree every-pair
put every-pair platform/A.h '#include "config/State.h"'
put every-pair config/B.h '#include "components/Gauge.h"'
put every-pair components/C.cpp '#include "dialogs/About.h"'
put every-pair dialogs/D.cpp '#include <app/Main.h>'
expect every-pair 1 \
  'SRC/components/C.cpp:1: includes higher layer dialogs ("dialogs/About.h")' \
  'SRC/config/B.h:1: includes higher layer components ("components/Gauge.h")' \
  'SRC/dialogs/D.cpp:1: includes higher layer app (<app/Main.h>)' \
  'SRC/platform/A.h:1: includes higher layer config ("config/State.h")'

clean_tree no-layer
put no-layer util/Helper.h '#pragma once'
put no-layer Version.h '#pragma once'
expect no-layer 1 \
  'SRC/Version.h:1: is in no layer (the layers are: platform config components dialogs app)' \
  'SRC/util/Helper.h:1: is in no layer (the layers are: platform config components dialogs app)'

mkdir -p "$work/empty/src"
expect empty 2
expect missing 2

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
