// The hatching table: defaults, the ".srf" settings file (round trip,
// damaged files), the table block and painting an entry into a box.
#include "kerneltest.h"

#include "base/dateien.h"
#include "graphics/schraffur.h"
#include "platform/filedialog.h"
#include "platform/modal.h"

#include <QTemporaryDir>

using kerneltest::KernelTest;

namespace
{

// A file that cannot be opened gives an empty array, so two unreadable files would compare equal.
// The round trip therefore asserts both writes before it compares.
QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because a failing ASSERT_TRUE leaves through a plain return. The data reaches the
// disk when f is destroyed at the end.
void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

tschraffur frisch()
{
    tschraffur t;
    t.create();
    return t;
}

} // namespace

TEST(Schraffur, FreshTableHasItsDefaults)
{
    const tschraffur t = frisch();
    const qint32 art[] = {0, 1, 2, 3};
    const float breite[] = {0.2f, 0.2f, 0.2f, 0.5f};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(t.artstrichel[i], art[i - 1]);
        EXPECT_EQ(t.ipenw[i], breite[i - 1]);
        EXPECT_EQ(t.neig[i], 0);
        EXPECT_EQ(t.abstd[i], 4);
        EXPECT_EQ(t.r[i], 225);
    }
    // The expected angles fit a step of 10 degrees per ten entries: (50 - 1) / 10 = 4 gives 40.
    EXPECT_EQ(t.neig[11], 10);
    EXPECT_EQ(t.neig[50], 40);
    EXPECT_EQ(t.eintragszeile(1).toStdString(), "4 0.20 0 0 4 0 225 225 225");
    // The start values differ from the default 225, so an untouched colour can be told from a set
    // one. Entry 51 lies outside the table and must leave them alone.
    quint8 r = 1, g = 2, b = 3;
    t.holergb(51, r, g, b);
    EXPECT_EQ(r, 1);
    t.holergb(50, r, g, b);
    EXPECT_EQ(r, 225);
}

TEST(Schraffur, SettingsFileWriteReadWriteIsIdentical)
{
    QTemporaryDir dir;
    tschraffur t = frisch();
    // 1.25 has two decimals and an exact binary form, so it survives the "0.20" style of the file
    // and can be compared without tolerance.
    t.ipenw[3] = 1.25f;
    t.neig[7] = -135;
    t.r[50] = 7;
    t.abstd[49] = 120; // files may hold values the editor would not allow
    const QString a = dir.filePath(QStringLiteral("a.srf")), b = dir.filePath(QStringLiteral("b.srf"));
    QString fehler;
    ASSERT_TRUE(t.einstdateischreiben(a, fehler)) << fehler.toStdString();
    tschraffur u = frisch();
    ASSERT_TRUE(u.einstdateilesen(a, fehler)) << fehler.toStdString();
    EXPECT_EQ(u.ipenw[3], 1.25f);
    EXPECT_EQ(u.neig[7], -135);
    ASSERT_TRUE(u.einstdateischreiben(b, fehler));
    EXPECT_EQ(lies(a), lies(b));
    // Splitting at the line feed leaves the carriage return on each line, which proves the CRLF
    // ends. The single byte E4 shows that the umlaut is not written as UTF-8.
    const QList<QByteArray> zeilen = lies(a).split('\n');
    EXPECT_EQ(zeilen[0], QByteArray("SCHRAFFUREN fuer QUOR\r"));
    EXPECT_EQ(zeilen[1], QByteArray("L\xE4nge  Stbr  Art Winkel Abstd dAbstd r    g    b\r"));
    EXPECT_EQ(zeilen.size(), 53); // 52 lines and the empty rest after the last line end
}

TEST(Schraffur, DamagedSettingsFilesLeaveTheTableAsItWas)
{
    QTemporaryDir dir;
    const QByteArray kopf = "SCHRAFFUREN fuer QUOR\r\nkopf\r\n";
    QByteArray zuviele = kopf;
    for (int i = 0; i < 51; ++i)
        zuviele += "4 0.20 0 0 4 0 225 225 225\r\n";
    // In order: a wrong first line, a letter for the angle, a colour above 255, five fields
    // instead of nine, an empty line between entries, and 51 entries.
    const QByteArray faelle[] = {
        "SCHRAFFUREN\r\nkopf\r\n1 0.2 0 0 4 0 1 1 1\r\n",
        kopf + "4 0.20 0 x 4 0 225 225 225\r\n",
        kopf + "4 0.20 0 0 4 0 300 225 225\r\n",
        kopf + "4 0.20 0 0 4\r\n",
        kopf + "4 0.20 0 0 4 0 1 1 1\r\n\r\n4 0.20 0 0 4 0 1 1 1\r\n",
        zuviele,
    };
    for (const QByteArray& f : faelle) {
        const QString pfad = dir.filePath(QStringLiteral("x.srf"));
        schreibe(pfad, f);
        tschraffur t = frisch();
        // Neither a default nor in the files. Had the reader stored good lines before meeting the
        // bad one, 33 would have become 0, and in the fifth case r[1] would have become 1.
        t.neig[1] = 33;
        QString fehler;
        EXPECT_FALSE(t.einstdateilesen(pfad, fehler)) << f.constData();
        EXPECT_EQ(fehler.toStdString(), "Datei ungeeignet !");
        EXPECT_EQ(t.neig[1], 33);
        EXPECT_EQ(t.r[1], 225);
    }
    // A short file changes only the entries it has.
    const QString kurz = dir.filePath(QStringLiteral("kurz.srf"));
    schreibe(kurz, kopf + "9 0.30 1 45 8 2 1 2 3\r\n");
    tschraffur t = frisch();
    QString fehler;
    ASSERT_TRUE(t.einstdateilesen(kurz, fehler));
    EXPECT_EQ(t.neig[1], 45);
    EXPECT_EQ(t.neig[11], 10);

    // Chosen in the dialog, a damaged file gives the message.
    schreibe(kurz, "fremd\r\n");
    // Responders answer in the order they were queued: this one picks the file, the next catches
    // the message box.
    platform::queueResponder([kurz](platform::ModalRequest& m) {
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {kurz};
        return 1;
    });
    QString meldung;
    platform::queueResponder([&meldung](platform::ModalRequest& m) {
        meldung = m.text;
        return 1;
    });
    EXPECT_FALSE(t.einstladen(false));
    EXPECT_TRUE(meldung.contains(QStringLiteral("Datei ungeeignet !"))) << meldung.toStdString();
}

TEST(Schraffur, BlockSpansFiftyOneLines)
{
    QTemporaryDir dir;
    tschraffur t = frisch();
    t.dabstd[50] = 3;
    const QString pfad = dir.filePath(QStringLiteral("b.txt"));
    {
        TextFileWriter w;
        ASSERT_TRUE(w.open(pfad));
        t.save(w);
        // Reading this line back right after load() proves that the block takes exactly its count
        // line and fifty entry lines, even when the count is smaller.
        w.writeLine(QStringLiteral("danach"));
        ASSERT_TRUE(w.commit());
    }
    TextFileReader r;
    ASSERT_TRUE(r.open(pfad));
    tschraffur u;
    ASSERT_TRUE(u.load(r));
    EXPECT_EQ(u.dabstd[50], 3);
    EXPECT_EQ(r.readLine().toStdString(), "danach");

    // Count 10: ten entries read, forty lines skipped.
    QByteArray block = "10\r\n";
    for (int i = 0; i < 10; ++i)
        block += "5 0.10 1 15 6 1 9 9 9\r\n";
    for (int i = 0; i < 40; ++i)
        block += "anything\r\n";
    block += "danach\r\n";
    TextFileReader r10;
    r10.openBytes(block, QStringLiteral("t"));
    // Starts from the defaults, so entry 11, which the block does not supply, must still show 10.
    tschraffur v = frisch();
    ASSERT_TRUE(v.load(r10));
    EXPECT_EQ(v.neig[10], 15);
    EXPECT_EQ(v.neig[11], 10);
    EXPECT_EQ(r10.readLine().toStdString(), "danach");

    TextFileReader r51;
    r51.openBytes("51\r\n", QStringLiteral("t"));
    EXPECT_FALSE(v.load(r51));
    EXPECT_TRUE(r51.errorString().startsWith(QStringLiteral("Zu viele")));
}

TEST_F(KernelTest, HalfBoxHatchingsStayInsideTheirHalf)
{
    // A half box used to be hatched over the full width, so its lines ran
    // over the other half. Now each half is hatched only inside itself.
    traceStart();
    pspace(0, 1, 0, 1);
    map(0, 297, 0, 297);
    tschraffur t = frisch();
    t.neig[5] = 45;
    t.abstd[5] = 2;
    // Device units per map unit, about 42.99: x = 30 becomes 1290 and x = 50 becomes 2149.
    const double einheit = 12768.0 / 297;
    for (int ic : {1, 2}) {
        trace.clear();
        // The box starts at x = 10, y = 50 and is 40 wide and 20 high, so the halves meet at x =
        // 30.
        EXPECT_TRUE(t.paintkasten(false, true, true, false, ic, 5, 10, 50, 40, 20));
        const double links = ic == 1 ? 10 : 30, rechts = ic == 1 ? 30 : 50;
        int linien = 0;
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("line "))) {
                const QStringList f = z.split(QLatin1Char(' '));
                // Fields 1 and 3 are the x values of the line's two ends; one unit of slack allows
                // for rounding.
                for (int k : {1, 3}) {
                    EXPECT_GE(f[k].toInt(), qRound(links * einheit) - 1) << z.toStdString();
                    EXPECT_LE(f[k].toInt(), qRound(rechts * einheit) + 1) << z.toStdString();
                }
                ++linien;
            }
        // Without this the loop would also pass if nothing had been drawn.
        EXPECT_GT(linien, 5);
    }
    // The colour pass fills the right half only; entries beyond 50 paint nothing.
    trace.clear();
    EXPECT_TRUE(t.paintkasten(false, true, true, true, 2, 5, 10, 50, 40, 20));
    ASSERT_EQ(trace.lines().size(), 1);
    EXPECT_TRUE(
        trace.lines()[0].startsWith(QStringLiteral("fill 225 225 225 5 1290 2149 1290 1290 2149 1290")))
        << trace.lines()[0].toStdString();
    EXPECT_FALSE(t.paintkasten(false, true, true, false, 0, 51, 10, 50, 40, 20));
    // The colour pass has to leave entry 1 of the fill table white.
    EXPECT_EQ(farbtabelle[1], (rcolor_ext{255, 255, 255}));
}
