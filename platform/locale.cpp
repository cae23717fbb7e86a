#include "platform/locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace platform
{
namespace
{

int& languageOverride()
{
    static int id = 0;
    return id;
}

/// Primary language numbers of the Windows identifiers for the languages
/// the program distinguishes, plus a few common others.
int primaryLanguage(QLocale::Language language)
{
    switch (language) {
    case QLocale::C:
    case QLocale::English:
        return 0x09;
    case QLocale::Afrikaans:
        return 0x36;
    case QLocale::Czech:
        return 0x05;
    case QLocale::Danish:
        return 0x06;
    case QLocale::German:
        return 0x07;
    case QLocale::Greek:
        return 0x08;
    case QLocale::Spanish:
        return 0x0a;
    case QLocale::Finnish:
        return 0x0b;
    case QLocale::French:
        return 0x0c;
    case QLocale::Hungarian:
        return 0x0e;
    case QLocale::Icelandic:
        return 0x0f;
    case QLocale::Italian:
        return 0x10;
    case QLocale::Japanese:
        return 0x11;
    case QLocale::Dutch:
        return 0x13;
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk:
        return 0x14;
    case QLocale::Polish:
        return 0x15;
    case QLocale::Portuguese:
        return 0x16;
    case QLocale::Russian:
        return 0x19;
    case QLocale::Croatian:
        return 0x1a;
    case QLocale::Slovak:
        return 0x1b;
    case QLocale::Swedish:
        return 0x1d;
    case QLocale::Turkish:
        return 0x1f;
    case QLocale::Ukrainian:
        return 0x22;
    case QLocale::Slovenian:
        return 0x24;
    case QLocale::Chinese:
        return 0x04;
    default:
        return 0x7f; // a language the table does not know
    }
}

/// Sub-language 1 is the main country of a language; German and English
/// have the others the program tells apart.
int subLanguage(QLocale::Language language, QLocale::Territory territory)
{
    if (language == QLocale::German) {
        switch (territory) {
        case QLocale::Switzerland:
            return 2;
        case QLocale::Austria:
            return 3;
        case QLocale::Luxembourg:
            return 4;
        case QLocale::Liechtenstein:
            return 5;
        default:
            return 1;
        }
    }
    if (language == QLocale::English && territory == QLocale::UnitedKingdom)
        return 2;
    return 1;
}

} // namespace

int systemLanguageId()
{
    if (languageOverride() != 0)
        return languageOverride();
    const QLocale locale = QLocale::system();
    const int primary = primaryLanguage(locale.language());
    return (subLanguage(locale.language(), locale.territory()) << 10) | primary;
}

QString systemLanguageName()
{
    if (languageOverride() != 0) {
        const int primary = languageOverride() & 0x3ff;
        return primary == 0x07 ? QStringLiteral("Deutsch") : QStringLiteral("English");
    }
    const QLocale locale = QLocale::system();
    QString name = locale.nativeLanguageName();
    if (!locale.nativeTerritoryName().isEmpty())
        name += QStringLiteral(" (") + locale.nativeTerritoryName() + QLatin1Char(')');
    return name.left(100);
}

void setSystemLanguageIdForTests(int id) { languageOverride() = id; }

void setUserInterfaceLanguage(const QString& language)
{
    // The file dialog names the types of the files from the MIME database,
    // in the language of Qt's default locale, not through a translator: the
    // default locale takes the program's language and keeps the system's
    // territory. The program reads and writes no number or date through the
    // default locale (numbers always with ".", dates in the system's
    // formats), so none of its numbers changes with it.
    const QLocale::Language chosen = QLocale::codeToLanguage(language);
    QLocale::setDefault(chosen == QLocale::AnyLanguage ? QLocale::system()
                                                       : QLocale(chosen, QLocale::system().territory()));

    // The translator belongs to the application object and goes with it.
    static QPointer<QTranslator> qtTexte;
    if (qtTexte) {
        QCoreApplication::removeTranslator(qtTexte);
        delete qtTexte;
    }
    if (!QCoreApplication::instance() || language.isEmpty() || language == QLatin1String("en"))
        return;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return;
    }
    QCoreApplication::installTranslator(t);
    qtTexte = t;
}

} // namespace platform
