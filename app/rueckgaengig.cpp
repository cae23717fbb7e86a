/*
 * Keeps undo and redo as whole copies of the document in temporary files. Before an edit the
 * document is written to one working file, which is then copied into the undo list unless it
 * equals the newest entry there. Undo and redo first store the current state in the opposite list,
 * then copy the wanted entry into the working file, and the command loads that file as the
 * document. Snapshots are refused while the document is being read or written, and the commands
 * test this before they touch a list.
 */
#include "app/rueckgaengig.h"

#include "app/dokument.h"
#include "app/shell.h"
#include "base/dateidienste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "platform/window.h"

#include <QFile>
#include <algorithm>

Schnappschussdienste schnappschussdienste;
// Both pointers refer to the same object; it is deleted through myrueckgaengig only.
Trueckgaengig* rueckgaengig = nullptr;
Tmyrueckgaengig* myrueckgaengig = nullptr;

namespace
{

// Part of dokumentiobeschaeftigt, so a snapshot requested while another is being written is
// refused.
bool g_schnappschuss = false; // a silent snapshot is being written

/// Creates the file or empties it; errors are ignored (allesok notices them).
void leeredatei(const QString& name)
{
    QFile f(name);
    (void)f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

/// Byte comparison in blocks of 2048 bytes; a file that cannot be read is
/// different.
bool dateiengleich(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    // Files of different size are told apart without reading them.
    if (fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray ba = fa.read(2048), bb = fb.read(2048);
        if (ba.size() != bb.size() || ba != bb)
            return false;
    }
    return fb.atEnd();
}

} // namespace

// Connects the snapshots with the document in both directions: how a snapshot is written and read,
// and how the document clears, adds or drops undo entries. These last three test rueckgaengig on
// each call.
void schnappschussdiensteeintragen()
{
    schnappschussdienste.schreiben = dokumentschnappschussschreiben;
    // Undo and redo read the working file as the document: no question, no
    // dialog, nothing marked saved.
    schnappschussdienste.lesen = [](const QString& datei) {
        // The loader takes a name variable, so it gets a copy and the working file's name stays as
        // it is.
        QString name = datei;
        return kzqdateiladen(true, false, true, false, name);
    };
    schnappschussdienste.dokumentdateiaktiv = dokumentdateiaktiv;
    dokumentdienste.rueckgaengigleeren = [] {
        if (rueckgaengig)
            rueckgaengig->init();
    };
    dokumentdienste.rueckgaengigspeichern = [] { return rueckgaengig && rueckgaengig->undospeichern(true); };
    dokumentdienste.rueckgaengigverwerfen = [] {
        if (rueckgaengig)
            rueckgaengig->loescheletztenundoeintrag();
    };
}

bool dokumentiobeschaeftigt()
{
    return g_schnappschuss || dokumentwirdgelesen ||
           (schnappschussdienste.dokumentdateiaktiv && schnappschussdienste.dokumentdateiaktiv());
}

// Returns an empty text on success and the error message otherwise.
QString schnappschussschreiben(const QString& datei)
{
    // A tick of the autosave timer or an edit inside a message box of a
    // running load or save must not start a second write of the document.
    if (dokumentiobeschaeftigt())
        return QStringLiteral("Das Dokument wird gerade gelesen oder geschrieben.");
    if (!schnappschussdienste.schreiben)
        return QStringLiteral("Kein Schreiber für das Dokument.");
    // Set only after the busy test, which would otherwise see its own flag. The catch below turns
    // an exception into a message, so the flag is always reset and later snapshots are not
    // blocked.
    g_schnappschuss = true;
    QString fehler;
    try {
        fehler = schnappschussdienste.schreiben(datei);
    } catch (...) {
        fehler = QStringLiteral("Fehler beim Schreiben der Datei");
    }
    g_schnappschuss = false;
    return fehler;
}

// Trueckgaengig -------------------------------------------------------------

Trueckgaengig::Trueckgaengig(int n)
{
    aktiv = 1;
    // At least two levels are kept. The lists are used from index 1, hence one element more: n = 0
    // gives two levels and lists of three strings, the first of them unused.
    wieviele = std::max(n, 2);
    fesgeht = true;
    tmpname = holetempdateiname();
    if (tmpname.isEmpty())
        fesgeht = false;
    undoliste.assign(wieviele + 1, QString());
    redoliste.assign(wieviele + 1, QString());
    // Stops at the first name that cannot be had. The remaining names stay empty, and fesgeht
    // keeps undo and redo off for the life of the object.
    for (int i = 1; i <= wieviele && fesgeht; ++i) {
        undoliste[i] = holetempdateiname();
        redoliste[i] = holetempdateiname();
        if (undoliste[i].isEmpty() || redoliste[i].isEmpty())
            fesgeht = false;
    }
    init();
}

Trueckgaengig::~Trueckgaengig()
{
    // The unused element 0 and names never obtained are empty and are skipped.
    for (const QString& n : undoliste)
        if (!n.isEmpty())
            QFile::remove(n);
    for (const QString& n : redoliste)
        if (!n.isEmpty())
            QFile::remove(n);
    if (!tmpname.isEmpty())
        QFile::remove(tmpname);
}

// Forgets all entries but keeps the file names. Emptying a file also creates it again if it has
// vanished, which allesok needs.
void Trueckgaengig::init()
{
    lfdnrundo = 0;
    lfdnrredo = 0;
    for (int i = 1; i <= wieviele; ++i) {
        if (!undoliste[i].isEmpty())
            leeredatei(undoliste[i]);
        if (!redoliste[i].isEmpty())
            leeredatei(redoliste[i]);
    }
}

// Looks at the disk on each call, because temporary files can be removed while the program runs.
// One missing file turns off both undo and redo.
bool Trueckgaengig::allesok() const
{
    if (!fesgeht || !aktiv || !QFile::exists(tmpname))
        return false;
    for (int i = 1; i <= wieviele; ++i)
        if (!QFile::exists(undoliste[i]) || !QFile::exists(redoliste[i]))
            return false;
    return true;
}

bool Trueckgaengig::undogeht() const { return allesok() && lfdnrundo > 0; }
bool Trueckgaengig::redogeht() const { return allesok() && lfdnrredo > 0; }

// Only names move, no file contents. With three levels and the files A, B, C, dropping place 1
// gives B, C, A, so each place still has a file of its own. The caller adjusts its counter.
void Trueckgaengig::entferneeintrag(std::vector<QString>& liste, int k)
{
    // The files move down one place; the dropped file goes to the end,
    // beyond every entry in use.
    if (k < 1 || k > wieviele)
        return;
    const QString frei = liste[k];
    for (int j = k; j < wieviele; ++j)
        liste[j] = liste[j + 1];
    liste[wieviele] = frei;
}

bool Trueckgaengig::letztegleich(const std::vector<QString>& liste, int anzahl) const
{
    return anzahl >= 1 && dateiengleich(tmpname, liste[anzahl]);
}

void Trueckgaengig::redoloeschen()
{
    lfdnrredo = 0;
    for (int i = 1; i <= wieviele; ++i)
        leeredatei(redoliste[i]);
}

bool Trueckgaengig::hinzu(std::vector<QString>& liste, int& anzahl)
{
    // An edit that changed nothing leaves no second snapshot. The test comes
    // before the oldest snapshot is dropped, so that a full list does not
    // lose a level to a snapshot that is not kept.
    if (letztegleich(liste, anzahl))
        return false;
    const int alt = anzahl;
    if (anzahl < wieviele)
        ++anzahl;
    else
        entferneeintrag(liste, 1);
    // After a failed copy the new place does not count. With room left, 2 entries became 3 and go
    // back to 2; in a full list of 3 the oldest is already gone, so 2 remain.
    if (!kopieredatei(tmpname, liste[anzahl])) {
        anzahl = std::min(alt, anzahl - 1);
        return false;
    }
    return true;
}

bool Trueckgaengig::addundo(bool mitredoclear)
{
    if (!allesok())
        return false;
    if (mitredoclear)
        redoloeschen();
    if (!hinzu(undoliste, lfdnrundo))
        return false;
    // Counts only snapshots that were really kept; unveraendertverwerfen relies on this.
    ++undohinzu;
    return true;
}

void Trueckgaengig::addredo()
{
    if (!allesok())
        return;
    hinzu(redoliste, lfdnrredo);
}

// Writes the document to the working file, then files it as an entry. False also means that the
// document equals the newest entry, not only that something failed. Exceptions end here, so a
// failed snapshot does not break off the edit that asked for it.
bool Trueckgaengig::undospeichern(bool mitredoclear)
{
    if (!binaktiv())
        return false;
    try {
        return myspeichern() && addundo(mitredoclear);
    } catch (...) {
        return false;
    }
}

void Trueckgaengig::redospeichern()
{
    if (!binaktiv())
        return;
    try {
        if (myspeichern())
            addredo();
    } catch (...) {
    }
}

void Trueckgaengig::tuebeides()
{
    if (!binaktiv())
        return;
    undospeichern(true);
    aendereitems();
}

bool Trueckgaengig::undo()
{
    if (!undogeht() || lfdnrundo <= 0)
        return false;
    // Must run before the copy, since both use the working file. With A and B in the undo list and
    // C on the sheet, C goes to the redo list, B into the working file, and A remains. The
    // document itself changes only when the caller loads the working file.
    redospeichern();
    if (!kopieredatei(undoliste[lfdnrundo], tmpname))
        return false;
    entferneeintrag(undoliste, lfdnrundo);
    --lfdnrundo;
    aendereitems();
    return true;
}

bool Trueckgaengig::redo()
{
    if (!redogeht() || lfdnrredo <= 0)
        return false;
    // False keeps the redo list; true would empty the very files that the next line reads.
    undospeichern(false);
    if (!kopieredatei(redoliste[lfdnrredo], tmpname))
        return false;
    entferneeintrag(redoliste, lfdnrredo);
    --lfdnrredo;
    aendereitems();
    return true;
}

void Trueckgaengig::unveraendertverwerfen(int seit)
{
    // seit is an earlier value of undohinzu. If it was 4 and the counter is still 4, no snapshot
    // has been kept since, and the newest entry belongs to an older edit and must stay.
    if (undohinzu <= seit || !allesok() || lfdnrundo <= 0)
        return;
    try {
        // Writes the present document and compares it with the newest entry; if they are equal,
        // the edit changed nothing and its undo step is dropped.
        if (myspeichern() && letztegleich(undoliste, lfdnrundo))
            loescheletztenundoeintrag();
    } catch (...) {
    }
}

void Trueckgaengig::loescheletztenundoeintrag()
{
    if (lfdnrundo <= 0)
        return;
    // The dropped entry is the newest, so its file moves behind the entries in use and is
    // overwritten when its place is needed again.
    entferneeintrag(undoliste, lfdnrundo);
    --lfdnrundo;
    aendereitems();
}

bool Trueckgaengig::setaktivdia()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Einstellen"));
    const int schalter = d.add(0, 0, QStringLiteral("Undo-Funktion aktiv"), binaktiv() ? 5 : 6);
    const int text = d.add(0, 30, QStringLiteral("Anzahl Rückgängig = ") + QString::number(wieviele), 1);
    const int ok = d.add(0, 70, QStringLiteral("&OK       "), 8);
    d.add(150, 70, QStringLiteral("&Abbruch  "), 7);
    d.swapaktiv(schalter, text);
    if (d.doit() != ok)
        return false;
    const bool vorher = binaktiv();
    const bool nachher = d.getbool(schalter);
    aktiv = nachher ? 1 : 0;
    // Switching off discards all entries. No snapshots are taken while it is off, so old ones
    // would skip the edits made in between when it is switched on again.
    if (vorher && !nachher) {
        init();
        aendereitems();
    }
    return true;
}

// Tmyrueckgaengig --------------------------------------------------------------

bool Tmyrueckgaengig::myspeichern()
{
    if (!schnappschussschreiben(gettempname()).isEmpty())
        return false;
    // Runs only after a snapshot was written, and only if the hook is set.
    if (schnappschussdienste.undoredoclearen)
        schnappschussdienste.undoredoclearen();
    return true;
}

void rueckgaengiganlegen()
{
    // Frees an earlier object first, so a repeated call leaves neither it nor its temporary files
    // behind.
    rueckgaengigfreigeben();
    myrueckgaengig = new Tmyrueckgaengig(kRueckgaengigStufen);
    rueckgaengig = myrueckgaengig;
    rueckgaengig->setaktiv(rueckgaengigaktiv ? 1 : 0);
    schnappschussdiensteeintragen();
}

void rueckgaengigfreigeben()
{
    dokumentdienste.rueckgaengigleeren = nullptr;
    dokumentdienste.rueckgaengigspeichern = nullptr;
    dokumentdienste.rueckgaengigverwerfen = nullptr;
    // The destructor deletes the temporary files, so undo does not outlast this call.
    delete myrueckgaengig;
    myrueckgaengig = nullptr;
    rueckgaengig = nullptr;
}

// Commands ------------------------------------------------------------------------

namespace
{

// The callers have already tested rueckgaengig and filled the working file.
bool schnappschusslesen()
{
    const QString name = rueckgaengig->gettempname();
    if (schnappschussdienste.lesen)
        schnappschussdienste.lesen(name);
    if (hclientfenster)
        hclientfenster->invalidate();
    return true;
}

} // namespace

bool befehlrueckgaengig()
{
    // The busy test must come before undo(): during a load or save the current state could not be
    // written for redo, yet the undo entry would still be taken off its list.
    if (!rueckgaengig || dokumentiobeschaeftigt() || !rueckgaengig->undo())
        return false;
    return schnappschusslesen();
}

bool befehlwiederholen()
{
    if (!rueckgaengig || dokumentiobeschaeftigt() || !rueckgaengig->redo())
        return false;
    return schnappschusslesen();
}

void befehlrueckgaengigeinstellen()
{
    if (!rueckgaengig)
        return;
    // The global switch follows only when the dialog is confirmed; rueckgaengiganlegen reads it
    // for the next object.
    if (rueckgaengig->setaktivdia())
        rueckgaengigaktiv = rueckgaengig->binaktiv();
}
