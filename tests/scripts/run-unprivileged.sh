#!/usr/bin/env bash
# run-unprivileged.sh PROGRAM [ARGUMENTS...]: runs a test program as an
# unprivileged user when started as root, and as it is otherwise.
#
# Root passes every permission check (CAP_DAC_OVERRIDE), so a test of what a
# read-only folder or an unreadable file refuses proves nothing as root, and
# CI runs as root. The user is a system account of the tests' own, made the
# first time it is needed. It may not reach the build tree (a checkout in
# root's 0700 home), so the program runs from a copy in a scratch folder of
# that user's, which is also its HOME and TMPDIR.
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi
if [[ $(id -u) -ne 0 ]]; then
  exec "$@"
fi

user=nuvolar-test
# CTest runs cases side by side; the lock lets one of them make the account
# while the others wait, and useradd itself refuses to run twice at once.
flock /tmp/nuvolar-test-user.lock bash -c '
  id -u "$1" >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$1"
' make-user "$user"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chown "$user:$user" "$scratch"
program="$scratch/$(basename "$1")"
install -m 0755 "$1" "$program"
shift

cd "$scratch"
setpriv --reuid="$user" --regid="$user" --clear-groups \
  env HOME="$scratch" TMPDIR="$scratch" XDG_RUNTIME_DIR="$scratch" "$program" "$@"
