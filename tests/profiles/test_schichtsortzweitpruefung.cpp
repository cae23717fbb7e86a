// A second look at the layer sort, the consistency and side-text editors,
// the SEP file writer and the copy-to-all form: entries that are typed but
// never counted, depths that are no numbers, a profile without layers, the
// label distances under two different font sizes, a document without any
// profile, and what the editors and the form leave in the document through
// its save and open.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/fuerallebodenprofile.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "profiles/profileingaben.h"
#include "profiles/profileinstellungen.h"
#include "profiles/profilszene.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "sep/sepkopfdialoge.h"
#include "tests/profiles/b7programm.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using antwort::dateiwaehlen;
using antwort::imDialog;
using platform::TemplateDialog;

namespace
{

/// The program with a new document, the SEP catalogue and one borehole
/// profile "B 7" at level 100.
class SchichtSortZweitBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        p = programmmitb7(ordner);
        ASSERT_TRUE(p);
    }
    void TearDown() override { programmohneb7(); }

    /// Queues an answer for one message box and notes its text.
    void kasten(int antwort = 1)
    {
        platform::queueResponder([this, antwort](platform::ModalRequest& r) {
            kaesten << r.title + QStringLiteral(": ") + r.text;
            return antwort;
        });
    }

    /// Saves the document and opens it again; true when both worked.
    bool speichernundoeffnen(const QString& name)
    {
        QString pfad = ordner + name;
        if (!kzqdateispeichern(0, true, false, false, true, pfad))
            return false;
        // What is in memory must not stand in for what was read.
        for (int i = 1; i <= anzbohrprofile; ++i) {
            bohrprofile[i]->konct = 0;
            bohrprofile[i]->txtct1 = 0;
            bohrprofile[i]->txtct2 = 0;
            bohrprofile[i]->artbezeichnunghoehe.clear();
            bohrprofile[i]->hoeheversatz = -99.0f;
        }
        return kzqdateiladen(true, true, true, false, pfad);
    }

    rks* p = nullptr;
    QString ordner;
    QStringList kaesten;
};

/// Command id of the builder control with this caption (blanks at both ends aside).
int bid(const char* text)
{
    const int n = buildersteuerungohneblanks(QString::fromUtf8(text));
    EXPECT_NE(n, 0) << "no control " << text;
    return n ? 100 + n : 0;
}
void bklick(TemplateDialog& w, const char* text)
{
    if (const int id = bid(text)) {
        EXPECT_TRUE(w.click(id)) << text;
    }
}
/// The edit right after a label of the consistency editor.
int kfeld(const char* label) { return bid(label) + 1; }

/// Item number (1-based) of the side-text record dialog whose text is `text`.
int satz(const char* text)
{
    const QString t = QString::fromUtf8(text).trimmed();
    for (int k = 1; k <= dialog->anz; ++k)
        if (dialog->a[k].stri.trimmed() == t)
            return k;
    ADD_FAILURE() << "no item " << text;
    return 0;
}
void sklick(TemplateDialog& w, const char* text)
{
    if (const int k = satz(text)) {
        EXPECT_TRUE(w.click(100 + k)) << text;
    }
}
int tiefenfeld() { return 100 + satz("Tiefe") + 1; }
int textfeld() { return 100 + satz("Text \"links\":") + 1; }

/// The entry number the side-text dialog shows in its heading ("Nr. s").
QString eintragsnummer()
{
    for (int k = 1; k <= dialog->anz; ++k) {
        const QString& s = dialog->a[k].stri;
        if (s.contains(QStringLiteral(" ändern   Nr. ")))
            return s.mid(s.indexOf(QStringLiteral("Nr. ")));
    }
    return QString();
}

pr eintrag(float tiefe, const char* text, int art = 0, quint8 mittiefe = 5)
{
    pr e;
    e.tiefe = tiefe;
    e.txtli = QString::fromUtf8(text);
    e.artderprobe = art;
    e.mittiefe = mittiefe;
    return e;
}

// ---------------------------------------------------------------------------
// The two editors on their own

using SchichtSortZweitEditor = SchichtSortZweitBasis;

// An interval whose ends are equal is no range: "nä&chste" stays on it and
// the count does not grow; deleting the only interval leaves none and shows
// interval 1 empty.
TEST_F(SchichtSortZweitEditor, EqualEndsStayOnTheIntervalAndTheOnlyIntervalDeletedLeavesNone)
{
    struct Fall {
        const char* name;
        const char* von;
        const char* bis;
    };
    const Fall faelle[] = {{"a new, empty interval", "0", "0"}, {"equal ends below the top", "2.5", "2.5"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p->konct = 0;
        p->kon[1] = konsz{};
        QStringList titel;
        imDialog([&titel, &f](TemplateDialog& w) {
            titel << w.title();
            w.typeText(kfeld("von:"), QString::fromUtf8(f.von));
            w.typeText(kfeld("bis:"), QString::fromUtf8(f.bis));
            bklick(w, "&halbfest");
            bklick(w, "nä&chste  ");
        });
        imDialog([&titel](TemplateDialog& w) {
            titel << w.title();
            bklick(w, "&fertig   ");
        });
        editierekonsistenzen(*p, 1, 1);
        EXPECT_EQ(titel, (QStringList{QStringLiteral("B 7:  Konsistenz-Nr. 1"), QStringLiteral("B 7:  Konsistenz-Nr. 1")}));
        EXPECT_EQ(p->konct, 0);
        EXPECT_TRUE(kaesten.isEmpty()) << kaesten.join(QStringLiteral(" / ")).toStdString();
    }

    // The only interval deleted.
    p->konct = 1;
    p->kon[1] = konsz{0.5f, 2.0f, 11};
    QStringList titel;
    imDialog([](TemplateDialog& w) { bklick(w, "löschen  "); });
    imDialog([&titel](TemplateDialog& w) {
        titel << w.title();
        EXPECT_DOUBLE_EQ(w.text(kfeld("von:")).trimmed().toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(w.text(kfeld("bis:")).trimmed().toDouble(), 0.0);
        EXPECT_TRUE(w.isChecked(bid("&ohne")));
        EXPECT_FALSE(w.isChecked(bid("&dicht")));
        bklick(w, "&fertig   ");
    });
    editierekonsistenzen(*p, 1, 1);
    EXPECT_EQ(titel, QStringList{QStringLiteral("B 7:  Konsistenz-Nr. 1")});
    EXPECT_EQ(p->konct, 0);
    EXPECT_EQ(p->kon[1], (konsz{}));
}

// In an empty column an entry given a depth but no text (or only blanks)
// is not counted: "&nächster" stays on it and "&fertig" leaves the column
// empty.
TEST_F(SchichtSortZweitEditor, SideTextWithoutTextIsNotCounted)
{
    struct Fall {
        const char* name;
        const char* text;
    };
    const Fall faelle[] = {{"no text", ""}, {"only blanks", "     "}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p->txtct1 = 0;
        p->txtli1[1] = pr{};
        QStringList nummern;
        imDialog([&nummern, &f](TemplateDialog& w) {
            nummern << eintragsnummer();
            w.typeText(tiefenfeld(), QStringLiteral("0.5"));
            w.typeText(textfeld(), QString::fromUtf8(f.text));
            sklick(w, "Kernprobe");
            sklick(w, "&nächster   ");
        });
        imDialog([&nummern](TemplateDialog& w) {
            nummern << eintragsnummer();
            EXPECT_EQ(w.text(tiefenfeld()).trimmed(), QStringLiteral("0.50")) << "what was typed is shown again";
            sklick(w, "&fertig     ");
        });
        editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
        EXPECT_EQ(nummern, (QStringList{"Nr. 1", "Nr. 1"}));
        EXPECT_EQ(p->txtct1, 0);
        EXPECT_TRUE(p->txtli1[1].txtli.isEmpty()) << p->txtli1[1].txtli.toStdString();
        EXPECT_TRUE(kaesten.isEmpty()) << kaesten.join(QStringLiteral(" / ")).toStdString();
    }
}

// ---------------------------------------------------------------------------
// The layer sort

using SchichtSortZweitSortierung = SchichtSortZweitBasis;

// A single depth that is no number starts the sort, even where every number
// is in order: afterwards the layers with numbers follow one another downwards,
// no layer is lost, and each keeps its own SEP line.
TEST_F(SchichtSortZweitSortierung, DepthThatIsNoNumberStillLeavesTheNumbersInOrder)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Fall {
        const char* name;
        std::vector<float> tiefen;
    };
    const Fall faelle[] = {
        {"last layer", {1.0f, 2.0f, nan}},
        {"first layer, rest out of order", {nan, 3.0f, 1.0f, 2.0f}},
        {"middle layer", {2.0f, nan, 1.0f}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int n = int(f.tiefen.size());
        ASSERT_TRUE(reserviereschichten(*p, n));
        for (int i = 1; i <= n; ++i) {
            p->lage(i) = lag{};
            p->lage(i).tiefe = f.tiefen[size_t(i - 1)];
            p->lage(i).ftxt = QString::number(i);
            p->sepdat->setzesep(QStringLiteral("S%1").arg(i), i);
        }
        p->schct = n;
        sortiereschichten(*p);
        ASSERT_EQ(p->schct, n);
        QStringList reihe;
        float vorige = -1.0f;
        for (int i = 1; i <= n; ++i) {
            const lag& l = p->lage(i);
            reihe << l.ftxt;
            EXPECT_EQ(p->sepdat->getsep(i), QStringLiteral("S") + l.ftxt) << "place " << i;
            const float t = l.tiefe;
            if (std::isnan(t))
                continue;
            EXPECT_EQ(t, f.tiefen[size_t(l.ftxt.toInt() - 1)]) << "place " << i;
            EXPECT_GE(t, vorige) << "place " << i;
            vorige = t;
        }
        QStringList sortiert = reihe;
        sortiert.sort();
        QStringList alle;
        for (int i = 1; i <= n; ++i)
            alle << QString::number(i);
        EXPECT_EQ(sortiert, alle) << reihe.join(QLatin1Char(' ')).toStdString();
        if (n == 3 && std::isnan(f.tiefen[2]))
            EXPECT_NE(reihe, (QStringList{"1", "2", "3"})) << "the layer without a number started no sort";
    }

    // No layer, or a single one: nothing to do.
    for (int n : {0, 1}) {
        p->schct = n;
        if (n == 1) {
            p->lage(1).tiefe = 4.0f;
            p->lage(1).ftxt = QStringLiteral("allein");
        }
        sortiereschichten(*p);
        EXPECT_EQ(p->schct, n);
    }
    EXPECT_EQ(p->lage(1).ftxt, QStringLiteral("allein"));
}

// ---------------------------------------------------------------------------
// The SEP file

using SchichtSortZweitDatei = SchichtSortZweitBasis;

void sepschichten(rks& p, const QStringList& zeilen)
{
    ASSERT_TRUE(reserviereschichten(p, std::max(1, int(zeilen.size()))));
    for (int i = 1; i <= zeilen.size(); ++i) {
        p.lage(i).tiefe = zeilen[i - 1].section(QLatin1Char('/'), 0, 0).toFloat();
        p.sepdat->setzesep(zeilen[i - 1], i);
        p.sepdat->setzemitsepkurz(i, 5);
    }
    p.schct = int(zeilen.size());
}

/// Answers the survey-type page and the head-data page of the SEP file.
void kopfseiten()
{
    imDialog([](TemplateDialog& w) { bklick(w, "Ingenieurgeologie (&IG)  "); });
    imDialog([](TemplateDialog& w) { bklick(w, "&OK      "); });
}

std::unique_ptr<tsepdat> zuruecklesen(const QString& datei)
{
    auto gelesen = tsepdat::create(250, 253, 1);
    dateiwaehlen(datei);
    EXPECT_TRUE(sepimportieren(*gelesen));
    return gelesen;
}

// Empty trailing fields go, middle ones keep their slashes, and "et" marks
// the final depth in the additions field whatever field came last.
TEST_F(SchichtSortZweitDatei, TrailingEmptyFieldsGoAndTheFinalDepthIsMarked)
{
    struct Fall {
        const char* name;
        QStringList zeilen;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"geological unit only",
         {QStringLiteral("1.00/qh"), QStringLiteral("2.00/qh")},
         {QStringLiteral("1.00/qh$"), QStringLiteral("2.00/qh////et$")}},
        {"colour only",
         {QStringLiteral("1.00////br"), QStringLiteral("2.00////gr")},
         {QStringLiteral("1.00////br$"), QStringLiteral("2.00////gr/et$")}},
        {"petrography and genesis",
         {QStringLiteral("0.80//U/gl"), QStringLiteral("2.40//G/f")},
         {QStringLiteral("0.80//U/gl$"), QStringLiteral("2.40//G/f//et$")}},
        {"a single layer with additions and samples",
         {QStringLiteral("3.20//S///feu/1.5;3.0")},
         {QStringLiteral("3.20//S///feu,et/1.50;3.00$")}},
    };
    int k = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        sepschichten(*p, f.zeilen);
        const QString datei = ordner + QStringLiteral("fall%1.IG").arg(++k);
        kopfseiten();
        dateiwaehlen(datei);
        ASSERT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("fall.kzq")));
        auto gelesen = zuruecklesen(datei);
        ASSERT_EQ(gelesen->getanzahl(), int(f.erwartet.size()));
        for (int i = 1; i <= f.erwartet.size(); ++i)
            EXPECT_EQ(gelesen->getsep(i).toStdString(), f.erwartet[i - 1].toStdString()) << "layer " << i;
    }
}

// A profile without layers gives a file with its head and no layer line.
TEST_F(SchichtSortZweitDatei, ProfileWithoutLayersWritesTheHeadOnly)
{
    p->schct = 0;
    const QString datei = ordner + QStringLiteral("leer.IG");
    kopfseiten();
    dateiwaehlen(datei);
    ASSERT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("leer.kzq")));
    ASSERT_TRUE(QFile::exists(datei));
    auto gelesen = tsepdat::create(250, 253, 1);
    dateiwaehlen(datei);
    sepimportieren(*gelesen);
    EXPECT_EQ(gelesen->getanzahl(), 0);
    EXPECT_EQ(gelesen->getnamederbohrung().trimmed(), QStringLiteral("B 7"));
}

// ---------------------------------------------------------------------------
// Through the profile editor, and the document's save and open

using SchichtSortZweitDokument = SchichtSortZweitBasis;

// Intervals deleted and reclassed and a side-text column filled out of
// order in one run of the profile editor: the opened document holds the
// intervals moved up and the texts sorted by depth, each with its fields.
TEST_F(SchichtSortZweitDokument, EditedIntervalsAndSortedSideTextsComeBackFromTheFile)
{
    ASSERT_TRUE(reserviereschichten(*p, 1));
    p->schct = 1;
    p->lage(1).tiefe = 8.0f;
    p->konct = 3;
    p->kon[1] = konsz{0.0f, 1.0f, 4};
    p->kon[2] = konsz{1.0f, 2.5f, 5};
    p->kon[3] = konsz{2.5f, 4.0f, 9};
    p->txtct2 = 0;

    buildereintrag(5);
    builderknopf(QStringLiteral("Konsisten&zen    "));
    imDialog([](TemplateDialog& w) { bklick(w, "nä&chste  "); });
    imDialog([](TemplateDialog& w) { bklick(w, "löschen  "); });
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.text(kfeld("von:")).trimmed(), QStringLiteral("2.50"));
        w.typeText(kfeld("von:"), QStringLiteral("1.0"));
        bklick(w, "&dicht");
        bklick(w, "&fertig   ");
    });
    builderknopf(QStringLiteral("&Texte links 2   "));
    imDialog([](TemplateDialog& w) {
        w.typeText(tiefenfeld(), QStringLiteral("3.5"));
        w.typeText(textfeld(), QStringLiteral("Kern unten"));
        sklick(w, "Kernprobe");
        sklick(w, "&nächster   ");
    });
    imDialog([](TemplateDialog& w) {
        w.typeText(tiefenfeld(), QStringLiteral("1.25"));
        w.typeText(textfeld(), QStringLiteral("gestört oben"));
        sklick(w, "gestörte Probe");
        sklick(w, "&Tiefe eintragen");
        sklick(w, "&fertig     ");
    });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_FALSE(datengesichert);

    ASSERT_TRUE(speichernundoeffnen(QStringLiteral("editiert.kzq")));
    ASSERT_EQ(anzbohrprofile, 1);
    const rks& q = *bohrprofile[1];
    ASSERT_EQ(q.konct, 2);
    EXPECT_EQ(q.kon[1], (konsz{0.0f, 1.0f, 4}));
    EXPECT_EQ(q.kon[2], (konsz{1.0f, 4.0f, 11}));
    ASSERT_EQ(q.txtct2, 2);
    EXPECT_EQ(q.txtli2[1].txtli, QStringLiteral("gestört oben"));
    EXPECT_FLOAT_EQ(q.txtli2[1].tiefe, 1.25f);
    EXPECT_EQ(q.txtli2[1].artderprobe, 3);
    EXPECT_EQ(q.txtli2[1].mittiefe, 6);
    EXPECT_EQ(q.txtli2[2].txtli, QStringLiteral("Kern unten"));
    EXPECT_FLOAT_EQ(q.txtli2[2].tiefe, 3.5f);
    EXPECT_EQ(q.txtli2[2].artderprobe, 2);
    EXPECT_EQ(q.txtli2[2].mittiefe, 5);
    EXPECT_EQ(q.txtct1, 0);
}

// ---------------------------------------------------------------------------
// The copy-to-all form

/// The program with one borehole profile and one well; the presets and font
/// sizes the tests change are put back afterwards.
class SchichtSortZweitFormular : public SchichtSortZweitBasis
{
  protected:
    void SetUp() override
    {
        SchichtSortZweitBasis::SetUp();
        if (HasFatalFailure())
            return;
        groessebez = schriftgroessebezeichnung;
        groessehoehe = schriftgroessehoehen;
        bezhoehe = artbezeichnunghoehestandard;
        zeilig = mehrzeiligstandard;
        anschl = maxanschlaegestandard;
        kurz = kurztextnehmenstandard;
        gw = gwabstdvomprofilstandard;
        versatz = hoeheversatzstandard;
        ASSERT_TRUE(erzeugerks(2));
        setzerksgrundwerte(*bohrprofile[2]);
        bohrprofile[2]->bez = QStringLiteral("BR 1");
        bohrprofile[2]->bohrung_brunnen = 1;
        anzbohrprofile = 2;
        for (int i = 1; i <= 2; ++i) {
            bohrprofile[i]->artbezeichnunghoehe = QStringLiteral("1 #2.000#2.000#");
            bohrprofile[i]->hoeheversatz = 0.0f;
            bohrprofile[i]->mehrzeilig = 101;
            bohrprofile[i]->maxanschlaege = 20;
        }
    }
    void TearDown() override
    {
        schriftgroessebezeichnung = groessebez;
        schriftgroessehoehen = groessehoehe;
        artbezeichnunghoehestandard = bezhoehe;
        mehrzeiligstandard = zeilig;
        maxanschlaegestandard = anschl;
        kurztextnehmenstandard = kurz;
        gwabstdvomprofilstandard = gw;
        hoeheversatzstandard = versatz;
        SchichtSortZweitBasis::TearDown();
    }

    /// Opens the form from the selection dialog of command 305, queues
    /// `schritte` for its showings, then "&Schließen" and "zur &Menüleiste".
    static void formular(const std::function<void()>& schritte)
    {
        imDialog([](TemplateDialog& w) { w.click(103); }); // "&für alle"
        schritte();
        imDialog([](TemplateDialog& w) { bklick(w, "&Schließen"); });
        imDialog([](TemplateDialog& w) { w.click(102); }); // "zur &Menüleiste"
        befehlausfuehren(305);
    }
    /// The edit after a label of the form.
    static int feld(const char* label) { return bid(label) + 1; }
    /// The "für alle" button after the edit of a label.
    static int knopfnach(const char* label) { return bid(label) + 2; }
    /// The first "für alle" button after the control whose text is `text`.
    static int fueralle(const char* text)
    {
        const int n = bid(text) - 100;
        for (int i = n + 1; n > 0 && i <= mydiajobu->getanza(); ++i) {
            QString s = mydiajobu->control(i).stri;
            if (s.remove(QLatin1Char('&')).trimmed() == QStringLiteral("für alle"))
                return 100 + i;
        }
        ADD_FAILURE() << "no \"für alle\" after " << text;
        return 0;
    }
    static int undos() { return myrueckgaengig ? myrueckgaengig->anzahlundo() : -1; }

    double groessebez = 0, groessehoehe = 0, gw = 0, versatz = 0;
    QString bezhoehe;
    int zeilig = 0, anschl = 0, kurz = 0;
};

// The name distance is shown and stored with the name's font size, the
// height distance with the height text's font size; the position list
// follows the first field. The applied label reaches the well too and comes
// back from the saved document.
TEST_F(SchichtSortZweitFormular, LabelDistancesUseTheirOwnFontSizesAndSurviveSaveAndOpen)
{
    schriftgroessebezeichnung = 20;
    schriftgroessehoehen = 40;
    artbezeichnunghoehestandard = QStringLiteral("3 #3.000#1.500#");
    const int undovorher = undos();
    QStringList meldungen;
    formular([&] {
        imDialog([](TemplateDialog& w) {
            EXPECT_EQ(w.currentIndex(antwort::liste(w)), 2) << "linksbündig";
            EXPECT_DOUBLE_EQ(w.text(feld("Bezeichnung [mm] über OK Profil:")).trimmed().toDouble(), 6.0);
            EXPECT_DOUBLE_EQ(w.text(feld("Höhe [mm] über OK Profil:")).trimmed().toDouble(), 6.0);
            EXPECT_TRUE(w.selectItem(antwort::liste(w), 0)) << "zentriert";
            w.typeText(feld("Bezeichnung [mm] über OK Profil:"), QStringLiteral("4.0"));
            w.typeText(feld("Höhe [mm] über OK Profil:"), QStringLiteral("8.0"));
            w.click(knopfnach("Höhe [mm] über OK Profil:"));
        });
        antwort::meldung(meldungen);
    });
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!")});
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("1 #2.000#2.000#"));
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(bohrprofile[i]->artbezeichnunghoehe, QStringLiteral("1 #2.000#2.000#")) << i;
    EXPECT_EQ(undos(), undovorher) << "the entries held this label already: nothing to undo";

    // A different label and a height offset, through the file.
    artbezeichnunghoehestandard = QStringLiteral("2 #1.000#1.000#");
    formular([&] {
        imDialog([](TemplateDialog& w) {
            EXPECT_DOUBLE_EQ(w.text(feld("Bezeichnung [mm] über OK Profil:")).trimmed().toDouble(), 2.0);
            EXPECT_DOUBLE_EQ(w.text(feld("Höhe [mm] über OK Profil:")).trimmed().toDouble(), 4.0);
            w.click(knopfnach("Höhe [mm] über OK Profil:"));
        });
        antwort::meldung(meldungen);
        imDialog([](TemplateDialog& w) {
            w.typeText(feld("Höhenversatz [m]"), QStringLiteral("-1.25"));
            w.click(knopfnach("Höhenversatz [m]"));
        });
        antwort::meldung(meldungen);
    });
    ASSERT_TRUE(speichernundoeffnen(QStringLiteral("form.kzq")));
    ASSERT_EQ(anzbohrprofile, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(bohrprofile[i]->artbezeichnunghoehe, QStringLiteral("2 #1.000#1.000#")) << i;
        EXPECT_FLOAT_EQ(bohrprofile[i]->hoeheversatz, -1.25f) << i;
    }
}

// The characters per line applied as the form shows them (padded to three
// places) or typed with leading blanks are a whole number, not an error.
TEST_F(SchichtSortZweitFormular, CharactersPerLineAsShownAreTakenWithoutAMessage)
{
    mehrzeiligstandard = 103;
    maxanschlaegestandard = 50;
    QStringList meldungen;
    formular([&] {
        imDialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.isChecked(bid("&mehrzeilig")));
            w.click(knopfnach("Anzahl Anschläge bei mehrzeilig:"));
        });
        antwort::meldung(meldungen);
        imDialog([](TemplateDialog& w) {
            w.typeText(feld("Anzahl Anschläge bei mehrzeilig:"), QStringLiteral("  7"));
            w.click(knopfnach("Anzahl Anschläge bei mehrzeilig:"));
        });
        antwort::meldung(meldungen);
    });
    EXPECT_EQ(meldungen, (QStringList{QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!"),
                                      QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!")}));
    EXPECT_EQ(bohrprofile[1]->mehrzeilig, 103);
    EXPECT_EQ(bohrprofile[1]->maxanschlaege, 7);
    EXPECT_EQ(maxanschlaegestandard, 7);
    EXPECT_EQ(bohrprofile[2]->maxanschlaege, 20) << "the well keeps its own";
}

// In a document without any entry each button still sets its preset and
// reports, and takes no undo step.
TEST_F(SchichtSortZweitFormular, WithoutEntriesButtonsSetThePresetAndReport)
{
    anzbohrprofile = 0;
    struct Fall {
        const char* name;
        std::function<void(TemplateDialog&)> anwenden;
        std::function<void()> pruefen;
    };
    const Fall faelle[] = {
        {"groundwater distance",
         [](TemplateDialog& w) {
             w.typeText(feld("Abstand Grundwasser [m]:"), QStringLiteral("1.5"));
             w.click(knopfnach("Abstand Grundwasser [m]:"));
         },
         [] { EXPECT_DOUBLE_EQ(gwabstdvomprofilstandard, 1.5); }},
        {"height offset",
         [](TemplateDialog& w) {
             w.typeText(feld("Höhenversatz [m]"), QStringLiteral("0.75"));
             w.click(knopfnach("Höhenversatz [m]"));
         },
         [] { EXPECT_DOUBLE_EQ(hoeheversatzstandard, 0.75); }},
        {"short texts",
         [](TemplateDialog& w) {
             if (!w.isChecked(bid("&Kurztexte eintragen")))
                 bklick(w, "&Kurztexte eintragen");
             w.click(fueralle("&Kurztexte eintragen"));
         },
         [] { EXPECT_EQ(kurztextnehmenstandard, 5); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int vorher = undos();
        QStringList meldungen;
        formular([&] {
            imDialog(f.anwenden);
            antwort::meldung(meldungen);
        });
        EXPECT_EQ(meldungen, QStringList{QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!")});
        EXPECT_EQ(undos(), vorher);
        f.pruefen();
        EXPECT_EQ(anzbohrprofile, 0);
    }
}

} // namespace
