#pragma once
// The player's coin total on a screen where coins are earned or spent,
// kept current: it follows the stored total every frame (a reward video,
// a released hint), redrawing only when the total changed.

#include <string>

namespace engine::ui {
class Text;
}

namespace CoinCounter {
// "所持コイン 400"
std::string caption(int coins);
// Keeps the text showing the stored total for as long as it lives.
void attach(engine::ui::Text* text);
}  // namespace CoinCounter
