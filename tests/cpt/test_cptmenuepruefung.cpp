// The CPT command (309) as the user meets it: the chooser with no CPT, one
// and twenty, a new CPT without a name, deleting from the menu, the close
// box of the menu, the status bar while the menu is open, the two info
// boxes, the base-data, sleeve-friction, friction-ratio and pore-pressure
// dialogs with their enable rules, repairs and what they show when opened
// again, one undo step for a pass through the menu; and the form
// "ASCII lesen" of the readings import: separators and decimal commas, the
// check of equal column numbers pair by pair, which controls show, and what
// the form remembers after "Abbruch" and Escape.
#include "app/befehl.h"
#include "app/dokument.h"
#include "cpt/asciilesen.h"
#include "cpt/cptimport.h"
#include "cpt/drucksondierung.h"
#include "dialogs/statusbar.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/protokoll.h"

#include <QDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{

using namespace cpttest;
using platform::DialogControlType;

const QString kDs = QStringLiteral("DS 1");

bool istknopf(TemplateDialog& d, int id)
{
    const auto t = d.type(id);
    return t == DialogControlType::PushButton || t == DialogControlType::DefaultButton;
}

/// The buttons of a dialog in their order, as ids.
std::vector<int> knopfids(TemplateDialog& d)
{
    std::vector<int> k;
    for (int id : d.ids())
        if (istknopf(d, id))
            k.push_back(id);
    return k;
}

/// The chooser's CPT buttons: every button but "zur Menüleiste" and "neue".
std::vector<int> cptknoepfe(TemplateDialog& d)
{
    std::vector<int> k;
    for (int id : knopfids(d)) {
        const QString t = lesbar(d.text(id));
        if (t != QStringLiteral("zur Menüleiste") && t != QStringLiteral("neue"))
            k.push_back(id);
    }
    return k;
}

/// The n-th button (1-based) whose caption reads `text`.
int nterknopf(TemplateDialog& d, const QString& text, int n)
{
    for (int id : knopfids(d))
        if (lesbar(d.text(id)) == lesbar(text) && --n == 0)
            return id;
    ADD_FAILURE() << "no button " << s(text) << " in " << s(d.title());
    return 0;
}

/// The text of the control that starts with `anfang` (empty when none).
QString textmit(TemplateDialog& d, const QString& anfang)
{
    for (int id : d.ids())
        if (d.text(id).startsWith(anfang))
            return d.text(id);
    return {};
}

QStringList alletexte(TemplateDialog& d)
{
    QStringList t;
    for (int id : d.ids())
        t << d.text(id);
    return t;
}

/// A number as the dialogs show it: 6 places, 2 decimals.
QString zahl62(double v) { return QString::number(v, 'f', 2).rightJustified(6); }

class CptMenuePruefWahl : public CptFall
{
};
class CptMenuePruefDialog : public CptFall
{
};

} // namespace

// ---------------------------------------------------------------------------
// Chooser and menu

// Without a CPT the chooser offers only "zur Menüleiste" (its default) and
// "neue" under the text "Editor Drucksondierung"; leaving it, by button or
// by Escape, changes nothing and leaves the document saved.
TEST_F(CptMenuePruefWahl, NoCptOffersLeaveAndNewOnly)
{
    QStringList knoepfe, texte;
    bool standard = false;
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"), [&](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Drucksondierung"));
        for (int id : knopfids(d))
            knoepfe << lesbar(d.text(id));
        texte = alletexte(d);
        standard = d.isDefaultButton(knopfnr(d, QStringLiteral("&zur Menüleiste")));
    });
    laufen();
    a.dialog(kWahl, QString(), [](TemplateDialog& d) { d.pressEscape(); });
    laufen();

    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("zur Menüleiste"), QStringLiteral("neue")}));
    EXPECT_TRUE(standard);
    bool editor = false;
    for (const QString& t : texte)
        editor |= t.trimmed() == QStringLiteral("Editor Drucksondierung");
    EXPECT_TRUE(editor) << s(texte.join(QLatin1Char('/')));
    EXPECT_EQ(drucksondierung->cptct, 0);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
}

// "neue" makes a CPT named with 15 blanks and opens its menu at once; the
// status bar names it while the menu is open; back in the chooser it is a
// button without a caption; it counts when the editor ends, marks the
// document unsaved, and undo takes it away again.
TEST_F(CptMenuePruefWahl, NewCptIsBlankAndShowsAsAnEmptyButton)
{
    const QString leer(15, QLatin1Char(' '));
    QString menuetitel, status;
    std::vector<QString> cptbeschriftungen;
    a.dialog(kWahl, QStringLiteral("&neue"));
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        menuetitel = d.title();
        status = statusbar->holetext(1);
    });
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"), [&](TemplateDialog& d) {
        for (int id : cptknoepfe(d))
            cptbeschriftungen.push_back(d.text(id));
    });
    laufen();

    EXPECT_EQ(menuetitel, kMenue + leer);
    EXPECT_EQ(status, QStringLiteral("Drucksondierung: Bez.: ") + leer);
    ASSERT_EQ(cptbeschriftungen.size(), 1u);
    EXPECT_EQ(cptbeschriftungen[0].trimmed(), QString()) << "a button without a caption";
    EXPECT_EQ(drucksondierung->cptct, 1);
    ASSERT_NE(drucksondierung->slot(1), nullptr);
    EXPECT_EQ(drucksondierung->slot(1)->bez, leer);
    EXPECT_FALSE(datengesichert);
    EXPECT_TRUE(statusbar->holetext(1).isEmpty()) << "the status bar is cleared when the editor ends";

    befehlausfuehren(201);
    EXPECT_EQ(drucksondierung->cptct, 0) << "undo takes the new CPT away";
}

// Twenty CPTs stand three to a row in the order of their numbers, each
// captioned with its name, a long one cut to 15 characters.
TEST_F(CptMenuePruefWahl, TwentyCptsThreeToARow)
{
    for (int i = 1; i <= 20; ++i)
        messcpt(i, i == 20 ? QStringLiteral("Drucksondierung Nord 20") : QStringLiteral("DS %1").arg(i), {});
    std::vector<QString> texte;
    std::vector<platform::PixelRect> orte;
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"), [&](TemplateDialog& d) {
        for (int id : cptknoepfe(d)) {
            texte.push_back(d.text(id));
            orte.push_back(d.rect(id));
        }
    });
    laufen();

    ASSERT_EQ(texte.size(), 20u);
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(texte[size_t(i - 1)].trimmed(), QStringLiteral("DS %1").arg(i)) << i;
    EXPECT_EQ(texte[19].trimmed(), QStringLiteral("Drucksondierung")) << "a name cut to 15 characters";
    for (size_t i = 0; i < 20; ++i) {
        const size_t spalte = i % 3, zeile = i / 3;
        EXPECT_EQ(orte[i].x, orte[spalte].x) << "button " << i + 1 << " out of its column";
        EXPECT_EQ(orte[i].y, orte[3 * zeile].y) << "button " << i + 1 << " out of its row";
        if (spalte > 0) {
            EXPECT_GT(orte[i].x, orte[i - 1].x + orte[i - 1].width / 2) << i + 1;
        }
        if (zeile > 0) {
            EXPECT_GT(orte[i].y, orte[i - 3].y) << i + 1;
        }
    }
    EXPECT_EQ(drucksondierung->cptct, 20);
    EXPECT_TRUE(datengesichert);
}

// "löschen" answered "nein" keeps the CPT and the menu; answered "ja" it
// moves the CPTs after it down by one and ends the menu, and the chooser
// lists what is left. Undo brings the deleted CPT back in its place.
TEST_F(CptMenuePruefWahl, DeleteAskedTwiceThenTheOthersMoveDown)
{
    messcpt(1, QStringLiteral("A"), {{1, 1, 0.01f}});
    messcpt(2, QStringLiteral("B"), {{1, 2, 0.02f}});
    messcpt(3, QStringLiteral("C"), {{1, 3, 0.03f}, {2, 3.5f, 0.035f}});
    QStringList danach;
    a.dialog(kWahl, QStringLiteral("B"));
    a.dialog(kMenue, QStringLiteral("&löschen"));
    a.box(QStringLiteral("nein"));
    a.dialog(kMenue + QStringLiteral("B"), QStringLiteral("&löschen"));
    a.box(QStringLiteral("ja"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"), [&](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Drucksondierung"));
        for (int id : cptknoepfe(d))
            danach << lesbar(d.text(id));
    });
    laufen();

    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 2u) << a.alles();
    for (const Gezeigt& g : b) {
        EXPECT_EQ(g.titel, QStringLiteral("Bestätigen"));
        EXPECT_EQ(g.text, QStringLiteral("Drucksondierung B wirklich löschen ?"));
        EXPECT_EQ(g.knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    }
    EXPECT_EQ(danach, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    ASSERT_EQ(drucksondierung->cptct, 2);
    EXPECT_EQ(drucksondierung->slot(1)->bez, QStringLiteral("A"));
    const cpt& c = *drucksondierung->slot(2);
    EXPECT_EQ(c.bez, QStringLiteral("C"));
    ASSERT_EQ(c.anzwerte, 2);
    EXPECT_FLOAT_EQ(c.druck[2], 3.5f);
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(201);
    ASSERT_EQ(drucksondierung->cptct, 3);
    EXPECT_EQ(drucksondierung->slot(2)->bez, QStringLiteral("B"));
    EXPECT_EQ(drucksondierung->slot(3)->bez, QStringLiteral("C"));
}

// The close box of the menu ends the whole editor at once: no chooser
// comes back, and the status bar is cleared.
TEST_F(CptMenuePruefWahl, CloseBoxOfTheMenuEndsTheEditor)
{
    messcpt(1, kDs, {{1, 1, 0.01f}});
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QString(), [](TemplateDialog& d) { d.pressEscape(); });
    laufen();
    EXPECT_EQ(drucksondierung->cptct, 1);
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
}

// The text below the CPT is taken after every run of the menu, also the
// run the close box ends.
TEST_F(CptMenuePruefWahl, CloseBoxOfTheMenuKeepsTheTextBelow)
{
    cpt& c = messcpt(1, kDs, {{1, 1, 0.01f}});
    c.textunter = QStringLiteral("alt");
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QString(), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Text unter Sondierung:")), QStringLiteral("neu unten")));
        d.pressEscape();
    });
    laufen();
    EXPECT_EQ(c.textunter.trimmed(), QStringLiteral("neu unten"));
}

// The status bar names the CPT while its menu is open and is cleared when
// the editor ends.
TEST_F(CptMenuePruefWahl, StatusBarNamesTheCptOfTheMenu)
{
    messcpt(1, QStringLiteral("Nord 7"), {{1, 1, 0.01f}});
    QString status;
    a.dialog(kWahl, QStringLiteral("Nord 7"));
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog&) { status = statusbar->holetext(1); });
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();
    EXPECT_EQ(status, QStringLiteral("Drucksondierung: Bez.: Nord 7"));
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
}

// The two "Info" buttons: the one beside "Reibungsverhältnis" shows two
// boxes of friction ratios with their soils, the soil starting in column
// 18; the one beside "Steifemodul = f(Rf)" the factors of Es.
TEST_F(CptMenuePruefWahl, InfoBoxesOfFrictionRatioAndStiffness)
{
    messcpt(1, kDs, {{1, 1, 0.01f}});
    std::array<QStringList, 3> boxen;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QString(), [](TemplateDialog& d) { d.click(nterknopf(d, QStringLiteral("Info"), 1)); });
    a.dialog(QString(), QStringLiteral("&OK"), [&](TemplateDialog& d) { boxen[0] = alletexte(d); });
    a.dialog(QString(), QStringLiteral("&OK"), [&](TemplateDialog& d) { boxen[1] = alletexte(d); });
    a.dialog(kMenue, QString(), [](TemplateDialog& d) { d.click(nterknopf(d, QStringLiteral("Info"), 2)); });
    a.dialog(QString(), QStringLiteral("&OK"), [&](TemplateDialog& d) { boxen[2] = alletexte(d); });
    hinaus();
    laufen();

    struct Reihe {
        const char *rf, *boden;
    };
    const std::vector<Reihe> gbt = {{"0.6", "etw. grobsandiger Sand"}, {"0.6 - 1.0", "Sand"},
                                    {"1.1", "Feinsand"},               {"1.1 - 1.4", "schluffiger Sand"},
                                    {"1.4 - 1.8", "toniger Sand"},     {"1.8 - 2.2", "sandiger Ton"},
                                    {"2.2 - 2.5", "Lehm, Schluff"},    {"2.5 - 3.0", "schluffiger Ton"},
                                    {"3.0 - 4.0", "Ton"},              {"4.0 - 6.0", "toniger Torf"},
                                    {"> 10.0", "Torf"}};
    const std::vector<Reihe> fugro = {{"0.0 - 0.5", "Kies, sandig"},
                                      {"0.5 - 0.8", "Mittel- bis Grobsande"},
                                      {"0.8 - 1.2", "Fein- bis Mittelsande"},
                                      {"1.2 - 1.6", "schluffige Feinsande"},
                                      {"1.6 - 2.5", "feinsandige Schluffe"},
                                      {"2.5 - 3.5", "Schluff, etwas tonig"},
                                      {"3.5 - 4.5", "Schluff, tonig oder Ton, stark schluffig"},
                                      {"> 4.5", "Ton oder Torf-Ton-Gemische"}};
    auto pruefen = [](const QStringList& box, const char* kopf, const std::vector<Reihe>& reihen) {
        SCOPED_TRACE(kopf);
        const auto hat = [&box](const QString& z) {
            for (const QString& t : box)
                if (t == z || t.trimmed() == z.trimmed())
                    return true;
            return false;
        };
        EXPECT_TRUE(hat(QStringLiteral("Reibungsverhältnis Rf = Mantelreibung / Spitzenwiderstand * 100")))
            << s(box.join(QLatin1Char('/')));
        EXPECT_TRUE(hat(QString::fromUtf8(kopf))) << s(box.join(QLatin1Char('/')));
        bool striche = false;
        for (const QString& t : box)
            striche |= t.trimmed().size() >= 10 && t.trimmed().count(QLatin1Char('-')) == t.trimmed().size();
        EXPECT_TRUE(striche) << "no line of dashes";
        for (const Reihe& r : reihen) {
            bool gefunden = false;
            for (const QString& t : box) {
                const QString& z = t;
                if (z.size() > 17 && z.left(17).trimmed() == QString::fromUtf8(r.rf) &&
                    z.mid(17).trimmed() == QString::fromUtf8(r.boden) && z.at(17) != QLatin1Char(' ') &&
                    z.at(0) == QLatin1Char(' '))
                    gefunden = true;
            }
            EXPECT_TRUE(gefunden) << "row " << r.rf << " / " << r.boden << " not in " << s(box.join(QLatin1Char('/')));
        }
    };
    pruefen(boxen[0], "     Rf          Bodenart (Grundbautaschenbuch)", gbt);
    pruefen(boxen[1], "     Rf          Bodenart (FUGRO)", fugro);
    for (const char* z : {"Steifemodul = Faktor * Spitzenwiderstand", "Ton       Faktor = 1.0 - 2.0",
                          "Schluff   Faktor = 2.0 - 3.0", "Sand      Faktor = 3.0 - 5.0",
                          "Kies      Faktor = 5.0 - 7.0", "Tiefen <= 0.0    ==> keine Berücksichtigung"}) {
        bool da = false;
        for (const QString& t : boxen[2])
            da |= t.trimmed() == QString::fromUtf8(z);
        EXPECT_TRUE(da) << z << " not in " << s(boxen[2].join(QLatin1Char('/')));
    }
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
}

// ---------------------------------------------------------------------------
// Diagram dialogs

// The sleeve-friction and the friction-ratio dialog: their four edits are
// enabled only while the switch is on; the current smallest and largest
// value start from 0 (Rf with qc 0 counted as 0.01); OK stores the switch
// and the values, which the next opening shows with 2 decimals in 6
// places; "Abbruch" keeps what was stored.
TEST_F(CptMenuePruefDialog, FsAndRfDialogsFollowTheirSwitch)
{
    struct Fall {
        const char* knopf;
        QString titel, schalter;
        std::array<QString, 4> labels;
        quint8 cpt::*flag;
        std::array<float cpt::*, 4> felder;
        QString aktuell;
    };
    const std::vector<Fall> faelle = {
        {"&Mantelreibung",
         QStringLiteral("Mantelreibung: "),
         QStringLiteral("&Mantelreibung darstellen"),
         {QStringLiteral("max. Mantelreibung [MN/m²]"), QStringLiteral("Teilung des Diagramms [MN/m²]"),
          QStringLiteral("Breite des Diagramms ["), QStringLiteral("Abstand zum Spitzendr. [")},
         &cpt::mitreibung,
         {&cpt::szmaxreib, &cpt::dszbreib, &cpt::szbreib, &cpt::disreib},
         QStringLiteral("aktuell: min/max = -0.020 / 0.040")},
        {"&Reibungsverhältnis",
         QStringLiteral("Reibungsverhältnis: "),
         QStringLiteral("&Reibungsverhältnis darstellen"),
         {QStringLiteral("max. Verhältnis [-]"), QStringLiteral("Teilung des Diagramms [-]"),
          QStringLiteral("Breite des Diagramms ["), QStringLiteral("Abstand zum Spitzendr.[")},
         &cpt::mitverhaeltnis,
         {&cpt::szmaxverh, &cpt::dszbverh, &cpt::szbverh, &cpt::disverh},
         QStringLiteral("aktuell: min/max = -0.500 / 5.000")},
    };
    const std::array<QString, 4> eingabe = {QStringLiteral("3"), QStringLiteral("0.5"), QStringLiteral("2.5"),
                                            QStringLiteral("0.25")};
    const std::array<float, 4> soll = {3.0f, 0.5f, 2.5f, 0.25f};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        a = Lauf{};
        // Rf: 2, 0.0005·100/0.01 = 5, −0.5.
        cpt& c = messcpt(1, kDs, {{1, 2, 0.04f}, {2, 0, 0.0005f}, {3, 4, -0.02f}});
        c.*f.flag = kCptNein;
        std::array<bool, 4> ausvorher{}, anvorher{}, wiederaus{};
        std::array<QString, 4> gezeigt;
        QString aktuell, titel;
        bool schalterwieder = false;
        a.dialog(kWahl, kDs);
        a.dialog(kMenue, QString::fromUtf8(f.knopf));
        a.dialog(f.titel, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            titel = d.title();
            aktuell = textmit(d, QStringLiteral("aktuell: min/max = "));
            EXPECT_FALSE(d.isChecked(knopfnr(d, f.schalter)));
            for (size_t k = 0; k < 4; ++k)
                ausvorher[k] = d.isEnabled(feld(d, f.labels[k]));
            ankreuzen(d, f.schalter, true);
            for (size_t k = 0; k < 4; ++k) {
                anvorher[k] = d.isEnabled(feld(d, f.labels[k]));
                EXPECT_TRUE(d.typeText(feld(d, f.labels[k]), eingabe[k]));
            }
        });
        a.dialog(kMenue, QString::fromUtf8(f.knopf));
        a.dialog(f.titel, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            schalterwieder = d.isChecked(knopfnr(d, f.schalter));
            for (size_t k = 0; k < 4; ++k)
                gezeigt[k] = d.text(feld(d, f.labels[k]));
            ankreuzen(d, f.schalter, false);
            for (size_t k = 0; k < 4; ++k)
                wiederaus[k] = d.isEnabled(feld(d, f.labels[k]));
        });
        hinaus();
        laufen();

        EXPECT_EQ(titel, f.titel + kDs);
        EXPECT_EQ(aktuell, f.aktuell);
        EXPECT_EQ(ausvorher, (std::array<bool, 4>{false, false, false, false}));
        EXPECT_EQ(anvorher, (std::array<bool, 4>{true, true, true, true}));
        EXPECT_EQ(wiederaus, (std::array<bool, 4>{false, false, false, false}));
        EXPECT_TRUE(schalterwieder);
        EXPECT_EQ(c.*f.flag, kCptJa) << "Abbruch keeps the switch";
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(c.*f.felder[k], soll[k]) << s(f.labels[k]);
            EXPECT_EQ(gezeigt[k], zahl62(soll[k])) << s(f.labels[k]);
        }
    }
}

// The pore-pressure dialog repairs its input on OK: a max below the min is
// swapped with it, a min above 0 becomes 0, a max below 0.01 becomes 0.01,
// the pen width is kept within 0..5; it shows the current range of u.
TEST_F(CptMenuePruefDialog, PorePressureRepairsRangeAndPenWidth)
{
    struct Fall {
        const char *mn, *mx, *stift;
        float emn, emx, estift;
    } const faelle[] = {
        {"0.5", "2", "9", 0.0f, 2.0f, 5.0f},
        {"-0.2", "0.005", "-1", -0.2f, 0.01f, 0.0f},
        {"0.3", "-0.5", "1.5", -0.5f, 0.3f, 1.5f},
        {"-2", "-1", "0", -2.0f, 0.01f, 0.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.mn) + " " + f.mx + " " + f.stift);
        a = Lauf{};
        cpt& c = messcpt(1, kDs, {{1, 2, 0.04f}, {2, 3, 0.05f}, {3, 4, 0.06f}});
        c.pwdr[1] = 0.1f;
        c.pwdr[2] = -0.05f;
        c.pwdr[3] = 0.3f;
        c.mitporenwasserdruck = kCptNein;
        QString aktuell;
        a.dialog(kWahl, kDs);
        a.dialog(kMenue, QStringLiteral("&Porenwasserdruck"));
        a.dialog(QStringLiteral("Porenwasserdruck: ") + kDs, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            aktuell = textmit(d, QStringLiteral("aktuell: min/max = "));
            EXPECT_NE(knopfnr(d, QStringLiteral("Stiftfarbe")), 0);
            ankreuzen(d, QStringLiteral("&Porenwasserdruck darstellen"), true);
            eingeben(d, QStringLiteral("min. Porenwasserdruck [MN/m²]"), QString::fromUtf8(f.mn));
            eingeben(d, QStringLiteral("max. Porenwasserdruck [MN/m²]"), QString::fromUtf8(f.mx));
            eingeben(d, QStringLiteral("Teilung des Diagramms [MN/m²]"), QStringLiteral("0.25"));
            eingeben(d, QStringLiteral("Breite des Diagramms ["), QStringLiteral("3"));
            eingeben(d, QStringLiteral("Abstand zum Nachbardiagr. ["), QStringLiteral("0.5"));
            eingeben(d, QStringLiteral("Stiftbreite [mm]"), QString::fromUtf8(f.stift));
        });
        hinaus();
        laufen();
        EXPECT_EQ(aktuell, QStringLiteral("aktuell: min/max = -0.050 / 0.300"));
        EXPECT_EQ(c.mitporenwasserdruck, kCptJa);
        EXPECT_FLOAT_EQ(c.szminpwdr, f.emn);
        EXPECT_FLOAT_EQ(c.szmaxpwdr, f.emx);
        EXPECT_FLOAT_EQ(c.pwdr_stift.penwidth, f.estift);
        EXPECT_FLOAT_EQ(c.dszbpwdr, 0.25f);
        EXPECT_FLOAT_EQ(c.szbpwdr, 3.0f);
        EXPECT_FLOAT_EQ(c.dispwdr, 0.5f);
    }
}

// The base-data dialog shows the name and the height text, the qc range from 0 and the depth of the last reading; it
// repairs pen width, qc axis and depth division, couples the two depth
// label boxes and takes the alignment from its list. "Abbruch" keeps it all.
TEST_F(CptMenuePruefDialog, BaseDataFieldsRepairsAndCouplings)
{
    struct Fall {
        const char* name;
        const char *x, *stift, *szmin, *szmax, *szt, *dszt, *schrift;
        int ausrichtung;     ///< entry of "Bezeichnung und Höhe:" (0-based)
        int absboxen;        ///< 0 neither, 1 "nur abs. Höhe", 2 "+ abs. Höhe", 3 the first and then the second
        float ex, estift, eszmin, eszmax, eszt;
        int edszt;
        float eschrift;
        int ezereli, eart;
    } const faelle[] = {
        {"repaired", "5", "7", "0", "-3", "3.4", "5", "2", 2, 3, 5, 5, 0, 1, 3.4f, 3, 20, 3, 2},
        {"kept", "-1.5", "-2", "5", "20", "10", "2", "2.5", 1, 1, -1.5f, 0, 5, 20, 10, 2, 25, 2, 1},
        {"neither box", "0", "0.35", "0", "12", "4", "1", "3", 0, 0, 0, 0.35f, 0, 12, 4, 1, 30, 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        a = Lauf{};
        cpt& c = messcpt(1, kDs, {{1, -0.5f, 0.01f}, {7.4f, 3, 0.02f}});
        c.hoehetext = QStringLiteral("101.5");
        c.artabshoehe = 2;
        QString bez, hoehe, aktuell, maxtiefe;
        QStringList ausrichtungen;
        bool erste = true, zweite = false;
        a.dialog(kWahl, kDs);
        a.dialog(kMenue, QStringLiteral("&Grunddaten"));
        a.dialog(kMenue + kDs, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            bez = d.text(feld(d, QStringLiteral("Bezeichnung ")));
            hoehe = d.text(feld(d, QStringLiteral("Höhe [")));
            aktuell = textmit(d, QStringLiteral("aktuell: min/max = "));
            maxtiefe = textmit(d, QStringLiteral("Max Tiefe = "));
            const int liste = knopfnr(d, QStringLiteral("Bezeichnung und Höhe:")) + 1;
            for (int i = 0; i < d.itemCount(liste); ++i)
                ausrichtungen << d.itemText(liste, i);
            eingeben(d, QStringLiteral("x ["), QString::fromUtf8(f.x));
            eingeben(d, QStringLiteral("Strichstärke [mm]"), QString::fromUtf8(f.stift));
            eingeben(d, QStringLiteral("min. Spitzenwiderstand [MN/m²]"), QString::fromUtf8(f.szmin));
            eingeben(d, QStringLiteral("max. Spitzenwiderstand [MN/m²]"), QString::fromUtf8(f.szmax));
            eingeben(d, QStringLiteral("Tiefe der DS ["), QString::fromUtf8(f.szt));
            eingeben(d, QStringLiteral("Teilung Tiefe ["), QString::fromUtf8(f.dszt));
            eingeben(d, QStringLiteral("Schriftgröße Achsen [mm]"), QString::fromUtf8(f.schrift));
            EXPECT_TRUE(d.selectItem(liste, f.ausrichtung));
            ankreuzen(d, QStringLiteral("&nur abs. Höhe"), false);
            ankreuzen(d, QStringLiteral("+ a&bs. Höhe"), false);
            if (f.absboxen == 1)
                ankreuzen(d, QStringLiteral("&nur abs. Höhe"), true);
            if (f.absboxen == 2 || f.absboxen == 3) {
                if (f.absboxen == 3)
                    ankreuzen(d, QStringLiteral("&nur abs. Höhe"), true);
                ankreuzen(d, QStringLiteral("+ a&bs. Höhe"), true);
                erste = d.isChecked(knopfnr(d, QStringLiteral("&nur abs. Höhe")));
                zweite = d.isChecked(knopfnr(d, QStringLiteral("+ a&bs. Höhe")));
            }
        });
        hinaus();
        laufen();

        EXPECT_EQ(bez.trimmed(), kDs);
        EXPECT_EQ(hoehe.trimmed(), QStringLiteral("101.5"));
        EXPECT_EQ(aktuell, QStringLiteral("aktuell: min/max = -0.500 / 3.000"));
        EXPECT_TRUE(maxtiefe.startsWith(QStringLiteral("Max Tiefe = 7.40 "))) << s(maxtiefe);
        EXPECT_EQ(ausrichtungen,
                  (QStringList{QStringLiteral("zentriert"), QStringLiteral("rechtsbündig"), QStringLiteral("linksbündig")}));
        if (f.absboxen == 3) {
            EXPECT_FALSE(erste) << "ticking one depth-label box clears the other";
            EXPECT_TRUE(zweite);
        }
        EXPECT_FLOAT_EQ(c.xpos, f.ex);
        EXPECT_FLOAT_EQ(c.penbreite, f.estift);
        EXPECT_FLOAT_EQ(c.sznull, f.eszmin);
        EXPECT_FLOAT_EQ(c.szmax, f.eszmax);
        EXPECT_FLOAT_EQ(c.szt, f.eszt);
        EXPECT_EQ(c.dszt, f.edszt);
        EXPECT_FLOAT_EQ(c.rmag_achsen_cpt, f.eschrift);
        EXPECT_EQ(c.cptbez_zereli, f.ezereli);
        EXPECT_EQ(int(c.artabshoehe), f.eart);
    }

    // Abbruch after typing into every field keeps the CPT.
    a = Lauf{};
    cpt& c = *drucksondierung->slot(1);
    const cpt vorher = c;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("&Grunddaten"));
    a.dialog(kMenue + kDs, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Bezeichnung "), QStringLiteral("anders"));
        eingeben(d, QStringLiteral("x ["), QStringLiteral("99"));
        eingeben(d, QStringLiteral("Tiefe der DS ["), QStringLiteral("33"));
        ankreuzen(d, QStringLiteral("Spitzenwiderstand darstellen"), false);
    });
    hinaus();
    laufen();
    EXPECT_EQ(c.bez, vorher.bez);
    EXPECT_EQ(c.xpos, vorher.xpos);
    EXPECT_EQ(c.szt, vorher.szt);
    EXPECT_EQ(c.mitspitzendruck, vorher.mitspitzendruck);
}

// "Max Tiefe = " on a CPT without readings names 0.00; on one with
// readings, "ja" takes the last depth and the dialog comes again with it
// and with what was typed before; "nein" leaves the depth.
TEST_F(CptMenuePruefDialog, MaxDepthButtonAsksAndOpensTheDialogAgain)
{
    messcpt(2, QStringLiteral("leer"), {});
    cpt& c = messcpt(1, kDs, {{1, 1, 0.01f}, {6.25f, 2, 0.02f}});
    c.szt = 10;
    QString ohnewerte, tiefe, x;
    a.dialog(kWahl, QStringLiteral("leer"));
    a.dialog(kMenue, QStringLiteral("&Grunddaten"));
    a.dialog(kMenue + QStringLiteral("leer"), QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        ohnewerte = textmit(d, QStringLiteral("Max Tiefe = "));
        EXPECT_EQ(textmit(d, QStringLiteral("aktuell: min/max = ")), QStringLiteral("aktuell: min/max = 0.000 / 0.000"));
    });
    hinaus();
    laufen();
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("&Grunddaten"));
    a.dialog(kMenue + kDs, QStringLiteral("Max Tiefe = "));
    a.box(QStringLiteral("nein"));
    a.dialog(kMenue + kDs, QStringLiteral("Max Tiefe = "),
             [&](TemplateDialog& d) { eingeben(d, QStringLiteral("x ["), QStringLiteral("4.5")); });
    a.box(QStringLiteral("ja"));
    a.dialog(kMenue + kDs, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        tiefe = d.text(feld(d, QStringLiteral("Tiefe der DS [")));
        x = d.text(feld(d, QStringLiteral("x [")));
    });
    hinaus();
    laufen();

    EXPECT_TRUE(ohnewerte.startsWith(QStringLiteral("Max Tiefe = 0.00 "))) << s(ohnewerte);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 2u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(b[0].text, QStringLiteral("Max Tiefe übernehmen ?"));
    EXPECT_EQ(b[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_EQ(tiefe, zahl62(6.25));
    EXPECT_EQ(x, zahl62(4.5));
    EXPECT_FLOAT_EQ(c.szt, 6.25f);
    EXPECT_FLOAT_EQ(c.xpos, 4.5f);
}

// Changes made in several dialogs of one pass through the menu are one
// step: undo brings back the state before the pass, redo the changes.
TEST_F(CptMenuePruefDialog, OnePassThroughTheMenuIsOneUndoStep)
{
    cpt& c0 = messcpt(1, kDs, {{1, 1, 0.01f}});
    c0.xpos = 2;
    c0.mitreibung = kCptNein;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("&Grunddaten"));
    a.dialog(kMenue + kDs, QStringLiteral("&OK"),
             [](TemplateDialog& d) { eingeben(d, QStringLiteral("x ["), QStringLiteral("42")); });
    a.dialog(kMenue, QStringLiteral("&Mantelreibung"));
    a.dialog(QStringLiteral("Mantelreibung: "), QStringLiteral("&OK"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("&Mantelreibung darstellen"), true);
        eingeben(d, QStringLiteral("max. Mantelreibung [MN/m²]"), QStringLiteral("0.75"));
    });
    hinaus();
    laufen();
    auto pruefen = [](bool neu, const char* wo) {
        SCOPED_TRACE(wo);
        ASSERT_NE(drucksondierung->slot(1), nullptr);
        const cpt& c = *drucksondierung->slot(1);
        EXPECT_FLOAT_EQ(c.xpos, neu ? 42.0f : 2.0f);
        EXPECT_EQ(c.mitreibung, neu ? kCptJa : kCptNein);
        if (neu) {
            EXPECT_FLOAT_EQ(c.szmaxreib, 0.75f);
        }
    };
    pruefen(true, "changed");
    befehlausfuehren(201);
    pruefen(false, "undone");
    befehlausfuehren(202);
    pruefen(true, "redone");
}

// ---------------------------------------------------------------------------
// The form "ASCII lesen"

namespace
{

/// The form: `handeln` acts in it and must end it.
void formular(Lauf& a, std::function<void(TemplateDialog&)> handeln)
{
    platform::queueResponder([&a, handeln](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            g.text = r.text;
            a.p.push_back(g);
            ADD_FAILURE() << "the form was expected, shown: " << g.alles();
            return int(std::max<qsizetype>(r.buttons.size(), 1));
        }
        auto& f = *static_cast<TemplateDialog*>(r.object);
        g.titel = f.title();
        a.p.push_back(g);
        EXPECT_EQ(f.title(), QStringLiteral("ASCII lesen"));
        handeln(f);
        if (!f.isEnded()) {
            ADD_FAILURE() << "the form was left open";
            f.click(idAsciiAbbruch);
        }
        return 0;
    });
}

/// Sets the shown column lists to `spalten` (0-based) by way of far
/// columns, so that no two of them meet on the way.
void spaltensetzen(TemplateDialog& f, const std::array<int, 3>& spalten)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + k, 90 + k));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + k, spalten[size_t(k)]));
}

/// A message box: keeps its text in `text` and presses its first button.
void meldung(QString* text)
{
    platform::queueResponder([text](platform::ModalRequest& r) {
        *text = r.text;
        return 1;
    });
}

class CptMenuePruefForm : public CptFall
{
  protected:
    void TearDown() override
    {
        CptFall::TearDown();
        formzuruecksetzen();
    }

    /// The form keeps its columns and separator from one use to the next:
    /// one import with columns 1, 2, 3, 6, the blank separator and factors
    /// 1 puts it back as the other tests expect it.
    static void formzuruecksetzen()
    {
        platform::clearResponders();
        tdrucksondierung d;
        ASSERT_TRUE(d.cptanlegen(1));
        cpt& c = *d.slot(1);
        c.mitporenwasserdruck = kCptJa;
        const QString pfad = datei(QDir::cleanPath(platform::newTestFolder()), QStringLiteral("zurueck.txt"),
                                   "0.1 2.5 0.03 0 0 0.1\n");
        platform::queueResponder([pfad](platform::ModalRequest& r) {
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{pfad};
            return 1;
        });
        platform::queueResponder([](platform::ModalRequest& r) {
            auto& f = *static_cast<TemplateDialog*>(r.object);
            f.click(idAsciiLeerzeichen);
            if (!f.isChecked(idAsciiMantel))
                f.click(idAsciiMantel);
            if (f.isEnabled(idAsciiPwd) && !f.isChecked(idAsciiPwd))
                f.click(idAsciiPwd);
            f.selectItem(idAsciiSpalte1 + 3, 93);
            spaltensetzen(f, {0, 1, 2});
            f.selectItem(idAsciiSpalte1 + 3, 5);
            f.typeText(idAsciiFakSpitze, QStringLiteral("1"));
            f.typeText(idAsciiFakMantel, QStringLiteral("1"));
            f.typeText(idAsciiFakPwd, QStringLiteral("1"));
            f.click(idAsciiOk);
            return 0;
        });
        platform::queueResponder([](platform::ModalRequest&) { return 2; });
        EXPECT_TRUE(messwerteeinlesen(d, c));
        platform::clearResponders();
    }
};

} // namespace

// Blank, TAB, ";" and "," as separators, with decimal commas and blanks
// around the fields: the form shows depth as read, qc with 3 decimals and
// fs, and the reading lands in the CPT. The wrong separator leaves every
// field at "Fehler".
TEST_F(CptMenuePruefForm, SeparatorsAndDecimalCommas)
{
    struct Fall {
        const char* name;
        QByteArray zeile;
        int trenner; ///< 0 blank, 1 TAB, 2 ";", 3 ","
        bool gueltig;
    } const faelle[] = {
        {"blank", "   0.10    2,5   0.03  \n", 0, true},
        {"tab", "0.10\t 2,5 \t0.03\n", 1, true},
        {"semicolon", "0,10;2,5;0,03\n", 2, true},
        {"semicolon with blanks", " 0.10 ; 2.5 ;0.03 \n", 2, true},
        {"comma", "0.10,2.5,0.03\n", 3, true},
        {"semicolon chosen for blanks", "0.10 2.5 0.03\n", 2, false},
        {"blank chosen for semicolons", "0,10;2,5;0,03\n", 0, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Lauf{};
        cpt& c = messcpt(1, kDs, {{5, 5, 0.5f}});
        const QString pfad = datei(ordner, QStringLiteral("z.txt"), fall.zeile);
        std::array<QString, 3> ergebnis;
        a.dialog(kWahl, kDs);
        a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        formular(a, [&](TemplateDialog& f) {
            if (!f.isChecked(idAsciiMantel))
                f.click(idAsciiMantel);
            if (f.isEnabled(idAsciiPwd) && f.isChecked(idAsciiPwd))
                f.click(idAsciiPwd);
            f.click(idAsciiLeerzeichen + fall.trenner);
            EXPECT_TRUE(f.isChecked(idAsciiLeerzeichen + fall.trenner));
            spaltensetzen(f, {0, 1, 2});
            for (size_t k = 0; k < 3; ++k)
                ergebnis[k] = f.text(idAsciiErgebnis + int(k));
            f.click(fall.gueltig ? idAsciiOk : idAsciiAbbruch);
        });
        if (fall.gueltig)
            a.box(QStringLiteral("nein"));
        hinaus();
        laufen();
        platform::clearResponders();

        if (fall.gueltig) {
            EXPECT_EQ(ergebnis[0], QStringLiteral("0.10"));
            EXPECT_EQ(ergebnis[1], QStringLiteral("2.500"));
            EXPECT_NEAR(ergebnis[2].trimmed().toDouble(), 0.03, 1e-9) << s(ergebnis[2]);
            ASSERT_EQ(c.anzwerte, 1);
            EXPECT_FLOAT_EQ(c.tiefe[1], 0.1f);
            EXPECT_FLOAT_EQ(c.druck[1], 2.5f);
            EXPECT_FLOAT_EQ(c.reib[1], 0.03f);
        } else {
            for (size_t k = 0; k < 3; ++k)
                EXPECT_EQ(ergebnis[k], QStringLiteral("Fehler")) << k;
            ASSERT_EQ(c.anzwerte, 1);
            EXPECT_FLOAT_EQ(c.tiefe[1], 5.0f);
        }
    }
}

// Equal column numbers are refused pair by pair, but only between columns
// that are read: fs only with "mit Mantelreibung", u only with "mit
// Porenwasserdruck". The refusal names "Spaltennummern sind gleich !" and
// leaves the result fields at "Fehler".
TEST_F(CptMenuePruefForm, EqualColumnsRefusedOnlyAmongColumnsRead)
{
    struct Fall {
        const char* name;
        bool mantel, pwd;
        int ziel;   ///< the list set first (0 depth, 1 qc, 2 fs, 3 u)
        int folger; ///< the list then set to the same column
        bool verweigert;
    } const faelle[] = {
        {"depth = qc", true, false, 0, 1, true},     {"depth = fs", true, false, 0, 2, true},
        {"qc = fs", true, false, 1, 2, true},        {"depth = fs without fs", false, false, 2, 0, false},
        {"depth = u", true, true, 3, 0, true},       {"qc = u", true, true, 3, 1, true},
        {"fs = u", true, true, 3, 2, true},          {"depth = u without u", true, false, 3, 0, false},
        {"qc = u without u", false, false, 3, 1, false},
    };
    cpt& c = messcpt(1, kDs, {{5, 5, 0.5f}});
    c.mitporenwasserdruck = kCptJa;
    drucksondierung->mitporenwasserdruckascii = kCptJa;
    const QString pfad = datei(ordner, QStringLiteral("z.txt"), "1 2 3 4 5 6 7 8 9 10 11 12\n");
    std::vector<std::string> fehler;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    formular(a, [&](TemplateDialog& f) {
        ASSERT_TRUE(f.isEnabled(idAsciiPwd));
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.name);
            if (!f.isChecked(idAsciiMantel))
                f.click(idAsciiMantel);
            if (!f.isChecked(idAsciiPwd))
                f.click(idAsciiPwd);
            EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + 3, 93));
            spaltensetzen(f, {90, 91, 92});
            EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + fall.ziel, 10));
            if (!fall.mantel)
                f.click(idAsciiMantel);
            if (!fall.pwd)
                f.click(idAsciiPwd);
            QString text;
            if (fall.verweigert)
                meldung(&text);
            EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + fall.folger, 10));
            EXPECT_EQ(platform::pendingResponders(), 0) << "no refusal came";
            platform::clearResponders();
            if (fall.verweigert) {
                EXPECT_EQ(text, QStringLiteral("Spaltennummern sind gleich !"));
                EXPECT_EQ(f.text(idAsciiErgebnis), QStringLiteral("Fehler"));
                EXPECT_EQ(f.text(idAsciiErgebnis + 1), QStringLiteral("Fehler"));
            } else if (fall.folger == 0) {
                EXPECT_EQ(f.text(idAsciiErgebnis), QStringLiteral("11"));
            } else {
                EXPECT_EQ(f.text(idAsciiErgebnis + 1), QStringLiteral("11.000"));
            }
            // Apart again, before the next case.
            EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + fall.folger, 80));
        }
        hinaus();
        f.click(idAsciiAbbruch);
    });
    laufen();
    ASSERT_EQ(c.anzwerte, 1);
    EXPECT_FLOAT_EQ(c.tiefe[1], 5.0f);
}

// Which controls show: the fs list, its factor and its result only with
// "mit Mantelreibung"; the u controls only while "mit Porenwasserdruck" is
// ticked, and that box only takes clicks while the import reads u at all.
TEST_F(CptMenuePruefForm, ControlsShownWithTheirSwitches)
{
    cpt& c = messcpt(1, kDs, {{5, 5, 0.5f}});
    c.mitporenwasserdruck = kCptNein;
    drucksondierung->mitporenwasserdruckascii = kCptJa;
    const QString pfad = datei(ordner, QStringLiteral("z.txt"), "1 2 3 4 5 6\n");
    auto fsteile = [](TemplateDialog& f) {
        return std::vector<int>{idAsciiSpalte1 + 2, idAsciiErgebnis + 2, idAsciiFakMantel,
                                knopfnr(f, QStringLiteral("Faktor Mantelreibung:")),
                                knopfnr(f, QStringLiteral("Spalte Mantel:"))};
    };
    auto uteile = [](TemplateDialog& f) {
        return std::vector<int>{idAsciiSpalte1 + 3, idAsciiErgebnis + 3, idAsciiFakPwd,
                                knopfnr(f, QStringLiteral("Faktor Porenwasserdruck:")),
                                knopfnr(f, QStringLiteral("Spalte Porenwasserdruck:"))};
    };
    auto sichtbar = [](TemplateDialog& f, const std::vector<int>& ids, bool soll, const char* wo) {
        for (int id : ids) {
            EXPECT_NE(id, 0) << wo;
            EXPECT_EQ(f.isVisible(id), soll) << wo << ": control " << id << " " << s(f.text(id));
        }
    };
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    formular(a, [&](TemplateDialog& f) {
        if (!f.isChecked(idAsciiMantel))
            f.click(idAsciiMantel);
        sichtbar(f, fsteile(f), true, "fs ticked");
        EXPECT_TRUE(f.isEnabled(idAsciiPwd));
        EXPECT_FALSE(f.isChecked(idAsciiPwd));
        sichtbar(f, uteile(f), false, "u unticked");
        f.click(idAsciiPwd);
        sichtbar(f, uteile(f), true, "u ticked");
        f.click(idAsciiMantel);
        sichtbar(f, fsteile(f), false, "fs unticked");
        f.click(idAsciiMantel);
        f.click(idAsciiPwd);
        sichtbar(f, uteile(f), false, "u unticked again");
        f.click(idAsciiAbbruch);
    });
    hinaus();
    laufen();

    // An import that reads no u: the box is greyed and the u controls stay
    // hidden although the CPT shows u.
    a = Lauf{};
    c.mitporenwasserdruck = kCptJa;
    drucksondierung->mitporenwasserdruckascii = kCptNein;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    formular(a, [&](TemplateDialog& f) {
        EXPECT_FALSE(f.isEnabled(idAsciiPwd));
        sichtbar(f, uteile(f), false, "u not read");
        f.click(idAsciiPwd);
        sichtbar(f, uteile(f), false, "u not read, box clicked");
        f.click(idAsciiAbbruch);
    });
    hinaus();
    laufen();
    ASSERT_EQ(c.anzwerte, 1);
    EXPECT_FLOAT_EQ(c.tiefe[1], 5.0f);
}

// "Abbruch" and Escape read nothing and take no factor over: the next
// opening shows the factor kept, 3 decimals in 10 places.
TEST_F(CptMenuePruefForm, CancelAndEscapeReadNothingAndKeepTheFactor)
{
    cpt& c = messcpt(1, kDs, {{5, 5, 0.5f}});
    ASSERT_EQ(drucksondierung->fakspitze, 1.0);
    const QString pfad = datei(ordner, QStringLiteral("z.txt"), "0.2 3.5 0.04\n");
    QStringList faktoren;
    a.dialog(kWahl, kDs);
    for (int i = 0; i < 3; ++i) {
        a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        formular(a, [&faktoren, i](TemplateDialog& f) {
            faktoren << f.text(idAsciiFakSpitze);
            EXPECT_TRUE(f.typeText(idAsciiFakSpitze, i == 0 ? QStringLiteral("0.5") : QStringLiteral("0.25")));
            f.click(idAsciiLeerzeichen);
            if (i == 0)
                f.click(idAsciiAbbruch);
            else
                f.pressEscape();
        });
    }
    hinaus();
    laufen();
    EXPECT_EQ(faktoren, (QStringList{QStringLiteral("     1.000"), QStringLiteral("     1.000"),
                                     QStringLiteral("     1.000")}));
    EXPECT_EQ(drucksondierung->fakspitze, 1.0);
    ASSERT_EQ(c.anzwerte, 1);
    EXPECT_FLOAT_EQ(c.tiefe[1], 5.0f);
    EXPECT_FLOAT_EQ(c.druck[1], 5.0f);
}

// The columns and the separator chosen stay for the next opening of the
// form, also when it was left with "Abbruch" or Escape.
TEST_F(CptMenuePruefForm, ColumnsAndSeparatorStayAfterCancel)
{
    cpt& c = messcpt(1, kDs, {{5, 5, 0.5f}});
    const QString pfad = datei(ordner, QStringLiteral("z.csv"), "7;0.2;3.5;0.04\n");
    struct Anzeige {
        std::array<int, 3> listen{};
        bool semikolon = false;
    };
    Anzeige zweite, dritte;
    auto ablesen = [](TemplateDialog& f, Anzeige& z) {
        for (int k = 0; k < 3; ++k)
            z.listen[size_t(k)] = f.currentIndex(idAsciiSpalte1 + k);
        z.semikolon = f.isChecked(idAsciiLeerzeichen + 2);
    };
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    formular(a, [](TemplateDialog& f) {
        if (!f.isChecked(idAsciiMantel))
            f.click(idAsciiMantel);
        f.click(idAsciiLeerzeichen + 2);
        spaltensetzen(f, {1, 2, 3});
        f.click(idAsciiAbbruch);
    });
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    formular(a, [&](TemplateDialog& f) {
        ablesen(f, zweite);
        f.pressEscape();
    });
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    formular(a, [&](TemplateDialog& f) {
        ablesen(f, dritte);
        f.click(idAsciiAbbruch);
    });
    hinaus();
    laufen();

    EXPECT_EQ(zweite.listen, (std::array<int, 3>{1, 2, 3}));
    EXPECT_TRUE(zweite.semikolon);
    EXPECT_EQ(dritte.listen, (std::array<int, 3>{1, 2, 3}));
    EXPECT_TRUE(dritte.semikolon);
    ASSERT_EQ(c.anzwerte, 1);
    EXPECT_FLOAT_EQ(c.tiefe[1], 5.0f);
}

// Stepping through the file: down shows the next line, up the one before,
// each with its number and the result of that line.
TEST_F(CptMenuePruefForm, StepsThroughTheLinesWithTheirResults)
{
    messcpt(1, kDs, {{5, 5, 0.5f}});
    const QString pfad = datei(ordner, QStringLiteral("z.txt"), "Tiefe Spitze\n0.1 2.5\n0.2 3.75\n");
    QStringList nummern, zeilen, tiefen, spitzen;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    formular(a, [&](TemplateDialog& f) {
        if (!f.isChecked(idAsciiMantel))
            f.click(idAsciiMantel);
        f.click(idAsciiLeerzeichen);
        spaltensetzen(f, {0, 1, 2});
        f.click(idAsciiMantel); // without fs
        auto merken = [&] {
            nummern << f.text(idAsciiZeileNr);
            zeilen << f.text(idAsciiMemo).trimmed();
            tiefen << f.text(idAsciiErgebnis);
            spitzen << f.text(idAsciiErgebnis + 1);
        };
        merken();
        f.click(idAsciiVor);
        merken();
        f.click(idAsciiVor);
        merken();
        f.click(idAsciiZurueck);
        merken();
        f.click(idAsciiAbbruch);
    });
    hinaus();
    laufen();
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("Zeile 1 von 3 Zeilen"), QStringLiteral("Zeile 2 von 3 Zeilen"),
                                    QStringLiteral("Zeile 3 von 3 Zeilen"), QStringLiteral("Zeile 2 von 3 Zeilen")}));
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Tiefe Spitze"), QStringLiteral("0.1 2.5"), QStringLiteral("0.2 3.75"),
                                   QStringLiteral("0.1 2.5")}));
    EXPECT_EQ(tiefen, (QStringList{QStringLiteral("Fehler"), QStringLiteral("0.1"), QStringLiteral("0.2"),
                                   QStringLiteral("0.1")}));
    EXPECT_EQ(spitzen, (QStringList{QStringLiteral("Fehler"), QStringLiteral("2.500"), QStringLiteral("3.750"),
                                    QStringLiteral("2.500")}));
}
