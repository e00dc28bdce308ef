#!/usr/bin/env python3
"""How much faster quenmora.analyze reads 8 sounds on 8 Python threads than
one after the other: the module gives up the interpreter lock while it
computes, so the threads run side by side.

    PYTHONPATH=BUILD/src/python python3 bench/python/threads.py
"""

import os
import threading
import time

import numpy as np

import quenmora

RATE = 22050
SOUNDS = 8


def sounds():
    time_axis = np.arange(RATE * 20) / RATE
    return [(0.3 * np.sin(2 * np.pi * (110 + 40 * k) * time_axis)
             + 0.1 * np.sin(2 * np.pi * (330 + 120 * k) * time_axis)).astype(np.float32)
            for k in range(SOUNDS)]


def analyse(sound):
    return quenmora.analyze(sound, rate=RATE, frame=1024, hop=128, threads=1)


def main():
    arrays = sounds()
    start = time.perf_counter()
    one_by_one = [analyse(sound) for sound in arrays]
    serial = time.perf_counter() - start

    results = [None] * SOUNDS

    def work(k):
        results[k] = analyse(arrays[k])

    workers = [threading.Thread(target=work, args=(k,)) for k in range(SOUNDS)]
    start = time.perf_counter()
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    threaded = time.perf_counter() - start

    same = all(np.array_equal(a["pitch_hz"], b["pitch_hz"], equal_nan=True)
               and np.array_equal(a["harmonics"], b["harmonics"], equal_nan=True)
               for a, b in zip(one_by_one, results))
    print(f"{SOUNDS} sounds of 20 s, {len(one_by_one[0]['offset'])} frames each, "
          f"{os.cpu_count()} processors")
    print(f"one thread:  {serial:.2f} s")
    print(f"{SOUNDS} threads:   {threaded:.2f} s   ({serial / threaded:.1f} times as fast)")
    print("readings the same: " + ("yes" if same else "NO"))
    return 0 if same else 1


if __name__ == "__main__":
    raise SystemExit(main())
