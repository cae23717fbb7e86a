// Multi-level gauges as the user meets them: the gauge editor through
// command 307 with its dialogs answered, what the dialogs store, the limits
// and their "Zu viele" messages, bad values and cancelled dialogs, undo, the
// gauge section of the document file written and read back through the
// file commands, older and damaged gauge sections in a loaded document, and
// copy, paste and delete through the object clipboard.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "dialogs/diajobu.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/pegel.h"
#include "sep/blockzeilen.h"
#include "tests/profiles/logtest.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

using antwort::imDialog;
using logtest::LogTest;
using platform::TemplateDialog;

namespace
{

// The command numbers handed to befehlausfuehren. A dialog test queues its answers first and runs
// the command last: the dialogs open inside befehlausfuehren and take the queued answers in the
// order they were queued, so the queue has to mirror the sequence of dialogs exactly.
constexpr int kEditor = 307, kLaden = 102, kRueckgaengig = 201, kKopieren = 204, kEinfuegen = 205;

// The choice dialog "Mehrfachpegel".
constexpr int kMenueleiste = 1, kNeuer = 3;
/// The choice item of gauge i.
int wahl(int i) { return 3 + i; }
// The gauge menu.
constexpr int kGrunddaten = 1, kVerfuellung = 2, kFertig = 11, kLoeschen = 12, kDuplizieren = 13,
              kTextunter = 14;
// Casings count from 1 to 4, so their edit buttons are 3 to 6 and their check boxes (zeigen) 7 to
// 10. Both ranges lie between kVerfuellung (2) and kFertig (11); a fifth casing would collide with
// the check boxes.
int ausbauknopf(int k) { return 2 + k; }
int zeigen(int k) { return 6 + k; }
// The layer editor of one part.
constexpr int kKuerzel = 3, kTiefe = 6, kBreite = 8, kText = 10, kCode1 = 12, kCode2 = 13, kAbbruch = 14,
              kVorherige = 16, kNaechste = 17, kSchichtLoeschen = 18, kEinfuegen2 = 19, kSchichtFertig = 20;

// Converts a builder control number, counted from 1, to the id the template dialog knows: the
// depth field kTiefe = 6 is addressed as 106. Indices into mydiajobu->control stay without the
// 100.
int id(int n) { return 100 + n; }

/// The builder control following the one with this text (its field).
int feldnach(const QString& text) { return buildersteuerungerwartet(text) + 1; }

/// One step of the layer editor: the values typed (an empty text leaves
/// the field as shown), then button `knopf`.
void schicht(const QString& tiefe, const QString& breite, const QString& text, const QString& c1,
             const QString& c2, int knopf, QString* titel = nullptr)
{
    // The step is only queued here and runs when the editor opens its dialog, long after this call
    // has returned. The texts are therefore captured by value. `titel` is captured as a bare
    // pointer, so the caller's string must live until befehlausfuehren has returned.
    imDialog([=](TemplateDialog& w) {
        if (titel)
            *titel = w.title();
        // The test is for a null string, not an empty one: `{}` leaves the field as the editor
        // filled it, while QStringLiteral("") would be typed and clear it. The same holds for the
        // four fields below.
        if (!tiefe.isNull())
            w.setText(id(kTiefe), tiefe);
        if (!breite.isNull())
            w.setText(id(kBreite), breite);
        if (!text.isNull())
            w.setText(id(kText), text);
        if (!c1.isNull())
            w.setText(id(kCode1), c1);
        if (!c2.isNull())
            w.setText(id(kCode2), c2);
        // The press comes after the texts are set, because the button makes the editor take over
        // what the fields hold. A failed click is reported with the plain button number, without
        // the 100.
        EXPECT_TRUE(w.click(id(knopf))) << knopf;
    });
}
/// A layer editor step that only presses a button.
void knopf(int n, QString* titel = nullptr) { schicht({}, {}, {}, {}, {}, n, titel); }

// The function returns a value, so a file that does not open can only be recorded with EXPECT; the
// result is then empty and the caller goes on.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

// ASSERT leaves this helper alone, not the test that called it. Comparing the byte count catches a
// short write, which would otherwise look like a damaged document made on purpose.
void schreiben(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(b), b.size());
}

// Splits CRLF or LF text into lines without their ends: "a\r\nb\r\n" gives "a", "b" and an empty
// rest, which is dropped. Empty lines inside the text stay, since the tests address the lines of a
// record by position.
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

// The counterpart of zeilenvon: the last line gets its CRLF too, so lines that are read, changed
// in one place and written back differ from the saved file in that place alone.
QByteArray ausZeilen(const QStringList& z) { return (z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); }

/// The gauge record as the document writer writes it.
QStringList satz(const tpegel& g)
{
    // Comparing two of these lists compares what save writes, in one step. A field that save does
    // not write would go unnoticed, so such a field needs a check of its own.
    Speicherziel z;
    g.save(z);
    return zeilenvon(z.daten());
}

/// The index of the count line of the gauge section in a document's lines:
/// the line before the record whose first line is `bez`.
int pegelabschnitt(const QStringList& z, const QString& bez, int anzahl)
{
    for (int i = 1; i < z.size(); ++i)
        if (z[i] == bez && z[i - 1] == QString::number(anzahl))
            return i - 1;
    ADD_FAILURE() << "no gauge section with " << bez.toStdString();
    return -1;
}

// File dialogs are left out because laden notes the choice of the file in the same protocol; a
// path that happens to contain the text would otherwise count as a message.
bool hatMeldung(const Protokoll& p, const QString& s)
{
    for (const Gezeigt& g : p)
        if (g.art != platform::ModalKind::FileDialog && g.enthaelt(s))
            return true;
    return false;
}

/// The boxes shown (file dialogs aside).
int meldungen(const Protokoll& p)
{
    // The comparison adds 1 for a box and 0 for a file dialog, so a load without complaint gives 0
    // although its file dialog was noted.
    int n = 0;
    for (const Gezeigt& g : p)
        n += g.art != platform::ModalKind::FileDialog;
    return n;
}

/// The first line of a box as the user reads it.
QString zeile1(const Gezeigt& g) { return g.texte.value(0); }

// Starts the program afresh for each test and shuts it down afterwards, since the gauges, their
// count, the saved flag and the document name are globals. The gauge table counts from 1:
// mehrfachpegel[1] to mehrfachpegel[anzmehrfachpegel] are in use, and the objects beyond exist but
// are spare.
class Pegelpruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder is set before the start, so the program comes up with an empty configuration
        // folder of this test instead of settings left by another run.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        // The slash at the end lets the tests append a file name directly.
        ordner = platform::newTestFolder() + QLatin1Char('/');
    }
    void TearDown() override
    {
        // The count is checked before the queue is cleared. An answer left over means that a
        // dialog the test expected never opened, which the checks on the stored values alone might
        // not show.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }

    /// The document with one filled gauge `bez` (as the fixture of the
    /// helper gives it), saved as `name`; returns the path.
    QString dokumentmitpegel(const QString& name, const QString& bez = QStringLiteral("GWM A"))
    {
        // The gauge is set directly in the global table, without the editor. The document stays
        // open after the save, so callers may change the gauge again, save once more, or take its
        // record with satz.
        dokumentzuruecksetzen();
        anzmehrfachpegel = 1;
        pegeltest::fuellen(*mehrfachpegel[1], 3.0f, bez);
        QString datei = ordner + name;
        EXPECT_TRUE(kzqdateispeichern(0, true, false, false, true, datei));
        return datei;
    }

    /// Loads `datei` with the load command; every box or dialog that comes
    /// up is noted and answered with its last button.
    Protokoll laden(const QString& datei)
    {
        // The queued answers write into this local protocol through its address, which is why the
        // queue is cleared before the function returns.
        Protokoll p;
        datengesichert = true;
        dateiwahl(&p, datei);
        // Six answers are a reserve, not an expectation: a sound file uses none of them, a damaged
        // one as many as it shows boxes. The unused ones must go, or TearDown would report them.
        for (int i = 0; i < 6; ++i)
            antworten(&p, QString());
        befehlausfuehren(kLaden);
        platform::clearResponders();
        return p;
    }

    /// The open document before a load that must fail: one gauge "ALT".
    void altesdokument()
    {
        // The gauge is saved and loaded again instead of just being set, so that dokumentname
        // holds a real path. A load that fails later must leave that name, the count and the gauge
        // as they are here.
        const QString a = dokumentmitpegel(QStringLiteral("alt.kzq"), QStringLiteral("ALT"));
        laden(a);
        ASSERT_EQ(anzmehrfachpegel, 1);
        ASSERT_EQ(mehrfachpegel[1]->bez, QStringLiteral("ALT"));
        altername = dokumentname;
    }

    QString ordner;
    // Empty until altesdokument has run; compared with dokumentname after a refused load.
    QString altername;
};

} // namespace

// ---------------------------------------------------------------------------
// The editors

TEST_F(Pegelpruefung, GaugeEnteredThroughTheEditorsIsStoredAndSurvivesSaveAndReload)
{
    // "neuer", the basic data, the backfill and casing 1 with two layers each.
    buildereintrag(kNeuer);
    buildereintrag(kGrunddaten, [](TemplateDialog& w) {
        w.setText(id(kTextunter), QStringLiteral("  Endteufe 7,5 m#Ausbau 2024  "));
        w.setChecked(id(zeigen(1)), true);
    });
    builderknopf(QStringLiteral("&OK      "), [](TemplateDialog& w) {
        // The control is read from the builder's current job, which is why this stands inside the
        // answer: the lambda runs while the basic data dialog is open.
        EXPECT_EQ(mydiajobu->control(feldnach(QStringLiteral("Bezeichnung:"))).stri, QString(15, u' '))
            << "a new gauge is named by 15 blanks";
        w.setText(id(feldnach(QStringLiteral("Bezeichnung:"))), QStringLiteral("GWM 4"));
        // The height has no label of its own to search for, so it is reached as the third control
        // after "Bezeichnung:". The one text yields two values: the number 101.25 in hoehe and the
        // whole label in hoehetext.
        w.setText(id(buildersteuerungerwartet(QStringLiteral("Bezeichnung:")) + 3), QStringLiteral("101.25 mNHN"));
        w.setText(id(feldnach(QStringLiteral("Höhenversatz [m]:"))), QStringLiteral("0.5"));
        w.setText(id(feldnach(QStringLiteral("x [m]:"))), QStringLiteral("12.5"));
        const int a1 = buildersteuerungerwartet(QStringLiteral("Ausbau 1"));
        w.setText(id(a1 + 1), QStringLiteral("-0.8"));
        w.setText(id(a1 + 2), QStringLiteral("0.25"));
        // The lookup gives 0 when no control has this text, and id(0) would address a wrong
        // control, hence the ASSERT. It ends only this lambda, so the dialog would then be left
        // without its remaining entries.
        const int abs = buildersteuerungohneblanks(QStringLiteral("+ a&bs. Höhe"));
        ASSERT_NE(abs, 0);
        w.click(id(abs));
        const int ok = buildersteuerungohneblanks(QStringLiteral("OK Ausbau darstellen"));
        ASSERT_NE(ok, 0);
        // A click toggles the box, so it is pressed only when it is off; a plain click would
        // switch off a box that is already set.
        if (!w.isChecked(id(ok)))
            w.click(id(ok));
    });
    buildereintrag(kVerfuellung);
    QString titel;
    // Layer 1 is closed with "nächste", which stores it and opens the editor again on layer 2. The
    // title goes out through the pointer and is checked after the command.
    schicht(QStringLiteral("1.5"), QStringLiteral("2.0"), QStringLiteral("Tonsperre"), QStringLiteral("10"),
            QStringLiteral("0"), kNaechste, &titel);
    schicht(QStringLiteral("6.0"), QStringLiteral("2.4"), QStringLiteral("Filterkies Sand   "), QStringLiteral("30"),
            QStringLiteral("20"), kSchichtFertig);
    buildereintrag(ausbauknopf(1));
    schicht(QStringLiteral("4.0"), QStringLiteral("0.4"), QStringLiteral("Vollrohr DN 50"), QStringLiteral("0"),
            QStringLiteral("0"), kNaechste);
    schicht(QStringLiteral("7.5"), QStringLiteral("0.4"), QStringLiteral("Filterrohr DN 50"), QStringLiteral("500"),
            QStringLiteral("0"), kSchichtFertig);
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    // Set just before the command so that EXPECT_FALSE(datengesichert) further down proves that
    // the edit itself marked the document as changed.
    datengesichert = true;
    befehlausfuehren(kEditor);

    EXPECT_TRUE(titel.endsWith(QStringLiteral(" / Schicht 1"))) << titel.toStdString();
    ASSERT_EQ(anzmehrfachpegel, 1);
    const tpegel& g = *mehrfachpegel[1];
    EXPECT_EQ(g.bez, QStringLiteral("GWM 4"));
    EXPECT_FLOAT_EQ(g.hoehe, 101.25f);
    EXPECT_EQ(g.hoehetext, QStringLiteral("101.25 mNHN"));
    EXPECT_FLOAT_EQ(g.hoeheversatz, 0.5f);
    EXPECT_FLOAT_EQ(g.xpos, 12.5f);
    EXPECT_EQ(g.artabshoehe, 2);
    // In these fields 5 stands for shown and 6 for not shown: the box of casing 1 was ticked and
    // gives 5, while casings 2 to 4 were left alone and have to hold 6.
    EXPECT_EQ(g.okausbaudarstellen, 5);
    // Typed with two blanks on either side and stored without them. The "#" stays in the text.
    EXPECT_EQ(g.textunter, QStringLiteral("Endteufe 7,5 m#Ausbau 2024"));
    EXPECT_EQ(g.verfuellwerte.darstellen, 5);
    ASSERT_EQ(g.verfuellwerte.anzahlschichten, 2);
    EXPECT_FLOAT_EQ(g.verfuellwerte.depth[1], 1.5f);
    EXPECT_FLOAT_EQ(g.verfuellwerte.depth[2], 6.0f);
    EXPECT_FLOAT_EQ(g.verfuellwerte.width[2], 2.4f);
    EXPECT_EQ(g.verfuellwerte.texte[2], QStringLiteral("Filterkies Sand"));
    EXPECT_EQ(g.verfuellwerte.bodenart[2][1], 30);
    EXPECT_EQ(g.verfuellwerte.bodenart[2][2], 20);
    const rausbauwerte& a1 = g.ausbauwerte[1];
    EXPECT_EQ(a1.darstellen, 5);
    EXPECT_FLOAT_EQ(a1.okdesausbau, -0.8f);
    EXPECT_FLOAT_EQ(a1.dxrksm, 0.25f);
    ASSERT_EQ(a1.anzahlschichten, 2);
    EXPECT_FLOAT_EQ(a1.depth[2], 7.5f);
    EXPECT_EQ(a1.bodenart[2][1], 500);
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(g.ausbauwerte[size_t(k)].darstellen, 6) << k;
    EXPECT_FALSE(datengesichert);

    // The document file: the count, the record with its exponent reals,
    // line 7 with its two " # " fields and the current form of the offset.
    const QString a = ordner + QStringLiteral("a.kzq");
    QString name = a;
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    const QStringList z = zeilenvon(inhalt(a));
    // The count line is s and the name s + 1, so the field written as line n of the record is z[s
    // + n]: the text below at 2, x at 3, height at 4, offset at 5, the height's label at 6.
    const int s = pegelabschnitt(z, QStringLiteral("GWM 4"), 1);
    ASSERT_GE(s, 0);
    ASSERT_GT(z.size(), s + 12);
    EXPECT_EQ(z[s + 2], QStringLiteral("Endteufe 7,5 m#Ausbau 2024"));
    EXPECT_EQ(z[s + 3], QStringLiteral(" 1.25000000000000E+0001"));
    EXPECT_EQ(z[s + 4], QStringLiteral(" 1.01250000000000E+0002"));
    EXPECT_EQ(z[s + 5], QStringLiteral(" 5.00000000000000E-0001"));
    EXPECT_EQ(z[s + 6], QStringLiteral("101.25 mNHN"));
    EXPECT_EQ(z[s + 7], QStringLiteral("2 # 5 # "));
    EXPECT_EQ(z[s + 8], QStringLiteral("2")) << "casing 1 has two layers";
    // -0.8 has no exact float: printed with 14 decimals it shows the rounding of the float from
    // about the eighth digit on, so just the leading digits are fixed. The other reals compared
    // here, such as 12.5, 101.25 and 0.25, are exact in binary and can be compared as whole lines.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-8\\.00000\\d{9}E-0001$")).match(z[s + 9]).hasMatch())
        << z[s + 9].toStdString();
    EXPECT_EQ(z[s + 10], QStringLiteral("5"));
    // The "#" in front marks the current form of the casing offset. A line without it is read as
    // the old form and converted, so the mark must not get lost in writing.
    EXPECT_EQ(z[s + 11], QStringLiteral("#") + QStringLiteral(" 2.50000000000000E-0001"));
    EXPECT_EQ(z[s + 12], QStringLiteral("Vollrohr DN 50"));

    // A new document, then the file loaded with the load command.
    const QStringList vorher = satz(g);
    // The record has to be taken first: g refers to the object in the global table, which the
    // reset empties.
    dokumentzuruecksetzen();
    ASSERT_EQ(anzmehrfachpegel, 0);
    const Protokoll p = laden(a);
    EXPECT_EQ(meldungen(p), 0) << verlauf(p);
    ASSERT_EQ(anzmehrfachpegel, 1);
    EXPECT_EQ(satz(*mehrfachpegel[1]), vorher);
    EXPECT_EQ(mehrfachpegel[1]->hoehetext, QStringLiteral("101.25 mNHN"));
    const QString b = ordner + QStringLiteral("b.kzq");
    name = b;
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    // Saving what was loaded has to give the same bytes, which covers the whole document and not
    // just the gauge section.
    EXPECT_EQ(inhalt(a), inhalt(b));
}

TEST_F(Pegelpruefung, LayerEditorSortsInsertsDeletesAndRefusesEmptyLayers)
{
    // Raising the count is enough to make gauge 1 part of the document, as its object already
    // exists.
    anzmehrfachpegel = 1;
    mehrfachpegel[1]->bez = QStringLiteral("P");
    Protokoll p;
    // Depths 3.0 then 1.0, "fertig": the two layers are sorted with their values.
    buildereintrag(wahl(1));
    buildereintrag(kVerfuellung);
    schicht(QStringLiteral("3.0"), QStringLiteral("2.0"), QStringLiteral("Kies"), QStringLiteral("40"),
            QStringLiteral("0"), kNaechste);
    // The second layer: a depth that is no number is refused by the dialog
    // itself; a depth of 0 is refused by "nächste".
    imDialog([&p](TemplateDialog& w) {
        w.setText(id(kBreite), QStringLiteral("1.0"));
        w.setText(id(kText), QStringLiteral("Ton"));
        w.setText(id(kCode1), QStringLiteral("10"));
        w.setText(id(kTiefe), QStringLiteral("zwei"));
        // The box opens inside this click, while the lambda is still running, and takes the next
        // answer in the queue. The two OK answers are therefore queued after this dialog and
        // before the next step of the layer editor.
        w.click(id(kNaechste)); // the builder's box comes up and is answered
        w.setText(id(kTiefe), QStringLiteral("0"));
        w.click(id(kNaechste));
    });
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("OK"));
    // Only the depth is typed: the editor comes up again on the same layer with the refused
    // entries still in its fields, so "Ton", width 1.0 and code 10 must arrive in the stored
    // layer.
    schicht(QStringLiteral("1.0"), {}, {}, {}, {}, kSchichtFertig);
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    ASSERT_EQ(meldungen(p), 2) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Nr. 2"))) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(zeile1(p[1]), QStringLiteral("aktuelle Schichttiefe <= 0,0 !!"));
    // The reference stays in use over the later editor runs in this test, which relies on the
    // editor changing the gauge in place.
    rausbauwerte& v = mehrfachpegel[1]->verfuellwerte;
    ASSERT_EQ(v.anzahlschichten, 2);
    // Entered as 3.0 and then 1.0, stored as 1.0 and then 3.0. Text, width and code are checked as
    // well, because a sort that moved the depths alone would give the Kies values to the Ton
    // layer.
    EXPECT_FLOAT_EQ(v.depth[1], 1.0f);
    EXPECT_EQ(v.texte[1], QStringLiteral("Ton"));
    EXPECT_EQ(v.bodenart[1][1], 10);
    EXPECT_FLOAT_EQ(v.width[1], 1.0f);
    EXPECT_FLOAT_EQ(v.depth[2], 3.0f);
    EXPECT_EQ(v.texte[2], QStringLiteral("Kies"));
    EXPECT_EQ(v.bodenart[2][1], 40);

    // "einfügen" on layer 1 (depth 1.0): a new first layer at 0.5.
    buildereintrag(wahl(1));
    buildereintrag(kVerfuellung);
    knopf(kEinfuegen2);
    knopf(kSchichtFertig);
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    ASSERT_EQ(v.anzahlschichten, 3);
    // The new layer gets 0.5, half the depth of the layer it is put before, and so keeps the order
    // 0.5, 1.0, 3.0. Ton moves from place 1 to 2 and Kies from 2 to 3.
    EXPECT_FLOAT_EQ(v.depth[1], 0.5f);
    EXPECT_EQ(v.bodenart[1][1], 0);
    EXPECT_EQ(v.texte[2], QStringLiteral("Ton"));
    EXPECT_FLOAT_EQ(v.depth[3], 3.0f);

    // Deleting every layer leaves a part without layers.
    buildereintrag(wahl(1));
    buildereintrag(kVerfuellung);
    QString titel;
    knopf(kSchichtLoeschen);
    knopf(kSchichtLoeschen);
    knopf(kSchichtLoeschen);
    // After the third deletion the editor opens once more, on an empty layer 1. Abbruch leaves it
    // without storing that layer, so the count stays 0.
    knopf(kAbbruch, &titel);
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    EXPECT_EQ(v.anzahlschichten, 0);
    EXPECT_TRUE(titel.endsWith(QStringLiteral(" / Schicht 1"))) << titel.toStdString();
}

TEST_F(Pegelpruefung, AbbruchInTheLayerEditorKeepsTheStepsBeforeAndDropsTheTypedOnes)
{
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("P"));
    const QStringList vorher = satz(*mehrfachpegel[1]);
    buildereintrag(wahl(1));
    buildereintrag(ausbauknopf(2));
    schicht(QStringLiteral("2.5"), {}, QStringLiteral("Vollrohr neu"), {}, {}, kNaechste);
    // These values differ from the stored ones in depth, width, text and code, so any of them that
    // slipped through the cancel would show in the checks on layer 2.
    schicht(QStringLiteral("9.9"), QStringLiteral("1.5"), QStringLiteral("verworfen"), QStringLiteral("99"), {},
            kAbbruch);
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    const rausbauwerte& a2 = mehrfachpegel[1]->ausbauwerte[2];
    ASSERT_EQ(a2.anzahlschichten, 3);
    EXPECT_FLOAT_EQ(a2.depth[1], 2.5f);
    EXPECT_EQ(a2.texte[1], QStringLiteral("Vollrohr neu"));
    EXPECT_FLOAT_EQ(a2.depth[2], 5.0f) << "the typed values of the cancelled step are not stored";
    EXPECT_FLOAT_EQ(a2.width[2], 0.3f);
    EXPECT_EQ(a2.texte[2], QStringLiteral("Filterrohr DN 32"));
    EXPECT_EQ(a2.bodenart[2][1], 500);

    // Leaving the choice dialog without a button changes nothing.
    datengesichert = true;
    // Taken after the first run, since the step closed with "nächste" has already changed the
    // gauge. The saved flag was set again so that the escape can be shown to leave it alone.
    const QStringList jetzt = satz(*mehrfachpegel[1]);
    imDialog([](TemplateDialog& w) { w.pressEscape(); });
    befehlausfuehren(kEditor);
    EXPECT_EQ(anzmehrfachpegel, 1);
    EXPECT_EQ(satz(*mehrfachpegel[1]), jetzt);
    EXPECT_TRUE(datengesichert);
    // Guards the comparison above: if satz did not react to the edit of casing 2, equal records
    // would prove nothing about the escape.
    EXPECT_NE(jetzt, vorher);
}

TEST_F(Pegelpruefung, NumberFieldThatIsNoNumberHoldsTheBasicDataDialog)
{
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("P"));
    // x typed as a word: the dialog says so and stays; corrected, it is taken.
    Protokoll p;
    buildereintrag(wahl(1));
    buildereintrag(kGrunddaten);
    imDialog([](TemplateDialog& w) {
        // The button is looked up here because the builder's controls can be searched while the
        // dialog is open. Its number stays valid for both clicks, as the refused entry does not
        // close the dialog.
        const int ok = buildersteuerungohneblanks(QStringLiteral("&OK      "));
        ASSERT_NE(ok, 0);
        w.setText(id(feldnach(QStringLiteral("x [m]:"))), QStringLiteral("links"));
        w.setText(id(buildersteuerungerwartet(QStringLiteral("Bezeichnung:")) + 3), QStringLiteral("99.5"));
        w.click(id(ok)); // the builder's box comes up and is answered
        w.setText(id(feldnach(QStringLiteral("x [m]:"))), QStringLiteral("7.5"));
        w.click(id(ok));
    });
    // Queued after the dialog because the box opens within its first click on OK. The empty text
    // names no button, so the box is answered with its last one.
    antworten(&p, QString());
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    ASSERT_EQ(meldungen(p), 1) << verlauf(p);
    const tpegel& g = *mehrfachpegel[1];
    EXPECT_FLOAT_EQ(g.xpos, 7.5f);
    // The offset was not touched and keeps the value from the helper; the height was typed before
    // the refused click and still has to be taken by the second one.
    EXPECT_FLOAT_EQ(g.hoeheversatz, 0.5f);
    EXPECT_FLOAT_EQ(g.hoehe, 99.5f);
    EXPECT_EQ(g.hoehetext, QStringLiteral("99.5"));
}

TEST_F(Pegelpruefung, HeightThatIsNoNumberIsAskedAgainAndAbbruchKeepsTheOldHeight)
{
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("P"));
    Protokoll p;
    buildereintrag(wahl(1));
    buildereintrag(kGrunddaten);
    builderknopf(QStringLiteral("&OK      "), [](TemplateDialog& w) {
        w.setText(id(buildersteuerungerwartet(QStringLiteral("Bezeichnung:")) + 3), QStringLiteral("hundert"));
    });
    antworten(&p, QStringLiteral("weiter"));
    // After "weiter" the basic data dialog comes up a second time, so it needs a second answer.
    // Unlike x, the height is checked once OK has been accepted, since its field may hold a label
    // such as "100.00 mNHN".
    builderknopf(QStringLiteral("&Abbruch "));
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    ASSERT_EQ(meldungen(p), 1) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(zeile1(p[0]), QStringLiteral("Eingabefehler bei Höhe !!"));
    // The box offers a single button, so the user can cancel only in the dialog that comes up
    // again.
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("weiter")});
    // The user cancelled: the height must still agree with its text.
    const tpegel& g = *mehrfachpegel[1];
    EXPECT_EQ(g.hoehetext, QStringLiteral("100.00 mNHN"));
    EXPECT_FLOAT_EQ(g.hoehe, 100.0f) << "a cancelled dialog left the height at " << g.hoehe
                                     << " while its label still reads 100.00 mNHN";
}

TEST_F(Pegelpruefung, LimitsOfTheTableAndOfTheLayers)
{
    // A part with 15 layers: "nächste" on layer 15 and "einfügen" refuse.
    anzmehrfachpegel = 1;
    tpegel& g = *mehrfachpegel[1];
    g.bez = QStringLiteral("Voll");
    // Layer j gets depth j and the text "Sj", so a layer that was moved or overwritten by a
    // refused step is recognised by its values.
    for (int j = 1; j <= kPegelSchichtenMax; ++j)
        pegeltest::schicht(g.verfuellwerte, j, float(j), 2.0f, QStringLiteral("S%1").arg(j), 30);
    Protokoll p;
    buildereintrag(wahl(1));
    buildereintrag(kVerfuellung);
    // The editor starts on layer 1, so 14 presses lead to layer 15. The press after the loop is
    // the one that has to be refused.
    for (int j = 1; j < kPegelSchichtenMax; ++j)
        knopf(kNaechste);
    knopf(kNaechste);
    antworten(&p, QStringLiteral("OK"));
    QString titel;
    // The title is read in the step after the refusal, as it shows where the editor went: it must
    // still be on layer 15, neither on 16 nor back on 1.
    knopf(kEinfuegen2, &titel);
    antworten(&p, QStringLiteral("OK"));
    QString titel2;
    knopf(kSchichtFertig, &titel2);
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    ASSERT_EQ(meldungen(p), 2) << verlauf(p);
    // The two messages differ by the leading blank, so comparing them untrimmed shows that
    // "nächste" gave the first and "einfügen" the second.
    EXPECT_EQ(zeile1(p[0]), QStringLiteral(" Zu viele Schichten !!"));
    EXPECT_EQ(zeile1(p[1]), QStringLiteral("Zu viele Schichten !!"));
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(titel.endsWith(QStringLiteral(" / Schicht 15"))) << titel.toStdString();
    EXPECT_TRUE(titel2.endsWith(QStringLiteral(" / Schicht 15"))) << titel2.toStdString();
    EXPECT_EQ(g.verfuellwerte.anzahlschichten, kPegelSchichtenMax);
    EXPECT_FLOAT_EQ(g.verfuellwerte.depth[15], 15.0f);
    EXPECT_EQ(g.verfuellwerte.texte[15], QStringLiteral("S15"));

    // A full table: "neuer" and "duplizieren" say so and change nothing.
    anzmehrfachpegel = kPegelMax;
    for (int i = 1; i <= kPegelMax; ++i)
        mehrfachpegel[size_t(i)]->bez = QStringLiteral("G%1").arg(i);
    // The last gauge is the one that an unchecked "neuer" or "duplizieren" would be most likely to
    // overwrite.
    const QStringList letzter = satz(*mehrfachpegel[kPegelMax]);
    Protokoll q;
    buildereintrag(kNeuer);
    antworten(&q, QStringLiteral("OK"));
    // No further answers are queued: with the table full the command ends after the message
    // instead of returning to the choice dialog. The same goes for "duplizieren" below.
    befehlausfuehren(kEditor);
    buildereintrag(wahl(3));
    buildereintrag(kDuplizieren);
    antworten(&q, QStringLiteral("OK"));
    befehlausfuehren(kEditor);
    ASSERT_EQ(meldungen(q), 2) << verlauf(q);
    EXPECT_EQ(zeile1(q[0]), QStringLiteral("Zu viele Mehrfachpegel!!"));
    EXPECT_EQ(zeile1(q[1]), QStringLiteral(" Zu viele Mehrfachpegel !!"));
    EXPECT_EQ(anzmehrfachpegel, kPegelMax);
    EXPECT_EQ(satz(*mehrfachpegel[kPegelMax]), letzter);
    EXPECT_EQ(mehrfachpegel[3]->bez, QStringLiteral("G3"));
}

TEST_F(Pegelpruefung, DuplicateDeleteAndUndoThroughTheEditor)
{
    anzmehrfachpegel = 2;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("A"));
    pegeltest::fuellen(*mehrfachpegel[2], 9.0f, QStringLiteral("B"));
    // The SEP lines hang on the casing through sepdaten(), so they are given a value here to tell
    // a real copy from a shared object later.
    mehrfachpegel[1]->ausbauwerte[1].sepdaten()->setzesep(QStringLiteral("4.00/G"), 1);
    const QStringList a = satz(*mehrfachpegel[1]);
    datengesichert = true;

    // Duplicate A: the copy's basic data open at once; its name is changed there.
    buildereintrag(wahl(1));
    buildereintrag(kDuplizieren);
    builderknopf(QStringLiteral("&OK      "), [](TemplateDialog& w) {
        EXPECT_EQ(mydiajobu->control(feldnach(QStringLiteral("Bezeichnung:"))).stri.trimmed(), QStringLiteral("A"));
        w.setText(id(feldnach(QStringLiteral("Bezeichnung:"))), QStringLiteral("A2"));
    });
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    ASSERT_EQ(anzmehrfachpegel, 3);
    EXPECT_EQ(satz(*mehrfachpegel[1]), a) << "the original is unchanged";
    // The name is the first line of a record. Without it the copy must match the original line by
    // line, which covers the casings and the backfill in one comparison.
    QStringList kopie = satz(*mehrfachpegel[3]);
    ASSERT_FALSE(kopie.isEmpty());
    EXPECT_EQ(kopie.takeFirst(), QStringLiteral("A2"));
    QStringList ohnename = a;
    ohnename.removeFirst();
    EXPECT_EQ(kopie, ohnename);
    EXPECT_EQ(mehrfachpegel[3]->ausbauwerte[1].sepdaten()->getsep(1), QStringLiteral("4.00/G"));
    // The copy is changed and the original read: if both casings used the same SEP object, the
    // original would now return "9.00/S" as well.
    mehrfachpegel[3]->ausbauwerte[1].sepdaten()->setzesep(QStringLiteral("9.00/S"), 1);
    EXPECT_EQ(mehrfachpegel[1]->ausbauwerte[1].sepdaten()->getsep(1), QStringLiteral("4.00/G"))
        << "the copy has SEP lines of its own";

    // Undo takes the duplicate back.
    befehlausfuehren(kRueckgaengig);
    ASSERT_EQ(anzmehrfachpegel, 2);
    EXPECT_EQ(mehrfachpegel[1]->bez, QStringLiteral("A"));
    EXPECT_EQ(mehrfachpegel[2]->bez, QStringLiteral("B"));

    // Delete B: "nein" keeps it, "ja" deletes it.
    Protokoll p;
    buildereintrag(wahl(2));
    buildereintrag(kLoeschen);
    antworten(&p, QStringLiteral("nein"));
    // "nein" leads back to the gauge menu, so delete is pressed again without a new choice. After
    // "ja" the gauge is gone and the choice dialog follows, which is why kMenueleiste comes next
    // without a kFertig.
    buildereintrag(kLoeschen);
    antworten(&p, QStringLiteral("ja"));
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    ASSERT_EQ(meldungen(p), 2) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(zeile1(p[0]).trimmed(), QStringLiteral("Mehrfachpegel B wirklich löschen ?"));
    ASSERT_EQ(anzmehrfachpegel, 1);
    EXPECT_EQ(mehrfachpegel[1]->bez, QStringLiteral("A"));
    // Place 2 now lies beyond the count but its object remains. It has to be empty, or the next
    // new gauge would start with the layers of B.
    EXPECT_EQ(mehrfachpegel[2]->bez, QString()) << "the freed object is reset";
    EXPECT_EQ(mehrfachpegel[2]->verfuellwerte.anzahlschichten, 0);

    // A new gauge made and then undone.
    buildereintrag(kNeuer);
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    ASSERT_EQ(anzmehrfachpegel, 2);
    // The basic data were never opened, so these are the values a new gauge starts with: 15 blanks
    // as name, the backfill shown, no layers.
    EXPECT_EQ(mehrfachpegel[2]->bez, QString(15, u' '));
    EXPECT_EQ(mehrfachpegel[2]->verfuellwerte.darstellen, 5);
    EXPECT_EQ(mehrfachpegel[2]->verfuellwerte.anzahlschichten, 0);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(anzmehrfachpegel, 1);
}

// ---------------------------------------------------------------------------
// The object clipboard

TEST_F(Pegelpruefung, CopyPasteAndDeleteThroughTheObjectClipboard)
{
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("GWM K"));
    mehrfachpegel[1]->ausbauwerte[3].darstellen = 5; // shown without layers
    const QStringList quelle = satz(*mehrfachpegel[1]);
    mehrfachpegel[1]->allesmarkieren();
    befehlausfuehren(kKopieren);
    // The clipboard is read directly, so a copy that put nothing there is found here and not only
    // as a paste without effect.
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    EXPECT_TRUE(ck.zeichenketten.contains(QStringLiteral("Klemmbrett Pegel")));
    // The original is deselected first, so that the selection checked after the paste can come
    // from the paste alone.
    mehrfachpegel[1]->deselektieren();
    befehlausfuehren(kEinfuegen);
    ASSERT_EQ(anzmehrfachpegel, 2);
    // The record includes casing 3, which is shown but has no layers; a copy that skipped casings
    // without layers would lose its 5.
    EXPECT_EQ(satz(*mehrfachpegel[2]), quelle);
    EXPECT_TRUE(mehrfachpegel[2]->istselektiert());
    EXPECT_FALSE(mehrfachpegel[1]->istselektiert());

    // A full table: the paste says so and changes nothing.
    anzmehrfachpegel = kPegelMax;
    // Places 1 and 2 keep the source and the pasted gauge, the others are named after their place.
    // The names make it possible to follow each gauge when the deletion moves them.
    for (int i = 3; i <= kPegelMax; ++i)
        mehrfachpegel[size_t(i)]->bez = QStringLiteral("G%1").arg(i);
    const QStringList letzter = satz(*mehrfachpegel[kPegelMax]);
    for (int i = 1; i <= kPegelMax; ++i)
        mehrfachpegel[size_t(i)]->deselektieren();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(kEinfuegen);
    platform::clearResponders();
    EXPECT_TRUE(hatMeldung(p, QStringLiteral("Zu viele Mehrfachpegel!!"))) << verlauf(p);
    EXPECT_EQ(anzmehrfachpegel, kPegelMax);
    EXPECT_EQ(satz(*mehrfachpegel[kPegelMax]), letzter);

    // Delete with gauges 2 and 4 selected: the others move down in order.
    for (int i = 1; i <= kPegelMax; ++i)
        mehrfachpegel[size_t(i)]->deselektieren();
    mehrfachpegel[2]->allesmarkieren();
    mehrfachpegel[4]->allesmarkieren();
    // The delete command is looked up through its key, so the test also covers the key assignment;
    // 0 would mean that the key has no command.
    const int entf = tastenbefehl(platform::VK_DELETE, false);
    ASSERT_NE(entf, 0);
    befehlausfuehren(entf);
    // Places 2 and 4 go: G3 moves from 3 to 2, G5 from 5 to 3, and G20 from the last place 20 to
    // 18. Deleting 2 without allowing for the shift would hit G5 instead of G4.
    ASSERT_EQ(anzmehrfachpegel, kPegelMax - 2);
    EXPECT_EQ(mehrfachpegel[1]->bez, QStringLiteral("GWM K"));
    EXPECT_EQ(mehrfachpegel[2]->bez, QStringLiteral("G3"));
    EXPECT_EQ(mehrfachpegel[3]->bez, QStringLiteral("G5"));
    EXPECT_EQ(mehrfachpegel[kPegelMax - 2]->bez, QStringLiteral("G20"));
    EXPECT_EQ(mehrfachpegel[kPegelMax]->bez, QString());
    // The number belongs to the place, not to the gauge that moved in, and the emptied places at
    // the end must have theirs too.
    for (int i = 1; i <= kPegelMax; ++i)
        EXPECT_EQ(mehrfachpegel[size_t(i)]->nummerdespegels, i);
}

// ---------------------------------------------------------------------------
// Gauge sections of loaded documents

TEST_F(Pegelpruefung, OlderFormsOfLine7AndOfTheCasingOffsetAreRead)
{
    const QString datei = dokumentmitpegel(QStringLiteral("g.kzq"));
    // Changed after the first save, so the document is written a second time; the lines taken
    // below then hold a known width for the first layer of casing 1.
    mehrfachpegel[1]->ausbauwerte[1].width[1] = 0.5f;
    QString name = datei;
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    const QStringList z = zeilenvon(inhalt(datei));
    const int s = pegelabschnitt(z, QStringLiteral("GWM A"), 1);
    ASSERT_GE(s, 0);
    // Makes sure that s + 11 is really the casing offset in its current form before the table
    // replaces that line.
    ASSERT_TRUE(z[s + 11].startsWith(QLatin1Char('#'))) << z[s + 11].toStdString();

    struct Fall {
        const char* was;
        int zeile;          // line after the count line
        QString ersatz;
        int artabshoehe, okausbau;
        float dx1;
    };
    const Fall faelle[] = {
        {"line 7 without #", 7, QStringLiteral("2"), 2, 6, -0.5f},
        {"line 7 with 0 and 6", 7, QStringLiteral("0 # 6 # "), 0, 6, -0.5f},
        {"line 7, second field no number", 7, QStringLiteral("1 # xx # "), 1, 6, -0.5f},
        {"offset in the old form", 11, QStringLiteral(" 3.00000000000000E+0000"), 2, 5, 1.75f},
        {"offset in the old form, plain", 11, QStringLiteral("3.0"), 2, 5, 1.75f},
        {"offset no number", 11, QStringLiteral("#abc"), 2, 5, 0.0f},
    };
    // The loop variable has to be a reference: &f - faelle gives the row's index, which makes the
    // file name, and would be meaningless for a copy.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QStringList y = z;
        y[s + f.zeile] = f.ersatz;
        const QString d = ordner + QStringLiteral("alt_%1.kzq").arg(&f - faelle);
        schreiben(d, ausZeilen(y));
        dokumentzuruecksetzen();
        const Protokoll p = laden(d);
        EXPECT_EQ(meldungen(p), 0) << verlauf(p);
        ASSERT_EQ(anzmehrfachpegel, 1);
        const tpegel& h = *mehrfachpegel[1];
        EXPECT_EQ(h.bez, QStringLiteral("GWM A"));
        EXPECT_EQ(h.artabshoehe, f.artabshoehe);
        EXPECT_EQ(h.okausbaudarstellen, f.okausbau);
        EXPECT_NEAR(h.ausbauwerte[1].dxrksm, f.dx1, 1e-5);
        // Casing 2 and the backfill stand after the replaced line, so their values show that the
        // reader used up exactly one line for it and did not lose its place.
        EXPECT_FLOAT_EQ(h.ausbauwerte[2].dxrksm, 0.5f);
        EXPECT_EQ(h.verfuellwerte.anzahlschichten, 3);
        EXPECT_EQ(h.verfuellwerte.texte[3], QStringLiteral("Filterkies Sand"));
    }
}

TEST_F(Pegelpruefung, DamagedGaugeSectionGivesAMessageAndKeepsTheOpenDocument)
{
    const QString gut = dokumentmitpegel(QStringLiteral("gut.kzq"));
    const QStringList z = zeilenvon(inhalt(gut));
    const int s = pegelabschnitt(z, QStringLiteral("GWM A"), 1);
    ASSERT_GE(s, 0);
    const QStringList rec = satz(*mehrfachpegel[1]);
    // The backfill is the last part of the gauge record. A part takes 4 lines and 8 more for each
    // layer, so 3 layers make 28 lines, counted back from the end of the record. The next line
    // confirms the position by its layer count.
    const int verfuellung = s + 1 + int(rec.size()) - (4 + 8 * 3); // the backfill's part record
    ASSERT_EQ(z[verfuellung], QStringLiteral("3"));

    // Each change gets its own copy of the sound lines, so the cases do not add up. The lambdas
    // refer to s, verfuellung and rec, which live as long as the table.
    struct Fall {
        const char* was;
        std::function<QStringList(QStringList)> aendern;
    };
    const Fall faelle[] = {
        {"count is no number", [&](QStringList y) { y[s] = QStringLiteral("zwei"); return y; }},
        {"x is no number", [&](QStringList y) { y[s + 3] = QStringLiteral("links"); return y; }},
        {"layer count is no number",
         [&](QStringList y) { y[verfuellung] = QStringLiteral("drei"); return y; }},
        {"depth is no number",
         [&](QStringList y) { y[verfuellung + 4 + 5] = QStringLiteral("tief"); return y; }},
        {"code is no number", [&](QStringList y) { y[verfuellung + 4 + 6] = QStringLiteral("Ton"); return y; }},
        {"file ends inside the gauge record", [&](QStringList y) { return y.mid(0, s + 20); }},
        {"file ends inside the section", [&](QStringList y) {
             // The count promises two gauges, but the file stops three lines into the second: the
             // first record is whole, and the reader must still not keep it.
             y[s] = QStringLiteral("2");
             return y.mid(0, s + 1 + int(rec.size()) + 3);
         }},
    };
    // Comes after the lines and the record have been taken, because it replaces the open document
    // with "ALT". It is needed once, as a refused load has to leave it open for the next case.
    altesdokument();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString d = ordner + QStringLiteral("kaputt_%1.kzq").arg(&f - faelle);
        schreiben(d, ausZeilen(f.aendern(z)));
        const Protokoll p = laden(d);
        // The wording is left open; what counts is that the user is told and that the checks below
        // find the old document unchanged.
        EXPECT_GE(meldungen(p), 1) << "no message: " << verlauf(p);
        ASSERT_EQ(anzmehrfachpegel, 1);
        EXPECT_EQ(mehrfachpegel[1]->bez, QStringLiteral("ALT")) << "the open document is kept";
        EXPECT_EQ(mehrfachpegel[1]->verfuellwerte.anzahlschichten, 3);
        EXPECT_EQ(dokumentname, altername);
    }
}

TEST_F(Pegelpruefung, PartRecordWithMoreLayersThanAPartHoldsIsNotReadSilently)
{
    const QString gut = dokumentmitpegel(QStringLiteral("gut.kzq"));
    const QStringList z = zeilenvon(inhalt(gut));
    const int s = pegelabschnitt(z, QStringLiteral("GWM A"), 1);
    ASSERT_GE(s, 0);
    const QStringList rec = satz(*mehrfachpegel[1]);
    const int verfuellung = s + 1 + int(rec.size()) - (4 + 8 * 3);
    // What follows the gauge in the file, kept aside to be put behind the longer record and
    // compared again at the end.
    const QStringList rest = z.mid(s + 1 + int(rec.size()));
    // The backfill with 17 layers.
    QStringList y = z.mid(0, verfuellung);
    // Only the layer count becomes 17; the three other lines at the head of the part are taken
    // over from the sound file.
    y << QStringLiteral("17") << z.mid(verfuellung + 1, 3);
    // Eight lines per layer in the order of the file, with the width fifth, the depth sixth and
    // the two codes last. These are the offsets 5 and 6 that the test before this one uses to
    // damage depth and code.
    for (int j = 1; j <= 17; ++j)
        y << QStringLiteral("Schicht %1").arg(j) << QStringLiteral("k") << QStringLiteral("6") << QString()
          << QStringLiteral("2.0") << QStringLiteral("%1.0").arg(j) << QStringLiteral("30") << QStringLiteral("0");
    y << rest;
    const QString d = ordner + QStringLiteral("17.kzq");
    schreiben(d, ausZeilen(y));
    altesdokument();
    const Protokoll p = laden(d);
    EXPECT_GE(meldungen(p), 1) << "no message: " << verlauf(p);
    ASSERT_EQ(anzmehrfachpegel, 1);
    const tpegel& g = *mehrfachpegel[1];
    // Two outcomes are accepted, and the name tells them apart: "ALT" means the file was refused,
    // "GWM A" that it was read. Reading it without a message fails either way.
    if (g.bez == QStringLiteral("ALT")) {
        // Refused: the open document is kept.
        EXPECT_EQ(dokumentname, altername);
        EXPECT_EQ(g.verfuellwerte.anzahlschichten, 3);
        return;
    }
    // Read with the surplus dropped: a "Zu viele" message, 15 layers, and
    // what follows the gauge is read in its place.
    EXPECT_TRUE(hatMeldung(p, QStringLiteral("Zu viele"))) << verlauf(p);
    EXPECT_EQ(g.bez, QStringLiteral("GWM A"));
    ASSERT_EQ(g.verfuellwerte.anzahlschichten, kPegelSchichtenMax);
    EXPECT_EQ(g.verfuellwerte.texte[15], QStringLiteral("Schicht 15"));
    // Writes the document out again and compares what follows the gauge. A reader that stopped
    // after 15 layers would leave 2 * 8 = 16 lines unread and take them for the next section, so
    // the rest would no longer match.
    const QStringList n = zeilenvon(dokumentbytes());
    const int t = pegelabschnitt(n, QStringLiteral("GWM A"), 1);
    ASSERT_GE(t, 0);
    EXPECT_EQ(n.mid(t + 1 + int(satz(g).size())), rest);
}

TEST_F(Pegelpruefung, OpeningTheDialogsWithoutChangesKeepsLongTextsWhole)
{
    // Texts as long as a loaded document may hold them.
    anzmehrfachpegel = 1;
    tpegel& g = *mehrfachpegel[1];
    pegeltest::fuellen(g, 3.0f, QStringLiteral("GWM Nordufer Los 3 alt")); // 22 characters
    g.textunter = QStringLiteral("Endteufe 12,0 m unter GOK#Ausbau Mai 2018 PVC"); // 45
    g.hoehetext = QStringLiteral("100.00 mNHN (DHHN2016)");                     // 22
    // The piece has 21 characters; six of them make 126, and trimming the last blank leaves 125.
    const QString langertext = QStringLiteral("Filterkies 2-3,15 mm ").repeated(6).trimmed(); // 125
    g.verfuellwerte.texte[1] = langertext;
    const QStringList vorher = satz(g);

    buildereintrag(wahl(1));
    buildereintrag(kGrunddaten);
    builderknopf(QStringLiteral("&OK      "));
    buildereintrag(kVerfuellung);
    // "fertig" stores the fields of layer 1 although nothing was typed, just as OK does in the
    // basic data. A field that held fewer characters than the text would therefore shorten it
    // here.
    knopf(kSchichtFertig);
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    befehlausfuehren(kEditor);
    EXPECT_EQ(g.bez, QStringLiteral("GWM Nordufer Los 3 alt"));
    EXPECT_EQ(g.textunter, QStringLiteral("Endteufe 12,0 m unter GOK#Ausbau Mai 2018 PVC"));
    EXPECT_EQ(g.hoehetext, QStringLiteral("100.00 mNHN (DHHN2016)"));
    EXPECT_EQ(g.verfuellwerte.texte[1], langertext);
    EXPECT_EQ(satz(g), vorher);
}

// ---------------------------------------------------------------------------
// What the drawing shows of the stored values

TEST_F(LogTest, GaugeLabelsFollowTheLabellingChoiceAndUseTheHeightWithoutTheOffset)
{
    struct Fall {
        int artabshoehe;
        const char* tiefe;   // label of the backfill layer at 1.00
        const char* okwert;  // value of casing 1's "OK" label
    };
    // With the top at 100, depth 1.00 lies at 100 - 1.00 = 99.00 and the casing's top at 100 -
    // (-0.80) = 100.80. Choice 0 shows the depth, 1 the height, 2 both. Had the display offset of
    // 0.5 been included, the heights would be off by half a metre.
    const Fall faelle[] = {{0, "1.00", "-0.80"}, {1, "99.00", "100.80"}, {2, "1.00 (99.00)", "-0.80(100.80)"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.artabshoehe);
        tpegel g(1);
        pegeltest::fuellen(g, 12.0f); // top 100, display offset 0.5
        g.artabshoehe = f.artabshoehe;
        // Hides casing 2, so that casing 1 is left as the one casing with an "OK" label.
        g.ausbauwerte[2].darstellen = 6;
        trace.clear();
        // The recorder reads from the trace, which is cleared first so that the texts of the
        // previous row are not found again.
        logtest::Textprotokoll t(trace);
        g.zeichnen();
        const QStringList texte = t.texte();
        const QString alle = texte.join(u'|');
        EXPECT_TRUE(texte.contains(QStringLiteral("GWM 7"))) << alle.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("100.00 mNHN"))) << alle.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("Endteufe 12 m"))) << alle.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("Ausbau 2018"))) << alle.toStdString();
        bool tiefe = false;
        // Compared as a whole after trimming and not with contains: "1.00" is also part of "1.00
        // (99.00)", so a search would accept the wrong choice.
        for (const QString& z : texte)
            tiefe = tiefe || z.trimmed() == QString::fromUtf8(f.tiefe);
        EXPECT_TRUE(tiefe) << f.tiefe << " in " << alle.toStdString();
        // Collects what follows "OK = " (five characters) and drops the blanks, which is why the
        // table has "-0.80(100.80)" without one. Comparing with a list of one entry also fails if
        // a hidden casing gets a label.
        QStringList ok;
        for (const QString& z : texte)
            if (z.startsWith(QStringLiteral("OK = ")))
                ok << z.mid(5).remove(u' ');
        EXPECT_EQ(ok, QStringList{QString::fromUtf8(f.okwert)}) << "only the shown casing is labelled";
    }
}
