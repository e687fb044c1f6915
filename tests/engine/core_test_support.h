#pragma once
// Shared pieces of the engine core tests: a clean scene runner per test, a
// renderer that records what it is asked to draw, and frame helpers.

#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/base/Ref.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Renderer.h"

namespace coretest {

struct DrawnRect {
    engine::Rect rect;
    engine::Color4B color;
};

class RecordingRenderer : public engine::Renderer {
public:
    void beginFrame(engine::Color4B) override { rects.clear(); }
    void fillRect(const engine::Rect& dst, engine::Color4B color) override { rects.push_back({dst, color}); }
    void drawTexture(engine::Texture*, const engine::Rect&, const engine::Rect&, engine::Color4B) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override { ++frames; }
    long drawCalls() const override { return static_cast<long>(rects.size()); }

    std::vector<DrawnRect> rects;  // of the last frame
    int frames = 0;
};

inline void frames(uint64_t n) { engine::FrameLoop::runVirtualFrames(n); }

// Every test starts and ends with a clean runner and checks that it left no
// engine object behind.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneRunner::getInstance()->resetForTests();
        _live = engine::Ref::liveObjects();
    }
    void TearDown() override {
        engine::SceneRunner::getInstance()->resetForTests();
        EXPECT_EQ(engine::Ref::liveObjects(), _live) << "engine objects left alive after the test";
    }
    engine::SceneRunner* runner() { return engine::SceneRunner::getInstance(); }
    // A running scene to put nodes into.
    engine::Scene* runScene() {
        engine::Scene* s = engine::Scene::create();
        runner()->runWithScene(s);
        return s;
    }

private:
    long _live = 0;
};

// A layer of one opaque colour, identified by its red value in drawings.
inline engine::ColorLayer* marker(uint8_t id, float x = 0, float y = 0, float w = 10, float h = 10) {
    auto* l = engine::ColorLayer::create(engine::Color4B(id, 0, 0, 255), w, h);
    l->setPosition(x, y);
    return l;
}

inline std::vector<int> drawnIds(const RecordingRenderer& r) {
    std::vector<int> ids;
    for (auto& d : r.rects) ids.push_back(d.color.r);
    return ids;
}

}  // namespace coretest
