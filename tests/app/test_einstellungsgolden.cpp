// The demo document drawn before and after a text-size change (504) and a
// terrain-line change (507), both made through the dispatcher, against
// text-trace goldens (QUOR_UPDATE_GOLDENS=1 rewrites them).
#include "app/befehl.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

// Draws the whole document into a text trace and returns it. The device is hooked in only for this
// one drawing, so each call gives a trace of its own that can be compared with another.
QString zeichnen()
{
    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    plotgeraet = int(OutputDevice::TextTrace);
    const bool gezeichnet = allesplotten(QString(), true);
    // `trace` is a local, so its pointer is taken out of the kernel before the function returns.
    plotgeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    EXPECT_TRUE(gezeichnet);
    return trace.text();
}

// A failed ASSERT here leaves only this helper; the calling test runs on.
void expectGolden(const QString& name, const QString& text)
{
    const QString pfad = QStringLiteral(QUOR_TEST_DATA_DIR "/app/") + name + QStringLiteral(".trace");
    QFile f(pfad);
    // In update mode nothing is compared: the text just drawn becomes the golden.
    if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden " << pfad.toStdString();
    EXPECT_TRUE(QString::fromUtf8(f.readAll()) == text) << "trace differs from " << pfad.toStdString();
}

// Must be called before the command that opens the dialog, since the responder waits in a queue.
// `tun` is captured by copy because it runs after this function has returned. The cast is
// unchecked, so the next modal request has to be a template dialog.
void klicke(std::function<void(platform::TemplateDialog&)> tun)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        tun(*static_cast<platform::TemplateDialog*>(r.object));
        return 0;
    });
}

} // namespace

TEST(Einstellungsgolden, DemoBeforeAndAfterTextSizeAndTerrainLine)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_FALSE(keindokument);
    const QString vorher = zeichnen();
    expectGolden(QStringLiteral("einstellungen_demo_vorher"), vorher);

    // Captions 4 mm; terrain line on, 2 units to the left, 1 to the right.
    klicke([](platform::TemplateDialog& w) {
        w.typeText(104, QStringLiteral("4"));
        w.click(120);
    });
    befehlausfuehren(504);
    klicke([](platform::TemplateDialog& w) {
        // A click toggles the box, so it is clicked only when off.
        if (!w.isChecked(101))
            w.click(101);
        w.typeText(103, QStringLiteral("2"));
        w.typeText(105, QStringLiteral("1"));
        w.click(106);
    });
    befehlausfuehren(507);
    const QString nachher = zeichnen();
    // Holds in update mode too, where the goldens could not show that the two commands had no
    // effect.
    EXPECT_NE(nachher, vorher);
    expectGolden(QStringLiteral("einstellungen_demo_nachher"), nachher);
    // A responder left over would mean that one of the commands opened no dialog.
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    programmabbauen();
}
