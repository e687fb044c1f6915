// The audio engine: sounds by bare name, a run with no audio device, and
// files that are missing or broken.

#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_util.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

using audiotest::LogRecorder;
using engine::AudioEngine;

namespace {

// Runs each test on a fresh engine with the chosen audio driver (a name SDL
// does not know means no device) and the fixtures folder as search path.
class AudioEngineTest : public ::testing::Test {
protected:
    void start(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        _hadDriver = old != nullptr;
        if (old) _oldDriver = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
        AudioEngine::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->addSearchPath(std::string(TEST_FIXTURES) + "audio/");
        audio = AudioEngine::getInstance();
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        engine::FileUtils::destroyInstance();
        if (_hadDriver)
            setenv("SDL_AUDIODRIVER", _oldDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    AudioEngine* audio = nullptr;

private:
    bool _hadDriver = false;
    std::string _oldDriver;
};

constexpr const char* kNoDriver = "cobblewick-no-such-driver";

TEST_F(AudioEngineTest, WithoutADeviceRunsSilentAndSaysSoOnce) {
    LogRecorder log;
    start(kNoDriver);
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(audio->getOutputRate(), AudioEngine::kPreferredRate);

    // Every call works and keeps its state.
    audio->setBackgroundMusicVolume(0.4f);
    audio->setEffectsVolume(0.8f);
    EXPECT_TRUE(audio->preloadBackgroundMusic("sine441_mono.m4a"));
    audio->playBackgroundMusic("sine441_mono.m4a", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    for (int i = 0; i < 3; ++i) EXPECT_NE(audio->playEffect("sine441_mono.m4a"), 0u);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.8f);
    AudioEngine::getInstance()->stopAllEffects();

    EXPECT_EQ(log.count("no audio device"), 1u);
    EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();
}

struct BadFileCase {
    const char* name;
    const char* words;
};

std::ostream& operator<<(std::ostream& os, const BadFileCase& c) { return os << c.name; }

class AudioEngineBadFile : public AudioEngineTest, public ::testing::WithParamInterface<BadFileCase> {};

// Asked again and again, a bad file is reported once and plays as silence;
// the other sounds go on.
TEST_P(AudioEngineBadFile, IsReportedOnceAndSilent) {
    start(kNoDriver);
    LogRecorder log;
    const std::string name = GetParam().name;
    audio->playBackgroundMusic("sine441_mono.m4a", true);
    audio->waitForLoads();
    EXPECT_FALSE(audio->preloadEffect(name));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio->playEffect(name), 0u);
    auto withMusic = audio->mixForTest(512);
    EXPECT_GT(audiotest::largestJump(withMusic), 0);

    EXPECT_FALSE(audio->preloadBackgroundMusic(name));
    audio->playBackgroundMusic(name, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    for (int16_t v : audio->mixForTest(512)) ASSERT_EQ(v, 0);

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(GetParam().words), std::string::npos) << log.lines[0];
}

INSTANTIATE_TEST_SUITE_P(Files, AudioEngineBadFile,
                         ::testing::Values(BadFileCase{"missing.m4a", "not found"},
                                           BadFileCase{"not_audio.m4a", "cannot play"},
                                           BadFileCase{"truncated.m4a", "cannot play"},
                                           BadFileCase{"", "not found"}));

// Two plays of one file, found by bare name, overlap: while both sound the
// output is twice that of one play.
TEST_F(AudioEngineTest, SameEffectTwiceOverlaps) {
    start(kNoDriver);
    audio->playEffect("sine441_mono.m4a");
    auto once = audio->mixForTest(4000);
    audio->stopAllEffects();
    audio->playEffect("sine441_mono.m4a");
    audio->playEffect("sine441_mono.m4a");
    auto twice = audio->mixForTest(4000);
    int compared = 0;
    for (size_t i = 0; i < once.size(); ++i) {
        ASSERT_NEAR(twice[i], 2 * once[i], 1) << i;
        compared += once[i] != 0;
    }
    EXPECT_GT(compared, 3000);
}

// The volumes and the pan reach the output: music at 0.4 and a left-panned
// effect at 0.8 give the sum of the two on the left and only music right.
TEST_F(AudioEngineTest, VolumesAndPanReachTheOutput) {
    start(kNoDriver);
    audio->playEffect("sine441_mono.m4a", false, 1, -1, 1);
    auto effect = audio->mixForTest(2000);
    audio->stopAllEffects();
    audio->playBackgroundMusic("sine480_stereo.m4a", false);
    audio->waitForLoads();
    auto music = audio->mixForTest(2000);
    audio->stopBackgroundMusic();

    audio->setBackgroundMusicVolume(0.4f);
    audio->setEffectsVolume(0.8f);
    audio->playBackgroundMusic("sine480_stereo.m4a", false);
    audio->playEffect("sine441_mono.m4a", false, 1, -1, 1);
    auto both = audio->mixForTest(2000);
    for (size_t i = 0; i < both.size(); i += 2) {
        ASSERT_EQ(effect[i + 1], 0) << i;
        ASSERT_NEAR(both[i], 0.4 * music[i] + 0.8 * effect[i], 1.01) << i;
        ASSERT_NEAR(both[i + 1], 0.4 * music[i + 1], 1.01) << i;
    }
}

// The tune through the engine loops in place: after three turns its
// position is where the pulled frames say, and no gap was heard.
TEST_F(AudioEngineTest, MusicLoopsAndResumeWhilePlayingChangesNothing) {
    start(kNoDriver);
    audio->playBackgroundMusic("sine441_mono.m4a", true);
    audio->waitForLoads();
    std::vector<int16_t> out;
    for (int i = 0; i < 140; ++i) {
        auto chunk = audio->mixForTest(1000);
        out.insert(out.end(), chunk.begin(), chunk.end());
        if (i % 10 == 5) audio->resumeBackgroundMusic();
    }
    EXPECT_EQ(audio->getMixer().getMusicPosition(), 140000 % 44100);
    EXPECT_LE(audiotest::longestQuietRun(out, 200), 2);
    // The tune repeats itself exactly, turn after turn.
    for (size_t i = 0; i < 44100 * 2; i += 51) ASSERT_EQ(out[i + 2 * 44100 * 2], out[i]) << i;
}

// The first frames of the file, as the engine decodes it for the output.
std::vector<int16_t> fileStart(const char* name, int frames) {
    auto decoded = engine::decodeAudioFile(audiotest::fixture(name), {AudioEngine::kPreferredRate, 2, true});
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    decoded.pcm.samples.resize(size_t(frames) * 2);
    return decoded.pcm.samples;
}

// A tune is decoded on its own thread: it counts as playing at once, and it
// starts from its first frame when it is ready, in whatever state the calls
// made meanwhile have left it.
TEST_F(AudioEngineTest, TuneStartsFromItsFirstFrameWhenDecoded) {
    start(kNoDriver);
    EXPECT_TRUE(audio->preloadBackgroundMusic("sine441_mono.m4a"));
    audio->playBackgroundMusic("sine441_mono.m4a", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->waitForLoads();
    EXPECT_EQ(audio->mixForTest(1000), fileStart("sine441_mono.m4a", 1000));
}

TEST_F(AudioEngineTest, PausedBeforeItIsReadyStaysPaused) {
    start(kNoDriver);
    audio->playBackgroundMusic("sine441_mono.m4a", true);
    audio->pauseBackgroundMusic();
    audio->waitForLoads();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    for (int16_t v : audio->mixForTest(500)) ASSERT_EQ(v, 0);
    audio->resumeBackgroundMusic();
    EXPECT_EQ(audio->mixForTest(1000), fileStart("sine441_mono.m4a", 1000));
}

TEST_F(AudioEngineTest, TheLastTuneAskedForWins) {
    start(kNoDriver);
    audio->playBackgroundMusic("sine441_mono.m4a", true);
    audio->playBackgroundMusic("sine480_stereo.m4a", true);
    audio->waitForLoads();
    EXPECT_EQ(audio->mixForTest(1000), fileStart("sine480_stereo.m4a", 1000));
    // Both are cached now: going back starts at once.
    audio->playBackgroundMusic("sine441_mono.m4a", true);
    EXPECT_EQ(audio->mixForTest(1000), fileStart("sine441_mono.m4a", 1000));
}

TEST_F(AudioEngineTest, StoppedBeforeItIsReadyStaysSilent) {
    start(kNoDriver);
    audio->playBackgroundMusic("sine441_mono.m4a", true);
    audio->stopBackgroundMusic();
    audio->waitForLoads();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    for (int16_t v : audio->mixForTest(500)) ASSERT_EQ(v, 0);
}

TEST_F(AudioEngineTest, BrokenTuneIsReportedOnceAndStops) {
    start(kNoDriver);
    LogRecorder log;
    EXPECT_TRUE(audio->preloadBackgroundMusic("not_audio.m4a"));  // found; broken only once decoded
    audio->playBackgroundMusic("not_audio.m4a", true);
    audio->waitForLoads();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->preloadBackgroundMusic("not_audio.m4a"));
    audio->playBackgroundMusic("not_audio.m4a", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("not_audio.m4a"), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("not_audio.m4a"), std::string::npos) << log.lines[0];
}

// With SDL's dummy driver there is a device and its thread pulls the mix;
// playing, pausing and closing it while it runs must be safe.
TEST_F(AudioEngineTest, DeviceThreadPullsTheMixSafely) {
    LogRecorder log;
    start("dummy");
    if (!audio->hasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    EXPECT_EQ(log.count("no audio device"), 0u);
    EXPECT_TRUE(audio->getOutputRate() == 44100 || audio->getOutputRate() == 48000) << audio->getOutputRate();
    audio->playBackgroundMusic("sine480_stereo.m4a", true);
    for (int i = 0; i < 50; ++i) {
        audio->playEffect("sine441_mono.m4a", false, 1.0f + 0.01f * float(i), 0.5f, 0.5f);
        if (i % 7 == 0) audio->pauseBackgroundMusic();
        if (i % 7 == 3) audio->resumeBackgroundMusic();
    }
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

}  // namespace
