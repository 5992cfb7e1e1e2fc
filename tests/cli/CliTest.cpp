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

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Outcome RunCli(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(TINTWAVE_CLI), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

const QByteArray kHeader = "<!--Tintwave(http://tintwave.example.org/)-->";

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
        EXPECT_EQ(outcome.out, c.expected.isEmpty() ? QByteArray() : kHeader + c.expected)
            << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
    }
}

TEST(TintwaveCli, LongRunsKeepTheExtendedPrecisionPositions) {
    const QString text(83, u'x');
    const qsizetype element = Element("000000", "x").size();
    const QByteArray two = RunCli({"--no-line-break", text}).out;
    EXPECT_EQ(two.mid(kHeader.size() + 41 * element, element), Element("80007E", "x"));  // at 127
    const QByteArray three = RunCli({"--no-line-break", "--three-colour", text}).out;
    EXPECT_EQ(three.mid(kHeader.size() + 41 * element, element), Element("FFFE00", "x"));  // at 255
}

TEST(TintwaveCli, ReadsTheFirstLineOfStandardInput) {
    const Outcome outcome = RunCli({"--no-line-break", "-"},
                                   "\xEF\xBB\xBF"
                                   "ab\r\nignored\n");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, kHeader + Element("FF0000", "a") + Element("0000FF", "b"));
}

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
    EXPECT_TRUE(
        page.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"));
    EXPECT_TRUE(page.contains("\r\nBODY{background-color : #000080;}\r\n"));
    EXPECT_TRUE(page.endsWith("\r\n<body>\r\n" + kHeader +
                              "<FONT\r\nCOLOR=\"#FF0000\">\x82\xA0</FONT><FONT\r\n"
                              "COLOR=\"#0000FF\">&#x1F600;</FONT>\r\n</body>\r\n</html>\r\n"));
    EXPECT_EQ(page.count('\n'), page.count("\r\n"));
    EXPECT_EQ(page.count('\n'), 15 + 3 + 2);  // head, three markup lines, closing
}

TEST(TintwaveCli, WritesThePreviewPicture) {
    QTemporaryDir dir;
    for (const char* name : {"p.png", "p.BMP"}) {
        const QString path = dir.filePath(name);
        const Outcome outcome =
            RunCli({"--background", "lime", "--preview-size", "20", "--image", path, "ab"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_GT(image.width(), 10);
        EXPECT_GT(image.height(), 10);
        EXPECT_EQ(image.pixel(image.width() - 1, 0), qRgb(0, 255, 0)) << name;
        EXPECT_EQ(image.pixel(0, image.height() - 1), qRgb(0, 255, 0)) << name;
    }
    // Only our own encoder writes its private "tpNg" chunk.
    EXPECT_TRUE(ReadFile(dir.filePath("p.png")).contains("tpNg"));
}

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
    ASSERT_TRUE(QFile::link(dir.path(), link));
    const std::vector<QStringList> cases = {
        {"--frobnicate", "a"},
        {"--start", "#12345", "a"},
        {"--end", "GGHHII", "a"},
        {"--background", "transparent", "a"},
        {"--middle", "rgb(1,2,3)", "a"},
        {"-o", file},
        {"-o", file, "a", "b"},
        {"-o", file, "--start"},
        {"-o", file, "--page", dir.filePath("no/such/dir/page.html"), "a"},
        {"-o", file, "--image", dir.filePath("out.gif"), "a"},
        {"-o", file, "--image", picture, ""},
        {"-o", file, "--image", picture, "--preview-size", "0", "a"},
        {"-o", file, "--face", "A", "--preview-font", "B", "a"},
        {"-o", file, "--page", file, "a"},
        {"-o", file, "--page", dir.path() + "/./out.html", "a"},
        {"--page", link + "/out.html", "-o", file, "a"},
        {"-o", file, "--page", dir.path(), "a"},  // a folder is no file to write
        {"--bold=yes", "-o", file, "a"},
    };
    for (const QStringList& arguments : cases) {
        const std::string label = arguments.join(' ').toStdString();
        ExpectOneErrorLine(RunCli(arguments), label);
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
        shell.start(QStringLiteral("/bin/sh"),
                    {"-c", QStringLiteral("exec \"$0\" \"$@\" %1").arg(redirection),
                     QStringLiteral(TINTWAVE_CLI), "--page", page, "--image", picture, "ab"});
        shell.waitForFinished(-1);
        ExpectOneErrorLine(
            {shell.exitCode(), shell.readAllStandardOutput(), shell.readAllStandardError()},
            redirection);
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << redirection;
    }
}

// A pipe or device named as an output is written, not replaced by a regular file.
TEST(TintwaveCli, WritesIntoAPipeInPlace) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo"), page = dir.filePath("p.html");
    const QByteArray fifoName = QFile::encodeName(fifo);
    ASSERT_EQ(mkfifo(fifoName.constData(), 0600), 0);
    ASSERT_EQ(RunCli({"--page", page, "ab"}).exitCode, 0);
    const QByteArray markup = RunCli({"ab"}).out;
    struct Case {
        const char* option;
        QByteArray intoPipe;
        QByteArray out;
    };
    for (const Case& c : {Case{"-o", markup, {}}, Case{"--page", ReadFile(page), markup}}) {
        // Opened for reading first, so that the program's open does not wait; the output is
        // far smaller than the pipe's buffer, so all of it is there once the program has ended.
        const int reader = open(fifoName.constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const Outcome outcome = RunCli({c.option, fifo, "ab"});
        EXPECT_EQ(outcome.exitCode, 0) << c.option << ": " << outcome.err.toStdString();
        EXPECT_EQ(outcome.out, c.out) << c.option;
        QByteArray received(1 << 16, '\0');
        const ssize_t length = read(reader, received.data(), received.size());
        close(reader);
        EXPECT_EQ(received.left(length), c.intoPipe) << c.option;
        struct stat status {};
        ASSERT_EQ(stat(fifoName.constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << c.option;
    }
}
#endif

TEST(TintwaveCli, HelpListsEveryOptionWithAnExample) {
    const Outcome outcome = RunCli({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    const QList<QByteArray> lines = outcome.out.split('\n');
    for (const char* option :
         {"--start", "--middle", "--end", "--three-colour", "--css", "--lower-case",
          "--no-line-break", "--bold", "--italic", "--face", "--size", "--background",
          "--preview-font", "--preview-size", "--image", "--page", "-o", "--help", "--version"}) {
        const auto heading = std::find_if(lines.begin(), lines.end(), [&](const QByteArray& line) {
            return line.startsWith(QByteArray("  ") + option + " ");
        });
        ASSERT_NE(heading, lines.end()) << option;
        ASSERT_NE(heading + 1, lines.end()) << option;
        const QByteArray example = (heading + 1)->trimmed(),
                         expected = QByteArray("e.g. ") + option;
        EXPECT_TRUE(example == expected || example.startsWith(expected + ' '))
            << option << ": " << example.toStdString();
    }
    EXPECT_TRUE(RunCli({"--version"}).out.startsWith("tintwave-cli "));
}

}  // namespace
