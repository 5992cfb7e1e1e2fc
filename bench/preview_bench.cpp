// The browser preview's costs, side by side in one run: the program's start with the preview
// window hidden and shown, and the time from the refresh timer's writing tick to the page loaded
// in the browser for texts of 10, 1,000 and 10,000 characters, beside encoding the page alone.
// As root, run it with QTWEBENGINE_DISABLE_SANDBOX=1 (QtWebEngine refuses root otherwise).
// Times are wall-clock, measured around exactly the span named.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Application.h"
#include "app/MainFrm.h"
#include "app/PreviewBrowser.h"
#include "bench/BenchSettings.h"
#include "bench/SampleText.h"
#include "bench/TimesReporter.h"
#include "controls/TB97Tlwn.h"
#include "engine/qt/PreviewPageBytes.h"

namespace {

constexpr int Patience = 120000;  // ms; a stuck browser ends the run instead of hanging it

TToolWindow97* PreviewWindow(const TF_Main& form) {
    return form.findChild<TToolWindow97*>(QStringLiteral("IEView"));
}

// The program's start in a process of its own, so that the browser's one-time start-up counts:
// from the process launched to the main window shown (with the preview window restored as
// shown: to that window on screen with its browser made too). The child reports on its output.
void BM_Start(benchmark::State& state) {
    const QString mode = state.range(0) ? QStringLiteral("shown") : QStringLiteral("hidden");
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start"), mode});
        if (!child.waitForReadyRead(Patience)) state.SkipWithError("child did not start");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        child.waitForFinished(Patience);
    }
}

// The child of BM_Start.
int StartChild(int argc, char** argv, bool preview) {
    TApplication app(argc, argv);
    const TBenchSettings store;
    TF_Main form;
    if (preview) PreviewWindow(form)->setVisible(true);
    form.show();
    form.activateWindow();
    const bool shown =
        QTest::qWaitForWindowExposed(&form, Patience) &&
        (!preview || QTest::qWaitFor([&] { return PreviewWindow(form)->isVisible(); }, Patience));
    std::fputs(shown ? "shown\n" : "failed\n", stdout);
    std::fflush(stdout);
    return shown ? 0 : 1;
}

// From the tick that finds the count unchanged to the browser's load of the page finished.
void BM_TickToPageLoaded(benchmark::State& state) {
    TF_Main form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("not shown");
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("E_GraText"));
    auto* timer = form.findChild<QTimer*>(QStringLiteral("T_IEPrv"));
    auto* panel = form.findChild<TPreviewBrowser*>(QStringLiteral("Panel1"));
    QSignalSpy loaded(panel, &TPreviewBrowser::Loaded);
    box->setText(SampleText(state.range(0)));
    PreviewWindow(form)->setVisible(true);
    // On screen (a hidden browser is throttled), and one page loaded so the renderer runs.
    if (!QTest::qWaitFor([&] { return PreviewWindow(form)->isVisible(); }, Patience))
        state.SkipWithError("preview not shown");
    auto refresh = [&] {
        timer->stop();
        box->end(false);
        box->backspace();
        box->insert(QStringLiteral("x"));  // a change: the timer runs, the count moved
        QMetaObject::invokeMethod(timer, "timeout");
        loaded.clear();
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(timer, "timeout");  // this tick writes and navigates
        // An event loop, as the program runs: QTest's waits sleep between their looks.
        QEventLoop loop;
        QObject::connect(panel, &TPreviewBrowser::Loaded, &loop, &QEventLoop::quit);
        QTimer::singleShot(Patience, &loop, &QEventLoop::quit);
        if (loaded.isEmpty()) loop.exec();
        if (loaded.isEmpty()) state.SkipWithError("page not loaded");
        return double(clock.nsecsElapsed()) / 1e9;
    };
    refresh();
    for (auto _ : state) state.SetIterationTime(refresh());
}

void BM_EncodePageOnly(benchmark::State& state) {
    const std::string markup = SampleText(state.range(0)).toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tintwave::PreviewPageBytes(markup, 0xFFFFFF, tintwave::ClassicSystemColor));
}

BENCHMARK(BM_Start)
    ->ArgName("preview_shown")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickToPageLoaded)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePageOnly)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Prints the start with the preview shown against hidden, and each refresh against the 100 ms
// goal and against encoding the page alone.
class RatioReporter : public TimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        const double hidden = Time("BM_Start/preview_shown:0");
        const double shown = Time("BM_Start/preview_shown:1");
        if (hidden > 0) out << "start, preview shown / hidden: " << shown / hidden << "\n";
        for (const char* length : {"10", "1000", "10000"}) {
            const double refresh = Time(std::string("BM_TickToPageLoaded/") + length);  // ms
            const double encode = Time(std::string("BM_EncodePageOnly/") + length);
            if (refresh <= 0) continue;
            out << "refresh, " << length << " characters: " << refresh / 100.0
                << " of the 100 ms goal";
            if (encode > 0) out << ", " << refresh / encode << " x encoding the page alone";
            out << "\n";
        }
        out.flush();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0)
        return StartChild(argc, argv, std::strcmp(argv[2], "shown") == 0);
    TApplication app(argc, argv);
    const TBenchSettings store;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
