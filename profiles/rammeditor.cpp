/*
 * Lets the user create, change, duplicate and delete dynamic probings through a chain of modal
 * dialogs. The main routine picks a probing, copies it into the global aktlrs and runs a menu loop
 * whose sub-dialogs change that copy; finishing writes it back to the table slot, cancelling drops
 * it. The sub-dialogs in turn work on their own copies and hand them over on OK. Blow counts come
 * from typed fields or from the clipboard, with -1 standing for no value. Redrawing, undo and
 * similar work is left to the hooks in rammeditordienste.
 */
#include "profiles/rammeditor.h"

#include "base/dienst.h"
#include "base/klemmbrett.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "dialogs/farbwahl.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"
#include "graphics/quorstif.h"
#include "profiles/grenzpolygone.h"
#include "profiles/objektroutinen.h"

#include <algorithm>
#include <cmath>

// Hooks to the surrounding program. The two hmp hooks are tested before they are called and may be
// unset.
Rammeditordienste rammeditordienste;
// Working copy of the probing being edited. It is global, so just one editor can use it at a time.
lrs aktlrs;

namespace
{

/// Blow counts per dialog block (10 m).
constexpr int kSchlagzahlenJeBlock = 100;
/// Dialog blocks of blow counts (0-50 m).
constexpr int kSchlagzahlBloecke = 5;

void status(const QString& text)
{
    if (statusbar)
        statusbar->setzetext(text, 1, 0);
}

// Yields exactly n characters: shorter text is padded with blanks, longer text is cut.
QString festelaenge(const QString& s, int n) { return s.leftJustified(n, u' ', true); }

/// Text without trailing blanks.
QString ohnerechtsleer(QString s)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

void zuviele()
{
    meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Zu viele Rammsondierungen !!|"),
                      QStringLiteral("   OK   |"), 0, 1);
}

/// A new probing slot at `anzahl` + 1; false (with the message) when the table is full.
bool neuerslot(int& anzahl)
{
    // A full table also pulls the count back to the maximum, in case it was beyond it.
    if (anzahl + 1 > kSondierungenMax) {
        anzahl = kSondierungenMax;
        zuviele();
        return false;
    }
    ++anzahl;
    // A slot left over from an earlier deletion is reused as it is, so its old settings remain as
    // starting values. A new object is created only where none exists.
    if (!rammsondierungen[anzahl] && !erzeugelrs(anzahl)) {
        // Undoes the count, so that it does not include a slot without an object.
        --anzahl;
        return false;
    }
    return true;
}

/// Deletes probing nr of the first `anzahl`; the last slot keeps its settings.
void loeschen(int nr, int& anzahl)
{
    // Copies the records down instead of moving pointers, so every slot keeps its own object. All
    // slots from nr to anzahl must therefore exist.
    for (int i = nr; i < anzahl; ++i)
        *rammsondierungen[i] = *rammsondierungen[i + 1];
    lrs& letzte = *rammsondierungen[anzahl];
    // After the shift the last record is a duplicate. Its counts and polygons are emptied, because
    // neuerslot may hand out this object again.
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        letzte.sztab[i] = -1;
    for (int k = 1; k <= kGrenzpolygone; ++k)
        grenzpolygonnullen(letzte, k);
    // anzahl is the caller's local count; the caller has to bring it into the global one.
    --anzahl;
}

/// Reads the blow counts from the clipboard after asking.
void klemmbrettlesen(lrs& p, tklemmbrett_auslesen& leser, int n)
{
    // n is 0 when the reader could not make sense of the clipboard, so this is where the user
    // learns of it.
    if (n <= 0) {
        meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Klemmbrett enthält inkompatible Daten !|"),
                    QStringLiteral("OK      |"), 0, 1);
        return;
    }
    if (meldungsbox(QStringLiteral("Bestätigen"),
                    QString::number(n) + QStringLiteral(" Werte vorhanden.|Jetzt einlesen ? |"),
                    QStringLiteral("  ja   | nein  |"), 0, 1) != 1)
        return;
    std::vector<double> werte;
    for (int i = 1; i <= n; ++i)
        werte.push_back(leser.get_double(i, 1));
    schlagzahlenauswerten(p, werte);
}

} // namespace

// Turns one typed field into a blow count. On false wert is left untouched, so the caller keeps
// its earlier value.
bool schlagzahllesen(const QString& text, qint32& wert)
{
    const QString t = text.trimmed();
    // An empty field and a lone minus sign both mean "no value".
    if (t.isEmpty() || t == u"-") {
        wert = -1;
        return true;
    }
    // Digits alone are let through, so "+5", "-3" and "1.5" are refused, although the blanks
    // around a number were cut off before.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    // Parsed in 64 bits so that a number just above the 32-bit range is recognised and refused
    // instead of wrapping; a still longer one makes ok false.
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v > std::numeric_limits<qint32>::max())
        return false;
    wert = qint32(v);
    return true;
}

// Replaces all blow counts of p by the list; the first value goes to index 1 because sztab is used
// from 1.
bool schlagzahlenauswerten(lrs& p, const std::vector<double>& werte)
{
    // An empty list changes nothing, so the existing counts survive a failed import.
    if (werte.empty())
        return false;
    // Clearing first keeps old counts from remaining behind a shorter list.
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        p.sztab[i] = -1;
    const int n = std::min<int>(int(werte.size()), kSchlagzahlenMax);
    for (int i = 1; i <= n; ++i) {
        // Rounds before limiting: 12.6 becomes 13 and -7 becomes -1, no value. Infinities and
        // non-numbers also end as -1, since converting them to an integer would be undefined.
        const double v = std::nearbyint(werte[size_t(i - 1)]);
        p.sztab[i] = std::isfinite(v) ? qint32(std::clamp(v, -1.0, 2147483647.0)) : -1;
    }
    return true;
}

// Edits the 100 counts of one block. p is changed only on OK with all fields readable; every other
// way out returns false.
bool editiereschlagzahlen(lrs& p, int nr, int block)
{
    Q_UNUSED(nr);
    if (block < 1 || block > kSchlagzahlBloecke)
        return false;
    // Deleting and typing act on this copy, so cancelling also takes back a confirmed deletion.
    szvec arbeit = p.sztab;
    // Block 1 starts at index 1, block 2 at 101, block 5 at 401.
    const int erster = (block - 1) * kSchlagzahlenJeBlock + 1;
    const QString u = profileinheitkurz();
    tdiajobu& d = *mydiajobu;
    std::array<QString, kSchlagzahlenJeBlock> getippt;
    bool mitgetippt = false;
    for (;;) {
        d.init(nullptr, QStringLiteral("Schlagzahlen Rammsondierung"));
        d.add(0, 0, QStringLiteral("Schlagzahlen von ") + ohnerechtsleer(p.bezz) + QStringLiteral(" ändern"), 1);
        const int ok = d.add(330, 0, QStringLiteral("&OK     "), 8);
        d.add(440, 0, QStringLiteral("&Abbruch"), 7);
        const int loeschknopf = d.add(0, 28, QStringLiteral("Schlagzahlen &löschen "), 7);
        // Row labels give the depth range: in block 2 the first row has meter 11 and reads
        // "10-11".
        for (int m = 1; m <= 10; ++m) {
            const int meter = (block - 1) * 10 + m;
            d.add(0, 64 + 28 * (m - 1), intzutext(meter - 1, 2) + QLatin1Char('-') + intzutext(meter, 2) +
                                            QLatin1Char(' ') + u,
                  1);
        }
        int erstesfeld = 0;
        for (int k = 0; k < kSchlagzahlenJeBlock; ++k) {
            const qint32 v = arbeit[erster + k];
            // After a refused OK the typed texts are shown again, including the wrong one;
            // otherwise the fields are filled from arbeit, with blanks for no value.
            const QString t = mitgetippt ? getippt[size_t(k)] : (v < 0 ? QStringLiteral("   ") : intzutext(v, 3));
            // Ten fields a row, one row per metre: k = 37 lands in column 7 of row 3, at x 390 and
            // y 148.
            const int f = d.add(75 + 45 * (k % 10), 64 + 28 * (k / 10), t, 4);
            if (k == 0)
                erstesfeld = f;
        }
        // The fields are addressed as erstesfeld + k here and when reading, so no other control
        // may be added between them.
        d.defdeltaedit(erstesfeld, erstesfeld + kSchlagzahlenJeBlock - 1, 10);
        const int knopf = d.doit();
        // Cleared every turn; only a refused OK sets it again, so after the delete button the
        // fields show arbeit.
        mitgetippt = false;
        if (knopf == loeschknopf) {
            // Clears just this block, and only in arbeit: the user still has to confirm with OK.
            if (meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Sind Sie sicher ?|"),
                            QStringLiteral("  ja  | nein |"), 0, 1) == 1)
                for (int k = 0; k < kSchlagzahlenJeBlock; ++k)
                    arbeit[erster + k] = -1;
            continue;
        }
        if (knopf != ok)
            return false;
        // A field that holds no whole number is refused: the dialog opens
        // again with what was typed.
        QString falsch;
        // All fields are read even after an error, because getippt must be complete for the next
        // display. Readable values already go to arbeit; the first unreadable one is named in the
        // message.
        for (int k = 0; k < kSchlagzahlenJeBlock; ++k) {
            getippt[size_t(k)] = d.gettxt(erstesfeld + k);
            qint32 v = -1;
            if (schlagzahllesen(getippt[size_t(k)], v))
                arbeit[erster + k] = v;
            else if (falsch.isEmpty())
                falsch = getippt[size_t(k)].trimmed();
        }
        if (!falsch.isEmpty()) {
            meldungsbox(QStringLiteral("Fehler"),
                        QStringLiteral("Keine ganze Schlagzahl: ") + falsch + QStringLiteral("|"),
                        QStringLiteral("  OK  |"), 0, 1);
            mitgetippt = true;
            continue;
        }
        p.sztab = arbeit;
        return true;
    }
}

// Changes the blow count heading of p, or with the third button that of all probings in the table
// as well.
void editiereschlagzahltext(lrs& p)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Text Schlagzahlen ändern"));
    const int feld = d.addlang(0, 0, festelaenge(p.txtschlagzahlen, 50), 4, 30, 50);
    const int ok = d.add(0, 40, QStringLiteral("&OK        "), 8);
    const int abbruch = d.add(120, 40, QStringLiteral("&Abbruch   "), 7);
    const int alle = d.add(240, 40, QStringLiteral("&für alle  "), 9);
    const int knopf = d.doit();
    if (knopf == abbruch || (knopf != ok && knopf != alle))
        return;
    p.txtschlagzahlen = unveraendertbehalten(d.gettxt(feld), p.txtschlagzahlen, 50);
    // This writes straight into the table records, while p itself may be a working copy that is
    // stored later or dropped.
    if (knopf == alle)
        for (int i = 1; i <= std::clamp(anzrammsondierungen, 0, kSondierungenMax); ++i)
            if (rammsondierungen[i])
                rammsondierungen[i]->txtschlagzahlen = p.txtschlagzahlen;
    dienst(rammeditordienste.ungesichert);
}

// Edits name, height, position, scales and label options. Values are collected in w and reach p
// together, once the height text is readable; cancelling returns false and leaves p as it was.
bool editierelrsgrunddaten(lrs& p, int nr)
{
    Q_UNUSED(nr);
    const QString u = profileinheitkurz();
    tdiajobu& d = *mydiajobu;
    lrs w = p; // the values taken so far, shown again after a wrong height
    for (;;) {
        d.init(nullptr, QStringLiteral("Rammsondierung"));
        int y = 0;
        // Adds a label with its field, moves y one row down and returns the field's number, which
        // is needed to read it after the dialog.
        auto zeile = [&](const QString& label, int x, const QString& text, int art) {
            d.add(0, y, label, 1);
            const int c = d.add(x, y, text, art);
            y += 28;
            return c;
        };
        d.add(0, y, QStringLiteral("Bezeichnung:"), 1);
        const int bez = d.addlang(150, y, festelaenge(w.bezz, 25), 4, 15, 25);
        y += 28;
        d.add(0, y, QStringLiteral("Höhe:"), 1);
        const int hoehe = d.addlang(150, y, festelaenge(w.hoehetext, 25), 4, 15, 25);
        y += 28;
        const int versatz = zeile(QStringLiteral("Höhenversatz [") + u + QStringLiteral("]:"), 180,
                                  realzutext(6, 2, w.hoeheversatz), 3);
        const int xpos = zeile(QStringLiteral("x [") + u + QStringLiteral("]:"), 180, realzutext(6, 2, w.xpos), 3);
        const int tiefe =
            zeile(QStringLiteral("Tiefe [") + u + QStringLiteral("]:"), 180, realzutext(6, 2, w.szt), 3);
        const int delta = zeile(QStringLiteral("Delta Tiefe [") + u + QStringLiteral("]:"), 180,
                                realzutext(6, 1, w.tiefedelta), 3);
        const int breite =
            zeile(QStringLiteral("Breite [") + u + QStringLiteral("]:"), 180, realzutext(6, 2, w.szb), 3);
        const int szmax = zeile(QStringLiteral("maximale Schlagzahl:"), 180, intzutext(w.szmax, 5), 2);
        const int sdelta = zeile(QStringLiteral("Delta Schlagzahl:"), 180, intzutext(w.schlagdelta, 5), 2);
        // The pen belongs to the shared pen table and not to the probing, so its width is not part
        // of w. 0.4 is shown when the pen does not exist.
        const float stiftbreite = stifte[2] ? stifte[2]->getbreite() : 0.4f;
        const int stift = zeile(QStringLiteral("Stiftbreite [mm]:"), 180, realzutext(5, 2, stiftbreite), 3);
        const int gw = zeile(QStringLiteral("Grundwasser [") + u + QStringLiteral("]:"), 180,
                             realzutext(6, 2, w.gwfuerlegende), 3);
        d.add(0, y, QStringLiteral("(nur für Legendenwerte)"), 1);
        y += 56;
        const int y1 = y;
        // 5 and 6 are the control kinds for a ticked and an unticked box, and the settings store
        // the same numbers; any value other than 5 is shown unticked.
        const int mitbez = d.add(0, y, QStringLiteral("mit Bezeichnung "), w.lrsmitbez == 5 ? 5 : 6);
        const int zereli = d.addcombo(180, y, QStringLiteral("mittig|rechts|links|"), 12, 80,
                                      std::clamp(w.lrsbez_zereli, 1, 3));
        y += 28;
        const int mithoe = d.add(0, y, QStringLiteral("mit Höhe "), w.lrsmithoe == 5 ? 5 : 6);
        y += 28;
        const int vonhand =
            d.add(0, y, QStringLiteral("Lage von Höhe + Bezeichnung von Hand"), w.lrs_pos_vonhand == 5 ? 5 : 6);
        y += 28;
        d.add(0, y, QStringLiteral("Bezeichnung [mm] über OK RS:"), 1);
        const int posbez = d.add(250, y, realzutext(5, 1, w.pos_bez_mm_ueber_ok), 3);
        y += 28;
        d.add(0, y, QStringLiteral("Höhe [mm] über OK RS:"), 1);
        const int poshoe = d.add(250, y, realzutext(5, 1, w.pos_hoehe_mm_ueber_ok), 3);
        // Both offsets depend on the box for manual placement; they are read below only when it is
        // ticked.
        d.swapaktiv(vonhand, posbez);
        d.swapaktiv(vonhand, poshoe);
        d.addumrahmung(0, y1, 50, y, QStringLiteral("Bezeichnung / Höhe"));
        y += 56;
        const int y2 = y;
        // tiefelireoh is relative to the diagram's direction: 0 means left for a diagram to the
        // right, but right for one to the left. Swapping the captions keeps the stored value
        // independent of that.
        const bool links = w.lrsnachlinks == 5;
        const int t0 = d.add(0, y, links ? QStringLiteral("&rechts") : QStringLiteral("&links"),
                             w.tiefelireoh == 0 ? 5 : 6);
        const int t1 = d.add(120, y, links ? QStringLiteral("&links") : QStringLiteral("&rechts"),
                             w.tiefelireoh == 1 ? 5 : 6);
        const int t2 = d.add(240, y, QStringLiteral("&ohne"), w.tiefelireoh == 0 || w.tiefelireoh == 1 ? 6 : 5);
        // t0 to t2 are passed as a range, so the three choices must be added one after another.
        d.nureiner(1, 1, t0, t2);
        y += 28;
        const int nurabs = d.add(0, y, QStringLiteral("&nur abs. Höhe"), w.artabshoehe == 1 ? 5 : 6);
        const int plusabs = d.add(180, y, QStringLiteral("+ a&bs. Höhe"), w.artabshoehe == 2 ? 5 : 6);
        d.verknoder(nurabs, plusabs);
        d.addumrahmung(0, y2, 50, y, QStringLiteral("Tiefenangabe:"));
        y += 56;
        const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch "), 7);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf != ok)
            return false;

        w.lrsmitbez = d.getbool56(mitbez);
        w.lrsbez_zereli = std::clamp(d.getlistcombosel(zereli), 1, 3);
        w.lrsmithoe = d.getbool56(mithoe);
        w.lrs_pos_vonhand = d.getbool56(vonhand);
        // With the box off, the old offsets stay in w and are there again when it is switched on
        // later.
        if (w.lrs_pos_vonhand == 5) {
            d.getdoub(posbez, w.pos_bez_mm_ueber_ok);
            d.getdoub(poshoe, w.pos_hoehe_mm_ueber_ok);
        }
        // 0 stands for neither box; the first one has precedence.
        w.artabshoehe = d.getbool(nurabs) ? 1 : d.getbool(plusabs) ? 2 : 0;
        d.getsing(xpos, w.xpos);
        d.getsing(tiefe, w.szt);
        // Depth and width must stay positive for the drawing; the negated test also replaces a
        // value that is not a number by 0.1.
        if (!(w.szt >= 0.1f))
            w.szt = 0.1f;
        d.getsing(versatz, w.hoeheversatz);
        double td = w.tiefedelta;
        d.getdoub(delta, td);
        // Brings the step to whole tenths, matching the one decimal shown: 0.27 becomes 0.3, while
        // 0.04 rounds to 0 and is then raised to 0.1.
        td = std::nearbyint(td * 10) * 0.1;
        w.tiefedelta = float(td >= 0.1 ? td : 0.1);
        d.getsing(breite, w.szb);
        if (!(w.szb >= 0.1f))
            w.szb = 0.1f;
        // v starts with the present value and is then limited to at least 1, as is the step after
        // it.
        int v = w.szmax;
        d.getint(szmax, v);
        w.szmax = v <= 0 ? 1 : v;
        v = w.schlagdelta;
        d.getint(sdelta, v);
        w.schlagdelta = v <= 0 ? 1 : v;
        float sb = stiftbreite;
        d.getsing_groessergleich_null(stift, sb);
        if (stifte[2])
            stifte[2]->setbreite(sb);
        d.getsing(gw, w.gwfuerlegende);
        if (w.gwfuerlegende < 0)
            w.gwfuerlegende = 0;
        // Neither of the first two means 2, no depth labels.
        w.tiefelireoh = d.getbool(t0) ? 0 : d.getbool(t1) ? 1 : 2;
        w.bezz = ohnerechtsleer(unveraendertbehalten(d.gettxt(bez), w.bezz, 25));
        const QString h = ohnerechtsleer(unveraendertbehalten(d.gettxt(hoehe), w.hoehetext, 25));
        // The height is checked last, when all other inputs are already in w, so a typing error
        // there costs the user no other entry.
        float zahl = 0;
        if (liesrealzahl(h, zahl)) {
            w.myhoehe = zahl;
            w.hoehetext = h;
            p = w;
            return true;
        }
        // The wrong text is kept for correction in the next turn. The 0 stays in w and does not
        // reach p unless a later OK succeeds, which then sets the number anew.
        w.myhoehe = 0;
        w.hoehetext = h;
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Eingabefehler bei y-Ordinate !!|"),
                          QStringLiteral(" weiter |"), 0, 1);
    }
}

// Runs the editor. With direkt it opens probing nr and returns after it; otherwise nr is chosen in
// a selection dialog that comes back after each probing.
void editorrammsondierung(int nr, bool direkt)
{
    // Creating and deleting change this local count; the global one follows in ende().
    int anzahl = std::clamp(anzrammsondierungen, 0, kSondierungenMax);
    bool gewaehlt = false;
    tklemmbrett_auslesen leser;
    // Every exit has to go through here, or the new count would be lost. The count is stored
    // before the hooks run, so they see the final table. Redrawing is requested only if a probing
    // was opened.
    auto ende = [&] {
        status(QString());
        anzrammsondierungen = anzahl;
        if (gewaehlt)
            dienst(rammeditordienste.neuzeichnen);
        dienst(rammeditordienste.layoutpruefen);
    };
    for (;;) {
        // Selection dialog.
        if (!direkt) {
            tdialog& s = *dialog;
            tdialoginit(s);
            tdialogadd(s, 0, 0, QStringLiteral("Editor Rammsondierung "), 1);
            const int menue = tdialogadd(s, 220, 0, QStringLiteral("zur &Menüleiste "), 8);
            const int neu = tdialogadd(s, 400, 0, QStringLiteral("&neue    "), 9);
            // Three names a row: k = 5 stands in the second column of the second row, at x 170 and
            // y 63.
            for (int k = 1; k <= anzahl; ++k)
                tdialogadd(s, ((k - 1) % 3) * 150 + 20, ((k - 1) / 3) * 28 + 35,
                           festelaenge(rammsondierungen[k] ? rammsondierungen[k]->bezz : QString(), 15), 9, 1);
            tdialoganordnen(s);
            tdialogtitel(s, QStringLiteral("Rammsondierung"));
            int knopf = 0;
            tdialogdoit(s, knopf);
            if (knopf == neu) {
                if (!neuerslot(anzahl)) {
                    ende();
                    return;
                }
                rammsondierungen[anzahl]->bezz = QString(25, u' ');
                nr = anzahl;
            } else if (knopf > neu && knopf - neu <= anzahl) {
                // The name buttons were added right after neu, so their numbers follow it: neu + 1
                // is probing 1. A control added between them would shift the choice.
                nr = knopf - neu;
            } else {
                Q_UNUSED(menue);
                ende();
                return;
            }
        }
        // Also catches a bad nr handed in with direkt, for which no selection was made.
        if (nr < 1 || nr > anzahl || !rammsondierungen[nr]) {
            ende();
            return;
        }
        gewaehlt = true;
        // From here the menu works on the copy. The undo hook is called before the menu can change
        // or delete this probing.
        aktlrs = *rammsondierungen[nr];
        dienst(rammeditordienste.undospeichern);
        bool geloescht = false;

        // Editor menu.
        tdiajobu& d = *mydiajobu;
        // The dialog is rebuilt from aktlrs on each turn, so results of a sub-dialog show up at
        // once.
        for (;;) {
            const QString titel = QStringLiteral("Rammsondierung: ") + aktlrs.bezz;
            status(titel);
            // The clipboard is read anew each turn, since the user may copy data between two
            // dialogs. n and leser belong together and are used by the clipboard button below.
            qint32 n = 0;
            if (!leser.lesen(n, kSchlagzahlenMax, 1))
                n = 0;
            d.init(nullptr, titel);
            d.add(0, 0, QStringLiteral("Was wollen Sie ändern ?  ") + aktlrs.bezz, 1);
            const int fertig = d.add(300, 0, QStringLiteral("&fertig  "), 8);
            const int abbruch = d.add(450, 0, QStringLiteral("&Abbruch "), 7);
            int y = 28;
            const int grund = d.add(0, y, QStringLiteral("&Grunddaten            "), 9);
            const QString u = profileinheitkurz();
            const char* bloecke[kSchlagzahlBloecke] = {"Schlagzahlen  0 - &10 ", "Schlagzahlen 11 - &20 ",
                                                       "Schlagzahlen 21 - &30 ", "Schlagzahlen 31 - &40 ",
                                                       "Schlagzahlen 41 - &50 "};
            std::array<int, kSchlagzahlBloecke> blockknopf{};
            for (int b = 0; b < kSchlagzahlBloecke; ++b) {
                y += 28;
                blockknopf[size_t(b)] = d.add(0, y, QString::fromUtf8(bloecke[b]) + u, 9);
            }
            auto knopfzeile = [&](const char* text) {
                y += 28;
                return d.add(0, y, QString::fromUtf8(text), 9);
            };
            const int grenz = knopfzeile("Grenz&polygone         ");
            const int ueber = knopfzeile("&Überschrift           ");
            const int texte = knopfzeile("Te&xte ändern          ");
            const int dupl = knopfzeile("&duplizieren           ");
            const int loesch = knopfzeile("&löschen               ");
            const int ascii = knopfzeile("AS&CII-Daten lesen     ");
            const int klemm = knopfzeile("Klemmbrett lesen      ");
            d.addinfomessage(180, y, QStringLiteral("? "),
                             QStringLiteral("Schlagzahlen zeilenweise (1 Wert pro Zeile)\r"
                                            "in Excel oder einem Texteditor eingeben,\r"
                                            "markieren und ins Klemmbrett kopieren."));
            y += 28;
            d.add(0, y, QStringLiteral("Text unter Sondierung:"), 1);
            y += 28;
            const int unter = d.addlang(0, y, festelaenge(aktlrs.textunter, 110), 4, 20, 110);

            // The right-hand column keeps its own row position, independent of y on the left.
            int yr = 28;
            auto rechts = [&](const QString& text, int art) {
                const int c = d.add(220, yr, text, art);
                yr += 28;
                return c;
            };
            const int nachlinks = rechts(QStringLiteral("Diagramm &nach links "), aktlrs.lrsnachlinks == 5 ? 5 : 6);
            const int schraf = rechts(QStringLiteral("Diagramm &schraffieren "), aktlrs.schraflrs == 5 ? 5 : 6);
            const int tabelle = rechts(QStringLiteral("&zusätzlich als Tabelle"), aktlrs.mittabelle == 5 ? 5 : 6);
            // Collects the controls that make sense only with the table switched on; the loop
            // below ties each of them to that box.
            std::vector<int> tabellenteile;
            auto beschriftet = [&](const QString& label, const QString& text, int art, int breite, int laenge) {
                tabellenteile.push_back(d.add(220, yr, label, 1));
                // A length above 0 asks for a long text field with limited visible width; 0 gives
                // a plain field.
                const int c = laenge > 0 ? d.addlang(360, yr, text, art, breite, laenge) : d.add(360, yr, text, art);
                tabellenteile.push_back(c);
                yr += 28;
                return c;
            };
            const int zeilen = beschriftet(QStringLiteral("Anzahl Zeilen:"), intzutext(aktlrs.anzzeilentabelle, 3), 2,
                                           0, 0);
            // The font size is stored in tenths of a millimetre: 25 is shown as 2.5 and multiplied
            // by 10 again when read.
            const int groesse = beschriftet(QStringLiteral("Schriftgröße [mm]:"),
                                            realzutext(5, 1, aktlrs.rmagtab * 0.1), 3, 0, 0);
            const int abstand = beschriftet(QStringLiteral("Abstand [") + u + QStringLiteral("]:"),
                                            realzutext(5, 1, aktlrs.tababstand), 3, 0, 0);
            const int ue1 = beschriftet(QStringLiteral("Überschrift 1:"), festelaenge(aktlrs.tabuebe1, 250), 4, 10,
                                        250);
            const int ue21 = beschriftet(QStringLiteral("Überschrift 2:"), festelaenge(aktlrs.tabuebe21, 250), 4, 10,
                                         250);
            const int ue22 = beschriftet(QStringLiteral("(tiefgestellt)"), festelaenge(aktlrs.tabuebe22, 250), 4, 10,
                                         250);
            const int farbe = d.addfarbbutton(220, yr, QStringLiteral("&Hintergrundfarbe"), 9, QStringLiteral("DDD"),
                                              aktlrs.tabcol.r, aktlrs.tabcol.g, aktlrs.tabcol.b);
            tabellenteile.push_back(farbe);
            for (int c : tabellenteile)
                d.swapaktiv(tabelle, c);
            d.addumrahmung(220, 28, 40, yr, QStringLiteral("Tabelle"));

            const int knopf = d.doit();
            // Drops aktlrs. Probings already added by duplicating, or deleted before, stay that
            // way, because they were changed in the table and ende() stores the count.
            if (knopf == 1 || knopf < 0 || knopf == abbruch) {
                ende();
                return;
            }
            // The inputs are taken over before the button is evaluated, so they are not lost when
            // the user goes on to a sub-dialog.
            aktlrs.schraflrs = d.getbool56(schraf);
            aktlrs.lrsnachlinks = d.getbool56(nachlinks);
            aktlrs.textunter = ohnerechtsleer(unveraendertbehalten(d.gettxt(unter), aktlrs.textunter, 110));
            aktlrs.mittabelle = d.getbool56(tabelle);
            // With the table off, its fields are not read and the former settings remain.
            if (aktlrs.mittabelle == 5) {
                int z = aktlrs.anzzeilentabelle;
                d.getint(zeilen, z);
                // Limits the rows per table to 3 to 999, whatever was typed.
                aktlrs.anzzeilentabelle = std::clamp(z, 3, 999);
                double g = aktlrs.rmagtab * 0.1;
                d.getdoub(groesse, g);
                aktlrs.rmagtab = float(std::max(g, 0.1) * 10);
                d.getsing(abstand, aktlrs.tababstand);
                aktlrs.tabuebe1 = ohnerechtsleer(unveraendertbehalten(d.gettxt(ue1), aktlrs.tabuebe1, 250));
                aktlrs.tabuebe21 = ohnerechtsleer(unveraendertbehalten(d.gettxt(ue21), aktlrs.tabuebe21, 250));
                aktlrs.tabuebe22 = ohnerechtsleer(unveraendertbehalten(d.gettxt(ue22), aktlrs.tabuebe22, 250));
            }

            // The copy goes back to slot nr, which after duplicating is the new one. Leaving the
            // loop leads to the selection again, or out of the editor with direkt.
            if (knopf == fertig) {
                if (!geloescht)
                    *rammsondierungen[nr] = aktlrs;
                dienst(rammeditordienste.ungesichert);
                break;
            }
            // The sub-editors receive aktlrs, not the table slot, so cancelling this menu later
            // discards their changes to this probing too.
            if (knopf == grund) {
                editierelrsgrunddaten(aktlrs, nr);
            } else if (knopf == grenz) {
                grenzpolygoneeditieren(aktlrs, rammeditordienste.ungesichert);
            } else if (knopf == ueber) {
                editiereschlagzahltext(aktlrs);
            } else if (knopf == texte) {
                if (rammeditordienste.hmptexteaendern)
                    rammeditordienste.hmptexteaendern(aktlrs, nr);
            } else if (knopf == ascii) {
                if (rammeditordienste.hmpdateilesen)
                    rammeditordienste.hmpdateilesen(aktlrs, nr);
            } else if (knopf == klemm) {
                klemmbrettlesen(aktlrs, leser, n);
            } else if (knopf == farbe) {
                farbwahl(aktlrs.tabcol.r, aktlrs.tabcol.g, aktlrs.tabcol.b, QStringLiteral("Tabellenfarbe"));
            } else if (knopf == dupl) {
                // When no slot can be had, the whole editor ends and the changes in aktlrs are not
                // stored.
                if (!neuerslot(anzahl)) {
                    ende();
                    return;
                }
                *rammsondierungen[anzahl] = aktlrs;
                rammsondierungen[anzahl]->bezz = festelaenge(QStringLiteral("NEU"), 25);
                // From now on the menu edits the new slot. The original keeps what it held in the
                // table, since the changes made so far are only in aktlrs and the duplicate.
                nr = anzahl;
                editierelrsgrunddaten(aktlrs, nr);
            } else if (knopf == loesch) {
                if (meldungsbox(QStringLiteral("Bestätigen"),
                                QStringLiteral("Rammsondierung ") + aktlrs.bezz + QStringLiteral(" wirklich löschen ? |"),
                                QStringLiteral("  ja   | nein  |"), 0, 1) == 1) {
                    aktlrs.bezz.clear();
                    // Acts on the table at once, and the following probings move down by one
                    // number. The loop is left because nr no longer denotes the probing that was
                    // open.
                    loeschen(nr, anzahl);
                    geloescht = true;
                    dienst(rammeditordienste.ungesichert);
                    break;
                }
            } else {
                // Block numbers start at 1 while the button array starts at 0. A button that
                // matches none just shows the menu again.
                for (int b = 0; b < kSchlagzahlBloecke; ++b)
                    if (knopf == blockknopf[size_t(b)])
                        editiereschlagzahlen(aktlrs, nr, b + 1);
            }
        }
        if (direkt) {
            ende();
            return;
        }
    }
}
