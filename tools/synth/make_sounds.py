#!/usr/bin/env python3
"""Makes the game's five sounds in res/Sound from the settings in settings.py.

    python3 tools/synth/make_sounds.py            # all five
    python3 tools/synth/make_sounds.py click door # some of them
    python3 tools/synth/make_sounds.py --wav DIR  # also keep the WAV files

Each sound is synthesised here (fixed random seeds, so every run gives the
same samples), written as WAV and encoded to AAC in an .m4a file by ffmpeg.
Afterwards every file is decoded again and measured: length, peak, loudness,
and for the tune the step across its loop point.
"""

import argparse
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # leave no cache files beside the tool

import settings as S  # noqa: E402
import synth  # noqa: E402
from synth import Stereo, note_hz  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
RATE = S.RATE


def normalise(buf, peak_dbfs=None, rms_dbfs=None):
    peak = buf.peak()
    if peak == 0:
        return
    gain = 10 ** (peak_dbfs / 20) / peak if peak_dbfs is not None else 1.0
    if rms_dbfs is not None:
        gain = 10 ** (rms_dbfs / 20) / buf.rms()
        limit = 10 ** (S.TUNE["peak_limit_dbfs"] / 20) / peak
        gain = min(gain, limit)
    buf.scale(gain)


def fade_out(buf, seconds):
    n = int(seconds * RATE)
    total = len(buf)
    for ch in (buf.left, buf.right):
        for i in range(max(0, total - n), total):
            x = (total - i) / n
            ch[i] *= x * x


def trimmed(buf, seconds):
    n = int(round(seconds * RATE))
    buf.left = (buf.left + [0.0] * n)[:n]
    buf.right = (buf.right + [0.0] * n)[:n]
    return buf


# --- the tune ------------------------------------------------------------

def parse_bar(text):
    out, beat = [], 0.0
    for token in text.split():
        name, beats = token.split(":")
        if name != "r":
            out.append((beat, float(beats), name))
        beat += float(beats)
    return out, beat


def midi(hz):
    return 69 + 12 * math.log2(hz / 440.0)


def render_tune():
    t = S.TUNE
    beat_frames = RATE * 60 / t["tempo"]
    if beat_frames != int(beat_frames):
        raise SystemExit("the tempo must give a whole number of frames a beat")
    beat_frames = int(beat_frames)
    bar_frames = beat_frames * t["beats_per_bar"]
    bars = len(S.CHORDS)
    if len(S.MELODY) != bars:
        raise SystemExit("the melody and the chords must have as many bars")
    total = bars * bar_frames
    buf = Stereo(total, RATE, loop=True)

    # Pads, breathing with a slow swell that fits the loop a whole number of times.
    pad = S.PAD
    cycles = max(1, round(total / RATE / pad["swell_seconds"]))
    swell_w = 2 * math.pi * cycles / total
    table = synth.wavetable(pad["harmonics"])
    n = bar_frames + int(pad["overlap"] * RATE)
    env = synth.adsr(n, RATE, pad["attack"], pad["release"])
    detune = 2 ** (pad["detune_cents"] / 1200)
    for bar, (_, voicing, _) in enumerate(S.CHORDS):
        start = bar * bar_frames
        swell = [1 - pad["swell_depth"] * (0.5 + 0.5 * math.cos(swell_w * (start + i))) for i in range(0, n, 64)]
        shape = [e * swell[i >> 6] for i, e in enumerate(env)]
        for k, name in enumerate(voicing):
            hz = note_hz(name)
            for side, factor in ((-1, 1 / detune), (1, detune)):
                tone = synth.table_osc(table, n, RATE, hz * factor, phase=((bar * 7 + k * 3 + side) % 11) / 11)
                buf.add_mono(start, synth.multiply(tone, shape), pan=0.45 * side, gain=pad["gain"])

    # Bass: the chord's root on beat one, its octave in the middle of the bar.
    bass = S.BASS
    for bar, (_, _, root) in enumerate(S.CHORDS):
        for k, (at, length, level) in enumerate(bass["beats"]):
            hz = note_hz(root) * (2 if k else 1)
            m = int((length + 0.5) * beat_frames)
            tone = synth.partials(m, RATE, hz, bass["partials"], phase_seed=bar * 2 + k)
            shape = synth.adsr(m, RATE, 0.03, 0.45)
            buf.add_mono(bar * bar_frames + int(at * beat_frames), synth.multiply(tone, shape),
                         pan=-0.1, gain=bass["gain"] * level)

    # The music box, with its echo on the other side.
    box = S.MUSIC_BOX
    ring = int(box["length"] * RATE)
    click_in = synth.adsr(ring, RATE, 0.002, 0.25)
    for bar, text in enumerate(S.MELODY):
        notes, beats = parse_bar(text)
        if abs(beats - t["beats_per_bar"]) > 1e-9:
            raise SystemExit("melody bar %d has %g beats" % (bar + 1, beats))
        section_gain = S.MELODY_GAIN[min(bar // 8, len(S.MELODY_GAIN) - 1)]
        for at, _, name in notes:
            hz = note_hz(name) * 2 ** (S.MELODY_TRANSPOSE / 12)
            tone = synth.multiply(synth.partials(ring, RATE, hz, box["partials"], phase_seed=bar), click_in)
            pan = max(-1.0, min(1.0, box["pan_spread"] * (midi(hz) - 79) / 10))
            start = bar * bar_frames + int(at * beat_frames)
            buf.add_mono(start, tone, pan=pan, gain=box["gain"] * section_gain)
            buf.add_mono(start + int(box["echo_beats"] * beat_frames), tone, pan=-pan,
                         gain=box["gain"] * section_gain * box["echo_gain"])

    toll = S.TOLL
    m = int(9 * RATE)
    tone = synth.multiply(synth.partials(m, RATE, note_hz(toll["note"]), toll["partials"], phase_seed=99),
                          synth.adsr(m, RATE, 0.004, 1.0))
    for bar in toll["bars"]:
        buf.add_mono(bar * bar_frames, tone, pan=0.15, gain=toll["gain"])

    wet_l, wet_r = synth.reverb(buf.left, buf.right, RATE, seconds=t["reverb_seconds"], loop=True)
    mixv = t["reverb_mix"]
    buf.left = [d + mixv * w for d, w in zip(buf.left, wet_l)]
    buf.right = [d + mixv * w for d, w in zip(buf.right, wet_r)]
    normalise(buf, rms_dbfs=t["target_rms_dbfs"])
    return buf, 2, t["bitrate"]


def preroll_frames(name):
    if name != "mystery":
        return 0
    frames = S.TUNE["preroll_seconds"] * RATE
    if frames != int(frames) or S.TUNE["preroll_seconds"] * 1e6 != int(S.TUNE["preroll_seconds"] * 1e6):
        raise SystemExit("the pre-roll must be a whole number of frames and microseconds")
    return int(frames)


# --- effects -----------------------------------------------------------------

def peak1(x):
    p = max(map(abs, x)) or 1.0
    return [v / p for v in x]


def render_click():
    c = S.CLICK
    n = int(c["seconds"] * RATE)
    tone = synth.multiply(synth.sine(n, RATE, c["tone_hz"]), synth.decay(n, RATE, c["tone_decay"], 0.0007))
    body = synth.multiply(synth.sine(n, RATE, c["body_hz"]), synth.decay(n, RATE, c["body_decay"], 0.001))
    tick = synth.multiply(synth.lowpass(synth.noise(n, c["seed"]), RATE, c["tick_lowpass"]),
                          synth.decay(n, RATE, c["tick_decay"], 0.0003))
    x = synth.mix([c["tone_gain"] * v for v in tone], [c["body_gain"] * v for v in body],
                  [c["tick_gain"] * v for v in peak1(tick)])
    buf = Stereo(n, RATE)
    buf.add_mono(0, x)
    fade_out(buf, 0.02)
    normalise(buf, peak_dbfs=c["peak_dbfs"])
    return buf, 1, c["bitrate"]


def render_door():
    d = S.DOOR
    import random
    rnd = random.Random(d["seed"])
    n = int(d["seconds"] * RATE)
    stop = int(d["slide_until"] * RATE)

    # The stone's weight: dark noise, pushed in uneven heaves.
    rumble = synth.lowpass(synth.lowpass(synth.noise(n, d["seed"]), RATE, d["rumble_lowpass"]), RATE,
                           d["rumble_lowpass"])
    rumble = peak1(rumble)
    heave = [0.75 + 0.25 * math.sin(2 * math.pi * 2.3 * i / RATE + 0.6 * math.sin(2 * math.pi * 0.9 * i / RATE))
             for i in range(n)]
    slide = synth.adsr(stop, RATE, 0.18, 0.07) + [0.0] * (n - stop)
    rumble = [r * h * s for r, h, s in zip(rumble, heave, slide)]

    # Grit: short bursts of band-passed noise where stone scrapes on stone.
    grains = [0.0] * n
    count = int(d["grains_per_second"] * d["slide_until"])
    for _ in range(count):
        at = rnd.randint(int(0.05 * RATE), stop - int(0.05 * RATE))
        length = int(rnd.uniform(0.008, 0.045) * RATE)
        level = rnd.uniform(0.3, 1.0)
        shape = synth.adsr(length, RATE, length / RATE / 3, length / RATE / 2)
        for i in range(length):
            if at + i < n:
                grains[at + i] += level * shape[i]
    grit = synth.biquad_bandpass(synth.noise(n, d["seed"] + 1), RATE, d["grind_band_hz"], d["grind_q"])
    grit = peak1([g * w for g, w in zip(grit, grains)])

    # It comes to rest with a thud.
    m = n - stop
    thud = synth.mix(synth.sine(m, RATE, d["thud_hz"]), [0.4 * v for v in synth.sine(m, RATE, 2 * d["thud_hz"])],
                     [0.5 * v for v in peak1(synth.lowpass(synth.noise(m, d["seed"] + 2), RATE, 300.0))])
    thud = peak1(synth.multiply(thud, synth.decay(m, RATE, d["thud_decay"], 0.004)))

    buf = Stereo(n, RATE)
    buf.add_mono(0, rumble, gain=d["rumble_gain"])
    buf.add_mono(0, grit, gain=d["grind_gain"])
    buf.add_mono(stop, thud, gain=d["thud_gain"])
    fade_out(buf, 0.08)
    normalise(buf, peak_dbfs=d["peak_dbfs"])
    return buf, 1, d["bitrate"]


def render_paper():
    p = S.PAPER
    import random
    rnd = random.Random(p["seed"])
    n = int(p["seconds"] * RATE)
    lo, hi = p["sweep_hz"]
    sweep = [lo + (hi - lo) * math.sin(math.pi * min(1.0, i / (0.8 * n))) ** 2 for i in range(n)]
    swish = synth.biquad_bandpass(synth.noise(n, p["seed"]), RATE, sweep, p["q"])
    # Lifts quickly, slides, settles.
    env = [(min(1.0, i / (0.09 * RATE)) ** 1.5) * math.exp(-((i / RATE - 0.16) / 0.16) ** 2) for i in range(n)]
    swish = peak1(synth.multiply(swish, env))
    crackle = [0.0] * n
    src = synth.highpass(synth.noise(n, p["seed"] + 1), RATE, 3000.0)
    for _ in range(p["crackles"]):
        at = rnd.randint(int(0.04 * RATE), int(0.33 * RATE))
        length = int(rnd.uniform(0.001, 0.004) * RATE)
        level = rnd.uniform(0.2, 0.6)
        for i in range(length):
            crackle[at + i] += level * src[at + i] * (1 - i / length)
    m = n - int(p["flap_at"] * RATE)
    flap = peak1(synth.multiply(synth.lowpass(synth.noise(m, p["seed"] + 2), RATE, p["flap_lowpass"]),
                                synth.decay(m, RATE, 0.025, 0.004)))
    buf = Stereo(n, RATE)
    buf.add_mono(0, swish)
    buf.add_mono(0, crackle)
    buf.add_mono(int(p["flap_at"] * RATE), flap, gain=p["flap_gain"])
    fade_out(buf, 0.04)
    normalise(buf, peak_dbfs=p["peak_dbfs"])
    return buf, 1, p["bitrate"]


def render_keyword():
    k = S.KEYWORD
    n = int(k["seconds"] * RATE)
    buf = Stereo(n, RATE)
    pans = [-0.35, 0.35, 0.0]
    for (name, at, level), pan in zip(k["notes"], pans):
        m = n - int(at * RATE)
        tone = synth.partials(m, RATE, note_hz(name), k["partials"], phase_seed=k["seed"])
        w = 2 * math.pi * k["shimmer_hz"] / RATE
        shimmer = [1 - k["shimmer_depth"] * (0.5 - 0.5 * math.cos(w * i)) for i in range(m)]
        tone = synth.multiply(synth.multiply(tone, shimmer), synth.adsr(m, RATE, 0.0015, 0.05))
        buf.add_mono(int(at * RATE), tone, pan=pan, gain=level)
    wet_l, wet_r = synth.reverb(buf.left, buf.right, RATE, seconds=1.4, damping_hz=6000.0)
    buf.left = [d + 0.35 * w for d, w in zip(buf.left + [0.0] * (len(wet_l) - n), wet_l)]
    buf.right = [d + 0.35 * w for d, w in zip(buf.right + [0.0] * (len(wet_r) - n), wet_r)]
    trimmed(buf, k["seconds"])
    fade_out(buf, 0.25)
    normalise(buf, peak_dbfs=k["peak_dbfs"])
    return buf, 2, k["bitrate"]


SOUNDS = {
    "mystery": render_tune,
    "click": render_click,
    "door": render_door,
    "paper": render_paper,
    "keyword": render_keyword,
}


# --- encoding and measuring --------------------------------------------------

def encode(wav, m4a, channels, bitrate, preroll_seconds=0.0):
    # With a pre-roll the first frames of the WAV get negative times: the
    # muxer's edit list tells decoders to skip them.
    offset = ["-itsoffset", "-%.6f" % preroll_seconds] if preroll_seconds else []
    cmd = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y"] + offset + ["-i", wav, "-ac", str(channels),
           "-ar", str(RATE), "-c:a", "aac", "-b:a", bitrate, "-aac_pns", "0", "-movflags", "+faststart",
           "-map_metadata", "-1", "-bitexact", m4a]
    subprocess.run(cmd, check=True)


def decode(m4a, channels):
    cmd = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-i", m4a, "-f", "s16le", "-ac", str(channels), "-"]
    raw = subprocess.run(cmd, check=True, stdout=subprocess.PIPE).stdout
    pcm = array.array("h")
    pcm.frombytes(raw)
    if sys.byteorder != "little":
        pcm.byteswap()
    return pcm


def measure(name, m4a, channels, expected_frames):
    pcm = decode(m4a, channels)
    # The command-line decoder keeps the encoder's end padding; the game's
    # decoder cuts it, so measure only the frames that were encoded.
    pcm = pcm[:channels * expected_frames]
    frames = len(pcm) // channels
    peak = max(map(abs, pcm)) / 32768
    rms = math.sqrt(sum(v * v for v in pcm) / max(1, len(pcm))) / 32768
    line = "%-8s %6.2f s  %7d bytes  peak %6.1f dBFS  rms %6.1f dBFS" % (
        name, frames / RATE, os.path.getsize(m4a), synth.db(peak), synth.db(rms))
    if name == "mystery":
        left = pcm[0::channels]
        steps = sorted(abs(left[i] - left[i - 1]) for i in range(1, len(left)))
        typical = steps[int(0.999 * len(steps))]
        seam = abs(left[0] - left[-1])
        line += "  loop step %d (99.9%% of steps <= %d)" % (seam, typical)
    print(line)
    return peak


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("names", nargs="*", help="sounds to make (default: all): " + ", ".join(SOUNDS))
    ap.add_argument("--out", default=os.path.join(ROOT, "res", "Sound"), help="folder for the .m4a files")
    ap.add_argument("--wav", help="also keep the WAV files in this folder")
    args = ap.parse_args()
    if shutil.which("ffmpeg") is None:
        raise SystemExit("ffmpeg is needed to encode the sounds (Debian package ffmpeg)")
    names = args.names or list(SOUNDS)
    for name in names:
        if name not in SOUNDS:
            raise SystemExit("unknown sound %r; known: %s" % (name, ", ".join(SOUNDS)))
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            buf, channels, bitrate = SOUNDS[name]()
            wav = os.path.join(args.wav or tmp, name + ".wav")
            if args.wav:
                os.makedirs(args.wav, exist_ok=True)
            chans = [buf.left, buf.right] if channels == 2 else [[(a + b) / 2 for a, b in zip(buf.left, buf.right)]]
            pre = preroll_frames(name)
            if pre:
                chans = [c[-pre:] + c for c in chans]
            synth.write_wav(wav, chans, RATE)
            m4a = os.path.join(args.out, name + ".m4a")
            encode(wav, m4a, channels, bitrate, pre / RATE)
            if measure(name, m4a, channels, len(buf)) >= 1.0:
                raise SystemExit("%s clips after encoding" % name)


if __name__ == "__main__":
    main()
