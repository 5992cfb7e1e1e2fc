#include "cli/CliRun.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Formats.h"
#include "engine/Markup.h"
#include "engine/Preview.h"
#include "engine/TextUnits.h"
#include "engine/qt/PreviewPageBytes.h"
#include "engine/qt/QImageCanvas.h"
#include "png/qt/PictureFile.h"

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
    if (path.endsWith(u".png", Qt::CaseInsensitive)) return png::EncodePicturePNG(image);
    QByteArray bytes = png::EncodePictureBMP(image);
    if (bytes.isEmpty()) throw Failure{QStringLiteral("cannot encode the preview picture as bmp")};
    return bytes;
}

// Measured before drawing: a preview no picture file can hold would otherwise take gigabytes
// to draw, and readers would refuse the file.
void RefuseUnwritablePreview(Canvas& canvas, const GradationSettings& settings) {
    const PreviewSize size =
        MeasurePreview(canvas, settings.PrvFont, settings.Text, MeasureText(settings.Text).chars);
    if (png::PictureFileFits(size.width, size.height)) return;
    throw Failure{
        QStringLiteral("the preview picture (%1 x %2 pixels) is too large for a picture file")
            .arg(size.width)
            .arg(size.height)};
}

Failure CannotWrite(const QString& path, const QFileDevice& file) {
    return {QStringLiteral("cannot write %1: %2").arg(path, file.errorString())};
}

// Nothing may be left behind by a failure: regular files are written beside their targets and
// renamed into place last. A target that exists and is no regular file (a device, a pipe)
// would be replaced by the rename, so it is opened once the rest is staged and written in place.
class OutputFiles {
  public:
    explicit OutputFiles(const std::vector<OutputFile>& outputs) {
        std::vector<const OutputFile*> inPlace;
        for (const OutputFile& output : outputs) {
            const QFileInfo target(output.path);  // follows links
            if (target.exists() && !target.isFile()) {
                inPlace.push_back(&output);
                continue;
            }
            // Unbuffered: a write failing at the flush in commit() would still be renamed.
            auto file = std::make_unique<QSaveFile>(output.path);
            if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
                file->write(output.bytes) != output.bytes.size()) {
                throw CannotWrite(output.path, *file);
            }
            staged_.push_back(std::move(file));
        }
        for (const OutputFile* output : inPlace) {
            auto file = std::make_unique<QFile>(output->path);
            if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                throw CannotWrite(output->path, *file);
            }
            inPlace_.push_back({std::move(file), output->bytes});
        }
    }

    void Commit() {
        for (InPlace& target : inPlace_) {
            if (target.file->write(target.bytes) != target.bytes.size()) {
                throw CannotWrite(target.file->fileName(), *target.file);
            }
            target.file->close();
        }
        for (const auto& file : staged_) {
            if (!file->commit()) throw CannotWrite(file->fileName(), *file);
        }
    }

  private:
    struct InPlace {
        std::unique_ptr<QFile> file;
        QByteArray bytes;
    };
    std::vector<std::unique_ptr<QSaveFile>> staged_;
    std::vector<InPlace> inPlace_;
};

void WriteStandardOutput(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        throw Failure{QStringLiteral("cannot write the output to standard output")};
    }
}

// The text in the format asked for; the HTML is the markup already made.
std::string FormattedText(OutputFormat format, const GradationSettings& settings,
                          const Gradient& gradient, const std::string& markup) {
    switch (format) {
        case OutputFormat::Bbcode:
            return GenerateBbcode(settings, gradient);
        case OutputFormat::Ansi:
            return GenerateAnsi(settings, gradient);
        case OutputFormat::Json:
            return GenerateJson(settings, gradient);
        case OutputFormat::Html:
            break;
    }
    return markup;
}

int Generate(CliOptions& options) {
    GradationSettings& settings = options.settings;
    if (options.textFromStdin) settings.Text = ReadFirstLine();
    const bool drawPreview = !options.imagePath.isEmpty();
    if (drawPreview && settings.Text.empty()) {
        throw Failure{QStringLiteral("the text is empty, so there is no preview picture to write")};
    }

    // Colours from the command line are plain, and without --image there is no GUI application
    // whose palette could be asked.
    Gradient gradient =
        options.stops.empty() ? GradientOf(settings, ClassicSystemColor) : Gradient{options.stops};
    gradient.blend = options.blend;
    QImageCanvas canvas;
    if (drawPreview) RefuseUnwritablePreview(canvas, settings);
    GradationResult result;
    GenerateGradation(settings, gradient, ClassicSystemColor, canvas, drawPreview, result);
    const std::string text = FormattedText(options.format, settings, gradient, result.Markup);

    std::vector<OutputFile> outputs;
    if (!options.outputPath.isEmpty()) {
        outputs.push_back({options.outputPath, QByteArray::fromStdString(text)});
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
        outputs.push_back({options.pagePath,
                           PreviewPageBytes(result.Markup, settings.BGColor, ClassicSystemColor)});
    }
    OutputFiles files(outputs);
    if (options.outputPath.isEmpty()) WriteStandardOutput(text);
    files.Commit();
    return kExitOk;
}

}  // namespace

void ReportError(const QString& message) {
    // A value quoted in the message may hold line ends; the error stays one line.
    QString line;
    for (QChar c : message) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            line += c;
        }
    }
    std::fprintf(stderr, "tintwave-cli: %s\n", line.toLocal8Bit().constData());
}

int Run(CliOptions options) {
    try {
        return Generate(options);
    } catch (const Failure& failure) {
        ReportError(failure.message);
        return kExitBadInput;
    } catch (const std::exception& error) {
        ReportError(QStringLiteral("stopped by an error: %1")
                        .arg(QString::fromLocal8Bit(error.what()).simplified()));
        return kExitBadInput;
    }
}

}  // namespace tintwave::cli
