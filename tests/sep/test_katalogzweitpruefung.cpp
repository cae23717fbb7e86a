// A second look at the catalogue editor of the menu "SEP-Kürzel" and at the
// catalogue search of the soil legend: the count dialog closed without an
// answer, equal abbreviations across pages and
// beyond a lowered count, abbreviations from the file that are longer than
// the field, the undo history and the catalogue file left alone by the
// editor, "s&peichern" and "&laden" cancelled, a sorted and shortened table
// saved and read back, and search words that are empty.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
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

QByteArray dateiinhalt(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

/// The lines of a catalogue file, decoded as the system's code page.
QStringList dateizeilen(const QString& pfad)
{
    QStringDecoder ansi("windows-1252");
    QString t = ansi.decode(dateiinhalt(pfad));
    QStringList z = t.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// The colour block of a catalogue file: its count line and its entries.
std::pair<QString, QStringList> farbblock(const QStringList& zeilen)
{
    int i = 1;
    for (int block = 0; block < 5 && i < zeilen.size(); ++block)
        i += 1 + 5 * zeilen[i].section(QLatin1Char(' '), 0, 0).toInt();
    if (i >= zeilen.size())
        return {};
    const int n = zeilen[i].section(QLatin1Char(' '), 0, 0).toInt();
    QStringList kuerzel;
    for (int k = 0; k < n && i + 1 + 5 * k < zeilen.size(); ++k)
        kuerzel << zeilen[i + 1 + 5 * k];
    return {zeilen[i], kuerzel};
}

// ---------------------------------------------------------------------------
// The program

class KatalogZweitBasis : public katalogeditor::Programm
{
  protected:
    /// The count dialog: closed by Escape or by its cancel button; `n` is
    /// typed first.
    void zahlabbrechen(bool escape, const QString& n)
    {
        platform::queueResponder([this, escape, n](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                return 0;
            auto& d = *static_cast<TemplateDialog*>(r.object);
            Gezeigt g;
            g.titel = d.title();
            p.push_back(g);
            int feld = 0, abbruch = 0;
            for (int id : d.ids()) {
                if (d.type(id) == DialogControlType::Edit && !feld)
                    feld = id;
                if (d.type(id) == DialogControlType::PushButton && !abbruch)
                    abbruch = id;
            }
            EXPECT_NE(feld, 0);
            d.typeText(feld, n);
            if (escape) {
                d.pressEscape();
            } else {
                EXPECT_NE(abbruch, 0) << "the count dialog has a cancel button";
                if (abbruch)
                    d.click(abbruch);
            }
            return 0;
        });
    }
    /// The count dialog answered with `n` and OK.
    void zahl(int n)
    {
        platform::queueResponder([n](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                return 0;
            auto& d = *static_cast<TemplateDialog*>(r.object);
            int feld = 0, ok = 0;
            for (int id : d.ids()) {
                if (d.type(id) == DialogControlType::Edit && !feld)
                    feld = id;
                if (d.type(id) == DialogControlType::DefaultButton && !ok)
                    ok = id;
            }
            d.typeText(feld, QString::number(n));
            d.click(ok);
            return 0;
        });
    }
    QStringList farbkuerzel() const
    {
        QStringList r;
        for (int i = 1; i <= sep->getanzfarben(); ++i)
            r << sep->farben[size_t(i)].sk;
        return r;
    }
    bool deutet(const char* kurztext)
    {
        return sep->interpretiere(QString::fromUtf8(kurztext), sep->altecodenummernvergabe).empty();
    }
};

class KatalogZweitDialog : public KatalogZweitBasis
{
};
class KatalogZweitDatei : public KatalogZweitBasis
{
};
class KatalogZweitLegende : public KatalogZweitBasis
{
};

QStringList farben(int von, int bis)
{
    QStringList r;
    for (int i = von; i <= bis; ++i)
        r << QStringLiteral("c%1").arg(i);
    return r;
}

} // namespace

// ===========================================================================
// The count dialog closed without an answer

// The count dialog closed by Escape or by its cancel button keeps the count,
// even with a number typed; the editor goes on at the same page with the
// row typed before.
TEST_F(KatalogZweitDialog, CountDialogClosedWithoutAnAnswerKeepsTheCountAndTheTypedRow)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "count dialog: Escape" : "count dialog: cancel button");
        katalogladen(mitfarben(30));
        p.clear();
        std::vector<int> seiten;
        QStringList oben;
        QString anzahlknopf;
        immenue(QStringLiteral("Far&ben"));
        antworten(&p, QStringLiteral("&vor"));
        antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (30)"), [&](TemplateDialog& d) {
            seiten.push_back(ersteszeile(d));
            d.typeText(zelle(0, 1), QStringLiteral("a6"));
        });
        zahlabbrechen(escape, QStringLiteral("3"));
        antworten(&p, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            seiten.push_back(ersteszeile(d));
            oben << d.text(zelle(0, 1)).trimmed() << d.text(zelle(24, 1)).trimmed();
            anzahlknopf = lesbar(d.text(100 + kEdAnzahl));
        });
        immenue(QStringLiteral("&fertig"));
        menue();

        EXPECT_EQ(seiten, (std::vector<int>{6, 6}));
        EXPECT_EQ(oben, (QStringList{"a6", "c30"})) << "the typed row kept, the table not shortened";
        EXPECT_EQ(s8(anzahlknopf), "Anzahl Kürzel ändern (30)");
        EXPECT_EQ(sep->getanzfarben(), 30);
        QStringList soll = farben(1, 30);
        soll[5] = QStringLiteral("a6");
        EXPECT_EQ(farbkuerzel(), soll);
        for (const Gezeigt& g : p)
            EXPECT_FALSE(g.enthaelt(QStringLiteral("Zahl ist zu"))) << g.alles();
    }
}

// ===========================================================================
// Equal abbreviations

// An abbreviation typed on the first page equal to one on a later page is
// reported with both entry numbers; once the count is lowered below the
// later entry, the pair is no longer reported.
TEST_F(KatalogZweitDialog, EqualAbbreviationsAcrossPagesAndBeyondALoweredCount)
{
    katalogladen(mitfarben(30));
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) { d.typeText(zelle(2, 1), QStringLiteral("c28")); });
    antworten(&p, QStringLiteral("OK"));
    immenue(QStringLiteral("&fertig"));
    menue();
    int boxen = 0;
    for (const Gezeigt& g : p)
        if (g.titel == QStringLiteral("Fehler")) {
            ++boxen;
            EXPECT_TRUE(g.enthaelt(QStringLiteral("Nr. 3 Nr. 28"))) << g.alles();
            EXPECT_TRUE(g.enthaelt(QStringLiteral("haben das gleiche Kürzel !"))) << g.alles();
            EXPECT_EQ(g.knoepfe, (QStringList{"OK", "Abbruch"}));
        }
    EXPECT_EQ(boxen, 1) << verlauf(p);
    EXPECT_EQ(s8(sep->farben[3].sk), "c28");
    EXPECT_EQ(s8(sep->farben[28].sk), "c28") << "both stay";

    // The count lowered to 27: entry 28 is no longer part of the table.
    p.clear();
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (30)"));
    zahl(27);
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(sep->getanzfarben(), 27);
    for (const Gezeigt& g : p)
        EXPECT_FALSE(g.enthaelt(QStringLiteral("haben das gleiche Kürzel"))) << g.alles();
}

// ===========================================================================
// Abbreviations from the file longer than the field

// An abbreviation of the file longer than 7 characters is shown cut; it is
// stored cut only when its page was shown and read back, while one on a
// page never shown keeps its whole length and is still found.
TEST_F(KatalogZweitDialog, OverlongAbbreviationsFromTheFileAreCutOnlyWhereTheirPageWasShown)
{
    Bloecke b = mitfarben(30);
    b[5][1].sk = QStringLiteral("dunkelbr");
    b[5][28].sk = QStringLiteral("hellgrau9");
    katalogladen(b);
    QString gezeigt;
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        EXPECT_EQ(ersteszeile(d), 1);
        gezeigt = d.text(zelle(1, 1));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(s8(gezeigt.trimmed()), "dunkelb");
    EXPECT_EQ(s8(sep->farben[2].sk), "dunkelb");
    EXPECT_EQ(s8(sep->farben[29].sk), "hellgrau9");
    EXPECT_TRUE(deutet("1.00//S//hellgrau9"));
    EXPECT_EQ(s8(sep->sfarbe), "Farbe 29");
    EXPECT_TRUE(deutet("1.00//S//dunkelb"));
    EXPECT_EQ(s8(sep->sfarbe), "Farbe 2");
}

// ===========================================================================
// The catalogue file, the document's undo history and the menu's file buttons

// Editing, sorting and shortening a table change the catalogue in memory
// only: the file read last keeps its bytes, no undo step is taken, and
// cancelled "s&peichern" and "&laden" keep the edited tables. Reading the
// file again brings back what it holds.
TEST_F(KatalogZweitDatei, EditsStayInMemoryUntilSavedAndCancelledFileDialogsKeepThem)
{
    katalogladen(mitfarben(5));
    const QByteArray vorher = dateiinhalt(pfad);
    ASSERT_FALSE(vorher.isEmpty());
    const int schritte = rueckgaengig ? rueckgaengig->anzahlundo() : 0;

    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (5)"),
              [](TemplateDialog& d) { d.typeText(zelle(0, 1), QStringLiteral("zz")); });
    zahl(3);
    antworten(&p, QStringLiteral("Sortieren"));
    antworten(&p, QStringLiteral("Kürzel"));
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("s&peichern"));
    dateiwahl(&p, QString());
    immenue(QStringLiteral("&laden"));
    dateiwahl(&p, QString());
    immenue(QStringLiteral("&fertig"));
    menue();

    const QStringList bearbeitet{QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("zz")};
    EXPECT_EQ(farbkuerzel(), bearbeitet);
    EXPECT_EQ(dateiinhalt(pfad), vorher) << "the file changes only through \"s&peichern\"";
    if (rueckgaengig)
        EXPECT_EQ(rueckgaengig->anzahlundo(), schritte) << "the catalogue is not part of the document";
    for (const Gezeigt& g : p)
        EXPECT_NE(s8(g.titel), "Fehler") << g.alles();
    EXPECT_TRUE(deutet("1.00//S//zz"));
    EXPECT_EQ(s8(sep->sfarbe), "Farbe 1");

    // Read again through "&laden": the file's table.
    p.clear();
    immenue(QStringLiteral("&laden"));
    dateiwahl(&p, pfad);
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(farbkuerzel(), farben(1, 5));
    EXPECT_FALSE(deutet("1.00//S//zz"));
}

// A table sorted and shortened in the editor is saved as it stands: the
// count line holds the new count, the entries come in their new order and
// the dropped ones are not written; read back it is the same table.
TEST_F(KatalogZweitDatei, SortedAndShortenedTableIsSavedAsItStandsAndReadBack)
{
    katalogladen(mitfarben(12));
    const QString ziel = ordner + QStringLiteral("gespeichert.TXT");
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (12)"), [](TemplateDialog& d) {
        d.typeText(zelle(1, 1), QStringLiteral("A2"));
        d.typeText(zelle(1, 3), QStringLiteral("Erste"));
    });
    zahl(11);
    antworten(&p, QStringLiteral("Sortieren"));
    antworten(&p, QStringLiteral("Kürzel"));
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("s&peichern"));
    dateiwahl(&p, ziel);
    immenue(QStringLiteral("&fertig"));
    menue();

    // "A2" first (capitals before small letters), then c1, c10, c11, c3 ...
    const QStringList soll{"A2", "c1", "c10", "c11", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};
    ASSERT_EQ(farbkuerzel(), soll);
    const QStringList zeilen = dateizeilen(ziel);
    ASSERT_FALSE(zeilen.isEmpty()) << "nothing written to " << s8(ziel);
    EXPECT_EQ(s8(zeilen.first()), "SEP-Kuerzel");
    const auto [zaehlzeile, kuerzel] = farbblock(zeilen);
    EXPECT_EQ(s8(zaehlzeile), "11  Farben");
    EXPECT_EQ(kuerzel, soll);
    EXPECT_FALSE(zeilen.contains(QStringLiteral("c12"))) << "the dropped entry is not written";
    EXPECT_EQ(zeilen.size(), 1 + 8 + 5 * (1 + 2 + 1 + 1 + 1 + 11 + 1 + 1));

    katalogladen(grundkatalog());
    ASSERT_TRUE(sep->ladenaus(ziel).ok);
    EXPECT_EQ(farbkuerzel(), soll);
    EXPECT_EQ(s8(sep->farben[1].sl), "Erste");
    EXPECT_EQ(s8(sep->farben[1].sku), "C2");
}

// ===========================================================================
// The legend search

// A catalogue entry whose search word is empty (no abbreviation, or only a
// digit that is dropped) never matches; the search goes on to the next
// table. An empty output abbreviation still gives its parentheses.
TEST_F(KatalogZweitLegende, EmptySearchWordsNeverMatchAndEmptyOutputAbbreviations)
{
    const auto l = [](const char* s) { return QString::fromUtf8(s); };
    Bloecke b = grundkatalog();
    b[1] = {e(l(""), l("Leer"), l("L"), 30), e(l("4"), l("Vier"), l("V"), 30),
            e(l("G"), l("Kies"), l(""), 10)};
    b[2] = {e(l("s"), l("sandig"), l("s"), 30)};
    katalogladen(b);
    struct Fall {
        const char* kurztext;
        int code;
        int lang, kurz;
        int nummer; ///< 99: nothing found
        const char* text;
    };
    const Fall faelle[] = {
        {"2.0//G;s", 30, JA, JA, 10001, "sandig (s)"},
        {"2.0//G4", 30, JA, JA, 99, ""},
        {"2.0//G", 10, JA, JA, 3, "Kies ()"},
        {"2.0//G", 10, NEIN, JA, 3, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.kurztext) + " code " + std::to_string(f.code));
        int code = -7, nummer = 99;
        QString text = QStringLiteral("alt");
        sep->searchforlegende(true, f.code, f.lang, f.kurz, code, nummer, text, QString::fromUtf8(f.kurztext));
        EXPECT_EQ(nummer, f.nummer);
        EXPECT_EQ(s8(text), f.text);
        EXPECT_EQ(code, f.nummer == 99 ? -7 : f.code);
    }
}
