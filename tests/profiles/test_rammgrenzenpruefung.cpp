// The boundary polygons of a dynamic probing as the user edits them: the
// button "Grenzpolygone" of the probing editor (command 308) opens the
// dialog of the three polygons and from there the value dialog of each.
// Checked are the fields and their enabled states, the limits of the value
// rows with their messages, the cancel paths, undo and the document file,
// and how the edited polygons are drawn in the probing's diagram.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/grenzpolygone.h"
#include "profiles/profildaten.h"
#include "profiles/rammeditor.h"
#include "tests/profiles/logtest.h"
#include "tests/support/dialogantworten.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

const QString kAuswahl = QStringLiteral("Rammsondierung");
const QString kMenue = QStringLiteral("Rammsondierung: ");
const QString kPolygone = QStringLiteral("Grenzpolygon");
const QString kKnopf = QStringLiteral("Grenz&polygone         ");
const QString kWerteAendern = QStringLiteral("Werte ändern    ");
const QString kDarstellen = QStringLiteral("Grenzpolygon darstellen ");
const QString kNichtEinfaerben = QStringLiteral("DPL nicht einfärben");
const QString kOk = QStringLiteral("&OK         ");
const QString kAbbruch = QStringLiteral("&Abbruch    ");

QString werte(int k) { return QStringLiteral("Grenzpolygon Nr. %1").arg(k); }

/// One step of a command: the dialog it expects (a title ending in a blank
/// is a prefix, else the whole title) and what the user does there.
struct Schritt {
    QString titel;
    std::function<void(TemplateDialog&)> tun;
};

/// A box the program showed.
struct Box {
    QString titel;
    QString text;
    QStringList knoepfe;
};

class RammgrenzenPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        platform::clipboardSetText(QString());
        anzahlvorher.clear();
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    /// Probing slot nr in use, named `name`, 40 blow counts, final depth 4 m.
    lrs& sondierung(int nr, const QString& name)
    {
        EXPECT_TRUE(erzeugelrs(nr));
        lrs& q = *rammsondierungen[nr];
        setzelrsgrundwerte(q);
        q.bezz = name;
        q.hoehetext = QStringLiteral("100.00");
        q.myhoehe = 100;
        q.szt = 4.0f;
        for (int i = 1; i <= 40; ++i)
            q.sztab[i] = 10;
        if (anzrammsondierungen < nr)
            anzrammsondierungen = nr;
        keindokument = false;
        return q;
    }

    /// Polygon k of probing q in use as a line with the given rows
    /// (von, bis, szvon, szbis).
    static void linie(lrs& q, int k, std::initializer_list<std::array<float, 4>> zeilen)
    {
        rgrenz& g = q.grenz[k];
        g.darstellen = 5;
        g.nichteinfaerben = 6;
        g.anzahll = 0;
        for (const auto& z : zeilen) {
            ++g.anzahll;
            g.von[g.anzahll] = z[0];
            g.bis[g.anzahll] = z[1];
            g.szvon[g.anzahll] = qint32(z[2]);
            g.szbis[g.anzahll] = qint32(z[3]);
        }
    }

    // Steps -----------------------------------------------------------------------

    void schritt(const QString& titel, std::function<void(TemplateDialog&)> f)
    {
        schritte.push_back({titel, std::move(f)});
    }
    /// From the selection dialog into the menu of probing nr, on to the
    /// polygon dialog.
    void zudenpolygonen(int nr = 1)
    {
        schritt(kAuswahl, [nr](TemplateDialog& d) { EXPECT_TRUE(d.click(100 + 3 + nr)); });
        menue(kKnopf);
    }
    void menue(const QString& text)
    {
        schritt(kMenue, [text](TemplateDialog& d) { klick(d, text); });
    }
    /// "fertig" in the menu and leaving the selection dialog.
    void fertig()
    {
        menue(QStringLiteral("&fertig  "));
        schritt(kAuswahl, [](TemplateDialog& d) { EXPECT_TRUE(d.click(102)); });
    }
    void polygone(std::function<void(TemplateDialog&)> f) { schritt(kPolygone, std::move(f)); }
    void wertedialog(int k, std::function<void(TemplateDialog&)> f) { schritt(werte(k), std::move(f)); }
    /// The count dialog "Werte": types `text` and presses OK.
    void anzahl(const QString& text)
    {
        schritt(QStringLiteral("Werte"), [text](TemplateDialog& d) {
            const int e = erstesfeld(d);
            anzahlvorher << d.text(e);
            EXPECT_TRUE(d.typeText(e, text));
            EXPECT_TRUE(d.click(103));
        });
    }

    void ausfuehren(int befehl = 308)
    {
        for (int i = 0; i < 200; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
        befehlausfuehren(befehl);
        platform::clearResponders();
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " dialog steps were not reached, next: "
                                      << (schritte.empty() ? std::string() : schritte.front().titel.toStdString());
        EXPECT_TRUE(farben.empty()) << "a colour dialog did not come";
        schritte.clear();
        farben.clear();
    }

    int route(platform::ModalRequest& r)
    {
        static const QStringList kastentitel{QStringLiteral("Information"), QStringLiteral("Fehler"),
                                             QStringLiteral("Bestätigen"), QStringLiteral("Hinweis"),
                                             QStringLiteral("Warnung"), QStringLiteral("Achtung")};
        if (r.kind == platform::ModalKind::MessageBox ||
            (r.kind == platform::ModalKind::TemplateDialog && kastentitel.contains(r.title))) {
            boxen.push_back({r.title, r.text, r.buttons});
            return 1;
        }
        if (r.kind == platform::ModalKind::ColorDialog) {
            auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
            if (farben.empty() || !f) {
                ADD_FAILURE() << "an unexpected colour dialog";
                return 0;
            }
            farbstart.push_back(f->rgb);
            f->rgb = farben.front();
            farben.pop_front();
            return 1;
        }
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "unexpected modal kind " << int(r.kind) << " " << r.title.toStdString() << " / "
                          << r.text.toStdString();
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
        const bool passt = s.titel.endsWith(QLatin1Char(' ')) ? t.startsWith(s.titel) : t == s.titel;
        if (!passt) {
            ADD_FAILURE() << "dialog \"" << t.toStdString() << "\" came where \"" << s.titel.toStdString()
                          << "\" was expected";
            d.pressEscape();
            return 0;
        }
        s.tun(d);
        return 0;
    }

    // Controls of the open builder dialog ---------------------------------------------

    /// Command id of the n-th control of the builder whose text is `text`,
    /// blanks at both ends aside; 0 and a failure when there is none.
    static int id(const QString& text, int n = 1)
    {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == text.trimmed() && --n == 0)
                return 100 + i;
        ADD_FAILURE() << "no control \"" << text.toStdString() << "\" (" << n << " more wanted)";
        return 0;
    }
    /// Whether the builder holds a control with that text.
    static bool gibt(const QString& text)
    {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
                return true;
        return false;
    }
    /// The first edit after control `nach`.
    static int feldnach(TemplateDialog& d, int nach)
    {
        bool danach = false;
        for (int i : d.ids()) {
            if (i == nach)
                danach = true;
            else if (danach && d.type(i) == DialogControlType::Edit)
                return i;
        }
        ADD_FAILURE() << "no edit after control " << nach;
        return 0;
    }
    /// The edit of "Text t" in the group of polygon k.
    static int textfeld(TemplateDialog& d, int k, int t)
    {
        const int l = id(QStringLiteral("Text %1").arg(t), k);
        return l ? feldnach(d, l) : 0;
    }
    static int erstesfeld(TemplateDialog& d)
    {
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit)
                return i;
        ADD_FAILURE() << "no edit";
        return 0;
    }
    /// The edits of the value dialog in order: four to a row.
    static std::vector<int> zeilenfelder(TemplateDialog& d)
    {
        std::vector<int> f;
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit)
                f.push_back(i);
        return f;
    }
    /// Types the row j (1-based) of the value dialog; an empty text leaves
    /// that field alone.
    static void zeile(TemplateDialog& d, int j, const QString& von, const QString& bis, const QString& szvon = {},
                      const QString& szbis = {})
    {
        const std::vector<int> f = zeilenfelder(d);
        ASSERT_GE(int(f.size()), 4 * j) << "row " << j;
        const QString t[4] = {von, bis, szvon, szbis};
        for (int c = 0; c < 4; ++c) {
            if (!t[c].isEmpty()) {
                EXPECT_TRUE(d.typeText(f[size_t(4 * (j - 1) + c)], t[c])) << "row " << j << " field " << c;
            }
        }
    }
    /// The button that opens the count dialog: "<n> Werte ändern".
    static int anzahlknopf()
    {
        for (int i = 1; i <= mydiajobu->getanza(); ++i) {
            const QString s = mydiajobu->control(i).stri.trimmed();
            if (s.endsWith(QStringLiteral("Werte ändern")) && s != QStringLiteral("Werte ändern"))
                return 100 + i;
        }
        ADD_FAILURE() << "no count button";
        return 0;
    }
    static QString anzahlknopftext()
    {
        const int i = anzahlknopf();
        return i ? mydiajobu->control(i - 100).stri : QString();
    }
    static void klick(TemplateDialog& d, const QString& text, int n = 1)
    {
        const int i = id(text, n);
        if (i) {
            EXPECT_TRUE(d.click(i)) << "could not click " << text.toStdString() << " #" << n;
        }
    }
    static void setzen(TemplateDialog& d, const QString& text, int n, bool an)
    {
        const int i = id(text, n);
        if (i && d.isChecked(i) != an) {
            EXPECT_TRUE(d.click(i)) << text.toStdString() << " #" << n;
        }
    }
    /// The frame titles of the open builder dialog.
    static QStringList rahmentitel()
    {
        QStringList r;
        for (int k = 1; k <= mydiajobu->anzahlrahmen(); ++k)
            r << mydiajobu->rahmen(k).txt;
        return r;
    }

    QStringList meldungen(const QString& titel) const
    {
        QStringList r;
        for (const Box& b : boxen)
            if (b.titel == titel)
                r << b.text;
        return r;
    }

    std::deque<Schritt> schritte;
    std::deque<quint32> farben;
    std::vector<quint32> farbstart;
    std::vector<Box> boxen;
    static inline QStringList anzahlvorher;
};

::testing::AssertionResult gleichegrenzen(const tgrenz& a, const tgrenz& b)
{
    if (grenzpolygonegleich(a, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the boundary polygons differ";
}

} // namespace

// ---------------------------------------------------------------------------
// The dialog of the three polygons
// ---------------------------------------------------------------------------

// Each polygon has its framed group; its fields are enabled by its two
// switches; the texts are shown at 30 characters; the info button explains
// the exemption. "Abbruch" leaves every polygon as it was.
TEST_F(RammgrenzenPruefung, DialogShowsEachPolygonWithTheFieldsItsSwitchesAllow)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    linie(q, 1, {{1.0f, 2.0f, 5, 10}});
    q.grenz[1].text1 = QStringLiteral("locker");
    q.grenz[1].text2 = QString(40, QLatin1Char('x'));
    q.grenz[2].darstellen = 5;
    q.grenz[2].nichteinfaerben = 5;
    q.grenz[2].polystift = {0, 0, 255};
    q.grenz[3].darstellen = 6;
    q.grenz[3].nichteinfaerben = 5;
    const tgrenz vorher = q.grenz;

    zudenpolygonen();
    polygone([](TemplateDialog& d) {
        EXPECT_EQ(rahmentitel(), (QStringList{QStringLiteral(" Grenzpolygon 1 "), QStringLiteral(" Grenzpolygon 2 "),
                                              QStringLiteral(" Grenzpolygon 3 ")}));
        struct Soll {
            bool darstellen, nichteinfaerben, werte, schalter, farbe, texte;
        };
        const Soll soll[3] = {
            {true, false, true, true, false, true},
            {true, true, true, true, true, false},
            {false, true, false, false, false, false},
        };
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            const Soll& s = soll[k - 1];
            const int da = id(kDarstellen, k), ne = id(kNichtEinfaerben, k);
            const int we = id(kWerteAendern, k), fa = id(QStringLiteral("&Farbe"), k);
            const int info = id(QStringLiteral("? "), k);
            ASSERT_TRUE(da && ne && we && fa && info);
            EXPECT_EQ(d.isChecked(da), s.darstellen);
            EXPECT_EQ(d.isChecked(ne), s.nichteinfaerben);
            EXPECT_TRUE(d.isEnabled(da)) << "darstellen is always there";
            EXPECT_TRUE(d.isEnabled(info)) << "the info button is always there";
            EXPECT_EQ(d.isEnabled(we), s.werte) << "Werte ändern";
            EXPECT_EQ(d.isEnabled(ne), s.schalter) << "DPL nicht einfärben";
            EXPECT_EQ(d.isEnabled(fa), s.farbe) << "Farbe";
            EXPECT_EQ(d.isEnabled(textfeld(d, k, 1)), s.texte) << "Text 1";
            EXPECT_EQ(d.isEnabled(textfeld(d, k, 2)), s.texte) << "Text 2";
        }
        // The edit shows no trailing blanks of the padded text.
        EXPECT_EQ(d.text(textfeld(d, 1, 1)).trimmed(), QStringLiteral("locker"));
        EXPECT_EQ(d.text(textfeld(d, 1, 2)), QString(30, QLatin1Char('x'))) << "cut to 30";
        EXPECT_TRUE(d.text(textfeld(d, 3, 1)).trimmed().isEmpty());
        const QString info = mydiajobu->control(id(QStringLiteral("? "), 2) - 100).messagetext;
        for (const char* zeile :
             {"Rammsondierungen können über \"Eingabe / Legenden / Rammsondierungen\" in Abhängigkeit",
              "von der Schlagzahl eingefärbt werden.",
              "Wenn dieser Schalter aktiviert wird, werden die unter \"Werte ändern\" eingegebenen",
              "Tiefenbereiche nicht eingefärbt bzw. Sie können eine einheitliche Farbe wählen.",
              "Damit können Bodenbereiche markiert werden, für die die Zuordnung nicht gilt."})
            EXPECT_TRUE(info.contains(QString::fromUtf8(zeile))) << zeile << " in " << info.toStdString();
        EXPECT_TRUE(gibt(kOk));
        // A change that Abbruch must take back.
        d.typeText(textfeld(d, 1, 1), QStringLiteral("neu"));
        setzen(d, kDarstellen, 3, true);
        klick(d, kAbbruch);
    });
    fertig();
    ausfuehren();
    EXPECT_TRUE(gleichegrenzen(rammsondierungen[1]->grenz, vorher));
    EXPECT_EQ(rammsondierungen[1]->grenz[1].text1, QStringLiteral("locker"));
    EXPECT_EQ(rammsondierungen[1]->grenz[3].darstellen, 6);
}

// The switches steer the fields while the dialog is open, and OK takes the
// switches of every polygon, the texts only of those in use.
TEST_F(RammgrenzenPruefung, SwitchesEnableTheirFieldsAtOnceAndOkTakesThem)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    linie(q, 1, {{1.0f, 2.0f, 5, 10}});
    q.grenz[1].text1 = QStringLiteral("alt 1");
    q.grenz[1].text2 = QStringLiteral("alt 2");

    zudenpolygonen();
    polygone([](TemplateDialog& d) {
        // Polygon 3 into use, as a line first.
        setzen(d, kDarstellen, 3, true);
        EXPECT_TRUE(d.isEnabled(id(kWerteAendern, 3)));
        EXPECT_TRUE(d.isEnabled(id(kNichtEinfaerben, 3)));
        EXPECT_TRUE(d.isEnabled(textfeld(d, 3, 1)));
        EXPECT_FALSE(d.isEnabled(id(QStringLiteral("&Farbe"), 3)));
        d.typeText(textfeld(d, 3, 1), QStringLiteral("mitteldicht"));
        d.typeText(textfeld(d, 3, 2), QStringLiteral("dicht"));
        // Polygon 2 into use, exempting: the colour instead of the texts.
        setzen(d, kDarstellen, 2, true);
        setzen(d, kNichtEinfaerben, 2, true);
        EXPECT_TRUE(d.isEnabled(id(QStringLiteral("&Farbe"), 2)));
        EXPECT_FALSE(d.isEnabled(textfeld(d, 2, 1)));
        EXPECT_FALSE(d.isEnabled(textfeld(d, 2, 2)));
        // Polygon 1 out of use: all its fields go.
        d.typeText(textfeld(d, 1, 1), QStringLiteral("verworfen"));
        setzen(d, kDarstellen, 1, false);
        EXPECT_FALSE(d.isEnabled(id(kWerteAendern, 1)));
        EXPECT_FALSE(d.isEnabled(id(kNichtEinfaerben, 1)));
        EXPECT_FALSE(d.isEnabled(textfeld(d, 1, 1)));
        klick(d, kOk);
    });
    fertig();
    ausfuehren();
    const tgrenz& g = rammsondierungen[1]->grenz;
    EXPECT_EQ(g[1].darstellen, 6);
    EXPECT_EQ(g[1].text1, QStringLiteral("alt 1")) << "the texts of a polygon not in use are not read";
    EXPECT_EQ(g[1].anzahll, 1) << "its rows stay";
    EXPECT_EQ(g[2].darstellen, 5);
    EXPECT_EQ(g[2].nichteinfaerben, 5);
    EXPECT_EQ(g[3].darstellen, 5);
    EXPECT_EQ(g[3].nichteinfaerben, 6);
    EXPECT_EQ(g[3].text1.trimmed(), QStringLiteral("mitteldicht"));
    EXPECT_EQ(g[3].text2.trimmed(), QStringLiteral("dicht"));
}

// OK marks the document changed only when the polygons differ from what they
// were when the dialog opened; a change undone in the same dialog is none.
TEST_F(RammgrenzenPruefung, OkReportsAChangeOnlyWhenThereIsOne)
{
    lrs q;
    setzelrsgrundwerte(q);
    q.szt = 4.0f;
    q.grenz[2].darstellen = 5;
    q.grenz[2].nichteinfaerben = 5;
    q.grenz[2].anzahll = 1;
    q.grenz[2].von[1] = 1.0f;
    q.grenz[2].bis[1] = 2.0f;
    q.grenz[2].polystift = {0, 128, 0};

    struct Fall {
        const char* was;
        std::function<void(TemplateDialog&)> tun;
        bool geaendert;
    };
    const Fall faelle[] = {
        {"OK alone", [](TemplateDialog& d) { klick(d, kOk); }, false},
        {"switched off and on again",
         [](TemplateDialog& d) {
             setzen(d, kNichtEinfaerben, 2, false);
             setzen(d, kNichtEinfaerben, 2, true);
             klick(d, kOk);
         },
         false},
        {"Abbruch after a change",
         [](TemplateDialog& d) {
             setzen(d, kDarstellen, 1, true);
             klick(d, kAbbruch);
         },
         false},
        {"a polygon into use",
         [](TemplateDialog& d) {
             setzen(d, kDarstellen, 1, true);
             klick(d, kOk);
         },
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        lrs p = q;
        bool geaendert = false;
        antwort::imDialog([&f](TemplateDialog& d) { f.tun(d); });
        grenzpolygoneeditieren(p, [&] { geaendert = true; });
        platform::clearResponders();
        EXPECT_EQ(geaendert, f.geaendert);
        EXPECT_EQ(grenzpolygonegleich(p.grenz, q.grenz), !f.geaendert);
    }
}

// ---------------------------------------------------------------------------
// The value dialog
// ---------------------------------------------------------------------------

// The value dialog of polygon 2 shows its rows under the headers with the
// unit; the count of rows is asked within 0..10; the rows typed before
// the count changed are kept; depths given upside down are exchanged and
// negative depths and blow counts become 0 with their messages.
TEST_F(RammgrenzenPruefung, ValueRowsAreShownCountedAndCheckedAsTyped)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    linie(q, 2, {{0.5f, 1.5f, 10, 20}, {1.5f, 2.25f, 20, 7}});
    q.grenz[2].text1 = QStringLiteral("A");

    zudenpolygonen();
    polygone([](TemplateDialog& d) { klick(d, kWerteAendern, 2); });
    wertedialog(2, [](TemplateDialog& d) {
        for (const char* kopf : {"Nr", "von [m]", "bis [m]", "Schlagzahl von", "Schlagzahl bis"})
            EXPECT_TRUE(gibt(QString::fromUtf8(kopf))) << kopf;
        EXPECT_TRUE(gibt(QStringLiteral("&Abbruch")));
        EXPECT_TRUE(gibt(QStringLiteral("&fertig ")));
        EXPECT_EQ(anzahlknopftext().trimmed(), QStringLiteral("2 Werte ändern"));
        EXPECT_TRUE(rahmentitel().join(u'|').contains(QStringLiteral("Werte"))) << rahmentitel().join(u'|').toStdString();
        EXPECT_TRUE(gibt(QStringLiteral(" 1")) && gibt(QStringLiteral(" 2"))) << "row numbers of width 2";
        EXPECT_FALSE(gibt(QStringLiteral(" 3")));
        const std::vector<int> f = zeilenfelder(d);
        ASSERT_EQ(f.size(), 8u) << "four fields to a row";
        EXPECT_EQ(d.text(f[0]), QStringLiteral("  0.50"));
        EXPECT_EQ(d.text(f[1]), QStringLiteral("  1.50"));
        EXPECT_EQ(d.text(f[2]), QStringLiteral(" 10"));
        EXPECT_EQ(d.text(f[3]), QStringLiteral(" 20"));
        EXPECT_EQ(d.text(f[5]), QStringLiteral("  2.25"));
        EXPECT_EQ(d.text(f[7]), QStringLiteral("  7"));
        for (int i : f)
            EXPECT_TRUE(d.isEnabled(i)) << "a line polygon takes its blow counts";
        // Down goes to the same field of the next row, up back.
        d.setFocus(f[2]);
        d.pressKey(f[2], platform::VK_DOWN);
        EXPECT_EQ(d.focusId(), f[6]) << "down from Schlagzahl von of row 1";
        d.pressKey(f[6], platform::VK_UP);
        EXPECT_EQ(d.focusId(), f[2]) << "up from Schlagzahl von of row 2";
        // Row 1 changed, then more rows asked for.
        zeile(d, 1, QStringLiteral("0.25"), {}, QStringLiteral("12"));
        EXPECT_TRUE(d.click(anzahlknopf()));
    });
    anzahl(QStringLiteral("11"));
    anzahl(QStringLiteral("4"));
    wertedialog(2, [](TemplateDialog& d) {
        EXPECT_EQ(anzahlknopftext().trimmed(), QStringLiteral("4 Werte ändern"));
        const std::vector<int> f = zeilenfelder(d);
        ASSERT_EQ(f.size(), 16u);
        EXPECT_EQ(d.text(f[0]), QStringLiteral("  0.25")) << "the row typed before the count changed";
        EXPECT_EQ(d.text(f[2]), QStringLiteral(" 12"));
        zeile(d, 2, QStringLiteral("-1"), {});
        zeile(d, 3, QStringLiteral("4.5"), QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("40"));
        zeile(d, 4, QStringLiteral("3.0"), QStringLiteral("3.5"), QStringLiteral("-5"), QStringLiteral("44"));
        klick(d, QStringLiteral("&fertig "));
    });
    polygone([](TemplateDialog& d) { klick(d, kOk); });
    fertig();
    ausfuehren();

    ASSERT_EQ(anzahlvorher.size(), 2) << "asked again after a count above 10";
    EXPECT_EQ(anzahlvorher[0].trimmed(), QStringLiteral("2")) << "the count dialog starts from the rows in use";
    bool zugross = false;
    for (const Box& b : boxen)
        zugross = zugross || b.text.contains(QStringLiteral("maximal = 10"));
    EXPECT_TRUE(zugross) << "a count above 10 is refused";

    const rgrenz& g = rammsondierungen[1]->grenz[2];
    ASSERT_EQ(g.anzahll, 4);
    EXPECT_FLOAT_EQ(g.von[1], 0.25f);
    EXPECT_FLOAT_EQ(g.bis[1], 1.5f);
    EXPECT_EQ(g.szvon[1], 12);
    EXPECT_EQ(g.szbis[1], 20);
    EXPECT_FLOAT_EQ(g.von[2], 0.0f) << "a negative depth becomes 0";
    EXPECT_FLOAT_EQ(g.bis[2], 2.25f);
    EXPECT_FLOAT_EQ(g.von[3], 3.0f) << "depths upside down are exchanged";
    EXPECT_FLOAT_EQ(g.bis[3], 4.5f);
    EXPECT_EQ(g.szvon[3], 30);
    EXPECT_EQ(g.szbis[3], 40);
    EXPECT_EQ(g.szvon[4], 0) << "a negative blow count becomes 0";
    EXPECT_EQ(g.szbis[4], 44);
    EXPECT_EQ(meldungen(QStringLiteral("Fehler")).filter(QStringLiteral("Tiefe < 0.0!")).size(), 1);
    EXPECT_EQ(meldungen(QStringLiteral("Fehler")).filter(QStringLiteral("Schlagzahl < 0!")).size(), 1);
    EXPECT_EQ(g.text1, QStringLiteral("A"));
}

// An exempting polygon takes depth ranges only: its blow-count fields are
// disabled and its stored blow counts stay as they were.
TEST_F(RammgrenzenPruefung, ExemptingPolygonTakesDepthsOnly)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    linie(q, 1, {{1.0f, 2.0f, 5, 10}});
    q.grenz[1].nichteinfaerben = 5;

    zudenpolygonen();
    polygone([](TemplateDialog& d) { klick(d, kWerteAendern, 1); });
    wertedialog(1, [](TemplateDialog& d) {
        const std::vector<int> f = zeilenfelder(d);
        ASSERT_EQ(f.size(), 4u);
        EXPECT_TRUE(d.isEnabled(f[0]));
        EXPECT_TRUE(d.isEnabled(f[1]));
        EXPECT_FALSE(d.isEnabled(f[2])) << "Schlagzahl von";
        EXPECT_FALSE(d.isEnabled(f[3])) << "Schlagzahl bis";
        d.typeText(f[1], QStringLiteral("0.5"));
        d.typeText(f[2], QStringLiteral("-3"));
        klick(d, QStringLiteral("&fertig "));
    });
    polygone([](TemplateDialog& d) { klick(d, kOk); });
    fertig();
    ausfuehren();
    const rgrenz& g = rammsondierungen[1]->grenz[1];
    EXPECT_FLOAT_EQ(g.von[1], 0.5f) << "exchanged";
    EXPECT_FLOAT_EQ(g.bis[1], 1.0f);
    EXPECT_EQ(g.szvon[1], 5);
    EXPECT_EQ(g.szbis[1], 10);
    EXPECT_TRUE(meldungen(QStringLiteral("Fehler")).isEmpty()) << "no blow count was read";
}

// Fewer rows keep the dropped rows' values in the record; they are neither
// compared nor drawn, and a later larger count shows them again.
TEST_F(RammgrenzenPruefung, FewerRowsKeepTheDroppedValues)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    linie(q, 1, {{0.5f, 1.0f, 5, 10}, {1.0f, 2.0f, 10, 15}, {2.0f, 3.0f, 15, 25}});

    zudenpolygonen();
    polygone([](TemplateDialog& d) { klick(d, kWerteAendern, 1); });
    wertedialog(1, [](TemplateDialog& d) { EXPECT_TRUE(d.click(anzahlknopf())); });
    anzahl(QStringLiteral("1"));
    wertedialog(1, [](TemplateDialog& d) {
        EXPECT_EQ(zeilenfelder(d).size(), 4u);
        klick(d, QStringLiteral("&fertig "));
    });
    polygone([](TemplateDialog& d) { klick(d, kOk); });
    fertig();
    ausfuehren();
    lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.grenz[1].anzahll, 1);
    EXPECT_FLOAT_EQ(n.grenz[1].von[3], 2.0f);
    EXPECT_EQ(n.grenz[1].szbis[3], 25);

    // Different values beyond the count make no difference.
    lrs m = n;
    m.grenz[1].von[3] = 9.0f;
    EXPECT_TRUE(grenzpolygonegleich(m.grenz, n.grenz));

    // Back to three rows: the kept rows are shown again.
    zudenpolygonen();
    polygone([](TemplateDialog& d) { klick(d, kWerteAendern, 1); });
    wertedialog(1, [](TemplateDialog& d) { EXPECT_TRUE(d.click(anzahlknopf())); });
    anzahl(QStringLiteral("3"));
    wertedialog(1, [](TemplateDialog& d) {
        const std::vector<int> f = zeilenfelder(d);
        ASSERT_EQ(f.size(), 12u);
        EXPECT_EQ(d.text(f[8]), QStringLiteral("  2.00"));
        EXPECT_EQ(d.text(f[11]), QStringLiteral(" 25"));
        klick(d, QStringLiteral("&fertig "));
    });
    polygone([](TemplateDialog& d) { klick(d, kOk); });
    fertig();
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->grenz[1].anzahll, 3);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->grenz[1].bis[3], 3.0f);
}

// "Abbruch" of the value dialog reads no row; "Abbruch" of the polygon
// dialog takes back what the value and colour dialogs changed; the colour
// dialog starts from the polygon's colour.
TEST_F(RammgrenzenPruefung, CancelPathsTakeBackRowsAndColour)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    linie(q, 2, {{1.0f, 2.0f, 5, 10}});
    q.grenz[2].nichteinfaerben = 5;
    q.grenz[2].polystift = {10, 20, 30};
    const tgrenz vorher = q.grenz;

    // Value dialog Abbruch, then OK: nothing changed.
    zudenpolygonen();
    polygone([](TemplateDialog& d) { klick(d, kWerteAendern, 2); });
    wertedialog(2, [](TemplateDialog& d) {
        zeile(d, 1, QStringLiteral("3.0"), QStringLiteral("3.5"));
        klick(d, QStringLiteral("&Abbruch"));
    });
    polygone([](TemplateDialog& d) { klick(d, kOk); });
    fertig();
    ausfuehren();
    EXPECT_TRUE(gleichegrenzen(rammsondierungen[1]->grenz, vorher));

    // Rows and colour changed, then Abbruch of the polygon dialog.
    farben.push_back(0x00FF00);
    zudenpolygonen();
    polygone([](TemplateDialog& d) { klick(d, kWerteAendern, 2); });
    wertedialog(2, [](TemplateDialog& d) {
        zeile(d, 1, QStringLiteral("3.0"), QStringLiteral("3.5"));
        klick(d, QStringLiteral("&fertig "));
    });
    polygone([](TemplateDialog& d) { klick(d, QStringLiteral("&Farbe"), 2); });
    polygone([](TemplateDialog& d) {
        EXPECT_FLOAT_EQ(float(aktlrs.grenz[2].von[1]), 3.0f) << "the rows are taken while the dialog is open";
        klick(d, kAbbruch);
    });
    fertig();
    ausfuehren();
    ASSERT_EQ(farbstart.size(), 1u);
    EXPECT_EQ(farbstart[0], 0x0A141Eu) << "the colour dialog starts from the polygon's colour";
    EXPECT_TRUE(gleichegrenzen(rammsondierungen[1]->grenz, vorher));
    EXPECT_EQ(rammsondierungen[1]->grenz[2].polystift, (rcolor_ext{10, 20, 30}));

    // The colour taken with OK.
    farben.push_back(0x102030);
    zudenpolygonen();
    polygone([](TemplateDialog& d) { klick(d, QStringLiteral("&Farbe"), 2); });
    polygone([](TemplateDialog& d) { klick(d, kOk); });
    fertig();
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->grenz[2].polystift, (rcolor_ext{0x10, 0x20, 0x30}));
}

// ---------------------------------------------------------------------------
// The editor around the polygons: its Abbruch, undo and the document file
// ---------------------------------------------------------------------------

// The polygons are edited in the working copy: the editor's "Abbruch" drops
// them, "fertig" stores them and undo takes them back.
TEST_F(RammgrenzenPruefung, EditorAbbruchDropsThemAndUndoTakesThemBack)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    linie(q, 1, {{1.0f, 2.0f, 5, 10}});
    const tgrenz vorher = q.grenz;
    auto aendern = [this] {
        zudenpolygonen();
        polygone([](TemplateDialog& d) {
            setzen(d, kDarstellen, 3, true);
            d.typeText(textfeld(d, 3, 1), QStringLiteral("neu"));
            klick(d, kWerteAendern, 1);
        });
        wertedialog(1, [](TemplateDialog& d) {
            zeile(d, 1, QStringLiteral("1.5"), {}, QStringLiteral("7"));
            klick(d, QStringLiteral("&fertig "));
        });
        polygone([](TemplateDialog& d) { klick(d, kOk); });
    };

    aendern();
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    EXPECT_TRUE(gleichegrenzen(rammsondierungen[1]->grenz, vorher)) << "Abbruch of the editor";

    aendern();
    fertig();
    ausfuehren();
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.grenz[3].darstellen, 5);
    EXPECT_FLOAT_EQ(n.grenz[1].von[1], 1.5f);
    EXPECT_EQ(n.grenz[1].szvon[1], 7);
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(201);
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_TRUE(gleichegrenzen(rammsondierungen[1]->grenz, vorher)) << "undo";
}

// Duplicating after editing the polygons: the copy carries the edited
// polygons, the probing it was copied from keeps those it had when it was
// chosen.
TEST_F(RammgrenzenPruefung, DuplicateCarriesTheEditedPolygons)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    linie(q, 1, {{1.0f, 2.0f, 5, 10}});
    const tgrenz vorher = q.grenz;
    zudenpolygonen();
    polygone([](TemplateDialog& d) {
        setzen(d, kDarstellen, 2, true);
        setzen(d, kNichtEinfaerben, 2, true);
        klick(d, kWerteAendern, 2);
    });
    wertedialog(2, [](TemplateDialog& d) { EXPECT_TRUE(d.click(anzahlknopf())); });
    anzahl(QStringLiteral("1"));
    wertedialog(2, [](TemplateDialog& d) {
        zeile(d, 1, QStringLiteral("0.5"), QStringLiteral("1.25"));
        klick(d, QStringLiteral("&fertig "));
    });
    polygone([](TemplateDialog& d) { klick(d, kOk); });
    menue(QStringLiteral("&duplizieren           "));
    schritt(QStringLiteral("Rammsondierung"), [](TemplateDialog& d) { klick(d, QStringLiteral("&OK      ")); });
    fertig();
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 2);
    EXPECT_TRUE(gleichegrenzen(rammsondierungen[1]->grenz, vorher)) << "the original";
    const rgrenz& g = rammsondierungen[2]->grenz[2];
    EXPECT_EQ(g.darstellen, 5);
    EXPECT_EQ(g.nichteinfaerben, 5);
    ASSERT_EQ(g.anzahll, 1);
    EXPECT_FLOAT_EQ(g.von[1], 0.5f);
    EXPECT_FLOAT_EQ(g.bis[1], 1.25f);
    EXPECT_EQ(rammsondierungen[2]->grenz[1].anzahll, 1) << "the polygon not edited is copied too";
}

// Three polygons with all their values, edited in the dialogs, come back
// from the document file exactly; texts keep their umlauts.
TEST_F(RammgrenzenPruefung, EditedPolygonsSurviveTheDocumentFile)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    sondierung(2, QStringLiteral("RS 2"));
    q.grenz[2].anzahll = 10;
    for (int j = 1; j <= 10; ++j) {
        q.grenz[2].von[j] = 0.3f * float(j);
        q.grenz[2].bis[j] = 0.3f * float(j) + 0.15f;
        q.grenz[2].szvon[j] = j;
        q.grenz[2].szbis[j] = 100 + j;
    }
    farben.push_back(0xFF8000);
    zudenpolygonen();
    polygone([](TemplateDialog& d) {
        setzen(d, kDarstellen, 1, true);
        d.typeText(textfeld(d, 1, 1), QStringLiteral("weich - steif"));
        d.typeText(textfeld(d, 1, 2), QStringLiteral("Übergang äöüß"));
        setzen(d, kDarstellen, 2, true);
        setzen(d, kDarstellen, 3, true);
        setzen(d, kNichtEinfaerben, 3, true);
        klick(d, kWerteAendern, 1);
    });
    wertedialog(1, [](TemplateDialog& d) { EXPECT_TRUE(d.click(anzahlknopf())); });
    anzahl(QStringLiteral("2"));
    wertedialog(1, [](TemplateDialog& d) {
        zeile(d, 1, QStringLiteral("0.25"), QStringLiteral("1.75"), QStringLiteral("3"), QStringLiteral("17"));
        zeile(d, 2, QStringLiteral("1.75"), QStringLiteral("3.95"), QStringLiteral("17"), QStringLiteral("60"));
        klick(d, QStringLiteral("&fertig "));
    });
    polygone([](TemplateDialog& d) { klick(d, QStringLiteral("&Farbe"), 3); });
    polygone([](TemplateDialog& d) { klick(d, kWerteAendern, 3); });
    wertedialog(3, [](TemplateDialog& d) { EXPECT_TRUE(d.click(anzahlknopf())); });
    anzahl(QStringLiteral("1"));
    wertedialog(3, [](TemplateDialog& d) {
        zeile(d, 1, QStringLiteral("2.5"), QStringLiteral("3.25"));
        klick(d, QStringLiteral("&fertig "));
    });
    polygone([](TemplateDialog& d) { klick(d, kOk); });
    fertig();
    ausfuehren();

    const lrs vorher = *rammsondierungen[1];
    ASSERT_EQ(vorher.grenz[1].anzahll, 2);
    ASSERT_EQ(vorher.grenz[3].anzahll, 1);
    EXPECT_EQ(vorher.grenz[3].polystift, (rcolor_ext{255, 128, 0}));
    const QByteArray bytes = dokumentbytes();
    for (int i = 1; i <= 2; ++i)
        setzelrsgrundwerte(*rammsondierungen[i]);
    anzrammsondierungen = 0;
    ASSERT_EQ(dokumentauslesen(bytes, QStringLiteral("grenzen.kzq"), false).ausgang, Leseausgang::Gelesen);
    ASSERT_EQ(anzrammsondierungen, 2);
    const lrs& n = *rammsondierungen[1];
    EXPECT_TRUE(gleichegrenzen(n.grenz, vorher.grenz));
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(n.grenz[k].text1, vorher.grenz[k].text1);
        EXPECT_EQ(n.grenz[k].text2, vorher.grenz[k].text2);
        EXPECT_EQ(n.grenz[k].darstellen, vorher.grenz[k].darstellen);
        EXPECT_EQ(n.grenz[k].nichteinfaerben, vorher.grenz[k].nichteinfaerben);
        EXPECT_EQ(n.grenz[k].polystift, vorher.grenz[k].polystift);
        for (int j = 1; j <= n.grenz[k].anzahll; ++j) {
            EXPECT_FLOAT_EQ(n.grenz[k].von[j], vorher.grenz[k].von[j]) << j;
            EXPECT_FLOAT_EQ(n.grenz[k].bis[j], vorher.grenz[k].bis[j]) << j;
            EXPECT_EQ(n.grenz[k].szvon[j], vorher.grenz[k].szvon[j]) << j;
            EXPECT_EQ(n.grenz[k].szbis[j], vorher.grenz[k].szbis[j]) << j;
        }
    }
    EXPECT_EQ(n.grenz[1].text1.trimmed(), QStringLiteral("weich - steif"));
    EXPECT_EQ(n.grenz[1].text2.trimmed(), QStringLiteral("Übergang äöüß"));
    EXPECT_EQ(n.grenz[2].anzahll, 10);
    EXPECT_EQ(n.grenz[2].szbis[10], 110);
    EXPECT_EQ(rammsondierungen[2]->grenz[1].darstellen, 6) << "the other probing keeps its own";
    EXPECT_EQ(dokumentbytes(), bytes) << "written again, the same bytes";
}

// ---------------------------------------------------------------------------
// The lines in the diagram
// ---------------------------------------------------------------------------

namespace
{

class RammgrenzenPruefungZeichnung : public logtest::LogTest
{
  protected:
    /// A probing at x 4 with its top at 100, 4 m wide for 40 blows, 4 m
    /// deep; every polygon reset.
    static lrs probe()
    {
        lrs q;
        setzelrsgrundwerte(q);
        q.myhoehe = 100.0f;
        q.hoeheversatz = 0.0f;
        q.xpos = 4.0f;
        q.szb = 4.0f;
        q.szmax = 40;
        q.szt = 4.0f;
        for (int k = 1; k <= 3; ++k)
            grenzpolygonnullen(q, k);
        return q;
    }
    /// World to device on the trace window of LogTest.
    static double gx(double x) { return x / 41.58 * 1.4 * 12768.0; }
    static double gy(double y) { return (y - 75.0) / 29.7 * 12768.0; }

    struct Strecke {
        double x1, y1, x2, y2;
    };
    std::vector<Strecke> strecken() const
    {
        std::vector<Strecke> r;
        for (const QString& z : zeilen(QStringLiteral("line"))) {
            const QStringList f = z.split(u' ');
            r.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
        return r;
    }
    bool hatstrecke(double xa, double ya, double xb, double yb) const
    {
        for (const Strecke& s : strecken()) {
            const bool vor = std::fabs(s.x1 - gx(xa)) < 3 && std::fabs(s.y1 - gy(ya)) < 3 &&
                             std::fabs(s.x2 - gx(xb)) < 3 && std::fabs(s.y2 - gy(yb)) < 3;
            const bool rueck = std::fabs(s.x2 - gx(xa)) < 3 && std::fabs(s.y2 - gy(ya)) < 3 &&
                               std::fabs(s.x1 - gx(xb)) < 3 && std::fabs(s.y1 - gy(yb)) < 3;
            if (vor || rueck)
                return true;
        }
        return false;
    }
    /// The first trace text line of each typed text: x, y, direction, size.
    struct Anfang {
        QString text;
        double x, y, richtung, groesse;
    };
    std::vector<Anfang> texte() const
    {
        std::vector<Anfang> r;
        QString linie;
        bool imtext = false;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text "))) {
                imtext = false;
                continue;
            }
            const QStringList f = z.split(u' ');
            const QString basis = f[4] == QStringLiteral("90.000") ? f[1] : f[2];
            const int a = int(z.indexOf(u'"'));
            const QString zeichen = z.mid(a + 1, z.size() - a - 2);
            if (imtext && basis == linie)
                r.back().text += zeichen;
            else
                r.push_back({zeichen, f[1].toDouble(), f[2].toDouble(), f[4].toDouble(), f[5].toDouble()});
            imtext = true;
            linie = basis;
        }
        return r;
    }
    static double x(double n) { return 4.0 + n * 4.0 / 40.0; }
};

} // namespace

// A row reaching below the final depth is cut there, and the texts stand at
// its cut end, upright, at character size 2 mm, whatever size was set before.
TEST_F(RammgrenzenPruefungZeichnung, RowBelowTheFinalDepthIsCutAndCarriesTheTexts)
{
    lrs q = probe();
    q.grenz[1].darstellen = 5;
    q.grenz[1].anzahll = 1;
    q.grenz[1].von[1] = 2.0f;
    q.grenz[1].bis[1] = 6.0f;
    q.grenz[1].szvon[1] = 10;
    q.grenz[1].szbis[1] = 30;
    q.grenz[1].text1 = QStringLiteral("Ta");
    q.grenz[1].text2 = QStringLiteral("Tb");
    ctrmag(35);
    logtest::Textprotokoll protokoll(trace);
    zeichnegrenzpolygone(q);
    EXPECT_TRUE(hatstrecke(x(10), 98.0, x(20), 96.0)) << trace.text().toStdString();
    EXPECT_EQ(strecken().size(), 1u);
    EXPECT_FLOAT_EQ(q.grenz[1].bis[1], 6.0f) << "the record keeps the row";
    EXPECT_EQ(q.grenz[1].szbis[1], 30);
    const std::vector<Anfang> t = texte();
    ASSERT_EQ(t.size(), 2u) << trace.text().toStdString();
    EXPECT_EQ(t[0].text, QStringLiteral("Ta"));
    EXPECT_EQ(t[1].text, QStringLiteral("Tb"));
    for (const Anfang& a : t) {
        EXPECT_EQ(a.richtung, 90.0) << a.text.toStdString();
        EXPECT_LT(std::fabs(a.x - gx(x(20))), gx(0.5)) << a.text.toStdString() << " beside blow count 20";
        EXPECT_LT(a.y, gy(96.0)) << a.text.toStdString() << " ends at the final depth, so starts below it";
    }
    EXPECT_LT(t[0].x, t[1].x) << "text 1 left of the line, text 2 right of it";
    EXPECT_NEAR(t[0].groesse, t[1].groesse, 0.01);
    EXPECT_NEAR(holectrmag(), 20.0, 0.01) << "the texts' size is left set";
}

// Rows that leave nothing to draw: per case the lines drawn and whether the
// texts are written.
TEST_F(RammgrenzenPruefungZeichnung, RowsOutsideTheDiagramAndPolygonsWithoutRows)
{
    struct Fall {
        const char* was;
        std::function<void(rgrenz&)> setzen;
        size_t linien;
        bool texte;
    };
    auto reihe = [](rgrenz& g, int j, float von, float bis, int a, int b) {
        g.anzahll = std::max(g.anzahll, j);
        g.von[j] = von, g.bis[j] = bis, g.szvon[j] = a, g.szbis[j] = b;
    };
    const Fall faelle[] = {
        {"no rows", [](rgrenz&) {}, 0, false},
        {"both counts beyond the axis", [&](rgrenz& g) { reihe(g, 1, 1.0f, 2.0f, 41, 60); }, 0, false},
        {"one count at the axis", [&](rgrenz& g) { reihe(g, 1, 1.0f, 2.0f, 40, 60); }, 1, false},
        {"starts below the final depth", [&](rgrenz& g) { reihe(g, 1, 4.5f, 5.0f, 10, 20); }, 0, false},
        {"the deepest row below the final depth",
         [&](rgrenz& g) {
             reihe(g, 1, 1.0f, 2.0f, 10, 20);
             reihe(g, 2, 4.2f, 4.8f, 20, 20);
         },
         1, true},
        {"the deepest row ends beyond the axis",
         [&](rgrenz& g) {
             reihe(g, 1, 1.0f, 3.0f, 10, 50);
             reihe(g, 2, 0.5f, 1.0f, 5, 10);
         },
         2, false},
        {"exempting", [&](rgrenz& g) {
             reihe(g, 1, 1.0f, 2.0f, 10, 20);
             g.nichteinfaerben = 5;
         },
         0, false},
        {"not in use", [&](rgrenz& g) {
             reihe(g, 1, 1.0f, 2.0f, 10, 20);
             g.darstellen = 6;
         },
         0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        lrs q = probe();
        rgrenz& g = q.grenz[2];
        g.darstellen = 5;
        g.text1 = QStringLiteral("Ta");
        g.text2 = QStringLiteral("Tb");
        f.setzen(g);
        trace.clear();
        logtest::Textprotokoll protokoll(trace);
        zeichnegrenzpolygone(q);
        EXPECT_EQ(strecken().size(), f.linien) << trace.text().toStdString();
        EXPECT_EQ(!texte().empty(), f.texte) << trace.text().toStdString();
    }
}

// The texts stand at the end of the row reaching deepest, not of the last
// row, and each of the three polygons draws its own.
TEST_F(RammgrenzenPruefungZeichnung, EachPolygonLabelsItsDeepestRow)
{
    lrs q = probe();
    auto reihe = [](rgrenz& g, int j, float von, float bis, int a, int b) {
        g.anzahll = std::max(g.anzahll, j);
        g.von[j] = von, g.bis[j] = bis, g.szvon[j] = a, g.szbis[j] = b;
    };
    q.grenz[1].darstellen = 5;
    reihe(q.grenz[1], 1, 1.0f, 3.0f, 10, 30);
    reihe(q.grenz[1], 2, 0.0f, 1.0f, 5, 10);
    q.grenz[1].text1 = QStringLiteral("A1");
    q.grenz[3].darstellen = 5;
    reihe(q.grenz[3], 1, 0.5f, 2.5f, 20, 8);
    q.grenz[3].text2 = QStringLiteral("C2");
    logtest::Textprotokoll protokoll(trace);
    zeichnegrenzpolygone(q);
    EXPECT_TRUE(hatstrecke(x(10), 99.0, x(30), 97.0));
    EXPECT_TRUE(hatstrecke(x(5), 100.0, x(10), 99.0));
    EXPECT_TRUE(hatstrecke(x(20), 99.5, x(8), 97.5));
    std::vector<Anfang> t = texte();
    ASSERT_EQ(t.size(), 2u) << trace.text().toStdString();
    EXPECT_EQ(t[0].text, QStringLiteral("A1"));
    EXPECT_EQ(t[1].text, QStringLiteral("C2"));
    EXPECT_LT(std::fabs(t[0].x - gx(x(30))), gx(0.5)) << "at the deepest row's end count 30";
    EXPECT_LT(std::fabs(t[1].x - gx(x(8))), gx(0.5)) << "at count 8";
    // Both texts end at the final depth, not at their rows' ends.
    EXPECT_LT(t[0].y, gy(96.0));
    EXPECT_LT(t[1].y, gy(96.0));
}
