#pragma once
// Menu items: a node with a call-back that a Menu runs when the item is
// tapped. MenuItemSprite shows one sprite while idle, another while a finger
// is on it and a third while disabled.

#include <functional>

#include "engine/2d/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    virtual bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback) { _callback = callback; }
    // Runs the call-back (if enabled).
    virtual void activate();
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // (0, 0, content size) in world coordinates contains the point.
    bool containsWorldPoint(const Vec2& world) const;

    const char* kindName() const override { return "menuitem"; }

protected:
    MenuItem();
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

class MenuItemSprite : public MenuItem {
public:
    // selected and disabled may be null (the normal sprite stands in). The
    // item's size is the normal sprite's.
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const Callback& callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image);
    void updateImages();
    Node* _normal = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

}  // namespace engine
