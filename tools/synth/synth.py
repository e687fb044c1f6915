"""Small synthesis kit for the game's sounds: oscillators, envelopes,
filters, a reverb, stereo buffers that can wrap round a loop, WAV output.

Plain Python: every sample is a float in a list; the inner loops are list
comprehensions because they are several times faster than for-loops.
"""

import array
import cmath
import math
import sys
import random
import wave
from operator import add

TWO_PI = 2.0 * math.pi
A4 = 440.0
NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_hz(name):
    """'A4' -> 440.0, 'C#5', 'Bb3', ..."""
    letter, rest = name[0], name[1:]
    semis = NOTE_INDEX[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return A4 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def db(x):
    return 20.0 * math.log10(x) if x > 0 else -math.inf


# --- buffers ---------------------------------------------------------------

class Stereo:
    """Two channels of float samples. With loop set, whatever is written past
    the end comes round to the start: the tails of the last notes of a tune
    sound over its first bars, so the tune can loop with no seam."""

    def __init__(self, frames, rate, loop=False):
        self.rate = rate
        self.loop = loop
        self.left = [0.0] * frames
        self.right = [0.0] * frames

    def __len__(self):
        return len(self.left)

    def _add_channel(self, channel, start, samples):
        n = len(channel)
        pos = 0
        while pos < len(samples):
            at = start + pos
            if self.loop:
                at %= n
            elif at >= n:
                channel.extend([0.0] * (at + len(samples) - pos - n))
                n = len(channel)
            take = min(len(samples) - pos, n - at)
            channel[at:at + take] = list(map(add, channel[at:at + take], samples[pos:pos + take]))
            pos += take

    def add_mono(self, start, samples, pan=0.0, gain=1.0):
        """Adds a mono sound at frame start, panned -1 (left) .. 1 (right)
        with constant power."""
        angle = (pan + 1.0) * math.pi / 4.0
        gl, gr = gain * math.cos(angle) * math.sqrt(2.0), gain * math.sin(angle) * math.sqrt(2.0)
        self._add_channel(self.left, start, [gl * x for x in samples])
        self._add_channel(self.right, start, [gr * x for x in samples])
        # The other channel grows too when a one-shot sound runs past the end.
        if len(self.right) < len(self.left):
            self.right.extend([0.0] * (len(self.left) - len(self.right)))
        if len(self.left) < len(self.right):
            self.left.extend([0.0] * (len(self.right) - len(self.left)))

    def add_stereo(self, start, left, right, gain=1.0):
        self._add_channel(self.left, start, [gain * x for x in left])
        self._add_channel(self.right, start, [gain * x for x in right])

    def scale(self, factor):
        self.left = [factor * x for x in self.left]
        self.right = [factor * x for x in self.right]

    def peak(self):
        return max(max(map(abs, self.left)), max(map(abs, self.right)))

    def rms(self):
        total = sum(x * x for x in self.left) + sum(x * x for x in self.right)
        return math.sqrt(total / (2 * len(self.left)))


def write_wav(path, buffers, rate):
    """buffers: one list per channel, floats in -1..1 (clipped beyond)."""
    frames = len(buffers[0])
    data = array.array("h", bytes(2 * frames * len(buffers)))
    for c, channel in enumerate(buffers):
        if max(map(abs, channel)) > 1.0:
            channel = [max(-1.0, min(1.0, x)) for x in channel]
        # int() cuts towards zero, so shift by a whole number first to round.
        data[c::len(buffers)] = array.array("h", [int(x * 32767.0 + 32768.5) - 32768 for x in channel])
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(len(buffers))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


# --- envelopes -------------------------------------------------------------

def decay(n, rate, seconds, attack=0.0):
    """Exponential decay to 1/e after `seconds`, with a linear attack."""
    k = math.exp(-1.0 / (seconds * rate))
    env = [k ** i for i in range(n)]
    a = int(attack * rate)
    if a > 0:
        for i in range(min(a, n)):
            env[i] *= i / a
    return env


def adsr(n, rate, attack, release, curve=2.0):
    """Rises over `attack`, holds, falls over the last `release` seconds;
    smooth (raised-cosine-like) edges."""
    a = max(1, int(attack * rate))
    r = max(1, int(release * rate))
    env = [1.0] * n
    for i in range(min(a, n)):
        env[i] = (0.5 - 0.5 * math.cos(math.pi * i / a)) ** (curve / 2.0)
    for i in range(max(0, n - r), n):
        j = n - i
        env[i] *= (0.5 - 0.5 * math.cos(math.pi * j / r)) ** (curve / 2.0)
    return env


def multiply(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        out[:len(s)] = list(map(add, out[:len(s)], s))
    return out


# --- oscillators -----------------------------------------------------------

def sine(n, rate, hz, phase=0.0):
    w = TWO_PI * hz / rate
    s = math.sin
    return [s(w * i + phase) for i in range(n)]


def partials(n, rate, hz, recipe, phase_seed=0):
    """Sum of decaying partials: recipe is [(ratio, amplitude, decay seconds)].
    Partials above the Nyquist frequency are left out."""
    rnd = random.Random(phase_seed)
    out = [0.0] * n
    block = 1024
    for ratio, amp, seconds in recipe:
        f = hz * ratio
        if f >= rate * 0.45:
            continue
        ph = rnd.random() * 0.3
        # A decaying sine is the imaginary part of z**i with |z| < 1: one
        # block of powers, then each next block is the last one times z**block.
        z = cmath.exp(complex(-1.0 / (seconds * rate), TWO_PI * f / rate))
        base = [amp * z ** j for j in range(block)]
        step = z ** block
        # Only as long as it can be heard (down by 80 dB).
        m = min(n, int(seconds * rate * 9.2) + 1)
        c = cmath.exp(complex(0.0, ph))
        part = []
        for _ in range(0, m, block):
            part.extend([(c * b).imag for b in base])
            c *= step
        del part[m:]
        out[:m] = list(map(add, out[:m], part))
    return out


def wavetable(harmonics, size=4096):
    """One period of a waveform from harmonic amplitudes [1st, 2nd, ...]."""
    table = [0.0] * size
    for h, amp in enumerate(harmonics, start=1):
        if amp:
            w = TWO_PI * h / size
            table = [t + amp * math.sin(w * i) for i, t in enumerate(table)]
    return table


def table_osc(table, n, rate, hz, phase=0.0):
    """Reads a wavetable at the given pitch (16.16 fixed-point phase)."""
    size = len(table)
    step = int(hz * size / rate * 65536.0)
    start = int(phase * size * 65536.0)
    mask = size - 1
    return [table[((start + step * i) >> 16) & mask] for i in range(n)]


def noise(n, seed):
    rnd = random.Random(seed)
    g = rnd.random
    return [2.0 * g() - 1.0 for _ in range(n)]


# --- filters ---------------------------------------------------------------

def lowpass(x, rate, hz):
    """One-pole low-pass."""
    a = math.exp(-TWO_PI * hz / rate)
    b = 1.0 - a
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b * v + a * y
        out[i] = y
    return out


def highpass(x, rate, hz):
    low = lowpass(x, rate, hz)
    return [v - l for v, l in zip(x, low)]


def biquad_bandpass(x, rate, hz, q):
    """Band-pass with 0 dB at the centre; hz may be a list (a sweep)."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    sweep = isinstance(hz, list)
    f = hz
    for i, v in enumerate(x):
        if sweep or i == 0:
            f = hz[i] if sweep else hz
            w = TWO_PI * f / rate
            alpha = math.sin(w) / (2.0 * q)
            a0 = 1.0 + alpha
            b0, b2 = alpha / a0, -alpha / a0
            a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


# --- reverb ----------------------------------------------------------------

def reverb(left, right, rate, seconds=3.0, damping_hz=3500.0, loop=False, decimate=4):
    """A four-line feedback delay network; returns the wet (left, right).

    Runs at rate/decimate: the tail is soft and dark anyway, and it makes
    the reverb several times cheaper. With loop set the input is taken as
    periodic: the network first hears the end of the loop, so its output for
    the loop's start already carries the tail of the loop's end.
    """
    n = len(left)
    d = decimate
    low_rate = rate / d
    mono = [(sum(left[i:i + d]) + sum(right[i:i + d])) / (2.0 * d) for i in range(0, n - n % d, d)]
    m = len(mono)
    lengths = [int(x * low_rate / 11025.0) for x in (1303, 1559, 1801, 2053)]
    gains = [10.0 ** (-3.0 * ln / (seconds * low_rate)) for ln in lengths]
    lines = [[0.0] * ln for ln in lengths]
    damp = math.exp(-TWO_PI * damping_hz / low_rate)
    preroll = min(m, int(seconds * 2.5 * low_rate)) if loop else 0
    out_l = [0.0] * m
    out_r = [0.0] * m
    src = mono[m - preroll:] + mono if loop else mono + [0.0] * int(seconds * 2.5 * low_rate)
    if not loop:
        out_l = [0.0] * len(src)
        out_r = [0.0] * len(src)
    l0, l1, l2, l3 = lines
    n0, n1, n2, n3 = lengths
    g0, g1, g2, g3 = gains
    i0 = i1 = i2 = i3 = 0
    p0 = p1 = p2 = p3 = 0.0
    b = 1.0 - damp
    for t, v in enumerate(src):
        a0, a1, a2, a3 = l0[i0], l1[i1], l2[i2], l3[i3]
        p0 = b * a0 + damp * p0
        p1 = b * a1 + damp * p1
        p2 = b * a2 + damp * p2
        p3 = b * a3 + damp * p3
        # Hadamard mixing keeps the energy and spreads it over every line.
        s01, d01, s23, d23 = p0 + p1, p0 - p1, p2 + p3, p2 - p3
        l0[i0] = v + 0.5 * g0 * (s01 + s23)
        l1[i1] = v + 0.5 * g1 * (d01 + d23)
        l2[i2] = v + 0.5 * g2 * (s01 - s23)
        l3[i3] = v + 0.5 * g3 * (d01 - d23)
        i0 = i0 + 1 if i0 + 1 < n0 else 0
        i1 = i1 + 1 if i1 + 1 < n1 else 0
        i2 = i2 + 1 if i2 + 1 < n2 else 0
        i3 = i3 + 1 if i3 + 1 < n3 else 0
        k = t - preroll
        if k >= 0:
            out_l[k] = a0 - a2 + 0.5 * a1
            out_r[k] = a1 - a3 + 0.5 * a2
    return _upsample(out_l, d, loop), _upsample(out_r, d, loop)


def _upsample(x, factor, loop):
    """Linear interpolation; a looped signal wraps from its end to its start."""
    n = len(x)
    nxt = x[1:] + ([x[0]] if loop else [0.0])
    out = []
    steps = [j / factor for j in range(factor)]
    for a, b in zip(x, nxt):
        d = b - a
        out.extend([a + d * s for s in steps])
    return out
