"""What `cmake --install` puts where Python and Vamp hosts look: the module
with its stub, the plugin library with its RDF and category files."""

import glob
import os
import subprocess
import sys
import tempfile
import unittest

BUILD = os.environ["QUENMORA_BUILD"]


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.TemporaryDirectory(prefix="quenmora-install-")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix.name], check=True,
                       capture_output=True)

    @classmethod
    def tearDownClass(cls):
        cls.prefix.cleanup()

    def installed(self, pattern):
        found = glob.glob(os.path.join(self.prefix.name, pattern))
        self.assertEqual(len(found), 1, pattern)
        return found[0]

    def test_the_module_imports_from_its_folder(self):
        module = self.installed("lib/python3*/dist-packages/quenmora.cpython-*.so")
        folder = os.path.dirname(module)
        self.assertTrue(os.path.isfile(os.path.join(folder, "quenmora.pyi")))
        self.assertEqual(folder, os.path.join(
            self.prefix.name, f"lib/python3.{sys.version_info.minor}/dist-packages"))
        environment = {**os.environ, "PYTHONPATH": folder}
        result = subprocess.run(
            [sys.executable, "-c", "import quenmora; print(quenmora.__file__); "
             "print(len(quenmora.synth(440, [100])))"],
            check=True, capture_output=True, text=True, env=environment)
        self.assertEqual(result.stdout.split(), [module, "11025"])

    def test_hosts_find_the_plugins_in_the_vamp_folder(self):
        folder = os.path.join(self.prefix.name, "lib/vamp")
        for name in ["quenmora.so", "quenmora.n3", "quenmora.cat"]:
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)
        listing = subprocess.run(["vamp-simple-host", "--list-ids"], check=True,
                                 capture_output=True, text=True,
                                 env={**os.environ, "VAMP_PATH": folder}).stdout
        self.assertIn("vamp:quenmora:pitch", listing.split())


if __name__ == "__main__":
    unittest.main()
