// The mixer: overlapping effects, pan, volumes, pitch, clipping, and a tune
// that loops without a gap.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_util.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioMixer.h"

using audiotest::constant;
using engine::AudioMixer;

namespace {

constexpr int kRate = 44100;

std::vector<int16_t> pull(AudioMixer& m, int frames) {
    std::vector<int16_t> out(size_t(frames) * 2, 12345);  // garbage that mix() must overwrite
    m.mix(out.data(), frames);
    return out;
}

int16_t left(const std::vector<int16_t>& s, int frame) { return s[size_t(2 * frame)]; }
int16_t right(const std::vector<int16_t>& s, int frame) { return s[size_t(2 * frame + 1)]; }

TEST(Mixer, SilenceWhenNothingPlays) {
    AudioMixer m(kRate);
    auto out = pull(m, 256);
    for (int16_t v : out) ASSERT_EQ(v, 0);
}

// The second play of the same sound starts 30 frames after the first: where
// both sound, the output is their sum; each ends on its own frame.
TEST(Mixer, OverlappingPlaysOfOneSoundAddUp) {
    AudioMixer m(kRate);
    auto sound = constant(kRate, 2, 100, 1000);
    unsigned a = m.playEffect(sound, false, 1, 0, 1);
    auto first = pull(m, 30);
    unsigned b = m.playEffect(sound, false, 1, 0, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(m.getPlayingEffectCount(), 2u);
    auto rest = pull(m, 200);
    for (int i = 0; i < 30; ++i) ASSERT_EQ(left(first, i), 1000) << i;
    for (int i = 0; i < 70; ++i) ASSERT_EQ(left(rest, i), 2000) << i;
    for (int i = 70; i < 100; ++i) ASSERT_EQ(right(rest, i), 1000) << i;
    for (int i = 100; i < 200; ++i) ASSERT_EQ(left(rest, i), 0) << i;
    EXPECT_FALSE(m.isEffectPlaying(a));
    EXPECT_FALSE(m.isEffectPlaying(b));
    EXPECT_EQ(m.getPlayingEffectCount(), 0u);
}

struct PanCase {
    float pan;
    int16_t left, right;
};

class MixerPan : public ::testing::TestWithParam<PanCase> {};

TEST_P(MixerPan, SetsTheSideGains) {
    AudioMixer m(kRate);
    m.playEffect(constant(kRate, 2, 64, 10000), false, 1, GetParam().pan, 1);
    auto out = pull(m, 64);
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(left(out, i), GetParam().left) << "frame " << i;
        ASSERT_EQ(right(out, i), GetParam().right) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Pans, MixerPan,
                         ::testing::Values(PanCase{-1, 10000, 0}, PanCase{1, 0, 10000}, PanCase{0, 10000, 10000},
                                           PanCase{-0.5f, 10000, 5000}, PanCase{0.25f, 7500, 10000},
                                           PanCase{-7, 10000, 0},
                                           PanCase{std::numeric_limits<float>::quiet_NaN(), 10000, 10000}));

struct VolumeCase {
    float musicVolume, effectsVolume, gain;
    int16_t expected;  // music of 1000 plus an effect of 1000
};

class MixerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolume, ScalesMusicAndEffectsApart) {
    const VolumeCase& c = GetParam();
    AudioMixer m(kRate);
    m.setMusicVolume(c.musicVolume);
    m.setEffectsVolume(c.effectsVolume);
    m.setMusic(constant(kRate, 2, 1000, 1000), true);
    m.playEffect(constant(kRate, 1, 1000, 1000), false, 1, 0, c.gain);
    auto out = pull(m, 500);
    EXPECT_EQ(left(out, 0), c.expected);
    EXPECT_EQ(right(out, 499), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MixerVolume,
                         ::testing::Values(VolumeCase{1, 1, 1, 2000}, VolumeCase{0.4f, 0.8f, 1, 1200},
                                           VolumeCase{0.6f, 1, 0.5f, 1100}, VolumeCase{0, 0, 1, 0},
                                           VolumeCase{1, 0.5f, 3, 2500},
                                           // out of range: clamped to 0..1
                                           VolumeCase{2, -1, 1, 1000}));

// The player's levels scale the game's volumes; mute silences both.
struct PlayerCase {
    AudioMixer::PlayerLevels player;
    int16_t expected;  // music of 1000 at 0.4 plus an effect of 1000 at 0.8
};

class MixerPlayerLevels : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(MixerPlayerLevels, ScaleTheGameVolumes) {
    const PlayerCase& c = GetParam();
    AudioMixer m(kRate);
    m.setMusicVolume(0.4f);
    m.setEffectsVolume(0.8f);
    m.setPlayerLevels(c.player);
    m.setMusic(constant(kRate, 2, 1000, 1000), true);
    m.playEffect(constant(kRate, 1, 1000, 1000), false, 1, 0, 1);
    auto out = pull(m, 500);
    EXPECT_EQ(left(out, 10), c.expected);
    EXPECT_FLOAT_EQ(m.getMusicVolume(), 0.4f) << "the game's own volume reads back unchanged";
}

INSTANTIATE_TEST_SUITE_P(Levels, MixerPlayerLevels,
                         ::testing::Values(PlayerCase{{1, 1, false}, 1200}, PlayerCase{{0.5f, 1, false}, 1000},
                                           PlayerCase{{1, 0.25f, false}, 600}, PlayerCase{{1, 1, true}, 0},
                                           // out of range: clamped to 0..1
                                           PlayerCase{{3, -1, false}, 400}));

TEST(Mixer, VolumesReadBackClamped) {
    AudioMixer m(kRate);
    m.setMusicVolume(0.4f);
    m.setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(m.getMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(m.getEffectsVolume(), 1.0f);
    m.setMusicVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m.getMusicVolume(), 0.0f);
}

TEST(Mixer, ClipsToSixteenBits) {
    AudioMixer m(kRate);
    m.playEffect(constant(kRate, 2, 10, 30000), false, 1, 0, 1);
    m.playEffect(constant(kRate, 2, 10, 30000), false, 1, 0, 1);
    m.playEffect(constant(kRate, 1, 10, -30000), false, 1, 1, 2);  // right only
    auto out = pull(m, 10);
    EXPECT_EQ(left(out, 5), 32767);
    EXPECT_EQ(right(out, 5), 0);  // 60000 - 60000
    AudioMixer n(kRate);
    n.playEffect(constant(kRate, 2, 10, -30000), false, 1, 0, 2);
    EXPECT_EQ(left(pull(n, 10), 3), -32768);
}

// A ramp 0, 10, 20, ... played at another pitch: twice as fast takes every
// other frame, half as fast interpolates between frames.
TEST(Mixer, PitchResamplesOnPlayback) {
    auto ramp = std::make_shared<engine::PcmData>();
    ramp->sampleRate = kRate;
    ramp->channels = 1;
    ramp->frames = 100;
    for (int i = 0; i < 100; ++i) ramp->samples.push_back(int16_t(i * 10));

    AudioMixer fast(kRate);
    unsigned id = fast.playEffect(ramp, false, 2, 0, 1);
    auto f = pull(fast, 60);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(left(f, i), 20 * i) << i;
    for (int i = 50; i < 60; ++i) ASSERT_EQ(left(f, i), 0) << i;
    EXPECT_FALSE(fast.isEffectPlaying(id));

    AudioMixer slow(kRate);
    slow.playEffect(ramp, false, 0.5f, 0, 1);
    auto s = pull(slow, 200);
    for (int i = 0; i < 198; ++i) ASSERT_EQ(left(s, i), 5 * i) << i;
}

// A sound at another rate than the output plays at its own speed.
TEST(Mixer, ConvertsTheRateOfASound) {
    AudioMixer m(48000);
    m.playEffect(constant(24000, 2, 100, 500), false, 1, 0, 1);
    auto out = pull(m, 220);
    EXPECT_EQ(left(out, 199), 500);
    EXPECT_EQ(left(out, 201), 0);
}

TEST(Mixer, StopsOneEffectOrAll) {
    AudioMixer m(kRate);
    unsigned a = m.playEffect(constant(kRate, 2, 1000, 100), true, 1, 0, 1);
    unsigned b = m.playEffect(constant(kRate, 2, 1000, 10), true, 1, 0, 1);
    m.stopEffect(a);
    EXPECT_FALSE(m.isEffectPlaying(a));
    EXPECT_TRUE(m.isEffectPlaying(b));
    EXPECT_EQ(left(pull(m, 10), 9), 10);
    m.stopAllEffects();
    EXPECT_EQ(left(pull(m, 10), 9), 0);
    EXPECT_FALSE(m.isEffectPlaying(b));
}

TEST(Mixer, LoopedEffectKeepsPlaying) {
    AudioMixer m(kRate);
    unsigned id = m.playEffect(constant(kRate, 2, 7, 300), true, 1, 0, 1);
    auto out = pull(m, 100);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(left(out, i), 300) << i;
    EXPECT_TRUE(m.isEffectPlaying(id));
}

TEST(Mixer, MakesRoomByStoppingTheOldestEffect) {
    AudioMixer m(kRate);
    auto sound = constant(kRate, 2, 100, 1);
    std::vector<unsigned> ids;
    for (size_t i = 0; i < AudioMixer::kMaxEffects + 1; ++i) ids.push_back(m.playEffect(sound, false, 1, 0, 1));
    EXPECT_EQ(m.getPlayingEffectCount(), AudioMixer::kMaxEffects);
    EXPECT_FALSE(m.isEffectPlaying(ids.front()));
    EXPECT_TRUE(m.isEffectPlaying(ids[1]));
    EXPECT_TRUE(m.isEffectPlaying(ids.back()));
    EXPECT_EQ(left(pull(m, 1), 0), int(AudioMixer::kMaxEffects));
}

TEST(Mixer, RefusesSoundsItCannotPlay) {
    AudioMixer m(kRate);
    EXPECT_EQ(m.playEffect(nullptr, false, 1, 0, 1), 0u);
    EXPECT_EQ(m.playEffect(constant(kRate, 2, 0, 1), false, 1, 0, 1), 0u);
    EXPECT_EQ(m.playEffect(constant(kRate, 6, 10, 1), false, 1, 0, 1), 0u);
    unsigned odd = m.playEffect(constant(kRate, 2, 10, 1000), false, -3, 0,
                                std::numeric_limits<float>::infinity());
    EXPECT_NE(odd, 0u);
    EXPECT_EQ(left(pull(m, 4), 0), 0);  // no gain, no noise
    m.setMusic(constant(kRate, 2, 0, 1), true);
    EXPECT_FALSE(m.hasMusic());
    m.mix(nullptr, 10);
    int16_t one[2] = {7, 7};
    m.mix(one, 0);
    EXPECT_EQ(one[0], 7);
}

// The loop point of a tune: the tune is the decoded fixture, 441 whole
// periods. Pulled in buffers that do not divide its length, the output must
// run through the loop point three times without a run of silence, without a
// jump larger than those inside the tune, and repeat itself exactly.
TEST(Mixer, MusicLoopsWithoutAGap) {
    auto decoded = engine::decodeAudioFile(audiotest::fixture("sine441_mono.m4a"), {kRate, 2, true});
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    auto tune = std::make_shared<const engine::PcmData>(std::move(decoded.pcm));
    const int n = int(tune->frames);

    AudioMixer m(kRate);
    m.setMusic(tune, true);
    std::vector<int16_t> out;
    for (int pulled = 0; pulled < 3 * n + 500; pulled += 1000) {
        auto chunk = pull(m, 1000);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    EXPECT_TRUE(m.isMusicPlaying());
    EXPECT_EQ(m.getMusicPosition(), int64_t(out.size() / 2) % n);

    EXPECT_LE(audiotest::longestQuietRun(out, 200), 2);
    std::vector<int16_t> inside(tune->samples.begin(), tune->samples.end());
    for (int turn = 1; turn <= 3; ++turn) {
        std::vector<int16_t> seam(out.begin() + (turn * n - 50) * 2, out.begin() + (turn * n + 50) * 2);
        EXPECT_LE(audiotest::largestJump(seam), audiotest::largestJump(inside)) << "loop point " << turn;
    }
    for (int i = 0; i < n; i += 97) ASSERT_EQ(out[size_t(2 * (i + 2 * n))], out[size_t(2 * i)]) << i;
}

TEST(Mixer, TuneWithoutLoopEnds) {
    AudioMixer m(kRate);
    m.setMusic(constant(kRate, 2, 150, 800), false);
    auto out = pull(m, 100);
    EXPECT_TRUE(m.isMusicPlaying());
    out = pull(m, 100);
    EXPECT_EQ(left(out, 49), 800);
    EXPECT_EQ(left(out, 50), 0);
    EXPECT_FALSE(m.isMusicPlaying());
    EXPECT_FALSE(m.hasMusic());
}

// Pausing holds the tune where it is; resuming continues from that frame; a
// resume while the tune plays changes nothing.
TEST(Mixer, PauseHoldsAndResumeContinues) {
    auto ramp = std::make_shared<engine::PcmData>();
    ramp->sampleRate = kRate;
    ramp->channels = 2;
    ramp->frames = 1000;
    for (int i = 0; i < 1000; ++i) ramp->samples.insert(ramp->samples.end(), {int16_t(i + 1), int16_t(-i - 1)});

    AudioMixer reference(kRate), m(kRate);
    reference.setMusic(ramp, true);
    m.setMusic(ramp, true);
    auto expected = pull(reference, 600);

    auto a = pull(m, 200);
    m.setMusicPaused(true);
    EXPECT_FALSE(m.isMusicPlaying());
    EXPECT_TRUE(m.isMusicPaused());
    auto paused = pull(m, 300);
    for (int16_t v : paused) ASSERT_EQ(v, 0);
    m.setMusicPaused(false);
    auto b = pull(m, 200);
    m.setMusicPaused(false);  // resume while playing
    auto c = pull(m, 200);
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    EXPECT_EQ(a, expected);
}

// A tune handed over by its decoding thread: before it is expected (kept
// until asked for), when expected, too late (another one is expected), or
// failed (nothing plays).
TEST(Mixer, DecodedTuneIsHandedOver) {
    auto a = constant(kRate, 2, 100, 111), b = constant(kRate, 2, 100, 222);
    AudioMixer m(kRate);
    m.deliverMusic(1, a);
    EXPECT_FALSE(m.hasMusic());
    m.expectMusic(1, true);
    EXPECT_EQ(left(pull(m, 10), 0), 111);

    m.expectMusic(2, true);
    EXPECT_TRUE(m.isMusicPlaying());
    EXPECT_EQ(left(pull(m, 10), 0), 0);  // silent until it comes
    m.deliverMusic(3, a);                // not the one expected
    EXPECT_EQ(left(pull(m, 10), 0), 0);
    m.deliverMusic(2, b);
    EXPECT_EQ(m.getMusicPosition(), 0);
    EXPECT_EQ(left(pull(m, 10), 0), 222);

    m.expectMusic(4, false);
    m.deliverMusic(4, nullptr);
    EXPECT_FALSE(m.hasMusic());
    EXPECT_FALSE(m.isMusicPlaying());
}

TEST(Mixer, StopForgetsTheTune) {
    AudioMixer m(kRate);
    m.setMusic(constant(kRate, 2, 100, 5), true);
    pull(m, 30);
    m.stopMusic();
    EXPECT_FALSE(m.hasMusic());
    EXPECT_EQ(m.getMusicPosition(), 0);
    EXPECT_EQ(left(pull(m, 10), 0), 0);
    m.setMusicPaused(false);
    EXPECT_FALSE(m.isMusicPlaying());
}

}  // namespace
