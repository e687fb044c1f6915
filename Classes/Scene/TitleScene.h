#pragma once
// The title screen: the title artwork, "play" to start or continue, and
// "share" to see the maker's other apps.

#include "Common/LumoScene.h"

namespace engine {
class Sprite;
}

class TitleScene : public Lumo::Scene {
public:
    ENGINE_CREATE_FUNC(TitleScene)
    bool init() override;
    const char* kindName() const override { return "TitleScene"; }

    void createButtons();
    void sceneTransition();

private:
    engine::Sprite* title = nullptr;  // belongs to the loaded layout
};
