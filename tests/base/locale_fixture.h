#pragma once
// Runs a test once under the C locale and once under a German one (decimal
// separator ","), so that any dependence of the number layer on the process
// or Qt locale shows up. Debian test machines often lack de_DE: the German
// QLocale is then still installed as the program's "system" locale.
#include "base/globale.h"
#include "base/zahlen.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

/// Shows QStrings as text in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class LocaleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        oldCLocale_ = std::setlocale(LC_ALL, nullptr);
        const bool german = std::string(GetParam()) == "German";
        const QLocale locale = german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
        QLocale::setDefault(locale);
        setzeformateinstellungen(locale);
        if (german)
            std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; harmless then
        else
            std::setlocale(LC_ALL, "C");
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, oldCLocale_.c_str());
        QLocale::setDefault(QLocale::c());
        setzeformateinstellungen(QLocale::c());
    }
    bool german() const { return std::string(GetParam()) == "German"; }
    /// The system separator of the running locale.
    QString sep() const { return german() ? QStringLiteral(",") : QStringLiteral("."); }

private:
    std::string oldCLocale_;
};

#define LOCALE_SUITE(Suite)                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Locales, Suite, ::testing::Values("C", "German"),                               \
                             [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); })
