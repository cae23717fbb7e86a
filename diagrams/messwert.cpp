/*
 * Keeps a fixed set of diagrams, each with its settings and a table of value pairs, and moves them
 * to and from documents and the clipboard. Places and pairs are both numbered from 1, and the
 * first anzdiagramme places are the ones in use. Access goes through rec, which checks the number,
 * so a place has to be counted or checked free before it is filled. The flag save tells whether
 * the set counts as stored: changes clear it, writing and clearing set it. Document reading
 * handles several block versions, while the clipboard body has a single fixed layout.
 */
#include "diagrams/messwert.h"

#include "base/klemmbrett.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"

#include <QStringList>
#include <algorithm>

tmesswert* messwert = nullptr;

namespace
{

/// The identifiers of the block versions 1..4; the highest one found in the
/// first line gives the version.
QString kennung(int v) { return QStringLiteral("UMESSWERT0") + QString::number(v); }

/// The blank-separated fields of a line.
QStringList felder(const QString& zeile)
{
    // Runs of blanks count as one separator and an empty line gives an empty list, so the field
    // readers below report a missing field instead of finding an empty one.
    return zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

/// Field i of a line as a whole number; false when it is none.
bool feldganz(const QStringList& f, int i, int& wert) { return i < f.size() && blockganzzahl(f[i], wert); }
bool feldreal(const QStringList& f, int i, double& wert) { return i < f.size() && blockreal(f[i], wert); }

/// A text read as textzureal reads it; `ersatz` when it is no number.
double zahloder(const QString& text, double ersatz)
{
    // Parses into a local, so the result is either the complete number or ersatz.
    double w = 0;
    return textzureal(text, w) ? w : ersatz;
}

} // namespace

// The records must exist before messwerteloeschen runs, because it reaches each of them through
// rec.
tmesswert::tmesswert()
{
    for (int k = 1; k <= kMaxDiagramme; ++k)
        werte[size_t(k)] = std::make_unique<twerte_umesswer>();
    messwerteloeschen();
}

twerte_umesswer& tmesswert::rec(int nr)
{
    // A number out of range is a programming error and ends the program here, before the array is
    // touched. Callers with a number from outside have to test it first, as loeschen does.
    if (nr < 1 || nr > kMaxDiagramme)
        qFatal("diagram number %d outside 1..%d", nr, kMaxDiagramme);
    return *werte[size_t(nr)];
}

// Borrows the range check of the other overload; the cast is harmless because that overload only
// looks the record up.
const twerte_umesswer& tmesswert::rec(int nr) const { return const_cast<tmesswert*>(this)->rec(nr); }

void tmesswert::standard(int k)
{
    twerte_umesswer& r = rec(k);
    r.minmesswert = 0;
    r.minlogmesswert = 0.01;
    r.maxmesswert = 10;
    r.dmesswert = 2;
    r.liniendiagramm = 6;
    r.textunter.clear();
    r.logarithmisch = 6;
    r.mitmesswerten = 6;
    r.balkenbreite = 0.2;
    // The count decides which pairs are valid; zeroing the tables further down just leaves no old
    // numbers behind it.
    r.anzwerte = 0;
    r.g = Diagrammgeometrie{};
    r.dhoehe = 0.5;
    r.rmag_messwerte = 25;
    r.rmag_achsen = 25;
    r.messname = QStringLiteral("Wassergehalt [%]");
    r.diagrammname = QStringLiteral("Nr. ") + QString::number(k);
    r.t.fill(0);
    r.mw.fill(0);
}

void tmesswert::messwerteloeschen()
{
    // Resets the unused places too, since a later diagram starts from whatever its place holds.
    for (int k = 1; k <= kMaxDiagramme; ++k)
        standard(k);
    anzdiagramme = 0;
    // An empty set has nothing left to store.
    save = true;
}

void tmesswert::zuviele()
{
    meldungsboxmitton(QStringLiteral("Fehler"), QString::fromUtf8(kZuVieleDiagramme),
                      QStringLiteral("   OK   |"), 0, 1);
}

void tmesswert::geaendert()
{
    save = false;
    diagrammgeaendert();
}

// Only raises the count; the new diagram is then rec(anzdiagramme) and begins with the settings
// left in that place. When the set is full the user gets a message and nothing changes.
bool tmesswert::neuerplatz()
{
    if (anzdiagramme >= kMaxDiagramme) {
        zuviele();
        return false;
    }
    ++anzdiagramme;
    return true;
}

// --- Document block ------------------------------------------------------------

void tmesswert::speichern(Zeilenziel& f, bool leer)
{
    // The head line holds a label length and the identifier, for example "12 UMESSWERT04" for
    // version 4; laden takes both apart again.
    f.zeile(QString::number(maxbez) + QLatin1Char(' ') + kennung(kMesswertblockversion));
    f.ganzzahl(maxbezmess);
    // An empty block is still complete, so a reader finds a count of 0 and goes on. It returns
    // before save is set, because the diagrams in memory have not been written.
    if (leer) {
        f.ganzzahl(0);
        return;
    }
    f.ganzzahl(anzdiagramme);
    for (int k = 1; k <= anzdiagramme; ++k) {
        const twerte_umesswer& r = rec(k);
        f.real(r.minmesswert);
        f.real(r.minlogmesswert);
        f.zeile(QStringLiteral("%1 %2 %3 ").arg(r.stift.r).arg(r.stift.g).arg(r.stift.b) +
                fileRealText(r.stift.penwidth));
        f.ganzzahl(r.liniendiagramm);
        f.zeile(r.textunter);
        f.ganzzahl(r.logarithmisch);
        f.ganzzahl(r.mitmesswerten);
        // diagrammlesen uses the first three values of this line and ignores the fives after them.
        f.zeile(QStringLiteral("%1  %2 %3 5 5 5 5 5").arg(r.booldianame).arg(r.boolrechts).arg(r.booltiefe));
        f.ganzzahl(r.ro);
        f.ganzzahl(r.gr);
        f.ganzzahl(r.bl);
        f.real(r.maxmesswert);
        f.real(r.dmesswert);
        f.real(r.balkenbreite);
        // The count stands well ahead of the pairs; diagrammlesen has to hold it until the
        // geometry and names are read.
        f.ganzzahl(r.anzwerte);
        f.real(r.g.links);
        f.real(r.g.oben);
        f.real(r.g.doben);
        f.real(r.g.breite);
        f.real(r.g.hoehe);
        // Three numbers share one line, divided by #. "0.5 # 25.000 # 25.000 #" is split into
        // dhoehe and the two text sizes.
        f.zeile(fileRealText(r.dhoehe) + QStringLiteral(" # ") + realzutext(1, 3, r.rmag_messwerte) +
                QStringLiteral(" # ") + realzutext(1, 3, r.rmag_achsen) + QStringLiteral(" # "));
        f.zeile(r.messname);
        f.zeile(r.diagrammname);
        for (int j = 1; j <= r.anzwerte; ++j)
            f.zeile(fileRealText(r.t[j]) + QLatin1Char(' ') + fileRealText(r.mw[j]));
    }
    save = true;
}

// Reads one diagram of block version v into r. The version tests follow the order of the lines,
// which is why the one for version 4 stands between two for version 2. On an error it returns
// early and leaves the report in f.
void tmesswert::diagrammlesen(Zeilenquelle& f, int v, twerte_umesswer& r)
{
    r.g.selek = false;
    r.g.undodx = r.g.undody = 0;
    // Values for the lines an older block lacks. The place may have been freed by loeschen and
    // still hold another diagram's settings, which would otherwise show up in this one.
    r.minmesswert = 0;
    r.minlogmesswert = 0.01;
    r.liniendiagramm = 6;
    r.textunter.clear();
    r.stift.r = 255;
    r.stift.g = 0;
    r.stift.b = 0;
    r.logarithmisch = 6;
    r.mitmesswerten = 6;

    if (v >= 2) {
        r.minmesswert = f.real();
        r.minlogmesswert = f.real();
        const QStringList p = felder(f.zeile());
        int ro = 0, gr = 0, bl = 0;
        double breite = 0;
        // The four fields are tested together before the pen is changed, so a damaged line does
        // not leave half a new pen.
        if (!feldganz(p, 0, ro) || !feldganz(p, 1, gr) || !feldganz(p, 2, bl) || !feldreal(p, 3, breite)) {
            f.fehlermelden(QStringLiteral("Stift des Messwertdiagramms erwartet"));
            return;
        }
        r.stift.r = quint8(ro & 0xFF);
        r.stift.g = quint8(gr & 0xFF);
        r.stift.b = quint8(bl & 0xFF);
        r.stift.penwidth = zusingle(breite);
        r.liniendiagramm = f.schalter();
    }
    if (v >= 4)
        r.textunter = f.zeile();
    if (v >= 2) {
        r.logarithmisch = f.schalter();
        r.mitmesswerten = f.schalter();
    }
    const QStringList schalter = felder(f.zeile());
    if (!feldganz(schalter, 0, r.booldianame) || !feldganz(schalter, 1, r.boolrechts) ||
        !feldganz(schalter, 2, r.booltiefe)) {
        f.fehlermelden(QStringLiteral("Schalter des Messwertdiagramms erwartet"));
        return;
    }
    for (const int s : {r.booldianame, r.boolrechts, r.booltiefe})
        f.schalterpruefen(s);
    r.ro = quint8(f.ganzzahl() & 0xFF);
    r.gr = quint8(f.ganzzahl() & 0xFF);
    r.bl = quint8(f.ganzzahl() & 0xFF);
    r.maxmesswert = f.real();
    r.dmesswert = f.real();
    r.balkenbreite = f.real();
    const int anz = f.ganzzahl();
    r.g.links = f.real();
    r.g.oben = f.real();
    // This line exists from version 3 on; reading it in an older block would take the width for
    // doben and shift the rest.
    r.g.doben = v >= 3 ? f.real() : 0.0;
    r.g.breite = f.real();
    r.g.hoehe = f.real();

    const QString tiefenzeile = f.zeile();
    r.rmag_messwerte = 25;
    r.rmag_achsen = 25;
    // A line without # holds dhoehe alone, and both sizes stay at 25. teil.value gives an empty
    // text for a missing part, so a short line is no access beyond the list.
    if (tiefenzeile.contains(QLatin1Char('#'))) {
        const QStringList teil = tiefenzeile.split(QLatin1Char('#'));
        r.dhoehe = zahloder(teil.value(0), 0);
        r.rmag_messwerte = zahloder(teil.value(1), 25);
        r.rmag_achsen = zahloder(teil.value(2), 25);
    } else {
        r.dhoehe = zahloder(tiefenzeile, 0);
    }
    r.messname = f.zeile();
    r.diagrammname = f.zeile();
    // Stops before the count is used, since after a failed read it need not be a number from the
    // block.
    if (!f.ok())
        return;
    if (anz < 0) {
        f.fehlermelden(QStringLiteral("Ungültige Anzahl der Messwerte"));
        return;
    }
    // A damaged count above the table keeps the first pairs and reads over
    // the rest, so that the lines after the block stay in step.
    r.anzwerte = std::min(anz, kMaxWertepaare);
    if (anz > kMaxWertepaare)
        f.melden(
            {QStringLiteral("Fehler"), QStringLiteral("Zu viele Messwerte !!|"), QStringLiteral("   OK   |")},
            true);
    // Runs to the count in the file, not to the stored one. With kMaxWertepaare + 2 pairs the last
    // two lines are read and checked but not kept.
    for (int j = 1; j <= anz && f.ok(); ++j) {
        const QStringList paar = felder(f.zeile());
        double t = 0, w = 0;
        if (!f.ok())
            break;
        if (!feldreal(paar, 0, t) || !feldreal(paar, 1, w)) {
            f.fehlermelden(QStringLiteral("Wertepaar erwartet"));
            return;
        }
        if (j <= kMaxWertepaare) {
            r.t[j] = zusingle(t);
            r.mw[j] = zusingle(w);
        }
    }
}

// Replaces the set, or with anhaengen puts the diagrams behind those already there. The old set is
// cleared only after head and counts have been read, except when the format is unknown and nothing
// is being appended.
void tmesswert::laden(Zeilenquelle& f, bool anhaengen)
{
    const QString kopf = f.zeile();
    int v = 0;
    // Goes on after a match, so the highest identifier in the line wins; v stays 0 when none is
    // found.
    for (int k = 1; k <= kMesswertblockversion; ++k)
        if (kopf.contains(kennung(k)))
            v = k;
    int nbez = 0;
    if (!f.ok() || v == 0 || !blockganzzahl(kopf.section(QLatin1Char(' '), 0, 0), nbez)) {
        // On append the diagrams of the open document stay; the failed read
        // is reported and undone by the document reader.
        if (!anhaengen)
            messwerteloeschen();
        // A source that has already failed keeps its own error, and just a readable but unknown
        // head is reported here.
        if (f.ok())
            f.fehlermelden(QStringLiteral("Messwertdiagramme: unbekanntes Format"));
        return;
    }
    // The label lengths pad names in the dialogs: a damaged value must not
    // ask for a text of any size.
    maxbez = std::clamp(nbez, 0, kMaxBezeichnungslaenge);
    maxbezmess = std::clamp(f.ganzzahl(), 0, kMaxBezeichnungslaenge);
    const int n = f.ganzzahl();
    if (!f.ok())
        return;
    if (n < 0) {
        f.fehlermelden(QStringLiteral("Ungültige Anzahl der Messwertdiagramme"));
        return;
    }
    if (!anhaengen)
        messwerteloeschen();
    // Takes the diagrams beyond the last place. They must still be read to the end, or the next
    // part of the document would start in the middle of this block. With 3 free places and 5
    // diagrams, three are kept and two are read over.
    twerte_umesswer ueberzaehlig;
    for (int i = 1; i <= n && f.ok(); ++i) {
        if (anzdiagramme < kMaxDiagramme) {
            // Counted before reading, because the new count is also the number of the place to
            // fill.
            ++anzdiagramme;
            diagrammlesen(f, v, rec(anzdiagramme));
        } else {
            diagrammlesen(f, v, ueberzaehlig);
        }
    }
    if (f.ok())
        save = true;
}

// --- Clipboard body --------------------------------------------------------------

void tmesswert::putklemmbrett(int nr, tklemmbrett& ck) const
{
    const twerte_umesswer& r = rec(nr);
    ck.plusint(maxbez);
    ck.plusint(maxbezmess);
    ck.plusint(anzdiagramme);
    ck.plusdoub(r.minmesswert);
    ck.plusdoub(r.minlogmesswert);
    ck.plusbyte(r.stift.r);
    ck.plusbyte(r.stift.g);
    ck.plusbyte(r.stift.b);
    ck.plussing(r.stift.penwidth);
    ck.plusint(r.liniendiagramm);
    ck.plusstr(r.textunter);
    for (int s : {r.logarithmisch, r.mitmesswerten, r.booldianame, r.boolrechts, r.booltiefe})
        ck.plusint(s);
    ck.plusbyte(r.ro);
    ck.plusbyte(r.gr);
    ck.plusbyte(r.bl);
    ck.plusdoub(r.maxmesswert);
    ck.plusdoub(r.dmesswert);
    ck.plusdoub(r.balkenbreite);
    ck.plusint(r.anzwerte);
    for (double d : {r.g.links, r.g.oben, r.g.doben, r.g.breite, r.g.hoehe, r.dhoehe})
        ck.plusdoub(d);
    ck.plusstr(r.messname);
    ck.plusstr(r.diagrammname);
    for (int j = 1; j <= r.anzwerte; ++j) {
        ck.plussing(r.t[j]);
        ck.plussing(r.mw[j]);
    }
}

bool tmesswert::getklemmbrett(tklemmbrett& ck)
{
    // Tested first, because the copy below is taken from the next place, which exists only while
    // the set is not full.
    if (anzdiagramme >= kMaxDiagramme) {
        zuviele();
        return false;
    }
    // The body is read into a copy first: a count the record cannot hold
    // refuses the paste and leaves the set as it was.
    twerte_umesswer r = rec(anzdiagramme + 1);
    // quellanzahl is read just to get past the source's count; the number of diagrams here depends
    // on the places in use.
    qint32 nbez = maxbez, nbezmess = maxbezmess, quellanzahl = 0;
    ck.getint(nbez);
    ck.getint(nbezmess);
    ck.getint(quellanzahl);
    ck.getdoub(r.minmesswert);
    ck.getdoub(r.minlogmesswert);
    ck.getbyte(r.stift.r);
    ck.getbyte(r.stift.g);
    ck.getbyte(r.stift.b);
    ck.getsing(r.stift.penwidth);
    ck.getint(r.liniendiagramm);
    ck.getstr(r.textunter);
    for (int* s : {&r.logarithmisch, &r.mitmesswerten, &r.booldianame, &r.boolrechts, &r.booltiefe})
        ck.getint(*s);
    ck.getbyte(r.ro);
    ck.getbyte(r.gr);
    ck.getbyte(r.bl);
    ck.getdoub(r.maxmesswert);
    ck.getdoub(r.dmesswert);
    ck.getdoub(r.balkenbreite);
    qint32 anz = 0;
    const bool anzahlgelesen = ck.getanzahl(anz);
    for (double* d : {&r.g.links, &r.g.oben, &r.g.doben, &r.g.breite, &r.g.hoehe, &r.dhoehe})
        ck.getdoub(*d);
    ck.getstr(r.messname);
    ck.getstr(r.diagrammname);
    // All six switches must be 5 or 6. Any other value is taken as a sign of foreign data and
    // refuses the whole paste.
    bool schalterimsatz = true;
    for (const int s : {r.liniendiagramm, r.logarithmisch, r.mitmesswerten, r.booldianame, r.boolrechts, r.booltiefe})
        schalterimsatz = schalterimsatz && (s == 5 || s == 6);
    const auto inkompatibel = [] {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Klemmbrett enthält inkompatible Daten !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    };
    // Must come before the pairs are read: anz bounds the writes into the tables of r, so a
    // negative or too large count may not reach the loop.
    if (!anzahlgelesen || anz < 0 || anz > kMaxWertepaare || !schalterimsatz || !ck.vollstaendig())
        return inkompatibel();
    r.anzwerte = anz;
    for (int j = 1; j <= anz; ++j) {
        ck.getsing(r.t[j]);
        ck.getsing(r.mw[j]);
    }
    // A block cut short among its values adds no half-read diagram.
    if (!ck.vollstaendig())
        return inkompatibel();
    // The set is changed only from here on, after the last check that can refuse the block.
    maxbez = std::clamp(nbez, 0, kMaxBezeichnungslaenge);
    maxbezmess = std::clamp(nbezmess, 0, kMaxBezeichnungslaenge);
    r.g.selek = true;
    ++anzdiagramme;
    // rec needs the raised count as its number; the finished copy then replaces the settings left
    // in that place.
    rec(anzdiagramme) = std::move(r);
    return true;
}

// --- Deleting and sorting ---------------------------------------------------------

void tmesswert::loeschen(int nr)
{
    // An unknown number is ignored, so rec is not asked for a place outside the set.
    if (nr < 1 || nr > anzdiagramme)
        return;
    rec(nr).diagrammname = QStringLiteral(" ");
    // Closes the gap by copying whole records down. Deleting 2 of 4 puts 3 into 2 and 4 into 3,
    // then empties place 4 and leaves a count of 3, so diagrams behind nr change their number.
    for (int k = nr; k < anzdiagramme; ++k)
        rec(k) = rec(k + 1);
    // The freed place keeps its settings (a later new diagram starts from
    // them) but no values.
    twerte_umesswer& frei = rec(anzdiagramme);
    frei.anzwerte = 0;
    frei.t.fill(0);
    frei.mw.fill(0);
    --anzdiagramme;
}

// Sorts the pairs by t in rising order and moves each mw along with its t, through a temporary
// list because the two tables are separate.
void tmesswert::sortieren(int nr)
{
    twerte_umesswer& r = rec(nr);
    std::vector<std::pair<float, float>> paare;
    paare.reserve(size_t(r.anzwerte));
    for (int j = 1; j <= r.anzwerte; ++j)
        paare.emplace_back(r.t[j], r.mw[j]);
    // Stable, so pairs with the same t keep their order: (3, 7), (1, 5), (3, 2) becomes (1, 5),
    // (3, 7), (3, 2).
    std::stable_sort(paare.begin(), paare.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int j = 1; j <= r.anzwerte; ++j) {
        // The list counts from 0 and the tables from 1, hence the shift by one.
        r.t[j] = paare[size_t(j - 1)].first;
        r.mw[j] = paare[size_t(j - 1)].second;
    }
}
