#pragma once
// The menu builder: a menu bar described in code as a list of menus, each a
// title and a "|"-ended list of items, then built at once on a frame window.
// Item (m, i) sends the command id m * 100 + i (positions from 1, separators
// counted). Titles and items are translated as dialog texts; the recent
// files follow the first menu's items.
#include <QString>
#include <array>
#include <memory>

namespace platform
{
class FrameWindow;
}

/// Most items a menu may hold.
constexpr int kMenuKnoepfeMax = 30;
/// Most menus on a bar.
constexpr int kMenuesMax = 15;

/// One menu of the definition list.
struct rmenu {
    int anzknoepfe = 0;                                ///< number of items
    QString titel;                                     ///< the title as shown on the bar
    std::array<QString, kMenuKnoepfeMax + 1> knoepfe;  ///< item texts as shown, 1-based
    std::array<char16_t, kMenuKnoepfeMax + 1> bchst{}; ///< set to 255 for items 1..30; not used otherwise
    std::array<bool, kMenuKnoepfeMax + 1> aktiv{};     ///< not used
    std::array<bool, kMenuKnoepfeMax + 1> able{};      ///< item is enabled
    std::array<bool, kMenuKnoepfeMax + 1> haken{};     ///< item is checked

    /// Item states as a fresh menu has them.
    void zuruecksetzen();
};

/// The definition list: slot 0 holds a record never shown, slots 1..anzahl
/// the menus in bar order.
struct tmenudefinition {
    int anzahl = 0;                                            ///< number of menus
    std::array<std::unique_ptr<rmenu>, kMenuesMax + 1> menues; ///< the menu records, slot 0 unused
};

/// The program's definition list, made at start-up.
extern tmenudefinition* menudefinition;

/// Starts a new definition; the first call of a run also empties the names
/// of the recent-file list.
void menuinit(tmenudefinition& liste);
/// Appends a menu: `titel` and the "|"-ended `knoepfe` ("S" or "Sepa" is a
/// separator; "\t" as two characters starts the shortcut column).
void menuhinzu(tmenudefinition& liste, const QString& titel, const QString& knoepfe);
/// Enables or greys item (m, i): on the bar once it is built, else in the definition.
void menupunktaktiv(tmenudefinition& liste, int m, int i, bool an);
/// Greys item (m, i).
void menupunktaus(tmenudefinition& liste, int m, int i);
/// Sets or clears the check mark of item (m, i) on the built bar; nothing before.
void menupunkthaken(tmenudefinition& liste, int m, int i, bool an);
/// Builds the window's menu bar from the definition (nothing when a bar has
/// been built since the last menuinit); the records are freed afterwards.
void erstellemenuleiste(platform::FrameWindow* fenster, tmenudefinition& liste);
/// Forgets the window of the built bar (the window is going away).
void menuleistevergessen();
