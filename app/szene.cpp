#include "app/szene.h"

#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/globale.h"
#include "dialogs/meldungsbox.h"
#include "graphics/hilfen.h"
#include "graphics/kerneltext.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"

#include <array>

Szenendienste szenendienste;

namespace
{

std::array<Szenenfunktionen, int(Szenenobjekt::Anzahl)> g_zeilen;
bool g_laeuft = false; // allesplotten is drawing

/// Marks the paint as running for its whole length.
struct Laufmarke {
    Laufmarke() { g_laeuft = true; }
    ~Laufmarke() { g_laeuft = false; }
};

/// The last fill colour is the document's, as every entry is, but the
/// legends and the drawing borrow it while they draw, and some leave their
/// own colour in it: the paint gives the document's colour back at its end.
struct Leihfarbe {
    rcolor_ext farbe = farbtabelle[size_t(kFillColourTableSize)];
    ~Leihfarbe() { farbtabelle[size_t(kFillColourTableSize)] = farbe; }
};

const Szenenfunktionen& zeile(Szenenobjekt o) { return g_zeilen[int(o)]; }

void vorbereiten(Szenenobjekt o, const Szenenkontext& k)
{
    if (const auto& f = zeile(o).vorbereiten)
        f(k);
}

/// Draws a kind whole; its result (false: abort) where the caller uses it.
bool zeichnen(Szenenobjekt o, const Szenenkontext& k)
{
    if (const auto& f = zeile(o).zeichnen) {
        objektbeginnt(int(o), 0);
        return f(k);
    }
    return true;
}

bool geteilt(Szenenobjekt o)
{
    const auto& f = zeile(o).geteilt;
    return f && f();
}

bool teilzeichnen(Szenenobjekt o, const std::function<bool(const Szenenkontext&)>& f, const Szenenkontext& k)
{
    if (!f)
        return true;
    objektbeginnt(int(o), 0);
    return f(k);
}

/// Plot space, character space and sheet-millimetre map of the whole sheet
/// up to the relative width `breite`.
void ganzesblatt(double breite)
{
    pspace(0, breite, 0, 1);
    cspace(0, breite, 0, 1);
    map(0, breite * blatthoehe, 0, blatthoehe);
}

/// Plot space, character space and world map of the drawing area.
void zeichenflaeche(const Szenenkontext& k)
{
    pspace(k.papier.x1, k.papier.x2, k.papier.y1, k.papier.y2);
    cspace(k.papier.x1, k.papier.x2, k.papier.y1, k.papier.y2);
    map(k.welt.x1, k.welt.x2, k.welt.y1, k.welt.y2);
}

/// The numbered records of a kind; with `abbrechbar` a right click after a
/// record ends the picture. False when the picture is to end.
bool satzweisezeichnen(Szenenobjekt o, const Szenenkontext& k, bool ergebnisbeachten, bool abbrechbar)
{
    const Szenenfunktionen& f = zeile(o);
    if (!f.anzahl || !f.zeichnennr)
        return true;
    const int n = f.anzahl();
    for (int nr = 1; nr <= n; ++nr) {
        objektbeginnt(int(o), nr);
        if (!f.zeichnennr(k, nr) && ergebnisbeachten)
            return false;
        if (abbrechbar && pruefeabbruchrechtsklick())
            return false;
    }
    return true;
}

/// The picture of the empty state: the program's name in a frame with its
/// version and date.
void startbild()
{
    const double breite = 1.4;
    ganzesblatt(breite);
    setzestift(1);
    const double mitte = breite * blatthoehe / 2;
    zeichnerechteck(0, mitte - 90, mitte + 90, 110, 190);
    zeichnerechteck(0, mitte - 87, mitte + 87, 113, 187);
    positn(mitte, 160);
    kerneltext().schreibe(programmname, TextAlignment::Centre, false);
    positn(mitte, 140);
    kerneltext().schreibe(kVersionstext, TextAlignment::Centre, false);
    positn(mitte, 125);
    kerneltext().schreibe(kVersionsdatum, TextAlignment::Centre, false);
}

/// Steps 11 to 15 of the paint: the kinds a right click or a failing kind
/// may abort. False when the picture is to end here.
bool abbrechbareschritte(const Szenenkontext& k)
{
    // Layer polygons and measuring rods: the switch decides which lies on top.
    zeichenflaeche(k);
    vorbereiten(Szenenobjekt::Schichtpolygone, k);
    if (messlattenvorschichtpolygonen == NEIN) {
        zeichnen(Szenenobjekt::Messlatte1, k);
        zeichnen(Szenenobjekt::Messlatte2, k);
    }
    if (!zeichnen(Szenenobjekt::Schichtpolygone, k))
        return false;
    if (const auto& f = zeile(Szenenobjekt::Schichtpolygone).nachzeichnen)
        f(k);
    if (messlattenvorschichtpolygonen == JA) {
        zeichnen(Szenenobjekt::Messlatte1, k);
        zeichnen(Szenenobjekt::Messlatte2, k);
    }

    for (Szenenobjekt o : {Szenenobjekt::Messwerte, Szenenobjekt::Inclino, Szenenobjekt::Penetro})
        vorbereiten(o, k);
    for (Szenenobjekt o : {Szenenobjekt::Messwerte, Szenenobjekt::Inclino, Szenenobjekt::Penetro})
        zeichnen(o, k);

    if (!satzweisezeichnen(Szenenobjekt::Rammsondierungen, k, false, true))
        return false;
    zeichnen(Szenenobjekt::Tabellen, k);
    return satzweisezeichnen(Szenenobjekt::Bohrprofile, k, true, true);
}

} // namespace

void szenenobjekteintragen(Szenenobjekt objekt, Szenenfunktionen funktionen)
{
    g_zeilen[int(objekt)] = std::move(funktionen);
}

const Szenenfunktionen& szenenfunktionen(Szenenobjekt objekt) { return zeile(objekt); }

void szenenregisterleeren()
{
    for (auto& z : g_zeilen)
        z = {};
    szenendienste = {};
}

void zeichenbereich(traum4& welt, traum4& papier)
{
    welt = {0, rechterrand, unterebildrand,
            unterebildrand + holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000};
    papier = {relrandlinks, rechterrand * 1000 / holemassstabx() / blatthoehe + relrandlinks, relrandunten,
              1 - relrandoben};
}

bool szenelaeuft() { return g_laeuft; }

bool allesplotten(const QString& dateiname, bool flag)
{
    if (g_laeuft)
        return false;
    const Laufmarke laufmarke;
    const Leihfarbe leihfarbe;
    // bildschirmsignaturen is the user's switch and only read here: setting
    // it on every paint would undo "off" at once and at every start.
    Szenenkontext k;
    k.dateiname = dateiname;
    k.geraet = plotgeraet;
    k.flag = flag;
    k.weltexport = szenendienste.mincadweltexport && szenendienste.mincadweltexport();

    if (keindokument) {
        grinit(dateiname, plotgeraet, flag, bezugsblatthoehe, blattfaktor);
        startbild();
        grende();
        return true;
    }

    // Only a stored seed gives the same signatures on every paint; "new
    // every time" (0) and the start value -1 leave the generator running.
    if (zufallsgenerator >= 1 && szenendienste.zufallsgeneratorsetzen)
        szenendienste.zufallsgeneratorsetzen(zufallsgenerator);

    // The margins first: the world rectangle handed on below depends on them.
    relrandlinks = blattrandlinks / blatthoehe;
    relrandrechts = blattrandrechts / blatthoehe;
    relrandunten = blattrandunten / blatthoehe;
    relrandoben = blattrandoben / blatthoehe;
    zeichenbereich(k.welt, k.papier);
    if (szenendienste.dxfresetwerte)
        szenendienste.dxfresetwerte();
    if (szenendienste.setzeweltkoordinaten)
        szenendienste.setzeweltkoordinaten(k.welt);
    if (szenendienste.dxfuebergebewerte)
        szenendienste.dxfuebergebewerte(k.papier, k.welt, blatthoehe, holemassstabx(), holemassstaby());

    const double ganzebreite =
        rechterrand * 1000 / holemassstabx() / blatthoehe + relrandlinks + relrandrechts;
    relblattbreite = ganzebreite;
    grinit(dateiname, plotgeraet, flag, bezugsblatthoehe, blattfaktor);

    const bool polygone = szenendienste.schichtpolygonevorhanden && szenendienste.schichtpolygonevorhanden();
    texthintergrundloeschen = (polygone || textuntergrundloeschen == JA) ? JA : NEIN;
    setwindowsschriften(windowsschriften == JA);
    setzestift(1);

    // The whole sheet and its frame.
    ganzesblatt(ganzebreite);
    dyp_strich(0, 1);
    if (!k.weltexport)
        zeichnen(Szenenobjekt::Blattrahmen, k);

    // The drawing area.
    relblattbreite = k.papier.x2;
    zeichenflaeche(k);
    vorbereiten(Szenenobjekt::Klemmbrett, k);
    vorbereiten(Szenenobjekt::Mincad, k);

    if (hintergrundfarbeein == JA) {
        const rcolor_ext& c = hintergrundfarbe;
        fuellerechteckrgb(c.r, c.g, c.b, 0, k.welt.x1, k.welt.y1, k.welt.x2, k.welt.y2);
    }

    const bool mincadgeteilt = geteilt(Szenenobjekt::Mincad);
    if (mincadgeteilt) {
        teilzeichnen(Szenenobjekt::Mincad, zeile(Szenenobjekt::Mincad).zeichnenzuerst, k);
        vorbereiten(Szenenobjekt::Kopfcad, k);
        teilzeichnen(Szenenobjekt::Kopfcad, zeile(Szenenobjekt::Kopfcad).zeichnenzuerst, k);
    } else if (mincadzuerst == JA) {
        zeichnen(Szenenobjekt::Mincad, k);
    }

    if (!abbrechbareschritte(k)) {
        grende();
        return false;
    }

    zeichnen(Szenenobjekt::Drucksondierungen, k);
    satzweisezeichnen(Szenenobjekt::Pegel, k, false, false);

    // Legends lie on the whole sheet.
    ganzesblatt(ganzebreite);
    for (Szenenobjekt o : {Szenenobjekt::Bodkonlegende, Szenenobjekt::Allgemeinlegende,
                           Szenenobjekt::Homogenlegende, Szenenobjekt::Lrslegende, Szenenobjekt::Cptlegende,
                           Szenenobjekt::Rflegende, Szenenobjekt::Bodenindex}) {
        vorbereiten(o, k);
        if (!k.weltexport)
            zeichnen(o, k);
    }
    if (!k.weltexport)
        zeichnen(Szenenobjekt::Textlegende, k);

    if (mincadgeteilt)
        teilzeichnen(Szenenobjekt::Mincad, zeile(Szenenobjekt::Mincad).zeichnenzuletzt, k);
    else if (mincadzuerst == NEIN)
        zeichnen(Szenenobjekt::Mincad, k);

    zeichnen(Szenenobjekt::Klemmbrett, k);

    // The title block always lies on top.
    vorbereiten(Szenenobjekt::Kopfcad, k);
    if (mincadgeteilt)
        teilzeichnen(Szenenobjekt::Kopfcad, zeile(Szenenobjekt::Kopfcad).zeichnenzuletzt, k);
    else
        zeichnen(Szenenobjekt::Kopfcad, k);

    grende();
    return true;
}

void pruefmeldung(bool meldungen, const QString& text, bool breite)
{
    if (!meldungen)
        return;
    meldungsboxmitton(QStringLiteral("Fehler"), text,
                      breite ? QStringLiteral(" weiter |") : QStringLiteral("  weiter |"), 0, 1);
}

void profilepruefen(bool meldungen)
{
    if (const auto& f = zeile(Szenenobjekt::Drucksondierungen).pruefen)
        f(meldungen);
    if (massstabx < 1)
        massstabx = 1;
    if (massstaby < 1)
        massstaby = 1;
    if (const auto& f = zeile(Szenenobjekt::Pegel).pruefen)
        f(meldungen);
    if (const auto& f = zeile(Szenenobjekt::Bohrprofile).pruefen)
        f(meldungen);
}
