"""Plays ABC notation on the FluidR3 sound font."""

import subprocess
import tempfile
from pathlib import Path

import mido
import numpy as np

from foley.kit import RATE, lowpass, highpass, normalise, samples, wrap

CONTENT = Path(__file__).resolve().parents[2] / "content" / "sound"
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
SYNTH_SETTINGS = (
    "synth.dynamic-sample-loading=1",
    "synth.chorus.active=0",
    "synth.reverb.room-size=0.55",
    "synth.reverb.damp=0.5",
    "synth.reverb.level=0.6",
)
REVERB_CONTROL, REVERB_SEND, PEDAL_CONTROL = 91, 55, 64
LOOP_TAIL = 4.0  # seconds in which the last note and its reverb die away

# abc2midi's channels for a tune of three voices with chord symbols, and the dB at which each is
# mixed: melody, chords, bass, inner voice, drums.
MIX = {0: 0, 2: -6, 3: -6, 4: -11, 9: -17}


def compile_abc(text):
    """The tune as MIDI messages timed in seconds. A bar of the wrong length is an error."""
    with tempfile.TemporaryDirectory() as folder:
        source, target = Path(folder, "tune.abc"), Path(folder, "tune.mid")
        source.write_text(text)
        report = subprocess.run(["abc2midi", source, "-o", target],
                                capture_output=True, text=True, check=True).stdout
        if "Warning" in report or "Error" in report:
            raise ValueError(f"{report}in:\n{text}")
        return list(mido.MidiFile(target))


def duration(messages):
    return sum(message.time for message in messages)


def play(messages, tail, pedal=False):
    """The messages and `tail` seconds more, in mono. With `pedal`, every note rings on."""
    midi = mido.MidiFile(ticks_per_beat=5000)
    ticks_per_second = 2 * midi.ticks_per_beat  # at MIDI's default of two beats a second

    def control(number, value):
        return [mido.Message("control_change", channel=channel, control=number, value=value)
                for channel in range(16)]

    track = midi.add_track()
    track += control(REVERB_CONTROL, REVERB_SEND) + control(PEDAL_CONTROL, 127 if pedal else 0)
    now, written = 0.0, 0
    for message in messages:
        now += message.time
        if not message.is_meta:
            tick = round(now * ticks_per_second)
            track.append(message.copy(time=tick - written))
            written = tick
    track.append(mido.MetaMessage("marker", time=round((now + tail) * ticks_per_second) - written))
    track += control(PEDAL_CONTROL, 0)

    with tempfile.TemporaryDirectory() as folder:
        source, target = Path(folder, "tune.mid"), Path(folder, "tune.raw")
        midi.save(source)
        settings = [word for setting in SYNTH_SETTINGS for word in ("-o", setting)]
        subprocess.run(["fluidsynth", "-niq", *settings, "-r", str(RATE), "-T", "raw", "-O", "float",
                        "-F", target, SOUND_FONT, source], capture_output=True, check=True)
        mono = np.fromfile(target, np.float32).reshape(-1, 2).mean(axis=1, dtype=float)
    return mono[:samples(now + tail)]


def play_loop(text):
    """A whole tune, mixed, whose last notes ring on into its first.

    Each instrument is played alone and brought to its voice's place in MIX, so a tune may change
    instruments freely, however loud their samples are.
    """
    messages = compile_abc(text)
    players = _players(messages)
    length = samples(_whole_bars(messages))
    mixed = np.zeros(length)
    for channel, program in sorted(set(players) - {None}):
        solo = [message if player in (None, (channel, program))
                else mido.MetaMessage("marker", time=message.time)
                for message, player in zip(messages, players)]
        stem = lowpass(highpass(play(solo, LOOP_TAIL), 55), 8000)
        mixed += wrap(stem, length) * 10 ** (MIX[channel] / 20) / _sounding_level(stem)
    return normalise(mixed)


def _players(messages):
    """For each message, the (channel, program) whose note it starts, or None."""
    programs, players = {}, []
    for message in messages:
        if message.type == "program_change":
            programs[message.channel] = message.program
        starts = message.type == "note_on" and message.velocity > 0
        players.append((message.channel, programs.get(message.channel, 0)) if starts else None)
    return players


def _whole_bars(messages):
    """The tune's length in seconds without the few ticks that abc2midi adds after it."""
    first = {message.type: message for message in reversed(messages)}
    metre = first["time_signature"]
    bar = first["set_tempo"].tempo / 1e6 * 4 * metre.numerator / metre.denominator
    return round(duration(messages) / bar) * bar


def _sounding_level(stem):
    """The RMS of the seconds in which the instrument plays."""
    power = np.mean(stem[:len(stem) // RATE * RATE].reshape(-1, RATE) ** 2, axis=1)
    return np.sqrt(power[power > power.max() / 20].mean())
