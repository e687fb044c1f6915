#pragma once
// Helpers shared by the audio tests: made-up sounds and a log recorder.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/base/Log.h"

namespace audiotest {

inline std::string fixture(const std::string& name) { return std::string(TEST_FIXTURES) + "audio/" + name; }

// A sound of the given frames where every frame holds the same value.
inline std::shared_ptr<const engine::PcmData> constant(int rate, int channels, int64_t frames, int16_t value) {
    auto pcm = std::make_shared<engine::PcmData>();
    pcm->sampleRate = rate;
    pcm->channels = channels;
    pcm->frames = frames;
    pcm->samples.assign(size_t(frames) * size_t(channels), value);
    return pcm;
}

// A sine with a whole number of periods in the sound, both channels alike.
inline std::shared_ptr<const engine::PcmData> sine(int rate, int64_t frames, double hz, double amplitude) {
    auto pcm = std::make_shared<engine::PcmData>();
    pcm->sampleRate = rate;
    pcm->channels = 2;
    pcm->frames = frames;
    pcm->samples.resize(size_t(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        auto v = int16_t(std::lrint(amplitude * std::sin(2 * M_PI * hz * double(i) / rate)));
        pcm->samples[size_t(2 * i)] = v;
        pcm->samples[size_t(2 * i + 1)] = v;
    }
    return pcm;
}

// Longest run of consecutive frames whose left sample is within +-limit.
inline int64_t longestQuietRun(const std::vector<int16_t>& stereo, int limit) {
    int64_t best = 0, run = 0;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        run = std::abs(stereo[i]) <= limit ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Largest step between neighbouring left samples.
inline int largestJump(const std::vector<int16_t>& stereo) {
    int best = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) best = std::max(best, std::abs(stereo[i] - stereo[i - 2]));
    return best;
}

// Records every log line while it lives.
class LogRecorder {
public:
    LogRecorder() {
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogRecorder() { engine::resetLogSink(); }
    size_t count(const std::string& part) const {
        size_t n = 0;
        for (auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace audiotest
