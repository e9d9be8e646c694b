"""The speakers' voices, and how praat turns the plain voice into one of them."""

import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

import numpy as np
from scipy import signal
from scipy.io import wavfile

import reader
from opus_file import RATE


@dataclass(frozen=True)
class Voice:
    pitch: float  # Hz.
    formants: float  # Above 1 is a smaller throat. Even 1.02 makes words harder to follow.
    lilt: float  # How much wider than the plain voice it rises and falls.
    pace: float
    echo: float = 0.0
    brightness: float = 1.0  # How much of the high band is added back: a timbre that spares words.
    reader: str = "slt"  # The plain voice it is made from, from reader.READERS.


# Moved formants cost words, so the children keep nearly the plain voices' own. They are small by
# their pitch and lilt, and told apart by those, their pace, their brightness and their reader: the
# girls are read by a woman, the boys by two men, whose words the recogniser hears best. Jas, the
# highest of the girls, has a throat a shade wider than the reader's: at 0.97 to 0.98 the recogniser
# got about seven points more of her words than at 1, across her pitch, pace, lilt and brightness.
VOICES = {
    "mirel": Voice(pitch=244, formants=1.0, lilt=1.5, pace=0.97, brightness=1.2),
    "jas": Voice(pitch=250, formants=0.98, lilt=1.3, pace=0.93, brightness=1.6),
    "liam": Voice(pitch=240, formants=1.04, lilt=0.8, pace=0.95, brightness=0.5, reader="rms"),
    "jack": Voice(pitch=250, formants=1.04, lilt=1.2, pace=1.05, brightness=0.8, reader="awb"),
    "teacher": Voice(pitch=184, formants=0.97, lilt=1.6, pace=0.97, brightness=1.3),
    "moon": Voice(pitch=128, formants=1.0, lilt=1.5, pace=0.92, echo=0.12, reader="rms"),
    "venus": Voice(pitch=205, formants=1.0, lilt=1.8, pace=0.92, echo=0.12, reader="rms"),
}
# The first of a chorus leads it.
CHORUSES = {
    "girls": ("mirel", "jas"),
    "kids": ("mirel", "jas", "liam", "jack"),
    "all": ("mirel", "jas", "liam", "jack", "teacher"),
}

RESHAPE = Path(__file__).with_name("reshape.praat")
MELODY_STEP = 0.005


def voices_of(speaker):
    return [VOICES[name] for name in CHORUSES.get(speaker, (speaker,))]


def write_tier(path, times, values):
    points = "".join(f"{time:.6f} {value:.6f}\n" for time, value in zip(times, values))
    path.write_text(f'"ooTextFile"\n"{path.suffix[1:]}"\n0 {times[-1]:.6f} {len(times)}\n{points}')


def reshape(sentence, voice, lengths, melody, lilt):
    """`sentence` in `voice` at 48 kHz, each of its phones lasting as `lengths` says.

    `melody` maps an array of times in the result to semitones above the voice's pitch.
    """
    plain_edges = np.array([sentence.phones[0].start] + [phone.end for phone in sentence.phones])
    edges = np.concatenate([[0], np.cumsum(lengths)])
    # praat makes it too slow and too low; playing that faster moves the formants up.
    stretches = np.diff(edges) / np.diff(plain_edges) * voice.formants
    times = np.arange(0, edges[-1], MELODY_STEP)
    pitches = voice.pitch / voice.formants * 2 ** (melody(times) / 12)
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        # praat cuts its result at three times the length of its input.
        padded = np.pad(sentence.samples, (0, round(edges[-1] / 2 * reader.RATE)))
        wavfile.write(folder / "plain.wav", reader.RATE, np.round(padded * 32767).astype(np.int16))
        write_tier(folder / "melody.PitchTier", np.interp(times, edges, plain_edges), pitches)
        write_tier(folder / "stretch.DurationTier",
                   (plain_edges[:, None] + [-1e-4, 1e-4]).ravel(),
                   np.concatenate([[1], np.repeat(stretches, 2), [1]]))
        lowest, highest = reader.READERS[sentence.reader].pitch_range
        subprocess.run(["praat_nogui", "--run", "--no-pref-files", RESHAPE, name, str(lilt),
                        str(lowest), str(highest)], check=True)
        shaped = wavfile.read(folder / "shaped.wav")[1] / 32768
    shaped = shaped[round(plain_edges[0] * reader.RATE):]
    resampled = signal.resample_poly(shaped, RATE, round(reader.RATE * voice.formants))
    return resampled[:round(edges[-1] * RATE)]
