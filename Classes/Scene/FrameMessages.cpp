/*
 * Holds the wording of the message frames: fixed texts as constants, and functions that join
 * numbers and keywords into the rest. Line breaks are placed by hand within the texts.
 * KEYWORD_HINT offers a pair of letters and KEYWORD shows it, so their numbering has to stay in
 * step.
 */
#include "Scene/FrameMessages.h"

#include "Common/Common.h"

#include <cerrno>

// These are built at program start; static objects in other source files must not read them while
// being constructed themselves.
const std::string FrameMessages::SHORTAGE_COIN = "コインが足りません。\n短い動画を視聴して\nコインを獲得できます。";
const std::string FrameMessages::NEXT_AREA = "次への階段が現れた。";
const std::string FrameMessages::MISS = "それは違うようだ・・・。";
const std::string FrameMessages::RETIRE = "先ほどのエリアに戻ります。";
const std::string FrameMessages::FAILED = "この問題を諦めて、\n答えを表示させますか？";
const std::string FrameMessages::NOT_FAILED = "もう使えません‥。";
const std::string FrameMessages::MOVIE_FAILED =
    "動画の準備ができていないか\n電波の届かないところにいます。\n再度時間を置くか\n再起動をお試しください。";
const std::string FrameMessages::REVIEW_SITE =
    "謎解きを楽しんでいますか？\nよろしければこのアプリの\nレビューをお願いします！";

std::string FrameMessages::RELEASE(std::string issue, std::string hint) {
    // Issue "5" and hint "2" give "No.5", a line break and "ヒント2を解放しますか？".
    return "No." + issue + "\nヒント" + hint + "を解放しますか？";
}

std::string FrameMessages::ALL_RELEASE(std::string issue) { return "No." + issue + "のヒントは\n解放済みです"; }

std::string FrameMessages::GET_COINS(std::string coins) { return coins + "コイン\n獲得しました"; }

std::string FrameMessages::CORRECT(std::string coins, std::string keyword) {
    return coins + " コイン獲得\n" + "獲得キーワード【" + keyword + "】";
}

std::string FrameMessages::SAVE_FAILED(int error) {
    std::string why;
    // Expects an errno value. Codes with the same meaning for the player share a text, and an
    // unlisted one, 0 included, gets the general reason.
    switch (error) {
        case ENOSPC:
        case EDQUOT: why = "ディスクの空きがありません"; break;
        case ENAMETOOLONG: why = "保存先のパスが長すぎます"; break;
        case EIO: why = "ディスクの読み書きエラーです"; break;
        case EACCES:
        case EPERM:
        case EROFS: why = "書き込みが許可されていません"; break;
        default: why = "保存先に書き込めません"; break;
    }
    return "セーブできませんでした\n（" + why + "）。\nここまでの進み具合は、\nまだ保存されていません。\n次のセーブで保存し直します。";
}

std::string FrameMessages::KEYWORD_HINT(int shown) {
    // The two positions add up to 10, mirrored in a word of nine letters: shown 1 gives letters 2
    // and 8, shown 2 gives 3 and 7.
    std::string part = shown == 0 ? std::string("最初と最後の文字")
                                  : Lumo::Common::to_string(shown + 1) + "文字目と" +
                                        Lumo::Common::to_string(9 - shown) + "文字目";
    return "短い動画を視聴して\n" + part + "を\n表示できます。\n視聴しますか？";
}

std::string FrameMessages::KEYWORD(std::string first, std::string second, int shown, bool compact) {
    std::string head, tail;
    int gap;
    // Values other than 1 and 2 fall back to the first and last letters.
    switch (shown) {
        case 1:
            head = "2番目の文字【";
            tail = "8番目の文字【";
            gap = 6;
            break;
        case 2:
            head = "3番目の文字【";
            tail = "7番目の文字【";
            gap = 3;
            break;
        default:
            head = "最初の文字【";
            tail = "最後の文字【";
            gap = 9;
            break;
    }
    // The gap is a count of line breaks, so 3 leaves two blank lines between the letters; compact
    // puts them on adjacent lines whatever the pair.
    return head + first + "】" + std::string(compact ? 1 : gap, '\n') + tail + second + "】";
}
