// The play record at the size of a whole game (108 riddles opened, each with
// eight wrong answers and two hints, twelve keywords): turning it into its
// file form, reading it back, and one save of it into the data folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "Model/PlayRecordData.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

playrecord::Data wholeGame() {
    playrecord::Data d;
    for (int id = 1; id <= playrecord::RIDDLES; ++id) {
        auto& r = d.riddles[id];
        r.opened = "2027-01-01T10:00:00Z";
        r.active = 120.25 + id;
        r.verdict = id % 7 ? playrecord::Verdict::Solved : playrecord::Verdict::GaveUp;
        for (int w = 0; w < 8; ++w) r.wrong.push_back("こたえ" + std::to_string(w) + "ではない");
        r.wrongCount = 8;
        r.hints = {{1, 30, false, false, false}, {2, 75.5, false, false, false}};
        r.videos = 1;
    }
    for (int area = 1; area <= playrecord::FLOORS; ++area) d.keywords[area] = {3, {"あいうえお", "かきくけこ"}, true, 1};
    return d;
}

void RecordDump(benchmark::State& state) {
    const auto d = wholeGame();
    for (auto _ : state) benchmark::DoNotOptimize(d.dump());
    state.counters["bytes"] = static_cast<double>(d.dump().size());
}
BENCHMARK(RecordDump)->Unit(benchmark::kMicrosecond);

void RecordRead(benchmark::State& state) {
    const std::string text = wholeGame().dump();
    for (auto _ : state) benchmark::DoNotOptimize(playrecord::Data::fromJson(nlohmann::json::parse(text)));
}
BENCHMARK(RecordRead)->Unit(benchmark::kMicrosecond);

// What one save point costs: the file form and the atomic write (with its syncs).
void RecordSave(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("cobblewick-bench-record-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(dir.string());
    const auto d = wholeGame();
    const std::string path = files->getWritablePath() + "record.json";
    for (auto _ : state) benchmark::DoNotOptimize(files->writeStringToFile(d.dump(), path));
    fs::remove_all(dir);
}
BENCHMARK(RecordSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
