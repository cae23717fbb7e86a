// The two measuring rods as the user meets them: the chooser and the rod's
// dialog (fields, enabling, repairs, refusals, cancel, the colour button,
// one undo step), what the screen and the trace show (alternating
// segments, labels with the chosen decimals, the unit text, the horizontal
// lines and the white box a profile keeps behind itself), levels in the
// wrong order, equal and huge, the sheet tools (select, move, undo), the
// object clipboard, and both rods through save-as and open.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/messlatte.h"
#include "graphics/geraet.h"
#include "graphics/zeichensatz.h"
#include "graphics/zufall.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "sheet/auswahl.h"
#include "sheet/verschiebung.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/sheet/blattansicht.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/wache.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;

/// Every field of a rod the user or the document can set.
struct Lattenwerte {
    int darstellen, anzahlstellen, mithorilinien;
    QString txt;
    float hoeheversatz, x, oben, breite, abstdlinks, abstdrechts, unten, delta;
    double schriftgroesse;
    float penw;
    quint8 ro, gr, bl;

    static Lattenwerte von(const tmesslatte& l)
    {
        return {l.darstellen, l.anzahlstellen, l.mithorilinien, l.txt,   l.hoeheversatz, l.x,
                l.oben,       l.breite,        l.abstdlinks,    l.abstdrechts, l.unten,  l.delta,
                l.schriftgroesse, l.penw,      l.ro,            l.gr,    l.bl};
    }
    void setzen(tmesslatte& l) const
    {
        l.darstellen = darstellen;
        l.anzahlstellen = anzahlstellen;
        l.mithorilinien = mithorilinien;
        l.txt = txt;
        l.hoeheversatz = hoeheversatz;
        l.x = x;
        l.oben = oben;
        l.breite = breite;
        l.abstdlinks = abstdlinks;
        l.abstdrechts = abstdrechts;
        l.unten = unten;
        l.delta = delta;
        l.schriftgroesse = schriftgroesse;
        l.penw = penw;
        l.ro = ro;
        l.gr = gr;
        l.bl = bl;
    }
    bool operator==(const Lattenwerte&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Lattenwerte& w)
{
    return o << "{" << w.darstellen << " " << w.anzahlstellen << " " << w.mithorilinien << " \""
             << w.txt.toStdString() << "\" versatz " << w.hoeheversatz << " x " << w.x << " oben " << w.oben
             << " breite " << w.breite << " links " << w.abstdlinks << " rechts " << w.abstdrechts << " unten "
             << w.unten << " delta " << w.delta << " schrift " << w.schriftgroesse << " penw " << w.penw << " rgb "
             << int(w.ro) << "," << int(w.gr) << "," << int(w.bl) << "}";
}

/// A rod unlike the defaults in every field.
const Lattenwerte kEigen{5,     3,    5,     QStringLiteral("mü NHN"), -1.25f, 7.5f,   18.5f, 0.75f,
                         0.5f,  3.75f, 11.5f, 0.5f,                     42.5,   0.35f,  1,     2,   250};

/// The label of a builder dialog's control and the edit that follows it.
int edit(platform::TemplateDialog& d, const QString& label)
{
    const int id = antwort::knopf(d, label);
    EXPECT_NE(id, 0) << "no field " << label.toStdString();
    return id ? id + 1 : 0;
}

class MesslattePruef : public Blattprogramm
{
  protected:
    void SetUp() override
    {
        Blattprogramm::SetUp();
        datengesichert = true;
    }
    /// Queues an answer for the rod's dialog: `handeln` fills it in, then
    /// the button `knopf` is pressed.
    void latte(int n, const QString& knopf, std::function<void(platform::TemplateDialog&)> handeln = {})
    {
        antwort::druecken(QStringLiteral("Messlatte %1").arg(n), knopf, std::move(handeln));
    }

    /// The screen after a paint.
    const platform::Canvas& bild()
    {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        return hclientfenster->canvas();
    }
    quint32 punkt(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(weltzupixel(x, y, px, py));
        const platform::Canvas& c = hclientfenster->canvas();
        EXPECT_TRUE(px >= 0 && py >= 0 && px < c.width() && py < c.height()) << x << " " << y << " off screen";
        return c.pixel(px, py);
    }
    /// Whether a pixel within one of (x, y) has the colour `rgb`.
    bool farbenah(double x, double y, quint32 rgb)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(weltzupixel(x, y, px, py));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (hclientfenster->canvas().pixel(px + dx, py + dy) == rgb)
                    return true;
        return false;
    }

    /// The trace of the rod `n` alone (its lines from the scene paint).
    static QStringList lattentrace(int n)
    {
        TextTraceDevice trace;
        trace.setObjectMarks(true);
        setwindowsschriften(true);
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        plotgeraet = int(OutputDevice::TextTrace);
        randomSeed = 0;
        EXPECT_TRUE(allesplotten(QString(), true));
        plotgeraet = 0;
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        const QString marke =
            QStringLiteral("object %1 ").arg(int(n == 1 ? Szenenobjekt::Messlatte1 : Szenenobjekt::Messlatte2));
        QStringList r;
        bool drin = false;
        for (const QString& z : trace.text().split(u'\n')) {
            if (z.startsWith(QStringLiteral("object ")))
                drin = z.startsWith(marke);
            else if (drin)
                r << z;
        }
        return r;
    }
    /// The texts of a trace with their y.
    static std::vector<std::pair<QString, double>> texte(const QStringList& t)
    {
        std::vector<std::pair<QString, double>> r;
        for (const QString& z : t)
            if (z.startsWith(QStringLiteral("text "))) {
                const int a = int(z.indexOf(u'"'));
                r.emplace_back(z.mid(a + 1, z.size() - a - 2), z.split(u' ')[2].toDouble());
            }
        return r;
    }
    /// The black fills of a trace as (lowest y, highest y).
    static std::vector<std::pair<double, double>> schwarze(const QStringList& t)
    {
        std::vector<std::pair<double, double>> r;
        for (const QString& z : t)
            if (z.startsWith(QStringLiteral("fill 0 0 0 "))) {
                const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
                double lo = 1e300, hi = -1e300;
                for (qsizetype i = 6; i < f.size(); i += 2) {
                    lo = std::min(lo, f[i].toDouble());
                    hi = std::max(hi, f[i].toDouble());
                }
                r.emplace_back(lo, hi);
            }
        std::sort(r.begin(), r.end());
        return r;
    }

    void maus(M e, double x, double y)
    {
        int px = 0, py = 0;
        ASSERT_TRUE(weltzupixel(x, y, px, py));
        hclientfenster->sendMouse(e, px, py);
    }
    void taste(int vk, std::initializer_list<int> gehalten = {})
    {
        for (int k : gehalten)
            platform::keyState().set(k, true);
        hclientfenster->sendKeyDown(vk);
        for (int k : gehalten)
            platform::keyState().set(k, false);
    }
    static QStringList ablage()
    {
        tklemmbrett ck;
        if (!ck.lesen())
            return {};
        return ck.zeichenketten;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The dialog

// The chooser of command 304 and rod 2's dialog as they come up: the
// chooser's texts, the title and status text, every field showing the
// rod's values, and which fields the two boxes enable.
TEST_F(MesslattePruef, ChooserAndDialogShowTheRodAndEnableByTheBoxes)
{
    kEigen.setzen(*messlatte2);
    messlatte2->darstellen = 6;
    messlatte2->mithorilinien = 6;
    const QByteArray vorher = dokumentbytes();
    platform::ModalRequest wahl;
    platform::queueResponder([&wahl](platform::ModalRequest& r) {
        wahl = r;
        return 2;
    });
    QString status;
    latte(2, QStringLiteral("&Abbruch"), [&](platform::TemplateDialog& d) {
        status = hhauptfenster->statusText(1);
        EXPECT_EQ(d.title(), QStringLiteral("Messlatte 2"));
        const int sichtbar = antwort::knopf(d, QStringLiteral("Messlatte &darstellen"));
        const int linien = antwort::knopf(d, QStringLiteral("da&rstellen"));
        ASSERT_NE(sichtbar, 0);
        ASSERT_NE(linien, 0);
        EXPECT_FALSE(d.isChecked(sichtbar));
        EXPECT_EQ(d.text(edit(d, QStringLiteral("x [m]"))).trimmed(), QStringLiteral("7.50"));
        EXPECT_EQ(d.text(edit(d, QStringLiteral("Breite [m]"))).trimmed(), QStringLiteral("0.75"));
        EXPECT_EQ(d.text(edit(d, QStringLiteral("oben [m]"))).trimmed(), QStringLiteral("18.50"));
        EXPECT_EQ(d.text(edit(d, QStringLiteral("unten [m]"))).trimmed(), QStringLiteral("11.50"));
        EXPECT_EQ(d.text(edit(d, QStringLiteral("delta [m]"))).trimmed(), QStringLiteral("0.50"));
        EXPECT_EQ(d.text(edit(d, QStringLiteral("Schriftgröße [mm]"))).trimmed(), QStringLiteral("4.3"))
            << "42.5 tenths shown in millimetres with one decimal";
        EXPECT_EQ(d.text(edit(d, QStringLiteral("Höhenversatz [m]"))).trimmed(), QStringLiteral("-1.25"));
        EXPECT_EQ(d.text(edit(d, QStringLiteral("Text:"))).trimmed(), QStringLiteral("mü NHN"));
        EXPECT_EQ(d.text(edit(d, QStringLiteral("Stiftbreite [mm]:"))).trimmed(), QStringLiteral("0.3"))
            << "0.35 with one decimal (the single lies a little below)";
        EXPECT_EQ(d.text(edit(d, QStringLiteral("Abstand vom Rand links [m]"))).trimmed(), QStringLiteral("0.50"));
        EXPECT_EQ(d.text(edit(d, QStringLiteral("Abstand  vom Rand rechts [m]"))).trimmed(),
                  QStringLiteral("3.75"));
        const int liste = antwort::liste(d);
        ASSERT_NE(liste, 0);
        QStringList eintraege;
        for (int i = 0; i < d.itemCount(liste); ++i)
            eintraege << d.itemText(liste, i).trimmed();
        EXPECT_EQ(eintraege, QStringList({"0", "1", "2", "3", "4", "5"}));
        EXPECT_EQ(d.currentIndex(liste), 3);

        // Hidden: every field but the first box is off.
        const int xfeld = edit(d, QStringLiteral("x [m]"));
        const int farbe = antwort::knopf(d, QStringLiteral("&Farbe"));
        const int stift = edit(d, QStringLiteral("Stiftbreite [mm]:"));
        EXPECT_TRUE(d.isEnabled(sichtbar));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&OK"))));
        for (int id : {xfeld, liste, linien, farbe, stift})
            EXPECT_FALSE(d.isEnabled(id)) << id;
        // Shown, lines off: the rod's fields on, the lines' fields off.
        d.click(sichtbar);
        EXPECT_TRUE(d.isEnabled(xfeld));
        EXPECT_TRUE(d.isEnabled(liste));
        EXPECT_TRUE(d.isEnabled(linien));
        for (int id : {farbe, stift, edit(d, QStringLiteral("Abstand vom Rand links [m]"))})
            EXPECT_FALSE(d.isEnabled(id)) << id;
        d.click(linien);
        for (int id : {farbe, stift, edit(d, QStringLiteral("Abstand vom Rand links [m]")),
                       edit(d, QStringLiteral("Abstand  vom Rand rechts [m]"))})
            EXPECT_TRUE(d.isEnabled(id)) << id;
        d.typeText(xfeld, QStringLiteral("99"));
    });
    const int undos = rueckgaengig->anzahlundo();
    befehlausfuehren(304);

    EXPECT_EQ(wahl.title, QStringLiteral("Auswählen"));
    EXPECT_TRUE(wahl.text.startsWith(QStringLiteral("Welche Messlatte editieren ?"))) << wahl.text.toStdString();
    QStringList knoepfe;
    for (const QString& k : wahl.buttons)
        knoepfe << lesbar(k);
    EXPECT_EQ(knoepfe, QStringList({lesbar("Messlatte &1"), lesbar("Messlatte &2"), lesbar("&Abbruch")}));
    EXPECT_EQ(status, QStringLiteral("Messlatte 2"));

    // Cancel: nothing changed, no step, still saved, the status text cleared.
    EXPECT_EQ(Lattenwerte::von(*messlatte2).x, 7.5f);
    EXPECT_TRUE(gleich(dokumentbytes(), vorher));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(hhauptfenster->statusText(1), QString());

    // The chooser's third button edits nothing.
    antwort::meldung(nullptr, 3);
    befehlausfuehren(304);
    EXPECT_TRUE(gleich(dokumentbytes(), vorher));
}

// Clearing the first box again turns every other control off, the lines'
// pen width, colour and distances too, although their own box stays ticked.
TEST_F(MesslattePruef, ClearingTheShowBoxTurnsTheLinesFieldsOff)
{
    latte(1, QStringLiteral("&Abbruch"), [](platform::TemplateDialog& d) {
        const int sichtbar = antwort::knopf(d, QStringLiteral("Messlatte &darstellen"));
        const int linien = antwort::knopf(d, QStringLiteral("da&rstellen"));
        d.click(sichtbar);
        d.click(linien);
        ASSERT_TRUE(d.isEnabled(edit(d, QStringLiteral("Stiftbreite [mm]:"))));
        d.click(sichtbar);
        EXPECT_FALSE(d.isEnabled(linien));
        EXPECT_FALSE(d.isEnabled(edit(d, QStringLiteral("x [m]"))));
        for (const char* t : {"Stiftbreite [mm]:", "Abstand vom Rand links [m]", "Abstand  vom Rand rechts [m]"})
            EXPECT_FALSE(d.isEnabled(edit(d, QString::fromUtf8(t)))) << t;
        EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Farbe"))));
    });
    befehlausfuehren(2003);
}

// OK reads every field; the change is one undo step, and redo brings it back.
TEST_F(MesslattePruef, OkStoresEveryFieldAsOneUndoStep)
{
    const Lattenwerte alt = Lattenwerte::von(*messlatte1);
    latte(1, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.click(antwort::knopf(d, QStringLiteral("Messlatte &darstellen")));
        d.click(antwort::knopf(d, QStringLiteral("da&rstellen")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("x [m]")), QStringLiteral("7.5")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("Breite [m]")), QStringLiteral("0.75")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("oben [m]")), QStringLiteral("18.5")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("unten [m]")), QStringLiteral("11.5")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("delta [m]")), QStringLiteral("0.5")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("Schriftgröße [mm]")), QStringLiteral("4.5")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("Höhenversatz [m]")), QStringLiteral("-1.25")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("Text:")), QStringLiteral("mü NHN   ")));
        EXPECT_TRUE(d.selectItem(antwort::liste(d), 5));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("Stiftbreite [mm]:")), QStringLiteral("0.5")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("Abstand vom Rand links [m]")), QStringLiteral("0.5")));
        EXPECT_TRUE(d.typeText(edit(d, QStringLiteral("Abstand  vom Rand rechts [m]")), QStringLiteral("3.75")));
    });
    const int undos = rueckgaengig->anzahlundo();
    befehlausfuehren(2003);
    const Lattenwerte neu = Lattenwerte::von(*messlatte1);
    Lattenwerte soll = alt;
    soll.darstellen = 5;
    soll.mithorilinien = 5;
    soll.x = 7.5f;
    soll.breite = 0.75f;
    soll.oben = 18.5f;
    soll.unten = 11.5f;
    soll.delta = 0.5f;
    soll.schriftgroesse = 45;
    soll.hoeheversatz = -1.25f;
    soll.txt = QStringLiteral("mü NHN");
    soll.anzahlstellen = 5;
    soll.penw = 0.5f;
    soll.abstdlinks = 0.5f;
    soll.abstdrechts = 3.75f;
    EXPECT_EQ(neu, soll);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(hhauptfenster->statusText(1), QString());
    ASSERT_EQ(rueckgaengig->anzahlundo(), undos + 1) << "one step";
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(Lattenwerte::von(*messlatte1), alt);
    befehlausfuehren(kWiederholen);
    EXPECT_EQ(Lattenwerte::von(*messlatte1), soll);
    EXPECT_EQ(Lattenwerte::von(*messlatte2), alt) << "the other rod is untouched";
}

// The editor's repairs, each a typed value against what the rod keeps.
TEST_F(MesslattePruef, EditorRepairsItsValues)
{
    struct Fall {
        const char* feld;
        const char* eingabe;
        std::function<bool(const tmesslatte&)> passt;
        const char* was;
    };
    const std::vector<Fall> faelle{
        {"Breite [m]", "0", [](const tmesslatte& l) { return l.breite == 0.1f; }, "width 0 becomes 0.1"},
        {"Breite [m]", "-3", [](const tmesslatte& l) { return l.breite == 0.1f; }, "negative width becomes 0.1"},
        {"Breite [m]", "0.01", [](const tmesslatte& l) { return l.breite == 0.01f; }, "a small width stays"},
        {"Stiftbreite [mm]:", "-0.5", [](const tmesslatte& l) { return l.penw == 0; }, "negative pen 0"},
        {"Abstand vom Rand links [m]", "-2", [](const tmesslatte& l) { return l.abstdlinks == 0; }, "left 0"},
        {"Abstand  vom Rand rechts [m]", "-2", [](const tmesslatte& l) { return l.abstdrechts == 0; }, "right 0"},
        {"Schriftgröße [mm]", "9", [](const tmesslatte& l) { return l.schriftgroesse == 80; }, "text 8 mm"},
        {"Schriftgröße [mm]", "8", [](const tmesslatte& l) { return l.schriftgroesse == 80; }, "8 mm stays"},
        {"Schriftgröße [mm]", "-1", [](const tmesslatte& l) { return l.schriftgroesse == 0; }, "text 0"},
        {"Höhenversatz [m]", "-1000", [](const tmesslatte& l) { return l.hoeheversatz == -1000; }, "offset"},
        {"Text:", "ABCDEFGHIJKLMNOPQRST",
         [](const tmesslatte& l) { return l.txt == QStringLiteral("ABCDEFGHIJKLMNO"); }, "15 characters"},
    };
    for (const Fall& f : faelle) {
        messlatte1->nullen();
        latte(1, QStringLiteral("&OK"), [&f](platform::TemplateDialog& d) {
            d.click(antwort::knopf(d, QStringLiteral("Messlatte &darstellen")));
            d.click(antwort::knopf(d, QStringLiteral("da&rstellen")));
            d.typeText(edit(d, QString::fromUtf8(f.feld)), QString::fromUtf8(f.eingabe));
        });
        befehlausfuehren(2003);
        EXPECT_TRUE(f.passt(*messlatte1)) << f.was << ": " << Lattenwerte::von(*messlatte1);
        EXPECT_EQ(messlatte1->darstellen, 5) << f.was;
    }
}

// Input the rod cannot take. A level that is no number: OK says so and
// does not end the dialog, and a cancel then leaves the rod and the document as they
// were, without a step. A step of 0 or less is not taken (the former step
// stays) while the other fields typed along are.
TEST_F(MesslattePruef, RefusedInputLeavesTheRodAsItWas)
{
    kEigen.setzen(*messlatte1);
    const Lattenwerte alt = Lattenwerte::von(*messlatte1);
    const QByteArray vorher = dokumentbytes();
    const int undos = rueckgaengig->anzahlundo();
    for (const char* text : {"zehn", "1e", ""}) {
        bool offen = false;
        latte(1, QStringLiteral("&Abbruch"), [&offen, text](platform::TemplateDialog& d) {
            d.typeText(edit(d, QStringLiteral("oben [m]")), QString::fromUtf8(text));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
            offen = !d.isEnded();
        });
        QString meldung;
        antwort::meldung(&meldung, 1);
        befehlausfuehren(2003);
        EXPECT_TRUE(offen) << "\"" << text << "\" taken as a level";
        EXPECT_TRUE(meldung.contains(QStringLiteral("Reelle Zahl erwartet"))) << meldung.toStdString();
        EXPECT_EQ(Lattenwerte::von(*messlatte1), alt) << text;
        EXPECT_TRUE(gleich(dokumentbytes(), vorher)) << text;
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos) << text;
        EXPECT_TRUE(datengesichert) << text;
    }
    for (const char* schritt : {"0", "-1", "0.0000001"}) {
        latte(1, QStringLiteral("&OK"), [schritt](platform::TemplateDialog& d) {
            d.typeText(edit(d, QStringLiteral("delta [m]")), QString::fromUtf8(schritt));
            d.typeText(edit(d, QStringLiteral("oben [m]")), QStringLiteral("20"));
        });
        befehlausfuehren(2003);
        EXPECT_EQ(messlatte1->oben, 20.0f) << schritt;
        if (std::atof(schritt) <= 0) {
            EXPECT_EQ(messlatte1->delta, 0.5f) << schritt << " is not a step";
        }
        // Whatever is kept, the paint ends.
        Wache wache(20);
        wache.schritt(QStringLiteral("paint with step %1").arg(QString::fromUtf8(schritt)));
        bild();
    }
}

// With the first box cleared the rod is hidden and keeps everything else,
// even what was typed before the box was cleared.
TEST_F(MesslattePruef, HidingKeepsEveryOtherSetting)
{
    kEigen.setzen(*messlatte2);
    Lattenwerte soll = kEigen;
    soll.darstellen = 6;
    antwort::meldung(nullptr, 2);
    latte(2, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.typeText(edit(d, QStringLiteral("oben [m]")), QStringLiteral("99"));
        d.click(antwort::knopf(d, QStringLiteral("Messlatte &darstellen")));
    });
    befehlausfuehren(304);
    EXPECT_EQ(Lattenwerte::von(*messlatte2), soll);
    EXPECT_FALSE(messlatte2->kastenzeichnen());
}

// "Farbe" stores what was typed, opens the colour dialog on the lines'
// colour and shows the editor again with the new values; a cancelled
// colour dialog keeps the colour; a cancel of the editor afterwards keeps
// what "Farbe" stored.
TEST_F(MesslattePruef, ColourButtonStoresTheFieldsAndTheColour)
{
    messlatte1->darstellen = 5;
    messlatte1->mithorilinien = 5;
    quint32 gezeigt = 0;
    latte(1, QStringLiteral("&Farbe"), [](platform::TemplateDialog& d) {
        d.typeText(edit(d, QStringLiteral("x [m]")), QStringLiteral("12.25"));
    });
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        auto* c = static_cast<platform::ColorDialogRequest*>(r.object);
        gezeigt = c->rgb;
        c->rgb = 0x123456;
        return 1;
    });
    QString xdanach;
    latte(1, QStringLiteral("&Farbe"), [&xdanach](platform::TemplateDialog& d) {
        xdanach = d.text(edit(d, QStringLiteral("x [m]"))).trimmed();
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0xFFFFFF;
        return 0; // cancelled
    });
    latte(1, QStringLiteral("&Abbruch"));
    befehlausfuehren(2003);
    EXPECT_EQ(gezeigt, 0xC0C0C0u) << "the lines' grey";
    EXPECT_EQ(xdanach, QStringLiteral("12.25"));
    EXPECT_EQ(messlatte1->x, 12.25f);
    EXPECT_EQ(messlatte1->ro, 0x12);
    EXPECT_EQ(messlatte1->gr, 0x34);
    EXPECT_EQ(messlatte1->bl, 0x56);
    EXPECT_FALSE(datengesichert);
    befehlausfuehren(kRueckgaengig);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(messlatte1->x, 2.0f) << "undo goes back before the editor";
    EXPECT_EQ(messlatte1->ro, 192);
}

// ---------------------------------------------------------------------------
// What is drawn

// On the screen: black and white segments upward from the lower level, the
// bar ending at the last whole step, lines at every level across the picture
// from the left distance to the right edge less the right distance, and a
// profile under the lines keeping them out of its white box.
TEST_F(MesslattePruef, ScreenShowsSegmentsLinesAndTheProfilesWhiteBox)
{
    bild();
    messlatte1->darstellen = 5;
    messlatte1->x = 5;
    messlatte1->breite = 1;
    messlatte1->unten = 10;
    messlatte1->oben = 19.5f; // the bar ends at 19
    messlatte1->delta = 1;
    bild();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(punkt(5.5, 10.5 + i), i % 2 == 0 ? 0x000000u : 0xFFFFFFu) << "segment " << i + 1;
    EXPECT_EQ(punkt(5.5, 19.3), 0xFFFFFFu) << "nothing above the last whole step";

    if (!bohrprofile[1])
        erzeugerks(1);
    rks& p = *bohrprofile[1];
    setzerksgrundwerte(p);
    p.xpos = 14;
    p.bohrbreite = 2;
    p.myhoehe = 18;
    p.hoehetext = QStringLiteral("18");
    p.bez = QStringLiteral("BK 1");
    reserviereschichten(p, 1);
    p.schct = 1;
    p.lage(1).tiefe = 6;
    p.lage(1).ftxt = QStringLiteral("Ton");
    anzbohrprofile = 1;
    bild();
    EXPECT_FALSE(farbenah(10, 15, 0xFF0000u)) << "no lines yet";

    messlatte1->mithorilinien = 5;
    messlatte1->ro = 255;
    messlatte1->gr = messlatte1->bl = 0;
    messlatte1->penw = 0.5f;
    messlatte1->abstdlinks = 2;
    messlatte1->abstdrechts = 30; // the lines end at 40 - 30 = 10
    bild();
    for (int h = 10; h <= 19; ++h)
        EXPECT_TRUE(farbenah(9, h, 0xFF0000u)) << "a line at " << h;
    EXPECT_FALSE(farbenah(9, 15.5, 0xFF0000u)) << "none between the levels";
    EXPECT_FALSE(farbenah(9, 20, 0xFF0000u)) << "none above the last level";
    EXPECT_FALSE(farbenah(1.5, 15, 0xFF0000u)) << "none left of the left distance";
    EXPECT_FALSE(farbenah(10.5, 15, 0xFF0000u)) << "none beyond the right edge less the right distance";

    messlatte1->abstdrechts = 0;
    bild();
    EXPECT_TRUE(farbenah(12, 15, 0xFF0000u)) << "across the picture";
    EXPECT_FALSE(farbenah(14.6, 15, 0xFF0000u)) << "the profile keeps its white box";
    EXPECT_FALSE(farbenah(14.6, 13, 0xFF0000u)) << "the profile keeps its white box";
}

// The trace of the rod: the labels with the chosen decimals beside their
// levels, the unit text above the top, and the label column.
TEST_F(MesslattePruef, LabelsTakeTheChosenDecimals)
{
    messlatte1->darstellen = 5;
    messlatte1->unten = 2.2f;
    messlatte1->oben = 4.1f;
    messlatte1->delta = 0.6f;
    messlatte1->hoeheversatz = 10;
    struct Fall {
        int stellen;
        QStringList soll;
    };
    // Levels 2.2, 2.8, 3.4 and 4.0; the label column holds no label of 4.1.
    for (const Fall& f : {Fall{0, {"2", "3", "3", "4"}}, Fall{1, {"2.2", "2.8", "3.4", "4.0"}},
                          Fall{2, {"2.20", "2.80", "3.40", "4.00"}},
                          Fall{6, {"2.200000", "2.800000", "3.400000", "4.000000"}}}) {
        messlatte1->anzahlstellen = f.stellen;
        const auto t = texte(lattentrace(1));
        QStringList labels;
        double mnn = NAN, hoechste = -1e300;
        std::vector<double> ys;
        for (const auto& [s, y] : t) {
            if (s == QStringLiteral("mNN"))
                mnn = y;
            else {
                labels << s;
                ys.push_back(y);
                hoechste = std::max(hoechste, y);
            }
        }
        QStringList sortiert = labels;
        std::vector<std::pair<double, QString>> nachhoehe;
        for (size_t i = 0; i < ys.size(); ++i)
            nachhoehe.emplace_back(ys[i], labels[qsizetype(i)]);
        std::sort(nachhoehe.begin(), nachhoehe.end(), [](auto a, auto b) { return a.first < b.first; });
        QStringList vonunten;
        for (const auto& [y, s] : nachhoehe)
            vonunten << s;
        EXPECT_EQ(vonunten, f.soll) << f.stellen << " decimals";
        ASSERT_FALSE(std::isnan(mnn)) << "the unit text";
        EXPECT_GT(mnn, hoechste) << "the unit text stands above the top label";
        // Equal steps between the labels.
        for (size_t i = 2; i < nachhoehe.size(); ++i)
            EXPECT_NEAR(nachhoehe[i].first - nachhoehe[i - 1].first, nachhoehe[1].first - nachhoehe[0].first, 2);
    }
}

// Segments alternate from black at the bottom; levels in the wrong order
// or equal give no segment and no endless paint.
TEST_F(MesslattePruef, SegmentsAlternateAndWrongOrEqualLevelsDrawNoBar)
{
    messlatte2->darstellen = 5;
    messlatte2->unten = 2;
    messlatte2->oben = 10;
    auto s = schwarze(lattentrace(2));
    ASSERT_EQ(s.size(), 4u) << "black from 2 to 3, 4 to 5, 6 to 7, 8 to 9";
    const double schritt = (s[0].second - s[0].first);
    for (size_t i = 1; i < s.size(); ++i) {
        EXPECT_NEAR(s[i].first - s[i - 1].first, 2 * schritt, 2) << "every second segment";
        EXPECT_NEAR(s[i].second - s[i].first, schritt, 2);
    }
    Wache wache(20);
    for (const auto& [u, o] : {std::pair{10.0f, 2.0f}, std::pair{5.0f, 5.0f}, std::pair{5.0f, 5.5f}}) {
        wache.schritt(QStringLiteral("levels %1 %2").arg(u).arg(o));
        messlatte2->unten = u;
        messlatte2->oben = o;
        const QStringList t = lattentrace(2);
        EXPECT_TRUE(schwarze(t).empty()) << u << " " << o;
        bool unitext = false;
        for (const auto& [txt, y] : texte(t))
            unitext = unitext || txt == QStringLiteral("mNN");
        EXPECT_TRUE(unitext) << "the unit text stays " << u << " " << o;
    }
}

// Steps and ranges no editor offers, as a pasted or read rod may hold
// them: every paint ends, the screen's and the printer's alike, and the
// document can still be saved.
TEST_F(MesslattePruef, HugeRangesAndTinyStepsEndTheirPaint)
{
    Wache wache(30);
    struct Fall {
        float unten, oben, delta;
        int linien;
    };
    for (const Fall& f : {Fall{-1e30f, 1e30f, 1, 6}, Fall{-1e30f, 1e30f, 1, 5}, Fall{2, 10, 0, 6},
                          Fall{2, 10, -1, 6}, Fall{2, 10, 0, 5}, Fall{-1e9f, 1e9f, 1e-6f, 5},
                          Fall{2, 10, std::nanf(""), 5}, Fall{2, 10, std::nanf(""), 6},
                          Fall{2, INFINITY, 1, 5}}) {
        wache.schritt(QStringLiteral("unten %1 oben %2 delta %3 lines %4").arg(f.unten).arg(f.oben).arg(f.delta).arg(f.linien));
        messlatte1->darstellen = 5;
        messlatte1->unten = f.unten;
        messlatte1->oben = f.oben;
        messlatte1->delta = f.delta;
        messlatte1->mithorilinien = f.linien;
        lattentrace(1);
        bild();
        EXPECT_FALSE(dokumentbytes().isEmpty());
    }
    // With lines on a step of 0 is raised to the smallest step.
    messlatte1->unten = 2;
    messlatte1->oben = 10;
    messlatte1->delta = 0;
    messlatte1->mithorilinien = 5;
    wache.schritt(QStringLiteral("step 0 with lines"));
    lattentrace(1);
    EXPECT_EQ(messlatte1->delta, 0.000001f);
}

// ---------------------------------------------------------------------------
// Sheet tools and clipboard

// Selection mode: a click half a width left of the bar selects the rod,
// a second toggles it off; a click further left does not reach it. The
// move tool with Shift lifts it (the labels still read the same levels,
// drawn higher); one undo puts it back.
TEST_F(MesslattePruef, SelectMoveAndUndoWithTheSheetTools)
{
    bild();
    messlatte1->darstellen = 5;
    messlatte1->x = 6;
    messlatte1->breite = 1;
    messlatte1->unten = 10;
    messlatte1->oben = 14;
    bild();
    antwort::druecken(QString(), QStringLiteral("&OK"));
    befehlausfuehren(209);
    ASSERT_TRUE(auswahl().aktiv());
    maus(M::LeftDown, 5.7, 12);
    maus(M::LeftUp, 5.7, 12);
    EXPECT_TRUE(messlatte1->selek) << "half a width left of the bar";
    platform::keyState().set(platform::VK_LSHIFT, true);
    maus(M::LeftDown, 5.7, 12);
    maus(M::LeftUp, 5.7, 12);
    platform::keyState().clear();
    EXPECT_FALSE(messlatte1->selek) << "a Shift click toggles it off";
    maus(M::LeftDown, 5.3, 12);
    maus(M::LeftUp, 5.3, 12);
    EXPECT_FALSE(messlatte1->selek) << "beyond half a width";
    auswahl().info(false);

    // The hit box's edges are strict.
    EXPECT_FALSE(messlatte1->selektieren(6.5, 10)) << "on the lower level";
    EXPECT_FALSE(messlatte1->selektieren(6.5, 14)) << "on the upper level";
    EXPECT_FALSE(messlatte1->selektieren(7, 12)) << "on the right edge";
    EXPECT_FALSE(messlatte1->selektieren(5.5, 12)) << "on the left reach";

    const auto vorher = texte(lattentrace(1));
    const int undos = rueckgaengig->anzahlundo();
    verschiebewerkzeug().info(false, 1);
    platform::keyState().set(platform::VK_LSHIFT, true);
    maus(M::LeftDown, 6.5, 12);
    platform::keyState().clear();
    maus(M::Move, 6.5, 14);
    maus(M::LeftUp, 6.5, 17);
    EXPECT_NEAR(messlatte1->hoeheversatz, 5, 0.1);
    EXPECT_EQ(messlatte1->unten, 10.0f) << "the levels stay; the offset moves";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    const auto nachher = texte(lattentrace(1));
    ASSERT_EQ(nachher.size(), vorher.size());
    ASSERT_GT(vorher.size(), 2u);
    const double hub = nachher[0].second - vorher[0].second;
    EXPECT_GT(hub, 0);
    for (size_t i = 0; i < vorher.size(); ++i) {
        EXPECT_EQ(nachher[i].first, vorher[i].first) << "the labels read the same levels";
        EXPECT_NEAR(nachher[i].second - vorher[i].second, hub, 2);
    }
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(messlatte1->hoeheversatz, 0.0f);
}

// Copy writes the header and the 17 values; paste brings every field back
// into the rod and selects it, as one undo step.
TEST_F(MesslattePruef, ClipboardCarriesEveryField)
{
    kEigen.setzen(*messlatte2);
    messlatte2->selek = true;
    befehlausfuehren(204);
    const QStringList z = ablage();
    ASSERT_EQ(z.size(), 18) << z.join(" | ").toStdString();
    EXPECT_EQ(z[0], QStringLiteral("Klemmbrett Latte 2"));
    EXPECT_EQ(z[1].trimmed(), QStringLiteral("5"));
    EXPECT_EQ(z[4].trimmed(), QStringLiteral("1"));
    EXPECT_EQ(z[6].trimmed(), QStringLiteral("250"));
    EXPECT_EQ(z[10].trimmed(), QStringLiteral("3"));
    EXPECT_EQ(z[11], QStringLiteral("mü NHN"));

    messlatte2->nullen();
    const int undos = rueckgaengig->anzahlundo();
    befehlausfuehren(205);
    EXPECT_EQ(Lattenwerte::von(*messlatte2), kEigen);
    EXPECT_TRUE(messlatte2->selek);
    EXPECT_EQ(messlatte1->darstellen, 6) << "rod 1 is untouched";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(Lattenwerte::von(*messlatte2), Lattenwerte::von(tmesslatte()));

}

// A rod block cut short after its text replaces nothing: the rod is not
// left half pasted (shown, with the copied colour and text, on its old
// levels).
TEST_F(MesslattePruef, AShortRodBlockPastesNothing)
{
    kEigen.setzen(*messlatte2);
    messlatte2->selek = true;
    befehlausfuehren(204);
    const QStringList z = ablage();
    ASSERT_EQ(z.size(), 18);
    messlatte2->nullen();
    tklemmbrett ck;
    ck.zeichenketten = z.mid(0, 12);
    ck.zeichenketten[0] = QStringLiteral("Klemmbrett Latte 1");
    ASSERT_TRUE(ck.schreiben(false));
    const Lattenwerte alt = Lattenwerte::von(*messlatte1);
    for (int i = 0; i < 2; ++i)
        platform::queueResponder([](platform::ModalRequest& r) {
            if (r.kind == platform::ModalKind::TemplateDialog)
                antwort::vorlage(r).pressEscape();
            return 1;
        });
    befehlausfuehren(205);
    platform::clearResponders();
    EXPECT_EQ(Lattenwerte::von(*messlatte1), alt) << "nothing half-read";
}


// Both rods through save-as and open: every field kept, and a second save
// writes the same bytes.
TEST_F(MesslattePruef, SaveAndOpenKeepBothRods)
{
    kEigen.setzen(*messlatte1);
    Lattenwerte zwei = kEigen;
    zwei.darstellen = 6;
    zwei.mithorilinien = 6;
    zwei.anzahlstellen = 6;
    zwei.txt = QStringLiteral("ft ü.NN");
    zwei.x = 123.456f;
    zwei.oben = -3.3f;
    zwei.unten = -17.1f;
    zwei.delta = 0.1f;
    zwei.schriftgroesse = 7.25;
    zwei.penw = 0;
    zwei.ro = 0;
    zwei.gr = 255;
    zwei.bl = 128;
    zwei.hoeheversatz = 1e-3f;
    zwei.abstdlinks = 1e5f;
    zwei.setzen(*messlatte2);
    const QString ordner = platform::newTestFolder();
    const QString a = ordner + QStringLiteral("latten.kzq"), b = ordner + QStringLiteral("latten2.kzq");
    befehlbeantwortet(kSpeichernunter, a, 3);
    const QByteArray erst = lies(a);
    ASSERT_FALSE(erst.isEmpty());
    befehlohnedokument(101);
    befehlausfuehren(kNeu);
    messlatte1->nullen();
    EXPECT_EQ(messlatte1->darstellen, 6);
    befehlbeantwortet(kOeffnen, a, 3);
    EXPECT_EQ(Lattenwerte::von(*messlatte1), kEigen);
    EXPECT_EQ(Lattenwerte::von(*messlatte2), zwei);
    EXPECT_FALSE(messlatte1->selek);
    befehlbeantwortet(kSpeichernunter, b, 3);
    EXPECT_TRUE(gleich(lies(b), erst));
}
