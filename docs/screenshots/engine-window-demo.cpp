// The small window demo behind engine-window.png: a colour layer, a riddle
// picture, a nine-part box, a chest menu item and Japanese labels (wrapped,
// aligned, with the characters the first font lacks), shown in a real window.
//
// Build against the engine library of a build folder and run it under a
// display, e.g.:
//   g++ -std=c++20 -I. docs/screenshots/engine-window-demo.cpp BUILD/engine/libcwengine.a \
//       $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image) -o /tmp/engine-window-demo
//   /tmp/engine-window-demo 5     (seconds to stay open)

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/platform/DesktopView.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    FileUtils* files = FileUtils::getInstance();
    for (const char* dir : {"res/Font", "res/Images", "res/Images/Issues"}) files->addSearchPath(dir);

    DesktopView* view = DesktopView::create("Cobblewick 謎解き");
    if (!view) return 1;
    SceneRunner* runner = SceneRunner::getInstance();
    runner->setView(view);

    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(24, 30, 64, 255)));

    Label* title = Label::create("地下迷宮の謎解き", "mplus-1c-regular.ttf", 56);
    title->setPosition(320, 1040);
    scene->addChild(title);

    Sprite* riddle = Sprite::create("issue001.png");
    riddle->setPosition(320, 700);
    if (riddle->getContentSize().width > 0) riddle->setScale(440 / riddle->getContentSize().width);
    scene->addChild(riddle);

    Scale9Sprite* box = Scale9Sprite::create("editBox.png");
    box->setContentSize(Size(520, 60));
    box->setPosition(320, 400);
    scene->addChild(box);
    Label* answer = Label::create("回答を入力してください。", "mplus-1c-regular.ttf", 30);
    answer->setTextColor(Color4B(0, 0, 0, 255));
    answer->setAnchorPoint(Vec2(0, 0.5f));
    answer->setPosition(70, 400);
    scene->addChild(answer);

    Label* story = Label::create(
        "B12階。扉には【九つの文字】が刻まれている。「謎を解いた者だけが進める」‥と案内人は言った。"
        "ヒント・コイン・諦める回数は１０回まで。",
        "OsakaMono.ttf", 24, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
    story->setMaxLineWidth(528);
    story->setPosition(320, 260);
    scene->addChild(story);

    Label* marker = Label::create("▽", "mplus-1c-regular.ttf", 28);
    marker->setTextColor(Color4B(255, 255, 0, 255));
    marker->setPosition(512, 160);
    scene->addChild(marker);

    MenuItemSprite* chest = MenuItemSprite::create(Sprite::create("treasure_close.png"),
                                                   Sprite::create("treasure_open.png"),
                                                   [](Ref*) { log("demo: chest tapped"); });
    chest->setPosition(120, 120);
    chest->setScale(0.6f);
    scene->addChild(Menu::createWithArray({chest}));

    runner->runWithScene(scene);
    const Uint64 start = SDL_GetTicks64();
    while (view->pollEvents() && double(SDL_GetTicks64() - start) < seconds * 1000) {
        runner->step(1.0 / 60);
        SDL_Delay(16);
    }
    runner->end();
    runner->resetForTests();
    return 0;
}
