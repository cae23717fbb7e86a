// A second look at the per-user number store, the what's-new box and the
// four fixed message boxes: damaged number lists and what the start-up makes
// of them, the box's width and pages started in other orders, the old-version
// notice from the menu, and the fixed boxes' widening at its limits and in
// another language.
#include "app/shell.h"
#include "app/wasistneu.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlenspeicher.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "profiles/profildarstellung.h"
#include "tests/support/programmtest.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

const QString kFirma = QStringLiteral("VRD-Software");
const QString kProg = QStringLiteral("ZweitPruefProg");

bool bitgleich(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

QByteArray rohwert(double v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); }

QStringList zeilen(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))); }

// ============================================================= number store

class RegisterZweitZahlen : public ::testing::Test
{
  protected:
    void SetUp() override { platform::setConfigFolderForTests(platform::newTestFolder()); }
    static QString kennung() { return kProg + QStringLiteral("tmyregistry"); }
    static void schreibe(const std::vector<double>& werte)
    {
        tmyregistry r(kProg, QString());
        for (double v : werte)
            r.wertesetzen(v);
        ASSERT_TRUE(r.schreiben());
    }
};

TEST_F(RegisterZweitZahlen, AValueOfTheWrongKindStopsTheReadThereAndLaterValuesAreZero)
{
    // Value 2 of 3 replaced by one of another kind: value 1 is kept, 2 and 3
    // come back as 0 and the list counts as not all there.
    struct Fall {
        const char* name;
        std::function<bool(platform::UserStore&)> verderben;
    } const faelle[] = {
        {"text", [](platform::UserStore& s) { return s.writeString(kennung() + QStringLiteral("2"), QStringLiteral("2.5")); }},
        {"whole number", [](platform::UserStore& s) { return s.writeInt(kennung() + QStringLiteral("2"), 2); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibe({0.1, 2.5, -3.75});
        platform::UserStore store(kFirma, kProg);
        ASSERT_TRUE(f.verderben(store));
        tmyregistry r(kProg, QString());
        EXPECT_FALSE(r.wasvorhanden());
        EXPECT_FALSE(r.lesen());
        EXPECT_EQ(r.anzahlgelesen(), 3) << "the stored count is kept";
        double w = -1;
        ASSERT_TRUE(r.getwert(1, w));
        EXPECT_TRUE(bitgleich(w, 0.1)) << w;
        for (int nr : {2, 3}) {
            w = -1;
            ASSERT_TRUE(r.getwert(nr, w)) << nr;
            EXPECT_EQ(w, 0.0) << nr;
        }
        EXPECT_FALSE(r.getwert(4, w));
        // The end of the run writes a sound list again.
        for (double v : {7.0, 8.0})
            r.wertesetzen(v);
        ASSERT_TRUE(r.schreiben());
        tmyregistry neu(kProg, QString());
        EXPECT_TRUE(neu.wasvorhanden());
        ASSERT_TRUE(neu.getwert(2, w));
        EXPECT_EQ(w, 8.0);
    }
}

TEST_F(RegisterZweitZahlen, StoredCountsOutsideTheValuesHeld)
{
    // A count of 0 is a complete, empty list.
    schreibe({});
    {
        tmyregistry r(kProg, QString());
        EXPECT_TRUE(r.wasvorhanden());
        EXPECT_EQ(r.anzahlgelesen(), 0);
        double w = 5;
        EXPECT_FALSE(r.getwert(1, w));
        EXPECT_EQ(w, 5);
    }

    // A count above the values stored: the values there are read, the
    // rest stand as 0 up to the count.
    schreibe({1.25, 2.5});
    platform::UserStore store(kFirma, kProg);
    ASSERT_TRUE(store.writeInt(kennung(), 20));
    {
        tmyregistry r(kProg, QString());
        EXPECT_FALSE(r.wasvorhanden());
        EXPECT_EQ(r.anzahlgelesen(), 20);
        double w = -1;
        ASSERT_TRUE(r.getwert(2, w));
        EXPECT_EQ(w, 2.5);
        ASSERT_TRUE(r.getwert(20, w));
        EXPECT_EQ(w, 0.0);
        EXPECT_FALSE(r.getwert(21, w));
    }

    // Damaged counts (negative, or beyond any memory) must neither crash
    // nor make up values.
    for (qint32 zahl : {INT_MAX, -1, -1000}) {
        SCOPED_TRACE(zahl);
        ASSERT_TRUE(store.writeInt(kennung(), zahl));
        tmyregistry r(kProg, QString());
        EXPECT_FALSE(r.wasvorhanden());
        double w = -1;
        if (zahl < 0) {
            EXPECT_FALSE(r.getwert(1, w));
        } else if (r.getwert(1, w)) {
            EXPECT_EQ(w, 1.25);
        }
        // And the run can still write its values.
        r.wertesetzen(3.0);
        ASSERT_TRUE(r.schreiben());
        tmyregistry neu(kProg, QString());
        EXPECT_TRUE(neu.wasvorhanden());
        EXPECT_EQ(neu.anzahlgelesen(), 1);
    }
}

TEST_F(RegisterZweitZahlen, ValuesAreStoredAsEightRawBytesUnderNumberedNames)
{
    // The raw bytes are the number itself, so a list written by hand (or by
    // an earlier run on another machine) reads back as it stands.
    const double werte[] = {-0.0, 1e-310, 299.75};
    platform::UserStore store(kFirma, kProg);
    ASSERT_TRUE(store.writeInt(kennung(), 3));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(store.writeBytes(kennung() + QString::number(i + 1), rohwert(werte[i])));
    tmyregistry r(kProg, QString());
    EXPECT_TRUE(r.wasvorhanden());
    for (int i = 0; i < 3; ++i) {
        double w = 7;
        ASSERT_TRUE(r.getwert(i + 1, w));
        EXPECT_TRUE(bitgleich(w, werte[i])) << i + 1 << ": " << w;
    }
    // No blank or leading zero in the numbered names, and nothing under a
    // name past the count.
    schreibe({4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0});
    const auto zehn = store.readBytes(kennung() + QStringLiteral("10"));
    ASSERT_TRUE(zehn.has_value());
    EXPECT_EQ(*zehn, rohwert(13.0));
    EXPECT_FALSE(store.readBytes(kennung() + QStringLiteral("01")).has_value());
    EXPECT_FALSE(store.readBytes(kennung() + QStringLiteral(" 1")).has_value());
}

// ====================================================== start-up and store

class RegisterZweitStart : public ::testing::Test
{
  protected:
    void SetUp() override { platform::setConfigFolderForTests(platform::newTestFolder()); }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
    struct Schalter {
        bool undo;
        int zoom, autosave, intervall, signaturen;
    };
    static Schalter jetzt()
    {
        return {rueckgaengigaktiv, zoomnachladenzuruecksetzen, autosaveaktiv, autosaveintervall,
                bildschirmsignaturen};
    }
};

TEST_F(RegisterZweitStart, AValueMissingFromTheStoreLeavesItAndTheFollowingOnesAtTheFactoryValues)
{
    programmstarten({});
    const Schalter werk = jetzt();
    programmabbauen();

    // Stored values that differ from every factory value.
    const std::vector<double> anders = {werk.undo ? 0.0 : 1.0, werk.zoom == JA ? 6.0 : 5.0,
                                        werk.autosave == JA ? 6.0 : 5.0, werk.intervall == 120 ? 240.0 : 120.0,
                                        werk.signaturen == JA ? 6.0 : 5.0};
    for (int fehlt = 1; fehlt <= 5; ++fehlt) {
        SCOPED_TRACE(fehlt);
        platform::setConfigFolderForTests(platform::newTestFolder());
        {
            tmyregistry r(kProgrammname, QString());
            for (double v : anders)
                r.wertesetzen(v);
            ASSERT_TRUE(r.schreiben());
        }
        platform::UserStore store(kFirma, kProgrammname);
        ASSERT_TRUE(store.remove(kProgrammname + QStringLiteral("tmyregistry") + QString::number(fehlt)));
        programmstarten({});
        const Schalter s = jetzt();
        // Values before the gap are taken, the rest stay as shipped.
        EXPECT_EQ(s.undo, fehlt > 1 ? !werk.undo : werk.undo);
        EXPECT_EQ(s.zoom, fehlt > 2 ? (werk.zoom == JA ? NEIN : JA) : werk.zoom);
        EXPECT_EQ(s.autosave, fehlt > 3 ? (werk.autosave == JA ? NEIN : JA) : werk.autosave);
        EXPECT_EQ(s.intervall, fehlt > 4 ? int(anders[3]) : werk.intervall);
        EXPECT_EQ(s.signaturen, werk.signaturen);
        programmabbauen();
    }
}

// ========================================================= what's-new box

class RegisterZweitWasistneu : public ProgrammTest
{
  protected:
    void TearDown() override
    {
        platform::keyState().clear();
        platform::UserStore store(kFirma, programmname);
        store.writeInt(kUebersetzermodus, 0);
        ProgrammTest::TearDown();
    }
    static int feld(platform::TemplateDialog& d, const QString& text)
    {
        for (int id : d.ids())
            if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
                return id;
        return 0;
    }
    /// What one page showed.
    struct Seite {
        QString titel;
        QStringList texte;
        bool zurueck = false, vor = false;
        int rahmen = 0;               ///< frames of the page
        int rahmenbreite = 0, rahmenhoehe = 0; ///< the frame's size in caller units
        int klemmbrettx = -1;         ///< place of "Ins Klemmbrett", -1 when absent
        int schliessenx = -1;
    };
    /// Answers one page: notes it and clicks `knopf` (empty: Escape).
    static void seite(Seite* s, const QString& knopf)
    {
        platform::queueResponder([=](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            if (r.kind != platform::ModalKind::TemplateDialog)
                return 1;
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            s->titel = d.title().isEmpty() ? r.title : d.title();
            for (int i = 1; i <= mydiajobu->getanza(); ++i) {
                const auto& c = mydiajobu->control(i);
                s->texte << c.stri;
                if (c.stri.trimmed() == QStringLiteral("Ins Klemmbrett"))
                    s->klemmbrettx = c.x;
                if (c.stri.trimmed() == QStringLiteral("&Schliessen"))
                    s->schliessenx = c.x;
            }
            s->rahmen = mydiajobu->anzahlrahmen();
            if (s->rahmen >= 1) {
                const auto& k = mydiajobu->rahmen(1);
                s->rahmenbreite = k.xr - k.xl;
                s->rahmenhoehe = k.yu - k.yo;
            }
            const int z = feld(d, QStringLiteral("&Zurück"));
            const int v = feld(d, QStringLiteral("&Vorwärts"));
            s->zurueck = z && d.isEnabled(z);
            s->vor = v && d.isEnabled(v);
            if (knopf.isEmpty()) {
                d.pressEscape();
            } else {
                const int k = feld(d, knopf);
                EXPECT_NE(k, 0) << knopf.toStdString();
                d.click(k);
            }
            return 0;
        });
    }
    /// A message box: notes title, text and buttons, answers `antwort`.
    struct Box {
        bool da = false;
        QString titel, text;
        QStringList knoepfe;
    };
    static void box(Box* b, int antwort = 1)
    {
        platform::queueResponder([=](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::MessageBox) << r.title.toStdString();
            b->da = true;
            b->titel = r.title;
            b->text = r.text;
            b->knoepfe = r.buttons;
            return antwort;
        });
    }
};

TEST_F(RegisterZweitWasistneu, TheFrameIsAsWideAsTheLongestLineOfAnyPageButSixtyAtLeast)
{
    // The frame of width w in characters reaches from 17 left of the rows
    // to 8 × w + 8 right of them; from its title line 44 above the first
    // row down to 10 below the last row, h × 20 − 20.
    struct Fall {
        int laenge; ///< longest line, on page 1 only
        int w;
    } const faelle[] = {{10, 60}, {60, 60}, {61, 61}, {95, 95}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.laenge);
        twasistneu b(programmname, QStringLiteral("4"));
        b.myadd(QString(f.laenge, QLatin1Char('x')));
        b.myadd(QStringLiteral("zwei"));
        b.myadd(QStringLiteral("drei"));
        b.neuer();
        b.myadd(QStringLiteral("kurz"));
        Seite neu, alt;
        seite(&neu, QStringLiteral("&Zurück"));
        seite(&alt, QStringLiteral("&Schliessen"));
        b.whatsnew(true);
        for (const Seite* s : {&neu, &alt}) {
            SCOPED_TRACE(s->titel.toStdString());
            ASSERT_EQ(s->rahmen, 1);
            EXPECT_EQ(s->rahmenbreite, 17 + 8 * f.w + 8);
            EXPECT_EQ(s->rahmenhoehe, 44 + 3 * 20 - 20 + 10);
        }
    }
}

TEST_F(RegisterZweitWasistneu, PagesStartedBeforeTheirFirstLine)
{
    // The start-up may open each page before filling it: the first page
    // started is page 1, not an empty page ahead of it.
    twasistneu b(programmname, QStringLiteral("2"));
    b.neuer();
    b.myadd(QStringLiteral("Version 1"));
    b.myadd(QStringLiteral(" - eins"));
    b.neuer();
    b.myadd(QStringLiteral("Version 2"));
    EXPECT_EQ(b.seiten(), 2);
    Seite zwei, eins;
    seite(&zwei, QStringLiteral("&Zurück"));
    seite(&eins, QStringLiteral("&Schliessen"));
    b.whatsnew(true);
    EXPECT_EQ(zwei.titel, QStringLiteral("Was ist neu ? (Nr 2 von 2)"));
    EXPECT_TRUE(zwei.texte.contains(QStringLiteral("Version 2")));
    EXPECT_TRUE(zwei.texte.contains(QStringLiteral("- Allgemeine Kosmetik")));
    EXPECT_EQ(eins.titel, QStringLiteral("Was ist neu ? (Nr 1 von 2)"));
    EXPECT_TRUE(eins.texte.contains(QStringLiteral("Version 1")));
    EXPECT_TRUE(eins.texte.contains(QStringLiteral(" - eins")));
    EXPECT_FALSE(eins.zurueck);
    EXPECT_TRUE(eins.vor);
}

TEST_F(RegisterZweitWasistneu, MakersLinesNeedEitherShiftKeyAndStartNoPageWithoutIt)
{
    // Without Shift a maker's line as the first call starts no page: the
    // box stays shut.
    twasistneu leer(programmname, QStringLiteral("2"));
    leer.myaddvrd(QStringLiteral("nur intern"));
    EXPECT_EQ(leer.seiten(), 0);
    leer.whatsnew(true); // nothing queued: must not open

    // The right Shift key counts as well as the left.
    twasistneu b(programmname, QStringLiteral("2"));
    platform::keyState().set(platform::VK_RSHIFT, true);
    b.myaddvrd(QStringLiteral("intern rechts"));
    platform::keyState().clear();
    EXPECT_EQ(b.seiten(), 1) << "the maker's line started page 1";
    b.myadd(QStringLiteral("Version 2"));
    Seite s;
    seite(&s, QStringLiteral("&Schliessen"));
    b.whatsnew(true);
    EXPECT_TRUE(s.texte.contains(QStringLiteral("intern rechts")));
    EXPECT_TRUE(s.texte.contains(QStringLiteral("Version 2")));
}

TEST_F(RegisterZweitWasistneu, OldVersionNoticeFromTheMenuComesEveryTimeWithItsLinesInOrder)
{
    twasistneu b(programmname, QStringLiteral("3"));
    b.myadd(QStringLiteral("Version 3"));
    b.neueversionvorhanden(false);
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        Box h;
        Seite s;
        box(&h);
        seite(&s, QStringLiteral("&Schliessen"));
        b.whatsnew(true);
        ASSERT_TRUE(h.da);
        EXPECT_EQ(h.titel, QStringLiteral("Bestätigen"));
        EXPECT_EQ(h.knoepfe.size(), 1);
        const QStringList z = zeilen(h.text);
        ASSERT_EQ(z.size(), 7) << h.text.toStdString();
        EXPECT_EQ(z[0], QStringLiteral("Sie arbeiten mit einer alten Programmversion!"));
        EXPECT_EQ(z[1], QStringLiteral(
                            "Für dieses Programm gibt es bereits eine neue Hauptversion mit erweiterten Funktionalitäten."));
        EXPECT_EQ(z[2], QString());
        EXPECT_TRUE(z[3].startsWith(QStringLiteral("Informationen zum aktuellen Versionsstand erhalten Sie auf")))
            << z[3].toStdString();
        EXPECT_EQ(z[4], QString());
        EXPECT_EQ(z[5],
                  QStringLiteral("Bitte überprüfen Sie, ob es innerhalb Ihrer Hauptversion eine neuere Nebenversion gibt."));
        EXPECT_TRUE(z[6].startsWith(QStringLiteral("Die aktuelle Installationsroutine erhalten Sie auf")))
            << z[6].toStdString();
        EXPECT_EQ(s.titel, QStringLiteral("Was ist neu ? (Nr 1 von 1)"));
    }

    // With no page at all a due notice still comes, and only the notice.
    twasistneu leer(programmname, QStringLiteral("3"));
    leer.neueversionvorhanden(false);
    Box h;
    box(&h);
    leer.whatsnew(false);
    EXPECT_TRUE(h.da);
    leer.whatsnew(false); // no longer due, and no page: nothing at all

    // The current version never brings the notice.
    twasistneu aktuell(programmname, QStringLiteral("3"));
    aktuell.myadd(QStringLiteral("Version 3"));
    aktuell.neueversionvorhanden(true);
    Seite s;
    seite(&s, QStringLiteral("&Schliessen"));
    aktuell.whatsnew(true);
    EXPECT_EQ(s.titel, QStringLiteral("Was ist neu ? (Nr 1 von 1)"));
}

TEST_F(RegisterZweitWasistneu, ClipboardButtonOnlyInTranslatorModeRightOfClose)
{
    for (int modus : {0, 1}) {
        SCOPED_TRACE(modus);
        platform::UserStore store(kFirma, programmname);
        store.writeInt(kUebersetzermodus, modus);
        twasistneu b(programmname, QStringLiteral("3"));
        b.myadd(QStringLiteral("Version 3"));
        b.myadd(QStringLiteral(" - drei"));
        Seite s;
        seite(&s, QStringLiteral("&Schliessen"));
        b.whatsnew(true);
        EXPECT_EQ(s.schliessenx, 300);
        EXPECT_EQ(s.klemmbrettx, modus == 1 ? 450 : -1);
    }
}

// ===================================================== fixed message boxes

struct Gezeigt {
    QString titel, text;
    QStringList knoepfe;
};

void antworte(Gezeigt* g, int antwort)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
        g->titel = r.title;
        g->text = r.text;
        g->knoepfe = r.buttons;
        return antwort;
    });
}

using Meldung = std::function<bool(const QString&, int)>;

class RegisterZweitMeldung : public ProgrammTest
{
};

TEST_F(RegisterZweitMeldung, ShortTextsAreWidenedUpToTheirLimitAndNoFurther)
{
    // The error box widens to 51 characters, the others to 71; the "|" line
    // ends count as characters of the text.
    const Meldung fehler = meldungfehler, hinweis = meldunghinweis, bestaetigen = meldungbestaetigen,
                  bestaetigenok = meldungbestaetigenok;
    struct Fall {
        const char* name;
        Meldung zeigen;
        QString text;
        int blanks;
        int uebersetzt = 0;
    } const faelle[] = {
        {"error 50", fehler, QString(50, QLatin1Char('e')), 1},
        {"error 51", fehler, QString(51, QLatin1Char('e')), 0},
        {"error 60", fehler, QString(60, QLatin1Char('e')), 0},
        {"question 60", hinweis, QString(60, QLatin1Char('h')), 11},
        {"question 70", hinweis, QString(70, QLatin1Char('h')), 1},
        {"question 71", hinweis, QString(71, QLatin1Char('h')), 0},
        {"confirmation 70", bestaetigen, QString(70, QLatin1Char('b')), 1},
        {"confirmation 71", bestaetigen, QString(71, QLatin1Char('b')), 0},
        {"ok/cancel 70", bestaetigenok, QString(70, QLatin1Char('o')), 1},
        {"ok/cancel 71", bestaetigenok, QString(71, QLatin1Char('o')), 0},
        {"lines", hinweis, QStringLiteral("a|b||c"), 65},
        {"lines, already translated", bestaetigen, QStringLiteral("a|b||c"), 65, 1},
        {"error lines, already translated", fehler, QStringLiteral("|x|"), 48, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Gezeigt g;
        antworte(&g, 1);
        f.zeigen(f.text, f.uebersetzt);
        QString erwartet = f.text;
        erwartet.replace(QLatin1Char('|'), QLatin1Char('\n'));
        const QStringList soll = zeilen(erwartet + QString(f.blanks, QLatin1Char(' ')));
        EXPECT_EQ(zeilen(g.text), soll) << g.text.toStdString();
    }
}

TEST_F(RegisterZweitMeldung, ButtonsAndResults)
{
    struct Fall {
        const char* name;
        Meldung zeigen;
        int knoepfe;
        int antwort;
        bool ergebnis;
    } const faelle[] = {
        {"error, answered 1", meldungfehler, 1, 1, true},
        {"error, closed", meldungfehler, 1, 0, true},
        {"error, answered 2", meldungfehler, 1, 2, true},
        {"question, yes", meldunghinweis, 2, 1, true},
        {"question, no", meldunghinweis, 2, 2, false},
        {"question, closed", meldunghinweis, 2, 0, false},
        {"confirmation, answered 1", meldungbestaetigen, 1, 1, true},
        {"confirmation, closed", meldungbestaetigen, 1, 0, true},
        {"ok/cancel, ok", meldungbestaetigenok, 2, 1, true},
        {"ok/cancel, cancel", meldungbestaetigenok, 2, 2, false},
        {"ok/cancel, closed", meldungbestaetigenok, 2, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Gezeigt g;
        antworte(&g, f.antwort);
        EXPECT_EQ(f.zeigen(QStringLiteral("Frage"), 0), f.ergebnis);
        EXPECT_EQ(g.knoepfe.size(), f.knoepfe);
    }
}

/// The program started on an English system with a table beside it.
class RegisterZweitMeldungUebersetzt : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        daten = platform::newTestFolder();
        for (const char* name : {"STANDARD.STZ", "Boden.stz"})
            QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/data/") + QLatin1String(name), daten + QLatin1String(name));
        QFile tabelle(daten + QStringLiteral("Units.vrd"));
        ASSERT_TRUE(tabelle.open(QIODevice::WriteOnly));
        tabelle.write("D:Fehler\nF:Error\nD:Hinweis\nF:Note\nD:Bestätigen\nF:Confirm\n"
                      "D:Ende\nF:This is the very end of it|all\n"
                      "D:Datei ungeeignet !|\nF:Unsuitable file !|\n");
        tabelle.close();
        platform::setDataFolderForTests(daten);
        platform::setSystemLanguageIdForTests(1033);
        ProgrammTest::SetUp();
    }
    void TearDown() override
    {
        ProgrammTest::TearDown();
        platform::setDataFolderForTests(QString());
        platform::setSystemLanguageIdForTests(1031);
    }
    QString daten;
};

TEST_F(RegisterZweitMeldungUebersetzt, TextTranslatedUnlessFlaggedCaptionAlwaysAndWidenedByTheGermanLength)
{
    const Meldung fehler = meldungfehler, hinweis = meldunghinweis, bestaetigen = meldungbestaetigen,
                  bestaetigenok = meldungbestaetigenok;
    struct Fall {
        const char* name;
        Meldung zeigen;
        QString titel;
        int breite;
    } const faelle[] = {
        {"error", fehler, QStringLiteral("Error"), 51},
        {"question", hinweis, QStringLiteral("Note"), 71},
        {"confirmation", bestaetigen, QStringLiteral("Confirm"), 71},
        {"ok/cancel", bestaetigenok, QStringLiteral("Confirm"), 71},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // "Ende" has 4 characters: the longer translation is shown whole,
        // its "|" ends a line, and the blanks still follow the 4.
        Gezeigt g;
        antworte(&g, 1);
        f.zeigen(QStringLiteral("Ende"), 0);
        EXPECT_EQ(g.titel, f.titel);
        EXPECT_EQ(zeilen(g.text),
                  (QStringList{QStringLiteral("This is the very end of it"),
                               QStringLiteral("all") + QString(f.breite - 4, QLatin1Char(' '))}))
            << g.text.toStdString();

        // A text already translated is left alone; the caption is not.
        Gezeigt h;
        antworte(&h, 1);
        f.zeigen(QStringLiteral("Ende"), 1);
        EXPECT_EQ(h.titel, f.titel);
        EXPECT_EQ(h.text, QStringLiteral("Ende") + QString(f.breite - 4, QLatin1Char(' ')));
    }

    // The translation of a text with a trailing "|" keeps its empty line.
    Gezeigt g;
    antworte(&g, 1);
    meldungfehler(QStringLiteral("Datei ungeeignet !|"));
    EXPECT_EQ(zeilen(g.text), (QStringList{QStringLiteral("Unsuitable file !"), QString(32, QLatin1Char(' '))}))
        << g.text.toStdString();
}

} // namespace
