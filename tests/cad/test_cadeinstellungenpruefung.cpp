// The drawing editor's small dialogs control by control: the pens dialog,
// the pen buttons with a selection, the grid, the tool window's settings,
// the character sets, the question after new picture coordinates, and the
// information and settings box with its statistics. Each is checked for
// what it shows when it opens, which fields follow which switch, what it
// stores on OK and keeps on Cancel or Escape, and what it shows next time.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/werkzeugfenster.h"
#include "dialogs/statusbar.h"
#include "graphics/bittmap.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

using namespace editorprogramm;
using platform::TemplateDialog;

namespace
{

/// How a dialog is left without OK.
enum class Weg { Abbruch, Escape };

const char* wegname(Weg w) { return w == Weg::Abbruch ? "Abbruch" : "Escape"; }

/// Queues a responder for the next dialog (title starting with `titel`):
/// `handeln` acts, then the dialog is left by "&Abbruch" or Escape.
void verlassen(const QString& titel, Weg weg, std::function<void(TemplateDialog&)> handeln = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        EXPECT_TRUE(d.title().startsWith(titel)) << d.title().toStdString() << " is not " << titel.toStdString();
        if (handeln)
            handeln(d);
        if (weg == Weg::Escape) {
            d.pressEscape();
        } else {
            const int id = antwort::knopf(d, QStringLiteral("&Abbruch"));
            EXPECT_NE(id, 0) << "no Abbruch in " << d.title().toStdString();
            d.click(id);
        }
        return 0;
    });
}

/// Queues a responder that checks the title, lets `handeln` act and
/// presses the button whose caption (blanks aside) starts with `knopf`.
void druecken(const QString& titel, const QString& knopf, std::function<void(TemplateDialog&)> handeln = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        EXPECT_TRUE(d.title().startsWith(titel)) << d.title().toStdString() << " is not " << titel.toStdString();
        if (handeln)
            handeln(d);
        const int id = antwort::knopf(d, knopf);
        EXPECT_NE(id, 0) << "no button " << knopf.toStdString() << " in " << d.title().toStdString();
        d.click(id);
        return 0;
    });
}

/// Answers the colour dialog with 0xRRGGBB.
void farbe(quint32 rgb)
{
    platform::queueResponder([rgb](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
        return 1;
    });
}

/// Texts of the dialog's controls of one type, in creation order.
QStringList texte(TemplateDialog& d, platform::DialogControlType typ)
{
    QStringList t;
    for (int id : d.ids())
        if (d.type(id) == typ)
            t << d.text(id).trimmed();
    return t;
}

/// Whether any control (group boxes included) has the text, blanks aside.
bool hat(TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.text(id).trimmed() == text.trimmed())
            return true;
    return false;
}

/// Whether any control's text starts with `text`, blanks aside.
bool enthaelt(TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.text(id).trimmed().startsWith(text))
            return true;
    return false;
}

/// The fields of one row of the pens dialog, found from its two lists.
struct Stiftzeile {
    int breite, strichel, laenge, art, groesse, pfeile, striche;
};
Stiftzeile zeile(TemplateDialog& d, int stift)
{
    const int strichel = liste(d, 2 * stift - 1), art = liste(d, 2 * stift);
    return {strichel - 1, strichel, strichel + 1, art, art + 1, art + 2, art + 3};
}

/// One pen as the dialog's row shows it.
struct Stiftwerte {
    float breite;
    quint8 r, g, b;
    qint32 art;      ///< dash kind
    float laenge;    ///< dash length
    qint32 linie;    ///< line kind 0..14
    float rmag;      ///< tenths of a millimetre
    qint32 pfeile;   ///< 5/6
    qint32 striche;  ///< 5/6
};

void setzen(tmincad& e, int i, const Stiftwerte& w)
{
    e.stifte[size_t(i)].penwidth = w.breite;
    e.stifte[size_t(i)].r = w.r;
    e.stifte[size_t(i)].g = w.g;
    e.stifte[size_t(i)].b = w.b;
    e.aktartstrichel[size_t(i)] = w.art;
    e.aktstrichellaenge[size_t(i)] = w.laenge;
    qint32 bits = 0;
    setlinienart(bits, w.linie);
    if (w.linie >= 1 && w.linie <= 5) {
        setmitmasspfeilen(bits, w.pfeile);
        setmitmassstrichen(bits, w.striche);
    }
    e.aktmybits1[size_t(i)] = bits;
    e.aktrmag[size_t(i)] = w.rmag;
}

/// Every pen value of the editor, one line a pen.
QStringList stiftzeilen(const tmincad& e)
{
    QStringList z;
    for (int i = 1; i <= kMincadStifte; ++i) {
        const rstifttype_ext& p = e.stifte[size_t(i)];
        z << QStringLiteral("%1: %2 %3/%4/%5 art %6 l %7 bits %8 rmag %9")
                 .arg(i)
                 .arg(double(p.penwidth), 0, 'f', 3)
                 .arg(p.r)
                 .arg(p.g)
                 .arg(p.b)
                 .arg(e.aktartstrichel[size_t(i)])
                 .arg(double(e.aktstrichellaenge[size_t(i)]), 0, 'f', 3)
                 .arg(e.aktmybits1[size_t(i)])
                 .arg(double(e.aktrmag[size_t(i)]), 0, 'f', 3);
    }
    z << QStringLiteral("aktuell %1").arg(e.aktstift);
    return z;
}

class CadEinstPruef : public EditorTest
{
  protected:
    void nachdemeditor() override
    {
        e = mincad;
        ordner = platform::newTestFolder() + QLatin1Char('/');
        namenvorher = ebenennamen;
        versionvorher = mincadversion;
        suchenvorher = grafikdateiensuchen;
        ebenenvorher = {zeichenebene, auswahlebene};
    }
    void TearDown() override
    {
        ebenennamen = namenvorher;
        mincadversion = versionvorher;
        grafikdateiensuchen = suchenvorher;
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        EditorTest::TearDown();
    }

    /// Hides the editor and shows it again in layer version `v`.
    void version(qint32 v)
    {
        befehlausfuehren(406);
        ASSERT_FALSE(e->aktiv());
        mincadversion = v;
        befehlausfuehren(406);
        ASSERT_TRUE(e->aktiv());
    }
    bool gedrueckt(int id) { return e->werkzeugfenster()->fenster().buttonInverted(id); }
    static QString status(int teil) { return statusbar && teil > 0 ? statusbar->holetext(teil) : QString(); }

    tmincad* e = nullptr;
    QString ordner;

  private:
    std::array<QString, kMincadEbenen + 1> namenvorher{};
    qint32 versionvorher = 3, suchenvorher = 5;
    std::array<qint32, 2> ebenenvorher{};
};

} // namespace

// The pens dialog -----------------------------------------------------------------

// Each row opens with its pen's width (two decimals), dash kind, dash
// length (one decimal), line kind, size in millimetres and the dimension
// boxes; the list below names the current pen. The frames and actions of
// version 3 are there.
TEST_F(CadEinstPruef, PensDialogOpensWithEachPensValues)
{
    const Stiftwerte w[] = {{},
                            {0.25f, 11, 22, 33, 1, 3.5f, 0, 40, 5, 5},
                            {0.7f, 44, 55, 66, 2, 1.5f, 2, 35, 6, 5},
                            {1.2f, 77, 88, 99, 3, 0.5f, 9, 60, 5, 5}};
    for (int i = 1; i <= kMincadStifte; ++i)
        setzen(*e, i, w[i]);
    knopf(135); // nothing selected: pen 2 becomes current
    ASSERT_EQ(e->aktstift, 2);
    const QStringList vorher = stiftzeilen(*e);
    verlassen(QStringLiteral("Stifte ändern"), Weg::Abbruch, [&](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Stifte ändern"));
        const char* breite[] = {"", "0.25", "0.70", "1.20"};
        const char* laenge[] = {"", "3.5", "1.5", "0.5"};
        const char* groesse[] = {"", "4.0", "3.5", "6.0"};
        for (int i = 1; i <= kMincadStifte; ++i) {
            SCOPED_TRACE(i);
            const Stiftzeile z = zeile(d, i);
            EXPECT_EQ(d.text(z.breite).trimmed(), QString::fromUtf8(breite[i]));
            EXPECT_EQ(d.currentIndex(z.strichel), w[i].art);
            EXPECT_EQ(d.itemText(z.strichel, 0), QStringLiteral("durchgezogen"));
            EXPECT_EQ(d.itemText(z.strichel, 3), QStringLiteral("punktiert"));
            EXPECT_EQ(d.text(z.laenge).trimmed(), QString::fromUtf8(laenge[i]));
            EXPECT_EQ(d.currentIndex(z.art), w[i].linie);
            EXPECT_EQ(d.itemCount(z.art), 15);
            EXPECT_EQ(d.itemText(z.art, 12), QStringLiteral("\"Graslinie\""));
            EXPECT_EQ(d.itemText(z.art, 14), QStringLiteral("GW-Symbol"));
            EXPECT_EQ(d.text(z.groesse).trimmed(), QString::fromUtf8(groesse[i]));
        }
        // Pen 2 is a dimension line without arrows, with ticks.
        EXPECT_FALSE(d.isChecked(zeile(d, 2).pfeile));
        EXPECT_TRUE(d.isChecked(zeile(d, 2).striche));
        const int aktuell = liste(d, 7);
        ASSERT_EQ(d.itemCount(aktuell), 3);
        EXPECT_EQ(d.itemText(aktuell, 0).trimmed(), QStringLiteral("Stift 1"));
        EXPECT_EQ(d.itemText(aktuell, 2).trimmed(), QStringLiteral("Stift 3"));
        EXPECT_EQ(d.currentIndex(aktuell), 1);
        for (const char* t : {"Farbe", "Nr.", "Strichelung", "Art", "Stifte", "Aktuellen Stift setzen", "Aktionen",
                              "&Laden", "&Speichern", "&OK", "&Abbruch"})
            EXPECT_TRUE(hat(d, QString::fromUtf8(t))) << t;
        // Two-line captions: the unit or the second word below.
        for (const char* t : {"Breite", "Länge", "Größe", "Maß-"})
            EXPECT_TRUE(enthaelt(d, QString::fromUtf8(t))) << t;
        for (const char* t : {"1", "2", "3"})
            EXPECT_NE(antwort::knopf(d, QString::fromUtf8(t)), 0) << "colour button " << t;
    });
    knopf(137);
    EXPECT_EQ(stiftzeilen(*e), vorher);
}

// Choosing each line kind in turn enables the size for every kind but the
// normal line and the two dimension boxes for the dimension lines only;
// leaving the dialog afterwards keeps the pen.
TEST_F(CadEinstPruef, PensDialogFieldsFollowTheLineKindClickByClick)
{
    const QStringList vorher = stiftzeilen(*e);
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        verlassen(QStringLiteral("Stifte ändern"), weg, [](TemplateDialog& d) {
            const Stiftzeile z = zeile(d, 3);
            ASSERT_EQ(d.currentIndex(z.art), 0);
            EXPECT_FALSE(d.isEnabled(z.groesse));
            EXPECT_FALSE(d.isEnabled(z.pfeile));
            EXPECT_FALSE(d.isEnabled(z.striche));
            for (int k : {5, 6, 1, 14, 9, 2, 0, 3, 13, 4, 12, 7, 11, 8, 10, 0}) {
                SCOPED_TRACE(k);
                EXPECT_TRUE(d.selectItem(z.art, k));
                EXPECT_EQ(d.isEnabled(z.groesse), k >= 1);
                EXPECT_EQ(d.isEnabled(z.pfeile), k >= 1 && k <= 5);
                EXPECT_EQ(d.isEnabled(z.striche), k >= 1 && k <= 5);
                // The other rows do not follow.
                EXPECT_FALSE(d.isEnabled(zeile(d, 2).groesse));
            }
            d.selectItem(z.art, 3);
            d.typeText(z.groesse, QStringLiteral("7.5"));
        });
        knopf(137);
        EXPECT_EQ(stiftzeilen(*e), vorher);
    }
}

// OK stores the rows; the next opening shows what was stored, formatted as
// at the first opening. Escape after changing every row shows the stored
// values again next time.
TEST_F(CadEinstPruef, PensDialogShowsWhatOkStoredAndNotWhatEscapeDropped)
{
    druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const Stiftzeile z = zeile(d, 2);
        d.typeText(z.breite, QStringLiteral("0.9"));
        d.selectItem(z.strichel, 3);
        d.typeText(z.laenge, QStringLiteral("2.25"));
        d.selectItem(z.art, 2); // "Maßlinie 2 Stellen"
        d.typeText(z.groesse, QStringLiteral("2.5"));
        if (d.isChecked(z.pfeile))
            d.click(z.pfeile);
        if (!d.isChecked(z.striche))
            d.click(z.striche);
        d.selectItem(liste(d, 7), 2);
    });
    knopf(137);
    EXPECT_FLOAT_EQ(e->stifte[2].penwidth, 0.9f);
    EXPECT_EQ(e->aktartstrichel[2], 3);
    EXPECT_FLOAT_EQ(e->aktrmag[2], 25.0f);
    EXPECT_EQ(getlinienart(e->aktmybits1[2]), 2);
    EXPECT_EQ(getmitmasspfeilen(e->aktmybits1[2]), 6);
    EXPECT_EQ(getmitmassstrichen(e->aktmybits1[2]), 5);
    EXPECT_EQ(e->aktstift, 3);
    EXPECT_TRUE(gedrueckt(136));
    const QStringList gespeichert = stiftzeilen(*e);

    auto pruefen = [](TemplateDialog& d) {
        const Stiftzeile z = zeile(d, 2);
        EXPECT_EQ(d.text(z.breite).trimmed(), QStringLiteral("0.90"));
        EXPECT_EQ(d.currentIndex(z.strichel), 3);
        EXPECT_EQ(d.text(z.laenge).trimmed(), QStringLiteral("2.3")) << "one decimal";
        EXPECT_EQ(d.currentIndex(z.art), 2);
        EXPECT_EQ(d.text(z.groesse).trimmed(), QStringLiteral("2.5"));
        EXPECT_TRUE(d.isEnabled(z.pfeile));
        EXPECT_FALSE(d.isChecked(z.pfeile));
        EXPECT_TRUE(d.isChecked(z.striche));
        EXPECT_EQ(d.currentIndex(liste(d, 7)), 2);
    };
    verlassen(QStringLiteral("Stifte ändern"), Weg::Escape, [&](TemplateDialog& d) {
        pruefen(d);
        for (int i = 1; i <= kMincadStifte; ++i) {
            const Stiftzeile z = zeile(d, i);
            d.typeText(z.breite, QStringLiteral("3.00"));
            d.selectItem(z.strichel, 1);
            d.typeText(z.laenge, QStringLiteral("9.0"));
            d.selectItem(z.art, 10);
            d.typeText(z.groesse, QStringLiteral("1.0"));
        }
        d.selectItem(liste(d, 7), 0);
    });
    knopf(137);
    EXPECT_EQ(stiftzeilen(*e), gespeichert);
    EXPECT_TRUE(gedrueckt(136));
    verlassen(QStringLiteral("Stifte ändern"), Weg::Abbruch, pruefen);
    knopf(137);
    EXPECT_EQ(stiftzeilen(*e), gespeichert);
}

// In layer version 1 the dialog has no list of the current pen and no
// actions; OK keeps the current pen.
TEST_F(CadEinstPruef, PensDialogOfVersionOneHasNoCurrentPenAndNoActions)
{
    version(1);
    knopf(135);
    ASSERT_EQ(e->aktstift, 2);
    druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        int listen = 0;
        for (int id : d.ids())
            listen += d.type(id) == platform::DialogControlType::DropDownList;
        EXPECT_EQ(listen, 6) << "two lists a row";
        for (const char* t : {"Aktuellen Stift setzen", "Aktionen", "&Laden", "&Speichern"})
            EXPECT_FALSE(hat(d, QString::fromUtf8(t))) << t;
        d.typeText(zeile(d, 1).breite, QStringLiteral("0.45"));
    });
    knopf(137);
    EXPECT_FLOAT_EQ(e->stifte[1].penwidth, 0.45f);
    EXPECT_EQ(e->aktstift, 2);
    EXPECT_TRUE(gedrueckt(135));
}

// The pen buttons with a selection ----------------------------------------------------

// Texts alone have a colour but no width: the colour box opens ticked, the
// width box unticked with its edit disabled, and the edit follows its box
// click by click. Leaving the dialog changes no object and no pen.
TEST_F(CadEinstPruef, PenButtonWithTextsOffersTheColourOnlyAndCancelKeepsThePen)
{
    const qint32 t1 = text(20, 20, QStringLiteral("A")), t2 = text(40, 20, QStringLiteral("B"));
    objekt(t1).texte->ro = 200;
    ASSERT_EQ(e->aktstift, 1);
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        auswaehlen({t1, t2});
        verlassen(QStringLiteral("Farbe und Linien für selektierte Objekte"), weg, [](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Farbe und Linien für selektierte Objekte"));
            const int farbbox = steuerung(d, QStringLiteral("ä&ndern"), 1);
            const int breitebox = steuerung(d, QStringLiteral("ä&ndern"), 2);
            const int breite = breitebox - 1;
            EXPECT_TRUE(d.isChecked(farbbox));
            EXPECT_FALSE(d.isChecked(breitebox));
            EXPECT_EQ(d.type(breite), platform::DialogControlType::Edit);
            EXPECT_FALSE(d.isEnabled(breite));
            EXPECT_TRUE(hat(d, QStringLiteral("Neue Breite [mm]")));
            EXPECT_NE(antwort::knopf(d, QStringLiteral("Neue &Farbe")), 0);
            d.click(breitebox);
            EXPECT_TRUE(d.isEnabled(breite));
            d.typeText(breite, QStringLiteral("0.80"));
            d.click(breitebox);
            EXPECT_FALSE(d.isEnabled(breite));
            d.click(breitebox);
            EXPECT_TRUE(d.isEnabled(breite));
            d.click(farbbox);
            EXPECT_FALSE(d.isChecked(farbbox));
        });
        knopf(136);
        EXPECT_EQ(e->aktstift, 1) << "Cancel keeps the pen";
        EXPECT_EQ(objekt(t1).texte->ro, 200);
        EXPECT_TRUE(e->objektesave);
    }
}

// After the pen dialog is left, pen 1 is still the current one: its button
// is the pressed one, not the button just clicked.
TEST_F(CadEinstPruef, PenButtonLeftWithCancelKeepsTheCurrentPensButtonPressed)
{
    const qint32 t = text(20, 20, QStringLiteral("A"));
    ASSERT_EQ(e->aktstift, 1);
    ASSERT_TRUE(gedrueckt(134));
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        auswaehlen({t});
        verlassen(QStringLiteral("Farbe und Linien für selektierte Objekte"), weg);
        knopf(136);
        QCoreApplication::processEvents();
        ASSERT_EQ(e->aktstift, 1);
        EXPECT_TRUE(gedrueckt(134));
        EXPECT_FALSE(gedrueckt(136));
    }
}

// A negative width is refused: the dialog comes again with the width 0 and
// the colour choice kept, and nothing is applied until OK. OK with only the
// width box applies the width to the lines and leaves every colour.
TEST_F(CadEinstPruef, PenButtonRefusesANegativeWidthAndAppliesOnlyTheTickedValue)
{
    const qint32 a = linie(10, 10, 60, 10), b = linie(10, 30, 60, 30), t = text(30, 50, QStringLiteral("T"));
    objekt(a).linie->penw = 0.3f;
    objekt(a).linie->myrgb = {1, 2, 3};
    objekt(b).linie->penw = 0.6f;
    objekt(b).linie->myrgb = {4, 5, 6};
    objekt(t).texte->ro = 7;
    auswaehlen({a, b, t});
    QString zweitebreite;
    bool farbeangehakt = true, breiteangehakt = false;
    druecken(QStringLiteral("Farbe und Linien für selektierte Objekte"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int farbbox = steuerung(d, QStringLiteral("ä&ndern"), 1);
        const int breitebox = steuerung(d, QStringLiteral("ä&ndern"), 2);
        EXPECT_TRUE(d.isChecked(farbbox));
        EXPECT_TRUE(d.isChecked(breitebox));
        EXPECT_TRUE(d.isEnabled(breitebox - 1));
        d.click(farbbox);
        d.typeText(breitebox - 1, QStringLiteral("-1.5"));
    });
    druecken(QStringLiteral("Farbe und Linien für selektierte Objekte"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        const int breitebox = steuerung(d, QStringLiteral("ä&ndern"), 2);
        zweitebreite = d.text(breitebox - 1).trimmed();
        farbeangehakt = d.isChecked(steuerung(d, QStringLiteral("ä&ndern"), 1));
        breiteangehakt = d.isChecked(breitebox);
        // Nothing applied yet.
        EXPECT_FLOAT_EQ(objekt(0).linie->penw, 0.3f);
        d.typeText(breitebox - 1, QStringLiteral("1.25"));
    });
    knopf(135);
    EXPECT_EQ(zweitebreite, QStringLiteral("0.00"));
    EXPECT_FALSE(farbeangehakt) << "the colour box as the user left it";
    EXPECT_TRUE(breiteangehakt);
    EXPECT_FLOAT_EQ(objekt(a).linie->penw, 1.25f);
    EXPECT_FLOAT_EQ(objekt(b).linie->penw, 1.25f);
    EXPECT_EQ(objekt(a).linie->myrgb.r, 1);
    EXPECT_EQ(objekt(b).linie->myrgb.b, 6);
    EXPECT_EQ(objekt(t).texte->ro, 7);
    EXPECT_EQ(e->aktstift, 2);
    EXPECT_TRUE(gedrueckt(135));
    EXPECT_FALSE(e->objektesave);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    for (qint32 i : {a, b, t})
        EXPECT_EQ(objekt(i).janein, 0) << i;
}

// The colour from the colour dialog goes to lines and texts, the width to
// the lines; the dialog shown again after the colour keeps the width typed.
TEST_F(CadEinstPruef, PenButtonColourGoesToLinesAndTexts)
{
    const qint32 a = linie(10, 10, 60, 10), t = text(30, 50, QStringLiteral("T"));
    objekt(a).linie->penw = 0.3f;
    auswaehlen({a, t});
    druecken(QStringLiteral("Farbe und Linien für selektierte Objekte"), QStringLiteral("Neue &Farbe"),
             [](TemplateDialog& d) { d.typeText(steuerung(d, QStringLiteral("ä&ndern"), 2) - 1, QStringLiteral("0.45")); });
    farbe(0x102030);
    druecken(QStringLiteral("Farbe und Linien für selektierte Objekte"), QStringLiteral("&OK"));
    knopf(136);
    EXPECT_EQ(objekt(a).linie->myrgb.r, 0x10);
    EXPECT_EQ(objekt(a).linie->myrgb.g, 0x20);
    EXPECT_EQ(objekt(a).linie->myrgb.b, 0x30);
    EXPECT_EQ(objekt(t).texte->ro, 0x10);
    EXPECT_EQ(objekt(t).texte->bl, 0x30);
    EXPECT_FLOAT_EQ(objekt(a).linie->penw, 0.45f);
    EXPECT_EQ(e->aktstift, 3);
}

// The grid dialog ----------------------------------------------------------------------

// The dialog opens with the box as stored and both spacings with three
// decimals behind the unit texts; both edits follow the box click by click.
// Leaving it gives false and changes nothing; OK gives true, and the next
// opening shows what was stored.
TEST_F(CadEinstPruef, GridDialogFieldsFollowTheBoxAndShowWhatOkStored)
{
    ASSERT_EQ(e->mitraster, 6);
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        verlassen(QStringLiteral("Raster einstellen"), weg, [](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Raster einstellen"));
            const int box = steuerung(d, QStringLiteral("Raster &verwenden"));
            const int x = steuerung(d, QStringLiteral("x [m]")) + 1, y = steuerung(d, QStringLiteral("y [m]")) + 1;
            EXPECT_FALSE(d.isChecked(box));
            EXPECT_EQ(d.text(x).trimmed(), QStringLiteral("2.000"));
            EXPECT_EQ(d.text(y).trimmed(), QStringLiteral("2.000"));
            EXPECT_FALSE(d.isEnabled(x));
            EXPECT_FALSE(d.isEnabled(y));
            d.click(box);
            EXPECT_TRUE(d.isEnabled(x));
            EXPECT_TRUE(d.isEnabled(y));
            d.typeText(x, QStringLiteral("5"));
            d.click(box);
            EXPECT_FALSE(d.isEnabled(x));
            EXPECT_FALSE(d.isEnabled(y));
            d.click(box);
        });
        EXPECT_FALSE(e->rastereinstellen());
        EXPECT_EQ(e->mitraster, 6);
        EXPECT_DOUBLE_EQ(e->xraster, 2.0);
        EXPECT_DOUBLE_EQ(e->yraster, 2.0);
    }

    druecken(QStringLiteral("Raster einstellen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Raster &verwenden")));
        d.typeText(steuerung(d, QStringLiteral("x [m]")) + 1, QStringLiteral("0"));
        d.typeText(steuerung(d, QStringLiteral("y [m]")) + 1, QStringLiteral("2.5"));
    });
    EXPECT_TRUE(e->rastereinstellen());
    EXPECT_EQ(e->mitraster, 5);
    EXPECT_DOUBLE_EQ(e->xraster, 0.1);
    EXPECT_DOUBLE_EQ(e->yraster, 2.5);

    // Typed, then switched off: OK stores the box off; the disabled edits
    // are not read.
    druecken(QStringLiteral("Raster einstellen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int box = steuerung(d, QStringLiteral("Raster &verwenden"));
        EXPECT_TRUE(d.isChecked(box));
        EXPECT_EQ(d.text(steuerung(d, QStringLiteral("x [m]")) + 1).trimmed(), QStringLiteral("0.100"));
        EXPECT_EQ(d.text(steuerung(d, QStringLiteral("y [m]")) + 1).trimmed(), QStringLiteral("2.500"));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("y [m]")) + 1));
        d.typeText(steuerung(d, QStringLiteral("x [m]")) + 1, QStringLiteral("-0.5"));
        d.typeText(steuerung(d, QStringLiteral("y [m]")) + 1, QStringLiteral("4"));
        d.click(box);
    });
    knopf(127);
    EXPECT_EQ(e->mitraster, 6);
    EXPECT_DOUBLE_EQ(e->xraster, 0.1);
    EXPECT_DOUBLE_EQ(e->yraster, 2.5);
}

// With x shown as a date the x label carries its unit text "[-]".
TEST_F(CadEinstPruef, GridDialogLabelsCarryTheUnitTexts)
{
    e->setze_x_datum();
    EXPECT_EQ(e->x_als_datum, 5);
    verlassen(QStringLiteral("Raster einstellen"), Weg::Escape, [](TemplateDialog& d) {
        EXPECT_TRUE(hat(d, QStringLiteral("x [-]")));
        EXPECT_TRUE(hat(d, QStringLiteral("y [m]")));
        EXPECT_FALSE(hat(d, QStringLiteral("x [m]")));
    });
    knopf(127);
}

// The tool window's settings ------------------------------------------------------------

// Version 3 opens with the twenty layer names, 1 to 10 in a first and 11
// to 20 in a second column, and the column count; the next opening after
// OK shows the names and columns stored.
TEST_F(CadEinstPruef, SettingsDialogOpensWithTheNamesInTwoColumnsAndShowsWhatOkStored)
{
    ebenennamen[5] = QStringLiteral("Bestand");
    ebenennamen[17] = QStringLiteral("Leitungen");
    druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Einstellungen"));
        for (int n = 1; n <= kMincadEbenen; ++n) {
            const int edit = steuerung(d, QString::number(n)) + 1;
            ASSERT_EQ(d.type(edit), platform::DialogControlType::Edit) << n;
            const QString erwartet = n == 5 ? QStringLiteral("Bestand")
                                     : n == 17 ? QStringLiteral("Leitungen")
                                               : QStringLiteral("Ebene %1").arg(n);
            EXPECT_EQ(d.text(edit).trimmed(), erwartet) << n;
            if (n > 10) {
                const int links = steuerung(d, QString::number(n - 10)) + 1;
                EXPECT_GT(d.rect(edit).x, d.rect(links).x) << n;
                EXPECT_EQ(d.rect(edit).y, d.rect(links).y) << n;
            }
        }
        EXPECT_EQ(d.text(steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1).trimmed(), QStringLiteral("3"));
        for (const char* t : {"Nr", "Bezeichnung", "Ebenenbezeichnungen", "Bezeichnungen laden",
                              "Bezeichnungen speichern", "Einstellungen: Symbole"})
            EXPECT_TRUE(hat(d, QString::fromUtf8(t))) << t;
        d.typeText(steuerung(d, QStringLiteral("20")) + 1, QStringLiteral("Gründung"));
        d.typeText(steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1, QStringLiteral("5"));
    });
    knopf(139);
    QCoreApplication::processEvents();
    EXPECT_EQ(ebenennamen[20], QStringLiteral("Gründung"));
    EXPECT_EQ(e->spalten, 5);
    ASSERT_NE(e->werkzeugfenster(), nullptr);
    EXPECT_EQ(e->werkzeugfenster()->spalten(), 5);

    verlassen(QStringLiteral("Einstellungen"), Weg::Escape, [](TemplateDialog& d) {
        EXPECT_EQ(d.text(steuerung(d, QStringLiteral("20")) + 1).trimmed(), QStringLiteral("Gründung"));
        EXPECT_EQ(d.text(steuerung(d, QStringLiteral("5")) + 1).trimmed(), QStringLiteral("Bestand"));
        EXPECT_EQ(d.text(steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1).trimmed(), QStringLiteral("5"));
    });
    knopf(139);
}

// One empty name is named with "Ebene" and its number; the dialog comes
// again with everything else the user typed, and the names stay as they
// were until an OK without empty names.
TEST_F(CadEinstPruef, SettingsDialogRefusesOneEmptyNameAndKeepsWhatWasTyped)
{
    QString fehler;
    QString gezeigt[3];
    std::array<QString, kMincadEbenen + 1> waehrend{};
    druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(steuerung(d, QStringLiteral("3")) + 1, QStringLiteral("Neu"));
        d.typeText(steuerung(d, QStringLiteral("7")) + 1, QStringLiteral("   "));
    });
    antwort::meldung(&fehler, 1);
    druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        gezeigt[0] = d.text(steuerung(d, QStringLiteral("3")) + 1).trimmed();
        gezeigt[1] = d.text(steuerung(d, QStringLiteral("7")) + 1).trimmed();
        gezeigt[2] = d.text(steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1).trimmed();
        waehrend = ebenennamen;
        d.typeText(steuerung(d, QStringLiteral("7")) + 1, QStringLiteral("Sieben"));
    });
    knopf(139);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Bezeichnung ist leer!"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("Ebene: 7"))) << fehler.toStdString();
    EXPECT_FALSE(fehler.contains(QStringLiteral("Ebenen"))) << fehler.toStdString();
    EXPECT_EQ(gezeigt[0], QStringLiteral("Neu"));
    EXPECT_TRUE(gezeigt[1].isEmpty()) << gezeigt[1].toStdString();
    EXPECT_EQ(gezeigt[2], QStringLiteral("3"));
    EXPECT_EQ(ebenennamen[3], QStringLiteral("Neu"));
    EXPECT_EQ(ebenennamen[7], QStringLiteral("Sieben"));
    EXPECT_EQ(ebenennamen[8], QStringLiteral("Ebene 8"));
}

// After OK the layer text in the status bar names the drawing layer by its
// new name.
TEST_F(CadEinstPruef, SettingsDialogOkShowsTheNewLayerNameInTheStatusBar)
{
    if (mincadstatusfeld <= 0)
        GTEST_SKIP() << "no status-bar part for the layers";
    e->aktu_zeichenebene = zeichenebene = 1;
    e->aktu_auswahlebene = auswahlebene = 0;
    druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(steuerung(d, QStringLiteral("1")) + 1, QStringLiteral("Bestand"));
    });
    knopf(139);
    EXPECT_EQ(status(mincadstatusfeld), QStringLiteral("Ebenen: Bestand / Alle "))
        << status(mincadstatusfeld).toStdString();
}

// Before version 3 the dialog has no layer names: for a host window it is
// "Symbole" with the column count alone, otherwise "Einstellungen" with the
// column count alone. OK with new columns rebuilds the buttons; leaving it
// keeps the columns.
TEST_F(CadEinstPruef, SettingsDialogBeforeVersionThreeHasTheColumnsOnly)
{
    const struct {
        qint32 version;
        bool host;
        const char* titel;
    } faelle[] = {{2, true, "Symbole"}, {1, true, "Symbole"}, {2, false, "Einstellungen"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.titel) + " " + std::to_string(f.version));
        e->spalten = 3;
        version(f.version);
        e->arbeitefuerVRDmincad = f.host;
        verlassen(QString::fromUtf8(f.titel), Weg::Escape, [&](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QString::fromUtf8(f.titel));
            EXPECT_FALSE(hat(d, QStringLiteral("Bezeichnungen laden")));
            EXPECT_FALSE(hat(d, QStringLiteral("Ebene 1")));
            const int spalten = steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1;
            EXPECT_EQ(d.text(spalten).trimmed(), QStringLiteral("3"));
            d.typeText(spalten, QStringLiteral("6"));
        });
        knopf(139);
        QCoreApplication::processEvents();
        EXPECT_EQ(e->spalten, 3);
        ASSERT_NE(e->werkzeugfenster(), nullptr);
        EXPECT_EQ(e->werkzeugfenster()->spalten(), 3);

        druecken(QString::fromUtf8(f.titel), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.typeText(steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1, QStringLiteral("4"));
        });
        knopf(139);
        QCoreApplication::processEvents();
        EXPECT_EQ(e->spalten, 4);
        ASSERT_NE(e->werkzeugfenster(), nullptr);
        EXPECT_EQ(e->werkzeugfenster()->spalten(), 4);
        e->arbeitefuerVRDmincad = false;
    }
}

// A host window in version 3 gets the full dialog with the layer names.
TEST_F(CadEinstPruef, SettingsDialogForAHostInVersionThreeKeepsTheLayerNames)
{
    e->arbeitefuerVRDmincad = true;
    verlassen(QStringLiteral("Einstellungen"), Weg::Abbruch, [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Einstellungen"));
        EXPECT_TRUE(hat(d, QStringLiteral("Bezeichnungen laden")));
        EXPECT_EQ(d.text(steuerung(d, QStringLiteral("1")) + 1).trimmed(), QStringLiteral("Ebene 1"));
    });
    knopf(139);
    e->arbeitefuerVRDmincad = false;
}

// Character sets ----------------------------------------------------------------------

// Without a selection of texts the dialog sets the current set and offers
// "&neu laden" while a slot is free; with all slots taken it is disabled.
// A selection of lines only counts as none. Cancel changes nothing.
TEST_F(CadEinstPruef, CharacterSetDialogLabelAndNewLoadFollowTheSelectionAndFreeSlots)
{
    const qint32 l = linie(10, 10, 50, 10);
    auswaehlen({l});
    e->aktchsetnr = 1;
    verlassen(QStringLiteral("Zeichensätze"), Weg::Abbruch, [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Zeichensätze"));
        EXPECT_TRUE(hat(d, QStringLiteral("Aktueller Zeichensatz:")));
        EXPECT_FALSE(hat(d, QStringLiteral("Neuer Zeichensatz für sel. Objekte:")));
        const int neu = antwort::knopf(d, QStringLiteral("&neu laden"));
        ASSERT_NE(neu, 0);
        EXPECT_TRUE(d.isEnabled(neu));
        EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QStringLiteral("&loschen"))));
        EXPECT_EQ(d.currentIndex(liste(d)), 0);
        d.selectItem(liste(d), d.itemCount(liste(d)) - 1);
    });
    knopf(122);
    EXPECT_EQ(e->aktchsetnr, 1);

    // Every slot 2..25 taken: nothing more can be loaded.
    std::vector<std::unique_ptr<objektdialogtest::Schriftslot>> belegt;
    for (qint32 s = 2; s < kZeichensatzAnzahl; ++s)
        if (!(zeichensatz(s) && zeichensatz(s)->charsetgeladen))
            belegt.push_back(std::make_unique<objektdialogtest::Schriftslot>(s, QStringLiteral("VOLL%1.STZ").arg(s), std::nullopt));
    verlassen(QStringLiteral("Zeichensätze"), Weg::Escape, [](TemplateDialog& d) {
        const int neu = antwort::knopf(d, QStringLiteral("&neu laden"));
        ASSERT_NE(neu, 0);
        EXPECT_FALSE(d.isEnabled(neu));
        EXPECT_EQ(d.itemCount(liste(d)), kZeichensatzAnzahl - 1);
    });
    knopf(122);

    // Texts in the selection: the dialog is for them.
    const qint32 t = text(30, 30, QStringLiteral("T"));
    auswaehlen({l, t});
    druecken(QStringLiteral("Zeichensätze"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(hat(d, QStringLiteral("Neuer Zeichensatz für sel. Objekte:")));
        EXPECT_FALSE(hat(d, QStringLiteral("Aktueller Zeichensatz:")));
        EXPECT_EQ(antwort::knopf(d, QStringLiteral("&neu laden")), 0);
        EXPECT_EQ(antwort::knopf(d, QStringLiteral("&loschen")), 0);
        d.selectItem(liste(d), 0);
    });
    objekt(t).texte->chsetnr = 9;
    knopf(122);
    EXPECT_EQ(objekt(t).texte->chsetnr, 1);
    EXPECT_EQ(e->aktchsetnr, 1);
}

// "Vektor" loads a stroke font file into the first free slot; it is listed
// with its file name and can be made current. Deleting it answered "nein"
// keeps it.
TEST_F(CadEinstPruef, CharacterSetDialogLoadsAStrokeFontIntoTheFirstFreeSlot)
{
    qint32 frei = -1;
    for (qint32 s = 2; s < kZeichensatzAnzahl && frei < 0; ++s)
        if (!(zeichensatz(s) && zeichensatz(s)->charsetgeladen))
            frei = s;
    ASSERT_GE(frei, 2);
    const QString datei = ordner + QStringLiteral("ZWEITE.STZ");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/data/STANDARD.STZ"), datei));
    QString frage, art;
    QStringList eintraege;
    druecken(QStringLiteral("Zeichensätze"), QStringLiteral("&neu laden"));
    antwort::meldung(&art, 2); // "Vektor"
    antwort::dateiwaehlen(datei);
    druecken(QStringLiteral("Zeichensätze"), QStringLiteral("&loschen"), [&](TemplateDialog& d) {
        const int l = liste(d);
        int neu = -1;
        for (int i = 0; i < d.itemCount(l); ++i) {
            eintraege << d.itemText(l, i);
            if (d.itemText(l, i).contains(QStringLiteral("ZWEITE.STZ"), Qt::CaseInsensitive))
                neu = i;
        }
        ASSERT_GE(neu, 2) << eintraege.join(u'|').toStdString();
        d.selectItem(l, neu);
    });
    antwort::meldung(&frage, 2); // "nein"
    druecken(QStringLiteral("Zeichensätze"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int l = liste(d);
        for (int i = 0; i < d.itemCount(l); ++i)
            if (d.itemText(l, i).contains(QStringLiteral("ZWEITE.STZ"), Qt::CaseInsensitive))
                d.selectItem(l, i);
    });
    knopf(122);
    EXPECT_TRUE(art.contains(QStringLiteral("Welche Art Zeichensatz laden ?"))) << art.toStdString();
    EXPECT_TRUE(frage.contains(QStringLiteral("Zeichensatz löschen ?"))) << frage.toStdString();
    ASSERT_TRUE(zeichensatz(frei) && zeichensatz(frei)->charsetgeladen);
    EXPECT_EQ(e->aktchsetnr, frei);
}

// New picture coordinates -----------------------------------------------------------------

// The question opens with both boxes ticked. Without "Weiterhin abfragen"
// the next change adapts without asking; without adapting nothing changes.
// A slanted text takes the factor of its direction.
TEST_F(CadEinstPruef, NewCoordinatesQuestionStoresItsTwoBoxes)
{
    const qint32 schraeg = text(30, 30, QStringLiteral("S"));
    objekt(schraeg).texte->gross = 4;
    objekt(schraeg).texte->wink = 30;
    bool angehakt[2] = {false, false};
    e->getschriftgroessenanpassen(100, 100);
    druecken(QStringLiteral("Neue Bild-Koordinaten"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        angehakt[0] = d.isChecked(steuerung(d, QStringLiteral("Mini-CAD-Schriftgrößen anpassen")));
        angehakt[1] = d.isChecked(steuerung(d, QStringLiteral("Weiterhin abfragen")));
        d.click(steuerung(d, QStringLiteral("Weiterhin abfragen")));
    });
    e->schriftgroessenanpassen(200, 50, false);
    EXPECT_TRUE(angehakt[0] && angehakt[1]);
    const double w = 30 * M_PI / 180, fx = 0.5, fy = 2.0;
    const double f = std::sqrt(std::pow(std::cos(w) * fx, 2) + std::pow(std::sin(w) * fy, 2));
    EXPECT_NEAR(objekt(schraeg).texte->gross, 4 * f, 1e-5);
    EXPECT_EQ(e->neuebildkoordinatenabfragen, 6);
    EXPECT_EQ(e->MiniCADSchriftgroessenanpassen, 5);

    // No question now: the sizes follow at once.
    const float vorher = objekt(schraeg).texte->gross;
    e->getschriftgroessenanpassen(200, 50);
    e->schriftgroessenanpassen(200, 100, false);
    EXPECT_NEAR(objekt(schraeg).texte->gross, vorher * std::sqrt(std::pow(std::cos(w), 2) +
                                                                 std::pow(std::sin(w) * 0.5, 2)),
                1e-5);

    // Asking again, adapting switched off in the question: no change.
    e->neuebildkoordinatenabfragen = 5;
    const float jetzt = objekt(schraeg).texte->gross;
    e->getschriftgroessenanpassen(200, 100);
    druecken(QStringLiteral("Neue Bild-Koordinaten"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Mini-CAD-Schriftgrößen anpassen")));
    });
    e->schriftgroessenanpassen(50, 50, false);
    EXPECT_FLOAT_EQ(objekt(schraeg).texte->gross, jetzt);
    EXPECT_EQ(e->MiniCADSchriftgroessenanpassen, 6);
    EXPECT_EQ(e->neuebildkoordinatenabfragen, 5);

    // The next question opens with the boxes as stored; Escape changes nothing.
    e->getschriftgroessenanpassen(50, 50);
    verlassen(QStringLiteral("Neue Bild-Koordinaten"), Weg::Escape, [&](TemplateDialog& d) {
        angehakt[0] = d.isChecked(steuerung(d, QStringLiteral("Mini-CAD-Schriftgrößen anpassen")));
        angehakt[1] = d.isChecked(steuerung(d, QStringLiteral("Weiterhin abfragen")));
        d.click(steuerung(d, QStringLiteral("Mini-CAD-Schriftgrößen anpassen")));
    });
    e->schriftgroessenanpassen(100, 100, false);
    EXPECT_FALSE(angehakt[0]);
    EXPECT_TRUE(angehakt[1]);
    EXPECT_FLOAT_EQ(objekt(schraeg).texte->gross, jetzt);
    EXPECT_EQ(e->MiniCADSchriftgroessenanpassen, 6);
}

// A drawing without texts, or a change smaller than 1e-4, asks nothing.
TEST_F(CadEinstPruef, NewCoordinatesAskNothingWithoutTextsOrWithoutAChange)
{
    linie(0, 0, 10, 10);
    e->getschriftgroessenanpassen(100, 100);
    e->schriftgroessenanpassen(300, 300, false);
    const qint32 t = text(30, 30, QStringLiteral("T"));
    objekt(t).texte->gross = 4;
    e->getschriftgroessenanpassen(100, 100);
    e->schriftgroessenanpassen(100.005, 99.995, false);
    EXPECT_FLOAT_EQ(objekt(t).texte->gross, 4.0f);
}

// The information and settings box ------------------------------------------------------

namespace
{

/// What the box shows, in one comparable list.
struct Boxstand {
    bool bits[5];
    int koord, winkel;
    bool einfuegen, neuaufbau, suchen;
};

Boxstand gezeigt(TemplateDialog& d)
{
    Boxstand s{};
    const char* namen[] = {"&Objektname", "&x und y", "&dx und dy", "&Länge", "&Winkel"};
    for (int i = 0; i < 5; ++i)
        s.bits[i] = d.isChecked(steuerung(d, QString::fromUtf8(namen[i])));
    s.koord = d.currentIndex(objektdialogtest::auswahl(d, QStringLiteral("0"), 1));
    s.winkel = d.currentIndex(objektdialogtest::auswahl(d, QStringLiteral("0"), 2));
    s.einfuegen = d.isChecked(steuerung(d, QStringLiteral("Nach Einfügen Objekte etwas &verschieben")));
    s.neuaufbau = d.isChecked(steuerung(d, QStringLiteral("Nach Verschieben Bildschirm neu aufbauen")));
    s.suchen = d.isChecked(steuerung(d, QStringLiteral("Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen")));
    return s;
}

QString boxtext(const Boxstand& s)
{
    QString t;
    for (bool b : s.bits)
        t += b ? u'x' : u'-';
    return t + QStringLiteral(" %1 %2 %3%4%5").arg(s.koord).arg(s.winkel).arg(s.einfuegen).arg(s.neuaufbau).arg(s.suchen);
}

/// Changes every control of the box to the opposite of the defaults.
void allesumstellen(TemplateDialog& d)
{
    for (const char* k : {"&Objektname", "&x und y", "&dx und dy", "&Länge", "&Winkel"})
        d.click(steuerung(d, QString::fromUtf8(k)));
    d.selectItem(objektdialogtest::auswahl(d, QStringLiteral("0"), 1), 6);
    d.selectItem(objektdialogtest::auswahl(d, QStringLiteral("0"), 2), 4);
    d.click(steuerung(d, QStringLiteral("Nach Einfügen Objekte etwas &verschieben")));
    d.click(steuerung(d, QStringLiteral("Nach Verschieben Bildschirm neu aufbauen")));
    d.click(steuerung(d, QStringLiteral("Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen")));
}

QString werte(const tmincad& e)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(e.mitzusatzkoordangabe)
        .arg(e.anzkoordstellen)
        .arg(e.anzwinkstellen)
        .arg(e.einfuegenundverschieben)
        .arg(e.bildimmerneuaufbauen)
        .arg(grafikdateiensuchen);
}

} // namespace

// The box opens with the editor's values; Escape and "&Abbruch" after
// changing every control store nothing; OK stores everything, and the next
// opening shows it.
TEST_F(CadEinstPruef, SettingsBoxOpensWithTheValuesAndShowsWhatOkStored)
{
    grafikdateiensuchen = 5;
    const QString vorher = werte(*e);
    ASSERT_EQ(vorher, QStringLiteral("3 2 1 6 5 5"));
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        QString erst;
        verlassen(QStringLiteral("Version"), weg, [&](TemplateDialog& d) {
            erst = boxtext(gezeigt(d));
            EXPECT_EQ(d.itemCount(objektdialogtest::auswahl(d, QStringLiteral("0"), 1)), 7);
            EXPECT_EQ(d.itemText(objektdialogtest::auswahl(d, QStringLiteral("0"), 1), 6), QStringLiteral("6"));
            for (const char* t : {"Statusleiste mit:", "Anzahl Stellen (Koordinaten):", "Anzahl Stellen (Winkel):",
                                  "Einstellungen", "&Statistik"})
                EXPECT_TRUE(hat(d, QString::fromUtf8(t))) << t;
            allesumstellen(d);
        });
        knopf(141);
        EXPECT_EQ(erst, QStringLiteral("xx--- 2 1 011"));
        EXPECT_EQ(werte(*e), vorher);
    }

    druecken(QStringLiteral("Version"), QStringLiteral("&OK"), allesumstellen);
    knopf(141);
    EXPECT_EQ(werte(*e), QStringLiteral("28 6 4 5 6 6"));
    QString danach;
    verlassen(QStringLiteral("Version"), Weg::Escape, [&](TemplateDialog& d) { danach = boxtext(gezeigt(d)); });
    knopf(141);
    EXPECT_EQ(danach, QStringLiteral("--xxx 6 4 100"));
}

// "&Speichern" writes what the box shows; after other values are stored,
// "&Laden" brings back every one of them from the file.
TEST_F(CadEinstPruef, SettingsBoxRoundTripThroughTheSettingsFileKeepsEveryValue)
{
    grafikdateiensuchen = 5;
    const QString datei = ordner + QStringLiteral("box.vrd_mcd_ini");
    druecken(QStringLiteral("Version"), QStringLiteral("&Speichern"), allesumstellen);
    antwort::dateiwaehlen(datei);
    knopf(141);
    ASSERT_TRUE(QFile::exists(datei));
    const QString gespeichert = werte(*e);
    ASSERT_EQ(gespeichert, QStringLiteral("28 6 4 5 6 6"));

    // Back to other values through the box.
    druecken(QStringLiteral("Version"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("&Objektname")));
        d.click(steuerung(d, QStringLiteral("&Länge")));
        d.selectItem(objektdialogtest::auswahl(d, QStringLiteral("0"), 1), 0);
        d.selectItem(objektdialogtest::auswahl(d, QStringLiteral("0"), 2), 3);
        d.click(steuerung(d, QStringLiteral("Nach Einfügen Objekte etwas &verschieben")));
        d.click(steuerung(d, QStringLiteral("Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen")));
    });
    knopf(141);
    ASSERT_EQ(werte(*e), QStringLiteral("21 0 3 6 6 5"));

    druecken(QStringLiteral("Version"), QStringLiteral("&Laden"));
    antwort::dateiwaehlen(datei);
    knopf(141);
    EXPECT_EQ(werte(*e), gespeichert);

    // A cancelled file choice keeps the values.
    druecken(QStringLiteral("Version"), QStringLiteral("&Laden"));
    antwort::dateiwaehlen(QString());
    knopf(141);
    EXPECT_EQ(werte(*e), gespeichert);
}

// The statistics count every kind apart, deleted objects left out; the
// counts stand before their labels, one kind a line.
TEST_F(CadEinstPruef, StatisticsCountEachKind)
{
    cadtest::allearten(e->CObjektliste, QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"));
    // The drawing: 24 lines, 5 texts, a picture, 7 polygons, 7 curves, a
    // table and a diagram. One text and one curve are deleted.
    qint32 gesamt = 0, textzahl = 0, kurven = 0;
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i) {
        ++gesamt;
        if (objekt(i).art == tcollecart::cl_text_ && textzahl++ == 0)
            objekt(i).geloescht = true;
        if (objekt(i).art == tcollecart::cl_bezier_ && kurven++ == 0)
            objekt(i).geloescht = true;
    }
    ASSERT_EQ(gesamt, 46);
    QStringList zeilen;
    druecken(QStringLiteral("Version"), QStringLiteral("&Statistik"));
    druecken(QStringLiteral("Statistik"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Statistik"));
        zeilen = texte(d, platform::DialogControlType::Text);
    });
    knopf(141);
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("44 Objekte insgesamt"), QStringLiteral("24 Linien-Objekte"),
                                   QStringLiteral("4 Text-Objekte"), QStringLiteral("1 Grafik-Objekte"),
                                   QStringLiteral("7 Polygon-Objekte"), QStringLiteral("6 Bezier-Objekte"),
                                   QStringLiteral("1 Tabellen-Objekte"), QStringLiteral("1 Diagramm-Objekte")}))
        << zeilen.join(u'/').toStdString();
}
