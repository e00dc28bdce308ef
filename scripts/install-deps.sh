#!/usr/bin/env bash
# Installs the Debian packages that building and running Quenmora need, and
# with --test or --bench those its tests and benchmarks need as well.
# Idempotent: only packages that are missing are installed, and sudo is used only
# when we are not already root.
#   scripts/install-deps.sh          build and run the window
#   scripts/install-deps.sh --test   also the tests: test libraries, clang for the
#                                    fuzzers, clang-format and clang-tidy for the
#                                    checks of the sources, a PulseAudio server for
#                                    the tests' private sound server, sox with its
#                                    format handlers, opusenc and lame, Xvfb with a
#                                    window manager (openbox) and the X tools
#                                    that read its windows' frames, python3 to
#                                    parse what quenmora-cli prints, xmllint for
#                                    its pictures, the validators of the
#                                    desktop entry and metainfo, Vamp hosts
#                                    (vamp-simple-host, Sonic Visualiser) and
#                                    what the Python tests import (mido, Dask)
#   scripts/install-deps.sh --bench  also the reference tools the benchmarks compare with
set -euo pipefail

# Building and running: the window talks to whatever sound server the desktop
# runs (PulseAudio, or PipeWire through pipewire-pulse), so no server is
# installed for it.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  libsndfile1-dev libmpg123-dev libvorbis-dev libogg-dev libopus-dev libpulse-dev
  libfftw3-dev
  fonts-ipafont-gothic librsvg2-bin
  pybind11-dev python3-pybind11 python3-dev python3-numpy vamp-plugin-sdk
)
test_packages=(
  clang libclang-rt-14-dev clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  pulseaudio pulseaudio-utils sox libsox-fmt-all opus-tools lame python3
  xvfb xauth openbox x11-utils libxml2-utils
  desktop-file-utils appstream
  vamp-examples sonic-visualiser python3-mido python3-dask python3-distributed
)
bench_packages=(aubio-tools praat time espeak-ng python3-numpy)

case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  --bench) packages+=("${test_packages[@]}" "${bench_packages[@]}") ;;
  *) echo "usage: $0 [--test | --bench]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
