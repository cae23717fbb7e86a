// The penetrologger editor's dialogs control by control: what the base-data
// dialog shows for a record, which fields follow which check box, typed
// numbers at their edges and refused input, the menu's buttons, the values
// dialog's keyboard grid, refused input and undo, and the inclinometer
// values dialog's name, letters and switches through the document.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/inclino.h"
#include "diagrams/penetro.h"
#include "platform/keys.h"
#include "platform/templatedialog.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using namespace inclinotest;

/// The mean, minimum and maximum edits of the shown value rows, by step.
struct Zeile {
    int nr = 0;
    int mittel = 0, minimum = 0, maximum = 0;
};

std::vector<Zeile> zeilen(TemplateDialog& d)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*\\d+$"));
    std::vector<Zeile> r;
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i + 4 < ids.size(); ++i) {
        if (d.type(ids[i]) != DialogControlType::Text || !zahl.match(d.text(ids[i])).hasMatch() ||
            d.type(ids[i + 1]) != DialogControlType::Text || d.type(ids[i + 2]) != DialogControlType::Edit ||
            d.type(ids[i + 3]) != DialogControlType::Edit || d.type(ids[i + 4]) != DialogControlType::Edit)
            continue;
        r.push_back({d.text(ids[i]).trimmed().toInt(), ids[i + 2], ids[i + 3], ids[i + 4]});
        i += 4;
    }
    return r;
}

/// The message boxes noted since `ab` as "title: text".
QStringList meldungenab(const Protokoll& p, size_t ab = 0)
{
    QStringList m;
    for (size_t i = ab; i < p.size(); ++i)
        if (p[i].art == ModalKind::MessageBox)
            m << p[i].titel.trimmed() + QStringLiteral(": ") + p[i].texte.join(QStringLiteral(" / "));
    return m;
}

class PenetroDlgPruef : public InclinoFall
{
  protected:
    /// Command 313 on diagram `wahl`: `tun` in its dialog, then "fertig"
    /// and back to the menu bar.
    void editor(const QString& wahl, const std::function<void(Nutzer&)>& tun)
    {
        befehl(313, [&](Nutzer& n) {
            n.knopf(wahl);
            tun(n);
            n.knopf(QStringLiteral("fertig"));
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }
    /// The base-data dialog of diagram 1: `tun` looks and types, then `knopf`.
    void grunddaten(const QString& knopf, const std::function<void(TemplateDialog&)>& tun)
    {
        editor(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Grunddaten"));
            n.knopf(knopf, tun);
        });
    }
    void werte(const std::function<void(Nutzer&)>& tun)
    {
        editor(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Messwerte ändern / ASCII-Datei lesen"));
            tun(n);
        });
    }
    void rueckgaengig() { befehl(201, [](Nutzer&) {}); }
};

// ---------------------------------------------------------------------------
// Base-data dialog

// What the dialog shows for a record with every switch off: the title, the
// labels with the length unit, the numbers with three decimals, the text
// size as mm with one decimal, the pen widths; the boxes unticked, and so
// the text size edit and the fill colour button disabled. "&Abbruch "
// changes nothing of the record.
TEST_F(PenetroDlgPruef, BaseDataShowsTheRecordWithItsSwitchesOff)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    r.g.links = 2.5;
    r.g.oben = 101.25;
    r.g.doben = -0.75;
    r.g.breite = 3.125;
    r.g.hoehe = 1.5;
    r.dhoehe = 0.25;
    r.maxmesswert = 12.5;
    r.dmesswert = 2.5;
    r.rmag_achsen = 35;
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 6;
    r.farbfuellen = 6;
    r.linienstift[2].penwidth = 1.5f;
    r.diagrammnamezusatz = QStringLiteral("Acker");
    const twerte_penetro vorher = r;

    QString titel;
    std::vector<std::pair<QString, QString>> felder;
    std::vector<std::pair<QString, bool>> kaesten;
    bool groesseaktiv = true, farbeaktiv = true;
    QString groesse, stift3;
    grunddaten(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        titel = d.title();
        for (const char* l : {"x [m]", "Höhe  [m]", "Höhenversatz  [m]", "Diagrammbreite [m]", "Diagrammtiefe [m]",
                              "Delta Tiefe [m]", "maximaler Messwert [MPa]", "Delta Messwert [MPa]", "Zusatz"}) {
            const QString label = QString::fromUtf8(l);
            bool da = false;
            for (int id : d.ids())
                da = da || (d.type(id) == DialogControlType::Text && d.text(id).trimmed() == label);
            EXPECT_TRUE(da) << "label " << l;
            felder.push_back({label, d.text(nach(d, label)).trimmed()});
        }
        for (const char* k : {"Bezeichnung Penetrologger", "&Diagramm nach rechts", "&Tiefe beschriften",
                              "Zwischen Minimum und Maximum"})
            kaesten.push_back({QString::fromUtf8(k), d.isChecked(kasten(d, QString::fromUtf8(k)))});
        const int g = nach(d, QStringLiteral("&Tiefe beschriften"));
        groesse = d.text(g).trimmed();
        groesseaktiv = d.isEnabled(g);
        farbeaktiv = d.isEnabled(antwort::knopf(d, QStringLiteral("Farbe")));
        stift3 = d.text(nach(d, QStringLiteral("Stiftbreite [mm]"), DialogControlType::Edit, 3)).trimmed();
        tippen(d, QStringLiteral("x [m]"), QStringLiteral("99"));
        tippen(d, QStringLiteral("Zusatz"), QStringLiteral("verworfen"));
    });
    EXPECT_EQ(titel, QStringLiteral("Penetrologger: Penetrologger 1")) << verlauf(p);
    const std::vector<std::pair<QString, QString>> erwartet = {
        {QStringLiteral("x [m]"), QStringLiteral("2.500")},
        {QStringLiteral("Höhe  [m]"), QStringLiteral("101.250")},
        {QStringLiteral("Höhenversatz  [m]"), QStringLiteral("-0.750")},
        {QStringLiteral("Diagrammbreite [m]"), QStringLiteral("3.125")},
        {QStringLiteral("Diagrammtiefe [m]"), QStringLiteral("1.500")},
        {QStringLiteral("Delta Tiefe [m]"), QStringLiteral("0.250")},
        {QStringLiteral("maximaler Messwert [MPa]"), QStringLiteral("12.500")},
        {QStringLiteral("Delta Messwert [MPa]"), QStringLiteral("2.500")},
        {QStringLiteral("Zusatz"), QStringLiteral("Acker")},
    };
    EXPECT_EQ(felder, erwartet);
    for (const auto& [k, an] : kaesten)
        EXPECT_FALSE(an) << s(k) << " is ticked for a switch that is off";
    EXPECT_EQ(groesse, QStringLiteral("3.5"));
    EXPECT_FALSE(groesseaktiv) << "the text size follows \"&Tiefe beschriften\"";
    EXPECT_FALSE(farbeaktiv) << "the fill colour follows \"Zwischen Minimum und Maximum\"";
    EXPECT_EQ(stift3, QStringLiteral("1.5"));
    EXPECT_EQ(r.g.links, vorher.g.links);
    EXPECT_EQ(r.diagrammnamezusatz, vorher.diagrammnamezusatz);
    EXPECT_EQ(r.booltiefe, 6);
}

// The text size edit follows its box and the fill colour button its box,
// click by click; a size typed while the box is cleared is not taken; the
// switches taken on "&OK" are what the dialog shows at its next opening.
TEST_F(PenetroDlgPruef, FieldsFollowTheirBoxesAndTheNextOpeningShowsThem)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    ASSERT_EQ(r.booltiefe, 5);
    ASSERT_EQ(r.farbfuellen, 5);
    ASSERT_EQ(r.rmag_achsen, 25);

    std::vector<bool> groesse, farbe;
    grunddaten(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        const int g = nach(d, QStringLiteral("&Tiefe beschriften"));
        const int f = antwort::knopf(d, QStringLiteral("Farbe"));
        const int tiefe = kasten(d, QStringLiteral("&Tiefe beschriften"));
        const int band = kasten(d, QStringLiteral("Zwischen Minimum und Maximum"));
        EXPECT_EQ(d.text(g).trimmed(), QStringLiteral("2.5"));
        groesse.push_back(d.isEnabled(g));
        farbe.push_back(d.isEnabled(f));
        d.click(tiefe);
        d.click(band);
        groesse.push_back(d.isEnabled(g));
        farbe.push_back(d.isEnabled(f));
        d.click(tiefe);
        d.click(band);
        groesse.push_back(d.isEnabled(g));
        farbe.push_back(d.isEnabled(f));
        // The other boxes do not move these fields.
        d.click(kasten(d, QStringLiteral("&Diagramm nach rechts")));
        d.click(kasten(d, QStringLiteral("Bezeichnung Penetrologger")));
        groesse.push_back(d.isEnabled(g));
        farbe.push_back(d.isEnabled(f));
        d.click(tiefe);
        d.click(band);
        d.setText(g, QStringLiteral("7"));
    });
    EXPECT_EQ(groesse, (std::vector<bool>{true, false, true, true})) << verlauf(p);
    EXPECT_EQ(farbe, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(r.booltiefe, 6);
    EXPECT_EQ(r.farbfuellen, 6);
    EXPECT_EQ(r.boolrechts, 6);
    EXPECT_EQ(r.booldianame, 6);
    EXPECT_EQ(r.rmag_achsen, 25) << "a size typed into the disabled edit is not taken";

    // Next opening: all boxes cleared, both fields off; ticking the depth
    // labels again takes the size typed then.
    std::vector<bool> angezeigt;
    grunddaten(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        for (const char* k : {"Bezeichnung Penetrologger", "&Diagramm nach rechts", "&Tiefe beschriften",
                              "Zwischen Minimum und Maximum"})
            angezeigt.push_back(d.isChecked(kasten(d, QString::fromUtf8(k))));
        angezeigt.push_back(d.isEnabled(nach(d, QStringLiteral("&Tiefe beschriften"))));
        angezeigt.push_back(d.isEnabled(antwort::knopf(d, QStringLiteral("Farbe"))));
        ankreuzen(d, QStringLiteral("&Tiefe beschriften"), true);
        tippen(d, QStringLiteral("&Tiefe beschriften"), QStringLiteral("3.5"));
    });
    EXPECT_EQ(angezeigt, (std::vector<bool>(6, false))) << verlauf(p);
    EXPECT_EQ(r.booltiefe, 5);
    EXPECT_EQ(r.rmag_achsen, 35);
    EXPECT_EQ(r.farbfuellen, 6);

    // The switches through the document.
    const QString dok = pfad(QStringLiteral("schalter.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    laden(dok);
    ASSERT_EQ(penetro->anzpenetrometer, 1) << verlauf(p);
    const twerte_penetro& g = penetro->rec(1);
    EXPECT_EQ(g.booltiefe, 5);
    EXPECT_EQ(g.rmag_achsen, 35);
    EXPECT_EQ(g.farbfuellen, 6);
    EXPECT_EQ(g.boolrechts, 6);
    EXPECT_EQ(g.booldianame, 6);
}

// Numbers at their edges as typed and taken by "&OK".
TEST_F(PenetroDlgPruef, BaseDataNumbersAtTheirEdges)
{
    neuepenetrologger(1);
    const twerte_penetro& r = penetro->rec(1);
    struct Fall {
        const char* label;
        const char* getippt;
        std::function<double(const twerte_penetro&)> feld;
        double erwartet;
    };
    auto maxm = [](const twerte_penetro& x) { return x.maxmesswert; };
    auto dm = [](const twerte_penetro& x) { return x.dmesswert; };
    auto stift = [](int j) { return [j](const twerte_penetro& x) { return double(x.linienstift[size_t(j)].penwidth); }; };
    const Fall faelle[] = {
        // Only an axis end that is not above 0 is repaired; a small one
        // is a legitimate axis.
        {"maximaler Messwert [MPa]", "0.05", maxm, 0.05},
        {"maximaler Messwert [MPa]", "0", maxm, 0.001},
        {"maximaler Messwert [MPa]", "-3", maxm, 0.001},
        {"maximaler Messwert [MPa]", "0.125", maxm, 0.125},
        {"maximaler Messwert [MPa]", "250", maxm, 250},
        {"Delta Messwert [MPa]", "0", dm, 0.001},
        {"Delta Messwert [MPa]", "-0.5", dm, 0.001},
        {"Delta Messwert [MPa]", "0.0004", dm, 0.0004},
        {"Stiftbreite [mm]", "5", stift(0), 5},
        {"Stiftbreite [mm]", "5.5", stift(0), 5},
        {"Stiftbreite [mm]", "-0.1", stift(0), 0},
        {"Stiftbreite [mm]", "0", stift(0), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.label) + " " + f.getippt);
        grunddaten(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            tippen(d, QString::fromUtf8(f.label), QString::fromLatin1(f.getippt));
        });
        EXPECT_NEAR(f.feld(r), f.erwartet, 1e-6);
    }
}

// A word typed into a number field is refused when "&OK" is pressed: the
// builder's message names the field's place among the edits, the dialog
// stays open, and "&Abbruch " then leaves the record as it was. An
// expression is worked out and shown first, and taken at the next "&OK".
TEST_F(PenetroDlgPruef, BaseDataRefusesAWordInANumberField)
{
    neuepenetrologger(1);
    const twerte_penetro& r = penetro->rec(1);
    bool offen = false;
    const size_t ab = p.size();
    grunddaten(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        tippen(d, QStringLiteral("Diagrammbreite ["), QStringLiteral("breit"));
        tippen(d, QStringLiteral("x ["), QStringLiteral("6"));
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
        offen = !d.isEnded();
    });
    EXPECT_TRUE(offen) << "the dialog stays open";
    const QStringList m = meldungenab(p, ab);
    ASSERT_EQ(m.size(), 1) << verlauf(p);
    EXPECT_EQ(m[0], QStringLiteral("Reelle Zahl: Eingabefehler in Eingabebox Nr. 7 ! / Reelle Zahl erwartet !"));
    EXPECT_EQ(r.g.breite, 4);
    EXPECT_EQ(r.g.links, 0) << "nothing taken over from a refused close";

    QString gezeigt;
    grunddaten(QStringLiteral("@"), [&](TemplateDialog& d) {
        const int b = nach(d, QStringLiteral("Diagrammbreite ["));
        d.setText(b, QStringLiteral("2*3.5"));
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
        gezeigt = d.text(b).trimmed();
        EXPECT_FALSE(d.isEnded());
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    EXPECT_EQ(gezeigt.toDouble(), 7.0) << s(gezeigt);
    EXPECT_EQ(r.g.breite, 7);
}

// The pen colour buttons each change their own pen only, through a colour
// dialog named for it; a cancelled colour dialog keeps the colour but the
// values typed before the button are held.
TEST_F(PenetroDlgPruef, EachColourButtonChangesItsOwnPen)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    struct Fall {
        const char* knopf;
        const char* titel;
        int stift;
    };
    const Fall faelle[] = {{"Mittelwert", "Mittelwert", 0}, {"Minimum", "Minimum", 1}, {"Maximum", "Maximum", 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        const auto vorher = r.linienstift;
        p.clear();
        editor(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Grunddaten"));
            n.knopf(QString::fromLatin1(f.knopf));
            n.farbe(0x0A1B2C);
            n.knopf(QStringLiteral("&OK"));
        });
        QStringList titel;
        for (const Gezeigt& g : p)
            if (g.art == ModalKind::ColorDialog)
                titel << g.titel;
        ASSERT_EQ(titel.size(), 1) << verlauf(p);
        EXPECT_TRUE(titel[0].endsWith(QString::fromLatin1(f.titel))) << s(titel[0]);
        for (int j = 0; j < 3; ++j) {
            const auto& st = r.linienstift[size_t(j)];
            if (j == f.stift)
                EXPECT_EQ((std::tuple{int(st.r), int(st.g), int(st.b)}), (std::tuple{0x0A, 0x1B, 0x2C}));
            else
                EXPECT_EQ((std::tuple{int(st.r), int(st.g), int(st.b)}),
                          (std::tuple{int(vorher[size_t(j)].r), int(vorher[size_t(j)].g), int(vorher[size_t(j)].b)}))
                    << "pen " << j;
        }
    }

    // Colour dialog cancelled: the colour stays, the width typed is held.
    const auto vorher = r.linienstift[1];
    editor(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("Minimum"),
                [](TemplateDialog& d) { tippen(d, QStringLiteral("Stiftbreite [mm]"), QStringLiteral("1.5"), 2); });
        n.farbe(-1);
        n.knopf(QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            EXPECT_EQ(d.text(nach(d, QStringLiteral("Stiftbreite [mm]"), DialogControlType::Edit, 2)).trimmed(),
                      QStringLiteral("1.5"));
        });
    });
    EXPECT_EQ(r.linienstift[1].r, vorher.r);
    EXPECT_EQ(r.linienstift[1].g, vorher.g);
    EXPECT_EQ(r.linienstift[1].b, vorher.b);
    EXPECT_FLOAT_EQ(r.linienstift[1].penwidth, 1.5f);
}

// Texts are cut to what their edits take: the name to 15 characters, the
// measured quantity to 25, the text under the diagram to 35. The cut name
// is what the diagram's dialog title and the menu button show.
TEST_F(PenetroDlgPruef, TypedTextsAreCutToTheirEdits)
{
    neuepenetrologger(1);
    const twerte_penetro& r = penetro->rec(1);
    const QString name = QStringLiteral("Rammsondierung Nordfeld");
    const QString mess = QStringLiteral("Eindringwiderstand der Spitze [MPa]");
    const QString unter = QStringLiteral("Plot 7, Acker, Eindringtiefe bis 80 cm, trocken");
    editor(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Bezeichnung Penetrologger")), name));
            EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Bezeichnung Messwert")), mess));
        });
    });
    EXPECT_EQ(r.diagrammname.trimmed(), name.left(15).trimmed()) << verlauf(p);
    EXPECT_EQ(r.messname.trimmed(), mess.left(25).trimmed());

    QString titel;
    QStringList knoepfe;
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Rammsondierung"), [&](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                    knoepfe << d.text(id).trimmed();
        });
        n.knopf(QStringLiteral("fertig"), [&](TemplateDialog& d) {
            titel = d.title();
            EXPECT_TRUE(d.typeText(erstesedit(d), unter));
        });
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("Rammsondierung")))
        << "the menu button holds the name in 15 places: " << s(knoepfe.join(QStringLiteral("|")));
    EXPECT_EQ(titel, QStringLiteral("Penetrologger: Rammsondierung "));
    EXPECT_EQ(r.textunter.trimmed(), unter.left(35).trimmed());
}

// The menu: one button per diagram with its name, three to a row
// in number order.
TEST_F(PenetroDlgPruef, MenuButtonsThreeToARow)
{
    neuepenetrologger(4);
    penetro->rec(2).diagrammname = QStringLiteral("B");
    std::vector<int> oben;
    QStringList texte;
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("zur &Menüleiste"), [&](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                    if (d.text(id).startsWith(QStringLiteral("Penetrologger")) || d.text(id).startsWith(u'B')) {
                        texte << d.text(id).trimmed();
                        oben.push_back(d.rect(id).y);
                    }
        });
    });
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Penetrologger 1"), QStringLiteral("B"),
                                  QStringLiteral("Penetrologger 3"), QStringLiteral("Penetrologger 4")}))
        << verlauf(p);
    ASSERT_EQ(oben.size(), 4u);
    EXPECT_EQ(oben[0], oben[1]);
    EXPECT_EQ(oben[1], oben[2]);
    EXPECT_GT(oben[3], oben[2]) << "the fourth diagram starts a new row";
}

// ---------------------------------------------------------------------------
// Values dialog

// The cursor keys move between the value edits a row at a time in the same
// column; the info button names the files that can be read.
TEST_F(PenetroDlgPruef, ValuesCursorKeysAndInfo)
{
    neuepenetrologger(1);
    penetrostufen(penetro->rec(1), 40);
    std::vector<std::pair<int, int>> wege;
    std::vector<Zeile> t;
    const size_t ab = p.size();
    werte([&](Nutzer& n) {
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            t = zeilen(d);
            ASSERT_GE(t.size(), 32u);
            d.setFocus(t[0].mittel);
            d.pressKey(t[0].mittel, platform::VK_DOWN);
            wege.push_back({t[1].mittel, d.focusId()});
            d.pressKey(t[1].mittel, platform::VK_DOWN);
            wege.push_back({t[2].mittel, d.focusId()});
            d.pressKey(t[2].mittel, platform::VK_UP);
            wege.push_back({t[1].mittel, d.focusId()});
            d.setFocus(t[4].maximum);
            d.pressKey(t[4].maximum, platform::VK_DOWN);
            wege.push_back({t[5].maximum, d.focusId()});
            d.setFocus(t[7].minimum);
            d.pressKey(t[7].minimum, platform::VK_UP);
            wege.push_back({t[6].minimum, d.focusId()});
            d.click(antwort::knopf(d, QStringLiteral("?")));
        });
    });
    for (size_t i = 0; i < wege.size(); ++i)
        EXPECT_EQ(wege[i].second, wege[i].first) << "move " << i;
    const QStringList m = meldungenab(p, ab);
    ASSERT_FALSE(m.isEmpty()) << verlauf(p);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Daten der Fa. Eijkelkamp können gelesen werden."))) << s(m[0]);
    EXPECT_EQ(penetro->rec(1).anzwerte, 40);
}

// A word in a value edit is refused on "&fertig" and the dialog stays; its
// cancel then gives back every value.
TEST_F(PenetroDlgPruef, ValuesRefuseAWord)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    penetrostufen(r, 10);
    bool offen = false;
    const size_t ab = p.size();
    werte([&](Nutzer& n) {
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            const auto t = zeilen(d);
            ASSERT_EQ(t.size(), 10u);
            d.setText(t[0].mittel, QStringLiteral("8.5"));
            d.setText(t[2].maximum, QStringLiteral("viel"));
            d.click(antwort::knopf(d, QStringLiteral("&fertig")));
            offen = !d.isEnded();
        });
    });
    EXPECT_TRUE(offen);
    const QStringList m = meldungenab(p, ab);
    ASSERT_EQ(m.size(), 1) << verlauf(p);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Reelle Zahl: Eingabefehler in Eingabebox Nr. "))) << s(m[0]);
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("Reelle Zahl erwartet !"))) << s(m[0]);
    EXPECT_EQ(r.mwmit[1], 3.0 / 8.0);
    EXPECT_EQ(r.mwbb[3], 1.5);
    EXPECT_EQ(r.anzwerte, 10);
}

// Each button of the values dialog is its own undo step: undo after
// "&fertig" takes back what that button took over (the second page), a
// second undo what "&vor" took over (the first page). Values typed are
// kept through the document.
TEST_F(PenetroDlgPruef, ValuesUndoStepByStepAndThroughTheDocument)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    penetrostufen(r, 100);
    werte([&](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), [](TemplateDialog& d) {
            const auto t = zeilen(d);
            ASSERT_FALSE(t.empty());
            d.setText(t[2].mittel, QStringLiteral("12.34"));
            d.setText(t[2].minimum, QStringLiteral("0.01"));
            d.setText(t[2].maximum, QStringLiteral("499.99"));
        });
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            const auto t = zeilen(d);
            ASSERT_FALSE(t.empty());
            EXPECT_EQ(t.back().nr, 100);
            d.setText(t.back().mittel, QStringLiteral("7.77"));
        });
    });
    ASSERT_NEAR(r.mwmit[3], 12.34, 1e-6) << verlauf(p);
    ASSERT_NEAR(r.mwmit[100], 7.77, 1e-6);

    const QString dok = pfad(QStringLiteral("werte.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    laden(dok);
    ASSERT_EQ(penetro->anzpenetrometer, 1) << verlauf(p);
    {
        const twerte_penetro& g = penetro->rec(1);
        ASSERT_EQ(g.anzwerte, 100);
        EXPECT_NEAR(g.mwmit[3], 12.34, 1e-6);
        EXPECT_NEAR(g.mwaa[3], 0.01, 1e-6);
        EXPECT_NEAR(g.mwbb[3], 499.99, 1e-6);
        EXPECT_NEAR(g.mwmit[100], 7.77, 1e-6);
        EXPECT_EQ(g.mwbb[50], 25.0);
    }

    // Undo in the same session as the edits.
    hclientfenster->sendCommand(101);
    neuepenetrologger(1);
    twerte_penetro& u = penetro->rec(1);
    penetrostufen(u, 100);
    werte([&](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), [](TemplateDialog& d) { d.setText(zeilen(d)[2].mittel, QStringLiteral("12.34")); });
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) { d.setText(zeilen(d).back().mittel, QStringLiteral("7.77")); });
    });
    ASSERT_NEAR(penetro->rec(1).mwmit[100], 7.77, 1e-6);
    rueckgaengig();
    ASSERT_EQ(penetro->anzpenetrometer, 1) << verlauf(p);
    EXPECT_NEAR(penetro->rec(1).mwmit[3], 12.34, 1e-6) << "taken over by \"&vor\", a step of its own";
    EXPECT_EQ(penetro->rec(1).mwmit[100], 37.5) << "taken over by \"&fertig\", undone";
    rueckgaengig();
    EXPECT_EQ(penetro->rec(1).mwmit[3], 9.0 / 8.0);
    EXPECT_EQ(penetro->rec(1).anzwerte, 100);
}

// The count question at its edges: 500 is taken (the old steps at the end),
// then 1 keeps only the first step shown.
TEST_F(PenetroDlgPruef, CountAtItsEdges)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    penetrostufen(r, 100);
    auto anzahl = [](const QString& wert) {
        return [wert](TemplateDialog& d) {
            d.setText(erstesedit(d), wert);
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::DefaultButton) {
                    d.click(id);
                    return;
                }
            d.pressEscape();
        };
    };
    std::pair<int, int> letzte{0, 0};
    size_t gezeigt1 = 0;
    werte([&](Nutzer& n) {
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton && d.text(id).contains(QStringLiteral("Messwerte ändern"))) {
                    d.click(id);
                    return;
                }
        });
        n.knopf(QStringLiteral("@"), anzahl(QStringLiteral("500")));
        for (int i = 0; i < 8; ++i)
            n.knopf(QStringLiteral("&vor"));
        n.knopf(QStringLiteral("@"), [&](TemplateDialog& d) {
            const auto t = zeilen(d);
            if (!t.empty())
                letzte = {t.front().nr, t.back().nr};
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton && d.text(id).contains(QStringLiteral("Messwerte ändern"))) {
                    d.click(id);
                    return;
                }
        });
        n.knopf(QStringLiteral("@"), anzahl(QStringLiteral("1")));
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) { gezeigt1 = zeilen(d).size(); });
    });
    EXPECT_EQ(letzte, (std::pair<int, int>{441, 500})) << verlauf(p);
    EXPECT_EQ(gezeigt1, 1u);
    ASSERT_EQ(r.anzwerte, 1);
    EXPECT_EQ(r.mwbb[1], 0.0) << "after 500 the first 400 steps held 0";
    EXPECT_EQ(r.mwbb[500], 50.0) << "the old step 100 moved to 500";
}

// ---------------------------------------------------------------------------
// Inclinometer values dialog: name, letters and display switches

// What the values dialog shows of a measurement, the name cut to 30
// characters, and name, letters and switches taken by "&fertig", shown at
// the next opening and kept through the document.
TEST_F(PenetroDlgPruef, InclinoNameLettersAndSwitchesThroughTheDocument)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    r.anzwerteab[2] = 3;
    for (int i = 1; i <= 3; ++i) {
        r.mwaa[2][size_t(i)] = 0.5f * float(i);
        r.mwbb[2][size_t(i)] = -0.25f * float(i);
    }
    r.darstb[2] = 6;
    const QString name = QStringLiteral("Folgemessung Oktober 2023 Nordhang");
    std::vector<bool> vorher, nachher;
    QString nameedit;
    auto messung2 = [&](const std::function<void(TemplateDialog&)>& tun) {
        inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Messwerte ändern"));
            n.knopf(QStringLiteral("Messung  2"));
            n.knopf(QStringLiteral("&fertig"), tun);
            n.knopf(QStringLiteral("&OK"));
        });
    };
    messung2([&](TemplateDialog& d) {
        vorher = {d.isChecked(kasten(d, QStringLiteral("Messwert A darstellen"))),
                  d.isChecked(kasten(d, QStringLiteral("Messwert B darstellen")))};
        EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Bezeichnung:")), name));
        d.setText(nach(d, QStringLiteral("Kürzel A:")), QStringLiteral("X"));
        d.setText(nach(d, QStringLiteral("Kürzel B:")), QStringLiteral("Y"));
        ankreuzen(d, QStringLiteral("Messwert A darstellen"), false);
        ankreuzen(d, QStringLiteral("Messwert B darstellen"), true);
    });
    EXPECT_EQ(vorher, (std::vector<bool>{true, false})) << verlauf(p);
    EXPECT_EQ(r.messwertbezeichnung[2].trimmed(), name.left(30).trimmed());
    EXPECT_EQ(r.bucha[2].trimmed(), QStringLiteral("X"));
    EXPECT_EQ(r.buchb[2].trimmed(), QStringLiteral("Y"));
    EXPECT_EQ(r.darsta[2], 6);
    EXPECT_EQ(r.darstb[2], 5);
    EXPECT_EQ(r.anzwerteab[2], 3);

    const QString dok = pfad(QStringLiteral("inclino.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    laden(dok);
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    messung2([&](TemplateDialog& d) {
        nachher = {d.isChecked(kasten(d, QStringLiteral("Messwert A darstellen"))),
                   d.isChecked(kasten(d, QStringLiteral("Messwert B darstellen")))};
        nameedit = d.text(nach(d, QStringLiteral("Bezeichnung:"))).trimmed();
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Kürzel A:"))).trimmed(), QStringLiteral("X"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Kürzel B:"))).trimmed(), QStringLiteral("Y"));
    });
    EXPECT_EQ(nachher, (std::vector<bool>{false, true})) << verlauf(p);
    EXPECT_EQ(nameedit, name.left(30).trimmed());
    EXPECT_EQ(inclino->rec(1).anzwerteab[2], 3);
    EXPECT_EQ(inclino->rec(1).mwbb[2][3], -0.75f);
}

} // namespace
