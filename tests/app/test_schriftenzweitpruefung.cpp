// The Windows font of the sheet's texts as the user meets it in the running
// program: what the font dialog's answers leave in the undo list and in the
// document, how the sheet measures the font after the dialog, undo, redo and
// loading a document, the font of the printed sheet, and faces the
// document keeps although this machine does not have them.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/templatedialog.h"
#include "platform/window.h"
#include "tests/support/buildersteuerung.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

QByteArray dateiinhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void dateischreiben(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

/// The three lines of the font block in a document's bytes, as bytes (empty
/// when the document holds none).
QList<QByteArray> schriftblockbytes(const QByteArray& datei)
{
    const QList<QByteArray> zeilen = datei.split('\n');
    for (qsizetype i = 0; i + 2 < zeilen.size(); ++i) {
        if (zeilen[i] == "RIVARUZ Vers. 3.11\r") {
            QList<QByteArray> block = zeilen.mid(i, 3);
            for (QByteArray& z : block)
                z.chop(1); // the CR
            return block;
        }
    }
    return {};
}

std::string beschreibung(const platform::LogFont& f)
{
    return "\"" + f.faceName.toStdString() + "\" w" + std::to_string(f.width) + " e" + std::to_string(f.escapement) +
           " o" + std::to_string(f.orientation) + " g" + std::to_string(f.weight) + " i" + std::to_string(f.italic) +
           " u" + std::to_string(f.underline) + " s" + std::to_string(f.strikeOut) + " c" +
           std::to_string(f.charSet) + " op" + std::to_string(f.outPrecision) + " cp" +
           std::to_string(f.clipPrecision) + " q" + std::to_string(f.quality) + " f" +
           std::to_string(f.pitchAndFamily);
}

/// The program with a new document; the font slots are given back as they
/// were for the tests that run after.
class SchriftenZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        arten = schriftarten;
        metriken = schriftmetriken;
        gemerkt = gemerkteschrift;
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
        schriftarten = arten;
        schriftmetriken = metriken;
        gemerkteschrift = gemerkt;
    }

    /// Runs the font command; the user changes the shown font with `wahl`
    /// and presses OK (or cancels when `ok` is false).
    void schriftbefehl(const std::function<void(platform::LogFont&)>& wahl, bool ok = true)
    {
        platform::queueResponder([wahl, ok](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FontDialog);
            if (r.kind != platform::ModalKind::FontDialog || !r.object)
                return 0;
            wahl(*static_cast<platform::LogFont*>(r.object));
            return ok ? 1 : 0;
        });
        hclientfenster->sendCommand(503);
    }

    /// Paints the sheet as the screen and the printer do.
    void zeichnen() { ASSERT_TRUE(allesplotten(QString(), true)); }

    QString speichern(const QString& name)
    {
        QString pfad = ordner + name;
        EXPECT_TRUE(kzqdateispeichern(0, true, false, false, true, pfad));
        return pfad;
    }

    QString ordner;

  private:
    std::array<std::optional<platform::LogFont>, 26> arten;
    std::array<tschriftmetrik, 26> metriken;
    std::optional<platform::LogFont> gemerkt;
};

using SchriftenZweitRueckgaengig = SchriftenZweit;
using SchriftenZweitBlatt = SchriftenZweit;
using SchriftenZweitDatei = SchriftenZweit;

// What one OK of the font dialog leaves behind depends only on the values
// the document keeps and compares: a new size, quality or precision is no
// change of the document's font and leaves no undo step; any other field
// (pitch and family alone included) is one undo step that undo takes back.
TEST_F(SchriftenZweitRueckgaengig, OnlyChangesOfTheComparedValuesLeaveAnUndoStep)
{
    struct Fall {
        const char* name;
        std::function<void(platform::LogFont&)> wahl;
        bool schritt;
    };
    const Fall faelle[] = {
        {"size only", [](platform::LogFont& f) { f.height = 96; }, false},
        {"quality and precisions",
         [](platform::LogFont& f) {
             f.quality = 1;
             f.outPrecision = 3;
             f.clipPrecision = 2;
         },
         false},
        {"pitch and family", [](platform::LogFont& f) { f.pitchAndFamily = 18; }, true},
        {"character set", [](platform::LogFont& f) { f.charSet = 238; }, true},
        {"struck out", [](platform::LogFont& f) { f.strikeOut = 1; }, true},
        {"width", [](platform::LogFont& f) { f.width = 7; }, true},
        {"escapement", [](platform::LogFont& f) { f.escapement = 900; }, true},
        {"face", [](platform::LogFont& f) { f.faceName = QStringLiteral("Liberation Serif"); }, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const platform::LogFont vorher = *schriftarten[0];
        const QList<QByteArray> blockvorher = schriftblockbytes(dateiinhalt(speichern(QStringLiteral("vor.kzq"))));
        const int undos = rueckgaengig->anzahlundo();

        schriftbefehl(fall.wahl);
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos + (fall.schritt ? 1 : 0));
        EXPECT_FALSE(schriftmetriken[0].gueltig) << "the sheet measures the font again after the dialog";
        if (!fall.schritt) {
            // Size, quality and precisions: nothing the user could take back.
            // The size is not even kept in the document.
            platform::LogFont f = vorher;
            fall.wahl(f);
            EXPECT_EQ(beschreibung(*schriftarten[0]), beschreibung(f));
            const QList<QByteArray> blocknachher =
                schriftblockbytes(dateiinhalt(speichern(QStringLiteral("nach.kzq"))));
            ASSERT_EQ(blocknachher.size(), 3);
            EXPECT_EQ(blocknachher[2], blockvorher.value(2));
            // Put quality and precisions back for the next case.
            schriftarten[0]->quality = vorher.quality;
            schriftarten[0]->outPrecision = vorher.outPrecision;
            schriftarten[0]->clipPrecision = vorher.clipPrecision;
            continue;
        }
        EXPECT_NE(schriftblockbytes(dateiinhalt(speichern(QStringLiteral("nach.kzq")))), blockvorher);
        hclientfenster->sendCommand(201);
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
        EXPECT_EQ(beschreibung(*schriftarten[0]), beschreibung(vorher)) << "undo gives the font of before back";
    }
}

// Several font changes one after another are undone one at a time, newest
// first, and redone in their order; an OK in between without a change adds
// no step.
TEST_F(SchriftenZweitRueckgaengig, SeveralChangesAreUndoneOneAtATime)
{
    const QString anfang = schriftarten[0]->faceName;
    const int undos = rueckgaengig->anzahlundo();
    schriftbefehl([](platform::LogFont& f) { f.faceName = QStringLiteral("Liberation Serif"); });
    schriftbefehl([](platform::LogFont& f) { f.weight = 700; });
    schriftbefehl([](platform::LogFont&) {}); // OK, nothing changed
    schriftbefehl([](platform::LogFont& f) { f.faceName = QStringLiteral("Liberation Mono"); });
    ASSERT_EQ(rueckgaengig->anzahlundo(), undos + 3);
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Mono"));

    hclientfenster->sendCommand(201);
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(schriftarten[0]->weight, 700);
    hclientfenster->sendCommand(201);
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(schriftarten[0]->weight, 400);
    hclientfenster->sendCommand(201);
    EXPECT_EQ(schriftarten[0]->faceName, anfang);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);

    hclientfenster->sendCommand(202);
    hclientfenster->sendCommand(202);
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(schriftarten[0]->weight, 700);
    hclientfenster->sendCommand(202);
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Mono"));

    // A new change after undo throws the redo steps away.
    hclientfenster->sendCommand(201);
    schriftbefehl([](platform::LogFont& f) { f.italic = 1; });
    const platform::LogFont jetzt = *schriftarten[0];
    hclientfenster->sendCommand(202);
    EXPECT_EQ(beschreibung(*schriftarten[0]), beschreibung(jetzt)) << "nothing left to redo";
}

// The sheet draws with the widths of the font the document holds now: a
// fixed-pitch face after the dialog, the face of before after undo, the
// chosen one again after redo and after loading the saved document.
TEST_F(SchriftenZweitBlatt, TextWidthsFollowTheFontAfterDialogUndoRedoAndLoading)
{
    const auto festbreit = [] {
        const tschriftmetrik& m = schriftmetriken[0];
        return m.breite('i') == m.breite('W') && m.breite('i') == m.breite('.');
    };
    zeichnen();
    ASSERT_TRUE(schriftmetriken[0].gueltig);
    ASSERT_GT(schriftmetriken[0].breite('i'), 0);
    ASSERT_FALSE(festbreit()) << "the sheet starts with a proportional face";

    schriftbefehl([](platform::LogFont& f) { f.faceName = QStringLiteral("Liberation Mono"); });
    zeichnen();
    EXPECT_TRUE(schriftmetriken[0].gueltig);
    EXPECT_TRUE(festbreit()) << "the chosen fixed-pitch face is measured";
    ASSERT_NE(zeichensatz(0), nullptr);
    EXPECT_EQ(zeichensatz(0)->charname, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(zeichensatz(0)->artset, 1);
    EXPECT_EQ(schriftarten[0]->height, 255) << "the sheet makes the font at its measuring height again";
    const QString datei = speichern(QStringLiteral("mono.kzq"));

    hclientfenster->sendCommand(201);
    zeichnen();
    EXPECT_FALSE(festbreit()) << "after undo the sheet measures the face of before";
    hclientfenster->sendCommand(202);
    zeichnen();
    EXPECT_TRUE(festbreit()) << "after redo the chosen face again";

    // Another face, then the saved document: the sheet measures its face.
    schriftbefehl([](platform::LogFont& f) { f.faceName = QStringLiteral("Liberation Serif"); });
    zeichnen();
    ASSERT_FALSE(festbreit());
    QString name = datei;
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));
    zeichnen();
    EXPECT_TRUE(festbreit()) << "the loaded document's face is measured";
}

// A document from a machine with other fonts names a face this machine does
// not have: it opens, the sheet draws with a stand-in, and saving it keeps
// the document's own face name and values, not the stand-in's.
TEST_F(SchriftenZweitDatei, AFaceThisMachineLacksIsDrawnWithAStandInAndKept)
{
    const QString datei = speichern(QStringLiteral("fremd.kzq"));
    QByteArray bytes = dateiinhalt(datei);
    const QList<QByteArray> alt = schriftblockbytes(bytes);
    ASSERT_EQ(alt.size(), 3);
    const QByteArray altbytes = alt.join("\r\n") + "\r\n";
    ASSERT_EQ(bytes.count(altbytes), 1);
    const QByteArray neu = "RIVARUZ Vers. 3.11\r\n0 0 0 700 1 0 0 0 3 2 1 18\r\nGibtsNichtGrotesk Halbfett\r\n";
    bytes.replace(altbytes, neu);
    dateischreiben(datei, bytes);

    QString name = datei;
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("GibtsNichtGrotesk Halbfett"));
    zeichnen();
    EXPECT_TRUE(schriftmetriken[0].gueltig);
    EXPECT_GT(schriftmetriken[0].breite('W'), 0) << "a stand-in face is measured";
    EXPECT_GT(schriftmetriken[0].breitenteiler, 0.0);
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("GibtsNichtGrotesk Halbfett"))
        << "drawing does not replace the document's face";

    const QString zweite = speichern(QStringLiteral("fremd2.kzq"));
    EXPECT_EQ(schriftblockbytes(dateiinhalt(zweite)),
              (QList<QByteArray>{"RIVARUZ Vers. 3.11", "0 0 0 700 1 0 0 0 3 2 1 18", "GibtsNichtGrotesk Halbfett"}));

    // The font dialog opens on the document's face; OK without a change
    // leaves neither an undo step nor another face.
    const int undos = rueckgaengig->anzahlundo();
    QString gezeigt;
    schriftbefehl([&gezeigt](platform::LogFont& f) { gezeigt = f.faceName; });
    EXPECT_EQ(gezeigt, QStringLiteral("GibtsNichtGrotesk Halbfett"));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
}

// The document is ANSI text: a face with umlauts chosen in the dialog is
// written with one byte a letter and comes back the same when the document
// is opened again.
TEST_F(SchriftenZweitDatei, FaceWithUmlautsIsWrittenAsAnsiAndReadBack)
{
    const QString gesicht = QString::fromUtf8("Grüße Äquator Ölfeld");
    schriftbefehl([&gesicht](platform::LogFont& f) { f.faceName = gesicht; });
    ASSERT_EQ(schriftarten[0]->faceName, gesicht);
    const QString datei = speichern(QStringLiteral("umlaut.kzq"));
    const QList<QByteArray> block = schriftblockbytes(dateiinhalt(datei));
    ASSERT_EQ(block.size(), 3);
    EXPECT_EQ(block[2], gesicht.toLatin1());

    schriftbefehl([](platform::LogFont& f) { f.faceName = QStringLiteral("Liberation Serif"); });
    QString name = datei;
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));
    EXPECT_EQ(schriftarten[0]->faceName, gesicht);
}

// Cancelling the font dialog leaves the document's font as it was: the
// saved font block is the one saved before, no undo step is left once the
// document has one, and the sheet, measuring again, draws with the same
// widths.
TEST_F(SchriftenZweitDatei, CancelledDialogLeavesTheSavedDocumentAndTheSheetAlone)
{
    schriftbefehl([](platform::LogFont& f) {
        f.faceName = QStringLiteral("Liberation Serif");
        f.weight = 700;
    });
    zeichnen();
    const qint32 breitevorher = schriftmetriken[0].breite('W');
    const QList<QByteArray> vorher = schriftblockbytes(dateiinhalt(speichern(QStringLiteral("a.kzq"))));
    const int undos = rueckgaengig->anzahlundo();

    schriftbefehl([](platform::LogFont&) {}, false);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_EQ(schriftblockbytes(dateiinhalt(speichern(QStringLiteral("b.kzq")))), vorher);
    EXPECT_FALSE(schriftmetriken[0].gueltig);
    zeichnen();
    EXPECT_TRUE(schriftmetriken[0].gueltig);
    EXPECT_EQ(schriftmetriken[0].breite('W'), breitevorher);
    EXPECT_EQ(schriftarten[0]->height, 255);
}

/// The face names a PDF uses (empty when the tool is missing).
QString pdfschriften(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The printed sheet of a document with texts sets them in the chosen font:
// printed before the change it holds no fixed-pitch face, printed after it
// does.
TEST_F(SchriftenZweitBlatt, ThePrintedSheetSetsItsTextsInTheChosenFont)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
        GTEST_SKIP() << "pdffonts is missing";
    QString dokument = ordner + QStringLiteral("bohrungen.kzq");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"), dokument));
    QFile::setPermissions(dokument, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, dokument));

    const auto drucken = [this](const QString& name) {
        const QString pdf = ordner + name;
        platform::PrinterSetup p;
        p.pdfFile = pdf;
        p.paperWidthMm = 420;
        p.paperHeightMm = 297;
        p.marginMm = 5;
        p.resolution = 127;
        druckerdevnames() = p;
        platform::queueResponder([](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                return 0;
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            EXPECT_TRUE(r.title.startsWith(QStringLiteral("Drucken"))) << r.title.toStdString();
            const int n = buildersteuerungohneblanks(QStringLiteral("&OK"));
            EXPECT_NE(n, 0);
            EXPECT_TRUE(d.click(100 + n));
            return 0;
        });
        befehlausfuehren(199);
        return pdfschriften(pdf);
    };
    const QString vorher = drucken(QStringLiteral("vorher.pdf"));
    ASSERT_FALSE(vorher.isEmpty());
    EXPECT_TRUE(vorher.contains(QStringLiteral("LiberationSans"))) << vorher.toStdString();
    EXPECT_FALSE(vorher.contains(QStringLiteral("LiberationMono"))) << vorher.toStdString();

    schriftbefehl([](platform::LogFont& f) { f.faceName = QStringLiteral("Liberation Mono"); });
    const QString nachher = drucken(QStringLiteral("nachher.pdf"));
    EXPECT_TRUE(nachher.contains(QStringLiteral("LiberationMono"))) << nachher.toStdString();
    druckerdevnames().reset();
}

} // namespace
