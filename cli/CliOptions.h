#pragma once
// What the command line asks for.

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "engine/Gradation.h"
#include "engine/GradationSettings.h"

namespace tintwave::cli {

enum class OutputFormat { Html, Bbcode, Ansi, Json };

struct CliOptions {
    GradationSettings settings;  // Text is empty until read when textFromStdin
    std::vector<TColor> stops;   // --stops; when empty, the settings' colours and mode
    Blend blend = Blend::Srgb;
    OutputFormat format = OutputFormat::Html;
    bool textFromStdin = false;
    QString outputPath;  // the text in its format; standard output when empty
    QString imagePath;   // preview picture, .png or .bmp
    QString pagePath;    // preview page
};

enum class Request { Help, Version };

// A usage error, said in one line.
struct UsageError {
    QString message;
};

using ParseResult = std::variant<CliOptions, Request, UsageError>;

// `arguments` excludes the program name.
ParseResult ParseArguments(const QStringList& arguments);

// The --help text: every option, with an example value for each that takes one.
QString HelpText();

}  // namespace tintwave::cli
