#include "platform/colordialog.h"

#include "platform/modal.h"

#include <QColorDialog>

namespace platform
{

bool runColorDialog(ColorDialogRequest& request)
{
    ColorDialogRequest working = request;
    ModalRequest modal;
    modal.kind = ModalKind::ColorDialog;
    working.caption = dialogText(request.caption);
    modal.title = working.caption;
    modal.object = &working;
    const int result = runModal(
        modal,
        [&working]() {
            for (int i = 0; i < 16; ++i)
                QColorDialog::setCustomColor(i, QColor::fromRgb(working.custom[size_t(i)]));
            const QColor c = QColorDialog::getColor(QColor::fromRgb(working.rgb), nullptr, working.caption);
            for (int i = 0; i < 16; ++i)
                working.custom[size_t(i)] = QColorDialog::customColor(i).rgb() & 0xFFFFFFu;
            if (!c.isValid())
                return 0;
            working.rgb = c.rgb() & 0xFFFFFFu;
            return 1;
        },
        0);
    // The custom colours are the dialog's own: colours the user added stay,
    // whether a colour was then chosen or not.
    request.custom = working.custom;
    if (result == 0)
        return false;
    request = working;
    return true;
}

} // namespace platform
