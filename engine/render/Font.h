#pragma once
// Fonts, glyphs and laid-out text.
//
// Each (font file, size) is opened once. Every font has a fallback chain:
// the font itself, then the game's monospaced font (OsakaMono.ttf) and the
// system's Japanese font, so a character the font lacks is taken from the
// next font that has it instead of drawing as a box. Glyphs are rasterised
// once, in white, into shared atlas pictures and drawn as tinted quads.
// The atlas has a budget in bytes: when a page would be added past it, the
// least recently used page that no laid-out text holds is cleared and
// filled again instead, its glyphs forgotten (rasterised again when next
// needed). A page some text holds is never cleared, so the atlas may pass
// its budget while more than that is on show.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {



// The system font: VL Gothic.
inline constexpr const char* SYSTEM_FONT_PATH = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
// The game's font that backs up every other one.
inline constexpr const char* FALLBACK_FONT_NAME = "OsakaMono.ttf";

struct Glyph {
    Texture* page = nullptr;  // null for a glyph with no pixels (blanks)
    Rect src;                 // in the page, pixels, y down
    float advance = 0;        // pen movement
    float offsetY = 0;        // top of the cell below the line's top (baseline alignment)
    int font = -1;            // index in the chain that provides it; -1: none (drawn as the font's box)
    // The inked part's top and bottom below the line's top (equal: no ink).
    float inkTop = 0, inkBottom = 0;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int size() const { return _size; }
    const std::string& path() const { return _paths.front(); }
    // Distance between the tops of two lines, and the height of one line.
    float lineHeight() const { return _lineHeight; }
    float ascent() const { return _ascent; }

    // Index in the chain of the first font that has the character, or -1.
    int providerOf(char32_t cp) const;
    size_t chainLength() const { return _fonts.size(); }
    const std::string& chainPath(size_t i) const { return _paths[i]; }

    // The glyph, rasterised on first use.
    const Glyph& glyph(char32_t cp);
    size_t cachedGlyphs() const { return _glyphs.size(); }
    // Forgets the glyphs drawn on a page that is being cleared.
    void forgetPage(const Texture* page);

private:
    friend class FontCache;
    Font() = default;

    std::vector<TTF_Font*> _fonts;  // the chain, first the font itself; owned by the cache
    std::vector<float> _ascents;
    std::vector<std::string> _paths;
    int _size = 0;
    float _lineHeight = 0, _ascent = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

// Opens fonts by (name, size). Names are bare file names found through the
// search paths, full paths, or "" for the system font. A file that cannot be
// found or opened is logged once and replaced by the system font.
class FontCache {
public:
    static FontCache* getInstance();
    // Closes every font and frees the atlases (tests; the end of the process).
    static void destroyInstance();

    // Null only if not even the system font can be opened.
    Font* getFont(const std::string& name, int size);
    // A system font name ("" or any family name) becomes the system font.
    Font* getSystemFont(const std::string& family, int size);

    // Atlas pages held now (for tests and benchmarks).
    size_t atlasPages() const { return _pages.size(); }
    // Bytes of every atlas page held now.
    size_t atlasBytes() const;
    // Pages cleared and filled again to keep within the budget, since the start.
    size_t atlasReuses() const { return _reuses; }
    static constexpr size_t DEFAULT_ATLAS_BUDGET = size_t(8) << 20;
    void setAtlasBudget(size_t bytes) { _budget = bytes; }
    size_t getAtlasBudget() const { return _budget; }
    // Frees the least recently used pages no text holds while the atlas is
    // past its budget (at the end of every frame).
    void keepWithinBudget();
    // The cache if it was made (the frame's end makes none).
    static FontCache* existingInstance();
    // The glyphs of this page were just used (for the least-recently-used order).
    void touch(const Texture* page);

    // Puts a white glyph picture into an atlas; returns its page and place.
    std::pair<Texture*, Rect> store(SDL_Surface* glyph);

private:
    FontCache();
    ~FontCache();
    std::string resolve(const std::string& name);
    TTF_Font* openFile(const std::string& path, int size);

    struct Shelf {
        int y, height, x;
    };
    struct Page {
        RefPtr<Texture> texture;
        std::vector<Shelf> shelves;
        int nextY = 0;
        bool dedicated = false;
        unsigned long lastUse = 0;
    };
    // Only the atlas holds the page: no laid-out text draws from it.
    static bool idle(const Page& p) { return p.texture->getReferenceCount() == 1; }
    bool makeRoom(size_t bytes);
    bool freePages(size_t bytes, bool hugeOnly);
    void clearPage(Page& page);
    bool _ttfReady = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> _fonts;  // by (name as asked, size)
    std::map<std::pair<std::string, int>, TTF_Font*> _files;              // by (full path, size)
    std::map<std::string, std::string> _resolved;                          // name -> full path
    std::map<std::string, bool> _reported;
    std::vector<Page> _pages;
    std::unordered_map<const Texture*, size_t> _pageIndex;
    size_t _budget = DEFAULT_ATLAS_BUDGET;
    unsigned long _clock = 0;
    size_t _reuses = 0;
};

// A text laid out in a font: lines and glyph quads, in a box whose origin is
// the top left, y down.
struct TextQuad {
    RefPtr<Texture> page;  // held, so the atlas never clears a page a text draws from
    Rect src;
    Rect dst;  // top-down box coordinates
};
struct LaidOutText {
    std::vector<TextQuad> quads;
    std::vector<LineSpan> lines;
    Size size;  // width of the widest line (or the fixed width), lines x line height (or the fixed height)
    // Where the letters' ink lies in the box (top-down), from their pen
    // advances across and their outlines up and down; empty for no ink.
    Rect ink;
};

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Lays text out. maxWidth > 0 wraps lines there. A box dimension > 0 fixes
// the size of the box and the text is aligned inside it; 0 lets it follow
// the text.
LaidOutText layoutText(Font* font, const std::string& text, float maxWidth, Size box, TextHAlignment h,
                       TextVAlignment v);

// Width and height of a text in a font at a size, wrapped at maxWidth if > 0.
// An empty font name is the system font.
Size measureText(const std::string& text, const std::string& fontName, float fontSize, float maxWidth = 0);

}  // namespace engine
