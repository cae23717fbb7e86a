/*
 * Builds a QMessageBox from the caller's labels and hands it to runModal() as the show callback,
 * so a queued responder can answer from the request without the box being built.
 */
#include "platform/messagebox.h"

#include "platform/modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

int messageBox(const QString& title, const QString& text, const QStringList& buttons, int defaultButton,
               int escapeResult, MessageIcon icon)
{
    ModalRequest request;
    request.kind = ModalKind::MessageBox;
    request.title = title;
    request.text = text;
    request.buttons = buttons;
    // The lambda captures by reference, which holds because runModal() calls it before returning.
    return runModal(
        request,
        [&]() {
            QMessageBox box(QApplication::activeWindow());
            box.setWindowTitle(title);
            box.setText(text);
            switch (icon) {
            case MessageIcon::None:
                break;
            case MessageIcon::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MessageIcon::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MessageIcon::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case MessageIcon::Question:
                box.setIcon(QMessageBox::Question);
                break;
            }
            QList<QAbstractButton*> pushButtons;
            for (int i = 0; i < buttons.size(); ++i) {
                QPushButton* b = box.addButton(buttons[i], QMessageBox::ActionRole);
                pushButtons.append(b);
                // defaultButton counts from 1: 2 picks buttons[1], while 0 matches no button and
                // leaves the choice to Qt.
                if (i + 1 == defaultButton)
                    box.setDefaultButton(b);
            }
            if (buttons.isEmpty())
                box.setStandardButtons(QMessageBox::NoButton);
            box.exec();
            // indexOf() gives -1 when no button was clicked or the clicked one is not in the list,
            // and that becomes escapeResult; a click on the second label has index 1 and returns
            // 2.
            const int index = pushButtons.indexOf(box.clickedButton());
            return index >= 0 ? index + 1 : escapeResult;
        },
        escapeResult);
}

} // namespace platform
