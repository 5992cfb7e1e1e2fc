// Time from one character typed into the main window's text box to the markup and the preview
// being updated, beside the engine's own generation of the same text (offscreen).
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Startup.h"
#include "bench/SampleText.h"
#include "engine/Markup.h"
#include "engine/qt/QImageCanvas.h"

namespace {

// With paint, the window is also drawn as the screen would show it next.
void TypeOneCharacter(benchmark::State& state, bool paint) {
    auto* box = F_Main->findChild<QLineEdit*>(QStringLiteral("E_GraText"));
    const QString before = SampleText(state.range(0) - 1);
    for (auto _ : state) {
        state.PauseTiming();
        {
            const QSignalBlocker quiet(box);
            box->setText(before);
        }
        state.ResumeTiming();
        QTest::keyClick(box, Qt::Key_A);
        if (paint) F_Main->repaint();
    }
    box->clear();
}

void BM_TypeOneCharacter(benchmark::State& state) { TypeOneCharacter(state, false); }
void BM_TypeOneCharacterAndPaint(benchmark::State& state) { TypeOneCharacter(state, true); }

void BM_EngineOnly(benchmark::State& state) {
    tintwave::GradationSettings settings = F_Main->Settings();
    settings.Text = SampleText(state.range(0)).toStdU16String();
    for (auto _ : state) {
        tintwave::QImageCanvas bitmap;
        tintwave::GradationResult result;
        tintwave::GenerateGradation(settings, bitmap, true, result);
        benchmark::DoNotOptimize(result.Markup.data());
    }
}

BENCHMARK(BM_TypeOneCharacter)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeOneCharacterAndPaint)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineOnly)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Prints, per length, how many times the window's regeneration takes the engine's alone.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the length.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* length : {"10", "1000", "10000"}) {
            const double window = times_[std::string("BM_TypeOneCharacter/") + length];
            const double engine = times_[std::string("BM_EngineOnly/") + length];
            if (window > 0 && engine > 0)
                GetOutputStream() << "window / engine, " << length
                                  << " characters: " << window / engine << "\n";
        }
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CreateForms();
    F_Main->show();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    DestroyForms();
    benchmark::Shutdown();
    return 0;
}
