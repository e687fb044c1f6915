#pragma once
// The screen that shows one story: it picks the story, applies the starting
// values of a new game for the opening story, and marks the story as shown
// when the screen goes away.

#include "Common/LumoScene.h"

class Sentence;

class SentenceScene : public Lumo::Scene {
public:
    ENGINE_CREATE_FUNC(SentenceScene)
    bool init() override;
    const char* kindName() const override { return "SentenceScene"; }

    void setSentence();
    void initialSettings();
    void read();
    void setEnding();
    Sentence* getSentenceData() const { return sentence; }
    BaseLayer* getKeywordLayer() const { return keywordLayer.get(); }
    void setKeywordLayer(BaseLayer* layer) { keywordLayer = layer; }

    void touchEnded(engine::Vec2 point) override;

protected:
    ~SentenceScene() override;

private:
    Sentence* sentence = nullptr;
    engine::WeakPtr<BaseLayer> keywordLayer;
};
