#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

# Everything a build, a test or a fuzz run calls (openbox: the window manager of the full-screen
# window test), also what a desktop image happens to have:
# a minimal image has only what Debian marks essential (and `make`, which the README installs).
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang lld clang-format libclang-rt-14-dev
  git
  libsdl2-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev
  libvorbis-dev libmpg123-dev libopenmpt-dev libtinyxml2-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev libhwy-dev libcairo2-dev
  xvfb xauth xdotool libx11-dev openbox
  xdg-utils
  python3 openssl
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all required packages are installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
