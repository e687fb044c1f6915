/*
 * Wraps an action in a touch listener that lets only the ended phase through.
 */
#include "Common/ButtonEvent.h"

#include "Manager/SoundManager.h"
#include "engine/ui/Button.h"

namespace Lumo {

void addClickEvent(engine::ui::Button* button, std::function<void()> action) {
    // A null button is ignored, so the result of a child lookup can be passed unchecked.
    if (!button) return;
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [action = std::move(action)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            SoundManager::getInstance()->soundEffect(SoundManager::fileName::CLICK);
            action();
        });
}

}  // namespace Lumo
