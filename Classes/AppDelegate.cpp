#include "AppDelegate.h"

#include "Common/Constants.h"
#include "Manager/CsvManager.h"
#include "Manager/PlayRecord.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Native/ModuleManager.h"
#include "Native/NativeLauncher.h"
#include "Scene/SaveNotice.h"
#include "Scene/ScreenPresenter.h"
#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* runner = engine::SceneRunner::getInstance();
    // 1. A desktop host has no view yet: make the window.
    if (!runner->getView() && viewFactory) {
        if (engine::View* view = viewFactory("Cobblewick", 640, 1136, 1.0f)) runner->setView(view);
    }
    // 2. Design resolution, whole area shown with bars where needed.
    runner->setDesignResolutionSize(640, 1136);
    if (engine::View* view = runner->getView()) view->setDesignResolutionSize(640, 1136);
    // 3. No statistics overlay is drawn. 4. Sixty frames a second.
    runner->setAnimationInterval(1.0 / 60.0);
    // 5. Ad placements (prepares the reward video).
    ModuleManager::getInstance();
    // 6. Resource search paths, in order, each written to the log.
    for (const std::string& path : Constants::SearchPath::LIST) {
        engine::log("%s", path.c_str());
        engine::FileUtils::getInstance()->addSearchPath(path);
    }
    // A save that fails is said on screen.
    SaveNotice::install();
    // The host's reports reach the game here; the video rewards show on the screens.
    engine::HostBridge::getInstance().setGameEntry(NativeLauncher::executeCpp);
    // 7. The title, with no transition (building it loads the game model).
    runner->runWithScene(SceneManager::getInstance()->scene(SceneManager::TITLE));
    ScreenPresenter::install();
    // 8. Sound: the music starts.
    SoundManager::getInstance();
    // 9. No reminder while the game is on screen.
    NativeLauncher::deletePush();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::SceneRunner::getInstance()->stopAnimation();
    CsvManager::getInstance()->saveAll();
    PlayRecord::get().save();
    NativeLauncher::push();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::SceneRunner::getInstance()->startAnimation();
    SoundManager::getInstance()->resumptionMusci();
    if (!NativeLauncher::isAndroid()) ModuleManager::getInstance()->showInterstitial(1);
    NativeLauncher::deletePush();
}
