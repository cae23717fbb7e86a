#pragma once
// The German words of the translation table, to tell a German or half
// translated text from an English one.
#include "base/translate.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

/// The German words of the shipped table: every word of its German side
/// that its English side never uses (in any case). A shown text that holds
/// one of them is German, or only half translated.
class DeutscheWoerter
{
  public:
    explicit DeutscheWoerter(const ttranslate& t)
    {
        QSet<QString> englisch;
        for (const QString& e : t.english)
            for (const QString& w : woerter(e))
                englisch.insert(w.toLower());
        for (const QString& d : t.deutsch)
            for (const QString& w : woerter(d))
                if (!englisch.contains(w.toLower()))
                    deutsch_.insert(w);
    }
    /// The German words of `text`, in their order.
    QStringList in(const QString& text) const
    {
        QStringList gefunden;
        for (const QString& w : woerter(text))
            if (deutsch_.contains(w))
                gefunden << w;
        return gefunden;
    }

  private:
    /// Words of two letters or more; a mnemonic's "&" is no break.
    static QStringList woerter(const QString& text)
    {
        static const QRegularExpression trenner(QStringLiteral("[^\\p{L}]+"));
        QStringList w = QString(text).remove(QLatin1Char('&')).split(trenner, Qt::SkipEmptyParts);
        w.removeIf([](const QString& x) { return x.size() < 2; });
        return w;
    }
    QSet<QString> deutsch_;
};

/// Whether the texts the program hands to the translator have entries of
/// their own. A text without one is translated, if at all, by replacing the
/// table's words inside it, which leaves the words between them German
/// ("Error beim Lesen der File").
class Eintraege
{
  public:
    explicit Eintraege(const ttranslate& t) : woerter_(t), eintraege_(t.deutsch.begin(), t.deutsch.end()) {}

    /// The lines of `text` ("|" and line ends part them) that hold German
    /// words and have no entry. A line may start with an entry and go on
    /// with a unit, a value or a name without German words ("Abstand [m]:",
    /// "Anzahl = 10", "Bodenprofil: BK 1"); a text that is an entry as a
    /// whole has none.
    QStringList ohneeintrag(const QString& text) const
    {
        QStringList fehlend;
        if (eigen(text))
            return fehlend;
        static const QRegularExpression zeilenende(QStringLiteral("[|\\r\\n]"));
        for (const QString& zeile : text.split(zeilenende, Qt::SkipEmptyParts)) {
            if (woerter_.in(zeile).isEmpty() || zeile.contains(QLatin1Char('/')))
                continue; // no German word, or a file's name
            qsizetype n = zeile.size();
            while (n > 0 && !eigen(zeile.left(n)))
                --n;
            if ((n == 0 || !woerter_.in(zeile.mid(n)).isEmpty()) && !zwischenwerten(zeile))
                fehlend << zeile;
        }
        return fehlend;
    }
    const DeutscheWoerter& woerter() const { return woerter_; }

  private:
    /// A line with values put into it ("Wert außerhalb %1..%2: %3", "Zu
    /// viele Messwerte: 9000 (höchstens 7000)"): each text between the
    /// values is an entry, or holds no German word.
    bool zwischenwerten(const QString& zeile) const
    {
        static const QRegularExpression wert(QStringLiteral(R"x(%\d+|"[^"]*"|\d+(?:[.,]\d+)?)x"));
        if (!zeile.contains(wert))
            return false;
        // The texts between the values, each whole or parted at brackets
        // and colons.
        static const QRegularExpression rand(
            QStringLiteral(R"x(^[\s:;,.()!?=<>\[\]-]+|[\s:;,.()!?=<>\[\]-]+$)x"));
        auto gut = [&](const QString& stueck) {
            return woerter_.in(stueck).isEmpty() || eigen(stueck) || eigen(QString(stueck).remove(rand));
        };
        static const QRegularExpression klammer(QStringLiteral("[():]"));
        for (const QString& stueck : zeile.split(wert)) {
            if (gut(stueck))
                continue;
            for (const QString& teil : stueck.split(klammer))
                if (!gut(teil))
                    return false;
        }
        return true;
    }
    /// A text of the table, also one item of a menu ("&Neu|").
    bool eigen(const QString& s) const
    {
        return eintraege_.contains(s) || eintraege_.contains(s.trimmed()) || eintraege_.contains(s + u'|');
    }
    DeutscheWoerter woerter_;
    QSet<QString> eintraege_;
};
