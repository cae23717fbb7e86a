// A file that cannot be saved was reported with the system's English words
// inside a German message ("… (Not a directory)"). The reason now comes in
// the language of the program's dialogs, German or English, like the rest
// of the message.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/deutschewoerter.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

class Dateifehler : public ::testing::TestWithParam<int>
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::setSystemLanguageIdForTests(GetParam());
        programmstarten({});
        hclientfenster->sendCommand(101);
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
        platform::setSystemLanguageIdForTests(1031);
    }
    /// Saves the document as `name` and returns the message box's text.
    QString speichernunter(const QString& name)
    {
        QString meldung;
        platform::queueResponder([&](platform::ModalRequest& m) {
            EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
            static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {name};
            return 1;
        });
        platform::queueResponder([&](platform::ModalRequest& m) {
            meldung = m.title + QLatin1Char('\n') + m.text;
            return 1;
        });
        hclientfenster->sendCommand(105); // "Speichern &unter"
        EXPECT_EQ(platform::pendingResponders(), 0);
        return meldung;
    }
};

TEST_P(Dateifehler, ASaveThatFailsSaysWhyInTheProgramsLanguage)
{
    // A folder that is a regular file: the save fails for root as well.
    const QString datei = platform::newTestFolder() + QStringLiteral("datei");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString meldung = speichernunter(datei + QStringLiteral("/x.kzq"));
    ASSERT_FALSE(meldung.isEmpty());
    EXPECT_FALSE(meldung.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << meldung.toStdString();
    const QStringList deutsch = DeutscheWoerter(*translate).in(meldung);
    if (translate->welchespracheistaktiv() == 1) {
        EXPECT_TRUE(meldung.contains(QStringLiteral("Ein Teil des Pfades ist kein Ordner")))
            << meldung.toStdString();
    } else {
        EXPECT_TRUE(deutsch.isEmpty())
            << meldung.toStdString() << "\nGerman: " << deutsch.join(u',').toStdString();
        EXPECT_TRUE(meldung.contains(QStringLiteral("part of the path is not a folder")))
            << meldung.toStdString();
    }
}

// A German system starts with German dialogs, an English one with English.
INSTANTIATE_TEST_SUITE_P(Sprachen, Dateifehler, ::testing::Values(1031, 1033));

} // namespace
