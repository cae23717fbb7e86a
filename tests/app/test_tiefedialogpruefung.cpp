// The dialogs that a command reaches only four or five dialogs deep, each
// taken along its way from the demo document loaded fresh:
//   - cancelled there and on every dialog back up, the document's bytes are
//     those before (or those the buttons on the way made before the deepest
//     dialog opened: a "neues" makes its object at once);
//   - confirmed there and on every dialog back up, the undo steps the way
//     added give back the bytes before, and the bytes after read back and
//     save again as the same bytes;
//   - an edge value ("-1", "1e309", "nan", "2147483648") typed into one
//     number field is refused with a message or taken in a form the sheet
//     can paint, that saves without "nan" or "inf" and reads back to the
//     same bytes;
//   - a text typed into a text field is in the document after it was saved
//     and read back, and where the way opens an existing object, the field
//     shows it again.
//
// The ways were found with the dialog walk of the support code at depth 6,
// keeping for each dialog (its title and its buttons) the shallowest way
// that showed it. These dialogs were seen first four deep:
//   305 > Bohrprofil > neuer > Brunnenausbau         "Ausbaudaten / Schicht-Nr. 1"
//   305 > Bohrprofil > neuer > Grunddaten            "Brunnen" (the well's basic data)
//   305 > Bohrprofil > neuer > Einst. Texte          "Texteinstellungen"
//   305 > neues > Grunddaten > weitere               "weitere Grundwasserstände"
//   305 > neues > speichern > Erdölgeologie (BV)     "Kopfdaten für BV-Bohrung Seite 1"
//   305 > neues > speichern > Allgemeine Geologie (GE)  "Kopfdaten für GE-Bohrung"
//   305 > neues > speichern > Hydrogeologie (HY)     "Kopfdaten für HY-Bohrung Seite 1"
//   305 > neues > speichern > Ingenieurgeologie (IG) "Kopfdaten für IG-Bohrung"
//   305 > neues > speichern > Rohstofferkundung (SE) "Kopfdaten für ISE-Bohrung"
//   307 > neuer > Verfüllung > Codes:                "Codes"
//   310 > neues > Messwerte ändern > 0 Messwerte ändern  "Messwerte"
//   312 > neues > Messwerte ändern > Messung  1      "Inklinometer" (one measurement)
//   2002 > Drucksondierungen (Bodenindex) > Polygone > Kies (and the other
//        polygons, the empty eleventh too)           "Polygon-Nr. 1:  Kies"
//   2002 > Drucksondierungen (Bodenindex) > Polygon Lagerungsdichte > 6 Punkte ändern
//                                                    "Polygonpunkte"
//   513 > Stratigraphie > drucken > Kopf-/Fußtext    "Kopftexte und Fußtext"
//   513 > Stratigraphie > drucken > Seitenformat     "Ränder"
// and five deep:
//   305 > neues > Grunddaten > weitere > Info        "Symbole für weitere GWs"
// Left out: 513 > Stratigraphie > drucken > Drucker and > Fenster (they print
// or show the printed text, and the search of that window behind it), and
// the lists of diagrams, penetrologgers and tables that the walk saw four
// deep only because they show themselves again after the dialog behind them.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/dialogp.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/wache.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;
using rundgang::antworten;
using rundgang::beschriftung;
using rundgang::bestaetigen;
using rundgang::bestaetigt;
using rundgang::istknopf;
using rundgang::knopfmit;
using rundgang::knopftext;
using rundgang::schliessen;
using rundgang::wegtext;


/// A way to a deep dialog: the command, the buttons clicked, the start of
/// the deepest dialog's title; and a value the dialog needs before it takes
/// anything (the label of the field and the text), when it needs one.
struct TieferWeg {
    int befehl;
    QStringList knoepfe;
    const char* titel;
    const char* vorfeld = nullptr;
    const char* vorwert = nullptr;
    const char* nichtmitok = nullptr; ///< a text field that OK does not take (another button does)
};

const TieferWeg kWege[] = {
    // A layer of a new well needs a depth below 0 m before OK takes it.
    // Its short text line is taken by "Kürzel interpretieren", not by OK.
    {305, {"Bohrprofil", "neuer", "Brunnenausbau"}, "Ausbaudaten", "Tiefe", "2", "SEP-Kürzel:"},
    {305, {"Bohrprofil", "neuer", "Grunddaten"}, "Brunnen"},
    {305, {"Bohrprofil", "neuer", "Einst. Texte"}, "Texteinstellungen"},
    {305, {"neues", "Grunddaten", "weitere"}, "weitere Grundwasserstände"},
    {305, {"neues", "Grunddaten", "weitere", "Info"}, "Symbole für weitere GWs"},
    {305, {"neues", "speichern", "Erdölgeologie (BV)"}, "Kopfdaten für BV-Bohrung"},
    {305, {"neues", "speichern", "Allgemeine Geologie (GE)"}, "Kopfdaten für GE-Bohrung"},
    {305, {"neues", "speichern", "Hydrogeologie (HY)"}, "Kopfdaten für HY-Bohrung"},
    {305, {"neues", "speichern", "Ingenieurgeologie (IG)"}, "Kopfdaten für IG-Bohrung"},
    {305, {"neues", "speichern", "Rohstofferkundung (SE)"}, "Kopfdaten für ISE-Bohrung"},
    {307, {"neuer", "Verfüllung", "Codes:"}, "Codes"},
    {310, {"neues", "Messwerte ändern", "0 Messwerte ändern"}, "Messwerte"},
    {312, {"neues", "Messwerte ändern", "Messung  1"}, "Inklinometer"},
    {2002, {"Drucksondierungen (Bodenindex)", "Polygone", "Kies"}, "Polygon-Nr. 1:"},
    {2002, {"Drucksondierungen (Bodenindex)", "Polygone", ""}, "Polygon-Nr. 11:"},
    {2002, {"Drucksondierungen (Bodenindex)", "Polygon Lagerungsdichte", "6 Punkte ändern"}, "Polygonpunkte"},
    {513, {"Stratigraphie", "drucken", "Kopf-/Fußtext"}, "Kopftexte und Fußtext"},
    {513, {"Stratigraphie", "drucken", "Seitenformat"}, "Ränder"},
};

/// A way in the test's output: "305 > neues > speichern".
void PrintTo(const TieferWeg& w, std::ostream* os)
{
    *os << wegtext(w.befehl, w.knoepfe).toStdString();
}

/// The edge values typed into number fields.
const char* const kRandwerte[] = {"-1", "1e309", "nan", "2147483648"};

/// The builder's kind of control `c` of `d` (2, 3: whole and real number
/// edits, 4: text edit, 42 to 44 the editable combos of the same); -1 when no
/// builder shows `d`.
int art(TemplateDialog& d, int c)
{
    const DialogBuilder* b = nullptr;
    if (offenerdiajobu && offenerdiajobu->gethhwnd() == &d)
        b = offenerdiajobu;
    else if (offenerdiagibu && offenerdiagibu->gethhwnd() == &d)
        b = offenerdiagibu;
    if (b)
        return c <= 100 || c - 100 > b->getanza() ? -1 : b->control(c - 100).art;
    // A record dialog: its items are numbered as the builder's controls.
    if (tdialoglaeuft() && c > 100 && c - 100 <= dialog->anz)
        return dialog->a[size_t(c - 100)].art;
    return -1;
}

bool eingebbar(TemplateDialog& d, int c)
{
    const DialogControlType t = d.type(c);
    return (t == DialogControlType::Edit || t == DialogControlType::DropDownCombo) && d.isEnabled(c) &&
           d.isVisible(c);
}

/// A field the dialog reads as a number.
bool zahlenfeld(TemplateDialog& d, int c)
{
    if (!eingebbar(d, c))
        return false;
    const int a = art(d, c);
    if (a >= 0)
        return a == 2 || a == 3 || a == 42 || a == 43;
    bool ok = false;
    QString(d.text(c)).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

/// A field the dialog reads as a text of the user's own (not a text field
/// that holds a number with its unit, such as "0.00 m").
bool textfeld(TemplateDialog& d, int c)
{
    if (!eingebbar(d, c) || d.isPassword(c))
        return false;
    static const QRegularExpression zahlvorn(QStringLiteral("^\\s*[-+]?[0-9.,]"));
    if (zahlvorn.match(d.text(c)).hasMatch())
        return false;
    const int a = art(d, c);
    return a >= 0 ? a == 4 || a == 44 : !zahlenfeld(d, c);
}

/// The document's bytes without what two walks of the same way make
/// differently: blanks at the line ends (names are kept padded and read back
/// trimmed) and the time a new profile was made (days as a real number
/// between two "#").
QByteArray vergleichbar(const QByteArray& daten)
{
    static const QRegularExpression zeit(QStringLiteral("(#\\s+)[0-9]\\.[0-9]{14}E\\+0004(\\s+#)"));
    return QString::fromLatin1(ohneendblanks(daten)).replace(zeit, QStringLiteral("\\1Zeit\\2")).toLatin1();
}

/// The bytes without the widths the SEP head data are brought to before
/// their page shows (blanks padded, easting and northing with leading
/// zeros), which stay when the page is cancelled.
QByteArray ohnebreiten(const QByteArray& daten)
{
    static const QRegularExpression nullen(QStringLiteral("(^|\\t)0+(?=[0-9])"),
                                           QRegularExpression::MultilineOption);
    return QString::fromLatin1(daten).remove(QLatin1Char(' ')).replace(nullen, QStringLiteral("\\1")).toLatin1();
}

/// Types the way's value into its field of `d`, when the way has one and
/// the field is not `ausser`.
void vorbereiten(const TieferWeg& w, TemplateDialog& d, int ausser = 0)
{
    if (!w.vorfeld || (ausser && beschriftung(d, ausser) == QString::fromUtf8(w.vorfeld)))
        return;
    for (int c : d.ids())
        if (c != ausser && eingebbar(d, c) && beschriftung(d, c) == QString::fromUtf8(w.vorfeld)) {
            d.typeText(c, QString::fromUtf8(w.vorwert));
            return;
        }
    ADD_FAILURE() << "no field " << w.vorfeld << " in " << d.title().toStdString();
}



/// How a way is walked.
enum class Gang {
    Abbrechen,   ///< the deepest dialog cancelled, and every dialog back up
    Bestaetigen, ///< the deepest dialog confirmed, and every dialog back up
};

/// One walk of a way.
struct Lauf {
    int stufen = 0;          ///< buttons clicked on the way
    QString titel;           ///< the deepest dialog's title
    bool angenommen = false; ///< OK ended the deepest dialog
    QStringList meldungen;   ///< boxes and dialogs shown while the deepest dialog was open
    QByteArray beimoeffnen;  ///< the document when the deepest dialog opened
};

class TiefeVierPruefung : public ::testing::TestWithParam<TieferWeg>
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = QDir(ordner).filePath(QStringLiteral("demo.kzq"));
        programmstarten({});
        ASSERT_TRUE(rueckgaengig);
        platform::setModelessShowObserver([](TemplateDialog&) {});
        wache = std::make_unique<Wache>(120);
    }
    void TearDown() override
    {
        wache.reset();
        platform::setModelessShowObserver({});
        platform::clearResponders();
        programmabbauen();
    }

    /// The demo document loaded fresh from a copy of its own, with empty
    /// undo lists.
    bool laden()
    {
        if (!rundgang::demokopieladen(datei))
            return false;
        eingabemodus = 0;
        rueckgaengig->setaktiv(1);
        rueckgaengig->init();
        return true;
    }

    /// Walks the way; `amende` acts on the deepest dialog before it is left.
    Lauf gehen(const TieferWeg& w, Gang gang, const std::function<void(TemplateDialog&)>& amende = {})
    {
        Lauf l;
        bool ende = false;
        bool offen = false; // the deepest dialog is shown
        int nachher = 0;
        for (int i = 0; i < 60; ++i)
            platform::queueResponder([&](platform::ModalRequest& r) {
                if (offen) {
                    // A message of the deepest dialog: a message box or a
                    // builder dialog of the program's own.
                    QString text = r.title + QStringLiteral(": ") + r.text;
                    if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                        auto& m = *static_cast<TemplateDialog*>(r.object);
                        text = m.title() + QLatin1Char(':');
                        for (int c : m.ids())
                            if (m.type(c) == DialogControlType::Text)
                                text += QLatin1Char(' ') + m.text(c);
                    }
                    l.meldungen << text;
                    return antworten(r);
                }
                if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                    return antworten(r);
                auto& d = *static_cast<TemplateDialog*>(r.object);
                if (ende) {
                    // A dialog that shows itself again after the one behind it.
                    if (gang == Gang::Bestaetigen && l.angenommen && ++nachher <= 3)
                        return bestaetigen(d), 0;
                    return antworten(r);
                }
                if (l.stufen < w.knoepfe.size()) {
                    const int c = knopfmit(d, w.knoepfe[l.stufen]);
                    if (c == 0) {
                        ende = true;
                        return schliessen(d);
                    }
                    ++l.stufen;
                    wache->schritt(wegtext(w.befehl, w.knoepfe.mid(0, l.stufen)));
                    d.click(c);
                    if (!d.isEnded()) {
                        if (gang == Gang::Bestaetigen && l.angenommen)
                            bestaetigen(d);
                        else
                            schliessen(d);
                    }
                    return 0;
                }
                ende = true;
                l.titel = d.title();
                l.beimoeffnen = dokumentbytes();
                offen = true;
                if (amende)
                    amende(d);
                if (gang == Gang::Bestaetigen)
                    l.angenommen = bestaetigen(d);
                else
                    schliessen(d);
                offen = false;
                return 0;
            });
        wache->schritt(wegtext(w.befehl, w.knoepfe) + QStringLiteral(" (command)"));
        hclientfenster->sendCommand(w.befehl);
        platform::clearResponders();
        return l;
    }

    /// Whether the walk reached the way's deepest dialog.
    static ::testing::AssertionResult erreicht(const TieferWeg& w, const Lauf& l)
    {
        if (l.stufen == w.knoepfe.size() && l.titel.trimmed().startsWith(QString::fromUtf8(w.titel)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wegtext(w.befehl, w.knoepfe).toStdString() << " reached "
                                             << l.stufen << " buttons and the dialog \"" << l.titel.toStdString()
                                             << "\"";
    }

    /// The document's bytes after a watched paint.
    QByteArray stand(const QString& wo)
    {
        wache->schritt(wo + QStringLiteral(": the paint of the sheet"));
        return dokumentstand();
    }

    /// Saves the document into a file, reads it back and saves it again;
    /// the faults found, one line each. `gespeichert` receives the bytes of
    /// the first save.
    QStringList rundreise(const QString& wo, QByteArray* gespeichert = nullptr)
    {
        QStringList f;
        stand(wo);
        const QString erste = QDir(ordner).filePath(QStringLiteral("erste.kzq"));
        const QString zweite = QDir(ordner).filePath(QStringLiteral("zweite.kzq"));
        QFile::remove(erste);
        QFile::remove(zweite);
        wache->schritt(wo + QStringLiteral(": save"));
        QString name = erste;
        for (int i = 0; i < 10; ++i)
            platform::queueResponder(antworten);
        const bool ok = kzqdateispeichern(0, true, false, false, true, name);
        platform::clearResponders();
        if (!ok)
            return {wo + QStringLiteral(": the document does not save")};
        const QByteArray bytes = lies(erste);
        if (gespeichert)
            *gespeichert = bytes;
        if (const QString z = keinezahlzeile(bytes); !z.isEmpty())
            f << wo + QStringLiteral(": the document holds \"") + z + QLatin1Char('"');
        wache->schritt(wo + QStringLiteral(": read back"));
        name = erste;
        for (int i = 0; i < 10; ++i)
            platform::queueResponder(antworten);
        const bool gelesen = kzqdateiladen(true, true, true, false, name);
        platform::clearResponders();
        if (!gelesen)
            return f << wo + QStringLiteral(": the saved document does not read back");
        stand(wo + QStringLiteral(" read back"));
        wache->schritt(wo + QStringLiteral(": saved again"));
        name = zweite;
        for (int i = 0; i < 10; ++i)
            platform::queueResponder(antworten);
        const bool wieder = kzqdateispeichern(0, true, false, false, true, name);
        platform::clearResponders();
        if (!wieder)
            return f << wo + QStringLiteral(": the document read back does not save");
        if (const auto g = gleich(ohneendblanks(lies(zweite)), ohneendblanks(bytes)); !g)
            f << wo + QStringLiteral(": read back and saved again, it differs: ") + QString::fromStdString(g.message());
        return f;
    }

    /// Whether the way makes a new object (walked again, it makes another).
    static bool machtneues(const TieferWeg& w)
    {
        for (const QString& k : w.knoepfe)
            if (k.startsWith(QLatin1String("neu")))
                return true;
        return false;
    }

    QString ordner;
    QString datei;
    std::unique_ptr<Wache> wache;
};

/// The name of a way as a test name: its command and its buttons' letters.
std::string wegname(const ::testing::TestParamInfo<TieferWeg>& info)
{
    std::string n = std::to_string(info.param.befehl);
    for (const QString& k : info.param.knoepfe) {
        n += '_';
        bool etwas = false;
        for (QChar ch : k)
            if (ch.isLetterOrNumber() && ch.unicode() < 128) {
                n += char(ch.unicode());
                etwas = true;
            }
        if (!etwas)
            n += "leer";
    }
    return n + '_' + std::to_string(info.index);
}

} // namespace

// Cancelled four deep and on every dialog back up, the document is as it
// was before the command, or as the buttons on the way left it before the
// deepest dialog opened.
TEST_P(TiefeVierPruefung, CancelledAllTheWayUpTheDocumentIsAsBefore)
{
    const TieferWeg& w = GetParam();
    ASSERT_TRUE(laden());
    const QByteArray vor = vergleichbar(stand(QStringLiteral("before")));
    const Lauf l = gehen(w, Gang::Abbrechen);
    ASSERT_TRUE(erreicht(w, l));
    const QByteArray nach = vergleichbar(stand(QStringLiteral("after")));
    if (nach == vor || nach == vergleichbar(l.beimoeffnen))
        return;
    // What the buttons on the way do at once stays (a "neues" makes its
    // object, the SEP head data are brought to their widths before their
    // page shows): the way cancelled one dialog earlier leaves the same.
    TieferWeg davor = w;
    davor.knoepfe.removeLast();
    ASSERT_TRUE(laden());
    gehen(davor, Gang::Abbrechen);
    EXPECT_TRUE(gleich(ohnebreiten(nach), ohnebreiten(vergleichbar(stand(QStringLiteral("the way one dialog shorter"))))));
}

// Confirmed four deep and on every dialog back up: the steps the way added
// to the undo list take the document back to the bytes before, and the
// bytes after read back as they were written.
TEST_P(TiefeVierPruefung, ConfirmedAllTheWayUpUndoGivesBackTheDocument)
{
    const TieferWeg& w = GetParam();
    ASSERT_TRUE(laden());
    const QByteArray vor = stand(QStringLiteral("before"));
    const int vorher = rueckgaengig->anzahlundo();
    const Lauf l = gehen(w, Gang::Bestaetigen);
    ASSERT_TRUE(erreicht(w, l));
    const QByteArray nach = stand(QStringLiteral("after"));
    const int schritte = rueckgaengig->anzahlundo() - vorher;
    if (nach == vor)
        return;
    ASSERT_GT(schritte, 0) << "the document changed without an undo step";
    for (int i = 0; i < schritte; ++i)
        hclientfenster->sendCommand(kRueckgaengig);
    EXPECT_TRUE(gleich(stand(QStringLiteral("undone")), vor));
    for (int i = 0; i < schritte; ++i)
        hclientfenster->sendCommand(kWiederholen);
    EXPECT_TRUE(gleich(ohneendblanks(stand(QStringLiteral("redone"))), ohneendblanks(nach)));
    const QStringList f = rundreise(QStringLiteral("confirmed"));
    EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
}

// Each number field of the deepest dialog (one of each label) given each
// edge value, the dialog and the way back up confirmed: refused with a
// message, or taken so that the sheet paints and the document saves without
// "nan" or "inf" and reads back to the same bytes.
TEST_P(TiefeVierPruefung, EdgeValuesInNumberFieldsAreRefusedOrKeptSane)
{
    const TieferWeg& w = GetParam();
    ASSERT_TRUE(laden());
    // The number fields, seen once.
    QList<int> felder;
    QStringList namen;
    const Lauf l = gehen(w, Gang::Abbrechen, [&](TemplateDialog& d) {
        for (int c : d.ids())
            if (zahlenfeld(d, c) && !namen.contains(beschriftung(d, c))) {
                felder << c;
                namen << beschriftung(d, c);
            }
    });
    ASSERT_TRUE(erreicht(w, l));
    QStringList fehler;
    for (qsizetype i = 0; i < felder.size(); ++i)
        for (const char* wert : kRandwerte) {
            const QString wo = wegtext(w.befehl, w.knoepfe) + QStringLiteral(" \"") + namen[i] +
                               QStringLiteral("\" = ") + QLatin1String(wert);
            if (!laden()) {
                fehler << wo + QStringLiteral(": the demo document does not load");
                continue;
            }
            bool getippt = false;
            const Lauf e = gehen(w, Gang::Bestaetigen, [&](TemplateDialog& d) {
                vorbereiten(w, d, felder[i]);
                getippt = d.typeText(felder[i], QLatin1String(wert));
            });
            if (!getippt) {
                fehler << wo + QStringLiteral(": the field takes no typing");
                continue;
            }
            if (!e.angenommen && e.meldungen.isEmpty())
                fehler << wo + QStringLiteral(": refused without a message");
            fehler << rundreise(wo);
        }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << fehler.join(QLatin1Char('\n')).toStdString();
}

// A text typed into each text field of the deepest dialog, the way
// confirmed: the document saved and read back holds it, and a way that opens
// an existing object shows it in the field again.
TEST_P(TiefeVierPruefung, TextTypedIntoATextFieldComesBackAfterSaveAndLoad)
{
    const TieferWeg& w = GetParam();
    ASSERT_TRUE(laden());
    QList<int> felder;
    const Lauf l = gehen(w, Gang::Abbrechen, [&](TemplateDialog& d) {
        for (int c : d.ids())
            if (textfeld(d, c) && !(w.nichtmitok && beschriftung(d, c) == QString::fromUtf8(w.nichtmitok)))
                felder << c;
    });
    ASSERT_TRUE(erreicht(w, l));
    QStringList fehler;
    for (int feld : felder) {
        ASSERT_TRUE(laden());
        QString name, behalten, alt;
        const Lauf e = gehen(w, Gang::Bestaetigen, [&](TemplateDialog& d) {
            name = beschriftung(d, feld);
            alt = d.text(feld).trimmed();
            vorbereiten(w, d, feld);
            d.typeText(feld, QStringLiteral("Wq7Zx"));
            behalten = d.text(feld).trimmed();
        });
        const QString wo = wegtext(w.befehl, w.knoepfe) + QStringLiteral(" \"") + name + QStringLiteral("\"");
        if (!e.angenommen) {
            fehler << wo + QStringLiteral(": OK did not end the dialog: ") + e.meldungen.join(QStringLiteral("; "));
            continue;
        }
        if (behalten.isEmpty())
            continue;
        QByteArray gespeichert;
        fehler << rundreise(wo, &gespeichert);
        if (behalten.size() >= 3 && !gespeichert.contains(behalten.toLatin1()) &&
            w.befehl != 513) // the print settings of the SEP texts are no part of the document
            fehler << wo + QStringLiteral(": \"") + behalten + QStringLiteral("\" is not in the saved document");
        if (behalten.size() >= 3 && !dokumentstand().contains(behalten.toLatin1()) && w.befehl != 513)
            fehler << wo + QStringLiteral(": \"") + behalten + QStringLiteral("\" is gone after reading back");
        if (machtneues(w))
            continue;
        // A button named by the object's name is named by the new one now.
        TieferWeg neu = w;
        for (QString& k : neu.knoepfe)
            if (k == alt)
                k = behalten;
        QString wieder;
        const Lauf n = gehen(neu, Gang::Abbrechen, [&](TemplateDialog& d) { wieder = d.text(feld).trimmed(); });
        if (!erreicht(neu, n))
            fehler << wo + QStringLiteral(": the way no longer reaches the dialog");
        else if (wieder != behalten)
            fehler << wo + QStringLiteral(": opened again it shows \"") + wieder + QStringLiteral("\" where \"") +
                          behalten + QStringLiteral("\" was typed");
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << fehler.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wege, TiefeVierPruefung, ::testing::ValuesIn(kWege), wegname);

// The soil codes of a well's casing layer: "-1" typed into the first code
// box is a code the document cannot keep; what the form stores must read
// back from the file as stored.
class TiefeVierPruefungEinzeln : public TiefeVierPruefung
{
};

TEST_F(TiefeVierPruefungEinzeln, ACasingLayerCodeOfMinusOneReadsBackAsStored)
{
    const TieferWeg w = kWege[0];
    ASSERT_TRUE(laden());
    bool getippt = false;
    const Lauf e = gehen(w, Gang::Bestaetigen, [&](TemplateDialog& d) {
        vorbereiten(w, d);
        for (int c : d.ids())
            if (zahlenfeld(d, c) && beschriftung(d, c) == QStringLiteral("Bodengruppe:")) {
                getippt = d.typeText(c, QStringLiteral("-1"));
                break;
            }
    });
    ASSERT_TRUE(erreicht(w, e));
    ASSERT_TRUE(getippt);
    if (!e.angenommen) {
        EXPECT_FALSE(e.meldungen.isEmpty()) << "refused without a message";
        return;
    }
    const QStringList f = rundreise(QStringLiteral("code -1"));
    EXPECT_TRUE(f.isEmpty()) << f.join(QLatin1Char('\n')).toStdString();
}
