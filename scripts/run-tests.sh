#!/usr/bin/env bash
# Checks the sources' format and runs clang-tidy over them, runs the whole
# test suite of one build folder, then the core tests and a bounded stress run
# under the address and undefined-behaviour sanitizers, and a short run of
# every fuzz target. Every step runs; the status says whether all of them
# passed.
set -uo pipefail
build_dir=${1:?usage: run-tests.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
export QT_QPA_PLATFORM=offscreen
status=0

"$root/scripts/check-format.sh" || status=1
"$root/scripts/check-tidy.sh" "$build_dir" || status=1

ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" || status=1

# The toolkit-free core, the simulated devices, the stress and fault tests.
sanitize_dir=$root/build/sanitize
if cmake -S "$root" -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DQUENMORA_GUI=OFF -DQUENMORA_WERROR=ON >/dev/null && cmake --build "$sanitize_dir" -j "$(nproc)"; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$sanitize_dir" --output-on-failure -j "$(nproc)" || status=1
else
  status=1
fi

"$root/scripts/fuzz.sh" 30 || status=1
exit $status
