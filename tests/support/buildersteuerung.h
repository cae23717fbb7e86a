#pragma once
// Finding a control of the open builder dialog by its text, for responders.
#include "dialogs/diajobu.h"

#include <QString>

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
