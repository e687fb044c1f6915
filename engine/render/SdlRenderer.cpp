#include "engine/render/SdlRenderer.h"

#include <filesystem>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
SDL_Rect toPixelRect(const Rect& r) {
    // Edges rounded, so neighbouring rectangles share their edge pixel.
    const int x0 = int(std::lround(r.getMinX())), y0 = int(std::lround(r.getMinY()));
    const int x1 = int(std::lround(r.getMaxX())), y1 = int(std::lround(r.getMaxY()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}
bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
bool operator==(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool operator==(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
long area(const SDL_Rect& r) { return isEmpty(r) ? 0 : long(r.w) * long(r.h); }

// SDL's software renderer fills the rectangle whose corner and size are the
// float ones cut towards zero.
SDL_Rect filledPixels(const SDL_FRect& r) { return {int(r.x), int(r.y), int(r.w), int(r.h)}; }

// x * y / 255 as SDL's blending rounds it.
inline unsigned mul255(unsigned x, unsigned y) {
    const unsigned v = x * y + 1;
    return (v + (v >> 8)) >> 8;
}

// dst = pre + dst * (255 - a) / 255 per byte, pre being the colour already
// multiplied by its alpha (bytes B, G, R, A in memory).
void blendRow(uint32_t* row, int n, const uint8_t pre[4], unsigned inva) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i inv = _mm_set1_epi16(short(inva));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i add = _mm_setr_epi16(pre[0], pre[1], pre[2], pre[3], pre[0], pre[1], pre[2], pre[3]);
    for (; i + 4 <= n; i += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), inv), one);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), inv), one);
        lo = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8), add);
        hi = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        uint8_t* b = reinterpret_cast<uint8_t*>(row + i);
        for (int k = 0; k < 4; ++k) b[k] = uint8_t(pre[k] + mul255(b[k], inva));
    }
}
// One row of picture pixels onto the target's, as SDL's general blitter
// works them out: every byte of the picture times the tint (mod: B, G, R, A)
// / 255; then, when blending, the colour times its alpha plus the target
// times what the alpha leaves of it (all divisions cut towards zero).
template <bool Blend>
void copyRow(const uint32_t* src, uint32_t* row, int n, const uint8_t mod[4]) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i tint = _mm_setr_epi16(mod[0], mod[1], mod[2], mod[3], mod[0], mod[1], mod[2], mod[3]);
    // The colour lanes are multiplied by the alpha, the alpha lane by 255.
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const auto mul = [&](__m128i x, __m128i y) {
        const __m128i v = _mm_add_epi16(_mm_mullo_epi16(x, y), one);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    const auto two = [&](__m128i s, __m128i d) {
        s = mul(s, tint);
        if (!Blend) return s;
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i pre = mul(s, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane));
        return _mm_add_epi16(pre, mul(d, _mm_sub_epi16(full, a)));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = Blend ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)) : zero;
        const __m128i lo = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const auto* sb = reinterpret_cast<const uint8_t*>(src + i);
        auto* db = reinterpret_cast<uint8_t*>(row + i);
        uint8_t px[4];
        for (int k = 0; k < 4; ++k) px[k] = uint8_t(mul255(sb[k], mod[k]));
        if (!Blend) {
            std::memcpy(db, px, 4);
            continue;
        }
        const unsigned a = px[3];
        for (int k = 0; k < 3; ++k) db[k] = uint8_t(mul255(px[k], a) + mul255(db[k], 255 - a));
        db[3] = uint8_t(a + mul255(db[3], 255 - a));
    }
}

// One row of a translucent picture at its own size, untinted, onto the
// target's: the arithmetic of the x86 desktop's SDL blitter for this copy,
// in every edition (so the page gets the desktop's bytes): a pixel of no
// alpha leaves the target's, a whole one replaces it; otherwise each colour
// is the picture's times its alpha / 256 plus the target's times what the
// alpha leaves of it / 256, and the alpha the picture's times 255 / 256 plus
// the target's the same way (each product cut towards zero).
void blendCopyRow(const uint32_t* src, uint32_t* row, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u));
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const auto two = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i mine = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, mine), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i alpha = _mm_and_si128(s, alphaBits);
        const __m128i none = _mm_cmpeq_epi32(alpha, zero);
        const __m128i whole = _mm_cmpeq_epi32(alpha, alphaBits);
        __m128i out = _mm_packus_epi16(two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                       two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        out = _mm_or_si128(_mm_and_si128(whole, s), _mm_andnot_si128(whole, out));
        out = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), out);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = src[i];
        const unsigned a = p >> 24;
        if (a == 0) continue;
        if (a == 255) {
            row[i] = p;
            continue;
        }
        const auto* sb = reinterpret_cast<const uint8_t*>(src + i);
        auto* db = reinterpret_cast<uint8_t*>(row + i);
        for (int k = 0; k < 3; ++k) db[k] = uint8_t(((sb[k] * a) >> 8) + ((db[k] * (255 - a)) >> 8));
        db[3] = uint8_t(((a * 255) >> 8) + ((db[3] * (255 - a)) >> 8));
    }
}

// Where a call's picture lands: SDL cuts the corner and the size to whole
// pixels as it does a fill's.
SDL_Rect copiedPixels(const SDL_FRect& r) { return filledPixels(r); }

// Nearest-pixel sampling as SDL's scaled copies do it, from the middle of
// each target pixel. The column (or row) of the picture depends only on the
// target pixel and the whole copy's place, so a clipped copy gives the same
// pixels as the whole one.
// Smoothed sampling (an opaque picture shown at another size in a window
// asks for it): each target pixel mixes the four picture pixels around its
// middle by how near they are, in 256ths, the picture's edge pixels repeated.
// Like the nearest sampling it depends only on the target pixel and the
// whole copy's place.
struct Taps {
    std::vector<int> at;         // the first of two neighbouring pixels
    std::vector<unsigned> near;  // the weight of the second
    Taps(int origin, int from, int to, int first, int n) : at(size_t(n)), near(size_t(n)) {
        const int64_t step = (int64_t(from) << 16) / to;
        for (int i = 0; i < n; ++i) {
            const int64_t pos = step / 2 - 32768 + int64_t(first + i) * step;
            int p = int(pos >> 16);
            unsigned f = unsigned((pos >> 8) & 255);
            if (pos < 0) p = 0, f = 0;
            if (p >= from - 1) p = from - 1, f = 0;
            at[size_t(i)] = origin + p;
            near[size_t(i)] = f;
        }
    }
};
// The four bytes of a pixel spread over 16-bit lanes (B, R, G, A), and back.
inline uint64_t spread(uint32_t p) { return uint64_t(p & 0x00ff00ffu) | (uint64_t(p & 0xff00ff00u) << 24); }
inline uint32_t gather(uint64_t v) { return uint32_t(v & 0x00ff00ffu) | uint32_t((v >> 24) & 0xff00ff00u); }
inline uint64_t mix(uint64_t a, uint64_t b, unsigned f) {
    constexpr uint64_t half = 0x0080008000800080ull, bytes = 0x00ff00ff00ff00ffull;
    return ((a * (256 - f) + b * f + half) >> 8) & bytes;
}

struct Sampling {
    uint32_t step, start;
    Sampling(int from, int to) : step((uint32_t(from) << 16) / uint32_t(to)), start(step / 2) {}
    int at(int i) const { return int((start + uint32_t(i) * step) >> 16); }
};
}  // namespace

// ---- recorded calls ----

bool SdlRenderer::Call::same(const Call& o) const {
    // Each call holds its picture, so the last frame's pictures stay alive and
    // the same address is the same picture.
    return texture.get() == o.texture.get() && version == o.version && color == o.color && dst == o.dst && clip == o.clip &&
           (!texture || src == o.src);
}

SDL_Rect SdlRenderer::Call::reach() const {
    SDL_Rect r;
    if (!texture) {
        r = filledPixels(dst);
        // SDL draws a rectangle that is cut to no width or height as a line.
        if (r.w <= 0) r.w = 1;
        if (r.h <= 0) r.h = 1;
    } else {
        // A scaled picture may reach a pixel beyond its rounded edges.
        const int x0 = int(std::floor(dst.x)) - 1, y0 = int(std::floor(dst.y)) - 1;
        const int x1 = int(std::ceil(dst.x + dst.w)) + 1, y1 = int(std::ceil(dst.y + dst.h)) + 1;
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return intersect(r, clip);
}

SDL_Rect SdlRenderer::Call::cover() const {
    if (color.a != 255 || (texture && !texture->isOpaque())) return {0, 0, 0, 0};
    // A picture is copied, scaled or not, onto the same cut rectangle as a
    // fill (and with no blending here, every pixel of it is replaced).
    const SDL_Rect r = filledPixels(dst);
    return isEmpty(r) ? SDL_Rect{0, 0, 0, 0} : intersect(r, clip);
}

// ---- the renderer ----

void SdlRenderer::dropFrames() {
    _frame.clear();
    _last.clear();
    _valid = false;
}

void SdlRenderer::releaseRenderer() {
    dropFrames();
    if (_renderer) {
        Texture::rendererDestroyed(_renderer);
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
}

SdlRenderer::~SdlRenderer() { releaseRenderer(); }

void SdlRenderer::adopt(SDL_Renderer* renderer) {
    _renderer = renderer;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _mapping = ShowAll::make(_mapping.design, getOutputSize());
}

void SdlRenderer::setDesignSize(Size design) { _mapping = ShowAll::make(design, getOutputSize()); }

Size SdlRenderer::getOutputSize() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return Size(float(w), float(h));
}

ShowAll SdlRenderer::mapping() const { return ShowAll::make(_mapping.design, getOutputSize()); }

std::string SdlRenderer::backendName() const {
    SDL_RendererInfo info{};
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && info.name) return info.name;
    return "none";
}

void SdlRenderer::beginFrame(Color4B clear) {
    _calls = 0;
    _frame.clear();
    _clear = clear;
    if (!_renderer) return;
    _mapping = ShowAll::make(_mapping.design, getOutputSize());
    // Nothing is drawn on the bars.
    _clips.assign(1, toPixelRect(_mapping.viewportPixels()));
}

Rect SdlRenderer::alignToPixels(const Rect& dst) const {
    if (_mapping.scale <= 0) return dst;
    const Rect px = _mapping.designToPixels(dst);
    // A hair past the whole pixel: the software backend truncates positions
    // and sizes, and the way back to design units may round either way.
    constexpr float HAIR = 0.01f;
    const float left = std::round(px.getMinX()), right = std::round(px.getMaxX());
    const float top = std::round(px.getMinY()), bottom = std::round(px.getMaxY());
    const float k = _mapping.scale;
    const float x = (left + HAIR - _mapping.offset.x) / k;
    const float w = (right - left + HAIR) / k;
    const float h = (bottom - top + HAIR) / k;
    const float yTop = (top + HAIR - _mapping.offset.y) / k;  // from the top of the design area
    return Rect(x, _mapping.design.height - yTop - h, w, h);
}

void SdlRenderer::pushClip(const Rect& dst) {
    if (!_renderer) return;
    SDL_Rect r = toPixelRect(_mapping.designToPixels(dst));
    if (!_clips.empty()) r = intersect(_clips.back(), r);
    _clips.push_back(r);
}

void SdlRenderer::popClip() {
    if (!_renderer) return;
    // The design-area clip of the frame stays.
    if (_clips.size() > 1) _clips.pop_back();
}

namespace {
// Pixel positions this far out (2^24, where floats still hold every whole
// number) are nowhere near any screen; beyond them a conversion to int
// could overflow.
constexpr float FAR_OFF = 16777216.f;
bool withinReach(float v) { return std::isfinite(v) && v > -FAR_OFF && v < FAR_OFF; }
bool withinReach(const SDL_FRect& r) {
    return withinReach(r.x) && withinReach(r.y) && withinReach(r.x + r.w) && withinReach(r.y + r.h);
}
// A fill cut to the reachable pixels covers the same pixels of any screen.
SDL_FRect cutToReach(const SDL_FRect& r) {
    auto cut = [](float v) { return std::clamp(std::isnan(v) ? 0.f : v, -FAR_OFF / 2, FAR_OFF / 2); };
    const float x0 = cut(r.x), y0 = cut(r.y), x1 = cut(r.x + r.w), y1 = cut(r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void SdlRenderer::fillRect(const Rect& dst, Color4B color) {
    if (!_renderer || color.a == 0 || !(dst.size.width > 0) || !(dst.size.height > 0)) return;
    const Rect px = _mapping.designToPixels(dst);
    Call c;
    c.dst = cutToReach({px.origin.x, px.origin.y, px.size.width, px.size.height});
    if (c.dst.w <= 0 || c.dst.h <= 0) return;
    c.clip = _clips.empty() ? SDL_Rect{0, 0, 0, 0} : _clips.back();
    c.color = color;
    _frame.push_back(std::move(c));
    ++_calls;
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& src, const Rect& dst, Color4B tint) {
    if (!_renderer || !texture || tint.a == 0) return;
    if (!(dst.size.width > 0) || !(dst.size.height > 0) || !(src.size.width > 0) || !(src.size.height > 0)) return;
    const Rect px = _mapping.designToPixels(dst);
    Call c;
    c.dst = {px.origin.x, px.origin.y, px.size.width, px.size.height};
    // A picture placed beyond any screen's reach shows nothing of itself
    // (or one pixel stretched over everything): it is left out.
    if (!withinReach(c.dst)) return;
    // The source as SDL copies it: whole pixels, cut to the picture. A
    // rectangle reaching past the picture's edge is drawn as its part inside
    // the picture stretched over the whole destination, so it is recorded
    // as that scaled copy.
    const Rect inPicture(std::max(src.origin.x, -FAR_OFF), std::max(src.origin.y, -FAR_OFF),
                         std::min(src.size.width, FAR_OFF), std::min(src.size.height, FAR_OFF));
    if (!withinReach(inPicture.origin.x + inPicture.size.width) || !withinReach(inPicture.origin.y + inPicture.size.height))
        return;
    const SDL_Rect asked{int(inPicture.origin.x), int(inPicture.origin.y), int(inPicture.size.width),
                         int(inPicture.size.height)};
    const SDL_Rect picture{0, 0, texture->getPixelsWide(), texture->getPixelsHigh()};
    if (!SDL_IntersectRect(&asked, &picture, &c.src)) return;
    c.clip = _clips.empty() ? SDL_Rect{0, 0, 0, 0} : _clips.back();
    c.color = tint;
    c.texture = texture;
    c.version = texture->getVersion();
    _frame.push_back(std::move(c));
    ++_calls;
}

void SdlRenderer::endFrame() {
    _drawn = 0;
    _redrawnPixels = 0;
    _drawnArea = {0, 0, 0, 0};
    if (!_renderer) return;
    const SDL_Rect viewport = _clips.empty() ? SDL_Rect{0, 0, 0, 0} : _clips.front();
    const Size output = getOutputSize();
    const SDL_Rect target{0, 0, int(output.width), int(output.height)};
    const bool comparable = _retained && _valid && _clear == _lastClear && _mapping.output == _lastMapping.output &&
                            _mapping.design == _lastMapping.design;
    bool whole = !comparable || !keepsPixels();
    SDL_Rect damage{0, 0, 0, 0};
    if (comparable) {
        // What differs between the two frames' calls: a pixel that none of
        // the differing calls reaches has the same calls drawn on it, in the
        // same order, as in the last frame.
        const size_t n = std::min(_frame.size(), _last.size());
        size_t head = 0, tail = 0;
        while (head < n && _frame[head].same(_last[head])) ++head;
        while (tail < n - head && _frame[_frame.size() - 1 - tail].same(_last[_last.size() - 1 - tail])) ++tail;
        for (size_t i = head; i < _frame.size() - tail; ++i) damage = unite(damage, _frame[i].reach());
        for (size_t i = head; i < _last.size() - tail; ++i) damage = unite(damage, _last[i].reach());
        damage = intersect(damage, viewport);
        if (isEmpty(damage)) {
            _work = FrameWork::Unchanged;
            _last.swap(_frame);
            _frame.clear();
            return;
        }
        // A picture SDL draws scaled may come out a little different when
        // part of it is clipped away, so the damaged area grows to take in
        // every such picture that crosses its edge. (SDL cuts a picture's
        // corner and size to whole pixels as it does a fill's: a picture
        // whose cut size is its own is copied unscaled, and clips exactly;
        // and the scaled copies this renderer makes itself clip exactly.)
        for (bool grew = true; grew && !whole;) {
            grew = false;
            for (const Call& c : _frame) {
                if (!c.texture || (c.src.w == int(c.dst.w) && c.src.h == int(c.dst.h)) || copiesItself(c)) continue;
                const SDL_Rect r = intersect(c.reach(), viewport);
                if (SDL_HasIntersection(&r, &damage) && !inside(r, damage)) {
                    damage = unite(damage, r);
                    grew = true;
                }
            }
            // Past about half the picture one pass over all of it is as quick.
            if (area(damage) * 2 > area(viewport)) whole = true;
        }
    }
    if (whole) {
        drawArea(target, true);
        _drawnArea = target;
    } else {
        drawArea(damage, false);
        _drawnArea = damage;
    }
    _redrawnPixels = area(_drawnArea);
    _work = whole ? FrameWork::Whole : FrameWork::Part;
    _valid = _retained;
    _lastClear = _clear;
    _lastMapping = _mapping;
    _last.swap(_frame);
    _frame.clear();
    SDL_RenderFlush(_renderer);
    present();
}

void SdlRenderer::drawArea(const SDL_Rect& region, bool whole) {
    const size_t n = _frame.size();
    // Calls whose every reachable pixel a later opaque call covers are left
    // out (the reference drawing leaves nothing out). Only large covers are
    // worth looking for.
    std::vector<char> hidden(n, 0);
    bool clearHidden = false;
    const SDL_Rect viewport = _clips.empty() ? SDL_Rect{0, 0, 0, 0} : _clips.front();
    if (_retained) {
        const long worth = area(viewport) / 32;
        std::vector<std::pair<size_t, SDL_Rect>> covers;
        for (size_t i = n; i-- > 0;) {
            const SDL_Rect reach = intersect(_frame[i].reach(), region);
            if (isEmpty(reach)) {
                hidden[i] = 1;
            } else {
                for (const auto& cover : covers)
                    if (inside(reach, cover.second)) {
                        hidden[i] = 1;
                        break;
                    }
            }
            if (!hidden[i]) {
                const SDL_Rect cover = _frame[i].cover();
                if (area(cover) >= worth) covers.emplace_back(i, cover);
            }
        }
        const SDL_Rect cleared = whole ? viewport : region;
        for (const auto& cover : covers)
            if (inside(cleared, cover.second)) clearHidden = true;
    }

    SDL_SetRenderDrawColor(_renderer, _clear.r, _clear.g, _clear.b, _clear.a);
    if (whole && !clearHidden) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderClear(_renderer);
    } else {
        // The bars (whole frames), or the damaged area, to the clear colour.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(_renderer, nullptr);
        if (whole) {
            const Size out = getOutputSize();
            const int w = int(out.width), h = int(out.height);
            const SDL_Rect bars[4] = {{0, 0, w, viewport.y},
                                      {0, viewport.y + viewport.h, w, h - viewport.y - viewport.h},
                                      {0, viewport.y, viewport.x, viewport.h},
                                      {viewport.x + viewport.w, viewport.y, w - viewport.x - viewport.w, viewport.h}};
            for (const SDL_Rect& bar : bars)
                if (!isEmpty(bar)) SDL_RenderFillRect(_renderer, &bar);
        } else if (!clearHidden) {
            SDL_RenderFillRect(_renderer, &region);
        }
    }
    _activeClip = {-1, -1, -1, -1};
    for (size_t i = 0; i < n; ++i) {
        if (hidden[i]) continue;
        drawCall(_frame[i], whole ? _frame[i].clip : intersect(_frame[i].clip, region));
        ++_drawn;
    }
}

void SdlRenderer::setClip(const SDL_Rect& clip) {
    if (clip == _activeClip) return;
    _activeClip = clip;
    if (isEmpty(clip)) {
        // SDL treats an empty clip as "no clip"; a one-pixel clip far outside
        // the target hides everything instead.
        SDL_Rect none{-10, -10, 1, 1};
        SDL_RenderSetClipRect(_renderer, &none);
        return;
    }
    SDL_RenderSetClipRect(_renderer, &clip);
}

void SdlRenderer::drawCall(const Call& c, const SDL_Rect& clip) {
    if (!c.texture) {
        if (_retained && fastFill(c, clip)) return;
        setClip(clip);
        SDL_SetRenderDrawColor(_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        // An opaque fill needs no blending (much faster in software).
        SDL_SetRenderDrawBlendMode(_renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRectF(_renderer, &c.dst);
        return;
    }
    if (copiesItself(c)) {
        copyPicture(c, clip);
        return;
    }
    SDL_Texture* t = c.texture->sdlTextureFor(_renderer, targetSurface() != nullptr);
    if (!t) return;
    setClip(clip);
    SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(t, c.color.a);
    SDL_SetTextureBlendMode(t, c.texture->isOpaque() && c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(_renderer, t, &c.src, &c.dst);
}

bool SdlRenderer::fastFill(const Call& c, const SDL_Rect& clip) {
    // Translucent fills straight into the target's pixels, in one pass with
    // no division; the same bytes as SDL's blending.
    SDL_Surface* s = targetSurface();
    if (!s || c.color.a == 255) return false;
    const SDL_Rect filled = filledPixels(c.dst);
    if (filled.w <= 0 || filled.h <= 0) return false;
    const SDL_Rect r = intersect(intersect(filled, clip), SDL_Rect{0, 0, s->w, s->h});
    if (isEmpty(r)) return true;
    // Whatever SDL still has queued goes first.
    SDL_RenderFlush(_renderer);
    const unsigned a = c.color.a;
    const uint8_t pre[4] = {uint8_t(mul255(c.color.b, a)), uint8_t(mul255(c.color.g, a)), uint8_t(mul255(c.color.r, a)),
                            uint8_t(mul255(255, a))};
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)) + r.x;
        blendRow(row, r.w, pre, 255 - a);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}

bool SdlRenderer::copiesItself(const Call& c) const {
    // Where the target's pixels are ours to write, every picture is copied
    // from its own pixels and no second copy of it is made for SDL. Scaled
    // and tinted pictures: SDL's own way there is a slow general blitter,
    // and its scaled copies (nearest or smoothed) depend on how they are
    // clipped. Plain copies at their own size go through SDL's quicker
    // blitters, as its software renderer would send them.
    if (!c.texture || !targetSurface()) return false;
    const SDL_Surface* from = c.texture->getSurface();
    if (!from || from->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(from)) return false;
    if (c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > from->w || c.src.y + c.src.h > from->h) return false;
    return true;
}

bool SdlRenderer::smoothed(const Call& c) const {
    // SDL smooths only plain copies: opaque, untinted, not blended.
    if (c.color != Color4B(255, 255, 255, 255) || !c.texture->isOpaque()) return false;
    return c.texture->scaleMode() != SDL_ScaleModeNearest;
}

void SdlRenderer::copySmoothed(const Call& c, const SDL_Rect& to, const SDL_Rect& r) {
    SDL_Surface* s = targetSurface();
    const SDL_Surface* from = c.texture->getSurface();
    const Taps across(c.src.x, c.src.w, to.w, r.x - to.x, r.w), down(c.src.y, c.src.h, to.h, r.y - to.y, r.h);
    const auto sourceRow = [&](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + size_t(y) * size_t(from->pitch));
    };
    for (int j = 0; j < r.h; ++j) {
        const uint32_t* top = sourceRow(down.at[size_t(j)]);
        const unsigned fy = down.near[size_t(j)];
        const uint32_t* bottom = fy ? top + from->pitch / 4 : top;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(r.y + j) * size_t(s->pitch)) + r.x;
        for (int i = 0; i < r.w; ++i) {
            const int x = across.at[size_t(i)];
            const unsigned fx = across.near[size_t(i)];
            const int x1 = fx ? x + 1 : x;
            const uint64_t upper = mix(spread(top[x]), spread(top[x1]), fx);
            const uint64_t lower = fy ? mix(spread(bottom[x]), spread(bottom[x1]), fx) : upper;
            row[i] = gather(mix(upper, lower, fy));
        }
    }
}

void SdlRenderer::copyPicture(const Call& c, const SDL_Rect& clip) {
    SDL_Surface* s = targetSurface();
    const SDL_Surface* from = c.texture->getSurface();
    const SDL_Rect to = copiedPixels(c.dst);
    if (isEmpty(to)) return;
    const SDL_Rect r = intersect(intersect(to, clip), SDL_Rect{0, 0, s->w, s->h});
    if (isEmpty(r)) return;
    // Whatever SDL still has queued goes first.
    SDL_RenderFlush(_renderer);
    const bool scaledEither = c.src.w != to.w || c.src.h != to.h;
    if (!scaledEither && c.color == Color4B(255, 255, 255, 255) && !c.texture->isOpaque()) {
        // Blended at its own size: in the engine's own loop, with the
        // bytes of the desktop's SDL blit.
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        for (int y = r.y; y < r.y + r.h; ++y) {
            const auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                                 size_t(c.src.y + y - to.y) * size_t(from->pitch));
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
            blendCopyRow(srow + c.src.x + (r.x - to.x), row + r.x, r.w);
        }
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        return;
    }
    if (!scaledEither && c.color == Color4B(255, 255, 255, 255)) {
        // The blit SDL's software renderer makes of a plain opaque copy.
        SDL_Surface* pixels = c.texture->getSurface();
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        SDL_Rect kept;
        SDL_GetClipRect(s, &kept);
        SDL_SetClipRect(s, &r);
        SDL_Rect srcRect = c.src, dstRect = to;
        SDL_BlitSurface(pixels, &srcRect, s, &dstRect);
        SDL_SetClipRect(s, &kept);
        return;
    }
    if (scaledEither && smoothed(c)) {
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        copySmoothed(c, to, r);
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        return;
    }
    const uint8_t mod[4] = {c.color.b, c.color.g, c.color.r, c.color.a};
    const bool blend = !(c.texture->isOpaque() && c.color.a == 255);
    const Sampling across(c.src.w, to.w), down(c.src.h, to.h);
    const bool scaled = c.src.w != to.w;
    std::vector<uint32_t> sampled(scaled ? size_t(r.w) : 0);
    std::vector<int> columns(sampled.size());
    for (size_t i = 0; i < columns.size(); ++i) columns[i] = c.src.x + across.at(r.x - to.x + int(i));
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = r.y; y < r.y + r.h; ++y) {
        const int sy = c.src.y + (c.src.h != to.h ? down.at(y - to.y) : y - to.y);
        const auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                             size_t(sy) * size_t(from->pitch));
        const uint32_t* line = srow + c.src.x + (r.x - to.x);
        if (scaled) {
            for (size_t i = 0; i < sampled.size(); ++i) sampled[i] = srow[columns[i]];
            line = sampled.data();
        }
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)) + r.x;
        if (blend)
            copyRow<true>(line, row, r.w, mod);
        else
            copyRow<false>(line, row, r.w, mod);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// ---- software ----

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::create(int widthPixels, int heightPixels, Size design) {
    if (widthPixels <= 0 || heightPixels <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logAt(LogLevel::Error, "SoftwareRenderer: cannot make a %dx%d surface: %s", widthPixels, heightPixels,
              SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        logAt(LogLevel::Error, "SoftwareRenderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SoftwareRenderer> out(new SoftwareRenderer());
    out->_surface = surface;
    out->_mapping.design = design;
    out->adopt(r);
    return out;
}

SoftwareRenderer::~SoftwareRenderer() {
    // The renderer goes before the surface it draws into.
    releaseRenderer();
    if (_surface) SDL_FreeSurface(_surface);
}

SDL_Surface* SoftwareRenderer::targetSurface() const {
    return _surface && _surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? _surface : nullptr;
}

Color4B SoftwareRenderer::pixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return Color4B(0, 0, 0, 0);
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + size_t(y) * size_t(_surface->pitch);
    uint32_t v;
    SDL_memcpy(&v, row + size_t(x) * 4, 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(v, _surface->format, &r, &g, &b, &a);
    return Color4B(r, g, b, a);
}

Color4B SoftwareRenderer::designPixel(Vec2 design) const {
    const Vec2 px = _mapping.designToPixel(design);
    return pixelAt(int(std::floor(px.x)), int(std::floor(px.y)));
}

bool SoftwareRenderer::savePNG(const std::string& path) const {
    if (!_surface) return false;
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        logAt(LogLevel::Error, "Screenshot: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// ---- window ----

bool WindowRenderer::hasGraphicsDevice() {
#ifdef __linux__
    // A machine whose graphics are only emulated on the processor has no
    // render node; there the plain software renderer is both quicker to start
    // and quicker to draw than an emulated accelerated one.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

std::unique_ptr<WindowRenderer> WindowRenderer::create(SDL_Window* window, Size design) {
    if (!window) return nullptr;
    SDL_Renderer* r = nullptr;
    const bool chosenByUser = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
    if (chosenByUser || hasGraphicsDevice()) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!r)
            logAt(LogLevel::Info, "WindowRenderer: no accelerated renderer (%s), drawing in software", SDL_GetError());
    } else {
        logAt(LogLevel::Info, "WindowRenderer: no graphics device, drawing in software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        logAt(LogLevel::Error, "WindowRenderer: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowRenderer> out(new WindowRenderer());
    out->_mapping.design = design;
    out->_window = window;
    out->adopt(r);
    // SDL's software renderer draws into the window's surface, which keeps
    // its pixels after they are shown; an accelerated one's back buffer does not.
    out->_software = out->backendName() == "software";
    return out;
}

SDL_Surface* WindowRenderer::targetSurface() const {
    if (!_software) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(_window);
    // A window without alpha keeps its pixels in the same bytes; what is
    // written to the fourth is never shown.
    return s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888) ? s
                                                                                                                  : nullptr;
}

void WindowRenderer::present() {
    if (_renderer) SDL_RenderPresent(_renderer);
}

}  // namespace engine
