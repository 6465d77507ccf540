#!/usr/bin/env bash
# Builds the release game and its art in build/game (hardened with
# dpkg-buildflags' flags) and makes the two Debian packages
#   build/game/quellora_<version>_<arch>.deb     the game
#   build/game/quellora-data_<version>_all.deb   its pictures and sounds
# Install them with
#   sudo apt-get install ./build/game/quellora_*.deb ./build/game/quellora-data_*.deb
# Installs only what building and packaging need (scripts/deps.sh package).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" package
build="$root/build/game"
cd "$root"
cmake --preset release -B "$build" -DQUELLORA_TESTS=OFF -DQUELLORA_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls -1 "$build"/quellora_*.deb "$build"/quellora-data_*.deb
