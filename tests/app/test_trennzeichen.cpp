// Texts the user gives that hold the separator of their document line. The
// zone sets, the zone legend, the inclinometer labels, the CPT consistency
// classes and pore-pressure caption and the SEP head's archive number and
// project share a line with other fields, separated by TABs; a TAB in one of
// these texts used to be written as it was, and the reader then split the
// text and read every later field of the line one place off (a zone file
// with the heading "Erd<TAB>arbeiten" came back as set 1 "Erd" without
// classes, its GUIDs filled with other text). Such a TAB is now a blank.
#include "app/befehl.h"
#include "app/dokument.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "diagrams/inclino.h"
#include "platform/folders.h"
#include "profiles/profildaten.h"
#include "sep/sepdaten.h"
#include "sheet/homogenber.h"
#include "sheet/homogenlegende.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/editorprogramm.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString kTab = QStringLiteral("\t");

std::string T(const QByteArray& b) { return b.toStdString(); }

class Trennzeichen : public editorprogramm::ProgrammTest
{
  protected:
    /// Writes the document, reads it back and writes it again: both writes
    /// are the same bytes when every field came back in its place.
    void rundlauf()
    {
        const QByteArray erste = dokumentbytes();
        const Leseergebnis e = dokumentauslesen(erste, QStringLiteral("intern"), false);
        EXPECT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
        const QList<QByteArray> a = erste.split('\n'), b = dokumentbytes().split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                ADD_FAILURE() << "line " << i + 1 << " written first as\n"
                              << T(a.value(i).left(160)) << "\nand after reading as\n"
                              << T(b.value(i).left(160));
                break;
            }
    }
};

} // namespace

TEST_F(Trennzeichen, AZoneFileWithATabInAHeadingSurvivesSaveAndLoad)
{
    const QString datei = platform::newTestFolder() + QStringLiteral("zonen.vrd_homo");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Kennung Homogenbereich\r\n2\r\n"
                "5\r\nErd\tarbeiten\r\n{11111111-1111-1111-1111-111111111111}\r\nE\tx\r\n2\r\n"
                "Erd\t1\r\n{11111111-1111-1111-1111-111111111112}\r\n"
                "Erd 2\r\n{11111111-1111-1111-1111-111111111113}\r\n"
                "5\r\nRammarbeiten\r\n{22222222-2222-2222-2222-222222222221}\r\nR\r\n1\r\n"
                "RPR 1\r\n{22222222-2222-2222-2222-222222222222}\r\n");
    }
    // The zone file through the definition dialog, then OK.
    antwort::druecken(QStringLiteral("\"Homogenbereiche\""), QStringLiteral("&Laden"));
    antwort::dateiwaehlen(datei);
    antwort::druecken(QStringLiteral("\"Homogenbereiche\""), QStringLiteral("&OK"));
    befehlausfuehren(702);
    thomogenber& h = *homogenber;
    ASSERT_EQ(h.anzahl_homo, 2);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erd arbeiten"));
    EXPECT_EQ(h.homogen[1].kuerzel, QStringLiteral("E x"));
    EXPECT_EQ(h.homogen[1].beschreibung.value(1), QStringLiteral("Erd 1"));

    // Save and load: every set comes back with its classes and GUIDs.
    const QByteArray gespeichert = dokumentbytes();
    h.null();
    ASSERT_EQ(dokumentauslesen(gespeichert, QStringLiteral("intern"), false).ausgang, Leseausgang::Gelesen);
    ASSERT_EQ(h.anzahl_homo, 2);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erd arbeiten"));
    EXPECT_EQ(h.homogen[1].kuerzel, QStringLiteral("E x"));
    ASSERT_EQ(h.homogen[1].anzahl, 2);
    EXPECT_EQ(h.homogen[1].beschreibung.value(2), QStringLiteral("Erd 2"));
    EXPECT_EQ(h.homogen[1].guid, QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    EXPECT_EQ(h.homogen[1].guid_besch.value(2), QStringLiteral("{11111111-1111-1111-1111-111111111113}"));
    EXPECT_EQ(h.homogen[2].uberschrift, QStringLiteral("Rammarbeiten"));
    ASSERT_EQ(h.homogen[2].anzahl, 1);
    EXPECT_EQ(h.homogen[2].guid_besch.value(1), QStringLiteral("{22222222-2222-2222-2222-222222222222}"));
}

TEST_F(Trennzeichen, ATabTypedIntoTheZoneDialogIsABlank)
{
    // Heading, abbreviation and first class of set 1, in the dialog.
    antwort::druecken(QStringLiteral("\"Homogenbereiche\""), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        int edits = 0;
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit && ++edits <= 3)
                d.setText(id, QStringLiteral("a\tb"));
    });
    befehlausfuehren(702);
    const r_homogen& s = homogenber->homogen[1];
    EXPECT_EQ(s.uberschrift, QStringLiteral("a b"));
    EXPECT_EQ(s.kuerzel, QStringLiteral("a b"));
    EXPECT_EQ(s.beschreibung.value(1), QStringLiteral("a b"));
    rundlauf();
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("a b"));
}

// Every text that shares a TAB-separated line of the document with other
// fields: a TAB in it is written as a blank, and the document reads back in
// step.
TEST_F(Trennzeichen, EveryTextOfATabSeparatedLineReadsBackInPlace)
{
    // Each text on the demo as loaded, with one inclinometer diagram.
    auto demo = [] {
        ASSERT_TRUE(rundgang::demoladen());
        ASSERT_GE(anzbohrprofile, 1);
        ASSERT_GE(drucksondierung->cptct, 1) << "the demo holds CPTs";
        ASSERT_GE(homogenber->homogen[1].anzahl, 1);
        if (inclino->anzinklinometer == 0) {
            inclino->messwerteloeschensolo(1);
            inclino->anzinklinometer = 1;
        }
        ASSERT_TRUE(bohrprofile[1]->sepdat);
    };

    struct Feld {
        const char* name;
        std::function<QString&()> text;
    };
    const std::vector<Feld> felder = {
        {"zone heading", [] () -> QString& { return homogenber->homogen[1].uberschrift; }},
        {"zone abbreviation", [] () -> QString& { return homogenber->homogen[1].kuerzel; }},
        {"zone class", [] () -> QString& { return homogenber->homogen[1].beschreibung[1]; }},
        {"zone legend heading", [] () -> QString& { return homogenlegende->ueberschrift; }},
        {"inclinometer letter A", [] () -> QString& { return inclino->rec(1).bucha[1]; }},
        {"inclinometer measurement", [] () -> QString& { return inclino->rec(1).messwertbezeichnung[1]; }},
        {"inclinometer letter B", [] () -> QString& { return inclino->rec(1).buchb[1]; }},
        {"inclinometer name", [] () -> QString& { return inclino->rec(1).diagrammname1; }},
        {"inclinometer name addition", [] () -> QString& { return inclino->rec(1).diagrammnamezusatz; }},
        {"CPT consistency class", [] () -> QString& { return drucksondierung->cu_konsistenz[1].txt; }},
        {"CPT pore-pressure caption", [] () -> QString& { return drucksondierung->ueberpwdr; }},
        {"SEP archive number", [] () -> QString& { return bohrprofile[1]->sepdat->arnum; }},
        {"SEP project", [] () -> QString& { return bohrprofile[1]->sepdat->projekt; }},
    };
    for (const Feld& f : felder) {
        SCOPED_TRACE(f.name);
        demo();
        if (HasFatalFailure())
            return;
        f.text() = QStringLiteral("vor") + kTab + QStringLiteral("nach");
        rundlauf();
        EXPECT_EQ(f.text(), QStringLiteral("vor nach"));
    }
}
