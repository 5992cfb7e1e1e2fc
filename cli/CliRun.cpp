#include "CliRun.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Markup.h"
#include "engine/qt/PreviewPageBytes.h"
#include "engine/qt/QImageCanvas.h"

namespace tintwave::cli {
namespace {

struct Failure {
    QString message;
};

struct OutputFile {
    QString path;
    QByteArray bytes;
};

// The first line of standard input, without its line end or a leading byte-order mark.
std::u16string ReadFirstLine() {
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text =
        decoder.decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    if (decoder.hasError()) throw Failure{QStringLiteral("standard input is not valid UTF-8")};
    return text.toStdU16String();
}

QByteArray EncodeImage(const QImage& image, const QString& path) {
    const QByteArray format = path.endsWith(u".png", Qt::CaseInsensitive) ? "png" : "bmp";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        throw Failure{QStringLiteral("cannot encode the preview picture as %1: %2")
                          .arg(QString::fromLatin1(format), writer.errorString())};
    }
    return bytes;
}

// Every file is written beside its target first and renamed into place only when all of them
// are complete, so a failure leaves no file behind.
void WriteAll(const std::vector<OutputFile>& outputs) {
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const OutputFile& output : outputs) {
        auto file = std::make_unique<QSaveFile>(output.path);
        if (!file->open(QIODevice::WriteOnly) || file->write(output.bytes) != output.bytes.size()) {
            throw Failure{
                QStringLiteral("cannot write %1: %2").arg(output.path, file->errorString())};
        }
        files.push_back(std::move(file));
    }
    for (const auto& file : files) {
        if (!file->commit()) {
            throw Failure{
                QStringLiteral("cannot write %1: %2").arg(file->fileName(), file->errorString())};
        }
    }
}

void WriteStandardOutput(const std::string& markup) {
    if (std::fwrite(markup.data(), 1, markup.size(), stdout) != markup.size() ||
        std::fflush(stdout) != 0) {
        throw Failure{QStringLiteral("cannot write the markup to standard output")};
    }
}

int Generate(CliOptions& options) {
    GradationSettings& settings = options.settings;
    if (options.textFromStdin) settings.Text = ReadFirstLine();
    const bool drawPreview = !options.imagePath.isEmpty();
    if (drawPreview && settings.Text.empty()) {
        throw Failure{QStringLiteral("the text is empty, so there is no preview picture to write")};
    }

    QImageCanvas canvas;
    GradationResult result;
    GenerateGradation(settings, canvas, drawPreview, result);

    std::vector<OutputFile> outputs;
    if (!options.outputPath.isEmpty()) {
        outputs.push_back({options.outputPath, QByteArray::fromStdString(result.Markup)});
    }
    if (drawPreview) {
        const QImage& image = canvas.Image();
        if (image.isNull()) {
            throw Failure{
                QStringLiteral("the preview picture (%1 x %2 pixels) is too large to draw")
                    .arg(result.PreviewWidth)
                    .arg(result.PreviewHeight)};
        }
        outputs.push_back({options.imagePath, EncodeImage(image, options.imagePath)});
    }
    if (!options.pagePath.isEmpty()) {
        outputs.push_back({options.pagePath, PreviewPageBytes(result.Markup, settings.BGColor)});
    }
    WriteAll(outputs);
    if (options.outputPath.isEmpty()) WriteStandardOutput(result.Markup);
    return kExitOk;
}

}  // namespace

void ReportError(const QString& message) {
    std::fprintf(stderr, "tintwave-cli: %s\n", message.toLocal8Bit().constData());
}

int Run(CliOptions options) {
    try {
        return Generate(options);
    } catch (const Failure& failure) {
        ReportError(failure.message);
        return kExitBadInput;
    }
}

}  // namespace tintwave::cli
