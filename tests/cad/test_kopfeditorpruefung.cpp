// The title block as the user meets it: command 407 shows its editor, texts
// are typed into the text dialog and lines drawn with the mouse through the
// sheet window, its own undo takes them back, and the sheet shows what it
// holds. Its ".KPF" files are saved and loaded through the tool window's
// "speichern" and "laden" with their dialogs answered; the document keeps
// it. Damaged files, cancelled dialogs and targets that cannot be written
// must cost nothing of the title block that is open, and say what went
// wrong.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/eingabemodus.h"
#include "cad/objekt.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/goldentrace.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

using namespace editorprogramm;
using M = platform::ClientWindow::MouseEvent;

namespace
{

// A file that cannot be opened and an empty file both give an empty array. Tests that use the
// result as a reference therefore first assert that it is not empty; otherwise two failed reads
// would compare as equal.
QByteArray dateiinhalt(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Truncate matters because the loops reuse one name for contents of different length, and a
// shorter one must not keep the tail of the longer one. The ASSERT returns from this helper only,
// so the calling test carries on after a failed open.
void schreibedatei(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(inhalt);
}

// Puts CR LF behind each line, the last one included, as the program's own files have it. toLatin1
// cannot carry characters beyond Latin-1, so text in another code page is appended by the caller
// as raw bytes.
QByteArray zeilenbytes(const QStringList& zeilen)
{
    QByteArray b;
    for (const QString& z : zeilen)
        b += z.toLatin1() + "\r\n";
    return b;
}

/// Every object of the drawing that is not deleted, with its layer, in its
/// own text form; reading it changes nothing.
QByteArray objektbloecke(const tmincad& e)
{
    // Written to memory by the same mywrite that the objects offer for files, so two title blocks
    // compare as plain bytes and a difference shows as readable text in a failed check.
    TextFileWriter w;
    w.openMemory();
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *e.CObjektliste.get(i);
        // Deleted objects stay in the list with a mark, so the list's count() may be higher than
        // the number of blocks written here.
        if (o.geloescht)
            continue;
        // The layer gets its own line so that a change of layer alone makes the bytes differ.
        // There is one such line per object, which lets a test count the objects by counting
        // "Ebene ".
        w.writeLine(QStringLiteral("Ebene ") + QString::number(o.ebene));
        o.mywrite(w);
    }
    return w.takeBytes();
}

// Counts by the deletion mark alone. An object on a layer that is switched off still counts,
// although the sheet does not show it.
qint32 sichtbare(const tmincad& e)
{
    qint32 n = 0;
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
        n += e.CObjektliste.get(i)->geloescht ? 0 : 1;
    return n;
}

// Looks for NaN and infinity in the end points of lines and the anchor of texts; both could come
// out of a damaged file as numbers that read without an error. Deleted objects are passed over.
bool allesendlich(const tmincad& e)
{
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *e.CObjektliste.get(i);
        if (o.geloescht)
            continue;
        if (o.linie && !(std::isfinite(o.linie->x1) && std::isfinite(o.linie->y1) &&
                         std::isfinite(o.linie->x2) && std::isfinite(o.linie->y2)))
            return false;
        if (o.texte && !(std::isfinite(o.texte->x1) && std::isfinite(o.texte->y1)))
            return false;
    }
    return true;
}

/// A real in the 23-character E form of the files: 297 gives
/// " 2.97000000000000E+0002".
QString eform(double w)
{
    int exp = 0;
    double m = std::fabs(w);
    // Zero keeps mantissa 0 and exponent 0, because log10(0) is minus infinity and has no integer
    // value.
    if (m != 0) {
        // floor gives the decimal exponent for values below 1 as well: 297 has log10 of about
        // 2.47, so the exponent is 2 and the mantissa 2.97; 0.05 has about -1.3, so -2 and 5.
        exp = int(std::floor(std::log10(m)));
        m /= std::pow(10.0, exp);
    }
    // The width adds up to 23: one place for the sign or blank, 16 for the mantissa with 14
    // decimals, one for E, one for the exponent's sign and four for its digits padded with zeros.
    return QStringLiteral("%1%2E%3%4")
        .arg(w < 0 ? QStringLiteral("-") : QStringLiteral(" "))
        .arg(m, 0, 'f', 14)
        .arg(exp < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(std::abs(exp), 4, 10, QLatin1Char('0'));
}

/// The box or dialog whose text or title holds `s`.
bool gezeigt(const Protokoll& p, const QString& s)
{
    for (const Gezeigt& g : p)
        if (g.enthaelt(s))
            return true;
    return false;
}

/// What was shown after the file dialog.
std::vector<Gezeigt> nachdatei(const Protokoll& p)
{
    // The flag is tested before it is set, so the file dialog itself is left out and the result
    // starts with the box after it. The result is also empty when no file dialog came up at all,
    // so an empty result alone does not prove that a file was chosen.
    std::vector<Gezeigt> r;
    bool danach = false;
    for (const Gezeigt& g : p) {
        if (danach)
            r.push_back(g);
        if (g.art == platform::ModalKind::FileDialog)
            danach = true;
    }
    return r;
}

// Texts with what a title block holds: umlauts, quotes, separators of the
// program's own forms, characters beyond Latin-1.
const QString kSonderzeichen = QStringLiteral("Müller & Söhne \"Ø 1/2\" | 100 % ; #12 ≤ 5 m € ß");

// Each test starts with the title block's editor active, its tool window open and one paint done,
// and gets a folder of its own for files. The helpers queue the dialog answers before they give
// the command, because the dialogs come up while the command is still running.
class KopfeditorPruefung : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        // A failed ASSERT in the base class leaves only its own SetUp. Without this check the
        // lines below would go on to use windows and editors that may not exist.
        if (HasFatalFailure())
            return;
        // baugruberechts is a global of the program, and one test switches it on. The value is
        // kept here so that TearDown can give the next test the state this one found.
        baugrubevorher = baugruberechts;
        ordner = platform::newTestFolder();
        befehlausfuehren(407);
        ASSERT_TRUE(kopfcad->aktiv());
        ASSERT_EQ(aktivereingabemodus(), kopfcad);
        ASSERT_NE(kopfcad->werkzeugfenster(), nullptr);
        // A paint gives the editors the sheet's mapping and width.
        malen();
    }
    // The switch is put back before the base class takes the program down. GoogleTest calls
    // TearDown even after a fatal failure in SetUp; in that case the initial 0 of baugrubevorher
    // is what gets written.
    void TearDown() override
    {
        baugruberechts = baugrubevorher;
        ProgrammTest::TearDown();
    }

    // The cast is not checked at run time and relies on kopfcad pointing to a tkopcad. It is
    // needed for kopfbreiteinmm, the sheet width that the title block's x values are measured
    // against.
    static tkopcad& kopf() { return *static_cast<tkopcad*>(kopfcad); }
    // invalidate marks the window and paintPending carries the paint out at once, so that what
    // painting changes, such as the recorded sheet width, can be checked on the next line.
    static void malen()
    {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }
    static void maus(M e, int x, int y) { hclientfenster->sendMouse(e, x, y); }
    // Takes window pixels, not millimetres. The move through the middle makes it a drag with an
    // intermediate state: from (200, 300) to (340, 360) the mouse passes (270, 330) before it
    // reaches the end and the button is let go.
    static void ziehen(int x1, int y1, int x2, int y2)
    {
        maus(M::LeftDown, x1, y1);
        maus(M::Move, (x1 + x2) / 2, (y1 + y2) / 2);
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
    }
    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// A title block of a frame line, a long line and two texts, saved.
    void kleinerkopf()
    {
        // Emptying first fixes the indices: 0 and 1 are the lines, 2 and 3 the texts. Tests that
        // select by index rely on this order.
        kopfcad->nullsetzen();
        // Before a paint has recorded a width the value can be 0, and b - 190 would then put the
        // objects at negative x; 297 stands in for it.
        const double b = kopf().kopfbreiteinmm > 0 ? kopf().kopfbreiteinmm : 297;
        linie(b - 190, 5, b - 10, 5, *kopfcad);
        linie(b - 190, 5, b - 190, 40, *kopfcad);
        text(b - 180, 20, QStringLiteral("Bauvorhaben"), 1, *kopfcad);
        text(b - 180, 10, kSonderzeichen, 1, *kopfcad);
        // Set after the objects are added, so that the title block counts as saved whatever adding
        // them did to the flag. laden then expects no question about unsaved data.
        kopfcad->objektesave = true;
    }

    /// "speichern" (command 133) with the save dialog answered by `datei`;
    /// boxes after it are answered with their last button.
    void speichern(Protokoll& p, const QString& datei, int boxenDanach = 0)
    {
        // The answers are used up in the order they are queued: first the file dialog, then the
        // boxes that may follow it. An empty datei cancels the dialog.
        dateiwahl(&p, datei);
        for (int i = 0; i < boxenDanach; ++i)
            antworten(&p, QString());
        kopfcad->werkzeugbefehl(133);
        // Answers that found no dialog are dropped here; left in the queue they would answer the
        // dialogs of the next command.
        platform::clearResponders();
    }

    /// "laden" (command 132): the unsaved-data question (when the title
    /// block is not saved) answered "OK", "Wie laden ?" answered new or add,
    /// the open dialog by `datei`; boxes after it get their last button.
    void laden(Protokoll& p, bool neu, const QString& datei, int boxenDanach = 3)
    {
        // This branch has to follow the program's own condition. An answer queued for a question
        // that is not asked would be taken by the next dialog, and the ones behind it would be off
        // by one.
        if (!kopfcad->gesichert())
            antworten(&p, QStringLiteral("OK"));
        // From version 2 on the question comes up even over an empty title block and is then
        // answered "OK", whatever neu says. Below version 2 it is expected only when there are
        // objects, and its buttons have other names.
        if (mincadversion >= 2)
            antworten(&p, sichtbare(*kopfcad) == 0 ? QStringLiteral("OK")
                          : neu                   ? QStringLiteral("Neu laden")
                                                  : QStringLiteral("Hinzu laden"));
        else if (sichtbare(*kopfcad) > 0)
            antworten(&p, neu ? QStringLiteral("neu") : QStringLiteral("hinzu"));
        dateiwahl(&p, datei);
        // The default of three spare answers is for files that bring up error boxes. Tests that
        // expect a clean load pass 0.
        for (int i = 0; i < boxenDanach; ++i)
            antworten(&p, QString());
        kopfcad->werkzeugbefehl(132);
        platform::clearResponders();
    }

    // The 0 is what TearDown writes when SetUp stopped before it could store the program's value.
    qint32 baugrubevorher = 0;
    QString ordner;
};

} // namespace

// Typing and drawing ---------------------------------------------------------------

TEST_F(KopfeditorPruefung, TextsTypedThroughTheTextToolAreKeptWhole)
{
    using namespace objektdialogtest;
    const QString lang = QString(240, u'x');
    // What is stored may differ from what was typed: blanks at the end are dropped, and 240
    // characters are cut to the first 200. Quotes, umlauts and characters beyond Latin-1 must come
    // through unchanged.
    const struct {
        const char* name;
        QString getippt;
        QString erwartet;
    } faelle[] = {
        {"sonderzeichen", kSonderzeichen, kSonderzeichen},
        {"blanks am ende", QStringLiteral("Projekt 4711   "), QStringLiteral("Projekt 4711")},
        {"lang: auf 200 zeichen gekuerzt", lang, QString(200, u'x')},
    };
    // With the text tool chosen, a click on an empty spot opens "Neuer Text", while a click on an
    // existing text opens the dialog "Text" for editing. The clicks below must therefore keep away
    // from texts already placed.
    kopfcad->werkzeugfenster()->fenster().simulateClick(121, true);
    ASSERT_EQ(kopfcad->artcad, MCtartcad::MCtext_);
    // Clicks on the sheet, well apart, in the title block's millimetres.
    const double b = kopf().kopfbreiteinmm;
    ASSERT_GT(b, 0);
    // Rises by 30 mm per case, so the three texts land at 40, 70 and 100 and no click hits the
    // text before it.
    double y = 40;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint32 vorher = kopfcad->CObjektliste.count();
        const qint32 schritte = kopfcad->CUndoliste.count();
        // Filled in by the lambda, which runs only once the mouse click below opens the dialog. It
        // is captured by reference and so must live until after that click.
        bool inmm = false;
        imdialog(
            QStringLiteral("Neuer Text"),
            [&](TemplateDialog& d) {
                // The title block is drawn in millimetres.
                for (int id : d.ids())
                    inmm = inmm || d.text(id).contains(QStringLiteral("[mm]"));
                d.typeText(d.ids().front(), f.getippt);
            },
            QStringLiteral("&OK"));
        // realzupixx and realzupixy turn the title block's millimetres into window pixels with the
        // mapping of the last paint, which is why SetUp paints once.
        maus(M::LeftDown, kopfcad->realzupixx(b - 250), kopfcad->realzupixy(y));
        maus(M::LeftUp, kopfcad->realzupixx(b - 250), kopfcad->realzupixy(y));
        // The queued answer is used up only if a dialog came up, so an empty queue shows that the
        // click reached the text tool.
        EXPECT_EQ(platform::pendingResponders(), 0) << "the text dialog was shown once";
        platform::clearResponders();
        EXPECT_TRUE(inmm) << "the dialog shows the title block's units [mm]";
        ASSERT_EQ(kopfcad->CObjektliste.count(), vorher + 1);
        // New objects go to the end of the list, so the old count is the index of the text just
        // added.
        const tobjekt_mincad& o = objekt(vorher, *kopfcad);
        ASSERT_TRUE(o.isttext());
        EXPECT_EQ(o.texte->s_s_t.toStdString(), f.erwartet.toStdString());
        EXPECT_EQ(kopfcad->CUndoliste.count(), schritte + 1) << "one undo step of the title block";
        y += 30;
    }
    EXPECT_EQ(mincad->CObjektliste.count(), 0) << "nothing reaches the sheet's own drawing";
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    EXPECT_FALSE(kopfcad->gesichert());

    // Cancelled or blank: nothing is added, no step recorded.
    const QByteArray vorher = objektbloecke(*kopfcad);
    const qint32 schritte = kopfcad->CUndoliste.count();
    // The cancelled dialog gets real text, to show that it is the button and not an empty field
    // that keeps the object out.
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("weg")); },
        QStringLiteral("&Abbruch"));
    maus(M::LeftDown, kopfcad->realzupixx(b - 60), kopfcad->realzupixy(150));
    maus(M::LeftUp, kopfcad->realzupixx(b - 60), kopfcad->realzupixy(150));
    platform::clearResponders();
    // Confirmed with "&OK" this time: text of blanks alone shrinks to nothing, and an empty text
    // must not become an object.
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("    ")); },
        QStringLiteral("&OK"));
    maus(M::LeftDown, kopfcad->realzupixx(b - 40), kopfcad->realzupixy(170));
    maus(M::LeftUp, kopfcad->realzupixx(b - 40), kopfcad->realzupixy(170));
    platform::clearResponders();
    EXPECT_EQ(objektbloecke(*kopfcad), vorher);
    EXPECT_EQ(kopfcad->CUndoliste.count(), schritte);

    // What was typed survives the document and a title-block file.
    const QByteArray typed = objektbloecke(*kopfcad);
    const QByteArray erst = dokumentbytes();
    // The document is read straight from the bytes in memory; the test writes no file called
    // kopf.kzq. Reading replaces the open title block, so the comparison after it is with what
    // came out of the bytes.
    const Leseergebnis e = dokumentauslesen(erst, QStringLiteral("kopf.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), typed.toStdString());
    EXPECT_EQ(dokumentbytes(), erst) << "written again, the same bytes";

    Protokoll p;
    const QString datei = pfad(QStringLiteral("texte.KPF"));
    speichern(p, datei);
    ASSERT_TRUE(QFileInfo::exists(datei)) << verlauf(p);
    // Emptied, so that the texts found after loading can only come from the file, and marked as
    // saved, so that no warning comes before the load dialogs.
    kopfcad->nullsetzen();
    kopfcad->objektesave = true;
    p.clear();
    laden(p, true, datei, 0);
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), typed.toStdString()) << verlauf(p);
}

// Both editors share one window, so the test keeps a reference for each: the object bytes of the
// two drawings, and a trace of the scene in which they are painted together.
TEST_F(KopfeditorPruefung, LinesDrawnWithTheMouseAreTheTitleBlocksOwnAndItsUndoTakesThemBack)
{
    // The sheet's own drawing holds a line that must stay untouched.
    linie(10, 10, 50, 50);
    const QByteArray blattvorher = objektbloecke(*mincad);
    const QString leer = szenentrace();

    // A mirrored sheet (excavation on the right) does not mirror the title block.
    baugruberechts = 1;
    ASSERT_EQ(kopfcad->artcad, MCtartcad::MCsololinie_);
    ziehen(200, 300, 340, 360);
    EXPECT_EQ(baugruberechts, 1) << "the mirror switch is given back after the mouse handler";
    ziehen(220, 200, 220, 380);
    ASSERT_EQ(kopfcad->CObjektliste.count(), 2);
    // The expected ends come from the title block's own conversion of the same pixels that were
    // passed to ziehen, so the check holds at any scale of the window.
    const tlinie_mincad& l = *objekt(0, *kopfcad).linie;
    EXPECT_DOUBLE_EQ(l.x1, kopfcad->pixelzurealx(200));
    EXPECT_DOUBLE_EQ(l.y1, kopfcad->pixelzurealy(300));
    EXPECT_DOUBLE_EQ(l.x2, kopfcad->pixelzurealx(340));
    EXPECT_DOUBLE_EQ(l.y2, kopfcad->pixelzurealy(360));
    EXPECT_LT(l.x1, l.x2) << "left stays left in the title block";
    EXPECT_EQ(kopfcad->CUndoliste.count(), 2);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    const QByteArray gezeichnet = objektbloecke(*kopfcad);
    const QString mitlinien = szenentrace();
    EXPECT_NE(mitlinien, leer) << "the sheet shows the lines drawn in the title block";

    // Undo on the title block's tool window: the second line, then the first.
    knopf(108, *kopfcad);
    EXPECT_EQ(sichtbare(*kopfcad), 1);
    knopf(108, *kopfcad);
    EXPECT_EQ(sichtbare(*kopfcad), 0);
    EXPECT_EQ(objektbloecke(*mincad), blattvorher) << "undo in the title block leaves the sheet's drawing";
    EXPECT_EQ(szenentrace(), leer) << "the sheet shows the title block as it was";
    // Redo brings both back.
    knopf(109, *kopfcad);
    knopf(109, *kopfcad);
    EXPECT_EQ(objektbloecke(*kopfcad), gezeichnet);
    EXPECT_EQ(szenentrace(), mitlinien);

    // The sheet's editor undoes only its own steps.
    befehlausfuehren(406);
    ASSERT_TRUE(mincad->aktiv());
    EXPECT_FALSE(kopfcad->aktiv());
    knopf(108);
    EXPECT_EQ(objektbloecke(*kopfcad), gezeichnet);
    EXPECT_EQ(objektbloecke(*mincad), blattvorher);
}

// Title-block files --------------------------------------------------------------

TEST_F(KopfeditorPruefung, SavedTitleBlockFileHasItsLayoutAndLoadsBackTheSame)
{
    kleinerkopf();
    malen();
    const double breite = kopf().kopfbreiteinmm;
    ASSERT_GT(breite, 0) << "the paint records the sheet width";
    ASSERT_EQ(breite, kopfcad->breiteinmm);
    // An undo step that saving must drop.
    ziehen(200, 300, 300, 300);
    ASSERT_EQ(kopfcad->CUndoliste.count(), 1);
    const QByteArray vorher = objektbloecke(*kopfcad);
    ASSERT_FALSE(kopfcad->gesichert());

    Protokoll p;
    const QString datei = pfad(QStringLiteral("kopf.KPF"));
    speichern(p, datei);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    // One entry means that the file dialog was the only thing shown, with no message after it.
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].vorschlag.endsWith(QStringLiteral(".KPF"), Qt::CaseInsensitive)) << p[0].vorschlag.toStdString();
    const QByteArray gespeichert = dateiinhalt(datei);
    ASSERT_FALSE(gespeichert.isEmpty()) << verlauf(p);
    const QStringList z = QString::fromLatin1(gespeichert).split(QStringLiteral("\r\n"));
    EXPECT_EQ(z[0], QStringLiteral("KOPCAD0005"));
    // The layout is checked from the width line onward, found by its value, so the lines before it
    // may vary in number.
    const qsizetype w = z.indexOf(eform(breite));
    ASSERT_GT(w, 1) << "the sheet width line " << eform(breite).toStdString();
    // Here kleinerkopf gives four objects and the drag a fifth, so the count line reads 6.
    EXPECT_EQ(z.value(w + 1).trimmed(), QString::number(sichtbare(*kopfcad) + 1)) << "objects + the font table";
    EXPECT_EQ(z.value(w + 2).trimmed(), QStringLiteral("6"));
    EXPECT_TRUE(kopfcad->gesichert()) << "a title block saved to its file is saved";
    EXPECT_EQ(kopfcad->CUndoliste.count(), 0) << "saving drops the undo steps";
    EXPECT_EQ(objektbloecke(*kopfcad), vorher) << "saving changes nothing of the title block";

    // "Neu laden" over another title block: the file's objects come back.
    kopfcad->nullsetzen();
    // Different content on purpose: if loading did nothing, the old objects would not be mistaken
    // for those of the file.
    text(100, 100, QStringLiteral("anderer Kopf"), 1, *kopfcad);
    kopfcad->objektesave = true;
    p.clear();
    laden(p, true, datei, 0);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), vorher.toStdString()) << verlauf(p);
    EXPECT_TRUE(kopfcad->gesichert());
    EXPECT_EQ(kopfcad->CUndoliste.count(), 0);
    // Saved again, the file is the same byte for byte.
    p.clear();
    const QString nochmal = pfad(QStringLiteral("nochmal.KPF"));
    speichern(p, nochmal);
    EXPECT_EQ(dateiinhalt(nochmal), gespeichert);

    // "Hinzu laden": the title block twice.
    kopfcad->objektesave = true;
    p.clear();
    laden(p, false, datei, 0);
    // Each block in vorher begins with "Ebene " and none of the texts used here contains it, so
    // the count is 5 and the title block must now hold 10 objects.
    EXPECT_EQ(sichtbare(*kopfcad), 2 * (vorher.count("Ebene ")));
}

TEST_F(KopfeditorPruefung, TitleBlockFilesKeepTheirPlaceFromTheSheetsRightEdge)
{
    malen();
    const double b = kopf().kopfbreiteinmm;
    ASSERT_GT(b, 0);
    // The same title block once written for the sheet width and once for a
    // sheet 100 mm wider: objects keep their distance from the right edge.
    tkopcad a(QStringLiteral("a"), 3), c(QStringLiteral("c"), 3);
    a.kopfbreiteinmm = b;
    c.kopfbreiteinmm = b + 100;
    // Both lines end 7 mm from the right edge of their own sheet: b - 7 for width b, and b + 93
    // for width b + 100. Loading the second file on a sheet of width b has to shift x by -100,
    // which gives b - 7 again.
    a.CObjektliste.addline(linienwerte(b - 150, 5, b - 7, 30));
    c.CObjektliste.addline(linienwerte(b - 50, 5, b + 93, 30));
    a.CObjektliste.addtext(textwerte(b - 140, 12, QStringLiteral("Anlage 3")));
    c.CObjektliste.addtext(textwerte(b - 40, 12, QStringLiteral("Anlage 3")));
    const QString da = pfad(QStringLiteral("a.KPF")), dc = pfad(QStringLiteral("c.KPF"));
    // Saved through memory and not through the command, because the command works on the open
    // title block.
    for (auto [k, n] : {std::pair{&a, da}, std::pair{&c, dc}}) {
        TextFileWriter w;
        w.openMemory();
        k->save(w, false);
        schreibedatei(n, w.takeBytes());
    }

    Protokoll p;
    laden(p, true, da, 0);
    ASSERT_EQ(sichtbare(*kopfcad), 2) << verlauf(p);
    const QString bilda = szenentrace();
    const QByteArray objektea = objektbloecke(*kopfcad);
    p.clear();
    laden(p, true, dc, 0);
    ASSERT_EQ(sichtbare(*kopfcad), 2) << verlauf(p);
    EXPECT_EQ(szenentrace().toStdString(), bilda.toStdString()) << "the sheet shows both files alike";
    malen();
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), objektea.toStdString());
    EXPECT_DOUBLE_EQ(objekt(0, *kopfcad).linie->x2, b - 7);
    EXPECT_DOUBLE_EQ(kopf().kopfbreiteinmm, b);
    // Painted again and again, nothing drifts.
    malen();
    malen();
    EXPECT_DOUBLE_EQ(objekt(0, *kopfcad).linie->x2, b - 7);

    // Added to the title block, the other file's objects land on the same spots.
    kopfcad->objektesave = true;
    p.clear();
    laden(p, false, dc, 0);
    ASSERT_EQ(sichtbare(*kopfcad), 4) << verlauf(p);
    // Objects 0 and 1 are those already there, 2 and 3 the ones added. Each pair must agree in x,
    // which shows that adding shifts the new objects by the difference in width and leaves the old
    // ones alone.
    for (qint32 i = 0; i < 2; ++i) {
        tobjekt_mincad& o = objekt(i, *kopfcad);
        tobjekt_mincad& n = objekt(i + 2, *kopfcad);
        if (o.linie && n.linie) {
            EXPECT_DOUBLE_EQ(n.linie->x1, o.linie->x1);
            EXPECT_DOUBLE_EQ(n.linie->x2, o.linie->x2);
        }
        if (o.texte && n.texte)
            EXPECT_DOUBLE_EQ(n.texte->x1, o.texte->x1);
    }
}

TEST_F(KopfeditorPruefung, OldTitleBlockFilesLoadThroughTheCommand)
{
    malen();
    const double b = kopf().kopfbreiteinmm;
    ASSERT_GT(b, 0);
    // "KOPFDATEN": x from the right edge (less 8 mm), texts in the OEM code page.
    QByteArray alt = zeilenbytes({"KOPFDATEN", "1", "-", "-", "10 5 20 5 2", "1", "-", "-", "30 8 0 1 3 0"});
    // The literal is split because a hex escape takes in every hex digit that follows: the "e"
    // would otherwise become part of \x94. In the OEM code page 0x94 is ö and 0x81 is ü, hence the
    // expected "Straöe Müller".
    alt += "Stra\x94" "e M\x81ller\r\n";
    const QString n0 = pfad(QStringLiteral("alt0.KPF"));
    schreibedatei(n0, alt);
    Protokoll p;
    laden(p, true, n0, 0);
    ASSERT_EQ(sichtbare(*kopfcad), 2) << verlauf(p);
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    const tlinie_mincad& l = *objekt(0, *kopfcad).linie;
    EXPECT_DOUBLE_EQ(l.x1, b - 18);
    EXPECT_DOUBLE_EQ(l.x2, b - 28);
    EXPECT_FLOAT_EQ(l.penw, 0.35f);
    ASSERT_TRUE(objekt(1, *kopfcad).isttext());
    EXPECT_DOUBLE_EQ(objekt(1, *kopfcad).texte->x1, b - 38);
    EXPECT_EQ(objekt(1, *kopfcad).texte->s_s_t.toStdString(), "Straöe Müller");

    // "KOPCAD0003" whose text count declares version 5, written for 100 mm less.
    const QString n3 = pfad(QStringLiteral("alt3.KPF"));
    // The third line holds the width the file was written for. It is 100 less than the sheet's, so
    // x grows by 100: the text moves from 10 to 110 and the line from 50 and 90 to 150 and 190.
    // The last two values of the line's data, 7 and 15, arrive in mybits1 and rmag.
    schreibedatei(n3, zeilenbytes({"KOPCAD0003", "1.5", QString::number(b - 100), "10 20 0 30 0 0 0 0", "Blatt 1",
                                   "1", "50 5 90 5 0.5 255 0 0 1 2.5 1 7 15", "0 0 0", "0.2 0.35 0.5", "0"}));
    kopfcad->objektesave = true;
    p.clear();
    laden(p, true, n3, 0);
    ASSERT_EQ(sichtbare(*kopfcad), 2) << verlauf(p);
    // Text and line are picked by type, so the test does not depend on the order in which the
    // reader adds them. If one type were missing the other object would be taken, which the ASSERT
    // below catches.
    const tobjekt_mincad* t = objekt(0, *kopfcad).isttext() ? &objekt(0, *kopfcad) : &objekt(1, *kopfcad);
    const tobjekt_mincad* li = objekt(0, *kopfcad).istlinie() ? &objekt(0, *kopfcad) : &objekt(1, *kopfcad);
    ASSERT_TRUE(t->isttext() && li->istlinie());
    EXPECT_EQ(t->texte->s_s_t, QStringLiteral("Blatt 1"));
    EXPECT_DOUBLE_EQ(t->texte->x1, 110);
    EXPECT_DOUBLE_EQ(li->linie->x1, 150);
    EXPECT_DOUBLE_EQ(li->linie->x2, 190);
    EXPECT_EQ(li->linie->mybits1, 7);
    EXPECT_FLOAT_EQ(li->linie->rmag, 15);
}

TEST_F(KopfeditorPruefung, DamagedTitleBlockFilesSayWhyAndCostNothingOfTheOpenTitleBlock)
{
    // One good file serves as the source of most damaged ones. Each case then differs from a
    // loadable file in one place, and the failure can be put down to that place.
    QByteArray gut;
    {
        tkopcad a(QStringLiteral("a"), 3);
        a.kopfbreiteinmm = 297;
        a.CObjektliste.addline(linienwerte(100, 5, 290, 5));
        a.CObjektliste.addtext(textwerte(110, 12, QStringLiteral("Anlage")));
        a.CObjektliste.addline(linienwerte(100, 5, 100, 40));
        TextFileWriter w;
        w.openMemory();
        a.save(w, false);
        gut = w.takeBytes();
    }
    QStringList gutzeilen = QString::fromLatin1(gut).split(QStringLiteral("\r\n"));
    const qsizetype wz = gutzeilen.indexOf(eform(297));
    ASSERT_GT(wz, 0);
    // Works on a copy, so the cases do not add up. The split left an empty last entry, and joining
    // therefore gives back the final line end as well.
    const auto mitzeile = [&](qsizetype i, const QString& neu) {
        QStringList z = gutzeilen;
        z[i] = neu;
        return z.join(QStringLiteral("\r\n")).toLatin1();
    };
    // A file of the sheet's editor is well formed but of the wrong kind, and it must be turned
    // away by its heading.
    QByteArray sheetfile;
    {
        tmincad m(QStringLiteral("m"), 3);
        m.CObjektliste.addline(linienwerte(1, 2, 3, 4));
        TextFileWriter w;
        w.openMemory();
        m.save(w, false);
        sheetfile = w.takeBytes();
    }
    // The last line of the first object: its data line.
    const qsizetype datenzeile = gutzeilen.indexOf(QStringLiteral("1 & 1")) + 2;
    ASSERT_GT(datenzeile, wz);

    // The flag parts files that are not recognised as title blocks from those that begin with a
    // known heading and break further on. For the latter the test asks for some message, not for a
    // certain wording.
    const struct {
        const char* name;
        QByteArray inhalt;
        bool ungeeignet; // the box "Datei ungeeignet !"
    } faelle[] = {
        {"leere datei", QByteArray(), true},
        {"keine kopfdaten", "Hallo Welt\r\n1\r\n", true},
        {"zeichnung des blattes", sheetfile, true},
        {"nur die kennung", "KOPCAD0005\r\n", false},
        {"abgeschnitten", gut.left(gut.size() * 2 / 3), false},
        {"abgeschnitten im kopf", gut.left(120), false},
        {"zaehlt mehr objekte als da sind", mitzeile(wz + 1, QStringLiteral("40")), false},
        {"breite ist kein wert", mitzeile(wz, QStringLiteral("breit")), false},
        {"nan als koordinate", mitzeile(datenzeile, QStringLiteral("nan 5 290 5 0.20000 0 0 0 0 5.00 0 0 20")), false},
        {"unendliche koordinate",
         mitzeile(datenzeile, QStringLiteral("1e999 5 290 5 0.20000 0 0 0 0 5.00 0 0 20")), false},
        {"kopfdaten abgeschnitten", zeilenbytes({"KOPFDATEN", "3", "-", "-", "10 5 20 5 2"}), false},
        {"kopcad0003 zaehlt texte die fehlen", zeilenbytes({"KOPCAD0003", "99", "297"}), false},
        {"kopcad0001 mit text fuer eine zahl",
         zeilenbytes({"KOPCAD0001", "1", "297", "zehn 20 0 1 30 0 0 0 0", "T", "0", "0 0 0", "0"}), false},
    };
    // Both ways of loading are tried, because replacing and adding can lose the open title block
    // at different moments.
    for (const auto& f : faelle)
        for (const bool neu : {true, false}) {
            SCOPED_TRACE(f.name);
            SCOPED_TRACE(neu ? "neu laden" : "hinzu laden");
            // Rebuilt for each round, so damage from one case cannot pass unnoticed into the
            // reference of the next.
            kleinerkopf();
            const QByteArray vorher = objektbloecke(*kopfcad);
            const double breitevorher = kopf().kopfbreiteinmm;
            const QString n = pfad(QStringLiteral("schlecht.KPF"));
            schreibedatei(n, f.inhalt);
            Protokoll p;
            laden(p, neu, n);
            const std::vector<Gezeigt> meldungen = nachdatei(p);
            ASSERT_FALSE(meldungen.empty()) << "a message says what is wrong with the file; " << verlauf(p);
            if (f.ungeeignet) {
                EXPECT_EQ(meldungen[0].titel, QStringLiteral("Fehler")) << verlauf(p);
                EXPECT_TRUE(meldungen[0].enthaelt(QStringLiteral("Datei ungeeignet !"))) << verlauf(p);
            }
            EXPECT_TRUE(allesendlich(*kopfcad));
            EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), vorher.toStdString())
                << "the open title block stays as it was; " << verlauf(p);
            EXPECT_DOUBLE_EQ(kopf().kopfbreiteinmm, breitevorher);
            // Seen on the sheet: the next paint leaves the title block in place.
            malen();
            EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), vorher.toStdString())
                << "the title block keeps its place on the sheet after the failed load";
        }
}

TEST_F(KopfeditorPruefung, CancellingAnyStepOfLoadingOrSavingKeepsTheTitleBlock)
{
    kleinerkopf();
    // Set back to unsaved so that the warning comes up, and so that a cancelled command which
    // wrongly marked the title block as saved would be noticed.
    kopfcad->objektesave = false;
    const QByteArray vorher = objektbloecke(*kopfcad);
    const QString datei = pfad(QStringLiteral("anderer.KPF"));
    {
        tkopcad a(QStringLiteral("a"), 3);
        a.kopfbreiteinmm = 297;
        a.CObjektliste.addline(linienwerte(1, 1, 2, 2));
        TextFileWriter w;
        w.openMemory();
        a.save(w, false);
        schreibedatei(datei, w.takeBytes());
    }

    // Unsaved: the warning first; "Abbruch" ends the command.
    Protokoll p;
    // One answer only. The empty queue and the single entry in the protocol show that the command
    // stopped at the warning and asked nothing more.
    antworten(&p, QStringLiteral("Abbruch"));
    kopfcad->werkzeugbefehl(132);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Hinweis"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Aktuelle Daten noch nicht gesichert !"))) << verlauf(p);
    EXPECT_EQ(objektbloecke(*kopfcad), vorher);
    EXPECT_FALSE(kopfcad->gesichert());

    // "Abbruch" in "Wie laden ?".
    p.clear();
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("Abbruch"));
    kopfcad->werkzeugbefehl(132);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();
    EXPECT_TRUE(gezeigt(p, QStringLiteral("Wie laden ?"))) << verlauf(p);
    EXPECT_EQ(objektbloecke(*kopfcad), vorher);

    // The open dialog cancelled.
    p.clear();
    // A null name cancels the file dialog. The spare answers queued by laden stay unused, because
    // nothing may follow a cancelled dialog.
    laden(p, true, QString());
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    EXPECT_EQ(objektbloecke(*kopfcad), vorher);
    EXPECT_FALSE(kopfcad->gesichert()) << "nothing was loaded or saved";

    // The save dialog cancelled: no file, still unsaved.
    p.clear();
    speichern(p, QString());
    EXPECT_FALSE(kopfcad->gesichert());
    EXPECT_EQ(objektbloecke(*kopfcad), vorher);
    // The file written at the start of the test must be the only one in the folder, so the
    // cancelled save left nothing behind.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).join(u',').toStdString(), "anderer.KPF");
}

TEST_F(KopfeditorPruefung, ASaveThatCannotBeWrittenSaysSoAndLeavesTheGoodFile)
{
    kleinerkopf();
    const QString datei = pfad(QStringLiteral("kopf.KPF"));
    Protokoll p;
    // Puts a good file in place first; the failing saves below are measured against its bytes.
    speichern(p, datei);
    const QByteArray gut = dateiinhalt(datei);
    ASSERT_FALSE(gut.isEmpty()) << verlauf(p);

    // A bigger title block, unsaved.
    for (int i = 0; i < 300; ++i)
        text(100 + i * 0.5, 20, QStringLiteral("Zeile %1 %2").arg(i).arg(kSonderzeichen), 1, *kopfcad);
    kopfcad->objektesave = false;
    const QByteArray vorher = objektbloecke(*kopfcad);
    ASSERT_TRUE(QDir(ordner).mkdir(QStringLiteral("verzeichnis.KPF")));

    const struct {
        const char* name;
        QString ziel;
        rlim_t groessengrenze; // the disk fills up mid-way (0: no limit)
    } faelle[] = {
        {"ordner fehlt", pfad(QStringLiteral("fehlt/kopf.KPF")), 0},
        {"ein ordner dieses namens", pfad(QStringLiteral("verzeichnis.KPF")), 0},
        {"platte voll mitten im schreiben", datei, rlim_t(gut.size() + 100)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        p.clear();
        // The answers are queued by hand here because the size limit has to surround the command
        // alone.
        dateiwahl(&p, f.ziel);
        antworten(&p, QString());
        antworten(&p, QString());
        {
            // Created only for the case with a limit, and gone at the end of this block, before
            // the checks read files and report results.
            std::optional<Dateigrenze> grenze;
            if (f.groessengrenze > 0) {
                grenze.emplace(f.groessengrenze);
                ASSERT_TRUE(grenze->ok());
            }
            kopfcad->werkzeugbefehl(133);
        }
        platform::clearResponders();
        EXPECT_FALSE(nachdatei(p).empty()) << "a message says the file was not written; " << verlauf(p);
        EXPECT_FALSE(kopfcad->gesichert()) << "a failed save is no save; " << verlauf(p);
        EXPECT_EQ(objektbloecke(*kopfcad), vorher);
        EXPECT_EQ(dateiinhalt(datei), gut) << "the good file is still in place";
    }
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("fehlt"))));
    // The listing takes files only, so the folder verzeichnis.KPF does not appear in it.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).join(u',').toStdString(), "kopf.KPF")
        << "nothing half-written lies beside the good file";
}

// The title block in the document ----------------------------------------------------

TEST_F(KopfeditorPruefung, DocumentWithADamagedTitleBlockLeavesTheOpenDocumentWhole)
{
    kleinerkopf();
    linie(10, 10, 50, 50);
    const QByteArray kopfvorher = objektbloecke(*kopfcad);
    const QByteArray blattvorher = objektbloecke(*mincad);
    const QByteArray doc = dokumentbytes();
    QStringList z = QString::fromLatin1(doc).split(QStringLiteral("\r\n"));
    const qsizetype k = z.indexOf(QStringLiteral("KOPCAD0005"));
    ASSERT_GT(k, 0) << "the document holds the title block";
    EXPECT_EQ(z[k - 1], QStringLiteral("1")) << "the flag line before the title block";

    // A different document, each time damaged inside its title block.
    QStringList anders = z;
    // The search starts at the title block's heading, so that an equal number earlier in the
    // document is not taken for the width.
    const qsizetype wz = anders.indexOf(eform(kopf().kopfbreiteinmm), k);
    ASSERT_GT(wz, k);
    const struct {
        const char* name;
        QStringList zeilen;
    } faelle[] = {
        {"abgeschnitten im kopf", z.mid(0, wz + 4)},
        {"zaehlt mehr objekte als da sind",
         [&] {
             QStringList a = anders;
             // The true count is 5, for four objects and the font table.
             a[wz + 1] = QStringLiteral("400");
             return a;
         }()},
        {"breite ist kein wert",
         [&] {
             QStringList a = anders;
             a[wz] = QStringLiteral("breit");
             return a;
         }()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString n = pfad(QStringLiteral("kaputt.kzq"));
        schreibedatei(n, f.zeilen.join(QStringLiteral("\r\n")).toLatin1());
        Protokoll p;
        for (int i = 0; i < 4; ++i)
            antworten(&p, QString());
        QString name = n;
        // The name of the open document belongs to what a failed load must leave alone; a changed
        // name would send the next save to the damaged file.
        const QString dokvorher = dokumentname;
        const bool gelesen = kzqdateiladen(false, true, true, false, name);
        platform::clearResponders();
        EXPECT_FALSE(gelesen);
        EXPECT_FALSE(p.empty()) << "a message says what is wrong";
        EXPECT_EQ(dokumentname, dokvorher);
        EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), kopfvorher.toStdString()) << verlauf(p);
        EXPECT_EQ(objektbloecke(*mincad).toStdString(), blattvorher.toStdString()) << verlauf(p);
        EXPECT_TRUE(allesendlich(*kopfcad));
    }
}

// Following the sheet ---------------------------------------------------------------

TEST_F(KopfeditorPruefung, ChangingTheSheetFormatKeepsTheTitleBlockAtTheRightEdgeOnEveryLayer)
{
    malen();
    const double b = kopf().kopfbreiteinmm;
    ASSERT_GT(b, 0);
    linie(b - 150, 5, b - 7, 5, *kopfcad);
    text(b - 140, 12, QStringLiteral("Anlage 3"), 1, *kopfcad);
    // One line on a hidden layer moves with the rest.
    const qint32 versteckt = linie(b - 100, 30, b - 20, 30, *kopfcad);
    // Layer numbers start at 1 and the bits at 0, so layer 4 is switched off through bit 3. The
    // other layers keep their setting.
    objekt(versteckt, *kopfcad).ebene = 4;
    kopfcad->mincad_ebenen_darstellen_bits &= ~(1u << 3);
    malen();
    const QByteArray vorher = objektbloecke(*kopfcad);

    // The right margin made 40 mm wider in the sheet format (command 318).
    const auto rechterrandsetzen = [](const QString& wert) {
        // The answer is queued before the command is sent. The input field is addressed as the
        // control with the number after that of the label "rechts =", and the lambda takes wert by
        // value because it runs later, inside the dialog.
        antwort::imDialog([wert](platform::TemplateDialog& d) {
            const int id = antwort::steuerung(d, QStringLiteral("rechts ="));
            EXPECT_TRUE(d.typeText(id + 1, wert));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        });
        hclientfenster->sendCommand(318);
        platform::clearResponders();
    };
    const double rand = blattrandrechts;
    rechterrandsetzen(QString::number(rand + 40));
    malen();
    const double b2 = kopf().kopfbreiteinmm;
    ASSERT_DOUBLE_EQ(b2, b + 40) << "the sheet grew by the margin";
    // The line's end was b - 7 and the sheet is now 40 mm wider, so it must stand at b + 33, which
    // is b2 - 7.
    EXPECT_DOUBLE_EQ(objekt(0, *kopfcad).linie->x2, b2 - 7);
    EXPECT_DOUBLE_EQ(objekt(1, *kopfcad).texte->x1, b2 - 140);
    EXPECT_DOUBLE_EQ(objekt(versteckt, *kopfcad).linie->x2, b2 - 20) << "hidden layers follow too";
    // The move belongs to the change of width, not to painting as such; a second paint at the same
    // width must shift nothing.
    malen();
    EXPECT_DOUBLE_EQ(objekt(0, *kopfcad).linie->x2, b2 - 7) << "moved once";

    // Back to the old margin: the title block is where it was.
    rechterrandsetzen(QString::number(rand));
    malen();
    EXPECT_DOUBLE_EQ(kopf().kopfbreiteinmm, b);
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), vorher.toStdString());
}

TEST_F(KopfeditorPruefung, SavingWithASelectionWritesOnlyTheSelectedObjectsWhenAsked)
{
    kleinerkopf();
    const QString datei = pfad(QStringLiteral("auswahl.KPF"));
    // Object 1 is the upright line and object 3 the text with the special characters: one object
    // of each kind, and not neighbours in the list.
    auswaehlen({1, 3}, *kopfcad);

    // "nein": nothing is written.
    Protokoll p;
    // A single entry in the protocol shows that the refusal ends the command before the file
    // dialog.
    antworten(&p, QStringLiteral("nein"));
    kopfcad->werkzeugbefehl(133);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Alle ausgewählten Objekte speichern ?"))) << verlauf(p);
    EXPECT_FALSE(QFileInfo::exists(datei));

    // "ja": the two selected objects, count 3 with the font table, and the
    // whole title block stays.
    const QByteArray alle = objektbloecke(*kopfcad);
    p.clear();
    // The question comes before the file dialog, so its answer is queued first. It is asked again
    // only if the selection outlived the refused save.
    antworten(&p, QStringLiteral("ja"));
    dateiwahl(&p, datei);
    kopfcad->werkzeugbefehl(133);
    platform::clearResponders();
    const QStringList z = QString::fromLatin1(dateiinhalt(datei)).split(QStringLiteral("\r\n"));
    const qsizetype w = z.indexOf(eform(kopf().kopfbreiteinmm));
    ASSERT_GT(w, 0) << verlauf(p);
    EXPECT_EQ(z.value(w + 1).trimmed(), QStringLiteral("3"));
    EXPECT_EQ(objektbloecke(*kopfcad), alle);

    // Read back into an empty title block: exactly the two selected objects.
    kopfcad->nullsetzen();
    kopfcad->objektesave = true;
    p.clear();
    laden(p, true, datei, 0);
    ASSERT_EQ(sichtbare(*kopfcad), 2) << verlauf(p);
    // In the file the two objects stand alone, so the former 1 and 3 come back as 0 and 1, in the
    // same order.
    EXPECT_TRUE(objekt(0, *kopfcad).istlinie());
    EXPECT_EQ(objekt(1, *kopfcad).texte->s_s_t, kSonderzeichen);
}

TEST_F(KopfeditorPruefung, ATitleBlockTextEditedByClickIsOneStepAndCancelKeepsIt)
{
    using namespace objektdialogtest;
    const double b = kopf().kopfbreiteinmm;
    ASSERT_GT(b, 0);
    const qint32 i = text(b - 200, 60, QStringLiteral("Projekt"), 1, *kopfcad);
    kopfcad->objektesave = true;
    kopfcad->werkzeugfenster()->fenster().simulateClick(121, true);
    malen();
    // Clicks 1 mm beside the text's anchor in x and y, near enough to hit it, so the text tool
    // edits the text and does not place a new one. The empty queue shows that the dialog did open.
    const auto klick = [&] {
        maus(M::LeftDown, kopfcad->realzupixx(b - 199), kopfcad->realzupixy(61));
        maus(M::LeftUp, kopfcad->realzupixx(b - 199), kopfcad->realzupixy(61));
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    };
    const QByteArray vorher = objektbloecke(*kopfcad);

    // Typed, then cancelled: nothing changed, no step, still saved.
    imdialog(
        QStringLiteral("Text"), [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("weg")); },
        QStringLiteral("&Abbruch"));
    klick();
    EXPECT_EQ(objektbloecke(*kopfcad), vorher);
    EXPECT_EQ(kopfcad->CUndoliste.count(), 0);
    EXPECT_TRUE(kopfcad->gesichert());

    // Changed: one step of the title block; the sheet shows the new text,
    // undo on the tool window brings the old one back.
    const QString bildvorher = szenentrace();
    imdialog(
        QStringLiteral("Text"), [](TemplateDialog& d) { d.typeText(d.ids().front(), kSonderzeichen); },
        QStringLiteral("&fertig"));
    klick();
    EXPECT_EQ(objekt(i, *kopfcad).texte->s_s_t, kSonderzeichen);
    EXPECT_EQ(kopfcad->CUndoliste.count(), 1);
    EXPECT_FALSE(kopfcad->gesichert());
    EXPECT_NE(szenentrace(), bildvorher);
    EXPECT_TRUE(freigegeben(108, *kopfcad)) << "the undo button is offered for the step";
    knopf(108, *kopfcad);
    EXPECT_EQ(kopfcad->CUndoliste.count(), 0) << "the step was taken back";
    EXPECT_EQ(objekt(i, *kopfcad).texte->s_s_t.toStdString(), "Projekt");
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), vorher.toStdString());
    EXPECT_TRUE(szenentrace() == bildvorher) << "the sheet shows the old text again";
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
}

// The title block inherits its edit commands from the sheet's editor: the
// same edit there, for comparison.
TEST_F(KopfeditorPruefung, ASheetTextEditedByClickOffersItsUndoLikewise)
{
    using namespace objektdialogtest;
    befehlausfuehren(406);
    malen();
    // The text is placed by pixels, turned into the sheet's units, because the click below is
    // given in pixels too.
    const double x = mincad->pixelzurealx(300), y = mincad->pixelzurealy(300);
    const qint32 i = text(x, y, QStringLiteral("Projekt"));
    mincad->werkzeugfenster()->fenster().simulateClick(121, true);
    imdialog(
        QStringLiteral("Text"), [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("neu")); },
        QStringLiteral("&fertig"));
    // Two pixels beside the anchor at (300, 300) in both directions, which still hits the text and
    // opens its dialog.
    maus(M::LeftDown, 302, 298);
    maus(M::LeftUp, 302, 298);
    platform::clearResponders();
    EXPECT_EQ(objekt(i).texte->s_s_t.toStdString(), "neu");
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    // The button's state is checked before it is pressed: the step in the undo list alone would
    // not show that the tool window was brought up to date.
    EXPECT_TRUE(freigegeben(108)) << "the undo button is offered for the step";
    knopf(108);
    EXPECT_EQ(objekt(i).texte->s_s_t.toStdString(), "Projekt");
}
