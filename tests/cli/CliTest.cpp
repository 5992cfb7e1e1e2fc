/*
 * Runs the built command-line program as a child process and checks its exit status, standard
 * output, standard error and the files it writes, byte for byte. RunCli feeds an optional standard
 * input and collects all three streams into an Outcome. ReadFile loads written files, and kHeader
 * and Element build the expected HTML markup. Refusals are checked by ExpectOneErrorLine, and the
 * refusal cases also check that their output folder stays empty. The Unix-only tests add a closed
 * standard output and a named pipe as outputs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Exit status with the complete standard output and standard error of one run.
struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Closing the write channel gives the program end-of-file after the input, so runs that read
// standard input can finish. The wait has no timeout, and a crash fails the exit-status check.
Outcome RunCli(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(TINTWAVE_CLI), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A file that cannot be opened fails the test and yields empty bytes.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Every HTML markup, whether on standard output or in a file, begins with this line.
const QByteArray kHeader = "<!--Tintwave(http://tintwave.example.org/)-->";

// One character in the single-line upper-case form that --no-line-break gives; color is six hex
// digits without the hash.
QByteArray Element(const char* color, const QByteArray& ch) {
    return "<FONT COLOR=\"#" + QByteArray(color) + "\">" + ch + "</FONT>";
}

TEST(TintwaveCli, WritesTheMarkupByteForByte) {
    const QString face = QStringLiteral("ＭＳ Ｐゴシック");
    const QByteArray faceBytes = face.toUtf8();
    struct Case {
        QStringList arguments;
        QByteArray expected;  // after the header
    };
    // Three characters from red to blue put 7F007F in the middle. In three-colour mode, five
    // characters put yellow on the third and four put it on the second. --lower-case lowers the
    // tags but not the hex digits. -- ends the options, so -x is the text. A surrogate-pair emoji
    // counts as one character, < is written unescaped, and an empty text gives empty output.
    const std::vector<Case> cases = {
        {{"ab"}, "<FONT\r\nCOLOR=\"#FF0000\">a</FONT><FONT\r\nCOLOR=\"#0000FF\">b</FONT>"},
        {{"--no-line-break", "--lower-case", "ab"},
         "<font color=\"#FF0000\">a</font><font color=\"#0000FF\">b</font>"},
        {{"--no-line-break", "abc"},
         Element("FF0000", "a") + Element("7F007F", "b") + Element("0000FF", "c")},
        {{"--no-line-break", "--three-colour", "abcde"},
         Element("FF0000", "a") + Element("FF7F00", "b") + Element("FFFF00", "c") +
             Element("7F7F7F", "d") + Element("0000FF", "e")},
        {{"--no-line-break", "--three-colour", "abcd"},
         Element("FF0000", "a") + Element("FFFF00", "b") + Element("7F7F7F", "c") +
             Element("0000FF", "d")},
        {{"--no-line-break", "--bold", "--italic", "--size", "3", "--face", face, "a"},
         "<B><I><FONT size=\"3\" face=\"" + faceBytes + "\">" + Element("FF0000", "a") +
             "</FONT></I></B>"},
        {{"--no-line-break", "--css", "--bold", "--italic", "--size=12px", "--face=" + face, "a"},
         "<SPAN STYLE=\"font-weight: bold;font-style: italic;font-family: " + faceBytes +
             ";font-size: 12px;\"><SPAN STYLE=\"COLOR: #FF0000\">a</SPAN></SPAN>"},
        {{"--no-line-break", "--start", "navy", "--end=00FF00", "ab"},
         Element("000080", "a") + Element("00FF00", "b")},
        {{"--no-line-break", "--end", "#AbCdEf", "--", "-x"},
         Element("FF0000", "-") + Element("ABCDEF", "x")},
        {{"--no-line-break", "\xF0\x9F\x98\x80<"},
         Element("FF0000", "\xF0\x9F\x98\x80") + Element("0000FF", "<")},
        {{""}, ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, 0) << c.arguments.join(' ').toStdString();
        // Empty text is the only case with no header at all.
        EXPECT_EQ(outcome.out, c.expected.isEmpty() ? QByteArray() : kHeader + c.expected)
            << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
    }
}

// With 83 characters the exact middle is index 41. Every element has the same length, so the slice
// at the header plus 41 elements is that character. Its expected colour pins the rounding there in
// both modes.
TEST(TintwaveCli, LongRunsKeepTheExtendedPrecisionPositions) {
    const QString text(83, u'x');
    const qsizetype element = Element("000000", "x").size();
    const QByteArray two = RunCli({"--no-line-break", text}).out;
    EXPECT_EQ(two.mid(kHeader.size() + 41 * element, element), Element("80007E", "x"));  // at 127
    const QByteArray three = RunCli({"--no-line-break", "--three-colour", text}).out;
    EXPECT_EQ(three.mid(kHeader.size() + 41 * element, element), Element("FFFE00", "x"));  // at 255
}

// With - as the text, only the first line of standard input is used: the leading UTF-8 byte order
// mark is dropped, and so are the CRLF and everything after it.
TEST(TintwaveCli, ReadsTheFirstLineOfStandardInput) {
    const Outcome outcome = RunCli({"--no-line-break", "-"},
                                   "\xEF\xBB\xBF"
                                   "ab\r\nignored\n");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, kHeader + Element("FF0000", "a") + Element("0000FF", "b"));
}

// With -o the markup goes to the file and standard output stays empty; the file keeps UTF-8 and
// the line-break form.
TEST(TintwaveCli, WritesTheMarkupFileAndThePreviewPage) {
    QTemporaryDir dir;
    const QString markupPath = dir.filePath("m.html"), pagePath = dir.filePath("p.html");
    const Outcome outcome = RunCli({"--background", "navy", "-o", markupPath, "--page", pagePath,
                                    "\xE3\x81\x82\xF0\x9F\x98\x80"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.out.isEmpty());
    const QByteArray markup = ReadFile(markupPath);
    EXPECT_EQ(markup,
              kHeader +
                  "<FONT\r\nCOLOR=\"#FF0000\">\xE3\x81\x82</FONT><FONT\r\nCOLOR=\"#0000FF\">"
                  "\xF0\x9F\x98\x80</FONT>");
    // The page's fixed head is the engine's; here: its bytes on disk.
    const QByteArray page = ReadFile(pagePath);
    // In the page body the first character has bytes that differ from the markup file's UTF-8, and
    // the emoji appears as a numeric character reference.
    EXPECT_TRUE(
        page.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"));
    // --background becomes the BODY background colour in the page's style block.
    EXPECT_TRUE(page.contains("\r\nBODY{background-color : #000080;}\r\n"));
    EXPECT_TRUE(page.endsWith("\r\n<body>\r\n" + kHeader +
                              "<FONT\r\nCOLOR=\"#FF0000\">\x82\xA0</FONT><FONT\r\n"
                              "COLOR=\"#0000FF\">&#x1F600;</FONT>\r\n</body>\r\n</html>\r\n"));
    // Every line feed in the page is part of a CRLF.
    EXPECT_EQ(page.count('\n'), page.count("\r\n"));
    EXPECT_EQ(page.count('\n'), 15 + 3 + 2);  // head, three markup lines, closing
}

TEST(TintwaveCli, WritesThePreviewPicture) {
    QTemporaryDir dir;
    // Both extensions, including upper-case .BMP, give a picture that QImage can read back.
    for (const char* name : {"p.png", "p.BMP"}) {
        const QString path = dir.filePath(name);
        const Outcome outcome =
            RunCli({"--background", "lime", "--preview-size", "20", "--image", path, "ab"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_GT(image.width(), 10);
        EXPECT_GT(image.height(), 10);
        // The top-right and bottom-left corners carry the lime background.
        EXPECT_EQ(image.pixel(image.width() - 1, 0), qRgb(0, 255, 0)) << name;
        EXPECT_EQ(image.pixel(0, image.height() - 1), qRgb(0, 255, 0)) << name;
    }
    // Only our own encoder writes its private "tpNg" chunk.
    EXPECT_TRUE(ReadFile(dir.filePath("p.png")).contains("tpNg"));
}

// Shared check for refusals: status 2, nothing on standard output, and one line on standard error
// that starts with the program name and ends in a line feed.
void ExpectOneErrorLine(const Outcome& outcome, const std::string& label) {
    EXPECT_EQ(outcome.exitCode, 2) << label;
    EXPECT_TRUE(outcome.out.isEmpty()) << label;
    EXPECT_TRUE(outcome.err.startsWith("tintwave-cli: ")) << label;
    EXPECT_EQ(outcome.err.count('\n'), 1) << label << ": " << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.endsWith('\n')) << label;
}

TEST(TintwaveCli, BadInputExitsWithStatus2AndWritesNothing) {
    QTemporaryDir dir;
    const QString file = dir.filePath("out.html");
    const QString picture = dir.filePath("out.png");
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath("link");
    // A symbolic link from another folder to dir, so a page path through it names the same file as
    // -o.
    ASSERT_TRUE(QFile::link(dir.path(), link));
    struct Case {
        QStringList arguments;
        QByteArray input = {};
        // The default empty error is contained in any message, so only the two long-text cases
        // check the wording.
        QByteArray error = {};
    };
    // Wider than PNG readers take: refused before the picture is drawn, in either format.
    const QByteArray longText(3'000'000, 'a');
    const QByteArray tooLarge = "is too large for a picture file";
    // Refused are bad colours, missing, extra or unfinished arguments, and a missing folder, .gif
    // or folder as output. So are an empty text or a zero preview size with a picture, --face with
    // --preview-font, and a value given to a switch. The same holds when the page and -o name one
    // file directly, through ./ or through the link.
    const std::vector<Case> cases = {
        {{"--frobnicate", "a"}},
        {{"--start", "#12345", "a"}},
        {{"--end", "GGHHII", "a"}},
        {{"--background", "transparent", "a"}},
        {{"--middle", "rgb(1,2,3)", "a"}},
        {{"-o", file}},
        {{"-o", file, "a", "b"}},
        {{"-o", file, "--start"}},
        {{"-o", file, "--page", dir.filePath("no/such/dir/page.html"), "a"}},
        {{"-o", file, "--image", dir.filePath("out.gif"), "a"}},
        {{"-o", file, "--image", picture, ""}},
        {{"-o", file, "--image", picture, "--preview-size", "0", "a"}},
        {{"-o", file, "--face", "A", "--preview-font", "B", "a"}},
        {{"-o", file, "--page", file, "a"}},
        {{"-o", file, "--page", dir.path() + "/./out.html", "a"}},
        {{"--page", link + "/out.html", "-o", file, "a"}},
        {{"-o", file, "--page", dir.path(), "a"}},  // a folder is no file to write
        {{"--bold=yes", "-o", file, "a"}},
        {{"-o", file, "--image", picture, "-"}, longText, tooLarge},
        {{"-o", file, "--image", dir.filePath("out.bmp"), "-"}, longText, tooLarge},
    };
    for (const Case& c : cases) {
        const std::string label = c.arguments.join(' ').toStdString();
        const Outcome outcome = RunCli(c.arguments, c.input);
        ExpectOneErrorLine(outcome, label);
        EXPECT_TRUE(outcome.err.contains(c.error)) << label << ": " << outcome.err.toStdString();
        // After every case the output folder must hold nothing, not even the -o file.
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << label;
    }
}

#ifdef Q_OS_UNIX
// The markup cannot reach standard output: the files already prepared are not left behind.
TEST(TintwaveCli, FailingStandardOutputLeavesNoFile) {
    QTemporaryDir dir;
    const QString page = dir.filePath("p.html"), picture = dir.filePath("p.png");
    for (const char* redirection : {">&-", "1</dev/null"}) {
        QProcess shell;
        // exec makes the shell's exit status the program's own, and $0 and $@ take the program
        // path and its arguments. The redirection either closes standard output or reopens it
        // read-only on /dev/null, so writing the markup fails.
        shell.start(QStringLiteral("/bin/sh"),
                    {"-c", QStringLiteral("exec \"$0\" \"$@\" %1").arg(redirection),
                     QStringLiteral(TINTWAVE_CLI), "--page", page, "--image", picture, "ab"});
        shell.waitForFinished(-1);
        ExpectOneErrorLine(
            {shell.exitCode(), shell.readAllStandardOutput(), shell.readAllStandardError()},
            redirection);
        // The page and picture named on the command line must not be left behind.
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << redirection;
    }
}

// A pipe or device named as an output is written, not replaced by a regular file.
TEST(TintwaveCli, WritesIntoAPipeInPlace) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo"), page = dir.filePath("p.html");
    const QByteArray fifoName = QFile::encodeName(fifo);
    // A FIFO in the temporary folder, readable and writable by the owner only.
    ASSERT_EQ(mkfifo(fifoName.constData(), 0600), 0);
    // A first run writes the page to a regular file, giving the bytes expected through the pipe.
    ASSERT_EQ(RunCli({"--page", page, "ab"}).exitCode, 0);
    const QByteArray markup = RunCli({"ab"}).out;
    struct Case {
        const char* option;
        QByteArray intoPipe;
        QByteArray out;
    };
    // With -o the pipe gets the markup and standard output stays empty; with --page the pipe gets
    // the page and the markup still goes to standard output.
    for (const Case& c : {Case{"-o", markup, {}}, Case{"--page", ReadFile(page), markup}}) {
        // Opened for reading first, so that the program's open does not wait; the output is
        // far smaller than the pipe's buffer, so all of it is there once the program has ended.
        const int reader = open(fifoName.constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const Outcome outcome = RunCli({c.option, fifo, "ab"});
        EXPECT_EQ(outcome.exitCode, 0) << c.option << ": " << outcome.err.toStdString();
        EXPECT_EQ(outcome.out, c.out) << c.option;
        // One read of up to 64 KiB takes everything the program wrote.
        QByteArray received(1 << 16, '\0');
        const ssize_t length = read(reader, received.data(), received.size());
        close(reader);
        EXPECT_EQ(received.left(length), c.intoPipe) << c.option;
        struct stat status {};
        // The path must still be a FIFO after the run.
        ASSERT_EQ(stat(fifoName.constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << c.option;
    }
}
#endif

TEST(TintwaveCli, HelpFitsIn80ColumnsAndShowsValuesInItsExamples) {
    const Outcome outcome = RunCli({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    const QList<QByteArray> lines = outcome.out.split('\n');
    for (const QByteArray& line : lines) {
        // Width is counted in UTF-16 units of each decoded line.
        EXPECT_LE(QString::fromUtf8(line).size(), 80) << line.toStdString();
    }
    // An option's heading is the option indented by two spaces and followed by a space.
    const auto heading = [&](const char* option) {
        return std::find_if(lines.begin(), lines.end(), [&](const QByteArray& line) {
            return line.startsWith(QByteArray("  ") + option + " ");
        });
    };
    // The example of an option with a value, after the lines of its description.
    for (const char* option :
         {"--start", "--middle", "--end", "--stops", "--blend", "--format", "--face", "--size",
          "--background", "--preview-font", "--preview-size", "--image", "--page", "-o"}) {
        // From the heading, the first later line starting with "e.g. " must name the option as its
        // second word and have at least a third word for the value.
        auto line = heading(option);
        ASSERT_NE(line, lines.end()) << option;
        while (line != lines.end() && !line->trimmed().startsWith("e.g. ")) ++line;
        ASSERT_NE(line, lines.end()) << option;
        const QList<QByteArray> words = line->trimmed().split(' ');
        ASSERT_GE(words.size(), 3) << option << ": " << line->toStdString();
        EXPECT_EQ(words[1], option);
    }
    // A switch is shown once, not again as its own example.
    for (const char* option : {"--three-colour", "--css", "--lower-case", "--no-line-break",
                               "--bold", "--italic", "--help", "--version"}) {
        // Each switch needs a heading but must appear in no "e.g. " example.
        ASSERT_NE(heading(option), lines.end()) << option;
        EXPECT_FALSE(outcome.out.contains(QByteArray("e.g. ") + option)) << option;
    }
    // --version output begins with the program name and a space.
    EXPECT_TRUE(RunCli({"--version"}).out.startsWith("tintwave-cli "));
}

// Two stops are the start and end colours, three the three-colour mode, byte for byte, on the
// lengths where the 80-bit positions and the split matter.
TEST(TintwaveCli, TwoAndThreeStopsAreTheTwoAndThreeColourModes) {
    // c has no #, so the colours come both with and without one.
    const QString a = "#00FF07", b = "#FF00C8", c = "0309FF";
    // Short lengths and lengths around 42 and 84 characters, plus one run of 100001 characters.
    for (int n : {1, 2, 3, 4, 41, 42, 43, 83, 84, 100001}) {
        // The long run comes through standard input, past the limit of one argument.
        const QByteArray text(n, 'x');
        // Texts over 1000 characters go through standard input, with - as the argument.
        const QStringList argument = n > 1000 ? QStringList{"-"} : QStringList{QString(text)};
        const QByteArray input = n > 1000 ? text : QByteArray();
        const Outcome two = RunCli(QStringList{"--start", a, "--end", b} + argument, input);
        EXPECT_EQ(RunCli(QStringList{"--stops", a + "," + b} + argument, input).out, two.out) << n;
        const Outcome three = RunCli(
            QStringList{"--three-colour", "--start", a, "--middle", b, "--end", c} + argument,
            input);
        EXPECT_EQ(RunCli(QStringList{"--stops", a + "," + b + "," + c} + argument, input).out,
                  three.out)
            << n;
        // Without bold, italic or face, each character is one FONT element, so the count equals n
        // in both modes.
        EXPECT_EQ(two.out.count("<FONT"), n);
        EXPECT_EQ(three.out.count("<FONT"), n);
    }
}

TEST(TintwaveCli, WritesEachFormat) {
    struct Case {
        QStringList arguments;
        QByteArray expected;
    };
    // oklab blending puts #8C53A2 on the middle character between red and blue, and a space after
    // the comma in --stops is accepted. json ends in a newline, bbcode and ansi carry no HTML
    // header, and ansi writes a 24-bit colour escape per character, then a reset and a newline.
    // The format name matches in any case.
    const std::vector<Case> cases = {
        {{"--format", "json", "--blend", "oklab", "--stops", "red, blue",
          "a\xF0\x9F\x98\x80"
          "c"},
         "[{\"char\": \"a\", \"color\": \"#FF0000\"}, "
         "{\"char\": \"\xF0\x9F\x98\x80\", \"color\": \"#8C53A2\"}, "
         "{\"char\": \"c\", \"color\": \"#0000FF\"}]\n"},
        {{"--format=bbcode", "--italic", "--start", "rebeccapurple", "ab"},
         "[i][color=#663399]a[/color][color=#0000FF]b[/color][/i]"},
        {{"--format", "ANSI", "--end", "lime", "ab"},
         "\x1B[38;2;255;0;0ma\x1B[38;2;0;255;0mb\x1B[0m\n"},
        {{"--format", "html", "--no-line-break", "--end", "lime", "a"},
         kHeader + Element("FF0000", "a")},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, 0) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.out, c.expected) << c.arguments.join(' ').toStdString();
    }
    // The preview page stays HTML whatever goes to standard output.
    QTemporaryDir dir;
    const QString page = dir.filePath("p.html");
    const Outcome json = RunCli({"--format", "json", "--page", page, "ab"});
    // Standard output carries the JSON array while the page file still holds the HTML header.
    EXPECT_TRUE(json.out.startsWith("[{"));
    EXPECT_TRUE(ReadFile(page).contains(kHeader));
}

// What a Unix user tries: the status and the first line the program writes (standard output
// when it succeeds, standard error when it refuses).
TEST(TintwaveCli, CommandLineDetails) {
    struct Case {
        QStringList arguments;
        int status;
        QByteArray firstLine;
    };
    // The prefix of every refusal line.
    const QByteArray usage = "tintwave-cli: ";
    // -o - means standard output, and colour names match in any case. After --, the line-break
    // form splits the first line right after <FONT. Sixteen stops are the maximum, and with one
    // character JSON shows only the first. A newline inside a value is shown as \x0a, so the
    // refusal stays on one line.
    const std::vector<Case> cases = {
        {{"-o", "-", "--no-line-break", "a"}, 0, kHeader + Element("FF0000", "a")},
        {{"--no-line-break", "--end", "RebeccaPurple", "ab"},
         0,
         kHeader + Element("FF0000", "a") + Element("663399", "b")},
        {{"-x"},
         2,
         usage + "unknown option -x (see --help); use -- before a text that starts with -"},
        {{"--", "-x"}, 0, kHeader + "<FONT"},
        {{"--page", "-", "a"}, 2, usage + "--page needs a file name; - is not one"},
        {{"--face", "A\"B", "a"},
         2,
         usage + "--face cannot hold the characters \" < >: it is written into the markup as it "
                 "stands"},
        {{"--size", "3><script>", "a"},
         2,
         usage + "--size cannot hold the characters \" < > [ ]: "
                 "it is written into the markup as it stands"},
        {{"--format", "bbcode", "--size", "1]x[/size", "a"}, 2, usage + "--size cannot hold"},
        {{"--stops", "red,blue", "--end", "navy", "a"},
         2,
         usage + "--stops replaces --start, --middle, --end and --three-colour; --end cannot go "
                 "with it"},
        {{"--three-colour", "--stops", "red,gold,blue", "a"}, 2, usage + "--stops replaces"},
        {{"--stops", "red", "a"}, 2, usage + "--stops needs 2 to 16 colours separated by commas"},
        {{"--stops", QString("red,").repeated(16) + "red", "a"},
         2,
         usage + "--stops needs 2 to 16"},
        {{"--stops", QString("red,").repeated(15) + "blue", "--format", "json", "a"},
         0,
         "[{\"char\": \"a\", \"color\": \"#FF0000\"}]"},
        {{"--stops", "red,#12,blue", "a"},
         2,
         usage + "bad colour \"#12\" in --stops: use #RRGGBB, RRGGBB or a CSS colour name"},
        {{"--blend", "lab", "a"}, 2, usage + "--blend needs srgb or oklab, not \"lab\""},
        {{"--format", "xml", "a"},
         2,
         usage + "--format needs html, bbcode, ansi or json, not \"xml\""},
        {{"--format", "json", "--bold", "a"}, 2, usage + "--bold has no effect with --format json"},
        {{"--css", "--format", "ansi", "a"}, 2, usage + "--css has no effect with --format ansi"},
        {{"--format", "bbcode", "--face", "Serif", "a"},
         2,
         usage + "--face has no effect with --format bbcode"},
        {{"--start", "red\nblue", "a"},
         2,
         usage + "bad colour \"red\\x0ablue\" for --start: use #RRGGBB, RRGGBB or a CSS colour "
                 "name"},
    };
    for (const Case& c : cases) {
        const std::string label = c.arguments.join(' ').toStdString();
        const Outcome outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.status) << label;
        // Successes are compared on standard output and refusals on standard error, and only as a
        // prefix of the first line.
        const QByteArray& shown = c.status == 0 ? outcome.out : outcome.err;
        EXPECT_TRUE(shown.split('\n').front().startsWith(c.firstLine))
            << label << ": " << shown.toStdString();
        if (c.status != 0) ExpectOneErrorLine(outcome, label);
    }
}

}  // namespace
