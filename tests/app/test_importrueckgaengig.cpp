// Every command that reads a file into the open document takes one undo
// step first, so that Ctrl+Z gives the document back as it was before.
// Appending a document used to leave no step: the reader asked for the
// snapshot while it held the document file open, and the snapshot writer,
// seeing a document read under way, refused.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/profildaten.h"
#include "tests/support/editorprogramm.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString kDaten = QStringLiteral(QUOR_TEST_DATA_DIR);
const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// Answers whatever the command shows: the file dialog chooses `datei`, a
/// dialog is closed with its default button, a message box with its first.
void allesbejahen(const QString& datei)
{
    for (int i = 0; i < 12; ++i)
        platform::queueResponder([datei](platform::ModalRequest& r) {
            switch (r.kind) {
            case platform::ModalKind::FileDialog:
                static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
                return 1;
            case platform::ModalKind::TemplateDialog: {
                auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                for (int id : d.ids())
                    if (d.type(id) == platform::DialogControlType::DefaultButton) {
                        d.click(id);
                        break;
                    }
                return 0;
            }
            default:
                return 1;
            }
        });
}

/// A command that reads a file into the document, and the file it reads.
struct Einlesen {
    const char* name; ///< for the messages
    int befehl;       ///< the command id
    QString datei;    ///< the file the file dialog chooses
};

class Importrueckgaengig : public editorprogramm::ProgrammTest
{
};

} // namespace

TEST_F(Importrueckgaengig, EveryImportIsOneUndoStepThatGivesTheDocumentBack)
{
    const Einlesen faelle[] = {
        {"append a document", 103, kDemo},
        {"smartwork import", 107, kDaten + QStringLiteral("/exchange/bohrungen.txt")},
        {"BPT import", 810, kDaten + QStringLiteral("/exchange/B1.bpt")},
    };
    for (const Einlesen& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(QFile::exists(f.datei));
        // A document with content of its own, loaded and saved.
        QString name = kDemo;
        ASSERT_TRUE(kzqdateiladen(false, true, true, false, name));
        dokumentname = name;
        ASSERT_TRUE(rueckgaengig && rueckgaengig->binaktiv());
        const QByteArray vorher = dokumentbytes();
        const int profilevorher = anzbohrprofile;
        const int schritte = rueckgaengig->anzahlundo();

        allesbejahen(f.datei);
        befehlausfuehren(f.befehl);
        platform::clearResponders();
        ASSERT_FALSE(dokumentbytes() == vorher) << "the command read the file";
        EXPECT_GE(anzbohrprofile, 1);
        EXPECT_EQ(rueckgaengig->anzahlundo(), schritte + 1) << "one undo step";

        befehlausfuehren(201);
        EXPECT_EQ(anzbohrprofile, profilevorher);
        EXPECT_TRUE(dokumentbytes() == vorher) << "undo gives the document back";
    }
}

// An append whose file cannot be read gives the document back as it was:
// it leaves no undo step, and the steps before it stay.
TEST_F(Importrueckgaengig, AnAppendThatFailsLeavesNoUndoStep)
{
    QString name = kDemo;
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, name));
    dokumentname = name;
    // One edit with its step before the append.
    const double rand = rechterrand;
    rueckgaengig->undospeichern(true);
    ASSERT_EQ(rueckgaengig->anzahlundo(), 1);
    rechterrand = rand + 10;
    const QByteArray vorher = dokumentbytes();
    allesbejahen(kDaten + QStringLiteral("/app/malformed/buchstaben_statt_zahl.kzq"));
    befehlausfuehren(103);
    platform::clearResponders();
    EXPECT_TRUE(dokumentbytes() == vorher);
    EXPECT_EQ(rueckgaengig->anzahlundo(), 1);
    befehlausfuehren(201);
    EXPECT_EQ(rechterrand, rand) << "the edit's step is the newest";
}
