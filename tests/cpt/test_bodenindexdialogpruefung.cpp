// The dialogs of the soil identification chart as the user meets them: the
// chart dialog control by control (what each field shows when it opens,
// what the tick enables, what the next opening shows after OK, "Abbruch"
// and Escape, what it repairs at its edges), its cancel after the density
// editor, the overview and a file load; the polygon editor's final checks,
// its largest point count, its pages and its colour, file and Escape
// buttons; the overview's buttons; and the three polygon files line by
// line, also cut short or holding more records than the chart has.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/statusbar.h"
#include "legends/bodenindex.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{

using namespace cpttest;

const QString kDiagramm = QStringLiteral("Bodenidentifikations-Diagramm");
const QString kHaken = QStringLiteral("&darstellen + Drucksondierung einfärben");
const QString kUebersicht = QStringLiteral("Polygonzüge ändern");
const QString kLagerung = QStringLiteral("Polygon Lagerungsdichte");

/// A real in the long form: width 23, one digit, 14 decimals, a signed
/// four-digit exponent and a blank before positive numbers.
QString lang(double v)
{
    const QString t = QString::asprintf("%.14E", v);
    const qsizetype e = t.indexOf(QLatin1Char('E'));
    const int exponent = t.mid(e + 1).toInt();
    return (v < 0 ? QString() : QStringLiteral(" ")) + t.left(e) + QLatin1Char('E') +
           QLatin1Char(exponent < 0 ? '-' : '+') + QStringLiteral("%1").arg(std::abs(exponent), 4, 10, QLatin1Char('0'));
}

QByteArray punktlinie(double x, double y) { return (lang(x) + QLatin1Char(' ') + lang(y)).toLatin1(); }

void polygonsetzen(rbodpoly& p, const QString& name, const Punkte& punkte, double alpha = 1.0,
                   rcolor_ext farbe = {192, 192, 192})
{
    p.bodname = name;
    p.alpha_es = alpha;
    p.bodr = farbe.r;
    p.bodg = farbe.g;
    p.bodb = farbe.b;
    p.apyr.leeren();
    for (const auto& [x, y] : punkte)
        p.apyr.add(x, y);
}

/// The point numbers a polygon editor page shows (its static texts that are numbers).
std::vector<int> gezeigtepunkte(TemplateDialog& d)
{
    static const QRegularExpression zahl(QStringLiteral("^\\d+$"));
    std::vector<int> r;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text && zahl.match(d.text(id).trimmed()).hasMatch())
            r.push_back(d.text(id).trimmed().toInt());
    return r;
}

std::vector<int> von(int a, int b)
{
    std::vector<int> r;
    for (int i = a; i <= b; ++i)
        r.push_back(i);
    return r;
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

/// The push button whose caption is exactly `text` (blanks kept).
int genauerknopf(TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            d.text(id) == text)
            return id;
    return 0;
}

/// A colour dialog: checks the colour it starts with and the caption, then
/// chooses `neu` (or cancels when `neu` is negative).
void farbdialog(quint32 erwartet, const QString& name, qint64 neu)
{
    platform::queueResponder([erwartet, name, neu](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
        EXPECT_EQ(f->rgb & 0xFFFFFFu, erwartet);
        EXPECT_TRUE(f->caption.contains(name) || r.title.contains(name)) << s(f->caption) << " / " << s(r.title);
        if (neu < 0)
            return 0;
        f->rgb = quint32(neu);
        return 1;
    });
}

class BodenIdxDlgPruefDialog : public CptFall
{
};
class BodenIdxDlgPruefEditor : public CptFall
{
};
class BodenIdxDlgPruefDatei : public CptFall
{
};

/// The controls the tick enables: every edit, and these buttons.
const char* const kAbhaengigeKnoepfe[] = {"&Hintergrundfarbe", "&Messwerte eintragen", "Polygon Lagerungsdichte",
                                          "&Polygone"};
const char* const kFelder[] = {"Überschrift:",
                               "x-Achse:",
                               "y-Achse:",
                               "links:",
                               "Breite:",
                               "oben:",
                               "Höhe:",
                               "Schriftgröße Überschrift [mm]:",
                               "Schriftgröße Achsen [mm]:",
                               "Schriftgröße Böden [mm]:",
                               "max Rf [-]:",
                               "max qc [MN/m²]:"};

void abhaengigefreigegeben(TemplateDialog& d, bool frei)
{
    for (const char* k : kAbhaengigeKnoepfe) {
        const int id = knopfnr(d, QString::fromUtf8(k));
        ASSERT_NE(id, 0) << k;
        EXPECT_EQ(d.isEnabled(id), frei) << k;
    }
    for (const char* f : kFelder)
        EXPECT_EQ(d.isEnabled(feld(d, QString::fromUtf8(f))), frei) << f;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Edit) {
            EXPECT_EQ(d.isEnabled(id), frei) << "edit " << id;
        }
    EXPECT_TRUE(d.isEnabled(knopfnr(d, QStringLiteral("&OK"))));
    EXPECT_TRUE(d.isEnabled(knopfnr(d, QStringLiteral("&Abbruch"))));
}

QString wert(TemplateDialog& d, const char* label) { return d.text(feld(d, QString::fromUtf8(label))).trimmed(); }

} // namespace

// ---------------------------------------------------------------------------
// The chart dialog

// Every field shows its value when the dialog opens (places with 2
// decimals, max qc with 1, the text sizes in mm); every field and the
// buttons but OK and "Abbruch" follow the tick, off and on again.
TEST_F(BodenIdxDlgPruefDialog, OpensWithEveryValueAndEveryControlFollowsTheTick)
{
    tbodenindex& b = *bodenindex;
    b.mitlegende = 5;
    b.treffereinzeichnen = 5;
    b.ueberschrift = QStringLiteral("Klassifikation Süd");
    b.sxachse = QStringLiteral("Rf [%]");
    b.syachse = QStringLiteral("qc [MN/m²]");
    b.links = 12.5;
    b.lbreite = 100;
    b.oben = 250.25;
    b.lhoehe = 60;
    b.maghoeheueber = 20;
    b.maghoeheachsen = 12;
    b.maghoeheboeden = 18;
    b.maxreib = 6.5;
    b.maxspitze = 250;
    a.dialog(kDiagramm, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), kDiagramm);
        const int haken = knopfnr(d, kHaken);
        ASSERT_NE(haken, 0);
        EXPECT_TRUE(d.isChecked(haken));
        EXPECT_TRUE(d.isChecked(knopfnr(d, QStringLiteral("&Messwerte eintragen"))));
        EXPECT_EQ(wert(d, "Überschrift:"), QStringLiteral("Klassifikation Süd"));
        EXPECT_EQ(wert(d, "x-Achse:"), QStringLiteral("Rf [%]"));
        EXPECT_EQ(wert(d, "y-Achse:"), QStringLiteral("qc [MN/m²]"));
        EXPECT_EQ(wert(d, "links:"), QStringLiteral("12.50"));
        EXPECT_EQ(wert(d, "Breite:"), QStringLiteral("100.00"));
        EXPECT_EQ(wert(d, "oben:"), QStringLiteral("250.25"));
        EXPECT_EQ(wert(d, "Höhe:"), QStringLiteral("60.00"));
        EXPECT_DOUBLE_EQ(wert(d, "Schriftgröße Überschrift [mm]:").toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(wert(d, "Schriftgröße Achsen [mm]:").toDouble(), 1.2);
        EXPECT_DOUBLE_EQ(wert(d, "Schriftgröße Böden [mm]:").toDouble(), 1.8);
        EXPECT_EQ(wert(d, "max Rf [-]:"), QStringLiteral("6.50"));
        EXPECT_EQ(wert(d, "max qc [MN/m²]:"), QStringLiteral("250.0"));
        {
            SCOPED_TRACE("ticked");
            abhaengigefreigegeben(d, true);
        }
        d.click(haken);
        {
            SCOPED_TRACE("tick taken off");
            abhaengigefreigegeben(d, false);
        }
        d.click(haken);
        {
            SCOPED_TRACE("ticked again");
            abhaengigefreigegeben(d, true);
        }
        EXPECT_EQ(wert(d, "Überschrift:"), QStringLiteral("Klassifikation Süd")) << "the values stay";
    });
    bodenindex->edit();
    EXPECT_TRUE(bodenindex->issave());
}

// After OK the next opening shows what was taken; after "Abbruch" and after
// Escape it shows the same again, and neither changes the document or adds
// an undo step. OK clears the first part of the status bar.
TEST_F(BodenIdxDlgPruefDialog, NextOpeningAfterOkCancelAndEscape)
{
    ASSERT_NE(statusbar, nullptr);
    ASSERT_NE(myrueckgaengig, nullptr);
    statusbar->setzetext(QStringLiteral("vorher"), 1, 1);
    const int undovorher = myrueckgaengig->anzahlundo();
    a.dialog(kDiagramm, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(knopfnr(d, kHaken)));
        EXPECT_FALSE(d.isChecked(knopfnr(d, QStringLiteral("&Messwerte eintragen"))));
        ankreuzen(d, kHaken, true);
        eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Neu"));
        eingeben(d, QStringLiteral("x-Achse:"), QStringLiteral("Rf neu"));
        eingeben(d, QStringLiteral("links:"), QStringLiteral("33.5"));
        eingeben(d, QStringLiteral("Höhe:"), QStringLiteral("90"));
        eingeben(d, QStringLiteral("max qc [MN/m²]:"), QStringLiteral("500"));
        ankreuzen(d, QStringLiteral("&Messwerte eintragen"), true);
    });
    bodenindex->edit();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    EXPECT_EQ(bodenindex->mitlegende, 5);
    EXPECT_EQ(bodenindex->treffereinzeichnen, 5);
    EXPECT_EQ(bodenindex->sxachse, QStringLiteral("Rf neu"));
    EXPECT_DOUBLE_EQ(bodenindex->links, 33.5);
    EXPECT_DOUBLE_EQ(bodenindex->lhoehe, 90);
    EXPECT_DOUBLE_EQ(bodenindex->maxspitze, 500);
    EXPECT_FALSE(bodenindex->issave());
    EXPECT_EQ(statusbar->holetext(1), QString()) << "OK clears the first part of the status bar";
    EXPECT_EQ(myrueckgaengig->anzahlundo(), undovorher + 1) << "OK is one undo step";

    const QByteArray nachok = dokumentbytes();
    const int undonachok = myrueckgaengig->anzahlundo();
    auto gezeigt = [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(knopfnr(d, kHaken)));
        EXPECT_TRUE(d.isChecked(knopfnr(d, QStringLiteral("&Messwerte eintragen"))));
        EXPECT_EQ(wert(d, "Überschrift:"), QStringLiteral("Neu"));
        EXPECT_EQ(wert(d, "x-Achse:"), QStringLiteral("Rf neu"));
        EXPECT_EQ(wert(d, "links:"), QStringLiteral("33.50"));
        EXPECT_EQ(wert(d, "Höhe:"), QStringLiteral("90.00"));
        EXPECT_EQ(wert(d, "max qc [MN/m²]:"), QStringLiteral("500.0"));
    };
    a.dialog(kDiagramm, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        SCOPED_TRACE("after OK");
        gezeigt(d);
        eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Weg"));
        eingeben(d, QStringLiteral("links:"), QStringLiteral("1"));
        ankreuzen(d, QStringLiteral("&Messwerte eintragen"), false);
    });
    bodenindex->edit();
    a.dialog(kDiagramm, QString(), [&](TemplateDialog& d) {
        SCOPED_TRACE("after Abbruch");
        gezeigt(d);
        eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Weg 2"));
        ankreuzen(d, kHaken, false);
        d.pressEscape();
    });
    bodenindex->edit();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Neu"));
    EXPECT_EQ(bodenindex->mitlegende, 5);
    EXPECT_EQ(bodenindex->treffereinzeichnen, 5);
    EXPECT_TRUE(dokumentbytes() == nachok) << "cancel and Escape change nothing";
    EXPECT_EQ(myrueckgaengig->anzahlundo(), undonachok) << "cancel and Escape take no undo step";
    a.dialog(kDiagramm, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        SCOPED_TRACE("after Escape");
        gezeigt(d);
    });
    bodenindex->edit();
}

// The values at their edges: the text sizes held to 0..5 mm, a maximum not
// above its minimum raised by 0.1 (Rf) or 1 (qc) and one just above it
// kept; a heading of 160 characters keeps 150.
TEST_F(BodenIdxDlgPruefDialog, EdgeValuesAreHeldToTheirLimits)
{
    struct Fall {
        const char* feld;
        const char* eingabe;
        double tbodenindex::*wert;
        double soll;
    };
    const Fall faelle[] = {
        {"Schriftgröße Achsen [mm]:", "5", &tbodenindex::maghoeheachsen, 50},
        {"Schriftgröße Achsen [mm]:", "5.01", &tbodenindex::maghoeheachsen, 50},
        {"Schriftgröße Überschrift [mm]:", "12", &tbodenindex::maghoeheueber, 50},
        {"Schriftgröße Böden [mm]:", "0", &tbodenindex::maghoeheboeden, 0},
        {"Schriftgröße Böden [mm]:", "-0.5", &tbodenindex::maghoeheboeden, 0},
        {"max Rf [-]:", "0", &tbodenindex::maxreib, 0.1},
        {"max Rf [-]:", "0.01", &tbodenindex::maxreib, 0.01},
        {"max qc [MN/m²]:", "0.1", &tbodenindex::maxspitze, 1.1},
        {"max qc [MN/m²]:", "0.2", &tbodenindex::maxspitze, 0.2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.eingabe);
        a.dialog(kDiagramm, QStringLiteral("&OK"), [&f](TemplateDialog& d) {
            ankreuzen(d, kHaken, true);
            eingeben(d, QString::fromUtf8(f.feld), QString::fromLatin1(f.eingabe));
        });
        bodenindex->edit();
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        EXPECT_NEAR(bodenindex->*(f.wert), f.soll, 1e-9);
    }

    const QString lang160 = QString(160, QLatin1Char('a'));
    a.dialog(kDiagramm, QStringLiteral("&OK"),
             [&](TemplateDialog& d) { eingeben(d, QStringLiteral("Überschrift:"), lang160); });
    bodenindex->edit();
    EXPECT_EQ(bodenindex->ueberschrift, QString(150, QLatin1Char('a')));
}

// With the tick taken off, OK reads no other value: what was typed before
// is dropped and the chart is hidden; the next opening shows the old values
// with the fields disabled.
TEST_F(BodenIdxDlgPruefDialog, OkWithoutTheTickReadsNoOtherValue)
{
    bodenindex->mitlegende = 5;
    bodenindex->ueberschrift = QStringLiteral("Alt");
    bodenindex->links = 20;
    a.dialog(kDiagramm, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Neu"));
        eingeben(d, QStringLiteral("links:"), QStringLiteral("99"));
        ankreuzen(d, kHaken, false);
    });
    bodenindex->edit();
    EXPECT_EQ(bodenindex->mitlegende, 6);
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Alt"));
    EXPECT_DOUBLE_EQ(bodenindex->links, 20);
    EXPECT_FALSE(bodenindex->issave()) << "the chart was hidden";
    a.dialog(kDiagramm, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(knopfnr(d, kHaken)));
        EXPECT_EQ(wert(d, "Überschrift:"), QStringLiteral("Alt"));
        EXPECT_EQ(wert(d, "links:"), QStringLiteral("20.00"));
        abhaengigefreigegeben(d, false);
    });
    bodenindex->edit();
}

// Escape in the chart dialog after the density editor (new point count and
// colour), the overview (a file of polygons loaded) and a typed heading
// brings back everything as it was when the dialog opened: the document's
// bytes and its saved state.
TEST_F(BodenIdxDlgPruefDialog, EscapeAfterTheInnerEditorsRestoresEverything)
{
    const QString idx = datei(ordner, QStringLiteral("fremd.idx"),
                              "QUOR Kennung Alle Poly\r\n1\r\nFremd\r\n1 2 3\r\n3\t9.00000\t\r\n"
                              " 1 1\r\n 2 1\r\n 2 2\r\n");
    const QByteArray vorher = dokumentbytes();
    const Punkte lagvorher = punktevon(bodenindex->lagerungpoly);
    a.dialog(kDiagramm, QStringLiteral("Polygon Lagerungsdichte"), [](TemplateDialog& d) {
        ankreuzen(d, kHaken, true);
        eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Zwischendurch"));
    });
    a.dialog(kLagerung, QStringLiteral("6 Punkte ändern"));
    a.zahl(QStringLiteral("3"));
    a.dialog(kLagerung, QStringLiteral("&Farbe"),
             [](TemplateDialog& d) { EXPECT_EQ(gezeigtepunkte(d), von(1, 3)); });
    farbdialog(0xFF0000u, QStringLiteral("Lagerungsdichte"), 0x00FF00);
    a.dialog(kLagerung, QStringLiteral("&fertig"));
    a.dialog(kDiagramm, QStringLiteral("&Polygone"), [](TemplateDialog& d) {
        EXPECT_EQ(wert(d, "Überschrift:"), QStringLiteral("Zwischendurch"));
        EXPECT_EQ(bodenindex->lagerungpoly.getanz(), 3);
        EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{0, 255, 0}));
    });
    a.dialog(kUebersicht, QStringLiteral("&laden"));
    a.datei(idx);
    a.dialog(kUebersicht, QStringLiteral("&OK"), [](TemplateDialog& d) {
        bool da = false;
        for (int id : d.ids())
            da = da || d.text(id).trimmed() == QStringLiteral("Fremd");
        EXPECT_TRUE(da) << "the loaded name on polygon 1's button";
    });
    a.dialog(kDiagramm, QString(), [](TemplateDialog& d) {
        EXPECT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Fremd"));
        d.pressEscape();
    });
    bodenindex->edit();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    EXPECT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Kies"));
    EXPECT_DOUBLE_EQ(bodenindex->bodpoly[1].alpha_es, 6.0);
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->lagerungpoly), lagvorher));
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{255, 0, 0}));
    EXPECT_EQ(bodenindex->ueberschrift, kDiagramm);
    EXPECT_EQ(bodenindex->mitlegende, 6);
    EXPECT_TRUE(bodenindex->issave());
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// ---------------------------------------------------------------------------
// The polygon editor and the overview

// The final checks report only the first fault: sides crossing at (2, 2)
// come before the area of 0 they also give; a polygon without points left
// with Escape gets the count message. The points stay as typed.
TEST_F(BodenIdxDlgPruefEditor, FinalChecksReportTheFirstFaultOnly)
{
    const QString t12 = QStringLiteral("Polygon-Nr. 12:  ");
    a.dialog(t12, QStringLiteral("0 Punkte ändern"));
    a.zahl(QStringLiteral("4"));
    a.dialog(t12, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        const double p[][2] = {{1, 1}, {3, 3}, {3, 1}, {1, 3}};
        for (int i = 0; i < 4; ++i) {
            d.typeText(punktfeld(d, i + 1, 1), QString::number(p[i][0]));
            d.typeText(punktfeld(d, i + 1, 2), QString::number(p[i][1]));
        }
    });
    a.box(QStringLiteral("OK"));
    bodenindex->vonhand(12);
    auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_TRUE(b[0].titel.startsWith(t12)) << s(b[0].titel);
    EXPECT_EQ(b[0].text, QStringLiteral("Polygon besitzt eine Überschneidung bei|Rf = 2.000 und qc = 2.000."));
    EXPECT_EQ(b[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[12].apyr), {{1, 1}, {3, 3}, {3, 1}, {1, 3}}));
    EXPECT_FALSE(bodenindex->issave());

    a = Lauf{};
    const QString t13 = QStringLiteral("Polygon-Nr. 13:  ");
    a.dialog(t13, QString(), [](TemplateDialog& d) { d.pressEscape(); });
    a.box(QStringLiteral("OK"));
    bodenindex->vonhand(13);
    b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_TRUE(b[0].titel.startsWith(t13)) << s(b[0].titel);
    EXPECT_EQ(b[0].text, QStringLiteral("Polygon besitzt nur 0 Aufpunkte !"));
    EXPECT_EQ(bodenindex->bodpoly[13].apyr.getanz(), 0);
}

// The largest point count, 5000, is taken: its button shows it, the pages
// run on from 1-15 to 16-30 and back. A polygon of exactly 15 points has
// one page; one of 16 shows 2-16 after "vor"; "zurück" on the first page
// stays there.
TEST_F(BodenIdxDlgPruefEditor, LargestPointCountAndPagesAtTheirEnds)
{
    const QString t14 = QStringLiteral("Polygon-Nr. 14:  ");
    a.dialog(t14, QStringLiteral("0 Punkte ändern"));
    a.zahl(QStringLiteral("5000"));
    a.dialog(t14, QStringLiteral("&vor"), [](TemplateDialog& d) {
        EXPECT_NE(genauerknopf(d, QStringLiteral("5000 Punkte ändern")), 0);
        EXPECT_EQ(gezeigtepunkte(d), von(1, 15));
    });
    a.dialog(t14, QStringLiteral("&zurück"), [](TemplateDialog& d) { EXPECT_EQ(gezeigtepunkte(d), von(16, 30)); });
    a.dialog(t14, QStringLiteral("&zurück"), [](TemplateDialog& d) { EXPECT_EQ(gezeigtepunkte(d), von(1, 15)); });
    a.dialog(t14, QStringLiteral("&Abbruch"), [](TemplateDialog& d) { EXPECT_EQ(gezeigtepunkte(d), von(1, 15)); });
    a.irgendeinebox(); // whatever the check says about the points the count added
    bodenindex->vonhand(14);
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    EXPECT_EQ(bodenindex->bodpoly[14].apyr.getanz(), 5000);

    // Counter-clockwise rings of 15 and 16 points (no warning at the end).
    auto ring = [](int n) {
        Punkte p;
        for (int i = 0; i < n; ++i) {
            const double w = 2 * M_PI * i / n;
            p.emplace_back(std::round((5 + 2 * std::cos(w)) * 1000) / 1000,
                           std::round((10 + 2 * std::sin(w)) * 1000) / 1000);
        }
        return p;
    };
    struct Fall {
        int nr, punkte;
        std::vector<int> erste, nachvor;
    };
    for (const Fall& f : {Fall{15, 15, von(1, 15), von(1, 15)}, Fall{16, 16, von(1, 15), von(2, 16)}}) {
        SCOPED_TRACE(f.punkte);
        polygonsetzen(bodenindex->bodpoly[size_t(f.nr)], QStringLiteral("Ring"), ring(f.punkte));
        a = Lauf{};
        const QString t = QStringLiteral("Polygon-Nr. %1:  Ring").arg(f.nr);
        const std::vector<int> erste = f.erste, nachvor = f.nachvor;
        a.dialog(t, QStringLiteral("&zurück"), [erste](TemplateDialog& d) { EXPECT_EQ(gezeigtepunkte(d), erste); });
        a.dialog(t, QStringLiteral("&vor"), [erste](TemplateDialog& d) { EXPECT_EQ(gezeigtepunkte(d), erste); });
        a.dialog(t, QStringLiteral("&vor"), [nachvor](TemplateDialog& d) { EXPECT_EQ(gezeigtepunkte(d), nachvor); });
        a.dialog(t, QStringLiteral("&fertig"),
                 [nachvor](TemplateDialog& d) { EXPECT_EQ(gezeigtepunkte(d), nachvor); });
        bodenindex->vonhand(f.nr);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        EXPECT_TRUE(a.boxen().empty()) << a.alles();
        EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[size_t(f.nr)].apyr), ring(f.punkte)));
    }
}

// "Farbe" opens the colour dialog on the polygon's colour, named after it;
// its cancel keeps the colour, its OK sets it, and the editor left with
// Escape keeps the colour and the typed name but not the typed point.
TEST_F(BodenIdxDlgPruefEditor, ColourButtonAndEscape)
{
    const QString t4 = QStringLiteral("Polygon-Nr. 4:  Sandiger Schluff");
    a.dialog(t4, QStringLiteral("&Farbe"), [](TemplateDialog& d) {
        EXPECT_EQ(gezeigtepunkte(d), von(1, 6));
        EXPECT_EQ(d.text(punktfeld(d, 4, 1)).trimmed(), QStringLiteral("2.700"));
        EXPECT_EQ(d.text(punktfeld(d, 4, 2)).trimmed(), QStringLiteral("12.000"));
    });
    farbdialog(0xE0AF22u, QStringLiteral("Sandiger Schluff"), -1);
    a.dialog(t4, QStringLiteral("&Farbe"));
    farbdialog(0xE0AF22u, QStringLiteral("Sandiger Schluff"), 0x123456);
    a.dialog(t4, QString(), [](TemplateDialog& d) {
        EXPECT_EQ(bodenindex->bodpoly[4].bodr, 0x12);
        d.typeText(feld(d, QStringLiteral("Name:")), QStringLiteral("Schluff, sandig"));
        d.typeText(punktfeld(d, 4, 1), QStringLiteral("2.9"));
        d.pressEscape();
    });
    bodenindex->vonhand(4);
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    const rbodpoly& p = bodenindex->bodpoly[4];
    EXPECT_EQ((rcolor_ext{p.bodr, p.bodg, p.bodb}), (rcolor_ext{0x12, 0x34, 0x56}));
    EXPECT_EQ(p.bodname, QStringLiteral("Schluff, sandig"));
    EXPECT_DOUBLE_EQ(p.apyr.getxwert(4), 2.7) << "Escape takes no point";
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    EXPECT_FALSE(bodenindex->issave());
}

// The overview: polygons 1-10 in a left column, 11-20 in a right one, each
// button holding the name cut or filled to 20 characters; Escape ends it.
TEST_F(BodenIdxDlgPruefEditor, OverviewButtonsInTwoColumnsOfTwentyCharacters)
{
    bodenindex->bodpoly[11].bodname = QStringLiteral("Abcdefghijklmnopqrstuvwxy");
    bodenindex->bodpoly[20].bodname = QStringLiteral("Zwanzig");
    a.dialog(kUebersicht, QString(), [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), kUebersicht);
        // Trailing blanks of a caption are not compared.
        auto knopf = [&d](const QString& text) {
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton && d.text(id).trimmed() == text)
                    return id;
            return 0;
        };
        const int kies = knopf(QStringLiteral("Kies"));
        const int torf = knopf(QStringLiteral("Torf"));
        const int elf = knopf(QStringLiteral("Abcdefghijklmnopqrst"));
        const int zwanzig = knopf(QStringLiteral("Zwanzig"));
        ASSERT_NE(kies, 0);
        ASSERT_NE(torf, 0);
        ASSERT_NE(elf, 0) << "the name cut to 20 characters";
        ASSERT_NE(zwanzig, 0);
        EXPECT_EQ(d.rect(kies).x, d.rect(torf).x);
        EXPECT_LT(d.rect(kies).y, d.rect(torf).y);
        EXPECT_GT(d.rect(elf).x, d.rect(kies).x);
        EXPECT_EQ(d.rect(elf).x, d.rect(zwanzig).x);
        EXPECT_EQ(d.rect(elf).y, d.rect(kies).y);
        EXPECT_EQ(d.rect(zwanzig).y, d.rect(torf).y);
        int leer = 0;
        for (int id : d.ids())
            leer += d.type(id) == DialogControlType::PushButton && d.text(id).trimmed().isEmpty() ? 1 : 0;
        EXPECT_EQ(leer, 8) << "polygons 12 to 19 have no name";
        EXPECT_TRUE(d.isDefaultButton(knopfnr(d, QStringLiteral("&OK"))));
        d.pressEscape();
    });
    bodenindex->polyaendern();
    EXPECT_TRUE(bodenindex->issave());
}

// ---------------------------------------------------------------------------
// Polygon files

// "speichern" in the polygon editor writes the ".eix" file line by line;
// "laden" in another polygon's editor reads it there, and the editor opens
// again showing the loaded name, count and points.
TEST_F(BodenIdxDlgPruefDatei, EditorWritesOnePolygonAndAnotherEditorLoadsIt)
{
    const QString eix = ordner + QStringLiteral("/tonstein.eix");
    const QString t7 = QStringLiteral("Polygon-Nr. 7:  Tonstein");
    a.dialog(t7, QStringLiteral("s&peichern"));
    a.datei(eix);
    a.dialog(t7, QStringLiteral("&fertig"));
    bodenindex->vonhand(7);
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    EXPECT_TRUE(bodenindex->issave()) << "saving changes nothing";
    const QList<QByteArray> soll = {"QUOR Kennung Einzel Poly", "Tonstein",        "155 126 254",
                                    "4\t1.50000\t",             punktlinie(4.3, 7), punktlinie(8, 7),
                                    punktlinie(8, 35),          punktlinie(4.5, 35)};
    EXPECT_EQ(crlfzeilen(eix), soll);

    const auto vorher = bodenindex->bodpoly;
    a = Lauf{};
    const QString t12 = QStringLiteral("Polygon-Nr. 12:  ");
    a.dialog(t12, QStringLiteral("&laden"));
    a.datei(eix);
    a.dialog(QStringLiteral("Polygon-Nr. 12:  Tonstein"), QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Name:"))).trimmed(), QStringLiteral("Tonstein"));
        EXPECT_EQ(d.text(feld(d, QStringLiteral("alpha ="))).trimmed(), QStringLiteral("1.50"));
        EXPECT_NE(genauerknopf(d, QStringLiteral("   4 Punkte ändern")), 0);
        EXPECT_EQ(gezeigtepunkte(d), von(1, 4));
        EXPECT_EQ(d.text(punktfeld(d, 1, 1)).trimmed(), QStringLiteral("4.300"));
        EXPECT_EQ(d.text(punktfeld(d, 4, 2)).trimmed(), QStringLiteral("35.000"));
    });
    bodenindex->vonhand(12);
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[12], bodenindex->bodpoly[7]));
    for (int i = 1; i <= 20; ++i)
        if (i != 12) {
            EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], vorher[size_t(i)])) << i;
        }
    EXPECT_FALSE(bodenindex->issave());
}

// The density file line by line through its editor; changed and read back
// it gives the same polygon and colour.
TEST_F(BodenIdxDlgPruefDatei, DensityFileLineByLineAndBack)
{
    bodenindex->lagerungpolyfarbe = rcolor_ext{0, 128, 255};
    const QString lag = ordner + QStringLiteral("/dichte.vrd_lag");
    a.dialog(kLagerung, QStringLiteral("s&peichern"));
    a.datei(lag);
    a.dialog(kLagerung, QStringLiteral("&fertig"));
    bodenindex->vonhandlagerung();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    const QList<QByteArray> soll = {"QUOR Kennung Lagerungsdichte Poly",
                                    "0 128 255",
                                    "6",
                                    punktlinie(0, 1.6),
                                    punktlinie(0.2, 2),
                                    punktlinie(1, 6),
                                    punktlinie(1.65, 35),
                                    punktlinie(1.9, 100),
                                    punktlinie(0, 100)};
    EXPECT_EQ(crlfzeilen(lag), soll);
    EXPECT_TRUE(bodenindex->issave());

    const Punkte vorher = punktevon(bodenindex->lagerungpoly);
    bodenindex->lagerungpoly.leeren();
    bodenindex->lagerungpoly.add(1, 1);
    bodenindex->lagerungpolyfarbe = rcolor_ext{1, 1, 1};
    a = Lauf{};
    a.dialog(kLagerung, QStringLiteral("&laden"));
    a.datei(lag);
    a.dialog(kLagerung, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_EQ(gezeigtepunkte(d), von(1, 6));
        EXPECT_NE(genauerknopf(d, QStringLiteral("   6 Punkte ändern")), 0);
    });
    bodenindex->vonhandlagerung();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->lagerungpoly), vorher));
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{0, 128, 255}));
    EXPECT_FALSE(bodenindex->issave());
}

// "speichern" in the overview writes the ".idx" file: the identification
// line, "20" and all twenty records, the empty ones as three lines.
TEST_F(BodenIdxDlgPruefDatei, OverviewWritesAllTwentyRecords)
{
    polygonsetzen(bodenindex->bodpoly[11], QStringLiteral("Elf"), {{1, 2}, {3, 2}, {3, 4}}, 2.25, {1, 2, 3});
    const QString idx = ordner + QStringLiteral("/alle.idx");
    a.dialog(kUebersicht, QStringLiteral("&speichern"));
    a.datei(idx);
    a.dialog(kUebersicht, QStringLiteral("&OK"));
    bodenindex->polyaendern();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    const QList<QByteArray> z = crlfzeilen(idx);
    int zeilen = 2;
    for (int i = 1; i <= 20; ++i)
        zeilen += 3 + bodenindex->bodpoly[size_t(i)].apyr.getanz();
    ASSERT_EQ(z.size(), zeilen);
    EXPECT_EQ(z[0], QByteArray("QUOR Kennung Alle Poly"));
    EXPECT_EQ(z[1], QByteArray("20"));
    EXPECT_EQ(z.mid(2, 4), (QList<QByteArray>{"Kies", "255 255 0", "4\t6.00000\t", punktlinie(0, 8)}));
    // Polygon 11 follows the 58 lines of polygons 1 to 10.
    int p11 = 2;
    for (int i = 1; i <= 10; ++i)
        p11 += 3 + bodenindex->bodpoly[size_t(i)].apyr.getanz();
    EXPECT_EQ(z.mid(p11, 6), (QList<QByteArray>{"Elf", "1 2 3", "3\t2.25000\t", punktlinie(1, 2), punktlinie(3, 2),
                                                 punktlinie(3, 4)}));
    for (int i = 12; i <= 20; ++i) {
        const int r = p11 + 6 + (i - 12) * 3;
        EXPECT_EQ(z.mid(r, 3), (QList<QByteArray>{"", "192 192 192", "0\t1.00000\t"})) << "record " << i;
    }
    EXPECT_TRUE(bodenindex->issave());
}

// An ".idx" file that counts 21 records: nothing is written past polygon
// 20, the 21st record is not taken for a polygon, and the rest of the chart
// stays as it was.
TEST_F(BodenIdxDlgPruefDatei, AllPolygonsFileOfTwentyOneRecords)
{
    QByteArray inhalt = "QUOR Kennung Alle Poly\r\n21\r\n";
    for (int i = 1; i <= 21; ++i)
        inhalt += "P" + QByteArray::number(i) + "\r\n1 1 1\r\n3\t2.00000\t\r\n 1 1\r\n 2 1\r\n 2 2\r\n";
    const QString idx = datei(ordner, QStringLiteral("einundzwanzig.idx"), inhalt);
    bodenindex->ueberschrift = QStringLiteral("bleibt");
    const Punkte lag = punktevon(bodenindex->lagerungpoly);
    a.datei(idx);
    a.irgendeinebox();
    a.irgendeinebox();
    bodenindex->allepolyladen();
    platform::clearResponders();
    for (int i = 1; i <= 20; ++i)
        EXPECT_NE(bodenindex->bodpoly[size_t(i)].bodname, QStringLiteral("P21")) << i;
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->lagerungpoly), lag));
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{255, 0, 0}));
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("bleibt"));
    const QStringList block = bodenindex->blocksichern();
    ASSERT_GT(block.size(), 21);
    EXPECT_EQ(block[21], QStringLiteral("20"));
}

// A file that ends inside its records is reported with "Fehler beim Lesen
// der Datei !" in a box titled "Fehler", from the overview's reader and from
// the polygon editor's "laden" alike.
TEST_F(BodenIdxDlgPruefDatei, FilesCutShortAreReported)
{
    const QString idx = datei(ordner, QStringLiteral("kurz.idx"),
                              "QUOR Kennung Alle Poly\r\n3\r\nErster\r\n4 5 6\r\n3\t2.50000\t\r\n"
                              " 1 1\r\n 2 1\r\n 2 2\r\nZweiter\r\n");
    const QString eix = datei(ordner, QStringLiteral("halb.eix"),
                              "QUOR Kennung Einzel Poly\r\nHalb\r\n1 2 3\r\n4\t2.50000\t\r\n"
                              " 1 1\r\n 2 1\r\n");
    a.dialog(kUebersicht, QStringLiteral("&laden"));
    a.datei(idx);
    a.box(QStringLiteral("OK"));
    a.dialog(kUebersicht, QStringLiteral("Toniger Schluff"));
    a.dialog(QStringLiteral("Polygon-Nr. 9:  "), QStringLiteral("&laden"));
    a.datei(eix);
    a.box(QStringLiteral("OK"));
    a.dialog(QStringLiteral("Polygon-Nr. 9:  "), QStringLiteral("&Abbruch"));
    a.dialog(kUebersicht, QStringLiteral("&OK"));
    bodenindex->polyaendern();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 2u) << a.alles();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(b[i].titel, QStringLiteral("Fehler")) << i;
        EXPECT_EQ(b[i].text, QStringLiteral("Fehler beim Lesen der Datei !")) << i;
        EXPECT_EQ(b[i].knoepfe, QStringList{QStringLiteral("OK")}) << i;
    }
}
