"""The list of effects, which the recipes enter themselves into."""

from typing import Callable, NamedTuple


class Effect(NamedTuple):
    make: Callable  # takes a seeded numpy generator, returns samples
    level: float  # dB relative to speech
    loops: bool = False
    notes: str = ""  # the ABC that it plays, if any
    uses: tuple = ()  # other recipe modules that it borrows from


EFFECTS = {}


def effect(*names, **properties):
    """Enters the decorated function as the recipe of the recordings `names`."""

    def enter(make):
        for name in names:
            if name in EFFECTS:
                raise ValueError(f"two recipes for {name}")
            EFFECTS[name] = Effect(make, **properties)
        return make

    return enter
