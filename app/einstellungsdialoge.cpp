/*
 * Runs the dialogs that change the sheet, text sizes, pens, groundwater, terrain line and display
 * form of the current document. Each dialog builds its form in the shared object mydiajobu from
 * global values, keeps the numbers that add returns and compares the result of doit with them. On
 * confirmation it takes an undo snapshot first, then reads the fields back into the globals,
 * corrects bad input and repaints. Dialogs with colour buttons run in a loop: a colour button
 * stores the fields, opens the colour choice and builds the form again. The registration at the
 * end ties the dialogs to their command numbers.
 */
#include "app/einstellungsdialoge.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/farbdialog.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "graphics/blattformat.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "platform/window.h"
#include "profiles/brunnenzeichnen.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"

#include <algorithm>
#include <array>

// 0 stands for a right edge typed in by hand, 1 to 5 for the paper widths A4 to A0. The value
// serves as index into kPapierbreite, so it must stay within 0 to 5.
int rechterrandformat = 0;

namespace
{

/// The snapshot before a confirmed change; the document is then unsaved.
void aenderungbeginnen()
{
    // This has to run before the first value is stored, otherwise the snapshot would already hold
    // the new state. Without an undo object the change goes ahead with no snapshot.
    if (myrueckgaengig)
        myrueckgaengig->undospeichern(true);
    datengesichert = false;
}

// Called after the values are stored and corrected, so that the window is drawn from the final
// state. Without a client window there is nothing to repaint.
void neuzeichnen()
{
    if (hclientfenster)
        hclientfenster->invalidate();
}

// Callers put a usable value in place first and report afterwards, so the message tells of a
// correction already made and needs no answer.
void fehler(const QString& text, const QString& knopf)
{
    meldungsboxmitton(QStringLiteral("Fehler"), text, knopf, 0, 1);
}

/// Paper widths in mm of the formats A4 .. A0 (index 1..5).
constexpr std::array<double, 6> kPapierbreite = {0, 210, 420, 594, 841, 1189};

} // namespace

// Sets the lower and right picture edges and the two scales. The right edge is either typed in or
// worked out from a paper width, and the scales apply to both axes separately.
void blattdialog()
{
    tdiajobu& d = *mydiajobu;
    const QString u = holeeinheitkurz();
    d.init(nullptr, QStringLiteral("Blatt"));
    d.add(0, 0, QStringLiteral("Unterer Bildrand [") + u + QStringLiteral("]:"), 1);
    const int unten = d.add(200, 0, realzutext(7, 2, unterebildrand), 3);
    d.addumrahmung(0, 0, 55, 0, QStringLiteral(" unterer Rand "));
    const int rechts = d.add(200, 64, realzutext(7, 2, rechterrand), 3);
    // The entries from here to A0 must be added without another in between: nureiner takes them as
    // one run from selbst to a0, and the evaluation reaches the paper widths by counting up from
    // a4.
    const int selbst = d.add(0, 64, QStringLiteral("selbstdefiniert [") + u + QStringLiteral("]:"),
                             d.setze56(rechterrandformat == 0));
    const int a4 = d.add(0, 92, QStringLiteral("A4-Breite"), d.setze56(rechterrandformat == 1));
    d.add(150, 92, QStringLiteral("A3-Breite"), d.setze56(rechterrandformat == 2));
    d.add(300, 92, QStringLiteral("A2-Breite"), d.setze56(rechterrandformat == 3));
    d.add(0, 120, QStringLiteral("A1-Breite"), d.setze56(rechterrandformat == 4));
    const int a0 = d.add(150, 120, QStringLiteral("A0-Breite"), d.setze56(rechterrandformat == 5));
    d.addumrahmung(0, 64, 55, 120, QStringLiteral("Rechter Rand"));
    d.nureiner(1, 1, selbst, a0);
    // Ties the edit field to the self-defined choice, since the typed edge is read only in that
    // case.
    d.swapaktiv(selbst, rechts);
    d.add(0, 184, QStringLiteral("x-Richtung:"), 1);
    const int mx = d.add(150, 184, realzutext(7, 2, massstabx), 3);
    d.add(0, 212, QStringLiteral("y-Richtung:"), 1);
    const int my = d.add(150, 212, realzutext(7, 2, massstaby), 3);
    d.addumrahmung(0, 184, 55, 212, QStringLiteral(" Maßstäbe "));
    const int ok = d.add(0, 260, QStringLiteral("&OK       "), 8);
    d.add(150, 260, QStringLiteral("&Abbruch  "), 7);
    // doit gives the number of the entry that closed the form. Anything but OK leaves here before
    // a global has been touched.
    if (d.doit() != ok)
        return;
    aenderungbeginnen();
    d.getdoub(unten, unterebildrand);
    // The paper width is converted with the scale in force when the dialog
    // opened, before the new scales are stored.
    const double skala = holemassstabx();
    d.getdoub(mx, massstabx);
    d.getdoub(my, massstaby);
    // Starting from 0 means that the self-defined edge remains when none of the five paper widths
    // is chosen. For k = 3 the loop asks entry a4 + 2, which is the A2 width.
    rechterrandformat = 0;
    for (int k = 1; k <= 5; ++k)
        if (d.getbool(a4 + k - 1))
            rechterrandformat = k;
    // The printable width in mm times the scale, divided by 1000, gives the edge in metres. With
    // skala 100, A4 and margins of 10 mm on both sides this is 100 * (210 - 10 - 10) / 1000 = 19.
    if (rechterrandformat > 0)
        rechterrand = skala * (kPapierbreite[size_t(rechterrandformat)] - blattrandlinks - blattrandrechts) / 1000;
    else
        d.getdoub(rechts, rechterrand);
    // Margins wider than the paper can make the computed edge negative, so the test covers both
    // branches. Written as a negation it also catches a NaN, for which rechterrand <= 0 would be
    // false.
    if (!(rechterrand > 0)) {
        rechterrand = 1;
        fehler(QStringLiteral("rechter Rand <= 0 !! |"), QStringLiteral("   OK   |"));
    }
    // Each scale is corrected on its own, so a good one keeps its value, while a single message
    // covers both. The negated comparisons take a NaN for too small.
    if (!(massstabx >= 1) || !(massstaby >= 1)) {
        if (!(massstabx >= 1))
            massstabx = 1;
        if (!(massstaby >= 1))
            massstaby = 1;
        fehler(QStringLiteral("Maßstäbe < 1.0 !! |"), QStringLiteral("   OK   |"));
    }
    neuzeichnen();
}

// Takes one size field over into wert, which is in tenths of a mm while text, minimum and maximum
// are in mm. The result is ok carried on: it turns false once a value had to be corrected and
// stays false for later rows. With wert 25 and a maximum of 10, the text "12" stores 100 and
// returns false.
bool schriftgroessepruefen(const QString& text, double& wert, bool ok, double maximum, double minimum)
{
    // A size left as shown keeps its digits beyond the one decimal shown.
    double mm = wert / 10;
    // A text that is not a number counts as 0 and so ends up at the row's minimum.
    if (!feldzahl(text, mm, 1, mm))
        mm = 0;
    bool imbereich = true;
    // The negation sends a NaN to the minimum as well; with mm < minimum it would pass both tests
    // and be stored.
    if (!(mm >= minimum)) {
        mm = minimum;
        imbereich = false;
    } else if (mm > maximum) {
        mm = maximum;
        imbereich = false;
    }
    // An unchanged size is not written back, because dividing by 10 and multiplying again could
    // alter its last digits and make the caller see a change.
    if (mm != wert / 10)
        wert = mm * 10;
    return ok && imbereich;
}

// Rescales the second and third part of a text of the form "n #a#b#" and leaves the number n as it
// is. With the factors 0.5 and 1, "2 #1.5#3#" becomes "2 #0.750#3.000#". The result has the same
// form again, so it can be converted anew at the next change of size.
QString bezeichnungumrechnen(const QString& art, double faktorbezeichnung, double faktorhoehe)
{
    qint32 n = 0;
    double a = 0, b = 0;
    // The trimming matters here: the text is written with a blank before the first '#', which
    // would otherwise be part of the number.
    textzuint(getteilstring(art, 1, QLatin1Char('#')).trimmed(), n, true);
    textzureal(getteilstring(art, 2, QLatin1Char('#')).trimmed(), a, true);
    textzureal(getteilstring(art, 3, QLatin1Char('#')).trimmed(), b, true);
    a *= faktorbezeichnung;
    b *= faktorhoehe;
    return intzutext(n, 0) + QStringLiteral(" #") + realzutext(1, 3, a) + QStringLiteral("#") +
           realzutext(1, 3, b) + QStringLiteral("#");
}

// Edits eight text sizes in mm that are stored in tenths of a mm. A change of the first two sizes
// also rescales the label texts that hold factors relative to them.
void schriftgroesseneditor()
{
    struct Zeile {
        const char* text; ///< the row's label
        double* wert;     ///< the size in tenths of a mm
        double minimum;   ///< in mm
        double maximum;   ///< in mm
    };
    // The position in this table links label, edit field and variable. The rows are 28 apart and
    // start at 28, so the eighth stands at 224 and a ninth at 252 would run into the buttons at
    // 260.
    const std::array<Zeile, 8> zeilen = {{
        {"Schriftgröße Bezeichnungen (Profile und RS):", &schriftgroessebezeichnung, 2, 10},
        {"Schriftgröße Höhenangabe (Profile und RS):", &schriftgroessehoehen, 2, 6},
        {"Schriftgröße Text A1 (i.a. = 3 mm):", &schriftgroessetexta1, 0, 6},
        {"Schriftgröße Text A2 und Text B (i.a.= 2 mm):", &schriftgroessetexta2, 0, 6},
        {"Schriftgröße Text Verfüllung (i.a.= 2.5 mm):", &schriftgroesseverfuellung, 0, 6},
        {"Schriftgröße Tiefenbeschriftung (i.a. 2 mm):", &schriftgroessetiefen, 1, 3},
        {"Schriftgröße Texte links (i.a. 2 mm):", &schriftgroessetextelinks, 1, 4},
        {"Schriftgröße \"Homogenbereiche\":", &schriftgroessehomogenbereiche, 1.5, 4},
    }};
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Schriftgrößen"));
    d.darfwmpaint(true);
    d.add(0, -30, QStringLiteral("Editor Schriftgrößen"), 1);
    d.add(0, 0, QStringLiteral("Angaben in mm (in 0.5 mm Schritten)"), 1);
    std::array<int, 8> edit{};
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const int y = 28 + 28 * int(i);
        d.add(0, y, QString::fromUtf8(zeilen[i].text), 1);
        edit[i] = d.add(400, y, realzutext(4, 1, *zeilen[i].wert / 10), 3);
    }
    d.add(150, 260, QStringLiteral("&Abbruch   "), 7);
    const int ok = d.add(0, 260, QStringLiteral("&OK        "), 8);
    if (d.doit() != ok)
        return;
    aenderungbeginnen();
    // Kept before the loop overwrites both sizes; the factors further down need old and new
    // together.
    const double bezeichnungvorher = schriftgroessebezeichnung, hoehenvorher = schriftgroessehoehen;
    bool imbereich = true;
    // The flag goes in as an argument and comes back as the result, so a corrected row does not
    // keep the following rows from being read.
    for (size_t i = 0; i < zeilen.size(); ++i)
        imbereich = schriftgroessepruefen(d.gettxt(edit[i]), *zeilen[i].wert, imbereich, zeilen[i].maximum,
                                          zeilen[i].minimum);
    // Text A2 may not be larger than text A1. With A1 at 20 and A2 at 30, A2 is brought down to
    // 20, which counts as a correction too.
    if (schriftgroessetexta1 < schriftgroessetexta2) {
        schriftgroessetexta2 = schriftgroessetexta1;
        imbereich = false;
    }
    if (!imbereich)
        fehler(QStringLiteral("Eingabewert(e) korrigiert !!|"), QStringLiteral("  OK  |"));
    if (schriftgroessebezeichnung != bezeichnungvorher || schriftgroessehoehen != hoehenvorher) {
        // The sizes are at least 2 mm, so neither divisor is 0.
        const double fa = bezeichnungvorher / schriftgroessebezeichnung;
        // Old size over new size keeps the product of factor and size constant, so the labels keep
        // their measure. Going from 20 to 25 gives 0.8, and a factor of 1.5 becomes 1.2.
        const double fb = hoehenvorher / schriftgroessehoehen;
        artbezeichnunghoehestandard = bezeichnungumrechnen(artbezeichnunghoehestandard, fa, fb);
        for (int i = 1; i <= anzbohrprofile; ++i)
            if (bohrprofile[i])
                bohrprofile[i]->artbezeichnunghoehe =
                    bezeichnungumrechnen(bohrprofile[i]->artbezeichnunghoehe, fa, fb);
    }
    neuzeichnen();
}

// Edits the groundwater display. The form is built anew in each round, so that the colour button
// shows the colour chosen in the round before.
void grundwassereinstellen()
{
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, QStringLiteral("Grundwasser einstellen"));
        const int farbig = d.add(0, 0, QStringLiteral("Grundwasser farbig darstellen"), grundwasserfarbig);
        const int farbe = d.addfarbbutton(0, 28, QStringLiteral("&Grundwasserfarbe "), 9, QStringLiteral("DDD"),
                                          grundwasserfarbe.r, grundwasserfarbe.g, grundwasserfarbe.b);
        d.swapaktiv(farbig, farbe);
        d.add(0, 64, QStringLiteral("Stiftbreite [mm]:"), 1);
        const int breite = d.add(170, 64, realzutext(1, 2, grundwasserstiftbreite), 3);
        const int nur = d.add(0, 92, QStringLiteral("&nur abs. Höhe"), d.setze56(grundwasserhoehenangabe == 1));
        const int plus = d.add(150, 92, QStringLiteral("+ a&bs. Höhe"), d.setze56(grundwasserhoehenangabe == 2));
        d.verknoder(nur, plus);
        const int ausbau =
            d.add(20, 148, QStringLiteral("G&rundwasserabstich auf OK Ausbau beziehen"), grundwasserabstichokausbau);
        d.addumrahmung(0, 148, 40, 148, QStringLiteral("Profile mit Ausbau:"));
        const int ok = d.add(0, 196, QStringLiteral("&OK        "), 8);
        d.add(150, 196, QStringLiteral("&Abbruch   "), 7);
        // The colour button takes the fields over just as OK does. Otherwise switches and width
        // entered before the press would be lost when the form is rebuilt from the globals.
        const int knopf = d.doit();
        if (knopf != ok && knopf != farbe)
            return;
        // The groundwater values are part of the document.
        aenderungbeginnen();
        grundwasserfarbig = d.getbool56(farbig);
        grundwasserabstichokausbau = d.getbool56(ausbau);
        d.getdoub(breite, grundwasserstiftbreite);
        grundwasserstiftbreite = std::clamp(grundwasserstiftbreite, 0.0, 2.0);
        // Comparisons with a NaN are false, so it would come through the clamp unchanged; this
        // test turns it into 0.
        if (!(grundwasserstiftbreite >= 0))
            grundwasserstiftbreite = 0;
        // The absolute height alone is 1, the addition to the other text is 2, and 0 means that
        // neither is chosen.
        grundwasserhoehenangabe = d.getbool(nur) ? 1 : d.getbool(plus) ? 2 : 0;
        if (knopf == ok)
            break;
        farbdialog2(grundwasserfarbe.r, grundwasserfarbe.g, grundwasserfarbe.b, QString(), 0);
    }
    neuzeichnen();
}

// Edits colour and width of the standard pen and the eleven named pens. Widths are read back in
// each round; a colour button then opens the pen's own dialog, and the form is rebuilt from the
// changed pens.
void stifteaendern()
{
    struct Zeile {
        const char* text; ///< the colour button's text
        int stift;        ///< named pen 1..11, 0 the standard pen of the pen table
    };
    // The row number links button, width field and pen, while the pen number only picks the pen,
    // so rows may be reordered freely. Row 1, for example, is pen 10.
    static const std::array<Zeile, 12> zeilen = {{
        {"&Standard            ", 0},
        {"&Schneidkanten       ", 10},
        {"&Blattrand           ", 6},
        {"&Bohrprofile         ", 1},
        {"&Verfüllungen        ", 8},
        {"&Ausbauten           ", 9},
        {"&Rammsondierungen    ", 2},
        {"&Drucksondierungen   ", 3},
        {"&Messwertdiagramme   ", 4},
        {"&Mehrfachpegel       ", 5},
        {"&Gelände             ", 7},
        {"&Legenden            ", 11},
    }};
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, QStringLiteral("Stifte ändern"));
        d.add(0, 0, QStringLiteral("Farbe"), 1);
        d.add(250, 0, QStringLiteral("Breite [mm]"), 1);
        std::array<int, 12> knoepfe{}, breiten{};
        for (size_t k = 0; k < zeilen.size(); ++k) {
            const int s = zeilen[k].stift;
            // A named pen that does not exist keeps its row with a default colour and width 0, so
            // that the rows stay aligned; its input is ignored below.
            rcolor_ext f;
            if (s == 0)
                f = {stifttabelle[1].r, stifttabelle[1].g, stifttabelle[1].b};
            else if (stifte[size_t(s)])
                f = stifte[size_t(s)]->getfarbe();
            knoepfe[k] = d.addfarbbutton(0, 32 + 28 * int(k), QString::fromUtf8(zeilen[k].text), 9,
                                         QStringLiteral("DDD"), f.r, f.g, f.b);
        }
        const int fertig = d.add(0, 388, QStringLiteral("&fertig           "), 8);
        for (size_t k = 0; k < zeilen.size(); ++k) {
            const int s = zeilen[k].stift;
            const float b = s == 0 ? stifttabelle[1].penwidth : stifte[size_t(s)] ? stifte[size_t(s)]->getbreite() : 0;
            breiten[k] = d.add(250, 32 + 28 * int(k), realzutext(1, 2, b), 3);
        }
        const int knopf = d.doit();
        // The position of the pressed button in knoepfe is the table row. It is the end position
        // when the finish button was pressed, and the loop is left before it would be used.
        const auto gedrueckt = std::find(knoepfe.begin(), knoepfe.end(), knopf);
        if (knopf != fertig && gedrueckt == knoepfe.end())
            return; // Escape or the close box
        aenderungbeginnen();
        for (size_t k = 0; k < zeilen.size(); ++k) {
            float b = 0;
            const int s = zeilen[k].stift;
            // A negative width is refused with the range message: it would
            // reach the output files as it is.
            if (s == 0) {
                b = stifttabelle[1].penwidth;
                d.getsing_groessergleich_null(breiten[k], b);
                stifttabelle[1].penwidth = b;
            } else if (stifte[size_t(s)]) {
                b = stifte[size_t(s)]->getbreite();
                d.getsing_groessergleich_null(breiten[k], b);
                stifte[size_t(s)]->setbreite(b);
            }
        }
        if (knopf == fertig)
            break;
        const size_t k = size_t(gedrueckt - knoepfe.begin());
        const int s = zeilen[k].stift;
        if (s == 0)
            farbdialogstift(1, QStringLiteral("Standard"), 0);
        else if (stifte[size_t(s)])
            stifte[size_t(s)]->aenderedia();
    }
    neuzeichnen();
}

void gelaendelinieeinstellen()
{
    tdiajobu& d = *mydiajobu;
    const QString u = holeeinheitkurz();
    d.init(nullptr, QStringLiteral("Geländelinie einstellen"));
    const int zeigen = d.add(0, 0, QStringLiteral("Geländelinie &darstellen "), gelaendeliniedarstellen);
    d.add(0, 32, QStringLiteral("Geländelinie (links) [") + u + QStringLiteral("]  ="), 1);
    const int links = d.add(250, 32, realzutext(4, 1, gelaendelinielinks), 3);
    d.add(0, 60, QStringLiteral("Geländelinie (rechts) [") + u + QStringLiteral("] ="), 1);
    const int rechts = d.add(250, 60, realzutext(4, 1, gelaendelinierechts), 3);
    d.swapaktiv(zeigen, links);
    d.swapaktiv(zeigen, rechts);
    const int ok = d.add(0, 96, QStringLiteral("&OK        "), 8);
    d.add(150, 96, QStringLiteral("&Abbruch   "), 7);
    if (d.doit() != ok)
        return;
    // The terrain line is part of the document.
    aenderungbeginnen();
    gelaendeliniedarstellen = d.getbool56(zeigen);
    // With the line switched off the heights are not read, so the earlier ones are there again
    // when it is switched on. A negative height or a NaN becomes 0.
    if (gelaendeliniedarstellen == JA) {
        d.getdoub(links, gelaendelinielinks);
        d.getdoub(rechts, gelaendelinierechts);
        if (!(gelaendelinielinks >= 0))
            gelaendelinielinks = 0;
        if (!(gelaendelinierechts >= 0))
            gelaendelinierechts = 0;
    }
    neuzeichnen();
}

// Decides whether a layer of an older document gets its colour split by two main soil types, and
// marks it if so. The last word of the text must begin with a capital A to Z. With bodart 23 and
// 41 and the text "KIES, SAND" the groups are 2 and 4, and the layer is marked. The mark is only
// set here, never removed.
void altefarbteilungpruefen(lag& schicht)
{
    const int g1 = schicht.bodart[1] / 10;
    // Integer division drops the last digit, so 41 gives group 4, and a value below 10 gives 0,
    // meaning no second type.
    int g2 = schicht.bodart[2] / 10;
    if (g2 > 0) {
        const QString text = schicht.ftxt.trimmed();
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
        // A text of a single word has no second soil type at its end.
        if (blank < 0) {
            g2 = 0;
        } else {
            const QString letztes = text.mid(blank + 1);
            if (letztes.isEmpty() || letztes[0] < QLatin1Char('A') || letztes[0] > QLatin1Char('Z'))
                g2 = 0;
        }
    }
    // Two types of the same group, such as 23 and 27, need no split.
    if (g1 == g2)
        g2 = 0;
    if (g2 != 0)
        schicht.myzweihauptbodenartenvonhand = JA;
}

// Adds the switch and its two hint lines from y downwards and returns the switch's number. The
// switch is shown inactive, and the caller reads it back only if it is active, so mincadzuerst
// keeps its value.
int mincadschalterhinzufuegen(tdiajobu& d, int y)
{
    const int schalter = d.add(0, y, QStringLiteral("&MINCAD-Elemente zuerst zeichnen"), mincadzuerst);
    d.setzeaktiv(schalter, false);
    // The Mini-CAD's two hint lines, translated once here.
    d.add(0, y + 20, uebersetzedialogtext(QStringLiteral("Jetzt in Mini-CAD für jede Ebene einstellbar")), 1,
          1);
    d.add(0, y + 40,
          uebersetzedialogtext(QStringLiteral("(Ebenendialog in Mini-CAD / Knopf \"Darstellung\")")), 1, 1);
    return schalter;
}

void darstellungsformeinstellen()
{
    tdiajobu& d = *mydiajobu;
    // Taken before the first round, since each round stores the switch anew and the comparison
    // needs the value from the opening of the dialog.
    const int farbteilungvorher = bodenfarbenhauptbodenarten;
    for (;;) {
        d.init(nullptr, QStringLiteral("Darstellungsform"));
        const int hgein = d.add(0, 0, QStringLiteral("&Hintergrundfarbe"), hintergrundfarbeein);
        const int hgfarbe = d.addfarbbutton(240, 0, QStringLiteral("&wählen   "), 9, QStringLiteral("DDD"),
                                            hintergrundfarbe.r, hintergrundfarbe.g, hintergrundfarbe.b);
        d.swapaktiv(hgein, hgfarbe);
        const int fuellung = d.add(0, 28, QStringLiteral("&Farbfüllung für Profile"), farbfuellungprofile);
        const int schneid = d.add(0, 56, QStringLiteral("mit &Schneidkanten"), mitschneidkanten);
        const int plot = d.add(200, 56, QStringLiteral("mit &Plotkanten"), mitplotkanten);
        const int mincad = mincadschalterhinzufuegen(d, 84);
        const int untergrund = d.add(0, 152, QStringLiteral("Hintergrund unter Text löschen"), textuntergrundloeschen);
        const int schlag =
            d.add(0, 180, QStringLiteral("Schlagzahlen > max. Schlagzahl beschriften"), schlagzahluebermaxbeschriften);
        const int gwramm = d.add(0, 208, QStringLiteral("Grundwasser bei Rammsondierungen eintragen"),
                                 grundwasserbeirammsondierungen);
        d.add(0, 236, QStringLiteral("Füllungsgrad:"), 1);
        // The list counts from 1 and the stored value from 0: "mittel" is entry 3 and is stored as
        // 2. The evaluation undoes the shift, and the length unit works the same way.
        const int grad = d.addcombo(150, 236, QStringLiteral("sehr schwach|schwach|mittel|stark|sehr stark|"), 150,
                                    150, fuellungsgrad + 1);
        d.add(0, 264, QStringLiteral("Zufallsgenerator:"), 1);
        QString zufall = QStringLiteral("immer neu|");
        for (int n = 1; n <= 40; ++n)
            zufall += QStringLiteral("V ") + QString::number(n) + QLatin1Char('|');
        // Entry 1 stands for 0, a new sequence each time, and "V n" stands for the value n at
        // entry n + 1. A negative stored value also shows entry 1.
        const int zufallsliste = d.addcombo(150, 264, zufall, 150, 200, std::max(1, zufallsgenerator + 1));
        const int texte = d.add(0, 292, QStringLiteral("Bohrprofilte&xte eintragen"), bohrprofiltexteeintragen);
        const int tiefen = d.add(200, 292, QStringLiteral("Tiefen eintragen"), tiefeneintragen);
        const int konsistenz = d.add(0, 320, QStringLiteral("&Konsistenzen eintragen"), konsistenzeneintragen);
        const int signaturen = d.add(200, 320, QStringLiteral("S&ignaturen eintragen"), signatureneintragen);
        const int din = d.add(0, 348, QStringLiteral("Lagerungsdichten nach DIN 4023:2006-02"), lagerungsdichtedin);
        d.swapaktiv(konsistenz, din);
        const int hohlkreis = d.add(0, 376, QStringLiteral("Lockere Lagerung mit \"Hohlkreis\" (nicht DIN-konform)"),
                                    lockerelagerunghohlkreis);
        // The three switches form a chain: consistencies govern the DIN switch, which governs this
        // one. The evaluation follows the same nesting.
        d.swapaktiv(din, hohlkreis);
        const int messlatten =
            d.add(0, 404, QStringLiteral("Messlatten &vor Schichtpolygonen zeichnen"), messlattenvorschichtpolygonen);
        d.addumrahmung(0, 0, 60, 404, QStringLiteral("Ausgabe einstellen"));
        const int benennung = d.add(0, 464, QStringLiteral("&Benennung auf"), benennungauf);
        const int benennungwert = d.add(200, 464, realzutext(6, 2, benennungaufwert), 3);
        d.swapaktiv(benennung, benennungwert);
        const int hoehe = d.add(0, 492, QStringLiteral("&Höhenangabe auf"), hoehenangabeauf);
        const int hoehewert = d.add(200, 492, realzutext(6, 2, hoehenangabeaufwert), 3);
        d.swapaktiv(hoehe, hoehewert);
        d.add(0, 520, QStringLiteral("Text vor den Höhen:"), 1);
        QString vorhoehen;
        festelaenge(vorhoehen, textvorhoehen, 25);
        const int vortext = d.addlang(200, 520, vorhoehen, 4, 15, 25);
        d.add(0, 548, QStringLiteral("Stellen \"Tiefe\""), 1);
        // The entries are the digit counts themselves, so no shift is needed, but the clamp keeps
        // the selection within the list.
        const int stellen = d.addcombo(200, 548, QStringLiteral("1|2|3|"), 60, 100, std::clamp(stellentiefe, 1, 3), 1);
        d.addumrahmung(0, 464, 60, 548, QStringLiteral("Bodenprofile, Rammsondierungen, usw."));
        const int farbteilung =
            d.add(0, 596, QStringLiteral("Bodenfarben der zwei Hauptbodenarten verwenden"), bodenfarbenhauptbodenarten);
        QString erklaerung;
        const char* zeilen[] = {"Bei aktiviertem Schalter werden im Bodenprofil die Bodenfarben",
                                "der beiden Hauptbodenarten verwendet (Farbteilung).",
                                "",
                                "Um die Kompatibilität zu wahren, wird beim Laden alter Dateien",
                                "der Schalter deaktiviert. Die farbgeteilte Profildarstellung bei zwei",
                                "Hauptbodenarten erfolgt dann nur nach einer programminternen Prüfung,",
                                "ob zwei großgeschriebene Bodenartbeschreibungen am Anfang und",
                                "Ende der Langtextzeile A1 vorhanden sind."};
        // Each line is translated by itself and the lines are joined by a carriage return. The
        // empty one is not translated but still gets its separator, which leaves a blank line.
        for (size_t i = 0; i < std::size(zeilen); ++i) {
            if (i > 0)
                erklaerung += QLatin1Char('\r');
            if (*zeilen[i])
                erklaerung += uebersetzedialogtext(QString::fromUtf8(zeilen[i]));
        }
        d.addinfomessage(375, 596, QStringLiteral("?"), erklaerung, 1);
        d.add(0, 640, QStringLiteral("Längeneinheit:"), 1);
        const int einheit = d.addcombo(200, 640, holeeinheitenliste(), 150, 150, laengeneinheit + 1, 1);
        d.add(150, 676, QStringLiteral("&Abbruch  "), 7);
        const int ok = d.add(0, 676, QStringLiteral("&OK       "), 8);
        const int knopf = d.doit();
        if (knopf != ok && knopf != hgfarbe)
            return;
        if (myrueckgaengig)
            myrueckgaengig->undospeichern(true);
        bodenfarbenhauptbodenarten = d.getbool56(farbteilung);
        // Older layers are looked at only when the switch has gone from off to on and the user
        // agrees. Profiles, layer tables and single layers may be absent, hence the three tests.
        if (bodenfarbenhauptbodenarten != farbteilungvorher && bodenfarbenhauptbodenarten == JA &&
            meldungbestaetigenok(QStringLiteral("Alte Farbteilung übernehmen ?")))
            for (int p = 1; p <= anzbohrprofile; ++p)
                if (bohrprofile[p] && bohrprofile[p]->schicht)
                    for (int i = 1; i <= bohrprofile[p]->schct; ++i)
                        if ((*bohrprofile[p]->schicht)[i])
                            altefarbteilungpruefen(bohrprofile[p]->lage(i));
        hintergrundfarbeein = d.getbool56(hgein);
        farbfuellungprofile = d.getbool56(fuellung);
        mitschneidkanten = d.getbool56(schneid);
        mitplotkanten = d.getbool56(plot);
        textuntergrundloeschen = d.getbool56(untergrund);
        if (d.nristaktiv(mincad))
            mincadzuerst = d.getbool56(mincad);
        schlagzahluebermaxbeschriften = d.getbool56(schlag);
        fuellungsgrad = std::max(1, d.getcombo(grad)) - 1;
        zufallsgenerator = std::max(1, d.getcombo(zufallsliste)) - 1;
        bohrprofiltexteeintragen = d.getbool56(texte);
        tiefeneintragen = d.getbool56(tiefen);
        konsistenzeneintragen = d.getbool56(konsistenz);
        // Switches lower in the chain are read only while those above are on; otherwise they keep
        // their earlier values. The DIN check runs only with DIN densities on and the hollow
        // circle off.
        if (konsistenzeneintragen == JA) {
            lagerungsdichtedin = d.getbool56(din);
            if (lagerungsdichtedin == JA) {
                lockerelagerunghohlkreis = d.getbool56(hohlkreis);
                if (lockerelagerunghohlkreis == NEIN)
                    pruefelagerungdin4023();
            }
        }
        signatureneintragen = d.getbool56(signaturen);
        grundwasserbeirammsondierungen = d.getbool56(gwramm);
        benennungauf = d.getbool56(benennung);
        messlattenvorschichtpolygonen = d.getbool56(messlatten);
        if (benennungauf == JA)
            d.getdoub(benennungwert, benennungaufwert);
        hoehenangabeauf = d.getbool56(hoehe);
        if (hoehenangabeauf == JA)
            d.getdoub(hoehewert, hoehenangabeaufwert);
        // Cut to the same 25 characters that the field is built with.
        textvorhoehen = d.gettxt(vortext).trimmed().left(25);
        laengeneinheit = std::max(1, d.getcombo(einheit)) - 1;
        stellentiefe = std::clamp(d.getcombo(stellen), 1, 3);
        // Runs after all fields are stored, so the next round shows the new colour together with
        // the other input.
        if (knopf == hgfarbe)
            farbdialog(hintergrundfarbe.r, hintergrundfarbe.g, hintergrundfarbe.b,
                       QStringLiteral("Hintergrund"), 0);
        datengesichert = false;
        if (knopf == ok)
            break;
    }
    neuzeichnen();
}

// Has to run before these command numbers can reach the dialogs. The checking and conversion
// functions above are helpers of the dialogs and get no number.
void einstellungsdialogeanmelden()
{
    befehlersetzen(501, darstellungsformeinstellen);
    befehlersetzen(2001, blattdialog);
    befehlersetzen(504, schriftgroesseneditor);
    befehlersetzen(505, stifteaendern);
    befehlersetzen(506, grundwassereinstellen);
    befehlersetzen(507, gelaendelinieeinstellen);
}
