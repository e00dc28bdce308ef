"""The Python module against quenmora-cli: the same readings, the same tones,
the same refusals."""

import os
import subprocess
import tempfile
import threading
import unittest
import wave

import numpy as np

import quenmora
from quenmora_testing import CLI, cli_readings, make_sound, make_sounds, module_rows, scratch_folder


def setUpModule():
    global SOUND_FOLDER, SOUNDS
    SOUND_FOLDER = tempfile.TemporaryDirectory(prefix="quenmora-sounds-")
    SOUNDS = make_sounds(SOUND_FOLDER.name)


def tearDownModule():
    SOUND_FOLDER.cleanup()


def wave_samples(path):
    with wave.open(path) as sound:
        assert sound.getsampwidth() == 2
        samples = np.frombuffer(sound.readframes(sound.getnframes()), dtype="<i2")
        return samples.reshape(-1, sound.getnchannels()), sound.getframerate()


class ReadingsEqualTheCommands(unittest.TestCase):
    def test_every_sound_with_the_default_settings(self):
        for name, path in SOUNDS.items():
            with self.subTest(sound=name):
                self.assertEqual(module_rows(quenmora.analyze(path)), cli_readings(path))

    def test_every_sound_with_the_precise_detector(self):
        for name, path in SOUNDS.items():
            with self.subTest(sound=name):
                self.assertEqual(module_rows(quenmora.analyze(path, detector="precise")),
                                 cli_readings(path, "--detector", "precise"))

    def test_the_precise_detectors_notes_follow_a4(self):
        path = SOUNDS["sine-440-22050Hz-16bit-mono.wav"]
        readings = quenmora.analyze(path, detector="precise", a4=442, frame=1024)
        self.assertEqual(module_rows(readings),
                         cli_readings(path, "--detector", "precise", "--a4", "442", "--frame", "1024"))
        voiced = readings["note"] != ""
        self.assertTrue(voiced.any())
        self.assertEqual(set(readings["note"][voiced]), {"A4"})
        self.assertTrue((readings["cents"][voiced] < -5).all())
        self.assertTrue(np.isnan(readings["cents"][~voiced]).all())
        self.assertNotIn("confidence", quenmora.analyze(path))

    def test_other_settings(self):
        cases = [
            ({"frame": 256, "hop": 100}, ["--frame", "256", "--hop", "100"]),
            ({"frame": 1024, "max_freq": 750.5}, ["--frame", "1024", "--max-freq", "750.5"]),
            ({"frame": 512, "threads": 1}, ["--frame", "512", "--threads", "1"]),
            ({"hop": 3000, "threads": 3}, ["--hop", "3000", "--threads", "3"]),
        ]
        for name in ["sweep-100-1500-22050Hz-16bit-mono.wav", "saw-330-44100Hz-16bit-stereo.wav",
                     "pluck-392-11025Hz-8bit-mono.wav"]:
            for keywords, options in cases:
                with self.subTest(sound=name, settings=keywords):
                    self.assertEqual(module_rows(quenmora.analyze(SOUNDS[name], **keywords)),
                                     cli_readings(SOUNDS[name], *options))

    def test_arrays_read_as_the_files_holding_them(self):
        for name, detector in [("sweep-100-1500-22050Hz-16bit-mono.wav", "window"),
                               ("saw-330-44100Hz-16bit-stereo.wav", "window"),
                               ("gap-330-22050Hz-16bit-mono.wav", "window"),
                               ("sweep-800-200-44100Hz-16bit-stereo.wav", "precise")]:
            samples, rate = wave_samples(SOUNDS[name])
            expected = cli_readings(SOUNDS[name], "--detector", detector)
            as_floats = samples.astype(np.float64) / 32768.0
            arrays = {
                "int16": samples,
                "float64": as_floats,
                "float32 in Fortran order": np.asfortranarray(as_floats.astype(np.float32)),
            }
            if samples.shape[1] == 1:
                arrays["one-dimensional"] = samples[:, 0]
            for kind, array in arrays.items():
                with self.subTest(sound=name, array=kind):
                    self.assertEqual(module_rows(quenmora.analyze(array, rate=rate,
                                                                  detector=detector)), expected)

    def test_types_and_shapes_of_the_result(self):
        readings = quenmora.analyze(SOUNDS["gap-330-22050Hz-16bit-mono.wav"])
        frames = len(readings["offset"])
        self.assertEqual(readings["harmonics"].shape, (frames, 20))
        self.assertEqual(readings["time_s"].dtype, np.float64)
        self.assertEqual(readings["offset"].dtype, np.int64)
        silent = np.isnan(readings["pitch_hz"])
        self.assertTrue(silent.any() and not silent.all())
        self.assertTrue(np.isnan(readings["harmonics"][silent]).all())

    def test_a_path_like_name(self):
        path = SOUNDS["sine-440-22050Hz-16bit-mono.wav"]
        import pathlib
        self.assertEqual(module_rows(quenmora.analyze(pathlib.Path(path))), cli_readings(path))
        self.assertEqual(module_rows(quenmora.analyze(os.fsencode(path))), cli_readings(path))


class Refusals(unittest.TestCase):
    def test_files_that_cannot_be_read_raise_os_error(self):
        folder = scratch_folder(self)
        not_a_sound = os.path.join(folder, "text.wav")
        with open(not_a_sound, "w") as text:
            text.write("not a sound at all")
        for path in [os.path.join(folder, "missing.wav"), not_a_sound, folder]:
            with self.subTest(path=path), self.assertRaises(OSError) as raised:
                quenmora.analyze(path)
            self.assertIn(path, str(raised.exception))
            self.assertNotIn("quenmora-cli", str(raised.exception))

    def test_arguments_the_command_refuses_raise_value_error_with_its_message(self):
        path = SOUNDS["sine-440-22050Hz-16bit-mono.wav"]
        cases = [
            ({"frame": 300}, "invalid value '300' for --frame: expected 256, 512, 1024 or 2048"),
            ({"hop": 0}, "--hop"),
            ({"max_freq": -5.0}, "invalid value '-5' for --max-freq: expected a frequency above 0 Hz"),
            ({"max_freq": float("inf")}, "--max-freq"),
            ({"threads": -1}, "--threads"),
            ({"detector": "yin"}, "invalid value 'yin' for --detector: expected window or precise"),
            ({"detector": "precise", "a4": 500.0}, "invalid value '500' for --a4"),
            ({"a4": 442.0}, "--a4 names notes, which only --detector precise gives"),
            ({"rate": 22050}, "rate is given only with an array"),
        ]
        for keywords, message in cases:
            with self.subTest(arguments=keywords), self.assertRaises(ValueError) as raised:
                quenmora.analyze(path, **keywords)
            self.assertIn(message, str(raised.exception))

    def test_sounds_and_arrays_that_cannot_be_analysed_raise_value_error(self):
        short = make_sound(scratch_folder(self), "short.wav",
                           ["-r", "22050", "-b", "16", "-c", "1"], ["synth", "0.05", "sine", "440"])
        cases = [
            (short, {}, "the sound holds 1103 sample frames, fewer than one analysis frame of 2048"),
            (np.zeros(1000, np.int16), {"rate": 22050}, "array: the sound holds 1000 sample frames"),
            (np.zeros(5000, np.int16), {}, "an array needs its sample rate"),
            (np.zeros(5000, np.int16), {"rate": 0}, "invalid sample rate 0"),
            (np.zeros(5000, np.int32), {"rate": 8000}, "int16 or float samples, not int32"),
            (np.zeros((5000, 3), np.int16), {"rate": 8000}, "one or two columns"),
            (np.zeros((2, 5000, 1), np.int16), {"rate": 8000}, "one or two columns"),
        ]
        for source, keywords, message in cases:
            with self.subTest(message=message), self.assertRaises(ValueError) as raised:
                quenmora.analyze(source, **keywords)
            self.assertIn(message, str(raised.exception))


class Tones(unittest.TestCase):
    def test_synth_equals_the_commands_wave(self):
        cases = [
            ({"freq": 440, "levels": [100]}, ["--freq", "440"]),
            ({"freq": 220, "levels": [100, 50, 25], "volume": 40, "tenths": 10},
             ["--freq", "220", "--levels", "100,50,25", "--volume", "40", "--tenths", "10"]),
            ({"freq": 1500, "levels": [80, 80, 80], "phases": [0.0, 1.5707963267948966, 3.0]},
             ["--freq", "1500", "--levels", "80,80,80", "--phases", "0,1.5707963267948966,3"]),
            ({"freq": 100, "levels": [100] * 20, "volume": 300, "tenths": 1},
             ["--freq", "100", "--levels", ",".join(["100"] * 20), "--volume", "300", "--tenths", "1"]),
        ]
        folder = scratch_folder(self)
        for keywords, options in cases:
            with self.subTest(tone=keywords):
                path = os.path.join(folder, "tone.wav")
                subprocess.run([CLI, "synth", *options, path], check=True, capture_output=True)
                expected, rate = wave_samples(path)
                tone = quenmora.synth(**keywords)
                self.assertEqual(rate, 22050)
                self.assertEqual(tone.dtype, np.int16)
                np.testing.assert_array_equal(tone, expected[:, 0])

    def test_refused_tones(self):
        cases = [
            ({"freq": 0, "levels": [100]}, "invalid value '0' for --freq"),
            ({"freq": 440, "levels": [101]}, "--levels"),
            ({"freq": 440, "levels": [1] * 21}, "too many values for --levels"),
            ({"freq": 440, "levels": [100], "tenths": 31}, "--tenths"),
            ({"freq": 440, "levels": [100], "phases": [float("nan")]}, "--phases"),
        ]
        for keywords, message in cases:
            with self.subTest(tone=keywords), self.assertRaises(ValueError) as raised:
                quenmora.synth(**keywords)
            self.assertIn(message, str(raised.exception))


class Threads(unittest.TestCase):
    def test_eight_arrays_on_eight_threads_read_as_one_by_one(self):
        rate = 22050
        time = np.arange(rate * 2) / rate
        arrays = [(0.4 * np.sin(2 * np.pi * (150 + 60 * k) * time)).astype(np.float32)
                  for k in range(8)]
        expected = [module_rows(quenmora.analyze(array, rate=rate, threads=1)) for array in arrays]
        results = [None] * 8

        def analyse(k):
            results[k] = module_rows(quenmora.analyze(arrays[k], rate=rate, threads=1))

        workers = [threading.Thread(target=analyse, args=(k,)) for k in range(8)]
        for worker in workers:
            worker.start()
        for worker in workers:
            worker.join()
        self.assertEqual(results, expected)

    def test_the_interpreter_runs_on_while_a_sound_is_analysed(self):
        long_sound = np.tile(wave_samples(SOUNDS["sweep-100-1500-22050Hz-16bit-mono.wav"])[0], (8, 1))
        worker = threading.Thread(
            target=lambda: quenmora.analyze(long_sound, rate=22050, frame=256, hop=16, threads=1))
        worker.start()
        turns = 0
        while worker.is_alive():
            turns += 1
        worker.join()
        # Holding the lock through the call would leave this thread a turn
        # or two, at the switches before and after it; a loaded machine may
        # still give it few.
        self.assertGreater(turns, 100)


class Documentation(unittest.TestCase):
    def test_docstrings_and_the_stub(self):
        self.assertIn("quenmora-cli analyze", quenmora.analyze.__doc__)
        self.assertIn("22050 Hz", quenmora.synth.__doc__)
        stub = os.path.join(os.path.dirname(quenmora.__file__), "quenmora.pyi")
        with open(stub) as text:
            source = text.read()
        compile(source, stub, "exec")
        self.assertIn("def analyze(", source)
        self.assertIn("def synth(", source)


if __name__ == "__main__":
    unittest.main()
