/*
 * Keeps one callable per legend in a table indexed by the enum and runs the one whose button is
 * pressed in the chooser dialog. The pressed button's number is turned back into a table index, so
 * the button list and the enum must keep the same order.
 */
#include "app/legendenwahl.h"

#include "dialogs/dialogp.h"

#include <array>

namespace
{

std::array<std::function<void()>, size_t(Legendenwahl::Anzahl)> g_eintraege;

} // namespace

void legendenwahleintragen(Legendenwahl eintrag, std::function<void()> oeffnen)
{
    g_eintraege[size_t(eintrag)] = std::move(oeffnen);
}

void legendenwahl()
{
    static const struct {
        const char* text;
        int y;
    } knoepfe[] = {
        {"&Bodenarten und Konsistenzen        ", 28}, {"GW-Symbole, Proben + Freie Te&xte   ", 56},
        {"&Rammsondierungen                   ", 84}, {"Drucksondierungen (&Spitzenwider)   ", 112},
        {"Drucksondierungen (Reibungs&verh.)  ", 152}, {"Drucksondierungen (Bodeninde&x)     ", 180},
        {"A&llgemein (Dateiname)              ", 220}, {"\"&Homogenbereiche\"                  ", 248},
    };
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogadd(d, 0, 0, QStringLiteral("Welche Legende ?"), 1);
    int erster = 0;
    for (const auto& k : knoepfe) {
        const int nr = tdialogadd(d, 0, k.y, QString::fromUtf8(k.text), 9);
        if (erster == 0)
            erster = nr;
    }
    tdialogadd(d, 0, 276, QStringLiteral("&Abbruch                            "), 7);
    tdialoganordnen(d);
    tdialogtitel(d, QStringLiteral("Legenden"));
    int knopf = 0;
    tdialogdoit(d, knopf);
    // Relies on consecutive button numbers: if the first button is number 2, button 4 gives index
    // 2, the ram soundings. The cancel button, added after the eight, gives 8 and fails the range
    // test.
    const int i = knopf - erster;
    if (erster > 0 && i >= 0 && i < int(Legendenwahl::Anzahl) && g_eintraege[size_t(i)])
        g_eintraege[size_t(i)]();
}
