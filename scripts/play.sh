#!/usr/bin/env bash
# Builds the game (with its generated art and sound) and starts it.
# Extra arguments go to the game, e.g. --headless --script FILE.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build/release"
cd "$root"
cmake --preset release >/dev/null
cmake --build "$build" --target quellora assets
exec "$build/platform/desktop/quellora" "$@"
