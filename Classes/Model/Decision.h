#pragma once
// Whether the player got it right: a typed riddle answer, a typed area
// keyword, the whole game, and whether a touch fell into the submit zone at
// the right edge of the screen. Typed texts are compared byte for byte with
// the candidates; nothing is trimmed or folded.

#include <string>

#include "engine/base/Types.h"

class Issue;

class Decision {
public:
    // True when the answer equals one of the riddle's candidates.
    static bool isCorrect(const std::string& answer, Issue* issue);
    // True when the answer equals one of the current area's keyword
    // candidates; the keyword is then marked found (in memory).
    static bool isCorrectKeyword(const std::string& answer);
    // True when no area keyword is still unfound.
    static bool isAllCorrectKeyword();
    // True when the point (screen coordinates) lies in the submit zone:
    // x > W - 100 and 0.3 H < y < 0.5 H, all strict.
    static bool isClick(const engine::Vec2& point);
    static bool isClick(float x, float y) { return isClick(engine::Vec2(x, y)); }
};
