/*
 * Parses the tintwave-cli command line into a CliOptions and builds the help text from the same
 * option table. Options() holds one Option per flag, each with an apply function that checks its
 * value and writes it into CliOptions, and a bit mask of the output formats it affects.
 * ParseArguments walks the arguments once: bare words become the single text, and options are
 * looked up by name, take their value from after '=' or from the next argument, and are applied in
 * command-line order. CheckCombination then judges the options together, and the output paths are
 * compared by the file they name.
 */
#include "cli/CliOptions.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

#include "cli/ColorArgument.h"

namespace tintwave::cli {
namespace {

// Inclusive upper bound for --preview-size, which accepts 1 to 500.
constexpr int kMaxPreviewPoints = 500;
// Inclusive bounds on how many comma-separated colours --stops takes.
constexpr qsizetype kMinStops = 2;
constexpr qsizetype kMaxStops = 16;
// Help lines end by column 80, and option descriptions start at column 24.
constexpr int kHelpWidth = 80;
constexpr int kHelpIndent = 24;

// The formats an option means something to, as bits of 1 << OutputFormat.
constexpr unsigned Formats(std::initializer_list<OutputFormat> formats) {
    // Each format sets the bit at its enum value, so one AND with 1 << format tests whether an
    // option applies to it.
    unsigned bits = 0;
    for (OutputFormat format : formats) bits |= 1u << static_cast<unsigned>(format);
    return bits;
}
// The default mask: HelpText adds an "(... only)" note to any option whose mask differs.
constexpr unsigned kAllFormats =
    Formats({OutputFormat::Html, OutputFormat::Bbcode, OutputFormat::Ansi, OutputFormat::Json});
constexpr unsigned kHtml = Formats({OutputFormat::Html});
constexpr unsigned kStyled =
    Formats({OutputFormat::Html, OutputFormat::Bbcode, OutputFormat::Ansi});

struct FormatName {
    OutputFormat format;
    const char* name;
};
// Read both when parsing --format and when naming formats in messages and help; its order is the
// order of the "(x only)" lists.
constexpr std::array<FormatName, 4> kFormatNames = {{{OutputFormat::Html, "html"},
                                                     {OutputFormat::Bbcode, "bbcode"},
                                                     {OutputFormat::Ansi, "ansi"},
                                                     {OutputFormat::Json, "json"}}};

struct Option {
    const char* name;
    // A switch refuses "=value" and never takes the next argument as its value.
    const char* valueName;  // nullptr for a switch
    const char* help;
    // Printed after "e.g." in the help, and only for options with a valueName.
    const char* example;  // a value, for an option that takes one
    // Applies the option; returns an error message, or an empty string.
    std::function<QString(CliOptions&, const QString& value)> apply;
    unsigned formats = kAllFormats;
};

QString BadColor(const QString& value, const QString& where) {
    return QStringLiteral("bad colour \"%1\" %2: use #RRGGBB, RRGGBB or a CSS colour name")
        .arg(value, where);
}

// The target is written only when the colour parses, so a bad value leaves it unchanged.
QString SetColor(TColor& target, const QString& option, const QString& value) {
    const std::optional<TColor> color = ParseColorArgument(value);
    if (!color) return BadColor(value, QStringLiteral("for ") + option);
    target = *color;
    return {};
}

QString SetStops(CliOptions& options, const QString& value) {
    const QStringList names = value.split(u',');
    // split always returns at least one item: "red" gives one name and an empty value gives one
    // empty name, so both are refused here.
    if (names.size() < kMinStops || names.size() > kMaxStops) {
        return QStringLiteral("--stops needs %1 to %2 colours separated by commas")
            .arg(kMinStops)
            .arg(kMaxStops);
    }
    // Cleared before refilling so that a repeated --stops replaces the earlier list instead of
    // adding to it.
    options.stops.clear();
    for (const QString& name : names) {
        // Names are trimmed, so "red, gold" is accepted; the error message quotes the name
        // untrimmed.
        const std::optional<TColor> color = ParseColorArgument(name.trimmed());
        if (!color) return BadColor(name, QStringLiteral("in --stops"));
        options.stops.push_back(*color);
    }
    return {};
}

// --face and --preview-font set the same face: the preview is drawn in the face the markup
// names, so two different ones cannot both hold.
QString SetFace(CliOptions& options, const QString& value) {
    const std::string face = value.toStdString();
    std::string& current = options.settings.PrvFont.Face;
    // An empty face counts as unset, and repeating the same face passes: --face Arial
    // --preview-font Arial is accepted, while --face Arial --preview-font Verdana is refused.
    if (!current.empty() && current != face) {
        return QStringLiteral(
            "two different faces given; the preview is drawn in the face the "
            "markup names (--face, --preview-font)");
    }
    current = face;
    return {};
}

// A value written into the markup as it stands must not end the attribute or tag it stands
// in, or someone else's value passed on by a script could add markup of its own.
QString RefuseMarkup(const char* option, const QString& value, QStringView characters) {
    // The first forbidden character found ends the check; the message lists every forbidden
    // character, separated by blanks.
    for (QChar c : characters) {
        if (value.contains(c)) {
            QStringList list;
            for (QChar shown : characters) list << QString(shown);
            return QStringLiteral(
                       "%1 cannot hold the characters %2: it is written into the "
                       "markup as it stands")
                .arg(QLatin1String(option), list.join(u' '));
        }
    }
    return {};
}

QString SetPath(QString& target, const QString& option, const QString& value) {
    // For example "-o=" gives "-o needs a file name".
    if (value.isEmpty()) return option + QStringLiteral(" needs a file name");
    target = value;
    return {};
}

// The pointer to member lets one helper serve every colour field; the captured name is a string
// literal from the table, so it stays valid.
Option ColorOption(const char* name, TColor GradationSettings::*field, const char* help,
                   const char* example) {
    return {name, "COLOUR", help, example, [name, field](CliOptions& o, const QString& v) {
                return SetColor(o.settings.*field, QLatin1String(name), v);
            }};
}

// A switch that sets one field of the settings.
template <class Field>
Option Switch(const char* name, const char* help, Field GradationSettings::*field, Field value,
              unsigned formats = kAllFormats) {
    // The switch ignores the value it is passed, which ParseArguments leaves empty.
    return {name,
            nullptr,
            help,
            nullptr,
            [field, value](CliOptions& o, const QString&) {
                o.settings.*field = value;
                return QString();
            },
            formats};
}

const std::vector<Option>& Options() {
    // Built once, on the first call; the entries' order is the order of the help.
    static const std::vector<Option> options = {
        ColorOption("--start", &GradationSettings::StartColor,
                    "colour of the first character (default #FF0000)", "'#FF8800'"),
        ColorOption("--middle", &GradationSettings::MiddleColor,
                    "middle colour in three-colour mode (default #FFFF00)", "gold"),
        ColorOption("--end", &GradationSettings::EndColor,
                    "colour of the last character (default #0000FF)", "0066CC"),
        Switch("--three-colour", "run through the middle colour", &GradationSettings::GradationMode,
               ColorCount::Three),
        {"--stops", "C1,C2,...",
         "2 to 16 colours spread evenly over the text, in place of --start, --middle, --end "
         "and --three-colour",
         "red,gold,teal,navy", SetStops},
        {"--blend", "srgb|oklab",
         "mix the colours per channel (srgb, the default) or in the perceptual OKLab space, "
         "which keeps them bright between the stops",
         "oklab",
         [](CliOptions& o, const QString& v) {
             // Compared case-insensitively, so "OKLab" also selects Oklab.
             if (v.compare(u"srgb", Qt::CaseInsensitive) == 0) {
                 o.blend = Blend::Srgb;
             } else if (v.compare(u"oklab", Qt::CaseInsensitive) == 0) {
                 o.blend = Blend::Oklab;
             } else {
                 return QStringLiteral("--blend needs srgb or oklab, not \"%1\"").arg(v);
             }
             return QString();
         }},
        {"--format", "FORMAT",
         "html (the default), bbcode for forums, ansi for a look in a terminal, or json for "
         "programs; ansi and json end with a line end",
         "bbcode",
         [](CliOptions& o, const QString& v) {
             // Case-insensitive as well: "JSON" selects Json.
             for (const FormatName& format : kFormatNames) {
                 if (v.compare(QLatin1String(format.name), Qt::CaseInsensitive) == 0) {
                     o.format = format.format;
                     return QString();
                 }
             }
             return QStringLiteral("--format needs html, bbcode, ansi or json, not \"%1\"").arg(v);
         }},
        Switch("--css", "write CSS span elements instead of FONT tags",
               &GradationSettings::CreateStyle, MarkupForm::Css, kHtml),
        Switch("--lower-case", "write tags in lower case", &GradationSettings::TagCase,
               LetterCase::Lower, kHtml),
        Switch("--no-line-break", "keep every tag on one line, a blank in place of CR LF",
               &GradationSettings::AutoEnter, false, kHtml),
        Switch("--bold", "write the text bold", &GradationSettings::Bold, true, kStyled),
        Switch("--italic", "write the text italic", &GradationSettings::Italic, true, kStyled),
        {"--face", "NAME", "write this font face, which the preview is also drawn in",
         "'Noto Serif'",
         [](CliOptions& o, const QString& v) {
             if (v.isEmpty()) return QStringLiteral("--face needs a face name");
             // Quotes and angle brackets are refused because the face goes into an HTML attribute;
             // UseFont is set only after that check passes.
             if (QString error = RefuseMarkup("--face", v, u"\"<>"); !error.isEmpty()) return error;
             o.settings.UseFont = true;
             return SetFace(o, v);
         },
         kHtml},
        {"--size", "TEXT",
         "write this size as given: 3 or +1 for FONT, 12px or 1.5em for CSS, what the forum reads "
         "for BBCode",
         "+1",
         [](CliOptions& o, const QString& v) {
             // Square brackets are refused as well, since the size is also written into BBCode.
             if (QString error = RefuseMarkup("--size", v, u"\"<>[]"); !error.isEmpty())
                 return error;
             o.settings.UseFontSize = true;
             o.settings.SizeText = v.toStdString();
             return QString();
         },
         Formats({OutputFormat::Html, OutputFormat::Bbcode})},
        ColorOption("--background", &GradationSettings::BGColor,
                    "background of the preview picture and page (default #FFFFFF)", "black"),
        {"--preview-font", "FACE", "face the preview picture is drawn in (default: the system's)",
         "'DejaVu Sans'", [](CliOptions& o, const QString& v) { return SetFace(o, v); }},
        {"--preview-size", "PT", "point size of the preview picture's font (default 12)", "24",
         [](CliOptions& o, const QString& v) {
             // toInt fails on "12.5" or "12pt", leaving ok false; 0 and 501 parse but fall outside
             // the range.
             bool ok = false;
             const int points = v.toInt(&ok);
             if (!ok || points < 1 || points > kMaxPreviewPoints) {
                 return QStringLiteral("--preview-size needs a whole number of points from 1 to %1")
                     .arg(kMaxPreviewPoints);
             }
             o.settings.PrvFont.PointSize = points;
             return QString();
         }},
        {"--image", "FILE", "write the preview picture (.png or .bmp)", "title.png",
         [](CliOptions& o, const QString& v) {
             // The extension test ignores case, so "TITLE.PNG" passes.
             if (!v.endsWith(u".png", Qt::CaseInsensitive) &&
                 !v.endsWith(u".bmp", Qt::CaseInsensitive)) {
                 return QStringLiteral("--image needs a file name ending in .png or .bmp");
             }
             return SetPath(o.imagePath, "--image", v);
         }},
        {"--page", "FILE", "write the preview page (HTML in Shift_JIS, CR LF)", "preview.html",
         [](CliOptions& o, const QString& v) {
             // A user who writes - means standard output, which carries the markup.
             if (v == u"-") return QStringLiteral("--page needs a file name; - is not one");
             return SetPath(o.pagePath, "--page", v);
         }},
        {"-o", "FILE", "write the output to FILE; -o - is standard output, the default",
         "title.html",
         [](CliOptions& o, const QString& v) {
             // An empty outputPath means standard output, which the same-file check below skips.
             if (v == u"-") {
                 o.outputPath.clear();
                 return QString();
             }
             return SetPath(o.outputPath, "-o", v);
         }},
    };
    return options;
}

// The file a path names, so that two spellings of one file compare equal: the canonical path
// where the file or at least its folder exists, else the cleaned absolute path.
QString FileIdentity(const QString& path) {
    // canonicalFilePath is empty for a file that does not exist yet, so that case falls through to
    // the folder test.
    const QFileInfo info(path);
    if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty()) return canonical;
    // If out/ exists but out/a.html does not, this gives the canonical out/ joined with a.html.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty()) return QDir(folder).filePath(info.fileName());
    // With no existing folder, "x/../a.png" and "a.png" still compare equal once cleaned and made
    // absolute.
    return QDir::cleanPath(info.absoluteFilePath());
}

// Linear search with an exact, case-sensitive match; nullptr for a name not in the table.
const Option* FindOption(const QString& name) {
    for (const Option& option : Options()) {
        if (name == QLatin1String(option.name)) return &option;
    }
    return nullptr;
}

// Returns an empty string for a format missing from kFormatNames.
const char* FormatNameOf(OutputFormat format) {
    for (const FormatName& entry : kFormatNames) {
        if (entry.format == format) return entry.name;
    }
    return "";
}

// What the options given say together, after each has been read.
QString CheckCombination(const CliOptions& options, const QStringList& given) {
    // given holds each option name once, as typed, in the order first seen.
    if (given.contains(u"--stops")) {
        for (const char* replaced : {"--start", "--middle", "--end", "--three-colour"}) {
            if (given.contains(QLatin1String(replaced))) {
                return QStringLiteral(
                           "--stops replaces --start, --middle, --end and --three-colour; %1 "
                           "cannot go with it")
                    .arg(QLatin1String(replaced));
            }
        }
    }
    // For example --format json with --bold: kStyled has no Json bit, so this reports "--bold has
    // no effect with --format json". --format itself has the full mask and always passes.
    const unsigned format = 1u << static_cast<unsigned>(options.format);
    for (const QString& name : given) {
        // FindOption cannot return nullptr here, because ParseArguments adds only names it has
        // found.
        if ((FindOption(name)->formats & format) == 0) {
            return QStringLiteral("%1 has no effect with --format %2")
                .arg(name, QLatin1String(FormatNameOf(options.format)));
        }
    }
    return {};
}

// The words of `text` in lines that start `indent` columns in and end by `kHelpWidth`.
QString Wrapped(const QString& text, int indent) {
    QString out;
    int column = indent;
    for (const QString& word : text.split(u' ')) {
        // The 1 counts the blank before the word, so a word ending exactly at column 80 stays on
        // the line.
        if (column > indent && column + 1 + word.size() > kHelpWidth) {
            out += u'\n' + QString(indent, u' ');
            column = indent;
        } else if (column > indent) {
            out += u' ';
            ++column;
        }
        out += word;
        column += static_cast<int>(word.size());
    }
    return out;
}

}  // namespace

// Returns a UsageError at the first problem, a Request for --help or --version, or the filled
// CliOptions.
ParseResult ParseArguments(const QStringList& arguments) {
    CliOptions options;
    QStringList given;
    std::optional<QString> text;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--", a lone "-" or any word not starting with '-' is the text, so "-5" counts as
        // an option unless it follows "--".
        const bool positional = optionsEnded || argument == u"-" || !argument.startsWith(u'-');
        if (positional) {
            // Only one text is allowed; a text with blanks has to arrive as one argument.
            if (text)
                return UsageError{
                    QStringLiteral("more than one text given; quote a text with blanks")};
            text = argument;
            continue;
        }
        // Reached only before "--" has been seen; after it, a second "--" is taken as the text.
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        // Returns at once: arguments after --help are never checked.
        if (argument == u"--help" || argument == u"-h") return Request::Help;
        if (argument == u"--version") return Request::Version;

        // Only the first '=' splits: "--face=a=b" gives the name "--face" and the value "a=b".
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        const Option* option = FindOption(name);
        if (!option) {
            return UsageError{
                QStringLiteral(
                    "unknown option %1 (see --help); use -- before a text that starts with -")
                    .arg(name)};
        }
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
        // Options are applied in order, so a repeat overrides the earlier one ("--start red
        // --start blue" gives blue), except for the face, which SetFace refuses to change.
        if (const QString error = option->apply(options, value); !error.isEmpty())
            return UsageError{error};
        // Keeping first-seen order makes CheckCombination report the first offending option.
        if (!given.contains(name)) given << name;
    }
    // Checked after the loop, so an error in an option takes precedence over a missing text.
    if (!text) {
        return UsageError{
            QStringLiteral("no text given; pass the text, or - to read it from standard input")};
    }
    if (const QString error = CheckCombination(options, given); !error.isEmpty()) {
        return UsageError{error};
    }

    // The three pairs compared are output with image, output with page, and image with page; an
    // empty path is never compared.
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

    // "-" asks for standard input; otherwise the text goes into the settings as UTF-16.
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
        "       tintwave-cli [options] -    (TEXT is the first line of standard input)\n"
        "\n");
    help += Wrapped(
        QStringLiteral("Writes HTML in which every character of TEXT has its own colour, so "
                       "that the text shows as a gradient from the start colour to the end "
                       "colour (or the same as BBCode, terminal colours or JSON: see "
                       "--format). The markup goes to standard output as UTF-8, with no line "
                       "end after it. A colour is #RRGGBB, RRGGBB or a CSS colour name. Options "
                       "take their value as the next argument or after '='; '--' ends them."),
        0);
    help += QStringLiteral("\n\nOptions:\n");
    const auto entry = [&help](const QString& left, const QString& text, const QString& example) {
        // The negative width pads the label on the right to 21 characters, so start is at least 23
        // wide. "--preview-size PT" (17 characters) gives 23, and the added blank puts the
        // description at column 24; a longer label puts it on the next line instead.
        const QString start = QStringLiteral("  %1").arg(left, -(kHelpIndent - 3));
        help +=
            start.size() < kHelpIndent ? start + u' ' : start + u'\n' + QString(kHelpIndent, u' ');
        help += Wrapped(text, kHelpIndent) + u'\n';
        if (!example.isEmpty()) help += QString(kHelpIndent, u' ') + "e.g. " + example + u'\n';
    };
    for (const Option& option : Options()) {
        QString text = QLatin1String(option.help);
        // Only options restricted to some formats get the note.
        if (option.formats != kAllFormats) {
            QStringList formats;
            for (const FormatName& format : kFormatNames) {
                if (option.formats & 1u << static_cast<unsigned>(format.format))
                    formats << QLatin1String(format.name);
            }
            text += QStringLiteral(" (%1 only)").arg(formats.join(QStringLiteral(", ")));
        }
        QString left = QLatin1String(option.name);
        QString example;
        // Examples come only from options that take a value, so the null example of a switch is
        // never read.
        if (option.valueName) {
            left += u' ' + QLatin1String(option.valueName);
            example = QLatin1String(option.name) + u' ' + QLatin1String(option.example);
        }
        entry(left, text, example);
    }
    // --help and --version are not in the table because ParseArguments answers them before looking
    // any name up.
    entry(QStringLiteral("--help"), QStringLiteral("show this text (also -h)"), {});
    entry(QStringLiteral("--version"), QStringLiteral("show the version"), {});
    help += QStringLiteral(
        "\n"
        "Examples:\n"
        "  tintwave-cli --no-line-break Hello\n"
        "  tintwave-cli --three-colour --css --bold --size 24px --end navy \\\n"
        "      'Gradient title' -o title.html\n"
        "  tintwave-cli --stops red,gold,teal,navy --blend oklab 'Four colours'\n"
        "  tintwave-cli --format ansi --stops red,gold,teal,navy 'Have a look'\n"
        "  echo 'Hello' | tintwave-cli --image hello.png --page hello.html -\n"
        "\n");
    help += Wrapped(QStringLiteral("Bad input prints one line on standard error and exits with "
                                   "status 2, writing no file."),
                    0);
    help += u'\n';
    return help;
}

}  // namespace tintwave::cli
