// What the user changes in a dialog and keeps with OK is still there after
// "Einstellungen speichern" and a new start of the program with the saved
// document loaded: every field of the dialogs the commands show has the
// same value after the restart as before it. A value the settings file keeps
// comes back from it; a value the document keeps comes back from the
// document; neither may be lost or overwritten by the other.
//
// The sweep goes three dialogs deep: the first dialog of each command, the
// dialogs behind its buttons and those behind theirs. It runs the program
// twice, in processes of its own (so that nothing survives in memory
// between the two runs):
//   1. "vorher": the demo document; every dialog on the way gets a
//      changed value in each number field (its shown value + 1), each
//      check box flipped and each radio choice moved on, and is left with
//      OK. Then the document is saved,
//      the settings are saved to the program's own settings file through
//      the command, every dialog is opened once more and what it shows
//      is written down; the program ends as it does at its exit.
//   2. "nachher": a new start in the same folder, the saved document
//      loaded, every dialog opened and written down.
// The test compares the two lists.
//
// Debugging aid: QUOR_EINSTRUNDGANG_BEFEHLE="309,412" walks only the
// commands named.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/protokoll.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using platform::DialogControlType;
using rundgang::beschriftung;
using rundgang::bestaetigt;
using rundgang::istknopf;
using rundgang::knopftext;
using rundgang::schliessen;

constexpr int kEinstellungenspeichern = 509;
constexpr int kEinstellungenladen = 510;
const char* const kPhase = "QUOR_EINSTRUNDGANG_PHASE";
const char* const kOrdner = "QUOR_EINSTRUNDGANG_ORDNER";

/// Values that live only while the program runs: the start sets them
/// afresh, and neither the settings file nor the document holds them. The
/// sweep leaves them out. `befehl` the command; `titel` a pattern for the
/// way to the dialog and its title ("Knopf > Titel" behind a button of the
/// first dialog); `wert` a pattern for what the field shows (null: every
/// field of the dialog).
struct NurImLauf {
    int befehl;
    const char* titel;
    const char* wert;
};

const NurImLauf kNurImLauf[] = {
    // The mirror dialog's object kinds: set at every start.
    {322, "^[^>]*$", nullptr},
    // The align form is made once per run and keeps its choices only so long.
    {402, "^[^>]*$", nullptr},
    // The clipboard area's choices belong to the magnifier, made at the start.
    {9999, "^[^>]*$", nullptr},
    // How the right edge was last set (typed or a paper width): 0 at the start.
    {2001, "^[^>]*$", "(selbstdefiniert|user-defined|Breite|width)"},
    // The last paper height chosen: 0 (user-defined) at the start; the
    // height itself comes back from the document.
    {318, "^[^>]*$", "(selbstdefiniert|user-defined|Höhe|height)"},
    // The status bar is made at every start; only the toolbar's form and
    // columns are kept in the settings.
    {409, "^[^>]*$", "(Statusleiste|status bar)"},
    // The import settings of the BPT and smartwork imports: set at the start.
    {107, "^[^>]*$", nullptr},
    {810, "^[^>]*$", nullptr},
    // The DXF export settings hold for the rest of the run only.
    {110, "DXF", nullptr},
    // The homogeneous-zone preset of the copy-to-all form: not in the
    // settings file, "no" at every start.
    {305, "(Bodenprofile|soil profiles)", "(Homogenbereiche|homogeneous zones)"},
    // The SEP catalogue is edited in memory; only its own "save" writes it.
    {513, " > ", nullptr},
    // The last constant of the CPT readings' manipulation: 1.0 at the start,
    // kept neither with the CPT settings nor in the document.
    {309, "manipul", nullptr},
    // Subtract or add in the inclinometer's link dialog: the diagram
    // collection's own choice, set when it is made.
    {312, "(verknüpfen|Link values)", nullptr},
};

bool nurimlauf(int befehl, const QString& titel, const QString& wert)
{
    for (const NurImLauf& n : kNurImLauf)
        if (n.befehl == befehl && QRegularExpression(QString::fromUtf8(n.titel)).match(titel).hasMatch() &&
            (!n.wert || QRegularExpression(QString::fromUtf8(n.wert)).match(wert).hasMatch()))
            return true;
    return false;
}

/// The shown number + 1, written as the field wrote it (same decimals, same
/// decimal sign); null when the field shows no number.
QString einsmehr(const QString& gezeigt)
{
    const QString t = gezeigt.trimmed();
    const bool komma = t.contains(QLatin1Char(','));
    QString punkt = t;
    punkt.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = punkt.toDouble(&ok);
    if (!ok || t.isEmpty())
        return QString();
    const int stelle = int(punkt.indexOf(QLatin1Char('.')));
    const int nachkomma = stelle < 0 ? 0 : int(punkt.size()) - stelle - 1;
    QString neu = QString::number(wert + 1.0, 'f', nachkomma);
    if (komma)
        neu.replace(QLatin1Char('.'), QLatin1Char(','));
    return neu;
}

/// What a control shows, as one text; null for controls that hold no value.
QString zeigt(platform::TemplateDialog& d, int c)
{
    switch (d.type(c)) {
    case DialogControlType::Edit:
    case DialogControlType::DropDownCombo:
        return QStringLiteral("text=") + d.text(c);
    case DialogControlType::CheckBox:
    case DialogControlType::RadioButton:
        return (d.isChecked(c) ? QStringLiteral("an ") : QStringLiteral("aus ")) + knopftext(d.text(c));
    case DialogControlType::ListBox:
    case DialogControlType::DropDownList: {
        const int i = d.currentIndex(c);
        return QStringLiteral("wahl=%1 %2").arg(i).arg(i >= 0 ? d.itemText(c, i) : QString());
    }
    default:
        return QString();
    }
}

/// One line per field: "befehl\ttitel\tfeld#id\twert".
using Aufnahme = QMap<QString, QString>;

QString schluessel(int befehl, const QString& titel, const QString& feld, int id)
{
    return QStringLiteral("%1\t%2\t%3#%4").arg(befehl).arg(titel, feld).arg(id);
}

void schreiben(const Aufnahme& a, const QString& pfad)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        QString wert = it.value();
        wert.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        f.write((it.key() + QLatin1Char('\t') + wert + QLatin1Char('\n')).toUtf8());
    }
}

Aufnahme einlesen(const QString& pfad)
{
    Aufnahme a;
    for (const QString& z : QString::fromUtf8(lies(pfad)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList t = z.split(QLatin1Char('\t'));
        if (t.size() >= 4)
            a.insert(t.mid(0, 3).join(QLatin1Char('\t')), t.mid(3).join(QLatin1Char('\t')));
    }
    return a;
}

/// Pushes the OK button of `d`; false when it has none.
bool okdruecken(platform::TemplateDialog& d);

/// Runs command `befehl`, clicks the buttons `pfad` in the dialogs it shows
/// one after the other and hands the dialog behind them to `tun`; the
/// dialogs on the way are then left with OK when `bestaetigen`, else
/// cancelled. Everything else is answered as the dialog walk does. The
/// buttons of the dialog handed to `tun` that lead on go to `weiter`.
void dialog(int befehl, const QStringList& pfad, bool bestaetigen,
            const std::function<void(platform::TemplateDialog&)>& tun, QStringList* weiter = nullptr)
{
    auto stufe = std::make_shared<int>(0);
    for (int i = 0; i < 40; ++i)
        platform::queueResponder([=](platform::ModalRequest& r) {
            if (*stufe > int(pfad.size()) || r.kind != platform::ModalKind::TemplateDialog || !r.object)
                return rundgang::antworten(r);
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            if (*stufe < int(pfad.size())) {
                const QString knopf = pfad[(*stufe)++];
                int id = 0;
                for (int c : d.ids())
                    if (!id && istknopf(d.type(c)) && knopftext(d.text(c)) == knopf && d.isEnabled(c) &&
                        d.isVisible(c))
                        id = c;
                if (id) {
                    d.click(id);
                } else {
                    *stufe = int(pfad.size()) + 1; // the way is not there: nothing behind it
                }
                if (!d.isEnded() && bestaetigen)
                    okdruecken(d);
                if (!d.isEnded())
                    schliessen(d);
                return 0;
            }
            ++*stufe;
            if (weiter)
                for (int c : d.ids())
                    if (istknopf(d.type(c)) && !rundgang::schliesst(d.text(c)) && d.isEnabled(c) && d.isVisible(c))
                        *weiter << knopftext(d.text(c));
            tun(d);
            if (!d.isEnded())
                schliessen(d);
            return 0;
        });
    befehlausfuehren(befehl);
    platform::clearResponders();
}

void ersterdialog(int befehl, const std::function<void(platform::TemplateDialog&)>& tun)
{
    dialog(befehl, {}, false, tun);
}

/// Changes every number field and check box of `d` and presses OK.
void aendern(platform::TemplateDialog& d)
{
    for (int c : d.ids()) {
        if (!d.isEnabled(c) || !d.isVisible(c))
            continue;
        const DialogControlType t = d.type(c);
        if (t == DialogControlType::Edit || t == DialogControlType::DropDownCombo) {
            const QString neu = einsmehr(d.text(c));
            if (!neu.isNull())
                d.typeText(c, neu);
        } else if (t == DialogControlType::CheckBox) {
            d.click(c);
        }
    }
    // A choice among radio buttons moves to the next one (which in most
    // dialogs belongs to the same group).
    QList<int> knoepfe;
    for (int c : d.ids())
        if (d.type(c) == DialogControlType::RadioButton)
            knoepfe << c;
    QList<int> gewaehlt;
    for (int i = 0; i + 1 < knoepfe.size(); ++i)
        if (d.isChecked(knoepfe[i]) && !d.isChecked(knoepfe[i + 1]))
            gewaehlt << knoepfe[i + 1];
    for (int c : gewaehlt)
        if (d.isEnabled(c) && d.isVisible(c))
            d.click(c);
    // Once more where the dialog showed what it made of the text.
    for (int versuch = 0; versuch < 2 && !d.isEnded(); ++versuch)
        if (!okdruecken(d))
            break;
}

bool okdruecken(platform::TemplateDialog& d)
{
    for (int c : d.ids())
        if (istknopf(d.type(c)) && bestaetigt(d.text(c)) && d.isEnabled(c) && d.isVisible(c)) {
            d.click(c);
            return true;
        }
    return false;
}

/// The commands the sweep walks.
QList<int> befehle()
{
    QSet<int> nur;
    for (const QString& b :
         qEnvironmentVariable("QUOR_EINSTRUNDGANG_BEFEHLE").split(QLatin1Char(','), Qt::SkipEmptyParts))
        nur.insert(b.trimmed().toInt());
    QList<int> liste;
    for (const Befehlszeile& z : befehlstabelle())
        if (z.ausfuehren && !rundgang::ausgelassen().contains(z.id) && z.id != kEinstellungenspeichern &&
            z.id != kEinstellungenladen && (nur.isEmpty() || nur.contains(z.id)))
            liste << z.id;
    return liste;
}

/// How many dialogs deep the sweep goes: the first dialog of a command and
/// those behind the buttons of the dialogs before it.
constexpr int kTiefe = 3;

/// Gives every command's first dialog and the dialogs behind its buttons
/// new values, each left with OK.
void allesaendern()
{
    for (int befehl : befehle()) {
        QList<QStringList> offen = {QStringList()};
        while (!offen.isEmpty()) {
            const QStringList pfad = offen.takeFirst();
            QStringList knoepfe;
            dialog(befehl, pfad, true, aendern, &knoepfe);
            if (pfad.size() + 1 < kTiefe)
                for (const QString& k : knoepfe)
                    offen << pfad + QStringList{k};
        }
    }
}

/// What the first dialog of every command and the dialogs behind its
/// buttons show, each left with cancel.
Aufnahme ansehen()
{
    Aufnahme a;
    for (int befehl : befehle()) {
        QList<QStringList> offen = {QStringList()};
        while (!offen.isEmpty()) {
            const QStringList pfad = offen.takeFirst();
            const QString weg = pfad.isEmpty() ? QString() : pfad.join(QStringLiteral(" > ")) + QStringLiteral(" > ");
            QStringList knoepfe;
            dialog(
                befehl, pfad, false,
                [&](platform::TemplateDialog& d) {
                    for (int c : d.ids()) {
                        const QString w = zeigt(d, c);
                        if (!w.isNull())
                            a.insert(schluessel(befehl, weg + d.title(), beschriftung(d, c), c), w);
                    }
                    schliessen(d);
                },
                &knoepfe);
            if (pfad.size() + 1 < kTiefe)
                for (const QString& k : knoepfe)
                    offen << pfad + QStringList{k};
        }
    }
    return a;
}

QString dokumentpfad(const QString& ordner) { return QDir(ordner).filePath(QStringLiteral("rundgang.kzq")); }

void antwortenvorrat()
{
    for (int i = 0; i < 20; ++i)
        platform::queueResponder(rundgang::antworten);
}

/// The two runs of the program, each in a process of its own.
TEST(EinstRundgangPruefungLauf, Phase)
{
    const QString phase = qEnvironmentVariable(kPhase);
    if (phase.isEmpty())
        GTEST_SKIP() << "runs only as a part of the sweep";
    const QString ordner = qEnvironmentVariable(kOrdner);
    platform::setConfigFolderForTests(ordner);
    programmstarten({});
    if (phase == QLatin1String("vorher")) {
        ASSERT_TRUE(rundgang::demoladen());
        allesaendern();
        QString pfad = dokumentpfad(ordner);
        antwortenvorrat();
        ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, pfad));
        platform::clearResponders();
        Protokoll p;
        dateiwahl(&p, einstellungsdateiname);
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        befehlausfuehren(kEinstellungenspeichern);
        platform::clearResponders();
        ASSERT_TRUE(QFile::exists(einstellungsdateiname)) << verlauf(p);
        // The list is taken from the state just saved.
        antwortenvorrat();
        ASSERT_TRUE(kzqdateiladen(true, true, true, false, pfad));
        platform::clearResponders();
        schreiben(ansehen(), QDir(ordner).filePath(QStringLiteral("vorher.txt")));
    } else {
        QString pfad = dokumentpfad(ordner);
        antwortenvorrat();
        ASSERT_TRUE(kzqdateiladen(true, true, true, false, pfad));
        platform::clearResponders();
        schreiben(ansehen(), QDir(ordner).filePath(QStringLiteral("nachher.txt")));
    }
    programmende();
    programmabbauen();
}

void lauf(const QString& ordner, const QString& phase)
{
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QLatin1String(kPhase), phase);
    umgebung.insert(QLatin1String(kOrdner), ordner);
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=EinstRundgangPruefungLauf.Phase")});
    ASSERT_TRUE(kind.waitForFinished(40 * 60 * 1000)) << phase.toStdString();
    const QByteArray aus = kind.readAllStandardOutput();
    ASSERT_EQ(kind.exitStatus(), QProcess::NormalExit) << phase.toStdString() << "\n" << aus.toStdString();
    ASSERT_EQ(kind.exitCode(), 0) << phase.toStdString() << "\n" << aus.toStdString();
}

} // namespace

TEST(EinstRundgangPruefung, EveryDialogValueSurvivesSavingTheSettingsAndARestart)
{
    const QString ordner = platform::newTestFolder();
    lauf(ordner, QStringLiteral("vorher"));
    if (HasFatalFailure())
        return;
    lauf(ordner, QStringLiteral("nachher"));
    if (HasFatalFailure())
        return;
    const Aufnahme vorher = einlesen(QDir(ordner).filePath(QStringLiteral("vorher.txt")));
    const Aufnahme nachher = einlesen(QDir(ordner).filePath(QStringLiteral("nachher.txt")));
    EXPECT_GT(vorher.size(), 200) << "the sweep reaches the dialogs of the commands";
    QStringList fehler;
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
        const QStringList t = it.key().split(QLatin1Char('\t'));
        if (nurimlauf(t[0].toInt(), t[1], it.value()))
            continue;
        const auto n = nachher.constFind(it.key());
        if (n == nachher.cend())
            fehler << QStringLiteral("%1: not shown after the restart").arg(it.key());
        else if (n.value() != it.value())
            fehler << QStringLiteral("%1: %2 before, %3 after the restart").arg(it.key(), it.value(), n.value());
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " fields differ:\n"
                                  << fehler.join(QLatin1Char('\n')).toStdString();
}

namespace
{

/// The program started in a folder of its own, with the demo document; it
/// can be ended and started again in the same folder, reading the settings
/// saved there.
class EinstRundgangPruefungNeustart : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        ASSERT_TRUE(rundgang::demoladen());
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
    /// "Einstellungen speichern" into the program's own settings file.
    void einstellungenspeichern()
    {
        Protokoll p;
        dateiwahl(&p, einstellungsdateiname);
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        befehlausfuehren(kEinstellungenspeichern);
        platform::clearResponders();
        ASSERT_TRUE(QFile::exists(einstellungsdateiname)) << verlauf(p);
    }
    /// Ends the program as at its exit and starts it again in the same
    /// folder with the demo document.
    void neustart()
    {
        programmende();
        programmabbauen();
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        ASSERT_TRUE(rundgang::demoladen());
    }
    /// The check boxes and radio buttons of the first dialog of `befehl`, in the dialog's
    /// order, as "text=an|aus"; the dialog is cancelled.
    QStringList kaestchen(int befehl)
    {
        QStringList k;
        ersterdialog(befehl, [&](platform::TemplateDialog& d) {
            for (int c : d.ids())
                if (d.type(c) == DialogControlType::CheckBox || d.type(c) == DialogControlType::RadioButton)
                    k << knopftext(d.text(c)) + (d.isChecked(c) ? QStringLiteral("=an") : QStringLiteral("=aus"));
            schliessen(d);
        });
        return k;
    }
    QString ordner;
};

} // namespace

// The toolbar's form ("Symbolleiste / Statusleiste"): switched off, saved
// with the settings and started again, it is still off.
TEST_F(EinstRundgangPruefungNeustart, TheToolbarSwitchedOffStaysOffAfterARestart)
{
    constexpr int kSymbolleiste = 409;
    const QStringList anfangs = kaestchen(kSymbolleiste);
    ASSERT_GE(anfangs.size(), 3) << anfangs.join(QLatin1Char(' ')).toStdString();
    ersterdialog(kSymbolleiste, [](platform::TemplateDialog& d) {
        for (int c : d.ids())
            if (knopftext(d.text(c)) == QStringLiteral("Ausschalten") && !d.isChecked(c))
                d.click(c);
        for (int c : d.ids())
            if (istknopf(d.type(c)) && bestaetigt(d.text(c))) {
                d.click(c);
                break;
            }
    });
    const QStringList vorher = kaestchen(kSymbolleiste);
    ASSERT_NE(vorher, anfangs) << "the dialog took the change: " << vorher.join(QLatin1Char(' ')).toStdString();
    einstellungenspeichern();
    neustart();
    EXPECT_EQ(kaestchen(kSymbolleiste), vorher);
}
