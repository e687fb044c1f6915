#pragma once
// A vertical list that clips its items and scrolls by dragging. A tap on an
// item selects it and reports the start and the end of the selection.

#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class ListView : public Widget {
public:
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(ListView)
    bool init() override;
    const char* kindName() const override { return "listView"; }

    void pushBackCustomItem(Node* item);
    const std::vector<Node*>& getItems() const;
    Node* getItem(size_t index) const;
    void removeAllItems();
    void setItemsMargin(float margin);
    float getItemsMargin() const;

    void jumpToTop();
    void jumpToBottom();
    // How far the items are scrolled down from the top (0 at the top).
    float getScrollOffset() const;
    // Index of the last selected item, -1 before any selection.
    long getCurSelectedIndex() const;
    void addEventListener(Callback callback);

    void setContentSize(const Size& size) override;
    void visit(Renderer& renderer, const Affine& parentTransform) override;
};

}  // namespace engine::ui
