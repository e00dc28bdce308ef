#!/usr/bin/env bash
# Checks that every C++ source of the project is laid out as .clang-format
# says, and names the files that are not; `clang-format -i FILE` mends one.
#   scripts/check-format.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "check-format.sh: clang-format is missing" >&2; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t sources < <(find src tests fuzz bench -name '*.cpp' -o -name '*.h' | sort)
fi

# One run over all of them; its complaints name each file at fault.
mapfile -t off_format < <(clang-format --dry-run --Werror "${sources[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)

if ((${#off_format[@]} > 0)); then
  echo "Not in the project's format (clang-format -i mends them):" >&2
  printf '  %s\n' "${off_format[@]}" >&2
  exit 1
fi
echo "Format: ${#sources[@]} files checked"
