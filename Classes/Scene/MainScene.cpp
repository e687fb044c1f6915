#include "Scene/MainScene.h"

bool MainScene::init() {
    if (!Lumo::Scene::init()) return false;
    Interface* routing = Interface::create();
    routing->setScene(this);
    routing->setGlobalZOrder(255.0f);
    addChild(routing);
    return true;
}
