/*
 * Keeps the inclinometer diagrams of the sheet in fixed places numbered from 1 and moves them
 * between memory, the document block, the clipboard, value files and pens files. The places up to
 * anzinklinometer are in use; the ones above stay allocated and lend their old settings to the
 * next diagram. speichern and laden, like putklemmbrett and getklemmbrett, are pairs that work
 * through the same untagged sequence, so a field added on one side has to be added at the same
 * position on the other. Imported values go through inclinowertelesen first, and
 * inclinoachsenanpassen can then widen a diagram to fit them. Reading from the clipboard or a pens
 * file works on copies, so a refused input leaves the existing diagrams alone.
 */
#include "diagrams/inclino.h"

#include "diagrams/messwert.h" // the limits shared by the diagram kinds

#include "base/dateien.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "base/texte.h"
#include "base/wertebereich.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "graphics/stift.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

tinclino* inclino = nullptr;

namespace
{

const QChar kTab = QLatin1Char('\t');

/// Field n (from 1) of a line split at tabs as a whole number; false when
/// it is none.
bool feldganz(const QString& zeile, int n, int& wert)
{
    // diagrammlesen ignores the result and presets a default in `wert` before the call.
    return blockganzzahl(getteilstring(zeile, n, kTab), wert);
}

/// The blank-separated fields of a line.
QStringList felder(const QString& zeile)
{
    // simplified() turns runs of blanks into one, so the two blanks speichern puts after the first
    // switch do not produce an empty field.
    return zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

/// A text read as a real; `ersatz` when it is no number.
double zahloder(const QString& text, double ersatz)
{
    double w = 0;
    return textzureal(text.trimmed(), w) ? w : ersatz;
}

/// The short number form of the block: three decimals, no leading blanks.
QString kurz(double x) { return realzutext(1, 3, x); }

/// A pen line of the document block: red, green, blue and the width.
QString stiftzeile(const rstifttype_ext& s)
{
    return QStringLiteral("%1 %2 %3 ").arg(s.r).arg(s.g).arg(s.b) + fileRealText(s.penwidth);
}

/// Reads a pen line of the document block.
void stiftlesen(Zeilenquelle& f, rstifttype_ext& s)
{
    // The line is taken before any check, so a pen uses up exactly one line of the block.
    const QStringList p = felder(f.zeile());
    int r = 0, g = 0, b = 0;
    double w = 0;
    // An error already noted stays the one reported; the pen is left as it was.
    if (!f.ok())
        return;
    // All four fields must be readable before one is stored, so a bad line never leaves a
    // half-changed pen. Fields after the fourth are ignored.
    if (p.size() < 4 || !blockganzzahl(p[0], r) || !blockganzzahl(p[1], g) || !blockganzzahl(p[2], b) ||
        !blockreal(p[3], w)) {
        f.fehlermelden(QStringLiteral("Stift des Inklinometers erwartet"));
        return;
    }
    // Only the low eight bits count: 300 becomes 44 and -1 becomes 255. The pens file reader
    // limits to 0..255 instead.
    s.r = quint8(r & 0xFF);
    s.g = quint8(g & 0xFF);
    s.b = quint8(b & 0xFF);
    s.penwidth = zusingle(w);
}

} // namespace

// --- Value import ----------------------------------------------------------------

Inclinoimport inclinowertelesen(const QStringList& zeilen)
{
    Inclinoimport e;
    // Counts the lines that qualify, including the first one too many, which is why the count is
    // cut back at the end.
    int genommen = 0;
    for (const QString& zeile : zeilen) {
        double a = 0, b = 0;
        // A value the values dialog could not take back counts as none.
        if (!textzureal(getteilstring(zeile, 4, kTab), a) || !textzureal(getteilstring(zeile, 6, kTab), b) ||
            std::fabs(a) > kRealeingabegrenze || std::fabs(b) > kRealeingabegrenze)
            continue;
        // Counting comes before the limit check: with 500 rows the 501st qualifying line sets
        // `gekuerzt` and ends the loop, and anzahl becomes 500.
        ++genommen;
        if (genommen > kMaxInclinowerte) {
            e.gekuerzt = true;
            break;
        }
        e.a[size_t(genommen)] = zusingle(a);
        e.b[size_t(genommen)] = zusingle(b);
        double t = 0;
        // A depth is optional. A line without one still delivers its values, and letztetiefe keeps
        // the depth of an earlier line.
        if (textzureal(getteilstring(zeile, 1, kTab), t)) {
            e.letztetiefe = t;
            // Value 1 lies at depth 0, so the depth of the second value is itself the step: depths
            // 0 and 0.5 give 0.5. When this line has no depth, no later line supplies the step.
            if (genommen == 2) {
                e.deltatiefe = t;
                e.mitdelta = true;
            }
        }
    }
    e.anzahl = std::min(genommen, kMaxInclinowerte);
    return e;
}

// Works only outward: limits that already enclose the values stay, and so does their spacing. For
// values from -3.2 to 7.5 on an axis of -5..5 the range is mirrored to -7.5..7.5, rounded outward
// to -8..8, and the spacing becomes 4.
void inclinoachsenanpassen(twerte_inclino& r, const Inclinoreihe& a, const Inclinoreihe& b, int anzahl,
                           double letztetiefe)
{
    // Starting both at 0 keeps the zero line inside the range even when all values have the same
    // sign or there are none.
    double lo = 0, hi = 0;
    for (int i = 1; i <= anzahl; ++i)
        for (const float v : {a[size_t(i)], b[size_t(i)]}) {
            lo = std::min(lo, double(v));
            hi = std::max(hi, double(v));
        }
    // Values on both sides of zero get a symmetric range, the larger magnitude deciding. Values on
    // one side only skip this step.
    if (lo < 0 && hi > 0) {
        if (hi >= std::abs(lo))
            lo = -hi;
        else
            hi = std::abs(lo);
    }
    // Rounds to whole numbers strictly beyond the extremes: 7.5 gives 8, 7 gives 8 as well, and 0
    // gives -1 and 1. A value therefore never lies on the end of the computed range.
    lo = -std::trunc(1 - lo);
    hi = std::trunc(hi + 1);
    if (r.minmesswert > lo || r.maxmesswert < hi) {
        r.minmesswert = std::min(r.minmesswert, lo);
        r.maxmesswert = std::max(r.maxmesswert, hi);
        // Half the maximum without its decimals: a maximum of 8 gives 4, one of 5 gives 2.
        r.dmesswert = std::trunc(r.maxmesswert / 2);
        // A maximum below 2 would give a spacing of 0, and the grid would
        // never end: the spacing is then a quarter of the axis.
        if (!(r.dmesswert > 0))
            r.dmesswert = (r.maxmesswert - r.minmesswert) / 4;
        // Written as a negation so that a NaN, for which each comparison is false, also ends up
        // with a usable spacing.
        if (!(r.dmesswert > 0))
            r.dmesswert = 0.5;
    }
    // The box height is measured in the same unit as the depth, so the last depth can be compared
    // with it directly. The height never shrinks here.
    r.g.hoehe = std::max(r.g.hoehe, letztetiefe);
}

// --- The collection -------------------------------------------------------------

tinclino::tinclino()
{
    // The file names are put together here once, so arbeitsverzeichnis must be set before the
    // object is made.
    asciname = arbeitsverzeichnis + QStringLiteral("Ascii.txt");
    ascipfad = asciname;
    stiftname = arbeitsverzeichnis + QStringLiteral("Stifte.incli_vrd");
    stiftpfad = stiftname;

    // The pens take a ramp of 60 colours from blue to red, made in the
    // fill-colour table, which is restored afterwards.
    const auto farbenvorher = farbtabelle;
    // Two colours for each measurement: measurement k takes entry 2k - 1 for channel A and 2k for
    // channel B, so measurement 30 uses 59 and 60.
    setzeregenbogenfarben(true, 2 * kMaxMessungen);
    for (int n = 1; n <= kMaxDiagramme; ++n) {
        // Each place gets its record now, because rec() dereferences the pointer without testing
        // it. Index 0 stays empty.
        werte[size_t(n)] = std::make_unique<twerte_inclino>();
        twerte_inclino& r = *werte[size_t(n)];
        // Sets what messwerteloeschensolo leaves alone: display switches, names and pens would
        // otherwise have no starting value from this class.
        for (int k = 1; k <= kMaxMessungen; ++k) {
            r.darsta[k] = 5;
            r.darstb[k] = 5;
            r.messwertbezeichnung[k] = QString::number(k) + QStringLiteral(". Messung");
            const rcolor_ext fa = farbtabelle[size_t(2 * k - 1)];
            const rcolor_ext fb = farbtabelle[size_t(2 * k)];
            r.stifta[k] = {1.0f, fa.r, fa.g, fa.b, 0};
            r.stiftb[k] = {1.0f, fb.r, fb.g, fb.b, 0};
        }
    }
    farbtabelle = farbenvorher;
    // Both calls go through rec(), so they have to follow the loop that makes the records. The
    // second also marks the new, empty collection as saved.
    buchstabenvorbelegen();
    messwerteloeschen();
}

// The check is against the number of places, not against anzinklinometer: getklemmbrett and
// loeschen need to reach places that are not in use. A number outside ends the program, since
// index 0 holds no record and higher ones lie outside the array.
twerte_inclino& tinclino::rec(int nr)
{
    if (nr < 1 || nr > kMaxDiagramme)
        qFatal("diagram number %d outside 1..%d", nr, kMaxDiagramme);
    return *werte[size_t(nr)];
}

// The cast is harmless because the other rec() changes nothing; it keeps the range check in one
// place.
const twerte_inclino& tinclino::rec(int nr) const { return const_cast<tinclino*>(this)->rec(nr); }

// p counts on across the diagrams, and thirteen letter pairs from A/B to Y/Z are used in turn.
// Each full round adds a letter, up to three: p = 0 gives A/B, 13 gives AA/BB, 26 gives AAA/BBB.
// Diagram 2 starts at p = 30 with III/JJJ. From p = 39 on the three-letter pairs repeat, so
// letters are not unique across the sheet.
void tinclino::buchstabenvorbelegen()
{
    int p = 0;
    for (int n = 1; n <= kMaxDiagramme; ++n)
        for (int k = 1; k <= kMaxMessungen; ++k, ++p) {
            const int q = p % 13;
            const int wdh = std::min(p / 13, 2) + 1;
            rec(n).bucha[k] = QString(wdh, QChar(65 + 2 * q));
            rec(n).buchb[k] = QString(wdh, QChar(66 + 2 * q));
        }
}

// The values match the member initialisers of twerte_inclino in the header; a default changed in
// one place has to be changed in the other too.
void tinclino::messwerteloeschensolo(int n)
{
    twerte_inclino& r = rec(n);
    r.minmesswert = -5;
    r.maxmesswert = 5;
    r.dmesswert = 2;
    r.textunter.clear();
    r.mitmesswerten = 6;
    r.mitbuchstaben = 6;
    r.g = Diagrammgeometrie{0, 0, 0, 4, 10};
    r.dhoehe = 1;
    r.rmag_messwerte = 20;
    r.rmag_buchstaben = 20;
    r.rmag_achsen = 25;
    r.messname = QStringLiteral("Messkanalauslenkung w [cm]");
    r.diagrammname1 = QStringLiteral("Inklinometer ") + QString::number(n);
    r.diagrammnamezusatz.clear();
    r.deltatiefe = 0.5;
    r.alpha = 0;
    // The count and the storage go together: with a count of 0 no loop reads values, and leeren
    // gives the memory back.
    for (int k = 1; k <= kMaxMessungen; ++k) {
        r.anzwerteab[k] = 0;
        r.mwaa.leeren(k);
        r.mwbb.leeren(k);
    }
}

// Places that are not in use are reset as well, because a later diagram starts from whatever its
// place holds.
void tinclino::messwerteloeschen()
{
    for (int n = 1; n <= kMaxDiagramme; ++n)
        messwerteloeschensolo(n);
    anzinklinometer = 0;
    save = true;
}

void tinclino::zuviele()
{
    meldungsboxmitton(QStringLiteral("Fehler"), QString::fromUtf8(kZuVieleDiagramme),
                      QStringLiteral("   OK   |"), 0, 1);
}

void tinclino::geaendert()
{
    save = false;
    diagrammgeaendert();
}

// Only the count grows. The record is not reset, so the new diagram takes over the settings left
// in that place, and marking the change as unsaved is up to the caller.
bool tinclino::neuerplatz()
{
    if (anzinklinometer >= kMaxDiagramme) {
        zuviele();
        return false;
    }
    ++anzinklinometer;
    return true;
}

// The angle goes straight to cos and sin and is thus in radians, while the field alpha is in
// degrees; a caller has to convert. A quarter turn with a = 1 and b = 2 gives 2. Angle 0 returns a
// without any rounding.
double tinclino::umrechnenw(double a, double b, double winkel)
{
    return winkel == 0 ? a : a * std::cos(winkel) + b * std::sin(winkel);
}

// The component at right angles to umrechnenw, same angle unit: the quarter turn with a = 1 and b
// = 2 gives -1. Both results together keep the length of the pair (a, b).
double tinclino::umrechnenv(double a, double b, double winkel)
{
    return winkel == 0 ? b : -a * std::sin(winkel) + b * std::cos(winkel);
}

// --- Document block ------------------------------------------------------------

void tinclino::speichern(Zeilenziel& f, bool leer)
{
    // The block carries no field names; diagrammlesen recognises a value by its position alone, so
    // the order of the lines is the format.
    f.ganzzahl(maxbez);
    f.ganzzahl(maxbezmess);
    // The empty form returns before the save flag is set, so unsaved diagrams stay marked as
    // unsaved.
    if (leer) {
        f.ganzzahl(0);
        return;
    }
    f.ganzzahl(anzinklinometer);
    for (int n = 1; n <= anzinklinometer; ++n) {
        // Through the const reference the channels are read with the const operator[], which never
        // allocates storage.
        const twerte_inclino& r = rec(n);
        f.real(r.minmesswert);
        for (int k = 1; k <= kMaxMessungen; ++k) {
            f.zeile(stiftzeile(r.stifta[k]));
            f.zeile(stiftzeile(r.stiftb[k]));
        }
        for (int k = 1; k <= kMaxMessungen; ++k) {
            // Tabs separate the fields here, so they are taken out of the texts; one inside a name
            // would shift the fields behind it.
            f.zeile(ohnetabulator(r.bucha[k]) + kTab + ohnetabulator(r.messwertbezeichnung[k]) + kTab);
            f.zeile(ohnetabulator(r.buchb[k]) + kTab + QString::number(r.darsta[k]) + kTab +
                    QString::number(r.darstb[k]));
        }
        f.zeile(r.textunter);
        f.zeile(QString::number(r.mitmesswerten) + kTab + QString::number(r.mitbuchstaben) + kTab);
        // diagrammlesen uses the first three numbers only; the fives after them are passed over.
        f.zeile(QStringLiteral("%1  %2 %3 5 5 5 5 5").arg(r.booldianame).arg(r.boolrechts).arg(r.booltiefe));
        for (double d : {r.maxmesswert, r.dmesswert, r.g.links, r.g.oben, r.g.doben, r.g.breite, r.g.hoehe})
            f.real(d);
        const QString raute = QStringLiteral(" # ");
        // The reader finds these by position between the # signs: depth grid, value text size,
        // axis text size, depth step, angle, letter text size. The text sizes keep three decimals.
        f.zeile(fileRealText(r.dhoehe) + raute + kurz(r.rmag_messwerte) + raute + kurz(r.rmag_achsen) +
                raute + fileRealText(r.deltatiefe) + raute + fileRealText(r.alpha) + raute +
                kurz(r.rmag_buchstaben) + raute);
        f.zeile(r.messname);
        f.zeile(ohnetabulator(r.diagrammname1) + kTab + ohnetabulator(r.diagrammnamezusatz) + kTab);
        for (int k = 1; k <= kMaxMessungen; ++k) {
            // The count comes first so that the reader knows how many pairs follow; A and B
            // alternate, one line each.
            f.ganzzahl(r.anzwerteab[k]);
            for (int i = 1; i <= r.anzwerteab[k]; ++i) {
                f.real(r.mwaa[k][size_t(i)]);
                f.real(r.mwbb[k][size_t(i)]);
            }
        }
    }
    save = true;
}

void tinclino::diagrammlesen(Zeilenquelle& f, twerte_inclino& r)
{
    // r may still hold the diagram that used this place before. Selection and move distances are
    // not in the block, so they must be reset here.
    r.g.selek = false;
    r.g.undodx = r.g.undody = 0;
    r.minmesswert = 0;
    r.textunter.clear();
    r.mitmesswerten = 6;
    r.mitbuchstaben = 6;
    r.deltatiefe = 0.5;
    r.alpha = 0;

    r.minmesswert = f.real();
    // Testing ok() in the loop stops at the first error instead of asking for the remaining pens.
    for (int k = 1; k <= kMaxMessungen && f.ok(); ++k) {
        stiftlesen(f, r.stifta[k]);
        stiftlesen(f, r.stiftb[k]);
    }
    for (int k = 1; k <= kMaxMessungen && f.ok(); ++k) {
        const QString erste = f.zeile();
        // A line without a tab is taken whole as the letter, and the measurement keeps the name it
        // had.
        if (erste.contains(kTab)) {
            r.bucha[k] = getteilstring(erste, 1, kTab);
            r.messwertbezeichnung[k] = getteilstring(erste, 2, kTab);
        } else {
            r.bucha[k] = erste;
        }
        const QString zweite = f.zeile();
        // Preset because the second line may lack the switches; both channels then count as drawn.
        r.darsta[k] = 5;
        r.darstb[k] = 5;
        if (zweite.contains(kTab)) {
            r.buchb[k] = getteilstring(zweite, 1, kTab);
            feldganz(zweite, 2, r.darsta[k]);
            feldganz(zweite, 3, r.darstb[k]);
            r.darsta[k] = f.schalterimbereich(r.darsta[k], JA, "darsta");
            r.darstb[k] = f.schalterimbereich(r.darstb[k], JA, "darstb");
        } else {
            r.buchb[k] = zweite;
        }
    }
    r.textunter = f.zeile();
    const QString schalter = f.zeile();
    // Two forms are accepted: with tabs both switches, without one only mitmesswerten, while
    // mitbuchstaben keeps the 6 set above.
    if (schalter.contains(kTab)) {
        feldganz(schalter, 1, r.mitmesswerten);
        feldganz(schalter, 2, r.mitbuchstaben);
        r.mitmesswerten = f.schalterimbereich(r.mitmesswerten, NEIN, "mitmesswerten");
        r.mitbuchstaben = f.schalterimbereich(r.mitbuchstaben, NEIN, "mitbuchstaben");
    } else if (!blockganzzahl(schalter, r.mitmesswerten)) {
        r.mitmesswerten = 0;
    }
    const QStringList drei = felder(f.zeile());
    // Checked before the fields, so that a failed read is not reported as wrong switches.
    if (!f.ok())
        return;
    if (drei.size() < 3 || !blockganzzahl(drei[0], r.booldianame) || !blockganzzahl(drei[1], r.boolrechts) ||
        !blockganzzahl(drei[2], r.booltiefe)) {
        f.fehlermelden(QStringLiteral("Schalter des Inklinometers erwartet"));
        return;
    }
    r.booldianame = f.schalterimbereich(r.booldianame, JA, "booldianame");
    r.boolrechts = f.schalterimbereich(r.boolrechts, JA, "boolrechts");
    r.booltiefe = f.schalterimbereich(r.booltiefe, JA, "booltiefe");
    // The order has to match the list in speichern.
    for (double* d :
         {&r.maxmesswert, &r.dmesswert, &r.g.links, &r.g.oben, &r.g.doben, &r.g.breite, &r.g.hoehe})
        *d = f.real();

    // Set before the line is split, because zahloder falls back on the current value of each
    // field.
    r.rmag_messwerte = 20;
    r.rmag_buchstaben = 20;
    r.rmag_achsen = 25;
    const QString tiefenzeile = f.zeile();
    if (tiefenzeile.contains(QLatin1Char('#'))) {
        const QStringList t = tiefenzeile.split(QLatin1Char('#'));
        // value() returns an empty text past the end of the list, so a shorter line is accepted:
        // with three fields the depth step stays 0.5, the angle 0 and the letter size 20.
        r.dhoehe = zahloder(t.value(0), 0);
        r.rmag_messwerte = zahloder(t.value(1), r.rmag_messwerte);
        r.rmag_achsen = zahloder(t.value(2), r.rmag_achsen);
        r.deltatiefe = zahloder(t.value(3), r.deltatiefe);
        r.alpha = zahloder(t.value(4), r.alpha);
        r.rmag_buchstaben = zahloder(t.value(5), r.rmag_buchstaben);
    } else {
        r.dhoehe = zahloder(tiefenzeile, 0);
    }
    r.messname = f.zeile();
    // Cleared first, since a name line without a tab does not set it and the old second line would
    // remain.
    r.diagrammnamezusatz.clear();
    const QString name = f.zeile();
    if (name.contains(kTab)) {
        r.diagrammname1 = getteilstring(name, 1, kTab);
        r.diagrammnamezusatz = getteilstring(name, 2, kTab);
    } else {
        r.diagrammname1 = name;
    }
    for (int k = 1; k <= kMaxMessungen && f.ok(); ++k) {
        const int anz = f.ganzzahl();
        if (!f.ok())
            return;
        if (anz < 0) {
            f.fehlermelden(QStringLiteral("Ungültige Anzahl der Messwerte"));
            return;
        }
        // A count above the rows keeps the first values and reads over the
        // rest, so that the lines after the block stay in step.
        r.anzwerteab[k] = std::min(anz, kMaxInclinowerte);
        if (anz > kMaxInclinowerte)
            f.melden({QStringLiteral("Fehler"), QString::fromUtf8(kZuVieleInclinowerte),
                      QStringLiteral("   OK   |")},
                     true);
        // Runs to the count in the file, not to the limit: with 600 pairs, 501 to 600 are read and
        // dropped.
        for (int i = 1; i <= anz && f.ok(); ++i) {
            // Two separate statements fix the order in which the lines are read, A before B.
            const double a = f.real();
            const double b = f.real();
            if (i <= kMaxInclinowerte) {
                // The first value written gives the measurement its storage; one with a count of 0
                // takes none.
                r.mwaa[k][size_t(i)] = zusingle(a);
                r.mwbb[k][size_t(i)] = zusingle(b);
            }
        }
    }
}

void tinclino::laden(Zeilenquelle& f, bool anhaengen)
{
    f.zeile(); // maxbez keeps its value
    const int nbezmess = f.ganzzahl();
    const int n = f.ganzzahl();
    if (!f.ok())
        return;
    if (n < 0) {
        f.fehlermelden(QStringLiteral("Ungültige Anzahl der Inklinometer"));
        return;
    }
    // The label length pads a name in a dialog: a damaged value must not ask
    // for a text of any size.
    maxbezmess = std::clamp(nbezmess, 0, kMaxBezeichnungslaenge);
    // Happens only after the head has been read and checked, so a damaged head leaves the existing
    // diagrams in place.
    if (!anhaengen)
        messwerteloeschen();
    // One spare record serves all surplus diagrams. With 28 present and 5 in the block, two are
    // added and three are read into it and discarded, which keeps the following lines in step.
    std::unique_ptr<twerte_inclino> ueberzaehlig; // made for the first diagram beyond the last place
    for (int i = 1; i <= n && f.ok(); ++i) {
        if (anzinklinometer < kMaxDiagramme) {
            ++anzinklinometer;
            diagrammlesen(f, rec(anzinklinometer));
        } else {
            if (!ueberzaehlig)
                ueberzaehlig = std::make_unique<twerte_inclino>();
            diagrammlesen(f, *ueberzaehlig);
        }
    }
    if (f.ok())
        save = true;
}

// --- Clipboard body --------------------------------------------------------------

void tinclino::putklemmbrett(int nr, tklemmbrett& ck) const
{
    // The body has no separators or names: getklemmbrett must fetch the same types in the same
    // order. Texts may contain tabs here, unlike in the document block.
    const twerte_inclino& r = rec(nr);
    ck.plusint(maxbez);
    ck.plusint(maxbezmess);
    // The reader fetches this number merely to get past it; one diagram follows, whatever it says.
    ck.plusint(anzinklinometer);
    ck.plusdoub(r.minmesswert);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        for (const rstifttype_ext& s : {r.stifta[k], r.stiftb[k]}) {
            ck.plusbyte(s.r);
            ck.plusbyte(s.g);
            ck.plusbyte(s.b);
            ck.plussing(s.penwidth);
        }
        ck.plusstr(r.bucha[k]);
        ck.plusstr(r.buchb[k]);
        ck.plusstr(r.messwertbezeichnung[k]);
        ck.plusint(r.darsta[k]);
        ck.plusint(r.darstb[k]);
    }
    ck.plusstr(r.textunter);
    ck.plusdoub(r.rmag_messwerte);
    ck.plusdoub(r.rmag_buchstaben);
    for (int s : {r.mitmesswerten, r.mitbuchstaben, r.booldianame, r.boolrechts, r.booltiefe})
        ck.plusint(s);
    for (double d :
         {r.maxmesswert, r.dmesswert, r.g.links, r.g.oben, r.g.doben, r.g.breite, r.g.hoehe, r.dhoehe})
        ck.plusdoub(d);
    ck.plusstr(r.messname);
    ck.plusstr(r.diagrammname1);
    ck.plusstr(r.diagrammnamezusatz);
    ck.plusdoub(r.deltatiefe);
    ck.plusdoub(r.alpha);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        ck.plusint(r.anzwerteab[k]);
        for (int i = 1; i <= r.anzwerteab[k]; ++i) {
            ck.plussing(r.mwaa[k][size_t(i)]);
            ck.plussing(r.mwbb[k][size_t(i)]);
        }
    }
}

bool tinclino::getklemmbrett(tklemmbrett& ck)
{
    // Has to come first: with all places taken, rec(anzinklinometer + 1) below would end the
    // program.
    if (anzinklinometer >= kMaxDiagramme) {
        zuviele();
        return false;
    }
    // The body is read into a copy first: a count the record cannot hold
    // refuses the paste and leaves the set as it was.
    auto kopie = std::make_unique<twerte_inclino>(rec(anzinklinometer + 1));
    twerte_inclino& r = *kopie;
    // The two lengths wait in local variables, so a refused paste does not change the members.
    qint32 nbez = maxbez, nbezmess = maxbezmess, quellanzahl = 0;
    ck.getint(nbez);
    ck.getint(nbezmess);
    ck.getint(quellanzahl);
    ck.getdoub(r.minmesswert);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        // Pointers, because the getters must write into the record itself.
        for (rstifttype_ext* s : {&r.stifta[k], &r.stiftb[k]}) {
            ck.getbyte(s->r);
            ck.getbyte(s->g);
            ck.getbyte(s->b);
            ck.getsing(s->penwidth);
        }
        ck.getstr(r.bucha[k]);
        ck.getstr(r.buchb[k]);
        ck.getstr(r.messwertbezeichnung[k]);
        ck.getint(r.darsta[k]);
        ck.getint(r.darstb[k]);
        r.darsta[k] = schalterimbereich(r.darsta[k], JA, "darsta");
        r.darstb[k] = schalterimbereich(r.darstb[k], JA, "darstb");
    }
    ck.getstr(r.textunter);
    ck.getdoub(r.rmag_messwerte);
    ck.getdoub(r.rmag_buchstaben);
    for (int* s : {&r.mitmesswerten, &r.mitbuchstaben, &r.booldianame, &r.boolrechts, &r.booltiefe})
        ck.getint(*s);
    r.mitmesswerten = schalterimbereich(r.mitmesswerten, NEIN, "mitmesswerten");
    r.mitbuchstaben = schalterimbereich(r.mitbuchstaben, NEIN, "mitbuchstaben");
    r.booldianame = schalterimbereich(r.booldianame, JA, "booldianame");
    r.boolrechts = schalterimbereich(r.boolrechts, JA, "boolrechts");
    r.booltiefe = schalterimbereich(r.booltiefe, JA, "booltiefe");
    for (double* d : {&r.maxmesswert, &r.dmesswert, &r.g.links, &r.g.oben, &r.g.doben, &r.g.breite,
                      &r.g.hoehe, &r.dhoehe})
        ck.getdoub(*d);
    ck.getstr(r.messname);
    ck.getstr(r.diagrammname1);
    ck.getstr(r.diagrammnamezusatz);
    ck.getdoub(r.deltatiefe);
    ck.getdoub(r.alpha);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        qint32 anz = 0;
        // An Inclinoreihe ends at index kMaxInclinowerte; a larger count would write past the
        // array in the loop below.
        if (!ck.getanzahl(anz) || anz < 0 || anz > kMaxInclinowerte) {
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Klemmbrett enthält inkompatible Daten !|"),
                              QStringLiteral("OK      |"), 0, 1);
            return false;
        }
        r.anzwerteab[k] = anz;
        for (int i = 1; i <= anz; ++i) {
            ck.getsing(r.mwaa[k][size_t(i)]);
            ck.getsing(r.mwbb[k][size_t(i)]);
        }
    }
    // A block cut short among its values adds no half-read diagram.
    if (!ck.vollstaendig()) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Klemmbrett enthält inkompatible Daten !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    // From here on nothing can refuse the paste, so this is where the collection itself starts to
    // change.
    maxbez = std::clamp(nbez, 0, kMaxBezeichnungslaenge);
    maxbezmess = std::clamp(nbezmess, 0, kMaxBezeichnungslaenge);
    r.g.selek = true;
    // The count is raised first, so that rec(anzinklinometer) is the new place. Moving hands over
    // the channel storage instead of copying it. The save flag is not touched.
    ++anzinklinometer;
    rec(anzinklinometer) = std::move(r);
    return true;
}

// --- Deleting ----------------------------------------------------------------------

void tinclino::loeschen(int nr)
{
    // Numbers not in use are ignored before rec() could end the program over them.
    if (nr < 1 || nr > anzinklinometer)
        return;
    // Lasts only when nr is the last diagram; otherwise the next record overwrites it at once. The
    // freed place then starts out with a blank name.
    rec(nr).diagrammname1 = QStringLiteral(" ");
    // Ascending order matters, since each record is copied before it is overwritten: deleting 2 of
    // 4 copies 3 to 2, then 4 to 3. The channel values are copied in full, so emptying place 4
    // does not affect place 3.
    for (int k = nr; k < anzinklinometer; ++k)
        rec(k) = rec(k + 1);
    // The freed place keeps its settings (a later new diagram starts from
    // them) but no values.
    twerte_inclino& frei = rec(anzinklinometer);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        frei.anzwerteab[k] = 0;
        frei.mwaa.leeren(k);
        frei.mwbb.leeren(k);
    }
    // Comes last, because the old count is what names the freed place above.
    --anzinklinometer;
}

// --- Pens file ------------------------------------------------------------------------

bool tinclino::stiftedateischreiben(int nr, const QString& name, QString& fehler) const
{
    const twerte_inclino& r = rec(nr);
    TextFileWriter d;
    if (!d.open(name)) {
        fehler = d.errorString();
        return false;
    }
    d.writeLine(kernnungstifte);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        const rstifttype_ext& a = r.stifta[k];
        const rstifttype_ext& b = r.stiftb[k];
        // Nine lines belong to a measurement: four for A and five for B, whose blue is written
        // twice. The reader expects the same number, kStiftezeilen in all.
        for (int z : {int(a.r), int(a.g), int(a.b)})
            d.writeLine(QString::number(z));
        d.writeLine(fileRealText(a.penwidth));
        for (int z : {int(b.r), int(b.g), int(b.b), int(b.b)})
            d.writeLine(QString::number(z));
        d.writeLine(fileRealText(b.penwidth));
    }
    // The file counts as written only once commit() succeeds; a failure there is passed on like
    // one at opening.
    if (!d.commit()) {
        fehler = d.errorString();
        return false;
    }
    return true;
}

bool tinclino::stiftedateilesen(int nr, const QString& name, bool& erkannt, QString& fehler)
{
    // Set before opening, so that `erkannt` has a defined value when the file cannot be opened.
    erkannt = false;
    TextFileReader d;
    if (!d.open(name)) {
        fehler = d.errorMessage();
        return false;
    }
    return stiftedateilesen(nr, d, erkannt, fehler);
}

bool tinclino::stiftedateilesen(int nr, TextFileReader& d, bool& erkannt, QString& fehler)
{
    erkannt = false;
    // Not a pens file (an empty one included): every pen stays, without a
    // message.
    if (d.readLine() != kernnungstifte)
        return true;
    erkannt = true;
    // Read into a copy: a damaged file keeps every pen as it was.
    twerte_inclino& r = rec(nr);
    auto a = r.stifta;
    auto b = r.stiftb;
    auto zahl = [&d](double& w) {
        const QString z = d.readLine();
        // An error from reading itself is kept; only a line that was read but is no number sets a
        // new one. In both cases w keeps the value the caller gave it.
        if (!d.hasError() && !blockreal(z, w))
            d.setError(zahlerwartet(z));
    };
    // Accepts a real, limits it and drops the decimals: 300 gives 255, -3 gives 0 and 12.7 gives
    // 12.
    auto byte = [&](quint8& w) {
        double v = 0;
        zahl(v);
        w = quint8(int(std::clamp(v, 0.0, 255.0)));
    };
    // An error inside a measurement does not leave its steps at once, but they only touch the
    // copies, which are then dropped.
    for (int k = 1; k <= kMaxMessungen && !d.hasError(); ++k) {
        double wa = 0, wb = 0;
        byte(a[k].r);
        byte(a[k].g);
        byte(a[k].b);
        zahl(wa);
        byte(b[k].r);
        byte(b[k].g);
        byte(b[k].b);
        byte(b[k].b); // the second blue replaces the first
        zahl(wb);
        a[k].penwidth = zusingle(wa);
        b[k].penwidth = zusingle(wb);
    }
    if (d.hasError()) {
        fehler = d.errorMessage();
        return false;
    }
    // Both channels are taken over together, after the last line has been read without error.
    r.stifta = a;
    r.stiftb = b;
    return true;
}
