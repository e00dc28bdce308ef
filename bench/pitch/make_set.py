"""Writes the generated evaluation set of the precise pitch detector.

Every track is a run of notes from MIDI 28 to 96 with known pitch, one timbre
per track, under one condition per file. Beside each WAV file lies its truth:
one line per millisecond with the pitch in Hz, 0 where no note sounds, and
whether the note is steady there (past its attack, before its end, neither
gliding nor in a vibrato's test track).

usage: make_set.py FOLDER
"""

import json
import math
import os
import subprocess
import sys
import wave

import numpy as np

NOTES = list(range(28, 97, 4))  # MIDI 28 ... 96
NOTE_SECONDS = 0.8
GAP_SECONDS = 0.2
EDGE_SECONDS = 0.1  # of each note, not counted as steady
BASE_RATE = 44100


def midi_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def partial_sum(f0_track, rate, levels, stretch=0.0, decay=None, phases=None):
    """Partials k = 1 ... len(levels) of a pitch track, each at k·f0·√(1 + B k²),
    silent above the Nyquist frequency."""
    out = np.zeros_like(f0_track)
    phase_of_f0 = 2.0 * np.pi * np.cumsum(f0_track) / rate
    t = np.arange(len(f0_track)) / rate
    for k, level in enumerate(levels, start=1):
        if level == 0.0:
            continue
        factor = k * math.sqrt(1.0 + stretch * k * k)
        if factor * f0_track.max() >= 0.45 * rate:
            break
        start = 0.0 if phases is None else phases[k - 1]
        partial = level * np.sin(factor * phase_of_f0 + start)
        if decay is not None:
            partial *= np.exp(-t * decay * (1.0 + 0.15 * k))
        out += partial
    return out


def noise(count, rng, colour_pole=0.0):
    white = rng.standard_normal(count)
    if colour_pole == 0.0:
        return white
    coloured = np.empty_like(white)
    last = 0.0
    for i, value in enumerate(white):
        last = colour_pole * last + value
        coloured[i] = last
    return coloured / np.std(coloured)


def envelope(count, rate, attack=0.02, release=0.05):
    env = np.ones(count)
    a = max(1, int(attack * rate))
    r = max(1, int(release * rate))
    env[:a] = np.linspace(0.0, 1.0, a)
    env[-r:] *= np.linspace(1.0, 0.0, r)
    return env


def glottal_levels(count):
    # The spectrum of a glottal pulse falls by about 12 dB per octave.
    return [1.0 / k ** 2 for k in range(1, count + 1)]


def vowel_formants(signal, rate):
    """The vowel 'a' (formants 700, 1200, 2600 Hz) by three resonators."""
    out = signal
    for centre, bandwidth in ((700, 110), (1220, 120), (2600, 160)):
        if centre >= 0.45 * rate:
            continue
        r = math.exp(-math.pi * bandwidth / rate)
        theta = 2.0 * math.pi * centre / rate
        a1, a2 = -2.0 * r * math.cos(theta), r * r
        y = np.zeros_like(out)
        y1 = y2 = 0.0
        gain = 1.0 - r
        for i, x in enumerate(out):
            y0 = gain * x - a1 * y1 - a2 * y2
            y[i] = y0
            y2, y1 = y1, y0
        out = y + 0.3 * out
    return out


def make_note(timbre, midi, rate, rng):
    """The samples of one note and its pitch track (Hz per sample)."""
    count = int(NOTE_SECONDS * rate)
    t = np.arange(count) / rate
    f0 = midi_hz(midi) * 2.0 ** (rng.uniform(-0.3, 0.3) / 12.0)  # off the tempered grid
    track = np.full(count, f0)
    steady = True
    harmonics = 40
    if timbre == "piano":
        stretch = 4e-5 * 2.0 ** ((midi - 28) / 24.0)
        levels = [1.0 / k ** 0.7 for k in range(1, harmonics + 1)]
        tone = partial_sum(track, rate, levels, stretch=stretch, decay=1.5 + (midi - 28) / 20.0)
        hammer = noise(count, rng) * np.exp(-t / 0.008) * 0.5
        tone = tone + hammer
        # The first partial of a stiff string lies above f0.
        track = track * math.sqrt(1.0 + stretch)
    elif timbre == "strings":
        vibrato = 20.0 * np.sin(2.0 * np.pi * 5.5 * t) * np.clip((t - 0.15) / 0.2, 0.0, 1.0)
        track = f0 * 2.0 ** (vibrato / 1200.0)
        levels = [1.0 / k for k in range(1, harmonics + 1)]
        tone = partial_sum(track, rate, levels) + 0.03 * noise(count, rng)
        steady = "vibrato"
    elif timbre == "clarinet":
        levels = [(1.0 if k % 2 else 0.05) / k for k in range(1, harmonics + 1)]
        tone = partial_sum(track, rate, levels)
    elif timbre == "weak_fundamental":
        levels = [0.05] + [1.0 / (k - 1) for k in range(2, harmonics + 1)]
        tone = partial_sum(track, rate, levels)
    elif timbre == "missing_fundamental":
        levels = [0.0] + [1.0 / (k - 1) for k in range(2, 9)]
        tone = partial_sum(track, rate, levels)
    elif timbre == "flute":
        levels = [1.0, 0.3, 0.1, 0.04]
        tone = partial_sum(track, rate, levels) + 0.06 * noise(count, rng, 0.9)
    elif timbre == "brass":
        scoop = -40.0 * np.exp(-t / 0.03)
        track = f0 * 2.0 ** (scoop / 1200.0)
        levels = [1.0 / k ** 0.5 for k in range(1, harmonics + 1)]
        tone = partial_sum(track, rate, levels)
    elif timbre == "organ":
        levels = [1.0, 1.0, 0.0, 0.8, 0.0, 0.0, 0.0, 0.5]
        tone = partial_sum(track, rate, levels)
    elif timbre == "voice":
        jitter = np.cumsum(rng.standard_normal(count)) / math.sqrt(rate) * 2.0
        vibrato = 15.0 * np.sin(2.0 * np.pi * 5.0 * t)
        track = f0 * 2.0 ** ((vibrato + jitter) / 1200.0)
        tone = vowel_formants(partial_sum(track, rate, glottal_levels(harmonics)), rate)
        tone += 0.02 * noise(count, rng) * np.std(tone)
        steady = "vibrato"
    elif timbre == "glide":
        cents = np.linspace(-300.0, 300.0, count)
        track = f0 * 2.0 ** (cents / 1200.0)
        levels = [1.0 / k for k in range(1, harmonics + 1)]
        tone = partial_sum(track, rate, levels)
        steady = False
    elif timbre == "sine":
        tone = partial_sum(track, rate, [1.0])
    elif timbre == "square":
        tone = partial_sum(track, rate, [(1.0 / k if k % 2 else 0.0) for k in range(1, harmonics + 1)])
    elif timbre == "saw":
        tone = partial_sum(track, rate, [1.0 / k for k in range(1, harmonics + 1)])
    else:
        raise ValueError(timbre)
    tone = tone * envelope(count, rate)
    power = np.mean(tone ** 2)
    if power == 0.0:
        return None  # every partial above the Nyquist frequency
    tone = tone / np.sqrt(power) * 0.15
    return tone, track, steady


def make_track(timbre, rate, seed):
    rng = np.random.default_rng(seed)
    gap = np.zeros(int(GAP_SECONDS * rate))
    samples = [gap]
    truth = [(np.zeros(len(gap)), np.zeros(len(gap), dtype=bool))]
    for midi in NOTES:
        note = make_note(timbre, midi, rate, rng)
        if note is None:
            continue
        tone, track, steady = note
        edge = int(EDGE_SECONDS * rate)
        steady_mask = np.zeros(len(tone), dtype=bool)
        if steady:
            steady_mask[edge:-edge] = True
        samples += [tone, gap]
        truth += [(track, steady_mask), (np.zeros(len(gap)), np.zeros(len(gap), dtype=bool))]
    sound = np.concatenate(samples)
    pitch = np.concatenate([p for p, _ in truth])
    steady = np.concatenate([s for _, s in truth])
    return sound, pitch, steady


def write_wave(path, samples, rate, channels=1):
    data = np.clip(np.round(samples * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(data.tobytes())


def write_truth(path, pitch, steady, rate, vibrato):
    """One line per millisecond: time, pitch (0 unvoiced), steady 0/1."""
    with open(path, "w") as out:
        step = rate / 1000.0
        for i in range(int(len(pitch) / step)):
            at = int(i * step)
            out.write("%.3f %.4f %d\n" % (i / 1000.0, pitch[at], 1 if steady[at] else 0))
    with open(path + ".json", "w") as out:
        json.dump({"vibrato": vibrato}, out)


def add_noise(sound, snr_db, rng):
    voiced_power = np.mean(sound[np.abs(sound) > 0] ** 2)
    return sound + rng.standard_normal(len(sound)) * math.sqrt(voiced_power / 10 ** (snr_db / 10))


TIMBRES = ["piano", "strings", "clarinet", "weak_fundamental", "missing_fundamental", "flute",
           "brass", "organ", "voice", "glide", "sine", "square", "saw"]

# Condition: (sample rate, what is done to the clean sound)
CONDITIONS = {
    "clean": (44100, None),
    "rate8k": (8000, None),
    "rate16k": (16000, None),
    "rate22k": (22050, None),
    "rate48k": (48000, None),
    "snr20": (44100, ("noise", 20)),
    "snr0": (44100, ("noise", 0)),
    "quiet": (44100, ("sox", ["vol", "0.01"])),
    "bits8": (44100, ("bits8", None)),
    "reverb": (44100, ("sox", ["reverb", "60", "50", "80"])),
    "stereo": (44100, ("stereo", None)),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for t, timbre in enumerate(TIMBRES):
        for c, (condition, (rate, change)) in enumerate(CONDITIONS.items()):
            name = os.path.join(folder, "%s-%s" % (timbre, condition))
            sound, pitch, steady = make_track(timbre, rate, seed=1000 * t + 7)
            rng = np.random.default_rng(1000 * t + c)
            channels = 1
            if change and change[0] == "noise":
                sound = add_noise(sound, change[1], rng)
            if change and change[0] == "stereo":
                # The second channel a little later and darker, as a second microphone hears it.
                delayed = np.concatenate([np.zeros(30), sound[:-30]])
                darker = np.convolve(delayed, np.ones(4) / 4.0, mode="same")
                sound = np.stack([sound, darker], axis=1).reshape(-1)
                channels = 2
            peak = np.max(np.abs(sound))
            if peak > 0.99:
                sound = sound * (0.99 / peak)
            if change and change[0] in ("sox", "bits8"):
                raw = name + "-source.wav"
                write_wave(raw, sound, rate)
                effect = change[1] if change[0] == "sox" else []
                bits = ["-b", "8"] if change[0] == "bits8" else ["-b", "16"]
                subprocess.run(["sox", "-V1", raw] + bits + [name + ".wav"] + effect, check=True)
                os.remove(raw)
            else:
                write_wave(name + ".wav", sound, rate, channels)
            write_truth(name + ".truth", pitch, steady, rate,
                        timbre in ("strings", "voice"))
    speech(folder)


SENTENCES = [
    "The quick brown fox jumps over the lazy dog, and then it sleeps.",
    "She sells sea shells by the sea shore; the shells she sells are surely seashells.",
    "Peter Piper picked a peck of pickled peppers. How many did he pick?",
]


def speech(folder):
    for i, sentence in enumerate(SENTENCES):
        for voice in ("en", "en+f3"):
            name = os.path.join(folder, "speech%d-%s" % (i, voice.replace("+", "_")))
            subprocess.run(["espeak-ng", "-v", voice, "-s", "140", "-w", name + ".wav", sentence],
                           check=True)


if __name__ == "__main__":
    main()
