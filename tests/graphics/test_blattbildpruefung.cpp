// Pictures on the sheet as the user meets them: what a picture becomes in
// the binary plot file, in the drawing capture and in a DXF file; loading by
// content; the picture block of the text files; copying and comparing; the
// paint's clip, frame and old-format width; and the picture dialog "Grafik"
// with its layer list, its scale questions and its delete and cancel buttons.
#include "bildtest.h"
#include "kerneltest.h"

#include "base/dateien.h"
#include "base/dateihaken.h"
#include "dialogs/diajobu.h"
#include "graphics/bittmap.h"
#include "graphics/dateigeraete.h"
#include "graphics/dxfgeraet.h"
#include "graphics/hilfen.h"
#include "graphics/kerneltext.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/canvas.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

using kerneltest::KernelTest;

namespace
{

// The path ends in a slash, so callers append the bare file name of a sample picture.
QString testbilder() { return QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/"); }

// A raster picture of w x h pixels in one colour, written as PNG.
QString pngmachen(const QString& pfad, int w, int h, quint32 farbe = 0xFF0000)
{
    // The picture is drawn on a Canvas of exactly w x h pixels, so tests can rely on these numbers
    // as its original size. A failed write is only recorded as an expectation; the path is
    // returned either way, which lets calls be nested directly in ladedatei.
    platform::Canvas bild;
    bild.resize(w, h);
    bild.clear(farbe);
    EXPECT_TRUE(bild.savePng(pfad)) << pfad.toStdString();
    return pfad;
}

// Reads the whole file at once. A writer must have closed the file before this is called,
// otherwise bytes still held in its buffer would be missing from the result.
QByteArray dateibytes(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

// Little-endian reader of the records after the plot file's header.
struct Satzleser {
    // The reader walks through d with pos as its cursor. A read that would run past the end
    // returns 0 and puts pos one beyond the size; from then on genug fails for every further read
    // and kaputt stays true. A test can therefore read a whole record and ask once at the end. A
    // record read exactly to its end leaves pos == d.size(), which is not broken.
    QByteArray d;
    qsizetype pos = 0;
    bool genug(qsizetype n) const { return pos + n <= d.size(); }
    qint32 i32()
    {
        if (!genug(4)) {
            pos = d.size() + 1;
            return 0;
        }
        quint32 v = 0;
        // The value is put together byte by byte, lowest first, so the result does not depend on
        // the byte order of the machine: 05 00 00 00 gives 5. The cast through quint8 keeps bytes
        // above 127 from being sign-extended into the higher bits.
        for (int k = 0; k < 4; ++k)
            v |= quint32(quint8(d[pos + k])) << (8 * k);
        pos += 4;
        return qint32(v);
    }
    double f64()
    {
        if (!genug(8)) {
            pos = d.size() + 1;
            return 0;
        }
        quint64 v = 0;
        for (int k = 0; k < 8; ++k)
            v |= quint64(quint8(d[pos + k])) << (8 * k);
        pos += 8;
        double f;
        // The 64 collected bits are copied as they are into the double; a plain conversion would
        // turn the integer value into a number instead.
        std::memcpy(&f, &v, 8);
        return f;
    }
    bool kaputt() const { return pos > d.size(); }
};

// The move list of the picture dialog: its control number (0 = none).
int bewegungsliste()
{
    // Control numbers run from 1 to getanza() inclusive, which leaves 0 free for "not found". The
    // list is recognised by its first entry, because the text of a list control holds its entries
    // separated by bars.
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri.startsWith(QStringLiteral("nicht bewegen|")))
            return i;
    return 0;
}

// Finds the first control with exactly this caption, ignoring blanks at both ends, since button
// captions are padded, as in "&OK      ". The ampersand is part of the comparison and must be
// given. It looks into mydiajobu, so it is meant to be called from a responder while the dialog is
// up.
int steuerelementnr(const QString& text)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
            return i;
    return 0;
}

// The first control whose text contains `teil` (0 = none).
int steuerelementmit(const QString& teil)
{
    // Used where only part of a caption is known beforehand, such as the file button, whose text
    // includes the name of the current file.
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri.contains(teil))
            return i;
    return 0;
}

// What a modal run showed.
struct Gesehen {
    // One entry is added per answered box or dialog, in the order in which they appeared, so the
    // index into the list tells which step of a sequence is meant.
    platform::ModalKind art;
    QString titel;
    QString text;
    QStringList knoepfe;
};

// Common ground of the picture tests: a folder of its own for each test, fixed picture formats,
// and scripted answers to modal windows. meldung, dateiwahl and grafikdialog only queue an answer;
// it is used later, when the code under test opens a window. They must therefore be called before
// the action, in the order in which the windows will appear.
class BlattBildPruefung : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        ordner = QDir::cleanPath(platform::newTestFolder());
        // The second flag switches DXF/DWG drawings on; they are off here, and the one test that
        // needs them installs its own source.
        setPictureFormatSource([] { return PictureFormats{true, false}; });
        // The defaults for new pictures are global and outlive a test, so their values are kept
        // here and put back in TearDown.
        standardmitrahmenvorher = standardmitrahmen;
        standardtransparentvorher = standardtransparent;
        standardbildbreitevorher = standardbildbreite;
    }
    void TearDown() override
    {
        // An answer left over means that an expected window never appeared, which fails the test.
        // The queue is emptied afterwards so that the leftover cannot answer a window of the next
        // test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        setPictureFormatSource({});
        setPictureLayerServices({});
        standardmitrahmen = standardmitrahmenvorher;
        standardtransparent = standardtransparentvorher;
        standardbildbreite = standardbildbreitevorher;
        KernelTest::TearDown();
    }

    // The name is read as UTF-8 because some tests use names with umlauts.
    QString pfad(const char* name) const { return ordner + QLatin1Char('/') + QString::fromUtf8(name); }

    // A message box: records it and presses button `knopf` (1-based).
    void meldung(int knopf)
    {
        // The responder runs after meldung has returned, so the button number is captured by
        // value. The number returned is taken as the button pressed: with the captions "ja" and
        // "nein", 1 means yes and 2 means no.
        platform::queueResponder([this, knopf](platform::ModalRequest& r) {
            gesehen.push_back({r.kind, r.title, r.text, r.buttons});
            return knopf;
        });
    }
    // The picture open dialog: chooses `datei` (empty: cancel).
    void dateiwahl(const QString& datei)
    {
        platform::queueResponder([this, datei](platform::ModalRequest& r) {
            gesehen.push_back({r.kind, r.title, r.text, r.buttons});
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            if (datei.isEmpty())
                return 0;
            // The chosen path travels in the request object, while the return value only tells
            // whether the dialog was accepted (1) or cancelled (0).
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {datei};
            return 1;
        });
    }
    // The dialog "Grafik": `wie` fills it in, then `knopf` is clicked.
    void grafikdialog(const QString& knopf, std::function<void(platform::TemplateDialog&)> wie = {})
    {
        // Both the caption and the fill-in function are copied into the responder, since it runs
        // long after this call. What `wie` does happens before the button is looked up and
        // clicked, so typed values are in their fields when the click is handled.
        platform::queueResponder([this, knopf, wie](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            // The title is taken from the dialog itself instead of the request, because the tests
            // check the layer name in it.
            gesehen.push_back({r.kind, d.title(), r.text, r.buttons});
            if (wie)
                wie(d);
            const int n = steuerelementnr(knopf);
            EXPECT_NE(n, 0) << "no button " << knopf.toStdString();
            // Control n of mydiajobu has the id 100 + n in the dialog; every access to a field,
            // list or button in these tests uses this offset.
            if (n != 0)
                d.click(100 + n);
            // The result is 0 whichever button was clicked, so positioniere learns the choice from
            // the click and not from this value.
            return 0;
        });
    }
    // The input field is the control right after its label: a label with number 7 has the id 107
    // and its field the id 108. A label that is not found ends only this helper, with a failure
    // recorded; the calling test goes on.
    static void feld(platform::TemplateDialog& d, const QString& label, const QString& wert)
    {
        const int n = steuerelementnr(label);
        ASSERT_NE(n, 0) << "no label " << label.toStdString();
        d.setText(100 + n + 1, wert);
    }

    QString ordner;
    std::vector<Gesehen> gesehen;
    qint32 standardmitrahmenvorher = 6, standardtransparentvorher = 5;
    double standardbildbreitevorher = 5;
};

// ---------------------------------------------------------------------------
// File devices

class BlattBildPruefungGeraete : public BlattBildPruefung
{
  protected:
    // Prepares the kernel for output to files. The base class comes first, then text output and
    // the file devices are registered, because grinit in the tests selects among these devices.
    void SetUp() override
    {
        BlattBildPruefung::SetUp();
        textausgabeanmelden();
        dateigeraeteanmelden();
        // Character sets are global and may still be there from an earlier test, so they are built
        // only when set 1 is absent or not loaded.
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        // The state of an open plot file and of world coordinates is reset so that each test
        // starts its device from the same point.
        cadstreamoffen = false;
        weltkoordinatengesetzt = false;
        ebenenvorher = mincadebenenerhalten;
        versionvorher = mincaderfassungsversion;
        weltvorher = weltkoordinatenausgeben;
    }
    void TearDown() override
    {
        // An open plot file is closed before anything else is taken down, also when a test stopped
        // halfway through.
        plotdateischliessen();
        setzemincaddatei(nullptr);
        // The writer and the buffer given to the kernel are local variables of a test and no
        // longer exist here. Their pointers must be cleared before anything else can draw through
        // them.
        setzedxfschreiber(nullptr);
        setzekerneltext(nullptr);
        mincadebenenerhalten = ebenenvorher;
        mincaderfassungsversion = versionvorher;
        weltkoordinatenausgeben = weltvorher;
        BlattBildPruefung::TearDown();
    }
    // User units are device units of the device just started.
    void geraeteinheiten()
    {
        // This has to follow grinit, since geraetfaktor belongs to the device in use. Both spaces
        // cover the full range 0 to 1 and the map runs from 0 to geraetfaktor on both axes, so one
        // user unit equals one device unit.
        pspace(0, 1, 0, 1);
        cspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
    }
    // The bytes a plot file holds after its header when `malen` runs.
    QByteArray plotsaetze(const std::function<void()>& malen)
    {
        // The header's length is measured, not assumed: a first file is started and closed with
        // nothing drawn, and its size is cut off the front of the second one. If the empty file
        // had 100 bytes and the full one 180, the last 80 would be returned. This works only while
        // both files are started with the same arguments and the same mapping.
        const QString leer = ordner + QStringLiteral("/leer.cad");
        grinit(leer, int(OutputDevice::PlotFile), false, 297, 1);
        geraeteinheiten();
        EXPECT_TRUE(plotdateischliessen());
        const qsizetype kopf = dateibytes(leer).size();
        const QString voll = ordner + QStringLiteral("/bild.cad");
        grinit(voll, int(OutputDevice::PlotFile), false, 297, 1);
        geraeteinheiten();
        malen();
        // Closing comes before reading, so that all records have reached the file.
        EXPECT_TRUE(plotdateischliessen());
        return dateibytes(voll).mid(kopf);
    }
    int ebenenvorher = 6, versionvorher = 0, weltvorher = 6;
};

TEST_F(BlattBildPruefungGeraete, PictureBecomesOneRecordOfThePlotFile)
{
    // A raster picture whose name needs more than one byte per character,
    // framed: the record alone, no frame lines; width divided by the scale.
    const QString png = pngmachen(pfad("Bild_äß.png"), 40, 20);
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(png, 1, 100)) << b.getfehler().toStdString();
    b.putrx(1000);
    b.putry(3000);
    // Width 2000 with scale 2 must arrive in the record as 1000 device units, while the height of
    // 500 is not divided. Different numbers for all values make a swapped pair show up.
    b.putrb(2000);
    b.putrh(500);
    b.setmxmy(2);
    b.setzemitrahmen(JA);
    b.setzebitmaptransparent(NEIN);
    double erwx = 0, erwy = 0, erwb = 0;
    // The expected values are computed inside the callback because the factors and origins of the
    // mapping are those of the running device. The position is shifted by 32767: with a factor of
    // 1 and an origin of 0, x 1000 becomes 1000 - 32767 = -31767.
    const QByteArray s = plotsaetze([&] {
        erwx = (1000 - xweltmin) * xfaktor + xgeraetlinks - 32767;
        erwy = (3000 - yweltmin) * yfaktor + ygeraetunten - 32767;
        // The width is converted with yfaktor too, not with xfaktor, so width and height share one
        // factor.
        erwb = yfaktor * 2000 / 2;
        b.paint(1);
    });
    EXPECT_DOUBLE_EQ(erwx, -31767); // user units are device units here
    ASSERT_GE(s.size(), 8) << "the picture wrote no record to the plot file";
    Satzleser l{s};
    EXPECT_EQ(l.i32(), 5);
    EXPECT_EQ(l.i32(), 0);
    EXPECT_DOUBLE_EQ(l.f64(), erwx);
    EXPECT_DOUBLE_EQ(l.f64(), erwy);
    EXPECT_DOUBLE_EQ(l.f64(), erwb);
    EXPECT_DOUBLE_EQ(l.f64(), 500 * yfaktor);
    // This is the transparency: NEIN is stored as 6, JA would be 5.
    EXPECT_EQ(l.i32(), 6);
    const qint32 n = l.i32();
    // The length counts characters in UTF-16, not bytes; the name that follows takes twice as many
    // bytes.
    EXPECT_EQ(n, png.size());
    QString name;
    // The second condition ends the loop if the length read is larger than what is left of the
    // record. Each character is two bytes, the low one first, so "ß" (U+00DF) is DF 00.
    for (int k = 0; k < n && l.genug(2); ++k) {
        name += QChar(char16_t(quint8(s[l.pos]) | (quint8(s[l.pos + 1]) << 8)));
        l.pos += 2;
    }
    EXPECT_EQ(name, png);
    EXPECT_FALSE(l.kaputt());
    EXPECT_EQ(l.pos, s.size()) << "a raster picture's record ends with its name, and nothing else is written";
}

// Checks only what a PDF adds to the record. The fields shared with raster pictures are skipped
// here, as the test before looks at their values.
TEST_F(BlattBildPruefungGeraete, PdfPictureRecordEndsWithThePageShownAndThePageCount)
{
    tbittmap p(QStringLiteral("y"));
    ASSERT_TRUE(p.ladedatei(testbilder() + QStringLiteral("seiten.pdf"), 2, 100)) << p.getfehler().toStdString();
    p.setzeaktpdfpage(2);
    p.putrx(100);
    p.putry(200);
    p.putrb(300);
    p.putrh(300);
    const QByteArray t = plotsaetze([&] { p.paint(1); });
    ASSERT_GE(t.size(), 8) << "the PDF picture wrote no record to the plot file";
    Satzleser m{t};
    EXPECT_EQ(m.i32(), 5);
    EXPECT_EQ(m.i32(), 0);
    // Skips x, y, width and height, eight bytes each.
    for (int k = 0; k < 4; ++k)
        m.f64();
    EXPECT_EQ(m.i32(), p.getbitmaptransparent());
    const qint32 l2 = m.i32();
    // Skips the name at two bytes per character, which leaves the reader at the page shown.
    m.pos += 2 * qsizetype(l2);
    EXPECT_EQ(m.i32(), 2);
    EXPECT_EQ(m.i32(), p.getanzpdfpages());
    // The sample must have at least two pages, otherwise page 2 would not be a page of the file
    // and the check of the page number would mean little.
    EXPECT_GE(p.getanzpdfpages(), 2);
    EXPECT_FALSE(m.kaputt());
    EXPECT_EQ(m.pos, t.size());
}

TEST_F(BlattBildPruefungGeraete, PictureBecomesAPictureObjectOfTheCapture)
{
    const QString png = pngmachen(pfad("kapsel.png"), 40, 20);
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(png, 1, 100));
    // The position is given in user units and appears in the capture divided by 100, so 1000
    // becomes 10 and 3000 becomes 30. Width and height are written as they are set, here 25.5 and
    // 12.25.
    b.putrx(1000);
    b.putry(3000);
    b.putrb(25.5);
    b.putrh(12.25);
    b.setzebitmaptransparent(NEIN);
    b.setzemitrahmen(JA);

    // Each case sets the switches and names the parts of the capture that depend on them: the head
    // line, the line of values and the foot line. The layer shows in head and foot only if layers
    // are to be kept and the version is above 1; otherwise the head is plain "3" and the foot "1".
    // The values end in 6 5, transparency NEIN and frame JA.
    const struct Fall {
        const char* was;
        int ebenen;  // mincadebenenerhalten
        int version; // capture version
        int welt;    // weltkoordinatenausgeben
        const char* kopf;
        const char* werte;
        const char* fuss;
    } faelle[] = {
        {"sheet millimetres", NEIN, 3, NEIN, "3", "10.000000 30.000000 25.500000 12.250000 6 5", "1"},
        {"layers kept", JA, 2, NEIN, "3 & 7", "10.000000 30.000000 25.500000 12.250000 6 5", "7"},
        {"layers of version 1 not kept", JA, 1, NEIN, "3", "10.000000 30.000000 25.500000 12.250000 6 5", "1"},
        // (10 - 2) * 500 / 1000 + 3500000 and (30 - 4) * 100 / 1000 + 5000
        {"world coordinates", NEIN, 3, JA, "3", "3500004.000000 5002.600000 25.500000 12.250000 6 5", "1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case gets a fresh buffer, so its output can be compared as a whole.
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        mincadebenenerhalten = f.ebenen;
        mincaderfassungsversion = f.version;
        weltkoordinatenausgeben = f.welt;
        // The world reference is set in every case, although only the last one uses it. The other
        // cases thereby show that the switch alone decides, not the presence of these values.
        weltbezugx = 2;
        weltbezugy = 4;
        weltmassstabx = 500;
        weltmassstaby = 100;
        weltursprungx = 3500000;
        weltursprungy = 5000;
        setzemincaddatei(&puffer);
        grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, 1);
        geraeteinheiten();
        // The argument 7 is the layer, the number that turns up in "3 & 7" and in the foot line
        // when layers are kept.
        b.paint(7);
        // The capture is detached before its contents are compared and before the buffer goes out
        // of scope at the end of the pass.
        setzemincaddatei(nullptr);
        // The lines expected are the head, a line "2", the path, the values and the foot, each
        // closed by carriage return and line feed.
        const QString erwartet = QString::fromLatin1(f.kopf) + QStringLiteral("\r\n2\r\n") + png +
                                 QStringLiteral("\r\n") + QString::fromLatin1(f.werte) + QStringLiteral("\r\n") +
                                 QString::fromLatin1(f.fuss) + QStringLiteral("\r\n");
        EXPECT_EQ(QString::fromLatin1(puffer.data()), erwartet);
    }
}

// Counts the lines, texts and filled polygons it is handed and writes nothing. A count of 0 after
// painting shows that neither the picture nor its frame reached the DXF output.
class DxfZaehler : public DxfKernelWriter
{
  public:
    bool getinit() override { return true; }
    void DxfLinie(double, double, double, double, quint8, quint8, quint8, float, qint32) override { ++aufrufe; }
    void DxfTexte(double, double, const QString&, const QString&, quint8, quint8, quint8, double, double) override
    {
        ++aufrufe;
    }
    void DxfSolid(const tfillpoly&, rcolor_ext) override { ++aufrufe; }
    int aufrufe = 0;
};

TEST_F(BlattBildPruefungGeraete, FramedPictureLeavesNoTraceInADxfFile)
{
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(pngmachen(pfad("dxf.png"), 10, 10), 1, 100));
    b.putrx(1000);
    b.putry(3000);
    b.putrb(2000);
    b.putrh(2000);
    b.setzemitrahmen(JA);
    DxfZaehler dxf;
    setzedxfschreiber(&dxf);
    grinit(QString(), int(OutputDevice::Dxf), false, 297, 1);
    geraeteinheiten();
    b.paint(1);
    EXPECT_EQ(dxf.aufrufe, 0);
    // The kernel still draws after it.
    positn(0, 0);
    // One stroke must give exactly one call. This also proves that the counter is connected, so
    // the 0 before it was not the result of a writer that is never reached.
    join(100, 100);
    EXPECT_EQ(dxf.aufrufe, 1);
}

// ---------------------------------------------------------------------------
// Loading

TEST_F(BlattBildPruefung, PicturesAreRecognisedByTheirContentNotTheirExtension)
{
    const QString png = pngmachen(pfad("echt.png"), 30, 12);
    const QByteArray bytes = dateibytes(png);
    // The same PNG bytes are stored under wrong extensions, under none and under one in capitals.
    // The size 30 x 12 can only come from decoding the contents.
    for (const char* name : {"falsch.jpg", "falsch.bmp", "falsch.tif", "ohneendung", "GROSS.PNG"}) {
        SCOPED_TRACE(name);
        const QString ziel = pfad(name);
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        tbittmap b(QStringLiteral("x"));
        EXPECT_TRUE(b.ladedatei(ziel, 1, 100)) << b.getfehler().toStdString();
        EXPECT_TRUE(b.geladen());
        EXPECT_EQ(b.geturbreite(), 30);
        EXPECT_EQ(b.geturhoehe(), 12);
        EXPECT_EQ(b.getdateiname(), ziel);
        EXPECT_EQ(b.getdateipfad(), ziel);
        EXPECT_FALSE(b.binwmf);
        // A raster picture reports no PDF pages, yet its current page is 1 and not 0.
        EXPECT_EQ(b.getanzpdfpages(), 0);
        EXPECT_EQ(b.getaktpdfpage(), 1);
        EXPECT_TRUE(b.gesichert());
    }
    // Metafiles are known by their extension, in any case.
    for (const char* name : {"rot_blau.wmf", "rot.emf"}) {
        tbittmap m(QStringLiteral("m"));
        ASSERT_TRUE(m.ladedatei(testbilder() + QString::fromLatin1(name), 1, 100)) << name;
        EXPECT_TRUE(m.binwmf) << name;
    }
    // The copy goes into the test's own folder under a name in capitals, so the sample folder
    // stays unchanged.
    const QString gross = pfad("ROT.EMF");
    ASSERT_TRUE(QFile::copy(testbilder() + QStringLiteral("rot.emf"), gross));
    tbittmap g(QStringLiteral("g"));
    ASSERT_TRUE(g.ladedatei(gross, 1, 100));
    EXPECT_TRUE(g.binwmf);
    // The remembered extension includes its dot. It is compared in lower case, so the test does
    // not lay down whether capitals are kept.
    EXPECT_EQ(letztebildendung.toLower(), QStringLiteral(".emf"));
}

// The two failures differ on purpose: with a missing file the picture keeps its name, size and
// loaded state, while a file that exists but cannot be decoded leaves the object unloaded.
TEST_F(BlattBildPruefung, AMissingFileLeavesTheLoadedPictureAsItWasAndABrokenOneUnloadsIt)
{
    const QString gut = pngmachen(pfad("gut.png"), 40, 20);
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(gut, 1, 100));
    EXPECT_FALSE(b.ladedatei(pfad("gibtesnicht.png"), 1, 100));
    EXPECT_TRUE(b.geladen());
    EXPECT_EQ(b.getdateiname(), gut);
    EXPECT_EQ(b.geturbreite(), 40);
    EXPECT_EQ(b.geturhoehe(), 20);

    // A file that is there but holds no picture.
    const QString kaputt = pfad("kaputt.png");
    QFile f(kaputt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first 30 bytes of a PNG hold its signature and the width and height, but no pixel data.
    // The file still looks like a PNG at its beginning and fails only when it is decoded.
    f.write(dateibytes(gut).left(30));
    f.close();
    EXPECT_FALSE(b.ladedatei(kaputt, 1, 100));
    EXPECT_FALSE(b.geladen());
    // loesche clears the name; an unloaded picture counts as saved.
    b.loesche();
    EXPECT_TRUE(b.getdateiname().isEmpty());
    EXPECT_TRUE(b.gesichert());
}

TEST_F(BlattBildPruefung, ReloadForTheClipboardUsesTheStoredNameAndFailsQuietlyWhenItIsGone)
{
    const QString png = pngmachen(pfad("klemm.png"), 40, 20);
    tbittmap b(QStringLiteral("x"));
    b.setzedateiname(png);
    // The stored path is deliberately something other than the file name. After the reload it must
    // equal the name, which shows that it is set anew and not left alone.
    b.setzedateipfad(ordner);
    EXPECT_TRUE(b.ladefuerklemmbrett());
    EXPECT_TRUE(b.geladen());
    EXPECT_EQ(b.geturbreite(), 40);
    EXPECT_EQ(b.getdateipfad(), png);

    tbittmap c(QStringLiteral("y"));
    c.setzedateiname(pfad("weg.png"));
    EXPECT_FALSE(c.ladefuerklemmbrett()); // no box: no responder is queued
    EXPECT_FALSE(c.geladen());
    // The path holds the stored name even though the load failed.
    EXPECT_EQ(c.getdateipfad(), pfad("weg.png"));
}

TEST_F(BlattBildPruefung, SelectedPictureWidensTheSelectionBoxByItsCorners)
{
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(pngmachen(pfad("wahl.png"), 40, 20), 1, 100));
    // y grows upwards and (rx, ry) is the upper left corner, so the picture covers x 10 to 30 and
    // y 40 to 50, with its centre at (20, 45).
    b.putrx(10);
    b.putry(50);
    b.putrb(20);
    b.putrh(10);
    // The box may only grow. A box lying inside the picture is widened to its corners, one around
    // it stays, and an unselected picture changes nothing. Turned by 90 degrees, the half sizes 10
    // and 5 change places, which gives x 15 to 25 and y 35 to 55.
    const struct Fall {
        const char* was;
        bool selektiert;
        double winkel;
        double box[4];     // xsel1, ysel1, xsel2, ysel2 before
        double erwartet[4];
    } faelle[] = {
        {"not selected", false, 0, {12, 42, 14, 44}, {12, 42, 14, 44}},
        {"box inside", true, 0, {12, 42, 14, 44}, {10, 40, 30, 50}},
        {"box around", true, 0, {0, 0, 100, 100}, {0, 0, 100, 100}},
        // turned by 90 degrees about (20, 45): the corners (25, 35) and (15, 55)
        {"turned", true, 90, {20, 45, 20, 45}, {15, 35, 25, 55}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        b.setzeselektiert(f.selektiert);
        b.putwinkel(f.winkel);
        // getrahmen changes its four arguments in place, so it works on copies and the table keeps
        // the starting values for the comparison.
        double x1 = f.box[0], y1 = f.box[1], x2 = f.box[2], y2 = f.box[3];
        b.getrahmen(x1, y1, x2, y2);
        EXPECT_NEAR(x1, f.erwartet[0], 1e-9);
        EXPECT_NEAR(y1, f.erwartet[1], 1e-9);
        EXPECT_NEAR(x2, f.erwartet[2], 1e-9);
        EXPECT_NEAR(y2, f.erwartet[3], 1e-9);
    }
    // An unloaded picture is never selected and always counts as saved.
    tbittmap leer(QStringLiteral("leer"));
    leer.setzeselektiert(true);
    // The flag is cleared by hand; on a loaded picture this means unsaved, as the block test
    // shows. Here it must have no effect.
    leer.bittmapsave = false;
    EXPECT_FALSE(leer.istselektiert());
    EXPECT_TRUE(leer.gesichert());
}

// ---------------------------------------------------------------------------
// The picture block

TEST_F(BlattBildPruefung, PictureBlockIsWrittenLineByLineAndMarksThePictureSaved)
{
    const QString png = pngmachen(pfad("block.png"), 40, 20);
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(png, 1, 100));
    b.putrx(12.5);
    b.putry(-3);
    b.putrb(40);
    b.putrh(10);
    b.setzebitmaptransparent(NEIN);
    b.setzemitrahmen(JA);
    b.bittmapsave = false; // as after the dialog
    // Without this check the expectation after save could hold merely because the picture had
    // counted as saved all along.
    ASSERT_FALSE(b.gesichert());
    TextFileWriter w;
    w.openMemory();
    b.save(w);
    // The block is the count 3, the path, and one line with x, y, width, height, transparency,
    // frame and page. The four measures have 15 significant digits and a four-digit exponent, so
    // 12.5 is written as 1.25000000000000E+0001. The exact blanks matter, as the text is compared
    // as a whole.
    EXPECT_EQ(QString::fromLatin1(w.takeBytes()),
              QStringLiteral("3\r\n") + png +
                  QStringLiteral("\r\n 1.25000000000000E+0001  -3.00000000000000E+0000   4.00000000000000E+0001"
                                 "   1.00000000000000E+0001 6 5 1\r\n"));
    EXPECT_TRUE(b.gesichert());

    // An unloaded picture writes only its count.
    tbittmap leer(QStringLiteral("leer"));
    TextFileWriter v;
    v.openMemory();
    leer.save(v);
    EXPECT_EQ(QString::fromLatin1(v.takeBytes()), QStringLiteral("0\r\n"));
}

TEST_F(BlattBildPruefung, PictureBlocksOfEveryCountAreReadOrSkippedExactly)
{
    const QString png = pngmachen(pfad("lesen.png"), 40, 20);
    const QByteArray name = png.toLocal8Bit();
    // The count tells how much the value line holds: with 1 it is only place and size, 2 adds
    // transparency and frame, 3 adds the page. What is absent takes a default, transparent (5), no
    // frame (6) and page 1. With dx 5 an x of 1 becomes 6; y and the size are not shifted.
    const struct Fall {
        const char* was;
        QByteArray block;
        bool laden;     // false: load(.., laden false, ..)
        bool dummy;     // read with dummyload
        bool geladen;   // expected
        double rx;      // expected with dx 5
        qint32 transp, rahmen, seite;
    } faelle[] = {
        {"count 0", "0\r\n", true, false, false, 0, 0, 0, 0},
        {"count 1", "1\r\n" + name + "\r\n1 2 3 4\r\n", true, false, true, 6, 5, 6, 1},
        {"count 2", "2\r\n" + name + "\r\n1 2 3 4 6 5\r\n", true, false, true, 6, 6, 5, 1},
        {"count 3", "3\r\n" + name + "\r\n1 2 3 4 6 5 1\r\n", true, false, true, 6, 6, 5, 1},
        {"count 3, not loaded", "3\r\n" + name + "\r\n1 2 3 4 6 5 1\r\n", false, false, false, 0, 0, 0, 0},
        {"count 3, skipped", "3\r\n" + name + "\r\n1 2 3 4 6 5 1\r\n", true, true, false, 0, 0, 0, 0},
        {"count 0, skipped", "0\r\n", true, true, false, 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TextFileReader r;
        // The line WEITER stands for whatever follows in a real file. If the block is read one
        // line short or one too far, the next readLine returns something else. This matters most
        // for blocks that are skipped or not loaded.
        r.openBytes(f.block + "WEITER\r\n", QStringLiteral("block.txt"));
        tbittmap b(QStringLiteral("x"));
        b.setzebitmaptransparent(NEIN); // the block's defaults must win
        b.setzemitrahmen(JA);
        if (f.dummy)
            EXPECT_TRUE(b.dummyload(r));
        else
            EXPECT_TRUE(b.load(r, f.laden, 5, ordner));
        EXPECT_EQ(r.readLine(), QStringLiteral("WEITER")) << "the block was not read to its end";
        EXPECT_EQ(b.geladen(), f.geladen);
        // The remaining columns of the table have no meaning for a picture that was not loaded.
        if (!f.geladen)
            continue;
        EXPECT_DOUBLE_EQ(b.getrx(), f.rx);
        EXPECT_DOUBLE_EQ(b.getry(), 2);
        EXPECT_DOUBLE_EQ(b.getrb(), 3);
        EXPECT_DOUBLE_EQ(b.getrh(), 4);
        EXPECT_EQ(b.getbitmaptransparent(), f.transp);
        EXPECT_EQ(b.getmitrahmen(), f.rahmen);
        EXPECT_EQ(b.getaktpdfpage(), f.seite);
        EXPECT_EQ(b.getdateipfad(), b.getdateiname());
        EXPECT_TRUE(b.gesichert());
        // A picture whose keinmalen is still set would not be painted, so loading must leave it
        // cleared.
        EXPECT_FALSE(b.keinmalen);
    }
}

TEST_F(BlattBildPruefung, MissingPictureOfABlockAsksForAnotherFolderAndTakesTheFileShown)
{
    // The file bears the same name as in the block but lies in a second folder, so the path in the
    // block leads nowhere and the question must appear.
    const QString woanders = QDir::cleanPath(platform::newTestFolder());
    const QString gefunden = pngmachen(woanders + QStringLiteral("/foto.png"), 40, 20);
    const QByteArray block = "3\r\n" + pfad("foto.png").toLocal8Bit() + "\r\n1 2 3 4 6 5 1\r\nWEITER\r\n";

    // "nein": nothing loaded, the block read to its end.
    {
        gesehen.clear();
        meldung(2);
        TextFileReader r;
        r.openBytes(block, QStringLiteral("block.txt"));
        tbittmap b(QStringLiteral("x"));
        EXPECT_TRUE(b.load(r, true, 0, ordner));
        EXPECT_FALSE(b.geladen());
        EXPECT_EQ(r.readLine(), QStringLiteral("WEITER"));
        ASSERT_EQ(gesehen.size(), 1u);
        EXPECT_EQ(gesehen[0].titel, QStringLiteral("Fehler"));
        QString text = gesehen[0].text;
        // Line breaks are turned into bars so that the text over several lines can be compared as
        // one string.
        text.replace(QLatin1Char('\n'), QLatin1Char('|'));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Grafik-Datei|"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("foto.png|nicht gefunden !|Neues Verzeichnis ?")))
            << text.toStdString();
        QStringList k;
        for (const QString& t : gesehen[0].knoepfe)
            k << t.trimmed();
        EXPECT_EQ(k, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    }
    // "ja": the picture open dialog, and the file shown there is taken with
    // the block's place, size, frame and transparency.
    {
        gesehen.clear();
        // The answers are queued in the order of the windows: first "ja" to the question, then the
        // file in the open dialog.
        meldung(1);
        dateiwahl(gefunden);
        TextFileReader r;
        r.openBytes(block, QStringLiteral("block.txt"));
        tbittmap b(QStringLiteral("x"));
        EXPECT_TRUE(b.load(r, true, 10, ordner));
        EXPECT_EQ(r.readLine(), QStringLiteral("WEITER"));
        ASSERT_TRUE(b.geladen());
        EXPECT_EQ(b.getdateiname(), gefunden);
        EXPECT_EQ(b.geturbreite(), 40);
        // The shift applies to the replacement as well: x 1 from the block plus dx 10 gives 11.
        EXPECT_DOUBLE_EQ(b.getrx(), 11);
        EXPECT_DOUBLE_EQ(b.getrb(), 3);
        EXPECT_DOUBLE_EQ(b.getrh(), 4);
        EXPECT_EQ(b.getbitmaptransparent(), 6);
        EXPECT_EQ(b.getmitrahmen(), 5);
        EXPECT_TRUE(b.gesichert());
        EXPECT_FALSE(b.keinmalen);
    }
}

// ---------------------------------------------------------------------------
// Copy and comparison

TEST_F(BlattBildPruefung, CopyTakesEverythingButTheAngleAndComparisonLooksAtEachValue)
{
    const QString png = pngmachen(pfad("quelle.png"), 40, 20);
    // The second file has the same size and colour as the first, so in the case "file" only the
    // name differs.
    const QString andere = pngmachen(pfad("andere.png"), 40, 20);
    tbittmap q(QStringLiteral("q"));
    ASSERT_TRUE(q.ladedatei(png, 1, 100));
    q.putrx(3);
    q.putry(4);
    q.putrb(5);
    q.putrh(6);
    q.setmxmy(2);
    q.setzebitmaptransparent(NEIN);
    q.setzemitrahmen(JA);
    q.putwinkel(30);
    // The path is set to the folder, which the file name alone would not give. A copy that derived
    // the path from the name would be noticed.
    q.setzedateipfad(ordner);

    tbittmap z(QStringLiteral("z"));
    // The target comes first, the source second.
    mycopybitmap(z, q);
    EXPECT_TRUE(z.geladen());
    EXPECT_EQ(z.getdateiname(), png);
    EXPECT_EQ(z.getdateipfad(), ordner);
    EXPECT_DOUBLE_EQ(z.getrx(), 3);
    EXPECT_DOUBLE_EQ(z.getry(), 4);
    EXPECT_DOUBLE_EQ(z.getrb(), 5);
    EXPECT_DOUBLE_EQ(z.getrh(), 6);
    EXPECT_DOUBLE_EQ(z.getmymx(), 2);
    EXPECT_EQ(z.getbitmaptransparent(), NEIN);
    EXPECT_EQ(z.getmitrahmen(), JA);
    EXPECT_DOUBLE_EQ(z.getwinkel(), 0);
    // The source is turned by 30 degrees and the copy by 0, and still they count as equal, because
    // the comparison leaves the angle out.
    EXPECT_TRUE(sindgleich(q, z));

    // Each case changes one single property of a copy. Angle and selection are the two that must
    // not make a difference.
    const struct Fall {
        const char* was;
        std::function<void(tbittmap&)> aendern;
        bool gleich;
    } faelle[] = {
        {"file", [&](tbittmap& b) { b.setzedateiname(andere); }, false},
        {"x", [](tbittmap& b) { b.putrx(3.001); }, false},
        {"y", [](tbittmap& b) { b.putry(-4); }, false},
        {"height", [](tbittmap& b) { b.putrh(6.5); }, false},
        {"width", [](tbittmap& b) { b.putrb(0); }, false},
        {"scale", [](tbittmap& b) { b.setmxmy(1); }, false},
        {"transparency", [](tbittmap& b) { b.setzebitmaptransparent(JA); }, false},
        {"frame", [](tbittmap& b) { b.setzemitrahmen(NEIN); }, false},
        {"angle", [](tbittmap& b) { b.putwinkel(90); }, true},
        {"selection", [](tbittmap& b) { b.setzeselektiert(true); }, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        tbittmap k(QStringLiteral("k"));
        // A fresh copy is taken for each case, so changes do not add up and hide which property
        // was noticed.
        mycopybitmap(k, q);
        f.aendern(k);
        EXPECT_EQ(sindgleich(q, k), f.gleich);
        // The comparison must give the same answer with its arguments exchanged.
        EXPECT_EQ(sindgleich(k, q), f.gleich);
    }
}

// ---------------------------------------------------------------------------
// Painting on the screen

// A fresh white screen in the scene space of the picture tests.
#define NEUER_SCHIRM()                                                                                       \
    do {                                                                                                     \
        ausgabedc = nullptr;                                                                                 \
        painter.reset();                                                                                     \
        screenStart();                                                                                       \
        bildraum();                                                                                          \
    } while (false)

TEST_F(BlattBildPruefung, ClipRectangleGivenInAnyOrderCutsThePictureButNotItsFrame)
{
    // schwarzweiss.png: left half black, right half white; placed at pixels
    // x 60..120, y 120..150; the black half reaches x 90.
    for (const bool umgekehrt : {false, true}) {
        SCOPED_TRACE(umgekehrt ? "corners reversed" : "corners in order");
        // The screen is started anew in each pass, so pixels from the first order of corners
        // cannot satisfy the checks for the second.
        NEUER_SCHIRM();
        tbittmap b(QStringLiteral("x"));
        ASSERT_TRUE(b.ladedatei(testbilder() + QStringLiteral("schwarzweiss.png"), 1, 100));
        bildplatzieren(b);
        b.setzemitrahmen(JA);
        setzestiftdirekt(255, 0, 0, 0.5f); // the frame is black whatever the pen
        if (umgekehrt)
            b.setzecliprechteck(15, 0, 0, 60);
        else
            b.setzecliprechteck(0, 60, 15, 0);
        b.paint(1);
        // In this scene a pixel is 3 x + 30 across and 270 - 3 y down. The clip's right edge at x
        // 15 is therefore pixel 75: pixel 70 lies inside it, while pixel 82 lies outside although
        // it belongs to the black half.
        EXPECT_EQ(canvas.pixel(70, 135), 0x000000u);
        EXPECT_EQ(canvas.pixel(82, 135), 0xFFFFFFu) << "drawn beyond the clip rectangle";
        // The frame is drawn whole, its right edge outside the clip too.
        bool rechterand = false;
        // The right edge lies at pixel 120; two pixels on either side are allowed for the width
        // and rounding of the line.
        for (int x = 118; x <= 122; ++x)
            rechterand = rechterand || canvas.pixel(x, 135) == 0x000000u;
        EXPECT_TRUE(rechterand) << "the frame's right edge is missing";
        // The next paint is not clipped any more.
        b.setzemitrahmen(NEIN);
        b.paint(1);
        // The same pixel that was white under the clip is black now, so the clip rectangle was
        // used up by one paint.
        EXPECT_EQ(canvas.pixel(82, 135), 0x000000u);
    }
}

TEST_F(BlattBildPruefung, FrameOfAPictureLeavesTheDrawingsPenAsItWas)
{
    NEUER_SCHIRM();
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(testbilder() + QStringLiteral("rot.tif"), 1, 100));
    bildplatzieren(b);
    // The drawing's pen is an entry of the pen table.
    const rstifttype_ext vorher = stifttabelle[4];
    stifttabelle[4].r = 0;
    stifttabelle[4].g = 0;
    stifttabelle[4].b = 255;
    stifttabelle[4].penwidth = 0.5f;
    setzestift(4);
    positn(0, 25);
    join(100, 25);
    ASSERT_EQ(canvas.pixel(180, 195), 0x0000FFu); // the pen before the picture
    for (const qint32 rahmen : {NEIN, JA}) {
        SCOPED_TRACE(rahmen == JA ? "framed" : "no frame");
        b.setzemitrahmen(rahmen);
        // Painting a frame needs a pen of its own, which is why the framed pass is the one that
        // could leave the wrong pen behind. The pass without a frame serves as the comparison.
        b.paint(1);
        // The drawing goes on in its own pen.
        positn(0, rahmen == JA ? 10 : 15);
        join(100, rahmen == JA ? 10 : 15);
        EXPECT_EQ(canvas.pixel(180, rahmen == JA ? 240 : 225), 0x0000FFu) << "the pen was not set back";
    }
    stifttabelle[4] = vorher;
}

// Bounding box of the pixels of one colour.
struct Kasten {
    // The box starts inside out, with huge minima and maxima of -1, so the first pixel found sets
    // all four sides. As long as none is found, x2 stays negative, and that is what leer tests.
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
    bool leer() const { return x2 < 0; }
    double mx() const { return (x1 + x2) / 2.0; }
    double my() const { return (y1 + y2) / 2.0; }
};

// Only pixels of exactly this colour count; mixed shades at smoothed edges are left out of the
// box.
Kasten kasten(const platform::Canvas& c, quint32 farbe)
{
    Kasten k;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) == farbe) {
                k.x1 = std::min(k.x1, x);
                k.x2 = std::max(k.x2, x);
                k.y1 = std::min(k.y1, y);
                k.y2 = std::max(k.y2, y);
            }
    return k;
}

// The picture and the marker strokes are placed by the same drawing coordinates and pass through
// the same view. Comparing their places on the screen therefore needs no fixed pixel numbers, and
// it holds for any scroll position and zoom in the table.
TEST_F(BlattBildPruefung, PictureStaysWithTheDrawingWhenTheViewIsScrolledOrZoomed)
{
    const struct Fall {
        const char* was;
        int hori, verti;
        double zoom;
    } faelle[] = {
        {"as it starts", 0, 0, 1},
        {"scrolled", 40, 25, 1},
        {"zoomed", 60, 150, 2},
        {"zoomed out", -20, -60, 0.5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        hori = f.hori;
        verti = f.verti;
        // A smaller value enlarges the view: zoom 2 halves the standard value, zoom 0.5 doubles
        // it. The three view variables are set before the screen is started.
        vergroesserung = vergroesserungstandard / f.zoom;
        NEUER_SCHIRM();
        tbittmap b(QStringLiteral("x"));
        ASSERT_TRUE(b.ladedatei(testbilder() + QStringLiteral("rot.tif"), 1, 100));
        bildplatzieren(b); // x 10..30, y 40..50
        b.paint(1);
        // Marker strokes on the picture's edges, outside the picture.
        setzestiftdirekt(0, 0, 255, 0.1f);
        positn(10, 55); // left edge, above
        join(10, 65);
        positn(35, 50); // upper edge, right of it
        join(45, 50);
        setzestiftdirekt(0, 200, 0, 0.1f);
        positn(30, 55); // right edge, above
        join(30, 65);
        positn(35, 40); // lower edge, right of it
        join(45, 40);
        const Kasten bild = kasten(canvas, 0xFF0000);
        ASSERT_FALSE(bild.leer()) << "the picture is not on the screen";
        // The vertical markers are the columns above the picture, the
        // horizontal ones the rows to its right.
        Kasten links, rechts, oben, unten;
        // Two colours are enough for four markers: blue marks the left and upper edges, green (0,
        // 200, 0) the right and lower ones. A pixel in a row above the picture belongs to a
        // vertical marker, any other to a horizontal one.
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const quint32 c = canvas.pixel(x, y);
                Kasten* k = nullptr;
                if (c == 0x0000FFu)
                    k = y < bild.y1 ? &links : &oben;
                else if (c == 0x00C800u)
                    k = y < bild.y1 ? &rechts : &unten;
                if (!k)
                    continue;
                k->x1 = std::min(k->x1, x);
                k->x2 = std::max(k->x2, x);
                k->y1 = std::min(k->y1, y);
                k->y2 = std::max(k->y2, y);
            }
        // A marker that is off the screen would leave its starting values in the comparison below,
        // so the test stops here.
        ASSERT_FALSE(links.leer() || rechts.leer() || oben.leer() || unten.leer()) << "a marker is off the screen";
        // The middle of the marker stands for the edge; 1.5 pixels leave room for rounding and for
        // the thickness of the stroke.
        EXPECT_NEAR(bild.x1, links.mx(), 1.5);
        EXPECT_NEAR(bild.x2, rechts.mx(), 1.5);
        EXPECT_NEAR(bild.y1, oben.my(), 1.5);
        EXPECT_NEAR(bild.y2, unten.my(), 1.5);
    }
    // The view variables are global and TearDown does not touch them, so they are set back here
    // for the tests that follow.
    hori = 0;
    verti = 0;
    vergroesserung = vergroesserungstandard;
}

TEST_F(BlattBildPruefung, OpaqueMetafileCoversTheDrawingUnderItWhite)
{
    // A green area under the whole picture: an opaque metafile picture is
    // filled white first, so no green shows inside it; a transparent one
    // lets the green show where the metafile draws nothing (or white).
    for (const qint32 transparent : {NEIN, JA}) {
        SCOPED_TRACE(transparent == JA ? "transparent" : "opaque");
        NEUER_SCHIRM();
        fuellerechteckrgb(0, 200, 0, 0, 0, 0, 100, 80);
        tbittmap b(QStringLiteral("x"));
        ASSERT_TRUE(b.ladedatei(testbilder() + QStringLiteral("rot_blau.wmf"), 1, 100));
        bildplatzieren(b); // pixels x 60..120, y 120..150
        b.setzebitmaptransparent(transparent);
        b.paint(1);
        int gruen = 0, rotblau = 0; // pixels left green / drawn by the metafile
        // The area checked lies three pixels inside the picture's 60 to 120 and 120 to 150, so
        // inexact edges do not count.
        for (int y = 123; y <= 147; ++y)
            for (int x = 63; x <= 117; ++x) {
                const quint32 c = canvas.pixel(x, y);
                // The comparison yields 0 or 1 and is added directly as a count.
                gruen += c == 0x00C800u;
                // the metafile's own colours, or (ANDed with green) black
                rotblau += c != 0x00C800u && c != 0xFFFFFFu;
            }
        EXPECT_GT(rotblau, 0) << "the metafile was not drawn";
        if (transparent == NEIN)
            EXPECT_EQ(gruen, 0) << "the drawing shows through an opaque metafile";
        EXPECT_EQ(canvas.pixel(50, 135), 0x00C800u); // beside the picture the drawing stays
    }
}

TEST_F(BlattBildPruefung, PictureWithANegativeWidthIsDrawnMirroredInItsRectangle)
{
    // schwarzweiss.png (black left half) from x 30 back to x 10: the
    // rectangle is pixels 60..120 as before, the black half now on the right.
    NEUER_SCHIRM();
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(testbilder() + QStringLiteral("schwarzweiss.png"), 1, 100));
    bildplatzieren(b);
    // From x 30 with width -20 the picture reaches back to x 10, so the rectangle is the same as
    // before. Pixel 110 is in its right half and pixel 70 in its left half.
    b.putrx(30);
    b.putrb(-20);
    // The green area ends at x 9, pixel 57, just short of the picture's edge at 60. It would be
    // painted over if the negative width put the picture too far to the left.
    fuellerechteckrgb(0, 200, 0, 0, 0, 0, 9, 80); // a marker left of the picture
    b.paint(1);
    EXPECT_EQ(canvas.pixel(110, 135), 0x000000u) << "the picture is not drawn mirrored in its rectangle";
    EXPECT_EQ(canvas.pixel(70, 135), 0xFFFFFFu);
    EXPECT_EQ(canvas.pixel(125, 135), 0xFFFFFFu); // nothing right of it
    EXPECT_EQ(canvas.pixel(50, 135), 0x00C800u);  // nor left of it
}

TEST_F(BlattBildPruefung, OldFormatWidthIsScaledOnceAndUnloadedOrLoadingPicturesDrawNothing)
{
    NEUER_SCHIRM();
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(testbilder() + QStringLiteral("rot.tif"), 1, 100));
    bildplatzieren(b); // 20 x 10 at (10, 50)
    b.setmxmy(1.5);
    // Format 0 marks the width as an old one that still has to be multiplied by the scale. The
    // first paint turns 20 into 20 * 1.5 = 30 and stores it in the picture; the second must find
    // the conversion done, or the width would become 45.
    b.setzeneuesbitmapformat(0);
    b.paint(1);
    EXPECT_DOUBLE_EQ(b.getrb(), 30);
    b.paint(1);
    EXPECT_DOUBLE_EQ(b.getrb(), 30) << "the old-format width was converted twice";
    // Pixel 145 is about x 38, beyond the old right edge at x 30, so it is red only if the
    // converted width was really used for drawing.
    EXPECT_EQ(canvas.pixel(145, 135), 0xFF0000u); // x 10..40 -> pixels 60..150

    NEUER_SCHIRM();
    b.keinmalen = true;
    b.paint(1);
    EXPECT_EQ(canvas.pixel(90, 135), 0xFFFFFFu);
    b.keinmalen = false;

    tbittmap leer(QStringLiteral("leer"));
    bildplatzieren(leer);
    leer.setzemitrahmen(JA);
    leer.paint(1);
    leer.rahmen();
    leer.verschieberahmen(1, 1, 1);
    // Looks at the two upper corners and the middle of the upper edge, where the frame of a loaded
    // picture would run.
    for (int x : {60, 90, 120})
        EXPECT_EQ(canvas.pixel(x, 120), 0xFFFFFFu) << x;
}

TEST_F(BlattBildPruefung, DragOutlineIsShiftedAndStretched)
{
    NEUER_SCHIRM();
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(testbilder() + QStringLiteral("rot.tif"), 1, 100));
    bildplatzieren(b); // x 10..30, y 40..50
    setzestiftdirekt(0, 0, 255, 0.2f);
    // Shifted by (5, -10), twice as wide: x 15..55, y 30..40, pixels x 75..195, y 150..180.
    b.verschieberahmen(5, -10, 2);
    // Looks at the pixel and its eight neighbours, since a thin line may fall one pixel beside the
    // computed place.
    const auto blau = [this](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (canvas.pixel(x + dx, y + dy) == 0x0000FFu)
                    return true;
        return false;
    };
    EXPECT_TRUE(blau(75, 165));  // left edge
    EXPECT_TRUE(blau(195, 165)); // right edge
    EXPECT_TRUE(blau(135, 150)); // upper edge
    EXPECT_TRUE(blau(135, 180)); // lower edge
    EXPECT_FALSE(blau(135, 165)); // an outline only
    EXPECT_EQ(canvas.pixel(90, 135), 0xFFFFFFu); // the picture itself is not drawn
}

// ---------------------------------------------------------------------------
// The dialog "Grafik"

TEST_F(BlattBildPruefung, DialogNamesTheLayerShowsThePixelsAndHandsBackTheChosenMove)
{
    // The services are replaced by fixed texts: the first gives the addition to the title, the
    // second the layers put at the end of the move list. TearDown removes them again.
    setPictureLayerServices({[](qint32 e) { return QStringLiteral(" (Ebene %1)").arg(e); },
                             [] { return QStringLiteral("Ebene A|Ebene B|"); }, [] { return 120; }});
    const QString png = pngmachen(pfad("ebenen.png"), 40, 20);
    // Every entry of the move list is chosen once, the five fixed ones as 0 to 4 and the two
    // layers as 5 and 6.
    for (int wahl = 0; wahl <= 6; ++wahl) {
        SCOPED_TRACE(wahl);
        tbittmap b(QStringLiteral("x"));
        ASSERT_TRUE(b.ladedatei(png, 1, 100));
        b.putrb(10);
        b.putrh(5);
        gesehen.clear();
        // Four decimals are given so that the rounding to three shows: 12.3456 becomes 12.346.
        b.putrx(12.3456);
        b.putry(-7);
        grafikdialog(QStringLiteral("&OK      "), [wahl](platform::TemplateDialog& d) {
            EXPECT_NE(steuerelementnr(QStringLiteral("Anzahl Pixel: x = 40  y = 20")), 0);
            EXPECT_NE(steuerelementnr(QStringLiteral("Höhe/Breite (Original) = 0.500000")), 0);
            // Place and width with 3 decimals, the ratio with 6.
            const auto wert = [&d](const char* label) {
                const int n = steuerelementnr(QString::fromUtf8(label));
                return n ? d.text(100 + n + 1).trimmed() : QStringLiteral("no field");
            };
            EXPECT_EQ(wert("x (links):"), QStringLiteral("12.346"));
            EXPECT_EQ(wert("y (oben):"), QStringLiteral("-7.000"));
            EXPECT_EQ(wert("Breite:"), QStringLiteral("10.000"));
            EXPECT_EQ(wert("Höhe/Breite: "), QStringLiteral("0.500000"));
            const int n = bewegungsliste();
            ASSERT_NE(n, 0);
            EXPECT_EQ(mydiajobu->control(n).stri,
                      QStringLiteral("nicht bewegen|nach hinten|nach vorne|zurück|vor|Ebene A|Ebene B|"));
            EXPECT_EQ(d.itemCount(100 + n), 7);
            EXPECT_EQ(d.currentIndex(100 + n), 0);
            d.setCurrentIndex(100 + n, wahl);
        });
        // The start value -1 is not a possible choice, so even the result 0 shows that
        // positioniere wrote to it.
        qint32 hinvor = -1;
        EXPECT_TRUE(b.positioniere(hinvor, 3));
        EXPECT_EQ(hinvor, wahl);
        ASSERT_EQ(gesehen.size(), 1u);
        EXPECT_EQ(gesehen[0].titel, QStringLiteral("Grafik (Ebene 3)"));
        EXPECT_FALSE(b.gesichert());
    }
}

TEST_F(BlattBildPruefung, TakingOverTheOriginalRatioAsksAboutDifferentScales)
{
    // 40 x 20 pixels: height / width 0.5. Typed: width 10, ratio 1.
    const QString png = pngmachen(pfad("massstab.png"), 40, 20);
    // The typed width 10 and ratio 1 give a height of 10. Keeping the width, the height becomes 10
    // * 0.5 = 5, or 2.5 when divided by scale 2. Keeping the height, the width becomes 10 / 0.5 =
    // 20, or 40 when multiplied by it. Scales of 1.0005 and 0.9995 count as 1, so the second
    // question is not asked.
    const struct Fall {
        const char* was;
        double mymx;
        int behalten;                // 1 width, 2 height
        std::optional<int> massstab; // answer to the scale question (1 ja, 2 nein); none: not asked
        double rb, rh;
    } faelle[] = {
        {"width, scale yes", 2, 1, 1, 10, 2.5},
        {"width, scale no", 2, 1, 2, 10, 5},
        {"height, scale yes", 2, 2, 1, 40, 10},
        {"height, scale no", 2, 2, 2, 20, 10},
        {"width, scale 1", 1.0005, 1, std::nullopt, 10, 5},
        {"height, scale 1", 0.9995, 2, std::nullopt, 20, 10},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        tbittmap b(QStringLiteral("x"));
        ASSERT_TRUE(b.ladedatei(png, 1, 100));
        b.setmxmy(f.mymx);
        gesehen.clear();
        grafikdialog(QStringLiteral("übe&rnehmen  "), [this](platform::TemplateDialog& d) {
            feld(d, QStringLiteral("Breite:"), QStringLiteral("10"));
            feld(d, QStringLiteral("Höhe/Breite: "), QStringLiteral("1"));
        });
        meldung(f.behalten);
        // The answer is queued only where the question is expected. A surplus one would still be
        // waiting in the queue and make TearDown fail.
        if (f.massstab)
            meldung(*f.massstab);
        // After the ratio has been taken over, the dialog comes up again and has to be closed with
        // OK.
        grafikdialog(QStringLiteral("&OK      "));
        qint32 hinvor = -1;
        EXPECT_TRUE(b.positioniere(hinvor, 1));
        // Two showings of the dialog and the question what to keep make three, and the scale
        // question, if asked, the fourth.
        ASSERT_EQ(gesehen.size(), f.massstab ? 4u : 3u);
        EXPECT_EQ(gesehen[1].titel, QStringLiteral("Bestätigen"));
        EXPECT_TRUE(gesehen[1].text.startsWith(QStringLiteral("Was beibehalten ?")));
        if (f.massstab) {
            EXPECT_TRUE(gesehen[2].text.startsWith(QStringLiteral("Unterschiedliche Maßstäbe berücksichtigen ?")))
                << gesehen[2].text.toStdString();
            QStringList k;
            for (const QString& t : gesehen[2].knoepfe)
                k << t.trimmed();
            EXPECT_EQ(k, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
        }
        EXPECT_NEAR(b.getrb(), f.rb, 1e-9);
        EXPECT_NEAR(b.getrh(), f.rh, 1e-9);
    }
}

TEST_F(BlattBildPruefung, HeightOfAChosenFileFollowsTheScale)
{
    const QString quer = pngmachen(pfad("quer.png"), 40, 20);
    const QString quadrat = pngmachen(pfad("quadrat.png"), 20, 20);

    // A new picture: the file chosen before the dialog, height times the scale.
    tbittmap neu(QStringLiteral("neu"));
    neu.setmxmy(2);
    neu.putrb(10);
    dateiwahl(quer);
    grafikdialog(QStringLiteral("&OK      "), [](platform::TemplateDialog& d) {
        EXPECT_NE(steuerelementnr(QStringLiteral("Höhe/Breite (Original) = 0.500000")), 0);
    });
    qint32 hinvor = -1;
    EXPECT_TRUE(neu.positioniere(hinvor, 1));
    // Width 10 times ratio 0.5 gives 5, and times scale 2 gives 10.
    EXPECT_NEAR(neu.getrh(), 10, 1e-9);
    EXPECT_EQ(neu.getdateiname(), quer);

    // A placed picture gets another file through the file button: height
    // divided by the scale, and the dialog shows again.
    tbittmap alt(QStringLiteral("alt"));
    ASSERT_TRUE(alt.ladedatei(quadrat, 1, 100));
    alt.setmxmy(2);
    alt.putrb(10);
    alt.putrh(10);
    // Only the windows of the second picture are to be counted below.
    gesehen.clear();
    platform::queueResponder([this](platform::ModalRequest& r) {
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        gesehen.push_back({r.kind, d.title(), r.text, r.buttons});
        // The file button is found by the name in its caption, since the rest of the caption is
        // not fixed here. The click on it leads to the open dialog answered next.
        const int n = steuerelementmit(QStringLiteral("quadrat.png"));
        EXPECT_NE(n, 0) << "no file button naming the file";
        if (n != 0)
            d.click(100 + n);
        return 0;
    });
    dateiwahl(quer);
    grafikdialog(QStringLiteral("&OK      "), [](platform::TemplateDialog& d) {
        EXPECT_NE(steuerelementnr(QStringLiteral("Anzahl Pixel: x = 40  y = 20")), 0);
    });
    EXPECT_TRUE(alt.positioniere(hinvor, 1));
    EXPECT_EQ(gesehen.size(), 3u);
    EXPECT_EQ(alt.getdateiname(), quer);
    EXPECT_EQ(alt.geturbreite(), 40);
    EXPECT_NEAR(alt.getrb(), 10, 1e-9);
    // Here the scale divides: 10 * 0.5 / 2 = 2.5. The width stays at 10.
    EXPECT_NEAR(alt.getrh(), 2.5, 1e-9);
}

TEST_F(BlattBildPruefung, DrawingThatCannotBeRenderedEndsAfterTheResolutionIsSpent)
{
    // With DXF/DWG drawings switched on, a drawing that renders at no
    // resolution: every failure says so and halves the resolution, and the
    // dialog gives up (nothing placed) instead of asking for ever.
    setPictureFormatSource([] { return PictureFormats{true, true}; });
    const QString dxf = pfad("kaputt.dxf");
    QFile f(dxf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The section has an unknown name and no end, so the file can be opened but yields no drawing.
    f.write("0\r\nSECTION\r\n2\r\nNICHTS\r\n");
    f.close();
    tbittmap b(QStringLiteral("x"));
    dateiwahl(dxf);
    // More answers are supplied than the dialog may use up. If the resolution were never
    // exhausted, all twelve would be consumed, and the check below fails.
    constexpr int kHoechstens = 12;
    for (int i = 0; i < kHoechstens; ++i)
        meldung(1);
    qint32 hinvor = -1;
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    EXPECT_FALSE(b.geladen());
    const int beantwortet = kHoechstens - platform::pendingResponders();
    // The unused answers are expected here and must go before TearDown, which treats any leftover
    // as a failure.
    platform::clearResponders();
    EXPECT_GE(beantwortet, 1);
    EXPECT_LT(beantwortet, kHoechstens) << "the resolution keeps being halved";
    // Entry 0 is the open dialog, so the first error message is entry 1.
    ASSERT_GE(gesehen.size(), 2u);
    EXPECT_EQ(gesehen[1].titel, QStringLiteral("Fehler"));
    QString text = gesehen[1].text;
    text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    EXPECT_TRUE(text.startsWith(dxf + QStringLiteral("|Auflösung zu groß!"))) << text.toStdString();
    EXPECT_GE(b.getaktdpi_dxf_dwg(), 1);
}

TEST_F(BlattBildPruefung, DeletingAndCancellingANewPictureKeepTheFileName)
{
    const QString png = pngmachen(pfad("name.png"), 40, 20);
    qint32 hinvor = -1;

    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.ladedatei(png, 1, 100));
    grafikdialog(QStringLiteral("&löschen "));
    // Deleting counts as a completed dialog and returns true, although no picture is left. Unlike
    // loesche, it keeps the file name.
    EXPECT_TRUE(b.positioniere(hinvor, 1));
    EXPECT_FALSE(b.geladen());
    EXPECT_EQ(b.getdateiname(), png);
    EXPECT_TRUE(b.gesichert());

    tbittmap c(QStringLiteral("y"));
    dateiwahl(png);
    grafikdialog(QStringLiteral("&Abbruch "));
    // Cancelling returns false and unloads the picture that had just been chosen for the new
    // object, but the chosen name remains.
    EXPECT_FALSE(c.positioniere(hinvor, 1));
    EXPECT_FALSE(c.geladen());
    EXPECT_EQ(c.getdateiname(), png);
}

} // namespace
