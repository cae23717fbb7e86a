// A second look at the dynamic probings: the probing editor's paths that
// change the table (a new probing left with "Abbruch", several probings in
// one run, the limit of 100 reached within a run, deleting the last one) with
// undo and the document file after them; the comparison and the turning of
// boundary polygon rows; and the diagram as drawn for the cases that steer
// its geometry: bands exempt from the colouring, the groundwater split and
// line, the mirrored diagram, repaired records, the depth grid, the text
// below, the name split by "#" and the shrinking axis labels.
#include "tests/legends/spurteile.h"
#include "tests/profiles/logtest.h"
#include "tests/support/programmtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "legends/lrslegende.h"
#include "legends/rammsondierung.h"
#include "platform/clipboard.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/grenzpolygone.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/rammeditor.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

const QString kAuswahl = QStringLiteral("Rammsondierung");
const QString kMenue = QStringLiteral("Rammsondierung: ");
const QString kGrunddaten = QStringLiteral("Rammsondierung");
const QString kUeberschrift = QStringLiteral("Text Schlagzahlen ändern");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// ---------------------------------------------------------------------------
// The editor as the user meets it through command 308
// ---------------------------------------------------------------------------

class RammZweitEditor : public ProgrammTest
{
  protected:
    struct Schritt {
        QString titel; ///< a title ending in a blank is a prefix
        std::function<void(TemplateDialog&)> tun;
    };
    struct Box {
        QString titel;
        QString text;
        /// The lines of the text without blanks at their ends, joined by "|".
        QString zeilen() const
        {
            QStringList z;
            for (const QString& l :
                 text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts))
                if (!l.trimmed().isEmpty())
                    z << l.trimmed();
            return z.join(QLatin1Char('|'));
        }
    };

    void SetUp() override
    {
        ProgrammTest::SetUp();
        platform::clipboardSetText(QString());
    }
    void TearDown() override
    {
        platform::clearResponders();
        ProgrammTest::TearDown();
    }

    /// Probing slot nr in use, named `name`, blow count 10 + k at step k for
    /// the first `werte` steps.
    lrs& sondierung(int nr, const QString& name, int werte = 0)
    {
        EXPECT_TRUE(erzeugelrs(nr));
        lrs& q = *rammsondierungen[nr];
        setzelrsgrundwerte(q);
        for (int k = 1; k <= 3; ++k)
            grenzpolygonnullen(q, k);
        q.bezz = name;
        q.hoehetext = QStringLiteral("100.00");
        q.myhoehe = 100;
        for (int i = 1; i <= werte; ++i)
            q.sztab[i] = 10 + i;
        if (anzrammsondierungen < nr)
            anzrammsondierungen = nr;
        keindokument = false;
        return q;
    }

    void schritt(const QString& titel, std::function<void(TemplateDialog&)> f)
    {
        schritte.push_back({titel, std::move(f)});
    }
    /// Item n of the selection dialog (2 to the menu bar, 3 new, k + 3 probing k).
    void auswahl(int n, std::function<void(TemplateDialog&)> vorher = {})
    {
        schritt(kAuswahl, [n, vorher](TemplateDialog& d) {
            if (vorher)
                vorher(d);
            EXPECT_TRUE(d.click(100 + n)) << "item " << n;
        });
    }
    void menue(const QString& text, std::function<void(TemplateDialog&)> vorher = {})
    {
        schritt(kMenue, [text, vorher](TemplateDialog& d) {
            if (vorher)
                vorher(d);
            klick(d, text);
        });
    }
    void grunddaten(std::function<void(TemplateDialog&)> vorher,
                    const QString& knopf = QStringLiteral("&OK      "))
    {
        schritt(kGrunddaten, [vorher, knopf](TemplateDialog& d) {
            if (vorher)
                vorher(d);
            klick(d, knopf);
        });
    }
    /// The basic data with a new name.
    void umbenennen(const QString& name)
    {
        grunddaten([name](TemplateDialog& d) { tippen(d, QStringLiteral("Bezeichnung:"), name); });
    }

    void ausfuehren(int befehl = 308)
    {
        for (int i = 0; i < 400; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
        befehlausfuehren(befehl);
        platform::clearResponders();
        EXPECT_TRUE(schritte.empty())
            << schritte.size() << " dialog steps were not reached, next: "
            << (schritte.empty() ? std::string() : schritte.front().titel.toStdString());
        schritte.clear();
        boxantworten.clear();
    }

    int route(platform::ModalRequest& r)
    {
        static const QStringList kastentitel{QStringLiteral("Information"), QStringLiteral("Fehler"),
                                             QStringLiteral("Bestätigen"),  QStringLiteral("Hinweis"),
                                             QStringLiteral("Warnung"),     QStringLiteral("Achtung")};
        if (r.kind == platform::ModalKind::MessageBox ||
            (r.kind == platform::ModalKind::TemplateDialog && kastentitel.contains(r.title))) {
            boxen.push_back({r.title, r.text});
            if (!boxantworten.empty()) {
                const int a = boxantworten.front();
                boxantworten.pop_front();
                return a;
            }
            return 1;
        }
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "unexpected modal kind " << int(r.kind) << " " << r.title.toStdString();
            return 0;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        if (schritte.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << t.toStdString();
            d.pressEscape();
            return 0;
        }
        Schritt s = std::move(schritte.front());
        schritte.pop_front();
        const bool passt =
            s.titel.isEmpty() || (s.titel.endsWith(QLatin1Char(' ')) ? t.startsWith(s.titel) : t == s.titel);
        if (!passt) {
            ADD_FAILURE() << "dialog \"" << t.toStdString() << "\" came where \"" << s.titel.toStdString()
                          << "\" was expected";
            d.pressEscape();
            return 0;
        }
        s.tun(d);
        return 0;
    }

    static int id(const QString& text)
    {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
                return 100 + i;
        ADD_FAILURE() << "no control \"" << text.toStdString() << "\"";
        return 0;
    }
    static int feld(TemplateDialog& d, const QString& label)
    {
        const int l = id(label);
        bool danach = false;
        for (int i : d.ids()) {
            if (i == l)
                danach = true;
            else if (danach && d.type(i) == DialogControlType::Edit)
                return i;
        }
        ADD_FAILURE() << "no edit after \"" << label.toStdString() << "\"";
        return 0;
    }
    static void klick(TemplateDialog& d, const QString& text)
    {
        const int i = id(text);
        if (i) {
            EXPECT_TRUE(d.click(i)) << "could not click " << text.toStdString();
        }
    }
    static void tippen(TemplateDialog& d, const QString& label, const QString& text)
    {
        const int i = feld(d, label);
        if (i) {
            EXPECT_TRUE(d.typeText(i, text)) << label.toStdString();
        }
    }
    /// The captions of the probing buttons of the selection dialog.
    static QStringList knoepfe(TemplateDialog& d)
    {
        QStringList r;
        for (int i : d.ids())
            if (i >= 104)
                r << d.text(i).trimmed();
        return r;
    }
    std::string boxenliste() const
    {
        std::string s;
        for (const Box& b : boxen)
            s += "{" + b.titel.toStdString() + ": " + b.text.toStdString() + "} ";
        return s;
    }

    /// Writes the document and reads it back into an emptied table.
    void speichernundladen()
    {
        keindokument = false;
        const QByteArray bytes = dokumentbytes();
        for (int i = 1; i <= anzrammsondierungen; ++i)
            if (rammsondierungen[i])
                setzelrsgrundwerte(*rammsondierungen[i]);
        anzrammsondierungen = 0;
        ASSERT_EQ(dokumentauslesen(bytes, QStringLiteral("ramm.kzq"), false).ausgang, Leseausgang::Gelesen);
    }

    std::deque<Schritt> schritte;
    std::deque<int> boxantworten;
    std::vector<Box> boxen;
};

using RammZweitDatei = RammZweitEditor;

} // namespace

// A new probing stored with "fertig" is taken away again by one undo, and
// redo brings it back with its name.
TEST_F(RammZweitEditor, UndoTakesANewProbingAwayAndRedoBringsItBack)
{
    sondierung(1, QStringLiteral("RS 1"), 4);
    auswahl(3);
    menue(QStringLiteral("&Grunddaten            "));
    umbenennen(QStringLiteral("RS neu"));
    menue(QStringLiteral("&fertig  "));
    auswahl(2, [](TemplateDialog& d) {
        EXPECT_EQ(knoepfe(d), (QStringList{QStringLiteral("RS 1"), QStringLiteral("RS neu")}))
            << "the selection shows the new probing at once";
    });
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 2);
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS neu"));

    befehlausfuehren(201);
    ASSERT_EQ(anzrammsondierungen, 1) << "undo takes the new probing away";
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(rammsondierungen[1]->sztab[4], 14);

    befehlausfuehren(202);
    ASSERT_EQ(anzrammsondierungen, 2) << "redo brings it back";
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS neu"));
}

// "neue" counts the probing in at once: leaving its menu with "Abbruch" or
// Escape drops only what was typed, the probing stays with its blank name
// and the start values, and the next selection lists it.
TEST_F(RammZweitEditor, NewProbingLeftWithAbbruchKeepsItsSlotWithABlankName)
{
    sondierung(1, QStringLiteral("RS 1"));
    auswahl(3);
    menue(QStringLiteral("&Grunddaten            "));
    umbenennen(QStringLiteral("verworfen"));
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 2);
    const lrs& n = *rammsondierungen[2];
    EXPECT_EQ(n.bezz, blanks(25));
    EXPECT_EQ(n.sztab[1], -1);
    EXPECT_EQ(n.szmax, 40);

    // Escape in the menu of another new probing: the same.
    auswahl(3);
    schritt(kMenue, [](TemplateDialog& d) { d.pressEscape(); });
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 3);
    EXPECT_EQ(rammsondierungen[3]->bezz, blanks(25));

    auswahl(2, [](TemplateDialog& d) {
        EXPECT_EQ(knoepfe(d), (QStringList{QStringLiteral("RS 1"), QString(), QString()}));
    });
    ausfuehren();
}

// Two probings edited one after the other in one run of the editor: each
// chosen probing is an undo step of its own, taken back last first.
TEST_F(RammZweitEditor, EachProbingChosenInOneRunIsItsOwnUndoStep)
{
    sondierung(1, QStringLiteral("RS 1"), 3);
    sondierung(2, QStringLiteral("RS 2"), 3);
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    umbenennen(QStringLiteral("RS 1a"));
    menue(QStringLiteral("&fertig  "));
    auswahl(5, [](TemplateDialog& d) {
        EXPECT_EQ(knoepfe(d), (QStringList{QStringLiteral("RS 1a"), QStringLiteral("RS 2")}));
    });
    menue(QStringLiteral("&Grunddaten            "));
    umbenennen(QStringLiteral("RS 2a"));
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 2);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1a"));
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS 2a"));

    befehlausfuehren(201);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1a"))
        << "the first undo takes back the second probing";
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS 2"));
    befehlausfuehren(201);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS 2"));
}

// With 99 probings a new one is still taken; the next "neue" in the same run
// is refused with the message and ends the editor, the hundredth as stored.
// Duplicating the 99th is likewise still taken.
TEST_F(RammZweitEditor, TheHundredthProbingIsTakenTheNextRefusedInTheSameRun)
{
    for (int i = 1; i <= 99; ++i)
        sondierung(i, QStringLiteral("RS %1").arg(i));
    auswahl(3);
    menue(QStringLiteral("&Grunddaten            "));
    umbenennen(QStringLiteral("RS 100"));
    menue(QStringLiteral("&fertig  "));
    auswahl(3, [](TemplateDialog& d) {
        EXPECT_EQ(d.text(203).trimmed(), QStringLiteral("RS 100")) << "the hundredth button";
    });
    ausfuehren();
    EXPECT_EQ(anzrammsondierungen, 100);
    EXPECT_EQ(rammsondierungen[100]->bezz, QStringLiteral("RS 100"));
    ASSERT_EQ(boxen.size(), 1u) << boxenliste();
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(boxen[0].zeilen(), QStringLiteral("Zu viele Rammsondierungen !!"));

    // Back to 99 by deleting the hundredth; duplicating the 99th fills it again.
    boxen.clear();
    auswahl(103);
    menue(QStringLiteral("&löschen               "));
    auswahl(102);
    menue(QStringLiteral("&duplizieren           "));
    umbenennen(QStringLiteral("RS 99 Kopie"));
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(boxen.size(), 1u) << "only the question of the delete: " << boxenliste();
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(anzrammsondierungen, 100);
    EXPECT_EQ(rammsondierungen[99]->bezz, QStringLiteral("RS 99"));
    EXPECT_EQ(rammsondierungen[100]->bezz, QStringLiteral("RS 99 Kopie"));
}

// Edited directly (from the sheet), the editor returns after deleting and
// after "Abbruch" without showing the selection; a duplicate made there is
// stored by "fertig" and the editor returns as well.
TEST_F(RammZweitEditor, DirectEditingReturnsAfterDeleteAbbruchAndDuplicate)
{
    sondierung(1, QStringLiteral("RS 1"), 2);
    sondierung(2, QStringLiteral("RS 2"), 3);
    sondierung(3, QStringLiteral("RS 3"), 4);
    auto direkt = [this](int nr) {
        for (int i = 0; i < 40; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
        editorrammsondierung(nr, true);
        platform::clearResponders();
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " dialog steps were not reached";
        schritte.clear();
    };
    menue(QStringLiteral("&löschen               "), [](TemplateDialog& d) {
        EXPECT_TRUE(d.title().startsWith(QStringLiteral("Rammsondierung: RS 2"))) << d.title().toStdString();
    });
    direkt(2);
    ASSERT_EQ(anzrammsondierungen, 2);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS 3"));
    EXPECT_EQ(rammsondierungen[2]->sztab[4], 14);

    menue(QStringLiteral("&Abbruch "), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Text unter Sondierung:"), QStringLiteral("verworfen"));
    });
    direkt(1);
    EXPECT_TRUE(rammsondierungen[1]->textunter.trimmed().isEmpty());
    EXPECT_EQ(anzrammsondierungen, 2);

    menue(QStringLiteral("&duplizieren           "));
    umbenennen(QStringLiteral("RS 1 Kopie"));
    menue(QStringLiteral("&fertig  "));
    direkt(1);
    ASSERT_EQ(anzrammsondierungen, 3);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(rammsondierungen[3]->bezz, QStringLiteral("RS 1 Kopie"));
    EXPECT_EQ(rammsondierungen[3]->sztab[2], 12);
}

// Deleting the only probing empties the table: the selection shows no
// probing button any more, and the document file holds none.
TEST_F(RammZweitDatei, DeletingTheOnlyProbingLeavesNoneInTheFile)
{
    sondierung(1, QStringLiteral("RS 1"), 12);
    auswahl(4);
    menue(QStringLiteral("&löschen               "));
    auswahl(2, [](TemplateDialog& d) {
        EXPECT_TRUE(knoepfe(d).isEmpty()) << knoepfe(d).join(u'/').toStdString();
    });
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 0);
    EXPECT_FALSE(datengesichert);
    speichernundladen();
    EXPECT_EQ(anzrammsondierungen, 0);
}

// One run that duplicates, writes a caption into every probing and deletes
// another one: the table as it stands then comes back from the document
// file, each probing with its own counts and boundary polygons.
TEST_F(RammZweitDatei, DuplicateDeleteAndCaptionForAllSurviveTheFile)
{
    sondierung(1, QStringLiteral("RS 1"), 5);
    sondierung(2, QStringLiteral("RS 2"), 7);
    lrs& drei = sondierung(3, QStringLiteral("RS 3"), 9);
    drei.grenz[2].darstellen = 5;
    drei.grenz[2].anzahll = 1;
    drei.grenz[2].von[1] = 0.5f;
    drei.grenz[2].bis[1] = 1.5f;
    drei.grenz[2].szvon[1] = 4;
    drei.grenz[2].szbis[1] = 12;
    drei.grenz[2].text1 = QStringLiteral("Grenze");

    auswahl(5); // RS 2
    menue(QStringLiteral("&Überschrift           "));
    schritt(kUeberschrift, [](TemplateDialog& d) {
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit)
                d.typeText(i, QStringLiteral("Schläge je 10 cm"));
        klick(d, QStringLiteral("&für alle  "));
    });
    menue(QStringLiteral("&duplizieren           "));
    umbenennen(QStringLiteral("RS 2 Kopie"));
    menue(QStringLiteral("&fertig  "));
    auswahl(4); // RS 1
    menue(QStringLiteral("&löschen               "));
    auswahl(2, [](TemplateDialog& d) {
        EXPECT_EQ(knoepfe(d), (QStringList{QStringLiteral("RS 2"), QStringLiteral("RS 3"),
                                           QStringLiteral("RS 2 Kopie")}));
    });
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 3);

    speichernundladen();
    ASSERT_EQ(anzrammsondierungen, 3);
    const QString namen[] = {QStringLiteral("RS 2"), QStringLiteral("RS 3"), QStringLiteral("RS 2 Kopie")};
    const int werte[] = {7, 9, 7};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const lrs& n = *rammsondierungen[i];
        EXPECT_EQ(n.bezz, namen[i - 1]);
        EXPECT_EQ(n.txtschlagzahlen.trimmed(), QStringLiteral("Schläge je 10 cm"));
        EXPECT_EQ(n.sztab[werte[i - 1]], 10 + werte[i - 1]);
        EXPECT_EQ(n.sztab[werte[i - 1] + 1], -1);
    }
    const rgrenz& g = rammsondierungen[2]->grenz[2];
    EXPECT_EQ(g.darstellen, 5) << "the polygon moved down with its probing";
    ASSERT_EQ(g.anzahll, 1);
    EXPECT_FLOAT_EQ(g.von[1], 0.5f);
    EXPECT_FLOAT_EQ(g.bis[1], 1.5f);
    EXPECT_EQ(g.szvon[1], 4);
    EXPECT_EQ(g.szbis[1], 12);
    EXPECT_EQ(g.text1.trimmed(), QStringLiteral("Grenze"));
    EXPECT_EQ(rammsondierungen[1]->grenz[2].darstellen, 6);
    EXPECT_EQ(rammsondierungen[3]->grenz[2].darstellen, 6);
}

// ---------------------------------------------------------------------------
// Boundary polygons: comparison and rows stored upside down
// ---------------------------------------------------------------------------

namespace
{

class RammZweitDiagramm : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        fensterunten = 75.0;
        altestellen = stellentiefe;
        stellentiefe = 2;
        altgwfarbe = grundwasserfarbe;
        altgwbreite = grundwasserstiftbreite;
        altbenennung = benennungauf;
        altbenennungwert = benennungaufwert;
        althoehenangabe = hoehenangabeauf;
        althoehenangabewert = hoehenangabeaufwert;
        legende = std::make_unique<tlrslegende>();
    }
    void TearDown() override
    {
        stellentiefe = altestellen;
        grundwasserfarbe = altgwfarbe;
        grundwasserstiftbreite = altgwbreite;
        benennungauf = altbenennung;
        benennungaufwert = altbenennungwert;
        hoehenangabeauf = althoehenangabe;
        hoehenangabeaufwert = althoehenangabewert;
        fensterunten = 75.0;
        LogTest::TearDown();
    }

    /// A probing at x 4, 4 wide for 40 blows (0.1 a blow), 3 deep below its
    /// top at level 100, with `stufen` counts of `zahl`; polygons reset.
    static lrs sondierung(int stufen = 0, qint32 zahl = 13)
    {
        lrs q;
        setzelrsgrundwerte(q);
        for (int k = 1; k <= 3; ++k)
            grenzpolygonnullen(q, k);
        q.bezz = QStringLiteral("DPL 9");
        q.hoehetext = QStringLiteral("100.00");
        q.myhoehe = 100;
        q.xpos = 4;
        q.szb = 4;
        q.szt = 3.0f;
        q.szmax = 40;
        q.schlagdelta = 10;
        q.tiefedelta = 1.0f;
        q.schraflrs = 6;
        q.txtschlagzahlen = QStringLiteral("Schlagzahlen je 10 cm");
        for (int i = 1; i <= stufen; ++i)
            q.sztab[i] = zahl;
        return q;
    }
    static void band(rgrenz& g, int j, float von, float bis)
    {
        g.darstellen = 5;
        g.nichteinfaerben = 5;
        g.anzahll = std::max(g.anzahll, j);
        g.von[j] = von;
        g.bis[j] = bis;
    }

    void zeichnen(lrs& q, int farbig, int uebermax = 6, int grundwasser = 6)
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {farbig, uebermax, grundwasser, legende.get()});
    }

    std::vector<Strecke> linien() const { return linienaus(trace.lines()); }
    std::vector<Flaeche> flaechen() const { return flaechenaus(trace.lines()); }
    std::vector<Text> texte() const { return texteaus(trace.lines()); }
    std::vector<Text> texte(const QString& t) const
    {
        std::vector<Text> r;
        for (const Text& x : texte())
            if (x.text.trimmed() == t)
                r.push_back(x);
        return r;
    }
    QString allestexte() const
    {
        QStringList r;
        for (const Text& x : texte())
            r << x.text;
        return r.join(QLatin1Char('/'));
    }
    /// The colour of the bar of step i of a diagram whose zero-count edge is
    /// at x 4 and top at 100, or none when no bar is filled there.
    std::optional<rcolor_ext> balken(int i) const
    {
        std::optional<rcolor_ext> r;
        for (const Flaeche& f : flaechen())
            if (nahe(f.xmin, px(4.0)) && nahe(f.ymax, py(100.0 - 0.1 * (i - 1))) &&
                nahe(f.ymin, py(100.0 - 0.1 * i))) {
                EXPECT_FALSE(r) << "two bars at step " << i;
                r = f.farbe();
            }
        return r;
    }
    /// A horizontal line from x a to x b at level y, either way round.
    bool waagrecht(double a, double b, double y) const
    {
        for (const Strecke& l : linien())
            if (ist(l, a, y, b, y))
                return true;
        return false;
    }

    std::unique_ptr<tlrslegende> legende;
    int altestellen = 2;
    rcolor_ext altgwfarbe{};
    double altgwbreite = 0.2;
    int altbenennung = 6, althoehenangabe = 6;
    double altbenennungwert = 0, althoehenangabewert = 0;
};

using RammZweitGrenzen = RammZweitDiagramm;

QString farbe(const std::optional<rcolor_ext>& f)
{
    return f ? QStringLiteral("%1 %2 %3").arg(f->r).arg(f->g).arg(f->b) : QStringLiteral("none");
}

} // namespace

// The polygons count as unchanged while depths differ by no more than a
// thousandth; any other field of a polygon in the table makes a change.
TEST_F(RammZweitGrenzen, ComparisonToleratesAThousandthOfTheDepthOnly)
{
    lrs a = sondierung();
    band(a.grenz[1], 1, 1.0f, 2.0f);
    a.grenz[1].nichteinfaerben = 6;
    a.grenz[1].szvon[1] = 5;
    a.grenz[1].szbis[1] = 15;
    a.grenz[3].text1 = QStringLiteral("unbenutzt");
    struct Fall {
        const char* was;
        std::function<void(tgrenz&)> aendern;
        bool gleich;
    };
    const Fall faelle[] = {
        {"von within 0.001", [](tgrenz& g) { g[1].von[1] = 1.0009f; }, true},
        {"bis within 0.001", [](tgrenz& g) { g[1].bis[1] = 1.9992f; }, true},
        {"von beyond 0.001", [](tgrenz& g) { g[1].von[1] = 1.0015f; }, false},
        {"bis beyond 0.001", [](tgrenz& g) { g[1].bis[1] = 2.002f; }, false},
        {"a blow count", [](tgrenz& g) { g[1].szbis[1] = 16; }, false},
        {"the colour", [](tgrenz& g) { g[1].polystift.g = 254; }, false},
        {"a text of a polygon not in use", [](tgrenz& g) { g[3].text1 = QStringLiteral("anders"); }, false},
        {"the second text", [](tgrenz& g) { g[1].text2 = QStringLiteral("x"); }, false},
        {"the exemption switch", [](tgrenz& g) { g[1].nichteinfaerben = 5; }, false},
        {"the row count", [](tgrenz& g) { g[1].anzahll = 2; }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        tgrenz b = a.grenz;
        f.aendern(b);
        EXPECT_EQ(grenzpolygonegleich(a.grenz, b), f.gleich);
        EXPECT_EQ(grenzpolygonegleich(b, a.grenz), f.gleich);
    }
}

// A row stored upside down (as a document may hold it) is turned in the
// record when drawn, depths and blow counts together: the line runs from
// the upper end's count, and the texts stand at the lower end's.
TEST_F(RammZweitGrenzen, RowStoredUpsideDownIsTurnedWhenDrawn)
{
    lrs q = sondierung();
    rgrenz& g = q.grenz[1];
    g.darstellen = 5;
    g.anzahll = 1;
    g.von[1] = 2.5f;
    g.bis[1] = 1.0f;
    g.szvon[1] = 30;
    g.szbis[1] = 10;
    g.text1 = QStringLiteral("T1");
    trace.clear();
    logtest::Textprotokoll t(trace);
    zeichnegrenzpolygone(q);
    EXPECT_FLOAT_EQ(g.von[1], 1.0f);
    EXPECT_FLOAT_EQ(g.bis[1], 2.5f);
    EXPECT_EQ(g.szvon[1], 10);
    EXPECT_EQ(g.szbis[1], 30);
    const std::vector<Strecke> l = linien();
    ASSERT_EQ(l.size(), 1u) << s(trace.text());
    EXPECT_TRUE(ist(l[0], 5.0, 99.0, 7.0, 97.5)) << s(zeigen(l));
    const std::vector<Text> tx = texte();
    ASSERT_EQ(tx.size(), 1u) << s(trace.text());
    EXPECT_EQ(tx[0].text, QStringLiteral("T1"));
    EXPECT_TRUE(nahe(tx[0].x, px(7.0), px(0.5))) << "at count 30, not at 10: " << tx[0].x;
}

// ---------------------------------------------------------------------------
// The diagram
// ---------------------------------------------------------------------------

// Bands of a polygon switched to "not colouring": the bars of the 10 cm steps
// whose middle lies strictly inside a band take the polygon's colour, or stay
// unfilled when it is white; the highest polygon that applies decides; a
// polygon not in use, drawn as a line or without rows exempts nothing.
TEST_F(RammZweitDiagramm, BandsExemptTheirStepsFromTheColouring)
{
    const rcolor_ext blau{0, 0, 255}, rot{200, 0, 0}, gruen{0, 160, 0}, weiss{255, 255, 255};
    const rcolor_ext klasse = legende->lrsfarbefuer(13, true);
    ASSERT_NE(klasse, blau);
    struct Fall {
        const char* was;
        std::function<void(lrs&)> setzen;
        std::function<std::optional<rcolor_ext>(int)> erwartet;
    };
    const Fall faelle[] = {
        {"one band 1.0 .. 2.0 in blue",
         [&](lrs& q) {
             band(q.grenz[2], 1, 1.0f, 2.0f);
             q.grenz[2].polystift = blau;
         },
         [&](int i) -> std::optional<rcolor_ext> { return i >= 11 && i <= 20 ? blau : klasse; }},
        {"a white band leaves its bars unfilled",
         [&](lrs& q) {
             band(q.grenz[2], 1, 1.0f, 2.0f);
             q.grenz[2].polystift = weiss;
         },
         [&](int i) -> std::optional<rcolor_ext> {
             if (i >= 11 && i <= 20)
                 return std::nullopt;
             return klasse;
         }},
        {"band ends on the middles of steps 13 and 18",
         [&](lrs& q) {
             band(q.grenz[1], 1, 1.25f, 1.75f);
             q.grenz[1].polystift = blau;
         },
         [&](int i) -> std::optional<rcolor_ext> { return i >= 14 && i <= 17 ? blau : klasse; }},
        {"the highest polygon decides where two apply",
         [&](lrs& q) {
             band(q.grenz[1], 1, 1.0f, 2.0f);
             q.grenz[1].polystift = rot;
             band(q.grenz[3], 1, 1.5f, 2.5f);
             q.grenz[3].polystift = gruen;
         },
         [&](int i) -> std::optional<rcolor_ext> {
             if (i >= 11 && i <= 15)
                 return rot;
             if (i >= 16 && i <= 25)
                 return gruen;
             return klasse;
         }},
        {"every row of a polygon",
         [&](lrs& q) {
             band(q.grenz[2], 1, 0.0f, 0.5f);
             band(q.grenz[2], 2, 2.0f, 2.5f);
             q.grenz[2].polystift = blau;
         },
         [&](int i) -> std::optional<rcolor_ext> { return i <= 5 || (i >= 21 && i <= 25) ? blau : klasse; }},
        {"a polygon not in use",
         [&](lrs& q) {
             band(q.grenz[2], 1, 1.0f, 2.0f);
             q.grenz[2].polystift = blau;
             q.grenz[2].darstellen = 6;
         },
         [&](int) -> std::optional<rcolor_ext> { return klasse; }},
        {"a polygon drawn as a line",
         [&](lrs& q) {
             band(q.grenz[2], 1, 1.0f, 2.0f);
             q.grenz[2].polystift = blau;
             q.grenz[2].nichteinfaerben = 6;
         },
         [&](int) -> std::optional<rcolor_ext> { return klasse; }},
        {"rows kept beyond the row count",
         [&](lrs& q) {
             band(q.grenz[2], 1, 1.0f, 2.0f);
             q.grenz[2].polystift = blau;
             q.grenz[2].anzahll = 0;
         },
         [&](int) -> std::optional<rcolor_ext> { return klasse; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        lrs q = sondierung(30, 13);
        f.setzen(q);
        zeichnen(q, 5);
        QStringList falsch;
        for (int i = 1; i <= 30; ++i)
            if (balken(i) != f.erwartet(i))
                falsch << QStringLiteral("step %1: %2 instead of %3")
                              .arg(i)
                              .arg(farbe(balken(i)), farbe(f.erwartet(i)));
        EXPECT_TRUE(falsch.isEmpty()) << s(falsch.join(QStringLiteral("; ")));
    }

    // Without the colouring no bar is filled, the band's colour included.
    lrs q = sondierung(30, 13);
    band(q.grenz[2], 1, 1.0f, 2.0f);
    q.grenz[2].polystift = blau;
    zeichnen(q, 6);
    EXPECT_TRUE(flaechen().empty()) << s(trace.text());
}

// The groundwater depth splits the classes: steps whose lower edge is not
// below it take the column above the groundwater, the others the one below.
// With its switch on and the depth above the final depth a line in the
// groundwater pen crosses the diagram, labelled "GW = " and the depth.
TEST_F(RammZweitDiagramm, GroundwaterSplitsTheClassesAndDrawsItsLine)
{
    const rcolor_ext oben = legende->lrsfarbefuer(13, true), unten = legende->lrsfarbefuer(13, false);
    ASSERT_NE(oben, unten) << "13 blows fall into different classes above and below the groundwater";
    struct Fall {
        float gw;
        int obenbis; ///< the last step above the groundwater
    };
    for (const Fall f : {Fall{2.05f, 20}, Fall{2.0f, 20}, Fall{0.0f, 0}, Fall{0.35f, 3}, Fall{999.0f, 30}}) {
        SCOPED_TRACE(f.gw);
        lrs q = sondierung(30, 13);
        q.gwfuerlegende = f.gw;
        zeichnen(q, 5);
        QStringList falsch;
        for (int i = 1; i <= 30; ++i) {
            const std::optional<rcolor_ext> e = i <= f.obenbis ? oben : unten;
            if (balken(i) != e)
                falsch << QStringLiteral("step %1: %2").arg(i).arg(farbe(balken(i)));
        }
        EXPECT_TRUE(falsch.isEmpty()) << s(falsch.join(QStringLiteral("; ")));
    }

    grundwasserfarbe = {0, 0, 200};
    grundwasserstiftbreite = 0.7;
    lrs q = sondierung(30, 13);
    q.gwfuerlegende = 2.05f;
    zeichnen(q, 6, 6, 5);
    const std::vector<Text> gw = texte(QStringLiteral("GW = 2.05"));
    ASSERT_EQ(gw.size(), 1u) << s(allestexte());
    EXPECT_GT(gw[0].y, py(97.95)) << "above the line";
    EXPECT_LT(gw[0].y, py(98.5));
    EXPECT_LT(gw[0].x, px(6.0)) << "centred on the line's middle";
    EXPECT_GT(gw[0].x, px(4.0));
    // The line, drawn in the groundwater pen.
    const QStringList z = trace.lines();
    int linie = -1;
    for (int i = 0; i < z.size(); ++i)
        if (z[i].startsWith(QStringLiteral("line "))) {
            const std::vector<Strecke> l = linienaus({z[i]});
            if (ist(l[0], 4.0, 97.95, 8.0, 97.95))
                linie = i;
        }
    ASSERT_GE(linie, 0) << "no groundwater line across the diagram";
    QString stift;
    for (int i = linie; i >= 0 && stift.isEmpty(); --i)
        if (z[i].startsWith(QStringLiteral("pen ")))
            stift = z[i];
    EXPECT_EQ(stift, QStringLiteral("pen 0 0 200 0.700"));

    // No line with the switch off, nor when the groundwater lies at or below
    // the final depth.
    struct Ohne {
        float gw;
        int schalter;
    };
    for (const Ohne o : {Ohne{2.05f, 6}, Ohne{3.0f, 5}, Ohne{3.5f, 5}}) {
        SCOPED_TRACE(o.gw);
        lrs p = sondierung(30, 13);
        p.gwfuerlegende = o.gw;
        zeichnen(p, 6, 6, o.schalter);
        EXPECT_FALSE(allestexte().contains(QStringLiteral("GW"))) << s(allestexte());
        if (o.gw < 3.0f) { // at the final depth the frame's lower edge lies there
            EXPECT_FALSE(waagrecht(4.0, 8.0, 100.0 - o.gw));
        }
    }
}

// The diagram to the left occupies the same frame but grows from its right
// edge; the depth labels, the counts beyond the far edge and the texts at
// whole depths change sides with it, always outside the frame.
TEST_F(RammZweitDiagramm, MirroredDiagramAndTheSidesOfItsTexts)
{
    struct Fall {
        int nachlinks;
        int tiefelireoh;
        int tiefenseite; ///< -1 left of the frame, +1 right of it, 0 no depth labels
        int textseite;   ///< side of the texts at whole depths
        int ueberseite;  ///< side of the counts beyond the far edge
    };
    const Fall faelle[] = {
        {6, 0, -1, +1, +1}, {6, 1, +1, -1, +1}, {6, 2, 0, -1, +1},
        {5, 0, +1, -1, -1}, {5, 1, -1, +1, -1}, {5, 2, 0, +1, -1},
    };
    auto seite = [](const Text& t) { return t.x < px(4.0) ? -1 : (t.x > px(8.0) ? +1 : 0); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("nach links %1, Tiefenangabe %2")
                         .arg(f.nachlinks)
                         .arg(f.tiefelireoh)
                         .toStdString());
        lrs q = sondierung();
        q.sztab[1] = 20;
        q.sztab[2] = 50;
        q.szt = 1.0f;
        q.lrsnachlinks = f.nachlinks;
        q.tiefelireoh = f.tiefelireoh;
        q.lrstxte[1] = QStringLiteral("Meter 1");
        zeichnen(q, 5, 5);

        const double x0 = f.nachlinks == 5 ? 8.0 : 4.0, dir = f.nachlinks == 5 ? -1.0 : 1.0;
        const std::vector<Flaeche> b = flaechen();
        ASSERT_GE(b.size(), 2u);
        EXPECT_TRUE(nahe(std::min(b[0].xmin, b[0].xmax), px(std::min(x0, x0 + dir * 2.0))));
        EXPECT_TRUE(nahe(std::max(b[0].xmin, b[0].xmax), px(std::max(x0, x0 + dir * 2.0))))
            << "20 blows: 2 units from the zero-count edge";
        EXPECT_TRUE(nahe(b[1].xmin, px(4.0)) && nahe(b[1].xmax, px(8.0))) << "50 blows fill the width";
        // The axis label 10 stands over x(10).
        const std::vector<Text> zehn = texte(QStringLiteral("10"));
        ASSERT_EQ(zehn.size(), 1u) << s(allestexte());
        EXPECT_TRUE(nahe(zehn[0].x, px(x0 + dir * 1.0), px(0.4))) << zehn[0].x << " vs " << px(x0 + dir);

        const std::vector<Text> tiefe = texte(QStringLiteral("0.0"));
        if (f.tiefenseite == 0) {
            EXPECT_TRUE(tiefe.empty()) << s(allestexte());
        } else {
            ASSERT_EQ(tiefe.size(), 1u) << s(allestexte());
            EXPECT_EQ(seite(tiefe[0]), f.tiefenseite) << tiefe[0].x;
        }
        const std::vector<Text> meter = texte(QStringLiteral("Meter 1"));
        ASSERT_EQ(meter.size(), 1u) << s(allestexte());
        EXPECT_EQ(seite(meter[0]), f.textseite) << meter[0].x;
        EXPECT_TRUE(nahe(meter[0].y, py(99.0), py(99.5) - py(99.0))) << "at depth 1";
        const std::vector<Text> ueber = texte(QStringLiteral("50"));
        ASSERT_EQ(ueber.size(), 1u) << s(allestexte());
        EXPECT_EQ(seite(ueber[0]), f.ueberseite) << ueber[0].x;
    }
}

// A record with no width or no depth is drawn 1 wide and 1 deep, and keeps
// these values.
TEST_F(RammZweitDiagramm, RecordWithoutWidthOrDepthIsRepaired)
{
    struct Fall {
        float szb, szt;
    };
    for (const Fall f : {Fall{0.0f, 0.0f}, Fall{-2.0f, -3.0f}, Fall{0.0f, 2.0f}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.szb).arg(f.szt).toStdString());
        lrs q = sondierung(5, 10);
        q.szb = f.szb;
        q.szt = f.szt;
        zeichnen(q, 6);
        const float b = f.szb > 0 ? f.szb : 1.0f, t = f.szt > 0 ? f.szt : 1.0f;
        EXPECT_FLOAT_EQ(q.szb, b);
        EXPECT_FLOAT_EQ(q.szt, t);
        EXPECT_TRUE(waagrecht(4.0, 4.0 + b, 100.0 - t)) << "the frame's lower edge: " << s(zeigen(linien()));
        bool rechts = false;
        for (const Strecke& l : linien())
            rechts = rechts || ist(l, 4.0 + b, 100.0, 4.0 + b, 100.0 - t);
        EXPECT_TRUE(rechts) << "the frame's far edge";
    }
}

// Depth lines every step from the top while they lie within the depth and a
// hundredth of a step: with steps of 0.3 to 1.0 the last is 0.9, with steps
// of 0.5 the depth 1.0 itself carries one.
TEST_F(RammZweitDiagramm, DepthGridStopsWithinAHundredthOfAStep)
{
    struct Fall {
        float delta, szt;
        QStringList marken;
    };
    const Fall faelle[] = {
        {0.3f,
         1.0f,
         {QStringLiteral("0.0"), QStringLiteral("0.3"), QStringLiteral("0.6"), QStringLiteral("0.9")}},
        {0.5f, 1.0f, {QStringLiteral("0.0"), QStringLiteral("0.5"), QStringLiteral("1.0")}},
        {1.0f, 2.5f, {QStringLiteral("0.0"), QStringLiteral("1.0"), QStringLiteral("2.0")}},
    };
    const QRegularExpression marke(QStringLiteral("^\\d+\\.\\d$"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.delta);
        lrs q = sondierung();
        q.tiefedelta = f.delta;
        q.szt = f.szt;
        zeichnen(q, 6);
        QStringList gefunden;
        for (const Text& t : texte())
            if (marke.match(t.text.trimmed()).hasMatch())
                gefunden << t.text.trimmed();
        EXPECT_EQ(gefunden, f.marken) << s(allestexte());
        for (const QString& m : f.marken)
            EXPECT_TRUE(waagrecht(4.0, 8.0, 100.0 - m.toDouble())) << "depth line at " << s(m);
    }
    lrs q = sondierung();
    q.tiefedelta = 0.3f;
    q.szt = 1.0f;
    zeichnen(q, 6);
    EXPECT_FALSE(waagrecht(4.0, 8.0, 98.8)) << "no line below the frame";
}

// The text below the diagram breaks at the first "#" only; the caption stands
// above the frame. The name breaks at "#" too: its first part higher at full
// size, the rest at half the size; the name and height switches leave them out.
TEST_F(RammZweitDiagramm, TextsAboveAndBelowTheDiagram)
{
    lrs q = sondierung(5, 10);
    q.textunter = QStringLiteral("oben#mitte#unten");
    zeichnen(q, 6);
    const std::vector<Text> a = texte(QStringLiteral("oben")), b = texte(QStringLiteral("mitte#unten"));
    ASSERT_EQ(a.size(), 1u) << s(allestexte());
    ASSERT_EQ(b.size(), 1u) << "the second line is the whole rest: " << s(allestexte());
    EXPECT_LT(a[0].y, py(97.0)) << "below the frame";
    EXPECT_LT(b[0].y, a[0].y - 5) << "the second line below the first";
    EXPECT_LT(a[0].x, px(6.0));
    EXPECT_LT(b[0].x, px(6.0));
    const std::vector<Text> titel = texte(QStringLiteral("Schlagzahlen je 10 cm"));
    ASSERT_EQ(titel.size(), 1u) << s(allestexte());
    EXPECT_GT(titel[0].y, py(100.0)) << "the caption above the frame";

    q.textunter = QStringLiteral("einzeilig");
    q.bezz = QStringLiteral("DPL#7");
    zeichnen(q, 6);
    EXPECT_EQ(texte(QStringLiteral("einzeilig")).size(), 1u) << s(allestexte());
    const std::vector<Text> name = texte(QStringLiteral("DPL")), nummer = texte(QStringLiteral("7"));
    ASSERT_EQ(name.size(), 1u) << s(allestexte());
    ASSERT_EQ(nummer.size(), 1u) << s(allestexte());
    EXPECT_GT(name[0].y, nummer[0].y) << "the first part stands higher";
    EXPECT_NEAR(nummer[0].groesse / name[0].groesse, 0.5, 0.01);
    EXPECT_GT(nummer[0].y, py(100.0)) << "above the top";
    EXPECT_TRUE(allestexte().contains(QStringLiteral("100.00"))) << s(allestexte());

    q.lrsmitbez = 6;
    q.lrsmithoe = 6;
    zeichnen(q, 6);
    EXPECT_TRUE(texte(QStringLiteral("DPL")).empty()) << s(allestexte());
    EXPECT_FALSE(allestexte().contains(QStringLiteral("100.00"))) << s(allestexte());
}

// Axis labels wider than one grid interval shrink, all alike, below the size
// of the depth labels; labels that fit keep that size.
TEST_F(RammZweitDiagramm, AxisLabelsShrinkTogetherToFitOneInterval)
{
    lrs q = sondierung();
    q.szb = 1.0f;
    q.szmax = 100;
    q.schlagdelta = 10;
    zeichnen(q, 6);
    const std::vector<Text> tiefe = texte(QStringLiteral("0.0"));
    ASSERT_EQ(tiefe.size(), 1u) << s(allestexte());
    std::vector<double> groessen;
    for (int n = 0; n <= 100; n += 10) {
        const std::vector<Text> t = texte(QString::number(n));
        ASSERT_EQ(t.size(), 1u) << n << ": " << s(allestexte());
        groessen.push_back(t[0].groesse);
        EXPECT_GT(t[0].y, py(100.0)) << n << " stands above the top";
    }
    for (double g : groessen) {
        EXPECT_DOUBLE_EQ(g, groessen[0]) << "all labels alike";
        EXPECT_LT(g, tiefe[0].groesse) << "shrunk";
    }

    lrs w = sondierung();
    zeichnen(w, 6);
    const std::vector<Text> t2 = texte(QStringLiteral("0.0")), zwanzig = texte(QStringLiteral("20"));
    ASSERT_EQ(t2.size(), 1u);
    ASSERT_EQ(zwanzig.size(), 1u);
    EXPECT_DOUBLE_EQ(zwanzig[0].groesse, t2[0].groesse) << "a label that fits keeps the size";
}

// Without blow counts the diagram is its frame, grids and texts: no bar and
// no line of a staircase.
TEST_F(RammZweitDiagramm, ProbingWithoutCountsHasNoBarsNorStaircase)
{
    lrs q = sondierung();
    q.szt = 2.0f;
    q.gwfuerlegende = 1.5f;
    q.schraflrs = 5;
    q.textunter = QStringLiteral("unten");
    zeichnen(q, 5, 5);
    EXPECT_TRUE(flaechen().empty()) << s(trace.text());
    for (const Strecke& l : linien()) {
        const bool senkrecht = nahe(l.x1, l.x2, 0.5) && nahe(std::min(l.y1, l.y2), py(98.0)) &&
                               nahe(std::max(l.y1, l.y2), py(100.0));
        const bool waag = nahe(l.y1, l.y2, 0.5) && nahe(std::min(l.x1, l.x2), px(4.0)) &&
                          nahe(std::max(l.x1, l.x2), px(8.0));
        EXPECT_TRUE(senkrecht || waag) << "a line that is no frame or grid line: " << s(zeigen({l}));
    }
    for (const char* t : {"Schlagzahlen je 10 cm", "unten", "DPL 9", "0.0", "40"})
        EXPECT_EQ(texte(QString::fromUtf8(t)).size(), 1u) << t << ": " << s(allestexte());

    zeichnen(q, 5, 5, 5);
    EXPECT_EQ(texte(QStringLiteral("GW = 1.50")).size(), 1u) << s(allestexte());
    EXPECT_TRUE(waagrecht(4.0, 8.0, 98.5));
}

// Name and height label: centred over the diagram, at its left or right edge
// (the same edges whichever way the diagram runs), at the zero-count edge for
// any other choice; placed by hand the given millimetres above the top (1:100:
// a tenth of a unit per millimetre); at the sheet's fixed levels when those
// are switched on.
TEST_F(RammZweitDiagramm, NameAndHeightLabelPlacement)
{
    enum Lage { Mitte, AbLinks, BisRechts };
    double breitename = 0, breitehoehe = 0;
    struct Fall {
        const char* was;
        int nachlinks, zereli, vonhand;
        bool festelevel;
        Lage lage;
        double yname, yhoehe; ///< expected levels, 0 for "above the top, name higher"
    };
    const Fall faelle[] = {
        {"centred", 6, 1, 6, false, Mitte, 0, 0},
        {"centred, to the left", 5, 1, 6, false, Mitte, 0, 0},
        {"left edge", 6, 3, 6, false, AbLinks, 0, 0},
        {"left edge, to the left", 5, 3, 6, false, AbLinks, 0, 0},
        {"right edge", 6, 2, 6, false, BisRechts, 0, 0},
        {"right edge, to the left", 5, 2, 6, false, BisRechts, 0, 0},
        {"other value", 6, 0, 6, false, AbLinks, 0, 0},
        {"other value, to the left", 5, 0, 6, false, BisRechts, 0, 0},
        {"by hand", 6, 1, 5, false, Mitte, 102.1, 101.3},
        {"fixed levels", 6, 1, 6, true, Mitte, 104.0, 103.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        lrs q = sondierung(5, 10);
        q.lrsnachlinks = f.nachlinks;
        q.lrsbez_zereli = f.zereli;
        q.lrs_pos_vonhand = f.vonhand;
        q.pos_bez_mm_ueber_ok = 21.0;
        q.pos_hoehe_mm_ueber_ok = 13.0;
        benennungauf = f.festelevel ? 5 : 6;
        benennungaufwert = 104.0;
        hoehenangabeauf = f.festelevel ? 5 : 6;
        hoehenangabeaufwert = 103.0;
        zeichnen(q, 6);
        const std::vector<Text> name = texte(QStringLiteral("DPL 9"));
        std::vector<Text> hoehe;
        for (const Text& t : texte())
            if (t.text.contains(QStringLiteral("100.00")))
                hoehe.push_back(t);
        ASSERT_EQ(name.size(), 1u) << s(allestexte());
        ASSERT_EQ(hoehe.size(), 1u) << s(allestexte());
        // The widths of both texts, from where the centred ones start.
        if (f.zereli == 1 && f.vonhand == 6 && !f.festelevel && f.nachlinks == 6) {
            breitename = 2 * (px(6.0) - name[0].x);
            breitehoehe = 2 * (px(6.0) - hoehe[0].x);
        }
        ASSERT_GT(breitename, 0) << "the centred case comes first";
        const std::pair<Text, double> paare[] = {{name[0], breitename}, {hoehe[0], breitehoehe}};
        for (const auto& p : paare) {
            SCOPED_TRACE(s(p.first.text));
            const double erwartet = f.lage == Mitte     ? px(6.0) - p.second / 2
                                    : f.lage == AbLinks ? px(4.0)
                                                        : px(8.0) - p.second;
            EXPECT_TRUE(nahe(p.first.x, erwartet, 3)) << p.first.x << " vs " << erwartet;
        }
        if (f.yname == 0) {
            EXPECT_GT(hoehe[0].y, py(100.0));
            EXPECT_GT(name[0].y, hoehe[0].y);
        } else {
            EXPECT_TRUE(nahe(name[0].y, py(f.yname), py(100.1) - py(100.0)))
                << name[0].y << " vs " << py(f.yname);
            EXPECT_TRUE(nahe(hoehe[0].y, py(f.yhoehe), py(100.1) - py(100.0)))
                << hoehe[0].y << " vs " << py(f.yhoehe);
        }
    }
}

// Step strokes and the staircase run from the zero-count edge either way: a
// stroke under each step up to its count (cut at the far edge), the count
// beyond the maximum cut without a line along the far edge, and the closing
// line back to the zero-count edge where the counts end above the depth.
TEST_F(RammZweitDiagramm, StepStrokesAndStaircaseFollowTheDirection)
{
    for (const int nachlinks : {6, 5}) {
        SCOPED_TRACE(nachlinks);
        const double x0 = nachlinks == 5 ? 8.0 : 4.0, dir = nachlinks == 5 ? -1.0 : 1.0;
        auto x = [=](double n) { return x0 + dir * n * 0.1; };
        auto anzahl = [this](double ax, double ay, double bx, double by) {
            int n = 0;
            for (const Strecke& l : linien())
                n += ist(l, ax, ay, bx, by);
            return n;
        };
        lrs q = sondierung();
        q.sztab[1] = 20;
        q.sztab[2] = 50;
        q.sztab[3] = 10;
        q.szt = 1.0f;
        q.lrsnachlinks = nachlinks;
        q.schraflrs = 6;
        zeichnen(q, 6);
        EXPECT_EQ(anzahl(x(20), 100.0, x(20), 99.9), 1) << "step 1 down at 20";
        EXPECT_EQ(anzahl(x(20), 99.9, x(40), 99.9), 1) << "to the far edge at the top of step 2";
        EXPECT_EQ(anzahl(x(40), 99.8, x(10), 99.8), 1) << "back from the far edge at the top of step 3";
        EXPECT_EQ(anzahl(x(10), 99.8, x(10), 99.7), 1) << "step 3 down at 10";
        EXPECT_EQ(anzahl(x(10), 99.7, x0, 99.7), 1) << "the closing line";
        EXPECT_EQ(anzahl(x(40), 99.9, x(40), 99.8), 0) << "no line along the far edge";

        q.schraflrs = 5;
        zeichnen(q, 6);
        EXPECT_EQ(anzahl(x0, 99.9, x(20), 99.9), 1) << "stroke under step 1";
        EXPECT_EQ(anzahl(x0, 99.8, x(40), 99.8), 1) << "stroke under step 2, cut at the far edge";
        EXPECT_EQ(anzahl(x0, 99.7, x(10), 99.7), 2) << "stroke under step 3 beside the closing line";
    }
}

// The texts at whole depths take the size of the counts beyond the far edge
// while that switch is on, else the size of the depth labels.
TEST_F(RammZweitDiagramm, MetreTextsTakeTheOverflowSizeWhileThatSwitchIsOn)
{
    lrs q = sondierung();
    q.sztab[1] = 20;
    q.sztab[2] = 50;
    q.szt = 2.0f;
    q.lrstxte[1] = QStringLiteral("M1");
    q.lrstxte[2] = QStringLiteral("M2");
    zeichnen(q, 6, 6);
    const std::vector<Text> tiefe = texte(QStringLiteral("0.0"));
    ASSERT_EQ(tiefe.size(), 1u) << s(allestexte());
    for (const char* m : {"M1", "M2"}) {
        const std::vector<Text> t = texte(QString::fromLatin1(m));
        ASSERT_EQ(t.size(), 1u) << s(allestexte());
        EXPECT_DOUBLE_EQ(t[0].groesse, tiefe[0].groesse) << m;
    }
    EXPECT_TRUE(texte(QStringLiteral("50")).empty()) << "switch off: " << s(allestexte());

    zeichnen(q, 6, 5);
    const std::vector<Text> ueber = texte(QStringLiteral("50"));
    ASSERT_EQ(ueber.size(), 1u) << s(allestexte());
    for (const char* m : {"M1", "M2"}) {
        const std::vector<Text> t = texte(QString::fromLatin1(m));
        ASSERT_EQ(t.size(), 1u) << s(allestexte());
        EXPECT_DOUBLE_EQ(t[0].groesse, ueber[0].groesse) << m;
    }
    // Counts that stay within the axis: the size is set all the same.
    q.sztab[2] = 30;
    zeichnen(q, 6, 5);
    const std::vector<Text> m1 = texte(QStringLiteral("M1"));
    ASSERT_EQ(m1.size(), 1u) << s(allestexte());
    EXPECT_DOUBLE_EQ(m1[0].groesse, ueber[0].groesse);
}

// When a measuring rod asks for it, the diagram's rectangle is filled white
// before anything else is drawn; otherwise nothing is filled under it.
TEST_F(RammZweitDiagramm, MeasuringRodGetsAWhiteBackground)
{
    lrs q = sondierung(3, 10);
    zeichnen(q, 6);
    EXPECT_TRUE(flaechen().empty()) << s(trace.text());

    messlattenkasten = [] { return true; };
    zeichnen(q, 5);
    messlattenkasten = nullptr;
    const std::vector<Flaeche> f = flaechen();
    ASSERT_EQ(f.size(), 4u) << s(trace.text());
    EXPECT_EQ(f[0].farbe(), (rcolor_ext{255, 255, 255}));
    EXPECT_TRUE(nahe(f[0].xmin, px(4.0)) && nahe(f[0].xmax, px(8.0)));
    EXPECT_TRUE(nahe(f[0].ymin, py(97.0)) && nahe(f[0].ymax, py(100.0)));
    EXPECT_EQ(f[1].farbe(), legende->lrsfarbefuer(10, true)) << "then the bars";
}

// The staircase closes back to the zero-count edge only where the counts
// end above the depth of the probing; counts that reach or pass it draw no
// closing line.
TEST_F(RammZweitDiagramm, ClosingLineOnlyWhereTheCountsEndAboveTheDepth)
{
    struct Fall {
        int stufen;
        bool schliessen;
    };
    for (const Fall f : {Fall{7, true}, Fall{9, true}, Fall{10, false}, Fall{12, false}}) {
        SCOPED_TRACE(f.stufen);
        lrs q = sondierung(f.stufen, 10);
        q.szt = 1.0f;
        zeichnen(q, 6);
        const int zuende = std::min(f.stufen, 10);
        const double y = 100.0 - 0.1 * zuende;
        int n = 0;
        for (const Strecke& l : linien())
            n += ist(l, 5.0, y, 4.0, y);
        EXPECT_EQ(n, f.schliessen ? 1 : 0) << s(zeigen(linien()));
        // The last step's count runs down to its lower edge in any case.
        int senkrecht = 0;
        for (const Strecke& l : linien())
            senkrecht += ist(l, 5.0, y + 0.1, 5.0, y);
        EXPECT_EQ(senkrecht, 1);
    }
}

// The frame and the staircase are drawn in the named pen of the probings,
// the step strokes in the table pen; the named pen is given back after.
TEST_F(RammZweitDiagramm, FrameAndStaircaseInTheProbingsPen)
{
    stifte[2]->uebergebe(10, 20, 30, 0.9f);
    lrs q = sondierung(3, 20);
    q.szt = 1.0f;
    q.schraflrs = 5;
    zeichnen(q, 6);
    const QString stift = QStringLiteral("pen 10 20 30 0.900");
    // Each line with the pen it was drawn in.
    QString jetzt;
    std::vector<std::pair<Strecke, QString>> mitstift;
    for (const QString& z : trace.lines()) {
        if (z.startsWith(QStringLiteral("pen ")))
            jetzt = z;
        else if (z.startsWith(QStringLiteral("line ")))
            mitstift.push_back({linienaus({z})[0], jetzt});
    }
    auto stiftvon = [&](double ax, double ay, double bx, double by) {
        QStringList r;
        for (const auto& [l, p] : mitstift)
            if (ist(l, ax, ay, bx, by))
                r << p;
        return r;
    };
    EXPECT_TRUE(stiftvon(8.0, 100.0, 8.0, 99.0).contains(stift))
        << "the far edge of the frame: " << s(stiftvon(8.0, 100.0, 8.0, 99.0).join(u','));
    EXPECT_TRUE(stiftvon(4.0, 99.0, 8.0, 99.0).contains(stift)) << "the lower edge of the frame";
    EXPECT_EQ(stiftvon(6.0, 100.0, 6.0, 99.9), QStringList{stift}) << "the staircase";
    EXPECT_EQ(stiftvon(6.0, 99.7, 4.0, 99.7).count(stift), 1) << "the closing line";
    const QStringList strich = stiftvon(4.0, 99.9, 6.0, 99.9);
    ASSERT_EQ(strich.size(), 1);
    EXPECT_NE(strich[0], stift) << "the step stroke is drawn in the table pen";
    EXPECT_NE(jetzt, stift) << "the pen in force after the drawing";
}
