/*
 * Takes one panel out of the loaded layout and lets a tap on its list choose the floor that the
 * button then moves to. A tap goes through the list callback, which either flashes the notice or
 * stores the index and has showLayer redraw the shadows and locks. selectedIndex counts from 0
 * while areas count from 1, so init subtracts one and moveArea adds it back.
 */
#include "Scene/AreaLayer.h"
#include "Common/ButtonEvent.h"

#include "Common/Constants.h"
#include "Manager/PlayRecord.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Scene/FloorRecordView.h"
#include "engine/2d/Action.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using engine::ui::Button;
using engine::ui::ListView;
using engine::ui::Widget;

AreaLayer* AreaLayer::create() {
    auto* layer = new AreaLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AreaLayer::init() {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 0))) return false;
    selectedIndex = ProgressManager::getInstance()->getCurrentArea() - 1;

    // Only the panel is kept; the rest of the loaded layout goes with `layout`.
    engine::RefPtr<engine::Node> layout(engine::ui::LayoutLoader::createNode(Constants::AreaLayer::NAME));
    // Holds the panel while it has no parent: leaving the layout below gives up that parent's hold
    // on it, and this reference lasts until init returns.
    engine::RefPtr<engine::Node> back(engine::ui::seekByName(layout.get(), Constants::AreaLayer::BACK));
    // Without the panel the layer still opens, but empty: keyPressed then returns false and close
    // removes the layer at once.
    if (!back) return true;
    panel = back.get();
    panel->setOpacity(0);
    panel->setCascadeOpacityEnabled(true);

    using engine::ui::seekByName;
    addBtnEvent(seekByName<Button>(panel, Constants::AreaLayer::BTN), [this] { moveArea(); });
    addBtnEvent(seekByName<Button>(panel, Constants::AreaLayer::CLOSE), [this] { close(); });

    setupListView();
    showLayer();

    panel->removeFromParent();
    addChild(panel);
    panel->runAction(engine::FadeIn::create(1.0));
    return true;
}

bool AreaLayer::keyPressed(const std::string& key) {
    if (!panel) return false;
    const char* name = key == "Return" ? Constants::AreaLayer::BTN.c_str()
                       : key == "Escape" ? Constants::AreaLayer::CLOSE.c_str()
                                         : nullptr;
    if (!name) return false;
    Button* button = engine::ui::seekByName<Button>(panel, name);
    return button && button->press();
}

void AreaLayer::addBtnEvent(Button* button, std::function<void()> action) { Lumo::addClickEvent(button, std::move(action)); }

void AreaLayer::setupListView() {
    listView = engine::ui::seekByName<ListView>(panel, Constants::AreaLayer::LISTVIEW);
    if (!listView) return;
    FloorRecordView::addTo(listView, PlayRecord::get().data());
    listView->addEventListener([this](engine::Ref*, ListView::EventType type) {
        if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
        const int reached = ProgressManager::getInstance()->getReachindArea();
        // Lower numbers lie further on: with area 10 reached, indices 0 to 8 are refused and 9 to
        // 11 (areas 10 to 12) can be picked. showLayer uses the same test for its locks, and the
        // two have to agree.
        if (listView->getCurSelectedIndex() < reached - 1) {
            if (auto* error = engine::ui::seekByName(panel, Constants::AreaLayer::ERROR)) {
                // A second tap restarts the 1.5 second notice instead of running two fades against
                // each other.
                error->stopAllActions();
                error->runAction(engine::Sequence::create({
                    engine::FadeIn::create(0.5),
                    engine::Delay::create(0.5),
                    engine::FadeOut::create(0.5),
                }));
            }
            // selectedIndex keeps the last accepted floor, although the list's own index may
            // already point at the refused one; moveArea therefore reads the member and not the
            // list.
            return;
        }
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::CLICK);
        setSelectedIndex();
        showLayer();
    });
    const auto count = static_cast<int>(listView->getItems().size());
    // With twelve entries the list opens at the bottom from index 7 (area 8) on, and at the top up
    // to index 6.
    if (selectedIndex > count / 2) {
        listView->jumpToBottom();
    } else {
        listView->jumpToTop();
    }
}

namespace {
// The padlock on a floor not yet reached, at the entry's right end.
const std::string LOCK_NAME = "lock";
const std::string LOCK_PICTURE = "area_lock.png";
constexpr float LOCK_INSET = 44;
}  // namespace

void AreaLayer::showLayer() {
    if (!listView) return;
    const int reached = ProgressManager::getInstance()->getReachindArea();
    const auto& items = listView->getItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (auto* shadow = engine::ui::seekByName(items[i], Constants::AreaLayer::SHADOW)) {
            shadow->setVisible(static_cast<int>(i) != selectedIndex);
        }
        // Floors deeper than any reached carry a lock (the shadows stay as they are).
        engine::Node* lock = items[i]->getChildByName(LOCK_NAME);
        // The lock is made on the first call and found by name on later ones, so a redraw just
        // switches its visibility.
        if (!lock) {
            auto* sprite = engine::Sprite::create(LOCK_PICTURE);
            if (!sprite) continue;
            sprite->setName(LOCK_NAME);
            sprite->setPosition(items[i]->getContentSize().width - LOCK_INSET, items[i]->getContentSize().height / 2);
            // Order 10 draws the lock over the shadow, which FloorRecordView sets to 1 on entries
            // with a summary.
            items[i]->addChild(sprite, 10);
            lock = sprite;
        }
        lock->setVisible(static_cast<int>(i) < reached - 1);
    }
}

void AreaLayer::setSelectedIndex() {
    if (listView) selectedIndex = static_cast<int>(listView->getCurSelectedIndex());
}

void AreaLayer::moveArea() {
    // Stored before the scene change is requested, so that the main scene can find the new area.
    ProgressManager::getInstance()->setCurrentArea(selectedIndex + 1);
    SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
    removeFromParent();
}

void AreaLayer::close() {
    if (!panel) {
        removeFromParent();
        return;
    }
    // The layer has to stay in place until the one second fade is over, so its removal is the last
    // step of the sequence.
    panel->runAction(engine::Sequence::create({
        engine::FadeOut::create(1.0),
        engine::CallBack::create([this] { removeFromParent(); }),
    }));
}
