"""Has festival read sentences aloud in its plain voice, and tells where each phone lies."""

import re
import subprocess
import tempfile
from dataclasses import dataclass, replace
from pathlib import Path

import numpy as np
from scipy.io import wavfile

RATE = 32000
PAUSE = "pau"
# The sound of a phone outlasts the end that festival reports by about this long.
RING_SECONDS = 0.02

# Words that festival would get wrong: syllables of phones, each followed by its stress.
PRONUNCIATIONS = {
    "mirel": "m ih 0, r eh l 1",
    "jas": "jh ae z 1",
    "liam": "l iy 1, ax m 0",
    "pleiades": "p l iy 1, ax 0, d iy z 0",
    "cupboard": "k ah 1, b er d 0",
    "okay": "ow 0, k ey 1",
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


def cut_out(sentence, text):
    """The part of `sentence` that says the words of `text`, which lie together in it."""
    words = set(re.findall("[a-z']+", text.lower()))
    kept = [i for i, phone in enumerate(sentence.phones) if phone.word in words]
    if not kept or kept[-1] - kept[0] + 1 != len(kept):
        raise ValueError(f"{text!r} is not said in one piece in {sentence.text!r}")
    first = sentence.phones[kept[0]]
    phones = [replace(first, start=first.start - 2 * RING_SECONDS),
              *sentence.phones[kept[0] + 1:kept[-1] + 1]]
    return Sentence(text, sentence.samples, phones)


def read(text, carrier=None):
    """One `Sentence` for each sentence of `text`.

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
        sentences = [Sentence(part, wavfile.read(folder / f"{i}.wav")[1] / 32768,
                              parse_phones(listing))
                     for i, (part, listing) in enumerate(zip(spoken, listings, strict=True))]
    return [cut_out(sentence, part) if carrier else sentence
            for sentence, part in zip(sentences, texts)]
