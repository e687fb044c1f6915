#pragma once
// The game's one way of wiring a button: it acts only when a touch that
// began on it ends on it, and plays the click effect before the action.

#include <functional>

namespace engine::ui {
class Button;
}

namespace Lumo {

void addClickEvent(engine::ui::Button* button, std::function<void()> action);

}  // namespace Lumo
