// Parsing a chapter's chat script of 100,000 nodes into Table.ChatData, beside a memcpy of
// the same bytes measured in the same run; the ratio says how far the parser is from the
// cost of just touching the data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tables/BinaryWriter.h"
#include "tables/FieldWriter.h"
#include "tables/Table.h"
#include "tables/TableFiles.h"

namespace {

// Both benchmarks read one generated byte stream, built on first use and kept until the process
// ends, so parser and memcpy handle identical input. Parsing fills the global Table::ChatData,
// which is emptied before each pass and again after the last. The reporter stores each benchmark's
// time by name as results come in and divides the two when the run ends.
constexpr int NodeCount = 100'000;

const std::vector<std::uint8_t>& ChapterBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        Tables::BinaryWriter writer;
        for (int i = 0; i < NodeCount; ++i) {
            ChatData node;
            node.num = 10'000'100 + i * 10;
            node.position = i % 3;
            node.type = i % 15;
            node.thumbnail = i % 7;
            node.nameCode = 100 + i % 4;
            // Each node links to the num after its own and every fifth also to the one beyond: i =
            // 0 (10000100) gets 10000110 and 10000120. The last links point past the generated
            // nodes.
            node.nextIndices = {static_cast<std::uint32_t>(node.num + 10)};
            if (i % 5 == 0) node.nextIndices.push_back(static_cast<std::uint32_t>(node.num + 20));
            if (i % 4 == 0) {
                node.command1 = 4;
                node.param1 = 1;
                node.value1 = std::to_string(i % 1000);
            }
            if (i % 9 == 0) {
                node.command2 = 5;
                node.param2 = 8;
                node.value2 = "harbour_night";
            }
            node.delay = 1.2f;
            Tables::WriteRecord(node, writer);
        }
        return writer.Take();
    }();
    return bytes;
}

void ParseChatData(benchmark::State& state) {
    const auto& bytes = ChapterBytes();
    const auto parse = Tables::ParseStepOf(Tables::RecordKind::ChatData);
    for (auto _ : state) {
        // Every pass parses the same nums, so the table is emptied first, with the timer paused to
        // keep that cost out of the result.
        state.PauseTiming();
        Table::ChatData.Clear();
        state.ResumeTiming();
        Tables::BinaryReader reader(bytes);
        parse(reader);
        benchmark::DoNotOptimize(Table::ChatData.Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    // kIsRate divides by the elapsed time, so the value given is the total over all iterations.
    state.counters["records/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * NodeCount, benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(bytes.size()) / 1e6,
        benchmark::Counter::kIsRate);
    Table::ChatData.Clear();
}
// UseRealTime adds "/real_time" to the reported name, which Finalize looks up. Adding an Arg or
// MinTime changes the name, and the ratio line then no longer prints.
BENCHMARK(ParseChatData)->Unit(benchmark::kMillisecond)->UseRealTime();

void MemcpySameBytes(benchmark::State& state) {
    const auto& bytes = ChapterBytes();
    // Allocated and zeroed before the loop, so first-touch page faults are not timed.
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(bytes.size()) / 1e6,
        benchmark::Counter::kIsRate);
}
BENCHMARK(MemcpySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints what the console reporter prints, then the parse-to-memcpy ratio of the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as the mean are skipped. Times are per iteration in the benchmark's
            // unit, milliseconds for both, so they divide directly.
            if (run.run_type == Run::RT_Iteration)
                _seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto parse = _seconds.find("ParseChatData/real_time");
        const auto copy = _seconds.find("MemcpySameBytes/real_time");
        // A filter that leaves out either benchmark also leaves out this line.
        if (parse != _seconds.end() && copy != _seconds.end() && copy->second > 0) {
            std::printf(
                "chapter of %d nodes, %zu bytes: parsing takes %.1f times as long as memcpy\n",
                NodeCount, ChapterBytes().size(), parse->second / copy->second);
        }
    }

private:
    std::map<std::string, double> _seconds;
};

}  // namespace

// Written out because BENCHMARK_MAIN would not pass the custom reporter.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
