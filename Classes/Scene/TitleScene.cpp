/*
 * Builds the title screen from a named layout, wires its two buttons and picks the next scene when
 * "play" is pressed. The found title sprite is kept as a member, while the buttons are only needed
 * during createButtons(). Where "play" leads is decided at the click, from the saved progress, not
 * when the screen is built.
 */
#include "Scene/TitleScene.h"

#include "Common/ButtonEvent.h"
#include "Common/Constants.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Native/ModuleManager.h"
#include "Native/NativeLauncher.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

using engine::ui::Button;

bool TitleScene::init() {
    if (!Lumo::Scene::init()) return false;
    ProgressManager::getInstance();
    ModuleManager::getInstance()->hideHeader();
    createButtons();
    return true;
}

void TitleScene::createButtons() {
    engine::Node* layout = engine::ui::LayoutLoader::createNode(Constants::TitleScene::NAME);
    auto* play = engine::ui::seekByName<Button>(layout, Constants::TitleScene::PLAY);
    auto* share = engine::ui::seekByName<Button>(layout, Constants::TitleScene::SHARE);
    title = engine::ui::seekByName<engine::Sprite>(layout, Constants::TitleScene::TITLE);

    Lumo::addClickEvent(play, [this] { sceneTransition(); });
    Lumo::addClickEvent(share, [] { NativeLauncher::otherApp(); });
    addChild(layout);

    // Android shifts both buttons by 70 from their layout positions and swaps the title picture,
    // so layout edits affect both platforms but have to be checked with this offset.
    if (NativeLauncher::isAndroid()) {
        if (play) play->setPositionY(play->getPositionY() + 70);
        if (share) share->setPositionY(share->getPositionY() + 70);
        if (title) title->setTexture(Constants::ImageFileName::ANDROID_TITLE);
    }
}

void TitleScene::sceneTransition() {
    // A player who has begun goes to the main scene; a new one goes through the story scene first.
    if (ProgressManager::getInstance()->isBegan()) {
        SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
    } else {
        SceneManager::getInstance()->sceneWithFade(SceneManager::SENTENCE);
    }
    ModuleManager::getInstance()->hideHeader();
}
