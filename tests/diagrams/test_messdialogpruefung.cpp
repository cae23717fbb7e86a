// The dialogs of the measured-value diagrams control by control: what each
// field shows when its dialog opens, which size edits its check boxes switch
// on and off, what the next opening shows after OK and after a cancel, the
// undo steps the dialogs leave, the values dialog's page layout and its
// sorting, and the names as the dialogs keep them (trailing blanks and all)
// on the sheet and through the document.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/messwert.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/blockzeilen.h"

#include "tests/diagrams/messnutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/goldentrace.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;
using messnutzer::feld;
using messnutzer::klick;
using messnutzer::s;
using messnutzer::tippen;

using messnutzer::blanks;
using messnutzer::Zeile;
using messnutzer::zeilen;

/// "first..last" of the pairs a values dialog shows ("" when none).
QString seite(TemplateDialog& d)
{
    const auto z = zeilen(d);
    return z.empty() ? QString() : QStringLiteral("%1..%2").arg(z.front().nr).arg(z.back().nr);
}

/// The measured-value block as the document would hold it now.
QByteArray block()
{
    const bool vorher = messwert->save;
    Speicherziel z;
    messwert->speichern(z, false);
    messwert->save = vorher;
    return z.daten();
}

/// The control whose caption contains `teil` (0 when none).
int mittext(TemplateDialog& d, const QString& teil)
{
    for (int id : d.ids())
        if (d.text(id).contains(teil))
            return id;
    return 0;
}

/// The size edit that belongs to a labelling check box: the box, its label
/// "Schriftgröße [mm]:" and then the edit.
int groesse(TemplateDialog& d, const QString& box)
{
    const int id = steuerelement(d, box);
    EXPECT_NE(id, 0) << "no check box " << s(box);
    if (!id)
        return 0;
    EXPECT_EQ(lesbar(d.text(id + 1)), QStringLiteral("Schriftgröße [mm]:"));
    return id + 2;
}

/// What a base-data dialog showed when it opened.
struct Grundbild {
    QString titel;
    bool dianame = false, rechts = false, tiefe = false, werte = false;
    bool tiefegroesseoffen = false, wertegroesseoffen = false;
    QString name, messname, x, hoehe, versatz, breite, tiefe_, dtiefe, min, max, delta, balken;
    QString tiefegroesse, wertegroesse;
    bool hatdelta = false, okstandard = false;
};

Grundbild ablesen(TemplateDialog& d)
{
    Grundbild g;
    auto zahl = [&](const QString& label) {
        const int id = steuerelement(d, label);
        return id ? d.text(id + 1).trimmed() : QStringLiteral("<fehlt>");
    };
    const QString e = QStringLiteral(" [m]");
    g.titel = d.title();
    const int dn = steuerelement(d, QStringLiteral("Bezeichnung Diagramm"));
    g.dianame = dn && d.isChecked(dn);
    g.name = dn ? d.text(dn + 1) : QString();
    g.messname = d.text(feld(d, QStringLiteral("Bezeichnung Messwert")));
    g.x = zahl(QStringLiteral("x") + e);
    g.hoehe = zahl(QStringLiteral("Höhe ") + e);
    g.versatz = zahl(QStringLiteral("Höhenversatz ") + e);
    g.breite = zahl(QStringLiteral("Diagrammbreite") + e);
    g.tiefe_ = zahl(QStringLiteral("Diagrammtiefe") + e);
    g.dtiefe = zahl(QStringLiteral("Delta Tiefe") + e);
    g.min = zahl(QStringLiteral("minimaler Messwert"));
    g.max = zahl(QStringLiteral("maximaler Messwert"));
    g.hatdelta = steuerelement(d, QStringLiteral("Delta Messwert")) != 0;
    if (g.hatdelta)
        g.delta = zahl(QStringLiteral("Delta Messwert"));
    g.balken = zahl(QStringLiteral("Balkenbreite") + e);
    g.rechts = d.isChecked(steuerelement(d, QStringLiteral("&Diagramm nach rechts")));
    g.tiefe = d.isChecked(steuerelement(d, QStringLiteral("&Tiefe beschriften")));
    g.werte = d.isChecked(steuerelement(d, QStringLiteral("&Messwerte beschriften")));
    const int tg = groesse(d, QStringLiteral("&Tiefe beschriften"));
    const int wg = groesse(d, QStringLiteral("&Messwerte beschriften"));
    g.tiefegroesse = d.text(tg).trimmed();
    g.wertegroesse = d.text(wg).trimmed();
    g.tiefegroesseoffen = d.isEnabled(tg);
    g.wertegroesseoffen = d.isEnabled(wg);
    g.okstandard = d.isDefaultButton(steuerelement(d, QStringLiteral("&OK")));
    return g;
}

class MessDlgPruef : public messnutzer::MessTest
{
  protected:
    /// The next dialog: `vorher` acts on it, then Escape.
    void escape(std::function<void(TemplateDialog&)> vorher = {})
    {
        platform::queueResponder([vorher](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            if (vorher)
                vorher(d);
            d.pressEscape();
            return 0;
        });
    }

    /// The base data of diagram `diagramm` through the editor: `vorher`
    /// acts on the dialog, then `knopf` closes it.
    void grunddaten(const QString& diagramm, std::function<void(TemplateDialog&)> vorher,
                    const QString& knopf = QStringLiteral("&OK"))
    {
        editor(diagramm, [&] {
            dann(QStringLiteral("&Grunddaten"));
            dann(knopf, vorher);
        });
    }

    /// What the base data of the diagram behind chooser button `diagramm`
    /// show now (closed with "&Abbruch").
    Grundbild grundbild(const QString& diagramm = QStringLiteral("Nr. 1"))
    {
        Grundbild g;
        grunddaten(
            diagramm, [&](TemplateDialog& d) { g = ablesen(d); }, QStringLiteral("&Abbruch"));
        return g;
    }

    /// Pairs set into diagram 1 as a document could hold them.
    void paare(const std::vector<std::pair<float, float>>& z)
    {
        twerte_umesswer& r = messwert->rec(1);
        r.anzwerte = int(z.size());
        for (size_t i = 0; i < z.size(); ++i) {
            r.t[int(i) + 1] = z[i].first;
            r.mw[int(i) + 1] = z[i].second;
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Base data

// Every field of the base data shows the record when the dialog opens: the
// texts padded to their edit lengths, the lengths and values with three
// decimals, the logarithmic minimum in exponent form and no step on that
// axis, the check boxes as the switches stand and the size edits in
// millimetres, open only while their box is ticked.
TEST_F(MessDlgPruef, BaseDataOpenShowsEveryFieldOfTheRecord)
{
    neue(1);
    twerte_umesswer& r = messwert->rec(1);
    r.diagrammname = QStringLiteral("Probe");
    r.messname = QStringLiteral("w [%]");
    r.g.links = 1.5;
    r.g.oben = 102.25;
    r.g.doben = -0.5;
    r.g.breite = 3;
    r.g.hoehe = 6;
    r.dhoehe = 0.75;
    r.minmesswert = 2;
    r.maxmesswert = 12;
    r.dmesswert = 2.5;
    r.minlogmesswert = 0.02;
    r.balkenbreite = 0.3;
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 5;
    r.rmag_achsen = 30;
    r.mitmesswerten = 6;
    r.rmag_messwerte = 40;

    Grundbild g = grundbild(QStringLiteral("Probe"));
    EXPECT_EQ(g.titel, QStringLiteral("Messwertdiagramm: Probe"));
    EXPECT_FALSE(g.dianame);
    EXPECT_EQ(g.name.trimmed(), QStringLiteral("Probe"));
    EXPECT_EQ(g.messname.trimmed(), QStringLiteral("w [%]"));
    EXPECT_EQ(g.x, QStringLiteral("1.500"));
    EXPECT_EQ(g.hoehe, QStringLiteral("102.250"));
    EXPECT_EQ(g.versatz, QStringLiteral("-0.500"));
    EXPECT_EQ(g.breite, QStringLiteral("3.000"));
    EXPECT_EQ(g.tiefe_, QStringLiteral("6.000"));
    EXPECT_EQ(g.dtiefe, QStringLiteral("0.750"));
    EXPECT_EQ(g.min, QStringLiteral("2.000"));
    EXPECT_EQ(g.max, QStringLiteral("12.000"));
    EXPECT_TRUE(g.hatdelta);
    EXPECT_EQ(g.delta, QStringLiteral("2.500"));
    EXPECT_EQ(g.balken, QStringLiteral("0.300"));
    EXPECT_FALSE(g.rechts);
    EXPECT_TRUE(g.tiefe);
    EXPECT_EQ(g.tiefegroesse, QStringLiteral("3.0"));
    EXPECT_TRUE(g.tiefegroesseoffen);
    EXPECT_FALSE(g.werte);
    EXPECT_EQ(g.wertegroesse, QStringLiteral("4.0"));
    EXPECT_FALSE(g.wertegroesseoffen) << "the value labels are off, so is their size";
    EXPECT_TRUE(g.okstandard);

    // On a logarithmic axis the minimum row shows the logarithmic start in
    // exponent form, and there is no step.
    r.logarithmisch = 5;
    r.booldianame = 5;
    r.boolrechts = 5;
    r.booltiefe = 6;
    r.mitmesswerten = 5;
    g = grundbild(QStringLiteral("Probe"));
    EXPECT_TRUE(g.min.contains(QLatin1Char('E'), Qt::CaseInsensitive)) << s(g.min);
    EXPECT_NEAR(g.min.toDouble(), 0.02, 1e-12) << s(g.min);
    EXPECT_EQ(g.max, QStringLiteral("12.000"));
    EXPECT_FALSE(g.hatdelta);
    EXPECT_TRUE(g.dianame);
    EXPECT_TRUE(g.rechts);
    EXPECT_FALSE(g.tiefe);
    EXPECT_FALSE(g.tiefegroesseoffen);
    EXPECT_TRUE(g.werte);
    EXPECT_TRUE(g.wertegroesseoffen);
}

// The size edits follow their check boxes click by click; a size typed
// while its box was ticked is not taken when the box ends unticked. The
// next opening shows the switches and sizes as OK left them.
TEST_F(MessDlgPruef, SizeEditsFollowTheirCheckBoxes)
{
    neue(1);
    ASSERT_EQ(messwert->rec(1).booltiefe, 5);
    ASSERT_EQ(messwert->rec(1).mitmesswerten, 6);
    grunddaten(QStringLiteral("Nr. 1"), [](TemplateDialog& d) {
        const int tiefe = steuerelement(d, QStringLiteral("&Tiefe beschriften"));
        const int werte = steuerelement(d, QStringLiteral("&Messwerte beschriften"));
        const int tg = groesse(d, QStringLiteral("&Tiefe beschriften"));
        const int wg = groesse(d, QStringLiteral("&Messwerte beschriften"));
        EXPECT_TRUE(d.isEnabled(tg));
        EXPECT_FALSE(d.isEnabled(wg));
        EXPECT_TRUE(d.typeText(tg, QStringLiteral("3.5")));
        d.click(tiefe);
        EXPECT_FALSE(d.isChecked(tiefe));
        EXPECT_FALSE(d.isEnabled(tg)) << "first click on \"Tiefe beschriften\"";
        EXPECT_FALSE(d.isEnabled(wg)) << "the other size keeps its state";
        d.click(werte);
        EXPECT_TRUE(d.isEnabled(wg)) << "first click on \"Messwerte beschriften\"";
        EXPECT_FALSE(d.isEnabled(tg));
        d.click(tiefe);
        EXPECT_TRUE(d.isEnabled(tg)) << "second click on \"Tiefe beschriften\"";
        d.click(werte);
        EXPECT_FALSE(d.isEnabled(wg)) << "second click on \"Messwerte beschriften\"";
        d.click(werte);
        EXPECT_TRUE(d.typeText(wg, QStringLiteral("1.5")));
        d.click(tiefe); // ends unticked with 3.5 typed
    });
    const twerte_umesswer& r = messwert->rec(1);
    EXPECT_EQ(r.booltiefe, 6);
    EXPECT_DOUBLE_EQ(r.rmag_achsen, 25) << "the size of unticked depth labels is not taken";
    EXPECT_EQ(r.mitmesswerten, 5);
    EXPECT_NEAR(r.rmag_messwerte, 15, 1e-9);

    const Grundbild g = grundbild();
    EXPECT_FALSE(g.tiefe);
    EXPECT_FALSE(g.tiefegroesseoffen);
    EXPECT_EQ(g.tiefegroesse, QStringLiteral("2.5"));
    EXPECT_TRUE(g.werte);
    EXPECT_TRUE(g.wertegroesseoffen);
    EXPECT_EQ(g.wertegroesse, QStringLiteral("1.5"));
}

// What the next opening shows: after "&Abbruch" and after Escape the values
// of before; after "&OK" the values typed.
TEST_F(MessDlgPruef, NextOpeningShowsWhatOkKeptAndNothingOfACancel)
{
    neue(1);
    const Grundbild vorher = grundbild();
    auto aendern = [](TemplateDialog& d) {
        const int dn = steuerelement(d, QStringLiteral("Bezeichnung Diagramm"));
        d.click(dn);
        EXPECT_TRUE(d.typeText(dn + 1, QStringLiteral("B 12")));
        tippen(d, QStringLiteral("Bezeichnung Messwert"), QStringLiteral("Ic [-]"));
        tippen(d, QStringLiteral("x [m]"), QStringLiteral("4"));
        tippen(d, QStringLiteral("Höhe  [m]"), QStringLiteral("50.5"));
        tippen(d, QStringLiteral("minimaler Messwert"), QStringLiteral("1"));
        tippen(d, QStringLiteral("maximaler Messwert"), QStringLiteral("3"));
        tippen(d, QStringLiteral("Delta Messwert"), QStringLiteral("0.5"));
        klick(d, QStringLiteral("&Diagramm nach rechts"));
    };
    for (const bool mitescape : {false, true}) {
        SCOPED_TRACE(mitescape ? "Escape" : "Abbruch");
        if (mitescape)
            editor(QStringLiteral("Nr. 1"), [&] {
                dann(QStringLiteral("&Grunddaten"));
                escape(aendern);
            });
        else
            grunddaten(QStringLiteral("Nr. 1"), aendern, QStringLiteral("&Abbruch"));
        const Grundbild g = grundbild();
        EXPECT_EQ(g.name, vorher.name);
        EXPECT_EQ(g.messname, vorher.messname);
        EXPECT_EQ(g.dianame, vorher.dianame);
        EXPECT_EQ(g.x, vorher.x);
        EXPECT_EQ(g.hoehe, vorher.hoehe);
        EXPECT_EQ(g.min, vorher.min);
        EXPECT_EQ(g.max, vorher.max);
        EXPECT_EQ(g.delta, vorher.delta);
        EXPECT_EQ(g.rechts, vorher.rechts);
    }
    grunddaten(QStringLiteral("Nr. 1"), aendern);
    const Grundbild g = grundbild(QStringLiteral("B 12"));
    EXPECT_EQ(g.titel, QStringLiteral("Messwertdiagramm: B 12"));
    EXPECT_FALSE(g.dianame);
    EXPECT_EQ(g.name.trimmed(), QStringLiteral("B 12"));
    EXPECT_EQ(g.messname.trimmed(), QStringLiteral("Ic [-]"));
    EXPECT_EQ(g.x, QStringLiteral("4.000"));
    EXPECT_EQ(g.hoehe, QStringLiteral("50.500"));
    EXPECT_EQ(g.min, QStringLiteral("1.000"));
    EXPECT_EQ(g.max, QStringLiteral("3.000"));
    EXPECT_EQ(g.delta, QStringLiteral("0.500"));
    EXPECT_FALSE(g.rechts);
}

// "&OK" in the base data is one undo step, taken after the item dialog has
// taken over its axis and form switches; "&Abbruch" leaves no undo step.
TEST_F(MessDlgPruef, BaseDataOkIsOneUndoStep)
{
    neue(1);
    const QByteArray anfang = block();
    // Item dialog: polyline, then the base data with x 7.
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Grunddaten"), [](TemplateDialog& d) { klick(d, QStringLiteral("L&iniendiagramm")); });
        dann(QStringLiteral("&OK"), [](TemplateDialog& d) { tippen(d, QStringLiteral("x [m]"), QStringLiteral("7")); });
    });
    ASSERT_EQ(messwert->rec(1).liniendiagramm, 5);
    ASSERT_DOUBLE_EQ(messwert->rec(1).g.links, 7);
    ASSERT_TRUE(rueckgaengig->undogeht());
    befehl(201);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.links, 0) << "the undo takes back the base data";
    EXPECT_EQ(messwert->rec(1).liniendiagramm, 5) << "but not the choice made before them";
    befehl(201);
    EXPECT_EQ(messwert->rec(1).liniendiagramm, 6);
    EXPECT_EQ(block(), anfang);

    // A cancelled base data after a switch: one undo gives the start back.
    hclientfenster->sendCommand(101);
    datengesichert = true;
    neue(1);
    const QByteArray anfang2 = block();
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Grunddaten"), [](TemplateDialog& d) { klick(d, QStringLiteral("l&ogarithmisch")); });
        dann(QStringLiteral("&Abbruch"),
             [](TemplateDialog& d) { tippen(d, QStringLiteral("x [m]"), QStringLiteral("9")); });
    });
    ASSERT_EQ(messwert->rec(1).logarithmisch, 5);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.links, 0);
    befehl(201);
    EXPECT_EQ(block(), anfang2) << "one undo takes back the whole editor run";
}

// ---------------------------------------------------------------------------
// Item dialog

// The item dialog shows the form, the axis and the text under the diagram
// as the record holds them; "&fertig" keeps a new choice, Escape drops it,
// and the next opening shows what was kept.
TEST_F(MessDlgPruef, ItemDialogShowsTheRecordAndKeepsTheChoice)
{
    neue(1);
    twerte_umesswer& r = messwert->rec(1);
    r.liniendiagramm = 5;
    r.logarithmisch = 5;
    r.textunter = QStringLiteral("oben#unten");

    struct Bild {
        bool balken, linie, linear, log, fertigstandard;
        QString text;
    };
    auto ablesen = [](TemplateDialog& d) {
        Bild b{};
        b.balken = d.isChecked(steuerelement(d, QStringLiteral("&Balkendiagramm")));
        b.linie = d.isChecked(steuerelement(d, QStringLiteral("L&iniendiagramm")));
        b.linear = d.isChecked(steuerelement(d, QStringLiteral("l&inear")));
        b.log = d.isChecked(steuerelement(d, QStringLiteral("l&ogarithmisch")));
        b.fertigstandard = d.isDefaultButton(steuerelement(d, QStringLiteral("&fertig")));
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                b.text = d.text(id);
        return b;
    };
    auto zeigen = [&] {
        Bild b{};
        dann(QStringLiteral("Nr. 1"));
        escape([&](TemplateDialog& d) { b = ablesen(d); }); // ends the editor
        befehl(310);
        return b;
    };

    Bild b = zeigen();
    EXPECT_FALSE(b.balken);
    EXPECT_TRUE(b.linie);
    EXPECT_FALSE(b.linear);
    EXPECT_TRUE(b.log);
    EXPECT_TRUE(b.fertigstandard);
    EXPECT_EQ(b.text.trimmed(), QStringLiteral("oben#unten"));

    // Escape after new choices: nothing kept.
    dann(QStringLiteral("Nr. 1"));
    escape([](TemplateDialog& d) {
        klick(d, QStringLiteral("&Balkendiagramm"));
        klick(d, QStringLiteral("l&inear"));
        EXPECT_TRUE(d.isChecked(steuerelement(d, QStringLiteral("&Balkendiagramm"))));
        EXPECT_FALSE(d.isChecked(steuerelement(d, QStringLiteral("L&iniendiagramm"))))
            << "the radio pair switches over";
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                d.typeText(id, QStringLiteral("weg"));
    });
    befehl(310);
    EXPECT_EQ(r.liniendiagramm, 5);
    EXPECT_EQ(r.logarithmisch, 5);
    EXPECT_EQ(r.textunter, QStringLiteral("oben#unten"));

    // "&fertig" keeps them.
    dann(QStringLiteral("Nr. 1"));
    dann(QStringLiteral("&fertig"), [](TemplateDialog& d) {
        klick(d, QStringLiteral("&Balkendiagramm"));
        klick(d, QStringLiteral("l&inear"));
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                d.typeText(id, QStringLiteral("Probe 3"));
    });
    dann(QStringLiteral("zur &Menüleiste"));
    befehl(310);
    EXPECT_EQ(r.liniendiagramm, 6);
    EXPECT_EQ(r.logarithmisch, 6);
    EXPECT_EQ(r.textunter.trimmed(), QStringLiteral("Probe 3"));
    b = zeigen();
    EXPECT_TRUE(b.balken);
    EXPECT_FALSE(b.linie);
    EXPECT_TRUE(b.linear);
    EXPECT_FALSE(b.log);
    EXPECT_EQ(b.text.trimmed(), QStringLiteral("Probe 3"));

    // The base data follow the axis chosen in the item dialog in the same
    // run: the linear minimum and the step, or the logarithmic start alone.
    bool delta = true;
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Grunddaten"), [](TemplateDialog& d) { klick(d, QStringLiteral("l&ogarithmisch")); });
        dann(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            delta = steuerelement(d, QStringLiteral("Delta Messwert")) != 0;
        });
    });
    EXPECT_FALSE(delta) << "no step on the logarithmic axis just chosen";
}

// ---------------------------------------------------------------------------
// Pen dialog

// The pen dialog shows the width with two decimals; the next opening shows
// the width "&OK" kept and not one a plain "&Abbruch" dropped. A width
// typed before "&Stiftfarbe ändern" is taken then, so a later "&Abbruch"
// keeps it.
TEST_F(MessDlgPruef, PenDialogShowsTheWidthItKept)
{
    neue(1);
    auto stift = [&](std::function<void()> plan) {
        editor(QStringLiteral("Nr. 1"), [&] {
            dann(QStringLiteral("L&inienstift"));
            plan();
        });
    };
    auto breite = [](TemplateDialog& d) { return d.text(feld(d, QStringLiteral("Breite [mm]:"))).trimmed(); };
    QString gezeigt;
    stift([&] { dann(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { gezeigt = breite(d); }); });
    EXPECT_EQ(gezeigt, QStringLiteral("0.40"));

    stift([&] {
        dann(QStringLiteral("&Abbruch"),
             [&](TemplateDialog& d) { tippen(d, QStringLiteral("Breite [mm]:"), QStringLiteral("5")); });
    });
    EXPECT_FLOAT_EQ(messwert->rec(1).stift.penwidth, 0.4f);

    stift([&] {
        dann(QStringLiteral("&OK"),
             [&](TemplateDialog& d) { tippen(d, QStringLiteral("Breite [mm]:"), QStringLiteral("2.5")); });
    });
    stift([&] { dann(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { gezeigt = breite(d); }); });
    EXPECT_EQ(gezeigt, QStringLiteral("2.50"));

    // Width typed, colour dialog cancelled, the dialog shows again with the
    // width held to 6, then "&Abbruch".
    stift([&] {
        dann(QStringLiteral("&Stiftfarbe ändern"),
             [&](TemplateDialog& d) { tippen(d, QStringLiteral("Breite [mm]:"), QStringLiteral("8")); });
        platform::queueResponder([](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
            return 0;
        });
        dann(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { gezeigt = breite(d); });
    });
    EXPECT_EQ(gezeigt, QStringLiteral("6.00"));
    EXPECT_FLOAT_EQ(messwert->rec(1).stift.penwidth, 6.0f);
}

// ---------------------------------------------------------------------------
// Values dialog

// A page of 25 pairs: the count button, the page-start edit, the heads, the
// rows with four decimals, 21 rows in the first column and the rest in a
// second column beside it starting at the first row's height.
TEST_F(MessDlgPruef, ValuesDialogPageLayout)
{
    neue(1);
    std::vector<std::pair<float, float>> z;
    for (int i = 1; i <= 25; ++i)
        z.push_back({0.25f * i, 1.5f * i});
    paare(z);
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Messwerte ändern"));
        dann(QStringLiteral("&vor"), [&](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Messwertdiagramm"));
            EXPECT_TRUE(d.isDefaultButton(steuerelement(d, QStringLiteral("&fertig"))));
            const int zaehler = mittext(d, QStringLiteral("Messwerte ändern"));
            ASSERT_NE(zaehler, 0);
            EXPECT_EQ(d.text(zaehler).trimmed(), QStringLiteral("25 Messwerte ändern"));
            const int gehe = steuerelement(d, QStringLiteral("&Gehe zu Nr.:"));
            ASSERT_NE(gehe, 0);
            EXPECT_EQ(d.text(gehe + 1).trimmed(), QStringLiteral("1"));
            for (const char* k : {"Nr", "Tiefe", "Messwert"})
                EXPECT_NE(steuerelement(d, QString::fromUtf8(k)), 0) << k;
            const auto r = zeilen(d);
            ASSERT_EQ(r.size(), 25u);
            EXPECT_EQ(d.text(r[2].tiefe).trimmed(), QStringLiteral("0.7500"));
            EXPECT_EQ(d.text(r[2].wert).trimmed(), QStringLiteral("4.5000"));
            EXPECT_EQ(d.text(r[24].tiefe).trimmed(), QStringLiteral("6.2500"));
            for (int i = 1; i < 21; ++i)
                EXPECT_EQ(d.rect(r[i].tiefe).x, d.rect(r[0].tiefe).x) << "row " << i + 1;
            for (int i = 1; i < 21; ++i)
                EXPECT_GT(d.rect(r[i].tiefe).y, d.rect(r[i - 1].tiefe).y) << "row " << i + 1;
            EXPECT_GT(d.rect(r[21].tiefe).x, d.rect(r[20].wert).x) << "row 22 opens the second column";
            EXPECT_EQ(d.rect(r[21].tiefe).y, d.rect(r[0].tiefe).y);
            EXPECT_EQ(d.rect(r[24].tiefe).y, d.rect(r[3].tiefe).y);
        });
        // "&vor" on the only page stays on it.
        dann(QStringLiteral("&fertig"), [](TemplateDialog& d) { EXPECT_EQ(seite(d), QStringLiteral("1..25")); });
    });
}

// A diagram without pairs shows no rows and "0 Messwerte ändern"; with 500
// pairs the last page is 461..500 and "&vor" stays there; after the count
// falls to 10 on a later page, the page is brought back to 1..10.
TEST_F(MessDlgPruef, ValuesDialogAtTheEndsOfTheCount)
{
    neue(1);
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Messwerte ändern"));
        dann(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            EXPECT_TRUE(zeilen(d).empty());
            const int zaehler = mittext(d, QStringLiteral("Messwerte ändern"));
            ASSERT_NE(zaehler, 0);
            EXPECT_EQ(d.text(zaehler).trimmed(), QStringLiteral("0 Messwerte ändern"));
        });
    });
    EXPECT_EQ(messwert->rec(1).anzwerte, 0);

    std::vector<std::pair<float, float>> z;
    for (int i = 1; i <= 500; ++i)
        z.push_back({0.5f * i, float(i)});
    paare(z);
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Messwerte ändern"));
        dann(QStringLiteral("&Gehe zu Nr.:"), [](TemplateDialog& d) {
            d.typeText(steuerelement(d, QStringLiteral("&Gehe zu Nr.:")) + 1, QStringLiteral("480"));
        });
        dann(QStringLiteral("&vor"), [](TemplateDialog& d) { EXPECT_EQ(seite(d), QStringLiteral("461..500")); });
        dann(QStringLiteral("500 Messwerte ändern"), [](TemplateDialog& d) {
            EXPECT_EQ(seite(d), QStringLiteral("461..500"));
            const auto r = zeilen(d);
            ASSERT_FALSE(r.empty());
            EXPECT_EQ(d.text(r.back().wert).trimmed(), QStringLiteral("500.0000"));
        });
        dann(QStringLiteral("&OK"), [](TemplateDialog& d) {
            EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Anzahl Messwerte")), QStringLiteral("10")));
        });
        dann(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            EXPECT_EQ(seite(d), QStringLiteral("1..10"));
            const int zaehler = mittext(d, QStringLiteral("Messwerte ändern"));
            EXPECT_EQ(d.text(zaehler).trimmed(), QStringLiteral("10 Messwerte ändern"));
        });
    });
    EXPECT_EQ(messwert->rec(1).anzwerte, 10);
    EXPECT_FLOAT_EQ(messwert->rec(1).mw[10], 10.0f);
}

// Pairs that a document held out of depth order are sorted when the values
// dialog ends, also after "&Abbruch": by strictly smaller depth, each value
// with its depth, pairs of equal depth in their order.
TEST_F(MessDlgPruef, ValuesDialogSortsOnEveryEnd)
{
    neue(1);
    const std::vector<std::pair<float, float>> ungeordnet = {
        {2.0f, 20.0f}, {1.0f, 11.0f}, {0.5f, 5.0f}, {1.0f, 12.0f}, {3.0f, 30.0f}};
    const std::vector<std::pair<float, float>> geordnet = {
        {0.5f, 5.0f}, {1.0f, 11.0f}, {1.0f, 12.0f}, {2.0f, 20.0f}, {3.0f, 30.0f}};
    for (const char* knopf : {"&Abbruch", "&fertig"}) {
        SCOPED_TRACE(knopf);
        paare(ungeordnet);
        editor(QStringLiteral("Nr. 1"), [&] {
            dann(QStringLiteral("&Messwerte ändern"));
            dann(QString::fromUtf8(knopf), [](TemplateDialog& d) {
                // Shown in the stored order.
                const auto r = zeilen(d);
                ASSERT_EQ(r.size(), 5u);
                EXPECT_EQ(d.text(r[0].tiefe).trimmed(), QStringLiteral("2.0000"));
                EXPECT_EQ(d.text(r[1].wert).trimmed(), QStringLiteral("11.0000"));
            });
        });
        const twerte_umesswer& r = messwert->rec(1);
        ASSERT_EQ(r.anzwerte, 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(r.t[i + 1], geordnet[size_t(i)].first) << "pair " << i + 1;
            EXPECT_FLOAT_EQ(r.mw[i + 1], geordnet[size_t(i)].second) << "pair " << i + 1;
        }
    }
}

// Reached from the sheet (a click in the diagram body), the values dialog
// closed with page buttons and "&fertig" but nothing typed leaves the
// diagrams saved; one typed value marks them unsaved.
TEST_F(MessDlgPruef, ValuesDialogWithoutEditsLeavesTheDiagramsSaved)
{
    neue(1);
    std::vector<std::pair<float, float>> z;
    for (int i = 1; i <= 45; ++i)
        z.push_back({0.5f * i, 1.25f * i});
    paare(z);
    messwert->save = true;
    datengesichert = true;
    const QByteArray vorher = block();
    dann(QStringLiteral("&vor"));
    dann(QStringLiteral("&zurück"));
    dann(QStringLiteral("&fertig"));
    messwert->messwerteeingabe(1);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_TRUE(messwert->gesichert()) << "nothing was changed";
    EXPECT_EQ(block(), vorher);

    dann(QStringLiteral("&fertig"), [](TemplateDialog& d) {
        const auto r = zeilen(d);
        ASSERT_FALSE(r.empty());
        d.typeText(r[0].wert, QStringLiteral("99"));
    });
    messwert->messwerteeingabe(1);
    EXPECT_FLOAT_EQ(messwert->rec(1).mw[1], 99.0f);
    EXPECT_FALSE(messwert->gesichert());
}

// The chooser's "&neues" trims the leftover name of the freed record and
// pads it to 15 characters; the chooser button shows exactly 15.
TEST_F(MessDlgPruef, NewDiagramTrimsAndPadsTheLeftoverName)
{
    neue(1);
    messwert->rec(2).diagrammname = QStringLiteral("  Alt  ");
    neue(1);
    ASSERT_EQ(messwert->anzdiagramme, 2);
    EXPECT_EQ(messwert->rec(2).diagrammname, QStringLiteral("Alt") + blanks(12));
    QString knopf;
    dann(QStringLiteral("zur &Menüleiste"), [&](TemplateDialog& d) { knopf = d.text(steuerelement(d, QStringLiteral("Alt"))); });
    befehl(310);
    EXPECT_EQ(knopf.trimmed(), QStringLiteral("Alt"));
}
