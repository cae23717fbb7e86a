// The property dialog `edit` of the drawing objects: its common frame, the
// dialog of lines, rectangles and circles and the dialog of texts. Polygons,
// curves and the vertex dialog are in cad/dialogpolygon.cpp.
#include "cad/dialogobjekt.h"

#include "base/dateien.h"
#include "base/farbdialog.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/dialoghilfen.h"
#include "cad/diagramm.h"
#include "cad/dialogkoordinaten.h"
#include "cad/objekt.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace objektdialog
{

// Builds the closing block of a property dialog and keeps the control numbers in its members, so
// lesen must be called on the same instance after doit. The y passed in is the first row; without
// mitrahmen it comes back on the button row, with it below the frame.
void Aktionen::hinzufuegen(tdiajobu& d, int& y, bool alsstandardan, bool getstandardan, qint32 hinvor,
                           bool mitrahmen)
{
    const int von = y;
    // A check box is created ticked with kind 5 and unticked with 6. The present flags go in, so a
    // tick made before a colour button was pressed is still there when the dialog is built again.
    alsstandard = d.add(0, y, QStringLiteral("als Sta&ndard setzen"), alsstandardan ? 5 : 6);
    getstandard = d.add(200, y, QStringLiteral("Stan&dard übernehmen"), getstandardan ? 5 : 6);
    d.verknoder(alsstandard, getstandard);
    y += kZeile;
    // The order of the five fixed entries is part of the contract of hinvor: entry minus 1 is its
    // value, and the layers follow from entry 6 on. A hinvor of 6 preselects entry 7, the second
    // layer.
    const QString liste =
        uebersetzedialogtext(QStringLiteral("nicht bewegen|nach hinten|nach vorne|zurück|vor|")) + getebenenauswahl();
    bewegen = d.addcombo(200, y, liste, getebenencombobreite(), getebenencombohoehe(), std::max(hinvor, 0) + 1, 1);
    y += kZeile;
    ok = d.add(0, y, QStringLiteral("&OK        "), 8);
    abbruch = d.add(150, y, QStringLiteral("&Abbruch   "), 7);
    loeschen = d.add(300, y, QStringLiteral("&löschen   "), 9);
    if (mitrahmen)
        rahmen(d, von, y, QStringLiteral("Aktionen"));
}

// Counterpart of hinzufuegen. List entries count from 1, so entry 1 gives hinvor 0 (stay); a
// result below 1 is also taken as 0.
void Aktionen::lesen(const tdiajobu& d, bool& alsstandardaus, bool& getstandardaus, qint32& hinvor) const
{
    alsstandardaus = d.getbool(alsstandard);
    getstandardaus = d.getbool(getstandard);
    hinvor = std::max(d.getcombo(bewegen) - 1, 0);
}

// The field is preset with the text form of the value; datumlesen is its counterpart for reading
// it back.
int datumsfeld(tdiajobu& d, int x, int y, double tage)
{
    return d.addlang(x, y, datumzeitzutext(tage), 4, 17, 25, 1);
}

// Returns false when datumzeitlesen rejects the text; the callers then show the error message.
bool datumlesen(const tdiajobu& d, int nr, double& tage)
{
    const QString text = d.gettxt(nr);
    // Text that still equals the control's stored text leaves tage as it is. Without this,
    // pressing OK would replace the value by what its text form can express. Line breaks are taken
    // out of the stored text before the comparison.
    if (text == QString(d.control(nr).stri_fest).remove(u'\n'))
        return true;
    return ::datumzeitlesen(text, tage);
}

int datumsinfo(tdiajobu& d, int x, int y)
{
    return d.addinfomessage(x, y, QStringLiteral("?"), QStringLiteral("dd.mm.yyyy hh:mm:ss"), 1);
}

// Length and angle come from the raw differences of the coordinates, without the ratio of the axis
// scales. A line from (0, 0) to (3, 4) gets L = 5 and W = 53.13 degrees.
QString linientitel(const tlinie_mincad& l)
{
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    // Coinciding end points have no direction and are shown with 0. Otherwise atan2 gives an angle
    // between -180 and 180 degrees, so a line pointing straight down has -90.
    const double w = (dx == 0 && dy == 0) ? 0.0 : std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    return uebersetzedialogtext(QStringLiteral("Linie (L = ")) + realzutext(1, 4, std::hypot(dx, dy)) +
           QStringLiteral(" / W = ") + realzutext(1, 2, w) + QStringLiteral(" °)");
}

// Only the word is translated; the unit and the ending are appended as they are.
QString beschriftung(const QString& wort, const QString& einheit, const QString& ende)
{
    return uebersetzedialogtext(wort) + einheit + ende;
}

// Expects y on the last row of the block, not below it, and moves it on to the first row of the
// next block. A caller that has already added kZeile after its last row gets a frame one row too
// tall.
void rahmen(tdiajobu& d, int von, int& y, const QString& titel)
{
    d.addumrahmung(0, von, kRahmenbreite, y, titel);
    y += kRahmenabstand;
}

QString stilmarke(qint32 slot)
{
    const auto& f = schriftarten[size_t(slot)];
    if (!f)
        return QString();
    // 400 is the usual weight of a normal font, so only heavier ones count as bold.
    const bool kursiv = f->italic != 0, fett = f->weight > 400;
    if (kursiv && fett)
        return QStringLiteral(" (k, f)");
    if (kursiv)
        return QStringLiteral(" (k)");
    if (fett)
        return QStringLiteral(" (f)");
    return QString();
}

// Fills the list text and schriftslots in step: list entry e, counted from 1, stands for
// schriftslots[e - 1]. With sets 3 and 7 loaded the slots are {1, 3, 7}, and entry 2 means slot 3.
QString textschriftliste(std::vector<qint32>& schriftslots)
{
    // The first entry shows the name of character set 0 but stands for slot 1. It is added even
    // without that set, so schriftslots holds at least one element, which edittext relies on when
    // it searches from the second one.
    const t_char_vec* null = zeichensatz(0);
    QString liste = (null ? filePart(null->charname) : QString()) + u'|';
    schriftslots = {1};
    for (qint32 n = 2; n <= 25; ++n) {
        const t_char_vec* z = zeichensatz(n);
        // Slots that are not loaded are skipped in both list and vector; this is why an entry
        // number can't be used as a slot number.
        if (!z || !z->charsetgeladen)
            continue;
        liste += filePart(z->charname) + stilmarke(n) + u'|';
        schriftslots.push_back(n);
    }
    return liste;
}

} // namespace objektdialog

using namespace objektdialog;

namespace
{

/// The line, rectangle and circle dialog.
bool editlinie(tobjekt_mincad& o, const QString& kx, const QString& ky, double my_mx, bool& loeschen,
               bool& alsstandard, bool& getstandard, bool& inpolywand, qint32& hinvor, qint32 x_als_datum)
{
    tlinie_mincad& l = *o.linie;
    // Taken once before the loop, because l refers to the object itself and each pass writes into
    // it. Cancel in a later pass therefore also undoes colours, swapped ends and coordinates from
    // the passes before.
    const tlinie_mincad sicherung = l;
    const bool kreis = l.tuep == tuep_kreis || l.tuep == tuep_kreisgefuellt;
    const bool rechteck = l.tuep == tuep_rechteck || l.tuep == tuep_rechteckgefuellt;
    const bool linie = !kreis && !rechteck;
    // A circle shows its centre and radius as plain numbers even when x values are dates.
    const bool datum = x_als_datum == 5 && !kreis;
    // The ratio is used as a divisor when the radius is written back, so 0, infinity and NaN are
    // replaced by 1.
    const double mx = (my_mx != 0 && std::isfinite(my_mx)) ? my_mx : 1.0;
    tdiajobu& d = *mydiajobu;
    // Each pass builds the dialog anew from l. The buttons for colour, swapping, polar and offset
    // input end a pass without leaving the loop, so their result shows up in the title and the
    // fields.
    for (;;) {
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        QString titel;
        if (kreis) {
            titel = uebersetzedialogtext(QStringLiteral("Kreis "));
        } else if (rechteck) {
            titel = uebersetzedialogtext(QStringLiteral("Rechteck (H/B = ")) + realzutext(1, 4, std::abs(dy)) + u'/' +
                    realzutext(1, 4, std::abs(dx)) + QStringLiteral(") ");
        } else {
            titel = linientitel(l);
        }
        d.init(nullptr, titel + koordtextverbinden(kx, ky) + getebenennrtext(o.ebene), 1);
        int y = 0;
        const int koordvon = y;
        // Numbers of controls that this kind of object doesn't get stay 0; the fill box is tested
        // for that before it is read.
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0, polygon = 0, fuellen = 0, polar = 0, delta = 0;
        if (kreis) {
            d.add(0, y, beschriftung(QStringLiteral("xm "), kx, QStringLiteral(" :")), 1, 1);
            x1 = d.add(60, y, realzutext(8, 3, l.x1), 3);
            d.add(200, y, beschriftung(QStringLiteral("ym "), ky, QStringLiteral(" :")), 1, 1);
            y1 = d.add(260, y, realzutext(8, 3, l.y1), 3);
            y += kZeile;
            d.add(0, y, beschriftung(QStringLiteral("Radius "), kx, QStringLiteral(" :")), 1, 1);
            // Point 1 is the centre and point 2 lies on the circle. The x distance is scaled by mx
            // before the length is taken: dx = 3, dy = 0 and mx = 2 give a radius of 6.
            radius = d.add(100, y, realzutext(8, 3, std::hypot(dx * mx, dy)), 3);
        } else {
            for (int p = 1; p <= 2; ++p) {
                const double xw = p == 1 ? l.x1 : l.x2, yw = p == 1 ? l.y1 : l.y2;
                const QString nr = QString::number(p);
                // The references choose which pair of control numbers this row fills, so that both
                // rows share one loop body.
                int& xe = p == 1 ? x1 : x2;
                int& ye = p == 1 ? y1 : y2;
                if (datum) {
                    d.add(0, y, QStringLiteral("x") + nr + u':', 1, 1);
                    xe = datumsfeld(d, 30, y, xw);
                    datumsinfo(d, 190, y);
                    d.add(230, y, QStringLiteral("y") + nr + u' ' + ky + QStringLiteral(" :"), 1, 1);
                    ye = d.add(300, y, realzutext(10, 4, yw), 3);
                } else {
                    d.add(0, y, QStringLiteral("x") + nr + u' ' + kx + QStringLiteral(" :"), 1, 1);
                    xe = d.add(60, y, realzutext(10, 4, xw), 3);
                    d.add(200, y, QStringLiteral("y") + nr + u' ' + ky + QStringLiteral(" :"), 1, 1);
                    ye = d.add(260, y, realzutext(10, 4, yw), 3);
                }
                // After the second row y stays where it is, so that the step below the branches
                // serves circles and two-point shapes alike.
                if (p == 1)
                    y += kZeile;
            }
        }
        y += kZeile;
        if (linie) {
            polar = d.add(0, y, QStringLiteral("in &Polarkoordinaten "), 9);
            delta = d.add(200, y, QStringLiteral("in &Delta Koordinaten"), 9);
            rahmen(d, koordvon, y, QStringLiteral("Manipulation"));
        } else {
            polygon = d.add(0, y, QStringLiteral("in &Polygon umwandeln"), 9);
            const bool gefuellt = l.tuep == tuep_rechteckgefuellt || l.tuep == tuep_kreisgefuellt;
            fuellen = d.add(300, y, QStringLiteral("&füllen  "), gefuellt ? 5 : 6);
            y += kRahmenabstand;
        }
        const int stiftvon = y;
        const int farbe = d.addfarbbutton(0, y, QStringLiteral("Far&be     "), 9, QStringLiteral("DDD"), l.myrgb.r,
                                          l.myrgb.g, l.myrgb.b);
        d.add(200, y, QStringLiteral("Stiftbreite [mm]:"), 1);
        const int breite = d.add(320, y, realzutext(6, 2, l.penw), 3);
        y += kZeile;
        const int strichel = d.addcombo(0, y, QStringLiteral("durchgezogen|gestrichelt|strichpunktiert|punktiert|"),
                                        150, 100, std::clamp(l.artstrichel, 0, 3) + 1);
        d.add(200, y, QStringLiteral("Länge [mm]:"), 1);
        const int laenge = d.add(320, y, realzutext(4, 1, l.strichellaenge), 3);
        rahmen(d, stiftvon, y, QStringLiteral("Strichelung"));
        int art = 0, groesse = 0, pfeile = 0, striche = 0, umdrehen = 0;
        if (linie) {
            const int artvon = y;
            // List entries are one higher than the stored line kind. The ranges below count
            // entries: 2 to 6 are the dimension lines with 1 to 5 decimals, and entry 1 is the
            // plain line.
            const int eintrag = getlinienart(l.mybits1) + 1;
            art = d.addcombo(0, y,
                             QStringLiteral("normale Linie|Maßlinie 1 Stelle|Maßlinie 2 Stellen|Maßlinie 3 Stellen|"
                                            "Maßlinie 4 Stellen|Maßlinie 5 Stellen|Pfeil (Anfang)|Pfeil (Ende)|"
                                            "zwei Pfeile|Geländelinie|Böschungslinie|Schraffurlinie|"
                                            "\"Graslinie\"|Höhensymbol|GW-Symbol|"),
                             150, 400, eintrag);
            const int groessetext = d.add(220, y, QStringLiteral("Größe [mm]"), 1);
            // rmag holds tenths of a millimetre: 25 is shown as 2.5.
            groesse = d.add(340, y, realzutext(4, 1, l.rmag * 0.1), 3);
            y += kZeile;
            pfeile = d.add(0, y, QStringLiteral("mit Maß&pfeilen"), getmitmasspfeilen(l.mybits1));
            striche = d.add(200, y, QStringLiteral("mit Maß&strichen"), getmitmassstrichen(l.mybits1));
            y += kZeile;
            umdrehen = d.add(0, y, QStringLiteral("&umdrehen     "), 9);
            const bool mass = eintrag >= 2 && eintrag <= 6;
            for (int c : {pfeile, striche}) {
                // The first call sets the state at opening, the second ties the control to the
                // entries 2 to 6 of the line kind list. Both must describe the same entries, or
                // the state at opening disagrees with the one after a new choice.
                d.setzeaktiv(c, mass);
                d.swapaktivlistcombo(art, 2, 6, c);
            }
            for (int c : {groessetext, groesse, umdrehen}) {
                d.setzeaktiv(c, eintrag != 1);
                d.swapaktivlistcombo(art, 2, 15, c);
            }
            rahmen(d, artvon, y, QStringLiteral("Linienart"));
        }
        Aktionen aktionen;
        aktionen.hinzufuegen(d, y, alsstandard, getstandard, hinvor, true);
        const int knopf = d.doit();
        // A negative result, which belongs to no button, is treated like Cancel.
        if (knopf == aktionen.abbruch || knopf < 0) {
            l = sicherung;
            return false;
        }
        aktionen.lesen(d, alsstandard, getstandard, hinvor);
        // Deleting returns before the fields are read, so values typed in this pass don't reach
        // the object.
        if (knopf == aktionen.loeschen) {
            loeschen = true;
            return true;
        }
        // The values, read back before any button acts.
        if (kreis) {
            double xm = l.x1, ym = l.y1, r = std::hypot(dx * mx, dy);
            d.getdoub(x1, xm);
            d.getdoub(y1, ym);
            d.getdoub(radius, r);
            l.x1 = xm;
            l.y1 = ym;
            l.y2 = ym;
            // Reverses the scaling used for the display and puts point 2 level with the centre, to
            // its right. With xm = 10, r = 6 and mx = 2 it lands at x = 13, which shows as radius
            // 6 again.
            l.x2 = xm + r / mx;
        } else {
            double xa = l.x1, xb = l.x2;
            // Both dates are read into local values first, so one bad date leaves both x values of
            // the line alone. The dialog then opens again from l, without the other entries of
            // this pass.
            if (datum && !(datumlesen(d, x1, xa) && datumlesen(d, x2, xb))) {
                meldungfehler(QStringLiteral("Datum fehlerhaft"));
                continue;
            }
            if (!datum) {
                d.getdoub(x1, xa);
                d.getdoub(x2, xb);
            }
            l.x1 = xa;
            l.x2 = xb;
            d.getdoub(y1, l.y1);
            d.getdoub(y2, l.y2);
        }
        if (fuellen != 0) {
            const bool an = d.getbool(fuellen);
            l.tuep = kreis ? (an ? tuep_kreisgefuellt : tuep_kreis) : (an ? tuep_rechteckgefuellt : tuep_rechteck);
        }
        d.getsing(breite, l.penw);
        l.penw = std::min(l.penw, 10.0f);
        // Filled shapes may keep a negative pen width down to -5, and anything below becomes -1;
        // other shapes are raised to 0. So -3 stays -3 on a filled circle but becomes 0 on a line.
        if (l.tuep == tuep_rechteckgefuellt || l.tuep == tuep_kreisgefuellt) {
            if (l.penw < -5)
                l.penw = -1;
        } else if (l.penw < 0) {
            l.penw = 0;
        }
        l.artstrichel = std::max(d.getcombo(strichel) - 1, 0);
        d.getsing(laenge, l.strichellaenge);
        // A dash pattern needs a positive length; with 0 or less the line becomes solid, whatever
        // the list says.
        if (l.strichellaenge <= 0) {
            l.artstrichel = 0;
            l.strichellaenge = 0;
        }
        if (linie) {
            // The bits are rebuilt from zero so that arrow and tick flags of the former kind don't
            // linger. The kind has to be set first, because the tests that follow read it from the
            // same bits.
            l.mybits1 = 0;
            setlinienart(l.mybits1, d.getcombo(art) - 1);
            const bool mass = istmasslinie(l.mybits1);
            if (mass || istpfeillinie(l.mybits1) || istgelaendelinie(l.mybits1) || istboeschungslinie(l.mybits1) ||
                istsymbollinie(l.mybits1)) {
                double g = l.rmag * 0.1;
                d.getdoub(groesse, g);
                // Back to tenths of a millimetre, limited to 10 mm: 2.5 is stored as 25, and 12 as
                // 100. Kinds that fail the test above keep their old rmag.
                l.rmag = float(std::clamp(g * 10.0, 0.0, 100.0));
            }
            if (mass) {
                setmitmasspfeilen(l.mybits1, d.getbool56(pfeile));
                setmitmassstrichen(l.mybits1, d.getbool56(striche));
            }
        }
        if (knopf == umdrehen) {
            std::swap(l.x1, l.x2);
            std::swap(l.y1, l.y2);
        } else if (knopf == polar) {
            // The result isn't needed: the coordinate dialogs leave the values alone on Cancel,
            // and the next pass shows whatever l holds then.
            polarkoordinateneingeben(l.x1, l.y1, l.x2, l.y2, kx);
        } else if (knopf == delta) {
            deltakoordinateneingeben(l.x1, l.y1, l.x2, l.y2, kx);
        } else if (knopf == farbe) {
            farbdialog(l.myrgb.r, l.myrgb.g, l.myrgb.b, QStringLiteral("Linie"), 0);
        } else if (knopf == polygon) {
            // The conversion is left to the caller; l already holds the values typed in this pass.
            inpolywand = true;
            return true;
        } else {
            return true;
        }
    }
}

/// The text dialog.
bool edittext(tobjekt_mincad& o, const QString& kx, const QString& ky, bool& loeschen, bool& alsstandard,
              bool& getstandard, qint32& hinvor, qint32 x_als_datum)
{
    ttexte_mincad& t = *o.texte;
    // As in editlinie, one copy from before the first pass serves Cancel in every later one.
    const ttexte_mincad sicherung = t;
    const bool datum = x_als_datum == 5;
    // The date field is wider than a number field, so the y label and field move right by this
    // much.
    const int dx = datum ? 25 : 0;
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, uebersetzedialogtext(QStringLiteral("Text")) + getebenennrtext(o.ebene), 1);
        int y = 0;
        const int textvon = y;
        const int text = d.addlang(0, y, strauffuellen(t.s_s_t, 200), 4, 45, 200);
        y += kZeile;
        std::vector<qint32> schriftslots;
        const QString liste = textschriftliste(schriftslots);
        // The search starts at the second element because slot 1 is also the fallback. With slots
        // {1, 3, 7}, set 7 selects entry 3; set 5, which isn't in the list, selects entry 1, and
        // OK then stores slot 1.
        const auto gefunden = std::find(schriftslots.begin() + 1, schriftslots.end(), qint32(t.chsetnr));
        const int eintrag = gefunden == schriftslots.end() ? 1 : int(gefunden - schriftslots.begin()) + 1;
        const int schrift = d.addcombo(0, y, liste, 200, 120, eintrag, 1);
        y += kZeile;
        d.add(0, y, QStringLiteral("x ") + kx + QStringLiteral(" :"), 1, 1);
        const int x = datum ? datumsfeld(d, 35, y, t.x1) : d.add(75, y, realzutext(9, 3, t.x1), 3);
        d.add(200 + dx, y, QStringLiteral("y ") + ky + QStringLiteral(" :"), 1, 1);
        const int yfeld = d.add(275 + dx, y, realzutext(8, 3, t.y1), 3);
        y += kZeile;
        d.add(0, y, QStringLiteral("Schriftgröße [mm]:"), 1);
        const int gross = d.add(160, y, realzutext(6, 1, t.gross), 3);
        d.add(250, y, QStringLiteral("Winkel:"), 1);
        const int wink = d.add(325, y, realzutext(5, 1, t.wink), 3);
        y += kZeile;
        const qint32 ausrichtung = gettextausrichtung(t.mytbits1);
        const int links = d.add(0, y, QStringLiteral("l&inksbündig "), ausrichtung == 0 ? 5 : 6);
        const int mitte = d.add(130, y, QStringLiteral("&zentriert   "), ausrichtung == 1 ? 5 : 6);
        const int rechts = d.add(260, y, QStringLiteral("&rechtsbündig"), ausrichtung == 2 ? 5 : 6);
        // The group is named by its first and last box only, so the three boxes have to be added
        // one directly after the other.
        d.nureiner(1, 1, links, rechts);
        y += kZeile;
        const int kasten = d.add(0, y, QStringLiteral("mit &Kasten"), gettextmitkasten(t.mytbits1));
        const int hintergrund =
            d.add(150, y, QStringLiteral("&Hintergrund löschen"), gettexthintergrundloeschen(t.mytbits1));
        y += kZeile;
        const int farbe =
            d.addfarbbutton(0, y, QStringLiteral("Far&be     "), 9, QStringLiteral("DDD"), t.ro, t.gr, t.bl);
        rahmen(d, textvon, y, QStringLiteral("Text"));
        Aktionen aktionen;
        aktionen.hinzufuegen(d, y, alsstandard, getstandard, hinvor, true);
        const int knopf = d.doit();
        if (knopf == aktionen.abbruch || knopf < 0) {
            t = sicherung;
            return false;
        }
        aktionen.lesen(d, alsstandard, getstandard, hinvor);
        if (knopf == aktionen.loeschen) {
            loeschen = true;
            return true;
        }
        const int e = d.getcombo(schrift);
        t.chsetnr = quint8(e >= 1 && e <= int(schriftslots.size()) ? schriftslots[size_t(e - 1)] : 1);
        QString s = d.gettxt(text);
        // Takes off blanks at the end, including any the user typed there; blanks at the front
        // stay.
        while (s.endsWith(u' '))
            s.chop(1);
        t.s_s_t = s;
        if (datum) {
            if (!datumlesen(d, x, t.x1))
                meldungfehler(QStringLiteral("Datum fehlerhaft"));
        } else {
            d.getdoub(x, t.x1);
        }
        d.getdoub(yfeld, t.y1);
        d.getsing(gross, t.gross);
        t.gross = std::min(t.gross, 33.0f);
        // Rebuilt from zero, then alignment, box and background are set from the controls. If
        // neither the left nor the centre box is ticked, the text is right-aligned.
        t.mytbits1 = 0;
        settextausrichtung(t.mytbits1, d.getbool(links) ? 0 : d.getbool(mitte) ? 1 : 2);
        settextmitkasten(t.mytbits1, d.getbool56(kasten));
        settexthintergrundloeschen(t.mytbits1, d.getbool56(hintergrund));
        d.getsing(wink, t.wink);
        // All fields are stored by now, so text typed before the colour button was pressed
        // reappears in the next pass.
        if (knopf == farbe) {
            farbdialog(t.ro, t.gr, t.bl, QStringLiteral("Text"), 0);
            continue;
        }
        return true;
    }
}

} // namespace

// Passes the object to the dialog for its kind. Only the line dialog needs my_mx and can set
// inpolywand; polygons and curves get no x_als_datum.
bool edit(tobjekt_mincad& o, const void* hhwnd, const QString& koordtextx, const QString& koordtexty, double my_mx,
          bool& loeschen, bool& alsstandard, bool& getstandard, bool& inpolywand, qint32& hinvor,
          qint32 x_als_datum)
{
    Q_UNUSED(hhwnd);
    if (o.geloescht)
        return false;
    // The reset has to come before the dialogs, since they use alsstandard, getstandard and hinvor
    // as input too: the action block presets its controls from them.
    loeschen = false;
    alsstandard = false;
    getstandard = false;
    inpolywand = false;
    hinvor = 0;
    switch (o.art) {
    case tcollecart::cl_linie_:
        return editlinie(o, koordtextx, koordtexty, my_mx, loeschen, alsstandard, getstandard, inpolywand, hinvor,
                         x_als_datum);
    case tcollecart::cl_text_:
        return edittext(o, koordtextx, koordtexty, loeschen, alsstandard, getstandard, hinvor, x_als_datum);
    case tcollecart::cl_poly_:
        return editpolygon(o, koordtextx, koordtexty, loeschen, alsstandard, getstandard, hinvor);
    case tcollecart::cl_bezier_:
        return editbezier(o, koordtextx, koordtexty, loeschen, alsstandard, getstandard, hinvor);
    case tcollecart::cl_tabelle_:
    case tcollecart::cl_diagramm_:
        return tabellediagrammbearbeiten(o, false, koordtextx, koordtexty, loeschen, alsstandard, getstandard,
                                         hinvor, x_als_datum);
    case tcollecart::cl_nichts_:
    case tcollecart::cl_bitmap_:
    case tcollecart::cl_fonts_:
        return false;
    }
    // Reached only by a value outside the listed kinds. The switch has no default label, so a
    // compiler that checks enum switches can report a newly added kind.
    return false;
}
