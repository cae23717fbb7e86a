/*
 * Keeps the sheet format values, edits them in a dialog and draws the sheet frame from them. The
 * dialog first matches the remembered format to the present height, collects its input into
 * locals, calls the undo service, and then writes the globals that the frame code reads at the
 * next paint. Height and margins are range-checked one by one, so a refused value does not hold
 * back the others. The frame code takes its width and margins as fractions of the sheet height and
 * draws in millimetres.
 */
#include "graphics/blattformat.h"

#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "platform/window.h"

#include <cmath>

int blattformat = 0;
int mitknickunten = JA;
double knickunten = 185.0;
int mitknickrechts = NEIN;
double knickrechts = 297.0;
int mitschneidkanten = JA;
int mitplotkanten = JA;

namespace
{

Blattformatdienste g_dienste;

// Numbers of the named pens the frame draws with.
constexpr int kStiftBlattrand = 6;
// The fold marks are drawn with this pen too, not just the cut edge.
constexpr int kStiftSchneidkanten = 10;

QString zahl(double wert) { return realzutext(6, 2, wert); }

/// One margin from the dialog: applied when it lies in 0..50 mm, else
/// refused with its own message.
void randuebernehmen(double wert, double& rand, const QString& seite)
{
    // Both limits are allowed. A NaN fails the comparison and ends in the message as well, with
    // rand untouched.
    if (wert >= 0 && wert <= kMaxBlattrand) {
        rand = wert;
        return;
    }
    meldungsboxmitton(QStringLiteral("Fehler"),
                      QStringLiteral("Blattrand ") + seite +
                          QStringLiteral(" zu klein oder zu groß !|(min = 0) bzw. (max = 50 mm)|"
                                         "Alter Wert wird beibehalten.|"),
                      QStringLiteral(" OK      |"), 0, 1);
}

// An empty slot in stifte does not suppress the drawing: the callback then runs with whatever pen
// is current.
void zeichnemitstift(int nr, const std::function<void()>& zeichnen)
{
    if (stifte[size_t(nr)]) {
        stifte[size_t(nr)]->setze();
        zeichnen();
        stifte[size_t(nr)]->setzeprev();
    } else {
        zeichnen();
    }
}

} // namespace

// Repeats the initial values of the globals above, so the two lists have to be changed together.
// Sheet height and margins are not reset here.
void blattformatstartwerte()
{
    blattformat = 0;
    mitknickunten = JA;
    knickunten = 185.0;
    mitknickrechts = NEIN;
    knickrechts = 297.0;
    mitschneidkanten = JA;
    mitplotkanten = JA;
}

double aformathoehe(int format)
{
    switch (format) {
    case 1:
    // A4 and A3 share one height, so the height alone cannot tell 1 from 2; that is why
    // blattformatzurhoehe asks the remembered choice first.
    case 2:
        return 297.0;
    case 3:
        return 420.0;
    case 4:
        return 594.0;
    case 5:
        return 841.0;
    default:
        return 0.0;
    }
}

void setzeblattformatdienste(Blattformatdienste dienste) { g_dienste = std::move(dienste); }

// With a height of 297, a remembered 2 stays 2, while a remembered 5 (841) no longer fits and the
// search yields 1. A remembered 0 stays 0 even when the height equals an A format.
int blattformatzurhoehe()
{
    // The remembered choice holds while it still describes the sheet (undo
    // or a loaded document may have changed the height behind it).
    if (blattformat == 0 || std::fabs(aformathoehe(blattformat) - blatthoehe) < 0.005)
        return blattformat;
    for (int format = 1; format <= 5; ++format)
        if (std::fabs(aformathoehe(format) - blatthoehe) < 0.005)
            return format;
    return 0;
}

void blattformatbearbeiten()
{
    // The check marks below are set from this value. With blattformat 5 but a height of 420, the
    // dialog opens with A2 checked.
    blattformat = blattformatzurhoehe();
    tdiajobu& d = *mydiajobu;
    d.init(hclientfenster, QStringLiteral("Blattformat"));
    const int selbst = d.add(0, 0, QStringLiteral("selbstdefiniert [mm]:"), blattformat == 0 ? JA : NEIN);
    const int hoehe = d.add(250, 0, zahl(blatthoehe), 3);
    d.setzeswapaktiv(hoehe, selbst, blattformat == 0);
    // Index i stands for format i + 1, here, in the check marks and when the boxes are read back;
    // the order must agree with aformathoehe.
    static const char* const namen[5] = {"A4-Höhe", "A3-Höhe", "A2-Höhe", "A1-Höhe", "A0-Höhe"};
    static const int xs[5] = {0, 150, 300, 0, 150};
    static const int ys[5] = {28, 28, 28, 56, 56};
    int aformat[5];
    for (int i = 0; i < 5; ++i)
        aformat[i] = d.add(xs[i], ys[i], QString::fromUtf8(namen[i]), blattformat == i + 1 ? JA : NEIN);
    // The user-defined box and the five A boxes are one group: exactly one is checked.
    d.nureiner(1, 1, selbst, selbst);
    d.nureiner(1, 2, aformat[0], aformat[4]);
    d.addumrahmung(0, 0, 50, 56, QStringLiteral(" Blatthöhe"));

    const int mitunten = d.add(0, 112, QStringLiteral("unten  [mm]:"), mitknickunten == JA ? JA : NEIN);
    const int unten = d.add(250, 112, zahl(knickunten), 3);
    d.setzeswapaktiv(unten, mitunten, mitknickunten == JA);
    const int mitrechts = d.add(0, 140, QStringLiteral("rechts  [mm]:"), mitknickrechts == JA ? JA : NEIN);
    const int rechts = d.add(250, 140, zahl(knickrechts), 3);
    d.setzeswapaktiv(rechts, mitrechts, mitknickrechts == JA);
    d.addumrahmung(0, 112, 50, 140, QStringLiteral(" Knickmarkierungen"));

    d.add(0, 204, QStringLiteral("links ="), 1);
    const int links = d.add(110, 204, zahl(blattrandlinks), 3);
    d.add(210, 204, QStringLiteral("rechts ="), 1);
    const int randrechts = d.add(320, 204, zahl(blattrandrechts), 3);
    d.add(0, 232, QStringLiteral("oben ="), 1);
    const int oben = d.add(110, 232, zahl(blattrandoben), 3);
    d.add(210, 232, QStringLiteral("unten ="), 1);
    const int randunten = d.add(320, 232, zahl(blattrandunten), 3);
    d.addumrahmung(0, 204, 50, 232, QStringLiteral(" Blattränder in mm "));

    d.add(0, 280, QStringLiteral("&OK      "), 8);
    const int abbruch = d.add(150, 280, QStringLiteral("&Abbruch "), 7);
    const int ergebnis = d.doit();
    if (ergebnis == abbruch || ergebnis <= 0)
        return;

    // Everything is read before the first message: the message box is
    // built on the same dialog builder and replaces its values.
    const int mitu = d.getbool56(mitunten), mitr = d.getbool56(mitrechts);
    // Starting from the present values lets a mark that is switched off keep its old distance.
    double knicku = knickunten, knickr = knickrechts;
    if (mitu == JA)
        d.getdoub(unten, knicku);
    if (mitr == JA)
        d.getdoub(rechts, knickr);
    int format = 0;
    for (int i = 0; i < 5; ++i)
        if (d.getbool(aformat[i]))
            format = i + 1;
    // For the user's own height this starts at 0, which lies below kMinBlatthoehe and could not
    // pass the range check.
    double neuehoehe = aformathoehe(format);
    if (format == 0)
        d.getdoub(hoehe, neuehoehe);
    double raender[4] = {};
    d.getdoub(links, raender[0]);
    d.getdoub(randrechts, raender[1]);
    d.getdoub(oben, raender[2]);
    d.getdoub(randunten, raender[3]);

    // The snapshot has to precede the assignments, or it would hold the new values. Cancel returns
    // earlier and leaves no undo step.
    if (g_dienste.undospeichern)
        g_dienste.undospeichern();
    mitknickunten = mitu;
    knickunten = knicku;
    mitknickrechts = mitr;
    knickrechts = knickr;
    blattformat = format;
    // The A heights, 297 to 841, lie inside the limits, so a refusal can only concern a height of
    // the user's own.
    if (neuehoehe >= kMinBlatthoehe && neuehoehe <= kMaxBlatthoehe) {
        blatthoehe = neuehoehe;
        // Must follow every change of blatthoehe, since the drawing scale is derived from it;
        // twice the reference height gives 2.
        blattfaktor = blatthoehe / bezugsblatthoehe;
    } else {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Blatthöhe zu klein oder zu groß !|(min = ") +
                              realzutext(0, 2, kMinBlatthoehe) + QStringLiteral(" mm)  bzw. (max = ") +
                              realzutext(0, 2, kMaxBlatthoehe) +
                              QStringLiteral(" mm)|Alte Blatthöhe  wird beibehalten.|"),
                          QStringLiteral(" OK      |"), 0, 1);
    }
    randuebernehmen(raender[0], blattrandlinks, QStringLiteral("links"));
    randuebernehmen(raender[1], blattrandrechts, QStringLiteral("rechts"));
    randuebernehmen(raender[2], blattrandoben, QStringLiteral("oben"));
    randuebernehmen(raender[3], blattrandunten, QStringLiteral("unten"));

    if (g_dienste.dokumentgeaendert)
        g_dienste.dokumentgeaendert();
    if (hclientfenster)
        hclientfenster->invalidate();
}

void zeichneblattrahmen()
{
    const bool bildschirm = ausgabegeraet == int(OutputDevice::Screen);
    // The fold marks go with the outlines here: on paper or in a file they are not drawn alone.
    if (mitplotkanten == NEIN && mitschneidkanten == NEIN && !bildschirm)
        return;
    const double h = blatthoehe;
    // The rel values are fractions of the height, even for the width and the side margins: 1.5 at
    // height 297 gives 445.5 mm.
    const double w = relblattbreite * h;
    const double rlinks = relrandlinks * h, rrechts = relrandrechts * h;
    const double roben = relrandoben * h, runten = relrandunten * h;

    if (mitschneidkanten == JA) {
        zeichnemitstift(kStiftSchneidkanten, [] { border(); });
    } else if (bildschirm) {
        // A light hint of the sheet edge that no output receives.
        setzestift(2);
        border();
        // Back to pen 1 before the fold marks, which would otherwise inherit the hint's pen if
        // their slot is empty.
        setzestift(1);
    }
    if (mitknickunten == JA)
        zeichnemitstift(kStiftSchneidkanten, [&] {
            // A vertical stroke through the bottom margin; with w = 420 and knickunten = 185 it
            // stands at x = 235.
            positn(w - knickunten, runten);
            join(w - knickunten, 0);
        });
    if (mitknickrechts == JA)
        zeichnemitstift(kStiftSchneidkanten, [&] {
            // A horizontal stroke inward from the right edge, as long as the right margin is wide.
            positn(w, knickrechts);
            join(w - rrechts, knickrechts);
        });
    if (mitplotkanten == JA)
        zeichnemitstift(kStiftBlattrand, [&] {
            positn(rlinks, runten);
            join(rlinks, h - roben);
            join(w - rrechts, h - roben);
            join(w - rrechts, runten);
            join(rlinks, runten);
        });
    setzestift(1);
}
