"""Things that are tapped, opened, struck and thrown."""

import numpy as np

from .catalogue import effect
from .kit import (GLASS, METAL, bubble, burst, clock, decay, mix, pulses, resonate, room, rustle,
                  scatter, strike, swell, thud, tone, whoosh)

# C major pentatonic from C6, so that glitter agrees with the jingles.
GLITTER = (1047, 1175, 1319, 1568, 1760, 2093, 2349, 2637, 3136)


def glitter(rng, seconds, pitches):
    """Tiny bells, one after the other, fading."""
    return mix(*[(seconds * index / len(pitches), rng.uniform(0.6, 1) * 0.92 ** index,
                  strike(rng, pitch, 0.6, GLASS, contact=0.03))
                 for index, pitch in enumerate(pitches)])


def coin(rng):
    return strike(rng, rng.uniform(2300, 3600), rng.uniform(0.15, 0.35), METAL)


def creak(rng, seconds, rate, body):
    return resonate(pulses(rng, seconds, rate), body, 14) * swell(seconds, 0.4) ** 0.6


def latch(rng, pitch=1300):
    return mix((0, 0.7, strike(rng, pitch, 0.04, METAL, 1)),
               (0.05, 1, strike(rng, pitch * 0.75, 0.06, METAL, 1)))


def pop(rng, pitch):
    return mix((0, 1, bubble(pitch, 0.13, 2.6)), (0, 0.2, burst(rng, 0.02, 800, 3000)))


@effect("ClickSound", level=-8)
def pick_up(rng):
    return room(rng, mix((0, 1, pop(rng, 480)), (0.025, 0.5, strike(rng, 1047, 0.14))))


@effect("SelectionSound", level=-7)
def button(rng):
    return room(rng, mix((0, 0.8, strike(rng, 784, 0.16)), (0.06, 1, strike(rng, 1047, 0.25))))


@effect("MouseOver", level=-16)
def brush_past(rng):
    return room(rng, strike(rng, 1319, 0.09))


@effect("DropSound", level=-10)
def fly_back(rng):
    """As long as the way home, with a padded landing."""
    return room(rng, mix((0, 0.5, whoosh(rng, 0.36, (1500, 500), 0.3)),
                         (0, 0.22, tone(0.34, (660, 560, 392), (1, 0.15)) * swell(0.34, 0.25)),
                         (0.34, 0.7, strike(rng, 330, 0.22, contact=0.1))))


@effect("CountDown", level=-13)
def clock_tick(rng):
    return room(rng, mix((0, 1, strike(rng, 988, 0.09)), (0.22, 0.7, strike(rng, 740, 0.11))))


@effect("Swish", level=-12)
def swish(rng):
    return room(rng, whoosh(rng, 0.4, (500, 2200, 1100)))


@effect("ListAppear", level=-12)
def card_slides_in(rng):
    return room(rng, mix((0, 1, whoosh(rng, 0.36, (600, 2400), 0.65)),
                         (0.3, 0.4, strike(rng, 523, 0.14))))


@effect("ScreenChange", level=-10)
def scene_change(rng):
    return room(rng, mix((0, 1, whoosh(rng, 0.9, (350, 1800, 700))),
                         (0.2, 0.3, glitter(rng, 0.5, GLITTER[:6]))), 0.7, 0.3)


@effect("Sparkle", level=-10)
def sparkle(rng):
    return room(rng, glitter(rng, 0.7, rng.choice(GLITTER[3:], 14)), 0.8, 0.4)


@effect("StarFall", level=-8)
def shooting_star(rng):
    return room(rng, mix((0, 0.6, whoosh(rng, 1.6, (4000, 1800, 700), 0.3)),
                         (0.1, 0.7, glitter(rng, 1.3, GLITTER[::-1] + (880, 784)))), 1.0, 0.4)


@effect("NoptepadPopUp", level=-11)
def page_flip(rng):
    return room(rng, mix((0, 0.6, rustle(rng, 0.2, 1200, 6000, 0.7)),
                         (0.15, 1, burst(rng, 0.1, 400, 3500, 0.004)),
                         (0.17, 0.4, pop(rng, 420))))


@effect("GarbageBagPopup", level=-10)
def bag_shaken_open(rng):
    return room(rng, mix((0, 0.7, rustle(rng, 0.45, 1500, 7000, roughness=1)),
                         (0.2, 0.6, thud(rng, 170, 0.2)), (0.22, 0.6, pop(rng, 330))))


@effect("CoinsAdded", level=-10)
def coins_poured(rng):
    return room(rng, mix((0, 1, coin(rng)), (0.04, 1, scatter(rng, 0.5, 13, lambda: coin(rng), 0.6)),
                         (0.02, 0.4, strike(rng, 520, 0.12))))


@effect("RedeemBtn", level=-8)
def coins_paid(rng):
    return room(rng, mix((0, 0.7, coin(rng)), (0.07, 0.6, coin(rng)), (0.1, 0.6, latch(rng, 900)),
                         (0.2, 0.9, glitter(rng, 0.18, (1568, 2093)))), 0.5)


@effect("CollectBtn", level=-7)
def coins_scooped(rng):
    return room(rng, mix((0, 1, pop(rng, 400)), (0.05, 0.5, scatter(rng, 0.3, 7, lambda: coin(rng))),
                         (0.08, 0.7, glitter(rng, 0.3, GLITTER[:6]))), 0.5)


@effect("LockMovement", level=-12)
def padlock_rattles(rng):
    return room(rng, mix(*[(0.13 * shake, 1 - 0.2 * shake, latch(rng, rng.uniform(1100, 1600)))
                           for shake in range(4)]))


@effect("LockDisappear", level=-9)
def padlock_opens(rng):
    return room(rng, mix((0, 1, latch(rng)), (0.15, 0.6, glitter(rng, 0.3, GLITTER[2:7]))), 0.5)


@effect("Zip", level=-11)
def zip_open(rng):
    teeth = resonate(pulses(rng, 0.48, (70, 230, 380, 300)), (1500, 2600, 4100), 5)
    return room(rng, mix((0, 1, teeth * swell(0.48, 0.6) ** 0.5),
                         (0, 0.15, rustle(rng, 0.48, 1500, 5000)),
                         (0.47, 0.25, strike(rng, 2100, 0.05, METAL))))


@effect("DoorOpen", level=-11)
def cupboard_opens(rng):
    return room(rng, mix((0, 0.7, latch(rng, 950)), (0.05, 0.4, strike(rng, 240, 0.14)),
                         (0.1, 0.8, creak(rng, 0.55, (60, 190, 260, 330), (620, 1150, 1900)))))


@effect("DoorClose", level=-11)
def cupboard_shuts(rng):
    return room(rng, mix((0, 0.3, creak(rng, 0.24, (280, 130), (620, 1150, 1900))),
                         (0.22, 1, strike(rng, 210, 0.24)), (0.23, 0.4, latch(rng, 950))))


@effect("GateOpen", level=-8)
def castle_gate(rng):
    return room(rng, mix((0, 0.7, latch(rng, 620)), (0.06, 0.5, strike(rng, 170, 0.3)),
                         (0.2, 1, creak(rng, 1.3, (22, 55, 48, 110, 70), (310, 560, 930, 1500))),
                         (1.4, 0.5, thud(rng, 120, 0.35))), 0.9, 0.35)


@effect("LampOff", level=-10)
def lamp_switch(rng):
    return room(rng, mix((0, 1, latch(rng, 1500)), (0.08, 0.25, whoosh(rng, 0.4, (1200, 400), 0.2))))


@effect("Hammer", level=-7)
def mallet_on_stake(rng):
    """One blow, over before the next one two frames later."""
    return room(rng, mix((0, 1, strike(rng, 470, 0.17, contact=0.6)), (0, 0.5, thud(rng, 150, 0.13))))


@effect("Broom", level=-12)
def broom_strokes(rng):
    def stroke(seconds):
        return rustle(rng, seconds, 1400, 5500, 0.35, 0.35) + whoosh(rng, seconds, (700, 1700)) / 2

    return mix((0, 1, stroke(0.4)), (0.46, 0.85, stroke(0.42)))


@effect("GrassDisappear", level=-10)
def grass_pulled(rng):
    roots = scatter(rng, 0.16, 12, lambda: burst(rng, 0.015, 700, 3500))
    return room(rng, mix((0, 0.6, rustle(rng, 0.3, 1800, 6500)), (0.1, 0.8, roots),
                         (0.26, 0.7, pop(rng, 300))))


@effect("Digging", level=-10)
def spade_digs(rng):
    spadeful = [(0, 0.25, strike(rng, 1250, 0.12, METAL)), (0, 0.6, thud(rng, 130, 0.16)),
                (0, 1, rustle(rng, 0.3, 500, 4000, 0.12, 0.9)),
                (0.42, 0.5, scatter(rng, 0.25, 25, lambda: burst(rng, 0.04, 250, 1800), 0.8))]
    return mix((0, 1, mix(*spadeful)), (0.8, 0.85, mix(*spadeful)))


@effect("WoodThrow", level=-9)
def sticks_land(rng):
    bounces = ((0, 1, 430), (0.09, 0.7, 610), (0.16, 0.5, 480), (0.21, 0.35, 720), (0.25, 0.2, 560))
    return room(rng, mix(*[(start, gain, strike(rng, pitch, 0.13, contact=0.5))
                           for start, gain, pitch in bounces]))


@effect("ThrowPole", level=-11)
def throw(rng):
    """A fishing rod, a stick or a cloth on its way through the air."""
    return room(rng, mix((0, 0.35, whoosh(rng, 0.16, (500, 900))),
                         (0.1, 1, whoosh(rng, 0.34, (900, 3000, 1400, 700), 0.3))))


@effect("Puzzle", level=-7)
def jigsaw_piece_fits(rng):
    return room(rng, mix((0, 0.6, strike(rng, 700, 0.06)), (0.05, 1, strike(rng, 523, 0.15)),
                         (0.12, 0.5, glitter(rng, 0.16, (1319, 1568)))), 0.5)


@effect("Jump", level=-10)
def spring(rng):
    t = clock(0.55)
    pitch = (230 + 520 * t) * (1 + 0.16 * np.sin(2 * np.pi * 17 * t) * np.exp(-3 * t))
    return room(rng, tone(0.55, pitch, (1, 0.6, 0.35, 0.2, 0.1)) * decay(0.55, 0.02) ** 0.6)
