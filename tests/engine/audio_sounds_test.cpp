// The game's own sounds in res/Sound: each decodes with the engine's decoder,
// has a sensible length and loudness, does not clip, and the tune loops on a
// bar line with no step at its loop point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

#include "engine/audio/AudioDecoder.h"

namespace {

std::string soundPath(const std::string& name) { return std::string(TEST_FIXTURES) + "../../res/Sound/" + name; }

double dbfs(double linear) { return 20 * std::log10(std::max(linear, 1e-9)); }

struct Loudness {
    double peakDb, rmsDb;
};

Loudness measure(const engine::PcmData& pcm) {
    double sum = 0;
    int peak = 0;
    for (int16_t v : pcm.samples) {
        sum += double(v) * v;
        peak = std::max(peak, std::abs(int(v)));
    }
    return {dbfs(peak / 32768.0), dbfs(std::sqrt(sum / double(pcm.samples.size())) / 32768.0)};
}

struct SoundCase {
    const char* file;
    double minSeconds, maxSeconds;
    double minRmsDb, maxRmsDb;
};

std::ostream& operator<<(std::ostream& os, const SoundCase& c) { return os << c.file; }

class GameSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(GameSound, DecodesWithASensibleLengthAndLevel) {
    const SoundCase& c = GetParam();
    auto decoded = engine::decodeAudioFile(soundPath(c.file), {44100, 2, false});
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.pcm.sampleRate, 44100);
    EXPECT_GE(decoded.pcm.durationSeconds(), c.minSeconds);
    EXPECT_LE(decoded.pcm.durationSeconds(), c.maxSeconds);
    Loudness l = measure(decoded.pcm);
    EXPECT_LT(l.peakDb, -0.5) << "clips";
    EXPECT_GE(l.rmsDb, c.minRmsDb);
    EXPECT_LE(l.rmsDb, c.maxRmsDb);
    // The file plays at its own rate: no conversion at a 44100 Hz output.
    auto original = engine::decodeAudioFile(soundPath(c.file));
    ASSERT_TRUE(original.ok()) << original.error;
    EXPECT_EQ(original.pcm.sampleRate, 44100);
}

INSTANTIATE_TEST_SUITE_P(Files, GameSound,
                         ::testing::Values(SoundCase{"mystery.m4a", 60, 120, -24, -16},
                                           SoundCase{"click.m4a", 0.03, 0.3, -35, -10},
                                           SoundCase{"door.m4a", 1.2, 2.0, -30, -8},
                                           SoundCase{"paper.m4a", 0.3, 0.8, -35, -10},
                                           SoundCase{"keyword.m4a", 0.7, 1.5, -30, -8}));

// 72 beats a minute, four to the bar: 147000 frames a bar at 44100 Hz. The
// step from the tune's last frame to its first is no bigger than the large
// steps inside it.
TEST(GameTune, LoopsOnABarLineWithoutAStep) {
    auto decoded = engine::decodeAudioFile(soundPath("mystery.m4a"), {44100, 2, true});
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const auto& s = decoded.pcm.samples;
    const int64_t n = decoded.pcm.frames;
    EXPECT_EQ(n % 147000, 0) << n << " frames";
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<int> steps;
        steps.reserve(size_t(n));
        for (int64_t i = 1; i < n; ++i) steps.push_back(std::abs(s[size_t(2 * i + ch)] - s[size_t(2 * i - 2 + ch)]));
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
        const int large = steps[steps.size() * 999 / 1000];
        const int seam = std::abs(s[size_t(ch)] - s[size_t(2 * (n - 1) + ch)]);
        EXPECT_LE(seam, large) << "channel " << ch;
    }
    EXPECT_LT(std::filesystem::file_size(soundPath("mystery.m4a")), 2u * 1024 * 1024);
}

}  // namespace
