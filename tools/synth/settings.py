"""What the game's sounds are made of: the background tune's score and the
effects' parameters. make_sounds.py reads this file; change a value here and
run it again to hear the difference."""

RATE = 44100

# --- the background tune, "mystery" ---------------------------------------
# D minor, 72 beats a minute, four beats a bar: a bar is exactly 147000
# frames, and the tune is a whole number of bars so it loops on a bar line.
TUNE = {
    "tempo": 72,
    "beats_per_bar": 4,
    "bitrate": "112k",
    "target_rms_dbfs": -20.0,
    "peak_limit_dbfs": -1.5,
    "reverb_seconds": 3.2,
    "reverb_mix": 0.30,
    # The encoder hears this much of the tune's end before its start (and the
    # file's edit list skips it), so the first frames are coded as well as
    # the rest and the loop point sounds like any other moment.
    "preroll_seconds": 0.1,
}

# One chord a bar: the pad's voicing and the bass note. Sections A, B, A'.
CHORDS = [
    # A: the descent begins
    ("Dm", ["A3", "D4", "F4"], "D2"),
    ("Bb", ["Bb3", "D4", "F4"], "Bb1"),
    ("Gm", ["G3", "Bb3", "D4"], "G1"),
    ("A", ["A3", "C#4", "E4"], "A1"),
    ("Dm", ["A3", "D4", "F4"], "D2"),
    ("F", ["A3", "C4", "F4"], "F2"),
    ("Gm", ["G3", "Bb3", "D4"], "G1"),
    ("A", ["A3", "C#4", "E4"], "A1"),
    # B: deeper, wider
    ("Bb", ["Bb3", "D4", "F4"], "Bb1"),
    ("C", ["G3", "C4", "E4"], "C2"),
    ("Am", ["A3", "C4", "E4"], "A1"),
    ("Dm", ["A3", "D4", "F4"], "D2"),
    ("Gm", ["G3", "Bb3", "D4"], "G1"),
    ("Eb", ["G3", "Bb3", "Eb4"], "Eb2"),
    ("Gm", ["G3", "Bb3", "D4"], "G1"),
    ("A", ["A3", "C#4", "E4"], "A1"),
    # A': the theme again, quieter, and a turn back to the start
    ("Dm", ["A3", "D4", "F4"], "D2"),
    ("Bb", ["Bb3", "D4", "F4"], "Bb1"),
    ("Gm", ["G3", "Bb3", "D4"], "G1"),
    ("A", ["A3", "C#4", "E4"], "A1"),
    ("Dm", ["A3", "D4", "F4"], "D2"),
    ("Bb", ["Bb3", "D4", "F4"], "Bb1"),
    ("Em7b5", ["G3", "Bb3", "E4"], "E2"),
    ("A", ["A3", "C#4", "E4"], "A1"),
]

# The music-box melody, bar by bar: "NOTE:BEATS", "r:BEATS" for a rest. It
# sounds an octave above the names written here.
MELODY = [
    "r:1 A4:1 D5:1 E5:1",
    "F5:2 E5:1 D5:1",
    "D5:1.5 C5:0.5 Bb4:1 D5:1",
    "C#5:3 r:1",
    "r:1 A4:1 D5:1 F5:1",
    "A5:2 G5:1 F5:1",
    "G5:1 F5:0.5 E5:0.5 D5:1 Bb4:1",
    "E5:1 C#5:1 A4:2",
    "D5:1 F5:1 Bb5:2",
    "A5:1 G5:1 E5:2",
    "C5:1 E5:1 A5:1.5 G5:0.5",
    "F5:3 r:1",
    "Bb4:1 D5:1 G5:1 Bb5:1",
    "Bb5:1 G5:1 Eb5:2",
    "D5:1 G5:1 F5:1 E5:1",
    "C#5:2 E5:1 A4:1",
    "r:1 A4:1 D5:1 E5:1",
    "F5:2 E5:1 D5:1",
    "D5:1.5 C5:0.5 Bb4:1 G4:1",
    "A4:2 C#5:1 E5:1",
    "F5:1 E5:1 D5:1 A4:1",
    "Bb4:1 D5:1 F5:2",
    "E5:1.5 D5:0.5 C5:1 Bb4:1",
    "C#5:2 E5:1 r:1",
]
MELODY_TRANSPOSE = 12  # semitones
# Section gains for the melody (bars 1-8, 9-16, 17-24).
MELODY_GAIN = [1.0, 1.1, 0.85]

MUSIC_BOX = {
    # (ratio to the fundamental, amplitude, seconds to fall to 1/e)
    "partials": [(1.0, 1.0, 0.9), (2.0, 0.22, 0.45), (3.0, 0.07, 0.25), (4.17, 0.06, 0.12), (6.8, 0.03, 0.06)],
    "length": 3.5,        # seconds each note may ring
    "gain": 0.24,
    "pan_spread": 0.35,   # low notes lean left, high notes right
    "echo_beats": 0.75,   # a dotted-eighth echo on the other side
    "echo_gain": 0.28,
}

PAD = {
    "harmonics": [1.0, 0.45, 0.22, 0.12, 0.06, 0.03],
    "detune_cents": 6.0,
    "attack": 1.3,
    "release": 2.2,
    "overlap": 1.2,       # seconds a chord rings into the next bar
    "gain": 0.075,
    "swell_seconds": 6.5,  # slow breathing of the pad's level
    "swell_depth": 0.25,
}

BASS = {
    "partials": [(1.0, 1.0, 2.8), (2.0, 0.35, 1.2), (3.0, 0.08, 0.5)],
    "beats": [(0, 2.5, 1.0), (2.5, 1.5, 0.55)],  # (start beat, length, level): root, then its octave
    "gain": 0.13,
}

# A low bell at the start of each section.
TOLL = {
    "bars": [0, 8, 16],
    "note": "D3",
    "partials": [(0.5, 0.5, 3.5), (1.0, 1.0, 2.6), (2.4, 0.35, 1.4), (3.0, 0.2, 1.0), (4.5, 0.12, 0.6)],
    "gain": 0.09,
}

# --- effects ----------------------------------------------------------------
CLICK = {
    "seconds": 0.09,
    "tone_hz": 1450.0, "tone_decay": 0.010, "tone_gain": 0.45,
    "body_hz": 520.0, "body_decay": 0.018, "body_gain": 0.35,
    "tick_decay": 0.0025, "tick_gain": 0.35, "tick_lowpass": 5000.0,
    "peak_dbfs": -4.0,
    "bitrate": "96k",
    "seed": 11,
}

DOOR = {
    "seconds": 1.6,
    "slide_until": 1.25,   # the stone stops here
    "rumble_lowpass": 140.0, "rumble_gain": 1.0,
    "grind_band_hz": 900.0, "grind_q": 1.4, "grind_gain": 0.35, "grains_per_second": 38,
    "thud_hz": 48.0, "thud_decay": 0.16, "thud_gain": 0.9,
    "peak_dbfs": -3.0,
    "bitrate": "96k",
    "seed": 23,
}

PAPER = {
    "seconds": 0.5,
    "sweep_hz": (1800.0, 5200.0),   # the swish rises as the page lifts
    "q": 0.9,
    "crackles": 9,
    "flap_at": 0.36, "flap_lowpass": 900.0, "flap_gain": 0.6,
    "peak_dbfs": -6.0,
    "bitrate": "96k",
    "seed": 37,
}

KEYWORD = {
    "seconds": 1.1,
    # (note, start in seconds, level): a rising fifth and its octave
    "notes": [("A5", 0.0, 1.0), ("E6", 0.07, 0.8), ("A6", 0.14, 0.6)],
    "partials": [(1.0, 1.0, 0.55), (2.0, 0.4, 0.3), (2.76, 0.3, 0.22), (5.4, 0.12, 0.1), (8.93, 0.06, 0.05)],
    "shimmer_hz": 5.5, "shimmer_depth": 0.12,
    "peak_dbfs": -3.0,
    "bitrate": "112k",
    "seed": 5,
}
