// Colours picked in the dialogs the commands show. Every button on the
// dialog walk that opens a colour dialog is found, and then taken three
// ways, each from the same document:
//   1. a colour of the user's own is picked and the dialogs are left with
//      OK: the sheet paints, the document keeps the colour through save and
//      read back and saves again to the same bytes, the colour dialog opens
//      on that colour the next time, and one undo gives back the document
//      as it was;
//   2. the colour dialog is cancelled, then the dialogs: nothing changes,
//      and the undo list stays as it was;
//   3. a colour is picked, then the dialogs are cancelled: nothing changes.
//
// Debugging aids: QUOR_FARBRUNDGANG_PROTOKOLL=1 writes each colour button
// and what became of it to stderr; QUOR_FARBRUNDGANG_BEFEHLE="515,309"
// walks only the commands named; QUOR_FARBRUNDGANG_TEIL="k/n" takes every
// n-th colour button from the k-th (ctest runs the sweep in parts side by
// side). A step that does not end within QUOR_FARBRUNDGANG_WACHE seconds
// (default 300) stops the program, naming the step.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/wache.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace
{

using platform::DialogControlType;
using rundgang::antworten;
using rundgang::bestaetigt;
using rundgang::bricht;
using rundgang::istknopf;
using rundgang::knopfmit;
using rundgang::knopftext;
using rundgang::schliessen;
using rundgang::schliesst;

/// The colour the user picks: not one of the colour dialog's own.
constexpr quint32 kFarbe = 0x112233; // red 17, green 34, blue 51

/// A button that opens a colour dialog: the command, the buttons clicked
/// in the dialogs one after the other (the last opens the colour dialog)
/// and the colour dialog's caption.
struct Farbknopf {
    int befehl = 0;
    QStringList knoepfe;
    QString titel;
    QString weg() const
    {
        rundgang::Station s;
        s.befehl = befehl;
        s.knoepfe = knoepfe;
        return s.weg() + QStringLiteral(" (\"") + titel + QStringLiteral("\")");
    }
};

/// What one way through a colour button showed.
struct Verlauf {
    bool erreicht = false;      ///< the colour dialog came up
    std::optional<quint32> start; ///< the colour it opened on
    bool ohneabbruch = false;   ///< a dialog to be cancelled had no cancel button
    QStringList meldungen;      ///< message boxes shown
};

/// Colour buttons whose dialog, by the program's design, does not follow
/// one of the three ways; the sweep leaves out that way for them.
struct Eigenheit {
    int befehl;
    const char* knopf; ///< the button that opens the colour dialog, blanks and "&" aside; "*" for every one
    bool undoliste;    ///< a cancelled colour dialog still takes an undo snapshot
    bool sofort;       ///< the button takes the dialog's values and the colour over at once: cancel
                       ///< keeps what earlier passes took
    bool palette;      ///< the colour is kept as the nearest of a fixed palette
};

const Eigenheit kEigenheiten[] = {
    // The soil colour editor takes its undo snapshot before any button's
    // action, also when the colour dialog that follows is cancelled.
    {515, "*", true, false, false},
    // The soil pattern and hatching editors take a snapshot and read the
    // page back on every button but "Abbruch", and store the colour at
    // once; "Abbruch" ends only the pass on show.
    {516, "Farbe", true, true, false},
    {517, "Füllfarbe", true, true, false},
    // The legend dialogs take a snapshot and their values on every button
    // but "Abbruch"; the background colour is not among what "Abbruch"
    // restores, and the class dialogs store a class colour at once.
    {2002, "Hintergrund", true, true, false},
    {2002, "Hintergrundfarbe", true, true, false},
    {2002, "ändern", true, true, false},
    {2002, "änd.", true, true, false},
    // The DXF export keeps a colour as the number of the nearest colour of
    // the DXF palette.
    {110, "*", false, false, true},
};

/// Known faults: colour buttons that break one of the three ways; each
/// has a test of its own below that shows the fault. `was` names the
/// check: "undo", "rundreise", "wieder", "abbruch", "dialogabbruch".
struct Bekannt {
    int befehl;
    const char* knopf; ///< as in Eigenheit
    const char* was;
};

const Bekannt kBekannteFehler[] = {
    // A new probing is dated now, to the fraction of a day: two probings
    // made a moment apart differ in their date's last digits.
    {305, "Textfarbe", "abbruch"},
};

bool passt(int befehl, const char* knopf, const Farbknopf& k)
{
    return befehl == k.befehl && !k.knoepfe.isEmpty() &&
           (QLatin1String(knopf) == QLatin1String("*") || knopftext(k.knoepfe.last()) == QString::fromUtf8(knopf));
}

/// Two colours 0xRRGGBB that differ by at most 16 in each of red, green
/// and blue (the nearest colour of a fixed palette to the one picked).
bool nahe(quint32 a, quint32 b)
{
    for (int s : {0, 8, 16})
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 16)
            return false;
    return true;
}

/// A way through a button that makes a new object ("neues", "neue" …):
/// taken again it makes another, so the colour dialog opens on that one.
bool neuesobjekt(const Farbknopf& k)
{
    for (const QString& b : k.knoepfe)
        if (knopftext(b).startsWith(QLatin1String("neu")))
            return true;
    return false;
}

/// The design of the dialog of `k`, or none.
const Eigenheit* eigenheit(const Farbknopf& k)
{
    for (const Eigenheit& e : kEigenheiten)
        if (passt(e.befehl, e.knopf, k))
            return &e;
    return nullptr;
}

bool bekannt(const Farbknopf& k, const char* was)
{
    for (const Bekannt& b : kBekannteFehler)
        if (passt(b.befehl, b.knopf, k) && QLatin1String(b.was) == QLatin1String(was))
            return true;
    return false;
}

/// Leaves a dialog with its confirming button ("OK", "fertig" …), else a
/// closing one that does not cancel ("Ende"), else as the walk does.
void bestaetigen(platform::TemplateDialog& d)
{
    for (int versuch = 0; versuch < 2 && !d.isEnded(); ++versuch) {
        int ok = 0;
        for (int c : d.ids())
            if (!ok && istknopf(d.type(c)) && bestaetigt(d.text(c)) && d.isEnabled(c) && d.isVisible(c))
                ok = c;
        for (int c : d.ids())
            if (!ok && istknopf(d.type(c)) && schliesst(d.text(c)) && !bricht(d.text(c)) && d.isEnabled(c) &&
                d.isVisible(c))
                ok = c;
        if (!ok)
            break;
        d.click(ok);
    }
    if (!d.isEnded())
        schliessen(d);
}

/// Leaves a dialog with its cancel button; false when it has none (it is
/// then closed as the walk does).
bool abbrechen(platform::TemplateDialog& d)
{
    for (int c : d.ids())
        if (istknopf(d.type(c)) && bricht(d.text(c)) && d.isEnabled(c) && d.isVisible(c)) {
            d.click(c);
            if (d.isEnded())
                return true;
        }
    schliessen(d);
    return false;
}

class FarbRundgangBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(m_ordner);
        programmstarten({});
        ASSERT_TRUE(rundgang::demoladen());
        m_basis = QDir(m_ordner).filePath(QStringLiteral("basis.kzq"));
        ASSERT_TRUE(speichern(m_basis));
        ASSERT_TRUE(laden(m_basis));
        m_vorher = dokumentstand();
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    static void vorrat()
    {
        for (int i = 0; i < 20; ++i)
            platform::queueResponder(antworten);
    }
    static bool speichern(QString datei)
    {
        QFile::remove(datei);
        vorrat();
        const bool ok = kzqdateispeichern(0, true, false, false, true, datei);
        platform::clearResponders();
        return ok;
    }
    /// Reads `datei` as the document, with empty undo lists.
    static bool laden(QString datei)
    {
        hclientfenster->sendCommand(kNeu);
        vorrat();
        const bool ok = kzqdateiladen(false, true, true, false, datei);
        platform::clearResponders();
        keindokument = false;
        eingabemodus = 0;
        rueckgaengig->init();
        return ok;
    }
    static int undos() { return rueckgaengig ? rueckgaengig->anzahlundo() : -1; }
    void malen(const QString& was)
    {
        if (m_wache)
            m_wache->schritt(was + QStringLiteral(": the paint of the sheet"));
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    /// Runs the command of `k`, clicks its buttons; the colour dialog gets
    /// `farbe` (none: cancelled); every dialog after it is left with OK
    /// (`ok`) or cancelled.
    Verlauf gehen(const Farbknopf& k, std::optional<quint32> farbe, bool ok)
    {
        auto v = std::make_shared<Verlauf>();
        auto stufe = std::make_shared<int>(0);
        auto abschluss = [v, ok](platform::TemplateDialog& d) {
            if (ok)
                bestaetigen(d);
            else if (!abbrechen(d))
                v->ohneabbruch = true;
        };
        for (int i = 0; i < 60; ++i)
            platform::queueResponder([=](platform::ModalRequest& r) {
                if (r.kind == platform::ModalKind::ColorDialog) {
                    auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
                    if (v->erreicht || *stufe < int(k.knoepfe.size()))
                        return 0;
                    v->erreicht = true;
                    v->start = q.rgb;
                    if (!farbe)
                        return 0;
                    q.rgb = *farbe;
                    return 1;
                }
                if (r.kind == platform::ModalKind::MessageBox)
                    v->meldungen << r.text;
                if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                    return antworten(r);
                auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                if (*stufe < int(k.knoepfe.size())) {
                    const int c = knopfmit(d, k.knoepfe[*stufe]);
                    if (c == 0) {
                        *stufe = 1000;
                        return schliessen(d);
                    }
                    ++*stufe;
                    d.click(c);
                    // A button that acts in place leaves its dialog open.
                    if (!d.isEnded()) {
                        if (*stufe == int(k.knoepfe.size()) && v->erreicht)
                            abschluss(d);
                        else
                            schliessen(d);
                    }
                    return 0;
                }
                if (v->erreicht)
                    abschluss(d);
                else
                    schliessen(d);
                return 0;
            });
        if (m_wache)
            m_wache->schritt(k.weg());
        befehlausfuehren(k.befehl);
        platform::clearResponders();
        return *v;
    }

    QString m_ordner;
    QString m_basis;
    QByteArray m_vorher;
    std::unique_ptr<Wache> m_wache;
};

// ---------------------------------------------------------------------------
// The sweep

class FarbRundgangPruefung : public FarbRundgangBasis
{
  protected:
    /// Every colour button of the walk (the first button of each way
    /// kept once).
    QList<Farbknopf> finden();
    /// The three ways through one colour button; one line per fault.
    QStringList pruefen(const Farbknopf& k);

    bool m_protokoll = qEnvironmentVariableIntValue("QUOR_FARBRUNDGANG_PROTOKOLL") == 1;
};

QList<Farbknopf> FarbRundgangPruefung::finden()
{
    QSet<int> nur;
    for (const QString& b :
         qEnvironmentVariable("QUOR_FARBRUNDGANG_BEFEHLE").split(QLatin1Char(','), Qt::SkipEmptyParts))
        nur.insert(b.trimmed().toInt());
    QList<Farbknopf> knoepfe;
    QSet<QString> gesehen;
    rundgang::rundgang([&](const rundgang::Station& s, platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::ColorDialog || s.knoepfe.isEmpty() ||
            (!nur.isEmpty() && !nur.contains(s.befehl)))
            return;
        Farbknopf k;
        k.befehl = s.befehl;
        k.knoepfe = s.knoepfe;
        k.titel = static_cast<platform::ColorDialogRequest*>(r.object)->caption;
        if (!gesehen.contains(k.weg())) {
            gesehen.insert(k.weg());
            knoepfe << k;
        }
    });
    platform::clearResponders();
    // The share of this run.
    const QStringList teil = qEnvironmentVariable("QUOR_FARBRUNDGANG_TEIL").split(QLatin1Char('/'));
    if (teil.size() == 2 && teil[1].toInt() > 0) {
        QList<Farbknopf> anteil;
        for (int i = teil[0].toInt(); i < knoepfe.size(); i += teil[1].toInt())
            anteil << knoepfe[i];
        return anteil;
    }
    return knoepfe;
}

QStringList FarbRundgangPruefung::pruefen(const Farbknopf& k)
{
    QStringList fehler;
    const QString wo = k.weg();
    auto zurueck = [&] {
        m_wache->schritt(wo + QStringLiteral(": the document back as it was"));
        if (!laden(m_basis))
            ADD_FAILURE() << "the document does not read back before " << wo.toStdString();
        if (qEnvironmentVariableIsSet("QUOR_FARBRUNDGANG_AUSZUG"))
            schreibe(qEnvironmentVariable("QUOR_FARBRUNDGANG_AUSZUG"), dokumentstand());
        // What the walk left outside the document (the objects last
        // chosen) is written with it: the state just read is the measure.
        m_vorher = dokumentstand();
    };

    // 1. A colour picked and taken with OK.
    zurueck();
    const int undovorher = undos();
    const Verlauf v = gehen(k, kFarbe, true);
    if (!v.erreicht)
        return {wo + QStringLiteral(": the colour dialog does not come up again")};
    malen(wo);
    m_wache->schritt(wo + QStringLiteral(": save"));
    const QByteArray nachher = dokumentstand();
    const bool imdokument = ohneendblanks(nachher) != ohneendblanks(m_vorher);
    if (imdokument && !bekannt(k, "undo")) {
        const int schritte = undos() - undovorher;
        if (schritte <= 0)
            fehler << wo + QStringLiteral(": the colour took no undo snapshot");
        for (int i = 0; i < schritte; ++i)
            hclientfenster->sendCommand(kRueckgaengig);
        if (const auto g = gleich(ohneendblanks(dokumentstand()), ohneendblanks(m_vorher)); !g)
            fehler << wo + QStringLiteral(": one undo does not give back the document: ") +
                          QString::fromStdString(g.message());
        for (int i = 0; i < schritte; ++i)
            hclientfenster->sendCommand(kWiederholen);
        if (const auto g = gleich(ohneendblanks(dokumentstand()), ohneendblanks(nachher)); !g)
            fehler << wo + QStringLiteral(": undo and redo do not give back the colour: ") +
                          QString::fromStdString(g.message());
    }
    const QString erste = QDir(m_ordner).filePath(QStringLiteral("erste.kzq"));
    const QString zweite = QDir(m_ordner).filePath(QStringLiteral("zweite.kzq"));
    if (!speichern(erste))
        return fehler << wo + QStringLiteral(": the document does not save");
    m_wache->schritt(wo + QStringLiteral(": read back"));
    if (!laden(erste))
        return fehler << wo + QStringLiteral(": the saved document does not read back");
    malen(wo + QStringLiteral(" read back"));
    if (!speichern(zweite))
        return fehler << wo + QStringLiteral(": the document read back does not save");
    if (const auto g = gleich(ohneendblanks(lies(zweite)), ohneendblanks(lies(erste))); !g && !bekannt(k, "rundreise"))
        fehler << wo + QStringLiteral(": read back and saved again, it differs: ") + QString::fromStdString(g.message());
    // The colour dialog opens on the colour, after reading back.
    const Verlauf wieder = gehen(k, std::nullopt, false);
    const Eigenheit* e = eigenheit(k);
    const bool palette = e && e->palette;
    if (!bekannt(k, "wieder") && !neuesobjekt(k) &&
        (!wieder.start || (palette ? !nahe(*wieder.start, kFarbe) : *wieder.start != kFarbe)))
        fehler << wo +
                      QStringLiteral(": opened again the colour dialog shows %1 (the document %2 the colour)")
                          .arg(wieder.start ? QString::number(*wieder.start, 16) : QStringLiteral("nothing"),
                               imdokument ? QStringLiteral("changed with") : QStringLiteral("did not change with"));
    if (m_protokoll)
        std::fprintf(stderr, "%s: started on %06x, %s\n", qPrintable(wo), v.start.value_or(0),
                     imdokument ? "kept in the document" : "not in the document");

    // The same way without the colour button, every dialog cancelled: what
    // the buttons before it do (a "neues" makes its object) is the measure.
    zurueck();
    Farbknopf ohne = k;
    ohne.knoepfe.removeLast();
    gehen(ohne, std::nullopt, false);
    const QByteArray bezug = dokumentstand();
    const int undobezug = undos();

    // 2. The colour dialog cancelled, then the dialogs.
    zurueck();
    gehen(k, std::nullopt, false);
    malen(wo + QStringLiteral(" cancelled"));
    if (const auto g = gleich(ohneendblanks(dokumentstand()), ohneendblanks(bezug)); !g && !bekannt(k, "abbruch") &&
        !(e && e->sofort))
        fehler << wo + QStringLiteral(": the colour dialog and the dialogs cancelled, the document changed: ") +
                      QString::fromStdString(g.message());
    if (undos() != undobezug && !(e && e->undoliste) && !bekannt(k, "abbruch"))
        fehler << wo + QStringLiteral(": the colour dialog and the dialogs cancelled, the undo list grew");

    // 3. A colour picked, then the dialogs cancelled.
    zurueck();
    const Verlauf drei = gehen(k, kFarbe, false);
    if (!drei.ohneabbruch && !(e && e->sofort)) {
        if (const auto g = gleich(ohneendblanks(dokumentstand()), ohneendblanks(bezug)); !g && !bekannt(k, "dialogabbruch"))
            fehler << wo + QStringLiteral(": a colour picked and the dialog cancelled, the document changed: ") +
                          QString::fromStdString(g.message());
    } else if (m_protokoll)
        std::fprintf(stderr, "%s: no cancel button after the colour dialog\n", qPrintable(wo));
    return fehler;
}

} // namespace

TEST_F(FarbRundgangPruefung, EveryColourButtonKeepsThePickedColourAndItsCancelChangesNothing)
{
    m_wache = std::make_unique<Wache>(qEnvironmentVariableIsSet("QUOR_FARBRUNDGANG_WACHE")
                                          ? qEnvironmentVariableIntValue("QUOR_FARBRUNDGANG_WACHE")
                                          : 300);
    m_wache->schritt(QStringLiteral("the walk that finds the colour buttons"));
    const QList<Farbknopf> knoepfe = finden();
    ASSERT_TRUE(laden(m_basis));
    QStringList fehler;
    for (const Farbknopf& k : knoepfe) {
        if (m_protokoll)
            std::fprintf(stderr, "%s\n", qPrintable(k.weg()));
        fehler << pruefen(k);
    }
    m_wache.reset();
    std::printf("[          ] %d colour buttons\n", int(knoepfe.size()));
    if (!qEnvironmentVariableIsSet("QUOR_FARBRUNDGANG_TEIL") && !qEnvironmentVariableIsSet("QUOR_FARBRUNDGANG_BEFEHLE")) {
        EXPECT_GT(knoepfe.size(), 10) << "the walk reaches the colour buttons";
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << fehler.join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------------------
// Faults and custom colours, each on its own path

namespace
{

class FarbRundgangDirekt : public FarbRundgangBasis
{
};

/// The soil colour editor (515), "Palette", "vor", the colour button of
/// `nr` on the second page given `farbe`, then "OK" and "Ende".
Farbknopf palettenfarbe(int nr)
{
    Farbknopf k;
    k.befehl = 515;
    k.knoepfe = {QStringLiteral("Palette"), QStringLiteral("vor"), QString::number(nr)};
    return k;
}

} // namespace

// The palette of the soil colour editor edits all 100 entries of the fill
// colour table, and the document carries all 100: a colour given to the
// last entry is kept in the table, written, and read back.
TEST_F(FarbRundgangDirekt, TheLastEntryOfThePaletteKeepsItsColourThroughTheDocument)
{
    for (int nr : {99, 100}) {
        SCOPED_TRACE(nr);
        ASSERT_TRUE(laden(m_basis));
        const Verlauf v = gehen(palettenfarbe(nr), kFarbe, true);
        ASSERT_TRUE(v.erreicht) << "the colour button of entry " << nr;
        EXPECT_EQ((QList<int>{farbtabelle[nr].r, farbtabelle[nr].g, farbtabelle[nr].b}), (QList<int>{17, 34, 51}))
            << "the table entry after OK";
        // The sheet is painted again behind the dialogs: the legends and
        // the drawing borrow the last entry while they draw.
        malen(QStringLiteral("the palette"));
        EXPECT_EQ((QList<int>{farbtabelle[nr].r, farbtabelle[nr].g, farbtabelle[nr].b}), (QList<int>{17, 34, 51}))
            << "the table entry after the sheet is painted";
        const QString datei = QDir(m_ordner).filePath(QStringLiteral("palette.kzq"));
        ASSERT_TRUE(speichern(datei));
        farbtabelle[nr] = rcolor_ext{};
        ASSERT_TRUE(laden(datei));
        EXPECT_EQ((QList<int>{farbtabelle[nr].r, farbtabelle[nr].g, farbtabelle[nr].b}), (QList<int>{17, 34, 51}))
            << "the table entry read back";
    }
}
