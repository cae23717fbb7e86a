// The title block's editor where the other title-block tests do not go: the
// capture in world coordinates, a paint stopped by a right click, a picture
// missing when a ".KPF" file is read, and the title block's own settings box
// and statistics. Then the information and settings box of the drawing
// editor: every way out but "&Abbruch" keeps what the box shows, an
// unsuitable settings file, the symbol file's names matched to the first of
// equal names, the statistics box's rows, and the status bar's read-out
// following what the box stored.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "cad/editor.h"
#include "cad/kopfeditor.h"
#include "cad/objekt.h"
#include "dialogs/diajobu.h"
#include "graphics/bittmap.h"
#include "graphics/dateigeraete.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "platform/abortpoll.h"
#include "tests/cad/cadtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <thread>

using namespace editorprogramm;
using M = platform::ClientWindow::MouseEvent;

namespace
{

void schreibedatei(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(inhalt);
}

QByteArray zeilenbytes(const QStringList& zeilen)
{
    QByteArray b;
    for (const QString& z : zeilen)
        b += z.toLatin1() + "\r\n";
    return b;
}

qint32 sichtbare(const tmincad& e)
{
    qint32 n = 0;
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
        n += e.CObjektliste.get(i)->geloescht ? 0 : 1;
    return n;
}

/// The six values the box edits, in one line: read-out bits, the two
/// decimals, paste offset, repaint after a move, picture search.
QString boxwerte(const tmincad& e)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(e.mitzusatzkoordangabe)
        .arg(e.anzkoordstellen)
        .arg(e.anzwinkstellen)
        .arg(e.einfuegenundverschieben)
        .arg(e.bildimmerneuaufbauen)
        .arg(grafikdateiensuchen);
}

/// The id of the drop-down list whose first entry is "0" (n-th of them).
int stellenliste(platform::TemplateDialog& d, int n)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::DropDownList &&
            d.itemText(id, 0) == QStringLiteral("0") && --n == 0)
            return id;
    ADD_FAILURE() << "no list of decimals";
    return 0;
}

/// The texts of the last builder dialog with their anchors, "x,y text".
QStringList anker()
{
    QStringList r;
    for (int n = 1; n <= mydiajobu->getanza(); ++n) {
        const rdiajobu& c = mydiajobu->control(n);
        r << QStringLiteral("%1,%2 %3").arg(c.x).arg(c.y).arg(c.stri.trimmed());
    }
    return r;
}

/// The program with the title block's editor shown (command 407) and the
/// sheet painted once, so that the editors know the sheet.
class KopfBoxPruef : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        suchenvorher = grafikdateiensuchen;
        ordner = platform::newTestFolder();
        befehlausfuehren(407);
        ASSERT_TRUE(kopfcad->aktiv());
        malen();
        breite = kopf().kopfbreiteinmm;
        ASSERT_GT(breite, 0);
    }
    void TearDown() override
    {
        grafikdateiensuchen = suchenvorher;
        ProgrammTest::TearDown();
    }

    static tkopcad& kopf() { return *static_cast<tkopcad*>(kopfcad); }
    static void malen()
    {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }
    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// The right margin of the sheet format (command 318) set to `wert`.
    static void rechterrand(double wert)
    {
        antwort::imDialog([wert](platform::TemplateDialog& d) {
            const int id = antwort::steuerung(d, QStringLiteral("rechts ="));
            EXPECT_TRUE(d.typeText(id + 1, QString::number(wert)));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        });
        hclientfenster->sendCommand(318);
        platform::clearResponders();
    }

    /// Queues the answer to the editor's settings box (command 141):
    /// `handeln` acts on it, then `knopf` closes it. Answers to the dialogs
    /// that follow are queued after it.
    static void box(const QString& knopf, std::function<void(platform::TemplateDialog&)> handeln = {},
                    Protokoll* p = nullptr)
    {
        antworten(p, knopf, std::move(handeln));
    }

    qint32 suchenvorher = 5;
    QString ordner;
    double breite = 0;
};

using KopfBoxPruefEditor = KopfBoxPruef;
using KopfBoxPruefEinstellungen = KopfBoxPruef;

/// The same box shown by the sheet's drawing editor (command 406).
class KopfBoxPruefBlatt : public KopfBoxPruef
{
  protected:
    void SetUp() override
    {
        KopfBoxPruef::SetUp();
        if (HasFatalFailure())
            return;
        befehlausfuehren(406);
        ASSERT_TRUE(mincad->aktiv());
        mincad->nullsetzen();
        mincad->objektesave = true;
        cadtest::testsymbole(); // "Kreuz", "Strich"
    }
    void TearDown() override
    {
        cadtest::testsymbole();
        KopfBoxPruef::TearDown();
    }
    /// A hatched triangle of the sheet's drawing; its index.
    static qint32 polygon(quint8 schraffieren, qint32 symbolnr)
    {
        tpolygon_mincad p;
        initpolygon(p);
        p.pyg.add(0, 0);
        p.pyg.add(1, 0);
        p.pyg.add(1, 1);
        p.schraffieren = schraffieren;
        p.symbolnr = symbolnr;
        return mincad->CObjektliste.addpolygon(p);
    }
    static const tpolygon_mincad& p(qint32 i) { return *mincad->CObjektliste.get(i)->polyg; }
};

using KopfBoxPruefSymbole = KopfBoxPruefBlatt;

/// A title block of its own, drawn to the drawing capture of the output
/// command.
class KopfBoxPruefErfassung : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        dateigeraeteanmelden();
        weltvorher = weltkoordinatenausgeben;
        ebenendarstellenvorher = mincadebenendarstellen;
        mincadebenendarstellen = true;
    }
    void TearDown() override
    {
        setzemincaddatei(nullptr);
        weltkoordinatenausgeben = weltvorher;
        mincadebenendarstellen = ebenendarstellenvorher;
        CadTest::TearDown();
    }
    /// What the title block's paints write to the capture.
    static QString erfasst(tkopcad& k)
    {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        setzemincaddatei(&puffer);
        grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, 1);
        pspace(0, 1, 0, 1);
        cspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
        k.paintzuerstzuletzt(false);
        k.paintzuerstzuletzt(true);
        k.paint(1);
        setzemincaddatei(nullptr);
        return QString::fromLatin1(puffer.data());
    }
    int weltvorher = 6;
    bool ebenendarstellenvorher = true;
};

} // namespace

// The title block on the capture -----------------------------------------------------

// With the capture in world coordinates the title block is left out and
// stays where it is; in sheet millimetres it is written and moved to the
// sheet's width as on the screen.
TEST_F(KopfBoxPruefErfassung, TheWorldCoordinateCaptureLeavesTheTitleBlockOutAndInPlace)
{
    tkopcad k(QStringLiteral("erfassung"), 3);
    k.mx_mx = k.my_my = 1;
    k.kopfbreiteinmm = 297;
    k.breiteinmm = 420;
    k.CObjektliste.addline(editorprogramm::linienwerte(200, 10, 290, 10));
    k.CObjektliste.addtext(editorprogramm::textwerte(210, 20, QStringLiteral("Kopftext")));

    weltkoordinatenausgeben = 5;
    EXPECT_EQ(erfasst(k).toStdString(), "");
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(0)->linie->x1, 200);
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(1)->texte->x1, 210);
    EXPECT_DOUBLE_EQ(k.kopfbreiteinmm, 297);

    weltkoordinatenausgeben = 6;
    const QString s = erfasst(k);
    EXPECT_TRUE(s.contains(QStringLiteral("Kopftext"))) << s.toStdString();
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(0)->linie->x1, 323);
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(1)->texte->x1, 333);
    EXPECT_DOUBLE_EQ(k.kopfbreiteinmm, 420);
}

// Following the sheet -------------------------------------------------------------------

// The sheet grows while a right click waits: the paint it stops may end
// anywhere, but the next paint shows every object of the title block at its
// distance from the right edge, none moved twice.
TEST_F(KopfBoxPruefEditor, APaintStoppedByARightClickMovesNoObjectTwice)
{
    kopfcad->nullsetzen();
    for (int i = 0; i < 40; ++i)
        linie(breite - 10 - 3 * i, 5, breite - 8 - 3 * i, 30, *kopfcad);
    text(breite - 140, 12, QStringLiteral("Anlage 3"), 1, *kopfcad);
    kopfcad->objektesave = true;
    malen();
    const double rand = blattrandrechts;
    rechterrand(rand + 40);
    platform::postMousePress(*hclientfenster, platform::MouseButton::Right, 3, 3);
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    malen();
    malen();
    const double b2 = kopf().kopfbreiteinmm;
    ASSERT_DOUBLE_EQ(b2, breite + 40);
    for (int i = 0; i < 40; ++i)
        ASSERT_DOUBLE_EQ(objekt(i, *kopfcad).linie->x2, b2 - 8 - 3 * i) << "line " << i;
    EXPECT_DOUBLE_EQ(objekt(40, *kopfcad).texte->x1, b2 - 140);
    rechterrand(rand);
    malen();
}

// Title-block files ----------------------------------------------------------------------

// A ".KPF" file whose picture is gone: the user declines to look for it, and
// the objects around the picture arrive complete and stand on the sheet at
// their distance from the right edge.
TEST_F(KopfBoxPruefEditor, AMissingPictureCostsNothingOfTheObjectsAroundIt)
{
    QDir(ordner).mkdir(QStringLiteral("bilder"));
    const QString bild = pfad(QStringLiteral("bilder/kachel.png"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), bild));
    const double w0 = breite - 50;
    QByteArray inhalt;
    {
        tkopcad a(QStringLiteral("a"), 3);
        a.kopfbreiteinmm = w0;
        a.CObjektliste.addline(linienwerte(w0 - 150, 5, w0 - 7, 30));
        tbittmap quelle(QStringLiteral("*"));
        quelle.setzedateiname(bild);
        ASSERT_TRUE(quelle.ladedatei(bild, 1, 100));
        quelle.rx = w0 - 60;
        quelle.ry = 20;
        quelle.rb = 20;
        quelle.rh = 10;
        a.CObjektliste.addbitmapmit(quelle);
        a.CObjektliste.addtext(textwerte(w0 - 140, 12, QStringLiteral("Anlage 3")));
        TextFileWriter w;
        w.openMemory();
        a.save(w, false);
        inhalt = w.takeBytes();
    }
    ASSERT_TRUE(QFile::remove(bild));
    const QString datei = pfad(QStringLiteral("mitbild.KPF"));
    schreibedatei(datei, inhalt);

    kopfcad->nullsetzen();
    kopfcad->objektesave = true;
    Protokoll p;
    antworten(&p, QStringLiteral("OK")); // "Wie laden ?" of an empty title block
    dateiwahl(&p, datei);
    antworten(&p, QStringLiteral("nein"));
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_TRUE(p[2].enthaelt(QStringLiteral("nicht vorhanden"))) << verlauf(p);
    // The line and the text, whatever stands for the picture between them.
    const tobjekt_mincad* l = nullptr;
    const tobjekt_mincad* t = nullptr;
    for (qint32 i = 0; i < kopfcad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = objekt(i, *kopfcad);
        EXPECT_FALSE(o.geloescht);
        if (o.istlinie())
            l = &o;
        else if (o.isttext())
            t = &o;
    }
    ASSERT_TRUE(l && t) << verlauf(p);
    malen();
    EXPECT_DOUBLE_EQ(l->linie->x1, breite - 150);
    EXPECT_DOUBLE_EQ(l->linie->x2, breite - 7);
    EXPECT_EQ(t->texte->s_s_t, QStringLiteral("Anlage 3"));
    EXPECT_DOUBLE_EQ(t->texte->x1, breite - 140);
    malen();
    EXPECT_DOUBLE_EQ(t->texte->x1, breite - 140) << "painted again, nothing drifts";
}

// A "KOPCAD0004" file with the old title-block picture: the picture arrives
// as a picture object of the same file, frame, transparency and size, moved
// with the texts and lines by the difference of the widths.
TEST_F(KopfBoxPruefEditor, AnOldFilesPictureBecomesAPictureObject)
{
    const QString bild = pfad(QStringLiteral("logo.png"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), bild));
    const double w0 = breite - 50;
    const QString datei = pfad(QStringLiteral("altbild.KPF"));
    schreibedatei(datei, zeilenbytes({"KOPCAD0004", "1", QString::number(w0),
                                      QStringLiteral("%1 20 0 3 0 0 0 0").arg(w0 - 140), "Blatt 1", "1",
                                      QStringLiteral("%1 5 %2 5 0.5 0 0 0 0").arg(w0 - 150).arg(w0 - 7),
                                      "0 0 0", "0.2 0.35 0.5", "3", bild,
                                      QStringLiteral("%1  30  25  12.5 6 5 1").arg(w0 - 60)}));
    kopfcad->nullsetzen();
    kopfcad->objektesave = true;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    dateiwahl(&p, datei);
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    EXPECT_EQ(p.size(), 2u) << "no message after the file; " << verlauf(p);
    malen();
    const tobjekt_mincad* b = nullptr;
    const tobjekt_mincad* t = nullptr;
    for (qint32 i = 0; i < kopfcad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = objekt(i, *kopfcad);
        if (o.istbitmap())
            b = &o;
        else if (o.isttext())
            t = &o;
    }
    ASSERT_EQ(sichtbare(*kopfcad), 3) << verlauf(p);
    ASSERT_TRUE(b && t) << verlauf(p);
    EXPECT_DOUBLE_EQ(t->texte->x1, breite - 140);
    const tbittmap& g = *b->bittmapp;
    EXPECT_EQ(QFileInfo(g.getdateiname()).fileName(), QStringLiteral("logo.png"));
    EXPECT_DOUBLE_EQ(g.rx, breite - 60);
    EXPECT_DOUBLE_EQ(g.ry, 30);
    EXPECT_DOUBLE_EQ(g.rb, 25);
    EXPECT_DOUBLE_EQ(g.rh, 12.5);
    EXPECT_EQ(g.getbitmaptransparent(), 6);
    EXPECT_EQ(g.getmitrahmen(), 5);
}

// A ".KPF" file whose font table holds the two stroke fonts the other way
// round from this program (its slot 1 the soil-symbol font, its slot 2 the
// standard font): added to the title block, the file's texts take the slots
// where their fonts are loaded here, the title block's own text keeps its slot.
TEST_F(KopfBoxPruefEditor, TextsOfAFileTakeTheSlotsOfTheirFontsAndOwnTextsKeepTheirs)
{
    ASSERT_TRUE(zeichensatz(1)->charsetgeladen && zeichensatz(2)->charsetgeladen);
    ASSERT_EQ(QFileInfo(zeichensatz(1)->charname).fileName().toLower(), QStringLiteral("standard.stz"));
    ASSERT_EQ(QFileInfo(zeichensatz(2)->charname).fileName().toLower(), QStringLiteral("boden.stz"));
    QStringList z;
    {
        tkopcad a(QStringLiteral("a"), 3);
        a.kopfbreiteinmm = breite;
        a.CObjektliste.addtext(textwerte(breite - 100, 10, QStringLiteral("Boden"), 1));
        a.CObjektliste.addtext(textwerte(breite - 100, 20, QStringLiteral("Standard"), 2));
        a.CObjektliste.addtext(textwerte(breite - 100, 30, QStringLiteral("Null"), 0));
        TextFileWriter w;
        w.openMemory();
        a.save(w, false);
        z = QString::fromLatin1(w.takeBytes()).split(QStringLiteral("\r\n"));
    }
    const qsizetype erster = z.indexOf(QStringLiteral("2 & 1"));
    ASSERT_GT(erster, 26);
    const qsizetype sechs = 25; // identification, 22 lines of standard values, width, count
    ASSERT_EQ(z[sechs].trimmed(), QStringLiteral("6"));
    const QStringList tabelle{"6",
                              "9",
                              "2   #",
                              "1 Nummer des Zeichensatznamens",
                              "boden.STZ",
                              "0  Artset",
                              " ",
                              "2 Nummer des Zeichensatznamens",
                              "Standard.stz",
                              "0  Artset",
                              " "};
    z = z.mid(0, sechs) + tabelle + z.mid(erster);
    const QString datei = pfad(QStringLiteral("getauscht.KPF"));
    schreibedatei(datei, z.join(QStringLiteral("\r\n")).toLatin1());

    kopfcad->nullsetzen();
    text(breite - 50, 40, QStringLiteral("eigen"), 1, *kopfcad);
    kopfcad->objektesave = true;
    Protokoll p;
    antworten(&p, QStringLiteral("Hinzu laden"));
    dateiwahl(&p, datei);
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    EXPECT_EQ(p.size(), 2u) << "no message after the file; " << verlauf(p);
    ASSERT_EQ(sichtbare(*kopfcad), 4) << verlauf(p);
    const std::pair<QString, qint32> soll[] = {{QStringLiteral("eigen"), 1},
                                               {QStringLiteral("Boden"), 2},
                                               {QStringLiteral("Standard"), 1},
                                               {QStringLiteral("Null"), 0}};
    for (qint32 i = 0; i < 4; ++i)
        EXPECT_EQ(std::pair(objekt(i, *kopfcad).texte->s_s_t, qint32(objekt(i, *kopfcad).texte->chsetnr)),
                  soll[i])
            << i;
}

// The title block's settings box ---------------------------------------------------------

// The title block's box edits the title block's own values: the sheet's
// editor keeps its own. Its settings file is proposed with the title
// block's extension, and its statistics count the title block's objects.
TEST_F(KopfBoxPruefEinstellungen, TheTitleBlocksBoxKeepsItsOwnValuesFileAndCounts)
{
    kopfcad->nullsetzen();
    linie(breite - 100, 5, breite - 10, 5, *kopfcad);
    linie(breite - 100, 5, breite - 100, 40, *kopfcad);
    text(30, 30, QStringLiteral("Blatt"), 1, *mincad);
    const QString blattvorher = boxwerte(*mincad);

    const QString datei = pfad(QStringLiteral("kopf.vrd_kpf_ini"));
    Protokoll p;
    QString titel;
    box(
        QStringLiteral("&Speichern"),
        [&titel](platform::TemplateDialog& d) {
            titel = d.title();
            d.click(steuerelement(d, QStringLiteral("&Länge")));
            d.selectItem(stellenliste(d, 1), 4);
        },
        &p);
    dateiwahl(&p, datei);
    kopfcad->werkzeugbefehl(141);
    platform::clearResponders();
    EXPECT_EQ(titel, QStringLiteral("Version: 9.00 / 10.01.2019"));
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_TRUE(p[1].vorschlag.endsWith(QStringLiteral(".vrd_kpf_ini"))) << p[1].vorschlag.toStdString();
    EXPECT_EQ(kopfcad->mitzusatzkoordangabe, 11);
    EXPECT_EQ(kopfcad->anzkoordstellen, 4);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readLine().trimmed(), QByteArray("MiniCad Einstellungen 02"));
    EXPECT_EQ(boxwerte(*mincad), blattvorher) << "the sheet's editor keeps its own values";

    QStringList zeilen;
    p.clear();
    box(QStringLiteral("&Statistik"), {}, &p);
    antworten(&p, QStringLiteral("&OK"), [&zeilen](platform::TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Text)
                zeilen << d.text(id);
    });
    kopfcad->werkzeugbefehl(141);
    platform::clearResponders();
    ASSERT_EQ(zeilen.size(), 8) << verlauf(p);
    EXPECT_EQ(zeilen[0], QStringLiteral("2 Objekte insgesamt"));
    EXPECT_EQ(zeilen[1], QStringLiteral("2 Linien-Objekte"));
    EXPECT_EQ(zeilen[2], QStringLiteral("0 Text-Objekte"));
}

// What the box stores decides the status bar's read-out while the mouse
// moves over the title block: x and y alone with three decimals; then only
// the length and the angle of a line being drawn, with one decimal for the
// length and two for the angle.
TEST_F(KopfBoxPruefEinstellungen, TheReadOutShowsWhatTheBoxStored)
{
    box(QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.click(steuerelement(d, QStringLiteral("&Objektname"))); // ticked at first
        d.selectItem(stellenliste(d, 1), 3);
    });
    kopfcad->werkzeugbefehl(141);
    platform::clearResponders();
    ASSERT_EQ(kopfcad->mitzusatzkoordangabe, 2);
    hclientfenster->sendMouse(M::Move, 300, 250);
    const QString xy = hhauptfenster->statusText(1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ x/y\\[mm\\]: -?\\d+\\.\\d{3} / -?\\d+\\.\\d{3}$"))
                    .match(xy)
                    .hasMatch())
        << xy.toStdString();

    box(QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        for (const char* k : {"&x und y", "&Länge", "&Winkel"})
            d.click(steuerelement(d, QString::fromUtf8(k)));
        d.selectItem(stellenliste(d, 1), 1);
        d.selectItem(stellenliste(d, 2), 2);
    });
    kopfcad->werkzeugbefehl(141);
    platform::clearResponders();
    ASSERT_EQ(kopfcad->mitzusatzkoordangabe, 24);
    kopfcad->werkzeugbefehl(110); // the line tool
    hclientfenster->sendMouse(M::LeftDown, 200, 300);
    hclientfenster->sendMouse(M::Move, 260, 300);
    hclientfenster->sendMouse(M::Move, 320, 300);
    const QString band = hhauptfenster->statusText(1);
    hclientfenster->sendMouse(M::LeftUp, 320, 300);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^ L:\\d+\\.\\d W:-?\\d+\\.\\d{2}°$")).match(band).hasMatch())
        << band.toStdString();
}

// The drawing editor's box ------------------------------------------------------------------

// Every button that closes the box, but "&Abbruch", stores the box's values
// before it acts, even when the file dialog it opens is cancelled.
TEST_F(KopfBoxPruefBlatt, EveryWayOutButCancelStoresTheBoxFirst)
{
    const auto umstellen = [](platform::TemplateDialog& d) {
        d.click(steuerelement(d, QStringLiteral("&Objektname")));
        d.click(steuerelement(d, QStringLiteral("&dx und dy")));
        d.selectItem(stellenliste(d, 1), 4);
        d.selectItem(stellenliste(d, 2), 0);
        d.click(steuerelement(d, QStringLiteral("Nach Einfügen Objekte etwas &verschieben")));
        d.click(steuerelement(d, QStringLiteral("Nach Verschieben Bildschirm neu aufbauen")));
        d.click(
            steuerelement(d, QStringLiteral("Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen")));
    };
    const struct {
        const char* knopf;
        bool dateidialog;
        const char* danach;
    } faelle[] = {{"&Abbruch", false, "3 2 1 6 5 5"},
                  {"&OK", false, "6 4 0 5 6 6"},
                  {"&Speichern", true, "6 4 0 5 6 6"},
                  {"&Laden", true, "6 4 0 5 6 6"},
                  {"Neue Symbol-Datei laden", true, "6 4 0 5 6 6"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        mincad->mitzusatzkoordangabe = 3;
        mincad->anzkoordstellen = 2;
        mincad->anzwinkstellen = 1;
        mincad->einfuegenundverschieben = 6;
        mincad->bildimmerneuaufbauen = 5;
        grafikdateiensuchen = 5;
        Protokoll p;
        box(QString::fromUtf8(f.knopf), umstellen, &p);
        if (f.dateidialog)
            dateiwahl(&p, QString());
        mincad->werkzeugbefehl(141);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
        EXPECT_EQ(boxwerte(*mincad).toStdString(), f.danach) << verlauf(p);
    }
}

// "&Laden" on a file that is no settings file says so and keeps what the box
// stored.
TEST_F(KopfBoxPruefBlatt, LoadingAFileThatIsNoSettingsFileSaysUnsuitable)
{
    const QString datei = pfad(QStringLiteral("falsch.vrd_mcd_ini"));
    schreibedatei(datei, zeilenbytes({"MiniCad Standatderte 01", "31", "6", "6", "5", "6", "6", "6", "6"}));
    Protokoll p;
    box(
        QStringLiteral("&Laden"), [](platform::TemplateDialog& d) { d.selectItem(stellenliste(d, 1), 5); },
        &p);
    dateiwahl(&p, datei);
    antworten(&p, QString());
    mincad->werkzeugbefehl(141);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(p[2].titel, QStringLiteral("Fehler")) << verlauf(p);
    EXPECT_TRUE(p[2].enthaelt(QStringLiteral("Datei ungeeignet !"))) << verlauf(p);
    EXPECT_EQ(boxwerte(*mincad), QStringLiteral("3 5 1 6 5 %1").arg(grafikdateiensuchen));
}

// The statistics box: each count before its label, one row each at the
// places the user knows, "&OK" below; an empty drawing reads 0 everywhere.
TEST_F(KopfBoxPruefBlatt, TheStatisticsBoxHasARowForEachKind)
{
    Protokoll p;
    box(QStringLiteral("&Statistik"), {}, &p);
    antworten(&p, QStringLiteral("&OK"));
    mincad->werkzeugbefehl(141);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Statistik"));
    EXPECT_EQ(anker(),
              (QStringList{QStringLiteral("0,0 0 Objekte insgesamt"), QStringLiteral("0,28 0 Linien-Objekte"),
                           QStringLiteral("0,48 0 Text-Objekte"), QStringLiteral("0,68 0 Grafik-Objekte"),
                           QStringLiteral("0,88 0 Polygon-Objekte"), QStringLiteral("0,108 0 Bezier-Objekte"),
                           QStringLiteral("0,128 0 Tabellen-Objekte"),
                           QStringLiteral("0,148 0 Diagramm-Objekte"), QStringLiteral("0,184 &OK")}))
        << anker().join(u'/').toStdString();
}

// The box explains how drawing starts, in six lines above the read-out's
// check boxes, which stand in two rows.
TEST_F(KopfBoxPruefBlatt, TheBoxExplainsTheSymbolsAndTheShiftKey)
{
    box(QStringLiteral("&OK"));
    mincad->werkzeugbefehl(141);
    platform::clearResponders();
    const QStringList a = anker();
    for (const char* t :
         {"0,0 Informationen über die Bedeutung der Symbole erhalten Sie,",
          "0,20 wenn Sie mit der Maus einen Moment über dem Symbol verweilen.",
          "0,40 Zeichenaktionen leiten Sie ein, wenn Sie parallel zum Drücken",
          "0,60 der linken Maustaste die [Umschalt]-Taste (Shifttaste).",
          "0,80 gedrückt halten. Sie können Zeichenaktionen auch ohne",
          "0,100 Shifttaste einleiten, wenn das entsprechende Symbol aktiviert ist.", "0,156 &Objektname",
          "150,156 &x und y", "0,184 &dx und dy", "150,184 &Länge", "300,184 &Winkel",
          "0,212 Anzahl Stellen (Koordinaten):", "0,240 Anzahl Stellen (Winkel):",
          "0,288 Nach Einfügen Objekte etwas &verschieben", "0,316 Nach Verschieben Bildschirm neu aufbauen",
          "0,344 Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen", "0,392 Neue Symbol-Datei laden",
          "0,448 &Laden", "150,448 &Speichern"})
        EXPECT_TRUE(a.contains(QString::fromUtf8(t))) << t << "\n" << a.join(u'\n').toStdString();
}

// A new symbol file: a polygon's symbol is found by its name, the first of
// two equal names wins; a hatching kind below the symbol kinds keeps its
// kind and loses the number. A file that is no symbol file changes nothing.
TEST_F(KopfBoxPruefSymbole, TheFirstOfEqualNamesWinsAndAForeignFileChangesNothing)
{
    const qint32 kreuz = polygon(6, 1), strich = polygon(4, 2), gekreuzt = polygon(3, 1);
    const QString neu = pfad(QStringLiteral("neu.syb"));
    schreibedatei(neu, zeilenbytes({"Symbol V. 2", "4", "Punkt", "10 10", "1", "5 5 5 6", "Strich", "10 4",
                                    "1", "0 2 10 2", "Kreuz", "10 10", "1", "0 0 10 10", "Kreuz", "10 10",
                                    "1", "0 10 10 0"}));
    box(QStringLiteral("Neue Symbol-Datei laden"));
    dateiwahl(nullptr, neu);
    mincad->werkzeugbefehl(141);
    platform::clearResponders();
    ASSERT_EQ(symbolliste().count(), 4);
    EXPECT_EQ(std::tuple(p(kreuz).schraffieren, p(kreuz).symbolnr), std::tuple(quint8(6), 3));
    EXPECT_EQ(std::tuple(p(strich).schraffieren, p(strich).symbolnr), std::tuple(quint8(4), 2));
    EXPECT_EQ(std::tuple(p(gekreuzt).schraffieren, p(gekreuzt).symbolnr), std::tuple(quint8(3), 0));

    const QString fremd = pfad(QStringLiteral("fremd.syb"));
    schreibedatei(fremd, zeilenbytes({"Symbol V. 3", "1", "Kreuz", "10 10", "1", "0 0 10 10"}));
    box(QStringLiteral("Neue Symbol-Datei laden"));
    dateiwahl(nullptr, fremd);
    mincad->werkzeugbefehl(141);
    platform::clearResponders();
    EXPECT_EQ(symbolliste().count(), 4);
    EXPECT_EQ(std::tuple(p(kreuz).schraffieren, p(kreuz).symbolnr), std::tuple(quint8(6), 3));
    EXPECT_EQ(std::tuple(p(strich).schraffieren, p(strich).symbolnr), std::tuple(quint8(4), 2));
}
