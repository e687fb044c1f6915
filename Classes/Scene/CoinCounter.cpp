/*
 * Formats the coin total and rewrites it through a schedule owned by the text itself.
 */
#include "Scene/CoinCounter.h"

#include "Common/Common.h"
#include "Manager/ProgressManager.h"
#include "engine/ui/Text.h"

namespace CoinCounter {

std::string caption(int coins) { return "所持コイン " + Lumo::Common::to_string(coins); }

void attach(engine::ui::Text* text) {
    if (!text) return;
    auto show = [text](float) { text->setString(caption(ProgressManager::getInstance()->getTotalCoin())); };
    // Fills the text before the first tick.
    show(0);
    text->schedule(show, "coin-counter");
}

}  // namespace CoinCounter
