/*
 * Draws one boring log or well on the sheet from its layer data, working from the background
 * outwards: colours and patterns first, then outline, labels, texts, signatures and side columns.
 * The order matters, because later steps read what earlier ones leave behind. The pen position and
 * character size carry over from call to call, sigk holds the part of the column that signatures
 * fill, and texttiefe, vorigetexttiefe and schichttextrand pass text positions on from layer to
 * layer. A false result means that a right click or a pattern or signature painter stopped the
 * drawing.
 */
#include "profiles/bohrprofilzeichnen.h"

#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/farbverlauf.h"
#include "base/zahlen.h"
#include "graphics/boden.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "profiles/brunnenbeschriftung.h"
#include "profiles/grundwasser.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"
#include "profiles/seitentexte.h"
#include "profiles/signaturen.h"
#include "profiles/symbole.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <QStringBuilder>

// Optional hook that replaces the table painter for every pattern box; its false result ends the
// whole drawing.
std::function<bool(const tmusteraufruf&)> bodenmustermalen;
// Fetches zone set k into satz; false leaves that set's column out, and an unset hook leaves out
// all zone columns.
std::function<bool(int k, Homogensatz& satz)> homogensatzholen;
// Asked before anything is painted; while it is unset, no white boxes are drawn.
std::function<bool()> messlattenkasten;

namespace
{

/// The soil pattern table and the hatching table paint the box.
bool tabellenmuster(const tmusteraufruf& a)
{
    // y grows upwards on the sheet, so the upper edge y1 minus the lower edge y2 gives a positive
    // height.
    const double rh = a.y1 - a.y2;
    if (a.code >= 901 && a.code <= 999)
        return boden.paint(a.farbgefuellt, a.signaturen, a.durchgang1, true, a.haelfte,
                           a.code - kSoilPatternCodeBase, a.x1, a.y1, a.breitey, rh);
    // A hatching cannot abort; entries above 50 paint nothing.
    if (a.code >= 801 && a.code <= 899)
        schraffur.paintkasten(false, a.farbgefuellt, true, a.durchgang1, a.haelfte,
                              a.code - kHatchingCodeBase, a.x1, a.y1, a.breitey, rh);
    // Hatchings and codes outside both ranges count as success, so only a soil pattern can stop
    // the drawing from here.
    return true;
}

// The string packs several settings separated by '#': field 1 is the alignment, field 2 the
// distance of the name and field 3 that of the height, both in lines.
QString artfeld(const rks& p, int n) { return getteilstring(p.artbezeichnunghoehe, n, u'#'); }

qint32 artausrichtung(const rks& p)
{
    // An empty or unreadable field gives 1, the centred alignment.
    qint32 a = 1;
    return textzuint(artfeld(p, 1).trimmed(), a) ? a : 1;
}

double artabstand(const rks& p, int feld, double vorgabe)
{
    // The default also replaces a number that is not finite, since the result goes straight into a
    // pen movement.
    double e = vorgabe;
    return textzureal(artfeld(p, feld).trimmed(), e) && std::isfinite(e) ? e : vorgabe;
}

/// Grid columns of a part width, and the width of one cell.
void rasterbreite(double breite, double mmx)
{
    // One cell is 0.25 mm of paper wide, with mmx as sheet units per millimetre: at mmx 2 a width
    // of 20 units gives 20 / 0.5 = 40 columns.
    const double n = mmx > 0 ? std::nearbyint(breite / (0.25 * mmx)) : 0;
    // The clamp comes before the cast because converting a double outside the integer's range is
    // undefined.
    sigk.nx = std::isfinite(n) ? qint32(std::clamp(n, -1.0, 1e6)) : 0;
    // Without columns the cell width becomes kKeinRaster instead of a division by zero; the layer
    // pass tests zellex before it fills signatures.
    sigk.zellex = sigk.nx > 0 ? breite / sigk.nx : kKeinRaster;
}

} // namespace

double yabstand(double n)
{
    // Measures by moving the pen n lines and back again, so the result holds for the character
    // size set at the time; call ctrmag first.
    double x = 0, y1 = 0, y2 = 0;
    holeposition(x, y1);
    linefd(n);
    holeposition(x, y2);
    linefd(-n);
    return std::abs(y2 - y1);
}

double tiefenetikettbreite(qint32 art, double hoehe)
{
    // Turning each character except the point into 8 makes the width independent of the actual
    // digits, so the leaders of all layers get the same length.
    QString h = realzutext(1, 2, hoehe);
    for (QChar& c : h)
        if (c != u'.')
            c = u'8';
    QString muster = QStringLiteral("88.88");
    if (art == 1)
        muster = h;
    else if (art == 2)
        muster = QStringLiteral("88.88 (") + h + QLatin1Char(')');
    // The leading 1 adds room for one more digit. For a height text of 123.45, art 1 measures
    // 1888.88, art 2 measures 188.88 (888.88) and other values measure 188.88, all at the current
    // character size.
    return textbreite(QLatin1Char('1') + muster);
}

bool bodenmusteraufrufen(const tmusteraufruf& a)
{
    // An installed hook takes over completely; the tables are not asked as well.
    return bodenmustermalen ? bodenmustermalen(a) : tabellenmuster(a);
}

namespace
{

/// The zone columns of a log: x0 is the common text x.
void zonenspaltenzeichnen(const rks& p, double top, double x0, bool textelinks)
{
    // Each zone set gets a column beside the layer texts, starting from x0 and going left or right
    // with them. The caller makes sure that homogensatzholen is set, as it is called here without
    // a test.
    ctrmag(schriftgroessehomogenbereiche);
    setzestift(1);
    const int schct = p.schct;
    // Widths at the current size.
    auto breite = [](QChar c, double faktor) {
        // The pen is moved by the character's width and put back, so measuring leaves the position
        // unchanged.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        holeposition(x0, y0);
        gspaceprop(c, faktor);
        holeposition(x1, y1);
        positn(x0, y0);
        return x1 - x0;
    };
    positn(x0, top);
    // The signed pitch of two W carries the direction: negative steps lead away from the column
    // when the texts stand on its left.
    const double teilung = (textelinks ? -1.0 : 1.0) * breite(u'W', 2.0);
    const double halb = std::abs(breite(u'i', 1.0));
    int spalte = 0;
    for (int k = 1; k <= kHomogenklassenMax; ++k) {
        // A set that no layer uses, or that cannot be fetched, is skipped before spalte is raised,
        // so the columns drawn stand side by side without gaps.
        Homogensatz satz;
        bool benutzt = false;
        for (int i = 1; i <= schct && !benutzt; ++i)
            benutzt = p.lage(i).homoklassennr[k] != 0;
        if (!benutzt || !homogensatzholen(k, satz))
            continue;
        const double x = x0 + (++spalte) * teilung;
        // The heading is turned by 90 degrees to fit the narrow column; the orientation must go
        // back to 0 before the box labels are written.
        ctrori(90);
        positn(x, top);
        gspaceprop(u'W', 1.0);
        linefd(0.5);
        typecskastendirekt(satz.uberschrift, false);
        ctrori(0);
        // Runs of adjacent layers with the same class become one box.
        for (int i = 1; i <= schct; ++i) {
            // A box is drawn only at the last layer of its run. With classes 2, 2, 3 layer 1 is
            // passed over, layer 2 draws the box for layers 1 and 2, and layer 3 draws its own.
            const qint32 klasse = p.lage(i).homoklassennr[k];
            if (klasse == 0 || (i < schct && p.lage(i + 1).homoklassennr[k] == klasse))
                continue;
            int erste = i;
            while (erste > 1 && p.lage(erste - 1).homoklassennr[k] == klasse)
                --erste;
            const double oben = erste == 1 ? top : top - p.lage(erste - 1).tiefe;
            const double unten = top - p.lage(i).tiefe;
            // Layers without thickness give no box; the negated test also drops depths that are
            // not numbers.
            if (!(unten < oben))
                continue;
            rcolor_ext farbe;
            holeverlaufsfarbe(satz.r0, satz.g0, satz.b0, satz.r1, satz.g1, satz.b1, klasse, satz.anzahl, farbe);
            fuellerechteckrgb(farbe.r, farbe.g, farbe.b, 0, x - halb, oben, x + halb, unten);
            zeichnerechteck(0, x - halb, x + halb, unten, oben);
            const double hoehe = getzeichenhoehe();
            // A label needs two character heights; in a lower box it shrinks in proportion. With
            // height 3 and a box of 4.5 the factor is 4.5 / 6 = 0.75, and the normal size is set
            // again afterwards.
            const bool klein = hoehe > 0 && oben - unten < 2 * hoehe;
            if (klein)
                ctrmag(schriftgroessehomogenbereiche * (oben - unten) / (2 * hoehe));
            positn(x, (oben + unten) / 2);
            linefd(0.5);
            tcscenkastendirekt(satz.kuerzel % QString::number(klasse), false);
            if (klein)
                ctrmag(schriftgroessehomogenbereiche);
        }
    }
}

} // namespace

bool zeichneprofil(qint32 modus, rks& p, bool legende)
{
    // The clamp keeps every layer loop below within the range of layers; with 0 layers the steps
    // that read the first or last layer are skipped.
    const int schct = std::clamp(p.schct, 0, kSchichtenMax);
    // Sheet y of depth 0; every depth is subtracted from it.
    const double top = double(p.myhoehe) + p.hoeheversatz;
    // 1.
    const bool welldvgw = modus == 1 && p.DVGW_Richtlinie == JA;
    if (modus == 1) {
        // A well has neither labels on the opposite side nor an open bottom. The change is made in
        // p itself and stays there after the return.
        p.tiefelinks = NEIN;
        p.unten_auf = NEIN;
    }
    // Count, switch and pointer must all agree, because the text below the log reads through
    // p.verfuell on the strength of this flag alone.
    const bool verfuellung = p.anzverfuell >= 1 && p.verfuelldarstellen == JA && p.verfuell;
    const bool ausbau = p.anzausbau >= 1 && p.ausbaudarstellen == JA && p.ausbau;
    auto tiefe = [&](int i) { return double(p.lage(i).tiefe); };
    const double endtiefe = schct >= 1 ? tiefe(schct) : 0.0;
    const double mitte = p.xpos + p.bohrbreite / 2.0;

    // 2. White boxes behind the column for the measuring rods.
    if (messlattenkasten && messlattenkasten() && schct >= 1) {
        // A layer log needs one box over the full depth, while a well gets one box per layer,
        // centred and as wide as that layer's diameter sdm.
        if (modus == 0) {
            fuellerechteckrgb(255, 255, 255, p.unten_auf == JA ? 1 : 0, p.xpos, top, p.xpos + p.bohrbreite,
                              top - endtiefe);
        } else {
            for (int i = 1; i <= schct; ++i) {
                const double sdm = p.lage(i).sdm;
                const double x1 = p.xpos + (p.bohrbreite - sdm) / 2;
                fuellerechteckrgb(255, 255, 255, 0, x1, top - (i == 1 ? 0.0 : tiefe(i - 1)), x1 + sdm,
                                  top - tiefe(i));
            }
        }
    }

    // 3.
    if (ausbau || verfuellung)
        p.profilnachrechts = JA;
    // Sign of the text side, used as a factor for every sideways step: -1 puts texts left of the
    // column, which only a layer log outside a legend can have. Lining or filling has just forced
    // the right side.
    const double d = (p.profilnachrechts == NEIN && modus == 0 && !legende) ? -1.0 : 1.0;
    // In a well the filling stands beside the column, so texts on the right start beyond its
    // width.
    const double verfversatz = (modus == 1 && verfuellung) ? double(p.verfuellbreite) : 0.0;

    // 4.
    setzesignaturbasis(p.xpos, float(top));
    sigk.teilbreite = p.bohrbreite;
    sigk.teilversatz = 0;
    const double mmx = sigk.mmx;

    auto teilsetzen = [&](int i) {
        // Centres the layer's diameter in the column: with bohrbreite 40 and sdm 30 the offset is
        // 20 - 15 = 5.
        if (modus == 1) {
            sigk.teilbreite = p.lage(i).sdm;
            sigk.teilversatz = p.bohrbreite / 2.0 - p.lage(i).sdm / 2.0;
        } else {
            sigk.teilbreite = p.bohrbreite;
            sigk.teilversatz = 0;
        }
    };

    // 5. and 6. Colours, soil patterns and hatchings, layer by layer.
    auto musterdurchgang = [&](bool farben, qint32 von, qint32 bis) {
        // Upper edge of the current layer as a depth; each layer begins where the one before
        // ended.
        double oben = 0;
        for (int i = 1; i <= schct; ++i) {
            if (pruefeabbruchrechtsklick())
                return false;
            const lag& s = p.lage(i);
            teilsetzen(i);
            const double x1 = p.xpos + sigk.teilversatz, x2 = x1 + sigk.teilbreite;
            const double y1 = top - oben, y2 = top - s.tiefe;
            qint32 h1 = 0, h2 = 0, h2vor = 0;
            bestimmehauptbodenarten(s, h1, h2, h2vor);
            if (farben && farbfuellungprofile == JA) {
                // Without a second main soil of 1 to 79 the first one fills the full width.
                // Otherwise the box is split in the middle, h1 left and h2 right; an h1 of 80 to
                // 99 leaves its half unfilled.
                if (h2 < 1 || h2 > 79) {
                    if (h1 >= 1 && h1 <= 79)
                        fuellerechteck(h1, x1, y1, x2, y2);
                } else if (h1 >= 1 && h1 <= 99) {
                    const double xm = (x1 + x2) / 2;
                    if (h1 < 80)
                        fuellerechteck(h1, x1, y1, xm, y2);
                    fuellerechteck(h2, xm, y1, x2, y2);
                }
            }
            {
                // The four entries are gone through twice, and the painter learns from durchgang1
                // which round is running.
                for (int durchgang = 1; durchgang <= 2; ++durchgang)
                    for (int k = 1; k <= 4; ++k) {
                        const qint32 code = s.bodart[k];
                        // The code range separates the two calls of this pass, so the soil
                        // patterns of all layers are painted before the first hatching.
                        if (code < von || code > bis)
                            continue;
                        tmusteraufruf a;
                        a.code = code;
                        a.durchgang1 = durchgang == 1;
                        // With two main soils, entries 1 and 2 are confined to half 1 and half 2;
                        // in all other cases 0 stands for the whole width.
                        a.haelfte = (h1 >= 1 && h2vor >= 1 && k <= 2) ? k : 0;
                        a.x1 = x1;
                        a.y1 = y1;
                        a.x2 = x2;
                        a.y2 = y2;
                        // Converts the width into units of the y axis so that patterns keep their
                        // proportions: width 4 with scales 50 in y and 100 in x gives 2.
                        a.breitey = holemassstaby() * sigk.teilbreite / holemassstabx();
                        a.signaturen = signaturenzeichnen();
                        a.farbgefuellt = farbfuellungprofile == JA && (farben ? k <= 2 : k == 1);
                        if (!bodenmusteraufrufen(a))
                            return false;
                    }
            }
            oben = s.tiefe;
        }
        return true;
    };
    if (!musterdurchgang(true, 901, 999))
        return false;
    if (!musterdurchgang(false, 801, 899))
        return false;

    // 7. and 8. Name and height text.
    choosecharset(1);
    const bool kopftexte = !legende && !(modus == 1 && verfuellung);
    if (kopftexte) {
        ctrmag(schriftgroessebezeichnung);
        qint32 a = 1;
        double e = 3.0;
        // A common height for all names takes precedence; otherwise the name stands e lines above
        // the top, since a negative linefd moves up.
        if (benennungauf == JA) {
            positn(mitte, benennungaufwert);
        } else {
            // Alignment and distance from the log's settings count only without lining and
            // filling; with either of them the defaults stay and the text starts at the middle.
            if (!(ausbau || verfuellung)) {
                a = artausrichtung(p);
                e = artabstand(p, 2, 3.0);
            }
            positn(mitte, top);
            linefd(-e);
        }
        if (ausbau || verfuellung)
            typecshinterlegtdirekt(p.bez);
        else
            zeichnetexthoch(p.bez, a, schriftgroessebezeichnung);

        ctrmag(schriftgroessehoehen);
        a = 1;
        e = 2.0;
        if (hoehenangabeauf == JA) {
            positn(mitte, hoehenangabeaufwert);
        } else {
            if (!(ausbau || verfuellung)) {
                a = artausrichtung(p);
                e = artabstand(p, 3, 2.0);
            }
            positn(mitte, top);
            linefd(-e);
        }
        const QString h = bildehoehentext(textvorhoehen, p.hoehetext, p.myhoehe);
        // Alignment 1 centres the height on the middle, 2 ends it there and 3 starts it there; any
        // other value writes nothing.
        if (ausbau || (verfuellung && p.verfuellhoehe != p.myhoehe))
            typecshinterlegtdirekt(h);
        else if (a == 1)
            tcscenhinterlegtdirekt(h);
        else if (a == 2)
            tcsendhinterlegtdirekt(h);
        else if (a == 3)
            typecshinterlegtdirekt(h);
    }

    // 9. Outline.
    if (schct >= 1 && stifte[1]) {
        stifte[1]->setze();
        if (modus == 1) {
            // Each side is one stepped line: at a change of diameter the first join runs sideways
            // at the boundary, the second down. With mitte 50 and diameters 30 and 20 the right
            // side steps from 65 to 60.
            for (double seite : {-1.0, 1.0}) {
                positn(mitte + seite * p.lage(1).sdm / 2, top);
                for (int i = 1; i <= schct; ++i) {
                    const double x = mitte + seite * p.lage(i).sdm / 2;
                    join(x, top - (i == 1 ? 0.0 : tiefe(i - 1)));
                    join(x, top - tiefe(i));
                }
            }
            positn(mitte - p.lage(1).sdm / 2, top);
            join(mitte + p.lage(1).sdm / 2, top);
            positn(mitte - p.lage(schct).sdm / 2, top - endtiefe);
            join(mitte + p.lage(schct).sdm / 2, top - endtiefe);
        } else {
            zeichnerechteck(p.unten_auf == JA ? 1 : 0, p.xpos, p.xpos + p.bohrbreite, top - endtiefe, top);
        }
        stifte[1]->setzeprev();
    }

    // 10. Terrain line.
    if (gelaendeliniedarstellen == JA && !(modus == 1 && verfuellung) && stifte[7]) {
        stifte[7]->setze();
        positn(p.xpos + p.bohrbreite, top);
        join(p.xpos + p.bohrbreite + gelaendelinierechts, top);
        // The left part of the line starts beyond lining and filling, so that it does not cross
        // them.
        double links = p.xpos;
        if (ausbau)
            links -= p.ausbaubreite;
        if (verfuellung)
            links -= p.verfuellbreite;
        positn(links, top);
        join(links - gelaendelinielinks, top);
        stifte[7]->setzeprev();
    }

    // 11. Label width and the groundwater marks.
    setzestift(1);
    ctrmag(schriftgroessetiefen);
    // Must follow ctrmag, because the label width is measured at the current size.
    const double w = tiefenetikettbreite(p.artabshoeherks, p.myhoehe);
    if (!legende && schct >= 1) {
        // The global switch is off only while the groundwater marks are drawn; later texts need
        // its former value.
        const int alt = texthintergrundloeschen;
        texthintergrundloeschen = NEIN;
        zeichnegrundwasser(p);
        texthintergrundloeschen = alt;
    }

    // 12. Signature grid width; a column wider than 80 mm of paper is narrowed.
    rasterbreite(p.bohrbreite, mmx);
    if (sigk.nx >= kSignaturSpaltenMax) {
        // The factor 0.95 brings the new count clearly below the limit: for a limit of 320 columns
        // it gives 304. The narrower width is stored in p.
        p.bohrbreite = float(0.95 * kSignaturSpaltenMax * 0.25 * mmx);
        rasterbreite(p.bohrbreite, mmx);
    }

    // 13. Line pitches at the top of the column.
    double oben = 0;
    vorigetexttiefe = 0;
    positn(p.xpos, top);
    ctrmag(schriftgroessetiefen);
    // The three line pitches are measured once here, as splitting a layer's text needs them to
    // work out the block height.
    const double ht = yabstand(1);
    ctrmag(schriftgroessetexta1);
    const double ha1 = yabstand(1);
    ctrmag(schriftgroessetexta2);
    const double ha2 = yabstand(1);

    // 14. Layer pass.
    const bool textelinks = d < 0;
    // Both lists are indexed from 1 like the layers. The value -1e300 marks a layer without a
    // depth label, so the crossing test below can never match it.
    std::vector<double> etiketty(size_t(schct) + 1, -1e300), texty(size_t(schct) + 1, 0.0);
    for (int i = 1; i <= schct; ++i) {
        if (pruefeabbruchrechtsklick())
            return false;
        lag& s = p.lage(i);
        const double ybasis = top - s.tiefe;
        choosecharset(1);
        ctrmag(schriftgroessetiefen);
        // A column open at the bottom has no lower boundary, so its last layer gets no line,
        // leader or depth label.
        const bool letzteoffen = modus == 0 && i == schct && p.unten_auf == JA;
        if (!legende) {
            if (modus == 1) {
                positn(mitte - s.sdm / 2, ybasis);
                join(mitte + s.sdm / 2, ybasis);
            } else if (letzteoffen) {
                positn(p.xpos + p.bohrbreite, ybasis);
            } else {
                positn(p.xpos, ybasis);
                join(p.xpos + p.bohrbreite, ybasis);
            }
        }

        qint32 zeilen = 1;
        double blockhoehe = 0;
        quint8 textmodus = p.mehrzeilig;
        // A legend overrides the log's own text settings, and a short text replaces all long ones.
        if (legende) {
            textmodus = 101;
            teileschichttext(s.ftxt, s.dtxt11, s.dtxt2l, zeilen, blockhoehe, 101, 255, 6,
                             quint8(p.tiefelinks), ha1, ha2, ht);
        } else if (p.kurztextnehmen != NEIN) {
            teileschichttext(s.sktxt1.trimmed(), QString(), QString(), zeilen, blockhoehe, p.mehrzeilig,
                             p.maxanschlaege, p.texteeng, quint8(p.tiefelinks), ha1, ha2, ht);
        } else if (modus == 1) {
            // A well writes both text sizes as A1, so the pitch of A1 is passed for all three.
            teileschichttext(s.ftxt, QString(), s.dtxt2l, zeilen, blockhoehe, p.mehrzeilig, p.maxanschlaege,
                             p.texteeng, quint8(p.tiefelinks), ha1, ha1, ha1);
        } else {
            teileschichttext(s.ftxt, s.dtxt11, s.dtxt2l, zeilen, blockhoehe, p.mehrzeilig, p.maxanschlaege,
                             p.texteeng, quint8(p.tiefelinks), ha1, ha2, ht);
        }

        texttiefe = s.tiefe;
        // The least distance to the previous text: the block's height, or 1.2 label lines when no
        // layer texts are entered.
        const double g = bohrprofiltexteeintragen == JA ? blockhoehe : 1.2 * ht;
        // Pushes a text down when its layer is too thin: with the previous text at 2.0, the layer
        // at 2.5 and a block of 0.8 it moves to 2.8. The next layer then measures from there.
        if (texttiefe - vorigetexttiefe < g)
            texttiefe = vorigetexttiefe + g;
        const double ytext = top - texttiefe;
        const double ankerx = textelinks ? double(p.xpos) : p.xpos + verfversatz + p.bohrbreite;

        QString tiefentext;
        {
            // A well may count depths from the top of the filling: filling at 101, terrain at 100
            // and depth 5 give 6.
            const double tw = (modus == 1 && p.hoehenaufokverf == JA)
                                  ? double(p.verfuellhoehe) - p.myhoehe + s.tiefe
                                  : double(s.tiefe);
            const QString dt = realzutext(5, stellentiefe, tw);
            const QString lt = realzutext(1, stellentiefe, double(p.myhoehe) - s.tiefe);
            // Value 1 shows the height, 2 the depth with the height in brackets, anything else the
            // depth alone; terrain 100 and depth 5 give height 95.
            tiefentext = p.artabshoeherks == 1   ? lt
                         : p.artabshoeherks == 2 ? QString(dt % QStringLiteral(" (") % lt % QLatin1Char(')'))
                                                 : dt;
        }

        double textx = ankerx;
        const bool mitetikett = !legende && tiefeneintragen == JA;
        if (mitetikett) {
            // The leader slants over 4 mm from the true boundary to the shifted text depth, then
            // runs level for the label's width.
            if (!letzteoffen && !welldvgw) {
                positn(ankerx, ybasis);
                join(ankerx + d * 4 * mmx, ytext);
                join(ankerx + d * (4 * mmx + w), ytext);
            }
            // Close-set texts begin above the level part of the leader, others beyond it.
            textx = p.texteeng == JA ? ankerx + d * 4 * mmx : ankerx + d * (4 * mmx + w);
        } else {
            positn(ankerx, ybasis);
            if (p.texteeng == JA)
                gspaceprop(u'w', d);
            double yy = 0;
            holeposition(textx, yy);
        }

        if (mitetikett && !welldvgw && !letzteoffen) {
            ctrmag(schriftgroessetiefen);
            double seite = d;
            double fern = ankerx + d * (4 * mmx + w);
            if (p.tiefelinks == JA) {
                // The label goes to a leader of its own on the other side.
                seite = -d;
                const double kante = textelinks ? p.xpos + verfversatz + p.bohrbreite : double(p.xpos);
                fern = kante + seite * (4 * mmx + w);
                positn(kante, ybasis);
                join(kante + seite * 4 * mmx, ytext);
                join(fern, ytext);
            }
            positn(fern, ytext);
            linefd(-0.15);
            gspaceprop(u'8', -0.3 * seite);
            double ex = 0, ey = 0;
            holeposition(ex, ey);
            // Keeps the label's height on the sheet for the leaders of deeper layers, which must
            // not run through it.
            etiketty[size_t(i)] = ey;
            // In a layer log these are the labels right of the column; they end at the outer end
            // of the leader. Labels on the left start there instead, so both lie along their
            // leader.
            if ((p.profilnachrechts == JA && p.tiefelinks == NEIN) ||
                (p.profilnachrechts == NEIN && p.tiefelinks == JA)) {
                tcsendhinterlegtdirekt(tiefentext);
            } else {
                linefd(-0.2);
                typecshinterlegtdirekt(tiefentext);
            }
        }

        // The layer's text block.
        positn(textx, top - (texttiefe + vorigetexttiefe) / 2);
        // The pen stands midway between the previous and the present text depth, for instance at
        // 2.4 for depths 2.0 and 2.8.
        ctrmag(schriftgroessetexta1);
        if (modus == 1 || p.tiefelinks == JA)
            linefd(0.5);
        gspaceprop(u'8', 1.5 * d);
        // Starting from an extreme value on the side of the column lets a layer without text drop
        // out of the later search for the outermost edge.
        schichttextrand[size_t(i)] = textelinks ? 1e20f : -1e20f;
        {
            double xx = 0;
            holeposition(xx, texty[size_t(i)]);
        }
        gspaceprop(u'w', -0.2);
        linefd(-0.5);
        gspaceprop(u'w', 0.2);
        // Start of the text, kept for the leader of a well that is drawn back from here.
        double px = 0, py = 0;
        holeposition(px, py);
        if (p.texteeng == JA && p.tiefelinks == JA && (textzeilen[1].isEmpty() || textzeilen[2].isEmpty()))
            linefd(0.35);
        else
            linefd(0.5);
        // A short text is written in legends and wells too; long texts are left out in legends and
        // in wells with welldvgw set.
        if (p.kurztextnehmen != NEIN) {
            schreibeschichttext(zeilen, textmodus, p.profilnachrechts, i, schriftgroessetexta1,
                                schriftgroessetexta2);
        } else if (!legende) {
            if (modus == 0)
                schreibeschichttext(zeilen, textmodus, p.profilnachrechts, i, schriftgroessetexta1,
                                    schriftgroessetexta2);
            else if (!welldvgw)
                schreibeschichttext(zeilen, textmodus, JA, i, schriftgroessetexta1, schriftgroessetexta1);
        }
        merketextrand(schichttextrand[size_t(i)], p.profilnachrechts == JA);

        // 10. The long text A1 of a legend's sample log.
        if (legende && p.kurztextnehmen == NEIN && !s.ftxt.isEmpty()) {
            ctrmag(schriftgroessetexta1);
            positn(p.xpos + p.bohrbreite, ybasis);
            join(p.xpos + p.bohrbreite + 5 * mmx, ybasis);
            positn(p.xpos + p.bohrbreite + 6 * mmx + verfversatz, top - (texttiefe + vorigetexttiefe) / 2);
            linefdhalb(0.4);
            typecshinterlegtdirekt(s.ftxt);
        }

        // 11. Leaders from a well's texts to the middle of their layers.
        if (modus == 1 && !legende && !welldvgw && !schichtohnetext(s, p.kurztextnehmen == JA)) {
            ctrmag(schriftgroessetexta2);
            positn(px, py);
            gspaceprop(u'W', -0.8);
            double ax = 0, ay = 0;
            holeposition(ax, ay);
            // Middle of the layer: for boundaries at 2 and 5 the leader ends at depth 3.5.
            const double m = top - (i == 1 ? tiefe(1) / 2 : (tiefe(i - 1) + tiefe(i)) / 2);
            positn(px, py);
            join(ax, m);
            bool unterbrochen = false;
            // Looks for an earlier label whose line height contains m. If one is found, the pen
            // jumps to 4 mm beside the column, leaving a gap in the leader where the label stands.
            for (int j = 1; j < i; ++j)
                if (etiketty[size_t(j)] < m && m < etiketty[size_t(j)] + ht)
                    unterbrochen = true;
            if (unterbrochen)
                positn(p.xpos + p.bohrbreite + verfversatz + 4 * mmx, m);
            join(mitte, m);
        }

        // Takes the shifted depth, not the layer's, so that a push carries on through several thin
        // layers.
        vorigetexttiefe = texttiefe;

        // 13. Signatures of the layer.
        setzesignaturschalter();
        teilsetzen(i);
        if (modus == 0)
            rasterbreite(sigk.teilbreite, mmx);
        if (signaturenzeichnen() && sigk.zellex < 1e25) {
            if (modus == 1)
                rasterbreite(s.sdm, mmx);
            // Signatures are limited by depths, not by sheet heights.
            sigk.oben = oben;
            sigk.unten = s.tiefe;
            if (!fuellesignaturen({s.bodart[1], s.bodart[2], s.bodart[3], s.bodart[4]}, 2.5, 5))
                return false;
        }
        oben = s.tiefe;
        // The next layer's boundary and leaders are drawn with pen 1 again.
        setzestift(1);
    }

    // 15. Soil groups in rounded frames beyond the texts.
    auto gemeinsamesx = [&] {
        // Finds the outermost text edge over all layers, the smallest x on the left or the largest
        // on the right, so that groups and zones line up in one column.
        double x = textelinks ? 1e20 : -1e20;
        for (int i = 1; i <= schct; ++i)
            x = textelinks ? std::min(x, double(schichttextrand[size_t(i)]))
                           : std::max(x, double(schichttextrand[size_t(i)]));
        return x;
    };
    if (!legende && p.bodengruppenehmen == JA && schct >= 1) {
        ctrmag(schriftgroessetexta1);
        setzestift(1);
        const double xg = gemeinsamesx();
        for (int i = 1; i <= schct; ++i) {
            const QString gruppe = p.lage(i).gruppe.trimmed();
            if (gruppe.isEmpty())
                continue;
            // The two corners of the frame are taken from the pen: one before the text, 0.25 lines
            // down, the other after it, one line up and 0.25 W further out.
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            positn(xg, texty[size_t(i)]);
            gspaceprop(u'W', 0.75 * d);
            linefd(0.25);
            holeposition(x1, y1);
            positn(xg, texty[size_t(i)]);
            gspaceprop(u'W', 1.0 * d);
            if (textelinks) {
                tcsendhinterlegtdirekt(gruppe);
                // Text that ends at the pen leaves the frame's far corner to be found by stepping
                // back over the width of each character.
                for (QChar c : gruppe)
                    gspaceprop(c, -1);
            } else {
                typecshinterlegtdirekt(gruppe);
            }
            gspaceprop(u'W', 0.25 * d);
            linefd(-1);
            holeposition(x2, y2);
            // The ratio of the scales makes up for different units in x and y when the corners are
            // rounded.
            zeichnerundrechteck(5, x1, x2, y1, y2, holemassstabx() / holemassstaby());
        }
    }

    // 16. Homogeneous zones: one column per zone set, a coloured box per run
    // of layers with the same class.
    if (!legende && p.homogenbereichnehmen == JA && schct >= 1 && homogensatzholen)
        zonenspaltenzeichnen(p, top, gemeinsamesx(), textelinks);

    // 17. Text below the log.
    if (modus == 0 && !legende && !p.textunter.isEmpty()) {
        ctrmag(schriftgroessetextelinks);
        // The text goes below whichever reaches deeper, the last layer text or the filling: with
        // 95 and 93 it starts from 93.
        double ebene = top - texttiefe;
        if (verfuellung) {
            const int n = std::clamp(p.anzverfuell, 1, kVerfuellungenMax);
            ebene = std::min(ebene, double(p.verfuellhoehe) + p.hoeheversatz - (*p.verfuell)[n].tiefe);
        }
        positn(mitte, ebene);
        linefd(1.5);
        // The first '#' splits the text into two lines, 1.5 and 3 lines below the level; a further
        // '#' is written as it is.
        const int raute = int(p.textunter.indexOf(u'#'));
        if (raute < 0) {
            tcscenhinterlegtdirekt(p.textunter);
        } else {
            tcscenhinterlegtdirekt(p.textunter.left(raute));
            positn(mitte, ebene);
            linefd(3);
            tcscenhinterlegtdirekt(p.textunter.mid(raute + 1));
        }
    }

    // 18. Side-text columns.
    zeichnetextelinks(legende, p, p.txtuntstrich1, p.txtct1, p.arttxtabshoehe1, p.txtlmr1, p.txtmitrahmen1,
                      p.mitrahmenfarbe1, p.txtlifarbe1, p.textli_1_txtfarbe, p.txtabstd1, p.txtli1);
    zeichnetextelinks(legende, p, p.txtuntstrich2, p.txtct2, p.arttxtabshoehe2, p.txtlmr2, p.txtmitrahmen2,
                      p.mitrahmenfarbe2, p.txtlifarbe2, p.textli_2_txtfarbe, p.txtabstd2, p.txtli2);

    // 19. Consistency band, right of the column or left of it with the texts.
    ctrmag(20.0);
    // The layer pass has left sigk at the last layer's part, so the base and width are set anew; a
    // well takes the diameter of its lowest layer.
    const double bandbreite = modus == 1 && schct >= 1 ? double(p.lage(schct).sdm) : double(p.bohrbreite);
    setzesignaturbasis(p.xpos, float(top));
    // Width 0 moves the band to the left edge of the column, where the texts stand in that case.
    sigk.teilbreite = (!legende && p.profilnachrechts == NEIN) ? 0.0 : bandbreite;
    if (konsistenzeneintragen == JA)
        for (int i = 1; i <= std::clamp(p.konct, 0, kKonsistenzenMax); ++i)
            konsistenzzeichnen(d, p.kon[i].von, p.kon[i].bis, p.kon[i].konart);

    // 20.
    if (modus == 1)
        beschriftebrunnen(p);
    return true;
}
