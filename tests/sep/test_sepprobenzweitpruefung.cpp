// The errors of a SEP short text where the user interprets it outside the
// layers of a borehole log: the backfill and casing layer editors of a
// profile, the layer editor of a multi-level gauge, and the SEP file written
// from a profile. Each run that finds an error shows the list of its errors
// once, under the caption of the layer it belongs to ("Fehler" when the
// caller gives none), and takes over what was found all the same; a clean
// short text shows nothing.
#include "base/globale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/pegel.h"
#include "profiles/pegeleditor.h"
#include "profiles/profildaten.h"
#include "profiles/profileingaben.h"
#include "profiles/verfuellausbaueditor.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "sep/sepkopfdialoge.h"
#include "tests/profiles/b7programm.h"
#include "tests/profiles/befehlsweg.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using platform::TemplateDialog;

namespace
{

/// The error list of a run as the dialog shows it.
QString fehlerliste(const QStringList& zeilen)
{
    return (QStringList{QStringLiteral("Folgende Fehler sind aufgetreten:")} + zeilen).join(QLatin1Char('\n'));
}

/// The program with the shipped catalogue and profile "B 7"; every box and
/// dialog of a run is answered through the queued steps.
class SepProbenZweitBasis : public ::testing::Test, public Befehlsweg
{
  protected:
    void SetUp() override
    {
        p = programmmitb7(ordner);
        ASSERT_TRUE(p);
    }
    void TearDown() override { programmohneb7(); }

    /// Clicks the button whose caption starts with `text` in the dialog shown.
    void klick(const QString& text, Schritt vorher = {})
    {
        dialog([text, vorher](TemplateDialog& w) {
            if (vorher)
                vorher(w);
            const int id = antwort::knopf(w, text);
            ASSERT_NE(id, 0) << "no button " << text.toStdString() << " in " << w.title().toStdString();
            w.click(id);
        });
    }

    rks* p = nullptr;
    QString ordner;
};

// ---------------------------------------------------------------------------
// Backfill and casing layers of a profile

using SepProbenZweitVerfuellung = SepProbenZweitBasis;

// The short text names an unknown main soil and an unknown sample kind.
const QString kFehlerhaft = QStringLiteral("3.00/qh/S,Qzz/f/br/feu/2.0,2(Qkk)");
const QString kFehlerzeilen =
    fehlerliste({QStringLiteral(" 1) Petrographie Hauptgemenge: Kürzel \"Qzz\" nicht vorhanden!"),
                 QStringLiteral(" 2) Proben 2: Kürzel \"Qkk\" nicht vorhanden!")});

// "&interpretieren" in the backfill editor and in the casing editor of a
// profile: a mistyped abbreviation is reported under "B 7 Schicht: 1", and
// the depth and the soil that were found are taken over.
TEST_F(SepProbenZweitVerfuellung, ErrorsOfTheShortTextAreShownUnderTheLayersCaption)
{
    for (const bool ausbau : {false, true}) {
        SCOPED_TRACE(ausbau ? "casing" : "backfill");
        auto& liste = ausbau ? p->ausbau : p->verfuell;
        if (!liste)
            liste = std::make_unique<tverfuellausbau>();
        (ausbau ? p->anzausbau : p->anzverfuell) = 1;
        rverfuellausbau& s = (*liste)[1];
        s.mitsepkurz = 5;
        s.sep = kFehlerhaft;
        s.tiefe = 1.0f;
        s.ftxt.clear();
        kaesten.clear();

        klick(QStringLiteral("&interpretieren"));
        klick(QStringLiteral("&fertig"));
        ablauf([&] {
            if (ausbau)
                editiereausbau(*p, 1, 1);
            else
                editiereverfuellung(*p, 1, 1, 0);
        });
        EXPECT_FLOAT_EQ(s.tiefe, 3.0f);
        EXPECT_TRUE(s.ftxt.trimmed().startsWith(QStringLiteral("Sand"))) << s.ftxt.toStdString();
        EXPECT_EQ(kaesten.size(), 1u);
        if (kaesten.empty())
            continue;
        EXPECT_EQ(kaesten[0].titel, QStringLiteral("B 7 Schicht: 1"));
        EXPECT_EQ(kaesten[0].text, kFehlerzeilen);
    }
}

// A clean short text interprets without a word in both editors.
TEST_F(SepProbenZweitVerfuellung, CleanShortTextShowsNothing)
{
    for (const bool ausbau : {false, true}) {
        SCOPED_TRACE(ausbau ? "casing" : "backfill");
        auto& liste = ausbau ? p->ausbau : p->verfuell;
        if (!liste)
            liste = std::make_unique<tverfuellausbau>();
        (ausbau ? p->anzausbau : p->anzverfuell) = 1;
        rverfuellausbau& s = (*liste)[1];
        s.mitsepkurz = 5;
        s.sep = QStringLiteral("2.50/qh/S/f/br/feu/2.0,2(kp)");
        s.tiefe = 1.0f;
        kaesten.clear();

        klick(QStringLiteral("&interpretieren"));
        klick(QStringLiteral("&fertig"));
        ablauf([&] {
            if (ausbau)
                editiereausbau(*p, 1, 1);
            else
                editiereverfuellung(*p, 1, 1, 0);
        });
        EXPECT_TRUE(kaesten.empty()) << meldungen.join(QLatin1Char('\n')).toStdString();
        EXPECT_FLOAT_EQ(s.tiefe, 2.5f);
        EXPECT_TRUE(s.ftxt.trimmed().startsWith(QStringLiteral("Sand"))) << s.ftxt.toStdString();
    }
}

// ---------------------------------------------------------------------------
// The layer editor of a multi-level gauge

class SepProbenZweitPegel : public SepProbenZweitBasis
{
  protected:
    void SetUp() override
    {
        SepProbenZweitBasis::SetUp();
        ASSERT_TRUE(pegelobjekteanlegen());
        pegelzuruecksetzen();
    }
    void TearDown() override
    {
        pegelzuruecksetzen();
        SepProbenZweitBasis::TearDown();
    }
    /// Interprets `kurztext` as layer 1 of the backfill of gauge 1, then "&fertig".
    rausbauwerte& deuten(const QString& kurztext)
    {
        tpegel& g = *mehrfachpegel[1];
        rausbauwerte& t = g.verfuellwerte;
        t.anzahlschichten = 1;
        t.mitsepkurz[1] = 5;
        t.sep[1] = kurztext;
        t.depth[1] = 1.0f;
        t.width[1] = 1.0f;
        t.texte[1].clear();
        kaesten.clear();
        klick(QStringLiteral("&interpretieren"));
        klick(QStringLiteral("&fertig"));
        ablauf([&] { editiausbau(g, t, 1, QStringLiteral("GWM 1")); });
        return t;
    }
};

TEST_F(SepProbenZweitPegel, ErrorsOfTheShortTextAreShownUnderTheLayersCaption)
{
    const rausbauwerte& t = deuten(kFehlerhaft);
    EXPECT_FLOAT_EQ(t.depth[1], 3.0f);
    EXPECT_TRUE(t.texte[1].trimmed().startsWith(QStringLiteral("Sand"))) << t.texte[1].toStdString();
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("GWM 1 Schicht: 1"));
    EXPECT_EQ(kaesten[0].text, kFehlerzeilen);
}

TEST_F(SepProbenZweitPegel, CleanShortTextShowsNothingAndGivesTextAndCodes)
{
    const rausbauwerte& t = deuten(QStringLiteral("4.00//G;s/f/br"));
    EXPECT_TRUE(kaesten.empty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_FLOAT_EQ(t.depth[1], 4.0f);
    EXPECT_TRUE(t.texte[1].trimmed().startsWith(QStringLiteral("Kies"))) << t.texte[1].toStdString();
    EXPECT_NE(t.bodenart[1][1], 0);
}

// ---------------------------------------------------------------------------
// The SEP file written from a profile

class SepProbenZweitDatei : public SepProbenZweitBasis
{
  protected:
    void schichten(const QStringList& zeilen)
    {
        ASSERT_TRUE(reserviereschichten(*p, int(zeilen.size())));
        for (int i = 1; i <= zeilen.size(); ++i) {
            p->lage(i).tiefe = zeilen[i - 1].section(QLatin1Char('/'), 0, 0).toFloat();
            p->sepdat->setzesep(zeilen[i - 1], i);
            p->sepdat->setzemitsepkurz(i, 5);
        }
        p->schct = int(zeilen.size());
    }
    /// Writes the SEP file of type IG through its head pages; its layer lines.
    QStringList schreiben()
    {
        const QString pfad = ordner + QStringLiteral("aus.IG");
        dialog([](TemplateDialog& w) {
            const int id = antwort::knopf(w, QStringLiteral("Ingenieurgeologie (&IG)"));
            EXPECT_NE(id, 0) << w.title().toStdString();
            w.click(id);
        });
        klick(QStringLiteral("&OK"));
        datei(pfad);
        bool ok = false;
        ablauf([&] { ok = schreibesepdatei(*p, ordner + QStringLiteral("aus.kzq")); });
        EXPECT_TRUE(ok);
        const std::vector<Kasten> gezeigt = kaesten;
        auto gelesen = tsepdat::create(250, 253, 1);
        datei(pfad);
        ablauf([&] { EXPECT_TRUE(sepimportieren(*gelesen)); });
        kaesten = gezeigt;
        QStringList z;
        for (int i = 1; i <= gelesen->getanzahl(); ++i)
            z << gelesen->getsep(i);
        return z;
    }
};

// A layer whose short text holds a mistyped abbreviation or a sample below
// the layer is written as it stands, and the user is told so: one error list
// per faulty layer under "Fehler".
TEST_F(SepProbenZweitDatei, FaultyLayersAreReportedWhileWriting)
{
    schichten({QStringLiteral("1.00/qh/Qzz"), QStringLiteral("2.00//S"),
               QStringLiteral("3.00//G////3.5")});
    const QStringList z = schreiben();
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0], QStringLiteral("1.00/qh/Qzz$"));
    ASSERT_EQ(kaesten.size(), 2u) << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(kaesten[0].text,
              fehlerliste({QStringLiteral(" 1) Petrographie Hauptgemenge: Kürzel \"Qzz\" nicht vorhanden!")}));
    EXPECT_EQ(kaesten[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(kaesten[1].text,
              fehlerliste({QStringLiteral(" 1) Proben: Probentiefe > als Schichttiefe bei Probe 1!")}));
}

// The layers are interpreted once the file is chosen: cancelling the type
// of file, or the save dialog, writes nothing and shows no error list.
TEST_F(SepProbenZweitDatei, ACancelledExportShowsNoErrorsOfTheLayers)
{
    schichten({QStringLiteral("1.00/qh/Qzz")});
    klick(QStringLiteral("&Abbruch"));
    bool ok = true;
    ablauf([&] { ok = schreibesepdatei(*p, ordner + QStringLiteral("aus.kzq")); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(kaesten.empty()) << meldungen.join(QLatin1Char('\n')).toStdString();

    dialog([](TemplateDialog& w) { w.click(antwort::knopf(w, QStringLiteral("Ingenieurgeologie (&IG)"))); });
    klick(QStringLiteral("&OK"));
    datei(QString());
    ok = true;
    ablauf([&] { ok = schreibesepdatei(*p, ordner + QStringLiteral("aus.kzq")); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(kaesten.empty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("aus.IG")));
}

// The samples of a layer reach the file as one text: each sample's depth
// with its remark and, behind a comma, its material and kinds, the samples
// joined by ";".
TEST_F(SepProbenZweitDatei, SamplesReachTheFileAsOneText)
{
    schichten({QStringLiteral("3.00//S////1.5-2.4 (Kern),2(kp);3,6(bgp)")});
    const QStringList z = schreiben();
    ASSERT_EQ(z.size(), 1);
    EXPECT_TRUE(kaesten.empty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(z[0].section(QLatin1Char('/'), 0, 5), QStringLiteral("3.00//S///et"));
    const QString proben = z[0].section(QLatin1Char('/'), 6);
    EXPECT_TRUE(proben.startsWith(QStringLiteral("2.40"))) << proben.toStdString();
    EXPECT_TRUE(proben.contains(QStringLiteral("(Kern),Lockergestein"))) << proben.toStdString();
    EXPECT_TRUE(proben.contains(QStringLiteral(";3.00,Wasser"))) << proben.toStdString();
    EXPECT_TRUE(proben.endsWith(QLatin1Char('$'))) << proben.toStdString();
}

} // namespace
