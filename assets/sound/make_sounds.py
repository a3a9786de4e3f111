"""Builds the sound effects from their text description.

    make_sounds.py effects.txt OUTPUT_DIR

The description holds instrument blocks (see music/synth.py) and sound
blocks:

    sound menu.wav
      loudness -18                    # root mean square, dB below full scale
      play tick e6 0.000 0.080 1.0    # instrument, note, start s, length s, gain

Each sound is written as a 22050 Hz, 16-bit mono WAV file. All of them are
set to the same loudness, so that no effect stands out from the others.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "music"))
import synth  # noqa: E402

RATE = 22050
CEILING = 0.95  # the loudest sample may not come nearer full scale than this


class Sound:
    def __init__(self, name):
        self.name = name
        self.loudness = -18.0
        self.notes = []  # (instrument, note, start, length, gain)

    def add(self, words):
        if words[0] == "loudness":
            self.loudness = float(words[1])
        elif words[0] == "play":
            gain = float(words[5]) if len(words) > 5 else 1.0
            self.notes.append((words[1], words[2], float(words[3]), float(words[4]), gain))
        else:
            raise synth.SynthError("unknown line %r" % words[0])


def mix(sound, instruments):
    end = max(start + length for _, _, start, length, _ in sound.notes)
    out = [0.0] * int(round(end * RATE))
    for index, (name, note, start, length, gain) in enumerate(sound.notes):
        if name not in instruments:
            raise synth.SynthError("%s: no instrument %s" % (sound.name, name))
        frequency = synth.note_frequency(synth.note_number(note))
        samples, _ = synth.render(instruments[name], frequency, RATE, length, seed=index + 1)
        offset = int(round(start * RATE))
        for i, value in enumerate(samples[: len(out) - offset]):
            out[offset + i] += value * gain
    gain = 10 ** (sound.loudness / 20) / (rms(out) or 1.0)
    if max(abs(s) for s in out) * gain > CEILING:
        raise synth.SynthError("%s: too loud at %g dB, it would clip" % (sound.name, sound.loudness))
    return [s * gain for s in out]


def rms(samples):
    """The root mean square of the whole sound, the measure of its loudness."""
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def wav_bytes(samples):
    data = struct.pack("<%dh" % len(samples), *(int(round(s * 32767)) for s in samples))
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16,
                         1, 1, RATE, RATE * 2, 2, 16, b"data", len(data))
    return header + data


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_sounds.py effects.txt OUTPUT_DIR")
    with open(sys.argv[1]) as source:
        text = source.read()
    try:
        blocks = synth.parse_blocks(text, {"instrument": synth.Instrument, "sound": Sound})
        instruments = {i.name: i for i in blocks["instrument"]}
        sounds = blocks["sound"]
        os.makedirs(sys.argv[2], exist_ok=True)
        for sound in sounds:
            part = os.path.join(sys.argv[2], "." + sound.name + ".part")
            with open(part, "wb") as out:
                out.write(wav_bytes(mix(sound, instruments)))
            os.replace(part, os.path.join(sys.argv[2], sound.name))
    except synth.SynthError as error:
        sys.exit("%s: %s" % (sys.argv[1], error))


if __name__ == "__main__":
    main()
