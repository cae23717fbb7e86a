// Line printouts: paging, the three outputs, the page settings and their
// file, and the "Drucken" dialog with its sub-dialogs.
#include "graphics/textdruck.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogtexte.h"
#include "dialogs/meldungsbox.h"
#include "graphics/drucken.h"
#include "platform/fonts.h"
#include "platform/printer.h"

#include <QFile>

#include <algorithm>
#include <memory>

int druckzeilenproseite = 60;
int druckrandlinks = 10;
int druckrandoben = 2;
int druckrandunten = 2;
std::array<QString, 7> kopffusstexte;
int druckvonseite = 1;
int druckbisseite = 99;
int druckseitenoffset = 0;
int textdruckziel = kTextdruckDrucker;
QString druckeinstellungendatei;
QString druckeinstellungenmuster;
bool druckerhochformat = true;

int druckzeile = 1;
int druckseite = 1;
int druckzeilenzahl = 0;
int druckzeilenhoehe = 0;
QString textdruckspooldatei;

bool ergebnisfenstererlaubt = false;
QString ergebnisdateimuster = QStringLiteral("*.txt");
QString ergebnisdateiname;

namespace
{

/// The file or window output, written beside its target and put in place at the end.
std::unique_ptr<TextFileWriter> g_datei;
/// The printer output: the finished lines, printed when the printout ends.
QStringList g_druckzeilen;
/// The current page has its head. Kept apart from druckzeile, so that a
/// page without margin and header lines still fills and ends.
bool g_seitebegonnen = false;
/// The PDF file of the printer output where no printer is set up.
QString g_pdfdatei;

void hinweis(const QString& text, const QString& knopf)
{
    meldungsboxmitton(QStringLiteral("Hinweis"), text, knopf, 0, 1);
}

/// The printer font at the set size for a printer of `dpi` pixels per inch.
platform::LogFont druckerschrift(int dpi)
{
    platform::LogFont lf;
    lf.faceName = QStringLiteral("Courier New");
    lf.height = std::max(1, int((qint64(druckschriftgroesse) * dpi + 36) / 72));
    lf.weight = 400;
    lf.pitchAndFamily = 49; // fixed pitch, modern
    return lf;
}

int druckerdpi(const platform::PrintJob& dc)
{
    return dc.mmHeight() > 0 ? int(dc.pixelHeight() * 25.4 / dc.mmHeight() + 0.5) : 600;
}

/// Where no printer is set up, asks for the PDF file the printout goes to,
/// `vorschlag` proposed in the folder of `muster` (the save dialog asks
/// before it replaces a file); false when the user cancels.
bool pdfdateifragen(QString muster, QString vorschlag)
{
    if (druckerdevnames())
        return true;
    if (!dateispeicherndialog(muster, vorschlag))
        return false;
    g_pdfdatei = vorschlag;
    return true;
}

/// The printer of the kept choice, or the PDF file asked for where none is set up.
std::unique_ptr<platform::PrintJob> textdrucker()
{
    if (druckerdevnames())
        return erzeugedruckerdc();
    platform::PrinterSetup setup;
    setup.orientation = druckerhochformat ? 1 : 2;
    setup.pdfFile = g_pdfdatei;
    auto dc = std::make_unique<platform::PrintJob>(setup);
    if (!dc->isValid())
        return nullptr;
    return dc;
}

/// One output line: the left margin before a non-empty text; written only
/// on a page inside the page range.
void textdruckausgabe(const QString& text)
{
    if (druckseite < druckvonseite || druckseite > druckbisseite)
        return;
    const QString zeile = text.isEmpty() ? text : QString(std::max(0, druckrandlinks), QLatin1Char(' ')) + text;
    if (g_datei)
        g_datei->writeLine(zeile);
    else
        g_druckzeilen.append(zeile);
    ++druckzeilenzahl;
}

/// A header or footer text as printed: trailing blanks gone, "." alone an
/// empty line, every "#" the page number while the line stays below 102 characters.
QString kopffusszeile(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (text.trimmed() == QStringLiteral("."))
        return QString();
    const QString nummer = QString::number(qint64(druckseite) + druckseitenoffset);
    for (qsizetype i = text.indexOf(QLatin1Char('#')); i >= 0; i = text.indexOf(QLatin1Char('#'), i)) {
        text.remove(i, 1);
        if (text.size() + nummer.size() < 102) {
            text.insert(i, nummer);
            i += nummer.size();
        }
    }
    return text;
}

/// Header lines of a page: texts 1 up to the last of texts 1 to 5 that is not blank.
int kopfzeilenzahl()
{
    int letzter = 0;
    for (int i = 1; i <= 5; ++i)
        if (!kopffusstexte[i].trimmed().isEmpty())
            letzter = i;
    return letzter;
}

/// Upper and lower margin of a page as printed.
struct Seitenraender {
    int oben = 0;
    int unten = 0;
};

/// The margins as set, unless the page then has no room for its head, one
/// line and the footer: the lower margin gives way first, then the upper
/// one, so that every page still has exactly its set number of lines (the
/// printer cuts its pages by that number).
Seitenraender seitenraender()
{
    const int inhalt = kopfzeilenzahl() + 2;
    Seitenraender r;
    r.unten = std::clamp(druckzeilenproseite - druckrandoben - inhalt, 0, std::max(0, druckrandunten));
    r.oben = std::clamp(druckzeilenproseite - inhalt - r.unten, 0, std::max(0, druckrandoben));
    return r;
}

void textdruckkopf()
{
    g_seitebegonnen = true;
    const int oben = seitenraender().oben;
    for (int i = 0; i < oben; ++i) {
        textdruckausgabe(QString());
        ++druckzeile;
    }
    const int letzter = kopfzeilenzahl();
    for (int i = 1; i <= letzter; ++i) {
        textdruckausgabe(kopffusszeile(kopffusstexte[i]));
        ++druckzeile;
    }
}

void textdruckfuss()
{
    const int l = druckzeilenproseite;
    const int unten = seitenraender().unten;
    if (druckzeile <= l - unten - 2)
        for (int i = 0; i < l - unten - druckzeile - 1; ++i)
            textdruckausgabe(QString());
    textdruckausgabe(kopffusszeile(kopffusstexte[6]));
    for (int i = 0; i < unten; ++i)
        textdruckausgabe(QString());
    if (textdruckziel != kTextdruckDrucker)
        druckzeilenzahl = 0;
    druckzeile = 1;
    g_seitebegonnen = false;
    ++druckseite;
}

void textdruckweiter()
{
    if (!g_seitebegonnen)
        textdruckkopf();
    else if (druckzeile < druckzeilenproseite - seitenraender().unten - 1)
        ++druckzeile;
    else
        textdruckfuss();
}

/// Draws one line of text with the monospaced printer font.
void zeilezeichnen(platform::Painter& p, const platform::LogFont& lf, const platform::MeasuredFont& mf,
                   const QString& zeile, int y)
{
    int x = 0;
    const QList<uint> zeichen = zeile.left(1200).toUcs4();
    for (uint c : zeichen) {
        if (c != ' ')
            platform::drawCharacter(p, lf, x, y, char32_t(c), 0x000000);
        const qint32 w = c <= uint(platform::kMaxMeasuredCode) ? mf.widths[c] : 0;
        x += w > 0 ? w : mf.widths[' '];
    }
}

/// Prints `zeilen` with `l` lines to a page (0: as many as fit) on the
/// printer, or into the PDF file where none is set up. A printout without
/// lines still gives one empty page.
bool zeilendrucken(const QStringList& zeilen, int l, const QString& dokumentname)
{
    auto dc = textdrucker();
    if (!dc) {
        hinweis(QStringLiteral("Ausgabe abgebrochen !|"), QStringLiteral("OK      |"));
        return false;
    }
    const int alt = ausgabegeraet;
    ausgabegeraet = 9999;
    druckabbruch = false;
    const platform::LogFont lf = druckerschrift(druckerdpi(*dc));
    const platform::MeasuredFont& mf = platform::measureFont(lf);
    druckzeilenhoehe = std::max(1, mf.metrics.height + mf.metrics.externalLeading);
    if (l <= 0)
        l = std::max(1, dc->pixelHeight() / druckzeilenhoehe);
    // The abort box stays up while the pages go out; its button is heard
    // after every line, and an aborted job is dropped, not ended.
    abbruchboxanzeigen(druckername.isEmpty() ? dc->deviceName() : druckername);
    bool gut = dc->begin(dokumentname);
    qsizetype naechste = 0;
    const qsizetype seiten = (zeilen.size() + l - 1) / l;
    for (qsizetype j = 1; gut; ++j) {
        for (int k = 1; k <= l && naechste < zeilen.size(); ++k) {
            zeilezeichnen(*dc->painter(), lf, mf, zeilen[naechste++], (k - 1) * druckzeilenhoehe);
            if (abbruchboxpumpen())
                break;
        }
        if (druckabbruch || j >= seiten)
            break;
        gut = dc->newPage();
    }
    abbruchboxschliessen();
    ausgabegeraet = alt;
    if (!gut || druckabbruch) {
        dc->abort();
        return false;
    }
    if (!dc->end()) {
        meldungsboxmitton(uebersetzedialogtext(QStringLiteral("Fehler")), dialogteiluebersetzen(dc->errorText()) + QStringLiteral("|"),
                          QStringLiteral("OK      |"),
                          kMeldungUnuebersetzt, 1);
        return false;
    }
    return true;
}

} // namespace

void pruefedruckzeilen()
{
    if (druckzeilenproseite >= 10)
        return;
    meldungsboxmitton(QStringLiteral("Hinweis"), QStringLiteral("Zu wenig Druckzeilen !|Werte wurden geändert !|"),
                      QStringLiteral("  OK  |"), 0, 1);
    druckzeilenproseite = 10;
    druckrandlinks = 5;
    druckrandoben = 4;
    druckrandunten = 4;
}

void setzedruckstandard(int zeilen)
{
    druckzeilenproseite = zeilen;
    druckrandlinks = 10;
    druckrandoben = 2;
    druckrandunten = 2;
    pruefedruckzeilen();
}

bool textdruckoeffnen(const QString& dateiname)
{
    druckzeile = 1;
    druckseite = 1;
    g_seitebegonnen = false;
    g_datei.reset();
    g_druckzeilen.clear();
    if (textdruckziel == kTextdruckDatei || textdruckziel == kTextdruckFenster) {
        QString ziel = dateiname;
        if (textdruckziel == kTextdruckFenster)
            ziel = textdruckspooldatei = holetempverzeichnis() + QStringLiteral("PMET____.___");
        auto datei = std::make_unique<TextFileWriter>();
        if (!oeffnetextschreiben(*datei, ziel, TextEncoding::Utf8)) {
            hinweis(QStringLiteral("Ausgabe abgebrochen !|"), QStringLiteral("OK      |"));
            return false;
        }
        g_datei = std::move(datei);
        return true;
    }
    // The printer: where none is set up, a PDF file the user names, the
    // file output's name proposed.
    druckabbruch = false;
    QString basis = dateiname.isEmpty() ? arbeitsverzeichnis + QStringLiteral("Ausdruck") : dateiname;
    basis.chop(extensionPart(basis).size());
    if (!pdfdateifragen(folderPart(basis) + QStringLiteral("*.pdf"), basis + QStringLiteral(".pdf")))
        return false;
    auto dc = textdrucker();
    if (!dc) {
        hinweis(QStringLiteral("Ausgabe abgebrochen !|"), QStringLiteral("OK      |"));
        return false;
    }
    const platform::MeasuredFont& mf = platform::measureFont(druckerschrift(druckerdpi(*dc)));
    druckzeilenhoehe = std::max(1, mf.metrics.height + mf.metrics.externalLeading);
    const int c = dc->pixelHeight() / druckzeilenhoehe;
    dc->abort();
    if (c >= druckzeilenproseite) {
        pruefedruckzeilen();
        return true;
    }
    // A page shorter than its head, one line and the footer cannot be printed.
    if (c < kopfzeilenzahl() + 2) {
        hinweis(QStringLiteral("Ausgabe abgebrochen !|"), QStringLiteral("OK      |"));
        return false;
    }
    const int k = meldungsbox(
        QStringLiteral("Hinweis"),
        QStringLiteral("Anzahl Zeilen / Seite ist für den Drucker kleiner|als die im Seitenfomat voreingestellte Größe !|"),
        QStringLiteral("mit ") + QString::number(c) + QStringLiteral(" Z/Seite drucken| Abbruch |"), 0, 1);
    if (k != 1)
        return false;
    // The lines the printer offered hold even below the lower bound of the
    // page format: more lines a page than fit on the paper would be lost.
    druckzeilenproseite = c;
    return true;
}

void textdruckzeile(const QString& text, bool unuebersetzt)
{
    textdruckweiter();
    const QString t = unuebersetzt ? text : uebersetzetext(text, 5, kGraphiktext);
    if (!g_seitebegonnen)
        textdruckkopf();
    textdruckausgabe(t);
}

void textdruckleerzeile()
{
    if (druckseite < druckvonseite || druckseite > druckbisseite)
        return;
    textdruckzeile(QString(), true);
}

bool textdruckbeenden(const QString& dokumentname)
{
    textdruckfuss();
    bool gut = true;
    if (g_datei) {
        gut = g_datei->commit();
        if (!gut)
            meldungsboxmitton(uebersetzedialogtext(QStringLiteral("Fehler")), dialogteiluebersetzen(g_datei->errorString()) + QStringLiteral("|"),
                              QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
        g_datei.reset();
    } else {
        gut = zeilendrucken(g_druckzeilen, druckzeilenproseite, dokumentname);
        g_druckzeilen.clear();
    }
    setzesanduhr(0);
    return gut;
}

bool textdruckinfenster() { return textdruckziel == kTextdruckFenster; }

void loeschetextdruckspool()
{
    if (!textdruckspooldatei.isEmpty())
        QFile::remove(textdruckspooldatei);
}

// Settings file ---------------------------------------------------------------

bool textdruckeinstellungendateilesen(const QString& datei)
{
    TextFileReader f;
    return f.open(datei, TextEncoding::Utf8OrAnsi) && textdruckeinstellungendateilesen(f);
}

bool textdruckeinstellungendateilesen(TextFileReader& f)
{
    const QString datei = f.fileName();
    if (f.readLine() != kDruckerKennung) {
        hinweis(QStringLiteral("Datei mit Einstellungsdaten:|") + datei + QStringLiteral("|ungeeignet !|"),
                QStringLiteral("  OK  |"));
        return false;
    }
    int werte[6] = {};
    for (int& w : werte) {
        bool ok = false;
        const QString zeile = f.readLine();
        w = zeile.trimmed().toInt(&ok);
        if (!ok && !f.hasError())
            f.setError(ganzezahlerwartet(zeile));
    }
    if (f.hasError()) {
        hinweis(QStringLiteral("Datei mit Einstellungsdaten:|") + datei + QStringLiteral("|ungeeignet !|"),
                QStringLiteral("  OK  |"));
        return false;
    }
    druckschriftgroesse = werte[0];
    druckzeilenproseite = werte[1];
    druckrandlinks = werte[2];
    druckrandoben = werte[3];
    druckrandunten = werte[4];
    const int k = std::clamp(werte[5], 0, 6);
    for (int i = 1; i <= 6 && !f.atEnd(); ++i) {
        const QString zeile = f.readLine();
        if (i <= k)
            kopffusstexte[i] = zeile;
    }
    pruefedruckzeilen();
    return true;
}

bool textdruckeinstellungendateischreiben(const QString& datei)
{
    TextFileWriter f;
    if (!oeffnetextschreiben(f, datei, TextEncoding::Utf8))
        return false;
    f.writeLine(kDruckerKennung);
    for (int w : {druckschriftgroesse, druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten, 6})
        f.writeLine(QString::number(w));
    for (int i = 1; i <= 6; ++i)
        f.writeLine(kopffusstexte[i]);
    return f.commit();
}

void textdruckeinstellungenladen(const QString& name, int zeilen)
{
    druckseitenoffset = 0;
    druckvonseite = 1;
    druckbisseite = 99;
    druckeinstellungenmuster = programmverzeichnis + QStringLiteral("*.DRK");
    druckeinstellungendatei = programmverzeichnis + name + QStringLiteral(".DRK");
    if (!dateivorhanden(druckeinstellungendatei) || !textdruckeinstellungendateilesen(druckeinstellungendatei))
        setzedruckstandard(zeilen);
}

void textdruckeinstellungenlesen(QString& muster, QString& name, const QString& kennung)
{
    if (dateioeffnendialog(muster, name))
        textdruckeinstellungendateilesen(name);
}

void textdruckeinstellungenspeichern(QString& muster, QString& name, const QString& kennung)
{
    if (!dateispeicherndialog(muster, name))
        return;
    if (!textdruckeinstellungendateischreiben(name))
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Datei kann nicht geschrieben werden:|") + name + QStringLiteral("|"),
                          QStringLiteral("OK      |"), 0, 1);
}

// Dialogs -----------------------------------------------------------------------

void seitenformatdialog()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Ränder"));
    d.add(0, 0, QStringLiteral("Seitenformat"), 1);
    d.add(0, 28, QStringLiteral("Zeilen pro Seite"), 1);
    const int zeilen = d.addlang(200, 28, QString::number(druckzeilenproseite), 3, 3, 3);
    d.add(0, 56, QStringLiteral("Linker Rand"), 1);
    const int links = d.addlang(200, 56, QString::number(druckrandlinks), 3, 2, 2);
    d.add(0, 84, QStringLiteral("Rand oben [Zeilen]"), 1);
    const int oben = d.addlang(200, 84, QString::number(druckrandoben), 3, 2, 2);
    d.add(0, 112, QStringLiteral("Rand unten [Zeilen]"), 1);
    const int unten = d.addlang(200, 112, QString::number(druckrandunten), 3, 2, 2);
    const int ok = d.add(0, 150, QStringLiteral("&OK       "), 8);
    d.add(150, 150, QStringLiteral("&Abbruch  "), 7);
    if (d.doit() != ok)
        return;
    const auto ganz = [&d](int nr, int& ziel) {
        double w = ziel;
        d.getdoub(nr, w);
        ziel = rundeint(std::clamp(w, -1.0e6, 1.0e6));
    };
    ganz(zeilen, druckzeilenproseite);
    ganz(links, druckrandlinks);
    ganz(oben, druckrandoben);
    ganz(unten, druckrandunten);
    druckrandlinks = std::max(0, druckrandlinks);
    druckrandoben = std::max(0, druckrandoben);
    druckrandunten = std::max(0, druckrandunten);
    pruefedruckzeilen();
}

void textdruckinfo()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Info"));
    d.add(0, 0, QStringLiteral("Es werden nur Texte gedruckt, die mindestens ein"), 1);
    d.add(0, 20, QStringLiteral("Zeichen enthalten."), 1);
    d.add(0, 50, QStringLiteral("Ein einzelner Punkt (.) in einer Zeile erzeugt"), 1);
    d.add(0, 70, QStringLiteral("eine Leerzeile."), 1);
    d.add(0, 100, QStringLiteral("Das Zeichen \"#\" ist ein Platzhalter für die"), 1);
    d.add(0, 120, QStringLiteral("aktuelle Seitennummer."), 1);
    d.add(0, 150, uebersetzedialogtext(QStringLiteral("Es sind maximal ")) + QStringLiteral("100") +
                      uebersetzedialogtext(QStringLiteral(" Anschläge zulässig.")),
          1, 1);
    d.add(0, 180, QStringLiteral("Ein Offset ist einstellbar (s. Hauptdialog)."), 1);
    d.add(0, 220, QStringLiteral("&OK       "), 8);
    d.doit();
}

void kopffusstextedialog()
{
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Kopftexte und Fußtext"));
        d.add(0, 0, QStringLiteral("Kopftexte und Fußtext"), 1);
        const int ok = d.add(220, 0, QStringLiteral("&OK       "), 8);
        const int abbruch = d.add(340, 0, QStringLiteral("&Abbruch  "), 7);
        const int info = d.add(460, 0, QStringLiteral("&Info     "), 9);
        int felder[7] = {};
        for (int i = 1; i <= 6; ++i) {
            d.add(0, 50 * i - 25,
                  i == 6 ? uebersetzedialogtext(QStringLiteral("Fußtext:"))
                         : uebersetzedialogtext(QStringLiteral("Kopftext ")) + QString::number(i) + QLatin1Char(':'),
                  1, 1);
            felder[i] = d.addlang(0, 50 * i - 3, kopffusstexte[i].leftJustified(100, QLatin1Char(' '), true), 4, 50,
                                  100, 1);
        }
        const int knopf = d.doit();
        if (knopf == abbruch || (knopf != ok && knopf != info))
            return;
        for (int i = 1; i <= 6; ++i)
            kopffusstexte[i] = d.gettxt(felder[i]);
        pruefedruckzeilen();
        if (knopf == ok)
            return;
        textdruckinfo();
    }
}

bool textdruckstarten(QString& muster, QString& name)
{
    druckzeilenzahl = 0;
    for (;;) {
        // Read every time the dialog opens: the print set-up ("ändern") may
        // have changed the orientation.
        liesdruckereinstellung();
        if (druckerdevnames())
            druckerhochformat = hochformat;
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Drucken"));
        const int aendern = d.add(0, 0, QStringLiteral("ä&ndern       "), 9);
        const int laden = d.add(140, 0, QStringLiteral("&laden        "), 9);
        const int speichern = d.add(280, 0, QStringLiteral("&speichern    "), 9);
        const int format = d.add(0, 28, QStringLiteral("S&eitenformat "), 9);
        const int texte = d.add(140, 28, QStringLiteral("&Kopf-/Fußtext"), 9);
        const int hoch = d.add(280, 28, QStringLiteral("&Hochformat   "), d.setze56(druckerhochformat));
        const int quer = d.add(280, 56, QStringLiteral("&Querformat   "), d.setze56(!druckerhochformat));
        d.verkn(hoch, quer);
        d.add(0, 56, QStringLiteral("Schriftgröße (pts):"), 1);
        const int groesse = d.addlang(170, 56, QString::number(druckschriftgroesse), 2, 2, 2);
        d.traddumrahmung(0, 0, 42, 56, QStringLiteral("Druckereinstellungen"));
        d.add(0, 112, QStringLiteral("von Seite Nr."), 1);
        const int von = d.addlang(130, 112, QString::number(druckvonseite), 2, 3, 3);
        d.add(0, 140, QStringLiteral("bis Seite Nr."), 1);
        const int bis = d.addlang(130, 140, QString::number(druckbisseite), 2, 3, 3);
        d.add(200, 112, QStringLiteral("Offset für Seitennummer:"), 1);
        const int offset = d.addlang(280, 140, QString::number(druckseitenoffset), 2, 2, 2);
        d.traddumrahmung(0, 112, 42, 140, QStringLiteral("Ausgabe der Seiten"));
        const int abbruch = d.add(0, 196, QStringLiteral("&Abbruch      "), 7);
        const int drucker = d.add(140, 196, QStringLiteral("D&rucker      "), 9);
        const int datei = d.add(280, 196, QStringLiteral("&Datei        "), 9);
        const int fenster = d.add(140, 224, QStringLiteral("&Fenster      "), 8);
        d.traddumrahmung(0, 196, 42, 224, QStringLiteral("Ausgabe auf:"));
        d.setzeaktiv(fenster, ergebnisfenstererlaubt);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf <= 0) {
            textdruckziel = kTextdruckDrucker;
            return false;
        }
        d.getint(groesse, druckschriftgroesse);
        druckschriftgroesse = std::clamp(druckschriftgroesse, 3, 20);
        d.getint(von, druckvonseite);
        d.getint(bis, druckbisseite);
        d.getint(offset, druckseitenoffset);
        const bool hochneu = d.getbool(hoch);
        if (hochneu != druckerhochformat) {
            if (druckerdevnames()) {
                if (hochneu)
                    setzehochformat();
                else
                    setzequerformat();
            }
            druckerhochformat = hochneu;
        }
        if (knopf == aendern) {
            druckereinrichten();
        } else if (knopf == laden) {
            textdruckeinstellungenlesen(druckeinstellungenmuster, druckeinstellungendatei, kDruckerKennung);
        } else if (knopf == speichern) {
            textdruckeinstellungenspeichern(druckeinstellungenmuster, druckeinstellungendatei, kDruckerKennung);
        } else if (knopf == format) {
            seitenformatdialog();
        } else if (knopf == texte) {
            kopffusstextedialog();
        } else if (knopf == drucker) {
            if (meldungsbox(QStringLiteral("Frage"), QStringLiteral("Drucker bereit ?|"),
                            QStringLiteral("  ja  | nein |"), 0, 1) != 1)
                continue;
            textdruckziel = kTextdruckDrucker;
            break;
        } else if (knopf == datei) {
            if (!dateispeicherndialog(muster, name))
                continue;
            textdruckziel = kTextdruckDatei;
            break;
        } else if (knopf == fenster) {
            textdruckziel = kTextdruckFenster;
            break;
        }
    }
    const bool offen = textdruckoeffnen(name);
    if (offen)
        setzesanduhr(1);
    return offen;
}

bool textzeilendrucken(const QStringList& zeilen, const QString& dokumentname)
{
    if (!pdfdateifragen(arbeitsverzeichnis + QStringLiteral("*.pdf"),
                        arbeitsverzeichnis + QStringLiteral("Ausdruck.pdf")))
        return false;
    return zeilendrucken(zeilen, 0, dokumentname);
}

bool textdrucklisten(const QStringList& zeilen, const QString& dokumentname, bool unuebersetzt)
{
    return textdrucklisten(zeilen, dokumentname, ergebnisdateimuster, ergebnisdateiname, unuebersetzt);
}

bool textdrucklisten(const QStringList& zeilen, const QString& dokumentname, QString& muster, QString& name,
                     bool unuebersetzt)
{
    ergebnisfenstererlaubt = true;
    if (!textdruckstarten(muster, name))
        return false;
    for (const QString& z : zeilen) {
        if (z.isEmpty())
            textdruckleerzeile();
        else
            textdruckzeile(z, unuebersetzt);
    }
    if (!textdruckbeenden(dokumentname))
        return false;
    if (textdruckinfenster())
        return uprintdateiladen();
    return true;
}
