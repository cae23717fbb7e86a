// CPT readings in files as other programs leave them, read in through the
// CPT command (309), its menu and the form "ASCII lesen": lone CR and mixed
// line ends, a UTF-8 byte order mark before a header, separators at the end
// of the lines, blank and comment lines; readings out of depth order and
// repeated depths, each keeping its own qc, fs and u; the column lists up
// to column 99; the logger file at exactly 7000 readings; the export read
// back at the edges of what its fields and a single hold (also while the
// program runs in a German locale); an export over a file that cannot be
// replaced; and the count and the readings editor left alone or cancelled.
#include "cpt/asciilesen.h"
#include "cpt/cptimport.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{

using namespace cpttest;

/// One reading: depth, qc, fs, u.
using Wert = std::array<float, 4>;

/// What is chosen in the form.
struct Wahl {
    int trenner = 0;                         ///< 0 blank, 1 TAB, 2 ";", 3 ","
    std::array<int, 4> spalten{1, 2, 3, 6}; ///< columns of depth, qc, fs, u (1-based)
    bool mantel = true;                      ///< "mit Mantelreibung"
    bool pwd = false;                        ///< "mit Porenwasserdruck"
    QString fakspitze = QStringLiteral("1");
    QString fakmantel = QStringLiteral("1");
    QString fakpwd = QStringLiteral("1");
};

/// Sets switches, separator, factors and the shown column lists of `w`.
/// The lists go by way of far columns, so that no two meet on the way.
void ausfuellen(TemplateDialog& f, const Wahl& w)
{
    if (f.isChecked(idAsciiMantel) != w.mantel)
        f.click(idAsciiMantel);
    if (f.isEnabled(idAsciiPwd) && f.isChecked(idAsciiPwd) != w.pwd)
        f.click(idAsciiPwd);
    f.click(idAsciiLeerzeichen + w.trenner);
    EXPECT_TRUE(f.typeText(idAsciiFakSpitze, w.fakspitze));
    if (w.mantel) {
        EXPECT_TRUE(f.typeText(idAsciiFakMantel, w.fakmantel));
    }
    if (w.pwd) {
        EXPECT_TRUE(f.typeText(idAsciiFakPwd, w.fakpwd));
    }
    std::vector<int> welche = {0, 1};
    if (w.mantel)
        welche.push_back(2);
    if (w.pwd)
        welche.push_back(3);
    for (int k : welche)
        EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + k, 90 + k)) << "list " << k;
    for (int k : welche)
        EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + k, w.spalten[size_t(k)] - 1)) << "list " << k;
}

/// The form "ASCII lesen": `handeln` acts in it and must end it.
void formular(Lauf& a, std::function<void(TemplateDialog&)> handeln)
{
    platform::queueResponder([&a, handeln](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            g.text = r.text;
            a.p.push_back(g);
            ADD_FAILURE() << "the form was expected, shown: " << g.alles();
            return int(std::max<qsizetype>(r.buttons.size(), 1));
        }
        auto& f = *static_cast<TemplateDialog*>(r.object);
        g.titel = f.title();
        a.p.push_back(g);
        EXPECT_EQ(f.title(), QStringLiteral("ASCII lesen"));
        handeln(f);
        if (!f.isEnded()) {
            ADD_FAILURE() << "the form was left open";
            f.click(idAsciiAbbruch);
        }
        return 0;
    });
}

std::vector<Wert> werte(const cpt& c)
{
    std::vector<Wert> v;
    for (int i = 1; i <= c.anzwerte; ++i)
        v.push_back({c.tiefe[size_t(i)], c.druck[size_t(i)], c.reib[size_t(i)], c.pwdr[size_t(i)]});
    return v;
}

void gleich(const std::vector<Wert>& ist, const std::vector<Wert>& soll, const std::string& was)
{
    ASSERT_EQ(ist.size(), soll.size()) << was;
    for (size_t i = 0; i < ist.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(ist[i][k], soll[i][k], 1e-6 * std::max(1.0f, std::abs(soll[i][k])))
                << was << ": reading " << i + 1 << " quantity " << k;
}

/// A number as the export writes it and the import reads it back, kept as
/// a single.
float geschrieben(float v, int stellen)
{
    char puffer[128];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, double(v));
    return float(std::strtod(puffer, nullptr));
}

/// Answers everything an import shows, whatever it is: the file dialog
/// gets `pfad`, the form the choices `w`, the depth question "nein", any
/// other box its first button.
void allesbeantworten(const QString& pfad, const Wahl& w, int wieoft)
{
    for (int i = 0; i < wieoft; ++i)
        platform::queueResponder([pfad, w](platform::ModalRequest& r) {
            if (r.kind == platform::ModalKind::FileDialog && r.object) {
                static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{pfad};
                return 1;
            }
            auto* f = r.kind == platform::ModalKind::TemplateDialog && r.object
                          ? static_cast<TemplateDialog*>(r.object)
                          : nullptr;
            if (f && f->title() == QStringLiteral("ASCII lesen")) {
                ausfuellen(*f, w);
                f->click(idAsciiOk);
                return 0;
            }
            if (f && r.buttons.isEmpty()) {
                f->pressEscape();
                return 0;
            }
            return r.text.contains(QStringLiteral("Maximale Tiefe")) ? 2 : 1;
        });
}

class CptEinlesePruefung : public CptFall
{
  public:
    using CptFall::a;
    using CptFall::hinaus;
    using CptFall::zummenue;

  protected:
    void TearDown() override
    {
        CptFall::TearDown();
        formzuruecksetzen();
    }

    /// The form keeps its columns and separator from one import to the
    /// next, beyond the program's run: one import with the columns it
    /// starts with (1, 2, 3, 6, blank separator) leaves it as other tests
    /// expect it.
    static void formzuruecksetzen()
    {
        platform::clearResponders();
        tdrucksondierung d;
        ASSERT_TRUE(d.cptanlegen(1));
        cpt& c = *d.slot(1);
        c.mitporenwasserdruck = kCptJa;
        const QString pfad = datei(QDir::cleanPath(platform::newTestFolder()), QStringLiteral("zurueck.txt"),
                                   "0.1 2.5 0.03 0 0 0.1\n");
        Wahl w;
        w.pwd = true;
        allesbeantworten(pfad, w, 8);
        EXPECT_TRUE(messwerteeinlesen(d, c));
        platform::clearResponders();
    }

    /// An import of `pfad` into the CPT `bez` with the choices `w`: the
    /// form looks for the first valid line and reads; `tiefe` answers the
    /// depth question.
    void einlesen(const QString& bez, const QString& pfad, const Wahl& w, const QString& tiefe = QStringLiteral("nein"),
                  std::function<void(TemplateDialog&)> vorher = {})
    {
        zummenue(bez, QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        formular(a, [w, vorher](TemplateDialog& f) {
            if (vorher)
                vorher(f);
            ausfuellen(f, w);
            f.click(idAsciiTest);
            f.click(idAsciiOk);
        });
        a.box(tiefe);
        hinaus();
        laufen();
        platform::clearResponders();
    }

    /// CPT nr named `bez` with readings of four quantities.
    cpt& sondierung(int nr, const QString& bez, const std::vector<Wert>& w)
    {
        std::vector<Lesung> drei;
        for (const Wert& x : w)
            drei.push_back({x[0], x[1], x[2]});
        cpt& c = messcpt(nr, bez, drei);
        for (size_t i = 0; i < w.size(); ++i)
            c.pwdr[i + 1] = w[i][3];
        return c;
    }
};

const std::vector<Wert> kAlt = {{0.5f, 1.5f, 0.01f, 0}, {1.0f, 2.5f, 0.02f, 0}, {1.5f, 3.5f, 0.03f, 0}};
const std::vector<Wert> kDrei = {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.75f, 0.045f, 0}, {0.3f, 12.0f, 0.1f, 0}};

} // namespace

// ---------------------------------------------------------------------------
// Files as other programs write them

// The same three readings in files of other programs: line ends of CR
// alone or of all three kinds mixed, a UTF-8 byte order mark before the
// header of a spreadsheet, a separator after the last value of each line,
// lines of separators only, blanks after commas, blank and comment lines.
// Every reading comes in, the form counts the file's lines as the import
// does, and the box names them.
TEST_F(CptEinlesePruefung, LineEndsMarksAndSeparatorsOfOtherPrograms)
{
    Wahl leer;
    Wahl tab = leer;
    tab.trenner = 1;
    Wahl semi = leer;
    semi.trenner = 2;
    Wahl komma = leer;
    komma.trenner = 3;
    struct Fall {
        const char* name;
        QByteArray inhalt;
        Wahl wahl;
        int zeilen;
    };
    const std::vector<Fall> faelle = {
        {"CR alone", "0.1 2.5 0.03\r0.2 3.75 0.045\r0.3 12 0.1\r", leer, 3},
        {"CR LF, LF and CR in one file", "0.1 2.5 0.03\r\n0.2 3.75 0.045\n0.3 12 0.1\r", leer, 3},
        {"CR alone, no line end after the last line", "0.1 2.5 0.03\r0.2 3.75 0.045\r0.3 12 0.1", leer, 3},
        {"UTF-8 byte order mark before the header",
         "\xEF\xBB\xBFTiefe;Spitzendruck;Mantelreibung\r\n0,1;2,5;0,03\r\n0,2;3,75;0,045\r\n0,3;12;0,1\r\n", semi, 4},
        {"semicolon after the last value", "Tiefe;qc;fs;\r\n0,1;2,5;0,03;\r\n0,2;3,75;0,045;\r\n0,3;12;0,1;\r\n",
         semi, 4},
        {"TAB after the last value, a line of TABs", "0.1\t2.5\t0.03\t\n\t\t\t\n0.2\t3.75\t0.045\t\n0.3\t12\t0.1\t\n",
         tab, 4},
        {"semicolons only between the readings", "0.1;2.5;0.03\n;;;\n0.2;3.75;0.045\n;\n0.3;12;0.1\n", semi, 5},
        {"blanks after the commas", "0.1, 2.5, 0.03\n0.2, 3.75, 0.045\n0.3, 12, 0.1\n", komma, 3},
        {"blank, comment and blank-only lines", "# CPT 1\n\n0.1 2.5 0.03\n   \n0.2 3.75 0.045\n// Ende\n0.3 12 0.1\n\n\n",
         leer, 9},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Lauf{};
        cpt& c = sondierung(1, QStringLiteral("DS 1"), kAlt);
        const QString pfad = datei(ordner, QStringLiteral("fremd.txt"), fall.inhalt);
        QString zeile;
        einlesen(QStringLiteral("DS 1"), pfad, fall.wahl, QStringLiteral("ja"),
                 [&zeile](TemplateDialog& f) { zeile = f.text(idAsciiZeileNr); });
        EXPECT_EQ(zeile, QStringLiteral("Zeile 1 von %1 Zeilen").arg(fall.zeilen));
        gleich(werte(c), kDrei, fall.name);
        const auto b = a.boxen();
        ASSERT_EQ(b.size(), 1u) << a.alles();
        EXPECT_EQ(b[0].text, QStringLiteral("3 Messwerte und %1 Zeichenketten gelesen|Maximale Tiefe = 0.30|"
                                            "als neue Tiefe übernehmen ?")
                                 .arg(fall.zeilen));
        EXPECT_FLOAT_EQ(c.szt, 0.3f);
    }
}

// Readings out of depth order, repeated depths (one line twice), negative
// qc, fs and u and a depth above the top: all are taken as they stand and
// sorted by depth, and each depth keeps its own qc, fs and u.
TEST_F(CptEinlesePruefung, ReadingsOutOfOrderKeepTheirOwnValues)
{
    cpt& c = sondierung(1, QStringLiteral("DS 1"), {{0.5f, 1, 0.1f, 0.7f}, {1, 2, 0.2f, 0.8f}});
    c.mitporenwasserdruck = kCptJa;
    const QString pfad = datei(ordner, QStringLiteral("wirr.txt"),
                               "2.0\t5.0\t0.05\t0.2\r\n"
                               "0.5\t-1.5\t-0.01\t-0.05\r\n"
                               "1.0\t3.0\t0.03\t0.1\r\n"
                               "0.5\t4.0\t0.04\t0.15\r\n"
                               "-0.25\t1.0\t0.01\t0\r\n"
                               "2.0\t6.0\t0.06\t0.3\r\n"
                               "1.0\t3.0\t0.03\t0.1\r\n");
    Wahl w;
    w.trenner = 1;
    w.pwd = true;
    w.spalten = {1, 2, 3, 4};
    einlesen(QStringLiteral("DS 1"), pfad, w);
    std::vector<Wert> ist = werte(c);
    ASSERT_EQ(ist.size(), 7u) << a.alles();
    for (size_t i = 1; i < ist.size(); ++i)
        EXPECT_LE(ist[i - 1][0], ist[i][0]) << "not sorted at " << i;
    std::sort(ist.begin(), ist.end());
    gleich(ist,
           {{-0.25f, 1.0f, 0.01f, 0},
            {0.5f, -1.5f, -0.01f, -0.05f},
            {0.5f, 4.0f, 0.04f, 0.15f},
            {1.0f, 3.0f, 0.03f, 0.1f},
            {1.0f, 3.0f, 0.03f, 0.1f},
            {2.0f, 5.0f, 0.05f, 0.2f},
            {2.0f, 6.0f, 0.06f, 0.3f}},
           "each depth with its own values");
    EXPECT_FLOAT_EQ(c.szt, 10.0f);
}

// The column lists offer "1" .. "99", and column 99 is read. A line that
// ends before the qc column is passed over.
TEST_F(CptEinlesePruefung, ColumnListsReachColumn99)
{
    cpt& c = sondierung(1, QStringLiteral("DS 1"), kAlt);
    c.mitporenwasserdruck = kCptJa;
    auto zeile = [](const char* tiefe, const char* qc, const char* fs, const char* u, int felder) {
        QByteArrayList f;
        for (int k = 1; k <= felder; ++k)
            f << (k == 50 ? QByteArray(tiefe) : k == 99 ? QByteArray(qc) : k == 1 ? QByteArray(fs) : k == 98 ? QByteArray(u) : "x");
        return f.join(';') + "\r\n";
    };
    const QString pfad = datei(ordner, QStringLiteral("breit.csv"),
                               zeile("0,7", "9,5", "0,07", "0,2", 99) + zeile("0,3", "4,5", "0,03", "0,1", 99) +
                                   zeile("0,9", "", "0,09", "0,3", 98));
    Wahl w;
    w.trenner = 2;
    w.pwd = true;
    w.spalten = {50, 99, 1, 98};
    QStringList eintraege;
    int anzahl = 0;
    einlesen(QStringLiteral("DS 1"), pfad, w, QStringLiteral("nein"), [&](TemplateDialog& f) {
        anzahl = f.itemCount(idAsciiSpalte1 + 1);
        for (int i = 0; i < f.itemCount(idAsciiSpalte1 + 1); ++i)
            eintraege << f.itemText(idAsciiSpalte1 + 1, i);
    });
    EXPECT_EQ(anzahl, 99);
    EXPECT_EQ(eintraege.value(0), QStringLiteral("1"));
    EXPECT_EQ(eintraege.value(98), QStringLiteral("99"));
    gleich(werte(c), {{0.3f, 4.5f, 0.03f, 0.1f}, {0.7f, 9.5f, 0.07f, 0.2f}}, "columns 50, 99, 1 and 98");
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_TRUE(b[0].text.startsWith(QStringLiteral("2 Messwerte und 3 Zeichenketten gelesen|"))) << b[0].alles();
}

// ---------------------------------------------------------------------------
// Logger files at the limit

// A logger file of exactly 7000 readings is no overflow, also with lines
// after them that are no data lines; the limit's box comes only with a
// further data line. That line stops the import before its numbers are
// looked at, so even a data line that would fail counts.
TEST_F(CptEinlesePruefung, LoggerFileOfExactly7000Readings)
{
    QByteArray voll = "<GORILLA! header>\r\n[DATA]\r\n";
    for (int i = kMaxMesswerte; i >= 1; --i)
        voll += "*D:" + QByteArray::number(i * 0.01, 'f', 2) + "#1:" + QByteArray::number(i % 40) + ".25#2:0.0" +
                QByteArray::number(i % 9) + "\r\n";
    struct Fall {
        const char* name;
        QByteArray anhang;
        bool grenze;
    };
    const Fall faelle[] = {
        {"nothing after them", "", false},
        {"lines that are no data lines", "*E: Ende der Messung\r\n[END]\r\n\r\n", false},
        {"a further data line", "*D:70.01#1:1#2:0.01\r\n", true},
        {"a further data line that would fail", "*D:x#1:-1#2:\r\n", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Lauf{};
        cpt& c = sondierung(1, QStringLiteral("DS 1"), kAlt);
        c.szt = 4.0f;
        const QString pfad = datei(ordner, QStringLiteral("logger.dat"), voll + fall.anhang);
        zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        a.box(QStringLiteral("ja"));
        a.box(fall.grenze ? QStringLiteral("OK") : QStringLiteral("ja"));
        hinaus();
        laufen();
        platform::clearResponders();
        const auto b = a.boxen();
        ASSERT_EQ(b.size(), 2u) << a.alles();
        if (fall.grenze) {
            EXPECT_EQ(b[1].titel, QStringLiteral("Fehler"));
            EXPECT_EQ(b[1].text, QStringLiteral("Mehr als 7000 Messwerte !"));
            EXPECT_FLOAT_EQ(c.szt, 4.0f);
        } else {
            EXPECT_EQ(b[1].titel, QStringLiteral("Bestätigen"));
            EXPECT_EQ(b[1].text,
                      QStringLiteral("7000 Messwerte gelesen|Maximale Tiefe = 70.00|als neue Tiefe übernehmen ?"));
            EXPECT_FLOAT_EQ(c.szt, 70.0f);
        }
        ASSERT_EQ(c.anzwerte, kMaxMesswerte);
        EXPECT_FLOAT_EQ(c.tiefe[1], 0.01f);
        EXPECT_FLOAT_EQ(c.druck[1], 1.25f);
        EXPECT_FLOAT_EQ(c.reib[1], 0.01f);
        EXPECT_FLOAT_EQ(c.tiefe[kMaxMesswerte], 70.0f);
        EXPECT_FLOAT_EQ(c.druck[kMaxMesswerte], 0.25f);
        EXPECT_FLOAT_EQ(c.reib[kMaxMesswerte], 0.07f);
    }
}

// ---------------------------------------------------------------------------
// The export read back

// Readings at the edges of the export's fields: depths and values much
// wider than their fields (qc and fs of twelve digits and more before the
// point), values
// that round to zero, to the last decimal or across it. Exported with fs
// and read back through the form, each comes back as the export wrote it;
// the same while the program runs in a German locale, where the decimal
// separator of the files must stay ".". Exported without fs, the file
// reads into a CPT without readings with the fs diagram off.
TEST_F(CptEinlesePruefung, ExportedReadingsComeBackAtTheEdgesOfTheirNumbers)
{
    const std::vector<Wert> rand = {
        {-12345.678f, 0.001f, -0.0000004f, 0},
        {0.0f, 999999995904.0f, 0.0000025f, 0},
        {0.0006f, 0.0000005f, -99999999999999.9f, 0},
        {1.0005f, 16777216.0f, 0.999999f, 0},
        {2.0f, -0.0000015f, 1.0000005f, 0},
        {99999.999f, 1234567.125f, 0.000001f, 0},
        {10000000.0f, 0.5f, 123.456789f, 0},
    };
    std::vector<Wert> soll;
    for (const Wert& w : rand)
        soll.push_back({geschrieben(w[0], 3), geschrieben(w[1], 6), geschrieben(w[2], 6), 0});

    struct Sprache {
        const char* name;
        QLocale locale;
    };
    const QLocale vorher;
    for (const Sprache& sprache : {Sprache{"C", QLocale::c()}, Sprache{"German", QLocale(QLocale::German, QLocale::Germany)}}) {
        SCOPED_TRACE(sprache.name);
        QLocale::setDefault(sprache.locale);
        a = Lauf{};
        sondierung(1, QStringLiteral("Aus"), rand);
        cpt& ein = sondierung(2, QStringLiteral("Ein"), kAlt);
        const QString aus = ordner + QStringLiteral("/rand_") + QString::fromLatin1(sprache.name) + QStringLiteral(".txt");
        zummenue(QStringLiteral("Aus"), QStringLiteral("als AS&CII-Date&i speichern"));
        a.datei(aus);
        a.dialog(kMenue, QStringLiteral("&OK"), [](TemplateDialog& d) { ankreuzen(d, QStringLiteral("&mit Mantelreibung"), true); });
        hinaus();
        laufen();
        platform::clearResponders();
        const QByteArray text = lesen(aus);
        EXPECT_FALSE(text.contains(',')) << text.toStdString();
        einlesen(QStringLiteral("Ein"), aus, Wahl{});
        const std::vector<Wert> ist = werte(ein);
        ASSERT_EQ(ist.size(), soll.size()) << a.alles() << "\n" << text.toStdString();
        for (size_t i = 0; i < soll.size(); ++i)
            for (size_t k = 0; k < 3; ++k)
                EXPECT_EQ(ist[i][k], soll[i][k]) << "reading " << i + 1 << " quantity " << k << "\n"
                                                 << text.toStdString();
        const auto b = a.boxen();
        ASSERT_EQ(b.size(), 1u) << a.alles();
        EXPECT_EQ(b[0].text, QStringLiteral("7 Messwerte und 7 Zeichenketten gelesen|Maximale Tiefe = 10000000.00|"
                                            "als neue Tiefe übernehmen ?"));
    }
    QLocale::setDefault(vorher);

    // Without fs, into a CPT without readings.
    a = Lauf{};
    cpt& leer = sondierung(3, QStringLiteral("Leer"), {});
    const QString ohne = ordner + QStringLiteral("/ohne.txt");
    zummenue(QStringLiteral("Aus"), QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(ohne);
    a.dialog(kMenue, QStringLiteral("&OK"), [](TemplateDialog& d) { ankreuzen(d, QStringLiteral("&mit Mantelreibung"), false); });
    hinaus();
    laufen();
    platform::clearResponders();
    Wahl w;
    w.mantel = false;
    einlesen(QStringLiteral("Leer"), ohne, w);
    std::vector<Wert> ohnefs = soll;
    for (Wert& x : ohnefs)
        x[2] = 0;
    const std::vector<Wert> ist = werte(leer);
    ASSERT_EQ(ist.size(), ohnefs.size()) << a.alles();
    for (size_t i = 0; i < ist.size(); ++i)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(ist[i][k], ohnefs[i][k]) << "reading " << i + 1 << " quantity " << k;
    EXPECT_EQ(leer.mitreibung, kCptNein);
}

// An export over a file, or into a folder, that cannot be changed: the
// user is told in an error box, the old file keeps its content and no
// scrap file is left in the folder; the menu comes back.
TEST_F(CptEinlesePruefung, ExportOverAFileThatCannotBeReplaced)
{
    sondierung(1, QStringLiteral("DS 1"), kAlt);
    const QByteArray gut = "   9.000     9.000000     9.000000\r\n";
    const QString fest = datei(ordner, QStringLiteral("fest.txt"), gut);
    const QString festerordner = ordner + QStringLiteral("/fest");
    ASSERT_TRUE(QDir().mkpath(festerordner));
    datei(festerordner, QStringLiteral("alt.txt"), gut);
    struct Loesen {
        QStringList pfade;
        ~Loesen()
        {
            for (const QString& p : pfade)
                unveraenderlich(p, false);
        }
    } loesen;
    if (!unveraenderlich(fest, true))
        GTEST_SKIP() << "the file system cannot make a file unchangeable here";
    loesen.pfade << fest;
    ASSERT_TRUE(unveraenderlich(festerordner, true));
    loesen.pfade << festerordner;

    struct Fall {
        const char* name;
        QString ziel;
        QString ordner;
    };
    for (const Fall& f : {Fall{"unchangeable file", fest, ordner},
                          Fall{"new file in an unchangeable folder", festerordner + QStringLiteral("/neu.txt"), festerordner}}) {
        SCOPED_TRACE(f.name);
        a = Lauf{};
        const QStringList vorher = QDir(f.ordner).entryList(QDir::Files | QDir::Hidden);
        bool zurueck = false;
        zummenue(QStringLiteral("DS 1"), QStringLiteral("als AS&CII-Date&i speichern"));
        a.datei(f.ziel);
        a.dialog(kMenue, QStringLiteral("&OK"), [](TemplateDialog& d) { ankreuzen(d, QStringLiteral("&mit Mantelreibung"), true); });
        a.boxenbis(kMenue, QStringLiteral("&fertig"), [this, &zurueck] {
            zurueck = true;
            a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
        });
        laufen();
        platform::clearResponders();
        EXPECT_TRUE(zurueck) << a.alles();
        bool gemeldet = false;
        for (const Gezeigt& g : a.boxen())
            gemeldet |= g.titel == QStringLiteral("Fehler") && !g.text.trimmed().isEmpty();
        EXPECT_TRUE(gemeldet) << "no box \"Fehler\": " << a.alles();
        EXPECT_EQ(lesen(fest), gut);
        EXPECT_EQ(lesen(festerordner + QStringLiteral("/alt.txt")), gut);
        EXPECT_EQ(QDir(f.ordner).entryList(QDir::Files | QDir::Hidden), vorher);
    }
}

// ---------------------------------------------------------------------------
// Count and editor left alone or cancelled

// The count dialog cancelled, confirmed with the count it shows, or its
// growth refused in the box changes nothing and leaves the document saved.
// A count, or a reading in the editor, typed as a word is refused where it
// was typed; cancelled afterwards, nothing changes either.
TEST_F(CptEinlesePruefung, CountAndEditorLeftAloneOrRefused)
{
    auto anzahl = [](const QString& n, const QString& knopf) {
        return [n, knopf](CptEinlesePruefung& t) {
            t.zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
            t.a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
            t.a.dialog(kWahl, knopf, [n](TemplateDialog& d) { eingeben(d, QStringLiteral("Anzahl Messwerte ="), n); });
        };
    };
    /// Types `wert` into the edit `welches` finds, presses "&OK"/"&fertig"
    /// (the box that refuses it is answered), then "&Abbruch".
    auto abgewiesen = [](CptEinlesePruefung& t, const QString& titel, const QString& ok,
                         std::function<int(TemplateDialog&)> welches, const QString& wert) {
        t.a.dialog(titel, QStringLiteral("&Abbruch"), [ok, welches, wert](TemplateDialog& d) {
            const int id = welches(d);
            ASSERT_NE(id, 0);
            EXPECT_TRUE(d.typeText(id, wert));
            d.click(knopfnr(d, ok));
            EXPECT_FALSE(d.isEnded()) << "taken: " << s(wert);
            if (!d.isEnded())
                d.click(knopfnr(d, QStringLiteral("&Abbruch")));
        });
        t.a.box(QStringLiteral("OK"));
    };
    struct Fall {
        const char* name;
        std::function<void(CptEinlesePruefung&)> schritte;
        QStringList boxen; ///< first line of each box shown
    };
    const QString mehr = QStringLiteral("Durch diese Eingabe vergrößern Sie die aktuelle");
    const std::vector<Fall> faelle = {
        {"count cancelled",
         [&](CptEinlesePruefung& t) {
             anzahl(QStringLiteral("1"), QStringLiteral("&Abbruch"))(t);
             t.a.dialog(kMenue, QStringLiteral("&fertig"));
             t.hinaus();
         },
         {}},
        {"count as shown",
         [&](CptEinlesePruefung& t) {
             anzahl(QStringLiteral("3"), QStringLiteral("&OK"))(t);
             t.a.dialog(kMenue, QStringLiteral("&fertig"));
             t.hinaus();
         },
         {}},
        {"growth refused in the box",
         [&](CptEinlesePruefung& t) {
             anzahl(QStringLiteral("5"), QStringLiteral("&OK"))(t);
             t.a.box(QStringLiteral("Abbruch"));
             t.a.dialog(kMenue, QStringLiteral("&fertig"));
             t.hinaus();
         },
         {mehr}},
        {"count typed as a word",
         [&](CptEinlesePruefung& t) {
             t.zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
             t.a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
             abgewiesen(t, kWahl, QStringLiteral("&OK"),
                        [](TemplateDialog& d) { return feld(d, QStringLiteral("Anzahl Messwerte =")); },
                        QStringLiteral("drei"));
             t.a.dialog(kMenue, QStringLiteral("&fertig"));
             t.hinaus();
         },
         {QStringLiteral("Eingabefehler")}},
        {"qc typed as a word in the editor",
         [&](CptEinlesePruefung& t) {
             t.zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
             abgewiesen(t, kMenue, QStringLiteral("&fertig"),
                        [](TemplateDialog& d) {
                            // Row 2: number, depth, qc, fs, u after the head "Porenwasserdruck".
                            const int kopf = knopfnr(d, QStringLiteral("Porenwasserdruck"));
                            EXPECT_EQ(d.text(kopf + 6).trimmed(), QStringLiteral("2"));
                            return kopf ? kopf + 8 : 0;
                        },
                        QStringLiteral("x2,5"));
             t.hinaus();
         },
         {QStringLiteral("Eingabefehler")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Lauf{};
        cpt& c = sondierung(1, QStringLiteral("DS 1"), kAlt);
        fall.schritte(*this);
        laufen();
        platform::clearResponders();
        gleich(werte(c), kAlt, fall.name);
        EXPECT_TRUE(datengesichert);
        const auto b = a.boxen();
        ASSERT_EQ(b.size(), size_t(fall.boxen.size())) << a.alles();
        for (size_t i = 0; i < b.size(); ++i)
            EXPECT_TRUE(b[i].text.startsWith(fall.boxen[qsizetype(i)])) << b[i].alles();
    }
}
