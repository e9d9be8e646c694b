"""Writes Ogg Opus files that carry the fingerprint of what they were made from."""

import re
import subprocess

import numpy as np

RATE = 48000
TAG = "PINEWOOD_RECIPE"


def write(path, samples, kilobits, fingerprint):
    """Encodes mono samples. The same input gives the same bytes."""
    pcm = np.round(samples * 32767).astype("<i2").tobytes()
    command = ["opusenc", "--quiet", "--raw", "--raw-chan", "1", "--raw-rate", str(RATE),
               "--bitrate", str(kilobits), "--serial", "1", "--padding", "0",
               "--comment", f"{TAG}={fingerprint}", "-", "-"]
    encoded = subprocess.run(command, input=pcm, stdout=subprocess.PIPE, check=True).stdout
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(encoded)


def fingerprint(path):
    """The fingerprint given to `write`, or None for a file from elsewhere."""
    found = re.search(TAG.encode() + rb"=([0-9a-f]{16})", path.read_bytes())
    return found[1].decode() if found else None


def seconds(path):
    """The last page's sample position, less the samples that a decoder skips at the start."""
    data = path.read_bytes()
    head, last_page = data.index(b"OpusHead"), data.rindex(b"OggS\0")
    skipped = int.from_bytes(data[head + 10:head + 12], "little")
    return (int.from_bytes(data[last_page + 6:last_page + 14], "little") - skipped) / RATE
