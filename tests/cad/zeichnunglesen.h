#pragma once
// Reads a drawing in the free-drawing text form from a text reader (the
// tests and the fuzz harness share it).
#include "base/dateien.h"
#include "base/zahlen.h"
#include "cad/objekt.h"
#include "cad/objektliste.h"
#include "cad/textform.h"

/// Reads what schreibezeichnung wrote; false with the reader's error.
/// Without `mitbildern` a picture (whose block names a file to load) ends
/// the read.
inline bool lieszeichnung(TextFileReader& f, TObjektliste& liste, bool mitbildern = true)
{
    qint32 art = 0, ebene = 1, zeilen = 0, gelesen = 0;
    if (!lieskopfzeile(f.readLine(), art, ebene) || art != 6 || !parseFileInt(f.readLine(), zeilen))
        return false;
    tzeichensatzzuordnung zuordnung{};
    if (!lieszeichensatzliste(f, f.fileName(), zuordnung, gelesen) ||
        !ueberspringezeilen(f, qint64(zeilen) - gelesen))
        return false;
    qint32 anzahl = 0;
    if (!parseFileInt(f.readLine(), anzahl))
        return false;
    for (qint32 i = 0; i < anzahl; ++i) {
        ebene = 1;
        if (!lieskopfzeile(f.readLine(), art, ebene) || art < 1 || art > 8 || art == 6 ||
            (!mitbildern && art == int(tcollecart::cl_bitmap_)))
            return false;
        const qint32 k = liste.addart(tcollecart(art));
        liste.get(k)->ebene = ebene;
        if (!liste.get(k)->myread(f)) {
            if (f.hasError())
                return false;
            liste.deleteindex(k);
        }
    }
    return !f.hasError();
}
