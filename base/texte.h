#pragma once
// Small text routines shared by the file readers, the printed lists and the
// path displays: delimited fields, fixed-width columns, marked parts, word
// search, path shortening and the repair of UTF-8 read as ANSI. All are
// plain functions without state.
#include <QChar>
#include <QString>
#include <QStringList>

/// The text padded on the right with blanks to exactly n characters, or cut
/// to its first n characters; empty for n <= 0.
QString strauffuellen(const QString& text, int n);

/// What a dialog's text field gives back when it was filled with `alt` cut
/// or padded to n characters: a longer stored text that the user left as
/// shown keeps its whole length (a field left as shown gives the stored
/// text back unchanged); anything typed is taken as typed.
QString unveraendertbehalten(const QString& feld, const QString& alt, int n);
/// True when the field still shows `alt` as it was filled in (cut or
/// padded to n characters; trailing blanks do not count).
bool alsgezeigtgelassen(const QString& feld, const QString& alt, int n);

/// Field n (1-based) of the text split at the delimiter. A text without the
/// delimiter is returned whole whatever n is; empty fields count (a text
/// ending with the delimiter has an empty last field); no field n gives "".
QString getteilstring(const QString& text, int n, QChar trenner);

/// The parts of the text between runs of blanks and tabs, none empty (the
/// text split at "[ \t]+" with empty parts skipped).
QStringList blanktabgetrennt(const QString& text);

/// The text as one field of a TAB-separated line: every TAB becomes a
/// blank, so that the field cannot split when the line is read back.
QString ohnetabulator(const QString& text);

/// How often the character occurs in the text.
int zaehlezeichen(QChar zeichen, const QString& text);

/// The text without the part from the first c1 to the first c2 (both
/// included); unchanged unless the first c1 stands before the first c2.
QString loeschebereich(const QString& text, QChar c1, QChar c2);

/// The text without the part from the first to the second c (both included);
/// unchanged when c occurs less than twice.
QString loeschemarkiert(const QString& text, QChar c);

/// The text between the first and the second c; empty when c occurs less than
/// twice.
QString holemarkiert(const QString& text, QChar c);

/// 1-based position of the word in the text when it stands there as a word
/// of its own (next to blanks or the characters ' ( ) , / ;) or inside a
/// longer identifier; 0 otherwise or when the word is no identifier. Only
/// the first occurrence is looked at. The flag has no effect.
int suchewort(const QString& wort, const QString& text, bool schalter = false);

/// For a path of at least 4 characters: the path up to and including the
/// last separator that stands before its last character (the parent of a
/// folder path ending in a separator); otherwise the path unchanged. Both
/// "\" and "/" count as separators.
QString elternverzeichnis(const QString& pfad);

/// The path shortened for display to at most `maximum` characters by
/// replacing leading folders with "...", then dropping the drive and the
/// folders; in the end only the file name may remain (even when longer).
/// Works with "\" paths and, for paths without any "\", with "/" paths.
QString kuerzepfad(const QString& pfad, int maximum);

/// True when the text, converted to Windows-1252 bytes, is valid UTF-8 with
/// at least one multi-byte sequence (plain ASCII gives false). A text with a
/// character that has no Windows-1252 byte gives false.
bool istutf8(const QString& text);

/// The UTF-8 decoding of the text's Windows-1252 bytes when `istutf8` holds;
/// otherwise the text unchanged. Repairs a UTF-8 line read as ANSI and
/// leaves any other text as it is.
QString utf8zuunicode(const QString& text);

/// True when the text is an identifier: a letter or "_" first, then letters,
/// digits and "_".
bool isIdentifier(const QString& text);

/// The text without leading and trailing blanks and control characters.
QString trimBlanksAndControls(const QString& text);
