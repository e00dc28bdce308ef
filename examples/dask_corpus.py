#!/usr/bin/env python3
"""The pitch and harmonic levels of every sound in a folder, with Dask.

    dask_corpus.py FOLDER OUT.jsonl [--workers N] [--scheduler ADDRESS]

Each sound file under FOLDER (any the program opens, found by its extension)
is one task: quenmora.analyze reads it on a worker, exactly as
`quenmora-cli analyze` reads it. OUT.jsonl gets the readings in the format of
`quenmora-cli analyze --jsonl`, one JSON object per frame, files in name
order; a file that cannot be analysed gets one line {"file":..., "error":...}
instead, and the exit status 1 once the rest is done.

Without --scheduler the tasks run on a local cluster of N worker processes
(default: one per processor). With --scheduler they run on the Dask cluster at
ADDRESS (tcp://host:8786), whose workers must be able to import quenmora and to
read FOLDER under the same path (a shared file system).
"""

import argparse
import json
import math
import os
import sys

import dask.distributed

import quenmora


def sound_files(folder):
    """The sound files under `folder`, in name order."""
    extensions = {"." + extension for extension in quenmora.SOUND_FILE_EXTENSIONS}
    found = []
    for top, folders, names in os.walk(folder):
        folders.sort()
        found.extend(os.path.join(top, name) for name in sorted(names)
                     if os.path.splitext(name)[1].lower() in extensions)
    return found


def frame_line(name, offset, seconds, pitch, levels):
    """One line as `quenmora-cli analyze --jsonl` writes it."""
    if math.isnan(pitch):
        reading = '"pitch_hz":null,"harmonics":null'
    else:
        reading = '"pitch_hz":%d,"harmonics":[%s]' % (pitch, ",".join("%d" % level for level in levels))
    return '{"file":%s,"offset":%d,"time_s":%.6f,%s}\n' % (name, offset, seconds, reading)


def analyse(path):
    """The lines of one file: a task, run on a worker."""
    name = json.dumps(path)
    try:
        # One thread per task: the cluster's workers are the parallelism.
        readings = quenmora.analyze(path, threads=1)
    except (OSError, ValueError) as error:
        return [json.dumps({"file": path, "error": str(error)}) + "\n"], str(error)
    lines = [frame_line(name, *frame) for frame in zip(readings["offset"], readings["time_s"],
                                                        readings["pitch_hz"], readings["harmonics"])]
    return lines, None


def connect(arguments):
    if arguments.scheduler:
        return dask.distributed.Client(arguments.scheduler)
    cluster = dask.distributed.LocalCluster(n_workers=arguments.workers or os.cpu_count(),
                                            threads_per_worker=1, processes=True,
                                            dashboard_address=None)
    return dask.distributed.Client(cluster)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", metavar="FOLDER")
    parser.add_argument("output", metavar="OUT.jsonl")
    parser.add_argument("--workers", type=int, metavar="N",
                        help="worker processes of the local cluster (default: one per processor)")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="the address of a running Dask scheduler to use instead")
    arguments = parser.parse_args()
    if arguments.workers is not None and arguments.workers < 1:
        parser.error("--workers needs at least 1")
    if not os.path.isdir(arguments.folder):
        parser.error(f"{arguments.folder} is not a folder")

    paths = sound_files(os.path.abspath(arguments.folder))
    failures = 0
    with connect(arguments) as client, open(arguments.output, "w", encoding="utf-8",
                                            errors="surrogateescape") as output:
        futures = client.map(analyse, paths, pure=False)
        # In name order, each written and let go as soon as it is there.
        for path, future in zip(paths, futures):
            lines, error = future.result()
            future.release()
            output.writelines(lines)
            if error is not None:
                failures += 1
                print(f"dask_corpus.py: {error}", file=sys.stderr)
    print(f"{len(paths) - failures} of {len(paths)} files analysed into {arguments.output}",
          file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
