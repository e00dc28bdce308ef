#!/usr/bin/env bash
# Seeds for the stream decoders' fuzz target: short MP3, Ogg Vorbis and Opus
# files, alone and joined end to end, made by sox, lame and opusenc.
#   fuzz/wavfile/stream_decoders_seeds.sh FOLDER
set -euo pipefail
out=${1:?usage: $0 FOLDER}
mkdir -p "$out"
tone=(synth 0.05 sine 440 vol 0.5)
sox -n -r 8000 -c 1 -b 16 "$out/source.wav" "${tone[@]}"
lame --quiet "$out/source.wav" "$out/tone.mp3"
lame --quiet -V2 -t "$out/source.wav" "$out/no-header.mp3"
sox "$out/source.wav" "$out/tone.ogg"
opusenc --quiet "$out/source.wav" "$out/tone.opus"
for kind in mp3 ogg opus; do
  cat "$out/tone.$kind" "$out/tone.$kind" > "$out/joined.$kind"
done
rm "$out/source.wav"
