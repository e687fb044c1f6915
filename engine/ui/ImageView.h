#pragma once
// An image widget: a picture that can be exchanged and touched.

#include <string>

#include "engine/2d/Scale9Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);
    bool init() override;
    const char* kindName() const override { return "image"; }

    // A picture file found through the search paths; a missing one draws nothing.
    void loadTexture(const std::string& file);
    const std::string& getTextureFile() const;
    // Whether a picture was loaded (false for none or a missing file).
    bool hasTexture() const { return static_cast<bool>(_texture); }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    // The stretching middle part in picture pixels (origin top left); an
    // empty rectangle means the middle third of each side.
    void setCapInsets(const Rect& insets);
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const Affine& transform) override;

protected:
    ImageView() = default;

private:
    std::string _file;
    RefPtr<Texture> _texture;
    RefPtr<Scale9Sprite> _nine;
    Rect _capInsets;
    bool _scale9 = false;
    bool _customSize = false;
};

}  // namespace engine::ui
