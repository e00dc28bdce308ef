#!/usr/bin/env bash
# The Python module on many threads: BUILD_DIR=build/bench bench/python/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
PYTHONPATH=${BUILD_DIR:?}/src/python /usr/bin/python3 "$root/bench/python/threads.py"
