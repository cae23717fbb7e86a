/*
 * Implements a level scale from its dialog and its picking and moving to its drawing and its file
 * and clipboard forms. These parts share the rod's public fields, where a switch is on at 5 and
 * off otherwise. A hit has to select the rod before a move can shift it, and a move leaves its
 * step behind for one undo. The height offset stays apart from the two levels: drawing and hit
 * testing add it, labels leave it out. File and clipboard carry the fields by position, so writer
 * and reader must keep the same order.
 */
#include "diagrams/messlatte.h"

#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "diagrams/diagrammrahmen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"

#include <algorithm>

// Both pointers start out null; messlattenkastenzeichnen tests each one first, so it can be asked
// before the rods exist and then answers false.
tmesslatte* messlatte1 = nullptr;
tmesslatte* messlatte2 = nullptr;

bool messlattenkastenzeichnen()
{
    return (messlatte1 && messlatte1->kastenzeichnen()) || (messlatte2 && messlatte2->kastenzeichnen());
}

namespace
{

/// The next line's first value as a single.
float single(Zeilenquelle& f) { return zusingle(f.real()); }

void statustext(const QString& text)
{
    // Without a status bar the text is dropped, so edit can call this without a check of its own.
    if (statusbar)
        statusbar->setzetext(text, 1, 1);
}

} // namespace

// Works on a rod in use as well as from the constructor: selection and remembered step go too, so
// no earlier move can be undone on the reset rod.
void tmesslatte::nullen()
{
    darstellen = 6;
    anzahlstellen = 2;
    hoeheversatz = 0;
    schriftgroesse = 30;
    txt = QStringLiteral("mNN");
    x = 2;
    oben = 10;
    unten = 2;
    delta = 1;
    breite = 0.2f;
    mithorilinien = 6;
    selek = false;
    undodx = undody = 0;
    abstdlinks = abstdrechts = 0;
    ro = gr = bl = 192;
    penw = 0.2f;
}

QString tmesslatte::label(double h) const
{
    // A level of 2.5 with two decimals keeps both places, while with none it goes through rundeint
    // first and shows no fraction.
    return anzahlstellen > 0 ? realzutext(1, anzahlstellen, h) : intzutext(rundeint(h), 1);
}

// --- Sheet operations ----------------------------------------------------------------

bool tmesslatte::imkasten(double px, double py) const
{
    // The box reaches half a bar width further to the left, which makes a thin bar easier to hit,
    // and its borders do not count. With x = 2, breite = 0.2, levels 2 to 10 and no offset, px
    // must lie between 1.9 and 2.2 and py between 2 and 10.
    return x - breite / 2.0 < px && px < double(x) + breite && double(unten) + hoeheversatz < py &&
           py < double(oben) + hoeheversatz;
}

bool tmesslatte::selektieren(double px, double py)
{
    if (darstellen != 5 || !imkasten(px, py))
        return false;
    // A second hit deselects again. The step is dropped in both cases, so doundo cannot take back
    // a move made before this click.
    selek = !selek;
    nullundo();
    return true;
}

bool tmesslatte::istdrin(double px, double py) const { return darstellen == 5 && selek && imkasten(px, py); }

void tmesslatte::boxzeichnen(double dx, double dy) const
{
    if (darstellen != 5)
        return;
    zeichnerechteck(0, x + dx, x + breite + dx, unten + hoeheversatz + dy, oben + hoeheversatz + dy);
}

void tmesslatte::griffezeichnen(double dx, double dy) const
{
    if (selek)
        zeichnegriffe(6, 6, x + dx, unten + hoeheversatz + dy, breite, oben - unten);
}

// A vertical move goes into the height offset and leaves oben and unten alone, so the labels do
// not change. Moving the default rod by (1, 0.5) puts x at 3 and draws the bar from 2.5 to 10.5,
// still labelled 2 to 10.
void tmesslatte::adddxdy(double dx, double dy)
{
    if (darstellen != 5 || !selek)
        return;
    x = zusingle(x + dx);
    hoeheversatz = zusingle(hoeheversatz + dy);
    // Each move overwrites the step, so only the latest one can be undone.
    undodx = zusingle(dx);
    undody = zusingle(dy);
}

void tmesslatte::doundo()
{
    if (darstellen != 5)
        return;
    x -= undodx;
    hoeheversatz -= undody;
    // Clearing the step makes a second call subtract nothing and lets undogeht answer false.
    undodx = undody = 0;
}

// --- Blocks ------------------------------------------------------------------------

void tmesslatte::save(Zeilenziel& f) const
{
    f.ganzzahl(darstellen);
    f.ganzzahl(mithorilinien);
    f.real(penw);
    f.zeile(QStringLiteral("%1 %2 %3").arg(ro).arg(gr).arg(bl));
    f.real(hoeheversatz);
    f.real(abstdlinks);
    f.real(abstdrechts);
    f.ganzzahl(anzahlstellen);
    f.zeile(txt);
    f.real(x);
    f.real(oben);
    f.real(breite);
    f.real(unten);
    // Step and text size share the last line, divided by a keyword, so load can also take a line
    // that holds the step alone.
    f.zeile(fileRealText(delta) + QStringLiteral(" schriftgroesse ") + fileRealText(schriftgroesse));
}

// Reads line by line, with the version deciding which lines exist. Above 27 come line switch, pen,
// colour and offset, above 30 the two margins, from 32 the decimals; reading a line the block does
// not have would shift every later field.
void tmesslatte::load(Zeilenquelle& f, int v)
{
    darstellen = f.schalter();
    // Defaults for the fields that older blocks lack; without them the rod would keep values from
    // before the load.
    mithorilinien = 6;
    ro = gr = bl = 192;
    penw = 0.2f;
    hoeheversatz = abstdlinks = abstdrechts = 0;
    if (v > 27) {
        mithorilinien = f.schalter();
        penw = single(f);
        const QStringList farbe = f.zeile().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int rgb[3] = {0, 0, 0};
        // A missing or unreadable part is reported, and the array's zeros keep the colour defined
        // meanwhile.
        for (int i = 0; i < 3; ++i)
            if (i >= farbe.size() || !blockganzzahl(farbe[i], rgb[i]))
                f.fehlermelden(QStringLiteral("Farbe der Messlatte erwartet"));
        // Only the low byte counts, so 300 would become 44.
        ro = quint8(rgb[0] & 0xFF);
        gr = quint8(rgb[1] & 0xFF);
        bl = quint8(rgb[2] & 0xFF);
        hoeheversatz = single(f);
        if (v > 30) {
            abstdlinks = single(f);
            abstdrechts = single(f);
        }
    }
    anzahlstellen = 2;
    // The clamp keeps a damaged number from asking label for a negative or huge count of decimals.
    if (v >= 32)
        anzahlstellen = std::clamp(f.ganzzahl(), 0, 6);
    txt = f.zeile();
    x = single(f);
    oben = single(f);
    breite = single(f);
    unten = single(f);
    schriftgroesse = 30;
    const QString letzte = f.zeile();
    // In "1 schriftgroesse 30" the keyword starts at 2: the text before it gives the step 1, the
    // text from 2 + 14 on gives the size 30. Without the keyword the whole line is the step and
    // the size stays at the 30 set above.
    const int pos = letzte.indexOf(QStringLiteral("schriftgroesse"));
    const QString deltatext = pos < 0 ? letzte.trimmed() : letzte.left(pos).trimmed();
    // The f.ok() test keeps a source that has already failed from getting a second message about
    // the step.
    if (!textzusingle(deltatext, delta) && f.ok())
        f.fehlermelden(QStringLiteral("Schrittweite der Messlatte erwartet"));
    if (pos >= 0)
        textzureal(letzte.mid(pos + 14).trimmed(), schriftgroesse);
}

// Keeps the order and the number types that getklemmbrett reads back; the text size is the one
// double among single values.
void tmesslatte::putklemmbrett(tklemmbrett& ck) const
{
    ck.plusint(darstellen);
    ck.plusint(mithorilinien);
    ck.plussing(penw);
    ck.plusbyte(ro);
    ck.plusbyte(gr);
    ck.plusbyte(bl);
    ck.plussing(hoeheversatz);
    ck.plussing(abstdlinks);
    ck.plussing(abstdrechts);
    ck.plusint(anzahlstellen);
    ck.plusstr(txt);
    for (float w : {x, oben, breite, unten, delta})
        ck.plussing(w);
    ck.plusdoub(schriftgroesse);
}

bool tmesslatte::getklemmbrett(tklemmbrett& ck)
{
    // Read into a copy: a block cut short replaces nothing.
    tmesslatte neu = *this;
    // Set in the copy, so the pasted rod becomes selected only if the whole block is accepted.
    neu.selek = true;
    // Switches outside 5/6 are taken as off, as the drawing reads them.
    ck.getint(neu.darstellen);
    ck.getint(neu.mithorilinien);
    neu.darstellen = neu.darstellen == 5 ? 5 : 6;
    neu.mithorilinien = neu.mithorilinien == 5 ? 5 : 6;
    ck.getsing(neu.penw);
    ck.getbyte(neu.ro);
    ck.getbyte(neu.gr);
    ck.getbyte(neu.bl);
    ck.getsing(neu.hoeheversatz);
    ck.getsing(neu.abstdlinks);
    ck.getsing(neu.abstdrechts);
    ck.getint(neu.anzahlstellen);
    neu.anzahlstellen = std::clamp(neu.anzahlstellen, 0, 6);
    ck.getstr(neu.txt);
    for (float* w : {&neu.x, &neu.oben, &neu.breite, &neu.unten, &neu.delta})
        ck.getsing(*w);
    ck.getdoub(neu.schriftgroesse);
    // Asked once after the last field, since a shortage at any earlier field also makes the block
    // incomplete.
    if (!ck.vollstaendig()) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Klemmbrett enthält inkompatible Daten !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    *this = neu;
    return true;
}

// --- Drawing ---------------------------------------------------------------------------

void tmesslatte::paint()
{
    if (darstellen != 5)
        return;
    const double hv = hoeheversatz;
    const double ganzoben = double(oben) + hv;

    // 1. Horizontal lines across the picture at every level.
    if (mithorilinien == 5) {
        // The raised step is stored in the rod and also serves the segments below. With the lines
        // off it stays as it is, and a step of zero or less ends the drawing before the segments.
        if (delta <= kMinLattendelta)
            delta = kMinLattendelta;
        texthintergrundloeschen = 5;
        setzestiftdirekt(ro, gr, bl, penw);
        // No lines at all when not even one step fits between the levels; otherwise the first line
        // lies on the lower level itself.
        if (double(unten) + delta <= oben) {
            double h = double(unten) + hv;
            for (int i = 0; h <= ganzoben && i <= kMaxLattensegmente; ++i, h += delta) {
                positn(abstdlinks, h);
                join(rechterrand - abstdrechts, h);
            }
        }
        // Leaves the colour and width of the auxiliary lines, so that the bar is not outlined with
        // them.
        setzestift(1);
    }

    // 2. and 3. Text size and the width of the label column.
    ctrmag(schriftgroesse);
    const QString lu = label(unten);
    const QString lo = label(oben);
    QString muster = lu.size() > lo.size() ? lu : lo;
    // The longer of the two end labels sets the column, with each character replaced by 8 and one
    // more added as a gap. Labels of 4 and 5 characters give a pattern of six 8s.
    muster.fill(QLatin1Char('8'));
    muster += QLatin1Char('8');
    const double w = textbreite(muster);
    const double xlabel = double(x) + breite + w;

    // 4. and 5. The unit text and the lowest label.
    positn(xlabel, ganzoben);
    linefd(-1);
    tcsendhinterlegtdirekt(txt);
    // The lowest label is drawn here because the loop below labels just the upper edge of each
    // segment.
    positn(xlabel, double(unten) + hv);
    linefd(0.5);
    tcsendhinterlegtdirekt(lu);

    // 6. Segments, black from the lowest one up, alternating.
    if (!(delta > 0))
        return;
    // y is the upper edge of the current segment. With levels 2 to 10 and step 1 it runs from 3 to
    // 10, giving 8 segments, of which the odd ones 1, 3, 5 and 7 are filled. A remainder shorter
    // than a step gets no segment.
    double y = double(unten) + hv + delta;
    for (int i = 1; y <= ganzoben && i <= kMaxLattensegmente; ++i, y += delta) {
        positn(x, y - delta);
        join(double(x) + breite, y - delta);
        join(double(x) + breite, y);
        join(x, y);
        join(x, y - delta);
        if (i % 2 == 1)
            fuellerechteckrgb(0, 0, 0, 0, x, y - delta, double(x) + breite, y);
        positn(xlabel, y);
        linefd(0.5);
        // Takes the offset out again, so a moved rod still shows its own levels.
        tcsendhinterlegtdirekt(label(y - hv));
    }
}

// --- Editor --------------------------------------------------------------------------------

void tmesslatte::edit(int n)
{
    const QString titel = QStringLiteral("Messlatte ") + QString::number(n);
    // The closing bracket belongs to the unit text, which is why the captions below end in an open
    // one.
    const QString einheit = holeeinheitkurz() + QStringLiteral("]:");
    statustext(titel);
    auto zahl = [](double v, int d) { return realzutext(7, d, v); };
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, titel);
        const int zeigen = d.add(0, 0, QStringLiteral("Messlatte &darstellen "), darstellen == 5 ? 5 : 6);
        d.add(0, 30, QStringLiteral("x [") + einheit, 1);
        const int ex = d.add(120, 30, zahl(x, 2), 3);
        d.add(220, 30, QStringLiteral("Breite [") + einheit, 1);
        const int ebreite = d.add(340, 30, zahl(breite, 2), 3);
        d.add(0, 56, QStringLiteral("oben [") + einheit, 1);
        const int eoben = d.add(120, 56, zahl(oben, 2), 3);
        d.add(220, 56, QStringLiteral("unten [") + einheit, 1);
        const int eunten = d.add(340, 56, zahl(unten, 2), 3);
        d.add(0, 82, QStringLiteral("delta [") + einheit, 1);
        const int edelta = d.add(120, 82, zahl(delta, 2), 3);
        d.add(220, 82, QStringLiteral("Schriftgröße [mm]"), 1);
        const int egroesse = d.add(340, 82, zahl(schriftgroesse / 10, 1), 3);
        d.add(0, 108, QStringLiteral("Höhenversatz [") + einheit, 1);
        const int eversatz = d.add(120, 108, zahl(hoeheversatz, 2), 3);
        d.add(0, 134, QStringLiteral("Text:"), 1);
        const int etxt = d.addlang(120, 134, txt.leftJustified(30, QLatin1Char(' '), true), 4, 15, 15);
        d.add(220, 134, QStringLiteral("Anzahl Stellen:"), 1);
        // Entries count from 1 while decimals count from 0: two decimals select entry 3, and
        // reading the choice back subtracts the 1 again.
        const int estellen = d.addcombo(340, 134, QStringLiteral("0|1|2|3|4|5|"), 50, 100,
                                        std::clamp(anzahlstellen, 0, 5) + 1);
        const int linien = d.add(10, 180, QStringLiteral("da&rstellen"), mithorilinien == 5 ? 5 : 6);
        d.add(120, 180, QStringLiteral("Stiftbreite [mm]:"), 1);
        const int epenw = d.add(250, 180, zahl(penw, 1), 3);
        const int farbe = d.add(340, 180, QStringLiteral("&Farbe "), 9);
        d.add(10, 206, QStringLiteral("Abstand vom Rand links [") + einheit, 1);
        const int elinks = d.add(250, 206, zahl(abstdlinks, 2), 3);
        d.add(10, 232, QStringLiteral("Abstand  vom Rand rechts [") + einheit, 1);
        const int erechts = d.add(250, 232, zahl(abstdrechts, 2), 3);
        d.addumrahmung(0, 164, 55, 256, QStringLiteral("Horizontale Hilfslinien"));
        const int ok = d.add(0, 272, QStringLiteral("&OK       "), 8);
        d.add(150, 272, QStringLiteral("&Abbruch  "), 7);
        // The lines' fields follow both boxes: the rules of the rod's box
        // come first, so a hidden rod keeps them off whatever the lines' box.
        for (int c : {ex, ebreite, eoben, eunten, edelta, egroesse, eversatz, etxt, estellen, linien, epenw, farbe,
                      elinks, erechts})
            d.setzeswapaktiv(c, zeigen, darstellen == 5);
        for (int c : {epenw, farbe, elinks, erechts})
            d.setzeswapaktiv(c, linien, darstellen == 5 && mithorilinien == 5);

        const int knopf = d.doit();
        if (knopf != ok && knopf != farbe) {
            statustext(QString());
            return;
        }
        // Called before the first field is overwritten, while the rod still has its former values.
        diagrammundo();
        darstellen = d.getbool56(zeigen);
        // With the rod switched off the other inputs are ignored, and its settings are kept for
        // the next time it is shown.
        if (darstellen == 5) {
            d.getsing(ex, x);
            d.getsing(ebreite, breite);
            d.getsing(eoben, oben);
            d.getsing(eunten, unten);
            // A step that is not positive would never end the segments:
            // it is refused and the former step stays.
            float ndelta = delta;
            d.getsing(edelta, ndelta);
            if (ndelta > 0)
                delta = ndelta;
            // The dialog works in millimetres, the field in tenths: a stored 30 appears as 3.0,
            // and an entered 3.5 is stored as 35. The clamp below ends at 80, that is 8 mm.
            double groesse = schriftgroesse / 10;
            d.getdoub(egroesse, groesse);
            // A longer unit text from a file stays whole while left as shown;
            // a typed one takes at most 15 characters.
            const QString getippt = d.gettxt(etxt);
            if (!alsgezeigtgelassen(getippt, txt, 30))
                txt = getippt.left(15);
            // The input was padded to 30 characters for display, so the filling blanks must go;
            // otherwise they would be stored and drawn with the unit text.
            while (txt.endsWith(QLatin1Char(' ')))
                txt.chop(1);
            anzahlstellen = std::clamp(d.getcombo(estellen) - 1, 0, 6);
            d.getsing(eversatz, hoeheversatz);
            mithorilinien = d.getbool56(linien);
            if (mithorilinien == 5) {
                d.getsing(elinks, abstdlinks);
                d.getsing(erechts, abstdrechts);
                abstdlinks = std::max(abstdlinks, 0.0f);
                abstdrechts = std::max(abstdrechts, 0.0f);
                d.getsing(epenw, penw);
            }
            penw = std::max(penw, 0.0f);
            // A bar without width could neither be seen nor hit, since the hit box is derived from
            // breite.
            if (breite <= 0)
                breite = 0.1f;
            schriftgroesse = std::clamp(groesse * 10, 0.0, 80.0);
        }
        diagrammgeaendert();
        if (knopf == farbe) {
            tabellenfarbewaehlen(titel, ro, gr, bl);
            continue;
        }
        statustext(QString());
        diagrammneuzeichnen();
        return;
    }
}
