#include "app/grafikbloecke.h"

#include "app/dokumentregister.h"
#include "base/dateien.h"
#include "graphics/boden.h"
#include "graphics/schraffur.h"

namespace
{

// Both blocks span a fixed number of lines whatever their count says, so
// their lines are taken from the document stream as a whole and handed to
// the table's own reader.
template <class Tabelle> void blocklesen(Lesekontext& k, Tabelle& tabelle, int zeilen)
{
    QByteArray block;
    for (int i = 0; i < zeilen && k.datei.ok(); ++i)
        block += k.datei.bytezeile() + "\r\n";
    if (!k.datei.ok())
        return;
    TextFileReader leser;
    leser.openBytes(block, k.datei.dateiname());
    if (!tabelle.load(leser))
        k.datei.fehlermelden(leser.hasError() ? leser.errorString()
                                              : QStringLiteral("Unerwartetes Dateiende"));
}

template <class Tabelle> void blockschreiben(Schreibkontext& s, const Tabelle& tabelle)
{
    for (const QString& z : tabelle.blockzeilen())
        s.datei.zeile(z);
}

} // namespace

void grafikbloeckeeintragen()
{
    Blockfunktionen schraffurblock;
    schraffurblock.schreiben = [](Schreibkontext& s) { blockschreiben(s, schraffur); };
    schraffurblock.lesen = [](Lesekontext& k) { blocklesen(k, schraffur, kHatchingBlockLines); };
    dokumentblockeintragen(Dokumentblock::Schraffur, schraffurblock);

    Blockfunktionen bodenblock;
    bodenblock.schreiben = [](Schreibkontext& s) { blockschreiben(s, boden); };
    bodenblock.lesen = [](Lesekontext& k) { blocklesen(k, boden, kSoilPatternBlockLines); };
    // Documents older than the soil block use the definition file.
    bodenblock.nachlesen = [](const Lesekontext& k) {
        if (k.version < 40)
            boden.bitmapsladen(false);
    };
    dokumentblockeintragen(Dokumentblock::Boden, bodenblock);
}
