// The page's sound decoding. The page's copy of the game's data holds each
// sound re-encoded as Ogg Vorbis under the game's own file name (the build
// does it, see host/web/stage.py), so the game asks for the same names in
// every edition; here a file is decoded whole into 16-bit PCM and brought to
// the mixer's rate and channel count.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/audio/AudioDecoder.h"
#include "engine/platform/FileUtils.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine {


DecodedAudio decodeAudioFile(const std::string& path, const DecodeOptions& options) {
    DecodedAudio result;
    auto fail = [&](const std::string& why) {
        result.pcm = PcmData{};
        result.error = why;
        return result;
    };
    if (options.cancel && options.cancel->load()) return fail("cancelled");
    const std::string& ogg = path;
    std::string bytes;
    if (!FileUtils::getInstance()->getContents(ogg, &bytes)) return fail("cannot read " + ogg);
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                int(bytes.size()), &channels, &rate, &decoded);
    std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded) return fail("not an Ogg Vorbis file: " + ogg);
    if (frames == 0 || channels <= 0) return fail("no audio in " + ogg);

    const int outChannels = options.channels > 0 ? std::min(options.channels, 2) : std::min(channels, 2);
    PcmData pcm;
    pcm.sampleRate = rate;
    pcm.channels = outChannels;
    pcm.frames = frames;
    pcm.samples.resize(size_t(frames) * size_t(outChannels));
    for (int64_t f = 0; f < frames; ++f) {
        const short* in = decoded + f * channels;
        if (outChannels == 1) {
            int sum = 0;
            for (int c = 0; c < channels; ++c) sum += in[c];
            pcm.samples[size_t(f)] = int16_t(sum / channels);
        } else {
            const int16_t left = in[0];
            const int16_t right = channels > 1 ? in[1] : in[0];
            pcm.samples[size_t(2 * f)] = left;
            pcm.samples[size_t(2 * f + 1)] = right;
        }
    }
    if (options.sampleRate > 0 && options.sampleRate != rate) {
        PcmData resampled;
        std::string error;
        if (!resamplePcm(pcm, options.sampleRate, options.loop, &resampled, &error)) return fail(error);
        pcm = std::move(resampled);
    }
    result.pcm = std::move(pcm);
    return result;
}

// Linear interpolation between neighbouring frames; a loop's last frame is
// followed by its first, so the loop point stays seamless.
bool resamplePcm(const PcmData& in, int sampleRate, bool loop, PcmData* out, std::string* error) {
    if (in.sampleRate <= 0 || sampleRate <= 0 || in.channels <= 0 || in.frames <= 0) {
        if (error) *error = "nothing to resample";
        return false;
    }
    const int ch = in.channels;
    const int64_t outFrames = std::max<int64_t>(1, int64_t(std::llround(double(in.frames) * sampleRate / in.sampleRate)));
    PcmData r;
    r.sampleRate = sampleRate;
    r.channels = ch;
    r.frames = outFrames;
    r.samples.resize(size_t(outFrames) * size_t(ch));
    const double step = double(in.frames) / double(outFrames);
    for (int64_t f = 0; f < outFrames; ++f) {
        const double at = f * step;
        const int64_t i0 = int64_t(at);
        const double t = at - double(i0);
        int64_t i1 = i0 + 1;
        if (i1 >= in.frames) i1 = loop ? 0 : in.frames - 1;
        for (int c = 0; c < ch; ++c) {
            const double a = in.samples[size_t(i0 * ch + c)];
            const double b = in.samples[size_t(i1 * ch + c)];
            r.samples[size_t(f * ch + c)] = int16_t(std::lround(a + (b - a) * t));
        }
    }
    *out = std::move(r);
    return true;
}

}  // namespace engine
