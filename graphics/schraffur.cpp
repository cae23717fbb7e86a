/*
 * Keeps a table of hatchings, each with colour, dash, angle, spacing, offset and pen width, stores
 * it as text and paints boxes from it. The table travels either as a settings file of its own or
 * as a block inside a larger file; both use the same entry line, so eintragszeile and eintraglesen
 * must change together. Readers fill a copy and take it over once the input has proved valid.
 * Entries count from 1, and create has to run before settings files are used, since it sets their
 * path and identifier. A box is painted in two calls of paintkasten, colour first and hatching
 * second.
 */
#include "graphics/schraffur.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/schraff.h"
#include "graphics/stift.h"


tschraffur schraffur;

namespace
{

QStringList felder(const QString& zeile)
{
    return blanktabgetrennt(zeile);
}

} // namespace

tschraffur::tschraffur() { nullen(); }

// Separate from the constructor because the path is built from program globals, which a global
// object can't count on while it is being constructed.
void tschraffur::create()
{
    nullen();
    einstname = einstpfad = programmverzeichnis + programmname + QStringLiteral(".srf");
    kennungeinst0 = kSchraffurKennung;
}

void tschraffur::nullen()
{
    for (qint32 i = 1; i <= kHatchingCount; ++i) {
        r[i] = g[i] = b[i] = 225;
        laengestrichel[i] = 4;
        // Integer division gives ten entries in a row the same angle: 1 to 10 get 0, 11 to 20 get
        // 10. Entry 14 thus has angle 10, dash type 1 and pen width 0.2.
        neig[i] = 10 * ((i - 1) / 10);
        dabstd[i] = 0;
        abstd[i] = 4;
        artstrichel[i] = (i - 1) % 4;
        ipenw[i] = artstrichel[i] == 3 ? 0.5f : 0.2f;
    }
}

QString tschraffur::eintragszeile(qint32 i) const
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(laengestrichel[i])
        .arg(realzutext(0, 2, double(ipenw[i])))
        .arg(artstrichel[i])
        .arg(neig[i])
        .arg(abstd[i])
        .arg(dabstd[i])
        .arg(r[i])
        .arg(g[i])
        .arg(b[i]);
}

// Checks the whole line before it writes to ziel, so a bad line changes nothing. The index i isn't
// checked; callers must keep it within 1 to kHatchingCount. Fields after the ninth are ignored.
bool tschraffur::eintraglesen(const QString& zeile, tschraffur& ziel, qint32 i)
{
    const QStringList f = felder(zeile);
    if (f.size() < 9)
        return false;
    qint32 ganz[8];
    double breite = 0;
    // Field 1 is missing from the list because the pen width is the one value read as a real
    // number.
    const int ganzfeld[8] = {0, 2, 3, 4, 5, 6, 7, 8};
    for (int k = 0; k < 8; ++k)
        if (!parseFileInt(f[ganzfeld[k]], ganz[k]))
            return false;
    if (!parseFileReal(f[1], breite) || std::abs(breite) > 1e6)
        return false;
    // Colours are tested before the narrowing to quint8, which would otherwise turn 256 into 0
    // unnoticed.
    for (int k = 5; k < 8; ++k)
        if (ganz[k] < 0 || ganz[k] > 255)
            return false;
    ziel.laengestrichel[i] = ganz[0];
    ziel.ipenw[i] = float(breite);
    ziel.artstrichel[i] = ganz[1];
    ziel.neig[i] = ganz[2];
    ziel.abstd[i] = ganz[3];
    ziel.dabstd[i] = ganz[4];
    ziel.r[i] = quint8(ganz[5]);
    ziel.g[i] = quint8(ganz[6]);
    ziel.b[i] = quint8(ganz[7]);
    return true;
}

bool tschraffur::einstdateilesen(const QString& name, QString& fehler)
{
    TextFileReader datei;
    if (!oeffnetextlesen(datei, name, 1)) {
        fehler = datei.errorMessage();
        return false;
    }
    return einstdateilesen(datei, fehler);
}

bool tschraffur::einstdateilesen(TextFileReader& datei, QString& fehler)
{
    const QString ungeeignet = QStringLiteral("Datei ungeeignet !");
    QString zeile;
    // The identifier must match exactly; the second line, the column heading, is read but not
    // compared.
    if (!datei.readLine(zeile) || zeile != kennungeinst0 || !datei.readLine(zeile)) {
        fehler = ungeeignet;
        return false;
    }
    // Everything is read into a copy first: a damaged line leaves the table
    // as it was.
    tschraffur neu = *this;
    // A file with fewer entries is accepted, and the rest of the table keeps its present values.
    qint32 i = 0;
    while (!datei.atEnd()) {
        datei.readLine(zeile);
        if (zeile.trimmed().isEmpty()) {
            // Blank lines may only trail the entries.
            while (!datei.atEnd())
                if (!datei.readLine().trimmed().isEmpty()) {
                    fehler = ungeeignet;
                    return false;
                }
            break;
        }
        // The count is tested first, so eintraglesen never gets an index past the table.
        if (++i > kHatchingCount || !eintraglesen(zeile, neu, i)) {
            fehler = ungeeignet;
            return false;
        }
    }
    *this = neu;
    return true;
}

bool tschraffur::einstdateischreiben(const QString& name, QString& fehler)
{
    TextFileWriter datei;
    if (!oeffnetextschreiben(datei, name)) {
        fehler = datei.errorString();
        return false;
    }
    datei.writeLine(kennungeinst0);
    datei.writeLine(kSchraffurKopf);
    for (qint32 i = 1; i <= kHatchingCount; ++i)
        datei.writeLine(eintragszeile(i));
    // Success is reported only after commit, so a failure there reaches the caller too.
    if (!datei.commit()) {
        fehler = datei.errorString();
        return false;
    }
    return true;
}

// With autom the last known file is loaded silently: no dialog, no message, and a missing file
// just gives false. Otherwise the user picks the file and is told of a failure.
bool tschraffur::einstladen(bool autom)
{
    QString name = einstname;
    if (autom) {
        if (!dateivorhanden(einstname))
            return false;
    } else if (!dateioeffnendialog(einstpfad, einstname)) {
        return false;
    } else {
        // The dialog may have changed einstname, so the copy made above is out of date.
        name = einstname;
    }
    QString fehler;
    if (einstdateilesen(name, fehler))
        return true;
    if (!autom)
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"),
                          QStringLiteral("  OK  |"), 0, 1);
    return false;
}

bool tschraffur::einstspeichern()
{
    if (!dateispeicherndialog(einstpfad, einstname))
        return false;
    QString fehler;
    if (einstdateischreiben(einstname, fehler))
        return true;
    meldungsboxmitton(QStringLiteral("Fehler"),
                      QStringLiteral("Fehler beim Schreiben der Datei|") + einstname + QStringLiteral("|"),
                      QStringLiteral("OK      |"), 0, 1);
    return false;
}

// The count line comes first because load reads it to learn how many entries are valid.
QStringList tschraffur::blockzeilen() const
{
    QStringList z{QString::number(kHatchingCount)};
    for (qint32 i = 1; i <= kHatchingCount; ++i)
        z << eintragszeile(i);
    return z;
}

void tschraffur::save(TextFileWriter& f) const
{
    for (const QString& z : blockzeilen())
        f.writeLine(z);
}

bool tschraffur::load(TextFileReader& f)
{
    QString zeile;
    if (!f.readLine(zeile))
        return false;
    qint32 n = 0;
    // A negative or unreadable count ends with the same message as one that is too large.
    if (!parseFileInt(zeile, n) || n < 0 || n > kHatchingCount) {
        f.setError(QStringLiteral("Zu viele Schraffuren (höchstens %1)").arg(kHatchingCount));
        return false;
    }
    tschraffur neu = *this;
    for (qint32 i = 1; i <= n; ++i) {
        if (!f.readLine(zeile))
            return false;
        if (!eintraglesen(zeile, neu, i)) {
            f.setError(QStringLiteral("Schraffur %1: Zahlen erwartet").arg(i));
            return false;
        }
    }
    // The block has a fixed length of kHatchingCount lines after the count. With n = 10 the
    // remaining lines are read and dropped, so that the reader stands right behind the block for
    // whatever follows.
    for (qint32 i = n; i < kHatchingCount; ++i)
        if (!f.readLine(zeile))
            return false;
    *this = neu;
    return true;
}

void tschraffur::holergb(qint32 nr, quint8& newr, quint8& newg, quint8& newb) const
{
    // An unknown number leaves the caller's colours untouched, so they should be preset.
    if (nr < 1 || nr > kHatchingCount)
        return;
    newr = r[nr];
    newg = g[nr];
    newb = b[nr];
}

// Paints one pass of a box: with zuerstfarbe the colour, otherwise the hatching. ic 1 takes the
// left half, ic 2 the right half, other values the whole width. False means that iscrf names no
// entry.
bool tschraffur::paintkasten(bool mitclippen, bool mitfarbe, bool mitschraffur, bool zuerstfarbe, qint32 ic,
                             qint32 iscrf, double rx, double ry, double rb, double rh)
{
    double mx, my;
    holemassstab(mx, my);
    const double u = mx / my;
    if (ic == 1) {
        rb = rb / 2;
    } else if (ic == 2) {
        // rb is in y units, so the shift to the right half is converted to x: rb = 20 moves rx by
        // 10 * yfaktor / xfaktor.
        rx = rx + (rb / 2) * yfaktor / xfaktor;
        rb = rb / 2;
    }
    // The hatch rectangle follows the half being painted, so that a half box
    // is hatched only inside itself.
    const double q = u * rb;
    if (iscrf < 1 || iscrf > kHatchingCount)
        return false;
    if (zuerstfarbe) {
        // Colour entry 1 is lent to the fill and restored before returning.
        const rcolor_ext alt = farbtabelle[1];
        farbtabelle[1] = {r[iscrf], g[iscrf], b[iscrf]};
        if (mitfarbe)
            fuellerechteck(1, rx, ry, rx + rb * yfaktor / xfaktor, ry - rh);
        farbtabelle[1] = alt;
        return true;
    }
    // The number of the current pen is kept, because setzestiftdirekt replaces the pen; pen and
    // dash type are reset at the end, even if nothing was hatched.
    const qint32 stift = aktstiftnr;
    if (mitschraffur) {
        // One polygon serves every box: a profile hatches thousands of them,
        // and its arrays keep their memory from box to box.
        static tschraff kasten;
        // The polygon is static and still holds the last box, so it has to be emptied first.
        kasten.leeren();
        kasten.add(rx, ry - rh);
        kasten.add(rx + q, ry - rh);
        kasten.add(rx + q, ry);
        kasten.add(rx, ry);
        kasten.add(rx, ry);
        setstrichelung(artstrichel[iscrf], laengestrichel[iscrf]);
        setzestiftdirekt(0, 0, 0, ipenw[iscrf]);
        kasten.schraffieren(neig[iscrf], abstd[iscrf], dabstd[iscrf]);
    }
    setstrichelung(0, laengestrichel[iscrf]);
    setzestift(stift);
    return true;
}
