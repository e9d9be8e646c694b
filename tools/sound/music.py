"""The background music: one ABC tune for each recording, in content/sound/music."""

from pathlib import Path

import score
from foley import kit

TUNES = score.CONTENT / "music"


def names():
    return {path.stem for path in TUNES.glob("*.abc")}


def recipe(name):
    """Everything that the recording is made from."""
    return _tune(name) + "".join(Path(module.__file__).read_text() for module in (score, kit))


def render(name):
    """One seamless round of the tune, 48 kHz mono."""
    return score.play_loop(_tune(name))


def _tune(name):
    return (TUNES / f"{name}.abc").read_text()
