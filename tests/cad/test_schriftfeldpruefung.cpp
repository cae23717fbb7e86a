// The title block's load dialogs control by control (the tool window's
// "laden" and the layer dialog's "laden"), what a loaded ".KPF" file puts
// where, the older file versions with the values they do not store, and the
// title block's blocks in the document.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "cad/objekt.h"
#include "tests/cad/schriftfeldtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/goldentrace.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <cmath>

using namespace editorprogramm;

namespace
{

using schriftfeldtest::ebenen;
using schriftfeldtest::kpf;
using schriftfeldtest::nachdatei;
using schriftfeldtest::objektbloecke;
using schriftfeldtest::schreibedatei;
using schriftfeldtest::sichtbare;
using schriftfeldtest::steuerungab;
using schriftfeldtest::zeilenbytes;

/// One control of a dialog as the user sees it when it opens.
struct Feld {
    platform::DialogControlType art;
    QString text;
    // State at the moment the dialog is read; a click made on the live dialog afterwards does not
    // reach this copy.
    bool an = false;
    bool standard = false;
};

/// Every control of the dialog with its caption read as the user reads it.
std::vector<Feld> felder(platform::TemplateDialog& d)
{
    // The values are copied in the order of `ids()`, because the dialog is gone by the time a test
    // looks at them. A test that wants the opening state has to call this before it clicks
    // anything.
    std::vector<Feld> r;
    for (int id : d.ids())
        r.push_back({d.type(id), lesbar(d.text(id)), d.isChecked(id), d.isDefaultButton(id)});
    return r;
}

// Matches by the start of the caption, so "Auf Zeichenebene" also finds "Auf Zeichenebene (3)";
// the first match wins and nullptr means none. The pointer leads into the vector passed in, so it
// must not be used after that vector has been filled again.
const Feld* finde(const std::vector<Feld>& f, const QString& anfang)
{
    for (const Feld& x : f)
        if (x.text.startsWith(anfang))
            return &x;
    return nullptr;
}

// Keeps the order of the controls, so comparing the joined captions, such as "OK/Abbruch", checks
// the order of the buttons as well as their presence. The default button has a type of its own and
// has to be asked for separately.
QStringList knoepfe(const std::vector<Feld>& f)
{
    QStringList r;
    for (const Feld& x : f)
        if (x.art == platform::DialogControlType::PushButton || x.art == platform::DialogControlType::DefaultButton)
            r << x.text;
    return r;
}

// Adds nothing to its base. The aliases below all name this one class; since TEST_F takes the
// suite name from the word it is given, each alias shows up as a suite of its own that can be
// filtered.
class SchriftfeldPruef : public schriftfeldtest::Editorbasis
{
};

using SchriftfeldPruefDialog = SchriftfeldPruef;
using SchriftfeldPruefEbenenladen = SchriftfeldPruef;
using SchriftfeldPruefDatei = SchriftfeldPruef;
using SchriftfeldPruefDokument = SchriftfeldPruef;

} // namespace

// The load dialog of the tool window ----------------------------------------------------

TEST_F(SchriftfeldPruefDialog, WieLadenShowsItsChoicesAndKeepsThemOnlyWhenClosedByALoadButton)
{
    kopfcad->nullsetzen();
    // Marked as saved, so that no question about unsaved data comes up first and takes the answer
    // prepared for the load dialog.
    kopfcad->objektesave = true;
    kopf().aktu_zeichenebene = 3;
    std::vector<Feld> gesehen;
    // Each call overwrites `gesehen`, so pointers obtained from `finde` for an earlier dialog are
    // stale once the next one has been read.
    const auto merken = [&](platform::TemplateDialog& d) { gesehen = felder(d); };

    // Empty title block: "Wie laden ?", the pair with the drawing layer's
    // number, the first ticked; "OK" (default) and "Abbruch".
    Protokoll p;
    // The controls are read first and the second choice is clicked afterwards. The ticks checked
    // below are therefore those of the opening dialog, while the cancelled dialog still had a
    // changed choice to throw away.
    antworten(&p, QStringLiteral("Abbruch"), [&](platform::TemplateDialog& d) {
        merken(d);
        d.click(steuerungab(d, QStringLiteral("Ebenen übernehmen")));
    });
    kopfcad->werkzeugbefehl(132);
    // Zero pending answers shows that the dialog really came and used its answer. Clearing
    // afterwards keeps a leftover from answering a dialog of the next step.
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 1u) << "Abbruch ends the command before the file dialog; " << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    ASSERT_NE(finde(gesehen, QStringLiteral("Wie laden ?")), nullptr) << verlauf(p);
    const Feld* auf = finde(gesehen, QStringLiteral("Auf Zeichenebene"));
    const Feld* ueber = finde(gesehen, QStringLiteral("Ebenen übernehmen"));
    ASSERT_TRUE(auf && ueber) << verlauf(p);
    EXPECT_TRUE(auf->text.startsWith(QStringLiteral("Auf Zeichenebene (")) && auf->text.contains(u'3'))
        << auf->text.toStdString();
    EXPECT_EQ(auf->art, platform::DialogControlType::RadioButton);
    EXPECT_EQ(ueber->art, platform::DialogControlType::RadioButton);
    EXPECT_TRUE(auf->an);
    EXPECT_FALSE(ueber->an);
    EXPECT_EQ(knoepfe(gesehen).join(u'/').toStdString(), "OK/Abbruch");
    EXPECT_TRUE(finde(gesehen, QStringLiteral("OK"))->standard);
    // 5 stands for the first choice, "Auf Zeichenebene"; the click on the second one would have
    // made it 6, as the run closed with "OK" shows further down.
    EXPECT_EQ(kopf().datenaufzeichenebeneladen, 5) << "a cancelled dialog keeps the choice";

    // Escape likewise keeps it; the dialog shows the first choice again.
    antwort::imDialog([&](platform::TemplateDialog& d) {
        merken(d);
        d.click(steuerungab(d, QStringLiteral("Ebenen übernehmen")));
        d.pressEscape();
    });
    kopfcad->werkzeugbefehl(132);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_NE(finde(gesehen, QStringLiteral("Auf Zeichenebene")), nullptr);
    EXPECT_TRUE(finde(gesehen, QStringLiteral("Auf Zeichenebene"))->an);
    EXPECT_EQ(kopf().datenaufzeichenebeneladen, 5);

    // "Ebenen übernehmen" with OK, the file dialog cancelled: the choice is
    // kept, and the title block is untouched.
    p.clear();
    antworten(&p, QStringLiteral("OK"),
              [&](platform::TemplateDialog& d) { d.click(steuerungab(d, QStringLiteral("Ebenen übernehmen"))); });
    // A null name cancels the file dialog. The choice has to be stored when the load dialog
    // closes, before a file is known, or the 6 expected below would not be there.
    dateiwahl(&p, QString());
    kopfcad->werkzeugbefehl(132);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();
    EXPECT_EQ(kopf().datenaufzeichenebeneladen, 6);
    EXPECT_EQ(sichtbare(*kopfcad), 0);
    EXPECT_TRUE(kopfcad->gesichert());

    // With objects: "Neu laden" (default), "Hinzu laden", "Abbruch"; the
    // second of the pair shows ticked.
    dreiobjekte();
    // Emptied so that the size check below counts the boxes of this run alone.
    p.clear();
    antworten(&p, QStringLiteral("Abbruch"), merken);
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(knoepfe(gesehen).join(u'/').toStdString(), "Neu laden/Hinzu laden/Abbruch");
    ASSERT_NE(finde(gesehen, QStringLiteral("Neu laden")), nullptr);
    EXPECT_TRUE(finde(gesehen, QStringLiteral("Neu laden"))->standard);
    EXPECT_FALSE(finde(gesehen, QStringLiteral("Hinzu laden"))->standard);
    ASSERT_NE(finde(gesehen, QStringLiteral("Ebenen übernehmen")), nullptr);
    // The tick comes from the 6 kept by the earlier "OK", although that load never got a file. The
    // two cancelled dialogs before it left no trace.
    EXPECT_TRUE(finde(gesehen, QStringLiteral("Ebenen übernehmen"))->an);
    EXPECT_FALSE(finde(gesehen, QStringLiteral("Auf Zeichenebene"))->an);
}

TEST_F(SchriftfeldPruefDialog, TheChoiceDecidesTheLayersAndTheFilesWidthMovesEveryObject)
{
    // A file written for a sheet 123 mm narrower, with objects on layers 2 and 5.
    const QString datei = pfad(QStringLiteral("ebenen.KPF"));
    // Each pair is a layer and whether the object is a text: a line on layer 2, then a text on
    // layer 5. The narrower width written into the file is what makes the loaded objects move.
    schreibedatei(datei, kpf(breite - 123, {{2, false}, {5, true}}));
    // `dreiobjekte` leaves objects on layers 1, 4 and 6. With drawing layer 3 the first case puts
    // both file objects on 3, giving 1, 4, 6, 3, 3. "Neu laden" drops the open three and leaves 2,
    // 5; adding with the file's layers gives 1, 4, 6, 2, 5.
    const struct {
        const char* name;
        bool aufzeichenebene;
        QString knopf;
        std::vector<qint32> soll;
    } faelle[] = {
        {"auf zeichenebene, hinzu", true, QStringLiteral("Hinzu laden"), {1, 4, 6, 3, 3}},
        {"ebenen uebernehmen, neu", false, QStringLiteral("Neu laden"), {2, 5}},
        {"ebenen uebernehmen, hinzu", false, QStringLiteral("Hinzu laden"), {1, 4, 6, 2, 5}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Fills the title block afresh in each round, so that a case does not start from what the
        // one before it loaded.
        dreiobjekte();
        kopf().aktu_zeichenebene = 3;
        const QByteArray alt = objektbloecke(*kopfcad);
        Protokoll p;
        antworten(&p, f.knopf, [&](platform::TemplateDialog& d) {
            // The choice is clicked in each case, since the dialog opens with the one kept from
            // the last load and not with a fixed one.
            d.click(steuerungab(d, f.aufzeichenebene ? QStringLiteral("Auf Zeichenebene")
                                                     : QStringLiteral("Ebenen übernehmen")));
        });
        dateiwahl(&p, datei);
        // Spare answers for boxes that might follow the file dialog. Such a box is then closed and
        // recorded in `p`, where the check of `nachdatei` below finds it.
        for (int i = 0; i < 2; ++i)
            antworten(&p, QString());
        kopfcad->werkzeugbefehl(132);
        platform::clearResponders();
        EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
        EXPECT_EQ(ebenen(*kopfcad), f.soll) << verlauf(p);
        EXPECT_TRUE(kopfcad->gesichert());
        EXPECT_EQ(kopfcad->CUndoliste.count(), 0);
        EXPECT_EQ(kopf().aktu_zeichenebene, 3) << "the drawing layer stays";
        if (f.knopf == QStringLiteral("Hinzu laden")) {
            // Loaded objects are appended to the list, so the bytes taken before the load must be
            // an unchanged beginning of the bytes taken after it.
            EXPECT_TRUE(objektbloecke(*kopfcad).startsWith(alt)) << "the open objects stay in front";
        }
        // The file's objects keep their distance from the right edge:
        // written at x = w0 - 150 and w0 - 125, the sheet shows them 123 mm
        // further right.
        malen();
        // The file's two objects are the last in the list whether the load replaced or added: the
        // line at n - 2, the text at n - 1. With five objects these are the entries 3 and 4.
        const qint32 n = kopfcad->CObjektliste.count();
        ASSERT_GE(n, 2);
        const tobjekt_mincad& l = objekt(n - 2, *kopfcad);
        const tobjekt_mincad& t = objekt(n - 1, *kopfcad);
        ASSERT_TRUE(l.istlinie() && t.isttext());
        // The file holds breite - 123 - 150 = breite - 273 for this end of the line; moved by the
        // 123 mm difference it lies at breite - 150.
        EXPECT_DOUBLE_EQ(l.linie->x1, breite - 150);
        EXPECT_DOUBLE_EQ(l.linie->x2, breite - 130);
        EXPECT_DOUBLE_EQ(t.texte->x1, breite - 125);
        // Painted again, nothing moves.
        malen();
        EXPECT_DOUBLE_EQ(l.linie->x1, breite - 150);
        // The title block has to take on the sheet's width along with the move. If it stayed at
        // the file's breite - 123, the difference would still be there for the next painting to
        // apply again.
        EXPECT_DOUBLE_EQ(kopf().kopfbreiteinmm, breite);
    }
}

// The title block's load dialog is its own: layers by number, no layer
// names to take over, and in the layer dialog's load the plain numbered
// list with "Neu laden" as the default button.
TEST_F(SchriftfeldPruefDialog, TheTitleBlocksLoadDialogsNameLayersByNumber)
{
    dreiobjekte();
    kopf().aktu_zeichenebene = 3;
    std::vector<Feld> gesehen;
    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"), [&](platform::TemplateDialog& d) { gesehen = felder(d); });
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    ASSERT_NE(finde(gesehen, QStringLiteral("Auf Zeichenebene")), nullptr) << verlauf(p);
    // The whole caption is compared here, so a layer name in place of or beside the number would
    // fail.
    EXPECT_EQ(finde(gesehen, QStringLiteral("Auf Zeichenebene"))->text.toStdString(), "Auf Zeichenebene (3)");
    EXPECT_EQ(finde(gesehen, QStringLiteral("Ebenenbezeichnung auch laden")), nullptr) << verlauf(p);

    QStringList eintraege;
    p.clear();
    // Command 143 opens the layer dialog first; its "laden" button leads to the load dialog, which
    // takes the second answer. The answers must be queued in the order in which the dialogs
    // appear.
    antworten(&p, QStringLiteral("laden"));
    antworten(&p, QStringLiteral("Abbruch"), [&](platform::TemplateDialog& d) {
        gesehen = felder(d);
        const int l = antwort::liste(d);
        for (int i = 0; i < d.itemCount(l); ++i)
            eintraege << d.itemText(l, i);
    });
    for (int i = 0; i < 3; ++i)
        antworten(&p, QString());
    kopfcad->werkzeugbefehl(143);
    platform::clearResponders();
    EXPECT_NE(finde(gesehen, QStringLiteral("Auf welche Zeichenebene laden")), nullptr) << verlauf(p);
    ASSERT_EQ(eintraege.size(), 20) << verlauf(p);
    // The number is padded to two places, hence two blanks before 1 and one before 20. Entry i of
    // the list stands for layer i + 1.
    EXPECT_EQ(eintraege[0].toStdString(), "Ebene  1");
    EXPECT_EQ(eintraege[3].toStdString(), "Ebene  4");
    EXPECT_EQ(eintraege[19].toStdString(), "Ebene 20");
    ASSERT_NE(finde(gesehen, QStringLiteral("Neu laden")), nullptr);
    EXPECT_TRUE(finde(gesehen, QStringLiteral("Neu laden"))->standard);
}

// The layer dialog's load ----------------------------------------------------------------

TEST_F(SchriftfeldPruefEbenenladen, TheLayerListShowsNumberedLayersAndTheChosenLayerIsReplaced)
{
    dreiobjekte();
    const QString datei = pfad(QStringLiteral("neu.KPF"));
    schreibedatei(datei, kpf(breite, {{2, false}, {7, true}}));
    std::vector<Feld> gesehen;
    QStringList eintraege;
    int gezeigt = -1;

    // "laden" in the layer dialog, the load dialog answered by `knopf` after
    // choosing list entry `wahl` (-1: as it stands).
    const auto ebenenladen = [&](Protokoll& p, int wahl, const QString& knopf, const QString& name) {
        antworten(&p, QStringLiteral("laden"));
        // The references stay valid because the answer runs inside `werkzeugbefehl` below, before
        // this helper returns.
        antworten(&p, knopf, [&, wahl](platform::TemplateDialog& d) {
            gesehen = felder(d);
            const int l = antwort::liste(d);
            eintraege.clear();
            for (int i = 0; i < d.itemCount(l); ++i)
                eintraege << d.itemText(l, i);
            // Read before an entry is selected, so `gezeigt` is the entry the dialog opened with,
            // counted from 0, and not the one chosen here.
            gezeigt = d.currentIndex(l);
            if (wahl >= 0)
                EXPECT_TRUE(d.selectItem(l, wahl));
        });
        // A null name means that the load dialog is cancelled and no file dialog is expected; an
        // empty but non-null name would still queue an answer.
        if (!name.isNull())
            dateiwahl(&p, name);
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        kopfcad->werkzeugbefehl(143);
        platform::clearResponders();
    };

    // The first opening: layer 1 shown, 20 entries "Ebene  1" .. "Ebene 20".
    Protokoll p;
    ebenenladen(p, 3, QStringLiteral("Abbruch"), QString());
    ASSERT_EQ(eintraege.size(), 20) << verlauf(p);
    EXPECT_EQ(gezeigt, 0);
    EXPECT_EQ(knoepfe(gesehen).join(u'/').toStdString(), "Neu laden/Hinzu laden/Abbruch");
    EXPECT_EQ(ebenen(*kopfcad), (std::vector<qint32>{1, 4, 6})) << "cancelled, nothing changed";

    // Cancelled, the next opening shows layer 1 still; "Neu laden" on layer 4.
    p.clear();
    // Entry 3 is layer 4. Of the layers 1, 4, 6 the object on 4 goes, leaving 1, 6; the file's two
    // objects, written for layers 2 and 7, are appended on layer 4, which gives 1, 6, 4, 4.
    ebenenladen(p, 3, QStringLiteral("Neu laden"), datei);
    EXPECT_EQ(gezeigt, 0) << "a cancelled choice is not kept";
    EXPECT_TRUE(nachdatei(p).empty() || !nachdatei(p)[0].enthaelt(QStringLiteral("Datei ungeeignet"))) << verlauf(p);
    EXPECT_EQ(ebenen(*kopfcad), (std::vector<qint32>{1, 6, 4, 4})) << "layer 4 is the file's, the rest stays; "
                                                                    << verlauf(p);
    EXPECT_EQ(kopf().aktu_zeichenebene, 1) << "the drawing layer is given back";
    const QByteArray nachladen = objektbloecke(*kopfcad);

    // The next opening shows layer 4. A "KOPCAD0003" file onto a layer is
    // refused and changes nothing.
    const QString alt = pfad(QStringLiteral("alt3.KPF"));
    // The file has its text, line and closing values in full, so the refusal is meant to come from
    // its version and not from damaged content.
    schreibedatei(alt, zeilenbytes({"KOPCAD0003", "1", QString::number(breite), "10 20 0 3 0 0 0 0", "Blatt 1", "1",
                                    "50 5 90 5 0.5 0 0 0 0", "0 0 0", "0.2 0.35 0.5", "0"}));
    // Keeps the question about unsaved data out of the sequence of answers, whatever state the
    // load onto layer 4 has left behind.
    kopfcad->objektesave = true;
    p.clear();
    ebenenladen(p, -1, QStringLiteral("Neu laden"), alt);
    // Entry 3, layer 4, is remembered from the load that went through; with -1 the helper leaves
    // it as it stands.
    EXPECT_EQ(gezeigt, 3) << "the layer chosen last time";
    const std::vector<Gezeigt> m = nachdatei(p);
    ASSERT_FALSE(m.empty()) << verlauf(p);
    EXPECT_EQ(m[0].titel, QStringLiteral("Fehler")) << verlauf(p);
    EXPECT_TRUE(m[0].enthaelt(QStringLiteral("Datei ungeeignet !"))) << verlauf(p);
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), nachladen.toStdString()) << "layer 4 keeps its objects";
}

// Title-block files ----------------------------------------------------------------------

TEST_F(SchriftfeldPruefDatei, OldVersionsTakeThePenWidthOfTheOldPenNumberAndDefaultsForWhatTheyLack)
{
    // "KOPCAD0001" written for 50 mm less: one text, five lines with the
    // old pen numbers 0, 1, 2, 3 and 7.
    const double w0 = breite - 50;
    // The text's fields are x, y, alignment, old pen number, size, direction and the three colour
    // parts; the old pen number 2 is not a width and must not be taken for the size 4.5. The final
    // "5" announces the lines.
    QStringList z = {"KOPCAD0001", "1", QString::number(w0), "10 20 0 2 4.5 0 10 20 30", "Alt 1", "5"};
    const int stift[] = {0, 1, 2, 3, 7};
    // Matches `stift` entry by entry: old pen 0 becomes -1, pen 1 becomes 0.1, 2 becomes 0.35, 3
    // becomes 0.5, and 7, which lies beyond the known pens, becomes 0.
    const float soll[] = {-1.0f, 0.1f, 0.35f, 0.5f, 0.0f};
    // For i = 4 this writes "14 5 24 5 7 40 50 60": both ends, the old pen number and the colour.
    // Loaded 50 mm further right, that line runs from 64 to 74.
    for (int i = 0; i < 5; ++i)
        z << QStringLiteral("%1 5 %2 5 %3 40 50 60").arg(10 + i).arg(20 + i).arg(stift[i]);
    z << "0 0 0" << "0";
    const QString datei = pfad(QStringLiteral("alt1.KPF"));
    schreibedatei(datei, zeilenbytes(z));
    kopfcad->nullsetzen();
    kopfcad->objektesave = true;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    dateiwahl(&p, datei);
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    ASSERT_EQ(sichtbare(*kopfcad), 6) << verlauf(p);
    // Sorted by kind, so the test does not depend on whether texts or lines come first; the lines
    // keep their file order and so match `stift`. The pointers lead into the object list and are
    // not used after the next load, which replaces its contents.
    const tobjekt_mincad* texte = nullptr;
    std::vector<const tlinie_mincad*> linien;
    for (qint32 i = 0; i < kopfcad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = objekt(i, *kopfcad);
        if (o.isttext())
            texte = &o;
        else if (o.istlinie())
            linien.push_back(o.linie.get());
    }
    ASSERT_NE(texte, nullptr);
    ASSERT_EQ(linien.size(), 5u);
    EXPECT_EQ(texte->texte->s_s_t, QStringLiteral("Alt 1"));
    EXPECT_DOUBLE_EQ(texte->texte->x1, 60);
    EXPECT_FLOAT_EQ(texte->texte->gross, 4.5f);
    EXPECT_EQ(std::tuple(texte->texte->ro, texte->texte->gr, texte->texte->bl), std::tuple(10, 20, 30));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(stift[i]);
        const tlinie_mincad& l = *linien[size_t(i)];
        EXPECT_DOUBLE_EQ(l.x1, 60 + i);
        EXPECT_DOUBLE_EQ(l.x2, 70 + i);
        EXPECT_FLOAT_EQ(l.penw, soll[i]);
        EXPECT_EQ(std::tuple(l.myrgb.r, l.myrgb.g, l.myrgb.b), std::tuple(40, 50, 60));
        // Version 1 lines end after the colour, so this value and the ones checked after it can
        // come from the defaults alone.
        EXPECT_EQ(l.tuep, 0);
        EXPECT_FLOAT_EQ(l.strichellaenge, 5.0f);
        EXPECT_EQ(l.artstrichel, 0);
        EXPECT_EQ(l.mybits1, 0);
        EXPECT_FLOAT_EQ(l.rmag, 20.0f);
    }

    // "KOPCAD0004" whose text count reads 2.5: two texts, lines with
    // `mybits1` and `rmag`.
    const QString d4 = pfad(QStringLiteral("alt4.KPF"));
    // The count "2.5" means two texts, while the 5 after the point says which fields the lines
    // carry. The line therefore goes on after the dash values 2.5 and 2 with 9 for `mybits1` and
    // 12.5 for `rmag`.
    schreibedatei(d4, zeilenbytes({"KOPCAD0004", "2.5", QString::number(breite), "10 20 0 3 0 0 0 0", "Erster",
                                   "30 20 0 3 0 0 0 0", "Zweiter", "1", "50 5 90 5 0.7 1 2 3 0 2.5 2 9 12.5",
                                   "0 0 0", "0.2 0.35 0.5", "0"}));
    kopfcad->objektesave = true;
    p.clear();
    antworten(&p, QStringLiteral("Neu laden"));
    dateiwahl(&p, d4);
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    // Two texts and one line; the six objects of the first file must be gone after "Neu laden".
    ASSERT_EQ(sichtbare(*kopfcad), 3) << verlauf(p);
    QStringList namen;
    const tlinie_mincad* l4 = nullptr;
    for (qint32 i = 0; i < kopfcad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = objekt(i, *kopfcad);
        if (o.isttext())
            namen << o.texte->s_s_t;
        else if (o.istlinie())
            l4 = o.linie.get();
    }
    EXPECT_EQ(namen.join(u',').toStdString(), "Erster,Zweiter");
    ASSERT_NE(l4, nullptr);
    EXPECT_FLOAT_EQ(l4->penw, 0.7f);
    EXPECT_FLOAT_EQ(l4->strichellaenge, 2.5f);
    EXPECT_EQ(l4->artstrichel, 2);
    EXPECT_EQ(l4->mybits1, 9);
    EXPECT_FLOAT_EQ(l4->rmag, 12.5f);
}

TEST_F(SchriftfeldPruefDatei, VersionFiveSkipsUnknownKindsGivesBareKindsLayerOneAndKeepsTheEditorsPens)
{
    // A valid file is taken apart into lines and altered in a few places, so that what happens on
    // loading can be traced to those changes.
    QStringList z = QString::fromLatin1(kpf(breite, {{4, false}, {3, true}, {6, false}})).split(QStringLiteral("\r\n"));
    ASSERT_EQ(z[0], QStringLiteral("KOPCAD0005"));
    ASSERT_EQ(z[1].trimmed(), QStringLiteral("3")) << "three pens";
    // The first pen's colour and width line of the standard values.
    z[6] = QStringLiteral("255 0 0 0.90000");
    // An object's head reads "kind & layer": "1 & 4" is the line on layer 4, "2 & 3" the text on
    // layer 3.
    const qsizetype erste = z.indexOf(QStringLiteral("1 & 4"));
    const qsizetype zweite = z.indexOf(QStringLiteral("2 & 3"));
    ASSERT_GT(erste, 0);
    ASSERT_GT(zweite, erste);
    // The text's head without a layer; an unknown kind 12 with two lines
    // before it, counted in n.
    z[zweite] = QStringLiteral("2");
    // Inserting at the same index reverses the order, so the file reads "12 & 3", "2", "eins",
    // "zwei 3 & 4" and then the bare "2". The second content line looks partly like a head: the
    // reader has to skip by the line count and not by searching for the next head.
    z.insert(zweite, QStringLiteral("zwei 3 & 4"));
    z.insert(zweite, QStringLiteral("eins"));
    z.insert(zweite, QStringLiteral("2"));
    z.insert(zweite, QStringLiteral("12 & 3"));
    // Identification, 22 lines of standard values, the width, the count, "6".
    ASSERT_EQ(z[25].trimmed(), QStringLiteral("6"));
    // The unknown object counts as well. Without the extra one, a reader that counts it would stop
    // before the last object, the line on layer 6.
    z[24] = QString::number(z[24].trimmed().toInt() + 1);
    const QString datei = pfad(QStringLiteral("v5.KPF"));
    schreibedatei(datei, z.join(QStringLiteral("\r\n")).toLatin1());

    // A copy taken before the load, to be compared with the pens afterwards; the 0.9 and the red
    // written into the file's first pen must not turn up in the editor.
    const auto stiftevorher = kopf().stifte;
    kopfcad->nullsetzen();
    kopfcad->objektesave = true;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"),
              [](platform::TemplateDialog& d) { d.click(steuerungab(d, QStringLiteral("Ebenen übernehmen"))); });
    dateiwahl(&p, datei);
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    // 4 comes from the first head, 1 is what the bare "2" falls back to, and 6 shows that reading
    // found its place again after the unknown object.
    EXPECT_EQ(ebenen(*kopfcad), (std::vector<qint32>{4, 1, 6})) << verlauf(p);
    ASSERT_EQ(sichtbare(*kopfcad), 3);
    EXPECT_TRUE(objekt(1, *kopfcad).isttext());
    // The text still names layer 3, for which it was written; the content is independent of the
    // layer the object ends up on.
    EXPECT_EQ(objekt(1, *kopfcad).texte->s_s_t, QStringLiteral("Anlage 3"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(kopf().stifte[size_t(i)].penwidth, stiftevorher[size_t(i)].penwidth) << i;
        EXPECT_EQ(kopf().stifte[size_t(i)].r, stiftevorher[size_t(i)].r) << i;
    }
}

TEST_F(SchriftfeldPruefDatei, SavingTheDrawingLayerAloneCountsItsObjectsAndKeepsTheUndoSteps)
{
    dreiobjekte();
    objekt(linie(breite - 100, 50, breite - 90, 60, *kopfcad), *kopfcad).ebene = 1;
    // A deleted object stays in the list but must not be counted by a save, neither for one layer
    // nor for all.
    objekt(linie(breite - 100, 70, breite - 90, 80, *kopfcad), *kopfcad).geloescht = true;
    // An undo step of the title block, and unsaved.
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::LeftDown, 200, 300);
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::Move, 250, 300);
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::LeftUp, 300, 300);
    const qint32 schritte = kopfcad->CUndoliste.count();
    ASSERT_GT(schritte, 0);
    ASSERT_FALSE(kopfcad->gesichert());
    // Counted from the list and not written as a number, so the check does not depend on the layer
    // on which the dragged object was put.
    qint32 aufeins = 0;
    for (qint32 i = 0; i < kopfcad->CObjektliste.count(); ++i)
        aufeins += !objekt(i, *kopfcad).geloescht && objekt(i, *kopfcad).ebene == 1 ? 1 : 0;

    // Saves into memory and returns the file's object count. The count has no mark of its own, so
    // it is found by its neighbours: the width line in front and the font table's "6" behind.
    const auto anzahl = [&](bool nurzeichenebene) {
        TextFileWriter f;
        f.openMemory();
        kopf().save(f, nurzeichenebene);
        const QStringList z = QString::fromLatin1(f.takeBytes()).split(QStringLiteral("\r\n"));
        // The count follows the width line (the 23-character E form).
        for (qsizetype i = 1; i + 1 < z.size(); ++i)
            if (z[i].size() == 23 && z[i].contains(u'E') && z.value(i + 2).trimmed() == QStringLiteral("6"))
                return z[i + 1].trimmed().toInt();
        // ADD_FAILURE is used because the ASSERT macros return without a value, which a function
        // returning a number does not allow; -1 cannot be mistaken for a count.
        ADD_FAILURE() << "no width line";
        return -1;
    };
    kopf().aktu_zeichenebene = 1;
    // The one added is the font table, which the file counts as an entry along with the objects.
    EXPECT_EQ(anzahl(true), aufeins + 1);
    EXPECT_EQ(kopfcad->CUndoliste.count(), schritte) << "the layer alone keeps the undo history";
    EXPECT_FALSE(kopfcad->gesichert());
    // The full save comes last, so whatever it does to the undo steps or the saved state cannot
    // affect the checks made for the single layer.
    EXPECT_EQ(anzahl(false), sichtbare(*kopfcad) + 1);
}

// The document ------------------------------------------------------------------------------

TEST_F(SchriftfeldPruefDokument, TheTitleBlocksExtraBlockFollowsItAndItsDrawingOrderComesBack)
{
    dreiobjekte();
    // Bit n - 1 belongs to layer n: 0x28 is 8 + 32, the bits 3 and 5, hence layers 4 and 6.
    kopf().set_mincad_zuzerst_zuletzt_bits(0x28); // layers 4 and 6 after the main graphic
    const qint32 zuletzt = kopf().get_mincad_zuzerst_zuletzt_bits();
    const QByteArray doc = dokumentbytes();
    const QStringList z = QString::fromLatin1(doc).split(QStringLiteral("\r\n"));
    const qsizetype k = z.indexOf(QStringLiteral("KOPCAD0005"));
    // Also guarantees that there is a line before the title block, which the next check reads.
    ASSERT_GT(k, 0);
    EXPECT_EQ(z[k - 1], QStringLiteral("1"));
    // The title block's own block is as long as a save of it; the 51 lines
    // of the extra block follow.
    TextFileWriter w;
    w.openMemory();
    kopf().save(w, false);
    // The text ends with a line break, so splitting yields an empty last piece; one is taken off
    // to get the number of lines. One line too many would shift the whole extra block.
    const qsizetype laenge = QString::fromLatin1(w.takeBytes()).split(QStringLiteral("\r\n")).size() - 1;
    const QStringList extra = z.mid(k + laenge, 51);
    // `mid` returns fewer lines without complaint when the document ends early, so the length is
    // checked before the entries are read by index.
    ASSERT_EQ(extra.size(), 51);
    EXPECT_EQ(extra[0].trimmed().toInt(), zuletzt) << extra.join(u'|').toStdString();
    EXPECT_EQ(extra[1].trimmed().toInt(), kopf().get_mincad_ebenen_darstellen_bits());
    for (int i = 2; i < 51; ++i)
        EXPECT_EQ(extra[i].trimmed(), QStringLiteral("-1")) << i;

    // Read back over a title block with another order: the stored one returns.
    kopf().set_mincad_zuzerst_zuletzt_bits(0xFFFFF);
    const Leseergebnis e = dokumentauslesen(doc, QStringLiteral("kopf.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    EXPECT_EQ(kopf().get_mincad_zuzerst_zuletzt_bits(), zuletzt);
    // Reading replaces the objects in the title block; added to the ones still there, the layers
    // would appear twice.
    EXPECT_EQ(ebenen(*kopfcad), (std::vector<qint32>{1, 4, 6}));
    EXPECT_TRUE(kopfcad->gesichert());
}
