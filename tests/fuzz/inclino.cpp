// The inclinometer diagrams: the document block, the value file the values
// dialog imports, the pens file and the clipboard body. What a reader takes
// is put into a diagram, written as a block and read back; the second
// write must give the same bytes.
//
// QUOR_FUZZ_SAAT=<folder> makes the replay write a block and a pens file of
// a diagram with values into that folder (the seeds in tests/fuzz/seeds).
#include "fuzz.h"

#include "base/dateien.h"
#include "base/klemmbrett.h"
#include "diagrams/inclino.h"
#include "tests/fuzz/rundlauf.h"

#include <algorithm>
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

/// A diagram collection as a new one is. A new tinclino costs 30 diagrams
/// of 120 KB and 1,800 texts, more than all the reading of an input, so the
/// harness keeps two and gives one back the values of a new one before each
/// use: a reader changes the collection's own values and at most the
/// diagrams up to one past its count.
tinclino& wieneu(int platz)
{
    static const tinclino neu;
    static tinclino plaetze[2];
    tinclino& d = plaetze[platz];
    for (int n = 1; n <= std::min(d.anzinklinometer + 1, kMaxDiagramme); ++n)
        d.rec(n) = neu.rec(n);
    d.anzinklinometer = neu.anzinklinometer;
    d.maxbez = neu.maxbez;
    d.maxbezmess = neu.maxbezmess;
    d.asciname = neu.asciname;
    d.ascipfad = neu.ascipfad;
    d.stiftname = neu.stiftname;
    d.stiftpfad = neu.stiftpfad;
    d.kernnungstifte = neu.kernnungstifte;
    d.messwerta = neu.messwerta;
    d.messwertb = neu.messwertb;
    d.subtrahieren = neu.subtrahieren;
    d.abb = neu.abb;
    d.my_mx = neu.my_mx;
    d.my_my = neu.my_my;
    d.xpp1 = neu.xpp1;
    d.xpp2 = neu.xpp2;
    d.ypp1 = neu.ypp1;
    d.ypp2 = neu.ypp2;
    d.fakx = neu.fakx;
    d.faky = neu.faky;
    d.save = neu.save;
    return d;
}

/// The block round trip of `d` into the second kept collection.
void rundlauf(tinclino& d, const char* was) { blockrundlauf(d, wieneu(1), was); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    fuzzsaat(saatschreiben);
    const QByteArray bytes = fuzzbytes(daten, groesse);
    const QString text = fuzztext(daten, groesse);

    // The document block, read alone and appended.
    {
        tinclino& d = wieneu(0);
        Speicherquelle q(bytes);
        d.laden(q, false);
        if (q.ok() && !q.gekuerzt())
            rundlauf(d, "block");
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
        tinclino& d = wieneu(0);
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
        // (Without values the diagram is a new one: nothing of the input to write.)
        if (imp.anzahl > 0 || imp.mitdelta)
            rundlauf(d, "import");
    }

    // The pens file, read in memory as its path version reads the file.
    // (A file without the identification line leaves the pens: nothing of
    // the input to write.)
    {
        tinclino& d = wieneu(0);
        einDiagramm(d);
        bool erkannt = false;
        QString fehler;
        TextFileReader f;
        f.openBytes(bytes, QStringLiteral("stifte.txt"));
        if (d.stiftedateilesen(1, f, erkannt, fehler) && erkannt)
            rundlauf(d, "pens");
    }

    // The clipboard body (the block's header line is the paste's).
    {
        tklemmbrett ck;
        ck.zeichenketten = klemmbrettzeilen(text);
        tinclino& d = wieneu(0);
        ck.setcountaufnull();
        // (The clipboard carries the label widths, which the block reader
        // leaves as they are: a block round trip would differ there.)
        if (d.getklemmbrett(ck))
            klemmbrettrundlauf(d, wieneu(1), d.anzinklinometer, "clipboard");
    }
    return 0;
}
