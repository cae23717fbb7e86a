// The borehole profile editor as a user reaches it: commands 305/306 (and
// 2004/2005) through the dispatcher with test responders, the layer input
// form, the consistency and side-text editors, delete and duplicate, the
// document round trip of the edited profile and the SEP file writer.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/window.h"
#include "platform/testsupport.h"
#include "profiles/profileditor.h"
#include "profiles/profileingaben.h"
#include "profiles/schichteneingabe.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"
#include "sep/sepkopfdialoge.h"
#include "tests/support/buildersteuerung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using antwort::dateiwaehlen;
using antwort::fenster;
using antwort::imDialog;
using platform::TemplateDialog;

namespace
{

class Profileditor : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(sep);
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        sep->altecodenummernvergabe = 5;
        ordner = platform::newTestFolder() + QLatin1Char('/');
        // The basic-data dialog is not this editor's: a stand-in names the profile.
        profileditordienste.grunddaten = [](rks& p, int) { p.bez = QStringLiteral("B 1"); };
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
    QString ordner;
};

void klick(TemplateDialog& w, const char* text)
{
    const int n = buildersteuerungohneblanks(QString::fromUtf8(text));
    ASSERT_NE(n, 0) << text;
    w.click(100 + n);
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

/// The three layers of the round trip, entered through the form.
void dreischichten()
{
    imDialog([](TemplateDialog& w) {
        EXPECT_TRUE(w.isChecked(idSepKuerzel)) << "new layers take SEP short texts";
        w.typeText(idKuerzelzeile, QStringLiteral("1.20/qh/fS;u2/f/br"));
        w.click(idInterpretieren);
        EXPECT_EQ(w.text(idTiefe).trimmed(), QStringLiteral("1.20"));
        w.click(idNaechste);
        w.typeText(idKuerzelzeile, QStringLiteral("3.50//S///kos5"));
        w.click(idInterpretieren);
        w.click(idNaechste);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("Schicht-Nr. 3"))) << w.title().toStdString();
        w.click(idVrdKuerzel);
        EXPECT_FALSE(w.isEnabled(idRadioPetH));
        w.typeText(idTiefe, QStringLiteral("5,0"));
        w.typeText(idTextA1, QStringLiteral("Kies, sandig"));
        w.typeText(idCode1, QStringLiteral("12"));
        w.click(idOk);
    });
}

} // namespace

TEST_F(Profileditor, ProfileEnteredThroughTheEditorsSurvivesTheDocumentRoundTrip)
{
    buildereintrag(4); // "&neues  "
    builderknopf(QStringLiteral("&Grunddaten      "));
    builderknopf(QStringLiteral("&Schichten       "));
    dreischichten();
    builderknopf(QStringLiteral("Konsisten&zen    "));
    imDialog([](TemplateDialog& w) {
        EXPECT_FALSE(mydiajobu->control(buildersteuerung(QStringLiteral("&ohne"))).sch)
            << "the interpreted consistency of layer 2 is shown";
        w.click(100 + buildersteuerung(QStringLiteral("&fertig   ")));
    });
    builderknopf(QStringLiteral("&Texte links 1   "));
    imDialog([](TemplateDialog& w) {
        w.typeText(103, QStringLiteral("2.0"));
        w.typeText(106, QStringLiteral("Probe 1"));
        w.click(109); // "Sonderprobe"
        w.click(112); // "&nächster   "
    });
    imDialog([](TemplateDialog& w) {
        w.typeText(103, QStringLiteral("0.5"));
        w.typeText(106, QStringLiteral("Probe 0"));
        w.click(115); // "&fertig     "
    });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2); // "zur &Menüleiste"
    datengesichert = true;
    befehlausfuehren(305);

    ASSERT_EQ(anzbohrprofile, 1);
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.bez, QStringLiteral("B 1"));
    ASSERT_EQ(p.schct, 3);
    EXPECT_FLOAT_EQ(p.lage(1).tiefe, 1.2f);
    EXPECT_FLOAT_EQ(p.lage(2).tiefe, 3.5f);
    EXPECT_FLOAT_EQ(p.lage(3).tiefe, 5.0f);
    EXPECT_FALSE(p.lage(1).ftxt.isEmpty());
    EXPECT_TRUE(p.sepdat->mitsepkurz(1));
    EXPECT_EQ(p.sepdat->getsep(2), QStringLiteral("3.50//S///kos5"));
    EXPECT_EQ(p.lage(3).ftxt, QStringLiteral("Kies, sandig"));
    EXPECT_EQ(p.lage(3).bodart[1], 12);
    EXPECT_GE(p.konct, 1);
    EXPECT_EQ(p.txtct1, 2);
    EXPECT_EQ(p.txtli1[1].txtli, QStringLiteral("Probe 0")) << "the column is sorted after fertig";
    EXPECT_EQ(p.txtli1[2].txtli, QStringLiteral("Probe 1"));
    EXPECT_EQ(p.txtli1[2].artderprobe, 1);
    EXPECT_FALSE(datengesichert);

    // Write, read, write: the same bytes.
    QString a = ordner + QStringLiteral("a.kzq"), b = ordner + QStringLiteral("b.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, a));
    dokumentzuruecksetzen();
    ASSERT_EQ(anzbohrprofile, 0);
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, a));
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->schct, 3);
    EXPECT_EQ(bohrprofile[1]->lage(3).ftxt, QStringLiteral("Kies, sandig"));
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, b));
    EXPECT_EQ(inhalt(a), inhalt(b));

    befehlausfuehren(201);
}

TEST_F(Profileditor, CommandsAndVariantsReachTheEditorOfTheirKind)
{
    bool gefunden305 = false, gefunden306 = false;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle) {
            gefunden305 = gefunden305 || id == 305;
            gefunden306 = gefunden306 || id == 306;
        }
    EXPECT_TRUE(gefunden305);
    EXPECT_TRUE(gefunden306);

    // 2005: a new well; its selection lists only wells.
    buildereintrag(4); // "&neuer  "
    builderknopf(QStringLiteral("fe&rtig     "));
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(dialog->a[4].stri, QStringLiteral("&neuer  "));
        EXPECT_EQ(dialog->anz, 5) << "the four fixed items and the new well";
        EXPECT_EQ(dialog->a[5].stri, QString(15, u' '));
        w.click(101); // "&Brunnen   ": over to the profiles
    });
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(dialog->anz, 4) << "no profiles yet";
        w.pressEscape();
    });
    befehlausfuehren(2005);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bohrung_brunnen, 1);
    EXPECT_EQ(bohrprofile[1]->ausbaudarstellen, 6);
    // Escape at once changes nothing.
    imDialog([](TemplateDialog& w) { w.pressEscape(); });
    befehlausfuehren(2004);
    EXPECT_EQ(anzbohrprofile, 1);
}

TEST_F(Profileditor, DeleteMovesTheNextProfileUpAndKeepsItsIdentifier)
{
    for (int i = 0; i < 3; ++i) {
        buildereintrag(4);
        builderknopf(QStringLiteral("fe&rtig     "));
    }
    buildereintrag(2);
    befehlausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 3);
    for (int i = 1; i <= 3; ++i) {
        bohrprofile[i]->bez = QStringLiteral("P%1").arg(i);
        bohrprofile[i]->myguid = QStringLiteral("{G%1}").arg(i);
    }
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(dialog->a[6].x, 170) << "second column";
        w.click(106); // P2
    });
    builderknopf(QStringLiteral("&löschen    "));
    QString frage;
    antwort::meldung(&frage, 1);
    buildereintrag(2);
    befehlausfuehren(305);
    EXPECT_TRUE(frage.contains(QStringLiteral("Bohrprofil P2 wirklich löschen ?"))) << frage.toStdString();
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("P3"));
    EXPECT_EQ(bohrprofile[2]->myguid, QStringLiteral("{G3}")) << "another profile's identifier stays";
    EXPECT_EQ(bohrprofile[1]->myguid, QStringLiteral("{G1}")) << "an unchanged profile keeps it";

    // Duplicate: the copy is the current profile and has no identifier.
    buildereintrag(5); // P1
    builderknopf(QStringLiteral("&duplizieren"));
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 3);
    EXPECT_EQ(bohrprofile[3]->bez, QStringLiteral("B 1")) << "the copy's basic data were opened";
    EXPECT_TRUE(bohrprofile[3]->myguid.isEmpty());
    EXPECT_EQ(bohrprofile[1]->myguid, QStringLiteral("{G1}"));
}

TEST_F(Profileditor, TooManyProfilesAreRefused)
{
    for (int i = 1; i <= kProfileMax; ++i)
        if (!bohrprofile[i]) {
            ASSERT_TRUE(erzeugerks(i));
        }
    anzbohrprofile = kProfileMax;
    buildereintrag(4);
    QString text;
    antwort::meldung(&text, 1);
    befehlausfuehren(305);
    EXPECT_TRUE(text.contains(QStringLiteral("Zu viele Bohrprofile bzw. Brunnen!!"))) << text.toStdString();
    EXPECT_EQ(anzbohrprofile, kProfileMax);
}

TEST(Sepschichtzeile, TailFieldsAndFinalDepth)
{
    struct Fall {
        const char *z, *r;
        bool letzte;
        const char* zeile;
    };
    const Fall faelle[] = {
        {"", "", false, "1.00/S/P/G/F$"},
        {"", "", true, "1.00/S/P/G/F/et$"},
        {"k", "", false, "1.00/S/P/G/F/k$"},
        {"k", "", true, "1.00/S/P/G/F/k,et$"},
        {"", "1.5-2", false, "1.00/S/P/G/F//1.5-2$"},
        {"", "1.5-2", true, "1.00/S/P/G/F/et/1.5-2$"},
        {"k", "1.5-2", false, "1.00/S/P/G/F/k/1.5-2$"},
        {"k", "1.5-2", true, "1.00/S/P/G/F/k,et/1.5-2$"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(sepschichtzeile(QStringLiteral("1.00"), QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("G"),
                                  QStringLiteral("F"), QString::fromUtf8(f.z), QString::fromUtf8(f.r), f.letzte)
                      .toStdString(),
                  f.zeile);
    // Empty trailing fields disappear; one in the middle keeps its slashes.
    const QString t = QStringLiteral("2.00"), leer;
    EXPECT_EQ(sepschichtzeile(t, leer, QStringLiteral("S"), leer, leer, leer, leer, false).toStdString(), "2.00//S$");
    EXPECT_EQ(sepschichtzeile(t, leer, leer, leer, leer, leer, leer, false).toStdString(), "2.00$");
    EXPECT_EQ(sepschichtzeile(t, leer, leer, leer, leer, leer, leer, true).toStdString(), "2.00/////et$");
    EXPECT_EQ(sepschichtzeile(t, QStringLiteral("qh"), leer, leer, QStringLiteral("br"), leer, leer, false).toStdString(),
              "2.00/qh///br$");
}

TEST(Getposi, DropPointPicksTheNearestDelimiter)
{
    const auto breite = [](int n) { return n * 10; }; // ten pixels a character
    int posi = 0;
    QString s;
    getposi(QStringLiteral("fS,u2"), 999, false, posi, s, breite);
    EXPECT_EQ(posi, 6);
    EXPECT_EQ(s, QStringLiteral(",")) << "right of the text: appended with a comma";
    getposi(QStringLiteral("fS,u2,t"), 28, false, posi, s, breite);
    EXPECT_EQ(posi, 4);
    EXPECT_EQ(s, QStringLiteral(","));
    getposi(QStringLiteral("fSu2"), 20, false, posi, s, breite);
    EXPECT_EQ(posi, 5);
    EXPECT_TRUE(s.isEmpty()) << "no delimiter: appended without a separator";
    getposi(QStringLiteral("Sand Kies"), 45, true, posi, s, breite);
    EXPECT_EQ(posi, 6);
    EXPECT_TRUE(s.isEmpty());
}

TEST_F(Profileditor, AdditionsWithAnIntensityDigitReachTheLayerTexts)
{
    // Interpreting shows no error box (none is expected here) and the
    // weighted additions stand in the long text that holds the additions
    // and in the short text.
    const TQuorSepTexte zuordnung = QuorSepTexte;
    QuorSepTexte.add(2, sdZusaetze);
    buildereintrag(4);
    builderknopf(QStringLiteral("&Grunddaten      "));
    builderknopf(QStringLiteral("&Schichten       "));
    imDialog([](TemplateDialog& w) {
        w.typeText(idKuerzelzeile, QStringLiteral("1.20//S///feu4,wu2"));
        w.click(idInterpretieren);
        w.click(idOk);
    });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 1);
    const lag& s = bohrprofile[1]->lage(1);
    const QString texte = s.ftxt + QLatin1Char('|') + s.dtxt11 + QLatin1Char('|') + s.dtxt2l;
    EXPECT_TRUE(texte.contains(QStringLiteral("stark feucht"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("schwach mit Wurzeln"))) << texte.toStdString();
    EXPECT_EQ(s.sktxt1.toStdString(), "S, fe@u, wu'");
    QuorSepTexte = zuordnung;
}

TEST_F(Profileditor, ForeignDataSetInterpretsOnlyTheLayersHoldingASepShortText)
{
    // Layer 1 holds a SEP short text; layer 2 was entered with the program's
    // own abbreviations and a short text of its own.
    buildereintrag(4);
    builderknopf(QStringLiteral("&Grunddaten      "));
    builderknopf(QStringLiteral("&Schichten       "));
    imDialog([](TemplateDialog& w) {
        w.typeText(idKuerzelzeile, QStringLiteral("1.20/qh/fS;u2/f/br/feu"));
        w.click(idInterpretieren);
        w.click(idNaechste);
        w.click(idVrdKuerzel);
        w.typeText(idTiefe, QStringLiteral("3,0"));
        w.typeText(idTextA1, QStringLiteral("Kies, sandig"));
        w.typeText(idTextB, QStringLiteral("steinig"));
        w.typeText(idKurztext, QStringLiteral("G, s"));
        w.typeText(idCode1, QStringLiteral("12"));
        w.click(idOk);
    });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_EQ(bohrprofile[1]->schct, 2);
    // As the other program marks it: layer 2's line holds no SEP short text.
    bohrprofile[1]->sepdat->setzemitsepkurz(2, NEIN);
    const lag vorher1 = bohrprofile[1]->lage(1);
    const lag vorher2 = bohrprofile[1]->lage(2);
    ASSERT_EQ(vorher2.ftxt, QStringLiteral("Kies, sandig"));

    // The same document marked as written by another program.
    QString eigenes = ordner + QStringLiteral("eigen.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, eigenes));
    const QString fremd = ordner + QStringLiteral("fremd.kzq");
    {
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SV" + inhalt(eigenes));
    }

    // Loaded through the menu with the box ticked and OK.
    datengesichert = true;
    dateiwaehlen(fremd);
    imDialog([](TemplateDialog& w) {
        if (!w.isChecked(102))
            w.click(102);
        w.click(103);
    });
    befehlausfuehren(102);
    ASSERT_EQ(anzbohrprofile, 1);
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.schct, 2);
    // Layer 1 is interpreted from its SEP line and comes out as it was.
    EXPECT_FLOAT_EQ(p.lage(1).tiefe, 1.2f);
    EXPECT_EQ(p.lage(1).ftxt.toStdString(), vorher1.ftxt.toStdString());
    EXPECT_EQ(p.lage(1).dtxt11.toStdString(), vorher1.dtxt11.toStdString());
    EXPECT_EQ(p.lage(1).dtxt2l.toStdString(), vorher1.dtxt2l.toStdString());
    EXPECT_EQ(p.lage(1).sktxt1.toStdString(), vorher1.sktxt1.toStdString());
    EXPECT_FALSE(p.lage(1).ftxt.isEmpty());
    // Layer 2 keeps everything read.
    EXPECT_FLOAT_EQ(p.lage(2).tiefe, 3.0f);
    EXPECT_EQ(p.lage(2).ftxt.toStdString(), "Kies, sandig");
    EXPECT_EQ(p.lage(2).dtxt2l.toStdString(), vorher2.dtxt2l.toStdString());
    EXPECT_EQ(p.lage(2).sktxt1.toStdString(), "G, s");
    EXPECT_EQ(p.lage(2).bodart[1], 12);
}

namespace
{

/// One profile with two interpreted layers, made through the editor.
void zweischichten()
{
    buildereintrag(4);
    builderknopf(QStringLiteral("&Grunddaten      "));
    builderknopf(QStringLiteral("&Schichten       "));
    imDialog([](TemplateDialog& w) {
        w.typeText(idKuerzelzeile, QStringLiteral("1.20/qh/fS;u2/f/br"));
        w.click(idInterpretieren);
        w.click(idNaechste);
        w.typeText(idKuerzelzeile, QStringLiteral("2.40//S///kos5"));
        w.click(idInterpretieren);
        w.click(idOk);
    });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
}

} // namespace

TEST_F(Profileditor, SepFileWrittenFromTheLayersAndLoadedBack)
{
    zweischichten();
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_EQ(bohrprofile[1]->schct, 2);
    bohrprofile[1]->hoehetext = QStringLiteral("101.5");

    // "s&peichern" of the SEP file: type, head page, save dialog.
    const QString datei = ordner + QStringLiteral("b1.IG");
    buildereintrag(5);
    builderknopf(QStringLiteral("s&peichern  "));
    imDialog([](TemplateDialog& w) { klick(w, "Ingenieurgeologie (&IG)  "); });
    imDialog([](TemplateDialog& w) { klick(w, "&OK      "); });
    dateiwaehlen(datei);
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    ASSERT_TRUE(QFile::exists(datei));
    auto gelesen = tsepdat::create(250, 253, 1);
    dateiwaehlen(datei);
    ASSERT_TRUE(sepimportieren(*gelesen));
    ASSERT_EQ(gelesen->getanzahl(), 2);
    EXPECT_EQ(gelesen->getsep(1).toStdString(), "1.20/qh/fS;u2/f/br$");
    EXPECT_TRUE(gelesen->getsep(2).endsWith(QStringLiteral(",et$"))) << gelesen->getsep(2).toStdString();
    EXPECT_EQ(gelesen->getnamederbohrung().trimmed(), QStringLiteral("B 1"));

    // A cancelled save dialog writes nothing.
    const QString nicht = ordner + QStringLiteral("nicht.IG");
    buildereintrag(5);
    builderknopf(QStringLiteral("s&peichern  "));
    imDialog([](TemplateDialog& w) { klick(w, "Ingenieurgeologie (&IG)  "); });
    imDialog([](TemplateDialog& w) { klick(w, "&OK      "); });
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    EXPECT_FALSE(QFile::exists(nicht));

    // "&laden": a cancelled file choice leaves the profile as it was ...
    datengesichert = true;
    buildereintrag(5);
    builderknopf(QStringLiteral("&laden      "));
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    EXPECT_EQ(bohrprofile[1]->schct, 2);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("B 1"));

    // ... and a chosen file replaces it: name, height and interpreted layers.
    bohrprofile[1]->bez = QStringLiteral("anders");
    bohrprofile[1]->schct = 0;
    datengesichert = true;
    buildereintrag(5);
    builderknopf(QStringLiteral("&laden      "));
    dateiwaehlen(datei);
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.bez, QStringLiteral("B 1"));
    ASSERT_EQ(p.schct, 2);
    EXPECT_FLOAT_EQ(p.lage(2).tiefe, 2.4f);
    EXPECT_FLOAT_EQ(p.myhoehe, 101.5f);
}

TEST_F(Profileditor, SepFileRefusesAHeightOrGroundwaterDepthBeyondItsColumns)
{
    zweischichten();
    ASSERT_EQ(anzbohrprofile, 1);
    rks& p = *bohrprofile[1];
    const QString datei = ordner + QStringLiteral("b1.IG");
    auto speichern = [&] {
        buildereintrag(5);
        builderknopf(QStringLiteral("s&peichern  "));
    };
    auto zurueck = [] {
        builderknopf(QStringLiteral("fe&rtig     "));
        buildereintrag(2);
        befehlausfuehren(305);
    };

    // Seven columns for the height, five for the groundwater depth: a value
    // that does not fit even without decimals is refused before anything
    // is asked or written.
    struct Fall {
        const char* hoehe;
        const char* gw;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"12345678.9", "2.5", "Die Höhe über NN passt auch ohne Nachkommastellen nicht in die SEP-Datei !"},
        {"-1234567", "2.5", "Die Höhe über NN passt auch ohne Nachkommastellen nicht in die SEP-Datei !"},
        {"101.5", "123456", "Der Grundwasserstand passt auch ohne Nachkommastellen nicht in die SEP-Datei !"},
    };
    for (const Fall& f : faelle) {
        p.hoehetext = QString::fromUtf8(f.hoehe);
        p.gwpnb_str = QString::fromUtf8(f.gw);
        speichern();
        QString meldung;
        antwort::meldung(&meldung, 1);
        zurueck();
        EXPECT_TRUE(meldung.startsWith(QString::fromUtf8(f.meldung)))
            << f.hoehe << " " << meldung.toStdString();
        EXPECT_FALSE(QFile::exists(datei)) << f.hoehe;
    }

    // Values that fit without their decimals are written so.
    p.hoehetext = QStringLiteral("-123456.4");
    p.gwpnb_str = QStringLiteral("12345.6");
    speichern();
    imDialog([](TemplateDialog& w) { klick(w, "Ingenieurgeologie (&IG)  "); });
    imDialog([](TemplateDialog& w) { klick(w, "&OK      "); });
    dateiwaehlen(datei);
    zurueck();
    auto gelesen = tsepdat::create(250, 253, 1);
    dateiwaehlen(datei);
    ASSERT_TRUE(sepimportieren(*gelesen));
    EXPECT_EQ(gelesen->gethoehezuNN().toStdString(), "-123456 mNN");
    EXPECT_EQ(gelesen->getgwflur().toStdString(), "12346");
}

TEST_F(Profileditor, EveryMenuClosingTakesOneUndoStep)
{
    zweischichten();
    ASSERT_EQ(anzbohrprofile, 1);
    buildereintrag(5);
    imDialog([](TemplateDialog& w) {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == QStringLiteral("&Kurztext eintragen"))
                w.click(100 + i);
        klick(w, "fe&rtig     ");
    });
    buildereintrag(2);
    befehlausfuehren(305);
    // The check box is stored when the menu closes on "fe&rtig".
    EXPECT_EQ(bohrprofile[1]->kurztextnehmen, 5);
    befehlausfuehren(201);
    EXPECT_EQ(bohrprofile[1]->kurztextnehmen, 6) << "undo returns to the state before the change";
}

TEST_F(Profileditor, LayerFormDragsCatalogueEntriesAndChecksTypedNumbers)
{
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks& p = *bohrprofile[1];
    QString meldung;
    imDialog([&](TemplateDialog& w) {
        ASSERT_TRUE(w.isChecked(idRadioPetH));
        ASSERT_GT(w.itemCount(idListe), 0);
        const QString kurz = sep->getpetrohkurz(1);
        // Dropped right of the text: appended with a comma; a double click does the same.
        w.typeText(idKuerzelzeile, QStringLiteral("1.0/qh/"));
        EXPECT_TRUE(w.dragItem(idListe, 0, idKuerzelzeile, 5000));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("1.0/qh/") + kurz + QLatin1Char(','));
        EXPECT_TRUE(w.doubleClickItem(idListe, 0));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("1.0/qh/") + kurz + QLatin1Char(',') + kurz + QLatin1Char(','));
        // A long text: no ", " before the first entry.
        EXPECT_TRUE(w.dragItem(idListe, 0, idTextA1, 5000));
        EXPECT_EQ(w.text(idTextA1), sep->getpetrohlang(1));
        EXPECT_TRUE(w.dragItem(idListe, 0, idTextA1, 5000));
        EXPECT_EQ(w.text(idTextA1), sep->getpetrohlang(1) + QStringLiteral(", ") + sep->getpetrohlang(1));
        // The list does not drop onto itself or onto the depth.
        EXPECT_FALSE(w.dragItem(idListe, 0, idTiefe, 5));
        // A typed depth that is no number is reported.
        w.typeText(idTiefe, QStringLiteral("x"));
        w.typeText(idTiefe, QStringLiteral("2.5"));
        w.click(idOk);
    });
    antwort::meldung(&meldung, 1);
    schichteneingabe(p, 1, 1, 0);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Fehler bei Tiefenangabe !!"))) << meldung.toStdString();
    ASSERT_EQ(p.schct, 1);
    EXPECT_FLOAT_EQ(p.lage(1).tiefe, 2.5f);
    EXPECT_EQ(p.lage(1).ftxt, sep->getpetrohlang(1) + QStringLiteral(", ") + sep->getpetrohlang(1));

    // "&nächste" with depth 0 refuses; "&Abbruch" keeps what was taken.
    QString leer;
    imDialog([](TemplateDialog& w) {
        w.click(idNaechste); // to layer 2 (depth 0)
        w.click(idNaechste);
        w.typeText(idTiefe, QStringLiteral("1.0"));
        // Layer 2 (1.0) is taken and sorted before layer 1; a fresh layer
        // is put in at place 2, in front of the layer now there.
        w.click(idEinfuegen);
        EXPECT_EQ(w.text(idTiefe).trimmed(), QStringLiteral("0.00"));
        w.click(idAbbruch);
    });
    antwort::meldung(&leer, 1);
    schichteneingabe(p, 1, 1, 0);
    EXPECT_TRUE(leer.contains(QStringLiteral("aktuelle Schichttiefe <= 0.0 !!"))) << leer.toStdString();
    ASSERT_EQ(p.schct, 3);
    EXPECT_FLOAT_EQ(p.lage(1).tiefe, 1.0f);
    EXPECT_FLOAT_EQ(p.lage(2).tiefe, 0.0f);
    EXPECT_FLOAT_EQ(p.lage(3).tiefe, 2.5f);
    EXPECT_EQ(p.lage(3).ftxt, sep->getpetrohlang(1) + QStringLiteral(", ") + sep->getpetrohlang(1));
}

TEST_F(Profileditor, ConsistencyEditorRefusesFromBelowToAndDeletes)
{
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks& p = *bohrprofile[1];
    auto feld = [](const char* label) { return 100 + buildersteuerung(QString::fromUtf8(label)) + 1; };
    // "von" below "bis" is refused and shown again; then "nä&chste" moves on.
    imDialog([&](TemplateDialog& w) {
        w.typeText(feld("von:"), QStringLiteral("2.0"));
        w.typeText(feld("bis:"), QStringLiteral("1.0"));
        klick(w, "nä&chste  ");
    });
    QString meldung;
    antwort::meldung(&meldung, 1);
    imDialog([&](TemplateDialog& w) {
        EXPECT_EQ(w.text(feld("von:")).trimmed(), QStringLiteral("2.00")) << "the values just taken stay";
        w.typeText(feld("bis:"), QStringLiteral("3.0"));
        klick(w, "&weich");
        klick(w, "nä&chste  ");
    });
    // Interval 2 is empty: "nä&chste" stays on it; then it is deleted.
    imDialog([&](TemplateDialog& w) { klick(w, "nä&chste  "); });
    imDialog([&](TemplateDialog& w) { klick(w, "löschen  "); });
    imDialog([&](TemplateDialog& w) { klick(w, "&fertig   "); });
    editierekonsistenzen(p, 1, 1);
    EXPECT_TRUE(meldung.contains(QStringLiteral("\"von\" ist größer als \"bis\"!!"))) << meldung.toStdString();
    ASSERT_EQ(p.konct, 1);
    EXPECT_EQ(p.kon[1], (konsz{2.0f, 3.0f, 5}));

    // Deleting the only interval leaves none; "&Abbruch" takes nothing.
    imDialog([&](TemplateDialog& w) { klick(w, "löschen  "); });
    imDialog([&](TemplateDialog& w) {
        w.typeText(feld("bis:"), QStringLiteral("9.0"));
        klick(w, "&Abbruch  ");
    });
    editierekonsistenzen(p, 1, 1);
    EXPECT_EQ(p.konct, 0);
    EXPECT_EQ(p.kon[1], (konsz{}));
}

TEST_F(Profileditor, ReinterpretingClearsTheConsistenciesAndWellsForceDvgw)
{
    zweischichten();
    ASSERT_EQ(anzbohrprofile, 1);
    rks& p = *bohrprofile[1];
    p.konct = 3;
    p.kon[3] = konsz{7.0f, 8.0f, 11};
    p.lage(1).ftxt = QStringLiteral("von Hand");
    buildereintrag(5);
    builderknopf(QStringLiteral("a&lle interpret."));
    builderknopf(QStringLiteral("&OK      "));
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    EXPECT_EQ(p.kon[3], (konsz{})) << "every interval is cleared";
    ASSERT_EQ(p.konct, 1) << "the layout check after the editor compacts the list";
    EXPECT_NE(p.kon[1].konart, 0) << "the SEP short text of layer 2 added its interval again";
    EXPECT_NE(p.lage(1).ftxt, QStringLiteral("von Hand")) << "layers with SEP short texts are interpreted again";

    // A well with its backfill switched off is never drawn after the DVGW guideline.
    buildereintrag(1); // over to the wells
    buildereintrag(4); // "&neuer  "
    imDialog([](TemplateDialog& w) {
        klick(w, "&Verfüllung darstellen");
        klick(w, "nach DVGW-Richtlinie");
        klick(w, "&Verfüllung darstellen");
        klick(w, "fe&rtig     ");
    });
    buildereintrag(2);
    befehlausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 2);
    const rks& b = *bohrprofile[2];
    EXPECT_EQ(b.bohrung_brunnen, 1);
    EXPECT_EQ(b.verfuelldarstellen, 6);
    EXPECT_EQ(b.DVGW_Richtlinie, 6);
    EXPECT_EQ(b.ausbaudarstellen, 6);
}

namespace
{

/// The texts of every layer of every profile, one line a layer.
QStringList schichttexte()
{
    QStringList r;
    for (int i = 1; i <= anzbohrprofile; ++i) {
        const rks& p = *bohrprofile[i];
        for (int l = 1; l <= p.schct; ++l) {
            const lag& s = p.lage(l);
            r << QStringLiteral("%1 layer %2: %3 | %4 | %5 | %6 | %7")
                     .arg(p.bez)
                     .arg(l)
                     .arg(s.ftxt, s.dtxt11, s.dtxt2l, s.sktxt1, s.gruppe);
        }
    }
    return r;
}

/// One screen paint of the document, with its layout pass.
void bildschirmmalen()
{
    keindokument = false;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
}

/// Re-interprets every profile from the editor of the first one.
void alleneuinterpretieren()
{
    buildereintrag(5);
    builderknopf(QStringLiteral("a&lle interpret."));
    builderknopf(QStringLiteral("&OK      "),
                 [](TemplateDialog& w) { klick(w, "Alle Bodenprofile neu interpretieren"); });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
}

} // namespace

// Every SEP line of the example documents we ship is a short text the
// catalogue knows: interpreting it shows no error box.
TEST_F(Profileditor, EverySepLineOfTheShippedExamplesInterpretsWithoutAnError)
{
    const QFileInfoList beispiele = QDir(QStringLiteral(QUOR_SOURCE_DIR "/examples"))
                                        .entryInfoList({QStringLiteral("*.kzq")}, QDir::Files);
    ASSERT_FALSE(beispiele.isEmpty());
    for (const QFileInfo& datei : beispiele) {
        QString name = datei.absoluteFilePath();
        ASSERT_TRUE(kzqdateiladen(false, true, true, false, name)) << name.toStdString();
        int zeilen = 0;
        for (int i = 1; i <= anzbohrprofile; ++i) {
            const rks& p = *bohrprofile[i];
            for (int l = 1; l <= p.schct; ++l) {
                if (!p.sepdat || !p.sepdat->mitsepkurz(l))
                    continue;
                ++zeilen;
                const QString zeile = p.sepdat->getsep(l);
                QStringList fehler;
                for (const SepFehler& f : sep->interpretiere(zeile, sep->altecodenummernvergabe))
                    fehler << f.kategorie + QStringLiteral(": ") + f.meldung;
                EXPECT_TRUE(fehler.isEmpty()) << datei.fileName().toStdString() << ", " << p.bez.toStdString()
                                              << " layer " << l << " \"" << zeile.toStdString()
                                              << "\": " << fehler.join(QStringLiteral("; ")).toStdString();
            }
        }
        EXPECT_GT(zeilen, 0) << datei.fileName().toStdString() << " holds no SEP short text";
    }
}

// "a&lle interpret." on the demo gives every layer back its own texts; and
// when re-interpreting changes texts, one Ctrl+Z brings them all back.
TEST_F(Profileditor, ReinterpretingTheDemoKeepsItsTextsAndOneUndoTakesAReinterpretationBack)
{
    QString demo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, demo));
    bildschirmmalen();
    const QStringList vorher = schichttexte();
    const QByteArray dokument = dokumentbytes();
    ASSERT_FALSE(vorher.isEmpty());
    alleneuinterpretieren();
    EXPECT_EQ(schichttexte(), vorher);
    // Nor does anything else of the demo change: codes, consistencies and
    // soil groups are what its short texts say (the paint's layout pass
    // closes the gaps the re-interpretation leaves in the consistencies).
    bildschirmmalen();
    EXPECT_TRUE(dokumentbytes() == dokument);

    // Texts edited by hand since: re-interpreting replaces them, undo
    // restores them all.
    for (int i = 1; i <= anzbohrprofile; ++i)
        for (int l = 1; l <= bohrprofile[i]->schct; ++l)
            bohrprofile[i]->lage(l).ftxt = QStringLiteral("von Hand %1").arg(l);
    const QStringList vonhand = schichttexte();
    alleneuinterpretieren();
    EXPECT_EQ(schichttexte(), vorher);
    befehlausfuehren(201);
    EXPECT_EQ(schichttexte(), vonhand) << "one undo step takes the whole re-interpretation back";
}
