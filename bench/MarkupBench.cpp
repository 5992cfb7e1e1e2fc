// Markup generation for 100,000 characters against memcpy of the same number of bytes, and
// preview drawing per 1,000 characters. Prints the throughput ratio at the end.
//   build-bench/bench/markup_bench [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/Markup.h"
#include "engine/qt/QImageCanvas.h"

namespace {

using namespace tintwave;

// Length of the text both markup benchmarks generate from; BM_Memcpy copies as many bytes as that
// text's markup takes.
constexpr int kMarkupChars = 100000;
constexpr int kPreviewChars = 1000;

// Markup only: nothing is drawn.
class NoCanvas final : public Canvas {
  public:
    void SetSize(int, int) override {}
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    void SetFont(const FontSpec&) override {}
    // Every text measures 0 by 0 and every drawing call returns at once, so only the generator's
    // own work is timed.
    int TextWidth(std::u16string_view) override { return 0; }
    int TextHeight(std::u16string_view) override { return 0; }
    void FillRect(int, int, int, int, TColor) override {}
    void DrawLine(int, int, int, int, TColor) override {}
    void DrawText(int, int, std::u16string_view, TColor) override {}
};

// Letters cycle from a to z: for 28 characters the text is the alphabet followed by "ab". Every
// other setting keeps its default.
GradationSettings Settings(int chars) {
    GradationSettings settings;
    settings.Text.reserve(static_cast<std::size_t>(chars));
    for (int i = 0; i < chars; ++i) settings.Text += static_cast<char16_t>(u'a' + i % 26);
    return settings;
}

// One generation of the kMarkupChars text, used to size BM_Memcpy's buffers and for the size main
// prints.
std::size_t MarkupBytes() {
    NoCanvas canvas;
    GradationResult result;
    GenerateGradation(Settings(kMarkupChars), ClassicSystemColor, canvas, false, result);
    return result.Markup.size();
}

// Into a markup string whose memory is reused, like memcpy's target below.
void BM_Markup(benchmark::State& state) {
    const GradationSettings settings = Settings(kMarkupChars);
    NoCanvas canvas;
    GradationResult result;
    for (auto _ : state) {
        // Emptied each run so every iteration writes one run's markup, and the size read after the
        // loop is that of one run.
        result.Markup.clear();
        GenerateGradation(settings, ClassicSystemColor, canvas, false, result);
        benchmark::DoNotOptimize(result.Markup.data());
    }
    // Bytes per iteration come from the last run's markup; Google Benchmark turns the total into
    // bytes_per_second, the counter RatioReporter keeps.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * result.Markup.size()));
}
BENCHMARK(BM_Markup)->Unit(benchmark::kMicrosecond);

// As the main window calls it: a fresh result each time, so the allocation is included.
void BM_MarkupFreshResult(benchmark::State& state) {
    const GradationSettings settings = Settings(kMarkupChars);
    NoCanvas canvas;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Constructed and destroyed inside the loop, so each iteration starts with an empty
        // result.
        GradationResult result;
        GenerateGradation(settings, ClassicSystemColor, canvas, false, result);
        bytes = result.Markup.size();
        benchmark::DoNotOptimize(result.Markup.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MarkupFreshResult)->Unit(benchmark::kMicrosecond);

void BM_Memcpy(benchmark::State& state) {
    // The copy moves exactly the markup's size, so the two rates cover the same amount of data.
    const std::size_t bytes = MarkupBytes();
    const std::vector<char> source(bytes, 'x');
    std::vector<char> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        // Marks memory as read, so the copy can be neither removed nor moved out of the loop.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

void BM_PreviewDrawing(benchmark::State& state) {
    GradationSettings settings = Settings(kPreviewChars);
    settings.PrvFont.Face = "DejaVu Sans";
    for (auto _ : state) {
        // A new canvas and result each iteration; the true flag, unlike false in the markup
        // benchmarks, has the preview drawn.
        QImageCanvas canvas;
        GradationResult result;
        GenerateGradation(settings, ClassicSystemColor, canvas, true, result);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
    // Counted in characters, so this benchmark has no bytes_per_second and stays out of the ratio.
    state.SetItemsProcessed(state.iterations() * kPreviewChars);
    state.SetLabel("per 1,000 characters");
}
BENCHMARK(BM_PreviewDrawing)->Unit(benchmark::kMillisecond);

// Keeps the bytes per second of each benchmark (the median when repeated) for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (rate == run.counters.end()) continue;
            // Plain runs are stored as they come; with repetitions the median aggregate, reported
            // after them, overwrites the entry, and mean or stddev aggregates are ignored.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                bytesPerSecond[run.run_name.function_name] = rate->second.value;
            }
        }
    }
    std::map<std::string, double> bytesPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
    // Offscreen platform, so QImageCanvas draws with no display attached; it must be set before
    // QGuiApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name; the benchmark flags stay for benchmark::Initialize.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A benchmark that did not run, for example under --benchmark_filter, reads as 0 here and the
    // ratio is not printed.
    const double markup = reporter.bytesPerSecond["BM_Markup"];
    const double copy = reporter.bytesPerSecond["BM_Memcpy"];
    if (markup > 0 && copy > 0) {
        // Example: markup at 2 GB/s and memcpy at 10 GB/s prints 20.0%; MarkupBytes generates the
        // text once more for the size.
        std::printf(
            "markup generation / memcpy throughput: %.1f%% (%zu bytes of markup for %d "
            "characters)\n",
            100.0 * markup / copy, MarkupBytes(), kMarkupChars);
    }
    return 0;
}
