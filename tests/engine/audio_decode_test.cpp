// Decoding sound files to PCM: length, rate, the trimmed encoder delay and
// padding, rate conversion and broken files.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "audio_test_util.h"
#include "engine/audio/AudioDecoder.h"

using audiotest::fixture;
using engine::decodeAudioFile;
using engine::DecodeOptions;

namespace {

struct FileCase {
    const char* file;
    DecodeOptions options;
    int rate;
    int channels;
    int64_t frames;
};

std::ostream& operator<<(std::ostream& os, const FileCase& c) {
    return os << c.file << " at " << c.options.sampleRate << " Hz, " << c.options.channels << " channels";
}

class DecodeLength : public ::testing::TestWithParam<FileCase> {};

TEST_P(DecodeLength, HasTheEncodedLengthAndRate) {
    const FileCase& c = GetParam();
    auto decoded = decodeAudioFile(fixture(c.file), c.options);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.pcm.sampleRate, c.rate);
    EXPECT_EQ(decoded.pcm.channels, c.channels);
    // The encoder's delay (1024 frames) and end padding are gone: what is
    // left is the length that went in.
    EXPECT_NEAR(double(decoded.pcm.frames), double(c.frames), 1.0);
    EXPECT_EQ(decoded.pcm.samples.size(), size_t(decoded.pcm.frames) * size_t(c.channels));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DecodeLength,
    ::testing::Values(FileCase{"sine441_mono.m4a", {}, 44100, 1, 44100},
                      FileCase{"sine441_mono.m4a", {0, 2, false}, 44100, 2, 44100},
                      FileCase{"sine441_mono.m4a", {48000, 2, true}, 48000, 2, 48000},
                      FileCase{"sine480_stereo.m4a", {}, 48000, 2, 72000},
                      FileCase{"sine480_stereo.m4a", {44100, 2, false}, 44100, 2, 66150},
                      FileCase{"sine480_stereo.m4a", {44100, 1, false}, 44100, 1, 66150}));

// Error of the decoded left channel against the sine that was encoded,
// relative to its amplitude, over the frames [from, to).
double sineError(const engine::PcmData& pcm, double hz, double amplitude, int64_t from, int64_t to) {
    double sum = 0;
    for (int64_t i = from; i < to; ++i) {
        double want = amplitude * std::sin(2 * M_PI * hz * double(i) / pcm.sampleRate);
        double d = pcm.samples[size_t(i * pcm.channels)] - want;
        sum += d * d;
    }
    return std::sqrt(sum / double(to - from)) / amplitude;
}

// The generator wrote sin() at 1/8 of full scale starting at phase 0. If the
// start were not trimmed by exactly the encoder delay, the phase would be off
// and the error large (ten frames late is already 60% of the amplitude).
TEST(Decode, StartsOnTheFirstEncodedFrame) {
    auto decoded = decodeAudioFile(fixture("sine441_mono.m4a"));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const double amplitude = 32768.0 / 8;
    EXPECT_LT(sineError(decoded.pcm, 441, amplitude, 0, 2048), 0.05);
    EXPECT_LT(sineError(decoded.pcm, 441, amplitude, 2048, decoded.pcm.frames - 2048), 0.05);
    EXPECT_LT(sineError(decoded.pcm, 441, amplitude, decoded.pcm.frames - 2048, decoded.pcm.frames), 0.05);
}

TEST(Decode, RateConversionKeepsTheWaveform) {
    auto decoded = decodeAudioFile(fixture("sine480_stereo.m4a"), {44100, 2, false});
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const double amplitude = 32768.0 / 8;
    EXPECT_LT(sineError(decoded.pcm, 480, amplitude, 200, decoded.pcm.frames - 200), 0.05);
}

// A looped sound converted to another rate still runs on seamlessly from its
// last frame to its first.
TEST(Decode, LoopedConversionHasNoSeam) {
    auto decoded = decodeAudioFile(fixture("sine441_mono.m4a"), {48000, 2, true});
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const auto& s = decoded.pcm.samples;
    const int64_t n = decoded.pcm.frames;
    // Two turns of the loop, and the jump across the seam compared with the
    // jumps inside the sound.
    std::vector<int16_t> twice(s.begin(), s.end());
    twice.insert(twice.end(), s.begin(), s.end());
    std::vector<int16_t> seam(twice.begin() + (n - 64) * 2, twice.begin() + (n + 64) * 2);
    std::vector<int16_t> inside(s.begin() + 1000 * 2, s.begin() + 20000 * 2);
    EXPECT_LE(audiotest::largestJump(seam), audiotest::largestJump(inside) * 11 / 10);
    EXPECT_LT(sineError(decoded.pcm, 441, 32768.0 / 8, 0, 200), 0.05);
    EXPECT_LT(sineError(decoded.pcm, 441, 32768.0 / 8, n - 200, n), 0.05);
}

TEST(Decode, ResampleOfSilenceAndEmptySound) {
    engine::PcmData empty{44100, 2, 0, {}}, out;
    std::string error;
    ASSERT_TRUE(engine::resamplePcm(empty, 48000, true, &empty, &error)) << error;
    EXPECT_EQ(empty.frames, 0);
    engine::PcmData bad{0, 2, 10, std::vector<int16_t>(20)};
    EXPECT_FALSE(engine::resamplePcm(bad, 48000, false, &out, &error));
    EXPECT_FALSE(error.empty());
}

struct BrokenCase {
    const char* file;
    const char* words;  // part of the error text
};

std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << '"' << c.file << '"'; }

class DecodeBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(DecodeBroken, GivesAnErrorNamingTheFile) {
    const std::string path = fixture(GetParam().file);
    auto decoded = decodeAudioFile(path, {44100, 2, false});
    EXPECT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error.find(path), std::string::npos) << decoded.error;
    EXPECT_NE(decoded.error.find(GetParam().words), std::string::npos) << decoded.error;
    EXPECT_EQ(decoded.pcm.frames, 0);
    EXPECT_TRUE(decoded.pcm.samples.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DecodeBroken,
                         ::testing::Values(BrokenCase{"no_such_sound.m4a", "No such file"},
                                           BrokenCase{"not_audio.m4a", "cannot open"},
                                           BrokenCase{"truncated.m4a", "cannot"},
                                           BrokenCase{"", "cannot open"}));

}  // namespace

// A decode asked to stop (the game is closing) gives up with "cancelled"
// and no samples; one whose flag stays clear decodes as usual.
TEST(Decode, StopsWhenCancelled) {
    for (const bool cancelled : {true, false}) {
        std::atomic<bool> cancel{cancelled};
        engine::DecodeOptions options{44100, 2, true};
        options.cancel = &cancel;
        auto decoded = decodeAudioFile(fixture("sine441_mono.m4a"), options);
        if (cancelled) {
            EXPECT_EQ(decoded.error, "cancelled");
            EXPECT_TRUE(decoded.pcm.samples.empty());
        } else {
            EXPECT_TRUE(decoded.ok()) << decoded.error;
            EXPECT_GT(decoded.pcm.frames, 0);
        }
    }
}
