/*
 * Blocks touches by laying a transparent BaseLayer over the current screen. The screen owns the
 * gate; this object only watches it through a weak pointer.
 */
#include "Manager/GameManager.h"

#include "Manager/SceneManager.h"

GameManager* GameManager::obj = nullptr;

GameManager* GameManager::getInstance() {
    if (!obj) obj = new GameManager();
    return obj;
}

void GameManager::destroyInstance() {
    if (obj) obj->release();
    obj = nullptr;
}

BaseLayer* GameManager::getGateLayer() const {
    BaseLayer* gate = gateLayer.get();
    if (!gate) return nullptr;
    Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
    if (!current || gate->getParent() != current) return nullptr;
    return gate;
}

void GameManager::beginIgnoringInteractionEvents() {
    // Calls are not counted: however many begin calls were made, one end call lifts the gate.
    if (getGateLayer()) return;
    Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
    if (!current) return;
    BaseLayer* gate = BaseLayer::create(engine::Color4B(0, 0, 0, 0));
    gateLayer = gate;
    gate->setGlobalZOrder(1000.0f);
    current->addChild(gate);
}

void GameManager::endIgnoringInteractionEvents() {
    // Must be fetched before the reset, because getGateLayer() reads the pointer being cleared.
    BaseLayer* gate = getGateLayer();
    gateLayer.reset();
    if (gate) gate->removeFromParent();
}
