#pragma once
// The root of a screen's node tree. It ignores its anchor for positioning
// and takes the design size.

#include "engine/2d/Node.h"

namespace engine {

class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;
    const char* kindName() const override { return "scene"; }

protected:
    Scene();
};

}  // namespace engine
