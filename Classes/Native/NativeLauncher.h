#pragma once
// The game's only door to its host application: every platform service
// (sharing, the review page, reminders, banners, full-screen ads, reward
// videos) is a static method of the host's activity, called by name and
// signature. The host answers reward videos through executeCpp.

#include <string>

namespace NativeLauncher {

// Class path of the host activity whose static methods the game calls.
extern const char* const HOST_CLASS;

std::string TWEET_MESSAGE(std::string number);
// The reminder handed to the host when the game leaves the screen.
std::string reminderText();

void openTweetDialog(std::string number);
void setupMovie();
// Asks the host for a reward video; its one report ("incentive" or "frame")
// is awaited from then on.
void showMovie();
// True while a reward video was asked for and its report has not come.
bool isMovieAwaited();
// How many videos were asked for whose report has not come.
int moviesAwaited();
// Forgets an awaited video (tests).
void resetMovieRequest();
void toReviewSite();
void otherApp();
void push();
void deletePush();
void showFooter();
void hideFooter();
void showHeader();
void hideHeader();
void showIntersAd();

bool isAndroid();
// Which host the game runs on; the desktop host sets it from --platform.
void setAndroid(bool android);
// One of the game's own texts as this host's player acts: クリック where
// the player clicks (the desktop), タップ where the player taps (Android).
std::string inPlayersWords(const std::string& text);

// The host's call into the game.
// A report of a video the game did not ask for (or a second report of one)
// is logged and changes nothing: no coins, no letters, no message.
void executeCpp(const std::string& command);

}  // namespace NativeLauncher
