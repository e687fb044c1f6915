#pragma once
// The screen on which riddles are chosen and answered. Its two tabs (the
// area screen and the answer layer) come with the riddle screens; for now
// the screen holds its touch routing only.

#include "Common/LumoScene.h"

class MainScene : public Lumo::Scene {
public:
    enum TabType : int { SELECT = 0, ANSWER = 1 };

    ENGINE_CREATE_FUNC(MainScene)
    bool init() override;
    const char* kindName() const override { return "MainScene"; }
};
