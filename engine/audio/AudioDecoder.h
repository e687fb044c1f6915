#pragma once
// Whole-file decoding of the game's sounds (M4A/AAC, and anything else the
// media libraries read) into interleaved 16-bit PCM.
//
// The AAC encoder's start delay and end padding are trimmed, so the decoded
// frames are exactly the frames that were encoded and a looped tune has no
// gap or click at its loop point.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PcmData {
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
    std::vector<int16_t> samples;  // frames * channels, interleaved

    double durationSeconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }
};

struct DecodeOptions {
    // Output rate; 0 keeps the file's own rate.
    int sampleRate = 0;
    // 1 or 2; 0 keeps the file's channel count (more than two are mixed down to stereo).
    int channels = 0;
    // The sound will be played as a loop: when the rate changes, the resampler
    // sees the end of the sound before its start and the start after its end,
    // so the loop point stays seamless.
    bool loop = false;
    // When set (from another thread) decoding stops soon with the error
    // text "cancelled".
    const std::atomic<bool>* cancel = nullptr;
};

struct DecodedAudio {
    PcmData pcm;
    std::string error;  // empty when decoding worked

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Decodes the file at path (a path on disk, not a bare name). On failure the
// error text says what went wrong and pcm is empty.
DecodedAudio decodeAudioFile(const std::string& path, const DecodeOptions& options = {});

// Changes the rate of interleaved 16-bit PCM. With loop set, the sound is
// treated as periodic (see DecodeOptions::loop).
bool resamplePcm(const PcmData& in, int sampleRate, bool loop, PcmData* out, std::string* error);

}  // namespace engine
