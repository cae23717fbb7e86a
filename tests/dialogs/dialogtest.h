#pragma once
// Shared set-up of the dialog tests: fixed screen metrics and base units,
// no text measuring unless a test asks for it, and no responder left over.
#include "base/globale.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"

#include <gtest/gtest.h>

namespace dialogtest
{

/// The dialog behind a template-dialog request.
inline platform::TemplateDialog& dlg(platform::ModalRequest& r)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<platform::TemplateDialog*>(r.object);
}

/// Installs the base units (screen metrics and the program's capped copy).
inline void basiseinheiten(int x, int y)
{
    platform::ScreenMetrics m;
    m.dialogBaseWidth = x;
    m.dialogBaseHeight = y;
    platform::setScreenMetrics(m);
    holedialogeinheiten();
}

/// Records the message boxes a test answers: title and text.
struct Meldung {
    QString titel;
    QString text;
};

/// Queues a responder for one message box that records it and presses OK.
inline void meldungerwarten(std::vector<Meldung>& protokoll)
{
    platform::queueResponder([&protokoll](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
        protokoll.push_back({r.title, r.text});
        return 1;
    });
}

class DialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        basiseinheiten(8, 16);
        platform::setDialogTextMeasureForTests(nullptr);
        dateidialogaktiv = false;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        platform::resetDialogTextMeasure();
        basiseinheiten(8, 16);
    }
};

} // namespace dialogtest
