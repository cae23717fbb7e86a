/*
 * Stores callbacks for translation, message boxes and picture formats, so that code here need not
 * know who provides them. The setters replace the stored callbacks, and the other functions look
 * them up at each call. Until one is set, texts stay German, the platform's message box appears
 * and the picture formats are empty.
 */
#include "base/dateihaken.h"

#include "platform/messagebox.h"

#include <QStringList>
#include <cstdlib>

namespace
{

TranslationServices& translation()
{
    // Built on first use, so a setter may run even during another file's static initialisation.
    static TranslationServices s;
    return s;
}

ProgramMessageBox& messageBoxHook()
{
    static ProgramMessageBox box;
    return box;
}

std::function<PictureFormats()>& pictureSource()
{
    static std::function<PictureFormats()> source;
    return source;
}

// "a|b|" gives a and b: the parts ended by "|".
QStringList endedParts(const QString& text)
{
    // Text after the last "|" is dropped: "a|b" yields only a, an empty text nothing.
    QStringList parts = text.split(QLatin1Char('|'));
    parts.removeLast();
    return parts;
}

} // namespace

void setTranslationServices(TranslationServices services) { translation() = std::move(services); }

QString dialogText(const QString& german)
{
    return translation().dialogText ? translation().dialogText(german) : german;
}

bool dialogTextsTranslated()
{
    return translation().dialogTextsTranslated ? translation().dialogTextsTranslated() : false;
}

int activeLanguage() { return translation().language ? translation().language() : SpracheDeutsch; }

void setProgramMessageBox(ProgramMessageBox box) { messageBoxHook() = std::move(box); }

int programMessageBox(const QString& titel, const QString& text, const QString& knoepfe, int flags,
                      int vorgabe)
{
    if (messageBoxHook())
        return messageBoxHook()(titel, text, knoepfe, flags, vorgabe);
    // Without a hook, flags has no effect and empty lines vanish: "a||b|" shows a directly above
    // b.
    QStringList lines = endedParts(text);
    lines.removeAll(QString());
    return platform::messageBox(titel, lines.join(QLatin1Char('\n')), endedParts(knoepfe), std::abs(vorgabe),
                                1);
}

void setPictureFormatSource(std::function<PictureFormats()> source) { pictureSource() = std::move(source); }

PictureFormats pictureFormats() { return pictureSource() ? pictureSource()() : PictureFormats{}; }
