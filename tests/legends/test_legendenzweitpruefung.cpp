// A second look at the legends and the values form as the user meets them:
// the ram-sounding class dialog's file buttons taking what was typed in the
// same pass, classes switched off for one column still counted in the
// legend, the class dialog's changes taken back by one undo; the soil and
// consistency legend reading main soils whatever its main-soil box says and
// its density and weathering entries found in the profiles; and the values
// form of an ordinary table sorting its rows, swapping columns without their
// headings, the swap dialog and the heat-table generator closed with their
// close boxes, and the multiplication factor refused, cancelled and
// remembered.
#include "tests/legends/legendendialog.h"
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "legends/bodkonlegende.h"
#include "legends/lrslegende.h"
#include "legends/tabelle.h"
#include "legends/tabellenwerte.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sheet/blattobjekte.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using legendendialog::ctl;
using legendendialog::nach;
using legendendialog::alle;
using legendendialog::waehlen;
using legendendialog::gewaehlt;
using legendendialog::dialog;

using platform::DialogControlType;
using platform::GridForm;
using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

/// Notes the next message and answers it with its first button.
void notieren(Protokoll& p)
{
    platform::queueResponder([&p](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        p.push_back(g);
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) {
                    d.click(id);
                    break;
                }
            return 0;
        }
        return 1;
    });
}

/// Acts on the next values form.
void form(std::function<void(GridForm&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form) << s(r.title) << " / " << s(r.text);
        if (r.kind == platform::ModalKind::Form)
            f(*static_cast<GridForm*>(r.object));
        return 0;
    });
}

QStringList dateizeilen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList z = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : z)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// The program started on a new document in a fresh settings folder.
class LegendeZweit : public ::testing::Test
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

    /// The scene is painted now.
    static void malen()
    {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    QString ordner;
};

// ---------------------------------------------------------------------------
// Ram-sounding legend

class LegendeZweitRamm : public LegendeZweit
{
  protected:
    /// The legend chooser, its ram-sounding button, "&Werte" in the box dialog.
    static void zurklasse()
    {
        dialog(QStringLiteral("Legenden"), QStringLiteral("&Rammsondierungen"));
        dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    }
};

// "Speichern" and "Laden" take over what was typed in the same pass before
// they act: the file holds the limit typed as 0 already raised to 1 and the
// text typed, and the dialog opens again with them. A "Laden" whose file
// dialog is cancelled changes nothing more; Abbruch afterwards keeps what
// the passes took. A file loaded in an earlier pass stays after Abbruch.
TEST_F(LegendeZweitRamm, FileButtonsTakeWhatWasTypedAndAbbruchKeepsEarlierPasses)
{
    const QString datei = ordner + QStringLiteral("getippt.vrd_lrs");
    QString wiedergezeigt;
    zurklasse();
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Speichern"), [](TemplateDialog& d) {
        const std::vector<int> e = alle(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 15u);
        d.typeText(e[0], QStringLiteral("0"));
        d.typeText(e[5], QStringLiteral("getippt"));
    });
    antwort::dateiwaehlen(datei);
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Laden"), [&wiedergezeigt](TemplateDialog& d) {
        const std::vector<int> e = alle(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 15u);
        wiedergezeigt = d.text(e[0]).trimmed() + QLatin1Char('|') + d.text(e[5]).trimmed();
        d.typeText(e[8], QStringLiteral("vor dem Laden"));
    });
    antwort::dateiwaehlen(QString()); // the file dialog is cancelled
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        const std::vector<int> e = alle(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 15u);
        EXPECT_EQ(d.text(e[8]).trimmed(), QStringLiteral("vor dem Laden"))
            << "the pass of a cancelled Laden took the text typed";
        d.typeText(e[11], QStringLiteral("verworfen"));
    });
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);

    EXPECT_EQ(wiedergezeigt, QStringLiteral("1|getippt"));
    const QStringList z = dateizeilen(datei);
    ASSERT_EQ(z.size(), 31) << s(z.join(QLatin1Char('/')));
    EXPECT_EQ(z[1], QStringLiteral("1")) << "the file holds the limit as the pass took it";
    EXPECT_EQ(z[9], QStringLiteral("getippt"));
    EXPECT_EQ(lrslegende->lrsfarbe[1].lrsbis1, 1);
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrstxtleg, QStringLiteral("getippt"));
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrstxtleg, QStringLiteral("vor dem Laden"));
    EXPECT_EQ(lrslegende->lrsfarbe[4].lrstxtleg, QStringLiteral("dicht")) << "the last pass's Abbruch took nothing";
    EXPECT_FALSE(datengesichert);

    // The file loaded back in one pass, Abbruch in the next: the loaded classes stay.
    for (int i = 1; i <= 5; ++i)
        lrslegende->lrsfarbe[i].lrstxtleg = QStringLiteral("anders");
    zurklasse();
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&Abbruch"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrstxtleg, QStringLiteral("getippt"));
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrstxtleg, QStringLiteral("mitteldicht")) << "typed after the file was written";
    EXPECT_EQ(lrslegende->lrsfarbe[5].lrstxtleg, QStringLiteral("sehr dicht"));
}

// A class switched off in one column only is still a row of the legend; one
// switched off in both is not, and with all five off only the heading is
// left: the automatic height is 1.1 times 2 r + 1.5 n row lines, r being
// 3.5 / 2.5 mm. Below the groundwater two classes with the same limit give
// the colour of the lower-numbered one; above it the switched-off column
// matches nothing.
TEST_F(LegendeZweitRamm, RowsCountTheClassesStillShownAndEqualLimitsGiveTheFirstClass)
{
    keindokument = false;
    lrslegende->mitlegende = 5;
    ASSERT_EQ(lrslegende->hoeheautomatisch, 5);
    malen();
    const double fuenf = lrslegende->lhoehe;
    ASSERT_GT(fuenf, 1.0);
    const double r = 35.0 / 25.0;
    auto zeilen = [r](int n) { return 2 * r + 1.5 * n; };

    lrslegende->lrsfarbe[5].lrsbis1 = 999;
    lrslegende->lrsfarbe[5].lrsbis2 = 20;
    malen();
    EXPECT_NEAR(lrslegende->lhoehe, fuenf, 1e-6) << "the class still counts below the groundwater";
    EXPECT_EQ(lrslegende->lrsfarbefuer(20, false), (rcolor_ext{172, 255, 0})) << "class 4 comes first";
    EXPECT_EQ(lrslegende->lrsfarbefuer(21, false), (rcolor_ext{255, 255, 255}));
    EXPECT_EQ(lrslegende->lrsfarbefuer(26, true), (rcolor_ext{255, 255, 255}))
        << "999 above the groundwater matches nothing";

    lrslegende->lrsfarbe[5].lrsbis2 = 999;
    malen();
    EXPECT_NEAR(lrslegende->lhoehe / fuenf, zeilen(4) / zeilen(5), 0.01);

    for (int i = 1; i <= 5; ++i)
        lrslegende->lrsfarbe[i].lrsbis1 = lrslegende->lrsfarbe[i].lrsbis2 = 999;
    malen();
    EXPECT_NEAR(lrslegende->lhoehe / fuenf, zeilen(0) / zeilen(5), 0.01) << "frame and heading only";
    EXPECT_EQ(lrslegende->lrsfarbefuer(1, true), (rcolor_ext{255, 255, 255}));
    EXPECT_EQ(lrslegende->lrsfarbefuer(1, false), (rcolor_ext{255, 255, 255}));
}

// Classes changed behind the box dialog and the box left with Abbruch: one
// undo gives back the classes and the switch as they were, redo the change.
TEST_F(LegendeZweitRamm, OneUndoTakesBackTheClassesChangedBehindTheBox)
{
    const QByteArray vorher = dokumentbytes();
    zurklasse();
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const std::vector<int> e = alle(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 15u);
        d.typeText(e[6], QStringLiteral("14"));
        d.typeText(e[8], QStringLiteral("mitteldicht (geändert)"));
        d.click(ctl(d, QStringLiteral("Rammsondierung &farbig")));
    });
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);
    ASSERT_EQ(lrslegende->lrsfarbe[3].lrsbis1, 14);
    ASSERT_EQ(rammsondierungfarbig, 5);
    const QByteArray nachher = dokumentbytes();
    ASSERT_FALSE(nachher == vorher);

    befehlausfuehren(201);
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrsbis1, 15);
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrstxtleg, QStringLiteral("mitteldicht"));
    EXPECT_EQ(rammsondierungfarbig, 6);
    EXPECT_TRUE(dokumentbytes() == vorher);
    befehlausfuehren(202);
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrstxtleg, QStringLiteral("mitteldicht (geändert)"));
    EXPECT_TRUE(dokumentbytes() == nachher);
}

// ---------------------------------------------------------------------------
// Soil and consistency legend

class LegendeZweitBoden : public LegendeZweit
{
  protected:
    void SetUp() override
    {
        LegendeZweit::SetUp();
        altkuerzel = anzkuerzel;
        altdin = lagerungsdichtedin;
        althohlkreis = lockerelagerunghohlkreis;
    }
    void TearDown() override
    {
        anzkuerzel = altkuerzel;
        lagerungsdichtedin = altdin;
        lockerelagerunghohlkreis = althohlkreis;
        LegendeZweit::TearDown();
    }

    /// Abbreviation entries 1..n with these codes and long texts.
    static void kuerzel(std::initializer_list<std::pair<int, const char*>> eintraege)
    {
        int m = 0;
        for (const auto& [code, lang] : eintraege) {
            rkurz& k = kurztabelle[++m - kKuerzelMin];
            k = rkurz{};
            k.code = code;
            k.sl = QString::fromUtf8(lang);
            k.sku = QStringLiteral("K%1").arg(code);
            k.sk = k.sku;
        }
        anzkuerzel = m;
    }

    /// Profile 1 with layers of these codes (slots 1..4), described by abbreviations.
    static void profil(std::initializer_list<std::array<int, 4>> lagen)
    {
        ASSERT_TRUE(erzeugerks(1));
        anzbohrprofile = 1;
        rks& p = *bohrprofile[1];
        ASSERT_TRUE(reserviereschichten(p, int(lagen.size())));
        p.schct = int(lagen.size());
        p.xpos = 5.0f;
        p.myhoehe = 100;
        int i = 0;
        for (const auto& codes : lagen) {
            lag& l = p.lage(++i);
            l.tiefe = float(i);
            for (int k = 0; k < 4; ++k)
                l.bodart[k + 1] = codes[size_t(k)];
            p.sepdat->setzemitsepkurz(i, NEIN);
        }
        keindokument = false;
    }

    int altkuerzel = 0, altdin = 6, althohlkreis = 6;
};

// The main soils of the profiles are read whatever "&Hauptbodenarten" says;
// only with both soil boxes off no soil column is drawn. Two main soils and
// one secondary soil, no consistency entries: the automatic height counts
// the soil rows (7 mm × 1.3 each, plus 15 mm).
TEST_F(LegendeZweitBoden, MainSoilsAreReadUnlessBothSoilBoxesAreOff)
{
    kuerzel({{30, "Sand"}, {10, "Ton"}, {40, "Kies"}});
    profil({{30, 0, 40, 0}, {10, 0, 0, 0}});
    tbodkonlegende& b = *bodkonlegende;
    b.mitlegende = 5;
    b.mitallekon = 6;
    b.mitvorhkon = 6;
    b.hoeheauto = 5;
    b.vorhandenenehmen = 5;
    struct Fall {
        const char* name;
        int haupt, neben;
        int zeilen;
    };
    const Fall faelle[] = {
        {"main soils", 5, 6, 2},
        {"main and secondary soils", 5, 5, 3},
        {"secondary soils alone still list the main soils", 6, 5, 3},
        {"neither", 6, 6, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        b.mitvorhhptbod = f.haupt;
        b.mitvorhnebbod = f.neben;
        malen();
        EXPECT_NEAR(b.lhoehe, f.zeilen * 7.0 * 1.3 + 15, 1e-9);
    }
}

// Density and weathering entries found in the profiles: each group has its
// own "vorhandene" switch, the entries stand in table order whatever the
// order in the profile, codes outside the table add nothing. With the DIN
// naming the density "locker" is written "locker bis sehr locker" and drawn
// with the code of "sehr locker"; a profile's "sehr locker" alone is then not
// listed. The column drawn last (no soils asked for) shows the codes drawn.
TEST_F(LegendeZweitBoden, DensityAndWeatheringEntriesFoundInTheProfiles)
{
    kuerzel({{30, "Sand"}});
    profil({{30, 0, 0, 0}});
    rks& p = *bohrprofile[1];
    const int codes[] = {16, 4, 9, 99, 34, 11, 0, 14};
    p.konct = int(std::size(codes));
    for (int j = 1; j <= p.konct; ++j)
        p.kon[j] = {float(j - 1), float(j), codes[j - 1]};
    tbodkonlegende& b = *bodkonlegende;
    b.mitlegende = 5;
    b.hoeheauto = 5;
    b.vorhandenenehmen = 5;
    b.mitvorhhptbod = 6;
    b.mitvorhnebbod = 6;
    b.mitallekon = b.mitallelag = b.mitalleverwitterung = 6;
    b.konhoehe = 20;

    struct Fall {
        const char* name;
        int kon, lag, verw;
        bool din;
        std::vector<int> gezeichnet;
        QStringList texte;
    };
    const Fall faelle[] = {
        {"consistencies", 5, 6, 6, false, {34, 4}, {QStringLiteral("steif - halbfest"), QStringLiteral("steif")}},
        {"densities", 6, 5, 6, false, {9, 11}, {QStringLiteral("locker"), QStringLiteral("dicht")}},
        {"weathering", 6, 6, 5, false, {14, 16},
         {QStringLiteral("schwach verwittert"), QStringLiteral("vollständig verwittert")}},
        {"all three", 5, 5, 5, false, {34, 4, 9, 11, 14, 16},
         {QStringLiteral("steif - halbfest"), QStringLiteral("steif"), QStringLiteral("locker"),
          QStringLiteral("dicht"), QStringLiteral("schwach verwittert"), QStringLiteral("vollständig verwittert")}},
        {"densities with the DIN naming", 6, 5, 6, true, {8, 11},
         {QStringLiteral("locker bis sehr locker"), QStringLiteral("dicht")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        b.mitvorhkon = f.kon;
        b.mitvorhlag = f.lag;
        b.mitvorhverwitterung = f.verw;
        lagerungsdichtedin = f.din ? 5 : 6;
        lockerelagerunghohlkreis = 6;
        malen();
        const int n = int(f.gezeichnet.size());
        EXPECT_NEAR(b.lhoehe, n * 20.0 + 15, 1e-9);
        ASSERT_EQ(b.eigen->konct, n);
        for (int j = 1; j <= n; ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(b.eigen->kon[j].konart, f.gezeichnet[size_t(j - 1)]);
            EXPECT_EQ(lesbar(b.eigen->lage(j).ftxt), lesbar(f.texte[j - 1]));
        }
    }

    // "sehr locker" alone in the profile: listed by its own name, not at all with the DIN naming.
    p.konct = 1;
    p.kon[1] = {0, 1, 8};
    b.mitvorhkon = b.mitvorhverwitterung = 6;
    b.mitvorhlag = 5;
    lagerungsdichtedin = 6;
    malen();
    EXPECT_NEAR(b.lhoehe, 1 * 20.0 + 15, 1e-9);
    lagerungsdichtedin = 5;
    malen();
    EXPECT_NEAR(b.lhoehe, 15.0, 1e-9);
}

// ---------------------------------------------------------------------------
// Values form of an ordinary table

class LegendeZweitWerte : public LegendeZweit
{
  protected:
    /// Command 311 on table nr (0: a new one): `knopf` in its action menu,
    /// whatever `danach` queues for it, then finished.
    static void aktion(int nr, const QString& knopf, std::function<void()> danach = {})
    {
        dialog(QStringLiteral("Tabellen"),
               nr == 0 ? QStringLiteral("&neue") : handletab->tabelle(nr).myname.trimmed().left(15));
        dialog(QStringLiteral("Tabelle: "), knopf);
        if (danach)
            danach();
        dialog(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        dialog(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
        platform::clearResponders();
    }

    /// A new table of `zeilen` rows and `spalten` value columns.
    static void neuetabelle(const QString& zeilen, const QString& spalten)
    {
        aktion(0, QStringLiteral("&Grunddaten"), [=] {
            dialog(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [=](TemplateDialog& d) {
                waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), DialogControlType::DropDownList), zeilen);
                waehlen(d, nach(d, QStringLiteral("Anzahl Spalten:"), DialogControlType::DropDownList), spalten);
            });
        });
    }

    /// The rows of grid columns 1 .. last as "depth/cell/cell" texts, row numbers first.
    static QStringList gitter(GridForm& f)
    {
        QStringList r;
        for (int g = 2; g < f.rowCount(); ++g) {
            // The depth as a number: typed "2" and stored "2.000" are one depth.
            QStringList z{f.cell(g, 0).trimmed(), QString::number(f.cell(g, 1).trimmed().toDouble())};
            for (int k = 2; k < f.columnCount(); ++k)
                z << f.cell(g, k).trimmed();
            r << z.join(QLatin1Char('/'));
        }
        return r;
    }
};

// "&Zeilen sortieren" in an ordinary table: depths 5, 2, 8 typed, each row's
// cells go with its depth, the row numbers stay. Abbruch afterwards leaves
// the table and the saved mark; OK stores the sorted rows, marks the
// document changed, is one undo step and comes back from the file.
TEST_F(LegendeZweitWerte, SortedRowsTakeTheirCellsAndReachTheTableOnlyWithOk)
{
    neuetabelle(QStringLiteral("3"), QStringLiteral("2"));
    ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzzeilen, 3);
    ASSERT_EQ(t.anzspalten, 3);
    datengesichert = true;
    const QByteArray vorher = dokumentbytes();

    auto tippen = [](GridForm& f) {
        const char* tiefe[] = {"5", "2", "8"};
        const char* a[] = {"a5", "a2", "a8"};
        const char* b[] = {"b5", "b2", "b8"};
        for (int g = 2; g <= 4; ++g) {
            f.typeCell(g, 1, QString::fromLatin1(tiefe[g - 2]));
            f.typeCell(g, 2, QString::fromLatin1(a[g - 2]));
            f.typeCell(g, 3, QString::fromLatin1(b[g - 2]));
        }
        f.click(TTabellenwerte::SortButton);
    };
    const QStringList sortiert{QStringLiteral("1/2/a2/b2"), QStringLiteral("2/5/a5/b5"), QStringLiteral("3/8/a8/b8")};
    QStringList gezeigt;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            tippen(f);
            gezeigt = gitter(f);
            f.click(TTabellenwerte::CanButton);
        });
    });
    EXPECT_EQ(gezeigt, sortiert);
    EXPECT_TRUE(dokumentbytes() == vorher) << "Abbruch after sorting";
    EXPECT_TRUE(datengesichert);

    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            tippen(f);
            f.click(TTabellenwerte::OKButton);
            EXPECT_TRUE(f.isClosed());
        });
    });
    EXPECT_FALSE(datengesichert);
    const double tiefen[] = {2, 5, 8};
    const char* zellen[] = {"a2", "a5", "a8"};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(t.tabzeile[size_t(r)].tiefe, tiefen[r - 1], 1e-9);
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QString::fromLatin1(zellen[r - 1]));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QString::fromLatin1(zellen[r - 1]).replace(u'a', u'b'));
    }
    const QByteArray nachher = dokumentbytes();

    // Written to the file and read into a new document.
    const QString datei = ordner + QStringLiteral("sortiert.kzq");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(nachher);
    }
    befehlausfuehren(201);
    EXPECT_TRUE(dokumentbytes() == vorher) << "one undo takes back the sorted rows";
    befehlausfuehren(202);
    EXPECT_TRUE(dokumentbytes() == nachher);

    datengesichert = true;
    befehlausfuehren(101);
    ASSERT_EQ(handletab->anztabellen, 0);
    datengesichert = true;
    Protokoll p;
    for (int i = 0; i < 6; ++i)
        platform::queueResponder([&p, datei](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            p.push_back(g);
            if (r.kind == platform::ModalKind::FileDialog) {
                static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
                return 1;
            }
            if (r.kind == platform::ModalKind::TemplateDialog) {
                auto& d = *static_cast<TemplateDialog*>(r.object);
                for (int id : d.ids())
                    if (d.type(id) == DialogControlType::DefaultButton) {
                        d.click(id);
                        break;
                    }
                return 0;
            }
            return 1;
        });
    befehlausfuehren(102);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 1) << verlauf(p);
    QStringList geladen;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            geladen = gitter(f);
            f.click(TTabellenwerte::CanButton);
        });
    });
    EXPECT_EQ(geladen, sortiert);
}

// Swapping value columns 1 and 3 with "Ü&berschriften auch tauschen" off
// swaps the cells and leaves the headings; the next swap dialog of the same
// form offers 1, 3 and the box off again, and its "&Abbruch" changes nothing
// even with another column chosen. OK stores the cells, not the headings.
TEST_F(LegendeZweitWerte, ColumnsSwappedWithoutTheirHeadingsAndTheSwapDialogsAbbruch)
{
    neuetabelle(QStringLiteral("2"), QStringLiteral("3"));
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzspalten, 4);
    const QString kopf1 = t.tabuberschrift1[1], kopf3 = t.tabuberschrift1[3];
    ASSERT_NE(kopf1, kopf3);

    QStringList nachtausch, nachabbruch;
    QString angeboten;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            f.typeCell(2, 2, QStringLiteral("x1"));
            f.typeCell(2, 4, QStringLiteral("x3"));
            f.click(TTabellenwerte::Spaltentauschen);
            nachtausch = QStringList{f.cell(0, 2), f.cell(0, 4), f.cell(2, 2), f.cell(2, 4)};
            f.click(TTabellenwerte::Spaltentauschen); // Abbruch
            nachabbruch = QStringList{f.cell(0, 2), f.cell(2, 2), f.cell(2, 3), f.cell(2, 4)};
            f.click(TTabellenwerte::OKButton);
        });
        dialog(QStringLiteral("Spalten tauschen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            EXPECT_EQ(gewaehlt(d, antwort::liste(d, 1)), QStringLiteral("1"));
            EXPECT_EQ(gewaehlt(d, antwort::liste(d, 2)), QStringLiteral("2"));
            EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("Ü&berschriften auch tauschen"))));
            waehlen(d, antwort::liste(d, 2), QStringLiteral("3|"));
            d.click(ctl(d, QStringLiteral("Ü&berschriften auch tauschen")));
        });
        dialog(QStringLiteral("Spalten tauschen"), QStringLiteral("&Abbruch"), [&angeboten](TemplateDialog& d) {
            angeboten = gewaehlt(d, antwort::liste(d, 1)) + QLatin1Char('/') + gewaehlt(d, antwort::liste(d, 2)) +
                        QLatin1Char('/') +
                        QLatin1String(d.isChecked(ctl(d, QStringLiteral("Ü&berschriften auch tauschen"))) ? "an" : "aus");
            waehlen(d, antwort::liste(d, 1), QStringLiteral("2|"));
            d.click(ctl(d, QStringLiteral("Ü&berschriften auch tauschen")));
        });
    });

    EXPECT_EQ(nachtausch, (QStringList{kopf1, kopf3, QStringLiteral("x3"), QStringLiteral("x1")}))
        << "the headings stay, the cells change places";
    EXPECT_EQ(angeboten, QStringLiteral("1/3/aus"));
    EXPECT_EQ(nachabbruch, (QStringList{kopf1, QStringLiteral("x3"), QStringLiteral("1/2"), QStringLiteral("x1")}))
        << "Abbruch swaps nothing";
    EXPECT_EQ(t.tabuberschrift1[1], kopf1);
    EXPECT_EQ(t.tabuberschrift1[3], kopf3);
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("x3"));
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("1/2"));
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("x1"));
    EXPECT_FALSE(datengesichert);
}

// The swap dialog closed with its close box, its lists untouched, showing
// columns 1 and 3 from the swap before: the close box counts like OK and
// swaps the two columns shown, not the first entries of the lists.
TEST_F(LegendeZweitWerte, TheSwapDialogsCloseBoxSwapsTheColumnsShown)
{
    neuetabelle(QStringLiteral("2"), QStringLiteral("3"));
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzspalten, 4);
    Protokoll p;
    QStringList nachschliessen;
    dialog(QStringLiteral("Tabellen"), handletab->tabelle(1).myname.trimmed().left(15));
    dialog(QStringLiteral("Tabelle: "), QStringLiteral("&Werte ändern"));
    form([&](GridForm& f) {
        f.typeCell(2, 2, QStringLiteral("x1"));
        f.typeCell(2, 4, QStringLiteral("x3"));
        f.click(TTabellenwerte::Spaltentauschen); // 1 and 3: x3 / x1
        f.click(TTabellenwerte::Spaltentauschen); // close box: x1 / x3 again
        nachschliessen = QStringList{f.cell(2, 2), f.cell(2, 4)};
        f.click(TTabellenwerte::CanButton);
    });
    dialog(QStringLiteral("Spalten tauschen"), QStringLiteral("&OK"),
           [](TemplateDialog& d) { waehlen(d, antwort::liste(d, 2), QStringLiteral("3|")); });
    dialog(QStringLiteral("Spalten tauschen"), QString(), [](TemplateDialog& d) {
        EXPECT_EQ(gewaehlt(d, antwort::liste(d, 1)), QStringLiteral("1"));
        EXPECT_EQ(gewaehlt(d, antwort::liste(d, 2)), QStringLiteral("3"));
        d.pressEscape();
    });
    // Then the editor is left; a message on the way is noted.
    for (int i = 0; i < 3; ++i)
        platform::queueResponder([&p](platform::ModalRequest& r) {
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<TemplateDialog*>(r.object);
                if (d.title().startsWith(QStringLiteral("Tabelle: "))) {
                    d.click(ctl(d, QStringLiteral("&fertig")));
                    return 0;
                }
                if (d.title().startsWith(QStringLiteral("Tabellen"))) {
                    d.click(ctl(d, QStringLiteral("zur &Menüleiste")));
                    return 0;
                }
            }
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            p.push_back(g);
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<TemplateDialog*>(r.object);
                for (int id : d.ids())
                    if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) {
                        d.click(id);
                        break;
                    }
                return 0;
            }
            return 1;
        });
    befehlausfuehren(311);
    platform::clearResponders();
    EXPECT_TRUE(p.empty()) << verlauf(p);
    EXPECT_EQ(nachschliessen, (QStringList{QStringLiteral("x1"), QStringLiteral("x3")}))
        << "the close box swapped nothing";
}

// The generator closed with its close box while its lists, untouched, show
// borehole "B 2" and "2.400 h/a" chosen the time before: the close box counts
// like OK and takes the borehole and the hours shown.
TEST_F(LegendeZweitWerte, TheGeneratorsCloseBoxTakesTheBoreholeAndHoursShown)
{
    const std::vector<std::vector<float>> schichten{{1.0f, 2.0f}, {1.5f, 4.0f, 10.0f}};
    for (int nr = 1; nr <= 2; ++nr) {
        ASSERT_TRUE(erzeugerks(nr));
        rks& p = *bohrprofile[nr];
        const std::vector<float>& s = schichten[size_t(nr - 1)];
        ASSERT_TRUE(reserviereschichten(p, int(s.size())));
        p.schct = int(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            p.lage(int(i + 1)).tiefe = s[i];
        p.xpos = float(10 * nr);
        p.myhoehe = 100 - nr;
        p.bez = QStringLiteral("B %1").arg(nr);
    }
    anzbohrprofile = 2;
    dialog(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    dialog(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    dialog(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    ASSERT_EQ(handletab->anztabellen, 1);
    const ttabelle& t = handletab->tabelle(1);

    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        dialog(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            waehlen(d, nach(d, QStringLiteral("Werte übernehmen von:"), DialogControlType::DropDownList),
                    QStringLiteral("B 2"));
            waehlen(d, nach(d, QStringLiteral("Jahresbetriebsstunden:"), DialogControlType::DropDownList),
                    QStringLiteral("2.400 h/a"));
        });
    });
    ASSERT_EQ(t.anzzeilen, 3);
    ASSERT_EQ(t.myname, QStringLiteral("Entzugsleistung VDI 4640 (2.400 h/a)"));

    // The table made ordinary-looking again: two rows, another name.
    handletab->tabelle(1).anzzeilen = 2;
    handletab->tabelle(1).myname = QStringLiteral("zwischendurch");
    QString gezeigt;
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [&gezeigt] {
        dialog(QStringLiteral("Entzugsleistung (VDI 4640)"), QString(), [&gezeigt](TemplateDialog& d) {
            gezeigt = gewaehlt(d, nach(d, QStringLiteral("Werte übernehmen von:"), DialogControlType::DropDownList)) +
                      QLatin1Char('/') +
                      gewaehlt(d, nach(d, QStringLiteral("Jahresbetriebsstunden:"), DialogControlType::DropDownList));
            d.pressEscape();
        });
    });
    EXPECT_EQ(gezeigt, QStringLiteral("B 2/2.400 h/a"));
    EXPECT_EQ(t.myname, QStringLiteral("Entzugsleistung VDI 4640 (2.400 h/a)"));
    EXPECT_EQ(t.anzzeilen, 3) << "the layers of the borehole shown";
    EXPECT_NEAR(t.tabzeile[3].tiefe, 10.0, 1e-6);
    EXPECT_NEAR(t.xleg, 20.0 + t.deltaxposerdwaerme, 1e-6);
}

// ---------------------------------------------------------------------------
// Factor of a heat table's values form

// The factor box cancelled leaves the grid; the factor typed last is offered
// again the next time the form is opened.
TEST_F(LegendeZweitWerte, FactorCancelledChangesNothingAndIsOfferedAgainNextTime)
{
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks& p = *bohrprofile[1];
    ASSERT_TRUE(reserviereschichten(p, 2));
    p.schct = 2;
    p.lage(1).tiefe = 1.5f;
    p.lage(2).tiefe = 4.0f;
    p.xpos = 5;
    p.myhoehe = 100;
    p.bez = QStringLiteral("B 1");
    dialog(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    dialog(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    dialog(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    ASSERT_EQ(handletab->anztabellen, 1);
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"),
           [] { dialog(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK")); });
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.binerdwaerme, 5);
    ASSERT_EQ(t.tabzeile[1].wert[1], QStringLiteral("20.0"));

    auto factorbox = [](const QString& knopf, QString* gesehen, const QString& neu) {
        dialog(QStringLiteral("Bestätigen"), knopf, [=](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::Edit) {
                    if (gesehen)
                        *gesehen = d.text(id).trimmed();
                    if (!neu.isEmpty())
                        d.typeText(id, neu);
                }
        });
    };
    // The form lives as long as the program's process: its remembered factor
    // starts from the value of a newly made form and is given back at the end.
    struct Faktor {
        QString alt = tabellenwerte().sneuerfaktor;
        Faktor() { tabellenwerte().sneuerfaktor = QStringLiteral("1.0"); }
        ~Faktor() { tabellenwerte().sneuerfaktor = alt; }
    } faktorzustand;
    QString erst, zweit, nachabbruch, nachok;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            f.click(TTabellenwerte::WerteChangeButton);
            nachabbruch = f.cell(2, 2).trimmed();
            f.click(TTabellenwerte::WerteChangeButton);
            nachok = f.cell(2, 2).trimmed();
            f.click(TTabellenwerte::OKButton);
        });
        factorbox(QStringLiteral("&Abbruch"), &erst, QStringLiteral("7"));
        factorbox(QStringLiteral("&OK"), nullptr, QStringLiteral("0.25"));
    });
    EXPECT_EQ(erst, QStringLiteral("1.0"));
    EXPECT_EQ(nachabbruch, QStringLiteral("20.0")) << "a cancelled factor multiplies nothing";
    EXPECT_EQ(nachok, QStringLiteral("5.0"));
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("5.0"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("12.5"));

    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([](GridForm& f) {
            f.click(TTabellenwerte::WerteChangeButton);
            f.click(TTabellenwerte::CanButton);
        });
        factorbox(QStringLiteral("&Abbruch"), &zweit, QString());
    });
    EXPECT_EQ(zweit, QStringLiteral("0.25")) << "the factor is remembered from one use of the form to the next";
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("5.0"));
}

// "Werte ändern" over a specific extraction that does not read names its
// row and asks for no factor; Abbruch then leaves the table and the saved
// mark as they were, though the row before it had been written.
TEST_F(LegendeZweitWerte, FactorRefusedOverAValueThatDoesNotRead)
{
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks& p = *bohrprofile[1];
    ASSERT_TRUE(reserviereschichten(p, 3));
    p.schct = 3;
    p.lage(1).tiefe = 1.5f;
    p.lage(2).tiefe = 4.0f;
    p.lage(3).tiefe = 10.0f;
    p.xpos = 5;
    p.myhoehe = 100;
    p.bez = QStringLiteral("B 1");
    dialog(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    dialog(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    dialog(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"),
           [] { dialog(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK")); });
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzzeilen, 3);
    const QByteArray vorher = dokumentbytes();
    datengesichert = true;

    Protokoll meldungen;
    QString gezeigt;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            f.typeCell(2, 2, QStringLiteral("30"));
            f.typeCell(3, 2, QStringLiteral("zwei"));
            f.click(TTabellenwerte::WerteChangeButton);
            gezeigt = f.cell(2, 2).trimmed() + QLatin1Char('|') + f.cell(4, 2).trimmed();
            EXPECT_FALSE(f.isClosed());
            f.click(TTabellenwerte::CanButton);
        });
        notieren(meldungen);
    });
    ASSERT_EQ(meldungen.size(), 1u) << verlauf(meldungen);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Eingabefehler (Entzugsleistung) in Zeile 2"))
        << "the message comes before any factor is asked for";
    EXPECT_EQ(gezeigt, QStringLiteral("30|20.0")) << "nothing multiplied";
    EXPECT_TRUE(dokumentbytes() == vorher);
    EXPECT_TRUE(datengesichert);
}

} // namespace
