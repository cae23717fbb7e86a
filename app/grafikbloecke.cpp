#include "app/grafikbloecke.h"

#include "app/dokumentregister.h"
#include "base/dateien.h"
#include "graphics/boden.h"
#include "graphics/quorstif.h"
#include "graphics/schraffur.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"
#include "app/dokumentwerte.h"
#include "profiles/objektroutinen.h"
#include "sep/quorseptexte.h"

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

/// Takes n lines from the document stream; false when the file ends first.
bool zeilennehmen(Lesekontext& k, int n, QStringList& zeilen)
{
    for (int i = 0; i < n && k.datei.ok(); ++i)
        zeilen << k.datei.zeile();
    return k.datei.ok();
}

/// Line 14: character-set slot 0 as a font block of three lines.
Blockfunktionen schriftblockfunktionen()
{
    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        for (const QString& z : schriftblock(0))
            s.datei.zeile(z);
    };
    b.lesen = [](Lesekontext& k) {
        QStringList zeilen;
        if (!zeilennehmen(k, 3, zeilen) || k.anhaengen)
            return; // an appended file keeps the document's font
        if (!lieseschriftzeilen(zeilen, 0))
            k.datei.fehlermelden(QStringLiteral("Schriftblock fehlerhaft"));
    };
    return b;
}

/// Line 132: the eleven named pens, one line each.
Blockfunktionen stifteblockfunktionen()
{
    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        for (int i = 1; i <= kNamedPenCount; ++i)
            s.datei.zeile(stifte[i] ? stifte[i]->save() : tquorstift(QString()).save());
    };
    b.lesen = [](Lesekontext& k) {
        QStringList zeilen;
        if (!zeilennehmen(k, kNamedPenCount, zeilen))
            return;
        // Every line is checked before any pen changes, so a damaged block
        // leaves the pens as they were.
        for (const QString& z : zeilen) {
            tquorstift probe{QString()};
            if (!probe.load(z)) {
                k.datei.fehlermelden(QStringLiteral("Ungültige Stiftzeile"));
                return;
            }
        }
        for (int i = 1; i <= kNamedPenCount; ++i)
            if (stifte[i])
                stifte[i]->load(zeilen[i - 1]);
    };
    // Older files: every pen black, as wide as the file's width step says.
    b.fehlt = [](Lesekontext&) { stiftezuruecksetzen(stiftbreitenstufe * 0.2); };
    return b;
}

/// Line 119: the assignment of SEP data to the long texts.
Blockfunktionen septexteblockfunktionen()
{
    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        QStringList zeilen;
        QuorSepTexte.save(zeilen);
        for (const QString& z : zeilen)
            s.datei.zeile(z);
    };
    b.lesen = [](Lesekontext& k) {
        const bool ok = QuorSepTexte.load(
            [&k](QString& z) {
                if (k.datei.amende())
                    return false;
                z = k.datei.zeile();
                return k.datei.ok();
            },
            k.anhaengen);
        if (!ok && k.datei.ok())
            k.datei.fehlermelden(QStringLiteral("Zuordnung der SEP-Langtexte fehlerhaft"));
    };
    b.vorlesen = [](bool) { QuorSepTexte.standard(true); };
    return b;
}

} // namespace

void grafikbloeckeeintragen()
{
    dokumentblockeintragen(Dokumentblock::Schrift0, schriftblockfunktionen());
    dokumentblockeintragen(Dokumentblock::Stifte, stifteblockfunktionen());
    dokumentblockeintragen(Dokumentblock::Septexte, septexteblockfunktionen());
    // Line 37 names the stroke font of slot 1.
    zeichensatznameeintragen([] {
        const t_char_vec* z = zeichensatz(1);
        return z && z->charsetgeladen ? z->charname : QString();
    });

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
