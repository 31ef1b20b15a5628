#!/usr/bin/env bash
# The manual pages' mdoc has nothing mandoc or groff warn about.
# Usage: check_manual_pages.sh MAN-FOLDER
set -euo pipefail
folder=${1:?usage: check_manual_pages.sh MAN-FOLDER}
pages=("$folder"/*.1)
[ ${#pages[@]} -ge 3 ] || { echo "expected three pages in $folder" >&2; exit 1; }
# Style notes (a page that is not installed yet, for one) are not faults.
mandoc -Tlint -Wwarning "${pages[@]}"
for page in "${pages[@]}"; do
  warnings=$(groff -ww -mandoc -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    printf '%s\n' "$warnings" >&2
    exit 1
  fi
done
