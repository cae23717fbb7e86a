// The CPT readers: the document block (at several dataset versions), the
// logger file and the delimited import with two forms' choices.
#include "fuzz.h"

#include "cpt/cptimport.h"
#include "cpt/drucksondierung.h"
#include "sep/blockzeilen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QByteArray bytes = fuzzbytes(daten, groesse);
    for (const int version : {23, 34, 40, 51}) {
        tdrucksondierung d;
        Speicherquelle q(bytes);
        (void)d.cpteinlesen(q, false, version);
    }
    const QStringList zeilen = fuzztext(daten, groesse).split(QLatin1Char('\n'));
    {
        cpt c;
        if (istloggerdatei(zeilen))
            (void)loggerlesen(zeilen, c);
    }
    Asciiwahl w;
    {
        cpt c;
        (void)asciidateilesen(zeilen, w, true, c);
    }
    w.trennzeichenspalten = kTrennerSemikolon;
    w.cb1 = 3;
    w.cb2 = 0;
    w.mitporenwasser = true;
    w.fakspitze = 1e300;
    {
        cpt c;
        c.mitporenwasserdruck = kCptJa;
        (void)asciidateilesen(zeilen, w, true, c);
    }
    return 0;
}
