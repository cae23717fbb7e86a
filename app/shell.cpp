#include "app/statistik.h"
#include "graphics/textdruck.h"
#include "app/shell.h"

#include "app/ausgabebefehle.h"
#include "app/austauschanschluss.h"
#include "exchange/austausch.h"
#include "app/autosave.h"
#include "app/befehl.h"
#include "app/bodenfarben.h"
#include "app/kuerzel.h"
#include "app/lupenanschluss.h"
#include "app/bohrprofilszene.h"
#include "app/dienste.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/eingabewerkzeug.h"
#include "app/homogenanschluss.h"
#include "app/einstellungen.h"
#include "app/ikonleiste.h"
#include "app/pegelanschluss.h"
#include "app/profilanschluss.h"
#include "app/profileditoranschluss.h"
#include "app/einstellungsdialoge.h"
#include "app/rueckgaengig.h"
#include "app/startup.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/dateihaken.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/eingabemodus.h"
#include "sheet/abbildung.h"
#include "base/lupe.h"
#include "base/menu.h"
#include "base/scroll.h"
#include "base/translate.h"
#include "base/zahlenspeicher.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "graphics/ausgabe.h"
#include "graphics/dateigeraete.h"
#include "graphics/ghost.h"
#include "graphics/quorstif.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "platform/painter.h"
#include "platform/window.h"
#include "sep/sep.h"

#include <QFileInfo>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

bool keindokument = true;
int eingabemodus = 0;
bool dokumentwirdgelesen = false;
bool datengesichert = true;
QString dokumentname;
QString kzqdateimuster;
QString plotdateiname;
int plotgeraet = 0;
int sepkuerzelenglisch = NEIN;
int sepdateninterpretieren = JA;

bool bptimportmoeglich = false;
int bodenfarbenhauptbodenarten = JA;
bool pdfmoeglich = true;
bool dxfdwgmoeglich = false;
int messlattenvorschichtpolygonen = NEIN;
int schlagzahleninlegende = NEIN;
int bodenaufsteigendsortieren = NEIN;
int grundwasserbeirammsondierungen = NEIN;
int zufallsgenerator = -1;
int zoomnachladenzuruecksetzen = NEIN;
int schlagzahluebermaxbeschriften = NEIN;
int mincadzuerst = NEIN;

bool rueckgaengigaktiv = true;
int autosaveaktiv = NEIN;
int autosaveintervall = 300;

namespace
{

/// Text of the status bar's coordinate part: "x/y = " and both values with
/// three decimals.
QString koordinatentext(double x, double y)
{
    return QStringLiteral("x/y = ") + QString::number(x, 'f', 3) + QStringLiteral("  /  ") +
           QString::number(y, 'f', 3);
}

/// The mouse position in world coordinates, shown in status-bar part 2.
void mauspositionanzeigen(int x, int y)
{
    Blattpunkt p;
    if (hhauptfenster && pixelzuwelt(x, y, p) && statusbar)
        statusbar->setzetext(koordinatentext(p.x, p.y), 2, 1);
}

/// The frame window's handling of close and session end.
class Rahmen : public platform::FrameHandler
{
  public:
    bool closeRequested() override { return beendenerlaubt(); }
    // The session ends as the program's "Beenden" does: with the user's
    // leave, or, where no question may be asked, with the unsaved work kept
    // for the next start.
    bool sessionEndRequested(bool mayAsk) override
    {
        if (mayAsk && !beendenerlaubt())
            return false;
        if (!mayAsk)
            autosaveaufbewahren();
        if (hhauptfenster)
            hhauptfenster->destroy();
        return true;
    }
    void resized() override
    {
        if (statusbar && hhauptfenster)
            statusbar->wmsize(hhauptfenster->clientAreaWidth(), hhauptfenster->clientAreaHeight());
        if (hclientfenster)
            merkeclientbereich(hclientfenster);
    }
};

bool g_obenzeigen = false; // the next paint shows the top of the sheet

/// The client window: keys, commands, mouse, timer and paint.
class Client : public platform::ClientHandler
{
  public:
    void command(int id) override
    {
        eingabewerkzeugbeenden();
        eingabemodus = 0;
        if (keindokument)
            befehlohnedokument(id);
        else
            befehlausfuehren(id);
    }

    void keyDown(int vk) override
    {
        if (const auto& f = eingabewerkzeug().taste; f && !keindokument && f(vk))
            return;
        // Ctrl and Shift alone are part of the magnifier's gestures.
        if (vk != platform::VK_CONTROL && vk != platform::VK_SHIFT)
            lupebeenden();
        if (!keindokument)
            if (Eingabemodus* m = aktivereingabemodus(); m && m->tastedrueck(vk))
                return;
        if (keindokument) {
            if (platform::keyState().ctrl() && vk == 'N')
                hclientfenster->sendCommand(101);
            else if (platform::keyState().ctrl() && vk == 'O')
                hclientfenster->sendCommand(102);
            return;
        }
        if (const int befehl = tastenbefehl(vk, platform::keyState().ctrl())) {
            hclientfenster->sendCommand(befehl);
            return;
        }
        if (tastenscrollen(hclientfenster, vk))
            return;
        if (vk == platform::VK_ESCAPE) {
            hori = verti = xlinksunten = ylinksunten = 0;
            bildzoom = bildzoomstandard;
            vergroesserung = vergroesserungstandard / bildzoom;
        }
        if (vk == platform::VK_ESCAPE || vk == platform::VK_F2) {
            hclientfenster->invalidate();
            berechnescrollbereiche(hclientfenster, xlinksunten, ylinksunten, aktuellescrolleingaben());
        }
    }

    void scrolled(bool horizontal, int code, int pos) override
    {
        if (horizontal)
            horizontalscrollen(hclientfenster, xlinksunten, ylinksunten, aktuellescrolleingaben(), code, pos);
        else
            vertikalscrollen(hclientfenster, xlinksunten, ylinksunten, aktuellescrolleingaben(), code, pos);
    }

    // The frame passes the wheel on unless no document is open.
    void wheel(int delta, int, int) override
    {
        if (!keindokument)
            clientnachricht(2052, delta);
    }

    void keyUp(int vk) override
    {
        if (Eingabemodus* m = aktivereingabemodus())
            m->tasteloslassen(vk);
    }

    // The layer-polygon tool, then the active input mode see the mouse
    // first; what they leave goes to the always-on handlers. The coordinate
    // read-out follows every move.
    static bool werkzeug(const std::function<bool(int, int)>& f, int x, int y)
    {
        return f && !keindokument && f(x, y);
    }
    void mouseMove(int x, int y) override
    {
        if (werkzeug(eingabewerkzeug().bewegung, x, y))
            return;
        mauspositionanzeigen(x, y);
        if (Eingabemodus* m = aktivereingabemodus(); m && m->mausbewegt(x, y))
            return;
        lupemausbewegt(x, y);
    }
    void leftDown(int x, int y) override
    {
        hclientfenster->captureMouse();
        if (werkzeug(eingabewerkzeug().linksunten, x, y))
            return;
        if (Eingabemodus* m = aktivereingabemodus(); m && m->linksunten(x, y))
            return;
        lupelinksunten(x, y);
    }
    void leftUp(int x, int y) override
    {
        hclientfenster->releaseMouse();
        if (werkzeug(eingabewerkzeug().linksoben, x, y))
            return;
        if (Eingabemodus* m = aktivereingabemodus(); m && m->linksoben(x, y))
            return;
        lupelinksoben(x, y);
    }
    void leftDoubleClick(int x, int y) override
    {
        // Shift held on a borehole layer outside the sheet tools: its zones.
        if (!keindokument && eingabemodus == 0 && !aktivereingabemodus() && homogenschichtdoppelklick(x, y))
            return;
        if (werkzeug(eingabewerkzeug().doppelklick, x, y))
            return;
        if (Eingabemodus* m = aktivereingabemodus())
            m->linksdoppelklick(x, y);
    }
    void rightDown(int x, int y) override
    {
        m_rechtsverbraucht = werkzeug(eingabewerkzeug().rechtsunten, x, y);
        if (Eingabemodus* m = aktivereingabemodus(); m && !m_rechtsverbraucht)
            m_modusrechts = m->rechtsunten(x, y);
    }
    // The commands that no menu shows are offered on a right click while no
    // sheet input is pending, and on a right click that the active input
    // mode did not use (the drawing editor's right press on empty ground).
    void rightUp(int x, int y) override
    {
        const bool verbraucht = std::exchange(m_rechtsverbraucht, false);
        const bool modus = std::exchange(m_modusrechts, false);
        if (Eingabemodus* m = aktivereingabemodus(); m && m->rechtsoben(x, y) && modus)
            return;
        if (!keindokument && eingabemodus == 0 && !verbraucht)
            kontextmenue(x, y);
    }

    void timer(int id) override
    {
        if (id != kAutosaveTimer)
            leerprozedurwert(900);
        else
            autosavetick();
    }

    void resized(int, int) override
    {
        merkeclientbereich(hclientfenster);
        // A view at the top of the sheet stays there when the window's
        // height changes (the paint's fit takes the offset to the new top).
        if (!keindokument && scrollposverti == 0) {
            ylinksunten = verti = std::numeric_limits<int>::max() / 2;
            scrollansichtanpassen(hclientfenster);
        }
    }

    void paint(platform::Canvas& canvas) override
    {
        if (ausgabegeraet != 0 || dateidialogaktiv || dokumentwirdgelesen || szenelaeuft())
            return;
        if (statusbar)
            statusbar->setzetext(QString(), 1, 1);
        loeschegdiobjekte();
        merkeclientbereich(hclientfenster);
        if (keindokument) {
            if (statusbar)
                statusbar->setzetext(kLeerstatustext, 1, 0);
            setzefenstertitel(hhauptfenster, programmname);
        } else {
            if (g_obenzeigen) {
                // As far up as the sheet goes; the fit below keeps it there.
                g_obenzeigen = false;
                xlinksunten = hori = 0;
                ylinksunten = verti = std::numeric_limits<int>::max() / 2;
            }
            // The bars follow the window's real size, the sheet and the zoom.
            scrollansichtanpassen(hclientfenster);
            setzefenstertitel(hhauptfenster, QFileInfo(dokumentname).fileName());
            if (statusbar)
                statusbar->setzetext(QString(), 1, 1);
            profilepruefen(false);
        }
        canvas.clear(0xFFFFFF);
        platform::Painter painter(canvas);
        ausgabedc = &painter;
        allesplotten(plotdateiname, true);
        ausgabedc = nullptr;
        loeschegdiobjekte();
    }

  private:
    bool m_rechtsverbraucht = false; // the sheet tool used the last right press
    bool m_modusrechts = false;      // the active input mode used the last right press
};

std::unique_ptr<Rahmen> g_rahmen;
std::unique_ptr<Client> g_client;
std::unique_ptr<platform::FrameWindow> g_fenster;

} // namespace

platform::FrameWindow* rahmenfenster() { return g_fenster.get(); }

std::function<void()> bodenkonsistenzlegendeumschalten;

void ansichtobenzeigen() { g_obenzeigen = true; }

void clientnachricht(int nachricht, int wparam)
{
    if (!hclientfenster || !g_client)
        return;
    switch (nachricht) {
    case 2048:
        farbfuellungprofile = farbfuellungprofile == JA ? NEIN : JA;
        if (farbfuellungprofile == NEIN)
            hintergrundfarbeein = NEIN;
        grundwasserfarbig = grundwasserfarbig == JA ? NEIN : JA;
        hclientfenster->invalidate();
        break;
    case 2049:
        if (bodenkonsistenzlegendeumschalten)
            bodenkonsistenzlegendeumschalten();
        hclientfenster->invalidate();
        break;
    case 2050:
    case 2051:
        g_client->keyDown(wparam);
        break;
    case 2052:
        if (!keindokument) {
            int x = 0, y = 0;
            hclientfenster->cursorPos(x, y);
            const platform::KeyState& tasten = platform::keyState();
            domausrad(hclientfenster, bildzoom, x, y, wparam, tasten.shift(), tasten.ctrl() && !tasten.shift());
        }
        break;
    default:
        break;
    }
}

void startinitialisierung()
{
    // 1. Factory values of switches and numbers.
    dokumentwertestartwerte();
    // The BPT import is complete, so its command is offered.
    bptimportmoeglich = true;
    bodenfarbenhauptbodenarten = JA;
    pdfmoeglich = true;
    dxfdwgmoeglich = false;
    weltkoordinatenausgeben = JA;
    dokumentwirdgelesen = false;
    stellentiefe = 2;
    messlattenvorschichtpolygonen = NEIN;
    schlagzahleninlegende = NEIN;
    bodenaufsteigendsortieren = NEIN;
    grundwasserbeirammsondierungen = NEIN;
    zufallsgenerator = -1;
    bohrprofiltexteeintragen = tiefeneintragen = konsistenzeneintragen = signatureneintragen = JA;
    zoomnachladenzuruecksetzen = NEIN;
    bildschirmsignaturen = JA;
    rueckgaengigaktiv = true;
    lagerungsdichtedin = JA;
    lockerelagerunghohlkreis = NEIN;

    // 2. The number store; values that exist override the factory values.
    delete myregistry;
    myregistry = new tmyregistry(programmname, QString());
    // A read that stopped at a missing or damaged entry leaves that value and
    // the ones after it as 0; those are missing values, not stored ones.
    const auto gespeichert = [](int nr, double& wert) {
        return nr <= myregistry->anzahlgueltig() && myregistry->getwert(nr, wert);
    };
    double wert = 0;
    if (gespeichert(1, wert))
        rueckgaengigaktiv = wert > 0.5;
    if (rueckgaengig)
        rueckgaengig->setaktiv(rueckgaengigaktiv ? 1 : 0);
    if (gespeichert(2, wert) && wert < 5.05)
        zoomnachladenzuruecksetzen = JA;
    if (gespeichert(3, wert) && wert < 5.05)
        autosaveaktiv = JA;
    // The dialog sets whole minutes; a stored interval below one minute (or
    // not a number) keeps the factory value instead of writing every tick.
    if (gespeichert(4, wert) && std::isfinite(wert) && wert >= 60 && wert < 2e9)
        autosaveintervall = int(std::nearbyint(wert));
    // Screen signatures are on from the factory, so a stored "off" must be
    // taken as well, or the user's choice is lost at every start.
    if (gespeichert(5, wert))
        bildschirmsignaturen = wert < 5.05 ? JA : NEIN;

    // 3. No pending input, screen output.
    eingabemodus = 0;
    plotgeraet = 0;
    sepdateninterpretieren = JA;

    // 5. Switches of later object kinds.
    schlagzahluebermaxbeschriften = NEIN;
    mincadzuerst = NEIN;
    mitsepstandard = JA;

    // 8. Screen zoom.
    clienthoehe = bildschirmhoehe;
    vergroesserungstandard = std::trunc(12768.0 / std::max(1, bildschirmhoehe)) + 2;

    // 9. File names.
    kzqdateimuster = arbeitsverzeichnis + QStringLiteral("*.kzq");
    dokumentname = freiernonamedateiname(kzqdateimuster);
    plotdateiname = arbeitsverzeichnis + programmname + QStringLiteral(".cad");
    importeinstellungenstartwerte();

    // 10. Sheet and view.
    bezugsblatthoehe = 297.0;
    blatthoehe = bezugsblatthoehe;
    blattfaktor = blatthoehe / bezugsblatthoehe;
    vergroesserung = vergroesserungstandard;
    bildzoom = 1.0;
    hori = verti = xlinksunten = ylinksunten = 0;
    stifttabelle[1] = {0.2f, 0, 0, 0, 0};
    stifttabelle[2] = {0.2f, 255, 0, 255, 0};

    // 11. A first picture on the screen makes the character sets (and loads
    // the standard font); the soil symbol font goes into slot 2. The
    // symbols of logs and legends cannot be drawn without it.
    grinit(plotdateiname, 0, true, bezugsblatthoehe, blattfaktor);
    if (!ladezeichensatz(false, 2, programmverzeichnis + QStringLiteral("Boden.stz"))) {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Kann Zeichensatz BODEN.STZ nicht laden !|"),
                          QStringLiteral(" ENDE |"), 0, 1);
        programmbeenden();
    }

    // 12. The seven named text sizes (the named pens exist already).
    schriftenanlegen();

    // 13. The settings file (its names are those of step 9).
    einstellungsdateinamensetzen();
    einstellungsbloeckestandard();
    einstellungsstartwerte();
    einstellungenladen();
    dokumentzuruecksetzen();
    // The abbreviation table and the colour table from their files.
    kuerzelstarten();
    bodenfarbenstarten();

    // 14. The document starts saved.
    datengesichert = true;

    // 15. Values that override the settings file.
    mitschneidkanten = mitplotkanten = JA;
    textuntergrundloeschen = NEIN;
    knickmarkeunten = JA;
    knickmarkeuntenabstand = 185.0;
    knickmarkerechts = NEIN;
    knickmarkerechtsabstand = 297.0;
    grundwasserabstichokausbau = NEIN;
    blattrandunten = 8.0;
    blattrandoben = 8.0;
    blattrandlinks = 25.0;
    blattrandrechts = 8.0;
    unterebildrand = 0;
    rechterrand = 38.7 / holeeinheitfaktor();
    massstabx = 100.0;
    koordinatensystem = 8;
    massstaby = 50.0;

    // 16. Printing and output commands, and the default printer as the kept one.
    ausgabemuster = arbeitsverzeichnis + QStringLiteral("*.cad");
    pdfdruckmuster.clear();
    ausgabebefehleeintragen(szenenausgabe);
    blattrahmeneintragen();
    // The page settings of line printouts, and the statistics that print them.
    textdruckeinstellungenladen(QStringLiteral("VIREROVOV"), 60);
    statistikeintragen();
    // The imports and exports of other programs' files, with their settings.
    austauschanmelden();
}

bool beendenerlaubt()
{
    if (keindokument)
        return true;
    QString text;
    if (!profildatengesichert())
        text += QStringLiteral("Profildaten noch nicht gesichert !|");
    if (!kopfdatengesichert())
        text += QStringLiteral("Kopfdaten  noch  nicht gesichert !|");
    text += QStringLiteral("|Wollen Sie wirklich abbrechen ?|");
    // The default would discard the document: the question is asked even
    // while a builder dialog is open.
    return meldungsbox(QStringLiteral("Bestätigen"), text, QStringLiteral("ja      |nein    |"),
                       kMeldungImmerFragen, 1) == 1;
}

void programmstarten(const QStringList& argumente)
{
    kernstartwerte();
    // The file routines below the dialogs layer reach the program's message
    // box and the picture switches through these hooks.
    setProgramMessageBox(meldungsbox);
    setPictureFormatSource([] { return PictureFormats{pdfmoeglich, dxfdwgmoeglich}; });
    // A signal ends the program without a question: unsaved work is kept.
    platform::setTerminationHandler([] { autosaveaufbewahren(); });
    keindokument = true;
    g_rahmen = std::make_unique<Rahmen>();
    g_client = std::make_unique<Client>();
    g_fenster = std::make_unique<platform::FrameWindow>(kFensterklasse, g_rahmen.get(), g_client.get());
    hhauptfenster = g_fenster.get();

    // The frame window's creation.
    initglobale(true, true, true);
    // The kernel's pen and fill-colour tables and the named pens.
    kernelstartwerte();
    stifteanlegen();
    // The font slots, the installed-font list, the kernel's text output and
    // its file devices.
    initschriften();
    ladeschriftliste();
    textausgabeanmelden();
    dateigeraeteanmelden();
    // Profiles and probings: presets of new profiles and the blocks of the
    // document file.
    profilvorgabenstartwerte();
    profileanmelden();
    bohrprofilszeneanmelden();
    profileditoranmelden();
    einstellungsdialogeanmelden();
    if (!pegelanmelden()) {
        meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Zu wenig Speicher !|"), QStringLiteral("OK|"),
                    0, 1);
        std::exit(1);
    }
    diensteanmelden();
    startdokument = dokumentauskommandozeile(argumente);
    programmname = kProgrammname;
    // Record dialogs let the sheet repaint behind them and are captioned
    // with the program's name unless they set their own.
    dialog->darfnachwmpaint_global = true;
    tdialogstandardtitel(programmname);
    langlebigeobjekteerzeugen(1, kLetzterRahmenschritt);
    hclientfenster = &g_fenster->client();
    // The client window's creation: the autosave timer and the scroll bars.
    autosaveeinrichten();
    setzescrollbalken(hclientfenster, scrollbalkenx, 1000, scrollbalkeny, 1000);

    // The remaining long-lived objects and the start-up initialisation.
    langlebigeobjekteerzeugen(kLetzterRahmenschritt + 1, kLetzterSchritt);

    leermenuaufbauen();
    ladedateiliste(programmname);
    setzedateilisteneun();
    erstellemenuleiste(hhauptfenster, *menudefinition);
    ikonleistebelegen();

    // The window is there before a document named on the command line is
    // read, so that a message about it has the program behind it.
    g_fenster->showMaximized();

    // A document named on the command line opens without question or dialog.
    if (!startdokument.isEmpty()) {
        dokumentname = startdokument;
        startdokumentwirdgeladen = true;
        const bool gelesen = kzqdateiladen(false, false, true, false, dokumentname);
        startdokumentwirdgeladen = false;
        // A refused file is never the name a later "Neu" saves under.
        if (!gelesen && keindokument)
            dokumentname = freiernonamedateiname(kzqdateimuster);
        if (gelesen) {
            ansichtobenzeigen();
            dateilistehinzu(dokumentname);
            keindokument = false;
            menuneuaufbauen();
            if (smarty)
                smarty->createikons(12, 0);
        }
    }

    // Unsaved work that an earlier end without a question kept, and the
    // autosaves of runs that ended without any clean-up.
    beendeteautosavesaufbewahren();
    aufbewahrteautosavesmelden();
    hclientfenster->invalidate();
}

void programmende()
{
    speicheredateiliste(programmname);
    autosaveende();
    if (translate)
        translate->quorsvautoeinstspeichern(sep ? sep->sepkuerzelinenglisch : sepkuerzelenglisch);
    if (myregistry) {
        myregistry->wertesetzen(rueckgaengigaktiv ? 1.0 : 0.0);
        myregistry->wertesetzen(zoomnachladenzuruecksetzen);
        myregistry->wertesetzen(autosaveaktiv);
        myregistry->wertesetzen(autosaveintervall);
        myregistry->wertesetzen(bildschirmsignaturen);
        myregistry->schreiben();
    }
}

void programmabbauen()
{
    platform::setTerminationHandler({});
    eingabemodussetzen(nullptr);
    menuleistevergessen();
    langlebigeobjektefreigeben();
    delete myregistry;
    myregistry = nullptr;
    hclientfenster = nullptr;
    hhauptfenster = nullptr;
    g_fenster.reset();
    g_client.reset();
    g_rahmen.reset();
}

void programmvorlauf()
{
    // The maximised window's back buffer is the start's largest piece of
    // new memory: it is made ready while the rest of the start runs.
    platform::prepareMaximizedRaster();
    uebersetzungvorlesen();
}

int hauptprogramm(int& argc, char** argv)
{
    platform::Application app(argc, argv, programmvorlauf);
    programmstarten(app.arguments());
    leerprozedur();
    const int code = app.exec();
    programmende();
    programmabbauen();
    return code;
}
