// The catalogue file: identification line "SEP-Kuerzel", then eight blocks
// (geological units, main soils, secondary soils, rock properties, genesis,
// colours, additions, sample kinds), each a count line followed by five
// lines per entry: key, long text, output key, code, column letter.
#include "sep/sep.h"

#include "base/dateien.h"

#include <QRegularExpression>

namespace
{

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

// A whole number at the start of a line; the rest of the line (the writer's
// block label) is ignored.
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

SepDateiErgebnis sepkatalogdateilesen(const QString& pfad, SepKatalog& katalog)
{
    SepDateiErgebnis e;
    if (!dateivorhanden(pfad)) {
        e.fehlt = true;
        return e;
    }
    TextFileReader datei;
    if (!oeffnetextlesen(datei, pfad, 1)) {
        e.meldung = datei.errorMessage() + QLatin1Char('|');
        return e;
    }
    QStringList zeilen;
    QString zeile;
    while (!datei.atEnd() && datei.readLine(zeile))
        zeilen << zeile;
    return sepkatalogauszeilen(zeilen, katalog);
}

SepDateiErgebnis sepkatalogdateischreiben(const QString& pfad, const SepKatalog& katalog)
{
    SepDateiErgebnis e;
    TextFileWriter datei;
    if (oeffnetextschreiben(datei, pfad)) {
        for (const QString& zeile : sepkatalogzeilen(katalog))
            datei.writeLine(zeile);
        if (datei.commit()) {
            e.ok = true;
            e.ohneplatz = datei.unmappedText();
            return e;
        }
    }
    e.meldung = datei.errorString() + QLatin1Char('|');
    return e;
}
