/*
 * Holds the table of field codes behind the long texts, edits it in place and converts it to and
 * from lines of one whole number each. Rows and positions count from 1, so index 0 of both arrays
 * is unused. Loading works on a copy and replaces the table only after the whole block was read. A
 * drop is built from the simple edits: nimmtan decides, then add, remove and move change the rows,
 * which keeps a field from entering the same row twice.
 */
#include "sep/quorseptexte.h"

#include "base/globale.h"
#include "base/zahlen.h"

#include <algorithm>

TQuorSepTexte QuorSepTexte;

namespace
{

// One whole number a line, as the document reader reads it.
bool ganzzahlamanfang(const QString& zeile, long long& wert)
{
    // The number is parsed as 32 bits but handed on as long long, so load's counters can step past
    // the largest count without overflowing.
    qint32 n = 0;
    if (!parseFileInt(zeile, n))
        return false;
    wert = n;
    return true;
}

} // namespace

// The option readers are still empty during construction, so the plain default is used.
TQuorSepTexte::TQuorSepTexte() { standard(false); }

void TQuorSepTexte::standard(bool vorladen)
{
    weristaktiv = 1;
    for (auto& zeile : txt)
        zeile.fill(sdLeer);
    txt[1][1] = sdHauptboden;
    // An empty std::function throws when called, so each reader is tested before it is asked.
    const bool mitstrati = vorladen && langtxtmitstrati && langtxtmitstrati() == JA;
    const bool mitgenese = vorladen && langtxtmitgenese && langtxtmitgenese() == JA;
    if (mitstrati) {
        txt[1][1] = sdStrati;
        txt[1][2] = sdHauptboden;
    }
    // Genesis follows the main soil type: position 3 when the geological unit was put in front,
    // otherwise position 2.
    if (mitgenese)
        txt[1][mitstrati ? 3 : 2] = sdGenese;
    txt[2][1] = sdFarbe;
    txt[3][1] = sdNebenboden;
}

int TQuorSepTexte::gettextnr(int inr, int i) const
{
    if (inr < 1 || inr > kZeilen || i < 1 || i > kPositionen)
        return 0;
    return txt[inr][i];
}

void TQuorSepTexte::settextnr(int inr, int i, int feld)
{
    if (inr < 1 || inr > kZeilen || i < 1 || i > kPositionen)
        return;
    // An unknown code is stored as an empty position, not refused.
    txt[inr][i] = (feld >= sdLeer && feld <= sdProben) ? feld : sdLeer;
}

void TQuorSepTexte::save(QStringList& zeilen) const
{
    zeilen << QString::number(kZeilen) << QString::number(kPositionen);
    for (int r = 1; r <= kZeilen; ++r)
        for (int p = 1; p <= kPositionen; ++p)
            zeilen << QString::number(txt[r][p]);
}

bool TQuorSepTexte::load(const std::function<bool(QString&)>& naechstezeile, bool ueberlesen)
{
    // Taken before anything can fail, so zuruecksetzen() brings back the table from before the
    // load.
    tmptxt = txt;
    // Starts as a copy, so positions that a smaller block does not name keep their present
    // entries.
    auto neu = txt;
    QString zeile;
    long long r = 0, p = 0;
    if (!naechstezeile(zeile) || !ganzzahlamanfang(zeile, r))
        return false;
    if (!naechstezeile(zeile) || !ganzzahlamanfang(zeile, p))
        return false;
    // A damaged block may name more rows or positions than the table has:
    // its values are read over so that the blocks after it stay in step.
    for (long long i = 1; i <= r; ++i) {
        for (long long k = 1; k <= p; ++k) {
            long long wert = 0;
            if (!naechstezeile(zeile) || !ganzzahlamanfang(zeile, wert))
                return false;
            // A block of 4 rows with 8 positions has all 32 values read, but only the 21 inside
            // the table are stored.
            if (i <= kZeilen && k <= kPositionen)
                neu[i][k] = (wert >= sdLeer && wert <= sdProben) ? int(wert) : sdLeer;
        }
    }
    // A row that starts with empty positions moves up; gaps further down stay.
    for (int i = 1; i <= kZeilen; ++i) {
        auto& z = neu[i];
        // Without this test an empty row would shift zeros forever. A row 0, 0, 3, 0, 2 becomes 3,
        // 0, 2.
        const bool belegt = std::any_of(z.begin() + 1, z.end(), [](int v) { return v != 0; });
        while (belegt && z[1] == 0) {
            for (int k = 1; k < kPositionen; ++k)
                z[k] = z[k + 1];
            z[kPositionen] = 0;
        }
    }
    if (!ueberlesen)
        txt = neu;
    return true;
}

void TQuorSepTexte::save(TextFileWriter& datei) const
{
    QStringList zeilen;
    save(zeilen);
    for (const QString& z : zeilen)
        datei.writeLine(z);
}

bool TQuorSepTexte::load(TextFileReader& datei, bool ueberlesen)
{
    const bool ok = load([&datei](QString& z) { return !datei.atEnd() && datei.readLine(z); }, ueberlesen);
    if (!ok)
        datei.setError(QStringLiteral("Zuordnung der Langtexte fehlerhaft"));
    return ok;
}

bool TQuorSepTexte::nimmtan(int zielinr, int feld, int quellinr) const
{
    if (zielinr < 1 || zielinr > kZeilen)
        return false;
    // Moving within a row cannot create a duplicate, so the row's own entry is welcome.
    if (quellinr == zielinr)
        return true;
    for (int k = 1; k <= kPositionen; ++k)
        if (txt[zielinr][k] == feld)
            return false;
    return true;
}

bool TQuorSepTexte::ablegen(int zielinr, int zeile, int feld, int quellinr, int quellpos)
{
    if (!nimmtan(zielinr, feld, quellinr))
        return false;
    const int ziel = std::max(0, zeile) + 1; // 1-based position of the drop row
    if (quellinr == zielinr) {
        if (quellpos < 1 || quellpos > belegt(zielinr))
            return false;
        // A row below the last entry is capped to it: in 1, 3, 2, dragging position 1 to list row
        // 5 gives ziel 6, capped to 3, and the result 3, 2, 1.
        move(zielinr, quellpos, std::min(ziel, belegt(zielinr)));
        return true;
    }
    // Added before the source is touched, so a full target row refuses the drop without losing the
    // entry.
    if (!add(zielinr, feld))
        return false;
    if (quellinr >= 1 && quellinr <= kZeilen)
        remove(quellinr, quellpos);
    // Dropped above the last item: the new entry moves from the end to that row.
    const int ende = belegt(zielinr);
    // add may have filled a gap, so the new entry is looked up, not assumed to be last.
    int neu = 0;
    for (int k = 1; k <= kPositionen; ++k)
        if (txt[zielinr][k] == feld)
            neu = k;
    // Field 3 dropped on row 0 of 1, 2 is first appended as 1, 2, 3; with ziel 1 below ende 3 it
    // then moves up to give 3, 1, 2.
    if (ziel < ende && neu > 0)
        move(zielinr, neu, ziel);
    return true;
}

bool TQuorSepTexte::wegwerfen(int quellinr, int quellpos)
{
    if (quellinr < 1 || quellinr > kZeilen || quellpos < 1 || quellpos > belegt(quellinr))
        return false;
    return remove(quellinr, quellpos);
}

int TQuorSepTexte::belegt(int inr) const
{
    if (inr < 1 || inr > kZeilen)
        return 0;
    // Searched from the end so that gaps count: 3, 0, 2 has three used positions.
    for (int k = kPositionen; k >= 1; --k)
        if (txt[inr][k] != 0)
            return k;
    return 0;
}

bool TQuorSepTexte::add(int inr, int feld)
{
    if (inr < 1 || inr > kZeilen || feld < sdHauptboden || feld > sdProben)
        return false;
    auto& z = txt[inr];
    if (std::find(z.begin() + 1, z.end(), feld) != z.end())
        return false;
    // After a load a row may still hold a gap: the first free position is used.
    for (int k = 1; k <= kPositionen; ++k) {
        if (z[k] == 0) {
            z[k] = feld;
            return true;
        }
    }
    return false;
}

bool TQuorSepTexte::remove(int inr, int pos)
{
    if (inr < 1 || inr > kZeilen || pos < 1 || pos > kPositionen)
        return false;
    auto& z = txt[inr];
    // Everything behind pos moves up by one, and the last position becomes free.
    for (int k = pos; k < kPositionen; ++k)
        z[k] = z[k + 1];
    z[kPositionen] = 0;
    return true;
}

void TQuorSepTexte::move(int inr, int a, int b)
{
    if (inr < 1 || inr > kZeilen || a < 1 || a > kPositionen || b < 1 || b > kPositionen)
        return;
    auto& z = txt[inr];
    const int feld = z[a];
    // Taking the entry out first frees the last position, so the shift to the right loses nothing.
    // b is the final position: in 1, 3, 2, 5, moving 1 to 3 passes through 3, 2, 5 and ends as 3,
    // 2, 1, 5.
    remove(inr, a);
    for (int k = kPositionen; k > b; --k)
        z[k] = z[k - 1];
    z[b] = feld;
}

QString TQuorSepTexte::feldname(int feld)
{
    switch (feld) {
    case sdHauptboden:
        return QStringLiteral("Hauptbodenart");
    case sdNebenboden:
        return QStringLiteral("Nebenbodenart");
    case sdFarbe:
        return QStringLiteral("Farbe");
    case sdGenese:
        return QStringLiteral("Genese");
    case sdStrati:
        return QStringLiteral("Stratigraphie");
    case sdZusaetze:
        return QStringLiteral("Zusätze");
    case sdProben:
        return QStringLiteral("Proben");
    default:
        return QString();
    }
}
