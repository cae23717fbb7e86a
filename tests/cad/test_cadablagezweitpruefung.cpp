// The drawing's blocks and its clipboard from a second side: open-ended
// object lists, the document's extra block, the block of one layer, what a
// load does to undo and the saved state, the load dialog as the user sees
// it and what it remembers, and cut, copy and paste around layers, deleted
// objects, the vertex tool, font slots and the frame.
#include "base/dateien.h"
#include "cad/klemmform.h"
#include "cad/zwischenablage.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/clipboard.h"
#include "platform/encoding.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <tuple>

using namespace editorprogramm;

namespace
{

// Empty parts are dropped, so the final line break yields no extra entry. Blank lines inside the
// bytes vanish as well, which means an index into the result counts only lines that hold text.
QStringList zeilenaus(const QByteArray& b)
{
    return QString::fromLatin1(b).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Counterpart of zeilenaus. The join puts line ends only between the lines, so the last one gets
// its own. The bytes are Latin-1, so test texts must stay within that character set.
QByteArray bytesaus(const QStringList& z) { return z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"; }

/// The drawing block of a scratch editor holding what `fuellen` puts in it,
/// written with layer `ebene` named `name` (when one is given); the layer
/// names are given back as they were.
QStringList blockvon(const std::function<void(tmincad&)>& fuellen, int ebene = 0, const QString& name = {})
{
    // The layer names are global and not part of the scratch drawing. Without this copy a name set
    // for the block would stay in place for the test that called the helper.
    const auto namen = ebenennamen;
    tmincad e(QStringLiteral("scratch"), 3);
    fuellen(e);
    // Layer 0 stands for "no name given", so element 0 of the array is never written here.
    if (ebene > 0)
        ebenennamen[size_t(ebene)] = name;
    TextFileWriter w;
    w.openMemory();
    e.save(w, false);
    ebenennamen = namen;
    return zeilenaus(w.takeBytes());
}

// Deleting an object only sets its flag and leaves it in the list, so count() alone would be too
// high. Two lines of which one is cut give count() 2 but a result of 1.
qint32 sichtbare(const tmincad& e)
{
    qint32 n = 0;
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
        n += e.CObjektliste.get(i)->geloescht ? 0 : 1;
    return n;
}

// Shared ground for the three suites below: it keeps the global layer names and font slots from
// leaking out of a test, supplies a folder for files, and offers helpers that load a block from
// memory or put one on the clipboard.
class CadAblageZweit : public BearbeitenTest
{
  protected:
    void vordemeditor() override
    {
        // The base class runs first, so the names kept here are the ones in force after its own
        // preparation, and TearDown returns to exactly that state.
        BearbeitenTest::vordemeditor();
        namenvorher = ebenennamen;
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        // Font slots and layer names are global, so they are given back here. This also runs when
        // an ASSERT ended the test early, which a clean-up at the end of the test body would not.
        for (qint32 s : belegt)
            gibzeichensatzfrei(s);
        ebenennamen = namenvorher;
        BearbeitenTest::TearDown();
    }
    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }
    // Loads a block into the global drawing without any dialog or disk file. With `hinzu` false
    // the block replaces the present objects, with true it is added to them. The result tells
    // whether the load succeeded.
    static bool lade(const QByteArray& bytes, bool hinzu = false)
    {
        TextFileReader r;
        r.openBytes(bytes, QStringLiteral("block.mcd"));
        return mincad->load(r, hinzu, true, false, false, false, false);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The file is closed
    // when `f` goes out of scope, so its content is complete before a load dialog opens it.
    void schreibe(const QString& name, const QByteArray& b)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }

    /// Puts a block on the clipboard with one Windows font in slot `slot`
    /// and one text in that slot.
    static void fensterschriftblock(qint32 slot, const QString& name, int gewicht, int kursiv)
    {
        tMincadKlemmbrett ck;
        ck.plusstr(QStringLiteral("MC-Klemmbrett 07"));
        ck.plusint(1);
        ck.plusint(slot);
        ck.plusstr(name);
        ck.plusint(1);
        // Thirteen whole numbers in the order of a Windows LOGFONT, with the weight in fifth and
        // the italic flag in sixth place. Only these two vary between tests.
        for (int v : {-20, 0, 0, 0, gewicht, kursiv, 0, 0, 0, 0, 0, 0, 0})
            ck.plusint(v);
        for (double v : {0.0, 0.0, 200.0, 100.0})
            ck.plusdoub(v);
        TObjektliste liste;
        // The text carries the same slot number as the font entry above. That ties the two
        // together, so a paste that puts the font elsewhere must change the number in the text
        // too.
        mywriteklemm(*liste.get(liste.addtext(textwerte(20, 20, QStringLiteral("Z"), quint8(slot)))), ck);
        ck.plusint(0);
        ASSERT_TRUE(ck.schreiben(false));
    }
    // Has one element more than there are layers, because layers count from 1 and serve directly
    // as the index.
    std::array<QString, kMincadEbenen + 1> namenvorher;
    QString ordner;
    // A test must enter a slot as soon as it has loaded it, otherwise the font stays loaded for
    // later tests.
    std::vector<qint32> belegt; ///< font slots a test loaded
};

// The three empty classes add nothing to the fixture. They only give blocks, dialog and clipboard
// their own suite names, so each group can be run by itself.
class CadAblageZweitDatei : public CadAblageZweit
{
};
class CadAblageZweitDialog : public CadAblageZweit
{
};
class CadAblageZweitKlemmbrett : public CadAblageZweit
{
};

} // namespace

// Blocks ----------------------------------------------------------------------------

TEST_F(CadAblageZweitDatei, AnOpenEndedListReadsUpToKindZeroAndHeadLinesWithoutLayerMeanLayerOne)
{
    // An empty drawing yields just the fixed part of a block. Its length tells where the object
    // lines of the second block begin, so the test needs no line numbers for them.
    const QStringList leer = blockvon([](tmincad&) {});
    const QStringList eine = blockvon([](tmincad& e) {
        const qint32 i = e.CObjektliste.addline(linienwerte(12.5, 7, 40, 9));
        e.CObjektliste.get(i)->ebene = 5;
    });
    ASSERT_GT(eine.size(), leer.size());
    // Entry 23 is the count line. It reads 1 even without objects because the font table counts as
    // an entry.
    ASSERT_EQ(leer[23], QStringLiteral("1"));
    const QStringList block = eine.mid(leer.size());
    // The head line of an object holds its kind and, after the ampersand, its layer: here kind 1,
    // a line, on layer 5.
    ASSERT_TRUE(block[0].startsWith(QStringLiteral("1 & 5"))) << block[0].toStdString();

    // No font table, two lines, one of them with a head line of its kind
    // alone; after each object one line that is not read.
    QStringList z = leer.mid(0, 23);
    // This value takes the place of the count and makes the list open-ended, so only a head line
    // of kind 0 ends it.
    z << QStringLiteral("-9876");
    QStringList ohneebene = block;
    ohneebene[0] = QStringLiteral("1");
    // The line after the 0 looks like the head of another object on purpose. A reader that ran
    // past the end mark would try to build a third object from it.
    z << ohneebene << QStringLiteral("nicht gelesen 1") << block << QStringLiteral("nicht gelesen 2")
      << QStringLiteral("0") << QStringLiteral("1 & 3") << QStringLiteral("danach");
    mincad->nullsetzen();
    // This line is there to be replaced. Were it to survive the load, the count below would be 3
    // instead of 2.
    linie(0, 0, 1, 1);
    EXPECT_TRUE(lade(bytesaus(z)));
    ASSERT_EQ(sichtbare(*mincad), 2);
    EXPECT_EQ(objekt(0).ebene, 1);
    EXPECT_EQ(objekt(1).ebene, 5);
    for (qint32 i = 0; i < 2; ++i) {
        ASSERT_TRUE(objekt(i).linie);
        EXPECT_DOUBLE_EQ(objekt(i).linie->x1, 12.5);
        EXPECT_DOUBLE_EQ(objekt(i).linie->y2, 9);
    }
}

TEST_F(CadAblageZweitDatei, TheExtraBlockHoldsBothMasksAndFortyNineReservedValues)
{
    // Bit n-1 stands for layer n. So 0x4 means layer 3, and 0x15 = 1 + 4 + 16 means layers 1, 3
    // and 5. The file holds them as decimal numbers, 4 and 21.
    mincad->set_mincad_zuzerst_zuletzt_bits(0x4);
    mincad->mincad_ebenen_darstellen_bits = 0x15;
    TextFileWriter w;
    w.openMemory();
    mincad->savenochwas(w, true, true);
    const QStringList z = zeilenaus(w.takeBytes());
    // Two mask lines and 49 reserved ones make 51. The read-back below depends on this number,
    // since whatever follows in the document starts right after it.
    ASSERT_EQ(z.size(), 51);
    EXPECT_EQ(z[0].trimmed(), QStringLiteral("4"));
    EXPECT_EQ(z[1].trimmed(), QStringLiteral("21"));
    for (qsizetype i = 2; i < 51; ++i)
        EXPECT_EQ(z[i].trimmed(), QStringLiteral("-1")) << i;

    // Read back: a second line of 0 keeps the shown layers; skipping keeps
    // both masks; in each case the reading stops after the 51 lines.
    const struct {
        const char* name;
        bool ueberspringen;
        QString zeile2;
        // The masks expected after reading: the first line's value, then the shown layers.
        qint32 zuletzt, dargestellt;
    } faelle[] = {
        {"read", false, QStringLiteral("9"), 3, 9},
        {"shown layers 0", false, QStringLiteral("0"), 3, 0x15},
        {"skipped", true, QStringLiteral("9"), 4, 0x15},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both masks start afresh in each case. Otherwise the 3 and 9 read in the first case would
        // still be set in the next ones, and "kept" could not be told from "read".
        mincad->set_mincad_zuzerst_zuletzt_bits(0x4);
        mincad->mincad_ebenen_darstellen_bits = 0x15;
        QStringList b = z;
        b[0] = QStringLiteral("3");
        b[1] = f.zeile2;
        // A marker behind the block. If the reading took one line too many or too few, the next
        // readLine would not return it, also when the block is skipped.
        b << QStringLiteral("Folgezeile");
        TextFileReader r;
        r.openBytes(bytesaus(b), QStringLiteral("dok"));
        mincad->loadnochwas(r, f.ueberspringen);
        EXPECT_EQ(mincad->get_mincad_zuzerst_zuletzt_bits(), f.zuletzt);
        // Only the low 20 bits are compared, so anything the getter sets above them does not
        // matter here.
        EXPECT_EQ(mincad->get_mincad_ebenen_darstellen_bits() & 0xFFFFF, f.dargestellt);
        QString naechste;
        ASSERT_TRUE(r.readLine(naechste));
        EXPECT_EQ(naechste, QStringLiteral("Folgezeile"));
    }
}

TEST_F(CadAblageZweitDatei, TheBlockOfOneLayerHoldsThatLayerAloneAndLeavesUndoAndTheSavedState)
{
    mincad->nullsetzen();
    linieauf(1);
    linieauf(4, 30, 30);
    textauf(4, QStringLiteral("auf vier"));
    linieauf(4, 60, 60);
    // A deleted object on the very layer that gets written. It must not appear in the block, so
    // layer 4 counts two objects and not three.
    objekt(3).geloescht = true;
    mincad->aktu_zeichenebene = 4;
    // An undo step and an unsaved drawing.
    auswaehlen({0});
    // Button 104 cuts object 0, which lies on layer 1. The step therefore makes undo and the
    // unsaved state visible without touching the objects of layer 4.
    knopf(104);
    ASSERT_EQ(mincad->CUndoliste.count(), 1);
    ASSERT_FALSE(mincad->gesichert());

    TextFileWriter w;
    w.openMemory();
    // The layer written is the current drawing layer, set to 4 above.
    mincad->aktebenesave(w);
    const QByteArray b = w.takeBytes();
    const QStringList z = zeilenaus(b);
    ASSERT_GT(z.size(), 24);
    EXPECT_EQ(z[0], QStringLiteral("MINCAD0005")) << "no layer names";
    EXPECT_EQ(z[23].trimmed(), QStringLiteral("3")) << "the font table and the two objects of layer 4";
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    EXPECT_FALSE(mincad->gesichert());
    EXPECT_EQ(mincad->CObjektliste.count(), 4) << "the list keeps its deleted objects for undo";
    // Button 108 is undo. A matching step count alone would not show that the step still works, so
    // it is carried out and must bring back the line on layer 1.
    knopf(108);
    EXPECT_FALSE(objekt(0).geloescht);

    // The block brings the layer's two objects back.
    mincad->nullsetzen();
    // The drawing was emptied first, so what is found now comes from the block alone, in the order
    // in which the objects were drawn.
    ASSERT_TRUE(lade(b));
    ASSERT_EQ(sichtbare(*mincad), 2);
    EXPECT_DOUBLE_EQ(objekt(0).linie->x1, 30);
    EXPECT_EQ(objekt(1).texte->s_s_t, QStringLiteral("auf vier"));
    EXPECT_EQ(objekt(0).ebene, 4);
}

TEST_F(CadAblageZweitDatei, LoadingEndsUndoMarksSavedAndTakesTheSelectTool)
{
    const QStringList block = blockvon([](tmincad& e) { e.CObjektliste.addline(linienwerte(1, 2, 3, 4)); });
    for (const bool hinzu : {false, true}) {
        SCOPED_TRACE(hinzu ? "adding" : "replacing");
        mincad->nullsetzen();
        linie(50, 50, 60, 60);
        linie(70, 50, 80, 60);
        // Two cuts and one undo leave one step in each list, so the load has to empty both. Object
        // 0 is back and object 1 stays cut.
        auswaehlen({1});
        knopf(104);
        auswaehlen({0});
        knopf(104);
        knopf(108);
        ASSERT_EQ(mincad->CUndoliste.count(), 1);
        ASSERT_EQ(mincad->CRedoliste.count(), 1);
        // Any tool other than the select tool will do; without it the tool check after the load
        // would prove nothing.
        knopf(110); // the line tool
        ASSERT_FALSE(mincad->gesichert());
        ASSERT_TRUE(lade(bytesaus(block), hinzu));
        EXPECT_EQ(mincad->CUndoliste.count(), 0);
        EXPECT_EQ(mincad->CRedoliste.count(), 0);
        EXPECT_FALSE(freigegeben(108));
        EXPECT_FALSE(freigegeben(109));
        EXPECT_TRUE(mincad->gesichert());
        EXPECT_EQ(mincad->artcad, MCtartcad::MCbewegen_);
        EXPECT_EQ(sichtbare(*mincad), hinzu ? 2 : 1);
    }
}

TEST_F(CadAblageZweitDatei, TheOldestDrawingFilesTurnTheirTextsUprightAndTakeWidthsFromThePenNumber)
{
    // A drawing file whose second line carries no identification: the
    // oldest block, two texts and four lines of the old pens 0 to 3.
    const QString datei = pfad(QStringLiteral("uralt.mcd"));
    // The two text entries differ in their last number, the old angle: 45 must come out as 90 and
    // 0 as 0. Each line entry ends in its old pen number, and its y1 is given the same value,
    // which is used below to tell the lines apart.
    schreibe(datei, bytesaus({QStringLiteral("MINCAD0001"), QStringLiteral("2 Texte"),
                              QStringLiteral("10 20 0 1 3 45"), QStringLiteral("Schraeg"),
                              QStringLiteral("10 30 0 1 3 0"), QStringLiteral("Gerade"), QStringLiteral("4"),
                              QStringLiteral("0 0 10 10 0"), QStringLiteral("0 1 10 11 1"),
                              QStringLiteral("0 2 10 12 2"), QStringLiteral("0 3 10 13 3")}));
    mincad->nullsetzen();
    mincad->objektesave = true;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    dateiwahl(&p, datei);
    mincad->werkzeugbefehl(132);
    // The responders hold a pointer to `p`, which lives only as long as this test. They are
    // removed before the first ASSERT, since that may leave the function.
    platform::clearResponders();
    // The two entries are the load dialog and the choice of file. A third would be a message about
    // the old format.
    EXPECT_EQ(p.size(), 2u) << "no message: " << verlauf(p);
    ASSERT_EQ(sichtbare(*mincad), 6) << verlauf(p);
    // The texts are looked up by their content and the lines by their y1, so the checks do not
    // depend on the order in which the load builds the objects.
    std::map<QString, float> winkel;
    std::vector<std::pair<double, float>> breiten;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = objekt(i);
        if (o.texte) {
            winkel[o.texte->s_s_t] = o.texte->wink;
            EXPECT_EQ(o.texte->chsetnr, 1);
        } else if (o.linie) {
            breiten.emplace_back(o.linie->y1, o.linie->penw);
        }
    }
    EXPECT_FLOAT_EQ(winkel[QStringLiteral("Schraeg")], 90);
    EXPECT_FLOAT_EQ(winkel[QStringLiteral("Gerade")], 0);
    // Since y1 equals the old pen number, position k after sorting is old pen k.
    std::sort(breiten.begin(), breiten.end());
    ASSERT_EQ(breiten.size(), 4u);
    // Expected widths for old pens 0 to 3: pen 0 gives -1, pen 1 gives 0.1, pen 2 gives 0.35 and
    // pen 3 gives 0.5.
    const float soll[] = {-1.0f, 0.1f, 0.35f, 0.5f};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(breiten[k].second, soll[k]) << "old pen " << k;
    EXPECT_TRUE(mincad->gesichert());
}

// The load dialog ---------------------------------------------------------------------

TEST_F(CadAblageZweitDialog, TheLoadDialogNamesTheDrawingLayerAndRemembersTheChoice)
{
    const QString datei = pfad(QStringLiteral("namen.mcd"));
    schreibe(datei, bytesaus(blockvon(
                        [](tmincad& e) {
                            const qint32 i = e.CObjektliste.addline(linienwerte(1, 2, 3, 4));
                            e.CObjektliste.get(i)->ebene = 3;
                        },
                        3, QStringLiteral("Aus der Datei"))));
    mincad->nullsetzen();
    mincad->objektesave = true;
    ebenennamen[6] = QStringLiteral("Leitungen");
    mincad->aktu_zeichenebene = 6;
    // In this setting 5 means that the box for the drawing layer is on, and 6 that it is off, as
    // the check at the end shows. The name box uses 6 for off in the same way.
    mincad->datenaufzeichenebeneladen = 5;

    // An empty drawing: "OK" and "Abbruch"; the drawing layer is on.
    struct Gesehen {
        QStringList texte, knoepfe;
        bool aufzeichenebene = false, uebernehmen = false, namen = false;
    } g;
    // Finds the controls by the text the user reads, not by their numbers, and notes captions and
    // states in `g`. Both openings of the dialog use it.
    const auto ansehen = [&g](platform::TemplateDialog& d) {
        // Emptied at each opening, otherwise the buttons of the first dialog would still be listed
        // when the second is checked.
        g = {};
        for (int id : d.ids()) {
            const QString t = lesbar(d.text(id));
            g.texte << t;
            if (d.type(id) == platform::DialogControlType::PushButton ||
                d.type(id) == platform::DialogControlType::DefaultButton)
                g.knoepfe << t;
            // Only the start is compared, because the name of the current drawing layer follows in
            // brackets.
            if (t.startsWith(QStringLiteral("Auf Zeichenebene")))
                g.aufzeichenebene = d.isChecked(id);
            if (t == QStringLiteral("Ebenen übernehmen"))
                g.uebernehmen = d.isChecked(id);
            if (t == QStringLiteral("Ebenenbezeichnung auch laden, wenn vorhanden"))
                g.namen = d.isChecked(id);
        }
    };
    Protokoll p;
    // The state is noted before anything is changed, so `g` shows the dialog as it opened and not
    // the choice made here.
    antworten(&p, QStringLiteral("OK"), [&](platform::TemplateDialog& d) {
        ansehen(d);
        // The stored layers and their names this time.
        for (int id : d.ids()) {
            const QString t = lesbar(d.text(id));
            if (t.startsWith(QStringLiteral("Auf Zeichenebene")))
                d.setChecked(id, false);
            if (t == QStringLiteral("Ebenen übernehmen") ||
                t == QStringLiteral("Ebenenbezeichnung auch laden, wenn vorhanden"))
                d.setChecked(id, true);
        }
    });
    dateiwahl(&p, datei);
    mincad->werkzeugbefehl(132);
    // The responders refer to `p` and `g` on this test's stack, so they go before any ASSERT can
    // leave the function.
    platform::clearResponders();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(g.texte.contains(QStringLiteral("Wie laden ?"))) << verlauf(p);
    EXPECT_TRUE(g.texte.contains(QStringLiteral("Auf Zeichenebene (Leitungen)"))) << verlauf(p);
    EXPECT_EQ(g.knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbruch")})) << verlauf(p);
    EXPECT_TRUE(g.aufzeichenebene);
    EXPECT_FALSE(g.uebernehmen);
    EXPECT_FALSE(g.namen);
    ASSERT_EQ(sichtbare(*mincad), 1) << verlauf(p);
    // The object keeps layer 3 from the file although the drawing layer is 6, and the drawing
    // layer itself does not move.
    EXPECT_EQ(objekt(0).ebene, 3);
    EXPECT_EQ(ebenennamen[3], QStringLiteral("Aus der Datei"));
    EXPECT_EQ(mincad->aktu_zeichenebene, 6);

    // Next time: objects present, so "Neu laden", "Hinzu laden" and
    // "Abbruch"; the pair stays on the stored layers, the name box is off
    // again. "Abbruch" changes nothing.
    mincad->objektesave = true;
    p.clear();
    antworten(&p, QStringLiteral("Abbruch"), ansehen);
    mincad->werkzeugbefehl(132);
    platform::clearResponders();
    // One entry only: after "Abbruch" no file is asked for.
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(g.knoepfe, (QStringList{QStringLiteral("Neu laden"), QStringLiteral("Hinzu laden"),
                                      QStringLiteral("Abbruch")}))
        << verlauf(p);
    EXPECT_FALSE(g.aufzeichenebene);
    EXPECT_TRUE(g.uebernehmen);
    EXPECT_FALSE(g.namen);
    EXPECT_EQ(sichtbare(*mincad), 1);
    // Leaving by "Abbruch" also keeps the remembered choice: 6 for the stored layers, and 6 for
    // the name box, which is off again although it was on in the first load.
    EXPECT_EQ(mincad->datenaufzeichenebeneladen, 6);
    EXPECT_EQ(mincad->ebenenbezeichnungladen, 6);
}

TEST_F(CadAblageZweitDialog, AddingWithTheNameBoxTakesTheFilesLayerNamesToo)
{
    const QString datei = pfad(QStringLiteral("hinzu.mcd"));
    schreibe(datei, bytesaus(blockvon([](tmincad& e) { e.CObjektliste.addline(linienwerte(1, 2, 3, 4)); }, 2,
                                      QStringLiteral("Neu benannt"))));
    mincad->nullsetzen();
    linie(5, 5, 6, 6);
    mincad->objektesave = true;
    ebenennamen[2] = QStringLiteral("Alt");
    // The order matters. The run without names comes first and must leave "Alt" standing; after
    // the other run the new name would already be there.
    for (const bool mitnamen : {false, true}) {
        SCOPED_TRACE(mitnamen);
        Protokoll p;
        antworten(&p, QStringLiteral("Hinzu laden"), [mitnamen](platform::TemplateDialog& d) {
            for (int id : d.ids())
                if (lesbar(d.text(id)) == QStringLiteral("Ebenenbezeichnung auch laden, wenn vorhanden"))
                    d.setChecked(id, mitnamen);
        });
        dateiwahl(&p, datei);
        mincad->werkzeugbefehl(132);
        platform::clearResponders();
        EXPECT_EQ(ebenennamen[2], mitnamen ? QStringLiteral("Neu benannt") : QStringLiteral("Alt")) << verlauf(p);
    }
    // The line drawn at the start and one more from each of the two loads.
    EXPECT_EQ(sichtbare(*mincad), 3);
}

TEST_F(CadAblageZweitDialog, LoadingOntoALayerListsEveryLayerWithItsObjectsAndCancelKeepsTheChoice)
{
    mincad->nullsetzen();
    linieauf(4);
    textauf(4);
    linieauf(9);
    linieauf(4, 70, 70);
    // Makes layer 4 hold three objects of which one is deleted, so the dialog must say 2.
    objekt(3).geloescht = true;
    mincad->objektesave = true;
    ebenennamen[4] = QStringLiteral("Bohrungen");
    // List entries count from 0 and layers from 1, so layer 9 is expected as the chosen entry 8.
    mincad->aktu_ladeneebene = 9;

    QStringList eintraege;
    int gewaehlt = -1;
    QString standard;
    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"), [&](platform::TemplateDialog& d) {
        const int l = antwort::liste(d);
        for (int k = 0; k < d.itemCount(l); ++k)
            eintraege << d.itemText(l, k);
        gewaehlt = d.currentIndex(l);
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::DefaultButton)
                standard = lesbar(d.text(id));
        d.setCurrentIndex(l, 1); // chosen, then cancelled
    });
    // The second argument makes the load ask for a target layer. Cancelling returns false and must
    // drop the entry picked in the responder.
    EXPECT_FALSE(mincad->laden(false, true));
    platform::clearResponders();
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Auf welche Ebene laden ?"))) << verlauf(p);
    ASSERT_EQ(eintraege.size(), kMincadEbenen);
    EXPECT_EQ(eintraege[3], QStringLiteral("Bohrungen  (2 Objekte)"));
    // The word stays in the plural for a single object, and two spaces separate the name from the
    // bracket.
    EXPECT_EQ(eintraege[8], ebenennamen[9] + QStringLiteral("  (1 Objekte)"));
    EXPECT_EQ(eintraege[0], ebenennamen[1] + QStringLiteral("  (0 Objekte)"));
    EXPECT_EQ(gewaehlt, 8);
    EXPECT_EQ(standard, QStringLiteral("Hinzu laden"));
    EXPECT_EQ(mincad->aktu_ladeneebene, 9);
    EXPECT_EQ(sichtbare(*mincad), 3);
}

TEST_F(CadAblageZweitDialog, AddingOntoALayerKeepsThatLayerAndTheUndoHistory)
{
    const QString datei = pfad(QStringLiteral("zwei.mcd"));
    schreibe(datei, bytesaus(blockvon([](tmincad& e) {
                 // The file's objects lie on layers 2 and 9, neither of them the target, so both
                 // have to be moved to layer 6.
                 e.CObjektliste.get(e.CObjektliste.addline(linienwerte(1, 2, 3, 4)))->ebene = 2;
                 e.CObjektliste.get(e.CObjektliste.addline(linienwerte(5, 6, 7, 8)))->ebene = 9;
             })));
    mincad->nullsetzen();
    linieauf(6);
    linieauf(1, 40, 40);
    linieauf(1, 60, 60);
    auswaehlen({2});
    knopf(104); // an undo step before the load
    ASSERT_EQ(mincad->CUndoliste.count(), 1);
    mincad->objektesave = true;
    mincad->aktu_zeichenebene = 3;

    Protokoll p;
    // Entry 5 of the list is layer 6.
    antworten(&p, QStringLiteral("Hinzu laden"),
              [](platform::TemplateDialog& d) { EXPECT_TRUE(d.selectItem(antwort::liste(d), 5)); });
    dateiwahl(&p, datei);
    EXPECT_TRUE(mincad->laden(false, true));
    platform::clearResponders();
    EXPECT_EQ(p.size(), 2u) << verlauf(p);
    std::vector<std::pair<qint32, double>> ist;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        if (!objekt(i).geloescht)
            ist.emplace_back(objekt(i).ebene, objekt(i).linie->x1);
    // The lines on layers 6 and 1 that were there before, then the two loaded ones, both on layer
    // 6 with their x1 of 1 and 5. The cut line at 60 is missing because deleted objects are left
    // out.
    const std::vector<std::pair<qint32, double>> soll = {{6, 10}, {1, 40}, {6, 1}, {6, 5}};
    EXPECT_EQ(ist, soll) << verlauf(p);
    EXPECT_EQ(mincad->aktu_ladeneebene, 6);
    EXPECT_EQ(mincad->aktu_zeichenebene, 3) << "the drawing layer is given back";
    EXPECT_FALSE(mincad->gesichert()) << "objects were added";
    // The cut made before can still be taken back.
    ASSERT_TRUE(freigegeben(108));
    // Loaded objects go to the end of the list, so index 2 still is the line that was cut.
    knopf(108);
    EXPECT_FALSE(objekt(2).geloescht);
}

// Clipboard ---------------------------------------------------------------------------

TEST_F(CadAblageZweitKlemmbrett, PastedObjectsLandOnTheDrawingLayerAndDeletedOnesAreNotCopied)
{
    aufebene(linie(10, 10, 20, 20), 2);
    aufebene(linie(30, 10, 40, 20), 3);
    aufebene(text(50, 50, QStringLiteral("Weg")), 2);
    auswaehlen({0, 1, 2});
    objekt(2).geloescht = true; // deleted, but still marked
    knopf(105);
    mincad->aktu_zeichenebene = 7;
    // With 6 the pasted objects keep their place, which is why the second line still starts at 30
    // below. With 5 they are moved by 2 in x and -1 in y, as later tests use it.
    mincad->einfuegenundverschieben = 6;
    knopf(106);
    // Three objects from before and two pasted lines. A sixth would be the deleted text.
    ASSERT_EQ(mincad->CObjektliste.count(), 5);
    for (qint32 i = 3; i < 5; ++i) {
        ASSERT_TRUE(objekt(i).linie) << i;
        EXPECT_EQ(objekt(i).ebene, 7) << i;
        EXPECT_FALSE(objekt(i).geloescht);
    }
    EXPECT_DOUBLE_EQ(objekt(4).linie->x1, 30);
    EXPECT_EQ(objekt(0).ebene, 2);
    EXPECT_FALSE(mincad->gesichert());
}

TEST_F(CadAblageZweitKlemmbrett, ButtonsFollowTheToolTheSelectionAndTheUndoLists)
{
    linie(10, 10, 20, 20);
    linie(30, 10, 40, 20);
    knopf(101);
    EXPECT_FALSE(freigegeben(104));
    EXPECT_FALSE(freigegeben(105));
    EXPECT_FALSE(freigegeben(108));
    EXPECT_FALSE(freigegeben(109));
    auswaehlen({0});
    EXPECT_TRUE(freigegeben(104));
    EXPECT_TRUE(freigegeben(105));

    // The vertex tool with a marked object: cut and copy stay grey.
    knopf(102);
    objekt(0).janein = 1;
    mincad->es_ist_was_selektiert = true;
    // The mark and the selection flag were set directly, without a click, so the buttons have to
    // be brought up to date by hand.
    mincad->aendereitems();
    EXPECT_FALSE(freigegeben(104));
    EXPECT_FALSE(freigegeben(105));

    // Cut: undo comes alive with the step's text as its tooltip; after
    // undo redo does likewise.
    auswaehlen({0, 1});
    knopf(104);
    EXPECT_TRUE(objekt(0).geloescht && objekt(1).geloescht);
    EXPECT_TRUE(freigegeben(108));
    EXPECT_FALSE(freigegeben(109));
    auto& fenster = mincad->werkzeugfenster()->fenster();
    EXPECT_EQ(fenster.controlTooltip(108), mincad->CUndoliste.gettext());
    EXPECT_FALSE(fenster.controlTooltip(108).isEmpty());
    knopf(108);
    EXPECT_FALSE(objekt(0).geloescht || objekt(1).geloescht);
    EXPECT_FALSE(freigegeben(108));
    EXPECT_TRUE(freigegeben(109));
    EXPECT_EQ(fenster.controlTooltip(109), mincad->CRedoliste.gettext());
    // Redo cuts both again in one step.
    knopf(109);
    EXPECT_TRUE(objekt(0).geloescht && objekt(1).geloescht);
    // Both lines come back under one step; one step per object would give 2.
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    EXPECT_TRUE(freigegeben(108));
    EXPECT_FALSE(freigegeben(109));
}

TEST_F(CadAblageZweitKlemmbrett, AnOffsetPastePushedBackIntoTheFrameIsUndoneInTwoSteps)
{
    // A line at the frame's right edge: the offset of 2 to the right would
    // put it out, so it is pushed back by 1.
    linie(190, 50, 199, 60);
    auswaehlen({0});
    knopf(105);
    mincad->einfuegenundverschieben = 5;
    knopf(106);
    ASSERT_EQ(mincad->CObjektliste.count(), 2);
    const tobjekt_mincad& neu = objekt(1);
    EXPECT_NEAR(neu.linie->x1, 191, 1e-9);
    EXPECT_NEAR(neu.linie->x2, 200, 1e-9);
    EXPECT_NEAR(neu.linie->y1, 49, 1e-9);
    // One step for the paste and one for the move.
    EXPECT_EQ(mincad->CUndoliste.count(), 2);
    // The first undo takes back the whole move, offset and push together.
    knopf(108);
    EXPECT_FALSE(neu.geloescht);
    EXPECT_NEAR(neu.linie->x1, 190, 1e-9);
    EXPECT_NEAR(neu.linie->y1, 50, 1e-9);
    knopf(108);
    EXPECT_TRUE(neu.geloescht);
    EXPECT_FALSE(objekt(0).geloescht);
}

// A slot is free for a pasted font only when no text of the drawing uses
// it. A slot that is not loaded but still named by a text of the drawing
// (as after deleting a character set) is passed over, or that text would
// show the pasted font; with all 26 slots named by texts the paste ends
// before anything is added.
TEST_F(CadAblageZweitKlemmbrett, APastedFontNeverTakesASlotTheDrawingsTextsStillUse)
{
    qint32 frei = -1;
    // Searches from slot 2 upwards for the first one not loaded. A slot may have no character set
    // at all, so the pointer is tested before its flag is read.
    for (qint32 s = 2; s < kZeichensatzAnzahl && frei < 0; ++s)
        if (!(zeichensatz(s) && zeichensatz(s)->charsetgeladen))
            frei = s;
    ASSERT_GE(frei, 2);
    for (const bool allebelegt : {false, true}) {
        SCOPED_TRACE(allebelegt ? "every slot named by a text" : "one unloaded slot named by a text");
        // Each case starts from an empty drawing, so no text of the case before still names a
        // slot.
        mincad->nullsetzen();
        if (allebelegt)
            for (qint32 s = 0; s < kZeichensatzAnzahl; ++s)
                text(5, 2 + s * 3, QStringLiteral("S%1").arg(s), quint8(s));
        else
            text(5, 5, QStringLiteral("eigen"), quint8(frei));
        // The name matches no loaded font, which forces the paste to look for a free slot instead
        // of sharing one.
        fensterschriftblock(7, QStringLiteral("Nirgends Geladen"), 400, 0);
        const qint32 vorher = mincad->CObjektliste.count();
        Protokoll p;
        antworten(&p, QString());
        const bool ok = mincad->klemmbrettladen();
        platform::clearResponders();
        if (allebelegt) {
            ASSERT_EQ(p.size(), 1u) << verlauf(p);
            EXPECT_EQ(lesbar(p[0].text).toStdString(), "Zu viele Zeichensätze !");
            EXPECT_FALSE(ok);
            EXPECT_EQ(mincad->CObjektliste.count(), vorher);
            EXPECT_EQ(mincad->CUndoliste.count(), 0);
        } else {
            EXPECT_TRUE(p.empty()) << verlauf(p);
            ASSERT_TRUE(ok);
            // The pasted text is the last object, and its number tells which slot the paste chose.
            const qint32 slot = objekt(mincad->CObjektliste.count() - 1).texte->chsetnr;
            EXPECT_NE(slot, frei);
            EXPECT_FALSE(zeichensatz(frei) && zeichensatz(frei)->charsetgeladen)
                << "the drawing's own text would show the pasted font";
        }
        // The slot is found by name because the paste was free to choose it. Left loaded, the font
        // would match in the next case and no free slot would be needed.
        for (qint32 s = 2; s < kZeichensatzAnzahl; ++s)
            if (zeichensatz(s) && zeichensatz(s)->charname == QStringLiteral("Nirgends Geladen"))
                gibzeichensatzfrei(s);
    }
}

TEST_F(CadAblageZweitKlemmbrett, APasteWhenEverySlotIsLoadedAddsNothing)
{
    // Only slots that were still unloaded are filled and noted, so TearDown frees just these and
    // leaves the others alone.
    for (qint32 s = 2; s < kZeichensatzAnzahl; ++s)
        if (!(zeichensatz(s) && zeichensatz(s)->charsetgeladen)) {
            setzezeichensatzschrift(s, QStringLiteral("Fuellschrift %1").arg(s));
            belegt.push_back(s);
        }
    linie(1, 1, 2, 2);
    fensterschriftblock(7, QStringLiteral("Nirgends Geladen"), 400, 0);
    const qint32 vorher = mincad->CObjektliste.count();
    Protokoll p;
    antworten(&p, QString());
    EXPECT_FALSE(mincad->klemmbrettladen());
    platform::clearResponders();
    EXPECT_EQ(mincad->CObjektliste.count(), vorher) << verlauf(p);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    // A refused paste must not have loaded its font over one of the filled slots either.
    for (qint32 s = 2; s < kZeichensatzAnzahl; ++s)
        EXPECT_NE(zeichensatz(s)->charname, QStringLiteral("Nirgends Geladen")) << s;
}

TEST_F(CadAblageZweitKlemmbrett, AWindowsFontMatchesOnlyWithTheSameWeightAndSlant)
{
    // The drawing's slot 3 holds the font upright and of normal weight.
    setzezeichensatzschrift(3, QStringLiteral("Schrift Z"));
    belegt = {3};
    ASSERT_TRUE(zeichensatz(3)->charsetgeladen);
    // Gives slot 3 a user in the drawing, so it is not free for another font.
    text(10, 90, QStringLiteral("eigen"), 3);
    const struct {
        const char* name;
        int gewicht, kursiv;
        bool gleich;
    } faelle[] = {
        {"same", 400, 0, true},
        {"weight 10 counts as normal", 10, 0, true},
        {"bold", 700, 0, false},
        {"italic", 400, 1, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The block calls its slot 9 on purpose. The expected slot 3 can then only come from
        // comparing the font, not from taking over the number.
        fensterschriftblock(9, QStringLiteral("Schrift Z"), f.gewicht, f.kursiv);
        ASSERT_TRUE(mincad->klemmbrettladen());
        const tobjekt_mincad& neu = objekt(mincad->CObjektliste.count() - 1);
        ASSERT_TRUE(neu.texte);
        const qint32 slot = neu.texte->chsetnr;
        if (f.gleich) {
            EXPECT_EQ(slot, 3);
        } else {
            EXPECT_NE(slot, 3);
            ASSERT_TRUE(zeichensatz(slot) && zeichensatz(slot)->charsetgeladen);
            EXPECT_EQ(zeichensatz(slot)->charname, QStringLiteral("Schrift Z"));
            belegt.push_back(slot);
            // Taken back, the slot is given up for the next case.
            objekt(mincad->CObjektliste.count() - 1).geloescht = true;
            gibzeichensatzfrei(slot);
        }
    }
}

TEST_F(CadAblageZweitKlemmbrett, TheDocumentSavedAfterCutAndPasteHoldsWhatTheUserSees)
{
    aufebene(linie(10, 10, 20, 20), 2);
    aufebene(linie(30, 10, 40, 20), 3);
    auswaehlen({0});
    knopf(105);
    mincad->aktu_zeichenebene = 7;
    mincad->einfuegenundverschieben = 5;
    knopf(106);
    auswaehlen({1});
    // Cuts the line on layer 3. Together with the paste this leaves the first line and its copy on
    // layer 7.
    knopf(104);
    // Layer 3 hidden, layer 7 painted after the main graphic.
    mincad->set_mincad_ebenen_darstellen_bits(0xFFFFF & ~(1 << 2));
    mincad->set_mincad_zuzerst_zuletzt_bits(1 << 6);
    ASSERT_FALSE(mincad->gesichert());

    const QString dok = pfad(QStringLiteral("nachablage.kzq"));
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    ASSERT_TRUE(QFile::exists(dok)) << verlauf(s);
    EXPECT_TRUE(mincad->gesichert()) << "the document's own save saves its drawing";
    EXPECT_FALSE(freigegeben(108)) << "the drawing's undo steps end with the save";

    // The new document empties the drawing, so what is checked after opening can only come from
    // the file.
    befehlbeantwortet(kNeu, QString(), 3);
    ASSERT_EQ(sichtbare(*mincad), 0);
    Protokoll o = befehlbeantwortet(kOeffnen, dok, 3);
    ASSERT_EQ(sichtbare(*mincad), 2) << verlauf(o);
    // The original on layer 2 at 10, 10, and its copy on layer 7, moved by 2 and -1 to 12, 9. The
    // cut line at 30 must not return with the file.
    std::vector<std::tuple<qint32, double, double>> soll = {{2, 10, 10}, {7, 12, 9}};
    std::vector<std::tuple<qint32, double, double>> ist;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        if (!objekt(i).geloescht)
            ist.emplace_back(objekt(i).ebene, objekt(i).linie->x1, objekt(i).linie->y1);
    EXPECT_EQ(ist, soll);
    EXPECT_EQ(mincad->get_mincad_ebenen_darstellen_bits() & 0xFFFFF, 0xFFFFF & ~(1 << 2));
    EXPECT_EQ(mincad->get_mincad_zuzerst_zuletzt_bits(), 1 << 6);
    EXPECT_TRUE(mincad->gesichert());
}
