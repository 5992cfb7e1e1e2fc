// tintwave-cli: the gradation markup, preview picture and preview page from the command line.

#include <QGuiApplication>
#include <QStringDecoder>
#include <cstdio>
#include <optional>
#include <variant>

#include "cli/CliOptions.h"
#include "cli/CliRun.h"

#ifdef _WIN32
// shellapi.h needs what windows.h declares.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

using namespace tintwave::cli;

// The arguments as the user typed them. They are read before Qt sees them, because Qt's
// application object takes away arguments it knows ("-reverse", "-platform ...") that may well
// be the user's text.
std::optional<QStringList> CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
#ifdef _WIN32
    (void)argc, (void)argv;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) arguments << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        arguments << decoder.decode(QByteArrayView(argv[i]));
        if (decoder.hasError()) return std::nullopt;
    }
#endif
    return arguments;
}

#ifndef _WIN32
// A standard stream the caller closed is opened on the null device, so that no file this
// program opens later takes its number and receives what was meant for the stream. Returns
// whether standard output was open, or nothing when a stream cannot be made safe.
std::optional<bool> OpenStandardStreams() {
    bool outputOpen = true;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == STDOUT_FILENO) outputOpen = false;
        // The lowest free number is taken, and every lower one is open by now.
        if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) return std::nullopt;
    }
    return outputOpen;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    const bool outputOpen = true;
#else
    const std::optional<bool> streams = OpenStandardStreams();
    if (!streams) return kExitBadInput;
    const bool outputOpen = *streams;
#endif
    const std::optional<QStringList> arguments = CommandLineArguments(argc, argv);
    if (!arguments) {
        ReportError(QStringLiteral("an argument is not valid UTF-8"));
        return kExitBadInput;
    }
    ParseResult parsed = ParseArguments(*arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        ReportError(error->message);
        return kExitBadInput;
    }
    if (const auto* request = std::get_if<Request>(&parsed)) {
        const QByteArray text = *request == Request::Help
                                    ? HelpText().toUtf8()
                                    : QByteArrayLiteral("tintwave-cli " TINTWAVE_VERSION "\n");
        std::fwrite(text.data(), 1, static_cast<std::size_t>(text.size()), stdout);
        return kExitOk;
    }

    CliOptions options = std::get<CliOptions>(std::move(parsed));
    if (!outputOpen && options.outputPath.isEmpty()) {
        ReportError(QStringLiteral("standard output is closed; use -o FILE for the markup"));
        return kExitBadInput;
    }
    if (options.imagePath.isEmpty()) return Run(std::move(options));

    // Drawing text needs a GUI application; no window is ever shown, so it needs no display
    // either. Qt's own notices (a missing runtime directory and the like) are not for the user
    // of a command-line tool: standard error carries only this program's one-line errors.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) ReportError(message);
    });
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    return Run(std::move(options));
}
