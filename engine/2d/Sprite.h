#pragma once
// A picture on screen. The picture is found by file name through the search
// paths; a sprite whose picture is missing draws nothing.

#include <string>

#include "engine/2d/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    // An empty sprite: no picture, size 0 x 0.
    static Sprite* create();
    // The picture file through the texture cache. A missing or broken file
    // is logged (once per name) and gives an empty sprite, not null, so the
    // screen that asked for it still builds.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture* texture);
    // Part of a texture: rect in texture pixels, origin at the top left.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    bool init() override;
    virtual bool initWithTexture(Texture* texture, const Rect& rect);

    // A new picture; the shown part becomes the whole picture and the
    // content size its size. A name that cannot be loaded leaves the sprite
    // empty.
    virtual void setTexture(const std::string& fileName);
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture.get(); }
    // The part of the texture shown (pixels, origin top left); the content
    // size becomes the rectangle's size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    // The picture cut to a rounded rectangle (see Texture::createRounded),
    // so a picture with a rounded frame of its own shows nothing past it.
    void setRoundedCorners(float radius, float inset = 0);

    void draw(Renderer& renderer, const Affine& transform) override;
    const char* kindName() const override { return "sprite"; }

protected:
    Sprite();
    RefPtr<Texture> _texture;
    Rect _rect;
};

}  // namespace engine
