"""Drops, splashes and the river."""

from . import things
from .catalogue import effect
from .kit import bubble, burst, loop, mix, noise, normalise, room, rustle, scatter, wander, whoosh


def bubbles(rng, seconds, count, low, high, fade=0.0):
    """Bubbles between two pitches; the big, low ones ring longest."""

    def one():
        pitch = low * (high / low) ** rng.random()
        return bubble(pitch, 55 / pitch, rng.uniform(1.2, 2)) * (low / pitch) ** 0.5

    return normalise(scatter(rng, seconds, count, one, fade), 1)


def splash(rng, seconds):
    return mix((0, 0.6, bubble(260, 0.18)), (0, 0.8, burst(rng, seconds, 600, 5000, 0.015)),
               (0.03, 0.4, rustle(rng, seconds, 1500, 6500, 0.15)),
               (0.05, 0.6, bubbles(rng, seconds, round(70 * seconds), 600, 3000, 0.85)))


@effect("River", level=-19, loops=True)
def river(rng):
    seconds = 20
    return loop(seconds, (0, 0.035, noise(rng, seconds, 250, 1400) * wander(rng, seconds, 0.6, 0.2)),
                (0, 0.018, noise(rng, seconds, 1500, 5000) * wander(rng, seconds, 9, 0.3)),
                (0, 0.6, bubbles(rng, seconds, 3500, 500, 3200)),
                (0, 0.35, bubbles(rng, seconds, 110, 300, 800)))


@effect("Fish", level=-16, loops=True)
def fish_swimming(rng):
    seconds = 7
    flicks = [(start, rng.uniform(0.6, 1),
               mix((0, 0.4, whoosh(rng, 0.5, (400, 1100, 600))),
                   (0.12, 1, bubbles(rng, 0.45, 9, 320, 1100, 0.5))))
              for start in (0, 1.1, 2.5, 3.4, 4.8, 6)]
    return loop(seconds, (0, 0.01, noise(rng, seconds, 250, 1100)), *flicks)


@effect("FishFound", level=-6, uses=(things,))
def fish_caught(rng):
    return room(rng, mix((0, 1, splash(rng, 0.6)),
                         (0.2, 0.7, things.glitter(rng, 0.36, (1047, 1319, 1568, 2093)))), 0.5)


@effect("FishMissed", level=-11)
def fish_slips_away(rng):
    return room(rng, mix((0, 0.4, splash(rng, 0.3)), (0.12, 0.8, bubble(520, 0.2)),
                         (0.3, 0.7, bubble(410, 0.22)), (0.5, 0.6, bubble(310, 0.26))))


@effect("SyrupDrop", level=-10)
def lotion_drips(rng):
    return room(rng, mix((0, 1, bubble(640, 0.16, 2.8)), (0.26, 0.6, bubble(780, 0.13, 2.6))))


@effect("Sanitizer", level=-11)
def soap_pump(rng):
    rubs = [(0.62 + 0.2 * rub, 0.25, rustle(rng, 0.2, 900, 4000, roughness=0.2)) for rub in range(3)]
    return room(rng, mix((0, 0.5, burst(rng, 0.03, 700, 2500)),
                         (0.02, 0.7, whoosh(rng, 0.24, (1500, 3800), 0.3)),
                         (0.04, 0.5, bubbles(rng, 0.2, 14, 900, 2600)),
                         (0.32, 0.8, bubble(520, 0.14, 2.4)), *rubs))
