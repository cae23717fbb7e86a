// The DXF reader with the import adapter appending to a drawing: sections,
// tables, blocks, polylines and inserts. The report (a dialog) is left out.
#include "fuzz.h"

#include "dxf/minicaddxf.h"

namespace
{

/// The adapter without its report dialog.
class Import : public tminicaddxf
{
  public:
    void dxfmeldung() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    static Import imp;
    imp.mitabbruchdialog = false;
    // Keep a run short: amplified inserts stop here as they would at the
    // real limit.
    imp.maxelemente = 20000;
    TObjektliste liste;
    tdxfzeichnung z;
    z.liste = &liste;
    (void)imp.dxfdatenlesen(z, fuzzbytes(daten, groesse), QStringLiteral("fuzz.dxf"));
    return 0;
}
