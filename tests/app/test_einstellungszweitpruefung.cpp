// The settings file seen once more from the user's side, with a document
// open: texts that are empty, carry umlauts or blanks at their ends; a file
// whose lines end in LF alone (edited on Linux) or whose last line has no
// end; reals under a German number format; what the file dialogs of
// "Einstellungen speichern" (509) and "Einstellungen laden" (510) propose
// after each step; and that saving the settings leaves the document, its
// saved state and its undo history alone.
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/quorstif.h"
#include "legends/lrslegende.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sheet/homogenlegende.h"
#include "tests/support/bytevergleich.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/programmtest.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace
{

constexpr int kEinstSpeichern = 509;
constexpr int kEinstLaden = 510;

std::string s(const QString& t) { return t.toStdString(); }

/// What a file dialog proposed: its folder and the file it would take.
struct Vorschlag {
    QString ordner;
    QString datei;
};

class EinstellungsZweit : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        ASSERT_TRUE(rundgang::demoladen());
        ordner = platform::newTestFolder();
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// Runs `befehl` with the file dialog answered by `datei` (empty:
    /// cancelled) and up to `boxen` boxes answered; what the program showed.
    Protokoll befehl(int befehl, const QString& datei, int boxen = 0)
    {
        Protokoll p;
        dateiwahl(&p, datei);
        for (int i = 0; i < boxen; ++i)
            antworten(&p, QString());
        hclientfenster->sendCommand(befehl);
        platform::clearResponders();
        return p;
    }
    Protokoll speichern(const QString& datei, int boxen = 0) { return befehl(kEinstSpeichern, datei, boxen); }
    Protokoll laden(const QString& datei, int boxen = 0) { return befehl(kEinstLaden, datei, boxen); }

    /// The folder and file the dialog of `befehl` proposes; the dialog is
    /// cancelled.
    Vorschlag vorschlag(int befehl)
    {
        Vorschlag v;
        int dialoge = 0;
        platform::queueResponder([&](platform::ModalRequest& r) {
            ++dialoge;
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            if (r.kind != platform::ModalKind::FileDialog)
                return 0;
            auto* f = static_cast<platform::FileDialogRequest*>(r.object);
            const QFileInfo name(f->fileText);
            const QString voll = name.isAbsolute() ? f->fileText : QDir(f->directory).filePath(f->fileText);
            v.ordner = QDir::cleanPath(name.isAbsolute() ? QFileInfo(voll).absolutePath() : f->directory);
            v.datei = QFileInfo(voll).fileName();
            return 0;
        });
        hclientfenster->sendCommand(befehl);
        platform::clearResponders();
        EXPECT_EQ(dialoge, 1) << "one file dialog and nothing after a cancel";
        return v;
    }

    /// The settings as the program writes them now.
    QByteArray stand()
    {
        const QString ziel = pfad(QStringLiteral("stand%1.alg").arg(++staende));
        const Protokoll p = speichern(ziel);
        EXPECT_EQ(p.size(), 1u) << verlauf(p);
        return lies(ziel);
    }

    QString ordner;
    int staende = 0;
};

// ---------------------------------------------------------------------------
// Texts and line ends

// Empty texts stay empty and keep the items after them in step; a class
// text of the blow-count legend comes back without the blanks at its ends,
// its umlauts and the euro sign written in the one-byte code page of the
// program's files.
TEST_F(EinstellungsZweit, EmptyAndUmlautTextsComeBackAndKeepTheItemsInStep)
{
    artbezeichnunghoehestandard = QString();
    lrslegende->lrsfarbe[2].lrstxtleg = QString();
    lrslegende->lrsfarbe[3].lrstxtleg = QStringLiteral("  Öl-Klasse  über 5 € ");
    bohrpreis1 = 41.5;
    schriftgroessebezeichnung = 57.0;
    grundwasserstiftbreite = 0.75;
    const QString datei = pfad(QStringLiteral("texte.alg"));
    ASSERT_EQ(speichern(datei).size(), 1u);
    const QByteArray bytes = lies(datei);
    EXPECT_TRUE(bytes.contains("\xd6l-Klasse  \xfc" "ber 5 \x80")) << "Windows-1252 bytes for Ö, ü and €";
    EXPECT_FALSE(bytes.contains("\xc3\x96")) << "no UTF-8 in the settings file";

    artbezeichnunghoehestandard = QStringLiteral("1 #3.0#2.0#");
    lrslegende->lrsfarbe[2].lrstxtleg = QStringLiteral("vorher 2");
    lrslegende->lrsfarbe[3].lrstxtleg = QStringLiteral("vorher 3");
    bohrpreis1 = 40.0;
    schriftgroessebezeichnung = 60.0;
    grundwasserstiftbreite = 0.2;

    const Protokoll p = laden(datei, 1);
    EXPECT_EQ(p.size(), 1u) << "no message: " << verlauf(p);
    EXPECT_EQ(s(artbezeichnunghoehestandard), "");
    EXPECT_EQ(s(lrslegende->lrsfarbe[2].lrstxtleg), "");
    EXPECT_EQ(s(lrslegende->lrsfarbe[3].lrstxtleg), s(QStringLiteral("Öl-Klasse  über 5 €")));
    EXPECT_EQ(bohrpreis1, 41.5) << "the items after the empty lines are read in step";
    EXPECT_EQ(schriftgroessebezeichnung, 57.0);
    EXPECT_EQ(grundwasserstiftbreite, 0.75);
    // Saved again, the file is the same but for the blanks the class text lost.
    QByteArray erwartet = bytes;
    erwartet.replace("   \xd6l-Klasse  \xfc" "ber 5 \x80 \r\n", " \xd6l-Klasse  \xfc" "ber 5 \x80\r\n");
    ASSERT_EQ(erwartet.size(), bytes.size() - 3);
    EXPECT_TRUE(gleich(stand(), erwartet));
}

// A settings file whose lines end in LF alone, or whose last line has no
// line end, loads as the file with CR LF does: no message, every value back
// (the named fonts take the loaded text sizes), and a save writes the
// program's own CR LF file again.
TEST_F(EinstellungsZweit, LineEndsOfAnEditedFileDoNotMatter)
{
    schriftgroessebezeichnung = 55.0;
    schriftgroessetiefen = 17.5;
    schriftgroessetextelinks = 23.0;
    bohrgrenze2 = 11.25;
    laengeneinheit = 3;
    hintergrundfarbe = {12, 34, 56};
    const QByteArray crlf = stand();
    ASSERT_TRUE(crlf.startsWith("Einst QUOR 12\r\n"));
    ASSERT_TRUE(crlf.endsWith("\r\n"));

    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    struct Fall {
        const char* wie;
        QByteArray bytes;
    };
    const Fall faelle[] = {
        {"LF alone", lf},
        {"LF alone, last line without end", lf.chopped(1)},
        {"CR LF, last line without end", crlf.chopped(2)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        schriftgroessebezeichnung = 60.0;
        schriftgroessetiefen = 20.0;
        schriftgroessetextelinks = 20.0;
        quorschrift(QStringLiteral("Bezeichnung"))->setrmag(60.0);
        quorschrift(QStringLiteral("Tiefen"))->setrmag(20.0);
        quorschrift(QStringLiteral("Texte links"))->setrmag(20.0);
        bohrgrenze2 = 10.0;
        laengeneinheit = 0;
        hintergrundfarbe = {255, 255, 210};

        const QString datei = pfad(QStringLiteral("bearbeitet.alg"));
        schreibe(datei, f.bytes);
        const Protokoll p = laden(datei, 1);
        EXPECT_EQ(p.size(), 1u) << "no message: " << verlauf(p);
        EXPECT_EQ(schriftgroessebezeichnung, 55.0);
        EXPECT_EQ(quorschrift(QStringLiteral("Bezeichnung"))->getrmag(), 55.0);
        EXPECT_EQ(quorschrift(QStringLiteral("Tiefen"))->getrmag(), 17.5);
        EXPECT_EQ(quorschrift(QStringLiteral("Texte links"))->getrmag(), 23.0);
        EXPECT_EQ(bohrgrenze2, 11.25);
        EXPECT_EQ(laengeneinheit, 3);
        EXPECT_EQ(hintergrundfarbe, (rcolor_ext{12, 34, 56}));
        EXPECT_TRUE(gleich(stand(), crlf));
    }
}

// The user's number format is German (decimal comma): the file still holds
// reals with a point in the program's exponent form, and they come back
// exactly.
TEST_F(EinstellungsZweit, RealsKeepTheirPointUnderAGermanNumberFormat)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    bohrpreis1 = 42.5;
    gelaendelinielinks = 2.25;
    txtabstd1standard = 0.3125;
    grundwasserstiftbreite = 0.5;
    const QString datei = pfad(QStringLiteral("deutsch.alg"));
    ASSERT_EQ(speichern(datei).size(), 1u);
    const QByteArray bytes = lies(datei);
    for (const char* zahl : {" 4.25000000000000E+0001", " 2.25000000000000E+0000", " 3.12500000000000E-0001"})
        EXPECT_TRUE(bytes.contains(QByteArray(zahl) + "\r\n")) << zahl;
    EXPECT_FALSE(bytes.contains("4,25")) << "no decimal comma";

    bohrpreis1 = 40.0;
    gelaendelinielinks = 3.0;
    txtabstd1standard = 0.5;
    grundwasserstiftbreite = 0.2;
    const Protokoll p = laden(datei, 1);
    EXPECT_EQ(p.size(), 1u) << "no message: " << verlauf(p);
    EXPECT_EQ(bohrpreis1, 42.5);
    EXPECT_EQ(gelaendelinielinks, 2.25);
    EXPECT_EQ(txtabstd1standard, 0.3125);
    EXPECT_EQ(grundwasserstiftbreite, 0.5);
}

/// What the load takes into the homogeneous-zone legend.
struct Zonenlegende {
    double imag_leg, xleg, yleg;
    qint32 boollegende, anzzeilen, nurvorhandene_nehmen, mitfarben;
    QString ueberschrift;
    static Zonenlegende von(const thomogenlegende& l)
    {
        return {l.imag_leg,    l.xleg,      l.yleg,
                l.boollegende, l.anzzeilen, l.nurvorhandene_nehmen,
                l.mitfarben,   l.ueberschrift};
    }
    bool operator==(const Zonenlegende&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Zonenlegende& z)
{
    return o << "{" << z.imag_leg << " " << z.boollegende << " " << z.xleg << " " << z.yleg << " " << z.anzzeilen
             << " \"" << z.ueberschrift.toStdString() << "\" " << z.nurvorhandene_nehmen << " " << z.mitfarben
             << "}";
}

// The background line also carries the homogeneous-zone legend. Without a
// tab (as older programs wrote it) it sets the background switch alone and
// leaves the legend as it was; with a tab the legend starts from its
// defaults without colours and takes each field that reads as its kind.
TEST_F(EinstellungsZweit, TheBackgroundLineSetsTheZoneLegendOnlyWithATab)
{
    homogenlegende->ueberschrift = QStringLiteral("Anker Zonen");
    const QByteArray basis = stand();
    const QList<QByteArray> zeilen = basis.split('\n');
    int zeile = -1;
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].contains("\tAnker Zonen\t"))
            zeile = i;
    ASSERT_GT(zeile, 0) << "the background line holds the legend's heading";

    const thomogenlegende frisch;
    Zonenlegende eigen = Zonenlegende::von(frisch);
    eigen.imag_leg = 45.0;
    eigen.xleg = 123.0;
    eigen.yleg = 77.0;
    eigen.anzzeilen = 4;
    eigen.ueberschrift = QStringLiteral("Eigene Zonen");
    eigen.nurvorhandene_nehmen = NEIN;
    eigen.mitfarben = JA;
    eigen.boollegende = JA;

    struct Fall {
        const char* zeile;
        int hintergrund; ///< the background switch after the load
        std::function<Zonenlegende()> legende;
    };
    const Fall faelle[] = {
        {"5", JA, [&] { return eigen; }},
        {"x", 0, [&] { return eigen; }},
        {"6\t3.500\tja\tlinks\toben\tviele\tKopf\tnein\tbunt\t",
         NEIN,
         [&] {
             Zonenlegende z = Zonenlegende::von(frisch);
             z.imag_leg = 3.5;
             z.ueberschrift = QStringLiteral("Kopf");
             z.mitfarben = NEIN;
             return z;
         }},
        {"x\t1.500\t5\t10.0000\t20.0000\t7\tKopf\t6\t5\t",
         NEIN,
         [&] {
             return Zonenlegende{1.5, 10.0, 20.0, JA, 7, NEIN, JA, QStringLiteral("Kopf")};
         }},
        {"5\tzwei\t5\tlinks\t20.0000\t\t\t",
         JA,
         [&] {
             Zonenlegende z = Zonenlegende::von(frisch);
             z.boollegende = JA;
             z.yleg = 20.0;
             z.ueberschrift = QString();
             z.mitfarben = NEIN;
             return z;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        hintergrundfarbeein = NEIN;
        homogenlegende->imag_leg = eigen.imag_leg;
        homogenlegende->xleg = eigen.xleg;
        homogenlegende->yleg = eigen.yleg;
        homogenlegende->anzzeilen = eigen.anzzeilen;
        homogenlegende->ueberschrift = eigen.ueberschrift;
        homogenlegende->nurvorhandene_nehmen = eigen.nurvorhandene_nehmen;
        homogenlegende->mitfarben = eigen.mitfarben;
        homogenlegende->boollegende = eigen.boollegende;

        QList<QByteArray> neu = zeilen;
        neu[zeile] = QByteArray(f.zeile) + '\r';
        const QString datei = pfad(QStringLiteral("hintergrund.alg"));
        schreibe(datei, neu.join('\n'));
        const Protokoll p = laden(datei, 1);
        EXPECT_EQ(p.size(), 1u) << "no message: " << verlauf(p);
        EXPECT_EQ(hintergrundfarbeein, f.hintergrund);
        EXPECT_EQ(Zonenlegende::von(*homogenlegende), f.legende());
    }
}

// ---------------------------------------------------------------------------
// The file dialogs and the document

// Both commands start in the folder and at the file chosen last in either
// of them; a cancelled dialog leaves that choice alone.
TEST_F(EinstellungsZweit, TheDialogsProposeTheFolderAndFileChosenLast)
{
    const Vorschlag anfang = vorschlag(kEinstSpeichern);
    EXPECT_EQ(s(anfang.datei), "VRD-LAMINORViewer.alg");
    EXPECT_EQ(s(vorschlag(kEinstLaden).datei), "VRD-LAMINORViewer.alg");

    const QString a = pfad(QStringLiteral("a"));
    const QString b = pfad(QStringLiteral("Büro Ordner"));
    ASSERT_TRUE(QDir().mkpath(a));
    ASSERT_TRUE(QDir().mkpath(b));
    const QString eins = QDir(a).filePath(QStringLiteral("eins.alg"));
    ASSERT_EQ(speichern(eins).size(), 1u);

    struct Erwartet {
        const char* nach;
        QString ordner, datei;
    };
    auto pruefe = [&](const Erwartet& e) {
        SCOPED_TRACE(e.nach);
        for (int befehl : {kEinstSpeichern, kEinstLaden}) {
            SCOPED_TRACE(befehl);
            const Vorschlag v = vorschlag(befehl);
            EXPECT_EQ(s(v.ordner), s(QDir::cleanPath(e.ordner)));
            EXPECT_EQ(s(v.datei), s(e.datei));
        }
    };
    pruefe({"a save", a, QStringLiteral("eins.alg")});

    // Cancelled load and save: the choice stays.
    EXPECT_EQ(laden(QString()).size(), 1u);
    EXPECT_EQ(speichern(QString()).size(), 1u);
    pruefe({"cancelled dialogs", a, QStringLiteral("eins.alg")});

    // A load from another folder (its name with an umlaut and a blank)
    // moves both dialogs there.
    const QString zwei = QDir(b).filePath(QStringLiteral("zwei.alg"));
    ASSERT_TRUE(QFile::copy(eins, zwei));
    const Protokoll p = laden(zwei, 1);
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    pruefe({"a load", b, QStringLiteral("zwei.alg")});
}

// Saving the settings writes only the chosen file: it shows no message,
// takes no undo step and leaves the document's bytes and its saved state as
// they were, whether the document was saved or edited; the edit can still
// be taken back afterwards.
TEST_F(EinstellungsZweit, SavingTheSettingsLeavesTheDocumentAsItWas)
{
    ASSERT_TRUE(allesgesichert()) << "the demo was loaded, not changed";
    const QByteArray dok = dokumentbytes();
    const int undo = rueckgaengig->anzahlundo();
    const int hinzu = rueckgaengig->undohinzugefuegt();
    const QStringList vorher = QDir(ordner).entryList(QDir::Files);

    Protokoll p = speichern(pfad(QStringLiteral("gesichert.alg")), 1);
    EXPECT_EQ(p.size(), 1u) << "no message: " << verlauf(p);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(allesgesichert());
    EXPECT_EQ(rueckgaengig->anzahlundo(), undo);
    EXPECT_EQ(rueckgaengig->undohinzugefuegt(), hinzu);
    EXPECT_TRUE(gleich(dokumentbytes(), dok));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList(vorher) << QStringLiteral("gesichert.alg"));

    const double hoehe = ::blatthoehe;
    blatthoehesetzen(321.0);
    ASSERT_FALSE(allesgesichert());
    const QByteArray bearbeitet = dokumentbytes();
    const int undobearbeitet = rueckgaengig->anzahlundo();

    p = speichern(pfad(QStringLiteral("bearbeitet.alg")), 1);
    EXPECT_EQ(p.size(), 1u) << "no message: " << verlauf(p);
    EXPECT_FALSE(allesgesichert()) << "the edit still counts as unsaved";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undobearbeitet);
    EXPECT_TRUE(gleich(dokumentbytes(), bearbeitet));
    EXPECT_TRUE(gleich(lies(pfad(QStringLiteral("bearbeitet.alg"))), lies(pfad(QStringLiteral("gesichert.alg")))))
        << "the sheet height is no setting";

    hclientfenster->sendCommand(kRueckgaengig);
    EXPECT_EQ(::blatthoehe, hoehe);
}

} // namespace
