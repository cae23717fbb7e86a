// The reading of translation tables over a generated corpus of table files,
// held against the reading that took every line as text first: the pairs,
// their order and the pairs already held must come out the same for every
// file (comment and stray lines, lone "D:" and "F:" lines, short lines, end
// markers, doubles, byte-order marks, CR LF and lone CR, NUL bytes, invalid
// UTF-8, Windows-1252), and for the shipped table.
#include "base/dateien.h"
#include "base/translate.h"
#include "tests/support/dokumentkorpus.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace
{

/// The reading as it was when each line was decoded and kept as a text
/// before the pairs were picked: the reference the reader must match.
void textzeilenlesung(TextFileReader& datei, QStringList& de, QStringList& tr)
{
    const QString endemarke = QStringLiteral(":Ende String#");
    auto ohneEndemarke = [&](QString text) {
        const int p = text.indexOf(endemarke);
        if (p >= 0)
            text.truncate(p);
        return text;
    };
    QStringList zeilen;
    QString zeile;
    while (!datei.atEnd() && datei.readLine(zeile))
        zeilen.append(zeile);
    if (!zeilen.isEmpty() && zeilen.first().startsWith(QChar(0xFEFF)))
        zeilen.first().remove(0, 1);
    QSet<QString> gehalten;
    const QChar trenner(0);
    for (int i = 0; i < de.size(); ++i)
        gehalten.insert(de[i] + trenner + tr[i]);
    for (int i = 0; i < zeilen.size();) {
        const QString& z = zeilen[i++];
        if (z.size() < 3 || z.startsWith(QLatin1String("//")) || !z.startsWith(QLatin1String("D:")))
            continue;
        if (i >= zeilen.size())
            break;
        const QString& partner = zeilen[i++];
        if (partner.size() < 3 || !partner.startsWith(QLatin1String("F:")))
            continue;
        const QString deutschtext = ohneEndemarke(z.mid(2));
        const QString uebersetzung = ohneEndemarke(partner.mid(2));
        const QString schluessel = deutschtext + trenner + uebersetzung;
        if (gehalten.contains(schluessel))
            continue;
        gehalten.insert(schluessel);
        de.append(deutschtext);
        tr.append(uebersetzung);
    }
    std::vector<int> ordnung(de.size());
    std::iota(ordnung.begin(), ordnung.end(), 0);
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](int a, int b) { return de[a].size() > de[b].size(); });
    QStringList de2, tr2;
    for (int k : ordnung) {
        de2.append(de[k]);
        tr2.append(tr[k]);
    }
    de = std::move(de2);
    tr = std::move(tr2);
}

/// One generated line of a table file (without its line end).
QByteArray zeile(korpus::Zufall& z)
{
    static const QByteArray texte[] = {"",
                                       "Datei",
                                       "&Datei",
                                       "x",
                                       "Öffnen",
                                       "Ende :Ende String#danach",
                                       ":Ende String#",
                                       "  Leer  :Ende String#",
                                       "a\tb",
                                       "Fehler beim Lesen der Datei",
                                       "\xd6" "ffnen",          // Windows-1252
                                       "\xc3\xa4\xe2\x82\xac", // UTF-8 "ä€"
                                       "\xe2\x82",              // cut UTF-8
                                       QByteArray("nul\0mitte", 9),
                                       "\xef\xbb\xbf" "D:bom",
                                       "D:",
                                       "F:"};
    const QByteArray& t = korpus::wahl(z, texte);
    switch (z.bis(9)) {
    case 0:
        return "// " + t;
    case 1:
        return t;
    case 2:
    case 3:
    case 4:
        return "D:" + t;
    default:
        return "F:" + t;
    }
}

/// A generated table file: a few dozen lines with mixed line ends, now and
/// then a byte-order mark (or two) in front.
QByteArray tabellendatei(korpus::Zufall& z)
{
    QByteArray b;
    switch (z.bis(8)) {
    case 0:
        b = "\xef\xbb\xbf";
        break;
    case 1:
        b = "\xef\xbb\xbf\xef\xbb\xbf";
        break;
    default:
        break;
    }
    const int n = z.bis(60);
    static const char* const enden[] = {"\r\n", "\n", "\r", "\r\r\n"};
    for (int i = 0; i < n; ++i)
        b += zeile(z) + korpus::wahl(z, enden);
    if (z.bis(4) == 0)
        b += zeile(z); // a last line without its end
    return b;
}

void vergleichen(const QByteArray& bytes, const QStringList& deVorher, const QStringList& trVorher)
{
    QStringList de = deVorher, tr = trVorher, deRef = deVorher, trRef = trVorher;
    TextFileReader a, b;
    a.openBytes(bytes, QStringLiteral("t.vrd"), TextEncoding::Utf8OrAnsi);
    b.openBytes(bytes, QStringLiteral("t.vrd"), TextEncoding::Utf8OrAnsi);
    uebersetzungstabellelesen(a, de, tr);
    textzeilenlesung(b, deRef, trRef);
    ASSERT_EQ(de, deRef) << bytes.toHex().toStdString();
    ASSERT_EQ(tr, trRef) << bytes.toHex().toStdString();
}

TEST(Uebersetzungstabelle, GeneratedTablesReadAsLineByLine)
{
    korpus::Zufall z(1031);
    for (int f = 0; f < 3000; ++f) {
        const QByteArray bytes = tabellendatei(z);
        // Read into empty lists, and into lists that already hold pairs
        // (some of them again in the file).
        vergleichen(bytes, {}, {});
        vergleichen(bytes, {QStringLiteral("Datei"), QStringLiteral("x"), QStringLiteral("Ende ")},
                    {QStringLiteral("Datei"), QStringLiteral("Datei"), QStringLiteral("x")});
        if (HasFatalFailure())
            return;
    }
}

TEST(Uebersetzungstabelle, ShippedTableReadsAsLineByLine)
{
    QFile f(QStringLiteral(QUOR_SOURCE_DIR "/data/Units.vrd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    vergleichen(bytes, {}, {});
    QStringList de, tr;
    TextFileReader a;
    a.openBytes(bytes, QStringLiteral("Units.vrd"), TextEncoding::Utf8OrAnsi);
    uebersetzungstabellelesen(a, de, tr);
    // Read a second time, every pair is held already.
    vergleichen(bytes, de, tr);
}

} // namespace

namespace
{

// Pairs read twice were once found through their texts joined with a NUL
// character between them, so two different pairs that joined alike (a NUL
// in one of the texts) were taken for one and the second was lost. Each
// such pair is kept now, and a true double is still dropped.
TEST(Uebersetzungstabelle, PairsThatDifferOnlyAroundANulAreBothKept)
{
    const QByteArray bytes("D:a\0b\nF:c\nD:a\nF:b\0c\nD:a\nF:b\0c\n", 30);
    QStringList de, tr;
    TextFileReader datei;
    datei.openBytes(bytes, QStringLiteral("t.vrd"), TextEncoding::Utf8OrAnsi);
    uebersetzungstabellelesen(datei, de, tr);
    const QChar nul(0);
    EXPECT_EQ(de, QStringList({QStringLiteral("a") + nul + QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(tr, QStringList({QStringLiteral("c"), QStringLiteral("b") + nul + QStringLiteral("c")}));
}

} // namespace
