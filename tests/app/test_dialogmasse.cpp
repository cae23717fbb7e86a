// Every dialog the commands show fits its texts and keeps its controls
// apart, and Tab goes through it in the order it is read: top to bottom,
// left to right in a row. Dialogs used to open with cut labels, fields and
// buttons (a frame described 440 characters wide squeezed the CPT base-data
// dialog to a third), labels running into their fields, and a tab order
// that followed the order of the description or skipped check boxes.
//
// With QUOR_DIALOGBILDER set to a folder, the walk leaves a picture of each
// dialog there.
#include "app/shell.h"
#include "base/translate.h"
#include "cpt/asciilesen.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogrundgang.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace
{

/// The language of a walk: the system's language id.
struct Sprache {
    const char* name;  ///< for the test's name and the pictures
    int systemsprache; ///< 1031 German, 1033 English
};

class Dialogmasse : public ::testing::TestWithParam<Sprache>
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::setSystemLanguageIdForTests(GetParam().systemsprache);
        programmstarten({});
        if (GetParam().systemsprache == 1033) {
            ASSERT_TRUE(translate && translate->vorhanden());
            ASSERT_EQ(translate->welchespracheistaktiv(), 2) << "English on an English system";
        }
        ASSERT_TRUE(rundgang::demoladen());
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
        platform::setSystemLanguageIdForTests(1031);
    }
};

/// A text as a part of a file name.
QString dateiname(QString text)
{
    static const QRegularExpression zeichen(QStringLiteral("[^A-Za-z0-9]+"));
    return text.replace(zeichen, QStringLiteral("_"));
}

} // namespace

TEST_P(Dialogmasse, EveryDialogFitsItsTextsAndTabFollowsTheVisualOrder)
{
    const QString bilder = qEnvironmentVariable("QUOR_DIALOGBILDER");
    if (!bilder.isEmpty())
        QDir().mkpath(bilder);
    QStringList passt, tab;
    QSet<QString> gemeldet;
    int dialoge = 0, steuerungen = 0;
    auto melden = [&](QStringList& liste, const rundgang::Station& s, const QStringList& fehler) {
        for (const QString& f : fehler)
            if (!gemeldet.contains(f)) {
                gemeldet.insert(f);
                liste << s.weg() + QStringLiteral(": ") + f;
            }
    };
    rundgang::rundgang([&](const rundgang::Station& s, platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return;
        const auto& d = *static_cast<const platform::TemplateDialog*>(r.object);
        ++dialoge;
        steuerungen += int(d.shownControls().size());
        melden(passt, s, rundgang::passtnicht(d));
        melden(tab, s, rundgang::tabfolgefehler(d));
        if (!bilder.isEmpty())
            d.savePicture(QStringLiteral("%1/%2_%3_%4_%5.png")
                              .arg(bilder, QLatin1String(GetParam().name))
                              .arg(dialoge, 4, 10, QLatin1Char('0'))
                              .arg(dateiname(s.weg()), dateiname(d.title())));
    });
    std::cout << "[          ] " << dialoge << " dialogs with " << steuerungen << " controls\n";
    EXPECT_GT(dialoge, 100) << "the walk reaches the dialogs behind the commands";
    EXPECT_TRUE(passt.isEmpty()) << passt.size() << " faults (command > button: dialog: fault):\n"
                                 << passt.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tab.isEmpty()) << tab.size() << " faults (command > button: dialog: fault):\n"
                               << tab.join(QLatin1Char('\n')).toStdString();
}

// The form "ASCII lesen" opens only on a file the user chose, which the walk
// does not choose: it is opened here on the lines of a file, and looked at
// again once it shows what it reads from the first valid line.
TEST_P(Dialogmasse, TheAsciiFormFitsItsTextsAndTabFollowsTheVisualOrder)
{
    const QStringList zeilen = {QStringLiteral("Tiefe qc fs u"), QStringLiteral("0.10 1.234 0.012 0.001"),
                                QStringLiteral("0.20 2.345 0.023 0.002")};
    Asciiwahl wahl;
    QStringList fehler;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        fehler << rundgang::passtnicht(d) << rundgang::tabfolgefehler(d);
        EXPECT_TRUE(d.click(idAsciiTest));
        EXPECT_EQ(d.text(idAsciiErgebnis), QStringLiteral("0.10")) << "the first valid line is read";
        fehler << rundgang::passtnicht(d);
        d.click(idAsciiAbbruch);
        return 0;
    });
    EXPECT_FALSE(TAscii_lesen::zeigen(QStringLiteral("/daten/messung.txt"), zeilen, wahl));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Dialogmasse,
                         ::testing::Values(Sprache{"Deutsch", 1031}, Sprache{"Englisch", 1033}),
                         [](const ::testing::TestParamInfo<Sprache>& info) { return info.param.name; });
