/*
 * Draws a block of text lines with heading, file name, date and time on the sheet, and lets the
 * user edit, hit-test, save and load it. The scene hands over the sheet geometry through
 * initgrundwerte, which paint and finden then use for their mapping. paint calls rahmenbeginnen to
 * find the upper left corner and sends each line through schreibezeile, which lets the box grow
 * and breaks columns. finden and the move tool work on that same box, so it reflects the last
 * drawing. load must read the lines in the order in which blockzeilen writes them.
 */
#include "legends/allgemeinlegende.h"

#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/dienst.h"
#include "base/texte.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/farbwahl.h"
#include "graphics/allesdrucken.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "legends/bodkonlegende.h"

#include <QFileInfo>
#include <algorithm>

tallgemeinlegende* allgemeinlegende = nullptr;

namespace
{

} // namespace

// The cast to the base class resets only the inherited box data. The sheet geometry from
// initgrundwerte is left alone, so the defaults can be restored without handing it over again.
void tallgemeinlegende::null()
{
    static_cast<tlegendenkasten&>(*this) = tlegendenkasten{};
    imag_leg = 30.0;
    gesichert = true;
    mitrahmen = 5;
    mitdateinamen = 1;
    mitdatumuhrzeit = 0;
    anzzeilen = 10;
    boollegende = 6;
    ueberschrift.clear();
    myrgb = {255, 255, 255};
}

void tallgemeinlegende::initgrundwerte(double xp1, double yp1, double xp2, double yp2, double verhaeltnis,
                                       double blattbreite, double blatthoehe)
{
    verhaelt = verhaeltnis;
    breiteinmm = blattbreite;
    hoeheinmm = blatthoehe;
    xpa = xp1;
    ypa = yp1;
    xpb = xp2;
    ypb = yp2;
    // One plot-space unit equals the sheet height on both axes, so x is multiplied by the height
    // too: with a height of 297, xp2 = 1.414 gives about 420 mm. hoeheinmm therefore has to be set
    // first.
    xma = xp1 * hoeheinmm;
    yma = yp1 * hoeheinmm;
    xmb = xp2 * hoeheinmm;
    ymb = yp2 * hoeheinmm;
}

void tallgemeinlegende::schreibezeile(const QString& text)
{
    // Returning before the counter moves means an empty heading leaves no gap and uses up no line
    // of the column.
    if (trimleer(text).isEmpty())
        return;
    positn(xleghilf, yleg);
    linefd(izeile * 1.2);
    typecsdirekt(text);
    // The pen moves past the text's end and half a line down before wachsen is called, which
    // leaves a margin around the text.
    gspace(2.0);
    linefd(0.5);
    wachsen();
    // With anzzeilen = 10 the eleventh line starts at the top again, at the right edge the box has
    // reached so far.
    if (++izeile >= anzzeilen) {
        xleghilf = xrlegende;
        izeile = 0;
    }
}

void tallgemeinlegende::rahmenbeginnen()
{
    pspace(xpa, xpb, ypa, ypb);
    map(xma, xmb, yma, ymb);
    cspace(xpa, xpb, ypa, ypb);
    setzestift(1);
    ctrmag(imag_leg);
    positn(xleg, yleg);
    // The corner is found by stepping 1.5 lines up and one "w" to the left of the anchor, so the
    // margin scales with the character size.
    linefd(-1.5);
    gspaceprop(u'w', -1.0);
    holeposition(xllegende, yolegende);
    // The corner's offset from the anchor is kept as a signed difference. The lower edge starts at
    // the anchor's height.
    legrandlinks = xllegende - xleg;
    legrandoben = yolegende - yleg;
    yulegende = yleg;
}

void tallgemeinlegende::paint()
{
    if (boollegende == 6)
        return;
    const Kernelzustand zustand;
    rahmenbeginnen();

    const QString name = !druckdateiname.isEmpty()
                             ? druckdateiname
                             : (legendendienste.dokumentname ? legendendienste.dokumentname() : QString());
    // The background must lie under the text, but its size is known only once the text has been
    // laid out. The first pass therefore writes invisibly to measure the box, which is then
    // filled, and the second writes the visible text on top.
    for (int durchgang = 1; durchgang <= 2; ++durchgang) {
        if (durchgang == 1)
            setzeunsichtbar(true);
        else
            setzestift(1);
        // Both passes must start alike. Without resetting xrlegende, the second pass would begin
        // its next column from the width measured in the first, and the text would no longer match
        // the filled box.
        izeile = 0;
        xrlegende = xleg;
        xleghilf = xleg;
        schreibezeile(ueberschrift);
        if (mitdateinamen == 1)
            schreibezeile(uebersetzegraphiktext(QStringLiteral("Datei: ")) + QFileInfo(name).fileName());
        else if (mitdateinamen == 2)
            schreibezeile(uebersetzegraphiktext(QStringLiteral("Datei: ")) + name);
        // The value 3 satisfies both this test and the next, giving a date line followed by a time
        // line.
        if (mitdatumuhrzeit == 1 || mitdatumuhrzeit == 3)
            schreibezeile(uebersetzegraphiktext(QStringLiteral("Datum: ")) + holedateidatum(name));
        if (mitdatumuhrzeit == 2 || mitdatumuhrzeit == 3)
            schreibezeile(uebersetzegraphiktext(QStringLiteral("Uhrzeit: ")) + holedateiuhrzeit(name));
        if (durchgang == 1) {
            kastenfuellen(myrgb.r, myrgb.g, myrgb.b);
            setzeunsichtbar(false);
        }
    }
    // The frame comes last so that the background cannot cover it.
    if (mitrahmen == 5)
        rahmenzeichnen();
}

bool tallgemeinlegende::finden(qint32 xmo, qint32 ymo)
{
    if (boollegende == 6)
        return false;
    double x = 0, y = 0;
    if (!legendenblattpunkt(verhaelt, xmo, ymo, xpa, xpb, ypa, ypb, xma, xmb, yma, ymb, x, y))
        return true; // a degenerate box: nothing is opened
    if (!imkasten(x, y))
        return false;
    // With or without Shift the click opens this legend's own dialog.
    edit();
    return true;
}

void tallgemeinlegende::findenfuerverschieben(qint32& itab, double& x1, double& y1, double& dx, double& dy,
                                              double& dxdelta, double& dydelta, qint32 xmo, qint32 ymo,
                                              double nxpa, double nxpb, double nypa, double nypb, double nxma,
                                              double nxmb, double nyma, double nymb)
{
    // The mapping comes from the caller here, not from the members that finden uses; a hidden
    // legend is passed on as not shown.
    kastenverschieben(boollegende != 6, itab, x1, y1, dx, dy, dxdelta, dydelta, xmo, ymo, nxpa, nxpb, nypa, nypb, nxma, nxmb,
                      nyma, nymb);
}

// The last line packs four values, each followed by a tab: 3 for date and time on white gives 3,
// 255, 255, 255. load recognises the colour by these tabs.
QStringList tallgemeinlegende::blockzeilen() const
{
    return {fileRealText(imag_leg),
            QString::number(boollegende),
            fileRealText(xleg),
            fileRealText(yleg),
            QString::number(anzzeilen),
            QString::number(mitdateinamen),
            ueberschrift,
            QString::number(mitrahmen),
            QStringLiteral("%1\t%2\t%3\t%4\t").arg(mitdatumuhrzeit).arg(myrgb.r).arg(myrgb.g).arg(myrgb.b)};
}

// Values go straight into the members as they are read, so after a false return the earlier lines
// have already been taken over.
bool tallgemeinlegende::load(const Zeilenleser& zeile)
{
    // White is set beforehand because a last line without tabs carries no colour.
    myrgb = {255, 255, 255};
    // The line count waits in a local variable until it has been raised to at least 1, so a failed
    // read leaves anzzeilen unchanged.
    qint32 zeilen = anzzeilen;
    // Each ranged value is checked as its line is read, so that a note
    // names that line.
    if (!liesreell(zeile, imag_leg) || !liesganz(zeile, boollegende))
        return false;
    boollegende = schalterimbereich(boollegende, 6, "boollegende");
    if (!liesreell(zeile, xleg) || !liesreell(zeile, yleg) || !liesganz(zeile, zeilen) ||
        !liesganz(zeile, mitdateinamen))
        return false;
    mitdateinamen = wertimbereich(mitdateinamen, 0, 2, 1, "mitdateinamen");
    if (!zeile(ueberschrift) || !liesganz(zeile, mitrahmen))
        return false;
    mitrahmen = schalterimbereich(mitrahmen, 5, "mitrahmen");
    // A column of no lines would start a new column after every line.
    anzzeilen = std::max<qint32>(zeilen, 1);
    QString s;
    if (!zeile(s))
        return false;
    if (s.contains(u'\t')) {
        textzuint(getteilstring(s, 1, u'\t'), mitdatumuhrzeit);
        textzubyte(getteilstring(s, 2, u'\t'), myrgb.r);
        textzubyte(getteilstring(s, 3, u'\t'), myrgb.g);
        textzubyte(getteilstring(s, 4, u'\t'), myrgb.b);
    } else {
        textzuint(s, mitdatumuhrzeit);
    }
    mitdatumuhrzeit = wertimbereich(mitdatumuhrzeit, 0, 3, 0, "mitdatumuhrzeit");
    return true;
}

// The dialog is rebuilt from the members in a loop. OK and cancel leave it; another button, such
// as the colour, takes over the values and opens it again with them.
bool tallgemeinlegende::edit()
{
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, QStringLiteral("Allgemein (Werte in mm)"));
        const int zeigen =
            d.add(0, 0, QStringLiteral("Legende \"Allgemein\" darstellen"), boollegende == 5 ? 5 : 6);
        const int l1 = d.add(0, 28, QStringLiteral("Überschrift:"), 1);
        const int ueber = d.addlang(0, 48, strauffuellen(ueberschrift, 120), 4, 30, 120);
        const int l2 = d.add(0, 80, QStringLiteral("x-Wert:"), 1);
        const int xw = d.add(150, 80, realzutext(11, 2, xleg), 3);
        const int l3 = d.add(0, 108, QStringLiteral("y-Wert:"), 1);
        const int yw = d.add(150, 108, realzutext(11, 2, yleg), 3);
        const int l4 = d.add(0, 136, QStringLiteral("Schriftgröße [mm]:"), 1);
        // The size is held in tenths of a millimetre but shown in millimetres: 30 appears as 3.0
        // and is multiplied by 10 on the way back.
        const int gr = d.add(150, 136, realzutext(5, 1, imag_leg / 10), 3);
        const int rahmen = d.add(0, 164, QStringLiteral("&Mit Rahmen"), mitrahmen == 5 ? 5 : 6);
        // Combo entries count from 1 while the member counts from 0, hence + 1 here and - 1 when
        // reading back.
        const int datei =
            d.addcombo(0, 204, QStringLiteral("Dateiname nicht eintragen|Dateiname in Kurzform|Dateiname vollständig|"),
                       200, 80, std::clamp<qint32>(mitdateinamen, 0, 2) + 1);
        const int datum =
            d.addcombo(0, 244, QStringLiteral("Ohne Datum und Uhrzeit|Datum|Uhrzeit|Datum und Uhrzeit|"), 200, 80,
                       std::clamp<qint32>(mitdatumuhrzeit, 0, 3) + 1);
        const int farbe = d.addfarbbutton(0, 270, QStringLiteral("Hintergrundfarbe"), 9, QStringLiteral("DDD"),
                                          myrgb.r, myrgb.g, myrgb.b);
        const int ok = d.add(0, 314, QStringLiteral("&OK         "), 8);
        const int abbruch = d.add(150, 314, QStringLiteral("&Abbruch    "), 7);
        for (int c : {l1, ueber, l2, xw, l3, yw, l4, gr, rahmen, datei, datum, farbe})
            d.swapaktiv(zeigen, c);
        const int knopf = d.doit();
        // Cancelling drops only the current round; values taken over in an earlier round, for
        // example with the colour button, remain.
        if (knopf == abbruch || knopf == 1 || knopf < 0)
            return false;
        // The undo state has to be stored before the first member changes.
        dienst(legendendienste.undospeichern);
        gesichert = false;
        boollegende = d.getbool56(zeigen);
        // When the legend is switched off, only that switch is taken over and the other fields
        // keep their former values.
        if (boollegende == 5) {
            ueberschrift = trimleer(unveraendertbehalten(d.gettxt(ueber), ueberschrift, 120));
            d.getdoub(xw, xleg);
            d.getdoub(yw, yleg);
            double g = imag_leg / 10;
            d.getdoub(gr, g);
            imag_leg = g * 10;
            mitrahmen = d.getbool56(rahmen);
            mitdateinamen = std::clamp(d.getcombo(datei) - 1, 0, 2);
            mitdatumuhrzeit = std::clamp(d.getcombo(datum) - 1, 0, 3);
            if (knopf == farbe)
                farbwahl(myrgb.r, myrgb.g, myrgb.b, QStringLiteral("Hintergrund"));
        }
        dienst(legendendienste.ungesichert);
        // Only OK triggers a redraw; the result is false here as well, so callers cannot tell it
        // from cancelling.
        if (knopf == ok) {
            dienst(legendendienste.neuzeichnen);
            return false;
        }
    }
}
