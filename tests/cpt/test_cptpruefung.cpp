// CPT readings in and out as the user meets them: the CPT command (309),
// its chooser and menu, the file dialogs, the logger question, the form
// "ASCII lesen" and the boxes, all answered in the order the program shows
// them. The readings files are written here by hand in the formats the
// import knows; what lands in the CPT, what the export writes and what the
// editor, the count dialog and the manipulation do are looked at from
// outside.
#include "app/befehl.h"
#include "app/shell.h"
#include "cpt/asciilesen.h"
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
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace
{

using cpttest::datei;
using cpttest::knopfnr;
using cpttest::kMenue;
using cpttest::kWahl;
using cpttest::lesen;
using cpttest::s;
using platform::TemplateDialog;

/// One reading: depth, qc, fs, u.
using Messwert = std::array<float, 4>;

/// Runs once before the next answer is given (a limit to lift again).
std::function<void()>& vordernaechstenantwort()
{
    static std::function<void()> f;
    return f;
}
void vorherausfuehren()
{
    if (auto f = std::move(vordernaechstenantwort())) {
        vordernaechstenantwort() = {};
        f();
    }
}

/// The first control after the one whose caption holds `text` (its edit
/// or list).
int nach(TemplateDialog& d, const QString& text)
{
    const int id = knopfnr(d, text);
    EXPECT_NE(id, 0) << "no control " << s(text) << " in " << s(d.title());
    return id ? id + 1 : 0;
}

/// The answers of one run of the program, queued in the order its boxes and
/// dialogs come up, and what they showed.
struct Ablauf {
    Protokoll p;

    /// A builder dialog whose title starts with `titel`: `vorher` acts in
    /// it, then the control `knopf` is pressed.
    void dialog(const QString& titel, const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
    {
        platform::queueResponder([this, titel, knopf, vorher](platform::ModalRequest& r) {
            vorherausfuehren();
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                ADD_FAILURE() << "dialog \"" << s(titel) << "\" expected, shown: " << s(r.title) << " / "
                              << s(r.text);
                p.push_back(g);
                return int(std::max<qsizetype>(r.buttons.size(), 1)); // the last button: mostly "no"
            }
            auto& d = *static_cast<TemplateDialog*>(r.object);
            g.titel = d.title().isEmpty() ? r.title : d.title();
            for (int id : d.ids())
                g.texte << d.text(id);
            p.push_back(g);
            EXPECT_TRUE(g.titel.startsWith(titel)) << s(g.titel) << " instead of " << s(titel);
            if (vorher)
                vorher(d);
            if (d.isEnded())
                return 0;
            const int id = knopfnr(d, knopf);
            EXPECT_NE(id, 0) << "no button " << s(knopf) << " in " << g.alles();
            if (id)
                d.click(id);
            else
                d.pressEscape();
            return 0;
        });
    }

    /// A message box: the button that reads `knopf` is pressed.
    void box(const QString& knopf)
    {
        platform::queueResponder([this, knopf](platform::ModalRequest& r) {
            vorherausfuehren();
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            for (const QString& z : r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts))
                if (!z.trimmed().isEmpty())
                    g.texte << z.trimmed();
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            // The program's boxes are built dialogs too: they are answered by
            // the number of their button.
            const bool istbox = r.kind == platform::ModalKind::MessageBox ||
                                (r.kind == platform::ModalKind::TemplateDialog && !r.buttons.isEmpty());
            if (istbox)
                g.art = platform::ModalKind::MessageBox;
            p.push_back(g);
            if (!istbox) {
                ADD_FAILURE() << "a box was expected, shown: " << s(g.titel) << " / " << s(r.text);
                if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                    static_cast<TemplateDialog*>(r.object)->pressEscape();
                return 0;
            }
            int i = int(g.knoepfe.indexOf(lesbar(knopf)));
            // Yes/no boxes of the platform may name their buttons in its words.
            if (i < 0 && lesbar(knopf) == QStringLiteral("ja"))
                i = 0;
            if (i < 0 && lesbar(knopf) == QStringLiteral("nein"))
                i = 1;
            EXPECT_GE(i, 0) << "no button " << s(knopf) << " in " << g.alles();
            return std::max(i, 0) + 1;
        });
    }

    /// A file dialog: chooses `datei` (empty: cancels).
    void datei(const QString& name)
    {
        platform::queueResponder([this, name](platform::ModalRequest& r) {
            vorherausfuehren();
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            p.push_back(g);
            if (r.kind != platform::ModalKind::FileDialog || !r.object) {
                ADD_FAILURE() << "a file dialog was expected, shown: " << s(r.title) << " / " << s(r.text);
                if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                    static_cast<TemplateDialog*>(r.object)->pressEscape();
                return 0;
            }
            if (name.isEmpty())
                return 0;
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{name};
            return 1;
        });
    }

    /// The form "ASCII lesen": `handeln` acts in it and ends it.
    void formular(std::function<void(TemplateDialog&)> handeln)
    {
        platform::queueResponder([this, handeln](platform::ModalRequest& r) {
            vorherausfuehren();
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            if (r.kind == platform::ModalKind::MessageBox || !r.object) {
                ADD_FAILURE() << "the form was expected, shown: " << s(r.title) << " / " << s(r.text);
                p.push_back(g);
                return int(std::max<qsizetype>(r.buttons.size(), 1));
            }
            auto& f = *static_cast<TemplateDialog*>(r.object);
            g.titel = f.title();
            p.push_back(g);
            handeln(f);
            if (!f.isEnded()) {
                ADD_FAILURE() << "the form was left open";
                f.click(idAsciiAbbruch);
            }
            return 0;
        });
    }

    /// The boxes shown (not the dialogs), in order.
    std::vector<Gezeigt> boxen() const
    {
        std::vector<Gezeigt> b;
        for (const Gezeigt& g : p)
            if (g.art == platform::ModalKind::MessageBox)
                b.push_back(g);
        return b;
    }
    std::string alles() const { return verlauf(p); }
};

/// What is chosen in the form.
struct Formwahl {
    int trenner = 0;                         ///< 0 blank, 1 TAB, 2 ";", 3 ","
    std::array<int, 4> spalten{1, 2, 3, 6}; ///< columns of depth, qc, fs, u (1-based)
    bool mantel = true;                      ///< "mit Mantelreibung"
    bool pwd = false;                        ///< "mit Porenwasserdruck"
    QString fakspitze = QStringLiteral("1");
    QString fakmantel = QStringLiteral("1");
    QString fakpwd = QStringLiteral("1");
    bool erstegueltige = true; ///< "Erste gültige Zeile lesen" before "Daten einlesen"
};

/// Chooses the columns of `w` in the lists the form shows. The lists go by
/// way of free columns, so that no two of them meet on the way.
void spaltenwaehlen(TemplateDialog& f, const Formwahl& w)
{
    std::vector<int> welche = {0, 1};
    if (w.mantel)
        welche.push_back(2);
    if (w.pwd)
        welche.push_back(3);
    for (int k : welche)
        EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + k, 95 + k)) << "list " << k;
    for (int k : welche)
        EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + k, w.spalten[size_t(k)] - 1)) << "list " << k;
}

/// Does in the form what a person does for `w` and presses "Daten einlesen".
void formausfuellen(TemplateDialog& f, const Formwahl& w)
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
    spaltenwaehlen(f, w);
    if (w.erstegueltige)
        f.click(idAsciiTest);
    f.click(idAsciiOk);
}

/// The readings of c (1..anzwerte).
std::vector<Messwert> messwerte(const cpt& c)
{
    std::vector<Messwert> v;
    for (int i = 1; i <= c.anzwerte; ++i)
        v.push_back({c.tiefe[size_t(i)], c.druck[size_t(i)], c.reib[size_t(i)], c.pwdr[size_t(i)]});
    return v;
}

void gleichemesswerte(const std::vector<Messwert>& ist, const std::vector<Messwert>& soll, const std::string& fall)
{
    ASSERT_EQ(ist.size(), soll.size()) << fall;
    for (size_t i = 0; i < ist.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(ist[i][k], soll[i][k], 1e-5 * std::max(1.0f, std::abs(soll[i][k])))
                << fall << ": reading " << i + 1 << " value " << k;
}

class CptPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
        ordner = QDir::cleanPath(platform::newTestFolder());
    }
    void TearDown() override
    {
        vorherausfuehren();
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used: " << a.alles();
        platform::clearResponders();
        formzuruecksetzen();
        programmabbauen();
    }

    /// The form keeps its columns from one import to the next: one import
    /// with the columns it starts with leaves it as the next test expects.
    void formzuruecksetzen()
    {
        a = Ablauf{};
        messcpt(1, QStringLiteral("Zuruecksetzen"), {});
        drucksondierung->cptct = 1;
        const QString pfad = datei(ordner, QStringLiteral("zuruecksetzen.txt"), "0.1 2.5 0.03\n");
        zummenue(QStringLiteral("Zuruecksetzen"), QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        a.formular([](TemplateDialog& f) { formausfuellen(f, Formwahl{}); });
        a.box(QStringLiteral("nein"));
        hinaus();
        befehlausfuehren(309);
        EXPECT_EQ(platform::pendingResponders(), 0) << "resetting the form: " << a.alles();
        platform::clearResponders();
    }

    /// CPT nr named `bez` with these readings.
    cpt& messcpt(int nr, const QString& bez, const std::vector<Messwert>& werte)
    {
        if (!drucksondierung->slot(nr)) {
            EXPECT_TRUE(drucksondierung->cptanlegen(nr));
        }
        cpt& c = *drucksondierung->slot(nr);
        c.bez = bez;
        c.anzwerte = int(werte.size());
        for (size_t i = 0; i < werte.size(); ++i) {
            c.tiefe[i + 1] = werte[i][0];
            c.druck[i + 1] = werte[i][1];
            c.reib[i + 1] = werte[i][2];
            c.pwdr[i + 1] = werte[i][3];
        }
        drucksondierung->cptct = std::max(drucksondierung->cptct, nr);
        datengesichert = true;
        return c;
    }

    /// Queues the way to `aktion` in the menu of the CPT whose button reads `bez`.
    void zummenue(const QString& bez, const QString& aktion)
    {
        a.dialog(kWahl, bez);
        a.dialog(kMenue, aktion);
    }
    /// Queues the way out: "fertig" in the menu, "zur Menüleiste" in the chooser.
    void hinaus()
    {
        a.dialog(kMenue, QStringLiteral("&fertig"));
        a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    }

    /// Queues answers for the boxes a failed export may show, however
    /// many, and then the way out of the menu it comes back to.
    void boxenbismenue()
    {
        platform::queueResponder([this](platform::ModalRequest& r) {
            vorherausfuehren();
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            const bool istbox = r.kind == platform::ModalKind::MessageBox || !r.title.startsWith(kMenue);
            if (istbox)
                g.art = platform::ModalKind::MessageBox;
            a.p.push_back(g);
            platform::clearResponders();
            if (istbox) {
                boxenbismenue();
                return 1;
            }
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                ADD_FAILURE() << "neither a box nor the menu: " << s(r.title);
                return 0;
            }
            auto& d = *static_cast<TemplateDialog*>(r.object);
            EXPECT_TRUE(d.title().startsWith(kMenue)) << s(d.title());
            d.click(knopfnr(d, QStringLiteral("&fertig")));
            a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
            return 0;
        });
    }

    Ablauf a;
    QString ordner;
};

const std::vector<Messwert> kAlt = {{0.5f, 1.5f, 0.01f, 0.0f}, {1.0f, 2.5f, 0.02f, 0.0f}, {1.5f, 3.5f, 0.03f, 0.0f}};

} // namespace

namespace
{

/// The reading numbers the editor's page shows (the first of each row of
/// five controls after the column heads).
std::vector<int> seite(TemplateDialog& d)
{
    std::vector<int> nr;
    const int kopf = knopfnr(d, QStringLiteral("Porenwasserdruck"));
    if (!kopf)
        return nr;
    const auto ids = d.ids();
    for (int id = kopf + 1; std::find(ids.begin(), ids.end(), id) != ids.end(); id += 5) {
        bool ok = false;
        const int n = d.text(id).trimmed().toInt(&ok);
        if (!ok)
            break;
        nr.push_back(n);
    }
    return nr;
}

std::vector<int> bereich(int von, int bis)
{
    std::vector<int> v;
    for (int i = von; i <= bis; ++i)
        v.push_back(i);
    return v;
}

/// Types into the edits of the row showing reading `nr`.
void tippen(TemplateDialog& d, int nr, int spalte, const QString& wert)
{
    const int kopf = knopfnr(d, QStringLiteral("Porenwasserdruck"));
    ASSERT_NE(kopf, 0);
    const std::vector<int> s = seite(d);
    const auto it = std::find(s.begin(), s.end(), nr);
    ASSERT_NE(it, s.end()) << "reading " << nr << " not on the page";
    const int id = kopf + 1 + int(it - s.begin()) * 5 + 1 + spalte;
    EXPECT_TRUE(d.typeText(id, wert));
}

} // namespace

// ---------------------------------------------------------------------------
// Delimited files through the form

// Each file goes in through the command, the file dialog and the form; the
// readings land in the CPT sorted by depth with their values, and the box
// counts readings and lines and offers the deepest depth.
TEST_F(CptPruefung, DelimitedFilesLandInTheCpt)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        Formwahl wahl;
        std::vector<Messwert> soll;
        int zeilen;
    };
    Formwahl leer;
    Formwahl tab = leer;
    tab.trenner = 1;
    Formwahl semi = leer;
    semi.trenner = 2;
    Formwahl komma = leer;
    komma.trenner = 3;
    Formwahl kpa = leer; // qc and fs in kPa: the factors make MN/m² of them
    kpa.fakspitze = QStringLiteral("0.001");
    kpa.fakmantel = QStringLiteral("0,001");
    Formwahl umgestellt = leer; // fs, depth, qc
    umgestellt.spalten = {2, 3, 1, 6};
    Formwahl mitu = leer;
    mitu.pwd = true;
    mitu.spalten = {1, 2, 3, 5};
    mitu.fakpwd = QStringLiteral("0.5");
    Formwahl ohnefs = leer;
    ohnefs.mantel = false;

    const std::vector<Fall> faelle = {
        {"runs of blanks, decimal commas",
         "  0.10    2,5   0.03  \n0,20 3,0 0,04\n",
         leer,
         {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.0f, 0.04f, 0}},
         2},
        {"no line break after the last line", "0.1 2.5 0.03\r\n0.2 3.5 0.05", leer,
         {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.5f, 0.05f, 0}}, 2},
        {"TAB, CR LF", "0.1\t2.5\t0.03\r\n0.2\t3.5\t0.05\r\n", tab, {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.5f, 0.05f, 0}}, 2},
        {"semicolons, decimal commas, header with units (cp1252)",
         "Tiefe;qc;fs\r\n[m];[MN/m\xb2];[MN/m\xb2]\r\n0,10;2,5;0,03\r\n0,20;3;0,04\r\n",
         semi,
         {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.0f, 0.04f, 0}},
         4},
        {"commas", "0.1,2.5,0.03\n0.2,3.5,0.05\n", komma, {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.5f, 0.05f, 0}}, 2},
        {"unsorted lines keep their values together",
         "1.0 5 0.5\n0.5 4 0.4\n0.75 6 0.6\n",
         leer,
         {{0.5f, 4, 0.4f, 0}, {0.75f, 6, 0.6f, 0}, {1.0f, 5, 0.5f, 0}},
         3},
        {"malformed lines are passed over",
         "0.1 2.5 0.03\n0.2 abc 0.04\n0.3\n\n0.4 2.5MPa 0.1\n# Kommentar 1 2\n0.5 4.5 0.05\n1.0 1,2,3 0.1\n",
         leer,
         {{0.1f, 2.5f, 0.03f, 0}, {0.5f, 4.5f, 0.05f, 0}},
         8},
        {"kPa through the factors", "0.1 2500 30\n0.2 4000 45\n", kpa, {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 4.0f, 0.045f, 0}}, 2},
        {"columns in another order", "0.03 0.1 2.5\n0.04 0.2 3.0\n", umgestellt,
         {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.0f, 0.04f, 0}}, 2},
        {"pore pressure in column 5 with its factor",
         "0.1 2.5 0.03 x 0.24\n0.2 3.0 0.04 x 0.30\n",
         mitu,
         {{0.1f, 2.5f, 0.03f, 0.12f}, {0.2f, 3.0f, 0.04f, 0.15f}},
         2},
        {"without sleeve friction", "0.1 2.5\n0.2 3.0\n", ohnefs, {{0.1f, 2.5f, 0, 0}, {0.2f, 3.0f, 0, 0}}, 2},
        {"values a single cannot hold are passed over with their line",
         "0.1 2.5 0.03\n0.2 1e39 0.03\n0.3 2.5 -1e40\n1e39 2.5 0.03\n0.4 3.4e38 0.03\n0.5 1e-3 0.03\n"
         "0.6 nan 0.03\ninf 2.5 0.03\n0.7 2.5 -inf\n0.8 NaN 0.03\n",
         kpa,
         {{0.1f, 0.0025f, 0.00003f, 0}, {0.4f, 3.4e35f, 0.00003f, 0}, {0.5f, 1e-6f, 0.00003f, 0}},
         10},
        {"numbers with exponents and signs",
         "1.0E-01 2.5e+00 3E-2\n+0.2 +3.0 4.0e-2\n",
         leer,
         {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.0f, 0.04f, 0}},
         2},
        {"TAB with blanks around the values", "0.1 \t 2.5 \t0.03 \n", tab, {{0.1f, 2.5f, 0.03f, 0}}, 1},
        {"qc beyond a single only through its factor",
         "0.1 3e38 0.03\n0.2 2.5 0.03\n",
         [] {
             Formwahl w;
             w.fakspitze = QStringLiteral("1000");
             return w;
         }(),
         {{0.2f, 2500.0f, 0.03f, 0}},
         2},
    };

    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Ablauf{};
        cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
        c.mitporenwasserdruck = kCptNein;
        const QString pfad = datei(ordner, QStringLiteral("werte.txt"), fall.inhalt);
        zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        a.formular([w = fall.wahl](TemplateDialog& f) { formausfuellen(f, w); });
        a.box(QStringLiteral("ja")); // take the deepest depth
        hinaus();
        befehlausfuehren(309);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();

        gleichemesswerte(messwerte(c), fall.soll, fall.name);
        const auto b = a.boxen();
        ASSERT_EQ(b.size(), 1u) << a.alles();
        EXPECT_EQ(b[0].titel, QStringLiteral("Bestätigen"));
        const QString tiefe = QString::number(double(fall.soll.back()[0]), 'f', 2);
        EXPECT_EQ(b[0].texte, (QStringList{QStringLiteral("%1 Messwerte und %2 Zeichenketten gelesen")
                                               .arg(fall.soll.size())
                                               .arg(fall.zeilen),
                                           QStringLiteral("Maximale Tiefe = ") + tiefe,
                                           QStringLiteral("als neue Tiefe übernehmen ?")}))
            << b[0].alles();
        EXPECT_FLOAT_EQ(c.szt, fall.soll.back()[0]);
        EXPECT_EQ(c.mitspitzendruck, kCptJa);
        EXPECT_EQ(c.mitporenwasserdruck, fall.wahl.pwd ? kCptJa : kCptNein);
        EXPECT_EQ(drucksondierung->mitmantelreibung, fall.wahl.mantel ? kCptJa : kCptNein);
        EXPECT_FALSE(datengesichert);
    }
}

// "nein" to the deepest depth keeps the CPT's depth; into a CPT without
// readings the form's fs switch decides whether its fs diagram shows.
TEST_F(CptPruefung, DepthQuestionAndTheSwitchesOfAnEmptyCpt)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), {});
    c.szt = 7.0f;
    c.mitreibung = kCptJa;
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("/Sondierungen Köln")));
    const QString pfad = datei(ordner, QStringLiteral("Sondierungen Köln/Maße ÄÖÜ ß.txt"), "0.2 2.5\n2.25 3.0\n");
    Formwahl w;
    w.mantel = false;
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([w](TemplateDialog& f) { formausfuellen(f, w); });
    a.box(QStringLiteral("nein"));
    hinaus();
    befehlausfuehren(309);

    gleichemesswerte(messwerte(c), {{0.2f, 2.5f, 0, 0}, {2.25f, 3.0f, 0, 0}}, "");
    EXPECT_FLOAT_EQ(c.szt, 7.0f);
    EXPECT_EQ(c.mitreibung, kCptNein);
    EXPECT_EQ(c.mites, kCptNein);
}

// A delimited import replaces the readings whole: raising the count
// afterwards shows empty readings, not the old ones behind the new count.
TEST_F(CptPruefung, NoOldReadingsBehindTheImportedOnes)
{
    std::vector<Messwert> alt;
    for (int i = 1; i <= 45; ++i)
        alt.push_back({float(i), 7.0f, 0.07f, 0.7f});
    cpt& c = messcpt(1, QStringLiteral("DS 1"), alt);
    const QString pfad = datei(ordner, QStringLiteral("w.txt"), "0.1 2.5 0.03\n0.2 3.5 0.05\n");
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([](TemplateDialog& f) { formausfuellen(f, Formwahl{}); });
    a.box(QStringLiteral("nein"));
    a.dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
    a.dialog(kWahl, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Anzahl Messwerte =")), QStringLiteral("5")));
    });
    a.box(QStringLiteral("OK"));
    a.dialog(kMenue, QStringLiteral("&Abbruch"));
    hinaus();
    befehlausfuehren(309);
    ASSERT_EQ(c.anzwerte, 5) << a.alles();
    // Sorted: the three empty readings (depth 0) first.
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(c.tiefe[i], 0.0f) << i;
        EXPECT_EQ(c.druck[i], 0.0f) << i;
        EXPECT_EQ(c.reib[i], 0.0f) << i;
        EXPECT_EQ(c.pwdr[i], 0.0f) << i;
    }
    EXPECT_FLOAT_EQ(c.tiefe[4], 0.1f);
    EXPECT_FLOAT_EQ(c.druck[5], 3.5f);
}

// The form on a header line: it says "Fehler" for the depth until the
// first valid line is looked for; the line count is the file's; the ends
// of the file and the count of valid lines are told in boxes.
TEST_F(CptPruefung, FormShowsTheLinesOfTheFile)
{
    messcpt(1, QStringLiteral("DS 1"), kAlt);
    const QString pfad =
        datei(ordner, QStringLiteral("kopf.csv"), "Tiefe;Spitze;Mantel\n\n0.10;2500;30\n0.20;4000;40\n");
    QString vorher, nachher, zeilevorher, zeilenachher, spitze, zeileletzte;
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([&](TemplateDialog& f) {
        zeilevorher = f.text(idAsciiZeileNr);
        f.click(idAsciiZurueck); // before line 1: "Dateianfang erreicht !"
        if (!f.isChecked(idAsciiMantel))
            f.click(idAsciiMantel);
        spaltenwaehlen(f, Formwahl{});
        f.click(idAsciiLeerzeichen + 2);
        vorher = f.text(idAsciiErgebnis);
        EXPECT_TRUE(f.typeText(idAsciiFakSpitze, QStringLiteral("0.001")));
        f.click(idAsciiTest);
        zeilenachher = f.text(idAsciiZeileNr);
        nachher = f.text(idAsciiErgebnis);
        spitze = f.text(idAsciiErgebnis + 1);
        f.click(idAsciiVor);
        zeileletzte = f.text(idAsciiZeileNr);
        f.click(idAsciiVor); // past the last line: "Dateiende erreicht !"
        f.click(idAsciiZaehlen);
        f.click(idAsciiAbbruch);
    });
    a.box(QStringLiteral("OK"));
    a.box(QStringLiteral("OK"));
    a.box(QStringLiteral("OK"));
    hinaus();
    befehlausfuehren(309);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 3u) << a.alles();
    EXPECT_EQ(b[0].texte, QStringList{QStringLiteral("Dateianfang erreicht !")});
    EXPECT_EQ(b[1].texte, QStringList{QStringLiteral("Dateiende erreicht !")});
    EXPECT_EQ(b[2].texte, QStringList{QStringLiteral("2 gültige Zeilen !")});
    EXPECT_EQ(zeileletzte, QStringLiteral("Zeile 4 von 4 Zeilen"));
    EXPECT_EQ(zeilevorher, QStringLiteral("Zeile 1 von 4 Zeilen"));
    EXPECT_EQ(vorher, QStringLiteral("Fehler"));
    EXPECT_EQ(zeilenachher, QStringLiteral("Zeile 3 von 4 Zeilen"));
    EXPECT_EQ(nachher.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 0.1) << s(nachher);
    EXPECT_EQ(spitze, QStringLiteral("2.500"));
    gleichemesswerte(messwerte(*drucksondierung->slot(1)), kAlt, "cancelled form");
}

// Every way of leaving without readings keeps the readings the CPT has:
// cancelling the file dialog, the form or the logger question, a file that
// cannot be opened, an empty file, a file of words only, a logger file
// without data. Where the user cancelled, nothing else changes either.
TEST_F(CptPruefung, NoReadingsLeaveTheOldOnes)
{
    struct Fall {
        const char* name;
        std::function<void(CptPruefung&, Ablauf&, const QString&)> antworten;
        QByteArray inhalt;     ///< the file (null: none is written)
        QStringList meldung;   ///< the lines of the last box shown (empty: none)
        QString titel;         ///< its title
        bool abgebrochen;      ///< the user cancelled: the switches stay too
        size_t boxen;          ///< boxes shown (the form's own question aside)
    };
    const QString fehlt = ordner + QStringLiteral("/fehlt.txt");
    const std::vector<Fall> faelle = {
        {"file dialog cancelled", [](CptPruefung&, Ablauf& a, const QString&) { a.datei(QString()); }, QByteArray(), {}, {}, true, 0},
        {"form cancelled",
         [](CptPruefung&, Ablauf& a, const QString& p) {
             a.datei(p);
             a.formular([](TemplateDialog& f) {
                 f.click(idAsciiMantel);
                 f.click(idAsciiLeerzeichen + 2);
                 f.click(idAsciiAbbruch);
             });
         },
         "0.1 2.5 0.03\n", {}, {}, true, 0},
        {"logger question cancelled",
         [](CptPruefung&, Ablauf& a, const QString& p) {
             a.datei(p);
             a.box(QStringLiteral("Abbruch"));
         },
         "<GORILLA! header>\n[DATA]\n*D:0.5#1:12#2:0.02\n",
         {QStringLiteral("Das íst vermutlich eine direkt lesbare Datei der Firma XYZ"),
          QStringLiteral("Soll jetzt versucht werden direkt zu lesen ?")},
         QStringLiteral("Bestätigen"), true, 1},
        {"file not there",
         [fehlt](CptPruefung&, Ablauf& a, const QString&) {
             a.datei(fehlt);
             a.box(QStringLiteral("OK"));
         },
         QByteArray(),
         {QStringLiteral("Kann Datei"), fehlt, QStringLiteral("nicht öffnen!")},
         QStringLiteral("Fehler"), true, 1},
        {"empty file",
         [](CptPruefung&, Ablauf& a, const QString& p) {
             a.datei(p);
             a.formular([](TemplateDialog& f) {
                 f.click(idAsciiLeerzeichen);
                 f.click(idAsciiOk);
             });
             a.box(QStringLiteral("ja")); // no valid line: read anyway
             a.box(QStringLiteral("OK"));
         },
         QByteArray(""),
         {QStringLiteral("Keine Werte gelesen !"), QStringLiteral("0 Zeichenketten gelesen.")},
         QStringLiteral("Info"), false, 1},
        {"words only",
         [](CptPruefung&, Ablauf& a, const QString& p) {
             a.datei(p);
             a.formular([](TemplateDialog& f) {
                 f.click(idAsciiLeerzeichen);
                 f.click(idAsciiOk);
             });
             a.box(QStringLiteral("ja"));
             a.box(QStringLiteral("OK"));
         },
         QByteArray("Tiefe Spitze Mantel\nm MN/m2 MN/m2\n\nEnde der Daten\n"),
         {QStringLiteral("Keine Werte gelesen !"), QStringLiteral("4 Zeichenketten gelesen.")},
         QStringLiteral("Info"), false, 1},
        {"logger file without data",
         [](CptPruefung&, Ablauf& a, const QString& p) {
             a.datei(p);
             a.box(QStringLiteral("ja"));
         },
         "<GORILLA! header>\n[SCALING FACTORS]\nK1=1\nK2=1\n*D:0.5#1:12#2:0.02\n",
         {QStringLiteral("Das íst vermutlich eine direkt lesbare Datei der Firma XYZ"),
          QStringLiteral("Soll jetzt versucht werden direkt zu lesen ?")},
         QStringLiteral("Bestätigen"), false, 1},
        {"bytes that are no text",
         [](CptPruefung&, Ablauf& a, const QString& p) {
             a.datei(p);
             a.formular([](TemplateDialog& f) {
                 f.click(idAsciiLeerzeichen);
                 f.click(idAsciiOk);
             });
             a.box(QStringLiteral("ja"));
             a.box(QStringLiteral("OK"));
         },
         QByteArray("\x00\x01\xff\xfe\x80 \x00\x00\t;;,\r\r\x1a\x7f\xc3\x28 \xe2\x82\n\x00", 23),
         {QStringLiteral("Keine Werte gelesen !")}, // the count of lines aside
         QStringLiteral("Info"), false, 1},
        {"one very long line",
         [](CptPruefung&, Ablauf& a, const QString& p) {
             a.datei(p);
             a.formular([](TemplateDialog& f) {
                 f.click(idAsciiLeerzeichen);
                 f.click(idAsciiOk);
             });
             a.box(QStringLiteral("ja"));
             a.box(QStringLiteral("OK"));
         },
         QByteArray(200000, 'x') + " 1 2 3\n",
         {QStringLiteral("Keine Werte gelesen !"), QStringLiteral("1 Zeichenketten gelesen.")},
         QStringLiteral("Info"), false, 1},
        {"logger file whose data lines all fail",
         [](CptPruefung&, Ablauf& a, const QString& p) {
             a.datei(p);
             a.box(QStringLiteral("ja"));
             a.box(QStringLiteral("OK"));
         },
         "<GORILLA! header>\n[DATA]\n*D:0.5#1:-12#2:0.02\n*D:x#1:12#2:0.02\n*D:0.7#1:12\n",
         {QStringLiteral("Keine Werte gelesen !")},
         QStringLiteral("Info"), false, 2},
    };

    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Ablauf{};
        cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
        c.szt = 6.0f;
        c.mitreibung = kCptJa;
        c.mitporenwasserdruck = kCptNein;
        drucksondierung->mitmantelreibung = kCptJa;
        const QString pfad =
            fall.inhalt.isNull() ? QString() : datei(ordner, QStringLiteral("nichts.txt"), fall.inhalt);
        zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
        fall.antworten(*this, a, pfad);
        hinaus();
        befehlausfuehren(309);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();

        gleichemesswerte(messwerte(c), kAlt, fall.name);
        EXPECT_FLOAT_EQ(c.szt, 6.0f);
        auto b = a.boxen();
        // The form's own question on an invalid line is not what this is about.
        std::erase_if(b, [](const Gezeigt& g) { return g.text.contains(QStringLiteral("Leseversuch")); });
        EXPECT_EQ(b.size(), fall.boxen) << a.alles();
        if (!fall.meldung.isEmpty()) {
            ASSERT_FALSE(b.empty()) << a.alles();
            const Gezeigt& m = b.back();
            EXPECT_EQ(m.titel, fall.titel) << m.alles();
            EXPECT_EQ(m.texte.mid(0, fall.meldung.size()), fall.meldung) << m.alles();
        }
        if (fall.abgebrochen) {
            EXPECT_EQ(c.mitreibung, kCptJa);
            EXPECT_EQ(drucksondierung->mitmantelreibung, kCptJa);
            EXPECT_EQ(c.mitporenwasserdruck, kCptNein);
        }
    }
}

// The limit of 7000 readings: exactly 7000 valid lines among others that
// are not are all taken without the limit's box; the 7001st valid line
// stops the import with "Mehr als 7000 Messwerte !", and the first 7000
// lines of the file are kept, sorted, each depth with its own qc.
TEST_F(CptPruefung, TheLimitOf7000Readings)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
    QByteArray genau = "Tiefe Spitze Mantel\n";
    for (int i = 1; i <= kMaxMesswerte; ++i) {
        genau += QByteArray::number(i * 0.01, 'f', 2) + " " + QByteArray::number(i * 0.001, 'f', 3) + " 0.01\n";
        if (i % 2000 == 0)
            genau += "--\n";
    }
    const QString p1 = datei(ordner, QStringLiteral("genau.txt"), genau);
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(p1);
    a.formular([](TemplateDialog& f) { formausfuellen(f, Formwahl{}); });
    a.box(QStringLiteral("nein"));
    hinaus();
    befehlausfuehren(309);
    ASSERT_EQ(c.anzwerte, kMaxMesswerte) << a.alles();
    auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].texte.value(0), QStringLiteral("7000 Messwerte und 7004 Zeichenketten gelesen"));
    EXPECT_FLOAT_EQ(c.tiefe[kMaxMesswerte], 70.0f);
    EXPECT_FLOAT_EQ(c.druck[kMaxMesswerte], 7.0f);

    // 7001 valid lines, deepest first.
    a = Ablauf{};
    QByteArray zuviel;
    for (int i = 1; i <= kMaxMesswerte + 1; ++i) {
        const int t = kMaxMesswerte + 2 - i; // 7001 .. 1 hundredths of a metre
        zuviel += QByteArray::number(t * 0.01, 'f', 2) + ";" + QByteArray::number(t * 0.1, 'f', 1) + ";0,02\r\n";
    }
    const QString p2 = datei(ordner, QStringLiteral("zuviel.txt"), zuviel);
    Formwahl semi;
    semi.trenner = 2;
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(p2);
    a.formular([semi](TemplateDialog& f) { formausfuellen(f, semi); });
    a.box(QStringLiteral("OK"));
    hinaus();
    befehlausfuehren(309);
    b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].texte, QStringList{QStringLiteral("Mehr als 7000 Messwerte !")});
    ASSERT_EQ(c.anzwerte, kMaxMesswerte);
    EXPECT_FLOAT_EQ(c.tiefe[1], 0.02f); // the file's last line (0.01) was not read
    EXPECT_FLOAT_EQ(c.druck[1], 0.2f);
    EXPECT_FLOAT_EQ(c.tiefe[kMaxMesswerte], 70.01f);
    EXPECT_FLOAT_EQ(c.druck[kMaxMesswerte], 700.1f);
    for (int i = 1; i < kMaxMesswerte; ++i)
        if (!(c.tiefe[size_t(i)] < c.tiefe[size_t(i + 1)])) {
            ADD_FAILURE() << "not sorted at " << i;
            break;
        }
}

// A qc factor that is no number is refused by the form; reading anyway
// must not multiply the readings by 0 (the factor the text would give):
// either nothing is read or qc keeps the factor that was in force.
TEST_F(CptPruefung, AFactorThatIsNoNumberDoesNotZeroTheReadings)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
    const QString pfad = datei(ordner, QStringLiteral("w.txt"), "0.3 9.5 0.07\n0.6 8.5 0.06\n");
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([](TemplateDialog& f) {
        Formwahl w;
        w.erstegueltige = false;
        w.fakspitze = QStringLiteral("1");
        formausfuellen(f, w); // reads the first valid line: nothing asked
    });
    a.box(QStringLiteral("nein"));
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([](TemplateDialog& f) {
        EXPECT_TRUE(f.typeText(idAsciiFakSpitze, QStringLiteral("abc")));
        f.click(idAsciiOk); // the boxes that follow are answered with their first button
    });
    boxenbismenue();
    befehlausfuehren(309);

    bool gewarnt = false;
    for (const Gezeigt& g : a.boxen())
        gewarnt |= g.text.contains(QStringLiteral("Fehlerhafte Eingabe Faktor Spitzenwiderstand !"));
    EXPECT_TRUE(gewarnt) << a.alles();
    ASSERT_EQ(c.anzwerte, 2) << a.alles();
    EXPECT_FLOAT_EQ(c.druck[1], 9.5f) << a.alles();
    EXPECT_FLOAT_EQ(c.druck[2], 8.5f);
}

// The 21st CPT is refused with "Zu viele Drucksondierungen !!"; the
// twentieth takes readings like the first.
TEST_F(CptPruefung, TwentyCptsAndNoMore)
{
    for (int i = 1; i <= kMaxCpts; ++i)
        messcpt(i, QStringLiteral("DS %1").arg(i), kAlt);
    a.dialog(kWahl, QStringLiteral("&neue"));
    a.box(QStringLiteral("OK"));
    befehlausfuehren(309);
    auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].texte, QStringList{QStringLiteral("Zu viele Drucksondierungen !!")});
    EXPECT_EQ(drucksondierung->cptct, kMaxCpts);
    platform::clearResponders();

    a = Ablauf{};
    const QString pfad = datei(ordner, QStringLiteral("w.txt"), "0.3 9.5 0.07\n");
    zummenue(QStringLiteral("DS 20"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([](TemplateDialog& f) { formausfuellen(f, Formwahl{}); });
    a.box(QStringLiteral("nein"));
    hinaus();
    befehlausfuehren(309);
    gleichemesswerte(messwerte(*drucksondierung->slot(20)), {{0.3f, 9.5f, 0.07f, 0}}, "CPT 20");
    gleichemesswerte(messwerte(*drucksondierung->slot(19)), kAlt, "CPT 19");
    EXPECT_EQ(drucksondierung->cptct, kMaxCpts);

    // Duplicating is refused with the same words.
    a = Ablauf{};
    zummenue(QStringLiteral("DS 20"), QStringLiteral("&duplizieren"));
    a.box(QStringLiteral("OK"));
    hinaus();
    befehlausfuehren(309);
    b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].texte, QStringList{QStringLiteral("Zu viele Drucksondierungen !!")});
    EXPECT_EQ(drucksondierung->cptct, kMaxCpts);
    EXPECT_EQ(drucksondierung->slot(20)->bez, QStringLiteral("DS 20"));
}

// The form shows the columns and factors of the import before; its fs
// switch is the one the export's "mit Mantelreibung" set last.
TEST_F(CptPruefung, FormKeepsTheChoicesOfTheImportBefore)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
    const QString pfad = datei(ordner, QStringLiteral("w.csv"), "0.03;0.1;2500\n0.04;0.2;3000\n");
    Formwahl w;
    w.trenner = 2;
    w.spalten = {2, 3, 1, 6};
    w.fakspitze = QStringLiteral("0.001");
    w.fakmantel = QStringLiteral("0.5");
    std::array<int, 3> listen{};
    QString fakspitze, fakmantel;
    bool mantel = true, mantelnachexport = true;
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([w](TemplateDialog& f) { formausfuellen(f, w); });
    a.box(QStringLiteral("nein"));
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([&](TemplateDialog& f) {
        for (int k = 0; k < 3; ++k)
            listen[size_t(k)] = f.currentIndex(idAsciiSpalte1 + k);
        fakspitze = f.text(idAsciiFakSpitze);
        fakmantel = f.text(idAsciiFakMantel);
        mantel = f.isChecked(idAsciiMantel);
        f.click(idAsciiAbbruch);
    });
    a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(ordner + QStringLiteral("/aus.txt"));
    a.dialog(kMenue, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int box = knopfnr(d, QStringLiteral("&mit Mantelreibung"));
        ASSERT_NE(box, 0);
        EXPECT_TRUE(d.isChecked(box));
        d.click(box);
    });
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([&](TemplateDialog& f) {
        mantelnachexport = f.isChecked(idAsciiMantel);
        f.click(idAsciiAbbruch);
    });
    hinaus();
    befehlausfuehren(309);

    gleichemesswerte(messwerte(c), {{0.1f, 2.5f, 0.015f, 0}, {0.2f, 3.0f, 0.02f, 0}}, "first import");
    EXPECT_EQ(listen, (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ(fakspitze.trimmed(), QStringLiteral("0.001"));
    EXPECT_EQ(fakmantel.trimmed(), QStringLiteral("0.500"));
    EXPECT_TRUE(mantel);
    EXPECT_FALSE(mantelnachexport);
    EXPECT_EQ(lesen(ordner + QStringLiteral("/aus.txt")), QByteArray("   0.100     2.500000\r\n   0.200     3.000000\r\n"));
}

// A CPT without readings: the editor's page buttons, "Gehe zu", the
// manipulation and the export do no harm and leave it empty.
TEST_F(CptPruefung, ACptWithoutReadings)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), {});
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&vor"));
    a.dialog(kMenue, QStringLiteral("&zurück"));
    a.dialog(kMenue, QStringLiteral("&Gehe zu Nr.:"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("&Gehe zu Nr.:")), QStringLiteral("5")));
    });
    a.dialog(kMenue, QStringLiteral("&fertig"), [](TemplateDialog& d) { EXPECT_TRUE(seite(d).empty()); });
    a.dialog(kMenue, QStringLiteral("manipulieren"));
    a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.selectItem(nach(d, QStringLiteral("Art der Veränderung:")), 4));
    });
    a.box(QStringLiteral("OK"));
    hinaus();
    befehlausfuehren(309);
    EXPECT_EQ(c.anzwerte, 0);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].texte, QStringList{QStringLiteral("0 Messwerte verändert !")});
}

// An import is one editing step: undo brings the old readings back, redo
// the imported ones.
TEST_F(CptPruefung, UndoAndRedoOfAnImport)
{
    messcpt(1, QStringLiteral("DS 1"), kAlt);
    const QString pfad = datei(ordner, QStringLiteral("w.txt"), "0.3 9.5 0.07\n0.6 8.5 0.06\n");
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([](TemplateDialog& f) { formausfuellen(f, Formwahl{}); });
    a.box(QStringLiteral("nein"));
    hinaus();
    befehlausfuehren(309);
    const std::vector<Messwert> neu = {{0.3f, 9.5f, 0.07f, 0}, {0.6f, 8.5f, 0.06f, 0}};
    gleichemesswerte(messwerte(*drucksondierung->slot(1)), neu, "imported");
    befehlausfuehren(201);
    ASSERT_TRUE(drucksondierung->slot(1));
    gleichemesswerte(messwerte(*drucksondierung->slot(1)), kAlt, "undone");
    befehlausfuehren(202);
    ASSERT_TRUE(drucksondierung->slot(1));
    gleichemesswerte(messwerte(*drucksondierung->slot(1)), neu, "redone");
}

// ---------------------------------------------------------------------------
// Logger files

// The header line found further down and with blanks around it; factors
// and offsets in the file are not applied; "*D:" lines before "[DATA]" do
// not count; comma decimals in the depth; lines with a failing number, or
// one a single cannot hold, are passed over; the diagram switches stay.
TEST_F(CptPruefung, LoggerFileThroughTheCommand)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
    c.mitporenwasserdruck = kCptJa;
    c.mitreibung = kCptNein;
    const QByteArray inhalt = "Gerät 4711\r\n"
                              "   <GORILLA! header>   \r\n"
                              "*D:9.9#1:99#2:9\r\n"
                              "[SCALING FACTORS]\r\n"
                              "K1=2.0\r\n"
                              "K2=0.5\r\n"
                              "[SCALING OFFSETS]\r\n"
                              "O1=1.5\r\n"
                              "O2=0.25\r\n"
                              "[DATA]\r\n"
                              "*D:2,5#1:7.5#2:0.041\r\n"
                              "*D: 0.40 #1:12.25#2:0.05#3:0.1\r\n"
                              "*D:1.0#2:0.03#1:4\r\n"
                              "*D:1.2#1:-3#2:0.03\r\n"
                              "*D:1.3#1:#2:0.03\r\n"
                              "*D:#1:3#2:0.03\r\n"
                              "*X:1.4#1:3#2:0.03\r\n"
                              "Kommentar *D:1.5#1:3#2:0.03\r\n"
                              // numbers a single cannot hold
                              "*D:1.6#1:999999999999999999999999999999999999999999999#2:0.03\r\n"
                              "*D:1e39#1:3#2:0.03\r\n"
                              "*D:inf#1:3#2:0.03\r\n"
                              "*D:nan#1:3#2:0.03\r\n";
    const QString pfad = datei(ordner, QStringLiteral("logger.dat"), inhalt);
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.box(QStringLiteral("ja"));
    a.box(QStringLiteral("ja"));
    hinaus();
    befehlausfuehren(309);

    const float soll[3][3] = {{0.4f, 12.25f, 0.05f}, {1.0f, 4.0f, 0.03f}, {2.5f, 7.5f, 0.041f}};
    ASSERT_EQ(c.anzwerte, 3) << a.alles();
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(c.tiefe[i], soll[i - 1][0]) << i;
        EXPECT_FLOAT_EQ(c.druck[i], soll[i - 1][1]) << i; // factors and offsets not applied
        EXPECT_FLOAT_EQ(c.reib[i], soll[i - 1][2]) << i;
    }
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 2u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(b[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein"), QStringLiteral("Abbruch")}));
    EXPECT_EQ(b[1].texte, (QStringList{QStringLiteral("3 Messwerte gelesen"), QStringLiteral("Maximale Tiefe = 2.50"),
                                       QStringLiteral("als neue Tiefe übernehmen ?")}));
    EXPECT_FLOAT_EQ(c.szt, 2.5f);
    EXPECT_EQ(c.mitporenwasserdruck, kCptJa);
    EXPECT_EQ(c.mitreibung, kCptNein);
}

// 7001 logger readings: the box "Mehr als 7000 Messwerte !" and the first
// 7000 kept.
TEST_F(CptPruefung, LoggerFileOverTheLimit)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), {});
    QByteArray inhalt = "<GORILLA! header>\n[DATA]\n";
    for (int i = 1; i <= kMaxMesswerte + 1; ++i)
        inhalt += "*D:" + QByteArray::number(i * 0.01, 'f', 2) + "#1:" + QByteArray::number(i % 50) + ".5#2:0.01\n";
    const QString pfad = datei(ordner, QStringLiteral("viel.dat"), inhalt);
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.box(QStringLiteral("ja"));
    a.box(QStringLiteral("OK"));
    hinaus();
    befehlausfuehren(309);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 2u) << a.alles();
    EXPECT_EQ(b[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[1].texte, QStringList{QStringLiteral("Mehr als 7000 Messwerte !")});
    ASSERT_EQ(c.anzwerte, kMaxMesswerte);
    EXPECT_FLOAT_EQ(c.tiefe[kMaxMesswerte], 70.0f);
    EXPECT_FLOAT_EQ(c.druck[kMaxMesswerte], 0.5f);
}

// ---------------------------------------------------------------------------
// Text export

// The export writes one line a reading in the fixed columns, with or
// without fs; read back through the form it gives the readings again (to
// the decimals written), a value too wide for its field included.
TEST_F(CptPruefung, ExportAndReadBack)
{
    const std::vector<Messwert> werte = {{0.25f, 123456.5f, 0.0625f, 0.1f},
                                         {1.5f, 12.25f, 0.1f, 0.3f},
                                         {2.125f, -0.5f, 1.75f, 0.2f},
                                         {12.0f, 0.001f, 0.0f, 0.0f}};
    cpt& c = messcpt(1, QStringLiteral("DS 1"), werte);
    const QString mit = ordner + QStringLiteral("/mit Mantelreibung – Größe.txt");
    const QString ohne = ordner + QStringLiteral("/ohne.txt");
    zummenue(QStringLiteral("DS 1"), QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(mit);
    a.dialog(kMenue, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int box = knopfnr(d, QStringLiteral("&mit Mantelreibung"));
        ASSERT_NE(box, 0);
        if (!d.isChecked(box))
            d.click(box);
    });
    a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(ohne);
    a.dialog(kMenue, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int box = knopfnr(d, QStringLiteral("&mit Mantelreibung"));
        ASSERT_NE(box, 0);
        if (d.isChecked(box))
            d.click(box);
    });
    hinaus();
    befehlausfuehren(309);
    int modalitaeten = 0;
    for (const Gezeigt& g : a.p)
        for (const QString& text : g.texte)
            if (text.trimmed() == QStringLiteral("ASCII Schreibmodalitäten einstellen")) {
                ++modalitaeten;
                EXPECT_EQ(g.titel, QStringLiteral("Drucksondierung: DS 1"));
            }
    EXPECT_EQ(modalitaeten, 2) << a.alles();

    auto zeilen = [](const QString& pfad) {
        QStringList z = QString::fromLatin1(lesen(pfad)).split(QLatin1Char('\n'));
        if (!z.isEmpty() && z.back().isEmpty())
            z.removeLast();
        for (QString& l : z)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        return z;
    };
    EXPECT_EQ(zeilen(mit), (QStringList{QStringLiteral("   0.250 123456.500000     0.062500"),
                                        QStringLiteral("   1.500    12.250000     0.100000"),
                                        QStringLiteral("   2.125    -0.500000     1.750000"),
                                        QStringLiteral("  12.000     0.001000     0.000000")}));
    EXPECT_EQ(zeilen(ohne), (QStringList{QStringLiteral("   0.250 123456.500000"), QStringLiteral("   1.500    12.250000"),
                                         QStringLiteral("   2.125    -0.500000"), QStringLiteral("  12.000     0.001000")}));

    // Back in through the form, into a second CPT.
    a = Ablauf{};
    cpt& zwei = messcpt(2, QStringLiteral("DS 2"), kAlt);
    zummenue(QStringLiteral("DS 2"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(mit);
    a.formular([](TemplateDialog& f) { formausfuellen(f, Formwahl{}); });
    a.box(QStringLiteral("nein"));
    hinaus();
    befehlausfuehren(309);
    std::vector<Messwert> soll;
    for (const Messwert& m : werte)
        soll.push_back({m[0], m[1], m[2], 0});
    gleichemesswerte(messwerte(zwei), soll, "read back");
    (void)c;
}

// A CPT of 7000 readings goes out and comes back whole, without the
// limit's box; a CPT without readings gives an empty file.
TEST_F(CptPruefung, ExportOfAFullAndOfAnEmptyCpt)
{
    std::vector<Messwert> werte;
    for (int i = 1; i <= kMaxMesswerte; ++i)
        werte.push_back({float(i) * 0.005f, float(i % 97) * 0.25f + 0.5f, float(i % 13) * 0.01f, 0});
    messcpt(1, QStringLiteral("Voll"), werte);
    messcpt(2, QStringLiteral("Leer"), {});
    const QString voll = ordner + QStringLiteral("/voll.txt");
    const QString leer = ordner + QStringLiteral("/leer.txt");
    datei(ordner, QStringLiteral("leer.txt"), "alter Inhalt\n");
    zummenue(QStringLiteral("Voll"), QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(voll);
    a.dialog(kMenue, QStringLiteral("&OK"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("Leer"));
    a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(leer);
    a.dialog(kMenue, QStringLiteral("&OK"));
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(voll);
    a.formular([](TemplateDialog& f) { formausfuellen(f, Formwahl{}); });
    a.box(QStringLiteral("nein"));
    hinaus();
    befehlausfuehren(309);

    EXPECT_EQ(lesen(leer), QByteArray());
    const cpt& zwei = *drucksondierung->slot(2);
    ASSERT_EQ(zwei.anzwerte, kMaxMesswerte) << a.alles();
    for (int i = 1; i <= kMaxMesswerte; i += 499) {
        EXPECT_NEAR(zwei.tiefe[size_t(i)], werte[size_t(i - 1)][0], 1e-4) << i;
        EXPECT_NEAR(zwei.druck[size_t(i)], werte[size_t(i - 1)][1], 1e-5) << i;
        EXPECT_NEAR(zwei.reib[size_t(i)], werte[size_t(i - 1)][2], 1e-6) << i;
    }
    for (const Gezeigt& g : a.boxen())
        EXPECT_FALSE(g.text.contains(QStringLiteral("Mehr als"))) << g.alles();
}

// Cancelling the save dialog or the "ASCII Schreibmodalitäten" dialog
// leaves an existing file as it was.
TEST_F(CptPruefung, CancelledExportWritesNothing)
{
    messcpt(1, QStringLiteral("DS 1"), kAlt);
    const QByteArray gut = "   9.000     9.000000     9.000000\r\n";
    const QString pfad = datei(ordner, QStringLiteral("gut.txt"), gut);
    zummenue(QStringLiteral("DS 1"), QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(QString());
    a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(pfad);
    a.dialog(kMenue, QStringLiteral("&Abbruch"));
    hinaus();
    befehlausfuehren(309);
    EXPECT_EQ(lesen(pfad), gut);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("gut.txt")});
}

// A target that cannot be written: a folder that is not there, a folder in
// place of the file. The user is told in an error box, and no file
// appears.
TEST_F(CptPruefung, UnwritableExportTargetIsReported)
{
    messcpt(1, QStringLiteral("DS 1"), kAlt);
    const QString ohneordner = ordner + QStringLiteral("/fehlt/ds.txt");
    const QString alsordner = ordner + QStringLiteral("/ordner.txt");
    ASSERT_TRUE(QDir().mkpath(alsordner));
    for (const QString& ziel : {ohneordner, alsordner}) {
        SCOPED_TRACE(s(ziel));
        a = Ablauf{};
        zummenue(QStringLiteral("DS 1"), QStringLiteral("als AS&CII-Date&i speichern"));
        a.datei(ziel);
        a.dialog(kMenue, QStringLiteral("&OK"));
        boxenbismenue();
        befehlausfuehren(309);
        platform::clearResponders();
        bool gemeldet = false;
        for (const Gezeigt& g : a.boxen())
            gemeldet |= g.titel == QStringLiteral("Fehler") && !g.text.trimmed().isEmpty();
        EXPECT_TRUE(gemeldet) << "no box \"Fehler\": " << a.alles();
        EXPECT_FALSE(QFileInfo(ziel).isFile());
    }
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("/fehlt")));
}

// The disk fills while the export writes (here: a file size limit of the
// process): the good file of an earlier export stays as it was, no half
// file or scrap is left beside it, and the user is told.
TEST_F(CptPruefung, ExportThatFailsWhileWritingKeepsTheGoodFile)
{
    std::vector<Messwert> werte;
    for (int i = 1; i <= 2000; ++i)
        werte.push_back({float(i) * 0.01f, 5.0f, 0.05f, 0});
    messcpt(1, QStringLiteral("DS 1"), werte);
    const QByteArray gut = "   0.100     1.000000     0.010000\r\n   0.200     2.000000     0.020000\r\n";
    const QString pfad = datei(ordner, QStringLiteral("ds.txt"), gut);

    struct rlimit alt {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    const auto altsignal = std::signal(SIGXFSZ, SIG_IGN);
    auto aufheben = [alt, altsignal] {
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, altsignal);
    };
    zummenue(QStringLiteral("DS 1"), QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(pfad);
    a.dialog(kMenue, QStringLiteral("&OK"), [alt, aufheben](TemplateDialog&) {
        struct rlimit eng = alt;
        eng.rlim_cur = 8192;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
        vordernaechstenantwort() = aufheben;
    });
    boxenbismenue();
    befehlausfuehren(309);
    aufheben();
    platform::clearResponders();

    EXPECT_EQ(lesen(pfad), gut) << "the good file was replaced by " << lesen(pfad).size() << " bytes";
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("ds.txt")});
    const auto b = a.boxen();
    ASSERT_FALSE(b.empty()) << "no message on the failed export: " << a.alles();
    for (const Gezeigt& g : b)
        EXPECT_EQ(g.titel, QStringLiteral("Fehler")) << g.alles();
}

// ---------------------------------------------------------------------------
// Readings editor, count, manipulation


// 45 readings: pages 1..20, 21..40, 26..45 (filled back to 20 rows),
// "vor" once more and "zurück" from there, "Gehe zu" 0 and 999; the count button names the
// count. Values typed on a page are taken over by the page buttons (a
// decimal comma too); "fertig" sorts and marks the document.
TEST_F(CptPruefung, EditorPagesAndEdits)
{
    std::vector<Messwert> werte;
    for (int i = 1; i <= 45; ++i)
        werte.push_back({float(i) * 0.1f, float(i), float(i) * 0.01f, 0});
    cpt& c = messcpt(1, QStringLiteral("DS 1"), werte);
    std::vector<std::vector<int>> seiten;
    QString zaehlknopf;
    auto merken = [&seiten](TemplateDialog& d) { seiten.push_back(seite(d)); };
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&vor"), [&](TemplateDialog& d) {
        merken(d);
        zaehlknopf = d.text(knopfnr(d, QStringLiteral("Anzahl Messwerte ändern")));
        tippen(d, 3, 1, QStringLiteral("33.5"));
    });
    a.dialog(kMenue, QStringLiteral("&vor"), [&](TemplateDialog& d) {
        merken(d);
        tippen(d, 21, 0, QStringLiteral("9.95")); // now the deepest
        tippen(d, 22, 2, QStringLiteral("0,5"));
    });
    a.dialog(kMenue, QStringLiteral("&vor"), merken);
    a.dialog(kMenue, QStringLiteral("&zurück"), merken);
    a.dialog(kMenue, QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
        merken(d);
        EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("&Gehe zu Nr.:")), QStringLiteral("0")));
    });
    a.dialog(kMenue, QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
        merken(d);
        EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("&Gehe zu Nr.:")), QStringLiteral("999")));
    });
    a.dialog(kMenue, QStringLiteral("&fertig"), merken);
    hinaus();
    befehlausfuehren(309);

    ASSERT_EQ(seiten.size(), 7u) << a.alles();
    EXPECT_EQ(seiten[0], bereich(1, 20));
    EXPECT_EQ(seiten[1], bereich(21, 40));
    EXPECT_EQ(seiten[2], bereich(26, 45));
    EXPECT_EQ(seiten[3], bereich(26, 45));
    EXPECT_EQ(seiten[4], bereich(25, 44)); // wanted start 45 - 20
    EXPECT_EQ(seiten[5], bereich(1, 20));
    EXPECT_EQ(seiten[6], bereich(26, 45));
    EXPECT_EQ(zaehlknopf.trimmed(), QStringLiteral("45 Anzahl Messwerte ändern"));

    ASSERT_EQ(c.anzwerte, 45);
    EXPECT_FLOAT_EQ(c.druck[3], 33.5f);
    EXPECT_FLOAT_EQ(c.reib[21], 0.5f); // reading 22 moved up one place
    EXPECT_FLOAT_EQ(c.druck[21], 22.0f);
    EXPECT_FLOAT_EQ(c.tiefe[45], 9.95f); // reading 21 went to the end with its values
    EXPECT_FLOAT_EQ(c.druck[45], 21.0f);
    EXPECT_FLOAT_EQ(c.tiefe[44], 4.5f);
    EXPECT_FALSE(datengesichert);
}

// Paging through the readings without typing changes none of them: the
// edits show fewer decimals than a reading may have, and what was not
// typed must not be rounded to what the edit shows.
TEST_F(CptPruefung, EditorPagingAloneChangesNoReading)
{
    std::vector<Messwert> werte;
    for (int i = 1; i <= 25; ++i)
        werte.push_back({float(i) * 0.0125f, 12.3456789f * float(i), 0.0000004f * float(i), 0.0012345678f});
    cpt& c = messcpt(1, QStringLiteral("DS 1"), werte);
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&vor"));
    a.dialog(kMenue, QStringLiteral("&zurück"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    hinaus();
    befehlausfuehren(309);
    ASSERT_EQ(c.anzwerte, 25);
    int geaendert = 0;
    for (size_t i = 1; i <= 25; ++i) {
        const Messwert ist = {c.tiefe[i], c.druck[i], c.reib[i], c.pwdr[i]};
        if (ist != werte[i - 1] && ++geaendert <= 3)
            ADD_FAILURE() << "reading " << i << " was " << werte[i - 1][0] << " " << werte[i - 1][1] << " "
                          << werte[i - 1][2] << " " << werte[i - 1][3] << ", is " << ist[0] << " " << ist[1] << " "
                          << ist[2] << " " << ist[3];
    }
    EXPECT_EQ(geaendert, 0) << "readings changed by paging alone";
}

// "Abbruch" keeps the page's edits out, keeps what earlier pages took
// over, and still sorts.
TEST_F(CptPruefung, EditorCancelKeepsThePageOutButSorts)
{
    std::vector<Messwert> werte;
    for (int i = 1; i <= 30; ++i)
        werte.push_back({float(i), float(i), 0.01f, 0});
    werte[0][0] = 99.0f; // unsorted from the start
    cpt& c = messcpt(1, QStringLiteral("DS 1"), werte);
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&vor"), [](TemplateDialog& d) { tippen(d, 2, 1, QStringLiteral("77")); });
    a.dialog(kMenue, QStringLiteral("&Abbruch"), [](TemplateDialog& d) { tippen(d, 25, 1, QStringLiteral("55")); });
    hinaus();
    befehlausfuehren(309);
    ASSERT_EQ(c.anzwerte, 30);
    EXPECT_FLOAT_EQ(c.tiefe[1], 2.0f);
    EXPECT_FLOAT_EQ(c.druck[1], 77.0f);
    EXPECT_FLOAT_EQ(c.druck[24], 25.0f); // reading 25, one place up
    EXPECT_FLOAT_EQ(c.tiefe[30], 99.0f);
}

// The count dialog: less asks and may be refused; more than 7000 is
// refused with "Zu viele Messwerte"; exactly 7000 is taken; below 0 is 0.
TEST_F(CptPruefung, CountDialog)
{
    cpt& c = messcpt(1, QStringLiteral("DS 1"), kAlt);
    auto anzahl = [this](const QString& n) {
        a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
        a.dialog(kWahl, QStringLiteral("&OK"), [n](TemplateDialog& d) {
            EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Anzahl Messwerte =")), n));
        });
    };
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    anzahl(QStringLiteral("2"));
    a.box(QStringLiteral("Abbruch")); // fewer: refused
    anzahl(QStringLiteral("7001"));
    a.box(QStringLiteral("Abbruch"));
    anzahl(QStringLiteral("7000"));
    a.box(QStringLiteral("OK"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    hinaus();
    befehlausfuehren(309);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 3u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(b[0].texte.value(0), QStringLiteral("Durch diese Eingabe verkleinern Sie die aktuelle"));
    EXPECT_EQ(b[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[1].texte, (QStringList{QStringLiteral("Zu viele Messwerte"), QStringLiteral("maximal = 7000")}));
    EXPECT_EQ(b[2].texte.value(0), QStringLiteral("Durch diese Eingabe vergrößern Sie die aktuelle"));
    EXPECT_EQ(c.anzwerte, kMaxMesswerte);
    // The new readings read 0 at depth 0: sorted, the three go to the end.
    EXPECT_FLOAT_EQ(c.tiefe[kMaxMesswerte - 1], kAlt[1][0]);
    EXPECT_FLOAT_EQ(c.druck[kMaxMesswerte - 1], kAlt[1][1]);
    EXPECT_FLOAT_EQ(c.druck[1], 0.0f);

    a = Ablauf{};
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    anzahl(QStringLiteral("-5"));
    a.box(QStringLiteral("OK"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    hinaus();
    befehlausfuehren(309);
    EXPECT_EQ(c.anzwerte, 0) << a.alles();
}

// Every kind of change on every quantity, readings beyond the count left
// alone; the dialog shows the last choices again, and cancel changes
// neither readings nor choices.
TEST_F(CptPruefung, ManipulationKindsAndRemembering)
{
    struct Fall {
        int art;        // 1..5
        int groesse;    // 1 qc, 2 fs, 3 u
        const char* k;
        std::array<float, 3> soll;
    };
    const std::array<float, 3> werte = {0.5f, 0.0f, 4.0f};
    const std::vector<Fall> faelle = {
        {1, 1, "1.5", {2.0f, 1.5f, 5.5f}},   {2, 2, "0.25", {0.25f, -0.25f, 3.75f}},
        {3, 3, "-2", {-1.0f, 0.0f, -8.0f}},  {4, 1, "0,5", {1.0f, 0.0f, 8.0f}},
        {5, 2, "2", {4.0f, 0.0f, 0.5f}},     {5, 3, "0", {0.0f, 0.0f, 0.0f}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << f.art << " on " << f.groesse << " with " << f.k);
        a = Ablauf{};
        std::vector<Messwert> m;
        for (size_t i = 0; i < 3; ++i)
            m.push_back({float(i + 1), werte[i], werte[i], werte[i]});
        cpt& c = messcpt(1, QStringLiteral("DS 1"), m);
        c.druck[4] = c.reib[4] = c.pwdr[4] = 7.0f; // beyond the count
        zummenue(QStringLiteral("DS 1"), QStringLiteral("manipulieren"));
        a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [f](TemplateDialog& d) {
            EXPECT_TRUE(d.selectItem(nach(d, QStringLiteral("Art der Veränderung:")), f.art - 1));
            EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Konstante:")), QString::fromLatin1(f.k)));
            EXPECT_TRUE(d.selectItem(nach(d, QStringLiteral("Welche Größe:")), f.groesse - 1));
        });
        a.box(QStringLiteral("OK"));
        hinaus();
        befehlausfuehren(309);
        const auto b = a.boxen();
        ASSERT_EQ(b.size(), 1u) << a.alles();
        EXPECT_EQ(b[0].titel, QStringLiteral("Info"));
        EXPECT_EQ(b[0].texte, QStringList{QStringLiteral("3 Messwerte verändert !")});
        const twerte* felder[3] = {&c.druck, &c.reib, &c.pwdr};
        for (int g = 1; g <= 3; ++g)
            for (size_t i = 1; i <= 3; ++i)
                EXPECT_NEAR((*felder[g - 1])[i], g == f.groesse ? f.soll[i - 1] : werte[i - 1], 1e-6)
                    << "quantity " << g << " reading " << i;
        EXPECT_EQ(c.druck[4], 7.0f);
        EXPECT_EQ(c.reib[4], 7.0f);
        EXPECT_EQ(c.pwdr[4], 7.0f);
        EXPECT_FLOAT_EQ(c.tiefe[3], 3.0f);
    }

    // The last choice (kind 5, u, 0) is shown again; cancel keeps it.
    a = Ablauf{};
    cpt& c = messcpt(1, QStringLiteral("DS 1"), {{1, 2, 3, 4}});
    int art = -1, groesse = -1;
    QString konstante;
    zummenue(QStringLiteral("DS 1"), QStringLiteral("manipulieren"));
    a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        art = d.currentIndex(nach(d, QStringLiteral("Art der Veränderung:")));
        groesse = d.currentIndex(nach(d, QStringLiteral("Welche Größe:")));
        konstante = d.text(nach(d, QStringLiteral("Konstante:")));
        d.selectItem(nach(d, QStringLiteral("Art der Veränderung:")), 0);
        d.typeText(nach(d, QStringLiteral("Konstante:")), QStringLiteral("9"));
    });
    hinaus();
    befehlausfuehren(309);
    EXPECT_EQ(art, 4);
    EXPECT_EQ(groesse, 2);
    EXPECT_EQ(konstante.trimmed().toDouble(), 0.0) << s(konstante);
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    gleichemesswerte(messwerte(c), {{1, 2, 3, 4}}, "cancelled");
    EXPECT_EQ(drucksondierung->artmanipulate, 5);
    EXPECT_EQ(drucksondierung->konstante, 0.0);
}
