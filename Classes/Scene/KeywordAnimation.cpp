/*
 * Plays the keyword letter's flight as several timed sequences that start together, some on the
 * scene and one on the letter. They are tied only by their delays, so a change to one duration has
 * to be carried over to the others.
 */
#include "Scene/KeywordAnimation.h"

#include "Manager/GameManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Scene/MainScene.h"
#include "engine/2d/Action.h"
#include "engine/2d/SceneRunner.h"
#include "engine/ui/Text.h"

namespace Lumo::Animation {

void keywordAnimation(engine::Vec2 point, std::string keyword, std::function<void()> onDone) {
    auto* scene = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
    if (!scene) {
        // Nowhere to show the letter: the caller still learns it has arrived.
        if (onDone) onDone();
        return;
    }
    const engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    constexpr double d = 0.5;

    scene->runAction(engine::Sequence::create({
        engine::Delay::create(0.2),
        engine::CallBack::create([] { GameManager::getInstance()->beginIgnoringInteractionEvents(); }),
    }));

    engine::ui::Text* letter = engine::ui::Text::create();
    letter->setString(keyword);
    // The letter is created as large as the window is wide and only scaled down from there: at a
    // width of 640, the final scale of 0.04 leaves about 26.
    letter->setFontSize(win.width);
    letter->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.5f));
    letter->setScale(1.0f);
    letter->setName("keywordLetter");
    scene->addChild(letter);

    scene->runAction(engine::Sequence::create({
        engine::Delay::create(0.1),
        engine::CallBack::create(
            [] { SoundManager::getInstance()->soundEffect(SoundManager::fileName::KEYWORD); }),
    }));

    letter->runAction(engine::Sequence::create({
        engine::Delay::create(d),
        engine::ScaleTo::create(d, 0.5f),
        engine::Delay::create(d),
        engine::Spawn::create({engine::MoveTo::create(d, point), engine::ScaleTo::create(d, 0.04f)}),
    }));

    // The closing callback runs on the scene, not on the letter, so it holds the letter weakly and
    // skips the removal if it has already gone.
    engine::WeakPtr<engine::ui::Text> weakLetter(letter);
    // 4 * d is the letter's whole run: wait, shrink, rest and flight take 0.5 seconds each, 2
    // seconds together. Any step added to the letter must be added here too, or it is removed in
    // mid-flight.
    scene->runAction(engine::Sequence::create({
        engine::Delay::create(4 * d),
        engine::CallBack::create([weakLetter, onDone = std::move(onDone)] {
            GameManager::getInstance()->endIgnoringInteractionEvents();
            if (engine::ui::Text* t = weakLetter.get()) t->removeFromParent();
            if (onDone) onDone();
        }),
    }));
}

}  // namespace Lumo::Animation
