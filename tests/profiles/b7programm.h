#pragma once
// The program with a new document, the SEP catalogue of the data folder and
// one borehole profile "B 7" at level 100, as the tests of the side texts
// and the layer sort start it.
#include "app/shell.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"

#include <QString>

#include <gtest/gtest.h>

/// Starts the program in a fresh settings folder and gives back profile
/// "B 7"; `ordner` becomes a fresh test folder ending in "/".
inline rks* programmmitb7(QString& ordner)
{
    platform::clearResponders();
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({});
    EXPECT_TRUE(sep);
    if (!sep)
        return nullptr;
    EXPECT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
    sep->altecodenummernvergabe = 5;
    ordner = platform::newTestFolder() + QLatin1Char('/');
    EXPECT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks* p = bohrprofile[1].get();
    setzerksgrundwerte(*p);
    p->bez = QStringLiteral("B 7");
    p->bohrung_brunnen = 0;
    p->hoehetext = QStringLiteral("100.00");
    p->myhoehe = 100;
    return p;
}

/// Ends the program; every queued answer must have been used.
inline void programmohneb7()
{
    EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
    platform::clearResponders();
    programmabbauen();
}
