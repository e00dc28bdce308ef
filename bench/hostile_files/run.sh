#!/usr/bin/env bash
# quenmora-cli analyze on three files that once froze or bloated the program:
# a FIFO that nobody writes to, a sparse 3 GiB WAV file whose data chunk is
# past the size a sound may have, and a WAV file with 100 MB of empty chunks
# before its fmt chunk. Each must be done in under 0.5 s with at most 50 MB of
# memory (wall time and peak resident size from /usr/bin/time).
#   BUILD_DIR=build/bench bench/hostile_files/run.sh
set -euo pipefail
cli=${BUILD_DIR:?BUILD_DIR must name the benchmark build}/src/cli/quenmora-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Little-endian 32-bit value as bytes.
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }
# A 16-bit mono 22050 Hz fmt chunk.
fmt_chunk() { printf 'fmt '; le32 16; printf '\x01\x00\x01\x00'; le32 22050; le32 44100; printf '\x02\x00\x10\x00'; }

mkfifo "$work/fifo.wav"

data_bytes=$((3 * 1024 * 1024 * 1024))
{ printf 'RIFF'; le32 $((data_bytes + 36)); printf 'WAVE'; fmt_chunk; printf 'data'; le32 "$data_bytes"; } \
  >"$work/sparse-3GiB.wav"
truncate -s $((data_bytes + 44)) "$work/sparse-3GiB.wav"

# 100 MiB of 8-byte headers of empty chunks, doubled up from one.
printf 'junk\0\0\0\0' >"$work/junk"
for _ in $(seq 17); do cat "$work/junk" "$work/junk" >"$work/junk2"; mv "$work/junk2" "$work/junk"; done
junk_bytes=$((100 * 1024 * 1024))
tone_bytes=44100
{
  printf 'RIFF'; le32 $((4 + junk_bytes + 24 + 8 + tone_bytes)); printf 'WAVE'
  for _ in $(seq 100); do cat "$work/junk"; done
  fmt_chunk; printf 'data'; le32 "$tone_bytes"; head -c "$tone_bytes" /dev/zero
} >"$work/100MB-of-chunks.wav"
cat "$work/100MB-of-chunks.wav" >/dev/null

status=0
for file in fifo.wav sparse-3GiB.wav 100MB-of-chunks.wav; do
  read -r seconds kb < <(/usr/bin/time -f "%e %M" timeout 10 "$cli" analyze "$work/$file" 2>&1 >/dev/null | tail -n 1)
  verdict=ok
  if ! awk -v s="$seconds" -v kb="$kb" 'BEGIN { exit !(s < 0.5 && kb <= 50 * 1024) }'; then
    verdict="TARGET MISSED"
    status=1
  fi
  printf '%-22s %5s s %6d KB  %s\n' "$file" "$seconds" "$kb" "$verdict"
done
if ((status == 0)); then echo "targets met"; fi
