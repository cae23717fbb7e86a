// Document files put together by hand from the blocks the program writes:
// cut at every block boundary and inside blocks, with a line no block
// knows, with more records than the document holds, in the forms of older
// releases, as a data set of another program and as a one-profile file;
// long texts and texts outside the Windows code page; "Neu" after a full
// document; the "Maximalwerte" box. Everything goes through the menu's
// commands with the boxes answered, and what counts is the box the user
// reads and the document the program holds afterwards.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "dialogs/diajobu.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "legends/lrslegende.h"
#include "legends/tabelle.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sheet/schichtpolygone.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// One row of the file layout as the program writes it for the document it
/// holds: the bytes of that row alone.
struct Zeilenblock {
    int nr = 0;              ///< its number in the layout
    QString was;             ///< what it holds
    int abversion = 0;       ///< first version that has it
    bool fremdende = false;  ///< a foreign data set ends after it
    QByteArray bytes;        ///< its lines, each ended by CR LF
    int zeilen = 0;          ///< how many lines
};

/// The rows of the document the program holds, each written on its own.
std::vector<Zeilenblock> zeilenbloecke()
{
    std::vector<Zeilenblock> r;
    for (const Dokumentzeile& z : dokumentzeilen()) {
        KzqSchreiber s;
        Schreibkontext k(s);
        if (z.schreiben)
            z.schreiben(k);
        r.push_back({z.nr, QString::fromLatin1(z.was), z.abversion, z.fremdendeDanach, s.daten(), s.zeilen()});
    }
    return r;
}

QByteArray zusammen(const QByteArray& kennung, const std::vector<Zeilenblock>& bloecke)
{
    QByteArray b = kennung + "\r\n";
    for (const Zeilenblock& z : bloecke)
        b += z.bytes;
    return b;
}

/// The bytes of the rows numbered `nr`, in order.
QByteArray zeilenmitnummer(const std::vector<Zeilenblock>& bloecke, int nr)
{
    QByteArray b;
    for (const Zeilenblock& z : bloecke)
        if (z.nr == nr)
            b += z.bytes;
    return b;
}

/// The rows with the rows numbered from `von` to `bis` replaced by `neu`
/// (put where the first of them stood).
std::vector<Zeilenblock> ersetzt(std::vector<Zeilenblock> bloecke, int von, int bis, const QByteArray& neu)
{
    bool gesetzt = false;
    for (Zeilenblock& z : bloecke)
        if (z.nr >= von && z.nr <= bis) {
            z.bytes = gesetzt ? QByteArray() : neu;
            gesetzt = true;
        }
    EXPECT_TRUE(gesetzt) << "no row " << von;
    return bloecke;
}

/// The first line of some bytes, without its CR LF.
QByteArray ersteZeile(const QByteArray& b)
{
    const qsizetype e = b.indexOf("\r\n");
    return e < 0 ? b : b.left(e);
}

/// Record `nr` of a table as its block in the file (`zweiter`: a profile's
/// second side-text block).
QByteArray satzblock(Satzart art, int nr, bool zweiter = false)
{
    KzqSchreiber s;
    Schreibkontext k(s);
    const Satztabelle& t = satztabelle(art);
    if (zweiter)
        t.schreiben2(k, nr);
    else
        t.schreiben(k, nr);
    return s.daten();
}

class DokumentLesePruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
        ASSERT_EQ(dokumentname, datei);
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    static Protokoll befehl(int id, const QString& wahl = {}) { return befehlbeantwortet(id, wahl, 8); }

    static const Gezeigt* box(const Protokoll& p, const QString& titel)
    {
        for (const Gezeigt& g : p)
            if (g.art != platform::ModalKind::FileDialog && g.titel == titel)
                return &g;
        return nullptr;
    }

    /// Writes `daten` into a file of the test folder and gives its name.
    QString datei_mit(const QString& name, const QByteArray& daten)
    {
        const QString n = ordner + name;
        schreibe(n, daten);
        return n;
    }

    /// The lines of the "Maximalwerte" box.
    static QStringList maximalwerte()
    {
        Protokoll p;
        antworten(&p, QStringLiteral("OK"));
        hclientfenster->sendCommand(kMaximalwerte);
        EXPECT_EQ(p.size(), 1u);
        return p.empty() ? QStringList() : p[0].texte;
    }

    /// The figure after "label = " in the "Maximalwerte" box.
    static int maximalwert(const QString& label)
    {
        for (const QString& t : maximalwerte())
            if (t.startsWith(label))
                return t.mid(label.size()).trimmed().toInt();
        ADD_FAILURE() << "the box has no line " << label.toStdString();
        return -1;
    }

    /// The demo grown by a few records of every table kind, so that every
    /// block of the file holds something.
    static void reichesdokument()
    {
        korpus::Zufall z(77);
        korpus::cpts(z, 30, false);
        korpus::polygone(z, false, false);
        korpus::zeichnung(z, 40, false);
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    QString ordner;
    QString datei;
};

// --- Cut files ----------------------------------------------------------------------------

TEST_F(DokumentLesePruefung, ACutAtEveryBlockBoundaryOrInsideABlockIsRefusedAndTheOpenDocumentStays)
{
    reichesdokument();
    const QByteArray ganz = dokumentstand();
    const std::vector<Zeilenblock> bloecke = zeilenbloecke();
    ASSERT_TRUE(gleich(zusammen("QUOR-Dtszv 51", bloecke), ganz));

    // The places to cut: after the identification line, at the end of every
    // block, after half the lines of a longer block and inside the first
    // line of a block.
    struct Schnitt {
        qsizetype ende;
        std::string wo;
        bool grenze; ///< at a line end
    };
    std::vector<Schnitt> schnitte;
    std::set<qsizetype> gesehen;
    auto dazu = [&](qsizetype ende, const std::string& wo, bool grenze) {
        if (ende > 0 && ende < ganz.size() - 2 && gesehen.insert(ende).second)
            schnitte.push_back({ende, wo, grenze});
    };
    qsizetype anfang = ganz.indexOf("\r\n") + 2;
    dazu(anfang, "after the identification line", true);
    for (const Zeilenblock& b : bloecke) {
        if (b.zeilen == 0)
            continue;
        const std::string name = std::to_string(b.nr) + " " + b.was.toStdString();
        const qsizetype erste = b.bytes.indexOf("\r\n");
        if (erste >= 2)
            dazu(anfang + erste / 2, "inside the first line of " + name, false);
        if (b.zeilen >= 2) {
            qsizetype p = 0;
            for (int i = 0; i < b.zeilen / 2; ++i)
                p = b.bytes.indexOf("\r\n", p) + 2;
            dazu(anfang + p, "in the middle of " + name, true);
        }
        anfang += b.bytes.size();
        dazu(anfang, "after " + name, true);
    }
    schnitte.push_back({ganz.size() - 2, "no line end after the last line", false});
    ASSERT_GT(schnitte.size(), 150u);

    // The open document: the demo's own file with an unsaved change.
    befehl(kOeffnen, datei);
    ASSERT_EQ(dokumentname, datei);
    blatthoehesetzen(612);
    const QByteArray vorher = dokumentstand();
    const QString oben = dateiliste[0];

    int nr = 0;
    for (const Schnitt& s : schnitte) {
        SCOPED_TRACE("cut " + s.wo + " at byte " + std::to_string(s.ende));
        const QString name = datei_mit(QStringLiteral("schnitt%1.kzq").arg(nr++), ganz.left(s.ende));
        const Protokoll p = befehl(kOeffnen, name);
        const Gezeigt* f = box(p, QStringLiteral("Fehler"));
        ASSERT_NE(f, nullptr) << "a cut file was taken for whole: " << verlauf(p);
        EXPECT_TRUE(f->enthaelt(name)) << f->alles();
        EXPECT_TRUE(f->enthaelt(QStringLiteral("Zeile "))) << f->alles();
        // At a line end the reason is the end of the file, or the block
        // that found itself incomplete.
        if (s.grenze) {
            EXPECT_TRUE(f->enthaelt(QStringLiteral("Unerwartetes Dateiende")) ||
                        f->enthaelt(QStringLiteral("fehlerhaft")))
                << f->alles();
        }
        EXPECT_EQ(f->knoepfe, QStringList{QStringLiteral("OK")});
        ASSERT_TRUE(gleich(dokumentstand(), vorher)) << "the open document changed";
        EXPECT_EQ(dokumentname, datei);
        EXPECT_FALSE(allesgesichert());
        EXPECT_EQ(dateiliste[0], oben);
        EXPECT_FALSE(dokumentwirdgelesen);
        QFile::remove(name);
    }
}

TEST_F(DokumentLesePruefung, LineEndsOfEitherKindReadTheSameDocument)
{
    reichesdokument();
    const QByteArray ganz = dokumentstand();
    QByteArray nurlf = ganz;
    nurlf.replace("\r\n", "\n");
    QByteArray gemischt;
    int i = 0;
    for (const QByteArray& z : ganz.split('\n'))
        if (!z.isEmpty())
            gemischt += (i++ % 2 ? z.chopped(1) + "\n" : z + "\n");
    const std::pair<const char*, QByteArray> faelle[] = {
        {"LF only", nurlf},
        {"CR LF and LF mixed", gemischt},
    };
    befehl(kNeu);
    int nr = 0;
    for (const auto& [wie, daten] : faelle) {
        SCOPED_TRACE(wie);
        const QString name = datei_mit(QStringLiteral("enden%1.kzq").arg(nr++), daten);
        const Protokoll p = befehl(kOeffnen, name);
        EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
        EXPECT_EQ(dokumentname, name);
        EXPECT_TRUE(gleich(dokumentstand(), ganz));
        befehl(kNeu);
    }
}

// --- Lines no block knows --------------------------------------------------------------------

TEST_F(DokumentLesePruefung, ALineNoBlockKnowsIsNeverReadIntoTheDocument)
{
    // A stray line put between two blocks, or behind the last one, puts
    // every later value one line off. The file must be refused, never read
    // with its values shifted.
    const QByteArray ganz = dokumentstand();
    const std::vector<Zeilenblock> bloecke = zeilenbloecke();
    ASSERT_TRUE(gleich(zusammen("QUOR-Dtszv 51", bloecke), ganz));
    befehl(kOeffnen, datei);
    const QByteArray vorher = dokumentstand();

    const QByteArray fremdzeilen[] = {"5", "Unbekannter Block 4711"};
    int nr = 0, refused = 0, taken = 0;
    for (size_t i = 0; i <= bloecke.size(); ++i) {
        if (i < bloecke.size() && bloecke[i].zeilen == 0)
            continue;
        for (const QByteArray& fremd : fremdzeilen) {
            std::vector<Zeilenblock> b = bloecke;
            b.insert(b.begin() + qsizetype(i), Zeilenblock{0, QStringLiteral("fremd"), 0, false, fremd + "\r\n", 1});
            const std::string wo = i < bloecke.size()
                                       ? "before " + std::to_string(bloecke[i].nr) + " " + bloecke[i].was.toStdString()
                                       : std::string("after the last block");
            SCOPED_TRACE("\"" + fremd.toStdString() + "\" " + wo);
            const QString name = datei_mit(QStringLiteral("fremd%1.kzq").arg(nr++), zusammen("QUOR-Dtszv 51", b));
            const Protokoll p = befehl(kOeffnen, name);
            if (box(p, QStringLiteral("Fehler"))) {
                ++refused;
                EXPECT_TRUE(gleich(dokumentstand(), vorher)) << "the open document changed";
                EXPECT_EQ(dokumentname, datei);
            } else {
                ++taken;
                // Taken: then only as the document it stood in.
                EXPECT_TRUE(gleich(dokumentstand(), vorher)) << "a file one line off was read: " << verlauf(p);
                befehl(kOeffnen, datei);
            }
            QFile::remove(name);
        }
    }
    EXPECT_GT(refused, 0);
    (void)taken;
}

// --- Limits ------------------------------------------------------------------------------------

TEST_F(DokumentLesePruefung, GaugesBeyondTheBoxFigureAreReportedAndTheRestOfTheFileIsReadInStep)
{
    const int n = maximalwert(QStringLiteral("Anzahl Mehrfachpegel = "));
    ASSERT_GT(n, 0);
    ASSERT_GT(anzmehrfachpegel, 0) << "the demo holds a gauge";
    dokumentstand();
    const std::vector<Zeilenblock> bloecke = zeilenbloecke();
    const QByteArray pegel = satzblock(Satzart::Pegel, 1);
    ASSERT_TRUE(zeilenmitnummer(bloecke, 15).startsWith(QByteArray::number(anzmehrfachpegel) + "\r\n" + pegel));
    auto mit = [&](int k) {
        return zusammen("QUOR-Dtszv 51", ersetzt(bloecke, 15, 15, QByteArray::number(k) + "\r\n" + pegel.repeated(k)));
    };

    befehl(kNeu);
    const QByteArray genau = mit(n);
    const QString voll = datei_mit(QStringLiteral("pegel_voll.kzq"), genau);
    Protokoll p = befehl(kOeffnen, voll);
    EXPECT_TRUE(p.size() == 1u) << "the gauges the box states are read without a word: " << verlauf(p);
    EXPECT_EQ(anzmehrfachpegel, n);
    EXPECT_TRUE(gleich(dokumentstand(), genau));

    for (const int mehr : {1, 3}) {
        SCOPED_TRACE(std::to_string(mehr) + " gauges too many");
        befehl(kNeu);
        const QString ueber = datei_mit(QStringLiteral("pegel_%1.kzq").arg(mehr), mit(n + mehr));
        p = befehl(kOeffnen, ueber);
        const Gezeigt* f = box(p, QStringLiteral("Fehler"));
        ASSERT_NE(f, nullptr) << verlauf(p);
        EXPECT_TRUE(f->enthaelt(QStringLiteral("Mehrfachpegel können nicht vollständig geladen werden !")))
            << f->alles();
        EXPECT_EQ(f->knoepfe, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(anzmehrfachpegel, n);
        // The surplus went into the last gauge and the reading went on in
        // step: all that follows the gauges is as in the file.
        EXPECT_TRUE(gleich(dokumentstand(), genau));
        EXPECT_EQ(maximalwert(QStringLiteral("Anzahl Mehrfachpegel = ")), n);
    }
}

TEST_F(DokumentLesePruefung, ProfilesProbingsAndTablesBeyondTheirLimitsAreRefusedInTheProgramsWords)
{
    const int profile = maximalwert(QStringLiteral("Anzahl Bohrprofile = "));
    const int sondierungen = maximalwert(QStringLiteral("Anzahl Rammsondierungen = "));
    ASSERT_EQ(profile, kMaxBohrprofile);
    ASSERT_EQ(sondierungen, kMaxRammsondierungen);
    ASSERT_GT(anzbohrprofile, 0);
    ASSERT_GT(anzrammsondierungen, 0);
    if (satzanzahl(Satzart::Tabellen) == 0) {
        korpus::Zufall z(5);
        korpus::tabellen(z);
    }
    ASSERT_GT(satzanzahl(Satzart::Tabellen), 0);
    dokumentstand();
    const std::vector<Zeilenblock> bloecke = zeilenbloecke();

    // The count lines keep what follows the count (the zones' texts).
    const QByteArray pz = ersteZeile(zeilenmitnummer(bloecke, 56));
    const QByteArray sz = ersteZeile(zeilenmitnummer(bloecke, 58));
    ASSERT_TRUE(pz.startsWith(QByteArray::number(anzbohrprofile) + " \t")) << pz.toStdString();
    ASSERT_TRUE(sz.startsWith(QByteArray::number(anzrammsondierungen) + "\t")) << sz.toStdString();
    const QByteArray pblock = satzblock(Satzart::Profile, 1), pblock2 = satzblock(Satzart::Profile, 1, true);
    const QByteArray sblock = satzblock(Satzart::Rammsondierungen, 1), tblock = satzblock(Satzart::Tabellen, 1);

    auto profile_k = [&](int k) {
        auto b = ersetzt(bloecke, 56, 57, QByteArray::number(k) + pz.mid(pz.indexOf(' ')) + "\r\n" + pblock.repeated(k));
        return zusammen("QUOR-Dtszv 51", ersetzt(b, 62, 62, pblock2.repeated(k)));
    };
    auto sondierungen_k = [&](int k) {
        return zusammen("QUOR-Dtszv 51", ersetzt(bloecke, 58, 59, QByteArray::number(k) + sz.mid(sz.indexOf('\t')) +
                                                                       "\r\n" + sblock.repeated(k)));
    };
    auto tabellen_k = [&](int k) {
        return zusammen("QUOR-Dtszv 51", ersetzt(bloecke, 133, 133, QByteArray::number(k) + "\r\n" + tblock.repeated(k)));
    };
    struct Fall {
        const char* art;
        int grenze;
        std::function<QByteArray(int)> datei;
        std::function<int()> anzahl;
        QString meldung;
    };
    const Fall faelle[] = {
        {"profiles", profile, profile_k, [] { return anzbohrprofile; }, QStringLiteral("Zu viele Bohrprofile !!")},
        {"probings", sondierungen, sondierungen_k, [] { return anzrammsondierungen; },
         QStringLiteral("Zu viele Rammsondierungen !!")},
        {"tables", kMaxTabellen, tabellen_k, [] { return satzanzahl(Satzart::Tabellen); },
         QStringLiteral("Zu viele Tabellen !")},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        // Exactly at the limit: read whole, and saved again the same.
        befehl(kNeu);
        const QByteArray genau = f.datei(f.grenze);
        const QString voll = datei_mit(QStringLiteral("grenze%1.kzq").arg(nr++), genau);
        Protokoll p = befehl(kOeffnen, voll);
        EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
        EXPECT_EQ(f.anzahl(), f.grenze);
        // (Copies of one profile stand at one place; the layout moves them
        // apart.)
        if (std::string(f.art) != "profiles") {
            EXPECT_TRUE(gleich(dokumentstand(), genau));
        }
        EXPECT_TRUE(allesgesichert());

        // One more: the program's message, and the open document stays.
        blatthoehesetzen(613);
        const QByteArray vorher = dokumentstand();
        const QString ueber = datei_mit(QStringLiteral("ueber%1.kzq").arg(nr++), f.datei(f.grenze + 1));
        p = befehl(kOeffnen, ueber);
        const Gezeigt* m = box(p, QStringLiteral("Fehler"));
        ASSERT_NE(m, nullptr) << verlauf(p);
        EXPECT_TRUE(m->enthaelt(f.meldung)) << m->alles();
        EXPECT_EQ(m->knoepfe, QStringList{QStringLiteral("OK")});
        // Either the open document stays, or the part read up to the limit
        // does; that part is not the file, so it never takes its name: a
        // save must not cut the file down to what was read.
        if (dokumentname == voll) {
            EXPECT_TRUE(gleich(dokumentstand(), vorher));
            EXPECT_FALSE(allesgesichert());
        } else {
            EXPECT_EQ(f.anzahl(), f.grenze);
            EXPECT_NE(dokumentname, ueber);
        }
        const QByteArray dateiinhalt = lies(ueber);
        befehl(kSpeichern); // a file dialog, if one comes, is cancelled
        EXPECT_TRUE(gleich(lies(ueber), dateiinhalt)) << "the file beyond the limit was written over";
    }
}

// --- Older releases, other programs, one profile ------------------------------------------------

TEST_F(DokumentLesePruefung, FilesOfTheLastReleasesWithoutTheNewestBlocksAreReadWithTheirDefaults)
{
    // Written by hand from today's blocks: a file of version v holds every
    // row of version v and nothing else.
    befehl(kNeu);
    const std::vector<Zeilenblock> leer = zeilenbloecke();
    befehl(kOeffnen, datei);
    reichesdokument();
    const std::vector<Zeilenblock> bloecke = zeilenbloecke();
    ASSERT_EQ(leer.size(), bloecke.size());
    for (int v = 51; v >= 47; --v) {
        SCOPED_TRACE("version " + std::to_string(v));
        std::vector<Zeilenblock> alt;
        for (const Zeilenblock& b : bloecke)
            if (b.abversion <= v)
                alt.push_back(b);
        const QString name =
            datei_mit(QStringLiteral("v%1.kzq").arg(v), zusammen("QUOR-Dtszv " + QByteArray::number(v), alt));
        befehl(kNeu);
        const Protokoll p = befehl(kOeffnen, name);
        EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
        EXPECT_EQ(datensatzversion, v);
        EXPECT_EQ(dokumentname, name);
        dokumentstand();
        const std::vector<Zeilenblock> gelesen = zeilenbloecke();
        ASSERT_EQ(gelesen.size(), bloecke.size());
        for (size_t i = 0; i < bloecke.size(); ++i) {
            SCOPED_TRACE(std::to_string(bloecke[i].nr) + " " + bloecke[i].was.toStdString());
            if (bloecke[i].abversion <= v)
                EXPECT_TRUE(gleich(gelesen[i].bytes, bloecke[i].bytes)) << "a row of the file was not kept";
            else
                EXPECT_TRUE(gleich(gelesen[i].bytes, leer[i].bytes)) << "a row the file lacks is not as new";
        }
    }
}

// The CPTs of the document open before are still there after a data set
// of another program, which holds none.
TEST_F(DokumentLesePruefung, ADataSetOfAnotherProgramEndsAfterTheProbingsAndAsksAboutTheSepData)
{
    reichesdokument();
    const std::vector<Zeilenblock> bloecke = zeilenbloecke();
    ASSERT_GT(drucksondierung->cptct, 0);
    ASSERT_GT(schichtpolygone->getanzschichtpolygone(), 0);
    std::vector<Zeilenblock> teil;
    for (const Zeilenblock& b : bloecke) {
        teil.push_back(b);
        if (b.fremdende)
            break;
    }
    ASSERT_LT(teil.size(), bloecke.size());
    ASSERT_EQ(teil.back().nr, 59);
    const int profile = anzbohrprofile, sondierungen = anzrammsondierungen;
    const QByteArray satzzeilen = zeilenmitnummer(bloecke, 56) + zeilenmitnummer(bloecke, 57) +
                                  zeilenmitnummer(bloecke, 58) + zeilenmitnummer(bloecke, 59);
    const QString name = datei_mit(QStringLiteral("fremd.kzq"), zusammen("SVQUOR-Dtszv 51", teil));

    // The data set brings no legends, CPTs or layer polygons: opened, the
    // document has none; appended, the open document keeps its own.
    for (const bool anhaengen : {false, true}) {
        SCOPED_TRACE(anhaengen ? "appended" : "opened");
        befehl(kOeffnen, datei);
        ASSERT_TRUE(allesgesichert());
        // The demo shows every legend and the chart, colours its CPTs by qc
        // and holds CPTs and a layer polygon.
        const struct {
            const char* was;
            const tlegendenrechteck* legende;
        } legenden[] = {{"probing legend", lrslegende},
                        {"CPT legend", cptlegende},
                        {"friction-ratio legend", rflegende},
                        {"soil identification diagram", bodenindex}};
        for (const auto& l : legenden)
            ASSERT_EQ(l.legende->mitlegende, JA) << l.was;
        ASSERT_EQ(cptlegende->cptfarbig, JA);
        ASSERT_GT(drucksondierung->cptct, 0);
        ASSERT_GT(schichtpolygone->getanzschichtpolygone(), 0);
        const int cpts = drucksondierung->cptct, polygone = schichtpolygone->getanzschichtpolygone();
        const int profilevorher = anhaengen ? anzbohrprofile : 0;
        const int sondierungenvorher = anhaengen ? anzrammsondierungen : 0;

        // The file dialog, then the question about the SEP data, left with
        // "Abbruch".
        Protokoll p;
        dateiwahl(&p, name);
        antworten(&p, QStringLiteral("Abbruch"));
        hclientfenster->sendCommand(anhaengen ? kHinzuladen : kOeffnen);
        platform::clearResponders();
        ASSERT_EQ(p.size(), 2u) << verlauf(p);
        EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Alle SEP-Daten interpretieren"))) << p[1].alles();
        EXPECT_EQ(p[1].knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbruch")}));
        EXPECT_EQ(dokumentname, anhaengen ? datei : name);
        EXPECT_EQ(anzbohrprofile, profilevorher + profile);
        EXPECT_EQ(anzrammsondierungen, sondierungenvorher + sondierungen);
        // (The soil identification diagram starts afresh at every read,
        // appended or not.)
        for (const auto& l : legenden)
            if (!anhaengen || l.legende != bodenindex)
                EXPECT_EQ(l.legende->mitlegende, anhaengen ? JA : NEIN) << l.was;
        EXPECT_EQ(cptlegende->cptfarbig, anhaengen ? JA : NEIN);
        EXPECT_EQ(drucksondierung->cptct, anhaengen ? cpts : 0);
        EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), anhaengen ? polygone : 0);
        dokumentstand();
        if (!anhaengen) {
            const std::vector<Zeilenblock> gelesen = zeilenbloecke();
            EXPECT_TRUE(gleich(zeilenmitnummer(gelesen, 56) + zeilenmitnummer(gelesen, 57) +
                                   zeilenmitnummer(gelesen, 58) + zeilenmitnummer(gelesen, 59),
                               satzzeilen));
        }
    }
}

TEST_F(DokumentLesePruefung, AOneProfileFileOpensAsThatProfileWithoutProbingsOrGauges)
{
    reichesdokument();
    ASSERT_GT(anzbohrprofile, 1);
    ASSERT_GT(anzrammsondierungen, 0);
    ASSERT_GT(anzmehrfachpegel, 0);
    const int letztes = anzbohrprofile;
    const QString bez = bohrprofile[letztes]->bez;
    const QByteArray einer = dokumentbytes(true, letztes);
    ASSERT_TRUE(einer.contains("\r\n1    :QUOR-Datum 05.12.2000 Anzahl Bohrungen\r\n"));
    const QString name = datei_mit(QStringLiteral("einprofil.kzq"), einer);
    befehl(kNeu);
    const Protokoll p = befehl(kOeffnen, name);
    EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
    EXPECT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, bez);
    EXPECT_EQ(anzrammsondierungen, 0);
    EXPECT_EQ(anzmehrfachpegel, 0);
    // Before the layout places the one profile anew.
    EXPECT_TRUE(gleich(dokumentbytes(true, 1), einer)) << "the profile and the rest of the document came back";
}

// --- Texts ----------------------------------------------------------------------------------------

TEST_F(DokumentLesePruefung, LongTextsAndEveryWindowsCharacterComeBackAndOtherCharactersKeepTheFileInStep)
{
    const QString fenster = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡¢£¤¥¦§¨©ª«¬®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉ"
                                           "ÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ");
    QString lang;
    while (lang.size() < 5000)
        lang += fenster + QStringLiteral(" # 5 ");
    const QString ausserhalb = QStringLiteral("Ω ≈ 中文 😀 ł ő");

    const QString ziel = ordner + QStringLiteral("texte.kzq");
    textvorhoehen = lang;
    const QByteArray mitlang = dokumentstand();
    befehl(kSpeichernunter, ziel);
    ASSERT_TRUE(gleich(lies(ziel), mitlang));
    EXPECT_TRUE(lies(ziel).contains("\r\n\x80\x82\x83\x84\x85")) << "the text is held in the Windows code page";
    befehl(kNeu);
    Protokoll p = befehl(kOeffnen, ziel);
    EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
    EXPECT_EQ(textvorhoehen.size(), lang.size());
    EXPECT_TRUE(textvorhoehen == lang) << "a long text of the Windows code page did not come back";
    EXPECT_TRUE(gleich(dokumentstand(), mitlang));

    // Characters the code page lacks: the file keeps its lines, and what
    // comes back is saved the same way again.
    const int zeilen = int(mitlang.count('\n'));
    for (const QString& t : {ausserhalb, QStringLiteral("zwei\r\nZeilen"), QStringLiteral("mit\tTab")}) {
        SCOPED_TRACE(t.toStdString());
        befehl(kOeffnen, ziel);
        textvorhoehen = t;
        const QString z2 = ordner + QStringLiteral("texte2.kzq");
        p = befehl(kSpeichernunter, z2);
        EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
        const QByteArray geschrieben = lies(z2);
        EXPECT_EQ(int(geschrieben.count('\n')), zeilen) << "the file gained or lost lines";
        befehl(kNeu);
        p = befehl(kOeffnen, z2);
        EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
        EXPECT_EQ(dokumentname, z2);
        EXPECT_TRUE(gleich(dokumentstand(), geschrieben)) << "the text read back is not the text written";
        EXPECT_FALSE(textvorhoehen.isEmpty());
        if (t == ausserhalb) {
            EXPECT_TRUE(textvorhoehen.startsWith(QStringLiteral("? ")) || textvorhoehen.startsWith(QStringLiteral("Ω ")))
                << textvorhoehen.toStdString();
            EXPECT_TRUE(textvorhoehen.endsWith(QStringLiteral(" ? ?")) || textvorhoehen.endsWith(QStringLiteral(" ł ő")))
                << textvorhoehen.toStdString();
        }
    }
}

// --- Reset -------------------------------------------------------------------------------------------

TEST_F(DokumentLesePruefung, NewAfterAFullDocumentLeavesNoRecordRodCptOrPolygonOfIt)
{
    // What "Neu" gives in a program that never held a document.
    programmabbauen();
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({});
    ASSERT_TRUE(keindokument);
    befehl(kNeu);
    ASSERT_FALSE(keindokument);
    dokumentstand();
    const std::vector<Zeilenblock> frisch = zeilenbloecke();
    programmabbauen();

    // A full document from its file, then "Neu". The document-wide
    // settings and the legends stay as they were; the records, the rods,
    // the CPTs, the layer polygons and the tables go.
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({datei});
    reichesdokument();
    ASSERT_GT(anzbohrprofile, 0);
    ASSERT_GT(anzrammsondierungen, 0);
    ASSERT_GT(anzmehrfachpegel, 0);
    const QString voll = ordner + QStringLiteral("voll.kzq");
    befehl(kSpeichernunter, voll);
    befehl(kOeffnen, voll);
    ASSERT_EQ(dokumentname, voll);
    befehl(kNeu);
    EXPECT_TRUE(allesgesichert());
    EXPECT_EQ(dokumentname, voll) << "with a document open, \"Neu\" keeps its name";
    dokumentstand();
    const std::vector<Zeilenblock> neu = zeilenbloecke();
    ASSERT_EQ(neu.size(), frisch.size());
    for (size_t i = 0; i < neu.size(); ++i) {
        SCOPED_TRACE(std::to_string(neu[i].nr) + " " + neu[i].was.toStdString());
        switch (neu[i].nr) {
        case 15: case 57: case 59: case 62: case 105: case 114: case 115: case 133:
            EXPECT_TRUE(gleich(neu[i].bytes, frisch[i].bytes)) << "left over from the full document";
            break;
        case 56: case 58:
            EXPECT_TRUE(neu[i].bytes.startsWith("0")) << neu[i].bytes.left(40).toStdString();
            break;
        default:
            break;
        }
    }
    for (int n = 1; n <= kProfileMax; ++n)
        if (bohrprofile[n]) {
            EXPECT_EQ(bohrprofile[n]->schct, 0) << n;
            EXPECT_EQ(bohrprofile[n]->txtct1, 0) << n;
        }
}

// --- The "Maximalwerte" box ----------------------------------------------------------------------------

TEST_F(DokumentLesePruefung, MaximalwerteBoxIsPlacedAsDescribedAndChangesNothing)
{
    blatthoehesetzen(614);
    const QByteArray vorher = dokumentstand();
    const bool gesichert = allesgesichert();
    std::vector<std::pair<int, int>> lagen;
    QStringList texte;
    QString ok;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        int knopf = 0;
        for (int i = 1; i <= mydiajobu->getanza(); ++i) {
            const auto& c = mydiajobu->control(i);
            if (c.art == 1) {
                texte << c.stri;
                lagen.push_back({c.x, c.y});
            }
            if (c.art == 8) {
                ok = c.stri;
                lagen.push_back({c.x, c.y});
                knopf = 100 + i;
            }
        }
        d.pressEscape();
        (void)knopf;
        return 0;
    });
    hclientfenster->sendCommand(kMaximalwerte);
    platform::clearResponders();
    const std::vector<std::pair<int, int>> soll = {{0, 0},   {0, 28},  {0, 48},  {0, 68}, {0, 96},
                                                   {0, 116}, {0, 144}, {0, 172}, {0, 200}};
    ASSERT_EQ(lagen.size(), soll.size() + 1) << texte.join(u'/').toStdString();
    for (size_t i = 0; i < soll.size(); ++i)
        EXPECT_EQ(lagen[i], soll[i]) << texte[qsizetype(i)].toStdString();
    EXPECT_EQ(lagen.back().second, 236);
    EXPECT_EQ(ok, QStringLiteral("&OK         "));
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(allesgesichert(), gesichert);
    // The box took no undo step: undo takes back the change before it.
    befehl(kRueckgaengig);
    EXPECT_FALSE(gleich(dokumentstand(), vorher));
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
}

} // namespace
