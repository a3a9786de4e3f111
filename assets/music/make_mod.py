"""Writes a 4-channel ProTracker module (M.K.) from a text score.

    make_mod.py instruments.txt SCORE.txt OUTPUT.mod [--info]

The score:

    title Lantern Morning
    tempo 92                  # beats per minute; a row is a sixteenth note
    bar 16                    # rows per bar, checked at every '|'
    pan 0x70 0x90 0x88 0x78   # channels 1-4, 0x00 left .. 0xff right
    drum k kick 44            # drum letter, instrument, volume 0..64

    section verse
      1 marimba v40 | e5:4 g5:4 c6:8 | d6:6 c6:2 b5:8 |
      3 bass v48    | c3:16          | g2:16          |
      4 drums       | k...h...s...h. | k...h...s..hh. |
      2 echo 1 3 0.5            # channel 1 again, 3 rows later, at half volume

    play verse verse+tune     # '+' plays sections of one length together

A voice line names its channel and instrument; then come notes as
NOTE:ROWS (the length may be left out to repeat the last one), r:ROWS for a
rest, x:ROWS for a rest that damps the ringing note, vNN to change the
volume and @NAME to change the instrument. A drum line has one character per
row: a drum letter or '.'. A channel may take several lines in a section;
they follow each other. Sections may differ in length: the song is laid out
row after row and cut into patterns afterwards.

Instruments (instruments.txt, see synth.py) add:
  pitch NOTE     the sounding pitch of the stored sample at its tracker note
  note C-2       that tracker note (C-1 .. B-3); C-2 plays the sample at 8363 Hz
  vibrato HZ DEPTH DELAY   vibrato on held notes, from DELAY rows in

The player cuts a sounding note dead when its channel gets the next note,
and the song's end cuts every note, so a note that would still be heard
then is faded out over the rows before; a looping note fades out on the
rows after it ends. Many ticks to the row keep those fades smooth. A score
that leaves no room for a fade is refused.
"""

import os
import struct
import sys

import synth

ROWS = 64
C2_RATE = 8363.0
# ProTracker periods, finetune 0, C-1 .. B-3.
PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]
TRACKER_NAMES = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]
# Fxx sets the speed below 0x20 and the tempo from 0x20 on.
EFFECT_VIBRATO, EFFECT_PAN, EFFECT_SLIDE, EFFECT_BREAK, EFFECT_VOLUME, EFFECT_SPEED = 0x4, 0x8, 0xA, 0xD, 0xC, 0xF
HIGHEST_OUTPUT = 10000.0  # Hz: partials above this after transposing would alias at 22050 Hz
AUDIBLE_REST = 0.03       # share of full scale a note may still have when it is cut
FADE_STEP = 2             # volume units a fade takes away each tick, at most, where it has the rows


class ScoreError(synth.SynthError):
    pass


def tracker_note(name):
    """'C-2' -> 12, 'F#3' -> 30."""
    for step, prefix in enumerate(TRACKER_NAMES):
        if name[:2].upper() == prefix and name[2:] in ("1", "2", "3"):
            return 12 * (int(name[2:]) - 1) + step
    raise ScoreError("not a tracker note: %s" % name)


def base_note(instrument):
    return tracker_note(instrument.settings.get("note", ["C-2"])[0])


def base_pitch(instrument):
    """The sounding pitch of the stored sample, as a note number."""
    return synth.note_number(instrument.settings.get("pitch", ["c4"])[0])


def playback_rate(note):
    return C2_RATE * 2.0 ** ((note - 12) / 12.0)


class Event:
    """A note (or, without instrument, a damping rest) on one channel."""

    def __init__(self, row, length, instrument=None, note=None, volume=0):
        self.row = row
        self.length = length
        self.instrument = instrument
        self.note = note
        self.volume = volume

    def moved(self, rows, volume=None):
        return Event(self.row + rows, self.length, self.instrument, self.note,
                     self.volume if volume is None else volume)


class Section:
    def __init__(self):
        self.voices = {}  # channel -> [Event]
        self.echoes = []  # (target channel, source channel, delay rows, gain)
        self.ends = {}    # channel -> (rows so far, volume so far)

    def rows(self, name):
        lengths = set(rows for rows, _ in self.ends.values())
        if len(lengths) != 1:
            raise ScoreError("the voices of section %s differ in length" % name)
        return lengths.pop()


class Score:
    def __init__(self, instruments):
        self.instruments = instruments
        self.title = ""
        self.tempo = 125
        self.bar = 16
        self.pans = [0x80] * 4
        self.drums = {}
        self.sections = {}
        self.order = []

    def instrument(self, name):
        if name not in self.instruments:
            raise ScoreError("no instrument %s" % name)
        return name

    def tracker_note(self, instrument, pitch):
        inst = self.instruments[instrument]
        note = base_note(inst) + synth.note_number(pitch) - base_pitch(inst)
        if not 0 <= note < len(PERIODS):
            raise ScoreError("%s is out of the range of %s" % (pitch, instrument))
        return note

    def timing(self):
        """Speed (ticks a row) and tempo: as many ticks as the tempo allows."""
        speed = min(31, 1530 // self.tempo)
        tempo = int(round(speed * self.tempo / 6.0))
        if speed < 2 or not 32 <= tempo <= 255:
            raise ScoreError("tempo %d cannot be played" % self.tempo)
        return speed, tempo


def parse_voice(score, section, words):
    """One voice line, carrying on where its channel's last line stopped."""
    channel = int(words[0])
    if not 1 <= channel <= 4:
        raise ScoreError("channel %d: there are four" % channel)
    if words[1] == "echo":
        section.echoes.append((channel, int(words[2]), int(words[3]), float(words[4])))
        return
    start, volume = section.ends.get(channel, (0, 64))
    drums = words[1] == "drums"
    instrument = None if drums else score.instrument(words[1])
    events = section.voices.setdefault(channel, [])
    length, row, bar_start = 4, start, start
    for token in " ".join(words[2:]).replace("|", " | ").split():
        if token == "|":
            if row - bar_start not in (0, score.bar):
                raise ScoreError("a bar of channel %d holds %d rows, not %d" % (channel, row - bar_start, score.bar))
            bar_start = row
        elif token[0] == "v" and token[1:].isdigit():
            volume = min(64, int(token[1:]))
        elif token[0] == "@":
            instrument = score.instrument(token[1:])
        elif drums:
            for char in token:
                if char != ".":
                    if char not in score.drums:
                        raise ScoreError("no drum %s" % char)
                    name, drum_volume = score.drums[char]
                    events.append(Event(row, 1, name, base_note(score.instruments[name]), drum_volume))
                row += 1
        else:
            pitch, _, rows = token.partition(":")
            if rows:
                length = int(rows)
            if pitch == "x":
                events.append(Event(row, length))
            elif pitch != "r":
                events.append(Event(row, length, instrument, score.tracker_note(instrument, pitch), volume))
            row += length
    if row != bar_start:
        raise ScoreError("channel %d ends inside a bar" % channel)
    section.ends[channel] = (row, volume)


def parse_score(text, instruments):
    score = Score(instruments)
    section = None

    def handle(indented, words):
        nonlocal section
        if indented:
            if section is None:
                raise ScoreError("a voice outside a section")
            parse_voice(score, section, words)
            return
        section = None
        key = words[0]
        if key == "title":
            score.title = " ".join(words[1:])[:20]
        elif key in ("tempo", "bar"):
            setattr(score, key, int(words[1]))
        elif key == "pan":
            score.pans = [int(w, 0) for w in words[1:5]]
        elif key == "drum":
            score.drums[words[1]] = (score.instrument(words[2]), int(words[3]))
        elif key == "section":
            section = score.sections[words[1]] = Section()
        elif key == "play":
            score.order.extend(words[1:])
        else:
            raise ScoreError("unknown line %s" % key)

    synth.each_line(text, handle)
    score.timing()
    return score


def lay_out(score):
    """Every channel's events along the whole song, and its length in rows.
    An echo sounds only where its channel has no note of its own."""
    channels = {c: [] for c in range(1, 5)}
    echoes = []
    row = 0
    for entry in score.order:
        lengths, used = set(), set()
        for name in entry.split("+"):
            if name not in score.sections:
                raise ScoreError("play: no section %s" % name)
            section = score.sections[name]
            lengths.add(section.rows(name))
            if used & set(section.voices):
                raise ScoreError("play: the sections of %s share a channel" % entry)
            used |= set(section.voices)
            for channel, events in section.voices.items():
                channels[channel].extend(event.moved(row) for event in events)
            for target, source, delay, gain in section.echoes:
                echoes.extend((target, event.moved(row + delay, int(round(event.volume * gain))))
                              for event in section.voices.get(source, []) if event.instrument)
        if len(lengths) != 1:
            raise ScoreError("play: the sections of %s differ in length" % entry)
        row += lengths.pop()
    for target, echo in echoes:
        own = channels[target]
        if echo.row < row and not any(e.row <= echo.row < e.row + e.length for e in own):
            own.append(echo)
    for events in channels.values():
        events.sort(key=lambda e: e.row)
    return channels, row


class Sample:
    def __init__(self, number, values, loop_start, volume):
        self.number = number
        self.values = values  # signed 8-bit
        self.loop_start = loop_start
        self.volume = volume

    def level(self, note, seconds):
        """How loud the sample still is, played at note, seconds after it began."""
        if self.loop_start is not None:
            return 1.0
        position = int(seconds * playback_rate(note))
        return max((abs(v) for v in self.values[position:position + 64]), default=0) / 127.0


def build_samples(score, channels):
    """Renders every instrument the song plays, band-limited for the highest
    note it plays; its default volume is the one its notes use most."""
    notes = {}
    for events in channels.values():
        for event in events:
            if event.instrument:
                notes.setdefault(event.instrument, []).append(event)
    if len(notes) > 31:
        raise ScoreError("more than 31 instruments")
    samples = {}
    for number, name in enumerate(sorted(notes), 1):
        inst = score.instruments[name]
        base = base_note(inst)
        frequency = synth.note_frequency(base_pitch(inst))
        highest = max(event.note for event in notes[name])
        limit = HIGHEST_OUTPUT / 2.0 ** ((highest - base) / 12.0)
        values, loop_start = synth.render(inst, frequency, playback_rate(base), max_frequency=limit)
        values = [max(-128, min(127, int(round(v * 126)))) for v in synth.normalise(values, 1.0)]
        if len(values) & 1:
            values.append(0)
        if len(values) > 131070:
            raise ScoreError("sample %s is too long" % name)
        if loop_start is None:
            values[0] = values[1] = 0  # the word a tracker repeats after a one-shot sample
        volumes = [event.volume for event in notes[name]]
        volume = max(set(volumes), key=lambda v: (volumes.count(v), v))
        samples[name] = Sample(number, values, loop_start, volume)
    return samples


def fade_rows(event, following, cut, sample, total):
    """The rows that may carry a note's fade-out, and whether the fade
    starts on the first of them: the rows after a looping note's end or after
    a damping rest; otherwise the rows before the channel's next note, which
    take in the note's own row only when there is nothing else. The song's
    last row stays free."""
    written_end = event.row + event.length
    if sample.loop_start is not None and written_end < cut:
        return range(written_end, cut), True
    if following and not following.instrument:
        return range(cut, min(cut + following.length, total - 1)), True
    return range(min(event.row + 1, cut - 1), cut), False


def cells_for(score, channels, total, samples):
    """The song as rows of four cells [instrument, note, effect, param]."""
    speed, tempo = score.timing()
    row_seconds = speed * 2.5 / tempo
    rows = [[[None, None, 0, 0] for _ in range(4)] for _ in range(total)]
    for channel, events in channels.items():
        column = channel - 1
        notes = [(i, e) for i, e in enumerate(events) if e.instrument]
        for index, event in notes:
            sample = samples[event.instrument]
            following = events[index + 1] if index + 1 < len(events) else None
            cut = following.row if following else total - 1  # the last row is silent
            written_end = event.row + event.length
            cell = rows[event.row][column]
            cell[:2] = [event.instrument, event.note]
            if event.volume != sample.volume:
                cell[2:] = [EFFECT_VOLUME, event.volume]
            vibrato = score.instruments[event.instrument].settings.get("vibrato")
            if vibrato:
                step = int(round(64 * float(vibrato[0]) * row_seconds / speed))
                for r in range(event.row + max(1, int(vibrato[2])), min(written_end, cut)):
                    rows[r][column][2:] = [EFFECT_VIBRATO, min(15, step) * 16 + int(vibrato[1])]
            if sample.level(event.note, (cut - event.row) * row_seconds) * event.volume / 64 < AUDIBLE_REST:
                continue
            rows_free, from_start = fade_rows(event, following, cut, sample, total)
            if rows_free.start == event.row and cell[2]:
                raise ScoreError("channel %d, row %d: no room to fade out %s before it is cut"
                                 % (channel, event.row, event.instrument))
            count = min(len(rows_free), -(-event.volume // (FADE_STEP * (speed - 1))))
            if sample.loop_start is not None and not from_start:
                count = 1  # straight into the next note: keep the held one whole but its last row
            fade = rows_free[:count] if from_start else rows_free[len(rows_free) - count:]
            step = min(15, -(-event.volume // (count * (speed - 1))))
            for r in fade:
                rows[r][column][2:] = [EFFECT_SLIDE, step]
    return rows


def patterns_and_order(score, rows):
    """A short set-up pattern (panning, speed, tempo) plays first, in place
    of the song's last row, which must therefore be silent."""
    if any(cell[0] or cell[2] for cell in rows[-1]):
        raise ScoreError("the last row must stay silent: the set-up row takes its place")
    rows = rows[:-1]
    speed, tempo = score.timing()
    empty = [None, None, 0, 0]
    setup = [[list(empty) for _ in range(4)] for _ in range(ROWS)]
    for column in range(3):
        setup[0][column][2:] = [EFFECT_PAN, score.pans[column]]
    setup[0][3][2:] = [EFFECT_SPEED, 1]  # the set-up row itself passes in one tick
    setup[1][3][2:] = [EFFECT_PAN, score.pans[3]]
    setup[1][0][2:] = [EFFECT_SPEED, tempo]
    setup[1][1][2:] = [EFFECT_SPEED, speed]
    setup[1][2][2:] = [EFFECT_BREAK, 0]
    patterns, order, index = [setup], [0], {}
    for start in range(0, len(rows), ROWS):
        chunk = [[list(cell) for cell in row] for row in rows[start:start + ROWS]]
        if len(chunk) < ROWS:
            free = [cell for cell in chunk[-1] if not cell[2]]
            if not free:
                raise ScoreError("the song's last row needs a free effect for its end")
            free[0][2:] = [EFFECT_BREAK, 0]
            chunk += [[list(empty) for _ in range(4)] for _ in range(ROWS - len(chunk))]
        key = repr(chunk)
        if key not in index:
            index[key] = len(patterns)
            patterns.append(chunk)
        order.append(index[key])
    if len(order) > 128 or len(patterns) > 64:
        raise ScoreError("the song is too long for a module")
    return patterns, order


def module_bytes(score, patterns, order, samples):
    by_number = sorted(samples.items(), key=lambda item: item[1].number)
    out = bytearray(score.title.encode("ascii", "replace")[:20].ljust(20, b"\0"))
    for i in range(31):
        if i < len(by_number):
            name, sample = by_number[i]
            loop = (0, 1)
            if sample.loop_start is not None:
                loop = (sample.loop_start // 2, (len(sample.values) - sample.loop_start) // 2)
            out += name.encode("ascii")[:22].ljust(22, b"\0")
            out += struct.pack(">HBBHH", len(sample.values) // 2, 0, sample.volume, *loop)
        else:
            out += bytes(22) + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    out += bytes([len(order), 127]) + bytes(order).ljust(128, b"\0") + b"M.K."
    for pattern in patterns:
        for row in pattern:
            for name, note, effect, param in row:
                number = samples[name].number if name else 0
                period = PERIODS[note] if note is not None else 0
                out += bytes([(number & 0xF0) | (period >> 8), period & 0xFF,
                              ((number & 0x0F) << 4) | effect, param])
    for _, sample in by_number:
        out += bytes(v & 0xFF for v in sample.values)
    return bytes(out)


def main():
    args = [a for a in sys.argv[1:] if a != "--info"]
    if len(args) != 3:
        sys.exit("usage: make_mod.py instruments.txt SCORE.txt OUTPUT.mod [--info]")
    try:
        with open(args[0]) as source:
            instruments = synth.parse_instruments(source.read())
    except synth.SynthError as error:
        sys.exit("%s: %s" % (args[0], error))
    try:
        with open(args[1]) as source:
            score = parse_score(source.read(), instruments)
        channels, total = lay_out(score)
        samples = build_samples(score, channels)
        patterns, order = patterns_and_order(score, cells_for(score, channels, total, samples))
    except synth.SynthError as error:
        sys.exit("%s: %s" % (args[1], error))
    if "--info" in sys.argv:
        speed, tempo = score.timing()
        seconds = 2.5 / 125 + total * speed * 2.5 / tempo
        print("%s: %d rows, %.1f s, %d patterns, %d samples, speed %d tempo %d" % (
            os.path.basename(args[2]), total, seconds, len(patterns), len(samples), speed, tempo))
    # written beside under a dot name, which the game skips, then renamed
    folder, name = os.path.split(args[2])
    part = os.path.join(folder, "." + name + ".part")
    with open(part, "wb") as out:
        out.write(module_bytes(score, patterns, order, samples))
    os.replace(part, args[2])


if __name__ == "__main__":
    main()
