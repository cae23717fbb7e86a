// The clipboard readers: a number table pasted from a spreadsheet or a text
// editor (with and without a date column), and the program's private block
// as each object kind takes it back (gauge, measured-value diagram, measuring
// rod, CPT). QUOR_FUZZ_PRUEFEN=1 makes it compare the kept diagram set
// after its reset with a new one and abort where they differ.
#include "fuzz.h"

#include "base/klemmbrett.h"
#include "cpt/drucksondierung.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "profiles/pegel.h"
#include "sep/blockzeilen.h"
#include "tests/fuzz/rundlauf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{

/// A measured-value diagram set as a new one is. A new set makes 30
/// records; the harness keeps one and gives back the set's own values and
/// the records up to one past its count (a paste fills the record after
/// the last).
tmesswert& messwertwieneu()
{
    static const tmesswert neu;
    static tmesswert m;
    for (int n = 1; n <= std::min(m.anzdiagramme + 1, kMaxDiagramme); ++n)
        m.rec(n) = neu.rec(n);
    m.anzdiagramme = neu.anzdiagramme;
    m.maxbez = neu.maxbez;
    m.maxbezmess = neu.maxbezmess;
    m.save = neu.save;
    if (fuzzpruefen()) {
        tmesswert frisch;
        if (diagrammzustand(m) != diagrammzustand(frisch))
            nichtwieneu("measured values");
    }
    return m;
}

} // namespace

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
        tmesswert& m = messwertwieneu();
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
