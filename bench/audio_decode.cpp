// What the audio costs: decoding the tune once, and mixing one device buffer
// of music and four effects.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioMixer.h"

#ifndef COBBLEWICK_RESOURCE_ROOT
#define COBBLEWICK_RESOURCE_ROOT ""
#endif

namespace {

// The root and "res/Sound/" are joined with no separator, so a root defined by the build has to
// end with one.
std::string sound(const char* name) { return std::string(COBBLEWICK_RESOURCE_ROOT) + "res/Sound/" + name; }

void BM_DecodeTune(benchmark::State& state) {
    const int rate = int(state.range(0));
    int64_t frames = 0;
    for (auto _ : state) {
        auto decoded = engine::decodeAudioFile(sound("mystery.m4a"), {rate, 2, true});
        // The loop is left at once after SkipWithError, so a failed decode is reported as an error
        // and not as a very fast run.
        if (!decoded) {
            state.SkipWithError(decoded.error.c_str());
            return;
        }
        frames = decoded.pcm.frames;
        // Keeps the compiler from dropping a decode whose samples nobody reads.
        benchmark::DoNotOptimize(decoded.pcm.samples.data());
    }
    // Uses the frame count of the last decode: 441000 frames at 44100 would give 10 seconds.
    state.counters["seconds_of_audio"] = double(frames) / rate;
}
// Three decodes per repetition keep this slow case short, and the five repetitions give the
// aggregates their spread.
BENCHMARK(BM_DecodeTune)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DecodeEffect(benchmark::State& state) {
    for (auto _ : state) {
        auto decoded = engine::decodeAudioFile(sound("door.m4a"), {44100, 2, false});
        benchmark::DoNotOptimize(decoded.pcm.samples.data());
    }
}
BENCHMARK(BM_DecodeEffect)->Unit(benchmark::kMillisecond);

// One 1024-frame buffer, as the device callback asks for it: the tune and four
// effects, two of them at another pitch (the resampling path).
void BM_MixBuffer(benchmark::State& state) {
    // Both sounds are decoded before the timed loop, so the figures hold mixing alone.
    auto tune = engine::decodeAudioFile(sound("mystery.m4a"), {44100, 2, true});
    auto chime = engine::decodeAudioFile(sound("keyword.m4a"), {44100, 2, false});
    if (!tune || !chime) {
        state.SkipWithError("the game's sounds are missing");
        return;
    }
    // Shared ownership lets the four effects play from one decoded buffer without a copy each.
    auto music = std::make_shared<const engine::PcmData>(std::move(tune.pcm));
    auto effect = std::make_shared<const engine::PcmData>(std::move(chime.pcm));
    engine::AudioMixer mixer(44100);
    mixer.setMusicVolume(0.4f);
    mixer.setEffectsVolume(0.8f);
    mixer.setMusic(music, true);
    const float pitches[4] = {1.0f, 1.0f, 1.5f, 0.75f};
    // The fourth argument spreads the voices evenly: -0.6, -0.2, 0.2 and 0.6.
    for (int i = 0; i < 4; ++i) mixer.playEffect(effect, true, pitches[i], -0.6f + 0.4f * float(i), 0.7f);
    const int frames = int(state.range(0));
    // Two 16-bit samples per frame, so 1024 frames need 2048 entries; mix() is given frames, not
    // samples.
    std::vector<int16_t> out(size_t(frames) * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are frames, so the reported rate compares directly with the device: 44100 per second
    // would be just real time.
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_MixBuffer)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
