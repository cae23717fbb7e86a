/*
 * Reads tab-separated smartwork exports and enters their boreholes and probings into the document.
 * smartworklesen recognises the kind of file by its first line and hands the data lines to one of
 * two readers, which fill a SmartworkDatei without touching the document. smartworkimport first
 * collects the results of all chosen files and checks them against the limits, then saves the undo
 * state, clears the old content if wanted and enters the new. Both readers rely on the lines of
 * one borehole or probing standing together, as they only compare with the entry opened last.
 */
#include "exchange/smartwork.h"

#include "base/dateidienste.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "exchange/austausch.h"
#include "profiles/profildaten.h"

#include <algorithm>

namespace
{

// The version at the end is part of the comparison, so an export with another version is refused
// as unsuitable.
const QString kBohrkennung = QStringLiteral("smartworkGEO_RKB_Export_1.0");
const QString kSondierkennung = QStringLiteral("smartworkGEO_RS_Export_1.0");
constexpr int kErsteDatenzeile = 3; ///< line 2 is a heading

/// The memory of the file dialogs for the program run.
QString g_muster, g_name, g_mehrfachmuster;

QString feld(const QString& zeile, int n) { return getteilstring(zeile, n, QLatin1Char('\t')); }

/// The non-empty fields among `felder`, joined with ",".
QString spalte(const QString& zeile, std::initializer_list<int> felder)
{
    // Empty fields drop out before the join, so no doubled or trailing commas arise: of 19, 29, 30
    // and 31 with only 19 and 30 filled, "a" and "c" give "a,c".
    QStringList teile;
    for (int n : felder) {
        const QString f = feld(zeile, n);
        if (!f.isEmpty())
            teile << f;
    }
    return septextfeld(teile.join(QLatin1Char(',')));
}

/// The data lines: from line 3 on, UTF-8 decoded where they are UTF-8,
/// without the blank lines that end the file.
QStringList datenzeilen(const QStringList& zeilen)
{
    QStringList daten;
    for (qsizetype i = kErsteDatenzeile - 1; i < zeilen.size(); ++i)
        daten << utf8zuunicode(zeilen[i]);
    // Only blank lines at the end go; one between data lines stays. A blank line left at the end
    // would add another layer to the last borehole.
    while (!daten.isEmpty() && daten.last().trimmed().isEmpty())
        daten.removeLast();
    return daten;
}

// Turns each line into one layer. The number in field 3 decides the borehole: a line without a
// readable number belongs to the one before, a different number opens a new one. A number that
// returns after another one therefore opens a second borehole.
bool bohrungenlesen(const QStringList& daten, const QString& lesefehler, SmartworkDatei& d, QString& fehler)
{
    qint32 nummer = 0, aktuelle = 0;
    for (const QString& z : daten) {
        qint32 v = 0;
        if (textzuint(feld(z, 3), v))
            nummer = v;
        // 0 stands for no number seen yet, so the first data line must carry one, and a written 0
        // is refused as well.
        if (nummer == 0) {
            fehler = lesefehler;
            return false;
        }
        if (d.bohrungen.empty() || nummer != aktuelle) {
            SmartworkBohrung b;
            // Name, height and coordinates come from the first line of the borehole only. The
            // results of importzahl are not asked for here, so an unreadable number does not end
            // the reading.
            b.bez = feld(z, 4);
            importzahl(feld(z, 9), b.hoehe, true);
            importzahl(feld(z, 7), b.rechtswert, true);
            importzahl(feld(z, 8), b.hochwert, true);
            d.bohrungen.push_back(b);
            aktuelle = nummer;
        }
        // Fetched after the push_back above, which may move the elements and would leave an older
        // reference dangling.
        SmartworkBohrung& b = d.bohrungen.back();
        if (b.schichttexte.size() >= kSchichtenMax) {
            fehler = QStringLiteral("Zu viele Schichten !!|") + b.bez + QLatin1Char('|');
            return false;
        }
        b.schichttexte << smartworkschichttext(z);
    }
    return true;
}

// Groups the lines by the name in field 1. Three lines of one name with the counts 0, 4 and 6 give
// one probing with the counts 4 and 6. Each line needs a readable height, and each line after the
// first also a readable count.
bool sondierungenlesen(const QStringList& daten, const QString& lesefehler, SmartworkDatei& d, QString& fehler)
{
    bool neu = true;
    for (const QString& z : daten) {
        double hoehe = 0;
        if (!importzahl(feld(z, 7), hoehe)) {
            fehler = lesefehler;
            return false;
        }
        const QString bez = feld(z, 1);
        // The first line of a probing marks its start; its blow count is not taken.
        if (neu || bez != d.sondierungen.back().bez) {
            // This height holds for a probing of a single line; each further line replaces it with
            // its own.
            d.sondierungen.push_back({bez, hoehe, {}});
            neu = false;
            continue;
        }
        SmartworkSondierung& s = d.sondierungen.back();
        qint32 schlag = 0;
        if (!textzuint(feld(z, 6), schlag)) {
            fehler = lesefehler;
            return false;
        }
        if (s.schlaege.size() >= size_t(kSchlagzahlenMax)) {
            fehler = QStringLiteral("Zu viele Schlagzahlen !!|") + bez + QLatin1Char('|');
            return false;
        }
        s.schlaege.push_back(schlag);
        s.hoehe = hoehe;
    }
    return true;
}


// Enters a probing behind the last one. A slot left over from earlier content is used again, and a
// new one is created only where none exists. The caller has checked the total, so n stays within
// the slots.
bool sondierungeintragen(const SmartworkSondierung& s)
{
    const int n = anzrammsondierungen + 1;
    if (!rammsondierungen[n] && !erzeugelrs(n))
        return false;
    lrs& q = *rammsondierungen[n];
    // Clears what a reused slot still holds; it has to come before the new values are set.
    setzelrsgrundwerte(q);
    // Raised only once the slot exists, so a failed creation leaves the count correct.
    anzrammsondierungen = n;
    q.xpos = float(importxpos(n, n > 1 ? rammsondierungen[n - 1]->xpos : 0));
    q.myhoehe = float(s.hoehe);
    q.bezz = s.bez;
    q.hoehetext = realzutext(1, 2, s.hoehe) + QLatin1Char(' ') + hoeheneinheit;
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        q.sztab[i] = i <= int(s.schlaege.size()) ? s.schlaege[size_t(i - 1)] : -1;
    // The integer division plus one always leaves room below the last count: 25 counts give 3, 30
    // give 4, and none give 1.
    q.szt = float(int(s.schlaege.size()) / 10 + 1);
    return true;
}

} // namespace

// Builds the text from the field numbers as 12/13/14;15,16/17/18/19,29,30,31/21. The separators
// are written even beside empty fields, so each part keeps its position. Field 12 goes in as it
// stands, while the others pass through septextfeld.
QString smartworkschichttext(const QString& z)
{
    QString sieben = feld(z, 21);
    sieben.remove(QLatin1Char('"'));
    sieben = septextfeld(sieben);
    return feld(z, 12) + QLatin1Char('/') + spalte(z, {13}) + QLatin1Char('/') + spalte(z, {14}) +
           QLatin1Char(';') + spalte(z, {15}) + QLatin1Char(',') + spalte(z, {16}) + QLatin1Char('/') +
           spalte(z, {17}) + QLatin1Char('/') + spalte(z, {18}) + QLatin1Char('/') + spalte(z, {19, 29, 30, 31}) +
           QLatin1Char('/') + sieben;
}

bool smartworklesen(const QStringList& zeilen, const QString& name, SmartworkDatei& d, QString& fehler)
{
    // Starts from an empty result, so nothing of an earlier file is left in d. After a failure d
    // can hold the part read so far and must not be used.
    d = SmartworkDatei{};
    const QString erste = zeilen.isEmpty() ? QString() : zeilen.first();
    d.bohrdatei = erste.startsWith(kBohrkennung);
    d.sondierdatei = erste.startsWith(kSondierkennung);
    if (!d.bohrdatei && !d.sondierdatei) {
        fehler = QStringLiteral("Datei ungeeignet !");
        return false;
    }
    const QString lesefehler = QStringLiteral("Lesefehler in Datei:") + name;
    const QStringList daten = datenzeilen(zeilen);
    return d.bohrdatei ? bohrungenlesen(daten, lesefehler, d, fehler)
                       : sondierungenlesen(daten, lesefehler, d, fehler);
}

bool smartworkimport()
{
    if (!importeinstellungen(true))
        return false;
    const int profilevorher = anzbohrprofile, sondierungenvorher = anzrammsondierungen;
    // The question comes only when there is something to add to; in an empty document the import
    // counts as a replacement.
    const bool hinzu = (anzbohrprofile > 0 || anzrammsondierungen > 0) && hinzuladenfragen();
    QStringList dateien;
    if (!importdateienwaehlen(QStringLiteral("*.txt"), g_muster, g_name, g_mehrfachmuster, dateien))
        return false;

    // Every chosen file is read before the document changes; the first
    // file that cannot be taken ends the list, the ones before it count.
    const int profile0 = hinzu ? profilevorher : 0;
    const int sondierungen0 = hinzu ? sondierungenvorher : 0;
    std::vector<SmartworkDatei> gelesen;
    int bohrungen = 0, sondierungen = 0;
    for (const QString& datei : dateien) {
        QStringList zeilen;
        QString fehler;
        SmartworkDatei d;
        if (dateiistgesperrt(datei))
            fehler = QStringLiteral("Datei wird von einem anderen Programm genutzt!");
        else if (importdateilesen(datei, zeilen, fehler) && smartworklesen(zeilen, datei, d, fehler)) {
            // The kept content, the files accepted so far and this file count together: 10
            // profiles kept, 5 read and 3 here compare 18 with the limit. A file that would exceed
            // it is left out whole.
            if (profile0 + bohrungen + int(d.bohrungen.size()) > kProfileMax)
                fehler = QStringLiteral("Zu viele Bohrungen!");
            else if (sondierungen0 + sondierungen + int(d.sondierungen.size()) > kSondierungenMax)
                fehler = QStringLiteral("Zu viele Rammsondierungen !!|");
        }
        if (!fehler.isEmpty()) {
            meldungfehler(fehler);
            break;
        }
        bohrungen += int(d.bohrungen.size());
        sondierungen += int(d.sondierungen.size());
        // The move empties d, so its sizes have to be added to the totals before.
        gelesen.push_back(std::move(d));
    }
    // Without any borehole or probing the old content stays, even if replacing was chosen. The
    // result is still true, as no dialog was cancelled.
    if (bohrungen + sondierungen == 0) {
        austauschdienst(austauschdienste.neuzeichnen);
        return true;
    }

    // Has to come before the clearing below, or the undo state would lack the old content.
    austauschdienst(austauschdienste.undospeichern);
    // The slots themselves stay allocated; they get their basic values and the counts go to 0, so
    // the new entries fill them from 1 on.
    if (!hinzu) {
        for (int i = 1; i <= kProfileMax; ++i)
            if (bohrprofile[i])
                setzerksgrundwerte(*bohrprofile[i]);
        for (int i = 1; i <= kSondierungenMax; ++i)
            if (rammsondierungen[i])
                setzelrsgrundwerte(*rammsondierungen[i]);
        anzbohrprofile = anzrammsondierungen = 0;
    }
    mitsepstandard = JA;
    // From here on the two totals count what was really entered, which the messages at the end
    // report.
    bohrungen = sondierungen = 0;
    bool ok = true;
    for (const SmartworkDatei& d : gelesen) {
        for (const SmartworkBohrung& b : d.bohrungen) {
            // After the first failure ok stays false, so neither this loop nor the one for
            // probings enters anything more.
            rks* p = ok ? importprofil(b.bez, b.hoehe, b.schichttexte) : nullptr;
            if ((ok = p != nullptr)) {
                p->bimrechtswert = b.rechtswert;
                p->bimhochwert = b.hochwert;
                ++bohrungen;
            }
        }
        for (const SmartworkSondierung& s : d.sondierungen)
            if ((ok = ok && sondierungeintragen(s)))
                ++sondierungen;
    }
    austauschdienst(austauschdienste.ungesichert);

    // The last file read decides which kind is placed.
    if (gelesen.back().bohrdatei && bohrungen > 0)
        profileplatzieren(profile0 + 1);
    else if (!gelesen.back().bohrdatei && sondierungen > 0)
        sondierungenplatzieren(sondierungen0 + 1);
    if (bohrungen > 0)
        meldungsbox(QStringLiteral("Info"), intzutext(bohrungen, 1) + QStringLiteral(" Bohrungen gelesen!|"),
                    QStringLiteral("OK      |"), 0, 1);
    if (sondierungen > 0)
        meldungsbox(QStringLiteral("Info"),
                    intzutext(sondierungen, 1) + QStringLiteral(" Rammsondierungen gelesen!|"),
                    QStringLiteral("OK      |"), 0, 1);
    austauschdienst(austauschdienste.neuzeichnen);
    return true;
}
