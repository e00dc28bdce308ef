"""quenmora.so in a real Vamp host: vamp-simple-host lists its plugins and
reads, through quenmora:pitch, what quenmora-cli analyze reads."""

import glob
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from quenmora_testing import cli_readings, make_sound, make_sounds

HOST = "vamp-simple-host"


def host_lines(plugin, output, path):
    """(seconds, the words after the stamp) per feature of one output."""
    result = subprocess.run([HOST, f"quenmora:{plugin}:{output}", path], check=True,
                            capture_output=True, text=True)
    lines = []
    for line in result.stdout.splitlines():
        stamp, _, words = line.partition(":")
        lines.append((f"{float(stamp):.6f}", words.split()))
    return lines


def host_features(path, output):
    """(seconds, values) per feature of one output of quenmora:pitch."""
    return [(stamp, [int(float(v)) for v in words])
            for stamp, words in host_lines("pitch", output, path)]


def expected_features(path, *options):
    """The command's readings as the plugin's two outputs tell them: only the
    frames that found a fundamental have features."""
    found = [row for row in cli_readings(path, *options) if row[2] is not None]
    return ([(seconds, [int(pitch)]) for _, seconds, pitch, _ in found],
            [(seconds, levels) for _, seconds, _, levels in found])


class PluginInAHost(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="quenmora-vamp-")
        cls.sounds = make_sounds(cls.folder.name)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_the_host_lists_the_plugin_its_outputs_and_its_category(self):
        listing = subprocess.run([HOST, "--list"], check=True, capture_output=True,
                                 text=True).stdout
        self.assertIn('Quenmora Pitch and Harmonics, "pitch" [Quenmora]', listing)
        self.assertIn('Pitch, "pitch"', listing)
        self.assertIn('Harmonic levels, "harmonics"', listing)
        self.assertIn("> Low Level Features", listing)
        ids = subprocess.run([HOST, "--list-ids"], check=True, capture_output=True,
                             text=True).stdout
        self.assertIn("vamp:quenmora:pitch", ids.split())
        self.assertIn("vamp:quenmora:precise", ids.split())
        self.assertIn('Quenmora Precise Pitch, "precise" [Quenmora]', listing)
        for output in ['Fundamental, "f0"', 'Confidence, "confidence"', 'Cents off the note, "cents"']:
            self.assertIn(output, listing)

    def test_readings_equal_the_commands(self):
        # Hosts hand every sound over as floats, so that an 8-bit file reaches
        # the plugin as the 16-bit sound it stands for, not as the 8-bit
        # samples the command analyses.
        sixteen_bit = {name: path for name, path in self.sounds.items() if "8bit" not in name}
        for name, path in sixteen_bit.items():
            with self.subTest(sound=name):
                pitch, harmonics = expected_features(path)
                got_pitch = host_features(path, "pitch")
                got_harmonics = host_features(path, "harmonics")
                self.assertEqual(got_pitch[:len(pitch)], pitch)
                self.assertEqual(got_harmonics[:len(harmonics)], harmonics)
                # The host pads the sound with silence up to whole blocks and
                # one block more, so up to two frames more may reach into it,
                # after every frame the command reads.
                self.assertLessEqual(len(got_pitch) - len(pitch), 2)


    def test_precise_readings_equal_the_commands(self):
        # The host prints single-precision values to six digits; the command
        # prints the pitch to 0.01 Hz, the confidence to 0.01, the cents to 0.1.
        for name, path in self.sounds.items():
            if "8bit" in name:
                continue
            with self.subTest(sound=name):
                rows = cli_readings(path, "--detector", "precise")
                confidence = host_lines("precise", "confidence", path)
                self.assertLessEqual(len(confidence) - len(rows), 2)
                for (_, seconds, _, (level, _, _), _), (stamp, words) in zip(rows, confidence):
                    self.assertEqual(stamp, seconds)
                    self.assertAlmostEqual(float(words[0]), float(level), delta=0.0051)
                voiced = [row for row in rows if row[2] is not None]
                f0 = host_lines("precise", "f0", path)
                cents = host_lines("precise", "cents", path)
                self.assertEqual(len(f0), len(cents))
                self.assertLessEqual(len(f0) - len(voiced), 2)
                for row, (f0_stamp, hz), (cents_stamp, off) in zip(voiced, f0, cents):
                    _, seconds, pitch, (_, note, cents_text), _ = row
                    self.assertEqual((f0_stamp, cents_stamp), (seconds, seconds))
                    self.assertAlmostEqual(float(hz[0]), float(pitch), delta=0.0051)
                    self.assertAlmostEqual(float(off[0]), float(cents_text), delta=0.051)
                    self.assertEqual(off[1], note)


class SonicVisualiser(unittest.TestCase):
    """Sonic Visualiser scans the plugin library at start-up, with a helper
    process that loads each library, and reads its RDF; its log tells what it
    found. It runs on Qt's offscreen platform, so no display is needed."""

    @unittest.skipUnless(shutil.which("sonic-visualiser"), "sonic-visualiser is not installed")
    def test_its_plugin_scan_finds_both_plugins_and_their_outputs(self):
        home = tempfile.mkdtemp(prefix="quenmora-sv-")
        self.addCleanup(shutil.rmtree, home, True)
        environment = {**os.environ, "HOME": home, "QT_QPA_PLATFORM": "offscreen",
                       "XDG_RUNTIME_DIR": home}
        program = subprocess.Popen(["sonic-visualiser", "--no-audio", "--no-splash", "--no-osc"],
                                   env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        wanted = ['output "f0" of plugin "precise" in library quenmora',
                  'output "harmonics" of plugin "pitch" in library quenmora']
        log = ""
        try:
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline and not all(line in log for line in wanted):
                time.sleep(0.2)
                logs = glob.glob(os.path.join(home, ".local/share/**/sv-debug.log"), recursive=True)
                if logs:
                    with open(logs[0], errors="replace") as text:
                        log = text.read()
        finally:
            program.send_signal(signal.SIGTERM)
            try:
                program.wait(timeout=20)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()
        library = os.path.join(os.environ["VAMP_PATH"], "quenmora.so")
        self.assertIn(f"SUCCESS|{library}|", log)
        for line in wanted:
            self.assertIn(line, log)


if __name__ == "__main__":
    unittest.main()
