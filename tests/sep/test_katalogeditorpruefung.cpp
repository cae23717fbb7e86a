// The catalogue editor of the menu "SEP-Kürzel" as the user meets it where
// a table is longer than a page: the listing of the whole table to a file
// and to the result window, a print dialog that is cancelled, sorting with
// equal keys and with rows typed on a later page, the lengths each field of
// a row keeps, the count dialog; and the catalogue search of the soil
// legend with separators, marks and digits in the short text.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/textdruck.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sep.h"
#include "sep/sepmenue.h"
#include "tests/sep/katalogeditor.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

using katalogeditor::Bloecke;
using katalogeditor::e;
using katalogeditor::Eintrag;
using katalogeditor::ersteszeile;
using katalogeditor::grundkatalog;
using katalogeditor::katalogbytes;
using katalogeditor::mitfarben;
using katalogeditor::s8;
using katalogeditor::zelle;

// ---------------------------------------------------------------------------
// A catalogue of our own, written as the catalogue file and read in

std::vector<Eintrag> tabelle(const tusepkurz& t, int anz)
{
    std::vector<Eintrag> r;
    for (int i = 1; i <= anz; ++i) {
        const rusepkurz& x = t[size_t(i)];
        r.push_back(e(x.sk, x.sl, x.sku, x.code, x.spal));
    }
    return r;
}

// ---------------------------------------------------------------------------
// The editor's cells

QString ohneblankshinten(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

/// A listing line as the listing is laid out: the entry number right-aligned
/// in 3 and the abbreviation in 7, then the middle part of the table's kind,
/// the long text in 52 and the output abbreviation in 25; no blanks at the end.
QString listenzeile(int nr, const Eintrag& x, int art /* 0 neither, 1 code, 2 column */)
{
    QString z = QStringLiteral("   ") + QString::number(nr).rightJustified(3) + QStringLiteral("   ") +
                x.sk.leftJustified(7, QLatin1Char(' '), true);
    if (art == 1)
        z += QStringLiteral("  ") + QString::number(x.code).rightJustified(3) + QStringLiteral("   ");
    else if (art == 2)
        z += QStringLiteral("   ") + QString(x.spal) + QStringLiteral("    ");
    else
        z += QStringLiteral(" ");
    z += x.sl.leftJustified(52, QLatin1Char(' '), true) + QStringLiteral("  ") +
         x.sku.leftJustified(25, QLatin1Char(' '), true) + QStringLiteral("  ");
    return ohneblankshinten(z);
}

/// The lines of a printout with the page's left margin taken off (measured
/// at the listing's header line); lines without text are left out.
QStringList ohnerand(const QString& gedruckt)
{
    QStringList zeilen = gedruckt.split(QRegularExpression(QStringLiteral("\r?\n")));
    qsizetype rand = -1;
    for (const QString& z : zeilen)
        if (rand < 0 && z.contains(QStringLiteral("Nr.  Kürzel")))
            rand = z.indexOf(QStringLiteral("Nr.  Kürzel")) - 4;
    QStringList r;
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty())
            r << ohneblankshinten(rand > 0 ? z.mid(rand) : z);
    return r;
}

/// The entry lines of a listing (those that begin with a number), in order.
QStringList eintragszeilen(const QStringList& zeilen)
{
    static const QRegularExpression nr(QStringLiteral("^ {3}[ \\d]{2}\\d {3}"));
    QStringList r;
    for (const QString& z : zeilen)
        if (nr.match(z).hasMatch())
            r << z;
    return r;
}

QString kopfzeile(int art)
{
    return QStringLiteral("    Nr.  Kürzel  ") +
           (art == 1 ? QStringLiteral("Code   ") : art == 2 ? QStringLiteral("Spalte ") : QString()) +
           QStringLiteral("Langtext") + QString(46, QLatin1Char(' ')) + QStringLiteral("Kurztext");
}

/// A text file's contents, as UTF-8 when it is valid, else as Windows-1252.
QString dateitext(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString t = utf8.decode(b);
    if (!utf8.hasError())
        return t;
    QStringDecoder ansi("windows-1252");
    return ansi.decode(b);
}

// ---------------------------------------------------------------------------
// The program

class KatalogEditorPruefBasis : public katalogeditor::Programm
{
  protected:
    /// The result window: its text is kept, then it is closed.
    void ergebnisfenster(QString& gezeigt)
    {
        platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                return 0;
            auto& d = *static_cast<TemplateDialog*>(r.object);
            gezeigt = d.text(kErgebnisText);
            d.click(kErgebnisBeenden);
            return 0;
        });
    }
    std::vector<SepFehler> deuten(const char* kurztext)
    {
        return sep->interpretiere(QString::fromUtf8(kurztext), sep->altecodenummernvergabe);
    }
};

class KatalogEditorPruefListe : public KatalogEditorPruefBasis
{
};
class KatalogEditorPruefSortierung : public KatalogEditorPruefBasis
{
};
class KatalogEditorPruefFelder : public KatalogEditorPruefBasis
{
};
class KatalogEditorPruefLegende : public KatalogEditorPruefBasis
{
};

} // namespace

// ===========================================================================
// The listing

namespace
{

/// The lines the listing wrote for 60 colours whose entry 26 got the long
/// text "Blau neu".
QStringList sechzigfarben()
{
    QStringList soll;
    for (int i = 1; i <= 60; ++i)
        soll << listenzeile(i,
                            e(QStringLiteral("c%1").arg(i),
                              i == 26 ? QStringLiteral("Blau neu") : QStringLiteral("Farbe %1").arg(i),
                              QStringLiteral("C%1").arg(i)),
                            0);
    return soll;
}

} // namespace

TEST_F(KatalogEditorPruefListe, WholeTableOfSeveralPagesGoesToTheChosenFileWithTheRowsAsTyped)
{
    katalogladen(mitfarben(60));
    const QString datei = ordner + QStringLiteral("farbliste.erg");
    int seitenachliste = 0;
    QString textnachliste;
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("&vor"));
    // On the second page (26-50) a long text is changed, then the listing.
    antworten(&p, QStringLiteral("&drucken"), [](TemplateDialog& d) {
        EXPECT_EQ(ersteszeile(d), 26);
        d.typeText(zelle(0, 3), QStringLiteral("Blau neu"));
    });
    antworten(&p, QStringLiteral("&Datei"));
    dateiwahl(&p, datei);
    // Back in the editor on the same page, the typed text still there.
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        seitenachliste = ersteszeile(d);
        textnachliste = d.text(zelle(0, 3)).trimmed();
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(seitenachliste, 26);
    EXPECT_EQ(s8(textnachliste), "Blau neu");

    const QStringList zeilen = ohnerand(dateitext(datei));
    ASSERT_FALSE(zeilen.isEmpty()) << "nothing written to " << s8(datei);
    EXPECT_EQ(zeilen.count(kopfzeile(0)), 1) << s8(zeilen.join(QLatin1Char('\n')));
    const QStringList soll = sechzigfarben();
    EXPECT_EQ(eintragszeilen(zeilen), soll) << "every entry of the table, not only the page shown";
    EXPECT_LT(zeilen.indexOf(kopfzeile(0)), zeilen.indexOf(soll.first()));

    // "&Abbruch" after the listing: the table as it was.
    EXPECT_EQ(sep->getanzfarben(), 60);
    EXPECT_EQ(s8(sep->farben[26].sl), "Farbe 26");
}

// "&Datei" in the listing's print dialog proposes the catalogue's listing
// file "SEPKURZ.ERG", not the name the last printout to a file used.
TEST_F(KatalogEditorPruefListe, ListingToAFileProposesTheCatalogueListingFile)
{
    struct Zurueck {
        QString vorher = ergebnisdateiname;
        ~Zurueck() { ergebnisdateiname = vorher; }
    } zurueck;
    ergebnisdateiname = ordner + QStringLiteral("farbliste.txt"); // an earlier printout to a file
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("&drucken"));
    antworten(&p, QStringLiteral("&Datei"));
    dateiwahl(&p, ordner + QStringLiteral("liste.erg"));
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("&fertig"));
    menue();
    const Gezeigt* wahl = nullptr;
    for (const Gezeigt& g : p)
        if (g.art == platform::ModalKind::FileDialog)
            wahl = &g;
    ASSERT_NE(wahl, nullptr) << verlauf(p);
    EXPECT_EQ(s8(wahl->vorschlag), "SEPKURZ.ERG");
    EXPECT_EQ(s8(ergebnisdateiname), s8(ordner + QStringLiteral("farbliste.txt"))) << "the other printouts keep their file";
}

TEST_F(KatalogEditorPruefListe, CancelledPrintDialogListsNothingAndTheEditorGoesOn)
{
    katalogladen(mitfarben(30));
    QString nachabbruch;
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("&drucken"), [](TemplateDialog& d) {
        d.typeText(zelle(1, 1), QStringLiteral("rot"));
        d.typeText(zelle(1, 3), QStringLiteral("rot"));
    });
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) { EXPECT_EQ(s8(d.title()), "Drucken"); });
    antworten(&p, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "Farben");
        EXPECT_EQ(ersteszeile(d), 1);
        nachabbruch = d.text(zelle(1, 1)).trimmed();
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(s8(nachabbruch), "rot");
    for (const Gezeigt& g : p) {
        EXPECT_NE(g.art, platform::ModalKind::FileDialog) << g.alles();
        EXPECT_FALSE(g.enthaelt(QStringLiteral("Nr.  Kürzel"))) << "no listing shown: " << g.alles();
    }
    EXPECT_EQ(s8(sep->farben[2].sk), "rot");
    ASSERT_TRUE(deuten("1.00//S//rot").empty());
    EXPECT_EQ(s8(sep->sfarbe), "rot");
}

TEST_F(KatalogEditorPruefListe, CodeTableLinesAtTheLimitsOfTheirColumns)
{
    // 105 main soils: three-digit entry numbers, codes of one to three
    // digits, a long text of exactly 52 characters and one longer, an output
    // abbreviation longer than 25, one that is empty, an abbreviation of 7.
    Bloecke b = grundkatalog();
    b[1].clear();
    for (int i = 1; i <= 105; ++i)
        b[1].push_back(e(QStringLiteral("H%1").arg(i), QStringLiteral("Boden %1").arg(i), QStringLiteral("B%1").arg(i),
                         i % 3 == 0 ? 7 : i + 100));
    b[1][0] = e(QStringLiteral("Sx"), QString(52, QLatin1Char('L')), QString(30, QLatin1Char('k')), 5);
    b[1][1] = e(QStringLiteral("Gy"), QString(60, QLatin1Char('M')), QStringLiteral("Gy"), 999);
    b[1][98] = e(QStringLiteral("U99"), QStringLiteral("Schluff"), QString(), 50);
    b[1][99] = e(QStringLiteral("Abcdefg"), QStringLiteral("Ton"), QStringLiteral("T"), 0);
    katalogladen(b);
    ASSERT_EQ(sep->getanzpetroh(), 105);

    QString gezeigt;
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("&drucken"));
    antworten(&p, QStringLiteral("&Fenster"));
    ergebnisfenster(gezeigt);
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("&fertig"));
    menue();

    const QStringList zeilen = ohnerand(gezeigt);
    EXPECT_EQ(zeilen.count(kopfzeile(1)), 1) << s8(gezeigt);
    const QStringList eintraege = eintragszeilen(zeilen);
    ASSERT_EQ(eintraege.size(), 105) << s8(gezeigt);
    // Written out in full for the edges.
    EXPECT_EQ(s8(eintraege[0]), "     1   Sx         5   " + std::string(52, 'L') + "  " + std::string(25, 'k'));
    EXPECT_EQ(s8(eintraege[1]), "     2   Gy       999   " + std::string(52, 'M') + "  Gy");
    EXPECT_EQ(s8(eintraege[98]), "    99   U99       50   Schluff");
    EXPECT_EQ(s8(eintraege[99]), "   100   Abcdefg    0   Ton" + std::string(49, ' ') + "  T");
    EXPECT_EQ(s8(eintraege[104]), "   105   H105       7   Boden 105" + std::string(43, ' ') + "  B105");
    for (int i = 0; i < 105; ++i)
        EXPECT_EQ(s8(eintraege[i]), s8(listenzeile(i + 1, b[1][size_t(i)], 1))) << i + 1;
    // The listing cuts only what it lists: a long text that its field holds
    // stays whole in the table.
    EXPECT_EQ(sep->petroh[2].sl.size(), 60);
}

TEST_F(KatalogEditorPruefListe, EmptyTableListsItsHeadOnly)
{
    Bloecke b = grundkatalog();
    b[0].clear();
    katalogladen(b);
    ASSERT_EQ(sep->getanzstrati(), 0);
    QString gezeigt;
    immenue(QStringLiteral("&Stratigraphie"));
    antworten(&p, QStringLiteral("&drucken"));
    antworten(&p, QStringLiteral("&Fenster"));
    ergebnisfenster(gezeigt);
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("&fertig"));
    menue();
    const QStringList zeilen = ohnerand(gezeigt);
    EXPECT_EQ(zeilen.count(kopfzeile(0)), 1) << s8(gezeigt);
    EXPECT_TRUE(eintragszeilen(zeilen).isEmpty()) << s8(gezeigt);
}

// ===========================================================================
// Sorting

TEST_F(KatalogEditorPruefSortierung, EqualKeysLeaveEveryEntryOnceWithAllItsFields)
{
    struct Fall {
        const char* name;
        const char* knopf;                     ///< "Kürzel" or "Langtexte"
        std::function<Eintrag(int)> eintrag;   ///< entry i (1-based) before the sort
        bool gleichekuerzel;                   ///< equal abbreviations are reported at the end
    };
    const auto spalte = [](int i) { return QChar(u"bcdh3"[i % 5]); };
    const Fall faelle[] = {
        {"three long texts in turn", "Langtexte",
         [&](int i) {
             static const char* const t[] = {"trocken", "feucht", "nass"};
             return e(QStringLiteral("z%1").arg(i), QString::fromUtf8(t[i % 3]), QStringLiteral("Z%1").arg(i), i,
                      spalte(i));
         },
         false},
        {"one long text for all", "Langtexte",
         [&](int i) {
             return e(QStringLiteral("y%1").arg(i), QStringLiteral("gleich"), QStringLiteral("Y%1").arg(i), i,
                      spalte(i));
         },
         false},
        {"two long texts, the larger first", "Langtexte",
         [&](int i) {
             return e(QStringLiteral("x%1").arg(i), i <= 20 ? QStringLiteral("b") : QStringLiteral("a"),
                      QStringLiteral("X%1").arg(i), i, spalte(i));
         },
         false},
        {"four abbreviations in turn", "Kürzel",
         [&](int i) {
             static const char* const k[] = {"nf", "Nf", "af", "tr"};
             return e(QString::fromUtf8(k[i % 4]), QStringLiteral("Lang %1").arg(i), QStringLiteral("K%1").arg(i), i,
                      spalte(i));
         },
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Bloecke b = grundkatalog();
        b[6].clear();
        for (int i = 1; i <= 37; ++i)
            b[6].push_back(f.eintrag(i));
        katalogladen(b);
        p.clear();
        immenue(QStringLiteral("&Zusätze"));
        antworten(&p, QStringLiteral("Sortieren"));
        antworten(&p, QString::fromUtf8(f.knopf));
        antworten(&p, QStringLiteral("&fertig"));
        if (f.gleichekuerzel)
            antworten(&p, QStringLiteral("Abbruch")); // the first pair of equal abbreviations ends the test
        immenue(QStringLiteral("&fertig"));
        menue();

        ASSERT_EQ(sep->getanzzusatz(), 37);
        std::vector<Eintrag> nachher = tabelle(sep->zusaetze, 37);
        const bool nachkuerzel = QString::fromUtf8(f.knopf) == QStringLiteral("Kürzel");
        for (size_t i = 1; i < nachher.size(); ++i) {
            const QString& a = nachkuerzel ? nachher[i - 1].sk : nachher[i - 1].sl;
            const QString& c = nachkuerzel ? nachher[i].sk : nachher[i].sl;
            EXPECT_LE(a, c) << "entries " << i << " and " << i + 1;
        }
        std::vector<Eintrag> vorher = b[6];
        std::sort(vorher.begin(), vorher.end());
        std::sort(nachher.begin(), nachher.end());
        EXPECT_TRUE(vorher == nachher) << "every entry once, with its long text, output abbreviation, code and column";
        // The built-in end-of-hole mark before entry 1 is not sorted in.
        EXPECT_EQ(s8(sep->zusaetze[0].sk), "et");
        EXPECT_TRUE(deuten("1.00//S///et").empty());
    }
}

TEST_F(KatalogEditorPruefSortierung, RowTypedOnALaterPageIsSortedInAndThePageStays)
{
    katalogladen(mitfarben(60));
    int erstenachsortieren = 0;
    QString obennachsortieren;
    QStringList seiteeins;
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("&vor"));
    antworten(&p, QStringLiteral("Sortieren"), [](TemplateDialog& d) {
        ASSERT_EQ(ersteszeile(d), 26);
        d.typeText(zelle(0, 1), QStringLiteral("a0"));
        d.typeText(zelle(0, 3), QStringLiteral("Neu"));
    });
    antworten(&p, QStringLiteral("Kürzel"));
    antworten(&p, QStringLiteral("&zurück"), [&](TemplateDialog& d) {
        erstenachsortieren = ersteszeile(d);
        obennachsortieren = d.text(zelle(0, 1)).trimmed();
    });
    antworten(&p, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        for (int r = 0; r < 3; ++r)
            seiteeins << d.text(zelle(r, 1)).trimmed() + QLatin1Char('=') + d.text(zelle(r, 3)).trimmed();
    });
    immenue(QStringLiteral("&fertig"));
    menue();

    EXPECT_EQ(erstenachsortieren, 26) << "sorting keeps the page";
    EXPECT_EQ(seiteeins, (QStringList{"a0=Neu", "c1=Farbe 1", "c10=Farbe 10"}));
    // The whole table in code-unit order, the typed entry in place of c26.
    QStringList soll{QStringLiteral("a0")};
    for (int i = 1; i <= 60; ++i)
        if (i != 26)
            soll << QStringLiteral("c%1").arg(i);
    std::sort(soll.begin(), soll.end());
    EXPECT_EQ(s8(obennachsortieren), s8(soll[25]));
    QStringList ist;
    for (int i = 1; i <= 60; ++i)
        ist << sep->farben[size_t(i)].sk;
    EXPECT_EQ(ist, soll);
    ASSERT_TRUE(deuten("1.00//S//a0").empty());
    EXPECT_EQ(s8(sep->sfarbe), "Neu");
}

// ===========================================================================
// What the fields of a row keep

TEST_F(KatalogEditorPruefFelder, EachFieldKeepsWhatItsLengthAllowsNotWhatItShows)
{
    struct Fall {
        int spalte;      ///< 1 abbreviation, 3 long text, 4 output abbreviation
        int getippt;     ///< characters typed
        int behalten;    ///< characters kept
    };
    const Fall faelle[] = {
        {1, 7, 7},    {1, 8, 7},     // abbreviation: 7
        {3, 31, 31},  {3, 100, 100}, // long text: 30 visible, up to 108
        {3, 108, 108}, {3, 120, 108},
        {4, 8, 8},    {4, 25, 25},   // output abbreviation: 7 visible, up to 25
        {4, 30, 25},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.spalte) + ": " + std::to_string(f.getippt));
        katalogladen(grundkatalog());
        QString getippt;
        for (int i = 0; i < f.getippt; ++i)
            getippt += QChar(u'a' + i % 26);
        p.clear();
        immenue(QStringLiteral("Petrographie &Hauptgemenge"));
        antworten(&p, QStringLiteral("&fertig"), [&](TemplateDialog& d) { d.typeText(zelle(0, f.spalte), getippt); });
        immenue(QStringLiteral("&fertig"));
        menue();
        const rusepkurz& x = sep->petroh[1];
        const QString& wert = f.spalte == 1 ? x.sk : f.spalte == 3 ? x.sl : x.sku;
        EXPECT_EQ(s8(wert), s8(getippt.left(f.behalten)));
    }
}

TEST_F(KatalogEditorPruefFelder, CountDialogAsksForTheNumberOfAbbreviationsAndKeepsTheTypedRows)
{
    Protokoll zahl;
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (1)"),
              [](TemplateDialog& d) { d.typeText(zelle(0, 3), QStringLiteral("dunkelbraun")); });
    platform::queueResponder([&zahl](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<TemplateDialog*>(r.object);
        Gezeigt g;
        g.titel = d.title();
        int feld = 0, ok = 0;
        for (int id : d.ids()) {
            g.texte << lesbar(d.text(id));
            if (d.type(id) == DialogControlType::Edit && !feld)
                feld = id;
            if (d.type(id) == DialogControlType::DefaultButton && !ok)
                ok = id;
        }
        zahl.push_back(g);
        EXPECT_NE(feld, 0);
        EXPECT_NE(ok, 0);
        d.typeText(feld, QStringLiteral("3"));
        d.click(ok);
        return 0;
    });
    QStringList neu;
    antworten(&p, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        EXPECT_EQ(s8(lesbar(d.text(100 + kEdAnzahl))), "Anzahl Kürzel ändern (3)");
        EXPECT_EQ(s8(d.text(zelle(0, 3)).trimmed()), "dunkelbraun");
        d.typeText(zelle(1, 1), QStringLiteral("gr"));
        d.typeText(zelle(1, 3), QStringLiteral("grau"));
        d.typeText(zelle(2, 1), QStringLiteral("ws"));
        d.typeText(zelle(2, 3), QStringLiteral("weiß"));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    ASSERT_EQ(zahl.size(), 1u);
    EXPECT_EQ(s8(zahl[0].titel), "SEP-Kürzel");
    EXPECT_TRUE(zahl[0].texte.contains(QStringLiteral("Anzahl Kürzel"))) << zahl[0].alles();
    EXPECT_EQ(sep->getanzfarben(), 3);
    for (const Gezeigt& g : p)
        EXPECT_FALSE(g.enthaelt(QStringLiteral("haben das gleiche Kürzel"))) << g.alles();
    ASSERT_TRUE(deuten("1.00//S//br").empty());
    EXPECT_EQ(s8(sep->sfarbe), "dunkelbraun");
    ASSERT_TRUE(deuten("1.00//S//ws").empty());
    EXPECT_EQ(s8(sep->sfarbe), "weiß");
}

// ===========================================================================
// The legend search

TEST_F(KatalogEditorPruefLegende, SeparatorsMarksAndDigitsInShortTextAndCatalogue)
{
    const auto l = [](const char* s) { return QString::fromUtf8(s); };
    Bloecke b = grundkatalog();
    b[1] = {e(l("S"), l("Sand"), l("S"), 30),       e(l("U"), l("Schluff A"), l("UA"), 50),
            e(l("U"), l("Schluff B"), l("UB"), 51), e(l("*X"), l("Mergel"), l("Mg"), 70),
            e(l("fG1"), l("Feinkies"), l("fG"), 11), e(l("3"), l("Drei"), l("3"), 90),
            e(l("T"), l("Ton"), l("T"), 60)};
    b[2] = {e(l("t"), l("tonig"), l("t"), 61)};
    katalogladen(b);
    struct Fall {
        const char* kurztext;
        int code;
        int nummer; ///< 0: nothing found
        const char* text;
    };
    const Fall faelle[] = {
        {"2.0//S(T)", 60, 7, "Ton (T)"},      // brackets count as blanks
        {"2.0//S'T'", 60, 7, "Ton (T)"},      // so do quotes
        {"2.0//S;T", 60, 7, "Ton (T)"},       // and ";"
        {"2.0//T", 51, 0, ""},                // the abbreviation alone is not enough
        {"2.0//U", 51, 3, "Schluff B (UB)"},  // the code decides between equal abbreviations
        {"2.0//U", 50, 2, "Schluff A (UA)"},
        {"2.0//*X", 70, 4, "Mergel (Mg)"},    // "*" on both sides
        {"2.0//^X", 70, 4, "Mergel (Mg)"},
        {"2.0//fG", 11, 5, "Feinkies (fG)"},  // a trailing 1 is dropped from the catalogue's abbreviation
        {"2.0//S3", 90, 0, ""},               // an abbreviation that is only a digit is never found
        {"2.0//3", 90, 0, ""},
        {"", 30, 0, ""},
        {"2.0//S;t", 61, 10001, "tonig (t)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.kurztext) + " code " + std::to_string(f.code));
        int code = -7, nummer = -7;
        QString text = QStringLiteral("alt");
        sep->searchforlegende(true, f.code, JA, JA, code, nummer, text, QString::fromUtf8(f.kurztext));
        EXPECT_EQ(s8(text), f.text);
        if (f.nummer == 0) {
            EXPECT_EQ(nummer, -7);
            EXPECT_EQ(code, -7);
            continue;
        }
        EXPECT_EQ(nummer, f.nummer);
        EXPECT_EQ(code, f.code);
        QString wieder;
        sep->getextforlegende(0, nummer, NEIN, JA, wieder);
        EXPECT_EQ(s8(wieder), QString::fromUtf8(f.text).section(QStringLiteral(" ("), 1).chopped(1).toStdString())
            << "the long-form flag 6 gives the output abbreviation alone";
    }
}
