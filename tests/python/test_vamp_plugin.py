"""quenmora.so in a real Vamp host: vamp-simple-host lists its plugins and
reads, through quenmora:pitch, what quenmora-cli analyze reads."""

import os
import subprocess
import tempfile
import unittest

from quenmora_testing import cli_readings, make_sound, make_sounds

HOST = "vamp-simple-host"


def host_features(path, output):
    """(seconds, values) per feature of one output of quenmora:pitch."""
    result = subprocess.run([HOST, "quenmora:pitch:" + output, path], check=True,
                            capture_output=True, text=True)
    features = []
    for line in result.stdout.splitlines():
        stamp, _, values = line.partition(":")
        features.append((f"{float(stamp):.6f}", [int(float(v)) for v in values.split()]))
    return features


def expected_features(path, *options):
    """The command's readings as the plugin's two outputs tell them: only the
    frames that found a fundamental have features."""
    found = [row for row in cli_readings(path, *options) if row[2] is not None]
    return ([(seconds, [pitch]) for _, seconds, pitch, _ in found],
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


if __name__ == "__main__":
    unittest.main()
