/*
 * Prints several document files in one print job, using the program's single current document. The
 * dialog of editmulti keeps the file list; printing loads one file after the other in place of the
 * document, cuts each drawing into pages and finally loads the former document back. For that
 * reason the document must be saved before, or be set aside in a temporary file. During the job
 * global values such as the zoom and the output device are changed, and the end of allesdrucken
 * sets them back on every path that has changed them.
 */
#include "graphics/allesdrucken.h"

#include "dialogs/dialogtexte.h"
#include "base/translate.h"
#include "base/abbruchdialog.h"
#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "platform/keys.h"
#include "platform/window.h"

#include <QFile>
#include <algorithm>
#include <cmath>

// Path of the file being printed; empty before the first file is loaded and after the last one.
QString druckdateiname;

namespace
{

const QString kTitel = QStringLiteral("Mehrere Dateien drucken");

void hinweis(const QString& text)
{
    meldungsboxmitton(QStringLiteral("Hinweis"), text, QStringLiteral("OK      |"), 0, 1);
}

} // namespace

// The abort dialog is a shared object: it is created by the first instance that finds none and
// kept for the later ones.
tallesdrucken::tallesdrucken(const QString& ndateiendung) : dateiendung(ndateiendung)
{
    druckdateiname.clear();
    if (!abbruchdialog2)
        abbruchdialog2 = new tabbruchdialog2(QString(), QString(), QString());
}

QString tallesdrucken::druckauftragstitel(const QString& programm) const
{
    // The print system shows the title in its queue: the program and the
    // files, as many as a title of reasonable length holds.
    constexpr qsizetype kLaenge = 200;
    QStringList namen;
    // Takes the part after the last slash of either kind. Without one both searches give -1, so
    // the name starts at 0 and stays whole.
    for (int i = 1; i <= kMaxDateien; ++i)
        if (!ts[i].isEmpty())
            namen << ts[i].mid(std::max(ts[i].lastIndexOf(u'/'), ts[i].lastIndexOf(u'\\')) + 1);
    QString titel = programm;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        const QString teil = (i == 0 ? QStringLiteral(": ") : QStringLiteral(", ")) + namen[i];
        // The name that no longer fits is replaced by the number of all files. With five files of
        // which two fit, the title ends in "a, b, … (5)". This ending is not counted in the limit,
        // so the title can become slightly longer.
        if (titel.size() + teil.size() > kLaenge) {
            titel += QStringLiteral(", … (%1)").arg(namen.size());
            break;
        }
        titel += teil;
    }
    return titel;
}

// Tests only that the file exists, not its content. It is asked when a file is added and again
// before it is printed, as the file can vanish in between.
bool tallesdrucken::istgueltig(const QString& name) { return dateivorhanden(name); }

// Stores the size of the drawing, from which allesdrucken works out the fitted zoom and the pages.
void tallesdrucken::setbreitehoehe(double nb, double nh)
{
    breite = nb;
    hoehe = nh;
}

// Speaks up only when loading back failed; otherwise the user notices nothing of the exchange.
void tallesdrucken::nachdemdrucken(bool geladen, const QString& name)
{
    if (geladen)
        return;
    meldungsboxmitton(QStringLiteral("Fehler"),
                      QStringLiteral("Datei|") + name + QStringLiteral("|kann nicht wieder geladen werden !|"),
                      QStringLiteral("OK      |"), 0, 1);
}

QString tallesdrucken::getname(int nr) const { return nr >= 1 && nr <= kMaxDateien ? ts[nr] : QString(); }

// Counts the filled slots. Since adding takes the first free slot and deleting closes the gap, the
// result is also the number of the last filled slot, and the list in editmulti relies on that.
int tallesdrucken::anzahl() const
{
    int n = 0;
    for (int i = 1; i <= kMaxDateien; ++i)
        if (!ts[i].isEmpty())
            ++n;
    return n;
}

// Puts each path into the first free slot. An unsuitable file is reported and skipped while the
// others go on. The same path can be added twice and is then printed twice.
void tallesdrucken::hinzufuegen(const QStringList& pfade)
{
    for (const QString& pfad : pfade) {
        if (!istgueltig(pfad)) {
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Datei") + QStringLiteral(":|") + pfad + QStringLiteral("|ungeeignet !|"),
                              QStringLiteral("OK      |"), 0, 1);
            continue;
        }
        int frei = 1;
        while (frei <= kMaxDateien && !ts[frei].isEmpty())
            ++frei;
        if (frei > kMaxDateien)
            break;
        ts[frei] = pfad;
        // The message comes with the file that fills the last slot; any paths after it are
        // dropped. A list that was full before the call ends the loop above without a message.
        if (frei == kMaxDateien) {
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Maximale Anzahl von Dateien = ") + QString::number(kMaxDateien) +
                                  QStringLiteral("|"),
                              QStringLiteral("OK      |"), 0, 1);
            return;
        }
    }
}

void tallesdrucken::loeschen(int nr)
{
    if (nr < 1 || nr > kMaxDateien)
        return;
    ts[nr].clear();
    // Moves the empty slots to the end and keeps the order of the rest: a, b, c without the second
    // become a, c. Entry 0 is left out because the numbering starts at 1.
    std::stable_partition(ts.begin() + 1, ts.end(), [](const QString& s) { return !s.isEmpty(); });
}

void tallesdrucken::alleloeschen()
{
    for (QString& s : ts)
        s.clear();
}

// Runs the dialog until printing or cancelling ends it. The result is false on every path, also
// after printing, so it says nothing about success.
bool tallesdrucken::editmulti(const ptrprocallesdarstellen& paint, int& welchegraphik, const QString& jobname,
                              const QString& naktname)
{
    // Printing replaces the current document by the listed files, and unsaved changes would be
    // lost with it.
    if (!gesichert()) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Aktuelle Daten noch nicht gesichert !|"),
                          QStringLiteral("&OK      |"), 0, 1);
        return false;
    }
    aktname = naktname;
    tdiajobu& d = *mydiajobu;
    // Each turn builds the dialog anew, so title, list and active buttons match the list after
    // every change.
    for (;;) {
        const int n = anzahl();
        d.init(hclientfenster, kTitel + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")"));
        const int drucken = d.add(0, 0, QStringLiteral("&Drucken       "), 8);
        const int drucker = d.add(150, 0, QStringLiteral("D&rucker       "), 9);
        const int abbruch = d.add(300, 0, QStringLiteral("&Abbruch       "), 7);
        const int neu = d.add(0, 28, QStringLiteral("&Hinzufügen    "), 9);
        const int alle = d.add(150, 28, QStringLiteral("Alle lö&schen  "), 9);
        const int eine = d.add(300, 28, QStringLiteral("&Löschen       "), 9);
        d.add(0, 56, QStringLiteral("Datei-Liste:"), 1);
        QString liste;
        // Slots 1 to n are filled without gaps, so the position in the list box is the slot number
        // that loeschen takes.
        for (int i = 1; i <= n; ++i)
            liste += kuerzepfad(ts[i], 70) + QLatin1Char('|');
        const int listbox = d.addlistbox(0, 84, liste, 550, 200, 1);
        if (n == 0) {
            d.setzeaktiv(drucken, false);
            d.setzeaktiv(alle, false);
            d.setzeaktiv(eine, false);
        }
        const int r = d.doit();
        if (r == abbruch || r <= 0)
            return false;
        if (r == neu) {
            setzedateidialogtexte(QStringLiteral("Hinzufügen"), QString(), QString());
            const platform::KeyState& tasten = platform::keyState();
            // The folder last used is kept. Shift and Ctrl held together bring the dialog back to
            // the path of the current document.
            if (mydateipfad.isEmpty() || (tasten.shift() && tasten.ctrl()))
                mydateipfad = naktname;
            QStringList pfade;
            if (dateienoeffnendialog(mydateipfad, pfade))
                hinzufuegen(pfade);
        } else if (r == alle) {
            alleloeschen();
        } else if (r == eine) {
            // A position outside the slots, as when nothing is selected, is ignored by loeschen.
            loeschen(d.getlistcombosel(listbox));
        } else if (r == drucker) {
            druckereinrichten();
        } else if (r == drucken) {
            druckenundzurueck(paint, welchegraphik, jobname);
            if (hclientfenster)
                hclientfenster->invalidate();
            return false;
        }
    }
}

// Frames the print run: it makes sure that the current document can be loaded from a file, prints,
// and loads it back. Loading back also happens when the printing itself was cancelled.
void tallesdrucken::druckenundzurueck(const ptrprocallesdarstellen& paint, int& welchegraphik,
                                      const QString& jobname)
{
    vordemdrucken();
    QString tempdatei;
    if (!dateivorhanden(aktname)) {
        // The current document has no file: it goes aside into a new file
        // of the temporary folder, from which it is loaded back. When that
        // fails nothing is printed: the loads would replace it for good.
        const QString ordner = holetempverzeichnis();
        for (int i = 0; i < 100000 && tempdatei.isEmpty(); ++i) {
            const QString name =
                ordner + QStringLiteral("Noname") + QString::number(i) + QLatin1Char('.') + dateiendung;
            QFile f(name);
            // NewOnly makes the opening fail if the file has appeared since the test, so no
            // foreign file is overwritten. The empty file reserves the name and is closed at the
            // end of the turn, before the document is saved into it.
            if (!f.exists() && f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                tempdatei = name;
        }
        // An empty name means that none of the attempts succeeded, and saving is then not tried.
        // If saving fails, the reserved file is removed again.
        if (tempdatei.isEmpty() || !myspeichern(tempdatei)) {
            if (!tempdatei.isEmpty())
                QFile::remove(tempdatei);
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Das aktuelle Dokument kann nicht zwischengespeichert werden !|") +
                                  QStringLiteral("Ausgabe abgebrochen !|"),
                              QStringLiteral("OK      |"), 0, 1);
            return;
        }
        aktname = tempdatei;
    }
    allesdrucken(paint, welchegraphik, jobname);
    // myeinlesen loads by slot number, so the path of the document borrows slot 1 for the call.
    // The slot is put back afterwards, and the user's list stays unchanged.
    const QString slot1 = ts[1];
    ts[1] = aktname;
    const bool zurueck = myeinlesen(1);
    ts[1] = slot1;
    nachdemdrucken(zurueck, aktname);
    if (!tempdatei.isEmpty())
        QFile::remove(tempdatei);
}

// Opens the printer and asks for format, zoom and copies. On true, dc holds the open printer and
// druckzoom the confirmed zoom. Cancelling closes the printer again and leaves druckzoom as it
// was.
bool tallesdrucken::druckeinstellungen(std::unique_ptr<platform::PrintJob>& dc)
{
    druckabbruch = false;
    setzesanduhr(1);
    loeschegdiobjekte();
    dc = erzeugedruckerdc();
    setzesanduhr(0);
    if (!dc)
        return false;
    QString warnung;
    pruefedrucker(*dc, warnung);
    // A working copy: the global zoom is written only after the final OK.
    double z = druckzoom;
    tdiajobu& d = *mydiajobu;
    for (;;) {
        liesdruckereinstellung();
        // The zoom this turn shows, needed below to undo a wrong input and to notice a change.
        const double z0 = z;
        d.init(hclientfenster, kTitel);
        d.add(0, 0, QStringLiteral("Ausgabegerät: ") + druckername, 1, 1);
        d.add(0, 28,
              QStringLiteral("Ausgabegerät [mm]   x = ") + QString::number(geraetmmbreite) +
                  QStringLiteral(" ; y = ") + QString::number(geraetmmhoehe),
              1, 1);
        const int format =
            d.add(0, 56, hochformat ? QStringLiteral("Hoch&format ") : QStringLiteral("Quer&format "), 9);
        d.addumrahmung(0, 0, 50, 56, QStringLiteral("Blattgrößen"));
        // zoomfaktorauto knows two values here: 5 fits each drawing to the sheet, 6 uses the zoom
        // typed in. The same two numbers set the initial state of the check box.
        const int auto_ = d.add(0, 112, QStringLiteral("automatisch ein&passen"), zoomfaktorauto == 5 ? 5 : 6);
        d.add(0, 140, QStringLiteral("Zoomfaktor:"), 1);
        const int zoom = d.add(200, 140, realzutext(6, 3, z), 3);
        // The zoom takes input only while the sheets are not fitted, from
        // the start on.
        d.setzeswapaktiv(zoom, -auto_, zoomfaktorauto != 5);
        d.add(0, 168, QStringLiteral("Anzahl Kopien:"), 1);
        int kopienfeld = 0;
        // Where the printer makes no more than one copy the number is plain text. kopienfeld then
        // stays 0, and the input is not read below.
        if (maxkopien < 2)
            d.add(200, 168, QString::number(kopien), 1);
        else
            kopienfeld = d.add(200, 168, QString::number(kopien).rightJustified(4), 2);
        d.addumrahmung(0, 112, 50, 168, QStringLiteral("Für alle Dateien"));
        d.add(0, 224, QStringLiteral("&OK        "), 8);
        const int abbruch = d.add(150, 224, QStringLiteral("&Abbruch   "), 7);
        const int r = d.doit();
        if (r == abbruch || r <= 0) {
            dc.reset();
            return false;
        }
        zoomfaktorauto = d.getbool(auto_) ? 5 : 6;
        if (zoomfaktorauto == 6) {
            d.getdoub(zoom, z);
            // Written as a negation so that a value that is not a number is refused too, since
            // every comparison with it is false.
            if (!(z >= 0.1 && z <= 2.0)) {
                meldungsboxmitton(QStringLiteral("Hinweis"), QStringLiteral("Fehlerhafte Eingabe !|"),
                                  QStringLiteral("  OK  |"), 0, 1);
                z = z0;
                continue;
            }
        }
        if (kopienfeld) {
            int neu = kopien;
            d.getint(kopienfeld, neu);
            if (!kopienuebernehmen(neu, dc))
                return false;
        }
        if (r == format) {
            if (!formatwechseln(dc))
                return false;
            continue;
        }
        // A changed zoom shows the dialog again before it counts. If 1.000 is changed to 0.500,
        // the first OK brings the dialog back with 0.500, and the second one, without a change,
        // accepts it.
        if (std::fabs(z - z0) >= 0.001)
            continue;
        druckzoom = z0;
        // The files are printed without overlap, matching the two zeros that allesdrucken passes
        // to kachelnberechnen.
        ueberlappungx = 0;
        ueberlappungy = 0;
        return true;
    }
}

// Prints all listed files as one job. After the settings it switches the program to printer
// output, loads and prints file by file, and then ends or aborts the job. The clean-up after the
// loop also runs when the job could not begin.
void tallesdrucken::allesdrucken(const ptrprocallesdarstellen& paint, int& welchegraphik, const QString& jobname)
{
    if (anzahl() == 0) {
        hinweis(QStringLiteral("Keine Datei ausgewählt !|"));
        return;
    }
    std::unique_ptr<platform::PrintJob> dc;
    // With no printer set up the job goes to a PDF file the user names.
    if (!druckzielsichern(jobname) || !druckeinstellungen(dc)) {
        hinweis(QStringLiteral("Ausgabe abgebrochen !|"));
        return;
    }
    // Read after the settings dialog, so it holds the zoom confirmed there. Fitting overwrites the
    // global value for each file, and this copy restores it.
    const double zoomvorher = druckzoom;
    welchegraphik = int(OutputDevice::Printer);
    ausgabegeraet = int(OutputDevice::Printer);
    // The abort dialog: the printer on line 1, the file being printed on line 2.
    druckabbruch = false;
    abbruchdialog2->starten();
    abbruchdialog2->setzefenstertext(kTitel, 0);
    abbruchdialog2->setzetext(druckername, 1, 1);
    standarddialogaktiv = true;
    ausgabeabbruchanmelden(true);

    QString fehler;
    bool begonnen = dc->begin(druckauftragstitel(jobname));
    if (!begonnen)
        fehler = dc->errorText();
    // Handed to kachelndrucken for every file. If it is still true after the loop, no page has
    // come about and the job is aborted.
    bool ersteseite = true;
    for (int nr = 1; begonnen && nr <= kMaxDateien && fehler.isEmpty() && !druckabbruch; ++nr) {
        if (ts[nr].isEmpty() || !istgueltig(ts[nr]))
            continue;
        // A file that cannot be loaded ends the loop without setting an error text, so pages
        // printed before it still go out.
        if (!myeinlesen(nr))
            break;
        druckdateiname = ts[nr];
        // The size belongs to the document just loaded, so it has to be fetched after loading and
        // before zoom and pages are worked out.
        getbreitehoehe();
        abbruchdialog2->setzetext(ts[nr], 2, 1);
        if (zoomfaktorauto == 5)
            druckzoom = einpasszoom(breite, hoehe, geraetmmbreite, geraetmmhoehe);
        const Kacheln k = kachelnberechnen(druckzoom, breite, hoehe, geraetmmbreite, geraetmmhoehe, 0, 0);
        textfaktor = 1.0;
        // The job opened its first page; every later page is started there.
        if (!kachelndrucken(*dc, paint, QString(), k, 1, k.seiten(), druckzoom * hoehe, ersteseite))
            fehler = dc->errorText();
    }
    // These values go back before the job is closed and whether or not it succeeded, so that later
    // drawing does not go to the printer.
    druckdateiname.clear();
    druckt = false;
    ausgabedc = nullptr;
    textfaktor = 1.0;
    druckzoom = zoomvorher;
    if (begonnen) {
        if (druckabbruch || !fehler.isEmpty() || ersteseite)
            dc->abort(); // nothing, or an aborted or broken job, is not printed
        else if (!dc->end())
            fehler = dc->errorText();
    }
    ausgabeabbruchanmelden(false);
    abbruchdialog2->beenden();
    standarddialogaktiv = false;
    dc.reset();
    loeschegdiobjekte();
    seitenversatzx = 0;
    seitenversatzy = 0;
    // From here on drawing goes to the screen again; the redraw requested below depends on that.
    welchegraphik = int(OutputDevice::Screen);
    ausgabegeraet = int(OutputDevice::Screen);
    if (hclientfenster)
        hclientfenster->invalidate();
    // Comes last, when the abort dialog is closed and the screen is set up again. If the user
    // stopped the job and no error occurred, the text is empty and no message appears.
    if (!fehler.isEmpty())
        meldungsboxmitton(uebersetzedialogtext(QStringLiteral("Fehler")),
                          uebersetzedialogtext(QStringLiteral("Der Druck ist fehlgeschlagen !")) + QLatin1Char('|') +
                              dialogteiluebersetzen(fehler) + QLatin1Char('|'),
                          QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
}
