"""The recordings that the modules' sound tables ask for."""

import re
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLES = {
    "VAVClass": "shell/sounds.def",
    "SelectionScreen": "levelmap/sounds.def",
    "Bramblet": "activity/bramblet/sounds.def",
    "Zazezuz4": "activity/zazezuz4/sounds.def",
}
ROW = re.compile(r'^(MUSIC|SOUND|LOOP)\(\d+, (\w+), "(\w+)", ([\d.]+)(?:, "[^"]*")?\)', re.MULTILINE)


@dataclass(frozen=True)
class Recording:
    """One file of one module. Where several rows share it, `factor` is the largest of theirs."""

    module: str
    name: str
    kind: str
    identifiers: tuple[str, ...]
    factor: float

    @property
    def stem(self):
        """The name without its module suffix."""
        return self.name.rsplit("_", 1)[0]

    @property
    def loops(self):
        return self.kind != "SOUND"

    @property
    def path(self):
        return ROOT / "content/sound/recordings" / self.module / f"{self.name}.opus"


def recordings():
    """Every recording of every module, in table order."""
    for module, table in TABLES.items():
        rows_by_name = {}
        for kind, identifier, name, factor in ROW.findall((ROOT / table).read_text()):
            rows_by_name.setdefault(name, []).append((kind, identifier, float(factor)))
        for name, rows in rows_by_name.items():
            kinds, identifiers, factors = zip(*rows)
            yield Recording(module, name, kinds[0], identifiers, max(factors))
