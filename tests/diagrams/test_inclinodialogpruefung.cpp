// The inclinometer editor's dialogs control by control: what the base-data,
// letters, link and pens dialogs show when they open, which fields follow
// which box, what they show at the next opening after "&OK" and after
// cancel or Escape, refused input, the editor's menu and chooser, one undo
// step per editor session, and what the sheet shows afterwards.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/statusbar.h"
#include "diagrams/inclino.h"
#include "platform/templatedialog.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/goldentrace.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace inclinotest;
using platform::PixelRect;

/// `anzahl` values in measurement k: A = 0.5 * (k + i), B = -0.25 * i.
void werte(twerte_inclino& r, int k, int anzahl)
{
    r.anzwerteab[k] = anzahl;
    for (int i = 1; i <= anzahl; ++i) {
        r.mwaa[k][size_t(i)] = 0.5f * float(k + i);
        r.mwbb[k][size_t(i)] = -0.25f * float(i);
    }
}

/// The message boxes noted since `ab` as "title: line / line".
QStringList meldungenab(const Protokoll& p, size_t ab)
{
    QStringList m;
    for (size_t i = ab; i < p.size(); ++i)
        if (p[i].art == ModalKind::MessageBox)
            m << p[i].titel.trimmed() + QStringLiteral(": ") + p[i].texte.join(QStringLiteral(" / "));
    return m;
}

/// The ids of the push buttons whose caption (blanks aside) is `text`.
std::vector<int> knoepfe(TemplateDialog& d, const QString& text)
{
    std::vector<int> v;
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            lesbar(d.text(id)).trimmed() == lesbar(text).trimmed())
            v.push_back(id);
    return v;
}

/// The edit after the label "k A)" or "k B)" of the letters dialog.
int buchstabe(TemplateDialog& d, int k, char kanal)
{
    const QString marke = QStringLiteral("%1 %2)").arg(k, 2).arg(QLatin1Char(kanal));
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i < ids.size(); ++i)
        if (d.type(ids[i]) == DialogControlType::Text && d.text(ids[i]) == marke)
            for (size_t j = i + 1; j < ids.size(); ++j)
                if (d.type(ids[j]) == DialogControlType::Edit)
                    return ids[j];
    ADD_FAILURE() << "no label \"" << s(marke) << "\" in " << s(d.title());
    return 0;
}

/// The label "k)" of pen A (`ab` 1) or pen B (`ab` 2) in the pens dialog.
int stiftmarke(TemplateDialog& d, int k, int ab)
{
    const QString marke = QStringLiteral("%1)").arg(k, 2);
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text && d.text(id) == marke && --ab == 0)
            return id;
    ADD_FAILURE() << "no label \"" << s(marke) << "\" in " << s(d.title());
    return 0;
}

class IncDlgPruef : public InclinoFall
{
  protected:
    /// Command 312 on diagram `wahl`: `tun` in its menu, then "fertig" and
    /// back to the menu bar.
    void editor(const QString& wahl, const std::function<void(Nutzer&)>& tun) { inclino312(wahl, tun); }

    /// The menu button `knopfname` of diagram 1, then `tun` in the dialog it
    /// opens, closed with `schluss` (empty: Escape, "@": `tun` closes it).
    void dialog1(const QString& knopfname, const QString& schluss, const std::function<void(TemplateDialog&)>& tun)
    {
        editor(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(knopfname);
            n.knopf(schluss, tun);
        });
    }
    void grunddaten(const QString& schluss, const std::function<void(TemplateDialog&)>& tun,
                    const QString& wahl = QStringLiteral("Inklinometer 1"))
    {
        editor(wahl, [&](Nutzer& n) {
            n.knopf(QStringLiteral("Grunddaten"));
            n.knopf(schluss, tun);
        });
    }
    void rueckgaengig() { befehl(201, [](Nutzer&) {}); }
    /// Saves the document so that it counts as saved.
    void sichern()
    {
        speichernunter(pfad(QStringLiteral("gesichert.kzq")));
        ASSERT_TRUE(datengesichert);
    }
};

// ---------------------------------------------------------------------------
// Base-data dialog

class IncDlgPruefGrunddaten : public IncDlgPruef
{
};

// What the dialog shows for a record: its title with the name, each label
// with the length unit, the reals with three decimals, the text sizes in mm
// with one decimal, every box as its switch stands and each size edit
// enabled only when its box is ticked. "&Abbruch " after typing everywhere
// changes nothing.
TEST_F(IncDlgPruefGrunddaten, ShowsTheRecordAtOpening)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    r.diagrammname1 = QStringLiteral("BK 12");
    r.diagrammnamezusatz = QStringLiteral("Hang Nord");
    r.messname = QStringLiteral("Auslenkung [cm]");
    r.g.links = 2.5;
    r.g.oben = 101.25;
    r.g.doben = -0.75;
    r.g.breite = 3.125;
    r.g.hoehe = 12;
    r.dhoehe = 0.5;
    r.minmesswert = -7.5;
    r.maxmesswert = 12.25;
    r.dmesswert = 2.5;
    r.alpha = 33.5;
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 5;
    r.mitmesswerten = 6;
    r.mitbuchstaben = 5;
    r.rmag_achsen = 35;
    r.rmag_messwerte = 17;
    r.rmag_buchstaben = 22;
    const auto vorher = std::make_unique<twerte_inclino>(r);

    QString titel;
    std::vector<std::pair<QString, QString>> felder;
    std::vector<bool> kaesten, aktiv;
    QStringList groessen;
    grunddaten(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        titel = d.title();
        for (const char* l : {"Bezeichnung Inklinometer", "Zusatz", "Bezeichnung Messwert", "x [m]", "Höhe  [m]",
                              "Höhenversatz  [m]", "Diagrammbreite [m]", "Diagrammtiefe [m]", "Delta Tiefe [m]",
                              "minimaler Messwert [cm]", "maximaler Messwert [cm]", "Delta Messwert [cm]",
                              "Verdrehung Messkanal [°]"}) {
            const QString label = QString::fromUtf8(l);
            felder.push_back({label, d.text(nach(d, label)).trimmed()});
        }
        for (const char* k : {"Bezeichnung Inklinometer", "&Diagramm nach rechts", "&Tiefe beschriften",
                              "&Messwerte beschriften", "Messwerte mit Buchstaben"})
            kaesten.push_back(d.isChecked(kasten(d, QString::fromUtf8(k))));
        for (const char* k : {"&Tiefe beschriften", "&Messwerte beschriften", "Messwerte mit Buchstaben"}) {
            const int g = nach(d, QString::fromUtf8(k));
            groessen << d.text(g).trimmed();
            aktiv.push_back(d.isEnabled(g));
        }
        // Typed everywhere, boxes turned: all of it is to be dropped.
        tippen(d, QStringLiteral("Bezeichnung Inklinometer"), QStringLiteral("weg"));
        tippen(d, QStringLiteral("x ["), QStringLiteral("99"));
        tippen(d, QStringLiteral("maximaler Messwert"), QStringLiteral("0.05"));
        tippen(d, QStringLiteral("Verdrehung Messkanal"), QStringLiteral("90"));
        for (const char* k : {"Bezeichnung Inklinometer", "&Diagramm nach rechts", "&Tiefe beschriften",
                              "&Messwerte beschriften"})
            d.click(kasten(d, QString::fromUtf8(k)));
    }, QStringLiteral("BK 12"));
    EXPECT_EQ(titel, QStringLiteral("Inklinometer: BK 12")) << verlauf(p);
    const std::vector<std::pair<QString, QString>> erwartet = {
        {QStringLiteral("Bezeichnung Inklinometer"), QStringLiteral("BK 12")},
        {QStringLiteral("Zusatz"), QStringLiteral("Hang Nord")},
        {QStringLiteral("Bezeichnung Messwert"), QStringLiteral("Auslenkung [cm]")},
        {QStringLiteral("x [m]"), QStringLiteral("2.500")},
        {QStringLiteral("Höhe  [m]"), QStringLiteral("101.250")},
        {QStringLiteral("Höhenversatz  [m]"), QStringLiteral("-0.750")},
        {QStringLiteral("Diagrammbreite [m]"), QStringLiteral("3.125")},
        {QStringLiteral("Diagrammtiefe [m]"), QStringLiteral("12.000")},
        {QStringLiteral("Delta Tiefe [m]"), QStringLiteral("0.500")},
        {QStringLiteral("minimaler Messwert [cm]"), QStringLiteral("-7.500")},
        {QStringLiteral("maximaler Messwert [cm]"), QStringLiteral("12.250")},
        {QStringLiteral("Delta Messwert [cm]"), QStringLiteral("2.500")},
        {QStringLiteral("Verdrehung Messkanal [°]"), QStringLiteral("33.500")},
    };
    EXPECT_EQ(felder, erwartet);
    EXPECT_EQ(kaesten, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(groessen, (QStringList{QStringLiteral("3.5"), QStringLiteral("1.7"), QStringLiteral("2.2")}));
    EXPECT_EQ(aktiv, (std::vector<bool>{true, false, true})) << "each size follows its own box";
    inclinogleich(r, *vorher, "after \"&Abbruch \"");
    EXPECT_EQ(r.g.selek, vorher->g.selek);
}

// The size edits follow their boxes click by click, the values box and the
// letters box clearing each other (and so each other's size edit); the
// other boxes move none of them. What "&OK" takes is what the next opening
// shows; a size typed into an edit whose box is clear is not taken.
TEST_F(IncDlgPruefGrunddaten, SizesFollowTheirBoxesAndTheNextOpeningShowsThem)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    r.booltiefe = 5;
    r.mitmesswerten = 5;
    r.mitbuchstaben = 6;
    const double messvorher = r.rmag_messwerte;

    // Per step: ticked values box, ticked letters box, then enabled size of
    // depth, values, letters.
    std::vector<std::vector<bool>> schritte;
    grunddaten(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        const int tiefe = kasten(d, QStringLiteral("&Tiefe beschriften"));
        const int mess = kasten(d, QStringLiteral("&Messwerte beschriften"));
        const int buch = kasten(d, QStringLiteral("Messwerte mit Buchstaben"));
        const int gt = nach(d, QStringLiteral("&Tiefe beschriften"));
        const int gm = nach(d, QStringLiteral("&Messwerte beschriften"));
        const int gb = nach(d, QStringLiteral("Messwerte mit Buchstaben"));
        auto stand = [&] {
            schritte.push_back({d.isChecked(mess), d.isChecked(buch), d.isEnabled(gt), d.isEnabled(gm),
                                d.isEnabled(gb)});
        };
        stand();           // as opened
        d.click(buch);     // letters on, values off
        stand();
        d.click(mess);     // values on, letters off
        stand();
        d.click(mess);     // both off
        stand();
        d.click(tiefe);    // depth labels off
        stand();
        d.click(buch);     // letters on
        stand();
        d.click(kasten(d, QStringLiteral("&Diagramm nach rechts")));
        d.click(kasten(d, QStringLiteral("Bezeichnung Inklinometer")));
        stand();           // unmoved by the other boxes
        d.click(tiefe);    // depth labels on again
        stand();
        d.setText(gt, QStringLiteral("4.5"));
        d.setText(gm, QStringLiteral("9"));  // its box is clear
        d.setText(gb, QStringLiteral("1.5"));
    });
    const std::vector<std::vector<bool>> erwartet = {
        {true, false, true, true, false},   {false, true, true, false, true}, {true, false, true, true, false},
        {false, false, true, false, false}, {false, false, false, false, false},
        {false, true, false, false, true},  {false, true, false, false, true}, {false, true, true, false, true},
    };
    ASSERT_EQ(schritte.size(), erwartet.size()) << verlauf(p);
    for (size_t i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(schritte[i], erwartet[i]) << "step " << i;
    EXPECT_EQ(r.booltiefe, 5);
    EXPECT_EQ(r.mitmesswerten, 6);
    EXPECT_EQ(r.mitbuchstaben, 5);
    EXPECT_EQ(r.boolrechts, 6);
    EXPECT_EQ(r.booldianame, 6);
    EXPECT_DOUBLE_EQ(r.rmag_achsen, 45);
    EXPECT_DOUBLE_EQ(r.rmag_buchstaben, 15);
    EXPECT_DOUBLE_EQ(r.rmag_messwerte, messvorher) << "a size typed while its box was clear";

    // The next opening shows what was taken; cancelled changes are not
    // shown at the opening after that.
    std::vector<bool> gezeigt1, gezeigt2;
    QStringList groessen1;
    auto lesen = [&](TemplateDialog& d, std::vector<bool>& v) {
        for (const char* k : {"Bezeichnung Inklinometer", "&Diagramm nach rechts", "&Tiefe beschriften",
                              "&Messwerte beschriften", "Messwerte mit Buchstaben"})
            v.push_back(d.isChecked(kasten(d, QString::fromUtf8(k))));
        for (const char* k : {"&Tiefe beschriften", "&Messwerte beschriften", "Messwerte mit Buchstaben"})
            v.push_back(d.isEnabled(nach(d, QString::fromUtf8(k))));
    };
    grunddaten(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        lesen(d, gezeigt1);
        for (const char* k : {"&Tiefe beschriften", "Messwerte mit Buchstaben"})
            groessen1 << d.text(nach(d, QString::fromUtf8(k))).trimmed();
        d.click(kasten(d, QStringLiteral("&Messwerte beschriften")));
        d.click(kasten(d, QStringLiteral("&Diagramm nach rechts")));
    });
    grunddaten(QString(), [&](TemplateDialog& d) {  // Escape
        lesen(d, gezeigt2);
        d.click(kasten(d, QStringLiteral("&Tiefe beschriften")));
    });
    const std::vector<bool> genommen = {false, false, true, false, true, true, false, true};
    EXPECT_EQ(gezeigt1, genommen) << verlauf(p);
    EXPECT_EQ(gezeigt2, genommen) << "after \"&Abbruch \"";
    EXPECT_EQ(groessen1, (QStringList{QStringLiteral("4.5"), QStringLiteral("1.5")}));
    EXPECT_EQ(r.booltiefe, 5) << "after Escape";
    EXPECT_EQ(r.mitmesswerten, 6);
    EXPECT_EQ(r.boolrechts, 6);
}

// The axis repairs at their edges: a maximum not above 0 becomes 0.001 and
// only then is it compared with the minimum; a step of 0 or less becomes
// 0.001; text sizes below 0 become 0.
TEST_F(IncDlgPruefGrunddaten, AxisAndSizeEdges)
{
    neueinclinos(1);
    const twerte_inclino& r = inclino->rec(1);
    struct Fall {
        const char *min, *max, *delta;
        double emin, emax, edelta;
    };
    const Fall faelle[] = {
        {"-5", "0.11", "2", -5, 0.11, 2},      // above 0.1: kept
        {"-5", "-1", "2", -5, 0.001, 2},       // a negative end above the minimum still becomes 0.001
        {"0.5", "0.1", "0.25", 0.5, 0.75, 0.25}, // 0.001 is not above 0.5: minimum + step
        {"-3", "-3", "0", -3, 0.001, 0.001},   // both repairs
        {"1", "1", "-1", 1, 1.001, 0.001},     // the repaired step makes the maximum
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.min) + " " + f.max + " " + f.delta);
        grunddaten(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            tippen(d, QStringLiteral("minimaler Messwert [cm]"), QString::fromLatin1(f.min));
            tippen(d, QStringLiteral("maximaler Messwert [cm]"), QString::fromLatin1(f.max));
            tippen(d, QStringLiteral("Delta Messwert [cm]"), QString::fromLatin1(f.delta));
        });
        EXPECT_NEAR(r.minmesswert, f.emin, 1e-9);
        EXPECT_NEAR(r.maxmesswert, f.emax, 1e-9);
        EXPECT_NEAR(r.dmesswert, f.edelta, 1e-9);
    }

    struct Groesse {
        const char* getippt;
        double erwartet;
    };
    for (const Groesse& g : {Groesse{"0", 0}, Groesse{"-2", 0}, Groesse{"12.5", 125}, Groesse{"0.1", 1}}) {
        SCOPED_TRACE(g.getippt);
        grunddaten(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("&Tiefe beschriften"), true);
            ankreuzen(d, QStringLiteral("&Messwerte beschriften"), true);
            tippen(d, QStringLiteral("&Tiefe beschriften"), QString::fromLatin1(g.getippt));
            tippen(d, QStringLiteral("&Messwerte beschriften"), QString::fromLatin1(g.getippt));
        });
        EXPECT_NEAR(r.rmag_achsen, g.erwartet, 1e-9);
        EXPECT_NEAR(r.rmag_messwerte, g.erwartet, 1e-9);
    }
    EXPECT_TRUE(meldungenab(p, 0).isEmpty()) << s(meldungenab(p, 0).join('\n'));
}

// A word in a number field is refused when "&OK" is pressed, with the
// builder's message naming the edit's place among all the edits; the
// dialog stays open with what was typed in the other fields, and
// "&Abbruch " then leaves the record as it was.
TEST_F(IncDlgPruefGrunddaten, AWordInANumberFieldIsRefused)
{
    neueinclinos(1);
    const twerte_inclino& r = inclino->rec(1);
    const auto vorher = std::make_unique<twerte_inclino>(r);
    struct Fall {
        const char* label;
        int nr;
    };
    // Edits in order: name, Zusatz, Bezeichnung Messwert, x, Höhe,
    // Höhenversatz, Breite, Tiefe, Delta Tiefe, min, max, delta, Verdrehung,
    // then the three sizes.
    const Fall faelle[] = {
        {"Delta Tiefe [", 9},
        {"minimaler Messwert", 10},
        {"Verdrehung Messkanal", 13},
        {"&Tiefe beschriften", 14},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.label);
        bool offen = false;
        QString x, zusatz;
        const size_t ab = p.size();
        grunddaten(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("&Tiefe beschriften"), true);
            tippen(d, QStringLiteral("x ["), QStringLiteral("6"));
            tippen(d, QStringLiteral("Zusatz"), QStringLiteral("neu"));
            tippen(d, QString::fromUtf8(f.label), QStringLiteral("viel"));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
            offen = !d.isEnded();
            x = d.text(nach(d, QStringLiteral("x ["))).trimmed();
            zusatz = d.text(nach(d, QStringLiteral("Zusatz"))).trimmed();
        });
        EXPECT_TRUE(offen) << "the dialog stays open";
        const QStringList m = meldungenab(p, ab);
        ASSERT_EQ(m.size(), 1) << verlauf(p);
        EXPECT_EQ(m[0], QStringLiteral("Reelle Zahl: Eingabefehler in Eingabebox Nr. %1 ! / Reelle Zahl erwartet !")
                            .arg(f.nr));
        EXPECT_EQ(x.toDouble(), 6.0) << "the other fields keep what was typed: " << s(x);
        EXPECT_EQ(zusatz, QStringLiteral("neu"));
        inclinogleich(r, *vorher, f.label);
    }
}

// Texts are cut to what their edits take: the name and its second line to
// 25 characters, the axis title to 50. The new name is the dialog's title
// and the chooser's button (cut to 15) at the next opening.
TEST_F(IncDlgPruefGrunddaten, TextsAreCutToTheirEdits)
{
    neueinclinos(1);
    const twerte_inclino& r = inclino->rec(1);
    const QString name = QStringLiteral("Hangrutschung Nordflanke Achse 7");
    const QString zusatz = QStringLiteral("Folgemessungen seit Maerz 2021");
    const QString mess = QStringLiteral("Horizontale Verschiebung in Richtung A senkrecht zum Hang [cm]");
    ASSERT_GT(mess.size(), 50);
    grunddaten(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Bezeichnung Inklinometer")), name));
        EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Zusatz")), zusatz));
        EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Bezeichnung Messwert")), mess));
    });
    EXPECT_EQ(r.diagrammname1.trimmed(), name.left(25).trimmed()) << verlauf(p);
    EXPECT_EQ(r.diagrammnamezusatz.trimmed(), zusatz.left(25).trimmed());
    EXPECT_EQ(r.messname.trimmed(), mess.left(50).trimmed());

    QString titel;
    bool knopfda = false;
    befehl(312, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Hangrutschung N"), [&](TemplateDialog& d) {
            knopfda = !knoepfe(d, QStringLiteral("Hangrutschung N")).empty();
        });
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { titel = d.title(); });
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_TRUE(knopfda) << "the chooser's button holds the name cut to 15: " << verlauf(p);
    EXPECT_EQ(titel.trimmed(), QStringLiteral("Inklinometer: ") + name.left(25).trimmed());
}

// "&OK" in the base data and "fertig" make one undo step: one undo brings
// back every field the dialog changed; Escape in the dialog changes nothing
// and leads back to the menu.
TEST_F(IncDlgPruefGrunddaten, OkIsOneUndoStepEscapeChangesNothing)
{
    neueinclinos(1);
    werte(inclino->rec(1), 1, 5);
    const auto vorher = std::make_unique<twerte_inclino>(inclino->rec(1));
    grunddaten(QString(), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("x ["), QStringLiteral("17"));
        ankreuzen(d, QStringLiteral("&Diagramm nach rechts"), false);
    });
    inclinogleich(inclino->rec(1), *vorher, "after Escape");
    EXPECT_EQ(inclino->rec(1).boolrechts, 5);

    grunddaten(QStringLiteral("&OK"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Bezeichnung Inklinometer"), QStringLiteral("BK 3"));
        tippen(d, QStringLiteral("x ["), QStringLiteral("17"));
        tippen(d, QStringLiteral("Diagrammtiefe ["), QStringLiteral("25"));
        tippen(d, QStringLiteral("minimaler Messwert"), QStringLiteral("-12"));
        tippen(d, QStringLiteral("Verdrehung Messkanal"), QStringLiteral("45"));
        ankreuzen(d, QStringLiteral("&Diagramm nach rechts"), false);
        ankreuzen(d, QStringLiteral("Messwerte mit Buchstaben"), true);
    });
    ASSERT_EQ(inclino->rec(1).g.links, 17) << verlauf(p);
    ASSERT_EQ(inclino->rec(1).boolrechts, 6);
    rueckgaengig();
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    inclinogleich(inclino->rec(1), *vorher, "after one undo");
}

// ---------------------------------------------------------------------------
// The editor: chooser and diagram menu

class IncDlgPruefMenue : public IncDlgPruef
{
};

// The chooser: its text, one button per diagram with the name cut or padded
// to 15 characters, three to a row in number order.
TEST_F(IncDlgPruefMenue, ChooserButtonsThreeToARow)
{
    neueinclinos(4);
    inclino->rec(2).diagrammname1 = QStringLiteral("Hangrutschung Nordflanke");
    inclino->rec(3).diagrammname1 = QStringLiteral("B");
    QString titel;
    bool text = false;
    std::vector<PixelRect> lage;
    befehl(312, [&](Nutzer& n) {
        n.knopf(QStringLiteral("zur &Menüleiste"), [&](TemplateDialog& d) {
            titel = d.title();
            for (int id : d.ids())
                text = text || d.text(id).trimmed() == QStringLiteral("Editor Inklinometer");
            for (const char* k : {"Inklinometer 1", "Hangrutschung N", "B", "Inklinometer 4"}) {
                const auto v = knoepfe(d, QString::fromUtf8(k));
                EXPECT_EQ(v.size(), 1u) << k;
                if (!v.empty())
                    lage.push_back(d.rect(v[0]));
            }
        });
    });
    EXPECT_EQ(titel, QStringLiteral("Inklinometer")) << verlauf(p);
    EXPECT_TRUE(text);
    ASSERT_EQ(lage.size(), 4u);
    EXPECT_EQ(lage[0].y, lage[1].y);
    EXPECT_EQ(lage[1].y, lage[2].y);
    EXPECT_LT(lage[0].x, lage[1].x);
    EXPECT_LT(lage[1].x, lage[2].x);
    EXPECT_GT(lage[3].y, lage[0].y) << "the fourth diagram starts a new row";
    EXPECT_EQ(lage[3].x, lage[0].x);
}

// The menu's text edit shows the text below the diagram and takes at most
// 110 characters; Escape in the menu ends the editor without taking what
// was typed; the status bar names the diagram while it is edited.
TEST_F(IncDlgPruefMenue, TextBelowAndEscape)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    r.textunter = QStringLiteral("Nullmessung#Stand 03.11.");
    QString gezeigt, status;
    const QString lang = QString(60, u'a') + QString(60, u'b') + QStringLiteral("Ende");
    befehl(312, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QStringLiteral("fertig"), [&](TemplateDialog& d) {
            gezeigt = d.text(erstesedit(d));
            status = statusbar->holetext(1);
            EXPECT_TRUE(d.typeText(erstesedit(d), lang));
        });
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_EQ(gezeigt.trimmed(), QStringLiteral("Nullmessung#Stand 03.11.")) << verlauf(p);
    EXPECT_EQ(status.trimmed(), QStringLiteral("Inklinometer: Inklinometer 1"));
    EXPECT_EQ(r.textunter.trimmed(), lang.left(110)) << "at most 110 characters";

    // Escape in the menu: the editor ends at once, the text typed is not
    // taken, the count is kept and the status bar is cleared.
    const auto vorher = std::make_unique<twerte_inclino>(r);
    befehl(312, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QString(), [](TemplateDialog& d) { d.setText(erstesedit(d), QStringLiteral("verworfen")); });
    });
    inclinogleich(r, *vorher, "after Escape in the menu");
    EXPECT_EQ(inclino->anzinklinometer, 1);
    EXPECT_TRUE(statusbar->holetext(1).trimmed().isEmpty()) << s(statusbar->holetext(1));
}

// "Messwerte ändern " with the chooser cancelled at once changes nothing of
// the diagram, yet the document counts as changed.
TEST_F(IncDlgPruefMenue, ValuesButtonWithTheChooserCancelled)
{
    neueinclinos(1);
    werte(inclino->rec(1), 2, 4);
    sichern();
    const auto vorher = std::make_unique<twerte_inclino>(inclino->rec(1));
    editor(QStringLiteral("Inklinometer 1"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Messwerte ändern"));
        n.knopf(QString());
    });
    inclinogleich(inclino->rec(1), *vorher, "after the cancelled chooser");
    EXPECT_FALSE(datengesichert);
}

// The last diagram deleted in the editor and a new one made in its place:
// the new one keeps the pens, letters, measurement names, display switches
// and name switches of the deleted one, with the clearing's numbers, no
// values and the name "Inklinometer 2" padded to 15 characters.
TEST_F(IncDlgPruefMenue, NewDiagramAfterDeletingTheLast)
{
    neueinclinos(2);
    twerte_inclino& r = inclino->rec(2);
    r.stifta[3] = rstifttype_ext{2.5f, 1, 2, 3, 0};
    r.stiftb[30] = rstifttype_ext{0.25f, 200, 100, 50, 0};
    r.bucha[1] = QStringLiteral("Q");
    r.buchb[1] = QStringLiteral("R");
    r.messwertbezeichnung[2] = QStringLiteral("Nullmessung");
    r.darsta[4] = 6;
    r.darstb[5] = 6;
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 6;
    r.minmesswert = -9;
    r.maxmesswert = 9;
    r.dmesswert = 3;
    r.g.links = 7;
    r.g.hoehe = 30;
    r.dhoehe = 5;
    r.deltatiefe = 0.25;
    r.alpha = 15;
    r.mitbuchstaben = 5;
    r.rmag_buchstaben = 33;
    r.textunter = QStringLiteral("weg");
    r.diagrammnamezusatz = QStringLiteral("Zusatz");
    r.messname = QStringLiteral("anders");
    werte(r, 1, 6);
    werte(r, 30, 500);
    const auto alt = std::make_unique<twerte_inclino>(r);

    befehl(312, [](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 2"));
        n.knopf(QStringLiteral("löschen"));
        n.meldung(1);
    });
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    neueinclinos(1);
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    const twerte_inclino& n = inclino->rec(2);
    EXPECT_EQ(n.diagrammname1, QStringLiteral("Inklinometer 2 "));
    stiftegleich(n, *alt, "pens of the deleted diagram");
    for (int k = 1; k <= kMaxMessungen; ++k) {
        EXPECT_EQ(n.bucha[k], alt->bucha[k]) << k;
        EXPECT_EQ(n.buchb[k], alt->buchb[k]) << k;
        EXPECT_EQ(n.messwertbezeichnung[k], alt->messwertbezeichnung[k]) << k;
        EXPECT_EQ(n.darsta[k], alt->darsta[k]) << k;
        EXPECT_EQ(n.darstb[k], alt->darstb[k]) << k;
        EXPECT_EQ(n.anzwerteab[k], 0) << k;
    }
    EXPECT_EQ(n.booldianame, 6);
    EXPECT_EQ(n.boolrechts, 6);
    EXPECT_EQ(n.booltiefe, 6);
    EXPECT_EQ(n.minmesswert, -5);
    EXPECT_EQ(n.maxmesswert, 5);
    EXPECT_EQ(n.dmesswert, 2);
    EXPECT_EQ(n.g.links, 0);
    EXPECT_EQ(n.g.hoehe, 10);
    EXPECT_EQ(n.dhoehe, 1);
    EXPECT_EQ(n.deltatiefe, 0.5);
    EXPECT_EQ(n.alpha, 0);
    EXPECT_EQ(n.mitbuchstaben, 6);
    EXPECT_EQ(n.rmag_buchstaben, 20);
    EXPECT_TRUE(n.textunter.trimmed().isEmpty());
    EXPECT_TRUE(n.diagrammnamezusatz.trimmed().isEmpty());
    EXPECT_EQ(n.messname.trimmed(), QStringLiteral("Messkanalauslenkung w [cm]"));
    EXPECT_EQ(n.mwaa[30][500], 0.0f);
}

// ---------------------------------------------------------------------------
// Letters dialog

class IncDlgPruefBuchstaben : public IncDlgPruef
{
};

// What the dialog shows: its title, 30 rows per channel labelled " k A)"
// and " k B)", the right column beginning with 16, each edit the letter of
// its measurement. Escape and "&Abbruch " change nothing and the next
// opening shows the letters as they were; "&OK" takes all 60 (an emptied
// one as empty), the next opening shows them, and one undo gives back the
// letters before.
TEST_F(IncDlgPruefBuchstaben, ShownTakenAndUndone)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    const auto vorher = std::make_unique<twerte_inclino>(r);
    QString titel;
    QStringList gezeigt;
    PixelRect r1{}, r15{}, r16{};
    dialog1(QStringLiteral("Buchstaben"), QString(), [&](TemplateDialog& d) {
        titel = d.title();
        for (int k : {1, 13, 14, 27, 30})
            gezeigt << d.text(buchstabe(d, k, 'A')).trimmed() + u'/' + d.text(buchstabe(d, k, 'B')).trimmed();
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Text) {
                if (d.text(id) == QStringLiteral(" 1 A)"))
                    r1 = d.rect(id);
                if (d.text(id) == QStringLiteral("15 A)"))
                    r15 = d.rect(id);
                if (d.text(id) == QStringLiteral("16 A)"))
                    r16 = d.rect(id);
            }
        d.setText(buchstabe(d, 1, 'A'), QStringLiteral("X"));
    });
    EXPECT_EQ(titel, QStringLiteral("Buchstaben Messungen")) << verlauf(p);
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("A/B"), QStringLiteral("Y/Z"), QStringLiteral("AA/BB"),
                                    QStringLiteral("AAA/BBB"), QStringLiteral("GGG/HHH")}));
    EXPECT_GT(r16.x, r1.x) << "16 starts the right column";
    EXPECT_LT(r16.y, r15.y) << "16 stands at the top of its column";
    inclinogleich(r, *vorher, "after Escape");

    dialog1(QStringLiteral("Buchstaben"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        d.setText(buchstabe(d, 2, 'B'), QStringLiteral("X"));
    });
    inclinogleich(r, *vorher, "after \"&Abbruch \"");

    auto neue = [](TemplateDialog& d) {
        d.setText(buchstabe(d, 1, 'A'), QStringLiteral("N1"));
        d.setText(buchstabe(d, 1, 'B'), QString());
        d.setText(buchstabe(d, 16, 'A'), QStringLiteral("Süd"));
        d.setText(buchstabe(d, 30, 'B'), QStringLiteral("ZZ"));
    };
    dialog1(QStringLiteral("Buchstaben"), QStringLiteral("&OK"), neue);
    EXPECT_EQ(r.bucha[1].trimmed(), QStringLiteral("N1"));
    EXPECT_TRUE(r.buchb[1].trimmed().isEmpty()) << s(r.buchb[1]);
    EXPECT_EQ(r.bucha[16].trimmed(), QStringLiteral("Süd"));
    EXPECT_EQ(r.buchb[30].trimmed(), QStringLiteral("ZZ"));
    EXPECT_EQ(r.bucha[2].trimmed(), QStringLiteral("C"));

    // One undo gives back the letters before that session.
    rueckgaengig();
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        EXPECT_EQ(inclino->rec(1).bucha[k], vorher->bucha[k]) << k;
        EXPECT_EQ(inclino->rec(1).buchb[k], vorher->buchb[k]) << k;
    }

    // Taken again: the next opening shows them.
    dialog1(QStringLiteral("Buchstaben"), QStringLiteral("&OK"), neue);
    QStringList naechste;
    dialog1(QStringLiteral("Buchstaben"), QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        for (const auto& [k, c] : {std::pair{1, 'A'}, std::pair{1, 'B'}, std::pair{16, 'A'}, std::pair{30, 'B'},
                                   std::pair{2, 'A'}})
            naechste << d.text(buchstabe(d, k, c)).trimmed();
    });
    EXPECT_EQ(naechste, (QStringList{QStringLiteral("N1"), QString(), QStringLiteral("Süd"), QStringLiteral("ZZ"),
                                     QStringLiteral("C")}));
}

// ---------------------------------------------------------------------------
// Link dialog

class IncDlgPruefVerknuepfen : public IncDlgPruef
{
  public:
    struct Stand {
        int a = -1, b = -1;
        bool minus = false, plus = false;
    };

  protected:
    static int minusknopf(TemplateDialog& d)
    {
        return antwort::steuerung(d, QStringLiteral("Messwerte 1:= Messwerte 1 - Messwerte 2"));
    }
    static int plusknopf(TemplateDialog& d)
    {
        return antwort::steuerung(d, QStringLiteral("Messwerte 1:= Messwerte 1 + Messwerte 2"));
    }
    static Stand stand(TemplateDialog& d)
    {
        return {d.currentIndex(antwort::liste(d, 1)), d.currentIndex(antwort::liste(d, 2)),
                d.isChecked(minusknopf(d)), d.isChecked(plusknopf(d))};
    }
    static void waehlen(TemplateDialog& d, int a, int b, bool minus)
    {
        d.selectItem(antwort::liste(d, 1), a - 1);
        d.selectItem(antwort::liste(d, 2), b - 1);
        d.click(minus ? minusknopf(d) : plusknopf(d));
    }
};

bool operator==(const IncDlgPruefVerknuepfen::Stand& x, const IncDlgPruefVerknuepfen::Stand& y)
{
    return x.a == y.a && x.b == y.b && x.minus == y.minus && x.plus == y.plus;
}
std::ostream& operator<<(std::ostream& o, const IncDlgPruefVerknuepfen::Stand& x)
{
    return o << "(" << x.a << ", " << x.b << ", minus " << x.minus << ", plus " << x.plus << ")";
}

// What the dialog shows at first: both lists of 30 entries with name and
// count, preselected on measurements 1 and 2, subtraction on. The two radio
// buttons are one group. A choice left with "&Abbruch " or Escape is not
// shown next time and changes no value.
TEST_F(IncDlgPruefVerknuepfen, FirstOpeningRadiosAndCancel)
{
    neueinclinos(1);
    werte(inclino->rec(1), 3, 7);
    const auto vorher = std::make_unique<twerte_inclino>(inclino->rec(1));
    QString titel;
    Stand erst, nachplus, nachminus;
    int anzahl1 = 0, anzahl2 = 0;
    QString eintrag1, eintrag3, eintrag30;
    dialog1(QStringLiteral("Werte verknüpfen"), QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        titel = d.title();
        erst = stand(d);
        anzahl1 = d.itemCount(antwort::liste(d, 1));
        anzahl2 = d.itemCount(antwort::liste(d, 2));
        eintrag1 = d.itemText(antwort::liste(d, 2), 0);
        eintrag3 = d.itemText(antwort::liste(d, 1), 2);
        eintrag30 = d.itemText(antwort::liste(d, 1), 29);
        d.click(plusknopf(d));
        nachplus = stand(d);
        d.click(minusknopf(d));
        nachminus = stand(d);
        waehlen(d, 3, 4, false);
    });
    EXPECT_EQ(titel, QStringLiteral("Messwerte verknüpfen")) << verlauf(p);
    EXPECT_EQ(erst, (Stand{0, 1, true, false}));
    EXPECT_EQ(nachplus, (Stand{0, 1, false, true}));
    EXPECT_EQ(nachminus, (Stand{0, 1, true, false}));
    EXPECT_EQ(anzahl1, 30);
    EXPECT_EQ(anzahl2, 30);
    EXPECT_EQ(eintrag1, QStringLiteral("1. Messung (0)"));
    EXPECT_EQ(eintrag3, QStringLiteral("3. Messung (7)"));
    EXPECT_EQ(eintrag30, QStringLiteral("30. Messung (0)"));
    Stand danach;
    dialog1(QStringLiteral("Werte verknüpfen"), QString(), [&](TemplateDialog& d) {
        danach = stand(d);
        waehlen(d, 3, 3, false);
    });
    EXPECT_EQ(danach, (Stand{0, 1, true, false})) << "after \"&Abbruch \"";
    Stand zuletzt;
    dialog1(QStringLiteral("Werte verknüpfen"), QStringLiteral("&Abbruch"),
            [&](TemplateDialog& d) { zuletzt = stand(d); });
    EXPECT_EQ(zuletzt, (Stand{0, 1, true, false})) << "after Escape";
    inclinogleich(inclino->rec(1), *vorher, "after cancel and Escape");
    EXPECT_EQ(inclino->messwerta, 1);
    EXPECT_EQ(inclino->messwertb, 2);
    EXPECT_EQ(inclino->subtrahieren, 5);
    EXPECT_TRUE(meldungenab(p, 0).isEmpty()) << verlauf(p);
}

// Unequal counts: the message, then the dialog again showing the choice just
// made (addition included); cancelled there, no value changes.
TEST_F(IncDlgPruefVerknuepfen, UnequalCountsShowTheChoiceAgain)
{
    neueinclinos(1);
    werte(inclino->rec(1), 5, 3);
    werte(inclino->rec(1), 6, 4);
    const auto vorher = std::make_unique<twerte_inclino>(inclino->rec(1));
    Stand wieder;
    const size_t ab = p.size();
    editor(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Werte verknüpfen"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) { waehlen(d, 5, 6, false); });
        n.meldung(1);
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { wieder = stand(d); });
    });
    const QStringList m = meldungenab(p, ab);
    ASSERT_EQ(m.size(), 1) << verlauf(p);
    EXPECT_TRUE(m[0].trimmed().endsWith(QStringLiteral("Ungleiche Anzahl von Messwerten !"))) << s(m[0]);
    EXPECT_EQ(wieder, (Stand{4, 5, false, true}));
    inclinogleich(inclino->rec(1), *vorher, "after unequal counts");
}

// The largest count: two measurements of 500 values each added value by
// value up to the 500th, the second unchanged; one undo gives the first
// back exactly.
TEST_F(IncDlgPruefVerknuepfen, FiveHundredValuesAndUndo)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 7, 500);
    werte(r, 8, 500);
    r.mwaa[8][500] = 1.25f;
    r.mwbb[8][500] = -3.5f;
    const auto vorher = std::make_unique<twerte_inclino>(r);
    editor(QStringLiteral("Inklinometer 1"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Werte verknüpfen"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) { waehlen(d, 7, 8, false); });
        n.meldung(1);
    });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Aktion erfolgreich ausgeführt.")), 1) << verlauf(p);
    ASSERT_EQ(r.anzwerteab[7], 500);
    for (int i : {1, 2, 250, 499, 500}) {
        EXPECT_EQ(r.mwaa[7][size_t(i)], vorher->mwaa[7][size_t(i)] + vorher->mwaa[8][size_t(i)]) << i;
        EXPECT_EQ(r.mwbb[7][size_t(i)], vorher->mwbb[7][size_t(i)] + vorher->mwbb[8][size_t(i)]) << i;
        EXPECT_EQ(r.mwaa[8][size_t(i)], vorher->mwaa[8][size_t(i)]) << i;
    }
    EXPECT_EQ(inclino->messwerta, 7);
    EXPECT_EQ(inclino->messwertb, 8);
    EXPECT_EQ(inclino->subtrahieren, 6);
    rueckgaengig();
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    inclinogleich(inclino->rec(1), *vorher, "after one undo");
}

// ---------------------------------------------------------------------------
// Pens dialog

class IncDlgPruefStifte : public IncDlgPruef
{
  protected:
    void stifte(const QString& schluss, const std::function<void(TemplateDialog&)>& tun)
    {
        dialog1(QStringLiteral("Linienstifte"), schluss, tun);
    }
    static int breite(TemplateDialog& d, int k, int ab) { return stiftzeile(d, k, ab, DialogControlType::Edit); }
};

// What the dialog shows: its title, rows " 1)" to "30)" twice (pen A, pen
// B) with a colour button each, the widths with two decimals, the right
// column beginning with 16, and the four buttons.
TEST_F(IncDlgPruefStifte, ShownAtOpening)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    r.stifta[2].penwidth = 0.333f;
    r.stiftb[2].penwidth = 5.0f;
    r.stiftb[29].penwidth = 0.0f;
    const auto vorher = std::make_unique<twerte_inclino>(r);
    QString titel;
    QStringList breiten;
    size_t anzA = 0, anzB = 0;
    std::vector<bool> knoepfeda;
    PixelRect z1{}, z1b{}, z15{}, z16{};
    stifte(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        titel = d.title();
        for (const auto& [k, ab] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}, std::pair{2, 2},
                                    std::pair{29, 2}})
            breiten << d.text(breite(d, k, ab)).trimmed();
        anzA = knoepfe(d, QStringLiteral("Stift A")).size();
        anzB = knoepfe(d, QStringLiteral("Stift B")).size();
        for (const char* k : {"&OK", "&Abbruch", "laden", "speichern"})
            knoepfeda.push_back(knoepfe(d, QString::fromUtf8(k)).size() == 1);
        z1 = d.rect(stiftmarke(d, 1, 1));
        z1b = d.rect(breite(d, 1, 2));
        z15 = d.rect(stiftmarke(d, 15, 1));
        z16 = d.rect(stiftmarke(d, 16, 1));
    });
    EXPECT_EQ(titel, QStringLiteral("Farben Messungen")) << verlauf(p);
    EXPECT_EQ(breiten, (QStringList{QStringLiteral("1.00"), QStringLiteral("1.00"), QStringLiteral("0.33"),
                                    QStringLiteral("5.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(anzA, 30u);
    EXPECT_EQ(anzB, 30u);
    EXPECT_EQ(knoepfeda, (std::vector<bool>(4, true)));
    EXPECT_GT(z16.x, z1b.x) << "16 stands right of the whole row of 1";
    EXPECT_LT(z16.y, z15.y) << "16 stands at the top of its column";
    EXPECT_GT(z15.y, z1.y);
    stiftegleich(r, *vorher, "OK without edits");
}

// A width typed and taken with "&OK" is shown at the next opening; one
// typed and dropped with "&Abbruch " is not. A colour dialog cancelled
// keeps the colour but the width typed before its button is taken and
// shown again; "&Abbruch " after that restores both. One undo takes back
// the pens of a session ended with "&OK".
TEST_F(IncDlgPruefStifte, NextOpeningColourCancelAndUndo)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    stifte(QStringLiteral("&OK"), [](TemplateDialog& d) { d.setText(breite(d, 4, 2), QStringLiteral("2.5")); });
    EXPECT_EQ(r.stiftb[4].penwidth, 2.5f);
    QString nachok, nachabbruch;
    stifte(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        nachok = d.text(breite(d, 4, 2)).trimmed();
        d.setText(breite(d, 4, 2), QStringLiteral("4"));
    });
    stifte(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { nachabbruch = d.text(breite(d, 4, 2)).trimmed(); });
    EXPECT_EQ(nachok, QStringLiteral("2.50")) << verlauf(p);
    EXPECT_EQ(nachabbruch, QStringLiteral("2.50"));
    EXPECT_EQ(r.stiftb[4].penwidth, 2.5f);

    // Colour dialog cancelled: the colour stays, the typed width is shown
    // in the dialog built again; then "&Abbruch ".
    const auto vorher = std::make_unique<twerte_inclino>(r);
    QString wieder;
    QString farbtitel;
    editor(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) {
            d.setText(breite(d, 7, 1), QStringLiteral("3.25"));
            d.click(stiftzeile(d, 7, 2, DialogControlType::PushButton));
        });
        n.farbe(-1);
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { wieder = d.text(breite(d, 7, 1)).trimmed(); });
    });
    for (const Gezeigt& g : p)
        if (g.art == ModalKind::ColorDialog)
            farbtitel = g.titel;
    EXPECT_EQ(farbtitel, QStringLiteral("Farbe: Stift B"));
    EXPECT_EQ(wieder, QStringLiteral("3.25"));
    stiftegleich(r, *vorher, "after the colour dialog cancelled and \"&Abbruch \"");

    // Colour and width taken with "&OK"; one undo gives back the pens.
    editor(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) {
            d.setText(breite(d, 7, 1), QStringLiteral("3.25"));
            d.click(stiftzeile(d, 7, 2, DialogControlType::PushButton));
        });
        n.farbe(0x123456);
        n.knopf(QStringLiteral("&OK"));
    });
    EXPECT_EQ(r.stifta[7].penwidth, 3.25f) << verlauf(p);
    EXPECT_EQ(r.stiftb[7].r, 0x12);
    EXPECT_EQ(r.stiftb[7].g, 0x34);
    EXPECT_EQ(r.stiftb[7].b, 0x56);
    EXPECT_EQ(r.stifta[7].r, vorher->stifta[7].r) << "pen A keeps its colour";
    rueckgaengig();
    stiftegleich(inclino->rec(1), *vorher, "after one undo");
}

// "laden" followed by "&Abbruch " gives back the pens the dialog opened
// with; "speichern" writes the width just typed even when the dialog is
// then cancelled. A file width beyond 5 mm read into the dialog is held at
// 5 by the "&OK" that follows.
TEST_F(IncDlgPruefStifte, LoadThenCancelAndSaveWhatWasTyped)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    const auto vorher = std::make_unique<twerte_inclino>(r);
    QByteArray datei = "Inklinomter Stifte 01\r\n";
    for (int k = 1; k <= 30; ++k)
        datei += "10\r\n20\r\n30\r\n 7.50000000000000E+0000\r\n40\r\n50\r\n60\r\n60\r\n 2.00000000000000E+0000\r\n";
    const QString grau = schreiben(QStringLiteral("grau.incli_vrd"), datei);

    QString geladen;
    editor(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("laden"));
        n.datei(grau);
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { geladen = d.text(breite(d, 3, 2)).trimmed(); });
    });
    EXPECT_EQ(geladen, QStringLiteral("2.00")) << "the dialog built again shows the pens read: " << verlauf(p);
    stiftegleich(r, *vorher, "after \"laden\" and \"&Abbruch \"");

    const QString ziel = pfad(QStringLiteral("getippt.incli_vrd"));
    editor(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("speichern"), [](TemplateDialog& d) {
            d.setText(breite(d, 1, 1), QStringLiteral("3"));
            d.setText(breite(d, 30, 2), QStringLiteral("9"));
        });
        n.datei(ziel);
        n.knopf(QStringLiteral("&Abbruch"));
    });
    const QStringList z = zeilenvon(ziel);
    ASSERT_EQ(z.size(), 271) << verlauf(p);
    EXPECT_EQ(z[4], QStringLiteral(" 3.00000000000000E+0000"));
    EXPECT_EQ(z[270], QStringLiteral(" 5.00000000000000E+0000")) << "9 held at 5 before writing";
    stiftegleich(r, *vorher, "after \"speichern\" and \"&Abbruch \"");

    editor(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("laden"));
        n.datei(grau);
        n.knopf(QStringLiteral("&OK"));
    });
    for (int k = 1; k <= 30; ++k) {
        EXPECT_EQ(r.stifta[k].penwidth, 5.0f) << k;
        EXPECT_EQ(r.stifta[k].r, 10) << k;
        EXPECT_EQ(r.stiftb[k].b, 60) << k;
        EXPECT_EQ(r.stiftb[k].penwidth, 2.0f) << k;
    }
}

// ---------------------------------------------------------------------------
// The sheet after the dialogs

class IncDlgPruefBlatt : public IncDlgPruef
{
  protected:
    static QStringList texte(const QString& trace)
    {
        QStringList r;
        for (const QString& z : trace.split(u'\n'))
            if (z.startsWith(QStringLiteral("text "))) {
                const int a = int(z.indexOf(u'"'));
                r << z.mid(a + 1, z.size() - a - 2).trimmed();
            }
        return r;
    }
    static int linienimstift(const QString& trace, const QString& stift)
    {
        int n = 0;
        bool drin = false;
        for (const QString& z : trace.split(u'\n')) {
            if (z.startsWith(QStringLiteral("pen ")))
                drin = z.startsWith(QStringLiteral("pen ") + stift + u' ');
            else if (drin && z.startsWith(QStringLiteral("line ")))
                ++n;
        }
        return n;
    }
};

// The name typed in the base data stands on the sheet while its box is
// ticked and not once it is cleared; letters typed in the letters dialog
// stand at the points once "Messwerte mit Buchstaben" is ticked; a pen
// colour picked in the pens dialog draws the curve.
TEST_F(IncDlgPruefBlatt, NameLettersAndPenOnTheSheet)
{
    neueinclinos(1);
    szenentrace();
    const Diagrammabbildung& a = inclino->abb;
    const double xm = (a.xma + a.xmb) / 2, ym = (a.yma + a.ymb) / 2;
    werte(inclino->rec(1), 1, 3);
    grunddaten(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        tippen(d, QStringLiteral("x ["), QString::number(xm, 'f', 3));
        tippen(d, QStringLiteral("Höhe  ["), QString::number(ym + 5, 'f', 3));
        ankreuzen(d, QStringLiteral("Bezeichnung Inklinometer"), true);
        tippen(d, QStringLiteral("Bezeichnung Inklinometer"), QStringLiteral("Pegel Nordhang"));
        tippen(d, QStringLiteral("Verdrehung Messkanal"), QStringLiteral("0"));
        ankreuzen(d, QStringLiteral("Messwerte mit Buchstaben"), true);
    });
    editor(QStringLiteral("Pegel Nordhang"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Buchstaben"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.setText(buchstabe(d, 1, 'A'), QStringLiteral("Q"));
            d.setText(buchstabe(d, 1, 'B'), QStringLiteral("W"));
        });
    });
    editor(QStringLiteral("Pegel Nordhang"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) { d.click(stiftzeile(d, 1, 1, DialogControlType::PushButton)); });
        n.farbe(0x112233);
        n.knopf(QStringLiteral("&OK"));
    });
    QString trace = szenentrace();
    QStringList t = texte(trace);
    EXPECT_TRUE(t.contains(QStringLiteral("Pegel Nordhang"))) << s(t.join(u'|'));
    EXPECT_EQ(t.count(QStringLiteral("Q")), 3) << "one letter per point of channel A: " << s(t.join(u'|'));
    EXPECT_EQ(t.count(QStringLiteral("W")), 3) << s(t.join(u'|'));
    EXPECT_GE(linienimstift(trace, QStringLiteral("17 34 51")), 2) << "the curve of A in the picked colour";

    editor(QStringLiteral("Pegel Nordhang"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("Bezeichnung Inklinometer"), false);
            ankreuzen(d, QStringLiteral("Messwerte mit Buchstaben"), false);
        });
    });
    trace = szenentrace();
    t = texte(trace);
    EXPECT_FALSE(t.contains(QStringLiteral("Pegel Nordhang"))) << s(t.join(u'|'));
    EXPECT_EQ(t.count(QStringLiteral("Q")), 0) << s(t.join(u'|'));
}

} // namespace
