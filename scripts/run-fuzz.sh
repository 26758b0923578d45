#!/bin/sh
# Builds the settings fuzz target with clang in its own build folder (the
# fuzz preset of CMakePresets.json) and runs it for a number of seconds
# (default 30). Exits non-zero on a crash or a sanitizer report.
set -eu
seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PARIVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cd "$root"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target settings_fuzz -j 2

# New inputs go to the first folder; the test data seeds the run.
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
cd "$build"
exec "$build/tests/fuzz/settings_fuzz" -max_total_time="$seconds" -max_len=4096 \
  -print_final_stats=1 "$corpus" "$root/tests/fuzz/corpus" "$root/tests/storage/data"
