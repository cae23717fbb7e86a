// The catalogue file: identification line "SEP-Kuerzel", then eight blocks
// (geological units, main soils, secondary soils, rock properties, genesis,
// colours, additions, sample kinds), each a count line followed by five
// lines per entry: key, long text, output key, code, column letter.
#include "sep/sep.h"

#include "platform/encoding.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString kUngeeignet = QStringLiteral("Datei ungeeignet !|");

// The labels the writer puts behind each count; the reader ignores them.
const char* const kBlockname[kSepTabellen] = {
    "Stratigraphie",
    "Petrographie Hauptgemenge",
    "Petrographie Nebengemenge",
    "Petrographie Gesteinsart",
    "Genese",
    "Farben",
    "Zusätze",
    "",
};

// A whole number at the start of a line; the rest of the line is ignored.
bool ganzzahl(const QString& zeile, long long& wert)
{
    static const QRegularExpression zahl(QStringLiteral(R"(^\s*([+-]?\d{1,12})(?!\d))"));
    const auto m = zahl.match(zeile);
    if (!m.hasMatch())
        return false;
    wert = m.captured(1).toLongLong();
    return true;
}

SepDateiErgebnis ungeeignet()
{
    SepDateiErgebnis e;
    e.meldung = kUngeeignet;
    return e;
}

} // namespace

SepDateiErgebnis sepkatalogauszeilen(const QStringList& zeilen, SepKatalog& katalog)
{
    if (zeilen.isEmpty() || zeilen.first() != kSepKennung0)
        return ungeeignet();
    SepKatalog neu;
    qsizetype z = 1;
    for (int t = 0; t < kSepTabellen; ++t) {
        long long n = 0;
        if (z >= zeilen.size() || !ganzzahl(zeilen[z], n) || n < 0 || n > kSepMaxEintraege)
            return ungeeignet();
        ++z;
        if (zeilen.size() - z < n * 5)
            return ungeeignet();
        auto& tabelle = neu.tabellen[t];
        tabelle.reserve(size_t(n));
        for (long long i = 0; i < n; ++i) {
            rusepkurz e;
            e.sk = zeilen[z];
            e.sl = zeilen[z + 1];
            e.sku = zeilen[z + 2];
            long long code = 0;
            if (!ganzzahl(zeilen[z + 3], code) || code < INT32_MIN || code > INT32_MAX)
                return ungeeignet();
            e.code = int(code);
            // Only the first character of the column line counts; an empty
            // line means no column.
            e.spal = zeilen[z + 4].isEmpty() ? QLatin1Char('-') : zeilen[z + 4].at(0);
            tabelle.push_back(e);
            z += 5;
        }
    }
    katalog = std::move(neu);
    return {true, false, QString()};
}

QStringList sepkatalogzeilen(const SepKatalog& katalog)
{
    QStringList zeilen;
    zeilen << kSepKennung0;
    for (int t = 0; t < kSepTabellen; ++t) {
        const auto& tabelle = katalog.tabellen[t];
        QString kopf = QString::number(tabelle.size());
        if (kBlockname[t][0] != '\0')
            kopf += QStringLiteral("  ") + QString::fromUtf8(kBlockname[t]);
        zeilen << kopf;
        for (const rusepkurz& e : tabelle)
            zeilen << e.sk << e.sl << e.sku << QString::number(e.code) << QString(e.spal);
    }
    return zeilen;
}

// TEMPORARY: the program's text-file routines (oeffnetextlesen,
// oeffnetextschreiben) are not in the tree yet; these two functions read and
// write the catalogue through QtCore directly and switch to those routines
// once they exist.
SepDateiErgebnis sepkatalogdateilesen(const QString& pfad, SepKatalog& katalog)
{
    QFile f(pfad);
    if (!f.exists()) {
        SepDateiErgebnis e;
        e.fehlt = true;
        return e;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        SepDateiErgebnis e;
        e.meldung = QStringLiteral("Datei kann nicht gelesen werden !|");
        return e;
    }
    QString text = platform::fromCp1252(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast(); // the line end of the last line opens no further line
    return sepkatalogauszeilen(zeilen, katalog);
}

SepDateiErgebnis sepkatalogdateischreiben(const QString& pfad, const SepKatalog& katalog)
{
    QByteArray bytes;
    for (const QString& zeile : sepkatalogzeilen(katalog))
        bytes += platform::toCp1252(zeile) + "\r\n";
    QSaveFile f(pfad);
    SepDateiErgebnis e;
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        e.meldung = QStringLiteral("Fehler beim Schreiben der Datei !|");
        return e;
    }
    e.ok = true;
    return e;
}
