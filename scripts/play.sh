#!/usr/bin/env bash
# Builds the game (with its generated art and sound) and starts it.
# Extra arguments go to the game, e.g. --headless --script FILE.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLORA_TESTS=OFF -DQUELLORA_BENCH=OFF >/dev/null
cmake --build "$build" --target quellora assets
exec "$build/platform/desktop/quellora" "$@"
