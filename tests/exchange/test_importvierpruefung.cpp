// The BPT and smartwork imports once more, where the other import tests do
// not look: the settings both imports share (their start values, the check
// boxes, the unit's length, what a cancel keeps), the kind of file dialog
// each opens and what it remembers, and, with several smartwork files of
// both kinds chosen, which of them decides where the sheet's borders go.
#include "app/befehl.h"
#include "app/dokument.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sepdaten.h"
#include "tests/exchange/importablauf.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

constexpr int kBpt = 810;
constexpr int kSmartwork = 107;

using namespace importablauf;

const QString kBptTitel = QStringLiteral("BPT-Dateien lesen");
const QString kSwTitel = QStringLiteral("smartwork Import");
const QString kKlammer = QStringLiteral("Text in \"[]\" entfernen");
const QString kRechts = QStringLiteral("Rechten Rand anpassen");
const QString kMehrere = QStringLiteral("Mehrere Dateien einlesen");
QString untenText(bool smartwork)
{
    return smartwork ? QStringLiteral("Bohrungen / Sondierungen am unteren Rand ausrichten")
                     : QStringLiteral("Bohrungen am unteren Rand ausrichten");
}
QString abstandText(bool smartwork)
{
    return smartwork ? QStringLiteral("Abstand zur nächsten Bohrung / Sondierung [m]:")
                     : QStringLiteral("Abstand zur nächsten Bohrung [m]:");
}
QString linksText(bool smartwork)
{
    return smartwork ? QStringLiteral("Abstand 1. Bohrung / Sondierung vom linken Rand [m]:")
                     : QStringLiteral("Abstand 1. Bohrung vom linken Rand [m]:");
}

/// A file in a folder of its own.
QString schreiben(const QString& ordner, const QString& name, const QByteArray& bytes)
{
    const QString dir = platform::newTestFolder() + ordner;
    QDir().mkpath(dir);
    const QString pfad = dir + QLatin1Char('/') + name;
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(pfad);
    f.write(bytes);
    return pfad;
}

/// A BPT file with one layer record: fields 1, 2 and 12.
QByteArray bptdatei(const QString& name, const QString& hoehe, const QString& unten, const QString& boden,
                    const QString& farbe)
{
    QByteArray b;
    const QStringList kopf = {name, QStringLiteral("Projekt"), QStringLiteral("01.02.2020"), hoehe};
    for (int i = 0; i < 12; ++i)
        b += (i < kopf.size() ? kopf[i] : QString()).toLatin1() + "\r\n";
    QStringList f(12);
    f[0] = unten;
    f[1] = boden;
    f[11] = farbe;
    for (const QString& z : f)
        b += z.toLatin1() + "\r\n";
    return b;
}

/// One line of a smartwork borehole export with the fields given by number.
QString swzeile(std::initializer_list<std::pair<int, QString>> felder)
{
    QStringList f(31);
    for (const auto& [n, t] : felder)
        f[n - 1] = t;
    return f.join(QLatin1Char('\t'));
}

QByteArray swbohrdatei(const QStringList& zeilen)
{
    return (QStringLiteral("smartworkGEO_RKB_Export_1.0\r\nProjekt\r\n") + zeilen.join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n\r\n"))
        .toUtf8();
}

QString rszeile(const QString& name, const QString& schlag, const QString& hoehe)
{
    return name + QStringLiteral("\tDPH\tMeier\t01.02.2020\t0.1\t") + schlag + QLatin1Char('\t') + hoehe;
}

QByteArray swsondierdatei(const QStringList& zeilen)
{
    return (QStringLiteral("smartworkGEO_RS_Export_1.0\r\nName\r\n") + zeilen.join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n"))
        .toUtf8();
}

/// What a file dialog showed.
struct Dateidialog {
    platform::FileDialogMode art = platform::FileDialogMode::Save;
    QString muster;  ///< every pattern of its type list, joined
    QString anfang;  ///< the start folder and the name field, joined
    bool gezeigt = false;
};

/// The steps of one command, answered in order: each step gets the next
/// thing the program shows. Anything shown beyond the steps fails the test.
class Folge
{
  public:
    Folge& dialog(const QString& titel, std::function<void(platform::TemplateDialog&)> f)
    {
        schritte.push_back([titel, f](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " " << s(r.text);
            if (r.kind != platform::ModalKind::TemplateDialog)
                return 0;
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            EXPECT_TRUE(d.title().startsWith(titel)) << s(d.title());
            f(d);
            return 0;
        });
        return *this;
    }
    Folge& datei(Dateidialog* was, const QStringList& dateien)
    {
        schritte.push_back([was, dateien](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s(r.title) << " " << s(r.text);
            if (r.kind != platform::ModalKind::FileDialog)
                return 0;
            auto& q = *static_cast<platform::FileDialogRequest*>(r.object);
            if (was) {
                was->gezeigt = true;
                was->art = q.mode;
                for (const platform::FileFilter& f : q.filters)
                    was->muster += f.patterns + QLatin1Char(' ');
                was->muster += q.fileText;
                was->anfang = q.directory + QLatin1Char('|') + q.fileText;
            }
            if (dateien.isEmpty())
                return 0;
            q.selectedFiles = dateien;
            return 1;
        });
        return *this;
    }
    /// A box whose text holds `muster` (and, when given, titled `titel`),
    /// answered with button `knopf`.
    Folge& box(const QString& muster, int knopf = 1, const QString& titel = {})
    {
        schritte.push_back([muster, knopf, titel](platform::ModalRequest& r) {
            if (!titel.isEmpty())
                EXPECT_EQ(s(r.title), s(titel)) << s(r.text);
            EXPECT_TRUE(r.text.contains(muster)) << "expected " << s(muster) << ", shown " << s(r.text);
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                return knopf;
            // A box built as a dialog: its buttons in order.
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            int n = knopf;
            for (int id : d.ids()) {
                const auto t = d.type(id);
                if ((t == platform::DialogControlType::PushButton ||
                     t == platform::DialogControlType::DefaultButton) &&
                    --n == 0) {
                    d.click(id);
                    return 0;
                }
            }
            ADD_FAILURE() << "no button " << knopf << " in " << s(r.text);
            d.pressEscape();
            return 0;
        });
        return *this;
    }
    void befehl(int id)
    {
        platform::clearResponders();
        for (int i = 0; i < 40; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) {
                gezeigt << r.title + QStringLiteral(": ") + r.text;
                if (schritte.empty()) {
                    ADD_FAILURE() << "not expected: " << s(r.title) << " " << s(r.text);
                    if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                        static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
                    return 0;
                }
                auto f = std::move(schritte.front());
                schritte.pop_front();
                return f(r);
            });
        befehlausfuehren(id);
        platform::clearResponders();
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " steps not reached; shown: "
                                      << s(gezeigt.join(QStringLiteral(" / ")));
    }
    QStringList gezeigt;

  private:
    std::deque<std::function<int(platform::ModalRequest&)>> schritte;
};

/// The settings as a dialog shows them.
struct Stand {
    QString einheit, abstand, links;
    bool unten = false, rechts = false, mehrere = false;
    int klammer = -1; ///< -1: the dialog has no such box
};

Stand lesen(platform::TemplateDialog& d, bool smartwork)
{
    Stand st;
    st.einheit = d.text(editnach(d, QStringLiteral("Bezeichnung Höhe:"))).trimmed();
    st.abstand = d.text(editnach(d, abstandText(smartwork))).trimmed();
    st.links = d.text(editnach(d, linksText(smartwork))).trimmed();
    st.unten = d.isChecked(steuerung(d, untenText(smartwork)));
    st.rechts = d.isChecked(steuerung(d, kRechts));
    st.mehrere = d.isChecked(steuerung(d, kMehrere));
    const int k = steuerelement(d, kKlammer);
    st.klammer = k ? int(d.isChecked(k)) : -1;
    return st;
}

void haken(platform::TemplateDialog& d, const QString& text, bool an)
{
    const int id = steuerung(d, text);
    if (id && d.isChecked(id) != an)
        d.click(id);
}

class ImportVierEinstellungen : public editorprogramm::ProgrammTest
{
};
class ImportVierSmartwork : public editorprogramm::ProgrammTest
{
};

} // namespace

// Both imports show the same settings: the start values, what one import's
// OK leaves is what the other one opens with, and a cancel keeps nothing.
// The unit takes five characters at most. The box "Mehrere Dateien
// einlesen" decides which file dialog opens, with each import's own type.
TEST_F(ImportVierEinstellungen, SharedSettingsStartValuesCancelAndTheFileDialogs)
{
    const QString bpt = schreiben(QStringLiteral("bpt"), QStringLiteral("K1.bpt"),
                                  bptdatei(QStringLiteral("K1"), QStringLiteral("50.00"), QStringLiteral("48.0"),
                                           QStringLiteral("s"), QStringLiteral("grau [alt]")));
    const QString sw = schreiben(
        QStringLiteral("sw"), QStringLiteral("bohr.txt"),
        swbohrdatei({swzeile({{3, "1"}, {4, "SW1"}, {9, "10"}, {12, "2.00"}, {14, "S"}})}));

    // The smartwork dialog at the start of the program; values typed, then
    // "Abbruch": nothing follows.
    Stand anfangsw;
    Folge a;
    a.dialog(kSwTitel, [&](platform::TemplateDialog& d) {
        anfangsw = lesen(d, true);
        d.typeText(editnach(d, QStringLiteral("Bezeichnung Höhe:")), QStringLiteral("XY"));
        d.typeText(editnach(d, abstandText(true)), QStringLiteral("3"));
        haken(d, kMehrere, true);
        druecken(d, QStringLiteral("&Abbruch"));
    });
    a.befehl(kSmartwork);
    EXPECT_EQ(s(anfangsw.einheit), "mNHN");
    EXPECT_DOUBLE_EQ(anfangsw.abstand.toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(anfangsw.links.toDouble(), 4.0);
    EXPECT_TRUE(anfangsw.unten);
    EXPECT_TRUE(anfangsw.rechts);
    EXPECT_FALSE(anfangsw.mehrere);
    EXPECT_EQ(anfangsw.klammer, -1) << "the smartwork import has no bracket box";

    // The BPT dialog: still the start values; an over-long unit is cut to
    // five characters as it is typed; OK; the multi-select dialog for BPT
    // files is cancelled.
    Stand anfangbpt;
    QString getippt;
    Dateidialog mehrfach;
    Folge b;
    b.dialog(kBptTitel, [&](platform::TemplateDialog& d) {
        anfangbpt = lesen(d, false);
        const int einheit = editnach(d, QStringLiteral("Bezeichnung Höhe:"));
        d.typeText(einheit, QStringLiteral("Meter über NN"));
        getippt = d.text(einheit);
        d.typeText(editnach(d, abstandText(false)), QStringLiteral("0.5"));
        d.typeText(editnach(d, linksText(false)), QStringLiteral("3"));
        haken(d, untenText(false), false);
        haken(d, kRechts, false);
        haken(d, kKlammer, false);
        haken(d, kMehrere, true);
        druecken(d, QStringLiteral("&OK"));
    }).datei(&mehrfach, {});
    b.befehl(kBpt);
    EXPECT_EQ(s(anfangbpt.einheit), "mNHN") << "a cancelled dialog keeps nothing";
    EXPECT_DOUBLE_EQ(anfangbpt.abstand.toDouble(), 10.0);
    EXPECT_FALSE(anfangbpt.mehrere);
    EXPECT_EQ(anfangbpt.klammer, 1);
    EXPECT_EQ(s(getippt), "Meter");
    ASSERT_TRUE(mehrfach.gezeigt);
    EXPECT_EQ(mehrfach.art, platform::FileDialogMode::OpenMultiple);
    EXPECT_TRUE(mehrfach.muster.contains(QStringLiteral("*.bpt"))) << s(mehrfach.muster);
    EXPECT_EQ(anzbohrprofile, 0);

    // The smartwork dialog opens with what the BPT dialog's OK left, even
    // though its file dialog was cancelled. "Mehrere Dateien einlesen"
    // unticked: the dialog for one file, for smartwork's text files.
    unterebildrand = 123.0;
    rechterrand = 2.0;
    Stand danach;
    Dateidialog einzeln;
    Folge c;
    c.dialog(kSwTitel, [&](platform::TemplateDialog& d) {
         danach = lesen(d, true);
         haken(d, kMehrere, false);
         druecken(d, QStringLiteral("&OK"));
     })
        .datei(&einzeln, {sw})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    c.befehl(kSmartwork);
    EXPECT_EQ(s(danach.einheit), "Meter");
    EXPECT_DOUBLE_EQ(danach.abstand.toDouble(), 1.0) << "0.5 is taken as 1.0";
    EXPECT_DOUBLE_EQ(danach.links.toDouble(), 3.0);
    EXPECT_FALSE(danach.unten);
    EXPECT_FALSE(danach.rechts);
    EXPECT_TRUE(danach.mehrere);
    ASSERT_TRUE(einzeln.gezeigt);
    EXPECT_EQ(einzeln.art, platform::FileDialogMode::Open);
    EXPECT_TRUE(einzeln.muster.contains(QStringLiteral("*.txt"))) << s(einzeln.muster);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(s(bohrprofile[1]->hoehetext), "10.00 Meter");
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 3.0f);
    EXPECT_DOUBLE_EQ(unterebildrand, 123.0) << "the lower edge is left alone";
    EXPECT_DOUBLE_EQ(rechterrand, 2.0) << "the right border is left alone";

    // The BPT import again, adding: the box unticked in the smartwork
    // dialog holds here too, the dialog for one file opens; the bracket
    // text stays in the colour; the new profile follows at 1 m.
    Dateidialog zweit;
    Folge e;
    e.dialog(kBptTitel, [&](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&OK")); })
        .box(QStringLiteral("Hinzu laden?"), 1, QStringLiteral("Bestätigen"))
        .datei(&zweit, {bpt})
        .box(QStringLiteral("1 Bohrungen gelesen!"), 1, QStringLiteral("Info"));
    e.befehl(kBpt);
    EXPECT_EQ(zweit.art, platform::FileDialogMode::Open);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(s(bohrprofile[2]->hoehetext), "50.00 Meter");
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 4.0f);
    EXPECT_EQ(s(bohrprofile[2]->sepdat->getsep(1)), "2.00//S,#//'grau [alt]'");

    // Each dialog starts where it was left: the BPT dialog in the BPT
    // file's folder, the smartwork dialog for one file in the
    // export's folder, still with their own types.
    const QString bptordner = QFileInfo(bpt).absolutePath();
    const QString swordner = QFileInfo(sw).absolutePath();
    Dateidialog dritt;
    Folge f;
    f.dialog(kBptTitel, [&](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&OK")); })
        .box(QStringLiteral("Hinzu laden?"), 1)
        .datei(&dritt, {});
    f.befehl(kBpt);
    EXPECT_TRUE(dritt.anfang.contains(bptordner)) << s(dritt.anfang);
    EXPECT_TRUE(dritt.muster.contains(QStringLiteral("*.bpt"))) << s(dritt.muster);
    Dateidialog viert;
    Folge g;
    g.dialog(kSwTitel,
             [&](platform::TemplateDialog& d) {
                 haken(d, kMehrere, false);
                 druecken(d, QStringLiteral("&OK"));
             })
        .box(QStringLiteral("Hinzu laden?"), 1)
        .datei(&viert, {});
    g.befehl(kSmartwork);
    EXPECT_EQ(viert.art, platform::FileDialogMode::Open);
    EXPECT_TRUE(viert.anfang.contains(swordner)) << s(viert.anfang);
    EXPECT_FALSE(viert.anfang.contains(bptordner)) << s(viert.anfang);
    EXPECT_TRUE(viert.muster.contains(QStringLiteral("*.txt"))) << s(viert.muster);
    EXPECT_EQ(anzbohrprofile, 2) << "cancelled file dialogs add nothing";
}

// A probing export chosen before a borehole export: both counts are
// reported, boreholes first, and the last file, a borehole file, decides
// the borders: the lower edge and the right border follow the profiles,
// not the probings.
TEST_F(ImportVierSmartwork, TheLastFileDecidesWhichObjectsThePlacementFollows)
{
    QStringList rs;
    for (int i = 0; i < 4; ++i)
        rs << rszeile(QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("2.0"));
    for (int i = 0; i < 4; ++i)
        rs << rszeile(QStringLiteral("B"), QStringLiteral("3"), QStringLiteral("2.0"));
    const QString sond = schreiben(QStringLiteral("m"), QStringLiteral("rs.txt"), swsondierdatei(rs));
    const QString bohr = schreiben(
        QStringLiteral("m"), QStringLiteral("rkb.txt"),
        swbohrdatei({swzeile({{3, "1"}, {4, "B1"}, {9, "10"}, {12, "3.00"}, {14, "S"}})}));

    struct Fall {
        const char* was;
        QStringList dateien;
        double unten;  ///< the lower edge afterwards
        double rechts; ///< the right border afterwards
    };
    const Fall faelle[] = {
        // The profile: top 10, 3 m deep, at 4 m. The probings: top 2, 1 m
        // scale, at 4 m and 14 m.
        {"probings, then boreholes", {sond, bohr}, 10.0 - 3.0 - 1.0, 4.0 + 5.0},
        {"boreholes, then probings", {bohr, sond}, 2.0 - 1.0 - 1.0, 14.0 + 5.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        unterebildrand = 500.0;
        rechterrand = 0.0;
        Folge a;
        a.dialog(kSwTitel,
                 [](platform::TemplateDialog& d) {
                     haken(d, kMehrere, true);
                     druecken(d, QStringLiteral("&OK"));
                 })
            .datei(nullptr, f.dateien)
            .box(QStringLiteral("1 Bohrungen gelesen!"))
            .box(QStringLiteral("2 Rammsondierungen gelesen!"));
        a.befehl(kSmartwork);
        ASSERT_EQ(anzbohrprofile, 1);
        ASSERT_EQ(anzrammsondierungen, 2);
        EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 4.0f);
        EXPECT_FLOAT_EQ(rammsondierungen[2]->xpos, 14.0f);
        EXPECT_DOUBLE_EQ(unterebildrand, f.unten);
        EXPECT_DOUBLE_EQ(rechterrand, f.rechts);
        EXPECT_FALSE(datengesichert);
    }
}
