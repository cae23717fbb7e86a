// Text files in the Windows code pages, tests on files, long names, stored
// path splitting and the lookup of the program's own files.
#include "base/dateien.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace
{

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The code point of every byte in the given code page according to the
// system's iconv (-1: iconv does not assign the byte), or nothing when no
// iconv is installed. Each byte is sent on a line of its own; iconv -c drops
// unassigned bytes, which leaves their lines empty.
std::optional<std::array<int, 256>> iconvTable(const char* codepage)
{
    const QString iconv = QStandardPaths::findExecutable(QStringLiteral("iconv"));
    if (iconv.isEmpty())
        return std::nullopt;
    QByteArray input;
    for (int b = 0; b < 256; ++b) {
        input.append(char(b));
        input.append('\n');
    }
    QProcess p;
    p.start(iconv, {QStringLiteral("-c"), QStringLiteral("-f"), QString::fromLatin1(codepage),
                    QStringLiteral("-t"), QStringLiteral("UTF-32LE")});
    if (!p.waitForStarted())
        return std::nullopt;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished())
        return std::nullopt;
    const QByteArray out = p.readAllStandardOutput();
    std::vector<int> tokens;
    for (qsizetype i = 0; i + 3 < out.size(); i += 4) {
        const auto* u = reinterpret_cast<const unsigned char*>(out.constData() + i);
        tokens.push_back(int(u[0] | (u[1] << 8) | (u[2] << 16) | (u[3] << 24)));
    }
    std::array<int, 256> table{};
    size_t t = 0;
    auto next = [&]() { return t < tokens.size() ? tokens[t++] : -2; };
    for (int b = 0; b < 256; ++b) {
        if (b == '\n') {
            table[b] = next();
            next();
            continue;
        }
        const int token = next();
        if (token == '\n') {
            table[b] = -1;
        } else {
            table[b] = token;
            next();
        }
    }
    return table;
}

// The same from Python's codecs, used where iconv is missing.
std::optional<std::array<int, 256>> pythonTable(const char* codepage)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys\nfor b in range(256):\n"
                            "    try: print(ord(bytes([b]).decode(sys.argv[1])))\n"
                            "    except UnicodeDecodeError: print(-1)\n"),
             QString::fromLatin1(codepage)});
    if (!p.waitForFinished() || p.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    if (lines.size() < 256)
        return std::nullopt;
    std::array<int, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = lines[b].toInt();
    return table;
}

TEST(TextFiles, AllBytesOfBothCodePagesMatchTheSystemTablesAndRoundTrip)
{
    struct Page {
        const char* name;
        TextEncoding encoding;
        QString (*decode)(QByteArrayView);
    };
    const Page pages[] = {{"CP1252", TextEncoding::Ansi, platform::fromCp1252},
                          {"CP850", TextEncoding::Oem, platform::fromCp850}};
    bool compared = false;
    for (const Page& page : pages) {
        auto table = iconvTable(page.name);
        if (!table)
            table = pythonTable(page.name);
        if (table) {
            compared = true;
            for (int b = 0; b < 256; ++b) {
                const int ours = page.decode(QByteArray(1, char(b))).at(0).unicode();
                // Windows gives the five bytes CP1252 leaves unassigned the
                // control character of the same number.
                const int expected = (*table)[b] < 0 ? b : (*table)[b];
                EXPECT_EQ(ours, expected) << page.name << " byte " << b;
            }
        }

        // Every byte except the line ends survives a write and a read.
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                bytes.append(char(b));
        const QString path = platform::newTestFolder() + QStringLiteral("alle.txt");
        TextFileWriter w;
        ASSERT_TRUE(oeffnetextschreiben(w, path, page.encoding));
        w.writeLine(page.decode(bytes));
        ASSERT_TRUE(w.commit()) << w.errorString().toStdString();
        EXPECT_EQ(w.unmappedCharacters(), 0);
        EXPECT_EQ(readAll(path), bytes + "\r\n");
        TextFileReader r;
        ASSERT_TRUE(oeffnetextlesen(r, path, 1, page.encoding));
        EXPECT_EQ(r.readLine(), page.decode(bytes));
        EXPECT_TRUE(r.atEnd());
    }
    if (!compared)
        GTEST_SKIP() << "neither iconv nor /usr/bin/python3 is installed; tables not compared";
}

TEST(TextFiles, WriterEndsLinesWithCrLfAndCountsWhatTheCodePageCannotHold)
{
    const QString path = platform::newTestFolder() + QStringLiteral("a.txt");
    TextFileWriter w;
    ASSERT_TRUE(oeffnetextschreiben(w, path));
    w.writeLine(QStringLiteral("Größe 5 €"));
    w.write(QStringLiteral("a?"));
    w.writeLine(QStringLiteral("\u4e2d"));
    w.writeLine();
    EXPECT_EQ(w.lineNumber(), 3);
    EXPECT_EQ(w.unmappedCharacters(), 1);
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(readAll(path), QByteArray("Gr\xF6\xDF"
                                        "e 5 \x80\r\na??\r\n\r\n"));

    TextFileWriter u;
    ASSERT_TRUE(oeffnetextschreiben(u, path, TextEncoding::Utf8, true));
    u.writeLine(QStringLiteral("Größe"));
    ASSERT_TRUE(u.commit());
    EXPECT_EQ(readAll(path), QByteArray("\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
                                        "e\r\n"));
}

TEST(TextFiles, ReaderAcceptsEveryLineEndAndTellsFileAndLineOfAnError)
{
    const QString path = platform::newTestFolder() + QStringLiteral("b.txt");
    writeAll(path, QByteArray("eins\r\nzwei\ndrei\rvier\r\n\r\nsechs"));
    TextFileReader r;
    ASSERT_TRUE(oeffnetextlesen(r, path, 0));
    QStringList lines;
    std::vector<bool> ended;
    while (!r.atEnd()) {
        lines << r.readLine();
        ended.push_back(r.lineEnded());
    }
    EXPECT_EQ(lines, QStringList({"eins", "zwei", "drei", "vier", "", "sechs"}));
    // The last line has no line end: a file cut off there may have lost
    // the rest of it.
    EXPECT_EQ(ended, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(r.lineNumber(), 6);
    EXPECT_FALSE(r.hasError());

    // Reading past the end is an error of the line after the last one read.
    QString line;
    EXPECT_FALSE(r.readLine(line));
    EXPECT_EQ(r.errorString(), QStringLiteral("Unerwartetes Dateiende"));
    EXPECT_EQ(r.errorMessage(), path + QStringLiteral(", Zeile 6: Unerwartetes Dateiende"));

    // A reader's own complaint names the line just read; the first error stays.
    ASSERT_TRUE(oeffnetextlesen(r, path, 0));
    r.readLine();
    r.readLine();
    r.setError(QStringLiteral("Keine Zahl"));
    r.setError(QStringLiteral("später"));
    EXPECT_EQ(r.errorLine(), 2);
    EXPECT_EQ(r.errorMessage(), path + QStringLiteral(", Zeile 2: Keine Zahl"));
}

/// A device that gives its bytes and then fails to read.
class BrechendesGeraet : public QIODevice
{
  public:
    explicit BrechendesGeraet(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }

  protected:
    qint64 readData(char* data, qint64 max) override
    {
        if (m_pos >= m_bytes.size()) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = std::min<qint64>(max, m_bytes.size() - m_pos);
        std::memcpy(data, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray m_bytes;
    qint64 m_pos = 0;
};

/// Everything a reader gives for `bytes`, line by line, until its first
/// error: each line's bytes, number, end-of-file state and whether it
/// ended, then the error.
QStringList leseprotokoll(TextFileReader& r)
{
    QStringList p;
    for (int i = 0; i < 100000; ++i) {
        const bool ende = r.atEnd();
        QByteArrayView zeile;
        if (!r.readRawView(zeile))
            break;
        p << QStringLiteral("%1 %2 [%3] %4")
                 .arg(ende)
                 .arg(r.lineNumber())
                 .arg(QString::fromLatin1(zeile.toByteArray().toHex()))
                 .arg(r.lineEnded());
    }
    p << QStringLiteral("%1 at line %2, end %3").arg(r.errorString()).arg(r.errorLine()).arg(r.atEnd());
    return p;
}

// A file read as a stream, piece by piece, gives every line, line number,
// end-of-file state and error that the whole file read at once gives, also
// where a piece ends inside a line, between CR and LF or after a lone CR.
TEST(TextFiles, AStreamReadsTheSameLinesAsTheWholeFile)
{
    std::vector<QByteArray> texte = {
        "",
        "eins",
        "eins\r\n",
        "eins\r\nzwei\ndrei\rvier\r\n\r\nsechs",
        "\r\r\r\n\n\n\r",
        "a\rb\rc\rd\re\rf\r\n",
        QByteArray(300, 'x') + "\r\n" + QByteArray(5, 'y'),
    };
    // Generated lines of every length and line end.
    quint32 z = 12345;
    for (int t = 0; t < 20; ++t) {
        QByteArray b;
        for (int i = 0; i < 40; ++i) {
            z = z * 1103515245u + 12345u;
            b += QByteArray(int(z >> 20) % 70, char('A' + i % 26));
            static const char* const enden[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\r"};
            b += enden[(z >> 8) % 5];
        }
        if (t % 2)
            b += "ohne Zeilenende";
        texte.push_back(b);
    }
    for (const QByteArray& text : texte)
        for (const qsizetype stueck : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), qsizetype(64),
                                       TextFileReader::kStreamPiece}) {
            TextFileReader ganz, strom;
            ganz.openBytes(text, QStringLiteral("mem"));
            auto puffer = std::make_unique<QBuffer>();
            puffer->setData(text);
            ASSERT_TRUE(puffer->open(QIODevice::ReadOnly));
            strom.openStream(std::move(puffer), QStringLiteral("mem"), TextEncoding::Ansi, stueck);
            EXPECT_EQ(leseprotokoll(strom), leseprotokoll(ganz)) << text.toHex().toStdString() << " in pieces of "
                                                                 << stueck;
        }
}

// A device that fails while its lines are read fails the read at the line
// read last, with the system's reason; the lines before it were read.
TEST(TextFiles, AStreamThatCannotBeReadFailsTheRead)
{
    TextFileReader r;
    r.openStream(std::make_unique<BrechendesGeraet>("eins\r\nzwei\r\ndr"), QStringLiteral("mem"),
                 TextEncoding::Ansi, 4);
    EXPECT_EQ(r.readLine(), QStringLiteral("eins"));
    EXPECT_EQ(r.readLine(), QStringLiteral("zwei"));
    QString zeile;
    EXPECT_FALSE(r.readLine(zeile));
    EXPECT_EQ(r.errorString(), QStringLiteral("Datei kann nicht gelesen werden (Ein- oder Ausgabefehler des "
                                              "Datenträgers)"));
    EXPECT_EQ(r.errorLine(), 2);
}

TEST(TextFiles, Utf8WithAnsiFallbackDetectsTheCodePage)
{
    struct Fall {
        QByteArray bytes;
        TextEncoding detected;
        QString first;
    };
    const Fall faelle[] = {
        {QByteArray("\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
                    "e\r\n"),
         TextEncoding::Utf8, QStringLiteral("Größe")},
        {QByteArray("Gr\xC3\xB6\xC3\x9F"
                    "e\n"),
         TextEncoding::Utf8, QStringLiteral("Größe")},
        {QByteArray("Gr\xF6\xDF"
                    "e\r\n"),
         TextEncoding::Ansi, QStringLiteral("Größe")},
    };
    for (const Fall& f : faelle) {
        TextFileReader r;
        r.openBytes(f.bytes, QStringLiteral("mem"), TextEncoding::Utf8OrAnsi);
        EXPECT_EQ(r.encoding(), f.detected);
        EXPECT_EQ(r.readLine(), f.first);
    }
}

TEST(TextFiles, OpenForReadingRemembersTheFolderAndSwallowsErrorsUnlessAsked)
{
    const QString folder = platform::newTestFolder();
    const QString path = folder + QStringLiteral("c.txt");
    writeAll(path, "x\r\n");
    TextFileReader r;
    ASSERT_TRUE(oeffnetextlesen(r, path, 0));
    EXPECT_EQ(letzterlesepfad, QFileInfo(path).absolutePath() + QLatin1Char('/'));

    // Mode 0: the failure is dropped, the reader is closed, and the first
    // read says so.
    EXPECT_FALSE(oeffnetextlesen(r, folder + QStringLiteral("fehlt.txt"), 0));
    EXPECT_TRUE(letzterlesepfad.isEmpty());
    EXPECT_FALSE(r.isOpen());
    EXPECT_FALSE(r.hasError());
    QString line;
    EXPECT_FALSE(r.readLine(line));
    EXPECT_EQ(r.errorString(), QStringLiteral("Datei nicht geöffnet"));

    // Mode 1: the failure stays in the reader. A folder is no text file.
    EXPECT_FALSE(oeffnetextlesen(r, folder, 1));
    EXPECT_TRUE(r.hasError());
    EXPECT_TRUE(r.errorString().startsWith(QStringLiteral("Datei kann nicht geöffnet werden")));
}

TEST(TextFiles, AFailedOrAbandonedSaveKeepsTheOldFile)
{
    const QString folder = platform::newTestFolder();
    const QString path = folder + QStringLiteral("dok.txt");
    writeAll(path, "alt\r\n");
    {
        TextFileWriter w;
        ASSERT_TRUE(oeffnetextschreiben(w, path));
        w.writeLine(QStringLiteral("neu, halb geschrieben"));
        // The writer goes out of scope without commit (an error part-way).
    }
    EXPECT_EQ(readAll(path), QByteArray("alt\r\n"));
    {
        TextFileWriter w;
        ASSERT_TRUE(oeffnetextschreiben(w, path));
        w.writeLine(QStringLiteral("neu"));
        w.cancel();
        EXPECT_FALSE(w.commit());
    }
    EXPECT_EQ(readAll(path), QByteArray("alt\r\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"dok.txt"})) << "no temporary file is left";

    // The existing file's permissions survive a save.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    TextFileWriter w;
    ASSERT_TRUE(oeffnetextschreiben(w, path));
    w.writeLine(QStringLiteral("neu"));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(readAll(path), QByteArray("neu\r\n"));
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST(TextFiles, ReadOnlyFilesAndFoldersCannotBeWritten)
{
    const QString folder = platform::newTestFolder();
    const QString path = folder + QStringLiteral("nurlesen.txt");
    writeAll(path, "bleibt\r\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TextFileWriter w;
    EXPECT_FALSE(oeffnetextschreiben(w, path));
    EXPECT_EQ(w.errorString(), QStringLiteral("Die Datei ist schreibgeschützt"));
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(readAll(path), QByteArray("bleibt\r\n"));
    EXPECT_FALSE(oeffnetextschreiben(w, folder));
    EXPECT_FALSE(oeffnetextschreiben(w, folder + QStringLiteral("fehlt/x.txt")));
    EXPECT_FALSE(oeffnetextschreiben(w, QStringLiteral("   ")));
}

TEST(Files, ExistsAndWritable)
{
    const QString folder = platform::newTestFolder();
    const QString file = folder + QStringLiteral("da.txt");
    const QString readOnly = folder + QStringLiteral("ro.txt");
    writeAll(file, "1");
    writeAll(readOnly, "1");
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    QFile::link(file, folder + QStringLiteral("verweis.txt"));
    QFile::link(folder + QStringLiteral("weg.txt"), folder + QStringLiteral("tot.txt"));

    struct Fall {
        QString name;
        bool vorhanden;
        bool beschreibbar;
    };
    const Fall faelle[] = {
        {QString(), false, false},
        {QStringLiteral("   "), false, false},
        {file, true, true},
        {folder + QStringLiteral("verweis.txt"), true, true},
        {folder + QStringLiteral("tot.txt"), false, false},
        {folder + QStringLiteral("fehlt.txt"), false, false},
        {folder, false, true},
        {readOnly, true, false},
        {QStringLiteral(" ") + file, false, false}, // the name is tested as given
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(dateivorhanden(f.name), f.vorhanden) << f.name.toStdString();
        EXPECT_EQ(dateibeschreibbar(f.name), f.beschreibbar) << f.name.toStdString();
    }
}

TEST(Files, StandardFolders)
{
    EXPECT_EQ(holeaktuellesverzeichnis(), platform::startFolder());
    EXPECT_TRUE(holeaktuellesverzeichnis().endsWith(QLatin1Char('/')));
    EXPECT_FALSE(holeaktuellesverzeichnis().endsWith(QLatin1String("//")));
    EXPECT_TRUE(holeprogrammverzeichnis().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(holewindowsverzeichnis().endsWith(QLatin1Char('/')));
    EXPECT_FALSE(holesystemverzeichnis().endsWith(QLatin1Char('/')));
    EXPECT_EQ(holetempverzeichnis(), platform::privateTempFolder());
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), platform::startFolder())
        << "nothing changes the process's current folder";
}

TEST(Files, LongNamesTakeTheStoredSpellingOfEachExistingElement)
{
    const QString root = QFileInfo(platform::newTestFolder()).canonicalFilePath();
    QDir(root).mkpath(QStringLiteral("Program Files/Daten"));
    writeAll(root + QStringLiteral("/Program Files/Daten/Bericht.TXT"), "x");

    struct Fall {
        QString name;
        QString lang;
    };
    const Fall faelle[] = {
        {root + "/program files/x.txt", root + "/Program Files/x.txt"},
        {root + "/PROGRAM FILES/daten/bericht.txt", root + "/Program Files/Daten/Bericht.TXT"},
        {root + "/program files/fehlt/daten", root + "/Program Files/fehlt/daten"},
        {root + "/Program Files/./Daten/../Daten/", root + "/Program Files/Daten"},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(langerdateiname(f.name), f.lang) << f.name.toStdString();

    // A relative name is taken from the folder the program was started in.
    EXPECT_EQ(langerdateiname(QStringLiteral("gibtsnicht.kzq")),
              platform::startFolder() + QStringLiteral("gibtsnicht.kzq"));
    // The share part of a network path is not looked up.
    EXPECT_EQ(langerpfadname(QStringLiteral("//server/Freigabe/a.kzq")),
              QStringLiteral("//server/Freigabe/a.kzq"));
    EXPECT_EQ(langerpfadname(root + "/program files"), root + "/Program Files");
}

TEST(Files, StoredPathsSplitAtEitherDelimiter)
{
    struct Fall {
        QString path;
        QString folder;
        QString file;
        QString extension;
    };
    const Fall faelle[] = {
        {"C:\\Daten\\alt.kzq", "C:\\Daten\\", "alt.kzq", ".kzq"},
        {"C:\\Daten\\*.KZQ", "C:\\Daten\\", "*.KZQ", ".KZQ"},
        {"C:*.kzq", "", "C:*.kzq", ".kzq"},
        {"D:\\a.kzq", "D:\\", "a.kzq", ".kzq"},
        {"\\\\server\\share\\x.drk", "\\\\server\\share\\", "x.drk", ".drk"},
        {"/home/geo/Projekt 1/bohr.v2.kzq", "/home/geo/Projekt 1/", "bohr.v2.kzq", ".kzq"},
        {"/home/geo.d/ohne", "/home/geo.d/", "ohne", ""},
        {"C:\\gemischt/pfad\\name.txt", "C:\\gemischt/pfad\\", "name.txt", ".txt"},
        {"name", "", "name", ""},
        {"/", "/", "", ""},
        {"", "", "", ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(folderPart(f.path), f.folder) << f.path.toStdString();
        EXPECT_EQ(filePart(f.path), f.file) << f.path.toStdString();
        EXPECT_EQ(extensionPart(f.path), f.extension) << f.path.toStdString();
    }

    struct Join {
        QString folder;
        QString name;
        QString joined;
    };
    const Join joins[] = {
        {"C:\\Daten", "a.kzq", "C:\\Daten\\a.kzq"},
        {"C:\\Daten\\", "a.kzq", "C:\\Daten\\a.kzq"},
        {"D:\\", "a.kzq", "D:\\a.kzq"},
        {"/home/geo", "a.kzq", "/home/geo/a.kzq"},
        {"/", "a.kzq", "/a.kzq"},
        {"", "a.kzq", "a.kzq"},
    };
    for (const Join& j : joins)
        EXPECT_EQ(joinPath(j.folder, j.name), j.joined) << j.folder.toStdString();
}

TEST(Files, ProgramFilesAreFoundIgnoringCaseOwnBeforeShipped)
{
    const QString data = platform::newTestFolder();
    const QString config = platform::newTestFolder();
    QDir(data).mkpath(QStringLiteral("Manuals"));
    writeAll(data + QStringLiteral("STANDARD.STZ"), "geliefert");
    writeAll(data + QStringLiteral("Boden.stz"), "geliefert");
    writeAll(data + QStringLiteral("Manuals/Quor_man-d.PDF"), "%PDF");
    writeAll(config + QStringLiteral("Standard.stz"), "eigen");
    writeAll(QFileInfo(data).dir().absolutePath() + QStringLiteral("/geheim.txt"), "x");
    platform::setDataFolderForTests(data);
    platform::setConfigFolderForTests(config);

    EXPECT_EQ(findProgramFile(QStringLiteral("standard.stz")), config + QStringLiteral("Standard.stz"));
    EXPECT_EQ(findProgramFile(QStringLiteral("BODEN.STZ")), data + QStringLiteral("Boden.stz"));
    EXPECT_EQ(findProgramFile(QStringLiteral("manuals\\quor_man-d.pdf")),
              data + QStringLiteral("Manuals/Quor_man-d.PDF"));
    for (const char* refused :
         {"../geheim.txt", "/etc/passwd", "Manuals", "", "fehlt.txt", "Manuals/../Boden.stz"})
        EXPECT_TRUE(findProgramFile(QString::fromLatin1(refused)).isEmpty()) << refused;

    platform::setDataFolderForTests(QString());
    platform::setConfigFolderForTests(platform::newTestFolder());
}

// What the lookup found when it listed the folder sorted by name: the name
// itself when it exists so spelt, else the first entry in name order that
// matches it ignoring case. The lookup must find the same entry however it
// reads the folder.
QString firstMatchInSortedListing(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

// A folder as programs leave it: many unrelated names besides the wanted ones.
void fillWithOtherNames(const QString& folder)
{
    for (int i = 0; i < 300; ++i)
        writeAll(folder + QStringLiteral("/anderes%1.%2").arg(i).arg(i % 2 ? "syb" : "TXT"), "x");
}

TEST(Files, ANameSpeltDifferentlyFindsTheFirstMatchingEntryInNameOrder)
{
    struct Fall {
        const char* what;
        std::vector<QString> files;
        std::vector<QString> folders;
        QString wanted;
        QString found; // the entry the folder lookup gives, empty when none
    };
    const Fall faelle[] = {
        {"exact", {"MiniCadSymbols.syb"}, {}, "MiniCadSymbols.syb", "MiniCadSymbols.syb"},
        {"other case", {"MiniCadSymbols.syb"}, {}, "MINICADSYMBOLS.SYB", "MiniCadSymbols.syb"},
        {"several cases: upper case sorts first",
         {"minicadsymbols.syb", "MiniCadSymbols.SYB", "MINICADSYMBOLS.syb"},
         {},
         "MiniCadSymbols.syb",
         "MINICADSYMBOLS.syb"},
        {"several cases: the exact one wins",
         {"minicadsymbols.syb", "MiniCadSymbols.SYB", "MINICADSYMBOLS.syb"},
         {},
         "minicadsymbols.syb",
         "minicadsymbols.syb"},
        {"missing", {"MiniCadSymbols.bak"}, {}, "MiniCadSymbols.syb", ""},
        {"a folder first in name order hides the file", {"mini.syb"}, {"MINI.SYB"}, "Mini.syb", ""},
        {"a file first in name order", {"MINI.SYB"}, {"mini.syb"}, "Mini.syb", "MINI.SYB"},
        {"letters beyond ASCII", {"Ärger.syb"}, {}, "äRGER.SYB", "Ärger.syb"},
        {"sharp s is not ss", {"STRASSE.syb"}, {}, "straße.syb", ""},
        {"hidden names", {".Symbole"}, {}, ".symbole", ".Symbole"},
    };
    for (const Fall& f : faelle) {
        const QString folder = platform::newTestFolder();
        fillWithOtherNames(folder);
        for (const QString& name : f.files)
            writeAll(folder + name, "Symbol V. 1");
        for (const QString& name : f.folders)
            QDir(folder).mkdir(name);
        const QString expected = f.found.isEmpty() ? QString() : folder + f.found;
        EXPECT_EQ(findFileInFolder(folder, f.wanted), expected) << f.what;
        EXPECT_EQ(findFileInFolder(folder.chopped(1), f.wanted), expected) << f.what << " (no slash)";
    }

    // A dangling link is an entry too: first in name order, it is no file.
    const QString folder = platform::newTestFolder();
    writeAll(folder + QStringLiteral("zeiger.syb"), "Symbol V. 1");
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("fehlt"), folder + QStringLiteral("ZEIGER.syb")));
    EXPECT_EQ(findFileInFolder(folder, QStringLiteral("Zeiger.syb")), QString());
    EXPECT_EQ(langerdateiname(folder + QStringLiteral("Zeiger.syb")), folder + QStringLiteral("ZEIGER.syb"));

    // Every element of a long name takes the first spelling in name order.
    const QString root = QFileInfo(platform::newTestFolder()).canonicalFilePath();
    for (const char* name : {"daten", "Daten", "DATEN"})
        QDir(root).mkpath(QString::fromLatin1(name) + QStringLiteral("/Sub"));
    EXPECT_EQ(langerdateiname(root + QStringLiteral("/dAtEn/sub/x.txt")),
              root + QStringLiteral("/DATEN/Sub/x.txt"));
}

// Over generated folders of names that differ only in case, files and folders
// mixed, every spelling of every name finds what the sorted listing found.
TEST(Files, TheFolderLookupFindsWhatASortedListingFinds)
{
    const QString bases[] = {QStringLiteral("symbole.syb"), QStringLiteral("ÄhnLich.txt"),
                             QStringLiteral("x")};
    quint32 zufall = 12345;
    auto naechste = [&zufall] {
        zufall = zufall * 1103515245u + 12345u;
        return zufall >> 16;
    };
    auto spelling = [&naechste](const QString& base) {
        QString s = base;
        for (QChar& c : s)
            c = naechste() % 2 ? c.toUpper() : c.toLower();
        return s;
    };
    for (int runde = 0; runde < 40; ++runde) {
        const QString folder = platform::newTestFolder();
        for (const QString& base : bases) {
            const int n = int(naechste() % 5);
            for (int k = 0; k < n; ++k) {
                const QString name = spelling(base);
                if (QFileInfo::exists(folder + name))
                    continue;
                if (naechste() % 3 == 0)
                    QDir(folder).mkdir(name);
                else
                    writeAll(folder + name, "x");
            }
        }
        for (const QString& base : bases) {
            for (int k = 0; k < 6; ++k) {
                const QString wanted = spelling(base);
                const QString entry = firstMatchInSortedListing(folder, wanted);
                const QString expected =
                    !entry.isEmpty() && QFileInfo(folder + entry).isFile() ? folder + entry : QString();
                EXPECT_EQ(findFileInFolder(folder, wanted), expected)
                    << wanted.toStdString() << " in " << QDir(folder).entryList().join(u' ').toStdString();
            }
        }
    }
}

} // namespace

// A write that the system refuses names the reason, keeps the old file and
// leaves no temporary file behind. The file-size limit stands in for a full
// disk (both fail the write itself); on a full disk the text is "Kein Platz
// mehr auf dem Datenträger".
TEST(TextFiles, AFailedWriteNamesTheSystemsReasonAndKeepsTheOldFile)
{
    // Both commits: the one that waits for the disk and the probe's that does not.
    for (const bool gesichert : {true, false}) {
        SCOPED_TRACE(gesichert ? "commit" : "commitUnsynced");
        const QString ordner = platform::newTestFolder();
        const QString path = ordner + QStringLiteral("a.txt");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("alt\r\n");
        }
        rlimit vorher{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit klein = vorher;
        klein.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
        TextFileWriter w;
        const bool geoeffnet = oeffnetextschreiben(w, path);
        for (int i = 0; i < 200 && geoeffnet; ++i)
            w.writeLine(QStringLiteral("eine Zeile, die mit den anderen die Grenze überschreitet"));
        const bool gespeichert = geoeffnet && (gesichert ? w.commit() : w.commitUnsynced());
        setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signal);

        ASSERT_TRUE(geoeffnet);
        EXPECT_FALSE(gespeichert);
        EXPECT_TRUE(w.errorString().contains(QStringLiteral("Die Datei ist zu groß"))) << w.errorString().toStdString();
        EXPECT_FALSE(w.errorString().contains(QString::fromLocal8Bit(std::strerror(EFBIG))));
        EXPECT_EQ(readAll(path), QByteArray("alt\r\n"));
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});

        // Within the limit the file stands complete under its name.
        TextFileWriter v;
        ASSERT_TRUE(oeffnetextschreiben(v, path));
        v.writeLine(QStringLiteral("neu"));
        ASSERT_TRUE(gesichert ? v.commit() : v.commitUnsynced());
        EXPECT_EQ(readAll(path), QByteArray("neu\r\n"));
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
    }
}

// A failed file operation was reported in the system's words, in English
// inside a German message ("(Operation not permitted)"). The common errors
// come in the program's own words now, which the translator turns into the
// user's language; others keep the system's words.
TEST(Files, CommonFileErrorsAreGivenInTheProgramsWords)
{
    const struct {
        int nummer;
        const char* text;
    } faelle[] = {
        {EACCES, "Keine Zugriffsberechtigung"},
        {EPERM, "Der Vorgang ist nicht erlaubt"},
        {ENOSPC, "Kein Platz mehr auf dem Datenträger"},
        {ENOENT, "Datei oder Ordner nicht vorhanden"},
        {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
        {EISDIR, "Ein Ordner dieses Namens ist vorhanden"},
        {EROFS, "Der Datenträger ist schreibgeschützt"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(systemfehlertext(f.nummer), QString::fromUtf8(f.text)) << f.text;
        // Qt words a file's error with the system's text.
        EXPECT_EQ(dateifehlertext(QString::fromLocal8Bit(std::strerror(f.nummer))), QString::fromUtf8(f.text));
    }
    EXPECT_EQ(dateifehlertext(QStringLiteral("Permission denied")), QStringLiteral("Keine Zugriffsberechtigung"));
    EXPECT_EQ(systemfehlertext(EXDEV), QString::fromLocal8Bit(std::strerror(EXDEV)));

    // The real failures, as root too: a path through a regular file, a
    // missing file, a folder opened as a file.
    const QString ordner = platform::newTestFolder();
    const QString datei = ordner + QStringLiteral("datei");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TextFileWriter w;
    EXPECT_FALSE(oeffnetextschreiben(w, datei + QStringLiteral("/neu.txt")));
    EXPECT_EQ(w.errorString(), QStringLiteral("Datei kann nicht geschrieben werden (Ein Teil des Pfades ist kein Ordner)"));
    QFile fehlt(ordner + QStringLiteral("fehlt"));
    EXPECT_FALSE(fehlt.open(QIODevice::ReadOnly));
    EXPECT_EQ(dateifehlertext(fehlt), QStringLiteral("Datei oder Ordner nicht vorhanden"));
    QFile ordnerdatei(ordner);
    EXPECT_FALSE(ordnerdatei.open(QIODevice::ReadOnly));
    EXPECT_EQ(dateifehlertext(ordnerdatei), QStringLiteral("Ein Ordner dieses Namens ist vorhanden"));
}

// The new file keeps the permissions of the file it replaces.
TEST(TextFiles, ASaveKeepsTheFilesPermissions)
{
    const QString path = platform::newTestFolder() + QStringLiteral("a.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, rechte));
    TextFileWriter w;
    ASSERT_TRUE(oeffnetextschreiben(w, path));
    w.writeLine(QStringLiteral("neu"));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(QFile::permissions(path) & 0x7077, rechte); // owner, group, others
    EXPECT_EQ(readAll(path), QByteArray("neu\r\n"));
}
