#include "base/menu.h"

#include "base/dateiliste.h"
#include "base/globale.h"
#include "base/translate.h"
#include "platform/window.h"

#include <algorithm>
#include <vector>

tmenudefinition* menudefinition = nullptr;

namespace
{

platform::FrameWindow* g_fenster = nullptr; // window of the built bar
bool g_gebaut = false;                      // a bar was built since the last menuinit
bool g_ersterlauf = true;                   // the first menuinit of the run is still to come

/// Whole-text translation of a text that ends in "|": the "|" goes along so
/// that tables holding list texts match, and the first "|" of the result is
/// removed.
QString uebersetzeknopf(const QString& stueck)
{
    QString t = uebersetzedialogtext(stueck + QLatin1Char('|'));
    const int p = t.indexOf(QLatin1Char('|'));
    if (p >= 0)
        t.remove(p, 1);
    return t;
}

bool istTrenner(const QString& knopf)
{
    const QString t = knopf.trimmed();
    return t == QLatin1String("Sepa") || t == QLatin1String("S");
}

/// Removes trailing blanks and turns the two characters backslash and t into
/// a TAB, which starts the shortcut column.
QString mitTabulator(QString text)
{
    if (!text.contains(QLatin1String("\\t")))
        return text;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    text.replace(QLatin1String("\\t"), QStringLiteral("\t"));
    return text;
}

/// A user's text (a file path) shown in a menu as it is: a single "&"
/// would mark the next letter as the shortcut and vanish, so each is doubled.
QString woertlich(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

} // namespace

void rmenu::zuruecksetzen()
{
    for (int i = 1; i <= kMenuKnoepfeMax; ++i) {
        bchst[i] = 255;
        able[i] = true;
        haken[i] = false;
    }
}

void menuinit(tmenudefinition& liste)
{
    g_gebaut = false;
    liste.anzahl = 0;
    for (auto& m : liste.menues)
        m.reset();
    liste.menues[0] = std::make_unique<rmenu>();
    liste.menues[0]->zuruecksetzen();
    if (g_ersterlauf)
        dateilisteleeren();
}

void menuhinzu(tmenudefinition& liste, const QString& titel, const QString& knoepfe)
{
    if (liste.anzahl >= kMenuesMax)
        return; // the callers stay within the bar's limit; never write past it
    auto menu = std::make_unique<rmenu>();
    menu->zuruecksetzen();
    menu->titel = uebersetzedialogtext(titel);

    // A list that has a translation as a whole is taken as it is; otherwise
    // each item is translated on its own.
    const QString liste_uebersetzt = uebersetzedialogtext(knoepfe);
    const bool einzeln = liste_uebersetzt == knoepfe;
    QStringList stuecke = liste_uebersetzt.split(QLatin1Char('|'));
    stuecke.removeLast(); // a text after the last "|" is ignored
    int n = 0;
    for (const QString& stueck : stuecke) {
        if (n >= kMenuKnoepfeMax)
            break;
        ++n;
        menu->knoepfe[n] = QLatin1Char(' ') + (einzeln ? uebersetzeknopf(stueck) : stueck);
    }
    menu->anzknoepfe = n;

    int breite = menu->titel.size();
    for (int j = 1; j <= n; ++j)
        breite = std::max(breite, int(menu->knoepfe[j].size()));
    for (int j = 1; j <= n; ++j)
        menu->knoepfe[j] = menu->knoepfe[j].leftJustified(breite, QLatin1Char(' '));

    liste.menues[++liste.anzahl] = std::move(menu);
}

void menupunktaktiv(tmenudefinition& liste, int m, int i, bool an)
{
    if (g_gebaut) {
        if (g_fenster)
            g_fenster->enableMenuItem(m * 100 + i, an);
        return;
    }
    if (m >= 0 && m <= liste.anzahl && i >= 0 && i <= kMenuKnoepfeMax && liste.menues[m])
        liste.menues[m]->able[i] = an;
}

void menupunktaus(tmenudefinition& liste, int m, int i) { menupunktaktiv(liste, m, i, false); }

void menupunkthaken(tmenudefinition&, int m, int i, bool an)
{
    if (g_gebaut && g_fenster)
        g_fenster->checkMenuItem(m * 100 + i, an);
}

void erstellemenuleiste(platform::FrameWindow* fenster, tmenudefinition& liste)
{
    if (g_gebaut || !fenster)
        return;
    std::vector<platform::MenuPopup> leiste;
    for (int m = 1; m <= liste.anzahl; ++m) {
        const rmenu& menu = *liste.menues[m];
        platform::MenuPopup popup;
        popup.title = menu.titel;
        for (int i = 1; i <= menu.anzknoepfe; ++i) {
            const QString text = mitTabulator(menu.knoepfe[i]);
            platform::MenuItem item;
            item.id = m * 100 + i;
            if (istTrenner(text)) {
                item.separator = true;
            } else {
                item.text = text;
                item.enabled = menu.able[i];
                item.checked = menu.haken[i];
            }
            popup.items.push_back(item);
        }
        if (m == 1 && !dateiliste[0].isEmpty()) {
            const int basis = 100 + menu.anzknoepfe + 1;
            popup.items.push_back({basis, QString(), true});
            int gezeigt = 0;
            const int n = std::min(dateilistenlaenge, kDateilisteMax);
            for (int k = 1; k <= n; ++k) {
                if (dateiliste[k - 1].isEmpty())
                    continue;
                ++gezeigt;
                popup.items.push_back({basis + k, QLatin1Char('&') + QString::number(gezeigt) +
                                                      QLatin1Char(' ') + woertlich(dateiliste[k - 1])});
            }
        }
        leiste.push_back(std::move(popup));
    }
    fenster->setMenuBar(leiste);
    g_fenster = fenster;
    g_gebaut = true;
    for (int m = 0; m <= liste.anzahl; ++m)
        liste.menues[m].reset();
    liste.anzahl = 0;
    g_ersterlauf = false;
}

void menuleistevergessen()
{
    g_fenster = nullptr;
    g_gebaut = false;
    g_ersterlauf = true;
}
