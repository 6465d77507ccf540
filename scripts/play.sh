#!/usr/bin/env bash
# Builds the game (with its generated art and sound) in build/game and starts
# it. Installs only what building and playing need: no tests, benchmarks or
# JDK (scripts/test.sh brings those). Extra arguments go to the game, e.g.
# --headless --script FILE.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" play
build="$root/build/game"
cd "$root"
cmake --preset release -B "$build" -DQUELLORA_TESTS=OFF -DQUELLORA_BENCH=OFF >/dev/null
cmake --build "$build" --target quellora assets
exec "$build/platform/desktop/quellora" "$@"
