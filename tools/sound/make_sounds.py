#!/usr/bin/python3
"""Remakes the recordings whose words, recipe or volume factor changed. See docs/sound.md."""

import argparse
import hashlib
import sys
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass
from functools import partial
from typing import Callable

import mastering
import opus_file
import speech
import tables

import effects
import music

WORKERS = 4
SPEECH_KILOBITS = 32
EFFECT_KILOBITS = 48
MUSIC_KILOBITS = 40


@dataclass(frozen=True)
class Job:
    """How one recording is made."""

    recording: tables.Recording
    recipe: str
    render: Callable
    level: float  # dB against speech.
    kilobits: int

    @property
    def fingerprint(self):
        inputs = (self.recipe, float(mastering.SPEECH_LUFS + self.level), self.kilobits,
                  self.recording.factor, self.recording.loops)
        return hashlib.sha256(repr(inputs).encode()).hexdigest()[:16]

    def run(self):
        recording = self.recording
        samples = mastering.master(self.render(), self.level, recording.factor, recording.loops)
        opus_file.write(recording.path, samples, self.kilobits, self.fingerprint)


def job_for(recording, script):
    """None when neither the script, the music nor the effects know the recording."""
    stem = recording.stem
    if line := script.get(recording.name):
        return Job(recording, line.recipe(), partial(line.render, recording.loops), line.level,
                   SPEECH_KILOBITS)
    if stem in music.names():
        level = mastering.MUSIC_LEVEL
        return Job(recording, music.recipe(stem), partial(music.render, stem), level, MUSIC_KILOBITS)
    if stem in effects.names():
        return Job(recording, effects.recipe(stem), partial(effects.render, stem),
                   effects.level(stem), EFFECT_KILOBITS)
    return None


def is_by_a_person(recording):
    return recording.path.exists() and opus_file.fingerprint(recording.path) is None


def is_stale(job):
    path = job.recording.path
    return not path.exists() or opus_file.fingerprint(path) != job.fingerprint


def names_of(recording):
    return {recording.module, recording.name, recording.stem, *recording.identifiers}


def describe(recording, script):
    length = "missing"
    if recording.path.exists():
        seconds = opus_file.seconds(recording.path)
        length = f"{seconds:5.2f} s {seconds * speech.FRAMES_PER_SECOND:5.1f} frames"
    line = script.get(recording.name)
    speaker, words = (line.speaker, line.says) if line else ("-", "")
    return (f"{recording.module:15} {'/'.join(recording.identifiers):42} {speaker:7} {length}  "
            f"{recording.name}  {words}")


def make(recordings, script, force):
    """Makes what is stale, or everything with `force`, and yields what went wrong."""
    with ProcessPoolExecutor(WORKERS) as pool:
        running = []
        for recording in recordings:
            if is_by_a_person(recording):
                continue
            job = job_for(recording, script)
            if not job:
                yield f"{recording.name}: no line, tune or effect makes it"
            elif force or is_stale(job):
                running.append((recording, pool.submit(job.run)))
        for recording, result in running:
            if error := result.exception():
                yield f"{recording.name}: {error!r}"
            else:
                print(describe(recording, script), flush=True)


def overruns(recordings, script):
    for recording in recordings:
        line = script.get(recording.name)
        if line and recording.path.exists():
            excess = opus_file.seconds(recording.path) - line.allowed_seconds
            if excess > 0:
                yield f"{recording.name}: {excess:.2f} s too long for its {line.frames} frames"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("names", nargs="*", help="recordings, identifiers or modules (default: all)")
    parser.add_argument("--list", action="store_true", help="only print speaker, length and words")
    parser.add_argument("--force", action="store_true", help="also remake what has not changed")
    options = parser.parse_args()

    script = speech.load_script()
    recordings = list(tables.recordings())
    known = set().union(*map(names_of, recordings))
    if unknown := {*options.names, *script} - known:
        return f"in no sound table: {', '.join(sorted(unknown))}"
    if options.names:
        recordings = [each for each in recordings if names_of(each) & set(options.names)]
    if options.list:
        print("\n".join(describe(recording, script) for recording in recordings))
        return None
    problems = [*make(recordings, script, options.force), *overruns(recordings, script)]
    return "\n".join(problems) or None


if __name__ == "__main__":
    sys.exit(main())
