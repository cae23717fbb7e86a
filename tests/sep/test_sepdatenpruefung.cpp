// The SEP data of a borehole at the edges of its three carriers: layer
// records broken at column 80 at every length around the break and joined
// again, the pairs "#," and ",#" taken out before writing, the comment line
// at any length, head texts with a character the OEM code page lacks; SEP
// files written by hand as another program writes them (blank lines between
// the records, other prefixes, line numbers with gaps, records broken at
// other columns, blanks after the "$", head lines longer than 80 columns,
// mixed line ends) read through the profile editor and written back in our
// own layout; what the file dialogs offer; a profile with all its 250 SEP
// lines at full length through the clipboard, undo and the document; and a
// document whose lines end in LF alone.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "platform/encoding.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "sheet/auswahl.h"
#include "tests/profiles/profil_testhilfe.h"
#include "tests/sep/sep_testhilfe.h"
#include "tests/sep/sepbedienung.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace
{

std::string s8(const QString& s) { return s.toStdString(); }

std::unique_ptr<tsepdat> neu() { return tsepdat::create(250, 253, 1); }

/// The lines of a file's bytes without their line ends (CR LF or LF).
QList<QByteArray> rohzeilen(const QByteArray& b)
{
    QList<QByteArray> z = b.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QByteArray& s : z)
        if (s.endsWith('\r'))
            s.chop(1);
    return z;
}

/// A text of exactly `laenge` characters ending in "$", with umlauts spread
/// through it so that a break falls on them too.
QString schichttext(int laenge)
{
    static const QString muster = QStringLiteral("äbcöefgühiß0123456789ÄÖÜ/,;");
    QString s;
    for (int i = 0; i < laenge - 1; ++i)
        s += muster.at(i % muster.size());
    return s + QLatin1Char('$');
}

/// Writes the head of `d` and the layer records as a SEP file; the
/// running line counter after the head and after the records.
QByteArray sepschreiben(tsepdat& d, const QString& pfad, const QStringList& schichten, int* nachkopf = nullptr)
{
    TextFileWriter f;
    EXPECT_TRUE(f.open(pfad, TextEncoding::Oem));
    d.sepkopfzeilenschreiben(f);
    if (nachkopf)
        *nachkopf = d.getanzahl();
    for (const QString& s : schichten)
        d.schreibeschicht(f, s);
    EXPECT_TRUE(f.commit());
    return lies(pfad);
}

bool sepeinlesen(tsepdat& d, const QString& pfad)
{
    TextFileReader r;
    if (!r.open(pfad, TextEncoding::Oem))
        return false;
    return d.sepdateilesen(r);
}

QStringList kopfwerte(const tsepdat& d)
{
    QStringList s;
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte())
        s << (w.text ? d.*w.text : QString(d.*w.zeichen));
    return s;
}

} // namespace

// ===========================================================================
// Layer records and the comment line, written and read back

TEST(SepDatenPruefSchicht, RecordsBreakAtColumn80AtEveryLengthAroundTheBreakAndJoinAgain)
{
    // 67 characters of text fill a line of 80 behind the 13 of prefix and
    // number; every further 67 characters take one continuation line.
    const int laengen[] = {1, 2, 66, 67, 68, 69, 133, 134, 135, 201, 202, 253};
    QStringList texte;
    for (int l : laengen)
        texte << schichttext(l);
    const QString pfad = platform::newTestFolder() + QStringLiteral("/grenzen.HY");
    auto a = neu();
    a->artderdatei = hy_;
    a->tk = QStringLiteral("12");
    a->arnum = QStringLiteral("7");
    int nachkopf = 0;
    const QList<QByteArray> z = rohzeilen(sepschreiben(*a, pfad, texte, &nachkopf));
    EXPECT_EQ(nachkopf, -1) << "the head leaves the counter so that the first record is numbered 100";

    int zeile = 26;
    int nummer = 100;
    for (int k = 0; k < texte.size(); ++k) {
        SCOPED_TRACE(laengen[k]);
        const int erwartet = laengen[k] <= 67 ? 1 : 1 + (laengen[k] - 67 + 66) / 67;
        QByteArray zusammen;
        for (int n = 0; n < erwartet; ++n, ++zeile, ++nummer) {
            ASSERT_LT(zeile, z.size()) << "the file ends early";
            const QByteArray& s = z[zeile];
            EXPECT_EQ(s.left(13), "0012HY0007" + QByteArray::number(nummer)) << "physical line " << zeile;
            if (n + 1 < erwartet)
                EXPECT_EQ(s.size(), 80) << "a line that goes on fills its 80 columns";
            else
                EXPECT_LE(s.size(), 80);
            EXPECT_EQ(s.contains('$'), n + 1 == erwartet) << "the \"$\" ends the record's last line";
            zusammen += s.mid(13);
        }
        EXPECT_EQ(s8(platform::fromCp850(zusammen)), s8(texte[k]));
    }
    EXPECT_EQ(zeile, z.size()) << "lines beyond the records";
    EXPECT_EQ(a->getanzahl(), nummer - 101) << "the counter holds the last line number written, less 100";

    auto b = neu();
    b->setzesep(QStringLiteral("alt"), 20);
    b->setzemitsepkurz(20, 6);
    ASSERT_TRUE(sepeinlesen(*b, pfad));
    EXPECT_EQ(b->getanzahl(), int(texte.size()));
    for (int k = 0; k < texte.size(); ++k) {
        EXPECT_EQ(s8(b->getsep(k + 1)), s8(texte[k])) << laengen[k];
        EXPECT_TRUE(b->mitsepkurz(k + 1)) << laengen[k];
    }
    EXPECT_TRUE(b->getsep(20).isEmpty());
    EXPECT_TRUE(b->mitsepkurz(20));
    EXPECT_EQ(s8(b->tk), "0012");
    EXPECT_EQ(s8(b->arnum), "0007");
}

TEST(SepDatenPruefSchicht, HashCommaPairsAreTakenOutUntilNoneIsLeft)
{
    struct Fall {
        const char* text;
        const char* geschrieben;
    };
    // First every "#," until none is left, then every ",#".
    const Fall faelle[] = {
        {"1.0/G#,s", "1.0/Gs"},          {"1.0/G,#s", "1.0/Gs"},        {"1.0/##,,", "1.0/"},
        {"1.0/,##,", "1.0/"},            {"1.0/#,#", "1.0/#"},          {"1.0/,#,", "1.0/,"},
        {"1.0/,#,#", "1.0/"},            {"1.0/#,,#", "1.0/"},          {"1.0/G#s", "1.0/G#s"},
        {"1.0/G,s#", "1.0/G,s#"},        {"1.0/#G,", "1.0/#G,"},        {"1.0/#,#,#,x", "1.0/x"},
    };
    QStringList texte;
    for (const Fall& f : faelle)
        texte << QString::fromLatin1(f.text) + QLatin1Char('$');
    const QString pfad = platform::newTestFolder() + QStringLiteral("/paare.IG");
    auto a = neu();
    const QList<QByteArray> z = rohzeilen(sepschreiben(*a, pfad, texte));
    ASSERT_EQ(z.size(), 26 + int(std::size(faelle)));
    auto b = neu();
    ASSERT_TRUE(sepeinlesen(*b, pfad));
    for (int k = 0; k < int(std::size(faelle)); ++k) {
        SCOPED_TRACE(faelle[k].text);
        EXPECT_EQ(z[26 + k].mid(13).toStdString(), std::string(faelle[k].geschrieben) + "$");
        EXPECT_EQ(s8(b->getsep(k + 1)), std::string(faelle[k].geschrieben) + "$");
    }
}

TEST(SepDatenPruefKopf, TheCommentLineIsWrittenWholeAndReadBackAsItStands)
{
    const QString ordner = platform::newTestFolder() + QLatin1Char('/');
    const QStringList kommentare = {
        QString(),
        QStringLiteral("  Bohrung Süd-Ost, Grundstück Größe  "),
        QString(80, QLatin1Char('k')),
        QStringLiteral("Übernahme aus Bohrarchiv; ") + QString(94, QChar(0x00E4)),
        QStringLiteral("5824IG9999  1 sieht aus wie eine Kopfzeile"),
    };
    for (const QString& k : kommentare) {
        SCOPED_TRACE(s8(k));
        auto a = neu();
        a->comment = k;
        a->namederbohrung = QStringLiteral("BK 7");
        const QString pfad = ordner + QStringLiteral("kommentar.IG");
        const QList<QByteArray> z = rohzeilen(sepschreiben(*a, pfad, {QStringLiteral("1.0/S$")}));
        ASSERT_EQ(z.size(), 27);
        EXPECT_EQ(z[0], platform::toCp850(k)) << "the comment is written unchanged, without prefix or padding";
        EXPECT_EQ(z[1].left(13), "5824IG9999  1");
        auto b = neu();
        b->comment = QStringLiteral("alt");
        ASSERT_TRUE(sepeinlesen(*b, pfad));
        EXPECT_EQ(s8(b->comment), s8(k));
        EXPECT_EQ(s8(b->namederbohrung.trimmed()), "BK 7");
        EXPECT_EQ(s8(b->getsep(1)), "1.0/S$");
        EXPECT_EQ(b->getanzahl(), 1);
    }
}

TEST(SepDatenPruefKopf, HeadTextsWithACharacterTheOemPageLacksKeepEveryColumn)
{
    // The euro sign is a character of the ANSI page with no place in the
    // OEM page: whatever it becomes, it takes one column, and nothing
    // behind it moves.
    const QString pfad = platform::newTestFolder() + QStringLiteral("/euro.IG");
    auto a = neu();
    a->namederbohrung = QStringLiteral("Straße am Ölberg € 5");
    a->projekt = QStringLiteral("Los € 2");
    a->autor = QStringLiteral("Jürgen €");
    a->kopfok = QLatin1Char('1');
    a->schichtok = QLatin1Char('2');
    a->dateihinweise = QStringLiteral("Preis €€€");
    a->aufschlussbez = QStringLiteral("Sch");
    a->z23bearbeiterfirma = QStringLiteral("Bohr € GmbH");
    a->z24bearbeiter1 = QStringLiteral("Frau €");
    a->datumbearbeitung1 = QStringLiteral("010203");
    const QList<QByteArray> z = rohzeilen(sepschreiben(*a, pfad, {QStringLiteral("1.0/S$")}));
    ASSERT_EQ(z.size(), 27);
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ(z[n].size(), 80) << "head line " << n << " in bytes";
    EXPECT_EQ(z[1].mid(72, 8), "Sch     ");
    EXPECT_EQ(z[2].mid(14, 17), platform::toCp850(QStringLiteral("Straße am Ölberg ")));
    EXPECT_EQ(z[2].mid(32, 22), " 5" + QByteArray(20, ' '));
    EXPECT_EQ(z[2].mid(54), QByteArray(26, ' '));
    EXPECT_EQ(z[6].mid(55, 7), platform::toCp850(QStringLiteral("Jürgen ")));
    EXPECT_EQ(z[5].mid(59, 2), "12");
    EXPECT_EQ(z[24].mid(30, 6), "010203");

    auto b = neu();
    ASSERT_TRUE(sepeinlesen(*b, pfad));
    EXPECT_EQ(b->namederbohrung.size(), 40);
    EXPECT_TRUE(b->namederbohrung.startsWith(QStringLiteral("Straße am Ölberg "))) << s8(b->namederbohrung);
    EXPECT_TRUE(b->namederbohrung.endsWith(QStringLiteral(" 5") + QString(20, QLatin1Char(' '))))
        << s8(b->namederbohrung);
    EXPECT_EQ(b->autor.size(), 18);
    EXPECT_TRUE(b->autor.startsWith(QStringLiteral("Jürgen "))) << s8(b->autor);
    EXPECT_EQ(b->kopfok, QLatin1Char('1'));
    EXPECT_EQ(b->schichtok, QLatin1Char('2'));
    EXPECT_EQ(s8(b->aufschlussbez), "Sch     ");
    EXPECT_EQ(s8(b->datumbearbeitung1), "010203");
    EXPECT_TRUE(b->z23bearbeiterfirma.startsWith(QStringLiteral("Bohr "))) << s8(b->z23bearbeiterfirma);
    EXPECT_EQ(s8(b->getsep(1)), "1.0/S$");
}

// ===========================================================================
// SEP files from another program's writer, through the profile editor

namespace
{

/// One head line of a SEP file with the values at their columns (1-based),
/// padded with blanks to `breite` columns (0: not padded).
QString kopfzeile(const QString& praefix, int n, const std::vector<std::pair<int, QString>>& felder, int breite)
{
    QString s = praefix + QString::number(n).rightJustified(3, QLatin1Char(' '));
    for (const auto& [spalte, wert] : felder) {
        if (s.size() < spalte - 1 + wert.size())
            s = s.leftJustified(spalte - 1 + wert.size(), QLatin1Char(' '));
        s.replace(spalte - 1, wert.size(), wert);
    }
    return breite ? s.leftJustified(breite, QLatin1Char(' ')) : s;
}

/// A SEP file as another program may write it, line by line.
struct Fremddatei {
    QString praefix = QStringLiteral("5824IG0042");
    QString kommentar = QStringLiteral("Übernahme aus dem Bohrarchiv, geprüft");
    std::map<int, std::vector<std::pair<int, QString>>> kopf;
    int kopfbreite = 80;                ///< head lines padded to this, 22 to 25 too (0: not padded)
    QString kopfanhang;                 ///< appended to every head line
    QStringList schichtzeilen;          ///< the physical lines after the head, as they stand
    QByteArray kopfende = "\r\n";       ///< line end of the comment and the head
    QByteArray schichtende = "\r\n";    ///< line end of the layer lines

    QByteArray bytes() const
    {
        QByteArray b = platform::toCp850(kommentar) + kopfende;
        for (int n = 1; n <= 25; ++n) {
            const auto it = kopf.find(n);
            b += platform::toCp850(kopfzeile(praefix, n, it == kopf.end() ? decltype(it->second){} : it->second,
                                             kopfbreite) +
                                   kopfanhang) +
                 kopfende;
        }
        for (const QString& z : schichtzeilen)
            b += platform::toCp850(z) + schichtende;
        return b;
    }
};

/// The three records every file of these tests carries.
const QStringList& dreisaetze()
{
    static const QStringList s = {QStringLiteral("1.20/qh/fS;u2/f/br$"), QStringLiteral("3.50/qh/fS;u2/f/br/feu4,wu2$"),
                                  QStringLiteral("5.00//S///kos5,et$")};
    return s;
}

Fremddatei fremd()
{
    Fremddatei d;
    d.kopf[1] = {{14, QStringLiteral("1")},  {15, QStringLiteral("L")},       {16, QStringLiteral("3512345")},
                 {23, QStringLiteral("5798765")}, {30, QStringLiteral("1")},  {31, QStringLiteral("K")},
                 {32, QStringLiteral("  12.50")}, {54, QStringLiteral("BK")}, {56, QStringLiteral("0")},
                 {57, QStringLiteral("1")},  {73, QStringLiteral("B")}};
    d.kopf[2] = {{15, QStringLiteral("Bohrung Weststraße")}};
    d.kopf[6] = {{15, QStringLiteral("Neubau Brücke")}, {56, QStringLiteral("Müller")}};
    d.kopf[20] = {{15, QStringLiteral("  2.5")}};
    d.kopf[22] = {{34, QStringLiteral("Messpunkt Süd")}};
    d.kopf[25] = {{56, QStringLiteral("ZW")}};
    for (int i = 0; i < dreisaetze().size(); ++i)
        d.schichtzeilen << d.praefix + QString::number(100 + i) + dreisaetze()[i];
    return d;
}

/// What the program showed while a command ran.
struct Gesehen {
    QStringList meldungen;   ///< title "/" text of each box
    QStringList vorschlaege; ///< the file names the file dialogs offered
    std::string alles() const { return s8(meldungen.join(QStringLiteral(" || "))); }
};

using Schritt = std::function<int(platform::ModalRequest&, Gesehen&)>;
using sepbedienung::istmeldung;

/// Notes a box and presses its first button.
int meldungbeantworten(platform::ModalRequest& r, Gesehen& g)
{
    if (r.kind == platform::ModalKind::MessageBox) {
        g.meldungen << r.title + QLatin1Char('/') + r.text;
        return 1;
    }
    auto* d = static_cast<platform::TemplateDialog*>(r.object);
    QString text;
    int erster = 0;
    for (int id : d->ids()) {
        const auto typ = d->type(id);
        if (typ == platform::DialogControlType::PushButton || typ == platform::DialogControlType::DefaultButton) {
            if (!erster)
                erster = id;
        } else if (!d->text(id).trimmed().isEmpty())
            text += d->text(id) + QLatin1Char('|');
    }
    g.meldungen << d->title() + QLatin1Char('/') + text;
    if (erster)
        d->click(erster);
    else
        d->pressEscape();
    return 0;
}

/// Runs `befehl` with the user's steps; boxes in between are noted and
/// answered with their first button.
Gesehen bedienen(int befehl, std::vector<Schritt> schritte)
{
    auto rest = std::make_shared<std::deque<Schritt>>(schritte.begin(), schritte.end());
    auto g = std::make_shared<Gesehen>();
    for (int i = 0; i < 60; ++i)
        platform::queueResponder([rest, g](platform::ModalRequest& r) {
            if (istmeldung(r))
                return meldungbeantworten(r, *g);
            if (!rest->empty()) {
                Schritt s = rest->front();
                rest->pop_front();
                return s(r, *g);
            }
            ADD_FAILURE() << "a dialog beyond the steps: " << s8(r.title);
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto* d = static_cast<platform::TemplateDialog*>(r.object);
                if (int n = buildersteuerungohneblanks(QStringLiteral("fe&rtig")))
                    d->click(100 + n);
                else if (int m = buildersteuerungohneblanks(QStringLiteral("zur &Menüleiste")))
                    d->click(100 + m);
                else
                    d->pressEscape();
            }
            return 0;
        });
    befehlausfuehren(befehl);
    platform::clearResponders();
    EXPECT_TRUE(rest->empty()) << rest->size() << " steps were not reached; shown: " << g->alles();
    return *g;
}

Schritt knopf(const char* text)
{
    const QString t = QString::fromUtf8(text);
    return [t](platform::ModalRequest& r, Gesehen&) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s8(t) << " in " << s8(r.title);
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        const int n = septest::steuerung(t, true);
        EXPECT_NE(n, 0) << "no control " << s8(t) << " in " << s8(r.title);
        if (n)
            static_cast<platform::TemplateDialog*>(r.object)->click(100 + n);
        else
            static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
        return 0;
    };
}

Schritt eintrag(int n)
{
    return [n](platform::ModalRequest& r, Gesehen&) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s8(r.title);
        if (r.kind == platform::ModalKind::TemplateDialog && r.object)
            static_cast<platform::TemplateDialog*>(r.object)->click(100 + n);
        return 0;
    };
}

/// Notes the name the file dialog offers and chooses `pfad` (empty: cancel).
Schritt datei(const QString& pfad)
{
    return [pfad](platform::ModalRequest& r, Gesehen& g) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s8(r.title);
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        auto* f = static_cast<platform::FileDialogRequest*>(r.object);
        g.vorschlaege << f->fileText.mid(std::max(f->fileText.lastIndexOf(u'/'), f->fileText.lastIndexOf(u'\\')) + 1);
        if (pfad.isEmpty())
            return 0;
        f->selectedFiles = QStringList{pfad};
        return 1;
    };
}

class SepDatenPruefBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        datengesichert = true;
    }
    void TearDown() override
    {
        // The profile slots outlive the program's end here: the SEP file
        // names the profiles were given go back to their defaults.
        for (int i = 1; i <= 100; ++i)
            if (bohrprofile[i])
                bohrprofile[i]->sepdat->dateiname = bohrprofile[i]->sepdat->dateipfad = standardname(i, true);
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    /// The SEP file name a profile slot is made with (only the file part,
    /// unless `voll`).
    static QString standardname(int nr, bool voll = false)
    {
        const QString name = programmname + QStringLiteral("%1.IG").arg(nr, 3, 10, QLatin1Char('0'));
        return voll ? programmverzeichnis + name : name;
    }
    /// The file part of the name the open dialog of profile slot `nr` will
    /// offer: the slot's own when it was used before, else the default.
    static QString angeboten(int nr)
    {
        if (!bohrprofile[nr])
            return standardname(nr);
        const QString n = bohrprofile[nr]->sepdat->dateiname;
        return n.mid(std::max(n.lastIndexOf(u'/'), n.lastIndexOf(u'\\')) + 1);
    }
    /// The profile editor: entry `profil` of its selection (4 a new
    /// profile, 4 + n profile n), `schritte` in its menu, then out.
    Gesehen imeditor(int profil, std::vector<Schritt> schritte)
    {
        schritte.insert(schritte.begin(), eintrag(profil));
        schritte.push_back(knopf("fe&rtig"));
        schritte.push_back(eintrag(2)); // "zur &Menüleiste"
        datengesichert = true;
        return bedienen(305, std::move(schritte));
    }
    Gesehen laden(int profil, const QString& pfad) { return imeditor(profil, {knopf("&laden"), datei(pfad)}); }
    void schreiben(const QString& pfad, const QByteArray& b) { schreibe(pfad, b); }

    QString ordner;
};

class SepDatenPruefFremd : public SepDatenPruefBasis
{
};
class SepDatenPruefDialog : public SepDatenPruefBasis
{
};
class SepDatenPruefDokument : public SepDatenPruefBasis
{
};

} // namespace

TEST_F(SepDatenPruefFremd, RecordsAreFoundByTheirDollarSignWhateverElseTheLinesCarry)
{
    struct Fall {
        const char* name;
        std::function<void(Fremddatei&)> aendern;
        QStringList texte; ///< the SEP lines expected (empty: the three records as they are)
    };
    const Fall faelle[] = {
        {"blank lines before, between and after the records",
         [](Fremddatei& d) {
             d.schichtzeilen = {QString(), d.schichtzeilen[0], QString(), QString(), d.schichtzeilen[1],
                                QString(), d.schichtzeilen[2], QString()};
         },
         {}},
        {"the prefixes of another borehole and of no type",
         [](Fremddatei& d) {
             d.schichtzeilen[0].replace(0, 10, QStringLiteral("4711GE0815"));
             d.schichtzeilen[1].replace(0, 10, QStringLiteral("0000xx0000"));
         },
         {}},
        {"line numbers with gaps and out of order",
         [](Fremddatei& d) {
             d.schichtzeilen[0].replace(10, 3, QStringLiteral("107"));
             d.schichtzeilen[1].replace(10, 3, QStringLiteral("100"));
             d.schichtzeilen[2].replace(10, 3, QStringLiteral("   "));
         },
         {}},
        {"records broken at other columns",
         [](Fremddatei& d) {
             const QString p = d.praefix;
             d.schichtzeilen = {p + QStringLiteral("1001.2"), p + QStringLiteral("1010/qh/fS;u2/f/br$"),
                                p + QStringLiteral("1023.50/qh/"), p + QStringLiteral("103fS;u2/"),
                                p + QStringLiteral("104f/br/feu4,wu2$"), p + QStringLiteral("1055.00//S///kos5,et$")};
         },
         {}},
        {"blanks after the dollar sign",
         [](Fremddatei& d) { d.schichtzeilen[0] += QStringLiteral("   "); },
         {QStringLiteral("1.20/qh/fS;u2/f/br$   "), dreisaetze()[1], dreisaetze()[2]}},
        {"head lines longer than 80 columns",
         [](Fremddatei& d) { d.kopfanhang = QStringLiteral("~~~~ Zusatz eines anderen Programms"); },
         {}},
        {"head lines without their trailing blanks",
         [](Fremddatei& d) { d.kopfbreite = 0; },
         {}},
        {"CR LF in the head and LF alone in the layers", [](Fremddatei& d) { d.schichtende = "\n"; }, {}},
        {"LF alone in the head and CR LF in the layers", [](Fremddatei& d) { d.kopfende = "\n"; }, {}},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Fremddatei d = fremd();
        f.aendern(d);
        const QString pfad = ordner + QStringLiteral("fremd%1.IG").arg(++nr);
        schreiben(pfad, d.bytes());
        const Gesehen g = laden(4, pfad);
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
        ASSERT_EQ(anzbohrprofile, nr);
        const rks& p = *bohrprofile[nr];
        const QStringList texte = f.texte.isEmpty() ? dreisaetze() : f.texte;
        ASSERT_EQ(p.schct, 3);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(s8(p.sepdat->getsep(i)), s8(texte[i - 1])) << "layer " << i;
            EXPECT_TRUE(p.sepdat->mitsepkurz(i)) << "layer " << i;
        }
        EXPECT_TRUE(p.sepdat->getsep(4).isEmpty());
        const float tiefen[] = {1.2f, 3.5f, 5.0f};
        for (int i = 1; i <= 3; ++i)
            EXPECT_FLOAT_EQ(p.lage(i).tiefe, tiefen[i - 1]) << "layer " << i;

        // The head as its columns hold it, nothing from beyond column 80.
        const tsepdat& e = *p.sepdat;
        EXPECT_EQ(s8(p.bez.trimmed()), "Bohrung Weststraße");
        EXPECT_FLOAT_EQ(p.myhoehe, 12.5f);
        EXPECT_FLOAT_EQ(p.gwpnb, 2.5f);
        EXPECT_EQ(s8(e.comment), s8(d.kommentar));
        EXPECT_EQ(s8(e.aufschlussbez), "B       ");
        EXPECT_EQ(s8(e.projekt.trimmed()), "Neubau Brücke");
        EXPECT_EQ(s8(e.autor.trimmed()), "Müller");
        EXPECT_EQ(s8(e.messbezpktbez.trimmed()), "Messpunkt Süd");
        EXPECT_EQ(s8(e.z25zweckderbohrung.trimmed()), "ZW");
        for (const QString& w : kopfwerte(e))
            EXPECT_FALSE(w.contains(QLatin1Char('~')) || w.contains(QStringLiteral("Zusatz"))) << s8(w);
    }
}

TEST_F(SepDatenPruefFremd, AFileFromAnotherWriterIsWrittenBackInOurOwnLayout)
{
    // Short head lines, LF alone, foreign prefixes, gaps in the numbers,
    // blank lines and records broken at other columns.
    Fremddatei d = fremd();
    d.kommentar = QStringLiteral("Übernahme aus dem Bohrarchiv der Stadtwerke, Schichtenverzeichnis geprüft, "
                                 "Änderungen vorbehalten");
    d.kopfbreite = 0;
    d.kopfende = "\n";
    d.schichtende = "\n";
    d.schichtzeilen = {QStringLiteral("4711GE0815100") + dreisaetze()[0], QString(),
                       QStringLiteral("4711GE08151053.50/qh/fS;"), QStringLiteral("4711GE0815117u2/f/br/feu4,wu2$"),
                       QStringLiteral("5824IG0042   ") + dreisaetze()[2]};
    const QString quelle = ordner + QStringLiteral("archiv.IG");
    schreiben(quelle, d.bytes());
    Gesehen g = laden(4, quelle);
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_EQ(bohrprofile[1]->schct, 3);

    const QString ziel = ordner + QStringLiteral("eigen.IG");
    g = imeditor(5, {knopf("s&peichern"), knopf("Ingenieurgeologie (&IG)"), knopf("&OK"), datei(ziel)});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    const QList<QByteArray> z = rohzeilen(lies(ziel));
    ASSERT_EQ(z.size(), 1 + 25 + 3);
    EXPECT_EQ(z[0], platform::toCp850(d.kommentar)) << "the comment as it was read, whole";
    for (int n = 1; n <= 25; ++n) {
        EXPECT_EQ(z[n].left(13), "5824IG0042" + QByteArray::number(n).rightJustified(3, ' ')) << n;
        if (n <= 21)
            EXPECT_EQ(z[n].size(), 80) << n;
    }
    EXPECT_EQ(z[2].mid(14, 40), platform::toCp850(QStringLiteral("Bohrung Weststraße").leftJustified(40)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(z[26 + i], "5824IG0042" + QByteArray::number(100 + i) + platform::toCp850(dreisaetze()[i])) << i;

    // Read again, the profile holds the same.
    g = laden(4, ziel);
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    ASSERT_EQ(anzbohrprofile, 2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(s8(bohrprofile[2]->sepdat->getsep(i)), s8(dreisaetze()[i - 1]));
    EXPECT_EQ(s8(bohrprofile[2]->sepdat->comment), s8(d.kommentar));
    EXPECT_EQ(kopfwerte(*bohrprofile[2]->sepdat), kopfwerte(*bohrprofile[1]->sepdat));
}

// ===========================================================================
// What the file dialogs offer

TEST_F(SepDatenPruefDialog, TheOpenDialogOffersTheFileOfTheProfileReadLast)
{
    Fremddatei se = fremd();
    se.praefix = QStringLiteral("5824SE0042");
    const QString fremdse = ordner + QStringLiteral("fremd.SE");
    schreiben(fremdse, se.bytes());
    const QString zweite = ordner + QStringLiteral("zweite.IG");
    schreiben(zweite, fremd().bytes());

    // A new profile offers its own name in the program's folder.
    const QString neu1 = angeboten(1);
    Gesehen g = laden(4, fremdse);
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(s8(g.vorschlaege.value(0)), s8(neu1));
    EXPECT_EQ(bohrprofile[1]->sepdat->artderdatei, se_);

    // The profile read offers the file it was read from, after a cancelled
    // choice too.
    g = imeditor(5, {knopf("&laden"), datei(QString())});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    EXPECT_EQ(s8(g.vorschlaege.value(0)), "fremd.SE");
    g = laden(5, fremdse);
    EXPECT_EQ(s8(g.vorschlaege.value(0)), "fremd.SE");
    ASSERT_EQ(bohrprofile[1]->schct, 3);

    // Another profile offers its own.
    const QString neu2 = angeboten(2);
    g = laden(4, zweite);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(s8(g.vorschlaege.value(0)), s8(neu2));
    EXPECT_NE(s8(g.vorschlaege.value(0)), "fremd.SE");
    g = laden(6, zweite);
    EXPECT_EQ(s8(g.vorschlaege.value(0)), "zweite.IG");
    EXPECT_EQ(bohrprofile[2]->sepdat->artderdatei, ig_);
    EXPECT_EQ(bohrprofile[1]->sepdat->artderdatei, se_);

    // The save dialog offers the document's name with the type's extension.
    const QString dokument = ordner + QStringLiteral("baugrund.kzq");
    bedienen(105, {datei(dokument)});
    const QString ziel = ordner + QStringLiteral("ge.GE");
    g = imeditor(6, {knopf("s&peichern"), knopf("Allgemeine Geologie (&GE)"), knopf("&OK"), datei(ziel)});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    EXPECT_EQ(s8(g.vorschlaege.value(0)), "baugrund.GE");
}

// ===========================================================================
// A profile with all its SEP lines through the clipboard and the document

namespace
{

/// Profile 1 with 250 layers and 250 SEP lines of 253 characters (some
/// empty), flags of both kinds.
rks& vollesprofil()
{
    if (!bohrprofile[1])
        erzeugerks(1);
    rks& p = *bohrprofile[1];
    profiltest::fuellen(p, 1, 4);
    EXPECT_TRUE(reserviereschichten(p, kSepZeilenMax));
    p.schct = kSepZeilenMax;
    for (int i = 1; i <= kSepZeilenMax; ++i) {
        p.lage(i).tiefe = 0.1f * float(i);
        QString s = QStringLiteral("%1/S,g'/Zeile %2 ").arg(0.1 * i, 0, 'f', 2).arg(i);
        while (s.size() < 253)
            s += QStringLiteral("äöüß ÄÖÜ /;,'");
        p.sepdat->setzesep(i % 50 == 7 ? QString() : s.left(253), i);
        p.sepdat->setzemitsepkurz(i, i % 3 ? 6 : 5);
    }
    p.sepdat->tk = QStringLiteral("Marke TK");
    p.sepdat->comment = QStringLiteral("volles Profil");
    anzbohrprofile = std::max(anzbohrprofile, 1);
    return p;
}

QStringList sepzeilen(const tsepdat& d)
{
    QStringList s;
    for (int i = 1; i <= kSepZeilenMax; ++i)
        s << QStringLiteral("%1|").arg(d.holemitsep(i)) + d.getsep(i);
    return s;
}

void gleichezeilen(const QStringList& ist, const QStringList& soll)
{
    ASSERT_EQ(ist.size(), soll.size());
    for (int i = 0; i < ist.size(); ++i)
        ASSERT_EQ(s8(ist[i]), s8(soll[i])) << "SEP line " << i + 1;
}

} // namespace

TEST_F(SepDatenPruefDokument, AProfileWithAll250LinesAtFullLengthThroughClipboardUndoAndDocument)
{
    rks& p = vollesprofil();
    const QStringList zeilen = sepzeilen(*p.sepdat);
    const QStringList kopf = kopfwerte(*p.sepdat);

    auswahl().info(false);
    p.selek = true;
    befehlausfuehren(204);
    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 2);
    ASSERT_EQ(bohrprofile[2]->schct, kSepZeilenMax);
    gleichezeilen(sepzeilen(*bohrprofile[2]->sepdat), zeilen);
    EXPECT_EQ(kopfwerte(*bohrprofile[2]->sepdat), kopf);
    gleichezeilen(sepzeilen(*bohrprofile[1]->sepdat), zeilen);

    // One undo step takes the paste back, redo brings it again.
    befehlausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 1);
    gleichezeilen(sepzeilen(*bohrprofile[1]->sepdat), zeilen);
    befehlausfuehren(202);
    ASSERT_EQ(anzbohrprofile, 2);
    gleichezeilen(sepzeilen(*bohrprofile[2]->sepdat), zeilen);

    const QString eins = ordner + QStringLiteral("voll.kzq");
    Gesehen g = bedienen(105, {datei(eins)});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    datengesichert = true;
    g = bedienen(102, {datei(eins)});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    ASSERT_EQ(anzbohrprofile, 2);
    for (int nr : {1, 2}) {
        SCOPED_TRACE(nr);
        ASSERT_EQ(bohrprofile[nr]->schct, kSepZeilenMax);
        gleichezeilen(sepzeilen(*bohrprofile[nr]->sepdat), zeilen);
        EXPECT_EQ(kopfwerte(*bohrprofile[nr]->sepdat), kopf);
    }
    const QString zwei = ordner + QStringLiteral("voll2.kzq");
    bedienen(105, {datei(zwei)});
    EXPECT_TRUE(gleich(lies(zwei), lies(eins)));
}

TEST_F(SepDatenPruefDokument, ADocumentWhoseLinesEndInLfAloneKeepsItsHeadDataAndLines)
{
    rks& p = vollesprofil();
    tsepdat& d = *p.sepdat;
    int k = 0;
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte()) {
        ++k;
        if (w.text && k > 1)
            d.*w.text = k % 4 ? QStringLiteral("W%1 Grün ").arg(k) : QString();
    }
    d.projekt = QStringLiteral("Projekt Süd");
    const QStringList zeilen = sepzeilen(d);
    const QStringList kopf = kopfwerte(d);
    const QString crlf = ordner + QStringLiteral("crlf.kzq");
    Gesehen g = bedienen(105, {datei(crlf)});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    QByteArray b = lies(crlf);
    ASSERT_TRUE(b.contains("\r\n"));
    b.replace("\r\n", "\n");
    const QString lf = ordner + QStringLiteral("lf.kzq");
    schreiben(lf, b);

    bohrprofile[1]->sepdat->setzesep(QStringLiteral("geändert"), 1);
    datengesichert = true;
    g = bedienen(102, {datei(lf)});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles();
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_EQ(bohrprofile[1]->schct, kSepZeilenMax);
    gleichezeilen(sepzeilen(*bohrprofile[1]->sepdat), zeilen);
    EXPECT_EQ(kopfwerte(*bohrprofile[1]->sepdat), kopf);
}
