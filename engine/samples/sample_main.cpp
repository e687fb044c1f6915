// The engine sample: one window with a layout (Japanese text, a list of the
// twelve floors, a button), an edit box, a star that keeps pulsing, the
// game's tune and a click on every tap.
//
//   engine_sample [--seconds N]   (quits by itself after N seconds)

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/2d/Action.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Sprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/DesktopView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Shows what the edit box reports in the status line.
class StatusDelegate : public ui::EditBoxDelegate {
public:
    // The label is held weakly, so a report that arrives after it is gone changes nothing.
    explicit StatusDelegate(ui::Text* status) : _status(status) {}
    void editBoxEditingDidBegin(ui::EditBox*) override { show("入力中です。"); }
    void editBoxEditingDidEnd(ui::EditBox* box) override { show("入力：" + box->getText()); }
    void editBoxTextChanged(ui::EditBox*, const std::string& text) override { show("入力中：" + text); }
    // Plays the click only; the status line is left to the other callbacks.
    void editBoxReturn(ui::EditBox*) override { AudioEngine::getInstance()->playEffect("click.m4a"); }

private:
    void show(const std::string& text) {
        if (ui::Text* s = _status.get()) s->setString(text);
    }
    WeakPtr<ui::Text> _status;
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        // A "--seconds" without a value falls through to the usage message. atof gives 0 for text
        // that is not a number, which sets no timer, the same as leaving the option out.
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--seconds N]\n", argv[0]);
            return 2;
        }
    }

    FileUtils* files = FileUtils::getInstance();
    // The paths come before anything is loaded by bare name: the layout, font, pictures and sounds
    // below depend on them. Folder names are appended directly, so SAMPLE_GAME_RES_DIR has to end
    // in a separator.
    files->addSearchPath(SAMPLE_RES_DIR);
    files->addSearchPath(std::string(SAMPLE_GAME_RES_DIR) + "Font");
    files->addSearchPath(std::string(SAMPLE_GAME_RES_DIR) + "Sound");
    files->addSearchPath(std::string(SAMPLE_GAME_RES_DIR) + "Images");

    DesktopView* view = DesktopView::create("Cobblewick エンジン見本");
    if (!view) {
        log("engine_sample: no window could be opened");
        return 1;
    }
    SceneRunner* runner = SceneRunner::getInstance();
    runner->setView(view);
    runner->setClearColor(Color4B(20, 22, 30, 255));

    Scene* scene = Scene::create();
    Node* layout = ui::LayoutLoader::createNode("sample.csb");
    scene->addChild(layout);

    auto* status = ui::seekByName<ui::Text>(layout, "status");
    // Copies the pointer, so the listeners below can keep say by value. Without a "status" node in
    // the layout it does nothing.
    auto say = [status](const std::string& text) {
        if (status) status->setString(text);
    };

    // Each named node is optional: if the layout lacks it, its part of the sample is skipped. One
    // pulse takes 1.2 seconds, 0.6 up to 1.3 and 0.6 back to 1.0, and ends at the scale the next
    // one grows from.
    if (auto* star = ui::seekByName<Sprite>(layout, "star")) {
        star->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.6, 1.3f), ScaleTo::create(0.6, 1.0f)})));
    }

    if (auto* ring = ui::seekByName<ui::Button>(layout, "ring")) {
        ring->addTouchEventListener([say](Ref*, ui::Widget::TouchEventType type) {
            // The listener is told of other touch phases too; acting on ENDED alone gives one
            // click per tap.
            if (type != ui::Widget::TouchEventType::ENDED) return;
            AudioEngine::getInstance()->playEffect("click.m4a");
            say("ボタンが押されました。");
        });
    }

    if (auto* floors = ui::seekByName<ui::ListView>(layout, "floors")) {
        floors->addEventListener([say, floors](Ref*, ui::ListView::EventType type) {
            if (type != ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
            AudioEngine::getInstance()->playEffect("click.m4a");
            Node* item = floors->getItem(size_t(floors->getCurSelectedIndex()));
            // The label is looked up inside the chosen item, since every row may have one of the
            // same name. A missing item or label shows "?".
            const auto* label = item ? ui::seekByName<ui::Text>(item, "label") : nullptr;
            say(std::string("選択：") + (label ? label->getString() : "?"));
        });
    }

    ui::EditBox* box = ui::EditBox::create(Size(440, 60), Scale9Sprite::create("editBox.png"));
    // Lives on main's stack while the box is given only its address, so it has to stay in scope
    // for the whole loop and be detached before main returns.
    StatusDelegate delegate(status);
    if (box) {
        box->setPosition(320, 170);
        box->setFontName("mplus-1c-regular.ttf");
        box->setFontSize(30);
        box->setFontColor(Color4B(0, 0, 0, 255));
        box->setPlaceholderFontColor(Color4B(120, 120, 120, 255));
        box->setPlaceHolder("ここに入力してください");
        box->setMaxLength(15);
        box->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
        box->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
        box->setDelegate(&delegate);
        scene->addChild(box);
    }

    // The timer belongs to the scene and is set before the loop starts. With seconds at 0 the
    // sample runs until it is closed.
    if (seconds > 0) scene->scheduleOnce([](float) { FrameLoop::requestQuit(); }, float(seconds), "sample.quit");

    runner->runWithScene(scene);
    // The volume is set first, so the looping tune starts at half volume.
    AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
    AudioEngine::getInstance()->playBackgroundMusic("mystery.m4a", true);
    // Blocks until the loop is asked to quit; what follows is teardown, and its order matters.
    FrameLoop::runRealTime();

    // Done before runner->end(), because box is a plain pointer into the scene and main holds no
    // reference that would keep it alive.
    if (box) box->setDelegate(nullptr);
    runner->end();
    // The audio engine goes after the runner, since the scene's listeners and the edit box
    // delegate play their clicks through it.
    AudioEngine::destroyInstance();
    return 0;
}
