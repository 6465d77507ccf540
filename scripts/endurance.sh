#!/usr/bin/env bash
# A thousand scene switches through every stage in one process (release
# build): prints resident memory after 100 and after the last switch, and
# fails when they differ by more than 5 % or a stage keeps textures, render
# textures or canvases after it is left.
#   scripts/endurance.sh [SWITCHES]     default 1000
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
cmake --build "$build" --target game_tests >/dev/null
QUELLORA_ENDURANCE_SWITCHES="${1:-1000}" "$build/tests/game/game_tests" \
  --gtest_filter='Endurance.*' 2>&1 | grep -E "switches:|OK|FAILED|Failure" -A3
