#pragma once
// A text widget: a label that can also be touched.

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Text : public Widget {
public:
    static Text* create();
    // fontName: a font file found through the search paths, or "" for the system font.
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    const char* kindName() const override { return "text"; }

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& font);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    Color4B getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment a);
    void setTextVerticalAlignment(TextVAlignment a);
    // Lines wrap at the area's width; (0, 0) lets the text take its own size.
    void setTextAreaSize(const Size& size);
    Label* getLabel() const;

    std::string describeText() const override { return getString(); }
    void draw(Renderer& renderer, const Affine& transform) override;
};

}  // namespace engine::ui
