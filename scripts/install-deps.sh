#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Nuvolar need.
# Only packages that are missing are installed, and the script says which.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang lld
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6dbus6
  libsodium-dev libglib2.0-dev
  libx11-dev libxext-dev libxss-dev libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev libx11-xcb-dev libxcb-damage0-dev libxcb-composite0-dev libxcb-xinput-dev libxcb-xtest0-dev libsm-dev
  xvfb xserver-xephyr openbox xdotool x11-utils x11-xserver-utils imagemagick
  fonts-liberation fonts-dejavu-core
  dbus at-spi2-core python3-pyatspi
  # An icon theme for the icons' benchmark and screenshots (the desktops'
  # default one).
  adwaita-icon-theme
  # Packaging and the tests of the installed program: CPack's DEB generator
  # (dpkg-dev, file), the manual pages, the desktop entries, the session
  # script and its window manager.
  dpkg-dev file man-db mandoc desktop-file-utils lintian shellcheck
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
