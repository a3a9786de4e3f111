"""Sample synthesis for the music instruments and the sound effects.

An instrument is a block of text lines:

    instrument marimba
      partial 1    1.00 decay 0.90
      partial 3.93 0.30 decay 0.12
      attack 0.003
      length 1.4

Sound lines, each adding to the sum:
  partial RATIO AMP [decay T] [sustain S]
      a sine at RATIO times the note's frequency; its amplitude falls with
      time constant T (seconds) toward S times AMP (0 when not given)
  wave saw|square|triangle|pulse AMP [harmonics N] [duty D] [bright B]
       [decay T] [damp K] [sustain S]
      a band-limited waveform as a series of partials; harmonic n is weighted
      by exp(-(n-1)/B) and decays K times faster per harmonic step
  noise AMP [lowpass HZ] [highpass HZ] [decay T]
      filtered white noise
  sweep AMP FROM TO TIME [decay T]
      a sine gliding from FROM to TO Hz with time constant TIME
Shape lines:
  chord SEMITONES...   every partial again at these intervals (a chord sample)
  detune CENTS         every partial split into two, CENTS apart
  attack T             rise time; fade T: fall time at the end
  length T             seconds; loop START: the part from START to the end
                       repeats, so every partial is tuned to whole cycles in it
Other lines (pitch, note, vibrato, ...) are kept for the caller. A comment
runs from a "#" that begins a word to the end of the line.
"""

import math
import random

NOTE_STEPS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
TWO_PI = 2.0 * math.pi


class SynthError(Exception):
    pass


def note_number(name):
    """'c4' is 60 (middle C), 'f#3' 54, 'bb2' 46."""
    text = name.lower()
    if not text or text[0] not in NOTE_STEPS:
        raise SynthError("not a note: %r" % name)
    step = NOTE_STEPS[text[0]]
    rest = text[1:]
    while rest[:1] in ("#", "b"):
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    if not rest.lstrip("-").isdigit():
        raise SynthError("note without octave: %r" % name)
    return 12 * (int(rest) + 1) + step


def strip_comment(line):
    """A comment starts at a '#' that begins a word, so 'f#3' stays a note."""
    for index, char in enumerate(line):
        if char == "#" and (index == 0 or line[index - 1].isspace()):
            return line[:index].strip()
    return line.strip()


def note_frequency(number):
    return 440.0 * 2.0 ** ((number - 69) / 12.0)


class Instrument:
    def __init__(self, name):
        self.name = name
        self.layers = []   # (kind, positional args, named args)
        self.settings = {}  # shape and caller lines: key -> list of words

    def number(self, key, default):
        words = self.settings.get(key)
        return float(words[0]) if words else default

    def add(self, words):
        if words[0] in ("partial", "noise", "sweep"):
            positional, named = _named(words, 1)
            self.layers.append((words[0], [float(w) for w in positional], named))
        elif words[0] == "wave":
            positional, named = _named(words, 2)
            self.layers.append(("wave", [words[1]] + [float(w) for w in positional], named))
        else:
            self.settings[words[0]] = words[1:]


def _named(words, start):
    """Positional words up to the first name, then name value pairs."""
    positional = []
    index = start
    while index < len(words) and not words[index].isalpha():
        positional.append(words[index])
        index += 1
    named = {}
    while index < len(words):
        if index + 1 >= len(words):
            raise SynthError("%s needs a value" % words[index])
        named[words[index]] = float(words[index + 1])
        index += 2
    return positional, named


def each_line(text, handle):
    """Calls handle(indented, words) for every line that holds more than a
    comment; a failure is reported with its line number."""
    for number, raw in enumerate(text.splitlines(), 1):
        line = strip_comment(raw)
        if not line:
            continue
        try:
            handle(raw[0].isspace(), line.split())
        except (ValueError, IndexError, SynthError) as error:
            raise SynthError("line %d: %s" % (number, error))


def parse_blocks(text, kinds):
    """Reads the blocks of a text: a line 'KIND NAME' at the left margin
    opens one, made by kinds[KIND](NAME); its indented lines go to the
    block's add(words). Blocks of other kinds are skipped. Returns the
    blocks of each kind in the order they came."""
    blocks = {kind: [] for kind in kinds}
    current = None

    def handle(indented, words):
        nonlocal current
        if not indented:
            current = kinds[words[0]](words[1]) if words[0] in kinds else None
            if current:
                blocks[words[0]].append(current)
        elif current:
            current.add(words)

    each_line(text, handle)
    return blocks


def parse_instruments(text):
    """Every 'instrument NAME' block of the text, as a dict name -> Instrument."""
    return {i.name: i for i in parse_blocks(text, {"instrument": Instrument})["instrument"]}


def _wave_partials(kind, amp, named):
    count = int(named.get("harmonics", 16))
    duty = named.get("duty", 0.5)
    bright = named.get("bright", 1e9)
    damp = named.get("damp", 0.0)
    decay = named.get("decay")
    partials = []
    for n in range(1, count + 1):
        if kind == "saw":
            weight = 1.0 / n
        elif kind == "square":
            weight = 1.0 / n if n % 2 else 0.0
        elif kind == "triangle":
            weight = (1.0 if n % 4 == 1 else -1.0) / (n * n) if n % 2 else 0.0
        elif kind == "pulse":
            weight = math.sin(math.pi * n * duty) / n
        else:
            raise SynthError("unknown wave %s" % kind)
        if weight == 0.0:
            continue
        weight *= math.exp(-(n - 1) / bright)
        partial = {"sustain": named.get("sustain", 0.0)}
        if decay is not None:
            partial["decay"] = decay / (1.0 + damp * (n - 1))
        partials.append((float(n), amp * weight, partial))
    return partials


def _partials(instrument):
    """All sine partials as (ratio, amplitude, named) after chord and detune."""
    partials = []
    for kind, args, named in instrument.layers:
        if kind == "partial":
            partials.append((args[0], args[1], named))
        elif kind == "wave":
            partials.extend(_wave_partials(args[0], args[1], named))
    chord = [float(w) for w in instrument.settings.get("chord", ["0"])]
    partials = [(ratio * 2.0 ** (step / 12.0), amp, named)
                for step in chord for ratio, amp, named in partials]
    cents = instrument.number("detune", 0.0)
    if cents:
        half = 2.0 ** (cents / 2400.0)
        partials = [(ratio * shift, amp * 0.5, named)
                    for ratio, amp, named in partials for shift in (1.0 / half, half)]
    return partials


def _raised_cosine(count):
    return [0.5 - 0.5 * math.cos(math.pi * i / count) for i in range(count)]


def _biquad(samples, rate, frequency, highpass):
    """One second-order Butterworth section."""
    frequency = min(frequency, rate * 0.45)
    w = TWO_PI * frequency / rate
    alpha = math.sin(w) / math.sqrt(2.0)
    cos_w = math.cos(w)
    if highpass:
        b0, b1, b2 = (1 + cos_w) / 2, -(1 + cos_w), (1 + cos_w) / 2
    else:
        b0, b1, b2 = (1 - cos_w) / 2, 1 - cos_w, (1 - cos_w) / 2
    a0, a1, a2 = 1 + alpha, -2 * cos_w, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


class Shape:
    """Where the sample loops (if it does) and how long it is, in samples."""

    def __init__(self, instrument, rate, seconds):
        self.rate = rate
        self.count = max(2, int(round(seconds * rate)))
        self.loop_start = None
        if "loop" in instrument.settings:
            start = int(round(instrument.number("loop", 0.0) * rate)) & ~1
            length = (self.count - start) & ~1
            if start <= 0 or length < 64:
                raise SynthError("%s: loop must start after the attack and be longer" % instrument.name)
            self.loop_start = start
            self.count = start + length

    def tune(self, frequency):
        """A looping sample keeps whole cycles of every partial in its loop."""
        if self.loop_start is None:
            return frequency
        length = self.count - self.loop_start
        cycles = max(1, round(frequency * length / self.rate))
        return cycles * self.rate / length

    def envelope(self, decay, sustain):
        """Falls from 1 toward sustain; a looping sample reaches it exactly
        where the loop starts and stays there."""
        if decay is None:
            return None
        factor = math.exp(-1.0 / (decay * self.rate))
        if self.loop_start is None:
            return [sustain + (1.0 - sustain) * factor ** i for i in range(self.count)]
        floor = factor ** self.loop_start
        return [sustain + (1.0 - sustain) * (max(factor ** i, floor) - floor) / (1.0 - floor)
                for i in range(self.count)]


def render(instrument, frequency, rate, seconds=None, max_frequency=None, seed=1):
    """The instrument playing one note, as floats, unnormalised."""
    if seconds is None:
        seconds = instrument.number("length", 1.0)
    shape = Shape(instrument, rate, seconds)
    count = shape.count
    limit = min(rate * 0.45, max_frequency or rate)
    out = [0.0] * count
    for ratio, amp, named in _partials(instrument):
        f = shape.tune(frequency * ratio)
        if f >= limit:
            continue
        env = shape.envelope(named.get("decay"), named.get("sustain", 0.0))
        step = TWO_PI * f / rate
        if env is None:
            for i in range(count):
                out[i] += amp * math.sin(step * i)
        else:
            for i in range(count):
                out[i] += amp * env[i] * math.sin(step * i)
    generator = random.Random(seed)
    for kind, args, named in instrument.layers:
        if kind == "noise":
            if shape.loop_start is not None:
                raise SynthError("%s: a looping sample cannot hold noise" % instrument.name)
            layer = [generator.uniform(-1.0, 1.0) for _ in range(count)]
            if "highpass" in named:
                layer = _biquad(_biquad(layer, rate, named["highpass"], True), rate, named["highpass"], True)
            if "lowpass" in named:
                layer = _biquad(_biquad(layer, rate, named["lowpass"], False), rate, named["lowpass"], False)
            env = shape.envelope(named.get("decay", 1e9), 0.0)
            for i in range(count):
                out[i] += args[0] * env[i] * layer[i]
        elif kind == "sweep":
            amp, start, end, time = args
            env = shape.envelope(named.get("decay", 1e9), 0.0)
            phase = 0.0
            glide = math.exp(-1.0 / (time * rate))
            offset = start - end
            for i in range(count):
                out[i] += amp * env[i] * math.sin(phase)
                phase += TWO_PI * (end + offset) / rate
                offset *= glide
    attack = max(1, int(instrument.number("attack", 0.002) * rate))
    for i, gain in enumerate(_raised_cosine(min(attack, count))):
        out[i] *= gain
    if shape.loop_start is None:
        fade = max(1, int(instrument.number("fade", 0.01) * rate))
        for i, gain in enumerate(_raised_cosine(min(fade, count))):
            out[count - 1 - i] *= gain
    return out, shape.loop_start


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]
