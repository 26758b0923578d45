#!/bin/sh
# Builds the fuzz targets with clang in their own build folder and runs them
# one after the other for a number of seconds in all (default 30): half for
# the settings reader, a quarter each for the pick rules file and the pick
# history. Exits non-zero on a crash or a sanitizer report.
set -eu
seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PARIVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cd "$root"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target settings_fuzz pick_rules_fuzz pick_history_fuzz -j 2

quarter=$((seconds / 4))
[ "$quarter" -ge 1 ] || quarter=1
half=$((seconds - 2 * quarter))
[ "$half" -ge 1 ] || half=1

# Runs one target: new inputs go to its folder under fuzz-corpus/, the
# folders given after the time hold the starting inputs.
fuzz() {
  target="$1" time="$2"
  shift 2
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  (cd "$build" && "$build/tests/fuzz/$target" -max_total_time="$time" -max_len=4096 \
    -print_final_stats=1 "$corpus" "$@")
}

fuzz settings_fuzz "$half" "$root/tests/fuzz/corpus/settings" "$root/tests/storage/data"
fuzz pick_rules_fuzz "$quarter" "$root/tests/fuzz/corpus/rules"
fuzz pick_history_fuzz "$quarter" "$root/tests/fuzz/corpus/history"
