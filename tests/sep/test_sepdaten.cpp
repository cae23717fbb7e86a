// The SEP data object of a profile: defaults, line accessors, head setters,
// the head-data block of the document and the clipboard form.
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "platform/modal.h"
#include "sep/sepdaten.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

/// A clipboard buffer with the value forms the SEP head uses.
struct Puffer {
    // Filled by the put methods and read by the get methods through `pos`. Writing leaves `pos`
    // alone, so a buffer just filled is read from its first value without a rewind.
    QStringList zeilen;
    int pos = 0;
    bool plusstr(const QString& s)
    {
        zeilen << s;
        return true;
    }
    bool pluschar(const QChar& c)
    {
        zeilen << QString(c);
        return true;
    }
    bool getstr(QString& s)
    {
        // Past the end the argument stays untouched; the test with the shortened buffer relies on
        // this to see the remaining fields keep their values.
        if (pos >= zeilen.size())
            return false;
        s = zeilen[pos++];
        return true;
    }
    bool getchar(QChar& c)
    {
        if (pos >= zeilen.size())
            return false;
        const QString z = zeilen[pos++];
        // An empty entry still counts as one value and yields a null QChar, because at(0) must not
        // be called on an empty string.
        c = z.isEmpty() ? QChar() : z.at(0);
        return true;
    }
};

std::unique_ptr<tsepdat> neu(int nr = 1) { return tsepdat::create(250, 253, nr); }

/// Gives every head field a value of its own (umlauts included), so that a
/// value landing in the wrong field shows.
void fuellen(tsepdat& d)
{
    // Counts entries from 1 across both kinds of field, so the number in a text is its place in
    // kopfwerte(): the third entry, if a text, becomes "Wert 3 äö".
    int k = 0;
    for (const auto& w : tsepdat::kopfwerte()) {
        ++k;
        // An entry points to either a text or a character member; a null `text` means the
        // character is meant. Letters wrap after 26 entries: k = 25 gives 'Z', k = 26 gives 'A'
        // again.
        if (w.text)
            d.*w.text = QStringLiteral("Wert %1 äö").arg(k);
        else
            d.*w.zeichen = QChar(u'A' + (k % 26));
    }
    for (int i = 1; i <= 250; ++i) {
        d.sep[i] = QStringLiteral("%1.00/mS,fs/hbn$").arg(i);
        // Every third line gets NEIN, so both flag values occur and a lost or shifted flag shows
        // in a comparison.
        d.mitsep[i] = i % 3 ? JA : NEIN;
    }
}

QByteArray kopfbytes(const tsepdat& d)
{
    Speicherziel z;
    d.sepkopfspeichern(z);
    return z.daten();
}

} // namespace

TEST(SepDaten, NewObjectHasTheDocumentedDefaults)
{
    // Both globals must be set before neu(), since the default file name is built from them and
    // the number, padded to three digits: 7 gives "Quor007.IG".
    programmverzeichnis = QStringLiteral("/tmp/prog/");
    programmname = QStringLiteral("Quor");
    auto d = neu(7);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dateiname, QStringLiteral("/tmp/prog/Quor007.IG"));
    EXPECT_EQ(d->dateipfad, d->dateiname);
    EXPECT_EQ(d->artderdatei, ig_);
    EXPECT_EQ(d->hochwert, QStringLiteral("5555555"));
    EXPECT_EQ(d->rechtswert, QStringLiteral("3555555"));
    EXPECT_EQ(d->tk, QStringLiteral("5824"));
    EXPECT_EQ(d->arnum, QStringLiteral("9999"));
    EXPECT_EQ(d->hoehezuNN, QStringLiteral("-0.00"));
    EXPECT_EQ(d->endteufe, QStringLiteral("  "));
    EXPECT_EQ(d->aufschlussbez, QStringLiteral("B "));
    EXPECT_EQ(d->gwflur, QStringLiteral("0.0"));
    EXPECT_EQ(d->koordfindung, QLatin1Char('A'));
    EXPECT_EQ(d->hoehenfindung, QLatin1Char('K'));
    EXPECT_EQ(d->wertigkeit, QLatin1Char(' '));
    EXPECT_EQ(d->datensicherheit, QLatin1Char('1'));
    EXPECT_EQ(d->mfachkies2, QLatin1Char('0'));
    EXPECT_EQ(d->holemitsep(1), NEIN);
    EXPECT_EQ(d->holemitsep(250), NEIN);
    EXPECT_EQ(d->dateikennung02, QStringLiteral("SEP V. 2 zusätzlich {[]}\\"));
}

TEST(SepDaten, CreateRefusesLimitsBeyondTheTable)
{
    QString gesehen;
    // Queued before create(), because the refusal opens a message box that needs an answer while
    // the call is still running.
    platform::queueResponder([&](platform::ModalRequest& m) {
        gesehen = m.text;
        return 1;
    });
    EXPECT_FALSE(tsepdat::create(251, 253, 1));
    EXPECT_EQ(gesehen, QStringLiteral("Konstanten fehlerhaft in \"tsepdat\" !"));
    // No responder left means the box really appeared and used up the queued answer.
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(SepDaten, NullsetzenKeepsTypeAndFileNames)
{
    auto d = neu();
    d->artderdatei = hy_;
    d->dateiname = QStringLiteral("x.HY");
    d->namederbohrung = QStringLiteral("B 1");
    d->setzesep(QStringLiteral("abc"), 3);
    d->nullsetzen(JA);
    EXPECT_EQ(d->artderdatei, hy_);
    EXPECT_EQ(d->dateiname, QStringLiteral("x.HY"));
    EXPECT_TRUE(d->namederbohrung.isEmpty());
    EXPECT_TRUE(d->getsep(3).isEmpty());
    for (int i = 1; i <= 250; ++i)
        ASSERT_TRUE(d->mitsepkurz(i)) << i;
}

TEST(SepDaten, LineAccessorsMoveTextAndFlagTogether)
{
    auto d = neu();
    d->setzesep(QStringLiteral("eins"), 1);
    d->setzemitsepkurz(1, JA);
    d->setzesep(QStringLiteral("zwei"), 2);
    d->swapsep(1, 2);
    EXPECT_EQ(d->getsep(1), QStringLiteral("zwei"));
    EXPECT_FALSE(d->mitsepkurz(1));
    EXPECT_TRUE(d->mitsepkurz(2));
    d->copysep(3, 2);
    EXPECT_EQ(d->holesepfordia(3), QStringLiteral("eins"));
    EXPECT_TRUE(d->mitsepkurz(3));

    // Indices outside 1..250 are ignored, not written past the table.
    d->setzesep(QStringLiteral("x"), 0);
    d->setzesep(QStringLiteral("x"), 251);
    d->swapsep(0, 251);
    EXPECT_TRUE(d->getsep(251).isEmpty());
    EXPECT_FALSE(d->mitsepkurz(-1));

    int flag = 0;
    // The flag toggles between 5 and 6, and the new value comes back through the second argument.
    // A value that is neither, here 0, becomes 5.
    for (auto [vorher, nachher] : {std::pair{6, 5}, {5, 6}, {0, 5}}) {
        d->setzemitsepkurz(4, vorher);
        d->changemitsepkurz(4, flag);
        EXPECT_EQ(flag, nachher) << vorher;
    }
}

TEST(SepDaten, HeightKeepsItsLeadingDigits)
{
    // The SEP file has seven columns for the height. Dropping decimals keeps
    // the value; cutting leading characters (-1234.56 becoming 1234.56)
    // would change it, so such a value is refused instead.
    struct Fall {
        double wert;
        const char* text;
    };
    // Decimals go one at a time until seven columns suffice: -1234.56 needs eight, so it becomes
    // "-1234.6"; -123456.4 still needs nine with one decimal and ends as "-123456". Zero is
    // written as "-0.00", the same text a new object holds.
    for (const Fall& f :
         {Fall{0.0, "-0.00"}, Fall{123.456, "123.46"}, Fall{12.5, "12.50"}, Fall{-1234.56, "-1234.6"},
          Fall{12345.678, "12345.7"}, Fall{-123456.4, "-123456"}}) {
        auto d = neu();
        EXPECT_TRUE(d->sethoehezuNN(f.wert)) << f.wert;
        EXPECT_EQ(d->hoehezuNN, QString::fromLatin1(f.text)) << f.wert;
    }
    auto d = neu();
    d->sethoehezuNN(55.0);
    // Eight digits do not fit even without decimals, so the call returns false and the earlier
    // 55.00 stays.
    EXPECT_FALSE(d->sethoehezuNN(12345678.0));
    EXPECT_EQ(d->hoehezuNN, QStringLiteral("55.00"));
    EXPECT_EQ(d->gethoehezuNN(), QStringLiteral("55.00 mNN"));
}

TEST(SepDaten, GroundwaterDepth)
{
    auto d = neu();
    // -1.0 is stored as an empty field, and the getter turns the empty field back into "-1.0".
    EXPECT_TRUE(d->setgwflur(-1.0));
    EXPECT_TRUE(d->gwflur.isEmpty());
    EXPECT_EQ(d->getgwflur(), QStringLiteral("-1.0"));
    // Five columns: without its decimal where that is what fits; a value
    // that does not fit at all is refused and the field keeps its value.
    EXPECT_TRUE(d->setgwflur(1234.5));
    // "1234.5" takes six columns, so the decimal goes. Halves round up here and for 3.25 below;
    // rounding half to even would give 1234 and 3.2.
    EXPECT_EQ(d->gwflur, QStringLiteral("1235"));
    EXPECT_FALSE(d->setgwflur(123456.0));
    EXPECT_EQ(d->gwflur, QStringLiteral("1235"));
    EXPECT_TRUE(d->setgwflur(3.25));
    EXPECT_EQ(d->gwflur, QStringLiteral("3.3"));
    // The getter trims blanks, turns the decimal comma into a point and stores the result, so
    // reading changes the field itself.
    d->gwflur = QStringLiteral(" 2,5 ");
    EXPECT_EQ(d->getgwflur(), QStringLiteral("2.5"));
    EXPECT_EQ(d->gwflur, QStringLiteral("2.5"));
}

TEST(SepDaten, CoordinatesAndDrillingDate)
{
    auto d = neu();
    // A day count from 30 December 1899 with the time of day as fraction, here 44289.75. The
    // fraction must be cut off: rounding it would give 4 April.
    const double tag = double(QDate(1899, 12, 30).daysTo(QDate(2021, 4, 3))) + 0.75;
    d->setbimwerte(5796713.4, 601227.6, tag);
    EXPECT_EQ(d->hochwert, QStringLiteral("5796713"));
    EXPECT_EQ(d->rechtswert, QStringLiteral("601228"));
    EXPECT_EQ(d->bohrzeitbis, QStringLiteral("03042021"));
    // NaN stands for a missing date and leaves the one already set.
    d->setbimwerte(1, 2, std::nan(""));
    EXPECT_EQ(d->bohrzeitbis, QStringLiteral("03042021"));
}

TEST(SepDaten, HeadBlockRoundTripIsByteExact)
{
    auto a = neu();
    fuellen(*a);
    const QByteArray bytes = kopfbytes(*a);
    EXPECT_EQ(bytes.count('\n'), 124);
    EXPECT_TRUE(bytes.startsWith("Wert 1 \xe4\xf6\r\nWert 2 \xe4\xf6\tWert 3 \xe4\xf6\t\r\n"));

    auto b = neu();
    // The extra line is a marker: it is the next line read only if sepkopfladen consumed exactly
    // the head block.
    Speicherquelle q(bytes + "danach\r\n");
    b->sepkopfladen(q);
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_EQ(q.zeile(), QStringLiteral("danach"));
    // The lines are not part of the head block.
    copysepzeilen(*b, *a);
    EXPECT_TRUE(b->gleicherinhalt(*a));
    EXPECT_EQ(kopfbytes(*b), bytes);
}

TEST(SepDaten, OlderHeadBlocksEndWhereTheirVersionEnds)
{
    auto a = neu();
    fuellen(*a);
    // Splitting at LF leaves a CR on each line and an empty piece after the last one; the CR is
    // chopped off, the empty piece removed below.
    QList<QByteArray> zeilen = kopfbytes(*a).split('\n');
    for (QByteArray& z : zeilen)
        z.chop(1);
    zeilen.removeLast();
    ASSERT_EQ(zeilen.size(), 124);

    // Version 1: lines 1-24, its identification line, lines 26-31 and three
    // empty lines.
    QByteArray v1;
    for (int i = 0; i < 24; ++i)
        v1 += zeilen[i] + "\r\n";
    v1 += "zus\xe4tzlich {[]}\\\r\n";
    for (int i = 25; i < 31; ++i)
        v1 += zeilen[i] + "\r\n";
    v1 += "\r\n\r\n\r\ndanach\r\n";
    auto b = neu();
    // Two values set beforehand show what loading version 1 does to fields it does not carry: the
    // place is emptied, this date stays.
    b->z08datumderbearbeitung = QStringLiteral("01012000");
    b->ortderbohrung = QStringLiteral("alt");
    Speicherquelle q1(v1);
    b->sepkopfladen(q1);
    EXPECT_EQ(q1.zeile(), QStringLiteral("danach"));
    EXPECT_EQ(b->namejahrderinterpretation, a->namejahrderinterpretation);
    EXPECT_EQ(b->archivnr, a->archivnr);
    // A new object holds two blanks here, so "10" shows that loading an older block sets defaults
    // of its own.
    EXPECT_EQ(b->endteufe, QStringLiteral("10"));
    EXPECT_EQ(b->enddurchmesser, QStringLiteral("100"));
    EXPECT_EQ(b->messbezpktbez, QStringLiteral(" "));
    EXPECT_EQ(b->ausbau, QLatin1Char('0'));
    EXPECT_TRUE(b->ortderbohrung.isEmpty());
    EXPECT_EQ(b->z08datumderbearbeitung, QStringLiteral("01012000"));

    // Version 0: line 25 is the interpretation's name and ends the block.
    QByteArray v0;
    for (int i = 0; i < 24; ++i)
        v0 += zeilen[i] + "\r\n";
    v0 += "M\xfcller 1999\r\ndanach\r\n";
    auto c = neu();
    Speicherquelle q0(v0);
    c->sepkopfladen(q0);
    EXPECT_EQ(q0.zeile(), QStringLiteral("danach"));
    EXPECT_EQ(c->namejahrderinterpretation, QStringLiteral("Müller 1999"));
    EXPECT_EQ(c->lfdnr, QStringLiteral("0"));
    EXPECT_EQ(c->gwflur, QStringLiteral("0.0"));
    EXPECT_EQ(c->tk, a->tk);
    EXPECT_EQ(c->wertigkeit, a->wertigkeit);
}

TEST(SepDaten, LineTwoWithoutTabKeepsTheProject)
{
    auto a = neu();
    Speicherziel z;
    a->sepkopfspeichern(z);
    QByteArray bytes = z.daten();
    // A new object writes number 9999 and an empty project, hence the two tabs. Were the pattern
    // not found, replace() would change nothing and the check for 1234 would fail.
    bytes.replace("9999\t\t\r\n", "1234\r\n");
    auto b = neu();
    b->projekt = QStringLiteral("Umgehung");
    Speicherquelle q(bytes);
    b->sepkopfladen(q);
    EXPECT_TRUE(q.ok());
    EXPECT_EQ(b->arnum, QStringLiteral("1234"));
    EXPECT_EQ(b->projekt, QStringLiteral("Umgehung"));
}

TEST(SepDaten, ClipboardFormCarries121Values)
{
    auto a = neu();
    fuellen(*a);
    Puffer p;
    a->sepkopputklemmbrett(p);
    ASSERT_EQ(p.zeilen.size(), 121);
    EXPECT_EQ(p.zeilen[1], a->arnum);
    EXPECT_EQ(p.zeilen[2], a->projekt);
    auto b = neu();
    b->sepkopgetklemmbrett(p);
    // The clipboard form carries head values only; without this copy the 250 lines would differ.
    copysepzeilen(*b, *a);
    EXPECT_TRUE(b->gleicherinhalt(*a));

    // A buffer that runs short leaves the remaining fields alone.
    Puffer kurz;
    kurz.zeilen = p.zeilen.mid(0, 3);
    auto c = neu();
    c->sepkopgetklemmbrett(kurz);
    EXPECT_EQ(c->projekt, a->projekt);
    EXPECT_EQ(c->comment, QString());
    EXPECT_EQ(c->hochwert, QStringLiteral("5555555"));
}

TEST(SepDaten, LayerLinePair)
{
    auto a = neu();
    a->setzesep(QStringLiteral("2.50/G,s'/Kies"), 4);
    a->setzemitsepkurz(4, JA);
    Speicherziel z;
    a->schreibsep(z, 4);
    // The flag goes on a line of its own before the text; JA is written as 5.
    EXPECT_EQ(z.daten(), QByteArray("5\r\n2.50/G,s'/Kies\r\n"));
    auto b = neu();
    Speicherquelle q(z.daten());
    b->liessep(q, 4);
    EXPECT_EQ(b->getsep(4), a->getsep(4));
    EXPECT_TRUE(b->mitsepkurz(4));

    // "x" is no number: the source reports an error and the text behind it is not taken over.
    Speicherquelle falsch(QByteArray("x\r\nText\r\n"));
    b->liessep(falsch, 5);
    EXPECT_FALSE(falsch.ok());
    EXPECT_TRUE(b->getsep(5).isEmpty());
}

TEST(SepDaten, HeadTravelsThroughTheProgramsClipboardBuffer)
{
    auto a = neu();
    fuellen(*a);
    // Replaces the letter from fuellen, so that a blank character value also has to survive the
    // real buffer.
    a->wertigkeit = QLatin1Char(' ');
    tklemmbrett k;
    a->sepkopputklemmbrett(k);
    EXPECT_EQ(k.zeichenketten.size(), kSepKopfwerte);
    // This buffer is set back between writing and reading, a step Puffer does not need.
    k.setcountaufnull();
    auto b = neu();
    b->sepkopgetklemmbrett(k);
    EXPECT_TRUE(k.istleer());
    copysepzeilen(*b, *a);
    EXPECT_TRUE(b->gleicherinhalt(*a));
}
