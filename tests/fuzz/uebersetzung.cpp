// The translation table (data/Units.vrd and its Spanish and Russian
// siblings): the "D:"/"F:" pairs as read from a file (UTF-8 or Windows-1252),
// then whole-text and part lookups of texts from the table and around it.
#include "fuzz.h"

#include "base/dateien.h"
#include "base/translate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    // No table file of that name exists: the translator starts empty.
    static ttranslate t(QStringLiteral("fuzz_keine_tabelle"));
    t.init();
    TextFileReader datei;
    datei.openBytes(fuzzbytes(daten, groesse), QStringLiteral("fuzz.vrd"), TextEncoding::Utf8OrAnsi);
    uebersetzungstabellelesen(datei, t.deutsch, t.english);
    t.mytranslate = t.vorhanden();
    QStringList texte = {QString(), QStringLiteral("Datei"), QStringLiteral("Fehler beim Lesen der Datei Datei")};
    for (qsizetype i = 0; i < t.deutsch.size() && i < 8; ++i)
        texte << t.deutsch[i] << t.deutsch[i] + QStringLiteral(" und ") + t.deutsch[t.deutsch.size() - 1 - i];
    for (const QString& s : texte)
        for (const int teil : {0, 1, 3})
            for (const int wer : {kGraphiktext, kDialogtext})
                (void)t.uebersetzen(s, teil, wer);
    return 0;
}
