// The inclinometer diagrams: the document block, the value file the values
// dialog imports, the pens file and the clipboard body. What a reader takes
// is put into a diagram, written as a block and read back; the second
// write must give the same bytes.
//
// QUOR_FUZZ_SAAT=<folder> makes the replay write a block and a pens file of
// a diagram with values into that folder (the seeds in tests/fuzz/seeds).
#include "fuzz.h"

#include "base/klemmbrett.h"
#include "diagrams/inclino.h"
#include "tests/fuzz/rundlauf.h"

#include <cstdio>
#include <cstdlib>

namespace
{

/// One diagram holding measurement 1 with some values.
void einDiagramm(tinclino& d)
{
    d.anzinklinometer = 1;
    twerte_inclino& r = d.rec(1);
    r.anzwerteab[1] = 3;
    for (int i = 1; i <= 3; ++i) {
        r.mwaa[1][size_t(i)] = 0.5f * float(i);
        r.mwbb[1][size_t(i)] = -0.25f * float(i);
    }
}

void saatschreiben(const QString& ordner)
{
    tinclino d;
    einDiagramm(d);
    Speicherziel z;
    d.speichern(z, false);
    fuzzsaatdatei(ordner, "block.txt", z.daten());
    QString fehler;
    d.stiftedateischreiben(1, ordner + QStringLiteral("/stifte.txt"), fehler);
    tklemmbrett ck;
    d.putklemmbrett(1, ck);
    fuzzsaatdatei(ordner, "klemmbrett.txt", ck.zeichenketten.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    fuzzsaat(saatschreiben);
    const QByteArray bytes = fuzzbytes(daten, groesse);
    const QString text = fuzztext(daten, groesse);

    // The document block, read alone and appended.
    {
        tinclino d;
        Speicherquelle q(bytes);
        d.laden(q, false);
        if (q.ok() && !q.gekuerzt())
            blockrundlauf(d, "block");
        Speicherquelle q2(bytes);
        d.laden(q2, true);
    }

    // The value file of the values dialog.
    {
        QStringList zeilen = text.split(QLatin1Char('\n'));
        for (QString& z : zeilen)
            if (z.endsWith(QLatin1Char('\r')))
                z.chop(1);
        const Inclinoimport imp = inclinowertelesen(zeilen);
        if (imp.anzahl < 0 || imp.anzahl > kMaxInclinowerte) {
            std::fprintf(stderr, "import holds %d values\n", imp.anzahl);
            std::abort();
        }
        tinclino d;
        d.anzinklinometer = 1;
        twerte_inclino& r = d.rec(1);
        for (int i = 1; i <= imp.anzahl; ++i) {
            r.mwaa[1][size_t(i)] = imp.a[size_t(i)];
            r.mwbb[1][size_t(i)] = imp.b[size_t(i)];
        }
        r.anzwerteab[1] = imp.anzahl;
        if (imp.mitdelta)
            r.deltatiefe = imp.deltatiefe;
        inclinoachsenanpassen(r, imp.a, imp.b, imp.anzahl, imp.letztetiefe);
        blockrundlauf(d, "import");
    }

    // The pens file.
    {
        static const QString pfad = fuzzdatei(QStringLiteral("stifte.txt"));
        tinclino d;
        einDiagramm(d);
        bool erkannt = false;
        QString fehler;
        if (fuzzschreiben(pfad, daten, groesse) && d.stiftedateilesen(1, pfad, erkannt, fehler))
            blockrundlauf(d, "pens");
    }

    // The clipboard body (the block's header line is the paste's).
    {
        tklemmbrett ck;
        ck.zeichenketten = klemmbrettzeilen(text);
        tinclino d;
        ck.setcountaufnull();
        // (The clipboard carries the label widths, which the block reader
        // leaves as they are: a block round trip would differ there.)
        if (d.getklemmbrett(ck))
            klemmbrettrundlauf(d, d.anzinklinometer, "clipboard");
    }
    return 0;
}
