#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   scripts/test.sh             release build, the web page (scripts/web.sh)
#                               and its browser tests
#   scripts/test.sh --sanitize  address + undefined-behaviour sanitizers,
#                               reusing the release build's generated assets
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" test
jobs="$(nproc)"
cd "$root"

if [ "${1:-}" = "--sanitize" ]; then
  assets="$root/build/release/assets"
  # A release build set up to reuse another asset tree has none of its own.
  reused="$(sed -n 's/^QUELLORA_PREBUILT_ASSETS:PATH=//p' "$root/build/release/CMakeCache.txt" 2>/dev/null || true)"
  [ -n "$reused" ] && assets="$reused"
  if [ ! -f "$assets/manifest.txt" ]; then
    cmake --preset release -DQUELLORA_WERROR=ON >/dev/null
    cmake --build "$root/build/release" --target assets -j "$jobs"
  fi
  build="$root/build/sanitize"
  cmake --preset sanitize -DQUELLORA_WERROR=ON -DQUELLORA_PREBUILT_ASSETS="$assets" >/dev/null
else
  build="$root/build/release"
  cmake --preset release -DQUELLORA_WERROR=ON -DQUELLORA_WEB_TESTS=ON >/dev/null
fi
cmake --build "$build" -j "$jobs"
if [ "$build" = "$root/build/release" ]; then
  # The web page for the browser tests, from this build's art; web.sh builds
  # its libraries once and then only what changed.
  "$root/scripts/web.sh"
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
