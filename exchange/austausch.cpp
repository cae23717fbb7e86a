/*
 * Common steps for importing boreholes and soundings: asking for settings, choosing files, reading
 * them into lines, building profiles and placing the new objects in the picture.
 * importeinstellungen fills the global settings that importdateienwaehlen, importxpos,
 * importprofil and the placing functions read later, so it belongs before them. New profiles are
 * appended behind the existing ones; the placing functions then need the number of the first new
 * object, which the caller has to note before importing.
 */
#include "exchange/austausch.h"

#include "base/blatt.h"
#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"

#include <algorithm>
#include <cmath>
#include "base/globale.h"
#include "dialogs/meldungsbox.h"

#include <QFile>
#include <QFileInfo>

QString hoeheneinheit;
double importabstand = 10.0;
double importabstandlinks = 4.0;
int importunterenrandausrichten = JA;
int importrechtenrandanpassen = JA;
int importklammertextentfernen = JA;
int importmehreredateien = NEIN;

Austauschdienste austauschdienste;

// Of these settings, hoeheneinheit alone has no value at its definition and is empty until this
// runs or the dialog sets it. The other values repeat the definitions above, so a changed default
// has to be entered in both places.
void importeinstellungenstartwerte()
{
    hoeheneinheit = QStringLiteral("mNHN");
    importabstand = 10.0;
    importabstandlinks = 4.0;
    importunterenrandausrichten = JA;
    importrechtenrandanpassen = JA;
    importklammertextentfernen = JA;
    importmehreredateien = NEIN;
}

void austauschdienst(const std::function<void()>& f)
{
    // Calling an empty std::function throws, so a service that has not been set is passed over
    // silently.
    if (f)
        f();
}

QStringList importzeilen(const QByteArray& bytes)
{
    TextFileReader r;
    r.openBytes(bytes, QString(), TextEncoding::Ansi);
    QStringList zeilen;
    while (!r.atEnd())
        zeilen << r.readLine();
    return zeilen;
}

bool importdateilesen(const QString& name, QStringList& zeilen, QString& fehler)
{
    // Cleared first, so a failed read cannot hand back the lines of the previous file. fehler is
    // written only on failure.
    zeilen.clear();
    QFile f(name);
    if (QFileInfo(name).isDir() || !f.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Datei kann nicht gelesen werden:|") + name + QLatin1Char('|');
        return false;
    }
    if (f.size() > kImportdateiMaxBytes) {
        fehler = QStringLiteral("Datei zu groß:|") + name + QLatin1Char('|');
        return false;
    }
    // Asks for one byte more than allowed, because the file may have grown since size() was
    // checked. A file of exactly the limit passes; the extra byte gives away a longer one.
    const QByteArray bytes = f.read(kImportdateiMaxBytes + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > kImportdateiMaxBytes) {
        fehler = QStringLiteral("Datei kann nicht gelesen werden:|") + name + QLatin1Char('|');
        return false;
    }
    zeilen = importzeilen(bytes);
    return true;
}

bool hinzuladenfragen()
{
    return meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Hinzu laden?|"),
                       QStringLiteral("ja    |nein  |"), 0, 1) == 1;
}

bool importeinstellungen(bool smartwork)
{
    tdiajobu& d = *mydiajobu;
    const int x = smartwork ? 400 : 300;
    int y = 0;
    if (smartwork) {
        d.init(nullptr, QStringLiteral("smartwork Import"));
        d.add(0, y, QStringLiteral("Importieren von Daten der Firma smartwork"), 1);
        y += 28;
    } else {
        d.init(nullptr, QStringLiteral("BPT-Dateien lesen"));
    }
    d.add(0, y, QStringLiteral("Bezeichnung Höhe:"), 1);
    const int einheit = d.addlang(x, y, hoeheneinheit, 4, 5, 5);
    y += 28;
    d.add(0, y,
          smartwork ? QStringLiteral("Abstand zur nächsten Bohrung / Sondierung [m]:")
                    : QStringLiteral("Abstand zur nächsten Bohrung [m]:"),
          1);
    const int abstand = d.add(x, y, realzutext(5, 2, importabstand), 3);
    y += 28;
    d.add(0, y,
          smartwork ? QStringLiteral("Abstand 1. Bohrung / Sondierung vom linken Rand [m]:")
                    : QStringLiteral("Abstand 1. Bohrung vom linken Rand [m]:"),
          1);
    const int links = d.add(x, y, realzutext(5, 2, importabstandlinks), 3);
    y += 28;
    const int unten = d.add(0, y,
                            smartwork ? QStringLiteral("Bohrungen / Sondierungen am unteren Rand ausrichten")
                                      : QStringLiteral("Bohrungen am unteren Rand ausrichten"),
                            importunterenrandausrichten == JA ? 5 : 6);
    y += 28;
    const int rechts = d.add(0, y, QStringLiteral("Rechten Rand anpassen"), importrechtenrandanpassen == JA ? 5 : 6);
    // 0 marks the check box as absent in the variant without it; the setting then keeps its value
    // below.
    int klammer = 0;
    if (!smartwork) {
        y += 28;
        klammer = d.add(0, y, QStringLiteral("Text in \"[]\" entfernen"), importklammertextentfernen == JA ? 5 : 6);
    }
    y += 28;
    const int mehrere = d.add(0, y, QStringLiteral("Mehrere Dateien einlesen"), importmehreredateien == JA ? 5 : 6);
    // Fixed height for both variants: one has a heading row more, the other the bracket row, so
    // the last check box sits at 168 in either case.
    d.add(0, 204, smartwork ? QStringLiteral("&OK        ") : QStringLiteral("&OK      "), 8);
    const int abbruch = d.add(150, 204, smartwork ? QStringLiteral("&Abbruch   ") : QStringLiteral("&Abbruch "), 7);
    const int knopf = d.doit();
    // The settings are read only after this test, so a cancel leaves all of them as they were.
    if (knopf == abbruch || knopf <= 0)
        return false;
    hoeheneinheit = d.gettxt(einheit);
    d.getdoub(abstand, importabstand);
    d.getdoub(links, importabstandlinks);
    // Written as a negated comparison so that NaN is caught as well: 0.5, a negative number and
    // NaN all become 1, which keeps neighbouring profiles apart.
    if (!(importabstand > 1))
        importabstand = 1.0;
    if (!(importabstandlinks > 1))
        importabstandlinks = 1.0;
    importunterenrandausrichten = d.getbool56(unten);
    importrechtenrandanpassen = d.getbool56(rechts);
    if (klammer)
        importklammertextentfernen = d.getbool56(klammer);
    importmehreredateien = d.getbool56(mehrere);
    return true;
}

bool importdateienwaehlen(const QString& muster0, QString& muster, QString& name, QString& mehrfachmuster,
                          QStringList& dateien)
{
    // An empty muster marks the first use and gives all three names their start value. Later calls
    // go on with what the caller has kept in them.
    if (muster.isEmpty())
        muster = name = mehrfachmuster = programmverzeichnis + muster0;
    dateien.clear();
    if (importmehreredateien == JA)
        return dateienoeffnendialog(mehrfachmuster, dateien) && !dateien.isEmpty();
    if (!dateioeffnendialog(muster, name))
        return false;
    // A single choice is returned as a list of one, so the caller can loop over dateien in both
    // modes.
    dateien << name;
    return true;
}

// With the start values 4 and 10, the objects 1, 2 and 3 stand at 4, 14 and 24.
double importxpos(int n, double vorher) { return n == 1 ? importabstandlinks : vorher + importabstand; }

namespace
{

/// Lower edge and right border from the least level and the greatest x
/// of the new objects (none: nothing changes).
void platzieren(bool neue, double unterstes, double rechtestes)
{
    if (!neue)
        return;
    // Sets the edge one unit below the lowest new object, whatever it was before: a lowest level
    // of 92.5 gives 91.5.
    if (importunterenrandausrichten == JA)
        unterebildrand = unterstes - 1;
    // The right border only moves outwards. With the farthest object at 24, a border of 20 becomes
    // 29, while one of 27 stays.
    if (importrechtenrandanpassen == JA && rechtestes > rechterrand)
        rechterrand = rechtestes + 5;
}

} // namespace

void profileplatzieren(int erstes)
{
    double unterstes = 0, rechtestes = 0;
    for (int n = erstes; n <= anzbohrprofile; ++n) {
        const rks& p = *bohrprofile[n];
        // A profile without layers reaches down to its top.
        const double unten = p.myhoehe - (p.schct > 0 ? p.lage(p.schct).tiefe : 0.0f);
        // The first object sets both extremes. Starting the comparison from 0 would make 0 the
        // lowest level for profiles that end at, say, 92.
        unterstes = n == erstes ? unten : std::min(unterstes, unten);
        rechtestes = n == erstes ? p.xpos : std::max(rechtestes, double(p.xpos));
    }
    platzieren(erstes <= anzbohrprofile, unterstes, rechtestes);
}

void sondierungenplatzieren(int erstes)
{
    double unterstes = 0, rechtestes = 0;
    for (int n = erstes; n <= anzrammsondierungen; ++n) {
        const lrs& q = *rammsondierungen[n];
        unterstes = n == erstes ? q.myhoehe - q.szt : std::min(unterstes, double(q.myhoehe - q.szt));
        rechtestes = n == erstes ? q.xpos : std::max(rechtestes, double(q.xpos));
    }
    // If erstes lies beyond the last sounding, nothing was added and the borders stay.
    platzieren(erstes <= anzrammsondierungen, unterstes, rechtestes);
}

bool importzahl(const QString& text, double& wert, bool nullsetzen)
{
    double w = 0;
    // Parses into a local, so wert changes only on success or, with nullsetzen, to 0. NaN fails
    // the comparison and is rejected like a number beyond the limit.
    if (textzureal(text, w) && std::fabs(w) <= kRealeingabegrenze) {
        wert = w;
        return true;
    }
    if (nullsetzen)
        wert = 0;
    return false;
}

QString septextfeld(QString text)
{
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    text.replace(QLatin1Char('\''), QChar(0x00B4));
    return text;
}

rks* importprofil(const QString& bez, double hoehe, const QStringList& schichttexte)
{
    const int n = anzbohrprofile + 1;
    // The limit is tested before the array is indexed. A slot left over from an earlier failed
    // call is used again instead of being created anew.
    if (n > kProfileMax || (!bohrprofile[n] && !erzeugerks(n)))
        return nullptr;
    rks& p = *bohrprofile[n];
    setzerksgrundwerte(p);
    if (!reserviereschichten(p, int(schichttexte.size())))
        return nullptr;
    // Raised only after the layers are reserved, so a failed call leaves the count unchanged and
    // no half-built profile is counted.
    anzbohrprofile = n;
    p.bez = bez;
    p.myhoehe = float(hoehe);
    p.hoehetext = realzutext(1, 2, hoehe) + QLatin1Char(' ') + hoeheneinheit;
    // Continues from the last profile present, including those loaded before this import: after
    // one at 24 the next stands at 34 with a spacing of 10.
    p.xpos = float(importxpos(n, n > 1 ? bohrprofile[n - 1]->xpos : 0));
    p.schct = int(schichttexte.size());
    for (int j = 1; j <= p.schct; ++j) {
        p.sepdat->setzemitsepkurz(j, JA);
        // Layers count from 1, the text list from 0. The text has to be stored before
        // interpretiereschicht, which is given the stored form.
        p.sepdat->setsep(j, schichttexte[j - 1]);
        interpretiereschicht(p, j, p.sepdat->getsep(j));
    }
    return &p;
}
