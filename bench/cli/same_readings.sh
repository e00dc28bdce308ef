#!/usr/bin/env bash
# Checks that a change to the analysis or the drawing leaves every reading and
# every picture of quenmora-cli as it was: analyses a set of sounds made by sox
# at every frame size, with several hops, upper frequencies, thread counts (1,
# 3 and every processor) and both output formats, and draws their frames and
# overviews as SVG and (when both builds have Qt) PNG pictures, once with the
# build in BUILD_DIR and once with a reference build, and compares the outputs
# byte for byte.
#
# The reference is REFERENCE_CLI when set; otherwise the revision given as the
# first argument (default: main) is built without the window into a scratch
# folder first.
set -euo pipefail
cli=${BUILD_DIR:?BUILD_DIR must point at a build of the project}/src/cli/quenmora-cli
revision=${1:-main}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

reference=${REFERENCE_CLI:-}
if [[ -z "$reference" ]]; then
  repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
  mkdir "$work/source"
  git -C "$repo" archive "$revision" | tar -x -C "$work/source"
  cmake -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUENMORA_GUI=OFF -DQUENMORA_TESTS=OFF >/dev/null
  cmake --build "$work/build" -j "${JOBS:-4}" --target quenmora-cli >/dev/null
  reference=$work/build/src/cli/quenmora-cli
fi

# name, then the sox arguments of each part, parts separated by '+'.
sounds=(
  "glide_with_gaps_mono16 -r 22050 -b 16 -c 1 synth 0.6 sine 1500 vol 0.5 + -r 22050 -b 16 -c 1 trim 0 0.25 + -r 22050 -b 16 -c 1 synth 1.2 sawtooth 150-900 vol 0.4 + -r 22050 -b 16 -c 1 trim 0 0.3 + -r 22050 -b 16 -c 1 synth 0.5 square 1900-120 vol 0.3"
  "two_voices_stereo16 -r 22050 -b 16 -c 2 synth 1 sine 300-800 sawtooth 200 + -r 22050 -b 16 -c 2 trim 0 0.2 + -r 22050 -b 16 -c 2 synth 1 sawtooth 1200 sine 100-1000"
  "square_mono8 -r 22050 -b 8 -c 1 synth 1 square 250 vol 0.3 + -r 22050 -b 8 -c 1 trim 0 0.3 + -r 22050 -b 8 -c 1 synth 0.8 triangle 600-150 vol 0.5"
  "chord_stereo44k -r 44100 -b 16 -c 2 synth 1.5 sine 440 sawtooth 330-660"
  "voice_mono16 -r 22050 -b 16 -c 1 synth 4.5 sawtooth 180-360 lowpass 3000 vol 0.3 pad 0 0.5 repeat 3"
  "loud_noise_mono16 -r 22050 -b 16 -c 1 synth 2 whitenoise vol 0.99"
)

make_sound() {
  local name=$1
  shift
  local parts=() part=() index=0
  for word in "$@" +; do
    if [[ "$word" == + ]]; then
      local file="$work/$name.part$index.wav"
      # The rate, depth and channels go in front of the empty input.
      sox -V1 "${part[@]:0:6}" -n "$file" "${part[@]:6}"
      parts+=("$file")
      part=()
      index=$((index + 1))
    else
      part+=("$word")
    fi
  done
  if ((${#parts[@]} == 1)); then
    mv "${parts[0]}" "$work/$name.wav"
  else
    sox -V1 "${parts[@]}" "$work/$name.wav"
  fi
}

settings=(
  ""
  "--hop 11"
  "--hop 100 --max-freq 500"
  "--hop 128 --max-freq 8000"
  "--hop 333 --json"
)

checked=0
differing=0
pictures=0
# Runs both builds with the same arguments and compares what they print and,
# when `picture` names one, the picture file they write.
compare() {
  local picture=$1
  shift
  "$reference" "$@" >"$work/expected" 2>&1 || true
  if [[ -n "$picture" ]]; then cat "$picture" >>"$work/expected" 2>/dev/null || true; fi
  rm -f "$picture"
  "$cli" "$@" >"$work/actual" 2>&1 || true
  if [[ -n "$picture" ]]; then cat "$picture" >>"$work/actual" 2>/dev/null || true; fi
  rm -f "$picture"
  checked=$((checked + 1))
  if ! cmp -s "$work/expected" "$work/actual"; then
    differing=$((differing + 1))
    echo "DIFFERENT: $*"
  fi
}

# PNG pictures only when both builds write them.
formats=(svg)
if ! "$reference" frame --offset 0 /dev/null -o "$work/probe.png" 2>&1 | grep -q "no PNG" &&
  ! "$cli" frame --offset 0 /dev/null -o "$work/probe.png" 2>&1 | grep -q "no PNG"; then
  formats+=(png)
fi

for entry in "${sounds[@]}"; do
  read -r -a words <<<"$entry"
  name=${words[0]}
  make_sound "$name" "${words[@]:1}"
  for frame in 256 512 1024 2048; do
    for setting in "${settings[@]}"; do
      for threads in 1 3 "$(nproc)"; do
        read -r -a options <<<"--frame $frame $setting --threads $threads"
        compare "" analyze "${options[@]}" "$work/$name.wav"
      done
    done
    for format in "${formats[@]}"; do
      picture=$work/picture.$format
      for offset in 0 22050 40000; do
        compare "$picture" frame --frame "$frame" --offset "$offset" "$work/$name.wav" -o "$picture"
        pictures=$((pictures + 1))
      done
      for max_freq in 2000 8000; do
        compare "$picture" plot --frame "$frame" --max-freq "$max_freq" --width 1000 "$work/$name.wav" -o "$picture"
        pictures=$((pictures + 1))
      done
    done
  done
done

echo "$((checked - pictures)) analyses and $pictures pictures (${formats[*]}) compared with the" \
  "reference, $differing different"
((differing == 0))
