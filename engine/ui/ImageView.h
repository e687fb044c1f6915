#pragma once
// An image widget: a picture that can be exchanged and touched.

#include <string>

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
    void setScale9Enabled(bool enabled);
    void setCapInsets(const Rect& insets);
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const Affine& transform) override;
};

}  // namespace engine::ui
