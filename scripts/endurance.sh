#!/usr/bin/env bash
# Ten thousand scene switches through every stage in one process (release
# build, some ten minutes): prints resident memory after 100 and after the
# last switch, and fails when it has grown by more than 0.5 % or a stage
# keeps textures, render textures or canvases after it is left.
#   scripts/endurance.sh [SWITCHES]     default 10000
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
cmake --build "$build" --target game_tests >/dev/null
QUELLORA_ENDURANCE_SWITCHES="${1:-10000}" "$build/tests/game/game_tests" \
  --gtest_filter='Endurance.*' 2>&1 | grep -E "switches:|OK|FAILED|Failure" -A3
