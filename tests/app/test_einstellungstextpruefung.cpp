// Texts and values that live in the settings file, followed on the user's
// whole way: typed into their dialog and confirmed, "Einstellungen
// speichern" to a file of the user's choice, a new start of the program in
// an empty settings folder (so the factory values are in force), then
// "Einstellungen laden" from that file; the dialog must show again exactly
// what it showed before the save. The texts are the awkward ones: the
// longest a field takes, umlauts and ß, blanks at the ends, separators the
// file uses, texts that look like numbers or like identification lines,
// empty texts. The hatching editor's own file is checked line by line.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "graphics/schraffur.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sep.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/einstellungstexte.h"
#include "tests/support/protokoll.h"
#include "tests/support/wache.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;

using namespace einstellungstext;

constexpr int kCpt = 309;
constexpr int kSepMenue = 513;
constexpr int kSchraffuren = 517;

class EinstTextPruefung : public Rundgang
{
};

// ---------------------------------------------------------------------------
// The seven CPT captions ("Beschriftungen ändern")

const QStringList kCptLabels = {
    QStringLiteral("Spitzenwiderstand:"), QStringLiteral("Mantelreibung:"),     QStringLiteral("Reibungsverhältnis:"),
    QStringLiteral("Steifemodul:"),       QStringLiteral("Reibungswinkel:"),    QStringLiteral("Undränierte Scherf.:"),
    QStringLiteral("Porenwasserdruck:")};

class EinstTextPruefungCpt : public EinstTextPruefung
{
  protected:
    void SetUp() override
    {
        EinstTextPruefung::SetUp();
        eincpt();
    }
    /// CPT 1 "DS 1", so that the editor has one to open.
    void eincpt()
    {
        if (!drucksondierung->slot(1)) {
            ASSERT_TRUE(drucksondierung->cptanlegen(1));
        }
        drucksondierung->slot(1)->bez = QStringLiteral("DS 1");
        drucksondierung->cptct = 1;
        datengesichert = true;
    }
    /// Opens the captions dialog through the CPT editor, lets `tun` act on
    /// it and leaves it with `knopf`.
    void beschriftungen(const QString& knopf, std::function<void(TemplateDialog&)> tun)
    {
        imdialog(QStringLiteral("Drucksondierung"), QStringLiteral("DS 1"));
        imdialog(QStringLiteral("Drucksondierung: "), QStringLiteral("&Beschriftungen"));
        imdialog(QStringLiteral("Beschriftungen ändern"), knopf, tun);
        imdialog(QStringLiteral("Drucksondierung: "), QStringLiteral("&fertig"));
        imdialog(QStringLiteral("Drucksondierung"), QStringLiteral("&zur Menüleiste"));
        befehl(kCpt);
    }
    Anzeige zeigen()
    {
        Anzeige a;
        beschriftungen(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { a = ablesen(d, kCptLabels); });
        return a;
    }
    QStringList werte() const
    {
        const tdrucksondierung& c = *drucksondierung;
        return {c.ueberspitzendruck, c.uebermantelreibung, c.ueberrf, c.ueberes, c.ueberphi, c.uebercu, c.ueberpwdr};
    }
};

// Typed captions come back through the settings file as the dialog showed
// them: the longest one with umlauts, an empty one, a "#" where the caption
// has a line of its own, a text that looks like the file's first line,
// blanks in front, a number; the three captions that share a line lose only
// their "#".
TEST_F(EinstTextPruefungCpt, CaptionsTypedInTheirDialogComeBackFromTheSettingsFile)
{
    Wache wache(120);
    wache.schritt(QStringLiteral("captions typed"));
    const QString lang = langertext(50);
    beschriftungen(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        eintippen(d, {{QStringLiteral("Spitzenwiderstand:"), lang},
                      {QStringLiteral("Mantelreibung:"), QStringLiteral("  fs mit Blanks davor")},
                      {QStringLiteral("Reibungsverhältnis:"), QString()},
                      {QStringLiteral("Steifemodul:"), QStringLiteral("Einst QUOR 12 # Es [MN/m²]")},
                      {QStringLiteral("Reibungswinkel:"), QStringLiteral("phi# Winkel ° äß")},
                      {QStringLiteral("Undränierte Scherf.:"), QStringLiteral("12345")},
                      {QStringLiteral("Porenwasserdruck:"), QStringLiteral("u # Wasser [kN/m²] Ü")}});
    });
    const QStringList gesetzt = werte();
    EXPECT_EQ(s8(gesetzt[0]), s8(lang));
    EXPECT_EQ(s8(gesetzt[1].trimmed()), "fs mit Blanks davor");
    EXPECT_EQ(s8(gesetzt[2].trimmed()), "");
    EXPECT_EQ(s8(gesetzt[3]), "Einst QUOR 12 # Es [MN/m²]") << "the Es caption keeps its \"#\"";
    EXPECT_FALSE(gesetzt[4].contains(QLatin1Char('#'))) << s8(gesetzt[4]);
    EXPECT_TRUE(gesetzt[4].contains(QStringLiteral("Winkel ° äß"))) << s8(gesetzt[4]);
    EXPECT_EQ(s8(gesetzt[5]), "12345");
    EXPECT_EQ(s8(gesetzt[6]), "u  Wasser [kN/m²] Ü");
    const Anzeige vorher = zeigen();

    wache.schritt(QStringLiteral("save, restart, load"));
    const QString datei = ordner + QStringLiteral("beschriftungen.alg");
    speichern(datei);
    // In the file each caption with a line of its own stands whole, in the
    // file's code page; the Es caption with its "#" is such a line.
    const QList<QByteArray> zeilen = lies(datei).split('\n');
    EXPECT_TRUE(zeilen.contains(QByteArray("Einst QUOR 12 # Es [MN/m\xb2]\r")));
    EXPECT_TRUE(zeilen.contains(QByteArray("  fs mit Blanks davor\r")));
    neustart();
    eincpt();
    EXPECT_NE(s8(drucksondierung->ueberspitzendruck), s8(lang)) << "a new start has the factory captions";
    laden(datei);

    wache.schritt(QStringLiteral("dialog after the load"));
    // The empty Rf caption is the one the file keeps as an empty line; the
    // cu caption a number; each must come back as it was.
    EXPECT_EQ(werte(), gesetzt);
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// One character more than the 50 the caption field holds is not carried
// into the file beyond the field: the caption is cut (or refused), never
// longer than 50, and what is kept survives the settings file unchanged.
TEST_F(EinstTextPruefungCpt, ACaptionOneCharacterTooLongIsCutAndKeptSoThroughTheFile)
{
    Wache wache(120);
    const QString zulang = langertext(51);
    beschriftungen(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        eintippen(d, {{QStringLiteral("Steifemodul:"), zulang}, {QStringLiteral("Reibungswinkel:"), zulang}});
    });
    EXPECT_LE(drucksondierung->ueberes.size(), 50) << s8(drucksondierung->ueberes);
    EXPECT_TRUE(zulang.startsWith(drucksondierung->ueberes.trimmed())) << s8(drucksondierung->ueberes);
    EXPECT_LE(drucksondierung->ueberphi.size(), 50);
    const QStringList gesetzt = werte();
    const Anzeige vorher = zeigen();

    const QString datei = ordner + QStringLiteral("zulang.alg");
    speichern(datei);
    neustart();
    eincpt();
    laden(datei);
    EXPECT_EQ(werte(), gesetzt);
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// ---------------------------------------------------------------------------
// The interpreter's words and abbreviations behind "SEP-Kürzel"

const QStringList kQualitaeten = {QStringLiteral("sehr schwach:"), QStringLiteral("schwach:"),
                                  QStringLiteral("mittel:"), QStringLiteral("stark:"),
                                  QStringLiteral("sehr stark:")};
const QStringList kProben = {QStringLiteral("Sonderprobe:"), QStringLiteral("Gekernte Probe:"),
                             QStringLiteral("Gestörte Probe:")};
const QStringList kGrundwasser = {QStringLiteral("1) GW (Grundwasserstand):"), QStringLiteral("2) GW artesisch:"),
                                  QStringLiteral("3) GW gefallen bis:"),       QStringLiteral("4) GW gespannt:"),
                                  QStringLiteral("5) GW in Ruhe:"),            QStringLiteral("6) GW angestiegen:")};

class EinstTextPruefungSep : public EinstTextPruefung
{
  protected:
    /// Presses `knopf` in the menu "SEP-Kürzel".
    void immenue(const QString& knopf) { imdialog(QStringLiteral("SEP-Kürzel"), knopf); }
    /// Runs the menu with the answers queued before.
    void menue()
    {
        befehl(kSepMenue);
    }
    /// What the three dialogs show, under their titles.
    Anzeige zeigen()
    {
        Anzeige alles;
        auto merken = [&alles](const QString& titel, const QStringList& labels) {
            return [&alles, titel, labels](TemplateDialog& d) {
                for (const auto& [k, v] : ablesen(d, labels))
                    alles[titel + QStringLiteral(" / ") + k] = v;
            };
        };
        immenue(QStringLiteral("&Qualitäten"));
        imdialog(QStringLiteral("Texte: Qualitäten"), QStringLiteral("&Abbruch"),
                 merken(QStringLiteral("Qualitäten"), kQualitaeten));
        immenue(QStringLiteral("&Zuordnung (Proben)"));
        imdialog(QStringLiteral("Zuordnung Kurztexte/Proben"), QStringLiteral("&Abbruch"),
                 merken(QStringLiteral("Proben"), kProben));
        immenue(QStringLiteral("Gr&undwasser"));
        imdialog(QStringLiteral("Zuordnung Kurztexte/Grundwasser"), QStringLiteral("&Abbruch"),
                 merken(QStringLiteral("Grundwasser"), kGrundwasser));
        immenue(QStringLiteral("&fertig"));
        menue();
        return alles;
    }
    QStringList werte() const
    {
        return {sep->txtsehrschwach,           sep->txtschwach,
                sep->txtmittel,                sep->txtstark,
                sep->txtsehrstark,             sep->kurztextefuersonderprobe,
                sep->kurztextefuergekernteprobe, sep->kurztextefuergestoerteprobe,
                sep->gwendestr_,               sep->gwartestr_,
                sep->gwgefalstr_,              sep->gwgespstr_,
                sep->gwruhestr_,               sep->gwangeststr_};
    }
};

// The five intensity words, the three sample lists and the six groundwater
// abbreviations, typed and confirmed, come back from the settings file as
// their dialogs showed them. The words are the longest the field takes
// (240, with umlauts), blanks in front and behind, an empty word, a line
// that looks like the block's own first line and one like the flag line
// with its "#".
TEST_F(EinstTextPruefungSep, WordsListsAndAbbreviationsComeBackFromTheSettingsFile)
{
    Wache wache(120);
    wache.schritt(QStringLiteral("typed"));
    const QString lang = langertext(240);
    immenue(QStringLiteral("&Qualitäten"));
    imdialog(QStringLiteral("Texte: Qualitäten"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        eintippen(d, {{QStringLiteral("sehr schwach:"), lang},
                      {QStringLiteral("schwach:"), QStringLiteral("  kaum ")},
                      {QStringLiteral("mittel:"), QString()},
                      {QStringLiteral("stark:"), QStringLiteral("QUORKURZ V 1 00")},
                      {QStringLiteral("sehr stark:"), QStringLiteral("6 # 6 # 6 # 6 # ")}});
    });
    immenue(QStringLiteral("&Zuordnung (Proben)"));
    imdialog(QStringLiteral("Zuordnung Kurztexte/Proben"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        eintippen(d, {{QStringLiteral("Sonderprobe:"), QStringLiteral("Sö, SP1,55")},
                      {QStringLiteral("Gekernte Probe:"), QString()},
                      {QStringLiteral("Gestörte Probe:"), langertext(240)}});
    });
    immenue(QStringLiteral("Gr&undwasser"));
    imdialog(QStringLiteral("Zuordnung Kurztexte/Grundwasser"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        eintippen(d, {{QStringLiteral("1) GW (Grundwasserstand):"), QStringLiteral("GWende")},
                      {QStringLiteral("2) GW artesisch:"), QStringLiteral("Art")},
                      {QStringLiteral("3) GW gefallen bis:"), QStringLiteral("fallend")},
                      {QStringLiteral("4) GW gespannt:"), QStringLiteral("Gsp")},
                      {QStringLiteral("5) GW in Ruhe:"), QStringLiteral("ruhig")},
                      {QStringLiteral("6) GW angestiegen:"), QStringLiteral("Anstieg")}});
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    const QStringList gesetzt = werte();
    EXPECT_EQ(s8(gesetzt[0]), s8(lang));
    EXPECT_EQ(s8(gesetzt[1].trimmed()), "kaum");
    EXPECT_EQ(s8(gesetzt[3]), "QUORKURZ V 1 00");
    EXPECT_EQ(s8(gesetzt[5]), "Sö, SP1,55") << "the list is stored as entered";
    EXPECT_EQ(s8(gesetzt[11]), "Gsp");
    const Anzeige vorher = zeigen();

    wache.schritt(QStringLiteral("save, restart, load"));
    const QString datei = ordner + QStringLiteral("sep.alg");
    speichern(datei);
    neustart();
    EXPECT_EQ(s8(sep->txtstark), "stark") << "a new start has the default words";
    EXPECT_EQ(s8(sep->gwgespstr_), "gwg");
    laden(datei);

    wache.schritt(QStringLiteral("dialogs after the load"));
    EXPECT_EQ(werte(), gesetzt);
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// A word one character longer than its field is cut to the field, and what
// the dialog keeps is what the settings file brings back; a rejected set of
// groundwater abbreviations (an umlaut) is neither stored nor saved.
TEST_F(EinstTextPruefungSep, OverlongWordsAndRefusedAbbreviationsThroughTheSettingsFile)
{
    Wache wache(120);
    const QString zulang = langertext(241);
    immenue(QStringLiteral("&Qualitäten"));
    imdialog(QStringLiteral("Texte: Qualitäten"), QStringLiteral("&OK"),
             [&](TemplateDialog& d) { eintippen(d, {{QStringLiteral("mittel:"), zulang}}); });
    immenue(QStringLiteral("&Zuordnung (Proben)"));
    imdialog(QStringLiteral("Zuordnung Kurztexte/Proben"), QStringLiteral("&OK"),
             [&](TemplateDialog& d) { eintippen(d, {{QStringLiteral("Gekernte Probe:"), zulang}}); });
    // "gwä" is refused with its message; the dialog comes back with what
    // was typed and is then cancelled.
    QString meldung;
    immenue(QStringLiteral("Gr&undwasser"));
    imdialog(QStringLiteral("Zuordnung Kurztexte/Grundwasser"), QStringLiteral("&OK"),
             [&](TemplateDialog& d) { eintippen(d, {{QStringLiteral("5) GW in Ruhe:"), QStringLiteral("gwä")}}); });
    platform::queueResponder([&meldung](platform::ModalRequest& r) {
        meldung = r.text;
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
            for (int id : d.ids())
                if (d.type(id) != DialogControlType::Text && d.type(id) != DialogControlType::GroupBox &&
                    d.type(id) != DialogControlType::Edit) {
                    d.click(id);
                    break;
                }
            if (meldung.isEmpty())
                for (int id : d.ids())
                    if (d.type(id) == DialogControlType::Text)
                        meldung += d.text(id);
        }
        return 1;
    });
    imdialog(QStringLiteral("Zuordnung Kurztexte/Grundwasser"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(feldnach(d, QStringLiteral("5) GW in Ruhe:"))).trimmed()), "gwä")
            << "the dialog comes back with the text typed";
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_TRUE(meldung.contains(QStringLiteral("GW Nr. 5: Nur Buchstaben \"a-z\" und \"A-Z\" zulässig!")))
        << s8(meldung);
    EXPECT_EQ(s8(sep->gwruhestr_), "gwr") << "a refused set is not stored";
    EXPECT_LE(sep->txtmittel.size(), 240);
    EXPECT_TRUE(zulang.startsWith(sep->txtmittel)) << s8(sep->txtmittel);
    EXPECT_LE(sep->kurztextefuergekernteprobe.size(), 240);
    const QStringList gesetzt = werte();
    const Anzeige vorher = zeigen();

    const QString datei = ordner + QStringLiteral("zulang.alg");
    speichern(datei);
    neustart();
    laden(datei);
    EXPECT_EQ(werte(), gesetzt);
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// ---------------------------------------------------------------------------
// The hatching table ("Schraffuren")

class EinstTextPruefungSchraffur : public EinstTextPruefung
{
  protected:
    /// The edits (angle, spacing, offset, dash length, pen width) and the
    /// kind list of the row of entry `nr` on the shown page.
    static std::vector<int> zeile(TemplateDialog& d, int nr)
    {
        std::vector<int> felder;
        int liste = 0;
        bool gesehen = false;
        for (int id : d.ids()) {
            if (!gesehen && d.text(id).trimmed() == QString::number(800 + nr))
                gesehen = true;
            else if (gesehen && d.type(id) == DialogControlType::Edit && felder.size() < 5)
                felder.push_back(id);
            else if (gesehen && !liste && d.type(id) == DialogControlType::DropDownList)
                liste = id;
        }
        EXPECT_EQ(felder.size(), 5u) << "no row for entry " << nr;
        felder.push_back(liste);
        return felder;
    }
    /// What the rows of entries 1 and 12 show.
    static Anzeige ablesenzeilen(TemplateDialog& d)
    {
        Anzeige a;
        for (int nr : {1, 12}) {
            const std::vector<int> z = zeile(d, nr);
            for (size_t k = 0; k < z.size(); ++k) {
                const QString wert = !z[k]                                      ? QStringLiteral("<keins>")
                                     : d.type(z[k]) == DialogControlType::Edit ? d.text(z[k])
                                                                               : QString::number(d.currentIndex(z[k]));
                a[QStringLiteral("%1/%2").arg(nr).arg(k)] = wert;
            }
        }
        return a;
    }
    Anzeige zeigen()
    {
        Anzeige a;
        imdialog(QStringLiteral("Schraffuren"), QStringLiteral("&Abbruch"),
                 [&](TemplateDialog& d) { a = ablesenzeilen(d); });
        befehlausfuehren(kSchraffuren);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        return a;
    }
    /// Types entry 1 and entry 12 at the edges the editor allows.
    static void eintragen(TemplateDialog& d)
    {
        const std::vector<int> a = zeile(d, 1), b = zeile(d, 12);
        ASSERT_EQ(a.size(), 6u);
        ASSERT_EQ(b.size(), 6u);
        d.typeText(a[0], QStringLiteral("-725"));
        d.typeText(a[1], QStringLiteral("99"));
        d.typeText(a[2], QStringLiteral("0"));
        d.typeText(a[3], QStringLiteral("1"));
        d.typeText(a[4], QStringLiteral("9.9"));
        if (a[5])
            d.selectItem(a[5], 3);
        d.typeText(b[0], QStringLiteral("135"));
        d.typeText(b[1], QStringLiteral("1"));
        d.typeText(b[2], QStringLiteral("99"));
        d.typeText(b[3], QStringLiteral("99"));
        d.typeText(b[4], QStringLiteral("0"));
        if (b[5])
            d.selectItem(b[5], 1);
    }
};

// Values typed at the editor's edges survive "Einstellungen speichern",
// a new start and "Einstellungen laden": the editor shows them again.
TEST_F(EinstTextPruefungSchraffur, EditorValuesAtTheirEdgesComeBackFromTheSettingsFile)
{
    Wache wache(120);
    imdialog(QStringLiteral("Schraffuren"), QStringLiteral("&fertig"), eintragen);
    befehlausfuehren(kSchraffuren);
    platform::clearResponders();
    ASSERT_EQ(schraffur.neig[1], -725);
    ASSERT_EQ(schraffur.abstd[1], 99);
    ASSERT_EQ(schraffur.artstrichel[1], 3);
    ASSERT_NEAR(schraffur.ipenw[1], 9.9f, 1e-5);
    ASSERT_EQ(schraffur.dabstd[12], 99);
    ASSERT_EQ(schraffur.artstrichel[12], 1);
    const QString eintrag1 = schraffur.eintragszeile(1), eintrag12 = schraffur.eintragszeile(12);
    const Anzeige vorher = zeigen();

    const QString datei = ordner + QStringLiteral("schraffur.alg");
    speichern(datei);
    neustart();
    EXPECT_EQ(schraffur.neig[1], 0) << "a new start has the default table";
    laden(datei);
    EXPECT_EQ(s8(schraffur.eintragszeile(1)), s8(eintrag1));
    EXPECT_EQ(s8(schraffur.eintragszeile(12)), s8(eintrag12));
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// The editor's own file: its identification line, the column header in
// the file's code page, one line per entry in the exact layout, CR LF;
// loaded back through the editor after the table was reset, it gives the
// same entries and writes the same bytes again.
TEST_F(EinstTextPruefungSchraffur, TheEditorsOwnFileHasItsExactLinesAndReadsBack)
{
    Wache wache(120);
    const QString datei = ordner + QStringLiteral("eigen.srf");
    imdialog(QStringLiteral("Schraffuren"), QStringLiteral("&speichern"), eintragen);
    antwort::dateiwaehlen(datei);
    imdialog(QStringLiteral("Schraffuren"), QStringLiteral("&fertig"));
    befehlausfuehren(kSchraffuren);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();

    const QByteArray bytes = lies(datei);
    ASSERT_FALSE(bytes.isEmpty()) << "the hatching file was not written";
    QList<QByteArray> z = bytes.split('\n');
    ASSERT_EQ(z.last(), QByteArray()) << "the last line ends with CR LF";
    z.removeLast();
    ASSERT_EQ(z.size(), 52);
    for (const QByteArray& l : z)
        ASSERT_TRUE(l.endsWith('\r')) << "line without CR: " << l.toStdString();
    EXPECT_EQ(z[0], QByteArray("SCHRAFFUREN fuer QUOR\r"));
    EXPECT_EQ(z[1], QByteArray("L\xe4nge  Stbr  Art Winkel Abstd dAbstd r    g    b\r"))
        << "the header in the file's code page: " << z[1].toStdString();
    EXPECT_EQ(z[2], QByteArray("1 9.90 3 -725 99 0 225 225 225\r"));
    EXPECT_EQ(z[3], QByteArray("4 0.20 1 0 4 0 225 225 225\r")) << "entry 2 stays as it was";
    EXPECT_EQ(z[13], QByteArray("99 0.00 1 135 1 99 225 225 225\r"));
    EXPECT_EQ(z[51], QByteArray("4 0.20 1 40 4 0 225 225 225\r")) << "entry 50 at its default";

    // Reset, then loaded through the editor: the same entries.
    const QStringList vorher = [] {
        QStringList l;
        for (int i = 1; i <= kHatchingCount; ++i)
            l << schraffur.eintragszeile(i);
        return l;
    }();
    schraffur.nullen();
    ASSERT_EQ(schraffur.neig[1], 0);
    imdialog(QStringLiteral("Schraffuren"), QStringLiteral("&laden"));
    antwort::dateiwaehlen(datei);
    imdialog(QStringLiteral("Schraffuren"), QStringLiteral("&speichern"), [&](TemplateDialog& d) {
        const std::vector<int> a = zeile(d, 1);
        EXPECT_EQ(s8(d.text(a[0]).trimmed()), "-725") << "the loaded entries are shown at once";
    });
    antwort::dateiwaehlen(ordner + QStringLiteral("wieder.srf"));
    imdialog(QStringLiteral("Schraffuren"), QStringLiteral("&fertig"));
    befehlausfuehren(kSchraffuren);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    QStringList nachher;
    for (int i = 1; i <= kHatchingCount; ++i)
        nachher << schraffur.eintragszeile(i);
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(lies(ordner + QStringLiteral("wieder.srf")), bytes);
}

// A file whose first line is not the identification line is refused with
// "Datei ungeeignet !" and changes nothing; the table typed before stays.
TEST_F(EinstTextPruefungSchraffur, AForeignFileIsRefusedThroughTheEditorAndChangesNothing)
{
    Wache wache(120);
    schraffur.neig[5] = 77;
    const QString fremd = ordner + QStringLiteral("fremd.srf");
    // Looks like a hatching file but for the case of its first line.
    QByteArray b = "schraffuren fuer QUOR\r\nL\xe4nge  Stbr  Art Winkel Abstd dAbstd r    g    b\r\n";
    for (int i = 0; i < 50; ++i)
        b += "9 1.00 2 45 9 9 1 2 3\r\n";
    schreibe(fremd, b);
    QStringList meldungen;
    imdialog(QStringLiteral("Schraffuren"), QStringLiteral("&laden"));
    antwort::dateiwaehlen(fremd);
    platform::queueResponder([&meldungen](platform::ModalRequest& r) {
        meldungen << r.title + QStringLiteral(": ") + r.text;
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::Text)
                    meldungen.last() += d.text(id);
        }
        return 1;
    });
    imdialog(QStringLiteral("Schraffuren"), QStringLiteral("&fertig"));
    befehlausfuehren(kSchraffuren);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Datei ungeeignet !"))) << s8(meldungen[0]);
    EXPECT_EQ(schraffur.neig[5], 77);
    EXPECT_EQ(schraffur.abstd[1], 4);
}

} // namespace
