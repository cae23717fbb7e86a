#pragma once
// The colour dialog as every caller of the program opens it: one colour
// with the 16 custom colours shared by all colour dialogs, and the text
// block in which those custom colours are stored in the settings file and
// the custom-colour files.
#include <QString>
#include <QtGlobal>

#include <array>

class TextFileReader;
class TextFileWriter;

/// Number of custom colours of the colour dialog.
constexpr int kEigenefarben = 16;

/// The custom colours handed to every colour dialog, as colour values with
/// red in the low byte, then green, then blue.
extern std::array<quint32, kEigenefarben> eigenefarben;

/// The 16 factory custom colours, orange (255, 156, 0) first.
void initeigenefarben();

/// The colour dialog on (r, g, b), captioned "Farbe: " + the name translated
/// as a dialog text; with `ohnetitel` not 0 the dialog keeps its own caption.
/// True on OK, when the bytes hold the chosen colour.
bool farbdialog(quint8& r, quint8& g, quint8& b, const QString& name, int ohnetitel);
/// As farbdialog, but the caption names the colour only when `name` is not
/// empty.
bool farbdialog2(quint8& r, quint8& g, quint8& b, const QString& name, int ohnetitel);
/// The colour dialog with the caption as given (empty: the dialog's own).
bool farbdialogmitkopf(quint8& r, quint8& g, quint8& b, const QString& kopf);

/// A colour value (red in the low byte) from its three bytes, and back.
quint32 farbwert(quint8 r, quint8 g, quint8 b);
void farbbytes(quint32 wert, quint8& r, quint8& g, quint8& b);

/// Writes the custom-colour block: the line "15", then the 16 colours as
/// decimal colour values.
void schreibeeigenefarben(TextFileWriter& datei);
/// Reads a custom-colour block into the custom colours. The first line is
/// the last index k; k + 1 colours follow (those beyond the 16th are read
/// and dropped), then the lines of the indices k + 1 to 15 are skipped. A
/// damaged block sets the reader's error and changes no custom colour.
bool lieseigenefarben(TextFileReader& datei);
