#pragma once
// Shared set-up of the drawing tests: the fixture pictures and the game's
// fonts in the search paths, a log recorder, and a clean scene runner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

namespace media_test {

inline std::string fixture(const std::string& name) { return std::string(TEST_FIXTURES) + "media/" + name; }

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(std::string(TEST_FIXTURES) + "media/");
        files->addSearchPath(std::string(COBBLEWICK_RESOURCE_ROOT) + "res/Font/");
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::resetLogSink();
        engine::SceneRunner::getInstance()->resetForTests();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    size_t logsContaining(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : logLines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> logLines;
};

}  // namespace media_test
