// What the page has to tell the player of the browser's storage, in the
// host's message panel.

#include <emscripten.h>

#include <string>

#include "host/desktop/DesktopHost.h"

// The page's word on its storage (see shell/page.js): 1 nothing can be kept
// in this browser this time, 2 a save found the storage full, 3 a save
// failed otherwise, 4 files of the last kept progress were not found. The
// player is told; the game goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void cobblewickStorage(int state) {
    auto* host = desktop::DesktopHost::get();
    if (!host) return;
    const char* later = "遊び続けられます。\n次に保存できたときに、\nここまでの進み具合を\nまとめて保存します。";
    if (state == 1)
        host->tellPlayer("このブラウザーには\n進み具合を保存できません。\n遊ぶことはできますが、\nページを閉じると\n進み具合は失われます。");
    else if (state == 2)
        host->tellPlayer(std::string("ブラウザーの保存領域が\nいっぱいのため、\n進み具合を保存できませんでした。\n") + later);
    else if (state == 3)
        host->tellPlayer(std::string("ブラウザーの保存領域に書き込めず、\n進み具合を保存できませんでした。\n") + later);
    else if (state == 4)
        host->tellPlayer("前回までの進み具合の一部が\nブラウザーの保存領域に\n見つかりませんでした。\n見つかった分で続けます。");
}
