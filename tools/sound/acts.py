"""Laughs, sobs, yawns and song: lines whose every syllable has a set length and pitch."""

from dataclasses import dataclass

import numpy as np
from scipy import ndimage, signal

import cast
import reader
from opus_file import RATE


@dataclass(frozen=True)
class Note:
    """One syllable, from its vowel to the next. It glides through `pitches`, in semitones."""

    seconds: float
    pitches: tuple[float, ...]
    gain: float = 1.0
    breath: float = 0.0  # 0 is a clear voice, 1 a whisper.


@dataclass(frozen=True)
class Act:
    notes: tuple[Note, ...]
    level: float = 0.0  # dB against speech.
    decay: float = 0.0  # How quickly each note dies away; 0 holds it.
    vibrato: tuple[float, float] = (5.5, 0.15)  # Hz and semitones.
    gap: float = 0.12  # Seconds between sentences.
    rest: float = 0.3  # Seconds before a loop starts again.


def peal(count, seconds, high, low, breath):
    """A run of laughter: it tumbles from `high` to `low`, slowing and running out of air."""
    return tuple(
        Note(seconds * (1 + 0.3 * fall), (pitch, pitch + 1, pitch - 2.5), 1 - 0.45 * fall,
             breath + 0.2 * fall)
        for fall, pitch in zip(np.linspace(0, 1, count).tolist(),
                               np.linspace(high, low, count).tolist()))


def tune(beat, *notes):
    return tuple(Note(beat * beats, (pitch,)) for pitch, beats in notes)


ACTS = {
    "wonder": Act((Note(0.5, (-1, -2, 0, 5)),), level=-4),
    "fret": Act((Note(0.26, (3, 4)), Note(0.45, (0, -1, -2.5), 0.9)), level=-3),
    "growl": Act((Note(0.7, (-4, -1, -2, -5), breath=0.2),), level=-3, vibrato=(24, 1.3)),
    "sob": Act((Note(0.42, (2, 4, 3), breath=0.15), Note(0.24, (3, 1), 0.8, 0.3),
                Note(0.5, (1.5, 0, -2.5), 0.7, 0.3), Note(0.13, (2,), 0.25, 1),
                Note(0.16, (2,), 0.3, 1)),
               level=-7, decay=0.9, vibrato=(7, 0.5), gap=0.25, rest=1.4),
    "giggle": Act(peal(5, 0.15, 7, 2, 0.25), level=-2, decay=2.0),
    "chuckle": Act(peal(4, 0.19, 6, 0, 0.25), level=-2, decay=1.8),
    "laugh": Act(peal(5, 0.15, 7, 2, 0.25) + peal(4, 0.17, 6, 0, 0.25), level=-3, decay=2.0,
                 gap=0.22),
    "cheer": Act((Note(0.8, (2, 6, 7, 6.5, 5, 1)),), decay=0.4),
    "hooray": Act((Note(0.17, (0, 2)), Note(0.65, (4, 7, 6.5, 5, 1))), decay=0.3),
    "marvel": Act((Note(0.6, (0, 5, 6, 2, -2)),)),
    "yawn": Act((Note(0.45, (0,), 0.3, 1), Note(1.0, (3, 6, 4, 0, -3, -6), breath=0.35)),
                level=-4, decay=0.7, gap=0.04),
    "chatter": Act(tune(0.19, (0, 1), (2, 1), (4, 2), (3, 1), (1, 1), (-1, 2)), level=-5, decay=0.8),
    # F D F A G F D C F in Mirel's voice, to agree with the bedtime music in F major.
    "lullaby": Act(tune(0.3, (5, 2), (2, 1), (5, 1), (9, 2), (7, 1), (5, 1), (2, 2), (0, 1), (5, 3)),
                   decay=0.25, vibrato=(5.5, 0.25), rest=0.6),
}

# The most of a note that its consonants may take.
CONSONANT_SHARE = 0.5
LONGEST_ONSET = 0.07
GLIDE_SECONDS = 0.04
WHISPER_WINDOW = 256


def phone_lengths(sentence, notes):
    """Keeps the consonants short and stretches each vowel to fill its note."""
    lengths = np.array([phone.end - phone.start for phone in sentence.phones])
    starts = [i for i, phone in enumerate(sentence.phones) if phone.nucleus]
    lengths[:starts[0]] = np.minimum(lengths[:starts[0]], LONGEST_ONSET)
    for note, vowel, end in zip(notes, starts, starts[1:] + [len(lengths)]):
        consonants = lengths[vowel + 1:end]
        consonants /= max(1, consonants.sum() / (CONSONANT_SHARE * note.seconds))
        lengths[vowel] = note.seconds - consonants.sum()
    return lengths


def curve(notes, start, times, values_of):
    """Joins each note's `values_of`, spread evenly over that note, into one curve."""
    knots, values = [], []
    for note in notes:
        own = np.resize(values_of(note), max(2, np.size(values_of(note))))
        knots.extend(np.linspace(start, start + note.seconds - GLIDE_SECONDS, len(own)))
        values.extend(own)
        start += note.seconds
    return np.interp(times, knots, values)


def whisper(samples):
    """The same mouth shapes and loudness on breath alone."""
    noise = np.random.default_rng(1).standard_normal(len(samples))
    hertz, _, (voiced, hiss) = signal.stft([samples, noise], RATE, nperseg=WHISPER_WINDOW)
    shape = ndimage.uniform_filter1d(np.abs(voiced), 5) * np.minimum(hertz / 1200, 1)[:, None]
    breath = signal.istft(shape * hiss, RATE, nperseg=WHISPER_WINDOW)[1][:len(samples)]
    return breath * samples.std() / breath.std()


def perform(sentence, timing, voice, act, notes):
    """`sentence` in `voice`, one of `notes` to a syllable, its phones as long as `timing`'s."""
    lengths = reader.lengths_like(sentence, timing, phone_lengths(timing, notes))
    onset = lengths.sum() - sum(note.seconds for note in notes)

    def melody(times):
        rate, depth = act.vibrato
        return (curve(notes, onset, times, lambda note: note.pitches)
                + depth * np.sin(2 * np.pi * rate * times))

    samples = cast.reshape(sentence, voice, lengths, melody, lilt=0)
    times = np.arange(len(samples)) / RATE
    breath = curve(notes, onset, times, lambda note: note.breath) ** 1.7
    fall = np.exp(-act.decay * np.linspace(0, 1, 6) ** 2)
    gain = curve(notes, onset, times, lambda note: note.gain * fall)
    return gain * ((1 - breath) * samples + breath * whisper(samples))


def perform_all(sentences, timings, voice, act):
    """One piece of sound for each sentence, timed as the same sentence of `timings`."""
    counts = [len(sentence.nuclei) for sentence in sentences]
    if sum(counts) != len(act.notes):
        raise ValueError(f"the act has {len(act.notes)} notes for {sum(counts)} syllables")
    return [perform(sentence, timing, voice, act, act.notes[end - count:end])
            for sentence, timing, count, end in zip(sentences, timings, counts, np.cumsum(counts))]
