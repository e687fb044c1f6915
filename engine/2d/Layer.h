#pragma once
// Layers: full-window nodes that group a screen's or a panel's children.
// A layer ignores its anchor for positioning (its position is its lower
// left corner), scales about its centre and takes the design size.

#include "engine/2d/Node.h"

namespace engine {

class Touch;
class Event;

class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;
    const char* kindName() const override { return "layer"; }

    // Touch handlers a subclass can bind a TouchListener to. A layer
    // registers no listener of its own.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    Layer();
};

// A layer filled with one colour. Its opacity starts as the colour's alpha;
// setOpacity changes it. It draws nothing while its displayed opacity is 0.
class ColorLayer : public Layer {
public:
    static ColorLayer* create();  // opaque black
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool init() override { return initWithColor(Color4B(0, 0, 0, 255)); }
    const char* kindName() const override { return "colorlayer"; }

    void draw(Renderer& renderer, const Affine& transform) override;

protected:
    ColorLayer() = default;
};

}  // namespace engine
