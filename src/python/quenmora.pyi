"""The pitch and the harmonic levels of sounds, read exactly as quenmora-cli reads them."""

import os
from typing import Literal, Optional, Sequence, TypedDict, Union

import numpy as np
import numpy.typing as npt

class Readings(TypedDict, total=False):
    time_s: npt.NDArray[np.float64]
    offset: npt.NDArray[np.int64]
    pitch_hz: npt.NDArray[np.float64]
    harmonics: npt.NDArray[np.float64]
    confidence: npt.NDArray[np.float64]
    cents: npt.NDArray[np.float64]
    note: npt.NDArray[np.str_]

class UsageError(ValueError): ...

SOUND_FILE_EXTENSIONS: tuple[str, ...]
"""The name extensions (lower case, without the dot) of the files analyze opens."""

def analyze(
    source: Union[str, bytes, os.PathLike[str], os.PathLike[bytes], npt.NDArray[np.generic]],
    *,
    rate: Optional[int] = None,
    frame: int = 2048,
    hop: Optional[int] = None,
    max_freq: float = 2000.0,
    detector: Literal["window", "precise"] = "window",
    a4: float = 440.0,
    threads: int = 0,
) -> Readings: ...
def synth(
    freq: int,
    levels: Sequence[int],
    phases: Optional[Sequence[float]] = None,
    volume: int = 10,
    tenths: int = 5,
) -> npt.NDArray[np.int16]: ...
