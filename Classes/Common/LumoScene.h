#pragma once
// The base of the game's three screens, and the two layers that give every
// screen and panel the same touch behaviour:
//  - Interface: an invisible layer that hears every touch without taking it
//    from anyone and tells its screen where it began, moved and ended;
//  - BaseLayer: the base of every panel, a colour layer that takes every
//    touch inside its rectangle so nothing beneath the panel reacts.

#include <string>

#include "engine/2d/EventDispatcher.h"
#include "engine/2d/Layer.h"

namespace Lumo {

class Scene : public engine::Layer {
public:
    virtual void touch(engine::Vec2 point) { (void)point; }
    virtual void touchMoved(engine::Vec2 point) { (void)point; }
    virtual void touchEnded(engine::Vec2 point) { (void)point; }
    virtual void touch(engine::Vec2 point, int id) { (void)point; (void)id; }
    virtual void touchMoved(engine::Vec2 point, int id) { (void)point; (void)id; }
    virtual void touchEnded(engine::Vec2 point, int id) { (void)point; (void)id; }
};

}  // namespace Lumo

class Interface : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(Interface)
    bool init() override;
    void setScene(Lumo::Scene* scene) { this->scene = scene; }
    Lumo::Scene* getScene() const { return scene.get(); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    ~Interface() override;

private:
    engine::WeakPtr<Lumo::Scene> scene;
    engine::RefPtr<engine::TouchListener> listener;
};

class BaseLayer : public engine::ColorLayer {
public:
    static BaseLayer* create(const engine::Color4B& colour);
    static BaseLayer* create();
    virtual bool init(const engine::Color4B& colour);
    bool init() override { return init(engine::Color4B(0, 0, 0, 0)); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;

    virtual void touch(engine::Vec2 point) { (void)point; }
    virtual void touchMoved(engine::Vec2 point) { (void)point; }
    virtual void touchEnded(engine::Vec2 point) { (void)point; }
    // A key while this panel is the topmost one on screen ("Return",
    // "Escape", "Space", ...); true when the panel used it. A panel takes the
    // keys of everything beneath it, whether it uses them or not.
    virtual bool keyPressed(const std::string& key) { (void)key; return false; }

protected:
    ~BaseLayer() override;
    engine::RefPtr<engine::TouchListener> listener;
};
