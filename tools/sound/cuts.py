#!/usr/bin/python3
"""Counts the sounds that stop without a fade in what the mixer played.

Reads the raw output of the mixer (mono 32-bit floats at 48 kHz, as the SDL disk audio driver writes it
when the game runs with SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=FILE) and lists every place where the
sound drops from loud to exact zero: the RMS of the millisecond before is above the threshold, and what
follows is silent for a while. A fade of 10 ms ends in samples far below the threshold, so only cuts count.
"""

import argparse
import sys

import numpy as np

RATE = 48000
MILLISECOND = RATE // 1000
BUFFER = 1024  # The mixer's buffer, in samples.


def cuts(samples, loud, silent_for):
    """(sample index, RMS of the millisecond before) of each drop from loud to a run of exact zeros."""
    zero = samples == 0
    # Where a run of zeros starts, and how long it is.
    edges = np.flatnonzero(np.diff(np.concatenate(([0], zero.astype(np.int8), [0]))))
    found = []
    for start, end in zip(edges[::2], edges[1::2]):
        if end - start < silent_for or start < MILLISECOND:
            continue
        before = samples[start - MILLISECOND:start].astype(np.float64)
        rms = float(np.sqrt(np.mean(before * before)))
        if rms > loud:
            found.append((int(start), rms))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file", help="raw mono float32 samples at 48 kHz")
    parser.add_argument("--loud", type=float, default=0.01, help="RMS of the millisecond before (0.01)")
    parser.add_argument("--silent", type=float, default=5, help="milliseconds of zeros after (5)")
    parser.add_argument("--quiet", action="store_true", help="print only the count")
    args = parser.parse_args()
    samples = np.fromfile(args.file, dtype=np.float32)
    found = cuts(samples, args.loud, int(args.silent * MILLISECOND))
    if not args.quiet:
        for at, rms in found:
            place = "at a buffer boundary" if at % BUFFER == 0 else f"{at % BUFFER} samples into a buffer"
            print(f"{at / RATE:9.3f} s  RMS {rms:.3f}  {place}")
        loudest = max((rms for _, rms in found), default=0)
        print(f"{len(found)} cuts in {len(samples) / RATE:.1f} s, loudest RMS {loudest:.3f}")
    else:
        print(len(found))
    return 0


if __name__ == "__main__":
    sys.exit(main())
