"""Has a plain voice read sentences aloud, and tells where each phone lies."""

import re
import subprocess
import tempfile
from dataclasses import dataclass, replace
from pathlib import Path

import numpy as np
from scipy import signal
from scipy.io import wavfile

RATE = 32000
PAUSE = "pau"


@dataclass(frozen=True)
class Reader:
    """A plain voice. festival reads every sentence, to tell the syllables, stresses and words;
    another reader then reads it again with the same phones, and its sound and timing are kept."""

    flite_voice: str | None  # None keeps festival's own reading.
    pitch_range: tuple[float, float]  # Hz: where praat looks for the voice's pitch.


READERS = {
    "slt": Reader(None, (120, 330)),  # A woman.
    "rms": Reader("rms", (60, 220)),  # A man: his words come across best.
    "awb": Reader("awb", (60, 220)),  # A Scottish man.
}
# flite spells out a word without vowels, so it is given these spellings of them instead.
FLITE_SPELLINGS = {"hmm": "humm", "grr": "gurr"}
# The sound of a phone outlasts the end that festival reports by about this long.
RING_SECONDS = 0.02
# A pause that one reader makes and the leader of a chorus does not.
SHORTEST_PAUSE = 0.01
# The silence put where the leader pauses and another reader does not, and its fades.
INSERTED_PAUSE = 0.05
FADE_SAMPLES = RATE // 200

# Words that festival would get wrong: syllables of phones, each followed by its stress.
PRONUNCIATIONS = {
    "mirel": "m ih 0, r eh l 1",
    "jas": "jh ae z 1",
    "liam": "l iy 1, ax m 0",
    "pleiades": "p l iy 1, ax 0, d iy z 0",
    "cupboard": "k ah 1, b er d 0",
    "okay": "ow 0, k ey 1",
    "awesome": "ao 1, s ah m 0",  # Not "ah-sum", and with a full second vowel.
    "yippee": "y ih 0, p iy 1",
    # Unstressed, so that the melody does not peak on them.
    "you": "y uw 0",
    "me": "m iy 0",
    "us": "ah s 0",
    "it": "ih t 0",
    # Sounds that are not words.
    "ay": "ey 1",
    "haa": "hh aa 1",
    "ha": "hh aa 1",
    "heh": "hh eh 1",
    "hmm": "hh m 1",
    "grr": "g er 1",
    "yawm": "y aa m 1",
}

READ_SENTENCE = """
(voice_cmu_us_slt_arctic_hts)
(define (read_sentence text file)
  (let ((utterance (utt.synth (eval (list 'Utterance 'Text text)))))
    (utt.save.wave utterance file 'riff)
    (mapcar (lambda (phone)
              (format t "%s %s %s %s %s %s;" (item.name phone) (item.feat phone "end")
                      (item.feat phone "ph_vc") (item.feat phone "syl_final")
                      (item.feat phone "R:SylStructure.parent.stress")
                      (item.feat phone "R:SylStructure.parent.parent.name")))
            (utt.relation.items utterance 'Segment))
    (format t "\\n")))
"""


@dataclass(frozen=True)
class Phone:
    name: str
    start: float
    end: float
    nucleus: bool  # Carries its syllable: the vowel, or the hum of "hmm".
    stressed: bool
    word: str = ""


@dataclass(frozen=True)
class Sentence:
    text: str
    samples: np.ndarray
    phones: list[Phone]  # Without the silence before and after.
    reader: str = "slt"

    @property
    def nuclei(self):
        return [phone for phone in self.phones if phone.nucleus]


def lexicon(text):
    """The festival commands that teach it the special words of `text`."""
    commands = ""
    for word in sorted(PRONUNCIATIONS.keys() & re.findall("[a-z]+", text.lower())):
        syllables = (syllable.rsplit(" ", 1) for syllable in PRONUNCIATIONS[word].split(", "))
        entry = " ".join(f"(({phones}) {stress})" for phones, stress in syllables)
        commands += f"(lex.add.entry '(\"{word}\" nil ({entry})))\n"
    return commands


def flite_lexicon(text):
    """The same words for flite, one a line, as "word : phones" with the stress on each vowel."""
    lines = []
    for word in sorted(PRONUNCIATIONS.keys() & re.findall("[a-z]+", text.lower())):
        syllables = (syllable.rsplit(" ", 1) for syllable in PRONUNCIATIONS[word].split(", "))
        phones = [f"{phone}{stress}" if is_vowel(phone) else phone
                  for part, stress in syllables for phone in part.split()]
        lines.append(f"{FLITE_SPELLINGS.get(word, word)} : {' '.join(phones)}\n")
    return "".join(lines)


def is_vowel(phone):
    return phone[0] in "aeiou"


def retimed(listing, timing):
    """festival's `listing` with the phones and ends of another reader's "phone:end" `timing`.

    The second reader may say a phone differently ("the" before a vowel), but never more or fewer.
    """
    entries = [entry.split() for entry in listing.rstrip(";").split(";")]
    spoken = iter(entry for entry in entries if entry[0] != PAUSE)
    result = []
    for name, end in (item.split(":") for item in timing.split()):
        entry = [PAUSE, "", "-", "0", "0", "0"] if name == PAUSE else next(spoken, [PAUSE])
        if (entry[0] == PAUSE) != (name == PAUSE) or is_vowel(entry[0]) != is_vowel(name):
            raise ValueError(f"the readers disagree at {name!r}: {listing}")
        result.append(" ".join([name, end, *entry[2:]]))
    if next(spoken, None):
        raise ValueError(f"the second reader left phones out: {listing}")
    return ";".join(result)


def parse_phones(listing):
    phones, start, has_nucleus = [], 0.0, False
    for entry in listing.rstrip(";").split(";"):
        name, end, vowel, ends_syllable, stress, word = entry.split()
        last = ends_syllable == "1"
        nucleus = name != PAUSE and not has_nucleus and (vowel == "+" or last)
        has_nucleus = (has_nucleus or nucleus) and not last
        phones.append(Phone(name, start, float(end) + RING_SECONDS, nucleus, stress == "1",
                            word.lower()))
        start = phones[-1].end
    first = replace(phones[1], start=phones[1].start - RING_SECONDS)
    return [first, *phones[2:-1]]


def pauses_of(sentence):
    """The places, counted in spoken phones, after which `sentence` pauses."""
    places, count = set(), 0
    for phone in sentence.phones:
        if phone.name == PAUSE:
            places.add(count - 1)
        else:
            count += 1
    return places


def paused_like(sentence, other):
    """`sentence` with a short silence wherever `other` pauses between two of their phones and it
    does not, so that the voices of a chorus pause together; the tempo sets how long."""
    wanted, count, phones, cuts = pauses_of(other), 0, [], []
    for phone, following in zip(sentence.phones, sentence.phones[1:] + [None]):
        shift = len(cuts) * INSERTED_PAUSE
        phones.append(replace(phone, start=phone.start + shift, end=phone.end + shift))
        if phone.name == PAUSE:
            continue
        if count in wanted and following and following.name != PAUSE:
            cuts.append(round(phone.end * RATE))
            phones.append(Phone(PAUSE, phone.end + shift, phone.end + shift + INSERTED_PAUSE,
                                False, False))
        count += 1
    if not cuts:
        return sentence
    edges = [0, *cuts, len(sentence.samples)]
    ramp = np.linspace(0, 1, FADE_SAMPLES)
    parts = []
    for place, (start, end) in enumerate(zip(edges, edges[1:])):
        part = sentence.samples[start:end].copy()
        if place:
            part[:FADE_SAMPLES] *= ramp[:len(part)]
            parts.append(np.zeros(round(INSERTED_PAUSE * RATE)))
        if end < len(sentence.samples):
            part[-FADE_SAMPLES:] *= ramp[::-1][-len(part):]
        parts.append(part)
    return replace(sentence, samples=np.concatenate(parts), phones=phones)


def lengths_like(sentence, other, lengths):
    """The lengths of `sentence`'s phones when it keeps time with `other`, whose phones last
    `lengths`. Both say the same phones and `sentence` pauses wherever `other` does (see
    `paused_like`); a pause of its own is kept short, and taken from the phone before it."""
    spoken = [length for phone, length in zip(other.phones, lengths, strict=True)
              if phone.name != PAUSE]
    pause_after = dict(zip(sorted(pauses_of(other)),
                           (length for phone, length in zip(other.phones, lengths)
                            if phone.name == PAUSE)))
    result, count = [], 0
    for phone in sentence.phones:
        if phone.name != PAUSE:
            result.append(spoken[count])
            count += 1
        elif count - 1 in pause_after:
            result.append(pause_after[count - 1])
        else:
            result[-1] -= SHORTEST_PAUSE
            result.append(SHORTEST_PAUSE)
    return np.array(result)


def cut_out(sentence, text):
    """The part of `sentence` that says the words of `text`, which lie together in it, perhaps
    with pauses between them."""
    words = set(re.findall("[a-z']+", text.lower()))
    kept = [i for i, phone in enumerate(sentence.phones) if phone.word in words]
    if not kept or any(phone.word not in words and phone.name != PAUSE
                       for phone in sentence.phones[kept[0]:kept[-1] + 1]):
        raise ValueError(f"{text!r} is not said in one piece in {sentence.text!r}")
    first = sentence.phones[kept[0]]
    phones = [replace(first, start=first.start - 2 * RING_SECONDS),
              *sentence.phones[kept[0] + 1:kept[-1] + 1]]
    return replace(sentence, text=text, phones=phones)


def read_again(flite_voice, texts, listings, folder):
    """flite's readings of `texts` at `RATE`, and festival's `listings` retimed to them."""
    (folder / "lexicon").write_text(flite_lexicon(" ".join(texts)))
    for i, (text, listing) in enumerate(zip(texts, listings)):
        wave = folder / f"{i}.wav"
        text = re.sub("[a-z]+", lambda word: FLITE_SPELLINGS.get(word[0].lower(), word[0]), text,
                      flags=re.IGNORECASE)
        timing = subprocess.run(["flite", "-voice", flite_voice, "-add_lex", "lexicon", "-psdur",
                                 "-t", text, "-o", wave.name], cwd=folder, check=True,
                                stdout=subprocess.PIPE, text=True).stdout
        rate, samples = wavfile.read(wave)
        wavfile.write(wave, RATE, np.round(signal.resample_poly(samples / 32768, RATE, rate)
                                           * 32767).astype(np.int16))
        listings[i] = retimed(listing, timing)


def read(text, carrier=None, reader="slt"):
    """One `Sentence` for each sentence of `text`, as `reader` reads it.

    With a `carrier`, such as "Look, a ...!", each sentence is read in the place of its "...", and
    then cut out: a word alone is sometimes read worse than in company.
    """
    texts = re.split(r"(?<=[.!?])\s+", text.replace('"', "").strip())
    spoken = [carrier.replace("...", part.rstrip(".!?")) if carrier else part for part in texts]
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        calls = "".join(f'(read_sentence "{part}" "{i}.wav")\n' for i, part in enumerate(spoken))
        (folder / "read.scm").write_text(READ_SENTENCE + lexicon(" ".join(spoken)) + calls)
        listings = subprocess.run(["festival", "-b", "read.scm"], cwd=folder, check=True,
                                  stdout=subprocess.PIPE, text=True).stdout.splitlines()
        if flite_voice := READERS[reader].flite_voice:
            read_again(flite_voice, spoken, listings, folder)
        sentences = [Sentence(part, wavfile.read(folder / f"{i}.wav")[1] / 32768,
                              parse_phones(listing), reader)
                     for i, (part, listing) in enumerate(zip(spoken, listings, strict=True))]
    return [cut_out(sentence, part) if carrier else sentence
            for sentence, part in zip(sentences, texts)]
