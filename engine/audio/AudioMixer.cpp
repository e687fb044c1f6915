/*
 * Keeps one music slot and a list of effect voices, and turns them into 16-bit stereo one buffer
 * at a time. Control calls change this state under one mutex; mix() takes the same lock, adds the
 * music and then the effects into a float buffer, and clips the sum. A tune can be set directly,
 * or announced with expectMusic and handed over by deliverMusic, in either order, matched by load
 * number. Voices that finish in mix() leave their sound in _ended, which the next setMusic,
 * expectMusic, playEffect or stop call empties.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampUnit(float v) {
    if (!(v >= 0)) return 0;  // also NaN
    return std::min(v, 1.0f);
}

}  // namespace

// A rate of zero or less falls back to 44100, because playEffect divides by _sampleRate.
AudioMixer::AudioMixer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 44100) {
    _effects.reserve(kMaxEffects);
    // One slot per effect plus one for the music. New voices come in only after _ended has been
    // cleared, so these slots are enough and mix() need not allocate here.
    _ended.reserve(kMaxEffects + 1);
}

void AudioMixer::setMusic(std::shared_ptr<const PcmData> pcm, bool loop) {
    std::lock_guard<std::mutex> lock(_mutex);
    _ended.clear();
    // A looping tune of zero frames would keep mixMusic's loop from ever finishing, and the mixing
    // code reads one or two channels only.
    if (pcm && (pcm->frames <= 0 || pcm->channels < 1 || pcm->channels > 2)) pcm.reset();
    _music.pcm = std::move(pcm);
    _music.position = 0;
    _music.loop = loop;
    _music.paused = false;
}

void AudioMixer::expectMusic(unsigned load, bool loop) {
    std::lock_guard<std::mutex> lock(_mutex);
    _ended.clear();
    _music = Music{};
    _music.loop = loop;
    _music.expected = load;
    // The tune was decoded before it was asked for. _early is emptied as it is used, so the same
    // delivery cannot be installed twice.
    if (load != 0 && _early.load == load) {
        auto pcm = std::move(_early.pcm);
        _early = Delivery{};
        install(load, std::move(pcm));
    }
}

void AudioMixer::deliverMusic(unsigned load, std::shared_ptr<const PcmData> pcm) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (load == 0) return;
    // Only the latest unmatched delivery is kept. After stopMusic the expected number is 0, so a
    // tune that arrives late lands here instead of starting to play.
    if (_music.expected != load) {
        _early = Delivery{load, std::move(pcm)};
        return;
    }
    install(load, std::move(pcm));
}

void AudioMixer::install(unsigned load, std::shared_ptr<const PcmData> pcm) {
    if (_music.expected != load) return;
    _music.expected = 0;
    if (pcm && (pcm->frames <= 0 || pcm->channels < 1 || pcm->channels > 2)) pcm.reset();
    // A failed load empties the slot, so hasMusic() turns false instead of reporting a tune that
    // will not come.
    if (!pcm) {
        const bool paused = _music.paused;
        _music = Music{};
        _music.paused = paused;
        return;
    }
    // loop and paused stay as they were set during the wait: a tune paused before it arrived comes
    // in paused at frame 0.
    _music.pcm = std::move(pcm);
    _music.position = 0;
}

void AudioMixer::stopMusic() {
    std::lock_guard<std::mutex> lock(_mutex);
    _ended.clear();
    _music = Music{};
}

void AudioMixer::setMusicPaused(bool paused) {
    std::lock_guard<std::mutex> lock(_mutex);
    _music.paused = paused;
}

bool AudioMixer::hasMusic() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _music.pcm != nullptr || _music.expected != 0;
}

bool AudioMixer::isMusicPlaying() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return (_music.pcm != nullptr || _music.expected != 0) && !_music.paused;
}

bool AudioMixer::isMusicPaused() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return (_music.pcm != nullptr || _music.expected != 0) && _music.paused;
}

int64_t AudioMixer::getMusicPosition() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _music.position;
}

void AudioMixer::setMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(_mutex);
    _musicVolume = clampUnit(volume);
}

float AudioMixer::getMusicVolume() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicVolume;
}

// Returns 0, which is no effect's id, when the sound cannot be played. The voice is built before
// the lock is taken, so mix() waits only for the list change.
unsigned AudioMixer::playEffect(std::shared_ptr<const PcmData> pcm, bool loop, float pitch, float pan,
                                float gain) {
    if (!pcm || pcm->frames <= 0 || pcm->channels < 1 || pcm->channels > 2 || pcm->sampleRate <= 0)
        return 0;
    // Written as a negated comparison so that NaN, like zero and negative values, becomes normal
    // pitch.
    if (!(pitch > 0) || !std::isfinite(pitch)) pitch = 1;
    pitch = std::clamp(pitch, 1.0f / 16, 16.0f);
    if (!std::isfinite(pan)) pan = 0;
    pan = std::clamp(pan, -1.0f, 1.0f);
    if (!(gain >= 0) || !std::isfinite(gain)) gain = 0;

    Effect e;
    e.pcm = std::move(pcm);
    e.loop = loop;
    // A 22050 Hz sound at pitch 1 on a 44100 Hz mixer steps 0.5 frames per output frame, and at
    // pitch 2 it steps 1. The rate is read through e.pcm because pcm has been moved from.
    e.step = double(pitch) * e.pcm->sampleRate / _sampleRate;
    // Balance: the centre leaves both channels as they are; towards one side
    // the other side fades out linearly.
    e.left = gain * (pan > 0 ? 1 - pan : 1.0f);
    // Gain 0.8 with pan -0.25 gives right 0.6 and leaves left at 0.8.
    e.right = gain * (pan < 0 ? 1 + pan : 1.0f);

    std::lock_guard<std::mutex> lock(_mutex);
    _ended.clear();
    // New voices go to the back and erasing keeps the order, so the front is the oldest. Looping
    // effects are dropped like the others.
    if (_effects.size() >= kMaxEffects) _effects.erase(_effects.begin());
    e.id = _nextId++;
    // Skips 0 when the counter wraps, since 0 means that nothing was started.
    if (_nextId == 0) _nextId = 1;
    _effects.push_back(std::move(e));
    return _effects.back().id;
}

void AudioMixer::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(_mutex);
    _ended.clear();
    std::erase_if(_effects, [id](const Effect& e) { return e.id == id; });
}

void AudioMixer::stopAllEffects() {
    std::lock_guard<std::mutex> lock(_mutex);
    _ended.clear();
    _effects.clear();
}

bool AudioMixer::isEffectPlaying(unsigned id) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::any_of(_effects.begin(), _effects.end(), [id](const Effect& e) { return e.id == id; });
}

size_t AudioMixer::getPlayingEffectCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _effects.size();
}

void AudioMixer::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(_mutex);
    _effectsVolume = clampUnit(volume);
}

float AudioMixer::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _effectsVolume;
}

void AudioMixer::setPlayerLevels(PlayerLevels levels) {
    std::lock_guard<std::mutex> lock(_mutex);
    _player = {clampUnit(levels.music), clampUnit(levels.effects), levels.muted};
}

AudioMixer::PlayerLevels AudioMixer::getPlayerLevels() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _player;
}

// Copies one tune frame per output frame without resampling, so the tune must already be at the
// mixer's rate. Needs the lock held, _music.pcm set and _sum sized for the buffer.
bool AudioMixer::mixMusic(int frames, float volume) {
    const PcmData& pcm = *_music.pcm;
    const int16_t* src = pcm.samples.data();
    const int ch = pcm.channels;
    float* sum = _sum.data();
    int done = 0;
    while (done < frames) {
        if (_music.position >= pcm.frames) {
            if (!_music.loop) return false;
            _music.position = 0;  // the tune's last frame is followed by its first
        }
        // Runs up to the end of the buffer or of the tune, whichever is nearer. With 1000 frames,
        // position 900 and a 256-frame buffer, a looping tune adds 100 frames, wraps, adds 156 and
        // stops at position 156.
        const int n = int(std::min<int64_t>(frames - done, pcm.frames - _music.position));
        const int16_t* s = src + _music.position * ch;
        float* d = sum + done * 2;
        if (ch == 2) {
            for (int i = 0; i < n * 2; ++i) d[i] += s[i] * volume;
        } else {
            for (int i = 0; i < n; ++i) {
                const float v = s[i] * volume;
                d[2 * i] += v;
                d[2 * i + 1] += v;
            }
        }
        done += n;
        _music.position += n;
    }
    // Reports the end in the buffer that used the last frame, so the tune does not count as
    // playing for one more silent buffer.
    if (!_music.loop && _music.position >= pcm.frames) return false;
    return true;
}

// Resamples by linear interpolation: at position 2.25, between samples 100 and 200, the result is
// 125.
bool AudioMixer::mixEffect(Effect& e, int frames, float volume) {
    const PcmData& pcm = *e.pcm;
    const int16_t* src = pcm.samples.data();
    const int ch = pcm.channels;
    const int64_t n = pcm.frames;
    const float gl = e.left * volume, gr = e.right * volume;
    float* d = _sum.data();
    for (int i = 0; i < frames; ++i) {
        if (e.position >= double(n)) {
            if (!e.loop) return false;
            // A large step can pass the end of a short sound by more than one length, so the
            // remainder is taken: position 35 in a 10-frame sound becomes 5.
            e.position = std::fmod(e.position, double(n));
        }
        const int64_t i0 = int64_t(e.position);
        const float frac = float(e.position - double(i0));
        int64_t i1 = i0 + 1;
        // The last frame blends into the first when looping; otherwise it blends with itself,
        // which avoids reading past the end.
        if (i1 >= n) i1 = e.loop ? 0 : i0;
        float l, r;
        if (ch == 2) {
            const float l0 = src[2 * i0], r0 = src[2 * i0 + 1];
            l = l0 + (src[2 * i1] - l0) * frac;
            r = r0 + (src[2 * i1 + 1] - r0) * frac;
        } else {
            const float m0 = src[i0];
            l = r = m0 + (src[i1] - m0) * frac;
        }
        d[2 * i] += l * gl;
        d[2 * i + 1] += r * gr;
        e.position += e.step;
    }
    return e.loop || e.position < double(n);
}

void AudioMixer::mix(int16_t* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _sum.assign(size_t(frames) * 2, 0.0f);
    if (_music.pcm && !_music.paused) {
        // Mute sets the volume to 0 but still runs the voice, so the tune keeps its time and can
        // end while muted.
        if (!mixMusic(frames, _player.muted ? 0.f : _musicVolume * _player.music)) {
            if (_ended.size() < _ended.capacity()) _ended.push_back(std::move(_music.pcm));
            _music = Music{};
        }
    }
    for (size_t i = 0; i < _effects.size();) {
        if (mixEffect(_effects[i], frames, _player.muted ? 0.f : _effectsVolume * _player.effects)) {
            ++i;
        } else {
            if (_ended.size() < _ended.capacity()) _ended.push_back(std::move(_effects[i].pcm));
            // The next voice moves into index i, so i is not advanced here.
            _effects.erase(_effects.begin() + long(i));
        }
    }
    for (size_t i = 0; i < _sum.size(); ++i) {
        // The sum is on the 16-bit scale but may exceed it: 30000 + 30000 is held at 32767 instead
        // of wrapping to a negative sample.
        const float v = std::clamp(_sum[i], -32768.0f, 32767.0f);
        out[i] = int16_t(std::lrint(v));
    }
}

}  // namespace engine
