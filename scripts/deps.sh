#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# As root it runs apt-get; otherwise it prints the one command to run.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libpixman-1-dev libpng-dev libdeflate-dev libspng-dev libstb-dev libpugixml-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libmp3lame-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xauth imagemagick xdotool sox
  clang-14 libclang-rt-14-dev
  desktop-file-utils dpkg-dev file
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Some packages are missing. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
