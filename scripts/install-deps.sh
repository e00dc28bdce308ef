#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quenmora need.
# Idempotent: only packages that are missing are installed, and sudo is used only
# when we are not already root.
#   scripts/install-deps.sh          build, run and test
#   scripts/install-deps.sh --bench  also the reference tools the benchmarks compare with
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev
  fonts-ipafont-gothic
  pulseaudio pulseaudio-utils sox
  xvfb xauth
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libfftw3-dev aubio-tools praat time)
fi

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
