#pragma once
// Every fixed text of the message frame and the builders of composed
// messages. The message frame makes these its own Messages; the data layer
// uses them for the video rewards before the frame exists on any screen.

#include <string>

struct FrameMessages {
    static const std::string SHORTAGE_COIN;
    static const std::string NEXT_AREA;
    static const std::string MISS;
    static const std::string RETIRE;
    static const std::string FAILED;
    static const std::string NOT_FAILED;
    static const std::string MOVIE_FAILED;
    static const std::string REVIEW_SITE;

    // Numbers arrive as decimal text.
    static std::string RELEASE(std::string issue, std::string hint);
    static std::string ALL_RELEASE(std::string issue);
    static std::string GET_COINS(std::string coins);
    static std::string CORRECT(std::string coins, std::string keyword);
    // shown: letter hints given so far.
    static std::string KEYWORD_HINT(int shown);
    // A save that failed: what failed (from the errno) and that the progress
    // since is not saved yet.
    static std::string SAVE_FAILED(int error);
    // Two letters of the keyword counted from both ends; compact puts a single
    // line break between the halves.
    static std::string KEYWORD(std::string first, std::string second, int shown, bool compact);
};
