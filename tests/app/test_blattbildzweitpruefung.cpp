// The picture dialog "Grafik" along paths the user takes less often: another
// file chosen for a placed picture and then cancelled or kept, the question
// of "übernehmen" answered with its third button, nonsense typed into the
// number fields, and a placed picture edited in the drawing editor, saved,
// reopened and taken back.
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

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

using platform::ModalRequest;
using platform::TemplateDialog;
using bilddialog::png;
using bilddialog::tippen;
using bilddialog::zeigt;

/// The label that begins with `anfang` (empty when none).
QString label(TemplateDialog& d, const QString& anfang)
{
    // The first match in the order of ids() wins. The prefix is compared with the untrimmed text,
    // and only the result is trimmed, so callers can compare it with a literal without caring
    // about padding.
    for (int id : d.ids())
        if (d.text(id).startsWith(anfang))
            return d.text(id).trimmed();
    return QString();
}

/// The button naming the picture's file.
int dateiknopf(TemplateDialog& d, const QString& dateiname)
{
    // Only push buttons and default buttons count, so a label or field that also mentions the file
    // is passed over. The name may stand anywhere in the button's text.
    for (int id : d.ids())
        if ((d.type(id) == platform::DialogControlType::PushButton ||
             d.type(id) == platform::DialogControlType::DefaultButton) &&
            d.text(id).contains(dateiname))
            return id;
    // 0 means that no button names the file. Callers test for it before they click.
    return 0;
}

/// Queues the dialog "Grafik": `tun` acts on it, then `knopf` is clicked
/// (empty: nothing more, `tun` closed it).
void grafik(const QString& knopf, std::function<void(TemplateDialog&)> tun = {})
{
    // The responder runs after grafik has returned, so knopf and tun are captured by copy. What
    // tun itself captures by reference belongs to the test and must live until the dialog has been
    // answered.
    platform::queueResponder([=](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        if (tun)
            tun(d);
        if (!knopf.isEmpty()) {
            const int id = steuerelement(d, knopf);
            // EXPECT and not ASSERT, because this lambda returns a value and ASSERT needs a void
            // function. The check of id below therefore has to keep the click from running with 0.
            EXPECT_NE(id, 0) << "no button " << knopf.toStdString();
            if (id)
                d.click(id);
        }
        return 0;
    });
}

// Fixture for both groups of tests. Each test works in a test folder as the current directory, and
// that directory and the three global standard values are put back afterwards, so that a change
// made in one test does not reach the next.
class BlattBildZweit : public editorprogramm::ProgrammEditorTest
{
  protected:
    void nachdemeditor() override
    {
        ProgrammEditorTest::nachdemeditor();
        // The old directory has to be read before setCurrent below, or TearDown could not return
        // to it.
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        QDir::setCurrent(ordner);
        altrahmen = standardmitrahmen;
        alttransparent = standardtransparent;
        altbreite = standardbildbreite;
    }
    void TearDown() override
    {
        // Checked before the queue is cleared: an answer still waiting here means that a dialog
        // the test counted on never came up. Clearing first would hide that.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        standardmitrahmen = altrahmen;
        standardtransparent = alttransparent;
        standardbildbreite = altbreite;
        QDir::setCurrent(vorigerordner);
        // The base class is taken down last, in reverse of nachdemeditor, where it is set up
        // first.
        ProgrammEditorTest::TearDown();
    }

    QString pfad(const QString& name) const { return ordner + QLatin1Char('/') + name; }

    // Loads datei and gives the picture its place x, y and its size br by h. The tests pass a size
    // that matches the pixels, such as 20 by 10 for 100 x 50, so that a later change of ratio
    // stands out.
    static void vorbereiten(tbittmap& b, const QString& datei, double x, double y, double br, double h)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(b.ladedatei(datei, 1, 100)) << datei.toStdString();
        b.setmxmy(1.0);
        b.putrx(x);
        b.putry(y);
        b.putrb(br);
        b.putrh(h);
        // Both switches are set outright, so that every picture starts a dialog test in the same
        // state.
        b.setzemitrahmen(6);
        b.setzebitmaptransparent(5);
    }

    // Collects the pictures that count as present in the drawing. The pointers are raw and the
    // objects keep their ownership, so call this again after the object list was cleared or loaded
    // instead of holding on to an old result.
    std::vector<tbittmap*> bilder() const
    {
        std::vector<tbittmap*> v;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i) {
            tobjekt_mincad* o = e->CObjektliste.get(i);
            // An object marked geloescht can still be in the list, so it is skipped. The last
            // condition keeps null pointers out of the result.
            if (!o->geloescht && o->istbitmap() && o->bittmapp)
                v.push_back(o->bittmapp.get());
        }
        return v;
    }

    // Turns drawing coordinates into the pixel to click on, by inverting pixelzurealx and
    // pixelzurealy.
    QPoint pixel(double x, double y) const
    {
        // Two samples, at pixel 0 and pixel 1000, fix the linear scale of each axis. If they gave
        // 0 and 50, x = 23 would become 23 / 50 * 1000 = 460. An axis that runs the other way
        // needs no special case, since the signs cancel in the quotient.
        const double x0 = e->pixelzurealx(0), x1 = e->pixelzurealx(1000);
        const double y0 = e->pixelzurealy(0), y1 = e->pixelzurealy(1000);
        return QPoint(int(std::lround((x - x0) / (x1 - x0) * 1000)), int(std::lround((y - y0) / (y1 - y0) * 1000)));
    }

    QString vorigerordner, ordner;
    // These starting values are overwritten in nachdemeditor. They matter only if the test ends
    // before that, because TearDown writes them back in any case.
    qint32 altrahmen = 6, alttransparent = 5;
    double altbreite = 5;
};

using BlattBildZweitDialog = BlattBildZweit;
using BlattBildZweitEditor = BlattBildZweit;

} // namespace

// ---------------------------------------------------------------------------
// Another file for a placed picture

TEST_F(BlattBildZweitDialog, AnotherFileForAPlacedPictureIsShownAndCancelGivesTheOldFileBack)
{
    const QString quer = png(pfad(QStringLiteral("quer.png")), 100, 50);
    const QString hoch = png(pfad(QStringLiteral("hoch.png")), 30, 90);
    // Both runs choose the other file in the same way and differ only in the button that ends the
    // second dialog.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        tbittmap b(QStringLiteral("b"));
        vorbereiten(b, quer, 10, 50, 20, 10);
        QString pixeldanach, verhaeltnisdanach, originaldanach;
        bool neuernameamknopf = false;
        Protokoll p;
        // The answers are queued in the order the dialogs appear: the first dialog, the file
        // choice, then the dialog shown again. No closing button is named here, because the click
        // on the file button is what moves things on.
        grafik(QString(), [&](TemplateDialog& d) {
            const int k = dateiknopf(d, QStringLiteral("quer.png"));
            ASSERT_NE(k, 0) << "no button names the file";
            d.click(k);
        });
        dateiwahl(&p, hoch);
        grafik(ok ? QStringLiteral("&OK") : QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            pixeldanach = label(d, QStringLiteral("Anzahl Pixel:"));
            originaldanach = label(d, QStringLiteral("Höhe/Breite (Original)"));
            verhaeltnisdanach = zeigt(d, QStringLiteral("Höhe/Breite:"));
            neuernameamknopf = dateiknopf(d, QStringLiteral("hoch.png")) != 0;
        });
        qint32 hinvor = -1;
        // This call runs all the queued dialogs, so the strings captured above are filled only
        // once it has returned. Its result tells OK from cancel.
        EXPECT_EQ(b.positioniere(hinvor, 1), ok);
        // The dialog shown again speaks of the new file.
        EXPECT_EQ(pixeldanach, QStringLiteral("Anzahl Pixel: x = 30  y = 90"));
        EXPECT_EQ(originaldanach, QStringLiteral("Höhe/Breite (Original) = 3.000000"));
        EXPECT_EQ(verhaeltnisdanach, QStringLiteral("3.000000"));
        EXPECT_TRUE(neuernameamknopf);
        EXPECT_TRUE(b.geladen());
        if (ok) {
            EXPECT_EQ(b.getdateiname(), hoch);
            EXPECT_EQ(b.geturbreite(), 30);
            // The width stays at 20 and the height follows the new pixels: 90 / 30 = 3, and 20 * 3
            // = 60.
            EXPECT_NEAR(b.getrb(), 20, 1e-9);
            EXPECT_NEAR(b.getrh(), 60, 1e-9);
            // Taking the other file counts as a change to the picture. In the cancelled run
            // gesichert still holds.
            EXPECT_FALSE(b.gesichert());
        } else {
            // Cancel: the old file with its pixels and its size.
            EXPECT_EQ(b.getdateiname(), quer);
            EXPECT_EQ(b.geturbreite(), 100);
            EXPECT_EQ(b.geturhoehe(), 50);
            EXPECT_NEAR(b.getrb(), 20, 1e-9);
            EXPECT_NEAR(b.getrh(), 10, 1e-9);
            EXPECT_TRUE(b.gesichert());
        }
        // An answer left over from a failed run would otherwise reply to a dialog of the next one.
        platform::clearResponders();
    }
}

TEST_F(BlattBildZweitDialog, FileDialogCancelledFromTheFileButtonKeepsTheFileAndWhatWasTyped)
{
    const QString quer = png(pfad(QStringLiteral("quer.png")), 100, 50);
    tbittmap b(QStringLiteral("b"));
    vorbereiten(b, quer, 10, 50, 20, 10);
    QString x, breite;
    Protokoll p;
    grafik(QString(), [&](TemplateDialog& d) {
        // Both values are typed before the file button is clicked and are not confirmed with OK,
        // so they have to survive the round through the file dialog.
        tippen(d, QStringLiteral("x (links):"), QStringLiteral("44"));
        tippen(d, QStringLiteral("Breite:"), QStringLiteral("8"));
        const int k = dateiknopf(d, QStringLiteral("quer.png"));
        ASSERT_NE(k, 0);
        d.click(k);
    });
    dateiwahl(&p, QString());
    grafik(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        x = zeigt(d, QStringLiteral("x (links):"));
        breite = zeigt(d, QStringLiteral("Breite:"));
    });
    qint32 hinvor = -1;
    EXPECT_TRUE(b.positioniere(hinvor, 1));
    EXPECT_EQ(x, QStringLiteral("44.000"));
    EXPECT_EQ(breite, QStringLiteral("8.000"));
    EXPECT_EQ(b.getdateiname(), quer);
    EXPECT_EQ(b.geturbreite(), 100);
    EXPECT_NEAR(b.getrx(), 44, 1e-9);
    EXPECT_NEAR(b.getrb(), 8, 1e-9);
    // The ratio of 50 / 100 still applies to the typed width: 8 * 0.5 = 4.
    EXPECT_NEAR(b.getrh(), 4, 1e-9);
}

// ---------------------------------------------------------------------------
// Taking over the ratio, declined

TEST_F(BlattBildZweitDialog, TakingOverTheRatioDeclinedKeepsTheTypedRatio)
{
    // 40 x 20 pixels: the picture's own ratio is 0.5; 1.5 is typed.
    const QString datei = png(pfad(QStringLiteral("r.png")), 40, 20);
    // Run with two values of setmxmy, because declining has to give the same result for both.
    for (const double mymx : {1.0, 2.0}) {
        SCOPED_TRACE(mymx);
        tbittmap b(QStringLiteral("b"));
        vorbereiten(b, datei, 10, 50, 20, 10);
        // Replaces the 1.0 that vorbereiten has set.
        b.setmxmy(mymx);
        Protokoll p;
        grafik(QStringLiteral("übe&rnehmen"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Breite:"), QStringLiteral("10"));
            tippen(d, QStringLiteral("Höhe/Breite:"), QStringLiteral("1.5"));
        });
        // Queued between the two dialogs, since the question comes up after the button is clicked
        // and before the dialog is shown again.
        antworten(&p, QStringLiteral("Abbruch"));
        QString breite, verhaeltnis;
        grafik(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            breite = zeigt(d, QStringLiteral("Breite:"));
            verhaeltnis = zeigt(d, QStringLiteral("Höhe/Breite:"));
        });
        qint32 hinvor = -1;
        EXPECT_TRUE(b.positioniere(hinvor, 1));
        // One question only: no scale question after the third button.
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
        EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("Breite"), QStringLiteral("Höhe"), QStringLiteral("Abbruch")}));
        EXPECT_EQ(breite, QStringLiteral("10.000"));
        EXPECT_EQ(verhaeltnis, QStringLiteral("1.500000"));
        EXPECT_NEAR(b.getrb(), 10, 1e-9);
        // The typed ratio decides, not that of the pixels: 10 * 1.5 = 15, where 0.5 would give 5.
        EXPECT_NEAR(b.getrh(), 15, 1e-9);
        platform::clearResponders();
    }
}

// ---------------------------------------------------------------------------
// Nonsense in the number fields

TEST_F(BlattBildZweitDialog, NonsenseInANumberFieldIsRefusedAndTheCorrectedValueTaken)
{
    const QString datei = png(pfad(QStringLiteral("n.png")), 40, 20);
    // One row for each field: the nonsense, the correction and the whole picture expected
    // afterwards. Width 8 gives height 8 * 0.5 = 4, and ratio 2 gives 20 * 2 = 40. The x and y
    // rows leave the size at 20 by 10.
    const struct Fall {
        const char* feld;
        const char* unsinn;
        const char* richtig;
        double x, y, b, h; // the picture after the corrected OK
    } faelle[] = {
        {"x (links):", "abc", "12.5", 12.5, 50, 20, 10},
        {"y (oben):", "1,2,3", "-4", 10, -4, 20, 10},
        {"Breite:", "zwanzig", "8", 10, 50, 8, 4},
        {"Höhe/Breite:", "--", "2", 10, 50, 20, 40},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        tbittmap b(QStringLiteral("b"));
        vorbereiten(b, datei, 10, 50, 20, 10);
        bool bliebstehen = false;
        QString andere;
        Protokoll p;
        grafik(QString(), [&](TemplateDialog& d) {
            // The field names are plain char literals with umlauts, so they are converted from
            // UTF-8 before they are compared with dialog text.
            const QString feld = QString::fromUtf8(f.feld);
            tippen(d, feld, QString::fromUtf8(f.unsinn));
            // The box that says what is wrong.
            antworten(&p, QString());
            d.click(steuerelement(d, QStringLiteral("&OK")));
            // Refused input must leave the dialog open. If it has closed, the lambda stops, as
            // there is nothing left to type into, and the test reports it after positioniere.
            bliebstehen = !d.isEnded();
            if (!bliebstehen)
                return;
            // The other fields still show what they showed.
            andere = zeigt(d, feld == QStringLiteral("x (links):") ? QStringLiteral("Breite:")
                                                                    : QStringLiteral("x (links):"));
            tippen(d, feld, QString::fromUtf8(f.richtig));
            d.click(steuerelement(d, QStringLiteral("&OK")));
            EXPECT_TRUE(d.isEnded());
        });
        qint32 hinvor = -1;
        EXPECT_TRUE(b.positioniere(hinvor, 1));
        platform::clearResponders();
        EXPECT_TRUE(bliebstehen) << "nonsense was taken";
        // ASSERT, because p[0] is read next and must exist.
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Reelle Zahl"))) << verlauf(p);
        EXPECT_EQ(andere, QString::fromUtf8(f.feld) == QStringLiteral("x (links):") ? QStringLiteral("20.000")
                                                                                    : QStringLiteral("10.000"));
        EXPECT_TRUE(b.geladen());
        EXPECT_NEAR(b.getrx(), f.x, 1e-9);
        EXPECT_NEAR(b.getry(), f.y, 1e-9);
        EXPECT_NEAR(b.getrb(), f.b, 1e-9);
        EXPECT_NEAR(b.getrh(), f.h, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// A placed picture edited, saved, reopened and taken back

TEST_F(BlattBildZweitEditor, EditedPictureMarksTheDrawingUnsavedAndIsReopenedAsEdited)
{
    const QString datei = png(pfad(QStringLiteral("foto.png")), 120, 60);
    e->werkzeugbefehl(123);
    Protokoll p;
    // Both answers have to wait in the queue before linksunten, the click that places the picture.
    dateiwahl(&p, datei);
    grafik(QStringLiteral("&OK"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("x (links):"), QStringLiteral("3"));
        tippen(d, QStringLiteral("y (oben):"), QStringLiteral("30"));
        tippen(d, QStringLiteral("Breite:"), QStringLiteral("40"));
    });
    e->linksunten(150, 150);
    ASSERT_EQ(bilder().size(), 1u);
    knopf(101);
    // Counted after placing, so that the difference further down belongs to the edit alone.
    const qint32 schritte = e->CUndoliste.count();
    const qint32 rahmenvorher = bilder()[0]->getmitrahmen();
    const qint32 transparentvorher = bilder()[0]->getbitmaptransparent();
    // The middle of the placed picture. It is 40 wide and 40 * 60 / 120 = 20 high with its top
    // left at (3, 30), and y grows upwards, so the middle is (3 + 20, 30 - 10) = (23, 20).
    const QPoint mitte = pixel(23, 20);

    // Frame and transparency switched, width changed, ratio kept.
    grafik(QStringLiteral("&OK"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Breite:"), QStringLiteral("30"));
        d.click(steuerelement(d, QStringLiteral("&mit Rahmen")));
        d.click(steuerelement(d, QStringLiteral("&transparent darstellen")));
    });
    e->linksdoppelklick(mitte.x(), mitte.y());
    EXPECT_EQ(platform::pendingResponders(), 0) << "no dialog for a double click on the picture";
    platform::clearResponders();
    ASSERT_EQ(bilder().size(), 1u);
    // Width, frame and transparency were changed in one dialog and make a single undo step.
    EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
    EXPECT_FALSE(e->gesichert()) << "the edited drawing counts as saved";

    // Saved and reopened: as edited.
    const QString dok = pfad(QStringLiteral("bearbeitet.kzq"));
    QString name = dok;
    ASSERT_TRUE(kzqdateispeichern(0, false, false, false, true, name));
    // With the list emptied, a picture found after loading can only come from the file.
    e->CObjektliste.Clear();
    // The file functions work on name, so it is set again from dok and loading does not depend on
    // what saving left in it.
    name = dok;
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, name));
    // bilder() reads through e, so it has to point to the current editor after loading.
    e = mincad;
    auto v = bilder();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(v[0]->geladen());
    EXPECT_NEAR(v[0]->getrx(), 3, 1e-9);
    EXPECT_NEAR(v[0]->getrb(), 30, 1e-9);
    // Only the width was typed, and the height followed it: 30 * 60 / 120 = 15.
    EXPECT_NEAR(v[0]->getrh(), 15, 1e-9);
    // The switch takes the values 5 and 6, and one click turns one into the other. The expected
    // value is derived from the state before, so the test holds for either start.
    EXPECT_EQ(v[0]->getmitrahmen(), rahmenvorher == 5 ? 6 : 5);
    EXPECT_EQ(v[0]->getbitmaptransparent(), transparentvorher == 5 ? 6 : 5);
}

TEST_F(BlattBildZweitEditor, UndoOfAnEditThenSaveWritesThePictureAsItWasBefore)
{
    const QString datei = png(pfad(QStringLiteral("foto.png")), 120, 60);
    e->werkzeugbefehl(123);
    Protokoll p;
    dateiwahl(&p, datei);
    grafik(QStringLiteral("&OK"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("x (links):"), QStringLiteral("3"));
        tippen(d, QStringLiteral("y (oben):"), QStringLiteral("30"));
        tippen(d, QStringLiteral("Breite:"), QStringLiteral("40"));
    });
    e->linksunten(150, 150);
    ASSERT_EQ(bilder().size(), 1u);
    knopf(101);
    const qint32 rahmenvorher = bilder()[0]->getmitrahmen();
    const QPoint mitte = pixel(23, 20);
    grafik(QStringLiteral("&OK"), [](TemplateDialog& d) {
        // Place, width and frame all differ from the first placing, so an undo that misses one of
        // them shows in the checks at the end.
        tippen(d, QStringLiteral("x (links):"), QStringLiteral("60"));
        tippen(d, QStringLiteral("Breite:"), QStringLiteral("10"));
        d.click(steuerelement(d, QStringLiteral("&mit Rahmen")));
    });
    e->linksdoppelklick(mitte.x(), mitte.y());
    platform::clearResponders();
    // Must come before saving: the file has to hold the state after the undo, not the edited one.
    ASSERT_TRUE(undo());

    const QString dok = pfad(QStringLiteral("zurueck.kzq"));
    QString name = dok;
    ASSERT_TRUE(kzqdateispeichern(0, false, false, false, true, name));
    e->CObjektliste.Clear();
    name = dok;
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, name));
    e = mincad;
    auto v = bilder();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(v[0]->geladen());
    // The values of the first placing, not the 60 and 10 of the edit. The height is again 40 * 60
    // / 120 = 20.
    EXPECT_NEAR(v[0]->getrx(), 3, 1e-9);
    EXPECT_NEAR(v[0]->getry(), 30, 1e-9);
    EXPECT_NEAR(v[0]->getrb(), 40, 1e-9);
    EXPECT_NEAR(v[0]->getrh(), 20, 1e-9);
    EXPECT_EQ(v[0]->getmitrahmen(), rahmenvorher);
    // Only the name is compared, so the test does not depend on the folder part of the path after
    // loading.
    EXPECT_EQ(QFileInfo(v[0]->getdateiname()).fileName(), QStringLiteral("foto.png"));
}
