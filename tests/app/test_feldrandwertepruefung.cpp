// Number fields of every dialog the commands show, given values at and
// beyond their edges. A dialog refuses a value it cannot take with a message
// and stays open, or takes it and keeps it in its range; nothing it takes
// may stop the sheet from painting, put "nan" or "inf" into the document or
// leave a document that does not read back as it was written.
//
// The sweep walks the commands as the dialog walk of the support code does
// (each command, then the buttons of its dialogs down to a depth), but it
// types one edge value into every number field of each dialog before it
// presses a button, and it leaves the last dialog of each way with its OK
// button rather than cancelling it. After each command the sheet is
// painted, the document saved, read back and saved again.
//
// Debugging aids: QUOR_FELDRAND_PROTOKOLL=1 writes each dialog and field
// to stderr as they are reached; QUOR_FELDRAND_BEFEHLE="309,412" walks only
// the commands named; QUOR_FELDRAND_FELD="links:" types only into the
// fields of that label ("|" between several). A step (a command, a paint, a save) that does not end
// within QUOR_FELDRAND_WACHE seconds (default 300) stops the program with
// the step's name, so that no run hangs.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/wache.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

namespace
{

using platform::DialogControlType;

/// The edge values, one run of the sweep each: the test's name and the text typed.
struct Randwert {
    const char* name;
    const char* text;
};

const Randwert kRandwerte[] = {
    {"Null", "0"},           {"MinusEins", "-1"},   {"Milliarde", "1e9"},      {"MinusMilliarde", "-1e9"},
    {"Ueberlauf", "1e309"}, {"KeineZahl", "nan"}, {"JenseitsInt", "2147483648"}, {"GroessteZahl", "1e308"},
};

/// Fields that take a value on purpose where the sweep would object: the
/// sweep leaves them out. `befehl` is the command, `titel`
/// the dialog's title, `feld` the label in front of the field, `wert` the
/// text typed (empty: every value); a `befehl` of 0 stands for every command; a `feld` of "*" stands for every field
/// of the dialog.
struct Ausnahme {
    int befehl;
    const char* titel;
    const char* feld;
    const char* wert;
};

const Ausnahme kAbsichtlich[] = {
    // The export's northing and easting are text fields, as the SEP head
    // data keep them and so that an empty one passes: "nan" is a text there.
    // The rows are labelled with the profiles' names, hence every field.
    {811, "ENTEC", "*", "nan"},
};

/// Commands after whose walk the document does not read back to the same
/// bytes even when no field was typed into: a line of blanks is written
/// and read back empty. After them the sweep compares the lines without
/// their trailing blanks.
const int kRundreiseOhneFeld[] = {305, 306, 308};

bool ausgenommen(int befehl, const QString& titel, const QString& feld, const QString& wert)
{
    for (const Ausnahme& a : kAbsichtlich)
        if ((a.befehl == befehl || a.befehl == 0) && titel == QString::fromUtf8(a.titel) &&
            (feld == QString::fromUtf8(a.feld) || QLatin1String(a.feld) == QLatin1String("*")) &&
            (QLatin1String(a.wert).isEmpty() || wert == QLatin1String(a.wert)))
            return true;
    return false;
}

using rundgang::antworten;
using rundgang::beschriftung;
using rundgang::bestaetigt;
using rundgang::bricht;
using rundgang::istknopf;
using rundgang::knopftext;
using rundgang::schliessen;
using rundgang::schliesst;

/// True for a field the dialog reads as a number: an edit or editable combo
/// that can be typed into and shows a number.
bool zahlenfeld(platform::TemplateDialog& d, int c)
{
    const DialogControlType t = d.type(c);
    if ((t != DialogControlType::Edit && t != DialogControlType::DropDownCombo) || !d.isEnabled(c) ||
        !d.isVisible(c))
        return false;
    bool ok = false;
    QString(d.text(c)).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

class FeldRandPruefungRundgang : public ::testing::TestWithParam<Randwert>
{
  protected:
    void SetUp() override
    {
        m_ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(m_ordner);
        programmstarten({});
        ASSERT_TRUE(rundgang::demoladen());
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    /// Walks every command with the value typed into every number field.
    void durchlaufen(const QString& wert);
    /// Paints the sheet, saves the document, reads it back and saves it
    /// again; one line for each thing that went wrong.
    QStringList nachpruefen(const QString& wo);

    QString m_ordner;
    std::unique_ptr<Wache> m_wache;
    bool m_protokoll = qEnvironmentVariableIntValue("QUOR_FELDRAND_PROTOKOLL") == 1;
    /// QUOR_FELDRAND_FELD: only the fields with this label are typed into.
    QString m_nurfeld = qEnvironmentVariableIsSet("QUOR_FELDRAND_FELD") ? qEnvironmentVariable("QUOR_FELDRAND_FELD")
                                                                          : QString();
    bool m_rundreiseoffen = false; ///< the command is one of kRundreiseOhneFeld: compare without trailing blanks
    QStringList m_fehler;
    int m_felder = 0; ///< fields typed into
    int m_dialoge = 0;
};

QStringList FeldRandPruefungRundgang::nachpruefen(const QString& wo)
{
    // After the commands that write a line of blanks, the lines are compared
    // without their trailing blanks.
    return rundgang::rundreise(wo, m_ordner, m_rundreiseoffen, m_wache.get());
}

void FeldRandPruefungRundgang::durchlaufen(const QString& wert)
{
    constexpr int kTiefe = 4;
    constexpr int kAntworten = 60;
    m_wache = std::make_unique<Wache>(qEnvironmentVariableIsSet("QUOR_FELDRAND_WACHE")
                                          ? qEnvironmentVariableIntValue("QUOR_FELDRAND_WACHE")
                                          : 300);
    QSet<int> nur;
    for (const QString& b : qEnvironmentVariable("QUOR_FELDRAND_BEFEHLE").split(QLatin1Char(','), Qt::SkipEmptyParts))
        nur.insert(b.trimmed().toInt());

    m_fehler << nachpruefen(QStringLiteral("the demo document before the walk"));
    ASSERT_TRUE(m_fehler.isEmpty()) << m_fehler.join(QLatin1Char('\n')).toStdString();

    auto signatur = [](platform::TemplateDialog& d) {
        static const QRegularExpression ziffern(QStringLiteral("[0-9]+"));
        QStringList knoepfe;
        for (int c : d.ids())
            if (istknopf(d.type(c)))
                knoepfe << knopftext(d.text(c)).remove(ziffern);
        return knoepfe.join(QLatin1Char('|'));
    };
    auto knopfmit = [](platform::TemplateDialog& d, const QString& text) {
        for (int c : d.ids())
            if (istknopf(d.type(c)) && d.text(c) == text && d.isEnabled(c) && d.isVisible(c))
                return c;
        return 0;
    };

    QSet<QString> gefolgt;
    rundgang::Station station;
    // Types the value into every number field of `d` but those known to fail.
    auto eintragen = [&](platform::TemplateDialog& d) {
        ++m_dialoge;
        for (int c : d.ids()) {
            if (!zahlenfeld(d, c))
                continue;
            const QString feld = beschriftung(d, c);
            if (ausgenommen(station.befehl, d.title(), feld, wert) || (!m_nurfeld.isNull() && !m_nurfeld.split(QLatin1Char('|')).contains(feld)))
                continue;
            if (m_protokoll)
                std::fprintf(stderr, "%s \"%s\" field %d \"%s\": %s\n", qPrintable(station.weg()),
                             qPrintable(d.title()), c, qPrintable(feld), qPrintable(d.text(c)));
            m_wache->schritt(station.weg() + QStringLiteral(" \"") + d.title() + QStringLiteral("\" field \"") +
                             feld + QLatin1Char('"'));
            d.typeText(c, wert);
            ++m_felder;
        }
    };

    for (const Befehlszeile& z : befehlstabelle()) {
        if (!z.ausfuehren || rundgang::ausgelassen().contains(z.id) || (!nur.isEmpty() && !nur.contains(z.id)))
            continue;
        std::deque<QStringList> offen = {QStringList()};
        while (!offen.empty()) {
            const QStringList pfad = offen.front();
            offen.pop_front();
            station = rundgang::Station{};
            station.befehl = z.id;
            bool ende = false;
            for (int i = 0; i < kAntworten; ++i)
                platform::queueResponder([&](platform::ModalRequest& r) {
                    if (ende || r.kind != platform::ModalKind::TemplateDialog || !r.object)
                        return antworten(r);
                    auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                    const int stufe = int(station.knoepfe.size());
                    if (stufe < pfad.size()) {
                        const int c = knopfmit(d, pfad[stufe]);
                        if (c == 0) {
                            ende = true;
                            schliessen(d);
                            return 0;
                        }
                        eintragen(d);
                        station.knoepfe << pfad[stufe];
                        m_wache->schritt(station.weg());
                        d.click(c);
                        if (!d.isEnded())
                            schliessen(d);
                        return 0;
                    }
                    ende = true;
                    if (pfad.size() + 1 < kTiefe && !gefolgt.contains(signatur(d))) {
                        gefolgt.insert(signatur(d));
                        for (int c : d.ids())
                            if (istknopf(d.type(c)) && !schliesst(d.text(c)) && d.isEnabled(c) && d.isVisible(c))
                                offen.push_back(pfad + QStringList{d.text(c)});
                    }
                    eintragen(d);
                    m_wache->schritt(station.weg() + QStringLiteral(" \"") + d.title() + QStringLiteral("\": OK"));
                    // OK; once more where the dialog showed what it made of
                    // the text; then a refused value is left with cancel.
                    for (int versuch = 0; versuch < 2 && !d.isEnded(); ++versuch) {
                        int ok = 0;
                        for (int c : d.ids())
                            if (!ok && istknopf(d.type(c)) && bestaetigt(d.text(c)) && d.isEnabled(c) &&
                                d.isVisible(c))
                                ok = c;
                        if (!ok)
                            break;
                        d.click(ok);
                    }
                    if (!d.isEnded())
                        schliessen(d);
                    return 0;
                });
            m_wache->schritt(station.weg() + QStringLiteral(" (command)"));
            befehlausfuehren(z.id);
            platform::clearResponders();
        }
        m_rundreiseoffen = std::find(std::begin(kRundreiseOhneFeld), std::end(kRundreiseOhneFeld), z.id) !=
                           std::end(kRundreiseOhneFeld);
        m_fehler << nachpruefen(QStringLiteral("command %1").arg(z.id));
        m_rundreiseoffen = false;
    }
    m_wache.reset();
}

} // namespace

TEST_P(FeldRandPruefungRundgang, EveryNumberFieldTakesOrRefusesTheValueAndTheDocumentStaysWhole)
{
    durchlaufen(QLatin1String(GetParam().text));
    std::printf("[          ] %d dialogs, %d fields given \"%s\"\n", m_dialoge, m_felder, GetParam().text);
    EXPECT_GT(m_dialoge, 100) << "the walk reaches the dialogs behind the commands";
    EXPECT_TRUE(m_fehler.isEmpty()) << m_fehler.size() << " faults:\n"
                                    << m_fehler.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Werte, FeldRandPruefungRundgang, ::testing::ValuesIn(kRandwerte),
                         [](const ::testing::TestParamInfo<Randwert>& info) { return info.param.name; });

namespace
{

class FeldRandPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(rundgang::demoladen());
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    /// Runs command `befehl`, clicks the buttons `knoepfe` in the dialogs
    /// it shows one after the other, types `wert` into the field labelled
    /// `feld` of the last and leaves it with OK. The titles of the message
    /// boxes shown on the way go to `meldungen`.
    void eintragen(int befehl, const QStringList& knoepfe, const QString& feld, const QString& wert)
    {
        auto stufe = std::make_shared<int>(0);
        for (int i = 0; i < 30; ++i)
            platform::queueResponder([=, this](platform::ModalRequest& r) {
                if (r.kind == platform::ModalKind::MessageBox)
                    meldungen << r.title;
                if (*stufe > int(knoepfe.size()) || r.kind != platform::ModalKind::TemplateDialog || !r.object)
                    return antworten(r);
                auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                if (*stufe < int(knoepfe.size())) {
                    const QString knopf = knoepfe[(*stufe)++];
                    for (int c : d.ids())
                        if (istknopf(d.type(c)) && knopftext(d.text(c)) == knopf) {
                            d.click(c);
                            break;
                        }
                    if (!d.isEnded())
                        schliessen(d);
                    return 0;
                }
                ++*stufe;
                bool gefunden = false;
                for (int c : d.ids())
                    if (zahlenfeld(d, c) && beschriftung(d, c) == feld) {
                        gefunden = d.typeText(c, wert);
                        break;
                    }
                EXPECT_TRUE(gefunden) << "no field " << feld.toStdString() << " in " << d.title().toStdString();
                for (int versuch = 0; versuch < 2 && !d.isEnded(); ++versuch)
                    for (int c : d.ids())
                        if (istknopf(d.type(c)) && bestaetigt(d.text(c)) && d.isEnabled(c)) {
                            d.click(c);
                            break;
                        }
                if (!d.isEnded())
                    schliessen(d);
                return 0;
            });
        befehlausfuehren(befehl);
        platform::clearResponders();
    }

    /// Paints the whole sheet; a paint that does not end within a minute
    /// stops the program, naming `was`.
    static void malen(const QString& was)
    {
        Wache wache(60);
        wache.schritt(was);
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    QStringList meldungen;
};

} // namespace

// The height of a soil column of the soil legend and the height of a
// consistency symbol: a height of a billion millimetres must not keep the
// paint of the sheet from ending.
TEST_F(FeldRandPruefung, ASoilColumnHeightOfABillionMillimetresStillLetsTheSheetPaint)
{
    eintragen(2002, {QStringLiteral("Bodenarten und Konsistenzen"), QStringLiteral("Bodenarten")},
              QStringLiteral("Säulenhöhe [mm]:"), QStringLiteral("1e9"));
    malen(QStringLiteral("the sheet after a soil column height of 1e9"));
}

TEST_F(FeldRandPruefung, AConsistencySymbolHeightOfABillionMillimetresStillLetsTheSheetPaint)
{
    eintragen(2002, {QStringLiteral("Bodenarten und Konsistenzen"), QStringLiteral("Konsistenzen")},
              QStringLiteral("Höhe Signatur [mm]:"), QStringLiteral("1e9"));
    malen(QStringLiteral("the sheet after a consistency symbol height of 1e9"));
}

// The depth of a well's construction layer is a real number of at most 1e38: 1e308 is
// refused, or at least never written as "+Inf" into a document that then
// does not read back.
TEST_F(FeldRandPruefung, AWellLayerDepthOf1e308NeverReachesTheDocument)
{
    eintragen(305, {QStringLiteral("Bohrprofil"), QStringLiteral("neuer"), QStringLiteral("Brunnenausbau")},
              QStringLiteral("Tiefe"), QStringLiteral("1e308"));
    EXPECT_EQ(keinezahlzeile(dokumentbytes()), QString());
}
