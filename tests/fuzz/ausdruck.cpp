// The expression evaluator behind every number field.
#include "fuzz.h"

#include "base/ausdruck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QString text = fuzztext(daten, groesse);
    double wert = 0;
    (void)ausdruckzudouble(text, wert, true);
    (void)evaluateExpression(text, groesse % 19);
    return 0;
}
