#pragma once
// How the controls and the clipboard buffer reach the translator. The
// program installs the translator's routines here at start-up; until then
// (and in tests that install nothing) every text stays German.
#include <QString>
#include <functional>

/// Languages as the translator numbers them.
enum Sprache : int {
    SPRACHE_DEUTSCH = 1,
    SPRACHE_ENGLISCH = 2,
    SPRACHE_SPANISCH = 3,
    SPRACHE_RUSSISCH = 4,
};

/// The translator's routines that the controls use.
struct Sprachdienste {
    /// Translation of a German text into one language (2, 3 or 4).
    std::function<QString(const QString& deutsch, int sprache)> uebersetze;
    /// A dialog text in the chosen language, known phrases of at least five
    /// characters inside it replaced too.
    std::function<QString(const QString& text)> dialogtext;
    /// A dialog text in the chosen language when the whole text is a known entry.
    std::function<QString(const QString& text)> ganzerdialogtext;
    /// The language the translator reports as active (1..4).
    std::function<int()> aktivesprache;
    /// True when a Spanish or a Russian table is available.
    std::function<bool()> spanischoderrussisch;
    /// True when dialog texts are shown translated.
    std::function<bool()> dialogtexteuebersetzt;
};

/// The routines in force (all empty until the program installs them).
Sprachdienste& sprachdienste();

/// Translation of `deutsch` into `sprache`; the text itself without a translator.
QString uebersetzein(const QString& deutsch, int sprache);
/// `text` as a dialog text of the chosen language (through the file
/// routines' translation service when no routine is installed here).
QString alsdialogtext(const QString& text);
/// `text` translated as a whole dialog text; unchanged without a translator.
QString alsganzerdialogtext(const QString& text);
/// Which of the four texts of a control is shown now: with Spanish or Russian
/// tables the active language, else English when dialog texts are
/// translated, else German.
int tooltipsprache();
