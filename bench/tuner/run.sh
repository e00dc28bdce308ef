#!/usr/bin/env bash
# The tuner, measured:
#  - the lag from a change of note to the first reading of the new note, in
#    stream time from `quenmora-cli tune --file` on note changes made by sox,
#    and in wall time through a private sound server (from the moment pacat
#    starts the second note to the moment its reading reaches a pipe);
#  - the spread of the readings on steady tones, sine and sawtooth, from E2 up;
#  - the readings a second of the command and the updates a second of the window.
# Targets: a change A4 -> C5 read within 50 ms of stream time, at least 30
# readings and 30 window updates a second.
#   BUILD_DIR=build/bench bench/tuner/run.sh
set -euo pipefail
build=${BUILD_DIR:?BUILD_DIR must name the benchmark build}
cli=$build/src/cli/quenmora-cli
probe=$build/bench/tuner/tuner_window_probe
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
server_dir=
cleanup() {
  if [[ -n "$server_dir" ]]; then "$root/scripts/test-sound-server.sh" stop "$server_dir"; fi
  rm -rf "$work"
}
trap cleanup EXIT

python3 - "$cli" "$work" <<'PY'
import json, math, statistics, subprocess, sys
cli, work = sys.argv[1], sys.argv[2]
NAMES = ['C', 'C♯', 'D', 'E♭', 'E', 'F', 'F♯', 'G', 'A♭', 'A', 'B♭', 'B']
def hz(midi): return 440 * 2 ** ((midi - 69) / 12)
def name(midi): return NAMES[midi % 12] + str(midi // 12 - 1)
def tone(path, rate, wave, midi, seconds):
    subprocess.run(['sox', '-V1', '-n', '-r', str(rate), '-b', '16', path, 'synth', str(seconds),
                    wave, f'{hz(midi):.4f}', 'vol', '0.5'], check=True)
def tune(path):
    out = subprocess.run([cli, 'tune', '--file', path], check=True, capture_output=True,
                         text=True).stdout
    return [json.loads(line) for line in out.splitlines()]

print('lag from a change of note to its first reading, stream time (ms)')
print(f'{"change":14} {"rate":>6} {"wave":>9} {"named":>6} {"±5 c":>6}')
worst = 0.0
ab = None
for first, second in ((69, 72), (72, 69), (40, 45), (55, 62), (64, 65), (69, 81), (52, 40)):
    for rate in (44100, 48000):
        for wave in ('sine', 'sawtooth'):
            a, b, both = (f'{work}/{n}.wav' for n in ('a', 'b', 'both'))
            tone(a, rate, wave, first, 1)
            tone(b, rate, wave, second, 1)
            subprocess.run(['sox', a, b, both], check=True)
            readings = [r for r in tune(both) if r['time_s'] > 1.0]
            named = next((r['time_s'] for r in readings if r['note'] == name(second)), math.inf)
            close = next((r['time_s'] for r in readings
                          if r['note'] == name(second) and abs(r['cents']) <= 5), math.inf)
            print(f'{name(first) + " -> " + name(second):14} {rate:6} {wave:>9} '
                  f'{(named - 1) * 1000:6.0f} {(close - 1) * 1000:6.0f}')
            if (first, second) == (69, 72):
                worst = max(worst, named - 1)

print()
print('spread of the readings on steady tones after the first 100 ms (cents)')
print(f'{"note":6} {"wave":>9} {"sd":>6} {"max|dev|":>9} {"voiced":>7} {"per s":>6}')
rates = []
for midi in (40, 45, 50, 55, 59, 64, 69, 81, 84):
    for wave in ('sine', 'sawtooth'):
        path = f'{work}/steady.wav'
        tone(path, 44100, wave, midi, 3)
        readings = tune(path)
        rates.append(len(readings) / 3)
        cents = [1200 * math.log2(r['hz'] / hz(midi)) for r in readings
                 if r['time_s'] > 0.1 and r['hz'] is not None]
        print(f'{name(midi):6} {wave:>9} {statistics.pstdev(cents):6.2f} '
              f'{max(abs(c) for c in cents):9.2f} {len(cents):7} {len(readings) / 3:6.0f}')
print()
print(f'stream_lag_a4_c5_ms {worst * 1000:.0f}')
print(f'readings_per_s {min(rates):.0f}')
with open(f'{work}/stream', 'w') as out:
    out.write(f'{worst * 1000:.0f} {min(rates):.0f}\n')
PY
read -r stream_lag readings_per_s <"$work/stream"

# The live path: a private sound server whose null sink's monitor is the
# default source.
while IFS='=' read -r name value; do
  export "$name=$value"
done < <("$root/scripts/test-sound-server.sh" start $$)
server_dir=$QUENMORA_SOUND_SERVER_DIR

python3 - "$cli" "$work" <<'PY'
import statistics, subprocess, sys, threading, time
cli, work = sys.argv[1], sys.argv[2]
raw = f'{work}/change.raw'
subprocess.run(['sox', '-V1', '-n', '-r', '22050', '-b', '16', '-c', '1', f'{work}/a.raw',
                'synth', '1', 'sine', '440', 'vol', '0.5'], check=True)
subprocess.run(['sox', '-V1', '-n', '-r', '22050', '-b', '16', '-c', '1', f'{work}/c.raw',
                'synth', '1', 'sine', '523.2511', 'vol', '0.5'], check=True)
with open(raw, 'wb') as out:
    for part in ('a', 'c'):
        out.write(open(f'{work}/{part}.raw', 'rb').read())
lags = []
for _ in range(5):
    tune = subprocess.Popen([cli, 'tune', '--seconds', '4'], stdout=subprocess.PIPE, text=True)
    arrivals = []
    def read():
        for line in tune.stdout:
            arrivals.append((time.monotonic(), line))
    reader = threading.Thread(target=read)
    reader.start()
    time.sleep(0.5)
    started = time.monotonic()
    subprocess.run(['pacat', '--rate=22050', '--channels=1', '--format=s16le',
                    '--latency-msec=20', raw], check=True)
    tune.wait()
    reader.join()
    first = next((t for t, line in arrivals if t > started + 1.0 and '"C5"' in line), None)
    if first is not None:
        lags.append((first - started - 1.0) * 1000)
print('lag from a change of note to its first reading, wall time through the sound server')
print('(from pacat starting the second note to the line on the pipe; pacat\'s own start')
print(f'counts in): median {statistics.median(lags):.0f} ms, worst {max(lags):.0f} ms, '
      f'{len(lags)} runs')
PY

subprocess_tone=$work/long.raw
sox -V1 -n -r 22050 -b 16 -c 1 "$subprocess_tone" synth 6 sine 440 vol 0.5
pacat --rate=22050 --channels=1 --format=s16le "$subprocess_tone" &
player=$!
QT_QPA_PLATFORM=offscreen "$probe" 3 | tee "$work/window"
wait "$player"
updates=$(awk '$1 == "updates_per_s" { print int($2) }' "$work/window")

status=0
if ((stream_lag > 50)); then
  echo "A4 -> C5 read after $stream_lag ms of stream time: over the 50 ms target" >&2
  status=1
fi
if ((readings_per_s < 30)); then
  echo "$readings_per_s readings a second: under the 30 of the target" >&2
  status=1
fi
if ((updates < 30)); then
  echo "the window showed its readings $updates times a second: under the 30 of the target" >&2
  status=1
fi
exit $status
