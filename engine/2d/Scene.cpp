/*
 * Gives a scene the design size that SceneRunner holds when init runs, copied once.
 */
#include "engine/2d/Scene.h"

#include "engine/2d/SceneRunner.h"

namespace engine {

Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2(0.5f, 0.5f);
}

bool Scene::init() {
    setContentSize(SceneRunner::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
