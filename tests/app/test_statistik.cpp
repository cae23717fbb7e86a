// Statistics and costing through command 315: a document of known depths
// gives the expected band lengths and costs, in metres and in feet; bad
// limits are corrected with a message and the input dialog comes back.
#include "app/befehl.h"
#include "app/einstellungen.h"
#include "app/statistik.h"
#include "base/globale.h"
#include "graphics/textdruck.h"
#include "graphics/ergebnisfenster.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/profildaten.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::TemplateDialog;

namespace
{

// Reaches the dialog behind a modal request. The request's kind tells what its object is, so it is
// checked before the cast to TemplateDialog.
TemplateDialog& dlg(platform::ModalRequest& r)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<TemplateDialog*>(r.object);
}

// Finds a control by its caption, blanks at either end ignored, so that the tests need no button
// numbers. With equal captions the first in the order of ids() wins; 0 means that no control has
// the text.
int idMitText(const TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// Queues a responder that presses the button captioned `knopf`.
void druecke(const QString& knopf, QString* titel = nullptr)
{
    // The responder runs only when the dialog opens, long after this function has returned. The
    // caption is therefore captured by value, while the string behind titel has to live until the
    // command has finished.
    platform::queueResponder([knopf, titel](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        if (titel)
            *titel = d.title();
        const int id = idMitText(d, knopf);
        EXPECT_NE(id, 0) << knopf.toStdString();
        d.click(id);
        return 0;
    });
}

/// The result of one category printed into the result window.
void druckenInsFenster(QString& titel, QString& text)
{
    // Three dialogs follow one another, and the responders answer in the order they are queued:
    // the category's own dialog, the choice of the output, the result window. Both strings stay
    // empty until the command runs.
    druecke(QStringLiteral("&drucken"), &titel);
    druecke(QStringLiteral("&Fenster"));
    platform::queueResponder([&text](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        text = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
}

/// The numbers of a printed line.
std::vector<double> zahlen(const QString& zeile)
{
    std::vector<double> z;
    // Only numbers with a decimal point count, and a minus only when it touches the digit. "10.00
    // - 15.00" thus gives 10 and 15, not -15, and whole numbers in a line are passed over.
    static const QRegularExpression zahl(QStringLiteral("-?[0-9]+\\.[0-9]+"));
    for (auto it = zahl.globalMatch(zeile); it.hasNext();)
        z.push_back(it.next().captured().toDouble());
    return z;
}

/// The line of the text that starts (after blanks) with `anfang`.
QString zeile(const QString& text, const QString& anfang)
{
    // The first matching line wins. Since the start is compared, "5.00 -" does not hit the band
    // that begins with "15.00 -". Without a match the empty string comes back, from which zahlen()
    // gets no numbers.
    for (const QString& z : text.split(QRegularExpression(QStringLiteral("\r?\n"))))
        if (z.trimmed().startsWith(anfang))
            return z;
    return {};
}

// The command works on global data, so each test gets its limits, prices, profiles and probings
// from SetUp; TearDown sets the counts back to 0 and checks that every expected dialog came up.
class Statistik : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The handler found for 315 is kept, and TearDown puts it back.
        gesichert = befehlersetzen(315, {});
        statistikeintragen();
        // Three limits cut the depth into four bands, 0-5, 5-10, 10-15 and below 15, which is why
        // there are four prices for each category.
        bohrgrenze1 = rammgrenze1 = 5;
        bohrgrenze2 = rammgrenze2 = 10;
        bohrgrenze3 = rammgrenze3 = 15;
        bohrpreis1 = 40, bohrpreis2 = 50, bohrpreis3 = 60, bohrpreis4 = 70;
        rammpreis1 = 30, rammpreis2 = 32, rammpreis3 = 34, rammpreis4 = 36;
        bohrvollemeter = rammvollemeter = NEIN;
        druckzeilenproseite = 60;
        druckrandlinks = 0;
        druckrandoben = 0;
        druckrandunten = 0;
        kopffusstexte = {};
        laengeneinheit = 0;
        // Four profiles: 12.3, 5 and 20 deep, and one without layers.
        const double tiefen[] = {12.3, 5.0, 20.0};
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(erzeugerks(i));
            rks& p = *bohrprofile[i];
            // Profile 4 keeps this 0: it counts among the four profiles but adds no length. For
            // the others the layers are reserved before the count is raised and lage() is used.
            p.schct = 0;
            if (i <= 3) {
                ASSERT_TRUE(reserviereschichten(p, 2));
                p.schct = 2;
                p.lage(1).tiefe = 1.0f;
                p.lage(2).tiefe = float(tiefen[i - 1]);
            }
        }
        anzbohrprofile = 4;
        // Three probings: 95 readings (9.5 deep), none, and 200 (20 deep).
        const int lesungen[] = {95, 0, 200};
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(erzeugelrs(i));
            // Readings are counted from 1, and -1 marks a place without one. Probing 2 gets -1
            // throughout and so has no depth.
            for (int k = 1; k <= kSchlagzahlenMax; ++k)
                rammsondierungen[i]->sztab[k] = k <= lesungen[i - 1] ? 7 : -1;
        }
        anzrammsondierungen = 3;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        befehlersetzen(315, gesichert);
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        laengeneinheit = 0;
    }
    std::function<void()> gesichert;
};

TEST_F(Statistik, BandSumsInMetresAndFeet)
{
    struct Fall {
        int einheit;
        QString kurz;
        int vollemeter;
        std::vector<double> bohrband3; // lower, upper limit, length, price, cost
        std::vector<double> bohrsumme; // length, cost
        std::vector<double> rammband2;
        std::vector<double> rammsumme;
    };
    // Boreholes: 12.3 adds 5, 5, 2.3, 0; 5 adds 5; 20 adds 5, 5, 5, 5.
    // Probings: 9.5 adds 5, 4.5; 20 adds 5, 5, 5, 5. Feet keep the same
    // numbers: depths are taken in the document's unit, a probing step is
    // 0.1 of it.
    const Fall faelle[] = {
        {0, QStringLiteral("m"), NEIN, {10, 15, 7.3, 60, 438}, {37.3, 1888}, {5, 10, 9.5, 32, 304}, {29.5, 954}},
        {3, QStringLiteral("ft"), NEIN, {10, 15, 7.3, 60, 438}, {37.3, 1888}, {5, 10, 9.5, 32, 304}, {29.5, 954}},
        // Full units: 12.3 counts as 13, 9.5 as 10.
        {0, QStringLiteral("m"), JA, {10, 15, 8, 60, 480}, {38, 1930}, {5, 10, 10, 32, 320}, {30, 970}},
    };
    // The borehole sum in metres, traced: 15 x 40 + 10 x 50 + 7.3 x 60 + 5 x 70 = 600 + 500 + 438
    // + 350 = 1888. With full units the third band grows to 3 + 5 = 8, costs 480, and the sum
    // becomes 1930.
    for (const Fall& f : faelle) {
        laengeneinheit = f.einheit;
        bohrvollemeter = rammvollemeter = f.vollemeter;
        QString titel1, text1, titel2, text2;
        // All answers must be queued before the command starts, because its dialogs open and close
        // inside befehlausfuehren(). The last one cancels the dialog that follows the two results.
        druecke(QStringLiteral("&OK"));
        druckenInsFenster(titel1, text1);
        druckenInsFenster(titel2, text2);
        druecke(QStringLiteral("&Abbruch"));
        befehlausfuehren(315);
        EXPECT_TRUE(titel1.contains(QStringLiteral("4 Bohrprofile"))) << titel1.toStdString();
        EXPECT_TRUE(titel2.contains(QStringLiteral("3 Rammsondierungen"))) << titel2.toStdString();
        EXPECT_TRUE(zeile(text1, QStringLiteral("von - bis")).contains(QStringLiteral("lfd. ") + f.kurz));
        // The sizes are compared first, so a line that was not found, and hence has no numbers,
        // counts as a mismatch.
        const auto near = [](const std::vector<double>& a, const std::vector<double>& b) {
            if (a.size() != b.size())
                return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (std::abs(a[i] - b[i]) > 1e-6)
                    return false;
            return true;
        };
        EXPECT_TRUE(near(zahlen(zeile(text1, QStringLiteral("10.00 -"))), f.bohrband3)) << text1.toStdString();
        EXPECT_TRUE(near(zahlen(zeile(text1, QStringLiteral("Summe"))), f.bohrsumme)) << text1.toStdString();
        EXPECT_TRUE(near(zahlen(zeile(text2, QStringLiteral("5.00 -"))), f.rammband2)) << text2.toStdString();
        EXPECT_TRUE(near(zahlen(zeile(text2, QStringLiteral("Summe"))), f.rammsumme)) << text2.toStdString();
        EXPECT_EQ(f.vollemeter == JA, text1.contains(QStringLiteral("(volle Meter abgerechnet)")));
    }
}

TEST_F(Statistik, BadLimitsAreCorrectedAndTheDialogComesBack)
{
    std::vector<double> wieder;
    // Boreholes 0, 0, 0 and probings 10, 5, 20.
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        for (int id : {103, 104, 105})
            d.setText(id, QStringLiteral("0"));
        d.setText(113, QStringLiteral("10"));
        d.setText(114, QStringLiteral("5"));
        d.setText(115, QStringLiteral("20"));
        d.click(idMitText(d, QStringLiteral("&OK")));
        return 0;
    });
    int meldungen = 0;
    for (int i = 0; i < 4; ++i)
        platform::queueResponder([&meldungen](platform::ModalRequest& r) {
            ++meldungen;
            // The text is tested first: dlg() may only be asked when the request is a dialog, and
            // the || skips it for a message that already says "korrigiert".
            EXPECT_TRUE(r.text.contains(QStringLiteral("korrigiert")) || dlg(r).title() == QStringLiteral("Fehler"));
            return 1;
        });
    platform::queueResponder([&wieder](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        for (int id : {103, 104, 105, 113, 114, 115})
            wieder.push_back(d.text(id).trimmed().toDouble());
        d.click(idMitText(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    befehlausfuehren(315);
    EXPECT_EQ(meldungen, 4);
    // Three messages belong to the boreholes, where 0, 0, 0 become 1, 2, 3, and one to the
    // probings: 5 does not lie above 10 and becomes 11, while 20 already lies above that and
    // stays.
    EXPECT_EQ(wieder, (std::vector<double>{1, 2, 3, 10, 11, 20}));
    // The corrected limits are kept in the globals although the second dialog was cancelled; SetUp
    // had put 15 and 10 there.
    EXPECT_EQ(bohrgrenze3, 3);
    EXPECT_EQ(rammgrenze2, 11);
}

TEST_F(Statistik, CommandIsInTheContextMenu)
{
    bool gefunden = false;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle)
            gefunden = gefunden || id == 315;
    EXPECT_TRUE(gefunden);
}

} // namespace
