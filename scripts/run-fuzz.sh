#!/bin/sh
# Builds the fuzz targets with clang in their own build folder and runs them
# one after the other for a number of seconds in all (default 30): a third
# for the settings reader, a sixth each for the pick rules file and the pick
# history, and a third for the results file with the rating model. Exits
# non-zero on a crash or a sanitizer report.
set -eu
seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PARIVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cd "$root"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target settings_fuzz pick_rules_fuzz pick_history_fuzz results_fuzz -j 2

sixth=$((seconds / 6))
[ "$sixth" -ge 1 ] || sixth=1
third=$(((seconds - 2 * sixth) / 2))
[ "$third" -ge 1 ] || third=1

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

fuzz settings_fuzz "$third" "$root/tests/fuzz/corpus/settings" "$root/tests/storage/data"
fuzz pick_rules_fuzz "$sixth" "$root/tests/fuzz/corpus/rules"
fuzz pick_history_fuzz "$sixth" "$root/tests/fuzz/corpus/history"
fuzz results_fuzz "$third" "$root/tests/fuzz/corpus/results"
