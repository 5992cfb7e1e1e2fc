#include "cli/CliOptions.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <vector>

#include "cli/ColorArgument.h"

namespace tintwave::cli {
namespace {

constexpr int kMaxPreviewPoints = 500;

struct Option {
    const char* name;
    const char* valueName;  // nullptr for a switch
    const char* help;
    const char* example;
    // Applies the option; returns an error message, or an empty string.
    std::function<QString(CliOptions&, const QString& value)> apply;
};

QString SetColor(TColor& target, const QString& option, const QString& value) {
    const std::optional<TColor> color = ParseColorArgument(value);
    if (!color) {
        return QStringLiteral("bad colour \"%1\" for %2: use #RRGGBB, RRGGBB or a CSS colour name")
            .arg(value, option);
    }
    target = *color;
    return {};
}

// --face and --preview-font set the same face: the preview is drawn in the face the markup
// names, so two different ones cannot both hold.
QString SetFace(CliOptions& options, const QString& value) {
    const std::string face = value.toStdString();
    std::string& current = options.settings.PrvFont.Face;
    if (!current.empty() && current != face) {
        return QStringLiteral(
            "two different faces given; the preview is drawn in the face the "
            "markup names (--face, --preview-font)");
    }
    current = face;
    return {};
}

QString SetPath(QString& target, const QString& option, const QString& value) {
    if (value.isEmpty()) return option + QStringLiteral(" needs a file name");
    target = value;
    return {};
}

Option ColorOption(const char* name, TColor GradationSettings::*field, const char* help,
                   const char* example) {
    return {name, "COLOUR", help, example, [name, field](CliOptions& o, const QString& v) {
                return SetColor(o.settings.*field, QLatin1String(name), v);
            }};
}

const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        ColorOption("--start", &GradationSettings::StartColor,
                    "colour of the first character (default #FF0000)", "--start '#FF8800'"),
        ColorOption("--middle", &GradationSettings::MiddleColor,
                    "middle colour in three-colour mode (default #FFFF00)", "--middle gold"),
        ColorOption("--end", &GradationSettings::EndColor,
                    "colour of the last character (default #0000FF)", "--end 0066CC"),
        {"--three-colour", nullptr, "run through the middle colour", "--three-colour",
         [](CliOptions& o, const QString&) {
             return o.settings.GradationMode = ColorCount::Three, QString();
         }},
        {"--css", nullptr, "write CSS span elements instead of FONT tags", "--css",
         [](CliOptions& o, const QString&) {
             return o.settings.CreateStyle = MarkupForm::Css, QString();
         }},
        {"--lower-case", nullptr, "write tags in lower case", "--lower-case",
         [](CliOptions& o, const QString&) {
             return o.settings.TagCase = LetterCase::Lower, QString();
         }},
        {"--no-line-break", nullptr, "keep every tag on one line (a blank, not CR LF)",
         "--no-line-break",
         [](CliOptions& o, const QString&) { return o.settings.AutoEnter = false, QString(); }},
        {"--bold", nullptr, "write the text bold", "--bold",
         [](CliOptions& o, const QString&) { return o.settings.Bold = true, QString(); }},
        {"--italic", nullptr, "write the text italic", "--italic",
         [](CliOptions& o, const QString&) { return o.settings.Italic = true, QString(); }},
        {"--face", "NAME", "write this font face (also the preview's face)", "--face 'Noto Serif'",
         [](CliOptions& o, const QString& v) {
             if (v.isEmpty()) return QStringLiteral("--face needs a face name");
             o.settings.UseFont = true;
             return SetFace(o, v);
         }},
        {"--size", "TEXT", "write this size, exactly as given (FONT: 3, +1; CSS: 12px, 1.5em)",
         "--size +1",
         [](CliOptions& o, const QString& v) {
             o.settings.UseFontSize = true;
             o.settings.SizeText = v.toStdString();
             return QString();
         }},
        ColorOption("--background", &GradationSettings::BGColor,
                    "background of the preview picture and page (default #FFFFFF)",
                    "--background black"),
        {"--preview-font", "FACE", "face the preview picture is drawn in (default: the system's)",
         "--preview-font 'DejaVu Sans'",
         [](CliOptions& o, const QString& v) { return SetFace(o, v); }},
        {"--preview-size", "PT", "point size of the preview picture's font (default 12)",
         "--preview-size 24",
         [](CliOptions& o, const QString& v) {
             bool ok = false;
             const int points = v.toInt(&ok);
             if (!ok || points < 1 || points > kMaxPreviewPoints) {
                 return QStringLiteral("--preview-size needs a whole number of points from 1 to %1")
                     .arg(kMaxPreviewPoints);
             }
             o.settings.PrvFont.PointSize = points;
             return QString();
         }},
        {"--image", "FILE", "write the preview picture (.png or .bmp)", "--image title.png",
         [](CliOptions& o, const QString& v) {
             if (!v.endsWith(u".png", Qt::CaseInsensitive) &&
                 !v.endsWith(u".bmp", Qt::CaseInsensitive)) {
                 return QStringLiteral("--image needs a file name ending in .png or .bmp");
             }
             return SetPath(o.imagePath, "--image", v);
         }},
        {"--page", "FILE", "write the preview page (Shift_JIS HTML, CR LF)", "--page preview.html",
         [](CliOptions& o, const QString& v) { return SetPath(o.pagePath, "--page", v); }},
        {"-o", "FILE", "write the markup to FILE instead of standard output", "-o title.html",
         [](CliOptions& o, const QString& v) { return SetPath(o.outputPath, "-o", v); }},
    };
    return options;
}

// The file a path names, so that two spellings of one file compare equal: the canonical path
// where the file or at least its folder exists, else the cleaned absolute path.
QString FileIdentity(const QString& path) {
    const QFileInfo info(path);
    if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty()) return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty()) return QDir(folder).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

const Option* FindOption(const QString& name) {
    for (const Option& option : Options()) {
        if (name == QLatin1String(option.name)) return &option;
    }
    return nullptr;
}

}  // namespace

ParseResult ParseArguments(const QStringList& arguments) {
    CliOptions options;
    std::optional<QString> text;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool positional = optionsEnded || argument == u"-" || !argument.startsWith(u'-');
        if (positional) {
            if (text)
                return UsageError{
                    QStringLiteral("more than one text given; quote a text with blanks")};
            text = argument;
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (argument == u"--help" || argument == u"-h") return Request::Help;
        if (argument == u"--version") return Request::Version;

        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        const Option* option = FindOption(name);
        if (!option) return UsageError{QStringLiteral("unknown option %1 (see --help)").arg(name)};
        QString value;
        if (option->valueName == nullptr) {
            if (equals >= 0) return UsageError{QStringLiteral("%1 takes no value").arg(name)};
        } else if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return UsageError{
                QStringLiteral("%1 needs a value: %1 %2").arg(name, option->valueName)};
        }
        if (const QString error = option->apply(options, value); !error.isEmpty())
            return UsageError{error};
    }
    if (!text) {
        return UsageError{
            QStringLiteral("no text given; pass the text, or - to read it from standard input")};
    }

    const QString paths[] = {options.outputPath, options.imagePath, options.pagePath};
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            if (!paths[a].isEmpty() && !paths[b].isEmpty() &&
                FileIdentity(paths[a]) == FileIdentity(paths[b])) {
                return UsageError{QStringLiteral("two outputs name the same file: %1 and %2")
                                      .arg(paths[a], paths[b])};
            }
        }
    }

    if (*text == u"-") {
        options.textFromStdin = true;
    } else {
        options.settings.Text = text->toStdU16String();
    }
    return options;
}

QString HelpText() {
    QString help = QStringLiteral(
        "Usage: tintwave-cli [options] TEXT\n"
        "       tintwave-cli [options] -        (the text is the first line of standard input)\n"
        "\n"
        "Writes HTML in which every character of TEXT has its own colour, so that the text shows\n"
        "as a gradient from the start colour to the end colour. The markup goes to standard\n"
        "output as UTF-8, with no newline after it. A colour is #RRGGBB, RRGGBB or a CSS colour\n"
        "name. Options take their value as the next argument or after '='; '--' ends them.\n"
        "\n"
        "Options:\n");
    const auto entry = [&help](const QString& left, const char* text, const char* example) {
        help += QStringLiteral("  %1 %2\n  %3 e.g. %4\n")
                    .arg(left, -22)
                    .arg(QLatin1String(text))
                    .arg(QString(), -22)
                    .arg(QLatin1String(example));
    };
    for (const Option& option : Options()) {
        QString left = QLatin1String(option.name);
        if (option.valueName) left += u' ' + QLatin1String(option.valueName);
        entry(left, option.help, option.example);
    }
    entry(QStringLiteral("--help"), "show this text (also -h)", "--help");
    entry(QStringLiteral("--version"), "show the version", "--version");
    help += QStringLiteral(
        "\n"
        "Examples:\n"
        "  tintwave-cli --no-line-break Hello\n"
        "  tintwave-cli --three-colour --css --bold --size 24px --end navy 'Gradient "
        "title' -o title.html\n"
        "  echo 'Hello' | tintwave-cli --image hello.png --page hello.html -\n"
        "\n"
        "Bad input prints one line on standard error and exits with status 2, writing no "
        "file.\n");
    return help;
}

}  // namespace tintwave::cli
