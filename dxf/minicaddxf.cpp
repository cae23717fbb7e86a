/*
 * Connects the DXF reader in tdxf to a caller's drawing through one shared adapter. An entry point
 * stores the target and the number of the first new object, then runs the base reader. While the
 * target is set, the addiere overrides append what the reader delivers and dxfmeldung reports on
 * it and adjusts it; afterwards the target is cleared. Everything from firstdxfnr to the end of
 * the list therefore counts as imported, so nothing else may append or remove objects during a
 * run.
 */
#include "dxf/minicaddxf.h"

#include "base/dateidialoge.h"
#include "base/fenster.h"
#include "cad/undoliste.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"

#include <algorithm>

tminicaddxf& minicaddxf()
{
    static tminicaddxf einziger;
    return einziger;
}

bool minicaddxfladen(const tdxfzeichnung& z) { return minicaddxf().dodxf(z); }

bool minicaddxfeinstellen() { return minicaddxf().einstellungsdialog(); }

bool minicaddxfdateiwaehlen(QString& datei)
{
    tminicaddxf& imp = minicaddxf();
    // On cancel, datei keeps the caller's value.
    if (!dateioeffnendialog(imp.dxfpfad, imp.dxfname))
        return false;
    datei = imp.dxfname;
    return true;
}

bool minicaddxfladen(const tdxfzeichnung& z, const QString& datei)
{
    tminicaddxf& imp = minicaddxf();
    // Remembered so that the next file dialog starts from this file too.
    imp.dxfname = datei;
    return imp.dxfdateilesen(z, datei);
}

void tminicaddxf::beginnen(const tdxfzeichnung& z)
{
    ziel_ = z;
    // Must be taken before reading: a list of 7 objects gives 8, and dxfmeldung then starts at
    // index 7.
    firstdxfnr = z.liste ? z.liste->count() + 1 : 1;
}

bool tminicaddxf::dodxf(const tdxfzeichnung& z)
{
    beginnen(z);
    const bool gelesen = tdxf::dodxf();
    // The adapter outlives the editor's call, so the borrowed pointers and the callback are
    // dropped here. The report needs them and has to run inside the base call above.
    ziel_ = tdxfzeichnung{};
    return gelesen;
}

bool tminicaddxf::dxfdateilesen(const tdxfzeichnung& z, const QString& name)
{
    beginnen(z);
    const bool gelesen = tdxf::dxfdateilesen(name);
    ziel_ = tdxfzeichnung{};
    return gelesen;
}

bool tminicaddxf::dxfdatenlesen(const tdxfzeichnung& z, const QByteArray& daten, const QString& name)
{
    beginnen(z);
    const bool gelesen = tdxf::dxfdatenlesen(daten, name);
    ziel_ = tdxfzeichnung{};
    return gelesen;
}

void tminicaddxf::addieretext(ttexte_mincad& p, qint32 meibits)
{
    // Elements with the hidden bit set are dropped and never reach the list.
    if ((meibits & kDxfVerborgen) == 0 && ziel_.liste)
        ziel_.liste->addtext(p);
}

void tminicaddxf::addierelinie(tlinie_mincad& p, qint32 meibits)
{
    if ((meibits & kDxfVerborgen) == 0 && ziel_.liste)
        ziel_.liste->addline(p);
}

void tminicaddxf::addierepolygon(tpolygon_mincad& p, qint32 meibits)
{
    if ((meibits & kDxfVerborgen) == 0 && ziel_.liste)
        ziel_.liste->addpolygon(p);
}

void tminicaddxf::dxfmeldung()
{
    if (!ziel_.liste)
        return;
    TObjektliste& liste = *ziel_.liste;
    const tdxfzeichnung& z = ziel_;
    bool unbenutzt = false;
    // Without a flag from the editor, the writes below go to a local dummy. Each way out after
    // setting it must clear it again.
    bool& binindxfdia = z.binindxfdia ? *z.binindxfdia : unbenutzt;
    const qint32 erster = std::max(firstdxfnr - 1, 0); // 0-based index of the first new object
    binindxfdia = true;
    if (getanzbefehle() == 0) {
        meldungsboxmitton(QStringLiteral("DXF-Import"), QStringLiteral("Keine DXF-Befehle gelesen !|"),
                          QStringLiteral("OK      |"), 0, 1);
        binindxfdia = false;
        return;
    }
    if (liste.count() <= erster) {
        if (!vollstaendiggeladen)
            meldungsboxmitton(QStringLiteral("Speicherplatzmangel"),
                              QStringLiteral("DXF-Datei konnte nicht|vollständig geladen werden !|"),
                              QStringLiteral("OK      |"), 0, 1);
        else
            meldungsboxmitton(QStringLiteral("DXF-Import"), QStringLiteral("Keine Zeichnugselemente gelesen !|"),
                              QStringLiteral("OK      |"), 0, 1);
        binindxfdia = false;
        return;
    }
    // A partial load that did bring in objects still goes on to the report.
    if (!vollstaendiggeladen)
        meldungsboxmitton(QStringLiteral("Speicherplatzmangel"),
                          QStringLiteral("DXF-Datei konnte nicht|vollständig geladen werden !|"),
                          QStringLiteral("OK      |"), 0, 1);

    // Inverted limits, so that the first object's extent replaces them.
    double xmin = 1e20, ymin = 1e20, xmax = -1e20, ymax = -1e20;
    setzesanduhr(1);
    for (qint32 i = erster; i < liste.count(); ++i)
        liste.get(i)->minmaxbestimmen(xmin, xmax, ymin, ymax, 0);
    setzesanduhr(0);

    tdiajobu& d = *mydiajobu;
    d.init(z.fenster ? z.fenster : hclientfenster, QStringLiteral("DXF-Import"), 0);
    int y = 0;
    d.add(0, y, intzutext(getanzbefehle(), 1) + QStringLiteral(" Befehle gelesen"), 1);
    y += 48;
    // Adds one framed block of two rows and moves y on by 68 for whatever follows.
    auto ausdehnung = [&](double x1, double x2, double y1, double y2, const QString& titel) {
        const int oben = y;
        d.add(0, y, QStringLiteral("x(min) = ") + realzutext(1, 4, x1), 1, 1);
        d.add(200, y, QStringLiteral("x(max) = ") + realzutext(1, 4, x2), 1, 1);
        y += 20;
        d.add(0, y, QStringLiteral("y(min) = ") + realzutext(1, 4, y1), 1, 1);
        d.add(200, y, QStringLiteral("y(max) = ") + realzutext(1, 4, y2), 1, 1);
        d.addumrahmung(0, oben, 40, y + 8, titel);
        y += 48;
    };
    ausdehnung(xmin, xmax, ymin, ymax, QStringLiteral("DXF-Datei-Daten"));
    ausdehnung(z.xma, z.xmb, z.yma, z.ymb, QStringLiteral("Bild-Daten"));
    const int oben = y;
    // 5 is ticked and 6 is not; any other stored value shows as unticked.
    const int voll = d.add(0, y, QStringLiteral("DXF-Daten voll einpassen"), dxfvoll == 5 ? 5 : 6);
    y += 28;
    const int unten = d.add(0, y, QStringLiteral("DXF-Daten an unteren Bildrand"), dxfunten == 5 ? 5 : 6);
    y += 28;
    const int links = d.add(0, y, QStringLiteral("DXF-Daten an linken Bildrand"), dxflinks == 5 ? 5 : 6);
    d.addumrahmung(0, oben, 40, y + 8, QStringLiteral("Veränderung DXF-Daten"));
    y += 48;
    d.add(0, y, QStringLiteral("&OK          "), 8);
    const int loeschen = d.add(150, y, QStringLiteral("A&lle löschen"), 9);
    const int knopf = d.doit();
    binindxfdia = false;
    // The choices are kept for the next import whichever button closed the dialog, even after
    // deleting.
    dxfvoll = d.getbool56(voll);
    dxfunten = d.getbool56(unten);
    dxflinks = d.getbool56(links);

    // Removing from the end leaves the older objects' indexes alone. Afterwards the count equals
    // erster, so the loops below do nothing.
    if (knopf == loeschen)
        while (liste.count() > erster)
            liste.deleteindex(liste.count() - 1);

    if (dxfvoll == 5 && liste.count() > erster) {
        const double dx = xmax - xmin, dy = ymax - ymin;
        const double fx = (z.xmb - z.xma) / (dx != 0 ? dx : 1);
        const double fy = (z.ymb - z.yma) / (dy != 0 ? dy : 1);
        // The smaller factor keeps the proportions and fits both directions: 200 by 50 into a 100
        // by 100 frame gives 0.5 and 2, so 0.5 is used. A zero extent is divided as 1.
        const double f = std::min(fx, fy);
        for (qint32 i = erster; i < liste.count(); ++i) {
            tobjekt_mincad& o = *liste.get(i);
            // Zooming is anchored at xmin and ymin because the shifts below still use these values
            // as the lower-left corner.
            o.myzoomx(xmin, f, 0);
            o.myzoomy(ymin, f, 0);
            if (o.texte)
                o.texte->gross = alsfloat(o.texte->gross * f);
        }
    }
    for (qint32 i = erster; i < liste.count(); ++i) {
        tobjekt_mincad& o = *liste.get(i);
        // With yma 10 and ymin 30 the objects move by -20.
        if (dxfunten == 5)
            o.add_dx_dy(0, z.yma - ymin);
        if (dxflinks == 5)
            o.add_dx_dy(z.xma - xmin, 0);
    }
    // Text heights are converted from drawing units to sheet size whatever was ticked: 50 at a
    // scale of 10 becomes 5. This must follow the fit, which scales the height in drawing units.
    const double m = std::max(z.mx_mx, z.my_my);
    if (m > 0)
        for (qint32 i = erster; i < liste.count(); ++i)
            if (tobjekt_mincad& o = *liste.get(i); o.texte)
                o.texte->gross = alsfloat(o.texte->gross / m);
    // Only the first call, for the last object, passes false; the others pass true and so join its
    // group. For indexes 7 to 9 that is false for 9, then true for 8 and 7.
    if (mincadversion > 1 && z.undo && z.redo)
        for (qint32 i = liste.count() - 1; i >= erster; --i)
            z.undo->addneuesobjekt(i != liste.count() - 1, i, liste, *z.redo);
    if (z.knoepfeauffrischen)
        z.knoepfeauffrischen();
}
