// A second look at the DXF import where the user leaves the main road:
// layer and line-type tables whose values are no numbers or that run past
// their limit, text justifications the reader does not know, and, through
// the drawing editors' command, a replaced drawing thrown away again with
// "A&lle löschen", two imports undone one by one with the tool window's
// buttons following, imported objects kept by the document's save and open,
// the question before another document replaces an unsaved import, and an
// import into the title block while its editor is the active one.
//
// Suites:
//   DxfZweitTabellen - layer and line-type tables read in memory
//   DxfZweitTexte    - text justifications outside the table
//   DxfZweitEditor   - the sheet's editor: replace, delete again, undo, save
//   DxfZweitDatei    - imported objects through the document's save and open,
//                      and the unsaved-data question
//   DxfZweitKopf     - the import into the title block's editor
#include "dxfimporttest.h"

#include "base/zahlen.h"
#include "dxf/dxffarbe.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using dxfimporttest::DxfImportTest;
using dxfimporttest::nurentities;
using dxfimporttest::paare;

namespace
{

QByteArray tabellen(const QByteArray& inhalt)
{
    return paare({{0, "SECTION"}, {2, "TABLES"}}) + inhalt + paare({{0, "ENDSEC"}});
}

QByteArray dxfzeile(const char* ebene, const char* y)
{
    return paare({{0, "LINE"}, {8, ebene}, {10, "0"}, {20, y}, {11, "10"}, {21, y}});
}

std::string zeige(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

std::string farbe(const rcolor_ext& c)
{
    return std::to_string(c.r) + "." + std::to_string(c.g) + "." + std::to_string(c.b);
}

/// One line per object that is not deleted, with what the user can see of
/// it: kind, points, pen width, colour and dashes of lines, fill of
/// polygons, size, angle and colour of texts.
QStringList abbild(const TObjektliste& liste)
{
    const auto z = [](double v) { return QString::number(std::abs(v) < 1e-9 ? 0.0 : v, 'g', 9); };
    QStringList r;
    for (qint32 i = 0; i < liste.count(); ++i) {
        const tobjekt_mincad& o = *liste.get(i);
        if (o.geloescht)
            continue;
        if (o.linie) {
            const tlinie_mincad& l = *o.linie;
            r << QStringLiteral("L%1 %2,%3 %4,%5 pen %6 rgb %7 dash %8/%9")
                     .arg(l.tuep)
                     .arg(z(l.x1), z(l.y1), z(l.x2), z(l.y2), z(l.penw))
                     .arg(QString::fromStdString(farbe(l.myrgb)))
                     .arg(l.artstrichel)
                     .arg(z(l.strichellaenge));
        } else if (o.texte) {
            const ttexte_mincad& t = *o.texte;
            r << QStringLiteral("T %1,%2 h %3 w %4 rgb %5.%6.%7 [%8]")
                     .arg(z(t.x1), z(t.y1), z(t.gross), z(t.wink))
                     .arg(t.ro)
                     .arg(t.gr)
                     .arg(t.bl)
                     .arg(t.s_s_t);
        } else if (o.polyg) {
            const tpolygon_mincad& p = *o.polyg;
            QString s = QStringLiteral("P fill %1 outline %2 closed %3 rgb %4:")
                            .arg(p.fuellen)
                            .arg(p.mitumriss)
                            .arg(p.schliessen)
                            .arg(QString::fromStdString(farbe(p.fuellfarbe)));
            for (qint32 k = 1; k <= p.pyg.getanz(); ++k)
                s += QLatin1Char(' ') + z(p.pyg.getxwert(k)) + QLatin1Char(',') + z(p.pyg.getywert(k));
            r << s;
        } else {
            r << QStringLiteral("? %1").arg(int(o.art));
        }
    }
    return r;
}

} // namespace

// Layer and line-type tables -----------------------------------------------------------------

class DxfZweitTabellen : public DxfImportTest
{
  protected:
    void SetUp() override
    {
        DxfImportTest::SetUp();
        imp.mitabbruchdialog = false;
        imp.mitstandardfarbelinien = 6; // colours from the file
    }
};

TEST_F(DxfZweitTabellen, LayerValuesThatAreNoNumbersAndNamesWithBlanks)
{
    // A layer's colour that is no number is colour 250 (black), flags that
    // are no number are none: the layer stays visible. A name with blanks
    // around it in the table is the name without them.
    const QByteArray t = tabellen(paare({{0, "TABLE"},     {2, "LAYER"},   {0, "LAYER"},  {2, "ROT"},
                                         {62, "1"},        {0, "LAYER"},   {2, "KEINEFARBE"}, {62, "blau"},
                                         {0, "LAYER"},     {2, "KEINEFLAGS"}, {62, "5"}, {70, "gefroren"},
                                         {0, "LAYER"},     {2, "  AUS  "}, {62, "-3"},    {0, "ENDTAB"}}));
    ASSERT_TRUE(importiere(t + nurentities(dxfzeile("ROT", "0") + dxfzeile("KEINEFARBE", "1") +
                                           dxfzeile("KEINEFLAGS", "2") + dxfzeile("AUS", "3"))));
    const auto l = art(tcollecart::cl_linie_);
    ASSERT_EQ(l.size(), 3u) << "the line on the switched-off layer is not drawn";
    EXPECT_EQ(farbe(l[0]->linie->myrgb), "255.0.0");
    EXPECT_EQ(l[1]->linie->y1, 1);
    EXPECT_EQ(farbe(l[1]->linie->myrgb), farbe(dxffarbe(250)));
    EXPECT_EQ(l[2]->linie->y1, 2);
    EXPECT_EQ(farbe(l[2]->linie->myrgb), "0.0.255");
}

TEST_F(DxfZweitTabellen, LineTypesUpToTheLimitKeepTheirDashes)
{
    // 2000 line types fit the table; the ones after it are refused and the
    // report says the file was not loaded whole. A layer that names a type
    // within the table keeps its dashes, as does a line naming one.
    QByteArray t = paare({{0, "TABLE"}, {2, "LTYPE"}});
    for (int i = 1; i <= kMaxDxfTabelleneintraege + 1; ++i) {
        const QByteArray name = "T" + QByteArray::number(i);
        // The first of each pair dashed, the second dotted.
        t += paare({{0, "LTYPE"}, {2, name.constData()}, {3, i % 2 ? "__ __ __" : "......"}, {40, "8"}});
    }
    t += paare({{0, "ENDTAB"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "STRICHE"}, {62, "7"}, {6, "T1999"},
                {0, "ENDTAB"}});
    const QByteArray e = paare({{0, "LINE"}, {8, "0"}, {6, "T2000"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}) +
                         dxfzeile("STRICHE", "5");
    ASSERT_TRUE(importiere(tabellen(t) + nurentities(e)));
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Speicherplatzmangel: DXF-Datei konnte nicht")))
        << zeige(meldungen);
    const auto l = art(tcollecart::cl_linie_);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->linie->artstrichel, 3) << "T2000 is dotted";
    EXPECT_FLOAT_EQ(l[0]->linie->strichellaenge, 8.0f);
    EXPECT_EQ(l[1]->linie->artstrichel, 1) << "T1999 of the layer is dashed";
    EXPECT_FLOAT_EQ(l[1]->linie->strichellaenge, 8.0f);
}

// Texts ---------------------------------------------------------------------------------------

class DxfZweitTexte : public DxfImportTest
{
  protected:
    void SetUp() override
    {
        DxfImportTest::SetUp();
        imp.mitabbruchdialog = false;
    }
};

TEST_F(DxfZweitTexte, AJustificationOutsideTheTableIsLeftAtTheFirstPoint)
{
    // Values of group 72 that no table names leave the text left-aligned at
    // its first point, whatever the second point says; a known value later
    // in the same text still counts.
    const struct {
        const char* name;
        QByteArray gruppen;
        double x, y;
        qint32 ausrichtung;
    } faelle[] = {
        {"9", paare({{10, "1"}, {20, "2"}, {11, "7"}, {21, "8"}, {72, "9"}}), 1, 2, 0},
        {"-1", paare({{10, "1"}, {20, "2"}, {11, "7"}, {21, "8"}, {72, "-1"}}), 1, 2, 0},
        {"no number", paare({{10, "1"}, {20, "2"}, {11, "7"}, {21, "8"}, {72, "rechts"}}), 1, 2, 0},
        {"2 after 9", paare({{10, "1"}, {20, "2"}, {11, "7"}, {21, "8"}, {72, "9"}, {72, "2"}}), 7, 8, 2},
    };
    QByteArray e;
    for (const auto& f : faelle)
        e += paare({{0, "TEXT"}, {8, "0"}, {40, "2"}}) + f.gruppen + paare({{1, f.name}});
    ASSERT_TRUE(importiere(nurentities(e)));
    const auto t = art(tcollecart::cl_text_);
    ASSERT_EQ(t.size(), std::size(faelle));
    for (size_t i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(faelle[i].name);
        EXPECT_EQ(t[i]->texte->x1, faelle[i].x);
        EXPECT_EQ(t[i]->texte->y1, faelle[i].y);
        EXPECT_EQ(t[i]->texte->mytbits1 & 3, faelle[i].ausrichtung);
    }
}

// Through the editors' command -----------------------------------------------------------------

/// The running program with the sheet's editor shown; the import adapter's
/// settings given back at the end.
class DxfZweitBasis : public editorprogramm::EditorTest
{
  protected:
    void vordemeditor() override
    {
        tminicaddxf& d = minicaddxf();
        schalter = {d.dxfvoll, d.dxfunten, d.dxflinks, d.mitstandardfarbelinien, d.mitstandardfarbetexte,
                    d.mitstandardfarbefuellung};
    }
    void TearDown() override
    {
        tminicaddxf& d = minicaddxf();
        d.dxfvoll = schalter[0];
        d.dxfunten = schalter[1];
        d.dxflinks = schalter[2];
        d.mitstandardfarbelinien = schalter[3];
        d.mitstandardfarbetexte = schalter[4];
        d.mitstandardfarbefuellung = schalter[5];
        editorprogramm::EditorTest::TearDown();
    }

    static QString datei(const QByteArray& inhalt)
    {
        const QString name = QDir(platform::newTestFolder()).filePath(QStringLiteral("plan.dxf"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return name;
    }

    /// Command 131 of `e`: "Wie laden ?" answered with button `wie` (0: not
    /// asked), the settings closed by OK, the file chosen, the report
    /// (whose texts land in `bericht`) closed by `knopf` with every
    /// adjustment off.
    void importieren(tmincad& e, const QString& name, int wie, const QString& knopf = QStringLiteral("&OK"))
    {
        gezeigt.clear();
        bericht.clear();
        if (wie > 0)
            antwort::meldung(gezeigt, wie);
        antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&OK"));
        antwort::dateiwaehlen(name);
        antwort::druecken(QStringLiteral("DXF-Import"), knopf, [this](platform::TemplateDialog& d) {
            for (int id : d.ids()) {
                bericht << d.text(id);
                if (d.type(id) == platform::DialogControlType::CheckBox)
                    d.setChecked(id, false);
            }
        });
        e.werkzeugbefehl(131);
        EXPECT_EQ(platform::pendingResponders(), 0) << zeige(gezeigt);
        platform::clearResponders();
    }

    /// Saves the document under a new name, starts a new one and opens the
    /// saved one again.
    void speichernundoeffnen()
    {
        const QString dok = QDir(platform::newTestFolder()).filePath(QStringLiteral("importiert.kzq"));
        const Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
        ASSERT_TRUE(QFile::exists(dok)) << verlauf(s);
        befehlbeantwortet(kNeu, QString(), 3);
        EXPECT_TRUE(abbild(mincad->CObjektliste).isEmpty());
        const Protokoll o = befehlbeantwortet(kOeffnen, dok, 3);
        EXPECT_FALSE(keindokument) << verlauf(o);
    }

    std::array<qint32, 6> schalter{};
    QStringList gezeigt; // texts of the message boxes
    QStringList bericht; // texts of the report dialog
};

class DxfZweitEditor : public DxfZweitBasis
{
};

TEST_F(DxfZweitEditor, AReplacedDrawingStaysDeletedAfterAlleLoeschenAndOneUndoBringsItBack)
{
    // "neu" deletes the drawing before the file is read; "A&lle löschen"
    // in the report then throws away what came in. The user sees an empty
    // drawing that is not saved; the one undo step of the replacement
    // brings the old drawing back, and the document keeps what is shown.
    mincad->CObjektliste.Clear();
    linie(10, 10, 50, 30);
    text(30, 30, QStringLiteral("Bestand"));
    mincad->CUndoliste.Clear();
    mincad->CRedoliste.Clear();
    mincad->objektesave = true;
    const QStringList vorher = abbild(mincad->CObjektliste);

    importieren(*mincad, datei(nurentities(dxfzeile("0", "0") + dxfzeile("0", "5"))), 1,
                QStringLiteral("A&lle löschen"));
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_TRUE(gezeigt[0].startsWith(QStringLiteral("Wie laden ?"))) << zeige(gezeigt);
    EXPECT_TRUE(bericht.contains(QStringLiteral("2 Befehle gelesen"))) << zeige(bericht);
    EXPECT_TRUE(abbild(mincad->CObjektliste).isEmpty()) << zeige(abbild(mincad->CObjektliste));
    EXPECT_FALSE(mincad->gesichert()) << "the old drawing is gone";
    ASSERT_EQ(mincad->CUndoliste.count(), 1) << "only the replacement is a step";

    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(vorher));
    EXPECT_EQ(mincad->CUndoliste.count(), 0);

    // The document holds the drawing brought back, and nothing of the file.
    speichernundoeffnen();
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(vorher));
}

TEST_F(DxfZweitEditor, AddingToADrawingOnALaterImportKeepsTheEarlierImportsUndo)
{
    // Two imports added one after the other are two steps: the first undo
    // takes back the second file only, the second the first file; the tool
    // window's undo and redo buttons follow.
    mincad->CObjektliste.Clear();
    mincad->CUndoliste.Clear();
    mincad->CRedoliste.Clear();
    mincad->aendereitems();
    EXPECT_FALSE(freigegeben(108));
    importieren(*mincad, datei(nurentities(dxfzeile("0", "1"))), 0);
    const QStringList eins = abbild(mincad->CObjektliste);
    ASSERT_EQ(eins.size(), 1) << zeige(eins);
    hclientfenster->invalidate();
    hclientfenster->paintPending(); // the repaint that follows the import
    EXPECT_TRUE(freigegeben(108)) << "the undo button offers the import";
    importieren(*mincad, datei(nurentities(dxfzeile("0", "2") + dxfzeile("0", "3"))), 2);
    ASSERT_EQ(abbild(mincad->CObjektliste).size(), 3);
    ASSERT_EQ(mincad->CUndoliste.count(), 2);
    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(eins));
    mincad->werkzeugbefehl(108);
    EXPECT_TRUE(abbild(mincad->CObjektliste).isEmpty());
    EXPECT_FALSE(freigegeben(108));
    EXPECT_TRUE(freigegeben(109));
    mincad->werkzeugbefehl(109);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(eins));
}

// Through the document ----------------------------------------------------------------------------

class DxfZweitDatei : public DxfZweitBasis
{
};

TEST_F(DxfZweitDatei, ImportedStylesComeBackFromTheSavedDocument)
{
    // A dashed blue line from its layer, pen-width lines of a thin
    // polyline, the filled piece of a wide one, a red circle, a text with
    // its own colour, size and angle: after the document is saved and
    // opened again each object looks as it did after the import.
    tminicaddxf& d = minicaddxf();
    d.mitstandardfarbelinien = 6;
    d.mitstandardfarbetexte = 6;
    d.mitstandardfarbefuellung = 6;
    const QByteArray t = tabellen(paare({{0, "TABLE"}, {2, "LTYPE"}, {0, "LTYPE"}, {2, "STRICH"},
                                         {3, "__ __ __ __"}, {40, "7.5"}, {0, "ENDTAB"}, {0, "TABLE"},
                                         {2, "LAYER"}, {0, "LAYER"}, {2, "WAND"}, {62, "5"}, {6, "STRICH"},
                                         {0, "ENDTAB"}}));
    const QByteArray e =
        dxfzeile("WAND", "10") +
        paare({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {43, "0.3"}, {10, "0"}, {20, "20"}, {10, "10"},
               {20, "20"}, {10, "10"}, {20, "30"}}) +
        paare({{0, "LWPOLYLINE"}, {8, "WAND"}, {90, "2"}, {43, "1.0"}, {10, "20"}, {20, "20"}, {10, "30"},
               {20, "20"}}) +
        paare({{0, "CIRCLE"}, {8, "0"}, {62, "1"}, {10, "40"}, {20, "40"}, {40, "5"}}) +
        paare({{0, "TEXT"}, {8, "0"}, {62, "3"}, {10, "5"}, {20, "50"}, {40, "2.5"}, {50, "30"}, {1, "Mergel"}});
    mincad->CObjektliste.Clear();
    mincad->CUndoliste.Clear();
    importieren(*mincad, datei(t + nurentities(e)), 0);
    const QStringList nachimport = abbild(mincad->CObjektliste);
    ASSERT_EQ(nachimport.size(), 6) << zeige(nachimport);
    EXPECT_TRUE(nachimport[0].contains(QStringLiteral("rgb 0.0.255 dash 1/7.5"))) << zeige(nachimport);
    EXPECT_TRUE(nachimport[1].contains(QStringLiteral("pen 0.3"))) << zeige(nachimport);
    EXPECT_TRUE(nachimport[3].startsWith(QStringLiteral("P fill 5 outline 6 closed 5 rgb 0.0.255:")))
        << zeige(nachimport);
    EXPECT_TRUE(nachimport[4].contains(QStringLiteral("rgb 255.0.0"))) << zeige(nachimport);
    EXPECT_TRUE(nachimport[5].contains(QStringLiteral("rgb 0.255.0 [Mergel]"))) << zeige(nachimport);

    speichernundoeffnen();
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(nachimport));
}

TEST_F(DxfZweitDatei, AnUnsavedImportIsAskedForBeforeAnotherDocumentIsOpened)
{
    // An import into either drawing leaves the document unsaved: opening
    // another document asks first, and "Abbruch" keeps what came in.
    const QByteArray inhalt = nurentities(dxfzeile("0", "4"));
    for (const int befehl : {406, 407}) {
        SCOPED_TRACE(befehl);
        tmincad& e = befehl == 406 ? *mincad : *kopfcad;
        if (!e.aktiv())
            befehlausfuehren(befehl); // the command shows the editor, or hides it when shown
        ASSERT_TRUE(e.aktiv());
        e.CObjektliste.Clear();
        e.CUndoliste.Clear();
        mincad->objektesave = kopfcad->objektesave = true; // the earlier pass's import counts as saved
        datengesichert = true;
        ASSERT_TRUE(allesgesichert());
        importieren(e, datei(inhalt), 0);
        ASSERT_EQ(abbild(e.CObjektliste).size(), 1);
        EXPECT_FALSE(allesgesichert());

        QStringList frage;
        platform::queueResponder([&frage](platform::ModalRequest& r) {
            frage << r.title << r.text;
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                for (int id : d.ids())
                    frage << d.text(id);
                d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
                return 0;
            }
            return 2;
        });
        hclientfenster->sendCommand(kOeffnen);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        EXPECT_TRUE(frage.join(u'|').contains(QStringLiteral("Aktuelle Profildaten noch nicht gesichert !")))
            << zeige(frage);
        EXPECT_EQ(abbild(e.CObjektliste).size(), 1);
        EXPECT_EQ(e.CUndoliste.count(), 1);
    }
}

// The title block ------------------------------------------------------------------------------------

class DxfZweitKopf : public DxfZweitBasis
{
};

TEST_F(DxfZweitKopf, AnImportWhileTheTitleBlockIsActiveGoesIntoTheTitleBlock)
{
    // With the title block's editor shown, its command reads the file into
    // the title block: the report shows the title block's frame, the sheet's
    // drawing stays as it is, the undo step is the title block's, and the
    // document keeps the objects in the title block.
    mincad->CObjektliste.Clear();
    linie(1, 2, 3, 4);
    const QStringList blatt = abbild(mincad->CObjektliste);
    befehlausfuehren(407);
    ASSERT_TRUE(kopfcad->aktiv());
    kopfcad->CObjektliste.Clear();
    kopfcad->CUndoliste.Clear();
    kopfcad->CRedoliste.Clear();
    const QStringList kopfvorher = abbild(kopfcad->CObjektliste);

    importieren(*kopfcad, datei(nurentities(dxfzeile("0", "7") + paare({{0, "TEXT"}, {8, "0"}, {10, "2"},
                                                                        {20, "3"}, {40, "2"}, {1, "Projekt"}}))),
                0);
    EXPECT_TRUE(gezeigt.isEmpty()) << zeige(gezeigt);
    for (const QString& s :
         {QStringLiteral("x(min) = ") + realzutext(1, 4, kopfcad->xma),
          QStringLiteral("x(max) = ") + realzutext(1, 4, kopfcad->xmb),
          QStringLiteral("y(min) = ") + realzutext(1, 4, kopfcad->yma),
          QStringLiteral("y(max) = ") + realzutext(1, 4, kopfcad->ymb)})
        EXPECT_TRUE(bericht.contains(s)) << s.toStdString() << " in\n" << zeige(bericht);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(blatt));
    const QStringList kopf = abbild(kopfcad->CObjektliste);
    ASSERT_EQ(kopf.size(), 2) << zeige(kopf);
    EXPECT_TRUE(kopf[0].startsWith(QStringLiteral("L0 0,7 10,7"))) << zeige(kopf);
    EXPECT_TRUE(kopf[1].endsWith(QStringLiteral("[Projekt]"))) << zeige(kopf);
    EXPECT_FALSE(kopfcad->gesichert());
    EXPECT_EQ(kopfcad->CUndoliste.count(), 1);

    // The undo is the title block's and takes the import back.
    kopfcad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(abbild(kopfcad->CObjektliste)), zeige(kopfvorher));
    kopfcad->werkzeugbefehl(109);
    EXPECT_EQ(zeige(abbild(kopfcad->CObjektliste)), zeige(kopf));

    speichernundoeffnen();
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(blatt));
    EXPECT_EQ(zeige(abbild(kopfcad->CObjektliste)), zeige(kopf));
}
