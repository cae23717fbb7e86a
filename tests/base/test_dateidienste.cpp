// File and program services: names, temporary files, copying, deleting,
// GUIDs, UTF-8 rewriting, help and web pages, the abort poll and the
// out-of-memory stop.
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/abortpoll.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Bytes go out as given, since no text mode is set. ASSERT_TRUE leaves only this helper, so a
// failed open marks the test as failed while its body runs on. The file closes when f goes out of
// scope, so the caller can look at it at once.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array, just like an empty file. The comparisons
// below therefore use texts that are not empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FileServices, FirstFreeNonameName)
{
    const QString folder = platform::newTestFolder();
    EXPECT_EQ(freiernonamedateiname(folder + QStringLiteral("bericht.kzq")),
              folder + QStringLiteral("Noname0.kzq"));
    // The number is looked for per extension: 0 and 1 are taken for .kzq, while Noname2.txt does
    // not block Noname2.kzq. The name part of the argument plays no role, so a wildcard gives the
    // same answer.
    writeAll(folder + QStringLiteral("Noname0.kzq"), "");
    writeAll(folder + QStringLiteral("Noname1.kzq"), "");
    writeAll(folder + QStringLiteral("Noname2.txt"), "");
    EXPECT_EQ(freiernonamedateiname(folder + QStringLiteral("bericht.kzq")),
              folder + QStringLiteral("Noname2.kzq"));
    EXPECT_EQ(freiernonamedateiname(folder + QStringLiteral("*.kzq")),
              folder + QStringLiteral("Noname2.kzq"));
    // Without an extension the wanted name is plain Noname0, which is still free although
    // Noname0.kzq exists.
    EXPECT_EQ(freiernonamedateiname(folder + QStringLiteral("ohne")), folder + QStringLiteral("Noname0"));
    // A pattern stored by a Windows installation keeps its folder as written.
    EXPECT_EQ(freiernonamedateiname(QStringLiteral("C:\\Daten\\*.kzq")),
              QStringLiteral("C:\\Daten\\Noname0.kzq"));
}

TEST(FileServices, TemporaryFilesAreNewPrivateAndNeverShared)
{
    const QString temp = platform::privateTempFolder();
    QSet<QString> names;
    for (int i = 0; i < 50; ++i) {
        // The call does more than invent a name: the file is there afterwards, empty, and so holds
        // its name against the next call.
        const QString name = holetempdateiname();
        ASSERT_FALSE(name.isEmpty());
        EXPECT_TRUE(name.startsWith(temp + QStringLiteral("~tm"))) << name.toStdString();
        EXPECT_TRUE(QFileInfo(name).isFile());
        EXPECT_EQ(QFileInfo(name).size(), 0);
        // In Qt's permission flags 0x0077 covers the read, write and execute bits of group and
        // others. All of them must be off.
        EXPECT_EQ(QFile::permissions(name) & QFileDevice::Permissions(0x0077), QFileDevice::Permissions())
            << "only the owner may read it";
        // The set swallows duplicates, so a size of 50 after 50 calls proves that no name came
        // twice.
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 50);

    // Two programs at once in the same folder (a forked copy of this one
    // even shares the random state) never receive the same file.
    int pipefd[2];
    // The pipe has to exist before the fork, so that both processes inherit its two ends.
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only writes. It sends its names as one block, each ended by a newline, and
        // reports a short write through exit code 1.
        close(pipefd[0]);
        QByteArray out;
        for (int i = 0; i < 50; ++i)
            out += holetempdateiname().toUtf8() + '\n';
        const ssize_t written = write(pipefd[1], out.constData(), size_t(out.size()));
        // _exit ends the child without running exit handlers or destructors, and keeps it from
        // going on with the parent's remaining tests.
        _exit(written == out.size() ? 0 : 1);
    }
    // The parent must give up its own copy of the write end. Otherwise read would wait for more
    // data for good, because the end of the pipe is reported only when no writer is left.
    close(pipefd[1]);
    QStringList mine;
    for (int i = 0; i < 50; ++i)
        mine << holetempdateiname();
    QByteArray theirs;
    char buffer[4096];
    ssize_t n = 0;
    // One read may return just a part of the block and cut a name in two, so the bytes are
    // gathered first and decoded as a whole further down.
    while ((n = read(pipefd[0], buffer, sizeof buffer)) > 0)
        theirs.append(buffer, n);
    close(pipefd[0]);
    int status = 0;
    // The wait comes after the pipe has been drained. The other way round, a child blocked on a
    // full pipe and a waiting parent would hold each other up.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QSet<QString> all(mine.begin(), mine.end());
    // The newline after the last name would give an empty extra entry, hence SkipEmptyParts.
    const QStringList theirNames = QString::fromUtf8(theirs).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(theirNames.size(), 50);
    for (const QString& name : theirNames)
        all.insert(name);
    // 50 names from here and 50 from the child make 100 only if the two sets do not overlap.
    EXPECT_EQ(all.size(), 100);
}

TEST(FileServices, TimedTemporaryName)
{
    const QString name = holezeittempdateiname(QStringLiteral("Autosave"), QStringLiteral("kzq"));
    EXPECT_TRUE(name.startsWith(platform::privateTempFolder() + QStringLiteral("Autosave")))
        << name.toStdString();
    EXPECT_TRUE(name.endsWith(QLatin1String(".kzq")));
    // A time written with colons would not do in a Windows file name. The size check then shows
    // that something stands between the prefix and the extension: the bare "Autosave.kzq" has 12
    // characters.
    EXPECT_FALSE(filePart(name).contains(QLatin1Char(':')));
    EXPECT_GT(filePart(name).size(), QStringLiteral("Autosave.kzq").size());
}

TEST(FileServices, DeleteCopyAndLockedTest)
{
    const QString folder = platform::newTestFolder();
    const QString a = folder + QStringLiteral("a.txt");
    const QString b = folder + QStringLiteral("b.txt");
    const QString ro = folder + QStringLiteral("ro.txt");
    writeAll(a, "neu\r\n");
    writeAll(b, "alt\r\n");
    writeAll(ro, "geschützt\r\n");
    // Only the owner's read right is left, so the file exists but is not to be written. That is
    // what the locked test and the refused copy below rest on.
    QFile::setPermissions(ro, QFile::ReadOwner);

    EXPECT_FALSE(dateiistgesperrt(a));
    EXPECT_TRUE(dateiistgesperrt(ro));
    // A missing file and a folder both count as not locked. A false result therefore does not mean
    // that there is a file to write to.
    EXPECT_FALSE(dateiistgesperrt(folder + QStringLiteral("fehlt.txt")));
    EXPECT_FALSE(dateiistgesperrt(folder));

    EXPECT_TRUE(kopieredatei(a, b));
    EXPECT_EQ(readAll(b), QByteArray("neu\r\n"));
    EXPECT_TRUE(kopieredatei(a, folder + QStringLiteral("c.txt")));
    EXPECT_EQ(readAll(folder + QStringLiteral("c.txt")), QByteArray("neu\r\n"));
    // A copy from a missing source must fail before it touches the target, which is why b is read
    // again afterwards.
    EXPECT_FALSE(kopieredatei(folder + QStringLiteral("fehlt.txt"), b));
    EXPECT_EQ(readAll(b), QByteArray("neu\r\n"));
    EXPECT_FALSE(kopieredatei(a, ro));
    EXPECT_EQ(readAll(ro), QByteArray("geschützt\r\n"));
    EXPECT_FALSE(kopieredatei(folder, b));

    EXPECT_FALSE(loeschedatei(folder + QStringLiteral("fehlt.txt")));
    EXPECT_FALSE(loeschedatei(folder));
    EXPECT_TRUE(loeschedatei(b));
    EXPECT_FALSE(QFileInfo::exists(b));
}

TEST(FileServices, GuidsInRegistryForm)
{
    const QRegularExpression form(
        QStringLiteral(R"(^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$)"));
    const QString a = neueguid();
    const QString b = neueguid();
    // 38 characters are 32 hex digits, 4 hyphens and 2 braces. The pattern allows capital letters
    // only.
    EXPECT_EQ(a.size(), 38);
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

TEST(FileServices, RewriteAsUtf8)
{
    const QString path = platform::newTestFolder() + QStringLiteral("legende.txt");
    // The literal is split before each "e" because a hex escape takes in as many hex digits as
    // follow, and "e" is one: \xDFe would be a single number. The input mixes a bare line feed, a
    // CR LF and a last line without an end.
    writeAll(path, QByteArray("Gr\xF6\xDF"
                              "e\nMa\xDF"
                              "e \x80\r\nletzte"));
    ASSERT_TRUE(dateinachutf8(path));
    // Three things change: the byte order mark is put in front, the single-byte characters become
    // UTF-8 sequences (F6 turns into C3 B6, 80 into E2 82 AC), and each line, the last one too,
    // ends in CR LF.
    const QByteArray utf8("\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
                          "e\r\nMa\xC3\x9F"
                          "e \xE2\x82\xAC\r\nletzte\r\n");
    EXPECT_EQ(readAll(path), utf8);
    // Done twice, the file stays as it is.
    ASSERT_TRUE(dateinachutf8(path));
    EXPECT_EQ(readAll(path), utf8);
    EXPECT_FALSE(dateinachutf8(path + QStringLiteral(".fehlt")));
}

TEST(FileServices, FileTimes)
{
    const QString path = platform::newTestFolder() + QStringLiteral("zeit.txt");
    writeAll(path, "x");
    const QDateTime when(QDate(2021, 11, 1), QTime(14, 5, 9));
    QFile f(path);
    // Qt sets a file time only on an open file, so the file is opened just for that and closed
    // before its times are read.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();
    QDateTime erstellt, zugriff, geschrieben;
    ASSERT_TRUE(holedateizeiten(path, erstellt, zugriff, geschrieben));
    EXPECT_EQ(geschrieben, when);
    EXPECT_TRUE(erstellt.isValid());
    EXPECT_TRUE(zugriff.isValid());
    EXPECT_EQ(holedateidatum(path), QLocale::system().toString(when.date(), QLocale::ShortFormat));
    // Only the minutes are looked for, because the system's locale decides between forms such as
    // 14:05 and 2:05 PM.
    EXPECT_TRUE(holedateiuhrzeit(path).contains(QStringLiteral("05")))
        << holedateiuhrzeit(path).toStdString();

    EXPECT_FALSE(holedateizeiten(path + QStringLiteral("x"), erstellt, zugriff, geschrieben));
    // For a missing file the date routine answers with today's date instead of an empty text,
    // while holedateizeiten reports the failure.
    EXPECT_EQ(holedateidatum(path + QStringLiteral("x")),
              QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

TEST(FileServices, LayerBits)
{
    quint32 maske = 0;
    // Layers count from 1, bits from 0: layer 25 is bit 24, layer 1 is bit 0. Setting a set bit or
    // clearing a clear one succeeds and changes nothing, so the call does not toggle.
    EXPECT_TRUE(setzeebenenbit(maske, 25, true));
    EXPECT_EQ(maske, 1u << 24);
    EXPECT_TRUE(setzeebenenbit(maske, 1, true));
    EXPECT_TRUE(setzeebenenbit(maske, 1, true));
    EXPECT_EQ(maske, (1u << 24) | 1u);
    EXPECT_TRUE(setzeebenenbit(maske, 3, false));
    EXPECT_TRUE(setzeebenenbit(maske, 3, false));
    EXPECT_EQ(maske, (1u << 24) | 1u);
    // The numbers just outside 1 to 25, a negative one and 32 are refused, and the mask must come
    // through unchanged.
    for (int n : {0, 26, -1, 32}) {
        EXPECT_FALSE(setzeebenenbit(maske, n, true)) << n;
        EXPECT_EQ(maske, (1u << 24) | 1u);
    }
}

// Help and web pages use a data folder of the test's own.
class Help : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data = platform::newTestFolder();
        platform::setDataFolderForTests(data);
        platform::clearDesktopRequests();
    }
    // The data folder, the hooks and the list of requests belong to the whole process. Left as
    // they are, they would reach into the tests that follow.
    void TearDown() override
    {
        platform::setDataFolderForTests(QString());
        setTranslationServices({});
        setProgramMessageBox({});
        platform::clearDesktopRequests();
    }
    // Sets only the third service, the one that tells the language; the other two stay empty. The
    // number is captured by value because the function is called after this method has returned.
    void useLanguage(int language)
    {
        setTranslationServices({{}, {}, [language] { return language; }});
    }
    QString data;
};

TEST_F(Help, ManualInTheLanguageOfTheProgram)
{
    QDir(data).mkpath(QStringLiteral("manuals"));
    writeAll(data + QStringLiteral("manuals/Quor_man-d.pdf"), "%PDF");
    writeAll(data + QStringLiteral("manuals/quor_man-e.pdf"), "%PDF");
    writeAll(data + QStringLiteral("manuals/quor_man-esp.pdf"), "%PDF");
    struct Fall {
        int language;
        QString file;
    };
    // The file names do not follow one rule: the German one starts with a capital, and Russian is
    // served by the -esp file.
    const Fall faelle[] = {{SpracheDeutsch, "manuals/Quor_man-d.pdf"},
                           {SpracheEnglisch, "manuals/quor_man-e.pdf"},
                           {SpracheRussisch, "manuals/quor_man-esp.pdf"}};
    for (const Fall& f : faelle) {
        useLanguage(f.language);
        platform::clearDesktopRequests();
        EXPECT_TRUE(zeigehilfe(nullptr, QStringLiteral("QUOR.HLP"), QStringLiteral("Index"), true, 1));
        EXPECT_EQ(platform::desktopRequests(), QStringList({QStringLiteral("file:") + data + f.file}));
    }
    platform::clearDesktopRequests();
    // Closing the help counts as a success but opens nothing, even though the manuals are there.
    EXPECT_TRUE(zeigehilfe(nullptr, QStringLiteral("quor.hlp"), QString(), true, kHilfeBeenden));
    EXPECT_TRUE(platform::desktopRequests().isEmpty());
}

TEST_F(Help, AMissingManualIsReportedInTheProgramMessageBox)
{
    QStringList call;
    // The brackets mark each text that went through translation. In the expected call the path and
    // the button stand without them, so those two are passed on as they are.
    setTranslationServices(
        {[](const QString& t) { return QStringLiteral("[") + t + QStringLiteral("]"); }, {}, {}});
    setProgramMessageBox(
        [&call](const QString& titel, const QString& text, const QString& knoepfe, int flags, int) {
            call << titel << text << knoepfe << QString::number(flags);
            return 1;
        });
    EXPECT_TRUE(zeigehilfe(nullptr, QStringLiteral("Quor.hlp"), QString(), true, 1));
    // The box takes its lines in one string, each ended by a bar. With no language service set,
    // the German manual is the one looked for.
    EXPECT_EQ(call, QStringList({"[Fehler]", "[Datei]|" + data + "Manuals/quor_man-d.pdf|[nicht gefunden]!|",
                                 "OK      |", "1"}));
    EXPECT_TRUE(platform::desktopRequests().isEmpty());

    // Without a registered box the platform's box shows the same lines.
    setProgramMessageBox({});
    setTranslationServices({});
    platform::ModalRequest seen;
    // The answer is queued before the call, since the box is answered while zeigehilfe is still
    // running. The request is copied so that it can be checked afterwards.
    platform::queueResponder([&seen](platform::ModalRequest& m) {
        seen = m;
        return 1;
    });
    zeigehilfe(nullptr, QStringLiteral("Quor.hlp"), QString(), true, 1);
    EXPECT_EQ(seen.title, QStringLiteral("Fehler"));
    EXPECT_EQ(seen.text, "Datei\n" + data + "Manuals/quor_man-d.pdf\nnicht gefunden!");
    EXPECT_EQ(seen.buttons, QStringList({"OK      "}));
}

TEST_F(Help, LocalWebHelpElseOnlineHelp)
{
    // The three calls cover the choice in turn: no local page and no language service gives the
    // German online help, Spanish gives the English one, and once a local German index exists it
    // is preferred. The requests are not cleared in between, so the list shows the order.
    EXPECT_TRUE(zeigehilfe(nullptr, QStringLiteral("Quor.hlp"), QString(), false, 1));
    useLanguage(SpracheSpanisch);
    zeigehilfe(nullptr, QStringLiteral("Quor.hlp"), QString(), false, 1);
    QDir(data).mkpath(QStringLiteral("WebHelp/de"));
    writeAll(data + QStringLiteral("WebHelp/de/Index.htm"), "<html/>");
    useLanguage(SpracheDeutsch);
    zeigehilfe(nullptr, QStringLiteral("Quor.hlp"), QString(), false, 1);
    EXPECT_EQ(platform::desktopRequests(), QStringList({kOnlineHilfe + "quor/de/", kOnlineHilfe + "quor/en/",
                                                        "file:" + data + "WebHelp/de/Index.htm"}));
}

TEST_F(Help, WebSiteAndContactPage)
{
    oeffnewebseite();
    oeffnekontaktseite();
    // The second service alone decides between the German and the English contact page.
    setTranslationServices({{}, [] { return true; }, {}});
    oeffnekontaktseite();
    EXPECT_EQ(platform::desktopRequests(),
              QStringList({kWebseite + "/", kWebseite + "/kontakt/", kWebseite + "/en/contact/"}));
    EXPECT_FALSE(kWebseite.contains(QLatin1String("vrd"), Qt::CaseInsensitive));
}

// Counts the right clicks that really reach the window, as opposed to those the poll takes out of
// the queue.
struct RightClicks : platform::ClientHandler {
    int rightDowns = 0;
    void rightDown(int, int) override { ++rightDowns; }
};

TEST(AbortPoll, RightClickStopsScreenRunsButNotPrintouts)
{
    RightClicks handler;
    platform::FrameHandler frameHandler;
    platform::FrameWindow frame(QStringLiteral("t"), &frameHandler, &handler);
    frame.showMaximized();
    platform::processEvents();
    // The poll finds its window through this global pointer, so it has to be set before the first
    // question.
    hclientfenster = &frame.client();

    // The poll looks at the queue at most once in its interval: each ask
    // here comes as late as the next look of a long run.
    auto spaeter = [] { std::this_thread::sleep_for(kAbbruchabfrageabstand); };
    ausgabegeraet = 0;
    spaeter();
    EXPECT_FALSE(pruefeabbruchrechtsklick());
    platform::postMousePress(frame.client(), platform::MouseButton::Right, 20, 20);
    spaeter();
    // The poll takes the press out of the queue. The next question therefore gets false again, and
    // one click stops one run only.
    EXPECT_TRUE(pruefeabbruchrechtsklick());
    spaeter();
    EXPECT_FALSE(pruefeabbruchrechtsklick());

    // During a printout the press is not taken; it reaches the window later.
    ausgabegeraet = 10;
    platform::postMousePress(frame.client(), platform::MouseButton::Right, 20, 20);
    spaeter();
    EXPECT_FALSE(pruefeabbruchrechtsklick());
    ausgabegeraet = 0;
    // Still 0: the first press was used up by the poll, and the second is waiting in the queue.
    // After processEvents the count is 1 and not 2, which confirms both.
    EXPECT_EQ(handler.rightDowns, 0);
    platform::processEvents();
    EXPECT_EQ(handler.rightDowns, 1);

    // The pointer is cleared before the window is destroyed, so it never points to a client that
    // is gone. Without a window the poll answers false.
    hclientfenster = nullptr;
    EXPECT_FALSE(pruefeabbruchrechtsklick());
    frame.destroy();
}

TEST(OutOfMemory, ShowsTheMessageAndEndsTheProgram)
{
    // In this style the test program is started afresh for the check instead of going on in a bare
    // fork, which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::queueResponder([](platform::ModalRequest& m) {
                // This runs in the child process, where a failed EXPECT would not be counted by
                // the parent. A wrong text or button is therefore turned into exit code 3, which
                // does not match the expected 0.
                if (m.text != QStringLiteral("Fehler\nZu wenig Speicher !") ||
                    m.buttons != QStringList({"OK"}))
                    std::_Exit(3);
                return 1;
            });
            meldezuwenigspeicher();
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
