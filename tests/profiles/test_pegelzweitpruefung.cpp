// A second look at multi-level gauges as the user meets them: a duplicate
// that the menu goes on editing, the table filled up to its last object, a
// gauge deleted from the middle through the file and back by undo, one undo
// step for a whole editor run with the status bar while it runs, layers
// without depth in the middle of a part, the code list, short texts
// interpreted in both modes through the file, the editors opened by a click
// on the parts, and what the drawing shows of a gauge without backfill
// layers, of the terrain line and of fixed label levels.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/statusbar.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/pegel.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sep/blockzeilen.h"
#include "sep/sep.h"
#include "tests/profiles/logtest.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using antwort::imDialog;
using platform::TemplateDialog;

namespace
{

constexpr int kEditor = 307, kLaden = 102, kRueckgaengig = 201;

// The choice dialog "Mehrfachpegel".
constexpr int kMenueleiste = 1, kNeuer = 3;
int wahl(int i) { return 3 + i; }
// The gauge menu.
constexpr int kGrunddaten = 1, kVerfuellung = 2, kFertig = 11, kLoeschen = 12, kDuplizieren = 13,
              kTextunter = 14;
int ausbauknopf(int k) { return 2 + k; }
int zeigen(int k) { return 6 + k; }
// The layer editor of one part.
constexpr int kModus = 2, kKuerzel = 3, kInterpretieren = 4, kTiefe = 6, kBreite = 8, kText = 10, kCodes = 11,
              kCode1 = 12, kAbbruch = 14, kVorherige = 16, kNaechste = 17, kSchichtLoeschen = 18,
              kSchichtFertig = 20;

int id(int n) { return 100 + n; }

/// The builder control following the one with this text (its field).
int feldnach(const QString& text) { return buildersteuerungerwartet(text) + 1; }

/// One step of the layer editor: the values typed (a null text leaves the
/// field as shown), then button `knopf`.
void schicht(const QString& tiefe, const QString& text, int knopf, QString* titel = nullptr)
{
    imDialog([=](TemplateDialog& w) {
        if (titel)
            *titel = w.title();
        if (!tiefe.isNull())
            w.setText(id(kTiefe), tiefe);
        if (!text.isNull())
            w.setText(id(kText), text);
        EXPECT_TRUE(w.click(id(knopf))) << knopf;
    });
}
void knopf(int n, QString* titel = nullptr) { schicht({}, {}, n, titel); }

/// The names on the choice dialog's gauge buttons, then "zur Menüleiste".
void namenlesen(QStringList* namen)
{
    imDialog([namen](TemplateDialog& w) {
        for (int i : w.ids())
            if (i >= id(wahl(1)))
                *namen << w.text(i).trimmed();
        EXPECT_TRUE(w.click(id(kMenueleiste)));
    });
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

QStringList zeilenvon(const QByteArray& b)
{
    QStringList z = QString::fromLatin1(b).split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QString& s : z)
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
    return z;
}

/// The gauge record as the document writer writes it.
QStringList satz(const tpegel& g)
{
    Speicherziel z;
    g.save(z);
    return zeilenvon(z.daten());
}

/// The index of the count line of the gauge section: the line before the
/// record whose first line is `bez`.
int pegelabschnitt(const QStringList& z, const QString& bez, int anzahl)
{
    for (int i = 1; i < z.size(); ++i)
        if (z[i] == bez && z[i - 1] == QString::number(anzahl))
            return i - 1;
    ADD_FAILURE() << "no gauge section with " << bez.toStdString();
    return -1;
}

int meldungen(const Protokoll& p)
{
    int n = 0;
    for (const Gezeigt& g : p)
        n += g.art != platform::ModalKind::FileDialog;
    return n;
}

QString zeile1(const Gezeigt& g) { return g.texte.value(0); }

class PegelZweitEditor : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ordner = platform::newTestFolder() + QLatin1Char('/');
        dokumentzuruecksetzen();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }

    /// Saves the document as `name`; returns the path.
    QString speichern(const QString& name)
    {
        QString datei = ordner + name;
        EXPECT_TRUE(kzqdateispeichern(0, true, false, false, true, datei));
        return datei;
    }

    /// A new document, then `datei` loaded with the load command; every box
    /// that comes up is noted and answered with its last button.
    Protokoll neuladen(const QString& datei)
    {
        dokumentzuruecksetzen();
        Protokoll p;
        datengesichert = true;
        dateiwahl(&p, datei);
        for (int i = 0; i < 6; ++i)
            antworten(&p, QString());
        befehlausfuehren(kLaden);
        platform::clearResponders();
        return p;
    }

    QString ordner;
};

} // namespace

// ---------------------------------------------------------------------------
// The gauge menu

// After "duplizieren" the menu goes on with the copy: its title names the
// copy, and the switches and the text below set there belong to the copy
// alone. The choice dialog then lists the copy last; the file holds all three.
TEST_F(PegelZweitEditor, DuplicateIsTheGaugeTheMenuGoesOnWith)
{
    anzmehrfachpegel = 2;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("A"));
    pegeltest::fuellen(*mehrfachpegel[2], 9.0f, QStringLiteral("B"));
    const QStringList a = satz(*mehrfachpegel[1]);
    const QStringList b = satz(*mehrfachpegel[2]);

    buildereintrag(wahl(1));
    buildereintrag(kDuplizieren);
    builderknopf(QStringLiteral("&OK      "), [](TemplateDialog& w) {
        w.setText(id(feldnach(QStringLiteral("Bezeichnung:"))), QStringLiteral("A2"));
    });
    QString titel;
    bool zweitergezeigt = false;
    imDialog([&](TemplateDialog& w) {
        titel = w.title();
        zweitergezeigt = w.isChecked(id(zeigen(2)));
        w.setChecked(id(zeigen(2)), false);
        w.setText(id(kTextunter), QStringLiteral("Kopie"));
        EXPECT_TRUE(w.click(id(kFertig)));
    });
    QStringList namen;
    namenlesen(&namen);
    befehlausfuehren(kEditor);

    EXPECT_EQ(titel, QStringLiteral("Mehrfachpegel A2"));
    EXPECT_TRUE(zweitergezeigt) << "the copy's menu shows the copied switches";
    EXPECT_EQ(namen, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A2")}));
    ASSERT_EQ(anzmehrfachpegel, 3);
    EXPECT_EQ(satz(*mehrfachpegel[1]), a) << "the original keeps its switches and text";
    EXPECT_EQ(satz(*mehrfachpegel[2]), b);
    const tpegel& k = *mehrfachpegel[3];
    EXPECT_EQ(k.bez, QStringLiteral("A2"));
    EXPECT_EQ(k.textunter, QStringLiteral("Kopie"));
    EXPECT_EQ(k.ausbauwerte[2].darstellen, 6);
    EXPECT_EQ(k.ausbauwerte[1].darstellen, 5);
    EXPECT_EQ(k.verfuellwerte.texte[3], QStringLiteral("Filterkies Sand"));
    const QStringList kopie = satz(k);

    const QString datei = speichern(QStringLiteral("dup.kzq"));
    const Protokoll p = neuladen(datei);
    EXPECT_EQ(meldungen(p), 0) << verlauf(p);
    ASSERT_EQ(anzmehrfachpegel, 3);
    EXPECT_EQ(satz(*mehrfachpegel[1]), a);
    EXPECT_EQ(satz(*mehrfachpegel[2]), b);
    EXPECT_EQ(satz(*mehrfachpegel[3]), kopie);
}

// With 19 gauges in use both "neuer" and "duplizieren" still have an object
// left: no message, and the twentieth gauge is made.
TEST_F(PegelZweitEditor, TableTakesItsTwentiethGaugeWithoutAMessage)
{
    struct Fall {
        const char* was;
        bool duplikat;
    };
    for (const Fall f : {Fall{"neuer", false}, Fall{"duplizieren", true}}) {
        SCOPED_TRACE(f.was);
        dokumentzuruecksetzen();
        anzmehrfachpegel = kPegelMax - 1;
        for (int i = 1; i < kPegelMax; ++i)
            pegeltest::fuellen(*mehrfachpegel[size_t(i)], float(i), QStringLiteral("G%1").arg(i));
        if (f.duplikat) {
            buildereintrag(wahl(kPegelMax - 1));
            buildereintrag(kDuplizieren);
            builderknopf(QStringLiteral("&Abbruch "));
        } else {
            buildereintrag(kNeuer);
        }
        buildereintrag(kFertig);
        QStringList namen;
        namenlesen(&namen);
        befehlausfuehren(kEditor);
        ASSERT_EQ(anzmehrfachpegel, kPegelMax);
        ASSERT_EQ(namen.size(), kPegelMax);
        const tpegel& g = *mehrfachpegel[kPegelMax];
        if (f.duplikat) {
            EXPECT_EQ(g.bez, QStringLiteral("G19"));
            EXPECT_EQ(satz(g), satz(*mehrfachpegel[kPegelMax - 1]));
        } else {
            EXPECT_EQ(g.bez, QString(15, u' '));
            EXPECT_EQ(g.verfuellwerte.anzahlschichten, 0);
            EXPECT_EQ(g.verfuellwerte.darstellen, 5);
        }
        EXPECT_EQ(mehrfachpegel[kPegelMax - 1]->bez, QStringLiteral("G19"));
    }
}

// Deleting the middle one of three gauges: the menu ends, the choice dialog
// lists the two left, the file holds them in order; undo brings back the
// document as it was, byte for byte.
TEST_F(PegelZweitEditor, DeletedMiddleGaugeLeavesTheFileAndUndoBringsItBack)
{
    anzmehrfachpegel = 3;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("A"));
    pegeltest::fuellen(*mehrfachpegel[2], 9.0f, QStringLiteral("B"));
    pegeltest::fuellen(*mehrfachpegel[3], 15.0f, QStringLiteral("C"));
    mehrfachpegel[3]->ausbauwerte[4].darstellen = 5;
    const QStringList a = satz(*mehrfachpegel[1]);
    const QStringList b = satz(*mehrfachpegel[2]);
    const QStringList c = satz(*mehrfachpegel[3]);
    const QByteArray vorher = dokumentbytes();

    Protokoll p;
    buildereintrag(wahl(2));
    buildereintrag(kLoeschen);
    antworten(&p, QStringLiteral("ja"));
    QStringList namen;
    namenlesen(&namen);
    befehlausfuehren(kEditor);

    ASSERT_EQ(meldungen(p), 1) << verlauf(p);
    EXPECT_EQ(zeile1(p[0]).trimmed(), QStringLiteral("Mehrfachpegel B wirklich löschen ?"));
    EXPECT_EQ(namen, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    ASSERT_EQ(anzmehrfachpegel, 2);
    EXPECT_EQ(satz(*mehrfachpegel[2]), c);
    EXPECT_EQ(mehrfachpegel[3]->bez, QString());
    EXPECT_FALSE(datengesichert);

    const QStringList z = zeilenvon(inhalt(speichern(QStringLiteral("weg.kzq"))));
    const int s = pegelabschnitt(z, QStringLiteral("A"), 2);
    ASSERT_GE(s, 0);
    EXPECT_EQ(z.mid(s + 1, int(a.size() + c.size())), a + c);

    befehlausfuehren(kRueckgaengig);
    ASSERT_EQ(anzmehrfachpegel, 3);
    EXPECT_EQ(satz(*mehrfachpegel[2]), b);
    EXPECT_EQ(satz(*mehrfachpegel[3]), c);
    EXPECT_EQ(dokumentbytes(), vorher);
}

// Closing the menu of a gauge just made with "neuer" leaves the whole
// editor at once: no choice dialog follows, the new gauge stays in the
// table, and undo takes it back.
TEST_F(PegelZweitEditor, ClosingTheMenuOfANewGaugeLeavesTheEditorAndKeepsTheGauge)
{
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("A"));
    const QByteArray vorher = dokumentbytes();
    buildereintrag(kNeuer);
    QString titel;
    imDialog([&titel](TemplateDialog& w) {
        titel = w.title();
        w.pressEscape();
    });
    befehlausfuehren(kEditor);
    EXPECT_EQ(titel, QStringLiteral("Mehrfachpegel ") + QString(15, u' '));
    ASSERT_EQ(anzmehrfachpegel, 2);
    EXPECT_EQ(mehrfachpegel[2]->bez, QString(15, u' '));
    EXPECT_EQ(mehrfachpegel[2]->verfuellwerte.darstellen, 5);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(anzmehrfachpegel, 1);
    EXPECT_EQ(dokumentbytes(), vorher);
}

// A whole editor run (layers of two parts and the basic data) is one undo
// step. While the menu is open the status bar names the gauge; afterwards
// it is cleared.
TEST_F(PegelZweitEditor, EditorRunIsOneUndoStepAndNamesTheGaugeInTheStatusBar)
{
    ASSERT_TRUE(statusbar);
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("GWM S"));
    const QByteArray vorher = dokumentbytes();

    QString status;
    buildereintrag(wahl(1));
    buildereintrag(kVerfuellung, [&status](TemplateDialog&) { status = statusbar->holetext(1); });
    schicht({}, QStringLiteral("Tonsperre neu"), kNaechste);
    knopf(kSchichtLoeschen); // layer 2 "Füllkies"
    knopf(kSchichtFertig);
    buildereintrag(ausbauknopf(1));
    schicht(QStringLiteral("4.5"), {}, kSchichtFertig);
    buildereintrag(kGrunddaten);
    builderknopf(QStringLiteral("&OK      "), [](TemplateDialog& w) {
        w.setText(id(feldnach(QStringLiteral("x [m]:"))), QStringLiteral("8.0"));
    });
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);

    EXPECT_EQ(status, QStringLiteral("Mehrfachpegel: GWM S"));
    EXPECT_EQ(statusbar->holetext(1).trimmed(), QString()) << "the status bar is cleared on leaving";
    const tpegel& g = *mehrfachpegel[1];
    ASSERT_EQ(g.verfuellwerte.anzahlschichten, 2);
    EXPECT_EQ(g.verfuellwerte.texte[1], QStringLiteral("Tonsperre neu"));
    EXPECT_EQ(g.verfuellwerte.texte[2], QStringLiteral("Filterkies Sand"));
    EXPECT_FLOAT_EQ(g.ausbauwerte[1].depth[1], 4.5f);
    EXPECT_FLOAT_EQ(g.xpos, 8.0f);

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(dokumentbytes(), vorher) << "one undo takes the whole run back";
}

// A height that is no number is asked again with the other fields taken;
// typed right the second time, the number and its text are both taken.
TEST_F(PegelZweitEditor, HeightTypedRightAfterTheMessageIsTakenWithItsText)
{
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("P"));
    const auto hoehenfeld = [] { return id(buildersteuerungerwartet(QStringLiteral("Bezeichnung:")) + 3); };
    Protokoll p;
    QString xwieder;
    buildereintrag(wahl(1));
    buildereintrag(kGrunddaten);
    builderknopf(QStringLiteral("&OK      "), [&](TemplateDialog& w) {
        w.setText(hoehenfeld(), QStringLiteral("hundert"));
        w.setText(id(feldnach(QStringLiteral("x [m]:"))), QStringLiteral("6.5"));
    });
    antworten(&p, QStringLiteral("weiter"));
    builderknopf(QStringLiteral("&OK      "), [&](TemplateDialog& w) {
        xwieder = w.text(id(feldnach(QStringLiteral("x [m]:")))).trimmed();
        w.setText(hoehenfeld(), QStringLiteral("99,75 mNHN"));
    });
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    ASSERT_EQ(meldungen(p), 1) << verlauf(p);
    EXPECT_EQ(zeile1(p[0]), QStringLiteral("Eingabefehler bei Höhe !!"));
    EXPECT_EQ(xwieder, QStringLiteral("6.50")) << "the dialog shown again holds the x taken";
    const tpegel& g = *mehrfachpegel[1];
    EXPECT_FLOAT_EQ(g.hoehe, 99.75f);
    EXPECT_EQ(g.hoehetext, QStringLiteral("99,75 mNHN"));
    EXPECT_FLOAT_EQ(g.xpos, 6.5f);
}

// ---------------------------------------------------------------------------
// The layer editor

// A layer in the middle set to depth 0 holds the editor: "vorherige" and
// "fertig" say so and stay on it, showing the depth stored. "Codes" shows
// the code list and comes back to the same layer with what was typed taken.
TEST_F(PegelZweitEditor, LayerWithoutDepthInTheMiddleHoldsTheEditor)
{
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("P"));
    Protokoll p;
    QStringList titel, tiefen, texte;
    const auto merken = [&](TemplateDialog& w) {
        titel << w.title();
        tiefen << w.text(id(kTiefe)).trimmed();
        texte << w.text(id(kText)).trimmed();
    };
    buildereintrag(wahl(1));
    buildereintrag(kVerfuellung);
    knopf(kNaechste);
    imDialog([&](TemplateDialog& w) {
        merken(w);
        w.setText(id(kTiefe), QStringLiteral("0"));
        EXPECT_TRUE(w.click(id(kVorherige)));
    });
    antworten(&p, QStringLiteral("OK"));
    imDialog([&](TemplateDialog& w) {
        merken(w);
        EXPECT_TRUE(w.click(id(kSchichtFertig)));
    });
    antworten(&p, QStringLiteral("OK"));
    imDialog([&](TemplateDialog& w) {
        merken(w);
        w.setText(id(kText), QStringLiteral("Füllkies neu"));
        EXPECT_TRUE(w.click(id(kCodes)));
    });
    antworten(&p, QString());
    imDialog([&](TemplateDialog& w) {
        merken(w);
        w.setText(id(kTiefe), QStringLiteral("1.05"));
        EXPECT_TRUE(w.click(id(kSchichtFertig)));
    });
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);

    ASSERT_EQ(meldungen(p), 3) << verlauf(p);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(p[size_t(i)].titel, QStringLiteral("Fehler")) << i;
        EXPECT_EQ(zeile1(p[size_t(i)]), QStringLiteral("aktuelle Schichttiefe <= 0,0 !!")) << i;
    }
    EXPECT_TRUE(p[2].titel.startsWith(QStringLiteral("Codes"))) << "the code list: " << verlauf(p);
    ASSERT_EQ(titel.size(), 4);
    for (const QString& t : titel)
        EXPECT_TRUE(t.endsWith(QStringLiteral(" / Schicht 2"))) << t.toStdString();
    EXPECT_EQ(tiefen.mid(1), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")}))
        << "the refused depth is what the layer holds now";
    EXPECT_EQ(texte.last(), QStringLiteral("Füllkies neu")) << "the code list keeps what was typed";
    const rausbauwerte& v = mehrfachpegel[1]->verfuellwerte;
    ASSERT_EQ(v.anzahlschichten, 3);
    EXPECT_FLOAT_EQ(v.depth[1], 1.0f);
    EXPECT_FLOAT_EQ(v.depth[2], 1.05f);
    EXPECT_EQ(v.texte[2], QStringLiteral("Füllkies neu"));
    EXPECT_FLOAT_EQ(v.depth[3], 8.0f);
}

// "interpretieren": a SEP short text gives the texts, codes and its own
// depth; a short text in the program's own abbreviations gives text and
// codes and keeps the depth and width typed. Both survive save and load.
TEST_F(PegelZweitEditor, ShortTextsOfBothKindsAreInterpretedAndKeptByTheFile)
{
    ASSERT_TRUE(sep);
    ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
    std::vector<rkurz> alt(std::begin(kurztabelle), std::end(kurztabelle));
    const int altanz = anzkuerzel;
    for (rkurz& k : kurztabelle)
        k = rkurz{};
    for (int i = kKuerzelMin; i <= 0; ++i)
        kurztabelle[i - kKuerzelMin].sk = QStringLiteral(",#,");
    rkurz& fk = kurztabelle[1 - kKuerzelMin];
    fk.sk = QStringLiteral(",Fk,");
    fk.sku = QStringLiteral("Fk");
    fk.sl = QStringLiteral("Filterkies");
    fk.code = 31;
    fk.laengesl = quint8(fk.sl.size());
    anzkuerzel = 1;

    anzmehrfachpegel = 1;
    tpegel& g = *mehrfachpegel[1];
    pegeltest::fuellen(g, 3.0f, QStringLiteral("GWM I"));
    rausbauwerte& a = g.ausbauwerte[2];
    a.mitsepkurz[1] = 5;
    a.mitsepkurz[2] = 6;

    QString modus1, modus2, tiefe1, text1, code1, tiefe2, breite2, text2, code2;
    buildereintrag(wahl(1));
    buildereintrag(ausbauknopf(2));
    imDialog([](TemplateDialog& w) {
        w.setText(id(kKuerzel), QStringLiteral("5.00/qh/fS;u2/f/br"));
        w.setText(id(kTiefe), QStringLiteral("2"));
        EXPECT_TRUE(w.click(id(kInterpretieren)));
    });
    imDialog([&](TemplateDialog& w) {
        modus1 = w.text(id(kModus)).trimmed();
        tiefe1 = w.text(id(kTiefe)).trimmed();
        text1 = w.text(id(kText)).trimmed();
        code1 = w.text(id(kCode1)).trimmed();
        EXPECT_TRUE(w.click(id(kNaechste)));
    });
    imDialog([](TemplateDialog& w) {
        w.setText(id(kKuerzel), QStringLiteral("Fk"));
        w.setText(id(kTiefe), QStringLiteral("5.3"));
        w.setText(id(kBreite), QStringLiteral("0.35"));
        EXPECT_TRUE(w.click(id(kInterpretieren)));
    });
    imDialog([&](TemplateDialog& w) {
        modus2 = w.text(id(kModus)).trimmed();
        tiefe2 = w.text(id(kTiefe)).trimmed();
        breite2 = w.text(id(kBreite)).trimmed();
        text2 = w.text(id(kText)).trimmed();
        code2 = w.text(id(kCode1)).trimmed();
        EXPECT_TRUE(w.click(id(kSchichtFertig)));
    });
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);

    std::copy(alt.begin(), alt.end(), std::begin(kurztabelle));
    anzkuerzel = altanz;

    EXPECT_EQ(modus1, QStringLiteral("SEP-&Kürzel:"));
    EXPECT_EQ(tiefe1, QStringLiteral("5.00")) << "the SEP depth replaces the one typed";
    EXPECT_FALSE(text1.isEmpty());
    EXPECT_NE(code1.toInt(), 0);
    EXPECT_EQ(modus2, QStringLiteral("VRD-&Kürzel:"));
    EXPECT_EQ(tiefe2, QStringLiteral("5.30"));
    EXPECT_EQ(breite2, QStringLiteral("0.35"));
    EXPECT_EQ(text2, QStringLiteral("Filterkies"));
    EXPECT_EQ(code2, QStringLiteral("31"));

    const auto pruefen = [&](const tpegel& h) {
        const rausbauwerte& t = h.ausbauwerte[2];
        ASSERT_EQ(t.anzahlschichten, 3);
        EXPECT_FLOAT_EQ(t.depth[1], 5.0f);
        EXPECT_EQ(t.sep[1], QStringLiteral("5.00/qh/fS;u2/f/br"));
        EXPECT_EQ(t.mitsepkurz[1], 5);
        EXPECT_EQ(t.texte[1], text1);
        EXPECT_EQ(t.bodenart[1][1], code1.toInt());
        EXPECT_FLOAT_EQ(t.depth[2], 5.3f);
        EXPECT_FLOAT_EQ(t.width[2], 0.35f);
        EXPECT_EQ(t.sep[2], QStringLiteral("Fk"));
        EXPECT_EQ(t.mitsepkurz[2], 6);
        EXPECT_EQ(t.texte[2], QStringLiteral("Filterkies"));
        EXPECT_EQ(t.bodenart[2][1], 31);
        EXPECT_EQ(t.texte[3], QStringLiteral("Sumpf"));
    };
    pruefen(g);
    const QStringList vorher = satz(g);
    const Protokoll p = neuladen(speichern(QStringLiteral("kurz.kzq")));
    EXPECT_EQ(meldungen(p), 0) << verlauf(p);
    ASSERT_EQ(anzmehrfachpegel, 1);
    pruefen(*mehrfachpegel[1]);
    EXPECT_EQ(satz(*mehrfachpegel[1]), vorher);
}

// ---------------------------------------------------------------------------
// Clicks on the parts

// A click on a layer opens that part's layer editor at that layer (casings
// before the backfill, hidden ones left out); above the backfill the basic
// data open, below it the gauge menu without the choice; beside the gauge
// nothing opens.
TEST_F(PegelZweitEditor, ClickOnAPartOpensTheEditorOfWhatLiesThere)
{
    // H = 100.5. Backfill x 3..5, layer 3 2.8..5.2 down to 92.5. Casing 2:
    // axis 4.5, top 101.0, layer 3 from 96.0 to 95.5.
    struct Fall {
        const char* was;
        double x, y;
        bool zweiterversteckt;
        const char* titel; // empty: nothing opens
        const char* knopf;
        const char* feld;  // the text field's content, for the layer editor
        bool menue = false; // the gauge menu, left with "fertig"
    };
    const Fall faelle[] = {
        {"casing 2 layer 3", 4.5, 95.7, false, "GWM A Ausbau 2 / Schicht 3", "&Abbruch    ", "Sumpf"},
        {"backfill layer 1", 3.2, 100.0, false, "GWM A Verfüllung / Schicht 1", "&Abbruch    ",
         "Tonsperre Quellton"},
        {"hidden casing 2: the backfill below it", 4.5, 95.7, true, "GWM A Verfüllung / Schicht 3",
         "&Abbruch    ", "Filterkies Sand"},
        {"above the backfill", 4.0, 102.0, false, "Mehrfachpegel", "&Abbruch ", nullptr},
        {"below the backfill", 4.0, 90.0, false, "Mehrfachpegel GWM A", "&fertig     ", nullptr, true},
        {"beside the gauge", 7.0, 95.0, false, "", nullptr, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        anzmehrfachpegel = 1;
        tpegel& g = *mehrfachpegel[1];
        pegeltest::fuellen(g, 3.0f, QStringLiteral("GWM A"));
        g.ausbauwerte[2].darstellen = f.zweiterversteckt ? 6 : 5;
        const QStringList vorher = satz(g);
        QString titel, feld;
        int dialoge = 0;
        const auto merken = [&](TemplateDialog& w) {
            ++dialoge;
            titel = w.title();
            if (f.feld)
                feld = w.text(id(kText)).trimmed();
        };
        if (f.menue)
            buildereintrag(kFertig, merken);
        else if (f.knopf)
            builderknopf(QString::fromUtf8(f.knopf), merken);
        Pegeltreffer m;
        const bool getroffen = g.gefunden(true, f.x, f.y, m, false);
        platform::clearResponders();
        EXPECT_EQ(getroffen, f.knopf != nullptr);
        EXPECT_EQ(dialoge, f.knopf ? 1 : 0);
        EXPECT_EQ(titel, QString::fromUtf8(f.titel));
        if (f.feld)
            EXPECT_EQ(feld, QString::fromUtf8(f.feld));
        EXPECT_EQ(anzmehrfachpegel, 1);
        EXPECT_EQ(satz(g), vorher);
    }
}

// ---------------------------------------------------------------------------
// The drawing

namespace
{

class PegelZweitZeichnung : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        alt = {gelaendeliniedarstellen, benennungauf, hoehenangabeauf};
        altwerte = {gelaendelinielinks, gelaendelinierechts, benennungaufwert, hoehenangabeaufwert};
    }
    void TearDown() override
    {
        gelaendeliniedarstellen = alt[0];
        benennungauf = alt[1];
        hoehenangabeauf = alt[2];
        gelaendelinielinks = altwerte[0];
        gelaendelinierechts = altwerte[1];
        benennungaufwert = altwerte[2];
        hoehenangabeaufwert = altwerte[3];
        LogTest::TearDown();
    }

    // The sheet maps world x 0..41.58 and y 75..104.7 onto 12768 device
    // units per 29.7 m.
    static constexpr double kF = 12768.0 / 29.7;
    static double gx(double x) { return x * kF; }
    static double gy(double y) { return (y - 75.0) * kF; }

    /// True when a line runs from (x1, y1) to (x2, y2), in world units.
    bool linie(double x1, double y1, double x2, double y2) const
    {
        for (const QString& z : zeilen(QStringLiteral("line"))) {
            const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
            if (f.size() < 5)
                continue;
            auto nah = [](const QString& s, double w) { return std::abs(s.toDouble() - w) <= 1.5; };
            if (nah(f[1], gx(x1)) && nah(f[2], gy(y1)) && nah(f[3], gx(x2)) && nah(f[4], gy(y2)))
                return true;
        }
        return false;
    }
    /// The levels (world y) of the typed characters.
    std::vector<double> textebenen() const
    {
        std::vector<double> r;
        for (const QString& z : zeilen(QStringLiteral("text")))
            r.push_back(z.split(u' ')[2].toDouble() / kF + 75.0);
        return r;
    }
    static bool nahe(const std::vector<double>& ebenen, double y, double toleranz)
    {
        return std::any_of(ebenen.begin(), ebenen.end(), [&](double e) { return std::abs(e - y) < toleranz; });
    }

    std::array<int, 3> alt{};
    std::array<double, 4> altwerte{};
};

} // namespace

// A gauge whose backfill has no layers draws no designation, no height, no
// terrain line, no text below and no "OK" labels, though a casing is shown.
TEST_F(PegelZweitZeichnung, BackfillWithoutLayersDrawsNoGaugeLabels)
{
    gelaendeliniedarstellen = 5;
    gelaendelinielinks = 1.5;
    gelaendelinierechts = 2.5;
    tpegel g(1);
    pegeltest::fuellen(g, 12.0f);
    g.zeroiausbau(g.verfuellwerte);
    g.verfuellwerte.darstellen = 5;
    logtest::Textprotokoll t(trace);
    g.zeichnen();
    const QStringList texte = t.texte();
    const QString alle = texte.join(u'|');
    for (const char* s : {"GWM 7", "100.00 mNHN", "Endteufe 12 m", "Ausbau 2018"})
        EXPECT_FALSE(texte.contains(QString::fromUtf8(s))) << s << " in " << alle.toStdString();
    for (const QString& s : texte)
        EXPECT_FALSE(s.startsWith(QStringLiteral("OK"))) << alle.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Vollrohr DN 50"))) << "the casing is labelled: " << alle.toStdString();
    // The terrain line would run at H = 100.5 to the left of x 12.
    EXPECT_FALSE(linie(12.0, 100.5, 10.5, 100.5));
    EXPECT_FALSE(linie(12.0 + 3.5, 100.5, 12.0 + 3.5 + 2.5, 100.5));
}

// The terrain line runs at the drawn top from the backfill's edges outwards
// by its two lengths; with the fixed levels switched on the designation and
// the height stand at those levels, else above the gauge.
TEST_F(PegelZweitZeichnung, TerrainLineAndFixedLevelsOfDesignationAndHeight)
{
    gelaendeliniedarstellen = 5;
    gelaendelinielinks = 1.5;
    gelaendelinierechts = 2.5;
    benennungauf = 6;
    hoehenangabeauf = 6;
    tpegel g(1);
    pegeltest::fuellen(g, 12.0f); // W1 = 2.0, H = 100.5, casings up to 101.3
    {
        logtest::Textprotokoll t(trace);
        g.zeichnen();
        EXPECT_TRUE(t.texte().contains(QStringLiteral("GWM 7")));
    }
    EXPECT_TRUE(linie(14.0, 100.5, 16.5, 100.5)) << "right of the backfill";
    EXPECT_TRUE(linie(12.0, 100.5, 10.5, 100.5)) << "left of the backfill";
    const std::vector<double> oben = textebenen();
    EXPECT_FALSE(nahe(oben, 80.0, 0.3));
    EXPECT_FALSE(nahe(oben, 78.0, 0.3));

    start();
    benennungauf = 5;
    benennungaufwert = 80.0;
    hoehenangabeauf = 5;
    hoehenangabeaufwert = 78.0;
    {
        logtest::Textprotokoll t(trace);
        g.zeichnen();
        EXPECT_TRUE(t.texte().contains(QStringLiteral("GWM 7")));
    }
    const std::vector<double> fest = textebenen();
    EXPECT_TRUE(nahe(fest, 80.0, 0.3)) << "the designation at its fixed level";
    EXPECT_TRUE(nahe(fest, 78.0, 0.3)) << "the height at its fixed level";
}

// The text below without "#" stands whole on one line; with the "OK" labels
// switched off no casing top is labelled.
TEST_F(PegelZweitZeichnung, TextBelowWithoutHashAndOkLabelsSwitchedOff)
{
    tpegel g(1);
    pegeltest::fuellen(g, 12.0f);
    g.textunter = QStringLiteral("Endteufe 12 m Ausbau 2018");
    g.okausbaudarstellen = 6;
    logtest::Textprotokoll t(trace);
    g.zeichnen();
    const QStringList texte = t.texte();
    const QString alle = texte.join(u'|');
    EXPECT_TRUE(texte.contains(QStringLiteral("Endteufe 12 m Ausbau 2018"))) << alle.toStdString();
    for (const QString& s : texte)
        EXPECT_FALSE(s.startsWith(QStringLiteral("OK"))) << alle.toStdString();
}
