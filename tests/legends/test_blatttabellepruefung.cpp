// Sheet tables checked field by field: the base-data dialog with the state
// of every control, its enable rules and what OK, Abbruch and Escape leave
// behind (undo included), the headings dialog line by line, the document
// block and the clipboard body written line by line and read back in their
// other forms, and the drawn texts of a table (cells centred in their
// columns, their heights in the row, the sum row of a heat-extraction table,
// a row lower than a text line) worked out by hand on the text trace.
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "legends/tabelle.h"
#include "legends/tabellenwerte.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/encoding.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sheet/blattobjekte.h"
#include "tests/legends/tabellenantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;
using namespace tabellenantwort;

std::string s(const QString& t) { return t.toStdString(); }

/// The lines of a text joined by CR LF, a last empty line left off.
QStringList crlfzeilen(const QString& text)
{
    QStringList z = text.split(QStringLiteral("\r\n"));
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// The lines of the object block on the clipboard.
QStringList klemmbrettzeilen()
{
    const std::optional<QByteArray> b = platform::clipboardBlock();
    if (!b)
        return {};
    QByteArray bytes = *b;
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return crlfzeilen(platform::fromCp1252(bytes));
}

/// Puts `zeilen` on the clipboard as the program's object block.
void klemmbrettsetzen(const QStringList& zeilen)
{
    ASSERT_TRUE(platform::clipboardSetBlock(platform::toCp1252(zeilen.join(QStringLiteral("\r\n")) +
                                                               QStringLiteral("\r\n")) +
                                            QByteArray(1, '\0')));
}

/// The entries of a list as the user reads them.
QStringList eintraege(TemplateDialog& d, int id)
{
    QStringList r;
    for (int i = 0; i < d.itemCount(id); ++i)
        r << lesbar(d.itemText(id, i));
    return r;
}

/// Chooses the entry reading `eintrag`; false when there is none or the list is disabled.
bool waehlen(TemplateDialog& d, int id, const QString& eintrag)
{
    for (int i = 0; i < d.itemCount(id); ++i)
        if (lesbar(d.itemText(id, i)) == eintrag)
            return d.selectItem(id, i);
    ADD_FAILURE() << "no entry " << s(eintrag);
    return false;
}

int zeilenliste(TemplateDialog& d) { return nach(d, QStringLiteral("Anzahl Zeilen:"), DialogControlType::DropDownList); }
int spaltenliste(TemplateDialog& d) { return nach(d, QStringLiteral("Anzahl Spalten:"), DialogControlType::DropDownList); }
int stellenliste(TemplateDialog& d) { return nach(d, QStringLiteral("Stellen (Tiefe):"), DialogControlType::DropDownList); }

// ---------------------------------------------------------------------------
// Through command 311

class BlattTabPruefDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        platform::clipboardSetText(QString());
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }

    /// The button of table nr in the editor's list, then `knopf` in its action menu.
    static void aktion(int nr, const QString& knopf, std::function<void()> danach = {})
    {
        druecken(QStringLiteral("Tabellen"),
                 nr == 0 ? QStringLiteral("&neue") : handletab->tabelle(nr).myname.trimmed().left(15));
        druecken(QStringLiteral("Tabelle: "), knopf);
        if (danach)
            danach();
    }
    /// Leaves the action menu and the list, then runs command 311 with all that is queued.
    static void ende()
    {
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
    }
    static void neuetabellen(int n)
    {
        for (int i = 0; i < n; ++i) {
            druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
            druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        }
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
    }
    /// The base data of table nr, left with `knopf` after `vorher`.
    static void grunddaten(int nr, const QString& knopf, std::function<void(TemplateDialog&)> vorher,
                           std::function<void()> danach = {})
    {
        aktion(nr, QStringLiteral("&Grunddaten"), [&] {
            druecken(QStringLiteral("Grunddaten: "), knopf, vorher);
            if (danach)
                danach();
        });
        ende();
    }
    /// The headings dialog of table nr, handled by `handeln` (which ends it).
    static void ueberschriften(int nr, std::function<void(TemplateDialog&)> handeln)
    {
        aktion(nr, QStringLiteral("&Spaltenüberschriften"), [&] {
            platform::queueResponder([handeln](platform::ModalRequest& r) {
                EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
                if (r.kind == platform::ModalKind::TemplateDialog)
                    handeln(*static_cast<TemplateDialog*>(r.object));
                return 0;
            });
        });
        ende();
    }
    /// A heat-extraction table with depth, thickness, specific extraction and
    /// extraction columns and the rows given as (depth, three cells).
    static void waermetabelle(ttabelle& t, bool dicke)
    {
        t.binerdwaerme = 5;
        t.mitmaechtigkeit = dicke ? 5 : 6;
        t.anzspalten = dicke ? 4 : 3;
        QStringList k1{QStringLiteral("Tiefe")}, k2{QStringLiteral("[m]")};
        if (dicke) {
            k1 << QStringLiteral("Mächtigkeit");
            k2 << QStringLiteral("[m]");
        }
        k1 << QStringLiteral("Spez. Entzugsleistung") << QStringLiteral("Entzugsleistung");
        k2 << QStringLiteral("[W/m]") << QStringLiteral("[W]");
        for (int c = 0; c < t.anzspalten; ++c) {
            t.tabuberschrift1[size_t(c)] = k1[c];
            t.tabuberschrift2[size_t(c)] = k2[c];
        }
    }
};

// Every control of the base data holds the stored field in its stated form:
// the numbers with two decimals in eight places, the text sizes in
// millimetres with one decimal in five places, the lists their entries with
// the present one chosen. Once for the values of a new table and once for
// a table set to the far ends of its fields. Abbruch then changes nothing.
TEST_F(BlattTabPruefDialog, TheBaseDataShowEveryStoredField)
{
    struct Erwartet
    {
        const char *titel, *x, *hoehe, *versatz, *schrift1, *schrift2;
        bool nurabs, plusabs, vdi, dicke, dickean, tiefen, zentriert;
        int stellen, zeilen, spalten;
    };
    const Erwartet neu{"Grunddaten: Tabelle 1", "    1.00", "    0.00", "    0.00", "  3.5", "  2.5",
                       false, false, false, true, false, true, false, 2, 1, 1};
    const Erwartet grenze{"Grunddaten: Sieblinie BS 3", "   -3.46", "  101.50", "    0.25", "  4.2", "  1.8",
                          false, true, false, true, false, true, true, 4, 250, 20};
    neuetabellen(1);
    for (const Erwartet* e : {&neu, &grenze}) {
        SCOPED_TRACE(e->titel);
        if (e == &grenze) {
            ttabelle& t = handletab->tabelle(1);
            t.myname = QStringLiteral("Sieblinie BS 3");
            t.xleg = -3.456;
            t.yleg = 101.5;
            t.dyleg = 0.25;
            t.abshoehe = 2;
            t.rmagueb = 42;
            t.rmagtab = 18;
            t.stellen = 4;
            t.vertikalzentrieren = 5;
            t.anzzeilen = 250;
            t.anzspalten = 21;
        }
        datengesichert = true;
        const QByteArray vorher = dokumentbytes();
        bool gesehen = false;
        grunddaten(1, QStringLiteral("&Abbruch"), [e, &gesehen](TemplateDialog& d) {
            gesehen = true;
            EXPECT_EQ(d.title(), QString::fromUtf8(e->titel));
            EXPECT_EQ(d.text(nach(d, QStringLiteral("x [m]:"))), QString::fromLatin1(e->x));
            EXPECT_EQ(d.text(nach(d, QStringLiteral("Höhe [m]:"))), QString::fromLatin1(e->hoehe));
            EXPECT_EQ(d.text(nach(d, QStringLiteral("Höhenversatz [m]:"))), QString::fromLatin1(e->versatz));
            EXPECT_EQ(d.text(nach(d, QStringLiteral("Schriftgröße (Bezeichnung) [mm]:"))),
                      QString::fromLatin1(e->schrift1));
            EXPECT_EQ(d.text(nach(d, QStringLiteral("Schriftgröße (Tabelle) [mm]:"))), QString::fromLatin1(e->schrift2));
            EXPECT_EQ(d.isChecked(ctl(d, QStringLiteral("&nur abs. Höhe"))), e->nurabs);
            EXPECT_EQ(d.isChecked(ctl(d, QStringLiteral("+ a&bs. Höhe"))), e->plusabs);
            EXPECT_EQ(d.isChecked(ctl(d, QStringLiteral("Tabelle VDI 4640"))), e->vdi);
            const int dicke = ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit"));
            EXPECT_EQ(d.isChecked(dicke), e->dicke);
            EXPECT_EQ(d.isEnabled(dicke), e->dickean);
            EXPECT_EQ(d.isChecked(ctl(d, QStringLiteral("Tiefens&palte darstellen"))), e->tiefen);
            EXPECT_EQ(d.isChecked(ctl(d, QStringLiteral("Texte vertikal zentrieren"))), e->zentriert);

            const int st = stellenliste(d);
            EXPECT_EQ(eintraege(d, st), (QStringList{"0", "1", "2", "3", "4"}));
            EXPECT_EQ(lesbar(d.itemText(st, d.currentIndex(st))), QString::number(e->stellen));
            const int ze = zeilenliste(d);
            ASSERT_EQ(d.itemCount(ze), 250);
            EXPECT_EQ(lesbar(d.itemText(ze, 0)), QStringLiteral("1"));
            EXPECT_EQ(lesbar(d.itemText(ze, 249)), QStringLiteral("250"));
            EXPECT_EQ(lesbar(d.itemText(ze, d.currentIndex(ze))), QString::number(e->zeilen));
            const int sp = spaltenliste(d);
            ASSERT_EQ(d.itemCount(sp), 20);
            EXPECT_EQ(lesbar(d.itemText(sp, 0)), QStringLiteral("1"));
            EXPECT_EQ(lesbar(d.itemText(sp, 19)), QStringLiteral("20"));
            EXPECT_EQ(lesbar(d.itemText(sp, d.currentIndex(sp))), QString::number(e->spalten));
            EXPECT_TRUE(d.isEnabled(sp));
            for (const char* knopf : {"Farbe Be&zeichnung", "&Farbe Überschrift", "Farbe &Tabelle", "Farbe T&iefen"})
                EXPECT_TRUE(d.isEnabled(ctl(d, QString::fromUtf8(knopf)))) << knopf;
            EXPECT_TRUE(d.isDefaultButton(ctl(d, QStringLiteral("&OK"))));
            EXPECT_NE(ctl(d, QStringLiteral("&Abbruch")), 0);
            // Changes that Abbruch must throw away.
            d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("verworfen"));
            d.click(ctl(d, QStringLiteral("&nur abs. Höhe")));
            waehlen(d, zeilenliste(d), QStringLiteral("17"));
        });
        EXPECT_TRUE(gesehen);
        EXPECT_TRUE(dokumentbytes() == vorher) << "Abbruch changed the table";
        EXPECT_TRUE(datengesichert) << "Abbruch marked the document as changed";
    }
}

// The enable rules, control by control: the thickness box only while
// "Tabelle VDI 4640" is ticked, the column list only while it is not, the
// decimals list and the depth colour only while the depth column is shown;
// the two height boxes exclude each other.
TEST_F(BlattTabPruefDialog, EachControlIsEnabledByItsSwitch)
{
    neuetabellen(2);
    // Table 2: a heat table without depth column.
    ttabelle& w = handletab->tabelle(2);
    waermetabelle(w, true);
    w.mittiefen = 6;
    grunddaten(1, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        const int vdi = ctl(d, QStringLiteral("Tabelle VDI 4640"));
        const int dicke = ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit"));
        const int tiefen = ctl(d, QStringLiteral("Tiefens&palte darstellen"));
        const int farbe = ctl(d, QStringLiteral("Farbe T&iefen"));
        const int nurabs = ctl(d, QStringLiteral("&nur abs. Höhe"));
        const int plusabs = ctl(d, QStringLiteral("+ a&bs. Höhe"));
        const int sp = spaltenliste(d), st = stellenliste(d);
        EXPECT_FALSE(d.isEnabled(dicke));
        EXPECT_TRUE(d.isEnabled(sp));
        d.click(vdi);
        EXPECT_TRUE(d.isEnabled(dicke));
        EXPECT_FALSE(d.isEnabled(sp));
        d.click(vdi);
        EXPECT_FALSE(d.isEnabled(dicke));
        EXPECT_TRUE(d.isEnabled(sp));

        EXPECT_TRUE(d.isEnabled(st));
        EXPECT_TRUE(d.isEnabled(farbe));
        d.click(tiefen);
        EXPECT_FALSE(d.isEnabled(st));
        EXPECT_FALSE(d.isEnabled(farbe));
        d.click(tiefen);
        EXPECT_TRUE(d.isEnabled(st));
        EXPECT_TRUE(d.isEnabled(farbe));

        d.click(nurabs);
        EXPECT_TRUE(d.isChecked(nurabs));
        d.click(plusabs);
        EXPECT_TRUE(d.isChecked(plusabs));
        EXPECT_FALSE(d.isChecked(nurabs)) << "the height boxes exclude each other";
        d.click(nurabs);
        EXPECT_FALSE(d.isChecked(plusabs));
        EXPECT_TRUE(d.isChecked(nurabs));
    });
    // The heat table opens with its own states.
    grunddaten(2, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("Tabelle VDI 4640"))));
        EXPECT_TRUE(d.isEnabled(ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit"))));
        EXPECT_FALSE(d.isEnabled(spaltenliste(d)));
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("Tiefens&palte darstellen"))));
        EXPECT_FALSE(d.isEnabled(stellenliste(d)));
        EXPECT_FALSE(d.isEnabled(ctl(d, QStringLiteral("Farbe T&iefen"))));
    });
}

// What a disabled control held is not taken: decimals chosen before the
// depth column was switched off stay as they were; a column count chosen
// before "Tabelle VDI 4640" was ticked and then refused with "nein" is not
// taken either.
TEST_F(BlattTabPruefDialog, ChoicesInControlsSwitchedOffAreNotTaken)
{
    neuetabellen(1);
    const ttabelle& t = handletab->tabelle(1);
    grunddaten(1, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(waehlen(d, stellenliste(d), QStringLiteral("0")));
        d.click(ctl(d, QStringLiteral("Tiefens&palte darstellen")));
    });
    EXPECT_EQ(t.mittiefen, 6);
    EXPECT_EQ(t.stellen, 2) << "the decimals list was switched off";

    Protokoll p;
    grunddaten(
        1, QStringLiteral("&OK"),
        [](TemplateDialog& d) {
            EXPECT_TRUE(waehlen(d, spaltenliste(d), QStringLiteral("5")));
            d.click(ctl(d, QStringLiteral("Tabelle VDI 4640")));
        },
        [&p] { antworten(&p, QStringLiteral("nein")); });
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(t.binerdwaerme, 6);
    EXPECT_EQ(t.anzspalten, 2) << "the column list was switched off when OK was pressed";
}

// Rows and columns at both ends of their lists: 1 row and 1 value column,
// then back to 5 rows and 3 value columns. The cells and headings beyond the
// counts stay in memory and come back, but the document does not store them.
TEST_F(BlattTabPruefDialog, RowsAndColumnsAtTheirEndsKeepTheCellsBeyond)
{
    neuetabellen(1);
    ttabelle& t = handletab->tabelle(1);
    auto zaehlen = [](const char* zeilen, const char* spalten) {
        return [=](TemplateDialog& d) {
            EXPECT_TRUE(waehlen(d, zeilenliste(d), QString::fromLatin1(zeilen)));
            EXPECT_TRUE(waehlen(d, spaltenliste(d), QString::fromLatin1(spalten)));
        };
    };
    grunddaten(1, QStringLiteral("&OK"), zaehlen("5", "3"));
    ASSERT_EQ(t.anzzeilen, 5);
    ASSERT_EQ(t.anzspalten, 4);
    EXPECT_DOUBLE_EQ(t.tabzeile[5].tiefe, 5.0);
    EXPECT_EQ(t.tabzeile[5].wert[2], QStringLiteral("5/3"));
    t.tabzeile[5].wert[2] = QStringLiteral("Rest unten rechts");
    t.tabuberschrift1[3] = QStringLiteral("Glühverlust");

    grunddaten(1, QStringLiteral("&OK"), zaehlen("1", "1"));
    EXPECT_EQ(t.anzzeilen, 1);
    EXPECT_EQ(t.anzspalten, 2);
    const QByteArray klein = dokumentbytes();
    EXPECT_FALSE(klein.contains("Rest unten rechts")) << "a cell beyond the counts is not stored";
    EXPECT_FALSE(klein.contains("Gl")) << "a heading beyond the columns is not stored";

    grunddaten(1, QStringLiteral("&OK"), zaehlen("250", "20"));
    EXPECT_EQ(t.anzzeilen, 250);
    EXPECT_EQ(t.anzspalten, 21);
    grunddaten(1, QStringLiteral("&OK"), zaehlen("5", "3"));
    EXPECT_EQ(t.tabzeile[5].wert[2], QStringLiteral("Rest unten rechts"));
    EXPECT_EQ(t.tabuberschrift1[3], QStringLiteral("Glühverlust"));
}

// Text sizes typed in millimetres are stored in tenths; anything below
// 0.1 mm becomes 0.1 mm.
TEST_F(BlattTabPruefDialog, TextSizesAreStoredInTenthsAndAtLeastOneTenth)
{
    neuetabellen(1);
    const ttabelle& t = handletab->tabelle(1);
    struct Fall
    {
        const char* getippt;
        double gespeichert;
    };
    for (const Fall& f : {Fall{"0", 1}, Fall{"-3", 1}, Fall{"0.1", 1}, Fall{"0.25", 2.5}, Fall{"12", 120}}) {
        SCOPED_TRACE(f.getippt);
        grunddaten(1, QStringLiteral("&OK"), [&f](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Schriftgröße (Bezeichnung) [mm]:")), QString::fromLatin1(f.getippt));
            d.typeText(nach(d, QStringLiteral("Schriftgröße (Tabelle) [mm]:")), QString::fromLatin1(f.getippt));
        });
        EXPECT_NEAR(t.rmagueb, f.gespeichert, 1e-9);
        EXPECT_NEAR(t.rmagtab, f.gespeichert, 1e-9);
    }
}

// The name edit takes 250 characters: all of them are kept, more cannot be
// typed; the title and the editor's button show the name.
TEST_F(BlattTabPruefDialog, TheNameTakesTwoHundredFiftyCharacters)
{
    neuetabellen(1);
    const QString lang = QStringLiteral("Kornverteilungen der Bohrungen BK 1 bis BK 9; ").repeated(6);
    ASSERT_GT(lang.size(), 260);
    grunddaten(1, QStringLiteral("&OK"), [&lang](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), lang.left(250));
    });
    EXPECT_EQ(handletab->tabelle(1).myname, lang.left(250));
    grunddaten(1, QStringLiteral("&OK"), [&lang](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Grunddaten: ") + lang.left(250));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Bezeichnung:"))), lang.left(250));
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("X") + lang);
    });
    EXPECT_EQ(handletab->tabelle(1).myname, (QStringLiteral("X") + lang).left(250));
}

// Each colour button opens the colour dialog on its own colour and its OK
// changes that colour and no other; the dialog then opens again.
TEST_F(BlattTabPruefDialog, EachColourButtonChangesItsOwnColour)
{
    neuetabellen(1);
    const ttabelle& t = handletab->tabelle(1);
    struct Fall
    {
        const char* knopf;
        const rcolor_ext ttabelle::*feld;
    };
    const Fall faelle[] = {{"Farbe Be&zeichnung", &ttabelle::rcbez},
                           {"&Farbe Überschrift", &ttabelle::rcueb},
                           {"Farbe &Tabelle", &ttabelle::rctab},
                           {"Farbe T&iefen", &ttabelle::rctie}};
    quint8 n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        ++n;
        const rcolor_ext neu{quint8(10 * n), quint8(20 * n), quint8(30 * n)};
        quint32 angeboten = 0;
        bool wiederoffen = false;
        aktion(1, QStringLiteral("&Grunddaten"), [&] {
            druecken(QStringLiteral("Grunddaten: "), QString::fromUtf8(f.knopf));
            platform::queueResponder([&angeboten, neu](platform::ModalRequest& r) {
                EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
                if (r.kind != platform::ModalKind::ColorDialog)
                    return 0;
                auto* c = static_cast<platform::ColorDialogRequest*>(r.object);
                angeboten = c->rgb;
                c->rgb = (quint32(neu.r) << 16) | (quint32(neu.g) << 8) | neu.b;
                return 1;
            });
            druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"),
                     [&wiederoffen](TemplateDialog&) { wiederoffen = true; });
        });
        ende();
        EXPECT_TRUE(wiederoffen);
        EXPECT_EQ(angeboten, 0xF0F0F0u) << "the dialog opens on the present colour";
        EXPECT_EQ(t.*(f.feld), neu);
        for (const Fall& g : faelle)
            if (&g != &f && &g > &f)
                EXPECT_EQ(t.*(g.feld), (rcolor_ext{240, 240, 240})) << g.knopf << " changed too";
    }
    EXPECT_FALSE(datengesichert);
}

// The headings dialog of a table of 20 value columns: the column labels
// "Tiefe", 1 .. 20, two edits a line prefilled with at most 100 characters,
// the cursor keys moving between the lines; OK stores every edit. A table
// of the depth column alone has one line.
TEST_F(BlattTabPruefDialog, TheHeadingsDialogLineByLine)
{
    neuetabellen(2);
    ttabelle& t = handletab->tabelle(1);
    t.anzspalten = 21;
    const QString lang = QStringLiteral("Anteil Feinkorn < 0,063 mm nach DIN 18123 ").repeated(3);
    ASSERT_GT(lang.size(), 100);
    t.tabuberschrift1[20] = lang;
    t.tabuberschrift2[20] = QStringLiteral("[%]");
    ueberschriften(1, [&lang](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Spaltenüberschriften"));
        QStringList texte;
        std::vector<int> edits;
        for (int id : d.ids()) {
            if (d.type(id) == DialogControlType::Text)
                texte << d.text(id);
            if (d.type(id) == DialogControlType::Edit)
                edits.push_back(id);
        }
        QStringList erwartet{QStringLiteral("Spalte"), QStringLiteral("Überschrift 1"), QStringLiteral("Überschrift 2"),
                             QStringLiteral("Tiefe")};
        for (int c = 1; c <= 20; ++c)
            erwartet << QString::number(c);
        EXPECT_EQ(texte, erwartet);
        ASSERT_EQ(edits.size(), 42u);
        EXPECT_EQ(d.text(edits[0]), QStringLiteral("Tiefe"));
        EXPECT_EQ(d.text(edits[1]), QStringLiteral("[m]"));
        EXPECT_EQ(d.text(edits[2]), QStringLiteral("Spalte 1"));
        // The first 100 characters; the dialog builder drops trailing blanks.
        QString vorne = lang.left(100);
        while (vorne.endsWith(QLatin1Char(' ')))
            vorne.chop(1);
        EXPECT_EQ(d.text(edits[40]), vorne);
        EXPECT_EQ(d.text(edits[41]), QStringLiteral("[%]"));
        // Down and up keep the side; they move one line.
        d.setFocus(edits[2]);
        d.pressKey(edits[2], platform::VK_DOWN);
        EXPECT_EQ(d.focusId(), edits[4]);
        d.pressKey(edits[4], platform::VK_DOWN);
        EXPECT_EQ(d.focusId(), edits[6]);
        d.pressKey(edits[6], platform::VK_UP);
        EXPECT_EQ(d.focusId(), edits[4]);
        d.setFocus(edits[5]);
        d.pressKey(edits[5], platform::VK_UP);
        EXPECT_EQ(d.focusId(), edits[3]);
        // At most 100 characters go in.
        d.typeText(edits[39], QStringLiteral("Y") + lang);
        d.typeText(edits[0], QStringLiteral("Teufe"));
        d.typeText(edits[3], QString());
        d.click(ctl(d, QStringLiteral("&OK")));
    });
    EXPECT_EQ(t.tabuberschrift1[0], QStringLiteral("Teufe"));
    EXPECT_EQ(t.tabuberschrift2[1], QString());
    EXPECT_EQ(t.tabuberschrift2[19], (QStringLiteral("Y") + lang).left(100));
    EXPECT_EQ(t.tabuberschrift2[20], QStringLiteral("[%]"));
    EXPECT_EQ(t.tabuberschrift1[2], QStringLiteral("Spalte 2"));

    // Table 2 with the depth column only.
    handletab->tabelle(2).anzspalten = 1;
    ueberschriften(2, [](TemplateDialog& d) {
        int edits = 0;
        QStringList texte;
        for (int id : d.ids()) {
            edits += d.type(id) == DialogControlType::Edit;
            if (d.type(id) == DialogControlType::Text)
                texte << d.text(id);
        }
        EXPECT_EQ(edits, 2);
        EXPECT_EQ(texte.last(), QStringLiteral("Tiefe"));
        d.click(ctl(d, QStringLiteral("&Abbruch")));
    });
}

// OK of the base data and of the headings, each a change: one undo gives the
// document back as it was before, redo brings the change again. Abbruch and
// Escape leave the document and its saved mark alone, and the reopened
// dialog shows the values before them.
TEST_F(BlattTabPruefDialog, OkIsOneUndoStepAbbruchAndEscapeChangeNothing)
{
    neuetabellen(1);
    struct Fall
    {
        const char* name;
        std::function<void(TemplateDialog&)> aendern;
        std::function<QString()> feld;
        QString neu;
    };
    const std::vector<Fall> faelle{
        {"base data",
         [](TemplateDialog& d) { d.typeText(nach(d, QStringLiteral("x [m]:")), QStringLiteral("33.5")); },
         [] { return QString::number(handletab->tabelle(1).xleg); }, QStringLiteral("33.5")},
        {"headings",
         [](TemplateDialog& d) {
             for (int id : d.ids())
                 if (d.type(id) == DialogControlType::Edit) {
                     d.typeText(id, QStringLiteral("Teufe"));
                     break;
                 }
         },
         [] { return handletab->tabelle(1).tabuberschrift1[0]; }, QStringLiteral("Teufe")}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const bool kopf = QString::fromLatin1(f.name) == QStringLiteral("headings");
        auto lauf = [&](int wie) { // 0 OK, 1 Abbruch, 2 Escape
            auto handeln = [&f, wie](TemplateDialog& d) {
                f.aendern(d);
                if (wie == 2)
                    d.pressEscape();
                else
                    d.click(ctl(d, wie == 0 ? QStringLiteral("&OK") : QStringLiteral("&Abbruch")));
            };
            if (kopf)
                ueberschriften(1, handeln);
            else
                grunddaten(1, QString(), [handeln](TemplateDialog& d) { handeln(d); });
        };
        datengesichert = true;
        const QByteArray vorher = dokumentbytes();
        const QString alt = f.feld();
        for (int wie : {1, 2}) {
            SCOPED_TRACE(wie == 1 ? "Abbruch" : "Escape");
            lauf(wie);
            EXPECT_TRUE(dokumentbytes() == vorher);
            EXPECT_TRUE(datengesichert);
            EXPECT_EQ(f.feld(), alt);
        }
        lauf(0);
        EXPECT_EQ(f.feld(), f.neu);
        EXPECT_FALSE(datengesichert);
        const QByteArray nachher = dokumentbytes();
        befehlausfuehren(201);
        EXPECT_TRUE(dokumentbytes() == vorher) << "one undo takes the OK back";
        befehlausfuehren(202);
        EXPECT_TRUE(dokumentbytes() == nachher) << "redo brings it again";
    }
}

// Switching the thickness column of a heat table off and on again in the
// base data: the specific extraction moves to its new column, right-aligned
// in 10 characters, a cell that does not read becomes 1.0, and the
// extraction is worked out again; the thickness is written with the
// decimals that held before the dialog, even when the same OK changes them.
TEST_F(BlattTabPruefDialog, TheThicknessColumnSwitchedOffAndOnAgain)
{
    neuetabellen(1);
    ttabelle& t = handletab->tabelle(1);
    waermetabelle(t, true);
    t.anzzeilen = 2;
    t.tabzeile[1] = {1.5, {QStringLiteral("1.50"), QStringLiteral("20.0"), QStringLiteral("30.0")}};
    t.tabzeile[2] = {4.0, {QStringLiteral("2.50"), QStringLiteral("abc"), QStringLiteral("x")}};
    grunddaten(1, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int b = ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit"));
        EXPECT_TRUE(d.isChecked(b));
        d.click(b);
    });
    EXPECT_EQ(t.binerdwaerme, 5);
    EXPECT_EQ(t.mitmaechtigkeit, 6);
    ASSERT_EQ(t.anzspalten, 3);
    EXPECT_EQ(t.tabuberschrift1[0], QStringLiteral("Tiefe"));
    EXPECT_EQ(t.tabuberschrift2[0], QStringLiteral("[m]"));
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Spez. Entzugsleistung"));
    EXPECT_EQ(t.tabuberschrift2[1], QStringLiteral("[W/m]"));
    EXPECT_EQ(t.tabuberschrift1[2], QStringLiteral("Entzugsleistung"));
    EXPECT_EQ(t.tabuberschrift2[2], QStringLiteral("[W]"));
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("      20.0"));
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("30.0"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("       1.0"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(t.getsummeentzugsleistung(), 32.5);

    // On again, with the decimals set to 0 in the same dialog.
    grunddaten(1, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit")));
        EXPECT_TRUE(waehlen(d, stellenliste(d), QStringLiteral("0")));
    });
    EXPECT_EQ(t.mitmaechtigkeit, 5);
    ASSERT_EQ(t.anzspalten, 4);
    EXPECT_EQ(t.stellen, 0);
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Mächtigkeit"));
    EXPECT_EQ(t.tabuberschrift2[1], QStringLiteral("[m]"));
    EXPECT_EQ(t.tabuberschrift1[3], QStringLiteral("Entzugsleistung"));
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1.50"));
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("      20.0"));
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("30.0"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("2.50"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("       1.0"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("2.5"));
}

// ---------------------------------------------------------------------------
// Document block and clipboard body

class BlattTabPruefDatei : public BlattTabPruefDialog
{
  protected:
    /// Table 1 with every stored field away from its default.
    static ttabelle& beispiel()
    {
        neuetabellen(1);
        ttabelle& t = handletab->tabelle(1);
        t.xleg = 12.5;
        t.yleg = 100;
        t.dyleg = -0.75;
        t.abshoehe = 1;
        t.anzspalten = 3;
        t.anzzeilen = 2;
        t.myname = QStringLiteral("Bohrgut BK 2");
        t.stellen = 3;
        t.mittiefen = 6;
        t.vertikalzentrieren = 5;
        t.binerdwaerme = 6;
        t.mitmaechtigkeit = 5;
        t.rmagueb = 35;
        t.rmagtab = 25;
        t.rcueb = {1, 2, 3};
        t.rctab = {4, 5, 6};
        t.rctie = {7, 8, 9};
        t.rcbez = {10, 11, 12};
        t.tabuberschrift1[0] = QStringLiteral("Teufe");
        t.tabuberschrift2[0] = QStringLiteral("[m]");
        t.tabuberschrift1[1] = QStringLiteral("w");
        t.tabuberschrift2[1] = QStringLiteral("[%]");
        t.tabuberschrift1[2] = QStringLiteral("  Art ");
        t.tabuberschrift2[2] = QString();
        t.tabuberschrift1[3] = QStringLiteral("verborgen");
        t.tabzeile[1] = {1.25, {QStringLiteral("12"), QStringLiteral("  U,t'"), QStringLiteral("verborgen")}};
        t.tabzeile[2] = {3.0, {QString(), QStringLiteral("G")}};
        t.tabzeile[3].wert[0] = QStringLiteral("verborgen");
        return t;
    }
    /// The table block as it must stand at the end of the document.
    static QStringList beispielblock()
    {
        return {QStringLiteral("1"),
                QStringLiteral(" 1.25000000000000E+0001"),
                QStringLiteral(" 1.00000000000000E+0002"),
                QStringLiteral("-7.50000000000000E-0001"),
                QStringLiteral("1"),
                QStringLiteral("3"),
                QStringLiteral("2"),
                QStringLiteral("Bohrgut BK 2"),
                QStringLiteral("3"),
                QStringLiteral("6 # 5 # 6 # 5 # "),
                QStringLiteral(" 3.50000000000000E+0001"),
                QStringLiteral(" 2.50000000000000E+0001"),
                QStringLiteral("1 2 3"),
                QStringLiteral("4 5 6"),
                QStringLiteral("7 8 9"),
                QStringLiteral("10 11 12"),
                QStringLiteral("Teufe"),
                QStringLiteral("[m]"),
                QStringLiteral("w"),
                QStringLiteral("[%]"),
                QStringLiteral("  Art "),
                QString(),
                QStringLiteral(" 1.25000000000000E+0000"),
                QStringLiteral("12"),
                QStringLiteral("  U,t'"),
                QStringLiteral(" 3.00000000000000E+0000"),
                QString(),
                QStringLiteral("G")};
    }
    static QStringList dokumentzeilen() { return crlfzeilen(QString::fromLatin1(dokumentbytes())); }
    /// Loads `zeilen` as a document (not appended).
    static Leseausgang laden(const QStringList& zeilen)
    {
        return dokumentauslesen((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(),
                                QStringLiteral("probe.kzq"), false)
            .ausgang;
    }
};

// The table block at the end of the document, line by line: reals in the
// 23-character exponent form, integers bare, the switch line with its " # ",
// colours as three numbers, two heading lines a column and per row the depth
// and its cells; nothing beyond the counts. Read back, it writes the same.
TEST_F(BlattTabPruefDatei, TheBlockIsWrittenLineByLine)
{
    beispiel();
    const QStringList z = dokumentzeilen();
    const QStringList w = beispielblock();
    ASSERT_GT(z.size(), w.size());
    EXPECT_EQ(z.mid(z.size() - w.size()), w);
    EXPECT_FALSE(z.join(QLatin1Char('\n')).contains(QStringLiteral("verborgen")));

    befehlausfuehren(101);
    ASSERT_EQ(laden(z), Leseausgang::Gelesen);
    ASSERT_EQ(handletab->anztabellen, 1);
    const ttabelle& u = handletab->tabelle(1);
    EXPECT_EQ(u.tabzeile[1].wert[1], QStringLiteral("  U,t'"));
    EXPECT_EQ(u.tabuberschrift1[2], QStringLiteral("  Art "));
    EXPECT_EQ(u.tabzeile[2].wert[0], QString());
    EXPECT_EQ(dokumentzeilen(), z);
}

// The reader takes reals in any decimal notation, and the switch line in
// its forms: fields split at "#" with blanks ignored, an unreadable first or
// second field giving 0, an unreadable or missing third or fourth leaving 6,
// an older line without "#" being the depth-column switch alone.
TEST_F(BlattTabPruefDatei, ReadingTakesEveryNotationAndTheSwitchLineInItsForms)
{
    beispiel();
    const QStringList z = dokumentzeilen();
    const qsizetype a = z.size() - beispielblock().size();
    QStringList v = z;
    v[a + 1] = QStringLiteral("12.5");
    v[a + 2] = QStringLiteral("1e2");
    v[a + 3] = QStringLiteral("-0.75");
    v[a + 10] = QStringLiteral("42");
    v[a + 11] = QStringLiteral("1.8E1");
    v[a + 22] = QStringLiteral("1.25");
    v[a + 25] = QStringLiteral("3");
    befehlausfuehren(101);
    ASSERT_EQ(laden(v), Leseausgang::Gelesen);
    ASSERT_EQ(handletab->anztabellen, 1);
    {
        const ttabelle& u = handletab->tabelle(1);
        EXPECT_DOUBLE_EQ(u.xleg, 12.5);
        EXPECT_DOUBLE_EQ(u.yleg, 100.0);
        EXPECT_DOUBLE_EQ(u.dyleg, -0.75);
        EXPECT_DOUBLE_EQ(u.rmagueb, 42.0);
        EXPECT_DOUBLE_EQ(u.rmagtab, 18.0);
        EXPECT_DOUBLE_EQ(u.tabzeile[1].tiefe, 1.25);
        EXPECT_DOUBLE_EQ(u.tabzeile[2].tiefe, 3.0);
        EXPECT_EQ(u.tabzeile[2].wert[1], QStringLiteral("G"));
    }

    struct Fall
    {
        const char* zeile;
        int tiefen, zentriert, waerme, dicke;
    };
    for (const Fall& f : {Fall{"5 # 6 # 5 # 6 # ", 5, 6, 5, 6}, Fall{"6#5#5#5", 6, 5, 5, 5},
                          Fall{"  5  #  5  # ", 5, 5, 6, 6}, Fall{"x # y # 5 # 5 # ", 0, 0, 5, 5},
                          Fall{"6 # 5 # ja # nein # ", 6, 5, 6, 6}, Fall{"6", 6, 6, 6, 6}, Fall{"abc", 0, 6, 6, 6}}) {
        SCOPED_TRACE(f.zeile);
        v = z;
        v[a + 9] = QString::fromLatin1(f.zeile);
        befehlausfuehren(101);
        ASSERT_EQ(laden(v), Leseausgang::Gelesen);
        ASSERT_EQ(handletab->anztabellen, 1);
        const ttabelle& u = handletab->tabelle(1);
        EXPECT_EQ(u.mittiefen, f.tiefen);
        EXPECT_EQ(u.vertikalzentrieren, f.zentriert);
        EXPECT_EQ(u.binerdwaerme, f.waerme);
        EXPECT_EQ(u.mitmaechtigkeit, f.dicke);
        EXPECT_EQ(u.tabzeile[2].wert[1], QStringLiteral("G")) << "the lines after the switch line are read";
    }
}

// A table of the depth column alone and without rows: its block has the
// 16 fixed lines and one heading pair; it comes back through the file and
// the clipboard as it was.
TEST_F(BlattTabPruefDatei, ATableOfTheDepthColumnAloneWithoutRows)
{
    ttabelle& t = beispiel();
    t.anzspalten = 1;
    t.anzzeilen = 0;
    const QStringList z = dokumentzeilen();
    QStringList w = beispielblock().mid(0, 18);
    w[5] = QStringLiteral("1");
    w[6] = QStringLiteral("0");
    EXPECT_EQ(z.mid(z.size() - w.size()), w);

    befehlausfuehren(101);
    ASSERT_EQ(laden(z), Leseausgang::Gelesen);
    ASSERT_EQ(handletab->anztabellen, 1);
    EXPECT_EQ(handletab->tabelle(1).anzspalten, 1);
    EXPECT_EQ(handletab->tabelle(1).anzzeilen, 0);
    EXPECT_EQ(dokumentzeilen(), z);

    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.allesmarkieren();
    befehlausfuehren(204);
    art.deselektieren();
    befehlausfuehren(205);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 2);
    EXPECT_EQ(handletab->tabelle(2).anzspalten, 1);
    EXPECT_EQ(handletab->tabelle(2).anzzeilen, 0);
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Bohrgut BK 2"));
    EXPECT_EQ(handletab->tabelle(2).tabuberschrift1[0], QStringLiteral("Teufe"));
}

// A file cut short inside the rows of its second table, loaded with the
// load command: the load ends there and the program goes on with at most
// the two tables of the file.
TEST_F(BlattTabPruefDatei, AFileCutShortInsideTheRowsEndsTheLoad)
{
    beispiel();
    neuetabellen(1);
    handletab->tabelle(2).anzzeilen = 3;
    QStringList z = dokumentzeilen();
    z = z.mid(0, z.size() - 3); // table 2 ends after the depth of its row 2
    const QString datei = platform::newTestFolder() + QStringLiteral("gekuerzt.kzq");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
    befehlausfuehren(101);
    datengesichert = true;
    Protokoll p;
    dateiwahl(&p, datei);
    for (int i = 0; i < 6; ++i)
        antworten(&p, QString());
    befehlausfuehren(102);
    platform::clearResponders();
    EXPECT_LE(handletab->anztabellen, 2) << verlauf(p);
    befehlausfuehren(101); // the program goes on: a new document
    EXPECT_EQ(handletab->anztabellen, 0);
}

// The clipboard text of a copied table, line by line: the header, the
// number of tables, doubles with nine decimals, the switches one a line, the
// colours as bytes, the headings and rows up to the counts. Pasted, the copy
// writes the same document block.
TEST_F(BlattTabPruefDatei, TheClipboardBodyLineByLine)
{
    beispiel();
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.allesmarkieren();
    befehlausfuehren(204);
    art.deselektieren();
    const QStringList k = klemmbrettzeilen();
    const QStringList w{QStringLiteral("Klemmbrett Tabelle"),
                        QStringLiteral("1"),
                        QStringLiteral("12.500000000"),
                        QStringLiteral("100.000000000"),
                        QStringLiteral("-0.750000000"),
                        QStringLiteral("1"),
                        QStringLiteral("3"),
                        QStringLiteral("2"),
                        QStringLiteral("Bohrgut BK 2"),
                        QStringLiteral("3"),
                        QStringLiteral("6"),
                        QStringLiteral("5"),
                        QStringLiteral("6"),
                        QStringLiteral("5"),
                        QStringLiteral("35.000000000"),
                        QStringLiteral("25.000000000"),
                        QStringLiteral("1"),
                        QStringLiteral("2"),
                        QStringLiteral("3"),
                        QStringLiteral("4"),
                        QStringLiteral("5"),
                        QStringLiteral("6"),
                        QStringLiteral("7"),
                        QStringLiteral("8"),
                        QStringLiteral("9"),
                        QStringLiteral("10"),
                        QStringLiteral("11"),
                        QStringLiteral("12"),
                        QStringLiteral("Teufe"),
                        QStringLiteral("[m]"),
                        QStringLiteral("w"),
                        QStringLiteral("[%]"),
                        QStringLiteral("  Art "),
                        QString(),
                        QStringLiteral("1.250000000"),
                        QStringLiteral("12"),
                        QStringLiteral("  U,t'"),
                        QStringLiteral("3.000000000"),
                        QString(),
                        QStringLiteral("G")};
    EXPECT_EQ(k, w);

    const QStringList vorher = dokumentzeilen();
    befehlausfuehren(205);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 2);
    const QStringList nachher = dokumentzeilen();
    const QStringList b = beispielblock();
    // The count line becomes 2; both blocks are the one of the original.
    EXPECT_EQ(nachher.mid(nachher.size() - (b.size() - 1)), b.mid(1));
    EXPECT_EQ(nachher.mid(nachher.size() - 2 * (b.size() - 1), b.size() - 1), b.mid(1));
    EXPECT_EQ(nachher[nachher.size() - 2 * (b.size() - 1) - 1], QStringLiteral("2"));
    EXPECT_EQ(vorher.size() + b.size() - 1, nachher.size());
}

// A clipboard text of two table blocks, the second with 251 rows: the first
// is pasted, the second cannot be read and is not counted.
TEST_F(BlattTabPruefDatei, APastedBlockWithTooManyRowsIsNotCounted)
{
    beispiel();
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.allesmarkieren();
    befehlausfuehren(204);
    art.deselektieren();
    QStringList k = klemmbrettzeilen();
    ASSERT_EQ(k.size(), 40);
    QStringList zweiter = k;
    zweiter[7] = QStringLiteral("251");
    zweiter[8] = QStringLiteral("Zu lang");
    klemmbrettsetzen(k + zweiter);
    for (int i = 0; i < 4; ++i)
        antworten(nullptr, QString());
    befehlausfuehren(205);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 2);
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Bohrgut BK 2"));
    EXPECT_EQ(handletab->tabelle(2).tabzeile[2].wert[1], QStringLiteral("G"));
    EXPECT_LE(handletab->tabelle(2).anzzeilen, 250);

    // The faulty block alone: nothing is added.
    klemmbrettsetzen(zweiter);
    for (int i = 0; i < 4; ++i)
        antworten(nullptr, QString());
    befehlausfuehren(205);
    platform::clearResponders();
    EXPECT_EQ(handletab->anztabellen, 2);
    for (int i = 1; i <= handletab->anztabellen; ++i)
        EXPECT_NE(handletab->tabelle(i).myname, QStringLiteral("Zu lang"));
}

// ---------------------------------------------------------------------------
// The drawing, read from the texts on the trace

/// One text as the trace holds it (device units).
struct Spurtext
{
    double x, y, groesse;
    QString text;
};

class BlattTabPruefBild : public logtest::LogTest
{
  protected:
    /// Device units per metre of the test picture (29.7 m on 12768 units).
    static constexpr double K = 12768.0 / 29.7;
    static double dx(double x) { return x * K; }
    static double dy(double y) { return (y - 75.0) * K; }

    /// Draws t with Windows fonts and collects its texts.
    std::vector<Spurtext> malen(ttabelle& t)
    {
        trace.clear();
        logtest::Textprotokoll schutz(trace);
        setzestift(1);
        t.paint();
        std::vector<Spurtext> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            r.push_back({f[1].toDouble(), f[2].toDouble(), f[5].toDouble(), z.mid(a + 1, z.size() - a - 2)});
        }
        return r;
    }
    static const Spurtext* finde(const std::vector<Spurtext>& v, const QString& text, int n = 1)
    {
        for (const Spurtext& t : v)
            if (t.text == text && --n == 0)
                return &t;
        return nullptr;
    }
    static std::string alle(const std::vector<Spurtext>& v)
    {
        std::string r;
        for (const Spurtext& t : v)
            r += "[" + s(t.text) + " " + std::to_string(int(t.x)) + " " + std::to_string(int(t.y)) + "] ";
        return r;
    }
    /// The width of a text at the table's text size, in metres.
    static double breite(double rmag, const QString& text)
    {
        setwindowsschriften(true);
        ctrmag(rmag);
        const double b = textbreite(text);
        setwindowsschriften(false);
        return b;
    }
    /// Expects `text` centred on x (metres), on the baseline y (device units).
    void mittig(const std::vector<Spurtext>& v, const QString& text, double x, double rmag, double y, int n = 1)
    {
        const Spurtext* t = finde(v, text, n);
        ASSERT_NE(t, nullptr) << s(text) << " is not drawn: " << alle(v);
        EXPECT_NEAR(t->x, dx(x - 0.5 * breite(rmag, text)), 3.0) << s(text) << " is not centred";
        EXPECT_NEAR(t->y, y, 3.0) << s(text) << " stands at the wrong height";
    }

    /// A table at x 10, top 100 + 0.5, two value columns, rows 1.0 and 2.5 deep.
    static void fuellen(ttabelle& t)
    {
        t.xleg = 10;
        t.yleg = 100;
        t.dyleg = 0.5;
        t.anzspalten = 3;
        t.anzzeilen = 2;
        t.myname = QStringLiteral("Wassergehalt");
        t.tabuberschrift1[1] = QStringLiteral("w");
        t.tabuberschrift2[1] = QStringLiteral("[%]");
        t.tabuberschrift1[2] = QStringLiteral("Bodenart");
        t.tabuberschrift2[2] = QStringLiteral("[-]");
        t.tabzeile[1] = {1.0, {QStringLiteral("12.5"), QStringLiteral("Schluff, tonig")}};
        t.tabzeile[2] = {2.5, {QStringLiteral("8.25"), QStringLiteral("Sand")}};
    }
};

// Headings, depth labels and cells stand centred in their columns. The
// first heading line is a fifth of a line above the band's middle and the
// second 1.2 lines below it; a row's texts stand a fifth of a line above its
// lower edge, or, vertically centred, half a line below its middle.
TEST_F(BlattTabPruefBild, TextsStandCentredInTheirColumnsAndRows)
{
    for (const bool zentriert : {false, true}) {
        SCOPED_TRACE(zentriert ? "centred" : "lower edge");
        ttabelle t(1);
        fuellen(t);
        t.vertikalzentrieren = zentriert ? 5 : 6;
        const std::vector<Spurtext> v = malen(t);
        const double X = 10, T = 100.5;
        const double b0 = t.breiten[0], b1 = t.breiten[1], b2 = t.breiten[2];
        // The widths: the widest text of each column plus a "W".
        const double w = breite(t.rmagtab, QStringLiteral("W"));
        EXPECT_NEAR(b0, std::max({breite(t.rmagtab, QStringLiteral("Tiefe")), breite(t.rmagtab, QStringLiteral("1.00")),
                                  breite(t.rmagtab, QStringLiteral("2.50"))}) + w, 1e-9);
        EXPECT_NEAR(b2, breite(t.rmagtab, QStringLiteral("Schluff, tonig")) + w, 1e-9);
        EXPECT_NEAR(t.mybreite, b0 + b1 + b2, 1e-9);

        const Spurtext* k1 = finde(v, QStringLiteral("Tiefe"));
        const Spurtext* k2 = finde(v, QStringLiteral("[m]"));
        ASSERT_TRUE(k1 && k2) << alle(v);
        const double zeile = (k1->y - k2->y) / 1.4; // one line in device units
        ASSERT_GT(zeile, 5.0);
        const double kopf = k1->y; // T + 0.5 myhoehe, a fifth of a line up
        EXPECT_NEAR(kopf, dy(T + 0.5 * t.myhoehe) + 0.2 * zeile, 3.0) << "the first heading line";
        mittig(v, QStringLiteral("Tiefe"), X + 0.5 * b0, t.rmagtab, kopf);
        mittig(v, QStringLiteral("[m]"), X + 0.5 * b0, t.rmagtab, kopf - 1.4 * zeile);
        mittig(v, QStringLiteral("w"), X + b0 + 0.5 * b1, t.rmagtab, kopf);
        mittig(v, QStringLiteral("[%]"), X + b0 + 0.5 * b1, t.rmagtab, kopf - 1.4 * zeile);
        mittig(v, QStringLiteral("Bodenart"), X + b0 + b1 + 0.5 * b2, t.rmagtab, kopf);
        mittig(v, QStringLiteral("[-]"), X + b0 + b1 + 0.5 * b2, t.rmagtab, kopf - 1.4 * zeile);

        const double oben[] = {0, 1.0}, unten[] = {1.0, 2.5};
        const char* tiefe[] = {"1.00", "2.50"};
        const char* w1[] = {"12.5", "8.25"};
        const char* w2[] = {"Schluff, tonig", "Sand"};
        for (int r = 0; r < 2; ++r) {
            SCOPED_TRACE(r + 1);
            const double y = zentriert ? dy(T - 0.5 * (oben[r] + unten[r])) - 0.5 * zeile
                                       : dy(T - unten[r]) + 0.2 * zeile;
            mittig(v, QString::fromLatin1(tiefe[r]), X + 0.5 * b0, t.rmagtab, y);
            mittig(v, QString::fromLatin1(w1[r]), X + b0 + 0.5 * b1, t.rmagtab, y);
            mittig(v, QString::fromLatin1(w2[r]), X + b0 + b1 + 0.5 * b2, t.rmagtab, y);
        }
        // The name in the middle of its band, half a line down.
        const Spurtext* n = finde(v, QStringLiteral("Wassergehalt"));
        ASSERT_NE(n, nullptr) << alle(v);
        EXPECT_NEAR(n->x, dx(X + 0.5 * t.mybreite - 0.5 * breite(t.rmagueb, QStringLiteral("Wassergehalt"))), 3.0);
    }
}

// With the depth column hidden: no depth texts, the value columns' texts at
// X + b1/2 and X + b1 + b2/2, and the row lines only as wide as the shown
// columns.
TEST_F(BlattTabPruefBild, AHiddenDepthColumnDrawsNothingOfItsOwn)
{
    ttabelle t(1);
    fuellen(t);
    t.mittiefen = 6;
    const std::vector<Spurtext> v = malen(t);
    const double X = 10, T = 100.5;
    EXPECT_DOUBLE_EQ(t.breiten[0], 0.00001);
    const double b0 = t.breiten[0], b1 = t.breiten[1], b2 = t.breiten[2];
    EXPECT_NEAR(t.mybreite, b1 + b2, 1e-9);
    for (const char* weg : {"Tiefe", "[m]", "1.00", "2.50"})
        EXPECT_EQ(finde(v, QString::fromLatin1(weg)), nullptr) << weg << " is drawn: " << alle(v);
    const Spurtext* k = finde(v, QStringLiteral("w"));
    ASSERT_NE(k, nullptr) << alle(v);
    const double y = finde(v, QStringLiteral("Sand"))->y;
    mittig(v, QStringLiteral("w"), X + b0 + 0.5 * b1, t.rmagtab, k->y);
    mittig(v, QStringLiteral("8.25"), X + b0 + 0.5 * b1, t.rmagtab, y);
    mittig(v, QStringLiteral("Sand"), X + b0 + b1 + 0.5 * b2, t.rmagtab, y);
    // The lower edge of row 2 runs from X to X + b1 + b2.
    bool gefunden = false;
    for (const QString& z : trace.lines()) {
        const QStringList f = z.split(u' ');
        if (f.size() != 5 || f[0] != QStringLiteral("line"))
            continue;
        const double x1 = f[1].toDouble(), y1 = f[2].toDouble(), x2 = f[3].toDouble(), y2 = f[4].toDouble();
        if (std::abs(y1 - dy(T - 2.5)) < 2 && std::abs(y2 - y1) < 1) {
            gefunden = true;
            EXPECT_NEAR(std::min(x1, x2), dx(X), 2);
            EXPECT_NEAR(std::max(x1, x2), dx(X + b1 + b2), 2);
        }
    }
    EXPECT_TRUE(gefunden) << "the lower edge of the last row";
}

// The sum row of a heat-extraction table, with and without depth and
// thickness columns, and without rows: the sum label, the total thickness,
// "-" and the sum of the extraction column, each centred in its column,
// half a line below the middle of the row 1.8 character heights high below
// the body.
TEST_F(BlattTabPruefBild, TheSumRowOfAHeatTableInItsFourLayouts)
{
    struct Fall
    {
        bool tiefen, dicke;
        int zeilen;
    };
    for (const Fall& f : {Fall{true, true, 2}, Fall{true, false, 2}, Fall{false, true, 2}, Fall{false, false, 2},
                          Fall{true, true, 0}}) {
        SCOPED_TRACE(std::to_string(f.tiefen) + " " + std::to_string(f.dicke) + " " + std::to_string(f.zeilen));
        ttabelle t(2);
        t.xleg = 20;
        t.yleg = 100;
        t.mittiefen = f.tiefen ? 5 : 6;
        t.binerdwaerme = 5;
        t.mitmaechtigkeit = f.dicke ? 5 : 6;
        t.anzspalten = f.dicke ? 4 : 3;
        const QStringList k1 = f.dicke ? QStringList{"Tiefe", "Mächtigkeit", "Spez. Entzugsleistung", "Entzugsleistung"}
                                       : QStringList{"Tiefe", "Spez. Entzugsleistung", "Entzugsleistung"};
        const QStringList k2 = f.dicke ? QStringList{"[m]", "[m]", "[W/m]", "[W]"} : QStringList{"[m]", "[W/m]", "[W]"};
        for (int c = 0; c < t.anzspalten; ++c) {
            t.tabuberschrift1[size_t(c)] = k1[c];
            t.tabuberschrift2[size_t(c)] = k2[c];
        }
        t.anzzeilen = f.zeilen;
        if (f.dicke) {
            t.tabzeile[1] = {1.5, {QStringLiteral("1.50"), QStringLiteral("20.0"), QStringLiteral("30.0")}};
            t.tabzeile[2] = {4.0, {QStringLiteral("2.50"), QStringLiteral("20.0"), QStringLiteral("50.0")}};
        } else {
            t.tabzeile[1] = {1.5, {QStringLiteral("20.0"), QStringLiteral("30.0")}};
            t.tabzeile[2] = {4.0, {QStringLiteral("20.0"), QStringLiteral("50.0")}};
        }
        const std::vector<Spurtext> v = malen(t);
        setwindowsschriften(true);
        ctrmag(t.rmagtab);
        const double sh = 1.8 * getzeichenhoehe();
        setwindowsschriften(false);
        const double X = 20, T = 100, B = T - t.getmaxtiefe();
        const std::array<double, 4> b{t.breiten[0], t.breiten[1], t.breiten[2], t.breiten[3]};
        const Spurtext* h1 = finde(v, QStringLiteral("Spez. Entzugsleistung"));
        const Spurtext* h2 = finde(v, QStringLiteral("[W/m]"));
        ASSERT_TRUE(h1 && h2) << alle(v);
        const double zeile = (h1->y - h2->y) / 1.4;
        const double y = dy(B - 0.5 * sh) - 0.5 * zeile;
        const QString summe = f.zeilen ? QStringLiteral("80.0") : QStringLiteral("0.0");
        const QString dicke = f.zeilen ? QStringLiteral("4.0") : QStringLiteral("0.0");
        // The places of the specific extraction and the extraction columns.
        const double spez = f.dicke ? X + b[0] + b[1] + 0.5 * b[2] : X + b[0] + 0.5 * b[1];
        const double entzug = f.dicke ? X + b[0] + b[1] + b[2] + 0.5 * b[3] : X + b[0] + b[1] + 0.5 * b[2];
        if (f.tiefen) {
            EXPECT_GE(b[0], breite(t.rmagtab, QStringLiteral("SummeWWW")) - 1e-9);
            mittig(v, QStringLiteral("Summe"), X + 0.5 * b[0], t.rmagtab, y);
            mittig(v, QStringLiteral("-"), spez, t.rmagtab, y);
            if (f.dicke)
                mittig(v, dicke, X + b[0] + 0.5 * b[1], t.rmagtab, y);
        } else {
            mittig(v, QStringLiteral("Summe"), spez, t.rmagtab, y);
            EXPECT_EQ(finde(v, QStringLiteral("-")), nullptr) << alle(v);
            if (f.dicke)
                mittig(v, dicke, X + 0.5 * b[1], t.rmagtab, y);
        }
        if (!f.dicke)
            EXPECT_EQ(finde(v, QStringLiteral("4.0")), nullptr) << "no total thickness: " << alle(v);
        mittig(v, summe, entzug, t.rmagtab, y, f.zeilen == 0 && f.dicke ? 2 : 1);
    }
}

// A row lower than a text line draws its depth label and cells smaller in
// the ratio of its height to the line height; the next row is full size
// again. A name wider than 0.9 of the table is drawn at the size that makes
// it 0.9 of the table wide.
TEST_F(BlattTabPruefBild, ALowRowAndAWideNameAreDrawnSmaller)
{
    ttabelle t(1);
    fuellen(t);
    t.anzzeilen = 3;
    t.tabzeile[1] = {1.0, {QStringLiteral("11"), QStringLiteral("Ton")}};
    t.tabzeile[2] = {1.08, {QStringLiteral("22"), QStringLiteral("Kies")}};
    t.tabzeile[3] = {3.0, {QStringLiteral("33"), QStringLiteral("Sand")}};
    t.myname = QStringLiteral("Kornverteilung, Wassergehalt und Glühverlust der Proben aus BS 1 bis BS 4");
    const std::vector<Spurtext> v = malen(t);
    setwindowsschriften(true);
    ctrmag(t.rmagtab);
    const double h = 1.2 * getzeichenhoehe();
    setwindowsschriften(false);
    const Spurtext* voll = finde(v, QStringLiteral("11"));
    ASSERT_NE(voll, nullptr) << alle(v);
    const double normal = voll->groesse;
    ASSERT_GT(normal, 0.0);
    for (const char* klein : {"22", "Kies", "1.08"}) {
        const Spurtext* k = finde(v, QString::fromLatin1(klein));
        ASSERT_NE(k, nullptr) << klein << " " << alle(v);
        EXPECT_NEAR(k->groesse / normal, 0.08 / h, 0.01) << klein;
    }
    for (const char* gross : {"33", "Sand", "3.00", "1.00", "Ton"}) {
        const Spurtext* k = finde(v, QString::fromLatin1(gross));
        ASSERT_NE(k, nullptr) << gross << " " << alle(v);
        EXPECT_NEAR(k->groesse, normal, 1e-3) << gross;
    }
    const Spurtext* n = finde(v, t.myname);
    ASSERT_NE(n, nullptr) << alle(v);
    const double namebreite = breite(t.rmagueb, t.myname);
    ASSERT_GT(namebreite, 0.9 * t.mybreite);
    EXPECT_NEAR(n->groesse / normal, (0.9 * t.rmagueb * t.mybreite / namebreite) / t.rmagtab, 0.01);
    EXPECT_NEAR(n->x, dx(10 + 0.05 * t.mybreite), 4.0) << "0.9 of the width, centred";
}

// A long cell (as long as still fits on the test picture) is drawn whole,
// neither cut nor wrapped, and its column is as wide as it; a table of the depth column alone is as wide as that column.
TEST_F(BlattTabPruefBild, ALongCellIsDrawnWholeAndTheDepthColumnCanStandAlone)
{
    ttabelle t(1);
    fuellen(t);
    const QString lang = QStringLiteral("Schluff, stark tonig, schwach feinsandig, steif, braun; ").repeated(2);
    t.tabzeile[2].wert[1] = lang;
    std::vector<Spurtext> v = malen(t);
    const Spurtext* k = finde(v, lang);
    ASSERT_NE(k, nullptr) << "the long cell is not drawn as one text: " << alle(v);
    EXPECT_NEAR(t.breiten[2], breite(t.rmagtab, lang) + breite(t.rmagtab, QStringLiteral("W")), 1e-9);
    mittig(v, lang, 10 + t.breiten[0] + t.breiten[1] + 0.5 * t.breiten[2], t.rmagtab, finde(v, QStringLiteral("8.25"))->y);

    t.anzspalten = 1;
    v = malen(t);
    EXPECT_NEAR(t.mybreite, t.breiten[0], 1e-9);
    EXPECT_NE(finde(v, QStringLiteral("Tiefe")), nullptr);
    EXPECT_NE(finde(v, QStringLiteral("2.50")), nullptr);
    for (const char* weg : {"w", "8.25", "12.5", "Sand"})
        EXPECT_EQ(finde(v, QString::fromLatin1(weg)), nullptr) << weg << " " << alle(v);
}

} // namespace
