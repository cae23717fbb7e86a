// The SEP data of a borehole in its three carriers, value by value: the SEP
// data file (every head field in its columns and back, for each survey
// type), the head-data block and the layer line pairs inside the document
// (texts and characters at their edges, lines edited by hand), and the
// clipboard form of the head data (copy, paste, undo, values edited by hand).
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "sheet/auswahl.h"
#include "tests/profiles/profil_testhilfe.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace
{

// ---------------------------------------------------------------------------
// The SEP data file

/// One head field of the SEP file: head line, first column (from 1), width,
/// and the text or character field it holds.
struct Spalte {
    // Head lines count from 1. The comment line of the file takes index 0 in the list from
    // oemzeilen(), so this number also indexes that list directly.
    int zeile;
    // Counted from 1, so a check cuts the field with mid(spalte - 1, breite). No field starts
    // before column 14, because columns 1 to 13 hold the prefix of the line.
    int spalte;
    int breite;
    // Exactly one of the two member pointers is set. Code that walks the table tests `text` and
    // takes `zeichen` otherwise, so an entry with both null would be dereferenced as a character
    // field.
    QString tsepdat::*text = nullptr;
    QChar tsepdat::*zeichen = nullptr;
};

// These two builders keep the rule that one pointer is set and the other null. A character field
// has no width argument, since it is one column wide by definition.
Spalte t(int z, int s, int b, QString tsepdat::*f) { return {z, s, b, f, nullptr}; }
Spalte c(int z, int s, QChar tsepdat::*f) { return {z, s, 1, nullptr, f}; }

/// Every head field of lines 1 to 25 at its columns.
const std::vector<Spalte>& spalten()
{
    using d = tsepdat;
    static const std::vector<Spalte> s = {
        c(1, 14, &d::koordsystem), c(1, 15, &d::koordfindung), t(1, 16, 7, &d::rechtswert),
        t(1, 23, 7, &d::hochwert), c(1, 30, &d::hoehensystem), c(1, 31, &d::hoehenfindung),
        t(1, 32, 7, &d::hoehezuNN), t(1, 54, 2, &d::aufschlussart), c(1, 56, &d::messverfahren),
        c(1, 57, &d::datensicherheit), t(1, 58, 15, &d::dateihinweise), t(1, 73, 8, &d::aufschlussbez),
        t(2, 15, 40, &d::namederbohrung), t(3, 15, 40, &d::ortderbohrung), t(4, 15, 40, &d::namedertk25),
        t(5, 15, 40, &d::auftraggeber), c(5, 60, &d::kopfok), c(5, 61, &d::schichtok),
        t(6, 15, 40, &d::projekt), t(6, 56, 18, &d::autor), t(7, 15, 40, &d::bohrzweck),
        t(8, 15, 8, &d::bohrzeitvon), t(8, 24, 8, &d::bohrzeitbis), t(8, 33, 8, &d::z08datumderbearbeitung),
        t(8, 42, 18, &d::bearbeiter), t(9, 15, 40, &d::bohrlochmessungen),
        t(10, 15, 4, &d::esurveyvon), t(10, 20, 4, &d::esurveybis), t(10, 25, 4, &d::natgamvon),
        t(10, 30, 4, &d::natgambis), t(10, 35, 4, &d::flowmvon), t(10, 40, 4, &d::flowmbis),
        t(10, 45, 4, &d::kallogvon), t(10, 50, 4, &d::kallogbis), t(11, 15, 40, &d::sonstigemessungen),
        t(12, 15, 40, &d::bohrfirma), t(13, 15, 40, &d::bohrverfahren), t(13, 56, 5, &d::endteufe),
        t(13, 62, 5, &d::enddurchmesser), t(13, 68, 2, &d::anzahlstufen), c(13, 71, &d::ausbau),
        t(14, 15, 37, &d::materialausbau), t(14, 52, 5, &d::filter1von), t(14, 57, 5, &d::filter1bis),
        t(14, 62, 4, &d::filter1nw), t(14, 66, 14, &d::filter1mat),
        t(15, 15, 5, &d::filter2von), t(15, 21, 5, &d::filter2bis), t(15, 27, 4, &d::filter2nw),
        t(15, 32, 14, &d::filter2mat),
        t(16, 15, 5, &d::filter3von), t(16, 21, 5, &d::filter3bis), t(16, 27, 4, &d::filter3nw),
        t(16, 32, 14, &d::filter3mat), t(16, 47, 2, &d::anzweiterfilter),
        t(17, 15, 5, &d::wspr1von), t(17, 20, 5, &d::wspr1bis), t(17, 25, 5, &d::kies1von),
        t(17, 30, 5, &d::kies1bis), c(17, 35, &d::mfachkies1), t(17, 36, 5, &d::wspr2von),
        t(17, 41, 5, &d::wspr2bis), t(17, 46, 5, &d::kies2von), t(17, 51, 5, &d::kies2bis),
        c(17, 56, &d::mfachkies2), t(17, 57, 5, &d::wspr3von), t(17, 62, 5, &d::wspr3bis),
        t(17, 67, 5, &d::kies3von), t(17, 72, 5, &d::kies3bis), c(17, 77, &d::mfachkies3),
        t(17, 78, 2, &d::anzweitwspr),
        t(18, 15, 5, &d::pfil1von), t(18, 21, 5, &d::pfil1bis), t(18, 27, 17, &d::pfil1mat),
        t(18, 45, 5, &d::pfil2von), t(18, 51, 5, &d::pfil2bis), t(18, 57, 17, &d::pfil2mat),
        t(19, 15, 5, &d::pfil3von), t(19, 21, 5, &d::pfil3bis), t(19, 27, 17, &d::pfil3mat),
        t(19, 45, 2, &d::anzweitpfil),
        t(20, 15, 5, &d::gwflur), t(20, 21, 8, &d::datumdergwmessung), c(20, 30, &d::pumpversuch),
        t(20, 32, 6, &d::ruhegwugok), t(20, 39, 5, &d::entnahmeinm3), t(20, 45, 6, &d::beixxmabsenkung),
        t(20, 51, 6, &d::archivnrpumpv), c(20, 58, &d::wasseranalyse),
        t(21, 14, 6, &d::z21datumderbearbeitung), t(21, 20, 7, &d::nummerdertk5), c(21, 27, &d::wertigkeit),
        t(21, 28, 4, &d::lfdnr), t(21, 32, 2, &d::abisz), t(21, 34, 15, &d::namejahrderinterpretation),
        t(21, 49, 6, &d::archivnr), t(21, 55, 12, &d::idoel), t(21, 67, 6, &d::erlaubnisnummer),
        t(21, 73, 2, &d::gebiet),
        t(22, 14, 10, &d::geogrlaenge), t(22, 24, 10, &d::geogrbreite), t(22, 34, 20, &d::messbezpktbez),
        t(22, 54, 7, &d::hoehempzumgel), t(22, 61, 7, &d::abwendteuferechts), t(22, 68, 7, &d::abwendteufehoch),
        t(23, 14, 10, &d::geogrlaengeendteufe), t(23, 24, 10, &d::geogrbreiteendteufe),
        t(23, 34, 40, &d::z23bearbeiterfirma),
        t(24, 14, 17, &d::z24bearbeiter1), t(24, 31, 6, &d::datumbearbeitung1), t(24, 38, 17, &d::z24bearbeiter2),
        t(24, 55, 6, &d::datumbearbeitung2),
        t(25, 14, 8, &d::abweichungbexxxxm), t(25, 22, 7, &d::abweichstrecke), t(25, 29, 6, &d::azimut),
        t(25, 35, 7, &d::teufenverlust), t(25, 42, 14, &d::gemeindekennzahl), t(25, 56, 4, &d::z25zweckderbohrung),
    };
    return s;
}

std::unique_ptr<tsepdat> neu() { return tsepdat::create(250, 253, 1); }

/// Every field of `spalten()` filled to exactly its width with a text of
/// its own: two letters that name the field, then umlauts and digits.
void voll(tsepdat& d)
{
    // All umlauts here exist in code page 850 as single bytes, so a text keeps its width in the
    // file and the columns after it do not shift.
    const QString fueller = QStringLiteral("ÄöüßÖ0123456789äÜqrstuvwxyz");
    const QString zeichen = QStringLiteral("BCDEFHJKLMNPQRSTUVWXYZÄÖÜ");
    int k = 0;
    int z = 0;
    for (const Spalte& s : spalten()) {
        if (s.text) {
            // The counter k runs over text fields only and becomes a two-letter mark: k = 0 gives
            // "Aa", k = 27 gives "Bb". Two fields swapped by the writer or the reader therefore
            // differ in their first two characters, even in fields only two columns wide.
            QString w = QString(QChar(u'A' + k / 26)) + QChar(u'a' + k % 26);
            while (w.size() < s.breite)
                w += fueller;
            // The filler has 27 characters, so a field of width 40 grows from 2 to 29 to 56 and is
            // then cut to 40. A field of width 2 skips the loop and holds its mark alone.
            d.*s.text = w.left(s.breite);
            ++k;
        } else {
            // The list has 25 letters and the table 15 character fields, so each of them gets a
            // letter of its own and the modulo never wraps. It only protects the index if the
            // table grows.
            d.*s.zeichen = zeichen.at(z++ % zeichen.size());
        }
    }
    // Set after the loop, which has put a letter here. The writer turns any completion code other
    // than 1 and 2 into 0, so the letter would not survive the round trip.
    d.ausbau = QLatin1Char('2');
    d.comment = QStringLiteral("Kommentar mit Umlauten äöü ÄÖÜ ß, und Satzzeichen /$#");
    // Both numbers are shorter than four places on purpose, so that the filling with zeros shows:
    // "47" has to become "0047" and "815" has to become "0815". Neither field is in spalten(),
    // because they belong to the prefix of each line.
    d.tk = QStringLiteral("47");
    d.arnum = QStringLiteral("815");
}

/// The lines of a file in the OEM code page, without their line ends.
QStringList oemzeilen(const QByteArray& b)
{
    QStringList z;
    for (QByteArray s : b.split('\n')) {
        if (s.endsWith('\r'))
            s.chop(1);
        // Decoding gives one character per byte, which is what lets the callers use a column
        // number as a string index.
        z << platform::fromCp850(s);
    }
    // Splitting a text that ends with a line feed leaves an empty piece at the end. Only that one
    // piece is dropped, so the size of the list is the number of lines and a blank line before it
    // would still be counted.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// Writes the head and the layer records of `d` as a SEP file.
QByteArray sepschreiben(tsepdat& d, const QString& pfad, const QStringList& schichten)
{
    // The checks in here are EXPECT and not ASSERT, because a fatal GoogleTest check may only
    // stand in a function that returns void.
    TextFileWriter f;
    EXPECT_TRUE(f.open(pfad, TextEncoding::Oem));
    // Writing changes `d`: the writer pads and cuts its fields in place. Callers that compare
    // afterwards therefore see the padded values, not the ones they had set.
    d.sepkopfzeilenschreiben(f);
    for (const QString& s : schichten)
        d.schreibeschicht(f, s);
    // The commit has to come before the file is read back in the next line, and its result is
    // checked so that a failed write is reported here and not as a wrong column later.
    EXPECT_TRUE(f.commit());
    return lies(pfad);
}

bool sepeinlesen(tsepdat& d, const QString& pfad)
{
    // Opened in the same code page as sepschreiben() uses, or the umlauts would not come back.
    // False means either that the file could not be opened or that the reader refused it.
    TextFileReader r;
    if (!r.open(pfad, TextEncoding::Oem))
        return false;
    return d.sepdateilesen(r);
}

QString feldtext(const tsepdat& d, const Spalte& s)
{
    // Gives both kinds of field the same form, a character becoming a text of length 1, so that
    // one comparison serves the whole table.
    return s.text ? d.*s.text : QString(d.*s.zeichen);
}

} // namespace

TEST(SepBlockDatei, EveryHeadFieldStandsInItsColumnsAndComesBackForEachType)
{
    const QString ordner = platform::newTestFolder() + QLatin1Char('/');
    const std::pair<tartderdatei, const char*> typen[] = {
        {ig_, "IG"}, {ge_, "GE"}, {se_, "SE"}, {hy_, "HY"}, {bv_, "BV"}};
    // The second layer is made too long for one line. It has 11 + 70 + 4 = 85 characters, while 80
    // columns less the 13 of the prefix leave 67, so 18 characters run over into a second line.
    const QStringList schichten = {QStringLiteral("1.20/qh/fS;u2/f/br$"),
                                   QStringLiteral("4.00//G,s'/") + QString(70, QLatin1Char('k')) +
                                       QStringLiteral("/et$")};
    for (const auto& [typ, kuerzel] : typen) {
        SCOPED_TRACE(kuerzel);
        auto a = neu();
        voll(*a);
        a->artderdatei = typ;
        const QString pfad = ordner + QStringLiteral("kopf.") + QString::fromLatin1(kuerzel);
        const QByteArray bytes = sepschreiben(*a, pfad, schichten);
        const QStringList z = oemzeilen(bytes);
        // One comment line, 25 head lines and 3 layer lines: the first layer takes one and the
        // long second layer two.
        ASSERT_EQ(z.size(), 1 + 25 + 3);
        EXPECT_EQ(z[0], a->comment);

        // tk and arnum are filled with zeros to four places, in the file and
        // in the object.
        EXPECT_EQ(a->tk, QStringLiteral("0047"));
        EXPECT_EQ(a->arnum, QStringLiteral("0815"));
        const QString praefix = QStringLiteral("0047") + QString::fromLatin1(kuerzel) + QStringLiteral("0815");
        for (int n = 1; n <= 25; ++n) {
            // The prefix is ten characters, for example "0047IG0815", followed by the line number
            // in three places, which makes 13.
            EXPECT_EQ(z[n].left(13), praefix + izeile(n)) << "head line " << n;
            const int laenge[] = {74, 73, 60, 59};
            EXPECT_EQ(z[n].size(), n <= 21 ? 80 : laenge[n - 22]) << "head line " << n;
        }
        // Layer lines are numbered on from 100, and a continuation line takes the next number
        // instead of repeating that of its layer.
        EXPECT_TRUE(z[26].startsWith(praefix + QStringLiteral("100") + schichten[0]));
        EXPECT_EQ(z[27].size(), 80);
        EXPECT_TRUE(z[27].startsWith(praefix + QStringLiteral("101")));
        EXPECT_TRUE(z[28].startsWith(praefix + QStringLiteral("102")));

        for (const Spalte& s : spalten()) {
            const QString w = feldtext(*a, s);
            // Guards the comparison below: if a value were shorter than its field, mid() would
            // return the padding with it and the message would point to the wrong cause.
            ASSERT_EQ(w.size(), s.breite) << "line " << s.zeile << " column " << s.spalte;
            EXPECT_EQ(z[s.zeile].mid(s.spalte - 1, s.breite).toStdString(), w.toStdString())
                << "line " << s.zeile << " column " << s.spalte;
        }
        // The fixed blanks between the fields.
        for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
            EXPECT_EQ(z[n].at(13), QLatin1Char(' ')) << "line " << n;
        // Columns 39 to 53, between the height that ends in column 38 and the field that starts in
        // column 54. No entry of the table covers them, so the loop over the fields would not
        // notice text there.
        EXPECT_EQ(z[1].mid(38, 15), QString(15, QLatin1Char(' ')));
        EXPECT_EQ(z[5].mid(54, 5), QString(5, QLatin1Char(' ')));

        // Read into an object that holds other values, every field comes
        // back; written from there, the same bytes.
        auto b = neu();
        b->artderdatei = typ;
        // Old values that must not shine through. The third layer line matters most: the file
        // brings only two layers, so it can become empty only if reading clears the lines it does
        // not fill.
        b->projekt = QStringLiteral("alt");
        b->wertigkeit = QLatin1Char('9');
        b->setzesep(QStringLiteral("alte Zeile"), 3);
        ASSERT_TRUE(sepeinlesen(*b, pfad));
        for (const Spalte& s : spalten())
            EXPECT_EQ(feldtext(*b, s).toStdString(), feldtext(*a, s).toStdString())
                << "line " << s.zeile << " column " << s.spalte;
        EXPECT_EQ(b->comment, a->comment);
        EXPECT_EQ(b->tk, QStringLiteral("0047"));
        EXPECT_EQ(b->arnum, QStringLiteral("0815"));
        EXPECT_EQ(b->getanzahl(), 2);
        EXPECT_EQ(b->getsep(1), schichten[0]);
        EXPECT_EQ(b->getsep(2), schichten[1]);
        EXPECT_TRUE(b->getsep(3).isEmpty());
        EXPECT_TRUE(b->mitsepkurz(1) && b->mitsepkurz(2) && b->mitsepkurz(3));
        // The second file is written from the object that was read, with the layer texts it
        // returned. Equal bytes show that nothing was lost that the comparison of single fields
        // does not cover, such as the prefixes and the split of the long layer.
        EXPECT_TRUE(gleich(sepschreiben(*b, ordner + QStringLiteral("zwei.") + QString::fromLatin1(kuerzel),
                                        {b->getsep(1), b->getsep(2)}),
                           bytes));
    }
}

TEST(SepBlockDatei, CharacterRulesFillingAndCuttingAsTheFileWantsThem)
{
    // The values below are short, too long, padded or empty on purpose. voll() cannot show these
    // rules, since it fills each field to its exact width.
    const QString pfad = platform::newTestFolder() + QStringLiteral("/regeln.IG");
    auto a = neu();
    a->ausbau = QLatin1Char('x');
    a->mfachkies1 = QChar();
    a->pumpversuch = QChar();
    a->wasseranalyse = QChar();
    const QString name = QStringLiteral("Bohrung mit einem Namen, der länger ist als vierzig Zeichen");
    a->namederbohrung = name;
    a->gwflur = QStringLiteral(" 2,5 ");
    a->endteufe = QStringLiteral(" 12.5 ");
    a->rechtswert = QStringLiteral("123");
    a->hoehezuNN = QStringLiteral("12.5");
    a->aufschlussart = QStringLiteral("B");
    a->filter1von = QStringLiteral("3.5");
    const QStringList z = oemzeilen(sepschreiben(*a, pfad, {}));
    // Without layers the file is the comment line and the 25 head lines, and nothing follows them.
    ASSERT_EQ(z.size(), 26);

    EXPECT_EQ(z[13].at(70), QLatin1Char('0')) << "a completion code other than 1 and 2 is written as 0";
    EXPECT_EQ(z[17].at(34), QLatin1Char(' ')) << "an empty gravel-pack mark is a blank";
    EXPECT_EQ(z[20].at(29), QLatin1Char('0')) << "an empty pumping-test mark is 0";
    EXPECT_EQ(z[20].at(57), QLatin1Char(' ')) << "an empty water-analysis mark is a blank";
    EXPECT_EQ(z[2].mid(14, 40), name.left(40));
    // The depth is trimmed to "2,5" and set to the right in its five columns. The comma is still
    // in the file; only the reader changes it.
    EXPECT_EQ(z[20].mid(14, 5), QStringLiteral("  2,5"));
    // The text has six characters for five columns, and it is the leading blank that goes, not the
    // last character as with the name of the borehole.
    EXPECT_EQ(z[13].mid(55, 5), QStringLiteral("12.5 "));
    // The easting is filled with zeros on the left, the height in the next line with blanks. The
    // two have the same width, so swapping the rules would not move a column and shows only in the
    // fill character.
    EXPECT_EQ(z[1].mid(15, 7), QStringLiteral("0000123"));
    EXPECT_EQ(z[1].mid(31, 7), QStringLiteral("   12.5"));
    EXPECT_EQ(z[1].mid(53, 2), QStringLiteral(" B"));
    EXPECT_EQ(z[14].mid(51, 5), QStringLiteral("  3.5"));

    // The writer pads the fields in place; the groundwater depth is written
    // from a trimmed copy and stays as it was.
    EXPECT_EQ(a->namederbohrung, name.left(40));
    EXPECT_EQ(a->rechtswert, QStringLiteral("0000123"));
    EXPECT_EQ(a->hoehezuNN, QStringLiteral("   12.5"));
    EXPECT_EQ(a->gwflur, QStringLiteral(" 2,5 "));

    auto b = neu();
    ASSERT_TRUE(sepeinlesen(*b, pfad));
    // From here on the expected values are those the file rules have produced, not those set at
    // the top: the 'x' was written as 0 and the null characters came out as 0 or as a blank.
    EXPECT_EQ(b->ausbau, QLatin1Char('0'));
    EXPECT_EQ(b->pumpversuch, QLatin1Char('0'));
    EXPECT_EQ(b->wasseranalyse, QLatin1Char(' '));
    EXPECT_EQ(b->mfachkies1, QLatin1Char(' '));
    EXPECT_EQ(b->namederbohrung, name.left(40));
    EXPECT_EQ(b->gwflur, QStringLiteral("2.5")) << "the comma becomes a point and the blanks go";
    // Here the trailing blank stays, in contrast to the groundwater depth just above, whose blanks
    // the reader removes.
    EXPECT_EQ(b->endteufe, QStringLiteral("12.5 "));
    EXPECT_EQ(b->filter1von, QStringLiteral("  3.5"));
    EXPECT_EQ(b->getanzahl(), 0);
}

TEST(SepBlockDatei, GroundwaterTextsAtTheirEdges)
{
    struct Fall {
        const char* feld;
        const char* ergebnis; ///< null: any finite number or "-1.0"
        const char* danach;   ///< the field afterwards (null: not checked)
    };
    // A text that is no number gives "-1.0", while a real "-1" is returned as typed, so the two
    // can be told apart as texts. Only the first comma is replaced: "1,5,0" becomes "1.5,0", which
    // is still no number. The field keeps that changed text although the result is "-1.0".
    const Fall faelle[] = {
        {"2,5", "2.5", "2.5"},    {" 3.0 ", "3.0", "3.0"},  {"", "-1.0", ""},
        {"   ", "-1.0", nullptr}, {"abc", "-1.0", "abc"},   {"-1", "-1", "-1"},
        {"0", "0", "0"},          {"1,5,0", "-1.0", "1.5,0"}, {"nan", nullptr, nullptr},
        {"inf", nullptr, nullptr}, {"1e309", nullptr, nullptr}, {"-1e309", nullptr, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        auto d = neu();
        d->gwflur = QString::fromLatin1(f.feld);
        const QString r = d->getgwflur();
        if (f.ergebnis) {
            EXPECT_EQ(r.toStdString(), f.ergebnis);
        } else {
            bool ok = false;
            const double w = r.toDouble(&ok);
            EXPECT_TRUE(r == QStringLiteral("-1.0") || (ok && std::isfinite(w)))
                << "the groundwater depth reads as \"" << r.toStdString() << "\"";
        }
        if (f.danach) {
            EXPECT_EQ(d->gwflur.toStdString(), f.danach);
        }
    }
}

// ---------------------------------------------------------------------------
// The document and the clipboard

namespace
{

/// The 121 head values of a SEP data object, characters as one-character texts.
QStringList kopfwerte(const tsepdat& d)
{
    QStringList s;
    // The order of tsepdat::kopfwerte() fixes the index of each value. The 0-based numbers in the
    // tests below, such as 4 for the coordinate system or 28 for the groundwater depth, depend on
    // it.
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte())
        s << (w.text ? d.*w.text : QString(d.*w.zeichen));
    return s;
}

/// Texts and characters at their edges: empty and blank texts, blanks at
/// either end, umlauts, texts that look like numbers at their limits or
/// like the block's identification lines, and blank, empty and umlaut
/// characters.
void randwerte(tsepdat& d)
{
    const QStringList texte = {QString(),
                               QStringLiteral("   "),
                               QStringLiteral(" vorn"),
                               QStringLiteral("hinten  "),
                               QStringLiteral("Grüße vom Öl-Außenlager"),
                               QStringLiteral("-1"),
                               QStringLiteral("1e309"),
                               QStringLiteral("nan"),
                               QStringLiteral("2147483648"),
                               QStringLiteral("SEP V. 2 zusätzlich {[]}\\"),
                               QStringLiteral("zusätzlich {[]}\\"),
                               QStringLiteral("0")};
    const QList<QChar> zeichen = {QLatin1Char(' '), QChar(0x00C4), QLatin1Char('x'), QLatin1Char('0'),
                                  QLatin1Char('1'), QChar(0x00DF)};
    // Three counters: k numbers all values, n only the texts and z only the characters, so both
    // lists are used in turn however the two kinds are mixed.
    int k = 0, n = 0, z = 0;
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte()) {
        ++k;
        if (w.text) {
            // With an odd k the bare edge text is stored, with an even one it gets its number in
            // front: at k = 14 the text begins with "W14 ". The bare ones are needed because a
            // number in front would hide the leading blanks and the empty text.
            const QString rand = texte.at(n++ % texte.size());
            // Every other value carries its number, so that one landing in
            // the wrong field shows.
            d.*w.text = k % 2 ? rand : QStringLiteral("W%1 ").arg(k) + rand;
        } else {
            d.*w.zeichen = zeichen.at(z++ % zeichen.size());
        }
    }
    // Replaces the edge text given in the loop by a mark that occurs once. The tests below search
    // for it to find where the head block starts, in the document and on the clipboard.
    d.tk = QStringLiteral("Marke TK");
}

/// Compares two lists of head values; `ausser` (0-based) is left out.
void gleichewerte(const QStringList& ist, const QStringList& soll, int ausser = -1)
{
    // The sizes come first, because the loop indexes both lists without a further check. A fatal
    // failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(ist.size(), kSepKopfwerte);
    ASSERT_EQ(soll.size(), kSepKopfwerte);
    for (int i = 0; i < kSepKopfwerte; ++i)
        if (i != ausser) {
            EXPECT_EQ(ist[i].toStdString(), soll[i].toStdString()) << "head value " << i + 1;
        }
}

bool hatmeldung(const Protokoll& p)
{
    // Saving and opening need the file dialog, so it does not count. Anything else that was shown,
    // a message box or another dialog, does.
    for (const Gezeigt& g : p)
        if (g.art != platform::ModalKind::FileDialog)
            return true;
    return false;
}

class SepBlockDokument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        // Has to come before programmstarten(), so that the program starts on an empty
        // configuration folder and not on settings left by another test.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        ordner = platform::newTestFolder() + QLatin1Char('/');
        // A question about unsaved changes would be logged as a message and make hatmeldung()
        // true, so the data is marked as saved here and again before each opening.
        datengesichert = true;
    }
    void TearDown() override
    {
        // The queue of responders is global. One left over would answer the first dialog of the
        // next test.
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    /// Profile nr with four layers and their SEP lines.
    rks& profil(int nr)
    {
        // An existing profile is filled again instead of being created a second time. The returned
        // reference is good only as long as the profile stands in the array; opening a document
        // replaces it.
        if (!bohrprofile[nr])
            erzeugerks(nr);
        rks& p = *bohrprofile[nr];
        profiltest::fuellen(p, nr, 4);
        p.sepdat->setzesep(QStringLiteral("Marke Eins$"), 1);
        p.sepdat->setzesep(QStringLiteral("Marke Zwei$"), 2);
        p.sepdat->setzesep(QStringLiteral("Marke Drei$"), 3);
        // The blanks at both ends are deliberate: they show whether a layer line is trimmed on its
        // way through a document or the clipboard.
        p.sepdat->setzesep(QStringLiteral("  Vier/Grüße ä$ "), 4);
        p.sepdat->setzemitsepkurz(1, 6);
        p.sepdat->setzemitsepkurz(2, 5);
        p.sepdat->setzemitsepkurz(3, 5);
        p.sepdat->setzemitsepkurz(4, 6);
        // Taking the maximum keeps the count right when a lower number is filled after a higher
        // one.
        anzbohrprofile = std::max(anzbohrprofile, nr);
        return p;
    }
    Protokoll speichern(const QString& pfad)
    {
        // Shared with the responders, since they are copied into a queue and need the log for as
        // long as they stand there.
        auto g = std::make_shared<Protokoll>();
        // One answer is for the file dialog. The others are spare, so that an unexpected message
        // is logged and closed and the test can report it; those not used are cleared after the
        // command.
        for (int i = 0; i < 3; ++i)
            platform::queueResponder([g, pfad](platform::ModalRequest& r) {
                Gezeigt z;
                z.art = r.kind;
                z.titel = r.title;
                z.text = r.text;
                g->push_back(z);
                if (r.kind == platform::ModalKind::FileDialog) {
                    static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{pfad};
                    return 1;
                }
                if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                    static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
                return 1;
            });
        befehlausfuehren(kSpeichernunter);
        platform::clearResponders();
        EXPECT_TRUE(QFile::exists(pfad)) << verlauf(*g);
        return *g;
    }
    Protokoll oeffnen(const QString& pfad)
    {
        datengesichert = true;
        return befehlbeantwortet(kOeffnen, pfad, 4);
    }
    /// The document's lines without their line ends, and the line end.
    static QList<QByteArray> dokzeilen(const QByteArray& b, QByteArray& nl)
    {
        // The line end found is handed back so that a test can join its edited lines in the same
        // form. Callers add one more at the end, because the empty last piece is dropped here.
        nl = b.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
        QList<QByteArray> z = b.split('\n');
        for (QByteArray& s : z)
            if (s.endsWith('\r'))
                s.chop(1);
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }
    QString ordner;
};

} // namespace

TEST_F(SepBlockDokument, HeadValuesAtTheirEdgesAndTheLayerLinesSurviveTheDocument)
{
    rks& p = profil(1);
    randwerte(*p.sepdat);
    // The expected values are copied before saving. Opening the file replaces the profiles, so `p`
    // and `q` must not be used after that point and everything is read through bohrprofile.
    const QStringList kopf = kopfwerte(*p.sepdat);
    rks& q = profil(2);
    q.sepdat->comment = QStringLiteral("zweites Profil");
    const QStringList kopf2 = kopfwerte(*q.sepdat);

    const QString eins = ordner + QStringLiteral("eins.kzq");
    Protokoll g = speichern(eins);
    EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
    g = oeffnen(eins);
    EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
    ASSERT_EQ(anzbohrprofile, 2);
    const QStringList gelesen = kopfwerte(*bohrprofile[1]->sepdat);
    gleichewerte(gelesen, kopf);
    gleichewerte(kopfwerte(*bohrprofile[2]->sepdat), kopf2);
    for (int nr : {1, 2}) {
        SCOPED_TRACE(nr);
        const tsepdat& e = *bohrprofile[nr]->sepdat;
        EXPECT_EQ(bohrprofile[nr]->schct, 4);
        EXPECT_EQ(e.getsep(1).toStdString(), "Marke Eins$");
        EXPECT_EQ(e.getsep(2).toStdString(), "Marke Zwei$");
        EXPECT_EQ(e.getsep(4).toStdString(), "  Vier/Grüße ä$ ");
        EXPECT_EQ(e.holemitsep(1), 6);
        EXPECT_EQ(e.holemitsep(2), 5);
        EXPECT_EQ(e.holemitsep(4), 6);
    }
    const QString zwei = ordner + QStringLiteral("zwei.kzq");
    speichern(zwei);
    // Saving the document that was read has to give the same bytes. This also covers the lines of
    // the document that no comparison above looks at.
    EXPECT_TRUE(gleich(lies(zwei), lies(eins)));
}

TEST_F(SepBlockDokument, HeadBlockLinesEditedByHand)
{
    rks& p = profil(1);
    randwerte(*p.sepdat);
    // Plain values for the fields edited below. With the edge texts in place, an empty or blank
    // line could be the original value and a change would not show.
    p.sepdat->koordsystem = QLatin1Char('1');
    p.sepdat->koordfindung = QLatin1Char('F');
    p.sepdat->arnum = QStringLiteral("0042");
    p.sepdat->projekt = QStringLiteral("Projekt");
    p.sepdat->namejahrderinterpretation = QStringLiteral("Deutung 2019");
    const QStringList kopf = kopfwerte(*p.sepdat);
    const QChar wertigkeit = p.sepdat->wertigkeit; // the profile is gone once a document is opened
    const QString original = ordner + QStringLiteral("original.kzq");
    speichern(original);
    QByteArray nl;
    const QList<QByteArray> z = dokzeilen(lies(original), nl);
    // Line k is the first of the head block. The archive number and the project share line k + 1,
    // separated by a tab, so the value with index 4 stands on line k + 3. The identification line
    // at k + 24 makes up for this, and from there on index and offset agree: value 28 stands on
    // line k + 28.
    const qsizetype k = z.indexOf(QByteArray("Marke TK"));
    ASSERT_GE(k, 0);
    ASSERT_TRUE(z[k + 24].contains("SEP V. 2 zus")) << z[k + 24].toStdString();
    ASSERT_EQ(z[k + 25], QByteArray("Deutung 2019"));
    // Ties the index 28 used in the last case to its field. If the table of head values is
    // reordered, the test stops here instead of editing some other line.
    ASSERT_EQ(tsepdat::kopfwerte()[28].text, &tsepdat::gwflur);

    struct Fall {
        const char* name;
        std::function<void(QList<QByteArray>&)> aendern;
        int wert;                                   ///< the head value (0-based) that changes, -1 none
        std::function<void(const tsepdat&)> pruefen; ///< what it became
    };
    const Fall faelle[] = {
        {"an empty line for the coordinate system", [k](QList<QByteArray>& l) { l[k + 3] = ""; }, 4,
         [](const tsepdat&) {}},
        {"two characters for the coordinate system", [k](QList<QByteArray>& l) { l[k + 3] = "ZY"; }, 4,
         [](const tsepdat& d) { EXPECT_EQ(d.koordsystem, QLatin1Char('Z')); }},
        {"a third field on line 2", [k](QList<QByteArray>& l) { l[k + 1] = "0042\tLos 1\tRest\t"; }, 2,
         [](const tsepdat& d) {
             EXPECT_EQ(d.arnum.toStdString(), "0042");
             EXPECT_EQ(d.projekt.toStdString(), "Los 1");
         }},
        {"a map sheet that looks like a number too large", [k](QList<QByteArray>& l) { l[k] = "1e309"; }, 0,
         [](const tsepdat& d) { EXPECT_EQ(d.tk.toStdString(), "1e309"); }},
        {"a groundwater depth of nan", [k](QList<QByteArray>& l) { l[k + 28] = "nan"; }, 28,
         [](const tsepdat& d) { EXPECT_EQ(d.gwflur.toStdString(), "nan"); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from the untouched lines, so that the edits do not add up.
        QList<QByteArray> l = z;
        f.aendern(l);
        const QString pfad = ordner + QStringLiteral("hand.kzq");
        schreibe(pfad, l.join(nl) + nl);
        const Protokoll g = oeffnen(pfad);
        EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
        ASSERT_EQ(anzbohrprofile, 1);
        const tsepdat& e = *bohrprofile[1]->sepdat;
        f.pruefen(e);
        // All other values must be unchanged. This is the real point of the cases: an empty line,
        // an extra character or a third field may change its own value but must not shift the
        // lines after it.
        gleichewerte(kopfwerte(e), kopf, f.wert);
        EXPECT_EQ(e.getsep(2).toStdString(), "Marke Zwei$");
        EXPECT_EQ(e.getsep(4).toStdString(), "  Vier/Grüße ä$ ");
        EXPECT_EQ(bohrprofile[1]->schct, 4);
    }

    // Version 0 is told by an exact comparison: the identification line in
    // small letters is the name of the interpretation and ends the block.
    QList<QByteArray> v0 = z;
    QByteArray klein = z[k + 24];
    klein.replace("SEP V.", "sep v.");
    v0[k + 24] = klein;
    // Takes out the 99 lines behind the identification line, so that the layer data follows it
    // directly, as in a block that ends there. If the reader still expected them, it would take
    // layer lines for head values.
    v0.remove(k + 25, 99);
    const QString pfad = ordner + QStringLiteral("v0.kzq");
    schreibe(pfad, v0.join(nl) + nl);
    const Protokoll g = oeffnen(pfad);
    EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
    ASSERT_EQ(anzbohrprofile, 1);
    const tsepdat& e = *bohrprofile[1]->sepdat;
    EXPECT_TRUE(e.namejahrderinterpretation.startsWith(QStringLiteral("sep v. 2 zus")))
        << e.namejahrderinterpretation.toStdString();
    // These come from the reader and not from the file: neither "10" nor a single blank is among
    // the texts randwerte() hands out.
    EXPECT_EQ(e.lfdnr.toStdString(), "0");
    EXPECT_EQ(e.endteufe.toStdString(), "10");
    EXPECT_EQ(e.messbezpktbez.toStdString(), " ");
    EXPECT_EQ(e.wertigkeit, wertigkeit);
    EXPECT_EQ(e.getsep(3).toStdString(), "Marke Drei$");
    EXPECT_EQ(bohrprofile[1]->schct, 4);
}

TEST_F(SepBlockDokument, LayerFlagLinesEditedByHand)
{
    profil(1);
    const QString original = ordner + QStringLiteral("original.kzq");
    speichern(original);
    QByteArray nl;
    const QList<QByteArray> z = dokzeilen(lies(original), nl);
    const qsizetype k = z.indexOf(QByteArray("Marke Zwei$"));
    ASSERT_GT(k, 0);
    // The flag stands on the line directly above its text, which is why the cases below edit line
    // k - 1.
    ASSERT_EQ(z[k - 1], QByteArray("5"));

    // Numbers that are no short-text flag: the line is not a short text, and
    // everything after it is read in its place.
    for (const char* flagge : {"-1", "0", "7", "6"}) {
        SCOPED_TRACE(flagge);
        QList<QByteArray> l = z;
        l[k - 1] = flagge;
        const QString pfad = ordner + QStringLiteral("flagge.kzq");
        schreibe(pfad, l.join(nl) + nl);
        const Protokoll g = oeffnen(pfad);
        EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
        ASSERT_EQ(anzbohrprofile, 1);
        const tsepdat& e = *bohrprofile[1]->sepdat;
        EXPECT_FALSE(e.mitsepkurz(2));
        EXPECT_EQ(e.getsep(2).toStdString(), "Marke Zwei$");
        EXPECT_TRUE(e.mitsepkurz(3));
        EXPECT_EQ(e.getsep(3).toStdString(), "Marke Drei$");
        EXPECT_EQ(e.getsep(4).toStdString(), "  Vier/Grüße ä$ ");
        EXPECT_EQ(bohrprofile[1]->schct, 4);
    }

    // Lines that are no number: the reading stops with a message and the
    // open document stays as it was.
    ASSERT_FALSE(hatmeldung(oeffnen(original)));
    bohrprofile[1]->bez = QStringLiteral("Offen");
    const QString offen = ordner + QStringLiteral("offen.kzq");
    speichern(offen);
    // The whole line has to be a number that fits an int: 2147483648 is one more than the largest
    // 32-bit value, and "5x" must not pass as 5.
    for (const char* flagge : {"", "x", "nan", "1e309", "2147483648", "5x"}) {
        SCOPED_TRACE(std::string("flag line \"") + flagge + "\"");
        QList<QByteArray> l = z;
        l[k - 1] = flagge;
        const QString pfad = ordner + QStringLiteral("falsch.kzq");
        schreibe(pfad, l.join(nl) + nl);
        const Protokoll g = oeffnen(pfad);
        EXPECT_TRUE(hatmeldung(g)) << "read without a word: " << verlauf(g);
        ASSERT_EQ(anzbohrprofile, 1);
        EXPECT_EQ(bohrprofile[1]->bez.toStdString(), "Offen");
        EXPECT_EQ(bohrprofile[1]->sepdat->getsep(2).toStdString(), "Marke Zwei$");
        // A refused file must not become the current document either, or the next save would go to
        // the wrong place. The paths are cleaned so that only a real difference counts.
        EXPECT_EQ(QDir::cleanPath(dokumentname), QDir::cleanPath(offen));
    }
}

TEST_F(SepBlockDokument, AProfileWithAllItsSepLinesIsFollowedInStep)
{
    rks& p = profil(1);
    // Room for the layers has to be there before the count is raised and lage(i) is written, since
    // the profile was filled with four only.
    reserviereschichten(p, kSepZeilenMax);
    p.schct = kSepZeilenMax;
    for (int i = 1; i <= kSepZeilenMax; ++i) {
        p.lage(i).tiefe = 0.1f * float(i);
        // Each line names its own number: i = 25 gives "2.50/S,g'/Zeile 25$". Every third line
        // carries flag 6 and the others 5, so neither a text nor a flag can slip by one line
        // unnoticed.
        p.sepdat->setzesep(QStringLiteral("%1/S,g'/Zeile %2$").arg(0.1 * i, 0, 'f', 2).arg(i), i);
        p.sepdat->setzemitsepkurz(i, i % 3 ? 5 : 6);
    }
    // The second profile follows the full one in the file. If one line too many or too few were
    // read for the first, the head values of this one would be shifted.
    rks& q = profil(2);
    q.sepdat->comment = QStringLiteral("nach dem vollen Profil");
    const QStringList kopf2 = kopfwerte(*q.sepdat);
    const QString eins = ordner + QStringLiteral("voll.kzq");
    Protokoll g = speichern(eins);
    EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
    g = oeffnen(eins);
    EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
    ASSERT_EQ(anzbohrprofile, 2);
    const tsepdat& e = *bohrprofile[1]->sepdat;
    ASSERT_EQ(bohrprofile[1]->schct, kSepZeilenMax);
    for (int i = 1; i <= kSepZeilenMax; ++i) {
        // ASSERT, so that a shift stops the test at the first wrong line instead of reporting all
        // the lines after it.
        ASSERT_EQ(e.getsep(i).toStdString(),
                  QStringLiteral("%1/S,g'/Zeile %2$").arg(0.1 * i, 0, 'f', 2).arg(i).toStdString());
        ASSERT_EQ(e.holemitsep(i), i % 3 ? 5 : 6) << i;
    }
    gleichewerte(kopfwerte(*bohrprofile[2]->sepdat), kopf2);
    EXPECT_EQ(bohrprofile[2]->sepdat->getsep(2).toStdString(), "Marke Zwei$");
}

TEST_F(SepBlockDokument, CopyAndPasteCarryEdgeValuesAndUndoTakesThePasteBack)
{
    rks& p = profil(1);
    randwerte(*p.sepdat);
    const QStringList kopf = kopfwerte(*p.sepdat);
    auswahl().info(false);
    p.selek = true;
    // Command 204 copies the selected profile and 205 pastes it as a new one, which is why the
    // profile has to be selected first and the count is 2 afterwards.
    befehlausfuehren(204);
    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 2);
    const tsepdat& e = *bohrprofile[2]->sepdat;
    gleichewerte(kopfwerte(e), kopf);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(e.getsep(i).toStdString(), p.sepdat->getsep(i).toStdString()) << i;
        EXPECT_EQ(e.holemitsep(i), p.sepdat->holemitsep(i)) << i;
    }

    befehlausfuehren(kRueckgaengig);
    // The count shows that the pasted profile is gone, and the comparison below that undoing has
    // not harmed the one it was copied from.
    EXPECT_EQ(anzbohrprofile, 1);
    ASSERT_TRUE(bohrprofile[1]);
    gleichewerte(kopfwerte(*bohrprofile[1]->sepdat), kopf);
}

TEST_F(SepBlockDokument, ClipboardHeadValuesEditedByHand)
{
    rks& p = profil(1);
    randwerte(*p.sepdat);
    p.sepdat->koordsystem = QLatin1Char('1');
    p.sepdat->koordfindung = QLatin1Char('F');
    p.sepdat->arnum = QStringLiteral("0042");
    p.sepdat->projekt = QStringLiteral("Projekt");
    const QStringList kopf = kopfwerte(*p.sepdat);
    auswahl().info(false);
    p.selek = true;
    befehlausfuehren(204);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    const QStringList original = ck.zeichenketten;
    // On the clipboard each head value is a string of its own, without the shared line and the
    // identification line of the document. The value with index w therefore stands at i + w, for
    // all the indexes used here.
    const qsizetype i = original.indexOf(QStringLiteral("Marke TK"));
    ASSERT_GE(i, 0);
    ASSERT_EQ(original.value(i + 1), QStringLiteral("0042")) << "archive number and project are two values";
    ASSERT_EQ(original.value(i + 2), QStringLiteral("Projekt"));
    ASSERT_EQ(original.value(i + 4), QStringLiteral("1"));
    ASSERT_EQ(original.value(i + 5), QStringLiteral("F"));

    struct Fall {
        const char* name;
        qsizetype wert;
        QString text;
        std::function<void(const tsepdat&)> pruefen;
    };
    const Fall faelle[] = {
        {"an empty coordinate system", 4, QString(), [](const tsepdat&) {}},
        {"two characters for the coordinate system", 4, QStringLiteral("ZY"),
         [](const tsepdat& d) { EXPECT_EQ(d.koordsystem, QLatin1Char('Z')); }},
        {"an empty archive number", 1, QString(),
         [](const tsepdat& d) { EXPECT_TRUE(d.arnum.isEmpty()); }},
    };
    // Each paste adds a profile and nothing is removed in between, so the cases land in profiles
    // 2, 3 and 4, and n names the one just pasted.
    int n = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Back to the strings as copied, so that only one value differs from them in each case.
        ck.zeichenketten = original;
        ck.zeichenketten[i + f.wert] = f.text;
        ASSERT_TRUE(ck.schreiben(false));
        befehlausfuehren(205);
        ASSERT_EQ(anzbohrprofile, ++n);
        const tsepdat& e = *bohrprofile[n]->sepdat;
        f.pruefen(e);
        gleichewerte(kopfwerte(e), kopf, int(f.wert));
        EXPECT_EQ(e.getsep(2).toStdString(), "Marke Zwei$");
        EXPECT_EQ(bohrprofile[n]->schct, 4);
    }
}
