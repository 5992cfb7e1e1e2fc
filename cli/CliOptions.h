#pragma once
// What the command line asks for.

#include <QString>
#include <QStringList>
#include <variant>

#include "engine/GradationSettings.h"

namespace tintwave::cli {

struct CliOptions {
    GradationSettings settings;  // Text is empty until read when textFromStdin
    bool textFromStdin = false;
    QString outputPath;  // markup; standard output when empty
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

// The --help text, every option with an example.
QString HelpText();

}  // namespace tintwave::cli
