#!/usr/bin/env bash
# Configures the tree afresh with the JDK search switched off, as on a machine
# with no JDK: it must succeed, say in one line that the host bridge and its
# JVM tests are skipped, and leave neither in the build.
set -euo pipefail
source="$1"; generator="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cmake -S "$source" -B "$work/build" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure without a JDK failed"; }
skipped="$(grep -c 'No JDK found.*host bridge and its JVM tests are skipped' "$work/configure.log" || true)"
[ "$skipped" -eq 1 ] || { cat "$work/configure.log"; fail "expected one line saying the host-bridge tests are skipped"; }
grep -h -e 'quellora_platform_android' -e 'android_platform_test' -r "$work/build" --include='*.ninja' --include=Makefile -l &&
  fail "the build still has the host bridge"
grep -q 'Configuring done' "$work/configure.log" || fail "configure did not finish"
echo "configure without a JDK passed: $(grep 'No JDK found' "$work/configure.log")"
