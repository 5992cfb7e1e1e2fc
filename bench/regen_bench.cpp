// Time from one character typed into the main window's text box to the markup and the preview
// being updated, beside the engine's own generation of the same text (offscreen).
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <string>

#include "app/Application.h"
#include "app/MainFrm.h"
#include "bench/BenchSettings.h"
#include "bench/SampleText.h"
#include "bench/TimesReporter.h"
#include "engine/Markup.h"
#include "engine/qt/QImageCanvas.h"
#include "engine/qt/SystemColors.h"

namespace {

// With paint, the window is also drawn as the screen would show it next.
void TypeOneCharacter(benchmark::State& state, TF_Main& window, bool paint) {
    // The box is found by object name, so this breaks if the window renames it.
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("E_GraText"));
    // One less than the benchmark's argument, so that the typed key brings the text to the
    // benchmark's length.
    const QString before = SampleText(state.range(0) - 1);
    for (auto _ : state) {
        // Resetting the text is left out of the timing.
        state.PauseTiming();
        {
            // Blocking the box's signals keeps setText from starting the regeneration that the
            // keystroke is meant to time.
            const QSignalBlocker quiet(box);
            box->setText(before);
        }
        state.ResumeTiming();
        // The key press and release are delivered at once, and whatever the window does on the
        // change inside that delivery is timed.
        QTest::keyClick(box, Qt::Key_A);
        // repaint draws at once instead of scheduling a paint, so the drawing falls inside the
        // timed span.
        if (paint) window.repaint();
    }
    // Leaves the box empty for the next benchmark that uses the same window.
    box->clear();
}

void EngineOnly(benchmark::State& state, TF_Main& window) {
    // The window's current options, so the engine runs with the same settings the window uses.
    tintwave::GradationSettings settings = window.Settings();
    settings.Text = SampleText(state.range(0)).toStdU16String();
    for (auto _ : state) {
        // A fresh canvas and result each iteration, so nothing carries over between runs.
        tintwave::QImageCanvas bitmap;
        tintwave::GradationResult result;
        tintwave::GenerateGradation(settings, tintwave::PaletteSystemColor, bitmap, true, result);
        benchmark::DoNotOptimize(result.Markup.data());
    }
}

// Registered at run time because each lambda captures the single window that main creates.
void RegisterBenchmarks(TF_Main& window) {
    const auto lengths = [](benchmark::internal::Benchmark* benchmark) {
        benchmark->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
    };
    lengths(benchmark::RegisterBenchmark("BM_TypeOneCharacter", [&window](benchmark::State& s) {
        TypeOneCharacter(s, window, false);
    }));
    lengths(benchmark::RegisterBenchmark(
        "BM_TypeOneCharacterAndPaint",
        [&window](benchmark::State& s) { TypeOneCharacter(s, window, true); }));
    lengths(benchmark::RegisterBenchmark(
        "BM_EngineOnly", [&window](benchmark::State& s) { EngineOnly(s, window); }));
}

// Prints, per length, how many times the window's regeneration takes the engine's alone.
class RatioReporter : public TimesReporter {
  public:
    // Time gives a benchmark's measured time, and the ratio is printed only when both runs have a
    // time above zero.
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* length : {"10", "1000", "10000"}) {
            const double window = Time(std::string("BM_TypeOneCharacter/") + length);
            const double engine = Time(std::string("BM_EngineOnly/") + length);
            if (window > 0 && engine > 0)
                GetOutputStream() << "window / engine, " << length
                                  << " characters: " << window / engine << "\n";
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const TBenchSettings store;
    benchmark::Initialize(&argc, argv);
    // One window, shown before registration, is shared by all three benchmarks.
    TF_Main window;
    window.show();
    RegisterBenchmarks(window);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
