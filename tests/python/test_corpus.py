"""Corpus runs: examples/dask_corpus.py on Dask clusters, and an
interrupted `analyze --output-dir` taken up again, against quenmora-cli."""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import dask.distributed

from quenmora_testing import CLI, make_sound, scratch_folder

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "dask_corpus.py")
FORMAT = ["-r", "22050", "-b", "16", "-c", "1"]


def make_corpus(folder, count, seconds):
    """`count` tones and glides in two sub-folders, and one broken file."""
    paths = []
    for k in range(count):
        low, high = 100 + 7 * k, 100 + 11 * k
        effects = ["synth", str(seconds), "sine", f"{low}-{high}" if k % 3 else str(low),
                   "gain", str(-3 - k % 10)]
        sub = os.path.join(folder, "a" if k % 2 else "b")
        os.makedirs(sub, exist_ok=True)
        paths.append(make_sound(sub, f"tone-{k:03d}.wav", FORMAT, effects))
    return paths


def read_text(path):
    with open(path) as text:
        return text.read()


def jsonl_values(text):
    return [json.loads(line) for line in text.splitlines()]


class DaskExample(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="quenmora-corpus-")
        cls.corpus = os.path.join(cls.folder.name, "corpus")
        cls.paths = sorted(make_corpus(cls.corpus, 200, 0.3))
        cls.broken = os.path.join(cls.corpus, "b", "zz-broken.wav")
        with open(cls.broken, "w") as text:
            text.write("not a sound")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def run_example(self, *options):
        output = os.path.join(scratch_folder(self), "out.jsonl")
        run = subprocess.run([sys.executable, EXAMPLE, self.corpus, output, *options],
                             capture_output=True, text=True, timeout=600)
        return run, jsonl_values(read_text(output))

    def cli_values(self, paths):
        run = subprocess.run([CLI, "analyze", "--jsonl", *paths], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return jsonl_values(run.stdout)

    def test_two_hundred_files_on_a_local_cluster_of_four_workers(self):
        run, values = self.run_example("--workers", "4")
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn("200 of 201 files analysed", run.stderr)
        errors = [value for value in values if "error" in value]
        self.assertEqual(len(errors), 1)
        self.assertEqual(errors[0]["file"], self.broken)
        self.assertIn("No Wave", errors[0]["error"])
        readings = [value for value in values if "error" not in value]
        self.assertEqual(len({value["file"] for value in readings}), 200)
        self.assertEqual(readings, self.cli_values(self.paths))

    def test_a_running_cluster_given_by_its_address(self):
        folder = os.path.join(scratch_folder(self), "few")
        paths = sorted(make_corpus(folder, 12, 0.5))
        with dask.distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                           dashboard_address=None) as cluster:
            output = os.path.join(scratch_folder(self), "out.jsonl")
            run = subprocess.run([sys.executable, EXAMPLE, folder, output,
                                  "--scheduler", cluster.scheduler_address],
                                 capture_output=True, text=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(jsonl_values(read_text(output)), self.cli_values(paths))

    def test_wrong_arguments_are_refused(self):
        for options in [["--workers", "0"], ["--workers", "many"]]:
            with self.subTest(options=options):
                run = subprocess.run([sys.executable, EXAMPLE, self.corpus, "out.jsonl", *options],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 2)
        run = subprocess.run([sys.executable, EXAMPLE, self.broken, "out.jsonl"],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("is not a folder", run.stderr)


class InterruptedOutputFolder(unittest.TestCase):
    def test_a_run_killed_half_way_is_taken_up_where_it_stopped(self):
        folder = scratch_folder(self)
        paths = sorted(make_corpus(os.path.join(folder, "corpus"), 24, 2))
        slow = ["--frame", "256", "--hop", "8", "--threads", "1"]
        stopped = os.path.join(folder, "stopped")
        index = os.path.join(stopped, "index.csv")

        run = subprocess.Popen([CLI, "analyze", *slow, "--output-dir", stopped, *paths])
        while run.poll() is None:
            if os.path.exists(index) and len(read_text(index).splitlines()) > 3:
                run.send_signal(signal.SIGKILL)
                break
            time.sleep(0.01)
        run.wait()
        done_then = [name for name in os.listdir(stopped) if name.endswith(".wav.csv")]
        self.assertLess(len(done_then), len(paths), "the run ended before it was stopped")

        resumed = subprocess.run([CLI, "analyze", *slow, "--output-dir", stopped, *paths],
                                 capture_output=True, text=True)
        self.assertEqual(resumed.returncode, 0, resumed.stderr)
        whole = os.path.join(folder, "whole")
        subprocess.run([CLI, "analyze", *slow, "--output-dir", whole, *paths], check=True)

        self.assertEqual(sorted(os.listdir(stopped)), sorted(os.listdir(whole)))
        for name in os.listdir(whole):
            if name != "index.csv":
                self.assertEqual(read_text(os.path.join(stopped, name)),
                                 read_text(os.path.join(whole, name)), name)
        statuses = [line.split(",")[2] for line in read_text(index).splitlines()[1:]]
        self.assertEqual(len(statuses), len(paths))
        self.assertGreaterEqual(statuses.count("done before"), 3)
        self.assertGreater(statuses.count("analysed"), 0)


if __name__ == "__main__":
    unittest.main()
