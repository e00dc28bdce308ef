#!/usr/bin/env bash
# The program's own command line, as a user at a terminal meets it: help and
# version need no display, Qt's options are Qt's, and anything else wrong is
# refused with status 2.
#   program_command_line.sh QUENMORA VERSION
set -uo pipefail
quenmora=${1:?usage: program_command_line.sh QUENMORA VERSION}
version=${2:?usage: program_command_line.sh QUENMORA VERSION}
failures=0

expect() {
  local description=$1 expected_status=$2 expected_out=$3 expected_err=$4
  shift 4
  local out err status
  out=$("$@" 2>/tmp/quenmora-command-line-err.$$)
  status=$?
  err=$(grep -v '^QStandardPaths' /tmp/quenmora-command-line-err.$$)
  rm -f /tmp/quenmora-command-line-err.$$
  # The expected texts are patterns: a trailing * matches the rest.
  if [[ $status != "$expected_status" || $out != $expected_out || $err != $expected_err ]]; then
    echo "FAILED: $description: status $status, out '$out', err '$err'" >&2
    failures=$((failures + 1))
  fi
}

# No display at all: neither needs one.
expect "version" 0 "quenmora $version" "" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$quenmora" --version
expect "help" 0 "Usage: quenmora *" "" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$quenmora" --help

# Qt takes -platform and its value; what is left is the program's.
expect "unknown option" 2 "" "quenmora: unrecognized option '--bogus'
Try 'quenmora --help' for more information." "$quenmora" -platform offscreen --bogus
expect "two files" 2 "" "quenmora: extra operand 'b.wav'
Try 'quenmora --help' for more information." "$quenmora" -platform offscreen a.wav b.wav

exit $((failures > 0))
