/*
 * Passes the game's sound requests to the audio engine through one shared object. The first
 * getInstance() call sets the volumes and starts the looped tune, so whoever asks first also
 * starts the music. After that the screens only fire effects or pause and resume the tune.
 */
#include "Manager/SoundManager.h"

#include "Native/NativeLauncher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

const char* const SoundManager::fileName::BGM = "mystery.m4a";
const char* const SoundManager::fileName::CLICK = "click.m4a";
const char* const SoundManager::fileName::DOOR = "door.m4a";
const char* const SoundManager::fileName::PAPER = "paper.m4a";
const char* const SoundManager::fileName::KEYWORD = "keyword.m4a";

SoundManager* SoundManager::obj = nullptr;

SoundManager* SoundManager::getInstance() {
    if (!obj) {
        obj = new SoundManager();
        obj->init();
    }
    return obj;
}

void SoundManager::destroyInstance() {
    if (obj) obj->release();
    obj = nullptr;
}

bool SoundManager::init() {
    auto* audio = engine::AudioEngine::getInstance();
    const bool android = NativeLauncher::isAndroid();
    // Set before playback begins, so the first notes already sound at the platform's level: 0.6 on
    // Android, 0.4 elsewhere.
    audio->setBackgroundMusicVolume(android ? 0.6f : 0.4f);
    audio->preloadBackgroundMusic(fileName::BGM);
    audio->playBackgroundMusic(fileName::BGM, true);
    engine::log("music: %s playing, looped, at volume %.1f", fileName::BGM,
                static_cast<double>(audio->getBackgroundMusicVolume()));
    audio->setEffectsVolume(android ? 1.0f : 0.8f);
    return true;
}

void SoundManager::soundEffect(const char* file) {
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::resumptionMusci() { engine::AudioEngine::getInstance()->resumeBackgroundMusic(); }

// A pause rather than a stop: the tune keeps its position, which resumptionMusci() relies on to
// continue it.
void SoundManager::stopMusic() { engine::AudioEngine::getInstance()->pauseBackgroundMusic(); }
