// The readings of a CPT as the user handles them by hand and through files:
// the form "ASCII lesen" with its factors, columns and line tests, the
// limit of 7000 readings, readings typed into the paged editor, the count
// dialog, the manipulation of all readings, the text export and its way
// back in, undo of these steps, and the document saved and opened again
// afterwards. Everything goes through the CPT command (309) with its
// chooser and menu; the boxes and dialogs are answered in the order the
// program shows them.
#include "app/befehl.h"
#include "app/shell.h"
#include "cpt/asciilesen.h"
#include "cpt/drucksondierung.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

/// One reading: depth, qc, fs, u.
using Wert = std::array<float, 4>;

const QString kWahl = QStringLiteral("Drucksondierung");
const QString kMenue = QStringLiteral("Drucksondierung: ");

/// The control whose caption reads `text` (mnemonics and blanks aside),
/// else the first whose caption holds it; 0 when none.
int ctl(TemplateDialog& d, const QString& text)
{
    const QString gesucht = lesbar(text);
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == gesucht)
            return id;
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)).contains(gesucht))
            return id;
    return 0;
}

/// The edit or list right after the label `text`.
int feld(TemplateDialog& d, const QString& text)
{
    const int id = ctl(d, text);
    EXPECT_NE(id, 0) << "no label " << s(text) << " in " << s(d.title());
    return id ? id + 1 : 0;
}

bool istbox(const platform::ModalRequest& r)
{
    return r.kind == platform::ModalKind::MessageBox ||
           (r.kind == platform::ModalKind::TemplateDialog && !r.buttons.isEmpty());
}

/// What one run of the CPT command showed, with the answers queued for it.
struct Lauf {
    Protokoll p;

    void merken(const platform::ModalRequest& r, TemplateDialog* d = nullptr)
    {
        Gezeigt g;
        const bool alsbox = !d && istbox(r);
        g.art = alsbox ? platform::ModalKind::MessageBox : r.kind;
        g.titel = d && !d->title().isEmpty() ? d->title() : r.title;
        g.text = r.text;
        if (alsbox) {
            for (const QString& z : r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts))
                if (!z.trimmed().isEmpty())
                    g.texte << z.trimmed();
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
        } else if (d) {
            for (int id : d->ids())
                g.texte << d->text(id);
        }
        p.push_back(g);
    }

    /// A dialog whose title starts with `titel`: `vorher` acts in it, then
    /// `knopf` is pressed (unless `vorher` ended it).
    void dialog(const QString& titel, const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
    {
        platform::queueResponder([this, titel, knopf, vorher](platform::ModalRequest& r) {
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                merken(r);
                ADD_FAILURE() << "dialog \"" << s(titel) << "\" expected, shown: " << p.back().alles();
                return int(std::max<qsizetype>(r.buttons.size(), 1));
            }
            auto& d = *static_cast<TemplateDialog*>(r.object);
            merken(r, &d);
            EXPECT_TRUE(p.back().titel.startsWith(titel)) << s(p.back().titel) << " instead of " << s(titel);
            if (vorher)
                vorher(d);
            if (d.isEnded())
                return 0;
            const int id = ctl(d, knopf);
            EXPECT_NE(id, 0) << "no button " << s(knopf) << " in " << p.back().alles();
            if (id)
                d.click(id);
            else
                d.pressEscape();
            return 0;
        });
    }

    /// A box: the button reading `knopf` is pressed.
    void box(const QString& knopf)
    {
        platform::queueResponder([this, knopf](platform::ModalRequest& r) {
            merken(r);
            if (!istbox(r)) {
                ADD_FAILURE() << "a box was expected, shown: " << p.back().alles();
                if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                    static_cast<TemplateDialog*>(r.object)->pressEscape();
                return 0;
            }
            int i = int(p.back().knoepfe.indexOf(lesbar(knopf)));
            if (i < 0 && lesbar(knopf) == QStringLiteral("ja"))
                i = 0;
            if (i < 0 && lesbar(knopf) == QStringLiteral("nein"))
                i = 1;
            EXPECT_GE(i, 0) << "no button " << s(knopf) << " in " << p.back().alles();
            return std::max(i, 0) + 1;
        });
    }

    /// The box that ends an import: "nein" to the deepest depth, the only
    /// button of any other box.
    void schlussbox()
    {
        platform::queueResponder([this](platform::ModalRequest& r) {
            merken(r);
            return r.text.contains(QStringLiteral("Maximale Tiefe")) ? 2 : 1;
        });
    }

    /// The form "ASCII lesen": `handeln` acts in it and ends it.
    void formular(std::function<void(TemplateDialog&)> handeln)
    {
        platform::queueResponder([this, handeln](platform::ModalRequest& r) {
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                merken(r);
                ADD_FAILURE() << "the form was expected, shown: " << p.back().alles();
                return int(std::max<qsizetype>(r.buttons.size(), 1));
            }
            auto& f = *static_cast<TemplateDialog*>(r.object);
            merken(r, &f);
            EXPECT_EQ(f.title(), QStringLiteral("ASCII lesen"));
            handeln(f);
            if (!f.isEnded()) {
                ADD_FAILURE() << "the form was left open";
                f.click(idAsciiAbbruch);
            }
            return 0;
        });
    }

    /// Answers whatever comes next until the CPT menu is back: boxes with
    /// their first button, the readings editor and the manipulation dialog
    /// (shown again) with "&Abbruch"; then leaves the menu and the chooser.
    void bismenue()
    {
        platform::queueResponder([this](platform::ModalRequest& r) {
            auto* d = r.kind == platform::ModalKind::TemplateDialog && r.object
                          ? static_cast<TemplateDialog*>(r.object)
                          : nullptr;
            const bool menue = d && d->title().startsWith(kMenue) && ctl(*d, QStringLiteral("Me&sswerte einlesen"));
            const bool wahl = d && ctl(*d, QStringLiteral("&zur Menüleiste"));
            const bool zurueck = d && (ctl(*d, QStringLiteral("&vor")) || d->title().contains(QStringLiteral("manipulieren")));
            merken(r, menue || wahl || zurueck ? d : nullptr);
            platform::clearResponders();
            if (wahl) {
                d->click(ctl(*d, QStringLiteral("&zur Menüleiste")));
                return 0;
            }
            if (menue) {
                d->click(ctl(*d, QStringLiteral("&fertig")));
                bismenue();
                return 0;
            }
            bismenue();
            if (zurueck) {
                d->click(ctl(*d, QStringLiteral("&Abbruch")));
                return 0;
            }
            return 1;
        });
    }

    /// A file dialog: chooses `name` (empty: cancels); notes the name it
    /// proposed.
    void datei(const QString& name) { dateiwahl(&p, name); }

    std::vector<Gezeigt> boxen() const
    {
        std::vector<Gezeigt> b;
        for (const Gezeigt& g : p)
            if (g.art == platform::ModalKind::MessageBox)
                b.push_back(g);
        return b;
    }
    bool gezeigt(const QString& text) const
    {
        for (const Gezeigt& g : p)
            if (g.enthaelt(text))
                return true;
        return false;
    }
    std::string alles() const { return verlauf(p); }
};

/// The choices made in the form.
struct Wahl {
    int trenner = 0;                         ///< 0 blank, 1 TAB, 2 ";", 3 ","
    std::array<int, 4> spalten{1, 2, 3, 4}; ///< columns of depth, qc, fs, u (1-based)
    bool mantel = true;                      ///< "mit Mantelreibung"
    bool pwd = false;                        ///< "mit Porenwasserdruck"
    QString fakspitze = QStringLiteral("1");
    QString fakmantel = QStringLiteral("1");
    QString fakpwd = QStringLiteral("1");
};

/// The column lists the form checks against each other as they stand.
bool gleichespalten(TemplateDialog& f)
{
    std::vector<int> aktiv = {f.currentIndex(idAsciiSpalte1), f.currentIndex(idAsciiSpalte1 + 1)};
    if (f.isChecked(idAsciiMantel))
        aktiv.push_back(f.currentIndex(idAsciiSpalte1 + 2));
    if (f.isEnabled(idAsciiPwd) && f.isChecked(idAsciiPwd))
        aktiv.push_back(f.currentIndex(idAsciiSpalte1 + 3));
    std::sort(aktiv.begin(), aktiv.end());
    return std::adjacent_find(aktiv.begin(), aktiv.end()) != aktiv.end();
}

/// Moves the shown column lists to `ziel` (0-based entries) one at a time,
/// each move chosen so that no two lists the form checks meet on the way
/// (the form keeps its columns from the import before).
void listensetzen(TemplateDialog& f, const std::array<int, 4>& ziel)
{
    for (int runde = 0; runde < 4; ++runde) {
        bool bewegt = false;
        for (int k = 0; k < 4 && !bewegt; ++k) {
            const int vorher = f.currentIndex(idAsciiSpalte1 + k);
            if (vorher == ziel[size_t(k)] || !f.isVisible(idAsciiSpalte1 + k))
                continue;
            f.setCurrentIndex(idAsciiSpalte1 + k, ziel[size_t(k)]);
            const bool kollision = gleichespalten(f);
            f.setCurrentIndex(idAsciiSpalte1 + k, vorher);
            if (kollision)
                continue;
            EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + k, ziel[size_t(k)]));
            bewegt = true;
        }
        if (!bewegt)
            break;
    }
}

/// Sets the switches, the separator, the factors and the columns of `w`:
/// the lists first go to far columns, so that no two meet on the way.
void ausfuellen(TemplateDialog& f, const Wahl& w)
{
    listensetzen(f, {94, 95, 96, 97});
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
    listensetzen(f, {w.spalten[0] - 1, w.spalten[1] - 1, w.spalten[2] - 1, w.spalten[3] - 1});
    for (int k = 0; k < 4; ++k)
        if (f.isVisible(idAsciiSpalte1 + k)) {
            EXPECT_EQ(f.currentIndex(idAsciiSpalte1 + k), w.spalten[size_t(k)] - 1) << "list " << k;
        }
}

QString schreiben(const QString& ordner, const QString& name, const QByteArray& inhalt)
{
    const QString pfad = ordner + QLatin1Char('/') + name;
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(pfad);
    f.write(inhalt);
    return pfad;
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
            EXPECT_NEAR(ist[i][k], soll[i][k], 1e-5 * std::max(1.0f, std::abs(soll[i][k])))
                << was << ": reading " << i + 1 << " quantity " << k;
}

/// The reading numbers of the editor's page: the first control of each row
/// of five after the column head "Porenwasserdruck".
std::vector<int> seitennummern(TemplateDialog& d)
{
    std::vector<int> nr;
    const int kopf = ctl(d, QStringLiteral("Porenwasserdruck"));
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

/// The edit of quantity `k` (0 depth .. 3 u) in the row of reading `nr`.
int zelle(TemplateDialog& d, int nr, int k)
{
    const std::vector<int> s = seitennummern(d);
    const auto it = std::find(s.begin(), s.end(), nr);
    if (it == s.end()) {
        ADD_FAILURE() << "reading " << nr << " is not on the page";
        return 0;
    }
    return ctl(d, QStringLiteral("Porenwasserdruck")) + 1 + int(it - s.begin()) * 5 + 1 + k;
}

class CptWertePruefung : public ::testing::Test
{
  public:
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
        EXPECT_EQ(platform::pendingResponders(), 0) << "an answer was left over: " << a.alles();
        platform::clearResponders();
        // In a fresh program, so that the form offers the u column again.
        programmabbauen();
        programmstarten({});
        befehlausfuehren(101);
        formzuruecksetzen();
        programmabbauen();
    }

    /// The form keeps its columns and separator from one import to the
    /// next: one import with the columns it starts with (1, 2, 3, 6, blank),
    /// the u list shown, leaves it as the next test expects it.
    void formzuruecksetzen()
    {
        a = Lauf{};
        sondierung(1, QStringLiteral("Zurueck"), {}).mitporenwasserdruck = kCptJa; // the u list shows
        const QString pfad = schreiben(ordner, QStringLiteral("zurueck.txt"), "0.1 2.5 0.03 0 0 0.1\n");
        // The form may open with a box on the columns the last test left
        // ("Spaltennummern sind gleich !"): one answer for whatever comes.
        auto eingelesen = std::make_shared<bool>(false);
        auto weiter = std::make_shared<std::function<void()>>();
        *weiter = [pfad, eingelesen, weiter] {
            platform::queueResponder([pfad, eingelesen, weiter](platform::ModalRequest& r) {
                if (r.kind == platform::ModalKind::FileDialog) {
                    static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{pfad};
                    (*weiter)();
                    return 1;
                }
                auto* d = r.kind == platform::ModalKind::TemplateDialog && r.object
                              ? static_cast<TemplateDialog*>(r.object)
                              : nullptr;
                if (d && d->title() == QStringLiteral("ASCII lesen")) {
                    (*weiter)();
                    Wahl w;
                    w.pwd = true;
                    w.spalten = {1, 2, 3, 6};
                    ausfuellen(*d, w);
                    d->click(idAsciiOk);
                    *eingelesen = true;
                    return 0;
                }
                if (d && ctl(*d, QStringLiteral("&zur Menüleiste"))) {
                    d->click(ctl(*d, *eingelesen ? QStringLiteral("&zur Menüleiste") : QStringLiteral("Zurueck")));
                    if (!*eingelesen)
                        (*weiter)();
                    return 0;
                }
                if (d && d->title().startsWith(kMenue) && ctl(*d, QStringLiteral("Me&sswerte einlesen"))) {
                    (*weiter)();
                    d->click(ctl(*d, *eingelesen ? QStringLiteral("&fertig") : QStringLiteral("Me&sswerte einlesen")));
                    return 0;
                }
                (*weiter)(); // a box: the first button, "nein" to the depth
                return r.text.contains(QStringLiteral("Maximale Tiefe")) ? 2 : 1;
            });
        };
        (*weiter)();
        befehlausfuehren(309);
        *weiter = {};
        EXPECT_TRUE(*eingelesen);
        platform::clearResponders();
    }

    cpt& sondierung(int nr, const QString& bez, const std::vector<Wert>& w)
    {
        if (!drucksondierung->slot(nr)) {
            EXPECT_TRUE(drucksondierung->cptanlegen(nr));
        }
        cpt& c = *drucksondierung->slot(nr);
        c.bez = bez;
        c.anzwerte = int(w.size());
        c.mitporenwasserdruck = kCptNein; // u is kept (and saved) only while its diagram shows
        for (const Wert& x : w)
            if (x[3] != 0)
                c.mitporenwasserdruck = kCptJa;
        for (size_t i = 0; i < w.size(); ++i) {
            c.tiefe[i + 1] = w[i][0];
            c.druck[i + 1] = w[i][1];
            c.reib[i + 1] = w[i][2];
            c.pwdr[i + 1] = w[i][3];
        }
        drucksondierung->cptct = std::max(drucksondierung->cptct, nr);
        datengesichert = true;
        return c;
    }

    void zu(const QString& bez, const QString& aktion)
    {
        a.dialog(kWahl, bez);
        a.dialog(kMenue, aktion);
    }
    void hinaus()
    {
        a.dialog(kMenue, QStringLiteral("&fertig"));
        a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    }
    void ausfuehren()
    {
        befehlausfuehren(309);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
    }

    /// An import of `pfad` into the CPT `bez` with the choices `w`; "nein"
    /// to the deepest depth.
    void importieren(const QString& bez, const QString& pfad, const Wahl& w)
    {
        zu(bez, QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        a.formular([w](TemplateDialog& f) {
            ausfuellen(f, w);
            f.click(idAsciiTest);
            f.click(idAsciiOk);
        });
        a.box(QStringLiteral("nein"));
        hinaus();
        ausfuehren();
    }

    /// Saves the document under a new name and opens it again.
    void speichernundoeffnen()
    {
        const QString dok = ordner + QStringLiteral("/dokument.kzq");
        dateiwahl(nullptr, dok);
        befehlausfuehren(105);
        ASSERT_TRUE(QFileInfo(dok).isFile());
        datengesichert = true;
        dateiwahl(nullptr, dok);
        befehlausfuehren(102);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }

    Lauf a;
    QString ordner;
};

const std::vector<Wert> kDrei = {{0.5f, 1.5f, 0.01f, 0.1f}, {1.0f, 2.5f, 0.02f, 0.2f}, {1.5f, 3.5f, 0.03f, 0.3f}};

} // namespace

// ---------------------------------------------------------------------------
// The form "ASCII lesen"

// The form shows the factors of the import before, and takes what it shows.
// A factor that needs more digits than the edit shows (a file in Pa, or a
// factor of 0.0005) must still give the same readings the second time when
// the user leaves the edit as it is: not readings of 0, or twice as large.
TEST_F(CptWertePruefung, FactorsShownAgainGiveTheSameReadings)
{
    struct Fall {
        const char* faktor;
        double wert;
    } const faelle[] = {{"0.000001", 0.000001}, {"0.0005", 0.0005}, {"1.23456", 1.23456}};
    const QString pfad = schreiben(ordner, QStringLiteral("roh.txt"), "0.10 2500000 30000\n0.20 4000000 45000\n");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.faktor);
        a = Lauf{};
        cpt& eins = sondierung(1, QStringLiteral("DS 1"), kDrei);
        cpt& zwei = sondierung(2, QStringLiteral("DS 2"), kDrei);
        Wahl w;
        w.fakspitze = QString::fromLatin1(fall.faktor);
        w.fakmantel = QString::fromLatin1(fall.faktor);
        importieren(QStringLiteral("DS 1"), pfad, w);
        const std::vector<Wert> soll = {
            {0.1f, float(2500000 * fall.wert), float(30000 * fall.wert), 0},
            {0.2f, float(4000000 * fall.wert), float(45000 * fall.wert), 0}};
        gleich(werte(eins), soll, "typed factors");

        // The same file again: the user takes the factors as they come
        // (and, the file having no u column, unticks u for this CPT with u).
        a = Lauf{};
        QString gezeigt, spitze;
        zu(QStringLiteral("DS 2"), QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        a.formular([&](TemplateDialog& f) {
            if (f.isEnabled(idAsciiPwd) && f.isChecked(idAsciiPwd))
                f.click(idAsciiPwd);
            gezeigt = f.text(idAsciiFakSpitze);
            f.click(idAsciiTest);
            spitze = f.text(idAsciiErgebnis + 1);
            f.click(idAsciiOk);
        });
        a.box(QStringLiteral("nein"));
        hinaus();
        ausfuehren();
        gleich(werte(zwei), soll, std::string("factor shown as \"") + s(gezeigt) + "\", qc shown " + s(spitze));
        EXPECT_NEAR(spitze.trimmed().toDouble(), 2500000 * fall.wert, 0.0005) << s(spitze);
    }
}

// A factor of fs or u typed as no number is refused by the form; reading
// anyway must not multiply those readings by 0: the file is read with the
// factor in force, or not at all.
TEST_F(CptWertePruefung, AnFsOrUFactorThatIsNoNumberDoesNotZeroTheirReadings)
{
    const QString pfad = schreiben(ordner, QStringLiteral("w.txt"), "0.3 9.5 0.07 0.2\n0.6 8.5 0.06 0.3\n");
    struct Fall {
        const char* name;
        int faktor;     ///< the edit typed into
        QString meldung;
    } const faelle[] = {
        {"fs", idAsciiFakMantel, QStringLiteral("Fehlerhafte Eingabe Faktor Mantelreibung !")},
        {"u", idAsciiFakPwd, QStringLiteral("Fehlerhafte Eingabe Faktor Porenwasserdruck !")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Lauf{};
        cpt& c = sondierung(1, QStringLiteral("DS 1"), kDrei);
        c.mitporenwasserdruck = kCptJa;
        Wahl w;
        w.pwd = true;
        importieren(QStringLiteral("DS 1"), pfad, w);
        const std::vector<Wert> soll = {{0.3f, 9.5f, 0.07f, 0.2f}, {0.6f, 8.5f, 0.06f, 0.3f}};
        gleich(werte(c), soll, "first import");

        a = Lauf{};
        zu(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        a.formular([&fall](TemplateDialog& f) {
            EXPECT_TRUE(f.isChecked(idAsciiPwd));
            EXPECT_TRUE(f.typeText(fall.faktor, QStringLiteral("abc")));
            f.click(idAsciiOk);
        });
        a.bismenue(); // every box that follows gets its first button ("ja": read anyway)
        ausfuehren();
        EXPECT_TRUE(a.gezeigt(fall.meldung)) << a.alles();
        ASSERT_EQ(c.anzwerte, 2) << a.alles();
        gleich(werte(c), soll, "read again with the refused factor");
    }
}

// With "mit Mantelreibung" unticked the fs list is hidden and takes no part
// in the check of equal columns: qc may stand in the column the hidden fs
// list points at. Into a CPT without readings the fs diagram is switched off.
TEST_F(CptWertePruefung, WithoutFsTheHiddenFsColumnIsNoObstacle)
{
    cpt& c = sondierung(1, QStringLiteral("DS 1"), {});
    const QString pfad = schreiben(ordner, QStringLiteral("zwei.txt"), "0.1 x 2.5\n0.2 x 3.0\n");
    bool sichtbar = true, faktorsichtbar = true;
    QString mantel;
    zu(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([&](TemplateDialog& f) {
        Wahl w; // fs on column 3 while it is still shown
        ausfuellen(f, w);
        f.click(idAsciiMantel);
        EXPECT_FALSE(f.isChecked(idAsciiMantel));
        sichtbar = f.isVisible(idAsciiSpalte1 + 2);
        faktorsichtbar = f.isVisible(idAsciiFakMantel);
        EXPECT_TRUE(f.selectItem(idAsciiSpalte1 + 1, 2)); // qc on column 3: no message
        mantel = f.text(idAsciiErgebnis + 2);
        f.click(idAsciiOk); // line 1 is valid: no question
    });
    a.box(QStringLiteral("ja"));
    hinaus();
    ausfuehren();
    EXPECT_FALSE(a.gezeigt(QStringLiteral("Spaltennummern sind gleich !"))) << a.alles();
    EXPECT_FALSE(sichtbar);
    EXPECT_FALSE(faktorsichtbar);
    gleich(werte(c), {{0.1f, 2.5f, 0, 0}, {0.2f, 3.0f, 0, 0}}, "qc from column 3");
    EXPECT_EQ(c.mitreibung, kCptNein);
    EXPECT_EQ(c.mites, kCptNein);
    EXPECT_FLOAT_EQ(c.szt, 0.2f);
    EXPECT_EQ(drucksondierung->mitmantelreibung, kCptNein);
}

// What counts as a valid line: depth and qc, and fs only while it is read;
// a missing u column does not count. "Erste gültige Zeile lesen" on a file
// without one says "Keine gültige Zeile !"; the count of valid lines leaves
// the form on the last line.
TEST_F(CptWertePruefung, WhatTheFormCountsAsValid)
{
    sondierung(1, QStringLiteral("DS 1"), kDrei);
    const QString woerter = schreiben(ordner, QStringLiteral("woerter.txt"), "Tiefe Spitze Mantel\nm MN/m2 MN/m2\n");
    const QString pfad =
        schreiben(ordner, QStringLiteral("gemischt.txt"), "Kopf\n0.1 2.5\n0.2 3.0 0.04\n0.3 3.5 0.05\nEnde\n");
    QStringList gezaehlt;
    QString letzte, erste;
    zu(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(woerter);
    a.formular([](TemplateDialog& f) {
        ausfuellen(f, Wahl{});
        f.click(idAsciiTest);
        f.click(idAsciiAbbruch);
    });
    a.box(QStringLiteral("OK"));
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([&](TemplateDialog& f) {
        Wahl w;
        w.pwd = true; // u in column 4: no line has it
        ausfuellen(f, w);
        f.click(idAsciiZaehlen);
        letzte = f.text(idAsciiMemo);
        f.click(idAsciiMantel); // without fs
        f.click(idAsciiZaehlen);
        f.click(idAsciiTest);
        erste = f.text(idAsciiMemo);
        f.click(idAsciiAbbruch);
    });
    a.box(QStringLiteral("OK"));
    a.box(QStringLiteral("OK"));
    hinaus();
    ausfuehren();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 3u) << a.alles();
    EXPECT_EQ(b[0].texte, QStringList{QStringLiteral("Keine gültige Zeile !")});
    EXPECT_EQ(b[1].texte, QStringList{QStringLiteral("2 gültige Zeilen !")});
    EXPECT_EQ(b[2].texte, QStringList{QStringLiteral("3 gültige Zeilen !")});
    EXPECT_EQ(letzte.trimmed(), QStringLiteral("Ende"));
    EXPECT_EQ(erste.trimmed(), QStringLiteral("0.1 2.5"));
    gleich(werte(*drucksondierung->slot(1)), kDrei, "cancelled form");
}

// The form's "mit Porenwasserdruck" decides whether the CPT shows u, also
// for a CPT that has readings: ticked, u is read from its column with its
// factor and kept when the document is saved and opened again; unticked,
// the old u readings go with the old readings and the u diagram is off.
TEST_F(CptWertePruefung, PorePressureSwitchOfTheFormTravelsWithTheReadings)
{
    cpt& c = sondierung(1, QStringLiteral("DS 1"), {{0.5f, 1.5f, 0.01f, 0}, {1.0f, 2.5f, 0.02f, 0}});
    ASSERT_EQ(c.mitporenwasserdruck, kCptNein);
    const QString pfad = schreiben(ordner, QStringLiteral("u.txt"), "0.2\t3.0\t0.04\t12\r\n0.4\t4.0\t0.05\t-6\r\n");
    bool vorher = true;
    QString u;
    zu(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([&](TemplateDialog& f) {
        vorher = f.isChecked(idAsciiPwd);
        Wahl w;
        w.trenner = 1;
        w.pwd = true;
        w.fakpwd = QStringLiteral("0.001"); // kPa
        ausfuellen(f, w);
        f.click(idAsciiTest);
        u = f.text(idAsciiErgebnis + 3);
        f.click(idAsciiOk);
    });
    a.box(QStringLiteral("nein"));
    hinaus();
    ausfuehren();
    EXPECT_FALSE(vorher);
    EXPECT_NEAR(u.trimmed().toDouble(), 0.012, 1e-9) << s(u);
    const std::vector<Wert> mitu = {{0.2f, 3.0f, 0.04f, 0.012f}, {0.4f, 4.0f, 0.05f, -0.006f}};
    gleich(werte(c), mitu, "with u");
    EXPECT_EQ(c.mitporenwasserdruck, kCptJa);
    speichernundoeffnen();
    ASSERT_TRUE(drucksondierung->slot(1));
    gleich(werte(*drucksondierung->slot(1)), mitu, "with u after opening");
    EXPECT_EQ(drucksondierung->slot(1)->mitporenwasserdruck, kCptJa);

    // Again, with the box unticked: no u, and the diagram is off.
    a = Lauf{};
    zu(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([&](TemplateDialog& f) {
        vorher = f.isChecked(idAsciiPwd);
        Wahl w;
        w.trenner = 1;
        ausfuellen(f, w);
        f.click(idAsciiOk);
    });
    a.box(QStringLiteral("nein"));
    hinaus();
    ausfuehren();
    EXPECT_TRUE(vorher);
    const cpt& d = *drucksondierung->slot(1);
    gleich(werte(d), {{0.2f, 3.0f, 0.04f, 0}, {0.4f, 4.0f, 0.05f, 0}}, "without u");
    EXPECT_EQ(d.mitporenwasserdruck, kCptNein);
}

// One import without u (the box "mit Porenwasserdruck" unticked by the user)
// must not take the u column away from every later import of the session:
// the next CPT that shows u can still have its u column read.
TEST_F(CptWertePruefung, AnImportWithoutUDoesNotLockTheUColumnForLaterImports)
{
    cpt& ohne = sondierung(1, QStringLiteral("Ohne"), {{0.5f, 1.5f, 0.01f, 0.1f}});
    cpt& mit = sondierung(2, QStringLiteral("Mit"), {{0.5f, 1.5f, 0.01f, 0.1f}});
    ASSERT_EQ(ohne.mitporenwasserdruck, kCptJa);
    ASSERT_EQ(mit.mitporenwasserdruck, kCptJa);
    const QString pfad = schreiben(ordner, QStringLiteral("u.txt"), "0.2 3.0 0.04 0.012\n0.4 4.0 0.05 0.024\n");
    bool erstesmal = false, zweitesmal = false, ugezeigt = false;
    zu(QStringLiteral("Ohne"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([&](TemplateDialog& f) {
        erstesmal = f.isEnabled(idAsciiPwd) && f.isChecked(idAsciiPwd);
        f.click(idAsciiPwd); // not this time
        EXPECT_FALSE(f.isChecked(idAsciiPwd));
        f.click(idAsciiOk);
    });
    a.box(QStringLiteral("nein"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("Mit"));
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([&](TemplateDialog& f) {
        zweitesmal = f.isEnabled(idAsciiPwd);
        ugezeigt = f.isChecked(idAsciiPwd) && f.isVisible(idAsciiSpalte1 + 3);
        if (zweitesmal && !f.isChecked(idAsciiPwd))
            f.click(idAsciiPwd);
        if (f.isVisible(idAsciiSpalte1 + 3))
            f.selectItem(idAsciiSpalte1 + 3, 3);
        f.click(idAsciiOk);
    });
    a.schlussbox();
    hinaus();
    ausfuehren();
    EXPECT_TRUE(erstesmal);
    EXPECT_TRUE(zweitesmal) << "\"mit Porenwasserdruck\" cannot be ticked any more";
    EXPECT_TRUE(ugezeigt) << "the CPT shows u, but the form does not offer its column";
    EXPECT_FALSE(a.gezeigt(QStringLiteral("Keine Werte gelesen"))) << a.alles();
    gleich(werte(ohne), {{0.2f, 3.0f, 0.04f, 0}, {0.4f, 4.0f, 0.05f, 0}}, "without u");
    EXPECT_EQ(ohne.mitporenwasserdruck, kCptNein);
    gleich(werte(mit), {{0.2f, 3.0f, 0.04f, 0.012f}, {0.4f, 4.0f, 0.05f, 0.024f}}, "with u");
    EXPECT_EQ(mit.mitporenwasserdruck, kCptJa);
}

// A logger file holds no pore pressure. Its readings replace the CPT's
// readings; the u readings of the old ones must not stay behind and be
// shown (and saved) as if they belonged to the new depths, and raising
// the count afterwards shows empty readings, not old ones.
TEST_F(CptWertePruefung, LoggerReadingsDoNotInheritTheOldPorePressures)
{
    std::vector<Wert> alt;
    for (int i = 1; i <= 5; ++i)
        alt.push_back({float(i), 9.0f, 0.09f, 0.1f * float(i)});
    cpt& c = sondierung(1, QStringLiteral("DS 1"), alt);
    ASSERT_EQ(c.mitporenwasserdruck, kCptJa);
    const QString pfad = schreiben(ordner, QStringLiteral("logger.dat"),
                                   "<GORILLA! header>\r\n[DATA]\r\n*D:0.25#1:7.5#2:0.041\r\n*D:0.75#1:4#2:0.03\r\n");
    zu(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.box(QStringLiteral("ja")); // read it directly
    a.box(QStringLiteral("nein"));
    a.dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
    a.dialog(kWahl, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Anzahl Messwerte =")), QStringLiteral("4")));
    });
    a.box(QStringLiteral("OK"));
    a.dialog(kMenue, QStringLiteral("&Abbruch"));
    hinaus();
    ausfuehren();
    ASSERT_EQ(c.anzwerte, 4) << a.alles();
    // Sorted: the two empty readings (depth 0) first, then the file's.
    gleich(werte(c), {{0, 0, 0, 0}, {0, 0, 0, 0}, {0.25f, 7.5f, 0.041f, 0}, {0.75f, 4.0f, 0.03f, 0}},
           "logger readings and two empty ones");
}

// ---------------------------------------------------------------------------
// The limit of 7000 readings

// Exactly 7000 readings followed by lines that are no readings (a trailer)
// are all taken: only a 7001st valid line is over the limit. The document
// keeps all of them.
TEST_F(CptWertePruefung, LinesAfterTheSevenThousandthReadingAreNoOverflow)
{
    cpt& c = sondierung(1, QStringLiteral("DS 1"), kDrei);
    QByteArray text = "Tiefe;qc;fs\r\n";
    for (int i = 1; i <= kMaxMesswerte; ++i)
        text += QByteArray::number(i * 0.01, 'f', 2) + ";" + QByteArray::number(1 + (i % 7) * 0.5, 'f', 1) + ";0,01\r\n";
    text += "Ende der Messung\r\n;;\r\n\r\n";
    const QString pfad = schreiben(ordner, QStringLiteral("genau.csv"), text);
    Wahl w;
    w.trenner = 2;
    zu(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    a.formular([w](TemplateDialog& f) {
        ausfuellen(f, w);
        f.click(idAsciiTest);
        f.click(idAsciiOk);
    });
    a.box(QStringLiteral("ja"));
    hinaus();
    ausfuehren();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(b[0].texte, (QStringList{QStringLiteral("7000 Messwerte und 7004 Zeichenketten gelesen"),
                                       QStringLiteral("Maximale Tiefe = 70.00"),
                                       QStringLiteral("als neue Tiefe übernehmen ?")}))
        << b[0].alles();
    ASSERT_EQ(c.anzwerte, kMaxMesswerte);
    EXPECT_FLOAT_EQ(c.szt, 70.0f);
    EXPECT_FLOAT_EQ(c.druck[7], 1.0f);
    EXPECT_FLOAT_EQ(c.druck[kMaxMesswerte], 1.0f + (kMaxMesswerte % 7) * 0.5f);

    // All 7000 are saved with the document and come back when it is opened.
    const std::vector<Wert> gelesen = werte(c);
    speichernundoeffnen();
    ASSERT_TRUE(drucksondierung->slot(1));
    gleich(werte(*drucksondierung->slot(1)), gelesen, "after opening");
}

// ---------------------------------------------------------------------------
// Readings by hand, out and back in

// A new CPT gets its readings by hand: the count is raised from the editor,
// the new rows are typed (unsorted, a decimal comma among them) and "fertig"
// sorts them. The export writes them in its columns; the next import's file
// dialog starts from the exported file, and read back into another CPT the
// readings are the same (u is not exported). Saved and opened again, the
// document holds both.
TEST_F(CptWertePruefung, ReadingsTypedByHandGoOutAndComeBackIn)
{
    cpt& ziel = sondierung(1, QStringLiteral("Ziel"), kDrei);
    const QString aus = ordner + QStringLiteral("/hand.txt");
    const QStringList zeilen[3] = {
        {QStringLiteral("2.5"), QStringLiteral("12.25"), QStringLiteral("0.1"), QStringLiteral("0.3")},
        {QStringLiteral("0,75"), QStringLiteral("3.5"), QStringLiteral("0.045"), QStringLiteral("0.1")},
        {QStringLiteral("1.5"), QStringLiteral("123456.5"), QStringLiteral("0"), QStringLiteral("0.2")},
    };
    std::vector<int> leereseite, neueseite;
    QString zaehlknopf;
    a.dialog(kWahl, QStringLiteral("&neue"));
    a.dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"), [&](TemplateDialog& d) {
        leereseite = seitennummern(d);
        zaehlknopf = d.text(ctl(d, QStringLiteral("Anzahl Messwerte ändern")));
    });
    a.dialog(kWahl, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Anzahl Messwerte =")), QStringLiteral("3")));
    });
    a.box(QStringLiteral("OK")); // "vergrößern"
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        neueseite = seitennummern(d);
        for (int z = 0; z < 3; ++z)
            for (int k = 0; k < 4; ++k) {
                const int id = zelle(d, z + 1, k);
                EXPECT_EQ(d.text(id).trimmed().toDouble(), 0.0) << s(d.text(id));
                EXPECT_TRUE(d.typeText(id, zeilen[z][k]));
            }
    });
    a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(aus);
    a.dialog(kMenue, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int box = ctl(d, QStringLiteral("&mit Mantelreibung"));
        ASSERT_NE(box, 0);
        if (!d.isChecked(box))
            d.click(box);
    });
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("Ziel"));
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    a.datei(aus);
    a.formular([](TemplateDialog& f) {
        ausfuellen(f, Wahl{});
        f.click(idAsciiOk);
    });
    a.box(QStringLiteral("ja"));
    hinaus();
    ausfuehren();

    EXPECT_TRUE(leereseite.empty());
    EXPECT_EQ(zaehlknopf.trimmed(), QStringLiteral("0 Anzahl Messwerte ändern"));
    EXPECT_EQ(neueseite, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(drucksondierung->cptct, 2);
    const cpt& hand = *drucksondierung->slot(2);
    const std::vector<Wert> soll = {
        {0.75f, 3.5f, 0.045f, 0.1f}, {1.5f, 123456.5f, 0.0f, 0.2f}, {2.5f, 12.25f, 0.1f, 0.3f}};
    gleich(werte(hand), soll, "typed by hand");
    EXPECT_EQ(inhalt(aus), QByteArray("   0.750     3.500000     0.045000\r\n"
                                      "   1.500 123456.500000     0.000000\r\n"
                                      "   2.500    12.250000     0.100000\r\n"));
    // The import's file dialog proposed the file of the export.
    std::vector<QString> vorschlaege;
    for (const Gezeigt& g : a.p)
        if (g.art == platform::ModalKind::FileDialog)
            vorschlaege.push_back(g.vorschlag);
    ASSERT_EQ(vorschlaege.size(), 2u) << a.alles();
    EXPECT_EQ(vorschlaege[1], QStringLiteral("hand.txt"));

    std::vector<Wert> ohneu = soll;
    for (Wert& w : ohneu)
        w[3] = 0;
    gleich(werte(ziel), ohneu, "read back");
    EXPECT_FLOAT_EQ(ziel.szt, 2.5f);

    speichernundoeffnen();
    ASSERT_EQ(drucksondierung->cptct, 2);
    gleich(werte(*drucksondierung->slot(1)), ohneu, "CPT 1 after opening");
    // The new CPT does not show u; its u readings come back all the same
    // (they used to be saved and then dropped on opening).
    gleich(werte(*drucksondierung->slot(2)), soll, "CPT 2 after opening");
}

// ---------------------------------------------------------------------------
// Editor, count and manipulation

// The count changed from a later page of the editor: what was typed on the
// page is taken over first, and the page then shown lies within the new
// count.
TEST_F(CptWertePruefung, CountChangedFromALaterPageOfTheEditor)
{
    std::vector<Wert> w;
    for (int i = 1; i <= 45; ++i)
        w.push_back({float(i) * 0.1f, float(i), 0.01f, 0});
    cpt& c = sondierung(1, QStringLiteral("DS 1"), w);
    std::vector<int> vorher, nachher;
    QString zaehlknopf;
    zu(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&vor"));
    a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"), [&](TemplateDialog& d) {
        vorher = seitennummern(d);
        EXPECT_TRUE(d.typeText(zelle(d, 25, 1), QStringLiteral("77")));
    });
    a.dialog(kWahl, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Anzahl Messwerte ="))).trimmed(), QStringLiteral("45"));
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Anzahl Messwerte =")), QStringLiteral("30")));
    });
    a.box(QStringLiteral("OK")); // "verkleinern"
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        nachher = seitennummern(d);
        zaehlknopf = d.text(ctl(d, QStringLiteral("Anzahl Messwerte ändern")));
    });
    hinaus();
    ausfuehren();
    std::vector<int> soll1, soll2;
    for (int i = 21; i <= 40; ++i)
        soll1.push_back(i);
    for (int i = 11; i <= 30; ++i)
        soll2.push_back(i);
    EXPECT_EQ(vorher, soll1);
    EXPECT_EQ(nachher, soll2);
    EXPECT_EQ(zaehlknopf.trimmed(), QStringLiteral("30 Anzahl Messwerte ändern"));
    ASSERT_EQ(c.anzwerte, 30);
    EXPECT_FLOAT_EQ(c.druck[25], 77.0f);
    EXPECT_FLOAT_EQ(c.tiefe[30], 3.0f);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(b[0].texte, (QStringList{QStringLiteral("Durch diese Eingabe verkleinern Sie die aktuelle"),
                                       QStringLiteral("Anzahl der Messwerte! Dadurch gehen Messwerte ver-"),
                                       QStringLiteral("loren (eventuell auf Nimmerwiedersehen)!")}));
}

// Division by a constant of 0 is refused with its box and the dialog comes
// back with the choices made; the next choice is carried out.
TEST_F(CptWertePruefung, DivisionByZeroIsRefusedAndTheDialogComesBack)
{
    cpt& c = sondierung(1, QStringLiteral("DS 1"), kDrei);
    int art = -1;
    QString konstante;
    zu(QStringLiteral("DS 1"), QStringLiteral("manipulieren"));
    a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.selectItem(feld(d, QStringLiteral("Art der Veränderung:")), 3));
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Konstante:")), QStringLiteral("0")));
        EXPECT_TRUE(d.selectItem(feld(d, QStringLiteral("Welche Größe:")), 1));
    });
    a.box(QStringLiteral("OK"));
    a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        art = d.currentIndex(feld(d, QStringLiteral("Art der Veränderung:")));
        konstante = d.text(feld(d, QStringLiteral("Konstante:")));
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Konstante:")), QStringLiteral("0.5")));
    });
    a.box(QStringLiteral("OK"));
    hinaus();
    ausfuehren();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 2u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].texte, QStringList{QStringLiteral("Konstante = 0.0 bei Division !")});
    EXPECT_EQ(b[1].titel, QStringLiteral("Info"));
    EXPECT_EQ(b[1].texte, QStringList{QStringLiteral("3 Messwerte verändert !")});
    EXPECT_EQ(art, 3);
    EXPECT_EQ(konstante.trimmed().toDouble(), 0.0) << s(konstante);
    gleich(werte(c), {{0.5f, 1.5f, 0.02f, 0.1f}, {1.0f, 2.5f, 0.04f, 0.2f}, {1.5f, 3.5f, 0.06f, 0.3f}}, "fs / 0.5");
    EXPECT_EQ(drucksondierung->artmanipulate, 4);
    EXPECT_EQ(drucksondierung->welchwertmani, 2);
}

// The manipulation shows the constant of the last run again. A constant
// with more digits than the edit shows (1e-6: kPa of a file in Pa) must
// do the same to the next CPT when the user takes the dialog as it comes,
// not multiply its readings by 0.
TEST_F(CptWertePruefung, ConstantShownAgainDoesTheSameToTheNextCpt)
{
    cpt& eins = sondierung(1, QStringLiteral("DS 1"), kDrei);
    cpt& zwei = sondierung(2, QStringLiteral("DS 2"), kDrei);
    QString gezeigt;
    zu(QStringLiteral("DS 1"), QStringLiteral("manipulieren"));
    a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.selectItem(feld(d, QStringLiteral("Art der Veränderung:")), 2));
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Konstante:")), QStringLiteral("0.000001")));
        EXPECT_TRUE(d.selectItem(feld(d, QStringLiteral("Welche Größe:")), 0));
    });
    a.box(QStringLiteral("OK"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("DS 2"));
    a.dialog(kMenue, QStringLiteral("manipulieren"));
    a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"),
             [&](TemplateDialog& d) { gezeigt = d.text(feld(d, QStringLiteral("Konstante:"))); });
    a.bismenue();
    ausfuehren();
    const std::vector<Wert> soll = {{0.5f, 1.5e-6f, 0.01f, 0.1f}, {1.0f, 2.5e-6f, 0.02f, 0.2f}, {1.5f, 3.5e-6f, 0.03f, 0.3f}};
    gleich(werte(eins), soll, "typed constant");
    ASSERT_EQ(zwei.anzwerte, 3);
    for (size_t i = 1; i <= 3; ++i)
        EXPECT_NEAR(zwei.druck[i], soll[i - 1][1], 1e-9) << "reading " << i << ", constant shown as \"" << s(gezeigt)
                                                        << "\": " << a.alles();
}

// A manipulation or a typed value that a reading cannot hold (beyond the
// range of a single) must not leave an infinite reading behind: such a
// reading cannot be saved so that the document opens again. Every reading
// stays finite and the document saves and opens with the CPT whole. A
// manipulation that cannot be carried out on every reading of the quantity
// changes none of them, or says which it left: the box "3 Messwerte
// verändert !" alone must not report a change that was not made.
TEST_F(CptWertePruefung, ValuesBeyondWhatAReadingHoldsLeaveNoInfiniteReading)
{
    struct Fall {
        const char* name;
        std::function<void(CptWertePruefung&)> schritte;
        int groesse; ///< the quantity a manipulation changes (1 qc .. 3 u); 0 typed in the editor
    };
    auto manipulation = [](int art, const char* k, int groesse) {
        return [=](CptWertePruefung& t) {
            t.zu(QStringLiteral("DS 1"), QStringLiteral("manipulieren"));
            t.a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [=](TemplateDialog& d) {
                EXPECT_TRUE(d.selectItem(feld(d, QStringLiteral("Art der Veränderung:")), art - 1));
                EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Konstante:")), QString::fromLatin1(k)));
                EXPECT_TRUE(d.selectItem(feld(d, QStringLiteral("Welche Größe:")), groesse - 1));
                d.click(ctl(d, QStringLiteral("&OK")));
                if (!d.isEnded()) // the constant was refused where it was typed
                    d.click(ctl(d, QStringLiteral("&Abbruch")));
            });
            t.a.bismenue();
        };
    };
    auto getippt = [](int k, const char* text) {
        return [=](CptWertePruefung& t) {
            t.zu(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
            t.a.dialog(kMenue, QStringLiteral("&fertig"), [=](TemplateDialog& d) {
                EXPECT_TRUE(d.typeText(zelle(d, 2, k), QString::fromLatin1(text)));
                d.click(ctl(d, QStringLiteral("&fertig")));
                if (!d.isEnded()) // the value was refused where it was typed
                    d.click(ctl(d, QStringLiteral("&Abbruch")));
            });
            t.a.bismenue();
        };
    };
    // qc 1.5, 2.5, 3.5 and u 0.1, 0.2, 0.3: the last qc times 1e38 (or
    // divided by 1e-38) and 1e38 / u for every u lie beyond 3.4e38.
    const Fall faelle[] = {
        {"qc times 1e38", manipulation(3, "1e38", 1), 1},
        {"qc divided by 1e-38", manipulation(4, "1e-38", 1), 1},
        {"1e38 divided by u", manipulation(5, "1e38", 3), 3},
        {"qc typed as 1e39", getippt(1, "1e39"), 0},
        {"depth typed as -1e39", getippt(0, "-1e39"), 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Lauf{};
        sondierung(1, QStringLiteral("DS 1"), kDrei);
        fall.schritte(*this);
        ausfuehren();
        const cpt& c = *drucksondierung->slot(1);
        ASSERT_EQ(c.anzwerte, 3) << a.alles();
        const std::vector<Wert> nachher = werte(c);
        for (const Wert& w : nachher)
            for (float v : w)
                EXPECT_TRUE(std::isfinite(v)) << "a reading became " << v << ": " << a.alles();
        if (fall.groesse) {
            const size_t k = size_t(fall.groesse);
            int geaendert = 0;
            std::string liste;
            for (size_t i = 0; i < 3; ++i) {
                geaendert += nachher[i][k] != kDrei[i][k];
                liste += " " + std::to_string(kDrei[i][k]) + " -> " + std::to_string(nachher[i][k]);
            }
            bool gesagt = false;
            for (const Gezeigt& g : a.boxen())
                gesagt |= !(g.texte.size() == 1 &&
                            QRegularExpression(QStringLiteral("^\\d+ Messwerte verändert !$")).match(g.texte[0]).hasMatch());
            EXPECT_TRUE(geaendert == 0 || geaendert == 3 || gesagt)
                << geaendert << " of 3 readings changed (" << liste << " ), and the user was told: " << a.alles();
        }
        speichernundoeffnen();
        ASSERT_EQ(drucksondierung->cptct, 1) << "the saved document did not open again";
        gleich(werte(*drucksondierung->slot(1)), nachher, "after opening");
    }
}

// Changing the readings in the editor, the count dialog or the
// manipulation is one step that undo takes back and redo repeats.
TEST_F(CptWertePruefung, ReadingChangesAreUndoneAndRedone)
{
    struct Fall {
        const char* name;
        std::function<void(CptWertePruefung&)> schritte;
        std::vector<Wert> danach;
    };
    const Fall faelle[] = {
        {"editor",
         [](CptWertePruefung& t) {
             t.zu(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
             t.a.dialog(kMenue, QStringLiteral("&fertig"), [](TemplateDialog& d) {
                 EXPECT_TRUE(d.typeText(zelle(d, 2, 1), QStringLiteral("9.5")));
             });
             t.hinaus();
         },
         {{0.5f, 1.5f, 0.01f, 0.1f}, {1.0f, 9.5f, 0.02f, 0.2f}, {1.5f, 3.5f, 0.03f, 0.3f}}},
        {"count",
         [](CptWertePruefung& t) {
             t.zu(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
             t.a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
             t.a.dialog(kWahl, QStringLiteral("&OK"), [](TemplateDialog& d) {
                 EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Anzahl Messwerte =")), QStringLiteral("1")));
             });
             t.a.box(QStringLiteral("OK"));
             t.a.dialog(kMenue, QStringLiteral("&fertig"));
             t.hinaus();
         },
         {{0.5f, 1.5f, 0.01f, 0.1f}}},
        {"manipulation",
         [](CptWertePruefung& t) {
             t.zu(QStringLiteral("DS 1"), QStringLiteral("manipulieren"));
             t.a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [](TemplateDialog& d) {
                 EXPECT_TRUE(d.selectItem(feld(d, QStringLiteral("Art der Veränderung:")), 2));
                 EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Konstante:")), QStringLiteral("2")));
                 EXPECT_TRUE(d.selectItem(feld(d, QStringLiteral("Welche Größe:")), 0));
             });
             t.a.box(QStringLiteral("OK"));
             t.hinaus();
         },
         {{0.5f, 3.0f, 0.01f, 0.1f}, {1.0f, 5.0f, 0.02f, 0.2f}, {1.5f, 7.0f, 0.03f, 0.3f}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Lauf{};
        sondierung(1, QStringLiteral("DS 1"), kDrei);
        fall.schritte(*this);
        ausfuehren();
        ASSERT_TRUE(drucksondierung->slot(1));
        gleich(werte(*drucksondierung->slot(1)), fall.danach, "changed");
        befehlausfuehren(201);
        ASSERT_TRUE(drucksondierung->slot(1));
        gleich(werte(*drucksondierung->slot(1)), kDrei, "undone");
        befehlausfuehren(202);
        ASSERT_TRUE(drucksondierung->slot(1));
        gleich(werte(*drucksondierung->slot(1)), fall.danach, "redone");
        platform::clearResponders();
    }
}
