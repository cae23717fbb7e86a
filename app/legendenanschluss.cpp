/*
 * Creates the legend objects and registers them with the document blocks, the settings blocks, the
 * scene and the legend chooser. textlegendeanmelden does this in order: objects first, then the
 * registrations whose lambdas use the global pointers without a null test. textlegendeabmelden
 * withdraws the entries and deletes the text legend, and the other freigeben functions delete the
 * remaining objects. They therefore have to run after it. Document and settings share the legends'
 * own line format and differ in the reader, the error report and some load arguments.
 */
#include "app/legendenanschluss.h"

#include "app/dokumentquelle.h"
#include "app/dokumentregister.h"
#include "app/einstellungen.h"
#include "app/legendenwahl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "dialogs/statusbar.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/textlegende.h"
#include "platform/window.h"

namespace
{

/// Reports a block that could not be read (unless the file already failed).
void blockfehler(Lesekontext& l, bool gelesen, const char* name)
{
    // A file that has already failed keeps its first message; a block that cannot be read after
    // that is only a consequence.
    if (!gelesen && l.datei.ok())
        l.datei.fehlermelden(QStringLiteral("Ungültiger Block: ") + QString::fromUtf8(name));
}

void einstellungsfehler(TextFileReader& r, bool gelesen, const char* name)
{
    // The settings counterpart of blockfehler: here too the reader's first error is not
    // overwritten.
    if (!gelesen && !r.hasError())
        r.setError(QStringLiteral("Ungültiger Block: ") + QString::fromUtf8(name));
}

void zeilenschreiben(Schreibkontext& s, const QStringList& zeilen)
{
    for (const QString& z : zeilen)
        s.datei.zeile(z);
}

void zeilenschreiben(TextFileWriter& w, const QStringList& zeilen)
{
    for (const QString& z : zeilen)
        w.writeLine(z);
}

void einstellungeneintragen()
{
    Einstellungsblockfunktionen b;
    b.schreiben = [](TextFileWriter& w) { zeilenschreiben(w, bodkonlegende->blockspeichern()); };
    b.lesen = [](TextFileReader& r, int version) {
        // The last argument is true for the settings and false for the document block, and the
        // version is passed on because this legend's loader takes it; the other three settings
        // blocks ignore it.
        einstellungsfehler(r, bodkonlegende->blockladen(einstellungsleser(r), version, true),
                           "Legende der Bodenarten und Konsistenzen");
    };
    einstellungsblockeintragen(Einstellungsblock::Bodkonlegende, std::move(b));

    Einstellungsblockfunktionen a;
    a.schreiben = [](TextFileWriter& w) { zeilenschreiben(w, allgemeinlegende->blockzeilen()); };
    a.lesen = [](TextFileReader& r, int) {
        einstellungsfehler(r, allgemeinlegende->load(einstellungsleser(r)), "Allgemeine Legende");
    };
    einstellungsblockeintragen(Einstellungsblock::Allgemeinlegende, std::move(a));

    Einstellungsblockfunktionen t;
    t.schreiben = [](TextFileWriter& w) { zeilenschreiben(w, textlegende->save()); };
    t.lesen = [](TextFileReader& r, int) {
        einstellungsfehler(r, textlegende->load(einstellungsleser(r)), "Textlegende");
    };
    einstellungsblockeintragen(Einstellungsblock::Textlegende, std::move(t));

    Einstellungsblockfunktionen f;
    f.schreiben = [](TextFileWriter& w) { zeilenschreiben(w, Bodenlegende->save()); };
    f.lesen = [](TextFileReader& r, int) {
        // Settings are never appended, hence the fixed false where the document block passes
        // l.anhaengen.
        einstellungsfehler(r, Bodenlegende->load(einstellungsleser(r), false), "Bodenartenlegende");
    };
    einstellungsblockeintragen(Einstellungsblock::Bodenlegende, std::move(f));
}

void szeneeintragen()
{
    Szenenfunktionen b;
    b.vorbereiten = [](const Szenenkontext& k) {
        // Unlike the general legend, this one gets the corners of both the world and the paper
        // rectangle from the scene context.
        bodkonlegende->initgrundwerte(k.welt.x1, k.welt.y1, k.welt.x2, k.welt.y2, k.papier.x1, k.papier.y1,
                                      k.papier.x2, k.papier.y2, blattfaktor,
                                      (k.papier.x2 + relrandrechts) * blatthoehe, blatthoehe);
    };
    b.zeichnen = [](const Szenenkontext&) {
        bodkonlegende->paint();
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Bodkonlegende, std::move(b));

    Szenenfunktionen a;
    a.vorbereiten = [](const Szenenkontext& k) {
        // breite is relative to the sheet height, so breite * blatthoehe is the width in the unit
        // of blatthoehe: 1.5 and 200 give 300.
        const double breite = k.papier.x2 + relrandrechts;
        allgemeinlegende->initgrundwerte(0, 0, breite, 1, blattfaktor, breite * blatthoehe, blatthoehe);
    };
    a.zeichnen = [](const Szenenkontext&) {
        allgemeinlegende->paint();
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Allgemeinlegende, std::move(a));

    Szenenfunktionen t;
    // No vorbereiten here: the text legend takes no measures from the scene context before it is
    // painted.
    t.zeichnen = [](const Szenenkontext&) {
        textlegende->paint();
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Textlegende, std::move(t));
}

// Gives the legends their way back into the program: undo, the unsaved mark, repainting, the
// status line and the document name. It sets a member of bodkonlegende, so that object must exist
// by now.
void diensteeintragen()
{
    legendendienste.undospeichern = undoschnappschuss;
    // Clears the program's own saved flag, which is separate from the gesichert flags of the
    // single legends.
    legendendienste.ungesichert = [] { datengesichert = false; };
    legendendienste.neuzeichnen = clientneuzeichnen;
    legendendienste.status = [](const QString& t) {
        // The status bar may be absent; the text is then dropped.
        if (statusbar)
            statusbar->setzetext(t, 1, 0);
    };
    legendendienste.dokumentname = [] { return dokumentname; };
    // Hands over the address of the setting, not its value, so that the legend works on the same
    // variable as the program.
    bodkonlegende->bodenaufsteigend = &bodenaufsteigendsortieren;
    bodenkonsistenzlegendeumschalten = [] { bodkonlegende->switchen(); };
}

} // namespace

// Creates the legend objects that are still missing and registers their document blocks. The null
// tests let the anlegen functions below run before or after it without a second object being made.
void legendenbloeckeeintragen()
{
    if (!bodkonlegende)
        bodkonlegende = new tbodkonlegende;
    if (!allgemeinlegende)
        allgemeinlegende = new tallgemeinlegende;
    if (!Bodenlegende)
        Bodenlegende = new TBodenlegende;
    if (!textmemo)
        textmemo = new Ttextmemo;
    if (!textlegende)
        textlegende = new ttextlegende;

    Blockfunktionen b;
    // Only a save of the document marks the legends saved, never a snapshot
    // or an autosave.
    b.schreiben = [](Schreibkontext& s) { zeilenschreiben(s, bodkonlegende->blockspeichern()); };
    b.gespeichert = [] { bodkonlegende->gesichert = true; };
    b.lesen = [](Lesekontext& l) {
        blockfehler(l, bodkonlegende->blockladen(dokumentleser(l), l.version, false),
                    "Legende der Bodenarten und Konsistenzen");
        // What was just read matches the document, so the legend starts out as saved.
        bodkonlegende->gesichert = true;
    };
    b.gesichert = [] { return bodkonlegende->issave(); };
    dokumentblockeintragen(Dokumentblock::Bodkonlegende, std::move(b));

    Blockfunktionen a;
    a.schreiben = [](Schreibkontext& s) { zeilenschreiben(s, allgemeinlegende->blockzeilen()); };
    a.gespeichert = [] { allgemeinlegende->gesichert = true; };
    a.lesen = [](Lesekontext& l) {
        blockfehler(l, allgemeinlegende->load(dokumentleser(l)), "Allgemeine Legende");
    };
    // Runs whether or not the document is appended, so the general legend of the open document is
    // cleared in both cases, unlike the soil-type list further down.
    a.vorlesen = [](bool) { allgemeinlegende->null(); };
    a.zuruecksetzen = [] { allgemeinlegende->null(); };
    a.gesichert = [] { return allgemeinlegende->issave(); };
    dokumentblockeintragen(Dokumentblock::Allgemeinlegende, std::move(a));

    Blockfunktionen t;
    t.schreiben = [](Schreibkontext& s) { zeilenschreiben(s, textlegende->save()); };
    t.lesen = [](Lesekontext& l) { blockfehler(l, textlegende->load(dokumentleser(l)), "Textlegende"); };
    // A document without the block shows no free texts of the one before.
    auto leeren = [] {
        textlegende->null();
        textmemo->zeilen.clear();
    };
    // The wrapper only drops the flag: the free texts are emptied when appending too.
    t.vorlesen = [leeren](bool) { leeren(); };
    t.zuruecksetzen = leeren;
    dokumentblockeintragen(Dokumentblock::Textlegende, std::move(t));

    // Appending a document keeps the user's soil-type list and drops the
    // appended file's.
    Blockfunktionen f;
    f.schreiben = [](Schreibkontext& s) { zeilenschreiben(s, Bodenlegende->save()); };
    f.lesen = [](Lesekontext& l) {
        blockfehler(l, Bodenlegende->load(dokumentleser(l), l.anhaengen), "Bodenartenlegende");
    };
    // When appending, the list must not go back to its standard, since load, which gets the same
    // flag, is to find the user's entries still there.
    f.vorlesen = [](bool anhaengen) {
        if (!anhaengen)
            Bodenlegende->standard();
    };
    f.zuruecksetzen = [] { Bodenlegende->standard(); };
    dokumentblockeintragen(Dokumentblock::Bodenlegende, std::move(f));
}

void bodkonlegendeanlegen()
{
    if (!bodkonlegende)
        bodkonlegende = new tbodkonlegende;
}

void allgemeinlegendeanlegen()
{
    if (!allgemeinlegende)
        allgemeinlegende = new tallgemeinlegende;
}

void legendenformenanlegen()
{
    if (!Bodenlegende)
        Bodenlegende = new TBodenlegende;
    if (!textmemo)
        textmemo = new Ttextmemo;
}

// The order matters: the first call creates the objects, and diensteeintragen already writes to
// one of them. The chooser entries come last and need the objects only when the user picks one.
void textlegendeanmelden()
{
    legendenbloeckeeintragen();
    einstellungeneintragen();
    szeneeintragen();
    diensteeintragen();
    legendenwahleintragen(Legendenwahl::Bodkon, [] { bodkonlegende->edit(); });
    legendenwahleintragen(Legendenwahl::Allgemein, [] { allgemeinlegende->edit(); });
    legendenwahleintragen(Legendenwahl::Textlegende, [] { textlegende->defmitdia(); });
}

// Replaces each registration with an empty one, so that no registry can call into a legend that is
// about to go. Of the objects only textlegende is deleted here; the others have their own
// freigeben functions.
void textlegendeabmelden()
{
    for (Legendenwahl w : {Legendenwahl::Bodkon, Legendenwahl::Allgemein, Legendenwahl::Textlegende})
        legendenwahleintragen(w, {});
    for (Dokumentblock b : {Dokumentblock::Bodkonlegende, Dokumentblock::Allgemeinlegende,
                            Dokumentblock::Textlegende, Dokumentblock::Bodenlegende})
        dokumentblockeintragen(b, {});
    for (Einstellungsblock b : {Einstellungsblock::Bodkonlegende, Einstellungsblock::Allgemeinlegende,
                                Einstellungsblock::Textlegende, Einstellungsblock::Bodenlegende})
        einstellungsblockeintragen(b, {});
    for (Szenenobjekt o : {Szenenobjekt::Bodkonlegende, Szenenobjekt::Allgemeinlegende, Szenenobjekt::Textlegende})
        szenenobjekteintragen(o, {});
    // Assigning an empty value drops all service hooks at once, including any added to the
    // structure later.
    legendendienste = {};
    bodenkonsistenzlegendeumschalten = nullptr;
    delete textlegende;
    textlegende = nullptr;
}

// Belongs after textlegendeabmelden: until then the reset of the text legend still clears
// textmemo->zeilen, and the soil-type block still uses Bodenlegende.
void legendenformenfreigeben()
{
    delete textmemo;
    textmemo = nullptr;
    delete Bodenlegende;
    Bodenlegende = nullptr;
}

void allgemeinlegendefreigeben()
{
    // Deleting a null pointer does nothing, and the pointer is set to null afterwards, so a second
    // call is harmless and a later anlegen creates a new object.
    delete allgemeinlegende;
    allgemeinlegende = nullptr;
}

void bodkonlegendefreigeben()
{
    // The address stored in bodenaufsteigend goes with the object, so a new one needs
    // diensteeintragen again.
    delete bodkonlegende;
    bodkonlegende = nullptr;
}
