/*
 * Implements tappable items and a version that swaps up to three pictures. A menu calls selected,
 * unselected and activate; the sprite version lets the base class record the state and then has
 * updateImages choose the one picture to show. The pictures are ordinary children: the child list
 * holds their references, and the three slots are plain pointers to them.
 */
#include "engine/2d/MenuItem.h"

namespace engine {

MenuItem::MenuItem() { _anchorPoint = Vec2(0.5f, 0.5f); }

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    if (!item->initWithCallback(callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const Callback& callback) {
    _callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    RefPtr<MenuItem> keep(this);  // the call-back may remove the item
    // Calling a copy keeps the running function intact if it calls setCallback on this item.
    Callback cb = _callback;
    cb(this);
}

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    // For a 100 by 40 item centred on world (200, 100) at scale 1, the lower left corner is (150,
    // 80), so a touch at (160, 90) becomes local (10, 10).
    const Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

// ---- sprite item ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalSprite(normal, selected, disabled, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Removing the same node first could release its last reference before it was added back.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // The same node cannot be two of the pictures, nor another node's child.
        if (image->getParent()) image->removeFromParent();
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    // This runs even if the node is unchanged, so calling again with the same picture picks up its
    // new size.
    setContentSize(_normal ? _normal->getContentSize() : Size());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    // Using the normal picture for both states leaves this slot null, and updateImages then falls
    // back to _normal.
    if (image && image == _normal) image = nullptr;
    replaceImage(_selectedImage, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    if (image && (image == _normal || image == _selectedImage)) image = nullptr;
    replaceImage(_disabled, image);
    updateImages();
}

void MenuItemSprite::updateImages() {
    // Disabled wins over selected: a disabled item that is still selected shows its disabled
    // picture, or the normal one if it has none.
    Node* shown = _normal;
    if (!_enabled && _disabled) shown = _disabled;
    else if (_enabled && _selected && _selectedImage) shown = _selectedImage;
    for (Node* n : {_normal, _selectedImage, _disabled})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImages reads the flag it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

}  // namespace engine
