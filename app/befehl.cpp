#include "app/befehl.h"

#include "app/ansichtsdialoge.h"
#include "app/autosave.h"
#include "app/bodenfarben.h"
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/lupenanschluss.h"
#include "app/kuerzel.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateiliste.h"
#include "base/eingabemodus.h"
#include "base/dateidienste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "dialogs/smarty.h"
#include "graphics/boden.h"
#include "graphics/farbewaehlen.h"
#include "graphics/schraffur.h"
#include "graphics/schriften.h"
#include "sep/sepmenue.h"
#include "sheet/auswahl.h"
#include "platform/keys.h"
#include "platform/window.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace
{

/// Titles of the context menu's groups, by group number.
const QStringList kGruppentitel = {
    QString(),
    QStringLiteral("Datei"),
    QStringLiteral("Bearbeiten"),
    QStringLiteral("Eingabe"),
    QStringLiteral("Ansicht"),
    QStringLiteral("Einstellungen"),
    QStringLiteral("Schichtpolygone"),
    QStringLiteral("Homogenbereiche"),
    QStringLiteral("Info"),
};

void beenden()
{
    if (beendenerlaubt() && hhauptfenster)
        hhauptfenster->destroy();
}

/// 101 with a document: a new, empty document under the current name.
void neuesdokument()
{
    if (!neuerlaubt())
        return;
    // Unsaved work stays one undo away.
    if (!datengesichert && !keindokument && rueckgaengig)
        rueckgaengig->tuebeides();
    dokumentleeren();
    datengesichert = true;
    if (hclientfenster)
        hclientfenster->invalidate();
}

/// The end of a successful load: the menu follows the document.
void geladen()
{
    keindokument = false;
    menuneuaufbauen();
    if (hclientfenster)
        hclientfenster->invalidate();
}

/// 102 load and 103 append.
void laden(bool anhaengen)
{
    if (kzqdateiladen(false, false, false, anhaengen, dokumentname))
        geladen();
}

/// 104 save and 105 save as.
void speichern(bool speichernunter)
{
    if (kzqdateispeichern(0, false, speichernunter, false, false, dokumentname))
        menuneuaufbauen();
}

/// 115..123: recent file n of the document menu.
void zuletztbenutzte(int n)
{
    if (n < 1 || n > dateilistenlaenge || dateiliste[n - 1].isEmpty())
        return;
    const QString vorher = dokumentname;
    dokumentname = dateiliste[n - 1];
    if (kzqdateiladen(false, true, false, false, dokumentname)) {
        kzqdateimuster = dokumentname;
        geladen();
    } else {
        dokumentname = vorher;
    }
}

void neuzeichnenwenn(bool geaendert)
{
    if (geaendert && hclientfenster)
        hclientfenster->invalidate();
}

/// 503: the font of the Windows texts (slot 0), with an undo step that is
/// dropped again when the dialog is cancelled or the font stays as it was.
void windowstextschrift()
{
    const int vorher = rueckgaengig ? rueckgaengig->undohinzugefuegt() : 0;
    if (rueckgaengig)
        rueckgaengig->tuebeides();
    merkeschrift();
    // The slot's height is working state of the text output, so the
    // document is not compared: only a snapshot this command added is dropped.
    if ((!schriftdialog(0) || schriftunveraendert()) && rueckgaengig && rueckgaengig->undohinzugefuegt() > vorher)
        rueckgaengig->loescheletztenundoeintrag();
    neuzeichnenwenn(true);
}

/// The command table. A row whose operation belongs to an object kind that
/// does not exist yet has no operation: the command does nothing and stays
/// out of the context menu until its owner fills the row in.
std::vector<Befehlszeile>& tabelle()
{
    auto T = [](const char* s) { return QString::fromUtf8(s); };
    static std::vector<Befehlszeile> t = {
        {101, 0, T("Neu"), neuesdokument},
        {102, 0, T("Laden"), [] { laden(false); }},
        {103, 1, T("Hinzuladen"), [] { laden(true); }},
        {104, 1, T("Speichern"), [] { speichern(false); }},
        {105, 1, T("Speichern unter"), [] { speichern(true); }},
        {107, 1, T("smartwork Import"), {}},
        {109, 0, T("Drucker einstellen"), {}},
        {110, 0, T("Drucken"), {}},
        {111, 0, T("Mehrere Dateien drucken"), {}},
        {113, 0, T("Beenden"), beenden},
        {115, 0, T("Zuletzt benutzte Datei 1"), [] { zuletztbenutzte(1); }},
        {116, 0, T("Zuletzt benutzte Datei 2"), [] { zuletztbenutzte(2); }},
        {117, 0, T("Zuletzt benutzte Datei 3"), [] { zuletztbenutzte(3); }},
        {118, 0, T("Zuletzt benutzte Datei 4"), [] { zuletztbenutzte(4); }},
        {119, 0, T("Zuletzt benutzte Datei 5"), [] { zuletztbenutzte(5); }},
        {120, 0, T("Zuletzt benutzte Datei 6"), [] { zuletztbenutzte(6); }},
        {121, 0, T("Zuletzt benutzte Datei 7"), [] { zuletztbenutzte(7); }},
        {122, 0, T("Zuletzt benutzte Datei 8"), [] { zuletztbenutzte(8); }},
        {123, 0, T("Zuletzt benutzte Datei 9"), [] { zuletztbenutzte(9); }},
        {199, 0, T("Ausdrucken"), {}},
        {201, 2, T("Rückgängig"), [] { befehlrueckgaengig(); }},
        {202, 2, T("Wiederherstellen"), [] { befehlwiederholen(); }},
        {203, 2, T("Ausschneiden"), {}},
        {204, 2, T("Kopieren"), {}},
        {205, 2, T("Einfügen"), {}},
        {206, 2, T("Löschen"), {}},
        {207, 2, T("Markierte Objekte verschieben"), {}},
        {208, 2, T("Alles markieren"), {}},
        {209, 2, T("Auswahlmodus"), {}},
        {210, 2, T("Rückgängig einstellen"), befehlrueckgaengigeinstellen},
        {304, 3, T("Messlatte"), {}},
        {305, 3, T("Bohrprofil"), {}},
        {306, 3, T("Brunnen"), {}},
        {307, 3, T("Mehrfachpegel"), {}},
        {308, 3, T("Rammsondierung"), {}},
        {309, 3, T("Drucksondierung"), {}},
        {310, 3, T("Messwertdiagramm"), {}},
        {311, 3, T("Tabelle"), {}},
        {312, 3, T("Inklinometer"), {}},
        {313, 3, T("Penetrologger"), {}},
        {315, 3, T("Statistik und Kosten"), {}},
        {316, 3, T("Objekte mit Höhenversatz zählen"), {}},
        {318, 3, T("Blattformat"), {}},
        {320, 3, T("Ein Objekt verschieben"), {}},
        {321, 3, T("Alle Objekte verschieben"), {}},
        {322, 3, T("Objekte spiegeln"), {}},
        {401, 4, T("Bildschirmdarstellung"), darstellungeinstellen},
        {402, 4, T("Objekte ausrichten"), {}},
        {403, 4, T("Bildzoom"), bildzoombefehl},
        {404, 4, T("Lupe"), {}},
        {406, 4, T("Mini-CAD"), {}},
        {407, 4, T("Schriftfeld"), {}},
        {409, 4, T("Symbolleiste und Statuszeile"),
         [] {
             if (smarty)
                 smarty->setikonleiste();
         }},
        {501, 5, T("Darstellungsform"), {}},
        {502, 5, T("Autosave"), autosavedialog},
        {503, 5, T("Schrift der Windows-Texte"), windowstextschrift},
        {504, 5, T("Schriftgrößen"), {}},
        {505, 5, T("Stifte ändern"), {}},
        {506, 5, T("Grundwasser einstellen"), {}},
        {507, 5, T("Geländelinie einstellen"), {}},
        {509, 5, T("Einstellungen speichern"), einstellungenspeichern},
        {510, 5, T("Einstellungen laden"), [] { einstellungenladendialog(); }},
        {512, 5, T("Kürzel"), kuerzeleditor},
        // The menu "SEP-Kürzel"; its "&Langtexte" opens the long-text assignment.
        {513, 5, T("SEP-Langtexte"),
         [] {
             if (sep) {
                 globalbearbeitenquor(*sep);
                 neuzeichnenwenn(true);
             }
         }},
        {515, 5, T("Bodenfarben"), bodenfarbenaendern},
        {516, 5, T("Bodenmuster"), [] { boden.bitmapsbearbeiten(); neuzeichnenwenn(true); }},
        {517, 5, T("Schraffuren"), [] { schraffur.schraffurbearbeiten(); neuzeichnenwenn(true); }},
        {601, 6, T("Neues Schichtpolygon"), {}},
        {602, 6, T("Schichtpolygon bearbeiten"), {}},
        {603, 6, T("Schichtpolygon löschen"), {}},
        {604, 6, T("Alle Schichtpolygone löschen"), {}},
        {606, 6, T("Polygonpunkt verschieben"), {}},
        {607, 6, T("Polygonpunkt bearbeiten"), {}},
        {608, 6, T("Polygonpunkte einfügen oder löschen"), {}},
        {701, 7, T("BIM-Hinweis"), {}},
        {702, 7, T("Homogenbereiche festlegen"), {}},
        {703, 7, T("Homogenbereich über vier Punkte zuordnen"), {}},
        {704, 7, T("Homogenbereich per Doppelklick zuordnen"), {}},
        {705, 7, T("XML-Export der Bohrungen"), {}},
        {801, 8, T("Copyright"), infoboxzeigen},
        {802, 8, T("Maximalwerte"), maximalwerteanzeigen},
        {803, 8, T("Hilfe"), hilfezeigen},
        {804, 8, T("Webseite"), oeffnewebseite},
        {805, 8, T("VRD-Support"), oeffnekontaktseite},
        {806, 8, T("Was ist neu"), {}},
        {807, 8, T("Spracheinstellung"), spracheinstellen},
        {808, 8, T("Eigene Farben"),
         [] {
             if (farbewaehlen)
                 farbewaehlen->edit_solo();
         }},
        {810, 8, T("BPT-Import"), {}},
        {811, 8, T("ENTEC-Export"), {}},
        {2001, 5, T("Blattränder"), {}},
        {2002, 3, T("Legenden"), {}},
        {2003, 0, T("Messlatte 1"), {}},
        {2004, 0, T("Bohrprofil"), {}},
        {2005, 0, T("Brunnen"), {}},
        {2006, 0, T("Rammsondierung"), {}},
        {2008, 0, T("Blattformat"), {}},
        {2009, 0, T("Darstellungsform"), {}},
        {2010, 0, T("Grundwasser einstellen"), {}},
        {2012, 0, T("Ausschneiden"), {}},
        {2013, 0, T("Kopieren"), {}},
        {2014, 0, T("Einfügen"), {}},
        {9997, 4, T("Verkleinern"), {}},
        {9998, 4, T("Vergrößern"), {}},
        {9999, 4, T("Bereich in die Zwischenablage kopieren"), {}},
    };
    return t;
}

Befehlszeile* zeile(int id)
{
    for (Befehlszeile& z : tabelle())
        if (z.id == id)
            return &z;
    return nullptr;
}

/// Variants that run the same operation as another row.
int hauptbefehl(int id)
{
    static const std::map<int, int> varianten = {
        {2004, 305}, {2005, 306}, {2006, 308}, {2008, 318}, {2009, 501},
        {2010, 506}, {2012, 203}, {2013, 204}, {2014, 205},
    };
    const auto it = varianten.find(id);
    return it == varianten.end() ? id : it->second;
}

} // namespace

bool neuerlaubt() { return true; }

const std::vector<Befehlszeile>& befehlstabelle() { return tabelle(); }

std::function<void()> befehlersetzen(int id, std::function<void()> ausfuehren)
{
    Befehlszeile* z = zeile(id);
    if (!z)
        return {};
    std::swap(z->ausfuehren, ausfuehren);
    return ausfuehren;
}

void befehlausfuehren(int id)
{
    // Preparation, in this order, before any command runs.
    dokumentwirdgelesen = false;
    // The free-drawing and title-block editors end their pending input here,
    // the mover is reset unless the command is undo (201), and outside
    // 201..208 and below 2011 the object selection ends and the Edit items
    // follow, once those objects exist.
    lupebeenden(id);
    eingabemodusvorbefehl(id);
    auswahl().vorbefehl(id);
    if (id == 301)
        id = 403;
    else if (id == 302)
        id = 807;

    Befehlszeile* z = zeile(id);
    if (!z)
        return; // an id without a row does nothing
    if (z->ausfuehren) {
        z->ausfuehren();
        return;
    }
    // A variant without an operation of its own runs its main row's.
    const int haupt = hauptbefehl(id);
    if (haupt != id)
        if (Befehlszeile* h = zeile(haupt); h && h->ausfuehren)
            h->ausfuehren();
}

std::vector<KontextGruppe> kontextmenuedefinition()
{
    std::vector<KontextGruppe> gruppen;
    for (int g = 1; g < kGruppentitel.size(); ++g) {
        KontextGruppe gruppe{kGruppentitel[g], {}};
        for (const Befehlszeile& z : tabelle()) {
            if (z.gruppe != g || !z.ausfuehren)
                continue;
            // The language settings exist only with a translation table.
            if (z.id == 807 && !(translate && translate->vorhanden()))
                continue;
            gruppe.befehle.push_back(z.id);
        }
        if (!gruppe.befehle.empty())
            gruppen.push_back(std::move(gruppe));
    }
    return gruppen;
}

void kontextmenue(int x, int y)
{
    if (!hclientfenster)
        return;
    std::vector<platform::MenuPopup> menues;
    for (const KontextGruppe& g : kontextmenuedefinition()) {
        platform::MenuPopup popup;
        popup.title = uebersetzedialogtext(g.titel);
        for (int id : g.befehle)
            popup.items.push_back({id, uebersetzedialogtext(zeile(id)->text)});
        menues.push_back(std::move(popup));
    }
    if (menues.empty())
        return;
    const int gewaehlt = hclientfenster->popupMenu(menues, x, y);
    if (gewaehlt != 0)
        hclientfenster->sendCommand(gewaehlt);
}

int tastenbefehl(int vk, bool ctrl)
{
    if (vk == platform::VK_DELETE && !ctrl)
        return 206;
    if (!ctrl)
        return 0;
    switch (vk) {
    case 'S':
        return 104;
    case 'Z':
        return 201;
    case 'Y':
        return 202;
    case 'X':
        return 203;
    case 'C':
        return 204;
    case 'V':
        return 205;
    default:
        return 0;
    }
}
