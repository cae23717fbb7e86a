// The SEP interpreter's settings as the program attaches them: settings
// item 22 and command 513, which opens the menu "SEP-Kürzel" (in the
// dispatcher and the context menu); the long-text assignment is reached
// from the menu's "&Langtexte" button.
#include "app/befehl.h"
#include "app/einstellungen.h"
#include "app/sepanschluss.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "tests/support/buildersteuerung.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/quorseptextedialog.h"
#include "sep/sep.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

// Turns a button's label into the number that, with 100 added, is the id handed to click().
int nummer(const QString& text) { return buildersteuerung(text); }

/// Acts on the next dialog, which must be titled `titel`; records its title.
void imtitel(const QString& titel, std::function<void(platform::TemplateDialog&)> handeln,
             QStringList& titel_)
{
    // The lambda runs later, when a dialog opens and imtitel has long returned, so titel and
    // handeln are copied into it. titel_ is held by reference and must outlive the queued
    // responder.
    platform::queueResponder([=, &titel_](platform::ModalRequest& r) {
        titel_ << r.title;
        EXPECT_EQ(r.title.toStdString(), titel.toStdString());
        handeln(*static_cast<platform::TemplateDialog*>(r.object));
        return 0;
    });
}

// Each test works on a fresh global sep. The former object and the function block entered for
// Sepoptionen are kept aside and put back in TearDown, so other tests find the globals as they
// were.
class SepAnschluss : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Copied before sepeinstellungenanmelden runs, since TearDown has to enter the earlier
        // functions again.
        block = einstellungsblockfunktionen(Einstellungsblock::Sepoptionen);
        altersep = sep;
        sep = new tsep;
        sepeinstellungenanmelden();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        sepeinstellungenabmelden();
        // Deletes whatever sep points to now, which need not be the object from SetUp: a test may
        // have replaced it.
        delete sep;
        sep = altersep;
        einstellungsblockeintragen(Einstellungsblock::Sepoptionen, block);
    }
    Einstellungsblockfunktionen block;
    tsep* altersep = nullptr;
};

} // namespace

// Responders are used up in the order queued: menu, long texts, menu, short texts, menu. The menu
// returns after each sub-dialog until "fertig" ends it, which makes the five titles counted at the
// end.
TEST_F(SepAnschluss, Command513OpensTheMenuWithTheLongTextsButton)
{
    bool imkontext = false;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle)
            imkontext = imkontext || id == 513;
    EXPECT_TRUE(imkontext);

    QStringList titel;
    const QString menue = QStringLiteral("SEP-Kürzel");
    imtitel(
        menue,
        [](platform::TemplateDialog& w) { w.click(100 + nummer(QStringLiteral("&Langtexte          "))); },
        titel);
    // This one does not check its title on the spot; the comparison of titel.value(1) below does.
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel << r.title;
        static_cast<platform::TemplateDialog*>(r.object)->click(idCanButton);
        return 0;
    });
    imtitel(
        menue,
        [](platform::TemplateDialog& w) { w.click(100 + nummer(QStringLiteral("&Proben + Kurztexte "))); },
        titel);
    imtitel(
        QStringLiteral("SEP-Kürzel (Kurztexte)"),
        [](platform::TemplateDialog& w) {
            w.click(101);
            w.click(100 + nummer(QStringLiteral("&OK        ")));
        },
        titel);
    imtitel(
        menue,
        [](platform::TemplateDialog& w) { w.click(100 + nummer(QStringLiteral("&fertig             "))); },
        titel);
    befehlausfuehren(513);
    EXPECT_EQ(titel.size(), 5);
    EXPECT_EQ(titel.value(1).toStdString(), "Zuordnung Sep zu Langtexten definieren");
    EXPECT_EQ(sep->probentextmit2tiefen, JA);
}

TEST_F(SepAnschluss, SettingsItemWritesAndReadsTheOptions)
{
    const auto& f = einstellungsblockfunktionen(Einstellungsblock::Sepoptionen);
    ASSERT_TRUE(f.schreiben && f.lesen);
    sep->txtmittel = QStringLiteral("mäßig");
    sep->gwruhestr_ = QStringLiteral("gwq");
    const QString pfad = platform::newTestFolder() + QStringLiteral("/o.txt");
    TextFileWriter w;
    ASSERT_TRUE(w.open(pfad));
    f.schreiben(w);
    ASSERT_TRUE(w.commit());
    // A new object forgets both strings, so the values compared at the end can come from the file
    // alone.
    delete sep;
    sep = new tsep;
    TextFileReader r;
    ASSERT_TRUE(r.open(pfad));
    f.lesen(r, 13);
    EXPECT_FALSE(r.hasError());
    // Reading must use up exactly what schreiben produced. A line left over would mean that the
    // two functions disagree on the layout.
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(sep->txtmittel.toStdString(), "mäßig");
    EXPECT_EQ(sep->gwruhestr_.toStdString(), "gwq");
}
