// Every dialog starts with its controls enabled as its own enable rules say:
// the engine applies the rules only when a check box or list changes, so a
// dialog that left its starting state unset showed a field enabled that its
// rule disables (the size of a normal line in the drawing editor's pens
// dialog) until the first click, and a value typed there was dropped.
#include "app/shell.h"
#include "legends/cptlegende.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/editorprogramm.h"

#include <QSet>
#include <gtest/gtest.h>

namespace
{

class Dialogregeln : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(rundgang::demoladen());
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
};

} // namespace

TEST_F(Dialogregeln, EveryDialogOfTheCommandsStartsAsItsEnableRulesSay)
{
    QStringList fehler;
    QSet<QString> gemeldet;
    int dialoge = 0;
    rundgang::rundgang([&](const rundgang::Station& s, platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return;
        ++dialoge;
        for (const QString& f : rundgang::regelwidrig(*static_cast<const platform::TemplateDialog*>(r.object)))
            if (!gemeldet.contains(f)) {
                gemeldet.insert(f);
                fehler << s.weg() + QStringLiteral(": ") + f;
            }
    });
    EXPECT_GT(dialoge, 100) << "the walk reaches the dialogs behind the commands";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults (command > button: dialog: fault):\n"
                                  << fehler.join(QLatin1Char('\n')).toStdString();
}

// A control that starts disabled by its rule is read as its dialog reads a
// disabled control; where that would drop a value the user never touched,
// the dialog keeps the value: the qc legend's "qc-Werte eintragen" while
// consistency is off, the grid file's name prefix while no names are
// written.
TEST_F(Dialogregeln, ControlsThatStartDisabledKeepTheirValues)
{
    ASSERT_TRUE(cptlegende);
    cptlegende->konsistenzverwenden = 6;
    cptlegende->qc_werte_eintragen = 5;
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(d.title(), QStringLiteral("Spitzenwiderstand qc einstellen"));
        const int qcw = antwort::steuerung(d, QStringLiteral("qc-Werte eintragen"));
        EXPECT_TRUE(d.isChecked(qcw));
        EXPECT_FALSE(d.isEnabled(qcw)) << "consistency is off";
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
        return 0;
    });
    EXPECT_TRUE(cptlegende->cpteinstellen());
    EXPECT_EQ(cptlegende->qc_werte_eintragen, 5);
}
