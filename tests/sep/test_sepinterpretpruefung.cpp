// The long texts the interpreter assembles from SEP short texts, as the
// user meets them in the layer texts A1, A2 and B of a profile: worked out
// by hand against a small catalogue of our own (intensity words, joining of
// main soils, commas, case, blanks around the separators, unknown
// abbreviations in the error dialog of the layer, empty and overlong
// texts), the samples field with its material words, and the assignment of
// the SEP fields to the long texts chosen in its dialog from the menu
// "SEP-Kürzel", cancelled, and kept in the document and the settings file.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"
#include "sep/quorseptexte.h"
#include "sep/quorseptextedialog.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using platform::TemplateDialog;

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
[[maybe_unused]] static void PrintTo(const SepFehler& f, std::ostream* os)
{
    *os << f.kategorie.toStdString() << ": " << f.meldung.toStdString();
}

namespace
{

std::string s8(const QString& s) { return s.toStdString(); }

struct Eintrag {
    const char* sk;
    const char* sl;
    const char* sku;
    int code;
    char spal;
};

/// Our catalogue, eight blocks in file order. The colours "h" (hell) and
/// "d" (dunkel) stand behind "br" and "gr", so "hbr" must be composed.
std::vector<std::vector<Eintrag>> katalogbloecke()
{
    return {
        {{"qh", "Holozän", "qh", 0, '-'}, {"qp", "Pleistozän", "qp", 0, '-'}},
        {{"S", "Sand", "S", 30, '-'},
         {"G", "Kies", "G", 40, '-'},
         {"U", "Schluff", "U", 50, '-'},
         {"T", "Ton", "T", 10, '-'},
         {"fS", "Feinsand", "fS", 31, '-'}},
        {{"s", "sandig", "s", 32, '-'},
         {"g", "kiesig", "g", 41, '-'},
         {"u", "schluffig", "u", 51, '-'},
         {"t", "tonig", "t", 11, '-'},
         {"h", "humos", "h", 61, '-'}},
        {{"k", "kalkhaltig", "k", 0, 'b'}},
        {{"f", "fluviatil", "f", 80, '-'}, {"gm", "Grundmoräne", "gm", 81, '-'}},
        {{"br", "braun", "br", 0, '-'},
         {"gr", "grau", "gr", 0, '-'},
         {"h", "hell", "h", 0, '-'},
         {"d", "dunkel", "d", 0, '-'},
         {"rt", "rot", "rt", 0, '-'}},
        {{"feu", "feucht", "feu", 0, 'c'},
         {"wu", "mit Wurzeln", "wu", 0, 'b'},
         {"fe", "fest", "fe", 0, 'd'},
         {"GU", "GU", "GU", 0, 'h'},
         {"bs", "Bauschutt", "bs", 0, '3'},
         {"gwr", "Ruhewasserspiegel", "gwr", 0, '3'}},
        {{"kp", "Kernprobe", "kp", 0, '-'}, {"bgp", "Beutelprobe", "bgp", 0, '-'}, {"so", "Sonderprobe", "so", 0, '-'}},
    };
}

QByteArray katalogbytes()
{
    static const char* const label[] = {"Stratigraphie", "Petrographie Hauptgemenge", "Petrographie Nebengemenge",
                                        "Petrographie Gesteinsart", "Genese", "Farben", "Zusätze", ""};
    const auto b = katalogbloecke();
    QStringList z{QStringLiteral("SEP-Kuerzel")};
    for (size_t i = 0; i < b.size(); ++i) {
        QString zaehl = QString::number(b[i].size());
        if (*label[i])
            zaehl += QStringLiteral("  ") + QString::fromUtf8(label[i]);
        z << zaehl;
        for (const Eintrag& e : b[i])
            z << QString::fromUtf8(e.sk) << QString::fromUtf8(e.sl) << QString::fromUtf8(e.sku)
              << QString::number(e.code) << QString(QLatin1Char(e.spal));
    }
    QStringEncoder enc("windows-1252");
    return enc.encode(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void schreiben(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s8(pfad);
    f.write(b);
}

QStringList ansizeilen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder dec("windows-1252");
    QString t = dec.decode(f.readAll());
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList z = t.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// One head line of a SEP file: prefix, number, values at their columns.
QString kopfzeile(int n, const std::vector<std::pair<int, QString>>& felder)
{
    QString s = QStringLiteral("5824IG0042") + QString::number(n).rightJustified(3, QLatin1Char(' '));
    for (const auto& [spalte, wert] : felder) {
        if (s.size() < spalte - 1 + wert.size())
            s = s.leftJustified(spalte - 1 + wert.size(), QLatin1Char(' '));
        s.replace(spalte - 1, wert.size(), wert);
    }
    return n <= 21 ? s.leftJustified(80, QLatin1Char(' ')) : s;
}

/// A SEP file with the given layer short texts, one line each (so each
/// must stay within the 80 columns), each record ended by "$".
QByteArray sepbytes(const QStringList& schichten)
{
    std::map<int, std::vector<std::pair<int, QString>>> kopf;
    kopf[1] = {{14, QStringLiteral("1")},       {15, QStringLiteral("L")}, {16, QStringLiteral("3512345")},
               {23, QStringLiteral("5798765")}, {30, QStringLiteral("1")}, {31, QStringLiteral("K")},
               {32, QStringLiteral("  12.50")}, {54, QStringLiteral("BK")}, {56, QStringLiteral("0")},
               {57, QStringLiteral("1")},       {73, QStringLiteral("B")}};
    kopf[2] = {{15, QStringLiteral("Bohrung Langtext")}};
    QStringList z{QStringLiteral("Kommentar der Bohrung")};
    for (int n = 1; n <= 25; ++n)
        z << kopfzeile(n, kopf.count(n) ? kopf[n] : std::vector<std::pair<int, QString>>{});
    for (int i = 0; i < schichten.size(); ++i)
        z << QStringLiteral("5824IG0042") + QString::number(100 + i) + schichten[i] + QStringLiteral("$");
    return z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

std::vector<int> zeile(const TQuorSepTexte& t, int r)
{
    std::vector<int> v;
    for (int i = 1; i <= t.getiende(); ++i)
        v.push_back(t.gettextnr(r, i));
    return v;
}

QStringList eintraege(TemplateDialog& d, int id)
{
    QStringList l;
    for (int i = 0; i < d.itemCount(id); ++i)
        l << d.itemText(id, i);
    return l;
}

/// The error lines a dialog showed (its text lines or control texts).
QStringList fehlerzeilen(const Gezeigt& g)
{
    QStringList z;
    const QStringList quelle = g.texte.isEmpty() ? g.text.split(QLatin1Char('\n')) : g.texte;
    for (const QString& t : quelle)
        if (!lesbar(t).isEmpty() && lesbar(t) != QStringLiteral("OK"))
            z << t;
    return z;
}

// ---------------------------------------------------------------------------

class SepInterpretPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        katalog = ordner + QStringLiteral("eigen.TXT");
        schreiben(katalog, katalogbytes());
        const SepDateiErgebnis e = sep->ladenaus(katalog);
        ASSERT_TRUE(e.ok) << s8(e.meldung);
        QuorSepTexte.standard(false);
        datengesichert = true;
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    /// A profile of ten layers 1 m to 10 m deep, named "B 7", as the only one.
    rks& profil()
    {
        if (anzbohrprofile == 0) {
            bohrprofile[1] = neuesrks(1);
            anzbohrprofile = 1;
            rks& p = *bohrprofile[1];
            p.bez = QStringLiteral("B 7");
            EXPECT_TRUE(reserviereschichten(p, 10));
            p.schct = 10;
            for (int i = 1; i <= 10; ++i)
                p.lage(i).tiefe = float(i);
        }
        return *bohrprofile[1];
    }

    /// Interprets `kurztext` into layer n of the profile, answering any
    /// error dialog with its button; the dialogs shown land in p.
    void schicht(int n, const QString& kurztext)
    {
        p.clear();
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        interpretiereschicht(profil(), n, kurztext);
        platform::clearResponders();
    }

    /// The profile read from a SEP file through the profile editor.
    void sepladen(const QStringList& schichten)
    {
        const QString quelle = ordner + QStringLiteral("quelle.IG");
        schreiben(quelle, sepbytes(schichten));
        buildereintrag(4);
        antworten(&p, QStringLiteral("&laden"));
        dateiwahl(&p, quelle);
        antworten(&p, QStringLiteral("fe&rtig"));
        buildereintrag(2);
        befehlausfuehren(305);
        platform::clearResponders();
        ASSERT_EQ(anzbohrprofile, 1) << verlauf(p);
        ASSERT_EQ(bohrprofile[1]->schct, schichten.size());
        p.clear();
        datengesichert = true;
    }

    /// "a&lle interpret." in the profile editor of the first profile.
    void alleinterpretieren()
    {
        buildereintrag(5);
        antworten(&p, QStringLiteral("a&lle interpret."));
        antworten(&p, QStringLiteral("&OK"));
        antworten(&p, QStringLiteral("fe&rtig"));
        buildereintrag(2);
        befehlausfuehren(305);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }

    /// The assignment dialog from the menu "SEP-Kürzel" ("&Langtexte"),
    /// handled by `handeln`, then the menu left with "&fertig".
    void zuordnungsdialog(std::function<void(TemplateDialog&)> handeln)
    {
        antworten(&p, QStringLiteral("&Langtexte"));
        platform::queueResponder([this, handeln](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            auto& d = *static_cast<TemplateDialog*>(r.object);
            Gezeigt g;
            g.titel = d.title().isEmpty() ? r.title : d.title();
            p.push_back(g);
            handeln(d);
            return 0;
        });
        antworten(&p, QStringLiteral("&fertig"));
        befehlausfuehren(513);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }

    QString ordner;
    QString katalog;
    Protokoll p;
};

const QString hb = QStringLiteral("Hauptbodenart"), nb = QStringLiteral("Nebenbodenart"),
              fa = QStringLiteral("Farbe"), ge = QStringLiteral("Genese"), st = QStringLiteral("Stratigraphie"),
              zu = QStringLiteral("Zusätze"), prob = QStringLiteral("Proben");

} // namespace

// ===========================================================================
// Long texts of a layer, worked out by hand

TEST_F(SepInterpretPruefung, LayerTextsOfWorkedShortTexts)
{
    struct Fall {
        const char* kurztext;
        const char *a1, *a2, *b;
    };
    const Fall faelle[] = {
        // Intensity words before each secondary part, in the order typed;
        // the digit 3 says "mittel".
        {"1.0/qh/S,G;u2,g4,t1,s5,h3/f/hbr", "Sand + Kies", "hellbraun",
         "schwach schluffig, stark kiesig, sehr schwach tonig, sehr stark sandig, mittel humos"},
        // A secondary word in the main part is joined with a comma, not "+".
        {"2.0//S,u;g", "Sand, schluffig", "", "kiesig"},
        // Blanks around the field separators, after commas and the
        // semicolon do no harm.
        {" 3.0 / qh / S, G ; u, g / f / br=gr ", "Sand + Kies", "bräunlich grau", "schluffig, kiesig"},
        // A colour with an intensity digit; a composed colour of three parts.
        {"4.0//T;s//gr2", "Ton", "schwach grau", "sandig"},
        {"5.0//T//dgrbr", "Ton", "dunkelgraubraun", ""},
        // Two colours, the first with "lich".
        {"6.0//U//rt=gr,br", "Schluff", "rötlich grau, braun", ""},
        // Brackets and a dash in the secondary part.
        {"7.0//fS;u(t2),g-s", "Feinsand", "", "schluffig (schwach tonig), kiesig - sandig"},
        // "lich" behind a composed colour and behind the last colour.
        {"8.0//S//hbr=gr", "Sand", "hellbräunlich grau", ""},
        {"9.0//S//gr=,br=", "Sand", "gräulich, bräunlich", ""},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kurztext);
        schicht(++n, QString::fromUtf8(f.kurztext)); // layer n is n m deep
        EXPECT_TRUE(p.empty()) << verlauf(p);
        const lag& l = profil().lage(n);
        EXPECT_EQ(s8(l.ftxt), f.a1);
        EXPECT_EQ(s8(l.dtxt11), f.a2);
        EXPECT_EQ(s8(l.dtxt2l), f.b);
    }
    // The codes of the old method: every code into one list, each once.
    schicht(2, QStringLiteral("2.0//S,G,S;u2,g4,u"));
    const lag& l = profil().lage(2);
    EXPECT_EQ(l.bodart[1], 30);
    EXPECT_EQ(l.bodart[2], 40);
    EXPECT_EQ(l.bodart[3], 51);
    EXPECT_EQ(l.bodart[4], 41);
    EXPECT_EQ(s8(l.dtxt2l), "schwach schluffig, stark kiesig, schluffig");
}

TEST_F(SepInterpretPruefung, MainSoilsJoinedByTheChosenSeparatorAlsoBehindUnitsAndGenesis)
{
    // A1 holds the geological unit, the main soils and the genesis.
    QuorSepTexte.standard(false);
    QuorSepTexte.settextnr(1, 1, sdStrati);
    QuorSepTexte.settextnr(1, 2, sdHauptboden);
    QuorSepTexte.settextnr(1, 3, sdGenese);
    QuorSepTexte.settextnr(2, 2, sdHauptboden); // and the main soils behind the colour in A2
    const struct {
        int option;
        const char* a1;
        const char* a2;
    } faelle[] = {
        {0, "Holozän, Sand, Kies, Schluff, fluviatil", "grau, Sand, Kies, Schluff"},
        {1, "Holozän + Sand + Kies + Schluff + fluviatil", "grau, Sand + Kies + Schluff"},
        {2, "Holozän und Sand und Kies und Schluff und fluviatil", "grau, Sand und Kies und Schluff"},
        {3, "Holozän / Sand / Kies / Schluff / fluviatil", "grau, Sand / Kies / Schluff"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.option);
        sep->hauptbodenmitundtrennen = f.option;
        schicht(3, QStringLiteral("3.0/qh/S,G,U/f/gr"));
        EXPECT_TRUE(p.empty()) << verlauf(p);
        EXPECT_EQ(s8(profil().lage(3).ftxt), f.a1);
        EXPECT_EQ(s8(profil().lage(3).dtxt11), f.a2);
    }
}

TEST_F(SepInterpretPruefung, UnknownAbbreviationsAndCaseAreReportedInTheLayersDialog)
{
    // Abbreviations are compared with their case: "SAND", "fs", "F" and
    // "GR" are not in the catalogue; "U2" in the secondary part is the main
    // soil "U" with the digit 2 (main soils are searched first).
    schicht(3, QStringLiteral("3.0//SAND,fs;U2/F/GR"));
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(s8(p[0].titel), "B 7 Schicht: 3");
    const QStringList z = fehlerzeilen(p[0]);
    EXPECT_EQ(z, (QStringList{QStringLiteral("Folgende Fehler sind aufgetreten:"),
                              QStringLiteral(" 1) Petrographie Hauptgemenge: Kürzel \"SAND\" nicht vorhanden!"),
                              QStringLiteral(" 2) Petrographie Hauptgemenge: Kürzel \"fs\" nicht vorhanden!"),
                              QStringLiteral(" 3) Genese: Kürzel \"F\" nicht vorhanden!"),
                              QStringLiteral(" 4) Farbe: Kürzel \"GR\" nicht vorhanden!")}))
        << verlauf(p);
    const lag& l = profil().lage(3);
    EXPECT_EQ(s8(l.ftxt), "");
    EXPECT_EQ(s8(l.dtxt11), "");
    EXPECT_EQ(s8(l.dtxt2l), "schwach Schluff");

    // A prefix in lower case is no prefix: "s:qh" is one unknown word.
    schicht(4, QStringLiteral("4.0//S//s:qh"));
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(s8(p[0].titel), "B 7 Schicht: 4");
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Farbe: Kürzel \"s:qh\" nicht vorhanden!"))) << verlauf(p);
    EXPECT_EQ(s8(profil().lage(4).ftxt), "Sand");

    // Unknown additions and sample kinds under their own words; the rest of
    // the layer is interpreted.
    schicht(5, QStringLiteral("5.0//G;s//br/feu,xx,GU/4,2(zz)"));
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(fehlerzeilen(p[0]).mid(1),
              (QStringList{QStringLiteral(" 1) Zusätze: Kürzel \"xx\" nicht vorhanden!"),
                           QStringLiteral(" 2) Proben 2: Kürzel \"zz\" nicht vorhanden!")}))
        << verlauf(p);
    EXPECT_EQ(s8(profil().lage(5).ftxt), "Kies");
    EXPECT_EQ(s8(profil().lage(5).dtxt11), "braun");
    EXPECT_EQ(s8(profil().lage(5).gruppe), "GU");

    // An empty short text: only the depth error, in the layer's dialog.
    schicht(6, QString());
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(s8(p[0].titel), "B 7 Schicht: 6");
    EXPECT_EQ(fehlerzeilen(p[0]).mid(1), QStringList{QStringLiteral(" 1) Tiefen: Fehlerhafte Schicht-Tiefenangabe !")});

    // A clean text shows nothing.
    schicht(7, QStringLiteral("7//S"));
    EXPECT_TRUE(p.empty()) << verlauf(p);
    EXPECT_EQ(s8(profil().lage(7).ftxt), "Sand");
}

TEST_F(SepInterpretPruefung, OverlongDescriptionKeepsWholePiecesAndIsNotCutSilently)
{
    // Forty weakly-something secondary parts: far more than a long text
    // of 250 characters holds.
    const QStringList kuerzel{QStringLiteral("u"), QStringLiteral("g"), QStringLiteral("t"), QStringLiteral("s"),
                              QStringLiteral("h")};
    const QStringList woerter{QStringLiteral("schluffig"), QStringLiteral("kiesig"), QStringLiteral("tonig"),
                              QStringLiteral("sandig"), QStringLiteral("humos")};
    QStringList teile, stuecke;
    for (int i = 0; i < 40; ++i) {
        teile << kuerzel[i % 5] + QStringLiteral("2");
        stuecke << QStringLiteral("schwach ") + woerter[i % 5];
    }
    const QString voll = stuecke.join(QStringLiteral(", "));
    ASSERT_GT(voll.size(), 250);
    schicht(8, QStringLiteral("8//S;") + teile.join(QLatin1Char(',')));
    const QString b = profil().lage(8).dtxt2l;
    EXPECT_LE(b.size(), 250) << s8(b);
    EXPECT_FALSE(b.isEmpty());
    // What is there is the beginning of the description, in whole pieces:
    // no intensity word without its soil part.
    EXPECT_TRUE(voll.startsWith(b)) << s8(b);
    EXPECT_TRUE(voll.mid(b.size(), 2) == QStringLiteral(", ")) << "cut inside a piece: " << s8(b);
    for (const QString& s : b.split(QStringLiteral(", ")))
        EXPECT_TRUE(stuecke.contains(s)) << "piece \"" << s8(s) << "\" in " << s8(b);
    // The parts left out of the long text are not left out without a word.
    EXPECT_FALSE(p.empty()) << "the long text lost " << (voll.size() - b.size())
                            << " characters of the description without any message";
}

TEST_F(SepInterpretPruefung, EveryLongTextIsCutBetweenWholePiecesAndTheCutIsReported)
{
    // A long text takes pieces up to 250 characters. A piece that does not
    // fit used to be dropped without a word, and a shorter one behind it
    // could still get in (or a "lich" went missing behind its colour). Now
    // the text ends before the first piece that does not fit, and the run
    // says so once for the field; the other fields are read on.
    const auto mal = [](const QString& stueck, int n, const QString& trenner) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << stueck;
        return l.join(trenner);
    };
    const QString gekuerzt = QStringLiteral("Langtext über 250 Zeichen, Rest weggelassen !");
    const QString x240(240, QLatin1Char('x'));
    struct Fall {
        QString kurztext;
        QString tsep::*text;
        QString erwartet;
        QString kategorie; // empty: nothing to report
    };
    const Fall faelle[] = {
        // Thirty-six main soils fill 249 characters: no "+" is left over.
        {QStringLiteral("8//") + mal(QStringLiteral("S,G"), 30, QStringLiteral(",")), &tsep::spetroh,
         mal(QStringLiteral("Sand + Kies"), 18, QStringLiteral(" + ")),
         QStringLiteral("Petrographie Hauptgemenge")},
        // Room for "braun" but not for its "lich": the colour goes whole.
        {QStringLiteral("8//S//'") + x240 + QStringLiteral("',br=gr"), &tsep::sfarbe, x240,
         QStringLiteral("Farbe")},
        // Too long a unit field stops nothing: soils are read behind it.
        {QStringLiteral("8/") + mal(QStringLiteral("qh"), 100, QStringLiteral(",")) + QStringLiteral("/S;u"),
         &tsep::sstrati, mal(QStringLiteral("Holozän"), 25, QStringLiteral(", ")),
         QStringLiteral("Stratigraphie")},
        // At the limit: a free text of 249 characters fits, one of 250 does not.
        {QStringLiteral("8//S//'") + QString(249, QLatin1Char('x')) + QLatin1Char('\''), &tsep::sfarbe,
         QString(249, QLatin1Char('x')), QString()},
        {QStringLiteral("8//S//'") + QString(250, QLatin1Char('x')) + QLatin1Char('\''), &tsep::sfarbe,
         QString(), QStringLiteral("Farbe")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(s8(f.kurztext.left(60)));
        const std::vector<SepFehler> e = sep->interpretiere(f.kurztext, sep->altecodenummernvergabe);
        EXPECT_EQ(s8((*sep).*f.text), s8(f.erwartet));
        if (f.kategorie.isEmpty()) {
            EXPECT_TRUE(e.empty());
            continue;
        }
        EXPECT_EQ(e, (std::vector<SepFehler>{{f.kategorie, gekuerzt}}));
        EXPECT_EQ(s8(sep->spetroh.left(4)), "Sand");
    }

    // The additions: a full column takes nothing more, the other columns
    // still take theirs.
    const std::vector<SepFehler> e =
        sep->interpretiere(QStringLiteral("8//S///") + mal(QStringLiteral("feu"), 100, QStringLiteral(",")) +
                               QStringLiteral(",wu"),
                           sep->altecodenummernvergabe);
    EXPECT_EQ(e, (std::vector<SepFehler>{{QStringLiteral("Zusätze"), gekuerzt}}));
    EXPECT_EQ(s8(sep->azusatz[cccc]), s8(mal(QStringLiteral("feucht"), 28, QStringLiteral(", "))));
    EXPECT_EQ(s8(sep->azusatz[bbbb]), "mit Wurzeln");
}

TEST_F(SepInterpretPruefung, UnreadableDepthKeepsTheLayerDepth)
{
    // A short text whose depth cannot be read gave the layer the depth 0,
    // wiping the depth it had. Now the layer keeps its depth, and the depth
    // error is listed in the layer's dialog.
    sepladen({QStringLiteral("2.00/qh/S"), QStringLiteral("4.50/qh/G"), QStringLiteral("6.00/qh/U")});
    rks& b = *bohrprofile[1];
    ASSERT_FLOAT_EQ(b.lage(2).tiefe, 4.5f);
    for (const char* kurztext : {"", "abc/qh/S", "2,5.1/qh/S", "/qh/S"}) {
        SCOPED_TRACE(kurztext);
        schicht(3, QString::fromUtf8(kurztext));
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(s8(p[0].titel), s8(b.bez) + " Schicht: 3");
        EXPECT_EQ(fehlerzeilen(p[0]).mid(1),
                  QStringList{QStringLiteral(" 1) Tiefen: Fehlerhafte Schicht-Tiefenangabe !")});
        EXPECT_FLOAT_EQ(b.lage(3).tiefe, 6.f);
    }

    // The same through "a&lle interpret." of the profile editor, after the
    // SEP line of layer 2 lost its depth; layer 1 still takes its own.
    b.sepdat->setzesep(QStringLiteral("4,5.0/qh/G"), 2);
    b.sepdat->setzesep(QStringLiteral("1.75/qh/S"), 1);
    p.clear();
    buildereintrag(5);
    antworten(&p, QStringLiteral("a&lle interpret."));
    antworten(&p, QStringLiteral("&OK"));
    antworten(&p, QString()); // the error dialog of layer 2
    antworten(&p, QStringLiteral("fe&rtig"));
    buildereintrag(2);
    befehlausfuehren(305);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 4u) << verlauf(p);
    EXPECT_EQ(s8(p[2].titel), s8(b.bez) + " Schicht: 2");
    EXPECT_EQ(fehlerzeilen(p[2]).mid(1),
              QStringList{QStringLiteral(" 1) Tiefen: Fehlerhafte Schicht-Tiefenangabe !")});
    EXPECT_FLOAT_EQ(b.lage(1).tiefe, 1.75f);
    EXPECT_FLOAT_EQ(b.lage(2).tiefe, 4.5f);
}

// ===========================================================================
// Samples

TEST_F(SepInterpretPruefung, MaterialWordsOfAllNineDigits)
{
    const char* const material[] = {"Festgestein",       "Lockergestein", "Außerterrestrisches Mineral",
                                    "Minerale und Gase", "Fossilien",     "Wasser",
                                    "Öl und Gas",        "organische Stoffe", "Kunstprodukte"};
    for (int m = 1; m <= 9; ++m) {
        SCOPED_TRACE(m);
        const std::vector<SepFehler> f =
            sep->interpretiere(QStringLiteral("3//S////1.5,%1(kp)").arg(m), sep->altecodenummernvergabe);
        EXPECT_TRUE(f.empty());
        QString s1, s2, s3;
        sep->getspalte456(1, s1, s2, s3, 200, 200, 200);
        EXPECT_EQ(s8(s1), std::string(material[m - 1]) + " Kernprobe");
        EXPECT_EQ(s8(s3), "1.50");
        int art = -1;
        sep->getprobenart(1, art);
        EXPECT_EQ(art, 2);
    }
}

TEST_F(SepInterpretPruefung, SeveralSamplesTheirKindsAndTheirErrors)
{
    sep->probentextmit2tiefen = NEIN;
    // Three samples: the last kind of a sample decides; a remark in quotes
    // loses its quotes; an empty material part leaves the material out.
    ASSERT_TRUE(sep->interpretiere(QStringLiteral("3//S////0.5,1(so-bgp);-1.2(Kern 'A'),2(kp);2.5-3.0"),
                                   sep->altecodenummernvergabe)
                    .empty());
    EXPECT_EQ(sep->aktanzproben, 3);
    int art[4] = {-1, -1, -1, -1};
    for (int n = 1; n <= 3; ++n)
        sep->getprobenart(n, art[n]);
    EXPECT_EQ(art[1], 3);
    EXPECT_EQ(art[2], 2);
    EXPECT_EQ(art[3], 0);
    QString s1, s2, s3;
    sep->getspalte456(1, s1, s2, s3, 200, 200, 200);
    EXPECT_EQ(s8(s1), "Festgestein Sonderprobe - Beutelprobe");
    EXPECT_EQ(s8(s3), "0.50");
    sep->getspalte456(2, s1, s2, s3, 200, 200, 200);
    EXPECT_EQ(s8(s1), "Lockergestein Kernprobe");
    EXPECT_EQ(s8(s2), "Kern A");
    EXPECT_EQ(s8(s3), "1.20");
    sep->getspalte456(3, s1, s2, s3, 200, 200, 200);
    EXPECT_EQ(s8(s1), "");
    EXPECT_EQ(s8(s2), "") << "no upper depth without its option";
    EXPECT_EQ(s8(s3), "3.00");

    // An error in the second sample: the first keeps its results, reading
    // stops, the third is not read.
    const std::vector<SepFehler> f =
        sep->interpretiere(QStringLiteral("3//S////1,2(kp);2-1;2.5,2(bgp)"), sep->altecodenummernvergabe);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(s8(f[0].kategorie), "Proben");
    EXPECT_EQ(s8(f[0].meldung), "Erste Zahl > zweite Zahl bei Probe 2");
    sep->getspalte456(1, s1, s2, s3, 200, 200, 200);
    EXPECT_EQ(s8(s1), "Lockergestein Kernprobe");
    EXPECT_EQ(s8(s3), "1.00");
    sep->getspalte456(3, s1, s2, s3, 200, 200, 200);
    EXPECT_EQ(s8(s1), "");
    EXPECT_EQ(s8(s3), "");

    // A sample below the layer in a later sample names its number.
    const std::vector<SepFehler> g =
        sep->interpretiere(QStringLiteral("2//S////0.5;1.0;2.5"), sep->altecodenummernvergabe);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(s8(g[0].meldung), "Probentiefe > als Schichttiefe bei Probe 3!");
    EXPECT_EQ(sep->aktanzproben, 3);
}

// ===========================================================================
// The assignment of the fields to the long texts, chosen in its dialog

TEST_F(SepInterpretPruefung, AssignmentChosenInTheDialogShapesTheLayerTexts)
{
    sepladen({QStringLiteral("2/qh/S,G;u2/f/br=gr/feu,wu,GU,'nass'/1.5-2(Kern),2(kp);1.8,2(bgp)"),
              QStringLiteral("4.00//T;s//gr/fe,bs")});
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).ftxt), "Sand + Kies");
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).dtxt11), "bräunlich grau");
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).dtxt2l), "schwach schluffig");

    // A2: colour, then the additions; B: secondary soils, then the samples;
    // A1: the unit before the main soils (moved there by dragging).
    zuordnungsdialog([](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Zuordnung Sep zu Langtexten definieren"));
        d.click(idRadioTextA1 + 1);
        d.selectItem(idSepDatenfeld, 5);
        d.click(idAddButton);
        d.click(idRadioTextA1 + 2);
        d.doubleClickItem(idSepDatenfeld, 6);
        d.click(idRadioTextA1);
        d.doubleClickItem(idSepDatenfeld, 4);
        EXPECT_TRUE(d.dragItem(idTextA1, 1, idTextA1, 0));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{st, hb}));
        EXPECT_EQ(eintraege(d, idTextA1 + 1), (QStringList{fa, zu}));
        EXPECT_EQ(eintraege(d, idTextA1 + 2), (QStringList{nb, prob}));
        d.click(idOKButton);
    });
    EXPECT_EQ(zeile(QuorSepTexte, 1), (std::vector<int>{5, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(QuorSepTexte, 2), (std::vector<int>{3, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(QuorSepTexte, 3), (std::vector<int>{2, 7, 0, 0, 0, 0, 0}));

    sep->probentextmit2tiefen = NEIN;
    alleinterpretieren();
    const lag& l1 = bohrprofile[1]->lage(1);
    EXPECT_EQ(s8(l1.ftxt), "Holozän + Sand + Kies");
    // Additions by column b, c, d, 3 whatever their order in the short
    // text; the soil group (column h) is not among them.
    EXPECT_EQ(s8(l1.dtxt11), "bräunlich grau, mit Wurzeln, feucht, nass");
    EXPECT_EQ(s8(l1.dtxt2l),
              "schwach schluffig, 2.00 Lockergestein Kernprobe Kern, 1.80 Lockergestein Beutelprobe");
    EXPECT_EQ(s8(l1.gruppe), "GU");
    const lag& l2 = bohrprofile[1]->lage(2);
    EXPECT_EQ(s8(l2.ftxt), "Ton");
    EXPECT_EQ(s8(l2.dtxt11), "grau, fest, Bauschutt");
    EXPECT_EQ(s8(l2.dtxt2l), "sandig");

    // Cancelled after several changes: the table and the texts stay.
    zuordnungsdialog([](TemplateDialog& d) {
        d.click(idStandardButton);
        d.dragItem(idSepDatenfeld, 3, idTextA1, 0);
        d.selectItem(idTextA1 + 2, 0);
        d.click(idRadioTextA1 + 2);
        d.click(idPapierkorb);
        d.click(idCanButton);
    });
    EXPECT_EQ(zeile(QuorSepTexte, 1), (std::vector<int>{5, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(QuorSepTexte, 3), (std::vector<int>{2, 7, 0, 0, 0, 0, 0}));
    alleinterpretieren();
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).ftxt), "Holozän + Sand + Kies");
    EXPECT_EQ(s8(bohrprofile[1]->lage(2).dtxt11), "grau, fest, Bauschutt");

    // With the option both depths of a sample are not written in front.
    sep->probentextmit2tiefen = JA;
    alleinterpretieren();
    EXPECT_FALSE(bohrprofile[1]->lage(1).dtxt2l.contains(QStringLiteral("2.00 Lockergestein")))
        << s8(bohrprofile[1]->lage(1).dtxt2l);
    EXPECT_TRUE(bohrprofile[1]->lage(1).dtxt2l.contains(QStringLiteral("(1.50-2.00)")))
        << s8(bohrprofile[1]->lage(1).dtxt2l);
}

TEST_F(SepInterpretPruefung, AllSevenFieldsInOneTextAndNoMore)
{
    sepladen({QStringLiteral("2.00/qh/S;u/f/gr/feu/1.0,2(kp)")});
    const int piepser = platform::beepCount();
    zuordnungsdialog([](TemplateDialog& d) {
        // Empty A2 and B, then put all seven fields into A2 in list order.
        d.selectItem(idTextA1 + 1, 0);
        d.click(idRadioTextA1 + 1);
        d.click(idPapierkorb);
        d.selectItem(idTextA1 + 2, 0);
        d.click(idRadioTextA1 + 2);
        d.click(idPapierkorb);
        d.click(idRadioTextA1 + 1);
        for (int i = 0; i < 7; ++i)
            d.doubleClickItem(idSepDatenfeld, i);
        EXPECT_EQ(eintraege(d, idTextA1 + 1), (QStringList{hb, nb, fa, ge, st, zu, prob}));
        // An eighth: every field is there, so nothing is added.
        d.doubleClickItem(idSepDatenfeld, 2);
        EXPECT_EQ(d.itemCount(idTextA1 + 1), 7);
        // A field of another text may not be dropped onto a text holding it.
        EXPECT_FALSE(d.dragItem(idTextA1, 0, idTextA1 + 1, 0));
        d.click(idOKButton);
    });
    EXPECT_GE(platform::beepCount(), piepser + 1) << "the refused add beeps";
    EXPECT_EQ(zeile(QuorSepTexte, 2), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(zeile(QuorSepTexte, 3), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));

    sep->probentextmit2tiefen = NEIN;
    alleinterpretieren();
    const lag& l = bohrprofile[1]->lage(1);
    EXPECT_EQ(s8(l.ftxt), "Sand");
    EXPECT_EQ(s8(l.dtxt11), "Sand, schluffig, grau, fluviatil, Holozän, feucht, 1.00 Lockergestein Kernprobe");
    EXPECT_EQ(s8(l.dtxt2l), "");
    // The codes: main soil twice (A1 and A2), secondary soil and genesis.
    EXPECT_EQ(l.bodart[1], 30);
}

TEST_F(SepInterpretPruefung, AssignmentKeptInTheDocumentAndTheSettingsFile)
{
    sepladen({QStringLiteral("2.00/qh/S;u/f/gr/feu")});
    zuordnungsdialog([](TemplateDialog& d) {
        d.click(idRadioTextA1 + 2);
        d.doubleClickItem(idSepDatenfeld, 5);
        d.click(idRadioTextA1);
        d.doubleClickItem(idSepDatenfeld, 3);
        d.click(idOKButton);
    });
    const std::vector<int> a1{1, 4, 0, 0, 0, 0, 0}, a2{3, 0, 0, 0, 0, 0, 0}, b{2, 6, 0, 0, 0, 0, 0};
    ASSERT_EQ(zeile(QuorSepTexte, 1), a1);
    ASSERT_EQ(zeile(QuorSepTexte, 3), b);

    // The block in the document: "3", "7", the 21 entries row by row.
    const QString dok = ordner + QStringLiteral("zuordnung.kzq");
    dateiwahl(&p, dok);
    befehlausfuehren(105);
    platform::clearResponders();
    QStringList block{QStringLiteral("3"), QStringLiteral("7")};
    for (const auto* r : {&a1, &a2, &b})
        for (int w : *r)
            block << QString::number(w);
    const QStringList z = ansizeilen(dok);
    bool gefunden = false;
    for (qsizetype i = 0; i + block.size() <= z.size() && !gefunden; ++i)
        gefunden = z.mid(i, block.size()) == block;
    EXPECT_TRUE(gefunden) << "the 23 lines of the assignment in the document";

    // The settings file.
    const QString einst = ordner + QStringLiteral("einst.txt");
    dateiwahl(&p, einst);
    befehlausfuehren(509);
    platform::clearResponders();
    const QStringList e = ansizeilen(einst);
    gefunden = false;
    for (qsizetype i = 0; i + block.size() <= e.size() && !gefunden; ++i)
        gefunden = e.mid(i, block.size()) == block;
    EXPECT_TRUE(gefunden) << "the 23 lines of the assignment in the settings file";

    // Back to the defaults in the dialog, then the settings read back.
    zuordnungsdialog([](TemplateDialog& d) {
        d.click(idStandardButton);
        d.click(idOKButton);
    });
    ASSERT_EQ(zeile(QuorSepTexte, 3), (std::vector<int>{2, 0, 0, 0, 0, 0, 0}));
    dateiwahl(&p, einst);
    befehlausfuehren(510);
    platform::clearResponders();
    EXPECT_EQ(zeile(QuorSepTexte, 1), a1);
    EXPECT_EQ(zeile(QuorSepTexte, 3), b);

    // Defaults again, then the document read back.
    zuordnungsdialog([](TemplateDialog& d) {
        d.click(idStandardButton);
        d.click(idOKButton);
    });
    datengesichert = true;
    dateiwahl(&p, dok);
    befehlausfuehren(102);
    platform::clearResponders();
    EXPECT_EQ(zeile(QuorSepTexte, 1), a1);
    EXPECT_EQ(zeile(QuorSepTexte, 2), a2);
    EXPECT_EQ(zeile(QuorSepTexte, 3), b);
    alleinterpretieren();
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).ftxt), "Sand + fluviatil");
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).dtxt2l), "schluffig, feucht");
}

TEST_F(SepInterpretPruefung, DocumentWithALargerAssignmentBlockIsReadInStep)
{
    sepladen({QStringLiteral("2.00/qh/S;u/f/gr/feu")});
    QuorSepTexte.settextnr(2, 2, sdZusaetze);
    const QString dok = ordner + QStringLiteral("gross.kzq");
    dateiwahl(&p, dok);
    befehlausfuehren(105);
    platform::clearResponders();
    QStringList z = ansizeilen(dok);
    QStringList block{QStringLiteral("3"), QStringLiteral("7")};
    for (int r = 1; r <= 3; ++r)
        for (int w : zeile(QuorSepTexte, r))
            block << QString::number(w);
    qsizetype stelle = -1;
    for (qsizetype i = 0; i + block.size() <= z.size(); ++i)
        if (z.mid(i, block.size()) == block) {
            stelle = i;
            break;
        }
    ASSERT_GE(stelle, 0) << "the assignment block in the document";
    // Four rows of eight positions: each row gets an eighth entry, and a
    // fourth row follows.
    QStringList gross{QStringLiteral("4"), QStringLiteral("8")};
    for (int r = 1; r <= 3; ++r) {
        for (int w : zeile(QuorSepTexte, r))
            gross << QString::number(w);
        gross << QStringLiteral("7");
    }
    for (int i = 0; i < 8; ++i)
        gross << QStringLiteral("5");
    z.erase(z.begin() + stelle, z.begin() + stelle + block.size());
    for (qsizetype i = 0; i < gross.size(); ++i)
        z.insert(stelle + i, gross[i]);
    QStringEncoder enc("windows-1252");
    schreiben(dok, enc.encode(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    QuorSepTexte.standard(false);
    const QString layer = bohrprofile[1]->lage(1).ftxt;
    datengesichert = true;
    p.clear();
    dateiwahl(&p, dok);
    for (int i = 0; i < 3; ++i)
        antworten(&p, QString());
    befehlausfuehren(102);
    platform::clearResponders();
    for (const Gezeigt& g : p)
        EXPECT_NE(g.art, platform::ModalKind::MessageBox) << verlauf(p);
    // The 3 x 7 part is kept and what follows the block is read in step.
    ASSERT_EQ(anzbohrprofile, 1) << verlauf(p);
    EXPECT_EQ(zeile(QuorSepTexte, 1), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(QuorSepTexte, 2), (std::vector<int>{3, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(QuorSepTexte, 3), (std::vector<int>{2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bohrprofile[1]->lage(1).ftxt, layer);
}

TEST_F(SepInterpretPruefung, EmptyFieldsAndSurplusSeparators)
{
    struct Fall {
        const char* kurztext;
        const char *a1, *a2, *b;
        int proben;
    };
    const Fall faelle[] = {
        {"1/////", "", "", "", 0},
        {"2//;u", "", "", "schluffig", 0},
        {"3//S;", "Sand", "", "", 0},
        {"4//S;;u", "Sand", "", "", 0}, // the second ";" is part of the secondary part: reported below
        // Anything behind a seventh "/" is no field of its own.
        {"5//S;u////1.0,2(kp)/Rest/mehr", "Sand", "", "schluffig", 1},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kurztext);
        schicht(++n, QString::fromUtf8(f.kurztext));
        if (n == 4) {
            // ";u" as one secondary word is not in the catalogue.
            ASSERT_EQ(p.size(), 1u) << verlauf(p);
            EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Petrographie Nebengemenge"))) << verlauf(p);
        } else {
            EXPECT_TRUE(p.empty()) << verlauf(p);
        }
        const lag& l = profil().lage(n);
        EXPECT_FLOAT_EQ(l.tiefe, float(n));
        EXPECT_EQ(s8(l.ftxt), f.a1);
        EXPECT_EQ(s8(l.dtxt11), f.a2);
        if (n != 4) {
            EXPECT_EQ(s8(l.dtxt2l), f.b);
        }
        EXPECT_EQ(sep->aktanzproben, f.proben);
    }
}

TEST_F(SepInterpretPruefung, EveryErrorOfALongListIsShown)
{
    // Thirty different unknown abbreviations in one layer: thirty lines.
    QStringList woerter;
    for (int i = 0; i < 30; ++i)
        woerter << QStringLiteral("Q") + QChar(u'a' + i % 26) + QChar(u'a' + i / 26);
    schicht(2, QStringLiteral("2//S,") + woerter.join(QLatin1Char(',')));
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    const QStringList z = fehlerzeilen(p[0]);
    ASSERT_EQ(z.size(), 31) << verlauf(p);
    EXPECT_EQ(s8(z[30]), "30) Petrographie Hauptgemenge: Kürzel \"" + s8(woerter[29]) + "\" nicht vorhanden!");
    EXPECT_EQ(s8(profil().lage(2).ftxt), "Sand");
}

TEST_F(SepInterpretPruefung, VeryLongShortTextsEndInBoundedTexts)
{
    // A short text of many thousand characters in every field, a free text
    // longer than any long text, and more samples than are read.
    QStringList haupt, neben, farben, zusaetze, proben;
    for (int i = 0; i < 400; ++i) {
        haupt << (i % 2 ? QStringLiteral("S") : QStringLiteral("G"));
        neben << QStringLiteral("u2");
        farben << QStringLiteral("hbr");
        zusaetze << QStringLiteral("feu");
    }
    for (int i = 1; i <= 40; ++i)
        proben << QStringLiteral("0.%1,2(kp)").arg(i, 2, 10, QLatin1Char('0'));
    const QString frei = QStringLiteral("'") + QString(300, QLatin1Char('x')) + QStringLiteral("'");
    const QString text = QStringLiteral("9/qh/") + haupt.join(QLatin1Char(',')) + QLatin1Char(';') +
                         neben.join(QLatin1Char(',')) + QStringLiteral("/f/") + farben.join(QLatin1Char(',')) +
                         QLatin1Char('/') + zusaetze.join(QLatin1Char(',')) + QLatin1Char(',') + frei +
                         QLatin1Char('/') + proben.join(QLatin1Char(';'));
    ASSERT_GT(text.size(), 5000);
    schicht(9, text);
    for (const QString* t : {&sep->spetroh, &sep->spetron, &sep->sfarbe, &sep->sgenese, &sep->sstrati})
        EXPECT_LE(t->size(), 250) << s8(*t);
    for (const QString& t : sep->azusatz)
        EXPECT_LE(t.size(), 250) << s8(t);
    EXPECT_EQ(sep->aktanzproben, 9);
    const lag& l = profil().lage(9);
    EXPECT_FLOAT_EQ(l.tiefe, 9.f);
    EXPECT_TRUE(l.ftxt.startsWith(QStringLiteral("Kies + Sand + Kies"))) << s8(l.ftxt);
    EXPECT_FALSE(l.ftxt.endsWith(QLatin1Char('+'))) << s8(l.ftxt);
    EXPECT_TRUE(l.dtxt11.startsWith(QStringLiteral("hellbraun, hellbraun"))) << s8(l.dtxt11);
    // The tenth sample is reported.
    bool zuviele = false;
    for (const Gezeigt& g : p)
        zuviele = zuviele || g.enthaelt(QStringLiteral("Zu viele Proben !"));
    EXPECT_TRUE(zuviele) << verlauf(p);
}

TEST_F(SepInterpretPruefung, BracketsOfASampleAreCheckedPerPart)
{
    const struct {
        const char* kurztext;
        const char* kategorie;
        const char* meldung;
    } faelle[] = {
        {"3//S////1,2(kp)(so)", "Proben", "Zu viele Klammern hinter Tiefenangabe"},
        {"3//S////1,2((kp))", "Klammerung", "Klammerung in \"Proben\" fehlerhaft !"},
        {"3//S////1('Kern),2(kp)", "Hochkomma", "Hochkomma in \"Proben\" fehlerhaft !"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.kurztext);
        const std::vector<SepFehler> e =
            sep->interpretiere(QString::fromUtf8(f.kurztext), sep->altecodenummernvergabe);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(s8(e[0].kategorie), f.kategorie);
        EXPECT_EQ(s8(e[0].meldung), f.meldung);
        EXPECT_EQ(s8(sep->spetroh), "Sand") << "the fields before the samples are interpreted";
    }
}
