// A second look at the borehole profile editor and its layer form, at the
// places a user reaches less often: the 100th profile and the refusal of
// the 101st (new and duplicate), a duplicate whose layers are its own, the
// menu's exclusive switches and the text below the log through saving,
// loading a SEP file after the unsaved-data question; in the layer form the
// fields of a well against those of a profile, a well's width at its
// least, the checks of typed numbers, "&vorherige" on the first layer,
// "&einfügen" in a full profile, deleting the only or the empty last layer,
// Escape, the two information boxes, and the catalogue list with its drops
// in both modes of the short text line.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "profiles/schichteneingabe.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "tests/profiles/befehlsweg.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using platform::TemplateDialog;

namespace
{

/// One layer as the fixtures lay it out.
struct Lage {
    double tiefe;
    QString a1;
};

const QString kNullTiefe = QStringLiteral("aktuelle Schichttiefe <= 0.0 !!");
const QString kZuViele = QStringLiteral("Zu viele Schichten !!");
const QString kTiefenfehler = QStringLiteral("Fehler bei Tiefenangabe !!");
const QString kBreitenfehler = QStringLiteral("Fehler bei Breitenangabe !!");
const QString kCodefehler = QStringLiteral("Fehler bei Codenummer !!");

/// The program with a new document and the SEP catalogue; every box and
/// dialog a command shows is answered by the queued steps of Befehlsweg.
class ProfilZweitBasis : public ::testing::Test, public Befehlsweg
{
  public:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(sep);
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        ordner = platform::newTestFolder() + QLatin1Char('/');
        einheit = holeeinheitkurz();
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    /// Slot nr as a profile (or well) named `bez` with the layers `lagen`;
    /// layer i carries the SEP line "L<i>" marked as SEP short text and the
    /// soil group "G<i>".
    static rks& anlegen(int nr, const QString& bez, const std::vector<Lage>& lagen, int brunnen = 0)
    {
        if (!bohrprofile[nr])
            EXPECT_TRUE(erzeugerks(nr));
        rks& p = *bohrprofile[nr];
        setzerksgrundwerte(p);
        p.bez = bez;
        p.bohrung_brunnen = brunnen;
        p.myguid.clear();
        EXPECT_TRUE(reserviereschichten(p, std::clamp<int>(int(lagen.size()) + 1, 1, kSchichtenMax)));
        p.schct = int(lagen.size());
        for (int i = 1; i <= p.schct; ++i) {
            lag& l = p.lage(i);
            l.tiefe = float(lagen[size_t(i - 1)].tiefe);
            l.ftxt = lagen[size_t(i - 1)].a1;
            l.gruppe = QStringLiteral("G%1").arg(i);
            p.sepdat->setzesep(QStringLiteral("L%1").arg(i), i);
            p.sepdat->setzemitsepkurz(i, 5);
        }
        if (nr > anzbohrprofile)
            anzbohrprofile = nr;
        return p;
    }
    static std::vector<Lage> dreilagen()
    {
        return {{1.0, QStringLiteral("Auffüllung")}, {2.0, QStringLiteral("Sand")}, {3.0, QStringLiteral("Kies")}};
    }

    /// The layer form of the k-th entry of the selection of command
    /// `befehl`, then "fe&rtig" and back to the menu bar.
    void formvon(int k, std::function<void(TemplateDialog&)> form, int befehl = 305)
    {
        eintrag(4 + k);
        knopf(befehl == 306 ? QStringLiteral("&Brunnenausbau") : QStringLiteral("&Schichten"));
        dialog(std::move(form));
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(befehl);
    }

    static int nummer(TemplateDialog& w)
    {
        const QString t = w.title();
        const int i = t.lastIndexOf(QStringLiteral("Schicht-Nr. "));
        return i < 0 ? -1 : t.mid(i + 12).trimmed().toInt();
    }
    static double zahl(TemplateDialog& w, int id)
    {
        return w.text(id).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    /// A label's text without a closing colon (the colon is form, not content).
    static QString label(TemplateDialog& w, int id)
    {
        QString t = w.text(id).trimmed();
        if (t.endsWith(QLatin1Char(':')))
            t.chop(1);
        return t.trimmed();
    }
    /// The field right after the label `text` of the open builder dialog.
    static int feldnach(const QString& text) { return steuerung(text) + 1; }

    /// Saves under `name`, starts a new document and loads it back.
    void speichernundladen(const QString& name)
    {
        const QString pfad = ordner + name;
        datei(pfad);
        ausfuehren(kSpeichernunter);
        EXPECT_TRUE(QFile::exists(pfad));
        ausfuehren(kNeu);
        EXPECT_EQ(anzbohrprofile, 0);
        datei(pfad);
        ausfuehren(kOeffnen);
    }
    /// Takes what was laid out directly as a document that was read.
    static void alsgelesen()
    {
        const Leseergebnis e = dokumentauslesen(dokumentbytes(), QStringLiteral("intern"), false);
        ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
        datengesichert = true;
    }
    static QStringList ftxte(int nr)
    {
        QStringList s;
        const rks& p = *bohrprofile[nr];
        for (int i = 1; i <= p.schct; ++i)
            s << p.lage(i).ftxt;
        return s;
    }
    static QStringList seplinien(int nr)
    {
        QStringList s;
        const rks& p = *bohrprofile[nr];
        for (int i = 1; i <= p.schct; ++i)
            s << p.sepdat->getsep(i).trimmed();
        return s;
    }

    QString ordner;
    QString einheit;
};

class ProfilZweitEditor : public ProfilZweitBasis
{
};
class ProfilZweitSchichten : public ProfilZweitBasis
{
};

} // namespace

// ---------------------------------------------------------------------------
// The limit of 100 entries

// The 100th profile is still made (new and duplicate); at 100 entries the
// 101st is refused with its own message in a box titled "Fehler", the
// count stays 100, no slot is overwritten and the editor ends at once (no
// menu, no selection comes back).
TEST_F(ProfilZweitEditor, TheHundredthEntryIsMadeAndTheNextIsRefusedWithItsMessage)
{
    struct Fall {
        const char* name;
        int befehl;
        int brunnen;
        bool duplizieren;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"new profile", 305, 0, false, "Zu viele Bohrprofile bzw. Brunnen!!"},
        {"new well", 306, 1, false, "Zu viele Bohrprofile bzw. Brunnen!!"},
        {"duplicate", 305, 0, true, "Zu viele Bohrprofile !!"},
        {"duplicate of a well", 306, 1, true, "Zu viele Bohrprofile !!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        anzbohrprofile = 0;
        for (int i = 1; i < kProfileMax; ++i)
            anlegen(i, QStringLiteral("P%1").arg(i), {{1.0, QStringLiteral("S")}}, i % 2 ? f.brunnen : 1 - f.brunnen);
        ASSERT_EQ(anzbohrprofile, kProfileMax - 1);
        kaesten.clear();

        // The 100th.
        if (f.duplizieren) {
            eintrag(5);
            knopf(QStringLiteral("&duplizieren"));
            knopf(QStringLiteral("&Abbruch")); // its basic data
        } else {
            eintrag(4);
        }
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(f.befehl);
        EXPECT_TRUE(kaesten.empty()) << "the 100th is no surplus";
        ASSERT_EQ(anzbohrprofile, kProfileMax);
        EXPECT_EQ(bohrprofile[kProfileMax]->bohrung_brunnen, f.brunnen);
        bohrprofile[kProfileMax]->bez = QStringLiteral("P100");

        // The 101st: the box and nothing after it.
        if (f.duplizieren) {
            eintrag(5);
            knopf(QStringLiteral("&duplizieren"));
        } else {
            eintrag(4);
        }
        ausfuehren(f.befehl);
        ASSERT_EQ(kaesten.size(), 1u);
        EXPECT_EQ(kaesten[0].titel, QStringLiteral("Fehler"));
        EXPECT_EQ(kaesten[0].text, QString::fromUtf8(f.meldung));
        EXPECT_EQ(anzbohrprofile, kProfileMax);
        EXPECT_EQ(bohrprofile[kProfileMax]->bez, QStringLiteral("P100"));
        EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("P1"));
        EXPECT_EQ(bohrprofile[1]->schct, 1);
    }
}

// ---------------------------------------------------------------------------
// Duplicates

// The copy's layers and SEP lines are its own: typing over, deleting a
// layer in the copy's layer form leaves the original as it was, and both
// come back so from the document.
TEST_F(ProfilZweitEditor, ADuplicatesLayersAreItsOwnThroughTheFormAndTheDocument)
{
    anlegen(1, QStringLiteral("B 1"), {{1.0, QStringLiteral("Sand")}, {2.0, QStringLiteral("Kies")}});
    eintrag(5);
    knopf(QStringLiteral("&duplizieren"));
    dialog([](TemplateDialog& w) {
        w.typeText(feldnach(QStringLiteral("Bezeichnung:")), QStringLiteral("B 1 Kopie"));
        w.click(steuerung(QStringLiteral("&OK")));
    });
    knopf(QStringLiteral("&Schichten"));
    dialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Schichtdaten B 1 Kopie / Schicht-Nr. 1"));
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Sand"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L1"));
        w.typeText(idTextA1, QStringLiteral("Ton"));
        w.typeText(idBodengruppe, QStringLiteral("TM"));
        w.click(idNaechste);
        w.click(idLoeschen);
        EXPECT_EQ(nummer(w), 1);
        w.click(idOk);
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();

    const auto pruefen = [] {
        ASSERT_EQ(anzbohrprofile, 2);
        EXPECT_EQ(bohrprofile[1]->bez.trimmed(), QStringLiteral("B 1"));
        EXPECT_EQ(ftxte(1), (QStringList{QStringLiteral("Sand"), QStringLiteral("Kies")}));
        EXPECT_EQ(seplinien(1), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
        EXPECT_EQ(bohrprofile[1]->lage(1).gruppe, QStringLiteral("G1"));
        EXPECT_EQ(bohrprofile[2]->bez.trimmed(), QStringLiteral("B 1 Kopie"));
        EXPECT_EQ(ftxte(2), QStringList{QStringLiteral("Ton")});
        EXPECT_EQ(seplinien(2), QStringList{QStringLiteral("L1")});
        EXPECT_EQ(bohrprofile[2]->lage(1).gruppe, QStringLiteral("TM"));
    };
    pruefen();
    speichernundladen(QStringLiteral("kopie.kzq"));
    pruefen();
}

// ---------------------------------------------------------------------------
// The menu's own fields

// "B&odengruppe eintragen" and ""Homogenbereiche" eintragen" exclude each
// other as they are ticked; the text below the log is taken as typed, at
// most 110 characters; what the menu stored shows when it opens again and
// comes back from the document.
TEST_F(ProfilZweitEditor, ExclusiveSwitchesAndTheTextBelowTheLogReachTheDocument)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), {{1.0, QStringLiteral("Sand")}});
    p.textunter = QStringLiteral("alter Text");
    p.bodengruppenehmen = 6;
    p.homogenbereichnehmen = 6;
    alsgelesen();
    const QString lang = QStringLiteral("Endteufe erreicht; ") + QString(120, QLatin1Char('x'));

    eintrag(5);
    dialog([&lang](TemplateDialog& m) {
        const int gruppe = steuerung(QStringLiteral("B&odengruppe eintragen"));
        const int homogen = steuerung(QStringLiteral("\"Homogenbereiche\" eintragen"));
        m.click(homogen);
        EXPECT_TRUE(m.isChecked(homogen));
        EXPECT_FALSE(m.isChecked(gruppe));
        m.click(gruppe);
        EXPECT_TRUE(m.isChecked(gruppe));
        EXPECT_FALSE(m.isChecked(homogen)) << "ticking the soil group unticks the homogeneous areas";
        m.click(homogen);
        EXPECT_FALSE(m.isChecked(gruppe)) << "and the other way round";
        m.typeText(steuerung(QStringLiteral("alter Text")), lang);
        m.click(steuerung(QStringLiteral("fe&rtig")));
    });
    eintrag(2);
    ausfuehren(305);
    EXPECT_EQ(p.homogenbereichnehmen, 5);
    EXPECT_EQ(p.bodengruppenehmen, 6);
    EXPECT_EQ(p.textunter.trimmed(), lang.left(110));
    EXPECT_FALSE(datengesichert);

    speichernundladen(QStringLiteral("unten.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    const rks& g = *bohrprofile[1];
    EXPECT_EQ(g.homogenbereichnehmen, 5);
    EXPECT_EQ(g.bodengruppenehmen, 6);
    EXPECT_EQ(g.textunter.trimmed(), lang.left(110));

    // The menu opens with them; a short text replaces the long one.
    eintrag(5);
    dialog([&lang](TemplateDialog& m) {
        EXPECT_TRUE(m.isChecked(steuerung(QStringLiteral("\"Homogenbereiche\" eintragen"))));
        EXPECT_FALSE(m.isChecked(steuerung(QStringLiteral("B&odengruppe eintragen"))));
        const int feld = steuerung(lang.left(110));
        ASSERT_NE(feld, 0);
        m.typeText(feld, QStringLiteral("kurz"));
        m.click(steuerung(QStringLiteral("fe&rtig")));
    });
    eintrag(2);
    ausfuehren(305);
    EXPECT_EQ(bohrprofile[1]->textunter.trimmed(), QStringLiteral("kurz"));
}

// ---------------------------------------------------------------------------
// Loading a SEP file

// With unsaved data "&laden" asks first: "Abbruch" leaves the profile as it
// was and no file is chosen; "ja" and a file replace it, and undo gives the
// profile of before back.
TEST_F(ProfilZweitEditor, SepLoadAsksOverUnsavedDataAndUndoGivesTheProfileBack)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), {{1.2, QStringLiteral("x")}, {3.5, QStringLiteral("y")}});
    p.sepdat->setzesep(QStringLiteral("1.20/qh/fS;u2/f/br"), 1);
    p.sepdat->setzesep(QStringLiteral("3.50//S///kos5"), 2);
    p.hoehetext = QStringLiteral("101.5");
    const QString pfad = ordner + QStringLiteral("b1.IG");
    eintrag(5);
    knopf(QStringLiteral("s&peichern"));
    knopf(QStringLiteral("Ingenieurgeologie (&IG)"));
    knopf(QStringLiteral("&OK"));
    datei(pfad);
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_TRUE(QFile::exists(pfad));

    // The profile as the user has since changed it.
    anlegen(1, QStringLiteral("anders"), {{4.0, QStringLiteral("von Hand")}});
    p.myhoehe = 50.0f;
    p.hoehetext = QStringLiteral("50.00");
    datengesichert = false;
    kaesten.clear();

    eintrag(5);
    knopf(QStringLiteral("&laden"));
    antwort(2); // "Abbruch"
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(QString(kaesten[0].text).replace(QLatin1Char('\n'), QLatin1Char('|')).toStdString(),
              "Aktuelle Daten noch nicht gesichert !|Dennoch laden ?");
    EXPECT_EQ(p.bez, QStringLiteral("anders"));
    EXPECT_EQ(ftxte(1), QStringList{QStringLiteral("von Hand")});
    EXPECT_FLOAT_EQ(p.myhoehe, 50.0f);

    datengesichert = false;
    kaesten.clear();
    eintrag(5);
    knopf(QStringLiteral("&laden"));
    antwort(1); // "ja"
    datei(pfad);
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(kaesten.size(), 1u) << "the question, and no other box";
    EXPECT_EQ(p.bez.trimmed(), QStringLiteral("B 1"));
    ASSERT_EQ(p.schct, 2);
    EXPECT_FLOAT_EQ(p.lage(1).tiefe, 1.2f);
    EXPECT_FLOAT_EQ(p.lage(2).tiefe, 3.5f);
    EXPECT_FLOAT_EQ(p.myhoehe, 101.5f);
    EXPECT_EQ(p.sepdat->getsep(1).trimmed().remove(QLatin1Char('$')), QStringLiteral("1.20/qh/fS;u2/f/br"));

    for (int i = 0; i < 3 && bohrprofile[1]->bez != QStringLiteral("anders"); ++i)
        ausfuehren(kRueckgaengig);
    const rks& r = *bohrprofile[1];
    EXPECT_EQ(r.bez, QStringLiteral("anders"));
    EXPECT_EQ(ftxte(1), QStringList{QStringLiteral("von Hand")});
    EXPECT_FLOAT_EQ(r.myhoehe, 50.0f);

    // A file whose borehole name is longer than a profile's name: its
    // first 25 characters; saved data load without the question.
    QByteArray bytes = lies(pfad);
    const QByteArray alt = QByteArray("  2 B 1") + QByteArray(28, ' ');
    const QByteArray neu("  2 Bohrung Ortsumgehung Nord 12345");
    ASSERT_EQ(alt.size(), neu.size());
    ASSERT_TRUE(bytes.contains(alt));
    bytes.replace(alt, neu);
    const QString langname = ordner + QStringLiteral("lang.IG");
    {
        QFile f(langname);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    datengesichert = true;
    kaesten.clear();
    eintrag(5);
    knopf(QStringLiteral("&laden"));
    datei(langname);
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    EXPECT_TRUE(kaesten.empty());
    EXPECT_EQ(bohrprofile[1]->bez.toStdString(), "Bohrung Ortsumgehung Nord");
    EXPECT_EQ(bohrprofile[1]->schct, 2);
}

// ---------------------------------------------------------------------------
// Fields of a well against those of a profile

// A profile's layer form shows depth in the unit, A2, B and the soil group
// and no width; a well's shows the depth below the casing top, the width,
// its text B in the second long-text field and neither a third text nor a
// soil group. The caption names the kind, the name without its blanks and
// the layer.
TEST_F(ProfilZweitSchichten, EachKindShowsItsOwnFields)
{
    rks& p = anlegen(1, QStringLiteral("  B 7  "), {{1.5, QStringLiteral("Sand")}});
    p.lage(1).dtxt11 = QStringLiteral("mitteldicht");
    p.lage(1).dtxt2l = QStringLiteral("Terrassensand");
    rks& b = anlegen(2, QStringLiteral("BR 1"), {{2.5, QStringLiteral("Vollrohr")}}, 1);
    b.lage(1).dtxt11 = QStringLiteral("nicht zu sehen");
    b.lage(1).dtxt2l = QStringLiteral("Filterkies");
    b.lage(1).sdm = 0.8f;
    b.lage(1).gruppe = QStringLiteral("GW");

    formvon(1, [this](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Schichtdaten B 7 / Schicht-Nr. 1"));
        EXPECT_EQ(label(w, idTiefeLabel), QStringLiteral("Tiefe [") + einheit + QLatin1Char(']'));
        EXPECT_TRUE(w.text(idTiefendimLabel).trimmed().isEmpty());
        EXPECT_FALSE(w.isVisible(idBreite));
        EXPECT_FALSE(w.isVisible(idBreiteLabel));
        EXPECT_EQ(label(w, idTextA2Label), QStringLiteral("Text A2"));
        EXPECT_EQ(w.text(idTextA2).trimmed(), QStringLiteral("mitteldicht"));
        EXPECT_TRUE(w.isVisible(idTextB));
        EXPECT_EQ(w.text(idTextB).trimmed(), QStringLiteral("Terrassensand"));
        EXPECT_TRUE(w.isVisible(idBodengruppe));
        EXPECT_EQ(w.text(idBodengruppe).trimmed(), QStringLiteral("G1"));
        EXPECT_NEAR(zahl(w, idTiefe), 1.5, 1e-6);
        w.click(idAbbruch);
    });
    formvon(1, [this](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten BR 1 / Schicht-Nr. 1"));
        EXPECT_EQ(label(w, idTiefeLabel), QStringLiteral("Tiefe"));
        EXPECT_EQ(w.text(idTiefendimLabel).trimmed(), QStringLiteral("[") + einheit + QStringLiteral(" u. OK Ausbau]"));
        EXPECT_TRUE(w.isVisible(idBreite));
        EXPECT_EQ(label(w, idBreiteLabel), QStringLiteral("Breite [") + einheit + QLatin1Char(']'));
        EXPECT_NEAR(zahl(w, idBreite), 0.8, 1e-6);
        EXPECT_EQ(label(w, idTextA2Label), QStringLiteral("Text B"));
        EXPECT_EQ(w.text(idTextA2).trimmed(), QStringLiteral("Filterkies"));
        EXPECT_FALSE(w.isVisible(idTextB));
        EXPECT_TRUE(w.text(idTextB).isEmpty());
        EXPECT_FALSE(w.isVisible(idBodengruppe));
        EXPECT_FALSE(w.isVisible(idBodengruppeLabel));
        EXPECT_TRUE(w.text(idBodengruppe).isEmpty());
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Vollrohr"));
        w.click(idAbbruch);
    }, 306);
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(b.lage(1).dtxt11, QStringLiteral("nicht zu sehen"));
    EXPECT_EQ(b.lage(1).gruppe, QStringLiteral("GW"));
}

// A well's width below 0.01 (0, negative, tiny) becomes 0.01 as the layer
// is taken, others stay as typed; the second long-text field is the
// well's text B; the layers come back from the document so, and undo and
// redo take the edit back and forth.
TEST_F(ProfilZweitSchichten, WellWidthsAtTheirLeastAndTextBReachTheDocument)
{
    struct Fall {
        const char* getippt;
        double soll;
    };
    const Fall faelle[] = {{"0,001", 0.01}, {"0", 0.01}, {"-2", 0.01}, {"0.01", 0.01}, {"1,25", 1.25}};
    std::vector<Lage> lagen;
    for (int i = 1; i <= 5; ++i)
        lagen.push_back({double(i), QStringLiteral("R%1").arg(i)});
    rks& b = anlegen(1, QStringLiteral("BR 1"), lagen, 1);
    for (int i = 1; i <= 5; ++i)
        b.lage(i).sdm = 0.5f;
    alsgelesen();
    const QByteArray vorher = dokumentstand();

    formvon(1, [&faelle](TemplateDialog& w) {
        for (const Fall& f : faelle) {
            w.typeText(idBreite, QString::fromLatin1(f.getippt));
            w.typeText(idTextA2, QStringLiteral("Kiesfilter %1").arg(nummer(w)));
            w.click(idNaechste);
        }
        w.click(idOk);
    }, 306);
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
    const auto pruefen = [&faelle] {
        const rks& g = *bohrprofile[1];
        ASSERT_EQ(g.schct, 5);
        for (int i = 1; i <= 5; ++i) {
            SCOPED_TRACE(faelle[i - 1].getippt);
            EXPECT_NEAR(g.lage(i).sdm, faelle[i - 1].soll, 1e-6);
            EXPECT_EQ(g.lage(i).dtxt2l, QStringLiteral("Kiesfilter %1").arg(i));
            EXPECT_FLOAT_EQ(g.lage(i).tiefe, float(i));
        }
    };
    pruefen();
    const QByteArray nachher = dokumentstand();

    QByteArray jetzt = nachher;
    for (int i = 0; i < 3 && jetzt != vorher; ++i) {
        ausfuehren(kRueckgaengig);
        jetzt = dokumentstand();
    }
    EXPECT_TRUE(gleich(jetzt, vorher));
    for (int i = 0; i < 3 && jetzt != nachher; ++i) {
        ausfuehren(kWiederholen);
        jetzt = dokumentstand();
    }
    EXPECT_TRUE(gleich(jetzt, nachher));

    speichernundladen(QStringLiteral("brunnen.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bohrung_brunnen, 1);
    pruefen();
    formvon(1, [](TemplateDialog& w) {
        EXPECT_NEAR(zahl(w, idBreite), 0.01, 1e-6) << "shown with two decimals";
        EXPECT_EQ(w.text(idTextA2).trimmed(), QStringLiteral("Kiesfilter 1"));
        w.click(idAbbruch);
    }, 306);
}

// A layer inserted into a well starts with empty texts but the width of
// the layer it pushes down; both keep their widths.
TEST_F(ProfilZweitSchichten, ALayerInsertedIntoAWellShowsTheWidthOfTheLayerMovedDown)
{
    rks& b = anlegen(1, QStringLiteral("BR 1"), {{1.0, QStringLiteral("Vollrohr")}, {3.0, QStringLiteral("Filter")}}, 1);
    b.lage(1).sdm = 0.5f;
    b.lage(2).sdm = 0.8f;
    b.lage(2).dtxt2l = QStringLiteral("Kies");
    formvon(1, [](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idEinfuegen);
        EXPECT_EQ(nummer(w), 2);
        EXPECT_NEAR(zahl(w, idBreite), 0.8, 1e-6);
        EXPECT_TRUE(w.text(idTextA1).trimmed().isEmpty());
        EXPECT_TRUE(w.text(idTextA2).trimmed().isEmpty());
        w.typeText(idTiefe, QStringLiteral("2"));
        w.typeText(idTextA1, QStringLiteral("Sperre"));
        w.click(idOk);
    }, 306);
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(ftxte(1), (QStringList{QStringLiteral("Vollrohr"), QStringLiteral("Sperre"), QStringLiteral("Filter")}));
    EXPECT_FLOAT_EQ(b.lage(2).sdm, 0.8f);
    EXPECT_TRUE(b.lage(2).dtxt2l.isEmpty());
    EXPECT_FLOAT_EQ(b.lage(3).sdm, 0.8f);
    EXPECT_EQ(b.lage(3).dtxt2l, QStringLiteral("Kies"));
    EXPECT_FLOAT_EQ(b.lage(1).sdm, 0.5f);
}

// ---------------------------------------------------------------------------
// Typed numbers

// What is typed into the depth, the width and the code fields is checked
// as it is typed: a text that is no number (no whole number for the codes)
// shows its message once, empty fields and numbers with comma or sign
// none; the form stays open.
TEST_F(ProfilZweitSchichten, TypedNumbersAreCheckedAsTheyAreTyped)
{
    struct Fall {
        const char* name;
        int brunnen;
        int feld;
        const char* text;
        QString meldung; // empty: none
    };
    const Fall faelle[] = {
        {"depth letters", 0, idTiefe, "abc", kTiefenfehler},
        {"depth two numbers", 0, idTiefe, "1.5 2", kTiefenfehler},
        {"depth blank", 0, idTiefe, "   ", QString()},
        {"depth comma", 0, idTiefe, "2,5", QString()},
        {"code decimal", 0, idCode1, "1.5", kCodefehler},
        {"code letters", 0, idCode4, "x", kCodefehler},
        {"code with blanks", 0, idCode1 + 1, " 905 ", QString()},
        {"code empty", 0, idCode1 + 2, "", QString()},
        {"width letters", 1, idBreite, "x", kBreitenfehler},
        {"width comma", 1, idBreite, "0,75", QString()},
        {"width blank", 1, idBreite, "  ", QString()},
    };
    anlegen(1, QStringLiteral("B 1"), dreilagen());
    anlegen(2, QStringLiteral("BR 1"), dreilagen(), 1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        texte.clear();
        QStringList gesehen;
        bool offen = false;
        formvon(1, [&f, &gesehen, &offen, this](TemplateDialog& w) {
            w.typeText(f.feld, QString::fromLatin1(f.text));
            gesehen = texte;
            offen = !w.isEnded();
            w.click(idAbbruch);
        }, f.brunnen ? 306 : 305);
        EXPECT_EQ(gesehen, f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung});
        EXPECT_TRUE(offen);
    }
    EXPECT_EQ(ftxte(1), (QStringList{QStringLiteral("Auffüllung"), QStringLiteral("Sand"), QStringLiteral("Kies")}));
}

// "&nächste" with a depth that is no number says so and stays on the layer
// without taking it; a code that is no whole number is taken as 0.
TEST_F(ProfilZweitSchichten, NextRefusesADepthThatIsNoNumberAndBadCodesBecomeZero)
{
    anlegen(1, QStringLiteral("B 1"), dreilagen());
    bohrprofile[1]->lage(1).bodart[1] = 12;
    formvon(1, [this](TemplateDialog& w) {
        w.typeText(idTextA1, QStringLiteral("nicht genommen"));
        w.typeText(idTiefe, QStringLiteral("abc"));
        texte.clear();
        w.click(idNaechste);
        EXPECT_EQ(texte, QStringList{kTiefenfehler});
        EXPECT_EQ(nummer(w), 1);
        EXPECT_FALSE(w.isEnded());
        EXPECT_EQ(w.text(idTextA1), QStringLiteral("nicht genommen")) << "the fields stay as typed";
        w.click(idAbbruch);
    });
    EXPECT_EQ(ftxte(1), (QStringList{QStringLiteral("Auffüllung"), QStringLiteral("Sand"), QStringLiteral("Kies")}));
    EXPECT_FLOAT_EQ(bohrprofile[1]->lage(1).tiefe, 1.0f);

    texte.clear();
    formvon(1, [](TemplateDialog& w) {
        w.typeText(idCode1, QStringLiteral("1.5"));
        w.typeText(idCode1 + 1, QStringLiteral("805"));
        w.typeText(idTextA1, QStringLiteral("Mutterboden"));
        w.click(idOk);
    });
    EXPECT_EQ(texte, QStringList{kCodefehler});
    EXPECT_EQ(bohrprofile[1]->lage(1).bodart[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(1).bodart[2], 805);
    EXPECT_EQ(bohrprofile[1]->lage(1).ftxt, QStringLiteral("Mutterboden"));
}

// ---------------------------------------------------------------------------
// Paging and the buttons at their ends

// "&vorherige" on the first layer does nothing visible: no box, even with
// a depth of 0 typed, the form stays on layer 1 with the fields as typed,
// and nothing is taken.
TEST_F(ProfilZweitSchichten, PreviousOnTheFirstLayerDoesNothing)
{
    anlegen(1, QStringLiteral("B 1"), dreilagen());
    for (const char* tiefe : {"1,0", "0"}) {
        SCOPED_TRACE(tiefe);
        texte.clear();
        formvon(1, [tiefe](TemplateDialog& w) {
            w.typeText(idTiefe, QString::fromLatin1(tiefe));
            w.typeText(idTextA1, QStringLiteral("getippt"));
            w.click(idVorherige);
            EXPECT_FALSE(w.isEnded());
            EXPECT_EQ(nummer(w), 1);
            EXPECT_EQ(w.text(idTextA1), QStringLiteral("getippt"));
            EXPECT_EQ(w.text(idTiefe).trimmed(), QString::fromLatin1(tiefe));
            w.click(idAbbruch);
        });
        EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(ftxte(1), (QStringList{QStringLiteral("Auffüllung"), QStringLiteral("Sand"), QStringLiteral("Kies")}));
    }
}

// At 250 layers "&einfügen" says "Zu viele Schichten !!", on the first and
// on the last layer alike; the form stays on the layer with the fields as
// typed and the profile keeps its 250 layers and SEP lines.
TEST_F(ProfilZweitSchichten, InsertIntoAFullProfileIsRefused)
{
    std::vector<Lage> s;
    for (int i = 1; i <= kSchichtenMax; ++i)
        s.push_back({i * 0.1, QStringLiteral("S%1").arg(i)});
    anlegen(1, QStringLiteral("Voll"), s);
    for (int schicht : {1, kSchichtenMax}) {
        SCOPED_TRACE(schicht);
        texte.clear();
        formvon(1, [schicht, this](TemplateDialog& w) {
            for (int i = 1; i < schicht; ++i)
                w.click(idNaechste);
            ASSERT_EQ(nummer(w), schicht);
            w.typeText(idTextA1, QStringLiteral("getippt"));
            texte.clear();
            w.click(idEinfuegen);
            EXPECT_EQ(texte, QStringList{kZuViele});
            EXPECT_FALSE(w.isEnded());
            EXPECT_EQ(nummer(w), schicht);
            EXPECT_EQ(w.text(idTextA1), QStringLiteral("getippt"));
            EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L%1").arg(schicht));
            w.click(idAbbruch);
        });
        const rks& p = *bohrprofile[1];
        ASSERT_EQ(p.schct, kSchichtenMax);
        EXPECT_EQ(p.lage(schicht).ftxt, QStringLiteral("S%1").arg(schicht));
        EXPECT_EQ(p.lage(kSchichtenMax).ftxt, QStringLiteral("S250"));
        EXPECT_EQ(p.sepdat->getsep(kSchichtenMax).trimmed(), QStringLiteral("L250"));
        EXPECT_EQ(p.sepdat->getsep(1).trimmed(), QStringLiteral("L1"));
    }
}

// "&löschen" at the ends: the only layer leaves an empty profile (and an
// empty layer 1 shown), the empty layer after the last shows the last
// again, and on a profile without layers it changes nothing; no box, the
// deletion stays when the form is left, and the document keeps what is
// left.
TEST_F(ProfilZweitSchichten, DeletingTheOnlyOrTheEmptyLastLayer)
{
    anlegen(1, QStringLiteral("eine"), {{2.0, QStringLiteral("Ton")}});
    anlegen(2, QStringLiteral("drei"), dreilagen());
    anlegen(3, QStringLiteral("keine"), {});

    formvon(1, [](TemplateDialog& w) {
        w.click(idLoeschen);
        EXPECT_EQ(nummer(w), 1);
        EXPECT_EQ(zahl(w, idTiefe), 0.0);
        EXPECT_TRUE(w.text(idTextA1).trimmed().isEmpty());
        EXPECT_TRUE(w.text(idKuerzelzeile).trimmed().isEmpty()) << "the SEP line went with the layer";
        w.click(idAbbruch);
    });
    formvon(2, [](TemplateDialog& w) {
        for (int i = 0; i < 3; ++i)
            w.click(idNaechste);
        ASSERT_EQ(nummer(w), 4);
        w.click(idLoeschen);
        EXPECT_EQ(nummer(w), 3);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Kies"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L3"));
        w.click(idOk);
    });
    formvon(3, [](TemplateDialog& w) {
        w.click(idLoeschen);
        EXPECT_EQ(nummer(w), 1);
        w.click(idAbbruch);
    });
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
    // A profile left without layers is given one empty token layer by the
    // sheet's layout check, which is not the form's doing.
    const auto leer = [](int nr) {
        const rks& p = *bohrprofile[nr];
        EXPECT_LE(p.schct, 1) << nr;
        if (p.schct == 1) {
            EXPECT_LT(p.lage(1).tiefe, 0.02f) << nr;
            EXPECT_TRUE(p.lage(1).ftxt.isEmpty()) << nr;
        }
    };
    const auto pruefen = [&leer] {
        ASSERT_EQ(anzbohrprofile, 3);
        leer(1);
        EXPECT_EQ(ftxte(2), (QStringList{QStringLiteral("Auffüllung"), QStringLiteral("Sand"), QStringLiteral("Kies")}));
        EXPECT_EQ(seplinien(2), (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}));
        leer(3);
    };
    pruefen();
    speichernundladen(QStringLiteral("loeschen.kzq"));
    pruefen();

    // The emptied profile takes a layer again.
    formvon(1, [](TemplateDialog& w) {
        w.typeText(idTiefe, QStringLiteral("1,5"));
        w.typeText(idTextA1, QStringLiteral("Lehm"));
        w.click(idOk);
    });
    EXPECT_EQ(ftxte(1), QStringList{QStringLiteral("Lehm")});
}

// Escape closes the form as "&Abbruch" does: the fields shown are not
// taken, what "&nächste" took stays, and an empty layer paged to is
// dropped.
TEST_F(ProfilZweitSchichten, EscapeClosesTheFormAsCancelDoes)
{
    anlegen(1, QStringLiteral("B 1"), dreilagen());
    formvon(1, [](TemplateDialog& w) {
        w.typeText(idTextA1, QStringLiteral("Mutterboden"));
        w.click(idNaechste);
        w.typeText(idTextA1, QStringLiteral("verworfen"));
        w.pressEscape();
        EXPECT_TRUE(w.isEnded());
    });
    EXPECT_EQ(ftxte(1), (QStringList{QStringLiteral("Mutterboden"), QStringLiteral("Sand"), QStringLiteral("Kies")}));
    formvon(1, [](TemplateDialog& w) {
        for (int i = 0; i < 3; ++i)
            w.click(idNaechste);
        ASSERT_EQ(nummer(w), 4);
        w.pressEscape();
        EXPECT_TRUE(w.isEnded());
    });
    EXPECT_EQ(bohrprofile[1]->schct, 3);
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
}

// ---------------------------------------------------------------------------
// The form's information boxes

// "?" explains the colour split in six lines with an empty line after the
// second and the fourth; "&Codes:" shows the list of code numbers. Both
// leave the form on its layer with the fields as typed.
TEST_F(ProfilZweitSchichten, InformationBoxesShowTheirTexts)
{
    anlegen(1, QStringLiteral("B 1"), dreilagen());
    const QString cr(QChar(13));
    const QString zweihb =
        QStringLiteral("Bei aktiviertem Schalter werden die Bodenfarben der beiden Hauptbodenarten") + cr +
        QStringLiteral("(Codekästen 1 und 2) verwendet (Farbteilung im Bodenprofil).") + cr + cr +
        QStringLiteral("Bei Deaktivierung des Schalters wird für die aktuelle Schicht nur die Bodenfarbe") + cr +
        QStringLiteral("der ersten Hauptbodenart (Codekasten 1) verwendet.") + cr + cr +
        QStringLiteral("Eine generelle Deaktivierung der Farbteilung im Bodenprofil können Sie im") + cr +
        QStringLiteral("Menüeintrag \"Einstellungen/Allgemein\" vornehmen.");
    QString codes;
    codenummerninfo(codes);
    while (codes.endsWith(QLatin1Char('|')))
        codes.chop(1);
    ASSERT_FALSE(codes.trimmed().isEmpty());

    formvon(1, [](TemplateDialog& w) {
        w.typeText(idTextA1, QStringLiteral("getippt"));
        w.click(idInfoZweiHb);
        w.click(idCodes);
        EXPECT_FALSE(w.isEnded());
        EXPECT_EQ(nummer(w), 1);
        EXPECT_EQ(w.text(idTextA1), QStringLiteral("getippt"));
        w.click(idOk);
    });
    ASSERT_EQ(texte.size(), 2) << texte.join(QStringLiteral(" / ")).toStdString();
    QString gezeigt = texte[0];
    while (gezeigt.endsWith(QChar(13)))
        gezeigt.chop(1); // a closing line break is no text of its own
    EXPECT_EQ(gezeigt.toStdString(), zweihb.toStdString());
    EXPECT_EQ(texte[1].toStdString(), codes.toStdString());
    EXPECT_EQ(bohrprofile[1]->lage(1).ftxt, QStringLiteral("getippt"));
}

// ---------------------------------------------------------------------------
// The catalogue list and its drops

// Each SEP column fills the list with its entries as abbreviation and long
// text; "VRD" greys the six columns out and lists the program's own
// abbreviations without commas; "SEP" brings the last column back. A drop
// onto the text goes in just after its one delimiter, onto a line without
// delimiter at its end without separator; in VRD mode every drop is
// appended with a closing comma, after ", " where a long text holds
// something.
TEST_F(ProfilZweitSchichten, ListFollowsTheModeAndDropsFollowTheList)
{
    anlegen(1, QStringLiteral("B 1"), dreilagen());
    // Two abbreviations of the program's own, with commas to be left out.
    const int n0 = anzkuerzel;
    const rkurz k0 = kurztabelle[0 - kKuerzelMin], k1 = kurztabelle[1 - kKuerzelMin];
    kurztabelle[0 - kKuerzelMin].sk = QStringLiteral("G,s");
    kurztabelle[0 - kKuerzelMin].sl = QStringLiteral("Kies, sandig");
    kurztabelle[1 - kKuerzelMin].sk = QStringLiteral("U");
    kurztabelle[1 - kKuerzelMin].sl = QStringLiteral("Schluff");
    anzkuerzel = 2;

    struct Spalte {
        int radio;
        int anzahl;
        std::function<QString(int)> alles;
    };
    const Spalte spalten[] = {
        {idRadioStrati, sep->getanzstrati(), [](int i) { return sep->getstratialles(i); }},
        {idRadioPetH, sep->getanzpetroh(), [](int i) { return sep->getpetrohalles(i); }},
        {idRadioPetN, sep->getanzpetron(), [](int i) { return sep->getpetronalles(i); }},
        {idRadioGenese, sep->getanzgenese(), [](int i) { return sep->getgenesealles(i); }},
        {idRadioZusaetze, sep->getanzzusatz(), [](int i) { return sep->getzusatzalles(i); }},
        {idRadioFarben, sep->getanzfarben(), [](int i) { return sep->getfarbealles(i); }},
    };
    const QString farbe = sep->getfarbekurz(1), lang = sep->getfarbelang(1);

    formvon(1, [&spalten, &farbe, &lang](TemplateDialog& w) {
        w.click(idSepKuerzel);
        for (const Spalte& s : spalten) {
            SCOPED_TRACE(s.radio);
            w.click(s.radio);
            EXPECT_TRUE(w.isChecked(s.radio));
            ASSERT_GT(s.anzahl, 0);
            ASSERT_EQ(w.itemCount(idListe), s.anzahl);
            EXPECT_EQ(w.itemText(idListe, 0), s.alles(1));
            EXPECT_EQ(w.itemText(idListe, s.anzahl - 1), s.alles(s.anzahl));
        }
        // SEP drops (the colours are listed).
        w.typeText(idKuerzelzeile, QStringLiteral("1.0/qh"));
        EXPECT_TRUE(w.dragItem(idListe, 0, idKuerzelzeile, 1));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("1.0/") + farbe + QStringLiteral(",qh"));
        w.typeText(idKuerzelzeile, QStringLiteral("qh"));
        EXPECT_TRUE(w.dragItem(idListe, 0, idKuerzelzeile, 1));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("qh") + farbe);
        w.typeText(idTextB, QStringLiteral("Sand"));
        EXPECT_TRUE(w.dragItem(idListe, 0, idTextB, 1));
        EXPECT_EQ(w.text(idTextB), QStringLiteral("Sand, ") + lang);

        // VRD: the columns grey out, the own abbreviations are listed.
        w.click(idVrdKuerzel);
        for (const Spalte& s : spalten)
            EXPECT_FALSE(w.isEnabled(s.radio)) << s.radio;
        ASSERT_EQ(w.itemCount(idListe), 2);
        EXPECT_EQ(w.itemText(idListe, 0), QStringLiteral("Gs (Kies sandig)"));
        EXPECT_EQ(w.itemText(idListe, 1), QStringLiteral("U (Schluff)"));
        w.typeText(idKuerzelzeile, QStringLiteral("S,u"));
        EXPECT_TRUE(w.dragItem(idListe, 0, idKuerzelzeile, 1));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("S,uGs,")) << "appended wherever it is dropped";
        EXPECT_TRUE(w.doubleClickItem(idListe, 1));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("S,uGs,U,"));
        w.typeText(idTextA1, QStringLiteral("   "));
        EXPECT_TRUE(w.dragItem(idListe, 0, idTextA1, 1));
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Kies sandig,"));
        w.typeText(idTextA2, QStringLiteral("Ton"));
        EXPECT_TRUE(w.dragItem(idListe, 1, idTextA2, 1));
        EXPECT_EQ(w.text(idTextA2), QStringLiteral("Ton, Schluff,"));

        // SEP again: the columns are back with the colours.
        w.click(idSepKuerzel);
        for (const Spalte& s : spalten)
            EXPECT_TRUE(w.isEnabled(s.radio)) << s.radio;
        EXPECT_EQ(w.itemCount(idListe), spalten[5].anzahl);
        EXPECT_EQ(w.itemText(idListe, 0), spalten[5].alles(1));
        w.click(idAbbruch);
    });
    for (int i = 0; i <= 1; ++i)
        kurztabelle[i - kKuerzelMin] = i ? k1 : k0;
    anzkuerzel = n0;
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
}

// ---------------------------------------------------------------------------
// Lengths and the program's own abbreviations

// Texts longer than their fields hold are kept to 110 characters (long
// texts, short text) and 45 (soil group): so they are stored, shown again
// and come back from the document.
TEST_F(ProfilZweitSchichten, TextsAreKeptToTheLengthsOfTheirFields)
{
    anlegen(1, QStringLiteral("B 1"), dreilagen());
    // Blanks inside, none at the places where the texts are cut.
    const auto lang = [](QChar c, int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += i % 10 == 2 ? QChar(u' ') : c;
        return s;
    };
    const QString a1 = lang(u'a', 150), a2 = lang(u'b', 150), b = lang(u'c', 150), kurz = lang(u'k', 150),
                  gruppe = lang(u'g', 60);
    formvon(1, [&](TemplateDialog& w) {
        w.typeText(idTextA1, a1);
        w.typeText(idTextA2, a2);
        w.typeText(idTextB, b);
        w.typeText(idKurztext, kurz);
        w.typeText(idBodengruppe, gruppe);
        w.click(idOk);
    });
    const auto pruefen = [&] {
        const rks& p = *bohrprofile[1];
        ASSERT_EQ(p.schct, 3);
        const lag& l = p.lage(1);
        EXPECT_EQ(l.ftxt.toStdString(), a1.left(110).toStdString());
        EXPECT_EQ(l.dtxt11.toStdString(), a2.left(110).toStdString());
        EXPECT_EQ(l.dtxt2l.toStdString(), b.left(110).toStdString());
        EXPECT_EQ(l.sktxt1.toStdString(), kurz.left(110).toStdString());
        EXPECT_EQ(l.gruppe.toStdString(), gruppe.left(45).toStdString());
    };
    pruefen();
    speichernundladen(QStringLiteral("laengen.kzq"));
    pruefen();
    formvon(1, [&](TemplateDialog& w) {
        EXPECT_EQ(w.text(idTextA1).toStdString(), a1.left(110).toStdString());
        EXPECT_EQ(w.text(idTextB).toStdString(), b.left(110).toStdString());
        EXPECT_EQ(w.text(idBodengruppe).toStdString(), gruppe.left(45).toStdString());
        w.click(idAbbruch);
    });
}

// The short text line holds at most 253 characters: what the layer keeps
// and the document stores is the line the form shows after interpreting.
TEST_F(ProfilZweitSchichten, AShortTextLineIsKeptTo253Characters)
{
    anlegen(1, QStringLiteral("B 1"), dreilagen());
    QString zeile;
    while (zeile.size() < 300)
        zeile += QStringLiteral("X,");
    QString gezeigt;
    formvon(1, [&](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idVrdKuerzel);
        w.typeText(idKuerzelzeile, zeile);
        w.click(idInterpretieren);
        gezeigt = w.text(idKuerzelzeile);
        w.click(idOk);
    });
    EXPECT_EQ(gezeigt.toStdString(), zeile.left(253).toStdString());
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.schct, 3);
    EXPECT_EQ(p.sepdat->getsep(2).toStdString(), zeile.left(253).toStdString());
    EXPECT_FALSE(p.sepdat->mitsepkurz(2));
    speichernundladen(QStringLiteral("zeile.kzq"));
    EXPECT_EQ(bohrprofile[1]->sepdat->getsep(2).toStdString(), zeile.left(253).toStdString());
}

// A line of the program's own abbreviations, interpreted, fills A1 with
// the main soil, text B with the rest, the short text and the codes; the
// line stays marked as such, and "&Abbruch" keeps the interpreted layer.
TEST_F(ProfilZweitSchichten, OwnAbbreviationsInterpretedFillTheLayerAndSurviveCancel)
{
    anlegen(1, QStringLiteral("B 1"), dreilagen());
    const int n0 = anzkuerzel;
    const rkurz k1 = kurztabelle[1 - kKuerzelMin], k2 = kurztabelle[2 - kKuerzelMin];
    rkurz& e1 = kurztabelle[1 - kKuerzelMin];
    rkurz& e2 = kurztabelle[2 - kKuerzelMin];
    e1 = rkurz{};
    e1.sk = QStringLiteral(",G,");
    e1.sku = QStringLiteral("G");
    e1.sl = QStringLiteral("Kies");
    e1.code = 40;
    e2 = rkurz{};
    e2.sk = QStringLiteral(",s,");
    e2.sku = QStringLiteral("s");
    e2.sl = QStringLiteral("sandig");
    e2.code = 30;
    anzkuerzel = 2;

    formvon(1, [](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idVrdKuerzel);
        w.typeText(idKuerzelzeile, QStringLiteral("G s"));
        w.click(idInterpretieren);
        EXPECT_EQ(w.text(idSepVrdLabel), QStringLiteral("VRD-Kürzel:"));
        EXPECT_TRUE(w.isChecked(idVrdKuerzel));
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Kies"));
        EXPECT_TRUE(w.text(idTextA2).trimmed().isEmpty());
        EXPECT_EQ(w.text(idTextB).trimmed(), QStringLiteral("sandig"));
        EXPECT_EQ(w.text(idKurztext).trimmed(), QStringLiteral("G s"));
        EXPECT_EQ(zahl(w, idCode1), 40.0);
        EXPECT_EQ(zahl(w, idCode1 + 1), 30.0);
        EXPECT_NEAR(zahl(w, idTiefe), 2.0, 1e-6) << "the depth stays as it was";
        w.click(idAbbruch);
    });
    kurztabelle[1 - kKuerzelMin] = k1;
    kurztabelle[2 - kKuerzelMin] = k2;
    anzkuerzel = n0;
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.schct, 3);
    const lag& l = p.lage(2);
    EXPECT_EQ(l.ftxt, QStringLiteral("Kies"));
    EXPECT_TRUE(l.dtxt11.isEmpty());
    EXPECT_EQ(l.dtxt2l, QStringLiteral("sandig"));
    EXPECT_EQ(l.sktxt1, QStringLiteral("G s"));
    EXPECT_EQ(l.bodart[1], 40);
    EXPECT_EQ(l.bodart[2], 30);
    EXPECT_FLOAT_EQ(l.tiefe, 2.0f);
    EXPECT_EQ(p.sepdat->getsep(2).trimmed(), QStringLiteral("G s"));
    EXPECT_FALSE(p.sepdat->mitsepkurz(2));
    EXPECT_EQ(p.lage(1).ftxt, QStringLiteral("Auffüllung"));
    EXPECT_EQ(p.lage(3).ftxt, QStringLiteral("Kies"));
}
