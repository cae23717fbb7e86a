// The number parsers of the files, the fields and the clipboard.
#include "fuzz.h"

#include "base/klemmbrett.h"
#include "base/zahlen.h"

// Turns the fuzz bytes into one text and passes it to each number, date and code routine in turn.
// Results are dropped, and the shared variables carry over from one call to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QString text = fuzztext(daten, groesse);
    double r = 0;
    qint32 i = 0;
    quint8 b = 0;
    long double e = 0;
    float f = 0;
    if (parseFileReal(text, r))
        (void)fileRealText(r);
    (void)parseFileInt(text, i);
    (void)textzuint(text, i, true);
    (void)textzubyte(text, b, true);
    // Formatting runs only after an accepted parse, with the value just read from the text.
    if (textzureal(text, r, true)) {
        (void)realzutext(12, 3, r);
        (void)realzutextexp(6, r);
        (void)shortestDecimal(r);
    }
    (void)textzuext(text, e, true);
    (void)textzusingle(text, f, true);
    (void)parseStandardReal(text, r);
    (void)textzudatumzeit(text, r);
    (void)pruefeint(text);
    (void)pruefereal(text);
    (void)codeszutext(text, 0);
    return 0;
}
