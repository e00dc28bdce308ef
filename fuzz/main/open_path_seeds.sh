#!/usr/bin/env bash
# Writes the sound-file seeds of the open path's fuzz target: a short tone in
# each of the formats the decoder takes, made by sox (and opusenc), small
# enough for the fuzzer to mutate quickly.
#   fuzz/main/open_path_seeds.sh FOLDER
set -euo pipefail
out=${1:?usage: $0 FOLDER}
mkdir -p "$out"
tone=(synth 0.05 sine 440 vol 0.5)
sox -n -r 8000 -c 1 "$out/tone.flac" "${tone[@]}"
sox -n -r 8000 -c 1 "$out/tone.ogg" "${tone[@]}"
sox -n -r 8000 -c 1 "$out/tone.mp3" "${tone[@]}"
sox -n -r 8000 -c 1 -b 16 "$out/tone.aiff" "${tone[@]}"
sox -n -r 8000 -c 1 -b 32 -e floating-point "$out/float32.wav" "${tone[@]}"
sox -n -r 8000 -c 2 -b 24 "$out/extensible24-stereo.wav" "${tone[@]}"
sox -n -r 8000 -c 1 -e ima-adpcm "$out/ima-adpcm.wav" "${tone[@]}"
sox -n -r 8000 -c 1 -b 16 "$out/opus-source.wav" "${tone[@]}"
opusenc --quiet "$out/opus-source.wav" "$out/tone.opus"
rm "$out/opus-source.wav"
