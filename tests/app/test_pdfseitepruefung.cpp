// PDF pages and CAD drawings placed on the sheet as the user meets them:
// the page chosen is the page drawn, stretched into the picture's rectangle
// on the screen and on paper and nowhere beyond it, its white letting the
// drawing show when transparent; the page rendered sharp enough to print;
// the page kept through undo, copy and paste and a document read back from
// another folder; a PDF changed or broken since the document was saved; and
// DXF/DWG drawings, which this program does not place, refused without
// placing anything or spoiling the document.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "graphics/bittmap.h"
#include "graphics/drucken.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/picture.h"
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
#include <QRegularExpression>
#include <QSizeF>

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
// Files made for the tests

bool schreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(inhalt) == inhalt.size();
}

QByteArray lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Which part of a PDF page is black; the rest stays white.
enum class Schwarz { Links, Rechts, Oben, Ganz };

struct Seite {
    QSizeF mm;       ///< page size in millimetres
    Schwarz schwarz; ///< the black part
};

/// A PDF with the given pages.
QString pdfdatei(const QString& datei, const std::vector<Seite>& seiten)
{
    std::vector<PdfTestSeite> s;
    for (const Seite& seite : seiten) {
        QRectF schwarz(0, 0, 1, 1);
        switch (seite.schwarz) {
        case Schwarz::Links:
            schwarz = QRectF(0, 0, 0.5, 1);
            break;
        case Schwarz::Rechts:
            schwarz = QRectF(0.5, 0, 0.5, 1);
            break;
        case Schwarz::Oben: // PDF y runs upward
            schwarz = QRectF(0, 0.5, 1, 0.5);
            break;
        case Schwarz::Ganz:
            break;
        }
        s.push_back({seite.mm, schwarz});
    }
    EXPECT_TRUE(schreiben(datei, testpdf(s))) << datei.toStdString();
    return datei;
}

/// A PNG of w x h pixels in one colour.
QString pngdatei(const QString& datei, int w, int h, quint32 farbe = 0x000000)
{
    platform::Canvas c;
    c.resize(w, h);
    c.clear(farbe);
    EXPECT_TRUE(c.savePng(datei)) << datei.toStdString();
    return datei;
}

/// A small DXF drawing: one line of 100 x 50 units.
QString dxfdatei(const QString& datei)
{
    const QByteArray dxf =
        "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n"
        "0.0\r\n11\r\n100.0\r\n21\r\n50.0\r\n31\r\n0.0\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    EXPECT_TRUE(schreiben(datei, dxf)) << datei.toStdString();
    return datei;
}

// ---------------------------------------------------------------------------
// What the program shows

/// The label that starts with "Anzahl Pixel:", empty when there is none.
QString pixeltext(TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.text(id).startsWith(QStringLiteral("Anzahl Pixel:")))
            return d.text(id);
    return QString();
}

/// The two numbers of "Anzahl Pixel: x = <b>  y = <h>".
std::pair<int, int> pixelzahlen(const QString& text)
{
    const auto m = QRegularExpression(QStringLiteral("x = *(\\d+) +y = *(\\d+)")).match(text);
    if (!m.hasMatch())
        return {-1, -1};
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

/// The screen as grey values.
struct Schirm {
    int breite = 0, hoehe = 0;
    std::vector<int> grau;
    int wert(int x, int y) const { return grau[size_t(y) * size_t(breite) + size_t(x)]; }
};

Schirm schirm()
{
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const platform::Canvas& c = hclientfenster->canvas();
    Schirm s{c.width(), c.height(), std::vector<int>(size_t(c.width()) * size_t(c.height()))};
    for (int j = 0; j < c.height(); ++j)
        for (int i = 0; i < c.width(); ++i) {
            const quint32 p = c.pixel(i, j);
            s.grau[size_t(j) * size_t(c.width()) + size_t(i)] =
                int(((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3);
        }
    return s;
}

/// A box of screen pixels, inclusive.
struct Pixelkasten {
    int links = 1 << 30, oben = 1 << 30, rechts = -1, unten = -1;
    bool leer() const { return rechts < 0; }
    double mitte() const { return (links + rechts) / 2.0; }
    std::string text() const
    {
        return "(" + std::to_string(links) + ", " + std::to_string(oben) + ")-(" + std::to_string(rechts) +
               ", " + std::to_string(unten) + ")";
    }
};

/// The box of the pixels that were light on `vorher` and are dark on `nachher`.
Pixelkasten dunkelgeworden(const Schirm& vorher, const Schirm& nachher)
{
    Pixelkasten k;
    if (vorher.breite != nachher.breite || vorher.hoehe != nachher.hoehe)
        return k;
    for (int y = 0; y < vorher.hoehe; ++y)
        for (int x = 0; x < vorher.breite; ++x)
            if (vorher.wert(x, y) > 200 && nachher.wert(x, y) < 100) {
                k.links = std::min(k.links, x);
                k.rechts = std::max(k.rechts, x);
                k.oben = std::min(k.oben, y);
                k.unten = std::max(k.unten, y);
            }
    return k;
}

/// Which part of a loaded picture is black: its left half ("Links"), its
/// right half ("Rechts"), its upper half ("Oben") or all of it.
std::optional<Schwarz> schwarzteil(const tbittmap& b)
{
    const platform::Picture& p = b.getbild();
    const int w = p.width(), h = p.height();
    auto dunkel = [&](int x, int y) {
        const quint32 c = p.pixel(x, y);
        return ((c >> 16 & 0xff) + (c >> 8 & 0xff) + (c & 0xff)) / 3 < 100;
    };
    const bool lo = dunkel(w / 4, h / 4), ro = dunkel(w * 3 / 4, h / 4);
    const bool lu = dunkel(w / 4, h * 3 / 4), ru = dunkel(w * 3 / 4, h * 3 / 4);
    if (lo && ro && lu && ru)
        return Schwarz::Ganz;
    if (lo && lu && !ro && !ru)
        return Schwarz::Links;
    if (ro && ru && !lo && !lu)
        return Schwarz::Rechts;
    if (lo && ro && !lu && !ru)
        return Schwarz::Oben;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The fixture: the sheet's drawing editor on the sheet in millimetres, a
// folder of its own as the current folder, an empty clipboard; the picture
// defaults and the printer given back at the end.

class BlattBildPruef : public editorprogramm::ProgrammEditorTest
{
  protected:
    void vordemeditor() override { platform::clipboardSetText(QString()); }
    void nachdemeditor() override
    {
        ProgrammEditorTest::nachdemeditor();
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        QDir::setCurrent(ordner);
        altrahmen = standardmitrahmen;
        alttransparent = standardtransparent;
        altbreite = standardbildbreite;
        alteinfuegen = mincad->einfuegenundverschieben;
    }
    void TearDown() override
    {
        platform::clearResponders();
        druckerdevnames().reset();
        standardmitrahmen = altrahmen;
        standardtransparent = alttransparent;
        standardbildbreite = altbreite;
        if (mincad)
            mincad->einfuegenundverschieben = alteinfuegen;
        platform::clipboardSetText(QString());
        QDir::setCurrent(vorigerordner);
        ProgrammEditorTest::TearDown();
    }

    QString pfad(const QString& name) const { return ordner + QLatin1Char('/') + name; }

    /// The pictures of the drawing that are not deleted.
    std::vector<tbittmap*> bilder() const
    {
        std::vector<tbittmap*> v;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i) {
            tobjekt_mincad* o = e->CObjektliste.get(i);
            if (!o->geloescht && o->istbitmap() && o->bittmapp)
                v.push_back(o->bittmapp.get());
        }
        return v;
    }
    /// The index of the last picture object that is not deleted, -1 when none.
    qint32 letztesbild() const
    {
        for (qint32 i = e->CObjektliste.count() - 1; i >= 0; --i) {
            tobjekt_mincad* o = e->CObjektliste.get(i);
            if (!o->geloescht && o->istbitmap() && o->bittmapp)
                return i;
        }
        return -1;
    }
    qint32 lebende() const
    {
        qint32 n = 0;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            n += e->CObjektliste.get(i)->geloescht ? 0 : 1;
        return n;
    }
    bool linieda() const
    {
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i) {
            const tobjekt_mincad* o = e->CObjektliste.get(i);
            if (!o->geloescht && o->art == tcollecart::cl_linie_)
                return true;
        }
        return false;
    }

    /// The picture tool with `datei`: in the "Grafik" dialog the page
    /// `seite` is chosen (PDF files of several pages), the place and size
    /// typed, frame and transparency set, then OK; a click on the sheet.
    /// The picture placed, or null.
    tbittmap* platzieren(const QString& datei, Protokoll* p, int seite, double x, double y, double b,
                         double verhaeltnis, bool transparent)
    {
        const size_t vorher = bilder().size();
        e->werkzeugbefehl(123);
        dateiwahl(p, datei);
        antworten(p, QStringLiteral("&OK"), [=](TemplateDialog& d) {
            if (seite > 1) {
                const int l = antwort::liste(d, 1);
                ASSERT_NE(l, 0);
                d.setCurrentIndex(l, seite - 1);
            }
            feldsetzen(d, QStringLiteral("x (links):"), QString::number(x));
            feldsetzen(d, QStringLiteral("y (oben):"), QString::number(y));
            feldsetzen(d, QStringLiteral("Breite:"), QString::number(b));
            feldsetzen(d, QStringLiteral("Höhe/Breite:"), QString::number(verhaeltnis));
            d.setChecked(steuerelement(d, QStringLiteral("&mit Rahmen")), false);
            d.setChecked(steuerelement(d, QStringLiteral("&transparent darstellen")), transparent);
        });
        e->linksunten(150, 150);
        const auto v = bilder();
        return v.size() > vorher ? v.back() : nullptr;
    }

    /// The window pixel of a drawing point at the editor's current view.
    QPoint pixel(double x, double y) const
    {
        const double x0 = e->pixelzurealx(0), x1 = e->pixelzurealx(1000);
        const double y0 = e->pixelzurealy(0), y1 = e->pixelzurealy(1000);
        return QPoint(int(std::lround((x - x0) / (x1 - x0) * 1000)),
                      int(std::lround((y - y0) / (y1 - y0) * 1000)));
    }

    /// A rectangle of four lines (x, y upper left).
    void umriss(double x, double y, double b, double h)
    {
        linie(x, y, x + b, y);
        linie(x + b, y, x + b, y - h);
        linie(x + b, y - h, x, y - h);
        linie(x, y - h, x, y);
    }

    /// Where the rectangle stands on the screen: the box of its outline.
    Pixelkasten rechteckaufdemschirm(double x, double y, double b, double h)
    {
        e->nullsetzen();
        const Schirm leer = schirm();
        umriss(x, y, b, h);
        const Pixelkasten k = dunkelgeworden(leer, schirm());
        e->nullsetzen();
        return k;
    }

    bool speichern(const QString& datei)
    {
        QString name = datei;
        return kzqdateispeichern(0, false, false, false, true, name);
    }
    bool laden(const QString& datei)
    {
        QString name = datei;
        const bool ok = kzqdateiladen(false, true, true, false, name);
        e = mincad;
        return ok;
    }

    /// The sheet printed into `pdf` on one A1 page (5 mm border, upright) at
    /// 150 dpi through the output command.
    bool drucken(const QString& pdf, Protokoll& p)
    {
        QFile::remove(pdf);
        platform::PrinterSetup s;
        s.pdfFile = pdf;
        s.paperWidthMm = 594;
        s.paperHeightMm = 841;
        s.marginMm = 5;
        s.resolution = 150;
        s.orientation = 1;
        druckerdevnames() = s;
        antworten(&p, QStringLiteral("&Drucker"));
        antworten(&p, QStringLiteral("&OK"));
        hclientfenster->sendCommand(110);
        return QFile::exists(pdf);
    }

    QString vorigerordner, ordner;
    qint32 altrahmen = 6, alttransparent = 5, alteinfuegen = 6;
    double altbreite = 5;
};

using BlattBildPruefZeichnung = BlattBildPruef;
using BlattBildPruefDruck = BlattBildPruef;
using BlattBildPruefDatei = BlattBildPruef;
using BlattBildPruefCad = BlattBildPruef;

/// Two pages of 100 x 50 mm: the first black on its left half, the second on
/// its right half.
std::vector<Seite> zweiseiten()
{
    return {{QSizeF(100, 50), Schwarz::Links}, {QSizeF(100, 50), Schwarz::Rechts}};
}

} // namespace

// ---------------------------------------------------------------------------
// A PDF page on the screen

TEST_F(BlattBildPruefZeichnung, ChosenPdfPageFillsItsRectangleWhateverTheRatioTyped)
{
    const QString plan = pdfdatei(pfad(QStringLiteral("plan.pdf")), zweiseiten());
    const double x = 3, y = 12, b = 8;
    const struct Fall {
        const char* was;
        int seite;
        double verhaeltnis; // typed height / width; the page itself is 0.5
    } faelle[] = {
        {"page 1 as drawn", 1, 0.5},
        {"page 1 stretched upward", 1, 0.75},
        {"page 2 as drawn", 2, 0.5},
        {"page 2 squeezed", 2, 0.25},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const double h = b * f.verhaeltnis;
        const Pixelkasten soll = rechteckaufdemschirm(x, y, b, h);
        ASSERT_GT(soll.rechts - soll.links, 40)
            << "the rectangle is too small on the screen: " << soll.text();
        const Schirm leer = schirm();
        Protokoll p;
        tbittmap* bild = platzieren(plan, &p, f.seite, x, y, b, f.verhaeltnis, false);
        ASSERT_NE(bild, nullptr) << verlauf(p);
        EXPECT_EQ(bild->getaktpdfpage(), f.seite);
        EXPECT_NEAR(bild->getrh(), h, 1e-9);
        const Pixelkasten ist = dunkelgeworden(leer, schirm());
        ASSERT_FALSE(ist.leer()) << "the page does not show on the screen";
        // The black half of the page fills the half of the rectangle it
        // fills on the page, from top to bottom, and nothing lies beyond.
        const double tol = 2;
        EXPECT_NEAR(ist.oben, soll.oben, tol) << ist.text() << " in " << soll.text();
        EXPECT_NEAR(ist.unten, soll.unten, tol) << ist.text() << " in " << soll.text();
        if (f.seite == 1) {
            EXPECT_NEAR(ist.links, soll.links, tol) << ist.text() << " in " << soll.text();
            EXPECT_NEAR(ist.rechts, soll.mitte(), tol) << ist.text() << " in " << soll.text();
        } else {
            EXPECT_NEAR(ist.links, soll.mitte(), tol) << ist.text() << " in " << soll.text();
            EXPECT_NEAR(ist.rechts, soll.rechts, tol) << ist.text() << " in " << soll.text();
        }
    }
}

TEST_F(BlattBildPruefZeichnung, WhiteOfATransparentPdfPageLetsTheDrawingShow)
{
    // Page 1 is white on its right half; a line runs under that half.
    const QString plan = pdfdatei(pfad(QStringLiteral("plan.pdf")), zweiseiten());
    const double x = 3, y = 12, b = 8, h = 4;
    const Schirm leer = schirm();
    linie(x + 0.6 * b, y - h / 2, x + 0.9 * b, y - h / 2);
    const Pixelkasten l = dunkelgeworden(leer, schirm());
    ASSERT_FALSE(l.leer()) << "the line does not show on the screen";
    const int lx = int(l.mitte()), ly = (l.oben + l.unten) / 2;

    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        Protokoll p;
        tbittmap* bild = platzieren(plan, &p, 1, x, y, b, 0.5, transparent);
        ASSERT_NE(bild, nullptr) << verlauf(p);
        EXPECT_EQ(bild->getbitmaptransparent(), transparent ? 5 : 6);
        const Schirm s = schirm();
        if (transparent) {
            EXPECT_LT(s.wert(lx, ly), 100) << "the line does not show through the white of the page";
        } else {
            EXPECT_GT(s.wert(lx, ly), 200) << "the opaque page does not cover the line";
        }
        // The black half stays black either way.
        const Pixelkasten soll = dunkelgeworden(leer, s);
        EXPECT_FALSE(soll.leer());
        // Take this picture away again (the line stays).
        e->CObjektliste.get(letztesbild())->geloescht = true;
    }
}

TEST_F(BlattBildPruefZeichnung, PlacedPdfPageIsRenderedSharpEnoughToPrint)
{
    // A page of 100 x 50 mm rendered at 300 dots per inch has 1181 x 591
    // pixels; the dialog tells them, for the page placed and for another
    // page chosen later, and the document read back renders the same.
    const QString plan = pdfdatei(pfad(QStringLiteral("plan.pdf")),
                                  {{QSizeF(100, 50), Schwarz::Links}, {QSizeF(50, 100), Schwarz::Oben}});
    Protokoll p;
    QString gezeigt;
    e->werkzeugbefehl(123);
    dateiwahl(&p, plan);
    antworten(&p, QStringLiteral("&OK"), [&gezeigt](TemplateDialog& d) { gezeigt = pixeltext(d); });
    e->linksunten(150, 150);
    ASSERT_EQ(bilder().size(), 1u) << verlauf(p);
    tbittmap& b = *bilder()[0];
    auto [bx, by] = pixelzahlen(gezeigt);
    EXPECT_NEAR(bx, 1181, 1) << gezeigt.toStdString();
    EXPECT_NEAR(by, 591, 1) << gezeigt.toStdString();
    EXPECT_NEAR(b.geturbreite(), 1181, 1);
    EXPECT_NEAR(b.geturhoehe(), 591, 1);

    // Page 2 chosen in the dialog of the placed picture (its list is the
    // first list), then OK; the next opening tells its pixels.
    qint32 hinvor = 0;
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.setCurrentIndex(antwort::liste(d, 1), 1); });
    ASSERT_TRUE(b.positioniere(hinvor, 1)) << verlauf(p);
    antworten(&p, QStringLiteral("&Abbruch"), [&gezeigt](TemplateDialog& d) { gezeigt = pixeltext(d); });
    b.positioniere(hinvor, 1);
    std::tie(bx, by) = pixelzahlen(gezeigt);
    EXPECT_NEAR(bx, 591, 1) << gezeigt.toStdString();
    EXPECT_NEAR(by, 1181, 1) << gezeigt.toStdString();
    EXPECT_EQ(schwarzteil(b), Schwarz::Oben);

    // Saved and read back.
    const QString dok = pfad(QStringLiteral("plan.kzq"));
    ASSERT_TRUE(speichern(dok));
    ASSERT_TRUE(laden(dok));
    ASSERT_EQ(bilder().size(), 1u);
    const tbittmap& n = *bilder()[0];
    EXPECT_EQ(n.getaktpdfpage(), 2);
    EXPECT_NEAR(n.geturbreite(), 591, 1);
    EXPECT_NEAR(n.geturhoehe(), 1181, 1);
}

TEST_F(BlattBildPruefZeichnung, PdfPictureKeepsItsPageThroughUndoCopyAndPaste)
{
    const QString plan = pdfdatei(pfad(QStringLiteral("plan.pdf")), zweiseiten());
    const double x = 3, y = 12, b = 8, h = 4;
    const Schirm leer = schirm();
    Protokoll p;
    tbittmap* bild = platzieren(plan, &p, 2, x, y, b, 0.5, false);
    ASSERT_NE(bild, nullptr) << verlauf(p);
    ASSERT_EQ(schwarzteil(*bild), Schwarz::Rechts);
    const Pixelkasten zuerst = dunkelgeworden(leer, schirm());
    ASSERT_FALSE(zuerst.leer());
    const qint32 schritte = e->CUndoliste.count();

    // A double click on the picture with the select tool opens its dialog;
    // moved there, then undone: page 2 stands where it stood.
    knopf(101);
    const QPoint mitte = pixel(x + b * 0.75, y - h / 2);
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { feldsetzen(d, QStringLiteral("x (links):"), QStringLiteral("14")); });
    e->linksdoppelklick(mitte.x(), mitte.y());
    EXPECT_EQ(platform::pendingResponders(), 0) << "no dialog for a double click on the picture";
    platform::clearResponders();
    ASSERT_EQ(e->CUndoliste.count(), schritte + 1) << verlauf(p);
    EXPECT_NEAR(bilder().back()->getrx(), 14, 1e-9);
    ASSERT_TRUE(undo());
    ASSERT_EQ(bilder().size(), 1u);
    tbittmap& zurueck = *bilder().back();
    EXPECT_NEAR(zurueck.getrx(), x, 1e-9);
    EXPECT_EQ(zurueck.getaktpdfpage(), 2);
    EXPECT_EQ(schwarzteil(zurueck), Schwarz::Rechts) << "after undo another page shows than the one kept";
    const Pixelkasten danach = dunkelgeworden(leer, schirm());
    EXPECT_NEAR(danach.links, zuerst.links, 1) << danach.text() << " vs " << zuerst.text();
    EXPECT_NEAR(danach.rechts, zuerst.rechts, 1) << danach.text() << " vs " << zuerst.text();

    // Copied and pasted: the copy shows page 2 as well.
    auswaehlen({letztesbild()});
    knopf(105);
    mincad->einfuegenundverschieben = 6;
    const size_t vorher = bilder().size();
    knopf(106);
    ASSERT_EQ(bilder().size(), vorher + 1) << "nothing was pasted";
    const tbittmap& kopie = *bilder().back();
    EXPECT_TRUE(kopie.geladen());
    EXPECT_EQ(kopie.getaktpdfpage(), 2);
    EXPECT_EQ(kopie.getanzpdfpages(), 2);
    EXPECT_EQ(schwarzteil(kopie), Schwarz::Rechts) << "the pasted copy shows another page than the original";
    EXPECT_EQ(kopie.geturbreite(), zurueck.geturbreite());
    EXPECT_EQ(kopie.geturhoehe(), zurueck.geturhoehe());
}

TEST_F(BlattBildPruefZeichnung, AnotherPageChosenForAPlacedPictureIsOneStepAndUndoShowsTheOldPage)
{
    const QString plan = pdfdatei(pfad(QStringLiteral("plan.pdf")), zweiseiten());
    const double x = 3, y = 12, b = 8, h = 4;
    const Schirm leer = schirm();
    Protokoll p;
    ASSERT_NE(platzieren(plan, &p, 1, x, y, b, 0.5, false), nullptr) << verlauf(p);
    const Pixelkasten seite1 = dunkelgeworden(leer, schirm());
    ASSERT_FALSE(seite1.leer());
    const qint32 schritte = e->CUndoliste.count();

    knopf(101);
    const QPoint mitte = pixel(x + b / 2, y - h / 2);
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.setCurrentIndex(antwort::liste(d, 1), 1); });
    e->linksdoppelklick(mitte.x(), mitte.y());
    EXPECT_EQ(platform::pendingResponders(), 0) << "no dialog for a double click on the picture";
    platform::clearResponders();
    ASSERT_EQ(bilder().size(), 1u);
    EXPECT_EQ(bilder()[0]->getaktpdfpage(), 2);
    EXPECT_EQ(schwarzteil(*bilder()[0]), Schwarz::Rechts);
    EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
    const Pixelkasten seite2 = dunkelgeworden(leer, schirm());
    EXPECT_GT(seite2.links, seite1.rechts - 3) << "the screen does not show page 2: " << seite2.text();

    ASSERT_TRUE(undo());
    ASSERT_EQ(bilder().size(), 1u);
    EXPECT_EQ(bilder()[0]->getaktpdfpage(), 1);
    EXPECT_EQ(schwarzteil(*bilder()[0]), Schwarz::Links) << "undo keeps showing the other page";
    const Pixelkasten zurueck = dunkelgeworden(leer, schirm());
    EXPECT_NEAR(zurueck.links, seite1.links, 1) << zurueck.text() << " vs " << seite1.text();
    EXPECT_NEAR(zurueck.rechts, seite1.rechts, 1) << zurueck.text() << " vs " << seite1.text();
}

// ---------------------------------------------------------------------------
// A PDF page on paper

TEST_F(BlattBildPruefDruck, PrintedPdfPageShowsTheChosenPageInItsRectangle)
{
    if (!hatwerkzeug("pdftoppm") || !hatwerkzeug("pdfinfo"))
        GTEST_SKIP() << "pdftoppm or pdfinfo is not installed";
    const QString plan = pdfdatei(pfad(QStringLiteral("plan.pdf")), zweiseiten());
    const double x = 3, y = 12, b = 8, h = 4;
    constexpr int dpi = 100;
    Protokoll p;
    auto seite = [&](const QString& name) {
        const QString pdf = pfad(name);
        EXPECT_TRUE(drucken(pdf, p)) << verlauf(p);
        EXPECT_EQ(pdfseiten(pdf), 1);
        return pdfgrauseite(pdf, dpi, 1).value_or(Grauseite{});
    };
    auto unterschied = [](const Grauseite& a, const Grauseite& c) -> std::optional<Tintenkasten> {
        if (a.breite != c.breite || a.hoehe != c.hoehe || a.breite == 0)
            return std::nullopt;
        return pixelkasten(a.breite, a.hoehe, dpi,
                           [&](int i, int j) { return a.wert(i, j) > 200 && c.wert(i, j) < 100; });
    };
    e->nullsetzen();
    const Grauseite leer = seite(QStringLiteral("leer.pdf"));
    umriss(x, y, b, h);
    const Grauseite rahmen = seite(QStringLiteral("rahmen.pdf"));
    e->nullsetzen();
    tbittmap* bild = platzieren(plan, &p, 2, x, y, b, 0.5, false);
    ASSERT_NE(bild, nullptr) << verlauf(p);
    const Grauseite mitbild = seite(QStringLiteral("bild.pdf"));

    const auto soll = unterschied(leer, rahmen);
    const auto ist = unterschied(leer, mitbild);
    ASSERT_TRUE(soll.has_value()) << "the outline was not printed";
    ASSERT_TRUE(ist.has_value()) << "the page was not printed";
    auto text = [](const Tintenkasten& k) {
        return "(" + std::to_string(k.links) + ", " + std::to_string(k.oben) + ")-(" +
               std::to_string(k.rechts) + ", " + std::to_string(k.unten) + ")";
    };
    // Page 2 is black on its right half: on paper the right half of the
    // rectangle.
    const double tol = 0.8;
    const double mitte = (soll->links + soll->rechts) / 2;
    EXPECT_NEAR(ist->links, mitte, tol) << text(*ist) << " in " << text(*soll);
    EXPECT_NEAR(ist->rechts, soll->rechts, tol) << text(*ist) << " in " << text(*soll);
    EXPECT_NEAR(ist->oben, soll->oben, tol) << text(*ist) << " in " << text(*soll);
    EXPECT_NEAR(ist->unten, soll->unten, tol) << text(*ist) << " in " << text(*soll);
    // The black prints black, not a grey of a coarse rendering.
    const int mx = int((ist->links + ist->rechts) / 2 / 25.4 * dpi),
              my = int((ist->oben + ist->unten) / 2 / 25.4 * dpi);
    EXPECT_LT(mitbild.wert(mx, my), 60);
}

// ---------------------------------------------------------------------------
// The PDF file of a saved document, changed or moved since

TEST_F(BlattBildPruefDatei, PdfFoundInAnotherFolderShowsThePageItWasSavedWith)
{
    const QString plan = pdfdatei(pfad(QStringLiteral("plan.pdf")), zweiseiten());
    Protokoll p;
    tbittmap* bild = platzieren(plan, &p, 2, 3, 12, 8, 0.5, false);
    ASSERT_NE(bild, nullptr) << verlauf(p);
    linie(5, 5, 50, 5);
    const QString dok = pfad(QStringLiteral("dok.kzq"));
    ASSERT_TRUE(speichern(dok));
    const QString anderswo = QDir::cleanPath(platform::newTestFolder()) + QStringLiteral("/plan.pdf");
    ASSERT_TRUE(QFile::rename(plan, anderswo));

    p.clear();
    antworten(&p, QStringLiteral("ja"));
    dateiwahl(&p, anderswo);
    EXPECT_TRUE(laden(dok)) << verlauf(p);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();
    EXPECT_TRUE(linieda());
    const auto v = bilder();
    ASSERT_EQ(v.size(), 1u) << verlauf(p);
    ASSERT_TRUE(v[0]->geladen());
    EXPECT_EQ(v[0]->getaktpdfpage(), 2);
    EXPECT_EQ(schwarzteil(*v[0]), Schwarz::Rechts)
        << "the page found in the new folder is not the page saved";
}

TEST_F(BlattBildPruefDatei, PdfChangedSinceTheSaveLeavesTheDocumentAndTheDialogUsable)
{
    // Saved showing page 3 of 3; then the file is replaced.
    const std::vector<Seite> drei = {{QSizeF(100, 50), Schwarz::Links},
                                     {QSizeF(100, 50), Schwarz::Rechts},
                                     {QSizeF(100, 50), Schwarz::Oben}};
    const struct Fall {
        const char* was;
        std::vector<Seite> seiten; // empty: `inhalt` instead
        QByteArray inhalt;
    } faelle[] = {
        {"two pages left", {drei[0], drei[1]}, {}},
        {"one page left", {drei[0]}, {}},
        {"broken", {}, QByteArrayLiteral("%PDF-1.4\nnicht mehr lesbar\n")},
        {"empty", {}, QByteArray()},
        {"cut short", {}, QByteArray()}, // filled below
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        e->nullsetzen();
        const QString plan = pdfdatei(pfad(QStringLiteral("plan.pdf")), drei);
        Protokoll p;
        tbittmap* bild = platzieren(plan, &p, 3, 3, 12, 8, 0.5, false);
        ASSERT_NE(bild, nullptr) << verlauf(p);
        ASSERT_EQ(schwarzteil(*bild), Schwarz::Oben);
        linie(5, 5, 50, 5);
        const QString dok = pfad(QStringLiteral("dok.kzq"));
        ASSERT_TRUE(speichern(dok));
        if (!f.seiten.empty())
            pdfdatei(plan, f.seiten);
        else if (QLatin1String(f.was) == QLatin1String("cut short"))
            ASSERT_TRUE(schreiben(plan, lesen(plan).left(300)));
        else
            ASSERT_TRUE(schreiben(plan, f.inhalt));

        p.clear();
        allesbeantworten(p);
        laden(dok);
        platform::clearResponders();
        EXPECT_TRUE(linieda()) << "the drawing beside the picture was lost; shown: " << verlauf(p);
        schirm(); // the sheet paints
        for (tbittmap* b : bilder()) {
            if (!b->geladen())
                continue;
            // A picture that still shows offers the page it keeps in its
            // page list (a file of one page has none), and its dialog can
            // be closed with OK without losing it.
            EXPECT_GE(b->getaktpdfpage(), 1);
            if (b->getanzpdfpages() >= 2) {
                EXPECT_LE(b->getaktpdfpage(), b->getanzpdfpages())
                    << "the page list cannot show the page kept";
            }
            const int bw = b->geturbreite(), bh = b->geturhoehe();
            qint32 hinvor = 0;
            Protokoll q;
            antworten(&q, QStringLiteral("&OK"));
            EXPECT_TRUE(b->positioniere(hinvor, 1)) << verlauf(q);
            EXPECT_TRUE(b->geladen()) << "OK in the dialog lost the picture";
            EXPECT_EQ(b->geturbreite(), bw);
            EXPECT_EQ(b->geturhoehe(), bh);
            EXPECT_GE(b->getaktpdfpage(), 1);
            if (b->getanzpdfpages() >= 2) {
                EXPECT_LE(b->getaktpdfpage(), b->getanzpdfpages());
            }
            platform::clearResponders();
        }
    }
}

// A PDF that lost the saved page, or cannot be read for the moment, costs
// the document nothing: the picture stays with its file, page and frame, and
// once the file is whole again the page shows where it stood.
TEST_F(BlattBildPruefDatei, PdfThatCannotShowTheSavedPageKeepsThePictureInTheDocument)
{
    const std::vector<Seite> drei = {{QSizeF(100, 50), Schwarz::Links},
                                     {QSizeF(100, 50), Schwarz::Rechts},
                                     {QSizeF(100, 50), Schwarz::Oben}};
    const struct Fall {
        const char* was;
        std::vector<Seite> seiten; // empty: `inhalt` instead
        QByteArray inhalt;
    } faelle[] = {
        {"two pages left", {drei[0], drei[1]}, {}},
        {"broken", {}, QByteArrayLiteral("%PDF-1.4\nnicht mehr lesbar\n")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        e->nullsetzen();
        const QString plan = pdfdatei(pfad(QStringLiteral("plan.pdf")), drei);
        Protokoll p;
        ASSERT_NE(platzieren(plan, &p, 3, 3, 12, 8, 0.5, false), nullptr) << verlauf(p);
        const QString dok = pfad(QStringLiteral("dok.kzq"));
        ASSERT_TRUE(speichern(dok));
        if (!f.seiten.empty())
            pdfdatei(plan, f.seiten);
        else
            ASSERT_TRUE(schreiben(plan, f.inhalt));

        p.clear();
        allesbeantworten(p);
        laden(dok);
        platform::clearResponders();
        schirm();
        ASSERT_EQ(bilder().size(), 1u) << "the picture was dropped; shown: " << verlauf(p);
        const QString wieder = pfad(QStringLiteral("wieder.kzq"));
        ASSERT_TRUE(speichern(wieder));

        // The file whole again: the document saved meanwhile shows page 3.
        pdfdatei(plan, drei);
        p.clear();
        allesbeantworten(p);
        ASSERT_TRUE(laden(wieder)) << verlauf(p);
        platform::clearResponders();
        const auto v = bilder();
        ASSERT_EQ(v.size(), 1u) << verlauf(p);
        ASSERT_TRUE(v[0]->geladen());
        EXPECT_EQ(v[0]->getaktpdfpage(), 3);
        EXPECT_EQ(schwarzteil(*v[0]), Schwarz::Oben);
        EXPECT_NEAR(std::min(v[0]->getx1(), v[0]->getx2()), 3, 0.01);
        EXPECT_NEAR(std::abs(v[0]->getx2() - v[0]->getx1()), 8, 0.01);
    }
}

// ---------------------------------------------------------------------------
// DXF and DWG drawings

TEST_F(BlattBildPruefCad, PictureOpenDialogOffersPdfPagesButNoCadDrawings)
{
    QStringList muster;
    e->werkzeugbefehl(123);
    platform::queueResponder([&muster](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::FileDialog);
        if (r.kind == ModalKind::FileDialog)
            for (const platform::FileFilter& f : static_cast<platform::FileDialogRequest*>(r.object)->filters)
                muster << f.patterns.toLower();
        return 0;
    });
    e->linksunten(150, 150);
    platform::clearResponders();
    EXPECT_TRUE(bilder().empty());
    const QString alle = muster.join(QLatin1Char(';'));
    EXPECT_TRUE(alle.contains(QStringLiteral("*.pdf"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("*.dxf"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("*.dwg"))) << alle.toStdString();
}

TEST_F(BlattBildPruefCad, CadDrawingChosenAnywayIsRefusedAndNothingIsPlaced)
{
    for (const char* name : {"plan.dxf", "PLAN.DWG"}) {
        SCOPED_TRACE(name);
        const QString datei = dxfdatei(pfad(QString::fromLatin1(name)));
        const qint32 vorher = lebende(), schritte = e->CUndoliste.count();
        e->werkzeugbefehl(123);
        Protokoll p;
        dateiwahl(&p, datei);
        constexpr int kHoechstens = 12;
        for (int i = 0; i < kHoechstens; ++i)
            antworten(&p, QString());
        e->linksunten(150, 150);
        const int beantwortet = kHoechstens - platform::pendingResponders();
        platform::clearResponders();
        EXPECT_EQ(lebende(), vorher);
        EXPECT_EQ(e->CUndoliste.count(), schritte);
        // The refusal names the file; the program gives up instead of
        // asking on.
        EXPECT_GE(beantwortet, 1) << verlauf(p);
        EXPECT_LT(beantwortet, kHoechstens) << "the program keeps asking: " << verlauf(p);
        for (size_t i = 1; i < p.size(); ++i) {
            EXPECT_EQ(p[i].titel, QStringLiteral("Fehler")) << p[i].alles();
            QString t = p[i].text;
            t.replace(QLatin1Char('\n'), QLatin1Char('|'));
            EXPECT_TRUE(t.startsWith(datei + QLatin1Char('|'))) << p[i].alles();
            EXPECT_EQ(p[i].knoepfe, QStringList{QStringLiteral("OK")}) << p[i].alles();
        }
        schirm(); // the sheet still paints
    }
}

TEST_F(BlattBildPruefCad, DocumentNamingACadDrawingAsPictureReadsTheRest)
{
    // A document whose picture names a DXF file that is there (as written by
    // a program that places such drawings).
    const QString foto = pngdatei(pfad(QStringLiteral("foto.png")), 60, 30);
    Protokoll p;
    tbittmap* bild = platzieren(foto, &p, 1, 3, 12, 8, 0.5, false);
    ASSERT_NE(bild, nullptr) << verlauf(p);
    linie(5, 5, 50, 5);
    const QString dok = pfad(QStringLiteral("dok.kzq"));
    ASSERT_TRUE(speichern(dok));
    QByteArray text = lesen(dok);
    ASSERT_TRUE(text.contains("foto.png"));
    text.replace("foto.png", "plan.dxf");
    ASSERT_TRUE(schreiben(dok, text));
    dxfdatei(pfad(QStringLiteral("plan.dxf")));

    p.clear();
    allesbeantworten(p);
    laden(dok);
    platform::clearResponders();
    EXPECT_TRUE(linieda()) << "the drawing beside the picture was lost; shown: " << verlauf(p);
    for (tbittmap* b : bilder()) {
        EXPECT_FALSE(b->geladen() && (b->geturbreite() <= 0 || b->geturhoehe() <= 0))
            << "a picture of no size counts as loaded";
    }
    schirm(); // the sheet paints
}
