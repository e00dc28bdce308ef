#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the program's sources
# (src/), from the compile database of a CMake build folder, on every core.
# The tests are left out to keep `make test` short on a two-core machine:
# clang-tidy parses every file with all the headers it includes.
#   scripts/check-tidy.sh BUILD_DIR
set -euo pipefail
build_dir=$(cd "${1:?usage: check-tidy.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
command -v run-clang-tidy >/dev/null || { echo "check-tidy.sh: run-clang-tidy is missing" >&2; exit 1; }

log=$build_dir/clang-tidy.log
tidy_status=0
run-clang-tidy -p "$build_dir" -j "$(nproc)" -quiet "^$root/src/" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$log" || tidy_status=$?
if ((tidy_status != 0)); then
  grep -E '(warning|error): ' "$log" | sort -u >&2
  echo "clang-tidy found faults; all it said is in $log" >&2
  exit 1
fi
echo "clang-tidy: src/ is clean"
