#pragma once
// A text widget: a label that can also be touched.

#include <string>

#include "engine/2d/Label.h"
#include "engine/ui/Widget.h"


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
    const Size& getTextAreaSize() const { return _area; }
    TextHAlignment getTextHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getTextVerticalAlignment() const { return _vAlign; }
    Label* getLabel() const;

    std::string describeText() const override { return getString(); }
    void draw(Renderer& renderer, const Affine& transform) override;

protected:
    Text() = default;

private:
    // The widget's size follows the label's after every change.
    void adaptSize();

    RefPtr<Label> _label;
    std::string _fontName;
    Size _area;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
};

}  // namespace engine::ui
