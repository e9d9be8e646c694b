"""Every sound that is neither speech nor background music.

The modules of `foley` synthesise things and places; content/sound/jingles.abc holds the musical
signals.
"""

import inspect
import zlib

import numpy as np

import score
from foley import animals, bodies, bus, jingles, kit, places, things, water  # noqa: F401
from foley.catalogue import EFFECTS


def names():
    return set(EFFECTS)


def level(name):
    """The dB by which the effect should be heard above (or, negative, below) speech."""
    return EFFECTS[name].level


def recipe(name):
    """Everything that the recording is made from."""
    effect = EFFECTS[name]
    modules = [inspect.getmodule(effect.make), kit, *effect.uses]
    if effect.notes:
        modules.append(score)
    return "".join([effect.notes, inspect.getsource(render), *map(inspect.getsource, modules)])


def render(name):
    """The effect, 48 kHz mono, the same on every run. A loop is one seamless round."""
    effect = EFFECTS[name]
    sound = effect.make(np.random.default_rng(zlib.crc32(name.encode())))
    return kit.normalise(sound - sound.mean() if effect.loops else kit.finish(sound))
