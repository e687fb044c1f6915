/*
 * Judges typed answers against the candidates of a record, and touches against a strip of the
 * screen. A riddle match changes nothing, while a keyword match also marks the area's keyword as
 * found, which isAllCorrectKeyword() later reads from the same table.
 */
#include "Model/Decision.h"

#include "Common/Common.h"
#include "Common/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/ProgressManager.h"
#include "Model/Issue.h"
#include "Model/Keyword.h"
#include "engine/2d/SceneRunner.h"

bool Decision::isCorrect(const std::string& answer, Issue* issue) {
    if (!issue) return false;
    for (const std::string& candidate : issue->getAnswerCandidates())
        if (candidate == answer) return true;
    return false;
}

bool Decision::isCorrectKeyword(const std::string& answer) {
    ProgressManager* progress = ProgressManager::getInstance();
    Keyword* keyword = progress->getKeyword(Lumo::Common::to_string(progress->getCurrentArea()));
    for (const std::string& candidate : keyword->getAnswerCandidates()) {
        if (candidate == answer) {
            keyword->areaComplate();
            return true;
        }
    }
    return false;
}

bool Decision::isAllCorrectKeyword() {
    CsvData* keywords = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::KEYWORD);
    // With no keyword table nothing can be unfound, so the answer is true.
    if (!keywords) return true;
    for (const std::string& flag : keywords->getValues(3))
        if (flag == "0") return false;
    return true;
}

bool Decision::isClick(const engine::Vec2& point) {
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    // On a 640 x 1000 screen this means x above 540 and y between 300 and 500: (600, 400) hits,
    // (540, 400) misses.
    return point.x > win.width - 100 && win.height * 0.3f < point.y && point.y < win.height * 0.5f;
}
