#pragma once
// Builds the game's screens and switches between them with a fade.

#include "Common/LumoScene.h"
#include "engine/2d/Scene.h"

class SceneManager : public engine::Ref {
public:
    enum SceneType : int32_t { TITLE = 0, MAIN = 1, SENTENCE = 2 };

    static SceneManager* getInstance();
    static void destroyInstance();

    // A new engine scene holding a new screen of the type, recorded as the
    // current screen at once. Null (after an assertion line) for an unknown type.
    engine::Scene* scene(SceneType type);
    // scene(type), then a 1.0 s fade through white (or the given colour) to it.
    void sceneWithFade(SceneType type);
    void sceneWithFade(SceneType type, const engine::Color3B& colour);

    SceneType getSceneType() const { return sceneType; }
    // The screen built most recently; empty once that screen is gone.
    Lumo::Scene* getCurrentScene() const { return currentScene.get(); }

    static SceneManager* sceneManager;

private:
    SceneManager() = default;
    SceneType sceneType = TITLE;
    engine::WeakPtr<Lumo::Scene> currentScene;
};
