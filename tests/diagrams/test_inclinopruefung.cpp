// The inclinometer and penetrologger diagrams and the measuring rods as the
// user meets them: the editor commands 312, 313 and 304 with every dialog
// answered (base data, letters, link, pens, confirmations, limits), the
// pens file written and read back, the document saved, loaded and appended
// through the file commands, the sheet clipboard (select all, copy, paste)
// and damaged files or clipboard texts that must leave the open document
// as it was.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "dialogs/statusbar.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "diagrams/penetro.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace
{

using namespace inclinotest;

// ---------------------------------------------------------------------------

class Inclinopruefung : public inclinotest::InclinoFall
{
  protected:
    /// Command 313, as inclino312.
    void penetro313(const QString& wahl, const std::function<void(Nutzer&)>& tun)
    {
        befehl(313, [&](Nutzer& n) {
            n.knopf(wahl);
            tun(n);
            n.knopf(QStringLiteral("fertig"));
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }
    /// `anzahl` new penetrologger diagrams through the editor.
    void neuepenetros(int anzahl)
    {
        befehl(313, [&](Nutzer& n) {
            for (int i = 0; i < anzahl; ++i) {
                n.knopf(QStringLiteral("&neuer"));
                n.knopf(QStringLiteral("fertig"));
            }
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }
    void hinzuladen(const QString& datei)
    {
        befehl(103, [&](Nutzer& n) { n.datei(datei); });
    }
};

/// Values 0.25 * (k + i) in A and -0.5 * i in B, `anzahl` of them, in
/// measurement k of an inclinometer record.
void inclinowerte(twerte_inclino& r, int k, int anzahl, float faktor = 1)
{
    r.anzwerteab[k] = anzahl;
    for (int i = 1; i <= anzahl; ++i) {
        r.mwaa[k][size_t(i)] = faktor * 0.25f * float(k + i);
        r.mwbb[k][size_t(i)] = faktor * -0.5f * float(i);
    }
}

/// Every field of the penetrologger block, compared.
void penetrogleich(const twerte_penetro& a, const twerte_penetro& b, const std::string& wo)
{
    EXPECT_EQ(a.maxmesswert, b.maxmesswert) << wo;
    EXPECT_EQ(a.dmesswert, b.dmesswert) << wo;
    EXPECT_EQ(a.g.links, b.g.links) << wo;
    EXPECT_EQ(a.g.oben, b.g.oben) << wo;
    EXPECT_EQ(a.g.doben, b.g.doben) << wo;
    EXPECT_EQ(a.g.breite, b.g.breite) << wo;
    EXPECT_EQ(a.g.hoehe, b.g.hoehe) << wo;
    EXPECT_EQ(a.dhoehe, b.dhoehe) << wo;
    EXPECT_EQ(a.textunter, b.textunter) << wo;
    EXPECT_EQ(a.booldianame, b.booldianame) << wo;
    EXPECT_EQ(a.boolrechts, b.boolrechts) << wo;
    EXPECT_EQ(a.booltiefe, b.booltiefe) << wo;
    EXPECT_EQ(a.diagrammname, b.diagrammname) << wo;
    EXPECT_EQ(a.diagrammnamezusatz, b.diagrammnamezusatz) << wo;
    EXPECT_EQ(a.messname, b.messname) << wo;
    EXPECT_EQ(a.deltatiefe, b.deltatiefe) << wo;
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(a.linienstift[size_t(j)].penwidth, b.linienstift[size_t(j)].penwidth) << wo << " pen " << j;
        EXPECT_EQ(a.linienstift[size_t(j)].r, b.linienstift[size_t(j)].r) << wo;
        EXPECT_EQ(a.linienstift[size_t(j)].g, b.linienstift[size_t(j)].g) << wo;
        EXPECT_EQ(a.linienstift[size_t(j)].b, b.linienstift[size_t(j)].b) << wo;
    }
    EXPECT_EQ(a.farbfuellen, b.farbfuellen) << wo;
    EXPECT_EQ(a.fuellfarbe.r, b.fuellfarbe.r) << wo;
    EXPECT_EQ(a.fuellfarbe.g, b.fuellfarbe.g) << wo;
    EXPECT_EQ(a.fuellfarbe.b, b.fuellfarbe.b) << wo;
    ASSERT_EQ(a.anzwerte, b.anzwerte) << wo;
    for (int i = 1; i <= a.anzwerte; ++i) {
        EXPECT_EQ(a.mwaa[size_t(i)], b.mwaa[size_t(i)]) << wo << " step " << i;
        EXPECT_EQ(a.mwbb[size_t(i)], b.mwbb[size_t(i)]) << wo << " step " << i;
        EXPECT_EQ(a.mwmit[size_t(i)], b.mwmit[size_t(i)]) << wo << " step " << i;
    }
}

/// `anzahl` steps of minimum i/10, maximum i/5, mean 3i/20 (times faktor).
void penetrowerte(twerte_penetro& r, int anzahl, double faktor = 1)
{
    r.anzwerte = anzahl;
    for (int i = 1; i <= anzahl; ++i) {
        r.mwaa[size_t(i)] = faktor * i / 10.0;
        r.mwbb[size_t(i)] = faktor * i / 5.0;
        r.mwmit[size_t(i)] = faktor * 3.0 * i / 20.0;
    }
}


/// In the pens dialog: the control of kind `art` after row label "k)"
/// of pen A (`ab` 1) or pen B (`ab` 2).

// ---------------------------------------------------------------------------
// Inclinometer editor (command 312)

// A new diagram gets its padded name and the text typed below it; the
// chooser shows it; the 31st diagram, new or duplicated, is refused with
// the error box and the count stays 30.
TEST_F(Inclinopruefung, EditorNewDiagramTextBelowAndTheThirtyFirst)
{
    befehl(312, [](Nutzer& n) {
        n.knopf(QStringLiteral("&neues"));
        n.knopf(QStringLiteral("fertig"),
                [](TemplateDialog& d) { d.setText(erstesedit(d), QStringLiteral("Messung BK 7#Stand 03.11.")); });
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    EXPECT_EQ(inclino->rec(1).diagrammname1, QStringLiteral("Inklinometer 1 ")) << "padded to 15 characters";
    EXPECT_EQ(inclino->rec(1).textunter.trimmed(), QStringLiteral("Messung BK 7#Stand 03.11."));
    EXPECT_FALSE(datengesichert);
    bool imwahl = false;
    p.clear();
    befehl(312, [](Nutzer& n) { n.knopf(QStringLiteral("zur &Menüleiste")); });
    ASSERT_FALSE(p.empty());
    for (const QString& k : p[0].knoepfe)
        imwahl = imwahl || k == QStringLiteral("Inklinometer 1");
    EXPECT_TRUE(imwahl) << p[0].alles();

    neueinclinos(29);
    ASSERT_EQ(inclino->anzinklinometer, 30);
    EXPECT_EQ(inclino->rec(30).diagrammname1, QStringLiteral("Inklinometer 30"));
    p.clear();
    befehl(312, [](Nutzer& n) { n.knopf(QStringLiteral("&neues")).meldung(1); });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Zu viele Diagramme !!")), 1) << verlauf(p);
    EXPECT_EQ(inclino->anzinklinometer, 30);
    p.clear();
    befehl(312, [](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 30"));
        n.knopf(QStringLiteral("duplizieren"));
        n.meldung(1);
    });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Zu viele Diagramme !!")), 1) << verlauf(p);
    EXPECT_EQ(inclino->anzinklinometer, 30);
    EXPECT_EQ(inclino->rec(30).diagrammname1, QStringLiteral("Inklinometer 30"));
}

// The base data as typed: the axis and step repairs, the text sizes, the
// two label switches that exclude each other, and cancel.
TEST_F(Inclinopruefung, BaseDataTypedValues)
{
    neueinclinos(1);
    struct Fall {
        const char *min, *max, *delta;
        double emin, emax, edelta;
    };
    const Fall faelle[] = {
        {"3", "2", "2", 3, 5, 2},         // maximum not above the minimum: min + delta
        {"-5", "5", "0", -5, 5, 0.001},   // a step of 0 becomes 0.001
        {"-5", "5", "-2", -5, 5, 0.001},  // so does a negative one
        {"-4", "4", "0.5", -4, 4, 0.5},   // taken as typed
        {"2", "2", "1", 2, 3, 1},         // equal ends
        {"-2.5", "7.25", "2.5", -2.5, 7.25, 2.5},
    };
    for (const Fall& f : faelle) {
        inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Grunddaten"));
            n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
                tippen(d, QStringLiteral("minimaler Messwert [cm]"), QString::fromLatin1(f.min));
                tippen(d, QStringLiteral("maximaler Messwert [cm]"), QString::fromLatin1(f.max));
                tippen(d, QStringLiteral("Delta Messwert [cm]"), QString::fromLatin1(f.delta));
            });
        });
        const twerte_inclino& r = inclino->rec(1);
        const std::string w = std::string(f.min) + " " + f.max + " " + f.delta;
        EXPECT_DOUBLE_EQ(r.minmesswert, f.emin) << w;
        EXPECT_DOUBLE_EQ(r.maxmesswert, f.emax) << w;
        EXPECT_DOUBLE_EQ(r.dmesswert, f.edelta) << w;
    }
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));

    // Geometry, rotation and sizes; values then letters ticked in turn.
    bool zuvorwerte = false, danachwerte = true, groesseaus = false;
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            tippen(d, QStringLiteral("x ["), QStringLiteral("12.5"));
            tippen(d, QStringLiteral("Höhe  ["), QStringLiteral("98"));
            tippen(d, QStringLiteral("Höhenversatz  ["), QStringLiteral("-1.5"));
            tippen(d, QStringLiteral("Diagrammbreite ["), QStringLiteral("6"));
            tippen(d, QStringLiteral("Diagrammtiefe ["), QStringLiteral("18"));
            tippen(d, QStringLiteral("Delta Tiefe ["), QStringLiteral("2"));
            tippen(d, QStringLiteral("Verdrehung Messkanal"), QStringLiteral("30"));
            tippen(d, QStringLiteral("Zusatz"), QStringLiteral("Hang Nord"));
            ankreuzen(d, QStringLiteral("&Tiefe beschriften"), true);
            tippen(d, QStringLiteral("&Tiefe beschriften"), QStringLiteral("-1"));
            ankreuzen(d, QStringLiteral("&Messwerte beschriften"), true);
            zuvorwerte = d.isChecked(kasten(d, QStringLiteral("&Messwerte beschriften")));
            tippen(d, QStringLiteral("Messwerte mit Buchstaben"), QStringLiteral("3.5"));
            ankreuzen(d, QStringLiteral("Messwerte mit Buchstaben"), true);
            danachwerte = d.isChecked(kasten(d, QStringLiteral("&Messwerte beschriften")));
            tippen(d, QStringLiteral("Messwerte mit Buchstaben"), QStringLiteral("3.5"));
            ankreuzen(d, QStringLiteral("&Tiefe beschriften"), false);
            groesseaus = !d.isEnabled(nach(d, QStringLiteral("&Tiefe beschriften")));
            ankreuzen(d, QStringLiteral("&Tiefe beschriften"), true);
        });
    });
    EXPECT_TRUE(zuvorwerte);
    EXPECT_FALSE(danachwerte) << "ticking the letters clears the values box";
    EXPECT_TRUE(groesseaus) << "the size edit is enabled only while its box is ticked";
    const twerte_inclino& r = inclino->rec(1);
    EXPECT_DOUBLE_EQ(r.g.links, 12.5);
    EXPECT_DOUBLE_EQ(r.g.oben, 98);
    EXPECT_DOUBLE_EQ(r.g.doben, -1.5);
    EXPECT_DOUBLE_EQ(r.g.breite, 6);
    EXPECT_DOUBLE_EQ(r.g.hoehe, 18);
    EXPECT_DOUBLE_EQ(r.dhoehe, 2);
    EXPECT_DOUBLE_EQ(r.alpha, 30);
    EXPECT_EQ(r.diagrammnamezusatz.trimmed(), QStringLiteral("Hang Nord"));
    EXPECT_EQ(r.booltiefe, 5);
    EXPECT_DOUBLE_EQ(r.rmag_achsen, 0) << "a negative size becomes 0";
    EXPECT_EQ(r.mitmesswerten, 6);
    EXPECT_EQ(r.mitbuchstaben, 5);
    EXPECT_DOUBLE_EQ(r.rmag_buchstaben, 35);

    // Cancel keeps everything, even after typing into every edit.
    const auto vorher = std::make_unique<twerte_inclino>(r);
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            tippen(d, QStringLiteral("minimaler Messwert [cm]"), QStringLiteral("-50"));
            tippen(d, QStringLiteral("x ["), QStringLiteral("1"));
            tippen(d, QStringLiteral("Zusatz"), QStringLiteral("weg"));
            ankreuzen(d, QStringLiteral("&Diagramm nach rechts"), false);
        });
    });
    inclinogleich(r, *vorher, "after cancel");
    EXPECT_EQ(r.boolrechts, 5);
}

// Letters typed for both channels are taken on OK, left on cancel, and
// come back from the saved document.
TEST_F(Inclinopruefung, LettersDialogAndTheDocument)
{
    neueinclinos(2);
    const twerte_inclino& r = inclino->rec(2);
    EXPECT_EQ(r.bucha[1], QStringLiteral("III"));
    EXPECT_EQ(r.buchb[1], QStringLiteral("JJJ")) << "the counter runs on from diagram 1";
    inclino312(QStringLiteral("Inklinometer 2"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Buchstaben"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("1 A)"), QStringLiteral("N"));
            tippen(d, QStringLiteral("1 B)"), QStringLiteral("O"));
            tippen(d, QStringLiteral("30 A)"), QStringLiteral("Nu"));
            tippen(d, QStringLiteral("30 B)"), QStringLiteral("Ost"));
        });
    });
    EXPECT_EQ(r.bucha[1].trimmed(), QStringLiteral("N"));
    EXPECT_EQ(r.buchb[1].trimmed(), QStringLiteral("O"));
    EXPECT_EQ(r.bucha[30].trimmed(), QStringLiteral("Nu"));
    EXPECT_EQ(r.buchb[30].trimmed(), QStringLiteral("Ost"));
    EXPECT_EQ(r.bucha[2], QStringLiteral("KKK"));
    inclino312(QStringLiteral("Inklinometer 2"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Buchstaben"));
        n.knopf(QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("1 A)"), QStringLiteral("Z"));
            tippen(d, QStringLiteral("15 B)"), QStringLiteral("Z"));
        });
    });
    EXPECT_EQ(r.bucha[1].trimmed(), QStringLiteral("N"));
    const QString buchb15 = r.buchb[15];

    const QString dok = pfad(QStringLiteral("buchstaben.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    laden(dok);
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    const twerte_inclino& n = inclino->rec(2);
    EXPECT_EQ(n.bucha[1].trimmed(), QStringLiteral("N"));
    EXPECT_EQ(n.buchb[30].trimmed(), QStringLiteral("Ost"));
    EXPECT_EQ(n.buchb[15], buchb15);
}

// The link of two measurements: difference, sum, a measurement with
// itself, unequal counts (the word and the dialog again), no values at
// all; the choice is offered again next time.
TEST_F(Inclinopruefung, LinkDialog)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    inclinowerte(r, 1, 4);
    inclinowerte(r, 2, 4, -3);
    inclinowerte(r, 3, 3);
    inclinowerte(r, 4, 5, 2);
    const auto start = std::make_unique<twerte_inclino>(r);

    auto verknuepfen = [&](int a, int b, bool minus, const std::function<void(Nutzer&)>& danach) {
        inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Werte verknüpfen"));
            n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
                d.selectItem(antwort::liste(d, 1), a - 1);
                d.selectItem(antwort::liste(d, 2), b - 1);
                const int id = antwort::steuerung(
                    d, minus ? QStringLiteral("Messwerte 1:= Messwerte 1 - Messwerte 2")
                             : QStringLiteral("Messwerte 1:= Messwerte 1 + Messwerte 2"));
                d.click(id);
                if (!d.isChecked(id))
                    d.setChecked(id, true);
            });
            danach(n);
        });
    };

    // 1 := 1 - 2; measurement 2 stays.
    verknuepfen(1, 2, true, [](Nutzer& n) { n.meldung(1); });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Aktion erfolgreich ausgeführt.")), 1) << verlauf(p);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(r.mwaa[1][size_t(i)], start->mwaa[1][size_t(i)] - start->mwaa[2][size_t(i)]) << i;
        EXPECT_EQ(r.mwbb[1][size_t(i)], start->mwbb[1][size_t(i)] - start->mwbb[2][size_t(i)]) << i;
        EXPECT_EQ(r.mwaa[2][size_t(i)], start->mwaa[2][size_t(i)]) << i;
    }
    EXPECT_EQ(inclino->messwerta, 1);
    EXPECT_EQ(inclino->messwertb, 2);
    EXPECT_EQ(inclino->subtrahieren, 5);

    // 4 := 4 + 4 doubles, 3 := 3 - 3 clears.
    p.clear();
    verknuepfen(4, 4, false, [](Nutzer& n) { n.meldung(1); });
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.mwaa[4][size_t(i)], 2 * start->mwaa[4][size_t(i)]) << i;
        EXPECT_EQ(r.mwbb[4][size_t(i)], 2 * start->mwbb[4][size_t(i)]) << i;
    }
    EXPECT_EQ(inclino->subtrahieren, 6);
    verknuepfen(3, 3, true, [](Nutzer& n) { n.meldung(1); });
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(r.mwaa[3][size_t(i)], 0.0f) << i;
        EXPECT_EQ(r.mwbb[3][size_t(i)], 0.0f) << i;
    }
    EXPECT_EQ(r.anzwerteab[3], 3);

    // Unequal counts: the word, the dialog again (cancelled), nothing changed.
    p.clear();
    const auto vorher = std::make_unique<twerte_inclino>(r);
    verknuepfen(2, 4, true, [](Nutzer& n) {
        n.meldung(1);
        n.knopf(QStringLiteral("&Abbruch"));
    });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Ungleiche Anzahl von Messwerten !")), 1) << verlauf(p);
    EXPECT_EQ(gezeigt(p, QStringLiteral("erfolgreich")), 0) << verlauf(p);
    inclinogleich(r, *vorher, "after unequal counts");

    // Two empty measurements: nothing to do, still confirmed.
    p.clear();
    verknuepfen(10, 11, true, [](Nutzer& n) { n.meldung(1); });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Aktion erfolgreich ausgeführt.")), 1) << verlauf(p);

    // The next dialog starts from the last choice; its lists show the counts.
    int a = -1, b = -1;
    bool minus = true;
    QString eintrag;
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Werte verknüpfen"));
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            a = d.currentIndex(antwort::liste(d, 1));
            b = d.currentIndex(antwort::liste(d, 2));
            eintrag = d.itemText(antwort::liste(d, 1), 3);
            minus = d.isChecked(antwort::steuerung(d, QStringLiteral("Messwerte 1:= Messwerte 1 - Messwerte 2")));
        });
    });
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 10);
    EXPECT_TRUE(minus);
    EXPECT_EQ(eintrag, QStringLiteral("4. Messung (5)"));
    EXPECT_FALSE(datengesichert);
}


/// The 60 pens of two records compared.
// dialog, the pens file as written (271 lines, the blue of pen B twice,
// widths in the long form) and read into another diagram, OK without
// edits, cancel after a colour change in an earlier pass.
TEST_F(Inclinopruefung, PensDialogAndPensFile)
{
    neueinclinos(2);
    const QString datei = pfad(QStringLiteral("Schema.incli_vrd"));
    QStringList farbtitel;
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) {
            d.setText(stiftzeile(d, 1, 1, DialogControlType::Edit), QStringLiteral("7.5"));
            d.setText(stiftzeile(d, 1, 2, DialogControlType::Edit), QStringLiteral("-1"));
            d.setText(stiftzeile(d, 2, 1, DialogControlType::Edit), QStringLiteral("0.4"));
            d.setText(stiftzeile(d, 2, 2, DialogControlType::Edit), QStringLiteral("2.25"));
            d.click(stiftzeile(d, 3, 1, DialogControlType::PushButton)); // "Stift A" of row 3
        });
        n.farbe(0x102030);
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) {
            d.click(stiftzeile(d, 30, 2, DialogControlType::PushButton)); // "Stift B" of row 30
        });
        n.farbe(0xABCDEF);
        n.knopf(QStringLiteral("speichern"));
        n.datei(datei);
        n.knopf(QStringLiteral("&OK"));
    });
    for (const Gezeigt& g : p)
        if (g.art == ModalKind::ColorDialog)
            farbtitel << g.titel;
    EXPECT_EQ(farbtitel, (QStringList{QStringLiteral("Farbe: Stift A"), QStringLiteral("Farbe: Stift B")}));
    const twerte_inclino& r = inclino->rec(1);
    EXPECT_EQ(r.stifta[1].penwidth, 5.0f) << "7.5 is held at 5";
    EXPECT_EQ(r.stiftb[1].penwidth, 0.0f) << "-1 is held at 0";
    EXPECT_EQ(r.stifta[2].penwidth, 0.4f);
    EXPECT_EQ(r.stiftb[2].penwidth, 2.25f);
    EXPECT_EQ(r.stifta[3].r, 0x10);
    EXPECT_EQ(r.stifta[3].g, 0x20);
    EXPECT_EQ(r.stifta[3].b, 0x30);
    EXPECT_EQ(r.stiftb[30].r, 0xAB);
    EXPECT_EQ(r.stiftb[30].g, 0xCD);
    EXPECT_EQ(r.stiftb[30].b, 0xEF);
    EXPECT_EQ(r.stifta[3].penwidth, 1.0f);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));

    // The file as written.
    const QStringList z = zeilenvon(datei);
    ASSERT_EQ(z.size(), 271) << s(z.join('|'));
    EXPECT_EQ(z[0], QStringLiteral("Inklinomter Stifte 01"));
    auto block = [&z](int k) { return z.mid(1 + 9 * (k - 1), 9); };
    EXPECT_EQ(block(1), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("255"),
                                     QStringLiteral(" 5.00000000000000E+0000"), QString::number(r.stiftb[1].r),
                                     QString::number(r.stiftb[1].g), QString::number(r.stiftb[1].b),
                                     QString::number(r.stiftb[1].b), QStringLiteral(" 0.00000000000000E+0000")}));
    EXPECT_EQ(block(2)[3], QStringLiteral(" 4.00000005960464E-0001"));
    EXPECT_EQ(block(2)[8], QStringLiteral(" 2.25000000000000E+0000"));
    EXPECT_EQ(block(3).mid(0, 3), (QStringList{QStringLiteral("16"), QStringLiteral("32"), QStringLiteral("48")}));
    EXPECT_EQ(block(30).mid(4, 5), (QStringList{QStringLiteral("171"), QStringLiteral("205"), QStringLiteral("239"),
                                                QStringLiteral("239"), QStringLiteral(" 1.00000000000000E+0000")}));

    // Read into diagram 2: the same 60 pens.
    p.clear();
    inclino312(QStringLiteral("Inklinometer 2"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("laden"));
        n.datei(datei);
        n.knopf(QStringLiteral("&OK"));
    });
    stiftegleich(inclino->rec(2), r, "read into diagram 2");
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));

    // OK without edits changes no width of either channel.
    const auto vorher = std::make_unique<twerte_inclino>(r);
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("&OK"));
    });
    stiftegleich(r, *vorher, "OK without edits");

    // A colour changed in one pass and a width in the next, then cancel:
    // the pens as they were when the dialog opened.
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) {
            d.click(stiftzeile(d, 1, 1, DialogControlType::PushButton));
        });
        n.farbe(0x00FF00);
        n.knopf(QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            d.setText(stiftzeile(d, 5, 2, DialogControlType::Edit), QStringLiteral("3"));
        });
    });
    stiftegleich(r, *vorher, "cancel after a colour change");

    // Cancelling the save dialog writes nothing.
    const QString nichts = pfad(QStringLiteral("nichts.incli_vrd"));
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("speichern"));
        n.datei(QString());
        n.knopf(QStringLiteral("laden"));
        n.datei(QString());
        n.knopf(QStringLiteral("&OK"));
    });
    EXPECT_FALSE(QFile::exists(nichts));
    stiftegleich(r, *vorher, "cancelled file dialogs");
}

// Pens files that are not what they should be: another identification
// line (one letter off) is passed over without a word; a file cut short
// or holding a word where a number belongs is reported, and no pen gets
// a value the file does not hold.
TEST_F(Inclinopruefung, DamagedPensFilesLeaveThePens)
{
    neueinclinos(1);
    const twerte_inclino& r = inclino->rec(1);
    const auto vorher = std::make_unique<twerte_inclino>(r);
    // A good file of grey pens 0.5 mm wide.
    QByteArray gut = "Inklinomter Stifte 01\r\n";
    for (int k = 1; k <= 30; ++k)
        gut += "128\r\n128\r\n128\r\n 5.00000000000000E-0001\r\n64\r\n64\r\n64\r\n64\r\n 5.00000000000000E-0001\r\n";
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool meldung;
    };
    QByteArray anders = gut;
    anders.replace("Inklinomter", "Inklinometer");
    QByteArray kurz = gut.left(gut.indexOf("64\r\n64\r\n64\r\n64", 600));
    QByteArray wort = gut;
    wort.replace(gut.indexOf("128", 700), 3, "xyz");
    const std::vector<Fall> faelle = {
        {"andere Kennung", anders, false},
        {"abgeschnitten", kurz, true},
        {"Wort statt Zahl", wort, true},
    };
    for (const Fall& f : faelle) {
        const QString datei = schreiben(QString::fromLatin1(f.name) + QStringLiteral(".incli_vrd"), f.inhalt);
        p.clear();
        inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Linienstifte"));
            n.knopf(QStringLiteral("laden"));
            n.datei(datei);
            n.knopf(QStringLiteral("&OK"));
        });
        EXPECT_EQ(!meldungen(p).isEmpty(), f.meldung) << f.name << ": " << s(meldungen(p).join('\n'));
        // Measurement 30 lies beyond every damage: its pens stay as they were.
        EXPECT_EQ(r.stiftb[30].r, vorher->stiftb[30].r) << f.name;
        EXPECT_EQ(r.stiftb[30].penwidth, vorher->stiftb[30].penwidth) << f.name;
        EXPECT_EQ(r.stifta[30].b, vorher->stifta[30].b) << f.name;
        for (int k = 1; k <= 30; ++k) {
            for (const rstifttype_ext* st : {&r.stifta[k], &r.stiftb[k]}) {
                const bool alt = st == &r.stifta[k]
                                     ? (st->r == vorher->stifta[k].r && st->penwidth == vorher->stifta[k].penwidth)
                                     : (st->r == vorher->stiftb[k].r && st->penwidth == vorher->stiftb[k].penwidth);
                const bool neu = (st->r == 128 || st->r == 64) && st->penwidth == 0.5f;
                EXPECT_TRUE(alt || neu) << f.name << " measurement " << k << ": a pen the file does not hold, r "
                                        << int(st->r) << " width " << st->penwidth;
            }
        }
    }
}

// Deleting in the editor: "nein" keeps the diagram; "ja" moves the later
// ones down and marks the document unsaved; the confirmation names it.
TEST_F(Inclinopruefung, DeleteInTheEditor)
{
    neueinclinos(3);
    for (int i = 1; i <= 3; ++i) {
        inclino->rec(i).textunter = QStringLiteral("Diagramm %1").arg(i);
        inclinowerte(inclino->rec(i), i, 3 + i);
    }
    speichernunter(pfad(QStringLiteral("drei.kzq")));
    ASSERT_TRUE(datengesichert);
    p.clear();
    befehl(312, [](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QStringLiteral("löschen"));
        n.meldung(2);
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    ASSERT_EQ(inclino->anzinklinometer, 3);
    ASSERT_EQ(meldungen(p).size(), 1);
    EXPECT_TRUE(meldungen(p)[0].startsWith(QStringLiteral("Bestätigen: Inklinometer Inklinometer 1")))
        << s(meldungen(p)[0]);
    EXPECT_TRUE(meldungen(p)[0].contains(QStringLiteral("wirklich löschen ?"))) << s(meldungen(p)[0]);

    speichernunter(pfad(QStringLiteral("drei.kzq")));
    p.clear();
    befehl(312, [](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QStringLiteral("löschen"));
        n.meldung(1);
    });
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    EXPECT_EQ(inclino->rec(1).textunter, QStringLiteral("Diagramm 2"));
    EXPECT_EQ(inclino->rec(1).anzwerteab[2], 5);
    EXPECT_EQ(inclino->rec(2).textunter, QStringLiteral("Diagramm 3"));
    EXPECT_EQ(inclino->rec(2).anzwerteab[3], 6);
    EXPECT_EQ(inclino->rec(3).anzwerteab[3], 0) << "the freed place holds no values";
    EXPECT_FALSE(datengesichert) << "a deletion that the exit question would not mention is lost";
}


// ---------------------------------------------------------------------------
// Inclinometer diagrams in the document

/// A diagram with every field away from its default.
void inclinovoll(twerte_inclino& r, int nr)
{
    r.minmesswert = -7.5 - nr;
    r.maxmesswert = 12.25;
    r.dmesswert = 0.25;
    r.g.links = 3.5 * nr;
    r.g.oben = 101.75;
    r.g.doben = -0.5;
    r.g.breite = 5.5;
    r.g.hoehe = 24;
    r.dhoehe = 2.5;
    r.rmag_messwerte = 17.5;
    r.rmag_buchstaben = 31;
    r.rmag_achsen = 22;
    r.textunter = QStringLiteral("Nullmessung 2019#Folgemessung %1").arg(nr);
    r.mitmesswerten = 6;
    r.mitbuchstaben = 5;
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 6;
    r.diagrammname1 = QStringLiteral("BK %1 Süd").arg(nr);
    r.diagrammnamezusatz = QStringLiteral("Hangrutschung");
    r.messname = QStringLiteral("Verschiebung v [mm] (Ø)");
    r.deltatiefe = 0.25;
    r.alpha = -22.5;
    for (int k = 1; k <= kMaxMessungen; ++k) {
        r.stifta[k] = rstifttype_ext{0.1f * float(k % 7), quint8(k), quint8(2 * k), quint8(255 - k), 0};
        r.stiftb[k] = rstifttype_ext{0.4f, quint8(200 - k), quint8(k), quint8(7), 0};
        r.messwertbezeichnung[k] = QStringLiteral("Messung vom %1.05.").arg(k);
        r.bucha[k] = QString(QChar(u'a' + (k % 26)));
        r.buchb[k] = QStringLiteral("b%1").arg(k);
        r.darsta[k] = k % 3 == 0 ? 6 : 5;
        r.darstb[k] = k % 4 == 0 ? 6 : 5;
    }
    inclinowerte(r, 1, 500);
    inclinowerte(r, 7, 33, -1.75f);
    inclinowerte(r, 30, 1, 3);
}

// Every field of two diagrams through "Speichern unter" and "Laden"; the
// selection is not kept.
TEST_F(Inclinopruefung, DocumentSaveAndLoadKeepEveryField)
{
    neueinclinos(2);
    inclinovoll(inclino->rec(1), 1);
    inclinovoll(inclino->rec(2), 2);
    inclino->rec(2).g.selek = true;
    const auto a = std::make_unique<twerte_inclino>(inclino->rec(1));
    const auto b = std::make_unique<twerte_inclino>(inclino->rec(2));
    const QString dok = pfad(QStringLiteral("voll.kzq"));
    speichernunter(dok);
    ASSERT_TRUE(datengesichert) << verlauf(p);
    hclientfenster->sendCommand(101);
    ASSERT_EQ(inclino->anzinklinometer, 0);
    laden(dok);
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    inclinogleich(inclino->rec(1), *a, "diagram 1");
    inclinogleich(inclino->rec(2), *b, "diagram 2");
    EXPECT_FALSE(inclino->rec(2).g.selek);
    EXPECT_EQ(inclino->maxbez, 15);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));

    // Saved again unchanged: the same bytes.
    const QString zwei = pfad(QStringLiteral("voll2.kzq"));
    speichernunter(zwei);
    EXPECT_EQ(lesen(zwei), lesen(dok));
}

// Appending a document of 5 inclinometer diagrams to 28: the first two
// are taken, the count is 30, and the penetrologger diagrams and the
// measuring rod stored after them come in whole.
TEST_F(Inclinopruefung, AppendingPastThirtyKeepsTheBlocksAfterIt)
{
    neueinclinos(5);
    for (int i = 1; i <= 5; ++i) {
        inclino->rec(i).textunter = QStringLiteral("Anhang %1").arg(i);
        inclinowerte(inclino->rec(i), 2, 10 * i);
    }
    neuepenetros(2);
    penetrowerte(penetro->rec(2), 40, 1.5);
    penetro->rec(2).textunter = QStringLiteral("danach");
    messlatte2->darstellen = 5;
    messlatte2->txt = QStringLiteral("mNHN");
    messlatte2->oben = 33;
    messlatte2->unten = 21;
    const auto pen = std::make_unique<twerte_penetro>(penetro->rec(2));
    const QString dok = pfad(QStringLiteral("anhang.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);

    neueinclinos(28);
    ASSERT_EQ(inclino->anzinklinometer, 28);
    p.clear();
    hinzuladen(dok);
    ASSERT_EQ(inclino->anzinklinometer, 30) << verlauf(p);
    EXPECT_EQ(inclino->rec(28).textunter.trimmed(), QString());
    EXPECT_EQ(inclino->rec(29).textunter, QStringLiteral("Anhang 1"));
    EXPECT_EQ(inclino->rec(30).textunter, QStringLiteral("Anhang 2"));
    EXPECT_EQ(inclino->rec(30).anzwerteab[2], 20);
    ASSERT_EQ(penetro->anzpenetrometer, 2) << verlauf(p);
    penetrogleich(penetro->rec(2), *pen, "penetrologger after the inclinometer block");
    EXPECT_EQ(messlatte2->darstellen, 5);
    EXPECT_EQ(messlatte2->txt, QStringLiteral("mNHN"));
    EXPECT_EQ(messlatte2->oben, 33.0f);
    EXPECT_EQ(messlatte2->unten, 21.0f);
}

/// The line index of the first line equal to `zeile`; -1 when none.
qsizetype zeilennummer(const QList<QByteArray>& z, const QByteArray& zeile)
{
    for (qsizetype i = 0; i < z.size(); ++i)
        if (z[i] == zeile)
            return i;
    return -1;
}

// Damaged diagram blocks in a document that is loaded over an open one:
// a word where a value belongs, a value count beyond 500, a file cut off
// inside the values. The load says so, and the open document is whole
// afterwards; no measurement ever holds more than 500 values.
TEST_F(Inclinopruefung, DamagedBlocksLeaveTheOpenDocument)
{
    // The document to be damaged: one inclinometer diagram of 7 values
    // whose first A value 0.125 is found again in the file, and one
    // penetrologger diagram of 4 steps after it.
    neueinclinos(1);
    inclinowerte(inclino->rec(1), 1, 7);
    inclino->rec(1).mwaa[1][1] = 0.125f;
    neuepenetros(1);
    penetrowerte(penetro->rec(1), 4);
    penetro->rec(1).textunter = QStringLiteral("PENETRO-UNTEN");
    const QString quelle = pfad(QStringLiteral("quelle.kzq"));
    speichernunter(quelle);
    const QByteArray roh = lesen(quelle);
    const QByteArray nl = roh.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const QList<QByteArray> z = roh.split('\n');
    QList<QByteArray> zeilen;
    for (QByteArray l : z) {
        if (l.endsWith('\r'))
            l.chop(1);
        zeilen << l;
    }
    const qsizetype wert = zeilennummer(zeilen, " 1.25000000000000E-0001");
    const qsizetype unten = zeilennummer(zeilen, "PENETRO-UNTEN");
    ASSERT_GT(wert, 0);
    ASSERT_GT(unten, 0);
    ASSERT_EQ(zeilen[wert - 1], "7");
    ASSERT_EQ(zeilen[unten + 17], "4") << "the step count stands 17 lines below the text";
    auto mit = [&](qsizetype i, const QByteArray& neu) {
        QList<QByteArray> k = zeilen;
        k[i] = neu;
        return k.join(nl);
    };
    struct Fall {
        const char* name;
        QByteArray inhalt;
    };
    QList<QByteArray> bisdahin = zeilen.mid(0, wert + 5);
    const std::vector<Fall> faelle = {
        {"inclino word for a value", mit(wert, "abc")},
        {"inclino 501 values", mit(wert - 1, "501")},
        {"inclino cut off", bisdahin.join(nl)},
        {"penetro word for a value", mit(unten + 19, "x.y")},
        {"penetro 501 steps", mit(unten + 17, "501")},
    };

    // The open document: two inclinometer diagrams and one penetrologger.
    hclientfenster->sendCommand(101);
    neueinclinos(2);
    inclino->rec(2).textunter = QStringLiteral("offen");
    inclinowerte(inclino->rec(2), 3, 12);
    neuepenetros(1);
    penetro->rec(1).textunter = QStringLiteral("bleibt");
    penetrowerte(penetro->rec(1), 9);
    const QString offen = pfad(QStringLiteral("offen.kzq"));
    speichernunter(offen);

    for (const Fall& f : faelle) {
        const QString datei = schreiben(QString::fromLatin1(f.name).replace(u' ', u'_') + QStringLiteral(".kzq"),
                                        f.inhalt);
        p.clear();
        laden(datei);
        bool ueber500 = false;
        for (int n = 1; n <= inclino->anzinklinometer; ++n)
            for (int k = 1; k <= kMaxMessungen; ++k)
                ueber500 = ueber500 || inclino->rec(n).anzwerteab[k] > kMaxInclinowerte;
        for (int n = 1; n <= penetro->anzpenetrometer; ++n)
            ueber500 = ueber500 || penetro->rec(n).anzwerte > kMaxPenetroschritte;
        EXPECT_FALSE(ueber500) << f.name;
        if (QString(QString::fromLatin1(f.name)).contains(QStringLiteral("501")) && meldungen(p).isEmpty()) {
            // Read with the count cut to 500 is the other sound way; then
            // it must not pass silently either.
            ADD_FAILURE() << f.name << ": more values than a diagram holds, and not a word";
        }
        if (QString::fromLatin1(f.name).contains(QStringLiteral("word")) ||
            QString::fromLatin1(f.name).contains(QStringLiteral("cut"))) {
            EXPECT_FALSE(meldungen(p).isEmpty()) << f.name << ": the failed load said nothing";
        }
        if (!meldungen(p).isEmpty() && inclino->anzinklinometer != 1) {
            // The load failed: the open document is as it was.
            EXPECT_EQ(inclino->anzinklinometer, 2) << f.name;
            EXPECT_EQ(inclino->rec(2).textunter, QStringLiteral("offen")) << f.name;
            EXPECT_EQ(inclino->rec(2).anzwerteab[3], 12) << f.name;
            ASSERT_EQ(penetro->anzpenetrometer, 1) << f.name;
            EXPECT_EQ(penetro->rec(1).textunter, QStringLiteral("bleibt")) << f.name;
            EXPECT_EQ(penetro->rec(1).anzwerte, 9) << f.name;
        }
        // Back to the open document for the next case.
        if (inclino->anzinklinometer != 2 || penetro->rec(1).textunter != QStringLiteral("bleibt")) {
            hclientfenster->sendCommand(101);
            laden(offen);
        }
    }
}


// ---------------------------------------------------------------------------
// The sheet clipboard (copy 204, paste 205, delete 206)

/// The lines of the clipboard's private block.
QStringList klemmbrettzeilen()
{
    tklemmbrett ck;
    EXPECT_TRUE(ck.lesen());
    return ck.zeichenketten;
}

// A diagram full to every limit (30 measurements of 500 values) copied
// and pasted: the body holds 30 * (1 + 1000) value lines after its 415
// other lines, and the pasted diagram is the copy in every field but the
// axis text size, which its place kept; it is the one selected.
TEST_F(Inclinopruefung, ClipboardCopiesAFullDiagramWhole)
{
    neueinclinos(2);
    twerte_inclino& r = inclino->rec(1);
    inclinovoll(r, 1);
    for (int k = 1; k <= kMaxMessungen; ++k)
        inclinowerte(r, k, kMaxInclinowerte, k % 2 ? 1.0f : -2.0f);
    inclino->rec(3).rmag_achsen = 42;
    r.g.selek = true;
    hclientfenster->sendCommand(204);
    const QStringList z = klemmbrettzeilen();
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z[0], QStringLiteral("Klemmbrett Ínclinometer"));
    EXPECT_EQ(z.size(), 1 + 415 + 30 * 1001) << "header, body and value lines";
    r.g.selek = false;
    p.clear();
    befehl(205, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 3) << verlauf(p);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    const twerte_inclino& k = inclino->rec(3);
    EXPECT_TRUE(k.g.selek);
    EXPECT_FALSE(inclino->rec(1).g.selek);
    EXPECT_EQ(k.rmag_achsen, 42) << "the axis size is not in the body";
    twerte_inclino erwartet(r);
    erwartet.rmag_achsen = 42;
    inclinogleich(k, erwartet, "pasted");
}

// Paste into a sheet of 30 diagrams: one error box, still 30. A body cut
// off inside the values, or one announcing 501 values, adds no diagram.
TEST_F(Inclinopruefung, ClipboardLimitsAndDamagedBodies)
{
    neueinclinos(2);
    inclinowerte(inclino->rec(2), 4, 20);
    inclino->rec(2).textunter = QStringLiteral("Quelle");
    inclino->rec(2).g.selek = true;
    hclientfenster->sendCommand(204);
    inclino->rec(2).g.selek = false;
    const QStringList gut = klemmbrettzeilen();
    const qsizetype zwanzig = gut.lastIndexOf(QStringLiteral("20"));
    ASSERT_GT(zwanzig, 400);

    struct Fall {
        const char* name;
        QStringList zeilen;
    };
    QStringList viele = gut;
    viele[zwanzig] = QStringLiteral("501");
    QStringList wort = gut;
    wort[zwanzig] = QStringLiteral("zwanzig");
    const std::vector<Fall> faelle = {
        {"cut inside the values", gut.mid(0, zwanzig + 15)},
        {"501 values", viele},
        {"a word for the count", wort},
    };
    for (const Fall& f : faelle) {
        tklemmbrett ck;
        ck.zeichenketten = f.zeilen;
        ASSERT_TRUE(ck.schreiben(false)) << f.name;
        p.clear();
        befehl(205, [](Nutzer&) {});
        EXPECT_EQ(inclino->anzinklinometer, 2)
            << f.name << ": a diagram was made of a broken body; shown: " << verlauf(p) << " measurement 4 holds "
            << inclino->rec(3).anzwerteab[4] << " values, measurement 5 " << inclino->rec(3).anzwerteab[5]
            << ", measurement 6 " << inclino->rec(3).anzwerteab[6] << ", name "
            << s(inclino->rec(3).diagrammname1);
        for (int n = 1; n <= inclino->anzinklinometer; ++n)
            for (int k = 1; k <= kMaxMessungen; ++k)
                EXPECT_LE(inclino->rec(n).anzwerteab[k], kMaxInclinowerte) << f.name;
        inclino->anzinklinometer = std::min(inclino->anzinklinometer, 2);
    }

    // The good body again, pasted into a full sheet.
    tklemmbrett ck;
    ck.zeichenketten = gut;
    ASSERT_TRUE(ck.schreiben(false));
    neueinclinos(28);
    ASSERT_EQ(inclino->anzinklinometer, 30);
    p.clear();
    befehl(205, [](Nutzer&) {});
    EXPECT_EQ(gezeigt(p, QStringLiteral("Zu viele Diagramme !!")), 1) << verlauf(p);
    EXPECT_EQ(inclino->anzinklinometer, 30);
}

// Deleting diagram 1 of 2 on the sheet: the former second is diagram 1;
// a diagram made later in the freed place has no values but keeps every
// other setting the former second had.
TEST_F(Inclinopruefung, SheetDeleteAndTheNextNewDiagram)
{
    neueinclinos(2);
    inclinovoll(inclino->rec(2), 2);
    const auto zweite = std::make_unique<twerte_inclino>(inclino->rec(2));
    inclino->rec(1).g.selek = true;
    p.clear();
    befehl(206, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    inclinogleich(inclino->rec(1), *zweite, "moved down");
    befehl(312, [](Nutzer& n) {
        n.knopf(QStringLiteral("&neues"));
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    ASSERT_EQ(inclino->anzinklinometer, 2);
    const twerte_inclino& r = inclino->rec(2);
    for (int k = 1; k <= kMaxMessungen; ++k)
        EXPECT_EQ(r.anzwerteab[k], 0) << k;
    EXPECT_EQ(r.minmesswert, zweite->minmesswert);
    EXPECT_EQ(r.maxmesswert, zweite->maxmesswert);
    EXPECT_EQ(r.g.links, zweite->g.links);
    EXPECT_EQ(r.g.hoehe, zweite->g.hoehe);
    EXPECT_EQ(r.textunter, zweite->textunter);
    EXPECT_EQ(r.diagrammname1.trimmed(), zweite->diagrammname1.trimmed());
    EXPECT_EQ(r.bucha[5], zweite->bucha[5]);
    EXPECT_EQ(r.stiftb[9].r, zweite->stiftb[9].r);
    EXPECT_EQ(r.messwertbezeichnung[3], zweite->messwertbezeichnung[3]);
}


// ---------------------------------------------------------------------------
// Penetrologger editor (command 313)

// A new diagram on a fresh document: its name fills the 15 places, every
// default in place; the 31st diagram, new or duplicated, is refused.
TEST_F(Inclinopruefung, PenetroNewDiagramDefaultsAndTheThirtyFirst)
{
    neuepenetros(1);
    ASSERT_EQ(penetro->anzpenetrometer, 1) << verlauf(p);
    const twerte_penetro& r = penetro->rec(1);
    EXPECT_EQ(r.diagrammname, QStringLiteral("Penetrologger 1"));
    EXPECT_EQ(r.maxmesswert, 10);
    EXPECT_EQ(r.dmesswert, 2);
    EXPECT_EQ(r.g.links, 0);
    EXPECT_EQ(r.g.oben, 0);
    EXPECT_EQ(r.g.breite, 4);
    EXPECT_EQ(r.g.hoehe, 1);
    EXPECT_DOUBLE_EQ(r.dhoehe, 0.2);
    EXPECT_EQ(r.rmag_achsen, 25);
    EXPECT_EQ(r.messname, QStringLiteral("Druck [MPa]"));
    EXPECT_DOUBLE_EQ(r.deltatiefe, 0.01);
    EXPECT_EQ(r.messwertbezeichnung, QStringLiteral("Messung"));
    EXPECT_EQ(r.anzwerte, 0);
    EXPECT_EQ(r.booldianame, 5);
    EXPECT_EQ(r.boolrechts, 5);
    EXPECT_EQ(r.booltiefe, 5);
    EXPECT_EQ(r.linienstift[0].penwidth, 0.4f);
    EXPECT_EQ(r.linienstift[1].penwidth, 0.2f);
    EXPECT_EQ(r.linienstift[1].b, 255);
    EXPECT_EQ(r.linienstift[2].r, 255);
    EXPECT_EQ(r.farbfuellen, 5);
    EXPECT_EQ(r.fuellfarbe, (rcolor_ext{157, 255, 157}));
    EXPECT_TRUE(r.textunter.trimmed().isEmpty());

    neuepenetros(29);
    ASSERT_EQ(penetro->anzpenetrometer, 30);
    EXPECT_EQ(penetro->rec(30).diagrammname, QStringLiteral("Penetrologger 30"));
    p.clear();
    befehl(313, [](Nutzer& n) { n.knopf(QStringLiteral("&neuer")).meldung(1); });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Zu viele Diagramme !!")), 1) << verlauf(p);
    EXPECT_EQ(penetro->anzpenetrometer, 30);
    p.clear();
    befehl(313, [](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 3"));
        n.knopf(QStringLiteral("duplizieren"));
        n.meldung(1);
    });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Zu viele Diagramme !!")), 1) << verlauf(p);
    EXPECT_EQ(penetro->anzpenetrometer, 30);
}

// The base data as typed: step and pen-width repairs, the colour buttons
// (each shows the dialog again with what was typed before it, and a later
// cancel keeps that), the fill colour button only with the band ticked.
TEST_F(Inclinopruefung, PenetroBaseDataTypedValues)
{
    neuepenetros(1);
    const twerte_penetro& r = penetro->rec(1);
    struct Fall {
        const char *max, *delta, *b1, *b2, *b3;
        double emax, edelta;
        float e1, e2, e3;
    };
    const Fall faelle[] = {
        {"12", "0", "7", "-1", "0.3", 12, 0.001, 5, 0, 0.3f},
        {"8", "-2", "5", "0", "2.5", 8, 0.001, 5, 0, 2.5f},
        {"0", "1", "0.1", "0.2", "0.4", 0.001, 1, 0.1f, 0.2f, 0.4f},
        {"20", "2.5", "1", "1", "1", 20, 2.5, 1, 1, 1},
    };
    for (const Fall& f : faelle) {
        penetro313(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Grunddaten"));
            n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
                tippen(d, QStringLiteral("maximaler Messwert [MPa]"), QString::fromLatin1(f.max));
                tippen(d, QStringLiteral("Delta Messwert [MPa]"), QString::fromLatin1(f.delta));
                tippen(d, QStringLiteral("Stiftbreite [mm]"), QString::fromLatin1(f.b1), 1);
                tippen(d, QStringLiteral("Stiftbreite [mm]"), QString::fromLatin1(f.b2), 2);
                tippen(d, QStringLiteral("Stiftbreite [mm]"), QString::fromLatin1(f.b3), 3);
            });
        });
        const std::string w = std::string(f.max) + " " + f.delta;
        EXPECT_DOUBLE_EQ(r.maxmesswert, f.emax) << w;
        EXPECT_DOUBLE_EQ(r.dmesswert, f.edelta) << w;
        EXPECT_FLOAT_EQ(r.linienstift[0].penwidth, f.e1) << w;
        EXPECT_FLOAT_EQ(r.linienstift[1].penwidth, f.e2) << w;
        EXPECT_FLOAT_EQ(r.linienstift[2].penwidth, f.e3) << w;
    }

    // Geometry typed, then the mean pen's colour button: the colour dialog
    // titled "Mittelwert", the dialog again, then cancel; the fill colour.
    bool fuellknopfaus = false, fuellknopfan = false;
    p.clear();
    penetro313(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("Mittelwert"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("x ["), QStringLiteral("17.25"));
            tippen(d, QStringLiteral("Diagrammtiefe ["), QStringLiteral("3"));
            tippen(d, QStringLiteral("Delta Tiefe ["), QStringLiteral("0.5"));
            tippen(d, QStringLiteral("Zusatz"), QStringLiteral("Feld B"));
            ankreuzen(d, QStringLiteral("&Tiefe beschriften"), true);
            tippen(d, QStringLiteral("&Tiefe beschriften"), QStringLiteral("-2"));
        });
        n.farbe(0x204060);
        n.knopf(QStringLiteral("Farbe"), [&](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("Zwischen Minimum und Maximum"), false);
            fuellknopfaus = !d.isEnabled(antwort::knopf(d, QStringLiteral("Farbe")));
            ankreuzen(d, QStringLiteral("Zwischen Minimum und Maximum"), true);
            fuellknopfan = d.isEnabled(antwort::knopf(d, QStringLiteral("Farbe")));
        });
        n.farbe(0x123456);
        n.knopf(QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("x ["), QStringLiteral("99"));
        });
    });
    QStringList farbtitel;
    for (const Gezeigt& g : p)
        if (g.art == ModalKind::ColorDialog)
            farbtitel << g.titel;
    EXPECT_EQ(farbtitel, (QStringList{QStringLiteral("Farbe: Mittelwert"), QStringLiteral("Farbe: Füllfarbe")}));
    EXPECT_TRUE(fuellknopfaus) << "the fill colour button is enabled only with the band ticked";
    EXPECT_TRUE(fuellknopfan);
    EXPECT_DOUBLE_EQ(r.g.links, 17.25) << "taken over at the colour button; the later cancel keeps it";
    EXPECT_DOUBLE_EQ(r.g.hoehe, 3);
    EXPECT_DOUBLE_EQ(r.dhoehe, 0.5);
    EXPECT_EQ(r.diagrammnamezusatz.trimmed(), QStringLiteral("Feld B"));
    EXPECT_EQ(r.rmag_achsen, 0) << "a negative size becomes 0";
    EXPECT_EQ(r.linienstift[0].r, 0x20);
    EXPECT_EQ(r.linienstift[0].g, 0x40);
    EXPECT_EQ(r.linienstift[0].b, 0x60);
    EXPECT_EQ(r.fuellfarbe, (rcolor_ext{0x12, 0x34, 0x56}));
    EXPECT_EQ(r.farbfuellen, 5);
    EXPECT_FALSE(datengesichert);
}

// A text under the diagram longer than the edit lets the user type, read
// from a document, is not cut when the diagram's dialog is closed with
// "fertig" untouched; nor is a long diagram name by the base data's OK.
TEST_F(Inclinopruefung, PenetroLongStoredTextsAreNotCut)
{
    neuepenetros(1);
    const QString lang = QStringLiteral("Rammkernsondierung RKS 12, Fläche Nord, 2. Durchgang");
    ASSERT_GT(lang.size(), 35);
    penetro->rec(1).textunter = lang;
    const QString dok = pfad(QStringLiteral("lang.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    laden(dok);
    ASSERT_EQ(penetro->anzpenetrometer, 1);
    ASSERT_EQ(penetro->rec(1).textunter, lang);
    penetro313(QStringLiteral("Penetrologger 1"), [](Nutzer&) {});
    EXPECT_EQ(penetro->rec(1).textunter.trimmed(), lang) << "cut when the dialog closed";
}

// Delete and duplicate in the editor: "nein" keeps; "ja" moves the later
// diagrams down, gives the freed place the clearing defaults and its own
// name, and marks the document unsaved; a duplicate is called NEU and
// opens its base data at once.
TEST_F(Inclinopruefung, PenetroDeleteAndDuplicateInTheEditor)
{
    neuepenetros(3);
    for (int i = 1; i <= 3; ++i) {
        penetro->rec(i).textunter = QStringLiteral("Feld %1").arg(i);
        penetrowerte(penetro->rec(i), 10 * i);
        penetro->rec(i).g.links = 5.0 * i;
    }
    speichernunter(pfad(QStringLiteral("drei.kzq")));
    p.clear();
    befehl(313, [](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 1"));
        n.knopf(QStringLiteral("löschen"));
        n.meldung(2);
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    ASSERT_EQ(penetro->anzpenetrometer, 3);
    ASSERT_EQ(meldungen(p).size(), 1) << verlauf(p);
    EXPECT_TRUE(meldungen(p)[0].startsWith(QStringLiteral("Bestätigen: Penetrologger Penetrologger 1")))
        << s(meldungen(p)[0]);

    speichernunter(pfad(QStringLiteral("drei.kzq")));
    ASSERT_TRUE(datengesichert);
    befehl(313, [](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 1"));
        n.knopf(QStringLiteral("löschen"));
        n.meldung(1);
    });
    ASSERT_EQ(penetro->anzpenetrometer, 2) << verlauf(p);
    EXPECT_EQ(penetro->rec(1).textunter, QStringLiteral("Feld 2"));
    EXPECT_EQ(penetro->rec(1).anzwerte, 20);
    EXPECT_EQ(penetro->rec(2).textunter, QStringLiteral("Feld 3"));
    const twerte_penetro& frei = penetro->rec(3);
    EXPECT_EQ(frei.diagrammname, QStringLiteral("Penetrologger 3"));
    EXPECT_EQ(frei.anzwerte, 0);
    EXPECT_EQ(frei.g.links, 0);
    EXPECT_TRUE(frei.textunter.isEmpty());
    EXPECT_FALSE(datengesichert) << "a deletion that the exit question would not mention is lost";

    // Duplicate diagram 2 of 2 (its name moved down with it).
    p.clear();
    befehl(313, [](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 3"));
        n.knopf(QStringLiteral("duplizieren"));
        n.knopf(QStringLiteral("&Abbruch"));
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    ASSERT_EQ(penetro->anzpenetrometer, 3) << verlauf(p);
    bool grunddaten = false;
    for (const Gezeigt& g : p)
        grunddaten = grunddaten || g.titel.startsWith(QStringLiteral("Penetrologger: NEU"));
    EXPECT_TRUE(grunddaten) << verlauf(p);
    twerte_penetro erwartet(penetro->rec(2));
    erwartet.diagrammname = QStringLiteral("NEU            ");
    penetrogleich(penetro->rec(3), erwartet, "duplicate");
}


// ---------------------------------------------------------------------------
// Penetrologger diagrams in the document and the sheet clipboard

/// A penetrologger diagram with every field away from its default.
void penetrovoll(twerte_penetro& r, int nr, int schritte)
{
    r.maxmesswert = 7.5 + nr;
    r.dmesswert = 1.25;
    r.g.links = 2.5 * nr;
    r.g.oben = 99.5;
    r.g.doben = 0.75;
    r.g.breite = 3.5;
    r.g.hoehe = 0.8;
    r.dhoehe = 0.1;
    r.rmag_achsen = 33;
    r.textunter = QStringLiteral("Plot %1#Eindringtiefe 80 cm").arg(nr);
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 6;
    r.diagrammname = QStringLiteral("PL-%1 Süd").arg(nr);
    r.diagrammnamezusatz = QStringLiteral("Acker");
    r.messname = QStringLiteral("Eindringwiderstand [MPa]");
    r.deltatiefe = 0.01;
    r.messwertbezeichnung = QStringLiteral("Feld %1").arg(nr);
    r.linienstift = {rstifttype_ext{0.5f, 10, 20, 30, 0}, rstifttype_ext{0.3f, 40, 50, 60, 0},
                     rstifttype_ext{1.5f, 70, 80, 90, 0}};
    r.farbfuellen = 6;
    r.fuellfarbe = rcolor_ext{1, 2, 3};
    penetrowerte(r, schritte, 0.5 + nr);
}

// Every field through "Speichern unter" and "Laden", a diagram of 0 steps
// among them; the values stand in the file as minimum, maximum, mean.
TEST_F(Inclinopruefung, PenetroDocumentSaveAndLoad)
{
    neuepenetros(3);
    penetrovoll(penetro->rec(1), 1, 100);
    penetrovoll(penetro->rec(2), 2, 0);
    penetrovoll(penetro->rec(3), 3, 500);
    penetro->rec(1).mwaa[1] = 0.1;
    penetro->rec(1).mwbb[1] = 0.2;
    penetro->rec(1).mwmit[1] = 0.15;
    penetro->rec(3).g.selek = true;
    std::vector<std::unique_ptr<twerte_penetro>> vorher;
    for (int i = 1; i <= 3; ++i)
        vorher.push_back(std::make_unique<twerte_penetro>(penetro->rec(i)));
    const QString dok = pfad(QStringLiteral("penetro.kzq"));
    speichernunter(dok);
    const QStringList z = zeilenvon(dok);
    const qsizetype eins = z.indexOf(QStringLiteral("Plot 1#Eindringtiefe 80 cm"));
    ASSERT_GT(eins, 3);
    EXPECT_EQ(z.mid(eins - 3, 3), (QStringList{QStringLiteral("15"), QStringLiteral("25"), QStringLiteral("3")}));
    EXPECT_EQ(z[eins + 17], QStringLiteral("100"));
    EXPECT_EQ(z.mid(eins + 18, 3), (QStringList{QStringLiteral(" 1.00000000000000E-0001"),
                                                QStringLiteral(" 2.00000000000000E-0001"),
                                                QStringLiteral(" 1.50000000000000E-0001")}));
    const qsizetype zwei = z.indexOf(QStringLiteral("Plot 2#Eindringtiefe 80 cm"));
    EXPECT_EQ(zwei, eins + 23 + 300) << "23 lines a diagram and 3 a step";
    EXPECT_EQ(z[zwei + 17], QStringLiteral("0"));
    EXPECT_EQ(z.indexOf(QStringLiteral("Plot 3#Eindringtiefe 80 cm")), zwei + 23);

    hclientfenster->sendCommand(101);
    penetro->rec(2).messwertbezeichnung = QStringLiteral("vom Platz");
    laden(dok);
    ASSERT_EQ(penetro->anzpenetrometer, 3) << verlauf(p);
    for (int i = 1; i <= 3; ++i)
        penetrogleich(penetro->rec(i), *vorher[size_t(i - 1)], "diagram " + std::to_string(i));
    EXPECT_FALSE(penetro->rec(3).g.selek);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
}

// Appending 5 penetrologger diagrams to 28: two are taken, 30 in all, and
// the measuring rods after the block are read as stored.
TEST_F(Inclinopruefung, PenetroAppendingPastThirtyKeepsTheRods)
{
    neuepenetros(5);
    for (int i = 1; i <= 5; ++i)
        penetrovoll(penetro->rec(i), i, 7 * i);
    messlatte1->darstellen = 5;
    messlatte1->txt = QStringLiteral("m ü. NN");
    messlatte1->x = 14.5f;
    messlatte1->delta = 0.5f;
    messlatte1->schriftgroesse = 27;
    const QString dok = pfad(QStringLiteral("fuenf.kzq"));
    speichernunter(dok);
    const auto zweiter = std::make_unique<twerte_penetro>(penetro->rec(2));
    hclientfenster->sendCommand(101);
    neuepenetros(28);
    p.clear();
    hinzuladen(dok);
    ASSERT_EQ(penetro->anzpenetrometer, 30) << verlauf(p);
    EXPECT_EQ(penetro->rec(28).anzwerte, 0);
    EXPECT_EQ(penetro->rec(29).textunter, QStringLiteral("Plot 1#Eindringtiefe 80 cm"));
    penetrogleich(penetro->rec(30), *zweiter, "the second of the block");
    EXPECT_EQ(messlatte1->darstellen, 5);
    EXPECT_EQ(messlatte1->txt, QStringLiteral("m ü. NN"));
    EXPECT_EQ(messlatte1->x, 14.5f);
    EXPECT_EQ(messlatte1->delta, 0.5f);
    EXPECT_EQ(messlatte1->schriftgroesse, 27);
}

// Diagram 2 of 5 copied, a new document of 3, pasted: diagram 4, selected,
// equal in every field of the body, with the axis size its place held.
// A paste into 30 diagrams is refused once; broken bodies add nothing.
TEST_F(Inclinopruefung, PenetroClipboard)
{
    neuepenetros(5);
    for (int i = 1; i <= 5; ++i)
        penetrovoll(penetro->rec(i), i, 20 * i);
    penetro->rec(2).g.selek = true;
    hclientfenster->sendCommand(204);
    const QStringList gut = klemmbrettzeilen();
    ASSERT_FALSE(gut.isEmpty());
    EXPECT_EQ(gut[0], QStringLiteral("Klemmbrett Penetrologger"));
    EXPECT_EQ(gut.size(), 1 + 21 + 3 * 40 + 12 + 3 + 1);
    const auto quelle = std::make_unique<twerte_penetro>(penetro->rec(2));

    hclientfenster->sendCommand(101);
    neuepenetros(3);
    p.clear();
    befehl(205, [](Nutzer&) {});
    ASSERT_EQ(penetro->anzpenetrometer, 4) << verlauf(p);
    const twerte_penetro& r = penetro->rec(4);
    EXPECT_TRUE(r.g.selek);
    twerte_penetro erwartet(*quelle);
    erwartet.rmag_achsen = 25;
    penetrogleich(r, erwartet, "pasted");
    EXPECT_EQ(r.rmag_achsen, 25) << "the axis size is not in the body";
    EXPECT_EQ(r.messwertbezeichnung, QStringLiteral("Feld 2"));
    penetro->rec(4).g.selek = false;

    // Broken bodies: cut inside the values, a word for the step count,
    // more steps than a diagram holds.
    const qsizetype anzahl = gut.indexOf(QStringLiteral("40"), 15);
    ASSERT_EQ(anzahl, 21) << "the step count is line 21 of the body";
    QStringList wort = gut;
    wort[anzahl] = QStringLiteral("vierzig");
    QStringList viele = gut;
    viele[anzahl] = QStringLiteral("501");
    const std::vector<std::pair<const char*, QStringList>> faelle = {
        {"cut inside the values", gut.mid(0, anzahl + 50)},
        {"a word for the count", wort},
        {"501 steps", viele},
    };
    for (const auto& [name, zeilen] : faelle) {
        tklemmbrett ck;
        ck.zeichenketten = zeilen;
        ASSERT_TRUE(ck.schreiben(false)) << name;
        p.clear();
        befehl(205, [](Nutzer&) {});
        EXPECT_EQ(penetro->anzpenetrometer, 4) << name << ": a diagram was made of a broken body; shown: "
                                               << verlauf(p) << "; it holds " << penetro->rec(5).anzwerte
                                               << " steps, name " << s(penetro->rec(5).diagrammname);
        for (int n = 1; n <= penetro->anzpenetrometer; ++n)
            EXPECT_LE(penetro->rec(n).anzwerte, kMaxPenetroschritte) << name;
        penetro->anzpenetrometer = std::min(penetro->anzpenetrometer, 4);
    }

    tklemmbrett ck;
    ck.zeichenketten = gut;
    ASSERT_TRUE(ck.schreiben(false));
    neuepenetros(26);
    ASSERT_EQ(penetro->anzpenetrometer, 30);
    p.clear();
    befehl(205, [](Nutzer&) {});
    EXPECT_EQ(gezeigt(p, QStringLiteral("Zu viele Diagramme !!")), 1) << verlauf(p);
    EXPECT_EQ(penetro->anzpenetrometer, 30);
}

// A negative reading at step 50 of 100: painting the sheet draws what it
// can, but the steps below it are still there when the document is saved.
TEST_F(Inclinopruefung, PenetroPaintKeepsTheStepsBelowANegativeReading)
{
    neuepenetros(1);
    penetrowerte(penetro->rec(1), 100);
    penetro->rec(1).mwaa[50] = -0.01;
    penetro->rec(1).g.oben = 100;
    penetro->my_mx = 0;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    ASSERT_NE(penetro->my_mx, 0) << "the sheet was not painted";
    EXPECT_EQ(penetro->rec(1).anzwerte, 100) << "one noisy reading cut off the steps below it";
    const QString dok = pfad(QStringLiteral("negativ.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    laden(dok);
    ASSERT_EQ(penetro->anzpenetrometer, 1);
    EXPECT_EQ(penetro->rec(1).anzwerte, 100);
    EXPECT_EQ(penetro->rec(1).mwbb[100], 20.0);
}


// ---------------------------------------------------------------------------
// Measuring rods (command 304)

// The rod editor as typed: repairs of width, text size, pen width and
// distances; the colour button shows the editor again with what was typed;
// a rod closed with its box cleared is hidden and keeps the rest.
TEST_F(Inclinopruefung, RodEditor)
{
    bool ausgegraut = false, linienaus = false;
    QString titel;
    befehl(304, [&](Nutzer& n) {
        n.meldung(1);
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            titel = d.title();
            ausgegraut = !d.isEnabled(nach(d, QStringLiteral("x [")));
            ankreuzen(d, QStringLiteral("Messlatte &darstellen"), true);
            linienaus = !d.isEnabled(nach(d, QStringLiteral("Stiftbreite [mm]")));
            tippen(d, QStringLiteral("x ["), QStringLiteral("5"));
            tippen(d, QStringLiteral("Breite ["), QStringLiteral("0"));
            tippen(d, QStringLiteral("oben ["), QStringLiteral("20"));
            tippen(d, QStringLiteral("unten ["), QStringLiteral("10"));
            tippen(d, QStringLiteral("delta ["), QStringLiteral("2"));
            tippen(d, QStringLiteral("Schriftgröße [mm]"), QStringLiteral("9"));
            tippen(d, QStringLiteral("Höhenversatz ["), QStringLiteral("1.5"));
            tippen(d, QStringLiteral("Text:"), QStringLiteral("mNHN"));
            d.selectItem(nach(d, QStringLiteral("Anzahl Stellen:"), DialogControlType::DropDownList), 3);
            ankreuzen(d, QStringLiteral("da&rstellen"), true);
            tippen(d, QStringLiteral("Stiftbreite [mm]"), QStringLiteral("-1"));
            tippen(d, QStringLiteral("Abstand vom Rand links ["), QStringLiteral("-2"));
            tippen(d, QStringLiteral("Abstand  vom Rand rechts ["), QStringLiteral("3"));
        });
    });
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(meldungen(p).value(0), QStringLiteral("Auswählen: Welche Messlatte editieren ?")) << verlauf(p);
    EXPECT_EQ(titel, QStringLiteral("Messlatte 1"));
    EXPECT_TRUE(ausgegraut) << "a hidden rod's edits are disabled";
    EXPECT_TRUE(linienaus) << "the lines' pen width only while the lines are ticked";
    const tmesslatte& m = *messlatte1;
    EXPECT_EQ(m.darstellen, 5);
    EXPECT_EQ(m.x, 5.0f);
    EXPECT_FLOAT_EQ(m.breite, 0.1f) << "a width of 0 becomes 0.1";
    EXPECT_EQ(m.oben, 20.0f);
    EXPECT_EQ(m.unten, 10.0f);
    EXPECT_EQ(m.delta, 2.0f);
    EXPECT_EQ(m.schriftgroesse, 80) << "9 mm is held at 8 mm";
    EXPECT_EQ(m.hoeheversatz, 1.5f);
    EXPECT_EQ(m.txt, QStringLiteral("mNHN"));
    EXPECT_EQ(m.anzahlstellen, 3);
    EXPECT_EQ(m.mithorilinien, 5);
    EXPECT_EQ(m.penw, 0.0f);
    EXPECT_EQ(m.abstdlinks, 0.0f);
    EXPECT_EQ(m.abstdrechts, 3.0f);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(messlatte2->darstellen, 6) << "rod 2 untouched";

    // The colour: taken, the editor again, then cancel keeps it and what
    // was typed before the colour button.
    p.clear();
    befehl(304, [&](Nutzer& n) {
        n.meldung(2);
        n.knopf(QStringLiteral("&Farbe"), [&](TemplateDialog& d) {
            titel = d.title();
            ankreuzen(d, QStringLiteral("Messlatte &darstellen"), true);
            ankreuzen(d, QStringLiteral("da&rstellen"), true);
            tippen(d, QStringLiteral("x ["), QStringLiteral("-3.25"));
        });
        n.farbe(0x336699);
        n.knopf(QStringLiteral("&Abbruch"), [](TemplateDialog& d) { tippen(d, QStringLiteral("x ["), QStringLiteral("8")); });
    });
    EXPECT_EQ(titel, QStringLiteral("Messlatte 2"));
    EXPECT_EQ(messlatte2->darstellen, 5);
    EXPECT_EQ(messlatte2->x, -3.25f);
    EXPECT_EQ(messlatte2->ro, 0x33);
    EXPECT_EQ(messlatte2->gr, 0x66);
    EXPECT_EQ(messlatte2->bl, 0x99);
    EXPECT_TRUE(messlatte2->kastenzeichnen());

    // Hidden: everything else stays.
    befehl(304, [&](Nutzer& n) {
        n.meldung(1);
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("Messlatte &darstellen"), false);
        });
    });
    EXPECT_EQ(m.darstellen, 6);
    EXPECT_FALSE(m.kastenzeichnen());
    EXPECT_EQ(m.x, 5.0f);
    EXPECT_EQ(m.txt, QStringLiteral("mNHN"));
    EXPECT_EQ(m.schriftgroesse, 80);
    EXPECT_EQ(m.mithorilinien, 5);

    // The chooser cancelled: no editor.
    p.clear();
    befehl(304, [](Nutzer& n) { n.meldung(3); });
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
}

// A rod through the document: the block as written (the last line with
// the word "schriftgroesse") and read back; through the sheet clipboard
// under its own header into its own rod, selected.
TEST_F(Inclinopruefung, RodDocumentAndClipboard)
{
    tmesslatte& m = *messlatte1;
    m.darstellen = 5;
    m.mithorilinien = 5;
    m.penw = 0.4f;
    m.ro = 10;
    m.gr = 20;
    m.bl = 30;
    m.hoeheversatz = -1.5f;
    m.abstdlinks = 2;
    m.abstdrechts = 1.25f;
    m.anzahlstellen = 1;
    m.txt = QStringLiteral("m NHN");
    m.x = 12.5f;
    m.oben = 104;
    m.breite = 0.3f;
    m.unten = 96;
    m.delta = 0.5f;
    m.schriftgroesse = 22.5;
    messlatte2->darstellen = 5;
    messlatte2->txt = QStringLiteral("zwei");
    const tmesslatte vorher = m;
    const QString dok = pfad(QStringLiteral("latte.kzq"));
    speichernunter(dok);
    const QStringList z = zeilenvon(dok);
    const qsizetype t = z.indexOf(QStringLiteral("m NHN"));
    ASSERT_GE(t, 8);
    EXPECT_EQ(z.mid(t - 8, 14),
              (QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral(" 4.00000005960464E-0001"),
                           QStringLiteral("10 20 30"), QStringLiteral("-1.50000000000000E+0000"),
                           QStringLiteral(" 2.00000000000000E+0000"), QStringLiteral(" 1.25000000000000E+0000"),
                           QStringLiteral("1"), QStringLiteral("m NHN"), QStringLiteral(" 1.25000000000000E+0001"),
                           QStringLiteral(" 1.04000000000000E+0002"), QStringLiteral(" 3.00000011920929E-0001"),
                           QStringLiteral(" 9.60000000000000E+0001"),
                           QStringLiteral(" 5.00000000000000E-0001 schriftgroesse  2.25000000000000E+0001")}));

    hclientfenster->sendCommand(101);
    EXPECT_EQ(m.darstellen, 6) << "a new document hides the rods";
    laden(dok);
    for (const auto& [a, b, name] :
         {std::tuple{double(m.penw), double(vorher.penw), "penw"}, {m.hoeheversatz, vorher.hoeheversatz, "versatz"},
          {m.abstdlinks, vorher.abstdlinks, "links"}, {m.abstdrechts, vorher.abstdrechts, "rechts"},
          {m.x, vorher.x, "x"}, {m.oben, vorher.oben, "oben"}, {m.breite, vorher.breite, "breite"},
          {m.unten, vorher.unten, "unten"}, {m.delta, vorher.delta, "delta"},
          {m.schriftgroesse, vorher.schriftgroesse, "schrift"}})
        EXPECT_EQ(a, b) << name;
    EXPECT_EQ(m.darstellen, 5);
    EXPECT_EQ(m.mithorilinien, 5);
    EXPECT_EQ(m.anzahlstellen, 1);
    EXPECT_EQ(m.txt, QStringLiteral("m NHN"));
    EXPECT_EQ((std::array<int, 3>{m.ro, m.gr, m.bl}), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(messlatte2->txt, QStringLiteral("zwei"));

    // Select all selects the shown rods; copy; rod 1 changed; paste.
    messlatte2->darstellen = 6;
    hclientfenster->sendCommand(208);
    EXPECT_TRUE(m.selek);
    EXPECT_FALSE(messlatte2->selek) << "a hidden rod is not selected";
    hclientfenster->sendCommand(204);
    const QStringList k = klemmbrettzeilen();
    ASSERT_EQ(k.size(), 18) << s(k.join('|'));
    EXPECT_EQ(k[0], QStringLiteral("Klemmbrett Latte 1"));
    EXPECT_EQ(k[11], QStringLiteral("m NHN"));
    m.selek = false;
    m.txt = QStringLiteral("anders");
    m.x = 0;
    m.delta = 3;
    p.clear();
    befehl(205, [](Nutzer&) {});
    EXPECT_TRUE(m.selek);
    EXPECT_EQ(m.txt, QStringLiteral("m NHN"));
    EXPECT_EQ(m.x, 12.5f);
    EXPECT_EQ(m.delta, 0.5f);
    EXPECT_EQ(m.schriftgroesse, 22.5);
    EXPECT_EQ(messlatte2->txt, QStringLiteral("zwei")) << "the block of rod 1 goes into rod 1";
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
}

// The rod's hit box reaches half a bar width left of the bar and ends at
// its right edge; the lower
// level itself is outside; a move up keeps the levels the labels read.
TEST_F(Inclinopruefung, RodHitBoxAndMove)
{
    tmesslatte& m = *messlatte1;
    m.darstellen = 5;
    struct Fall {
        double x, y;
        bool treffer;
    };
    const Fall faelle[] = {
        {2 - 0.05, 5, true}, {2 - 0.15, 5, false}, {2.1, 5, true},      {2.19, 5, true},
        {2.25, 5, false},    {2.1, 2, false},      {2.1, 10, false},    {2.1, 2.01, true},
    };
    for (const Fall& f : faelle) {
        m.selek = false;
        EXPECT_EQ(m.selektieren(f.x, f.y), f.treffer) << f.x << " " << f.y;
        EXPECT_EQ(m.selek, f.treffer) << f.x << " " << f.y;
    }
    m.selek = true;
    m.adddxdy(0, 5);
    EXPECT_EQ(m.hoeheversatz, 5.0f);
    EXPECT_TRUE(m.selektieren(2.1, 14.5)) << "the box moved up with the rod";
    EXPECT_EQ(m.label(3), QStringLiteral("3.00"));
    m.anzahlstellen = 0;
    EXPECT_EQ(m.label(3.6), QStringLiteral("4"));
    m.darstellen = 6;
    EXPECT_FALSE(m.selektieren(2.1, 14.5)) << "a hidden rod is not hit";
}


// ---------------------------------------------------------------------------
// The drawing on the text trace

class Inclinobild : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        i.setzegrundwerte(testblatt());
        pe.setzegrundwerte(testblatt());
        // Where two world points land on the trace gives its mapping.
        setzestift(1);
        positn(0, 80);
        join(40, 100);
        const QStringList l = zeilen(QStringLiteral("line"));
        ASSERT_FALSE(l.isEmpty());
        const QStringList f = l.last().split(u' ');
        x0 = f[1].toDouble();
        y0 = f[2].toDouble();
        ax = (f[3].toDouble() - x0) / 40;
        ay = (f[4].toDouble() - y0) / 20;
        trace.clear();
        i.anzinklinometer = 1;
        twerte_inclino& r = i.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
        r.deltatiefe = 1;
        r.stifta[1] = rstifttype_ext{0.7f, 1, 2, 3, 0};
        r.stiftb[1] = rstifttype_ext{0.7f, 4, 5, 6, 0};
        pe.anzpenetrometer = 1;
        twerte_penetro& q = pe.rec(1);
        q.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 1};
        q.linienstift[0] = rstifttype_ext{0.9f, 11, 22, 33, 0};
    }

    double gx(double x) const { return x0 + x * ax; }
    double gy(double y) const { return y0 + (y - 80) * ay; }

    /// The lines drawn in the pen of colour (r, g, b), as world-free trace
    /// coordinates x1 y1 x2 y2.
    std::vector<std::array<double, 4>> linienimstift(int r, int g, int b) const
    {
        std::vector<std::array<double, 4>> v;
        bool imstift = false;
        const QString kopf = QStringLiteral("pen %1 %2 %3 ").arg(r).arg(g).arg(b);
        for (const QString& z : trace.lines()) {
            if (z.startsWith(QStringLiteral("pen ")))
                imstift = z.startsWith(kopf);
            else if (imstift && z.startsWith(QStringLiteral("line "))) {
                const QStringList f = z.split(u' ');
                v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
            }
        }
        return v;
    }

    /// The texts typed while `malen` draws.
    QStringList texte(const std::function<void()>& malen)
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        malen();
        QStringList r;
        for (const QString& s : t.texte())
            r << s.trimmed();
        return r;
    }

    tinclino i;
    tpenetro pe;
    double x0 = 0, y0 = 0, ax = 1, ay = 1;
};

/// True when the trace point (x, y) is the expected one within a unit.
::testing::AssertionResult nahe(double x, double y, double ex, double ey)
{
    if (std::abs(x - ex) <= 1.01 && std::abs(y - ey) <= 1.01)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") instead of (" << ex << ", " << ey << ")";
}

// Growing leftward: the maximum displacement lies on the left edge, the
// minimum on the right one, each value one depth step lower than the last.
TEST_F(Inclinobild, LeftwardCurveRunsFromTheRightEdge)
{
    twerte_inclino& r = i.rec(1);
    r.boolrechts = 6;
    r.darstb[1] = 6;
    r.anzwerteab[1] = 3;
    r.mwaa[1][1] = 5;
    r.mwaa[1][2] = -5;
    r.mwaa[1][3] = 0;
    i.paint(6, false, 0);
    const auto l = linienimstift(1, 2, 3);
    ASSERT_EQ(l.size(), 2u) << s(trace.text().left(2000));
    EXPECT_TRUE(nahe(l[0][0], l[0][1], gx(10), gy(100)));
    EXPECT_TRUE(nahe(l[0][2], l[0][3], gx(14), gy(99)));
    EXPECT_TRUE(nahe(l[1][2], l[1][3], gx(12), gy(98)));

    r.boolrechts = 5;
    trace.clear();
    i.paint(6, false, 0);
    const auto m = linienimstift(1, 2, 3);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(nahe(m[0][0], m[0][1], gx(14), gy(100)));
    EXPECT_TRUE(nahe(m[0][2], m[0][3], gx(10), gy(99)));
}

// One value per channel: no curve, but each value labelled with its own
// decimals (A = 3 as 3.0, B = 1.25 as 1.25); the text below in two lines;
// the legend has a row for each drawn channel with values only.
TEST_F(Inclinobild, LabelsTextBelowAndLegendRows)
{
    twerte_inclino& r = i.rec(1);
    r.mitmesswerten = 5;
    r.anzwerteab[1] = 1;
    r.mwaa[1][1] = 3;
    r.mwbb[1][1] = 1.25f;
    r.textunter = QStringLiteral("Nullmessung#Folgemessung");
    r.anzwerteab[2] = 2;
    r.darstb[2] = 6;
    r.anzwerteab[4] = 0;
    const QStringList t = texte([this] { i.paint(6, false, 0); });
    EXPECT_TRUE(linienimstift(1, 2, 3).empty());
    EXPECT_TRUE(linienimstift(4, 5, 6).empty());
    EXPECT_TRUE(t.contains(QStringLiteral("3.0"))) << s(t.join('|'));
    EXPECT_TRUE(t.contains(QStringLiteral("1.25"))) << s(t.join('|'));
    EXPECT_TRUE(t.contains(QStringLiteral("Nullmessung"))) << s(t.join('|'));
    EXPECT_TRUE(t.contains(QStringLiteral("Folgemessung"))) << s(t.join('|'));
    const QString alles = t.join(u'|');
    EXPECT_TRUE(alles.contains(QStringLiteral("A: 1. Messung A"))) << s(alles);
    EXPECT_TRUE(alles.contains(QStringLiteral("B: 1. Messung B"))) << s(alles);
    EXPECT_TRUE(alles.contains(QStringLiteral("C: 2. Messung A"))) << s(alles);
    EXPECT_FALSE(alles.contains(QStringLiteral("2. Messung B"))) << "channel B of 2 is not drawn";
    EXPECT_FALSE(alles.contains(QStringLiteral("3. Messung"))) << "measurement 3 has no values";
    EXPECT_FALSE(alles.contains(QStringLiteral("4. Messung")));

    // Every channel switched off: no legend at all.
    for (int k = 1; k <= kMaxMessungen; ++k)
        r.darsta[k] = r.darstb[k] = 6;
    const QStringList ohne = texte([this] { i.paint(6, false, 0); });
    EXPECT_FALSE(ohne.join(u'|').contains(QStringLiteral("Messung A"))) << s(ohne.join('|'));
    EXPECT_FALSE(ohne.contains(QStringLiteral("Farbe"))) << s(ohne.join('|'));
}

// The penetrologger's default axes: pressure labels 0.0 to 10.0, depth
// labels 0.0 to 1.0; a step of 0.25 on a 1 MPa axis gives two decimals.
TEST_F(Inclinobild, PenetroAxisLabels)
{
    penetrowerte(pe.rec(1), 3);
    const QStringList t = texte([this] { pe.paint(6, false, 0); });
    for (const char* l : {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0", "0.2", "0.4", "0.6", "0.8", "1.0"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(l))) << l << " in " << s(t.join('|'));
    EXPECT_FALSE(t.contains(QStringLiteral("12.0"))) << s(t.join('|'));
    EXPECT_FALSE(t.contains(QStringLiteral("1.2"))) << s(t.join('|'));
    EXPECT_TRUE(t.contains(QStringLiteral("Druck [MPa]")) || t.contains(QStringLiteral("Druck[MPa]")))
        << s(t.join('|'));

    pe.rec(1).dmesswert = 0.25;
    pe.rec(1).maxmesswert = 1;
    const QStringList z = texte([this] { pe.paint(6, false, 0); });
    for (const char* l : {"0.00", "0.25", "0.50", "0.75", "1.00"})
        EXPECT_TRUE(z.contains(QString::fromLatin1(l))) << l << " in " << s(z.join('|'));
}

// Pressures beyond the axis end lie on the far edge; growing leftward the
// mean of 0 stands on the right edge; the band needs two steps and its
// switch.
TEST_F(Inclinobild, PenetroCurvesClampAndBand)
{
    twerte_penetro& q = pe.rec(1);
    q.deltatiefe = 0.1;
    q.anzwerte = 2;
    q.mwmit[1] = 0;
    q.mwmit[2] = 12;
    q.mwaa[1] = 0;
    q.mwaa[2] = 1;
    q.mwbb[1] = 3;
    q.mwbb[2] = 4;
    pe.paint(6, false, 0);
    auto l = linienimstift(11, 22, 33);
    ASSERT_EQ(l.size(), 1u) << s(trace.text().left(3000));
    EXPECT_TRUE(nahe(l[0][0], l[0][1], gx(10), gy(100)));
    EXPECT_TRUE(nahe(l[0][2], l[0][3], gx(14), gy(99.9))) << "12 MPa on a 10 MPa axis: the far edge";
    EXPECT_EQ(zeilen(QStringLiteral("fill 157 255 157")).size(), 1) << "the band";

    q.boolrechts = 6;
    trace.clear();
    pe.paint(6, false, 0);
    l = linienimstift(11, 22, 33);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_TRUE(nahe(l[0][0], l[0][1], gx(14), gy(100)));
    EXPECT_TRUE(nahe(l[0][2], l[0][3], gx(10), gy(99.9)));

    q.farbfuellen = 6;
    trace.clear();
    pe.paint(6, false, 0);
    EXPECT_TRUE(zeilen(QStringLiteral("fill 157 255 157")).isEmpty());
    EXPECT_EQ(linienimstift(11, 22, 33).size(), 1u);

    q.farbfuellen = 5;
    q.anzwerte = 1;
    trace.clear();
    pe.paint(6, false, 0);
    EXPECT_TRUE(zeilen(QStringLiteral("fill 157 255 157")).isEmpty()) << "one step: no band";
    EXPECT_TRUE(linienimstift(11, 22, 33).empty()) << "one step: no curve";
}


// ---------------------------------------------------------------------------
// Steps the dialogs let through or a document holds

// A depth step of 0 typed into both base-data dialogs, an inclinometer
// axis of no width with a step of 0 and a measuring rod with a step of 0
// or less, read from a document: the sheet still paints (the paint comes
// back), and the document saves and loads again.
TEST_F(Inclinopruefung, ZeroStepsStillPaint)
{
    neueinclinos(1);
    inclinowerte(inclino->rec(1), 1, 5);
    neuepenetros(1);
    penetrowerte(penetro->rec(1), 5);
    inclino312(QStringLiteral("Inklinometer 1"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Höhe  ["), QStringLiteral("100"));
            tippen(d, QStringLiteral("Delta Tiefe ["), QStringLiteral("0"));
        });
    });
    penetro313(QStringLiteral("Penetrologger 1"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Höhe  ["), QStringLiteral("100"));
            tippen(d, QStringLiteral("Delta Tiefe ["), QStringLiteral("0"));
        });
    });
    hclientfenster->invalidate();
    hclientfenster->paintPending();

    // The same from a document: the inclinometer axis 3..3 with step 0,
    // the rod shown without lines and with a step of 0, then of -1.
    messlatte1->darstellen = 5;
    messlatte1->oben = 100;
    messlatte1->unten = 90;
    const QString dok = pfad(QStringLiteral("null.kzq"));
    speichernunter(dok);
    QStringList z = zeilenvon(dok);
    const qsizetype latte = z.indexOf(QStringLiteral("mNN"));
    ASSERT_GT(latte, 0);
    ASSERT_TRUE(z[latte + 5].contains(QStringLiteral("schriftgroesse"))) << s(z[latte + 5]);
    for (const char* delta : {"0", "-1"}) {
        z[latte + 5] = QString::fromLatin1(delta) + QStringLiteral(" schriftgroesse 30");
        const QString kaputt = schreiben(QStringLiteral("null_%1.kzq").arg(QString::fromLatin1(delta)),
                                         z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        p.clear();
        laden(kaputt);
        ASSERT_EQ(messlatte1->darstellen, 5) << verlauf(p);
        inclino->rec(1).minmesswert = 3;
        inclino->rec(1).maxmesswert = 3;
        inclino->rec(1).dmesswert = 0;
        hclientfenster->invalidate();
        hclientfenster->paintPending(); // comes back: the segment loop ends
    }
    const QString wieder = pfad(QStringLiteral("wieder.kzq"));
    speichernunter(wieder);
    hclientfenster->sendCommand(101);
    laden(wieder);
    EXPECT_EQ(inclino->anzinklinometer, 1);
    EXPECT_EQ(penetro->anzpenetrometer, 1);
}


// ---------------------------------------------------------------------------
// Undo (command 201) after the editors

// Each editor takes a snapshot before it changes anything: undo brings back
// a diagram deleted in the inclinometer editor, the penetrologger's base
// data and the rod as they were.
TEST_F(Inclinopruefung, UndoAfterTheEditors)
{
    neueinclinos(2);
    inclinowerte(inclino->rec(1), 6, 9);
    inclino->rec(1).textunter = QStringLiteral("erster");
    befehl(312, [](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QStringLiteral("löschen"));
        n.meldung(1);
    });
    ASSERT_EQ(inclino->anzinklinometer, 1);
    p.clear();
    befehl(201, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    EXPECT_EQ(inclino->rec(1).textunter, QStringLiteral("erster"));
    EXPECT_EQ(inclino->rec(1).anzwerteab[6], 9);

    neuepenetros(1);
    penetrowerte(penetro->rec(1), 12);
    penetro313(QStringLiteral("Penetrologger 1"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("maximaler Messwert [MPa]"), QStringLiteral("25"));
            tippen(d, QStringLiteral("x ["), QStringLiteral("7"));
        });
    });
    ASSERT_EQ(penetro->rec(1).maxmesswert, 25);
    befehl(201, [](Nutzer&) {});
    EXPECT_EQ(penetro->rec(1).maxmesswert, 10);
    EXPECT_EQ(penetro->rec(1).g.links, 0);
    EXPECT_EQ(penetro->rec(1).anzwerte, 12);

    befehl(304, [](Nutzer& n) {
        n.meldung(1);
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("Messlatte &darstellen"), true);
            tippen(d, QStringLiteral("oben ["), QStringLiteral("55"));
        });
    });
    ASSERT_EQ(messlatte1->darstellen, 5);
    ASSERT_EQ(messlatte1->oben, 55.0f);
    befehl(201, [](Nutzer&) {});
    EXPECT_EQ(messlatte1->darstellen, 6);
    EXPECT_EQ(messlatte1->oben, 10.0f);
}

// A duplicate of a selected inclinometer diagram is the whole record: its
// values, its selection; its name is NEU and its base data open at once.
// (A menu command clears the sheet's selection before it runs, so the
// editor is opened here the way a click below the diagram opens it.)
TEST_F(Inclinopruefung, DuplicateCopiesTheWholeRecord)
{
    neueinclinos(1);
    inclinovoll(inclino->rec(1), 1);
    inclino->rec(1).g.selek = true;
    p.clear();
    Nutzer n(p);
    n.knopf(QStringLiteral("duplizieren"));
    n.knopf(QStringLiteral("&Abbruch"));
    n.knopf(QStringLiteral("fertig"));
    n.los([] { inclino->welchesdiagramm(1); });
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    bool grunddaten = false;
    for (const Gezeigt& g : p)
        grunddaten = grunddaten || g.titel.startsWith(QStringLiteral("Inklinometer: NEU"));
    EXPECT_TRUE(grunddaten) << verlauf(p);
    twerte_inclino erwartet(inclino->rec(1));
    erwartet.diagrammname1 = QStringLiteral("NEU            ");
    inclinogleich(inclino->rec(2), erwartet, "duplicate");
    EXPECT_TRUE(inclino->rec(2).g.selek);
    EXPECT_FALSE(datengesichert);
}


// A pens file that cannot be written (its folder does not exist) is
// reported, and the pens stay as they are.
TEST_F(Inclinopruefung, PensFileThatCannotBeWrittenIsReported)
{
    neueinclinos(1);
    const auto vorher = std::make_unique<twerte_inclino>(inclino->rec(1));
    const QString datei = pfad(QStringLiteral("fehlt/Stifte.incli_vrd"));
    p.clear();
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("speichern"));
        n.datei(datei);
        n.knopf(QStringLiteral("&OK"));
    });
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(meldungen(p).size(), 1) << "a file not written must not pass in silence: " << verlauf(p);
    stiftegleich(inclino->rec(1), *vorher, "after the failed write");
}


// Texts a document holds that are longer than their edits take when typed
// are not cut by a dialog that is merely confirmed: the texts below both
// diagram kinds, a penetrologger's plot name in its base data, the rod's
// unit text in its editor.
TEST_F(Inclinopruefung, ConfirmedDialogsDoNotCutLongStoredTexts)
{
    neueinclinos(1);
    neuepenetros(1);
    const QString unter = QStringLiteral("Inklinometermessung Hangsicherung Los 3, Achse 12; Nullmessung 14.03., "
                                         "Folgemessungen monatlich; Auswertung Kanal A und B, Tiefe ab GOK");
    const QString plot = QStringLiteral("Plot Weide Nord 2021-07");
    const QString einheit = QStringLiteral("m über NN (DHHN2016)");
    ASSERT_GT(unter.size(), 110);
    inclino->rec(1).textunter = unter;
    penetro->rec(1).textunter = unter;
    penetro->rec(1).diagrammname = plot;
    messlatte1->darstellen = 5;
    messlatte1->txt = einheit;
    const QString dok = pfad(QStringLiteral("lang.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    laden(dok);
    ASSERT_EQ(inclino->rec(1).textunter, unter);
    ASSERT_EQ(penetro->rec(1).diagrammname, plot);
    ASSERT_EQ(messlatte1->txt, einheit);

    inclino312(QStringLiteral("Inklinometer 1"), [](Nutzer&) {});
    EXPECT_EQ(inclino->rec(1).textunter.trimmed(), unter) << "inclinometer text below";
    befehl(313, [](Nutzer& n) {
        n.knopf(QStringLiteral("Plot Weide Nord"));
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"));
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_EQ(penetro->rec(1).textunter.trimmed(), unter) << "penetrologger text below";
    EXPECT_EQ(penetro->rec(1).diagrammname.trimmed(), plot) << "penetrologger name";
    befehl(304, [](Nutzer& n) {
        n.meldung(1);
        n.knopf(QStringLiteral("&OK"));
    });
    EXPECT_EQ(messlatte1->txt, einheit) << "rod unit text";
}


// Numbers a document holds more precisely than their dialog fields show
// are not rounded by a dialog that is merely confirmed: an inclinometer's
// and a penetrologger's frame, scale and text sizes, a penetrologger's pen
// widths.
TEST_F(Inclinopruefung, ConfirmedDialogsKeepExactNumbers)
{
    neueinclinos(1);
    neuepenetros(1);
    twerte_inclino& ri = inclino->rec(1);
    ri.g.links = 12.345678;
    ri.g.breite = 61.23456;
    ri.maxmesswert = 7.654321;
    ri.rmag_achsen = 23.45;
    ri.rmag_messwerte = 17.77;
    twerte_penetro& rp = penetro->rec(1);
    rp.g.links = 123.456789;
    rp.g.hoehe = 98.76543;
    rp.maxmesswert = 3.333333;
    rp.rmag_achsen = 31.17;
    rp.linienstift[1].penwidth = 0.333f;
    const auto inclinovorher = std::make_unique<twerte_inclino>(ri);
    const auto penetrovorher = std::make_unique<twerte_penetro>(rp);

    inclino312(QStringLiteral("Inklinometer 1"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"));
    });
    penetro313(QStringLiteral("Penetrologger 1"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"));
    });
    const twerte_inclino& i = inclino->rec(1);
    EXPECT_EQ(i.g.links, inclinovorher->g.links);
    EXPECT_EQ(i.g.breite, inclinovorher->g.breite);
    EXPECT_EQ(i.maxmesswert, inclinovorher->maxmesswert);
    // Text sizes are shown in millimetres and held in tenths.
    EXPECT_DOUBLE_EQ(i.rmag_achsen, inclinovorher->rmag_achsen);
    EXPECT_DOUBLE_EQ(i.rmag_messwerte, inclinovorher->rmag_messwerte);
    const twerte_penetro& pe = penetro->rec(1);
    EXPECT_EQ(pe.g.links, penetrovorher->g.links);
    EXPECT_EQ(pe.g.hoehe, penetrovorher->g.hoehe);
    EXPECT_EQ(pe.maxmesswert, penetrovorher->maxmesswert);
    EXPECT_DOUBLE_EQ(pe.rmag_achsen, penetrovorher->rmag_achsen);
    EXPECT_EQ(pe.linienstift[1].penwidth, penetrovorher->linienstift[1].penwidth);

    // A value typed over the shown one is taken as typed.
    penetro313(QStringLiteral("Penetrologger 1"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("x ["), QStringLiteral("50.5"));
            tippen(d, QStringLiteral("maximaler Messwert"), QStringLiteral("3.30"));
        });
    });
    EXPECT_EQ(penetro->rec(1).g.links, 50.5);
    EXPECT_EQ(penetro->rec(1).maxmesswert, 3.3);
    EXPECT_EQ(penetro->rec(1).g.hoehe, penetrovorher->g.hoehe);
}

// While a diagram or a rod is edited the status bar names it; afterwards
// it is empty again, after cancel as well.
TEST_F(Inclinopruefung, StatusBarNamesWhatIsEdited)
{
    ASSERT_NE(statusbar, nullptr);
    neueinclinos(1);
    neuepenetros(1);
    QString inclinotext, penetrotext, lattetext;
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"), [&](TemplateDialog&) { inclinotext = statusbar->holetext(1); });
        n.knopf(QStringLiteral("&Abbruch"));
    });
    EXPECT_EQ(inclinotext.trimmed(), QStringLiteral("Inklinometer: Inklinometer 1"));
    EXPECT_TRUE(statusbar->holetext(1).trimmed().isEmpty()) << s(statusbar->holetext(1));
    penetro313(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"), [&](TemplateDialog&) { penetrotext = statusbar->holetext(1); });
        n.knopf(QStringLiteral("&Abbruch"));
    });
    EXPECT_EQ(penetrotext.trimmed(), QStringLiteral("Penetrologger: Penetrologger 1"));
    EXPECT_TRUE(statusbar->holetext(1).trimmed().isEmpty()) << s(statusbar->holetext(1));
    befehl(304, [&](Nutzer& n) {
        n.meldung(2);
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog&) { lattetext = statusbar->holetext(1); });
    });
    EXPECT_EQ(lattetext.trimmed(), QStringLiteral("Messlatte 2"));
    EXPECT_TRUE(statusbar->holetext(1).trimmed().isEmpty()) << s(statusbar->holetext(1));
}

// "Messwerte ändern" with the measurement chooser cancelled changes no
// value; two selected diagrams copied and pasted come in their order.
TEST_F(Inclinopruefung, CancelledChooserAndTwoDiagramsThroughTheClipboard)
{
    neueinclinos(3);
    for (int n = 1; n <= 3; ++n) {
        inclinowerte(inclino->rec(n), n, 4 * n);
        inclino->rec(n).textunter = QStringLiteral("Nr %1").arg(n);
    }
    const auto vorher = std::make_unique<twerte_inclino>(inclino->rec(2));
    inclino312(QStringLiteral("Inklinometer 2"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Messwerte ändern"));
        n.knopf(QStringLiteral("&Abbruch"));
    });
    inclinogleich(inclino->rec(2), *vorher, "after the cancelled chooser");

    inclino->rec(1).g.selek = true;
    inclino->rec(3).g.selek = true;
    hclientfenster->sendCommand(204);
    inclino->rec(1).g.selek = false;
    inclino->rec(3).g.selek = false;
    p.clear();
    befehl(205, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 5) << verlauf(p);
    EXPECT_EQ(inclino->rec(4).textunter, QStringLiteral("Nr 1"));
    EXPECT_EQ(inclino->rec(5).textunter, QStringLiteral("Nr 3"));
    EXPECT_EQ(inclino->rec(5).anzwerteab[3], 12);
    EXPECT_TRUE(inclino->rec(4).g.selek && inclino->rec(5).g.selek);
    EXPECT_FALSE(datengesichert);
}

} // namespace
