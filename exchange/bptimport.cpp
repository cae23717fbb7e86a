#include "exchange/bptimport.h"

#include "base/globale.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "exchange/austausch.h"
#include "profiles/profildaten.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr int kKopfzeilen = 12;   ///< lines of the header
constexpr int kSchichtzeilen = 12; ///< lines of a layer record
constexpr int kWasserzeilen = 6;  ///< lines of a record of the water-level section

const QString kSdl = QStringLiteral("--- SDL ---");
const QString kSvz = QStringLiteral("--- SVZ ---");

/// The memory of the file dialogs for the program run.
QString g_muster, g_name, g_mehrfachmuster;

/// Field n of lines joined each with a tab after it.
QString feld(const QStringList& zeilen, int n)
{
    QString s;
    for (const QString& z : zeilen)
        s += z + QLatin1Char('\t');
    return getteilstring(s, n, QLatin1Char('\t'));
}

/// Deletes every character of `zeichen` from the text.
QString ohne(QString s, const QString& zeichen)
{
    for (QChar c : zeichen)
        s.remove(c);
    return s;
}

/// Steps 1, 2 and 4 to 6 of the cleaning of field 12 around the colour or
/// remark choice of step 3.
QString reinigen(const QString& s, bool klammerweg, bool zusatz)
{
    QString t = oemzuansi(s);
    const qsizetype cut = t.indexOf(QChar(199));
    if (cut >= 0)
        t.truncate(cut);
    t = loeschemarkiert(t, QLatin1Char('$'));
    t = zusatz ? holemarkiert(t, QLatin1Char('+')) : loeschemarkiert(t, QLatin1Char('+'));
    t = ohne(t, QStringLiteral("+^$"));
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (klammerweg)
        t = loeschebereich(t, QLatin1Char('['), QLatin1Char(']'));
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (zusatz) {
        if (t.startsWith(QLatin1Char(',')))
            t.remove(0, 1);
        if (t.endsWith(QLatin1Char(',')) && t.count(QLatin1Char(',')) == 1)
            t.chop(1);
    }
    return ansizuoem(t);
}

/// The water level of the "--- SDL ---" section: the last record whose
/// first field begins with "G" or "R" before "--- SVZ ---".
struct Wasserstand {
    bool da = false;   ///< a level is pending
    QString text;      ///< its text (field 3)
    double hoehe = 0;  ///< its height (field 4)
};

Wasserstand wasserstandlesen(const QStringList& zeilen)
{
    Wasserstand w;
    qsizetype i = 0;
    while (i < zeilen.size() && !zeilen[i].startsWith(kSdl))
        ++i;
    if (i == zeilen.size())
        return w;
    for (++i; i + kWasserzeilen <= zeilen.size(); i += kWasserzeilen) {
        const QStringList satz = zeilen.mid(i, kWasserzeilen);
        const QString f1 = feld(satz, 1);
        if (f1.startsWith(kSvz))
            break;
        if (f1.startsWith(QLatin1Char('G')) || f1.startsWith(QLatin1Char('R'))) {
            w.text = feld(satz, 3);
            w.da = importzahl(feld(satz, 4), w.hoehe);
            if (!w.da)
                w.text.clear();
        }
    }
    return w;
}

/// The SEP short text of one layer record (lines already converted).
QString schichttext(const QStringList& satz, double kopfhoehe, double tiefe, bool klammerweg, Wasserstand& wasser)
{
    const QString f11 = feld(satz, 11);
    QString h = f11 == QLatin1String("A") ? QStringLiteral("A") : QString();
    const QString f2 = bpthauptbodenart(feld(satz, 2));
    h = !h.isEmpty() && !f2.isEmpty() ? h + QLatin1Char(',') + f2 : h + f2;
    const QString f3 = bpthauptbodenart(feld(satz, 3));
    h = !h.isEmpty() && !f3.isEmpty() ? h + QLatin1Char(',') + f3 : h + QStringLiteral(",#");

    QString w;
    const QString f4 = bptnebenbodenart(feld(satz, 4));
    if (!f4.isEmpty())
        w = f4 + QLatin1Char('4');
    for (int n : {5, 6}) {
        const QString f = bptnebenbodenart(feld(satz, n));
        w = !w.isEmpty() && !f.isEmpty() ? w + QLatin1Char(',') + f : w + f;
    }
    for (int n : {7, 8}) {
        const QString f = bptnebenbodenart(feld(satz, n));
        if (!w.isEmpty() && !f.isEmpty())
            w += QLatin1Char(',') + f + QLatin1Char('2');
    }

    QString s = realzutext(1, 2, kopfhoehe - tiefe) + QStringLiteral("//") + h;
    if (!w.isEmpty())
        s += QLatin1Char(';') + w;
    const QString f12 = feld(satz, 12);
    const QString r = septextfeld(bptzusatztext(f12, klammerweg));
    if (!r.isEmpty())
        s += QStringLiteral(",'") + r + QLatin1Char('\'');
    s += QLatin1Char('/');
    const QString c = bptfarbtext(f12, klammerweg);
    bool erkannt = false;
    const QString code = bptfarbe(c, erkannt);
    if (c.isEmpty())
        s += QLatin1Char('/');
    else if (erkannt)
        s += QLatin1Char('/') + code;
    else
        s += QStringLiteral("/'") + septextfeld(c) + QLatin1Char('\'');
    const QString k = bptkonsistenz(f11);
    if (!k.isEmpty())
        s += QLatin1Char('/') + k;
    if (wasser.da) {
        s += k.isEmpty() ? QStringLiteral("/gwr(") : QStringLiteral(",gwr(");
        s += realzutext(1, 2, kopfhoehe - wasser.hoehe) + QStringLiteral(",'") + septextfeld(wasser.text) +
             QStringLiteral("')");
        wasser.da = false;
    }
    return s;
}

// The codes written are those of the shipped catalogue: a code it lacks
// costs the layer its value and brings up the interpreter's error box.
// Glacial marl is "Mg" there, glacial till "Lg", claystone "^t" and
// sandstone "^s".
const BptUmsetzung kHauptbodenarten[] = {
    {"g", "G"},   {"fg", "fG"},  {"mg", "mG"}, {"gg", "gG"},  {"s", "S"},    {"fs", "fS"}, {"ms", "mS"},
    {"gs", "gS"}, {"u", "U"},    {"o", "H"},   {"t", "T"},    {"a", "A"},    {"h", "H"},   {"gm", "Mg"},
    {"lg", "Lg"}, {"tst", "^t"}, {"st", "^s"}, {"sst", "^s"}, {"kt", "^kr"},
};

const BptUmsetzung kNebenbodenarten[] = {{"o", "h"}};

const BptUmsetzung kKonsistenzen[] = {
    {"n", "wf5"},        {"f", "flu"},   {"w", "kos2"}, {"s", "kos3"},
    {"ws", "kos2-kos3"}, {"hf", "kos4"}, {"h", "kos5"},
};

// Brown is "br" in the catalogue; light and dark are the prefixes "h"
// and "d" before a colour.
const BptUmsetzung kFarben[] = {
    {"schwarz", "sw"},     {"braun", "br"},      {"grau", "gr"},
    {"hell-braun", "hbr"}, {"hell-grau", "hgr"}, {"dunkel-grau", "dgr"},
};

/// The row of `tabelle` whose word is `s` exactly, or null.
const BptUmsetzung* zeile(std::span<const BptUmsetzung> tabelle, const QString& s)
{
    for (const BptUmsetzung& z : tabelle)
        if (s == QLatin1String(z.bpt))
            return &z;
    return nullptr;
}

} // namespace

std::span<const BptUmsetzung> bpthauptbodenarttabelle() { return kHauptbodenarten; }
std::span<const BptUmsetzung> bptnebenbodenarttabelle() { return kNebenbodenarten; }
std::span<const BptUmsetzung> bptkonsistenztabelle() { return kKonsistenzen; }
std::span<const BptUmsetzung> bptfarbtabelle() { return kFarben; }

QString bpthauptbodenart(const QString& s)
{
    const BptUmsetzung* z = zeile(kHauptbodenarten, s);
    return z ? QString::fromLatin1(z->sep) : s;
}

QString bptnebenbodenart(const QString& s)
{
    const BptUmsetzung* z = zeile(kNebenbodenarten, s);
    return z ? QString::fromLatin1(z->sep) : s;
}

QString bptkonsistenz(const QString& s)
{
    const BptUmsetzung* z = zeile(kKonsistenzen, s);
    return z ? QString::fromLatin1(z->sep) : QString();
}

QString bptfarbe(const QString& s, bool& erkannt)
{
    const BptUmsetzung* z = zeile(kFarben, ohne(s, QStringLiteral("'")));
    erkannt = z != nullptr;
    return z ? QString::fromLatin1(z->sep) : s;
}

QString bptfarbtext(const QString& s, bool klammerweg) { return reinigen(s, klammerweg, false); }

QString bptzusatztext(const QString& s, bool klammerweg) { return reinigen(s, klammerweg, true); }

bool bptlesen(const QStringList& zeilen, bool klammerweg, BptBohrung& b, QString& fehler)
{
    b = BptBohrung{};
    if (zeilen.size() < kKopfzeilen) {
        fehler = QStringLiteral("Datei ungeeignet !|");
        return false;
    }
    Wasserstand wasser = wasserstandlesen(zeilen);
    const QStringList kopf = zeilen.mid(0, kKopfzeilen);
    b.bez = feld(kopf, 1);
    importzahl(feld(kopf, 4), b.hoehe, true);
    for (qsizetype i = kKopfzeilen; i + kSchichtzeilen <= zeilen.size(); i += kSchichtzeilen) {
        QStringList satz;
        bool ende = false;
        for (qsizetype k = i; k < i + kSchichtzeilen && !ende; ++k) {
            ende = zeilen[k].startsWith(kSdl);
            satz << oemzuansi(zeilen[k]);
        }
        if (ende)
            break;
        double tiefe = 0;
        if (!importzahl(feld(satz, 1), tiefe))
            break;
        if (b.schichttexte.size() >= kSchichtenMax) {
            fehler = QStringLiteral("Zu viele Schichten !!|");
            return false;
        }
        b.schichttexte << schichttext(satz, b.hoehe, tiefe, klammerweg, wasser);
    }
    return true;
}

void bptimport()
{
    if (!importeinstellungen(false))
        return;
    const bool hinzu = anzbohrprofile > 0 && hinzuladenfragen();
    QStringList dateien;
    if (!importdateienwaehlen(QStringLiteral("*.bpt"), g_muster, g_name, g_mehrfachmuster, dateien))
        return;

    // Every chosen file is read before the document changes; the first
    // file that cannot be taken ends the list, the ones before it count.
    const int vorher = hinzu ? anzbohrprofile : 0;
    std::vector<BptBohrung> gelesen;
    for (const QString& datei : dateien) {
        QStringList zeilen;
        QString fehler;
        BptBohrung b;
        // The reading step's messages name the file already; the reader's
        // own end before the line that names it.
        if (!importdateilesen(datei, zeilen, fehler)) {
            meldungfehler(fehler);
            break;
        }
        if (!bptlesen(zeilen, importklammertextentfernen == JA, b, fehler)) {
            meldungfehler(fehler + datei + QLatin1Char('|'));
            break;
        }
        if (vorher + int(gelesen.size()) + 1 > kProfileMax) {
            meldungfehler(QStringLiteral("Zu viele Bohrungen!"));
            break;
        }
        gelesen.push_back(std::move(b));
    }

    int anzahl = 0;
    if (!gelesen.empty()) {
        austauschdienst(austauschdienste.undospeichern);
        if (!hinzu) {
            for (int i = 1; i <= kProfileMax; ++i)
                if (bohrprofile[i])
                    setzerksgrundwerte(*bohrprofile[i]);
            anzbohrprofile = 0;
        }
        mitsepstandard = JA;
        for (const BptBohrung& b : gelesen) {
            if (!importprofil(b.bez, b.hoehe, b.schichttexte))
                break;
            ++anzahl;
        }
        austauschdienst(austauschdienste.ungesichert);
    }
    meldungsbox(QStringLiteral("Info"), intzutext(anzahl, 1) + QStringLiteral(" Bohrungen gelesen!|"),
                QStringLiteral("OK      |"), 0, 1);
    if (anzahl == 0)
        return;

    profileplatzieren(vorher + 1);
    austauschdienst(austauschdienste.neuzeichnen);
}
