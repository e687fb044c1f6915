#pragma once
// The game's audio: one background tune and short effects, from sound files
// found by bare name through the search paths.
//
// Every file is decoded once, at the output rate, and kept. A tune is decoded
// on a thread of its own, so starting the music does not hold up the first
// frame: it is heard as soon as it is ready. Effects are short and decoded
// when first played. The mix runs on the audio device's own thread; all calls
// here belong to the main thread.
// With no audio device the game runs silent: the engine says so once in the
// log and every call still works and keeps its state. A missing or broken
// file is reported once and plays as silence.

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioEngine {
public:
    static constexpr int kPreferredRate = 44100;
    static constexpr int kBufferFrames = 1024;

    // The first call opens the audio device.
    static AudioEngine* getInstance();
    // Closes the device and forgets every sound and state (tests, shutdown).
    static void destroyInstance();
    // At the program's end (it runs by itself then): stops the decoding
    // threads and silences the device without waiting for the device's
    // thread to wind down; the process is about to go, and takes them with it.
    static void closeForExit();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Background music. Names are bare file names (looked up through the
    // search paths) or absolute paths. preload starts decoding the tune;
    // false when the file is missing or known to be broken.
    bool preloadBackgroundMusic(const std::string& path);
    // Starts the tune from its beginning, replacing the one that plays. A
    // tune still being decoded starts when it is ready; meanwhile it counts
    // as playing (and can be paused or stopped).
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    // Continues a paused tune where it stopped; nothing happens otherwise.
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1
    float getBackgroundMusicVolume() const;

    // Effects: plays of the same file overlap. Returns the effect's id, or 0
    // when the file cannot be played.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    bool isEffectPlaying(unsigned id) const;
    bool preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);  // clamped to 0..1
    float getEffectsVolume() const;

    // The player's own levels and mute, on top of the volumes above.
    void setPlayerLevels(AudioMixer::PlayerLevels levels) { _mixer->setPlayerLevels(levels); }
    AudioMixer::PlayerLevels getPlayerLevels() const { return _mixer->getPlayerLevels(); }

    bool hasDevice() const { return _device != 0; }
    int getOutputRate() const { return _mixer->getSampleRate(); }

    // Mixed output as the device would get it (interleaved stereo). Meant for
    // runs without a device, where nothing else pulls the mix.
    std::vector<int16_t> mixForTest(int frames);
    // Waits until every tune being decoded is ready (tests, benchmarks).
    void waitForLoads();
    AudioMixer& getMixer() { return *_mixer; }

private:
    AudioEngine();
    ~AudioEngine();
    static void deviceCallback(void* userdata, unsigned char* stream, int length);

    // The decoded sound for a name, from the cache or decoded now; null (and
    // a log line the first time) when it cannot be had.
    std::shared_ptr<const PcmData> load(const std::string& path, bool music);
    std::string resolve(const std::string& path) const;
    // Starts decoding a tune on its own thread unless it is known already;
    // the load's number, or 0 when it is cached, failed or missing.
    unsigned startMusicLoad(const std::string& path, const std::string& full);
    // Takes in the tunes whose decoding has finished (blocking: waits for all).
    void collectLoads(bool blocking);

    struct MusicLoad {
        unsigned number = 0;
        std::string name, full;
        std::future<std::shared_ptr<const PcmData>> result;
    };

    unsigned _device = 0;
    bool _subsystem = false;  // SDL's audio subsystem was started by us
    bool _closedForExit = false;
    std::atomic<bool> _cancelLoads{false};  // decoding threads stop soon when set
    std::unique_ptr<AudioMixer> _mixer;
    std::unordered_map<std::string, std::shared_ptr<const PcmData>> _music;
    std::unordered_map<std::string, std::shared_ptr<const PcmData>> _effects;
    std::unordered_set<std::string> _failed;  // names already reported
    std::vector<MusicLoad> _loads;
    unsigned _nextLoad = 1;
    std::string _musicName;
};

}  // namespace engine
