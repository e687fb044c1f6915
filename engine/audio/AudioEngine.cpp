#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Threads.h"

namespace engine {

namespace {
AudioEngine* g_engine = nullptr;
}

AudioEngine* AudioEngine::getInstance() {
    if (g_engine == nullptr) {
        // At exit the decoding threads are stopped and the device is
        // silenced before the rest of the program is torn down.
        static const bool registered = std::atexit(&AudioEngine::closeForExit) == 0;
        (void)registered;
        g_engine = new AudioEngine();
    }
    return g_engine;
}

void AudioEngine::destroyInstance() {
    if (g_engine && g_engine->_closedForExit) return;
    delete g_engine;
    g_engine = nullptr;
}

void AudioEngine::closeForExit() {
    if (!g_engine || g_engine->_closedForExit) return;
    g_engine->_cancelLoads = true;
    g_engine->collectLoads(true);
    // Closing the device would wait for its thread to finish a buffer's
    // sleep; locking it keeps the mix from running again, and the engine
    // (still reachable) stays for whatever the thread may touch until the end.
    if (g_engine->_device != 0) SDL_LockAudioDevice(g_engine->_device);
    g_engine->_closedForExit = true;
}
namespace {
// The system's sound libraries print their own complaints on standard error
// while a device is looked for (a machine without a sound card gets a dozen
// lines); the reason SDL reports is logged as one line instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (_saved < 0) return;
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};
}  // namespace

AudioEngine::AudioEngine() {
    int rate = kPreferredRate;
    std::string why;
    std::optional<QuietStderr> quiet;
    quiet.emplace();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        _subsystem = true;
        SDL_AudioSpec want{};
        want.freq = kPreferredRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &AudioEngine::deviceCallback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Only the rate may differ from what we ask; SDL converts the rest.
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (_device == 0) {
            // The audio subsystem stays up until the engine goes: shutting it
            // down waits for the device-watching thread's next look (about a
            // tenth of a second), which would hold up the first frame.
            why = SDL_GetError();
        } else if (have.freq >= 8000 && have.freq <= 192000) {
            rate = have.freq;
        }
    }
    quiet.reset();
    _mixer = std::make_unique<AudioMixer>(rate);
    if (_device == 0) {
        logAt(LogLevel::Warning, "audio: no audio device (%s); the game runs silent",
              why.empty() ? "unknown reason" : why.c_str());
    } else {
        SDL_PauseAudioDevice(_device, 0);
    }
}

AudioEngine::~AudioEngine() {
    _cancelLoads = true;
    collectLoads(true);  // no decoding thread may outlive the mixer
    if (_device != 0) SDL_CloseAudioDevice(_device);  // the callback has returned for good after this
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioEngine::deviceCallback(void* userdata, unsigned char* stream, int length) {
    auto* self = static_cast<AudioEngine*>(userdata);
    self->_mixer->mix(reinterpret_cast<int16_t*>(stream), length / int(2 * sizeof(int16_t)));
}

std::string AudioEngine::resolve(const std::string& path) const {
    if (path.empty()) return {};
    return FileUtils::getInstance()->fullPathForFilename(path);
}

std::shared_ptr<const PcmData> AudioEngine::load(const std::string& path, bool music) {
    collectLoads(false);
    auto& cache = music ? _music : _effects;
    const std::string full = resolve(path);
    if (!full.empty()) {
        auto it = cache.find(full);
        if (it != cache.end()) return it->second;
    }
    if (_failed.count(path)) return nullptr;
    if (full.empty()) {
        _failed.insert(path);
        logAt(LogLevel::Warning, "audio: sound file not found: \"%s\"", path.c_str());
        return nullptr;
    }
    DecodeOptions options;
    options.sampleRate = _mixer->getSampleRate();
    options.channels = 2;
    options.loop = music;
    DecodedAudio decoded = decodeAudioFile(full, options);
    if (!decoded) {
        _failed.insert(path);
        logAt(LogLevel::Warning, "audio: cannot play \"%s\": %s", path.c_str(), decoded.error.c_str());
        return nullptr;
    }
    auto pcm = std::make_shared<const PcmData>(std::move(decoded.pcm));
    cache[full] = pcm;
    return pcm;
}

unsigned AudioEngine::startMusicLoad(const std::string& path, const std::string& full) {
    for (auto& l : _loads)
        if (l.full == full) return l.number;
    if (_failed.count(path) || _music.count(full)) return 0;
    MusicLoad l;
    l.number = _nextLoad++;
    if (_nextLoad == 0) _nextLoad = 1;
    l.name = path;
    l.full = full;
    DecodeOptions options;
    options.sampleRate = _mixer->getSampleRate();
    options.channels = 2;
    options.loop = true;
    options.cancel = &_cancelLoads;
    AudioMixer* mixer = _mixer.get();
    const unsigned number = l.number;
    l.result = std::async(backgroundLaunch(), [mixer, number, path, full, options]() {
        DecodedAudio decoded = decodeAudioFile(full, options);
        std::shared_ptr<const PcmData> pcm;
        if (decoded)
            pcm = std::make_shared<const PcmData>(std::move(decoded.pcm));
        else if (!options.cancel->load())  // each file is decoded at most once, so this is said once
            logAt(LogLevel::Warning, "audio: cannot play \"%s\": %s", path.c_str(), decoded.error.c_str());
        mixer->deliverMusic(number, pcm);
        return pcm;
    });
    _loads.push_back(std::move(l));
    return number;
}

void AudioEngine::collectLoads(bool blocking) {
    for (size_t i = 0; i < _loads.size();) {
        MusicLoad& l = _loads[i];
        // Work that could not go to a thread of its own (deferred) runs here, now.
        if (!blocking && l.result.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            ++i;
            continue;
        }
        auto pcm = l.result.get();
        if (pcm)
            _music[l.full] = std::move(pcm);
        else
            _failed.insert(l.name);
        _loads.erase(_loads.begin() + long(i));
    }
}

void AudioEngine::waitForLoads() { collectLoads(true); }

bool AudioEngine::preloadBackgroundMusic(const std::string& path) {
    collectLoads(false);
    const std::string full = resolve(path);
    if (!full.empty() && _music.count(full)) return true;
    if (_failed.count(path)) return false;
    if (full.empty()) {
        load(path, true);  // reports the missing file
        return false;
    }
    startMusicLoad(path, full);
    if (!canStartThreads()) collectLoads(false);
    return true;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    collectLoads(false);
    const std::string full = resolve(path);
    auto cached = full.empty() ? _music.end() : _music.find(full);
    if (cached != _music.end()) {
        _musicName = path;
        _mixer->setMusic(cached->second, loop);
        return;
    }
    const unsigned number = (full.empty() || _failed.count(path)) ? 0 : startMusicLoad(path, full);
    if (number == 0) {
        if (full.empty()) load(path, true);  // reports the missing file
        _musicName.clear();
        _mixer->stopMusic();
        return;
    }
    _musicName = path;
    _mixer->expectMusic(number, loop);
    // Without threads the tune is decoded now, on this thread.
    if (!canStartThreads()) collectLoads(false);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    collectLoads(false);
    _mixer->stopMusic();
    if (releaseData && !_musicName.empty()) _music.erase(resolve(_musicName));
    _musicName.clear();
}

void AudioEngine::pauseBackgroundMusic() { _mixer->setMusicPaused(true); }

void AudioEngine::resumeBackgroundMusic() { _mixer->setMusicPaused(false); }

bool AudioEngine::isBackgroundMusicPlaying() const { return _mixer->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) { _mixer->setMusicVolume(volume); }

float AudioEngine::getBackgroundMusicVolume() const { return _mixer->getMusicVolume(); }

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    auto pcm = load(path, false);
    if (!pcm) return 0;
    return _mixer->playEffect(std::move(pcm), loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned id) { _mixer->stopEffect(id); }

void AudioEngine::stopAllEffects() { _mixer->stopAllEffects(); }

bool AudioEngine::isEffectPlaying(unsigned id) const { return _mixer->isEffectPlaying(id); }

bool AudioEngine::preloadEffect(const std::string& path) { return load(path, false) != nullptr; }

void AudioEngine::unloadEffect(const std::string& path) {
    const std::string full = resolve(path);
    if (!full.empty()) _effects.erase(full);
}

void AudioEngine::setEffectsVolume(float volume) { _mixer->setEffectsVolume(volume); }

float AudioEngine::getEffectsVolume() const { return _mixer->getEffectsVolume(); }

std::vector<int16_t> AudioEngine::mixForTest(int frames) {
    std::vector<int16_t> out(size_t(frames > 0 ? frames : 0) * 2);
    if (frames > 0) _mixer->mix(out.data(), frames);
    return out;
}

}  // namespace engine
