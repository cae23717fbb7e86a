// The demo document drawn before and after a text-size change (504) and a
// terrain-line change (507), both made through the dispatcher, against
// text-trace goldens.
#include "app/befehl.h"
#include "app/shell.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/goldentrace.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

void klicke(std::function<void(platform::TemplateDialog&)> tun)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        tun(*static_cast<platform::TemplateDialog*>(r.object));
        return 0;
    });
}

} // namespace

TEST(EinstellungenGolden, DemoBeforeAndAfterTextSizeAndTerrainLine)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_FALSE(keindokument);
    const QString vorher = szenentrace();
    expectgoldentrace(QStringLiteral("app"), QStringLiteral("einstellungen_demo_vorher"), vorher);

    // Captions 4 mm; terrain line on, 2 units to the left, 1 to the right.
    klicke([](platform::TemplateDialog& w) {
        w.typeText(104, QStringLiteral("4"));
        w.click(120);
    });
    befehlausfuehren(504);
    klicke([](platform::TemplateDialog& w) {
        if (!w.isChecked(101))
            w.click(101);
        w.typeText(103, QStringLiteral("2"));
        w.typeText(105, QStringLiteral("1"));
        w.click(106);
    });
    befehlausfuehren(507);
    const QString nachher = szenentrace();
    EXPECT_NE(nachher, vorher);
    expectgoldentrace(QStringLiteral("app"), QStringLiteral("einstellungen_demo_nachher"), nachher);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    programmabbauen();
}
