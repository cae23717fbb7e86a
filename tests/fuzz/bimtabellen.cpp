// The XML export's type tables built from a SEP catalogue, and an export of
// one borehole whose layer names every main and secondary soil of it: the
// file must stay well-formed XML whatever the catalogue holds.
#include "fuzz.h"

#include "exchange/bimexport.h"
#include "exchange/bimtabellen.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"

#include <QXmlStreamReader>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    QStringList zeilen;
    for (const QString& z : fuzztext(daten, groesse).split(QLatin1Char('\n')))
        zeilen << (z.endsWith(QLatin1Char('\r')) ? z.chopped(1) : z);
    SepKatalog katalog;
    if (!sepkatalogauszeilen(zeilen, katalog).ok)
        return 0;
    tbim b(katalog);

    QStringList teile;
    for (SepTabelle t : {SepTabelle::petroh, SepTabelle::petron})
        for (const rusepkurz& e : katalog.tabellen[size_t(t)])
            teile << e.sk;
    if (!bohrprofile[1])
        erzeugerks(1);
    rks& p = *bohrprofile[1];
    setzerksgrundwerte(p);
    p.bez = teile.value(0);
    reserviereschichten(p, 1);
    p.schct = 1;
    p.lage(1).sktxt1 = teile.join(QLatin1Char(','));
    p.lage(1).ftxt = teile.value(1);
    anzbohrprofile = 1;

    QStringList bericht;
    bool guidneu = false;
    const QByteArray xml = bimxml(b, {Bimzonensatz{}}, QStringLiteral("fuzz.kzq"), bericht, guidneu);
    anzbohrprofile = 0;
    QXmlStreamReader r(xml.mid(3));
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        std::abort();
    return 0;
}
