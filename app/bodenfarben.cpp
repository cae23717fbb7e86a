/*
 * Lets the user change the global fill-colour table farbtabelle entry by entry, as a whole
 * palette, or through a colour file. bodenfarbenstarten must run first, because it sets the file
 * name and pattern that loading and saving use. The editor bodenfarbenaendern shows its dialog in
 * a loop and calls the other functions from it. They write straight into farbtabelle, so the
 * editor compares it with a copy taken at the start to decide whether the document has changed.
 */
#include "app/bodenfarben.h"

#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/farbewaehlen.h"
#include "graphics/stift.h"
#include "platform/window.h"
#include "base/fenster.h"

QString farbdateiname;
QString farbdateimuster;

namespace
{

/// One named entry of the fill-colour table in the editor.
struct Bodenfarbe {
    int eintrag;      ///< entry of the fill-colour table
    const char* kurz; ///< label of its button
    const char* lang; ///< name in the colour dialog's caption
};

// The position in this array is not the entry number: entries 41 to 49 have no name here, so index
// 40 holds entry 50. Short labels are ten characters long, padded or cut as in "Konglomera".
// Umlauts take two bytes in UTF-8, so count characters, not bytes, when adding one.
constexpr Bodenfarbe kBodenfarben[] = {
    {1, "Ton       ", "Ton"},
    {2, "Schluff   ", "Schluff"},
    {3, "Sand      ", "Sand"},
    {4, "Kies      ", "Kies"},
    {5, "Steine    ", "Steine"},
    {6, "Blöcke    ", "Blöcke"},
    {7, "Torf      ", "Torf"},
    {8, "Mutterb.  ", "Mutterboden"},
    {9, "Auffüll.  ", "Auffüllung"},
    {10, "Mudde     ", "Mudde"},
    {11, "Hanglehm  ", "Hanglehm"},
    {12, "Gesch.Lehm", "Geschiebelehm"},
    {13, "Lößlehm   ", "Lößlehm"},
    {14, "Klei      ", "Klei"},
    {15, "Hangschutt", "Hangschutt"},
    {16, "Löß       ", "Löß"},
    {17, "Wiesenkalk", "Wiesenkalk"},
    {18, "Bänderton ", "Bänderton"},
    {19, "Vulk Asche", "Vulkanische Asche"},
    {20, "Braunkohle", "Braunkohle"},
    {21, "Fels      ", "Fels"},
    {22, "Fels verw.", "Fels verwittert"},
    {23, "Konglomera", "Konglomerat"},
    {24, "Sandstein ", "Sandstein"},
    {25, "Schluffst.", "Schluffstein"},
    {26, "Tonstein  ", "Tonstein"},
    {27, "Mergelst. ", "Mergelstein"},
    {28, "Kalkstein ", "Kalkstein"},
    {29, "Dolomitst.", "Dolomitstein"},
    {30, "Kreidest. ", "Kreidestein"},
    {31, "Kalktuff  ", "Kalktuff"},
    {32, "Anhydrit  ", "Anhydrit"},
    {33, "Gips      ", "Gips"},
    {34, "Salzgest. ", "Salzgestein"},
    {35, "v.v. Asche", "verfest. vulk. Asche"},
    {36, "Steinkohle", "Steinkohle"},
    {37, "Quarzit   ", "Quarzit"},
    {38, "Granit    ", "Granit"},
    {39, "Glimmersch", "Glimmerschiefer"},
    {40, "Gesch-Merg", "Geschiebemergel"},
    {50, "Filterrohr", "Filterrohr"},
    {51, "Vertikal..", "Vertikal"},
    {52, "Horizontal", "Horizontal"},
    {53, "Kreuz.....", "Kreuz"},
    {54, "Deckel    ", "Deckel"},
    {55, "Sumpf     ", "Sumpf"},
    {56, "Außenstr. ", "Außenstrich"},
};

// Where the button of a named entry stands: three columns of 16, 16 and 8
// soil kinds, the well elements below the third.
void platz(int eintrag, int& x, int& y)
{
    // Rows are 28 units apart and start at 28, which leaves y = 0 to the command buttons. Entry 20
    // lands at (175, 112), entry 40 at (350, 224) and entry 50 at (350, 252), directly below it.
    // Entries 42 to 49 would fall on the places of 33 to 40, so naming one of them needs a branch
    // of its own.
    if (eintrag <= 16) {
        x = 0;
        y = 28 * eintrag;
    } else if (eintrag <= 32) {
        x = 175;
        y = 28 * (eintrag - 16);
    } else if (eintrag <= 40) {
        x = 350;
        y = 28 * (eintrag - 32);
    } else {
        x = 350;
        y = 252 + 28 * (eintrag - 50);
    }
}

void ungeeignet(const QString& fehler)
{
    meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|") + fehler + QLatin1Char('|'),
                      QStringLiteral("OK      |"), 0, 1);
}

} // namespace

void bodenfarbenstarten()
{
    // The parts are joined without a separator, so programmverzeichnis must already end in one,
    // and both globals must be set before this call.
    farbdateiname = programmverzeichnis + programmname + QStringLiteral(".col");
    farbdateimuster = programmverzeichnis + QStringLiteral("*.col");
    ladefarbtabelle(1);
}

bool ladefarbtabelle(int flag)
{
    QString name = farbdateiname;
    if (flag == 1) {
        // A missing default file is no error: the table keeps its present colours and no message
        // appears. A file that exists but cannot be read is reported in this mode too.
        if (!dateivorhanden(name))
            return false;
    } else {
        if (!dateioeffnendialog(farbdateimuster, farbdateiname))
            return false;
        name = farbdateiname;
    }
    QString fehler;
    if (farbtabelledateilesen(name, fehler))
        return true;
    ungeeignet(fehler);
    return false;
}

void farbtabellespeichern()
{
    // Cancelling ends quietly. The caller gets no result, so a write error is reported here.
    if (!dateispeicherndialog(farbdateimuster, farbdateiname))
        return;
    QString fehler;
    if (!farbtabelledateischreiben(farbdateiname, fehler))
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Fehler beim Schreiben der Datei|") + farbdateiname + QLatin1Char('|') +
                              fehler + QLatin1Char('|'),
                          QStringLiteral("OK      |"), 0, 1);
}

bool farbpaletteaendern()
{
    tfarbewaehlen waehler(kFillColourTableSize, 8, uebersetzedialogtext(QStringLiteral("Farben")));
    // Entries count from 1 in the chooser as in the table; element 0 of farbtabelle is neither
    // shown nor changed.
    for (int n = 1; n <= kFillColourTableSize; ++n) {
        const rcolor_ext& f = farbtabelle[size_t(n)];
        waehler.auffuellen(n, f.r, f.g, f.b);
    }
    // The chooser works on its own values, so a cancel leaves farbtabelle untouched.
    if (!waehler.edit())
        return false;
    for (int n = 1; n <= kFillColourTableSize; ++n) {
        rcolor_ext& f = farbtabelle[size_t(n)];
        waehler.holen(n, f.r, f.g, f.b);
    }
    return true;
}

void bodenfarbenaendern()
{
    const auto vorher = farbtabelle;
    bool gehandelt = false;
    for (;;) {
        // The shared dialog object is set up anew in every round, so the buttons show the colours
        // as the last action left them.
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Farben ändern"));
        d.setnoclosebutton();
        const int ende = d.add(0, 0, QStringLiteral("&Ende      "), 8);
        const int laden = d.add(120, 0, QStringLiteral("&laden     "), 9);
        const int speichern = d.add(240, 0, QStringLiteral("&speichern "), 9);
        const int palette = d.add(360, 0, QStringLiteral("&Palette   "), 9);
        // Holds the dialog's number for each button, at the same index as its row in kBodenfarben,
        // so a click can be traced back to the table entry.
        int knoepfe[std::size(kBodenfarben)];
        for (size_t k = 0; k < std::size(kBodenfarben); ++k) {
            const Bodenfarbe& b = kBodenfarben[k];
            const rcolor_ext& f = farbtabelle[size_t(b.eintrag)];
            int x = 0, y = 0;
            platz(b.eintrag, x, y);
            knoepfe[k] = d.addfarbbutton(x, y, QString::fromUtf8(b.kurz), 9, QStringLiteral("DDD"), f.r, f.g, f.b);
        }
        const int n = d.doit();
        if (n == ende || n < 0 || d.keincancelbutton)
            break;
        // Set for any action, even one the user then cancels. It only decides about the repaint;
        // whether the document counts as changed depends on the comparison after the loop.
        gehandelt = true;
        if (rueckgaengig)
            rueckgaengig->tuebeides();
        if (n == laden) {
            ladefarbtabelle(0);
        } else if (n == speichern) {
            farbtabellespeichern();
        } else if (n == palette) {
            farbpaletteaendern();
        } else {
            for (size_t k = 0; k < std::size(kBodenfarben); ++k)
                if (n == knoepfe[k])
                    farbdialogfuellfarbe(kBodenfarben[k].eintrag, QString::fromUtf8(kBodenfarben[k].lang), 0);
        }
    }
    // The table is part of the document: a change is a change of it.
    if (farbtabelle != vorher)
        datengesichert = false;
    if (gehandelt && hclientfenster)
        hclientfenster->invalidate();
}
