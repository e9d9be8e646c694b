"""Birds, insects and the squirrel."""

import numpy as np

from .catalogue import effect
from .kit import burst, clock, mix, room, rustle, swell, tone


def call(seconds, pitch, harmonics=(1, 0.08), peak_at=0.35):
    return tone(seconds, pitch, harmonics) * swell(seconds, peak_at)


def warbler(rng):
    """A wandering phrase of slurred notes."""
    notes, start = [], 0.0
    for _ in range(rng.integers(4, 8)):
        seconds = rng.uniform(0.07, 0.2)
        pitch = rng.uniform(2100, 3200) * rng.uniform(0.82, 1.2, 4)
        notes.append((start, rng.uniform(0.5, 1), call(seconds, pitch)))
        start += seconds + rng.uniform(0.02, 0.08)
    return mix(*notes)


def finch(rng):
    """A falling trill with a flourish."""
    pitch, count = rng.uniform(3500, 4200), rng.integers(7, 12)
    trill = [(0.07 * note, 0.3 + 0.04 * note, call(0.05, np.array((1.1, 0.8)) * (pitch - 70 * note)))
             for note in range(count)]
    return mix(*trill, (0.07 * count, 0.7, call(0.18, np.array((0.6, 0.95, 0.65)) * pitch)))


def tit(rng):
    """Two notes, see-sawing."""
    pitch = rng.uniform(3100, 3600)
    pair = mix((0, 0.6, call(0.09, (pitch, pitch * 1.08, pitch))),
               (0.13, 0.8, call(0.13, (pitch * 0.8, pitch * 0.76))))
    return mix(*[(0.34 * turn, 1, pair) for turn in range(rng.integers(2, 5))])


def dove(rng):
    pitch = rng.uniform(480, 540) * np.array((0.92, 1.05, 1, 0.93))
    return mix(*[(start, 0.5, call(seconds, pitch, (1, 0.2, 0.05)))
                 for start, seconds in ((0, 0.25), (0.33, 0.55), (1.05, 0.3))])


def owl(rng):
    pitch = rng.uniform(380, 420) * np.array((0.95, 1.03, 1, 0.94))
    return mix((0, 1, call(0.35, pitch, (1, 0.12))), (0.6, 0.8, call(0.7, pitch * 0.95, (1, 0.12))))


def frog(rng):
    croak = call(0.16, np.array((1, 1.15)) * rng.uniform(300, 380), (0.4, 1, 0.7, 0.3))
    croak *= np.sin(np.pi * 42 * clock(0.16)) ** 4
    return mix((0, 0.4, croak), (0.22, 0.5, croak))


def cricket(rng, seconds, pitch, period):
    """One cricket that chirps for `seconds`, growing and fading and now and then resting."""
    chirp = mix(*[(0.032 * stroke, 1, call(0.026, (pitch, pitch * 0.97))) for stroke in range(3)])
    mood = rng.uniform(0, 2 * np.pi)
    return mix(*[(start + rng.uniform(0, 0.03),
                  max(0, 0.55 + 0.6 * np.sin(mood + 6 * np.pi * start / seconds)), chirp)
                 for start in np.arange(0, seconds, period)])


def squeaks(rng, starts):
    return mix(*[(start, rng.uniform(0.6, 1),
                  call(0.07, np.array((0.75, 1.2, 0.85)) * rng.uniform(1500, 1900), (1, 0.45, 0.15)))
                 for start in starts])


@effect("Squirrel", level=-11)
def squirrel_chatters(rng):
    return room(rng, mix((0, 1, squeaks(rng, (0, 0.1, 0.19, 0.36, 0.44, 0.52, 0.6))),
                         (0, 0.2, rustle(rng, 0.6, 1500, 6000))))


@effect("Squirrel1", level=-12)
def squirrel_scampers(rng):
    paws = [(0.15 * bound + paw, 0.6 * 0.85 ** bound, burst(rng, 0.035, 600, 3000))
            for bound in range(7) for paw in (0, 0.04)]
    return room(rng, mix((0, 0.7, squeaks(rng, (0, 0.1, 0.5))),
                         (0, 0.25, rustle(rng, 1, 1500, 6000, 0.25)), *paws))
