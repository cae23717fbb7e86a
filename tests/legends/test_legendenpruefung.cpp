// The legends as a user meets them: the legend chooser (command 2002) with
// its dialogs answered, typed, cancelled and taken to their limits; the
// legends' own files written and read back through their buttons; the
// legends' blocks in the document written, read back and damaged; and the
// drawing of a dynamic probing and its value table where the texts on the
// sheet show the figures.
#include "tests/legends/legendendialog.h"
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "base/dateien.h"
#include "app/shell.h"
#include "base/globale.h"
#include "legends/allgemeinlegende.h"
#include "graphics/allesdrucken.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "platform/window.h"
#include "base/fenster.h"
#include "legends/lrslegende.h"
#include "legends/rammsondierung.h"
#include "legends/textlegende.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <gtest/gtest.h>

namespace
{

using legendendialog::ctl;
using legendendialog::dialog;

using platform::DialogControlType;
using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

/// The first control of kind `art` after the control reading `text`; 0 and a failure when none.
int nach(TemplateDialog& d, const QString& text, DialogControlType art = DialogControlType::Edit, int n = 1)
{
    const int label = ctl(d, text, n);
    if (label == 0) {
        ADD_FAILURE() << "no control " << s(text) << " in " << s(d.title());
        return 0;
    }
    for (int id : d.ids())
        if (id > label && d.type(id) == art)
            return id;
    ADD_FAILURE() << "nothing after " << s(text);
    return 0;
}

/// The controls of kind `art` whose id is above `abid`, in order.
std::vector<int> alle(TemplateDialog& d, DialogControlType art, int abid = 0)
{
    std::vector<int> r;
    for (int id : d.ids())
        if (id > abid && d.type(id) == art)
            r.push_back(id);
    return r;
}

/// Whatever comes: a box is noted and answered with its first button, a
/// dialog titled `titel` gets `knopf` pressed, a file dialog chooses `datei`.
void irgendwas(Protokoll& p, const QString& titel, const QString& knopf, const QString& datei = {})
{
    platform::queueResponder([&p, titel, knopf, datei](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        p.push_back(g);
        if (r.kind == platform::ModalKind::FileDialog) {
            if (datei.isEmpty())
                return 0;
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
            return 1;
        }
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            const int id = ctl(d, knopf);
            if (id)
                d.click(id);
            else
                for (int k : d.ids())
                    if (d.type(k) == DialogControlType::DefaultButton) {
                        d.click(k);
                        break;
                    }
            return 0;
        }
        return 1;
    });
}

bool gezeigt(const Protokoll& p, const QString& text)
{
    for (const Gezeigt& g : p)
        if (g.enthaelt(text))
            return true;
    return false;
}

QStringList dateizeilen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList z = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : z)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

void dateischreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

/// The lines of document bytes (cp1252, CR LF).
QStringList dokzeilen(const QByteArray& b)
{
    QStringList z = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    return z;
}

QByteArray dokbytes(const QStringList& z) { return z.join(QStringLiteral("\r\n")).toLatin1(); }

class Legendenpruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }

    /// Opens the legend chooser and presses the legend's button.
    void waehlen(const QString& knopf) { dialog(QStringLiteral("Legenden"), knopf); }

    /// A probing in slot 1 with a few counts.
    void sondierung()
    {
        ASSERT_TRUE(erzeugelrs(1));
        anzrammsondierungen = 1;
        lrs& q = *rammsondierungen[1];
        q.bezz = QStringLiteral("DPL 4");
        for (int i = 1; i <= 12; ++i)
            q.sztab[i] = 3 * i;
    }

    /// Reads the document bytes as a load does.
    Leseausgang lesen(const QByteArray& b)
    {
        return dokumentauslesen(b, ordner + QStringLiteral("rund.kzq"), false).ausgang;
    }

    /// Loads the file through command 102, answering every box with its first button.
    Protokoll laden(const QString& datei)
    {
        Protokoll p;
        for (int i = 0; i < 6; ++i)
            irgendwas(p, QString(), QString(), datei);
        befehlausfuehren(102);
        platform::clearResponders();
        return p;
    }

    QString ordner;
};

} // namespace

// ---------------------------------------------------------------------------
// Ram-sounding legend

// The class dialog reached through the legend chooser and the box dialog:
// limits typed out of range are held at 1 and 999, the classes are sorted by
// their first column with texts and colours, the second column alone after.
TEST_F(Legendenpruefung, RamClassDialogHoldsLimitsAndSortsTheClasses)
{
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const std::vector<int> e = alle(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 15u) << "three edits in each of five rows";
        const char* bis1[] = {"10", "5", "20", "30", "40"};
        const char* bis2[] = {"0", "1200", "7", "8", "9"};
        const char* text[] = {"A", "B", "C", "D", "E"};
        for (size_t i = 0; i < 5; ++i) {
            d.typeText(e[3 * i], QString::fromLatin1(bis1[i]));
            d.typeText(e[3 * i + 1], QString::fromLatin1(bis2[i]));
            d.typeText(e[3 * i + 2], QString::fromLatin1(text[i]));
        }
        d.click(ctl(d, QStringLiteral("Rammsondierung &farbig")));
        d.click(ctl(d, QStringLiteral("&Schlagzahlen in Legende")));
    });
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);

    const qint32 bis1[] = {5, 10, 20, 30, 40};
    const qint32 bis2[] = {1, 7, 8, 9, 999};
    const char* text[] = {"B", "A", "C", "D", "E"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(lrslegende->lrsfarbe[i].lrsbis1, bis1[i - 1]) << i;
        EXPECT_EQ(lrslegende->lrsfarbe[i].lrsbis2, bis2[i - 1]) << i;
        EXPECT_EQ(lrslegende->lrsfarbe[i].lrstxtleg, QString::fromLatin1(text[i - 1])) << i;
    }
    EXPECT_EQ(lrslegende->lrsfarbe[1].lrsrot, 255);
    EXPECT_EQ(lrslegende->lrsfarbe[1].lrsgruen, 96) << "the colour of former class 2 went with its text";
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrsgruen, 0);
    EXPECT_EQ(rammsondierungfarbig, 5);
    EXPECT_EQ(schlagzahleninlegende, 5);
    EXPECT_FALSE(datengesichert);

    // The colours of counts follow the new classes: 10 above the
    // groundwater is class 2 (former class 1, red); below it 10 lies in (9, 999].
    EXPECT_EQ(lrslegende->lrsfarbefuer(10, true), (rcolor_ext{255, 0, 0}));
    EXPECT_EQ(lrslegende->lrsfarbefuer(5, true), (rcolor_ext{255, 96, 125}));
    EXPECT_EQ(lrslegende->lrsfarbefuer(41, true), (rcolor_ext{255, 255, 255})) << "beyond every class: white";
    EXPECT_EQ(lrslegende->lrsfarbefuer(10, false), (rcolor_ext{255, 255, 255}))
        << "a limit of 999 switches its column off";
}

// Abbruch in the class dialog takes nothing over, also not the switches.
TEST_F(Legendenpruefung, RamClassDialogCancelTakesNothing)
{
    const QByteArray vorher = dokumentbytes();
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        const std::vector<int> e = alle(d, DialogControlType::Edit);
        ASSERT_GE(e.size(), 3u);
        d.typeText(e[0], QStringLiteral("77"));
        d.typeText(e[2], QStringLiteral("verworfen"));
        d.click(ctl(d, QStringLiteral("Rammsondierung &farbig")));
    });
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);
    EXPECT_EQ(lrslegende->lrsfarbe[1].lrsbis1, 3);
    EXPECT_EQ(lrslegende->lrsfarbe[1].lrstxtleg, QStringLiteral("sehr locker"));
    EXPECT_EQ(rammsondierungfarbig, 6);
    EXPECT_EQ(lrslegende->mitlegende, 6);
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// A class text longer than the edit first shows is not cut when the user
// leaves it untouched and presses OK.
TEST_F(Legendenpruefung, RamClassDialogKeepsALongClassTextTheUserDidNotTouch)
{
    const QString lang = QStringLiteral("sehr locker gelagerte Auffuellung");
    ASSERT_GT(lang.size(), 25);
    lrslegende->lrsfarbe[1].lrstxtleg = lang;
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&OK"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);
    EXPECT_EQ(lrslegende->lrsfarbe[1].lrstxtleg, lang) << "OK silently shortened a text nobody edited";
}

/// Answers the next colour dialog with `rgb` (0xRRGGBB), noting its caption.
void farbe(QString* titel, quint32 rgb)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
        if (titel)
            *titel = f->caption.isEmpty() ? r.title : f->caption;
        f->rgb = rgb;
        return 1;
    });
}

// "ändern" of a class: the colour chosen becomes the class's colour, the
// dialog opens again with it; typed limits of that pass are kept.
TEST_F(Legendenpruefung, RamClassColourChangedThroughItsButton)
{
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    dialog(QStringLiteral("Farbe Rammsondierung"), QString(), [](TemplateDialog& d) {
        const std::vector<int> e = alle(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 15u);
        d.typeText(e[9], QStringLiteral("24")); // lrsbis1 of class 4
        const int knopf = ctl(d, QStringLiteral("ändern"), 2);
        ASSERT_NE(knopf, 0);
        d.click(knopf);
    });
    farbe(nullptr, 0x102030);
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const std::vector<int> e = alle(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 15u);
        EXPECT_EQ(d.text(e[9]).trimmed(), QStringLiteral("24"));
    });
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&OK"));
    befehlausfuehren(2002);
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrsrot, 0x10);
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrsgruen, 0x20);
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrsblau, 0x30);
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrstxtleg, QStringLiteral("locker"));
    EXPECT_EQ(lrslegende->lrsfarbe[4].lrsbis1, 24);
    EXPECT_EQ(lrslegende->lrsfarbefuer(5, true), (rcolor_ext{0x10, 0x20, 0x30}));
}

// The box dialog's controls follow their switches: nothing but the switch
// while the legend is off, the width and height only without "automatisch";
// a value typed into a switched-off edit is not taken.
TEST_F(Legendenpruefung, RamBoxDialogControlsFollowTheirSwitches)
{
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int an = ctl(d, QStringLiteral("DPL-Legende &darstellen"));
        const int kopf = nach(d, QStringLiteral("Überschrift:"));
        const int breite = nach(d, QStringLiteral("Breite:"));
        EXPECT_FALSE(d.isChecked(an));
        EXPECT_FALSE(d.isEnabled(kopf));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Werte"))));
        d.click(an);
        EXPECT_TRUE(d.isEnabled(kopf));
        EXPECT_FALSE(d.isEnabled(breite)) << "the width is computed";
        d.typeText(breite, QStringLiteral("77"));
        d.click(ctl(d, QStringLiteral("automatisch"), 2));
        EXPECT_TRUE(d.isEnabled(nach(d, QStringLiteral("Höhe:"))));
        d.typeText(nach(d, QStringLiteral("Höhe:")), QStringLiteral("55"));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(lrslegende->breiteautomatisch, 5);
    EXPECT_NE(lrslegende->lbreite, 77.0);
    EXPECT_EQ(lrslegende->hoeheautomatisch, 6);
    EXPECT_DOUBLE_EQ(lrslegende->lhoehe, 55.0);
}

// The values file: written with "Speichern" line by line as the class
// table, read back with "Laden"; a foreign and a damaged file are refused
// and the classes stay.
TEST_F(Legendenpruefung, RamValuesFileWrittenReadBackAndRefused)
{
    const QString datei = ordner + QStringLiteral("klassen.vrd_lrs");
    lrslegende->lrsfarbe[3] = {14, 11, QStringLiteral("mitteldicht (S)"), 9, 8, 7};
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Speichern"));
    antwort::dateiwaehlen(datei);
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&Abbruch"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);

    const QStringList z = dateizeilen(datei);
    ASSERT_EQ(z.size(), 31) << s(z.join(QLatin1Char('/')));
    EXPECT_EQ(z[0], QStringLiteral("Werte fuer LRS 01"));
    EXPECT_EQ(z.mid(1, 6), (QStringList{"3", "3", "sehr locker", "255", "0", "0"}));
    EXPECT_EQ(z.mid(13, 6), (QStringList{"14", "11", "mitteldicht (S)", "9", "8", "7"}));

    // Changed classes, then the file loaded back.
    for (int i = 1; i <= 5; ++i)
        lrslegende->lrsfarbe[i] = {50 + i, 60 + i, QStringLiteral("x"), 1, 1, 1};
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const std::vector<int> e = alle(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 15u);
        EXPECT_EQ(d.text(e[6]).trimmed(), QStringLiteral("14")) << "the dialog opens again with the loaded values";
        EXPECT_EQ(d.text(e[8]), QStringLiteral("mitteldicht (S)"));
    });
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);
    EXPECT_EQ(lrslegende->lrsfarbe[1].lrsbis1, 3);
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrstxtleg, QStringLiteral("mitteldicht (S)"));
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrsblau, 7);
    EXPECT_EQ(lrslegende->lrsfarbe[5].lrsbis1, 300);

    // A foreign first line: "Fehler" / "Datei ungeeignet !", nothing changes.
    // A damaged file (a word where a limit stands, then an early end): no
    // class changes either.
    const QString fremd = ordner + QStringLiteral("fremd.vrd_lrs");
    QStringList fz = z;
    fz[0] = QStringLiteral("Werte fuer LRS 02");
    dateischreiben(fremd, fz.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    const QString kaputt = ordner + QStringLiteral("kaputt.vrd_lrs");
    QStringList kz = z.mid(0, 9);
    kz[1] = QStringLiteral("1");
    kz[2] = QStringLiteral("1");
    kz[7] = QStringLiteral("zwoelf");
    dateischreiben(kaputt, kz.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");

    for (const QString& f : {fremd, kaputt}) {
        SCOPED_TRACE(s(f));
        Protokoll p;
        waehlen(QStringLiteral("&Rammsondierungen"));
        dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"));
        dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("Laden"));
        antwort::dateiwaehlen(f);
        // A box may come (the foreign file must have one), then the dialog again.
        irgendwas(p, QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&OK"));
        irgendwas(p, QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&OK"));
        irgendwas(p, QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"));
        befehlausfuehren(2002);
        platform::clearResponders();
        if (f == fremd) {
            ASSERT_FALSE(p.empty());
            EXPECT_EQ(p[0].titel, QStringLiteral("Fehler")) << verlauf(p);
            EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Datei ungeeignet !"))) << verlauf(p);
        }
        EXPECT_EQ(lrslegende->lrsfarbe[1].lrsbis1, 3) << verlauf(p);
        EXPECT_EQ(lrslegende->lrsfarbe[1].lrsbis2, 3);
        EXPECT_EQ(lrslegende->lrsfarbe[2].lrsbis1, 8) << "a half-read file left its first class in place";
        EXPECT_EQ(lrslegende->lrsfarbe[2].lrstxtleg, QStringLiteral("locker"));
        EXPECT_EQ(lrslegende->lrsfarbe[3].lrsbis1, 14);
    }
}

// The box dialog holds sizes within 1..5 mm, width and height above 1 mm
// and the box on the sheet; Abbruch takes nothing and leaves the document
// saved.
TEST_F(Legendenpruefung, RamBoxDialogHoldsItsValuesOnTheSheet)
{
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("DPL-Legende &darstellen")));
        d.click(ctl(d, QStringLiteral("automatisch"), 1));
        d.click(ctl(d, QStringLiteral("automatisch"), 2));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Lagerungsdichte DPL"));
        d.typeText(nach(d, QStringLiteral("links:")), QStringLiteral("-5"));
        d.typeText(nach(d, QStringLiteral("Breite:")), QStringLiteral("0.5"));
        d.typeText(nach(d, QStringLiteral("oben:")), QStringLiteral("99999"));
        d.typeText(nach(d, QStringLiteral("Höhe:")), QStringLiteral("-3"));
        d.typeText(nach(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("0.2"));
        d.typeText(nach(d, QStringLiteral("Schriftgröße Rest [mm]:")), QStringLiteral("9"));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(lrslegende->mitlegende, 5);
    EXPECT_EQ(lrslegende->ueberschrift, QStringLiteral("Lagerungsdichte DPL"));
    EXPECT_EQ(lrslegende->hoeheautomatisch, 6);
    EXPECT_EQ(lrslegende->breiteautomatisch, 6);
    EXPECT_DOUBLE_EQ(lrslegende->links, 0.0);
    EXPECT_DOUBLE_EQ(lrslegende->lbreite, 1.0);
    EXPECT_DOUBLE_EQ(lrslegende->lhoehe, 1.0);
    EXPECT_DOUBLE_EQ(lrslegende->oben, lrslegende->hoeheinmm);
    EXPECT_DOUBLE_EQ(lrslegende->maghoeheueber, 10.0);
    EXPECT_DOUBLE_EQ(lrslegende->maghoeherest, 50.0);
    EXPECT_FALSE(lrslegende->issave());
    EXPECT_FALSE(allesgesichert()) << "a changed legend box asks before the document is closed";

    // The box in the document, read back; then Abbruch over typed values.
    const QByteArray einmal = dokumentbytes();
    EXPECT_TRUE(einmal.contains("LRS-Legende f\xfcr QUOR-Datei\r\nLagerungsdichte DPL\r\n5\r\n"));
    EXPECT_TRUE(einmal.contains("\r\n6  6\r\n")) << "the automatic flags with two blanks";
    lrslegende->mitlegende = 6;
    lrslegende->ueberschrift.clear();
    ASSERT_EQ(lesen(einmal), Leseausgang::Gelesen);
    EXPECT_EQ(lrslegende->mitlegende, 5);
    EXPECT_EQ(lrslegende->ueberschrift, QStringLiteral("Lagerungsdichte DPL"));
    EXPECT_TRUE(lrslegende->issave());
    const QByteArray vorher = dokumentbytes();
    datengesichert = true;
    waehlen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("verworfen"));
        d.click(ctl(d, QStringLiteral("DPL-Legende &darstellen")));
    });
    befehlausfuehren(2002);
    EXPECT_TRUE(dokumentbytes() == vorher);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(lrslegende->issave());
}

// The switches of the probing colours and the ranges in the legend travel
// with the document; a damaged identification line of the legend's block
// hides the legend and leaves the probings and classes of the document.
TEST_F(Legendenpruefung, RamLegendSwitchesTravelAndADamagedBlockHidesOnlyTheLegend)
{
    sondierung();
    lrslegende->mitlegende = 5;
    lrslegende->lrsfarbe[4] = {22, 19, QStringLiteral("dicht (S)"), 1, 2, 3};
    rammsondierungfarbig = 5;
    schlagzahleninlegende = 5;
    keindokument = false;
    const QByteArray b = dokumentbytes();
    rammsondierungfarbig = 6;
    schlagzahleninlegende = 6;
    lrslegende->lrsfarbe[4] = {};
    ASSERT_EQ(lesen(b), Leseausgang::Gelesen);
    EXPECT_EQ(rammsondierungfarbig, 5);
    EXPECT_EQ(schlagzahleninlegende, 5);
    EXPECT_EQ(lrslegende->lrsfarbe[4].lrstxtleg, QStringLiteral("dicht (S)"));
    EXPECT_EQ(lrslegende->mitlegende, 5);

    QStringList z = dokzeilen(b);
    const int k = int(z.indexOf(QString::fromLatin1("LRS-Legende f\xfcr QUOR-Datei")));
    ASSERT_GE(k, 0);
    z[k] = QStringLiteral("LRS-Legende kaputt");
    const QString datei = ordner + QStringLiteral("lrs.kzq");
    dateischreiben(datei, dokbytes(z));

    // The open document differs; a load of the damaged file either keeps it
    // whole with a word, or reads the file with the legend hidden.
    rammsondierungen[1]->bezz = QStringLiteral("DPL offen");
    lrslegende->lrsfarbe[4] = {};
    const QByteArray vorher = dokumentbytes();
    lrslegende->save();
    datengesichert = true;
    const Protokoll p = laden(datei);
    ASSERT_EQ(anzrammsondierungen, 1);
    if (rammsondierungen[1]->bezz == QStringLiteral("DPL offen")) {
        EXPECT_TRUE(gezeigt(p, QStringLiteral("Fehler"))) << verlauf(p);
        EXPECT_TRUE(dokumentbytes() == vorher) << "a refused load changed the open document";
    } else {
        EXPECT_EQ(lrslegende->mitlegende, 6) << "a foreign first line hides the legend";
        EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("DPL 4"));
        EXPECT_EQ(rammsondierungen[1]->sztab[12], 36);
        EXPECT_EQ(lrslegende->lrsfarbe[4].lrstxtleg, QStringLiteral("dicht (S)"));
    }
}

// ---------------------------------------------------------------------------
// Text legend

// The groundwater and sample dialogs behind the text legend's dialog: the
// kind chosen gives the symbol key, hidden rows stay hidden, and all of it
// comes back from the document.
TEST_F(Legendenpruefung, TextLegendSymbolsChosenInTheDialogsComeBackFromTheDocument)
{
    const QString lang(70, QLatin1Char('t'));
    waehlen(QStringLiteral("GW-Symbole, Proben + Freie Te&xte"));
    dialog(QStringLiteral("Legende GW-Symbole"), QStringLiteral("Grundwassers&ymbole"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("&Legende eintragen")));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Zeichen"));
    });
    dialog(QStringLiteral("GW-Symbole"), QStringLiteral("&OK"), [lang](TemplateDialog& d) {
        const std::vector<int> lists = alle(d, DialogControlType::DropDownList);
        const std::vector<int> boxes = alle(d, DialogControlType::CheckBox);
        const std::vector<int> edits = alle(d, DialogControlType::Edit);
        ASSERT_EQ(lists.size(), 5u);
        ASSERT_EQ(boxes.size(), 5u);
        ASSERT_EQ(edits.size(), 15u);
        EXPECT_EQ(d.text(edits[0]), QStringLiteral("2,45"));
        d.typeText(edits[0], QStringLiteral("3,10"));
        d.typeText(edits[1], QStringLiteral("01.02.24"));
        d.typeText(edits[2], lang);
        d.selectItem(lists[0], 4); // "angestiegen"
        d.selectItem(lists[2], 3); // "versickert"
        d.click(boxes[1]);         // row 2 hidden
    });
    dialog(QStringLiteral("Legende GW-Symbole"), QStringLiteral("Probensymbole"));
    dialog(QStringLiteral("Proben-Symbole"), QStringLiteral("&OK"),
           [](TemplateDialog& d) { d.click(ctl(d, QStringLiteral("Kernprobe"))); });
    dialog(QStringLiteral("Legende GW-Symbole"), QStringLiteral("&OK"));
    befehlausfuehren(2002);

    auto pruefen = [&lang](const char* wann) {
        SCOPED_TRACE(wann);
        const ttextlegende& t = *textlegende;
        EXPECT_EQ(t.boollegende, 5);
        EXPECT_EQ(t.ueberschrift, QStringLiteral("Zeichen"));
        EXPECT_EQ(t.gwsymbol[1].art, 5);
        EXPECT_EQ(t.gwsymbol[1].zch, QLatin1Char('P'));
        EXPECT_EQ(t.gwsymbol[1].txttiefe, QStringLiteral("3,10"));
        EXPECT_EQ(t.gwsymbol[1].txtdatum, QStringLiteral("01.02.24"));
        EXPECT_TRUE(lang.startsWith(t.gwsymbol[1].txttext));
        EXPECT_GE(t.gwsymbol[1].txttext.size(), 60);
        EXPECT_EQ(t.gwsymbol[2].darstellen, 6);
        EXPECT_EQ(t.gwsymbol[3].art, 4);
        EXPECT_EQ(t.gwsymbol[3].zch, QLatin1Char('Q'));
        EXPECT_EQ(t.gwsymbol[4].zch, QLatin1Char('Q')) << "an untouched row keeps its kind";
        EXPECT_EQ(t.probensymbol[1].darstellen, 6);
        EXPECT_EQ(t.probensymbol[2].darstellen, 5);
        EXPECT_EQ(t.probensymbol[2].zch, QLatin1Char('r'));
        EXPECT_EQ(t.probensymbol[3].zch, QLatin1Char('o'));
    };
    pruefen("after the dialog");
    EXPECT_FALSE(datengesichert);

    const QByteArray einmal = dokumentbytes();
    textlegende->null();
    ASSERT_EQ(lesen(einmal), Leseausgang::Gelesen);
    pruefen("after reading the document");
    EXPECT_TRUE(dokumentbytes() == einmal) << "write, read, write gives the same bytes";
}

// A word in an entry's first line leaves that field and reads the others;
// the rest of the document is read.
TEST_F(Legendenpruefung, TextLegendEntryLineWithAWordReadsTheOtherFields)
{
    sondierung();
    textlegende->boollegende = 5;
    textlegende->gwsymbol[1].darstellen = 6;
    textlegende->probensymbol[1].darstellen = 5;
    textlegende->gwsymbol[1].txttext = QStringLiteral("Wasserstand");
    textmemo->zeilen = {QStringLiteral("frei 1"), QStringLiteral("frei 2")};
    keindokument = false;
    QStringList z = dokzeilen(dokumentbytes());
    const int k = int(z.indexOf(QStringLiteral("Wasserstand")));
    ASSERT_GE(k, 3);
    const QString zeilea = z[k - 3];
    ASSERT_TRUE(zeilea.startsWith(QStringLiteral("6 2"))) << s(zeilea);
    ASSERT_TRUE(zeilea.contains(u'#')) << s(zeilea);
    z[k - 3] = QStringLiteral("6 zwei") + zeilea.mid(3);
    textmemo->zeilen.clear();
    ASSERT_EQ(lesen(dokbytes(z)), Leseausgang::Gelesen);
    EXPECT_EQ(textlegende->gwsymbol[1].darstellen, 6);
    EXPECT_EQ(textlegende->gwsymbol[1].art, 2) << "the word leaves the kind as it was";
    EXPECT_EQ(textlegende->probensymbol[1].darstellen, 5) << "the sample part is still read";
    EXPECT_EQ(textlegende->gwsymbol[1].txttext, QStringLiteral("Wasserstand"));
    EXPECT_EQ(textmemo->zeilen, (QStringList{QStringLiteral("frei 1"), QStringLiteral("frei 2")}));
    EXPECT_EQ(anzrammsondierungen, 1);
}

// A document whose free-text count is damaged cannot be read: the user is
// told, and the open document stays whole.
TEST_F(Legendenpruefung, TextLegendDamagedFreeTextCountLeavesTheOpenDocumentWhole)
{
    textlegende->boollegende = 5;
    textmemo->zeilen = {QStringLiteral("Zeile eins"), QStringLiteral("Zeile zwei")};
    keindokument = false;
    const QByteArray gut = dokumentbytes();
    QStringList z = dokzeilen(gut);
    const int k = int(z.indexOf(QStringLiteral("Zeile eins")));
    ASSERT_GE(k, 1);
    ASSERT_EQ(z[k - 1], QStringLiteral("2"));
    z[k - 1] = QStringLiteral("zwei");
    const QString datei = ordner + QStringLiteral("kaputt.kzq");
    dateischreiben(datei, dokbytes(z));

    // The open document: another one with its own text legend.
    textlegende->ueberschrift = QStringLiteral("offen");
    textmemo->zeilen = {QStringLiteral("bleibt")};
    sondierung();
    const QByteArray vorher = dokumentbytes();
    lrslegende->save();
    datengesichert = true;
    const Protokoll p = laden(datei);
    EXPECT_FALSE(p.empty());
    bool meldung = false;
    for (const Gezeigt& g : p)
        meldung = meldung || (g.art != platform::ModalKind::FileDialog && g.titel == QStringLiteral("Fehler"));
    EXPECT_TRUE(meldung) << "nothing told the user " << verlauf(p);
    EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("offen")) << verlauf(p);
    EXPECT_EQ(textmemo->zeilen, QStringList{QStringLiteral("bleibt")});
    EXPECT_EQ(anzrammsondierungen, 1);
    EXPECT_TRUE(dokumentbytes() == vorher) << "the open document was changed by a load that failed";
}

// A legend file that breaks off or holds a word where a number stands is
// not half read: the legend stays as it was.
TEST_F(Legendenpruefung, TextLegendDamagedLegendFileLeavesTheLegend)
{
    const QString gut = ordner + QStringLiteral("gut.txtl_vrd");
    textlegende->ueberschrift = QStringLiteral("Zeichen");
    textlegende->gwsymbol[1].txttext = QStringLiteral("aus der Datei");
    textmemo->zeilen = {QStringLiteral("eins"), QStringLiteral("zwei")};
    antwort::dateiwaehlen(gut);
    textlegende->dateispeichern();
    const QStringList z = dateizeilen(gut);
    ASSERT_GT(z.size(), 12);
    ASSERT_EQ(z[0], QStringLiteral("QUOR txtlegende_01"));

    QStringList wort = z;
    wort[3] = QStringLiteral("gross"); // imag_text
    QStringList kurz = z.mid(0, 12);
    QStringList anzahl = z;
    anzahl[anzahl.size() - 3] = QStringLiteral("zwei"); // number of free lines
    ASSERT_EQ(z[z.size() - 3], QStringLiteral("2"));
    int nr = 0;
    for (const QStringList& inhalt : {wort, kurz, anzahl}) {
        SCOPED_TRACE(nr);
        const QString datei = ordner + QStringLiteral("kaputt%1.txtl_vrd").arg(++nr);
        dateischreiben(datei, inhalt.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        textlegende->null();
        textlegende->ueberschrift = QStringLiteral("offen");
        textlegende->gwsymbol[1].txttext = QStringLiteral("bleibt");
        textmemo->zeilen = {QStringLiteral("bleibt")};
        const QStringList vorher = textlegende->save();
        Protokoll p;
        waehlen(QStringLiteral("GW-Symbole, Proben + Freie Te&xte"));
        dialog(QStringLiteral("Legende GW-Symbole"), QStringLiteral("Laden"),
               [](TemplateDialog& d) { d.click(ctl(d, QStringLiteral("&Legende eintragen"))); });
        antwort::dateiwaehlen(datei);
        irgendwas(p, QStringLiteral("Legende GW-Symbole"), QStringLiteral("&Abbruch"));
        irgendwas(p, QStringLiteral("Legende GW-Symbole"), QStringLiteral("&Abbruch"));
        befehlausfuehren(2002);
        platform::clearResponders();
        EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("offen")) << verlauf(p);
        EXPECT_EQ(textlegende->gwsymbol[1].txttext, QStringLiteral("bleibt"));
        EXPECT_EQ(textmemo->zeilen, QStringList{QStringLiteral("bleibt")});
        EXPECT_EQ(textlegende->save(), vorher) << "a damaged legend file was half read";
    }
}

// ---------------------------------------------------------------------------
// General legend

TEST_F(Legendenpruefung, GeneralLegendDialogValuesReachTheLegendAndTheDocument)
{
    waehlen(QStringLiteral("A&llgemein (Dateiname)"));
    dialog(QStringLiteral("Allgemein (Werte in mm)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("Legende \"Allgemein\" darstellen")));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Projekt 12"));
        d.typeText(nach(d, QStringLiteral("x-Wert:")), QStringLiteral("120.5"));
        d.typeText(nach(d, QStringLiteral("y-Wert:")), QStringLiteral("33"));
        d.typeText(nach(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("4.5"));
        d.click(ctl(d, QStringLiteral("&Mit Rahmen")));
        const std::vector<int> l = alle(d, DialogControlType::DropDownList);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(d.itemCount(l[0]), 3);
        EXPECT_EQ(d.itemCount(l[1]), 4);
        EXPECT_EQ(d.currentIndex(l[0]), 1) << "the file name in short form is the default";
        d.selectItem(l[0], 2);
        d.selectItem(l[1], 3);
    });
    befehlausfuehren(2002);
    const tallgemeinlegende& a = *allgemeinlegende;
    auto pruefen = [&a](const char* wann) {
        SCOPED_TRACE(wann);
        EXPECT_EQ(a.boollegende, 5);
        EXPECT_EQ(a.ueberschrift.trimmed(), QStringLiteral("Projekt 12"));
        EXPECT_DOUBLE_EQ(a.xleg, 120.5);
        EXPECT_DOUBLE_EQ(a.yleg, 33.0);
        EXPECT_DOUBLE_EQ(a.imag_leg, 45.0);
        EXPECT_EQ(a.mitrahmen, 6);
        EXPECT_EQ(a.mitdateinamen, 2);
        EXPECT_EQ(a.mitdatumuhrzeit, 3);
    };
    pruefen("after the dialog");
    EXPECT_FALSE(a.gesichert);
    EXPECT_FALSE(datengesichert);

    const QByteArray b = dokumentbytes();
    EXPECT_TRUE(b.contains("\r\n3\t255\t255\t255\t\r\n")) << "date, time and the white background";
    allgemeinlegende->null();
    ASSERT_EQ(lesen(b), Leseausgang::Gelesen);
    pruefen("after reading the document");

    // A word in the colour fields keeps that colour, the others are read.
    QStringList z = dokzeilen(b);
    const int k = int(z.indexOf(QStringLiteral("3\t255\t255\t255\t")));
    ASSERT_GE(k, 0);
    z[k] = QStringLiteral("2\trot\t10\t20\t");
    ASSERT_EQ(lesen(dokbytes(z)), Leseausgang::Gelesen);
    EXPECT_EQ(allgemeinlegende->mitdatumuhrzeit, 2);
    EXPECT_EQ(allgemeinlegende->myrgb, (rcolor_ext{255, 10, 20}));
}

// "Hintergrundfarbe" takes what was typed before it, asks for the colour
// "Hintergrund" and opens the dialog again.
TEST_F(Legendenpruefung, GeneralLegendBackgroundColour)
{
    QString titel;
    waehlen(QStringLiteral("A&llgemein (Dateiname)"));
    dialog(QStringLiteral("Allgemein (Werte in mm)"), QStringLiteral("Hintergrundfarbe"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("Legende \"Allgemein\" darstellen")));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Farbig"));
    });
    farbe(&titel, 0xF0E0D0);
    dialog(QStringLiteral("Allgemein (Werte in mm)"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Überschrift:"))).trimmed(), QStringLiteral("Farbig"));
    });
    befehlausfuehren(2002);
    EXPECT_TRUE(titel.contains(QStringLiteral("Hintergrund"))) << s(titel);
    EXPECT_EQ(allgemeinlegende->myrgb, (rcolor_ext{0xF0, 0xE0, 0xD0}));
    EXPECT_EQ(allgemeinlegende->ueberschrift.trimmed(), QStringLiteral("Farbig"));
    EXPECT_EQ(allgemeinlegende->boollegende, 5);
    EXPECT_FALSE(datengesichert);
}

// A position the user mistypes is refused with a word and the dialog stays
// open; nothing of it reaches the legend.
TEST_F(Legendenpruefung, MistypedPositionsAreRefusedWithAWord)
{
    struct Fall {
        const char* knopf;
        const char* titel;
        const char* schalter;
        const char* feld;
    };
    const Fall faelle[] = {
        {"A&llgemein (Dateiname)", "Allgemein (Werte in mm)", "Legende \"Allgemein\" darstellen", "x-Wert:"},
        {"&Rammsondierungen", "Legende DPL", "DPL-Legende &darstellen", "links:"},
        {"&Bodenarten und Konsistenzen", "Legende Bodenarten und Konsistenzen", nullptr, "links:"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        const QByteArray vorher = dokumentbytes();
        bool offen = false;
        Protokoll p;
        waehlen(QString::fromUtf8(f.knopf));
        platform::queueResponder([&](platform::ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            if (f.schalter && !d.isChecked(ctl(d, QString::fromUtf8(f.schalter))))
                d.click(ctl(d, QString::fromUtf8(f.schalter)));
            d.typeText(nach(d, QString::fromUtf8(f.feld)), QStringLiteral("zwölf"));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
            offen = !d.isEnded();
            if (offen)
                d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
            return 0;
        });
        irgendwas(p, QString(), QStringLiteral("OK"));
        befehlausfuehren(2002);
        platform::clearResponders();
        EXPECT_TRUE(offen) << "OK closed the dialog over a number it cannot read " << verlauf(p);
        EXPECT_FALSE(p.empty()) << "nothing told the user";
        EXPECT_TRUE(dokumentbytes() == vorher);
    }
}

TEST_F(Legendenpruefung, GeneralLegendAbbruchTakesNothing)
{
    const QByteArray vorher = dokumentbytes();
    waehlen(QStringLiteral("A&llgemein (Dateiname)"));
    dialog(QStringLiteral("Allgemein (Werte in mm)"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("Legende \"Allgemein\" darstellen")));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("verworfen"));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(allgemeinlegende->boollegende, 6);
    EXPECT_TRUE(allgemeinlegende->ueberschrift.trimmed().isEmpty());
    EXPECT_TRUE(allgemeinlegende->gesichert);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// ---------------------------------------------------------------------------
// Soil and consistency legend

namespace
{

/// The abbreviation table holds these entries (code, long text) while it lives.
class Kuerzel
{
  public:
    explicit Kuerzel(std::initializer_list<std::pair<int, const char*>> eintraege) : m_alt(anzkuerzel)
    {
        int m = 0;
        for (const auto& [code, lang] : eintraege) {
            rkurz& k = kurztabelle[++m - kKuerzelMin];
            k = rkurz{};
            k.code = code;
            k.sl = QString::fromUtf8(lang);
            k.sku = QStringLiteral("K%1").arg(code);
            k.sk = k.sku;
        }
        anzkuerzel = m;
    }
    ~Kuerzel() { anzkuerzel = m_alt; }

  private:
    int m_alt;
};

/// A profile in slot nr with layers of these codes (slots 1..4), described by abbreviations.
void bodenprofil(int nr, std::initializer_list<std::array<int, 4>> lagen)
{
    ASSERT_TRUE(erzeugerks(nr));
    anzbohrprofile = std::max(anzbohrprofile, nr);
    rks& p = *bohrprofile[nr];
    ASSERT_TRUE(reserviereschichten(p, int(lagen.size())));
    p.schct = int(lagen.size());
    p.xpos = float(5 * nr);
    p.myhoehe = 100;
    int i = 0;
    for (const auto& codes : lagen) {
        lag& s = p.lage(++i);
        s.tiefe = float(i);
        for (int k = 0; k < 4; ++k)
            s.bodart[k + 1] = codes[size_t(k)];
        p.sepdat->setzemitsepkurz(i, NEIN);
    }
}

} // namespace

// The consistency and soil-type dialogs behind the legend dialog hold their
// values at the limits the legend draws with.
TEST_F(Legendenpruefung, SoilLegendSubDialogsHoldTheirLimits)
{
    waehlen(QStringLiteral("&Bodenarten und Konsistenzen"));
    dialog(QStringLiteral("Legende Bodenarten und Konsistenzen"), QStringLiteral("&Konsistenzen"));
    dialog(QStringLiteral("Legende Konsistenzen / Lagerungsdichten"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int alle = ctl(d, QStringLiteral("alle &Konsistenzen"));
        const int vorh = ctl(d, QStringLiteral("nur &vorhandene Konsistenzen"));
        EXPECT_TRUE(d.isChecked(alle));
        d.click(vorh);
        EXPECT_FALSE(d.isChecked(alle)) << "the two boxes of a group exclude each other";
        d.click(ctl(d, QStringLiteral("alle &Lagerungsdichten")));
        d.typeText(nach(d, QStringLiteral("Höhe Signatur [mm]:")), QStringLiteral("3"));
    });
    dialog(QStringLiteral("Legende Bodenarten und Konsistenzen"), QStringLiteral("&Bodenarten"));
    dialog(QStringLiteral("Legende Bodenarten"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Anzahl Säulen übereinander:")), QStringLiteral("0"));
        d.typeText(nach(d, QStringLiteral("Säulenbreite [mm]:")), QStringLiteral("0.5"));
        d.typeText(nach(d, QStringLiteral("Säulenhöhe [mm]:")), QStringLiteral("3"));
        d.click(ctl(d, QStringLiteral("&Nebenbodenarten")));
    });
    dialog(QStringLiteral("Legende Bodenarten und Konsistenzen"), QStringLiteral("&OK"));
    befehlausfuehren(2002);
    const tbodkonlegende& b = *bodkonlegende;
    EXPECT_EQ(b.mitallekon, 6);
    EXPECT_EQ(b.mitvorhkon, 5);
    EXPECT_EQ(b.mitallelag, 5);
    EXPECT_DOUBLE_EQ(b.konhoehe, 7.0);
    EXPECT_EQ(b.anzsaeulen, 1);
    EXPECT_DOUBLE_EQ(b.saubreite, 1.0);
    EXPECT_DOUBLE_EQ(b.sauhoehe, 7.0);
    EXPECT_EQ(b.mitvorhnebbod, 5);
    EXPECT_FALSE(b.issave());

    // Abbruch in both sub-dialogs and in the legend dialog: nothing more changes.
    const QByteArray vorher = dokumentbytes();
    waehlen(QStringLiteral("&Bodenarten und Konsistenzen"));
    dialog(QStringLiteral("Legende Bodenarten und Konsistenzen"), QStringLiteral("&Konsistenzen"));
    dialog(QStringLiteral("Legende Konsistenzen / Lagerungsdichten"), QStringLiteral("&Abbruch"),
           [](TemplateDialog& d) {
               d.click(ctl(d, QStringLiteral("alle &Konsistenzen")));
               d.typeText(nach(d, QStringLiteral("Höhe Signatur [mm]:")), QStringLiteral("12"));
           });
    dialog(QStringLiteral("Legende Bodenarten und Konsistenzen"), QStringLiteral("&Bodenarten"));
    dialog(QStringLiteral("Legende Bodenarten"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Anzahl Säulen übereinander:")), QStringLiteral("4"));
    });
    dialog(QStringLiteral("Legende Bodenarten und Konsistenzen"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// What the legend lists for the profiles of the document, seen from the
// size it takes and the last column it drew: each code once, secondary soils
// only when asked for, in the order of the sort switch.
TEST_F(Legendenpruefung, SoilLegendListsTheSoilsOfTheDocumentOnce)
{
    const Kuerzel tabelle({{30, "Sand"}, {10, "Ton"}, {20, "Schluff"}, {40, "Kies"}, {45, "kiesig"}});
    const std::vector<int> c{30, 10, 20, 40};
    bodenprofil(1, {{c[0], 0, c[3], 0}, {c[1], 0, 0, 0}});
    bodenprofil(2, {{c[1], 0, 0, 0}, {c[2], 0, 0, 0}, {c[0], 0, 0, 0}});
    keindokument = false;
    tbodkonlegende& b = *bodkonlegende;
    b.mitlegende = 5;
    b.mitallekon = 6; // no consistencies: the height shows the soil rows alone
    b.mitvorhkon = 6;
    b.mitvorhhptbod = 5;
    b.mitvorhnebbod = 6;
    b.hoeheauto = 5;
    bodenaufsteigendsortieren = 5;
    const int kleinster = *std::min_element(c.begin(), c.begin() + 3);
    const int groesster = *std::max_element(c.begin(), c.begin() + 3);

    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_NEAR(b.lhoehe, 3 * 7.0 * 1.3 + 15, 1e-9) << "three soils, each once";
    EXPECT_EQ(b.eigen->lage(1).bodart[1], kleinster) << "abbreviation entries stand in descending code order";

    b.mitvorhnebbod = 5;
    bodenaufsteigendsortieren = 6;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_NEAR(b.lhoehe, 4 * 7.0 * 1.3 + 15, 1e-9) << "the secondary soil of slot 3 joins";
    bohrprofile[1]->lage(2).bodart[3] = 45;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_NEAR(b.lhoehe, 5 * 7.0 * 1.3 + 15, 1e-9) << "with secondary soils on, a lower-case text is listed";
    b.mitvorhnebbod = 6;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_NEAR(b.lhoehe, 3 * 7.0 * 1.3 + 15, 1e-9) << "slot 3 is not read without secondary soils";
    b.mitvorhnebbod = 5;
    bohrprofile[1]->lage(2).bodart[3] = 0;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_EQ(b.eigen->lage(1).bodart[1], std::max(groesster, c[3]));

    // Three rows per legend column: the height keeps to three rows, the width grows.
    const double breit1 = b.lbreite;
    b.anzsaeulen = 3;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_NEAR(b.lhoehe, 3 * 7.0 * 1.3 + 15, 1e-9);
    EXPECT_GT(b.lbreite, breit1);

    // The consistencies of the profiles: codes 4 and 34 give two entries of 7 mm.
    bohrprofile[2]->konct = 2;
    bohrprofile[2]->kon[1] = {0, 1, 4};
    bohrprofile[2]->kon[2] = {1, 2, 34};
    b.mitvorhkon = 5;
    b.konhoehe = 30;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_NEAR(b.lhoehe, 2 * 30.0 + 15, 1e-9);
}

// A damaged identification line of the legend's block in a document: the
// load is either refused with a word and the open document kept, or the
// legend is hidden and every other object of the file is there.
TEST_F(Legendenpruefung, SoilLegendDamagedBlockInADocumentLosesNothingElse)
{
    sondierung();
    textlegende->boollegende = 5;
    textlegende->ueberschrift = QStringLiteral("aus der Datei");
    bodkonlegende->ueberschrift = QStringLiteral("Bodenarten");
    keindokument = false;
    QStringList z = dokzeilen(dokumentbytes());
    const int k = int(z.indexOf(QString::fromLatin1("Legende f\xfcr QUOR-Datei")));
    ASSERT_GE(k, 0);
    z[k] = QStringLiteral("Legende zerstoert");
    const QString datei = ordner + QStringLiteral("boden.kzq");
    dateischreiben(datei, dokbytes(z));

    textlegende->ueberschrift = QStringLiteral("offen");
    rammsondierungen[1]->bezz = QStringLiteral("DPL offen");
    bodkonlegende->mitlegende = 5;
    const QByteArray vorher = dokumentbytes();
    bodkonlegende->gesichert = true;
    lrslegende->save();
    datengesichert = true;
    const Protokoll p = laden(datei);
    if (textlegende->ueberschrift == QStringLiteral("offen")) {
        EXPECT_TRUE(gezeigt(p, QStringLiteral("Fehler"))) << verlauf(p);
        EXPECT_TRUE(dokumentbytes() == vorher) << "a refused load changed the open document";
    } else {
        EXPECT_EQ(bodkonlegende->mitlegende, 6) << verlauf(p);
        EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("aus der Datei"));
        EXPECT_EQ(textlegende->boollegende, 5);
        ASSERT_EQ(anzrammsondierungen, 1);
        EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("DPL 4"));
    }
}

// OK in a legend dialog that the user did not change leaves the legend as
// it was: its heading, its texts and the size of its box on the sheet.
TEST_F(Legendenpruefung, UntouchedDialogsLeaveHeadingsTextsAndBoxes)
{
    const QString lang = QStringLiteral("Bohrung abgeteuft im Auftrag der Gemeinde, Baugrunderkundung Los 3, "
                                        "Abschnitt Nord-West, Stand Mai 2024, Bearbeitung durch das Ingenieurbuero");
    ASSERT_GT(lang.size(), 120);
    allgemeinlegende->boollegende = 5;
    allgemeinlegende->ueberschrift = QStringLiteral("Projekt");
    bodkonlegende->ueberschrift = QStringLiteral("Legende");
    textlegende->boollegende = 5;
    textlegende->gwsymbol[3].txttext = lang.left(80);
    keindokument = false;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const double rechts = allgemeinlegende->xrlegende;
    const double breite = bodkonlegende->lbreite;
    ASSERT_GT(rechts, allgemeinlegende->xllegende);

    waehlen(QStringLiteral("A&llgemein (Dateiname)"));
    dialog(QStringLiteral("Allgemein (Werte in mm)"), QStringLiteral("&OK"));
    befehlausfuehren(2002);
    waehlen(QStringLiteral("&Bodenarten und Konsistenzen"));
    dialog(QStringLiteral("Legende Bodenarten und Konsistenzen"), QStringLiteral("&OK"));
    befehlausfuehren(2002);
    waehlen(QStringLiteral("GW-Symbole, Proben + Freie Te&xte"));
    dialog(QStringLiteral("Legende GW-Symbole"), QStringLiteral("Grundwassers&ymbole"));
    dialog(QStringLiteral("GW-Symbole"), QStringLiteral("&OK"));
    dialog(QStringLiteral("Legende GW-Symbole"), QStringLiteral("&OK"));
    befehlausfuehren(2002);

    EXPECT_EQ(allgemeinlegende->ueberschrift, QStringLiteral("Projekt"));
    EXPECT_EQ(bodkonlegende->ueberschrift, QStringLiteral("Legende"));
    EXPECT_EQ(textlegende->gwsymbol[3].txttext, lang.left(80)) << "OK cut a text nobody edited";
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_DOUBLE_EQ(allgemeinlegende->xrlegende, rechts) << "the frame grew by pressing OK";
    EXPECT_DOUBLE_EQ(bodkonlegende->lbreite, breite) << "the box grew by pressing OK";

    // A heading longer than the edit holds stays whole.
    allgemeinlegende->ueberschrift = lang;
    waehlen(QStringLiteral("A&llgemein (Dateiname)"));
    dialog(QStringLiteral("Allgemein (Werte in mm)"), QStringLiteral("&OK"));
    befehlausfuehren(2002);
    EXPECT_EQ(allgemeinlegende->ueberschrift, lang) << "OK cut a heading nobody edited";
}

// The legends of the settings file: what the program starts with comes back
// as it was written, the free lines and the user's soil list included.
TEST_F(Legendenpruefung, LegendsTravelThroughTheSettingsFile)
{
    const QString datei = ordner + QStringLiteral("legenden.alg");
    textlegende->boollegende = 5;
    textlegende->ueberschrift = QStringLiteral("Zeichen");
    textlegende->anzzeilen = 7;
    textlegende->gwsymbol[2] = {6, 4, QStringLiteral("1,20"), QStringLiteral("02.03.24"), QStringLiteral("versickert"),
                                QLatin1Char('Q')};
    textlegende->probensymbol[3].darstellen = 5;
    textmemo->zeilen = {QStringLiteral("erste Zeile"), QString(), QStringLiteral("  dritte")};
    allgemeinlegende->boollegende = 5;
    allgemeinlegende->ueberschrift = QStringLiteral("Projekt 7");
    allgemeinlegende->mitdatumuhrzeit = 1;
    allgemeinlegende->myrgb = {250, 240, 230};
    bodkonlegende->ueberschrift = QStringLiteral("Bodenarten");
    bodkonlegende->anzsaeulen = 4;
    bodkonlegende->mitallelag = 5;
    Bodenlegende->aktliststr = {QStringLiteral("U (Schluff)")};
    Bodenlegende->aktlistcode = {QStringLiteral("20")};
    lrslegende->ueberschrift = QStringLiteral("Lagerung");
    ASSERT_TRUE(einstellungenschreiben(datei).isEmpty());

    const QStringList text = textlegende->save();
    const QStringList allgemein = allgemeinlegende->blockzeilen();
    textlegende->null();
    textmemo->zeilen.clear();
    allgemeinlegende->null();
    bodkonlegende->ueberschrift.clear();
    bodkonlegende->anzsaeulen = 7;
    bodkonlegende->mitallelag = 6;
    Bodenlegende->standard();
    lrslegende->ueberschrift.clear();

    TextFileReader r;
    ASSERT_TRUE(r.open(datei));
    const int version = einstellungsversion(r.readLine());
    ASSERT_GT(version, 0);
    einstellungenlesen(r, version);
    EXPECT_FALSE(r.hasError()) << s(r.errorString());
    EXPECT_EQ(textlegende->save(), text);
    EXPECT_EQ(textmemo->zeilen, (QStringList{QStringLiteral("erste Zeile"), QString(), QStringLiteral("  dritte")}));
    EXPECT_EQ(textlegende->gwsymbol[2].zch, QLatin1Char('Q'));
    EXPECT_EQ(textlegende->probensymbol[3].darstellen, 5);
    EXPECT_EQ(allgemeinlegende->blockzeilen(), allgemein);
    EXPECT_EQ(allgemeinlegende->myrgb, (rcolor_ext{250, 240, 230}));
    EXPECT_EQ(bodkonlegende->ueberschrift, QStringLiteral("Bodenarten"));
    EXPECT_EQ(bodkonlegende->anzsaeulen, 4);
    EXPECT_EQ(bodkonlegende->mitallelag, 5);
    EXPECT_EQ(Bodenlegende->aktliststr, QStringList{QStringLiteral("U (Schluff)")});
    EXPECT_EQ(Bodenlegende->getaktlistcode(1), 20);
    EXPECT_EQ(lrslegende->ueberschrift, QStringLiteral("Lagerung"));
}

// Legend texts saved with the save command and loaded back: what the
// document file can hold comes back as typed; what it cannot hold either
// comes back too or the save says so.
TEST_F(Legendenpruefung, LegendTextsComeBackFromASavedDocumentOrTheSaveSaysSo)
{
    const QString deutsch = QStringLiteral("Grundwasser ä ö ü ß Ä ° µ ² €");
    const QString fremd = QStringLiteral("Δ-Wert ≈ 2 m → Ω");
    textlegende->boollegende = 5;
    textlegende->gwsymbol[1].txttext = deutsch;
    textlegende->gwsymbol[2].txttext = fremd;
    textmemo->zeilen = {deutsch, fremd, QStringLiteral("#"), QStringLiteral("5")};
    allgemeinlegende->boollegende = 5;
    allgemeinlegende->ueberschrift = deutsch;
    bodkonlegende->ueberschrift = fremd;
    lrslegende->lrsfarbe[2].lrstxtleg = QStringLiteral("locker (Bodenklasse Ü)");
    lrslegende->ueberschrift = fremd;
    sondierung();
    keindokument = false;

    const QString datei = ordner + QStringLiteral("texte.kzq");
    Protokoll beimsichern;
    for (int i = 0; i < 6; ++i)
        irgendwas(beimsichern, QString(), QString(), datei);
    befehlausfuehren(104);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(beimsichern);
    int worte = 0;
    for (const Gezeigt& g : beimsichern)
        worte += g.art != platform::ModalKind::FileDialog;

    befehlausfuehren(101);
    datengesichert = true;
    const Protokoll p = laden(datei);
    ASSERT_EQ(anzrammsondierungen, 1) << verlauf(p);
    EXPECT_EQ(textlegende->gwsymbol[1].txttext, deutsch);
    EXPECT_EQ(allgemeinlegende->ueberschrift, deutsch);
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrstxtleg, QStringLiteral("locker (Bodenklasse Ü)"));
    ASSERT_EQ(textmemo->zeilen.size(), 4);
    EXPECT_EQ(textmemo->zeilen[0], deutsch);
    EXPECT_EQ(textmemo->zeilen[2], QStringLiteral("#"));
    EXPECT_EQ(textmemo->zeilen[3], QStringLiteral("5"));
    for (const QString& zurueck : {textlegende->gwsymbol[2].txttext, textmemo->zeilen[1], bodkonlegende->ueberschrift,
                                   lrslegende->ueberschrift})
        EXPECT_TRUE(zurueck == fremd || worte > 0)
            << "came back as \"" << s(zurueck) << "\" and nothing was said: " << verlauf(beimsichern);
}

// Counts and steps that only the dialogs keep positive can come in with a
// document. A document holding zero or negative ones is read and drawn
// without the program dying or hanging.
TEST_F(Legendenpruefung, DocumentWithZeroOrNegativeStepsIsDrawnWithoutHarm)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Fall {
        const char* name;
        std::function<void()> setzen;
    };
    const std::vector<Fall> faelle{
        {"soil legend: 0 rows per column", [] { bodkonlegende->anzsaeulen = 0; }},
        {"soil legend: -3 rows per column", [] { bodkonlegende->anzsaeulen = -3; }},
        {"soil legend: column and entry heights 0",
         [] { bodkonlegende->sauhoehe = bodkonlegende->konhoehe = bodkonlegende->saubreite = 0; }},
        {"text legend: 0 lines per column", [] { textlegende->anzzeilen = 0; }},
        {"text legend: -2 lines per column", [] { textlegende->anzzeilen = -2; }},
        {"general legend: 0 lines per column", [] { allgemeinlegende->anzzeilen = 0; }},
        {"probing: maximum, grid steps and table rows 0",
         [] {
             lrs& q = *rammsondierungen[1];
             q.szmax = 0;
             q.schlagdelta = 0;
             q.tiefedelta = 0;
             q.anzzeilentabelle = 0;
         }},
        {"probing: negative grid steps and table rows",
         [] {
             lrs& q = *rammsondierungen[1];
             q.schlagdelta = -10;
             q.tiefedelta = -1;
             q.anzzeilentabelle = -5;
             q.szmax = -40;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto lauf = [this, &f] {
            alarm(60); // a hang ends the child with SIGALRM
            const Kuerzel tabelle({{30, "Sand"}, {10, "Ton"}, {20, "Schluff"}});
            bodenprofil(1, {{10, 0, 0, 0}, {20, 0, 0, 0}, {30, 0, 0, 0}});
            sondierung();
            rammsondierungen[1]->mittabelle = 5;
            bodkonlegende->mitlegende = 5;
            bodkonlegende->mitvorhhptbod = 5;
            textlegende->boollegende = 5;
            textmemo->zeilen = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
            allgemeinlegende->boollegende = 5;
            allgemeinlegende->ueberschrift = QStringLiteral("Kopf");
            lrslegende->mitlegende = 5;
            keindokument = false;
            f.setzen();
            const QByteArray b = dokumentbytes();
            const Leseausgang a = lesen(b);
            hclientfenster->invalidate();
            hclientfenster->paintPending();
            std::fprintf(stderr, "read %d, drawn\n", int(a));
            std::_Exit(0);
        };
        EXPECT_EXIT(lauf(),
            ::testing::ExitedWithCode(0), "");
    }
}

// ---------------------------------------------------------------------------
// Soil-type legend form

// The legend list is put in order by dragging inside it, and emptied
// entry by entry with the Delete key and the waste bin; "Alles Löschen"
// asks first; only OK stores the list.
TEST_F(Legendenpruefung, SoilTypeFormReordersAndRemoves)
{
    ASSERT_TRUE(Bodenlegende);
    const QStringList drei{QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)"), QStringLiteral("U (Schluff)")};
    Bodenlegende->aktliststr = drei;
    Bodenlegende->aktlistcode = {QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("20")};
    QStringList nachziehen, nachloeschen;
    int nachabbruch = -1;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        auto liste = [&d] {
            QStringList l;
            for (int i = 0; i < d.itemCount(idBlLegendenwerte); ++i)
                l << d.itemText(idBlLegendenwerte, i);
            return l;
        };
        EXPECT_EQ(liste(), drei);
        // The first entry dropped far below the last: it becomes the last.
        EXPECT_TRUE(d.dragItem(idBlLegendenwerte, 0, idBlLegendenwerte, 13 * 20));
        nachziehen = liste();
        // Delete on the selected entry, then the waste bin.
        d.selectItem(idBlLegendenwerte, 0);
        d.pressKey(idBlLegendenwerte, 46);
        EXPECT_TRUE(d.dragItem(idBlLegendenwerte, 1, idBlPapierkorb, 0));
        nachloeschen = liste();
        d.click(idBlLoeschen); // answered with Cancel
        nachabbruch = d.itemCount(idBlLegendenwerte);
        d.click(idBlOK);
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox) << s(r.title);
        EXPECT_TRUE(r.text.contains(QStringLiteral("Alles löschen ?"))) << s(r.text);
        return 2; // Cancel
    });
    Bodenlegende->zeigen();
    EXPECT_EQ(nachziehen, (QStringList{drei[1], drei[2], drei[0]}));
    EXPECT_EQ(nachloeschen, QStringList{drei[2]});
    EXPECT_EQ(nachabbruch, 1) << "Cancel in the question kept the list";
    EXPECT_EQ(Bodenlegende->aktliststr, QStringList{drei[2]});
    EXPECT_EQ(Bodenlegende->getaktlistcode(1), 20) << "the code went with its entry";
}

// Appending a document adds its objects; the user's own soil-type list of
// the open document is not lost on the way.
TEST_F(Legendenpruefung, SoilTypeListOfTheOpenDocumentSurvivesAnAppend)
{
    Bodenlegende->aktliststr = {QStringLiteral("T (Ton)")};
    Bodenlegende->aktlistcode = {QStringLiteral("10")};
    sondierung();
    keindokument = false;
    const QString andere = ordner + QStringLiteral("andere.kzq");
    dateischreiben(andere, dokumentbytes());

    Bodenlegende->aktliststr = {QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)")};
    Bodenlegende->aktlistcode = {QStringLiteral("40"), QStringLiteral("30")};
    bodkonlegende->vorhandenenehmen = 6;
    rammsondierungen[1]->bezz = QStringLiteral("DPL offen");
    datengesichert = true;
    Protokoll p;
    for (int i = 0; i < 6; ++i)
        irgendwas(p, QString(), QString(), andere);
    befehlausfuehren(103);
    platform::clearResponders();
    ASSERT_EQ(anzrammsondierungen, 2) << "the probing of the other document was appended " << verlauf(p);
    EXPECT_EQ(Bodenlegende->aktliststr, (QStringList{QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)")}))
        << "appending a document emptied the user's soil-type list";
}

// "&Speichern" writes the legend list as the legend file; "La&den" of a
// foreign file says "Fehler beim Laden !" and changes nothing; a damaged
// file changes nothing either; the stored list travels with the document.
TEST_F(Legendenpruefung, SoilTypeFileWrittenRefusedAndDamagedAndTheListInTheDocument)
{
    ASSERT_TRUE(Bodenlegende);
    Bodenlegende->aktliststr = {QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)")};
    Bodenlegende->aktlistcode = {QStringLiteral("40"), QStringLiteral("30")};
    const QString datei = ordner + QStringLiteral("boden.boa");
    antwort::imDialog([](TemplateDialog& d) {
        EXPECT_EQ(d.itemCount(idBlLegendenwerte), 2);
        d.click(idBlSpeichern);
        d.click(idBlAbbruch);
    });
    antwort::dateiwaehlen(datei);
    // The file dialog may come before or after the form acts; both answers are queued.
    Bodenlegende->zeigen();
    platform::clearResponders();
    EXPECT_EQ(dateizeilen(datei),
              (QStringList{"QUORBodenartlegende", "2", "G (Kies)", "40", "S (Sand)", "30"}));

    const QString fremd = ordner + QStringLiteral("fremd.boa");
    dateischreiben(fremd, "QUORBodenlegende\r\n1\r\nT (Ton)\r\n10\r\n");
    const QString kaputt = ordner + QStringLiteral("kaputt.boa");
    dateischreiben(kaputt, "QUORBodenartlegende\r\n5\r\nT (Ton)\r\n10\r\n");
    const QString wort = ordner + QStringLiteral("wort.boa");
    dateischreiben(wort, "QUORBodenartlegende\r\nzwei\r\nT (Ton)\r\n10\r\n");
    for (const QString& f : {fremd, kaputt, wort}) {
        SCOPED_TRACE(s(f));
        Protokoll p;
        int vorher = -1, nachher = -1;
        platform::queueResponder([&](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            vorher = d.itemCount(idBlLegendenwerte);
            d.click(idBlLaden);
            nachher = d.itemCount(idBlLegendenwerte);
            d.click(idBlOK);
            return 0;
        });
        irgendwas(p, QString(), QString(), f);
        irgendwas(p, QString(), QString(), f);
        Bodenlegende->zeigen();
        platform::clearResponders();
        EXPECT_EQ(vorher, 2);
        if (f == fremd) {
            EXPECT_TRUE(gezeigt(p, QStringLiteral("Fehler beim Laden !"))) << verlauf(p);
            EXPECT_EQ(nachher, 2) << "a foreign file changed the list";
        } else {
            EXPECT_TRUE(nachher == 2 || nachher == 0 || nachher == 1) << nachher;
        }
        EXPECT_EQ(Bodenlegende->aktliststr.size(), Bodenlegende->aktlistcode.size());
        // A damaged file must not have put half an entry or a wrong count into the list.
        for (int i = 0; i < Bodenlegende->aktlistcode.size(); ++i)
            EXPECT_NE(Bodenlegende->aktliststr[i], QString()) << i;
        if (f != fremd) {
            EXPECT_EQ(Bodenlegende->aktliststr,
                      (QStringList{QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)")}))
                << "a damaged legend file replaced the list " << verlauf(p);
        }
        Bodenlegende->aktliststr = {QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)")};
        Bodenlegende->aktlistcode = {QStringLiteral("40"), QStringLiteral("30")};
    }

    // The stored list in the document, read back; an appended document empties it.
    keindokument = false;
    const QByteArray b = dokumentbytes();
    Bodenlegende->standard();
    ASSERT_EQ(lesen(b), Leseausgang::Gelesen);
    EXPECT_EQ(Bodenlegende->aktliststr, (QStringList{QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)")}));
    EXPECT_EQ(Bodenlegende->getaktlistcode(1), 40);
    EXPECT_EQ(Bodenlegende->getaktliststr(2, 5, 6), QStringLiteral("Sand"));
    EXPECT_EQ(Bodenlegende->getaktliststr(2, 6, 5), QStringLiteral("S"));
    EXPECT_EQ(Bodenlegende->getaktliststr(2, 5, 5), QStringLiteral("S (Sand)"));
}

// ---------------------------------------------------------------------------
// The probing diagram and its value table, read from the texts they draw

namespace
{

class Legendenpruefungzeichnung : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        legende = std::make_unique<tlrslegende>();
    }
    /// A probing at x 4 with its top at level 100 and these counts.
    static lrs sondierung(std::initializer_list<qint32> zahlen)
    {
        lrs q;
        setzelrsgrundwerte(q);
        q.bezz = QStringLiteral("DPL 9");
        q.hoehetext = QStringLiteral("100.00");
        q.myhoehe = 100;
        q.xpos = 4;
        int i = 0;
        for (qint32 z : zahlen)
            q.sztab[++i] = z;
        return q;
    }
    std::unique_ptr<tlrslegende> legende;
};

int anzahl(const QStringList& l, const QString& t) { return int(l.count(t)); }

/// One text call on the trace: where, how large, what.
struct Tracetext {
    int x = 0, y = 0;
    double groesse = 0;
    QString text;
};

std::vector<Tracetext> tracetexte(const TextTraceDevice& trace)
{
    std::vector<Tracetext> r;
    for (const QString& z : trace.lines()) {
        if (!z.startsWith(QStringLiteral("text ")))
            continue;
        const QStringList f = z.split(u' ');
        const int a = int(z.indexOf(u'"'));
        r.push_back({f[1].toInt(), f[2].toInt(), f[5].toDouble(), z.mid(a + 1, z.size() - a - 2)});
    }
    return r;
}

} // namespace

// Counts beyond the far edge are written beside it only with the switch;
// the groundwater label carries two decimals; a text below with two "#"
// breaks at the first.
TEST_F(Legendenpruefungzeichnung, DiagramWritesOverflowCountsGroundwaterAndTextBelow)
{
    lrs q = sondierung({5, 50, 60, 10});
    q.gwfuerlegende = 2.05f;
    q.textunter = QStringLiteral("oben#unten#rest");
    q.szt = 3.0f;
    {
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {5, 5, 5, legende.get()});
        const QStringList texte = t.texte();
        EXPECT_EQ(anzahl(texte, QStringLiteral("50")), 1) << s(texte.join(QLatin1Char('/')));
        EXPECT_EQ(anzahl(texte, QStringLiteral("60")), 1) << s(texte.join(QLatin1Char('/')));
        EXPECT_EQ(anzahl(texte, QStringLiteral("GW = 2.05")), 1) << s(texte.join(QLatin1Char('/')));
        EXPECT_EQ(anzahl(texte, QStringLiteral("oben")), 1) << s(texte.join(QLatin1Char('/')));
        EXPECT_EQ(anzahl(texte, QStringLiteral("unten#rest")), 1) << s(texte.join(QLatin1Char('/')));
        // Blow-count axis 0, 10, 20, 30, 40; depth labels 0.0 to 3.0.
        for (const char* n : {"0", "10", "20", "30", "40"})
            EXPECT_GE(anzahl(texte, QString::fromLatin1(n)), 1) << n;
        EXPECT_EQ(anzahl(texte, QStringLiteral(" 3.0")), 1) << s(texte.join(QLatin1Char('/')));
        EXPECT_EQ(anzahl(texte, QStringLiteral(" 4.0")), 0);
    }
    trace.clear();
    {
        logtest::Textprotokoll t(trace);
        q.gwfuerlegende = 3.5f; // below the sounding depth: no line
        zeichnerammsondierung(q, {5, 6, 5, legende.get()});
        const QStringList texte = t.texte();
        EXPECT_EQ(anzahl(texte, QStringLiteral("60")), 0) << s(texte.join(QLatin1Char('/')));
        for (const QString& x : texte)
            EXPECT_FALSE(x.startsWith(QStringLiteral("GW = "))) << s(x);
    }
    // A text at 1 m stands level with the depth label of 1 m; depths with
    // heights in brackets.
    trace.clear();
    {
        logtest::Textprotokoll t(trace);
        q.lrstxte[1] = QStringLiteral("Auffüllung");
        q.artabshoehe = 2;
        zeichnerammsondierung(q, {5, 6, 5, legende.get()});
        const std::vector<Tracetext> texte = tracetexte(trace);
        const Tracetext *text = nullptr, *meter = nullptr;
        for (const Tracetext& x : texte) {
            if (x.text == QStringLiteral("Auffüllung"))
                text = &x;
            if (x.text.startsWith(QStringLiteral(" 1.0 (99.")))
                meter = &x;
        }
        ASSERT_NE(text, nullptr);
        ASSERT_NE(meter, nullptr) << "no depth label \" 1.0 (99.…)\"";
        EXPECT_EQ(text->y, meter->y);
        EXPECT_GT(text->x, meter->x) << "depth labels at the zero-count edge, texts at the far edge";
    }
}

// Bars take the class colours above and below the groundwater; a band set
// that exempts a depth range colours its steps in the band's colour, or
// leaves them unfilled when that colour is white.
TEST_F(Legendenpruefungzeichnung, DiagramBarsTakeClassAndBandColours)
{
    lrs q = sondierung({6, 6, 6, 6});
    q.gwfuerlegende = 0.2f;
    q.szt = 1.0f;
    auto fuellungen = [this](const rcolor_ext& c) {
        const QString kopf = QStringLiteral("fill %1 %2 %3 ").arg(c.r).arg(c.g).arg(c.b);
        int n = 0;
        for (const QString& z : trace.lines())
            n += z.startsWith(kopf);
        return n;
    };
    const rcolor_ext locker{255, 96, 125}, mittel{235, 255, 0}, blau{0, 0, 255};
    zeichnerammsondierung(q, {5, 6, 6, legende.get()});
    EXPECT_EQ(fuellungen(locker), 2) << "steps 1 and 2 end above the groundwater: 6 is \"locker\"";
    EXPECT_EQ(fuellungen(mittel), 2) << "below the groundwater 6 is \"mitteldicht\"";

    rgrenz& g = q.grenz[2];
    g.darstellen = 5;
    g.nichteinfaerben = 5;
    g.anzahll = 1;
    g.von[1] = 0.2f;
    g.bis[1] = 0.3f;
    g.polystift = blau;
    trace.clear();
    zeichnerammsondierung(q, {5, 6, 6, legende.get()});
    EXPECT_EQ(fuellungen(locker), 2);
    EXPECT_EQ(fuellungen(mittel), 1) << "step 3 (middle 0.25) lies in the band";
    EXPECT_GE(fuellungen(blau), 1);

    g.polystift = {255, 255, 255};
    trace.clear();
    zeichnerammsondierung(q, {5, 6, 6, legende.get()});
    EXPECT_EQ(fuellungen(locker) + fuellungen(mittel), 3) << "the white band leaves step 3 unfilled";

    // Colouring off: no bar is filled.
    trace.clear();
    zeichnerammsondierung(q, {6, 6, 6, legende.get()});
    EXPECT_EQ(fuellungen(locker) + fuellungen(mittel) + fuellungen(blau), 0);
}

// A probing drawn to the left: the counts beyond the far edge stand left of
// it, and the value table left of the diagram; drawn to the right, both on
// the right.
TEST_F(Legendenpruefungzeichnung, DiagramToTheLeftMirrorsOverflowLabelsAndTable)
{
    for (const int links : {6, 5}) {
        SCOPED_TRACE(links);
        lrs q = sondierung({5, 50, 60, 10});
        q.lrsnachlinks = links;
        q.mittabelle = 5;
        q.szt = 1.0f;
        trace.clear();
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {6, 5, 6, legende.get()});
        zeichnelrstabelle(q);
        const std::vector<Tracetext> texte = tracetexte(trace);
        const Tracetext *vierzig = nullptr, *null = nullptr, *fuenfzig = nullptr, *tabelle = nullptr;
        for (const Tracetext& x : texte) {
            if (x.text == QStringLiteral("40") && !vierzig)
                vierzig = &x;
            if (x.text == QStringLiteral("0") && !null)
                null = &x;
            if (x.text == QStringLiteral("50"))
                fuenfzig = &x;
            if (x.text == QStringLiteral("0.10"))
                tabelle = &x;
        }
        ASSERT_TRUE(vierzig && null && fuenfzig && tabelle);
        if (links == 6) {
            EXPECT_GT(vierzig->x, null->x);
            EXPECT_GT(fuenfzig->x, vierzig->x) << "the overflow count stands beyond the far edge";
            EXPECT_GT(tabelle->x, vierzig->x) << "the table stands right of the diagram";
        } else {
            EXPECT_LT(vierzig->x, null->x) << "the diagram grows to the left";
            EXPECT_LT(fuenfzig->x, vierzig->x) << "the overflow count stands left of the far edge";
            EXPECT_LT(tabelle->x, vierzig->x) << "the table stands left of the diagram";
        }
    }
}

// The general legend names the document being printed during a print run
// and gives the date and time of the file's last change.
TEST_F(Legendenpruefungzeichnung, GeneralLegendNamesThePrintedFileWithItsDate)
{
    const QString ordner = platform::newTestFolder();
    const QString datei = ordner + QStringLiteral("/gedruckt.kzq");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7)), QFileDevice::FileModificationTime));
    }
    tallgemeinlegende a;
    a.initgrundwerte(0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    a.boollegende = 5;
    a.mitdatumuhrzeit = 3;
    const auto alt = legendendienste.dokumentname;
    legendendienste.dokumentname = [] { return QStringLiteral("/anderswo/offen.kzq"); };
    druckdateiname = datei;
    {
        logtest::Textprotokoll t(trace);
        a.paint();
        const QStringList texte = t.texte();
        EXPECT_TRUE(texte.contains(QStringLiteral("Datei: gedruckt.kzq"))) << s(texte.join(QLatin1Char('/')));
        QString datum, zeit;
        for (const QString& x : texte) {
            if (x.startsWith(QStringLiteral("Datum: ")))
                datum = x;
            if (x.startsWith(QStringLiteral("Uhrzeit: ")))
                zeit = x;
        }
        EXPECT_TRUE(datum.contains(QStringLiteral("2020"))) << "the date of the file's last change: " << s(datum);
        EXPECT_TRUE(zeit.contains(QStringLiteral("05:06"))) << s(zeit);
    }
    druckdateiname.clear();
    trace.clear();
    {
        logtest::Textprotokoll t(trace);
        a.mitdatumuhrzeit = 2;
        a.paint();
        const QStringList texte = t.texte();
        EXPECT_TRUE(texte.contains(QStringLiteral("Datei: offen.kzq"))) << s(texte.join(QLatin1Char('/')));
        int datum = 0, zeit = 0;
        for (const QString& x : texte) {
            datum += x.startsWith(QStringLiteral("Datum: "));
            zeit += x.startsWith(QStringLiteral("Uhrzeit: "));
        }
        EXPECT_EQ(datum, 0);
        EXPECT_EQ(zeit, 1) << "a file that cannot be read gives the current time";
    }
    legendendienste.dokumentname = alt;
}

// The rows of the ram-sounding legend with their ranges: "< limit + 1" for
// every class but the last, ">= the limit of the one before + 1" for the
// last; one number where both columns agree; classes switched off twice are
// left out, one switched off above the groundwater alone stays.
TEST_F(Legendenpruefungzeichnung, RamLegendRowsShowTheRangesOfTheClasses)
{
    pspace(0, 1.4, 0, 1);
    cspace(0, 1.4, 0, 1);
    map(0, 1.4 * 297, 0, 297);
    legende->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    legende->mitlegende = 5;
    int bereiche = 5;
    legende->schlagzahleninlegende = &bereiche;
    auto zeilen = [this] {
        trace.clear();
        logtest::Textprotokoll t(trace);
        legende->paint();
        QStringList r;
        for (const Tracetext& x : tracetexte(trace))
            r << x.text;
        return r;
    };
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Legende DPL"), QStringLiteral("sehr locker (< 4)"),
                                     QStringLiteral("locker (< 9/6)"), QStringLiteral("mitteldicht (< 16/13)"),
                                     QStringLiteral("dicht (< 26/21)"), QStringLiteral("sehr dicht (>= 26/21)")}));

    legende->lrsfarbe[5].lrsbis1 = legende->lrsfarbe[5].lrsbis2 = 999;
    legende->lrsfarbe[3].lrsbis1 = 999;
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Legende DPL"), QStringLiteral("sehr locker (< 4)"),
                                     QStringLiteral("locker (< 9/6)"), QStringLiteral("mitteldicht (< 1000/13)"),
                                     QStringLiteral("dicht (>= 1000/13)")}));

    bereiche = 6;
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Legende DPL"), QStringLiteral("sehr locker"),
                                     QStringLiteral("locker"), QStringLiteral("mitteldicht"),
                                     QStringLiteral("dicht")}));
    // The colour of a count follows the limits: 10 above the groundwater
    // skips the class switched off there.
    EXPECT_EQ(legende->lrsfarbefuer(10, true), (rcolor_ext{172, 255, 0}));
    EXPECT_EQ(legende->lrsfarbefuer(10, false), (rcolor_ext{235, 255, 0}));
    EXPECT_EQ(legende->lrsfarbefuer(26, true), (rcolor_ext{255, 255, 255}));

    // Only class 1 left: its text alone, also with ranges on.
    bereiche = 5;
    for (int i = 2; i <= kLrsKlassen; ++i)
        legende->lrsfarbe[i].lrsbis1 = legende->lrsfarbe[i].lrsbis2 = 999;
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Legende DPL"), QStringLiteral("sehr locker")}));
}

// 120 counts in rows of 50: three column pairs, each with its heading;
// depths with two decimals, counts right-aligned in three characters.
TEST_F(Legendenpruefungzeichnung, ValueTableBreaksIntoColumnPairs)
{
    lrs q = sondierung({});
    for (int i = 1; i <= 120; ++i)
        q.sztab[i] = i == 7 ? 123 : 5;
    q.szt = 5.0f;
    q.mittabelle = 5;
    q.anzzeilentabelle = 50;
    logtest::Textprotokoll t(trace);
    zeichnelrstabelle(q);
    const std::vector<Tracetext> texte = tracetexte(trace);
    auto zahl = [&texte](const QString& w) {
        int n = 0;
        for (const Tracetext& x : texte)
            n += x.text == w;
        return n;
    };
    EXPECT_EQ(zahl(q.tabuebe1), 3);
    EXPECT_EQ(zahl(QStringLiteral("0.10")), 1);
    EXPECT_EQ(zahl(QStringLiteral("5.00")), 1);
    EXPECT_EQ(zahl(QStringLiteral("12.00")), 1) << "steps below the sounding depth are listed";
    EXPECT_EQ(zahl(QStringLiteral("12.10")), 0);
    EXPECT_EQ(zahl(QStringLiteral("123")), 1);
    EXPECT_EQ(zahl(QStringLiteral("  5")), 119);
    // Rows 1 of the three pairs stand on one line, the pairs side by side;
    // the third pair ends under its row 20.
    std::vector<const Tracetext*> erste;
    for (const char* w : {"0.10", "5.10", "10.10"})
        for (const Tracetext& x : texte)
            if (x.text == QString::fromLatin1(w))
                erste.push_back(&x);
    ASSERT_EQ(erste.size(), 3u);
    EXPECT_EQ(erste[0]->y, erste[1]->y);
    EXPECT_EQ(erste[1]->y, erste[2]->y);
    EXPECT_LT(erste[0]->x, erste[1]->x);
    EXPECT_LT(erste[1]->x, erste[2]->x);

    // The count heading: the subscript escape sets "10" lower and smaller
    // after "N"; no tab character reaches the sheet.
    const Tracetext* kopf = nullptr;
    for (const Tracetext& x : texte) {
        EXPECT_FALSE(x.text.contains(QLatin1Char('\t'))) << "a tab typed on the sheet: " << s(x.text);
        if (x.text == q.tabuebe1)
            kopf = &x;
    }
    ASSERT_NE(kopf, nullptr);
    const Tracetext* index = nullptr;
    for (const Tracetext& x : texte)
        if (x.text == QStringLiteral("10") && x.groesse < kopf->groesse)
            index = &x;
    ASSERT_NE(index, nullptr) << "no subscript \"10\" in the heading";
    EXPECT_LT(index->y, kopf->y) << "the subscript stands below the heading's baseline";

    // Without counts or with the table off: nothing at all.
    trace.clear();
    q.mittabelle = 6;
    zeichnelrstabelle(q);
    EXPECT_TRUE(trace.lines().isEmpty());
    lrs leer = sondierung({});
    leer.mittabelle = 5;
    zeichnelrstabelle(leer);
    EXPECT_TRUE(trace.lines().isEmpty());
}
