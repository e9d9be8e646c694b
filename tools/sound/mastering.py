"""Sets a recording's loudness so that it sits right once the game has applied its factor."""

import numpy as np
from scipy import ndimage, signal

from opus_file import RATE

SPEECH_LUFS = -19.0
# In dB against speech; the game's music volume takes away another 2 to 4 dB.
MUSIC_LEVEL = -8.0
# The highest sample in a file (the codec overshoots a little) and after the factor.
FILE_PEAK = 0.8
PLAYED_PEAK = 0.7
LIMITER_SAMPLES = RATE // 100
# The most gain, as a ratio, spent on winning back the loudness that the limiter takes.
MAX_MAKE_UP = 1.6

# The ear's weighting from ITU-R BS.1770, at 48 kHz.
K_WEIGHTING = [
    [1.53512485958697, -2.69169618940638, 1.19839281085285, 1, -1.69065929318241, 0.73248077421585],
    [1, -2, 1, 1, -1.99004745483398, 0.99007225036621],
]


def loudness(samples):
    """LUFS of the parts that sound, over windows short enough for a single word."""
    power = ndimage.uniform_filter1d(
        signal.sosfilt(K_WEIGHTING, samples) ** 2, RATE // 10, mode="constant")
    return 10 * np.log10(power[power > power.mean() / 10].mean()) - 0.691


def limited(samples, ceiling, loops):
    """Turns the gain down smoothly around each peak above `ceiling`."""
    edges = "wrap" if loops else "nearest"
    needed = ceiling / np.maximum(np.abs(samples), ceiling)
    held = ndimage.minimum_filter1d(needed, 2 * LIMITER_SAMPLES + 1, mode=edges)
    return samples * ndimage.uniform_filter1d(held, LIMITER_SAMPLES, mode=edges)


def master(samples, level, factor, loops):
    """Samples that, times `factor`, are `level` dB louder than speech and never clip."""
    if not np.isfinite(samples).all() or not np.any(samples):
        raise ValueError("the recording is silent or broken")

    def gain_to_target(sound):
        return 10 ** ((SPEECH_LUFS + level - loudness(sound)) / 20) / factor

    ceiling = min(FILE_PEAK, PLAYED_PEAK / factor)
    scaled = samples * gain_to_target(samples)
    make_up = min(gain_to_target(limited(scaled, ceiling, loops)), MAX_MAKE_UP)
    return limited(scaled * make_up, ceiling, loops)
