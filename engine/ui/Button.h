#pragma once
// A button: normal, pressed and disabled pictures and an optional title.
// Its content size follows the picture, or the title when it has none.

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    const char* kindName() const override { return "button"; }

    // Pictures by file name, found through the search paths ("" clears).
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    // Stretch the pictures to the content size in nine parts.
    void setScale9Enabled(bool enabled);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    Label* getTitleRenderer() const;

    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;
    std::string describeText() const override { return getTitleText(); }
    void draw(Renderer& renderer, const Affine& transform) override;
};

}  // namespace engine::ui
