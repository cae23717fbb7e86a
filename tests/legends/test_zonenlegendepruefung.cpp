// The homogeneous-zone legend and the ram-sounding legend as the user meets
// them: dialogs opened and only looked at, a pass through the class dialog
// followed by Abbruch, a values file loaded as it stands, and the automatic
// height of the ram-sounding box worked out from its rows.
#include "tests/legends/legendendialog.h"
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "legends/lrslegende.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sheet/homogenlegende.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace
{

using legendendialog::ctl;
using legendendialog::dialog;

using platform::DialogControlType;
using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

/// The first control of kind `art` after the control reading `text`.
int nach(TemplateDialog& d, const QString& text, DialogControlType art = DialogControlType::Edit, int n = 1)
{
    const int label = ctl(d, text, n);
    if (label == 0) {
        ADD_FAILURE() << "no control " << s(text) << " in " << s(d.title());
        return 0;
    }
    for (int id : d.ids())
        if (id > label && d.type(id) == art)
            return id;
    ADD_FAILURE() << "nothing after " << s(text);
    return 0;
}

void dateischreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

/// The next window: a box or foreign dialog is noted in `boxen` and answered
/// with its first button; the class and the box dialog are left with Abbruch.
void weiterabbrechen(std::vector<QString>& boxen)
{
    platform::queueResponder([&boxen](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            boxen.push_back(r.title + QStringLiteral(" / ") + r.text);
            return 1;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        const QString t = lesbar(d.title().isEmpty() ? r.title : d.title());
        if (t.startsWith(QStringLiteral("Farbe Rammsondierung")) || t.startsWith(QStringLiteral("Legende DPL"))) {
            boxen.push_back(QStringLiteral("dialog ") + t);
            d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
            return 0;
        }
        QString text = t + QStringLiteral(" /");
        int erster = 0;
        for (int id : d.ids()) {
            text += QLatin1Char(' ') + lesbar(d.text(id));
            if (!erster && (d.type(id) == DialogControlType::DefaultButton ||
                            d.type(id) == DialogControlType::PushButton))
                erster = id;
        }
        boxen.push_back(text);
        if (erster)
            d.click(erster);
        return 0;
    });
}

class ZonenLegendePruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }
    void waehlen(const QString& knopf) { dialog(QStringLiteral("Legenden"), knopf); }
    QString ordner;
};

} // namespace

// ---------------------------------------------------------------------------
// Ram-sounding legend

// The box dialog opened and left with OK: positions, sizes and character
// sizes with more decimals than the edits show are kept as they were.
TEST_F(ZonenLegendePruefung, RamBoxLookedAtKeepsEveryValue)
{
    tlrslegende& l = *lrslegende;
    l.mitlegende = 5;
    l.hoeheautomatisch = l.breiteautomatisch = 6;
    l.links = 30.123456;
    l.oben = 84.987654;
    l.lbreite = 45.43219;
    l.lhoehe = 80.00071;
    l.maghoeheueber = 35.55;
    l.maghoeherest = 24.44;
    const QString kopf = QStringLiteral("Lagerungsdichte der Rammsondierungen DPL nach DIN EN ISO 22476-2, "
                                        "Bereich Nord, Stand 2026");
    ASSERT_GT(kopf.size(), 30);
    ASSERT_LE(kopf.size(), 120);
    l.ueberschrift = kopf;
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&OK"));
    befehlausfuehren(2002);
    EXPECT_EQ(l.mitlegende, 5);
    EXPECT_DOUBLE_EQ(l.links, 30.123456);
    EXPECT_DOUBLE_EQ(l.oben, 84.987654);
    EXPECT_DOUBLE_EQ(l.lbreite, 45.43219);
    EXPECT_DOUBLE_EQ(l.lhoehe, 80.00071);
    EXPECT_DOUBLE_EQ(l.maghoeheueber, 35.55) << "the heading size was rounded by only looking at it";
    EXPECT_DOUBLE_EQ(l.maghoeherest, 24.44);
    EXPECT_EQ(l.ueberschrift, kopf);
}

// A pass through "&Werte" takes the box values over; the box dialog opens
// again with them, and an Abbruch there keeps them and leaves the legend
// unsaved.
TEST_F(ZonenLegendePruefung, RamValuesPassThenAbbruchKeepsTheFirstPass)
{
    tlrslegende& l = *lrslegende;
    ASSERT_EQ(l.mitlegende, 6);
    ASSERT_TRUE(l.issave());
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("DPL-Legende &darstellen")));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Zwischenstand"));
    });
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("&Schlagzahlen in Legende")));
    });
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("DPL-Legende &darstellen"))));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Überschrift:"))).trimmed(), QStringLiteral("Zwischenstand"));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("verworfen"));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(l.mitlegende, 5);
    EXPECT_EQ(l.ueberschrift, QStringLiteral("Zwischenstand"));
    EXPECT_EQ(*l.schlagzahleninlegende, 5);
    EXPECT_FALSE(l.issave());
    EXPECT_FALSE(datengesichert);
}

// A values file is taken as it stands: unsorted limits and limits of 999
// and more are neither sorted nor held, and an Abbruch after "Laden" keeps
// what was loaded. The class dialog then shows the loaded classes.
TEST_F(ZonenLegendePruefung, RamValuesFileLoadedAsItStandsAndKeptByAbbruch)
{
    const QString datei = ordner + QStringLiteral("roh.vrd_lrs");
    QStringList z{QStringLiteral("Werte fuer LRS 01")};
    const int bis1[] = {40, 5, 20, 999, 30};
    const int bis2[] = {2, 1200, 7, 999, 9};
    for (int i = 0; i < 5; ++i)
        z << QString::number(bis1[i]) << QString::number(bis2[i]) << QStringLiteral("Klasse %1").arg(i + 1)
          << QString::number(10 * i) << QString::number(20 * i) << QString::number(250 - i);
    dateischreiben(datei, z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");

    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        std::vector<int> e;
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                e.push_back(id);
        ASSERT_EQ(e.size(), 15u);
        EXPECT_EQ(d.text(e[0]).trimmed(), QStringLiteral("40"));
        EXPECT_EQ(d.text(e[3]).trimmed(), QStringLiteral("5"));
        EXPECT_EQ(d.text(e[5]), QStringLiteral("Klasse 2"));
    });
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lrslegende->lrsfarbe[i].lrsbis1, bis1[i - 1]);
        EXPECT_EQ(lrslegende->lrsfarbe[i].lrsbis2, bis2[i - 1]);
        EXPECT_EQ(lrslegende->lrsfarbe[i].lrstxtleg, QStringLiteral("Klasse %1").arg(i));
        EXPECT_EQ(lrslegende->lrsfarbe[i].lrsrot, 10 * (i - 1));
        EXPECT_EQ(lrslegende->lrsfarbe[i].lrsgruen, 20 * (i - 1));
        EXPECT_EQ(lrslegende->lrsfarbe[i].lrsblau, 250 - (i - 1));
    }
    // The loaded limits decide the colours at once, first class first:
    // 5 above the groundwater is class 1 (limit 40), 50 is white; below it
    // class 1 ends at 2 and class 2 (1200) is off, so 4 is class 3.
    EXPECT_EQ(lrslegende->lrsfarbefuer(5, true), (rcolor_ext{0, 0, 250}));
    EXPECT_EQ(lrslegende->lrsfarbefuer(50, true), (rcolor_ext{255, 255, 255}));
    EXPECT_EQ(lrslegende->lrsfarbefuer(2, false), (rcolor_ext{0, 0, 250}));
    EXPECT_EQ(lrslegende->lrsfarbefuer(4, false), (rcolor_ext{20, 40, 248}));
}

// The automatic height: 2 r + 1.5 n row lines, times 1.1. With the default
// sizes r = 35 / 25 = 1.4; five classes give 10.3 lines, none 2.8 lines,
// and a heading smaller than the rows counts as r = 1 (9.5 lines).
class ZonenLegendePruefungBild : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        legende = std::make_unique<tlrslegende>();
        pspace(0, 1.4, 0, 1);
        cspace(0, 1.4, 0, 1);
        map(0, 1.4 * 297, 0, 297);
        legende->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
        legende->mitlegende = 5;
        legende->schlagzahleninlegende = &bereiche;
    }
    double hoehe()
    {
        legende->hoeheautomatisch = 5;
        legende->lhoehe = 1;
        trace.clear();
        logtest::Textprotokoll t(trace);
        legende->paint();
        return legende->lhoehe;
    }
    int bereiche = 6;
    std::unique_ptr<tlrslegende> legende;
};

TEST_F(ZonenLegendePruefungBild, AutomaticHeightFollowsTheShownRows)
{
    const double alle = hoehe();
    ASSERT_GT(alle, 1.0);
    // The box grows from its top: the top edge stays.
    const double oben = legende->oben;
    for (int i = 1; i <= kLrsKlassen; ++i)
        legende->lrsfarbe[i].lrsbis1 = legende->lrsfarbe[i].lrsbis2 = 999;
    const double keine = hoehe();
    EXPECT_NEAR(alle / keine, 10.3 / 2.8, 1e-3) << alle << " / " << keine;
    EXPECT_DOUBLE_EQ(legende->oben, oben);

    // One column switched off is still a shown row.
    legende->lrsfarbe[2].lrsbis1 = 20;
    EXPECT_NEAR(hoehe() / keine, 4.3 / 2.8, 1e-3);

    // Back to all five, with the heading below the row size.
    for (int i = 1; i <= kLrsKlassen; ++i)
        legende->lrsfarbe[i].lrsbis1 = legende->lrsfarbe[i].lrsbis2 = 10 * i;
    legende->maghoeheueber = 20;
    EXPECT_NEAR(hoehe() / alle, 9.5 / 10.3, 1e-3);
}

// ---------------------------------------------------------------------------
// Homogeneous-zone legend

// Opened and left with OK: a position and a character size with more
// decimals than the edits show, the heading and the switches stay exactly.
TEST_F(ZonenLegendePruefung, ZoneLegendLookedAtKeepsEveryValue)
{
    thomogenlegende& l = *homogenlegende;
    l.xleg = 100.123456;
    l.yleg = 50.987654;
    l.imag_leg = 23.75;
    l.anzzeilen = 7;
    l.ueberschrift = QStringLiteral("Zonen");
    l.nurvorhandene_nehmen = 6;
    l.mitfarben = 5;
    waehlen(QStringLiteral("\"&Homogenbereiche\""));
    dialog(QStringLiteral("\"Homogenbereiche\""), QStringLiteral("&OK"));
    befehlausfuehren(2002);
    EXPECT_EQ(l.boollegende, 5);
    EXPECT_DOUBLE_EQ(l.xleg, 100.123456);
    EXPECT_DOUBLE_EQ(l.yleg, 50.987654);
    EXPECT_DOUBLE_EQ(l.imag_leg, 23.75) << "the character size was rounded by only looking at it";
    EXPECT_EQ(l.anzzeilen, 7);
    EXPECT_EQ(l.ueberschrift, QStringLiteral("Zonen")) << "the heading came back padded";
    EXPECT_EQ(l.nurvorhandene_nehmen, 6);
    EXPECT_EQ(l.mitfarben, 5);

    // The line saved after the look holds the same values as before it.
    const QString zeile = l.save();
    const QStringList f = zeile.split(QLatin1Char('\t'));
    ASSERT_GE(f.size(), 8) << s(zeile);
    EXPECT_EQ(f[5], QStringLiteral("Zonen"));
    EXPECT_EQ(f[4], QStringLiteral("7"));
}

// The zone legend switched off and on again in one dialog keeps what was
// typed; a zero and a negative line count become two.
TEST_F(ZonenLegendePruefung, ZoneLegendLineCountHeldAtTwo)
{
    thomogenlegende& l = *homogenlegende;
    for (const char* eingabe : {"0", "-4", "2", "99"}) {
        SCOPED_TRACE(eingabe);
        waehlen(QStringLiteral("\"&Homogenbereiche\""));
        dialog(QStringLiteral("\"Homogenbereiche\""), QStringLiteral("&OK"), [eingabe](TemplateDialog& d) {
            const int an = ctl(d, QStringLiteral("Legende \"Homogenbereiche\" darstellen"));
            d.click(an);
            EXPECT_FALSE(d.isEnabled(nach(d, QStringLiteral("max. Anzahl Zeilen"))));
            d.click(an);
            d.typeText(nach(d, QStringLiteral("max. Anzahl Zeilen")), QString::fromLatin1(eingabe));
        });
        befehlausfuehren(2002);
        const int erwartet = std::max(2, atoi(eingabe));
        EXPECT_EQ(l.anzzeilen, erwartet);
        EXPECT_EQ(l.boollegende, 5);
    }
}

// While "DPL-Legende &darstellen" is off, everything but the switch,
// "&Werte" and the buttons is disabled; values typed while it was on and
// then switched off are not taken, only the switch is.
TEST_F(ZonenLegendePruefung, RamBoxOffTakesOnlyTheSwitch)
{
    tlrslegende& l = *lrslegende;
    l.mitlegende = 5;
    l.hoeheautomatisch = 6;
    l.breiteautomatisch = 5;
    l.links = 30;
    l.oben = 84;
    l.lhoehe = 80;
    l.ueberschrift = QStringLiteral("Legende DPL");
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int an = ctl(d, QStringLiteral("DPL-Legende &darstellen"));
        ASSERT_TRUE(d.isChecked(an));
        const int breite = nach(d, QStringLiteral("Breite:"));
        const int hoehe = nach(d, QStringLiteral("Höhe:"));
        EXPECT_FALSE(d.isEnabled(breite)) << "automatic width";
        EXPECT_TRUE(d.isEnabled(hoehe)) << "height by hand";
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("getippt"));
        d.typeText(nach(d, QStringLiteral("links:")), QStringLiteral("12"));
        d.typeText(nach(d, QStringLiteral("oben:")), QStringLiteral("60"));
        d.typeText(hoehe, QStringLiteral("33"));
        d.typeText(nach(d, QStringLiteral("Schriftgröße Rest [mm]:")), QStringLiteral("4"));
        d.click(ctl(d, QStringLiteral("automatisch"), 2));
        d.click(an);
        const std::vector<int> aus{nach(d, QStringLiteral("Überschrift:")),
                                   nach(d, QStringLiteral("links:")),
                                   breite,
                                   nach(d, QStringLiteral("oben:")),
                                   hoehe,
                                   ctl(d, QStringLiteral("automatisch"), 1),
                                   ctl(d, QStringLiteral("automatisch"), 2),
                                   nach(d, QStringLiteral("Schriftgröße Überschrift [mm]:")),
                                   nach(d, QStringLiteral("Schriftgröße Rest [mm]:")),
                                   antwort::knopf(d, QStringLiteral("&Hintergrund"))};
        for (size_t i = 0; i < aus.size(); ++i) {
            ASSERT_NE(aus[i], 0) << i;
            EXPECT_FALSE(d.isEnabled(aus[i])) << "control " << i << " enabled while the legend is off";
        }
        EXPECT_TRUE(d.isEnabled(an));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Werte"))));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&OK"))));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Abbruch"))));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(l.mitlegende, 6);
    EXPECT_EQ(l.ueberschrift, QStringLiteral("Legende DPL"));
    EXPECT_DOUBLE_EQ(l.links, 30);
    EXPECT_DOUBLE_EQ(l.oben, 84);
    EXPECT_DOUBLE_EQ(l.lhoehe, 80);
    EXPECT_DOUBLE_EQ(l.maghoeherest, 25);
    EXPECT_EQ(l.hoeheautomatisch, 6);
    EXPECT_EQ(l.breiteautomatisch, 5);
    EXPECT_FALSE(l.issave()) << "the switch was taken over";
}

// "Speichern": the file dialog proposes the program's own name with
// ".vrd_lrs" in the working folder; a cancelled dialog writes nothing and
// shows nothing; a chosen name is proposed the next time.
TEST_F(ZonenLegendePruefung, RamValuesFileDialogProposesAndRemembersTheName)
{
    std::vector<platform::FileDialogRequest> gefragt;
    auto datei = [&gefragt](const QString& name) {
        platform::queueResponder([&gefragt, name](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s(r.title) << " / " << s(r.text);
            if (r.kind != platform::ModalKind::FileDialog)
                return 1;
            auto& q = *static_cast<platform::FileDialogRequest*>(r.object);
            gefragt.push_back(q);
            if (name.isEmpty())
                return 0;
            q.selectedFiles = QStringList{name};
            return 1;
        });
    };
    const QString eigene = ordner + QStringLiteral("eigene.vrd_lrs");
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Speichern"));
    datei(QString());
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Speichern"));
    datei(eigene);
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Speichern"));
    datei(QString());
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&Abbruch"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);

    ASSERT_EQ(gefragt.size(), 3u);
    EXPECT_EQ(gefragt[0].mode, platform::FileDialogMode::Save);
    const QString erst = gefragt[0].directory + QLatin1Char('/') + gefragt[0].fileText;
    EXPECT_TRUE(erst.endsWith(programmname + QStringLiteral(".vrd_lrs"))) << s(erst);
    bool muster = false;
    for (const auto& f : gefragt[0].filters)
        muster = muster || f.patterns.contains(QStringLiteral(".vrd_lrs"));
    EXPECT_TRUE(muster) << "no filter for the values files";
    const QString dritt = gefragt[2].directory + QLatin1Char('/') + gefragt[2].fileText;
    EXPECT_TRUE(dritt.endsWith(QStringLiteral("eigene.vrd_lrs"))) << s(dritt);
    EXPECT_TRUE(QFile::exists(eigene));
}

// A zone-legend heading longer than the edit takes (from a document or the
// settings) stays whole when the dialog is only looked at; a heading typed
// in the dialog is taken without blanks added.
TEST_F(ZonenLegendePruefung, ZoneLegendLongHeadingNotCutByLooking)
{
    thomogenlegende& l = *homogenlegende;
    QString lang;
    while (lang.size() < 150)
        lang += QStringLiteral("Homogenbereiche Erdarbeiten DIN 18300, ");
    lang += QStringLiteral("Ende");
    l.load(QStringLiteral("7\t20.000\t5\t100.0000\t50.0000\t10\t%1\t5\t6\t").arg(lang));
    ASSERT_EQ(l.ueberschrift, lang);
    waehlen(QStringLiteral("\"&Homogenbereiche\""));
    dialog(QStringLiteral("\"Homogenbereiche\""), QStringLiteral("&OK"));
    befehlausfuehren(2002);
    EXPECT_EQ(l.ueberschrift, lang) << "OK cut a heading nobody edited";

    waehlen(QStringLiteral("\"&Homogenbereiche\""));
    dialog(QStringLiteral("\"Homogenbereiche\""), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("HB"));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(l.ueberschrift, QStringLiteral("HB"));
}

// Values files that end too early (empty, only the identification line,
// two classes): a message box says so and every class stays as it was.
TEST_F(ZonenLegendePruefung, RamShortValuesFilesAreRefusedWithAWord)
{
    QStringList voll{QStringLiteral("Werte fuer LRS 01")};
    for (int i = 1; i <= 5; ++i)
        voll << QString::number(i) << QString::number(i) << QStringLiteral("neu %1").arg(i) << QStringLiteral("1")
             << QStringLiteral("2") << QStringLiteral("3");
    const std::vector<std::pair<const char*, QByteArray>> faelle{
        {"leer", QByteArray()},
        {"nurkopf", "Werte fuer LRS 01\r\n"},
        {"zweiklassen", voll.mid(0, 13).join(QStringLiteral("\r\n")).toLatin1() + "\r\n"},
    };
    for (const auto& [name, inhalt] : faelle) {
        SCOPED_TRACE(name);
        const QString datei = ordner + QString::fromLatin1(name) + QStringLiteral(".vrd_lrs");
        dateischreiben(datei, inhalt);
        std::vector<QString> boxen;
        waehlen(QStringLiteral("&Rammsondierungen"));
        dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
        dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Laden"));
        antwort::dateiwaehlen(datei);
        // A box (answered with its first button), then the class dialog
        // again and the box dialog, both left with Abbruch.
        for (int k = 0; k < 3; ++k)
            weiterabbrechen(boxen);
        befehlausfuehren(2002);
        platform::clearResponders();
        QString verlauf;
        bool meldung = false;
        for (const QString& b : boxen) {
            verlauf += b + QStringLiteral(" | ");
            meldung = meldung || !b.startsWith(QStringLiteral("dialog "));
        }
        EXPECT_TRUE(meldung) << "a damaged values file was taken without a word: " << s(verlauf);
        EXPECT_EQ(lrslegende->lrsfarbe[1].lrsbis1, 3) << s(verlauf);
        EXPECT_EQ(lrslegende->lrsfarbe[1].lrstxtleg, QStringLiteral("sehr locker"));
        EXPECT_EQ(lrslegende->lrsfarbe[1].lrsgruen, 0);
        EXPECT_EQ(lrslegende->lrsfarbe[3].lrsbis1, 15);
        EXPECT_EQ(lrslegende->lrsfarbe[5].lrsbis2, 300);
        EXPECT_EQ(lrslegende->lrsfarbe[5].lrsrot, 0);
    }
}

// A values file with a red of 300 for class 1: either refused with a word
// (classes unchanged) or the colour held at 255; never a red of 44 that
// nobody wrote.
TEST_F(ZonenLegendePruefung, RamValuesFileColourBeyond255IsNotWrapped)
{
    QStringList z{QStringLiteral("Werte fuer LRS 01")};
    for (int i = 1; i <= 5; ++i)
        z << QString::number(10 * i) << QString::number(10 * i) << QStringLiteral("neu %1").arg(i)
          << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("3");
    z[4] = QStringLiteral("300");
    const QString datei = ordner + QStringLiteral("farbe.vrd_lrs");
    dateischreiben(datei, z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    std::vector<QString> boxen;
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    for (int i = 0; i < 3; ++i)
        weiterabbrechen(boxen);
    befehlausfuehren(2002);
    platform::clearResponders();
    const rlrsfarbe& k = lrslegende->lrsfarbe[1];
    if (k.lrstxtleg == QStringLiteral("neu 1"))
        EXPECT_EQ(int(k.lrsrot), 255) << "a red of 300 was stored as " << int(k.lrsrot);
    else
        EXPECT_EQ(k.lrsbis1, 3) << "refused, yet a class changed";
}
