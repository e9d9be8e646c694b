"""The loops that tell where we are and what time of day it is."""

import numpy as np

from . import animals
from .catalogue import effect
from .kit import (burst, clock, loop, mix, noise, room, scatter, strike, swell, tone, wander, whoosh)


def breeze(rng, seconds):
    gusts = wander(rng, seconds, 0.25, 0.3)
    leaves = noise(rng, seconds, 1800, 5500) * wander(rng, seconds, 14, 0.25)
    return noise(rng, seconds, 150, 700) * gusts + 0.3 * leaves * gusts ** 2


def calls(rng, seconds, animal, count):
    """An animal heard `count` times, near and far, spread over the loop."""
    return room(rng, mix(*[((turn + rng.uniform(0, 0.7)) * seconds / count, rng.uniform(0.4, 1),
                            animal(rng)) for turn in range(count)]), 1.0, 0.45)


def crickets(rng, seconds, *singers):
    """Crickets given as (pitch, seconds between chirps)."""
    return room(rng, mix(*[(0, 1, animals.cricket(rng, seconds, *singer)) for singer in singers]),
                0.5, 0.4)


@effect("Jungle", level=-19, loops=True, uses=(animals,))
def wood_by_day(rng):
    seconds = 37
    return loop(seconds, (0, 0.025, breeze(rng, seconds)),
                (0, 0.7, calls(rng, seconds, animals.warbler, 8)),
                (2, 0.5, calls(rng, seconds, animals.finch, 4)),
                (5, 0.4, calls(rng, seconds, animals.tit, 4)),
                (7, 0.5, calls(rng, seconds, animals.dove, 2)))


@effect("Evening", level=-21, loops=True, uses=(animals,))
def wood_at_dusk(rng):
    seconds = 31
    return loop(seconds, (0, 0.02, breeze(rng, seconds)),
                (0, 0.12, crickets(rng, seconds, (3900, 0.62))),
                (0, 0.35, calls(rng, seconds, animals.warbler, 3)),
                (3, 0.45, calls(rng, seconds, animals.dove, 2)),
                (1, 0.5, calls(rng, seconds, animals.frog, 5)))


@effect("Night", level=-22, loops=True, uses=(animals,))
def wood_at_night(rng):
    seconds = 33
    return loop(seconds, (0, 0.012, breeze(rng, seconds)),
                (0, 0.13, crickets(rng, seconds, (3700, 0.55), (4200, 0.73), (3300, 1.1))),
                (4, 0.2, calls(rng, seconds, animals.owl, 2)))


@effect("City", level=-21, loops=True, uses=(animals,))
def quiet_street(rng):
    def car(rng):
        engine = tone(4, np.array((1.06, 1.05, 0.95, 0.94)) * rng.uniform(80, 120), (1, 0.7, 0.5, 0.3))
        return whoosh(rng, 4, (400, 900, 350)) + 0.08 * engine * swell(4)

    def bicycle_bell(rng):
        return mix(*[(start, 1, strike(rng, 2200, 0.7, ((1, 1), (1.01, 0.6), (2.4, 0.3))))
                     for start in (0, 0.07, 0.3, 0.37)])

    seconds = 24
    return loop(seconds, (0, 0.025, noise(rng, seconds, 100, 600)),
                (0, 0.7, calls(rng, seconds, car, 5)), (3, 0.12, calls(rng, seconds, bicycle_bell, 1)),
                (1, 0.12, calls(rng, seconds, animals.tit, 3)))


# Level 8 plays it at an eighth of the grill's factor, as the bed under the speech; the grill is then
# nearly as loud as speech. Level 7's campfire, at a smaller factor than the grill's, has a file of its
# own, so that it is as loud as the grill.
@effect("Fire", "Campfire", level=-1, loops=True)
def campfire(rng):
    def crackle():
        pitch = rng.uniform(900, 3500)
        return scatter(rng, 0.04, rng.integers(1, 4), lambda: burst(rng, 0.012, pitch, pitch * 2.2))

    seconds = 17
    return loop(seconds, (0, 0.05, noise(rng, seconds, 90, 450) * wander(rng, seconds, 6, 0.3)),
                (0, 0.01, noise(rng, seconds, 1500, 6000) * wander(rng, seconds, 25, 0.5)),
                (0, 0.22, scatter(rng, seconds, 450, crackle)),
                (0, 0.5, scatter(rng, seconds, 60, crackle)),
                (0, 0.5, scatter(rng, seconds, 14,
                                 lambda: strike(rng, rng.uniform(600, 1200), 0.035, contact=1.2))))


@effect("Ghost", level=-14, loops=True)
def make_believe_ghost(rng):
    """A wobbly whistle, more comic than eerie."""

    def moan(seconds, pitch):
        t = clock(seconds)
        bend = 1 + 0.3 * swell(seconds, 0.4) + 0.025 * np.sin(2 * np.pi * 5.5 * t)
        breath = whoosh(rng, seconds, (pitch, pitch * 2, pitch))
        return room(rng, tone(seconds, pitch * bend, (1, 0.2, 0.06)) * swell(seconds) + breath / 2, 0.8)

    return loop(6, (0, 0.02, noise(rng, 6, 200, 700)), (0, 1, moan(1.6, 392)), (1.7, 0.8, moan(1.1, 440)),
                (3.3, 0.9, moan(2, 330)))
