#include "Scene/SentenceScene.h"

#include "Common/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/ProgressManager.h"
#include "Model/Sentence.h"
#include "Native/ModuleManager.h"
#include "Scene/SentenceLayer.h"
#include "engine/2d/Action.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

bool SentenceScene::init() {
    if (!Lumo::Scene::init()) return false;
    ModuleManager::getInstance()->hideBanner();
    setSentence();
    initialSettings();
    // The reader joins one second later, when the screen's fade has ended,
    // so typing starts on a screen the player can see. It reads the story
    // then, so an ending set right after the build is the one shown.
    runAction(engine::Sequence::create({engine::Delay::create(1.0), engine::CallBack::create([this] {
                                            if (!sentence) return;
                                            if (SentenceLayer* reader = SentenceLayer::createWithText(
                                                    sentence->getText(), sentence->getFileName(), "*"))
                                                addChild(reader);
                                        })}));
    CsvManager::getInstance()->saveAll();
    Interface* routing = Interface::create();
    routing->setScene(this);
    routing->setGlobalZOrder(255.0f);
    addChild(routing);
    return true;
}

SentenceScene::~SentenceScene() { read(); }

void SentenceScene::setSentence() {
    ProgressManager* progress = ProgressManager::getInstance();
    CsvData* table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::SENTENCE);
    if (table) {
        // Table order decides: the first id whose story is not yet marked as shown wins, and the
        // rest are not looked at.
        for (const std::string& id : table->getValues(0)) {
            Sentence* candidate = progress->getSentence(id);
            if (!candidate->isIndicate()) {
                sentence = candidate;
                return;
            }
        }
    }
    // Reached when the table is missing or each story in it is already marked.
    sentence = progress->getSentence("2");
}

void SentenceScene::initialSettings() {
    if (!sentence || sentence->getSentenceId() != "1") return;
    ProgressManager* progress = ProgressManager::getInstance();
    // The opening story shown again over a game that has begun (its table
    // lost or damaged, or the game closed during the story) keeps what the
    // player has: only a game with no progress at all starts afresh.
    if (progress->hasProgress()) {
        engine::log("the opening story is shown again; the coins and give-ups stored stay as they are");
        return;
    }
    engine::FileUtils::SaveGroup newGame;
    progress->saveTotalCoin(400);
    progress->saveFailedCount(10);
    progress->saveReview(false);
}

void SentenceScene::read() {
    // The fallback story "2" is never marked here, so leaving it writes nothing.
    if (!sentence || sentence->getSentenceId() == "2") return;
    sentence->readSentence();
    CsvManager::getInstance()->saveAll();
}

// The destructor then marks "3", and the story picked in init() stays unmarked.
void SentenceScene::setEnding() { sentence = ProgressManager::getInstance()->getSentence("3"); }

void SentenceScene::touchEnded(engine::Vec2 point) {
    if (BaseLayer* layer = keywordLayer.get()) layer->touchEnded(point);
}
