#pragma once
// Services of higher layers that the file routines need: the translation of
// dialog texts, the program's message box and the picture formats switched
// on. base/ sits below those layers, so they register these at start-up;
// until then the defaults apply (German, nothing translated, the platform's
// message box, neither PDF nor DXF/DWG pictures).
#include <QString>
#include <functional>

/// What the translation layer offers.
struct TranslationServices {
    std::function<QString(const QString&)> dialogText; ///< translates a dialog text
    std::function<bool()> dialogTextsTranslated;       ///< a translator exists and translates dialog texts
    std::function<int()> language;                     ///< active language (HelpLanguage values)
};

/// Languages as the translation layer numbers them.
enum HelpLanguage : int { SpracheDeutsch = 1, SpracheEnglisch = 2, SpracheSpanisch = 3, SpracheRussisch = 4 };

/// Registers the translation services (missing members keep their defaults).
void setTranslationServices(TranslationServices services);
/// A dialog text in the active language.
QString dialogText(const QString& german);
/// True when a translator exists and dialog texts are translated.
bool dialogTextsTranslated();
/// The active language (SpracheDeutsch when no translator is registered).
int activeLanguage();

/// The program's message box: title, "|"-ended lines, "|"-ended buttons,
/// flags (bit 0: nothing is translated) and the default button; returns the
/// number of the pressed button.
using ProgramMessageBox = std::function<int(const QString& titel, const QString& text, const QString& knoepfe,
                                            int flags, int vorgabe)>;
/// Registers the program's message box (the dialogs layer's meldungsbox).
void setProgramMessageBox(ProgramMessageBox box);
/// Shows the program's message box, or the platform's one while none is registered.
int programMessageBox(const QString& titel, const QString& text, const QString& knoepfe, int flags,
                      int vorgabe);

/// The picture formats that can be placed on the sheet beyond the raster ones.
struct PictureFormats {
    bool pdf = false;    ///< PDF pages
    bool dxfDwg = false; ///< DXF and DWG drawings
};
/// Registers where the switches are read (they belong to the start-up state).
void setPictureFormatSource(std::function<PictureFormats()> source);
PictureFormats pictureFormats();
