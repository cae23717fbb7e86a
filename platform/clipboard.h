#pragma once
// The system clipboard: plain text, the program's private block format and a
// signal when the clipboard changes; pictures (a metafile with a PNG). Writes report whether the data really
// arrived on the clipboard.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace platform
{

/// MIME type of the program's private value blocks (Windows-1252 bytes,
/// CR LF after every line, a closing zero byte).
inline constexpr char kBlockMimeType[] = "application/x-vrd-quor-block";

/// Puts plain text on the clipboard; false when the clipboard did not take it.
bool clipboardSetText(const QString& text);
/// True when the clipboard holds plain text.
bool clipboardHasText();
/// The plain text on the clipboard (empty when there is none).
QString clipboardText();

/// Puts a private block on the clipboard (replacing everything on it);
/// false when the clipboard did not take it.
bool clipboardSetBlock(const QByteArray& bytes);
/// True when the clipboard holds a private block.
bool clipboardHasBlock();
/// The bytes of the private block, or nothing when there is none.
std::optional<QByteArray> clipboardBlock();

/// Puts a picture on the clipboard (replacing everything on it): the
/// enhanced metafile under "image/emf" and "image/x-emf", and a PNG of the
/// same picture for programs that cannot read EMF. False when the clipboard
/// did not take it.
bool clipboardSetPicture(const QByteArray& emf, const QByteArray& png);
/// The metafile bytes on the clipboard (empty when there are none).
QByteArray clipboardPictureEmf();
/// The PNG bytes on the clipboard (empty when there are none).
QByteArray clipboardPicturePng();

/// Calls `listener` whenever the clipboard changes (by this or any other
/// program); returns a number for removeClipboardListener.
int addClipboardListener(std::function<void()> listener);
void removeClipboardListener(int id);

/// Tests: makes every clipboard write fail as a refused clipboard would.
void setClipboardWritesFailForTests(bool fail);

} // namespace platform
