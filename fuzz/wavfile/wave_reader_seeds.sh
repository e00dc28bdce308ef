#!/usr/bin/env bash
# The reader's fuzz target starts from the same sound-file seeds as the open path's.
exec "$(dirname "$0")/../main/open_path_seeds.sh" "$@"
