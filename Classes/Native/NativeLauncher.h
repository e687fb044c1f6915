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
void showMovie();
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

// The host's call into the game.
void executeCpp(const std::string& command);

}  // namespace NativeLauncher
