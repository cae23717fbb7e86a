// A second look at the soil identification chart, the qc and Rf legends and
// the fill and caption dialogs of the CPTs, as the user goes through them:
// the undo steps the chart dialog's inner buttons take, the density polygon
// edited by hand and then saved with the document, the chart dialog's
// values after OK on the sheet and in the document, the legend's automatic
// width against a typed one, what the legend draws after its class dialog,
// which class changes count as a change of the legend, the class dialog's
// file dialogs cancelled, and the shared captions and fills carried through
// the settings file.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "cpt/drucksondierung.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"
#include "base/globale.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{

using namespace cpttest;

constexpr int kLegendenwahl = 2002;
constexpr int kEinstSpeichern = 509;
constexpr int kEinstLaden = 510;

const QString kDiagramm = QStringLiteral("Bodenidentifikations-Diagramm");
const QString kZeigen = QStringLiteral("&darstellen + Drucksondierung einfärben");
const QString kUebersicht = QStringLiteral("Polygonzüge ändern");
const QString kLagerung = QStringLiteral("Polygon Lagerungsdichte");
const QString kChooser = QStringLiteral("Legenden");
const QString kQcWahl = QStringLiteral("Drucksondierungen (Spitzenwider)");
const QString kLegende = QStringLiteral("Drucksondierung");
const QString kQcKlassen = QStringLiteral("Spitzenwiderstand qc einstellen");
const QString kQcZeigen = QStringLiteral("Spitzenwiderstand qc-Legende &darstellen");

/// Answers the next colour dialog with `rgb` (a negative value cancels it),
/// noting its caption and title in `name`.
void farbe(qint64 rgb, QString* name = nullptr, quint32* start = nullptr)
{
    platform::queueResponder([rgb, name, start](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::ColorDialog || !r.object)
            return 0;
        auto& f = *static_cast<platform::ColorDialogRequest*>(r.object);
        if (name)
            *name = f.caption + QLatin1Char('|') + r.title + QLatin1Char('|') + r.text;
        if (start)
            *start = f.rgb;
        if (rgb < 0)
            return 0;
        f.rgb = quint32(rgb);
        return 1;
    });
}

/// The n-th edit (1: Rf, 2: qc) of the row of point `nr` in a polygon editor.
int punktfeld(TemplateDialog& d, int nr, int n)
{
    int zeile = 0;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text && d.text(id).trimmed() == QString::number(nr)) {
            zeile = id;
            break;
        }
    EXPECT_NE(zeile, 0) << "no row " << nr << " in " << s(d.title());
    for (int id : d.ids())
        if (id > zeile && d.type(id) == DialogControlType::Edit && --n == 0)
            return id;
    return 0;
}

/// One text of the sheet's trace.
struct Spur {
    double x = 0, y = 0;
    QString text;
};

/// The sheet as it is painted: its texts and the colours of its fills.
struct Blatt {
    std::vector<Spur> texte;
    std::vector<rcolor_ext> fuellungen;

    /// Paints `objekt` on an A3 sheet with the texts typed in a Windows
    /// font, so that the trace holds them as texts; the characters of one
    /// text on one baseline are joined.
    template <class Objekt>
    static Blatt malen(Objekt& objekt)
    {
        TextTraceDevice trace;
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
        setzestift(1);
        setwindowsschriften(true);
        trace.clear();
        objekt.initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
        objekt.paint();
        const QString spur = trace.text();
        setwindowsschriften(false);
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        ausgabegeraet = 0;
        Blatt b;
        QString linie;
        bool imtext = false;
        for (const QString& z : spur.split(QLatin1Char('\n'))) {
            const QStringList f = z.split(QLatin1Char(' '));
            if (!z.startsWith(QStringLiteral("text ")) || f.size() < 6) {
                imtext = false;
                if (z.startsWith(QStringLiteral("fill ")) && f.size() > 4)
                    b.fuellungen.push_back({quint8(f[1].toInt()), quint8(f[2].toInt()), quint8(f[3].toInt())});
                continue;
            }
            const QString basis = f[4] == QStringLiteral("90.000") ? f[1] : f[2];
            const int a = int(z.indexOf(QLatin1Char('"')));
            const QString zeichen = z.mid(a + 1, z.size() - a - 2);
            if (imtext && basis == linie)
                b.texte.back().text += zeichen;
            else
                b.texte.push_back({f[1].toDouble(), f[2].toDouble(), zeichen});
            imtext = true;
            linie = basis;
        }
        return b;
    }
    QString alle() const
    {
        QString r;
        for (const Spur& t : texte)
            r += t.text + QLatin1Char('/');
        return r;
    }
    bool hat(const QString& t) const
    {
        for (const Spur& s : texte)
            if (s.text == t)
                return true;
        return false;
    }
    /// The first text starting with `anfang`; nullptr when none.
    const Spur* beginnt(const QString& anfang) const
    {
        for (const Spur& s : texte)
            if (s.text.startsWith(anfang))
                return &s;
        return nullptr;
    }
    int flaechen(rcolor_ext f) const
    {
        int n = 0;
        for (const rcolor_ext& g : fuellungen)
            n += g == f ? 1 : 0;
        return n;
    }
};

class BodenindexZweit : public CptFall
{
  protected:
    /// Opens the qc legend dialog through the legend chooser.
    void legende(const QString& knopf, std::function<void(TemplateDialog&)> tun = {})
    {
        a.dialog(kChooser, kQcWahl);
        a.dialog(kLegende, knopf, std::move(tun));
    }
    void befehl()
    {
        befehlausfuehren(kLegendenwahl);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
    }
    void diagramm()
    {
        bodenindex->edit();
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
    }
};

using BodenindexZweitDiagramm = BodenindexZweit;
using BodenindexZweitLegende = BodenindexZweit;
using BodenindexZweitFarben = BodenindexZweit;

} // namespace

// ---------------------------------------------------------------------------
// The chart dialog

// "Polygone" takes its own undo step before the overview runs, and OK one
// more: the first undo keeps the name given in the polygon editor and takes
// back only the heading typed before OK; the second brings back the old
// name and the hidden chart. Redo gives both again.
TEST_F(BodenindexZweitDiagramm, PolygonsButtonAndOkAreTwoUndoSteps)
{
    const QString altname = bodenindex->bodpoly[1].bodname;
    const QString altkopf = bodenindex->ueberschrift;
    ASSERT_FALSE(altname.isEmpty());
    ASSERT_EQ(bodenindex->mitlegende, 6);
    a.dialog(kDiagramm, QStringLiteral("&Polygone"), [](TemplateDialog& d) { ankreuzen(d, kZeigen, true); });
    a.dialog(kUebersicht, altname);
    a.dialog(QStringLiteral("Polygon-Nr. 1:  "), QStringLiteral("&fertig"),
             [](TemplateDialog& d) { eingeben(d, QStringLiteral("Name:"), QStringLiteral("Kies neu")); });
    a.dialog(kUebersicht, QStringLiteral("&OK"));
    a.dialog(kDiagramm, QStringLiteral("&OK"),
             [](TemplateDialog& d) { eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Zweiter Lauf")); });
    diagramm();
    ASSERT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Kies neu")) << a.alles();
    ASSERT_EQ(bodenindex->ueberschrift, QStringLiteral("Zweiter Lauf"));

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Kies neu")) << "changed before the OK";
    EXPECT_EQ(bodenindex->ueberschrift, altkopf);
    EXPECT_EQ(bodenindex->mitlegende, 5) << "read when \"Polygone\" was pressed";
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(bodenindex->bodpoly[1].bodname, altname);
    EXPECT_EQ(bodenindex->ueberschrift, altkopf);
    EXPECT_EQ(bodenindex->mitlegende, 6);
    befehlausfuehren(kWiederholen);
    befehlausfuehren(kWiederholen);
    EXPECT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Kies neu"));
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Zweiter Lauf"));
    EXPECT_EQ(bodenindex->mitlegende, 5);
}

// The density polygon typed by hand in its editor (a new count, four
// points, a new colour) counts as a change of the chart and comes back,
// with its colour, from the saved document; a reading inside it is then
// dense, one above it is not.
TEST_F(BodenindexZweitDiagramm, DensityPolygonByHandComesBackFromTheDocument)
{
    const Punkte soll = {{0, 1}, {1.5, 1}, {1.5, 50}, {0, 50}};
    QString farbname;
    a.dialog(kDiagramm, kLagerung, [](TemplateDialog& d) { ankreuzen(d, kZeigen, true); });
    a.dialog(kLagerung, QStringLiteral("6 Punkte ändern"));
    a.zahl(QStringLiteral("4"));
    a.dialog(kLagerung, QStringLiteral("&Farbe"), [&](TemplateDialog& d) {
        for (size_t i = 0; i < soll.size(); ++i) {
            EXPECT_TRUE(d.typeText(punktfeld(d, int(i) + 1, 1), QString::number(soll[i].first)));
            EXPECT_TRUE(d.typeText(punktfeld(d, int(i) + 1, 2), QString::number(soll[i].second)));
        }
    });
    farbe(0x0080FF, &farbname);
    a.dialog(kLagerung, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(punktfeld(d, 3, 2)).trimmed(), QStringLiteral("50.000"));
    });
    a.dialog(kDiagramm, QStringLiteral("&OK"));
    diagramm();
    EXPECT_TRUE(a.boxen().empty()) << "a valid polygon is not reported: " << a.alles();
    EXPECT_TRUE(farbname.contains(QStringLiteral("Lagerungsdichte"))) << s(farbname);
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->lagerungpoly), soll));
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{0x00, 0x80, 0xFF}));
    EXPECT_FALSE(bodenindex->issave());
    EXPECT_FALSE(allesgesichert());

    const QByteArray datei = dokumentbytes();
    bodenindex->lagerungpoly.leeren();
    bodenindex->lagerungpolyfarbe = {255, 0, 0};
    ASSERT_EQ(dokumentauslesen(datei, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->lagerungpoly), soll));
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{0x00, 0x80, 0xFF}));
    // Readings given as qc and fs: Rf 1.2 % at qc 20 inside, at qc 60 above
    // it, Rf 1.6 % at qc 20 right of it.
    EXPECT_TRUE(bodenindex->binlagerung(20, 0.24));
    EXPECT_FALSE(bodenindex->binlagerung(60, 0.72));
    EXPECT_FALSE(bodenindex->binlagerung(20, 0.32));
}

// What the chart dialog takes at OK, repaired where it must be, is what
// the sheet then shows (the heading, qc labels up to 1000, Rf labels up to
// 5, the background colour) and what comes back from the saved document.
TEST_F(BodenindexZweitDiagramm, OkValuesOnTheSheetAndThroughTheDocument)
{
    QString farbname;
    a.dialog(kDiagramm, QStringLiteral("&Hintergrundfarbe"), [&](TemplateDialog& d) {
        ankreuzen(d, kZeigen, true);
        eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Böden nach Rf   "));
        eingeben(d, QStringLiteral("x-Achse:"), QStringLiteral("Rf [%]"));
        eingeben(d, QStringLiteral("y-Achse:"), QStringLiteral("qc [MPa]"));
        eingeben(d, QStringLiteral("links:"), QStringLiteral("20"));
        eingeben(d, QStringLiteral("oben:"), QStringLiteral("260"));
        eingeben(d, QStringLiteral("Breite:"), QStringLiteral("150"));
        eingeben(d, QStringLiteral("Höhe:"), QStringLiteral("110"));
        eingeben(d, QStringLiteral("Schriftgröße Überschrift [mm]:"), QStringLiteral("7"));
        eingeben(d, QStringLiteral("Schriftgröße Achsen [mm]:"), QStringLiteral("0.5"));
        eingeben(d, QStringLiteral("Schriftgröße Böden [mm]:"), QStringLiteral("3"));
        eingeben(d, QStringLiteral("max Rf [-]:"), QStringLiteral("5"));
        eingeben(d, QStringLiteral("max qc [MN/m²]:"), QStringLiteral("1000"));
        ankreuzen(d, QStringLiteral("&Messwerte eintragen"), true);
    });
    farbe(0xF0E0D0, &farbname);
    a.dialog(kDiagramm, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d, QStringLiteral("max qc [MN/m²]:"))).trimmed(), QStringLiteral("1000.0"));
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Schriftgröße Überschrift [mm]:"))).trimmed().toDouble(), 5.0);
    });
    diagramm();
    EXPECT_TRUE(farbname.contains(QStringLiteral("Hintergrund"))) << s(farbname);
    tbodenindex& b = *bodenindex;
    EXPECT_EQ(b.ueberschrift, QStringLiteral("Böden nach Rf"));
    EXPECT_EQ(b.maghoeheueber, 50);
    EXPECT_EQ(b.maghoeheachsen, 5);
    EXPECT_EQ(b.maghoeheboeden, 30);
    EXPECT_EQ(b.maxreib, 5);
    EXPECT_EQ(b.maxspitze, 1000);
    EXPECT_EQ((rcolor_ext{b.ro, b.gr, b.bl}), (rcolor_ext{0xF0, 0xE0, 0xD0}));

    const Blatt blatt = Blatt::malen(*bodenindex);
    for (const char* t : {"Böden nach Rf", "Rf [%]", "qc [MPa]", "0.1", "0.5", "100", "200", "500", "1000", "0", "5"})
        EXPECT_TRUE(blatt.hat(QString::fromUtf8(t))) << t << " not on the sheet: " << s(blatt.alle());
    for (const char* t : {"2000", "6", "7", "8"})
        EXPECT_FALSE(blatt.hat(QString::fromUtf8(t))) << t << " on the sheet: " << s(blatt.alle());
    EXPECT_GE(blatt.flaechen({0xF0, 0xE0, 0xD0}), 1) << "the background in its colour";

    const QByteArray datei = dokumentbytes();
    b.nullen();
    ASSERT_EQ(dokumentauslesen(datei, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(b.mitlegende, 5);
    EXPECT_EQ(b.ueberschrift, QStringLiteral("Böden nach Rf"));
    EXPECT_EQ(b.sxachse, QStringLiteral("Rf [%]"));
    EXPECT_EQ(b.syachse, QStringLiteral("qc [MPa]"));
    EXPECT_DOUBLE_EQ(b.links, 20);
    EXPECT_DOUBLE_EQ(b.oben, 260);
    EXPECT_DOUBLE_EQ(b.lbreite, 150);
    EXPECT_DOUBLE_EQ(b.lhoehe, 110);
    EXPECT_DOUBLE_EQ(b.maghoeheueber, 50);
    EXPECT_DOUBLE_EQ(b.maghoeheachsen, 5);
    EXPECT_DOUBLE_EQ(b.maghoeheboeden, 30);
    EXPECT_DOUBLE_EQ(b.maxreib, 5);
    EXPECT_DOUBLE_EQ(b.maxspitze, 1000);
    EXPECT_EQ(b.treffereinzeichnen, 5);
    EXPECT_EQ((rcolor_ext{b.ro, b.gr, b.bl}), (rcolor_ext{0xF0, 0xE0, 0xD0}));
    EXPECT_TRUE(b.issave());
}

// ---------------------------------------------------------------------------
// The qc legend

// With "automatisch" ticked for the width, a width typed in is not taken
// and the next paint sets the width from the texts, wider for a longer
// heading; with the box unticked the typed width stays through the paint.
TEST_F(BodenindexZweitLegende, AutomaticWidthIgnoresTheTypedWidth)
{
    const double vorher = cptlegende->lbreite;
    auto setzen = [&](bool automatisch, const QString& kopf) {
        legende(QStringLiteral("&OK"), [=](TemplateDialog& d) {
            ankreuzen(d, kQcZeigen, true);
            const int box = nter(d, QStringLiteral("automatisch"), 1);
            if (!automatisch && d.isChecked(box))
                d.click(box);
            if (automatisch) {
                ASSERT_TRUE(d.isChecked(box));
            }
            d.typeText(feld(d, QStringLiteral("Breite:")), QStringLiteral("77"));
            d.typeText(feld(d, QStringLiteral("Überschrift:")), kopf);
        });
        befehl();
    };
    setzen(true, QStringLiteral("qc"));
    EXPECT_EQ(cptlegende->lbreite, vorher) << "the typed width is not taken";
    Blatt::malen(*cptlegende);
    const double kurz = cptlegende->lbreite;
    EXPECT_NE(kurz, 77);
    EXPECT_GT(kurz, 1);

    setzen(true, QStringLiteral("Spitzenwiderstand qc, Lagerungsdichte und Konsistenz"));
    Blatt::malen(*cptlegende);
    const double lang = cptlegende->lbreite;
    EXPECT_GT(lang, kurz + 10) << "the width follows the heading";

    setzen(false, QStringLiteral("qc"));
    EXPECT_EQ(cptlegende->breiteautomatisch, 6);
    EXPECT_EQ(cptlegende->lbreite, 77);
    Blatt::malen(*cptlegende);
    EXPECT_EQ(cptlegende->lbreite, 77) << "a width of one's own stays through the paint";
}

// The class dialog's bounds 10, 5, 20 in the first three rows, 1000 in the
// fourth and -3 in the fifth: the legend on the sheet lists the rows by
// bound with their texts and colours (-3 as 1.0), leaves out the row at
// 999, and with "qc-Werte eintragen" writes each bound after its text.
TEST_F(BodenindexZweitLegende, ClassBoundsTypedAreWhatTheLegendLists)
{
    legende(QStringLiteral("&Werte"), [](TemplateDialog& d) { ankreuzen(d, kQcZeigen, true); });
    a.dialog(kQcKlassen, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(nebentext(d, QStringLiteral("sehr locker")), QStringLiteral("10"));
        d.typeText(nebentext(d, QStringLiteral("locker")), QStringLiteral("5"));
        d.typeText(nebentext(d, QStringLiteral("mitteldicht")), QStringLiteral("20"));
        d.typeText(nebentext(d, QStringLiteral("dicht")), QStringLiteral("1000"));
        d.typeText(nebentext(d, QStringLiteral("sehr dicht")), QStringLiteral("-3"));
        ankreuzen(d, QStringLiteral("Konsistenz-Werte verwenden"), true);
        ankreuzen(d, QStringLiteral("qc-Werte eintragen"), true);
    });
    a.dialog(kLegende, QStringLiteral("&OK"));
    befehl();
    const auto& k = cptlegende->cptfarbe;
    EXPECT_EQ(k[1].cpttxtleg1, QStringLiteral("sehr dicht"));
    EXPECT_EQ(k[1].cptbis1, 1.0);
    EXPECT_EQ(k[1].rcol1, (rcolor_ext{0, 255, 0}));
    EXPECT_EQ(k[2].cpttxtleg1, QStringLiteral("locker"));
    EXPECT_EQ(k[3].cpttxtleg1, QStringLiteral("sehr locker"));
    EXPECT_EQ(k[4].cpttxtleg1, QStringLiteral("mitteldicht"));
    EXPECT_EQ(k[5].cpttxtleg1, QStringLiteral("dicht"));
    EXPECT_EQ(k[5].cptbis1, 999.0);

    const Blatt blatt = Blatt::malen(*cptlegende);
    const QString alle = blatt.alle();
    const QString soll[] = {QStringLiteral("sehr dicht (q"), QStringLiteral("locker (q"),
                            QStringLiteral("sehr locker (q"), QStringLiteral("mitteldicht (q")};
    const Spur* kopf = blatt.beginnt(QStringLiteral("Legende Spitzenwiderstand"));
    ASSERT_NE(kopf, nullptr) << s(alle);
    double abstand = 0;
    for (const QString& t : soll) {
        const Spur* z = blatt.beginnt(t);
        ASSERT_NE(z, nullptr) << s(t) << " not in " << s(alle);
        const double d = std::abs(z->y - kopf->y);
        EXPECT_GT(d, abstand) << s(t) << " out of its place below the heading";
        abstand = d;
    }
    const QString kompakt = QString(alle).remove(QLatin1Char('/'));
    for (const char* t : {"sehr dicht (qc≤1.0)", "locker (qc≤5.0)", "sehr locker (qc≤10.0)", "mitteldicht (qc≤20.0)"})
        EXPECT_TRUE(kompakt.contains(QString::fromUtf8(t))) << t << " not in " << s(alle);
    EXPECT_EQ(blatt.beginnt(QStringLiteral("dicht")), nullptr) << "the row at 999 is listed: " << s(alle);
    EXPECT_EQ(blatt.flaechen({172, 255, 0}), 0) << "the row at 999 has a colour box";
    EXPECT_EQ(blatt.flaechen({0, 255, 0}), 1);
}

// The group headings follow what the class dialog sets: with consistency
// and Rf(g) 1.5 they carry the limit, with the density polygon chosen they
// stand alone.
TEST_F(BodenindexZweitLegende, GroupHeadingsFollowTheClassDialog)
{
    // Without the bounds the rows are short, and the automatic width has to
    // make room for the longer headings themselves.
    struct Fall {
        bool polygon, qc;
        QStringList da, weg;
    } faelle[] = {
        {false, true,
         {QStringLiteral("Lagerungsdichte (Rf < 1.50)"), QStringLiteral("Konsistenz (Rf ≥ 1.50)")},
         {}},
        {false, false,
         {QStringLiteral("Lagerungsdichte (Rf < 1.50)"), QStringLiteral("Konsistenz (Rf ≥ 1.50)")},
         {}},
        {true, true,
         {QStringLiteral("Lagerungsdichte"), QStringLiteral("Konsistenz")},
         {QStringLiteral("Lagerungsdichte (Rf"), QStringLiteral("Konsistenz (Rf")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.polygon ? "density polygon" : "Rf(g)");
        SCOPED_TRACE(f.qc ? "with the bounds" : "without the bounds");
        legende(QStringLiteral("&Werte"), [](TemplateDialog& d) { ankreuzen(d, kQcZeigen, true); });
        a.dialog(kQcKlassen, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("Konsistenz-Werte verwenden"), true);
            d.click(knopfnr(d, f.polygon ? QStringLiteral("Polygon für Lagerungsdichte verwenden")
                                         : QStringLiteral("Grenzreibungsverhältnis Rf(g) verwenden")));
            if (!f.polygon)
                EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("\"Grenzreibungsverhältnis\" = Rf(g) =")),
                                       QStringLiteral("1.5")));
            ankreuzen(d, QStringLiteral("Lagerungsdichte und Konsistenz in Legende eintragen"), true);
            ankreuzen(d, QStringLiteral("qc-Werte eintragen"), f.qc);
        });
        a.dialog(kLegende, QStringLiteral("&OK"));
        befehl();
        EXPECT_EQ(cptlegende->polygonverwenden, f.polygon ? 5 : 6);
        const Blatt blatt = Blatt::malen(*cptlegende);
        const QString alle = QString(blatt.alle()).remove(QLatin1Char('/'));
        for (const QString& t : f.da)
            EXPECT_TRUE(alle.contains(t)) << s(t) << " not in " << s(blatt.alle());
        for (const QString& t : f.weg)
            EXPECT_FALSE(alle.contains(t)) << s(t) << " in " << s(blatt.alle());
        EXPECT_TRUE(alle.contains(QStringLiteral("breiig"))) << "the consistency rows";
        // The density heading stands above the first density row, the
        // consistency heading between the density and the consistency rows.
        const Spur* lag = blatt.beginnt(QStringLiteral("Lagerungsdichte"));
        const Spur* kon = blatt.beginnt(QStringLiteral("Konsistenz"));
        const Spur* erst = blatt.beginnt(QStringLiteral("sehr locker"));
        const Spur* breiig = blatt.beginnt(QStringLiteral("breiig"));
        const Spur* kopf = blatt.beginnt(QStringLiteral("Legende Spitzenwiderstand"));
        ASSERT_TRUE(lag && kon && erst && breiig && kopf) << s(blatt.alle());
        auto tief = [&](const Spur* z) { return std::abs(z->y - kopf->y); };
        EXPECT_LT(tief(lag), tief(erst));
        EXPECT_LT(tief(erst), tief(kon));
        EXPECT_LT(tief(kon), tief(breiig));
    }
}

// OK in the legend dialog counts the legend as changed when only a class
// colour was changed in the class dialog; "Werte" and OK without a change
// leave it saved.
TEST_F(BodenindexZweitLegende, AClassColourAloneIsAChange)
{
    legende(QStringLiteral("&Werte"), [](TemplateDialog& d) { ankreuzen(d, kQcZeigen, true); });
    a.dialog(kQcKlassen, QStringLiteral("&OK"));
    a.dialog(kLegende, QStringLiteral("&OK"));
    befehl();
    // Showing the legend is a change; start from there.
    cptlegende->gesichert = true;
    datengesichert = true;
    const auto vorher = cptlegende->cptfarbe;

    legende(QStringLiteral("&Werte"));
    a.dialog(kQcKlassen, QStringLiteral("&OK"));
    a.dialog(kLegende, QStringLiteral("&OK"));
    befehl();
    EXPECT_EQ(cptlegende->cptfarbe, vorher);
    EXPECT_TRUE(cptlegende->issave()) << "nothing changed";

    quint32 start = 0;
    legende(QStringLiteral("&Werte"));
    a.dialog(kQcKlassen, QString(), [&](TemplateDialog& d) {
        d.click(knopfnach(d, QStringLiteral("locker"), QStringLiteral("änd")));
    });
    farbe(0x123456, nullptr, &start);
    a.dialog(kQcKlassen, QStringLiteral("&OK"));
    a.dialog(kLegende, QStringLiteral("&OK"));
    befehl();
    EXPECT_EQ(start, 0xFF607Du) << "the colour dialog starts from the row's colour";
    EXPECT_EQ(cptlegende->cptfarbe[2].rcol1, (rcolor_ext{0x12, 0x34, 0x56}));
    EXPECT_FALSE(cptlegende->issave());
    EXPECT_FALSE(allesgesichert());
}

// The class dialog's "Speichern" and "Laden" with their file dialogs
// cancelled: no file is written, nothing is read, the class dialog comes
// again and its cancel leaves the legend as it was.
TEST_F(BodenindexZweitLegende, ClassFileDialogsCancelled)
{
    const auto vorher = cptlegende->cptfarbe;
    const QStringList davor = QDir(ordner).entryList(QDir::Files);
    legende(QStringLiteral("&Werte"), [](TemplateDialog& d) { ankreuzen(d, kQcZeigen, true); });
    a.dialog(kQcKlassen, QStringLiteral("Speichern"));
    a.datei(QString());
    a.dialog(kQcKlassen, QStringLiteral("Laden"));
    a.datei(QString());
    a.dialog(kQcKlassen, QStringLiteral("&Abbruch"));
    a.dialog(kLegende, QStringLiteral("&OK"));
    befehl();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    EXPECT_EQ(cptlegende->cptfarbe, vorher);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), davor);
}

// ---------------------------------------------------------------------------
// Captions and fills shared by all CPTs

// Captions and fills set in their dialogs (a "#" dropped from the u and cu
// captions, the Es fill off in a colour of its own, named "Steifemodul")
// come back from the settings file into a program started afresh.
TEST_F(BodenindexZweitFarben, CaptionsAndFillsThroughTheSettingsFile)
{
    messcpt(1, QStringLiteral("DS 1"), {{1, 5, 0.05f}, {2, 6, 0.1f}});
    QString farbname;
    zummenue(QStringLiteral("DS 1"), QStringLiteral("&Beschriftungen"));
    a.dialog(QStringLiteral("Beschriftungen ändern"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Spitzenwiderstand:"), QStringLiteral("qc # [MN/m²]"));
        eingeben(d, QStringLiteral("Undränierte Scherf.:"), QStringLiteral("cu #[kN/m²]"));
        eingeben(d, QStringLiteral("Porenwasserdruck:"), QStringLiteral("u#0 [kN/m²]"));
    });
    a.dialog(kMenue, QStringLiteral("&Farben Reibung + Es, phi, cu"));
    a.dialog(QStringLiteral("Drucksondierung"), QString(), [&](TemplateDialog& d) {
        d.click(nter(d, QStringLiteral("farbig darstellen"), 2));
        d.click(nter(d, QStringLiteral("ändern"), 2));
    });
    farbe(0x405060, &farbname);
    a.dialog(QStringLiteral("Drucksondierung"), QStringLiteral("&OK"));
    hinaus();
    laufen();
    EXPECT_TRUE(farbname.contains(QStringLiteral("Steifemodul"))) << s(farbname);

    const QString datei = ordner + QStringLiteral("/farben.alg");
    antwort::dateiwaehlen(datei);
    befehlausfuehren(kEinstSpeichern);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(datei));
    programmabbauen();
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({});
    befehlausfuehren(kNeu);
    datengesichert = true;
    ASSERT_NE(drucksondierung->ueberspitzendruck.trimmed(), QStringLiteral("qc # [MN/m²]"));
    antwort::dateiwaehlen(datei);
    befehlausfuehren(kEinstLaden);
    platform::clearResponders();

    const tdrucksondierung& d = *drucksondierung;
    EXPECT_EQ(d.ueberspitzendruck.trimmed(), QStringLiteral("qc # [MN/m²]"));
    EXPECT_EQ(d.uebercu.trimmed(), QStringLiteral("cu [kN/m²]"));
    EXPECT_EQ(d.ueberpwdr.trimmed(), QStringLiteral("u0 [kN/m²]"));
    EXPECT_EQ(d.esfarbig, kCptNein);
    EXPECT_EQ(d.reibungfarbig, kCptJa);
    EXPECT_EQ(d.esrot, 0x40);
    EXPECT_EQ(d.esgruen, 0x50);
    EXPECT_EQ(d.esblau, 0x60);
    EXPECT_EQ(d.reibrot, 192);
}
