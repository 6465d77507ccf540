#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang and runs each on a seed
# corpus made from our own files.
#   scripts/fuzz.sh                       each harness for 30 s (CI)
#   scripts/fuzz.sh --seconds 300 png     one harness for 5 minutes
#   scripts/fuzz.sh --runs 10000000       each harness for 10^7 executions
# Prints the executions of each run; a crash leaves its input in
# build/fuzz/artifacts/ and fails the script.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" test
cd "$root"

limit=(-max_total_time=30)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    sheet|particle|png|settings|script) targets+=("$1"); shift ;;
    *) echo "usage: scripts/fuzz.sh [--seconds S | --runs N] [sheet|particle|png|settings|script]..." >&2
       exit 2 ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=(sheet particle png settings script)

build="$root/build/fuzz"
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "$(nproc)"

# Seeds: the generated sheets, particle descriptions and a few small
# pictures, and the hand-written settings and scripts in fuzz/seeds.
assets="$root/build/release/assets"
if [ ! -f "$assets/manifest.txt" ]; then
  cmake --preset release >/dev/null
  cmake --build "$root/build/release" --target assets -j "$(nproc)"
fi
corpus="$build/corpus"
mkdir -p "$corpus"/{sheet,particle,png,settings,script} "$build/artifacts"
cp "$assets"/anniu/*.plist "$corpus/sheet/"
cp "$assets"/particle/*.plist "$corpus/particle/"
find "$assets" -name '*.png' -size -4k | sort | head -n 12 | xargs -I{} cp {} "$corpus/png/"
cp fuzz/seeds/settings/* "$corpus/settings/"
cp fuzz/seeds/script/* "$corpus/script/"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for t in "${targets[@]}"; do
  log="$build/$t.log"
  if "$build/fuzz_$t" "${limit[@]}" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$t-" "$corpus/$t" >"$log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    echo "fuzz $t: ${runs:-?} executions, no crash"
  else
    echo "fuzz $t: FAILED (see $log and build/fuzz/artifacts/)"
    tail -n 30 "$log"
    status=1
  fi
done
exit $status
