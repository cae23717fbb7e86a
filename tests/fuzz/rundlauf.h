#pragma once
// Round trips shared by the harnesses of the diagram kinds and the object
// clipboard: what a reader took is written and read again.
#include "base/klemmbrett.h"
#include "diagrams/diagrammrahmen.h"
#include "sep/blockzeilen.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

/// Writes the document block of `d`, reads it into `zurueck` (as new) and
/// aborts unless a second write gives the same bytes.
template <class Diagramme> void blockrundlauf(Diagramme& d, Diagramme& zurueck, const char* was)
{
    Speicherziel z;
    d.speichern(z, false);
    Speicherquelle q(z.daten());
    zurueck.laden(q, false);
    Speicherziel z2;
    zurueck.speichern(z2, false);
    if (!q.ok() || z2.daten() != z.daten()) {
        std::fprintf(stderr, "%s: written diagrams do not read back: %s\n", was, qPrintable(q.fehler()));
        std::abort();
    }
}

/// The same, read into a new object.
template <class Diagramme> void blockrundlauf(Diagramme& d, const char* was)
{
    Diagramme zurueck;
    blockrundlauf(d, zurueck, was);
}

/// A clipboard buffer holding `zeilen`, ready to be read from its start.
inline tklemmbrett fuzzpuffer(const QStringList& zeilen)
{
    tklemmbrett ck;
    ck.zeichenketten = zeilen;
    ck.setcountaufnull();
    return ck;
}

/// Puts element nr of `a` (which its clipboard reader just took) into a
/// buffer and aborts unless `z` (as new) takes that body again.
template <class Art> void klemmbrettrundlauf(Art& a, Art& z, int nr, const char* was)
{
    tklemmbrett aus;
    a.putklemmbrett(nr, aus);
    tklemmbrett ein = fuzzpuffer(aus.zeichenketten);
    if (!z.getklemmbrett(ein)) {
        std::fprintf(stderr, "%s: the body put back does not read again\n", was);
        std::abort();
    }
}

/// The same, taken by a new object.
template <class Art> void klemmbrettrundlauf(Art& a, int nr, const char* was)
{
    Art z;
    klemmbrettrundlauf(a, z, nr, was);
}

/// Whether QUOR_FUZZ_PRUEFEN asks the harnesses to compare their kept
/// objects after each reset with new ones.
inline bool fuzzpruefen()
{
    static const bool an = qEnvironmentVariableIsSet("QUOR_FUZZ_PRUEFEN");
    return an;
}

[[noreturn]] inline void nichtwieneu(const char* was)
{
    std::fprintf(stderr, "%s: the kept object after its reset differs from a new one\n", was);
    std::abort();
}

/// What a diagram set can tell of itself: its document block, whether it is
/// marked saved, and every record's clipboard body. The mark stays as it was
/// (the writer sets it).
template <class Diagramme> QStringList diagrammzustand(Diagramme& d)
{
    const bool gesichert = d.save;
    Speicherziel block;
    d.speichern(block, false);
    tklemmbrett ck;
    for (int n = 1; n <= kMaxDiagramme; ++n)
        d.putklemmbrett(n, ck);
    d.save = gesichert;
    return QStringList{QString::fromLatin1(block.daten()), QString::number(gesichert)} + ck.zeichenketten;
}
