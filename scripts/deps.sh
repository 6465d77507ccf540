#!/usr/bin/env bash
# Installs the Debian packages of the named groups (all of them when none is
# named). As root it runs apt-get; otherwise it prints the one command to run.
#   scripts/deps.sh play      building the game and its art, and playing it
#   scripts/deps.sh package   play, and making the Debian packages
#   scripts/deps.sh test      every tool the tests, benchmarks and fuzzers use
# scripts/play.sh and scripts/package.sh install only theirs; scripts/test.sh
# and scripts/fuzz.sh install all three.
set -euo pipefail

play=(
  build-essential cmake ninja-build pkg-config
  libpixman-1-dev libpng-dev libdeflate-dev libstb-dev libpugixml-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libmp3lame-dev
)
package=(
  dpkg-dev file
)
test=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev libspng-dev
  openjdk-17-jdk-headless
  xvfb xauth imagemagick xdotool x11-utils openbox sox
  clang-14 libclang-rt-14-dev
  desktop-file-utils appstream lintian
  # The web page's browser tests: headless Chromium, driven by node's test
  # runner through puppeteer-core (from npm).
  chromium nodejs
)

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(play package test)
wanted=()
for g in "${groups[@]}"; do
  case "$g" in
    play) wanted+=("${play[@]}") ;;
    package) wanted+=("${play[@]}" "${package[@]}") ;;
    test) wanted+=("${play[@]}" "${package[@]}" "${test[@]}") ;;
    *) echo "usage: scripts/deps.sh [play|package|test]..." >&2; exit 2 ;;
  esac
done

missing=()
# npm comes with some builds of node; Debian packages it on its own.
case " ${wanted[*]} " in
  *" nodejs "*) command -v npm >/dev/null || missing+=(npm) ;;
esac
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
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
