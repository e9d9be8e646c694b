"""Turns the lines of content/sound/script.yaml into sound."""

from dataclasses import dataclass

import numpy as np
import yaml
from scipy import signal

import acts
import cast
import reader
from opus_file import RATE
from tables import ROOT

# Raise this when a change to the code should remake every line.
REVISION = 2

FRAMES_PER_SECOND = 12.5
# A line that is too long for its frames is hurried by this much at most.
MAX_HURRY = 1.15
# Slower than the plain voice, words blur for a listener as much as for a recogniser.
BASE_PACE = 1.0
SENTENCE_GAP = 0.2
LONGEST_PAUSE = 0.1
FADE_SAMPLES = RATE // 80
ECHO_SAMPLES = RATE // 9
# Each voice of a chorus starts this much after the one before: five are within 50 ms.
CHORUS_LAG = 0.01
CHORUS_GAIN = 0.55
RUMBLE_FILTER = signal.butter(2, 90, "highpass", fs=RATE, output="sos")
# Adding this band back in brightens the rather muffled plain voice; each voice says how much.
PRESENCE_FILTER = signal.butter(1, 2000, "highpass", fs=RATE, output="sos")
# These questions fall at the end, as statements do.
QUESTION_WORDS = ("who", "what", "where", "why", "which", "how")


@dataclass(frozen=True)
class Mood:
    lift: float  # Semitones for the whole line.
    accent: float  # Semitones for the last stress of an exclamation.
    lilt: float
    pace: float
    level: float  # dB.


MOODS = {
    "bright": Mood(lift=0, accent=3, lilt=1, pace=1, level=0),
    "excited": Mood(lift=1.5, accent=4, lilt=1.1, pace=1.03, level=0),
    "gentle": Mood(lift=-0.7, accent=1.5, lilt=0.85, pace=0.93, level=-1),
    "sad": Mood(lift=-1.5, accent=0.5, lilt=0.6, pace=0.9, level=-1),
}


def intonation(sentence, mood, lengths):
    """The melody that the sentence's closing mark asks for; the reader itself ignores the mark."""
    edges = np.concatenate([[0], np.cumsum(lengths)])
    nuclei = [i for i, phone in enumerate(sentence.phones) if phone.nucleus]
    stress = ([i for i in nuclei if sentence.phones[i].stressed] or nuclei)[-1]
    start, end = edges[stress], edges[-1]
    peak = start + 0.4 * lengths[stress]
    if sentence.text.endswith("?") and not sentence.text.lower().startswith(QUESTION_WORDS):
        points = [(start - 0.2, 0), (start, -0.5), (end, 7)]
    elif sentence.text.endswith("."):
        points = [(start, 0), (end, -1)]
    else:
        points = [(start - 0.2, 0), (peak, mood.accent), (end, -1.5)]
    return lambda times: mood.lift + np.interp(times, *zip(*points))


def natural_lengths(sentence):
    return np.array([min(phone.end - phone.start, LONGEST_PAUSE) if phone.name == reader.PAUSE
                     else phone.end - phone.start for phone in sentence.phones])


def faded(samples):
    count = np.arange(len(samples))
    return samples * np.minimum(1, np.minimum(4 * count, count[::-1]) / FADE_SAMPLES)


def mix(parts):
    """Adds up (starting sample, samples) pairs."""
    total = np.zeros(max(start + len(samples) for start, samples in parts))
    for start, samples in parts:
        total[start:start + len(samples)] += samples
    return total


def joined(pieces, gap):
    silence = np.zeros(round(gap * RATE))
    return np.concatenate([part for piece in pieces for part in (silence, faded(piece))][1:])


@dataclass(frozen=True)
class Line:
    """One entry of the script; its head comment explains the fields."""

    speaker: str
    says: str
    frames: int | None = None
    mood: str = "bright"
    pace: float = 1.0
    act: str | None = None
    carrier: str | None = None

    @property
    def level(self):
        return (acts.ACTS[self.act] if self.act else MOODS[self.mood]).level

    @property
    def allowed_seconds(self):
        return self.frames / FRAMES_PER_SECOND if self.frames else np.inf

    def recipe(self):
        return repr((REVISION, self, cast.voices_of(self.speaker), MOODS[self.mood],
                     self.act and acts.ACTS[self.act],
                     reader.lexicon(f"{self.says} {self.carrier or ''}")))

    def render(self, loops):
        voices = cast.voices_of(self.speaker)
        lead, readings = self._readings(voices)
        parts = []
        for place, voice in enumerate(voices):
            samples = self._solo(readings[voice.reader], lead, voice, voices[0].pace)
            samples += voice.brightness * signal.sosfilt(PRESENCE_FILTER, samples)
            samples *= (CHORUS_GAIN if place else 1) / samples.std()
            parts.append((round(place * CHORUS_LAG * RATE), samples))
            if voice.echo:
                parts += [(n * ECHO_SAMPLES, samples * voice.echo ** n) for n in (1, 2)]
        rest = acts.ACTS[self.act].rest if loops and self.act else 0
        return np.pad(signal.sosfilt(RUMBLE_FILTER, mix(parts)), (0, round(rest * RATE)))

    def _readings(self, voices):
        """The leader's reading, and each reader's. Each voice of a chorus reads with its own
        reader, so that none sounds like another one doubled, and keeps to the leader's pauses and
        timing, so that they say each word together."""
        lead = reader.read(self.says, self.carrier, voices[0].reader)
        readings = {voices[0].reader: lead}
        for name in {voice.reader for voice in voices} - readings.keys():
            own = reader.read(self.says, self.carrier, name)
            readings[name] = [reader.paused_like(sentence, timing)
                              for sentence, timing in zip(own, lead, strict=True)]
        return lead, readings

    def _solo(self, sentences, lead, voice, lead_pace):
        """`sentences` in `voice`, each phone as long as in the leader's reading `lead`."""
        if self.act:
            act = acts.ACTS[self.act]
            return joined(acts.perform_all(sentences, lead, voice, act), act.gap)
        mood = MOODS[self.mood]
        pace = self._fitted_pace(lead, BASE_PACE * lead_pace * mood.pace * self.pace)
        pieces = []
        for sentence, timing in zip(sentences, lead, strict=True):
            lengths = reader.lengths_like(sentence, timing, natural_lengths(timing) / pace)
            pieces.append(cast.reshape(sentence, voice, lengths,
                                       intonation(sentence, mood, lengths), voice.lilt * mood.lilt))
        return joined(pieces, SENTENCE_GAP / pace)

    def _fitted_pace(self, sentences, wanted):
        voices = cast.voices_of(self.speaker)
        tail = CHORUS_LAG * len(voices) + (2 * ECHO_SAMPLES / RATE if voices[0].echo else 0)
        seconds = sum(natural_lengths(s).sum() + SENTENCE_GAP for s in sentences) - SENTENCE_GAP
        return max(wanted, min(seconds / (self.allowed_seconds - tail), MAX_HURRY))


def load_script():
    """The `Line` of each spoken recording, by recording name."""
    entries = yaml.safe_load((ROOT / "content/sound/script.yaml").read_text())
    return {name: Line(**entry) for name, entry in entries.items()}
