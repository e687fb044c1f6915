#pragma once
// Shared set-up of the riddle screen tests: a saved game on the main screen,
// the answer layer on a riddle, and small helpers to find and tap what the
// screens put up.

#include <string>
#include <vector>

#include "Common/Common.h"
#include "Model/Hint.h"
#include "Model/Issue.h"
#include "Scene/AnswerLayer.h"
#include "Scene/EditBoxLayer.h"
#include "Scene/FrameLayer.h"
#include "Scene/HelpLayer.h"
#include "Scene/HintLayer.h"
#include "Scene/MainScene.h"
#include "Scene/ResultLayer.h"
#include "Scene/SelectLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/render/Screenshot.h"
#include "frame_support.h"

namespace riddletest {

using namespace frametest;

// Every node below root (root excluded) of the given kind, depth first.
template <class T>
void collect(engine::Node* root, std::vector<T*>& out) {
    for (engine::Node* child : root->getChildren()) {
        if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
        collect(child, out);
    }
}
template <class T>
std::vector<T*> all(engine::Node* root) {
    std::vector<T*> out;
    if (root) collect(root, out);
    return out;
}
template <class T>
T* first(engine::Node* root) {
    auto list = all<T>(root);
    return list.empty() ? nullptr : list.front();
}

class RiddleTest : public FrameTest {
protected:
    // A saved game with `solved` riddles solved, on the main screen.
    void startMain(int solved, int coins = 400, int failed = 10, int firstHintReleases = 1) {
        saveGame(solved, 0, true);
        // Riddle 1's first hint is released unless a test wants the book's first use.
        std::string h = hints();
        if (firstHintReleases != 0) {
            std::string from = "\n1,一つ目1|二つ目,0";
            h.replace(h.find(from), from.size(), "\n1,一つ目1|二つ目," + std::to_string(firstHintReleases));
        }
        writeFile(dataDir / "Hint.csv", h);
        launch();
        ProgressManager::getInstance()->saveTotalCoin(coins);
        ProgressManager::getInstance()->saveFailedCount(failed);
        SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
        seconds(2.5);
        main = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
        ASSERT_NE(main, nullptr);
        while (HelpLayer* h = first<HelpLayer>(main)) h->removeFromParent();
        answer = dynamic_cast<AnswerLayer*>(main->getLayer(MainScene::ANSWER));
        if (!answer) {
            answer = AnswerLayer::create();
            main->addChild(answer, 50);
        }
    }
    // The area screen's way in: slide to the answer tab and show the riddle.
    void showRiddle(const std::string& id) {
        main->changeLayer(true);
        answer->setIssue(id);
        answer->setPositionX(0);
        frames(40);
        // The help of a new game is tested on its own; here it steps aside.
        while (HelpLayer* h = first<HelpLayer>(answer)) h->removeFromParent();
    }
    static void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::automation::ScriptDriver::tapAt(engine::automation::ScriptDriver::worldCentre(node));
    }
    // Types into the box and presses the answer button.
    void answerWith(const std::string& text) {
        answer->getEditBox()->setText(text);
        tapNode(answer->getAnswerButton());
        frames(15);
    }
    ResultLayer* result() const { return first<ResultLayer>(answer); }
    FrameLayer* frame(engine::Node* in) const { return first<FrameLayer>(in); }
    HelpLayer* help(engine::Node* in) const { return first<HelpLayer>(in); }
    int storedCoins() const { return ProgressManager::getInstance()->getTotalCoin(); }
    static std::string diskFlag(const fs::path& file, const std::string& id) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            auto fields = Lumo::Common::splitString(line, ",");
            if (!fields.empty() && fields[0] == id) return fields.back();
        }
        return "";
    }

    MainScene* main = nullptr;
    AnswerLayer* answer = nullptr;
};

}  // namespace riddletest
