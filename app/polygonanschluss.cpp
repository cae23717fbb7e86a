#include "app/polygonanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "app/eingabewerkzeug.h"
#include "app/profilanschluss.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/messlatte.h"
#include "dialogs/dialogtexte.h"
#include "dialogs/statusbar.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/modeless.h"
#include "platform/painter.h"
#include "platform/window.h"
#include "sheet/schichtpolygone.h"

#include <memory>

namespace
{

std::unique_ptr<tschichtpolygone> g_polygone;
std::unique_ptr<platform::Painter> g_direkt; // direct drawing on the client window

static_assert(kSchichtpolygoneMax == kMaxSchichtpolygone);

Polygonabbildung abbildung(const traum4& welt, const traum4& papier)
{
    Polygonabbildung a;
    a.xpa = papier.x1;
    a.xpb = papier.x2;
    a.ypa = papier.y1;
    a.ypb = papier.y2;
    a.xma = welt.x1;
    a.xmb = welt.x2;
    a.yma = welt.y1;
    a.ymb = welt.y2;
    a.verh = blattfaktor;
    a.pel = bezugsblatthoehe;
    return a;
}

/// The mapping the scene paint uses now.
Polygonabbildung aktuelleabbildung()
{
    traum4 welt, papier;
    zeichenbereich(welt, papier);
    return abbildung(welt, papier);
}

/// Ids of the digitising form's buttons (the cancel id is the platform's).
constexpr int kUebernehmenKnopf = 101;
constexpr int kAbbruchKnopf = 102;

/// The small form over the sheet while a polygon is digitised: "übernehmen"
/// stores it, "Abbruch" (or Escape) ends the digitising.
class Polygonform : public platform::DialogProcedure
{
  public:
    void command(platform::TemplateDialog&, int id) override;
};
Polygonform g_formprozedur;
std::unique_ptr<platform::ModelessDialog> g_form;

void formzeigen(bool sichtbar, int nr)
{
    if (!sichtbar) {
        if (g_form)
            g_form->hide();
        return;
    }
    if (!hclientfenster)
        return;
    if (!g_form) {
        platform::DialogTemplate t;
        t.title = dialogganzuebersetzen(QStringLiteral("Schichtpolygone"));
        t.closeBox = false;
        t.cx = 54;
        t.cy = 28;
        auto knopf = [&t](int id, const QString& text, int y) {
            platform::DialogControl c;
            c.id = id;
            c.type = platform::DialogControlType::PushButton;
            c.text = dialogganzuebersetzen(text);
            c.x = 6;
            c.y = y;
            c.cx = 40;
            c.cy = 10;
            c.tabStop = true;
            t.controls.push_back(c);
        };
        knopf(kUebernehmenKnopf, QStringLiteral("übernehmen"), 3);
        knopf(kAbbruchKnopf, QStringLiteral("Abbruch"), 15);
        g_form = std::make_unique<platform::ModelessDialog>(t, g_formprozedur, hclientfenster);
        g_form->move(2, 161);
    }
    g_form->setTitle(QStringLiteral("Polygon ") + QString::number(nr));
    g_form->show();
}

/// The polygon object; made again when a test freed it but kept the rows.
tschichtpolygone& polygone()
{
    if (!g_polygone) {
        g_polygone = std::make_unique<tschichtpolygone>();
        schichtpolygone = g_polygone.get();
    }
    return *g_polygone;
}

/// The rubber-band pen of the tools.
constexpr int kGummibandstift = 2;

void blockanmelden()
{
    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        dokumentblockschreiben(s, [](Zeilenziel& z) { polygone().save(z); });
    };
    b.lesen = [](Lesekontext& l) {
        dokumentblocklesen(l, [&l](Zeilenquelle& q) { polygone().load(q, l.anhaengen); });
    };
    // Files from version 21 on without the block keep the polygons; older
    // ones empty them unless appended.
    b.fehlt = [](Lesekontext& l) {
        if (l.version < 21 && !l.anhaengen)
            polygone().nullen();
    };
    b.zuruecksetzen = [] { polygone().nullen(); };
    // A data set of another program holds no layer polygons.
    b.fremdende = b.zuruecksetzen;
    dokumentblockeintragen(Dokumentblock::Schichtpolygone, b);
}

void szeneanmelden()
{
    Szenenfunktionen f;
    f.vorbereiten = [](const Szenenkontext& k) {
        if (g_polygone)
            g_polygone->getwertevonmain(abbildung(k.welt, k.papier));
    };
    f.zeichnen = [](const Szenenkontext& k) {
        return !g_polygone || g_polygone->paint(abbildung(k.welt, k.papier));
    };
    // The line being digitised belongs on the screen only.
    f.nachzeichnen = [](const Szenenkontext& k) {
        if (g_polygone && k.geraet == 0)
            g_polygone->repaint();
    };
    szenenobjekteintragen(Szenenobjekt::Schichtpolygone, std::move(f));
    szenendienste.schichtpolygonevorhanden = [] {
        return g_polygone && g_polygone->getanzschichtpolygone() > 0;
    };
}

void diensteanmelden()
{
    polygondienste.undospeichern = undoschnappschuss;
    polygondienste.geaendert = [] { datengesichert = false; };
    polygondienste.neuzeichnen = clientneuzeichnen;
    polygondienste.statustext = [](const QString& text) {
        if (statusbar)
            statusbar->setzetext(text, 3, 1);
    };
    polygondienste.messlattenkasten = messlattenkastenzeichnen;
    polygondienste.direktbeginnen = [] {
        // Never inside a paint, which owns the drawing context.
        if (!hclientfenster || ausgabedc || szenelaeuft())
            return false;
        g_direkt = std::make_unique<platform::Painter>(hclientfenster->canvas());
        ausgabedc = g_direkt.get();
        return true;
    };
    polygondienste.direktbeenden = [] {
        loeschegdiobjekte();
        g_direkt.reset();
        if (hclientfenster)
            hclientfenster->showCanvas();
    };
    polygondienste.formzeigen = formzeigen;
    polygondienste.mausmodusaus = [] { eingabemodus = 0; };
}

void werkzeuganmelden()
{
    Eingabewerkzeug w;
    w.linksunten = [](int x, int y) { return polygone().wmlbuttondown(x, y); };
    w.linksoben = [](int x, int y) { return polygone().wmlbuttonup(x, y); };
    w.bewegung = [](int x, int y) {
        if (polygone().wmmousemove(x, y))
            return true;
        // Outside the modes the status bar names the polygon under the pointer;
        // the move still goes on to the coordinate read-out.
        if (!polygone().istaktiv() && polygone().getanzschichtpolygone() > 0)
            polygone().finden(x, y);
        return false;
    };
    w.rechtsunten = [](int x, int y) { return polygone().wmrbuttondown(x, y); };
    // While a polygon is being digitised the double click ends it, also the
    // first polygon of the sheet.
    w.doppelklick = [](int x, int y) {
        return (polygone().istaktiv() || polygone().getanzschichtpolygone() > 0) &&
               polygone().wmlbuttondblclk(x, y);
    };
    w.taste = [](int vk) { return polygone().wmkeydown(vk); };
    w.beenden = [] {
        if (eingabemodus == 1)
            polygone().aktloeschen();
        eingabemodus = 0;
        polygone().deinit();
        if (platform::currentCursor() == platform::Cursor::Cross)
            platform::setCursor(platform::Cursor::Arrow);
        if (polygondienste.formzeigen)
            polygondienste.formzeigen(false, 0);
    };
    eingabewerkzeugsetzen(std::move(w));
}

void befehleanmelden()
{
    befehlersetzen(601, [] {
        if (polygone().neuesprofileingeben(true, aktuelleabbildung(), kGummibandstift))
            eingabemodus = 1;
    });
    befehlersetzen(602,
                   [] { polygone().einenediterienloeschen(true, aktuelleabbildung(), kGummibandstift); });
    befehlersetzen(603,
                   [] { polygone().einenediterienloeschen(false, aktuelleabbildung(), kGummibandstift); });
    befehlersetzen(604, [] {
        // The snapshot keeps the redo list until the question is answered:
        // a cancelled question leaves both lists as they were.
        const bool schritt =
            polygone().getanzschichtpolygone() > 0 && myrueckgaengig && myrueckgaengig->undospeichern(false);
        if (polygone().alleloeschen()) {
            datengesichert = false;
            if (myrueckgaengig)
                myrueckgaengig->redoverwerfen();
        } else if (schritt) {
            myrueckgaengig->loescheletztenundoeintrag();
        }
    });
    befehlersetzen(606, [] { polygone().einenpunktverschieben(true, aktuelleabbildung(), kGummibandstift); });
    befehlersetzen(607, [] { polygone().einenpunkteditieren(aktuelleabbildung(), kGummibandstift); });
    befehlersetzen(608, [] { polygone().einenpunkteinfuegenloeschen(aktuelleabbildung(), kGummibandstift); });
}

void Polygonform::command(platform::TemplateDialog&, int id)
{
    if (id == kUebernehmenKnopf)
        polygone().uebernehmeprofil();
    else if (id == kAbbruchKnopf || id == platform::kCancelCommand)
        polygone().abbrechen();
}

} // namespace

void schichtpolygoneanmelden()
{
    polygone();
    blockanmelden();
    szeneanmelden();
    diensteanmelden();
    werkzeuganmelden();
    befehleanmelden();
}

void schichtpolygonefreigeben()
{
    eingabewerkzeugsetzen({});
    g_form.reset();
    schichtpolygone = nullptr;
    g_direkt.reset();
    g_polygone.reset();
}
