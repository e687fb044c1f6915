/*
 * Connects the engine's touch dispatcher to the game. Interface passes began, moved and ended
 * touches to its scene without keeping them from other listeners, while BaseLayer is a coloured
 * panel that by default swallows touches inside its own rectangle and also takes key presses. Both
 * register a listener in init() and remove it in their destructors.
 */
#include "Common/LumoScene.h"

#include "engine/2d/SceneRunner.h"

using engine::Event;
using engine::Touch;

namespace {
engine::EventDispatcher* dispatcher() { return engine::SceneRunner::getInstance()->getEventDispatcher(); }
}  // namespace

bool Interface::init() {
    if (!engine::Layer::init()) return false;
    listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    return true;
}

// The callbacks hold a bare this, so the listener must leave the dispatcher before the object is
// gone. It is null if init() failed before making it.
Interface::~Interface() {
    if (listener) dispatcher()->removeEventListener(listener.get());
}

// Refuses the touch while there is no scene; the later handlers test the pointer again for
// themselves.
bool Interface::onTouchBegan(Touch* touch, Event*) {
    Lumo::Scene* s = scene.get();
    if (!s) return false;
    s->touch(touch->getLocation());
    return true;
}

void Interface::onTouchMoved(Touch* touch, Event*) {
    if (Lumo::Scene* s = scene.get()) s->touchMoved(touch->getLocation());
}

void Interface::onTouchEnded(Touch* touch, Event*) {
    if (Lumo::Scene* s = scene.get()) s->touchEnded(touch->getLocation());
}

// The scene is not told of a cancelled touch, so it gets no touchEnded() from here.
void Interface::onTouchCancelled(Touch*, Event*) {}

BaseLayer* BaseLayer::create(const engine::Color4B& colour) {
    auto* layer = new BaseLayer();
    if (layer->init(colour)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Alpha 0 makes the panel see-through, yet it still catches touches.
BaseLayer* BaseLayer::create() { return create(engine::Color4B(0, 0, 0, 0)); }

bool BaseLayer::init(const engine::Color4B& colour) {
    if (!engine::ColorLayer::initWithColor(colour)) return false;
    listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // A panel over an edit box takes its keyboard too.
    listener->setCoversKeyboard(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onKeyPressed = [this](const std::string& key) { return keyPressed(key); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    return true;
}

BaseLayer::~BaseLayer() {
    if (listener) dispatcher()->removeEventListener(listener.get());
}

bool BaseLayer::onTouchBegan(Touch* touch, Event*) {
    // The layer's rectangle in its parent, against the touch seen from the parent.
    engine::Vec2 p = touch->getLocation();
    // Without a parent the location is compared as it is.
    if (getParent()) p = getParent()->convertToNodeSpace(p);
    return getBoundingBox().containsPoint(p);
}

// Does nothing before init() has made the listener.
void BaseLayer::setSwallowTouches(bool swallow) {
    if (listener) listener->setSwallowTouches(swallow);
}

bool BaseLayer::isSwallowTouches() const { return listener && listener->isSwallowTouches(); }
