// A second look at the readings of one CPT as the user changes them by hand
// and reads them from a delimited file: the cursor keys of the editor's
// grid, "Gehe zu" to a start between two pages, the editor cancelled after
// a count change, the manipulation of one CPT among several, and in the
// form "ASCII lesen" the factors of quantities that are not read and the
// way on from the first valid line. After the changes the tests look at
// undo, the export and the document saved and opened again.
#include "platform/folders.h"
#include "tests/cpt/cptnutzer.h"

#include "cpt/asciilesen.h"
#include "platform/keys.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{

using namespace cpttest;

/// One reading: depth, qc, fs, u.
using Wert = std::array<float, 4>;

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

std::vector<int> bereich(int von, int bis)
{
    std::vector<int> v;
    for (int i = von; i <= bis; ++i)
        v.push_back(i);
    return v;
}

/// The head "Porenwasserdruck" of the editor's page; the rows of five
/// (number, depth, qc, fs, u) follow it.
int kopf(TemplateDialog& d) { return knopfnr(d, QStringLiteral("Porenwasserdruck")); }

/// The reading numbers of the page shown.
std::vector<int> seite(TemplateDialog& d)
{
    std::vector<int> nr;
    const int k = kopf(d);
    if (!k)
        return nr;
    const auto ids = d.ids();
    for (int id = k + 1; std::find(ids.begin(), ids.end(), id) != ids.end(); id += 5) {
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
    const std::vector<int> s = seite(d);
    const auto it = std::find(s.begin(), s.end(), nr);
    if (it == s.end()) {
        ADD_FAILURE() << "reading " << nr << " is not on the page";
        return 0;
    }
    return kopf(d) + 1 + int(it - s.begin()) * 5 + 1 + k;
}

void tippen(TemplateDialog& d, int nr, int k, const QString& text)
{
    const int id = zelle(d, nr, k);
    if (id) {
        EXPECT_TRUE(d.typeText(id, text)) << "reading " << nr;
    }
}

/// The list right after the label `text`.
int liste(TemplateDialog& d, const QString& text)
{
    const int id = knopfnr(d, text);
    EXPECT_NE(id, 0) << "no label " << s(text);
    return id ? id + 1 : 0;
}

/// The form "ASCII lesen": `handeln` acts in it and ends it. The form
/// tests its first line as it opens, with the columns the import before
/// left, and may say "Spaltennummern sind gleich !" before it shows: such
/// boxes are noted and answered. `danach` queues the answers for what comes
/// in the form and after it, so this must be the last answer queued.
void formular(Lauf& a, std::function<void(TemplateDialog&)> handeln, std::function<void()> danach)
{
    platform::queueResponder([&a, handeln, danach](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            // A box as the form opens: not part of what the test looks at.
            EXPECT_EQ(zeilen(r.text), QStringLiteral("Spaltennummern sind gleich !"));
            formular(a, handeln, danach);
            return 1;
        }
        auto& f = *static_cast<TemplateDialog*>(r.object);
        g.titel = f.title();
        a.p.push_back(g);
        EXPECT_EQ(f.title(), QStringLiteral("ASCII lesen"));
        if (danach)
            danach();
        handeln(f);
        if (!f.isEnded()) {
            ADD_FAILURE() << "the form was left open";
            f.click(idAsciiAbbruch);
        }
        return 0;
    });
}

/// The columns 1, 2, 3 and 6 (the form's own start) with the blank as
/// separator and fs read. The lists are set in one go, so that no two meet
/// on the way; the click on the separator tests the line with them.
void grundwahl(TemplateDialog& f)
{
    const int spalten[4] = {0, 1, 2, 5};
    for (int k = 0; k < 4; ++k)
        f.setCurrentIndex(idAsciiSpalte1 + k, spalten[k]);
    if (!f.isChecked(idAsciiMantel))
        f.click(idAsciiMantel);
    f.click(idAsciiLeerzeichen);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f.currentIndex(idAsciiSpalte1 + k), spalten[k]) << "list " << k;
    }
}

class CptWerteZweit : public CptFall
{
  protected:
    /// Saves the document under a new name and opens it again.
    void speichernundoeffnen()
    {
        const QString dok = ordner + QStringLiteral("/zweit.kzq");
        dateiwahl(nullptr, dok);
        befehlausfuehren(105);
        ASSERT_TRUE(QFileInfo(dok).isFile());
        datengesichert = true;
        dateiwahl(nullptr, dok);
        befehlausfuehren(102);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }

    cpt& sondierung(int nr, const QString& bez, const std::vector<Wert>& w)
    {
        std::vector<Lesung> l;
        for (const Wert& x : w)
            l.push_back({x[0], x[1], x[2]});
        cpt& c = messcpt(nr, bez, l);
        bool mitu = false;
        for (size_t i = 0; i < w.size(); ++i) {
            c.pwdr[i + 1] = w[i][3];
            mitu |= w[i][3] != 0;
        }
        c.mitporenwasserdruck = mitu ? kCptJa : kCptNein; // u is kept only while its diagram shows
        return c;
    }
};

class CptWerteZweitEditor : public CptWerteZweit
{
};
class CptWerteZweitManipulation : public CptWerteZweit
{
};
class CptWerteZweitForm : public CptWerteZweit
{
};

std::vector<Wert> reihe(int n)
{
    std::vector<Wert> w;
    for (int i = 1; i <= n; ++i)
        w.push_back({float(i) * 0.1f, float(i), float(i) * 0.01f, 0});
    return w;
}

} // namespace

// ---------------------------------------------------------------------------
// The readings editor

// The cursor keys move between the edits of the page's grid (number, depth,
// qc, fs and u a row): up and down in the column, page up and down to the
// first and last row, Home and End within the row, left and right over the
// end of a row into the next (the number is no edit and is passed over).
// The field reached has its whole text selected.
TEST_F(CptWerteZweitEditor, CursorKeysMoveThroughTheGridOfThePage)
{
    sondierung(1, QStringLiteral("DS 1"), reihe(25));
    struct Fall {
        const char* name;
        int nr, k;   ///< the field the key is pressed in
        int taste;
        int zunr, zuk; ///< the field that has the focus afterwards
    };
    const Fall faelle[] = {
        {"down", 1, 1, platform::VK_DOWN, 2, 1},
        {"up", 7, 2, platform::VK_UP, 6, 2},
        {"page down", 3, 1, platform::VK_NEXT, 20, 1},
        {"page up", 18, 3, platform::VK_PRIOR, 1, 3},
        {"home", 4, 2, platform::VK_HOME, 4, 0},
        {"end", 4, 0, platform::VK_END, 4, 3},
        {"right at the end of u", 5, 3, platform::VK_RIGHT, 6, 0},
        {"left at the start of the depth", 6, 0, platform::VK_LEFT, 5, 3},
    };
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        ASSERT_EQ(seite(d), bereich(1, 20));
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            const int von = zelle(d, f.nr, f.k);
            const int nach = zelle(d, f.zunr, f.zuk);
            ASSERT_NE(von, 0);
            d.setFocus(von);
            d.setSelection(von, 0, 0);
            d.setCursorPosition(von, f.taste == platform::VK_RIGHT ? int(d.text(von).size()) : 0);
            d.pressKey(von, f.taste);
            EXPECT_EQ(d.focusId(), nach) << "from reading " << f.nr << " field " << f.k << " to control "
                                         << d.focusId() << " \"" << s(d.text(d.focusId())) << "\"";
            if (d.focusId() == nach) {
                EXPECT_EQ(d.selectionLength(nach), d.text(nach).size()) << "the text is not selected";
            }
        }
    });
    hinaus();
    laufen();
    gleich(werte(*drucksondierung->slot(1)), reihe(25), "keys alone change nothing");
}

// "Gehe zu" with a start between two pages shows 20 rows from there; what
// was typed on the page before is taken over first, and "zurück" from a
// start below 21 shows the first page. With fewer than 20 readings every
// button shows them all. The whole pass is one undo step; the edits come
// back with redo and stay in the document saved and opened again.
TEST_F(CptWerteZweitEditor, GoToAStartBetweenPagesThenUndoAndTheSavedDocument)
{
    cpt& c = sondierung(1, QStringLiteral("DS 1"), reihe(45));
    sondierung(2, QStringLiteral("Kurz"), reihe(7));
    std::vector<std::vector<int>> seiten, kurz;
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
        seiten.push_back(seite(d));
        tippen(d, 5, 1, QStringLiteral("55"));
        eingeben(d, QStringLiteral("&Gehe zu Nr.:"), QStringLiteral("10"));
    });
    a.dialog(kMenue, QStringLiteral("&zurück"), [&](TemplateDialog& d) {
        seiten.push_back(seite(d));
        tippen(d, 29, 2, QStringLiteral("0,29"));
    });
    a.dialog(kMenue, QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
        seiten.push_back(seite(d));
        eingeben(d, QStringLiteral("&Gehe zu Nr.:"), QStringLiteral("30"));
    });
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) { seiten.push_back(seite(d)); });
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("Kurz"));
    a.dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&vor"), [&](TemplateDialog& d) { kurz.push_back(seite(d)); });
    a.dialog(kMenue, QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
        kurz.push_back(seite(d));
        eingeben(d, QStringLiteral("&Gehe zu Nr.:"), QStringLiteral("5"));
    });
    a.dialog(kMenue, QStringLiteral("&zurück"), [&](TemplateDialog& d) { kurz.push_back(seite(d)); });
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) { kurz.push_back(seite(d)); });
    hinaus();
    laufen();

    ASSERT_EQ(seiten.size(), 4u) << a.alles();
    EXPECT_EQ(seiten[0], bereich(1, 20));
    EXPECT_EQ(seiten[1], bereich(10, 29));
    EXPECT_EQ(seiten[2], bereich(1, 20));
    EXPECT_EQ(seiten[3], bereich(26, 45));
    ASSERT_EQ(kurz.size(), 4u) << a.alles();
    for (const auto& k : kurz)
        EXPECT_EQ(k, bereich(1, 7));
    EXPECT_FALSE(datengesichert);

    std::vector<Wert> soll = reihe(45);
    soll[4][1] = 55.0f;
    soll[28][2] = 0.29f;
    gleich(werte(c), soll, "edited");
    befehlausfuehren(201);
    ASSERT_TRUE(drucksondierung->slot(1));
    gleich(werte(*drucksondierung->slot(1)), reihe(45), "undone");
    befehlausfuehren(202);
    ASSERT_TRUE(drucksondierung->slot(1));
    gleich(werte(*drucksondierung->slot(1)), soll, "redone");
    speichernundoeffnen();
    ASSERT_EQ(drucksondierung->cptct, 2);
    gleich(werte(*drucksondierung->slot(1)), soll, "after opening");
    gleich(werte(*drucksondierung->slot(2)), reihe(7), "the short CPT after opening");
}

// The count lowered from the editor stays when the editor is then
// cancelled: what was typed before the count is kept, what was typed on
// the page after it is not. The export then writes the readings the CPT
// now has, and undo brings back all five readings.
TEST_F(CptWerteZweitEditor, CancelAfterACountChangeKeepsTheCount)
{
    cpt& c = sondierung(1, QStringLiteral("DS 1"), reihe(5));
    const QString aus = ordner + QStringLiteral("/drei.txt");
    std::vector<int> danach;
    QString zaehlknopf;
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"),
             [](TemplateDialog& d) { tippen(d, 1, 1, QStringLiteral("11")); });
    a.dialog(kWahl, QStringLiteral("&OK"),
             [](TemplateDialog& d) { eingeben(d, QStringLiteral("Anzahl Messwerte ="), QStringLiteral("3")); });
    a.box(QStringLiteral("OK")); // "verkleinern"
    a.dialog(kMenue, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        danach = seite(d);
        zaehlknopf = d.text(knopfnr(d, QStringLiteral("Anzahl Messwerte ändern")));
        tippen(d, 2, 1, QStringLiteral("22"));
    });
    a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(aus);
    a.dialog(kMenue, QStringLiteral("&OK"),
             [](TemplateDialog& d) { ankreuzen(d, QStringLiteral("&mit Mantelreibung"), true); });
    hinaus();
    laufen();

    EXPECT_EQ(danach, bereich(1, 3));
    EXPECT_EQ(zaehlknopf, QStringLiteral("   3 Anzahl Messwerte ändern"));
    std::vector<Wert> soll = reihe(3);
    soll[0][1] = 11.0f;
    gleich(werte(c), soll, "cancelled after the count");
    EXPECT_EQ(lesen(aus), QByteArray("   0.100    11.000000     0.010000\r\n"
                                     "   0.200     2.000000     0.020000\r\n"
                                     "   0.300     3.000000     0.030000\r\n"));
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Bestätigen"));

    befehlausfuehren(201);
    ASSERT_TRUE(drucksondierung->slot(1));
    gleich(werte(*drucksondierung->slot(1)), reihe(5), "undone");
}

// At the limit of 7000 readings the last page is 6981..7000, reached by
// "Gehe zu" with the last number or any beyond it and kept by "vor"; a value
// typed into reading 7000 is stored and saved with the document.
TEST_F(CptWerteZweitEditor, LastPageAtTheLimitOfReadings)
{
    cpt& c = sondierung(1, QStringLiteral("Voll"), reihe(kMaxMesswerte));
    std::vector<std::vector<int>> seiten;
    QString zaehlknopf;
    zummenue(QStringLiteral("Voll"), QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
        zaehlknopf = d.text(knopfnr(d, QStringLiteral("Anzahl Messwerte ändern")));
        eingeben(d, QStringLiteral("&Gehe zu Nr.:"), QStringLiteral("7000"));
    });
    a.dialog(kMenue, QStringLiteral("&vor"), [&](TemplateDialog& d) {
        seiten.push_back(seite(d));
        tippen(d, kMaxMesswerte, 1, QStringLiteral("70.5"));
    });
    a.dialog(kMenue, QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
        seiten.push_back(seite(d));
        eingeben(d, QStringLiteral("&Gehe zu Nr.:"), QStringLiteral("9999"));
    });
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) { seiten.push_back(seite(d)); });
    hinaus();
    laufen();
    EXPECT_EQ(zaehlknopf, QStringLiteral("7000 Anzahl Messwerte ändern"));
    ASSERT_EQ(seiten.size(), 3u) << a.alles();
    for (const auto& sz : seiten)
        EXPECT_EQ(sz, bereich(kMaxMesswerte - 19, kMaxMesswerte));
    ASSERT_EQ(c.anzwerte, kMaxMesswerte);
    EXPECT_FLOAT_EQ(c.druck[size_t(kMaxMesswerte)], 70.5f);
    EXPECT_FLOAT_EQ(c.druck[size_t(kMaxMesswerte - 1)], float(kMaxMesswerte - 1));
    speichernundoeffnen();
    ASSERT_TRUE(drucksondierung->slot(1));
    ASSERT_EQ(drucksondierung->slot(1)->anzwerte, kMaxMesswerte);
    EXPECT_FLOAT_EQ(drucksondierung->slot(1)->druck[size_t(kMaxMesswerte)], 70.5f);
}

// ---------------------------------------------------------------------------
// The manipulation

// The manipulation changes the chosen CPT only: the others keep every
// reading. The document saved and opened again holds the changed readings.
TEST_F(CptWerteZweitManipulation, OnlyTheChosenCptChanges)
{
    const std::vector<Wert> w = {{0.5f, 1.5f, 0.01f, 0.1f}, {1.0f, 2.5f, 0.02f, 0.2f}, {1.5f, 3.5f, 0.03f, 0.3f}};
    sondierung(1, QStringLiteral("DS 1"), w);
    sondierung(2, QStringLiteral("DS 2"), w);
    sondierung(3, QStringLiteral("DS 3"), w);
    zummenue(QStringLiteral("DS 2"), QStringLiteral("manipulieren"));
    a.dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.selectItem(liste(d, QStringLiteral("Art der Veränderung:")), 1)); // minus
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Konstante:")), QStringLiteral("0.05")));
        EXPECT_TRUE(d.selectItem(liste(d, QStringLiteral("Welche Größe:")), 2)); // u
    });
    a.box(QStringLiteral("OK"));
    hinaus();
    laufen();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Info"));
    EXPECT_EQ(b[0].text, QStringLiteral("3 Messwerte verändert !"));
    const std::vector<Wert> soll = {{0.5f, 1.5f, 0.01f, 0.05f}, {1.0f, 2.5f, 0.02f, 0.15f}, {1.5f, 3.5f, 0.03f, 0.25f}};
    gleich(werte(*drucksondierung->slot(1)), w, "CPT 1");
    gleich(werte(*drucksondierung->slot(2)), soll, "CPT 2");
    gleich(werte(*drucksondierung->slot(3)), w, "CPT 3");
    speichernundoeffnen();
    ASSERT_EQ(drucksondierung->cptct, 3);
    gleich(werte(*drucksondierung->slot(1)), w, "CPT 1 after opening");
    gleich(werte(*drucksondierung->slot(2)), soll, "CPT 2 after opening");
    gleich(werte(*drucksondierung->slot(3)), w, "CPT 3 after opening");
}

// ---------------------------------------------------------------------------
// The form "ASCII lesen"

// The factor of fs is checked only while fs is read, the factor of u only
// while u is read: a text that is no number left in the edit of a quantity
// that is switched off brings no message, the line shows its result and
// the file is read without a question.
TEST_F(CptWerteZweitForm, FactorOfAQuantityNotReadIsNotChecked)
{
    const QString pfad = datei(ordner, QStringLiteral("zwei.txt"), "0.1 2.5 0.03 9 9 0.2\n0.2 3.0 0.04 9 9 0.3\n");
    struct Fall {
        const char* name;
        int schalter; ///< the check box switched off after typing
        int faktor;
        std::vector<Wert> soll;
    };
    const Fall faelle[] = {
        {"fs", idAsciiMantel, idAsciiFakMantel, {{0.1f, 2.5f, 0, 0.2f}, {0.2f, 3.0f, 0, 0.3f}}},
        {"u", idAsciiPwd, idAsciiFakPwd, {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.0f, 0.04f, 0}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        a = Lauf{};
        cpt& c = sondierung(1, QStringLiteral("DS 1"), {});
        c.mitporenwasserdruck = kCptJa; // the form offers u
        QString tiefe, spitze;
        bool offen = false;
        zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
        a.datei(pfad);
        formular(a, [&](TemplateDialog& f) {
            grundwahl(f);
            EXPECT_TRUE(f.typeText(idAsciiFakSpitze, QStringLiteral("1")));
            if (f.isEnabled(idAsciiPwd) && !f.isChecked(idAsciiPwd))
                f.click(idAsciiPwd);
            ASSERT_TRUE(f.isChecked(fall.schalter));
            EXPECT_TRUE(f.typeText(fall.faktor, QStringLiteral("abc")));
            f.click(fall.schalter); // this quantity is not read
            EXPECT_FALSE(f.isChecked(fall.schalter));
            f.click(idAsciiTest);
            tiefe = f.text(idAsciiErgebnis);
            spitze = f.text(idAsciiErgebnis + 1);
            f.click(idAsciiOk);
            offen = !f.isEnded();
            if (offen)
                f.click(idAsciiAbbruch);
        }, [this] {
            a.irgendeinebox(); // whatever comes first: the import's closing question
            hinaus();
        });
        laufen();
        platform::clearResponders();
        EXPECT_FALSE(offen);
        EXPECT_EQ(tiefe, QStringLiteral("0.1"));
        EXPECT_EQ(spitze, QStringLiteral("2.500"));
        const auto b = a.boxen();
        ASSERT_EQ(b.size(), 1u) << a.alles();
        EXPECT_TRUE(b[0].text.startsWith(QStringLiteral("2 Messwerte und 2 Zeichenketten gelesen"))) << b[0].alles();
        gleich(werte(c), fall.soll, "read");
    }
}

// "Erste gültige Zeile lesen" stops on the first line with numbers, and
// the next line is the one after it. The count of valid lines leaves the
// form on the last line; "Daten einlesen" there asks, and "nein" keeps the
// form open, so that the user can go back to a valid line and read.
TEST_F(CptWerteZweitForm, OnFromTheFirstValidLineAndBackAfterTheQuestion)
{
    cpt& c = sondierung(1, QStringLiteral("DS 1"), {{5, 5, 0.5f, 0}});
    const QString pfad =
        datei(ordner, QStringLiteral("kopf.txt"), "Tiefe Spitze Mantel\nm MN/m2 MN/m2\n0.1 2.5 0.03\n0.2 3.0 0.04\nEnde\n");
    QStringList nummern, zeilen, tiefen, spitzen;
    bool offen = false;
    zummenue(QStringLiteral("DS 1"), QStringLiteral("Me&sswerte einlesen"));
    a.datei(pfad);
    formular(a, [&](TemplateDialog& f) {
        grundwahl(f);
        auto merken = [&] {
            nummern << f.text(idAsciiZeileNr);
            zeilen << f.text(idAsciiMemo).trimmed();
            tiefen << f.text(idAsciiErgebnis);
            spitzen << f.text(idAsciiErgebnis + 1);
        };
        f.click(idAsciiTest);
        merken();
        f.click(idAsciiVor);
        merken();
        f.click(idAsciiZurueck);
        merken();
        f.click(idAsciiZaehlen);
        merken();
        f.click(idAsciiOk); // "Ende" is no valid line: "nein"
        offen = !f.isEnded();
        if (!offen)
            return;
        f.click(idAsciiTest);
        merken();
        f.click(idAsciiOk);
    }, [this] {
        a.box(QStringLiteral("OK"));   // "2 gültige Zeilen !"
        a.box(QStringLiteral("nein")); // "Dennoch einen Leseversuch starten ?"
        a.box(QStringLiteral("nein")); // the deepest depth is not taken
        hinaus();
    });
    laufen();

    EXPECT_TRUE(offen) << "\"nein\" closed the form";
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("Zeile 3 von 5 Zeilen"), QStringLiteral("Zeile 4 von 5 Zeilen"),
                                    QStringLiteral("Zeile 3 von 5 Zeilen"), nummern.value(3),
                                    QStringLiteral("Zeile 3 von 5 Zeilen")}));
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("0.1 2.5 0.03"), QStringLiteral("0.2 3.0 0.04"),
                                   QStringLiteral("0.1 2.5 0.03"), QStringLiteral("Ende"), QStringLiteral("0.1 2.5 0.03")}));
    EXPECT_EQ(tiefen, (QStringList{QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.1"),
                                   QStringLiteral("Fehler"), QStringLiteral("0.1")}));
    EXPECT_EQ(spitzen, (QStringList{QStringLiteral("2.500"), QStringLiteral("3.000"), QStringLiteral("2.500"),
                                    QStringLiteral("Fehler"), QStringLiteral("2.500")}));
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 3u) << a.alles();
    EXPECT_EQ(b[0].text, QStringLiteral("2 gültige Zeilen !"));
    EXPECT_EQ(b[1].text.simplified(),
              QStringLiteral("Aktuelle Zeile ist keine gültige Zeile ! Dennoch einen Leseversuch starten ?"))
        << s(b[1].text);
    EXPECT_EQ(b[2].text, QStringLiteral("2 Messwerte und 5 Zeichenketten gelesen|Maximale Tiefe = 0.20|"
                                        "als neue Tiefe übernehmen ?"));
    gleich(werte(c), {{0.1f, 2.5f, 0.03f, 0}, {0.2f, 3.0f, 0.04f, 0}}, "read after the question");
}
