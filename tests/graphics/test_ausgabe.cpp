// The output command: every target of the dialog "Ausgabe" traced with
// responders up to the file it writes, the refusals that change nothing,
// and a capture file that cannot be created.
#include "ausgabetest.h"

#include "base/fenster.h"
#include "graphics/ausgabe.h"
#include "graphics/dateigeraete.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QtEndian>

using namespace ausgabetest;

namespace
{

// Drives the output command from its target dialog to the finished file without a user. Each test
// first queues the answers in the order in which the dialogs will open, then calls ausgeben(),
// then checks the file, the clipboard and how often the scene was painted. The answers act on
// dialogs that do not exist yet, so a missing or extra one shifts the rest. The fixture's device
// number, file pattern and scene carry over between the runs within a test, and TearDown checks
// that output has returned to device 0.
class Ausgabe : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kernelstartwerte();
        dateigeraeteanmelden();
        ordner = QDir::cleanPath(platform::newTestFolder());
        platform::PrinterSetup s;
        s.pdfFile = ordner + QStringLiteral("/druck.pdf");
        druckerdevnames() = s;
        druckzoom = 1.0;
        clientlinks = clientoben = hori = verti = 0;
        clientbreite = 800;
        clienthoehe = 400;
        // 12768 device units over the 400 pixels of the client height give 31.92 units a pixel, so
        // the sheet height fills the window.
        vergroesserung = 12768.0 / 400;
        muster = ordner + QStringLiteral("/*.kzq");
        // These settings are global. One test switches world coordinates on and others register
        // DXF or Mini-CAD hooks, so each test starts from the same state.
        weltkoordinatenausgeben = NEIN;
        setzedxfausgabe({});
        setzemincadausgabe({});
    }
    void TearDown() override
    {
        // Checked before the queue is cleared: a leftover answer means that an expected dialog
        // never opened, and it would otherwise answer a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        druckerdevnames().reset();
        // A registered writer can hold references to locals of the finished test, so it must be
        // gone before the next test.
        setzedxfausgabe({});
        setzemincadausgabe({});
        EXPECT_EQ(geraet, 0);
        EXPECT_EQ(ausgabegeraet, 0);
    }

    /// Chooses `ziel` in the target dialog.
    void ziel(const QString& knopf)
    {
        antworten([knopf](platform::TemplateDialog& w) {
            // Labels are compared exactly, so the padding blanks belong to the text.
            EXPECT_TRUE(zeigt(QStringLiteral("&Drucker          ")));
            klicken(w, knopf);
        });
    }
    /// Answers the save dialog with a file of the test folder (empty: cancel).
    void speichern(const QString& name, QString* vorschlag = nullptr)
    {
        // The path is built now, but the answer runs only inside ausgeben(); the string behind
        // `vorschlag` must live until then.
        const QString pfad = name.isEmpty() ? QString() : ordner + QLatin1Char('/') + name;
        platform::queueResponder([pfad, vorschlag](platform::ModalRequest& m) {
            EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
            auto* r = static_cast<platform::FileDialogRequest*>(m.object);
            if (vorschlag)
                *vorschlag = r->fileText;
            // 0 cancels the dialog and leaves the selection untouched.
            if (pfad.isEmpty())
                return 0;
            r->selectedFiles = {pfad};
            return 1;
        });
    }
    void ausgeben()
    {
        // The height goes before the width here, 280 then 400. The pattern is the fixture's own
        // member, which a successful run changes to the chosen path.
        graphikausgabe([this](const QString& n, bool f) { szene(n, f); }, geraet, muster,
                       QStringLiteral("bohrung.kzq"), name, szene.hoehe, szene.breite);
    }
    QStringList zeilen(const QString& datei)
    {
        // A file that cannot be opened gives an empty list. Text ending in CR LF gives an empty
        // last entry, so the last real line is at size() - 2.
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    }

    Testszene szene;
    int geraet = 0;
    QString ordner, muster, name;
};

} // namespace

TEST_F(Ausgabe, PrinterTargetPrintsThePdf)
{
    ziel(QStringLiteral("&Drucker          "));
    antworten([](platform::TemplateDialog& w) { klicken(w, QStringLiteral("&OK        ")); });
    ausgeben();
    // Upright A4 with 5 mm borders leaves 200 x 287 mm: the 400 mm width needs two pages side by
    // side, and the 280 mm height fits on one.
    EXPECT_EQ(szene.gemalt, 1) << "the sheet is drawn once for both its pages";
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {ordner + QStringLiteral("/druck.pdf")});
    // The file must exist in any case; its pages are counted only where pdfinfo is installed.
    ASSERT_TRUE(QFile::exists(ordner + QStringLiteral("/druck.pdf")));
    if (info) {
        EXPECT_EQ(pdfseiten(*info), 2);
    }
}

TEST_F(Ausgabe, PlotFileTargetWritesTheBinaryPlotFile)
{
    ziel(QStringLiteral("&VRD-CAD-Datei    "));
    QString vorschlag;
    speichern(QStringLiteral("blatt.cad"), &vorschlag);
    ausgeben();
    // The proposal keeps the base name of "bohrung.kzq" and takes the extension of the target.
    EXPECT_EQ(vorschlag, QStringLiteral("bohrung.cad"));
    EXPECT_EQ(muster, ordner + QStringLiteral("/blatt.cad"));
    EXPECT_EQ(szene.gemalt, 1);
    // The stream must be closed by now, as the test reads the finished file back.
    EXPECT_FALSE(cadstreamoffen);
    QFile f(ordner + QStringLiteral("/blatt.cad"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_GE(b.size(), 100);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData()), 30) << "first header field";
}

TEST_F(Ausgabe, ClipboardAndMetafileTargets)
{
    // "Abbruch" in the notice leaves the clipboard as it was.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("vorher")));
    ziel(QStringLiteral("&Zwischenablage   "));
    QStringList meldungen;
    // Button 2 is the refusal. No further dialog is expected after it, so nothing more is queued.
    meldungerwarten(meldungen, 2);
    ausgeben();
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
    EXPECT_EQ(szene.gemalt, 0);

    ziel(QStringLiteral("&Zwischenablage   "));
    meldungerwarten(meldungen, 1);
    ausgeben();
    EXPECT_FALSE(platform::clipboardPictureEmf().isEmpty());
    EXPECT_FALSE(platform::clipboardPicturePng().isEmpty());
    // The list collects the notices of both runs, so entry 0 is the one from the cancelled run;
    // the title and ": " stand before the text.
    EXPECT_EQ(
        meldungen[0],
        QStringLiteral("Hinweis: Es wird der aktuelle Bildschirminhalt in die\nZwischenablage geschrieben !\n"
                       "Benutzen Sie gegebenenfalls das Symbol \"Bereich kopieren\"\n"
                       "bei deaktiviertem Schalter \"In Datei ausgeben\"."));

    ziel(QStringLiteral("&Metadatei        "));
    // This target asks twice after the choice: first the notice, then the file name.
    meldungerwarten(meldungen, 1);
    speichern(QStringLiteral("bild.emf"));
    ausgeben();
    QFile f(ordner + QStringLiteral("/bild.emf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray emf = f.readAll();
    ASSERT_GE(emf.size(), 100);
    // An EMF header carries its signature, the bytes " EMF", at offset 40; the size check above
    // keeps this read inside the data.
    EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData() + 40), 0x464D4520u);
    // One painting each for the confirmed clipboard copy and the metafile; the cancelled run added
    // none.
    EXPECT_EQ(szene.gemalt, 2);
}

TEST_F(Ausgabe, CaptureTargetsWriteTheirFiles)
{
    // With no Mini-CAD hooks registered, the file dialog follows the target dialog directly.
    ziel(QStringLiteral("Mini-&CAD         "));
    speichern(QStringLiteral("blatt.mcd"));
    ausgeben();
    const QStringList mcd = zeilen(ordner + QStringLiteral("/blatt.mcd"));
    ASSERT_GE(mcd.size(), 30);
    EXPECT_EQ(mcd[0], QStringLiteral("MINCAD0005"));
    EXPECT_EQ(mcd[1], QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(mcd[2].trimmed().toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(mcd[7].trimmed().toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(mcd[12].trimmed().toDouble(), 0.6);
    EXPECT_EQ(mcd[23], QStringLiteral("-9876"));
    EXPECT_EQ(mcd[24], QStringLiteral("6"));
    EXPECT_TRUE(mcd.contains(QStringLiteral("4"))) << "a captured fill";
    // The entry after this one is the empty rest behind the final CR LF.
    EXPECT_EQ(mcd[mcd.size() - 2], QStringLiteral("0")) << "end mark";
    EXPECT_EQ(mincadebenenerhalten, NEIN);

    ziel(QStringLiteral("VRDM&iniCAD       "));
    speichern(QStringLiteral("blatt.gmc"));
    ausgeben();
    const QStringList gmc = zeilen(ordner + QStringLiteral("/blatt.gmc"));
    ASSERT_GE(gmc.size(), 12);
    EXPECT_EQ(gmc[0], QStringLiteral("VRDMiniCad V 02"));
    EXPECT_DOUBLE_EQ(gmc[1].trimmed().toDouble(), 400) << "the width first";
    EXPECT_DOUBLE_EQ(gmc[2].trimmed().toDouble(), 280);
    EXPECT_EQ(gmc[7], QStringLiteral("MINCAD0005"));
    EXPECT_EQ(gmc[8], QStringLiteral("1"));
    EXPECT_EQ(gmc[9], QStringLiteral("6"));
    EXPECT_EQ(gmc[gmc.size() - 2], QStringLiteral("0"));
}

TEST_F(Ausgabe, CaptureDialogFromVersionTwoAndItsCancel)
{
    // With a hook that returns 2, an options dialog opens between the target choice and the file
    // dialog. Cancelling it ends the command, so no file answer is queued for the first run.
    setzemincadausgabe({[] { return 2; }, nullptr});
    ziel(QStringLiteral("Mini-&CAD         "));
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral(" Mini-CAD-Ebenen erhalten")));
        klicken(w, QStringLiteral("&Abbruch   "));
    });
    ausgeben();
    EXPECT_EQ(szene.gemalt, 0);

    ziel(QStringLiteral("VRDM&iniCAD       "));
    antworten([](platform::TemplateDialog& w) {
        // The click turns the box on, because SetUp left the setting at NEIN; OK then carries it
        // into the global variable.
        klicken(w, QStringLiteral(" Weltkoordinaten ausgeben"));
        klicken(w, QStringLiteral("&OK        "));
    });
    speichern(QStringLiteral("welt.gmc"));
    ausgeben();
    EXPECT_EQ(weltkoordinatenausgeben, JA);
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/welt.gmc")));
}

TEST_F(Ausgabe, RefusalsChangeNothingAndAFailedCaptureIsReported)
{
    antworten([](platform::TemplateDialog& w) {
        EXPECT_FALSE(zeigt(QStringLiteral("&DXF-Datei        "))) << "no DXF writer registered";
        klicken(w, QStringLiteral("&Abbruch          "));
    });
    ausgeben();
    ziel(QStringLiteral("&VRD-CAD-Datei    "));
    speichern(QString());
    ausgeben();
    EXPECT_EQ(szene.gemalt, 0);

    // A capture file in a folder that does not exist: the devices go back to
    // the screen and the user is told.
    muster = ordner + QStringLiteral("/fehlt/*.kzq");
    ziel(QStringLiteral("Mini-&CAD         "));
    // The folder "fehlt" is never created, so the file cannot be opened although the dialog was
    // confirmed. The error comes before any painting, and the message answer is queued last.
    platform::queueResponder([this](platform::ModalRequest& m) {
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {ordner +
                                                                              QStringLiteral("/fehlt/x.mcd")};
        return 1;
    });
    QStringList meldungen;
    meldungerwarten(meldungen);
    ausgeben();
    // Stops the test here if no message came, since the next check reads entry 0.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler: Datei"))) << meldungen[0].toStdString();
    EXPECT_EQ(szene.gemalt, 0);
}

TEST_F(Ausgabe, DxfTargetOnceAWriterIsRegistered)
{
    QString geschrieben;
    // Starts at a value other than the expected 2, so a scene that is never painted fails the last
    // check.
    int geraetwaehrend = -1;
    szene.waehrend = [&](int) { geraetwaehrend = ausgabegeraet; };
    // The first function reports that a writer is available, which makes the DXF button appear.
    // The second gets the file, the width before the height, and a callback that paints the scene;
    // that call accounts for the single painting expected below.
    setzedxfausgabe(
        {[] { return true; },
         [&](const QString& datei, double breite, double hoehe, const std::function<void()>& szene) {
             EXPECT_DOUBLE_EQ(breite, 400);
             EXPECT_DOUBLE_EQ(hoehe, 280);
             szene();
             geschrieben = datei;
             return DxfAusgabeergebnis{true, QString()};
         }});
    ziel(QStringLiteral("&DXF-Datei        "));
    speichern(QStringLiteral("blatt.dxf"));
    ausgeben();
    EXPECT_EQ(geschrieben, ordner + QStringLiteral("/blatt.dxf"));
    EXPECT_EQ(szene.gemalt, 1);
    // The device is 2 only while the scene is painted; TearDown expects it back at 0.
    EXPECT_EQ(geraetwaehrend, 2);
}
