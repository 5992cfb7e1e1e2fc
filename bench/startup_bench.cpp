// Start of the program to the main window shown, with a full settings store against an empty one
// (offscreen). A full store restores every value, the browser preview window shown included; its
// browser may finish starting after the main window shows.
// As root, run it with QTWEBENGINE_DISABLE_SANDBOX=1 (QtWebEngine refuses root otherwise).
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QSettings>
#include <QTest>
#include <map>
#include <memory>

#include "app/Application.h"
#include "app/MainFrm.h"
#include "bench/BenchSettings.h"
#include "bench/TimesReporter.h"

namespace {

using Store = std::map<QString, QVariant>;

Store FullStore;

void WriteStore(const Store& store) {
    QSettings settings;
    settings.clear();
    for (const auto& [name, value] : store) settings.setValue(name, value);
    settings.sync();
}

// What a close leaves behind after the user has set every option.
Store MakeFullStore() {
    {
        TF_Main window;
        window.show();
        for (const char* name :
             {"RG_Style1", "CB_UseSize", "CB_UseFont", "CB_Bold", "CB_Italic", "B_IEPreView"})
            QTest::mouseClick(window.findChild<QAbstractButton*>(QString::fromLatin1(name)),
                              Qt::LeftButton);
        window.close();
    }
    QSettings settings;
    Store store;
    for (const QString& name : settings.allKeys()) store[name] = settings.value(name);
    return store;
}

void StartWith(benchmark::State& state, const Store& store) {
    for (auto _ : state) {
        state.PauseTiming();
        WriteStore(store);
        state.ResumeTiming();
        auto window = std::make_unique<TF_Main>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) state.SkipWithError("window not shown");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_StartWithEmptyStore(benchmark::State& state) { StartWith(state, {}); }
void BM_StartWithFullStore(benchmark::State& state) { StartWith(state, FullStore); }

BENCHMARK(BM_StartWithEmptyStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWithFullStore)->Unit(benchmark::kMillisecond);

class RatioReporter : public TimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double empty = Time("BM_StartWithEmptyStore/");
        const double full = Time("BM_StartWithFullStore/");
        if (empty > 0 && full > 0)
            GetOutputStream() << "full store / empty store: " << full / empty << "\n";
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const TBenchSettings store;
    benchmark::Initialize(&argc, argv);
    FullStore = MakeFullStore();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
