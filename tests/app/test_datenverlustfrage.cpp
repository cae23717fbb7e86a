// The exit question would discard an unsaved document with its default
// answer. While a builder dialog is open the program's message box answers
// other questions with their default without showing them; this one must be
// asked, on top of the open dialog.
#include "app/befehl.h"
#include "app/shell.h"
#include "cad/kopfeditor.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/editorprogramm.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Datenverlustfrage, TheExitQuestionIsAskedWhileABuilderDialogIsOpen)
{
    keindokument = false;
    datengesichert = false;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Offen"));
    d.add(0, 0, QStringLiteral("Text"), 1);
    d.add(0, 30, QStringLiteral("OK"), 8);
    bool darf = true;
    platform::queueResponder([&](platform::ModalRequest&) {
        darf = beendenerlaubt();
        return 1;
    });
    QString gefragt;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        EXPECT_TRUE(mydiagibu->binaktiv());
        gefragt = r.text;
        return 2; // "nein"
    });
    d.doit();
    EXPECT_FALSE(darf) << "not answered by its default";
    EXPECT_EQ(gefragt, QStringLiteral("Profildaten noch nicht gesichert !\nWollen Sie wirklich abbrechen ?"));
    EXPECT_EQ(platform::pendingResponders(), 0);
    keindokument = true;
    datengesichert = true;
}

// The exit question used to fold the title block into its first line: with
// only the title block changed it said the profile data were unsaved. It
// names the document's data and the title block apart, each when unsaved.
TEST(Datenverlustfrage, TheExitQuestionNamesTheProfileDataAndTheTitleBlockApart)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    const QString datei = platform::newTestFolder() + QStringLiteral("demo.kzq");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"), datei));
    programmstarten({datei});
    ASSERT_FALSE(keindokument);
    const QString profil = QStringLiteral("Profildaten noch nicht gesichert !");
    const QString kopf = QStringLiteral("Kopfdaten  noch  nicht gesichert !");
    const QString frage = QStringLiteral("Wollen Sie wirklich abbrechen ?");
    struct Fall {
        const char* name;
        bool dokument;  ///< the document's own flag says unsaved
        bool zeichnung; ///< the free drawing is unsaved
        bool kopfdaten; ///< the title block is unsaved
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"all saved", false, false, false, {frage}},
        {"document", true, false, false, {profil, frage}},
        {"free drawing", false, true, false, {profil, frage}},
        {"title block only", false, false, true, {kopf, frage}},
        {"document and title block", true, false, true, {profil, kopf, frage}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        datengesichert = !f.dokument;
        mincad->objektesave = !f.zeichnung;
        kopfcad->objektesave = !f.kopfdaten;
        if (f.zeichnung)
            mincad->CObjektliste.addline(editorprogramm::linienwerte(10, 95, 20, 98));
        if (f.kopfdaten)
            kopfcad->CObjektliste.addline(editorprogramm::linienwerte(300, 5, 410, 5));
        QString text, titel;
        platform::queueResponder([&](platform::ModalRequest& r) {
            titel = r.title;
            text = r.text;
            return 2; // "nein"
        });
        EXPECT_FALSE(beendenerlaubt());
        EXPECT_EQ(titel, QStringLiteral("Bestätigen"));
        EXPECT_EQ(text, f.zeilen.join(QLatin1Char('\n')));
        mincad->CObjektliste.Clear();
        kopfcad->CObjektliste.Clear();
    }
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    programmabbauen();
    datengesichert = true;
}
