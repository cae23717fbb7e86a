// The clipboard readers: a number table pasted from a spreadsheet or a text
// editor (with and without a date column), and the program's private block
// as each object kind takes it back (gauge, measured-value diagram, measuring
// rod, CPT).
#include "fuzz.h"

#include "base/klemmbrett.h"
#include "cpt/drucksondierung.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "profiles/pegel.h"
#include "sep/blockzeilen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QString text = fuzztext(daten, groesse);

    for (const auto& [zeilen, spalten, datum] : {std::tuple{100, 2, false}, {5, 3, true}, {30000, 1, false}}) {
        tklemmbrett_auslesen t;
        if (datum)
            t.setdatumvorhanden();
        qint32 gelesen = 0;
        if (t.auswerten(text, gelesen, zeilen, spalten))
            for (qint32 z = 0; z <= gelesen + 1; ++z)
                for (qint32 s = 0; s <= spalten + 1; ++s)
                    (void)t.get_double(z, s);
    }

    tklemmbrett ck;
    ck.zeichenketten = klemmbrettzeilen(text);
    {
        tpegel p(1);
        ck.setcountaufnull();
        if (p.getklemmbrett(ck)) {
            Speicherziel z;
            p.save(z);
            tklemmbrett zurueck;
            p.putklemmbrett(zurueck);
        }
    }
    {
        tmesswert m;
        ck.setcountaufnull();
        if (m.getklemmbrett(ck)) {
            Speicherziel z;
            m.speichern(z, false);
            tklemmbrett zurueck;
            m.putklemmbrett(m.anzdiagramme, zurueck);
        }
    }
    {
        tmesslatte l;
        ck.setcountaufnull();
        l.getklemmbrett(ck);
        Speicherziel z;
        l.save(z);
    }
    {
        tdrucksondierung d;
        Blockmeldung meldung;
        ck.setcountaufnull();
        (void)d.getklemmbrett(ck, &meldung);
    }
    return 0;
}
