/*
 * Manages the font descriptions of the character slots and the measurements taken from them. A
 * description enters a slot as the default, from the font dialog, from a three-line font block or
 * through setzeschrift; the last three clear the slot's gueltig flag when the measured widths may
 * no longer fit. berechnezeichenbreiten does the measuring and returns at once while the flag is
 * set, so code that changes a description must clear it. setzeschrift and gibzeichensatzfrei also
 * update the slot's entry in zeichensaetze.
 */
#include "graphics/schriften.h"

#include "base/globale.h"
#include "graphics/zeichensatz.h"

#include <QRegularExpression>

std::array<std::optional<platform::LogFont>, 26> schriftarten;
std::array<tschriftmetrik, 26> schriftmetriken;
std::array<platform::LogFont, 26> kernelschrift;
std::optional<platform::LogFont> gemerkteschrift;
QStringList schriftliste;

namespace
{

// Has to pass before a slot number is cast to size_t, where a negative number would become a huge
// index.
bool gueltigerslot(int n) { return n >= 0 && n < kZeichensatzAnzahl; }

// The fields that decide whether a slot must be measured again.
bool gleichgemessen(const platform::LogFont& a, const platform::LogFont& b)
{
    // The height is left out because measuring replaces it with kMesshoehe; a changed size alone
    // thus keeps the widths.
    return a.width == b.width && a.escapement == b.escapement && a.orientation == b.orientation &&
           a.weight == b.weight && a.italic == b.italic && a.underline == b.underline &&
           a.strikeOut == b.strikeOut && a.charSet == b.charSet && a.outPrecision == b.outPrecision &&
           a.clipPrecision == b.clipPrecision && a.quality == b.quality && a.faceName == b.faceName;
}

} // namespace

void initschriften()
{
    for (auto& s : schriftarten)
        s.reset();
    // This also sets breitenteiler back to 0, the mark by which berechnezeichenbreiten recognises
    // a slot that has no values yet.
    for (auto& m : schriftmetriken)
        m = tschriftmetrik{};
    gemerkteschrift.reset();
    setzeschriftstandard(0);
}

void setzeschriftstandard(int n)
{
    if (!gueltigerslot(n))
        return;
    // Overwrites an existing description as well, so callers that only want a gap filled test the
    // slot first.
    schriftarten[size_t(n)] = platform::LogFont{};
}

void kopiereschrift(platform::LogFont& ziel, const platform::LogFont& quelle, const QString& name)
{
    ziel.height = quelle.height;
    ziel.width = quelle.width;
    ziel.escapement = quelle.escapement;
    ziel.orientation = quelle.orientation;
    ziel.weight = quelle.weight;
    ziel.italic = quelle.italic;
    ziel.underline = quelle.underline;
    ziel.strikeOut = quelle.strikeOut;
    ziel.charSet = quelle.charSet;
    ziel.outPrecision = quelle.outPrecision;
    ziel.clipPrecision = quelle.clipPrecision;
    ziel.quality = quelle.quality;
    ziel.pitchAndFamily = quelle.pitchAndFamily;
    ziel.faceName = name.left(platform::kMaxFaceName);
}

void merkeschrift()
{
    if (schriftarten[0])
        gemerkteschrift = *schriftarten[0];
}

bool schriftunveraendert()
{
    if (!schriftarten[0] || !gemerkteschrift)
        return false;
    const platform::LogFont& a = *schriftarten[0];
    const platform::LogFont& b = *gemerkteschrift;
    // Not the same set of fields as in gleichgemessen: pitchAndFamily counts here.
    return a.width == b.width && a.escapement == b.escapement && a.orientation == b.orientation &&
           a.weight == b.weight && a.italic == b.italic && a.underline == b.underline &&
           a.strikeOut == b.strikeOut && a.charSet == b.charSet && a.pitchAndFamily == b.pitchAndFamily &&
           a.faceName == b.faceName;
}

bool schriftdialog(int n)
{
    if (!gueltigerslot(n))
        return false;
    if (!schriftarten[size_t(n)])
        setzeschriftstandard(n);
    platform::LogFont& lf = *schriftarten[size_t(n)];
    lf.height = 20;
    // Printer fonts need no printer here: the platform lists one set of
    // scalable fonts for screen and print alike.
    dateidialogaktiv = false;
    const bool ok = platform::fontDialog(lf, QStringLiteral("Schriftart"));
    dateidialogaktiv = false;
    // Cleared after Cancel too; the price is one more measurement at most.
    schriftmetriken[size_t(n)].gueltig = false;
    return ok;
}

QStringList schriftblock(int n)
{
    if (!gueltigerslot(n))
        return {};
    if (!schriftarten[size_t(n)])
        setzeschriftstandard(n);
    const platform::LogFont& f = *schriftarten[size_t(n)];
    // The order is the file format: lieseschriftzeilen assigns the numbers by position, so a field
    // moved here must move there as well.
    const QString zahlen = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12")
                               .arg(f.width)
                               .arg(f.escapement)
                               .arg(f.orientation)
                               .arg(f.weight)
                               .arg(f.italic)
                               .arg(f.underline)
                               .arg(f.strikeOut)
                               .arg(f.charSet)
                               .arg(f.outPrecision)
                               .arg(f.clipPrecision)
                               .arg(f.quality)
                               .arg(f.pitchAndFamily);
    return {kSchriftblockKopf, zahlen, f.faceName};
}

void schreibeschrift(QTextStream& datei, int n)
{
    for (const QString& z : schriftblock(n))
        datei << z << "\r\n";
}

void ueberspringeschrift(QTextStream& datei)
{
    for (int i = 0; i < 3 && !datei.atEnd(); ++i)
        datei.readLine();
}

bool lieseschriftzeilen(const QStringList& zeilen, int n)
{
    if (!gueltigerslot(n) || zeilen.size() < 3)
        return false;
    // Every document load reads its fonts, so the pattern is compiled once.
    static const QRegularExpression leerraum(QStringLiteral("\\s+"));
    const QStringList teile = zeilen[1].split(leerraum, Qt::SkipEmptyParts);
    if (teile.size() < 12)
        return false;
    // All twelve numbers are converted before the slot is touched, which is what leaves it intact
    // on a bad line. Numbers after the twelfth are ignored.
    qint32 w[12];
    for (int i = 0; i < 12; ++i) {
        bool ok = false;
        w[i] = teile[i].toInt(&ok);
        if (!ok)
            return false;
    }
    const bool neu = !schriftarten[size_t(n)];
    const platform::LogFont vorher = neu ? platform::LogFont{} : *schriftarten[size_t(n)];
    // Starting from the old description keeps its height, which the block does not carry.
    platform::LogFont f = vorher;
    f.width = w[0];
    f.escapement = w[1];
    f.orientation = w[2];
    f.weight = w[3];
    // The byte fields keep their low 8 bits, as the record holds bytes.
    f.italic = quint8(w[4]);
    f.underline = quint8(w[5]);
    f.strikeOut = quint8(w[6]);
    f.charSet = quint8(w[7]);
    f.outPrecision = quint8(w[8]);
    f.clipPrecision = quint8(w[9]);
    f.quality = quint8(w[10]);
    f.pitchAndFamily = quint8(w[11]);
    f.faceName = zeilen[2].left(platform::kMaxFaceName);
    schriftarten[size_t(n)] = f;
    if (neu || !gleichgemessen(vorher, f))
        schriftmetriken[size_t(n)].gueltig = false;
    return true;
}

bool lieseschrift(QTextStream& datei, int n)
{
    QStringList zeilen;
    // A file that ends early yields fewer than three lines, which lieseschriftzeilen refuses.
    for (int i = 0; i < 3 && !datei.atEnd(); ++i)
        zeilen << datei.readLine();
    return lieseschriftzeilen(zeilen, n);
}

void setzeschrift(int n, const QString& name, int kursiv, int gewicht)
{
    if (!gueltigerslot(n))
        return;
    if (!schriftarten[size_t(n)])
        setzeschriftstandard(n);
    if (!zeichensaetze[size_t(n)])
        zeichensaetze[size_t(n)] = std::make_unique<t_char_vec>();
    platform::LogFont& f = *schriftarten[size_t(n)];
    // Of what the widths are measured for (gleichgemessen), only these
    // change here.
    const bool anders = f.escapement != 0 || f.orientation != 0 || (kursiv >= 0 && f.italic != quint8(kursiv)) ||
                        (gewicht > 0 && f.weight != gewicht);
    f.height = kMesshoehe;
    f.escapement = 0;
    f.orientation = 0;
    if (kursiv >= 0)
        f.italic = quint8(kursiv);
    if (gewicht > 0)
        f.weight = gewicht;
    if (anders)
        schriftmetriken[size_t(n)].gueltig = false;
    // Copied after the height and directions are set, so the kernel gets an unrotated font at
    // kMesshoehe.
    kernelschrift[size_t(n)] = f;
    // With metadateiausgabe set the work ends here: the zeichensaetze entry keeps its name and
    // flags, and nothing is measured.
    if (metadateiausgabe)
        return;
    t_char_vec& z = *zeichensaetze[size_t(n)];
    z.charname = name.isEmpty() ? f.faceName : name;
    z.sperrung = 0;
    z.charsetgeladen = true;
    z.artset = 1;
    berechnezeichenbreiten(n);
}

void berechnezeichenbreiten(int n)
{
    if (!gueltigerslot(n) || !schriftarten[size_t(n)])
        return;
    tschriftmetrik& m = schriftmetriken[size_t(n)];
    if (m.gueltig)
        return;
    platform::LogFont lf = *schriftarten[size_t(n)];
    lf.height = kMesshoehe;
    lf.escapement = 0;
    const platform::MeasuredFont& g = platform::measureFont(lf);
    const platform::FontMetrics& tm = g.metrics;
    // For example, a cell height of 255 with internal leading 30 and descent 55 leaves 170, so
    // hoehenverhaeltnis becomes 1.5 and breitenteiler 3.4 / 1.5, about 2.27.
    const double versal = double(tm.height - tm.internalLeading - tm.descent);
    // Guards the divisions below; the slot stays invalid, so the next call measures again.
    if (tm.height <= 0 || versal <= 0)
        return;
    m.zeichenbreiten = g.widths;
    // Without this, breite would go on returning the widths of the previous font for codes below
    // 256.
    m.breitenvergessen();
    m.hoehenverhaeltnis = tm.height / versal;
    m.breitenteiler = 3.4 / m.hoehenverhaeltnis;
    m.oberlaengenwert = tm.ascent + tm.externalLeading;
    m.aszentwert = tm.ascent;
    // Slots never measured take these values, so the kernel has usable
    // numbers for every slot.
    for (tschriftmetrik& andere : schriftmetriken)
        if (andere.breitenteiler == 0) {
            // gueltig stays false and no widths are copied, so the borrowed numbers give way once
            // that slot is measured itself. The slot just measured is passed over, its
            // breitenteiler being set already.
            andere.hoehenverhaeltnis = m.hoehenverhaeltnis;
            andere.breitenteiler = m.breitenteiler;
            andere.oberlaengenwert = m.oberlaengenwert;
            andere.aszentwert = m.aszentwert;
        }
    if (zeichensaetze[size_t(n)] && zeichensaetze[size_t(n)]->charname.isEmpty())
        zeichensaetze[size_t(n)]->charname = lf.faceName;
    m.gueltig = true;
}

bool gibzeichensatzfrei(int n)
{
    if (n < 2 || !gueltigerslot(n) || !zeichensaetze[size_t(n)])
        return false;
    t_char_vec& z = *zeichensaetze[size_t(n)];
    // The t_char_vec object itself stays allocated, and the slot's description and measurements
    // are not touched.
    for (tzeichen& c : z.c)
        c.striche.clear();
    z.charname.clear();
    z.charsetgeladen = false;
    return true;
}

void ladeschriftliste() { schriftliste = platform::installedFontFamilies(); }
