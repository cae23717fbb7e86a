/*
 * Draws the legend of the zone classes, keeps its settings in a TAB-separated line and lets the
 * user edit them. The texts come from the sets in homogenber, while the class numbers in the
 * borehole layers decide whether there is a legend at all and, by default, which classes it lists.
 * Painting runs through the same text twice, first invisibly to find the size of the box and then
 * for the eye. Drawing, clicking and moving all depend on the same condition, homosvorhanden
 * together with boollegende, so a legend that is not drawn cannot be hit either.
 */
#include "sheet/homogenlegende.h"

#include "base/texte.h"
#include "base/wertebereich.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "legends/bodkonlegende.h"
#include "profiles/profildaten.h"
#include "sheet/blattdienste.h"
#include "sheet/homogenber.h"

#include <algorithm>

thomogenlegende* homogenlegende = nullptr;

// The base class is reset first and its values are then overwritten with those of this legend. The
// switches use 5 for on and 6 for off. imag_leg counts tenths of a millimetre, so 20 is a letter
// height of 2 mm.
void thomogenlegende::null()
{
    tallgemeinlegende::null();
    xleg = xllegende = xrlegende = 100.0;
    yleg = yulegende = yolegende = 50.0;
    imag_leg = 20.0;
    anzzeilen = 10;
    boollegende = 5;
    ueberschrift = QStringLiteral("\"Homogenbereiche\"");
    nurvorhandene_nehmen = 5;
    mitfarben = 6;
    homobereich.assign(1, rhomobereich{});
}

// The order of the values is the file format: load picks them by number. Writing also marks the
// legend as saved through gesichert.
QString thomogenlegende::save()
{
    gesichert = true;
    QString s;
    for (const QString& t : {realzutext(1, 3, imag_leg), QString::number(boollegende), realzutext(1, 4, xleg),
                             realzutext(1, 4, yleg), QString::number(anzzeilen), ueberschrift,
                             QString::number(nurvorhandene_nehmen), QString::number(mitfarben)})
        s += ohnetabulator(t.trimmed()) + QLatin1Char('\t');
    return s;
}

// Begins with null so that nothing of the settings held before carries over.
void thomogenlegende::load(const QString& s)
{
    null();
    mitfarben = 6;
    // The eight values of save are read as fields 2 to 9, because the line has one field in front
    // of them. A value added to save must go at the end to keep these numbers valid.
    auto feld = [&s](int n) { return getteilstring(s, n, u'\t'); };
    textzureal(feld(2), imag_leg);
    textzuint(feld(3), boollegende);
    textzureal(feld(4), xleg);
    textzureal(feld(5), yleg);
    textzuint(feld(6), anzzeilen);
    ueberschrift = feld(7);
    textzuint(feld(8), nurvorhandene_nehmen);
    textzuint(feld(9), mitfarben);
    // A column of no lines would start a new column after every line.
    anzzeilen = std::max<qint32>(anzzeilen, 1);
    // The second argument of each call is the same value that null sets for that switch.
    boollegende = schalterimbereich(boollegende, 5, "boollegende");
    nurvorhandene_nehmen = schalterimbereich(nurvorhandene_nehmen, 5, "nurvorhandene_nehmen");
    mitfarben = schalterimbereich(mitfarben, 6, "mitfarben");
}

// Stops at the first class number other than 0. It does not ask whether the set is in use, so
// classes of sets switched off are enough for a legend that shows its heading and no entries.
bool thomogenlegende::homosvorhanden()
{
    for (int i = 1; i <= anzbohrprofile; ++i) {
        if (!bohrprofile[i] || !bohrprofile[i]->schicht)
            continue;
        const rks& p = *bohrprofile[i];
        for (int j = 1; j <= p.schct; ++j)
            for (int f = 1; f <= kHomogenklassenMax; ++f)
                if (p.lage(j).homoklassennr[f] != 0)
                    return true;
    }
    return false;
}

// Collects the pairs of set and class found in the layers into homobereich, replacing the earlier
// list. Entry 0 stays unused, which is why searching and sorting begin one further on.
void thomogenlegende::vorhandeneklassenermitteln()
{
    homobereich.assign(1, rhomobereich{});
    for (int i = 1; i <= anzbohrprofile; ++i) {
        if (!bohrprofile[i] || !bohrprofile[i]->schicht)
            continue;
        const rks& p = *bohrprofile[i];
        for (int j = 1; j <= p.schct; ++j)
            for (int f = 1; f <= kHomogenklassenMax; ++f)
                if (const qint32 k = p.lage(j).homoklassennr[f]; k != 0) {
                    const rhomobereich paar{f, k};
                    const bool doppelt = std::any_of(homobereich.begin() + 1, homobereich.end(), [&](const rhomobereich& r) {
                        return r.bereich == f && r.klasse == k;
                    });
                    // A pair already listed is not skipped but stored as a default entry, so the
                    // list grows by one for each class number found.
                    homobereich.push_back(doppelt ? rhomobereich{} : paar);
                }
    }
    // Sorting by class alone is enough, because paint picks out one set at a time. The pairs 1/3,
    // 2/1 and 1/1 become 2/1, 1/1 and 1/3, and set 1 is then listed with class 1 before class 3.
    std::stable_sort(homobereich.begin() + 1, homobereich.end(),
                     [](const rhomobereich& a, const rhomobereich& b) { return a.klasse < b.klasse; });
}

void thomogenlegende::paint()
{
    if (boollegende == 6 || !homosvorhanden() || !homogenber)
        return;
    const Kernelzustand zustand;
    rahmenbeginnen();

    const thomogenber& h = *homogenber;
    // The first pass writes invisibly to find the extent of the text, then the box is filled
    // white, and the second pass writes on it. Filling after the visible text would cover it.
    for (int durchgang = 1; durchgang <= 2; ++durchgang) {
        if (durchgang == 1)
            setzeunsichtbar(true);
        else
            setzestift(1);
        // Both passes must start from the same position, otherwise the box measured in the first
        // would not fit the text of the second.
        izeile = 0;
        xrlegende = xleg;
        xleghilf = xleg;
        if (!ueberschrift.isEmpty())
            schreibezeile(ueberschrift);
        // With the switch at 6 every class of the sets in use is listed, whether a layer has it or
        // not.
        if (nurvorhandene_nehmen == 6) {
            for (int f = 1; f <= h.anzahl_homo; ++f) {
                const r_homogen& s = h.homogen[size_t(f)];
                if (s.aktiv != 5)
                    continue;
                schreibezeile(s.kuerzel + QLatin1Char(' ') + s.uberschrift);
                for (int k = 1; k <= s.anzahl; ++k)
                    schreibezeile(QStringLiteral(" - ") + s.beschreibung.value(k));
            }
        } else {
            vorhandeneklassenermitteln();
            for (int f = 1; f <= h.anzahl_homo; ++f) {
                const r_homogen& s = h.homogen[size_t(f)];
                // The text of a set takes its second colour. The pen is changed in the visible
                // pass only, as the first pass just measures.
                if (mitfarben == 5 && durchgang == 2)
                    setzestiftdirekt(s.r1, s.g1, s.b1, 0.2f);
                if (s.aktiv != 5 || s.anzahl <= 0)
                    continue;
                // The set's heading is held back until one of its classes turns up, so a set that
                // no layer uses leaves no line behind.
                bool erste = true;
                for (const rhomobereich& r : homobereich) {
                    if (r.bereich != f)
                        continue;
                    if (erste)
                        schreibezeile(s.kuerzel + QLatin1Char(' ') + s.uberschrift);
                    erste = false;
                    // A class beyond the set's count (the set was made smaller) has no description.
                    schreibezeile(QLatin1Char(' ') + s.kuerzel + QString::number(r.klasse) + QStringLiteral(") ") +
                                  s.beschreibung.value(r.klasse));
                }
            }
            // Back to pen 1, so that the frame drawn after the passes does not take the colour of
            // the last set.
            if (mitfarben == 5 && durchgang == 2)
                setzestift(1);
        }
        if (durchgang == 1) {
            kastenfuellen(255, 255, 255);
            setzeunsichtbar(false);
        }
    }
    rahmenzeichnen();
}

// True tells the caller that the click is dealt with. It is returned even if the user then cancels
// the dialog.
bool thomogenlegende::finden(qint32 xmo, qint32 ymo)
{
    if (boollegende == 6 || !homosvorhanden())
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

// Leaves the work to kastenverschieben; the first argument keeps a hidden or empty legend from
// being picked up.
void thomogenlegende::findenfuerverschieben(qint32& ileg, double& x1, double& y1, double& dx, double& dy,
                                            double& dxdelta, double& dydelta, qint32 xmo, qint32 ymo, double nxpa,
                                            double nxpb, double nypa, double nypb, double nxma, double nxmb,
                                            double nyma, double nymb)
{
    kastenverschieben(boollegende != 6 && homosvorhanden(), ileg, x1, y1, dx, dy, dxdelta, dydelta, xmo, ymo, nxpa,
                      nxpb, nypa, nypb, nxma, nxmb, nyma, nymb);
}

// Nothing is changed before OK, so unlike the definition dialog of the zones no undo state has to
// be discarded on cancel.
bool thomogenlegende::edit()
{
    if (!mydiajobu)
        return false;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("\"Homogenbereiche\""));
    const int zeigen = d.add(0, 0, QStringLiteral("Legende \"Homogenbereiche\" darstellen"), boollegende == 5 ? 5 : 6);
    const int l1 = d.add(0, 28, QStringLiteral("Überschrift:"), 1);
    const int ueber = d.addlang(0, 48, strauffuellen(ueberschrift, 120), 4, 30, 120);
    const int l2 = d.add(0, 80, QStringLiteral("x [mm]:"), 1);
    const int xw = d.add(150, 80, realzutext(11, 2, xleg), 3);
    const int l3 = d.add(0, 108, QStringLiteral("y [mm]:"), 1);
    const int yw = d.add(150, 108, realzutext(11, 2, yleg), 3);
    const int l4 = d.add(0, 136, QStringLiteral("Schriftgröße [mm]:"), 1);
    const int gr = d.add(150, 136, realzutext(5, 1, imag_leg / 10), 3);
    const int l5 = d.add(0, 164, QStringLiteral("max. Anzahl Zeilen"), 1);
    const int zl = d.add(150, 164, QString::number(anzzeilen), 2);
    const int nur = d.add(0, 192, QStringLiteral("Nur vorhandene Klassen"), nurvorhandene_nehmen == 5 ? 5 : 6);
    const int farben = d.add(0, 220, QStringLiteral("Farben verwenden"), mitfarben == 5 ? 5 : 6);
    const int ok = d.add(0, 256, QStringLiteral("&OK         "), 8);
    d.add(150, 256, QStringLiteral("&Abbruch    "), 7);
    // Every setting depends on the box that shows the legend and is locked while it is not ticked.
    for (int c : {l1, ueber, l2, xw, l3, yw, l4, gr, l5, zl, nur, farben})
        d.swapaktiv(zeigen, c);
    if (d.doit() != ok)
        return false;
    // Must come before the first assignment below, or the undo state would already contain the new
    // values.
    if (blattdienste.undospeichern)
        blattdienste.undospeichern();
    gesichert = false;
    boollegende = d.getbool56(zeigen);
    // When the legend is switched off the other fields are not read, so its settings are still
    // there when it is switched on again.
    if (boollegende == 5) {
        // The line that keeps the heading is split at TABs: a TAB pasted
        // into the heading stands as a blank, as it is saved.
        ueberschrift = trimleer(ohnetabulator(unveraendertbehalten(d.gettxt(ueber), ueberschrift, 120)));
        d.getdoub(xw, xleg);
        d.getdoub(yw, yleg);
        // The dialog shows millimetres while imag_leg holds tenths: 20 appears as 2.0, and an
        // entry of 2.5 is stored as 25. g starts with the present value.
        double g = imag_leg / 10;
        d.getdoub(gr, g);
        imag_leg = g * 10;
        int z = anzzeilen;
        d.getint(zl, z);
        // The dialog allows no fewer than 2 lines per column, whereas load accepts 1.
        anzzeilen = std::max(z, 2);
        nurvorhandene_nehmen = d.getbool56(nur);
        mitfarben = d.getbool56(farben);
    }
    // Reached after any OK, even without a changed value: the document is marked first and then
    // redrawn with the new settings. Both hooks may be unset.
    if (blattdienste.geaendert)
        blattdienste.geaendert();
    if (blattdienste.neuzeichnen)
        blattdienste.neuzeichnen();
    return true;
}
