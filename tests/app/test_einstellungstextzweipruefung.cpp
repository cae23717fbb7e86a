// More settings that live in the settings file, each followed on the
// user's whole way: typed into its dialog and confirmed, "Einstellungen
// speichern", a new start in an empty settings folder, "Einstellungen
// laden"; the dialog must then show what it showed before the save. Here:
// the standard pen and the eleven named pens of "Stifte ändern", the
// blow-count classes and the heading of the ram-sounding legend, the
// heading and values of the homogeneous-zone legend (kept on one line
// split at TABs), and the label format for new profiles of the
// copy-to-all form. The abbreviation editor's own file is checked byte
// for byte: umlauts in the file's code page, the 30 characters of a long
// text, and a text holding the file's own separator.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/dialogp.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "legends/lrslegende.h"
#include "platform/colordialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sheet/homogenlegende.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/einstellungstexte.h"
#include "tests/support/protokoll.h"
#include "tests/support/wache.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{

using namespace einstellungstext;
using platform::DialogControlType;
using platform::TemplateDialog;

constexpr int kStifte = 505;
constexpr int kLegenden = 2002;
constexpr int kProfile = 305;
constexpr int kKuerzel = 512;

/// A text in the files' code page.
QByteArray ansi(const QString& t)
{
    QStringEncoder e("windows-1252");
    return e.encode(t);
}

/// A real in the runtime's standard form: sign position, one digit, the
/// point, 14 digits, "E", the exponent's sign and four digits.
QByteArray realform(double v)
{
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.14E", v);
    QByteArray t(puffer);
    const int e = t.indexOf('E');
    QByteArray mantisse = t.left(e);
    const int exponent = t.mid(e + 1).toInt();
    if (!mantisse.startsWith('-'))
        mantisse.prepend(' ');
    QByteArray ex = QByteArray::number(std::abs(exponent)).rightJustified(4, '0');
    return mantisse + 'E' + (exponent < 0 ? '-' : '+') + ex;
}

/// The lines of a file, CR LF taken off; a line without CR fails.
QList<QByteArray> dateizeilen(const QByteArray& b)
{
    QList<QByteArray> z = b.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QByteArray& l : z) {
        EXPECT_TRUE(l.endsWith('\r')) << "a line without CR LF: " << l.toStdString();
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return z;
}

/// Answers the next colour dialog with `rgb`.
void farbwahl(quint32 rgb)
{
    platform::queueResponder([rgb](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s8(r.title);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
        return 1;
    });
}

/// Every edit of a dialog with its text, in building order.
std::vector<QString> editsvon(TemplateDialog& d)
{
    std::vector<QString> t;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Edit)
            t.push_back(d.text(id));
    return t;
}

/// Ticks or unticks the check box captioned `text`.
void haken(TemplateDialog& d, const QString& text, bool an)
{
    const int id = beschriftet(d, text);
    ASSERT_NE(id, 0) << s8(text);
    if (d.isChecked(id) != an)
        d.click(id);
}

/// The check boxes of a dialog, by caption.
Anzeige hakenvon(TemplateDialog& d)
{
    Anzeige a;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::CheckBox)
            a[lesbar(d.text(id))] = d.isChecked(id) ? QStringLiteral("an") : QStringLiteral("aus");
    return a;
}

// ---------------------------------------------------------------------------
// "Stifte ändern": the standard pen and the eleven named pens

/// The pen of dialog row k (1..12): 0 the standard pen, else the named pen.
constexpr int kZeilenstift[13] = {-1, 0, 10, 6, 1, 8, 9, 2, 3, 4, 5, 7, 11};

struct Stiftwert {
    quint8 r, g, b;
    float breite;
    bool operator==(const Stiftwert& o) const
    {
        return r == o.r && g == o.g && b == o.b && breite == o.breite;
    }
};

std::vector<Stiftwert> stiftwerte()
{
    std::vector<Stiftwert> w;
    w.push_back({stifttabelle[1].r, stifttabelle[1].g, stifttabelle[1].b, stifttabelle[1].penwidth});
    for (int i = 1; i <= 11; ++i) {
        const rcolor_ext f = stifte[i]->getfarbe();
        w.push_back({f.r, f.g, f.b, stifte[i]->getbreite()});
    }
    return w;
}

std::string text(const std::vector<Stiftwert>& w)
{
    std::string t;
    for (const Stiftwert& s : w)
        t += std::to_string(s.r) + " " + std::to_string(s.g) + " " + std::to_string(s.b) + " " +
             std::to_string(s.breite) + "; ";
    return t;
}

class EinstTextZweiPruefungStifte : public Rundgang
{
  protected:
    /// What "Stifte ändern" shows: the twelve widths; left with Escape.
    std::vector<QString> zeigen()
    {
        std::vector<QString> a;
        antwort::imDialog([&a](TemplateDialog& d) {
            EXPECT_EQ(s8(d.title()), "Stifte ändern");
            a = editsvon(d);
            d.pressEscape();
        });
        befehlausfuehren(kStifte);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        return a;
    }
};

// Twelve widths at the edges the dialog allows (none: 0, a hair, three
// decimals, a broad pen) and colours at the ends of their range, set row
// by row through the colour buttons, come back from the settings file; the
// file holds the eleven named pens as eleven lines in the order of the
// pen array, each "r g b " and the width in the standard real form.
TEST_F(EinstTextZweiPruefungStifte, TwelvePensComeBackFromTheSettingsFileLineByLine)
{
    Wache wache(120);
    wache.schritt(QStringLiteral("pens typed"));
    const QStringList breiten = {QStringLiteral("0.45"), QStringLiteral("0"),    QStringLiteral("0.125"),
                                 QStringLiteral("12.5"), QStringLiteral("0.01"), QStringLiteral("1.75"),
                                 QStringLiteral("0.3"),  QStringLiteral("2"),    QStringLiteral("0.66"),
                                 QStringLiteral("0.9"),  QStringLiteral("5.55"), QStringLiteral("99.99")};
    auto tippen = [&](TemplateDialog& d) {
        const std::vector<int> edits = [&d] {
            std::vector<int> e;
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::Edit)
                    e.push_back(id);
            return e;
        }();
        ASSERT_EQ(edits.size(), 12u);
        for (int k = 0; k < 12; ++k)
            EXPECT_TRUE(d.typeText(edits[size_t(k)], breiten[k])) << k + 1;
    };
    // Row 1 (standard), row 2 (Schneidkanten), row 11 (Gelände), row 12
    // (Legenden) get their colours; the widths are typed before each pass.
    const struct {
        const char* knopf;
        quint32 rgb;
    } farben[] = {{"&Standard", 0x112233u},
                  {"&Schneidkanten", 0xFFFFFFu},
                  {"&Gelände", 0xFF0080u},
                  {"&Legenden", 0x010203u}};
    for (const auto& f : farben) {
        imdialog(QStringLiteral("Stifte ändern"), QString::fromUtf8(f.knopf), tippen);
        farbwahl(f.rgb);
    }
    imdialog(QStringLiteral("Stifte ändern"), QStringLiteral("&fertig"), tippen);
    befehlausfuehren(kStifte);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();

    const std::vector<Stiftwert> gesetzt = stiftwerte();
    EXPECT_EQ((rcolor_ext{stifttabelle[1].r, stifttabelle[1].g, stifttabelle[1].b}), (rcolor_ext{0x11, 0x22, 0x33}));
    EXPECT_EQ(stifte[10]->getfarbe(), (rcolor_ext{255, 255, 255}));
    EXPECT_EQ(stifte[7]->getfarbe(), (rcolor_ext{255, 0, 0x80}));
    EXPECT_EQ(stifte[11]->getfarbe(), (rcolor_ext{1, 2, 3}));
    for (int k = 1; k <= 12; ++k) {
        const int s = kZeilenstift[k];
        const float b = s == 0 ? stifttabelle[1].penwidth : stifte[s]->getbreite();
        EXPECT_FLOAT_EQ(b, breiten[k - 1].toFloat()) << "row " << k;
    }
    const std::vector<QString> vorher = zeigen();

    wache.schritt(QStringLiteral("save"));
    const QString datei = ordner + QStringLiteral("stifte.alg");
    speichern(datei);
    // The eleven pen lines stand together, in the order of the array.
    const QList<QByteArray> z = dateizeilen(lies(datei));
    QList<QByteArray> block;
    for (int i = 1; i <= 11; ++i) {
        const rcolor_ext f = stifte[i]->getfarbe();
        block << QByteArray::number(f.r) + ' ' + QByteArray::number(f.g) + ' ' + QByteArray::number(f.b) + ' ' +
                     realform(double(stifte[i]->getbreite()));
    }
    const qsizetype wo = z.indexOf(block[0]);
    ASSERT_GE(wo, 0) << "no line " << block[0].toStdString();
    ASSERT_LE(wo + 11, z.size());
    EXPECT_EQ(z.mid(wo, 11), block);
    // The standard pen: its width and its colour on lines of their own.
    EXPECT_TRUE(z.contains(realform(double(0.45f)))) << realform(double(0.45f)).toStdString();
    EXPECT_TRUE(z.contains(QByteArray("17 34 51")));

    wache.schritt(QStringLiteral("restart, load"));
    neustart();
    EXPECT_FLOAT_EQ(stifte[1]->getbreite(), 0.4f) << "a new start has the default pens";
    laden(datei);
    EXPECT_EQ(stiftwerte(), gesetzt) << "\nafter: " << text(stiftwerte()) << "\nbefore: " << text(gesetzt);
    const std::vector<QString> nachher = zeigen();
    EXPECT_EQ(nachher, vorher);
}

// ---------------------------------------------------------------------------
// The ram-sounding legend: the five blow-count classes and the heading

class EinstTextZweiPruefungLrs : public Rundgang
{
  protected:
    /// Opens "Legende DPL" through the legend chooser; `tun` acts on it
    /// before `knopf` is pressed. With "&Werte" the class dialog follows,
    /// answered by `klassen` and left with `klassenknopf`; then the box
    /// dialog comes again and is left with "&OK" (or "&Abbruch").
    void legende(std::function<void(TemplateDialog&)> tun, const QString& knopf,
                 std::function<void(TemplateDialog&)> klassen = {},
                 const QString& klassenknopf = QStringLiteral("&OK"),
                 const QString& danach = QStringLiteral("&OK"))
    {
        imdialog(QStringLiteral("Legenden"), QStringLiteral("&Rammsondierungen"));
        imdialog(QStringLiteral("Legende DPL"), knopf, tun);
        if (knopf == QStringLiteral("&Werte")) {
            imdialog(QStringLiteral("Farbe Rammsondierung"), klassenknopf, klassen);
            imdialog(QStringLiteral("Legende DPL"), danach);
        }
        befehl(kLegenden);
    }
    /// The class rows' edits: (row 1..5) x (bound above, bound below, text).
    static std::vector<std::array<int, 3>> zeilen(TemplateDialog& d)
    {
        std::vector<std::array<int, 3>> z;
        std::vector<int> e;
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                e.push_back(id);
        EXPECT_EQ(e.size(), 15u);
        for (size_t k = 0; k + 2 < e.size(); k += 3)
            z.push_back({e[k], e[k + 1], e[k + 2]});
        return z;
    }
    /// What both dialogs show.
    Anzeige zeigen()
    {
        Anzeige a;
        legende(
            [&a](TemplateDialog& d) {
                for (const auto& [k, v] : hakenvon(d))
                    a[QStringLiteral("DPL / ") + k] = v;
                a[QStringLiteral("Überschrift")] = d.text(feldnach(d, QStringLiteral("Überschrift:")));
            },
            QStringLiteral("&Werte"),
            [&a](TemplateDialog& d) {
                for (const auto& [k, v] : hakenvon(d))
                    a[QStringLiteral("Klassen / ") + k] = v;
                const auto z = zeilen(d);
                for (size_t k = 0; k < z.size(); ++k)
                    for (int j = 0; j < 3; ++j)
                        a[QStringLiteral("Klasse %1/%2").arg(k + 1).arg(j)] = d.text(z[k][size_t(j)]);
            },
            QStringLiteral("&Abbruch"), QStringLiteral("&Abbruch"));
        return a;
    }
    static QStringList texte()
    {
        QStringList t;
        for (int k = 1; k <= kLrsKlassen; ++k)
            t << lrslegende->lrsfarbe[size_t(k)].lrstxtleg;
        return t;
    }
};

// The class texts at their edges: the longest the field takes (250, with
// umlauts), blanks at both ends (the file reader trims them), an empty
// text, numbers that follow the colour on the same line, a TAB and a "#"
// inside a text that looks like the file's first line; the bounds at 1 and
// 999; the legend's heading at its longest. After the load the classes and
// the heading are as typed (the blanks at the ends gone), and both dialogs
// show what they showed, but for those blanks.
TEST_F(EinstTextZweiPruefungLrs, ClassTextsBoundsAndHeadingComeBackFromTheSettingsFile)
{
    Wache wache(120);
    wache.schritt(QStringLiteral("typed"));
    const QString lang = langertext(250);
    const QString kopf = langertext(120);
    const QStringList getippt = {lang, QStringLiteral("  locker, mit Blanks  "), QString(),
                                 QStringLiteral("12 34 56"), QStringLiteral("Einst QUOR 12\t# sehr dicht")};
    const QStringList bis1 = {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("40"), QStringLiteral("998"),
                              QStringLiteral("999")};
    const QStringList bis2 = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("500"),
                              QStringLiteral("999")};
    legende(
        [&](TemplateDialog& d) {
            haken(d, QStringLiteral("DPL-Legende &darstellen"), true);
            EXPECT_TRUE(d.typeText(feldnach(d, QStringLiteral("Überschrift:")), kopf));
        },
        QStringLiteral("&Werte"),
        [&](TemplateDialog& d) {
            haken(d, QStringLiteral("Rammsondierung &farbig"), true);
            const auto z = zeilen(d);
            ASSERT_EQ(z.size(), 5u);
            for (int k = 0; k < 5; ++k) {
                d.typeText(z[size_t(k)][0], bis1[k]);
                d.typeText(z[size_t(k)][1], bis2[k]);
                EXPECT_TRUE(d.typeText(z[size_t(k)][2], getippt[k])) << k + 1;
            }
        });
    EXPECT_EQ(s8(lrslegende->ueberschrift.trimmed()), s8(kopf));
    EXPECT_EQ(s8(texte()[0]), s8(lang)) << "250 characters are kept whole";
    EXPECT_EQ(s8(texte()[3]), "12 34 56");
    EXPECT_EQ(s8(texte()[4]), "Einst QUOR 12\t# sehr dicht");
    EXPECT_EQ(lrslegende->lrsfarbe[4].lrsbis1, 998);
    EXPECT_EQ(lrslegende->lrsfarbe[5].lrsbis2, 999);
    const Anzeige vorher = zeigen();
    EXPECT_EQ(s8(vorher.at(QStringLiteral("Klasse 1/2"))), s8(lang.left(25)))
        << "the field shows the first 25 characters";

    wache.schritt(QStringLiteral("save"));
    const QString datei = ordner + QStringLiteral("lrs.alg");
    speichern(datei);
    // Each class: bound, colour and text on one line, the second bound on
    // the next; the text in the file's code page.
    const QList<QByteArray> z = dateizeilen(lies(datei));
    const qsizetype k4 = z.indexOf(QByteArray("998 172 255 0 12 34 56"));
    ASSERT_GE(k4, 0) << "no line of class 4";
    ASSERT_LT(k4 + 3, z.size());
    EXPECT_EQ(z[k4 + 1], QByteArray("500"));
    EXPECT_EQ(z[k4 + 2], QByteArray("999 0 255 0 Einst QUOR 12\t# sehr dicht"));
    EXPECT_EQ(z[k4 + 3], QByteArray("999"));
    ASSERT_GE(k4, 6);
    EXPECT_EQ(z[k4 - 6], QByteArray("1 255 0 0 ") + ansi(lang));
    EXPECT_EQ(z[k4 - 5], QByteArray("1"));
    EXPECT_TRUE(z.contains(ansi(kopf))) << "the heading stands whole on a line of its own";

    wache.schritt(QStringLiteral("restart, load"));
    neustart();
    EXPECT_EQ(s8(texte()[1]), "locker") << "a new start has the default classes";
    laden(datei);
    QStringList erwartet;
    for (const QString& t : getippt)
        erwartet << t.trimmed();
    EXPECT_EQ(texte(), erwartet);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(lrslegende->lrsfarbe[size_t(k)].lrsbis1, bis1[k - 1].toInt()) << k;
        EXPECT_EQ(lrslegende->lrsfarbe[size_t(k)].lrsbis2, bis2[k - 1].toInt()) << k;
    }
    EXPECT_EQ(s8(lrslegende->ueberschrift.trimmed()), s8(kopf));
    Anzeige nachher = zeigen();
    Anzeige erwartetzeige = vorher;
    erwartetzeige[QStringLiteral("Klasse 2/2")] = QStringLiteral("locker, mit Blanks");
    EXPECT_EQ(nachher, erwartetzeige) << unterschiede(erwartetzeige, nachher);
}

// One character more than a field takes: the class text keeps at most 250
// characters and the heading at most 120, each the beginning of what was
// typed; nothing of the rest reaches the file, and what was kept comes
// back from it unchanged.
TEST_F(EinstTextZweiPruefungLrs, OverlongClassTextAndHeadingAreCutAndKeptSoThroughTheFile)
{
    Wache wache(120);
    const QString zulang = langertext(251);
    const QString kopf = langertext(121);
    legende(
        [&](TemplateDialog& d) {
            haken(d, QStringLiteral("DPL-Legende &darstellen"), true);
            d.typeText(feldnach(d, QStringLiteral("Überschrift:")), kopf);
        },
        QStringLiteral("&Werte"),
        [&](TemplateDialog& d) {
            const auto z = zeilen(d);
            ASSERT_EQ(z.size(), 5u);
            d.typeText(z[2][2], zulang);
        });
    const QString klasse = lrslegende->lrsfarbe[3].lrstxtleg;
    const QString ueber = lrslegende->ueberschrift;
    EXPECT_LE(klasse.size(), 250);
    EXPECT_TRUE(zulang.startsWith(klasse)) << s8(klasse);
    EXPECT_LE(ueber.trimmed().size(), 120);
    EXPECT_TRUE(kopf.startsWith(ueber.trimmed())) << s8(ueber);
    const Anzeige vorher = zeigen();

    const QString datei = ordner + QStringLiteral("zulang.alg");
    speichern(datei);
    EXPECT_FALSE(lies(datei).contains(ansi(zulang))) << "the 251st character reached the file";
    neustart();
    laden(datei);
    EXPECT_EQ(s8(lrslegende->lrsfarbe[3].lrstxtleg), s8(klasse));
    EXPECT_EQ(s8(lrslegende->lrsfarbe[4].lrstxtleg), "dicht") << "the next class keeps its own text";
    EXPECT_EQ(s8(lrslegende->ueberschrift.trimmed()), s8(ueber.trimmed()));
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// ---------------------------------------------------------------------------
// The homogeneous-zone legend: one line of TAB-separated fields

const QStringList kHomogenLabels = {QStringLiteral("Überschrift:"), QStringLiteral("x [mm]:"),
                                    QStringLiteral("y [mm]:"), QStringLiteral("Schriftgröße [mm]:"),
                                    QStringLiteral("max. Anzahl Zeilen")};

class EinstTextZweiPruefungHomogen : public Rundgang
{
  protected:
    void homogen(const QString& knopf, std::function<void(TemplateDialog&)> tun)
    {
        imdialog(QStringLiteral("Legenden"), QStringLiteral("\"&Homogenbereiche"));
        imdialog(QStringLiteral("\"Homogenbereiche\""), knopf, tun);
        befehl(kLegenden);
    }
    Anzeige zeigen()
    {
        Anzeige a;
        homogen(QStringLiteral("&Abbruch"), [&a](TemplateDialog& d) {
            // The heading edit's content, its padding aside.
            for (const auto& [k, v] : ablesen(d, kHomogenLabels))
                a[k] = k == kHomogenLabels[0] ? v.trimmed() : v;
            for (const auto& [k, v] : hakenvon(d))
                a[k] = v;
        });
        return a;
    }
    /// Types `ueberschrift` and values of their own into the other fields,
    /// confirms, notes what the dialog shows, saves, starts anew and
    /// loads; the dialog must show the same, the heading as `erwartet`
    /// (none: as confirmed, which holds no TAB).
    void rundgang(const QString& ueberschrift, std::optional<QString> erwartet)
    {
        homogen(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            haken(d, QStringLiteral("Legende \"Homogenbereiche\" darstellen"), true);
            eintippen(d, {{QStringLiteral("Überschrift:"), ueberschrift},
                          {QStringLiteral("x [mm]:"), QStringLiteral("123.45")},
                          {QStringLiteral("y [mm]:"), QStringLiteral("0.05")},
                          {QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("3.5")},
                          {QStringLiteral("max. Anzahl Zeilen"), QStringLiteral("99")}});
            haken(d, QStringLiteral("Nur vorhandene Klassen"), false);
            haken(d, QStringLiteral("Farben verwenden"), true);
        });
        if (!erwartet) {
            EXPECT_FALSE(homogenlegende->ueberschrift.contains(QLatin1Char('\t')))
                << "the heading took a TAB in: " << s8(homogenlegende->ueberschrift);
            erwartet = homogenlegende->ueberschrift;
        }
        EXPECT_EQ(s8(homogenlegende->ueberschrift), s8(*erwartet)) << "as confirmed";
        EXPECT_EQ(homogenlegende->nurvorhandene_nehmen, 6);
        EXPECT_EQ(homogenlegende->mitfarben, 5);
        const Anzeige vorher = zeigen();
        EXPECT_EQ(s8(vorher.at(QStringLiteral("max. Anzahl Zeilen")).trimmed()), "99");

        const QString datei = ordner + QStringLiteral("homogen.alg");
        speichern(datei);
        neustart();
        EXPECT_EQ(homogenlegende->mitfarben, 6) << "a new start has the default legend";
        laden(datei);
        EXPECT_EQ(s8(homogenlegende->ueberschrift), s8(*erwartet)) << "after the load";
        EXPECT_EQ(homogenlegende->nurvorhandene_nehmen, 6);
        EXPECT_EQ(homogenlegende->mitfarben, 5);
        EXPECT_EQ(homogenlegende->anzzeilen, 99);
        EXPECT_EQ(homogenlegende->boollegende, 5);
        const Anzeige nachher = zeigen();
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
};

// Headings at their edges, each with the other fields at values of their
// own: the longest (120, umlauts), one that looks like a number (the
// blanks around it are not kept), an empty one, one with "#" and umlauts.
// After the load every field of the dialog is what it was, none shifted
// into the next.
TEST_F(EinstTextZweiPruefungHomogen, HeadingsAndValuesComeBackFromTheSettingsFile)
{
    Wache wache(180);
    const struct {
        const char* was;
        QString ueberschrift, erwartet;
    } faelle[] = {
        {"longest", langertext(120), langertext(120)},
        {"number with blanks", QStringLiteral("  12.5  "), QStringLiteral("12.5")},
        {"empty", QString(), QString()},
        {"# and umlauts", QStringLiteral("Zonen # Bereiche äöüß"), QStringLiteral("Zonen # Bereiche äöüß")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        wache.schritt(QString::fromUtf8(f.was));
        rundgang(f.ueberschrift, f.erwartet);
    }
}

// The line is split at TABs, so a TAB cannot stand in the heading: the
// dialog must not take one in, or the heading the user confirmed (and
// sees drawn) is not the one that comes back from the settings file.
TEST_F(EinstTextZweiPruefungHomogen, AHeadingTypedWithATabComesBackAsConfirmed)
{
    Wache wache(120);
    rundgang(QStringLiteral("Zonen\tA # B äß"), std::nullopt);
}

// ---------------------------------------------------------------------------
// The label format for new profiles ("Bezeichnung / Höhe" of the
// copy-to-all form): the first line of the settings body

class EinstTextZweiPruefungHoehenformat : public Rundgang
{
  protected:
    /// Opens the copy-to-all form through command 305; `tun` acts on it
    /// before it is closed with "&Schließen".
    void form(std::function<void(TemplateDialog&)> tun)
    {
        imdialog(QStringLiteral("Bohrprofil"), QStringLiteral("&für alle"));
        imdialog(QStringLiteral("Für alle Bodenprofile"), QStringLiteral("&Schließen"), tun);
        imdialog(QStringLiteral("Bohrprofil"), QStringLiteral("zur &Menüleiste"));
        befehl(kProfile);
    }
    Anzeige zeigen()
    {
        Anzeige a;
        form([&a](TemplateDialog& d) {
            a = ablesen(d, {QStringLiteral("Bezeichnung [mm] über OK Profil:"),
                            QStringLiteral("Höhe [mm] über OK Profil:")});
            const int l = beschriftet(d, QStringLiteral("Bezeichnung / Höhe:"));
            a[QStringLiteral("Ausrichtung")] = QString::number(d.currentIndex(l + 1));
        });
        return a;
    }
};

// The alignment and the two distances chosen in the form make the format
// of new profiles' labels; the settings file keeps it as its first body
// line, and after a new start and the load the form shows the same choice
// and distances. Distances: a value the stored format rounds, a negative
// one, zero and a large one.
TEST_F(EinstTextZweiPruefungHoehenformat, LabelFormatOfNewProfilesComesBackFromTheSettingsFile)
{
    Wache wache(120);
    const struct {
        int ausrichtung;
        const char* bezeichnung;
        const char* hoehe;
        const char* format; // with the default sizes 6.0 and 4.0 mm
    } faelle[] = {
        {2, "25.0", "0.0", "3 #4.167#0.000#"},
        {1, "-3.5", "123.4", "2 #-0.583#30.850#"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.format);
        wache.schritt(QString::fromUtf8(f.format));
        form([&](TemplateDialog& d) {
            const int l = beschriftet(d, QStringLiteral("Bezeichnung / Höhe:"));
            ASSERT_NE(l, 0);
            EXPECT_TRUE(d.selectItem(l + 1, f.ausrichtung));
            eintippen(d, {{QStringLiteral("Bezeichnung [mm] über OK Profil:"), QString::fromUtf8(f.bezeichnung)},
                          {QStringLiteral("Höhe [mm] über OK Profil:"), QString::fromUtf8(f.hoehe)}});
        });
        EXPECT_EQ(s8(artbezeichnunghoehestandard), f.format);
        const Anzeige vorher = zeigen();

        const QString datei = ordner + QStringLiteral("format.alg");
        speichern(datei);
        const QList<QByteArray> z = dateizeilen(lies(datei));
        ASSERT_GE(z.size(), 2);
        EXPECT_EQ(z[0], QByteArray("Einst QUOR 12"));
        EXPECT_EQ(z[1], QByteArray(f.format)) << "the first line of the body";
        neustart();
        EXPECT_EQ(s8(artbezeichnunghoehestandard), "1 #3.0#2.0#") << "a new start has the default format";
        laden(datei);
        EXPECT_EQ(s8(artbezeichnunghoehestandard), f.format);
        const Anzeige nachher = zeigen();
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
}

// ---------------------------------------------------------------------------
// The abbreviation editor and its own file

class EinstTextZweiPruefungKuerzel : public Rundgang
{
  protected:
    /// The item of the open record dialog at (x, y); 0 when none.
    static int posten(int x, int y)
    {
        for (int k = 1; k <= dialog->anz; ++k)
            if (dialog->a[size_t(k)].x == x && dialog->a[size_t(k)].y == y)
                return k;
        return 0;
    }
    /// Types row k (1..8) of the shown page.
    static void tippe(TemplateDialog& d, int k, const QString& schluessel, const QString& code, const QString& lang,
                      const QString& kurz)
    {
        const int y = 84 + 28 * k;
        ASSERT_NE(posten(40, y), 0) << "row " << k;
        d.typeText(100 + posten(40, y), schluessel);
        d.typeText(100 + posten(120, y), code);
        d.typeText(100 + posten(180, y), lang);
        d.typeText(100 + posten(450, y), kurz);
    }
    /// What the rows of the shown page show.
    static QStringList seite(TemplateDialog& d)
    {
        QStringList t;
        for (int k = 1; k <= 8; ++k)
            for (int x : {0, 40, 120, 180, 450})
                if (const int p = posten(x, 84 + 28 * k))
                    t << d.text(100 + p);
        return t;
    }
    /// Answers the count input with `n`.
    static void anzahl(const QString& n)
    {
        antwort::imDialog([n](TemplateDialog& d) {
            int edit = 0, ok = 0;
            for (int id : d.ids()) {
                if (!edit && d.type(id) == DialogControlType::Edit)
                    edit = id;
                if (!ok && d.type(id) == DialogControlType::DefaultButton)
                    ok = id;
            }
            ASSERT_TRUE(edit && ok) << "no number input: " << s8(d.title());
            d.typeText(edit, n);
            d.click(ok);
        });
    }
    static rkurz& kz(int i) { return kurztabelle[i - kKuerzelMin]; }
    void editor()
    {
        befehlausfuehren(kKuerzel);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }
    /// Writes the table into `datei` through the editor, then sets the
    /// count to 0 and loads the file again; `nachher` gets what the page
    /// then shows.
    /// `hinweise` takes the note boxes the save shows (none expected
    /// without it).
    void schreibenundladen(const QString& datei, QStringList& vorher, QStringList& nachher,
                           QStringList* hinweise = nullptr)
    {
        imdialog(QStringLiteral("VRD-Kürzel"), QStringLiteral("Kürzel &speichern"),
                 [&](TemplateDialog& d) { vorher = seite(d); });
        antwort::dateiwaehlen(datei);
        if (hinweise)
            antwort::meldung(*hinweise);
        imdialog(QStringLiteral("VRD-Kürzel"), QStringLiteral("Anzahl Kürzel &ändern"));
        anzahl(QStringLiteral("0"));
        imdialog(QStringLiteral("VRD-Kürzel"), QStringLiteral("Kürzel &laden"),
                 [](TemplateDialog& d) { EXPECT_TRUE(seite(d).isEmpty()); });
        antwort::dateiwaehlen(datei);
        imdialog(QStringLiteral("VRD-Kürzel"), QStringLiteral("&fertig"),
                 [&](TemplateDialog& d) { nachher = seite(d); });
        editor();
    }
};

// Keys, long and short texts with umlauts and ß, a long text of exactly 30
// characters and one typed with 31: the file holds each entry on one line
// in its exact layout, the texts in the file's code page, the long text
// cut at 30; loaded back through the editor, the entries and the page are
// as before.
TEST_F(EinstTextZweiPruefungKuerzel, UmlautsAndTheLongTextLimitInTheAbbreviationFile)
{
    Wache wache(120);
    anzkuerzel = 0;
    const QString dreissig = QStringLiteral("Schluff, tonig, Öl und Ähnlich");
    const QString einunddreissig = QStringLiteral("Kies, sandig, größere Äste drin");
    ASSERT_EQ(dreissig.size(), 30);
    ASSERT_EQ(einunddreissig.size(), 31);
    imdialog(QStringLiteral("VRD-Kürzel"), QStringLiteral("Anzahl Kürzel &ändern"));
    anzahl(QStringLiteral("3"));
    imdialog(QStringLiteral("VRD-Kürzel"), QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        tippe(d, 1, QStringLiteral("ä"), QStringLiteral("310"), dreissig, QStringLiteral("Ü,ß"));
        tippe(d, 2, QStringLiteral("gß"), QStringLiteral("7"), einunddreissig, QStringLiteral("Größe"));
        tippe(d, 3, QStringLiteral("  öl"), QStringLiteral("0"), QStringLiteral("12345"), QString());
    });
    editor();
    ASSERT_EQ(anzkuerzel, 3);
    EXPECT_EQ(s8(kz(1).sk), ",ä,");
    EXPECT_EQ(s8(kz(1).sl), s8(dreissig));
    EXPECT_EQ(s8(kz(2).sl), s8(einunddreissig.left(30))) << "the field holds 30 characters";
    EXPECT_EQ(s8(kz(3).sk), ",  öl,") << "blanks before the key stay inside its commas";

    const QString datei = ordner + QStringLiteral("kurz.txt");
    QStringList vorher, nachher;
    schreibenundladen(datei, vorher, nachher);
    const QByteArray erwartet = QByteArray("QUORKURZ\r\n3\r\n") + "310 " + ansi(QStringLiteral("ä    |")) +
                                ansi(dreissig) + '|' + ansi(QStringLiteral("Ü,ß")) + "\r\n" + "  7 " +
                                ansi(QStringLiteral("gß   |")) + ansi(einunddreissig.left(30)) + '|' +
                                ansi(QStringLiteral("Größe")) + "\r\n" + "  0 " + ansi(QStringLiteral("  öl |")) +
                                "12345|\r\n";
    EXPECT_EQ(lies(datei), erwartet) << "\n" << lies(datei).toStdString();
    ASSERT_EQ(anzkuerzel, 3);
    EXPECT_EQ(s8(kz(1).sk), ",ä,");
    EXPECT_EQ(s8(kz(1).sku), "Ü,ß");
    EXPECT_EQ(s8(kz(2).sl), s8(einunddreissig.left(30)));
    EXPECT_EQ(s8(kz(2).sku), "Größe");
    EXPECT_EQ(s8(kz(3).sk), ",  öl,");
    EXPECT_EQ(kz(1).code, 310);
    EXPECT_EQ(nachher, vorher);
}

// A "|" is the file's separator between the key, the long and the short
// text. A long text typed with one comes back from the file as typed; a
// short text cannot hold one there ("?" in its place); no text moves into
// its neighbour.
TEST_F(EinstTextZweiPruefungKuerzel, ABarInATextDoesNotShiftTheTextsOfTheFile)
{
    Wache wache(120);
    anzkuerzel = 0;
    imdialog(QStringLiteral("VRD-Kürzel"), QStringLiteral("Anzahl Kürzel &ändern"));
    anzahl(QStringLiteral("2"));
    imdialog(QStringLiteral("VRD-Kürzel"), QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        tippe(d, 1, QStringLiteral("sg"), QStringLiteral("30"), QStringLiteral("Sand|Kies"), QStringLiteral("S"));
        tippe(d, 2, QStringLiteral("gs"), QStringLiteral("40"), QStringLiteral("Kies"), QStringLiteral("G|s"));
    });
    QStringList vorher, nachher, hinweise;
    antwort::meldung(hinweise); // the table kept for the next start
    editor();
    ASSERT_EQ(anzkuerzel, 2);
    const rkurz eins = kz(1), zwei = kz(2);
    schreibenundladen(ordner + QStringLiteral("strich.txt"), vorher, nachher, &hinweise);
    ASSERT_EQ(hinweise.size(), 2);
    for (const QString& h : hinweise)
        EXPECT_TRUE(h.contains(QStringLiteral("¦"))) << s8(h);
    EXPECT_EQ(s8(kz(1).sl), s8(eins.sl));
    EXPECT_EQ(s8(kz(1).sku), s8(eins.sku));
    EXPECT_EQ(s8(kz(2).sl), s8(zwei.sl));
    EXPECT_EQ(s8(kz(2).sku), "G?s");
    EXPECT_EQ(nachher.size(), vorher.size());
}

} // namespace
