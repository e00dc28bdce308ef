#!/usr/bin/env bash
# Runs the whole test suite of one build folder.
set -euo pipefail
build_dir=${1:?usage: run-tests.sh BUILD_DIR}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
