/*
 * Creates the soil chart bodenindex and the legends cptlegende and rflegende and connects them to
 * the document file, the settings, the scene, the sheet kinds, the legend choice and the CPT
 * drawing. Each connection is a set of callbacks that reach the objects through the global
 * pointers when they run. Most of them use the pointer without a null test, so the objects must
 * exist before registration. For the same reason bodenindexabmelden has to run before
 * cptlegendenfreigeben deletes them.
 */
#include "app/bodenindexanschluss.h"

#include "app/dokumentquelle.h"
#include "app/dokumentregister.h"
#include "app/einstellungen.h"
#include "app/legendenwahl.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "cpt/cptzeichnen.h"
#include "cpt/drucksondierung.h"
#include "graphics/ghost.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "sheet/blattarten.h"
#include "sheet/blattobjekte.h"

namespace
{

/// Reports a block that could not be read (unless the file already failed).
void blockfehler(Lesekontext& l, bool gelesen, const char* name, const QString& grund)
{
    if (!gelesen && l.datei.ok())
        l.datei.fehlermelden(QStringLiteral("Ungültiger Block: ") + QString::fromUtf8(name) +
                             QStringLiteral(" (") + grund + QStringLiteral(")"));
}

// The settings counterpart of blockfehler: an error the reader already holds is kept, since a
// later one would hide the cause.
void einstellungsfehler(TextFileReader& r, bool gelesen, const char* name, const QString& grund)
{
    if (!gelesen && !r.hasError())
        r.setError(QStringLiteral("Ungültiger Block: ") + QString::fromUtf8(name) + QStringLiteral(" (") +
                   grund + QStringLiteral(")"));
}

// Both legends are handled through the base type tcptlegende. The callbacks call this each time
// instead of storing the pointer, so they follow a legend that was deleted and created again.
tcptlegende* legende(bool rf) { return rf ? rflegende : cptlegende; }
const char* legendenname(bool rf)
{
    return rf ? "Legende des Reibungsverhältnisses" : "Legende der Drucksondierungen";
}

void legendenblock(bool rf)
{
    Blockfunktionen b;
    // Only a save of the document marks them saved, never a snapshot or an
    // autosave.
    b.schreiben = [rf](Schreibkontext& s) {
        for (const QString& z : legende(rf)->sichern())
            s.datei.zeile(z);
    };
    b.gespeichert = [rf] { legende(rf)->gesichert = true; };
    b.lesen = [rf](Lesekontext& l) {
        QString grund;
        // laden fills grund while the arguments of this call are being evaluated, in no guaranteed
        // order. It works because blockfehler takes grund by reference and reads it only
        // afterwards; passed by value, it could be copied while still empty.
        blockfehler(l, legende(rf)->laden(dokumentleser(l), l.version, &grund), legendenname(rf), grund);
        legende(rf)->gesichert = true;
    };
    b.fehlt = [rf](Lesekontext& l) {
        // When a file is appended to the open document, a missing block leaves the present legend
        // alone. Otherwise the legend is reset, so that nothing of the previous document remains.
        if (!l.anhaengen)
            legende(rf)->nullen();
    };
    b.zuruecksetzen = [rf] { legende(rf)->nullen(); };
    // A data set of another program ends before the legend.
    b.fremdende = b.zuruecksetzen;
    b.gesichert = [rf] { return legende(rf)->issave(); };
    dokumentblockeintragen(rf ? Dokumentblock::Rflegende : Dokumentblock::Cptlegende, std::move(b));
}

void einstellungeneintragen()
{
    for (bool rf : {false, true}) {
        Einstellungsblockfunktionen e;
        e.schreiben = [rf](TextFileWriter& w) {
            for (const QString& z : legende(rf)->sichern())
                w.writeLine(z);
        };
        e.lesen = [rf](TextFileReader& r, int) {
            QString grund;
            // The settings reader's own number is ignored, and laden gets -1 where the document
            // block passes the file's version. grund must go by reference here too.
            einstellungsfehler(r, legende(rf)->laden(einstellungsleser(r), -1, &grund), legendenname(rf),
                               grund);
        };
        // The CPT block carries the same two blocks at its end.
        Cptlegendeneinstellungen& c = cptlegendeneinstellungen();
        (rf ? c.rflegendespeichern : c.cptlegendespeichern) = e.schreiben;
        (rf ? c.rflegendeladen : c.cptlegendeladen) = [lesen = e.lesen](TextFileReader& r) { lesen(r, -1); };
        // e may be moved only now: c has taken copies of its functions above, and the loading
        // wrapper holds its own copy of e.lesen.
        einstellungsblockeintragen(rf ? Einstellungsblock::Rflegende : Einstellungsblock::Cptlegende,
                                   std::move(e));
    }
    Einstellungsblockfunktionen b;
    b.schreiben = [](TextFileWriter& w) {
        for (const QString& z : bodenindex->blocksichern())
            w.writeLine(z);
    };
    b.lesen = [](TextFileReader& r, int) {
        QString grund;
        einstellungsfehler(r, bodenindex->blockladen(einstellungsleser(r), &grund), "Bodenindex-Diagramm",
                           grund);
    };
    einstellungsblockeintragen(Einstellungsblock::Bodenindex, std::move(b));
}

/// The scene row of a box on the whole sheet.
template <class T> void szenenzeile(Szenenobjekt o, T* const& objekt)
{
    Szenenfunktionen f;
    // The lambda captures a reference to the pointer variable, not the pointer's value. An object
    // created later is therefore found, and a deleted one is skipped once its pointer is null. The
    // variable must outlive the scene row, so only globals may be passed in.
    f.vorbereiten = [&objekt](const Szenenkontext&) {
        if (!objekt)
            return;
        double xp1, xp2, yp1, yp2, xm1, xm2, ym1, ym2;
        holepspace(xp1, xp2, yp1, yp2);
        holemap(xm1, xm2, ym1, ym2);
        // The paper's x range is measured in sheet heights, so its span times blatthoehe gives the
        // sheet width: a span of 1.5 with a height of 200 gives 300. The ranges are those in force
        // at this moment, so pspace and map must be set before this step.
        objekt->initgrundwerte(xm1, ym1, xm2, ym2, xp1, yp1, xp2, yp2, 1.0, (xp2 - xp1) * blatthoehe,
                               blatthoehe);
    };
    f.zeichnen = [&objekt](const Szenenkontext&) {
        if (objekt)
            objekt->paint();
        return true;
    };
    szenenobjekteintragen(o, std::move(f));
}

void diensteeintragen()
{
    Bodenindexdienste& d = bodenindexdienste();
    d.binlagerung = [](float druck, float mant) { return bodenindex->binlagerung(druck, mant); };
    // nr is passed on by reference, so a number the chart puts there reaches the caller; the
    // result is narrowed to the float of the service.
    d.getalpha_es = [](const cpt& c, int& nr, float druck, float mant) {
        return float(bodenindex->getalpha_es(c, nr, druck, mant));
    };
    // The setting is read from cptlegende alone; rflegende has no part in it.
    d.polygonverwenden = [] { return cptlegende->polygonverwenden; };
    d.getcombodiatext = [] { return bodenindex->getcombodiatext(); };
    d.getbodpolyname = [](int i) { return bodenindex->getbodpolyname(i); };
    d.getbodpolyalpha = [](int i) { return bodenindex->getbodpolyalpha(i); };
    d.farbig = [](Cptfarbgebung art) {
        // A new kind of colouring needs a case in this switch and in the two below. Without one it
        // counts as not coloured, draws no area and yields no class colour.
        switch (art) {
        case Cptfarbgebung::Spitzenwiderstand:
            return cptlegende->mymitlegende();
        case Cptfarbgebung::Reibungsverhaeltnis:
            return rflegende->mymitlegende();
        case Cptfarbgebung::Bodenindex:
            return bodenindex->mymitlegende();
        }
        return false;
    };
    d.farbflaeche = [](Cptfarbgebung art, const cpt& c, double w1, double w2, double m1, double m2, double t1,
                       double t2) {
        switch (art) {
        case Cptfarbgebung::Spitzenwiderstand:
            cptlegende->paintfarbflaeche(c, w1, w2, m1, m2, t1, t2);
            return;
        case Cptfarbgebung::Reibungsverhaeltnis:
            rflegende->paintfarbflaeche(c, w1, w2, m1, m2, t1, t2);
            return;
        case Cptfarbgebung::Bodenindex:
            bodenindex->paintfarbflaeche(c, w1, w2, m1, m2, t1, t2);
            return;
        }
    };
    d.klassenfarbe = [](Cptfarbgebung art, double w, double m, rcolor_ext& farbe) {
        switch (art) {
        case Cptfarbgebung::Spitzenwiderstand:
            return cptlegende->cptfarbefuer(w, m, farbe);
        case Cptfarbgebung::Reibungsverhaeltnis:
            return rflegende->cptfarbefuer(w, m, farbe);
        case Cptfarbgebung::Bodenindex: {
            const int nr = bodenindex->polygonnummer(w, m);
            // Number 0 means that no polygon applies; farbe then stays as the caller set it. Other
            // numbers index bodpoly directly, so element 0 is not used here.
            if (nr == 0)
                return false;
            const rbodpoly& p = bodenindex->bodpoly[size_t(nr)];
            farbe = {p.bodr, p.bodg, p.bodb};
            return true;
        }
        }
        return false;
    };
}

// The CPT drawing's colour bands and Es table come from the legends and the chart.
void cptlegendeneintragen()
{
    Cptlegendendienste& d = cptlegendendienste();
    // art is captured by value because the returned functions are stored and run long after this
    // call has ended.
    auto farblegende = [](Cptfarbgebung art) {
        return Cptfarblegende{[art] { return cptfarbig(art); },
                              [art](const cpt& c, double w1, double w2, double m1, double m2, double t1, double t2) {
                                  cptfarbflaeche(art, c, w1, w2, m1, m2, t1, t2);
                              }};
    };
    d.qclegende = farblegende(Cptfarbgebung::Spitzenwiderstand);
    d.rflegende = farblegende(Cptfarbgebung::Reibungsverhaeltnis);
    d.bodenindex = farblegende(Cptfarbgebung::Bodenindex);
    d.getbodpolyname = [](int nr) { return bodenindex->getbodpolyname(nr); };
    d.getbodpolyalpha = [](int nr) { return bodenindex->getbodpolyalpha(nr); };
    d.tabellezeichnen = cpttabellezeichnen;
}

} // namespace

void cptlegendenanlegen()
{
    // Only missing objects are created, so a repeated call keeps the existing ones with their
    // contents.
    if (!bodenindex)
        bodenindex = new tbodenindex;
    if (!cptlegende)
        cptlegende = new tcptlegende;
    if (!rflegende)
        rflegende = new trflegende;
}

void cptlegendenfreigeben()
{
    // Setting each pointer to null lets the scene rows skip the object and lets cptlegendenanlegen
    // create it again.
    delete rflegende;
    rflegende = nullptr;
    delete cptlegende;
    cptlegende = nullptr;
    delete bodenindex;
    bodenindex = nullptr;
}

void bodenindexbloeckeeintragen()
{
    // The objects come first, because the block callbacks use them unchecked. This function
    // registers the document blocks alone and does not need the rest of bodenindexanmelden.
    cptlegendenanlegen();
    legendenblock(false);
    legendenblock(true);
    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        for (const QString& z : bodenindex->blocksichern())
            s.datei.zeile(z);
    };
    b.gespeichert = [] { bodenindex->gesichert = true; };
    b.lesen = [](Lesekontext& l) {
        QString grund;
        blockfehler(l, bodenindex->blockladen(dokumentleser(l), &grund), "Bodenindex-Diagramm", grund);
        bodenindex->gesichert = true;
    };
    // Unlike the two legends, the chart is also reset through this hook, whatever its flag says.
    b.vorlesen = [](bool) { bodenindex->nullen(); };
    b.fehlt = [](Lesekontext& l) {
        if (!l.anhaengen)
            bodenindex->nullen();
    };
    b.zuruecksetzen = [] { bodenindex->nullen(); };
    // A data set of another program ends before the diagram.
    b.fremdende = b.zuruecksetzen;
    b.gesichert = [] { return bodenindex->issave(); };
    dokumentblockeintragen(Dokumentblock::Bodenindex, std::move(b));
}

void bodenindexanmelden()
{
    bodenindexbloeckeeintragen();
    einstellungeneintragen();
    // The global pointers themselves are passed, here and by address to legendeanmelden below, so
    // that both see later changes of the pointer.
    szenenzeile(Szenenobjekt::Cptlegende, cptlegende);
    szenenzeile(Szenenobjekt::Rflegende, rflegende);
    szenenzeile(Szenenobjekt::Bodenindex, bodenindex);
    legendeanmelden(Blattart::Cptlegende, &cptlegende, QStringLiteral("Legende Spitzenwiderstand"));
    legendeanmelden(Blattart::Rflegende, &rflegende, QStringLiteral("Legende Reibungsverhältnis"));
    legendeanmelden(Blattart::Bodenindex, &bodenindex, QStringLiteral("Bodenidentifikations-Diagramm"));
    legendenwahleintragen(Legendenwahl::Cpt, [] { cptlegende->edit(); });
    legendenwahleintragen(Legendenwahl::Rf, [] { rflegende->edit(); });
    legendenwahleintragen(Legendenwahl::Bodenindex, [] { bodenindex->edit(); });
    diensteeintragen();
    cptlegendeneintragen();
}

void bodenindexabmelden()
{
    // Registering an empty entry under the same key replaces the callbacks. The objects themselves
    // live on until cptlegendenfreigeben.
    for (Legendenwahl w : {Legendenwahl::Cpt, Legendenwahl::Rf, Legendenwahl::Bodenindex})
        legendenwahleintragen(w, {});
    for (Blattart a : {Blattart::Cptlegende, Blattart::Rflegende, Blattart::Bodenindex})
        blattarteintragen(a, {});
    for (Szenenobjekt o : {Szenenobjekt::Cptlegende, Szenenobjekt::Rflegende, Szenenobjekt::Bodenindex})
        szenenobjekteintragen(o, {});
    for (Einstellungsblock e :
         {Einstellungsblock::Cptlegende, Einstellungsblock::Rflegende, Einstellungsblock::Bodenindex})
        einstellungsblockeintragen(e, {});
    for (Dokumentblock b : {Dokumentblock::Cptlegende, Dokumentblock::Rflegende, Dokumentblock::Bodenindex})
        dokumentblockeintragen(b, {});
    // These functions were stored by einstellungeneintragen apart from the settings blocks, so
    // emptying the blocks above does not remove them.
    cptlegendeneinstellungen() = {};
    bodenindexdienstestandard();
    cptlegendendienstestandard();
}
