"""Scores the precise detector, the window's detector, aubio and Praat on the
generated set (make_set.py), side by side.

Each detector reads every file; each of its frames is judged against the
truth at the frame's centre. Steady frames (past a note's attack, before its
end, not gliding) count towards: within 50 cents, within 10 cents, an octave
off (12 or 24 semitones, within 50 cents), and unvoiced. Frames of the gaps
between notes, away from their edges, count as voicing errors when a detector
gives a pitch there. Speech has no truth: its pauses (frames 40 dB below the
loudest) are voicing errors when given a pitch, and its other frames are
compared with the pitch that Praat and aubio's yin agree on within 50 cents.

usage: evaluate.py QUENMORA_CLI SET_FOLDER [JOBS [DETECTOR,...]]
"""

import collections
import concurrent.futures
import math
import os
import subprocess
import sys
import tempfile
import wave

HOP = 256
FRAME = 2048

PRAAT_SCRIPT = """form Pitch
    sentence File
    sentence Out
    positive Floor
    positive Ceiling
endform
Read from file: file$
To Pitch (ac): 0.01, floor, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, ceiling
frames = Get number of frames
for i to frames
    t = Get time from frame number: i
    f = Get value in frame: i, "Hertz"
    if f = undefined
        f = 0
    endif
    appendFileLine: out$, fixed$(t, 4), " ", fixed$(f, 3)
endfor
"""


def rate_of(path):
    with wave.open(path, "rb") as sound:
        return sound.getframerate()


def run(command):
    """The standard output of a command and the processor time it took."""
    with tempfile.TemporaryFile() as out:
        child = subprocess.Popen(command, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            raise RuntimeError("failed: %s" % " ".join(command))
        out.seek(0)
        return out.read().decode(), usage.ru_utime + usage.ru_stime


def quenmora(cli, detector):
    def read(path):
        rate = rate_of(path)
        text, cpu = run([cli, "analyze", "--detector", detector, "--hop", str(HOP), path])
        frames = []
        for line in text.splitlines()[1:]:
            fields = line.split(",")
            centre = float(fields[1]) + FRAME / 2 / rate
            frames.append((centre, float(fields[2]) if fields[2] else 0.0))
        return frames, cpu
    return read


def aubio(method):
    def read(path):
        rate = rate_of(path)
        text, cpu = run(["aubio", "pitch", "-m", method, "-B", str(FRAME), "-H", str(HOP), path])
        frames = []
        for line in text.splitlines():
            time, hz = line.split()
            # The buffer of a reading ends one hop after its time stamp.
            centre = float(time) + (HOP - FRAME / 2) / rate
            frames.append((centre, max(0.0, float(hz))))
        return frames, cpu
    return read


def praat(floor, ceiling, script):
    def read(path):
        with tempfile.NamedTemporaryFile(suffix=".txt", delete=False) as out:
            name = out.name
        try:
            _, cpu = run(["praat", "--run", script, path, name, str(floor), str(ceiling)])
            with open(name) as lines:
                frames = [tuple(map(float, line.split())) for line in lines if line.strip()]
        finally:
            os.remove(name)
        return frames, cpu
    return read


def read_truth(path):
    pitch, steady = [], []
    with open(path) as lines:
        for line in lines:
            _, hz, flag = line.split()
            pitch.append(float(hz))
            steady.append(flag == "1")
    return pitch, steady


def cents(hz, reference):
    return 1200.0 * math.log2(hz / reference)


class Score:
    def __init__(self):
        self.counts = collections.Counter()

    def add(self, other):
        self.counts.update(other.counts)

    def percent(self, what, of):
        total = self.counts[of]
        return 100.0 * self.counts[what] / total if total else float("nan")


GAP_MARGIN_MS = 60


def score_notes(frames, truth, judge_gaps):
    pitch, steady = truth
    score = Score()
    for centre, hz in frames:
        ms = int(round(centre * 1000.0))
        if ms < 0 or ms >= len(pitch):
            continue
        true_hz = pitch[ms]
        if steady[ms]:
            score.counts["steady"] += 1
            if hz <= 0.0:
                score.counts["unvoiced"] += 1
                continue
            off = abs(cents(hz, true_hz))
            if off <= 50.0:
                score.counts["within50"] += 1
            if off <= 10.0:
                score.counts["within10"] += 1
            if abs(off - 1200.0) <= 50.0 or abs(off - 2400.0) <= 50.0:
                score.counts["octave"] += 1
        elif judge_gaps and true_hz == 0.0:
            window = pitch[max(0, ms - GAP_MARGIN_MS):ms + GAP_MARGIN_MS + 1]
            if any(window):
                continue
            score.counts["gap"] += 1
            if hz > 0.0:
                score.counts["voiced_gap"] += 1
    return score


def score_glide(frames, truth):
    """The voiced frames of a glide, past the edges of its notes."""
    pitch, _ = truth
    score = Score()
    edge = 100
    for centre, hz in frames:
        ms = int(round(centre * 1000.0))
        if ms < edge or ms + edge >= len(pitch):
            continue
        window = pitch[ms - edge:ms + edge + 1]
        if not all(window):
            continue
        score.counts["steady"] += 1
        if hz <= 0.0:
            score.counts["unvoiced"] += 1
        else:
            off = abs(cents(hz, pitch[ms]))
            score.counts["within50"] += off <= 50.0
            score.counts["within10"] += off <= 10.0
            score.counts["octave"] += abs(off - 1200.0) <= 50.0
    return score


def pauses(path, frames):
    """The frame centres of a speech file that lie in its pauses."""
    with wave.open(path, "rb") as sound:
        rate = sound.getframerate()
        data = sound.readframes(sound.getnframes())
    samples = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data), 2)]
    half = int(0.015 * rate)

    def level(centre):
        at = int(centre * rate)
        part = samples[max(0, at - half):at + half]
        return math.sqrt(sum(x * x for x in part) / len(part)) if part else 0.0

    loudest = max(level(c) for c, _ in frames)
    return {c for c, _ in frames if level(c) < loudest * 0.01}


def main():
    # Praat reads names relative to its script's folder.
    cli, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    script = os.path.join(tempfile.mkdtemp(), "pitch.praat")
    with open(script, "w") as out:
        out.write(PRAAT_SCRIPT)
    detectors = collections.OrderedDict([
        ("precise", quenmora(cli, "precise")),
        ("window", quenmora(cli, "window")),
        ("Praat ac 75", praat(75, 2400, script)),
        ("Praat ac 40", praat(40, 2400, script)),
        ("aubio yin", aubio("yin")),
        ("aubio yinfft", aubio("yinfft")),
    ])
    if len(sys.argv) > 4:
        chosen = sys.argv[4].split(",")
        # Speech is judged against Praat and aubio's yin.
        detectors = collections.OrderedDict(
            (d, read) for d, read in detectors.items()
            if d in chosen or d in ("Praat ac 75", "aubio yin"))
    files = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".wav"))

    def read_all(name):
        path = os.path.join(folder, name + ".wav")
        return name, {d: read(path) for d, read in detectors.items()}

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        readings = dict(pool.map(read_all, files))

    groups = collections.OrderedDict((g, collections.defaultdict(Score)) for g in [
        "notes, clean, 8-48 kHz", "piano", "strings (vibrato)", "clarinet", "weak fundamental",
        "missing fundamental", "flute", "brass", "organ", "voice (vibrato)",
        "quiet, reverb, 8-bit, stereo", "20 dB SNR", "sine/square/saw at 0 dB SNR",
        "other timbres at 0 dB SNR", "glides"])
    gaps = collections.defaultdict(Score)
    speech = collections.defaultdict(Score)
    cpu = collections.Counter()
    for name, by_detector in readings.items():
        for detector, (_, seconds) in by_detector.items():
            cpu[detector] += seconds
        if name.startswith("speech"):
            path = os.path.join(folder, name + ".wav")
            praat_frames = by_detector["Praat ac 75"][0]
            quiet = pauses(path, praat_frames)
            yin = by_detector["aubio yin"][0]
            for detector, (frames, _) in by_detector.items():
                score = Score()
                reference = dict(praat_frames)
                for centre, hz in frames:
                    nearest = min(reference, key=lambda c: abs(c - centre)) if reference else None
                    if nearest is None:
                        continue
                    if nearest in quiet:
                        score.counts["gap"] += 1
                        score.counts["voiced_gap"] += hz > 0.0
                        continue
                    ref = reference[nearest]
                    other = min(yin, key=lambda f: abs(f[0] - centre))[1]
                    if ref > 0.0 and other > 0.0 and abs(cents(other, ref)) <= 50.0:
                        score.counts["steady"] += 1
                        if hz > 0.0 and abs(cents(hz, ref)) <= 50.0:
                            score.counts["within50"] += 1
                        if hz <= 0.0:
                            score.counts["unvoiced"] += 1
                speech[detector].add(score)
            continue
        timbre, condition = name.rsplit("-", 1)
        truth = read_truth(os.path.join(folder, name + ".truth"))
        for detector, (frames, _) in by_detector.items():
            if timbre == "glide":
                if condition != "snr0":
                    groups["glides"][detector].add(score_glide(frames, truth))
                continue
            score = score_notes(frames, truth, judge_gaps=condition != "reverb")
            gaps[detector].add(score)
            tone = timbre in ("sine", "square", "saw")
            if condition == "snr0":
                groups["sine/square/saw at 0 dB SNR" if tone else "other timbres at 0 dB SNR"][
                    detector].add(score)
            elif condition == "snr20":
                groups["20 dB SNR"][detector].add(score)
            elif condition in ("quiet", "reverb", "bits8", "stereo"):
                groups["quiet, reverb, 8-bit, stereo"][detector].add(score)
            else:
                groups["notes, clean, 8-48 kHz"][detector].add(score)
                label = {"strings": "strings (vibrato)", "voice": "voice (vibrato)",
                         "weak_fundamental": "weak fundamental",
                         "missing_fundamental": "missing fundamental"}.get(timbre, timbre)
                if label in groups:
                    groups[label][detector].add(score)

    names = list(detectors)

    def table(title, rows, what, of):
        print("\n%s\n" % title)
        print("| | " + " | ".join(names) + " |")
        print("|---" * (len(names) + 1) + "|")
        for label, by_detector in rows:
            cells = ["%.1f %%" % by_detector[d].percent(what, of) for d in names]
            print("| %s | %s |" % (label, " | ".join(cells)))

    rows = list(groups.items())
    table("Steady frames within 50 cents", rows, "within50", "steady")
    table("Steady frames within 10 cents", rows, "within10", "steady")
    table("Steady frames an octave off", rows, "octave", "steady")
    table("Steady frames read as unvoiced", rows, "unvoiced", "steady")
    table("Voicing errors", [("pitch given in the gaps between notes", gaps),
                             ("pitch given in the pauses of speech", speech)], "voiced_gap", "gap")
    table("Speech: frames where Praat and aubio yin agree", [
        ("within 50 cents of them", speech), ("read as unvoiced", speech)][:1], "within50", "steady")
    print("\nProcessor time over the whole set (s): " +
          ", ".join("%s %.1f" % (d, cpu[d]) for d in names))


if __name__ == "__main__":
    main()
