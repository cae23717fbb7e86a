// The output command and the magnifier's area output as the user meets them
// on the demo sheet: every target of the "Ausgabe" dialog with its boxes,
// its save dialog and the file it leaves, what happens when the file cannot
// be written (a clear message, and a good file of that name kept whole), and
// the area of the magnifier to the clipboard, into a numbered metafile and
// onto the printer, where it stays inside its rectangle.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/objekt.h"
#include "graphics/drucken.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "graphics/ausgabe.h"
#include "base/blatt.h"
#include "tests/support/grauseite.h"
#include "tests/support/metadateiabspielen.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>

namespace
{

using M = platform::ClientWindow::MouseEvent;

/// A box's text as the user reads it: the lines the "|" marks end.
QString zeilentext(QString s)
{
    s.replace(QLatin1Char('|'), QLatin1Char('\n'));
    // The pair is replaced before the single carriage return; the other way round it would become
    // two line ends. A mark at the very end of the text turns into a line end too and goes in the
    // trim.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s.trimmed();
}

/// Whether a box offers the buttons, as the user reads them.
bool hatknoepfe(const Gezeigt& g, const QStringList& knoepfe)
{
    // Captions can be in either list, so both are searched: knoepfe as it stands, the texts and
    // the wanted captions through lesbar so that they compare in one form. An empty wish list
    // gives true.
    QStringList da = g.knoepfe;
    for (const QString& t : g.texte)
        da << lesbar(t);
    for (const QString& k : knoepfe)
        if (!da.contains(lesbar(k)))
            return false;
    return true;
}

/// The print set-up answered with a PDF on upright paper (5 mm border).
void druckerwahl(const QString& pdf, double breite, double hoehe, int dpi = 150, bool nehmen = true)
{
    // Only queues the answer, which is given when the print set-up opens, so the call has to stand
    // at the right place among the other queued answers. The values are captured by copy because
    // this function has returned by then.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog) << r.title.toStdString();
        if (r.kind != platform::ModalKind::PrinterDialog)
            return 0;
        auto* s = static_cast<platform::PrinterSetup*>(r.object);
        s->printerName.clear();
        s->pdfFile = pdf;
        s->paperWidthMm = breite;
        s->paperHeightMm = hoehe;
        // A border of 5 mm on each side leaves 200 x 287 mm printable on 210 x 297 mm paper, the
        // figures the area print test calculates with.
        s->marginMm = 5;
        s->resolution = dpi;
        s->orientation = 1;
        return nehmen ? 1 : 0;
    });
}

QByteArray lesen(const QString& datei)
{
    QFile f(datei);
    // A file that cannot be opened gives the same empty array as an empty file, so a test that has
    // to tell them apart checks for the file itself.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    // A failed ASSERT leaves only this helper, not the calling test. The file is closed, and with
    // it flushed, when f goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

QStringList zeilen(const QString& datei)
{
    // Latin-1 gives one character for each byte, so no byte is lost in decoding. A line end at the
    // end of the file leaves an empty last entry, which has to be stripped before the last line is
    // looked at.
    QString t = QString::fromLatin1(lesen(datei));
    t.remove(QLatin1Char('\r'));
    return t.split(QLatin1Char('\n'));
}

/// A real as the program writes it (fixed or scientific, blanks around).
double zahl(const QString& s, bool* ok = nullptr) { return s.trimmed().toDouble(ok); }

/// Whether the bytes are an enhanced metafile: header record 1 with the
/// " EMF" signature.
bool istemf(const QByteArray& b)
{
    // The size comes first so that both reads stay inside the array: the record type at byte 0 and
    // the signature at bytes 40 to 43.
    return b.size() >= 88 && qFromLittleEndian<quint32>(b.constData()) == 1 && b.mid(40, 4) == " EMF";
}

/// The frame rectangle of an enhanced metafile's header, 0.01 mm.
QRect emfrahmen(const QByteArray& b)
{
    // Reads up to byte 39 without a size check, so b has to have passed istemf first.
    const char* d = b.constData();
    const int l = qFromLittleEndian<qint32>(d + 24), o = qFromLittleEndian<qint32>(d + 28);
    const int r = qFromLittleEndian<qint32>(d + 32), u = qFromLittleEndian<qint32>(d + 36);
    // QRect counts both corner points as inside: corners 0 and 9999 give a width of 10000. The one
    // extra unit does not matter for the proportions the tests compare.
    return QRect(QPoint(l, o), QPoint(r, u));
}

// Runs the program on the demo sheet in a fresh current folder. A test queues an answer for each
// box in the order in which the boxes come, sends the command, and then checks gezeigt, where
// antworten and dateiwahl record the boxes, together with the files in ordner, the clipboard and
// the device globals.
class Ausgabepruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        // The program learns of ordner only through the current folder; the numbered files of the
        // area output are looked for there.
        QDir::setCurrent(ordner);
        // A second folder, so that configuration files cannot show up in the listings of ordner.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
        platform::processEvents();
        hclientfenster->paintPending();
        platform::clipboardSetText(QStringLiteral("vorher"));
        // Read after the start, so TearDown puts back the value the program started with; tests
        // set mincadversion to 1 or 2 in between.
        altversion = mincadversion;
    }
    void TearDown() override
    {
        // Checked before clearResponders, which would empty the queue and hide the missing box.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a box or dialog the test expected did not appear";
        platform::keyState().clear();
        platform::clearResponders();
        platform::setClipboardWritesFailForTests(false);
        mincadversion = altversion;
        programmabbauen();
        QDir::setCurrent(vorigerordner);
    }

    /// The output command with the "Ausgabe" dialog answered by `knopf`.
    void ausgabe(const QString& knopf)
    {
        antworten(&gezeigt, knopf);
        hclientfenster->sendCommand(110);
    }

    const Gezeigt* gefunden(const QString& text) const
    {
        // Returns the first match in order of appearance. The pointer goes into gezeigt, so it
        // must not be used after the next clear.
        for (const Gezeigt& g : gezeigt)
            if (g.enthaelt(text) || g.titel.contains(text))
                return &g;
        return nullptr;
    }
    std::string verlauf() const
    {
        std::string s;
        for (const Gezeigt& g : gezeigt)
            s += "[" + g.alles() + " file:" + g.vorschlag.toStdString() + "] ";
        return s;
    }

    QString vorigerordner, ordner;
    Protokoll gezeigt;
    qint32 altversion = 1;
};

/// A file target of the output dialog: its button, the boxes and dialogs
/// before the save dialog, and the extension of the file.
struct Dateiziel {
    // The name also goes into the file name, as in ziel_dxf.dxf, and the test of the failed write
    // picks out the printer target by it.
    const char* name;
    const char* knopf;
    const char* endung;
    // Called after the answer for the output dialog has been queued and before the one for the
    // save dialog. It must queue exactly as many answers as boxes come between the two, and none
    // where the save dialog follows at once.
    std::function<void(Protokoll*)> vorher; ///< answers what comes before the save dialog
};

// Both sides of the comparison go through zeilentext, so the wording and the line breaks have to
// match, but not the way the line ends are written.
const QString kMetahinweis = QStringLiteral(
    "Es wird der aktuelle Bildschirminhalt in die|Metadatei geschrieben !|Benutzen Sie gegebenenfalls das Symbol "
    "\"Bereich kopieren\"|und aktivieren den Schalter \"In Datei ausgeben\".|");
const QString kZwischenhinweis = QStringLiteral(
    "Es wird der aktuelle Bildschirminhalt in die|Zwischenablage geschrieben !|Benutzen Sie gegebenenfalls das "
    "Symbol \"Bereich kopieren\"|bei deaktiviertem Schalter \"In Datei ausgeben\".|");

std::vector<Dateiziel> dateiziele()
{
    // The two capture targets, mcd and gmc, have nothing to answer only while mincadversion is 1;
    // from version 2 a dialog comes before their save dialog. Tests that loop over this list
    // therefore set the version to 1 first.
    return {
        {"dxf", "&DXF-Datei", ".dxf", [](Protokoll* p) { antworten(p, QStringLiteral("&OK")); }},
        {"plot", "&VRD-CAD-Datei", ".cad", [](Protokoll*) {}},
        {"emf", "&Metadatei", ".emf", [](Protokoll* p) { antworten(p, QStringLiteral("OK")); }},
        {"mcd", "Mini-&CAD", ".mcd", [](Protokoll*) {}},
        {"gmc", "VRDM&iniCAD", ".gmc", [](Protokoll*) {}},
    };
}

} // namespace

// ---------------------------------------------------------------------------
// The output command

TEST_F(Ausgabepruefung, OutputDialogOffersEveryTargetAndCancelWritesNothing)
{
    const QStringList vorher = QDir(ordner).entryList(QDir::Files);
    ausgabe(QStringLiteral("&Abbruch"));
    ASSERT_EQ(gezeigt.size(), 1u) << verlauf();
    EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Ausgabe"));
    QStringList knoepfe;
    for (const QString& t : gezeigt[0].texte)
        knoepfe << t.trimmed();
    for (const char* k : {"&Drucker          ", "&DXF-Datei        ", "&VRD-CAD-Datei    ", "&Zwischenablage   ",
                          "&Metadatei        ", "Mini-&CAD         ", "VRDM&iniCAD       ", "&Abbruch          "})
        EXPECT_TRUE(knoepfe.contains(QString::fromUtf8(k).trimmed())) << k << " in " << gezeigt[0].alles();
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), vorher);
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
}

TEST_F(Ausgabepruefung, EveryFileTargetProposesTheDocumentsNameAndWritesTheFile)
{
    mincadversion = 1;
    for (const Dateiziel& z : dateiziele()) {
        SCOPED_TRACE(z.name);
        gezeigt.clear();
        // The chosen path differs from the proposal, ziel_dxf.dxf against demo.dxf, so the file
        // check shows that the choice is used and the proposal check that the name came from the
        // document.
        const QString datei = ordner + QStringLiteral("/ziel_") + QLatin1String(z.name) + QLatin1String(z.endung);
        antworten(&gezeigt, QString::fromUtf8(z.knopf));
        z.vorher(&gezeigt);
        dateiwahl(&gezeigt, datei);
        hclientfenster->sendCommand(110);
        hclientfenster->paintPending();
        ASSERT_FALSE(gezeigt.empty());
        const Gezeigt& dlg = gezeigt.back();
        EXPECT_EQ(dlg.art, platform::ModalKind::FileDialog) << verlauf();
        EXPECT_EQ(dlg.vorschlag, QStringLiteral("demo") + QLatin1String(z.endung)) << verlauf();
        EXPECT_TRUE(QFile::exists(datei)) << verlauf();
        EXPECT_GT(QFileInfo(datei).size(), 0);
        EXPECT_EQ(plotgeraet, 0);
        EXPECT_EQ(ausgabegeraet, 0);
        EXPECT_TRUE(hclientfenster->isEnabled());
    }
    // What each file holds, as far as the user's next program reads it.
    const QByteArray emf = lesen(ordner + QStringLiteral("/ziel_emf.emf"));
    EXPECT_TRUE(istemf(emf)) << "the metafile target did not write an enhanced metafile";
    // Playing the file back onto a canvas goes further than the header check: the records have to
    // be readable as well.
    platform::Canvas c;
    QString fehler;
    EXPECT_TRUE(metadatei::abspielen(ordner + QStringLiteral("/ziel_emf.emf"), 400, 300, c, &fehler))
        << fehler.toStdString();
    const QByteArray dxf = lesen(ordner + QStringLiteral("/ziel_dxf.dxf"));
    EXPECT_TRUE(dxf.contains("SECTION") && dxf.trimmed().endsWith("EOF")) << "DXF without sections or end";
}

TEST_F(Ausgabepruefung, CaptureFilesHoldTheirHeaders)
{
    mincadversion = 1;
    const double breite = ganzeblattbreite(), hoehe = blatthoehe;
    // A square sheet would let swapped width and height pass in the two header lines compared
    // below.
    ASSERT_NE(breite, hoehe) << "the test needs a sheet whose width and height differ";
    const QString mcd = ordner + QStringLiteral("/z.mcd"), gmc = ordner + QStringLiteral("/z.gmc");
    antworten(&gezeigt, QStringLiteral("Mini-&CAD"));
    dateiwahl(&gezeigt, mcd);
    hclientfenster->sendCommand(110);
    antworten(&gezeigt, QStringLiteral("VRDM&iniCAD"));
    dateiwahl(&gezeigt, gmc);
    hclientfenster->sendCommand(110);
    // With version 1 no dialog comes before the save dialogs.
    ASSERT_EQ(gezeigt.size(), 4u) << verlauf();
    EXPECT_EQ(gezeigt[1].art, platform::ModalKind::FileDialog);
    EXPECT_EQ(gezeigt[3].art, platform::ModalKind::FileDialog);
    EXPECT_EQ(mincadebenenerhalten, 6);

    const QStringList m = zeilen(mcd);
    // The highest index read below is 25; without this stop a short file would be read past its
    // end.
    ASSERT_GE(m.size(), 27) << lesen(mcd).left(400).toStdString();
    EXPECT_EQ(m[0].trimmed(), QStringLiteral("MINCAD0005"));
    EXPECT_EQ(m[1].trimmed(), QStringLiteral("3"));
    // The values 0.2, 0.4 and 0.6 are expected at indices 2, 7 and 12, five lines apart. They are
    // compared as numbers because the notation, fixed or scientific, is left open.
    EXPECT_NEAR(zahl(m[2]), 0.2, 1e-9) << m[2].toStdString();
    EXPECT_NEAR(zahl(m[7]), 0.4, 1e-9) << m[7].toStdString();
    EXPECT_NEAR(zahl(m[12]), 0.6, 1e-9) << m[12].toStdString();
    EXPECT_EQ(m[23].trimmed(), QStringLiteral("-9876"));
    EXPECT_EQ(m[24].trimmed(), QStringLiteral("6"));
    bool ok = false;
    const int anzahl = m[25].trimmed().toInt(&ok);
    // toInt gives 0 and clears ok if the line is no number. Counts of 1, 5, 9 and so on pass, 4 or
    // 6 do not.
    EXPECT_TRUE(ok && anzahl >= 1 && anzahl % 4 == 1) << m[25].toStdString();
    QStringList rest = m;
    // Blank lines at the end, such as the empty entry after the last line end, are dropped so that
    // last() is the last line with content.
    while (!rest.isEmpty() && rest.last().trimmed().isEmpty())
        rest.removeLast();
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_EQ(rest.last().trimmed(), QStringLiteral("0")) << "no end mark";

    const QStringList g = zeilen(gmc);
    ASSERT_GE(g.size(), 10);
    EXPECT_EQ(g[0].trimmed(), QStringLiteral("VRDMiniCad V 02"));
    EXPECT_NEAR(zahl(g[1]), breite, 1e-6) << "width first: " << g[1].toStdString();
    EXPECT_NEAR(zahl(g[2]), hoehe, 1e-6) << "then height: " << g[2].toStdString();
    EXPECT_EQ(g[7].trimmed(), QStringLiteral("MINCAD0005"));
    EXPECT_EQ(g[8].trimmed(), QStringLiteral("1"));
    EXPECT_EQ(g[9].trimmed(), QStringLiteral("6"));
    rest = g;
    while (!rest.isEmpty() && rest.last().trimmed().isEmpty())
        rest.removeLast();
    EXPECT_EQ(rest.last().trimmed(), QStringLiteral("0")) << "no end mark";
}

TEST_F(Ausgabepruefung, CaptureDialogsFromVersionTwoAndTheirCancel)
{
    mincadversion = 2;
    struct Fall {
        const char* knopf;
        const char* titel;
        // Whether the dialog shows the text " ?": the Mini-CAD dialog must have it at least once,
        // the other not at all.
        bool infoknoepfe;
    };
    for (const Fall& f : {Fall{"Mini-&CAD", "Ausgabe Mini-CAD", true}, Fall{"VRDM&iniCAD", "Bestätigen", false}}) {
        SCOPED_TRACE(f.knopf);
        gezeigt.clear();
        // A value other than the 6 that the capture with version 1 ends with. After it and a
        // cancelled run, the dialog still has to open with the layer switch unchecked.
        mincadebenenerhalten = 5;
        // Cancel: nothing is asked or written, the device is the screen.
        antworten(&gezeigt, QString::fromUtf8(f.knopf));
        antworten(&gezeigt, QStringLiteral("&Abbruch"));
        hclientfenster->sendCommand(110);
        // Two boxes only, the output dialog and the capture's own: after its cancel no save dialog
        // may come.
        ASSERT_EQ(gezeigt.size(), 2u) << verlauf();
        const Gezeigt& d = gezeigt[1];
        EXPECT_EQ(d.titel, QString::fromUtf8(f.titel)) << verlauf();
        EXPECT_TRUE(d.enthaelt(QStringLiteral("Mini-CAD-Ebenen erhalten"))) << d.alles();
        EXPECT_TRUE(d.enthaelt(QStringLiteral("Weltkoordinaten ausgeben"))) << d.alles();
        EXPECT_EQ(d.texte.count(QStringLiteral(" ?")) > 0, f.infoknoepfe) << d.alles();
        EXPECT_EQ(plotgeraet, 0);
        EXPECT_EQ(ausgabegeraet, 0);
        // The layer switch starts unchecked every time; OK goes on to the save dialog.
        gezeigt.clear();
        // Starts as true, so the check below fails if the dialog never comes and the lambda does
        // not run.
        bool angehakt = true;
        antworten(&gezeigt, QString::fromUtf8(f.knopf));
        antworten(&gezeigt, QStringLiteral("&OK"), [&angehakt](platform::TemplateDialog& dlg) {
            const int id = steuerelement(dlg, QStringLiteral("Mini-CAD-Ebenen erhalten"));
            angehakt = id && dlg.isChecked(id);
        });
        // An empty path stands for a cancelled save dialog.
        dateiwahl(&gezeigt, QString());
        hclientfenster->sendCommand(110);
        EXPECT_FALSE(angehakt) << "\"Mini-CAD-Ebenen erhalten\" must start unchecked";
        EXPECT_EQ(gezeigt.size(), 3u) << verlauf();
        EXPECT_EQ(plotgeraet, 0);
        EXPECT_EQ(ausgabegeraet, 0);
    }
}

TEST_F(Ausgabepruefung, CancelledSaveDialogWritesNothing)
{
    mincadversion = 1;
    for (const Dateiziel& z : dateiziele()) {
        SCOPED_TRACE(z.name);
        gezeigt.clear();
        antworten(&gezeigt, QString::fromUtf8(z.knopf));
        z.vorher(&gezeigt);
        dateiwahl(&gezeigt, QString());
        hclientfenster->sendCommand(110);
        EXPECT_EQ(gezeigt.back().art, platform::ModalKind::FileDialog) << "a box after the cancel: " << verlauf();
        // Looks for the ending and not for one name, so a file written under the proposed name is
        // found too. Each target has its own ending, which keeps the rounds apart.
        EXPECT_TRUE(QDir(ordner).entryList({QStringLiteral("*") + QLatin1String(z.endung)}, QDir::Files).isEmpty());
        EXPECT_EQ(plotgeraet, 0);
        EXPECT_EQ(ausgabegeraet, 0);
        EXPECT_TRUE(hclientfenster->isEnabled());
    }
}

TEST_F(Ausgabepruefung, MetafileAndClipboardNoticesAndTheirRefusal)
{
    // The metafile's notice: its text, and "Abbruch" ends before the save dialog.
    antworten(&gezeigt, QStringLiteral("&Metadatei"));
    antworten(&gezeigt, QStringLiteral("Abbruch"));
    hclientfenster->sendCommand(110);
    ASSERT_EQ(gezeigt.size(), 2u) << verlauf();
    EXPECT_EQ(gezeigt[1].titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(zeilentext(gezeigt[1].text), zeilentext(kMetahinweis));
    EXPECT_TRUE(hatknoepfe(gezeigt[1], {QStringLiteral("OK"), QStringLiteral("Abbruch")})) << gezeigt[1].alles();

    // The clipboard's notice, refused: the clipboard is as it was.
    gezeigt.clear();
    antworten(&gezeigt, QStringLiteral("&Zwischenablage"));
    antworten(&gezeigt, QStringLiteral("Abbruch"));
    hclientfenster->sendCommand(110);
    ASSERT_EQ(gezeigt.size(), 2u) << verlauf();
    EXPECT_EQ(gezeigt[1].titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(zeilentext(gezeigt[1].text), zeilentext(kZwischenhinweis));
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
    EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty());
    EXPECT_EQ(plotgeraet, 0);

    // Confirmed: the view goes onto the clipboard as a picture.
    gezeigt.clear();
    antworten(&gezeigt, QStringLiteral("&Zwischenablage"));
    antworten(&gezeigt, QStringLiteral("OK"));
    hclientfenster->sendCommand(110);
    EXPECT_EQ(gezeigt.size(), 2u) << verlauf();
    const QByteArray emf = platform::clipboardPictureEmf();
    EXPECT_TRUE(istemf(emf)) << "no metafile on the clipboard";
    EXPECT_FALSE(platform::clipboardPicturePng().isEmpty());
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
}

TEST_F(Ausgabepruefung, RefusedClipboardIsReported)
{
    platform::setClipboardWritesFailForTests(true);
    antworten(&gezeigt, QStringLiteral("&Zwischenablage"));
    antworten(&gezeigt, QStringLiteral("OK"));
    // The third answer is for the error box; it stays in the queue if the program keeps quiet.
    antworten(&gezeigt, QStringLiteral("OK"));
    hclientfenster->sendCommand(110);
    platform::setClipboardWritesFailForTests(false);
    // Emptied before the ASSERT, so that a missing error box is reported here with its text and
    // not a second time by TearDown.
    platform::clearResponders();
    ASSERT_EQ(gezeigt.size(), 3u) << "the failed clipboard write was not reported: " << verlauf();
    EXPECT_EQ(zeilentext(gezeigt[2].text), zeilentext(QStringLiteral("Zwischenablage-Fehler !|"))) << verlauf();
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
    EXPECT_EQ(plotgeraet, 0);
}

TEST_F(Ausgabepruefung, TargetInAMissingFolderIsReportedAndNothingIsLeft)
{
    mincadversion = 1;
    const QString fehlt = ordner + QStringLiteral("/gibtesnicht");
    for (const Dateiziel& z : dateiziele()) {
        SCOPED_TRACE(z.name);
        gezeigt.clear();
        antworten(&gezeigt, QString::fromUtf8(z.knopf));
        z.vorher(&gezeigt);
        dateiwahl(&gezeigt, fehlt + QStringLiteral("/ziel") + QLatin1String(z.endung));
        // The message it gives, pressed away (a yes/no question: its "no").
        antworten(&gezeigt, QString());
        hclientfenster->sendCommand(110);
        // An empty queue shows that the last answer, the one for the message, was used. It has to
        // be read before clearResponders, after which the count says nothing.
        const bool gemeldet = platform::pendingResponders() == 0;
        platform::clearResponders();
        EXPECT_TRUE(gemeldet) << "a target that cannot be created gave no message: " << verlauf();
        if (gemeldet) {
            const Gezeigt& m = gezeigt.back();
            EXPECT_TRUE(m.enthaelt(QStringLiteral("ziel") + QLatin1String(z.endung)) ||
                        m.enthaelt(QStringLiteral("gibtesnicht")))
                << "the message does not name the file: " << m.alles();
        }
        EXPECT_FALSE(QFileInfo::exists(fehlt));
        EXPECT_EQ(plotgeraet, 0);
        EXPECT_EQ(ausgabegeraet, 0);
        EXPECT_TRUE(hclientfenster->isEnabled());
    }
}

TEST_F(Ausgabepruefung, FailedWriteKeepsTheGoodFileAndIsReported)
{
    // The disk fills while the target is written: the user is told, and the
    // file of that name from an earlier output is still whole.
    mincadversion = 1;
    const QByteArray gut = QByteArrayLiteral("eine gute Datei von gestern\n");
    auto ziele = dateiziele();
    // The printer target is added for this test: it has no save dialog, its file comes from
    // druckerdevnames, and the answer it brings along is the &OK of the print dialog.
    ziele.push_back({"pdf", "&Drucker", ".pdf", [](Protokoll* p) { antworten(p, QStringLiteral("&OK")); }});
    for (const Dateiziel& z : ziele) {
        SCOPED_TRACE(z.name);
        gezeigt.clear();
        const QString datei = ordner + QStringLiteral("/voll") + QLatin1String(z.endung);
        schreiben(datei, gut);
        if (QLatin1String(z.name) == QLatin1String("pdf")) {
            platform::PrinterSetup s;
            s.pdfFile = datei;
            s.resolution = 150;
            druckerdevnames() = s;
        }
        antworten(&gezeigt, QString::fromUtf8(z.knopf));
        z.vorher(&gezeigt);
        // No save dialog comes for the printer target; an answer queued for one would go to the
        // wrong box.
        if (QLatin1String(z.name) != QLatin1String("pdf"))
            dateiwahl(&gezeigt, datei);
        antworten(&gezeigt, QString());
        {
            // The limit lasts as long as this object, so the block ends it right after the command
            // and the checks below run without it.
            Dateigrenze grenze(600);
            hclientfenster->sendCommand(110);
        }
        const bool gemeldet = platform::pendingResponders() == 0;
        platform::clearResponders();
        EXPECT_TRUE(gemeldet) << "the failed write gave no message: " << verlauf();
        // Compared as a whole, not by size or existence, so a file that was cut short or half
        // replaced is found as well.
        EXPECT_TRUE(lesen(datei) == gut) << "the good file was replaced by " << QFileInfo(datei).size()
                                     << " bytes; shown: " << verlauf();
        EXPECT_EQ(plotgeraet, 0);
        EXPECT_EQ(ausgabegeraet, 0);
        EXPECT_TRUE(hclientfenster->isEnabled());
        // Hidden is included so that a temporary file with a leading dot counts as left behind
        // too.
        const QStringList reste = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
        for (const QString& r : reste)
            EXPECT_TRUE(r.startsWith(QStringLiteral("voll.")) || r.startsWith(QStringLiteral("seite")))
                << "left behind: " << r.toStdString();
    }
    druckerdevnames().reset();
}

TEST_F(Ausgabepruefung, PrinterTargetPrintsAndItsRefusalIsReported)
{
    const QString pdf = ordner + QStringLiteral("/druck.pdf");
    platform::PrinterSetup s;
    s.pdfFile = pdf;
    s.resolution = 150;
    // With a PDF already set as the printer's file no file dialog comes, and the second answer
    // goes to the print dialog.
    druckerdevnames() = s;
    // Refused print dialog: "Ausgabe abgebrochen !|".
    antworten(&gezeigt, QStringLiteral("&Drucker"));
    antworten(&gezeigt, QStringLiteral("&Abbruch"));
    antworten(&gezeigt, QStringLiteral("OK"));
    hclientfenster->sendCommand(110);
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf();
    EXPECT_EQ(gezeigt[1].titel, QStringLiteral("Drucken"));
    EXPECT_EQ(gezeigt[2].titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(zeilentext(gezeigt[2].text), zeilentext(QStringLiteral("Ausgabe abgebrochen !|")));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(plotgeraet, 0);
    // Confirmed: the PDF holds the tiles of the sheet.
    gezeigt.clear();
    antworten(&gezeigt, QStringLiteral("&Drucker"));
    antworten(&gezeigt, QStringLiteral("&OK"));
    hclientfenster->sendCommand(110);
    EXPECT_EQ(gezeigt.size(), 2u) << verlauf();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_TRUE(hclientfenster->isEnabled());
    if (!hatwerkzeug("pdfinfo"))
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_GE(pdfseiten(pdf), 1);
    druckerdevnames().reset();
}

// ---------------------------------------------------------------------------
// The magnifier's area output

namespace
{

// Adds the mouse side: bereichsmodus starts the mode and chooses the target, then ziehen draws the
// area, and the output happens during the drag. Answers for the boxes that the output brings are
// queued between the two calls. The mode serves one drag, so each further area needs bereichsmodus
// again.
class Bereichspruefung : public Ausgabepruefung
{
  protected:
    static void maus(M e, int x, int y) { hclientfenster->sendMouse(e, x, y); }
    // Goes through the middle on the way, from 100,100 to 300,200 by way of 200,150, so that the
    // window sees movement with the button down. Equal corners make it a click without a drag. The
    // final paint deals with what the release left pending.
    static void ziehen(int x1, int y1, int x2, int y2)
    {
        maus(M::Move, x1, y1);
        maus(M::LeftDown, x1, y1);
        maus(M::Move, (x1 + x2) / 2, (y1 + y2) / 2);
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
        hclientfenster->paintPending();
    }
    /// Command 9999 with its "Info" box: the target chosen, OK.
    void bereichsmodus(const QString& ziel)
    {
        // The target has to be chosen while the box is still open, so the lambda clicks it before
        // &OK takes the values.
        antworten(&gezeigt, QStringLiteral("&OK"), [ziel](platform::TemplateDialog& d) {
            const int id = steuerelement(d, ziel);
            EXPECT_NE(id, 0) << ziel.toStdString();
            if (id)
                d.click(id);
        });
        hclientfenster->sendCommand(9999);
    }
    struct Ansicht {
        double zoom, verg;
        int h, v;
        // Exact comparison even for the two doubles: the view has to come back to the stored
        // values, and one that is only nearly equal does not pass.
        bool operator==(const Ansicht&) const = default;
    };
    static Ansicht ansicht() { return {bildzoom, vergroesserung, hori, verti}; }
    // Sheet millimetres for one pixel: with a vergroesserung of 8, 8 x 297 / 12768 gives about
    // 0.186, so 100 pixels are about 18.6 mm.
    static double mmjepixel() { return vergroesserung * 297.0 / 12768.0; }
};

} // namespace

TEST_F(Bereichspruefung, AreaToTheClipboardAndAClickWithoutDrag)
{
    const Ansicht vorher = ansicht();
    // A click without a drag: nothing goes out, and the mode ends.
    bereichsmodus(QStringLiteral("&Zwischenablage"));
    ziehen(200, 150, 200, 150);
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
    EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty());
    EXPECT_EQ(ansicht(), vorher);
    // The mode is off: a drag now neither zooms nor copies.
    ziehen(100, 100, 300, 200);
    EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty()) << "the area mode outlived the click";
    EXPECT_EQ(ansicht(), vorher);

    // A drag copies the area as a metafile, and the view is as it was.
    gezeigt.clear();
    bereichsmodus(QStringLiteral("&Zwischenablage"));
    ziehen(100, 100, 300, 200);
    const QByteArray emf = platform::clipboardPictureEmf();
    ASSERT_TRUE(istemf(emf)) << verlauf();
    const QRect r = emfrahmen(emf);
    ASSERT_GT(r.height(), 0);
    EXPECT_NEAR(double(r.width()) / r.height(), 2.0, 0.05) << "the copy has the area's proportions";
    EXPECT_EQ(ansicht(), vorher);
    EXPECT_EQ(ausgabegeraet, 0);
}

TEST_F(Bereichspruefung, AreaFileTakesTheNextFreeNumberAndHasTheAreasProportions)
{
    // Image0 and Image1 are taken, so the next output must be Image2. Their short contents show
    // afterwards that neither was written over.
    schreiben(ordner + QStringLiteral("/Image0.emf"), "alt0");
    schreiben(ordner + QStringLiteral("/Image1.emf"), "alt1");
    const Ansicht vorher = ansicht();
    bereichsmodus(QStringLiteral("&Datei"));
    antworten(&gezeigt, QStringLiteral("&OK")); // "Datei: ... erzeugt !"
    // With a window height of 600 the area is 300 high and 150 wide and begins at 150, so it ends
    // at 450, still inside the window.
    const int h = clienthoehe / 2, w = h / 2, l = clientbreite / 4, o = clienthoehe / 4;
    ziehen(l, o, l + w, o + h);
    const QString neu = ordner + QStringLiteral("/Image2.emf");
    ASSERT_TRUE(QFile::exists(neu)) << verlauf();
    EXPECT_EQ(lesen(ordner + QStringLiteral("/Image0.emf")), QByteArray("alt0"));
    EXPECT_EQ(lesen(ordner + QStringLiteral("/Image1.emf")), QByteArray("alt1"));
    const Gezeigt* info = gefunden(QStringLiteral("erzeugt !"));
    ASSERT_NE(info, nullptr) << verlauf();
    EXPECT_TRUE(info->enthaelt(QStringLiteral("Image2.emf"))) << info->alles();
    EXPECT_TRUE(info->enthaelt(QStringLiteral("Datei:"))) << info->alles();
    const QByteArray emf = lesen(neu);
    ASSERT_TRUE(istemf(emf));
    const QRect r = emfrahmen(emf);
    ASSERT_GT(r.height(), 0);
    EXPECT_NEAR(double(r.width()) / r.height(), double(w) / h, 0.02) << "frame " << r.width() << " x " << r.height();
    EXPECT_EQ(ansicht(), vorher);
    // "&löschen" takes the file away again.
    gezeigt.clear();
    bereichsmodus(QStringLiteral("&Datei"));
    antworten(&gezeigt, QStringLiteral("&löschen"));
    ziehen(l, o, l + w, o + h);
    // Image2 exists by now, so this run's number is 3; after the delete only that file may be
    // gone.
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/Image3.emf"))) << verlauf();
    EXPECT_TRUE(QFile::exists(neu));
}

TEST_F(Bereichspruefung, AreaPrintStaysInsideItsRectangle)
{
    if (!hatwerkzeug("pdftoppm"))
        GTEST_SKIP() << "pdftoppm is not installed";
    // Without frame and centred, fitted into A4: a wide area lies across the
    // page's width; with the frame, the frame is the outermost ink.
    for (const bool rahmen : {false, true}) {
        SCOPED_TRACE(rahmen ? "frame" : "no frame");
        gezeigt.clear();
        const QString pdf = ordner + (rahmen ? QStringLiteral("/mit.pdf") : QStringLiteral("/ohne.pdf"));
        bereichsmodus(QStringLiteral("D&rucker"));
        // Queued first, because the print set-up comes before the dialog for the area print.
        druckerwahl(pdf, 210, 297, 150);
        antworten(&gezeigt, QStringLiteral("&OK"), [rahmen](platform::TemplateDialog& d) {
            const int voll = steuerelement(d, QStringLiteral("&Voll einpassen"));
            const int mitte = steuerelement(d, QStringLiteral("A&usdruck zentrieren"));
            const int rahmenid = steuerelement(d, QStringLiteral("&Rahmen drucken"));
            ASSERT_TRUE(voll && mitte && rahmenid);
            d.click(voll);
            // A click turns the switch over, so it is clicked only where its state is not the
            // wanted one.
            if (!d.isChecked(mitte))
                d.click(mitte);
            if (d.isChecked(rahmenid) != rahmen)
                d.click(rahmenid);
        });
        // A wide area, four times as wide as high, across the drawing.
        const int bw = std::min(400, clientbreite * 8 / 10) / 4 * 4, bl = clientbreite / 10, bo = clienthoehe / 4;
        // Dividing by 4 and multiplying again makes bw a multiple of 4, so the area is exactly
        // four to one: a window 450 wide gives 360 by 90, one of 500 or more gives 400 by 100.
        ziehen(bl, bo, bl + bw, bo + bw / 4);
        ASSERT_TRUE(QFile::exists(pdf)) << verlauf();
        const auto s = pdfgrauseite(pdf, 100);
        ASSERT_TRUE(s.has_value());
        const auto k = tintenkasten(*s, 100, 160);
        ASSERT_TRUE(k.has_value()) << "the printed page is blank";
        // The picture: 200 mm wide (the printable width), 50 mm high, in the
        // middle of the printable 200 x 287 mm.
        const double l = 5, r = 205, o = 5 + (287 - 50) / 2.0, u = o + 50;
        // o comes to 5 + 118.5 = 123.5 and u to 173.5, so with this margin ink may lie from 122 to
        // 175 mm down the page and from 3.5 to 206.5 mm across.
        const double tol = 1.5;
        EXPECT_GE(k->links, l - tol) << "ink left of the area";
        EXPECT_LE(k->rechts, r + tol) << "ink right of the area";
        EXPECT_GE(k->oben, o - tol) << "ink above the area: top " << k->oben << " mm, area from " << o;
        EXPECT_LE(k->unten, u + tol) << "ink below the area: bottom " << k->unten << " mm, area to " << u;
        // Only the frame is sure to reach all four edges; the drawing without it may end anywhere
        // inside.
        if (rahmen) {
            EXPECT_NEAR(k->links, l, tol);
            EXPECT_NEAR(k->rechts, r, tol);
            EXPECT_NEAR(k->oben, o, tol);
            EXPECT_NEAR(k->unten, u, tol);
        }
        if (hatwerkzeug("pdfinfo")) {
            EXPECT_EQ(pdfseiten(pdf), 1);
        }
        EXPECT_EQ(ausgabegeraet, 0);
    }
}

TEST_F(Bereichspruefung, ToScaleAreaTooLargeAsksToReduceAndCancelPrintsNothing)
{
    // A narrow area over the window's whole height; the paper is so low that
    // its printable height is less than the area's height in sheet mm.
    const int hoehepx = clienthoehe - 20;
    const double bereichmm = hoehepx * mmjepixel();
    // The 0.6 makes the paper too low on purpose: an area 100 mm high gets paper of 70 mm, 60 of
    // them printable, and so a factor of 0.6. For small areas the paper stays at 40 mm: 45 mm over
    // 30 printable gives 0.6667.
    const double papier = std::max(40.0, std::floor(bereichmm * 0.6) + 10); // printable: papier - 10
    const double erwartet = (papier - 10) / bereichmm;
    // Fails for an area of 30 mm or less, which would fit on the lowest paper and bring no
    // question.
    ASSERT_LT(erwartet, 1.0);
    for (const bool drucken : {false, true}) {
        SCOPED_TRACE(drucken ? "OK" : "Abbruch");
        gezeigt.clear();
        const QString pdf = ordner + (drucken ? QStringLiteral("/ja.pdf") : QStringLiteral("/nein.pdf"));
        bereichsmodus(QStringLiteral("D&rucker"));
        // The paper stays narrower than high, 49 by 70 mm for an area of 100 mm, and the area is
        // only 40 pixels wide, so the height decides the factor.
        druckerwahl(pdf, std::min(210.0, papier * 0.7), papier, 150);
        antworten(&gezeigt, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
            const int id = steuerelement(d, QStringLiteral("&Maßstäblich"));
            ASSERT_NE(id, 0);
            EXPECT_TRUE(d.isEnabled(id)) << "to scale is offered once the sizes are known";
            d.click(id);
        });
        antworten(&gezeigt, drucken ? QStringLiteral("OK") : QString());
        ziehen(clientbreite / 3, 10, clientbreite / 3 + 40, 10 + hoehepx);
        const Gezeigt* frage = gefunden(QStringLiteral("Ausschnitt zu groß für maßstäbliches Drucken!"));
        ASSERT_NE(frage, nullptr) << verlauf();
        const auto m = QRegularExpression(QStringLiteral("Um den Faktor (\\d+[.,]\\d{4}) verkleinert ausdrucken \\?"))
                           .match(frage->text);
        ASSERT_TRUE(m.hasMatch()) << frage->text.toStdString();
        EXPECT_NEAR(m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), erwartet, 0.01);
        EXPECT_EQ(QFile::exists(pdf), drucken) << verlauf();
        EXPECT_EQ(ausgabegeraet, 0);
    }
}

TEST_F(Bereichspruefung, AreaPrintOfAnUnwritableTargetIsReported)
{
    // The print set-up names a PDF in a folder that does not exist.
    const QString pdf = ordner + QStringLiteral("/fehlt/bereich.pdf");
    const Ansicht vorher = ansicht();
    bereichsmodus(QStringLiteral("D&rucker"));
    druckerwahl(pdf, 210, 297, 150);
    antworten(&gezeigt, QStringLiteral("&OK"));
    antworten(&gezeigt, QString()); // the message about the failure
    ziehen(100, 100, 300, 200);
    const bool gemeldet = platform::pendingResponders() == 0;
    platform::clearResponders();
    EXPECT_TRUE(gemeldet) << "the failed area print gave no message: " << verlauf();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(ansicht(), vorher);
    EXPECT_TRUE(hclientfenster->isEnabled());
    // The area mode has ended: a drag now copies nothing.
    ziehen(100, 100, 300, 200);
    EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty()) << "the area mode did not end";
}
