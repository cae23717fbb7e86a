// A second look at the drawing editor's keys and at its information and
// settings box, with the program running: how far from the mouse the vertex
// keys still find a vertex (capture distance, zoom, rectangular box, hidden
// layers), the limits of the vertex list that a key cannot pass, key edits
// kept in the document and the clipboard across reading it back, the keys of
// the title block's editor while it is the active one; then what the box's
// switches and buttons change afterwards: the statistics after cutting and
// undoing by keys, pictures of a drawing file found or asked for, a new
// symbol file followed by saving and reading the document, and the box's
// values kept in the settings file from one start of the program to the next.
#include "app/befehl.h"
#include "app/dokument.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/kopfeditor.h"
#include "cad/objektliste.h"
#include "graphics/bittmap.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/testsupport.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

using objektdialogtest::auswahl;
using objektdialogtest::imdialog;
using platform::TemplateDialog;

namespace
{

using Punkte = std::vector<std::pair<double, double>>;

QByteArray zeilenbytes(const QStringList& zeilen)
{
    QByteArray b;
    for (const QString& z : zeilen)
        b += z.toLatin1() + "\r\n";
    return b;
}

void schreibedatei(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(inhalt);
}

QStringList dateizeilen(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList z;
    for (const QByteArray& b : f.readAll().split('\n'))
        z << QString::fromLatin1(b).remove(QLatin1Char('\r'));
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// Removes a file now and again when the test ends.
struct Wegraeumen {
    explicit Wegraeumen(QString n) : name(std::move(n)) { QFile::remove(name); }
    ~Wegraeumen() { QFile::remove(name); }
    Wegraeumen(const Wegraeumen&) = delete;
    Wegraeumen& operator=(const Wegraeumen&) = delete;
    QString name;
};

/// The sheet's drawing editor shown, one drawing unit per window pixel; the
/// keys are sent through the sheet window as the user presses them.
class CadTastenZweit : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        vorher = {zeichenebene, auswahlebene, grafikdateiensuchen};
        abbilden();
        e = mincad;
        platform::clipboardSetText(QString());
        neuzeichnungen = 0;
        mincadneuzeichnen = [this, bisher = mincadneuzeichnen] {
            ++neuzeichnungen;
            if (bisher)
                bisher();
        };
    }
    void TearDown() override
    {
        zeichenebene = vorher[0];
        auswahlebene = vorher[1];
        grafikdateiensuchen = vorher[2];
        cadtest::testsymbole();
        FensterMausTest::TearDown();
    }

    static void taste(int vk) { hclientfenster->sendKeyDown(vk); }
    static void mit(std::initializer_list<int> halten, int vk)
    {
        for (int h : halten)
            platform::keyState().set(h, true);
        taste(vk);
        for (int h : halten)
            platform::keyState().set(h, false);
    }
    static void rueckgaengig() { mit({platform::VK_MENU}, platform::VK_BACK); }

    /// The mouse cursor's window pixel, where the keys act.
    static std::pair<int, int> zeigerpixel()
    {
        int cx = 0, cy = 0;
        hclientfenster->cursorPos(cx, cy);
        return {cx, cy};
    }
    /// The drawing point of a window pixel at the current view.
    std::pair<double, double> punkt(int px, int py) const { return {e->pixelzurealx(px), e->pixelzurealy(py)}; }

    qint32 polygon(const Punkte& pk, tmincad& ed)
    {
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [x, y] : pk)
            p.pyg.add(x, y);
        return ed.CObjektliste.addpolygon(p);
    }
    qint32 polygon(const Punkte& pk) { return polygon(pk, *e); }
    static Punkte ecken(const tobjekt_mincad& o)
    {
        Punkte v;
        for (qint32 i = 1; i <= o.polyg->pyg.getanz(); ++i)
            v.emplace_back(o.polyg->pyg.getxwert(i), o.polyg->pyg.getywert(i));
        return v;
    }
    qint32 sichtbar(const tmincad& ed) const
    {
        qint32 n = 0;
        for (qint32 i = 0; i < ed.CObjektliste.count(); ++i)
            n += ed.CObjektliste.get(i)->geloescht ? 0 : 1;
        return n;
    }
    qint32 sichtbar() const { return sichtbar(*e); }

    /// The rows of the statistics box reached from the settings box.
    QStringList statistik()
    {
        QStringList zeilen;
        imdialog(QStringLiteral("Version"), nullptr, QStringLiteral("&Statistik"));
        imdialog(
            QStringLiteral("Statistik"),
            [&zeilen](TemplateDialog& d) {
                for (int id : d.ids())
                    if (d.type(id) == platform::DialogControlType::Text)
                        zeilen << d.text(id);
            },
            QStringLiteral("&OK"));
        knopf(141);
        return zeilen;
    }

    tmincad* e = nullptr;
    int neuzeichnungen = 0;

  private:
    std::array<qint32, 3> vorher{};
};

using CadTastenZweitKnoten = CadTastenZweit;
using CadTastenZweitDokument = CadTastenZweit;
using CadTastenZweitKopf = CadTastenZweit;
using CadTastenZweitBox = CadTastenZweit;
using CadTastenZweitDatei = CadTastenZweit;

} // namespace

// Vertex keys ----------------------------------------------------------------------

// The vertex keys look for a vertex of the chosen polygon in a box of the
// capture distance (9 pixels) on each side of the mouse, at whatever zoom;
// the box is square, so a vertex 8 pixels off in both directions is still
// in it. A vertex outside the box, or on a hidden layer, is not found: the
// key changes nothing and keeps no step.
TEST_F(CadTastenZweitKnoten, VertexKeysFindAVertexWithinTheCaptureBoxAtAnyZoom)
{
    const struct {
        int dx, dy;    // vertex offset from the mouse in window pixels
        qint32 fang;   // capture distance in pixels
        double zoom;   // factor on the view's magnification
        bool versteckt;
        bool gefunden;
    } faelle[] = {
        {0, 0, 9, 1, false, true},   {6, 0, 9, 1, false, true},   {0, -7, 9, 1, false, true},
        {8, 8, 9, 1, false, true},   {-8, 8, 9, 1, false, true},  {11, 0, 9, 1, false, false},
        {0, 11, 9, 1, false, false}, {6, 0, 4, 1, false, false},  {6, 6, 9, 2, false, true},
        {6, 6, 9, 0.5, false, true}, {11, 0, 9, 2, false, false}, {0, 0, 9, 1, true, false},
    };
    const auto [cx, cy] = zeigerpixel();
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.dx << "," << f.dy << " fang " << f.fang << " zoom " << f.zoom
                                        << (f.versteckt ? " hidden" : ""));
        e->nullsetzen();
        e->set_mincad_ebenen_darstellen_bits(0xFFFFF);
        abbilden();
        vergroesserung *= f.zoom;
        e->xyfang = f.fang;
        // Vertex 2 of a square near the mouse; the others far from it.
        Punkte pk;
        for (auto [ox, oy] : {std::pair{-60, 40}, {f.dx, f.dy}, {60, 40}, {60, 90}})
            pk.push_back(punkt(cx + ox, cy + oy));
        const qint32 p = polygon(pk);
        if (f.versteckt) {
            objekt(p).ebene = 4;
            e->set_mincad_ebenen_darstellen_bits(0xFFFFF & ~(1 << 3));
        }
        knopf(102);
        e->KNobjektnr = p + 1;
        abbilden();
        vergroesserung *= f.zoom;

        EXPECT_EQ(e->tastedrueck(platform::VK_DELETE), f.gefunden);
        Punkte ohne = pk;
        ohne.erase(ohne.begin() + 1);
        EXPECT_EQ(ecken(objekt(p)), f.gefunden ? ohne : pk);
        EXPECT_EQ(e->CUndoliste.count(), f.gefunden ? 1 : 0);
        if (f.gefunden) {
            rueckgaengig();
            EXPECT_EQ(ecken(objekt(p)), pk) << "undo did not give the vertex back";
        }

        // Insert puts a point halfway before the vertex found.
        e->KNobjektnr = p + 1;
        abbilden();
        vergroesserung *= f.zoom;
        EXPECT_EQ(e->tastedrueck(platform::VK_INSERT), f.gefunden);
        EXPECT_EQ(objekt(p).polyg->pyg.getanz(), f.gefunden ? 5 : 4);
        if (f.gefunden) {
            EXPECT_NEAR(objekt(p).polyg->pyg.getxwert(2), (pk[0].first + pk[1].first) / 2, 1e-9);
            EXPECT_NEAR(objekt(p).polyg->pyg.getywert(2), (pk[0].second + pk[1].second) / 2, 1e-9);
        }
        EXPECT_FALSE(objekt(p).geloescht);
    }
    e->xyfang = 9;
}

// With the drawing mirrored (x running from right to left) the vertex keys
// still find the vertex next to the mouse.
TEST_F(CadTastenZweitKnoten, VertexKeysFindAVertexInTheMirroredView)
{
    abbilden(true);
    const auto [cx, cy] = zeigerpixel();
    Punkte pk;
    for (auto [ox, oy] : {std::pair{-60, 40}, {5, -5}, {60, 40}, {60, 90}})
        pk.push_back(punkt(cx + ox, cy + oy));
    const qint32 p = polygon(pk);
    knopf(102);
    e->KNobjektnr = p + 1;
    abbilden(true);
    EXPECT_TRUE(e->tastedrueck(platform::VK_DELETE));
    EXPECT_EQ(ecken(objekt(p)).size(), 3u);
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

// A polygon keeps three corners: Delete over a corner of a triangle finds
// it but removes nothing, keeps no step and deletes nothing else under the
// mouse. A full list of 5000 points takes no further point from Insert; one
// point less and the key inserts.
TEST_F(CadTastenZweitKnoten, VertexKeysStopAtThreeCornersAndAtFiveThousandPoints)
{
    const auto [cx, cy] = zeigerpixel();
    const auto [x, y] = punkt(cx, cy);
    const qint32 l = linie(x - 20, y, x + 20, y);
    const qint32 dreieck = polygon({{x, y}, {x + 60, y + 60}, {x - 60, y + 60}});
    knopf(102);
    e->KNobjektnr = dreieck + 1;
    abbilden();
    const QByteArray vorher = dokumentbytes();
    EXPECT_TRUE(e->tastedrueck(platform::VK_DELETE));
    EXPECT_EQ(ecken(objekt(dreieck)).size(), 3u);
    EXPECT_FALSE(objekt(l).geloescht) << "the line under the mouse went instead";
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(dokumentbytes(), vorher);

    const struct {
        qint32 anzahl; // points of the polygon
        qint32 unter;  // the point under the mouse
        bool eingefuegt;
    } faelle[] = {{5000, 5000, false}, {5000, 1, false}, {4999, 4999, true}, {4999, 1, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.anzahl << " points, under the mouse " << f.unter);
        e->nullsetzen();
        tpolygon_mincad p;
        initpolygon(p);
        for (qint32 i = 1; i <= f.anzahl; ++i) {
            if (i == f.unter)
                p.pyg.add(x, y);
            else
                p.pyg.add(x + 80 + (i % 50), y + 80 + (i / 50));
        }
        ASSERT_EQ(p.pyg.getanz(), f.anzahl);
        const qint32 g = e->CObjektliste.addpolygon(p);
        knopf(102);
        e->KNobjektnr = g + 1;
        abbilden();
        EXPECT_TRUE(e->tastedrueck(platform::VK_INSERT));
        EXPECT_EQ(objekt(g).polyg->pyg.getanz(), f.anzahl + (f.eingefuegt ? 1 : 0));
        EXPECT_EQ(e->CUndoliste.count(), f.eingefuegt ? 1 : 0);
        if (f.eingefuegt) {
            rueckgaengig();
            EXPECT_EQ(objekt(g).polyg->pyg.getanz(), f.anzahl);
        }
    }
}

// The document after key edits ------------------------------------------------------------

// A vertex deleted by key and a line cut with Ctrl + X are in the document
// as the user left them; read back, the undo history is empty, and the cut
// line is still on the clipboard: Shift + Insert brings it back where it
// was, Alt + Backspace takes it away again.
TEST_F(CadTastenZweitDokument, KeyEditsStayInTheDocumentAndTheCutLineCanBePastedAfterReading)
{
    e->einfuegenundverschieben = 6;
    const auto [cx, cy] = zeigerpixel();
    const auto [x, y] = punkt(cx, cy);
    const qint32 p = polygon({{x - 50, y - 50}, {x, y}, {x + 50, y - 50}, {x, y - 90}});
    const qint32 l = linie(60, 200, 200, 200);
    knopf(102);
    e->KNobjektnr = p + 1;
    abbilden();
    ASSERT_TRUE(e->tastedrueck(platform::VK_DELETE));
    auswaehlen({l});
    mit({platform::VK_CONTROL}, 'X');
    ASSERT_TRUE(objekt(l).geloescht);
    const Punkte rest{{x - 50, y - 50}, {x + 50, y - 50}, {x, y - 90}};
    ASSERT_EQ(ecken(objekt(p)), rest);

    const QByteArray dok = dokumentbytes();
    e->nullsetzen();
    const Leseergebnis r = dokumentauslesen(dok, QStringLiteral("tasten.kzq"), false);
    ASSERT_EQ(r.ausgang, Leseausgang::Gelesen) << r.fehler.toStdString();
    ASSERT_EQ(e->CObjektliste.count(), 1) << "the cut line was written";
    ASSERT_TRUE(objekt(0).istpolygon());
    EXPECT_EQ(ecken(objekt(0)), rest);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    rueckgaengig();
    EXPECT_EQ(ecken(objekt(0)), rest) << "undo after reading changed the polygon";

    abbilden();
    mit({platform::VK_LSHIFT}, platform::VK_INSERT);
    ASSERT_EQ(sichtbar(), 2);
    const tobjekt_mincad& neu = objekt(e->CObjektliste.count() - 1);
    ASSERT_TRUE(neu.linie);
    EXPECT_NEAR(neu.linie->x1, 60, 1e-6);
    EXPECT_NEAR(neu.linie->y1, 200, 1e-6);
    EXPECT_NEAR(neu.linie->x2, 200, 1e-6);
    EXPECT_NEAR(neu.linie->y2, 200, 1e-6);
    rueckgaengig();
    EXPECT_EQ(sichtbar(), 1);
}

// The title block's editor ----------------------------------------------------------------

// While the title block's editor is the active one, the keys act on its
// drawing: Delete takes its selected line, Alt + Backspace brings it back;
// the sheet's drawing and its undo list stay as they were.
TEST_F(CadTastenZweitKopf, KeysOfTheActiveTitleBlockActOnItsDrawingOnly)
{
    const qint32 blattlinie = linie(20, 20, 80, 20);
    auswaehlen({blattlinie});
    befehlausfuehren(407);
    ASSERT_TRUE(kopfcad->aktiv());
    ASSERT_FALSE(e->aktiv());
    tmincad& k = *kopfcad;
    k.nullsetzen();
    const qint32 kopflinie = linie(5, 5, 25, 5, k);
    auswaehlen({kopflinie}, k);

    taste(platform::VK_DELETE);
    EXPECT_TRUE(objekt(kopflinie, k).geloescht);
    EXPECT_FALSE(objekt(blattlinie).geloescht) << "the sheet's selected line went";
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(k.CUndoliste.count(), 1);
    rueckgaengig();
    EXPECT_FALSE(objekt(kopflinie, k).geloescht);
    EXPECT_EQ(sichtbar(), 1);
}

// The settings box -------------------------------------------------------------------------

// The statistics follow what the keys did: a line cut with Shift + Delete
// is no longer counted, undone with Alt + Backspace it is again.
TEST_F(CadTastenZweitBox, StatisticsFollowCutAndUndoByKeys)
{
    const qint32 a = linie(10, 10, 40, 10);
    linie(10, 30, 40, 30);
    text(60, 60, QStringLiteral("Sand"));
    auswaehlen({a});
    mit({platform::VK_LSHIFT}, platform::VK_DELETE);
    ASSERT_TRUE(objekt(a).geloescht);
    QStringList z = statistik();
    ASSERT_EQ(z.size(), 8);
    EXPECT_EQ(z[0], QStringLiteral("2 Objekte insgesamt"));
    EXPECT_EQ(z[1], QStringLiteral("1 Linien-Objekte"));
    EXPECT_EQ(z[2], QStringLiteral("1 Text-Objekte"));

    rueckgaengig();
    z = statistik();
    ASSERT_EQ(z.size(), 8);
    EXPECT_EQ(z[0], QStringLiteral("3 Objekte insgesamt"));
    EXPECT_EQ(z[1], QStringLiteral("2 Linien-Objekte"));
}

// Names in a symbol file are matched without the blanks around them; the
// symbols found then stay with their polygons when the document is saved
// and read back (the name with its blanks included), and a polygon that
// lost its symbol hatching stays plain.
TEST_F(CadTastenZweitBox, SymbolsMatchedByANewFileStayWithTheDocument)
{
    const QString ordner = platform::newTestFolder();
    const QString altdatei = ordner + QStringLiteral("/alt.syb"), neu = ordner + QStringLiteral("/neu.syb");
    schreibedatei(altdatei, zeilenbytes({"Symbol V. 2", "3", "Kreuz", "10 10", "1", "0 0 10 10", "Strich", "10 4",
                                         "1", "0 2 10 2", "Welle", "10 4", "1", "0 0 10 4"}));
    ASSERT_TRUE(symbolliste().lesen(altdatei));
    const auto hatch = [this](quint8 schraffieren, qint32 symbolnr) {
        tpolygon_mincad p;
        initpolygon(p);
        p.pyg.add(10, 10);
        p.pyg.add(60, 10);
        p.pyg.add(60, 60);
        p.schraffieren = schraffieren;
        p.symbolnr = symbolnr;
        return e->CObjektliste.addpolygon(p);
    };
    const qint32 kreuz = hatch(4, 1), strich = hatch(5, 2), welle = hatch(6, 3);
    schreibedatei(neu, zeilenbytes({"Symbol V. 2", "3", "Punkt", "10 10", "1", "5 5 5 6", "Kreuz", "10 10", "1",
                                    "0 0 10 10", "  Strich ", "10 4", "1", "0 2 10 2"}));
    imdialog(QStringLiteral("Version"), nullptr, QStringLiteral("Neue Symbol-Datei laden"));
    antwort::dateiwaehlen(neu);
    knopf(141);
    ASSERT_EQ(symbolliste().count(), 3);
    const auto stand = [&](qint32 i) {
        const tpolygon_mincad& p = *objekt(i).polyg;
        return std::pair<int, qint32>(p.schraffieren, p.symbolnr);
    };
    EXPECT_EQ(stand(kreuz), (std::pair<int, qint32>(4, 2)));
    EXPECT_EQ(stand(strich), (std::pair<int, qint32>(5, 3))) << "the name with blanks was not matched";
    EXPECT_EQ(stand(welle), (std::pair<int, qint32>(0, 0)));

    const QByteArray dok = dokumentbytes();
    e->nullsetzen();
    const Leseergebnis r = dokumentauslesen(dok, QStringLiteral("symbole.kzq"), false);
    ASSERT_EQ(r.ausgang, Leseausgang::Gelesen) << r.fehler.toStdString();
    ASSERT_EQ(e->CObjektliste.count(), 3);
    EXPECT_EQ(stand(0), (std::pair<int, qint32>(4, 2)));
    EXPECT_EQ(stand(1), (std::pair<int, qint32>(5, 3))) << "the symbol matched despite its blanks was lost";
    // Read back, a polygon without a symbol hatching takes symbol 1 again.
    EXPECT_EQ(stand(2).first, 0);
}

// The box's switch for moved pictures decides what reading a drawing file
// does when its picture is no longer where the file says but lies beside
// the drawing file: ticked, the picture is found there without a question;
// unticked, the user is asked for a new folder, and "ja" with the file
// chosen loads it.
TEST_F(CadTastenZweitDatei, ThePictureSwitchOfTheBoxDecidesWhetherAMovedPictureIsAskedFor)
{
    const QString alt = platform::newTestFolder(), neu = platform::newTestFolder();
    const QString bildname = QStringLiteral("tastenzweit_bohrkern.png");
    const QString quelle = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");

    const struct {
        bool ankreuzen; // the box's switch after it was opened
        bool frage;
    } faelle[] = {{false, false}, {true, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.frage ? "switch off" : "switch on");
        QFile::remove(QDir(alt).filePath(bildname));
        QFile::remove(QDir(neu).filePath(bildname));
        ASSERT_TRUE(QFile::copy(quelle, QDir(alt).filePath(bildname)));
        e->nullsetzen();
        tbittmap b(QStringLiteral("*"));
        b.setzedateiname(QDir(alt).filePath(bildname));
        ASSERT_TRUE(b.ladedatei(QDir(alt).filePath(bildname), 1, 100));
        b.rx = 40;
        b.ry = 80;
        b.rb = 40;
        b.rh = 30;
        e->CObjektliste.addbitmapmit(b);
        linie(10, 10, 90, 10);
        knopf(110);
        const QString mcd = QDir(neu).filePath(QStringLiteral("zeichnung.mcd"));
        Protokoll p;
        dateiwahl(&p, mcd);
        knopf(133);
        ASSERT_TRUE(QFile::exists(mcd)) << verlauf(p);

        // The picture is moved beside the drawing file.
        ASSERT_TRUE(QFile::rename(QDir(alt).filePath(bildname), QDir(neu).filePath(bildname)));
        if (f.ankreuzen) {
            imdialog(
                QStringLiteral("Version"),
                [](TemplateDialog& d) {
                    d.click(steuerelement(
                        d, QStringLiteral("Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen")));
                },
                QStringLiteral("&OK"));
            knopf(141);
            ASSERT_EQ(grafikdateiensuchen, 6);
        }
        e->nullsetzen();
        e->objektesave = true;
        Protokoll q;
        antworten(&q, QStringLiteral("&OK")); // "Bestätigen": how to load, into the empty drawing
        dateiwahl(&q, mcd);
        if (f.frage) {
            antworten(&q, QStringLiteral("ja"));
            dateiwahl(&q, QDir(neu).filePath(bildname));
        }
        knopf(132);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(q);
        platform::clearResponders();
        ASSERT_EQ(q.size(), f.frage ? 4u : 2u) << verlauf(q);
        if (f.frage) {
            EXPECT_EQ(q[2].titel, QStringLiteral("Bestätigen")) << verlauf(q);
            EXPECT_TRUE(q[2].enthaelt(QStringLiteral("Grafik-Datei "))) << verlauf(q);
            EXPECT_TRUE(q[2].enthaelt(bildname)) << verlauf(q);
            EXPECT_TRUE(q[2].enthaelt(QStringLiteral("nicht vorhanden !!"))) << verlauf(q);
            EXPECT_TRUE(q[2].enthaelt(QStringLiteral("Neues Verzeichnis definieren ?"))) << verlauf(q);
            EXPECT_EQ(q[2].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")})) << verlauf(q);
        }
        ASSERT_EQ(e->CObjektliste.count(), 2);
        const tobjekt_mincad& bild = objekt(0);
        ASSERT_TRUE(bild.bittmapp);
        EXPECT_TRUE(bild.bittmapp->geladen());
        EXPECT_DOUBLE_EQ(bild.bittmapp->getrx(), 40);
        EXPECT_DOUBLE_EQ(bild.bittmapp->getry(), 80);
        EXPECT_TRUE(objekt(1).linie);
    }
}

// The box's values saved with "&Speichern" under the editor's own settings
// file are the values of the next start of the program, each of the six.
TEST_F(CadTastenZweitDatei, TheBoxsValuesSavedAsTheSettingsFileComeBackWithTheNextStart)
{
    const QString datei = e->einstname;
    ASSERT_FALSE(datei.isEmpty());
    const Wegraeumen weg(datei);
    imdialog(
        QStringLiteral("Version"),
        [](TemplateDialog& d) {
            for (const char* k : {"&Objektname", "&x und y", "&Länge", "&Winkel"})
                d.click(steuerelement(d, QString::fromUtf8(k)));
            d.selectItem(auswahl(d, QStringLiteral("0"), 1), 3);
            d.selectItem(auswahl(d, QStringLiteral("0"), 2), 0);
            d.click(steuerelement(d, QStringLiteral("Nach Einfügen Objekte etwas &verschieben")));
            d.click(steuerelement(d, QStringLiteral("Nach Verschieben Bildschirm neu aufbauen")));
            d.click(steuerelement(d, QStringLiteral("Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen")));
        },
        QStringLiteral("&Speichern"));
    antwort::dateiwaehlen(datei);
    knopf(141);
    const QStringList z = dateizeilen(datei);
    ASSERT_GE(z.size(), 9);
    EXPECT_EQ(z[0], QStringLiteral("MiniCad Einstellungen 02"));
    EXPECT_EQ(z[1].split(QLatin1Char('\t')).value(0).trimmed(), QStringLiteral("24"));
    QStringList werte;
    for (int i = 2; i < 7; ++i)
        werte << z[i].trimmed();
    EXPECT_EQ(werte, (QStringList{"3", "0", "5", "6", "6"}));

    programmabbauen();
    grafikdateiensuchen = 5;
    programmstarten({});
    hclientfenster->sendCommand(101);
    ASSERT_TRUE(mincad);
    e = mincad;
    EXPECT_EQ(e->mitzusatzkoordangabe, 24);
    EXPECT_EQ(e->anzkoordstellen, 3);
    EXPECT_EQ(e->anzwinkstellen, 0);
    EXPECT_EQ(e->einfuegenundverschieben, 5);
    EXPECT_EQ(e->bildimmerneuaufbauen, 6);
    EXPECT_EQ(grafikdateiensuchen, 6);
}
