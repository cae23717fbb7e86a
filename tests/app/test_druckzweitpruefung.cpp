// The output command from the user's side, beyond its main paths: the
// switches of the two capture targets (their help texts, what OK keeps and
// "Abbruch" drops, and what the ".gmc" header then holds), a refused DXF
// settings dialog, the folder and name the save dialog starts with, the
// printer set-up left from within the print dialog, and the document, its
// saved state and its undo step left as they were by every target.
#include "app/ausgabebefehle.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/objekt.h"
#include "graphics/dateigeraete.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{

// Command number the tests here send to the client window; it brings up the box whose buttons pick
// the output target. The boxes are answered while sendCommand runs, so each test queues its
// answers first, in the order in which the boxes come up.
constexpr int kAusgabe = 110;

QByteArray lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList zeilen(const QString& datei)
{
    // Latin-1 turns each byte into one character, so no byte is lost in decoding. With the
    // carriage returns gone, files with CRLF and LF split alike; a final line break leaves one
    // empty string at the end.
    QString t = QString::fromLatin1(lesen(datei));
    t.remove(QLatin1Char('\r'));
    return t.split(QLatin1Char('\n'));
}

/// The ids of a dialog's controls whose caption reads `text`.
std::vector<int> alle(platform::TemplateDialog& d, const QString& text)
{
    // Collects the matches in the order of d.ids(), for captions that occur more than once, such
    // as the two " ?" buttons. Group boxes are left out, so a frame with the same caption is not
    // taken for a control.
    std::vector<int> ids;
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text))
            ids.push_back(id);
    return ids;
}

/// Puts a check box into the state `an` as the user does: by clicking it.
void haken(platform::TemplateDialog& d, const QString& text, bool an)
{
    const int id = steuerelement(d, text);
    ASSERT_NE(id, 0) << text.toStdString();
    // A click toggles the box, so it is sent only when the state differs; clicking a box that is
    // already right would turn it the wrong way.
    if (d.isChecked(id) != an)
        d.click(id);
    EXPECT_EQ(d.isChecked(id), an) << text.toStdString();
}

/// What a file dialog was opened with.
struct Dateidialog {
    QString ordner;
    QString vorschlag;
};

/// Answers the next file dialog with `datei` (empty: cancelled) and notes
/// where it started and what name it proposed.
void speichernals(std::vector<Dateidialog>* gesehen, const QString& datei)
{
    // The lambda copies the pointer and the file name, not the vector, so the vector must live
    // until the dialog has been answered or the responders are cleared. Returning 0 cancels the
    // dialog, 1 accepts it.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << r.title.toStdString();
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        auto* f = static_cast<platform::FileDialogRequest*>(r.object);
        // Keeps what follows the last slash or backslash. For "out/demo.mcd" the slash is at 3, so
        // mid(4) gives "demo.mcd"; without a separator both searches give -1 and mid(0) keeps the
        // whole text.
        const QString name = f->fileText.mid(std::max(f->fileText.lastIndexOf(u'/'), f->fileText.lastIndexOf(u'\\')) + 1);
        gesehen->push_back({QDir::cleanPath(f->directory), name});
        if (datei.isEmpty())
            return 0;
        f->selectedFiles = QStringList{datei};
        return 1;
    });
}

// Fixture shared by the five groups below. SetUp opens the demo sheet in a working folder of its
// own and remembers globals that tests change; TearDown puts them back, since they outlive a test
// and would otherwise carry over into the next one in the same process.
class DruckZweitBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        QDir::setCurrent(ordner);
        // Set before programmstarten(), so the start already works with the test's configuration
        // folder instead of the user's own.
        platform::setConfigFolderForTests(platform::newTestFolder());
        altversion = mincadversion;
        altwelt = weltkoordinatenausgeben;
        altebenen = mincadebenenerhalten;
        altzoom = druckzoom;
        altx = ueberlappungx;
        alty = ueberlappungy;
        programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
        platform::processEvents();
        hclientfenster->paintPending();
        platform::clipboardSetText(QStringLiteral("vorher"));
    }
    void TearDown() override
    {
        // Checked before clearResponders(), which would empty the queue and hide an answer that
        // was never used.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a box or dialog the test expected did not appear";
        platform::clearResponders();
        druckerdevnames().reset();
        programmabbauen();
        mincadversion = altversion;
        weltkoordinatenausgeben = altwelt;
        mincadebenenerhalten = altebenen;
        druckzoom = altzoom;
        ueberlappungx = altx;
        ueberlappungy = alty;
        QDir::setCurrent(vorigerordner);
    }

    /// The printer: a PDF file on A4 paper.
    void pdfdrucker(const QString& pdf)
    {
        // Only the file and the resolution are set; the paper keeps the defaults of PrinterSetup,
        // whose width the cancelled set-up test expects to be 210 mm.
        platform::PrinterSetup s;
        s.pdfFile = pdf;
        s.resolution = 150;
        druckerdevnames() = s;
    }

    // The :: is needed: inside the class the plain name finds this member, which takes no argument
    // and hides the free function.
    std::string verlauf() const { return ::verlauf(gezeigt); }

    QString vorigerordner, ordner;
    Protokoll gezeigt;
    qint32 altversion = 1;
    int altwelt = JA, altebenen = NEIN;
    double altzoom = 1.0, altx = 0, alty = 0;
};

// The derived fixtures add nothing; each one gives its tests a suite name of their own while
// sharing SetUp and TearDown.
class DruckZweitMiniCad : public DruckZweitBasis
{
};
class DruckZweitZiele : public DruckZweitBasis
{
};
class DruckZweitDatei : public DruckZweitBasis
{
};
class DruckZweitDrucken : public DruckZweitBasis
{
};
class DruckZweitDokument : public DruckZweitBasis
{
};

/// The four header values of a ".gmc" after its sizes.
std::vector<double> gmcwelt(const QString& datei)
{
    // Skips the first three lines and reads the next four. A shorter or missing file gives fewer
    // values instead of an access past the end, and gleich() then fails on the size.
    const QStringList g = zeilen(datei);
    std::vector<double> w;
    for (int i = 3; i < 7 && i < g.size(); ++i)
        w.push_back(g[i].trimmed().toDouble());
    return w;
}

void gleich(const std::vector<double>& ist, const std::vector<double>& soll, const char* was)
{
    ASSERT_EQ(ist.size(), soll.size()) << was;
    // The tolerance is relative above 1 and absolute below it: an expected 500 allows 5e-7, an
    // expected 0.02 allows 1e-9.
    for (size_t i = 0; i < soll.size(); ++i)
        EXPECT_NEAR(ist[i], soll[i], 1e-9 * std::max(1.0, std::fabs(soll[i]))) << was << " value " << i;
}

} // namespace

// ---------------------------------------------------------------------------
// The capture targets' switches

TEST_F(DruckZweitMiniCad, TheHelpButtonsExplainBothSwitches)
{
    // With version 2 the Mini-CAD target first shows its dialog with the two switches; the tests
    // that set 1 go straight from the target button to the save dialog.
    mincadversion = 2;
    antworten(&gezeigt, QStringLiteral("Mini-&CAD"));
    // Both " ?" are pressed before "Abbruch"; each brings its own box.
    antworten(&gezeigt, QStringLiteral("&Abbruch"), [](platform::TemplateDialog& d) {
        // The checks below rely on the order of the ids: the first button belongs to the layer
        // switch, the second to world coordinates. The size is asserted before the clicks, so a
        // missing button is reported as such.
        const std::vector<int> hilfe = alle(d, QStringLiteral(" ?"));
        ASSERT_EQ(hilfe.size(), 2u);
        for (int id : hilfe)
            d.click(id);
    });
    // One answer for each help box. They stand behind the dialog's own answer because the boxes
    // open while that one is still running.
    antworten(&gezeigt, QString());
    antworten(&gezeigt, QString());
    hclientfenster->sendCommand(kAusgabe);
    ASSERT_EQ(gezeigt.size(), 4u) << verlauf();
    const QStringList ebenen{QStringLiteral("Wenn der Schalter aktiviert ist, wird"),
                             QStringLiteral("die Ebenenzuordnung für eventuell vorhandene"),
                             QStringLiteral("Mini-CAD-Elemente gespeichert."),
                             QStringLiteral("Ansonsten alle Mini-CAD-Elemente auf Ebene 1.")};
    const QStringList welt{QStringLiteral("Wenn der Schalter aktiviert ist, wird die vorhandene Grafik"),
                           QStringLiteral("in den Koordinaten des Systems [m] gespeichert. Ansonsten erfolgt"),
                           QStringLiteral("eine Abspeicherung in Blattkoordinaten [mm].")};
    // The boxes come up while the dialog is open: they are noted after it.
    QStringList hilfetexte;
    for (size_t i = 1; i < gezeigt.size(); ++i)
        if (gezeigt[i].titel != QStringLiteral("Ausgabe Mini-CAD"))
            hilfetexte << gezeigt[i].texte.join(QLatin1Char('\n'));
    ASSERT_EQ(hilfetexte.size(), 2) << verlauf();
    EXPECT_EQ(hilfetexte[0], ebenen.join(QLatin1Char('\n'))) << verlauf();
    EXPECT_EQ(hilfetexte[1], welt.join(QLatin1Char('\n'))) << verlauf();
    // Both device globals must be at 0 when the command ends, here after a cancelled target.
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
}

TEST_F(DruckZweitMiniCad, OkKeepsBothSwitchesAbbruchKeepsNoneAndTheGmcHeaderFollowsThem)
{
    mincadversion = 2;
    EXPECT_EQ(weltkoordinatenausgeben, JA) << "world coordinates are the switch's state at start";

    // Both switches turned, then "Abbruch": nothing of it is kept.
    antworten(&gezeigt, QStringLiteral("Mini-&CAD"));
    antworten(&gezeigt, QStringLiteral("&Abbruch"), [](platform::TemplateDialog& d) {
        haken(d, QStringLiteral("Mini-CAD-Ebenen erhalten"), true);
        haken(d, QStringLiteral("Weltkoordinaten ausgeben"), false);
    });
    hclientfenster->sendCommand(kAusgabe);
    EXPECT_EQ(weltkoordinatenausgeben, JA) << "\"Abbruch\" kept the turned switch";
    EXPECT_TRUE(QDir(ordner).entryList({QStringLiteral("*.mcd")}, QDir::Files).isEmpty());

    // Turned and confirmed, the save dialog then cancelled: the switches are kept.
    antworten(&gezeigt, QStringLiteral("Mini-&CAD"));
    antworten(&gezeigt, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        haken(d, QStringLiteral("Mini-CAD-Ebenen erhalten"), true);
        haken(d, QStringLiteral("Weltkoordinaten ausgeben"), false);
    });
    dateiwahl(&gezeigt, QString());
    hclientfenster->sendCommand(kAusgabe);
    // OK alone stores the switches: the save dialog was cancelled, yet both globals hold the new
    // state.
    EXPECT_EQ(mincadebenenerhalten, JA);
    EXPECT_EQ(weltkoordinatenausgeben, NEIN);

    // The next capture shows world coordinates off as left, the layer switch
    // off again; the header holds the plot file's world rectangle.
    bool ebenenan = true, weltan = true;
    const QString blatt = ordner + QStringLiteral("/blatt.gmc");
    // The flags start as true, so a dialog that never appears fails the two EXPECT_FALSE checks.
    // The lambda may refer to them because sendCommand answers the dialog while this function is
    // still running.
    antworten(&gezeigt, QStringLiteral("VRDM&iniCAD"));
    antworten(&gezeigt, QStringLiteral("&OK"), [&](platform::TemplateDialog& d) {
        ebenenan = d.isChecked(steuerelement(d, QStringLiteral("Mini-CAD-Ebenen erhalten")));
        weltan = d.isChecked(steuerelement(d, QStringLiteral("Weltkoordinaten ausgeben")));
    });
    dateiwahl(&gezeigt, blatt);
    hclientfenster->sendCommand(kAusgabe);
    // mincadebenenerhalten was JA after the previous command, so an unticked box shows that the
    // dialog does not start from the value confirmed before.
    EXPECT_FALSE(ebenenan) << "the layer switch starts off at every capture";
    EXPECT_FALSE(weltan) << "the world switch does not show the state confirmed before";
    ASSERT_TRUE(QFile::exists(blatt)) << verlauf();
    gleich(gmcwelt(blatt), {weltrechteck[0], weltrechteck[1], weltrechteck[2], weltrechteck[3]},
           "sheet coordinates");

    // World coordinates on: the scales and the origin of the sheet's paint.
    const QString welt = ordner + QStringLiteral("/welt.gmc");
    antworten(&gezeigt, QStringLiteral("VRDM&iniCAD"));
    antworten(&gezeigt, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        haken(d, QStringLiteral("Weltkoordinaten ausgeben"), true);
    });
    dateiwahl(&gezeigt, welt);
    hclientfenster->sendCommand(kAusgabe);
    ASSERT_TRUE(QFile::exists(welt)) << verlauf();
    EXPECT_EQ(weltkoordinatenausgeben, JA);
    // The header is expected in the order scale x, scale y, origin x, origin y.
    gleich(gmcwelt(welt), {weltmassstabx, weltmassstaby, weltursprungx, weltursprungy}, "world coordinates");
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_TRUE(hclientfenster->isEnabled());
}

// ---------------------------------------------------------------------------
// A refused target

TEST_F(DruckZweitZiele, ARefusedDxfSettingsDialogEndsTheTargetBeforeTheSaveDialog)
{
    const QStringList vorher = QDir(ordner).entryList(QDir::Files);
    antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
    antworten(&gezeigt, QStringLiteral("&Abbruch"));
    hclientfenster->sendCommand(kAusgabe);
    ASSERT_EQ(gezeigt.size(), 2u) << "something came after the refused settings: " << verlauf();
    EXPECT_EQ(gezeigt[1].titel, QStringLiteral("DXF-Export einstellen"));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), vorher);
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_TRUE(hclientfenster->isEnabled());
}

// ---------------------------------------------------------------------------
// The save dialog of the file targets

TEST_F(DruckZweitDatei, TheSaveDialogStartsWhereTheLastOutputWentAndProposesTheDocumentsName)
{
    mincadversion = 1;
    const QString unter = ordner + QStringLiteral("/ausgaben");
    ASSERT_TRUE(QDir().mkpath(unter));
    std::vector<Dateidialog> gesehen;

    antworten(&gezeigt, QStringLiteral("&VRD-CAD-Datei"));
    speichernals(&gesehen, unter + QStringLiteral("/anders.cad"));
    hclientfenster->sendCommand(kAusgabe);
    ASSERT_TRUE(QFile::exists(unter + QStringLiteral("/anders.cad"))) << verlauf();

    antworten(&gezeigt, QStringLiteral("Mini-&CAD"));
    speichernals(&gesehen, QString());
    hclientfenster->sendCommand(kAusgabe);
    ASSERT_EQ(gesehen.size(), 2u);
    EXPECT_EQ(gesehen[1].ordner, unter) << "the save dialog did not start in the folder chosen last";
    // The proposal joins the document's base name with the target's suffix: demo.kzq gives
    // demo.mcd, not anders.mcd after the file saved before.
    EXPECT_EQ(gesehen[1].vorschlag, QStringLiteral("demo.mcd")) << "the name typed last was proposed";

    // Saved under another name, the document gives the output its new name.
    platform::queueResponder([this](platform::ModalRequest& r) {
        // Saving the document gets its own responder instead of speichernals(), so gesehen holds
        // output dialogs only and its size is 3 after the next one.
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {ordner + QStringLiteral("/bohrung.kzq")};
        return 1;
    });
    hclientfenster->sendCommand(kSpeichernunter);
    ASSERT_TRUE(QFile::exists(ordner + QStringLiteral("/bohrung.kzq")));
    antworten(&gezeigt, QStringLiteral("VRDM&iniCAD"));
    speichernals(&gesehen, QString());
    hclientfenster->sendCommand(kAusgabe);
    ASSERT_EQ(gesehen.size(), 3u);
    EXPECT_EQ(gesehen[2].vorschlag, QStringLiteral("bohrung.gmc"));
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
}

// ---------------------------------------------------------------------------
// The print dialog of the output command

TEST_F(DruckZweitDrucken, ACancelledPrinterSetUpLeavesThePrinterAndTheDialogAsTheyWere)
{
    const QString pdf = ordner + QStringLiteral("/druck.pdf");
    pdfdrucker(pdf);
    QStringList erst, dann;
    QString tipp;
    const auto texte = [](platform::TemplateDialog& d) {
        QStringList t;
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Text || d.type(id) == platform::DialogControlType::Edit)
                t << d.text(id);
        return t;
    };
    antworten(&gezeigt, QStringLiteral("&Drucker"));
    // This button opens the printer set-up, and then the print dialog comes up again, hence two
    // answers for the print dialog with the printer's in between. The values are read before the
    // button is pressed.
    antworten(&gezeigt, QStringLiteral("Drucker einstellen / wechseln"), [&](platform::TemplateDialog& d) {
        erst = texte(d);
        const int passen = steuerelement(d, QStringLiteral("ein&passen"));
        tipp = passen ? d.toolTip(passen) : QString();
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog) << r.title.toStdString();
        if (r.kind == platform::ModalKind::PrinterDialog) {
            // The user picks other paper, then leaves with "Abbrechen".
            auto* s = static_cast<platform::PrinterSetup*>(r.object);
            // The request's set-up is changed although the dialog is then cancelled. None of it
            // may reach druckerdevnames(), which still has to name the old file and a width of 210
            // mm.
            s->paperWidthMm = 420;
            s->paperHeightMm = 594;
            s->pdfFile = QStringLiteral("/nirgends/anders.pdf");
        }
        return 0;
    });
    // This OK prints with the set-up in force; the PDF found at the first path shows that the
    // altered one was not used.
    antworten(&gezeigt, QStringLiteral("&OK"), [&](platform::TemplateDialog& d) { dann = texte(d); });
    hclientfenster->sendCommand(kAusgabe);
    EXPECT_EQ(tipp, QStringLiteral("Zoomfaktor für 1 Seite"));
    EXPECT_FALSE(erst.isEmpty());
    EXPECT_EQ(dann, erst) << "the dialog after the cancelled set-up shows other values";
    ASSERT_TRUE(druckerdevnames().has_value());
    EXPECT_EQ(druckerdevnames()->pdfFile, pdf);
    EXPECT_DOUBLE_EQ(druckerdevnames()->paperWidthMm, 210.0);
    EXPECT_TRUE(QFile::exists(pdf)) << verlauf();
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_TRUE(hclientfenster->isEnabled());
}

// ---------------------------------------------------------------------------
// The document after output

TEST_F(DruckZweitDokument, EveryTargetLeavesTheDocumentItsSavedStateAndItsUndoStep)
{
    mincadversion = 1;
    pdfdrucker(ordner + QStringLiteral("/druck.pdf"));
    const double hoehe = blatthoehe;
    // A target: the caption of its button, and a function that queues the answers to whatever
    // follows it. The function gets the path without suffix and adds the target's own.
    struct Ziel {
        const char* knopf;
        std::function<void(Protokoll*, const QString&)> rest;
    };
    // The answers stand in the order the dialogs open: settings first, then the save dialog.
    // Printer and clipboard have no save dialog, so they ignore the path.
    const std::vector<Ziel> ziele{
        {"&Drucker", [](Protokoll* p, const QString&) { antworten(p, QStringLiteral("&OK")); }},
        {"&DXF-Datei",
         [](Protokoll* p, const QString& d) {
             antworten(p, QStringLiteral("&OK"));
             dateiwahl(p, d + QStringLiteral(".dxf"));
         }},
        {"&VRD-CAD-Datei", [](Protokoll* p, const QString& d) { dateiwahl(p, d + QStringLiteral(".cad")); }},
        {"&Zwischenablage", [](Protokoll* p, const QString&) { antworten(p, QStringLiteral("OK")); }},
        {"&Metadatei",
         [](Protokoll* p, const QString& d) {
             antworten(p, QStringLiteral("OK"));
             dateiwahl(p, d + QStringLiteral(".emf"));
         }},
        {"Mini-&CAD", [](Protokoll* p, const QString& d) { dateiwahl(p, d + QStringLiteral(".mcd")); }},
        {"VRDM&iniCAD", [](Protokoll* p, const QString& d) { dateiwahl(p, d + QStringLiteral(".gmc")); }},
    };
    const auto allesausgeben = [&](const QString& stamm) {
        for (const Ziel& z : ziele) {
            SCOPED_TRACE(z.knopf);
            gezeigt.clear();
            antworten(&gezeigt, QString::fromUtf8(z.knopf));
            z.rest(&gezeigt, ordner + QLatin1Char('/') + stamm);
            hclientfenster->sendCommand(kAusgabe);
            hclientfenster->paintPending();
            // Checked and cleared for each target, so an answer left over from one is not used by
            // the next, which would turn one failure into several.
            EXPECT_EQ(platform::pendingResponders(), 0) << verlauf();
            platform::clearResponders();
        }
    };

    // Just opened: the outputs leave it saved and byte for byte the same.
    datengesichert = true;
    // Reference state for the whole test: it is compared after the first round and again after the
    // undo at the end.
    const QByteArray geladen = dokumentstand();
    allesausgeben(QStringLiteral("geladen"));
    EXPECT_TRUE(datengesichert) << "an output marked the document changed";
    EXPECT_EQ(dokumentstand(), geladen);

    // Edited: the outputs neither save it nor take the edit's undo step.
    blatthoehesetzen(hoehe + 100);
    ASSERT_DOUBLE_EQ(blatthoehe, hoehe + 100);
    // Confirms that the edit itself cleared the flag, so a set flag after the outputs can be
    // blamed on them.
    ASSERT_FALSE(datengesichert);
    const QByteArray bearbeitet = dokumentstand();
    allesausgeben(QStringLiteral("bearbeitet"));
    EXPECT_FALSE(datengesichert) << "an output marked the edited document saved";
    EXPECT_EQ(dokumentstand(), bearbeitet);
    // One undo has to reach the edit: had an output put a step of its own on the list, this would
    // take back that step and leave the sheet 100 too high.
    hclientfenster->sendCommand(kRueckgaengig);
    hclientfenster->paintPending();
    EXPECT_DOUBLE_EQ(blatthoehe, hoehe) << "undo after the outputs does not take back the edit";
    EXPECT_EQ(dokumentstand(), geladen);
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
}
