// The settings file as the user meets it: "Einstellungen speichern" (509)
// and "Einstellungen laden" (510) in the running program, with the file
// dialogs and the boxes answered. A save then a load gives back every
// setting; a file that is damaged, cut short, empty, of another kind or of a
// newer version is refused with a message and leaves the settings as they
// were; a target that cannot be written keeps the good file and says so; a
// cancelled dialog changes nothing. The start without a settings file (or
// with one that is not a settings file) gives the factory values.
#include "app/befehl.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "base/farbdialog.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "diagrams/messlatte.h"
#include "graphics/quorstif.h"
#include "graphics/schraffur.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenindex.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/cptlegende.h"
#include "legends/lrslegende.h"
#include "legends/textlegende.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"
#include "sheet/homogenlegende.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kEinstellungenspeichern = 509;
constexpr int kEinstellungenladen = 510;

std::string s(const QString& t) { return t.toStdString(); }

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void schreibe(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << s(pfad);
    f.write(daten);
}

/// The lines in which two settings files differ (the first few), to read
/// a failure by.
std::string zeilenunterschied(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> za = a.split('\n'), zb = b.split('\n');
    std::string t;
    int n = 0;
    for (qsizetype i = 0; i < std::max(za.size(), zb.size()) && n < 6; ++i) {
        const QByteArray x = i < za.size() ? za[i].trimmed() : QByteArray("(none)");
        const QByteArray y = i < zb.size() ? zb[i].trimmed() : QByteArray("(none)");
        if (x != y) {
            t += "line " + std::to_string(i + 1) + ": \"" + x.toStdString() + "\" against \"" + y.toStdString() +
                 "\"; ";
            ++n;
        }
    }
    return t;
}

// How a value reads in a failure message.
std::string zeige(int v) { return std::to_string(v); }
std::string zeige(double v) { return std::to_string(v); }
std::string zeige(float v) { return std::to_string(v); }
std::string zeige(quint32 v) { return std::to_string(v); }
std::string zeige(const QString& v) { return "\"" + v.toStdString() + "\""; }
std::string zeige(const QStringList& v) { return "[" + v.join(QStringLiteral("|")).toStdString() + "]"; }
std::string zeige(const rcolor_ext& v)
{
    return std::to_string(v.r) + " " + std::to_string(v.g) + " " + std::to_string(v.b);
}

/// One setting the user can change: set to the user's choice, set to
/// something else, and the question whether it holds the user's choice.
struct Einstellung {
    std::string name;
    std::function<void()> waehlen;
    std::function<void()> anderswaehlen;
    std::function<bool()> gewaehlt;
    std::function<std::string()> jetzt;
};

/// A setting held in one place (`ort` gives it: objects of the program are
/// made anew at every start, so the place is looked up when used).
template <class T>
Einstellung feld(std::string name, std::function<T&()> ort, T wahl, T anders)
{
    return {std::move(name), [=] { ort() = wahl; }, [=] { ort() = anders; }, [=] { return ort() == wahl; },
            [=] { return zeige(ort()); }};
}
template <class T>
Einstellung global(std::string name, T& ziel, T wahl, T anders)
{
    T* p = &ziel;
    return feld<T>(std::move(name), [p]() -> T& { return *p; }, wahl, anders);
}

/// Every setting the settings file carries and reads back, each with a
/// choice away from its start value and a second, different value.
std::vector<Einstellung> alleeinstellungen()
{
    std::vector<Einstellung> e;
    // The defaults of new profiles and side texts.
    e.push_back(global<QString>("artbezeichnunghoehestandard", artbezeichnunghoehestandard,
                                QStringLiteral("3 #5.0#1.0#"), QStringLiteral("2 #4.0#1.5#")));
    e.push_back(global("eigenefarben[1]", eigenefarben[0], quint32(2024), quint32(5)));
    e.push_back(global("eigenefarben[16]", eigenefarben[15], quint32(0x123456), quint32(7)));
    e.push_back({"stifte[4]", [] { stifte[4]->uebergebe(9, 8, 7, 1.5f); },
                 [] { stifte[4]->uebergebe(1, 1, 1, 0.25f); },
                 [] { return stifte[4]->getfarbe() == rcolor_ext{9, 8, 7} && stifte[4]->getbreite() == 1.5f; },
                 [] { return zeige(stifte[4]->getfarbe()) + " / " + zeige(stifte[4]->getbreite()); }});
    e.push_back({"stifte[11]", [] { stifte[11]->uebergebe(200, 100, 50, 0.7f); },
                 [] { stifte[11]->uebergebe(2, 2, 2, 0.1f); },
                 [] {
                     return stifte[11]->getfarbe() == rcolor_ext{200, 100, 50} && stifte[11]->getbreite() == 0.7f;
                 },
                 [] { return zeige(stifte[11]->getfarbe()) + " / " + zeige(stifte[11]->getbreite()); }});
    e.push_back({"QuorSepTexte(2,3)", [] { QuorSepTexte.settextnr(2, 3, 6); },
                 [] { QuorSepTexte.settextnr(2, 3, 2); }, [] { return QuorSepTexte.gettextnr(2, 3) == 6; },
                 [] { return zeige(QuorSepTexte.gettextnr(2, 3)); }});
    e.push_back({"Bodenlegende", [] {
                     Bodenlegende->aktliststr = {QStringLiteral("Sand (S)"), QStringLiteral("Kies (G)")};
                     Bodenlegende->aktlistcode = {QStringLiteral("12"), QStringLiteral("14")};
                 },
                 [] {
                     Bodenlegende->aktliststr = {QStringLiteral("Ton (T)")};
                     Bodenlegende->aktlistcode = {QStringLiteral("3")};
                 },
                 [] {
                     return Bodenlegende->aktliststr ==
                                QStringList{QStringLiteral("Sand (S)"), QStringLiteral("Kies (G)")} &&
                            Bodenlegende->aktlistcode == QStringList{QStringLiteral("12"), QStringLiteral("14")};
                 },
                 [] { return zeige(Bodenlegende->aktliststr) + " " + zeige(Bodenlegende->aktlistcode); }});
    e.push_back(global("txtabstd1standard", txtabstd1standard, 0.125, 0.75));
    e.push_back(global("txtabstd2standard", txtabstd2standard, 2.5, 1.25));
    e.push_back(global("grundwasserabstichokausbau", grundwasserabstichokausbau, JA, NEIN));
    e.push_back(global("laengeneinheit", laengeneinheit, 3, 1));
    e.push_back(feld<int>("sep.hauptbodenmitundtrennen", []() -> int& { return sep->hauptbodenmitundtrennen; }, 2, 3));
    e.push_back(feld<int>("sep.altecodenummernvergabe", []() -> int& { return sep->altecodenummernvergabe; }, NEIN,
                          JA));
    e.push_back(global("lagerungsdichtedin", lagerungsdichtedin, NEIN, JA));
    e.push_back(global("lockerelagerunghohlkreis", lockerelagerunghohlkreis, JA, NEIN));
    e.push_back(global("bodenfarbenhauptbodenarten", bodenfarbenhauptbodenarten, NEIN, JA));
    e.push_back(global("grundwasserbeirammsondierungen", grundwasserbeirammsondierungen, JA, NEIN));
    e.push_back(global("mittiefestandard", mittiefestandard, NEIN, JA));
    e.push_back(feld<QString>("drucksondierung.ueberspitzendruck",
                              []() -> QString& { return drucksondierung->ueberspitzendruck; },
                              QStringLiteral("qc eigen"), QStringLiteral("qc anders")));
    e.push_back({"schriftart 0",
                 [] {
                     platform::LogFont f;
                     f.faceName = QStringLiteral("Liberation Serif");
                     f.weight = 700;
                     schriftarten[0] = f;
                 },
                 [] {
                     platform::LogFont f;
                     f.faceName = QStringLiteral("DejaVu Sans");
                     f.weight = 400;
                     schriftarten[0] = f;
                 },
                 [] {
                     return schriftarten[0].has_value() &&
                            schriftarten[0]->faceName == QStringLiteral("Liberation Serif") &&
                            schriftarten[0]->weight == 700;
                 },
                 [] {
                     return schriftarten[0] ? zeige(schriftarten[0]->faceName) + " " + zeige(schriftarten[0]->weight)
                                            : std::string("none");
                 }});
    e.push_back(feld<QString>("sep.txtmittel", []() -> QString& { return sep->txtmittel; }, QStringLiteral("m"),
                              QStringLiteral("mittel2")));
    e.push_back({"stifttabelle[1]", [] { stifttabelle[1] = {0.35f, 10, 20, 30, 0}; },
                 [] { stifttabelle[1] = {0.5f, 1, 1, 1, 0}; },
                 [] {
                     const auto& p = stifttabelle[1];
                     return p.penwidth == 0.35f && p.r == 10 && p.g == 20 && p.b == 30;
                 },
                 [] {
                     const auto& p = stifttabelle[1];
                     return zeige(p.penwidth) + " / " + zeige(rcolor_ext{p.r, p.g, p.b});
                 }});
    e.push_back(global("rammsondierungfarbig", rammsondierungfarbig, JA, NEIN));
    e.push_back({"lrsfarbe[3]",
                 [] {
                     auto& k = lrslegende->lrsfarbe[3];
                     k.lrsbis1 = 17;
                     k.lrsbis2 = 23;
                     k.lrsrot = 1;
                     k.lrsgruen = 2;
                     k.lrsblau = 3;
                     k.lrstxtleg = QStringLiteral("dicht eigen");
                 },
                 [] {
                     auto& k = lrslegende->lrsfarbe[3];
                     k.lrsbis1 = 4;
                     k.lrsbis2 = 5;
                     k.lrsrot = k.lrsgruen = k.lrsblau = 99;
                     k.lrstxtleg = QStringLiteral("anders");
                 },
                 [] {
                     const auto& k = lrslegende->lrsfarbe[3];
                     return k.lrsbis1 == 17 && k.lrsbis2 == 23 && k.lrsrot == 1 && k.lrsgruen == 2 &&
                            k.lrsblau == 3 && k.lrstxtleg == QStringLiteral("dicht eigen");
                 },
                 [] {
                     const auto& k = lrslegende->lrsfarbe[3];
                     return zeige(k.lrsbis1) + "/" + zeige(k.lrsbis2) + " " +
                            zeige(rcolor_ext{k.lrsrot, k.lrsgruen, k.lrsblau}) + " " + zeige(k.lrstxtleg);
                 }});
    e.push_back(global("kurztextnehmenstandard", kurztextnehmenstandard, JA, NEIN));
    e.push_back(global("gwabstdvomprofilstandard", gwabstdvomprofilstandard, 0.4, 0.9));
    e.push_back(global("bodengruppenehmenstandard", bodengruppenehmenstandard, JA, NEIN));
    e.push_back(global("artabshoeherksstandard", artabshoeherksstandard, 2, 1));
    e.push_back(global("mehrzeiligstandard", mehrzeiligstandard, 103, 104));
    e.push_back(global("maxanschlaegestandard", maxanschlaegestandard, 60, 70));
    e.push_back(global("texteengstandard", texteengstandard, JA, NEIN));
    e.push_back(global("profilnachrechtsstandard", profilnachrechtsstandard, NEIN, JA));
    e.push_back(global("tiefelinksstandard", tiefelinksstandard, JA, NEIN));
    e.push_back(global("mitsepstandard", mitsepstandard, NEIN, JA));
    // The costing.
    e.push_back(global("bohrgrenze1", bohrgrenze1, 6.0, 1.0));
    e.push_back(global("bohrgrenze2", bohrgrenze2, 12.5, 2.0));
    e.push_back(global("bohrgrenze3", bohrgrenze3, 17.0, 3.0));
    e.push_back(global("bohrpreis1", bohrpreis1, 41.5, 1.0));
    e.push_back(global("bohrpreis2", bohrpreis2, 52.0, 2.0));
    e.push_back(global("bohrpreis3", bohrpreis3, 63.0, 3.0));
    e.push_back(global("bohrpreis4", bohrpreis4, 99.0, 4.0));
    e.push_back(global("bohrvollemeter", bohrvollemeter, JA, NEIN));
    e.push_back(global("rammgrenze1", rammgrenze1, 3.0, 1.0));
    e.push_back(global("rammgrenze2", rammgrenze2, 11.0, 2.0));
    e.push_back(global("rammgrenze3", rammgrenze3, 19.0, 3.0));
    e.push_back(global("rammpreis1", rammpreis1, 31.0, 1.0));
    e.push_back(global("rammpreis2", rammpreis2, 33.0, 2.0));
    e.push_back(global("rammpreis3", rammpreis3, 44.0, 3.0));
    e.push_back(global("rammpreis4", rammpreis4, 37.25, 4.0));
    e.push_back(global("rammvollemeter", rammvollemeter, JA, NEIN));
    // Text sizes.
    e.push_back(global("schriftgroessebezeichnung", schriftgroessebezeichnung, 61.0, 10.0));
    e.push_back(global("schriftgroessehoehen", schriftgroessehoehen, 41.0, 10.0));
    e.push_back(global("schriftgroessetexta1", schriftgroessetexta1, 35.0, 10.0));
    e.push_back(global("schriftgroessetexta2", schriftgroessetexta2, 26.0, 10.0));
    e.push_back(global("schriftgroesseverfuellung", schriftgroesseverfuellung, 27.5, 10.0));
    e.push_back(global("schriftgroessetiefen", schriftgroessetiefen, 21.0, 10.0));
    e.push_back(global("schriftgroessetextelinks", schriftgroessetextelinks, 18.0, 10.0));
    e.push_back(global("schriftgroessehomogenbereiche", schriftgroessehomogenbereiche, 27.0, 10.0));
    e.push_back(global("stiftbreitenstufe", stiftbreitenstufe, 3, 1));
    e.push_back(global("reservewert1", reservewert1, 7, 0));
    e.push_back(global("reservewert2", reservewert2, 8, 0));
    e.push_back(global("reservewert3", reservewert3, 77, 0));
    e.push_back(global("reservewert4", reservewert4, 10, 0));
    e.push_back(global("fuellungsgrad", fuellungsgrad, 4, 0));
    e.push_back(global("gelaendeliniedarstellen", gelaendeliniedarstellen, JA, NEIN));
    e.push_back(global("gelaendelinielinks", gelaendelinielinks, 1.5, 4.5));
    e.push_back(global("gelaendelinierechts", gelaendelinierechts, 2.5, 5.5));
    e.push_back(global("grundwasserhoehenangabe", grundwasserhoehenangabe, 1, 2));
    e.push_back(global("farbfuellungprofile", farbfuellungprofile, NEIN, JA));
    e.push_back(global("hintergrundfarbeein", hintergrundfarbeein, JA, NEIN));
    e.push_back(feld<QString>("homogenlegende.ueberschrift",
                              []() -> QString& { return homogenlegende->ueberschrift; },
                              QStringLiteral("Homogenbereiche eigen"), QStringLiteral("anders")));
    e.push_back(feld<qint32>("homogenlegende.anzzeilen", []() -> qint32& { return homogenlegende->anzzeilen; }, 7,
                             12));
    e.push_back(feld<qint32>("homogenlegende.nurvorhandene_nehmen",
                             []() -> qint32& { return homogenlegende->nurvorhandene_nehmen; }, NEIN, JA));
    e.push_back(feld<qint32>("homogenlegende.mitfarben", []() -> qint32& { return homogenlegende->mitfarben; }, JA,
                             NEIN));
    e.push_back(global("hintergrundfarbe", hintergrundfarbe, rcolor_ext{1, 2, 3}, rcolor_ext{9, 9, 9}));
    e.push_back(global("grundwasserfarbe", grundwasserfarbe, rcolor_ext{4, 5, 6}, rcolor_ext{7, 7, 7}));
    e.push_back(global("grundwasserstiftbreite", grundwasserstiftbreite, 0.5, 0.75));
    e.push_back(global("grundwasserfarbig", grundwasserfarbig, JA, NEIN));
    // The blocks of the legends, diagrams, rods and hatchings.
    e.push_back(feld<QString>("bodkonlegende.ueberschrift",
                              []() -> QString& { return bodkonlegende->ueberschrift; },
                              QStringLiteral("Bodenarten eigen"), QStringLiteral("anders")));
    e.push_back(feld<QString>("lrslegende.ueberschrift", []() -> QString& { return lrslegende->ueberschrift; },
                              QStringLiteral("Legende DPL eigen"), QStringLiteral("anders")));
    e.push_back(feld<QString>("cptlegende.ueberschrift", []() -> QString& { return cptlegende->ueberschrift; },
                              QStringLiteral("qc eigen"), QStringLiteral("anders")));
    e.push_back(feld<QString>("rflegende.ueberschrift", []() -> QString& { return rflegende->ueberschrift; },
                              QStringLiteral("Rf eigen"), QStringLiteral("anders")));
    e.push_back(feld<QString>("bodenindex.ueberschrift", []() -> QString& { return bodenindex->ueberschrift; },
                              QStringLiteral("Bodenindex eigen"), QStringLiteral("anders")));
    e.push_back(feld<QString>("allgemeinlegende.ueberschrift",
                              []() -> QString& { return allgemeinlegende->ueberschrift; },
                              QStringLiteral("Allgemein eigen"), QStringLiteral("anders")));
    e.push_back(feld<qint32>("allgemeinlegende.anzzeilen", []() -> qint32& { return allgemeinlegende->anzzeilen; },
                             7, 13));
    e.push_back(feld<QString>("messlatte1.txt", []() -> QString& { return messlatte1->txt; },
                              QStringLiteral("mNHN eins"), QStringLiteral("anders")));
    e.push_back(feld<float>("messlatte1.delta", []() -> float& { return messlatte1->delta; }, 2.5f, 0.5f));
    e.push_back(feld<QString>("messlatte2.txt", []() -> QString& { return messlatte2->txt; },
                              QStringLiteral("mNHN zwei"), QStringLiteral("anders")));
    e.push_back(global("schraffur.neig[5]", schraffur.neig[5], qint32(33), qint32(12)));
    e.push_back(global("schraffur.abstd[7]", schraffur.abstd[7], qint32(9), qint32(4)));
    e.push_back(feld<QString>("textlegende.ueberschrift", []() -> QString& { return textlegende->ueberschrift; },
                              QStringLiteral("Zeichen eigen"), QStringLiteral("anders")));
    e.push_back(feld<double>("textlegende.imag_text", []() -> double& { return textlegende->imag_text; }, 27.0,
                             22.0));
    return e;
}

/// Settings written but never taken from a settings file: the program keeps
/// them in the user's number store.
std::vector<Einstellung> nurimzahlenspeicher()
{
    return {global("autosaveaktiv", autosaveaktiv, JA, NEIN),
            global("autosaveintervall", autosaveintervall, 600, 120),
            global("zoomnachladenzuruecksetzen", zoomnachladenzuruecksetzen, JA, NEIN),
            global("bildschirmsignaturen", bildschirmsignaturen, NEIN, JA)};
}

class Einstellungspruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        befehlohnedokument(101);
        ASSERT_FALSE(keindokument);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    /// "Einstellungen speichern" with `datei` chosen (empty: cancelled);
    /// every box it shows is noted and closed.
    Protokoll speichern(const QString& datei)
    {
        Protokoll p;
        dateiwahl(&p, datei);
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        befehlausfuehren(kEinstellungenspeichern);
        platform::clearResponders();
        return p;
    }
    /// "Einstellungen laden" with `datei` chosen, likewise.
    Protokoll laden(const QString& datei)
    {
        Protokoll p;
        dateiwahl(&p, datei);
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        befehlausfuehren(kEinstellungenladen);
        platform::clearResponders();
        return p;
    }
    /// The settings as they stand, as the save command writes them.
    QByteArray stand(const QString& name)
    {
        const QString vorher = einstellungsdateiname;
        const QString pfad = ordner + name;
        const Protokoll p = speichern(pfad);
        EXPECT_EQ(p.size(), 1u) << "the save shows its file dialog only: " << verlauf(p);
        einstellungsdateiname = vorher;
        return lies(pfad);
    }
    static std::vector<Gezeigt> boxen(const Protokoll& p)
    {
        std::vector<Gezeigt> b;
        for (const Gezeigt& g : p)
            if (g.art != platform::ModalKind::FileDialog)
                b.push_back(g);
        return b;
    }

    QString ordner;
};

// --- The round trip -----------------------------------------------------------

TEST_F(Einstellungspruefung, SaveThenLoadGivesBackEverySetting)
{
    auto alle = alleeinstellungen();
    for (auto& e : alle)
        e.waehlen();
    const QString datei = ordner + QStringLiteral("meine.alg");
    const Protokoll gespeichert = speichern(datei);
    EXPECT_EQ(gespeichert.size(), 1u) << "the save shows nothing but its dialog: " << verlauf(gespeichert);
    const QByteArray erst = lies(datei);
    ASSERT_TRUE(erst.startsWith("Einst QUOR 12\r\n")) << erst.left(40).toStdString();
    EXPECT_TRUE(datengesichert) << "saving the settings leaves the document's saved state alone";

    for (auto& e : alle)
        e.anderswaehlen();
    for (auto& e : alle)
        ASSERT_FALSE(e.gewaehlt()) << e.name << " is the same in both sets";
    const Protokoll geladen = laden(datei);
    EXPECT_TRUE(boxen(geladen).empty()) << "a good file loads without a message: " << verlauf(geladen);

    for (auto& e : alle)
        EXPECT_TRUE(e.gewaehlt()) << e.name << " is not given back: it reads " << e.jetzt();

    // The named fonts take the text sizes that were read.
    EXPECT_EQ(quorschrift(QStringLiteral("Bezeichnung"))->getrmag(), 61.0);
    EXPECT_EQ(quorschrift(QStringLiteral("Texte links"))->getrmag(), 18.0);
    EXPECT_EQ(quorschrift(QStringLiteral("Verfüllung"))->getrmag(), 27.5);

    // Written again, the file is the same to the byte: nothing is lost on
    // the way, neither in the named settings nor in the blocks.
    const QByteArray wieder = stand(QStringLiteral("wieder.alg"));
    EXPECT_TRUE(wieder == erst) << zeilenunterschied(wieder, erst);
}

TEST_F(Einstellungspruefung, NumberStoreSettingsAndSystemFontsAreNotTakenFromTheFile)
{
    // Autosave, the zoom reset and the screen signatures live in the user's
    // number store: the file carries them, loading leaves them as they are.
    // Texts are drawn with the system fonts after every load.
    auto store = nurimzahlenspeicher();
    for (auto& e : store)
        e.waehlen();
    windowsschriften = NEIN;
    const QString datei = ordner + QStringLiteral("speicher.alg");
    speichern(datei);
    for (auto& e : store)
        e.anderswaehlen();
    windowsschriften = NEIN;
    const Protokoll p = laden(datei);
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    for (auto& e : store)
        EXPECT_FALSE(e.gewaehlt()) << e.name << " was taken from the file: " << e.jetzt();
    EXPECT_EQ(windowsschriften, JA);
}

TEST_F(Einstellungspruefung, LoadingChangesTheFileTheNextSaveProposes)
{
    const QString datei = ordner + QStringLiteral("projekt_a.alg");
    speichern(datei);
    einstellungsdateiname = ordner + QStringLiteral("VRD-LAMINORViewer.alg");
    laden(datei);
    Protokoll p;
    dateiwahl(&p, QString());
    befehlausfuehren(kEinstellungenspeichern);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].vorschlag, QStringLiteral("projekt_a.alg"));
    // And the next load starts there too.
    Protokoll q;
    dateiwahl(&q, QString());
    befehlausfuehren(kEinstellungenladen);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].vorschlag, QStringLiteral("projekt_a.alg"));
}

TEST_F(Einstellungspruefung, TheTerrainLineChosenInItsDialogTravelsThroughTheSettingsFile)
{
    // "Geländelinie einstellen" (507): on, 1.5 to the left, 2.5 to the right.
    constexpr int zeigen = 101, links = 103, rechts = 105, ok = 106, abbruch = 107;
    auto einstellen = [&](bool an, const QString& l, const QString& r) {
        platform::queueResponder([=](platform::ModalRequest& m) {
            EXPECT_EQ(m.title, QStringLiteral("Geländelinie einstellen"));
            auto& w = *static_cast<platform::TemplateDialog*>(m.object);
            if (!w.isChecked(zeigen))
                w.click(zeigen);
            w.typeText(links, l);
            w.typeText(rechts, r);
            if (!an)
                w.click(zeigen);
            w.click(ok);
            return 0;
        });
        befehlausfuehren(507);
    };
    einstellen(true, QStringLiteral("1.5"), QStringLiteral("2.5"));
    const QString datei = ordner + QStringLiteral("gelaende.alg");
    speichern(datei);
    EXPECT_TRUE(lies(datei).contains("\r\n5\r\n 1.50000000000000E+0000\r\n 2.50000000000000E+0000\r\n"))
        << "items 74 to 76 hold the terrain line as chosen";

    einstellen(true, QStringLiteral("4"), QStringLiteral("5"));
    einstellen(false, QStringLiteral("4"), QStringLiteral("5"));
    const Protokoll p = laden(datei);
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);

    // The dialog shows the terrain line of the file.
    bool gezeigt = false;
    double l = 0, r = 0;
    platform::queueResponder([&](platform::ModalRequest& m) {
        auto& w = *static_cast<platform::TemplateDialog*>(m.object);
        gezeigt = w.isChecked(zeigen);
        l = w.text(links).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        r = w.text(rechts).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        w.click(abbruch);
        return 0;
    });
    befehlausfuehren(507);
    EXPECT_TRUE(gezeigt) << "the terrain line is on again";
    EXPECT_EQ(l, 1.5);
    EXPECT_EQ(r, 2.5);
}

TEST_F(Einstellungspruefung, AnOlderFileChangesOnlyWhatItCarries)
{
    // Settings files of every older version, loaded over the user's choices:
    // what an older version does not carry stays as the user chose it.
    for (int v = 1; v <= 12; ++v) {
        SCOPED_TRACE(v);
        for (auto& e : alleeinstellungen())
            e.waehlen();
        const QString datei =
            QStringLiteral(QUOR_TEST_DATA_DIR "/app/einstellungen_v%1.alg").arg(v, 2, 10, QLatin1Char('0'));
        const Protokoll p = laden(datei);
        EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
        // The custom colours from version 4, the SEP text assignment from 5,
        // the soil legend form from 6, the pens from 8, the text legend from 2.
        if (v < 4) {
            EXPECT_EQ(eigenefarben[0], 2024u);
        } else {
            EXPECT_EQ(eigenefarben[0], 1007u) << "the file's first custom colour";
        }
        if (v < 5) {
            EXPECT_EQ(QuorSepTexte.gettextnr(2, 3), 6);
        }
        if (v < 6) {
            EXPECT_EQ(Bodenlegende->aktliststr, (QStringList{QStringLiteral("Sand (S)"), QStringLiteral("Kies (G)")}));
        }
        if (v < 8) {
            EXPECT_EQ(stifte[4]->getfarbe(), (rcolor_ext{9, 8, 7}));
            EXPECT_EQ(stifte[4]->getbreite(), 1.5f);
        }
        if (v < 2) {
            EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("Zeichen eigen"));
        }
        if (v < 7) {
            // One line per blow-count class: the bound below the groundwater
            // is the one above it; and the probing switch takes its preset.
            for (int k = 1; k <= 5; ++k)
                EXPECT_EQ(lrslegende->lrsfarbe[k].lrsbis2, lrslegende->lrsfarbe[k].lrsbis1) << k;
            EXPECT_EQ(grundwasserbeirammsondierungen, NEIN);
        }
        EXPECT_EQ(windowsschriften, JA);
        EXPECT_EQ(lrslegende->ueberschrift, QStringLiteral("Legende DPL eigen")) << "every version has item 85";
    }
}

TEST_F(Einstellungspruefung, ANewProfileTakesTheDefaultsOfTheLoadedFile)
{
    // A settings file of the program (version 13) with the defaults of new
    // profiles away from the factory values: label distances 0.75 and 1.25,
    // short texts written, groundwater marks 0.4 from the column, multi-line
    // texts (103), and the terrain line on.
    const Protokoll p = laden(QStringLiteral(QUOR_TEST_DATA_DIR "/app/einstellungen_v13.alg"));
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    const std::unique_ptr<rks> p1 = neuesrks(1);
    ASSERT_TRUE(p1);
    const rks& neu = *p1;
    EXPECT_EQ(neu.txtabstd1, 0.75);
    EXPECT_EQ(neu.txtabstd2, 1.25);
    EXPECT_EQ(neu.kurztextnehmen, JA);
    EXPECT_FLOAT_EQ(neu.gwabstdvomprofil, 0.4f);
    EXPECT_EQ(neu.mehrzeilig, 103);
    EXPECT_EQ(gelaendeliniedarstellen, JA) << "the terrain line of the file";
    EXPECT_EQ(gelaendelinierechts, 5.5);
}

// --- Cancelled dialogs ----------------------------------------------------------

TEST_F(Einstellungspruefung, ACancelledDialogChangesNothing)
{
    for (auto& e : alleeinstellungen())
        e.waehlen();
    const QByteArray vorher = stand(QStringLiteral("vorher.alg"));
    const QString name = einstellungsdateiname;
    const QStringList dateien = QDir(ordner).entryList(QDir::Files);

    const Protokoll s1 = speichern(QString());
    ASSERT_EQ(s1.size(), 1u) << verlauf(s1);
    EXPECT_EQ(s1[0].vorschlag, QStringLiteral("VRD-LAMINORViewer.alg")) << "the save proposes the settings file";
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), dateien) << "a cancelled save writes no file";
    EXPECT_EQ(einstellungsdateiname, name);

    const Protokoll l1 = laden(QString());
    EXPECT_EQ(l1.size(), 1u) << verlauf(l1);
    EXPECT_EQ(einstellungsdateiname, name);
    EXPECT_TRUE(datengesichert);
    const QByteArray nachher = stand(QStringLiteral("nachher.alg"));
    EXPECT_TRUE(nachher == vorher) << zeilenunterschied(nachher, vorher);
}

// --- Files that are refused -------------------------------------------------------

/// A settings file of the program as its save command writes it, with the
/// user's choices in it.
class Verweigerung : public Einstellungspruefung
{
  protected:
    void SetUp() override
    {
        Einstellungspruefung::SetUp();
        for (auto& e : alleeinstellungen())
            e.waehlen();
        gut = ordner + QStringLiteral("gut.alg");
        speichern(gut);
        gutedaten = lies(gut);
        ASSERT_TRUE(gutedaten.startsWith("Einst QUOR 12\r\n"));
        // The settings in force are the other ones.
        for (auto& e : alleeinstellungen())
            e.anderswaehlen();
        vorher = stand(QStringLiteral("vorher.alg"));
    }
    QString gut;
    QByteArray gutedaten;
    QByteArray vorher;
};

struct Fremddatei {
    const char* name;
    std::function<QByteArray(const QByteArray& gut)> daten;
};

TEST_F(Verweigerung, AFileOfAnotherKindIsRefusedAndChangesNothing)
{
    const std::vector<Fremddatei> faelle = {
        {"empty", [](const QByteArray&) { return QByteArray(); }},
        {"a document", [](const QByteArray& g) { return QByteArray("QUOR-Dtszv 51\r\n") + g.mid(15); }},
        {"a newer version", [](const QByteArray& g) { return QByteArray("Einst QUOR 13\r\n") + g.mid(15); }},
        {"other case", [](const QByteArray& g) { return QByteArray("einst quor 12\r\n") + g.mid(15); }},
        {"a picture", [](const QByteArray&) { return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }},
        {"blanks before", [](const QByteArray& g) { return QByteArray(" Einst QUOR 12\r\n") + g.mid(15); }},
    };
    for (const Fremddatei& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner + QStringLiteral("fremd.alg");
        schreibe(pfad, f.daten(gutedaten));
        const Protokoll p = laden(pfad);
        const auto b = boxen(p);
        ASSERT_EQ(b.size(), 1u) << verlauf(p);
        EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
        EXPECT_TRUE(b[0].text.startsWith(QStringLiteral("Datei ungeeignet !"))) << b[0].alles();
        const QByteArray nachher = stand(QStringLiteral("nachher.alg"));
        EXPECT_TRUE(nachher == vorher) << "nothing of the file is taken: " << zeilenunterschied(nachher, vorher);
        EXPECT_TRUE(datengesichert);
    }
}

TEST_F(Verweigerung, ADamagedOrCutFileIsRefusedWholeWithAMessage)
{
    // A settings file whose body breaks off or holds a line that is not what
    // its place needs: nothing of it may be taken, or the settings would be
    // half the file's and half the old ones; and the user must be told.
    const QList<QByteArray> zeilen = gutedaten.split('\n');
    const int n = int(zeilen.size());
    auto bis = [&](int k) {
        QByteArray d;
        for (int i = 0; i < k && i < n; ++i)
            d += zeilen[i] + '\n';
        return d;
    };
    auto ersetzt = [&](const QByteArray& alt, const QByteArray& neu) {
        QByteArray d = gutedaten;
        const int i = d.indexOf(alt);
        EXPECT_GE(i, 0) << alt.toStdString();
        if (i >= 0)
            d.replace(i, alt.size(), neu);
        return d;
    };
    const std::vector<std::pair<const char*, QByteArray>> faelle = {
        {"only the identification line", QByteArray("Einst QUOR 12\r\n")},
        {"cut after the first items", bis(8)},
        {"cut in the middle", bis(n / 2)},
        {"cut before the last block", bis(n - 12)},
        {"cut inside a line", gutedaten.left(gutedaten.size() * 2 / 3)},
        // Item 48, the first borehole price (41.5).
        {"a word where a number stands", ersetzt(" 4.15000000000000E+0001\r\n", "vierzig\r\n")},
        // Item 68 onwards is read after the text sizes: a letter in item 73.
        {"bytes that are no text after the identification line",
         QByteArray("Einst QUOR 12\r\n") + QByteArray("\x01\xff\x00\x7f\x80\r\n\x00\x00\x9d", 10).repeated(40)},
        {"a letter in the middle", ersetzt("\r\n3\r\n7\r\n8\r\n77\r\n10\r\n4\r\n", "\r\n3\r\n7\r\n8\r\n77\r\n10\r\nx\r\n")},
    };
    for (const auto& [name, daten] : faelle) {
        SCOPED_TRACE(name);
        const QString pfad = ordner + QStringLiteral("kaputt.alg");
        schreibe(pfad, daten);
        const Protokoll p = laden(pfad);
        EXPECT_EQ(boxen(p).size(), 1u) << "the user is told the file was not read: " << verlauf(p);
        const QByteArray nachher = stand(QStringLiteral("nachher.alg"));
        EXPECT_TRUE(nachher == vorher) << "settings half from the file, half the old ones: "
                                       << zeilenunterschied(nachher, vorher);
        if (nachher != vorher) {
            // Name what was taken, to read the failure.
            std::string genommen;
            for (auto& e : alleeinstellungen())
                if (e.gewaehlt())
                    genommen += e.name + " ";
            ADD_FAILURE() << "taken from the damaged file: " << genommen;
            // Back to the settings in force before, for the next case.
            for (auto& e : alleeinstellungen())
                e.anderswaehlen();
            laden(ordner + QStringLiteral("vorher.alg"));
        }
    }
}

TEST_F(Verweigerung, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    // Gone between the dialog and the reading, or a folder in its place.
    const QString weg = ordner + QStringLiteral("weg.alg");
    const QString verzeichnis = ordner + QStringLiteral("ordner.alg");
    ASSERT_TRUE(QDir().mkpath(verzeichnis));
    for (const QString& pfad : {weg, verzeichnis}) {
        SCOPED_TRACE(s(pfad));
        const Protokoll p = laden(pfad);
        EXPECT_EQ(boxen(p).size(), 1u) << "the user is told: " << verlauf(p);
        const QByteArray nachher = stand(QStringLiteral("nachher.alg"));
        EXPECT_TRUE(nachher == vorher) << zeilenunterschied(nachher, vorher);
    }
}

// --- A target that cannot be written -------------------------------------------

/// Makes a file unwritable for this process: an immutable file for the
/// super-user (whom permissions do not stop), read-only otherwise. False
/// when that cannot be done here.
bool unbeschreibbar(const QString& pfad, bool an)
{
    if (geteuid() == 0)
        return unveraenderlich(pfad, an);
    return QFile::setPermissions(pfad, an ? QFile::ReadOwner : (QFile::ReadOwner | QFile::WriteOwner));
}

TEST_F(Einstellungspruefung, AnUnwritableTargetKeepsTheGoodFileAndSaysSo)
{
    const QString ziel = ordner + QStringLiteral("gut.alg");
    for (auto& e : alleeinstellungen())
        e.waehlen();
    speichern(ziel);
    const QByteArray gut = lies(ziel);
    ASSERT_TRUE(gut.startsWith("Einst QUOR 12\r\n"));
    if (!unbeschreibbar(ziel, true))
        GTEST_SKIP() << "cannot make a file unwritable here";
    for (auto& e : alleeinstellungen())
        e.anderswaehlen();
    const Protokoll p = speichern(ziel);
    unbeschreibbar(ziel, false);
    const auto b = boxen(p);
    ASSERT_EQ(b.size(), 1u) << "the user is told: " << verlauf(p);
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler")) << b[0].alles();
    EXPECT_EQ(lies(ziel), gut) << "the good file stays as it was";
    const QStringList rest = QDir(ordner).entryList(QDir::Files);
    for (const QString& d : rest)
        EXPECT_TRUE(d.endsWith(QStringLiteral(".alg"))) << "no temporary file left behind: " << s(d);

    // A folder that does not exist: said so, nothing made.
    const QString nirgends = ordner + QStringLiteral("gibtesnicht/neu.alg");
    const Protokoll q = speichern(nirgends);
    EXPECT_EQ(boxen(q).size(), 1u) << verlauf(q);
    EXPECT_FALSE(QFileInfo::exists(nirgends));
}

TEST_F(Einstellungspruefung, AFullDiskKeepsTheGoodFileAndSaysSo)
{
    // The good file on a small file system that has no room for a second
    // copy: the save cannot be written whole and must not cost the good file.
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs the super-user";
    for (auto& e : alleeinstellungen())
        e.waehlen();
    const QByteArray gut = stand(QStringLiteral("vorlage.alg"));
    ASSERT_FALSE(gut.isEmpty());
    const QString mnt = ordner + QStringLiteral("klein");
    ASSERT_TRUE(QDir().mkpath(mnt));
    const qint64 groesse = ((gut.size() + 4095) / 4096 + 1) * 4096;
    QProcess m;
    m.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                      QStringLiteral("size=%1").arg(groesse), QStringLiteral("tmpfs"), mnt});
    if (!m.waitForFinished(10000) || m.exitCode() != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString ziel = mnt + QStringLiteral("/gut.alg");
    schreibe(ziel, gut);
    {
        // Fill what is left.
        QFile f(mnt + QStringLiteral("/fuellung"));
        if (f.open(QIODevice::WriteOnly)) {
            const QByteArray block(512, 'x');
            while (f.write(block) == block.size() && f.flush()) {
            }
        }
    }
    for (auto& e : alleeinstellungen())
        e.anderswaehlen();
    const Protokoll p = speichern(ziel);
    const QByteArray danach = lies(ziel);
    QProcess u;
    u.start(QStringLiteral("umount"), {mnt});
    u.waitForFinished(10000);
    EXPECT_EQ(boxen(p).size(), 1u) << "the user is told: " << verlauf(p);
    EXPECT_EQ(danach, gut) << "the good file stays as it was (" << danach.size() << " of " << gut.size()
                           << " bytes left)";
}

// --- Factory values -------------------------------------------------------------------

/// The settings a start without a settings file gives.
void erwartewerkswerte()
{
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("1 #3.0#2.0#"));
    EXPECT_EQ(txtabstd1standard, 0.5);
    EXPECT_EQ(txtabstd2standard, 1.0);
    EXPECT_EQ(grundwasserabstichokausbau, NEIN);
    EXPECT_EQ(laengeneinheit, 0);
    EXPECT_EQ(lagerungsdichtedin, JA);
    EXPECT_EQ(lockerelagerunghohlkreis, NEIN);
    EXPECT_EQ(bodenfarbenhauptbodenarten, JA);
    EXPECT_EQ(grundwasserbeirammsondierungen, NEIN);
    EXPECT_EQ(mittiefestandard, JA);
    EXPECT_FLOAT_EQ(stifttabelle[1].penwidth, 0.2f);
    EXPECT_EQ(stifttabelle[1].r, 0);
    EXPECT_EQ(stifttabelle[1].g, 0);
    EXPECT_EQ(stifttabelle[1].b, 0);
    EXPECT_EQ(rammsondierungfarbig, NEIN);
    EXPECT_EQ(kurztextnehmenstandard, NEIN);
    EXPECT_EQ(gwabstdvomprofilstandard, 0.0);
    EXPECT_EQ(bodengruppenehmenstandard, NEIN);
    EXPECT_EQ(artabshoeherksstandard, 0);
    EXPECT_EQ(mehrzeiligstandard, 102);
    EXPECT_EQ(maxanschlaegestandard, 50);
    EXPECT_EQ(texteengstandard, NEIN);
    EXPECT_EQ(profilnachrechtsstandard, JA);
    EXPECT_EQ(tiefelinksstandard, NEIN);
    EXPECT_EQ(mitsepstandard, JA);
    EXPECT_EQ(bohrgrenze1, 5.0);
    EXPECT_EQ(bohrgrenze2, 10.0);
    EXPECT_EQ(bohrgrenze3, 15.0);
    EXPECT_EQ(bohrpreis1, 40.0);
    EXPECT_EQ(bohrpreis2, 50.0);
    EXPECT_EQ(bohrpreis3, 60.0);
    EXPECT_EQ(bohrpreis4, 70.0);
    EXPECT_EQ(bohrvollemeter, NEIN);
    EXPECT_EQ(rammgrenze1, 5.0);
    EXPECT_EQ(rammgrenze2, 10.0);
    EXPECT_EQ(rammgrenze3, 15.0);
    EXPECT_EQ(rammpreis1, 30.0);
    EXPECT_EQ(rammpreis2, 32.0);
    EXPECT_EQ(rammpreis3, 34.0);
    EXPECT_EQ(rammpreis4, 36.0);
    EXPECT_EQ(rammvollemeter, NEIN);
    EXPECT_EQ(schriftgroessebezeichnung, 60.0);
    EXPECT_EQ(schriftgroessehoehen, 40.0);
    EXPECT_EQ(schriftgroessetexta1, 30.0);
    EXPECT_EQ(schriftgroessetexta2, 25.0);
    EXPECT_EQ(schriftgroesseverfuellung, 25.0);
    EXPECT_EQ(schriftgroessetiefen, 20.0);
    EXPECT_EQ(schriftgroessetextelinks, 20.0);
    EXPECT_EQ(schriftgroessehomogenbereiche, 30.0);
    EXPECT_EQ(stiftbreitenstufe, 2);
    EXPECT_EQ(reservewert1, 5);
    EXPECT_EQ(reservewert2, 2);
    EXPECT_EQ(reservewert3, 2);
    EXPECT_EQ(reservewert4, 1);
    EXPECT_EQ(fuellungsgrad, 1);
    EXPECT_EQ(gelaendeliniedarstellen, NEIN);
    EXPECT_EQ(gelaendelinielinks, 3.0);
    EXPECT_EQ(gelaendelinierechts, 3.0);
    EXPECT_EQ(windowsschriften, JA);
    EXPECT_EQ(grundwasserhoehenangabe, 0);
    EXPECT_EQ(farbfuellungprofile, JA);
    EXPECT_EQ(hintergrundfarbeein, NEIN);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{255, 255, 210}));
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{0, 0, 255}));
    EXPECT_FLOAT_EQ(float(grundwasserstiftbreite), 0.2f);
    EXPECT_EQ(grundwasserfarbig, NEIN);
}

class Werkswerte : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
    /// Starts the program with `inhalt` as its settings file (none when null);
    /// the boxes shown on the way are noted.
    Protokoll starten(const QByteArray* inhalt)
    {
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        platform::setConfigFolderForTests(ordner);
        if (inhalt)
            schreibe(ordner + QStringLiteral("VRD-LAMINORViewer.alg"), *inhalt);
        Protokoll p;
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        programmstarten({});
        platform::clearResponders();
        return p;
    }
    QString ordner;
};

TEST_F(Werkswerte, AStartWithoutSettingsFileHasTheFactoryValues)
{
    const Protokoll p = starten(nullptr);
    EXPECT_TRUE(p.empty()) << "silently: " << verlauf(p);
    erwartewerkswerte();
}

TEST_F(Werkswerte, AStartWithAFileThatIsNoSettingsFileHasTheFactoryValuesSilently)
{
    for (const QByteArray& inhalt :
         {QByteArray(), QByteArray("einst quor 12\r\n1 #3.0#2.0#\r\n"), QByteArray("Einst QUOR 13\r\n7\r\n"),
          QByteArray("QUOR-Dtszv 51\r\n-9999\r\n")}) {
        SCOPED_TRACE(inhalt.left(15).toStdString());
        const Protokoll p = starten(&inhalt);
        EXPECT_TRUE(p.empty()) << "silently: " << verlauf(p);
        erwartewerkswerte();
        programmabbauen();
    }
    // The tear-down takes down a program of its own.
    starten(nullptr);
}

TEST_F(Werkswerte, LoadingAFileSavedWithTheFactoryValuesRestoresThem)
{
    // A file saved by a program that started without a settings file holds
    // the factory values: loaded over the user's own settings (read at the
    // start from the user's file), it brings the factory values back.
    auto sichern = [](const QString& datei) {
        Protokoll p;
        dateiwahl(&p, datei);
        befehlausfuehren(kEinstellungenspeichern);
        EXPECT_EQ(p.size(), 1u) << verlauf(p);
    };
    starten(nullptr);
    befehlohnedokument(101);
    const QString werk = ordner + QStringLiteral("werk.alg");
    sichern(werk);
    const QByteArray werkdaten = lies(werk);
    programmabbauen();

    starten(nullptr);
    befehlohnedokument(101);
    for (auto& e : alleeinstellungen())
        e.waehlen();
    sichern(ordner + QStringLiteral("eigene.alg"));
    const QByteArray eigenedaten = lies(ordner + QStringLiteral("eigene.alg"));
    ASSERT_TRUE(eigenedaten.startsWith("Einst QUOR 12\r\n"));
    programmabbauen();

    const Protokoll beimstart = starten(&eigenedaten);
    EXPECT_TRUE(beimstart.empty()) << verlauf(beimstart);
    EXPECT_EQ(bohrpreis4, 99.0) << "the start reads the user's file";
    EXPECT_EQ(s(artbezeichnunghoehestandard), "3 #5.0#1.0#") << "the start reads the user's file";
    befehlohnedokument(101);
    const QString werkkopie = ordner + QStringLiteral("werk.alg");
    schreibe(werkkopie, werkdaten);
    Protokoll p;
    dateiwahl(&p, werkkopie);
    for (int i = 0; i < 3; ++i)
        antworten(&p, QString());
    befehlausfuehren(kEinstellungenladen);
    platform::clearResponders();
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    erwartewerkswerte();
}

} // namespace
