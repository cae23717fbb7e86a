#include "app/einstellungsvorhalt.h"

#include "base/dateien.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"

#include <map>

namespace
{

/// Where kept lines live: the blocks of the registry, and the two legends
/// inside the CPT block after them.
constexpr int kCptlegendeimCptblock = int(Einstellungsblock::Anzahl);
constexpr int kRflegendeimCptblock = kCptlegendeimCptblock + 1;

/// The kept lines of each block read without its owner.
std::map<int, QStringList>& behalten()
{
    static std::map<int, QStringList> b;
    return b;
}

/// Reads lines of one block into a list; the first failure marks the
/// reader's error and makes every later read fail.
class Blockleser
{
  public:
    explicit Blockleser(TextFileReader& d) : d_(d) {}
    bool ok() const { return !d_.hasError(); }
    QStringList zeilen;

    bool zeile(QString* s = nullptr)
    {
        QString z;
        if (!ok() || !d_.readLine(z))
            return false;
        zeilen << z;
        if (s)
            *s = z;
        return true;
    }
    bool zeilen_(int n)
    {
        for (int i = 0; i < n; ++i)
            if (!zeile())
                return false;
        return true;
    }
    /// A count line: the whole number before the first blank or tab, in lo..hi.
    bool anzahl(int& n, int lo, int hi)
    {
        QString s;
        if (!zeile(&s))
            return false;
        qint32 v = 0;
        const QString t = s.trimmed();
        qsizetype ende = 0;
        while (ende < t.size() && t[ende] != QLatin1Char(' ') && t[ende] != QLatin1Char('\t'))
            ++ende;
        const QString feld = t.left(ende);
        if (!parseFileInt(feld, v) || v < lo || v > hi) {
            d_.setError(QStringLiteral("Anzahl außerhalb %1..%2: %3").arg(lo).arg(hi).arg(s));
            return false;
        }
        n = v;
        return true;
    }

  private:
    TextFileReader& d_;
};

/// A block led by an identification line: any other first line is the whole
/// block (the legend stays hidden, the rest unread).
bool kennung(Blockleser& l, const QString& erwartet)
{
    QString s;
    return l.zeile(&s) && s == erwartet;
}

const QString kBodkonkennung = QStringLiteral("Legende für QUOR-Datei");
const QString kCptkennung = QStringLiteral("CPT-Legende für DS-Datei");
/// The most rows of a CPT legend, soil polygons of the chart, groundwater
/// entries of the text legend.
constexpr int kCptzeilen = 10, kBodenpolygone = 20, kGrundwassereintraege = 5;

void cptlegende(Blockleser& l)
{
    int m = 0;
    if (kennung(l, kCptkennung) && l.zeilen_(13) && l.anzahl(m, 0, kCptzeilen))
        l.zeilen_(3 * m);
}

void lesen(Einstellungsblock b, Blockleser& l, int version)
{
    using E = Einstellungsblock;
    int n = 0;
    switch (b) {
    case E::Eigenefarben: // the last index k, then 16 colours
        if (l.anzahl(n, 0, 15))
            l.zeilen_(16);
        return;
    case E::Bodenlegende: // n, then three lines per entry
        if (l.anzahl(n, 0, 1 << 20))
            l.zeilen_(3 * n);
        return;
    case E::Bodkonlegende: // 20 lines, lines 8 and 9 from version 9
        if (kennung(l, kBodkonkennung))
            l.zeilen_(version >= 9 ? 19 : 17);
        return;
    case E::Cptlegende:
    case E::Rflegende:
        cptlegende(l);
        return;
    case E::Bodenindex: // 21 values, then the polygon records
        if (!l.zeilen_(21) || !l.anzahl(n, 0, kBodenpolygone))
            return;
        for (int i = 0; i < n; ++i) {
            int punkte = 0;
            if (!l.zeilen_(2) || !l.anzahl(punkte, 0, 1 << 20) || !l.zeilen_(punkte))
                return;
        }
        return;
    case E::Allgemeinlegende:
        l.zeilen_(9);
        return;
    case E::Textlegende: // 8 values, the groundwater entries, the free lines
        if (l.zeilen_(8) && l.anzahl(n, 0, kGrundwassereintraege) && l.zeilen_(5 * n) &&
            l.anzahl(n, 0, 1 << 20))
            l.zeilen_(n);
        return;
    default:
        return;
    }
}

/// What a block without owner and without kept lines is written as: a form
/// that reads as "no change" (legends hidden, factory colours, no entries).
QStringList ersatz(int b)
{
    using E = Einstellungsblock;
    const QString w = QString::number(JA), n = QString::number(NEIN);
    switch (b) {
    case int(E::Eigenefarben): {
        QStringList z{QStringLiteral("15")};
        for (quint32 f : {40191u, 49407u, 12632319u, 65280u, 12648192u, 12648384u, 16711680u, 16760832u,
                          16761024u, 16777215u, 14606046u, 12632256u, 0u, 16777152u, 16761087u, 12648447u})
            z << QString::number(f);
        return z;
    }
    case int(E::Bodenlegende):
        return {QStringLiteral("0")};
    case int(E::Bodenindex): {
        QStringList z{QString(), QString(), QString(), n};
        for (double v : {200.0, 30.0, 100.0, 100.0, 30.0, 25.0, 20.0})
            z << fileRealText(v);
        z << QStringLiteral("255 255 255");
        for (double v : {0.1, 0.0, 100.0, 8.0})
            z << fileRealText(v);
        z << n;
        for (double v : {0.1, 0.9, 0.1, 0.9})
            z << fileRealText(v);
        z << QStringLiteral("0");
        return z;
    }
    case int(E::Allgemeinlegende):
        return {fileRealText(30.0),
                n,
                fileRealText(50.0),
                fileRealText(50.0),
                QStringLiteral("10"),
                QStringLiteral("1"),
                QString(),
                w,
                QStringLiteral("0\t255\t255\t255\t")};
    case int(E::Textlegende):
        return {QString(),           fileRealText(30.0),  fileRealText(25.0),   n,
                fileRealText(145.0), fileRealText(200.0), QStringLiteral("50"), w,
                QStringLiteral("0"), QStringLiteral("0")};
    default: // the legends led by an identification line: hidden
        return {QString()};
    }
}

void schreiben(int b, TextFileWriter& d)
{
    const auto it = behalten().find(b);
    for (const QString& z : it != behalten().end() ? it->second : ersatz(b))
        d.writeLine(z);
}

void lesenundbehalten(int ort, Einstellungsblock layout, TextFileReader& d, int version)
{
    if (d.hasError())
        return;
    Blockleser l(d);
    lesen(layout, l, version);
    if (!l.ok())
        return;
    // The file is written back in the newest layout: an older soil and
    // consistency legend gets its lines 8 and 9 with their defaults (off).
    if (layout == Einstellungsblock::Bodkonlegende && version < 9 && l.zeilen.size() == 18) {
        l.zeilen.insert(7, QStringLiteral("6"));
        l.zeilen.insert(8, QStringLiteral("6\t6\t6\t"));
    }
    behalten()[ort] = l.zeilen;
}

} // namespace

bool vorhaltblockbekannt(Einstellungsblock block)
{
    using E = Einstellungsblock;
    switch (block) {
    case E::Eigenefarben:
    case E::Bodenlegende:
    case E::Bodkonlegende:
    case E::Cptlegende:
    case E::Rflegende:
    case E::Bodenindex:
    case E::Allgemeinlegende:
    case E::Textlegende:
        return true;
    default:
        return false;
    }
}

void vorhaltblocklesen(Einstellungsblock block, TextFileReader& datei, int version)
{
    if (vorhaltblockbekannt(block))
        lesenundbehalten(int(block), block, datei, version);
}

void vorhaltblockschreiben(Einstellungsblock block, TextFileWriter& datei)
{
    if (vorhaltblockbekannt(block))
        schreiben(int(block), datei);
}

QStringList vorhaltblockzeilen(Einstellungsblock block)
{
    const auto it = behalten().find(int(block));
    return it != behalten().end() ? it->second : QStringList();
}

void vorhaltbloeckevergessen() { behalten().clear(); }

void cptlegendenvorhalteintragen()
{
    Cptlegendeneinstellungen& l = cptlegendeneinstellungen();
    if (!l.cptlegendeladen && !l.cptlegendespeichern) {
        l.cptlegendespeichern = [](TextFileWriter& d) { schreiben(kCptlegendeimCptblock, d); };
        l.cptlegendeladen = [](TextFileReader& d) {
            lesenundbehalten(kCptlegendeimCptblock, Einstellungsblock::Cptlegende, d, kEinstellungsversion);
        };
    }
    if (!l.rflegendeladen && !l.rflegendespeichern) {
        l.rflegendespeichern = [](TextFileWriter& d) { schreiben(kRflegendeimCptblock, d); };
        l.rflegendeladen = [](TextFileReader& d) {
            lesenundbehalten(kRflegendeimCptblock, Einstellungsblock::Rflegende, d, kEinstellungsversion);
        };
    }
}
