// The exit question would discard an unsaved document with its default
// answer. While a builder dialog is open the program's message box answers
// other questions with their default without showing them; this one must be
// asked, on top of the open dialog.
#include "app/shell.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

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
