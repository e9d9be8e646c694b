"""The little bus."""

from .catalogue import effect
from .kit import (METAL, burst, contour, loop, mix, noise, pulses, resonate, room, rustle, samples,
                  strike, swell, thud, tone, whoosh)


def engine(rng, seconds, firing):
    """Cylinders firing at the contour `firing` into an exhaust, with a light valve clatter."""
    strokes = mix((0, 1, pulses(rng, seconds, firing)), (seconds, 0, contour(0.2, 0)))
    return resonate(strokes, (120, 235, 410, 640), 6) + 0.1 * resonate(strokes, (1300, 2100), 8)


def drive(rng, seconds, firing, loudness):
    road = 0.06 * noise(rng, seconds, 150, 900)
    return (engine(rng, seconds, firing)[:samples(seconds)] + road) * contour(seconds, loudness)


def air(rng, seconds):
    return burst(rng, seconds, 1800, 6000, attack=0.04)


@effect("Bus", level=-12, loops=True)
def running(rng):
    seconds = 8
    return loop(seconds, (0, 1, engine(rng, seconds, (26, 28, 27, 29, 26.5, 27.5, 26, 26))),
                (0, 0.05, noise(rng, seconds, 150, 900)))


@effect("BusMove", level=-11)
def pulling_away(rng):
    return drive(rng, 3, (24, 38, 54, 40, 50, 60, 64), (0, 1, 1, 0.8, 0.7, 0.45, 0.2, 0))


@effect("BusBreak", level=-12)
def braking(rng):
    return mix((0, 1, drive(rng, 1, (44, 30, 20), (0, 1, 0.8, 0.5, 0))),
               (0.3, 0.07, tone(0.5, (1500, 1440, 1300), (1, 0.3)) * swell(0.5)),
               (0.8, 0.5, air(rng, 0.8)))


@effect("BusHorn", level=-8)
def horn(rng):
    def toot(seconds):
        reeds = sum(tone(seconds, (pitch * 0.97, *[pitch] * 5), (1, 0.8, 0.6, 0.4, 0.25, 0.15, 0.08))
                    for pitch in (349, 440))
        return reeds * swell(seconds, 0.4) ** 0.35

    return room(rng, mix((0, 0.8, toot(0.18)), (0.26, 1, toot(0.36))), 0.5, 0.25)


@effect("BusDoorO", level=-12)
def door_opens(rng):
    return room(rng, mix((0, 0.8, air(rng, 0.7)), (0.1, 0.4, whoosh(rng, 0.5, (400, 900))),
                         (0.15, 0.2, rustle(rng, 0.4, 300, 1200)),
                         (0.55, 0.4, strike(rng, 380, 0.14, METAL))))


@effect("BusDoorC", level=-12)
def door_shuts(rng):
    return room(rng, mix((0, 0.6, air(rng, 0.5)), (0.05, 0.4, whoosh(rng, 0.45, (900, 400))),
                         (0.46, 0.8, thud(rng, 150, 0.2)), (0.48, 0.3, strike(rng, 520, 0.1, METAL))))
