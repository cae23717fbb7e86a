// The registry and the ordered table of the document file's lines and
// blocks. The document-wide settings are written and read here; every other
// block through the routines its object kind attached.
#include "app/dokumentregister.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/blattformat.h"
#include "graphics/stift.h"
#include "sep/blockzeilen.h"
#include "sep/sep.h"

#include <algorithm>
#include <array>

// --- Registry -------------------------------------------------------------------

namespace
{

std::array<Blockfunktionen, size_t(Dokumentblock::Anzahl)>& bloecke()
{
    static std::array<Blockfunktionen, size_t(Dokumentblock::Anzahl)> b;
    return b;
}

std::array<Satztabelle, size_t(Satzart::Anzahl)>& tabellen()
{
    static std::array<Satztabelle, size_t(Satzart::Anzahl)> t;
    return t;
}

std::array<Zeilentextfunktionen, size_t(Zeilentext::Anzahl)>& zeilentexte()
{
    static std::array<Zeilentextfunktionen, size_t(Zeilentext::Anzahl)> z;
    return z;
}

std::function<QString()>& zeichensatzfunktion()
{
    static std::function<QString()> f;
    return f;
}

} // namespace

void Lesekontext::melden(const QString& titel, const QString& text, const QString& knoepfe)
{
    if (!meldungen)
        return;
    // Notes on values taken as their defaults go into one box, of at most
    // kHinweiseMax lines, however many lines of the file hold such values.
    if (titel == QLatin1String("Hinweis")) {
        for (Dokumentmeldung& m : *meldungen) {
            if (m.titel != titel)
                continue;
            const int zeilen = int(m.text.count(QLatin1Char('|')));
            if (zeilen < kHinweiseMax)
                m.text += text;
            else if (zeilen == kHinweiseMax)
                m.text += QStringLiteral("…|");
            return;
        }
    }
    meldungen->push_back({titel, text, knoepfe});
}

void Lesekontext::grenzstopp(const QString& text, const QString& knoepfe)
{
    melden(QStringLiteral("Fehler"), text, knoepfe);
    stopp = Lesestopp::Grenze;
}

void dokumentblockeintragen(Dokumentblock block, Blockfunktionen funktionen)
{
    bloecke()[size_t(block)] = std::move(funktionen);
}

const Blockfunktionen& dokumentblockfunktionen(Dokumentblock block) { return bloecke()[size_t(block)]; }

void satztabelleeintragen(Satzart art, Satztabelle tabelle) { tabellen()[size_t(art)] = std::move(tabelle); }

const Satztabelle& satztabelle(Satzart art) { return tabellen()[size_t(art)]; }

int satzanzahl(Satzart art)
{
    const Satztabelle& t = satztabelle(art);
    return t.anzahl ? t.anzahl() : 0;
}

void zeilentexteintragen(Zeilentext art, Zeilentextfunktionen funktionen)
{
    zeilentexte()[size_t(art)] = std::move(funktionen);
}

const Zeilentextfunktionen& zeilentextfunktionen(Zeilentext art) { return zeilentexte()[size_t(art)]; }

void zeichensatznameeintragen(std::function<QString()> name) { zeichensatzfunktion() = std::move(name); }

QString zeichensatzname1()
{
    if (!zeichensatzfunktion())
        return {};
    // Names stored by Windows carry backslashes: keep what follows the last
    // separator of either kind.
    const QString name = zeichensatzfunktion()();
    const int trenner =
        int(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))));
    return name.mid(trenner + 1);
}

void dokumentregisterleeren()
{
    bloecke() = {};
    tabellen() = {};
    zeilentexte() = {};
    zeichensatzfunktion() = nullptr;
}

// --- The lines ------------------------------------------------------------------

namespace
{

using S = Schreibkontext;
using L = Lesekontext;

QString farbtext(const rcolor_ext& f) { return QStringLiteral("%1 %2 %3").arg(f.r).arg(f.g).arg(f.b); }

rcolor_ext farbelesen(Zeilenwerte& w)
{
    rcolor_ext f;
    f.r = quint8(w.farbwert());
    f.g = quint8(w.farbwert());
    f.b = quint8(w.farbwert());
    return f;
}

/// The file holds records of a kind that has attached no reader.
void unlesbaremelden(L& l)
{
    l.datei.fehlermelden(QStringLiteral("Diese Datei enthält Objekte, die das Programm nicht lesen kann"));
}

/// A count line that holds only the count (gauges, tables, fill colours):
/// the count, or -1 when the line is unreadable or negative (reported).
int anzahllesen(L& l)
{
    const int n = l.datei.ganzzahl();
    if (!l.datei.ok())
        return -1;
    if (n < 0) {
        l.datei.fehlermelden(QStringLiteral("Ungültige Anzahl %1").arg(n));
        return -1;
    }
    return n;
}

/// Writes the count n of a table's records, then records 1..n.
void anzahlundsaetzeschreiben(S& s, Satzart art, int n)
{
    const Satztabelle& t = satztabelle(art);
    s.datei.ganzzahl(n);
    for (int nr = 1; nr <= n && t.schreiben; ++nr)
        t.schreiben(s, nr);
}

/// The row of a block: it writes and reads through the kind's routines.
Dokumentzeile blockzeile(int nr, const char* was, int ab, Dokumentblock block)
{
    return {nr,
            was,
            ab,
            [block](S& s) {
                if (const auto& f = dokumentblockfunktionen(block).schreiben)
                    f(s);
            },
            [block](L& l) {
                if (const auto& f = dokumentblockfunktionen(block).lesen)
                    f(l);
            },
            [block](L& l) {
                if (const auto& f = dokumentblockfunktionen(block).fehlt)
                    f(l);
            },
            false,
            block};
}

/// A value read for a line whose values lie in lo..hi (a switch: 5..6).
/// Outside, the line's default is taken and a message names the line, the
/// value and the default; the document still loads. A negative value, which
/// older files write for "not set", takes the default without a message
/// where `negativstill` says so.
int imbereich(L& l, const char* was, int wert, int lo, int hi, int vorgabe, bool negativstill)
{
    if (wert >= lo && wert <= hi)
        return wert;
    if (l.datei.ok() && !(negativstill && wert < 0))
        l.melden(QStringLiteral("Hinweis"),
                 QStringLiteral("Zeile %1: ").arg(l.datei.zeilennummer()) +
                     bereichshinweis(wert, was, lo, hi, vorgabe) + QLatin1Char('|'),
                 QStringLiteral("OK      |"));
    return vorgabe;
}

/// The row of an integer line whose values lie in lo..hi: the default when
/// the line is absent or its value is outside (see imbereich).
Dokumentzeile bereichszeile(int nr, const char* was, int ab, int& wert, int lo, int hi, int vorgabe,
                            bool negativstill)
{
    int* w = &wert;
    return {nr,
            was,
            ab,
            [w](S& s) { s.datei.ganzzahl(*w); },
            [w, was, lo, hi, vorgabe, negativstill](L& l) {
                *w = imbereich(l, was, l.datei.ganzzahl(), lo, hi, vorgabe, negativstill);
            },
            [w, vorgabe](L&) { *w = vorgabe; }};
}

/// The row of a switch line (5 yes, 6 no), as bereichszeile.
Dokumentzeile schalterzeile(int nr, const char* was, int ab, int& wert, int vorgabe, bool negativstill)
{
    return bereichszeile(nr, was, ab, wert, JA, NEIN, vorgabe, negativstill);
}

/// The row `z` with its absence leaving the value unchanged.
Dokumentzeile unveraendertwennfehlend(Dokumentzeile z)
{
    z.fehlt = {};
    return z;
}

/// The row of an integer line whose absence leaves the value unchanged.
Dokumentzeile intzeile(int nr, const char* was, int ab, int& wert)
{
    int* w = &wert;
    return {nr, was, ab, [w](S& s) { s.datei.ganzzahl(*w); }, [w](L& l) { *w = l.datei.ganzzahl(); }, {}};
}

/// The row of an integer line whose value must lie in lo..hi; a value
/// outside refuses the file, an absent line leaves the value unchanged.
Dokumentzeile bereichzeile(int nr, const char* was, int ab, int& wert, int lo, int hi)
{
    int* w = &wert;
    return {nr, was, ab, [w](S& s) { s.datei.ganzzahl(*w); },
            [w, lo, hi](L& l) {
                const int v = l.datei.ganzzahl();
                if (v < lo || v > hi)
                    l.datei.fehlermelden(QStringLiteral("Wert außerhalb %1..%2: %3").arg(lo).arg(hi).arg(v));
                else
                    *w = v;
            },
            {}};
}

/// The row of a real line; an absent line leaves the value unchanged.
Dokumentzeile realzeile(int nr, const char* was, int ab, double& wert)
{
    double* w = &wert;
    return {nr, was, ab, [w](S& s) { s.datei.real(*w); }, [w](L& l) { *w = l.datei.real(); }, {}};
}

/// The row of a real line with a value for older files.
Dokumentzeile realzeile(int nr, const char* was, int ab, double& wert, double vorgabe)
{
    Dokumentzeile z = realzeile(nr, was, ab, wert);
    double* w = &wert;
    z.fehlt = [w, vorgabe](L&) { *w = vorgabe; };
    return z;
}

/// A fixed line the writer always writes and the reader skips.
Dokumentzeile festzeile(int nr, const char* was, int ab, const char* text)
{
    return {nr,
            was,
            ab,
            [text](S& s) { s.datei.zeile(QString::fromLatin1(text)); },
            [](L& l) { l.datei.zeile(); },
            {}};
}

// Profiles and probings: the count line, then the records (steps 10 and 11
// of the reader).

/// The count of a count line: the text before a tab, or, without a tab, the
/// line without a comment from ":QUOR" on and without "Anzahl RKS".
int anzahlauszeile(L& l, const QString& zeile, bool mitkommentar)
{
    QString zahltext;
    const int tab = int(zeile.indexOf(QLatin1Char('\t')));
    if (tab >= 0) {
        zahltext = zeile.left(tab);
    } else {
        zahltext = zeile;
        if (mitkommentar) {
            const int kommentar = int(zahltext.indexOf(QStringLiteral(":QUOR")));
            if (kommentar >= 0)
                zahltext.truncate(kommentar);
            zahltext.remove(QStringLiteral("Anzahl RKS"));
        }
    }
    int n = 0;
    if (!parseFileInt(zahltext, n) || n < 0) {
        l.datei.fehlermelden(QStringLiteral("Ungültige Anzahl \"%1\"").arg(zahltext.trimmed().left(40)));
        return 0;
    }
    return n;
}

/// Reads n records of a table behind those present (from number `erste`),
/// with the limit and its message. Returns the number of the last record
/// read.
int saetzelesen(L& l, Satzart art, int erste, int n, const QString& zuviel, const QString& knoepfe)
{
    const Satztabelle& t = satztabelle(art);
    if (n > 0 && !t.lesen) {
        unlesbaremelden(l);
        return erste - 1;
    }
    const int grenze = t.grenze ? t.grenze() : 0;
    int letzte = erste - 1;
    for (int i = 0; i < n && l.weiter(); ++i) {
        const int nr = erste + i;
        if (nr > grenze) {
            // The records the table cannot hold: read and dropped so that
            // the rest of the file stays in step, or the read stops here.
            if (t.verwerfen) {
                for (; i < n && l.datei.ok(); ++i)
                    t.verwerfen(l);
                if (l.datei.ok())
                    l.grenzstopp(zuviel, knoepfe);
            } else {
                l.grenzstopp(zuviel, knoepfe);
            }
            break;
        }
        if ((t.erzeugen && !t.erzeugen(nr)) || !t.lesen(l, nr)) {
            t.setzeanzahl(letzte);
            if (l.datei.ok())
                l.grenzstopp(QStringLiteral("Zu wenig Speicher !|"), QStringLiteral("OK      |"));
            return letzte;
        }
        letzte = nr;
        t.setzeanzahl(letzte);
    }
    return letzte;
}

/// Writes the count line of a record table: the count, the separator and
/// the one-line text that rides along.
void anzahlzeileschreiben(S& s, Satzart art, const QString& trenner, Zeilentext text)
{
    const auto& speichern = zeilentextfunktionen(text).speichern;
    s.datei.zeile(QString::number(satzanzahl(art)) + trenner + (speichern ? speichern() : QString()));
}

/// Reads a count line and hands it to the one-line text when it holds a
/// tab. Returns the count, or -1 when the read cannot go on.
int anzahlzeilelesen(L& l, Zeilentext text, bool mitkommentar)
{
    const QString zeile = l.datei.zeile();
    if (!l.datei.ok())
        return -1;
    const int n = anzahlauszeile(l, zeile, mitkommentar);
    if (zeile.contains(QLatin1Char('\t'))) {
        if (const auto& laden = zeilentextfunktionen(text).laden)
            laden(zeile);
    }
    return l.weiter() ? n : -1;
}

void profilzeileschreiben(S& s)
{
    if (s.einprofil) {
        s.datei.zeile(QStringLiteral("1    :QUOR-Datum 05.12.2000 Anzahl Bohrungen"));
        return;
    }
    anzahlzeileschreiben(s, Satzart::Profile, QStringLiteral(" \t"), Zeilentext::Homogenbereiche);
}

void profilzeilelesen(L& l)
{
    const int n = anzahlzeilelesen(l, Zeilentext::Homogenbereiche, true);
    if (n < 0)
        return;
    const int erste = satzanzahl(Satzart::Profile) + 1;
    l.profilevon = erste;
    l.profilebis = saetzelesen(l, Satzart::Profile, erste, n, QStringLiteral("Zu viele Bohrprofile !!|"),
                               QStringLiteral("  OK  |"));
}

/// Writes one block of each profile through `schreiben` (the table's first
/// or second block writer); a single-profile file holds only its profile.
void profilbloeckeschreiben(S& s, const std::function<void(S&, int nr)>& schreiben)
{
    if (!schreiben)
        return;
    if (s.einprofil) {
        schreiben(s, s.profilnummer);
        return;
    }
    for (int nr = 1; nr <= satzanzahl(Satzart::Profile); ++nr)
        schreiben(s, nr);
}

void profileschreiben(S& s) { profilbloeckeschreiben(s, satztabelle(Satzart::Profile).schreiben); }

void sondierungzeileschreiben(S& s)
{
    if (s.einprofil) {
        s.datei.zeile(QStringLiteral("0"));
        return;
    }
    anzahlzeileschreiben(s, Satzart::Rammsondierungen, QStringLiteral("\t"), Zeilentext::Homogenlegende);
}

void sondierungzeilelesen(L& l)
{
    const int n = anzahlzeilelesen(l, Zeilentext::Homogenlegende, false);
    if (n < 0)
        return;
    saetzelesen(l, Satzart::Rammsondierungen, satzanzahl(Satzart::Rammsondierungen) + 1, n,
                QStringLiteral("Zu viele Rammsondierungen !!|"), QStringLiteral("  OK  |"));
}

void sondierungenschreiben(S& s)
{
    const Satztabelle& t = satztabelle(Satzart::Rammsondierungen);
    if (s.einprofil || !t.schreiben)
        return;
    for (int nr = 1; nr <= satzanzahl(Satzart::Rammsondierungen); ++nr)
        t.schreiben(s, nr);
}

void profiltexte2schreiben(S& s) { profilbloeckeschreiben(s, satztabelle(Satzart::Profile).schreiben2); }

void profiltexte2lesen(L& l)
{
    const Satztabelle& t = satztabelle(Satzart::Profile);
    if (l.profilebis >= l.profilevon && !t.lesen2) {
        unlesbaremelden(l);
        return;
    }
    for (int nr = l.profilevon; nr <= l.profilebis && l.weiter(); ++nr)
        t.lesen2(l, nr);
}

// Gauges (step 9 of the reader).

void pegelschreiben(S& s)
{
    anzahlundsaetzeschreiben(s, Satzart::Pegel, s.einprofil ? 0 : satzanzahl(Satzart::Pegel));
}

void pegellesen(L& l)
{
    const int n = anzahllesen(l);
    if (n < 0)
        return;
    const Satztabelle& t = satztabelle(Satzart::Pegel);
    if (n > 0 && !t.lesen) {
        unlesbaremelden(l);
        return;
    }
    if (n == 0)
        return;
    const int vorhanden = l.anhaengen ? satzanzahl(Satzart::Pegel) : 0;
    const int grenze = t.grenze ? t.grenze() : 0;
    const bool zuviele = qint64(vorhanden) + n > grenze;
    t.setzeanzahl(zuviele ? grenze : vorhanden + n);
    if (zuviele)
        l.melden(QStringLiteral("Fehler"),
                 QStringLiteral("Mehrfachpegel können nicht vollständig geladen werden !|"),
                 QStringLiteral("OK      |"));
    for (int i = 1; i <= n && l.datei.ok(); ++i) {
        const int nr = vorhanden + i;
        if (nr > grenze) {
            // Surplus gauges: dropped when the kind can, otherwise read into
            // the last gauge object so that the file stays in step.
            if (t.verwerfen)
                t.verwerfen(l);
            else if (grenze > 0)
                t.lesen(l, grenze);
            else
                l.datei.fehlermelden(QStringLiteral("Keine Mehrfachpegel vorhanden"));
        } else {
            t.lesen(l, nr);
        }
    }
}

void pegelfehlen(L& l)
{
    if (l.anhaengen)
        return;
    const Satztabelle& t = satztabelle(Satzart::Pegel);
    if (t.setzeanzahl)
        t.setzeanzahl(0);
    if (t.zuruecksetzen)
        t.zuruecksetzen();
}

// Tables (step 12 of the reader).

void tabellenschreiben(S& s)
{
    anzahlundsaetzeschreiben(s, Satzart::Tabellen, satzanzahl(Satzart::Tabellen));
}

void tabellenlesen(L& l)
{
    const int n = anzahllesen(l);
    if (n < 0)
        return;
    const int vorhanden = l.anhaengen ? satzanzahl(Satzart::Tabellen) : 0;
    if (qint64(vorhanden) + n > kMaxTabellen) {
        // Appended tables stop at the limit with the part read so far; a
        // loaded file is refused like a damaged one, so that the open
        // document stays as it was rather than being replaced by a part of
        // the file without its tables.
        if (l.anhaengen)
            l.grenzstopp(QStringLiteral("Zu viele Tabellen !|"), QStringLiteral("OK      |"));
        else
            l.datei.fehlermelden(QStringLiteral("Zu viele Tabellen !"));
        return;
    }
    const Satztabelle& t = satztabelle(Satzart::Tabellen);
    if (n > 0 && !t.lesen) {
        unlesbaremelden(l);
        return;
    }
    for (int nr = vorhanden + 1; nr <= vorhanden + n && l.weiter(); ++nr) {
        if (t.erzeugen && !t.erzeugen(nr)) {
            t.setzeanzahl(nr - 1);
            l.grenzstopp(QStringLiteral("Zu wenig Speicher !|"), QStringLiteral("OK      |"));
            return;
        }
        t.lesen(l, nr);
    }
    if (t.setzeanzahl && l.datei.ok())
        t.setzeanzahl(vorhanden + n);
}

// The document-wide lines with particular forms.

void grundwasserschreiben(S& s)
{
    s.datei.zeile(farbtext(grundwasserfarbe) + QLatin1Char(' ') + fileRealText(grundwasserstiftbreite) +
                  QLatin1Char(' ') + QString::number(grundwasserfarbig));
}

void grundwasserlesen(L& l)
{
    Zeilenwerte w = l.datei.werte();
    const rcolor_ext f = farbelesen(w);
    const double breite = w.real();
    const int farbig = w.ganzzahl();
    if (!l.datei.ok())
        return;
    grundwasserfarbe = f;
    grundwasserstiftbreite = breite;
    grundwasserfarbig = imbereich(l, "grundwasserfarbig", farbig, JA, NEIN, NEIN, false);
}

void grundwasserfehlt(L&)
{
    grundwasserfarbe = {0, 0, 255};
    grundwasserstiftbreite = 0.2;
    grundwasserfarbig = NEIN;
}

// Line 18: older files appended the switch to the text before heights.
// Files of the current version never do, so a text of ours that ends in a
// blank and 5 or 6 is read back unchanged.
void benennungauflesen(L& l)
{
    if (l.version < kAktuelleDatensatzversion) {
        QString text = textvorhoehen;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (text.endsWith(QStringLiteral(" 5")) || text.endsWith(QStringLiteral(" 6"))) {
            benennungauf = text.endsWith(QLatin1Char('5')) ? JA : NEIN;
            text.chop(2);
            textvorhoehen = text;
            return;
        }
    }
    benennungauf = imbereich(l, "benennungauf", l.datei.ganzzahl(), JA, NEIN, NEIN, false);
}

void hintergrundschreiben(S& s)
{
    s.datei.zeile(QStringLiteral("%1  %2 %3  %4")
                      .arg(hintergrundfarbeein)
                      .arg(hintergrundfarbe.r)
                      .arg(hintergrundfarbe.g)
                      .arg(hintergrundfarbe.b));
}

void hintergrundlesen(L& l)
{
    Zeilenwerte w = l.datei.werte();
    const int ein = w.ganzzahl();
    if (!l.datei.ok())
        return;
    hintergrundfarbeein = imbereich(l, "hintergrundfarbeein", ein, JA, NEIN, NEIN, false);
    if (ein == JA) {
        const rcolor_ext f = farbelesen(w);
        if (l.datei.ok())
            hintergrundfarbe = f;
    }
}

/// The stroke-font name read last; written back while no font routine is
/// attached, so that the name survives a load and a save.
QString& gelesenerzeichensatz()
{
    static QString name;
    return name;
}

void zeichensatzschreiben(S& s)
{
    const QString name = zeichensatzname1();
    s.datei.zeile(QStringLiteral("1 ") + (name.isEmpty() ? gelesenerzeichensatz() : name));
}

void zeichensatzlesen(L& l)
{
    QString zeile = l.datei.zeile();
    if (zeile.size() > 2)
        zeile.remove(0, 2);
    l.zeichensatzname = zeile;
    // A line of "1 " alone names no font: nothing to write back after "1 ".
    gelesenerzeichensatz() = zeile.size() > 2 || !zeile.startsWith(QLatin1Char('1')) ? zeile : QString();
}

void kantenlesen(L& l)
{
    const int v = l.datei.ganzzahl();
    mitschneidkanten = mitplotkanten = (v == NEIN ? NEIN : JA);
}

void reserveintschreiben(S& s)
{
    for (int i = 0; i < 4; ++i)
        s.datei.zeile(QStringLiteral("-999"));
}

void reserveintlesen(L& l)
{
    for (int i = 0; i < 4; ++i)
        dokumentreserve.ganzzahlen[i] = l.datei.ganzzahl();
}

void blatthoehelesen(L& l)
{
    // The whole drawing scales with the sheet height: a height the sheet
    // dialog would refuse (0 or less among them) refuses the file.
    const double h = l.datei.real();
    // (A file cut in this line is reported as cut by the reads after it.)
    if (!l.datei.ok() || l.datei.amende())
        return;
    if (!(h >= kMinBlatthoehe && h <= kMaxBlatthoehe)) {
        l.datei.fehlermelden(
            QStringLiteral("Wert außerhalb %1..%2: %3").arg(kMinBlatthoehe).arg(kMaxBlatthoehe).arg(h));
        return;
    }
    blatthoehe = h;
    blattfaktor = blatthoehe / bezugsblatthoehe;
}

void massstabyschreiben(S& s)
{
    s.datei.zeile(fileRealText(massstaby) + QStringLiteral(" # ") + QString::number(koordinatensystem) +
                  QStringLiteral(" # ") + fileRealText(schriftgroessehomogenbereiche) +
                  QStringLiteral(" # "));
}

void massstabylesen(L& l)
{
    Zeilenwerte w = l.datei.werte();
    if (!w.text().contains(QLatin1Char('#'))) {
        const double y = w.real();
        if (!l.datei.ok())
            return;
        massstaby = y;
        koordinatensystem = 8;
        schriftgroessehomogenbereiche = 30.0;
        return;
    }
    const double y = w.real();
    const int k = w.ganzzahl();
    const double h = w.real();
    if (!l.datei.ok())
        return;
    massstaby = y;
    koordinatensystem = k;
    schriftgroessehomogenbereiche = h;
}

void mincadzuerstlesen(L& l) { mincadzuerst = l.datei.ganzzahl() == JA ? JA : NEIN; }

void bohrprofiltextelesen(L& l)
{
    bohrprofiltexteeintragen = imbereich(l, "bohrprofiltexteeintragen", l.datei.ganzzahl(), JA, NEIN, JA, true);
    tiefeneintragen = bohrprofiltexteeintragen;
}

void stellentiefelesen(L& l)
{
    // Zero and negative values were written for "not set".
    const int v = l.datei.ganzzahl();
    stellentiefe = imbereich(l, "stellentiefe", v, 1, 3, 2, v <= 0);
}

void lagerungschreiben(S& s)
{
    s.datei.zeile(QString::number(lagerungsdichtedin) + QStringLiteral(" # ") +
                  QString::number(lockerelagerunghohlkreis) + QStringLiteral(" # ") +
                  QString::number(bodenfarbenhauptbodenarten) + QStringLiteral(" # "));
}

void lagerunglesen(L& l)
{
    Zeilenwerte w = l.datei.werte();
    const bool alle = w.text().contains(QLatin1Char('#'));
    const int a = w.ganzzahl();
    int b = lockerelagerunghohlkreis;
    int c = bodenfarbenhauptbodenarten;
    if (alle) {
        b = w.ganzzahl();
        c = w.ganzzahl();
    }
    if (!l.datei.ok())
        return;
    lagerungsdichtedin = imbereich(l, "lagerungsdichtedin", a, JA, NEIN, NEIN, true);
    lockerelagerunghohlkreis = imbereich(l, "lockerelagerunghohlkreis", b, JA, NEIN, NEIN, false);
    bodenfarbenhauptbodenarten = imbereich(l, "bodenfarbenhauptbodenarten", c, JA, NEIN, NEIN, false);
}

// Line 34 and 35: the first pen of the kernel's pen table.
void stift1schreiben(S& s)
{
    const rstifttype_ext& stift = stifttabelle[1];
    s.datei.real(stift.penwidth);
    // The reader takes a negative width as "no colour line follows"; the
    // writer keeps to the same rule so that the file stays in step.
    if (stift.penwidth >= 0)
        s.datei.zeile(farbtext({stift.r, stift.g, stift.b}));
}

void stift1lesen(L& l)
{
    rstifttype_ext& stift = stifttabelle[1];
    stift.penwidth = 0.0f;
    stift.r = stift.g = stift.b = 0;
    const double breite = l.datei.real();
    if (!l.datei.ok() || breite < 0)
        return; // a negative width: no colour line follows
    stift.penwidth = float(breite);
    Zeilenwerte w = l.datei.werte();
    const rcolor_ext f = farbelesen(w);
    stift.r = f.r;
    stift.g = f.g;
    stift.b = f.b;
}

void stift1fehlt(L&)
{
    stifttabelle[1].penwidth = 0.0f;
    stifttabelle[1].r = stifttabelle[1].g = stifttabelle[1].b = 0;
}

// Line 127: the fill-colour table. A count above the table's size is read
// only as far as the table goes; the surplus lines are skipped, so the
// file stays in step without writing past the table.
void farbtabelleschreiben(S& s)
{
    s.datei.ganzzahl(kFarbtabelleneintraege);
    for (int i = 1; i <= kFarbtabelleneintraege; ++i)
        s.datei.zeile(farbtext(farbtabelle[size_t(i)]));
}

void farbtabellelesen(L& l)
{
    const int n = anzahllesen(l);
    if (n < 0)
        return;
    const int gelesen = std::min(n, kFarbtabelleneintraege);
    for (int i = 1; i <= gelesen && l.datei.ok(); ++i) {
        Zeilenwerte w = l.datei.werte();
        const rcolor_ext f = farbelesen(w);
        if (l.datei.ok())
            farbtabelle[size_t(i)] = f;
    }
    if (n > kFarbtabelleneintraege)
        l.datei.ueberspringen(n - kFarbtabelleneintraege);
    else
        l.datei.ueberspringen(kFarbtabelleneintraege - n);
}

// Lines 74 and 75: the SEP interpreter's two switches, each with its
// comment. Without the interpreter object their defaults are written.
void sepschalterschreiben(S& s)
{
    s.datei.zeile(QString::number(sep ? sep->hauptbodenmitundtrennen : 0) +
                  QStringLiteral(" Kennunghauptbodenmitundtrennen"));
    s.datei.zeile(QString::number(sep ? sep->altecodenummernvergabe : JA) +
                  QStringLiteral(" Kennungaltecodenummernvergabe"));
}

void sepschalterlesen(L& l)
{
    const int und = l.datei.ganzzahl();
    const int alt = l.datei.ganzzahl();
    if (!l.datei.ok() || !sep)
        return;
    sep->hauptbodenmitundtrennen = und;
    sep->altecodenummernvergabe = imbereich(l, "altecodenummernvergabe", alt, JA, NEIN, JA, true);
}

// After line 36: the seven named text sizes of the sheet take the sizes read.
void benanntegroessensetzen(L&) { benanntegroessenuebernehmen(); }

void reserverealschreiben(S& s)
{
    // The reserved reals are always -1.0, written as whole numbers.
    for (int i = 0; i < 24; ++i) {
        dokumentreserve.reals[i] = -1.0;
        s.datei.zeile(QStringLiteral("-1"));
    }
}

void reservereallesen(L& l)
{
    for (int i = 0; i < 24; ++i)
        dokumentreserve.reals[i] = l.datei.real();
}

std::vector<Dokumentzeile> tabelleaufbauen()
{
    using B = Dokumentblock;
    std::vector<Dokumentzeile> t;
    t.push_back({2,
                 "four reserved lines -9999",
                 17,
                 [](S& s) {
                     for (int i = 0; i < 4; ++i)
                         s.datei.zeile(QStringLiteral("-9999"));
                 },
                 [](L& l) { l.datei.ueberspringen(4); },
                 {}});
    t.push_back(schalterzeile(6, "rammsondierungfarbig", 18, rammsondierungfarbig, NEIN, false));
    t.push_back(blockzeile(7, "probing legend classes 1..5", 18, B::Lrsfarben1));
    t.push_back({12, "grundwasserhoehenangabe", 17, [](S& s) { s.datei.ganzzahl(grundwasserhoehenangabe); },
                 [](L& l) {
                     const int v = l.datei.ganzzahl();
                     grundwasserhoehenangabe = (v < 0 || v > 2) ? 0 : v;
                 },
                 [](L&) { grundwasserhoehenangabe = 0; }});
    t.push_back({13,
                 "title block present (1)",
                 16,
                 [](S& s) { s.datei.ganzzahl(1); },
                 [](L& l) {
                     // The title block follows only when the flag is 1.
                     if (l.datei.ganzzahl() == 1 && l.datei.ok()) {
                         if (const auto& f = dokumentblockfunktionen(B::Kopfcad).lesen)
                             f(l);
                     }
                 },
                 {}});
    {
        Dokumentzeile kopf = blockzeile(13, "title block", 16, B::Kopfcad);
        kopf.lesen = {}; // read by the flag line above
        t.push_back(kopf);
    }
    t.push_back(blockzeile(14, "font slot 0", 15, B::Schrift0));
    t.push_back({15, "gauges", 14, pegelschreiben, pegellesen, pegelfehlen});
    t.push_back({16, "groundwater colour, pen width, coloured", 13, grundwasserschreiben, grundwasserlesen,
                 grundwasserfehlt});
    t.push_back({17, "textvorhoehen", 22, [](S& s) { s.datei.zeile(textvorhoehen); },
                 [](L& l) { textvorhoehen = l.datei.zeile(); }, [](L&) { textvorhoehen.clear(); }});
    t.push_back({18, "benennungauf", 7, [](S& s) { s.datei.ganzzahl(benennungauf); }, benennungauflesen,
                 [](L&) { benennungauf = NEIN; }});
    t.push_back(realzeile(19, "benennungaufwert", 7, benennungaufwert, 0.0));
    t.push_back(schalterzeile(20, "hoehenangabeauf", 7, hoehenangabeauf, NEIN, false));
    t.push_back(realzeile(21, "hoehenangabeaufwert", 7, hoehenangabeaufwert, 0.0));
    t.push_back({22, "mitsepstandard", 7, [](S& s) { s.datei.ganzzahl(mitsepstandard); },
                 [](L& l) {
                     const int v = l.datei.ganzzahl();
                     mitsepstandard = (v == JA || v == NEIN) ? v : NEIN;
                 },
                 [](L&) { mitsepstandard = NEIN; }});
    t.push_back(schalterzeile(23, "farbfuellungprofile", 6, farbfuellungprofile, NEIN, false));
    t.push_back({24, "hintergrundfarbeein and hintergrundfarbe", 6, hintergrundschreiben, hintergrundlesen,
                 [](L&) { hintergrundfarbeein = NEIN; }});
    t.push_back(bereichzeile(25, "fuellungsgrad", 6, fuellungsgrad, 0, 4));
    t.push_back(unveraendertwennfehlend(schalterzeile(26, "mitschneidkanten", 4, mitschneidkanten, JA, false)));
    t.push_back(realzeile(27, "schriftgroessebezeichnung", 0, schriftgroessebezeichnung));
    t.push_back(realzeile(28, "schriftgroessehoehen", 0, schriftgroessehoehen));
    t.push_back(realzeile(29, "schriftgroessetexta1", 0, schriftgroessetexta1));
    t.push_back(realzeile(30, "reserved text size", 3, dokumentreserve.schriftgroesse));
    t.push_back(realzeile(31, "schriftgroesseverfuellung", 3, schriftgroesseverfuellung));
    t.push_back(realzeile(32, "schriftgroessetiefen", 11, schriftgroessetiefen, 20.0));
    t.push_back({33, "schriftgroessetextelinks", 11, [](S& s) { s.datei.real(schriftgroessetextelinks); },
                 [](L& l) {
                     const double v = l.datei.real();
                     schriftgroessetextelinks = v < 0 ? 20.0 : v;
                 },
                 [](L&) { schriftgroessetextelinks = 20.0; }});
    t.push_back({34, "width and colour of the first pen", 11, stift1schreiben, stift1lesen, stift1fehlt});
    t.push_back(realzeile(36, "schriftgroessetexta2", 0, schriftgroessetexta2));
    t.push_back({36, "named text sizes take the sizes read", 0, {}, benanntegroessensetzen, {}});
    t.push_back({37, "stroke font of character-set slot 1", 0, zeichensatzschreiben, zeichensatzlesen, {}});
    t.push_back({38, "edges (always 5)", 0, [](S& s) { s.datei.ganzzahl(JA); }, kantenlesen, {}});
    t.push_back(intzeile(39, "stiftbreitenstufe", 0, stiftbreitenstufe));
    t.push_back({40, "four reserved lines -999", 0, reserveintschreiben, reserveintlesen, {}});
    t.push_back(bereichzeile(44, "fuellungsgrad", 0, fuellungsgrad, 0, 4));
    t.push_back({45, "blatthoehe", 0, [](S& s) { s.datei.real(blatthoehe); }, blatthoehelesen, {}});
    t.push_back(realzeile(46, "blattrandunten", 0, blattrandunten));
    t.push_back(realzeile(47, "blattrandoben", 0, blattrandoben));
    t.push_back(realzeile(48, "blattrandlinks", 0, blattrandlinks));
    t.push_back(realzeile(49, "blattrandrechts", 0, blattrandrechts));
    t.push_back(realzeile(50, "knickmarkeuntenabstand", 0, knickmarkeuntenabstand));
    t.push_back(realzeile(51, "unterebildrand", 0, unterebildrand));
    t.push_back(realzeile(52, "rechterrand", 0, rechterrand));
    t.push_back(realzeile(53, "massstabx", 0, massstabx));
    t.push_back({54,
                 "massstaby # koordinatensystem # schriftgroessehomogenbereiche #",
                 0,
                 massstabyschreiben,
                 massstabylesen,
                 {}});
    t.push_back(blockzeile(55, "free drawing", 0, B::Mincad));
    t.push_back({56, "profile count and homogeneous zones", 0, profilzeileschreiben, profilzeilelesen, {}});
    t.push_back({57, "profiles", 0, profileschreiben, {}, {}}); // read with their count line
    t.push_back({58,
                 "probing count and homogeneous-zone legend",
                 0,
                 sondierungzeileschreiben,
                 sondierungzeilelesen,
                 {}});
    t.push_back({59, "probings", 0, sondierungenschreiben, {}, {}, true});
    t.push_back(unveraendertwennfehlend(schalterzeile(60, "mitschneidkanten", 27, mitschneidkanten, JA, false)));
    t.push_back(unveraendertwennfehlend(schalterzeile(61, "mitplotkanten", 27, mitplotkanten, JA, false)));
    t.push_back(
        {62, "second side-text blocks of the profiles", 34, profiltexte2schreiben, profiltexte2lesen, {}});
    t.push_back(festzeile(63, "reserved -1", 27, "-1"));
    t.push_back(schalterzeile(64, "textuntergrundloeschen", 28, textuntergrundloeschen, NEIN, true));
    t.push_back(schalterzeile(65, "schlagzahluebermaxbeschriften", 28, schlagzahluebermaxbeschriften, NEIN, true));
    t.push_back({66, "mincadzuerst", 28, [](S& s) { s.datei.ganzzahl(mincadzuerst); }, mincadzuerstlesen,
                 [](L&) { mincadzuerst = NEIN; }});
    t.push_back(blockzeile(66, "free-drawing order of old files", 0, B::Mincadzuerst));
    t.push_back(unveraendertwennfehlend(bereichszeile(67, "zufallsgenerator", 28, zufallsgenerator, -1, 40, -1, false)));
    t.push_back(
        schalterzeile(68, "grundwasserbeirammsondierungen", 28, grundwasserbeirammsondierungen, NEIN, true));
    t.push_back({69, "bohrprofiltexteeintragen", 28, [](S& s) { s.datei.ganzzahl(bohrprofiltexteeintragen); },
                 bohrprofiltextelesen, [](L&) { bohrprofiltexteeintragen = tiefeneintragen = JA; }});
    t.push_back(schalterzeile(70, "konsistenzeneintragen", 28, konsistenzeneintragen, JA, true));
    t.push_back(schalterzeile(71, "bodenaufsteigendsortieren", 28, bodenaufsteigendsortieren, NEIN, true));
    t.push_back(bereichszeile(72, "laengeneinheit", 28, laengeneinheit, 0, 3, 0, true));
    t.push_back(unveraendertwennfehlend(schalterzeile(73, "tiefeneintragen", 45, tiefeneintragen, JA, false)));
    t.push_back(
        {74, "SEP interpreter switches with their comments", 45, sepschalterschreiben, sepschalterlesen, {}});
    t.push_back(schalterzeile(76, "schlagzahleninlegende", 45, schlagzahleninlegende, NEIN, true));
    t.push_back(schalterzeile(77, "messlattenvorschichtpolygonen", 45, messlattenvorschichtpolygonen, NEIN, true));
    t.push_back({78, "stellentiefe", 45, [](S& s) { s.datei.ganzzahl(stellentiefe); }, stellentiefelesen,
                 [](L&) { stellentiefe = 2; }});
    t.push_back(schalterzeile(79, "signatureneintragen", 45, signatureneintragen, JA, true));
    t.push_back({80,
                 "lagerungsdichtedin # lockerelagerunghohlkreis # bodenfarbenhauptbodenarten #",
                 45,
                 lagerungschreiben,
                 lagerunglesen,
                 {}});
    t.push_back({81, "24 reserved lines -1", 45, reserverealschreiben, reservereallesen, {}});
    t.push_back(blockzeile(105, "measuring rod 1", 5, B::Messlatte1));
    t.push_back(blockzeile(105, "measuring rod 2", 28, B::Messlatte2));
    t.push_back(blockzeile(106, "measured-value diagrams", 0, B::Messwerte));
    t.push_back(blockzeile(107, "inclinometer diagrams", 50, B::Inclino));
    t.push_back(blockzeile(108, "penetrologger diagrams", 51, B::Penetro));
    t.push_back(blockzeile(109, "soil and consistency legend", 0, B::Bodkonlegende));
    t.push_back(blockzeile(110, "probing legend", 19, B::Lrslegende));
    t.push_back(blockzeile(111, "CPT legend", 21, B::Cptlegende));
    t.push_back(blockzeile(112, "friction-ratio legend", 21, B::Rflegende));
    t.push_back(blockzeile(113, "soil identification diagram", 33, B::Bodenindex));
    t.push_back(blockzeile(114, "CPTs", 21, B::Drucksondierungen));
    t.push_back(blockzeile(115, "layer polygons", 28, B::Schichtpolygone));
    t.push_back(blockzeile(116, "hatching table", 30, B::Schraffur));
    t.push_back(blockzeile(117, "general legend", 32, B::Allgemeinlegende));
    t.push_back(blockzeile(118, "text legend", 34, B::Textlegende));
    t.push_back(blockzeile(119, "text assignment", 37, B::Septexte));
    t.push_back(blockzeile(120, "soil-type legend", 39, B::Bodenlegende));
    t.push_back(blockzeile(121, "probing legend classes 1..5 with both bounds", 40, B::Lrsfarben2));
    t.push_back(blockzeile(126, "soil patterns", 40, B::Boden));
    t.push_back({127, "fill-colour table", 40, farbtabelleschreiben, farbtabellelesen, {}});
    t.push_back(schalterzeile(128, "knickmarkeunten", 41, knickmarkeunten, JA, false));
    t.push_back(schalterzeile(129, "knickmarkerechts", 41, knickmarkerechts, NEIN, false));
    t.push_back(realzeile(130, "knickmarkerechtsabstand", 41, knickmarkerechtsabstand, 297.0));
    t.push_back(schalterzeile(131, "grundwasserabstichokausbau", 41, grundwasserabstichokausbau, NEIN, false));
    t.push_back(blockzeile(132, "object-kind pens", 42, B::Stifte));
    t.push_back({133, "tables", 35, tabellenschreiben, tabellenlesen, {}});
    return t;
}

} // namespace

const std::vector<Dokumentzeile>& dokumentzeilen()
{
    static const std::vector<Dokumentzeile> t = tabelleaufbauen();
    return t;
}
