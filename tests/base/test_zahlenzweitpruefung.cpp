// Numbers and expressions as a user types them: the evaluator's treatment of
// grouped thousands, names in any case and with blanks, signs after an
// operator and the removal of zeros from results with many decimals; the
// table reader's limit for expression values; and an expression typed into
// the sheet dialog of the running program on a German system, followed
// through the confirmation, cancel, undo, the saved file and its reload.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/ausdruck.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "locale_fixture.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class ZahlenZweitAusdruck : public LocaleTest
{
  protected:
    void TearDown() override
    {
        platform::clearResponders();
        LocaleTest::TearDown();
    }
    /// The value text with "." written as the running locale's separator.
    QString lokal(const char* text) const
    {
        QString t = QString::fromLatin1(text);
        return t.replace(QLatin1Char('.'), sep());
    }
};

struct Fall {
    const char* eingabe;
    int stellen;
    const char* erwartet; // "" when the text cannot be evaluated
};

} // namespace

LOCALE_SUITE(ZahlenZweitAusdruck);

// Names are found whatever their case, blanks between a name and its group
// are dropped, and an exponent's sign is never taken for an operator.
TEST_P(ZahlenZweitAusdruck, NamesInAnyCaseAndWithBlanks)
{
    const Fall faelle[] = {
        {"Kehrwert 4", 2, "0.25"},   {"KEHRWERT(8)", 3, "0.125"}, {"WuRzEl (9)", 0, "3"},
        {"Exp(0)", 0, "1"},          {"LN(1)", 0, "0"},           {"Cos(180)", 0, "-1"},
        {"ArcTan(1)", 0, "45"},      {"Pi/Pi", 0, "1"},           {"1,5E+2", 0, "150"},
        {"3E-1*10", 0, "3"},         {"2 ** 3", 0, "8"},          {"9 : 2", 1, "4.5"},
        {"# 10", 0, "16"},           {"$ F F", 0, "255"},         // blanks go before numbers are read
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        QString ergebnis = QStringLiteral("vorher");
        const bool ok = berechneausdruck(QString::fromLatin1(f.eingabe), quint8(f.stellen), false, ergebnis);
        EXPECT_EQ(ok, *f.erwartet != 0);
        EXPECT_EQ(ergebnis, lokal(f.erwartet));
    }
}

// A sign right after an operator belongs to the number behind it, in every
// operator pass.
TEST_P(ZahlenZweitAusdruck, SignsAfterAnOperator)
{
    const Fall faelle[] = {
        {"2/-4", 1, "-0.5"}, {"-8/-2", 0, "4"}, {"2^-2", 2, "0.25"}, {"3*+2", 0, "6"},
        {"5+-2", 0, "3"},    {"5--2", 0, "7"},  {"-5+-2", 0, "-7"},  {"-2^3", 0, "-8"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        QString ergebnis;
        berechneausdruck(QString::fromLatin1(f.eingabe), quint8(f.stellen), false, ergebnis);
        EXPECT_EQ(ergebnis, lokal(f.erwartet));
    }
}

// Both "." and "," are decimal points, so a number written with grouped
// thousands ("1.234,5" on a German keyboard, "1,234.5" on an English one)
// has two decimal points and is refused instead of being misread.
TEST_P(ZahlenZweitAusdruck, GroupedThousandsAreRefused)
{
    for (const char* t : {"1.234,5", "1,234.5", "1.234.567", "1,234,567", "2*1.234,5"}) {
        SCOPED_TRACE(t);
        QString ergebnis = QStringLiteral("vorher");
        EXPECT_FALSE(berechneausdruck(QString::fromLatin1(t), 2, false, ergebnis));
        EXPECT_TRUE(ergebnis.isEmpty()) << ergebnis.toStdString();
        double v = 7;
        EXPECT_FALSE(ausdruckzudouble(QString::fromLatin1(t), v, false));
        EXPECT_EQ(v, 7.0);
    }
}

// With more than 15 decimals only the zeros after the decimal point go, and
// then the point itself: the zeros of a whole number stay.
TEST_P(ZahlenZweitAusdruck, ManyDecimalsKeepTheZerosOfWholeNumbers)
{
    const Fall faelle[] = {
        {"10*10", 20, "100"},     {"1e3", 17, "1000"},  {"-50/2", 16, "-25"},   {"0*5", 16, "0"},
        {"100,5*2", 16, "201"},   {"1/8", 16, "0.125"}, {"-1/8*10", 40, "-1.25"}, {"2500/100", 15, "25.000000000000000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.eingabe << " with " << f.stellen);
        QString ergebnis;
        EXPECT_TRUE(berechneausdruck(QString::fromLatin1(f.eingabe), quint8(f.stellen), false, ergebnis));
        EXPECT_EQ(ergebnis, lokal(f.erwartet));
    }
}

// A cell whose expression evaluates beyond the largest real the program
// takes (1e38) is no number; up to it, it is.
TEST_P(ZahlenZweitAusdruck, CellExpressionsUpToTheLargestReal)
{
    const struct {
        const char* text;
        bool ok;
        double wert;
    } faelle[] = {
        {"1e19*1e19", true, 1e38},   {"-1e19*1e19", true, -1e38}, {"1e20*1e20", false, 0},
        {"-1e20*1e20", false, 0},    {" 2,5*2 ", true, 5},        {"kehrwert(4)", true, 0.25},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        double v = 9;
        EXPECT_EQ(ausdruckzudouble(QString::fromLatin1(f.text), v, false), f.ok);
        EXPECT_DOUBLE_EQ(v, f.ok ? f.wert : 9.0);
        double n = 9;
        EXPECT_EQ(ausdruckzudouble(QString::fromLatin1(f.text), n, true), f.ok);
        EXPECT_DOUBLE_EQ(n, f.ok ? f.wert : 0.0);
    }
    EXPECT_EQ(platform::pendingResponders(), 0) << "the table reader shows no warning";
}

// ------------------------------------------------------------ the sheet dialog

namespace
{

using Dialog = platform::TemplateDialog;

// Controls of the "Blatt" dialog.
constexpr int unten = 102, massstabfeldx = 111, blattok = 114, blattabbruch = 115;

struct Meldung {
    QString titel, text;
};

class ZahlenZweitDatei : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        vorher = formateinstellungen;
        // A German system: the decimal separator of the locale is ",".
        setzeformateinstellungen(QLocale(QLocale::German, QLocale::Germany));
        befehlohnedokument(101);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        setzeformateinstellungen(vorher);
        schnappschussdienste = {};
        programmabbauen();
    }
    static int undoschritte() { return rueckgaengig ? rueckgaengig->anzahlundo() : -1; }

    /// Answers the next "Blatt" dialog with `tun`.
    static void blatt(std::function<void(Dialog&)> tun)
    {
        platform::queueResponder([tun](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << r.title.toStdString();
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                return 0;
            auto& d = *static_cast<Dialog*>(r.object);
            EXPECT_EQ(d.title().isEmpty() ? r.title : d.title(), QStringLiteral("Blatt"));
            tun(d);
            return 0;
        });
    }
    /// Records the next message box and answers OK.
    static void meldung(std::vector<Meldung>& m)
    {
        platform::queueResponder([&m](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
            m.push_back({r.title, r.text});
            return 1;
        });
    }
    void speichern(const QString& pfad)
    {
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(104);
        ASSERT_EQ(platform::pendingResponders(), 0) << "the save asks for no name";
        platform::clearResponders();
        ASSERT_TRUE(QFileInfo::exists(pfad));
    }
    void laden(const QString& pfad)
    {
        datengesichert = true;
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(102);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }

    QString ordner;
    QLocale vorher;
};

} // namespace

// On a German system the user types an expression with a decimal comma into
// the lower edge: the first OK shows its value, the second takes it. The
// dialog shows stored values with a point, undo gives back the value of
// before and redo the new one, the file holds the point form and loading it
// brings the new value back.
TEST_F(ZahlenZweitDatei, ExpressionInTheSheetDialogIsStoredSavedAndUndone)
{
    unterebildrand = -4.5;
    const int schritte = undoschritte();
    blatt([](Dialog& w) {
        EXPECT_EQ(w.text(unten).trimmed(), QStringLiteral("-4.50")) << "stored values are shown with a point";
        w.typeText(unten, QStringLiteral("-8,75*2"));
        w.click(blattok);
        EXPECT_FALSE(w.isEnded()) << "the value is shown for confirmation first";
        double gezeigt = 0;
        EXPECT_TRUE(textzureal(w.text(unten), gezeigt)) << w.text(unten).toStdString();
        EXPECT_EQ(gezeigt, -17.5) << w.text(unten).toStdString();
        w.click(blattok);
        EXPECT_TRUE(w.isEnded());
    });
    befehlausfuehren(2001);
    EXPECT_EQ(unterebildrand, -17.5);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(undoschritte(), schritte + 1);

    blatt([](Dialog& w) {
        EXPECT_EQ(w.text(unten).trimmed(), QStringLiteral("-17.50"));
        w.click(blattabbruch);
    });
    befehlausfuehren(2001);

    befehlausfuehren(201);
    EXPECT_EQ(unterebildrand, -4.5) << "undo gives back the value from before the dialog";
    befehlausfuehren(202);
    EXPECT_EQ(unterebildrand, -17.5) << "redo brings the typed value back";

    const QString datei = ordner + QStringLiteral("ausdruck.kzq");
    ASSERT_NO_FATAL_FAILURE(speichern(datei));
    const QByteArray bytes = lies(datei);
    EXPECT_TRUE(bytes.contains(fileRealText(-17.5).toLatin1())) << "the value is written in the point form";
    EXPECT_FALSE(bytes.contains("1,75")) << "no decimal comma reaches the file";

    unterebildrand = 0;
    laden(datei);
    EXPECT_EQ(unterebildrand, -17.5);
}

// An expression shown for confirmation and then cancelled changes nothing;
// one that cannot be evaluated gives the field's own message (and no
// second warning from the evaluator), and the dialog stays open.
TEST_F(ZahlenZweitDatei, CancelledOrFailedExpressionChangesNothing)
{
    unterebildrand = -4.5;
    massstabx = 200;
    blatt([](Dialog& w) {
        w.typeText(unten, QStringLiteral("-3*3"));
        w.click(blattok);
        ASSERT_FALSE(w.isEnded());
        w.click(blattabbruch);
    });
    befehlausfuehren(2001);
    EXPECT_EQ(unterebildrand, -4.5);
    EXPECT_EQ(massstabx, 200);

    std::vector<Meldung> m;
    blatt([&m](Dialog& w) {
        w.typeText(massstabfeldx, QStringLiteral("1000/(5-5)"));
        w.click(blattok);
        EXPECT_FALSE(w.isEnded());
        EXPECT_EQ(w.text(massstabfeldx), QStringLiteral("1000/(5-5)")) << "the typed text stays for correction";
        ASSERT_EQ(m.size(), 1u);
        w.typeText(massstabfeldx, QStringLiteral("2.5e2"));
        w.click(blattok);
    });
    meldung(m);
    befehlausfuehren(2001);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].titel, QStringLiteral("Reelle Zahl"));
    // The scale is the third edit of the dialog.
    EXPECT_EQ(m[0].text.toStdString(), "Eingabefehler in Eingabebox Nr. 3 !\nReelle Zahl erwartet !");
    EXPECT_EQ(massstabx, 250);
    EXPECT_EQ(unterebildrand, -4.5);
}
