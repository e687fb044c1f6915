#pragma once
// A button: normal, pressed and disabled pictures and an optional title.
// Its content size follows the picture, or the title when it has none.

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace engine {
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
    bool isScale9Enabled() const { return _scale9; }
    // The file names in use ("" for none).
    const std::string& getNormalFile() const { return _pictures[NORMAL].file; }
    const std::string& getPressedFile() const { return _pictures[PRESSED].file; }
    const std::string& getDisabledFile() const { return _pictures[DISABLED].file; }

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

protected:
    Button() = default;

private:
    enum State { NORMAL = 0, PRESSED = 1, DISABLED = 2 };
    struct Picture {
        std::string file;
        RefPtr<Texture> texture;
        RefPtr<Scale9Sprite> nine;  // made when the picture is drawn stretched in nine parts
    };
    void loadPicture(State state, const std::string& file);
    // The picture for the current state, falling back to the normal one.
    Picture* shownPicture();
    // Content size after a change of picture or title (unless a size was set).
    void adaptSize();
    void placeTitle();
    // The share of a picture button's width and height its title may fill.
    static constexpr float TITLE_ROOM = 0.84f;

    Picture _pictures[3];
    bool _scale9 = false;
    bool _customSize = false;
    RefPtr<Label> _title;
    std::string _titleFont;
};

}  // namespace engine::ui
