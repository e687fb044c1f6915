/*
 * Builds a screen by type, wraps it in a plain engine scene and records both type and screen. Each
 * fade overload ends up in scene(), so the record already names the new screen while the old one
 * is still fading out. Only a weak pointer is kept here; the holder scene keeps the screen alive
 * as its child.
 */
#include "Manager/SceneManager.h"

#include "Scene/MainScene.h"
#include "Scene/SentenceScene.h"
#include "Scene/TitleScene.h"
#include "engine/2d/FadeTransition.h"
#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"

SceneManager* SceneManager::sceneManager = nullptr;

SceneManager* SceneManager::getInstance() {
    if (!sceneManager) sceneManager = new SceneManager();
    return sceneManager;
}

void SceneManager::destroyInstance() {
    if (sceneManager) sceneManager->release();
    sceneManager = nullptr;
}

engine::Scene* SceneManager::scene(SceneType type) {
    Lumo::Scene* screen = nullptr;
    switch (type) {
        case TITLE: screen = TitleScene::create(); break;
        case MAIN: screen = MainScene::create(); break;
        case SENTENCE: screen = SentenceScene::create(); break;
        default:
            // Leaves before anything is recorded, so the previous type and screen stay current and
            // sceneWithFade starts no transition.
            ENGINE_ASSERT(false, "error::未定義のシーンです。");
            return nullptr;
    }
    engine::Scene* holder = engine::Scene::create();
    if (screen) holder->addChild(screen);
    sceneType = type;
    currentScene = screen;
    return holder;
}

void SceneManager::sceneWithFade(SceneType type) { sceneWithFade(type, engine::Color3B(255, 255, 255)); }

void SceneManager::sceneWithFade(SceneType type, const engine::Color3B& colour) {
    engine::Scene* next = scene(type);
    if (!next) return;
    engine::SceneRunner::getInstance()->replaceScene(engine::FadeTransition::create(1.0, next, colour));
}
