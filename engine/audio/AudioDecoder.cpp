/*
 * Turns a sound file into interleaved 16-bit PCM, and changes the rate of such PCM, through FFmpeg
 * functions looked up at run time. A decode passes packets from the container to the decoder, and
 * the decoder's frames through a converter that appends to one sample vector; that vector is then
 * trimmed, widened to stereo if needed and handed to the resampler when another rate is wanted.
 * Both public functions must see an empty error in media() before they use its function pointers,
 * which stay null when a library could not be opened. Library objects are held by smart pointers,
 * so an early return on failure or cancellation releases them.
 */
#include "engine/audio/AudioDecoder.h"

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace engine {

namespace {

// The media libraries are opened when the first sound is decoded (on the
// tune's decoding thread), not when the game starts: with what they depend
// on they are well over a hundred shared libraries that the first frame does
// not need.
#define MEDIA_FUNCTIONS(X) \
    X(avutil, av_channel_layout_copy) \
    X(avutil, av_channel_layout_default) \
    X(avutil, av_channel_layout_uninit) \
    X(avformat, av_find_best_stream) \
    X(avutil, av_frame_alloc) \
    X(avutil, av_frame_free) \
    X(avutil, av_frame_unref) \
    X(avutil, av_log_set_level) \
    X(avcodec, av_packet_alloc) \
    X(avcodec, av_packet_free) \
    X(avcodec, av_packet_unref) \
    X(avformat, av_read_frame) \
    X(avutil, av_rescale) \
    X(avutil, av_rescale_q) \
    X(avutil, av_rescale_rnd) \
    X(avutil, av_strerror) \
    X(avcodec, avcodec_alloc_context3) \
    X(avcodec, avcodec_free_context) \
    X(avcodec, avcodec_open2) \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_receive_frame) \
    X(avcodec, avcodec_send_packet) \
    X(avformat, avformat_close_input) \
    X(avformat, avformat_find_stream_info) \
    X(avformat, avformat_open_input) \
    X(swresample, swr_alloc_set_opts2) \
    X(swresample, swr_convert) \
    X(swresample, swr_free) \
    X(swresample, swr_get_out_samples) \
    X(swresample, swr_init)

// One pointer for each entry of the list above. decltype takes the type from the FFmpeg headers,
// so calls are still checked at compile time although nothing is linked. A newly used function has
// to be added to the list first.
struct MediaLibraries {
#define MEDIA_POINTER(library, name) decltype(&::name) name = nullptr;
    MEDIA_FUNCTIONS(MEDIA_POINTER)
#undef MEDIA_POINTER
    std::string error;  // empty when every function was found
};

// The static is filled in by the first caller, and the language makes other threads wait until
// that is done. A failure is kept too: later calls get the same error and do not try again.
const MediaLibraries& media() {
    static const MediaLibraries libraries = [] {
        MediaLibraries m;
        // Keeps the first error, which is the one worth reporting. The handles are not closed,
        // because the pointers taken from them are used until the process ends.
        auto open = [&m](const char* soname) -> void* {
            void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
            if (!handle && m.error.empty()) m.error = std::string("cannot load ") + soname + ": " + dlerror();
            return handle;
        };
        // The versions the game was built against.
        void* avutil = open("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
        void* swresample = open("libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR));
        void* avcodec = open("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR));
        void* avformat = open("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));
        // dlsym must not be given a null handle: on Linux that means a search of the default
        // scope, not a failure.
        if (!m.error.empty()) return m;
#define MEDIA_LOOKUP(library, name)                                                         \
    m.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                    \
    if (!m.name && m.error.empty()) m.error = "the media libraries lack " #name;
        MEDIA_FUNCTIONS(MEDIA_LOOKUP)
#undef MEDIA_LOOKUP
        return m;
    }();
    return libraries;
}

// Needs the libraries loaded, since the text itself comes from one of them.
std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    media().av_strerror(code, text, sizeof text);
    return text;
}

// Deleters for std::unique_ptr. The FFmpeg functions take the address of a pointer and null it;
// here that clears just the parameter's copy, which is enough because the owner is letting go
// anyway.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { media().avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { media().avcodec_free_context(&c); }
};
struct SwrFreer {
    void operator()(SwrContext* s) const { media().swr_free(&s); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { media().av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { media().av_frame_free(&f); }
};

// Appends whatever the converter yields for the given input (null input flushes).
bool convertInto(SwrContext* swr, const uint8_t** input, int inputFrames, int channels,
                 std::vector<int16_t>* out, std::string* error) {
    // With input, one pass is made and whatever the filter holds back stays in the converter for
    // the next call. With null input the loop repeats until a pass yields 0 frames.
    for (;;) {
        int room = media().swr_get_out_samples(swr, inputFrames);
        if (room < 0) {
            *error = "resampler: " + avError(room);
            return false;
        }
        // The margin keeps the target from being empty even when the estimate is 0, as it can be
        // while flushing.
        room += 16;
        size_t used = out->size();
        out->resize(used + size_t(room) * size_t(channels));
        uint8_t* target = reinterpret_cast<uint8_t*>(out->data() + used);
        int got = media().swr_convert(swr, &target, room, input, inputFrames);
        if (got < 0) {
            // Takes back the room added for this pass, so out again holds just converted samples.
            out->resize(used);
            *error = "resampler: " + avError(got);
            return false;
        }
        // Cuts the unused room. With stereo, room for 1040 frames and 1024 received, the 2080 new
        // samples shrink to 2048.
        out->resize(used + size_t(got) * size_t(channels));
        // When flushing, keep asking until nothing is left.
        if (input != nullptr || got == 0) return true;
    }
}

// The output is packed 16-bit whatever the input format. The caller owns the converter returned;
// on null the reason is in error.
SwrContext* makeConverter(AVChannelLayout* inLayout, AVSampleFormat inFormat, int inRate,
                          int outChannels, int outRate, std::string* error) {
    AVChannelLayout outLayout;
    media().av_channel_layout_default(&outLayout, outChannels);
    SwrContext* swr = nullptr;
    int rc = media().swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, outRate, inLayout, inFormat,
                                 inRate, 0, nullptr);
    // The converter keeps its own copy of the layout, so this one can go before the result is
    // checked.
    media().av_channel_layout_uninit(&outLayout);
    if (rc < 0 || swr == nullptr) {
        *error = "resampler: " + avError(rc);
        media().swr_free(&swr);
        return nullptr;
    }
    rc = media().swr_init(swr);
    if (rc < 0) {
        *error = "resampler: " + avError(rc);
        media().swr_free(&swr);
        return nullptr;
    }
    return swr;
}

}  // namespace

// out must be another object than in, because its samples are cleared before in is read. Use out
// only when the result is true.
bool resamplePcm(const PcmData& in, int sampleRate, bool loop, PcmData* out, std::string* error) {
    if (in.channels < 1 || in.sampleRate <= 0 || sampleRate <= 0) {
        *error = "resampler: bad format";
        return false;
    }
    if (!media().error.empty()) {
        *error = media().error;
        return false;
    }
    const int ch = in.channels;
    // The exact length the result will have, rounded to the nearest frame: 1000 frames from 48000
    // to 44100 give 918.75, so 919.
    const int64_t wanted = media().av_rescale_rnd(in.frames, sampleRate, in.sampleRate, AV_ROUND_NEAR_INF);
    out->sampleRate = sampleRate;
    out->channels = ch;
    out->frames = wanted;
    out->samples.clear();
    if (in.frames == 0) return true;
    if (sampleRate == in.sampleRate) {
        out->samples = in.samples;
        return true;
    }

    // A looped sound is resampled as one turn of the loop with a piece of the
    // previous turn before it and of the next turn after it.
    const int64_t pad = loop ? std::min<int64_t>(in.frames, 4096) : 0;
    // The looped source is laid out as the last pad frames, the whole sound, then the first pad
    // frames: 10000 frames become 4096 + 10000 + 4096 = 18192. A sound shorter than 4096 frames is
    // padded by its full length on each side.
    std::vector<int16_t> padded;
    const int16_t* source = in.samples.data();
    int64_t sourceFrames = in.frames;
    if (pad > 0) {
        padded.reserve(size_t(in.frames + 2 * pad) * size_t(ch));
        padded.insert(padded.end(), in.samples.end() - pad * ch, in.samples.end());
        padded.insert(padded.end(), in.samples.begin(), in.samples.end());
        padded.insert(padded.end(), in.samples.begin(), in.samples.begin() + pad * ch);
        // From here source points into padded, which must stay unchanged until the conversion is
        // finished.
        source = padded.data();
        sourceFrames = in.frames + 2 * pad;
    }

    AVChannelLayout inLayout{};  // zeroed: the copy below frees what it overwrites
    media().av_channel_layout_default(&inLayout, ch);
    std::unique_ptr<SwrContext, SwrFreer> swr(
        makeConverter(&inLayout, AV_SAMPLE_FMT_S16, in.sampleRate, ch, sampleRate, error));
    media().av_channel_layout_uninit(&inLayout);
    if (!swr) return false;

    std::vector<int16_t> converted;
    converted.reserve(size_t(media().av_rescale(sourceFrames, sampleRate, in.sampleRate) + 64) * size_t(ch));
    // Feed in slices so the converter's int frame counts never overflow.
    const int64_t slice = 1 << 16;
    // The converter carries its filter state from one slice to the next, so the cuts are not
    // heard. 150000 frames go in as 65536, 65536 and 18928.
    for (int64_t at = 0; at < sourceFrames; at += slice) {
        const int n = int(std::min(slice, sourceFrames - at));
        const uint8_t* input = reinterpret_cast<const uint8_t*>(source + at * ch);
        if (!convertInto(swr.get(), &input, n, ch, &converted, error)) return false;
    }
    // Fetches the frames the filter still holds; without this the end of the sound would be
    // missing.
    if (!convertInto(swr.get(), nullptr, 0, ch, &converted, error)) return false;

    // The length of the front padding at the new rate: 4096 frames from 48000 to 44100 become
    // 3763. Without a loop it is 0.
    const int64_t skip = media().av_rescale_rnd(pad, sampleRate, in.sampleRate, AV_ROUND_NEAR_INF);
    const int64_t have = int64_t(converted.size()) / ch;
    // Filled with silence first, so the length is exactly wanted even if the converter yields a
    // little less. Surplus frames, including the padding after the loop, are left behind by the
    // clamp below.
    out->samples.assign(size_t(wanted) * size_t(ch), 0);
    const int64_t copy = std::clamp<int64_t>(have - skip, 0, wanted);
    std::copy(converted.begin() + skip * ch, converted.begin() + (skip + copy) * ch, out->samples.begin());
    return true;
}

// Decoding and channel mixing run at the file's own rate; trimming comes next and the rate change
// last, because the trim length is counted in source frames.
DecodedAudio decodeAudioFile(const std::string& path, const DecodeOptions& options) {
    DecodedAudio result;
    auto fail = [&](const std::string& what) {
        result.pcm = PcmData{};
        result.error = what;
        return result;
    };
    // Tested before media(), so a load cancelled early does not open the libraries.
    if (options.cancel && options.cancel->load()) return fail("cancelled");
    if (!media().error.empty()) return fail(media().error);
    // The libraries' own chatter about damaged files would go straight to
    // standard error; the engine reports failures once, in its own log.
    static std::once_flag quiet;
    std::call_once(quiet, [] { media().av_log_set_level(AV_LOG_FATAL); });
    if (options.channels < 0 || options.channels > 2 || options.sampleRate < 0)
        return fail("bad decode options");

    AVFormatContext* rawFormat = nullptr;
    int rc = media().avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr);
    if (rc < 0) return fail("cannot open " + path + ": " + avError(rc));
    // Ownership starts after the check: when opening fails, the library leaves the pointer null.
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    rc = media().avformat_find_stream_info(format.get(), nullptr);
    if (rc < 0) return fail("cannot read " + path + ": " + avError(rc));

    const AVCodec* codec = nullptr;
    const int streamIndex = media().av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (streamIndex < 0 || codec == nullptr) return fail("no audio stream in " + path);
    // Belongs to the format context and is not freed separately.
    AVStream* stream = format->streams[streamIndex];

    std::unique_ptr<AVCodecContext, CodecFreer> decoder(media().avcodec_alloc_context3(codec));
    if (!decoder) return fail("out of memory");
    rc = media().avcodec_parameters_to_context(decoder.get(), stream->codecpar);
    if (rc < 0) return fail("bad audio parameters in " + path + ": " + avError(rc));
    rc = media().avcodec_open2(decoder.get(), codec, nullptr);
    if (rc < 0) return fail("cannot decode " + path + ": " + avError(rc));

    const int sourceRate = decoder->sample_rate;
    const int sourceChannels = decoder->ch_layout.nb_channels;
    if (sourceRate <= 0 || sourceChannels <= 0) return fail("no sample rate or channels in " + path);
    // With 0 asked for, a mono file stays mono and a six-channel file becomes stereo.
    const int channels = options.channels > 0 ? options.channels : std::min(sourceChannels, 2);
    // A mono sound becomes stereo by copying it to both sides at full level
    // (the converter would put it in the centre at -3 dB).
    const int decodeChannels = sourceChannels == 1 ? 1 : channels;

    AVChannelLayout inLayout{};  // zeroed: the copy below frees what it overwrites
    // Some streams give a channel count without speaker positions; the usual layout for that count
    // is then assumed.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        media().av_channel_layout_default(&inLayout, sourceChannels);
    else
        media().av_channel_layout_copy(&inLayout, &decoder->ch_layout);
    std::string error;
    // Input and output rates are equal here, so this converter changes just the sample format and
    // the channels. Resampling now would blur the true ends of the sound before they are trimmed
    // and joined for a loop.
    std::unique_ptr<SwrContext, SwrFreer> swr(
        makeConverter(&inLayout, decoder->sample_fmt, sourceRate, decodeChannels, sourceRate, &error));
    media().av_channel_layout_uninit(&inLayout);
    if (!swr) return fail(error + " (" + path + ")");

    std::unique_ptr<AVPacket, PacketFreer> packet(media().av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(media().av_frame_alloc());
    if (!packet || !frame) return fail("out of memory");

    // The container's duration of the stream counts the encoded frames
    // without the encoder's delay and padding.
    int64_t expected = -1;
    // Converts from the stream's time base to frames: 180000 ticks of 1/90000 s at 44100 Hz are
    // 88200 frames. An unknown duration leaves -1, and then nothing is trimmed.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        expected = media().av_rescale_q(stream->duration, stream->time_base, AVRational{1, sourceRate});
    std::vector<int16_t> samples;
    if (expected > 0) samples.reserve(size_t(expected + 2048) * size_t(decodeChannels));

    int badPackets = 0;
    // Takes frames until the decoder wants more input or has ended. A decoding error is counted
    // and decoding goes on; false means the converter failed and error is set.
    auto drain = [&]() -> bool {
        for (;;) {
            int r = media().avcodec_receive_frame(decoder.get(), frame.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) {
                ++badPackets;
                return true;
            }
            // For planar audio this holds one pointer per channel, for packed audio a single one.
            const uint8_t** input = const_cast<const uint8_t**>(frame->extended_data);
            bool converted = convertInto(swr.get(), input, frame->nb_samples, decodeChannels, &samples, &error);
            media().av_frame_unref(frame.get());
            if (!converted) return false;
        }
    };
    for (;;) {
        // Looked at once per packet, so a cancelled load stops without reading the rest of the
        // file.
        if (options.cancel && options.cancel->load()) return fail("cancelled");
        rc = media().av_read_frame(format.get(), packet.get());
        if (rc == AVERROR_EOF) break;
        if (rc < 0) {
            // A damaged tail: keep what was decoded.
            ++badPackets;
            break;
        }
        // Packets of other streams, such as a cover picture, are skipped but still released below.
        if (packet->stream_index == streamIndex) {
            int s = media().avcodec_send_packet(decoder.get(), packet.get());
            if (s < 0 && s != AVERROR(EAGAIN)) ++badPackets;
        }
        media().av_packet_unref(packet.get());
        if (!drain()) return fail(error + " (" + path + ")");
    }
    // A null packet tells the decoder that the input is over, so that it gives out the frames it
    // held back. The converter is flushed after it, since those last frames pass through it too.
    media().avcodec_send_packet(decoder.get(), nullptr);
    if (!drain()) return fail(error + " (" + path + ")");
    if (!convertInto(swr.get(), nullptr, 0, decodeChannels, &samples, &error))
        return fail(error + " (" + path + ")");

    int64_t frames = int64_t(samples.size()) / decodeChannels;
    // With 441000 expected and 431 frames of 1024 samples decoded (441344), the last 344 are cut.
    if (expected > 0 && frames > expected) frames = expected;  // the end padding
    // Damage alone is no failure: if at least one frame was decoded the sound is kept, and
    // badPackets just picks the message here.
    if (frames == 0)
        return fail(badPackets > 0 ? "no decodable audio in " + path : "no audio in " + path);
    samples.resize(size_t(frames) * size_t(decodeChannels));
    if (decodeChannels == 1 && channels == 2) {
        samples.resize(size_t(frames) * 2);
        // Widens in place from the back, because frame i is written to 2i and 2i + 1. Going
        // forwards, frame 0 would overwrite sample 1 before it was read.
        for (int64_t i = frames - 1; i >= 0; --i) {
            samples[size_t(2 * i + 1)] = samples[size_t(i)];
            samples[size_t(2 * i)] = samples[size_t(i)];
        }
    }

    PcmData pcm;
    pcm.sampleRate = sourceRate;
    pcm.channels = channels;
    pcm.frames = frames;
    pcm.samples = std::move(samples);
    if (options.sampleRate > 0 && options.sampleRate != sourceRate) {
        PcmData resampled;
        if (!resamplePcm(pcm, options.sampleRate, options.loop, &resampled, &error))
            return fail(error + " (" + path + ")");
        pcm = std::move(resampled);
    }
    result.pcm = std::move(pcm);
    return result;
}

}  // namespace engine
