"""Hands, lips, breath and tumbles: what people sound like without their voices."""

import numpy as np

from .catalogue import effect
from .kit import (bubble, burst, loop, mix, noise, pulses, resonate, room, rustle, scatter, strike,
                  swell, thud, tone, whoosh)


def clap(rng, hollow):
    """Two palms meeting a little unevenly round a pocket of air that rings at `hollow`."""
    skin = mix((0, 0.5, burst(rng, 0.012, 700, 5000)),
               (rng.uniform(0.002, 0.006), 1, burst(rng, 0.08, 500, 5500)))
    return resonate(skin, (hollow * rng.uniform(0.92, 1.08),), 3) + 0.35 * skin


def clapping(rng, hollow, period, count):
    return mix(*[(period * turn + rng.uniform(0, 0.025), rng.uniform(0.65, 1), clap(rng, hollow))
                 for turn in range(count)])


@effect("ClapSound", level=-11, loops=True)
def child_claps(rng):
    period, count = 0.32, 16
    return loop(period * count, (0.02, 1, room(rng, clapping(rng, 1350, period, count), 0.35, 0.3)))


@effect("AllClap", level=-8)
def everyone_claps(rng):
    hands = ((900, 0.29), (1200, 0.24), (1400, 0.26), (1600, 0.21), (1850, 0.23), (1100, 0.19))
    applause = mix(*[(rng.uniform(0, 0.2), 1, clapping(rng, hollow, period, round(2.2 / period)))
                     for hollow, period in hands])
    return room(rng, applause * np.minimum(1, np.linspace(3, 0.2, len(applause))), 0.5, 0.4)


@effect("FingerClap", level=-10)
def finger_snap(rng):
    return room(rng, mix((0, 0.2, burst(rng, 0.02, 1500, 5000)), (0.015, 1, clap(rng, 2300))), 0.35, 0.3)


@effect("Kiss", level=-10)
def kiss(rng):
    lips = resonate(pulses(rng, 0.16, (500, 1100, 1700)), (1800, 3000), 4) * swell(0.16, 0.8)
    return room(rng, mix((0, 0.35, lips), (0.15, 0.8, burst(rng, 0.03, 1500, 5000)),
                         (0.155, 1, bubble(950, 0.08, 2.2)),
                         (0.17, 0.15, whoosh(rng, 0.16, (1700, 1100), 0.2))))


@effect("Eat", level=-12)
def munching(rng):
    def chew(brightness):
        crumbs = scatter(rng, 0.11, 22, lambda: burst(rng, 0.018, brightness / 4, brightness), 0.7)
        return mix((0, 0.7, crumbs), (0, 0.3, thud(rng, 170, 0.1)))

    return mix((0, 1, chew(5500)), (0.34, 0.7, chew(3000)), (0.62, 0.65, chew(2400)),
               (0.9, 0.55, chew(1900)))


@effect("Sleep", level=-19, loops=True)
def sleeping_breath(rng):
    def breath():
        purr = 1 + 0.5 * tone(1.3, (24, 31))
        inward = resonate(noise(rng, 1.3, 250, 2500), (480, 1150), 3) * purr * swell(1.3, 0.65)
        return mix((0, 0.7, inward), (1.45, 0.8, whoosh(rng, 1.7, (1700, 1100, 800), 0.25)),
                   (1.55, 0.03, tone(1.1, (1250, 880)) * swell(1.1, 0.3)))

    return loop(11.4, (0, 1, breath()), (3.7, 0.85, breath()), (7.6, 0.95, breath()))


@effect("FallJack", level=-9)
def tumble(rng):
    slide = tone(0.35, (900, 760, 420), (1, 0.1, 0.1)) * swell(0.35, 0.3)
    return room(rng, mix((0, 0.4, strike(rng, 400, 0.1)), (0.03, 0.25, slide),
                         (0.36, 1, thud(rng, 140, 0.28)), (0.53, 0.45, thud(rng, 170, 0.18)),
                         (0.36, 0.3, rustle(rng, 0.45, 1200, 5000, 0.15))))
