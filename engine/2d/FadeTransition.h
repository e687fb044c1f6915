#pragma once
// A fade from the running scene through a colour to an incoming scene.
//
// Handed to SceneRunner::replaceScene. The incoming scene enters when the
// fade begins, so its actions and schedules count from then. Over the first
// half the colour covers the old scene more and more, until only the colour
// shows at the half; over the second half it uncovers the new scene. Touches
// are ignored meanwhile. When the fade ends the old scene exits and is
// released.

#include "engine/2d/Scene.h"

namespace engine {

class FadeTransition : public Scene {
public:
    static FadeTransition* create(double duration, Scene* incoming, const Color3B& color = Color3B::BLACK);
    bool initWithDuration(double duration, Scene* incoming, const Color3B& color);
    const char* kindName() const override { return "transition"; }

    double getDuration() const { return _duration; }
    Scene* getIncomingScene() const { return _incoming.get(); }
    const Color3B& getFadeColor() const { return _fadeColor; }

    // Used by the scene runner.
    void begin(double now);
    // Seconds since the fade began.
    double elapsed(double now) const { return now - _startTime; }
    bool isFinished(double now) const;
    // Opacity of the colour over the picture at that time (0..255) and
    // whether the new scene is the one under it.
    uint8_t coverOpacity(double now) const;
    bool showsIncoming(double now) const;

protected:
    FadeTransition() = default;
    double _duration = 0;
    double _startTime = 0;
    RefPtr<Scene> _incoming;
    Color3B _fadeColor = Color3B::BLACK;
};

}  // namespace engine
