// Dialogs that look like others: the dialog walks follow the buttons of a
// dialog only once for each set of button captions, so a dialog whose
// buttons match those of one followed before (the next of a list of like
// items, an editor reached by another way) is never followed further.
//
// This sweep walks the commands twice down to a depth of four dialogs: once
// as the other walks do (buttons only) and once telling dialogs apart by
// their title and their buttons (digits aside). The ways the second walk
// reaches and the first does not are then taken one by one, each from a
// fresh copy of the demo document:
//   - cancelled at the last dialog and on every dialog back up, the saved
//     document stays the same;
//   - confirmed at the last dialog and on the way back up, undo takes the
//     document back to the bytes before;
//   - each number field of the last dialog given a value beyond its edges
//     ("-1", "1e309", "nan", "2147483648") and confirmed: refused with a
//     message or taken and kept sane: the sheet paints, the document holds
//     no "nan" or "inf", saves, reads back and saves again as the same bytes;
//   - a text typed into a text field of the last dialog and confirmed comes
//     back there after the document is saved and read back.
//
// Debugging aids: QUOR_GLEICHEKNOEPFE_BEFEHLE="309,412" walks only the
// commands named; QUOR_GLEICHEKNOEPFE_PROTOKOLL=1 writes every way taken to
// stderr; QUOR_GLEICHEKNOEPFE_WACHE sets the seconds one step may take
// (default 300).
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/anteil.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/wache.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;
using rundgang::antworten;
using rundgang::beschriftung;
using rundgang::istknopf;
using rundgang::knopfmit;
using rundgang::schliessen;
using rundgang::wege;
using rundgang::wegtext;

constexpr int kTiefe = 4;

/// The captions of a dialog's buttons, digits removed, as the walks tell
/// dialogs apart.
QString knopfsignatur(TemplateDialog& d)
{
    static const QRegularExpression ziffern(QStringLiteral("[0-9]+"));
    QStringList k;
    for (int c : d.ids())
        if (istknopf(d.type(c)))
            k << rundgang::knopftext(d.text(c)).remove(ziffern);
    return k.join(QLatin1Char('|'));
}

/// The title and the buttons, digits removed.
QString titelsignatur(TemplateDialog& d)
{
    static const QRegularExpression ziffern(QStringLiteral("[0-9]+"));
    return QString(d.title()).remove(ziffern) + QLatin1Char('#') + knopfsignatur(d);
}

/// A field the dialog reads as a number: an edit or editable combo that
/// can be typed into and shows a number.
bool zahlenfeld(TemplateDialog& d, int c)
{
    const DialogControlType t = d.type(c);
    if ((t != DialogControlType::Edit && t != DialogControlType::DropDownCombo) || !d.isEnabled(c) ||
        !d.isVisible(c))
        return false;
    bool ok = false;
    QString(d.text(c)).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

/// A text field: an enabled edit that does not show a number.
bool textfeld(TemplateDialog& d, int c)
{
    return d.type(c) == DialogControlType::Edit && d.isEnabled(c) && d.isVisible(c) && !zahlenfeld(d, c);
}

/// One way: a command and the buttons clicked on the way to its last dialog.
struct Weg {
    int befehl = 0;
    QStringList knoepfe;
    QString titel;              ///< the last dialog's title
    QList<int> zahlenfelder;    ///< its number fields
    QList<int> textfelder;      ///< its text fields
    bool bestaetigbar = false;  ///< it has a button that takes its values
};

/// What to do with the last dialog of a way, and with the dialogs shown
/// after it (the dialogs on the way, shown again).
enum class Danach { Abbrechen, Bestaetigen };

/// One walk along a way.
struct Lauf {
    bool erreicht = false;  ///< the last dialog was reached
    QString titel;          ///< its title
    QString knoepfe;        ///< its button signature
    QString titelknoepfe;   ///< its title and buttons
    QStringList weiter;     ///< its buttons that lead somewhere
    QList<int> zahlenfelder; ///< its number fields
    QList<int> textfelder;  ///< its text fields
    bool bestaetigbar = false; ///< it has a button that takes its values
    QStringList meldungen;  ///< titles and texts of the message boxes shown after it
};

class GleicheKnoepfePruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        programmstarten({});
        ASSERT_TRUE(rueckgaengig);
        platform::setModelessShowObserver([](TemplateDialog&) {});
        wache = std::make_unique<Wache>(qEnvironmentVariableIsSet("QUOR_GLEICHEKNOEPFE_WACHE")
                                            ? qEnvironmentVariableIntValue("QUOR_GLEICHEKNOEPFE_WACHE")
                                            : 300);
    }
    void TearDown() override
    {
        wache.reset();
        platform::setModelessShowObserver({});
        platform::clearResponders();
        programmabbauen();
    }

    /// The demo document loaded fresh from a copy of its own, undo on and
    /// its lists empty.
    bool laden()
    {
        wache->schritt(QStringLiteral("loading the demo copy"));
        if (!rundgang::demokopieladen(datei))
            return false;
        eingabemodus = 0;
        rueckgaengig->setaktiv(1);
        rueckgaengig->init();
        return true;
    }

    /// Walks `befehl` along `knoepfe` on the open document; the last dialog
    /// goes to `amende` (which answers it), the dialogs after it are
    /// cancelled or confirmed as `danach` says.
    Lauf gehen(int befehl, const QStringList& knoepfe, const std::function<void(TemplateDialog&)>& amende,
               Danach danach)
    {
        Lauf l;
        int stufe = 0;
        bool ende = false, abgebrochen = false;
        int nachher = 0;
        const QString weg = wegtext(befehl, knoepfe);
        for (int i = 0; i < 60; ++i)
            platform::queueResponder([&](platform::ModalRequest& r) {
                if (ende && r.kind == platform::ModalKind::MessageBox)
                    l.meldungen << r.title + QStringLiteral(": ") + r.text;
                if (ende && r.kind == platform::ModalKind::TemplateDialog && r.object &&
                    static_cast<TemplateDialog*>(r.object)->title() == QStringLiteral("Fehler"))
                    l.meldungen << QStringLiteral("Fehler");
                if (abgebrochen || r.kind != platform::ModalKind::TemplateDialog || !r.object)
                    return antworten(r);
                auto& d = *static_cast<TemplateDialog*>(r.object);
                if (ende) {
                    // A dialog on the way, shown again after the last one.
                    if (danach == Danach::Bestaetigen && ++nachher <= 8)
                        rundgang::bestaetigen(d);
                    if (!d.isEnded())
                        schliessen(d);
                    return 0;
                }
                if (stufe < knoepfe.size()) {
                    const int c = knopfmit(d, knoepfe[stufe]);
                    if (c == 0) {
                        abgebrochen = true;
                        return schliessen(d);
                    }
                    ++stufe;
                    wache->schritt(weg + QStringLiteral(" (on the way)"));
                    d.click(c);
                    return d.isEnded() ? 0 : schliessen(d);
                }
                ende = true;
                l.erreicht = true;
                l.titel = d.title();
                l.knoepfe = knopfsignatur(d);
                l.titelknoepfe = titelsignatur(d);
                l.weiter = wege(d);
                l.bestaetigbar = rundgang::okknopf(d) != 0;
                // One field of each label (digits aside): the rows of a
                // table are alike.
                QSet<QString> zahlen, texte;
                static const QRegularExpression ziffern(QStringLiteral("[0-9]+"));
                for (int c : d.ids()) {
                    const QString art = beschriftung(d, c).remove(ziffern).trimmed();
                    if (zahlenfeld(d, c) && !zahlen.contains(art)) {
                        zahlen.insert(art);
                        l.zahlenfelder << c;
                    } else if (textfeld(d, c) && !texte.contains(art)) {
                        texte.insert(art);
                        l.textfelder << c;
                    }
                }
                wache->schritt(weg + QStringLiteral(" \"") + d.title() + QLatin1Char('"'));
                amende(d);
                if (!d.isEnded())
                    schliessen(d);
                return 0;
            });
        wache->schritt(weg + QStringLiteral(" (command)"));
        befehlausfuehren(befehl);
        platform::clearResponders();
        return l;
    }

    /// The commands the walks take.
    static std::vector<int> befehle()
    {
        QSet<int> nur;
        for (const QString& b :
             qEnvironmentVariable("QUOR_GLEICHEKNOEPFE_BEFEHLE").split(QLatin1Char(','), Qt::SkipEmptyParts))
            nur.insert(b.trimmed().toInt());
        std::vector<int> ids;
        for (const Befehlszeile& z : befehlstabelle())
            if (z.ausfuehren && !rundgang::ausgelassen().contains(z.id) && (nur.isEmpty() || nur.contains(z.id)))
                ids.push_back(z.id);
        return ids;
    }

    /// Every way of `befehl` down to kTiefe dialogs, a dialog's buttons
    /// followed once for each signature `sig` gives (over all commands,
    /// `gefolgt`); the document is loaded fresh before the command.
    QList<Weg> wegefinden(int befehl, const std::function<QString(const Lauf&)>& sig, QSet<QString>& gefolgt)
    {
        QList<Weg> gefunden;
        std::deque<QStringList> offen = {QStringList()};
        if (!laden()) {
            ADD_FAILURE() << "the demo document does not load";
            return gefunden;
        }
        while (!offen.empty()) {
            const QStringList pfad = offen.front();
            offen.pop_front();
            const Lauf l = gehen(befehl, pfad, [](TemplateDialog&) {}, Danach::Abbrechen);
            if (!l.erreicht)
                continue;
            gefunden << Weg{befehl, pfad, l.titel, l.zahlenfelder, l.textfelder, l.bestaetigbar};
            if (pfad.size() + 1 < kTiefe && !gefolgt.contains(sig(l))) {
                gefolgt.insert(sig(l));
                for (const QString& k : l.weiter)
                    offen.push_back(pfad + QStringList{k});
            }
        }
        return gefunden;
    }

    QString ordner;
    QString datei;
    std::unique_ptr<Wache> wache;
    bool protokoll = qEnvironmentVariableIntValue("QUOR_GLEICHEKNOEPFE_PROTOKOLL") == 1;
};

} // namespace


namespace
{

/// The ways the walk by title and buttons reaches and the walk by buttons
/// alone does not; found once for the whole run (the walks only cancel).
const QList<Weg>* gefundenewege = nullptr;

/// Buttons that act on the document before the dialog after them is shown:
/// a copy or a new object made, a layer deleted, inserted or interpreted,
/// the kind of a short text switched. Cancelling the dialog after them keeps
/// what they did (the layer editor keeps what earlier steps stored), and a
/// text typed after a copy goes to the copy; such ways are left out where
/// the sweep compares with the document before.
bool handelt(const Weg& w);

/// Buttons that read or write a file of measured values: their file
/// dialog is cancelled here, and the way after them is not the same twice.
bool mitdatei(const Weg& w)
{
    for (const QString& k : w.knoepfe)
        if (rundgang::knopftext(k).contains(QStringLiteral("einlesen")) ||
            rundgang::knopftext(k).contains(QStringLiteral("speichern")))
            return true;
    return false;
}

bool handelt(const Weg& w)
{
    static const QStringList handelnde = {
        QStringLiteral("duplizieren"), QStringLiteral("neuer"),          QStringLiteral("löschen"),
        QStringLiteral("einfügen"),    QStringLiteral("interpretieren"), QStringLiteral("SEP-Kürzel:"),
        QStringLiteral("VRD-Kürzel:"),
    };
    for (const QString& k : w.knoepfe)
        if (handelnde.contains(rundgang::knopftext(k)))
            return true;
    return false;
}

/// The dialogs that print on paper when they are confirmed: their ways are
/// only cancelled.
bool druckt(const Weg& w)
{
    return w.titel == QStringLiteral("Drucken");
}

class GleicheKnoepfeWege : public GleicheKnoepfePruefung
{
  protected:
    void SetUp() override
    {
        GleicheKnoepfePruefung::SetUp();
        if (!gefundenewege) {
            auto* wege = new QList<Weg>;
            QSet<QString> nachknoepfen, nachtitel;
            for (int b : befehle()) {
                const QList<Weg> alt = wegefinden(b, [](const Lauf& l) { return l.knoepfe; }, nachknoepfen);
                const QList<Weg> mehr = wegefinden(b, [](const Lauf& l) { return l.titelknoepfe; }, nachtitel);
                QSet<QString> bekannt;
                for (const Weg& w : alt)
                    bekannt.insert(wegtext(w.befehl, w.knoepfe));
                for (const Weg& w : mehr)
                    if (!bekannt.contains(wegtext(w.befehl, w.knoepfe)))
                        *wege << w;
            }
            gefundenewege = wege;
        }
        // This run's share of the ways.
        const auto [k, n] = anteil("QUOR_GLEICHEKNOEPFE_TEIL");
        for (qsizetype i = 0; i < gefundenewege->size(); ++i)
            if (int(i % n) == k)
                meine << (*gefundenewege)[i];
    }

    QString name(const Weg& w) const { return wegtext(w.befehl, w.knoepfe) + QStringLiteral(" \"") + w.titel.trimmed() + QLatin1Char('"'); }

    /// The document's bytes, laid out by a paint, without the blanks at
    /// the line ends (new names are padded with blanks).
    QByteArray stand() { return ohneendblanks(dokumentstand()); }

    /// Paints the sheet, saves the document, reads it back and saves it
    /// again; one line for each thing that went wrong.
    QStringList nachpruefen(const QString& wo) { return rundgang::rundreise(wo, ordner, true, wache.get()); }

    void melden(const QString& was) const
    {
        if (protokoll)
            std::fprintf(stderr, "%s\n", qPrintable(was));
    }

    QList<Weg> meine;
};

} // namespace

// The ways themselves: the walk by title and buttons reaches dialogs the
// walk by buttons alone does not (the editors of the second multi-level
// gauge, of the probings and tables after the first).
TEST_F(GleicheKnoepfeWege, TheWalkByTitleReachesDialogsTheWalkByButtonsMisses)
{
    EXPECT_GT(gefundenewege->size(), 20);
    if (protokoll)
        for (const Weg& w : *gefundenewege)
            std::fprintf(stderr, "%s: %lld number fields, %lld text fields\n", qPrintable(name(w)),
                         (long long)w.zahlenfelder.size(), (long long)w.textfelder.size());
}

// Cancelled at the last dialog and on every dialog back up, nothing changes.
TEST_F(GleicheKnoepfeWege, CancelledAllTheWayUpTheDocumentStaysAsItWas)
{
    QStringList fehler;
    for (const Weg& w : meine) {
        if (handelt(w))
            continue;
        ASSERT_TRUE(laden());
        const QByteArray vor = stand();
        melden(name(w) + QStringLiteral(": cancel"));
        const Lauf l = gehen(w.befehl, w.knoepfe, [](TemplateDialog& d) { schliessen(d); }, Danach::Abbrechen);
        if (!l.erreicht)
            continue;
        if (const auto g = gleich(stand(), vor); !g)
            fehler << name(w) + QStringLiteral(": cancelled, yet the document changed: ") +
                          QString::fromStdString(g.message());
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << fehler.join(QLatin1Char('\n')).toStdString();
}

// Confirmed at the last dialog and on the way back up, the steps added to
// the undo list take the document back to what it was.
TEST_F(GleicheKnoepfeWege, ConfirmedAllTheWayUpUndoGivesBackTheDocument)
{
    QStringList fehler;
    for (const Weg& w : meine) {
        if (!w.bestaetigbar || druckt(w))
            continue;
        ASSERT_TRUE(laden());
        const QByteArray vor = stand();
        const int vorher = rueckgaengig->anzahlundo();
        melden(name(w) + QStringLiteral(": confirm"));
        const Lauf l = gehen(w.befehl, w.knoepfe, [](TemplateDialog& d) { rundgang::bestaetigen(d); },
                             Danach::Bestaetigen);
        if (!l.erreicht)
            continue;
        const QByteArray nach = stand();
        const int schritte = rueckgaengig->anzahlundo() - vorher;
        if (nach == vor)
            continue;
        if (schritte <= 0) {
            fehler << name(w) + QStringLiteral(": the document changed without an undo step");
            continue;
        }
        for (int i = 0; i < schritte; ++i)
            befehlausfuehren(kRueckgaengig);
        if (const auto g = gleich(stand(), vor); !g)
            fehler << name(w) + QStringLiteral(": undo does not give back the document before: ") +
                          QString::fromStdString(g.message());
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << fehler.join(QLatin1Char('\n')).toStdString();
}

namespace
{

/// The values beyond the edges, one run each.
struct Randwert {
    const char* name;
    const char* text;
};

const Randwert kRandwerte[] = {
    {"MinusEins", "-1"}, {"Ueberlauf", "1e309"}, {"KeineZahl", "nan"}, {"JenseitsInt", "2147483648"}};

class GleicheKnoepfeRandwerte : public GleicheKnoepfeWege, public ::testing::WithParamInterface<Randwert>
{
};

} // namespace

// Each number field of the last dialog given the value and confirmed (on
// the way back up, too): refused with a message, or taken and kept sane.
TEST_P(GleicheKnoepfeRandwerte, EveryNumberFieldRefusesOrKeepsTheValueSane)
{
    const QString wert = QString::fromLatin1(GetParam().text);
    QStringList fehler;
    int felder = 0;
    for (const Weg& w : meine) {
        if (!w.bestaetigbar || druckt(w))
            continue;
        for (int feld : w.zahlenfelder) {
            ASSERT_TRUE(laden());
            QString beschrift;
            const QString wo = name(w);
            wache->schritt(wo);
            const Lauf l = gehen(
                w.befehl, w.knoepfe,
                [&](TemplateDialog& d) {
                    if (!zahlenfeld(d, feld))
                        return;
                    beschrift = beschriftung(d, feld);
                    melden(wo + QStringLiteral(" field %1 \"").arg(feld) + beschrift + QStringLiteral("\": ") + wert);
                    wache->schritt(wo + QStringLiteral(" field \"") + beschrift + QStringLiteral("\" = ") + wert);
                    d.typeText(feld, wert);
                    ++felder;
                    rundgang::bestaetigen(d);
                },
                Danach::Bestaetigen);
            if (!l.erreicht || beschrift.isNull())
                continue;
            fehler << nachpruefen(wo + QStringLiteral(" field %1 \"").arg(feld) + beschrift + QStringLiteral("\" = ") + wert);
        }
    }
    std::printf("[          ] %d fields given \"%s\"\n", felder, qPrintable(wert));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << fehler.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Werte, GleicheKnoepfeRandwerte, ::testing::ValuesIn(kRandwerte),
                         [](const ::testing::TestParamInfo<Randwert>& info) { return info.param.name; });

// A text typed into a text field of the last dialog and confirmed stands
// there again when the way is walked once more on the document saved and
// read back.
TEST_F(GleicheKnoepfeWege, ATypedTextComesBackAfterSaveAndLoad)
{
    const QString text = QStringLiteral("Qz");
    QStringList fehler;
    int felder = 0;
    for (const Weg& w : meine) {
        if (!w.bestaetigbar || druckt(w) || handelt(w) || mitdatei(w))
            continue;
        for (int feld : w.textfelder) {
            ASSERT_TRUE(laden());
            QString beschrift, vorher;
            bool genommen = false;
            const QString wo = name(w);
            Lauf l = gehen(
                w.befehl, w.knoepfe,
                [&](TemplateDialog& d) {
                    if (!textfeld(d, feld))
                        return;
                    beschrift = beschriftung(d, feld);
                    vorher = d.text(feld).trimmed();
                    melden(wo + QStringLiteral(" text field %1 \"").arg(feld) + beschrift + QLatin1Char('"'));
                    d.typeText(feld, text);
                    genommen = rundgang::bestaetigen(d);
                },
                Danach::Bestaetigen);
            if (!l.erreicht || !genommen || !l.meldungen.isEmpty())
                continue; // refused: a field that wants a value of its own
            ++felder;
            const QString ort = wo + QStringLiteral(" text field %1 \"").arg(feld) + beschrift + QLatin1Char('"');
            QStringList f = nachpruefen(ort);
            if (!f.isEmpty()) {
                fehler << f;
                continue;
            }
            // A text the dialog did not keep (a layer of no depth is
            // dropped, a table cell read as a number) is not looked for.
            if (!lies(ordner + QStringLiteral("erste.kzq")).contains(text.toLatin1()))
                continue;
            // The field that names the object names the button on the way.
            QStringList knoepfe = w.knoepfe;
            for (QString& k : knoepfe)
                if (!vorher.isEmpty() && !rundgang::knopftext(k).isEmpty() && vorher.startsWith(rundgang::knopftext(k)))
                    k = text;
            QString gelesen;
            l = gehen(w.befehl, knoepfe, [&](TemplateDialog& d) { gelesen = d.text(feld); }, Danach::Abbrechen);
            if (!l.erreicht)
                fehler << ort + QStringLiteral(": the way is gone after reading back");
            else if (gelesen.trimmed() != text)
                fehler << ort + QStringLiteral(": typed \"") + text + QStringLiteral("\", read back \"") + gelesen +
                              QLatin1Char('"');
        }
    }
    std::printf("[          ] %d text fields taken\n", felder);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << fehler.join(QLatin1Char('\n')).toStdString();
}

namespace
{

/// The known faults, each on its own: the backfill layer editor of the
/// demo's multi-level gauge.
class GleicheKnoepfePruefungFehler : public GleicheKnoepfePruefung
{
  protected:
    /// Types `wert` into the field labelled `feld` of the first backfill
    /// layer of "MP 5" and confirms it and the gauge's menu.
    void schichtfeld(const QString& feld, const QString& wert)
    {
        ASSERT_TRUE(laden());
        bool getippt = false;
        const Lauf l = gehen(
            307, {QStringLiteral("MP 5"), QStringLiteral("Verfüllung")},
            [&](TemplateDialog& d) {
                for (int c : d.ids())
                    if (zahlenfeld(d, c) && beschriftung(d, c) == feld) {
                        getippt = d.typeText(c, wert);
                        break;
                    }
                rundgang::bestaetigen(d);
            },
            Danach::Bestaetigen);
        ASSERT_TRUE(l.erreicht);
        ASSERT_TRUE(getippt) << "no field " << feld.toStdString();
    }
};

} // namespace

// The code numbers of a well layer are whole numbers; the dialog takes -1,
// a code the document cannot keep. What it stores must be saved and read
// back as it was (the code had been written as -1 and read back as 0).
TEST_F(GleicheKnoepfePruefungFehler, AWellLayerCodeOfMinusOneReadsBackAsSaved)
{
    schichtfeld(QStringLiteral("Text"), QStringLiteral("-1")); // the first code field follows the text
    const QByteArray gespeichert = dokumentbytes();
    const Leseergebnis e = dokumentauslesen(gespeichert, datei, false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    EXPECT_TRUE(gleich(ohneendblanks(dokumentbytes()), ohneendblanks(gespeichert)));
}

// A layer depth of 2147483648 m: the real-number field takes it (up to
// 1e38), and the sheet must still finish painting (the soil signatures
// were placed strip by strip down the whole layer).
TEST_F(GleicheKnoepfePruefungFehler, AWellLayerDepthOf2147483648MetresStillLetsTheSheetPaint)
{
    schichtfeld(QStringLiteral("Tiefe [m]"), QStringLiteral("2147483648"));
    Wache w(60);
    w.schritt(QStringLiteral("the sheet after a well layer depth of 2147483648"));
    hclientfenster->invalidate();
    hclientfenster->paintPending();
}
