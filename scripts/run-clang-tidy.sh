#!/bin/sh
# clang-tidy with the checks of .clang-tidy over the programs' own sources
# (the libraries and the two main()s; not the tests, the benchmarks or the
# files a build generates), with the compile commands of a configured and
# built dev build. Exits non-zero on any finding.
#   run-clang-tidy.sh [BUILD_DIR]    default build/
# CLANG_TIDY names the clang-tidy (default clang-tidy-14), JOBS how many run
# at once (default: one per core).
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
tidy="${CLANG_TIDY:-clang-tidy-14}"
jobs="${JOBS:-$(nproc)}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "run-clang-tidy.sh: no $build/compile_commands.json: build the dev preset first" >&2
  exit 1
fi

started=$(date +%s)
status=0
git ls-files -z 'formats/*.cpp' 'core/*.cpp' 'pick/*.cpp' 'results/*.cpp' 'storage/*.cpp' 'play/*.cpp' \
    'ui/*.cpp' 'cli/*.cpp' 'app/*.cpp' |
  xargs -0 -n 1 -P "$jobs" "$tidy" -p "$build" --quiet || status=1
echo "clang-tidy: $(($(date +%s) - started)) s"
exit "$status"
