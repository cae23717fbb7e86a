#pragma once
// A drawing editor of its own for the tests of the editor's operations,
// over the dialog-test kernel: frame 0..100 in both directions on the
// middle of the sheet, equal scales.
#include "cad/editor.h"
#include "tests/cad/objektdialogtest.h"

#include <memory>

namespace editortest
{

class EditorTest : public objektdialogtest::DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ed = std::make_unique<tmincad>(QStringLiteral("Editortest"), 3);
        ed->xpa = ed->ypa = 0.05;
        ed->xpb = ed->ypb = 0.95;
        ed->xma = ed->yma = 0;
        ed->xmb = ed->ymb = 100;
        ed->mx_mx = ed->my_my = 1;
    }
    void TearDown() override
    {
        ed.reset();
        DialogTest::TearDown();
    }

    std::unique_ptr<tmincad> ed; ///< the editor under test
};

} // namespace editortest
