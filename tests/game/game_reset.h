#pragma once
// Forgets the game a test played in this program: its screens, tables,
// coins, settings, sounds and host calls, so that the next test starts a
// new game whatever ran before it.

#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/PlayRecord.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Native/ModuleManager.h"
#include "Native/NativeLauncher.h"
#include "engine/2d/SceneRunner.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Settings.h"

namespace game_test {

inline void forgetTheGame() {
    engine::SceneRunner::getInstance()->resetForTests();
    SceneManager::destroyInstance();
    GameManager::destroyInstance();
    ProgressManager::destroyInstance();
    CsvManager::destroyInstance();
    PlayRecord::destroyInstance();
    ModuleManager::destroyInstance();
    SoundManager::destroyInstance();
    engine::AudioEngine::destroyInstance();
    engine::Settings::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::HostBridge::getInstance().unregisterAll();
    NativeLauncher::setAndroid(false);
    NativeLauncher::resetMovieRequest();
    engine::AutoreleasePool::getInstance().clear();
}

}  // namespace game_test
