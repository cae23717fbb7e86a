/*
 * Connects the probing drawing, the probing editor and the one global legend object to the scene,
 * the document file, the settings and the commands. The legend is created first, because most of
 * the functions registered here use lrslegende without testing it; for the same reason the tables
 * are emptied before it is deleted. In the document the five legend classes pass through two line
 * forms, with one bound or with both, while the legend's own block is read and written by the
 * legend itself through line callbacks. A malformed block is reported on the reader that supplied
 * it.
 */
#include "app/rammanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/legendenwahl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/texte.h"
#include "dialogs/statusbar.h"
#include "graphics/ghost.h"
#include "legends/lrslegende.h"
#include "legends/rammsondierung.h"
#include "platform/window.h"
#include "profiles/rammeditor.h"

#include <QStringList>

namespace
{

/// Splits a class line into `zahlen` whole numbers and the rest as text
/// of the line; false when the numbers are not there.
bool klassenzeile(const QString& zeile, int zahlen, std::vector<qint32>& werte, QString& rest)
{
    // With zahlen = 4 the line "10 255 0 0 locker" gives 10, 255, 0, 0 and the rest "locker".
    // Several spaces before a number are skipped.
    werte.clear();
    qsizetype pos = 0;
    for (int i = 0; i < zahlen; ++i) {
        while (pos < zeile.size() && zeile[pos] == u' ')
            ++pos;
        const qsizetype anfang = pos;
        while (pos < zeile.size() && zeile[pos] != u' ')
            ++pos;
        qint32 v = 0;
        // A line that ends too early yields an empty piece here, which is no number, so it is
        // refused like any other text.
        if (!parseFileInt(zeile.mid(anfang, pos - anfang), v))
            return false;
        werte.push_back(v);
    }
    // Exactly one separating space is dropped, so further leading spaces still belong to the text.
    // When the line ends with the last number, pos is its size and the rest is empty.
    rest = zeile.mid(pos < zeile.size() ? pos + 1 : pos);
    return true;
}

// Keeps the low eight bits and does not limit the value: 256 becomes 0 and -1 becomes 255.
quint8 farbbyte(qint32 v) { return quint8(v & 0xFF); }

/// Lines 7 to 11 (bound, colour, text) or, with both bounds, lines 121 to 125.
void klassenschreiben(Schreibkontext& s, bool beidegrenzen)
{
    // The loop runs from 1 to kLrsKlassen, and klassenlesen expects the same number of lines in
    // the same order.
    for (int i = 1; i <= kLrsKlassen; ++i) {
        const rlrsfarbe& k = lrslegende->lrsfarbe[i];
        QString z = QString::number(k.lrsbis1) + QLatin1Char(' ');
        if (beidegrenzen)
            z += QString::number(k.lrsbis2) + QLatin1Char(' ');
        // The class text is appended after the arg calls, so a "%1" typed into a legend text is
        // written as it stands and not taken for a placeholder.
        s.datei.zeile(z + QStringLiteral("%1 %2 %3 ").arg(k.lrsrot).arg(k.lrsgruen).arg(k.lrsblau) + k.lrstxtleg);
    }
}

/// Reads the five class lines; the one-bound form sets both bounds and
/// takes the text from version 19 on.
void klassenlesen(Lesekontext& l, bool beidegrenzen)
{
    // The numbers are one or two bounds followed by red, green and blue.
    const int zahlen = beidegrenzen ? 5 : 4;
    for (int i = 1; i <= kLrsKlassen && l.datei.ok(); ++i) {
        const QString z = l.datei.zeile();
        // The stream has already recorded its own error at this point, so no message about the
        // class is added.
        if (!l.datei.ok())
            return;
        std::vector<qint32> w;
        QString rest;
        if (!klassenzeile(z, zahlen, w, rest)) {
            l.datei.fehlermelden(
                QStringLiteral("Ungültiger Block: Legende der Rammsondierungen (Klasse %1)").arg(i));
            return;
        }
        rlrsfarbe& k = lrslegende->lrsfarbe[i];
        // f is the index of the first colour. With 5 numbers f is 2, so lrsbis2 comes from w[1]
        // and the colours from w[2] to w[4]; with 4 numbers f is 1, so lrsbis2 repeats w[0] and
        // the colours are w[1] to w[3].
        const int f = zahlen - 3;
        k.lrsbis1 = w[0];
        k.lrsbis2 = w[size_t(f - 1)];
        k.lrsrot = farbbyte(w[size_t(f)]);
        k.lrsgruen = farbbyte(w[size_t(f + 1)]);
        k.lrsblau = farbbyte(w[size_t(f + 2)]);
        // An older one-bound line leaves the text that the class already has.
        if (beidegrenzen || l.version >= 19)
            k.lrstxtleg = trimleer(rest);
    }
}

void legendelesen(Lesekontext& l)
{
    // Starts from the defaults, so nothing of the previous document's legend shows through where
    // the block sets no value.
    lrslegende->zuruecksetzen();
    const bool ok = lrslegende->blockladen([&l](QString& s) {
        s = l.datei.zeile();
        return l.datei.ok();
    });
    // What was just read matches the file, so the legend counts as saved. An error is reported
    // below only if the stream has not reported one itself, which keeps the first cause.
    lrslegende->gesichert = true;
    if (!ok && l.datei.ok())
        l.datei.fehlermelden(QStringLiteral("Ungültiger Block: Legende der Rammsondierungen"));
}

// Built anew for each probing drawn, so a changed switch takes effect with the next paint.
Rammschalter schalter()
{
    return {rammsondierungfarbig, schlagzahluebermaxbeschriften, grundwasserbeirammsondierungen, lrslegende};
}

// Registers two scene rows: the probings, painted one by one by number, and the legend, painted as
// a whole.
void szeneeintragen()
{
    Szenenfunktionen r;
    // The count is clamped to the array's range, so the scene never gets a number beyond
    // kSondierungenMax.
    r.anzahl = [] { return std::clamp(anzrammsondierungen, 0, kSondierungenMax); };
    r.zeichnennr = [](const Szenenkontext&, int nr) {
        // A number without a record draws nothing and still returns true, the same result as a
        // drawn one.
        if (nr >= 1 && nr <= kSondierungenMax && rammsondierungen[nr]) {
            zeichnerammsondierung(*rammsondierungen[nr], schalter());
            zeichnelrstabelle(*rammsondierungen[nr]);
        }
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Rammsondierungen, std::move(r));

    Szenenfunktionen g;
    // Passes the legend the current paper and map ranges, fetched afresh in each preparation,
    // because both can change between two paints.
    g.vorbereiten = [](const Szenenkontext&) {
        if (!lrslegende)
            return;
        double xp1, xp2, yp1, yp2, xm1, xm2, ym1, ym2;
        holepspace(xp1, xp2, yp1, yp2);
        holemap(xm1, xm2, ym1, ym2);
        lrslegende->initgrundwerte(xm1, ym1, xm2, ym2, xp1, yp1, xp2, yp2, 1.0, (xp2 - xp1) * blatthoehe,
                                   blatthoehe);
    };
    g.zeichnen = [](const Szenenkontext&) {
        if (lrslegende)
            lrslegende->paint();
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Lrslegende, std::move(g));
}

void einstellungeneintragen()
{
    // Both functions fill their structures by position, so the order of bounds, text and colours
    // must stay in step with the members of Lrsklasse and rlrsfarbe.
    einstellungslrsklasseneintragen({[](int k) {
                                         const rlrsfarbe& c = lrslegende->lrsfarbe[k];
                                         return Lrsklasse{c.lrsbis1, c.lrsbis2, c.lrstxtleg, c.lrsrot, c.lrsgruen,
                                                          c.lrsblau};
                                     },
                                     [](int k, const Lrsklasse& c) {
                                         lrslegende->lrsfarbe[k] = {c.lrsbis1, c.lrsbis2, c.lrstxtleg, c.lrsrot,
                                                                    c.lrsgruen, c.lrsblau};
                                     }});
    Einstellungsblockfunktionen b;
    b.schreiben = [](TextFileWriter& w) {
        for (const QString& z : lrslegende->blockspeichern())
            w.writeLine(z);
    };
    b.lesen = [](TextFileReader& r, int) {
        // The block error is set only when the reader has none, so a read error keeps its own
        // message.
        if (!lrslegende->blockladen([&r](QString& s) { return r.readLine(s); }) && !r.hasError())
            r.setError(QStringLiteral("Ungültiger Block: Legende der Rammsondierungen"));
    };
    einstellungsblockeintragen(Einstellungsblock::Lrslegende, std::move(b));
}

// Gives the legend and the probing editor the same undo, unsaved and redraw functions. The status
// bar is tested on each call, so a message without one is dropped.
void diensteeintragen()
{
    auto undo = undoschnappschuss;
    auto ungesichert = [] { datengesichert = false; };
    auto neuzeichnen = clientneuzeichnen;
    lrslegendendienste.undospeichern = undo;
    lrslegendendienste.ungesichert = ungesichert;
    lrslegendendienste.neuzeichnen = neuzeichnen;
    lrslegendendienste.status = [](const QString& t) {
        if (statusbar)
            statusbar->setzetext(t, 1, 0);
    };
    rammeditordienste.undospeichern = undo;
    rammeditordienste.ungesichert = ungesichert;
    rammeditordienste.neuzeichnen = neuzeichnen;
    rammeditordienste.layoutpruefen = [] { profilepruefen(false); };
}

} // namespace

void lrslegendenbloeckeeintragen()
{
    // An existing legend is kept, so a second call only registers the blocks again.
    if (!lrslegende)
        lrslegende = new tlrslegende;
    Blockfunktionen k1;
    k1.schreiben = [](Schreibkontext& s) { klassenschreiben(s, false); };
    k1.lesen = [](Lesekontext& l) { klassenlesen(l, false); };
    dokumentblockeintragen(Dokumentblock::Lrsfarben1, std::move(k1));

    Blockfunktionen b;
    // Only a save of the document marks the legend saved, never a snapshot
    // or an autosave.
    b.schreiben = [](Schreibkontext& s) {
        for (const QString& z : lrslegende->blockspeichern())
            s.datei.zeile(z);
    };
    // Marking the legend saved is separate from writing it, because the write function above also
    // serves snapshots.
    b.gespeichert = [] { lrslegende->save(); };
    b.lesen = legendelesen;
    // A document without this block gets the default legend instead of keeping that of the
    // document before it.
    b.fehlt = [](Lesekontext&) { lrslegende->zuruecksetzen(); };
    b.zuruecksetzen = [] { lrslegende->zuruecksetzen(); };
    // A data set of another program ends before the legend.
    b.fremdende = b.zuruecksetzen;
    b.gesichert = [] { return lrslegende->issave(); };
    // std::move empties b, so the copy into fremdende has to be made before this line.
    dokumentblockeintragen(Dokumentblock::Lrslegende, std::move(b));

    Blockfunktionen k2;
    k2.schreiben = [](Schreibkontext& s) { klassenschreiben(s, true); };
    k2.lesen = [](Lesekontext& l) { klassenlesen(l, true); };
    dokumentblockeintragen(Dokumentblock::Lrsfarben2, std::move(k2));
}

void rammsondierungenanmelden()
{
    // Must come first: it creates the legend that the next lines dereference.
    lrslegendenbloeckeeintragen();
    // The legend gets the addresses of the global switches, not copies, so it and the drawing work
    // on the same values.
    lrslegende->lrsfarbig = &rammsondierungfarbig;
    lrslegende->schlagzahleninlegende = &schlagzahleninlegende;
    szeneeintragen();
    einstellungeneintragen();
    diensteeintragen();
    befehlersetzen(308, modalereditor([] { editorrammsondierung(0, false); }));
    befehlersetzen(2002, legendenwahl);
    legendenwahleintragen(Legendenwahl::Rammsondierung, [] { lrslegende->edit(); });
}

void rammsondierungenfreigeben()
{
    // Empty entries replace the registered functions while the legend still exists; a class, block
    // or settings function called after the delete would use a dead object.
    einstellungslrsklasseneintragen({});
    einstellungsblockeintragen(Einstellungsblock::Lrslegende, {});
    for (Dokumentblock b : {Dokumentblock::Lrsfarben1, Dokumentblock::Lrslegende, Dokumentblock::Lrsfarben2})
        dokumentblockeintragen(b, {});
    szenenobjekteintragen(Szenenobjekt::Rammsondierungen, {});
    szenenobjekteintragen(Szenenobjekt::Lrslegende, {});
    lrslegendendienste = {};
    rammeditordienste = {};
    legendenwahleintragen(Legendenwahl::Rammsondierung, {});
    delete lrslegende;
    // The null pointer lets a later registration create a new legend.
    lrslegende = nullptr;
}
