// The bodies of the object clipboard as the paste hands them to each kind
// (after the header line that chose the kind): borehole profile, probing,
// sheet table, layer polygon and penetrologger diagram. A body that reads is
// put back into a buffer, which must read again.
//
// QUOR_FUZZ_SAAT=<folder> makes the replay write one body of each kind into
// that folder (the seeds in tests/fuzz/seeds).
#include "fuzz.h"

#include "base/klemmbrett.h"
#include "diagrams/penetro.h"
#include "legends/tabelle.h"
#include "profiles/profildaten.h"
#include "profiles/profilklemmbrett.h"
#include "sep/blockzeilen.h"
#include "tests/fuzz/rundlauf.h"
#include "sheet/schichtpolygone.h"

#include <cstdio>
#include <cstdlib>

namespace
{

[[noreturn]] void liestnichtzurueck(const char* was)
{
    std::fprintf(stderr, "%s: the body put back does not read again\n", was);
    std::abort();
}

lrs& sondierung()
{
    if (!rammsondierungen[1])
        erzeugelrs(1);
    setzelrsgrundwerte(*rammsondierungen[1]);
    return *rammsondierungen[1];
}

void saatschreiben(const QString& ordner)
{
    const auto schreiben = [&ordner](const char* name, const QStringList& zeilen) {
        fuzzsaatdatei(ordner, name, zeilen.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    };
    {
        auto p = neuesrks(1);
        reserviereschichten(*p, 2);
        p->schct = 2;
        tklemmbrett ck;
        rksputklemmbrett(*p, ck);
        schreiben("profil.txt", ck.zeichenketten);
    }
    {
        lrs& q = sondierung();
        q.sztab[3] = 12;
        tklemmbrett ck;
        lrsputklemmbrett(q, ck);
        schreiben("sondierung.txt", ck.zeichenketten);
    }
    {
        thandletab h;
        h.anztabellen = 1;
        h.tabelle(1).null();
        h.tabelle(1).anzspalten = 2;
        h.tabelle(1).anzzeilen = 1;
        tklemmbrett ck;
        h.putklemmbrett(1, ck);
        schreiben("tabelle.txt", ck.zeichenketten);
    }
    {
        tschichtpolygone s;
        s.setzeanzahl(1);
        s.polygon(1).anzpkte = 3;
        s.polygon(1).x[2] = 4;
        s.polygon(1).y[3] = 2;
        Speicherziel z;
        s.putklemmbrett(1, z);
        fuzzsaatdatei(ordner, "polygon.txt", z.daten());
    }
    {
        tpenetro p;
        p.anzpenetrometer = 1;
        tklemmbrett ck;
        p.putklemmbrett(1, ck);
        schreiben("penetro.txt", ck.zeichenketten);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    fuzzsaat(saatschreiben);
    const QByteArray bytes = fuzzbytes(daten, groesse);
    const QStringList zeilen = klemmbrettzeilen(fuzztext(daten, groesse));

    {
        auto p = neuesrks(1);
        tklemmbrett ck = fuzzpuffer(zeilen);
        if (rksgetklemmbrett(*p, ck)) {
            tklemmbrett aus;
            rksputklemmbrett(*p, aus);
            auto z = neuesrks(1);
            tklemmbrett ein = fuzzpuffer(aus.zeichenketten);
            if (!rksgetklemmbrett(*z, ein))
                liestnichtzurueck("profile");
        }
    }
    {
        tklemmbrett ck = fuzzpuffer(zeilen);
        if (lrsgetklemmbrett(sondierung(), ck)) {
            tklemmbrett aus;
            lrsputklemmbrett(*rammsondierungen[1], aus);
            tklemmbrett ein = fuzzpuffer(aus.zeichenketten);
            if (!lrsgetklemmbrett(sondierung(), ein))
                liestnichtzurueck("probing");
        }
    }
    {
        thandletab h;
        tklemmbrett ck = fuzzpuffer(zeilen);
        if (h.getklemmbrett(ck))
            klemmbrettrundlauf(h, h.anztabellen, "table");
    }
    {
        // (Two lists kept for every input and emptied: a new one costs 12 MB.)
        static tschichtpolygone s, z;
        s.nullen();
        Speicherquelle q(bytes);
        if (s.getklemmbrett(q) && q.ok()) {
            Speicherziel aus;
            s.putklemmbrett(s.getanzschichtpolygone(), aus);
            z.nullen();
            Speicherquelle ein(aus.daten());
            if (!z.getklemmbrett(ein) || !ein.ok())
                liestnichtzurueck("polygon");
        }
    }
    {
        tpenetro p;
        tklemmbrett ck = fuzzpuffer(zeilen);
        if (p.getklemmbrett(ck))
            klemmbrettrundlauf(p, p.anzpenetrometer, "penetrologger");
    }
    return 0;
}
