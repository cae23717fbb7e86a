/*
 * Turns the lines of a text file into the depth, qc, fs and u readings of one CPT.
 * messwerteeinlesen reads the whole file first, then takes either the logger path or the path
 * through the column form. Both readers collect into a scratch CPT and hand it over, sorted, only
 * when at least one reading was taken, so a fruitless import leaves the old readings in place.
 * Readings are counted from 1. The form's choices and the file names live in function statics and
 * carry over from one import to the next.
 */
#include "cpt/cptimport.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "cpt/asciilesen.h"
#include "dialogs/meldungsbox.h"

#include <cfloat>
#include <cmath>

namespace
{

// Doubles as the failure mark: gueltig compares against it, so it must stay equal to the start
// values of Asciitest in the header.
const QString kFehler = QStringLiteral("Fehler");

/// A number of a field or marker: "," counts as "."; empty is no number;
/// the value must fit a single.
bool feldzahl(QString text, double& r)
{
    // r is written only on success, so a caller's earlier value survives a bad field.
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    double w = 0;
    if (text.isEmpty() || !textzureal(text, w) || std::fabs(w) > double(FLT_MAX))
        return false;
    r = w;
    return true;
}

// Needed besides feldzahl because a factor is applied in between: 1e38 passes there, but times 10
// it exceeds the range of a float and is refused here.
bool single(double x, float& w)
{
    if (!std::isfinite(x) || std::fabs(x) > double(FLT_MAX))
        return false;
    w = float(x);
    return true;
}

QString drei(double x) { return realzutext(0, 3, x); }

/// Takes the readings of a scratch CPT over into c.
void uebernehmen(const cpt& neu, int n, cpt& c)
{
    c.tiefe = neu.tiefe;
    c.druck = neu.druck;
    c.reib = neu.reib;
    c.pwdr = neu.pwdr;
    c.anzwerte = n;
    // abschlussfragen relies on this order: it takes the reading at index anzwerte as the deepest.
    tdrucksondierung::messwertesortieren(c, n);
}

} // namespace

void zeile2real(const QString& s, int spnr, QChar trz, QString& s2, int& chk, double& r)
{
    // Failure is preset, so each early return below already reports it; r stays as the caller had
    // it.
    s2 = kFehler;
    chk = 1;
    QStringList felder;
    // With blanks, "1.0   5.2" has 5.2 in field 1. With semicolons, "1.0;;5.2" has it in field 2,
    // and field 1 is empty and fails as a number.
    if (trz == kTrennerLeer)
        felder = trimleer(s).split(trz, Qt::SkipEmptyParts);
    else
        felder = trimleer(s).split(trz);
    if (spnr < 0 || spnr >= felder.size())
        return;
    // Commas are replaced only after the split, so a comma can still act as separator. "0,50" in a
    // semicolon file comes back as "0.50"; in a comma file it is two fields.
    const QString text = felder[spnr].trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    double w = 0;
    if (!feldzahl(text, w))
        return;
    s2 = text;
    chk = 0;
    r = w;
}

bool Asciitest::gueltig(bool mitzwert) const
{
    return tiefe != kFehler && spitze != kFehler && (!mitzwert || mantel != kFehler);
}

namespace
{
/// The form's choices, kept from one use of the form to the next.
Asciiwahl& gemerktespalten()
{
    static Asciiwahl spalten;
    return spalten;
}
} // namespace

// For the next import only the columns and the separator matter here, as messwerteeinlesen
// overwrites the switches and factors from the document and the CPT.
void asciiformzuruecksetzen() { gemerktespalten() = Asciiwahl{}; }

// Every result starts as "Fehler" and is replaced only when its own field parses, so one bad
// column does not hide the others. The depth is shown as its text, without a factor; a qc of
// "12,5" with factor 0.1 is computed as 1.25 and shown with 3 decimals.
Asciitest asciizeiletesten(const QString& zeile, const Asciiwahl& w)
{
    Asciitest t;
    QString s2;
    int chk = 1;
    double r = 0;
    const QString z = zeile.trimmed();
    zeile2real(z, w.cb1, w.trennzeichenspalten, s2, chk, r);
    if (chk == 0)
        t.tiefe = s2;
    zeile2real(z, w.cb2, w.trennzeichenspalten, s2, chk, r);
    if (chk == 0)
        t.spitze = drei(r * w.fakspitze);
    if (w.mitzwert) {
        zeile2real(z, w.cb3, w.trennzeichenspalten, s2, chk, r);
        if (chk == 0)
            t.mantel = drei(r * w.fakmantel);
    }
    if (w.mitpwdwert) {
        zeile2real(z, w.cb4, w.trennzeichenspalten, s2, chk, r);
        if (chk == 0)
            t.pwd = drei(r * w.fakpwd);
    }
    return t;
}

QString messwertnachkennung(const QString& zeile, int n)
{
    // The colon belongs to the marker so that "#1:" does not match inside "#12:". From
    // "*D:1.25#1:3.40#2:0.05", n = 1 yields "3.40" and n = 2 yields "0.05".
    const QString kennung = QLatin1Char('#') + QString::number(n) + QLatin1Char(':');
    const qsizetype a = zeile.indexOf(kennung);
    if (a < 0)
        return {};
    qsizetype e = a + kennung.size();
    const qsizetype start = e;
    while (e < zeile.size() && (zeile[e].isDigit() || zeile[e] == QLatin1Char('.')))
        ++e;
    return zeile.mid(start, e - start);
}

bool istloggerdatei(const QStringList& zeilen)
{
    for (const QString& z : zeilen)
        if (z.trimmed() == QStringLiteral("<GORILLA! header>"))
            return true;
    return false;
}

Importergebnis loggerlesen(const QStringList& zeilen, cpt& c)
{
    Importergebnis e;
    // The line must equal "[DATA]" exactly; unlike the header line it is not trimmed first.
    const qsizetype daten = zeilen.indexOf(QStringLiteral("[DATA]"));
    if (daten < 0) {
        e.ohnedaten = true;
        return e;
    }
    auto neu = std::make_unique<cpt>();
    int n = 0;
    for (qsizetype i = daten + 1; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        if (!z.startsWith(QStringLiteral("*D:")))
            continue;
        // Tested before the line is parsed: exactly kMaxMesswerte data lines do not raise the
        // flag, but one more line starting with "*D:" does, whatever it holds.
        if (n >= kMaxMesswerte) {
            e.grenze = true;
            break;
        }
        const QString rest = z.mid(3);
        double t = 0, qc = 0, fs = 0;
        float ft = 0, fqc = 0, ffs = 0;
        // The depth is the text between "*D:" and the first "#". Depth, qc and fs must all be
        // readable, otherwise the whole line is dropped and reading goes on with the next.
        if (!feldzahl(rest.left(rest.indexOf(QLatin1Char('#'))), t) ||
            !feldzahl(messwertnachkennung(z, 1), qc) || !feldzahl(messwertnachkennung(z, 2), fs) ||
            !single(t, ft) || !single(qc, fqc) || !single(fs, ffs))
            continue;
        // Counted up before storing, so the first reading lands at index 1 and the last at n, the
        // layout the sort and abschlussfragen expect.
        ++n;
        neu->tiefe[size_t(n)] = ft;
        neu->druck[size_t(n)] = fqc;
        neu->reib[size_t(n)] = ffs;
    }
    e.werte = n;
    // A logger file carries no u: its readings hold none, rather than the
    // u of the readings they replace.
    if (n > 0)
        uebernehmen(*neu, n, c);
    return e;
}

Importergebnis asciidateilesen(const QStringList& zeilen, const Asciiwahl& w, bool mitmantel, cpt& c)
{
    Importergebnis e;
    auto neu = std::make_unique<cpt>();
    // Taken from the CPT, not from the form's choices, so the caller has to store the form's
    // answer in c before calling.
    const bool mitu = c.mitporenwasserdruck == kCptJa;
    int n = 0;
    for (const QString& z : zeilen) {
        // Counts every line looked at, including headings and others that yield no reading; the
        // closing box shows this number beside the readings.
        ++e.zeilen;
        QString s2;
        int chk = 1;
        double t = 0, qc = 0, fs = 0, u = 0;
        zeile2real(z, w.cb1, w.trennzeichenspalten, s2, chk, t);
        // A line whose needed columns are not all numbers is passed over, which is how heading
        // lines drop out without ending the import.
        if (chk != 0)
            continue;
        zeile2real(z, w.cb2, w.trennzeichenspalten, s2, chk, qc);
        if (chk != 0)
            continue;
        if (mitmantel) {
            zeile2real(z, w.cb3, w.trennzeichenspalten, s2, chk, fs);
            if (chk != 0)
                continue;
        }
        if (mitu) {
            zeile2real(z, w.cb4, w.trennzeichenspalten, s2, chk, u);
            if (chk != 0)
                continue;
        }
        float ft = 0, fqc = 0, ffs = 0, fu = 0;
        // The factors are applied in double and the product is checked before it is stored. Values
        // that are not read stay 0.
        if (!single(t, ft) || !single(qc * w.fakspitze, fqc) ||
            (mitmantel && !single(fs * w.fakmantel, ffs)) ||
            (mitu && w.mitpwdwert && !single(u * w.fakpwd, fu)))
            continue;
        // Placed after the parsing, so only a further usable reading raises the flag; trailing
        // text after the last permitted reading does not.
        if (n >= kMaxMesswerte) {
            e.grenze = true;
            break;
        }
        ++n;
        neu->tiefe[size_t(n)] = ft;
        neu->druck[size_t(n)] = fqc;
        neu->reib[size_t(n)] = ffs;
        neu->pwdr[size_t(n)] = fu;
    }
    e.werte = n;
    if (n > 0)
        uebernehmen(*neu, n, c);
    return e;
}

Cptdateidialog& cptdateidialog()
{
    static Cptdateidialog d;
    return d;
}

Cptdateidialog& cptdateinamenvorgeben()
{
    Cptdateidialog& dd = cptdateidialog();
    // Only the pattern is tested. Once it is set, later calls leave the name alone, and the file
    // chosen last is offered again.
    if (dd.muster.isEmpty()) {
        dd.muster = arbeitsverzeichnis + programmname + QStringLiteral(".txt");
        dd.name = dd.muster;
    }
    return dd;
}

namespace
{

/// The boxes after an import that took readings: the limit, or the count
/// with the question whether the deepest depth becomes the diagram depth.
void abschlussfragen(const Importergebnis& e, cpt& c, const QString& zeilentext)
{
    // The readings are already in c at this point. At the limit the user just gets the notice, and
    // the diagram depth szt stays as it was.
    if (e.grenze) {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Mehr als ") + QString::number(kMaxMesswerte) +
                              QStringLiteral(" Messwerte !|"),
                          QStringLiteral("&OK    |"), 0, 1);
        return;
    }
    // Valid because callers come here only with at least one reading, and the sort has put the
    // deepest last.
    const float tiefste = c.tiefe[size_t(c.anzwerte)];
    const QString text = QString::number(e.werte) + zeilentext + QStringLiteral("Maximale Tiefe = ") +
                         realzutext(0, 2, double(tiefste)) + QStringLiteral("|als neue Tiefe übernehmen ?|");
    if (meldungsbox(QStringLiteral("Bestätigen"), text, QStringLiteral("&ja       |&nein     |"), 0, 1) == 1)
        c.szt = tiefste;
}

} // namespace

bool messwerteeinlesen(tdrucksondierung& d, cpt& c)
{
    Cptdateidialog& dd = cptdateinamenvorgeben();
    if (!dateioeffnendialog(dd.muster, dd.name))
        return false;
    // No share modes exist here: a file another program has open is read
    // like any other.
    TextFileReader datei;
    if (!oeffnetextlesen(datei, dd.name, 1)) {
        meldungsbox(QStringLiteral("Fehler"),
                    QStringLiteral("Kann Datei|") + dd.name + QStringLiteral("| nicht öffnen!|"),
                    QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    QStringList zeilen;
    // The file is read completely before c or d is touched, so a read error midway leaves both as
    // they were.
    while (!datei.atEnd() && !datei.hasError())
        zeilen << datei.readLine();
    if (datei.hasError()) {
        meldungsbox(QStringLiteral("Fehler"),
                    QStringLiteral("Fehler beim Lesen der Datei |") + dd.name + QStringLiteral("|"),
                    QStringLiteral("OK      |"), 0, 1);
        return false;
    }

    if (istloggerdatei(zeilen)) {
        const int antwort =
            meldungsbox(QStringLiteral("Bestätigen"),
                        QStringLiteral("Das íst vermutlich eine direkt lesbare Datei der Firma XYZ|Soll "
                                       "jetzt versucht werden direkt zu lesen ?|"),
                        QStringLiteral("ja      |nein    |Abbruch  |"), 0, 1);
        // Button 3 cancels the import. Button 2 falls through to the form below, which then treats
        // the same lines as a delimited file.
        if (antwort == 3)
            return false;
        if (antwort == 1) {
            const Importergebnis e = loggerlesen(zeilen, c);
            if (e.ohnedaten)
                return false;
            if (e.werte == 0) {
                meldungsbox(QStringLiteral("Info"), QStringLiteral("Keine Werte gelesen !|"),
                            QStringLiteral("OK      |"), 0, 1);
                return false;
            }
            abschlussfragen(e, c, QStringLiteral(" Messwerte gelesen|"));
            return true;
        }
    }

    Asciiwahl& spalten = gemerktespalten();
    // Works on a copy: columns and separator come from the last use of the form, while the
    // switches and factors are those of this document and CPT.
    Asciiwahl w = spalten;
    w.mitzwert = d.mitmantelreibung == kCptJa;
    w.mitpwdwert = d.mitporenwasserdruckascii == kCptJa;
    w.mitporenwasser = c.mitporenwasserdruck == kCptJa;
    w.fakspitze = d.fakspitze;
    w.fakmantel = d.fakmantel;
    w.fakpwd = d.fakpwd;
    const bool lesen = TAscii_lesen::zeigen(dd.name, zeilen, w);
    // Remembered even when the form is cancelled; the document and the CPT change only after the
    // check that follows.
    spalten = w;
    if (!lesen)
        return false;
    d.mitmantelreibung = w.mitzwert ? kCptJa : kCptNein;
    d.mitporenwasserdruckascii = w.mitpwdwert ? kCptJa : kCptNein;
    c.mitporenwasserdruck = w.mitporenwasser ? kCptJa : kCptNein;
    d.fakspitze = w.fakspitze;
    d.fakmantel = w.fakmantel;
    d.fakpwd = w.fakpwd;
    // Only a CPT without readings gets its diagram switches from the import; one that already has
    // readings keeps its fs and Es switches.
    if (c.anzwerte <= 0) {
        c.mitreibung = d.mitmantelreibung;
        // The u column is read only when the user ticked "mit
        // Porenwasserdruck": a file without one must not lose every line.
        c.mitporenwasserdruck = w.mitpwdwert && w.mitporenwasser ? kCptJa : kCptNein;
        c.mites = kCptNein;
    }
    const Importergebnis e = asciidateilesen(zeilen, w, d.mitmantelreibung == kCptJa, c);
    if (e.werte == 0) {
        meldungsbox(QStringLiteral("Info"),
                    QStringLiteral("Keine Werte gelesen !|") + QString::number(e.zeilen) +
                        QStringLiteral(" Zeichenketten gelesen.|"),
                    QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    abschlussfragen(e, c,
                    QStringLiteral(" Messwerte und ") + QString::number(e.zeilen) +
                        QStringLiteral(" Zeichenketten gelesen|"));
    // A complete import switches the qc diagram on; one cut at the limit leaves the switch alone
    // but still returns true, since readings were taken over.
    if (!e.grenze)
        c.mitspitzendruck = kCptJa;
    return true;
}
