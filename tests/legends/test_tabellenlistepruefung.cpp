// The table list and the general legend as the user meets them: the table
// editor of command 311 control by control (the list of tables, the action
// menu, the close box, the run on one table), each chosen table as one undo
// step, the base-data dialog's switches and what it shows again, the
// status-bar read-out, the body of a table on the object clipboard, and the
// general legend's dialog with its switch, its second opening and undo.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "dialogs/statusbar.h"
#include "legends/allgemeinlegende.h"
#include "legends/tabelle.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "sheet/blattobjekte.h"
#include "tests/legends/tabellenantworten.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;
using tabellenantwort::ctl;
using tabellenantwort::druecken;
using tabellenantwort::nach;

std::string s(const QString& t) { return t.toStdString(); }

/// Acts on the next builder dialog (title starting with `titel`) and leaves it as `handeln` left it.
void imdialog(const QString& titel, std::function<void(TemplateDialog&)> handeln)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        EXPECT_TRUE(t.startsWith(titel)) << s(t) << " where " << s(titel) << " was expected";
        handeln(d);
        return 0;
    });
}

/// Escape in the next dialog, whose title starts with `titel`, after `vorher`.
void escape(const QString& titel, std::function<void(TemplateDialog&)> vorher = {})
{
    imdialog(titel, [vorher](TemplateDialog& d) {
        if (vorher)
            vorher(d);
        if (!d.isEnded())
            d.pressEscape();
    });
}

/// The push buttons (default button included) in creation order.
std::vector<int> knoepfe(TemplateDialog& d)
{
    std::vector<int> r;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
            r.push_back(id);
    return r;
}

class TabListePruef : public Blattprogramm
{
  protected:
    void SetUp() override
    {
        Blattprogramm::SetUp();
        datengesichert = true;
    }

    /// n new tables through the editor ("&neue", then "&fertig").
    void neuetabellen(int n)
    {
        for (int i = 0; i < n; ++i) {
            druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
            druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        }
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
    }
    /// In the list the button of table nr, then `knopf` in its action menu.
    void aktion(int nr, const QString& knopf)
    {
        druecken(QStringLiteral("Tabellen"), handletab->tabelle(nr).myname.trimmed().left(15));
        druecken(QStringLiteral("Tabelle: "), knopf);
    }
    void ende()
    {
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The list of tables

// One button per table, named without outer blanks and cut to 15
// characters, three to a line; leaving by "zur Menüleiste" without choosing
// changes nothing.
TEST_F(TabListePruef, ListButtonsNameEachTableThreeToALine)
{
    neuetabellen(4);
    handletab->tabelle(1).myname = QStringLiteral("  Bohrkern  ");
    handletab->tabelle(2).myname = QStringLiteral("Eine sehr lange Bezeichnung");
    handletab->tabelle(3).myname = QStringLiteral("Kurz");
    handletab->tabelle(4).myname = QStringLiteral("Vierte");
    datengesichert = true;
    const QByteArray vorher = dokumentbytes();
    std::vector<int> tab;
    imdialog(QStringLiteral("Tabellen"), [&tab](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Tabellen"));
        EXPECT_NE(ctl(d, QStringLiteral("Editor Tabellen")), 0);
        const int menue = ctl(d, QStringLiteral("zur &Menüleiste"));
        const int neu = ctl(d, QStringLiteral("&neue"));
        ASSERT_NE(menue, 0);
        ASSERT_NE(neu, 0);
        EXPECT_TRUE(d.isDefaultButton(menue));
        QStringList namen;
        for (int id : knoepfe(d))
            if (id != menue && id != neu) {
                tab.push_back(id);
                namen << d.text(id).trimmed();
            }
        // What the user reads: the name without outer blanks, cut to 15 characters.
        EXPECT_EQ(namen, (QStringList{QStringLiteral("Bohrkern"), QStringLiteral("Eine sehr lange"),
                                      QStringLiteral("Kurz"), QStringLiteral("Vierte")}))
            << s(namen.join(u'|'));
        if (tab.size() == 4) {
            const auto r = [&d, &tab](int i) { return d.rect(tab[size_t(i)]); };
            EXPECT_EQ(r(0).y, r(1).y);
            EXPECT_EQ(r(1).y, r(2).y);
            EXPECT_LT(r(0).x, r(1).x);
            EXPECT_LT(r(1).x, r(2).x);
            EXPECT_EQ(r(3).x, r(0).x) << "the fourth button starts the second line";
            EXPECT_GT(r(3).y, r(0).y);
            EXPECT_GT(r(0).y, d.rect(neu).y) << "the tables stand below the editor's buttons";
        }
        d.click(menue);
    });
    befehlausfuehren(311);
    EXPECT_EQ(tab.size(), 4u);
    EXPECT_EQ(handletab->anztabellen, 4);
    EXPECT_TRUE(dokumentbytes() == vorher);
    EXPECT_TRUE(datengesichert);
}

// The action menu: its title and the status bar name the table; the
// buttons stand in their order with "fertig" the default; the status bar
// is cleared when the editor ends.
TEST_F(TabListePruef, ActionMenuNamesTheTableAndOffersItsButtonsInOrder)
{
    ASSERT_NE(statusbar, nullptr);
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    QString status;
    imdialog(QStringLiteral("Tabelle: "), [&status](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Tabelle: Tabelle 1"));
        EXPECT_NE(ctl(d, QStringLiteral("Welche Aktion ?")), 0);
        QStringList k;
        for (int id : knoepfe(d))
            k << lesbar(d.text(id));
        EXPECT_EQ(k, (QStringList{QStringLiteral("Grunddaten"), QStringLiteral("Spaltenüberschriften"),
                                  QStringLiteral("Werte ändern"), QStringLiteral("löschen"),
                                  QStringLiteral("duplizieren"), QStringLiteral("fertig")}))
            << s(k.join(u'|'));
        const int fertig = ctl(d, QStringLiteral("&fertig"));
        EXPECT_TRUE(d.isDefaultButton(fertig));
        status = statusbar->holetext(1);
        d.click(fertig);
    });
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    EXPECT_EQ(status, QStringLiteral("Tabelle: Tabelle 1"));
    EXPECT_EQ(statusbar->holetext(1), QString()) << "cleared at the end";
    EXPECT_EQ(handletab->anztabellen, 1);
}

// Escape in the action menu ends the whole editor, also when it was reached
// from the list, and a table made by "neue" stays; Escape in the list ends
// the editor with nothing changed.
TEST_F(TabListePruef, EscapeInTheActionMenuEndsTheEditorAndKeepsTheNewTable)
{
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    escape(QStringLiteral("Tabelle: Tabelle 1"));
    befehlausfuehren(311); // a list opened again would find no answer
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(handletab->anztabellen, 1);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Tabelle 1"));

    const QByteArray vorher = dokumentbytes();
    escape(QStringLiteral("Tabellen"));
    befehlausfuehren(311);
    EXPECT_EQ(handletab->anztabellen, 1);
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// Started on one table the editor goes straight to its action menu and
// ends at "fertig"; a duplicate made there gets its base data and then its
// own action menu, which also ends at "fertig".
TEST_F(TabListePruef, TheEditorOnOneTableEndsAtFertig)
{
    neuetabellen(2);
    handletab->tabelle(2).myname = QStringLiteral("Zweite");
    druecken(QStringLiteral("Tabelle: Zweite"), QStringLiteral("&fertig"));
    handletab->welche(2);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(handletab->anztabellen, 2);

    druecken(QStringLiteral("Tabelle: Zweite"), QStringLiteral("&duplizieren"));
    druecken(QStringLiteral("Grunddaten: Zweite"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("Kopie"));
    });
    druecken(QStringLiteral("Tabelle: Kopie"), QStringLiteral("&fertig"));
    handletab->welche(2);
    ASSERT_EQ(handletab->anztabellen, 3);
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Zweite"));
    EXPECT_EQ(handletab->tabelle(3).myname, QStringLiteral("Kopie"));
}

// A slot given up by a deletion keeps its object: a new table made there
// starts with that slot's last name and x, as the action menu and the base
// data show.
TEST_F(TabListePruef, ANewTableInAFreedSlotStartsWithThatSlotsNameAndX)
{
    neuetabellen(3);
    handletab->tabelle(3).myname = QStringLiteral("Dritte");
    Protokoll p;
    aktion(1, QStringLiteral("&löschen"));
    antworten(&p, QStringLiteral("ja"));
    befehlausfuehren(311);
    ASSERT_EQ(handletab->anztabellen, 2);

    QString x;
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    druecken(QStringLiteral("Tabelle: Dritte"), QStringLiteral("&Grunddaten"));
    druecken(QStringLiteral("Grunddaten: Dritte"), QStringLiteral("&Abbruch"),
             [&x](TemplateDialog& d) { x = d.text(nach(d, QStringLiteral("x [m]:"))).trimmed(); });
    ende();
    befehlausfuehren(311);
    ASSERT_EQ(handletab->anztabellen, 3);
    EXPECT_EQ(x, QStringLiteral("3.00"));
    EXPECT_EQ(handletab->tabelle(3).anzzeilen, 1);
}

// ---------------------------------------------------------------------------
// Undo

// Every table chosen in one run of the editor is one undo step: the second
// table's change goes first, then the first table's.
TEST_F(TabListePruef, EachChosenTableIsOneUndoStep)
{
    neuetabellen(2);
    auto umbenennen = [this](int nr, const QString& name) {
        aktion(nr, QStringLiteral("&Grunddaten"));
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"),
                 [name](TemplateDialog& d) { d.typeText(nach(d, QStringLiteral("Bezeichnung:")), name); });
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    };
    umbenennen(1, QStringLiteral("Erste neu"));
    umbenennen(2, QStringLiteral("Zweite neu"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    ASSERT_EQ(handletab->tabelle(1).myname, QStringLiteral("Erste neu"));
    ASSERT_EQ(handletab->tabelle(2).myname, QStringLiteral("Zweite neu"));

    befehlausfuehren(201);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Erste neu"));
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Tabelle 2"));
    befehlausfuehren(201);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Tabelle 1"));
    EXPECT_EQ(handletab->anztabellen, 2);
    befehlausfuehren(201);
    EXPECT_EQ(handletab->anztabellen, 0) << "the tables made by the first run go with the next step";
}

// A table deleted in the editor comes back with every row by one undo.
TEST_F(TabListePruef, ADeletedTableComesBackWholeByOneUndo)
{
    neuetabellen(2);
    ttabelle& t = handletab->tabelle(1);
    t.myname = QStringLiteral("Wassergehalt");
    t.anzzeilen = 3;
    t.tabzeile[3] = {7.5, {QStringLiteral("  unten")}};
    const QByteArray vorher = dokumentbytes();
    aktion(1, QStringLiteral("&löschen"));
    antworten(nullptr, QStringLiteral("ja"));
    befehlausfuehren(311);
    ASSERT_EQ(handletab->anztabellen, 1);
    EXPECT_FALSE(datengesichert);
    befehlausfuehren(201);
    ASSERT_EQ(handletab->anztabellen, 2);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Wassergehalt"));
    EXPECT_EQ(handletab->tabelle(1).tabzeile[3].wert[0], QStringLiteral("  unten"));
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// ---------------------------------------------------------------------------
// The base-data dialog as the editor opens it

// A new table's base data as shown, the two height boxes that exclude each
// other and the depth-column switch that governs the decimals and the depth
// colour; what OK took is shown at the next opening, what Abbruch or Escape
// left is not.
TEST_F(TabListePruef, BaseDataShowTheTableAndFollowTheirSwitches)
{
    neuetabellen(1);
    auto listeneintrag = [](TemplateDialog& d, const QString& label) {
        const int id = nach(d, label, DialogControlType::DropDownList);
        return lesbar(d.itemText(id, d.currentIndex(id)));
    };
    aktion(1, QStringLiteral("&Grunddaten"));
    druecken(QStringLiteral("Grunddaten: Tabelle 1"), QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("Tabelle 1"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("x [m]:"))).trimmed(), QStringLiteral("1.00"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Höhe [m]:"))).trimmed(), QStringLiteral("0.00"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Höhenversatz [m]:"))).trimmed(), QStringLiteral("0.00"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Schriftgröße (Bezeichnung) [mm]:"))).trimmed(), QStringLiteral("3.5"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Schriftgröße (Tabelle) [mm]:"))).trimmed(), QStringLiteral("2.5"));
        EXPECT_EQ(listeneintrag(d, QStringLiteral("Stellen (Tiefe):")), QStringLiteral("2"));
        EXPECT_EQ(listeneintrag(d, QStringLiteral("Anzahl Zeilen:")), QStringLiteral("1"));
        EXPECT_EQ(listeneintrag(d, QStringLiteral("Anzahl Spalten:")), QStringLiteral("1"));
        const int nur = ctl(d, QStringLiteral("&nur abs. Höhe"));
        const int plus = ctl(d, QStringLiteral("+ a&bs. Höhe"));
        const int tiefen = ctl(d, QStringLiteral("Tiefens&palte darstellen"));
        const int stellen = nach(d, QStringLiteral("Stellen (Tiefe):"), DialogControlType::DropDownList);
        const int farbe = ctl(d, QStringLiteral("Farbe T&iefen"));
        ASSERT_NE(nur, 0);
        ASSERT_NE(plus, 0);
        ASSERT_NE(tiefen, 0);
        ASSERT_NE(farbe, 0);
        EXPECT_FALSE(d.isChecked(nur));
        EXPECT_FALSE(d.isChecked(plus));
        EXPECT_TRUE(d.isChecked(tiefen));
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("Texte vertikal zentrieren"))));
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("Tabelle VDI 4640"))));
        EXPECT_TRUE(d.isEnabled(stellen));
        EXPECT_TRUE(d.isEnabled(farbe));

        d.click(nur);
        EXPECT_TRUE(d.isChecked(nur));
        d.click(plus);
        EXPECT_TRUE(d.isChecked(plus));
        EXPECT_FALSE(d.isChecked(nur)) << "the two height boxes exclude each other";
        d.click(nur);
        EXPECT_FALSE(d.isChecked(plus));

        d.click(tiefen);
        EXPECT_FALSE(d.isEnabled(stellen));
        EXPECT_FALSE(d.isEnabled(farbe));
        EXPECT_TRUE(d.isEnabled(ctl(d, QStringLiteral("Farbe &Tabelle")))) << "the other colours stay open";
        d.click(tiefen);
        EXPECT_TRUE(d.isEnabled(stellen));
        EXPECT_TRUE(d.isEnabled(farbe));
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("verworfen"));
    });
    // OK with the absolute height alone, the depth column off and a name.
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Grunddaten"));
    druecken(QStringLiteral("Grunddaten: Tabelle 1"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("&nur abs. Höhe")))) << "Abbruch took nothing";
        d.click(ctl(d, QStringLiteral("&nur abs. Höhe")));
        d.click(ctl(d, QStringLiteral("Tiefens&palte darstellen")));
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("Sieblinien"));
        d.typeText(nach(d, QStringLiteral("Höhe [m]:")), QStringLiteral("102.5"));
    });
    // Shown again as taken; Escape drops what was typed after.
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Grunddaten"));
    escape(QStringLiteral("Grunddaten: Sieblinien"), [&](TemplateDialog& d) {
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("Sieblinien"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Höhe [m]:"))).trimmed(), QStringLiteral("102.50"));
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("&nur abs. Höhe"))));
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("+ a&bs. Höhe"))));
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("Tiefens&palte darstellen"))));
        EXPECT_FALSE(d.isEnabled(nach(d, QStringLiteral("Stellen (Tiefe):"), DialogControlType::DropDownList)));
        EXPECT_FALSE(d.isEnabled(ctl(d, QStringLiteral("Farbe T&iefen"))));
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("nach Escape"));
        d.click(ctl(d, QStringLiteral("+ a&bs. Höhe")));
    });
    ende();
    befehlausfuehren(311);
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.myname, QStringLiteral("Sieblinien"));
    EXPECT_EQ(t.abshoehe, 1);
    EXPECT_EQ(t.mittiefen, 6);
    EXPECT_DOUBLE_EQ(t.yleg, 102.5);
    EXPECT_EQ(t.stellen, 2) << "the decimals are not taken while the depth column is off";
}

// ---------------------------------------------------------------------------
// Status-bar read-out

// Above a table's name band the status bar offers its base data, below it
// names the table; only the body and the bands count as inside. A point
// exactly on the name band's top goes to the table below it in the list.
TEST_F(TabListePruef, StatusBarNamesTheTableUnderThePoint)
{
    ASSERT_NE(statusbar, nullptr);
    for (int nr = 1; nr <= 2; ++nr) {
        ttabelle& t = handletab->tabelle(nr);
        t.myname = nr == 1 ? QStringLiteral("Eins") : QStringLiteral("Zwei");
        t.xleg = 10;
        t.yleg = nr == 1 ? 20 : 18;
        t.anzzeilen = 1;
        t.tabzeile[1].tiefe = 4;
        t.mybreite = 5;
        t.myhoehe = 0.6;
        t.mysumhoehe = 1;
    }
    handletab->anztabellen = 2;
    // Table 1: body 16..20, bands to 21; table 2: body 14..18, bands to 19.
    struct Fall {
        double x, y;
        bool gefunden, getroffen;
        const char* text;
    };
    const Fall faelle[] = {
        {12, 17, true, true, "Tabelle: Zwei"},          // both bodies: the later table
        {12, 18.5, true, true, "Tabelle: Zwei"},        // table 2's bands
        {12, 19, true, true, "Tabelle: Eins"},          // on table 2's band top: table 1's body
        {12, 25, true, false, "Grunddaten von Tabelle:Zwei"}, // above every band
        {12, 10, true, false, "Tabelle: Zwei"},         // below every body
        {15, 17, false, false, nullptr},                // right edge
        {9, 17, false, false, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << " / " << f.y);
        statusbar->setzetext(QString(), 3, 1);
        bool getroffen = !f.getroffen;
        EXPECT_EQ(handletab->findenfuerstatus(getroffen, f.x, f.y), f.gefunden);
        EXPECT_EQ(getroffen, f.getroffen);
        if (f.text) {
            const QString text = statusbar->holetext(3);
            const QString erwartet = QString::fromUtf8(f.text);
            // The base-data line: the words, then the name.
            if (erwartet.startsWith(QStringLiteral("Grunddaten")))
                EXPECT_TRUE(text.startsWith(QStringLiteral("Grunddaten von Tabelle:")) &&
                            text.endsWith(QStringLiteral("Zwei")))
                    << s(text);
            else
                EXPECT_EQ(text, erwartet);
        }
    }
}

// ---------------------------------------------------------------------------
// The object clipboard

// The body of a copied table line by line: the list's count first, the
// numbers with nine decimals, the colours as bytes, two headings per column
// and per row the depth and its cells. The count line does not matter when
// the body is pasted; the paste is one undo step.
TEST_F(TabListePruef, TheBodyOfATableOnTheClipboard)
{
    neuetabellen(3);
    ttabelle& t = handletab->tabelle(2);
    t.xleg = 7.25;
    t.yleg = 100;
    t.dyleg = -0.5;
    t.abshoehe = 2;
    t.anzspalten = 3;
    t.anzzeilen = 2;
    t.myname = QStringLiteral("Körnung");
    t.stellen = 1;
    t.mittiefen = 5;
    t.vertikalzentrieren = 6;
    t.binerdwaerme = 6;
    t.mitmaechtigkeit = 5;
    t.rmagueb = 42;
    t.rmagtab = 18.5;
    t.rcueb = {1, 2, 3};
    t.rctab = {4, 5, 6};
    t.rctie = {7, 8, 9};
    t.rcbez = {10, 11, 255};
    t.tabuberschrift1[0] = QStringLiteral("Tiefe");
    t.tabuberschrift2[0] = QStringLiteral("[m]");
    t.tabuberschrift1[1] = QStringLiteral("w");
    t.tabuberschrift2[1] = QStringLiteral("[%]");
    t.tabuberschrift1[2] = QStringLiteral("Ip");
    t.tabuberschrift2[2] = QStringLiteral("[-]");
    t.tabzeile[1] = {1.5, {QStringLiteral("12"), QStringLiteral(" a ")}};
    t.tabzeile[2] = {3.0, {QString(), QStringLiteral("b")}};
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.deselektieren();
    t.selek = true;
    befehlausfuehren(204);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    const QStringList erwartet{
        QStringLiteral("Klemmbrett Tabelle"),
        QStringLiteral("3"),
        QStringLiteral("7.250000000"),
        QStringLiteral("100.000000000"),
        QStringLiteral("-0.500000000"),
        QStringLiteral("2"),
        QStringLiteral("3"),
        QStringLiteral("2"),
        QStringLiteral("Körnung"),
        QStringLiteral("1"),
        QStringLiteral("5"),
        QStringLiteral("6"),
        QStringLiteral("6"),
        QStringLiteral("5"),
        QStringLiteral("42.000000000"),
        QStringLiteral("18.500000000"),
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
        QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
        QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("255"),
        QStringLiteral("Tiefe"), QStringLiteral("[m]"), QStringLiteral("w"), QStringLiteral("[%]"),
        QStringLiteral("Ip"), QStringLiteral("[-]"),
        QStringLiteral("1.500000000"), QStringLiteral("12"), QStringLiteral(" a "),
        QStringLiteral("3.000000000"), QString(), QStringLiteral("b"),
    };
    QStringList ist = ck.zeichenketten;
    while (ist.size() > erwartet.size() && ist.last().isEmpty())
        ist.removeLast();
    EXPECT_EQ(ist, erwartet) << s(ck.zeichenketten.join(u'|'));

    // The count line changed to nonsense: the paste reads the table all the same.
    ck.zeichenketten[1] = QStringLiteral("99");
    ASSERT_TRUE(ck.schreiben(false));
    art.deselektieren();
    const QByteArray vorher = dokumentbytes();
    befehlausfuehren(205);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 4);
    const ttabelle& k = handletab->tabelle(4);
    EXPECT_TRUE(k.selek);
    EXPECT_EQ(k.myname, QStringLiteral("Körnung"));
    EXPECT_DOUBLE_EQ(k.xleg, 7.25);
    EXPECT_DOUBLE_EQ(k.dyleg, -0.5);
    EXPECT_EQ(k.rcbez, (rcolor_ext{10, 11, 255}));
    EXPECT_EQ(k.tabzeile[1].wert[1], QStringLiteral(" a "));
    EXPECT_EQ(k.tabzeile[2].wert[0], QString());
    EXPECT_DOUBLE_EQ(k.rmagtab, 18.5);
    EXPECT_FALSE(datengesichert);
    befehlausfuehren(201);
    EXPECT_EQ(handletab->anztabellen, 3) << "one undo takes the paste back";
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// Two table bodies, the second with more columns than a table holds: the
// paste ends at the second, the first table stays and the list counts only it.
TEST_F(TabListePruef, APasteEndsAtABodyWithTooManyColumns)
{
    neuetabellen(1);
    handletab->tabelle(1).myname = QStringLiteral("Gut");
    tklemmbrett ck;
    ck.zeichenketten << QStringLiteral("Klemmbrett Tabelle");
    handletab->putklemmbrett(1, ck);
    const qsizetype beginn = ck.zeichenketten.size();
    ck.zeichenketten << QStringLiteral("Klemmbrett Tabelle");
    handletab->putklemmbrett(1, ck);
    ck.zeichenketten[beginn + 6] = QStringLiteral("22"); // anzspalten of the second body
    ASSERT_TRUE(ck.schreiben(false));
    befehlausfuehren(205);
    platform::clearResponders();
    EXPECT_EQ(handletab->anztabellen, 2);
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Gut"));
    for (int i = 1; i <= handletab->anztabellen; ++i)
        EXPECT_LE(handletab->tabelle(i).anzspalten, 21);
}

// ---------------------------------------------------------------------------
// The general legend's dialog

namespace
{

/// The controls of the general legend's dialog that follow its display switch.
std::vector<int> folgende(TemplateDialog& d, int schalter, int ok, int abbruch)
{
    std::vector<int> r;
    for (int id : d.ids())
        if (id != schalter && id != ok && id != abbruch && d.type(id) != DialogControlType::GroupBox &&
            d.type(id) != DialogControlType::Anchor)
            r.push_back(id);
    return r;
}

const QString kAllgemein = QStringLiteral("Allgemein (Werte in mm)");
const QString kSchalter = QStringLiteral("Legende \"Allgemein\" darstellen");

} // namespace

class TabListePruefAllgemein : public TabListePruef
{
  protected:
    /// The legend chooser of command 2002, its general-legend button, then `handeln` in the dialog.
    void allgemein(std::function<void(TemplateDialog&)> handeln)
    {
        druecken(QStringLiteral("Legenden"), QStringLiteral("A&llgemein (Dateiname)"));
        imdialog(kAllgemein, std::move(handeln));
        befehlausfuehren(2002);
        EXPECT_EQ(platform::pendingResponders(), 0);
    }
    static int schalter(TemplateDialog& d) { return ctl(d, kSchalter); }
    static void ok(TemplateDialog& d) { d.click(ctl(d, QStringLiteral("&OK"))); }
    static QString feld(TemplateDialog& d, const QString& label) { return d.text(nach(d, label)).trimmed(); }
};

// At the first opening: the defaults, and everything but the display switch
// and the two buttons closed; the switch opens and closes them click by click.
TEST_F(TabListePruefAllgemein, OpensWithTheDefaultsAndTheSwitchOpensTheRest)
{
    const QByteArray vorher = dokumentbytes();
    allgemein([](TemplateDialog& d) {
        EXPECT_EQ(d.title(), kAllgemein);
        const int an = schalter(d);
        const int okid = ctl(d, QStringLiteral("&OK"));
        const int abbruch = ctl(d, QStringLiteral("&Abbruch"));
        ASSERT_NE(an, 0);
        ASSERT_NE(okid, 0);
        ASSERT_NE(abbruch, 0);
        EXPECT_TRUE(d.isDefaultButton(okid));
        EXPECT_FALSE(d.isChecked(an));
        EXPECT_EQ(feld(d, QStringLiteral("Überschrift:")), QString());
        EXPECT_EQ(feld(d, QStringLiteral("x-Wert:")), QStringLiteral("50.00"));
        EXPECT_EQ(feld(d, QStringLiteral("y-Wert:")), QStringLiteral("50.00"));
        EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("3.0"));
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("&Mit Rahmen"))));
        const int datei = antwort::liste(d, 1), datum = antwort::liste(d, 2);
        ASSERT_NE(datum, 0);
        QStringList eintraege;
        for (int l : {datei, datum})
            for (int i = 0; i < d.itemCount(l); ++i)
                eintraege << d.itemText(l, i);
        EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Dateiname nicht eintragen"),
                                          QStringLiteral("Dateiname in Kurzform"),
                                          QStringLiteral("Dateiname vollständig"),
                                          QStringLiteral("Ohne Datum und Uhrzeit"), QStringLiteral("Datum"),
                                          QStringLiteral("Uhrzeit"), QStringLiteral("Datum und Uhrzeit")}))
            << s(eintraege.join(u'|'));
        EXPECT_EQ(d.currentIndex(datei), 1);
        EXPECT_EQ(d.currentIndex(datum), 0);
        const int farbe = ctl(d, QStringLiteral("Hintergrundfarbe"));
        ASSERT_NE(farbe, 0);

        const std::vector<int> rest = folgende(d, an, okid, abbruch);
        EXPECT_GE(rest.size(), 8u);
        auto alle = [&](bool offen, const char* wann) {
            for (int id : rest)
                EXPECT_EQ(d.isEnabled(id), offen) << wann << ": " << s(d.text(id)) << " (" << id << ")";
            EXPECT_TRUE(d.isEnabled(an)) << wann;
            EXPECT_TRUE(d.isEnabled(okid)) << wann;
            EXPECT_TRUE(d.isEnabled(abbruch)) << wann;
        };
        alle(false, "at the opening");
        d.click(an);
        alle(true, "switched on");
        d.click(an);
        alle(false, "switched off again");
        d.click(abbruch);
    });
    EXPECT_TRUE(dokumentbytes() == vorher);
    EXPECT_TRUE(datengesichert);
}

// What OK took is what the dialog shows at its next opening; what Abbruch
// or Escape left is not taken and not shown.
TEST_F(TabListePruefAllgemein, TheNextOpeningShowsWhatOkTookNotWhatWasCancelled)
{
    allgemein([](TemplateDialog& d) {
        d.click(schalter(d));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Baugrund Nord"));
        d.typeText(nach(d, QStringLiteral("x-Wert:")), QStringLiteral("-12.5"));
        d.typeText(nach(d, QStringLiteral("y-Wert:")), QStringLiteral("280"));
        d.typeText(nach(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("2.5"));
        d.click(ctl(d, QStringLiteral("&Mit Rahmen")));
        d.selectItem(antwort::liste(d, 1), 0);
        d.selectItem(antwort::liste(d, 2), 2);
        ok(d);
    });
    const QByteArray genommen = dokumentbytes();
    auto gezeigt = [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(schalter(d)));
        EXPECT_EQ(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("Baugrund Nord"));
        EXPECT_EQ(feld(d, QStringLiteral("x-Wert:")), QStringLiteral("-12.50"));
        EXPECT_EQ(feld(d, QStringLiteral("y-Wert:")), QStringLiteral("280.00"));
        EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("2.5"));
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("&Mit Rahmen"))));
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 0);
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 2)), 2);
        EXPECT_TRUE(d.isEnabled(nach(d, QStringLiteral("x-Wert:"))));
    };
    allgemein([&gezeigt](TemplateDialog& d) {
        gezeigt(d);
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("verworfen"));
        d.selectItem(antwort::liste(d, 2), 3);
        d.click(ctl(d, QStringLiteral("&Abbruch")));
    });
    allgemein([&gezeigt](TemplateDialog& d) {
        gezeigt(d);
        d.typeText(nach(d, QStringLiteral("x-Wert:")), QStringLiteral("1"));
        d.click(schalter(d));
        d.pressEscape();
    });
    allgemein([&gezeigt](TemplateDialog& d) {
        gezeigt(d);
        d.click(ctl(d, QStringLiteral("&Abbruch")));
    });
    const tallgemeinlegende& a = *allgemeinlegende;
    EXPECT_EQ(a.ueberschrift.trimmed(), QStringLiteral("Baugrund Nord"));
    EXPECT_DOUBLE_EQ(a.xleg, -12.5);
    EXPECT_DOUBLE_EQ(a.yleg, 280.0);
    EXPECT_DOUBLE_EQ(a.imag_leg, 25.0);
    EXPECT_EQ(a.mitrahmen, 6);
    EXPECT_EQ(a.mitdateinamen, 0);
    EXPECT_EQ(a.mitdatumuhrzeit, 2);
    EXPECT_TRUE(dokumentbytes() == genommen);
}

// Switched off, OK takes the switch alone: the heading and place typed in
// the same pass stay as they were and are shown again, closed.
TEST_F(TabListePruefAllgemein, SwitchedOffOkTakesTheSwitchAlone)
{
    allgemein([](TemplateDialog& d) {
        d.click(schalter(d));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Erst"));
        d.typeText(nach(d, QStringLiteral("x-Wert:")), QStringLiteral("60"));
        ok(d);
    });
    allgemein([](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Dann"));
        d.typeText(nach(d, QStringLiteral("x-Wert:")), QStringLiteral("70"));
        d.selectItem(antwort::liste(d, 2), 3);
        d.click(schalter(d));
        ok(d);
    });
    const tallgemeinlegende& a = *allgemeinlegende;
    EXPECT_EQ(a.boollegende, 6);
    EXPECT_EQ(a.ueberschrift.trimmed(), QStringLiteral("Erst"));
    EXPECT_DOUBLE_EQ(a.xleg, 60.0);
    EXPECT_EQ(a.mitdatumuhrzeit, 0);
    EXPECT_FALSE(datengesichert);
    allgemein([](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(schalter(d)));
        EXPECT_EQ(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("Erst"));
        EXPECT_EQ(feld(d, QStringLiteral("x-Wert:")), QStringLiteral("60.00"));
        EXPECT_FALSE(d.isEnabled(nach(d, QStringLiteral("x-Wert:"))));
        d.pressEscape();
    });
}

// OK is one undo step: undo gives the legend back as it was, to the byte.
TEST_F(TabListePruefAllgemein, OkIsOneUndoStep)
{
    neuetabellen(1); // something before, so that undo has a step to land on
    const QByteArray vorher = dokumentbytes();
    allgemein([](TemplateDialog& d) {
        d.click(schalter(d));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Rückgängig"));
        d.typeText(nach(d, QStringLiteral("y-Wert:")), QStringLiteral("99"));
        ok(d);
    });
    ASSERT_EQ(allgemeinlegende->boollegende, 5);
    ASSERT_FALSE(dokumentbytes() == vorher);
    befehlausfuehren(201);
    EXPECT_EQ(allgemeinlegende->boollegende, 6);
    EXPECT_TRUE(allgemeinlegende->ueberschrift.trimmed().isEmpty());
    EXPECT_DOUBLE_EQ(allgemeinlegende->yleg, 50.0);
    EXPECT_EQ(handletab->anztabellen, 1) << "only the legend's step is undone";
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// The legend's last block line without a TAB is the date switch alone; the
// background read with it is white, whatever the legend held before.
TEST_F(TabListePruefAllgemein, ABlockLineWithoutTabGivesTheDateSwitchAndWhite)
{
    allgemein([](TemplateDialog& d) {
        d.click(schalter(d));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Kennung"));
        ok(d);
    });
    QStringList z = QString::fromLatin1(dokumentbytes()).split(QStringLiteral("\r\n"));
    const int k = int(z.indexOf(QStringLiteral("0\t255\t255\t255\t")));
    ASSERT_GE(k, 0);
    ASSERT_EQ(z[k - 2], QStringLiteral("Kennung")) << "the heading stands two lines above";
    z[k] = QStringLiteral("3");
    allgemeinlegende->myrgb = {1, 2, 3};
    const Leseergebnis e = dokumentauslesen(z.join(QStringLiteral("\r\n")).toLatin1(),
                                            ordner + QStringLiteral("ohnetab.kzq"), false);
    EXPECT_EQ(e.ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(allgemeinlegende->mitdatumuhrzeit, 3);
    EXPECT_EQ(allgemeinlegende->myrgb, (rcolor_ext{255, 255, 255}));
    EXPECT_EQ(allgemeinlegende->ueberschrift.trimmed(), QStringLiteral("Kennung"));
}

// ---------------------------------------------------------------------------
// The table block of the document

// A document cut short inside its second table is refused with a word
// naming the file, and the open document, tables and legend, stays as it was.
TEST_F(TabListePruefAllgemein, ADocumentCutInsideItsSecondTableLeavesTheOpenOne)
{
    allgemein([](TemplateDialog& d) {
        d.click(schalter(d));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Vor den Tabellen"));
        ok(d);
    });
    neuetabellen(2);
    ttabelle& t = handletab->tabelle(1);
    t.myname = QStringLiteral("Erste");
    t.anzzeilen = 2;
    t.tabzeile[2] = {4.25, {QStringLiteral("unten")}};
    handletab->tabelle(2).myname = QStringLiteral("Zweite");
    handletab->tabelle(2).anzzeilen = 3;
    const QByteArray ganz = dokumentbytes();
    const qsizetype schnitt = ganz.indexOf("Zweite\r\n");
    ASSERT_GT(schnitt, 0);
    const QString datei = ordner + QStringLiteral("abgeschnitten.kzq");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ganz.left(schnitt + 8 + 10)); // the name, then a few bytes of the next line
    }
    // The open document differs from the file in its first table's name.
    t.myname = QStringLiteral("Offen");
    allgemeinlegende->save();
    datengesichert = true;
    const QByteArray offen = dokumentbytes();
    Protokoll p;
    for (int i = 0; i < 6; ++i)
        platform::queueResponder([&p, datei](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            p.push_back(g);
            if (r.kind == platform::ModalKind::FileDialog)
                static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
            return 1;
        });
    befehlausfuehren(102);
    platform::clearResponders();
    bool wort = false;
    for (const Gezeigt& g : p)
        wort = wort || (g.art != platform::ModalKind::FileDialog && g.enthaelt(QStringLiteral("abgeschnitten.kzq")));
    EXPECT_TRUE(wort) << verlauf(p);
    ASSERT_EQ(handletab->anztabellen, 2) << verlauf(p);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Offen"));
    EXPECT_EQ(handletab->tabelle(1).tabzeile[2].wert[0], QStringLiteral("unten"));
    EXPECT_EQ(allgemeinlegende->ueberschrift.trimmed(), QStringLiteral("Vor den Tabellen"));
    EXPECT_TRUE(dokumentbytes() == offen);
}

// The text size is taken as typed, times ten, with no lower limit: also a
// size far below a tenth of a millimetre.
TEST_F(TabListePruefAllgemein, TheTextSizeIsTakenAsTyped)
{
    allgemein([](TemplateDialog& d) {
        d.click(schalter(d));
        d.typeText(nach(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("0.04"));
        ok(d);
    });
    EXPECT_DOUBLE_EQ(allgemeinlegende->imag_leg, 0.4);
    allgemein([](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("12.5"));
        ok(d);
    });
    EXPECT_DOUBLE_EQ(allgemeinlegende->imag_leg, 125.0);
}
