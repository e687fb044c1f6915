#pragma once
// A picture cut in nine parts that stretches to any size: the corners keep
// their size, the edges stretch along one axis and the middle along both.
// A size smaller than the corners shrinks the corners to fit.

#include <string>

#include "engine/2d/Node.h"

namespace engine {

class Texture;

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // capInsets: the stretching middle part, in picture pixels (origin top
    // left). An empty rectangle means the middle third of each side.
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithTexture(Texture* texture, const Rect& capInsets = Rect());

    bool init() override;
    virtual bool initWithTexture(Texture* texture, const Rect& capInsets);

    void setTexture(const std::string& fileName);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture.get(); }
    void setCapInsets(const Rect& capInsets);
    // The insets in use (the default third when none were given).
    Rect getCapInsets() const;
    Size getOriginalSize() const;
    // Same as setContentSize.
    void setPreferredSize(const Size& size) { setContentSize(size); }

    void draw(Renderer& renderer, const Affine& transform) override;
    const char* kindName() const override { return "scale9sprite"; }

protected:
    Scale9Sprite();
    RefPtr<Texture> _texture;
    Rect _capInsets;
};

}  // namespace engine
