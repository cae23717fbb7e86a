#pragma once
// Arithmetic expressions in number fields: every number edit of the dialogs
// accepts "2*3,5", "wurzel(16)", "sin(30)", "$ff" and the like. The
// evaluator rewrites the text step by step (hexadecimal numbers, groups in
// parentheses, reciprocals, then one operator after the other) until one
// number is left; every intermediate value carries 15 significant digits.
// The decimal point of the expression is the locale's separator
// (`systemdezimalzeichen`); "." and "," are both accepted as it.
#include <QString>
#include <QtGlobal>

/// Evaluates the expression and writes the value with the given decimals
/// (at most 18) and the locale's separator into `ergebnis`; an expression
/// that cannot be evaluated gives an empty `ergebnis`, and with `warnen`
/// a "Warnung" box that names it. Returns true when a value came back.
bool berechneausdruck(const QString& text, quint8 nachkommastellen, bool warnen, QString& ergebnis);

/// Reads the text as a plain number or, failing that, as an expression.
/// False when it is neither; `wert` is then set to 0 when `nullsetzen` is
/// given, else left unchanged.
bool ausdruckzudouble(const QString& text, double& wert, bool nullsetzen);

/// The evaluation without any message: the value text, or empty on failure.
/// `normalisiert` receives the text after the separators were unified (the
/// text the warning shows).
QString evaluateExpression(const QString& text, int nachkommastellen, QString* normalisiert = nullptr);
