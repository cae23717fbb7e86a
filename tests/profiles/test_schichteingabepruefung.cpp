// The layer input form as an engineer uses it day to day, reached through
// command 305 with every dialog answered: whole profiles typed layer by
// layer with depths at their edges (equal, falling, zero, negative, very
// deep, decimal comma or point), layers inserted and deleted at the first,
// the last and the 250th place with their SEP lines, paging, the cancel
// paths that must leave the document as it was, undo after each kind of
// edit, the copy-to-all form over profiles of very different layer counts,
// and the document round trip of a profile typed in full.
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
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/fuerallebodenprofile.h"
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
#include <cctype>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using platform::TemplateDialog;

namespace
{

/// One layer as the tests lay it out and compare it.
struct Lage {
    double tiefe;
    QString a1;
};

/// The program with a new document and the SEP catalogue.
/// Every box and dialog a command shows is answered by the queued steps
/// of Befehlsweg.
class SchichteingabePruefung : public ::testing::Test, public Befehlsweg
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
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    // Steps of the next command ------------------------------------------------

    // Editor walks ---------------------------------------------------------------

    /// The layer form of the k-th profile of the selection, then "fe&rtig"
    /// and back to the menu bar.
    void schichtenvon(int k, std::function<void(TemplateDialog&)> form)
    {
        eintrag(4 + k);
        knopf(QStringLiteral("&Schichten"));
        dialog(std::move(form));
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
    }
    /// A new profile whose layers `form` enters; its number.
    int neuesprofil(std::function<void(TemplateDialog&)> form)
    {
        eintrag(4);
        knopf(QStringLiteral("&Schichten"));
        dialog(std::move(form));
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
        return anzbohrprofile;
    }
    /// The copy-to-all form through "&für alle"; `schritte` acts in it. A
    /// "für alle" button ends the form and it comes back, where
    /// "&Schließen" closes it.
    void fueralle(std::function<void(TemplateDialog&)> schritte)
    {
        eintrag(3);
        dialog([this, schritte](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Für alle Bodenprofile"));
            schritte(w);
            if (!w.isEnded())
                w.click(steuerung(QStringLiteral("&Schließen")));
            else
                dialoge.push_front([](TemplateDialog& v) { v.click(steuerung(QStringLiteral("&Schließen"))); });
        });
        eintrag(2);
        ausfuehren(305);
    }

    /// Types one layer into the form shown and goes on with "&nächste".
    static void tippen(TemplateDialog& w, const QString& tiefe, const QString& a1)
    {
        w.typeText(idTiefe, tiefe);
        w.typeText(idTextA1, a1);
        w.click(idNaechste);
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
    /// The field right after the label `label`.
    static int feldnach(const QString& label) { return steuerung(label) + 1; }
    static int fuerallenach(const QString& text)
    {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << "no control " << text.toStdString();
        for (int i = n + 1; n && i <= mydiajobu->getanza(); ++i) {
            QString s = mydiajobu->control(i).stri;
            if (s.remove(QLatin1Char('&')).trimmed() == QStringLiteral("für alle"))
                return 100 + i;
        }
        ADD_FAILURE() << "no button after " << text.toStdString();
        return 0;
    }

    // Fixtures -------------------------------------------------------------------

    /// Slot nr as a profile (or well) named `bez` with the layers `lagen`;
    /// layer i carries the SEP line "L<i>" marked as SEP short text, the
    /// soil group "G<i>" and code 1 = 10 × i.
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
            l.bodart[1] = 10 * i;
            p.sepdat->setzesep(QStringLiteral("L%1").arg(i), i);
            p.sepdat->setzemitsepkurz(i, 5);
        }
        if (nr > anzbohrprofile)
            anzbohrprofile = nr;
        return p;
    }
    /// Profile "B 1" with Auffüllung to 1.0, Sand to 2.0 and Kies to 3.0.
    static void dreischichten()
    {
        anlegen(1, QStringLiteral("B 1"),
                {{1.0, QStringLiteral("Auffüllung")}, {2.0, QStringLiteral("Sand")}, {3.0, QStringLiteral("Kies")}});
    }

    static std::vector<Lage> lagen(int nr)
    {
        std::vector<Lage> s;
        const rks& p = *bohrprofile[nr];
        for (int i = 1; i <= p.schct; ++i)
            s.push_back({p.lage(i).tiefe, p.lage(i).ftxt});
        return s;
    }
    static void erwarte(const std::vector<Lage>& soll, int nr = 1)
    {
        ASSERT_GE(anzbohrprofile, nr);
        const auto ist = lagen(nr);
        ASSERT_EQ(ist.size(), soll.size()) << "profile " << nr;
        for (size_t i = 0; i < soll.size(); ++i) {
            EXPECT_NEAR(ist[i].tiefe, soll[i].tiefe, 1e-4 * std::max(1.0, soll[i].tiefe)) << "layer " << i + 1;
            EXPECT_EQ(ist[i].a1, soll[i].a1) << "layer " << i + 1;
        }
    }
    /// The SEP lines of profile nr, layers 1..schct.
    static QStringList seplinien(int nr = 1)
    {
        QStringList s;
        const rks& p = *bohrprofile[nr];
        for (int i = 1; i <= p.schct; ++i)
            s << p.sepdat->getsep(i).trimmed();
        return s;
    }

    /// Saves under `name`, starts a new document and loads it back; the
    /// bytes of the file.
    QByteArray speichernundladen(const QString& name)
    {
        const QString pfad = ordner + name;
        datei(pfad);
        ausfuehren(kSpeichernunter);
        EXPECT_TRUE(QFile::exists(pfad));
        EXPECT_TRUE(datengesichert);
        ausfuehren(kNeu);
        EXPECT_EQ(anzbohrprofile, 0);
        datei(pfad);
        ausfuehren(kOeffnen);
        return lies(pfad);
    }
    /// Takes what was laid out directly as a document that was read, so
    /// that its bytes compare with those after any later read.
    static void alsgelesen()
    {
        const Leseergebnis e = dokumentauslesen(dokumentbytes(), QStringLiteral("intern"), false);
        ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
        datengesichert = true;
    }

    QString ordner;
};

const QString kNullTiefe = QStringLiteral("aktuelle Schichttiefe <= 0.0 !!");
const QString kZuViele = QStringLiteral("Zu viele Schichten !!");

} // namespace

// ---------------------------------------------------------------------------
// Typing a whole profile

// Whole profiles typed layer by layer: equal depths stay in the order
// typed, falling depths are sorted as each layer is taken, a decimal comma
// is a point, very deep and very shallow depths keep their value; all of it
// survives saving and loading.
TEST_F(SchichteingabePruefung, DepthsTypedAtTheirEdgesGiveTheLayersInDepthOrder)
{
    struct Fall {
        const char* name;
        std::vector<const char*> getippt; // depths typed, one layer each
        std::vector<Lage> soll;           // A1 of layer i is "S<i>" as typed
    };
    const std::vector<Fall> faelle = {
        {"equal depths", {"2", "2", "3"}, {{2, "S1"}, {2, "S2"}, {3, "S3"}}},
        {"falling depths", {"5", "3,5", "1.25"}, {{1.25, "S3"}, {3.5, "S2"}, {5, "S1"}}},
        {"comma and point", {"0,5", "1.5", " 2,25 "}, {{0.5, "S1"}, {1.5, "S2"}, {2.25, "S3"}}},
        {"very deep", {"999,99", "12345.5", "99999.99"}, {{999.99, "S1"}, {12345.5, "S2"}, {99999.99, "S3"}}},
        {"very shallow", {"0.01", "0,02"}, {{0.01, "S1"}, {0.02, "S2"}}},
        {"one below equal ones", {"4", "4", "1"}, {{1, "S3"}, {4, ""}, {4, ""}}},
    };
    std::vector<int> nummern;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        texte.clear();
        const int nr = neuesprofil([&f](TemplateDialog& w) {
            int i = 0;
            for (const char* t : f.getippt) {
                ++i;
                EXPECT_EQ(nummer(w), i);
                tippen(w, QString::fromLatin1(t), QStringLiteral("S%1").arg(i));
            }
            EXPECT_EQ(nummer(w), i + 1) << "a new empty layer follows the last one typed";
            EXPECT_EQ(zahl(w, idTiefe), 0.0);
            w.click(idOk);
            EXPECT_TRUE(w.isEnded());
        });
        EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
        nummern.push_back(nr);
        if (std::string(f.name) == "one below equal ones") {
            // The two equal ones may change places in the sort; both are there.
            const auto ist = lagen(nr);
            ASSERT_EQ(ist.size(), 3u);
            EXPECT_EQ(ist[0].a1, QStringLiteral("S3"));
            QStringList beide{ist[1].a1, ist[2].a1};
            beide.sort();
            EXPECT_EQ(beide, (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
            EXPECT_NEAR(ist[1].tiefe, 4.0, 1e-6);
            EXPECT_NEAR(ist[2].tiefe, 4.0, 1e-6);
        } else {
            std::vector<Lage> soll = f.soll;
            erwarte(soll, nr);
        }
    }

    // The very deep layers are shown as typed when paged through again.
    schichtenvon(4, [](TemplateDialog& w) {
        EXPECT_NEAR(zahl(w, idTiefe), 999.99, 1e-6);
        w.click(idNaechste);
        EXPECT_NEAR(zahl(w, idTiefe), 12345.5, 1e-6);
        w.click(idNaechste);
        EXPECT_NEAR(zahl(w, idTiefe), 99999.99, 1e-6);
        w.click(idOk);
    });
    erwarte({{999.99, "S1"}, {12345.5, "S2"}, {99999.99, "S3"}}, 4);

    speichernundladen(QStringLiteral("kanten.kzq"));
    ASSERT_EQ(anzbohrprofile, int(faelle.size()));
    for (size_t k = 0; k + 1 < faelle.size(); ++k) {
        SCOPED_TRACE(faelle[k].name);
        erwarte(faelle[k].soll, nummern[k]);
    }
}

// A depth of 0 or below on the last layer drops that layer when it is left
// by "&vorherige" or "&OK", without a message; on a layer above the last
// one every button that needs a depth refuses with its message and the
// profile stays as it was.
TEST_F(SchichteingabePruefung, ZeroOrNegativeDepthDropsTheLastLayerButIsRefusedAboveIt)
{
    struct Fall {
        const char* name;
        int schicht;      // the layer typed on
        const char* tiefe;
        int knopfid;
        bool meldung;     // "aktuelle Schichttiefe <= 0.0 !!" and nothing changes
    };
    const Fall faelle[] = {
        {"last, 0, vorherige", 3, "0", idVorherige, false},
        {"last, -2, OK", 3, "-2", idOk, false},
        {"last, 0,00, OK", 3, "0,00", idOk, false},
        {"middle, 0, vorherige", 2, "0", idVorherige, true},
        {"middle, -0.5, OK", 2, "-0.5", idOk, true},
        {"middle, 0, nächste", 2, "0", idNaechste, true},
        {"first, -1, nächste", 1, "-1", idNaechste, true},
        {"first, 0, einfügen", 1, "0", idEinfuegen, true},
        {"last, 0, nächste", 3, "0", idNaechste, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dreischichten();
        alsgelesen();
        const QByteArray vorher = dokumentstand();
        texte.clear();
        schichtenvon(1, [&f, this](TemplateDialog& w) {
            for (int i = 1; i < f.schicht; ++i)
                w.click(idNaechste);
            w.typeText(idTiefe, QString::fromLatin1(f.tiefe));
            w.typeText(idTextA1, QStringLiteral("geändert"));
            w.click(f.knopfid);
            if (f.meldung) {
                EXPECT_EQ(texte, QStringList{kNullTiefe});
                EXPECT_FALSE(w.isEnded());
                EXPECT_EQ(nummer(w), f.schicht) << "the form stays on the layer";
                w.click(idAbbruch);
            } else {
                EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
                if (!w.isEnded()) {
                    EXPECT_EQ(nummer(w), 2);
                    EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Sand"));
                    w.click(idOk);
                }
            }
            EXPECT_TRUE(w.isEnded());
        });
        if (f.meldung) {
            erwarte({{1.0, QStringLiteral("Auffüllung")}, {2.0, QStringLiteral("Sand")}, {3.0, QStringLiteral("Kies")}});
            EXPECT_TRUE(gleich(dokumentstand(), vorher));
        } else {
            erwarte({{1.0, QStringLiteral("Auffüllung")}, {2.0, QStringLiteral("Sand")}});
            EXPECT_EQ(seplinien(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
        }
    }
}

// A depth changed so that the layer belongs elsewhere moves it there with
// its SEP line and every field as it is taken; the form then shows the
// layer that now holds the number it moved on to.
TEST_F(SchichteingabePruefung, ALayerMovedByItsDepthTakesItsSepLineAlongAndTheFormShowsItsSuccessor)
{
    dreischichten();
    schichtenvon(1, [](TemplateDialog& w) {
        EXPECT_EQ(w.text(idSepVrdLabel), QStringLiteral("SEP-Kürzel:"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L1"));
        w.typeText(idTiefe, QStringLiteral("9"));
        w.click(idNaechste);
        // Auffüllung is now the third; number 2 holds Kies.
        EXPECT_EQ(nummer(w), 2);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Kies"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L3"));
        EXPECT_EQ(w.text(idBodengruppe).trimmed(), QStringLiteral("G3"));
        EXPECT_NEAR(zahl(w, idTiefe), 3.0, 1e-6);
        w.click(idVorherige);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Sand"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L2"));
        w.click(idNaechste);
        w.click(idNaechste);
        EXPECT_EQ(nummer(w), 3);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Auffüllung"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L1"));
        EXPECT_EQ(w.text(idBodengruppe).trimmed(), QStringLiteral("G1"));
        EXPECT_EQ(zahl(w, idCode1), 10.0);
        // Back to the top with "&vorherige": number 2 then holds Sand.
        w.typeText(idTiefe, QStringLiteral("0,5"));
        w.click(idVorherige);
        EXPECT_EQ(nummer(w), 2);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Sand"));
        w.click(idOk);
    });
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
    erwarte({{0.5, QStringLiteral("Auffüllung")}, {2.0, QStringLiteral("Sand")}, {3.0, QStringLiteral("Kies")}});
    EXPECT_EQ(seplinien(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}));
    EXPECT_EQ(bohrprofile[1]->lage(1).gruppe, QStringLiteral("G1"));
    EXPECT_EQ(bohrprofile[1]->lage(3).bodart[1], 30);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(bohrprofile[1]->sepdat->mitsepkurz(i)) << i;
}

// What "&nächste" took stays when the form is then cancelled: layer
// changes take effect at once, only the fields of the layer shown are left.
TEST_F(SchichteingabePruefung, CancelLeavesOnlyTheLayerShown)
{
    dreischichten();
    schichtenvon(1, [](TemplateDialog& w) {
        w.typeText(idTextA1, QStringLiteral("Mutterboden"));
        w.typeText(idBodengruppe, QStringLiteral("OH"));
        w.click(idNaechste);
        w.typeText(idTextA1, QStringLiteral("verworfen"));
        w.typeText(idTiefe, QStringLiteral("2,2"));
        w.click(idAbbruch);
    });
    erwarte({{1.0, QStringLiteral("Mutterboden")}, {2.0, QStringLiteral("Sand")}, {3.0, QStringLiteral("Kies")}});
    EXPECT_EQ(bohrprofile[1]->lage(1).gruppe, QStringLiteral("OH"));
    EXPECT_EQ(bohrprofile[1]->lage(2).gruppe, QStringLiteral("G2"));
}

// ---------------------------------------------------------------------------
// Inserting and deleting

// "&einfügen" at the first and at the last layer: the fields typed on the
// layer shown are taken first, the new layer starts empty, the others move
// down with their SEP lines. "&löschen" at the first layer moves all up.
TEST_F(SchichteingabePruefung, InsertAtTheFirstAndTheLastLayerAndDeleteTheFirst)
{
    dreischichten();
    schichtenvon(1, [](TemplateDialog& w) {
        w.typeText(idTextA1, QStringLiteral("Auffüllung, steinig"));
        w.click(idEinfuegen);
        EXPECT_EQ(nummer(w), 1);
        EXPECT_EQ(zahl(w, idTiefe), 0.0);
        EXPECT_TRUE(w.text(idTextA1).trimmed().isEmpty());
        EXPECT_TRUE(w.text(idTextA2).trimmed().isEmpty());
        EXPECT_TRUE(w.text(idTextB).trimmed().isEmpty());
        EXPECT_TRUE(w.text(idKurztext).trimmed().isEmpty());
        for (int c = idCode1; c <= idCode4; ++c)
            EXPECT_EQ(zahl(w, c), 0.0) << c;
        EXPECT_NE(w.text(idKuerzelzeile), QStringLiteral("L1")) << "a fresh SEP line";
        tippen(w, QStringLiteral("0,3"), QStringLiteral("Mutterboden"));
        EXPECT_EQ(nummer(w), 2);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Auffüllung, steinig"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L1"));
        // To the last (Kies, number 4) and insert in front of it.
        w.click(idNaechste);
        w.click(idNaechste);
        ASSERT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Kies"));
        w.click(idEinfuegen);
        EXPECT_EQ(nummer(w), 4);
        w.typeText(idTiefe, QStringLiteral("2.5"));
        w.typeText(idTextA1, QStringLiteral("Schluff"));
        w.click(idNaechste);
        EXPECT_EQ(nummer(w), 5);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Kies"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L3"));
        w.click(idOk);
    });
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
    erwarte({{0.3, QStringLiteral("Mutterboden")},
             {1.0, QStringLiteral("Auffüllung, steinig")},
             {2.0, QStringLiteral("Sand")},
             {2.5, QStringLiteral("Schluff")},
             {3.0, QStringLiteral("Kies")}});
    const QStringList linien = seplinien();
    ASSERT_EQ(linien.size(), 5);
    EXPECT_EQ(linien[1], QStringLiteral("L1"));
    EXPECT_EQ(linien[2], QStringLiteral("L2"));
    EXPECT_EQ(linien[4], QStringLiteral("L3"));
    EXPECT_EQ(bohrprofile[1]->lage(5).bodart[1], 30);

    // Deleting the first layer: all move up, the form shows the next one.
    schichtenvon(1, [](TemplateDialog& w) {
        w.click(idLoeschen);
        EXPECT_EQ(nummer(w), 1);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Auffüllung, steinig"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L1"));
        w.click(idOk);
    });
    erwarte({{1.0, QStringLiteral("Auffüllung, steinig")},
             {2.0, QStringLiteral("Sand")},
             {2.5, QStringLiteral("Schluff")},
             {3.0, QStringLiteral("Kies")}});
    EXPECT_EQ(seplinien().first(), QStringLiteral("L1"));
    EXPECT_EQ(seplinien().last(), QStringLiteral("L3"));
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
}

// An inserted layer keeps the soil group of the layer that moved down
// until it is typed over.
TEST_F(SchichteingabePruefung, InsertedLayerShowsTheSoilGroupOfTheLayerMovedDown)
{
    dreischichten();
    schichtenvon(1, [](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idEinfuegen);
        EXPECT_EQ(w.text(idBodengruppe).trimmed(), QStringLiteral("G2"));
        w.typeText(idTiefe, QStringLiteral("1,5"));
        w.click(idOk);
    });
    ASSERT_EQ(bohrprofile[1]->schct, 4);
    EXPECT_EQ(bohrprofile[1]->lage(2).gruppe, QStringLiteral("G2"));
    EXPECT_TRUE(bohrprofile[1]->lage(2).ftxt.isEmpty());
    EXPECT_EQ(bohrprofile[1]->lage(3).ftxt, QStringLiteral("Sand"));
}

// At 249 layers one more fits in front of the 249th; "&nächste" past the
// 250th says "Zu viele Schichten !!" once and stays; "&löschen" at the
// 250th shows the 249th; the full and the shortened profile survive the
// document round trip.
TEST_F(SchichteingabePruefung, InsertAndDeleteAtTheTwoHundredFiftiethLayer)
{
    std::vector<Lage> s;
    for (int i = 1; i <= kSchichtenMax - 1; ++i)
        s.push_back({i * 0.1, QStringLiteral("S%1").arg(i)});
    anlegen(1, QStringLiteral("Tief"), s);
    alsgelesen();
    schichtenvon(1, [this](TemplateDialog& w) {
        for (int i = 1; i < kSchichtenMax - 1; ++i)
            w.click(idNaechste);
        ASSERT_EQ(nummer(w), 249);
        ASSERT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("S249"));
        w.click(idEinfuegen);
        EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(nummer(w), 249);
        tippen(w, QStringLiteral("24,85"), QStringLiteral("neu"));
        EXPECT_EQ(nummer(w), 250);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("S249"));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("L249"));
        w.click(idNaechste);
        EXPECT_EQ(texte, QStringList{kZuViele});
        EXPECT_EQ(nummer(w), 250);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("S249"));
        w.click(idOk);
    });
    ASSERT_EQ(bohrprofile[1]->schct, kSchichtenMax);
    EXPECT_NEAR(bohrprofile[1]->lage(249).tiefe, 24.85, 1e-4);
    EXPECT_EQ(bohrprofile[1]->lage(249).ftxt, QStringLiteral("neu"));
    EXPECT_EQ(bohrprofile[1]->lage(250).ftxt, QStringLiteral("S249"));
    EXPECT_EQ(bohrprofile[1]->sepdat->getsep(250).trimmed(), QStringLiteral("L249"));
    EXPECT_EQ(bohrprofile[1]->sepdat->getsep(248).trimmed(), QStringLiteral("L248"));

    speichernundladen(QStringLiteral("voll.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_EQ(bohrprofile[1]->schct, kSchichtenMax);
    EXPECT_EQ(bohrprofile[1]->lage(250).ftxt, QStringLiteral("S249"));
    EXPECT_EQ(bohrprofile[1]->sepdat->getsep(250).trimmed(), QStringLiteral("L249"));

    texte.clear();
    schichtenvon(1, [](TemplateDialog& w) {
        for (int i = 1; i < kSchichtenMax; ++i)
            w.click(idNaechste);
        ASSERT_EQ(nummer(w), 250);
        w.click(idLoeschen);
        EXPECT_EQ(nummer(w), 249);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("neu"));
        // The freed place takes a layer again.
        w.click(idNaechste);
        EXPECT_EQ(nummer(w), 250);
        EXPECT_EQ(zahl(w, idTiefe), 0.0);
        EXPECT_TRUE(w.text(idTextA1).trimmed().isEmpty());
        w.click(idOk);
    });
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(bohrprofile[1]->schct, kSchichtenMax - 1);
    EXPECT_EQ(bohrprofile[1]->lage(249).ftxt, QStringLiteral("neu"));
    EXPECT_EQ(bohrprofile[1]->lage(248).ftxt, QStringLiteral("S248"));

    speichernundladen(QStringLiteral("fast.kzq"));
    ASSERT_EQ(bohrprofile[1]->schct, kSchichtenMax - 1);
    EXPECT_EQ(bohrprofile[1]->lage(249).ftxt, QStringLiteral("neu"));
    EXPECT_EQ(bohrprofile[1]->lage(1).ftxt, QStringLiteral("S1"));
}

// ---------------------------------------------------------------------------
// Cancel paths

// Every way out that takes nothing leaves the document byte for byte as it
// was and unsaved state untouched: Escape in the selection and in the menu,
// "&Abbruch" in the layer form after typing into every field, in the basic
// data, the consistencies, the side texts, the re-interpretation question,
// "nein" to the deletion, and "&Schließen" in the copy-to-all form.
TEST_F(SchichteingabePruefung, EveryCancelLeavesTheDocumentAsItWas)
{
    dreischichten();
    anlegen(2, QStringLiteral("B 2"), {{4.5, QStringLiteral("Ton")}});
    alsgelesen();
    // One pass through the menu first, so that what the menu stores as it
    // stands is already stored.
    eintrag(5);
    knopf(QStringLiteral("fe&rtig"));
    eintrag(6);
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    datengesichert = true;
    const QByteArray vorher = dokumentstand();

    struct Fall {
        const char* name;
        std::function<void(SchichteingabePruefung&)> schritte; // one command 305
    };
    const std::vector<Fall> faelle = {
        {"selection escape", [](SchichteingabePruefung& t) { t.escape(); }},
        {"menu escape",
         [](SchichteingabePruefung& t) {
             t.eintrag(5);
             t.escape();
         }},
        {"layer form, every field typed",
         [](SchichteingabePruefung& t) {
             t.eintrag(5);
             t.knopf(QStringLiteral("&Schichten"));
             t.dialog([](TemplateDialog& w) {
                 w.typeText(idKuerzelzeile, QStringLiteral("7.00/qh/G"));
                 w.typeText(idTiefe, QStringLiteral("7,5"));
                 for (int id : {int(idTextA1), int(idTextA2), int(idTextB), int(idKurztext), int(idBodengruppe)})
                     w.typeText(id, QStringLiteral("x"));
                 for (int c = idCode1; c <= idCode4; ++c)
                     w.typeText(c, QStringLiteral("99"));
                 w.click(idAbbruch);
             });
             t.escape();
         }},
        {"layer form, paged to a new layer",
         [](SchichteingabePruefung& t) {
             t.eintrag(5);
             t.knopf(QStringLiteral("&Schichten"));
             t.dialog([](TemplateDialog& w) {
                 for (int i = 0; i < 3; ++i)
                     w.click(idNaechste);
                 EXPECT_EQ(nummer(w), 4);
                 w.click(idVorherige);
                 w.click(idNaechste);
                 w.typeText(idTextA1, QStringLiteral("neu"));
                 w.click(idAbbruch);
             });
             t.escape();
         }},
        {"second profile's form",
         [](SchichteingabePruefung& t) {
             t.eintrag(6);
             t.knopf(QStringLiteral("&Schichten"));
             t.dialog([](TemplateDialog& w) {
                 w.typeText(idTiefe, QStringLiteral("0"));
                 w.click(idAbbruch);
             });
             t.escape();
         }},
        {"basic data",
         [](SchichteingabePruefung& t) {
             t.eintrag(5);
             t.knopf(QStringLiteral("&Grunddaten"));
             t.dialog([](TemplateDialog& d) {
                 d.typeText(feldnach(QStringLiteral("Bezeichnung:")), QStringLiteral("anders"));
                 d.click(steuerung(QStringLiteral("&Abbruch")));
             });
             t.escape();
         }},
        {"consistencies",
         [](SchichteingabePruefung& t) {
             t.eintrag(5);
             t.knopf(QStringLiteral("Konsisten&zen"));
             t.dialog([](TemplateDialog& d) {
                 d.typeText(steuerung(QStringLiteral("von:")) + 1, QStringLiteral("1"));
                 d.typeText(steuerung(QStringLiteral("bis:")) + 1, QStringLiteral("2"));
                 d.click(steuerung(QStringLiteral("&Abbruch")));
             });
             t.escape();
         }},
        {"reinterpret question",
         [](SchichteingabePruefung& t) {
             t.eintrag(5);
             t.knopf(QStringLiteral("a&lle interpret."));
             t.knopf(QStringLiteral("&Abbruch"));
             t.escape();
         }},
        {"delete answered nein",
         [](SchichteingabePruefung& t) {
             t.eintrag(5);
             t.knopf(QStringLiteral("&löschen"));
             t.antwort(2);
             t.escape();
         }},
        {"copy-to-all closed",
         [](SchichteingabePruefung& t) {
             t.eintrag(3);
             t.dialog([](TemplateDialog& w) {
                 w.typeText(feldnach(QStringLiteral("Höhenversatz [m]")), QStringLiteral("3"));
                 w.click(steuerung(QStringLiteral("&Schließen")));
             });
             t.eintrag(2);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        texte.clear();
        f.schritte(*this);
        ausfuehren(305);
        ASSERT_EQ(anzbohrprofile, 2);
        EXPECT_TRUE(gleich(dokumentstand(), vorher));
        EXPECT_TRUE(datengesichert) << "nothing was changed";
    }
}

// ---------------------------------------------------------------------------
// Undo after each kind of edit

namespace
{

struct Bearbeitung {
    const char* name;
    std::function<void(SchichteingabePruefung&)> schritte; // one command 305
};

std::ostream& operator<<(std::ostream& o, const Bearbeitung& b) { return o << b.name; }

class SchichteingabePruefungUndo : public SchichteingabePruefung,
                                   public ::testing::WithParamInterface<Bearbeitung>
{
};

/// The layer form of profile 1 with `form`, then "fe&rtig".
std::function<void(SchichteingabePruefung&)> imformular(std::function<void(TemplateDialog&)> form)
{
    return [form](SchichteingabePruefung& t) {
        t.eintrag(5);
        t.knopf(QStringLiteral("&Schichten"));
        t.dialog(form);
        t.knopf(QStringLiteral("fe&rtig"));
        t.eintrag(2);
    };
}

const Bearbeitung kBearbeitungen[] = {
    {"layer typed at the end", imformular([](TemplateDialog& w) {
         w.click(idNaechste);
         w.click(idNaechste);
         w.click(idNaechste);
         w.typeText(idTiefe, QStringLiteral("5"));
         w.typeText(idTextA1, QStringLiteral("Fels"));
         w.click(idOk);
     })},
    {"texts typed over", imformular([](TemplateDialog& w) {
         w.typeText(idTextA1, QStringLiteral("Mutterboden"));
         w.typeText(idCode1 + 1, QStringLiteral("905"));
         w.typeText(idBodengruppe, QStringLiteral("OU"));
         w.click(idOk);
     })},
    {"layer inserted at the top", imformular([](TemplateDialog& w) {
         w.click(idEinfuegen);
         w.typeText(idTiefe, QStringLiteral("0,2"));
         w.typeText(idTextA1, QStringLiteral("Mutterboden"));
         w.click(idOk);
     })},
    {"middle layer deleted", imformular([](TemplateDialog& w) {
         w.click(idNaechste);
         w.click(idLoeschen);
         w.click(idOk);
     })},
    {"layer moved by its depth", imformular([](TemplateDialog& w) {
         w.typeText(idTiefe, QStringLiteral("8"));
         w.click(idOk);
     })},
    {"layer interpreted", imformular([](TemplateDialog& w) {
         w.click(idNaechste);
         w.click(idSepKuerzel);
         w.typeText(idKuerzelzeile, QStringLiteral("2.00/qh/fS;u2/f/br"));
         w.click(idInterpretieren);
         w.click(idOk);
     })},
    {"interpreted then cancelled", imformular([](TemplateDialog& w) {
         w.click(idSepKuerzel);
         w.typeText(idKuerzelzeile, QStringLiteral("1.00/qh/G;s/f/gr"));
         w.click(idInterpretieren);
         w.click(idAbbruch);
     })},
    {"menu switch",
     [](SchichteingabePruefung& t) {
         t.eintrag(5);
         t.dialog([](TemplateDialog& d) {
             d.click(SchichteingabePruefung::steuerung(QStringLiteral("&Kurztext eintragen")));
             d.click(SchichteingabePruefung::steuerung(QStringLiteral("fe&rtig")));
         });
         t.eintrag(2);
     }},
    {"profile deleted",
     [](SchichteingabePruefung& t) {
         t.eintrag(5);
         t.knopf(QStringLiteral("&löschen"));
         t.antwort(1);
         t.eintrag(2);
     }},
    {"profile duplicated",
     [](SchichteingabePruefung& t) {
         t.eintrag(5);
         t.knopf(QStringLiteral("&duplizieren"));
         t.knopf(QStringLiteral("&OK"));
         t.knopf(QStringLiteral("fe&rtig"));
         t.eintrag(2);
     }},
    {"new profile typed",
     [](SchichteingabePruefung& t) {
         t.eintrag(4);
         t.knopf(QStringLiteral("&Grunddaten"));
         t.dialog([](TemplateDialog& d) {
             d.typeText(SchichteingabePruefung::feldnach(QStringLiteral("Bezeichnung:")), QStringLiteral("B 3"));
             d.click(SchichteingabePruefung::steuerung(QStringLiteral("&OK")));
         });
         t.knopf(QStringLiteral("&Schichten"));
         t.dialog([](TemplateDialog& w) {
             w.typeText(idTiefe, QStringLiteral("6"));
             w.typeText(idTextA1, QStringLiteral("Lehm"));
             w.click(idOk);
         });
         t.knopf(QStringLiteral("fe&rtig"));
         t.eintrag(2);
     }},
    {"copy to all",
     [](SchichteingabePruefung& t) {
         t.eintrag(3);
         t.dialog([&t](TemplateDialog& w) {
             w.typeText(SchichteingabePruefung::feldnach(QStringLiteral("Höhenversatz [m]")),
                        QStringLiteral("1,5"));
             w.click(SchichteingabePruefung::fuerallenach(QStringLiteral("Höhenversatz [m]")));
             t.dialoge.push_front([](TemplateDialog& v) { v.click(SchichteingabePruefung::steuerung(QStringLiteral("&Schließen"))); });
         });
         t.eintrag(2);
     }},
};

} // namespace

// After each kind of edit, a few undo steps bring the document back
// exactly as it was before it, and redo brings the edit back exactly.
TEST_P(SchichteingabePruefungUndo, UndoGivesBackTheDocumentBeforeTheEditAndRedoTheOneAfter)
{
    dreischichten();
    anlegen(2, QStringLiteral("B 2"), {{4.5, QStringLiteral("Ton")}});
    alsgelesen();
    const QByteArray vorher = dokumentstand();
    GetParam().schritte(*this);
    ausfuehren(305);
    const QByteArray nachher = dokumentstand();
    ASSERT_NE(nachher, vorher) << "the edit changed nothing";

    // Undo may pass states that its snapshots hold between the two (a new
    // profile before its layers); it must reach the state before the edit.
    QByteArray jetzt = nachher;
    int schritte = 0;
    while (jetzt != vorher && schritte < 4) {
        ausfuehren(kRueckgaengig);
        jetzt = dokumentstand();
        ++schritte;
    }
    SCOPED_TRACE("undo steps: " + std::to_string(schritte));
    EXPECT_TRUE(gleich(jetzt, vorher));

    schritte = 0;
    while (jetzt != nachher && schritte < 4) {
        ausfuehren(kWiederholen);
        jetzt = dokumentstand();
        ++schritte;
    }
    EXPECT_TRUE(gleich(jetzt, nachher)) << "after " << schritte << " redo steps";
}

INSTANTIATE_TEST_SUITE_P(JedeBearbeitung, SchichteingabePruefungUndo, ::testing::ValuesIn(kBearbeitungen),
                         [](const ::testing::TestParamInfo<Bearbeitung>& i) {
                             std::string s;
                             bool gross = true;
                             for (const char* c = i.param.name; *c; ++c) {
                                 if (*c == ' ' || *c == '-') {
                                     gross = true;
                                     continue;
                                 }
                                 s += gross ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
                                 gross = false;
                             }
                             return s;
                         });

// ---------------------------------------------------------------------------
// Copy to all profiles

// The copy-to-all buttons reach profiles of every layer count (an empty
// one, one layer, 250 layers) and, where they are meant to, the well; no
// layer and no side text moves; one undo takes a button back everywhere;
// the document round trip keeps it all.
TEST_F(SchichteingabePruefung, CopyToAllReachesProfilesOfEveryLayerCountAndLeavesTheirLayers)
{
    std::vector<Lage> voll;
    for (int i = 1; i <= kSchichtenMax; ++i)
        voll.push_back({i * 0.2, QStringLiteral("V%1").arg(i)});
    anlegen(1, QStringLiteral("leer"), {});
    anlegen(2, QStringLiteral("eine"), {{3.0, QStringLiteral("Ton")}});
    anlegen(3, QStringLiteral("voll"), voll);
    anlegen(4, QStringLiteral("BR"), {{1.0, QStringLiteral("Rohr")}, {2.0, QStringLiteral("Filter")}}, 1);
    for (int i = 1; i <= 4; ++i) {
        rks& p = *bohrprofile[i];
        p.txtct1 = i == 3 ? 100 : i - 1;
        for (int k = 1; k <= p.txtct1; ++k) {
            p.txtli1[k].tiefe = float(k) * 0.5f;
            p.txtli1[k].txtli = QStringLiteral("T%1").arg(k);
            p.txtli1[k].mittiefe = 5;
        }
        p.kurztextnehmen = 6;
        p.hoeheversatz = 0;
    }
    alsgelesen();
    const auto schichtenpruefen = [&voll] {
        ASSERT_EQ(anzbohrprofile, 4);
        EXPECT_LE(bohrprofile[1]->schct, 1) << "a token layer at most";
        erwarte({{3.0, QStringLiteral("Ton")}}, 2);
        erwarte(voll, 3);
        erwarte({{1.0, QStringLiteral("Rohr")}, {2.0, QStringLiteral("Filter")}}, 4);
        EXPECT_EQ(bohrprofile[3]->txtct1, 100);
        EXPECT_EQ(bohrprofile[3]->txtli1[100].txtli, QStringLiteral("T100"));
        EXPECT_EQ(bohrprofile[2]->txtli1[1].txtli, QStringLiteral("T1"));
    };
    fueralle([](TemplateDialog& w) {
        const int id = steuerung(QStringLiteral("&Kurztexte eintragen"));
        if (!w.isChecked(id))
            w.click(id);
        w.click(fuerallenach(QStringLiteral("&Kurztexte eintragen")));
    });
    fueralle([](TemplateDialog& w) {
        w.typeText(steuerung(QStringLiteral("Höhenversatz [m]")) + 1, QStringLiteral("-0,75"));
        w.click(fuerallenach(QStringLiteral("Höhenversatz [m]")));
    });
    fueralle([](TemplateDialog& w) {
        w.click(steuerung(QStringLiteral("Tiefen &nicht eintragen")));
        w.click(fuerallenach(QStringLiteral("Tiefen &nicht eintragen")));
    });
    EXPECT_EQ(texte.count(QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!")), 3);
    schichtenpruefen();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(bohrprofile[i]->kurztextnehmen, 5) << i;
    EXPECT_EQ(bohrprofile[4]->kurztextnehmen, 6) << "the well keeps its own";
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(bohrprofile[i]->hoeheversatz, -0.75, 1e-6) << i;
        for (int k = 1; k <= bohrprofile[i]->txtct1; ++k)
            ASSERT_EQ(bohrprofile[i]->txtli1[k].mittiefe, 6) << i << " entry " << k;
    }

    // Undo: the height offset and then the short-text switch go back in
    // every profile (the side-text switch takes no step of its own).
    ausfuehren(kRueckgaengig);
    ausfuehren(kRueckgaengig);
    schichtenpruefen();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(bohrprofile[i]->hoeheversatz, 0.0, 1e-6) << i;
        EXPECT_EQ(bohrprofile[i]->kurztextnehmen, 6) << i;
    }
    ausfuehren(kWiederholen);
    ausfuehren(kWiederholen);
    schichtenpruefen();
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(bohrprofile[i]->hoeheversatz, -0.75, 1e-6) << i;
    EXPECT_EQ(bohrprofile[3]->kurztextnehmen, 5);

    speichernundladen(QStringLiteral("fueralle.kzq"));
    schichtenpruefen();
    EXPECT_EQ(bohrprofile[3]->kurztextnehmen, 5);
    EXPECT_EQ(bohrprofile[4]->kurztextnehmen, 6);
    EXPECT_NEAR(bohrprofile[3]->hoeheversatz, -0.75, 1e-6);
    EXPECT_NEAR(bohrprofile[4]->hoeheversatz, -0.75, 1e-6);
    EXPECT_EQ(bohrprofile[3]->txtli1[100].mittiefe, 6);
    EXPECT_EQ(bohrprofile[2]->txtli1[1].mittiefe, 6);
}

// ---------------------------------------------------------------------------
// Document round trip of a profile typed in full

// A profile typed through the form with every field, a SEP short text
// interpreted on one layer and the two-main-soil-kinds box ticked on one,
// comes back from the document field for field and is shown by the form as
// it was typed; saving it again gives the same bytes.
TEST_F(SchichteingabePruefung, ProfileTypedInFullComesBackFromTheDocumentFieldForField)
{
    zweihauptbodenartenverwenden = 5;
    const QString a1 = QStringLiteral("  Auffüllung: Ziegel; Schlacke # 20°");
    const QString a2 = QStringLiteral("ÄÖÜ äöü ß, \"feucht\"");
    const QString b = QStringLiteral("dunkelbraun / grau");
    const int nr = neuesprofil([&](TemplateDialog& w) {
        EXPECT_TRUE(w.isEnabled(idZweiHauptbodenarten));
        w.typeText(idTiefe, QStringLiteral("0,8"));
        w.typeText(idTextA1, a1);
        w.typeText(idTextA2, a2);
        w.typeText(idTextB, b);
        w.typeText(idKurztext, QStringLiteral("A, X, G"));
        w.typeText(idBodengruppe, QStringLiteral("[GU]"));
        w.typeText(idCode1, QStringLiteral("12"));
        w.typeText(idCode1 + 1, QStringLiteral("905"));
        w.typeText(idCode1 + 2, QStringLiteral("823"));
        w.typeText(idCode4, QStringLiteral("560"));
        if (!w.isChecked(idZweiHauptbodenarten))
            w.click(idZweiHauptbodenarten);
        w.click(idNaechste);
        // Layer 2 from a SEP short text.
        w.click(idSepKuerzel);
        w.typeText(idKuerzelzeile, QStringLiteral("3.40/qh/fS;u2/f/br"));
        w.click(idInterpretieren);
        EXPECT_NEAR(zahl(w, idTiefe), 3.4, 1e-6);
        w.click(idNaechste);
        // Layer 3 typed with a decimal point and trailing blanks.
        w.typeText(idTiefe, QStringLiteral("7.25  "));
        w.typeText(idTextA1, QStringLiteral("Ton, steif   "));
        if (w.isChecked(idZweiHauptbodenarten))
            w.click(idZweiHauptbodenarten);
        w.click(idOk);
    });
    ASSERT_EQ(bohrprofile[nr]->schct, 3);
    bohrprofile[nr]->bez = QStringLiteral("RS 7");
    const rks& p0 = *bohrprofile[nr];
    ASSERT_FALSE(p0.lage(2).ftxt.isEmpty()) << "the SEP short text gave layer 2 its texts";
    struct Feld {
        QString ftxt, dtxt11, dtxt2l, sktxt1, gruppe, sep;
        int bodart[4];
        float tiefe;
        int zwei;
        bool sepkurz;
    };
    const auto felder = [](const rks& p) {
        std::vector<Feld> f;
        for (int i = 1; i <= p.schct; ++i) {
            const lag& l = p.lage(i);
            f.push_back({l.ftxt, l.dtxt11, l.dtxt2l, l.sktxt1, l.gruppe, p.sepdat->getsep(i).trimmed(),
                         {l.bodart[1], l.bodart[2], l.bodart[3], l.bodart[4]}, l.tiefe,
                         l.myzweihauptbodenartenvonhand, p.sepdat->mitsepkurz(i)});
        }
        return f;
    };
    const std::vector<Feld> soll = felder(p0);
    EXPECT_EQ(soll[0].ftxt, a1) << "leading blanks are part of the text";
    EXPECT_EQ(soll[0].dtxt11, a2);
    EXPECT_EQ(soll[0].dtxt2l, b);
    EXPECT_EQ(soll[0].gruppe, QStringLiteral("[GU]"));
    EXPECT_EQ(soll[0].bodart[1], 905);
    EXPECT_EQ(soll[0].bodart[3], 560);
    EXPECT_EQ(soll[0].zwei, 5);
    EXPECT_EQ(soll[2].zwei, 6);
    EXPECT_EQ(soll[2].ftxt, QStringLiteral("Ton, steif"));
    EXPECT_FLOAT_EQ(soll[2].tiefe, 7.25f);
    EXPECT_TRUE(soll[1].sepkurz);
    EXPECT_EQ(soll[1].sep, QStringLiteral("3.40/qh/fS;u2/f/br"));

    const QByteArray erste = speichernundladen(QStringLiteral("voll.kzq"));
    ASSERT_EQ(anzbohrprofile, nr);
    const std::vector<Feld> ist = felder(*bohrprofile[nr]);
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t i = 0; i < soll.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i + 1));
        EXPECT_EQ(ist[i].ftxt, soll[i].ftxt);
        EXPECT_EQ(ist[i].dtxt11, soll[i].dtxt11);
        EXPECT_EQ(ist[i].dtxt2l, soll[i].dtxt2l);
        EXPECT_EQ(ist[i].sktxt1, soll[i].sktxt1);
        EXPECT_EQ(ist[i].gruppe, soll[i].gruppe);
        EXPECT_EQ(ist[i].sep, soll[i].sep);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(ist[i].bodart[k], soll[i].bodart[k]) << k + 1;
        EXPECT_FLOAT_EQ(ist[i].tiefe, soll[i].tiefe);
        EXPECT_EQ(ist[i].zwei, soll[i].zwei);
        EXPECT_EQ(ist[i].sepkurz, soll[i].sepkurz);
    }

    // The form shows the loaded layers as typed; paging through them and
    // "&OK" change nothing, and the document saves to the same bytes.
    schichtenvon(nr, [&](TemplateDialog& w) {
        EXPECT_EQ(w.text(idTextA1), a1);
        EXPECT_EQ(w.text(idTextA2), a2);
        EXPECT_EQ(w.text(idCode1 + 1).trimmed(), QStringLiteral("905"));
        EXPECT_TRUE(w.isChecked(idZweiHauptbodenarten));
        w.click(idNaechste);
        EXPECT_EQ(w.text(idSepVrdLabel), QStringLiteral("SEP-Kürzel:"));
        EXPECT_TRUE(w.isChecked(idSepKuerzel));
        EXPECT_EQ(w.text(idKuerzelzeile), QStringLiteral("3.40/qh/fS;u2/f/br"));
        w.click(idNaechste);
        EXPECT_FALSE(w.isChecked(idZweiHauptbodenarten));
        EXPECT_NEAR(zahl(w, idTiefe), 7.25, 1e-6);
        w.click(idOk);
    });
    const QString pfad = ordner + QStringLiteral("wieder.kzq");
    datei(pfad);
    ausfuehren(kSpeichernunter);
    EXPECT_TRUE(gleich(lies(pfad), erste));
}

// Without the general switch for two main soil kinds the box is disabled,
// and a layer taken from the form is stored without the colour split.
TEST_F(SchichteingabePruefung, TwoMainSoilKindsBoxFollowsTheGeneralSwitch)
{
    zweihauptbodenartenverwenden = 6;
    const int nr = neuesprofil([](TemplateDialog& w) {
        EXPECT_FALSE(w.isEnabled(idZweiHauptbodenarten));
        EXPECT_EQ(w.text(idZweiHauptbodenarten), QStringLiteral("Bodenfarben der zwei Hauptbodenarten verwenden"));
        w.typeText(idTiefe, QStringLiteral("2"));
        w.click(idOk);
    });
    ASSERT_EQ(bohrprofile[nr]->schct, 1);
    EXPECT_EQ(bohrprofile[nr]->lage(1).myzweihauptbodenartenvonhand, 6);
}
