#!/usr/bin/env bash
# Builds the release game and its art and makes the Debian package
# build/release/quellora_<version>_<arch>.deb; install it with
#   sudo apt-get install ./build/release/quellora_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)"
(cd build/release && cpack -G DEB)
ls -1 "$root"/build/release/quellora_*.deb
