"""quenmora-cli notes on scales made by sox, its MIDI files read back by mido."""

import csv
import os
import subprocess
import unittest

import mido

from quenmora_testing import CLI, make_sound, scratch_folder

SCALE = [("C4", 60, 261.626), ("D4", 62, 293.665), ("E4", 64, 329.628), ("F4", 65, 349.228),
         ("G4", 67, 391.995), ("A4", 69, 440.0), ("B4", 71, 493.883), ("C5", 72, 523.251)]


def make_scale(folder, name, rate="22050", channels="1", cents=0.0):
    """C4 ... C5, 0.5 s a note, each `cents` off its equal-tempered pitch."""
    parts = []
    for k, (_, _, hz) in enumerate(SCALE):
        parts.append(make_sound(folder, f"{name}-{k}.wav", ["-r", rate, "-b", "16", "-c", channels],
                                ["synth", "0.5", "sine", str(hz * 2 ** (cents / 1200)), "gain", "-6"]))
    path = os.path.join(folder, name + ".wav")
    subprocess.run(["sox", *parts, path], check=True)
    return path


def midi_notes(path):
    """(note, onset s, offset s, velocity) of each note, and the bends, in order."""
    midi = mido.MidiFile(path)
    tempo = 500000
    now = 0.0
    started = {}
    found = []
    bends = []
    for message in midi.tracks[0]:
        now += mido.tick2second(message.time, midi.ticks_per_beat, tempo)
        if message.type == "set_tempo":
            tempo = message.tempo
        elif message.type == "note_on" and message.velocity > 0:
            started[message.note] = (now, message.velocity)
        elif message.type in ("note_off", "note_on"):
            onset, velocity = started.pop(message.note)
            found.append((message.note, onset, now, velocity))
        elif message.type == "pitchwheel":
            bends.append(message.pitch)
    return midi, found, bends


def run_notes(*arguments):
    return subprocess.run([CLI, "notes", *arguments], capture_output=True, text=True)


class NotesOfAScale(unittest.TestCase):
    def setUp(self):
        self.folder = scratch_folder(self)

    def assert_scale(self, found, onset_tolerance=0.030):
        self.assertEqual([note for note, *_ in found], [midi for _, midi, _ in SCALE])
        for k, (_, onset, offset, velocity) in enumerate(found):
            self.assertLess(abs(onset - 0.5 * k), onset_tolerance, f"note {k}")
            self.assertGreater(offset - onset, 0.4)
            self.assertTrue(90 <= velocity <= 120)

    def test_the_midi_file_reads_back_as_the_eight_notes(self):
        for rate, channels in [("22050", "1"), ("44100", "2")]:
            with self.subTest(rate=rate, channels=channels):
                scale = make_scale(self.folder, f"scale-{rate}", rate, channels)
                output = os.path.join(self.folder, "scale.mid")
                run = run_notes(scale, "-o", output)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout, "notes: 8\n")
                midi, found, bends = midi_notes(output)
                self.assertEqual((midi.type, midi.ticks_per_beat, len(midi.tracks)), (0, 480, 1))
                self.assertEqual(bends, [])
                self.assert_scale(found)

    def test_tempo_and_bends(self):
        scale = make_scale(self.folder, "sharp", cents=30.0)
        output = os.path.join(self.folder, "sharp.mid")
        self.assertEqual(run_notes("--tempo", "90", "--bend", scale, "-o", output).returncode, 0)
        midi, found, bends = midi_notes(output)
        tempos = [message.tempo for message in midi.tracks[0] if message.type == "set_tempo"]
        self.assertEqual(tempos, [mido.bpm2tempo(90)])
        self.assert_scale(found)
        # 30 cents of a bend range of 200 each way; the last bend sets it back.
        self.assertEqual(len(bends), 9)
        for bend in bends[:-1]:
            self.assertAlmostEqual(bend, round(30 / 200 * 8192), delta=25)
        self.assertEqual(bends[-1], 0)

    def test_the_csv_holds_the_same_notes(self):
        scale = make_scale(self.folder, "scale")
        output = os.path.join(self.folder, "scale.csv")
        self.assertEqual(run_notes(scale, "-o", output).returncode, 0)
        with open(output, newline="") as text:
            rows = list(csv.DictReader(text))
        self.assertEqual([row["name"] for row in rows], [name for name, _, _ in SCALE])
        for row, (_, midi, hz) in zip(rows, SCALE):
            self.assertEqual(int(row["note"]), midi)
            self.assertAlmostEqual(float(row["pitch_hz"]), hz, delta=0.1)
        midi_output = os.path.join(self.folder, "scale.mid")
        self.assertEqual(run_notes(scale, "-o", midi_output).returncode, 0)
        _, found, _ = midi_notes(midi_output)
        for row, (_, onset, _, velocity) in zip(rows, found):
            self.assertAlmostEqual(float(row["onset_s"]), onset, delta=0.002)
            self.assertEqual(int(row["velocity"]), velocity)

    def test_the_windows_detector_finds_the_same_notes(self):
        scale = make_scale(self.folder, "scale")
        output = os.path.join(self.folder, "window.mid")
        self.assertEqual(run_notes("--detector", "window", scale, "-o", output).returncode, 0)
        _, found, _ = midi_notes(output)
        self.assertEqual([note for note, *_ in found], [midi for _, midi, _ in SCALE])

    def test_refusals(self):
        scale = make_scale(self.folder, "scale")
        cases = [
            (["missing.wav", "-o", os.path.join(self.folder, "x.mid")], 1, "missing.wav"),
            ([scale, "-o", os.path.join(self.folder, "x.txt")], 2, "a .mid or a .csv file"),
            ([scale], 2, "missing option '-o OUT.mid'"),
            ([scale, "-o", "x.mid", "--tempo", "0"], 2, "invalid value '0' for --tempo"),
            ([scale, "-o", "x.mid", "--min-confidence", "2"], 2, "--min-confidence"),
            ([scale, "-o", os.path.join(self.folder, "no", "x.mid")], 1, "cannot write the notes"),
        ]
        for arguments, status, message in cases:
            with self.subTest(arguments=arguments):
                run = run_notes(*arguments)
                self.assertEqual(run.returncode, status)
                self.assertIn(message, run.stderr)


if __name__ == "__main__":
    unittest.main()
