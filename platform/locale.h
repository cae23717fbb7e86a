#pragma once
// The system's default language as the program's logic knows it: a Windows
// language identifier (primary language in the low 10 bits, sub-language
// above), so that the tests for "German system" and "West-European system"
// keep their numbers. Tests install a fixed language, as they do for the
// screen metrics.
#include <QString>

namespace platform
{

/// Language identifier of the system's default locale (1031 German in
/// Germany, 1033 English in the USA, ...); primary language 0x7f for a
/// language the program does not know.
int systemLanguageId();
/// The system's name of its default language (at most 100 characters).
QString systemLanguageName();
/// Installs a fixed language identifier (tests); 0 returns to the system's.
void setSystemLanguageIdForTests(int id);

/// The language of the program's texts ("de", "en", "es", "ru"): Qt's own
/// texts (the file dialog's columns, standard buttons) follow it through
/// the translations that Qt ships, and the file types the file dialog
/// names through the language of Qt's default locale (whose territory
/// stays the system's). English is Qt's own language; an empty language
/// gives the system's locale back.
void setUserInterfaceLanguage(const QString& language);

} // namespace platform
