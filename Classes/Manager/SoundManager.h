#pragma once
// The one owner of the game's sound: the looping background tune, and the
// short effects the screens ask for.

#include "engine/base/Ref.h"

class SoundManager : public engine::Ref {
public:
    struct fileName {
        static const char* const BGM;
        static const char* const CLICK;
        static const char* const DOOR;
        static const char* const PAPER;
        static const char* const KEYWORD;
    };

    static SoundManager* getInstance();
    static void destroyInstance();

    // Plays the file once: no loop, pitch 1.0, centre, gain 1.0.
    void soundEffect(const char* file);
    // Continues the paused background music.
    void resumptionMusci();
    // Pauses the background music.
    void stopMusic();

    static SoundManager* obj;

private:
    SoundManager() = default;
    bool init();
};
