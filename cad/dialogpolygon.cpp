// The property dialogs of polygons and Bezier curves, the vertex dialog and
// the two vertex operations it offers for polygons.
#include "base/farbdialog.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/bezier.h"
#include "cad/dialoghilfen.h"
#include "cad/dialogkoordinaten.h"
#include "cad/dialogobjekt.h"
#include "cad/objekt.h"
#include "cad/objektliste.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace objektdialog
{
namespace
{


/// The hatching of a polygon or curve as the hatching block edits it.
struct Schraffurwerte {
    // The members refer directly into the polygon or curve, so lesen changes the object at once
    // and the object must outlive this struct. Their order is that of the brace initialisers in
    // editpolygon and editbezier.
    quint8& art;                     ///< hatching kind 0..6
    tschraffstrichelung& strichelung; ///< line style of the line hatching
    rstifttype_ext& stift;           ///< hatching pen
    QChar& zeichen;                  ///< hatching character
    float& rmag;                     ///< size of characters and symbols
    qint32& symbolnr;                ///< symbol, 1-based
};

/// The controls of the hatching block.
struct Schraffurblock {
    // Control numbers given out by hinzufuegen. They hold for one build of the dialog: lesen uses
    // them afterwards, and the dialogs compare farbe with the pressed button.
    int art = 0, farbe = 0, neigung = 0, abstand = 0, zeichen = 0, symbol = 0, breite = 0, groesse = 0,
        strichel = 0, laenge = 0;

    /// Adds the block from row y on and frames it as "Schraffur"; a hatching
    /// kind of symbols is first set to 0 when there are no symbols.
    void hinzufuegen(tdiajobu& d, int& y, const Schraffurwerte& w, bool kurve)
    {
        const TSymbolliste& symbole = symbolliste();
        const bool mitsymbolen = symbole.count() > 0;
        // Up to layer version 1 the list lacks the kind that fills with symbols.
        const bool v1 = mincadversion <= 1;
        // Without symbols the list ends after the letter kinds, so kinds 4 to 6 would have no
        // entry to select. The change goes into the object, but Cancel takes it back because the
        // dialogs copy the object beforehand.
        if (!mitsymbolen && w.art >= 4)
            w.art = 0;
        const int k = w.art;
        QString arten = QStringLiteral("ohne Schraffur|Striche|Buchstaben|Buchstaben (zufällig)|");
        if (mitsymbolen)
            arten += v1 ? QStringLiteral("Symbole|Symbole (zufällig)|")
                        : QStringLiteral("Symbole|Symbole (zufällig)|Symbole (füllen)|");
        // The last entry of the list just built: 4 without symbols, otherwise 6 or 7. Entries are
        // one higher than kinds, so kind 5 is entry 6.
        const int letzter = mitsymbolen ? (v1 ? 6 : 7) : 4;
        const int von = y;
        // Each control with its label, its state at opening and the entries
        // of the kind list that enable it.
        auto regel = [&](std::initializer_list<int> steuerungen, bool an, int erster, int bis) {
            for (int c : steuerungen) {
                d.setzeaktiv(c, an);
                d.swapaktivlistcombo(art, erster, bis, c);
            }
        };
        // The kind list has to be added before the first use of regel, which ties the other
        // controls to its number.
        art = d.addcombo(0, y, arten, 180, 150, k + 1);
        farbe = d.addfarbbutton(230, y, QStringLiteral("S&tiftfarbe"), 9, QStringLiteral("DDD"), w.stift.r, w.stift.g,
                                w.stift.b);
        regel({farbe}, k >= 1, 2, letzter);
        y += kZeile;
        int l = d.add(0, y, QStringLiteral("Neigung [°]:"), 1);
        neigung = d.add(100, y, intzutext(w.strichelung.neig, 3), 2);
        // The condition counts kinds and the range counts entries: kinds 1 to 6 are entries 2 to
        // 7. Change both together, or the state at opening won't fit the one after a new choice in
        // the list.
        regel({l, neigung}, k >= 1 && k <= 6, 2, 7);
        l = d.add(180, y, QStringLiteral("Abstand [mm]:"), 1);
        abstand = d.add(300, y, realzutext(4, 1, w.strichelung.abstd), 3);
        // Filling with symbols, kind 6, works without a spacing, so the range ends one entry
        // earlier than that of the angle.
        regel({l, abstand}, k >= 1 && k <= 5, 2, 6);
        y += kZeile;
        l = d.add(0, y, QStringLiteral("Buchstabe:"), 1);
        zeichen = d.add(100, y, QString(w.zeichen), 4);
        regel({l, zeichen}, k == 2 || k == 3, 3, 4);
        QString namen;
        // The names are added in the order of the symbol list, so entry n is symbole.get(n - 1),
        // which fits the 1-based symbolnr.
        for (qint32 i = 0; i < symbole.count(); ++i)
            namen += symbole.get(i).name + u'|';
        // A symbol number beyond the end of the list selects the last symbol: number 9 with 5
        // symbols selects entry 5.
        symbol = d.addcombo(180, y, namen, 200, 200, std::min(w.symbolnr, symbole.count()), 1);
        d.addtooltiptxt(symbol, QStringLiteral("Symbole"));
        // Without symbols letzter is 4, which makes the range 5 to 4 empty and keeps the list
        // switched off.
        regel({symbol}, k >= 4, 5, letzter);
        y += kZeile;
        l = d.add(0, y, QStringLiteral("Stiftbreite [mm]:"), 1);
        breite = d.add(130, y, realzutext(4, 1, w.stift.penwidth), 3);
        regel({l, breite}, v1 ? k == 1 : (k == 1 || (k >= 4 && k <= 6)), 2, v1 ? 2 : 7);
        l = d.add(200, y, QStringLiteral("Größe [mm]:"), 1);
        // Polygons show the size with two decimals, curves with one.
        groesse = d.add(300, y, kurve ? realzutext(4, 1, w.rmag) : realzutext(5, 2, w.rmag), 3);
        regel({l, groesse}, k >= 2, 3, letzter);
        y += kZeile;
        strichel = d.addcombo(0, y, kStrichelarten, 150, 100, std::clamp(w.strichelung.artst, 0, 3) + 1);
        l = d.add(200, y, QStringLiteral("Länge [mm]:"), 1);
        laenge = d.add(kurve ? 280 : 300, y, realzutext(4, 1, w.strichelung.lstrich), 3);
        regel({strichel, l, laenge}, k == 1, 2, 2);
        rahmen(d, von, y, QStringLiteral("Schraffur"));
    }

    /// Reads the block back into the values.
    void lesen(const tdiajobu& d, const Schraffurwerte& w) const
    {
        // Entry minus 1 is the kind; a result below 1 from the list counts as no hatching.
        w.art = quint8(std::max(d.getcombo(art) - 1, 0));
        // With hatching off the other values stay as they were, so pen, spacing and symbol are
        // back when it is switched on again.
        if (w.art == 0)
            return;
        // Symbol numbers start at 1, so a list without a selection must not store 0.
        if (w.art >= 4)
            w.symbolnr = std::max(d.getcombo(symbol), 1);
        d.getsing(breite, w.stift.penwidth);
        w.stift.penwidth = std::max(w.stift.penwidth, 0.0f);
        d.getdoub(abstand, w.strichelung.abstd);
        // A spacing of 0 or less would give hatching lines no distance from each other, so 0.1 mm
        // is the least.
        w.strichelung.abstd = std::max(w.strichelung.abstd, 0.1);
        if (w.art == 2 || w.art == 3) {
            // Only the first character after trimming counts: " ab" gives a, and an empty field
            // gives a blank.
            const QString s = d.gettxt(zeichen).trimmed();
            w.zeichen = s.isEmpty() ? QChar(u' ') : s.at(0);
        }
        if (w.art >= 2) {
            d.getsing(groesse, w.rmag);
            // Only 0 and negative sizes are replaced; a small positive one such as 0.05 is kept.
            if (w.rmag <= 0)
                w.rmag = 0.1f;
        }
        // Dash kind and length belong to the line hatching; the other kinds leave them unchanged.
        if (w.art == 1) {
            w.strichelung.artst = std::max(d.getcombo(strichel) - 1, 0);
            d.getsing(laenge, w.strichelung.lstrich);
            w.strichelung.lstrich = std::max(w.strichelung.lstrich, 0.1f);
        }
        qint32 neig = w.strichelung.neig;
        d.getint(neigung, neig);
        w.strichelung.neig = neig;
    }
};

/// The outline of a polygon or curve as the outline block edits it.
struct Umrisswerte {
    // As with the hatching values, these refer directly into the object. Only schliessen is a
    // pointer, because a curve has its closing box in the spline block and passes null here.
    quint8& mitumriss;      ///< outline drawn (5/6)
    rstifttype_ext& stift;  ///< outline pen
    qint32& artstrichel;    ///< dash kind; a curve's also the arrows
    float& strichellaenge;  ///< dash length (mm)
    quint8* schliessen;     ///< a polygon's closed flag (5/6); null for a curve
};

/// The controls of the outline block.
struct Umrissblock {
    // Control numbers of one build of the dialog. For a curve schliessen stays 0, and lesen
    // doesn't use it then.
    int mitumriss = 0, farbe = 0, breite = 0, schliessen = 0, strichel = 0, laenge = 0;

    /// The last dash kind the list offers: curves add three kinds of arrows.
    static int letzteart(bool kurve) { return kurve ? 6 : 3; }

    /// Adds the block from row y on and frames it as "Umriss"; its controls
    /// are on while the outline is.
    void hinzufuegen(tdiajobu& d, int& y, const Umrisswerte& w, bool kurve)
    {
        const int von = y;
        const bool an = w.mitumriss == 5;
        mitumriss = d.add(0, y, kurve ? QStringLiteral("Spline &umrahmen") : QStringLiteral("Polygon &umrahmen"),
                          an ? 5 : 6);
        farbe = d.addfarbbutton(200, y, QStringLiteral("S&tiftfarbe"), 9, QStringLiteral("DDD"), w.stift.r, w.stift.g,
                                w.stift.b);
        y += kZeile;
        const int l1 = d.add(0, y, QStringLiteral("Stiftbreite [mm]:"), 1);
        breite = d.add(kurve ? 150 : 140, y, realzutext(4, 1, w.stift.penwidth), 3);
        // The label l1 is switched along with the field. It needs no member because nothing is
        // read from it.
        mitschalter(d, mitumriss, an, {farbe, l1, breite});
        if (w.schliessen) {
            schliessen = d.add(250, y, QStringLiteral("schl&iessen"), *w.schliessen == 5 ? 5 : 6);
            mitschalter(d, mitumriss, an, {schliessen});
        }
        y += kZeile;
        // The arrows are appended behind the dash kinds, so 0 to 3 mean the same for polygons and
        // curves.
        const QString arten =
            kurve ? kStrichelarten + QStringLiteral("Pfeil (Anfang)|Pfeil (Ende)|zwei Pfeile|") : kStrichelarten;
        // The stored kind is limited to what the list offers before 1 is added: kind 5 selects
        // entry 6, the arrow at the end, on a curve, while a polygon would fall back to entry 4.
        strichel = d.addcombo(0, y, arten, 150, 100, std::clamp(w.artstrichel, 0, letzteart(kurve)) + 1);
        const int l2 = d.add(200, y, QStringLiteral("Länge [mm]:"), 1);
        laenge = d.add(kurve ? 280 : 300, y, realzutext(4, 1, w.strichellaenge), 3);
        mitschalter(d, mitumriss, an, {strichel, l2, laenge});
        rahmen(d, von, y, QStringLiteral("Umriss"));
    }

    /// Reads the block back into the values; the rest only while the outline is on.
    void lesen(const tdiajobu& d, const Umrisswerte& w, bool kurve) const
    {
        // The flag is stored in the form the object uses, 5 for on and 6 for off, and is therefore
        // compared with 5 rather than tested as a bool.
        w.mitumriss = quint8(d.getbool56(mitumriss));
        // An outline that is switched off keeps its pen, dash kind and closed flag for the next
        // time it is switched on.
        if (w.mitumriss != 5)
            return;
        d.getsing(breite, w.stift.penwidth);
        w.stift.penwidth = std::max(w.stift.penwidth, 0.0f);
        if (w.schliessen)
            *w.schliessen = quint8(d.getbool56(schliessen));
        w.artstrichel = std::clamp(d.getcombo(strichel) - 1, 0, letzteart(kurve));
        d.getsing(laenge, w.strichellaenge);
        w.strichellaenge = std::max(w.strichellaenge, 0.1f);
    }
};

/// Switches the controls on while the check box is ticked.

QString masszahl(double v) { return realzutext(1, 4, v); }

} // namespace

// Runs the dialog in passes: build from the polygon, read everything back, then act on the button.
// The colour and coordinate buttons lead to another pass; OK and delete return true, Cancel
// returns false.
bool editpolygon(tobjekt_mincad& o, const QString& kx, const QString& ky, bool& loeschen, bool& alsstandard,
                 bool& getstandard, qint32& hinvor)
{
    tpolygon_mincad& p = *o.polyg;
    // A copy of the whole polygon from before the first pass. Cancel thus also takes back points
    // that the coordinate dialog has already written into the object with its own OK.
    const tpolygon_mincad sicherung = p;
    // Bound once before the loop. The references stay valid when Cancel assigns the copy, since
    // that writes into the same polygon instead of replacing it.
    const Schraffurwerte schraffur{p.schraffieren, p.schraffstrichelung, p.myschraffstift,
                                   p.mychar,       p.rmag,         p.symbolnr};
    const Umrisswerte umrisswerte{p.mitumriss, p.myumrisstift, p.rahmartst, p.rahmlstrich, &p.schliessen};
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, uebersetzedialogtext(QStringLiteral("Polygon")) + getebenennrtext(o.ebene), 1);
        int y = 0;
        // Computed in every pass, because the coordinate dialog may have moved points since the
        // last one.
        const double flaeche = p.pyg.calcflaeche(), umfang = p.pyg.calcumfang(true);
        double xs = 0, ys = 0;
        p.pyg.calcschwerpunkt(xs, ys);
        d.add(0, y, QStringLiteral("A = ") + masszahl(flaeche) + QStringLiteral("  /    U = ") + masszahl(umfang), 1,
              1);
        y += kZeile;
        d.add(0, y, QStringLiteral("xs = ") + masszahl(xs) + QStringLiteral("  /    ys = ") + masszahl(ys), 1, 1);
        const int koordinaten = d.add(300, y, QStringLiteral("&Koordinaten "), 9);
        rahmen(d, 0, y, QStringLiteral("Fläche / Umfang / Schwerpunkt"));
        int von = y;
        const int fuellen = d.add(0, y, QStringLiteral("Polygon &füllen"), p.fuellen == 5 ? 5 : 6);
        const int fuellfarbe = d.addfarbbutton(200, y, QStringLiteral("Fü&llfarbe"), 9, QStringLiteral("DDD"),
                                               p.fuellfarbe.r, p.fuellfarbe.g, p.fuellfarbe.b);
        mitschalter(d, fuellen, p.fuellen == 5, {fuellfarbe});
        rahmen(d, von, y, QStringLiteral("Füllfarbe"));
        Schraffurblock block;
        block.hinzufuegen(d, y, schraffur, false);
        Umrissblock umriss;
        umriss.hinzufuegen(d, y, umrisswerte, false);
        Aktionen aktionen;
        // The action block gets no frame here, unlike in the line and text dialogs.
        aktionen.hinzufuegen(d, y, alsstandard, getstandard, hinvor, false);
        const int knopf = d.doit();
        if (knopf == aktionen.abbruch || knopf < 0) {
            p = sicherung;
            return false;
        }
        aktionen.lesen(d, alsstandard, getstandard, hinvor);
        // Leaves before the blocks are read, so nothing typed in this pass reaches a polygon that
        // is to be deleted.
        if (knopf == aktionen.loeschen) {
            loeschen = true;
            return true;
        }
        // Everything is read before the button is looked at; otherwise a colour or coordinate
        // button would lose the entries when the next pass rebuilds the dialog.
        p.fuellen = quint8(d.getbool56(fuellen));
        block.lesen(d, schraffur);
        umriss.lesen(d, umrisswerte, false);
        // Each colour button edits its own pen or fill colour in place, and the next pass shows it
        // on the button. A button not named in this chain counts as OK.
        if (knopf == fuellfarbe)
            farbdialog(p.fuellfarbe.r, p.fuellfarbe.g, p.fuellfarbe.b, QStringLiteral("Polygonfüllung"), 0);
        else if (knopf == block.farbe)
            farbdialog(p.myschraffstift.r, p.myschraffstift.g, p.myschraffstift.b, QStringLiteral("Schraffur"), 0);
        else if (knopf == umriss.farbe)
            farbdialog(p.myumrisstift.r, p.myumrisstift.g, p.myumrisstift.b, QStringLiteral("Umriss"), 0);
        else if (knopf == koordinaten)
            polygonkoordinateneingeben(o, kx, ky);
        else
            return true;
    }
}

// Works in the same passes as editpolygon, with a block for the spline's own settings and without
// a centre of gravity.
bool editbezier(tobjekt_mincad& o, const QString& kx, const QString& ky, bool& loeschen, bool& alsstandard,
                bool& getstandard, qint32& hinvor)
{
    tbezier_mincad& b = *o.bezier;
    // Holds the four points too, so Cancel also undoes an OK in the coordinate dialog opened from
    // here.
    const tbezier_mincad sicherung = b;
    const Schraffurwerte schraffur{b.bezschraffieren, b.schraffstrichelung, b.myschraffstift,
                                   b.mychar,          b.rmag,               b.symbolnr};
    // Null keeps the closing box out of the outline block. A curve can therefore be closed or
    // opened while its outline is off, which a polygon's box doesn't allow.
    const Umrisswerte umrisswerte{b.mitumriss, b.myumrisstift, b.artstrichel, b.strichellaenge, nullptr};
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, uebersetzedialogtext(QStringLiteral("Bezierspline")) + getebenennrtext(o.ebene), 1);
        int y = 0;
        double flaeche = 0, umfang = 0;
        // Taken anew in each pass, since the points and the form of the spline may have changed in
        // the one before.
        bezierflaecheumfang(b, flaeche, umfang);
        d.add(0, y, QStringLiteral("A = ") + masszahl(flaeche) + QStringLiteral("  /    U = ") + masszahl(umfang), 1,
              1);
        const int koordinaten = d.add(300, y, QStringLiteral("&Koordinaten "), 9);
        rahmen(d, 0, y, QStringLiteral("Fläche / Umfang"));
        int von = y;
        d.add(0, y, QStringLiteral("Art des Beziersplines:"), 1);
        // The stored form 0 to 2 is entry 1 to 3. The type is given to clamp explicitly because
        // its three arguments must have the same type and bezarty is a narrower one.
        const int form =
            d.addcombo(180, y, QStringLiteral("streng|locker|sehr locker|"), 120, 80, std::clamp<int>(b.bezarty, 0, 2) + 1);
        y += kZeile;
        d.add(0, y, QStringLiteral("Anzahl Aufpunkte:"), 1);
        const int punkte = d.add(150, y, intzutext(b.anzahlpunkte, 4), 2);
        const int schliessen = d.add(250, y, QStringLiteral("s&chließen"), b.schliessen == 5 ? 5 : 6);
        y += kZeile;
        const int fuellen = d.add(0, y, QStringLiteral("&füllen"), b.fuellen == 5 ? 5 : 6);
        const int fuellfarbe = d.addfarbbutton(100, y, QStringLiteral("Fü&llfarbe"), 9, QStringLiteral("DDD"),
                                               b.fuellfarbe.r, b.fuellfarbe.g, b.fuellfarbe.b);
        mitschalter(d, fuellen, b.fuellen == 5, {fuellfarbe});
        rahmen(d, von, y, QStringLiteral("Spline"));
        Schraffurblock block;
        block.hinzufuegen(d, y, schraffur, true);
        Umrissblock umriss;
        umriss.hinzufuegen(d, y, umrisswerte, true);
        Aktionen aktionen;
        aktionen.hinzufuegen(d, y, alsstandard, getstandard, hinvor, false);
        const int knopf = d.doit();
        if (knopf == aktionen.abbruch || knopf < 0) {
            b = sicherung;
            return false;
        }
        aktionen.lesen(d, alsstandard, getstandard, hinvor);
        if (knopf == aktionen.loeschen) {
            loeschen = true;
            return true;
        }
        b.bezarty = quint8(std::max(d.getcombo(form) - 1, 0));
        b.schliessen = quint8(d.getbool56(schliessen));
        d.getint(punkte, b.anzahlpunkte);
        // Keeps the number of points within 6 to 200: 3 becomes 6 and 500 becomes 200. The next
        // pass already shows the limited number.
        b.anzahlpunkte = std::clamp(b.anzahlpunkte, 6, 200);
        b.fuellen = quint8(d.getbool56(fuellen));
        block.lesen(d, schraffur);
        umriss.lesen(d, umrisswerte, true);
        if (knopf == fuellfarbe)
            farbdialog(b.fuellfarbe.r, b.fuellfarbe.g, b.fuellfarbe.b, QStringLiteral("Splinefüllung"), 0);
        else if (knopf == block.farbe)
            farbdialog(b.myschraffstift.r, b.myschraffstift.g, b.myschraffstift.b, QStringLiteral("Schraffur"), 0);
        else if (knopf == umriss.farbe)
            farbdialog(b.myumrisstift.r, b.myumrisstift.g, b.myumrisstift.b, QStringLiteral("Umriss"), 0);
        else if (knopf == koordinaten)
            bezierkoordinateneingeben(o, kx, ky);
        else
            return true;
    }
}

} // namespace objektdialog

using namespace objektdialog;

// The kind is tested first, so polyg is touched only on a polygon; the result is that of
// knotenloeschen.
bool deleteknot(tobjekt_mincad& o, qint32 inr) { return o.istpolygon() && o.polyg->pyg.knotenloeschen(inr); }

// Same order of tests as deleteknot; the result tells editknot whether an insertion is to be
// reported.
bool insertknot(tobjekt_mincad& o, qint32 inr) { return o.istpolygon() && o.polyg->pyg.knotenhinzufuegen(inr); }

// Runs a single pass and writes to the object only at the end, so it needs no copy for Cancel.
// Inserting and deleting go through insertknot and deleteknot.
qint32 editknot(tobjekt_mincad& o, const void* hhwnd, qint32 inr, const QString& ktextx, const QString& ktexty,
                qint32 x_als_datum)
{
    Q_UNUSED(hhwnd);
    if (o.geloescht || inr < 0)
        return knoten_nichts;
    const bool linienart = o.art == tcollecart::cl_linie_;
    const bool polygon = o.art == tcollecart::cl_poly_;
    const bool kurve = o.art == tcollecart::cl_bezier_;
    // Number 0 exists only on curves, whose points run from 0 to 3; lines and polygons count from
    // 1.
    if (!(linienart || polygon || kurve) || ((linienart || polygon) && inr == 0))
        return knoten_nichts;
    if ((polygon && inr > o.polyg->pyg.getanz()) || (kurve && inr > 3))
        return knoten_nichts;
    // The vertex's place and the title.
    double x = 0, y = 0;
    QString titel;
    const QString ebene = getebenennrtext(o.ebene);
    if (linienart) {
        const tlinie_mincad& l = *o.linie;
        // Any number other than 1 means the second point. The same test picks the target when the
        // new place is written back.
        x = inr == 1 ? l.x1 : l.x2;
        y = inr == 1 ? l.y1 : l.y2;
        if (o.istkreis()) {
            titel = uebersetzedialogtext(QStringLiteral("Kreis "));
        } else if (o.istrechteck()) {
            titel = uebersetzedialogtext(QStringLiteral("Rechteck "));
        } else {
            titel = linientitel(l);
        }
    } else if (polygon) {
        x = o.polyg->pyg.getxwert(inr);
        y = o.polyg->pyg.getywert(inr);
        titel = uebersetzedialogtext(QStringLiteral("Polygonpunkt-Nr. ")) + QString::number(inr);
    } else {
        // xy holds the four x values followed by the four y values: point 2 is xy[2] and xy[6].
        // The title counts from 1 and calls it 3.
        x = o.bezier->xy[size_t(inr)];
        y = o.bezier->xy[size_t(inr) + 4];
        titel = uebersetzedialogtext(QStringLiteral("Bezier-Nr. ")) + QString::number(inr + 1);
    }
    const bool datum = x_als_datum == 5;
    const int feldx = linienart ? 150 : 75;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, titel + ebene, 1);
    int zeile = 0;
    d.add(0, zeile, QStringLiteral("x ") + ktextx + u':', 1, 1);
    const int xfeld = datum ? datumsfeld(d, feldx, zeile, x) : d.add(feldx, zeile, realzutext(10, 4, x), 3);
    zeile += kZeile;
    d.add(0, zeile, QStringLiteral("y ") + ktexty + u':', 1, 1);
    const int yfeld = d.add(feldx, zeile, realzutext(10, 4, y), 3);
    zeile += kZeile;
    int einfuegen = 0, loeschen = 0;
    if (polygon && mincadversion >= 2) {
        // Turns the row step already made into the distance between blocks, so the frame starts
        // clear of the y field.
        zeile += kRahmenabstand - kZeile;
        const int von = zeile;
        einfuegen = d.add(0, zeile, uebersetzedialogtext(QStringLiteral(" einfügen ")), 9, 1);
        loeschen = d.add(150, zeile, uebersetzedialogtext(QStringLiteral(" löschen ")), 9, 1);
        // Matches the rule of deleteknot that a polygon keeps at least 3 points, so a triangle
        // shows the button switched off.
        d.setzeaktiv(loeschen, o.polyg->pyg.getanz() > 3);
        rahmen(d, von, zeile, QStringLiteral("Polygonpunkt"));
        // Takes back part of the step made by rahmen, leaving zeile exactly one row below the two
        // buttons, where OK and Cancel follow.
        zeile -= kRahmenabstand - kZeile;
    }
    const int ok = d.add(0, zeile + 8, QStringLiteral("&OK        "), 8);
    d.add(150, zeile + 8, QStringLiteral("&Abbruch   "), 7);
    const int knopf = d.doit();
    // 0 means the button wasn't built and must not be matched. Inserting and deleting return
    // before the fields are read, so coordinates typed alongside are dropped.
    if (einfuegen != 0 && knopf == einfuegen)
        return insertknot(o, inr) ? knoten_eingefuegt : knoten_unveraendert;
    if (loeschen != 0 && knopf == loeschen)
        return deleteknot(o, inr) ? knoten_geloescht : knoten_unveraendert;
    // Every other way out counts as Cancel. Rectangles and circles report it as knoten_nichts,
    // while plain lines, polygons and curves report knoten_unveraendert.
    if (knopf != ok)
        return linienart && !o.istrichtigelinie() ? knoten_nichts : knoten_unveraendert;
    double nx = x, ny = y;
    if (datum) {
        if (!datumlesen(d, xfeld, nx))
            meldungfehler(QStringLiteral("Datum fehlerhaft"));
    } else {
        d.getdoub(xfeld, nx);
    }
    d.getdoub(yfeld, ny);
    // Compared exactly, without a tolerance, so that no undo step is asked for when both values
    // are the same as before.
    if (nx == x && ny == y)
        return knoten_unveraendert;
    if (linienart) {
        // Only the chosen point moves. On a circle point 1 is the centre, so moving it alone also
        // changes the radius, as point 2 stays where it is.
        tlinie_mincad& l = *o.linie;
        (inr == 1 ? l.x1 : l.x2) = nx;
        (inr == 1 ? l.y1 : l.y2) = ny;
    } else if (polygon) {
        o.polyg->pyg.setzexwert(inr, nx);
        o.polyg->pyg.setzeywert(inr, ny);
    } else {
        o.bezier->xy[size_t(inr)] = nx;
        o.bezier->xy[size_t(inr) + 4] = ny;
    }
    return knoten_bewegt;
}

// Ties controls to a check box: the first call sets their state at opening, the second makes them
// follow the box while the dialog is open. The callers pass as an the state the box was created
// with; the two have to agree.
void objektdialog::mitschalter(tdiajobu& d, int schalter, bool an, std::initializer_list<int> steuerungen)
{
    for (int c : steuerungen) {
        d.setzeaktiv(c, an);
        d.swapaktiv(schalter, c);
    }
}
