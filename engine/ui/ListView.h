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

    // Index of the item under a point in world coordinates, -1 for none.
    long itemIndexAt(const Vec2& worldPoint) const;
    // The node that holds the items (a child of the list, moved to scroll).
    Node* getInnerContainer() const { return _container.get(); }

    // A touch that moves less than this (points) is a tap, more is a drag.
    static constexpr float TAP_SLOP = 8;
    // Points the list moves per step of the mouse wheel.
    static constexpr float WHEEL_STEP = 60;

    void setContentSize(const Size& size) override;
    void visit(Renderer& renderer, const Affine& parentTransform) override;

protected:
    ListView() = default;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    float contentHeight() const;
    float maxOffset() const;
    // Places the items for the current offset (clamped first).
    void layoutItems();
    void scrollBy(float dy);
    void fire(EventType type);

    RefPtr<Node> _container;
    std::vector<Node*> _items;
    std::vector<RefPtr<Node>> _kept;  // the items, held so that _items never dangles
    float _margin = 0;
    float _offset = 0;
    long _selected = -1;
    long _pressed = -1;  // item under the finger at touch began
    bool _dragging = false;
    Callback _callback;
};

}  // namespace engine::ui
