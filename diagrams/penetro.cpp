/*
 * Keeps the penetrologger records in a fixed table, with a count of how many from the front are in
 * use, and carries them to and from the document stream and the clipboard. Both formats are plain
 * sequences without field names, so a writer and its reader must visit the fields in the same
 * order: speichern with diagrammlesen, putklemmbrett with getklemmbrett. A place becomes a diagram
 * by raising the count, not by creating a record, so a new diagram begins with whatever its free
 * record holds. The flag save is true while the set matches the document and is cleared by
 * geaendert.
 */
#include "diagrams/penetro.h"

#include "base/globale.h"
#include "base/klemmbrett.h"
#include "base/translate.h"
#include "diagrams/messwert.h"
#include "dialogs/meldungsbox.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

tpenetro* penetro = nullptr;

namespace
{

/// The blank-separated fields of a line.
QStringList felder(const QString& zeile)
{
    // simplified turns tabs and runs of blanks into single blanks first, so columns padded for
    // alignment split into the same fields.
    return zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

/// A colour line: three whole numbers of which the low bytes are kept.
bool farbelesen(Zeilenquelle& f, quint8& r, quint8& g, quint8& b, double* breite)
{
    // The three numbers are parsed before any colour is assigned, so a line that fails leaves r, g
    // and b as they were. Fields after the expected ones are ignored.
    const QStringList p = felder(f.zeile());
    int w[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (i >= p.size() || !blockganzzahl(p[i], w[i]))
            return false;
    // Pens pass breite and need a fourth field, the width; the band colour passes nullptr and gets
    // by with three.
    if (breite && (p.size() < 4 || !blockreal(p[3], *breite)))
        return false;
    // Numbers outside 0..255 wrap instead of failing: 300 becomes 44 and -1 becomes 255.
    r = quint8(w[0] & 0xFF);
    g = quint8(w[1] & 0xFF);
    b = quint8(w[2] & 0xFF);
    return true;
}

QString farbtext(quint8 r, quint8 g, quint8 b) { return QStringLiteral("%1 %2 %3").arg(r).arg(g).arg(b); }

} // namespace

bool twerte_penetro::schrittgueltig(int i) const
{
    // Written as !(w >= 0) because a comparison with NaN is false; w < 0 would let NaN through.
    // isfinite then turns away infinity. The index itself is not checked, so i must lie within the
    // table.
    for (const double w : {mwaa[size_t(i)], mwbb[size_t(i)], mwmit[size_t(i)]})
        if (!(w >= 0) || !std::isfinite(w))
            return false;
    return true;
}

tpenetro::tpenetro()
{
    // The records must exist before messwerteloeschen below, which reaches them through rec. Index
    // 0 stays null, as diagrams count from 1.
    for (int k = 1; k <= kMaxDiagramme; ++k)
        werte[size_t(k)] = std::make_unique<twerte_penetro>();
    ascipfad = arbeitsverzeichnis + QStringLiteral("Ascii.txt");
    asciname = ascipfad;
    messwerteloeschen();
}

twerte_penetro& tpenetro::rec(int nr)
{
    // The limit is the table size and not anzpenetrometer: pasting and deleting also work on free
    // records. A number outside the table ends the program, since qFatal does not return.
    if (nr < 1 || nr > kMaxDiagramme)
        qFatal("diagram number %d outside 1..%d", nr, kMaxDiagramme);
    return *werte[size_t(nr)];
}

// The cast serves to share the range check; the other overload changes nothing in the record.
const twerte_penetro& tpenetro::rec(int nr) const { return const_cast<tpenetro*>(this)->rec(nr); }

void tpenetro::messwerteloeschensolo(int k)
{
    // Switches, pens, band colour and messwertbezeichnung are not reset here, so a record that was
    // in use before keeps them.
    twerte_penetro& r = rec(k);
    r.maxmesswert = 10;
    r.dmesswert = 2;
    r.textunter.clear();
    r.g = Diagrammgeometrie{.breite = 4, .hoehe = 1};
    r.dhoehe = 0.2;
    r.rmag_achsen = 25;
    r.messname = QStringLiteral("Druck [MPa]");
    r.diagrammname = uebersetzedialogtext(QStringLiteral("Penetrologger")) + QLatin1Char(' ') + QString::number(k);
    r.diagrammnamezusatz.clear();
    r.deltatiefe = 0.01;
    r.anzwerte = 0;
    r.mwaa.fill(0);
    r.mwbb.fill(0);
    r.mwmit.fill(0);
}

void tpenetro::messwerteloeschen()
{
    for (int k = 1; k <= kMaxDiagramme; ++k)
        messwerteloeschensolo(k);
    anzpenetrometer = 0;
    save = true;
}

void tpenetro::zuviele()
{
    meldungsboxmitton(QStringLiteral("Fehler"), QString::fromUtf8(kZuVieleDiagramme),
                      QStringLiteral("   OK   |"), 0, 1);
}

void tpenetro::geaendert()
{
    save = false;
    diagrammgeaendert();
}

bool tpenetro::neuerplatz()
{
    // Checked before counting up, so a refusal leaves the count unchanged and the caller has
    // nothing to take back. The error box has been shown by then; callers just stop.
    if (anzpenetrometer >= kMaxDiagramme) {
        zuviele();
        return false;
    }
    ++anzpenetrometer;
    return true;
}

// --- Document block ------------------------------------------------------------

void tpenetro::speichern(Zeilenziel& f, bool leer)
{
    f.ganzzahl(maxbez);
    f.ganzzahl(maxbezmess);
    // An empty block still carries both label lengths and a count, because laden reads these three
    // numbers in any case. This path leaves save as it was.
    if (leer) {
        f.ganzzahl(0);
        return;
    }
    f.ganzzahl(anzpenetrometer);
    for (int k = 1; k <= anzpenetrometer; ++k) {
        const twerte_penetro& r = rec(k);
        f.zeile(r.textunter);
        f.ganzzahl(r.booldianame);
        f.ganzzahl(r.boolrechts);
        f.ganzzahl(r.booltiefe);
        // The order of this list is the file format; diagrammlesen has the same list with
        // pointers.
        for (const double d : {r.maxmesswert, r.dmesswert, r.g.links, r.g.oben, r.g.doben, r.g.breite, r.g.hoehe,
                               r.dhoehe, r.rmag_achsen, r.deltatiefe})
            f.real(d);
        f.zeile(r.messname);
        f.zeile(r.diagrammname);
        f.zeile(r.diagrammnamezusatz);
        f.ganzzahl(r.anzwerte);
        for (int i = 1; i <= r.anzwerte; ++i) {
            f.real(r.mwaa[size_t(i)]);
            f.real(r.mwbb[size_t(i)]);
            f.real(r.mwmit[size_t(i)]);
        }
        // A pen takes one line of four fields, red, green, blue and width, in the order mean,
        // minimum, maximum.
        for (const rstifttype_ext& s : r.linienstift)
            f.zeile(farbtext(s.r, s.g, s.b) + QLatin1Char(' ') + fileRealText(s.penwidth));
        f.zeile(farbtext(r.fuellfarbe.r, r.fuellfarbe.g, r.fuellfarbe.b));
        f.ganzzahl(r.farbfuellen);
    }
    save = true;
}

void tpenetro::diagrammlesen(Zeilenquelle& f, twerte_penetro& r)
{
    // Selection and move step are not part of the block, so they are reset here instead of
    // surviving from the record's earlier use.
    r.g.selek = false;
    r.g.undodx = r.g.undody = 0;
    r.textunter = f.zeile();
    r.booldianame = f.schalter();
    r.boolrechts = f.schalter();
    r.booltiefe = f.schalter();
    for (double* d : {&r.maxmesswert, &r.dmesswert, &r.g.links, &r.g.oben, &r.g.doben, &r.g.breite, &r.g.hoehe,
                      &r.dhoehe, &r.rmag_achsen, &r.deltatiefe})
        *d = f.real();
    r.messname = f.zeile();
    r.diagrammname = f.zeile();
    r.diagrammnamezusatz = f.zeile();
    const int anz = f.ganzzahl();
    // The count is tested only once the stream is known to be good; a number from a failed read
    // must not steer the loop below.
    if (!f.ok())
        return;
    if (anz < 0) {
        f.fehlermelden(QStringLiteral("Ungültige Anzahl der Penetrologgerwerte"));
        return;
    }
    // A count above the table keeps the first steps and reads over the
    // rest, so that the lines after the block stay in step.
    r.anzwerte = std::min(anz, kMaxPenetroschritte);
    if (anz > kMaxPenetroschritte)
        f.melden(
            {QStringLiteral("Fehler"), QStringLiteral("Zu viele Messwerte !!|"), QStringLiteral("   OK   |")},
            true);
    // Runs to anz, not to anzwerte: with 510 steps in the file, 500 are stored and 10 are read and
    // dropped. The test of ok() ends the loop early when a huge count meets a short file.
    for (int i = 1; i <= anz && f.ok(); ++i) {
        const double lo = f.real(), hi = f.real(), mit = f.real();
        if (i <= kMaxPenetroschritte) {
            r.mwaa[size_t(i)] = lo;
            r.mwbb[size_t(i)] = hi;
            r.mwmit[size_t(i)] = mit;
        }
    }
    // The record may have held a longer series before; without this its old values would remain
    // behind the new end.
    for (size_t i = size_t(r.anzwerte) + 1; i < r.mwaa.size(); ++i)
        r.mwaa[i] = r.mwbb[i] = r.mwmit[i] = 0;
    for (rstifttype_ext& s : r.linienstift) {
        double breite = 0;
        if (!f.ok() || !farbelesen(f, s.r, s.g, s.b, &breite)) {
            f.fehlermelden(QStringLiteral("Stift des Penetrologgerdiagramms erwartet"));
            return;
        }
        s.penwidth = zusingle(breite);
    }
    if (!farbelesen(f, r.fuellfarbe.r, r.fuellfarbe.g, r.fuellfarbe.b, nullptr)) {
        f.fehlermelden(QStringLiteral("Füllfarbe des Penetrologgerdiagramms erwartet"));
        return;
    }
    r.farbfuellen = f.schalter();
}

void tpenetro::laden(Zeilenquelle& f, bool anhaengen)
{
    const int nbez = f.ganzzahl();
    const int nbezmess = f.ganzzahl();
    const int n = f.ganzzahl();
    // Nothing has been changed up to here, so an unreadable head leaves the present diagrams
    // alone.
    if (!f.ok())
        return;
    if (n < 0) {
        f.fehlermelden(QStringLiteral("Ungültige Anzahl der Penetrologgerdiagramme"));
        return;
    }
    // The label lengths pad names in the dialogs: a damaged value must not
    // ask for a text of any size.
    maxbez = std::clamp(nbez, 0, kMaxBezeichnungslaenge);
    maxbezmess = std::clamp(nbezmess, 0, kMaxBezeichnungslaenge);
    if (!anhaengen)
        messwerteloeschen();
    // One spare record takes the diagrams that no longer fit. Its content is overwritten by the
    // next one and dropped at the end.
    twerte_penetro ueberzaehlig;
    for (int i = 1; i <= n && f.ok(); ++i) {
        if (anzpenetrometer < kMaxDiagramme) {
            ++anzpenetrometer;
            diagrammlesen(f, rec(anzpenetrometer));
        } else {
            diagrammlesen(f, ueberzaehlig);
        }
    }
    if (f.ok())
        save = true;
}

// --- Clipboard body --------------------------------------------------------------

void tpenetro::putklemmbrett(int nr, tklemmbrett& ck) const
{
    const twerte_penetro& r = rec(nr);
    ck.plusint(maxbez);
    ck.plusint(maxbezmess);
    ck.plusint(anzpenetrometer);
    ck.plusstr(r.messwertbezeichnung);
    ck.plusstr(r.textunter);
    for (const int s : {r.booldianame, r.boolrechts, r.booltiefe})
        ck.plusint(s);
    for (const double d : {r.maxmesswert, r.dmesswert, r.g.links, r.g.oben, r.g.doben, r.g.breite, r.g.hoehe, r.dhoehe})
        ck.plusdoub(d);
    ck.plusstr(r.messname);
    ck.plusstr(r.diagrammname);
    ck.plusstr(r.diagrammnamezusatz);
    ck.plusdoub(r.deltatiefe);
    ck.plusint(r.anzwerte);
    for (int i = 1; i <= r.anzwerte; ++i) {
        ck.plusdoub(r.mwaa[size_t(i)]);
        ck.plusdoub(r.mwbb[size_t(i)]);
        ck.plusdoub(r.mwmit[size_t(i)]);
    }
    for (const rstifttype_ext& s : r.linienstift) {
        ck.plusbyte(s.r);
        ck.plusbyte(s.g);
        ck.plusbyte(s.b);
        ck.plussing(s.penwidth);
    }
    ck.plusbyte(r.fuellfarbe.r);
    ck.plusbyte(r.fuellfarbe.g);
    ck.plusbyte(r.fuellfarbe.b);
    ck.plusint(r.farbfuellen);
}

bool tpenetro::getklemmbrett(tklemmbrett& ck)
{
    if (anzpenetrometer >= kMaxDiagramme) {
        zuviele();
        return false;
    }
    // The body is read into a copy of the free record first (a pasted
    // diagram keeps the text size and move step that record held): a body
    // the record cannot hold refuses the paste and leaves the set as it was.
    twerte_penetro r = rec(anzpenetrometer + 1);
    // quellanzahl is read merely to step past the source's count, which has no bearing on the
    // paste.
    qint32 nbez = maxbez, nbezmess = maxbezmess, quellanzahl = 0;
    ck.getint(nbez);
    ck.getint(nbezmess);
    ck.getint(quellanzahl);
    ck.getstr(r.messwertbezeichnung);
    ck.getstr(r.textunter);
    for (int* s : {&r.booldianame, &r.boolrechts, &r.booltiefe})
        ck.getint(*s);
    for (double* d : {&r.maxmesswert, &r.dmesswert, &r.g.links, &r.g.oben, &r.g.doben, &r.g.breite, &r.g.hoehe,
                      &r.dhoehe})
        ck.getdoub(*d);
    ck.getstr(r.messname);
    ck.getstr(r.diagrammname);
    ck.getstr(r.diagrammnamezusatz);
    ck.getdoub(r.deltatiefe);
    qint32 anz = 0;
    // Unlike the document block, a count above the table is refused here and not cut. The check
    // has to come before the loop, which uses the count as an index.
    bool lesbar = ck.getanzahl(anz) && anz >= 0 && anz <= kMaxPenetroschritte;
    for (int i = 1; lesbar && i <= anz; ++i)
        lesbar = ck.getdoub(r.mwaa[size_t(i)]) && ck.getdoub(r.mwbb[size_t(i)]) && ck.getdoub(r.mwmit[size_t(i)]);
    // The && chain stops reading at the first failure, and lesbar then stays false to the end.
    for (rstifttype_ext& s : r.linienstift)
        lesbar = lesbar && ck.getbyte(s.r) && ck.getbyte(s.g) && ck.getbyte(s.b) && ck.getsing(s.penwidth);
    lesbar = lesbar && ck.getbyte(r.fuellfarbe.r) && ck.getbyte(r.fuellfarbe.g) && ck.getbyte(r.fuellfarbe.b) &&
             ck.getint(r.farbfuellen);
    // The switches know two values, 5 for on and 6 for off; anything else marks the body as
    // incompatible.
    for (const int s : {r.booldianame, r.boolrechts, r.booltiefe, r.farbfuellen})
        lesbar = lesbar && (s == 5 || s == 6);
    if (!lesbar) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Klemmbrett enthält inkompatible Daten !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    r.anzwerte = anz;
    for (size_t i = size_t(anz) + 1; i < r.mwaa.size(); ++i)
        r.mwaa[i] = r.mwbb[i] = r.mwmit[i] = 0;
    // The label lengths are shared by the whole set, so they are taken over only after the body
    // has been accepted.
    maxbez = std::clamp(nbez, 0, kMaxBezeichnungslaenge);
    maxbezmess = std::clamp(nbezmess, 0, kMaxBezeichnungslaenge);
    r.g.selek = true;
    // Counting up first makes rec(anzpenetrometer) the same free record the copy was taken from.
    ++anzpenetrometer;
    rec(anzpenetrometer) = std::move(r);
    return true;
}

// --- Deleting ---------------------------------------------------------------------

void tpenetro::loeschen(int nr)
{
    // rec would also accept the numbers of free places, so the limit of the diagrams in use has to
    // be checked here.
    if (nr < 1 || nr > anzpenetrometer)
        return;
    rec(nr).diagrammname = QStringLiteral(" ");
    // Ascending order copies each record before it is overwritten: of four diagrams, deleting 2
    // moves 3 to 2 and 4 to 3, and place 4 is then emptied.
    for (int k = nr; k < anzpenetrometer; ++k)
        rec(k) = rec(k + 1);
    // The freed place keeps its settings (a later new diagram starts from
    // them) but no values.
    twerte_penetro& frei = rec(anzpenetrometer);
    frei.anzwerte = 0;
    frei.mwaa.fill(0);
    frei.mwbb.fill(0);
    frei.mwmit.fill(0);
    --anzpenetrometer;
}
