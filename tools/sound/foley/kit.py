"""The parts that effects are built from. Times are in seconds, frequencies in Hz.

A contour is a number, or values spread evenly over a sound's length and joined by straight lines.
"""

import numpy as np
from scipy import signal

RATE = 48000


def samples(seconds):
    return round(seconds * RATE)


def clock(seconds):
    return np.arange(samples(seconds)) / RATE


def contour(seconds, values):
    values = np.atleast_1d(values)
    return np.interp(np.linspace(0, 1, samples(seconds)), np.linspace(0, 1, len(values)), values)


def normalise(sound, peak=0.9):
    return sound * peak / np.abs(sound).max()


# Envelopes

def decay(seconds, attack=0.001):
    """Rises in `attack`, then dies away by 60 dB."""
    t = clock(seconds)
    return np.minimum(t / attack, 1) * 10 ** (-3 * t / seconds)


def swell(seconds, peak_at=0.5):
    """Eases from silence to full, `peak_at` of the way through, and back."""
    place = np.interp(contour(seconds, (0, 1)), (0, peak_at, 1), (0, 0.5, 1))
    return np.sin(np.pi * place) ** 2


def wander(rng, seconds, rate, depth):
    """A gain that drifts about 1, some `rate` times a second, and ends where it began."""
    return np.exp(depth * noise(rng, seconds, rate / 4, rate))


# Filters

def lowpass(sound, cutoff):
    return signal.sosfilt(signal.butter(2, cutoff, "lowpass", fs=RATE, output="sos"), sound)


def highpass(sound, cutoff):
    return signal.sosfilt(signal.butter(2, cutoff, "highpass", fs=RATE, output="sos"), sound)


def resonate(sound, frequencies, sharpness):
    """The sound through a body that rings at `frequencies`."""
    return normalise(sum(signal.lfilter(*signal.iirpeak(frequency, sharpness, fs=RATE), sound)
                         for frequency in frequencies), 1)


def room(rng, sound, seconds=0.3, wet=0.15):
    """The sound with the echoes of a space that rings for `seconds`."""
    echoes = noise(rng, seconds, 200, 4000) * decay(seconds, attack=0.015)
    response = echoes * wet / np.linalg.norm(echoes)
    response[0] = 1
    return signal.fftconvolve(sound, response)


# Sources

def noise(rng, seconds, low, high):
    """Noise of RMS 1 between two frequencies, with soft edges. It loops without a seam."""
    count = samples(seconds)
    frequency = np.maximum(np.fft.rfftfreq(count, 1 / RATE), 1e-6)
    gain = 1 / np.sqrt((1 + (low / frequency) ** 6) * (1 + (frequency / high) ** 6))
    sound = np.fft.irfft(np.fft.rfft(rng.standard_normal(count)) * gain, count)
    return sound / sound.std()


def phase(seconds, pitch):
    """The turns made so far at the contour `pitch`."""
    return np.cumsum(contour(seconds, pitch)) / RATE


def tone(seconds, pitch, harmonics=(1,)):
    angle = 2 * np.pi * phase(seconds, pitch)
    return sum(gain * np.sin(angle * number) for number, gain in enumerate(harmonics, 1))


def pulses(rng, seconds, rate):
    """Uneven clicks at the contour `rate`: the teeth of a zip, the slipping of a hinge."""
    clicks = np.diff(np.floor(phase(seconds, rate)), prepend=0)
    return clicks * rng.uniform(0.5, 1, len(clicks))


def burst(rng, seconds, low, high, attack=0.001):
    return normalise(noise(rng, seconds, low, high) * decay(seconds, attack), 1)


def whoosh(rng, seconds, pitch, peak_at=0.5):
    """Rushing air whose band follows the contour `pitch`."""
    centre = np.log2(contour(seconds, pitch))
    bands = np.arange(centre.min() - 1, centre.max() + 1, 1 / 3)
    air = sum(noise(rng, seconds, 2 ** band / 1.15, 2 ** band * 1.15)
              * np.exp(-((band - centre) / 0.6) ** 2) for band in bands)
    return normalise(air * swell(seconds, peak_at), 1)


def rustle(rng, seconds, low, high, peak_at=0.4, roughness=0.6):
    """Leaves, paper, cloth or grit: noise that comes in many small grains."""
    grains = np.minimum(wander(rng, seconds, 90, roughness), 3)
    return normalise(noise(rng, seconds, low, high) * grains * swell(seconds, peak_at), 1)


# The modes of struck things, as (frequency ratio, gain).
WOOD = ((1, 1), (1.58, 0.5), (2.76, 0.45), (4.1, 0.2), (5.4, 0.12))
METAL = ((1, 1), (1.47, 0.6), (2.09, 0.4), (2.56, 0.2))
GLASS = ((1, 1), (2, 0.12), (2.76, 0.1))


def strike(rng, pitch, seconds, modes=WOOD, contact=0.25):
    """A blow on a thing that rings for `seconds`; its higher modes die sooner."""
    rings = [(0, gain, tone(seconds / ratio ** 0.7, pitch * ratio) * decay(seconds / ratio ** 0.7))
             for ratio, gain in modes]
    return normalise(mix(*rings, (0, contact, burst(rng, 0.02, pitch, min(pitch * 8, 8000)))), 1)


def thud(rng, pitch, seconds):
    """Something soft and heavy. Its upper part carries it on a small loudspeaker."""
    body = tone(seconds, (pitch * 1.4, pitch, pitch * 0.8), (1, 0.5, 0.25)) * decay(seconds, 0.004)
    return normalise(body + burst(rng, seconds, 200, 900, 0.003), 1)


def bubble(pitch, seconds, rise=1.8):
    """Air caught in water, which rises in pitch as it nears the surface."""
    return tone(seconds, (pitch, pitch * rise)) * decay(seconds, 0.002)


# Putting together

def mix(*layers):
    """Adds up layers of (start, gain, sound)."""
    mixed = np.zeros(max(samples(start) + len(sound) for start, _, sound in layers))
    for start, gain, sound in layers:
        mixed[samples(start):samples(start) + len(sound)] += gain * sound
    return mixed


def scatter(rng, seconds, count, make, fade=0.0):
    """`count` sounds from `make()` at random times and gains, the last quieter by `fade`."""
    return mix(*[(place * seconds, rng.uniform(0.25, 1) * (1 - fade * place), make())
                 for place in rng.random(count)])


def wrap(sound, length):
    """A loop of `length` samples: whatever sounds past its end sounds at its start."""
    return np.pad(sound, (0, -len(sound) % length)).reshape(-1, length).sum(axis=0)


def loop(seconds, *layers):
    """Mixes layers into one round of a loop."""
    return wrap(mix(*layers), samples(seconds))


def finish(sound):
    """Readies a sound that plays once: no rumble, no silence around it, no click at either end."""
    sound = highpass(sound, 60)
    heard = np.flatnonzero(np.abs(sound) > np.abs(sound).max() / 400)
    sound = sound[heard[0]:heard[-1] + 1]
    place = np.arange(len(sound))
    return sound * np.minimum(place / samples(0.0005), 1) * np.minimum(place[::-1] / samples(0.015), 1)
