#pragma once
// A text on screen, in a font file or the system font. Its content size
// follows the laid-out text; with fixed dimensions the text is aligned
// inside that box. Japanese text wraps per character under the usual line
// breaking rules; "\n" breaks a line.
//
// The text is laid out again only when the text, the font, the size, the
// wrapping width, the box or the alignment change, never on a frame where
// nothing changed.

#include <string>

#include "engine/2d/Node.h"
#include "engine/render/Font.h"

namespace engine {

class Label : public Node {
public:
    static Label* create();
    // fontFile: a font file found through the search paths (or a full path).
    // dimensions (0, 0): the box follows the text.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::LEFT,
                         TextVAlignment vAlign = TextVAlignment::TOP);
    // fontName: a system font family (any name means the system font).
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // The font file (empty: the system font).
    void setFontFile(const std::string& fontFile);
    void setSystemFontName(const std::string& fontName);
    const std::string& getFontFile() const { return _fontFile; }
    bool isSystemFont() const { return _systemFont; }
    void setFontSize(float size);
    void setSystemFontSize(float size) { setFontSize(size); }
    float getFontSize() const { return _fontSize; }
    float getSystemFontSize() const { return _fontSize; }

    // The text's own colour (default opaque white); the node's colour and
    // opacity tint it further.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    // A fixed box: width > 0 wraps there; height > 0 fixes the height.
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    // Wraps at this width but the content width follows the widest line.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }

    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    void setAlignment(TextHAlignment h, TextVAlignment v) { setHorizontalAlignment(h); setVerticalAlignment(v); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    size_t getLineCount() const { return _layout.lines.size(); }
    // Where the letters' ink lies, in the label's own points (y up); empty
    // for a text without ink.
    Rect getInkRect() const;
    // How many times the text was laid out (tests).
    unsigned getLayoutCount() const { return _layoutCount; }

    void draw(Renderer& renderer, const Affine& transform) override;
    const char* kindName() const override { return "label"; }
    std::string describeText() const override { return _text; }

protected:
    Label();
    void relayout();

    std::string _text;
    std::string _fontFile;
    bool _systemFont = true;
    float _fontSize = 24;
    Color4B _textColor{255, 255, 255, 255};
    Size _dimensions;
    float _maxLineWidth = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    bool _initialised = false;
    LaidOutText _layout;
    unsigned _layoutCount = 0;
};

}  // namespace engine
