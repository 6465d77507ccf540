#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang and runs each on a seed
# corpus made from our own files.
#   scripts/fuzz.sh                       each harness for 30 s (CI)
#   scripts/fuzz.sh --seconds 300 png     one harness for 5 minutes
#   scripts/fuzz.sh --runs 10000000       each harness for 10^7 executions
#   scripts/fuzz.sh --seconds 3600 --touch-report session
#                                         whole sessions for an hour, then
#                                         the stages' touch handlers reached
#   scripts/fuzz.sh --build-only          only build the harnesses
# QUELLORA_ASSETS names another built asset tree to use instead of the
# release build's (read only). Prints the executions of each run; a crash leaves its input in
# build/fuzz/artifacts/ and fails the script. The corpora grow in
# build/fuzz/corpus/, so a later run goes on from where the last stopped.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" test
cd "$root"

all=(sheet particle png settings script file session)
limit=(-max_total_time=30)
targets=()
report=0
build_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --touch-report) report=1; shift ;;
    --build-only) build_only=1; shift ;;
    sheet|particle|png|settings|script|file|session) targets+=("$1"); shift ;;
    *) echo "usage: scripts/fuzz.sh [--seconds S | --runs N] [--touch-report]" \
            "[--build-only] [sheet|particle|png|settings|script|file|session]..." >&2
       exit 2 ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

build="$root/build/fuzz"
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "$(nproc)"
[ $build_only -eq 1 ] && exit 0

# Seeds: the generated sheets, particle descriptions and a few small
# pictures, the hand-written settings and scripts in fuzz/seeds, the sheets
# again as plain files for the file harness (a first byte 0), and the
# session scripts (title, street, each stage) as session inputs.
assets="${QUELLORA_ASSETS:-$root/build/release/assets}"
if [ -n "${QUELLORA_ASSETS:-}" ] && [ ! -f "$assets/manifest.txt" ]; then
  echo "fuzz: QUELLORA_ASSETS=$assets holds no manifest.txt" >&2
  exit 2
fi
if [ ! -f "$assets/manifest.txt" ]; then
  cmake --preset release >/dev/null
  cmake --build "$root/build/release" --target assets -j "$(nproc)"
fi
corpus="$build/corpus"
mkdir -p "$corpus"/{sheet,particle,png,settings,script,file,session} "$build/artifacts"
cp "$assets"/anniu/*.plist "$corpus/sheet/"
cp "$assets"/particle/*.plist "$corpus/particle/"
find "$assets" -name '*.png' -size -4k | sort | head -n 12 | xargs -I{} cp {} "$corpus/png/"
cp fuzz/seeds/settings/* "$corpus/settings/"
cp fuzz/seeds/script/* "$corpus/script/"
for f in "$assets"/anniu/*.plist "$assets"/particle/*.plist; do
  { printf '\0'; cat "$f"; } >"$corpus/file/$(basename "$f")"
done
for f in fuzz/seeds/session/*.script; do
  "$build/session_seed" 768x1024 <"$f" >"$corpus/session/$(basename "$f" .script)"
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The session fuzzer plays the real game on the release build's art; one
# input is at most ten seconds of game time, which a sanitized build on a
# busy machine may take a minute to play.
export QUELLORA_ASSETS="$assets"
# Each harness is one process on one core: as many run at once as there are
# cores, each still for its whole time. The session fuzzer starts first, as
# it takes longest to load; the results are printed in the order named.
fuzz_one() {
  local t="$1" log="$build/$1.log" timeout=10 runs
  [ "$t" = session ] && timeout=120
  if "$build/fuzz_$t" "${limit[@]}" -timeout=$timeout -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$t-" "$corpus/$t" >"$log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    echo "fuzz $t: ${runs:-?} executions, no crash" >"$build/$t.result"
  else
    { echo "fuzz $t: FAILED (see $log and build/fuzz/artifacts/)"; tail -n 30 "$log"; } >"$build/$t.result"
    return 1
  fi
}
order=()
for t in "${targets[@]}"; do [ "$t" = session ] && order+=("$t"); done
for t in "${targets[@]}"; do [ "$t" = session ] || order+=("$t"); done
parallel="$(nproc)"
running=0
for t in "${order[@]}"; do
  rm -f "$build/$t.result"
  if [ $running -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait || true
status=0
for t in "${targets[@]}"; do
  if [ -f "$build/$t.result" ]; then
    cat "$build/$t.result"
    grep -q '^fuzz .*: FAILED' "$build/$t.result" && status=1
  else
    echo "fuzz $t: FAILED (no result; see $build/$t.log)"
    status=1
  fi
done

# Which stages' touch handlers and list callbacks the session corpus
# reaches, and how much of each (edges covered / edges in it): the corpus
# replayed once. The dispatcher calls a standard layer's touchesBegan
# through its delegate base, so the compiler may give that call its own
# copy of a short handler: "(thunk)" lines are such copies.
if [ $report -eq 1 ]; then
  "$build/fuzz_session" -runs=0 -print_coverage=1 "$corpus/session" 2>&1 |
    grep '^COVERED_FUNC' | grep -E '/(stages|scenes)/' |
    grep -E '::((touch|touches)(Began|Moved|Ended|Cancelled)|touchOn[A-Za-z]*ByIndex)\(' |
    sed -E 's/.*edges: ([0-9]+\/[0-9]+) non-virtual thunk to ([^ (]*).*/  \2 (thunk) \1/;
            s/.*edges: ([0-9]+\/[0-9]+) ([^ (]*).*/  \2 \1/' | sort
fi
exit $status
