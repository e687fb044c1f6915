#pragma once
// The input gate: while an animation must not be interrupted, an invisible
// layer over the current screen takes every touch.

#include "Common/LumoScene.h"

class GameManager : public engine::Ref {
public:
    static GameManager* getInstance();
    static void destroyInstance();

    // Puts the gate up on the current screen unless it is up already.
    void beginIgnoringInteractionEvents();
    // Takes the gate down if it is up.
    void endIgnoringInteractionEvents();
    // The gate, when it is up on the current screen.
    BaseLayer* getGateLayer() const;

private:
    GameManager() = default;
    static GameManager* obj;
    // Belongs to the screen it was added to. A gate left on a screen that has
    // been replaced (or freed) counts as down.
    engine::WeakPtr<BaseLayer> gateLayer;
};
