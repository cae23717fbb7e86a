// The SEP data file: head lines in their columns, layer records split at 80
// columns and joined again, the OEM code page both ways, and the file
// dialogs' cancel.
#include "base/dateien.h"
#include "platform/encoding.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "sep/sepdaten.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

std::unique_ptr<tsepdat> neu() { return tsepdat::create(250, 253, 1); }

// Needs a file whose every line ends in CR LF: the piece after the final line feed is empty and is
// dropped, then one byte, the CR, is cut from each line. With bare line feeds the cut would take a
// real character. An unreadable file fails the expectation and gives an empty list.
QList<QByteArray> dateizeilen(const QString& name)
{
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> z = f.readAll().split('\n');
    z.removeLast();
    for (QByteArray& s : z)
        s.chop(1);
    return z;
}

// The ASSERT macros need a void function and leave only this helper when they fail, so the calling
// test goes on. The callback must write everything before it returns, since the commit follows at
// once.
void datei(const QString& name, std::function<void(TextFileWriter&)> schreiben)
{
    TextFileWriter f;
    ASSERT_TRUE(f.open(name, TextEncoding::Oem));
    schreiben(f);
    ASSERT_TRUE(f.commit());
}

// Queues one answer and must run before the call that opens the dialog. The name is captured by
// value because the responder runs after this function has returned. The request is cast
// unchecked, so with a name given the next modal request has to be a file dialog.
void dateiwaehlen(const QString& name)
{
    platform::queueResponder([name](platform::ModalRequest& m) {
        if (name.isEmpty())
            return 0;
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = QStringList{name};
        return 1;
    });
}

} // namespace

TEST(SepDatei, HeadLinesInTheirColumns)
{
    const QString name = platform::newTestFolder() + QStringLiteral("/a.IG");
    auto a = neu();
    a->comment = QStringLiteral("Bohrung Süd");
    a->namederbohrung = QStringLiteral("BK 1");
    a->hoehezuNN = QStringLiteral("12.5");
    datei(name, [&](TextFileWriter& f) { a->sepkopfzeilenschreiben(f); });
    const QList<QByteArray> z = dateizeilen(name);
    // One comment line without a number, then the head lines numbered 1 to 25, so the index in z
    // equals the line number.
    ASSERT_EQ(z.size(), 26);
    // The literal is split because a hex escape takes in every hex digit after it: "\x81d" would
    // be read as one number.
    EXPECT_EQ(z[0], "Bohrung S\x81"
                    "d");
    EXPECT_TRUE(z[1].startsWith("5824IG9999  11A35555555555555"));
    // Offset 31 is column 32; "12.5" stands right-aligned in seven columns, behind three blanks.
    EXPECT_EQ(z[1].mid(31, 7), "   12.5");
    for (int i = 1; i <= 21; ++i)
        EXPECT_EQ(z[i].size(), 80) << i;
    EXPECT_EQ(z[2].mid(10, 3), "  2");
    EXPECT_EQ(z[2].mid(14, 4), "BK 1");
    EXPECT_EQ(z[25].left(13), "5824IG9999 25");

    auto b = neu();
    TextFileReader r;
    ASSERT_TRUE(r.open(name, TextEncoding::Oem));
    ASSERT_TRUE(b->sepdateilesen(r));
    EXPECT_EQ(b->comment, QStringLiteral("Bohrung Süd"));
    EXPECT_EQ(b->hoehezuNN, QStringLiteral("   12.5"));
    // Writing changed a itself: its name was set to the four characters "BK 1" and is now padded
    // to 40, which is why it equals the name read back.
    EXPECT_EQ(b->namederbohrung, a->namederbohrung) << "the writer pads the fields it writes";
    EXPECT_EQ(b->namederbohrung.size(), 40);
    EXPECT_EQ(b->aufschlussbez, a->aufschlussbez);
    EXPECT_EQ(b->endteufe, QStringLiteral("     "));
    EXPECT_EQ(b->koordfindung, QLatin1Char('A'));
    EXPECT_EQ(b->wasseranalyse, QLatin1Char('0'));
    EXPECT_EQ(b->getanzahl(), 0);
}

TEST(SepDatei, LayerRecordsSplitAndJoin)
{
    const QString name = platform::newTestFolder() + QStringLiteral("/b.GE");
    auto a = neu();
    a->artderdatei = ge_;
    // Each line begins with ten characters of prefix and a three-digit number, leaving 67 columns
    // of text. With the "$", 60 characters fit on one line (13 + 60 = 73), while 70 fill one line
    // to 80 and leave "yy$" for the next.
    const QString sechzig = QString(59, QLatin1Char('x')) + QLatin1Char('$');
    const QString siebzig = QString(69, QLatin1Char('y')) + QLatin1Char('$');
    datei(name, [&](TextFileWriter& f) {
        a->sepkopfzeilenschreiben(f);
        a->schreibeschicht(f, sechzig);
        a->schreibeschicht(f, siebzig);
        a->schreibeschicht(f, QStringLiteral("1.0/G#,s,#/Kies,#/et$"));
    });
    const QList<QByteArray> z = dateizeilen(name);
    // Three records make four lines, numbered 100 to 103, because a continuation line takes a
    // number of its own.
    ASSERT_EQ(z.size(), 26 + 4);
    EXPECT_EQ(z[26].size(), 73);
    EXPECT_TRUE(z[26].startsWith("5824GE9999100x"));
    EXPECT_EQ(z[27].size(), 80);
    EXPECT_EQ(z[28], "5824GE9999102yy$");
    EXPECT_EQ(z[29], "5824GE99991031.0/Gs/Kies/et$")
        << "\"#,\" and \",#\" are removed; a lone \"#\" would stay";

    auto b = neu();
    TextFileReader r;
    ASSERT_TRUE(r.open(name, TextEncoding::Oem));
    ASSERT_TRUE(b->sepdateilesen(r));
    // The count is of layers, not lines: 101 and 102 are joined into one, which ends at the "$".
    EXPECT_EQ(b->getanzahl(), 3);
    EXPECT_EQ(b->getsep(1), sechzig);
    EXPECT_EQ(b->getsep(2), siebzig);
    EXPECT_TRUE(b->mitsepkurz(3));
}

TEST(SepDatei, UmlautsInLayerLinesSurviveTheRoundTrip)
{
    // Layer lines are written in the OEM code page; reading them back without
    // the same conversion turned "Gerölle" into "Ger”lle".
    const QString name = platform::newTestFolder() + QStringLiteral("/c.IG");
    auto a = neu();
    const QString text = QStringLiteral("2.50/G,x'/Geröll, Bemerkung 'Wasserzufluß'/et$");
    datei(name, [&](TextFileWriter& f) {
        a->sepkopfzeilenschreiben(f);
        a->schreibeschicht(f, text);
    });
    // Looks at the bytes in the file, because the round trip alone would also pass if writing and
    // reading both left out the conversion. The text is shorter than 67 characters, so the last
    // line holds all of it.
    EXPECT_TRUE(dateizeilen(name).last().contains(platform::toCp850(QStringLiteral("Geröll"))));
    auto b = neu();
    TextFileReader r;
    ASSERT_TRUE(r.open(name, TextEncoding::Oem));
    ASSERT_TRUE(b->sepdateilesen(r));
    EXPECT_EQ(b->getsep(1), text);
}

TEST(SepDatei, FourDigitLineNumbersAndTheEndOfTheFile)
{
    const QString name = platform::newTestFolder() + QStringLiteral("/d.IG");
    auto a = neu();
    QStringList texte;
    // Each text has 246 to 248 characters and takes four lines, so numbering from 100 reaches 1000
    // at layer 226. The letter changes from layer to layer, so a swapped or wrongly joined
    // neighbour shows up.
    for (int i = 1; i <= 250; ++i)
        texte << QStringLiteral("%1.00/").arg(i) + QString(240, QLatin1Char('a' + i % 26)) + QLatin1Char('$');
    datei(name, [&](TextFileWriter& f) {
        a->sepkopfzeilenschreiben(f);
        for (const QString& t : texte)
            a->schreibeschicht(f, t);
        // A last record without "$" and a blank line after it.
        a->schreibeschicht(f, QStringLiteral("zu viel"));
    });
    auto b = neu();
    TextFileReader r;
    ASSERT_TRUE(r.open(name, TextEncoding::Oem));
    ASSERT_TRUE(b->sepdateilesen(r));
    // The 251st record, "zu viel", is left out without making the read fail.
    EXPECT_EQ(b->getanzahl(), 250);
    for (int i = 1; i <= 250; ++i)
        ASSERT_EQ(b->getsep(i), texte[i - 1]) << i;

    const QString kurz = platform::newTestFolder() + QStringLiteral("/e.IG");
    datei(kurz, [&](TextFileWriter& f) {
        a->sepkopfzeilenschreiben(f);
        a->schreibeschicht(f, QStringLiteral("1.0/S$"));
        a->schreibeschicht(f, QStringLiteral("2.0/G ohne Ende"));
        f.writeLine(QString());
    });
    auto c = neu();
    TextFileReader s;
    ASSERT_TRUE(s.open(kurz, TextEncoding::Oem));
    ASSERT_TRUE(c->sepdateilesen(s));
    // The blank line adds no layer, and the record without "$" is kept as it stands, with no "$"
    // added.
    EXPECT_EQ(c->getanzahl(), 2);
    EXPECT_EQ(c->getsep(2), QStringLiteral("2.0/G ohne Ende"));
}

TEST(SepDatei, ChoosingCheckingAndCancelling)
{
    const QString ordner = platform::newTestFolder();
    auto a = neu();
    a->artderdatei = se_;
    a->dateiname = QStringLiteral("x.IG");

    // Cancelling the save dialog writes nothing and says so.
    dateiwaehlen(QString());
    TextFileWriter f;
    EXPECT_FALSE(a->sepdateispeichern(f, ordner + QStringLiteral("/doku.kzq")));
    EXPECT_FALSE(f.isOpen());
    // The proposed name comes from the path passed in, with the ending of the file kind, and
    // replaces "x.IG" even though the dialog was cancelled.
    EXPECT_EQ(a->dateiname, ordner + QStringLiteral("/doku.SE"));

    dateiwaehlen(ordner + QStringLiteral("/doku.SE"));
    ASSERT_TRUE(a->sepdateispeichern(f, ordner + QStringLiteral("/doku.kzq")));
    // The save has left f open with the head already written, so only layers and the commit
    // remain.
    a->schreibeschicht(f, QStringLiteral("1.0/S$"));
    ASSERT_TRUE(f.commit());

    auto b = neu();
    dateiwaehlen(ordner + QStringLiteral("/doku.SE"));
    // The check asks for the file and the load takes the one chosen there; no second answer is
    // queued, so the order matters. A new object writes IG by default, so se_ comes from the
    // check.
    ASSERT_TRUE(b->sepdateichecken());
    EXPECT_EQ(b->artderdatei, se_);
    ASSERT_TRUE(b->sepdateiladen());
    EXPECT_EQ(b->getsep(1), QStringLiteral("1.0/S$"));

    const QString falsch = ordner + QStringLiteral("/falsch.IG");
    datei(falsch, [](TextFileWriter& w) {
        w.writeLine(QStringLiteral("Kommentar"));
        // "XX" stands where the other files carry IG, GE or SE.
        w.writeLine(QStringLiteral("5824XX9999  1"));
    });
    QString meldung;
    dateiwaehlen(falsch);
    // Answers are used in the order queued: the file dialog first, then the message box.
    platform::queueResponder([&](platform::ModalRequest& m) {
        meldung = m.text;
        return 1;
    });
    EXPECT_FALSE(b->sepdateichecken());
    EXPECT_EQ(meldung, QStringLiteral("Fehlerhaftes Dateiformat !"));
    // Zero shows that each queued answer met its dialog; one left over would answer a later,
    // unrelated dialog.
    EXPECT_EQ(platform::pendingResponders(), 0);
}
