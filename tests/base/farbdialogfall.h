#pragma once
// The colour dialog tests' fixture: the custom colours, the fill colour
// table and the colour-file folder are kept and given back, the custom
// colours start from their defaults, and files go to a test folder.
#include "base/farbdialog.h"
#include "base/farbverlauf.h"
#include "graphics/farbewaehlen.h"
#include "graphics/stift.h"
#include "platform/folders.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <array>

class FarbDialogFall : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        eigenealt = eigenefarben;
        farbtabellealt = farbtabelle;
        verzeichnisalt = farbdateiverzeichnis;
        initeigenefarben();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        eigenefarben = eigenealt;
        farbtabelle = farbtabellealt;
        farbdateiverzeichnis = verzeichnisalt;
    }
    /// Soil colours that are all different and easy to tell apart.
    static void bunt(tfarbewaehlen& w)
    {
        for (int i = 1; i <= 100; ++i)
            w.auffuellen(i, quint8(i), quint8(200 - i), quint8(3 * i));
    }
    QString ordner;
    std::array<quint32, 16> eigenealt{};
    decltype(farbtabelle) farbtabellealt{};
    QString verzeichnisalt;
};
