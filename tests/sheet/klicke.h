#pragma once
// A responder for the polygon tests: a click on a labelled button of the
// next record dialog or message box.
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QStringList>
#include <gtest/gtest.h>

/// Queues a click on the button labelled `text` (blanks and the mnemonic
/// ignored) of the next dialog or message box; `gesehen` receives the
/// texts the dialog showed.
inline void klicke(const QString& text, QStringList* gesehen = nullptr)
{
    platform::queueResponder([text, gesehen](platform::ModalRequest& r) {
        auto* dlg = static_cast<platform::TemplateDialog*>(r.object);
        auto passt = [&text](QString s) { return s.remove(QLatin1Char('&')).trimmed() == text; };
        int id = 0;
        if (mydiajobu->binaktiv()) {
            for (int i = 1; i <= mydiajobu->getanza(); ++i) {
                if (gesehen)
                    *gesehen << mydiajobu->control(i).stri;
                if (!id && passt(mydiajobu->control(i).stri))
                    id = 100 + i;
            }
        } else {
            for (int i = 1; i <= dialog->anz; ++i) {
                if (gesehen)
                    *gesehen << dialog->a[size_t(i)].stri;
                if (!id && passt(dialog->a[size_t(i)].stri))
                    id = 100 + i;
            }
        }
        EXPECT_NE(id, 0) << "no button " << text.toStdString();
        dlg->click(id);
        return 0;
    });
}
