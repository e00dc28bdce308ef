#!/usr/bin/env bash
# Installs a build into a scratch prefix, as a package would, and checks what a
# desktop needs of it: the desktop entry and the metainfo pass their
# validators, and the icon is there in every hicolor size with that size.
#   validate_installed.sh BUILD_DIR
set -euo pipefail
build_dir=${1:?usage: validate_installed.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

entry=$prefix/share/applications/quenmora.desktop
metainfo=$prefix/share/metainfo/org.quenmora.Quenmora.metainfo.xml
desktop-file-validate "$entry"
appstreamcli validate --no-net "$metainfo"

grep -qx 'Exec=quenmora %f' "$entry"
grep -q '^MimeType=.*audio/x-wav;' "$entry"
test -x "$prefix/bin/quenmora"
test -f "$prefix/share/icons/hicolor/scalable/apps/quenmora.svg"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quenmora.png
  # Width and height are the two big-endian words after the PNG signature and
  # the IHDR header.
  read -r width height < <(od -An -j16 -N8 -tu1 "$icon" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  if [[ "$width" != "$size" || "$height" != "$size" ]]; then
    echo "$icon is ${width}x${height}, not ${size}x${size}" >&2
    exit 1
  fi
done
echo "installed desktop entry, metainfo and icons are valid"
