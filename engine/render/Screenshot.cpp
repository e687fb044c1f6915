#include "engine/render/Screenshot.h"

#include "engine/2d/Node.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

void drawCurrentPicture(Renderer& renderer) {
    SceneRunner* runner = SceneRunner::getInstance();
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    // Only the runner knows how far a fade has gone, so outside its own
    // frames the picture is the running scene (during a fade, the incoming
    // one) without the fade colour.
    if (Scene* scene = runner->getRunningScene()) Node::renderTree(scene, renderer);
    renderer.endFrame();
}

namespace {
bool shoot(Node* root, bool current, const std::string& path) {
    const Size design = SceneRunner::getInstance()->getWinSize();
    auto renderer = SoftwareRenderer::create(int(design.width), int(design.height), design);
    if (!renderer) return false;
    if (current) {
        drawCurrentPicture(*renderer);
    } else {
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        if (root) Node::renderTree(root, *renderer);
        renderer->endFrame();
    }
    return renderer->savePNG(path);
}
}  // namespace

bool saveScreenshot(const std::string& path) {
    // A headless view at the design size already holds the last frame the
    // runner drew, fade colour included: that is the current picture.
    SceneRunner* runner = SceneRunner::getInstance();
    if (auto* view = dynamic_cast<HeadlessView*>(runner->getView()); view && runner->getFrameCount() > 0) {
        const Size frame = view->getFrameSize();
        if (frame == view->getDesignResolutionSize()) return view->savePNG(path);
    }
    return shoot(nullptr, true, path);
}

bool saveNodeScreenshot(Node* root, const std::string& path) { return shoot(root, false, path); }

}  // namespace engine
