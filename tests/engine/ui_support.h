/*
 * Gives each test a fresh running scene and resets the shared engine singletons before and after
 * it, so that tests do not build on each other's nodes or textures. Tests add nodes to scene, then
 * drive them through touches() and frames().
 */
#pragma once
// Shared set-up of the widget and layout tests: the fixture folder and the
// game's fonts in the search paths, a log recorder, a running scene, and
// touches sent through the normal routing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Texture.h"

namespace uitest {

inline std::string fixture(const std::string& name) { return std::string(TEST_FIXTURES) + "ui/" + name; }

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneRunner::getInstance()->resetForTests();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(std::string(TEST_FIXTURES) + "ui/");
        files->addSearchPath(std::string(COBBLEWICK_RESOURCE_ROOT) + "res/Font/");
        engine::TextureCache::getInstance()->removeAllTextures();
        // The sink keeps a pointer to this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        scene = engine::Scene::create();
        engine::SceneRunner::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        engine::resetLogSink();
        engine::SceneRunner::getInstance()->resetForTests();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    // Counts lines, not hits: a line that holds part twice adds one, and an empty part matches
    // every line.
    size_t logsContaining(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : logLines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    engine::EventDispatcher* touches() { return engine::SceneRunner::getInstance()->getEventDispatcher(); }
    // Both phases use the same point and id with no move between them, so no moved phase is sent.
    void tap(engine::Vec2 p, int id = 0) {
        touches()->dispatchTouchBegan(id, p);
        touches()->dispatchTouchEnded(id, p);
    }
    void frames(uint64_t n) { engine::FrameLoop::runVirtualFrames(n); }

    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;
};

}  // namespace uitest
