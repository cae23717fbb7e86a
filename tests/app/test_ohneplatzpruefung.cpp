// Text files the user saves are written in the ANSI code page. Before, a
// character that code page cannot hold ("Ω", "→") became "?" without a word
// in every file but the document, the SEP files and the legend files, so the
// user lost text unawares. Now every save the user starts names those
// characters in one "Hinweis" box; the file is still written.
#include "app/befehl.h"
#include "app/einstellungen.h"
#include "app/kuerzel.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "cpt/cptdialoge.h"
#include "cpt/drucksondierung.h"
#include "dxf/dreidee.h"
#include "graphics/boden.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sepdaten.h"
#include "sheet/homogenber.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>

#include <cmath>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace
{

/// The text the tests type: a character the code page holds and one it cannot.
const QString kFremd = QStringLiteral("Ä-Wert Ω");

class OhnePlatzPruefung : public ::testing::Test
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
        platform::clearResponders();
        programmabbauen();
    }

    /// Runs a save with `datei` chosen in its file dialog and every later
    /// box answered with its last button; what was shown after the file
    /// dialog.
    Protokoll speichern(const QString& datei, const std::function<void()>& befehl)
    {
        Protokoll p;
        speichernvor(datei, p);
        befehl();
        platform::clearResponders();
        return p;
    }
    /// Queues the answers of `speichern`.
    void speichernvor(const QString& datei, Protokoll& p)
    {
        dateiwahl(nullptr, datei);
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
    }

    /// The save wrote `datei` (with `geschrieben`, "?" in place of Ω) and said so once.
    void pruefen(const QString& datei, const Protokoll& p, const QByteArray& geschrieben = "\xC4-Wert ?")
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString() << " " << verlauf(p);
        const QByteArray inhalt = f.readAll();
        EXPECT_TRUE(inhalt.contains(geschrieben)) << inhalt.toStdString();
        int hinweise = 0;
        for (const Gezeigt& g : p)
            hinweise += g.titel == QStringLiteral("Hinweis") && g.enthaelt(QStringLiteral("Ω")) &&
                        !g.enthaelt(QStringLiteral("Ä"));
        EXPECT_EQ(hinweise, 1) << verlauf(p);
        EXPECT_EQ(p.size(), 1u) << verlauf(p);
    }

    /// One borehole profile named with kFremd, drawn in the sheet.
    void profilaufdemblatt()
    {
        const double ytop =
            holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000 + unterebildrand;
        const double top = std::round((unterebildrand + ytop) / 2);
        ASSERT_TRUE(erzeugerks(1));
        rks& r = *bohrprofile[1];
        r.bez = kFremd;
        r.xpos = 4;
        r.myhoehe = float(top);
        r.hoehetext = QString::number(top);
        ASSERT_TRUE(reserviereschichten(r, 1));
        r.schct = 1;
        r.lage(1).tiefe = 2;
        anzbohrprofile = 1;
        keindokument = false;
    }

    QString ordner;
};

TEST_F(OhnePlatzPruefung, SettingsFileNamesWhatItCouldNotHold)
{
    artbezeichnunghoehestandard = kFremd;
    const QString datei = ordner + QStringLiteral("fremd.alg");
    pruefen(datei, speichern(datei, [] { befehlausfuehren(509); }));
}

TEST_F(OhnePlatzPruefung, AbbreviationFileNamesWhatItCouldNotHold)
{
    anzkuerzel = 1;
    rkurz& k = kurztabelle[1 - kKuerzelMin];
    k.sk = QStringLiteral("w");
    k.sl = kFremd;
    k.sku = QStringLiteral("wert");
    const QString datei = ordner + QStringLiteral("kurz.txt");
    pruefen(datei, speichern(datei, [] { kuerzeldateispeichern(); }));
}

TEST_F(OhnePlatzPruefung, LayerNamesFileNamesWhatItCouldNotHold)
{
    ASSERT_TRUE(mincad);
    ebenennamen[1] = kFremd;
    const QString namen = ordner + QStringLiteral("fremd.ebene_vrd");
    pruefen(namen, speichern(namen, [] { mincad->ebenenbezeichnungsave(); }));
}

TEST_F(OhnePlatzPruefung, CptConsistencyFileNamesWhatItCouldNotHold)
{
    ASSERT_TRUE(drucksondierung);
    ASSERT_GE(drucksondierung->anz_cu_konsistenz, 1);
    drucksondierung->cu_konsistenz[1].txt = kFremd;
    const QString datei = ordner + QStringLiteral("fremd.cuk");
    pruefen(datei, speichern(datei, [] { cukonsistenzspeichern(*drucksondierung); }));
}

TEST_F(OhnePlatzPruefung, ZoneFileNamesWhatItCouldNotHold)
{
    ASSERT_TRUE(homogenber);
    ASSERT_GE(homogenber->anzahl_homo, 1);
    homogenber->homogen[1].uberschrift = kFremd;
    const QString datei = ordner + QStringLiteral("fremd.hom");
    pruefen(datei, speichern(datei, [] { homogenber->savehomo(); }));
}

TEST_F(OhnePlatzPruefung, PatternPictureFileNamesWhatItCouldNotHold)
{
    boden.dateiname[1] = kFremd + QStringLiteral(".bmp");
    const QString datei = ordner + QStringLiteral("fremd.bit");
    // The file keeps picture names with their ASCII letters in lower case.
    pruefen(datei, speichern(datei, [] { boden.bitmapsdateispeichern(); }), "\xC4-wert ?.bmp");
}

TEST_F(OhnePlatzPruefung, EntecExportNamesWhatItCouldNotHold)
{
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    bohrprofile[1]->sepdat->hochwert = kFremd;
    const QString datei = ordner + QStringLiteral("fremd.enc");
    Protokoll p;
    antworten(nullptr, QStringLiteral("speichern"));
    speichernvor(datei, p);
    befehlausfuehren(811);
    platform::clearResponders();
    pruefen(datei, p);
}

TEST_F(OhnePlatzPruefung, DxfOutputNamesWhatItsTextsCouldNotHold)
{
    profilaufdemblatt();
    const QString datei = ordner + QStringLiteral("blatt.dxf");
    Protokoll p;
    builderknopf(QStringLiteral("&DXF-Datei")); // the output target
    builderknopf(QStringLiteral("&OK"));        // the DXF settings
    speichernvor(datei, p);
    befehlausfuehren(110);
    platform::clearResponders();
    pruefen(datei, p);
}

TEST_F(OhnePlatzPruefung, DrawingCaptureNamesWhatItsTextsCouldNotHold)
{
    profilaufdemblatt();
    const QString datei = ordner + QStringLiteral("blatt.gmc");
    Protokoll p;
    builderknopf(QStringLiteral("VRDM&iniCAD")); // the output target
    builderknopf(QStringLiteral("&OK"));        // the capture settings
    speichernvor(datei, p);
    befehlausfuehren(110);
    platform::clearResponders();
    pruefen(datei, p);
}

TEST_F(OhnePlatzPruefung, GridFileNamesWhatItsNamePrefixCouldNotHold)
{
    // One triangle (0,0), (10,0), (0,10); the list form with point names
    // whose prefix the user typed.
    std::vector<double> x = {0, 0, 10, 0}, y = {0, 0, 0, 10}, w = {0, 1, 21, 31};
    std::vector<qint32> inz = {0, 1, 2, 3};
    t3d b;
    const QString datei = ordner + QStringLiteral("gitter.txt");
    Protokoll p;
    antworten(nullptr, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        const int name = steuerelement(d, QStringLiteral("Name ausgeben"));
        ASSERT_NE(name, 0);
        if (!d.isChecked(name))
            d.click(name);
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit && d.text(id) == QStringLiteral("N"))
                d.setText(id, kFremd);
    });
    speichernvor(datei, p);
    EXPECT_TRUE(b.scigraph(1, 3, inz.data(), x.data(), y.data(), w.data()));
    platform::clearResponders();
    pruefen(datei, p);
}

} // namespace
