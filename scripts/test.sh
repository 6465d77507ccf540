#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   scripts/test.sh             release build
#   scripts/test.sh --sanitize  address + undefined-behaviour sanitizers,
#                               reusing the release build's generated assets
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
jobs="$(nproc)"

if [ "${1:-}" = "--sanitize" ]; then
  assets="$root/build/release/assets"
  if [ ! -f "$assets/manifest.txt" ]; then
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$root/build/release" --target assets -j "$jobs"
  fi
  build="$root/build/sanitize"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELLORA_SANITIZE=ON \
        -DQUELLORA_BENCH=OFF -DQUELLORA_PREBUILT_ASSETS="$assets" >/dev/null
else
  build="$root/build/release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
