// CPT readings read in as a user meets it through the CPT command (309) and
// its menu, looked at from outside: which files count as logger files, the
// channel markers of the logger's data lines, a logger import as one
// editing step that is undone, redone, saved and opened again, the
// deepest-depth question with a depth that rounds in the box, the diagram
// switches of a CPT that already has readings, a file another program holds
// locked; and the CPT lines of the settings file that hold no
// number where a number belongs.
#include "app/befehl.h"
#include "app/shell.h"
#include "cpt/asciilesen.h"
#include "cpt/cptdialoge.h"
#include "cpt/cptimport.h"
#include "cpt/drucksondierung.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace
{

using cpttest::datei;
using cpttest::kMenue;
using cpttest::kWahl;
using cpttest::Lesung;
using cpttest::s;
using cpttest::zeilen;
using platform::TemplateDialog;

constexpr int kRueckgaengig = 201;
constexpr int kWiederholen = 202;
constexpr int kOeffnen = 102;
constexpr int kSpeichernunter = 105;

const QString kEinlesen = QStringLiteral("Me&sswerte einlesen");

/// The readings of c (1..anzwerte) as depth, qc, fs.
std::vector<Lesung> lesungen(const cpt& c)
{
    std::vector<Lesung> v;
    for (int i = 1; i <= c.anzwerte; ++i)
        v.push_back({c.tiefe[size_t(i)], c.druck[size_t(i)], c.reib[size_t(i)]});
    return v;
}

::testing::AssertionResult gleich(const std::vector<Lesung>& ist, const std::vector<Lesung>& soll)
{
    if (ist.size() != soll.size())
        return ::testing::AssertionFailure() << ist.size() << " readings instead of " << soll.size();
    for (size_t i = 0; i < ist.size(); ++i)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(ist[i][k] - soll[i][k]) > 1e-6f * std::max(1.0f, std::abs(soll[i][k])))
                return ::testing::AssertionFailure() << "reading " << i + 1 << " value " << k << " is " << ist[i][k]
                                                     << " instead of " << soll[i][k];
    return ::testing::AssertionSuccess();
}

const std::vector<Lesung> kAlt = {{0.5f, 1.5f, 0.01f}, {1.0f, 2.5f, 0.02f}, {1.5f, 3.5f, 0.03f}};

class CptImportZweit : public cpttest::CptFall
{
  protected:
    void SetUp() override
    {
        CptFall::SetUp();
        asciiformzuruecksetzen();
    }
    void TearDown() override
    {
        CptFall::TearDown();
        asciiformzuruecksetzen();
    }

    /// Runs the import of CPT `bez` on `pfad`; `danach` queues the answers
    /// after the file dialog.
    void einlesen(const QString& bez, const QString& pfad, const std::function<void()>& danach)
    {
        zummenue(bez, kEinlesen);
        a.datei(pfad);
        danach();
        hinaus();
        laufen();
        platform::clearResponders();
    }

    /// Saves the document under a name of its own and opens it again.
    void speichernundoeffnen()
    {
        const QString dok = ordner + QStringLiteral("/dokument.kzq");
        a.datei(dok);
        befehlausfuehren(kSpeichernunter);
        ASSERT_TRUE(QFileInfo(dok).isFile()) << a.alles();
        datengesichert = true;
        a.datei(dok);
        befehlausfuehren(kOeffnen);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
    }
};

/// The next request after the file dialog: the logger question is left
/// with its third button ("Abbruch"), the form "ASCII lesen" with its
/// "Abbruch". `was` tells which came ("Frage" or "Formular") and, for the
/// question, its title, text and buttons.
void frageoderform(QString* was)
{
    platform::queueResponder([was](platform::ModalRequest& r) {
        if (r.kind == platform::ModalKind::TemplateDialog && r.object &&
            static_cast<TemplateDialog*>(r.object)->title() == QStringLiteral("ASCII lesen")) {
            auto& f = *static_cast<TemplateDialog*>(r.object);
            *was = QStringLiteral("Formular ") + f.title();
            f.click(idAsciiAbbruch);
            return 0;
        }
        QStringList k;
        for (const QString& b : r.buttons)
            k << lesbar(b);
        *was = QStringLiteral("Frage ") + r.title + QStringLiteral(": ") + zeilen(r.text) + QStringLiteral(" [") +
               k.join(QLatin1Char(',')) + QStringLiteral("]");
        return 3;
    });
}

} // namespace

// ---------------------------------------------------------------------------
// Logger files

// Only a line that is the header once blanks and TABs around it are gone
// makes the file a logger file and brings the question; a header in other
// letters, with more text on its line or without its blank goes to the form
// like any text file. Cancelled either way, the CPT and the document stay
// as they were.
TEST_F(CptImportZweit, OnlyTheExactHeaderLineAsksForTheLoggerFormat)
{
    const QString frage = QStringLiteral("Frage Bestätigen: Das íst vermutlich eine direkt lesbare Datei der Firma "
                                         "XYZ|Soll jetzt versucht werden direkt zu lesen ? [ja,nein,Abbruch]");
    const QString form = QStringLiteral("Formular ASCII lesen");
    struct Fall {
        const char* name;
        QByteArray kopf;
        QString soll;
    };
    const std::vector<Fall> faelle = {
        {"as written", "<GORILLA! header>", frage},
        {"TABs and blanks around it", "\t  <GORILLA! header> \t", frage},
        {"small letters", "<gorilla! header>", form},
        {"more text after it", "<GORILLA! header> V2", form},
        {"more text before it", "Datei <GORILLA! header>", form},
        {"without its blank", "<GORILLA!header>", form},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        a = cpttest::Lauf{};
        cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
        c.szt = 6.0f;
        const QString pfad = datei(ordner, QStringLiteral("kopf.dat"),
                                   "Messung 12\r\n" + f.kopf + "\r\n[DATA]\r\n*D:0.5#1:12#2:0.02\r\n");
        QString was;
        einlesen(QStringLiteral("DS 1"), pfad, [&was] { frageoderform(&was); });
        EXPECT_EQ(s(was), s(f.soll));
        EXPECT_TRUE(gleich(lesungen(*drucksondierung->slot(1)), kAlt));
        EXPECT_FLOAT_EQ(drucksondierung->slot(1)->szt, 6.0f);
        EXPECT_TRUE(datengesichert);
    }
}

// The text after a channel's marker: the first marker of the channel counts;
// a number may start with its point and ends at the first character that
// belongs to no plain decimal (an exponent, a blank); a marker of another
// channel whose number only starts with the same digit is not the marker.
TEST_F(CptImportZweit, TextAfterTheMarkerOfAChannel)
{
    struct Fall {
        const char* zeile;
        int kanal;
        const char* soll;
    };
    const std::vector<Fall> faelle = {
        {"*D:1#1:3#1:4#2:5", 1, "3"},   {"*D:1#1:.5#2:5", 1, ".5"},       {"*D:1#11:3#2:5", 1, ""},
        {"*D:1#1: 3#2:5", 1, ""},       {"*D:1#1:1e3#2:5", 1, "1"},       {"*D:1#1:3#12:7#2:5", 2, "5"},
        {"*D:1#1:3#2:", 2, ""},         {"*D:1#1:3#2:5x", 2, "5"},        {"#1:7", 1, "7"},
        {"*D:1#1:3#21:4", 2, ""},       {"*D:1#1:4.25#2:0.5;", 1, "4.25"}, {"*D:1#1:3#2:0.041", 3, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(messwertnachkennung(QString::fromLatin1(f.zeile), f.kanal), QString::fromLatin1(f.soll))
            << f.zeile << " channel " << f.kanal;
}

// A logger import with a qc that starts with its point, one with an
// exponent (read to the "e") and one with a blank after the marker (passed
// over). The box names the deepest depth rounded to two decimals, "ja"
// takes the depth itself; the qc diagram switched off stays off. The import
// marks the document unsaved, is one step that undo takes back whole (the
// depth too) and redo repeats, and the readings are kept when the document
// is saved and opened again.
TEST_F(CptImportZweit, LoggerImportIsOneStepThatTheDocumentKeeps)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
    c.szt = 3.0f;
    c.mitspitzendruck = kCptNein;
    const QString pfad = datei(ordner, QStringLiteral("logger.dat"),
                               "<GORILLA! header>\r\n"
                               "[DATA]\r\n"
                               "*D:0.25#1:.5#2:0.01\r\n"
                               "*D:9,999#1:1e3#2:0.02\r\n"
                               "*D:5.0#1: 3#2:0.02\r\n"
                               "*D:4.0#1:2#2:0.015 \r\n");
    einlesen(QStringLiteral("DS 1"), pfad, [this] {
        a.box(QStringLiteral("ja"));
        a.box(QStringLiteral("ja"));
    });
    const std::vector<Lesung> neu = {{0.25f, 0.5f, 0.01f}, {4.0f, 2.0f, 0.015f}, {9.999f, 1.0f, 0.02f}};
    ASSERT_TRUE(gleich(lesungen(*drucksondierung->slot(1)), neu)) << a.alles();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 2u) << a.alles();
    EXPECT_EQ(b[1].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(b[1].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_EQ(b[1].text, QStringLiteral("3 Messwerte gelesen|Maximale Tiefe = 10.00|als neue Tiefe übernehmen ?"));
    EXPECT_FLOAT_EQ(drucksondierung->slot(1)->szt, 9.999f);
    EXPECT_EQ(drucksondierung->slot(1)->mitspitzendruck, kCptNein);
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(kRueckgaengig);
    ASSERT_TRUE(drucksondierung->slot(1));
    EXPECT_TRUE(gleich(lesungen(*drucksondierung->slot(1)), kAlt));
    EXPECT_FLOAT_EQ(drucksondierung->slot(1)->szt, 3.0f);
    befehlausfuehren(kWiederholen);
    ASSERT_TRUE(drucksondierung->slot(1));
    EXPECT_TRUE(gleich(lesungen(*drucksondierung->slot(1)), neu));
    EXPECT_FLOAT_EQ(drucksondierung->slot(1)->szt, 9.999f);

    speichernundoeffnen();
    ASSERT_TRUE(drucksondierung->slot(1));
    EXPECT_TRUE(gleich(lesungen(*drucksondierung->slot(1)), neu));
    EXPECT_FLOAT_EQ(drucksondierung->slot(1)->szt, 9.999f);
    EXPECT_EQ(drucksondierung->slot(1)->mitspitzendruck, kCptNein);
}

// The data section starts only at a line that reads "[DATA]" as written;
// with "[data]" or "DATA" the file holds no data: after "ja" nothing more is
// said, and the CPT, its depth and the document stay as they were.
TEST_F(CptImportZweit, DataSectionInOtherLettersIsNone)
{
    for (const char* kopf : {"[data]", "DATA", "[ DATA ]"}) {
        SCOPED_TRACE(kopf);
        a = cpttest::Lauf{};
        cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
        c.szt = 6.0f;
        const QString pfad = datei(ordner, QStringLiteral("ohne.dat"),
                                   QByteArray("<GORILLA! header>\r\n") + kopf + "\r\n*D:0.5#1:12#2:0.02\r\n");
        einlesen(QStringLiteral("DS 1"), pfad, [this] { a.box(QStringLiteral("ja")); });
        EXPECT_EQ(a.boxen().size(), 1u) << a.alles();
        EXPECT_TRUE(gleich(lesungen(*drucksondierung->slot(1)), kAlt));
        EXPECT_FLOAT_EQ(drucksondierung->slot(1)->szt, 6.0f);
        EXPECT_TRUE(datengesichert);
    }
}

// ---------------------------------------------------------------------------
// Delimited files

// Into a CPT that has readings, a file read without fs: the readings are
// replaced (fs 0), the qc diagram is switched on, and the fs and Es
// diagrams keep their switches (only a CPT without readings takes them from
// the form). A qc that its factor carries beyond what a reading holds is
// passed over with its line. The box names the deepest depth rounded to two
// decimals and "ja" takes the depth itself.
TEST_F(CptImportZweit, FileWithoutFsIntoACptWithReadings)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
    c.szt = 3.0f;
    c.mitspitzendruck = kCptNein;
    c.mitreibung = kCptJa;
    c.mites = kCptJa;
    c.mitporenwasserdruck = kCptNein;
    const QString pfad =
        datei(ordner, QStringLiteral("ohnefs.txt"), "0.5 0.2 0.01\n9.999 0.3 0.02\n2.0 3.0e38 0.01\n");
    einlesen(QStringLiteral("DS 1"), pfad, [this] {
        platform::queueResponder([](platform::ModalRequest& r) {
            auto& f = *static_cast<TemplateDialog*>(r.object);
            if (f.isChecked(idAsciiMantel))
                f.click(idAsciiMantel);
            f.click(idAsciiLeerzeichen);
            EXPECT_TRUE(f.typeText(idAsciiFakSpitze, QStringLiteral("10")));
            f.click(idAsciiTest);
            f.click(idAsciiOk);
            return 0;
        });
        a.box(QStringLiteral("ja"));
    });
    cpt& n = *drucksondierung->slot(1);
    EXPECT_TRUE(gleich(lesungen(n), {{0.5f, 2.0f, 0.0f}, {9.999f, 3.0f, 0.0f}})) << a.alles();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].text, QStringLiteral("2 Messwerte und 3 Zeichenketten gelesen|Maximale Tiefe = 10.00|"
                                        "als neue Tiefe übernehmen ?"));
    EXPECT_FLOAT_EQ(n.szt, 9.999f);
    EXPECT_EQ(n.mitspitzendruck, kCptJa);
    EXPECT_EQ(n.mitreibung, kCptJa);
    EXPECT_EQ(n.mites, kCptJa);
    EXPECT_EQ(n.mitporenwasserdruck, kCptNein);
    EXPECT_FALSE(datengesichert);
}

// ---------------------------------------------------------------------------
// Files held by another program

// A file that another program holds locked (an advisory lock, as a logger's
// software may keep on its file) or that may only be read is still read in:
// the user gets the readings and no box about the file being in use.
TEST_F(CptImportZweit, LockedAndReadOnlyFilesAreRead)
{
    const QByteArray inhalt = "<GORILLA! header>\n[DATA]\n*D:0.5#1:12#2:0.02\n*D:1.5#1:14#2:0.03\n";
    for (const bool gesperrt : {true, false}) {
        SCOPED_TRACE(gesperrt ? "locked" : "read only");
        a = cpttest::Lauf{};
        messcpt(1, QStringLiteral("DS 1"), kAlt);
        const QString pfad = datei(ordner, gesperrt ? QStringLiteral("gesperrt.dat") : QStringLiteral("nurlesen.dat"),
                                   inhalt);
        int fd = -1;
        if (gesperrt) {
            fd = ::open(QFile::encodeName(pfad).constData(), O_RDWR);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        } else {
            ASSERT_TRUE(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        einlesen(QStringLiteral("DS 1"), pfad, [this] {
            a.box(QStringLiteral("ja"));
            a.box(QStringLiteral("nein"));
        });
        if (fd >= 0) {
            ::flock(fd, LOCK_UN);
            ::close(fd);
        }
        for (const Gezeigt& g : a.boxen())
            EXPECT_FALSE(g.text.contains(QStringLiteral("anderen Programm"))) << g.alles();
        EXPECT_TRUE(gleich(lesungen(*drucksondierung->slot(1)), {{0.5f, 12.0f, 0.02f}, {1.5f, 14.0f, 0.03f}}))
            << a.alles();
    }
}

// ---------------------------------------------------------------------------
// The table files and the document

// An Es(Rf) table of three rows and three consistency classes read from
// their files are what the document keeps: saved and opened again, the CPT
// has those rows and the collection those classes, names, bounds and
// colours as read; writing the classes gives the file that was read.
TEST_F(CptImportZweit, TablesReadFromFilesAreKeptByTheDocument)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
    const QString rfe = datei(ordner, QStringLiteral("drei.RFE"),
                              "Kennung rfes f\xfcr Drucksondierung\r\n3\r\n"
                              " 5.00000000000000E-0001  4.00000000000000E+0000\r\n"
                              " 2.00000000000000E+0000  2.50000000000000E+0000\r\n"
                              " 9.00000000000000E+0000  1.25000000000000E+0000\r\n");
    const QByteArray klassen = "QUOR-CU_KONSISTENZ\r\n3\r\n"
                               "weich\r\n 2.50000000000000E+0001\r\n200\r\n10\r\n0\r\n"
                               "steif bis halbfest\r\n 1.00000000000000E+0002\r\n0\r\n128\r\n255\r\n"
                               "fest\r\n 5.00000000000000E+0002\r\n1\r\n2\r\n3\r\n";
    const QString cuko = datei(ordner, QStringLiteral("drei.cuko_vrd"), klassen);
    a.datei(rfe);
    rfesladen(*drucksondierung, c);
    a.datei(cuko);
    EXPECT_TRUE(cukonsistenzladen(*drucksondierung));
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    platform::clearResponders();
    ASSERT_EQ(c.anzrfes, 3);
    ASSERT_EQ(drucksondierung->anz_cu_konsistenz, 3);

    speichernundoeffnen();
    ASSERT_TRUE(drucksondierung->slot(1));
    const cpt& n = *drucksondierung->slot(1);
    ASSERT_EQ(n.anzrfes, 3);
    const float rows[3][2] = {{0.5f, 4.0f}, {2.0f, 2.5f}, {9.0f, 1.25f}};
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(n.bisfaktabrfes[i].bis, rows[i - 1][0]) << i;
        EXPECT_EQ(n.bisfaktabrfes[i].faktor, rows[i - 1][1]) << i;
    }
    tdrucksondierung& d = *drucksondierung;
    ASSERT_EQ(d.anz_cu_konsistenz, 3);
    ASSERT_GE(d.cu_konsistenz.size(), 4u);
    EXPECT_EQ(d.cu_konsistenz[1].txt, QStringLiteral("weich"));
    EXPECT_EQ(d.cu_konsistenz[2].txt, QStringLiteral("steif bis halbfest"));
    EXPECT_EQ(d.cu_konsistenz[3].txt, QStringLiteral("fest"));
    EXPECT_EQ(d.cu_konsistenz[1].cu, 25.0);
    EXPECT_EQ(d.cu_konsistenz[2].cu, 100.0);
    EXPECT_EQ(d.cu_konsistenz[3].cu, 500.0);
    EXPECT_EQ(d.cu_konsistenz[1].myrgb, (rcolor_ext{200, 10, 0}));
    EXPECT_EQ(d.cu_konsistenz[2].myrgb, (rcolor_ext{0, 128, 255}));
    EXPECT_EQ(d.cu_konsistenz[3].myrgb, (rcolor_ext{1, 2, 3}));

    const QString aus = ordner + QStringLiteral("/aus.cuko_vrd");
    a.datei(aus);
    EXPECT_TRUE(cukonsistenzspeichern(d));
    platform::clearResponders();
    EXPECT_EQ(cpttest::lesen(aus), klassen);
}

// ---------------------------------------------------------------------------
// The CPT lines of the settings file

// Lines 5 and 6 of the block where they hold no number: without a TAB or a
// "#" the switch becomes 0 and the captions keep their values (the u caption
// its default); with a TAB and no second TAB the u caption runs to the end
// of the line; with "#" the phi caption is the second field trimmed, empty
// too, while an empty cu field keeps the cu caption. Lines 7 and 8 take their
// three numbers and pass over what follows, and the line after the block is
// the next one read.
TEST_F(CptImportZweit, SettingsLinesWithoutNumbers)
{
    struct Fall {
        const char* name;
        QByteArray zeile5, zeile6;
        quint8 reibungfarbig, esfarbig;
        QString pwdr, phi, cu;
    };
    const QString pwdrstandard = QStringLiteral("Porenwasserdruck [MN/m²]");
    const std::vector<Fall> faelle = {
        {"no numbers, no TAB, no #", "farbig", "bunt", 0, 0, pwdrstandard, QStringLiteral("phi vorher"),
         QStringLiteral("cu vorher")},
        {"empty lines", "", "", 0, 0, pwdrstandard, QStringLiteral("phi vorher"), QStringLiteral("cu vorher")},
        {"one TAB only", "6\tu neu", "5 # phi neu", kCptNein, kCptJa, QStringLiteral("u neu"),
         QStringLiteral("phi neu"), QStringLiteral("cu vorher")},
        {"empty phi field", "5\t\t", "6 #   #  cu neu  # ", kCptJa, kCptNein, QString(), QString(),
         QStringLiteral("cu neu")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tdrucksondierung d;
        d.ueberpwdr = QStringLiteral("u vorher");
        d.ueberphi = QStringLiteral("phi vorher");
        d.uebercu = QStringLiteral("cu vorher");
        d.reibungfarbig = 99;
        d.esfarbig = 98;
        // The two legend blocks that follow, as the program writes them.
        QByteArray legenden;
        {
            const QString name = platform::newTestFolder() + QStringLiteral("/e.alg");
            TextFileWriter w;
            ASSERT_TRUE(w.open(name));
            tdrucksondierung x;
            x.einstsave(w);
            w.writeLine(QStringLiteral("danach"));
            ASSERT_TRUE(w.commit());
            QList<QByteArray> z = cpttest::crlfzeilen(name);
            ASSERT_GT(z.size(), 9);
            legenden = z.mid(8).join("\r\n") + "\r\n";
        }
        TextFileReader r;
        r.openBytes("qc\r\nRf\r\nEs\r\nfs\r\n" + f.zeile5 + "\r\n" + f.zeile6 + "\r\n10 20 30 40\r\n1 2 3 rest\r\n" +
                        legenden,
                    QStringLiteral("alt"));
        d.einstload(r);
        EXPECT_FALSE(r.hasError());
        EXPECT_EQ(r.readLine(), QStringLiteral("danach"));
        EXPECT_EQ(d.ueberspitzendruck, QStringLiteral("qc"));
        EXPECT_EQ(d.uebermantelreibung, QStringLiteral("fs"));
        EXPECT_EQ(d.reibungfarbig, f.reibungfarbig);
        EXPECT_EQ(d.esfarbig, f.esfarbig);
        EXPECT_EQ(d.ueberpwdr, f.pwdr);
        EXPECT_EQ(d.ueberphi, f.phi);
        EXPECT_EQ(d.uebercu, f.cu);
        EXPECT_EQ(d.reibrot, 10);
        EXPECT_EQ(d.reibgruen, 20);
        EXPECT_EQ(d.reibblau, 30);
        EXPECT_EQ(d.esrot, 1);
        EXPECT_EQ(d.esgruen, 2);
        EXPECT_EQ(d.esblau, 3);
    }
}
