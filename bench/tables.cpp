// Loading the four game tables at their shipped size (108 riddles, 108 hints,
// 12 keywords, 3 stories) and writing them all back.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Common/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace fs = std::filesystem;

namespace {

// Each row starts with the line break instead of ending with one, so the table has no empty last
// row. The commentary's \\n is a backslash and an n, not a real break, which keeps a riddle on one
// line. No field may contain a comma, or the six columns of the header would shift.
std::string issues() {
    std::string s = "id,issue,answerCandidates,keyword,commentary,isCorrectAnswer";
    for (int i = 1; i <= 108; ++i) {
        std::string id = std::to_string(i);
        s += "\n" + id + ",issue" + id + ".png,こたえ" + id + "|コタエ" + id + "|答え" + id + "|kotae" + id +
             ",あ,絵の中の文字を順に読むと\\n答えが見えてくる,0";
    }
    return s;
}

std::string hints() {
    std::string s = "id,text,releaseCount";
    for (int i = 1; i <= 108; ++i)
        s += "\n" + std::to_string(i) + ",まず絵の端に注目しよう|色の違う文字だけを\\n順に読んでみよう,0";
    return s;
}

std::string keywords() {
    std::string s = "id,keyword,answerCandidates,isCorrectAnswer";
    for (int i = 1; i <= 12; ++i)
        s += "\n" + std::to_string(i) + ",あいうえおかきくけ,あいうえおかきくけ|アイウエオカキクケ,0";
    return s;
}

// A story is six pages of eight lines. The separator goes before every page but the first, so text
// and fileName each hold six parts and five "*" and stay paired page by page.
std::string sentences() {
    std::string s = "id,text,fileName,isIndicate";
    std::string page;
    for (int line = 0; line < 8; ++line) page += "<size=24>地下へ続く階段を一段ずつ降りていく。</size>\\n";
    for (int i = 1; i <= 3; ++i) {
        std::string text, files;
        for (int p = 0; p < 6; ++p) {
            text += (p ? "*" : "") + page;
            files += (p ? "*" : "") + std::string("story") + std::to_string(p) + ".png";
        }
        s += "\n" + std::to_string(i) + "," + text + "," + files + ",0";
    }
    return s;
}

void write(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // table is complete on disk before anything loads it.
    std::ofstream(path, std::ios::binary) << contents;
}

// The process id in the path keeps runs at the same time apart, and the constructor first removes
// what an earlier process with the same id may have left.
struct Folders {
    fs::path root = fs::temp_directory_path() / ("cw-bench-tables-" + std::to_string(::getpid()));
    Folders() {
        fs::remove_all(root);
        write(root / "res/CSVData/Issue.csv", issues());
        write(root / "res/CSVData/Hint.csv", hints());
        write(root / "res/CSVData/Keyword.csv", keywords());
        write(root / "res/CSVData/Sentence.csv", sentences());
        // The sink stays silent for the rest of the process, so printing log lines adds nothing to
        // the timings.
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
    }
    ~Folders() { fs::remove_all(root); }
    // Points the managers at the shared tables and at a data folder of the benchmark's own, so
    // copies saved by one benchmark are not found by another. The old instances go first, and the
    // new FileUtils gets its paths before any table is asked for.
    void use(const std::string& data) {
        CsvManager::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::destroyInstance();
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(root.string());
        files->addSearchPath("res/CSVData");
        files->setWritablePath((root / data).string());
    }
};

Folders& folders() {
    // Built on the first call and removed at normal exit, so repetitions share one set of files.
    static Folders f;
    return f;
}

void loadAll() {
    CsvManager* registry = CsvManager::getInstance();
    for (const std::string* name : {&CsvConstants::FileName::ISSUE, &CsvConstants::FileName::HINT,
                                    &CsvConstants::FileName::KEYWORD, &CsvConstants::FileName::SENTENCE})
        benchmark::DoNotOptimize(registry->getCsvData(*name));
}

// First run: no saved copies, the shipped tables are read.
void BM_LoadShippedTables(benchmark::State& state) {
    folders().use("empty-data");
    for (auto _ : state) {
        loadAll();
        // Dropping the manager makes the next pass load afresh; the pause keeps that teardown out
        // of the measured time.
        state.PauseTiming();
        CsvManager::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}

// Every later run: the saved copies win (and are compared with the shipped ones).
void BM_LoadSavedTables(benchmark::State& state) {
    folders().use("saved-data");
    // Untimed preparation: load, save the copies, then drop the manager so the first timed pass
    // has to read them.
    loadAll();
    CsvManager::getInstance()->saveAll();
    CsvManager::destroyInstance();
    engine::AutoreleasePool::getInstance().clear();
    for (auto _ : state) {
        loadAll();
        state.PauseTiming();
        CsvManager::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}

// One saveAll of the four tables: four atomic writes, each with its fsyncs.
void BM_SaveAll(benchmark::State& state) {
    folders().use("save-data");
    loadAll();
    for (auto _ : state) CsvManager::getInstance()->saveAll();
    CsvManager::destroyInstance();
    engine::AutoreleasePool::getInstance().clear();
}

// What a solved riddle saves: every loaded table and the coin total.
void BM_SolveStep(benchmark::State& state) {
    folders().use("step-data");
    // Settings must be made anew after the folder has changed.
    engine::Settings::destroyInstance();
    loadAll();
    int coins = 400;
    for (auto _ : state) {
        CsvManager::getInstance()->saveAll();
        // The total grows on each pass (401, 402, ...), so a new value is stored every time.
        engine::Settings::getInstance()->setIntegerForKey("coins", ++coins);
    }
    engine::Settings::destroyInstance();
    CsvManager::destroyInstance();
    engine::AutoreleasePool::getInstance().clear();
}

}  // namespace

// With 15 repetitions, only aggregates such as mean, median and deviation are reported, not the
// single runs.
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadSavedTables)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_SolveStep)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
