#pragma once
// The moment a solved riddle's keyword letter flies into its slot: the
// letter fills the middle of the screen with a sound, shrinks, rests, then
// flies to `point` shrinking to slot size. Touches are held back meanwhile;
// `onDone` runs once, after the letter has gone.

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace Lumo::Animation {

void keywordAnimation(engine::Vec2 point, std::string keyword, std::function<void()> onDone);

}  // namespace Lumo::Animation
