// Looking at an object must not change the document. Opening a CPT's menu
// and leaving it with Escape used to mark the document unsaved (the menu's
// last step marked it whatever had happened), which brought a close
// question, a kept copy at a signal and a note at the next start for
// nothing changed. Every object menu of the demo document is opened here
// and left without a change: the document stays saved, its bytes stay the
// same and no undo step is added.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// Leaves whatever comes without a change: Escape on a dialog, the last
/// button (the cancel or "no" of the program's boxes) on a message box,
/// cancel on any other.
int verlassen(platform::ModalRequest& r)
{
    switch (r.kind) {
    case platform::ModalKind::TemplateDialog:
        static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
        return 0;
    case platform::ModalKind::MessageBox:
        return int(r.buttons.size());
    case platform::ModalKind::FileDialog:
    case platform::ModalKind::ColorDialog:
    case platform::ModalKind::FontDialog:
    case platform::ModalKind::PrinterDialog:
    case platform::ModalKind::Form:
    case platform::ModalKind::PopupMenu:
        return 0;
    }
    return 0;
}

/// Chooses the object whose button starts with `knopf` in a chooser dialog,
/// or button `knopf` of a message box given as a number.
void waehlen(const QString& knopf)
{
    platform::queueResponder([knopf](platform::ModalRequest& r) {
        if (r.kind == platform::ModalKind::MessageBox) {
            const int nr = r.buttons.indexOf(knopf) + 1;
            EXPECT_GT(nr, 0) << "no button " << knopf.toStdString() << " in " << r.title.toStdString();
            return nr;
        }
        platform::TemplateDialog& d = antwort::fenster(r);
        int id = antwort::knopf(d, knopf);
        if (id == 0) // a mnemonic inside the caption
            for (int i : d.ids())
                if (QString(d.text(i)).remove(QLatin1Char('&')).trimmed().startsWith(knopf))
                    id = i;
        EXPECT_NE(id, 0) << "no button " << knopf.toStdString() << " in " << r.title.toStdString();
        d.click(id);
        return 0;
    });
}

struct Blick {
    const char* name;
    int befehl;       ///< the command that opens the chooser or the dialog
    QStringList wahl; ///< the buttons chosen on the way to the object's own menu
};

/// The demo document, opened as the user does.
class Demodokument
{
  protected:
    void starten()
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        const QString datei = platform::newTestFolder() + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
    }
    void beenden()
    {
        platform::clearResponders();
        programmabbauen();
    }
};

class Nurschauen : public ::testing::TestWithParam<Blick>, protected Demodokument
{
  protected:
    void SetUp() override { starten(); }
    void TearDown() override { beenden(); }
};

class Aendern : public ::testing::Test, protected Demodokument
{
  protected:
    void SetUp() override { starten(); }
    void TearDown() override { beenden(); }
};

TEST_P(Nurschauen, OpeningAnObjectMenuAndLeavingItChangesNothing)
{
    const Blick& b = GetParam();
    ASSERT_TRUE(allesgesichert());
    const QByteArray vorher = dokumentbytes();
    const int undo = rueckgaengig->anzahlundo();
    for (const QString& k : b.wahl)
        waehlen(k);
    // The object's own menu or dialog, then whatever follows it (a chooser
    // that comes back), all left without a change.
    for (int i = 0; i < 8; ++i)
        platform::queueResponder(verlassen);
    befehlausfuehren(b.befehl);
    EXPECT_TRUE(allesgesichert());
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(dokumentbytes(), vorher);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undo) << "an undo step for nothing changed";
}

const Blick kBlicke[] = {
    {"Messlatte1", 304, {QStringLiteral("Messlatte 1")}},
    {"Messlatte2", 304, {QStringLiteral("Messlatte 2")}},
    {"Bohrprofil", 305, {QStringLiteral("BK 1")}},
    {"Brunnen", 306, {QStringLiteral("GWM 4")}},
    {"Mehrfachpegel", 307, {QStringLiteral("MP 5")}},
    {"Rammsondierung", 308, {QStringLiteral("DPH 1")}},
    {"Drucksondierung", 309, {QStringLiteral("DS 1")}},
    {"DrucksondierungFertig", 309, {QStringLiteral("DS 2"), QStringLiteral("fertig")}},
    {"Messwertdiagramm", 310, {QStringLiteral("BS 1")}},
    {"Tabelle", 311, {QStringLiteral("Wassergehalt BS")}},
    {"Inklinometer", 312, {QStringLiteral("INK 1")}},
    {"Penetrologger", 313, {QStringLiteral("PL 7")}},
    {"Blattformat", 318, {}},
    {"LegendeBoden", 2002, {QStringLiteral("Bodenarten")}},
    {"LegendeGwSymbole", 2002, {QStringLiteral("GW-Symbole")}},
    {"LegendeRamm", 2002, {QStringLiteral("Rammsondierungen")}},
    {"LegendeSpitzenwiderstand", 2002, {QStringLiteral("Drucksondierungen (Spitzenwider)")}},
    {"LegendeReibungsverhaeltnis", 2002, {QStringLiteral("Drucksondierungen (Reibungsverh.)")}},
    {"LegendeBodenindex", 2002, {QStringLiteral("Drucksondierungen (Bodenindex)")}},
    {"LegendeAllgemein", 2002, {QStringLiteral("Allgemein")}},
    {"LegendeHomogenbereiche", 2002, {QStringLiteral("\"Homogenbereiche\"")}},
    {"Homogenbereiche", 702, {}},
};

// A change made in the same menu still counts: the document is unsaved and
// the step can be undone.
TEST_F(Aendern, AChangeInTheCptMenuMarksTheDocumentAndCanBeUndone)
{
    const QByteArray vorher = dokumentbytes();
    const int undo = rueckgaengig->anzahlundo();
    waehlen(QStringLiteral("DS 1"));
    antwort::imDialog([](platform::TemplateDialog& d) {
        const int text = antwort::steuerung(d, QStringLiteral("Text unter Sondierung:"));
        EXPECT_TRUE(d.typeText(text + 1, QStringLiteral("nachgetragen")));
        d.click(antwort::knopf(d, QStringLiteral("&fertig")));
    });
    platform::queueResponder(verlassen);
    befehlausfuehren(309);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_FALSE(allesgesichert());
    EXPECT_NE(dokumentbytes(), vorher);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undo + 1);
    befehlausfuehren(201);
    EXPECT_EQ(dokumentbytes(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Objektmenues, Nurschauen, ::testing::ValuesIn(kBlicke),
                         [](const ::testing::TestParamInfo<Blick>& i) { return std::string(i.param.name); });

} // namespace
