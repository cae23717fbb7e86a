// The penetrologger diagrams: the import of a viewer export and the
// document block. What the import takes is put into a diagram, written as
// a block and read back; what the block reader takes is written and read
// again, and must give the same bytes.
#include "fuzz.h"

#include "diagrams/penetro.h"
#include "diagrams/penetroimport.h"
#include "tests/fuzz/rundlauf.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QByteArray bytes = fuzzbytes(daten, groesse);

    const Penetroimport imp = penetroauswerten(bytes);
    if (imp.ok) {
        if (imp.mittel.size() > size_t(kMaxPenetroschritte) || imp.minimum.size() != imp.mittel.size() ||
            imp.maximum.size() != imp.mittel.size()) {
            std::fprintf(stderr, "import holds %zu steps\n", imp.mittel.size());
            std::abort();
        }
        tpenetro p;
        p.anzpenetrometer = 1;
        penetrouebernehmen(imp, p.rec(1));
        blockrundlauf(p, "import");
    }

    tpenetro p;
    Speicherquelle q(bytes);
    p.laden(q, false);
    if (q.ok() && !q.gekuerzt())
        blockrundlauf(p, "block");
    // Appended to what is there.
    Speicherquelle q2(bytes);
    p.laden(q2, true);
    return 0;
}
