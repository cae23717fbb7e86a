/*
 * Manages a table of fill patterns, each with a colour, a tiling switch and a picture, and paints
 * them into boxes or clipped areas. bodencreate has to run first, because it sets the paths and
 * the accepted first lines that reading and writing rely on. Definition files and document blocks
 * are parsed completely into a temporary list before the table changes; the pictures are then
 * looked up in the pattern folder and loaded. Painting takes two calls, one for the colour and one
 * for the picture, and borrows global drawing state that it puts back.
 */
#include "graphics/boden.h"

#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/stift.h"
#include "platform/folders.h"

#include <QFileInfo>

#include <cmath>

tboden boden;

namespace
{

// Most tiles one area receives; more means a tile far too small for the
// area (a damaged picture size), not a drawing.
constexpr double kMaxTiles = 100000;

QStringList felder(const QString& zeile)
{
    return blanktabgetrennt(zeile);
}

bool istmaske(const QString& name) { return name.contains(QLatin1Char('*')); }

// A stored name that is a plain file name: no folder part, not "." or "..".
bool einfachername(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

// One entry as read from a definition file or block.
struct Eintrag {
    bool mitfarbe = false; // the line carried a colour
    // These defaults remain for format 0, whose entries have no number line; format 1 replaces
    // just m.
    quint8 r = 255, g = 255, b = 255, m = JA;
    QString name;
};

// Reads four numbers for format 2 and one otherwise; further fields are ignored. "255  240  200
// 5" gives r 255, g 240, b 200 and m 5.
bool zahlenlesen(const QString& zeile, qint32 format, Eintrag& e)
{
    const QStringList f = felder(zeile);
    const int noetig = format == 2 ? 4 : 1;
    if (f.size() < noetig)
        return false;
    qint32 w[4] = {0, 0, 0, 0};
    // The range is tested before the narrowing to quint8, where 256 would turn into 0. Until all
    // numbers pass, e stays as it was.
    for (int k = 0; k < noetig; ++k)
        if (!parseFileInt(f[k], w[k]) || w[k] < 0 || w[k] > 255)
            return false;
    if (format == 2) {
        e.mitfarbe = true;
        e.r = quint8(w[0]);
        e.g = quint8(w[1]);
        e.b = quint8(w[2]);
        e.m = quint8(w[3]);
    } else {
        e.m = quint8(w[0]);
    }
    return true;
}

// Sets the clip region back to the plot window after a tile was clipped to its box.
void plotclip()
{
    setzeclipbereich(plotfenster.links, plotfenster.oben, plotfenster.breite, plotfenster.hoehe);
}

} // namespace

tboden::tboden() = default;

void tboden::bodencreate(const QString& newname, const QString& newordner)
{
    name = newname;
    ordner = newordner;
    dateipfad = programmverzeichnis + ordner + QStringLiteral("/*.bmp");
    // Entries count from 1 like the pattern numbers; index 0 of the arrays stays unused.
    for (qint32 i = 1; i <= kSoilPatternCount; ++i) {
        r[i] = g[i] = b[i] = 255;
        muster[i] = JA;
        cbitmap[i].reset();
        breite[i] = hoehe[i] = 0;
        dateiname[i] = kleinbuchstaben(dateipfad);
    }
    einstname = einstpfad = programmverzeichnis + name + QStringLiteral(".bit");
    kennungeinst0 = kBodenKennung0;
    kennungeinst1 = kBodenKennung1;
    kennungeinst2 = kBodenKennung2;
}

QString tboden::musterordner() const { return programmverzeichnis + ordner + QLatin1Char('/'); }

QString tboden::getdateiname(qint32 iboden) const
{
    if (iboden < 1 || iboden > kSoilPatternCount)
        return QString();
    return kleinbuchstaben(dateiname[iboden]);
}

QString tboden::musterdatei(const QString& gespeichert) const
{
    const QString n = gespeichert.trimmed();
    if (!einfachername(n))
        return QString();
    // Names are kept in lower case while the file on disk may be spelled otherwise, so "sand.bmp"
    // must also find "Sand.BMP".
    const QString pfad = platform::findFileIgnoringCase(musterordner(), n);
    return !pfad.isEmpty() && QFileInfo(pfad).isFile() ? pfad : QString();
}

// Names, colours and tiling switches stay; only the pictures and their sizes go.
void tboden::bitmapsfreigeben()
{
    for (qint32 i = 1; i <= kSoilPatternCount; ++i) {
        cbitmap[i].reset();
        breite[i] = hoehe[i] = 0;
    }
}

bool tboden::ladebitmap(bool mitwarn, qint32 i, const QString& datei)
{
    // Returns before anything is touched, so a picture already in the entry stays, unlike with a
    // missing file, which clears it.
    if (i < 1 || i > kSoilPatternCount || istmaske(datei))
        return false;
    if (dateivorhanden(datei) && QFileInfo(datei).isFile()) {
        auto bild = std::make_unique<tbittmap>(QStringLiteral("QUOR"));
        bild->ladedatei(datei, 1, 100);
        bild->setzebitmaptransparent(JA);
        bild->setzemitrahmen(NEIN);
        // The sizes are read before the move, after which bild is null.
        hoehe[i] = bild->geturhoehe();
        breite[i] = bild->geturbreite();
        cbitmap[i] = std::move(bild);
        setzesanduhr(0);
        return true;
    }
    if (mitwarn)
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Bitmap-Datei:|") + datei + QStringLiteral("|nicht vorhanden!|"),
                          QStringLiteral("  OK  |"), 0, 1);
    cbitmap[i].reset();
    breite[i] = hoehe[i] = 0;
    return false;
}

// i must lie in 1..kSoilPatternCount, as the branch for a missing picture writes to the entry
// directly.
bool tboden::eintragladen(bool mitwarn, qint32 i, const QString& gespeichert)
{
    if (istmaske(gespeichert))
        return false;
    const QString pfad = musterdatei(gespeichert);
    if (!pfad.isEmpty())
        return ladebitmap(mitwarn, i, pfad);
    // Missing, or not a plain name inside the pattern folder: reported as
    // missing and never opened.
    if (mitwarn)
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Bitmap-Datei:|") + musterordner() + gespeichert +
                              QStringLiteral("|nicht vorhanden!|"),
                          QStringLiteral("  OK  |"), 0, 1);
    cbitmap[i].reset();
    breite[i] = hoehe[i] = 0;
    return false;
}

// The order of the four numbers must match what zahlenlesen expects for format 2. A fresh entry
// gives "255  255  255  5".
QString tboden::zahlenzeile(qint32 i) const
{
    return QStringLiteral("%1  %2  %3  %4").arg(r[i]).arg(g[i]).arg(b[i]).arg(muster[i]);
}

bool tboden::bitdateilesen(const QString& datei, bool mitwarn, bool weiss, QString& fehler)
{
    TextFileReader f;
    if (!oeffnetextlesen(f, datei, 1)) {
        fehler = f.errorMessage();
        return false;
    }
    return bitdateilesen(f, mitwarn, weiss, fehler);
}

bool tboden::bitdateilesen(TextFileReader& f, bool mitwarn, bool weiss, QString& fehler)
{
    const QString ungeeignet = QStringLiteral("Datei ungeeignet !");
    QString zeile;
    if (!f.readLine(zeile)) {
        fehler = ungeeignet;
        return false;
    }
    qint32 format;
    // The first line must match exactly and decides the layout: format 0 has one line per entry,
    // the name; formats 1 and 2 have a number line before it.
    if (zeile == kennungeinst0)
        format = 0;
    else if (zeile == kennungeinst1)
        format = 1;
    else if (zeile == kennungeinst2)
        format = 2;
    else {
        fehler = ungeeignet;
        return false;
    }
    // The whole file is checked before anything changes.
    std::vector<Eintrag> eintraege;
    while (!f.atEnd()) {
        Eintrag e;
        if (format > 0) {
            f.readLine(zeile);
            // A blank number line ends the list only when nothing follows; anywhere else it goes
            // on to zahlenlesen.
            if (zeile.trimmed().isEmpty() && f.atEnd())
                break; // a blank last line
            if (!zahlenlesen(zeile, format, e)) {
                fehler = ungeeignet;
                return false;
            }
            if (!f.readLine(e.name)) {
                fehler = ungeeignet;
                return false;
            }
        } else {
            f.readLine(e.name);
        }
        // Tested before the entry is added: 99 entries fit, and a 100th refuses the whole file.
        if (eintraege.size() >= size_t(kSoilPatternCount)) {
            fehler = ungeeignet;
            return false;
        }
        eintraege.push_back(e);
    }
    // From here on the file is accepted and the table may change.
    datenformat = format;
    if (weiss)
        bitmapsfreigeben();
    for (size_t k = 0; k < eintraege.size(); ++k) {
        const qint32 i = qint32(k) + 1;
        const Eintrag& e = eintraege[k];
        if (e.mitfarbe) {
            r[i] = e.r, g[i] = e.g, b[i] = e.b;
        } else if (weiss) {
            r[i] = g[i] = b[i] = 255;
        }
        muster[i] = e.m;
        dateiname[i] = kleinbuchstaben(e.name);
        const QString n = dateiname[i].trimmed();
        if (n.isEmpty())
            continue;
        // A mask also returns false here, so a stored mask or a missing picture leaves an empty
        // name, and the next save writes an empty line for it.
        if (!eintragladen(mitwarn, i, n))
            dateiname[i].clear();
    }
    setzesanduhr(0);
    return true;
}

// Reads with weiss off, so formats 0 and 1 leave the colours already in the table.
bool tboden::bitmapsladen(bool mitwarn)
{
    if (!dateivorhanden(einstname)) {
        if (mitwarn)
            meldungsbox(QStringLiteral("Fehler"),
                        QStringLiteral("Datei ") + einstname + QStringLiteral("|") +
                            QStringLiteral("mit der Bitmapdefinition nicht gefunden !|Keine Gefahr !!|"),
                        QStringLiteral("  OK     |"), 0, 1);
        return false;
    }
    QString fehler;
    // A file of another kind is passed over silently here.
    return bitdateilesen(einstname, true, false, fehler);
}

// Writes format 2 whatever format was read last, so a table from an older file gains its colour
// lines on saving.
bool tboden::bitdateischreiben(const QString& datei, QString& fehler, QString* ohneplatz)
{
    TextFileWriter f;
    if (!oeffnetextschreiben(f, datei)) {
        fehler = f.errorString();
        return false;
    }
    f.writeLine(kennungeinst2);
    for (qint32 i = 1; i <= kSoilPatternCount; ++i) {
        f.writeLine(zahlenzeile(i));
        // A mask only marks an empty entry; it is not a name to store.
        f.writeLine(istmaske(dateiname[i]) ? QString() : kleinbuchstaben(dateiname[i]));
    }
    // The names in memory are put into lower case only after the commit succeeded; a failed write
    // leaves the table as it was.
    if (!f.commit()) {
        fehler = f.errorString();
        return false;
    }
    if (ohneplatz)
        *ohneplatz = f.unmappedText();
    for (qint32 i = 1; i <= kSoilPatternCount; ++i)
        if (!istmaske(dateiname[i]))
            dateiname[i] = kleinbuchstaben(dateiname[i]);
    return true;
}

bool tboden::bitmapsdateiladen()
{
    if (!dateioeffnendialog(einstpfad, einstname))
        return false;
    QString fehler;
    // Unlike the read at start, this one warns about missing pictures and drops the old pictures
    // and colours first.
    if (bitdateilesen(einstname, true, true, fehler))
        return true;
    meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"),
                      QStringLiteral("  OK  |"), 0, 1);
    return false;
}

bool tboden::bitmapsdateispeichern()
{
    if (!dateispeicherndialog(einstpfad, einstname))
        return false;
    QString fehler, ohneplatz;
    if (bitdateischreiben(einstname, fehler, &ohneplatz)) {
        ohneplatzmelden(ohneplatz);
        return true;
    }
    meldungsboxmitton(QStringLiteral("Fehler"),
                      QStringLiteral("Fehler beim Schreiben der Datei|") + einstname + QStringLiteral("|"),
                      QStringLiteral("OK      |"), 0, 1);
    return false;
}

void tboden::holergb(qint32 nr, quint8& newr, quint8& newg, quint8& newb) const
{
    if (nr < 1 || nr > kSoilPatternCount)
        return;
    newr = r[nr];
    newg = g[nr];
    newb = b[nr];
}

// All 99 entries are written, empty ones too, which gives the fixed 1 + 2 * 99 = 199 lines that
// load counts on.
QStringList tboden::blockzeilen() const
{
    QStringList z{QString::number(kSoilPatternCount)};
    for (qint32 i = 1; i <= kSoilPatternCount; ++i) {
        z << zahlenzeile(i);
        z << (istmaske(dateiname[i]) ? QString() : kleinbuchstaben(dateiname[i]));
    }
    return z;
}

void tboden::save(TextFileWriter& f) const
{
    for (const QString& z : blockzeilen())
        f.writeLine(z);
}

bool tboden::load(TextFileReader& f)
{
    QString zeile;
    if (!f.readLine(zeile))
        return false;
    qint32 n = 0;
    if (!parseFileInt(zeile, n) || n < 0 || n > kSoilPatternCount) {
        f.setError(QStringLiteral("Zu viele Bodenmuster (höchstens %1)").arg(kSoilPatternCount));
        return false;
    }
    // Entries are collected here first, so a malformed or short block returns before the table is
    // touched.
    std::vector<Eintrag> eintraege(static_cast<size_t>(n));
    for (Eintrag& e : eintraege) {
        if (!f.readLine(zeile))
            return false;
        if (!zahlenlesen(zeile, 2, e)) {
            f.setError(QStringLiteral("Bodenmuster: Farbe und Musterschalter erwartet"));
            return false;
        }
        if (!f.readLine(e.name))
            return false;
    }
    // Skips the line pairs of unused entries so the reader ends behind the block. For n = 60 that
    // is 39 pairs: 1 + 120 + 78 = 199 lines.
    for (qint32 k = n; k < kSoilPatternCount; ++k)
        if (!f.readLine(zeile) || !f.readLine(zeile))
            return false;
    for (qint32 i = 1; i <= n; ++i) {
        const Eintrag& e = eintraege[size_t(i - 1)];
        // The old picture goes first, as an entry with a blank name loads nothing that would
        // replace it.
        cbitmap[i].reset();
        breite[i] = hoehe[i] = 0;
        r[i] = e.r, g[i] = e.g, b[i] = e.b;
        muster[i] = e.m;
        dateiname[i] = e.name;
        // Missing pictures are not reported while a document loads; their names are just emptied.
        if (!e.name.trimmed().isEmpty() && !eintragladen(false, i, e.name.trimmed()))
            dateiname[i].clear();
    }
    return true;
}

// zuerstfarbe picks the pass: true fills the colour, false draws the picture, so the colour call
// must come first. rx, ry is the upper left corner and rh runs downwards. The result is false only
// after an abort; having nothing to draw still gives true.
bool tboden::paint(bool mitfarbe, bool mitbitmap, bool zuerstfarbe, bool bin_kein_polygon, qint32 ic,
                   qint32 iboden, double rx, double ry, double rb, double rh)
{
    if (iboden < 1 || iboden > kSoilPatternCount)
        return true;
    // ic 1 keeps the left half of the box and ic 2 the right half. With rx = 10, rb = 8 and equal
    // factors they cover 10..14 and 14..18.
    if (ic == 1) {
        rb = rb / 2;
    } else if (ic == 2) {
        // The shift needs the full width, so it comes before rb is halved.
        rx = rx + (rb / 2) * yfaktor / xfaktor;
        rb = rb / 2;
    }
    // rb is measured in y units: with yfaktor 2 and xfaktor 4, an rb of 8 spans 4 x units.
    const double breitex = rb * yfaktor / xfaktor; // the box's width in user x units
    if (zuerstfarbe) {
        const rcolor_ext alt = farbtabelle[1];
        // fuellerechteck takes a colour index, so slot 1 is lent to the pattern colour and
        // restored right after.
        farbtabelle[1] = {r[iboden], g[iboden], b[iboden]};
        if (mitfarbe)
            fuellerechteck(1, rx, ry, rx + breitex, ry - rh);
        farbtabelle[1] = alt;
        return true;
    }
    tbittmap* bild = cbitmap[iboden].get();
    // A width of 0 also ends here, before it becomes the divisor below.
    if (!mitbitmap || !bild || breite[iboden] <= 0)
        return true;
    // A tile spans the box width and keeps the picture's proportions: 200 x 100 pixels at rb = 8
    // give th = 4. Stretched, one tile fills the whole height.
    const double th = muster[iboden] == JA ? hoehe[iboden] * rb / breite[iboden] : rh;
    // With th = 0 the loop below would never advance.
    if (rb == 0 || rh == 0 || th == 0 || !std::isfinite(th) || std::abs(rh / th) > kMaxTiles)
        return true;
    const std::optional<OutputDevice> geraet = aktuellesgeraet();
    if (!geraet)
        return true;
    // positn in the tile loop moves the current position; zurueck restores it after the last tile
    // and after an abort alike.
    const long double xa = xaktuell, ya = yaktuell;
    const double xl = xletzt, yl = yletzt;
    auto zurueck = [&] {
        xaktuell = xa;
        yaktuell = ya;
        xletzt = xl;
        yletzt = yl;
    };
    // The plot file gets a single record with outline, colour and tile height instead of separate
    // tiles, so the loop is not entered.
    if (*geraet == OutputDevice::PlotFile) {
        KernelPatternArea flaeche;
        initpoly(flaeche.umriss);
        const qint32 n = clipanzahl();
        if (!bin_kein_polygon && n > 0) {
            for (qint32 i = 1; i <= n && i <= kMaxFillPoints; ++i) {
                double px, py;
                clippunkt(i, px, py);
                ++flaeche.umriss.anz;
                flaeche.umriss.poly[flaeche.umriss.anz] = {rundeint(px), rundeint(py)};
            }
        } else {
            // Without a clip polygon the box itself is the area, so that the
            // record still says where the pattern lies.
            addpoly(flaeche.umriss, rx, ry);
            addpoly(flaeche.umriss, rx + breitex, ry);
            addpoly(flaeche.umriss, rx + breitex, ry - rh);
            addpoly(flaeche.umriss, rx, ry - rh);
        }
        flaeche.farbe = {r[iboden], g[iboden], b[iboden]};
        // From user to device coordinates: with xweltmin 0, xfaktor 4 and xgeraetlinks 10, an rx
        // of 5 becomes 30.
        flaeche.x = (rx - xweltmin) * xfaktor + xgeraetlinks;
        flaeche.y = (ry - yweltmin) * yfaktor + ygeraetunten;
        // rb is already in y units, so yfaktor alone gives the device width, the same as breitex *
        // xfaktor.
        flaeche.breite = rb * yfaktor;
        flaeche.kachelhoehe = th * yfaktor;
        flaeche.transparent = bild->getbitmaptransparent();
        flaeche.dateiname = bild->getdateiname();
        if (KernelDevice* d = kernelgeraet(*geraet))
            d->patternArea(flaeche);
        return true;
    }
    bool ergebnis = true;
    // Tiles run from the top down; rh = 10 and th = 4 give offsets 0, 4 and 8.
    for (double yoff = 0; yoff < rh; yoff += th) {
        positn(rx, ry - yoff);
        switch (*geraet) {
        case OutputDevice::TextTrace:
            if (KernelDevice* d = kernelgeraet(*geraet))
                d->patternTile(rx, ry - yoff, rb, std::min(th, rh - yoff), bild->getdateiname());
            break;
        case OutputDevice::DrawingCapture: {
            // The last tile is cut to what is left of the box: at offset 8 of 10, h is 2 instead
            // of 4.
            const double h = std::min(th, rh - yoff);
            bild->putrx(rx);
            bild->putry(ry - yoff);
            bild->putrb(breitex);
            bild->putrh(h);
            if (bin_kein_polygon)
                bild->setzecliprechteck(rx, ry, rx + breitex, ry - rh);
            // A remainder of at most 35 % of a tile is left out: with th = 4, a rest of 2 is drawn
            // and a rest of 1 is not.
            if (h > 0.35 * th)
                bild->paintfuerquor(1);
            break;
        }
        case OutputDevice::Screen:
        case OutputDevice::Printer:
        case OutputDevice::Dxf:
        case OutputDevice::PlotFile:
            bild->putrx(rx);
            bild->putry(ry - yoff);
            bild->putrb(breitex);
            // The full tile height is passed even for the last tile; the clip rectangle, or the
            // caller's polygon, has to cut what hangs over.
            bild->putrh(th);
            if (bin_kein_polygon)
                bild->setzecliprechteck(rx, ry, rx + breitex, ry - rh);
            bild->paintfuerquor(1);
            // The pixel rectangle is taken over for screen and printer only; on other devices the
            // previous values stay.
            if (*geraet == OutputDevice::Screen || *geraet == OutputDevice::Printer) {
                aktx = bild->aktx;
                akty = bild->akty;
                aktbreite = bild->aktbreite;
                akthoehe = bild->akthoehe;
            }
            break;
        }
        // Undone after each tile, so the box clip does not carry over to later drawing; a caller's
        // polygon is left alone.
        if (bin_kein_polygon)
            plotclip();
        // Asked once per tile, so a long fill can be stopped midway; tiles already drawn stay.
        if (pruefeabbruchrechtsklick()) {
            ergebnis = false;
            break;
        }
    }
    zurueck();
    return ergebnis;
}
