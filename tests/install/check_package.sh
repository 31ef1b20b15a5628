#!/usr/bin/env bash
# The Debian package: built with CPack, its files exactly the install
# rules' files, no maintainer scripts, lintian-clean, installed by dpkg into
# a throw-away root and listed by dpkg -L there, and holding no path of the
# build or source folder. The install it leaves in WORK/root is what the
# installed-program tests then start.
#
# The throw-away root is a folder of its own for the files (--instdir) with
# a dpkg database of its own (--admindir) that starts as a copy of this
# machine's list of installed packages: the package's dependencies are
# checked against what is really installed here, and nothing outside WORK
# is changed.
# Usage: check_package.sh BUILD-FOLDER WORK-FOLDER SOURCE-FOLDER
set -euo pipefail
usage="usage: check_package.sh BUILD-FOLDER WORK-FOLDER SOURCE-FOLDER"
build=$(realpath "${1:?$usage}")
work=${2:?$usage}
source=$(realpath "${3:?$usage}")
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

fail() {
  echo "check_package: $*" >&2
  exit 1
}
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || {
    cat "$log" >&2
    fail "failed: $*"
  }
}

logged "$work/cpack.log" cpack --config "$build/CPackConfig.cmake" -B "$work/cpack"
shopt -s nullglob
debs=("$work"/cpack/nuvolar_*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} nuvolar packages"
deb=${debs[0]}

# The install rules' files under /usr, and the package's.
DESTDIR="$work/stage" logged "$work/stage.log" cmake --install "$build" --prefix /usr
(cd "$work/stage" && find . ! -type d | sed 's|^\.||' | sort) >"$work/install.txt"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort >"$work/package.txt"
diff -u "$work/install.txt" "$work/package.txt" || fail "the package's files are not the install rules' files"
[ -s "$work/install.txt" ] || fail "nothing installed"

control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "control files besides control and md5sums: $control"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "no library dependencies from dpkg-shlibdeps"
for opened in libsodium23 libglib2.0-0; do
  dpkg-deb --field "$deb" Depends | grep -q "$opened" || fail "no dependency on $opened, which the program opens at run time"
done

# Errors and warnings; informational tags are not faults.
logged "$work/lintian.log" lintian --fail-on error,warning "$deb"

root=$work/root
admin=$work/admin
mkdir -p "$root" "$admin/info" "$admin/updates" "$admin/triggers"
cp /var/lib/dpkg/status "$admin/status"
: >"$admin/available"
# Those packages' files are not in the root: empty file lists say so.
dpkg-query --show --showformat='${binary:Package}\n' | while IFS= read -r package; do
  : >"$admin/info/$package.list"
done
logged "$work/dpkg-install.log" dpkg --force-not-root --instdir="$root" --admindir="$admin" \
  --log="$work/dpkg.log" --install "$deb"
dpkg --admindir="$admin" --status nuvolar | grep -qx 'Status: install ok installed' ||
  fail "dpkg does not list nuvolar as installed"
dpkg --admindir="$admin" --listfiles nuvolar >"$work/dpkg-L.txt"
while IFS= read -r path; do
  [ -d "$root$path" ] || printf '%s\n' "$path"
done <"$work/dpkg-L.txt" | sort >"$work/listed.txt"
diff -u "$work/install.txt" "$work/listed.txt" || fail "dpkg -L does not list the install rules' files"
while IFS= read -r path; do
  [ -e "$root$path" ] || fail "listed but not installed: $path"
done <"$work/listed.txt"

# The installed program finds its files from its own folder, so no path of
# this build may be baked into what was installed.
if grep -rlaF -e "$build" -e "$source" "$root" >"$work/paths.txt"; then
  cat "$work/paths.txt" >&2
  fail "installed files name the build or source folder"
fi
