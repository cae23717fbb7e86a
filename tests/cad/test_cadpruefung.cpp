// The free drawing in and out of files, as the user meets it: the tool
// window's "speichern" and "laden" with their dialogs answered, the drawing
// inside the saved document, and DXF files read through "DXF-Import" with
// its settings, file dialog and report. Broken and oversized files, cancelled
// dialogs and targets that cannot be written must cost nothing of the
// drawing that is open, and say what went wrong.
#include "app/dokument.h"
#include "base/dateien.h"
#include "cad/objekt.h"
#include "dxf/dxffarbe.h"
#include "dxf/minicaddxf.h"
#include "tests/cad/cadtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <functional>

using namespace editorprogramm;

namespace
{

// An unreadable or missing file gives the same empty array as an empty file, so a test that
// compares contents first asserts that the result is not empty. Otherwise two missing files would
// pass as equal.
QByteArray dateiinhalt(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// ASSERT_TRUE leaves only this helper: the test is marked as failed but goes on. Truncate matters
// because the loops reuse one file name, and the tail of a longer earlier case must not stay
// behind a shorter one. The QFile closes when it goes out of scope, so the bytes are on disk
// before the program opens the file.
void schreibedatei(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(inhalt);
}

/// What the drawing holds, object by object, without touching its state:
/// each object's own block and its layer.
QByteArray objektbloecke(const tmincad& e, qint32 bis = -1)
{
    // The blocks go into a writer in memory, so the comparison needs no file and leaves the saved
    // flag of the drawing alone. Two drawings are equal for the tests when these bytes are equal.
    TextFileWriter w;
    w.openMemory();
    // `bis` counts positions in the list, not visible objects. With 3 the first three entries are
    // looked at, and a deleted one among them still uses up its position. A negative value takes
    // the whole list, and a value beyond the end is cut to the count.
    const qint32 n = bis < 0 ? e.CObjektliste.count() : std::min(bis, e.CObjektliste.count());
    for (qint32 i = 0; i < n; ++i) {
        const tobjekt_mincad& o = *e.CObjektliste.get(i);
        // Deleted objects stay in the list with their flag set. Leaving them out lets a drawing
        // match its earlier state after an undo or a replacing import, even if the list has become
        // longer.
        if (o.geloescht)
            continue;
        // The layer gets a line of its own, so that two drawings with the same shapes on different
        // layers come out unequal.
        w.writeLine(QStringLiteral("Ebene ") + QString::number(o.ebene));
        o.mywrite(w);
    }
    return w.takeBytes();
}

// Counts what is not deleted, while CObjektliste.count() also counts flagged entries. After a load
// or import that replaces the drawing the two can differ, so the tests use this one for how many
// objects are there. Whether a layer is shown plays no part.
qint32 sichtbare(const tmincad& e)
{
    qint32 n = 0;
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
        n += e.CObjektliste.get(i)->geloescht ? 0 : 1;
    return n;
}

/// Every coordinate of the drawing is a finite number.
bool allesendlich(const tmincad& e)
{
    // Looks at both ends of lines, at the position and size of texts and at the points of
    // polygons. An object carries its data behind the pointer of its kind, so each pointer is
    // tested before it is followed. An empty drawing counts as finite.
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *e.CObjektliste.get(i);
        if (o.geloescht)
            continue;
        if (o.linie && !(std::isfinite(o.linie->x1) && std::isfinite(o.linie->y1) &&
                         std::isfinite(o.linie->x2) && std::isfinite(o.linie->y2)))
            return false;
        if (o.texte && !(std::isfinite(o.texte->x1) && std::isfinite(o.texte->y1) &&
                         std::isfinite(double(o.texte->gross))))
            return false;
        // Polygon points are numbered from 1 to getanz(), so the loop includes the upper bound and
        // leaves index 0 out.
        if (o.polyg)
            for (qint32 k = 1; k <= o.polyg->pyg.getanz(); ++k)
                if (!std::isfinite(o.polyg->pyg.x[size_t(k)]) || !std::isfinite(o.polyg->pyg.y[size_t(k)]))
                    return false;
    }
    return true;
}

// Joins the lines with CR LF and ends the last one too, so an empty last entry, as in
// polygonblock(), still becomes a line. Latin-1 gives each character one byte; fixtures must stay
// within that set, because others would be replaced without notice.
QByteArray z(const QStringList& zeilen) { return zeilen.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"; }

// Object blocks of the drawing files, written as the file form lays them out.
QStringList linienblock(double x1, double y1, double x2, double y2, int ebene = 1)
{
    // An object block starts with "kind & layer", then the number of lines that follow, then those
    // lines. Here that is one line of values, so the second entry is 1. The other block builders
    // keep the same rule, and a wrong number would shift everything after the block.
    return {QStringLiteral("1 & %1").arg(ebene), QStringLiteral("1"),
            QStringLiteral("%1 %2 %3 %4 0.20000 0 0 0 0 5.00 0 0 20").arg(x1).arg(y1).arg(x2).arg(y2)};
}
QStringList linienblocktext(const QString& werte)
{
    // Takes the line of values as raw text, because linienblock() formats real doubles and could
    // not produce an entry such as "1e999", which no double holds.
    return {QStringLiteral("1 & 1"), QStringLiteral("1"), werte};
}
QStringList textblock(const QString& s)
{
    return {QStringLiteral("2 & 1"), QStringLiteral("2"), QStringLiteral("10 20 0 3.00 0 0 0 0 1"), s};
}
QStringList tabellenblock(int spalten, int zeilen)
{
    // The line count is made of 19 fixed lines, two heading lines per column and one line per
    // cell: 19 + spalten * (zeilen + 2). For 8 columns and 20 rows that is 19 + 8 * 22 = 195.
    // Whoever adds a line here must raise the 19 with it.
    QStringList b = {QStringLiteral("7 & 1"),   QString::number(19 + spalten * (zeilen + 2)),
                     QStringLiteral("100"),     QStringLiteral("120"),
                     QString::number(spalten),  QStringLiteral("-1"),
                     QStringLiteral("-1"),      QStringLiteral("-1"),
                     QStringLiteral("-1"),      QStringLiteral("1"),
                     QStringLiteral("6"),       QString::number(zeilen),
                     QStringLiteral("Tabelle"), QStringLiteral("2"),
                     QStringLiteral("6"),       QStringLiteral("2.5"),
                     QStringLiteral("2.5")};
    // These four lines are part of the 19: fifteen stand in the list above after the count, and
    // four come from here.
    for (int i = 0; i < 4; ++i)
        b << QStringLiteral("0 0 0");
    for (int j = 1; j <= spalten; ++j)
        b << QStringLiteral("K%1").arg(j) << QStringLiteral("[m]");
    // The first column holds the row number and the others a text with row and column, so each row
    // adds exactly `spalten` lines, as the count above expects.
    for (int i = 1; i <= zeilen; ++i) {
        b << QString::number(i);
        for (int j = 2; j <= spalten; ++j)
            b << QStringLiteral("w%1.%2").arg(i).arg(j);
    }
    return b;
}
QStringList diagrammblock(int werte)
{
    // Fourteen lines follow the count before the values begin, the last of them the number of
    // values, so the block announces 14 + werte. With 100 values that is 114. The case "negative
    // anzahl" further down spells out the same layout by hand with -4 values and therefore
    // announces 10.
    QStringList b = {
        QStringLiteral("8 & 1"),       QString::number(14 + werte),   QStringLiteral("-1 -1 -1 -1 25"),
        QStringLiteral("Diagramm"),    QStringLiteral("q"),           QStringLiteral("10 100"),
        QStringLiteral("30 50 1"),     QStringLiteral("0 0 10 1"),    QStringLiteral("0 0 10 1"),
        QStringLiteral("0 0 0 0.2"),   QStringLiteral("1 0 5"),       QStringLiteral("5 5"),
        QStringLiteral("200 200 200"), QStringLiteral("255 255 255"), QStringLiteral("1"),
        QString::number(werte)};
    for (int i = 1; i <= werte; ++i)
        b << QStringLiteral("%1 %2").arg(i * 0.1).arg(i % 10);
    return b;
}
QStringList polygonblock(int punkte)
{
    // Eight lines besides the points: seven up to and including the number of points, and the
    // empty symbol line at the end. 5000 points therefore announce 5008 lines.
    QStringList b = {
        QStringLiteral("4 & 1"),      QString::number(8 + punkte),    QStringLiteral("255 255 255"),
        QStringLiteral("0 0 0 0.1"),  QStringLiteral("0 0 0 0.3"),    QStringLiteral("0 1 ## 5"),
        QStringLiteral("6 0 5 20 x"), QStringLiteral("0 45 1 2 0.5"), QString::number(punkte)};
    // The points run round a circle of radius 5 about (10, 10) in steps of 0.01 radian, starting
    // at (15, 10). However many are asked for, they stay small and finite, so a polygon case can
    // only stand out by its number of points.
    for (int i = 0; i < punkte; ++i)
        b << QStringLiteral("%1 %2").arg(10 + std::cos(i * 0.01) * 5).arg(10 + std::sin(i * 0.01) * 5);
    b << QString(); // no symbol
    return b;
}

/// DXF text from group pairs.
QByteArray dxf(const QStringList& paare) { return z(paare); }
QStringList entitaeten(const QStringList& e)
{
    // DXF is read in pairs of lines, a group code and then its value. The entities passed in must
    // therefore have an even number of entries, or every pair after them would be read the wrong
    // way round. The frame adds the section start before them and ENDSEC and EOF after them.
    return QStringList{QStringLiteral("0"), QStringLiteral("SECTION"), QStringLiteral("2"),
                       QStringLiteral("ENTITIES")} +
           e +
           QStringList{QStringLiteral("0"), QStringLiteral("ENDSEC"), QStringLiteral("0"),
                       QStringLiteral("EOF")};
}
QStringList dxflinie(double x1, double y1, double x2, double y2, const QString& layer = QStringLiteral("0"),
                     int farbe = -1)
{
    // A negative `farbe` leaves group 62 out, which in DXF means that the line takes the colour of
    // its layer. With a value the line has a colour of its own. The import test needs both forms.
    QStringList l = {QStringLiteral("0"), QStringLiteral("LINE"), QStringLiteral("8"), layer};
    if (farbe >= 0)
        l << QStringLiteral("62") << QString::number(farbe);
    // Seventeen significant digits bring a double back unchanged from its text, so the tests can
    // look for the very coordinates they wrote, and extreme values such as 1e300 reach the reader
    // as they are.
    l << QStringLiteral("10") << QString::number(x1, 'g', 17) << QStringLiteral("20")
      << QString::number(y1, 'g', 17) << QStringLiteral("11") << QString::number(x2, 'g', 17)
      << QStringLiteral("21") << QString::number(y2, 'g', 17);
    return l;
}

// Fixture of all tests here. The symbol list, the layer names and the DXF settings live outside
// the editor object and would outlast a test, so they are copied at the start and put back at the
// end. Every file goes into a folder of its own for the test.
class Cadpruefung : public EditorTest
{
  protected:
    // The order matters: the symbols and layer names are copied before anything touches them, and
    // testsymbole() comes only after the copy of the list. Copied later, the test symbols would be
    // put back as if they were the earlier state.
    void vordemeditor() override
    {
        symbolevorher = symbolliste();
        cadtest::testsymbole();
        namenvorher = ebenennamen;
        tminicaddxf& d = minicaddxf();
        // The position in this array is the only link between a setting and its value. TearDown()
        // reads them back by index, so a new or moved setting must be changed in both places.
        dxfvorher = {d.dxfvoll, d.dxfunten, d.dxflinks, d.mitstandardfarbelinien, d.mitstandardfarbetexte};
        ordner = platform::newTestFolder();
    }
    // The shared state is put back first and the base class is torn down last, so the fixture is
    // still complete while the assignments run.
    void TearDown() override
    {
        tminicaddxf& d = minicaddxf();
        d.dxfvoll = dxfvorher[0];
        d.dxfunten = dxfvorher[1];
        d.dxflinks = dxfvorher[2];
        d.mitstandardfarbelinien = dxfvorher[3];
        d.mitstandardfarbetexte = dxfvorher[4];
        ebenennamen = namenvorher;
        symbolliste() = symbolevorher;
        EditorTest::TearDown();
    }

    // Builds the path only and creates nothing. The test of failed saves relies on this for
    // "fehlt/zeichnung.mcd", whose folder must not exist.
    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// A small drawing: two lines and a text on layers 1, 2 and 5, saved.
    void kleinezeichnung()
    {
        // Starting from an empty drawing puts the three objects at positions 0, 1 and 2. The tests
        // rely on this when they compare the first three entries or take 3 off the number of
        // visible objects. The flag set at the end keeps the warning about unsaved data away, for
        // which laden() has no answer ready.
        mincad->nullsetzen();
        aufebene(linie(10, 10, 50, 30), 1);
        aufebene(linie(20, 40, 60, 40), 2);
        aufebene(text(30, 30, QStringLiteral("Bestand")), 5);
        mincad->objektesave = true;
    }

    /// "speichern" (command 133) with the save dialog answered by `datei`.
    void speichern(Protokoll& p, const QString& datei)
    {
        // The answer must be queued before the command, because the dialog opens and closes inside
        // werkzeugbefehl(). A null QString cancels the dialog. Answers left over are not cleared
        // here, so the caller can check with pendingResponders() that the dialog really appeared.
        dateiwahl(&p, datei);
        mincad->werkzeugbefehl(133);
    }

    /// "laden" (command 132): the "Bestätigen" dialog closed by `knopf`
    /// after `vorher`, then the open dialog answered by `datei`; boxes
    /// after it are answered with their last button.
    void laden(Protokoll& p, const QString& knopf, const QString& datei,
               std::function<void(platform::TemplateDialog&)> vorher = {}, int boxenDanach = 3)
    {
        // Answers are used in the order they are queued, so this must be the order of the dialogs:
        // first the load dialog, then the file dialog, then the boxes. A test that expects the
        // warning about unsaved data queues its answer before calling laden().
        antworten(&p, knopf, std::move(vorher));
        dateiwahl(&p, datei);
        // These answers are a reserve for messages whose number the test does not know. A sound
        // file uses none of them.
        for (int i = 0; i < boxenDanach; ++i)
            antworten(&p, QString());
        mincad->werkzeugbefehl(132);
        // Throws away the unused reserve, which would otherwise answer the first dialogs of the
        // next command.
        platform::clearResponders();
    }

    /// "DXF-Import" (command 131) with `frage` answering "Wie laden ?" when
    /// the drawing has objects, the settings with the standard colours off,
    /// the file, and the report closed by `knopf` with the three
    /// adjustments set as given.
    void dxfimport(Protokoll& p, const QString& datei, const QString& frage = QStringLiteral("hinzu"),
                   const QString& knopf = QStringLiteral("OK"), bool voll = false, bool unten = false,
                   bool links = false, int boxenvorbericht = 0)
    {
        // The question comes only when the drawing has objects. Queued for an empty drawing, its
        // answer would meet the settings dialog instead, and all later answers would be one dialog
        // too early.
        if (sichtbare(*mincad) > 0)
            antworten(&p, frage);
        // Unticks up to three controls of the name "verwenden", where an id of 0 means there is no
        // such control. With the standard colours off, lines and texts keep the colours of the
        // file, which the colour checks of the import test need.
        antworten(&p, QStringLiteral("OK"), [](platform::TemplateDialog& d) {
            for (int n = 1; n <= 3; ++n)
                if (const int id = antwort::steuerung(d, QStringLiteral("verwenden"), n))
                    d.setChecked(id, false);
        });
        dateiwahl(&p, datei);
        // Some imports show a message before the report. Each needs an answer of its own here, or
        // the answer meant for the report would be spent on it.
        for (int i = 0; i < boxenvorbericht; ++i)
            antworten(&p, QString());
        antworten(&p, knopf, [=](platform::TemplateDialog& d) {
            const struct {
                const char16_t* text;
                bool an;
            } schalter[] = {{u"DXF-Daten voll einpassen", voll},
                            {u"DXF-Daten an unteren Bildrand", unten},
                            {u"DXF-Daten an linken Bildrand", links}};
            // Each switch is set explicitly, to off as well as to on, so an import does not depend
            // on what an earlier one in the same test left behind.
            for (const auto& s : schalter)
                if (const int id = steuerelement(d, QString::fromUtf16(s.text)))
                    d.setChecked(id, s.an);
        });
        mincad->werkzeugbefehl(131);
        platform::clearResponders();
    }

    TSymbolliste symbolevorher;
    // Layers are numbered from 1 to kMincadEbenen, hence one entry more than there are layers.
    std::array<QString, kMincadEbenen + 1> namenvorher;
    std::array<qint32, 5> dxfvorher{};
    QString ordner;
};

/// The box or dialog whose text or title holds `s`.
bool gezeigt(const Protokoll& p, const QString& s)
{
    for (const Gezeigt& g : p)
        if (g.enthaelt(s))
            return true;
    return false;
}

/// The boxes shown after the file dialog.
std::vector<Gezeigt> nachdatei(const Protokoll& p)
{
    // Collects what came after the first file dialog and leaves that dialog itself out. This
    // separates messages about the file from the questions before it, such as the load dialog. If
    // no file dialog was shown the result is empty, and the tests that demand a message then fail.
    std::vector<Gezeigt> r;
    bool danach = false;
    for (const Gezeigt& g : p) {
        if (danach)
            r.push_back(g);
        if (g.art == platform::ModalKind::FileDialog)
            danach = true;
    }
    return r;
}

// Passed to laden() as the step before its button is pressed: the objects keep the layers stored
// in the file, and the layer names are loaded as well. The controls are found by their text, the
// first one only by how it begins, so ids may change without breaking the tests.
void ebeneuebernehmen(platform::TemplateDialog& d)
{
    for (int id : d.ids()) {
        const QString t = lesbar(d.text(id));
        if (t.startsWith(QStringLiteral("Auf Zeichenebene")))
            d.setChecked(id, false);
        if (t == QStringLiteral("Ebenen übernehmen") ||
            t == QStringLiteral("Ebenenbezeichnung auch laden, wenn vorhanden"))
            d.setChecked(id, true);
    }
}

} // namespace

// Drawing files ------------------------------------------------------------------

TEST_F(Cadpruefung, SavedDrawingFileLoadsBackEveryKindWithItsLayersAndLayerNames)
{
    // The picture is copied into the test folder, so the picture object refers to a file that this
    // test owns and that exists while the drawing is saved and loaded.
    const QString bild = pfad(QStringLiteral("kachel.png"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), bild));
    mincad->nullsetzen();
    cadtest::allearten(mincad->CObjektliste, bild);
    const qint32 anzahl = mincad->CObjektliste.count();
    // Guards the test itself: with only a few objects the round trip would prove little about
    // every kind.
    ASSERT_GT(anzahl, 30);
    // Spreads the objects over the layers in turn, starting with layer 1 for object 0. After
    // kMincadEbenen objects it begins again, so no object gets layer 0.
    for (qint32 i = 0; i < anzahl; ++i)
        objekt(i).ebene = 1 + i % kMincadEbenen;
    ebenennamen[4] = QStringLiteral("Baugrube Süd");
    ebenennamen[17] = QStringLiteral("Leitungen");
    // Marked as unsaved on purpose. Only then does gesichert() after the command show that the
    // save itself set the flag.
    mincad->objektesave = false;
    const QByteArray objektevorher = objektbloecke(*mincad);

    Protokoll p;
    const QString datei = pfad(QStringLiteral("alles.mcd"));
    speichern(p, datei);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    const QByteArray gespeichert = dateiinhalt(datei);
    ASSERT_FALSE(gespeichert.isEmpty()) << verlauf(p);
    EXPECT_TRUE(gespeichert.startsWith("MINCAD0005\t"));
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("\tBaugrube Süd\t").toLatin1()));
    EXPECT_TRUE(mincad->gesichert()) << "a drawing saved to its file is saved";
    EXPECT_EQ(objektbloecke(*mincad), objektevorher) << "saving changes nothing of the drawing";

    // Clearing the drawing is not enough: the two layer names are also overwritten, one with
    // another text and one with nothing. Otherwise names still in memory would look as if the file
    // had brought them back.
    mincad->nullsetzen();
    ebenennamen[4] = QStringLiteral("anders");
    ebenennamen[17] = QString();
    p.clear();
    // On an empty drawing the load dialog is closed with "OK"; the choice between "Neu laden" and
    // "Hinzu laden" is used where objects are present. No boxes are expected after the file
    // dialog, hence the 0.
    laden(p, QStringLiteral("OK"), datei, ebeneuebernehmen, 0);
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(mincad->CObjektliste.count(), anzahl) << verlauf(p);
    EXPECT_EQ(objektbloecke(*mincad), objektevorher) << "every object and its layer come back";
    EXPECT_EQ(ebenennamen[4].toStdString(), "Baugrube Süd");
    EXPECT_EQ(ebenennamen[17].toStdString(), "Leitungen");
    EXPECT_TRUE(mincad->gesichert());
    // Saved again, the file is the same byte for byte.
    const QString nochmal = pfad(QStringLiteral("nochmal.mcd"));
    // Comparing bytes also catches what the comparison of objects cannot see, such as the values
    // in the header or the order in which things are written.
    p.clear();
    speichern(p, nochmal);
    EXPECT_EQ(dateiinhalt(nochmal), gespeichert);
}

TEST_F(Cadpruefung, LoadingOntoTheDrawingLayerAddsBesideTheDrawingOrReplacesIt)
{
    kleinezeichnung();
    Protokoll p;
    const QString datei = pfad(QStringLiteral("klein.mcd"));
    speichern(p, datei);
    ASSERT_TRUE(QFileInfo::exists(datei)) << verlauf(p);
    const QByteArray vorher = objektbloecke(*mincad);

    // "Hinzu laden" onto drawing layer 7: the drawing stays, three objects
    // more, all on layer 7.
    mincad->aktu_zeichenebene = 7;
    p.clear();
    laden(
        p, QStringLiteral("Hinzu laden"), datei,
        [](platform::TemplateDialog& d) {
            // The opposite of ebeneuebernehmen(): everything goes to the current drawing layer,
            // and the stored layers 1, 2 and 5 must not win over layer 7.
            for (int id : d.ids())
                if (lesbar(d.text(id)).startsWith(QStringLiteral("Auf Zeichenebene")))
                    d.setChecked(id, true);
                else if (lesbar(d.text(id)) == QStringLiteral("Ebenen übernehmen"))
                    d.setChecked(id, false);
        },
        0);
    // Three objects from before and three from the file. The new ones are appended, so they stand
    // at positions 3 to 5, while positions 0 to 2 keep their own layers.
    ASSERT_EQ(sichtbare(*mincad), 6) << verlauf(p);
    for (qint32 i = 3; i < 6; ++i)
        EXPECT_EQ(objekt(i).ebene, 7) << i;
    EXPECT_EQ(objekt(0).ebene, 1);
    EXPECT_EQ(objekt(2).ebene, 5);

    // "Neu laden" with the stored layers: the drawing is the file's again.
    mincad->objektesave = true;
    p.clear();
    // The saved flag was set by hand just before, since laden() has no answer for the warning.
    // Replacing must leave the 3 objects of the file, not 6 and not 9, and on layers 1, 2 and 5
    // again.
    laden(p, QStringLiteral("Neu laden"), datei, ebeneuebernehmen, 0);
    EXPECT_EQ(sichtbare(*mincad), 3) << verlauf(p);
    EXPECT_EQ(objektbloecke(*mincad), vorher);
}

TEST_F(Cadpruefung, SavingWithASelectionWritesOnlyTheSelectedObjectsWhenAsked)
{
    mincad->nullsetzen();
    // Line i starts at x = 10 * i and lies on layer 1 + i, so each object can be recognised after
    // loading. Selecting positions 1 and 3 must bring back the lines from x = 10 on layer 2 and
    // from x = 30 on layer 4.
    for (int i = 0; i < 5; ++i)
        aufebene(linie(10 * i, 0, 10 * i + 5, 5), 1 + i);
    const QByteArray alle = objektbloecke(*mincad);
    auswaehlen({1, 3});
    const QString datei = pfad(QStringLiteral("auswahl.mcd"));

    // "nein": nothing is written.
    Protokoll p;
    antworten(&p, QStringLiteral("nein"));
    mincad->werkzeugbefehl(133);
    platform::clearResponders();
    // One entry in the record means that after "nein" not even the file dialog appeared.
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Alle ausgewählten Objekte speichern ?"))) << verlauf(p);
    EXPECT_FALSE(QFileInfo::exists(datei));

    // "ja": the two selected objects, count 3 with the font table.
    p.clear();
    antworten(&p, QStringLiteral("ja"));
    dateiwahl(&p, datei);
    mincad->werkzeugbefehl(133);
    platform::clearResponders();
    // Splitting at the line feed leaves the carriage return at the end of each piece, which is why
    // the count is trimmed before it is compared.
    const QList<QByteArray> zeilen = dateiinhalt(datei).split('\n');
    // Makes sure that line index 23 exists before it is read. That line holds the number of
    // objects, and the font table counts as one of them: 2 selected objects + 1 = 3.
    ASSERT_GT(zeilen.size(), 24) << verlauf(p);
    EXPECT_EQ(zeilen[23].trimmed().toStdString(), "3");
    EXPECT_EQ(objektbloecke(*mincad), alle) << "the drawing keeps every object";

    mincad->nullsetzen();
    p.clear();
    laden(p, QStringLiteral("OK"), datei, ebeneuebernehmen, 0);
    ASSERT_EQ(sichtbare(*mincad), 2) << verlauf(p);
    EXPECT_DOUBLE_EQ(objekt(0).linie->x1, 10);
    EXPECT_EQ(objekt(0).ebene, 2);
    EXPECT_DOUBLE_EQ(objekt(1).linie->x1, 30);
    EXPECT_EQ(objekt(1).ebene, 4);
}

TEST_F(Cadpruefung, CancellingAnyStepOfLoadingOrSavingKeepsTheDrawingAsItIs)
{
    kleinezeichnung();
    // The unsaved state is part of what is tested: each cancelled step must leave the objects and
    // also this flag as they were.
    mincad->objektesave = false;
    const QByteArray vorher = objektbloecke(*mincad);
    const QString datei = pfad(QStringLiteral("gut.mcd"));
    {
        // Another drawing in a file to load.
        tmincad andere(QStringLiteral("andere"), 3);
        // A second drawing object, separate from the open one, provides the file. It holds a
        // single line, so loading it by mistake would show at once in the comparison with the
        // three objects of the open drawing.
        andere.CObjektliste.addline(linienwerte(1, 1, 2, 2));
        TextFileWriter w;
        w.openMemory();
        andere.save(w, false);
        schreibedatei(datei, w.takeBytes());
    }

    // Unsaved: the warning first; "Abbruch" ends the command.
    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"));
    mincad->werkzeugbefehl(132);
    // The single answer was used, and the record below has one entry, so the command ended with
    // the warning and opened no load dialog.
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Aktuelle Daten noch nicht gesichert !"))) << verlauf(p);
    EXPECT_EQ(objektbloecke(*mincad), vorher);
    EXPECT_FALSE(mincad->gesichert());

    // "Abbruch" in the load dialog.
    p.clear();
    // Two answers in the order of the dialogs: "OK" passes the warning about unsaved data, and
    // only then does "Abbruch" reach the load dialog.
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("Abbruch"));
    mincad->werkzeugbefehl(132);
    platform::clearResponders();
    EXPECT_EQ(objektbloecke(*mincad), vorher) << verlauf(p);
    EXPECT_FALSE(mincad->gesichert());

    // The open dialog cancelled after "Neu laden".
    p.clear();
    // Queued ahead of the answers laden() adds itself, because the warning comes first. The null
    // file name then cancels the file dialog. This is the latest point at which the user can still
    // turn back, so "Neu laden" must not have emptied the drawing by then.
    antworten(&p, QStringLiteral("OK"));
    laden(p, QStringLiteral("Neu laden"), QString());
    EXPECT_EQ(objektbloecke(*mincad), vorher) << verlauf(p);
    EXPECT_EQ(sichtbare(*mincad), 3);
    EXPECT_FALSE(mincad->gesichert()) << "nothing was loaded or saved";

    // The save dialog cancelled: no file, still unsaved.
    p.clear();
    speichern(p, QString());
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_FALSE(mincad->gesichert());
    // The folder holds only the file written at the start of the test. Listing it also finds a
    // file that was created under some other name.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).join(u',').toStdString(), "gut.mcd");
}

TEST_F(Cadpruefung, BrokenOrOversizedDrawingFilesSayWhyAndCostNothingOfTheOpenDrawing)
{
    // The header of a file as the program writes it (identification,
    // standard values, count, font table), for a given object count.
    QStringList kopf;
    {
        // The header comes from the program's own writer rather than from text typed in here, so
        // the fixtures follow the file form if its standard values change. An empty drawing still
        // writes its font table, which is why its count is 1.
        tmincad leer(QStringLiteral("leer"), 3);
        TextFileWriter w;
        w.openMemory();
        leer.save(w, false);
        kopf = QString::fromLatin1(w.takeBytes()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_GE(kopf.size(), 26);
        ASSERT_EQ(kopf[23], QStringLiteral("1"));
    }
    // Line index 23 is the object count, and the object blocks follow after the font table at the
    // end of the header. The count is passed separately so that a case can announce more objects
    // than it contains. The local list hides the function of the same name, hence the leading
    // colons.
    const auto datei = [&](qint32 anzahl, const QList<QStringList>& objekte) {
        QStringList z = kopf;
        z[23] = QString::number(anzahl);
        for (const QStringList& o : objekte)
            z += o;
        return ::z(z);
    };
    // Adds the font table to the count: two blocks give a count of 3. With this the number in the
    // header is right, and a case built this way differs from a sound file only inside its blocks.
    const auto zahl = [&](const QList<QStringList>& objekte) { return datei(objekte.size() + 1, objekte); };
    // A font table of n Windows fonts (the sheet has 26 slots), then a text in the last.
    const auto schriften = [&](int n) {
        // Keeps the first 24 lines and drops the font table that follows them, so that a new one
        // can take its place. Its block has one line for the number of fonts and four per font, so
        // 40 fonts announce 161 lines.
        QStringList z = kopf.mid(0, 24);
        z << QStringLiteral("6") << QString::number(4 * n + 1) << QStringLiteral("%1   #").arg(n);
        for (int k = 0; k < n; ++k)
            z << QStringLiteral("%1 Nummer des Zeichensatznamens").arg(k)
              << QStringLiteral("Pruefschrift %1").arg(k) << QStringLiteral("1  Artset")
              << QStringLiteral("-12 0 0 0 400 0 0 0 0 0 0 0 0");
        // Two objects, the font table and one text. The text refers to font n - 1, limited to 25
        // as the last of the 26 slots counted from 0, so with 40 fonts the reference itself is
        // still in range and only the table is too large.
        z[23] = QStringLiteral("2");
        z << QStringLiteral("2 & 1") << QStringLiteral("2")
          << QStringLiteral("10 20 0 3.00 0 0 0 0 %1").arg(std::min(n - 1, 25)) << QStringLiteral("Schrift");
        return ::z(z);
    };

    // Files that are sound must load: the fixtures' form is right.
    const struct {
        const char* name;
        QByteArray inhalt;
        // Visible objects after the load. The block of the unknown kind 12 is not among them: its
        // two lines must be skipped by the count it announces, and the text behind it must still
        // arrive. The open list has a "1" after each object and a "0" at its end instead of a
        // count.
        qint32 objekte;
    } gute[] = {
        {"linie und text", zahl({linienblock(1, 2, 3, 4), textblock(QStringLiteral("T"))}), 2},
        {"tabelle 8 x 20", zahl({tabellenblock(8, 20)}), 1},
        {"diagramm 100 werte", zahl({diagrammblock(100)}), 1},
        {"polygon 5000 punkte", zahl({polygonblock(5000)}), 1},
        {"offene liste",
         datei(kMincadOffeneListe, {linienblock(1, 2, 3, 4),
                                    {QStringLiteral("1")},
                                    textblock(QStringLiteral("T")),
                                    {QStringLiteral("1")},
                                    {QStringLiteral("0")}}),
         2},
        {"unbekannte art",
         zahl({linienblock(1, 2, 3, 4),
               {QStringLiteral("12 & 3"), QStringLiteral("2"), QStringLiteral("a"), QStringLiteral("b")},
               textblock(QStringLiteral("T"))}),
         2},
    };
    // Without this run the cases further down would prove nothing, since a mistake in a block
    // builder would also lead to a message and an unchanged drawing.
    for (const auto& g : gute) {
        SCOPED_TRACE(g.name);
        kleinezeichnung();
        const QString n = pfad(QStringLiteral("gut.mcd"));
        schreibedatei(n, g.inhalt);
        Protokoll p;
        // "Neu laden" removes the three objects put there just before, so the number found
        // afterwards is that of the file alone.
        laden(p, QStringLiteral("Neu laden"), n, ebeneuebernehmen);
        EXPECT_EQ(sichtbare(*mincad), g.objekte) << verlauf(p);
        EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    }

    // Five objects of four kinds, used to cut off a file in the middle. Two thirds of its bytes
    // contain the whole header, so that case breaks off among the objects, while the cut at 200
    // bytes tests the header.
    const QByteArray gut = zahl({linienblock(1, 2, 3, 4), textblock(QStringLiteral("Zwei")),
                                 tabellenblock(3, 2), diagrammblock(5), linienblock(5, 6, 7, 8)});
    const struct {
        const char* name;
        QByteArray inhalt;
        // In the cases marked true the number of lines a block announces matches the number stored
        // in it, so the reader's way through the file is right and only the size is too much, or
        // below zero. Such a file may be refused as a whole or loaded in part; without the mark
        // the drawing must stay unchanged.
        bool grenze; // more than a kind holds: may also load what fits, with a message
    } schlechte[] = {
        {"leere datei", QByteArray(), false},
        {"keine zeichnung", "Hallo Welt\r\n1\r\n", false},
        {"nur die kennung", "MINCAD0005\r\n", false},
        {"abgeschnitten", gut.left(gut.size() * 2 / 3), false},
        {"abgeschnitten im kopf", gut.left(200), false},
        {"zaehlt mehr objekte als da sind",
         datei(50, {linienblock(1, 2, 3, 4), textblock(QStringLiteral("T"))}), false},
        {"offene liste ohne ende",
         datei(kMincadOffeneListe, {linienblock(1, 2, 3, 4), {QStringLiteral("1")}}), false},
        {"unbekannte art zaehlt ueber das ende",
         zahl({linienblock(1, 2, 3, 4),
               {QStringLiteral("12 & 3"), QStringLiteral("999999999"), QStringLiteral("a")}}),
         false},
        {"kopfzeile ohne art",
         zahl({linienblock(1, 2, 3, 4),
               {QStringLiteral("Linie"), QStringLiteral("1"), QStringLiteral("1 2 3 4")}}),
         false},
        {"unendliche koordinate",
         zahl({linienblocktext(QStringLiteral("1e999 2 3 -1e999 0.20000 0 0 0 0 5.00 0 0 20"))}), false},
        {"nan als koordinate",
         zahl({linienblocktext(QStringLiteral("nan 2 3 4 0.20000 0 0 0 0 5.00 0 0 20"))}), false},
        {"tabelle mit 9 spalten", zahl({tabellenblock(9, 3)}), true},
        {"tabelle mit 21 zeilen", zahl({tabellenblock(3, 21)}), true},
        {"tabelle mit 100000 zeilen", zahl({tabellenblock(2, 100000)}), true},
        {"diagramm mit 101 werten", zahl({diagrammblock(101)}), true},
        {"diagramm mit 5000 werten", zahl({diagrammblock(5000)}), true},
        {"polygon mit 6000 punkten", zahl({polygonblock(6000)}), true},
        {"schriftentabelle mit 40 schriften", schriften(40), true},
        {"negative anzahl",
         zahl({{QStringLiteral("8 & 1"), QStringLiteral("10"), QStringLiteral("-1 -1 -1 -1 25"),
                QStringLiteral("D"), QStringLiteral("q"), QStringLiteral("10 100"), QStringLiteral("30 50 1"),
                QStringLiteral("0 0 10 1"), QStringLiteral("0 0 10 1"), QStringLiteral("0 0 0 0.2"),
                QStringLiteral("1 0 5"), QStringLiteral("5 5"), QStringLiteral("200 200 200"),
                QStringLiteral("255 255 255"), QStringLiteral("1"), QStringLiteral("-4")}}),
         true},
    };
    // Each file is tried both ways because they put the drawing at risk differently: replacing may
    // empty it before the file turns out to be broken, and adding may leave half of the file
    // behind.
    for (const auto& s : schlechte)
        for (const QString& wie : {QStringLiteral("Neu laden"), QStringLiteral("Hinzu laden")}) {
            SCOPED_TRACE(s.name);
            SCOPED_TRACE(wie.toStdString());
            // Built anew for every pass, since a case that is allowed to load something may have
            // changed the drawing.
            kleinezeichnung();
            const QByteArray vorher = objektbloecke(*mincad);
            const QString n = pfad(QStringLiteral("schlecht.mcd"));
            schreibedatei(n, s.inhalt);
            Protokoll p;
            laden(p, wie, n, ebeneuebernehmen);
            const std::vector<Gezeigt> meldungen = nachdatei(p);
            // Only messages after the file dialog count. The load dialog appears in every pass and
            // would otherwise satisfy this check by itself.
            EXPECT_FALSE(meldungen.empty()) << "a message says what is wrong with the file; " << verlauf(p);
            EXPECT_TRUE(allesendlich(*mincad));
            const QByteArray nachher = objektbloecke(*mincad);
            // Two ways lead in here: the case allows no change at all, or it would allow one but
            // the file was refused. In the first the comparison is the real test; in the second it
            // holds already and the limits below need no look. A table of 9 columns that was
            // loaded in part goes on to those limits.
            if (!s.grenze || nachher == vorher) {
                EXPECT_EQ(nachher.toStdString(), vorher.toStdString())
                    << "the open drawing stays as it was; " << verlauf(p);
                continue;
            }
            // What was loaded holds no more than its kind can.
            for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
                // The objects from before are checked along with the new ones. Each object has
                // data for its own kind only, so the pointers decide which limit applies.
                const tobjekt_mincad& o = objekt(i);
                if (o.geloescht)
                    continue;
                if (o.tabelle) {
                    EXPECT_LE(o.tabelle->anzspalten, kMaxTabellenspalten);
                    EXPECT_LE(o.tabelle->anzzeilen, kMaxTabellenzeilen);
                    // The lower bounds matter as well: a stored number such as -4 must not be
                    // taken over, because later loops and sizes depend on it.
                    EXPECT_GE(o.tabelle->anzzeilen, 0);
                }
                if (o.diagramm) {
                    EXPECT_LE(o.diagramm->anzwerte, kMaxDiagrammwerte);
                    EXPECT_GE(o.diagramm->anzwerte, 0);
                }
                if (o.polyg) {
                    EXPECT_LE(o.polyg->pyg.getanz(), kMaxPolygonPoints);
                }
            }
        }
}

TEST_F(Cadpruefung, ASaveThatCannotBeWrittenSaysSoAndLeavesTheGoodFile)
{
    kleinezeichnung();
    const QString datei = pfad(QStringLiteral("zeichnung.mcd"));
    Protokoll p;
    speichern(p, datei);
    const QByteArray gut = dateiinhalt(datei);
    ASSERT_FALSE(gut.isEmpty()) << verlauf(p);

    // A bigger drawing, unsaved.
    for (int i = 0; i < 200; ++i)
        linie(i, 0, i, 100);
    // Marked as unsaved, so that gesichert() can tell a save that failed from one that succeeded.
    mincad->objektesave = false;
    const QByteArray vorher = objektbloecke(*mincad);

    const struct {
        const char* name;
        QString ziel;
        // The third case writes over the good file with a limit 100 bytes above its size. The 200
        // added lines need far more than that, so writing starts and then fails part of the way
        // through.
        qint64 groessengrenze; // a file-size limit of the process (0 none): the disk fills up mid-way
    } faelle[] = {
        {"ordner fehlt", pfad(QStringLiteral("fehlt/zeichnung.mcd")), 0},
        {"ein ordner dieses namens", pfad(QStringLiteral("verzeichnis.mcd")), 0},
        {"platte voll mitten im schreiben", datei, gut.size() + 100},
    };
    // The second case needs a folder where the file should go. It must exist before the loop,
    // because opening a path for writing would otherwise simply create a file there.
    ASSERT_TRUE(QDir(ordner).mkdir(QStringLiteral("verzeichnis.mcd")));
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        p.clear();
        dateiwahl(&p, f.ziel);
        // Up to two messages are answered. How many a failed save shows is left open; the check
        // below only asks for at least one.
        antworten(&p, QString());
        antworten(&p, QString());
        rlimit alt{};
        void (*altsignal)(int) = SIG_DFL;
        if (f.groessengrenze > 0) {
            // Writing beyond RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With
            // the signal ignored the write call returns an error instead, as it does on a full
            // disk, and the program has to deal with it.
            getrlimit(RLIMIT_FSIZE, &alt);
            altsignal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit neu = alt;
            // Only the soft limit is lowered. An ordinary process may raise it again up to the
            // hard limit, but could not undo a lowered hard limit.
            neu.rlim_cur = rlim_t(f.groessengrenze);
            setrlimit(RLIMIT_FSIZE, &neu);
        }
        mincad->werkzeugbefehl(133);
        if (f.groessengrenze > 0) {
            // The limit is lifted before the signal handling is put back, so there is no moment in
            // which a write could meet the limit with the deadly default in force. Both happen
            // before the checks, whose output may itself go to a file.
            setrlimit(RLIMIT_FSIZE, &alt);
            std::signal(SIGXFSZ, altsignal);
        }
        platform::clearResponders();
        EXPECT_FALSE(nachdatei(p).empty()) << "a message says the file was not written; " << verlauf(p);
        EXPECT_FALSE(mincad->gesichert()) << "a failed save is no save; " << verlauf(p);
        EXPECT_EQ(objektbloecke(*mincad), vorher);
        // Checked after every case, also for the targets elsewhere. In the third the target is the
        // good file itself, so it may only be replaced once the new content is complete.
        EXPECT_EQ(dateiinhalt(datei), gut) << "the good file is still in place";
    }
    // The program must not create the missing folder on its own. The listing that follows asks for
    // files only, so the folder made for the second case does not show up in it.
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("fehlt"))));
    // Nothing half-written lies beside the good file either.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).join(u',').toStdString(), "zeichnung.mcd");
}

// The drawing inside the document ------------------------------------------------------

TEST_F(Cadpruefung, TheDocumentKeepsTheDrawingItsLayerNamesAndItsLayerMasks)
{
    const QString bild = pfad(QStringLiteral("kachel.png"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), bild));
    mincad->nullsetzen();
    cadtest::allearten(mincad->CObjektliste, bild);
    // Steps of three spread the layers differently from the order of the objects: object 0 is on
    // layer 1, object 1 on layer 4. A layer merely counted up while reading would be noticed.
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        objekt(i).ebene = 1 + (3 * i) % kMincadEbenen;
    // A deleted object is no part of the document.
    const qint32 weg = linie(1, 1, 99, 99);
    // The line is flagged by hand rather than removed, so it still stands in the list while the
    // document is written. objektbloecke() leaves it out, and the comparison after reading would
    // fail if the document had kept it.
    objekt(weg).geloescht = true;
    ebenennamen[2] = QStringLiteral("Höhenlinien");
    // Takes bit 5 out of the mask of shown layers and leaves the others as they are, so the value
    // differs from the one the drawing had before.
    const qint32 gezeigt = mincad->get_mincad_ebenen_darstellen_bits() & ~(1 << 5);
    mincad->set_mincad_ebenen_darstellen_bits(gezeigt);
    // The mask is read back instead of using the value passed in, so the later comparison is with
    // what the drawing really holds.
    const qint32 gezeigtsoll = mincad->get_mincad_ebenen_darstellen_bits();
    mincad->set_mincad_zuzerst_zuletzt_bits(0x0f);
    const QByteArray vorher = objektbloecke(*mincad);

    mincad->objektesave = false;
    const QByteArray dok = dokumentbytes();
    EXPECT_FALSE(mincad->gesichert()) << "writing the document's bytes is no save of the drawing";
    EXPECT_TRUE(dok.contains("MINCAD0005\t"));
    // Objects, layer name and the second mask are set to something else before reading. What the
    // checks find afterwards must therefore come from the document and not from memory.
    mincad->nullsetzen();
    ebenennamen[2] = QString();
    mincad->set_mincad_zuzerst_zuletzt_bits(0);
    const Leseergebnis e = dokumentauslesen(dok, QStringLiteral("mitcad.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    EXPECT_EQ(objektbloecke(*mincad), vorher);
    EXPECT_EQ(ebenennamen[2].toStdString(), "Höhenlinien");
    EXPECT_EQ(mincad->get_mincad_ebenen_darstellen_bits(), gezeigtsoll);
    EXPECT_EQ(mincad->get_mincad_zuzerst_zuletzt_bits(), 0x0f);
    // Writing again after reading compares the whole document, including parts that none of the
    // checks above look at.
    EXPECT_EQ(dokumentbytes(), dok) << "the document writes itself back the same";
}

// A text of the drawing with characters the document's code page has no
// byte for: the save names them (the drawing's block has a writer of its own).
TEST_F(Cadpruefung, SavingNamesTheDrawingsCharactersTheFileCannotHold)
{
    // The text mixes both sorts: the code page has no byte for φ and ≥, but it does for the degree
    // sign and ä. The one warning must list the first two in the order they occur and leave out
    // the others, or the user would look for trouble in characters that are saved correctly.
    mincad->nullsetzen();
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("φ' ≥ 30° ä");
    mincad->CObjektliste.addtext(t);
    std::vector<Dokumentmeldung> warnungen;
    dokumentbytes(false, 0, &warnungen);
    ASSERT_EQ(warnungen.size(), 1u);
    const QString text = warnungen[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("φ≥"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("°")) || text.contains(QStringLiteral("ä"))) << "the code page holds them";
}

// DXF import -------------------------------------------------------------------------------

namespace
{

/// A line object from (x1, y1) to (x2, y2) (either direction) in the drawing.
const tlinie_mincad* findelinie(const tmincad& e, double x1, double y1, double x2, double y2)
{
    // The tolerance grows with the expected value but never falls below 1e-6: near 0 it is 1e-6,
    // at 800 it is 0.0008. A purely relative one would demand exact equality for a coordinate of
    // 0.
    const auto nah = [](double a, double b) { return std::abs(a - b) < 1e-6 * std::max(1.0, std::abs(b)); };
    // Returns the first match as a pointer to data the drawing owns. It must be used before the
    // drawing is changed, so the import test does its undo only after the last look at these
    // lines. A null result is meaningful too: the test uses it for lines that must not arrive.
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *e.CObjektliste.get(i);
        if (o.geloescht || !o.linie)
            continue;
        const tlinie_mincad& l = *o.linie;
        if ((nah(l.x1, x1) && nah(l.y1, y1) && nah(l.x2, x2) && nah(l.y2, y2)) ||
            (nah(l.x1, x2) && nah(l.y1, y2) && nah(l.x2, x1) && nah(l.y2, y1)))
            return &l;
    }
    return nullptr;
}

} // namespace

TEST_F(Cadpruefung, DxfImportBringsEveryEntityKindWithItsLayerAndColour)
{
    // Four layers, each for one rule. ROT and BLAU carry colours 1 and 5, which their lines take
    // over. AUS has the colour -3, where DXF uses the minus sign for a layer that is off. GEFROREN
    // has bit 1 in its group 70, the sign for frozen. Layer 0 is used without being defined.
    const QStringList tabellen = {
        QStringLiteral("0"),          QStringLiteral("SECTION"),    QStringLiteral("2"),
        QStringLiteral("TABLES"),     QStringLiteral("0"),          QStringLiteral("TABLE"),
        QStringLiteral("2"),          QStringLiteral("LAYER"),      QStringLiteral("70"),
        QStringLiteral("4"),          QStringLiteral("0"),          QStringLiteral("LAYER"),
        QStringLiteral("2"),          QStringLiteral("ROT"),        QStringLiteral("70"),
        QStringLiteral("0"),          QStringLiteral("62"),         QStringLiteral("1"),
        QStringLiteral("6"),          QStringLiteral("CONTINUOUS"), QStringLiteral("0"),
        QStringLiteral("LAYER"),      QStringLiteral("2"),          QStringLiteral("BLAU"),
        QStringLiteral("70"),         QStringLiteral("0"),          QStringLiteral("62"),
        QStringLiteral("5"),          QStringLiteral("6"),          QStringLiteral("CONTINUOUS"),
        QStringLiteral("0"),          QStringLiteral("LAYER"),      QStringLiteral("2"),
        QStringLiteral("AUS"),        QStringLiteral("70"),         QStringLiteral("0"),
        QStringLiteral("62"),         QStringLiteral("-3"),         QStringLiteral("6"),
        QStringLiteral("CONTINUOUS"), QStringLiteral("0"),          QStringLiteral("LAYER"),
        QStringLiteral("2"),          QStringLiteral("GEFROREN"),   QStringLiteral("70"),
        QStringLiteral("1"),          QStringLiteral("62"),         QStringLiteral("3"),
        QStringLiteral("6"),          QStringLiteral("CONTINUOUS"), QStringLiteral("0"),
        QStringLiteral("ENDTAB"),     QStringLiteral("0"),          QStringLiteral("ENDSEC")};
    // Opens the block STAB with its base point at (0, 0), so the insert point is where the start
    // of its line will lie. The single line inside runs 10 along x; the ENDBLK follows in the next
    // statement.
    const QStringList bloecke = {
        QStringLiteral("0"),  QStringLiteral("SECTION"), QStringLiteral("2"),  QStringLiteral("BLOCKS"),
        QStringLiteral("0"),  QStringLiteral("BLOCK"),   QStringLiteral("8"),  QStringLiteral("0"),
        QStringLiteral("2"),  QStringLiteral("STAB"),    QStringLiteral("70"), QStringLiteral("0"),
        QStringLiteral("10"), QStringLiteral("0"),       QStringLiteral("20"), QStringLiteral("0")};
    QStringList e =
        tabellen + bloecke + dxflinie(0, 0, 10, 0) +
        QStringList{QStringLiteral("0"),      QStringLiteral("ENDBLK"),  QStringLiteral("0"),
                    QStringLiteral("ENDSEC"), QStringLiteral("0"),       QStringLiteral("SECTION"),
                    QStringLiteral("2"),      QStringLiteral("ENTITIES")};
    e += dxflinie(100, 100, 200, 100, QStringLiteral("ROT"));      // red by its layer
    e += dxflinie(100, 110, 200, 110, QStringLiteral("ROT"), 3);   // green by its own colour
    e += dxflinie(100, 120, 200, 120, QStringLiteral("BLAU"));     // blue
    e += dxflinie(100, 130, 200, 130, QStringLiteral("AUS"));      // layer off: hidden
    e += dxflinie(100, 140, 200, 140, QStringLiteral("GEFROREN")); // frozen: hidden
    // Entities this reader does not know, in between.
    e += QStringList{QStringLiteral("0"),         QStringLiteral("MTEXT"), QStringLiteral("8"),
                     QStringLiteral("0"),         QStringLiteral("10"),    QStringLiteral("5"),
                     QStringLiteral("20"),        QStringLiteral("5"),     QStringLiteral("1"),
                     QStringLiteral("Mehrzeilig")};
    e += QStringList{QStringLiteral("0"),   QStringLiteral("WUNDERDING"), QStringLiteral("8"),
                     QStringLiteral("0"),   QStringLiteral("10"),         QStringLiteral("1"),
                     QStringLiteral("999"), QStringLiteral("??")};
    // A text.
    e += QStringList{QStringLiteral("0"),    QStringLiteral("TEXT"), QStringLiteral("8"),
                     QStringLiteral("BLAU"), QStringLiteral("10"),   QStringLiteral("300"),
                     QStringLiteral("20"),   QStringLiteral("50"),   QStringLiteral("40"),
                     QStringLiteral("2.5"),  QStringLiteral("1"),    QStringLiteral("Baugrube")};
    // A circle, an arc of 90 degrees.
    e += QStringList{QStringLiteral("0"),  QStringLiteral("CIRCLE"), QStringLiteral("8"),
                     QStringLiteral("0"),  QStringLiteral("10"),     QStringLiteral("400"),
                     QStringLiteral("20"), QStringLiteral("400"),    QStringLiteral("40"),
                     QStringLiteral("25")};
    e += QStringList{QStringLiteral("0"),  QStringLiteral("ARC"), QStringLiteral("8"),  QStringLiteral("0"),
                     QStringLiteral("10"), QStringLiteral("500"), QStringLiteral("20"), QStringLiteral("500"),
                     QStringLiteral("40"), QStringLiteral("10"),  QStringLiteral("50"), QStringLiteral("0"),
                     QStringLiteral("51"), QStringLiteral("90")};
    // A closed LWPOLYLINE square and an open POLYLINE of three vertices.
    e += QStringList{
        QStringLiteral("0"),  QStringLiteral("LWPOLYLINE"), QStringLiteral("8"),  QStringLiteral("0"),
        QStringLiteral("90"), QStringLiteral("4"),          QStringLiteral("70"), QStringLiteral("1"),
        QStringLiteral("10"), QStringLiteral("600"),        QStringLiteral("20"), QStringLiteral("600"),
        QStringLiteral("10"), QStringLiteral("610"),        QStringLiteral("20"), QStringLiteral("600"),
        QStringLiteral("10"), QStringLiteral("610"),        QStringLiteral("20"), QStringLiteral("610"),
        QStringLiteral("10"), QStringLiteral("600"),        QStringLiteral("20"), QStringLiteral("610")};
    e += QStringList{QStringLiteral("0"),  QStringLiteral("POLYLINE"), QStringLiteral("8"),
                     QStringLiteral("0"),  QStringLiteral("66"),       QStringLiteral("1"),
                     QStringLiteral("70"), QStringLiteral("0")};
    // Three vertices give two sides. The group 70 of the POLYLINE is 0, so no side may lead back
    // from (720, 730) to the start, while the LWPOLYLINE above has the value 1 and must be closed.
    for (const auto& [x, y] : {std::pair{700, 700}, {720, 700}, {720, 730}})
        e += QStringList{QStringLiteral("0"),  QStringLiteral("VERTEX"), QStringLiteral("8"),
                         QStringLiteral("0"),  QStringLiteral("10"),     QString::number(x),
                         QStringLiteral("20"), QString::number(y)};
    e += QStringList{QStringLiteral("0"), QStringLiteral("SEQEND")};
    // The block, twice as large and turned by 90 degrees, at (800, 800).
    e += QStringList{
        QStringLiteral("0"),  QStringLiteral("INSERT"), QStringLiteral("8"),  QStringLiteral("0"),
        QStringLiteral("2"),  QStringLiteral("STAB"),   QStringLiteral("10"), QStringLiteral("800"),
        QStringLiteral("20"), QStringLiteral("800"),    QStringLiteral("41"), QStringLiteral("2"),
        QStringLiteral("42"), QStringLiteral("2"),      QStringLiteral("50"), QStringLiteral("90")};
    e += dxflinie(0, 0, 1, 1); // the last entity still arrives
    e += QStringList{QStringLiteral("0"), QStringLiteral("ENDSEC"), QStringLiteral("0"),
                     QStringLiteral("EOF")};
    const QString datei = pfad(QStringLiteral("alles.dxf"));
    schreibedatei(datei, dxf(e));

    kleinezeichnung();
    const QByteArray vorher = objektbloecke(*mincad);
    Protokoll p;
    // The default answers apply: "hinzu" keeps the open drawing and all three adjustments are off,
    // so the coordinates can be looked up exactly as they stand in the file.
    dxfimport(p, datei);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_TRUE(gezeigt(p, QStringLiteral("Befehle gelesen"))) << verlauf(p);

    // The drawing before stays first.
    ASSERT_GE(mincad->CObjektliste.count(), 3);
    // Limited to the first three entries, because the imported objects are appended after them.
    EXPECT_EQ(objektbloecke(*mincad, 3), vorher);
    const tlinie_mincad* rot = findelinie(*mincad, 100, 100, 200, 100);
    const tlinie_mincad* gruen = findelinie(*mincad, 100, 110, 200, 110);
    const tlinie_mincad* blau = findelinie(*mincad, 100, 120, 200, 120);
    ASSERT_TRUE(rot && gruen && blau) << verlauf(p);
    // The three ways to a colour: from the layer, from the entity itself against a layer of
    // another colour, and from a second layer. The line on ROT with group 62 set to 3 must be
    // green, or the layer would have overruled the entity.
    EXPECT_EQ(rot->myrgb, dxffarbe(1));
    EXPECT_EQ(gruen->myrgb, dxffarbe(3));
    EXPECT_EQ(blau->myrgb, dxffarbe(5));
    EXPECT_EQ(findelinie(*mincad, 100, 130, 200, 130), nullptr) << "a layer switched off is not imported";
    EXPECT_EQ(findelinie(*mincad, 100, 140, 200, 140), nullptr) << "a frozen layer is not imported";
    EXPECT_NE(findelinie(*mincad, 0, 0, 1, 1), nullptr) << "the entity after the unknown ones";
    // The squares' four sides and the polyline's two.
    EXPECT_NE(findelinie(*mincad, 600, 600, 610, 600), nullptr);
    EXPECT_NE(findelinie(*mincad, 610, 610, 600, 610), nullptr);
    EXPECT_NE(findelinie(*mincad, 600, 610, 600, 600), nullptr) << "the closing side";
    EXPECT_NE(findelinie(*mincad, 700, 700, 720, 700), nullptr);
    EXPECT_NE(findelinie(*mincad, 720, 700, 720, 730), nullptr);
    EXPECT_EQ(findelinie(*mincad, 720, 730, 700, 700), nullptr) << "an open polyline is not closed";
    // The block: from (800, 800) 20 long upwards.
    const tlinie_mincad* stab = findelinie(*mincad, 800, 800, 800, 820);
    // The block's line from (0, 0) to (10, 0) becomes 20 long by the factor 2, points upwards
    // after the turn by 90 degrees, and is moved by (800, 800). Its end is therefore (800, 820).
    // Moving before turning would put it elsewhere.
    EXPECT_NE(stab, nullptr);
    EXPECT_EQ(findelinie(*mincad, 0, 0, 10, 0), nullptr) << "a block definition alone draws nothing";

    qint32 texte = 0, kreise = 0, bogenstuecke = 0;
    // Starts after the three objects from before, whose own text would otherwise be counted and
    // compared with "Baugrube".
    for (qint32 i = 3; i < mincad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = objekt(i);
        if (o.geloescht)
            continue;
        if (o.texte) {
            ++texte;
            EXPECT_EQ(o.texte->s_s_t.toStdString(), "Baugrube");
            EXPECT_DOUBLE_EQ(o.texte->x1, 300);
            EXPECT_DOUBLE_EQ(o.texte->y1, 50);
            EXPECT_EQ((rcolor_ext{o.texte->ro, o.texte->gr, o.texte->bl}), dxffarbe(5));
            // The drawing keeps the height of a text relative to the larger of mx_mx and my_my,
            // not in the unit of the file. The 2.5 of group 40 is therefore divided by that value
            // before it is compared.
            EXPECT_NEAR(o.texte->gross, 2.5 / std::max(mincad->mx_mx, mincad->my_my), 1e-4);
        }
        if (o.linie) {
            const tlinie_mincad& l = *o.linie;
            // A line is a piece of the arc when both its ends lie 10 from the centre (500, 500).
            // Testing only one end would also accept a line that merely begins on the arc.
            const bool ambogen = std::abs(std::hypot(l.x1 - 500, l.y1 - 500) - 10) < 1e-6 &&
                                 std::abs(std::hypot(l.x2 - 500, l.y2 - 500) - 10) < 1e-6;
            bogenstuecke += ambogen ? 1 : 0;
            // A circle is kept as a line object whose `tuep` is 3 or 4 and whose length is the
            // radius. It cannot be mistaken for a piece of the arc, because its centre lies at
            // (400, 400).
            if (l.tuep == 3 || l.tuep == 4) {
                ++kreise;
                // From the centre to the point on the circle at 0 degrees.
                EXPECT_NEAR(l.x1, 400, 1e-6);
                EXPECT_NEAR(l.y1, 400, 1e-6);
                EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 25, 1e-6);
            }
        }
    }
    EXPECT_EQ(texte, 1);
    EXPECT_EQ(kreise, 1) << "the circle is one circle object";
    // The arc runs from 0 to 90 degrees, and a full circle is divided into 60 pieces: 60 * 90 /
    // 360 = 15.
    EXPECT_EQ(bogenstuecke, 15) << "a quarter of 60 pieces";
    EXPECT_TRUE(allesendlich(*mincad));

    // One undo step takes the whole import back.
    EXPECT_FALSE(mincad->gesichert());
    ASSERT_TRUE(undo());
    EXPECT_EQ(objektbloecke(*mincad), vorher);
}

TEST_F(Cadpruefung, DxfReportFitsMovesOrDeletesWhatCameIn)
{
    // A drawing twice as wide as high: 0..400 x 0..200, far from the frame.
    const QString datei = pfad(QStringLiteral("breit.dxf"));
    // The two diagonals of one rectangle, so the extent is the same whichever line is read first,
    // and each line touches all four edges.
    schreibedatei(datei,
                  dxf(entitaeten(dxflinie(1000, 5000, 1400, 5200) + dxflinie(1000, 5200, 1400, 5000))));
    // The drawing frame 200 x 200.
    mincad->initgrundwerte(QString(), 0, 0, 0, 200, 200, 0, 0, 2, 2, 1.0, 1.0, 420, 297, 6, false);
    // The extremes start the wrong way round, at 1e20 and -1e20, so the first line sets all four.
    // If nothing came in they keep these values and the comparisons fail. Lines are enough here,
    // since the file holds nothing else.
    const auto ausdehnung = [](double& xmin, double& ymin, double& xmax, double& ymax) {
        xmin = ymin = 1e20;
        xmax = ymax = -1e20;
        for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
            const tobjekt_mincad& o = objekt(i);
            if (o.geloescht || !o.linie)
                continue;
            xmin = std::min({xmin, o.linie->x1, o.linie->x2});
            xmax = std::max({xmax, o.linie->x1, o.linie->x2});
            ymin = std::min({ymin, o.linie->y1, o.linie->y2});
            ymax = std::max({ymax, o.linie->y1, o.linie->y2});
        }
    };
    double xmin, ymin, xmax, ymax;

    // Everything on: fitted by the width factor 0.5 and placed at the frame's lower-left corner.
    mincad->nullsetzen();
    Protokoll p;
    // With every object gone no question is asked, so the empty answer is not used. The width
    // allows 200 / 400 = 0.5 and the height 200 / 200 = 1; the smaller factor must win, or the
    // drawing would stick out of the frame. This gives 200 by 100 from the corner (0, 0).
    dxfimport(p, datei, QString(), QStringLiteral("OK"), true, true, true);
    ASSERT_EQ(sichtbare(*mincad), 2) << verlauf(p);
    ausdehnung(xmin, ymin, xmax, ymax);
    EXPECT_NEAR(xmin, 0, 1e-9);
    EXPECT_NEAR(ymin, 0, 1e-9);
    EXPECT_NEAR(xmax, 200, 1e-9);
    EXPECT_NEAR(ymax, 100, 1e-9);
    // The report showed the file's extent.
    EXPECT_TRUE(gezeigt(p, QStringLiteral("x(min) = 1000"))) << verlauf(p);

    // Only to the lower edge: moved up or down, not scaled.
    mincad->nullsetzen();
    p.clear();
    // Only y may change: the lower edge moves from 5000 to 0, while x stays at 1000 to 1400. An
    // unchanged width of 400 also shows that nothing was scaled.
    dxfimport(p, datei, QString(), QStringLiteral("OK"), false, true, false);
    ausdehnung(xmin, ymin, xmax, ymax);
    EXPECT_NEAR(xmin, 1000, 1e-9);
    EXPECT_NEAR(ymin, 0, 1e-9);
    EXPECT_NEAR(xmax, 1400, 1e-9);

    // "neu" replaces the drawing; undo brings it back.
    kleinezeichnung();
    const QByteArray alt = objektbloecke(*mincad);
    p.clear();
    dxfimport(p, datei, QStringLiteral("neu"));
    EXPECT_EQ(sichtbare(*mincad), 2) << verlauf(p);
    // How many undo steps a replacing import takes is left open, up to three. The loop stops as
    // soon as the old drawing is back, and fails if there is nothing more to undo before that.
    for (int i = 0; i < 3 && objektbloecke(*mincad) != alt; ++i)
        ASSERT_TRUE(undo()) << i;
    EXPECT_EQ(objektbloecke(*mincad), alt);

    // "Alle löschen": the drawing as it was before.
    kleinezeichnung();
    const QByteArray vorher = objektbloecke(*mincad);
    p.clear();
    // All adjustments are ticked as well, so the test shows that they touch nothing of the drawing
    // from before when the import is thrown away.
    dxfimport(p, datei, QStringLiteral("hinzu"), QStringLiteral("Alle löschen"), true, true, true);
    EXPECT_EQ(objektbloecke(*mincad), vorher) << verlauf(p);
}

TEST_F(Cadpruefung, BadDxfFilesSayWhatHappenedAndKeepTheDrawing)
{
    // Three lines, used for the file that is cut off. The nested searches find the third "LINE"
    // and keep 20 bytes from there, which ends just after its first x value. The third line has no
    // end point then, and only the two complete ones may come in.
    const QByteArray gut =
        dxf(entitaeten(dxflinie(0, 0, 10, 10) + dxflinie(10, 10, 20, 0) + dxflinie(20, 0, 0, 0)));
    // An array insert of a block that makes far more elements than an import takes.
    const QByteArray riesig =
        dxf(QStringList{QStringLiteral("0"), QStringLiteral("SECTION"), QStringLiteral("2"),
                        QStringLiteral("BLOCKS"), QStringLiteral("0"), QStringLiteral("BLOCK"),
                        QStringLiteral("2"), QStringLiteral("P"), QStringLiteral("10"), QStringLiteral("0"),
                        QStringLiteral("20"), QStringLiteral("0")} +
            dxflinie(0, 0, 1, 0) +
            QStringList{QStringLiteral("0"),      QStringLiteral("ENDBLK"),   QStringLiteral("0"),
                        QStringLiteral("ENDSEC"), QStringLiteral("0"),        QStringLiteral("SECTION"),
                        QStringLiteral("2"),      QStringLiteral("ENTITIES"), QStringLiteral("0"),
                        QStringLiteral("INSERT"), QStringLiteral("8"),        QStringLiteral("0"),
                        QStringLiteral("2"),      QStringLiteral("P"),        QStringLiteral("10"),
                        QStringLiteral("0"),      QStringLiteral("20"),       QStringLiteral("0"),
                        QStringLiteral("70"),     QStringLiteral("5000"),     QStringLiteral("71"),
                        QStringLiteral("5000"),   QStringLiteral("44"),       QStringLiteral("2"),
                        QStringLiteral("45"),     QStringLiteral("2")} +
            dxflinie(-5, -5, -6, -6) +
            QStringList{QStringLiteral("0"), QStringLiteral("ENDSEC"), QStringLiteral("0"),
                        QStringLiteral("EOF")});

    // A POLYLINE whose SEQEND is missing, followed by a LINE.
    const QByteArray polylinieohneende = dxf(entitaeten(
        QStringList{
            QStringLiteral("0"),  QStringLiteral("POLYLINE"), QStringLiteral("8"),  QStringLiteral("0"),
            QStringLiteral("66"), QStringLiteral("1"),        QStringLiteral("70"), QStringLiteral("0"),
            QStringLiteral("0"),  QStringLiteral("VERTEX"),   QStringLiteral("8"),  QStringLiteral("0"),
            QStringLiteral("10"), QStringLiteral("0"),        QStringLiteral("20"), QStringLiteral("0"),
            QStringLiteral("0"),  QStringLiteral("VERTEX"),   QStringLiteral("8"),  QStringLiteral("0"),
            QStringLiteral("10"), QStringLiteral("5"),        QStringLiteral("20"), QStringLiteral("0")} +
        dxflinie(40, 40, 50, 50)));
    // An arc over 10^15 degrees.
    const QByteArray riesigerbogen =
        dxf(entitaeten({QStringLiteral("0"), QStringLiteral("ARC"), QStringLiteral("8"), QStringLiteral("0"),
                        QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("0"),
                        QStringLiteral("40"), QStringLiteral("10"), QStringLiteral("50"),
                        QStringLiteral("-1e15"), QStringLiteral("51"), QStringLiteral("1e15")}));
    // Blocks that insert themselves or each other.
    const auto blockmit = [](const QString& name, const QString& ruft) {
        // Each block draws a line before it inserts the block named in `ruft`, shifted by (1, 1).
        // Every level would therefore add an element, and a reader that follows the inserts
        // without a limit would never come to an end.
        return QStringList{
                   QStringLiteral("0"),  QStringLiteral("BLOCK"), QStringLiteral("2"),  name,
                   QStringLiteral("10"), QStringLiteral("0"),     QStringLiteral("20"), QStringLiteral("0")} +
               dxflinie(0, 0, 1, 0) +
               QStringList{QStringLiteral("0"),  QStringLiteral("INSERT"), QStringLiteral("8"),
                           QStringLiteral("0"),  QStringLiteral("2"),      ruft,
                           QStringLiteral("10"), QStringLiteral("1"),      QStringLiteral("20"),
                           QStringLiteral("1"),  QStringLiteral("0"),      QStringLiteral("ENDBLK")};
    };
    // Puts the blocks into their section and starts the chain with a single insert at the origin.
    // Without that insert the definitions would draw nothing and the loop among them would not be
    // entered.
    const auto mitbloecken = [](const QStringList& bloecke, const QString& einfuegen) {
        return dxf(
            QStringList{QStringLiteral("0"), QStringLiteral("SECTION"), QStringLiteral("2"),
                        QStringLiteral("BLOCKS")} +
            bloecke +
            QStringList{QStringLiteral("0"),       QStringLiteral("ENDSEC"), QStringLiteral("0"),
                        QStringLiteral("SECTION"), QStringLiteral("2"),      QStringLiteral("ENTITIES"),
                        QStringLiteral("0"),       QStringLiteral("INSERT"), QStringLiteral("8"),
                        QStringLiteral("0"),       QStringLiteral("2"),      einfuegen,
                        QStringLiteral("10"),      QStringLiteral("0"),      QStringLiteral("20"),
                        QStringLiteral("0"),       QStringLiteral("0"),      QStringLiteral("ENDSEC"),
                        QStringLiteral("0"),       QStringLiteral("EOF")});
    };
    const QByteArray selbstbezug =
        mitbloecken(blockmit(QStringLiteral("A"), QStringLiteral("A")), QStringLiteral("A"));
    // Here A inserts B and B inserts A. A check that only compares a block with the one directly
    // inside it would find the self-insert above but not this circle.
    const QByteArray wechselbezug = mitbloecken(blockmit(QStringLiteral("A"), QStringLiteral("B")) +
                                                    blockmit(QStringLiteral("B"), QStringLiteral("A")),
                                                QStringLiteral("A"));

    const struct {
        const char* name;
        QByteArray inhalt;
        // A '|' in the text stands for a possible line break. The check accepts the message with
        // the break and also with the sign itself, as the box may show it either way.
        const char16_t* meldung; // what the report says, or null: any message
        // The value -1 is for files where more than one outcome is acceptable, for instance
        // leaving out an entity with an unreadable number or loading the rest without it. What
        // must hold even then is checked for every case in the loop.
        qint32 neu;              // objects that come in (-1: not checked)
        // Has to match exactly, since these answers are queued before the one for the report. Only
        // the file with too many elements shows such a box.
        int boxen = 0;           // message boxes before the report
    } faelle[] = {
        {"leere datei", QByteArray(), u"Keine DXF-Befehle gelesen !", 0},
        {"kein dxf", "Hallo Welt\r\nnoch eine Zeile\r\n", u"Keine DXF-Befehle gelesen !", 0},
        {"nur verborgene",
         dxf(entitaeten(QStringList{QStringLiteral("0"), QStringLiteral("LINE"), QStringLiteral("8"),
                                    QStringLiteral("0"), QStringLiteral("67"), QStringLiteral("1"),
                                    QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("20"),
                                    QStringLiteral("0"), QStringLiteral("11"), QStringLiteral("1"),
                                    QStringLiteral("21"), QStringLiteral("1")})),
         u"Keine Zeichnugselemente gelesen !", 0},
        {"nur unbekannte",
         dxf(entitaeten({QStringLiteral("0"), QStringLiteral("HATCH"), QStringLiteral("8"),
                         QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("1")})),
         nullptr, 0},
        {"abgeschnitten",
         gut.left(gut.indexOf("LINE", gut.indexOf("LINE", gut.indexOf("LINE") + 1) + 1) + 20), nullptr, 2},
        {"zahl kein zahl",
         dxf(entitaeten(dxflinie(0, 0, 10, 10) +
                        QStringList{QStringLiteral("0"), QStringLiteral("LINE"), QStringLiteral("8"),
                                    QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("abc"),
                                    QStringLiteral("20"), QStringLiteral("1"), QStringLiteral("11"),
                                    QStringLiteral("2"), QStringLiteral("21"), QStringLiteral("3")})),
         nullptr, -1},
        {"riesige koordinaten",
         dxf(entitaeten(dxflinie(-1e300, -1e300, 1e300, 1e300) + dxflinie(0, 0, 1, 1))), nullptr, -1},
        {"unendliche koordinaten",
         dxf(entitaeten(QStringList{QStringLiteral("0"), QStringLiteral("LINE"), QStringLiteral("8"),
                                    QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("1e999"),
                                    QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("11"),
                                    QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("nan")} +
                        dxflinie(0, 0, 1, 1))),
         nullptr, -1},
        {"zu viele elemente", riesig, u"nicht|vollständig geladen", -1, 1},
        {"polylinie ohne seqend", polylinieohneende, nullptr, -1},
        {"riesiger bogen", riesigerbogen, nullptr, -1},
        {"block fuegt sich selbst ein", selbstbezug, nullptr, -1},
        {"bloecke fuegen einander ein", wechselbezug, nullptr, -1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        kleinezeichnung();
        const QByteArray vorher = objektbloecke(*mincad);
        const QString datei = pfad(QStringLiteral("schlecht.dxf"));
        schreibedatei(datei, f.inhalt);
        Protokoll p;
        // Fitted into the frame and to its edges: every adjustment on.
        dxfimport(p, datei, QStringLiteral("hinzu"), QStringLiteral("OK"), true, true, true, f.boxen);
        const std::vector<Gezeigt> danach = nachdatei(p);
        // The report itself comes after the file dialog, so there must be at least one entry even
        // for an empty file.
        ASSERT_FALSE(danach.empty()) << verlauf(p);
        if (f.meldung) {
            EXPECT_TRUE(gezeigt(danach, QString::fromUtf16(f.meldung).replace(u'|', u'\n')) ||
                        gezeigt(danach, QString::fromUtf16(f.meldung)))
                << verlauf(p);
        }
        EXPECT_TRUE(allesendlich(*mincad)) << "no infinite or undefined coordinate reaches the drawing";
        // The drawing before is kept in full, ahead of what came in.
        ASSERT_GE(mincad->CObjektliste.count(), 3);
        // Every case uses "hinzu" with all adjustments on, so this also shows that fitting and
        // moving apply to the imported objects only, whatever extent the file has.
        EXPECT_EQ(objektbloecke(*mincad, 3), vorher);
        if (f.neu >= 0) {
            EXPECT_EQ(sichtbare(*mincad) - 3, f.neu) << verlauf(p);
        }
        if (std::string(f.name) == "polylinie ohne seqend") {
            // The line after the unfinished polyline is no part of it: it
            // comes in, or the report says the file was not loaded completely.
            const bool linie = sichtbare(*mincad) - 3 >= 2;
            // Two vertices make one side and the LINE is a second object, so at least 2 new
            // objects mean that both arrived. With fewer the report must say that the file was not
            // loaded completely.
            EXPECT_TRUE(linie || gezeigt(danach, QStringLiteral("vollständig geladen")))
                << sichtbare(*mincad) - 3 << " objects came in; " << verlauf(p);
        }
        if (std::string(f.name) == "riesiger bogen") {
            // The angles span 2e15 degrees. Divided like an ordinary arc, at 60 pieces per turn,
            // that would be more than 3e14 lines, so the span has to be reduced to one turn before
            // it is divided.
            EXPECT_LE(sichtbare(*mincad) - 3, kDxfKreisteilung + 1) << "at most the pieces of a full circle";
        }
        if (std::string(f.name) == "zu viele elemente") {
            // The insert asks for 5000 * 5000 = 25 million copies. The upper bound shows that the
            // import stops at its limit, and the lower one that it keeps what it had read by then
            // instead of dropping everything.
            EXPECT_LE(sichtbare(*mincad) - 3, kMaxDxfElemente);
            EXPECT_GT(sichtbare(*mincad) - 3, 1000) << "what fits is kept";
        }
    }
}
