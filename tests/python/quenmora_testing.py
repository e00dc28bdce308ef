"""What the tests of the module, the plugins and the examples share: sounds
made by sox, and the readings of quenmora-cli to compare with."""

import csv
import io
import math
import os
import subprocess
import tempfile

CLI = os.environ["QUENMORA_CLI"]


def make_sound(folder, name, *sox_arguments):
    """A sound made by sox in `folder`; sox_arguments are its format options,
    then the effects after the output name."""
    path = os.path.join(folder, name)
    format_options, effects = sox_arguments
    subprocess.run(["sox", "-V1", "-n", *format_options, path, *effects], check=True)
    return path


# Twenty sounds of many kinds: rates, widths, channels, voices, silences, noise.
SOUNDS = {
    "sine-440-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["synth", "1", "sine", "440", "gain", "-6"]),
    "sine-110-44100Hz-16bit-mono.wav": (["-r", "44100", "-b", "16", "-c", "1"], ["synth", "1", "sine", "110", "gain", "-3"]),
    "sine-1000-8000Hz-16bit-mono.wav": (["-r", "8000", "-b", "16", "-c", "1"], ["synth", "1", "sine", "1000"]),
    "square-220-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["synth", "1", "square", "220", "gain", "-12"]),
    "saw-330-44100Hz-16bit-stereo.wav": (["-r", "44100", "-b", "16", "-c", "2"], ["synth", "0.8", "sawtooth", "330", "gain", "-10"]),
    "triangle-550-48000Hz-16bit-mono.wav": (["-r", "48000", "-b", "16", "-c", "1"], ["synth", "0.7", "triangle", "550"]),
    "sweep-100-1500-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["synth", "2", "sine", "100-1500", "gain", "-6"]),
    "sweep-800-200-44100Hz-16bit-stereo.wav": (["-r", "44100", "-b", "16", "-c", "2"], ["synth", "1.5", "sine", "800-200"]),
    "pluck-196-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["synth", "1.2", "pluck", "196"]),
    "pluck-392-11025Hz-8bit-mono.wav": (["-r", "11025", "-b", "8", "-c", "1"], ["synth", "1", "pluck", "392"]),
    "sine-262-11025Hz-8bit-stereo.wav": (["-r", "11025", "-b", "8", "-c", "2"], ["synth", "1", "sine", "262", "gain", "-4"]),
    "sine-660-22050Hz-24bit-mono.wav": (["-r", "22050", "-b", "24", "-c", "1"], ["synth", "1", "sine", "660", "gain", "-6"]),
    "chord-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["synth", "1", "sine", "220", "sine", "277", "sine", "330", "remix", "-", "gain", "-9"]),
    "whitenoise-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["synth", "1", "whitenoise", "gain", "-12"]),
    "pinknoise-44100Hz-16bit-stereo.wav": (["-r", "44100", "-b", "16", "-c", "2"], ["synth", "0.6", "pinknoise", "gain", "-12"]),
    "silence-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["trim", "0", "1"]),
    "tremolo-440-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["synth", "1.5", "sine", "440", "tremolo", "6", "80", "gain", "-6"]),
    "gap-330-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["synth", "0.4", "sine", "330", "pad", "0.3", "0.3"]),
    "loud-880-22050Hz-16bit-mono.wav": (["-r", "22050", "-b", "16", "-c", "1"], ["synth", "1", "sine", "880"]),
    "exp-150-16000Hz-16bit-mono.wav": (["-r", "16000", "-b", "16", "-c", "1"], ["synth", "1", "exp", "150", "gain", "-6"]),
}


def make_sounds(folder):
    return {name: make_sound(folder, name, *arguments) for name, arguments in SOUNDS.items()}


def cli_readings(path, *options):
    """The CSV rows of `quenmora-cli analyze`, as (offset, time_s, pitch or
    None, levels or None), with the precise detector's (confidence, note,
    cents) after the pitch when it read them."""
    result = subprocess.run([CLI, "analyze", *options, "--", path], check=True,
                            capture_output=True, text=True)
    lines = list(csv.reader(io.StringIO(result.stdout)))
    precise = "confidence" in lines[0]
    rows = []
    for row in lines[1:]:
        found = row[2] != ""
        pitch = row[2] if found else None
        if precise:
            levels = [int(level) for level in row[6:]] if found else None
            rows.append((int(row[0]), row[1], pitch, (row[3], row[4], row[5]), levels))
        else:
            levels = [int(level) for level in row[3:]] if found else None
            rows.append((int(row[0]), row[1], pitch, levels))
    return rows


def printed(value, decimals):
    """A value as the command prints it: fixed decimals, never "-0"."""
    text = f"{value:.{decimals}f}"
    return text[1:] if text.startswith("-") and float(text) == 0 else text


def module_rows(readings):
    """The module's readings in the shape cli_readings gives them."""
    precise = "confidence" in readings
    rows = []
    for i, (offset, seconds, pitch, levels) in enumerate(zip(
            readings["offset"], readings["time_s"], readings["pitch_hz"], readings["harmonics"])):
        found = not math.isnan(pitch)
        text = (f"{pitch:.2f}" if precise else f"{pitch:.0f}") if found else None
        levels = [int(level) for level in levels] if found else None
        if precise:
            fields = (printed(readings["confidence"][i], 2), str(readings["note"][i]),
                      printed(readings["cents"][i], 1) if found else "")
            rows.append((int(offset), f"{seconds:.6f}", text, fields, levels))
        else:
            rows.append((int(offset), f"{seconds:.6f}", text, levels))
    return rows


def scratch_folder(test_case):
    folder = tempfile.TemporaryDirectory(prefix="quenmora-test-")
    test_case.addCleanup(folder.cleanup)
    return folder.name
