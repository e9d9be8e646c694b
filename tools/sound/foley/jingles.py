"""The effects that are played from notes."""

import re

import score

from .catalogue import effect
from .kit import contour, lowpass, samples

JINGLES = score.CONTENT / "jingles.abc"
CAMPFIRE_SONG = (score.CONTENT / "campfire_song.abc").read_text()
SHARED_HEADER = "M:none\nL:1/16\nQ:1/4=200\n"


def _enter(tune):
    names = re.search(r"^T:(.+)$", tune, re.M)[1].split()
    level, ring = map(float, re.search(r"^N:level (\S+), ring (\S+)$", tune, re.M).groups())
    notes = tune.replace("\nK:", f"\n{SHARED_HEADER}K:", 1) + "\n"

    @effect(*names, level=level, notes=notes)
    def jingle(rng):
        sound = score.play(score.compile_abc(notes), ring, pedal=True)
        sound[-samples(ring):] *= contour(ring, (1, 0)) ** 2
        return lowpass(sound, 8000)


for _tune in re.findall(r"^X:.*?(?=\n\n|\Z)", JINGLES.read_text(), re.M | re.S):
    _enter(_tune)


@effect("Guitar", level=-1, loops=True, notes=CAMPFIRE_SONG)
def guitar_and_drum(rng):
    return score.play_loop(CAMPFIRE_SONG)
