/*
 * Opens fonts with fallbacks, rasterises their glyphs into shared atlas pages and lays text out as
 * quads that point into those pages. layoutText asks a Font for each glyph; on a miss the Font
 * renders it and hands the picture to FontCache::store, which finds or makes room on a page. A
 * page's reference count tells whether a text still uses it, and a use counter orders the idle
 * ones by age. Before a page is reused or freed, every cached font must forget the glyphs it had
 * there, or they would point at wrong pixels.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// At 4 bytes a pixel one page takes 4 MiB, so the default budget of 8 MiB holds two.
constexpr int ATLAS_PAGE_SIZE = 1024;
constexpr int PADDING = 1;  // transparent pixels between glyphs, so scaled quads never bleed
FontCache* g_fonts = nullptr;
}  // namespace

// ---- Font ----

Font::~Font() = default;

int Font::providerOf(char32_t cp) const {
    for (size_t i = 0; i < _fonts.size(); ++i)
        if (TTF_GlyphIsProvided32(_fonts[i], Uint32(cp))) return int(i);
    return -1;
}

// References that glyph() gave out for this page's glyphs end here.
void Font::forgetPage(const Texture* page) {
    for (auto it = _glyphs.begin(); it != _glyphs.end();) {
        if (it->second.page == page) it = _glyphs.erase(it);
        else ++it;
    }
}

// The returned reference points into the font's map and lasts until the glyph's page is forgotten.
const Glyph& Font::glyph(char32_t cp) {
    auto it = _glyphs.find(cp);
    if (it != _glyphs.end()) {
        // Marks the page as recently used, so a page whose glyphs are still asked for is not the
        // first to go.
        if (it->second.page) FontCache::getInstance()->touch(it->second.page);
        return it->second;
    }

    Glyph g;
    if (cp < 0x20 || cp == 0x7F) {
        // Control characters take no room and draw nothing.
        return _glyphs.emplace(cp, g).first->second;
    }
    // A tab is measured as a space but cached under its own code.
    const char32_t shown = (cp == U'\t') ? U' ' : cp;
    g.font = providerOf(shown);
    // When no font in the chain has the character, the first one draws its missing-glyph box.
    const size_t which = g.font < 0 ? 0 : size_t(g.font);
    TTF_Font* f = _fonts[which];
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, Uint32(shown), &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = float(advance);
    // Moves a fallback glyph down or up so that baselines meet. With a main ascent of 20 and a
    // fallback ascent of 17 the cell starts 3 lower; a glyph reaching 15 above the baseline then
    // has its ink top at 3 + 17 - 15 = 5.
    g.offsetY = std::round(_ascent - _ascents[which]);
    if (maxy > miny) {
        g.inkTop = g.offsetY + _ascents[which] - float(maxy);
        g.inkBottom = g.offsetY + _ascents[which] - float(miny);
    }

    // The space, the ideographic space and the no-break space keep their advance but take no atlas
    // room.
    const bool blank = shown == U' ' || shown == 0x3000 || shown == 0xA0;
    if (!blank) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f, Uint32(shown), SDL_Color{255, 255, 255, 255});
        if (s) {
            auto [page, rect] = FontCache::getInstance()->store(s);
            g.page = page;
            g.src = rect;
            SDL_FreeSurface(s);
        }
    }
    // Added only after store has run, since store may clear a page and erase entries from this
    // same map. A glyph that failed to render is cached too, with its advance and no page.
    return _glyphs.emplace(cp, g).first->second;
}

// ---- FontCache ----

FontCache* FontCache::getInstance() {
    if (!g_fonts) g_fonts = new FontCache();
    return g_fonts;
}

FontCache* FontCache::existingInstance() { return g_fonts; }

void FontCache::destroyInstance() {
    delete g_fonts;
    g_fonts = nullptr;
}

FontCache::FontCache() {
    // Records whether this cache started SDL_ttf, so the destructor does not shut down a library
    // that was already running.
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) logAt(LogLevel::Error, "Fonts: cannot start the font engine: %s", TTF_GetError());
        else _ttfReady = true;
    }
}

FontCache::~FontCache() {
    // The Font objects borrow the TTF_Font pointers, so they go before the files are closed, and
    // SDL_ttf is shut down after its last font.
    _fonts.clear();
    for (auto& [key, f] : _files)
        if (f) TTF_CloseFont(f);
    _files.clear();
    _pages.clear();
    if (_ttfReady) TTF_Quit();
}

std::string FontCache::resolve(const std::string& name) {
    if (name.empty()) return SYSTEM_FONT_PATH;
    auto it = _resolved.find(name);
    if (it != _resolved.end()) return it->second;
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty() && name == FALLBACK_FONT_NAME) full = SYSTEM_FONT_PATH;  // the same font
    if (full.empty()) {
        if (!_reported[name])
            logAt(LogLevel::Error, "Fonts: font %s is not in the search paths; using the system font", name.c_str());
        _reported[name] = true;
        full = SYSTEM_FONT_PATH;
    }
    // The answer is kept, fallback included, so a file that appears later under this name is not
    // noticed while the cache lives.
    _resolved[name] = full;
    return full;
}

TTF_Font* FontCache::openFile(const std::string& path, int size) {
    auto key = std::make_pair(path, size);
    auto it = _files.find(key);
    if (it != _files.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        if (!_reported[path])
            logAt(LogLevel::Error, "Fonts: cannot open %s: %s", path.c_str(), TTF_GetError());
        _reported[path] = true;
    }
    // A failed open is stored as null, so the same path and size is not tried again.
    _files[key] = f;
    return f;
}

// Cached by the name as asked: two names for one file give two Font objects with glyphs of their
// own, sharing one open TTF_Font.
Font* FontCache::getFont(const std::string& name, int size) {
    size = std::clamp(size, 1, 2048);
    auto key = std::make_pair(name, size);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second.get();

    std::vector<std::string> candidates{resolve(name)};
    const std::string fallback = resolve(FALLBACK_FONT_NAME);
    candidates.push_back(fallback);
    candidates.push_back(SYSTEM_FONT_PATH);

    std::unique_ptr<Font> font(new Font());
    font->_size = size;
    for (const std::string& path : candidates) {
        // The candidates can repeat: for the empty name the system font comes both first and last,
        // and is taken once.
        if (std::find(font->_paths.begin(), font->_paths.end(), path) != font->_paths.end()) continue;
        TTF_Font* f = openFile(path, size);
        if (!f) continue;
        // These three lists grow together, so one index means the same font in each.
        font->_fonts.push_back(f);
        font->_paths.push_back(path);
        font->_ascents.push_back(float(TTF_FontAscent(f)));
    }
    if (font->_fonts.empty()) {
        _fonts[key] = nullptr;
        return nullptr;
    }
    // The first font that opened sets the line's measures, even if it is not the one asked for.
    font->_ascent = font->_ascents.front();
    font->_lineHeight = float(TTF_FontLineSkip(font->_fonts.front()));
    Font* out = font.get();
    _fonts[key] = std::move(font);
    return out;
}

Font* FontCache::getSystemFont(const std::string& family, int size) {
    // A family name that happens to be one of the game's font files is used
    // as such; any other name means the system font.
    if (!family.empty() && family.find('.') != std::string::npos &&
        !FileUtils::getInstance()->fullPathForFilename(family).empty())
        return getFont(family, size);
    // The check above keeps an ordinary family name from reaching resolve, which would log it as a
    // missing font.
    return getFont("", size);
}

size_t FontCache::atlasBytes() const {
    size_t total = 0;
    for (const Page& p : _pages) total += p.texture->byteSize();
    return total;
}

// A page that is no longer in the atlas is ignored.
void FontCache::touch(const Texture* page) {
    auto it = _pageIndex.find(page);
    if (it != _pageIndex.end()) _pages[it->second].lastUse = ++_clock;
}

// Drops only the fonts' records of the page; the caller frees the page or resets its pixels and
// shelves.
void FontCache::clearPage(Page& page) {
    for (auto& [key, font] : _fonts)
        if (font) font->forgetPage(page.texture.get());
}

void FontCache::keepWithinBudget() {
    if (atlasBytes() > _budget) freePages(0, false);
}

bool FontCache::makeRoom(size_t bytes) { return freePages(bytes, true); }

// True when the bytes asked for fit the budget, false when no page that may go is left.
bool FontCache::freePages(size_t bytes, bool hugeOnly) {
    // Idle pages go, the least recently used first, while the atlas would
    // pass its budget; making room for a glyph frees only pages of single
    // huge letters (a shared page is cleared and filled again instead).
    for (;;) {
        if (atlasBytes() + bytes <= _budget) return true;
        // The page count stands for "none found yet".
        size_t oldest = _pages.size();
        for (size_t i = 0; i < _pages.size(); ++i)
            if ((_pages[i].dedicated || !hugeOnly) && idle(_pages[i]) &&
                (oldest == _pages.size() || _pages[i].lastUse < _pages[oldest].lastUse))
                oldest = i;
        if (oldest == _pages.size()) return false;
        // Must come before the erase, because the fonts find their glyphs by the page's texture
        // pointer.
        clearPage(_pages[oldest]);
        _pages.erase(_pages.begin() + long(oldest));
        // Erasing shifts the later pages down, so the stored indices are rebuilt.
        _pageIndex.clear();
        for (size_t i = 0; i < _pages.size(); ++i) _pageIndex[_pages[i].texture.get()] = i;
        ++_reuses;
    }
}

std::pair<Texture*, Rect> FontCache::store(SDL_Surface* glyph) {
    const int w = glyph->w + PADDING, h = glyph->h + PADDING;
    // Without blending the glyph's pixels, alpha included, are copied as they are.
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);

    auto blit = [&](Page& page, int x, int y) -> std::pair<Texture*, Rect> {
        SDL_Rect dst{x, y, glyph->w, glyph->h};
        SDL_BlitSurface(glyph, nullptr, page.texture->getSurface(), &dst);
        page.texture->markDirty();
        page.lastUse = ++_clock;
        // The rectangle leaves out the padding, which stays transparent to the right and below.
        return {page.texture.get(), Rect(float(x), float(y), float(glyph->w), float(glyph->h))};
    };
    auto added = [&](Page page) -> Page& {
        // The index is taken before the push, when the page count is still the new page's
        // position.
        _pageIndex[page.texture.get()] = _pages.size();
        _pages.push_back(std::move(page));
        return _pages.back();
    };

    if (w > ATLAS_PAGE_SIZE || h > ATLAS_PAGE_SIZE) {
        // A huge letter gets a page of its own.
        makeRoom(size_t(glyph->w) * size_t(glyph->h) * 4);
        // The result of makeRoom is not needed: the letter gets its page even if the atlas passes
        // its budget.
        Page page;
        page.texture = Texture::createBlank(glyph->w, glyph->h);
        if (!page.texture) return {nullptr, Rect()};
        page.dedicated = true;
        return blit(added(std::move(page)), 0, 0);
    }
    for (Page& page : _pages) {
        if (page.dedicated) continue;
        // A shelf 40 high takes heights from 30 to 40, padding included; lower glyphs would waste
        // too much of it.
        for (Shelf& shelf : page.shelves) {
            // A shelf takes glyphs up to its height, and not much lower ones.
            if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w <= ATLAS_PAGE_SIZE) {
                auto out = blit(page, shelf.x, shelf.y);
                shelf.x += w;
                return out;
            }
        }
        // No shelf suits, so a new one as high as this glyph opens below the last, if the page has
        // that much left.
        if (page.nextY + h <= ATLAS_PAGE_SIZE) {
            page.shelves.push_back({page.nextY, h, w});
            page.nextY += h;
            return blit(page, 0, page.shelves.back().y);
        }
    }
    const size_t pageBytes = size_t(ATLAS_PAGE_SIZE) * ATLAS_PAGE_SIZE * 4;
    if (!makeRoom(pageBytes)) {
        // Over the budget: the least recently used full page that no text
        // holds is cleared and filled again.
        Page* oldest = nullptr;
        for (Page& page : _pages)
            if (!page.dedicated && idle(page) && (!oldest || page.lastUse < oldest->lastUse)) oldest = &page;
        if (oldest) {
            clearPage(*oldest);
            // Wipes the old glyphs, whose pixels would otherwise show in the padding between the
            // new ones.
            SDL_FillRect(oldest->texture->getSurface(), nullptr, 0);
            oldest->shelves.assign(1, Shelf{0, h, w});
            oldest->nextY = h;
            ++_reuses;
            return blit(*oldest, 0, 0);
        }
    }
    // Reached when the budget has room or when no shared page is idle; in the second case the
    // atlas grows past its budget until keepWithinBudget can free idle pages.
    Page page;
    page.texture = Texture::createBlank(ATLAS_PAGE_SIZE, ATLAS_PAGE_SIZE);
    if (!page.texture) return {nullptr, Rect()};
    page.shelves.push_back({0, h, w});
    page.nextY = h;
    return blit(added(std::move(page)), 0, 0);
}

// ---- layout ----

LaidOutText layoutText(Font* font, const std::string& text, float maxWidth, Size box, TextHAlignment h,
                       TextVAlignment v) {
    LaidOutText out;
    if (!font) return out;
    const std::u32string cps = decodeUtf8(text);
    std::vector<float> advances(cps.size());
    std::vector<Glyph> glyphs(cps.size());
    std::vector<bool> shown(cps.size(), false);
    // The pages this text draws from are held from the first glyph on, so
    // making room for a later glyph never clears one of them.
    std::vector<RefPtr<Texture>> held;
    for (size_t i = 0; i < cps.size(); ++i) {
        // A line break has no glyph; it stays unshown and gets no quad.
        if (cps[i] == U'\n') continue;
        glyphs[i] = font->glyph(cps[i]);
        shown[i] = true;
        advances[i] = glyphs[i].advance;
        // Neighbouring glyphs mostly share a page, so the last one held is compared first. Each
        // reference held raises the count above 1, which makes the page not idle.
        if (glyphs[i].page && (held.empty() || !(held.back() == glyphs[i].page)) &&
            std::none_of(held.begin(), held.end(), [&](const RefPtr<Texture>& p) { return p == glyphs[i].page; }))
            held.emplace_back(glyphs[i].page);
    }
    // A fixed box width wins over maxWidth.
    const float wrap = box.width > 0 ? box.width : maxWidth;
    out.lines = breakLines(cps, advances, wrap);

    float textWidth = 0;
    for (const LineSpan& l : out.lines) textWidth = std::max(textWidth, l.width);
    const float lineH = font->lineHeight();
    const float textHeight = lineH * float(out.lines.size());
    out.size.width = box.width > 0 ? box.width : std::ceil(textWidth);
    out.size.height = box.height > 0 ? box.height : textHeight;

    float y = 0;
    // Rounded so centred text starts on a whole pixel: three lines of 24 in a box 100 high start
    // at 14. Text taller than the box starts above it, at a negative y.
    if (v == TextVAlignment::CENTER) y = std::round((out.size.height - textHeight) * 0.5f);
    else if (v == TextVAlignment::BOTTOM) y = out.size.height - textHeight;

    out.quads.reserve(cps.size());
    for (const LineSpan& l : out.lines) {
        float x = 0;
        if (h == TextHAlignment::CENTER) x = std::round((out.size.width - l.width) * 0.5f);
        else if (h == TextHAlignment::RIGHT) x = out.size.width - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            if (!shown[i]) continue;
            const Glyph* g = &glyphs[i];
            if (g->page)
                out.quads.push_back({g->page, g->src, Rect(x, y + g->offsetY, g->src.size.width, g->src.size.height)});
            // Blanks widen no ink box. Across, the pen advance is used and not the outline, so the
            // ink's sides can differ a little from the pixels.
            if (g->page && g->inkBottom > g->inkTop) {
                const Rect r(x, y + g->inkTop, g->advance, g->inkBottom - g->inkTop);
                // The first inked glyph sets the box; later ones stretch it to cover both.
                if (out.ink.size.width <= 0 && out.ink.size.height <= 0) {
                    out.ink = r;
                } else {
                    const float x0 = std::min(out.ink.origin.x, r.origin.x), y0 = std::min(out.ink.origin.y, r.origin.y);
                    const float x1 = std::max(out.ink.getMaxX(), r.getMaxX()), y1 = std::max(out.ink.getMaxY(), r.getMaxY());
                    out.ink = Rect(x0, y0, x1 - x0, y1 - y0);
                }
            }
            // Blanks move the pen too, though they add no quad.
            x += g->advance;
        }
        y += lineH;
    }
    return out;
}

// Runs a full layout, so measuring also rasterises the glyphs into the atlas. The size is rounded
// to a whole number, and a font that cannot be opened gives a zero size.
Size measureText(const std::string& text, const std::string& fontName, float fontSize, float maxWidth) {
    Font* font = FontCache::getInstance()->getFont(fontName, int(std::lround(fontSize)));
    if (!font) return {};
    return layoutText(font, text, maxWidth, Size(), TextHAlignment::LEFT, TextVAlignment::TOP).size;
}

}  // namespace engine
