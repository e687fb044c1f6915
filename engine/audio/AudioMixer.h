#pragma once
// The mixer behind the audio device: one background tune and any number of
// overlapping effects, summed into interleaved 16-bit stereo.
//
// The device's callback thread calls mix(); the game's main thread calls
// everything else. One mutex guards the voices; mix() holds it only while it
// sums one buffer. Tests drive mix() directly, with no device at all.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDecoder.h"

namespace engine {

class AudioMixer {
public:
    static constexpr size_t kMaxEffects = 32;

    explicit AudioMixer(int sampleRate);
    int getSampleRate() const { return _sampleRate; }

    // Background music. setMusic starts the sound from its first frame,
    // replacing any tune that was playing.
    void setMusic(std::shared_ptr<const PcmData> pcm, bool loop);
    // The tune asked for is still being decoded (under the given load
    // number): silence until deliverMusic brings it, but it counts as
    // playing, and pause and resume apply to it already.
    void expectMusic(unsigned load, bool loop);
    // A decoded tune for a load; it starts from its first frame if it is
    // the one expected (null: the load failed, nothing will play). A tune
    // that comes before it is expected is kept until expectMusic asks for it.
    void deliverMusic(unsigned load, std::shared_ptr<const PcmData> pcm);
    void stopMusic();
    void setMusicPaused(bool paused);
    bool hasMusic() const;          // set (or expected) and not finished
    bool isMusicPlaying() const;    // set, not finished and not paused
    bool isMusicPaused() const;
    int64_t getMusicPosition() const;  // frame of the tune that plays next
    void setMusicVolume(float volume);  // 0..1
    float getMusicVolume() const;

    // Effects. pitch > 0 (1 = as recorded; 2 = an octave up and half as
    // long), pan -1 (left only) .. 0 (centre) .. 1 (right only), gain >= 0.
    // Returns the effect's id (never 0). When kMaxEffects already sound, the
    // oldest one stops to make room.
    unsigned playEffect(std::shared_ptr<const PcmData> pcm, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned id);
    void stopAllEffects();
    bool isEffectPlaying(unsigned id) const;
    size_t getPlayingEffectCount() const;
    void setEffectsVolume(float volume);  // 0..1
    float getEffectsVolume() const;

    // The player's own levels (0..1 each, 1 = as the game sets them) and
    // mute, applied on top of the game's volumes above.
    struct PlayerLevels {
        float music = 1;
        float effects = 1;
        bool muted = false;
    };
    void setPlayerLevels(PlayerLevels levels);
    PlayerLevels getPlayerLevels() const;

    // Writes frames of interleaved stereo (frames * 2 samples) and moves every
    // voice on by that much. Silence when nothing plays.
    void mix(int16_t* out, int frames);

private:
    struct Effect {
        unsigned id = 0;
        std::shared_ptr<const PcmData> pcm;
        double position = 0;  // in frames of the sound
        double step = 1;      // frames of the sound per output frame
        float left = 1, right = 1;
        bool loop = false;
    };
    struct Music {
        std::shared_ptr<const PcmData> pcm;
        int64_t position = 0;
        bool loop = true;
        bool paused = false;
        unsigned expected = 0;  // load number of a tune still being decoded
    };

    // Puts a delivered tune in place (the lock is held).
    void install(unsigned load, std::shared_ptr<const PcmData> pcm);
    // Each adds into _sum; false when the voice has ended.
    bool mixMusic(int frames, float volume);
    bool mixEffect(Effect& e, int frames, float volume);

    const int _sampleRate;
    mutable std::mutex _mutex;
    Music _music;
    struct Delivery {
        unsigned load = 0;
        std::shared_ptr<const PcmData> pcm;
    } _early;
    std::vector<Effect> _effects;
    unsigned _nextId = 1;
    float _musicVolume = 1;
    float _effectsVolume = 1;
    PlayerLevels _player;
    std::vector<float> _sum;
    // Voices that ended inside mix() are let go on the main thread, so the
    // callback never frees a sound's memory.
    std::vector<std::shared_ptr<const PcmData>> _ended;
};

}  // namespace engine
