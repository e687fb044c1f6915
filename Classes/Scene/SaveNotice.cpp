/*
 * Connects the save state of the data folder to the screen: a failed save is logged and shown in a
 * message frame over the current scene, while a save that lands again is only logged.
 */
#include "Scene/SaveNotice.h"

#include <cstring>

#include "Manager/SceneManager.h"
#include "Scene/FrameLayer.h"
#include "Scene/FrameMessages.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace SaveNotice {

namespace {
// Above every panel of a screen.
constexpr int FRAME_Z = 1000;
}  // namespace

void install() {
    engine::FileUtils::getInstance()->setSaveStateListener([](const engine::FileUtils::SaveState& state) {
        if (state.landed) {
            engine::log("the progress is saved again");
            return;
        }
        engine::logAt(engine::LogLevel::Error,
                      "saving failed (%s of %s: %s); the player is told, and it is tried again at the next save",
                      state.step.c_str(), state.path.c_str(), std::strerror(state.error));
        Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
        // Without a scene the log line is all there is. The name check keeps a second failure from
        // stacking another frame on one still open.
        if (!current || current->getChildByName(FRAME_NAME)) return;
        FrameLayer* frame =
            FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, FrameMessages::SAVE_FAILED(state.error));
        frame->setName(FRAME_NAME);
        current->addChild(frame, FRAME_Z);
    });
}

}  // namespace SaveNotice
