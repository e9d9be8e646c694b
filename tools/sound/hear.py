#!/usr/bin/python3
"""Hears every spoken recording with a speech recogniser, as a check that the words come across.

Prints, for each speaker, the share of words it got wrong, beside the same words read by the plain
voice, and how the voice sounds: its median pitch, its range, its pace and its brightness. Then the
worst lines. The recogniser is harsher on children than a listener is, so compare the columns with
each other. A line said in a carrier, such as a letter alone, is also heard back inside its carrier.
Laughs, sobs and songs are left out. With --alone the recogniser hears each recording as it stands,
with nothing of this tool's help: no names taught, no silence around it and no carrier.
"""

import argparse
import re
import subprocess
import sys
import tempfile
from collections import defaultdict
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass
from pathlib import Path

import numpy as np
from scipy import signal
from scipy.io import wavfile

import cast
import reader
import speech
import tables

HEARING_RATE = 16000
MODEL = Path("/usr/share/pocketsphinx/model/en-us")
MEDIAN_PITCH = Path(__file__).with_name("median_pitch.praat")
WORKERS = 6
# Words that sound the same: the recogniser may write either. Letters are named as they sound.
SAME_WORD = {"ay": "a", "ok": "okay", "be": "b", "bee": "b", "see": "c", "sea": "c", "dee": "d",
             "eff": "f", "jazz": "jas"}
# A listener hears a line out of silence, and so should the recogniser.
SILENCE = 0.3
QUIET = 0.02  # Of the peak: what is quieter, at either end, is not yet or no longer speech.



def decoder(taught):
    """A new recogniser, `taught` our names or not. One that has heard other lines has adapted
    to them and hears differently, so that the figures would hang on the order in which the lines
    came."""
    from pocketsphinx import Decoder  # Only this tool needs it.

    config = Decoder.default_config()
    config.set_string("-hmm", str(MODEL / "en-us"))
    config.set_string("-lm", str(MODEL / "en-us.lm.bin"))
    config.set_string("-dict", str(MODEL / "cmudict-en-us.dict"))
    config.set_string("-logfn", "/dev/null")
    hearer = Decoder(config)
    if not taught:
        return hearer
    # The names, such as Mirel's, that it does not know, as our readers say them.
    for word, syllables in reader.PRONUNCIATIONS.items():
        if hearer.lookup_word(word) is None:
            phones = re.sub(r"\s*\d,?", "", syllables).upper()
            hearer.add_word(word, " ".join(phones.split()), True)
    return hearer


def words(text):
    return [SAME_WORD.get(word, word) for word in re.findall(r"[a-z']+", text.lower())]


def transcribe(samples, alone=False):
    """What the recogniser hears in 16 kHz samples; `alone`, without our names or silence."""
    scaled = samples / np.abs(samples).max() * 0.9
    pcm = np.round((scaled if alone else np.pad(scaled, round(SILENCE * HEARING_RATE))) * 32767)
    hearer = decoder(taught=not alone)
    hearer.start_utt()
    hearer.process_raw(pcm.astype("<i2").tobytes(), False, True)
    hearer.end_utt()
    hypothesis = hearer.hyp()
    return " ".join(words(hypothesis.hypstr)) if hypothesis else ""


def errors(said, heard):
    """Words left out, added or changed: the edit distance between two lists of words."""
    row = list(range(len(heard) + 1))
    for i, word in enumerate(said, 1):
        previous, row[0] = row[0], i
        for j, other in enumerate(heard, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (word != other))
    return row[-1]


def decoded(path):
    with tempfile.NamedTemporaryFile(suffix=".wav") as file:
        subprocess.run(["opusdec", "--quiet", "--rate", str(HEARING_RATE), str(path), file.name],
                       check=True)
        samples = wavfile.read(file.name)[1]
    return samples / 32768 if samples.ndim == 1 else samples.mean(axis=1) / 32768


def plain(text, reading):
    """The line as the plain voice `reading` reads it, unshifted, at 16 kHz."""
    sentences = reader.read(text, reader=reading)
    gap = np.zeros(round(speech.SENTENCE_GAP * reader.RATE))
    joined = np.concatenate([part for sentence in sentences for part in (gap, sentence.samples)])
    return signal.resample_poly(joined, HEARING_RATE, reader.RATE), sum(
        len(sentence.nuclei) for sentence in sentences)


def in_carrier(samples, line, reading):
    """`samples`, and the plain voice's reading, each said in the place of the "..." of the line's
    carrier by the plain voice. A word alone is heard as another one far more often than in
    company, by the recogniser as by a child, who has the picture beside it."""
    sentence, = reader.read(line.says, line.carrier, reading)
    start, end = (round(phone * reader.RATE)
                  for phone in (sentence.phones[0].start, sentence.phones[-1].end))
    before, said, after = (signal.resample_poly(part, HEARING_RATE, reader.RATE) for part in (
        sentence.samples[:start], sentence.samples[start:end], sentence.samples[end:]))
    loud = np.flatnonzero(np.abs(samples) > QUIET * np.abs(samples).max())
    spoken = samples[loud[0]:loud[-1] + 1] * np.abs(said).max() / np.abs(samples).max()
    return np.concatenate([before, spoken, after]), np.concatenate([before, said, after])


def spoken_seconds(samples):
    loud = np.flatnonzero(np.abs(samples) > QUIET * np.abs(samples).max())
    return (loud[-1] - loud[0]) / HEARING_RATE


def brightness(samples):
    """The spectral centroid in Hz: higher for a smaller or brighter voice."""
    hertz, power = signal.welch(samples, HEARING_RATE, nperseg=1024)
    return float((hertz * power).sum() / power.sum())


@dataclass
class Heard:
    name: str
    speaker: str
    said: list
    heard: str
    plain: str
    syllables: int
    seconds: float
    brightness: float
    # With a carrier: its words, and what is heard of the line and of the plain voice inside it.
    carried: tuple = ()
    pitch: tuple = (np.nan, np.nan, np.nan)  # Median, lowest and highest tenth, Hz.

    @property
    def errors(self):
        return errors(self.said, self.heard.split())

    @property
    def plain_errors(self):
        return errors(self.said, self.plain.split())


def hear(name, line, path, folder, alone):
    samples = decoded(path)
    wavfile.write(Path(folder) / f"{name}.wav", HEARING_RATE,
                  np.round(samples * 32767).astype(np.int16))
    base, syllables = plain(line.says, cast.voices_of(line.speaker)[0].reader)
    carried = ()
    if line.carrier and len(reader.read(line.says)) == 1 and not alone:
        carried = (words(line.carrier.replace("...", line.says)),
                   *map(transcribe, in_carrier(samples, line, cast.voices_of(line.speaker)[0].reader)))
    return Heard(name, line.speaker, words(line.says), transcribe(samples, alone),
                 transcribe(base, alone), syllables, spoken_seconds(samples), brightness(samples),
                 carried)


def pitches(folder):
    listing = subprocess.run(["praat_nogui", "--run", "--no-pref-files", MEDIAN_PITCH, folder],
                             check=True, stdout=subprocess.PIPE, text=True).stdout
    found = {}
    for row in listing.splitlines():
        name, *values = row.split()
        found[name.removesuffix(".wav")] = tuple(
            float(value) if value != "--undefined--" else np.nan for value in values)
    return found


def percent(count, total):
    return f"{100 * count / total:5.1f} %"


def report(heard, worst):
    by_speaker = defaultdict(list)
    for each in heard:
        by_speaker[each.speaker].append(each)
    print(f"{'speaker':8} {'lines':>5} {'words':>5} {'errors':>7} {'plain':>7} {'pitch':>6} "
          f"{'10-90 %':>11} {'syll/s':>6} {'bright':>6}")
    for speaker, lines in by_speaker.items():
        total = sum(len(line.said) for line in lines)
        median, low, high = np.nanmedian([line.pitch for line in lines], axis=0)
        pace = sum(line.syllables for line in lines) / sum(line.seconds for line in lines)
        print(f"{speaker:8} {len(lines):5} {total:5} "
              f"{percent(sum(line.errors for line in lines), total):>7} "
              f"{percent(sum(line.plain_errors for line in lines), total):>7} {median:6.0f} "
              f"{low:5.0f}-{high:<5.0f} {pace:6.2f} {np.median([l.brightness for l in lines]):6.0f}")
    for speaker, lines in by_speaker.items():
        bad = sorted((line for line in lines if line.errors), key=lambda line: -line.errors)
        if bad[:worst]:
            print(f"\n{speaker}:")
        for line in bad[:worst]:
            print(f"  {line.errors}/{len(line.said)} {line.name}: \"{' '.join(line.said)}\" "
                  f"heard \"{line.heard}\" (plain \"{line.plain}\")")
            if line.carried:
                said, inside, plain_inside = line.carried
                print(f"      in its carrier \"{' '.join(said)}\": heard \"{inside}\" "
                      f"(plain \"{plain_inside}\")")
    carried = [line.carried for line in heard if line.carried]
    if carried:
        print(f"\nLines said in a carrier: {len(carried)}; heard right inside it: "
              f"{sum(said == inside.split() for said, inside, _ in carried)} "
              f"(plain voice: {sum(said == plain.split() for said, _, plain in carried)})")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("names", nargs="*", help="speakers or recordings (default: all)")
    parser.add_argument("--worst", type=int, default=5, help="how many bad lines each speaker")
    parser.add_argument("--alone", action="store_true",
                        help="the recogniser alone: no names taught, no silence, no carrier")
    options = parser.parse_args()

    script = speech.load_script()
    recordings = {recording.name: recording for recording in tables.recordings()}
    chosen = [(name, line) for name, line in script.items()
              if not line.act and name in recordings and recordings[name].path.exists()
              and (not options.names or {name, line.speaker} & set(options.names))]
    if not chosen:
        return "no spoken recording matches"
    with tempfile.TemporaryDirectory() as folder, ProcessPoolExecutor(WORKERS) as pool:
        heard = list(pool.map(hear, *zip(*[(name, line, recordings[name].path, folder,
                                           options.alone) for name, line in chosen])))
        found = pitches(folder)
    for each in heard:
        each.pitch = found[each.name]
    report(heard, options.worst)
    return None


if __name__ == "__main__":
    sys.exit(main())
