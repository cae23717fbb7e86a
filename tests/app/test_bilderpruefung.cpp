// The picture dialog "Grafik" field by field: what each field shows when
// the dialog opens, the two default boxes that exclude each other, what
// the next opening shows after OK, cancel and Escape, a changed PDF page
// shown at once and given back on cancel; editing a placed picture in the
// drawing editor as one undo step and where it then stands on the screen;
// pictures with negative and odd values kept by the document file; and the
// PDF page renderer's answers for resolutions, pages and missing files.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "graphics/bittmap.h"
#include "platform/canvas.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/app/bilddialog.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"
#include "tests/support/testpdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSizeF>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{

using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;
using bilddialog::png;
using bilddialog::tippen;
using bilddialog::zeigt;

// Gives false both when the file cannot be opened and when fewer bytes than asked were written, so
// a test never goes on with half a file. Truncate replaces an older file of the same name. Empty
// content counts as success, because 0 bytes written equals size 0; the "leer.pdf" case below
// relies on that.
bool dateischreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(inhalt) == inhalt.size();
}

/// A PDF with one black page per size (millimetres).
QString pdf(const QString& datei, const std::vector<QSizeF>& seiten)
{
    std::vector<PdfTestSeite> s;
    for (const QSizeF& mm : seiten)
        s.push_back({mm});
    // EXPECT and not ASSERT, because the fatal macros of GoogleTest return without a value and so
    // do not compile in a function returning QString. After a failed write the path is still
    // returned, and the test fails here with the file name in its message.
    EXPECT_TRUE(dateischreiben(datei, testpdf(s))) << datei.toStdString();
    return datei;
}

// The control id for a caption, with a failure recorded when there is none. The failure does not
// stop the caller: id 0 is returned and then used for the click or query.
int box(TemplateDialog& d, const QString& text)
{
    const int id = steuerelement(d, text);
    EXPECT_NE(id, 0) << "no control " << text.toStdString();
    return id;
}

bool an(TemplateDialog& d, const QString& text) { return d.isChecked(box(d, text)); }

/// Whether the dialog holds a control reading `text` (mnemonics aside).
bool hat(TemplateDialog& d, const QString& text) { return steuerelement(d, text) != 0; }

// The ampersands belong to the captions as passed to steuerelement(); the character after one is
// the mnemonic.
const QString kRahmen = QStringLiteral("&mit Rahmen");
const QString kTransparent = QStringLiteral("&transparent darstellen");
const QString kSetzen = QStringLiteral("als Standard set&zen");
const QString kUebernehmen = QStringLiteral("Stan&dard übernehmen");

/// What the dialog showed at one opening.
struct Ansicht {
    QString x, y, breite, verhaeltnis;
    bool rahmen = false, transparent = false, setzen = false, uebernehmen = false;
    // Index in the move list; stays -1 when the dialog has no drop-down list at all, so a missing
    // list cannot be mistaken for the first entry, 0.
    int bewegen = -1;
};

// Takes a copy of the field texts and box states while the dialog is open. The tests compare it
// after the dialog has closed, when the controls can no longer be asked.
Ansicht ablesen(TemplateDialog& d)
{
    Ansicht a;
    a.x = zeigt(d, QStringLiteral("x (links):"));
    a.y = zeigt(d, QStringLiteral("y (oben):"));
    a.breite = zeigt(d, QStringLiteral("Breite:"));
    a.verhaeltnis = zeigt(d, QStringLiteral("Höhe/Breite:"));
    a.rahmen = an(d, kRahmen);
    a.transparent = an(d, kTransparent);
    a.setzen = an(d, kSetzen);
    a.uebernehmen = an(d, kUebernehmen);
    // The move list is the last drop-down list.
    int l = 0;
    // No break here: later lists overwrite earlier ones, so l ends as the last. A PDF picture has
    // its page list in front of the move list, which is why the first list would be the wrong one.
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::DropDownList)
            l = id;
    a.bewegen = l ? d.currentIndex(l) : -1;
    return a;
}

/// Queues a responder that reads the dialog into `a`, lets `tun` act and
/// closes it by `knopf` (empty: Escape).
void oeffnen(Ansicht* a, const QString& knopf, std::function<void(TemplateDialog&)> tun = {},
             QString* titel = nullptr)
{
    // Captures by copy, since the responder runs after oeffnen() has returned: knopf and tun live
    // on in the lambda. For a and titel only the pointers are copied, so the caller's variables,
    // and whatever tun refers to, must still exist when the dialog comes up.
    platform::queueResponder([=](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        // The dialog's own title goes first; the title of the request stands in when that is
        // empty.
        if (titel)
            *titel = d.title().isEmpty() ? r.title : d.title();
        // Read before tun acts, so the view holds what the dialog opened with and not what the
        // test typed into it.
        if (a)
            *a = ablesen(d);
        if (tun)
            tun(d);
        if (knopf.isEmpty())
            d.pressEscape();
        else {
            const int id = steuerelement(d, knopf);
            EXPECT_NE(id, 0) << "no button " << knopf.toStdString();
            d.click(id);
        }
        return 0;
    });
}

// ---------------------------------------------------------------------------
// The fixture: the program with the sheet's drawing editor, its own folder
// as the current folder, the picture defaults given back at the end.

class BilderPruef : public editorprogramm::ProgrammEditorTest
{
  protected:
    // Runs after the base class has set up the editor. The defaults are process-wide variables and
    // the current folder belongs to the whole process, so both are remembered here before a test
    // can change them.
    void nachdemeditor() override
    {
        ProgrammEditorTest::nachdemeditor();
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        // From here on a relative path leads into the test's own folder, so that nothing lands in
        // the folder the tests were started from.
        QDir::setCurrent(ordner);
        altrahmen = standardmitrahmen;
        alttransparent = standardtransparent;
        altbreite = standardbildbreite;
    }
    // Undoes nachdemeditor() and leaves the base class for last, so that the program is still
    // there while the values are put back.
    void TearDown() override
    {
        // A responder left over from a failed test would otherwise answer the first dialog of the
        // next test.
        platform::clearResponders();
        standardmitrahmen = altrahmen;
        standardtransparent = alttransparent;
        standardbildbreite = altbreite;
        QDir::setCurrent(vorigerordner);
        ProgrammEditorTest::TearDown();
    }

    // Full path of a file in the test's folder, which has no slash at its end because cleanPath
    // removed it.
    QString pfad(const QString& name) const { return ordner + QLatin1Char('/') + name; }

    /// A picture of `datei` loaded and set to the given values.
    static void vorbereiten(tbittmap& b, const QString& datei, double x, double y, double br, double h,
                            qint32 rahmen, qint32 transparent)
    {
        // A failed load ends only this helper, not the test that called it: the setters below are
        // skipped and the test runs on with an unloaded picture, its failure already recorded.
        ASSERT_TRUE(b.ladedatei(datei, 1, 100)) << datei.toStdString();
        b.putrx(x);
        b.putry(y);
        b.putrb(br);
        b.putrh(h);
        // For frame and transparency 5 is the ticked box and 6 the unticked one; the first dialog
        // test compares the boxes in just this way.
        b.setzemitrahmen(rahmen);
        b.setzebitmaptransparent(transparent);
    }

    /// The pictures of the drawing that are not deleted.
    std::vector<tbittmap*> bilder() const
    {
        // The pointers belong to the drawing's objects and are only borrowed. Ask again after an
        // edit, an undo or a load instead of keeping an older result.
        std::vector<tbittmap*> v;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i) {
            tobjekt_mincad* o = e->CObjektliste.get(i);
            // Deleted objects can still stand in the list with geloescht set, so counting the list
            // alone would give too many pictures.
            if (!o->geloescht && o->istbitmap() && o->bittmapp)
                v.push_back(o->bittmapp.get());
        }
        return v;
    }

    /// The client window repainted, as grey values.
    static std::vector<int> bildschirm()
    {
        // Marks the window as out of date and paints it right away. Without both calls the canvas
        // could still hold the picture from before the last change, and comparing two screens
        // would prove nothing.
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        const platform::Canvas& c = hclientfenster->canvas();
        std::vector<int> s(size_t(c.width()) * size_t(c.height()));
        for (int j = 0; j < c.height(); ++j)
            for (int i = 0; i < c.width(); ++i) {
                const quint32 p = c.pixel(i, j);
                // Stored row by row, pixel (i, j) at j * width + i. The grey value is the plain
                // mean of the three colour bytes: 0xff0000 gives 255 / 3 = 85. Two screens are
                // equal only if size and grey values agree.
                s[size_t(j) * size_t(c.width()) + size_t(i)] =
                    int(((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3);
            }
        return s;
    }

    /// The window pixel of a drawing point at the editor's current view.
    QPoint pixel(double x, double y) const
    {
        const double x0 = e->pixelzurealx(0), x1 = e->pixelzurealx(1000);
        const double y0 = e->pixelzurealy(0), y1 = e->pixelzurealy(1000);
        return QPoint(int(std::lround((x - x0) / (x1 - x0) * 1000)), int(std::lround((y - y0) / (y1 - y0) * 1000)));
    }

    QString vorigerordner, ordner;
    // Placeholders until nachdemeditor() stores the real defaults.
    qint32 altrahmen = 6, alttransparent = 5;
    double altbreite = 5;
};

using BilderPruefDialog = BilderPruef;
using BilderPruefEditor = BilderPruef;
using BilderPruefDatei = BilderPruef;

} // namespace

// ---------------------------------------------------------------------------
// The dialog as it opens

TEST_F(BilderPruefDialog, OpeningShowsEachValueOfThePictureInItsField)
{
    const QString datei = png(pfad(QStringLiteral("quer.png")), 200, 100);
    // Places and width are shown with three decimals and the ratio with six, so 12.34567 reads
    // "12.346". The ratio is height / width: 10 / 40 = 0.25 and 11.25 / 7.5 = 1.5. With width 0
    // there is nothing to divide by, and the field has to show 1.
    const struct Fall {
        const char* was;
        double x, y, b, h;
        qint32 rahmen, transparent;
        const char *sx, *sy, *sb, *sv; // the fields' texts
    } faelle[] = {
        {"framed, opaque", 12.34567, 250.5, 40, 10, 5, 6, "12.346", "250.500", "40.000", "0.250000"},
        {"transparent, no frame", -3.25, 0, 7.5, 11.25, 6, 5, "-3.250", "0.000", "7.500", "1.500000"},
        {"width 0", 100, 100, 0, 4, 5, 5, "100.000", "100.000", "0.000", "1.000000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        tbittmap b(QStringLiteral("b"));
        vorbereiten(b, datei, f.x, f.y, f.b, f.h, f.rahmen, f.transparent);
        Ansicht a;
        QString titel;
        QStringList liste;
        QString pixel, original;
        // Starts at -1 so that the 0 expected after cancel must have been written by the dialog.
        qint32 hinvor = -1;
        oeffnen(&a, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            // List 1 is the move list here because a PNG has no page list; in the PDF test below
            // the same number gives the page list.
            const int l = antwort::liste(d, 1);
            for (int i = 0; i < d.itemCount(l); ++i)
                liste << d.itemText(l, i).trimmed();
            pixel = hat(d, QStringLiteral("Anzahl Pixel: x = 200  y = 100")) ? QStringLiteral("ja") : QString();
            original = hat(d, QStringLiteral("Höhe/Breite (Original) = 0.500000")) ? QStringLiteral("ja") : QString();
            // A loaded picture: deleting is offered, and the file button
            // names the file.
            EXPECT_TRUE(hat(d, QStringLiteral("&löschen")));
            bool dateiknopf = false;
            // The button is searched by its kind and by part of its text, since its caption
            // depends on the loaded file. Either kind of button counts.
            for (int id : d.ids())
                dateiknopf |= (d.type(id) == platform::DialogControlType::PushButton ||
                               d.type(id) == platform::DialogControlType::DefaultButton) &&
                              d.text(id).contains(QStringLiteral("quer.png"));
            EXPECT_TRUE(dateiknopf) << "no button names the file";
        });
        // The responder must be queued before this call, which returns only when the dialog is
        // closed: true for OK, false for cancel and Escape.
        EXPECT_FALSE(b.positioniere(hinvor, 3));
        EXPECT_EQ(hinvor, 0);
        EXPECT_EQ(a.x, QLatin1String(f.sx));
        EXPECT_EQ(a.y, QLatin1String(f.sy));
        EXPECT_EQ(a.breite, QLatin1String(f.sb));
        EXPECT_EQ(a.verhaeltnis, QLatin1String(f.sv));
        EXPECT_EQ(a.rahmen, f.rahmen == 5);
        EXPECT_EQ(a.transparent, f.transparent == 5);
        EXPECT_FALSE(a.setzen);
        EXPECT_FALSE(a.uebernehmen);
        EXPECT_EQ(a.bewegen, 0);
        EXPECT_FALSE(pixel.isEmpty()) << "no label \"Anzahl Pixel: x = 200  y = 100\"";
        EXPECT_FALSE(original.isEmpty()) << "no label \"Höhe/Breite (Original) = 0.500000\"";
        // Stops here if entries are missing. The list may be longer than five; only the first five
        // and their order are fixed.
        ASSERT_GE(liste.size(), 5);
        EXPECT_EQ(liste.mid(0, 5), (QStringList{QStringLiteral("nicht bewegen"), QStringLiteral("nach hinten"),
                                                 QStringLiteral("nach vorne"), QStringLiteral("zurück"),
                                                 QStringLiteral("vor")}));
        // Cancel gave every value back.
        EXPECT_DOUBLE_EQ(b.getrx(), f.x);
        EXPECT_DOUBLE_EQ(b.getrb(), f.b);
        EXPECT_DOUBLE_EQ(b.getrh(), f.h);
        EXPECT_EQ(b.getmitrahmen(), f.rahmen);
        EXPECT_EQ(b.getbitmaptransparent(), f.transparent);
        // Should this case not have used its responder, it must not answer the dialog of the next
        // one.
        platform::clearResponders();
    }
}

TEST_F(BilderPruefDialog, TheTwoDefaultBoxesExcludeEachOther)
{
    const QString datei = png(pfad(QStringLiteral("q.png")), 100, 100);
    tbittmap b(QStringLiteral("b"));
    vorbereiten(b, datei, 10, 50, 20, 20, 6, 5);
    // Each default differs from the value of the picture (frame 6, transparent 5, width 20), so
    // taking over shows in all three, and overwriting the defaults would show as well.
    standardmitrahmen = 5;
    standardtransparent = 6;
    standardbildbreite = 8;
    qint32 hinvor = -1;
    struct Stand {
        bool setzen, uebernehmen;
    };
    std::vector<Stand> staende;
    oeffnen(nullptr, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        // Notes both boxes after a click; the comparison waits until the dialog is closed.
        auto merken = [&] { staende.push_back({an(d, kSetzen), an(d, kUebernehmen)}); };
        d.click(box(d, kSetzen));
        merken();
        d.click(box(d, kUebernehmen));
        merken();
        d.click(box(d, kSetzen));
        merken();
        // A second click on a ticked box clears it and must not tick the other one, so after this
        // click both are off.
        d.click(box(d, kSetzen));
        merken();
        d.click(box(d, kUebernehmen));
        merken();
    });
    ASSERT_TRUE(b.positioniere(hinvor, 1));
    ASSERT_EQ(staende.size(), 5u);
    // One row per click: set, take over, set, set, take over. The last row is the state in which
    // OK is pressed.
    const Stand soll[] = {{true, false}, {false, true}, {true, false}, {false, false}, {false, true}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("click " + std::to_string(i + 1));
        EXPECT_EQ(staende[i].setzen, soll[i].setzen);
        EXPECT_EQ(staende[i].uebernehmen, soll[i].uebernehmen);
    }
    // Only taking over happened: the picture has the defaults, the defaults
    // are as they were.
    EXPECT_EQ(b.getmitrahmen(), 5);
    EXPECT_EQ(b.getbitmaptransparent(), 6);
    EXPECT_DOUBLE_EQ(b.getrb(), 8);
    // The default gives only a width; the height follows from the ratio the picture had, 20 / 20 =
    // 1, so 8 * 1 = 8.
    EXPECT_DOUBLE_EQ(b.getrh(), 8);
    EXPECT_EQ(standardmitrahmen, 5);
    EXPECT_EQ(standardtransparent, 6);
    EXPECT_DOUBLE_EQ(standardbildbreite, 8);
}

// Each case opens the dialog twice on the same picture: first to change every field and close it
// in the given way, then only to read what it shows.
TEST_F(BilderPruefDialog, NextOpeningShowsTheValuesOfOkAndTheOldOnesAfterCancelOrEscape)
{
    const QString datei = png(pfad(QStringLiteral("q.png")), 100, 50);
    const struct Fall {
        const char* was;
        const char* knopf; // empty: Escape
        bool genommen;
    } faelle[] = {{"OK", "&OK", true}, {"cancel", "&Abbruch", false}, {"Escape", "", false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        tbittmap b(QStringLiteral("b"));
        vorbereiten(b, datei, 10, 50, 20, 10, 6, 5);
        const double defaultbreite = standardbildbreite;
        qint32 hinvor = -1;
        oeffnen(nullptr, QString::fromLatin1(f.knopf), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("x (links):"), QStringLiteral("33.5"));
            tippen(d, QStringLiteral("y (oben):"), QStringLiteral("-7"));
            tippen(d, QStringLiteral("Breite:"), QStringLiteral("12"));
            tippen(d, QStringLiteral("Höhe/Breite:"), QStringLiteral("2"));
            // Clicks toggle: the frame goes from off to on and transparent from on to off, so both
            // differ from the values prepared above.
            d.click(box(d, kRahmen));
            d.click(box(d, kTransparent));
            // With this box ticked OK also writes the defaults, which lets the cancel cases check
            // that these stay untouched too.
            d.click(box(d, kSetzen));
            d.selectItem(antwort::liste(d, 1), 2);
        });
        EXPECT_EQ(b.positioniere(hinvor, 1), f.genommen);
        // OK marks the picture changed; cancel leaves it saved.
        EXPECT_EQ(b.gesichert(), !f.genommen);
        // The index chosen in the move list comes back through hinvor, here 2 for "nach vorne";
        // without OK it is 0, for not moving.
        EXPECT_EQ(hinvor, f.genommen ? 2 : 0);
        Ansicht a;
        oeffnen(&a, QStringLiteral("&Abbruch"));
        b.positioniere(hinvor, 1);
        if (f.genommen) {
            EXPECT_EQ(a.x, QStringLiteral("33.500"));
            EXPECT_EQ(a.y, QStringLiteral("-7.000"));
            EXPECT_EQ(a.breite, QStringLiteral("12.000"));
            EXPECT_EQ(a.verhaeltnis, QStringLiteral("2.000000"));
            EXPECT_TRUE(a.rahmen);
            EXPECT_FALSE(a.transparent);
            // The dialog has no field for the height; it results from the typed width and ratio,
            // 12 * 2 = 24.
            EXPECT_DOUBLE_EQ(b.getrh(), 24);
            EXPECT_DOUBLE_EQ(standardbildbreite, 12);
            EXPECT_EQ(standardmitrahmen, 5);
            EXPECT_EQ(standardtransparent, 6);
        } else {
            EXPECT_EQ(a.x, QStringLiteral("10.000"));
            EXPECT_EQ(a.y, QStringLiteral("50.000"));
            EXPECT_EQ(a.breite, QStringLiteral("20.000"));
            EXPECT_EQ(a.verhaeltnis, QStringLiteral("0.500000"));
            EXPECT_FALSE(a.rahmen);
            EXPECT_TRUE(a.transparent);
            EXPECT_DOUBLE_EQ(b.getrh(), 10);
            EXPECT_DOUBLE_EQ(standardbildbreite, defaultbreite);
            EXPECT_TRUE(b.geladen());
        }
        // Both default boxes and the move list start afresh every time.
        EXPECT_FALSE(a.setzen);
        EXPECT_FALSE(a.uebernehmen);
        EXPECT_EQ(a.bewegen, 0);
        // The OK case has changed the defaults, and TearDown() runs only after the whole test, so
        // they are put back before the next case.
        standardmitrahmen = altrahmen;
        standardtransparent = alttransparent;
        standardbildbreite = altbreite;
        platform::clearResponders();
    }
}

// The picture starts without a file, so the file choice is queued ahead of the picture dialog;
// responders are used up in the order they were queued. The file is chosen, but Escape in the
// second dialog must leave the picture unloaded.
TEST_F(BilderPruefDialog, EscapeOnANewPictureLeavesItUnloaded)
{
    const QString datei = png(pfad(QStringLiteral("neu.png")), 60, 30);
    tbittmap b(QStringLiteral("neu"));
    qint32 hinvor = -1;
    Protokoll p;
    dateiwahl(&p, datei);
    oeffnen(nullptr, QString());
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    EXPECT_FALSE(b.geladen());
    // The file name stays for the next file dialog.
    EXPECT_EQ(QFileInfo(b.getdateiname()).fileName(), QStringLiteral("neu.png"));
}

// After the question of "übernehmen" the frame box (and the page list of
// a PDF) are read back as off / unchanged: the frame ticked before the
// question is lost.
TEST_F(BilderPruefDialog, TakingOverTheRatioShowsTheDialogAgainWithEverythingTyped)
{
    const QString datei = png(pfad(QStringLiteral("hoch.png")), 100, 300);
    tbittmap b(QStringLiteral("b"));
    vorbereiten(b, datei, 10, 50, 20, 10, 6, 5);
    b.setmxmy(1.0);
    qint32 hinvor = -1;
    Protokoll p;
    // Three answers in a row: the dialog with its button for taking over the ratio, the question
    // that follows, and the dialog shown again. A different order would give an answer to the
    // wrong window.
    oeffnen(nullptr, QStringLiteral("übe&rnehmen"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("x (links):"), QStringLiteral("7"));
        tippen(d, QStringLiteral("Breite:"), QStringLiteral("4"));
        d.click(box(d, kRahmen));
        d.click(box(d, kTransparent));
    });
    antworten(&p, QStringLiteral("Breite"));
    Ansicht zweite;
    oeffnen(&zweite, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    // Exactly one question may come up; p records what was asked and the failure prints it.
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    // The second showing: the typed values, the ratio of the picture.
    EXPECT_EQ(zweite.x, QStringLiteral("7.000"));
    EXPECT_EQ(zweite.breite, QStringLiteral("4.000"));
    // 300 / 100 pixels = 3, in place of the 10 / 20 = 0.5 the picture was prepared with. The typed
    // width of 4 stays, so it is the height that gives way.
    EXPECT_EQ(zweite.verhaeltnis, QStringLiteral("3.000000"));
    // Both boxes were clicked in the first showing: the frame went from 6 to ticked, transparent
    // from 5 to unticked, and the second showing must still have them so.
    EXPECT_TRUE(zweite.rahmen);
    EXPECT_FALSE(zweite.transparent);
    // Cancelled at last: all as it was before the dialog.
    EXPECT_DOUBLE_EQ(b.getrx(), 10);
    EXPECT_DOUBLE_EQ(b.getrb(), 20);
    EXPECT_DOUBLE_EQ(b.getrh(), 10);
    EXPECT_EQ(b.getmitrahmen(), 6);
    EXPECT_EQ(b.getbitmaptransparent(), 5);
}

TEST_F(BilderPruefDialog, AnotherPdfPageIsShownAtOnceAndCancelGivesTheOldPageBack)
{
    // Page 2 lies across (4 : 1), page 3 stands upright (1 : 3).
    const QString datei = pdf(pfad(QStringLiteral("plan.pdf")), {QSizeF(100, 100), QSizeF(200, 50), QSizeF(50, 150)});
    tbittmap b(QStringLiteral("b"));
    ASSERT_TRUE(b.ladedatei(datei, 2, 100));
    // The current page is set in addition to the page given to ladedatei(); the dialog must open
    // with it selected.
    b.setzeaktpdfpage(2);
    b.setzemitrahmen(6);
    b.putrx(10);
    b.putry(50);
    b.putrb(40);
    b.putrh(10);
    ASSERT_EQ(b.getanzpdfpages(), 3);
    const int breite2 = b.geturbreite(), hoehe2 = b.geturhoehe();
    ASSERT_GT(hoehe2, 0);
    // 200 / 50 = 4. The tolerance leaves room for the rounding of both sides to whole pixels.
    EXPECT_NEAR(double(breite2) / hoehe2, 4.0, 0.05);

    qint32 hinvor = -1;
    int gewaehlt = -1, seiten = 0;
    QString pixelzuerst, pixeldanach;
    Protokoll p;
    // The whole text of the pixel label, found by its beginning because the numbers change with
    // the page; empty when there is no such label.
    auto pixeltext = [](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.text(id).startsWith(QStringLiteral("Anzahl Pixel:")))
                return d.text(id);
        return QString();
    };
    bool rahmendanach = false;
    // The file button (the first button) with its file dialog cancelled
    // takes the values over and shows the dialog again.
    platform::queueResponder([&](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        EXPECT_TRUE(hat(d, QStringLiteral("Seite der PDF-Datei:")));
        const int l = antwort::liste(d, 1);
        seiten = d.itemCount(l);
        gewaehlt = d.currentIndex(l);
        pixelzuerst = pixeltext(d);
        // The list counts from 0, so index 2 is page 3, and the index 1 noted just before is page
        // 2.
        d.selectItem(l, 2);
        d.click(box(d, kRahmen));
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::PushButton ||
                d.type(id) == platform::DialogControlType::DefaultButton) {
                EXPECT_TRUE(d.text(id).contains(QStringLiteral("plan.pdf"))) << d.text(id).toStdString();
                d.click(id);
                // Only the first button is meant. Going on would click further buttons of a dialog
                // that has already been answered.
                break;
            }
        return 0;
    });
    // An empty name stands for a cancelled file dialog.
    dateiwahl(&p, QString());
    oeffnen(nullptr, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        pixeldanach = pixeltext(d);
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 2);
        rahmendanach = an(d, kRahmen);
    });
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    // Nothing left in the queue shows that the dialog, the file dialog and the second showing all
    // came up.
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(seiten, 3);
    EXPECT_EQ(gewaehlt, 1);
    EXPECT_TRUE(rahmendanach);
    EXPECT_EQ(pixelzuerst, QStringLiteral("Anzahl Pixel: x = ") + QString::number(breite2) +
                               QStringLiteral("  y = ") + QString::number(hoehe2));
    // The page shown after the change is page 3, upright.
    const QStringList teile = pixeldanach.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(teile.size(), 8) << pixeldanach.toStdString();
    const double x3 = teile[4].toDouble(), y3 = teile[7].toDouble();
    ASSERT_GT(x3, 0) << pixeldanach.toStdString();
    EXPECT_NEAR(y3 / x3, 3.0, 0.05) << pixeldanach.toStdString();
    // Cancel: page 2 again, with its pixels, and no frame.
    EXPECT_EQ(b.getmitrahmen(), 6);
    EXPECT_EQ(b.getaktpdfpage(), 2);
    // The pixels must be those of page 2 as well, not just the page number: the dialog had already
    // loaded page 3 in between.
    EXPECT_EQ(b.geturbreite(), breite2);
    EXPECT_EQ(b.geturhoehe(), hoehe2);
}

// ---------------------------------------------------------------------------
// The picture in the drawing editor

TEST_F(BilderPruefEditor, EditingAPlacedPictureIsOneUndoStepAndCancelOrEscapeNone)
{
    const QString datei = png(pfad(QStringLiteral("schwarz.png")), 120, 60);
    // Picks the picture tool. Nothing opens yet; the click into the sheet further down brings up
    // the file dialog and then the picture dialog, in the order queued here.
    e->werkzeugbefehl(123);
    dateiwahl(nullptr, datei);
    // Placed near the lower left corner of the sheet, where the screen
    // shows it.
    oeffnen(nullptr, QStringLiteral("&OK"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("x (links):"), QStringLiteral("3"));
        tippen(d, QStringLiteral("y (oben):"), QStringLiteral("30"));
        tippen(d, QStringLiteral("Breite:"), QStringLiteral("40"));
        d.click(box(d, kRahmen));
        // A click toggles, and how the box opens depends on the defaults, so it is clicked only if
        // ticked. The picture has to end up opaque.
        if (an(d, kTransparent))
            d.click(box(d, kTransparent));
    });
    // The typed place counts in the end, not the point clicked: the picture stands at 3 / 30 as
    // checked below.
    e->linksunten(150, 150);
    ASSERT_EQ(bilder().size(), 1u);
    tbittmap& b = *bilder()[0];
    ASSERT_TRUE(b.geladen());
    const qint32 schritte = e->CUndoliste.count();
    EXPECT_EQ(schritte, 1);
    const double x0 = b.getrx(), y0 = b.getry();
    EXPECT_DOUBLE_EQ(x0, 3);
    EXPECT_DOUBLE_EQ(y0, 30);
    EXPECT_DOUBLE_EQ(b.getrb(), 40);
    // The height comes from the picture's own ratio, 60 / 120 = 0.5, times the width of 40.
    EXPECT_DOUBLE_EQ(b.getrh(), 20);
    // The select tool of the tool window.
    knopf(101);
    ASSERT_FALSE(e->es_ist_was_selektiert);
    const std::vector<int> vorher = bildschirm();
    // The middle of the picture, on the screen as it is now.
    const QPoint mitte = pixel(x0 + 20, y0 - 10);

    // A double click inside the picture opens its dialog; cancel and
    // Escape record nothing and change nothing.
    for (const char* knopf : {"&Abbruch", ""}) {
        SCOPED_TRACE(*knopf ? "cancel" : "Escape");
        QString titel;
        oeffnen(nullptr, QString::fromLatin1(knopf),
                [](TemplateDialog& d) { tippen(d, QStringLiteral("x (links):"), QStringLiteral("5")); }, &titel);
        EXPECT_TRUE(e->linksdoppelklick(mitte.x(), mitte.y()));
        // A double click that misses the picture leaves the responder waiting, which this check
        // reports; the line after it then removes the responder for the next round.
        EXPECT_EQ(platform::pendingResponders(), 0) << "no dialog for a double click on the picture";
        platform::clearResponders();
        EXPECT_TRUE(titel.startsWith(QStringLiteral("Grafik"))) << titel.toStdString();
        EXPECT_EQ(e->CUndoliste.count(), schritte);
        EXPECT_DOUBLE_EQ(b.getrx(), x0);
        EXPECT_TRUE(b.geladen());
    }

    // OK with a new place: one step, and undo puts it back.
    oeffnen(nullptr, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        tippen(d, QStringLiteral("x (links):"), QStringLiteral("50"));
        tippen(d, QStringLiteral("y (oben):"), QStringLiteral("25"));
    });
    // Still the old middle, as the picture has not moved until this dialog is confirmed.
    e->linksdoppelklick(mitte.x(), mitte.y());
    platform::clearResponders();
    ASSERT_EQ(bilder().size(), 1u);
    // Fetched again and not read through b, so the test holds whether the editor changes the
    // object or puts another in its place.
    tbittmap& n = *bilder()[0];
    EXPECT_DOUBLE_EQ(n.getrx(), 50);
    EXPECT_DOUBLE_EQ(n.getry(), 25);
    EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
    const std::vector<int> verschoben = bildschirm();
    // The values alone do not prove that the window was redrawn; the pixels must differ from those
    // before the move.
    EXPECT_NE(verschoben, vorher) << "the moved picture shows where it stood";

    ASSERT_TRUE(undo());
    ASSERT_EQ(bilder().size(), 1u);
    EXPECT_NEAR(bilder()[0]->getrx(), x0, 1e-9);
    EXPECT_NEAR(bilder()[0]->getry(), y0, 1e-9);
    EXPECT_TRUE(bilder()[0]->geladen());
    // Compares the whole window, so remains of the moved picture or a selection mark left behind
    // would show up too.
    EXPECT_EQ(bildschirm(), vorher) << "after undo the screen is not as before the move";
}

TEST_F(BilderPruefEditor, PictureToolCancelledInTheDialogPlacesNothing)
{
    const QString datei = png(pfad(QStringLiteral("p.png")), 40, 20);
    // The empty sheet to compare with; both rounds must end with exactly this screen.
    const std::vector<int> leer = bildschirm();
    for (const char* knopf : {"&Abbruch", ""}) {
        SCOPED_TRACE(*knopf ? "cancel" : "Escape");
        // Chosen anew in each round, so the second does not depend on which tool is active after a
        // cancelled dialog.
        e->werkzeugbefehl(123);
        dateiwahl(nullptr, datei);
        oeffnen(nullptr, QString::fromLatin1(knopf));
        e->linksunten(150, 150);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        EXPECT_TRUE(bilder().empty());
        EXPECT_EQ(e->CUndoliste.count(), 0);
        EXPECT_EQ(bildschirm(), leer) << "the sheet changed";
    }
}

// ---------------------------------------------------------------------------
// The picture in the document file

TEST_F(BilderPruefDatei, OddAndNegativeValuesComeBackFromTheDocument)
{
    const QString datei = png(pfad(QStringLiteral("foto.png")), 80, 40);
    const QString plan = pdf(pfad(QStringLiteral("plan.pdf")), {QSizeF(100, 100), QSizeF(50, 50), QSizeF(200, 50)});
    // Values that are hard to write as text: negative, very small, very large and without a finite
    // decimal form. The last row shows page 3 of the PDF, and its height is a quarter of its width
    // like the page, 50 / 200.
    const struct Soll {
        QString datei;
        double x, y, b, h;
        qint32 rahmen, transparent, seite;
    } soll[] = {
        {datei, -12.5, -0.001, 1.0 / 3.0, 1e-3, 5, 5, 1},
        {datei, 123456.789, 98765.4321, 0.125, 250, 6, 6, 1},
        {plan, 1e-7, 297, 2.0 / 7.0, 2.0 / 7.0 / 4, 5, 6, 3},
    };
    for (const Soll& s : soll) {
        // addbitmap() gives the index of the new object, whose picture is then filled directly,
        // with no dialog and no tool involved.
        const qint32 i = e->CObjektliste.addbitmap();
        tbittmap& b = *e->CObjektliste.get(i)->bittmapp;
        ASSERT_TRUE(b.ladedatei(s.datei, s.seite, 100));
        b.setzeaktpdfpage(s.seite);
        b.putrx(s.x);
        b.putry(s.y);
        b.putrb(s.b);
        b.putrh(s.h);
        b.setzemitrahmen(s.rahmen);
        b.setzebitmaptransparent(s.transparent);
    }
    const QString dok = pfad(QStringLiteral("werte.kzq"));
    QString name = dok;
    ASSERT_TRUE(kzqdateispeichern(0, false, false, false, true, name));
    // Empties the drawing, so pictures found after loading can only come from the file.
    e->CObjektliste.Clear();
    // Set again from dok, so that loading uses the intended path whatever saving has done with the
    // variable.
    name = dok;
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, name));
    // bilder() reads through e, so the fixture must point to the program's editor as it is after
    // loading.
    e = mincad;
    const auto v = bilder();
    ASSERT_EQ(v.size(), 3u);
    // The drawing keeps places and sizes to six decimals.
    auto sechs = [](double w) { return std::round(w * 1e6) / 1e6; };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Soll& s = soll[i];
        EXPECT_NEAR(v[i]->getrx(), sechs(s.x), 1e-9);
        EXPECT_NEAR(v[i]->getry(), sechs(s.y), 1e-9);
        EXPECT_NEAR(v[i]->getrb(), sechs(s.b), 1e-9);
        EXPECT_NEAR(v[i]->getrh(), sechs(s.h), 1e-9);
        EXPECT_EQ(v[i]->getmitrahmen(), s.rahmen);
        EXPECT_EQ(v[i]->getbitmaptransparent(), s.transparent);
        EXPECT_EQ(v[i]->getaktpdfpage(), s.seite);
        EXPECT_TRUE(v[i]->geladen());
        // Freshly loaded pictures count as saved; otherwise merely opening a document would look
        // like a change.
        EXPECT_TRUE(v[i]->gesichert());
    }
    // The PDF page shown is the page kept.
    ASSERT_GT(v[2]->geturhoehe(), 0);
    EXPECT_NEAR(double(v[2]->geturbreite()) / v[2]->geturhoehe(), 4.0, 0.05);
}

// ---------------------------------------------------------------------------
// The PDF page renderer

TEST(BilderPruefPdf, ResolutionZeroOrBelowRendersAtThreeHundredDpi)
{
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    // 100 x 50 mm: at 254 dpi 1000 x 500 pixels.
    const QString datei = pdf(ordner + QStringLiteral("/seite.pdf"), {QSizeF(100, 50)});
    // Pixels are mm / 25.4 * dpi: at 300 that is 100 / 25.4 * 300 = 1181.1 and 590.6 for 50 mm.
    // The rows with 0, -1 and -300 expect the same size as the row with 300.
    const struct Fall {
        int dpi;
        int breite, hoehe;
    } faelle[] = {{254, 1000, 500}, {300, 1181, 591}, {0, 1181, 591}, {-1, 1181, 591}, {-300, 1181, 591}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dpi);
        int seiten = -1;
        const platform::PictureLoad l = platform::loadPdfPage(datei, 1, f.dpi, &seiten);
        ASSERT_FALSE(l.picture.isNull()) << l.error.toStdString();
        EXPECT_EQ(l.picture.kind(), platform::PictureKind::PdfPage);
        // One pixel of play, as the result depends on how the fraction is rounded.
        EXPECT_NEAR(l.picture.width(), f.breite, 1);
        EXPECT_NEAR(l.picture.height(), f.hoehe, 1);
        EXPECT_EQ(seiten, 1);
        // The page is black as drawn.
        EXPECT_EQ(l.picture.pixel(l.picture.width() / 2, l.picture.height() / 2) & 0xffffff, 0u);
    }
}

TEST(BilderPruefPdf, PageCountAndEachPageAndWhatAMissingOrBrokenFileGives)
{
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    const QString drei =
        pdf(ordner + QStringLiteral("/drei.pdf"), {QSizeF(100, 100), QSizeF(200, 50), QSizeF(50, 150)});
    EXPECT_EQ(platform::pdfPageCount(drei), 3);
    // Height / width of the pages: 100 / 100, 50 / 200 and 150 / 50. Pages count from 1, hence the
    // index s - 1 below.
    const double verhaeltnis[] = {1.0, 0.25, 3.0};
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        int seiten = 0;
        const platform::PictureLoad l = platform::loadPdfPage(drei, s, 72, &seiten);
        ASSERT_FALSE(l.picture.isNull()) << l.error.toStdString();
        EXPECT_EQ(seiten, 3);
        // At 72 dpi 50 mm are only about 142 pixels, so rounding to whole pixels weighs more and
        // the tolerance is wider than the numbers alone would need.
        EXPECT_NEAR(double(l.picture.height()) / l.picture.width(), verhaeltnis[s - 1], 0.03);
    }

    // The bytes of a PDF that was just read without trouble; cut off after 120 bytes they make the
    // broken file below.
    QByteArray gut;
    {
        QFile f(drei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        gut = f.readAll();
    }
    // Four ways to fail: no file, an empty one, one with a PDF header but no PDF behind it, and
    // the beginning of a good one. The flag da tells whether the file is written at all.
    const struct Fall {
        const char* name;
        QByteArray inhalt;
        bool da;
    } faelle[] = {
        {"fehlt.pdf", QByteArray(), false},
        {"leer.pdf", QByteArray(), true},
        {"text.pdf", QByteArrayLiteral("%PDF-1.4\nkein PDF\n"), true},
        {"halb.pdf", gut.left(120), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = ordner + QLatin1Char('/') + QLatin1String(f.name);
        if (f.da) {
            ASSERT_TRUE(dateischreiben(datei, f.inhalt));
        }
        // Starts at -1 so that the 0 expected below shows that the count is set on failure too.
        int seiten = -1;
        const platform::PictureLoad l = platform::loadPdfPage(datei, 1, 100, &seiten);
        EXPECT_TRUE(l.picture.isNull());
        EXPECT_EQ(l.picture.width(), 0);
        EXPECT_EQ(l.picture.height(), 0);
        EXPECT_FALSE(l.error.isEmpty());
        EXPECT_EQ(seiten, 0);
        EXPECT_EQ(platform::pdfPageCount(datei), 0);
        // The picture object refuses it and stays as it was.
        tbittmap b(QStringLiteral("b"));
        EXPECT_FALSE(b.ladedatei(datei, 1, 100));
        EXPECT_FALSE(b.geladen());
    }
}
