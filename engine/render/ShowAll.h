#pragma once
// The show-all mapping between the design area (y up) and an output of some
// pixel size (y down): the whole design area is visible, scaled by one
// factor, centred, with bars on the two sides that are left over.

#include <algorithm>

#include "engine/base/Types.h"

namespace engine {

struct ShowAll {
    Size design{640, 1136};
    Size output{640, 1136};
    float scale = 1;
    Vec2 offset;  // pixel position of the design area's top left corner

    static ShowAll make(Size design, Size output) {
        ShowAll m;
        m.design = design;
        m.output = output;
        if (design.width <= 0 || design.height <= 0 || output.width <= 0 || output.height <= 0) {
            m.scale = 0;
            return m;
        }
        m.scale = std::min(output.width / design.width, output.height / design.height);
        m.offset = Vec2((output.width - design.width * m.scale) * 0.5f, (output.height - design.height * m.scale) * 0.5f);
        return m;
    }

    // The design area in pixels (the part of the output that is not bars).
    Rect viewportPixels() const { return {offset, Size(design.width * scale, design.height * scale)}; }

    // A design rectangle (origin at its bottom left) as a pixel rectangle
    // (origin at its top left).
    Rect designToPixels(const Rect& r) const {
        return {offset.x + r.origin.x * scale, offset.y + (design.height - r.origin.y - r.size.height) * scale,
                r.size.width * scale, r.size.height * scale};
    }
    Vec2 designToPixel(Vec2 p) const { return {offset.x + p.x * scale, offset.y + (design.height - p.y) * scale}; }
    // A pixel (y down) to design coordinates (y up). Points on the bars map
    // outside the design area.
    Vec2 pixelToDesign(Vec2 px) const {
        if (scale <= 0) return {};
        return {(px.x - offset.x) / scale, design.height - (px.y - offset.y) / scale};
    }
};

}  // namespace engine
