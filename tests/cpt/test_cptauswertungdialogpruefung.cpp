// The evaluation dialogs of a CPT as the user meets them through the CPT
// command (309): the chooser "Was ändern ?", the Es, phi and cu dialogs
// control by control (what each field shows when it opens, which controls
// each switch enables, click by click, what the next opening shows after OK
// and after cancel or Escape), the cu dialog's classes with their count,
// sort and cancel after inner actions, the paged Es(Rf) table dialog with
// its paging, count limits, text that is no number and its closing check;
// one undo step per menu pass; and what the sheet shows afterwards.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "legends/cptlegende.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/profiles/logtest.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using namespace cpttest;

const QString kA = QStringLiteral("DS A");
const QString kEsT = QStringLiteral("Steifemodul: ");
const QString kPhiT = QStringLiteral("Reibungswinkel: ");

const QString kEsAn = QStringLiteral("Steifemodul darstellen");
const QString kEsRf = QStringLiteral("Steifemodul Es = f(Rf)");
const QString kEsDia = QStringLiteral("Steifemodul Es über Bodenindexdiagramm");
const QString kUnter = QStringLiteral("Werte unter dem Diagramm darstellen");
const QString kPhiAn = QStringLiteral("Reibungswinkel darstellen");
const QString kPoly = QStringLiteral("Polygon für Lagerungsdichte verwenden");
const QString kPhiRf = QStringLiteral("Auswerten bis Reibungsverhältnis [-]");
const QString kCuAn = QStringLiteral("Undränierte Scherf. darstellen");
const QString kCuRf = QStringLiteral("Auswerten ab Reibungsverhältnis [-]");
const QString kKorr = QStringLiteral("Korrelation verwenden");
const QString kGam = QStringLiteral("gam(m) [kN/m³]");
const QString kNk = QStringLiteral("Konusfaktor Nk [-]");

/// The control whose caption reads exactly `text`; fails when none.
int genau(TemplateDialog& d, const QString& text)
{
    const int id = steuerelement(d, text);
    EXPECT_NE(id, 0) << "no control " << s(text) << " in " << s(d.title());
    return id;
}

/// What the edit after the label `label` shows, without blanks around it.
QString zeigt(TemplateDialog& d, const QString& label)
{
    const int id = feld(d, label);
    return id ? d.text(id).trimmed() : QStringLiteral("<none>");
}

/// The first drop-down list of the dialog.
int liste(TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::DropDownList)
            return id;
    ADD_FAILURE() << "no list in " << s(d.title());
    return 0;
}

/// The edits of the consistency classes: name and cu of each class, in
/// order, after the column head "cu [kN/m²]".
std::vector<std::pair<int, int>> klassen(TemplateDialog& d)
{
    std::vector<std::pair<int, int>> k;
    const int kopf = genau(d, QStringLiteral("cu [kN/m²]"));
    std::vector<int> edits;
    for (int id : d.ids())
        if (id > kopf && d.type(id) == DialogControlType::Edit)
            edits.push_back(id);
    for (size_t i = 0; i + 1 < edits.size(); i += 2)
        k.emplace_back(edits[i], edits[i + 1]);
    return k;
}

/// The buttons captioned "änd." (the class colour swatches).
std::vector<int> farbknoepfe(TemplateDialog& d)
{
    std::vector<int> v;
    for (int id : d.ids())
        if (lesbar(d.text(id)) == QStringLiteral("änd."))
            v.push_back(id);
    return v;
}

/// The row of the Es(Rf) table dialog numbered `nr`: its bound and factor
/// edits (0, 0 when the row is not shown).
std::pair<int, int> zeile(TemplateDialog& d, int nr)
{
    const QString t = QString::number(nr);
    for (int id : d.ids()) {
        if (d.type(id) != DialogControlType::Text || lesbar(d.text(id)) != t)
            continue;
        std::vector<int> e;
        for (int j : d.ids())
            if (j > id && d.type(j) == DialogControlType::Edit && e.size() < 2)
                e.push_back(j);
        if (e.size() == 2)
            return {e[0], e[1]};
    }
    return {0, 0};
}

/// The row numbers the Es(Rf) table dialog shows.
QList<int> zeilennummern(TemplateDialog& d)
{
    QList<int> n;
    for (int i = 1; i <= 14; ++i)
        if (zeile(d, i).first)
            n << i;
    return n;
}

/// Whether every control in `ids` is enabled (an, true) or disabled.
::testing::AssertionResult alle(TemplateDialog& d, const std::vector<int>& ids, bool an, const char* wo)
{
    for (int id : ids) {
        if (!id)
            return ::testing::AssertionFailure() << wo << ": a control is missing";
        if (d.isEnabled(id) != an)
            return ::testing::AssertionFailure()
                   << wo << ": \"" << s(d.text(id)) << "\" is " << (an ? "disabled" : "enabled");
    }
    return ::testing::AssertionSuccess();
}

class CptAuswDlgPruefDialog : public CptFall
{
  protected:
    /// From the chooser through the menu into the chooser's `welche`.
    void hinein(const QString& welche)
    {
        a.dialog(kWahl, kA);
        auswertung(welche);
    }
};

// ---------------------------------------------------------------------------
// The chooser

// "Es / phi / cu" opens "Was ändern ?" with the four buttons one under the
// other, "Steifemodul" the default; "Abbruch" and Escape lead back to the
// menu and change nothing of the document.
TEST_F(CptAuswDlgPruefDialog, ChooserOffersFourButtonsAndAbbruchChangesNothing)
{
    messcpt(1, kA, {{1, 10, 0.1f}, {2, 5, 0.2f}});
    const QByteArray vorher = ohneendblanks(dokumentbytes());
    QStringList knoepfe;
    bool standard = false;
    a.dialog(kWahl, kA);
    a.dialog(kMenue, QStringLiteral("Es / phi / cu"));
    a.dialog(kWas, QStringLiteral("Abbruch"), [&](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                knoepfe << lesbar(d.text(id));
        const int es = genau(d, QStringLiteral("Steifemodul"));
        standard = es && d.isDefaultButton(es);
    });
    a.dialog(kMenue, QStringLiteral("Es / phi / cu"));
    a.dialog(kWas, QString(), [](TemplateDialog& d) { d.pressEscape(); });
    hinaus();
    laufen();
    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("Steifemodul"), QStringLiteral("Reibungswinkel"),
                                    QStringLiteral("Undränierte Scherf. cu"), QStringLiteral("Abbruch")}));
    EXPECT_TRUE(standard);
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    EXPECT_TRUE(gleich(ohneendblanks(dokumentbytes()), vorher));
}

// ---------------------------------------------------------------------------
// The Es dialog

// The Es dialog shows the CPT's values; every control but the first check
// box follows that box click by click; OK stores what was typed and the
// next opening shows it; cancel and Escape after typing leave the values,
// and the opening after them shows the stored ones again. OK with the box
// switched off after typing stores only the switch.
TEST_F(CptAuswDlgPruefDialog, EsDialogControlByControlAndItsNextOpening)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    c.mites = kCptNein;
    c.szmaxes = 55.5f;
    c.dszbes = 12.25f;
    c.sz_breite_es = 3.5f;
    c.distanz_es = 0.75f;
    c.steifemodul_mit_rf = kCptNein;
    drucksondierung->es_alpha_darstellen = kCptJa;
    const QStringList felder = {QStringLiteral("max. Steifemodul [MN/m²]"),
                                QStringLiteral("Teilung des Diagramms [MN/m²]"),
                                QStringLiteral("Breite des Diagramms ["), QStringLiteral("Abstand zum Nachbardiagr. [")};
    auto abhaengige = [&](TemplateDialog& d) {
        std::vector<int> v = {genau(d, kEsRf), genau(d, kEsDia), genau(d, kUnter)};
        for (const QString& f : felder)
            v.push_back(feld(d, f));
        return v;
    };

    hinein(QStringLiteral("Steifemodul"));
    a.dialog(kEsT + kA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(genau(d, kEsAn)));
        EXPECT_FALSE(d.isChecked(genau(d, kEsRf)));
        EXPECT_TRUE(d.isChecked(genau(d, kEsDia)));
        EXPECT_TRUE(d.isChecked(genau(d, kUnter)));
        EXPECT_EQ(zeigt(d, felder[0]), QStringLiteral("55.50"));
        EXPECT_EQ(zeigt(d, felder[1]), QStringLiteral("12.25"));
        EXPECT_EQ(zeigt(d, felder[2]), QStringLiteral("3.50"));
        EXPECT_EQ(zeigt(d, felder[3]), QStringLiteral("0.75"));
        EXPECT_TRUE(alle(d, abhaengige(d), false, "opened off"));
        d.click(genau(d, kEsAn));
        EXPECT_TRUE(alle(d, abhaengige(d), true, "switched on"));
        d.click(genau(d, kEsAn));
        EXPECT_TRUE(alle(d, abhaengige(d), false, "switched off again"));
        d.click(genau(d, kEsAn));
        EXPECT_TRUE(alle(d, abhaengige(d), true, "on once more"));
        eingeben(d, felder[0], QStringLiteral("60"));
        eingeben(d, felder[1], QStringLiteral("15"));
        eingeben(d, felder[2], QStringLiteral("5"));
        eingeben(d, felder[3], QStringLiteral("2"));
        d.click(genau(d, kEsRf));
        EXPECT_TRUE(d.isChecked(genau(d, kEsRf)));
        EXPECT_FALSE(d.isChecked(genau(d, kEsDia)));
        ankreuzen(d, kUnter, false);
    });
    // The next opening shows what OK stored; typing then cancel.
    auswertung(QStringLiteral("Steifemodul"));
    a.dialog(kEsT + kA, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(genau(d, kEsAn)));
        EXPECT_TRUE(d.isChecked(genau(d, kEsRf)));
        EXPECT_FALSE(d.isChecked(genau(d, kEsDia)));
        EXPECT_FALSE(d.isChecked(genau(d, kUnter)));
        EXPECT_EQ(zeigt(d, felder[0]), QStringLiteral("60.00"));
        EXPECT_EQ(zeigt(d, felder[1]), QStringLiteral("15.00"));
        EXPECT_EQ(zeigt(d, felder[2]), QStringLiteral("5.00"));
        EXPECT_EQ(zeigt(d, felder[3]), QStringLiteral("2.00"));
        EXPECT_TRUE(alle(d, abhaengige(d), true, "opened on"));
        eingeben(d, felder[0], QStringLiteral("99"));
        d.click(genau(d, kEsDia));
        ankreuzen(d, kUnter, true);
    });
    auswertung(QStringLiteral("Steifemodul"));
    a.dialog(kEsT + kA, QString(), [&](TemplateDialog& d) {
        EXPECT_EQ(zeigt(d, felder[0]), QStringLiteral("60.00"));
        eingeben(d, felder[1], QStringLiteral("33"));
        ankreuzen(d, kEsAn, false);
        d.pressEscape();
    });
    // Typed, then switched off: OK stores the switch alone.
    auswertung(QStringLiteral("Steifemodul"));
    a.dialog(kEsT + kA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(genau(d, kEsAn)));
        EXPECT_EQ(zeigt(d, felder[1]), QStringLiteral("15.00"));
        eingeben(d, felder[0], QStringLiteral("77"));
        d.click(genau(d, kEsDia));
        ankreuzen(d, kUnter, true);
        ankreuzen(d, kEsAn, false);
    });
    hinaus();
    laufen();
    EXPECT_EQ(c.mites, kCptNein);
    EXPECT_EQ(c.szmaxes, 60.0f);
    EXPECT_EQ(c.dszbes, 15.0f);
    EXPECT_EQ(c.sz_breite_es, 5.0f);
    EXPECT_EQ(c.distanz_es, 2.0f);
    EXPECT_EQ(c.steifemodul_mit_rf, kCptJa);
    EXPECT_EQ(drucksondierung->es_alpha_darstellen, kCptNein);
}

// ---------------------------------------------------------------------------
// The phi dialog

// The phi dialog with the chart's polygons in use: the list shows the
// stored formula, the texts stand, the Rf limit follows two switches (the
// diagram and the polygon box) click by click, and a limit typed while the
// polygon box was off is not taken when the box is on at OK.
TEST_F(CptAuswDlgPruefDialog, PhiDialogFollowsBothSwitchesClickByClick)
{
    ASSERT_EQ(cptlegende->polygonverwenden, kCptJa);
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    c.mitphi = kCptNein;
    c.artphiformel = 2;
    c.rf_grenz_phi = 1.25f;
    c.szmin_phi = 20;
    c.szmax_phi = 40;
    c.dszb_phi = 4;
    c.sz_breite_phi = 3.25f;
    c.distanz_phi = 0.5f;
    drucksondierung->phi_mitpolygon = kCptJa;
    const QStringList werte = {QStringLiteral("min. Reibungswinkel [°]"), QStringLiteral("max. Reibungswinkel [°]"),
                               QStringLiteral("Teilung des Diagramms [°]"), QStringLiteral("Breite des Diagramms ["),
                               QStringLiteral("Abstand zum Nachbardiagr. [")};
    auto uebrige = [&](TemplateDialog& d) {
        std::vector<int> v = {liste(d), genau(d, kPoly)};
        for (const QString& f : werte)
            v.push_back(feld(d, f));
        return v;
    };
    hinein(QStringLiteral("Reibungswinkel"));
    a.dialog(kPhiT + kA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        for (const QString& t : {QStringLiteral("qc = Spitzenwiderstand"),
                                 QStringLiteral("Gültigkeitsbereich: 5 ≤ qc ≤ 28 und Cu ≤ 3"),
                                 QStringLiteral("SE = Enggestufte Sande / Cu ≤ 3"),
                                 QStringLiteral("Welche Formel: phi =")})
            EXPECT_NE(steuerelement(d, t), 0) << s(t);
        bool rahmen = false;
        for (int id : d.ids())
            rahmen |= d.type(id) == DialogControlType::GroupBox &&
                      lesbar(d.text(id)) == QStringLiteral("Ermittlung Lagerungsdichte");
        EXPECT_TRUE(rahmen);
        const int l = liste(d);
        ASSERT_EQ(d.itemCount(l), 3);
        EXPECT_EQ(d.itemText(l, 0), QStringLiteral("arctan(0,15 · ln(qc) + 0,4)"));
        EXPECT_EQ(d.itemText(l, 1), QStringLiteral("26,8 + 4,5 · ln(qc)"));
        EXPECT_EQ(d.currentIndex(l), 1);
        EXPECT_EQ(zeigt(d, kPhiRf), QStringLiteral("1.25"));
        EXPECT_EQ(zeigt(d, werte[0]), QStringLiteral("20.00"));
        EXPECT_EQ(zeigt(d, werte[1]), QStringLiteral("40.00"));
        EXPECT_EQ(zeigt(d, werte[2]), QStringLiteral("4.00"));
        EXPECT_EQ(zeigt(d, werte[3]), QStringLiteral("3.25"));
        EXPECT_EQ(zeigt(d, werte[4]), QStringLiteral("0.50"));
        const int phi = genau(d, kPhiAn), poly = genau(d, kPoly), rf = feld(d, kPhiRf);
        EXPECT_FALSE(d.isChecked(phi));
        EXPECT_TRUE(d.isChecked(poly));
        EXPECT_TRUE(alle(d, uebrige(d), false, "opened off"));
        EXPECT_FALSE(d.isEnabled(rf));
        d.click(phi); // diagram on, polygon on
        EXPECT_TRUE(alle(d, uebrige(d), true, "diagram on"));
        d.click(poly); // polygon off
        EXPECT_TRUE(d.isEnabled(rf)) << "the Rf limit with the polygon box off";
        d.click(phi); // diagram off, polygon off
        EXPECT_TRUE(alle(d, uebrige(d), false, "diagram off"));
        EXPECT_FALSE(d.isEnabled(rf)) << "the Rf limit with the diagram off";
        d.click(phi); // diagram on again, polygon still off
        EXPECT_TRUE(d.isEnabled(rf));
        eingeben(d, kPhiRf, QStringLiteral("2.5"));
        d.click(poly); // polygon on: the limit typed is not read
        EXPECT_TRUE(d.selectItem(l, 2));
    });
    auswertung(QStringLiteral("Reibungswinkel"));
    a.dialog(kPhiT + kA, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(genau(d, kPhiAn)));
        EXPECT_TRUE(d.isChecked(genau(d, kPoly)));
        EXPECT_EQ(d.currentIndex(liste(d)), 2);
        EXPECT_TRUE(alle(d, uebrige(d), true, "opened on"));
        // Typed and cancelled.
        ankreuzen(d, kPoly, false);
        eingeben(d, kPhiRf, QStringLiteral("3"));
        eingeben(d, werte[0], QStringLiteral("30"));
        EXPECT_TRUE(d.selectItem(liste(d), 0));
    });
    hinaus();
    laufen();
    EXPECT_EQ(c.mitphi, kCptJa);
    EXPECT_EQ(drucksondierung->phi_mitpolygon, kCptJa);
    EXPECT_EQ(c.rf_grenz_phi, 1.25f);
    EXPECT_EQ(c.artphiformel, 3);
    EXPECT_EQ(c.szmin_phi, 20.0f);
}

// With the chart's polygons not in use there is no polygon box and no
// frame; the Rf limit follows the diagram's box alone and is read at OK
// even though the collection's polygon switch is on.
TEST_F(CptAuswDlgPruefDialog, PhiDialogWithoutThePolygonsReadsTheLimit)
{
    const quint8 alt = cptlegende->polygonverwenden;
    cptlegende->polygonverwenden = kCptNein;
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    drucksondierung->phi_mitpolygon = kCptJa;
    hinein(QStringLiteral("Reibungswinkel"));
    a.dialog(kPhiT + kA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_EQ(steuerelement(d, kPoly), 0);
        const int rf = feld(d, kPhiRf);
        EXPECT_EQ(zeigt(d, kPhiRf), QStringLiteral("1.50"));
        EXPECT_FALSE(d.isEnabled(rf));
        ankreuzen(d, kPhiAn, true);
        EXPECT_TRUE(d.isEnabled(rf));
        eingeben(d, kPhiRf, QStringLiteral("0.8"));
    });
    hinaus();
    laufen();
    cptlegende->polygonverwenden = alt;
    EXPECT_FLOAT_EQ(c.rf_grenz_phi, 0.8f);
    EXPECT_EQ(drucksondierung->phi_mitpolygon, kCptJa);
}

// With the chart's polygons in use and the diagram shown, the Rf limit of
// the phi dialog and of the cu dialog is enabled only while "Polygon für
// Lagerungsdichte verwenden" is off: at the opening with the box on, after
// the box is ticked, and not again until it is cleared.
TEST_F(CptAuswDlgPruefDialog, RfLimitDisabledWhileThePolygonBoxIsOn)
{
    ASSERT_EQ(cptlegende->polygonverwenden, kCptJa);
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    c.mitphi = kCptJa;
    c.mitcu = kCptJa;
    drucksondierung->phi_mitpolygon = kCptJa;
    drucksondierung->cu_mitpolygon = kCptJa;
    struct Fall {
        const char* wahl;
        QString titel, rf;
    };
    const std::vector<Fall> faelle = {{"Reibungswinkel", kPhiT, kPhiRf}, {"Undränierte Scherf.", kCu, kCuRf}};
    bool erster = true;
    for (const Fall& f : faelle) {
        if (erster)
            a.dialog(kWahl, kA);
        erster = false;
        auswertung(QString::fromUtf8(f.wahl));
        a.dialog(f.titel + kA, QStringLiteral("&Abbruch"), [f](TemplateDialog& d) {
            SCOPED_TRACE(f.wahl);
            const int poly = genau(d, kPoly), rf = feld(d, f.rf);
            EXPECT_TRUE(d.isChecked(poly));
            EXPECT_FALSE(d.isEnabled(rf)) << "opened with the box on";
            d.click(poly);
            EXPECT_TRUE(d.isEnabled(rf)) << "box cleared";
            d.click(poly);
            EXPECT_FALSE(d.isEnabled(rf)) << "box ticked again";
        });
    }
    hinaus();
    laufen();
}

// ---------------------------------------------------------------------------
// The cu dialog

// The cu dialog shows the CPT's values and the six default classes (name,
// bound with one decimal); everything follows "Undränierte Scherf.
// darstellen", the classes and their buttons also "Korrelation verwenden",
// the Rf limit also the polygon box, click by click.
TEST_F(CptAuswDlgPruefDialog, CuDialogFollowsItsSwitchesClickByClick)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    c.mitcu = kCptNein;
    c.rf_grenz_cu = 2.25f;
    c.gam_mittel_cu = 18.5f;
    c.konus_fak_cu = 15;
    c.szmin_cu = 10;
    c.szmax_cu = 300;
    c.dszb_cu = 25;
    c.sz_breite_cu = 3.75f;
    c.distanz_cu = 1.25f;
    const QStringList werte = {kGam,
                               kNk,
                               QStringLiteral("min. cu [kN/m²]"),
                               QStringLiteral("max. cu [kN/m²]"),
                               QStringLiteral("Teilung des Diagramms [kN/m²]"),
                               QStringLiteral("Breite des Diagramms ["),
                               QStringLiteral("Abstand zum Nachbardiagr. [")};
    const QStringList gezeigt = {QStringLiteral("18.50"), QStringLiteral("15.00"), QStringLiteral("10.00"),
                                 QStringLiteral("300.00"), QStringLiteral("25.00"), QStringLiteral("3.75"),
                                 QStringLiteral("1.25")};
    auto grund = [&](TemplateDialog& d) {
        std::vector<int> v = {genau(d, kPoly), genau(d, kKorr)};
        for (const QString& f : werte)
            v.push_back(feld(d, f));
        return v;
    };
    auto korrelation = [&](TemplateDialog& d) {
        std::vector<int> v = {genau(d, QStringLiteral("6 Werte")), genau(d, kUnter), genau(d, QStringLiteral("&speichern")),
                              genau(d, QStringLiteral("&laden")), genau(d, QStringLiteral("&sortieren"))};
        for (auto [n, cu] : klassen(d)) {
            v.push_back(n);
            v.push_back(cu);
        }
        for (int f : farbknoepfe(d))
            v.push_back(f);
        return v;
    };
    hinein(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kA, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        const int cu = genau(d, kCuAn), poly = genau(d, kPoly), korr = genau(d, kKorr), rf = feld(d, kCuRf);
        EXPECT_FALSE(d.isChecked(cu));
        EXPECT_TRUE(d.isChecked(poly));
        EXPECT_TRUE(d.isChecked(korr));
        EXPECT_TRUE(d.isChecked(genau(d, kUnter)));
        EXPECT_EQ(zeigt(d, kCuRf), QStringLiteral("2.25"));
        for (int i = 0; i < werte.size(); ++i)
            EXPECT_EQ(zeigt(d, werte[i]), gezeigt[i]) << s(werte[i]);
        EXPECT_NE(steuerelement(d, QStringLiteral("Konsistenz")), 0);
        const auto k = klassen(d);
        ASSERT_EQ(k.size(), 6u);
        const QStringList namen = {QStringLiteral("flüssig"), QStringLiteral("breiig"), QStringLiteral("weich"),
                                   QStringLiteral("steif"), QStringLiteral("halbfest"), QStringLiteral("fest")};
        const QStringList grenzen = {QStringLiteral("2.0"), QStringLiteral("20.0"), QStringLiteral("60.0"),
                                     QStringLiteral("200.0"), QStringLiteral("600.0"), QStringLiteral("2000.0")};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(d.text(k[i].first).trimmed(), namen[qsizetype(i)]);
            EXPECT_EQ(d.text(k[i].second).trimmed(), grenzen[qsizetype(i)]);
        }
        EXPECT_EQ(farbknoepfe(d).size(), 6u);

        EXPECT_TRUE(alle(d, grund(d), false, "opened off"));
        EXPECT_TRUE(alle(d, korrelation(d), false, "opened off"));
        EXPECT_FALSE(d.isEnabled(rf));
        d.click(cu); // on; polygon on, correlation on
        EXPECT_TRUE(alle(d, grund(d), true, "cu on"));
        EXPECT_TRUE(alle(d, korrelation(d), true, "cu on"));
        d.click(korr); // correlation off
        EXPECT_TRUE(alle(d, korrelation(d), false, "correlation off"));
        EXPECT_TRUE(alle(d, grund(d), true, "correlation off"));
        d.click(poly); // polygon off
        EXPECT_TRUE(d.isEnabled(rf)) << "the Rf limit with the polygon box off";
        d.click(cu); // cu off
        EXPECT_TRUE(alle(d, grund(d), false, "cu off"));
        EXPECT_TRUE(alle(d, korrelation(d), false, "cu off"));
        EXPECT_FALSE(d.isEnabled(rf)) << "the Rf limit with cu off";
        d.click(cu); // cu on, correlation still off
        EXPECT_TRUE(d.isEnabled(rf));
        EXPECT_TRUE(alle(d, korrelation(d), false, "cu on, correlation off"));
        d.click(korr); // correlation on
        EXPECT_TRUE(alle(d, korrelation(d), true, "both on"));
    });
    hinaus();
    laufen();
}

// Values typed, then an inner action ("sortieren", a count changed) shows
// the dialog again with what was typed; "Abbruch" or Escape afterwards
// puts back every value the dialog remembered and the classes.
TEST_F(CptAuswDlgPruefDialog, CuCancelAfterInnerActionsRestoresEverything)
{
    struct Fall {
        const char* name;
        bool escape;
    };
    for (const Fall& f : {Fall{"Abbruch", false}, Fall{"Escape", true}}) {
        SCOPED_TRACE(f.name);
        a = Lauf{};
        cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
        c.mitcu = kCptJa;
        tdrucksondierung& d = *drucksondierung;
        d.null_cu_konsistenz();
        d.cu_mitpolygon = kCptJa;
        d.cu_korr_konsistenz = kCptJa;
        d.cu_korr_konsistenz_darstellen = kCptJa;
        const cpt vorher = c;
        const auto klassenvorher = d.cu_konsistenz;
        QString zweitername;
        QStringList zweitewerte;
        hinein(QStringLiteral("Undränierte Scherf."));
        a.dialog(kCu + kA, QStringLiteral("&sortieren"), [&](TemplateDialog& w) {
            ankreuzen(w, kPoly, false);
            eingeben(w, kCuRf, QStringLiteral("3.5"));
            eingeben(w, kGam, QStringLiteral("19"));
            eingeben(w, kNk, QStringLiteral("12"));
            eingeben(w, QStringLiteral("min. cu [kN/m²]"), QStringLiteral("5"));
            eingeben(w, QStringLiteral("max. cu [kN/m²]"), QStringLiteral("150"));
            eingeben(w, QStringLiteral("Teilung des Diagramms [kN/m²]"), QStringLiteral("30"));
            eingeben(w, QStringLiteral("Breite des Diagramms ["), QStringLiteral("6"));
            eingeben(w, QStringLiteral("Abstand zum Nachbardiagr. ["), QStringLiteral("2"));
            ankreuzen(w, kUnter, false);
            const auto k = klassen(w);
            ASSERT_EQ(k.size(), 6u);
            EXPECT_TRUE(w.typeText(k[1].first, QStringLiteral("sehrbreiig")));
            EXPECT_TRUE(w.typeText(k[1].second, QStringLiteral("25")));
        });
        a.dialog(kCu + kA, QStringLiteral("6 Werte"), [&](TemplateDialog& w) {
            const auto k = klassen(w);
            if (k.size() > 1)
                zweitername = w.text(k[1].first).trimmed();
            zweitewerte << zeigt(w, kGam) << zeigt(w, kCuRf);
        });
        a.zahl(QStringLiteral("8"));
        a.dialog(kCu + kA, f.escape ? QString() : QStringLiteral("&Abbruch"), [&](TemplateDialog& w) {
            EXPECT_EQ(klassen(w).size(), 8u);
            ankreuzen(w, kKorr, false);
            if (f.escape)
                w.pressEscape();
        });
        hinaus();
        laufen();
        platform::clearResponders();
        EXPECT_EQ(zweitername, QStringLiteral("sehrbreiig"));
        EXPECT_EQ(zweitewerte, (QStringList{QStringLiteral("19.00"), QStringLiteral("3.50")}));
        EXPECT_EQ(c.rf_grenz_cu, vorher.rf_grenz_cu);
        EXPECT_EQ(c.gam_mittel_cu, vorher.gam_mittel_cu);
        EXPECT_EQ(c.konus_fak_cu, vorher.konus_fak_cu);
        EXPECT_EQ(c.szmin_cu, vorher.szmin_cu);
        EXPECT_EQ(c.szmax_cu, vorher.szmax_cu);
        EXPECT_EQ(c.dszb_cu, vorher.dszb_cu);
        EXPECT_EQ(c.sz_breite_cu, vorher.sz_breite_cu);
        EXPECT_EQ(c.distanz_cu, vorher.distanz_cu);
        EXPECT_EQ(d.cu_mitpolygon, kCptJa);
        EXPECT_EQ(d.cu_korr_konsistenz, kCptJa);
        EXPECT_EQ(d.cu_korr_konsistenz_darstellen, kCptJa);
        EXPECT_EQ(d.anz_cu_konsistenz, 6);
        ASSERT_GE(d.cu_konsistenz.size(), 7u);
        for (size_t i = 1; i <= 6; ++i)
            EXPECT_EQ(d.cu_konsistenz[i], klassenvorher[i]) << i;
    }
}

// OK reads each class's name and bound and sorts the classes by bound; the
// colours travel with their class. With "Korrelation verwenden" off at OK
// the classes and "Werte unter dem Diagramm darstellen" are not read, and
// the next opening shows the switch off and the class edits disabled.
TEST_F(CptAuswDlgPruefDialog, CuOkReadsTheClassesOnlyWithTheCorrelation)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    c.mitcu = kCptJa;
    tdrucksondierung& d = *drucksondierung;
    const rcolor_ext eins = d.cu_konsistenz[1].myrgb;
    hinein(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kA, QStringLiteral("&OK"), [&](TemplateDialog& w) {
        const auto k = klassen(w);
        ASSERT_EQ(k.size(), 6u);
        EXPECT_TRUE(w.typeText(k[0].first, QStringLiteral("sehr weich")));
        EXPECT_TRUE(w.typeText(k[0].second, QStringLiteral("100")));
    });
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kA, QStringLiteral("&OK"), [&](TemplateDialog& w) {
        const auto k = klassen(w);
        ASSERT_EQ(k.size(), 6u);
        // Shown sorted: breiig, weich, sehr weich, steif, ...
        EXPECT_EQ(w.text(k[0].first).trimmed(), QStringLiteral("breiig"));
        EXPECT_EQ(w.text(k[2].first).trimmed(), QStringLiteral("sehr weich"));
        EXPECT_EQ(w.text(k[2].second).trimmed(), QStringLiteral("100.0"));
        EXPECT_TRUE(w.typeText(k[5].first, QStringLiteral("hart")));
        ankreuzen(w, kUnter, false);
        ankreuzen(w, kKorr, false);
    });
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kA, QStringLiteral("&OK"), [&](TemplateDialog& w) {
        EXPECT_FALSE(w.isChecked(genau(w, kKorr)));
        EXPECT_TRUE(w.isChecked(genau(w, kUnter)));
        const auto k = klassen(w);
        ASSERT_EQ(k.size(), 6u);
        EXPECT_FALSE(w.isEnabled(k[5].first));
        EXPECT_EQ(w.text(k[5].first).trimmed(), QStringLiteral("fest"));
    });
    hinaus();
    laufen();
    EXPECT_EQ(d.cu_korr_konsistenz, kCptNein);
    EXPECT_EQ(d.cu_korr_konsistenz_darstellen, kCptJa);
    ASSERT_EQ(d.anz_cu_konsistenz, 6);
    EXPECT_EQ(d.cu_konsistenz[3].txt, QStringLiteral("sehr weich"));
    EXPECT_EQ(d.cu_konsistenz[3].cu, 100.0);
    EXPECT_EQ(d.cu_konsistenz[3].myrgb, eins);
    EXPECT_EQ(d.cu_konsistenz[6].txt, QStringLiteral("fest"));
    for (int i = 2; i <= 6; ++i)
        EXPECT_LE(d.cu_konsistenz[size_t(i - 1)].cu, d.cu_konsistenz[size_t(i)].cu) << i;
}

// The class count below 2 is refused by the number input with its message
// and asked again; a count lowered to 4 leaves the first four classes and
// shows "4 Werte" with four rows; the number input cancelled keeps the count.
TEST_F(CptAuswDlgPruefDialog, CuClassCountBelowTwoAndLowered)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    c.mitcu = kCptJa;
    const auto vorher = drucksondierung->cu_konsistenz;
    hinein(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kA, QStringLiteral("6 Werte"));
    a.zahl(QStringLiteral("1"));
    a.irgendeinebox();
    a.dialog(QStringLiteral("Werte"), QStringLiteral("&Abbruch"));
    a.dialog(kCu + kA, QStringLiteral("6 Werte"), [](TemplateDialog& w) { EXPECT_EQ(klassen(w).size(), 6u); });
    a.zahl(QStringLiteral("4"));
    QStringList gezeigt;
    size_t zeilen = 0;
    a.dialog(kCu + kA, QStringLiteral("&OK"), [&](TemplateDialog& w) {
        for (int id : w.ids())
            gezeigt << lesbar(w.text(id));
        zeilen = klassen(w).size();
    });
    hinaus();
    laufen();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_TRUE(b[0].text.contains(QStringLiteral("Zahl ist zu klein !"))) << s(b[0].text);
    EXPECT_TRUE(b[0].text.contains(QStringLiteral("minimal = 2"))) << s(b[0].text);
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("4 Werte"))) << s(gezeigt.join(u'/'));
    EXPECT_EQ(zeilen, 4u);
    ASSERT_EQ(drucksondierung->anz_cu_konsistenz, 4);
    for (size_t i = 1; i <= 4; ++i)
        EXPECT_EQ(drucksondierung->cu_konsistenz[i], vorher[i]) << i;
}

// ---------------------------------------------------------------------------
// The Es(Rf) table dialog

// Ten rows: the first page shows rows 1..8 with three decimals under the
// heads; "vor" shows rows 3..10, "zurück" rows 1..8 again; what was typed
// on a page is taken by the next button; "Abbruch" drops only the page
// then shown; the closing check makes a factor 0 into 0.01 with its
// message.
TEST_F(CptAuswDlgPruefDialog, EsTablePagesTakeWhatWasTypedUntilAbbruch)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    c.anzrfes = 10;
    c.bisfaktabrfes[9] = {120.0f, 0.8f};
    c.bisfaktabrfes[10] = {150.0f, 0.5f};
    QList<int> seite1, seite2, seite3;
    zummenue(kA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kA, QStringLiteral("&vor"), [&](TemplateDialog& d) {
        seite1 = zeilennummern(d);
        for (const QString& k : {QStringLiteral("Nr"), QStringLiteral("- Rf [%]"), QStringLiteral("Es-Faktor [-]"),
                                 QStringLiteral("&zurück"), QStringLiteral("&Sortieren"),
                                 QStringLiteral("Anzahl Werte &ändern"), QStringLiteral("Es(Rf) &laden"),
                                 QStringLiteral("Es(Rf) &speichern"), QStringLiteral("&Abbruch")})
            EXPECT_NE(steuerelement(d, k), 0) << s(k);
        EXPECT_TRUE(d.isDefaultButton(genau(d, QStringLiteral("&fertig"))));
        const auto [bis, fak] = zeile(d, 1);
        EXPECT_EQ(d.text(bis).trimmed(), QStringLiteral("0.500"));
        EXPECT_EQ(d.text(fak).trimmed(), QStringLiteral("6.000"));
        EXPECT_TRUE(d.typeText(zeile(d, 2).second, QStringLiteral("4.5")));
    });
    a.dialog(kMenue + kA, QStringLiteral("&zurück"), [&](TemplateDialog& d) {
        seite2 = zeilennummern(d);
        EXPECT_EQ(d.text(zeile(d, 10).first).trimmed(), QStringLiteral("150.000"));
        EXPECT_TRUE(d.typeText(zeile(d, 10).second, QStringLiteral("0.75")));
        EXPECT_TRUE(d.typeText(zeile(d, 3).second, QStringLiteral("0")));
    });
    a.dialog(kMenue + kA, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        seite3 = zeilennummern(d);
        EXPECT_EQ(d.text(zeile(d, 2).second).trimmed(), QStringLiteral("4.500"));
        EXPECT_EQ(d.text(zeile(d, 3).second).trimmed(), QStringLiteral("0.000"));
        EXPECT_TRUE(d.typeText(zeile(d, 1).second, QStringLiteral("9")));
    });
    a.box(QStringLiteral("OK"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();
    EXPECT_EQ(seite1, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(seite2, (QList<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(seite3, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Faktor Es <= 0.0 !|Auf 0.01 gesetzt !"));
    ASSERT_EQ(c.anzrfes, 10);
    EXPECT_EQ(c.bisfaktabrfes[1], (bisfak{0.5f, 6.0f}));  // typed on the cancelled page
    EXPECT_EQ(c.bisfaktabrfes[2], (bisfak{0.8f, 4.5f}));  // typed on page 1, taken by "vor"
    EXPECT_EQ(c.bisfaktabrfes[3], (bisfak{1.2f, 0.01f})); // 0, then the check
    EXPECT_EQ(c.bisfaktabrfes[10], (bisfak{150.0f, 0.75f}));
}

// "Sortieren" checks and sorts at once and the page shows the sorted rows;
// the count raised to 14 brings six empty rows that the closing check sets
// to 0.01, one message each, sorted before the others; the count 0 is
// refused by the number input with its message.
TEST_F(CptAuswDlgPruefDialog, EsTableSortButtonAndTheCountAtItsEnds)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    QStringList sortiert;
    QList<int> nachanzahl;
    zummenue(kA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kA, QStringLiteral("&Sortieren"),
             [](TemplateDialog& d) { EXPECT_TRUE(d.typeText(zeile(d, 1).first, QStringLiteral("3"))); });
    a.dialog(kMenue + kA, QStringLiteral("Anzahl Werte &ändern"), [&](TemplateDialog& d) {
        for (int i : {1, 5})
            sortiert << d.text(zeile(d, i).first).trimmed() << d.text(zeile(d, i).second).trimmed();
    });
    a.zahl(QStringLiteral("0"));
    a.irgendeinebox();
    a.zahl(QStringLiteral("14"));
    a.dialog(kMenue + kA, QStringLiteral("&fertig"), [&](TemplateDialog& d) { nachanzahl = zeilennummern(d); });
    for (int i = 0; i < 6; ++i)
        a.box(QStringLiteral("OK"));
    hinaus();
    laufen();
    EXPECT_EQ(sortiert, (QStringList{QStringLiteral("0.800"), QStringLiteral("5.000"), QStringLiteral("3.000"),
                                     QStringLiteral("6.000")}));
    EXPECT_EQ(nachanzahl, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 7u) << a.alles();
    EXPECT_TRUE(b[0].text.contains(QStringLiteral("Zahl ist zu klein !"))) << s(b[0].text);
    EXPECT_TRUE(b[0].text.contains(QStringLiteral("minimal = 1"))) << s(b[0].text);
    for (size_t i = 1; i < 7; ++i)
        EXPECT_EQ(b[i].text, QStringLiteral("Faktor Es <= 0.0 !|Auf 0.01 gesetzt !")) << i;
    ASSERT_EQ(c.anzrfes, 14);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(c.bisfaktabrfes[size_t(i)], (bisfak{0.0f, 0.01f})) << i;
    // The eight rows of before, row 1 now bound 3 with factor 6, sorted.
    const std::vector<bisfak> rest = {{0.8f, 5.0f}, {1.2f, 3.5f}, {1.6f, 2.5f}, {2.5f, 2.0f},
                                      {3.0f, 6.0f}, {3.5f, 2.0f}, {4.5f, 1.5f}, {99.9f, 1.0f}};
    for (size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(c.bisfaktabrfes[7 + i], rest[i]) << 7 + i;
}

// ---------------------------------------------------------------------------
// Undo and the document

class CptAuswDlgPruefUndo : public CptAuswDlgPruefDialog
{
};

// A menu pass whose evaluation dialogs were left with OK is one undo step:
// undo brings back the values before it (the CPT's, the Es(Rf) table's and
// the classes'), redo the changed ones; the document is marked unsaved.
TEST_F(CptAuswDlgPruefUndo, OkIsOneUndoStep)
{
    cpt& c0 = messcpt(1, kA, {{1, 10, 0.1f}});
    c0.mites = kCptJa;
    c0.mitcu = kCptJa;
    const QByteArray vorher = ohneendblanks(dokumentbytes());
    hinein(QStringLiteral("Steifemodul"));
    a.dialog(kEsT + kA, QStringLiteral("&OK"),
             [](TemplateDialog& d) { eingeben(d, QStringLiteral("max. Steifemodul [MN/m²]"), QStringLiteral("70")); });
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kA, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, kGam, QStringLiteral("17"));
        const auto k = klassen(d);
        ASSERT_EQ(k.size(), 6u);
        EXPECT_TRUE(d.typeText(k[2].first, QStringLiteral("mittel")));
    });
    a.dialog(kMenue + kA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kA, QStringLiteral("&fertig"),
             [](TemplateDialog& d) { EXPECT_TRUE(d.typeText(zeile(d, 4).second, QStringLiteral("2.75"))); });
    hinaus();
    laufen();
    EXPECT_FALSE(datengesichert);
    auto pruefen = [](bool neu, const char* wann) {
        SCOPED_TRACE(wann);
        ASSERT_GE(drucksondierung->cptct, 1);
        const cpt& c = *drucksondierung->slot(1);
        EXPECT_EQ(c.szmaxes, neu ? 70.0f : 40.0f);
        EXPECT_EQ(c.gam_mittel_cu, neu ? 17.0f : 10.0f);
        EXPECT_EQ(c.bisfaktabrfes[4].faktor, neu ? 2.75f : 2.5f);
        EXPECT_EQ(drucksondierung->cu_konsistenz[3].txt, neu ? QStringLiteral("mittel") : QStringLiteral("weich"));
    };
    pruefen(true, "after OK");
    befehlausfuehren(kRueckgaengig);
    pruefen(false, "undone");
    EXPECT_TRUE(gleich(ohneendblanks(dokumentbytes()), vorher));
    befehlausfuehren(kWiederholen);
    pruefen(true, "redone");
}

// Each evaluation dialog left with "Abbruch" or Escape after typing leaves
// the document as it was.
TEST_F(CptAuswDlgPruefUndo, CancelAndEscapeLeaveTheDocument)
{
    struct Fall {
        const char* wahl;
        QString titel;
        QString feld;
        QString schalter;
        bool escape;
    };
    const std::vector<Fall> faelle = {
        {"Steifemodul", kEsT, QStringLiteral("max. Steifemodul [MN/m²]"), kEsAn, false},
        {"Steifemodul", kEsT, QStringLiteral("Teilung des Diagramms [MN/m²]"), kEsAn, true},
        {"Reibungswinkel", kPhiT, QStringLiteral("max. Reibungswinkel [°]"), kPhiAn, false},
        {"Reibungswinkel", kPhiT, QStringLiteral("min. Reibungswinkel [°]"), kPhiAn, true},
        {"Undränierte Scherf.", kCu, kGam, kCuAn, false},
        {"Undränierte Scherf.", kCu, kNk, kCuAn, true},
    };
    messcpt(1, kA, {{1, 10, 0.1f}, {2, 2, 0.1f}});
    const QByteArray vorher = ohneendblanks(dokumentbytes());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.wahl) + (f.escape ? " Escape" : " Abbruch"));
        a = Lauf{};
        hinein(QString::fromUtf8(f.wahl));
        a.dialog(f.titel + kA, f.escape ? QString() : QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            ankreuzen(d, f.schalter, true);
            eingeben(d, f.feld, QStringLiteral("33"));
            if (f.escape)
                d.pressEscape();
        });
        hinaus();
        laufen();
        platform::clearResponders();
        EXPECT_TRUE(gleich(ohneendblanks(dokumentbytes()), vorher));
    }
}

// ---------------------------------------------------------------------------
// What the sheet shows

class CptAuswDlgPruefBild : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        LogTest::SetUp();
        blatthoehe = bezugsblatthoehe = 297;
        blattfaktor = 1;
        relrandlinks = relrandrechts = relrandunten = relrandoben = 0;
        unterebildrand = 75;
        rechterrand = 100;
        if (!drucksondierung->slot(1)) {
            ASSERT_TRUE(drucksondierung->cptanlegen(1));
        }
        drucksondierung->cptct = 1;
        c = drucksondierung->slot(1);
        c->bez = kA;
        c->hoehetext = QStringLiteral("NN");
        c->hoehe = 100;
        c->xpos = 10;
        c->szt = 6;
        c->anzwerte = 3;
        const float w[3][3] = {{1, 2, 0.1f}, {2, 3, 0.1f}, {3, 4, 0.12f}};
        for (int i = 0; i < 3; ++i) {
            c->tiefe[i + 1] = w[i][0];
            c->druck[i + 1] = w[i][1];
            c->reib[i + 1] = w[i][2];
        }
        datengesichert = true;
    }
    void TearDown() override
    {
        LogTest::TearDown();
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used: " << a.alles();
        platform::clearResponders();
        programmabbauen();
    }
    /// The texts the CPTs draw, each as one line of characters.
    QStringList texte()
    {
        start();
        logtest::Textprotokoll t(trace);
        EXPECT_TRUE(drucksondierung->paint());
        return t.texte();
    }
    static bool hat(const QStringList& t, const QString& was)
    {
        for (const QString& z : t)
            if (z.contains(was))
                return true;
        return false;
    }
    Lauf a;
    cpt* c = nullptr;
};

// The cu dialog: the diagram switched on with a class renamed and its bound
// changed brings the class into the table under the diagram; the Es dialog:
// the diagram and its alpha table switched on show the factor typed in the
// Es(Rf) table dialog with two decimals.
TEST_F(CptAuswDlgPruefBild, WhatTheDialogsSetIsDrawn)
{
    const QStringList vorher = texte();
    EXPECT_FALSE(hat(vorher, QStringLiteral("sehr weich")));
    a.dialog(kWahl, kA);
    a.dialog(kMenue, QStringLiteral("Es / phi / cu"));
    a.dialog(kWas, QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kA, QStringLiteral("&OK"), [](TemplateDialog& d) {
        ankreuzen(d, kCuAn, true);
        ankreuzen(d, kKorr, true);
        ankreuzen(d, kUnter, true);
        const auto k = klassen(d);
        ASSERT_EQ(k.size(), 6u);
        EXPECT_TRUE(d.typeText(k[2].first, QStringLiteral("sehr weich")));
        EXPECT_TRUE(d.typeText(k[2].second, QStringLiteral("65")));
    });
    a.dialog(kMenue, QStringLiteral("Es / phi / cu"));
    a.dialog(kWas, QStringLiteral("Steifemodul"));
    a.dialog(kEsT + kA, QStringLiteral("&OK"), [](TemplateDialog& d) {
        ankreuzen(d, kEsAn, true);
        d.click(genau(d, kEsRf));
        ankreuzen(d, kUnter, true);
    });
    a.dialog(kMenue, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kA, QStringLiteral("&fertig"),
             [](TemplateDialog& d) { EXPECT_TRUE(d.typeText(zeile(d, 1).second, QStringLiteral("6.125"))); });
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    befehlausfuehren(309);
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    EXPECT_EQ(drucksondierung->cu_konsistenz[3].txt, QStringLiteral("sehr weich"));
    const QStringList t = texte();
    EXPECT_TRUE(hat(t, QStringLiteral("sehr weich"))) << s(t.join(u'/'));
    EXPECT_TRUE(hat(t, QStringLiteral("< 65.0"))) << s(t.join(u'/'));
    EXPECT_FALSE(hat(t, QStringLiteral("< 60.0"))) << s(t.join(u'/'));
    EXPECT_TRUE(hat(t, QStringLiteral("6.13")) || hat(t, QStringLiteral("6.12"))) << s(t.join(u'/'));
}

} // namespace
