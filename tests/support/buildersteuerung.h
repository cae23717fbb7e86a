#pragma once
// Finding a control of the open builder dialog by its text, and responders
// that click one.
#include "dialogs/diajobu.h"
#include "tests/support/dialogantworten.h"

#include <QString>
#include <functional>

/// The number (1-based) of the first control of the main builder whose text
/// is `text`; 0 when there is none. Its command id is 100 + the number.
inline int buildersteuerung(const QString& text)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri == text)
            return i;
    return 0;
}

/// As buildersteuerung, with blanks at both ends of the texts left aside.
inline int buildersteuerungohneblanks(const QString& text)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
            return i;
    return 0;
}

/// As buildersteuerung; a text that no control has fails the test.
inline int buildersteuerungerwartet(const QString& text)
{
    const int n = buildersteuerung(text);
    if (n == 0)
        ADD_FAILURE() << "no control " << text.toStdString();
    return n;
}

/// Queues a responder that clicks control n (1-based) of the next builder
/// dialog, such as an entry of a selection dialog, after `vorher` has done
/// its part.
inline void buildereintrag(int n, std::function<void(platform::TemplateDialog&)> vorher = {})
{
    antwort::imDialog([n, vorher](platform::TemplateDialog& d) {
        if (vorher)
            vorher(d);
        EXPECT_TRUE(d.click(100 + n)) << n;
    });
}

/// Queues a responder that clicks the control of the next builder dialog
/// whose text is `text`, blanks at both ends aside, after `vorher` has done
/// its part.
inline void builderknopf(const QString& text, std::function<void(platform::TemplateDialog&)> vorher = {})
{
    antwort::imDialog([text, vorher](platform::TemplateDialog& d) {
        if (vorher)
            vorher(d);
        const int n = buildersteuerungohneblanks(text);
        ASSERT_NE(n, 0) << text.toStdString();
        EXPECT_TRUE(d.click(100 + n)) << text.toStdString();
    });
}
