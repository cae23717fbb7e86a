/*
 * Takes blow counts from a logger's text file into one dynamic probing and lets its table texts be
 * edited. hmpdateilesen reads the chosen file into lines, and the first line decides between the
 * HMP and the EDAS path. The parsers work on those lines alone and change no probing. An EDAS file
 * can hold several probings, so its path goes over the lines twice: once to list the blocks for
 * the selection, once to read the chosen block. The probing is written only after the user has
 * confirmed, so a cancelled dialog leaves it as it was.
 */
#include "exchange/hmpimport.h"

#include "base/globale.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "base/dateidialoge.h"
#include "dialogs/dialogp.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "exchange/austausch.h"

#include <algorithm>

namespace
{

// Compared as a prefix of the first line, so text after it does no harm.
const QString kHmpKennung = QStringLiteral("HMP_PROSON20");
const QString kBohrloch = QStringLiteral("Bohrloch:");

/// The memory of the file dialog for the program run.
QString g_muster, g_name;

QString tr(const char* text) { return uebersetzedialogtext(QString::fromUtf8(text)); }

/// A whole number with blanks around it allowed.
bool ganzzahl(const QString& zeile, qint32& wert) { return textzuint(trimleer(zeile), wert); }

/// The number after the last ":" of the line; -1 when it is none.
double wertnachdoppelpunkt(const QString& zeile)
{
    // Without a ":" lastIndexOf gives -1, the part then starts at 0 and the whole line is tried as
    // a number. The second assignment makes -1 the result of a failure, whatever textzureal left
    // in w.
    double w = -1;
    if (!textzureal(zeile.mid(zeile.lastIndexOf(QLatin1Char(':')) + 1), w))
        w = -1;
    return w;
}

bool messungende(const QString& zeile) { return trimleer(zeile) == QLatin1String("Messung Ende"); }

/// The blow counts into the probing: all 501 entries, -1 after the last one.
void schlaegeuebernehmen(lrs& q, const std::vector<qint32>& schlaege)
{
    // sztab counts from 1, the vector from 0. Three counts fill entries 1 to 3 and set 4 to 501 to
    // -1, so no value of an earlier, longer probing stays behind.
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        q.sztab[i] = i <= int(schlaege.size()) ? schlaege[size_t(i - 1)] : -1;
}

/// The line that says a file held more blow counts than a probing takes.
QString abgeschnitten(size_t n)
{
    return n > size_t(kSchlagzahlenMax) ? tr("Zu viele Schlagzahlen: nur die ersten") + QLatin1Char(' ') +
                                              intzutext(kSchlagzahlenMax, 1) + QLatin1Char(' ') +
                                              tr("werden übernommen.")
                                        : QString();
}

// Offers the counts of an HMP file with a single question; name and depth of the probing stay as
// they are. A file without counts still asks, with 0, and a yes then sets every entry to -1.
void hmpuebernehmen(lrs& q, const QStringList& zeilen)
{
    const std::vector<qint32> schlaege = hmpschlaege(zeilen);
    // The number shown is the number that will be taken, not the number in the file; the line from
    // abgeschnitten tells of the difference.
    QString frage = intzutext(int(std::min(schlaege.size(), size_t(kSchlagzahlenMax))), 1) + tr(" Schläge gelesen.");
    if (!abgeschnitten(schlaege.size()).isEmpty())
        frage += QChar(13) + abgeschnitten(schlaege.size());
    if (meldunghinweis(frage + QChar(13) + tr("Übernehmen ?"), 1))
        schlaegeuebernehmen(q, schlaege);
}

/// The selection dialog; the chosen probing (1-based) or 0 after cancel.
int edaswaehlen(const std::vector<EdasSondierung>& liste)
{
    int ohne = 0;
    for (const EdasSondierung& s : liste)
        ohne += s.anzahl == 0 ? 1 : 0;
    // A list entry ends at a bar, so a bar inside a name is shown as "¦":
    // one entry per probing, and the chosen entry names its own probing.
    QString eintraege;
    for (const EdasSondierung& s : liste)
        eintraege += QString(s.name).replace(QLatin1Char('|'), QChar(0x00A6)) + QStringLiteral(" (") + tr("Anzahl") + QStringLiteral(" = ") +
                     intzutext(s.anzahl, 1) + QStringLiteral(")|");
    // The dialog object is shared, so each turn builds it anew from init on. gewaehlt lives
    // outside the loop and keeps the last choice selected when the dialog comes back.
    tdiajobu& d = *mydiajobu;
    int gewaehlt = 1;
    for (;;) {
        d.init(nullptr, QStringLiteral("ASCII-Daten lesen"));
        int y = 0;
        d.add(0, y,
              tr("Insgesamt") + QLatin1Char(' ') + intzutext(int(liste.size()), 1) + QLatin1Char(' ') +
                  tr("Rammsondierungen vorhanden."),
              1, 1);
        if (ohne > 0) {
            y += 28;
            d.add(0, y,
                  tr("Davon") + QLatin1Char(' ') + intzutext(ohne, 1) + QLatin1Char(' ') +
                      tr("Rammsondierungen ohne Schlagzahlergebnisse."),
                  1, 1);
        }
        d.addumrahmung(0, 0, 50, y, QStringLiteral("Auswertung"));
        y += 56;
        // The entries stand in the order of the list, so the position in the combo box is the
        // 1-based number of the probing that edaswerte expects.
        const int liste_ = d.addcombo(0, y, eintraege, 300, 400, gewaehlt, 1);
        d.addumrahmung(0, y, 50, y, QStringLiteral("Sondierung auswählen"));
        y += 48;
        d.add(0, y, QStringLiteral("&OK       "), 8, 1);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch  "), 7);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf <= 0)
            return 0;
        // The clamp keeps the index below valid whatever position the combo box reports; the
        // caller has made sure that the list is not empty.
        gewaehlt = std::clamp(d.getlistcombosel(liste_), 1, int(liste.size()));
        const EdasSondierung& s = liste[size_t(gewaehlt - 1)];
        if (s.anzahl > 0)
            return gewaehlt;
        meldungsbox(uebersetzedialogtext(QStringLiteral("Fehler")),
                    tr("Rammsondierung") + QLatin1Char(' ') + s.name + QLatin1Char(' ') +
                        tr("enthält keine Schlagzahlergebnisse!") + QLatin1Char('|'),
                    QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
    }
}

// Leads an EDAS file through listing, selection and a result dialog with two options. Weight, drop
// height, pre-drilling depth and rod changes are only shown; what reaches the probing is the blow
// counts and, if ticked, name and depth.
void edasuebernehmen(lrs& q, const QStringList& zeilen)
{
    const std::vector<EdasSondierung> liste = edassondierungen(zeilen);
    if (liste.empty()) {
        meldungsbox(uebersetzedialogtext(QStringLiteral("Info")), tr("Keine entsprechenden Daten gefunden!") + QLatin1Char('|'),
                    QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
        return;
    }
    bool alleohne = true;
    for (const EdasSondierung& s : liste)
        alleohne = alleohne && s.anzahl == 0;
    // The selection dialog accepts only a probing with blow counts. Without this check a list of
    // empty probings could be left by cancelling alone.
    if (alleohne) {
        meldungsbox(uebersetzedialogtext(QStringLiteral("Info")),
                    intzutext(int(liste.size()), 1) + QLatin1Char(' ') + tr("Rammsondierungen vorhanden.") +
                        QLatin1Char('|') + tr("Aber alle Rammsondierungen ohne Schlagzahlergebnisse.") +
                        QLatin1Char('|'),
                    QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
        return;
    }
    const int c = edaswaehlen(liste);
    if (c == 0)
        return;
    const QString name = liste[size_t(c - 1)].name;
    const EdasWerte w = edaswerte(zeilen, c);
    // Depth and transfer both use this limited number, so the depth offered fits the counts that
    // are stored and not a longer series in the file.
    const int b = int(std::min(w.schlaege.size(), size_t(kSchlagzahlenMax)));
    const int tiefe = edastiefe(b);

    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("ASCII-Daten lesen"));
    int y = 0;
    auto zeile = [&](const QString& text) {
        d.add(0, y, text, 1, 1);
        y += 20;
    };
    zeile(tr("Anzahl Schlagzahlen") + QStringLiteral(": ") + intzutext(int(w.schlaege.size()), 1));
    if (!abgeschnitten(w.schlaege.size()).isEmpty())
        zeile(abgeschnitten(w.schlaege.size()));
    if (w.stangenwechsel > 0)
        zeile(tr("Anzahl Stangenwechsel") + QStringLiteral(": ") + intzutext(w.stangenwechsel, 1));
    if (w.gewicht > 0)
        zeile(tr("Gewicht") + QStringLiteral(": ") + realzutext(1, 1, w.gewicht));
    if (w.fallhoehe > 0)
        zeile(tr("Fallhöhe") + QStringLiteral(": ") + realzutext(1, 1, w.fallhoehe));
    // Here 0 is a value worth showing, as only -1 means not read; weight and drop height are shown
    // from above 0.
    if (w.vorloch >= 0)
        zeile(tr("Vorloch") + QStringLiteral(": ") + realzutext(1, 1, w.vorloch));
    // The helper has already moved y past the last line, so one step back gives the frame its
    // lower edge.
    y -= 20;
    d.addumrahmung(0, 0, 50, y, QStringLiteral("Ergebnisse"));
    y += 56;
    const int y1 = y;
    const int nehmename = d.add(0, y,
                                QLatin1Char('"') + name + QStringLiteral("\" = ") +
                                    tr("neue Bezeichnung übernehmen."),
                                5, 1);
    y += 28;
    const int nehmetiefe =
        d.add(0, y, realzutext(1, 2, tiefe) + QStringLiteral(" = ") + tr("neue Tiefe übernehmen."), 5, 1);
    d.addumrahmung(0, y1, 50, y, QStringLiteral("Was übernehmen?"));
    y += 48;
    d.add(0, y, QStringLiteral("&OK       "), 8, 1);
    const int abbruch = d.add(150, y, QStringLiteral("&Abbruch  "), 7);
    const int knopf = d.doit();
    // Nothing has been written to the probing up to here; the changes all follow this exit.
    if (knopf == abbruch || knopf <= 0)
        return;
    if (d.getbool(nehmename))
        q.bezz = name;
    if (d.getbool(nehmetiefe))
        q.szt = float(tiefe);
    schlaegeuebernehmen(q, std::vector<qint32>(w.schlaege.begin(), w.schlaege.begin() + b));
}

} // namespace

// An empty file is no HMP file and so takes the EDAS path, which reports that no data were found.
bool isthmpdatei(const QStringList& zeilen) { return !zeilen.isEmpty() && zeilen.first().startsWith(kHmpKennung); }

// Skips to the opening tag and takes one value per line up to the closing tag or the end of the
// file. The lines "3", "x", "-2" between the tags give 3, 0, 0. Without an opening tag the second
// loop starts behind the end and the result is empty.
std::vector<qint32> hmpschlaege(const QStringList& zeilen)
{
    std::vector<qint32> schlaege;
    qsizetype i = 0;
    while (i < zeilen.size() && !zeilen[i].contains(QLatin1String("<data>")))
        ++i;
    for (++i; i < zeilen.size() && !zeilen[i].contains(QLatin1String("</data>")); ++i) {
        // A blow count below 0 is none (-1 would end the probing's values).
        qint32 w = 0;
        // The line keeps its place as a 0; dropping it would move every later count up by one step
        // of depth.
        if (!ganzzahl(zeilen[i], w) || w < 0)
            w = 0;
        schlaege.push_back(w);
    }
    return schlaege;
}

// Counts the whole numbers between a "Bohrloch:" line and "Messung Ende". Numbers outside a block
// are ignored, and a new "Bohrloch:" line starts the next entry even when the block before has no
// end line.
std::vector<EdasSondierung> edassondierungen(const QStringList& zeilen)
{
    std::vector<EdasSondierung> liste;
    bool imblock = false;
    for (const QString& z : zeilen) {
        if (z.startsWith(kBohrloch)) {
            liste.push_back({trimleer(z.mid(kBohrloch.size())), 0});
            imblock = true;
        } else if (imblock && messungende(z)) {
            imblock = false;
        } else if (qint32 w = 0; imblock && ganzzahl(z, w)) {
            // imblock is set only after an entry was added, so back() exists here. Negative
            // numbers count too, as edaswerte keeps them as 0.
            ++liste.back().anzahl;
        }
    }
    return liste;
}

EdasWerte edaswerte(const QStringList& zeilen, int c)
{
    EdasWerte w;
    int bloecke = 0;
    qsizetype i = 0;
    // The increment still runs after the c-th heading is found, so i ends on the first line of
    // that block.
    for (; i < zeilen.size() && bloecke < c; ++i)
        if (zeilen[i].startsWith(kBohrloch))
            ++bloecke;
    // With fewer than c probings the result keeps its defaults: no counts and -1 for the measured
    // values.
    if (bloecke < c)
        return w;
    for (; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        qint32 schlag = 0;
        // The order of the tests does not affect the counts, as a line starting with one of these
        // words is no whole number. "Fallh" stops before the umlaut, so the match does not depend
        // on how that letter was decoded.
        if (z.startsWith(QLatin1String("Gewicht")))
            w.gewicht = wertnachdoppelpunkt(z);
        else if (z.startsWith(QLatin1String("Fallh")))
            w.fallhoehe = wertnachdoppelpunkt(z);
        else if (z.startsWith(QLatin1String("Vorloch")))
            w.vorloch = wertnachdoppelpunkt(z);
        else if (ganzzahl(z, schlag))
            w.schlaege.push_back(std::max(schlag, 0));
        else if (z.startsWith(QLatin1String("Stangenwechsel")))
            ++w.stangenwechsel;
        else if (messungende(z))
            break;
    }
    return w;
}

// Rounds up to the next full metre: 10 counts give 1, 11 give 2, and none give 0.
int edastiefe(int n) { return n / 10 + (n % 10 != 0 ? 1 : 0); }

void hmpdateilesen(lrs& q, int)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("ASCII-Daten lesen"));
    d.add(0, 0, QStringLiteral("ASCII-Datei der Firmen EDAS/HMP auswählen"), 1);
    d.add(0, 28, QStringLiteral("&OK       "), 8, 1);
    const int abbruch = d.add(150, 28, QStringLiteral("&Abbruch  "), 7);
    const int knopf = d.doit();
    if (knopf == abbruch || knopf <= 0)
        return;
    // Only the first call of the program run fills in the default; later calls start from what the
    // last file dialog left.
    if (g_muster.isEmpty())
        g_muster = g_name = arbeitsverzeichnis + programmname + QStringLiteral(".txt");
    if (!dateioeffnendialog(g_muster, g_name))
        return;
    QStringList zeilen;
    QString fehler;
    if (!importdateilesen(g_name, zeilen, fehler)) {
        meldungfehler(fehler);
        return;
    }
    if (isthmpdatei(zeilen))
        hmpuebernehmen(q, zeilen);
    else
        edasuebernehmen(q, zeilen);
}

// Shows the texts in two columns of ten fields and writes them back after OK. The item numbers are
// kept in felder, whose index matches the 1-based text number; entry 0 stays unused.
void hmptexteaendern(lrs& q, int)
{
    constexpr int kTextbreite = 10; // characters of each table text
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogadd(d, 0, -14, QStringLiteral("&OK       "), 8);
    const int abbruch = tdialogadd(d, 150, -14, QStringLiteral("&Abbruch  "), 7);
    const QString einheit = profileinheitkurz();
    int felder[kSondierungstexte + 1] = {};
    for (int i = 1; i <= kSondierungstexte; ++i) {
        // Text 10 stands at x 0, y 280, and text 11 starts the second column at x 160, y 28.
        const int x = ((i - 1) / 10) * 160;
        const int y = ((i - 1) % 10) * 28 + 28;
        tdialogadd(d, x, y, intzutext(i, 2) + QLatin1Char(' ') + einheit, 1, 1);
        felder[i] = tdialogadd(d, x + 60, y, strauffuellen(q.lrstxte[i], kTextbreite), 4, 1);
    }
    tdialoganordnen(d);
    tdialogtitel(d, tr("Texte von ") + trimleer(q.bezz) + tr(" ändern"), 1);
    int knopf = 0;
    tdialogdoit(d, knopf);
    if (knopf == abbruch || knopf <= 0)
        return;
    bool geaendert = false;
    for (int i = 1; i <= kSondierungstexte; ++i) {
        // The edit gives its text without the trailing blanks it was filled
        // with; the texts keep their field width (a longer one stays whole).
        const QString neu = d.a[size_t(felder[i])].stri.leftJustified(kTextbreite);
        // The comparison uses the padded text. A stored text shorter than ten characters therefore
        // counts as changed even if the user left it alone.
        geaendert = geaendert || neu != q.lrstxte[i];
        q.lrstxte[i] = neu;
    }
    if (geaendert)
        austauschdienst(austauschdienste.ungesichert);
}
