#include "host/desktop/ScreenTour.h"

#include <initializer_list>
#include <vector>

#include "Common/Constants.h"
#include "Manager/ProgressManager.h"
#include "Model/Issue.h"
#include "engine/2d/Node.h"
#include "engine/automation/ScriptDriver.h"

using engine::automation::ScriptDriver;

namespace desktop {

namespace {

class Tour {
public:
    Tour(ScriptDriver& driver, const std::function<void(const TourStop&)>& atStop) : _driver(driver), _atStop(atStop) {}

    // Runs script lines until one fails.
    bool run(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) {
            if (!_error.empty()) return false;
            const std::string problem = _driver.runLine(line);
            if (!problem.empty()) _error = "\"" + line + "\": " + problem;
        }
        return _error.empty();
    }
    bool stop(const char* name, int frames) {
        if (!_error.empty()) return false;
        _atStop(TourStop{name, frames});
        return true;
    }
    static bool shown(const std::string& path) {
        engine::Node* node = ScriptDriver::findPath(path);
        return node && node->isVisibleInTree();
    }

    // A help overlay read step by step: each step's text fades in for a
    // second before a tap counts.
    bool readHelp(int steps) {
        for (int i = 0; i < steps; ++i)
            if (!run({"wait 1.1", "tap tap"})) return false;
        return run({"wait 0.6"});
    }
    // Taps through a story until `until` shows (at most `taps` taps); with
    // `all`, every tap is made (the close button shows before the last page).
    bool readStory(const std::string& until, int taps, bool all = false) {
        for (int i = 0; i < taps && (all || !shown(until)); ++i)
            if (!run({"tap-at 320 300", "wait 0.5"})) return false;
        if (!shown(until)) _error = "the story never showed " + until;
        return _error.empty();
    }
    bool answer(int n) {
        Issue* issue = ProgressManager::getInstance()->getIssue(std::to_string(n + 1));
        if (!issue || issue->getAnswerCandidates().empty()) {
            _error = "riddle " + std::to_string(n + 1) + " has no answer";
            return false;
        }
        return run({"tap-at 266 117", "type " + issue->getAnswerCandidates().front(), "tap answer", "wait 0.3"});
    }
    // From the verdict panel of a right answer back to the area screen.
    bool collect() {
        if (!run({"tap close", "wait 2.4", "tap Yes", "wait 0.4", "tap back", "wait 2.4"})) return false;
        // A full-screen advertisement may follow a revealed letter.
        if (run({"wait 1.6"}) && shown("hostInterstitialClose")) run({"tap hostInterstitialClose", "wait 0.2"});
        return _error.empty();
    }
    bool solve(int n) {
        return run({"tap selectBtn" + std::to_string(n), "wait 0.6"}) && answer(n) && collect();
    }

    const std::string& error() const { return _error; }

private:
    ScriptDriver& _driver;
    const std::function<void(const TourStop&)>& _atStop;
    std::string _error;
};

}  // namespace

std::string runScreenTour(ScriptDriver& driver, const std::function<void(const TourStop&)>& atStop) {
    Tour t(driver, atStop);
    // Frames per stop: a second of each screen.
    constexpr int F = 60;
    t.run({"expect-scene TITLE", "wait 0.5"}) && t.stop("title", F) &&
        t.run({"tap play", "wait 2.5", "expect-scene SENTENCE"}) && t.stop("story page typing", F) &&
        t.readStory("close", 90, true) && t.run({"wait 1.2", "tap close", "wait 1.5", "expect-scene MAIN", "wait 1.1"}) &&
        t.stop("area help", F) && t.run({"tap tap"}) && t.readHelp(2) && t.stop("area", F) &&
        t.run({"tap selectBtn0", "wait 0.6", "wait 1.1"}) && t.stop("answer help", F) && t.run({"tap tap"}) &&
        t.readHelp(3) && t.stop("answer", F) &&
        // The book's first opening shows its help over the whole screen.
        t.run({"tap hint", "wait 1"}) && t.readHelp(2) && t.stop("hint book", F) &&
        t.run({"tap release", "wait 0.6"}) && t.stop("hint book with a frame", F) &&
        t.run({"tap No", "wait 0.6", "tap close", "wait 1"}) &&
        t.answer(0) && t.stop("verdict panel", F) &&
        t.run({"tap close", "wait 2.4", "tap Yes", "wait 0.4", "tap back", "wait 0.6"}) &&
        t.stop("keyword reveal", F) && t.run({"wait 1.8"}) &&
        t.run({"tap selectArea", "wait 1.2"}) && t.stop("floor picker", F) && t.run({"tap close", "wait 1.2"});
    for (int n = 1; n < 9 && t.error().empty(); ++n) t.solve(n);
    t.run({"tap " + Constants::SelectLayer::NEXT_AREA, "wait 2.5", "expect-scene SENTENCE"}) &&
        t.readStory(Constants::KeyeordLayer::DONE, 600) && t.run({"wait 1.1"}) && t.stop("keyword entry", F);
    return t.error();
}

}  // namespace desktop
