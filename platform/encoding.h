#pragma once
// Code-page conversion for the files the program exchanges with Windows
// installations: Windows-1252 ("ANSI") and CP850 ("OEM"). Qt 6 offers
// neither without ICU, so the tables are our own.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

/// Decodes Windows-1252 bytes; the five unassigned bytes map to the control
/// characters of the same number, as Windows does.
QString fromCp1252(QByteArrayView bytes);
/// Encodes to Windows-1252; characters without a byte become '?'.
QByteArray toCp1252(const QString& text);
/// True when every character of the text has a Windows-1252 byte, so that
/// `toCp1252` loses nothing.
bool fitsCp1252(const QString& text);
/// `toCp1252(text)` appended to `bytes`.
void appendCp1252(QByteArray& bytes, const QString& text);
/// `toCp1252(text)` written to `ziel`, which has room for text.size() bytes.
void writeCp1252(const QString& text, char* ziel);
/// Decodes CP850 bytes.
QString fromCp850(QByteArrayView bytes);
/// Encodes to CP850; characters without a byte become '?'.
QByteArray toCp850(const QString& text);
/// `toCp850(text)` appended to `bytes`.
void appendCp850(QByteArray& bytes, const QString& text);
/// `toCp850(text)` written to `ziel`, which has room for text.size() bytes.
void writeCp850(const QString& text, char* ziel);
/// True when the bytes are well-formed UTF-8.
bool isValidUtf8(const QByteArray& bytes);

} // namespace platform
