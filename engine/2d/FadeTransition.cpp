/*
 * Computes the state of a fade purely from the time passed in: begin stores the start, and the
 * queries derive progress from it without changing anything. They can be asked in any order and
 * repeatedly once begin has run.
 */
#include "engine/2d/FadeTransition.h"

#include <cmath>

#include "engine/2d/Action.h"
#include "engine/base/Log.h"

namespace engine {

FadeTransition* FadeTransition::create(double duration, Scene* incoming, const Color3B& color) {
    FadeTransition* t = new FadeTransition();
    if (!t->initWithDuration(duration, incoming, color)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool FadeTransition::initWithDuration(double duration, Scene* incoming, const Color3B& color) {
    if (!incoming) {
        ENGINE_ASSERT(false, "FadeTransition: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative, infinite or NaN duration becomes 0, which makes the fade finished as soon as it
    // begins.
    _duration = (duration >= 0 && std::isfinite(duration)) ? duration : 0;
    _incoming = incoming;
    _fadeColor = color;
    return true;
}

void FadeTransition::begin(double now) { _startTime = now; }

bool FadeTransition::isFinished(double now) const { return elapsed(now) >= _duration - ACTION_EPSILON; }

bool FadeTransition::showsIncoming(double now) const {
    return elapsed(now) >= _duration * 0.5 - ACTION_EPSILON;
}

uint8_t FadeTransition::coverOpacity(double now) const {
    if (_duration <= 0 || isFinished(now)) return 0;
    const double half = _duration * 0.5;
    const double e = elapsed(now);
    double cover;
    // Near the half the cover is set to full, so rounding cannot leave it short. With a duration
    // of 1, 0.25 s gives 0.5, which rounds to 128; 0.5 s gives 255.
    if (std::fabs(e - half) <= ACTION_EPSILON) cover = 1.0;
    else if (e < half) cover = e / half;
    else cover = 1.0 - (e - half) / half;
    cover = std::clamp(cover, 0.0, 1.0);
    return static_cast<uint8_t>(std::lround(cover * 255.0));
}

}  // namespace engine
