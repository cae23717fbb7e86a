// Pictures on the sheet as the user meets them: a raster picture, a metafile
// or a PDF page placed with the drawing editor's picture tool, the "Grafik"
// dialog with its edge cases, the picture kept in the document file and
// read back (also from another folder, or missing), what broken picture
// files give, and where a picture comes out on the screen and on the
// printed pages, a tiled print included.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "graphics/bittmap.h"
#include "graphics/drucken.h"
#include "platform/canvas.h"
#include "platform/filedialog.h"
#include "platform/metafile.h"
#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/printer.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/app/bilddialog.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/grauseite.h"
#include "tests/support/protokoll.h"
#include "tests/support/testpdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace
{

using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;
using bilddialog::allesbeantworten;
using bilddialog::feld;
using bilddialog::feldsetzen;

// ---------------------------------------------------------------------------
// Picture files made for the tests

bool schreiben(const QString& datei, const QByteArray& inhalt)
{
    // Truncate drops what an earlier case left under the same name. Empty content counts as
    // success too: write returns 0, which equals the size, and an empty file stays on disk, as the
    // tests with "leer.png" need.
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(inhalt) == inhalt.size();
}

// A file that cannot be opened and an empty file both give an empty array, so a caller that must
// tell them apart has to check the file itself.
QByteArray lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// A raster picture of w x h pixels in one colour 0xRRGGBB: a PNG, or a
/// 24-bit BMP when the name ends in ".bmp".
QString rasterbild(const QString& datei, int w, int h, quint32 farbe = 0x000000)
{
    // The comparison of the ending is case-sensitive, so "BILD.BMP" would be written as a PNG.
    if (datei.endsWith(QStringLiteral(".bmp"))) {
        // Each row of a BMP is padded to a multiple of four bytes. With w = 64 the 192 bytes stay
        // 192; with w = 5 the 15 bytes become 16. The pixels start after 54 bytes, the 14 of the
        // file header and the 40 of the info header.
        const int zeile = (w * 3 + 3) / 4 * 4;
        QByteArray b(54 + zeile * h, '\0');
        char* d = b.data();
        d[0] = 'B';
        d[1] = 'M';
        // The header fields lie at fixed offsets and are little-endian whatever the machine. Those
        // not set here keep the zero the array was filled with, which for the compression field
        // means uncompressed.
        qToLittleEndian<quint32>(quint32(b.size()), d + 2);
        qToLittleEndian<quint32>(54, d + 10);
        qToLittleEndian<quint32>(40, d + 14);
        qToLittleEndian<qint32>(w, d + 18);
        // A positive height means the rows run from the bottom up. As the picture has one colour,
        // the order does not show.
        qToLittleEndian<qint32>(h, d + 22);
        qToLittleEndian<quint16>(1, d + 26);
        qToLittleEndian<quint16>(24, d + 28);
        qToLittleEndian<quint32>(quint32(zeile * h), d + 34);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                char* px = d + 54 + y * zeile + x * 3;
                // A BMP stores blue, green, red, the reverse of 0xRRGGBB: 0xff0000 gives the bytes
                // 00 00 ff.
                px[0] = char(farbe & 0xff);
                px[1] = char(farbe >> 8 & 0xff);
                px[2] = char(farbe >> 16 & 0xff);
            }
        EXPECT_TRUE(schreiben(datei, b)) << datei.toStdString();
        return datei;
    }
    platform::Canvas c;
    c.resize(w, h);
    c.clear(farbe);
    EXPECT_TRUE(c.savePng(datei)) << datei.toStdString();
    return datei;
}

/// A PDF with one page per size (millimetres), each filled black.
QString pdfbild(const QString& datei, const std::vector<QSizeF>& seiten)
{
    // Only the size is given for a page; the other members of PdfTestSeite keep their defaults.
    std::vector<PdfTestSeite> s;
    for (const QSizeF& mm : seiten)
        s.push_back({mm});
    EXPECT_TRUE(schreiben(datei, testpdf(s))) << datei.toStdString();
    return datei;
}

/// An enhanced metafile of w x h pixels filled black.
QString emfbild(const QString& datei, int w, int h, quint32 farbe = 0x000000)
{
    int fb = 0, fh = 0;
    // Computes the frame that goes with w x h pixels on this screen; the recorder needs it beside
    // the pixel size.
    platform::screenFrame(w, h, fb, fh);
    platform::MetafileRecorder r(w, h, fb, fh, QStringLiteral("Test"));
    EXPECT_TRUE(r.isValid());
    // A failed EXPECT does not stop the function, so the painter is checked before it is used.
    if (r.painter()) {
        const QPoint ecken[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        r.painter()->fillPolygon(ecken, 4, farbe);
    }
    EXPECT_TRUE(schreiben(datei, r.finish()));
    return datei;
}

// ---------------------------------------------------------------------------
// What the program shows, and the answers

/// A box's text as the user reads it: its lines ("|" or a line break ends
/// each), empty ones aside.
QStringList zeilen(const QString& text)
{
    // A run of separators counts as one, and those at the ends give no line: "|a||b|" becomes "a"
    // and "b". A message can thus be compared whether it breaks its lines with "|" or with real
    // line breaks.
    return text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
}

/// Whether a box's lines begin with the lines of `soll` (a box may name the
/// reason in a further line).
bool beginntmit(const QString& text, const QString& soll)
{
    // Expecting a path followed by kKeinFormat means two lines, the path and the sentence. A box
    // with a third line still matches, one with a single line does not; the size check also keeps
    // the index below within range.
    const QStringList ist = zeilen(text), s = zeilen(soll);
    if (ist.size() < s.size())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (ist[i].trimmed() != s[i].trimmed())
            return false;
    return true;
}

/// The edit field after a label, as a number.
double feldwert(TemplateDialog& d, const QString& text)
{
    // feld gives 0 when the label is missing. That fails the test but does not end it, so the
    // value returned afterwards means nothing.
    const int id = feld(d, text);
    EXPECT_NE(id, 0) << "no field after " << text.toStdString();
    return d.text(id).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// ---------------------------------------------------------------------------
// The fixture: the program with the sheet's drawing editor on the sheet in
// millimetres, and a folder of its own as the current folder.

class Bildpruefung : public editorprogramm::ProgrammEditorTest
{
  protected:
    void nachdemeditor() override
    {
        // The base class goes first, then the state this fixture changes is remembered and the
        // current folder moved. TearDown undoes it in the opposite order, with the base class
        // last.
        ProgrammEditorTest::nachdemeditor();
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        QDir::setCurrent(ordner);
        // These three are globals that the "Grafik" dialog can overwrite, as
        // DefaultsAreSetAndTakenOver does. Without saving them here, one test's defaults would
        // reach the next test.
        altmitrahmen = standardmitrahmen;
        alttransparent = standardtransparent;
        altbreite = standardbildbreite;
    }
    void TearDown() override
    {
        // A test that fails early may leave answers queued; the next test's first dialog would
        // take them. The printer set by drucken is global as well and is reset for the same
        // reason.
        platform::clearResponders();
        druckerdevnames().reset();
        standardmitrahmen = altmitrahmen;
        standardtransparent = alttransparent;
        standardbildbreite = altbreite;
        QDir::setCurrent(vorigerordner);
        ProgrammEditorTest::TearDown();
    }

    // The folder was cleaned in nachdemeditor, so the path has plain forward slashes. The tests
    // for broken files compare it with the path in the message.
    QString pfad(const QString& name) const { return ordner + QLatin1Char('/') + name; }

    /// The pictures of the drawing that are not deleted.
    std::vector<tbittmap*> bilder() const
    {
        // The pointers are raw and belong to the objects of the editor's list, so they must be
        // fetched again after a reload. They come in list order; platzieren takes the last as the
        // newest, and the save test matches them by index.
        std::vector<tbittmap*> v;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i) {
            tobjekt_mincad* o = e->CObjektliste.get(i);
            // Deleted objects stay in the list with a mark, hence the check for geloescht before
            // anything else.
            if (!o->geloescht && o->istbitmap() && o->bittmapp)
                v.push_back(o->bittmapp.get());
        }
        return v;
    }
    qint32 lebende() const
    {
        // Counts objects of every kind, lines as well as pictures, but leaves out those marked as
        // deleted.
        qint32 n = 0;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            n += e->CObjektliste.get(i)->geloescht ? 0 : 1;
        return n;
    }

    /// The picture tool: the file chosen, the "Grafik" dialog answered by
    /// `knopf` after `imdialog`, a click on the sheet. The picture placed,
    /// or null.
    tbittmap* platzieren(const QString& datei, Protokoll* p = nullptr,
                         std::function<void(TemplateDialog&)> imdialog = {}, const QString& knopf = QStringLiteral("&OK"))
    {
        // The result is found by comparing the number of pictures before and after the click, so a
        // refused or cancelled picture gives null.
        const size_t vorher = bilder().size();
        e->werkzeugbefehl(123);
        // Both answers must be queued before the click, because the dialogs are modal and run
        // inside linksunten. They are used in order: the file dialog first, then the "Grafik"
        // dialog. In the log the file choice is therefore p[0] and the "Grafik" dialog p[1].
        dateiwahl(p, datei);
        antworten(p, knopf, imdialog);
        e->linksunten(150, 150);
        const auto v = bilder();
        return v.size() > vorher ? v.back() : nullptr;
    }

    /// The picture at (x, y) upper left, b x h millimetres of the sheet.
    static void stellen(tbittmap& b, double x, double y, double br, double h)
    {
        // Sets the place directly, without the dialog. y is the upper edge and grows upwards on
        // the sheet: 30, 120 with 60 x 30 covers x from 30 to 90 and y from 90 to 120.
        b.putrx(x);
        b.putry(y);
        b.putrb(br);
        b.putrh(h);
    }

    /// A rectangle of four lines where the picture stands.
    void umriss(double x, double y, double br, double h)
    {
        // Runs round from the upper left corner, the lower edge being y - h. The tests show or
        // print this outline first and then demand that the picture covers the same box.
        linie(x, y, x + br, y);
        linie(x + br, y, x + br, y - h);
        linie(x + br, y - h, x, y - h);
        linie(x, y - h, x, y);
    }

    /// The picture `png` placed at 30, 120 (60 x 30 mm), with `mitlinie` a
    /// line beside it, and the document saved as "dok.kzq"; its path, empty
    /// when the picture could not be placed or the document not saved.
    QString mitbildgespeichert(const QString& png, bool mitlinie)
    {
        tbittmap* b = platzieren(png);
        if (!b)
            return QString();
        // The place is set after the dialog, so the values the tests expect do not depend on the
        // click position or the default width.
        stellen(*b, 30, 120, 60, 30);
        if (mitlinie)
            linie(5, 5, 50, 5);
        const QString dok = pfad(QStringLiteral("dok.kzq"));
        // The save function takes the name as a variable of its own; dok keeps the path to return
        // whatever happens to name.
        QString name = dok;
        return kzqdateispeichern(0, false, false, false, true, name) ? dok : QString();
    }

    /// Saves the document into `datei` and reads it back.
    bool speichernundladen(const QString& datei, Protokoll* p = nullptr)
    {
        QString name = datei;
        if (!kzqdateispeichern(0, false, false, false, true, name))
            return false;
        return neuladen(datei, p);
    }
    bool neuladen(const QString& datei, Protokoll* = nullptr)
    {
        QString name = datei;
        const bool ok = kzqdateiladen(false, true, true, false, name);
        // The editor is read again from the global after loading, so that the tests look at the
        // drawing just read. This is done when loading reports failure too, because
        // PictureFileBrokenSinceTheSaveLeavesTheRestOfTheDocument goes on with e regardless.
        e = mincad;
        return ok;
    }

    /// The sheet printed into `pdf` on paper of b x h millimetres (5 mm
    /// border, upright) at 150 dpi through the output command.
    bool drucken(const QString& pdf, double b, double h, Protokoll& p)
    {
        // The result is judged by whether the file exists, so an older print must go first. The
        // tile test prints "leer.pdf" twice, once for each paper size, and would otherwise take
        // the first print for the second.
        QFile::remove(pdf);
        platform::PrinterSetup s;
        s.pdfFile = pdf;
        s.paperWidthMm = b;
        s.paperHeightMm = h;
        s.marginMm = 5;
        s.resolution = 150;
        s.orientation = 1;
        // The setup is global and stays in force until the next call or until TearDown resets it.
        druckerdevnames() = s;
        // Two dialogs come up inside sendCommand, so both answers are queued before the command is
        // sent, in the order the dialogs appear.
        antworten(&p, QStringLiteral("&Drucker"));
        antworten(&p, QStringLiteral("&OK"));
        hclientfenster->sendCommand(110);
        return QFile::exists(pdf);
    }

    // State from before the test, put back in TearDown; ordner is the test's own folder, on which
    // pfad builds.
    QString vorigerordner, ordner;
    // In these flags 5 stands for yes and 6 for no: ticking "mit Rahmen" in the dialog gives 5,
    // unticking "transparent darstellen" gives 6.
    qint32 altmitrahmen = 6, alttransparent = 5;
    double altbreite = 5;
};

/// The box (mm from the page's top left) of the pixels in which two pages
/// differ; none when they do not differ or differ in size.
std::optional<Tintenkasten> unterschied(const Grauseite& a, const Grauseite& b, int dpi)
{
    // Pages of different size look like equal pages to the caller, so a test that needs a
    // difference has to check has_value.
    if (a.breite != b.breite || a.hoehe != b.hoehe)
        return std::nullopt;
    // A pixel counts only when its grey differs by more than 100, which leaves out faint edge
    // smoothing: 255 against 160 is no difference, 255 against 150 is one.
    return pixelkasten(a.breite, a.hoehe, dpi, [&](int x, int y) { return std::abs(a.wert(x, y) - b.wert(x, y)) > 100; });
}

// Text for failure messages only; the numbers are millimetres at the dpi given to unterschied.
std::string kasten(const std::optional<Tintenkasten>& k)
{
    if (!k)
        return "none";
    return "(" + std::to_string(k->links) + ", " + std::to_string(k->oben) + ")-(" + std::to_string(k->rechts) +
           ", " + std::to_string(k->unten) + ")";
}

// Follows the file's path in the message. The leading "|" makes zeilen split path and sentence
// into two lines.
const QString kKeinFormat = QStringLiteral("|hat kein gültiges Grafikformat !|");

} // namespace

// ---------------------------------------------------------------------------
// The picture tool and the "Grafik" dialog

TEST_F(Bildpruefung, ToolPlacesEachKindOfPictureWithItsPixelSize)
{
    // The raster pictures must keep exactly the pixels they were written with. For the metafile
    // and the PDF page the pixel size comes from turning them into a picture, so only a size above
    // 0 is asked for.
    const struct Fall {
        const char* name;
        QString datei;
        int breite, hoehe; // pixels, 0: only more than 0
    } faelle[] = {
        {"png", rasterbild(pfad("bild.png"), 200, 100), 200, 100},
        {"bmp", rasterbild(pfad("bild.bmp"), 64, 128), 64, 128},
        {"emf", emfbild(pfad("bild.emf"), 120, 60), 0, 0},
        {"pdf", pdfbild(pfad("bild.pdf"), {QSizeF(100, 50)}), 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Protokoll p;
        tbittmap* b = platzieren(f.datei, &p);
        // ASSERT and not EXPECT, because b is dereferenced from here on.
        ASSERT_NE(b, nullptr) << verlauf(p);
        EXPECT_TRUE(b->geladen());
        EXPECT_EQ(QFileInfo(b->getdateiname()).fileName(), QFileInfo(f.datei).fileName());
        if (f.breite) {
            EXPECT_EQ(b->geturbreite(), f.breite);
            EXPECT_EQ(b->geturhoehe(), f.hoehe);
        } else {
            EXPECT_GT(b->geturbreite(), 0);
            EXPECT_GT(b->geturhoehe(), 0);
        }
        // The dialog shows the picture's pixels.
        ASSERT_GE(p.size(), 2u) << verlauf(p);
        // p[0] is the file dialog, p[1] the "Grafik" dialog.
        const Gezeigt& dlg = p[1];
        EXPECT_TRUE(dlg.titel.startsWith(QStringLiteral("Grafik"))) << dlg.alles();
        EXPECT_TRUE(dlg.enthaelt(QStringLiteral("Anzahl Pixel: x = ") + QString::number(b->geturbreite()) +
                                 QStringLiteral("  y = ") + QString::number(b->geturhoehe())))
            << dlg.alles();
        // The height follows the picture's proportions.
        ASSERT_GT(b->getrb(), 0);
        // For 200 x 100 pixels the ratio is 0.5, times getmymx, which allows for different scales
        // along y and x. With equal scales a picture 40 wide stands 20 high.
        EXPECT_NEAR(b->getrh() / b->getrb(), double(b->geturhoehe()) / b->geturbreite() * b->getmymx(), 1e-6);
        // The next click is not on this picture.
        e->nullsetzen();
    }
    // Each queued answer was used, so no case skipped one of its dialogs.
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// Works on a tbittmap outside the drawing and calls positioniere directly. A picture that is not
// loaded is asked for its file first and then shown in the dialog; cancelling either must give
// false and leave it unloaded.
TEST_F(Bildpruefung, NewPictureDialogShowsItsRowsAndCancelKeepsNothing)
{
    const QString datei = rasterbild(pfad("quer.png"), 200, 100);
    tbittmap b(QStringLiteral("neu"));
    qint32 hinvor = -1;
    Protokoll p;
    dateiwahl(&p, datei);
    antworten(&p, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    EXPECT_FALSE(b.geladen());
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    const Gezeigt& d = p[1];
    // The texts are compared with their "&" as they stand in the dialog. The original ratio is
    // height by width, 100 / 200 = 0.500000. fromUtf8 is needed for the umlauts in the plain
    // literals.
    for (const char* t : {"Grafik-Info", "Abmessungen", "x (links):", "y (oben):", "Breite:", "Höhe/Breite:",
                          "Höhe/Breite (Original) = 0.500000", "&mit Rahmen", "&transparent darstellen",
                          "als Standard set&zen", "Stan&dard übernehmen", "&OK", "&Abbruch", "übe&rnehmen"})
        EXPECT_TRUE(d.enthaelt(QString::fromUtf8(t))) << t << " in " << d.alles();
    // A new picture cannot be deleted, a raster picture has no page list.
    EXPECT_FALSE(d.enthaelt(QStringLiteral("&löschen"))) << d.alles();
    EXPECT_FALSE(d.enthaelt(QStringLiteral("Seite der PDF-Datei:"))) << d.alles();
    EXPECT_TRUE(d.enthaelt(QStringLiteral("quer.png"))) << "the file button does not name the file: " << d.alles();

    // The file dialog cancelled: false, no dialog.
    p.clear();
    // An empty name stands for a cancelled file dialog. Only that dialog may then appear in the
    // log, hence the size 1 below.
    dateiwahl(&p, QString());
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_FALSE(b.geladen());
}

// Runs one picture through the three ways out of the dialog: OK with typed values, cancel, and
// delete. Each step relies on the state the one before left in b.
TEST_F(Bildpruefung, DialogTakesTypedValuesAndCancelOnAnOldPictureRestoresThem)
{
    const QString datei = rasterbild(pfad("quer.png"), 200, 100);
    tbittmap b(QStringLiteral("alt"));
    qint32 hinvor = -1;
    Protokoll p;
    dateiwahl(&p, datei);
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        feldsetzen(d, QStringLiteral("x (links):"), QStringLiteral("12.5"));
        feldsetzen(d, QStringLiteral("y (oben):"), QStringLiteral("80"));
        feldsetzen(d, QStringLiteral("Breite:"), QStringLiteral("40"));
        feldsetzen(d, QStringLiteral("Höhe/Breite:"), QStringLiteral("0.25"));
        d.setChecked(steuerelement(d, QStringLiteral("&mit Rahmen")), true);
        d.setChecked(steuerelement(d, QStringLiteral("&transparent darstellen")), false);
    });
    ASSERT_TRUE(b.positioniere(hinvor, 1)) << verlauf(p);
    // hinvor went in as -1; accepting the new picture has set it to 0.
    EXPECT_EQ(hinvor, 0);
    EXPECT_DOUBLE_EQ(b.getrx(), 12.5);
    EXPECT_DOUBLE_EQ(b.getry(), 80);
    EXPECT_DOUBLE_EQ(b.getrb(), 40);
    // The dialog takes the ratio and not the height, so the height is derived: 40 * 0.25 = 10.
    EXPECT_DOUBLE_EQ(b.getrh(), 10);
    // 5 is the ticked box and 6, in the next line, the unticked one.
    EXPECT_EQ(b.getmitrahmen(), 5);
    EXPECT_EQ(b.getbitmaptransparent(), 6);
    EXPECT_FALSE(b.gesichert());

    // The loaded picture: the dialog shows its values and offers deleting;
    // changes followed by cancel leave every value as it was.
    p.clear();
    // The picture is loaded now, so no file dialog comes first and a single answer is enough. The
    // size 1 checked below confirms it.
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_DOUBLE_EQ(feldwert(d, QStringLiteral("x (links):")), 12.5);
        EXPECT_DOUBLE_EQ(feldwert(d, QStringLiteral("Breite:")), 40);
        EXPECT_DOUBLE_EQ(feldwert(d, QStringLiteral("Höhe/Breite:")), 0.25);
        EXPECT_TRUE(d.isChecked(steuerelement(d, QStringLiteral("&mit Rahmen"))));
        EXPECT_FALSE(d.isChecked(steuerelement(d, QStringLiteral("&transparent darstellen"))));
        feldsetzen(d, QStringLiteral("x (links):"), QStringLiteral("99"));
        feldsetzen(d, QStringLiteral("Breite:"), QStringLiteral("7"));
        d.setChecked(steuerelement(d, QStringLiteral("&mit Rahmen")), false);
    });
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("&löschen"))) << p[0].alles();
    EXPECT_TRUE(b.geladen());
    EXPECT_DOUBLE_EQ(b.getrx(), 12.5);
    EXPECT_DOUBLE_EQ(b.getry(), 80);
    EXPECT_DOUBLE_EQ(b.getrb(), 40);
    EXPECT_DOUBLE_EQ(b.getrh(), 10);
    EXPECT_EQ(b.getmitrahmen(), 5);
    EXPECT_EQ(b.getbitmaptransparent(), 6);

    // Deleting unloads it.
    p.clear();
    antworten(&p, QStringLiteral("&löschen"));
    // Deleting returns true although no picture is left: the result says that the dialog was not
    // cancelled, so the caller must ask geladen as well.
    EXPECT_TRUE(b.positioniere(hinvor, 1));
    EXPECT_FALSE(b.geladen());
}

// The picture is 100 x 300, so its own ratio of 3 differs clearly from the typed 1.5 and from the
// 1 shown for width 0.
TEST_F(Bildpruefung, ZeroWidthShowsRatioOneAndTakingOverTheOriginalRatio)
{
    const QString datei = rasterbild(pfad("hoch.png"), 100, 300);
    tbittmap b(QStringLiteral("b"));
    ASSERT_TRUE(b.ladedatei(datei, 1, 100));
    qint32 hinvor = 0;
    Protokoll p;

    // Width 0: the ratio reads 1.
    b.putrb(0);
    b.putrh(4);
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_DOUBLE_EQ(feldwert(d, QStringLiteral("Höhe/Breite:")), 1.0);
        EXPECT_TRUE(steuerelement(d, QStringLiteral("Höhe/Breite (Original) = 3.000000")) != 0)
            << "no original ratio 3.000000";
    });
    b.positioniere(hinvor, 1);

    // "übernehmen", keeping the width: the height follows the picture.
    const struct Fall {
        const char* was;
        const char* knopf;
        double rb, rh; // expected
    } faelle[] = {
        {"width", "Breite", 20, 60},
        {"height", "Höhe", 10, 30}, // typed: width 20, ratio 1.5 -> height 30; the width follows it
        {"cancel", "Abbruch", 20, 30},
    };
    // Each case types width 20 and ratio 1.5, a height of 30, and then asks for the original ratio
    // of 3. Keeping the width gives 20 * 3 = 60 high, keeping the height gives 30 / 3 = 10 wide,
    // and cancelling the question leaves 20 x 30 as typed.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Equal scales along x and y, so that only the picture's pixels decide the ratio.
        b.setmxmy(1.0);
        p.clear();
        // Three answers for three log entries: the dialog with the button that takes over the
        // ratio, the question what to keep, and the dialog once more, closed with OK.
        antworten(&p, QStringLiteral("übe&rnehmen  "), [](TemplateDialog& d) {
            feldsetzen(d, QStringLiteral("Breite:"), QStringLiteral("20"));
            feldsetzen(d, QStringLiteral("Höhe/Breite:"), QStringLiteral("1.5"));
        });
        antworten(&p, QString::fromUtf8(f.knopf));
        antworten(&p, QStringLiteral("&OK"));
        EXPECT_TRUE(b.positioniere(hinvor, 1)) << verlauf(p);
        ASSERT_EQ(p.size(), 3u) << verlauf(p);
        EXPECT_EQ(p[1].titel, QStringLiteral("Bestätigen"));
        EXPECT_TRUE(p[1].text.startsWith(QStringLiteral("Was beibehalten ?"))) << p[1].alles();
        EXPECT_EQ(p[1].knoepfe, (QStringList{QStringLiteral("Breite"), QStringLiteral("Höhe"),
                                             QStringLiteral("Abbruch")}))
            << p[1].alles();
        EXPECT_NEAR(b.getrb(), f.rb, 1e-9);
        EXPECT_NEAR(b.getrh(), f.rh, 1e-9);
    }
}

// The defaults are globals: the first picture writes them, a new one starts from them, and a third
// with other values takes them over on request. The fixture puts the old values back.
TEST_F(Bildpruefung, DefaultsAreSetAndTakenOver)
{
    const QString datei = rasterbild(pfad("q.png"), 100, 100);
    tbittmap a(QStringLiteral("a"));
    // Loading the file directly spares the file dialog, so the "Grafik" dialog is the only one to
    // answer.
    ASSERT_TRUE(a.ladedatei(datei, 1, 100));
    a.putrb(33);
    a.putrh(33);
    qint32 hinvor = 0;
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.setChecked(steuerelement(d, QStringLiteral("&mit Rahmen")), true);
        d.setChecked(steuerelement(d, QStringLiteral("&transparent darstellen")), false);
        d.setChecked(steuerelement(d, QStringLiteral("als Standard set&zen")), true);
    });
    ASSERT_TRUE(a.positioniere(hinvor, 1)) << verlauf(p);
    EXPECT_EQ(standardmitrahmen, 5);
    EXPECT_EQ(standardtransparent, 6);
    EXPECT_DOUBLE_EQ(standardbildbreite, 33);

    // A new picture starts with them.
    p.clear();
    tbittmap b(QStringLiteral("b"));
    dateiwahl(&p, datei);
    antworten(&p, QStringLiteral("&OK"));
    ASSERT_TRUE(b.positioniere(hinvor, 1)) << verlauf(p);
    EXPECT_EQ(b.getmitrahmen(), 5);
    EXPECT_EQ(b.getbitmaptransparent(), 6);
    EXPECT_DOUBLE_EQ(b.getrb(), 33);

    // Another picture takes them over.
    tbittmap c(QStringLiteral("c"));
    // The third picture begins with the opposite of each default, width 8, no frame and
    // transparent, so that a value not taken over shows up. It is square, which is why the new
    // width of 33 also gives a height of 33.
    ASSERT_TRUE(c.ladedatei(datei, 1, 100));
    c.putrb(8);
    c.putrh(8);
    c.setzemitrahmen(6);
    c.setzebitmaptransparent(5);
    p.clear();
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.setChecked(steuerelement(d, QStringLiteral("Stan&dard übernehmen")), true);
    });
    ASSERT_TRUE(c.positioniere(hinvor, 1)) << verlauf(p);
    EXPECT_EQ(c.getmitrahmen(), 5);
    EXPECT_EQ(c.getbitmaptransparent(), 6);
    EXPECT_DOUBLE_EQ(c.getrb(), 33);
    EXPECT_DOUBLE_EQ(c.getrh(), 33);
}

TEST_F(Bildpruefung, PdfPageListOnlyForSeveralPagesAndTheChosenPageIsShown)
{
    // The three pages have the shapes 1 : 1, 4 : 1 and 1 : 3, so the proportions of the loaded
    // picture tell which page was shown.
    const QString drei = pdfbild(pfad("drei.pdf"), {QSizeF(100, 100), QSizeF(200, 50), QSizeF(50, 150)});
    const QString eine = pdfbild(pfad("eine.pdf"), {QSizeF(100, 100)});
    qint32 hinvor = 0;
    Protokoll p;

    tbittmap b(QStringLiteral("b"));
    dateiwahl(&p, drei);
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_NE(steuerelement(d, QStringLiteral("Seite der PDF-Datei:")), 0);
        const int l = antwort::liste(d, 1);
        // An ASSERT inside the lambda leaves only the lambda. It protects the list calls below it,
        // while the test itself goes on and checks the result of positioniere.
        ASSERT_NE(l, 0);
        ASSERT_EQ(d.itemCount(l), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.itemText(l, i).trimmed(), QString::number(i + 1));
        EXPECT_EQ(d.currentIndex(l), 0);
        // The list counts from 0 and the pages from 1: index 1 is page 2, as getaktpdfpage
        // confirms below.
        d.setCurrentIndex(l, 1);
    });
    ASSERT_TRUE(b.positioniere(hinvor, 1)) << verlauf(p);
    EXPECT_EQ(b.getanzpdfpages(), 3);
    EXPECT_EQ(b.getaktpdfpage(), 2);
    ASSERT_GT(b.geturhoehe(), 0);
    // Page 2 lies across, 4 : 1.
    EXPECT_NEAR(double(b.geturbreite()) / b.geturhoehe(), 4.0, 0.05);

    // One page: no list; page 3 asked of it shows page 1.
    p.clear();
    tbittmap c(QStringLiteral("c"));
    dateiwahl(&p, eine);
    antworten(&p, QStringLiteral("&OK"));
    ASSERT_TRUE(c.positioniere(hinvor, 1)) << verlauf(p);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_FALSE(p[1].enthaelt(QStringLiteral("Seite der PDF-Datei:"))) << p[1].alles();
    tbittmap d(QStringLiteral("d"));
    // The second argument is the page. Asking for page 3 of a one-page file must still load, and
    // the square shape shows that it is page 1.
    EXPECT_TRUE(d.ladedatei(eine, 3, 100));
    EXPECT_GT(d.geturbreite(), 0);
    EXPECT_NEAR(double(d.geturbreite()) / d.geturhoehe(), 1.0, 0.05);
}

// ---------------------------------------------------------------------------
// Broken and unreadable picture files

TEST_F(Bildpruefung, BrokenPictureFilesAreRefusedWithAMessageNamingThem)
{
    // The intact PNG from which the cut ones are taken. Signature and header chunk of a PNG take 8
    // + 25 = 33 bytes, so the first 40 bytes still give the picture's size but hold no complete
    // chunk of pixels.
    QByteArray png = lesen(rasterbild(pfad("gut.png"), 300, 200, 0xff0000));
    // The cases run from no content at all through plain text and a cut file to a right signature
    // followed by junk; the last name has no ending that could hint at a format. QByteArrayLiteral
    // keeps the zero byte written in the TIFF signature, where a plain C string would end.
    const struct Fall {
        const char* name;
        QByteArray inhalt;
    } faelle[] = {
        {"leer.png", QByteArray()},
        {"text.png", QByteArrayLiteral("das ist kein Bild\r\n")},
        {"halb.png", png.left(png.size() / 3)},
        {"kopf.png", png.left(40)},
        {"leer.bmp", QByteArray()},
        {"muell.bmp", QByteArray(5000, '\x42')},
        {"kaputt.jpg", QByteArrayLiteral("\xFF\xD8\xFF\xE0") + QByteArray(100, '\0')},
        {"muell.gif", QByteArrayLiteral("GIF89a") + QByteArray(7, '\xFF')},
        {"muell.tif", QByteArrayLiteral("II*\0") + QByteArray(20, '\xEE')},
        {"muell.emf", QByteArray(300, '\x01')},
        {"muell.wmf", QByteArray(300, '\x02')},
        {"ohne", QByteArrayLiteral("nichts")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = pfad(QString::fromLatin1(f.name));
        ASSERT_TRUE(schreiben(datei, f.inhalt));
        tbittmap b(QStringLiteral("b"));
        qint32 hinvor = 0;
        Protokoll p;
        // The file is chosen and the message confirmed; the "Grafik" dialog must not open, so the
        // log holds exactly two entries.
        dateiwahl(&p, datei);
        antworten(&p, QStringLiteral("OK"));
        EXPECT_FALSE(b.positioniere(hinvor, 1)) << verlauf(p);
        EXPECT_FALSE(b.geladen());
        ASSERT_EQ(p.size(), 2u) << verlauf(p);
        EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
        // Only the beginning is compared, since the message may add the reason in a further line.
        EXPECT_TRUE(beginntmit(p[1].text, datei + kKeinFormat)) << p[1].alles();
        EXPECT_EQ(p[1].knoepfe, QStringList{QStringLiteral("OK")}) << p[1].alles();
        // If the message did not come, its answer is still queued; the next case must not find it.
        platform::clearResponders();
    }
}

// Like the test before, but the message only has to name the file, not to use the wording of
// kKeinFormat.
TEST_F(Bildpruefung, BrokenPdfAndAVanishedFileAreRefusedWithAMessage)
{
    const struct Fall {
        const char* name;
        // "halb.pdf" is the first 200 bytes of a good PDF, so it starts correctly and breaks off.
        QByteArray inhalt;
        bool da;
    } faelle[] = {
        {"leer.pdf", QByteArray(), true},
        {"text.pdf", QByteArrayLiteral("%PDF-1.4\nkein PDF\n"), true},
        {"halb.pdf", lesen(pdfbild(pfad("gut.pdf"), {QSizeF(100, 100)})).left(200), true},
        {"fort.png", QByteArray(), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = pfad(QString::fromLatin1(f.name));
        // For "fort.png" nothing is written: the file dialog names a file that is not there.
        if (f.da) {
            ASSERT_TRUE(schreiben(datei, f.inhalt));
        }
        tbittmap b(QStringLiteral("b"));
        qint32 hinvor = 0;
        Protokoll p;
        dateiwahl(&p, datei);
        antworten(&p, QStringLiteral("OK"));
        EXPECT_FALSE(b.positioniere(hinvor, 1)) << verlauf(p);
        EXPECT_FALSE(b.geladen());
        ASSERT_EQ(p.size(), 2u) << verlauf(p);
        EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
        EXPECT_TRUE(p[1].text.contains(datei)) << p[1].alles();
        EXPECT_EQ(p[1].knoepfe, QStringList{QStringLiteral("OK")}) << p[1].alles();
        platform::clearResponders();
    }
}

// The refusal is checked in the drawing itself: no live object more and no undo step, so undo
// cannot bring up a picture that was never placed.
TEST_F(Bildpruefung, BrokenFileThroughThePictureToolPlacesNothing)
{
    const QString datei = pfad(QStringLiteral("kaputt.png"));
    ASSERT_TRUE(schreiben(datei, QByteArrayLiteral("\x89PNG\r\n\x1a\n kaputt")));
    // Taken before the click. vorher counts the whole list while lebende counts only what is not
    // deleted, so the check below also holds if a refused picture stays in the list marked as
    // deleted.
    const qint32 vorher = e->CObjektliste.count(), schritte = e->CUndoliste.count();
    e->werkzeugbefehl(123);
    Protokoll p;
    dateiwahl(&p, datei);
    antworten(&p, QStringLiteral("OK"));
    e->linksunten(150, 150);
    EXPECT_EQ(lebende(), vorher);
    EXPECT_EQ(e->CUndoliste.count(), schritte);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(beginntmit(p[1].text, datei + kKeinFormat)) << p[1].alles();
    // The sheet still paints.
    hclientfenster->invalidate();
    hclientfenster->paintPending();
}

TEST_F(Bildpruefung, ChoosingABrokenFileForAPlacedPictureIsRefusedWithTheMessage)
{
    // The file button of the dialog: a broken file is refused with the
    // message (the picture that stood there is unloaded, its name kept).
    const QString gut = rasterbild(pfad("gut.png"), 100, 50);
    const QString kaputt = pfad(QStringLiteral("kaputt.png"));
    ASSERT_TRUE(schreiben(kaputt, QByteArrayLiteral("kein Bild")));
    tbittmap b(QStringLiteral("b"));
    ASSERT_TRUE(b.ladedatei(gut, 1, 100));
    qint32 hinvor = 0;
    Protokoll p;
    // The first button of the dialog is the file button.
    platform::queueResponder([&p](ModalRequest& r) {
        // This answer is written by hand because the file button shows the name of the file and is
        // sought by its kind, not by its text. The entry is logged before the click, since the
        // click opens the file dialog and the message, which log themselves: p[0] is the dialog,
        // p[1] the file choice, p[2] the message.
        Gezeigt g;
        g.titel = r.title;
        p.push_back(g);
        auto& d = antwort::fenster(r);
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::PushButton ||
                d.type(id) == platform::DialogControlType::DefaultButton) {
                d.click(id);
                // Only the first button is pressed; the others would close the dialog or change
                // the picture.
                break;
            }
        return 0;
    });
    dateiwahl(&p, kaputt);
    antworten(&p, QStringLiteral("OK"));
    b.positioniere(hinvor, 1);
    ASSERT_GE(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(p[2].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(beginntmit(p[2].text, kaputt + kKeinFormat)) << p[2].alles();
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// The picture in the document file

TEST_F(Bildpruefung, PicturesAreSavedWithTheDocumentAndComeBackAsTheyStood)
{
    const QString png = rasterbild(pfad("foto.png"), 200, 100);
    const QString emf = emfbild(pfad("zeichnung.emf"), 80, 40);
    const QString pdf = pdfbild(pfad("plan.pdf"), {QSizeF(100, 100), QSizeF(200, 50)});
    struct Soll {
        // What each picture is set to and must show after reading. The places use uneven values
        // such as 20.125 and 30.333, so rounding in the file would be noticed, and the flags
        // differ between the pictures, so mixed-up fields would be too.
        QString datei;
        double x, y, b, h;
        qint32 transparent, rahmen, seite;
        int pb = 0, ph = 0; // pixels after placing
    };
    std::vector<Soll> soll = {
        {png, 20.125, 180.5, 40, 20, 6, 5, 1},
        {emf, 100, 150, 30.333, 15.25, 5, 6, 1},
        {pdf, 150, 100, 80, 20, 6, 6, 2},
    };
    for (Soll& s : soll) {
        Protokoll p;
        // The answer picks the page for the PDF only; page 2 is index 1 of the list. The other two
        // pictures have no page list.
        tbittmap* b = platzieren(s.datei, &p, [&s](TemplateDialog& d) {
            if (s.seite > 1) {
                const int l = antwort::liste(d, 1);
                d.setCurrentIndex(l, s.seite - 1);
            }
        });
        ASSERT_NE(b, nullptr) << verlauf(p);
        // The place and the flags are set after the dialog, so they override whatever the dialog
        // started with.
        stellen(*b, s.x, s.y, s.b, s.h);
        b->setzebitmaptransparent(s.transparent);
        b->setzemitrahmen(s.rahmen);
        // The pixel size of a metafile or PDF page is not known beforehand, so it is recorded
        // here. The two PDF pages have different shapes, so reading back the wrong page would
        // change it.
        s.pb = b->geturbreite();
        s.ph = b->geturhoehe();
    }
    // Stands after the pictures in the drawing, so it is missing from the count if reading stops
    // at one of them.
    linie(5, 5, 50, 5);
    const qint32 anzahl = lebende();

    const QString dok = pfad(QStringLiteral("mitbildern.kzq"));
    Protokoll p;
    ASSERT_TRUE(speichernundladen(dok, &p)) << verlauf(p);
    EXPECT_EQ(lebende(), anzahl);
    // Fetched anew, because the pointers from placing belong to the drawing before the reload. The
    // loaded pictures must come in the order in which they were placed.
    const auto v = bilder();
    ASSERT_EQ(v.size(), soll.size());
    for (size_t i = 0; i < soll.size(); ++i) {
        SCOPED_TRACE(QFileInfo(soll[i].datei).fileName().toStdString());
        const tbittmap& b = *v[i];
        EXPECT_TRUE(b.geladen());
        EXPECT_EQ(QFileInfo(b.getdateiname()).fileName(), QFileInfo(soll[i].datei).fileName());
        EXPECT_NEAR(b.getrx(), soll[i].x, 1e-9);
        EXPECT_NEAR(b.getry(), soll[i].y, 1e-9);
        EXPECT_NEAR(b.getrb(), soll[i].b, 1e-9);
        EXPECT_NEAR(b.getrh(), soll[i].h, 1e-9);
        EXPECT_EQ(b.getbitmaptransparent(), soll[i].transparent);
        EXPECT_EQ(b.getmitrahmen(), soll[i].rahmen);
        EXPECT_EQ(b.getaktpdfpage(), soll[i].seite);
        // The page that was shown is shown again.
        EXPECT_EQ(b.geturbreite(), soll[i].pb);
        EXPECT_EQ(b.geturhoehe(), soll[i].ph);
    }
    // Saving again gives the same file.
    const QByteArray erst = lesen(dok);
    const QString zweit = pfad(QStringLiteral("zweimal.kzq"));
    QString name = zweit;
    ASSERT_TRUE(kzqdateispeichern(0, false, false, false, true, name));
    EXPECT_EQ(lesen(zweit), erst);
}

// Both the picture and the document have an umlaut in their names, the picture also blanks and
// brackets, so the name has to survive writing and reading unchanged.
TEST_F(Bildpruefung, PictureWithUmlautsAndBlanksInItsNameComesBack)
{
    const QString png = rasterbild(pfad(QStringLiteral("Bohrloch Süd 1 (Foto).png")), 40, 20);
    tbittmap* b = platzieren(png);
    ASSERT_NE(b, nullptr);
    stellen(*b, 4, 10, 6, 3);
    Protokoll p;
    // Answers and logs whatever box might come up, so that an unexpected question ends in the log.
    // The empty log then proves that the picture was found without asking.
    allesbeantworten(p);
    EXPECT_TRUE(speichernundladen(pfad(QStringLiteral("Übersicht.kzq")), &p)) << verlauf(p);
    EXPECT_TRUE(p.empty()) << "asked: " << verlauf(p);
    platform::clearResponders();
    const auto v = bilder();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(v[0]->geladen());
    EXPECT_EQ(QFileInfo(v[0]->getdateiname()).fileName(), QStringLiteral("Bohrloch Süd 1 (Foto).png"));
}

TEST_F(Bildpruefung, DocumentMovedWithItsPictureFindsItInTheNewFolder)
{
    const QString png = rasterbild(pfad("foto.png"), 60, 30);
    const QString dok = mitbildgespeichert(png, false);
    ASSERT_FALSE(dok.isEmpty());

    // The current folder stays the old one, from which both files are moved away. The picture can
    // then be found neither by its old path nor by the current folder, only beside the document.
    const QString neu = QDir::cleanPath(platform::newTestFolder());
    ASSERT_TRUE(QFile::rename(dok, neu + QStringLiteral("/dok.kzq")));
    ASSERT_TRUE(QFile::rename(png, neu + QStringLiteral("/foto.png")));
    Protokoll p;
    ASSERT_TRUE(neuladen(neu + QStringLiteral("/dok.kzq"), &p));
    EXPECT_EQ(platform::pendingResponders(), 0);
    const auto v = bilder();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(v[0]->geladen());
    EXPECT_NEAR(v[0]->getrx(), 30, 1e-9);
    EXPECT_NEAR(v[0]->getrb(), 60, 1e-9);
}

// Loads the same document twice, once with each answer. The first load saves nothing, so the
// second still finds the picture in the file.
TEST_F(Bildpruefung, MissingPictureAsksForAnotherFolderAndTheRestOfTheDocumentLoads)
{
    const QString png = rasterbild(pfad("foto.png"), 60, 30);
    const QString dok = mitbildgespeichert(png, true);
    ASSERT_FALSE(dok.isEmpty());
    // The picture moves to another folder under the same name, while the document stays where it
    // was.
    const QString anderswo = QDir::cleanPath(platform::newTestFolder()) + QStringLiteral("/foto.png");
    ASSERT_TRUE(QFile::rename(png, anderswo));

    // "nein": the document loads without the picture.
    {
        Protokoll p;
        // One answer is enough: after "nein" no file dialog follows, and loading still reports
        // success.
        antworten(&p, QStringLiteral("nein"));
        EXPECT_TRUE(neuladen(dok, &p)) << verlauf(p);
        ASSERT_GE(p.size(), 1u) << "no question for the missing picture";
        EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
        EXPECT_TRUE(p[0].text.contains(QStringLiteral("foto.png"))) << p[0].alles();
        EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Grafik-Datei "))) << p[0].alles();
        // The first line holds the file's name and is checked separately above; mid(1) leaves the
        // two fixed lines.
        EXPECT_EQ(zeilen(p[0].text).mid(1), (QStringList{QStringLiteral("nicht vorhanden !!"),
                                                         QStringLiteral("Neues Verzeichnis definieren ?")}))
            << p[0].alles();
        EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")})) << p[0].alles();
        // The line after the picture is there.
        bool linieda = false;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i) {
            const tobjekt_mincad* o = e->CObjektliste.get(i);
            linieda |= !o->geloescht && o->art == tcollecart::cl_linie_;
        }
        EXPECT_TRUE(linieda);
        // Passes when the picture is gone from the drawing and also when it stays there without
        // being loaded; a loaded one would be wrong.
        for (tbittmap* x : bilder())
            EXPECT_FALSE(x->geladen());
        // Painting must cope with a picture that has no content.
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }
    // "ja": the picture is taken from the folder the user shows.
    {
        Protokoll p;
        antworten(&p, QStringLiteral("ja"));
        // The user points at the file; both answers have to be used up, as the check for pending
        // ones shows.
        dateiwahl(&p, anderswo);
        EXPECT_TRUE(neuladen(dok, &p)) << verlauf(p);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
        const auto v = bilder();
        ASSERT_EQ(v.size(), 1u) << verlauf(p);
        EXPECT_TRUE(v[0]->geladen());
        // Place and size come from the document and not from the new file, so they are those set
        // in mitbildgespeichert.
        EXPECT_NEAR(v[0]->getrx(), 30, 1e-9);
        EXPECT_NEAR(v[0]->getrb(), 60, 1e-9);
        EXPECT_NEAR(v[0]->getrh(), 30, 1e-9);
    }
}

// Here the file is still in its place but holds only text, so the case differs from a missing one.
// Whether loading reports success is left open; what counts is that the line after the picture
// survives.
TEST_F(Bildpruefung, PictureFileBrokenSinceTheSaveLeavesTheRestOfTheDocument)
{
    const QString png = rasterbild(pfad("foto.png"), 60, 30);
    const QString dok = mitbildgespeichert(png, true);
    ASSERT_FALSE(dok.isEmpty());
    ASSERT_TRUE(schreiben(png, QByteArrayLiteral("zerstört")));

    Protokoll p;
    // Boxes are answered and logged without being demanded; the log appears in the failure text.
    allesbeantworten(p);
    neuladen(dok, &p);
    platform::clearResponders();
    bool linieda = false;
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i) {
        const tobjekt_mincad* o = e->CObjektliste.get(i);
        linieda |= !o->geloescht && o->art == tcollecart::cl_linie_;
    }
    EXPECT_TRUE(linieda) << "the drawing after the broken picture was lost; shown: " << verlauf(p);
    for (tbittmap* x : bilder())
        EXPECT_FALSE(x->geladen());
    hclientfenster->invalidate();
    hclientfenster->paintPending();
}

// ---------------------------------------------------------------------------
// Where the picture comes out

TEST_F(Bildpruefung, PictureShowsOnTheScreenWhereItStands)
{
    // 120 x 60 pixels have the same proportions as the 8 x 4 mm rectangle below, which covers x
    // from 3 to 11 and y from 8 to 12.
    const QString png = rasterbild(pfad("schwarz.png"), 120, 60);
    const double x = 3, y = 12, b = 8, h = 4;

    // Repaints the window and copies it in grey into a Grauseite, so that the screen can be
    // compared by the same function as printed pages.
    auto bildschirm = [] {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        const platform::Canvas& c = hclientfenster->canvas();
        Grauseite s{c.width(), c.height(), QByteArray(qsizetype(c.width()) * c.height(), '\0')};
        for (int j = 0; j < c.height(); ++j)
            for (int i = 0; i < c.width(); ++i) {
                const quint32 p = c.pixel(i, j);
                // The mean of the three channels, kept as one byte: 0xffffff gives 255, 0xff0000
                // gives 85.
                s.grau[qsizetype(j) * c.width() + i] = char(((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3);
            }
        return s;
    };
    // Both later pictures are compared with the empty sheet, so whatever the window shows anyway
    // drops out.
    const Grauseite leer = bildschirm();
    umriss(x, y, b, h);
    const Grauseite mitumriss = bildschirm();
    // The outline must be gone before the picture comes, or it would count as part of the
    // picture's box.
    e->nullsetzen();
    tbittmap* bild = platzieren(png);
    ASSERT_NE(bild, nullptr);
    stellen(*bild, x, y, b, h);
    // No frame and opaque: only the picture's own pixels decide the box.
    bild->setzemitrahmen(6);
    bild->setzebitmaptransparent(6);
    const Grauseite mitbild = bildschirm();

    // At 254 dpi one pixel is 25.4 / 254 = 0.1, so the boxes read directly in tenths per screen
    // pixel. They are no millimetres of the sheet.
    const auto soll = unterschied(leer, mitumriss, 254);
    const auto ist = unterschied(leer, mitbild, 254);
    ASSERT_TRUE(soll.has_value()) << "the outline does not show on the screen";
    ASSERT_TRUE(ist.has_value()) << "the picture does not show on the screen";
    // In tenths of a millimetre of the 254-dpi scale: pixels.
    const double px = 0.1;
    EXPECT_NEAR(ist->links, soll->links, 3 * px) << kasten(ist) << " vs " << kasten(soll);
    EXPECT_NEAR(ist->oben, soll->oben, 3 * px) << kasten(ist) << " vs " << kasten(soll);
    EXPECT_NEAR(ist->rechts, soll->rechts, 3 * px) << kasten(ist) << " vs " << kasten(soll);
    EXPECT_NEAR(ist->unten, soll->unten, 3 * px) << kasten(ist) << " vs " << kasten(soll);
}

// The same white picture lies over a line, first transparent and then opaque, and one pixel of the
// line is watched. White is what makes the difference visible: it vanishes when transparent and
// hides the line when opaque.
TEST_F(Bildpruefung, TransparentPictureOnTheScreenLetsTheDrawingShow)
{
    const QString png = rasterbild(pfad("weiss.png"), 100, 50, 0xffffff);
    const double x = 3, y = 12, b = 8, h = 4;
    auto grau = [](quint32 p) { return int(((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3); };
    auto zeichnen = [] {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    };
    // Where the line stands on the screen: the darkest pixel of what it adds.
    zeichnen();
    // c refers to the window's canvas and shows what was painted last, so the picture before the
    // line has to be copied.
    const platform::Canvas& c = hclientfenster->canvas();
    std::vector<quint32> vorher(size_t(c.width()) * c.height());
    for (int j = 0; j < c.height(); ++j)
        for (int i = 0; i < c.width(); ++i)
            vorher[size_t(j) * c.width() + i] = c.pixel(i, j);
    // At half height of the picture, from x = 4 to 10 at y = 10, so the picture placed later
    // covers the whole line.
    linie(x + 1, y - h / 2, x + b - 1, y - h / 2);
    zeichnen();
    // Takes the first pixel, row by row, that was light before and is dark now. The break leaves
    // only the inner loop; the outer one ends because lx is no longer negative. If nothing is
    // found, lx stays -1.
    int lx = -1, ly = -1;
    for (int j = 0; j < c.height() && lx < 0; ++j)
        for (int i = 0; i < c.width(); ++i)
            if (grau(c.pixel(i, j)) < 100 && grau(vorher[size_t(j) * c.width() + i]) > 200) {
                lx = i + 10; // a little way into the line
                ly = j;
                break;
            }
    ASSERT_GE(lx, 0) << "the line does not show on the screen";
    // The point lies ten pixels to the right of the one found, so it is checked again: on a very
    // short line it would have missed.
    ASSERT_LT(grau(c.pixel(lx, ly)), 100);

    tbittmap* bild = platzieren(png);
    ASSERT_NE(bild, nullptr);
    stellen(*bild, x, y, b, h);
    bild->setzemitrahmen(6);
    bild->setzebitmaptransparent(5);
    zeichnen();
    EXPECT_LT(grau(c.pixel(lx, ly)), 100) << "the line does not show through the transparent picture";
    // Only the flag changes between the two paintings, so the difference at the point is due to it
    // alone.
    bild->setzebitmaptransparent(6);
    zeichnen();
    EXPECT_GT(grau(c.pixel(lx, ly)), 200) << "the opaque white picture does not cover the line";
}

// Prints the empty sheet, the outline and the picture on each paper size and compares them page by
// page. The outline says where the picture belongs, so no printed position has to be worked out
// here.
TEST_F(Bildpruefung, PrintedPictureLandsWhereItStandsAlsoOnTheRightTile)
{
    if (!hatwerkzeug("pdftoppm") || !hatwerkzeug("pdfinfo"))
        GTEST_SKIP() << "pdftoppm or pdfinfo is not installed";
    const QString png = rasterbild(pfad("schwarz.png"), 120, 60);
    const double x = 3, y = 12, b = 8, h = 4;
    // One pixel is 25.4 / 60 = 0.42 mm, so the tolerance of 1 mm below allows about two pixels.
    constexpr int dpi = 60;

    const struct Papier {
        // The large paper takes the sheet on one page. On 120 x 90 mm, less the border, it has to
        // be split over several.
        const char* name;
        double breite, hoehe;
    } papiere[] = {{"one page", 594, 841}, {"tiles", 120, 90}};
    for (const Papier& pa : papiere) {
        SCOPED_TRACE(pa.name);
        // Removes the picture that the previous paper size left in the drawing.
        e->nullsetzen();
        Protokoll p;
        // Prints the drawing as it stands at the call and turns each page into grey pixels. A page
        // that cannot be read is left out, which the comparison of the page counts below would
        // show.
        auto seiten = [&](const QString& pdf) {
            std::vector<Grauseite> v;
            EXPECT_TRUE(drucken(pdf, pa.breite, pa.hoehe, p)) << verlauf(p);
            const int n = pdfseiten(pdf);
            for (int i = 1; i <= n; ++i) {
                auto s = pdfgrauseite(pdf, dpi, i);
                EXPECT_TRUE(s.has_value()) << i;
                if (s)
                    v.push_back(*s);
            }
            return v;
        };
        const auto leer = seiten(pfad(QStringLiteral("leer.pdf")));
        umriss(x, y, b, h);
        const auto mitumriss = seiten(pfad(QStringLiteral("umriss.pdf")));
        // Without this the outline would be printed together with the picture and hide a misplaced
        // one.
        e->nullsetzen();
        tbittmap* bild = platzieren(png, &p);
        ASSERT_NE(bild, nullptr) << verlauf(p);
        stellen(*bild, x, y, b, h);
        bild->setzemitrahmen(6);
        bild->setzebitmaptransparent(6);
        const auto mitbild = seiten(pfad(QStringLiteral("bild.pdf")));
        ASSERT_FALSE(leer.empty());
        // Equal page counts are needed because the loop compares pages with the same index.
        ASSERT_EQ(mitumriss.size(), leer.size());
        ASSERT_EQ(mitbild.size(), leer.size());
        if (QLatin1String(pa.name) == QLatin1String("tiles")) {
            EXPECT_GT(leer.size(), 1u) << "the sheet did not spread over several pages";
        }
        int seitenmitbild = 0;
        for (size_t i = 0; i < leer.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            const auto soll = unterschied(leer[i], mitumriss[i], dpi);
            const auto ist = unterschied(leer[i], mitbild[i], dpi);
            // Outline and picture have to appear on the same pages. A page with neither is fine
            // and skipped; the boxes are only read when both exist.
            EXPECT_EQ(ist.has_value(), soll.has_value()) << kasten(ist) << " vs " << kasten(soll);
            if (!ist || !soll)
                continue;
            ++seitenmitbild;
            const double tol = 1.0; // mm: the outline's pen and a pixel each side
            EXPECT_NEAR(ist->links, soll->links, tol) << kasten(ist) << " vs " << kasten(soll);
            EXPECT_NEAR(ist->oben, soll->oben, tol) << kasten(ist) << " vs " << kasten(soll);
            EXPECT_NEAR(ist->rechts, soll->rechts, tol) << kasten(ist) << " vs " << kasten(soll);
            EXPECT_NEAR(ist->unten, soll->unten, tol) << kasten(ist) << " vs " << kasten(soll);
        }
        // Keeps the loop from passing when neither the outline nor the picture was printed
        // anywhere.
        EXPECT_GE(seitenmitbild, 1) << "the picture was printed on no page";
    }
}

TEST_F(Bildpruefung, FramedTransparentPictureLetsTheDrawingShowAndDrawsItsFrame)
{
    if (!hatwerkzeug("pdftoppm") || !hatwerkzeug("pdfinfo"))
        GTEST_SKIP() << "pdftoppm or pdfinfo is not installed";
    // A white picture: transparent, only its frame prints; opaque, it covers
    // the line under it.
    const QString png = rasterbild(pfad("weiss.png"), 100, 50, 0xffffff);
    const double x = 3, y = 12, b = 8, h = 4;
    constexpr int dpi = 60;
    Protokoll p;
    // Prints the current drawing on paper that takes the whole sheet and returns its only page.
    // Each state gets its own file name, and the order of the calls decides what is on each page.
    auto seite = [&](const QString& name) {
        const QString pdf = pfad(name);
        EXPECT_TRUE(drucken(pdf, 594, 841, p)) << verlauf(p);
        EXPECT_EQ(pdfseiten(pdf), 1);
        auto s = pdfgrauseite(pdf, dpi, 1);
        EXPECT_TRUE(s.has_value());
        return s.value_or(Grauseite{});
    };
    const Grauseite leer = seite(QStringLiteral("leer.pdf"));
    // A line across the picture's middle, and the outline alone.
    umriss(x, y, b, h);
    const Grauseite rahmen = seite(QStringLiteral("rahmen.pdf"));
    e->nullsetzen();
    // Runs from x = 4 to 10 at y = 10, inside the picture's rectangle. It thus never widens the
    // box measured later, which belongs to the frame alone.
    linie(x + 1, y - h / 2, x + b - 1, y - h / 2);
    const Grauseite nurlinie = seite(QStringLiteral("linie.pdf"));
    tbittmap* bild = platzieren(png, &p);
    ASSERT_NE(bild, nullptr) << verlauf(p);
    stellen(*bild, x, y, b, h);

    // Transparent with frame: the line shows through, the frame stands
    // where the outline stood.
    bild->setzebitmaptransparent(5);
    bild->setzemitrahmen(5);
    const Grauseite transparent = seite(QStringLiteral("transparent.pdf"));
    // The line's place on the paper is measured from the print, not computed from the sheet's
    // coordinates.
    const auto linienkasten = unterschied(leer, nurlinie, dpi);
    ASSERT_TRUE(linienkasten.has_value());
    // Turns the middle of the line's box from millimetres back into a pixel: 53 mm gives 53 / 25.4
    // * 60 = 125.2, so pixel 125.
    const int mx = int((linienkasten->links + linienkasten->rechts) / 2 / 25.4 * dpi);
    const int my = int((linienkasten->oben + linienkasten->unten) / 2 / 25.4 * dpi);
    EXPECT_LT(transparent.wert(mx, my), 128) << "the line does not show through the transparent picture";
    const auto soll = unterschied(leer, rahmen, dpi);
    const auto ist = unterschied(leer, transparent, dpi);
    // Both boxes are dereferenced below, soll also in the opaque part.
    ASSERT_TRUE(soll && ist);
    EXPECT_NEAR(ist->links, soll->links, 1.0) << kasten(ist) << " vs " << kasten(soll);
    EXPECT_NEAR(ist->oben, soll->oben, 1.0) << kasten(ist) << " vs " << kasten(soll);
    EXPECT_NEAR(ist->rechts, soll->rechts, 1.0) << kasten(ist) << " vs " << kasten(soll);
    EXPECT_NEAR(ist->unten, soll->unten, 1.0) << kasten(ist) << " vs " << kasten(soll);

    // Opaque without frame: the line is covered, and what changes lies
    // inside the picture's rectangle (it covers what stands under it).
    bild->setzebitmaptransparent(6);
    bild->setzemitrahmen(6);
    const Grauseite deckend = seite(QStringLiteral("deckend.pdf"));
    EXPECT_GT(deckend.wert(mx, my), 200) << "the opaque white picture does not cover the line";
    const auto gedeckt = unterschied(leer, deckend, dpi);
    // A white picture on white paper may change nothing at all, so a missing box is no failure
    // here.
    if (gedeckt) {
        EXPECT_GE(gedeckt->links, soll->links - 1.0) << kasten(gedeckt) << " outside " << kasten(soll);
        EXPECT_GE(gedeckt->oben, soll->oben - 1.0) << kasten(gedeckt) << " outside " << kasten(soll);
        EXPECT_LE(gedeckt->rechts, soll->rechts + 1.0) << kasten(gedeckt) << " outside " << kasten(soll);
        EXPECT_LE(gedeckt->unten, soll->unten + 1.0) << kasten(gedeckt) << " outside " << kasten(soll);
    }

    // A metafile filled white: transparent, the line shows through it;
    // opaque, it covers the line.
    e->nullsetzen();
    // The same line in the same place, so the point mx, my measured above still lies on it.
    linie(x + 1, y - h / 2, x + b - 1, y - h / 2);
    tbittmap* metabild = platzieren(emfbild(pfad("weiss.emf"), 100, 50, 0xffffff), &p);
    ASSERT_NE(metabild, nullptr) << verlauf(p);
    stellen(*metabild, x, y, b, h);
    metabild->setzemitrahmen(6);
    metabild->setzebitmaptransparent(5);
    EXPECT_LT(seite(QStringLiteral("emf_transparent.pdf")).wert(mx, my), 128)
        << "the line does not show through the transparent metafile";
    // Again only the flag changes, and the sheet is printed anew for each state.
    metabild->setzebitmaptransparent(6);
    EXPECT_GT(seite(QStringLiteral("emf_deckend.pdf")).wert(mx, my), 200)
        << "the opaque white metafile does not cover the line";
}
