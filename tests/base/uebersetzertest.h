// Test fixture for the translator: a private data folder that takes the
// table files, a private configuration folder, and the translator with its
// table list gone again after each test.
#pragma once

#include "base/globale.h"
#include "base/translate.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

class UebersetzerTest : public ::testing::Test
{
  protected:
    explicit UebersetzerTest(QString name) : name_(std::move(name)) {}
    void SetUp() override
    {
        daten = platform::newTestFolder();
        platform::setDataFolderForTests(daten);
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmname = name_;
        platform::keyState().clear();
    }
    void TearDown() override
    {
        delete translate;
        translate = nullptr;
        uebersetzungsdateien.clear();
        platform::setDataFolderForTests(QString());
        platform::setSystemLanguageIdForTests(1031);
        platform::keyState().clear();
        platform::clearResponders();
    }
    /// Writes a file into the data folder, or into `ordner` when given.
    void schreibe(const QString& name, const QByteArray& inhalt, const QString& ordner = {})
    {
        QFile f((ordner.isEmpty() ? daten : ordner) + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    /// Makes the program's translator from the table "Units".
    ttranslate& lade(const QByteArray& inhalt)
    {
        schreibe(QStringLiteral("Units.vrd"), inhalt);
        translate = new ttranslate(QStringLiteral("Units"));
        return *translate;
    }
    QString daten;

  private:
    QString name_;
};
