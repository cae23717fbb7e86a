#pragma once
// What a dialog that Qt shows for real (a file dialog, the page set-up form)
// shows while a command runs: looked at once it is up, then cancelled.
#include "platform/testsupport.h"

#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

/// The texts of the real dialog `befehl` opens. Builder dialogs before it
/// are answered by the responders `befehl` queues, those after it by the
/// ones `danach` queues once it is up (a queued responder would answer it
/// too). Empty when no such dialog came up.
inline QStringList gezeigterdialog(const std::function<void()>& befehl,
                                   const std::function<void()>& danach = {})
{
    platform::resumeModalLoopsForTests();
    auto texte = std::make_shared<QStringList>();
    auto versuche = std::make_shared<int>(500);
    auto ansehen = std::make_shared<std::function<void()>>();
    *ansehen = [texte, versuche, danach, weak = std::weak_ptr<std::function<void()>>(ansehen)] {
        if (*versuche <= 0)
            return;
        --*versuche;
        *texte = platform::shownTextsOfModalDialog();
        if (!texte->isEmpty()) {
            if (danach)
                danach();
            platform::cancelModalDialog();
        } else if (const auto weiter = weak.lock())
            QTimer::singleShot(10, [weiter] { (*weiter)(); });
    };
    QTimer::singleShot(0, [weak = std::weak_ptr<std::function<void()>>(ansehen)] {
        if (const auto a = weak.lock())
            (*a)();
    });
    platform::setTestMode(false);
    befehl();
    platform::setTestMode(true);
    *versuche = 0;
    return *texte;
}
