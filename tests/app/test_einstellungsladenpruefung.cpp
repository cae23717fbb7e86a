// Loading a settings file ("Einstellungen laden", 510) and saving the
// settings ("Einstellungen speichern", 509) while a document is open, as the
// user does it through the menu with the file dialogs answered.
//
// The settings file is edited line by line here, item by item, so that the
// loader is checked against the file itself rather than against the writer:
// every item takes a value of its own, the file is loaded, saved again and
// compared byte for byte. What the document alone keeps (sheet, scales,
// profiles) must survive a load; what the settings carry must change. A
// load asks nothing, leaves the document saved and takes no undo step. A
// file that cannot be used says so and changes nothing.
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/programmtest.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int kEinstSpeichern = 509;
constexpr int kEinstLaden = 510;

/// A real in the files' standard form: sign position, one digit, the point,
/// 14 digits, "E", the exponent's sign and four digits (23 characters).
QByteArray reell(double x)
{
    const QString m = QString::number(std::abs(x), 'e', 14);
    const qsizetype e = m.indexOf(QLatin1Char('e'));
    const int exponent = m.mid(e + 1).toInt();
    return (QString(x < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + m.left(e) + QStringLiteral("E") +
            (exponent < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
            QStringLiteral("%1").arg(std::abs(exponent), 4, 10, QLatin1Char('0')))
        .toLatin1();
}

/// The line with its numbers and words (what stands between blanks, tabs
/// and "#") replaced in order by `neu`; the separators stay as they are.
QByteArray ersetze(const QByteArray& zeile, const QList<QByteArray>& neu)
{
    QByteArray aus;
    qsizetype i = 0;
    int n = 0;
    auto trenner = [](char c) { return c == ' ' || c == '\t' || c == '#'; };
    while (i < zeile.size()) {
        if (trenner(zeile[i])) {
            aus += zeile[i++];
            continue;
        }
        qsizetype j = i;
        while (j < zeile.size() && !trenner(zeile[j]))
            ++j;
        aus += n < neu.size() ? neu[n] : zeile.mid(i, j - i);
        ++n;
        i = j;
    }
    return aus;
}

/// A settings file as its lines (CR LF taken off).
struct Datei {
    QList<QByteArray> z;
    static Datei aus(const QByteArray& bytes)
    {
        Datei d;
        d.z = bytes.split('\n');
        if (!d.z.isEmpty() && d.z.last().isEmpty())
            d.z.removeLast();
        for (QByteArray& l : d.z)
            if (l.endsWith('\r'))
                l.chop(1);
        return d;
    }
    QByteArray bytes() const
    {
        QByteArray b;
        for (const QByteArray& l : z)
            b += l + "\r\n";
        return b;
    }
    int finde(const QByteArray& zeile) const
    {
        int treffer = -1;
        for (int i = 0; i < z.size(); ++i)
            if (z[i] == zeile) {
                EXPECT_EQ(treffer, -1) << "line \"" << zeile.toStdString() << "\" twice";
                treffer = i;
            }
        return treffer;
    }
};

class EinstLadenPruefung : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        startdatei = einstellungsdateiname;
        ASSERT_TRUE(rundgang::demoladen());
        ASSERT_GT(anzbohrprofile, 0) << "the demo has profiles";
        ordner = platform::newTestFolder();
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// 509 with `datei` chosen; what the program showed.
    Protokoll speichern(const QString& datei, int boxen = 0)
    {
        Protokoll p;
        dateiwahl(&p, datei);
        for (int i = 0; i < boxen; ++i)
            antworten(&p, QString());
        hclientfenster->sendCommand(kEinstSpeichern);
        platform::clearResponders();
        return p;
    }
    /// 510 with `datei` chosen, up to `boxen` boxes answered; what the
    /// program showed (the file dialog first).
    Protokoll laden(const QString& datei, int boxen = 0)
    {
        Protokoll p;
        dateiwahl(&p, datei);
        for (int i = 0; i < boxen; ++i)
            antworten(&p, QString());
        hclientfenster->sendCommand(kEinstLaden);
        platform::clearResponders();
        return p;
    }
    /// The settings as the program would write them now (a save to a file
    /// of the test's own, which is then read back as bytes).
    QByteArray einstellungsstand()
    {
        const QString ziel = pfad(QStringLiteral("stand%1.alg").arg(++staende));
        const Protokoll p = speichern(ziel);
        EXPECT_EQ(p.size(), 1u) << verlauf(p);
        return lies(ziel);
    }

    /// The settings file of the open program with anchors that find its
    /// items: item 6, item 45 and the first line of the CPT block hold
    /// values that occur nowhere else.
    void basisschreiben()
    {
        txtabstd1standard = 0.3125;
        bohrgrenze1 = 12.375;
        drucksondierung->ueberspitzendruck = QStringLiteral("qc Anker");
        basis = Datei::aus(einstellungsstand());
        ASSERT_GT(basis.z.size(), 100);
        l6 = basis.finde(reell(0.3125));
        l45 = basis.finde(reell(12.375));
        l19 = basis.finde("qc Anker");
        ASSERT_GT(l6, 0);
        ASSERT_GT(l19, l6 + 12);
        ASSERT_GT(l45, l19);
        // The lines around the anchors are where the body puts them.
        ASSERT_EQ(basis.z[0], "Einst QUOR 12");
        ASSERT_EQ(basis.z[zeile(18)], "-1");
        ASSERT_TRUE(basis.z[zeile(15)].contains(" # "));
        ASSERT_TRUE(basis.z[zeile(36)].contains(" # "));
        ASSERT_TRUE(basis.z[zeile(67)].contains('\t'));
        ASSERT_TRUE(basis.z[zeile(81)].contains('\t'));
    }
    /// The line index of a single-line item (6..18, 23..83).
    int zeile(int item) const
    {
        if (item <= 18)
            return l6 + item - 6;
        if (item >= 36)
            return l45 + item - 45;
        return l45 - 9 - 13 + item - 23;
    }

    /// The base file with every single-line item and the CPT block's own
    /// lines given a value of their own, away from what the program holds.
    Datei geaendert() const
    {
        Datei d = basis;
        auto setze = [&](int item, const QByteArray& z) { d.z[zeile(item)] = z; };
        auto tausche = [&](int item, const QList<QByteArray>& neu) {
            d.z[zeile(item)] = ersetze(basis.z[zeile(item)], neu);
        };
        setze(6, reell(0.75));
        setze(7, reell(1.625));
        setze(8, "5");
        setze(9, "2");
        setze(10, "Unsinn");
        setze(11, "-17");
        setze(12, "x y");
        setze(13, "3");
        setze(14, "6");
        setze(15, "6 # 5 # 6 # ");
        setze(16, "5");
        setze(17, "6");
        setze(18, "42");
        tausche(23, {reell(0.375).trimmed()});
        tausche(24, {"10", "20", "30"});
        setze(25, "5");
        for (int k = 1; k <= 5; ++k) {
            const int erste = zeile(26) + 2 * (k - 1);
            d.z[erste] = QByteArray::number(2 * k + 1) + " " + QByteArray::number(10 * k + 1) + " " +
                         QByteArray::number(10 * k + 2) + " " + QByteArray::number(10 * k + 3) + " Klasse " +
                         QByteArray::number(k) + " neu";
            d.z[erste + 1] = QByteArray::number(2 * k + 2);
        }
        tausche(36, {"5", reell(0.625).trimmed()});
        const std::map<int, QByteArray> einzeln = {
            {37, "5"}, {38, "2"}, {39, "103"}, {40, "44"}, {41, "5"}, {42, "6"}, {43, "5"}, {44, "6"},
            {45, reell(4.5)}, {46, reell(9.5)}, {47, reell(14.5)},
            {48, reell(41.25)}, {49, reell(51.25)}, {50, reell(61.25)}, {51, reell(71.25)}, {52, "5"},
            {53, reell(4.25)}, {54, reell(8.25)}, {55, reell(12.25)},
            {56, reell(31.5)}, {57, reell(33.5)}, {58, reell(35.5)}, {59, reell(37.5)}, {60, "5"},
            {61, reell(55)}, {62, reell(45)}, {63, reell(35)}, {64, reell(27.5)}, {65, reell(22.5)},
            {66, reell(17.5)}, {68, "3"}, {69, "7"}, {70, "8"}, {71, "9"}, {72, "10"}, {73, "3"}, {74, "5"},
            {75, reell(2.5)}, {76, reell(4.5)}, {77, "6"}, {78, "2"}, {79, "Signaturen?"}, {80, "6"}};
        for (const auto& [item, z] : einzeln)
            setze(item, z);
        tausche(67, {reell(22.5).trimmed(), reell(32.5).trimmed()});
        tausche(81, {"5"});
        tausche(82, {"12", "34", "56"});
        tausche(83, {"1", "2", "3", reell(0.5).trimmed(), "5"});
        // The CPT block: four captions, the fs switch with the u caption, the
        // Es switch with the phi and cu captions, the two fill colours.
        d.z[l19] = "qc neu";
        d.z[l19 + 1] = "Rf neu";
        d.z[l19 + 2] = "Es neu";
        d.z[l19 + 3] = "fs neu";
        d.z[l19 + 4] = "6\tu neu [kPa]\t";
        d.z[l19 + 5] = "6 # phi neu # cu neu # ";
        d.z[l19 + 6] = ersetze(basis.z[l19 + 6], {"1", "2", "3"});
        d.z[l19 + 7] = ersetze(basis.z[l19 + 7], {"4", "5", "6"});
        return d;
    }

    /// What the program writes after it loaded `geaendert`: the same file,
    /// but the lines whose values live in the number store keep what the
    /// program holds, the reserved line is "-1" again and the system-font
    /// switch is always 5 after a load.
    Datei erwartet(const Datei& g) const
    {
        Datei d = g;
        for (int item : {10, 11, 12, 79})
            d.z[zeile(item)] = basis.z[zeile(item)];
        d.z[zeile(18)] = "-1";
        d.z[zeile(77)] = "5";
        return d;
    }

    QString startdatei;
    QString ordner;
    Datei basis;
    int l6 = -1, l19 = -1, l45 = -1;
    int staende = 0;
};

/// What the document alone keeps: the sheet, the scales and each profile's
/// own values.
struct Dokumenteigenes {
    double blatthoehe, rl, rr, ro, ru, mx, my, rechts, unten;
    QString vorhoehen;
    int profile, sondierungen;
    std::vector<std::vector<double>> jeprofil;
    static Dokumenteigenes jetzt()
    {
        Dokumenteigenes d{::blatthoehe, blattrandlinks, blattrandrechts, blattrandoben, blattrandunten, massstabx,
                          massstaby, rechterrand, unterebildrand, textvorhoehen, anzbohrprofile,
                          anzrammsondierungen, {}};
        for (int i = 1; i <= anzbohrprofile; ++i) {
            const rks& p = *bohrprofile[i];
            d.jeprofil.push_back({p.txtabstd1, p.txtabstd2, double(p.mehrzeilig), double(p.maxanschlaege),
                                  double(p.texteeng), double(p.gwabstdvomprofil), double(p.schct)});
        }
        return d;
    }
    bool operator==(const Dokumenteigenes&) const = default;
};

std::string s(const QString& t) { return t.toStdString(); }

} // namespace

// Every single-line item of the body and the CPT block's lines, each changed
// in the file, come back byte for byte from a save after the load; the
// values reached their owners, and the next save proposes the loaded file.
TEST_F(EinstLadenPruefung, EveryItemChangedInTheFileIsLoadedAndSavedBack)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    const int autoein = autosaveaktiv, autoint = autosaveintervall, zoom = zoomnachladenzuruecksetzen,
              signaturen = bildschirmsignaturen;
    const Datei g = geaendert();
    const QString datei = pfad(QStringLiteral("geaendert.alg"));
    schreibe(datei, g.bytes());

    const Protokoll p = laden(datei);
    ASSERT_EQ(p.size(), 1u) << "the load shows its file dialog and nothing else: " << verlauf(p);

    // Values the file carries reached the program.
    EXPECT_EQ(txtabstd1standard, 0.75);
    EXPECT_EQ(txtabstd2standard, 1.625);
    EXPECT_EQ(grundwasserabstichokausbau, 5);
    EXPECT_EQ(laengeneinheit, 2);
    EXPECT_EQ(sep->hauptbodenmitundtrennen, 3);
    EXPECT_EQ(sep->altecodenummernvergabe, 6);
    EXPECT_EQ(lagerungsdichtedin, 6);
    EXPECT_EQ(lockerelagerunghohlkreis, 5);
    EXPECT_EQ(bodenfarbenhauptbodenarten, 6);
    EXPECT_EQ(grundwasserbeirammsondierungen, 5);
    EXPECT_EQ(mittiefestandard, 6);
    EXPECT_EQ(rammsondierungfarbig, 5);
    EXPECT_EQ(kurztextnehmenstandard, 5);
    EXPECT_EQ(gwabstdvomprofilstandard, 0.625);
    EXPECT_EQ(mehrzeiligstandard, 103);
    EXPECT_EQ(maxanschlaegestandard, 44);
    EXPECT_EQ(bohrgrenze1, 4.5);
    EXPECT_EQ(bohrpreis4, 71.25);
    EXPECT_EQ(bohrvollemeter, 5);
    EXPECT_EQ(rammgrenze3, 12.25);
    EXPECT_EQ(rammpreis1, 31.5);
    EXPECT_EQ(rammvollemeter, 5);
    EXPECT_EQ(schriftgroessebezeichnung, 55.0);
    EXPECT_EQ(schriftgroessetiefen, 17.5);
    EXPECT_EQ(schriftgroessetextelinks, 22.5);
    EXPECT_EQ(schriftgroessehomogenbereiche, 32.5);
    EXPECT_EQ(stiftbreitenstufe, 3);
    EXPECT_EQ(reservewert4, 10);
    EXPECT_EQ(fuellungsgrad, 3);
    EXPECT_EQ(gelaendeliniedarstellen, 5);
    EXPECT_EQ(gelaendelinielinks, 2.5);
    EXPECT_EQ(gelaendelinierechts, 4.5);
    EXPECT_EQ(windowsschriften, 5) << "always 5 after a settings file was read";
    EXPECT_EQ(grundwasserhoehenangabe, 2);
    EXPECT_EQ(farbfuellungprofile, 6);
    EXPECT_EQ(hintergrundfarbeein, 5);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{12, 34, 56}));
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{1, 2, 3}));
    EXPECT_EQ(grundwasserfarbig, 5);
    EXPECT_EQ(s(drucksondierung->ueberspitzendruck), "qc neu");
    EXPECT_EQ(s(drucksondierung->ueberrf), "Rf neu");
    EXPECT_EQ(s(drucksondierung->ueberes), "Es neu");
    EXPECT_EQ(s(drucksondierung->uebermantelreibung), "fs neu");
    EXPECT_EQ(drucksondierung->reibungfarbig, 6);
    EXPECT_EQ(s(drucksondierung->ueberpwdr), "u neu [kPa]");
    EXPECT_EQ(drucksondierung->esfarbig, 6);
    EXPECT_EQ(s(drucksondierung->ueberphi), "phi neu");
    EXPECT_EQ(s(drucksondierung->uebercu), "cu neu");
    EXPECT_EQ(drucksondierung->reibrot, 1);
    EXPECT_EQ(drucksondierung->esblau, 6);
    // The number store's values are not taken from the file.
    EXPECT_EQ(autosaveaktiv, autoein);
    EXPECT_EQ(autosaveintervall, autoint);
    EXPECT_EQ(zoomnachladenzuruecksetzen, zoom);
    EXPECT_EQ(bildschirmsignaturen, signaturen);

    // Saved again, the file is what was loaded.
    Protokoll s509;
    dateiwahl(&s509, pfad(QStringLiteral("zurueck.alg")));
    hclientfenster->sendCommand(kEinstSpeichern);
    platform::clearResponders();
    ASSERT_EQ(s509.size(), 1u) << verlauf(s509);
    EXPECT_EQ(s(s509[0].vorschlag), "geaendert.alg") << "the next save proposes the file loaded last";
    EXPECT_TRUE(gleich(lies(pfad(QStringLiteral("zurueck.alg"))), erwartet(g).bytes()));
}

// The values only the document keeps stay as they are; the settings the
// file carries go into the document, whose next save writes them; the load
// asks nothing, leaves the document saved, takes no undo step, and the
// sheet is painted with the loaded background colour.
TEST_F(EinstLadenPruefung, LoadingKeepsTheDocumentsOwnValuesAndLeavesItSaved)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    ASSERT_TRUE(allesgesichert()) << "the demo was loaded, not changed";
    const Dokumenteigenes vorher = Dokumenteigenes::jetzt();
    const int undoschritte = rueckgaengig->anzahlundo();
    const int undohinzu = rueckgaengig->undohinzugefuegt();
    auto flaeche = [] {
        int n = 0;
        platform::Canvas& c = hclientfenster->canvas();
        for (int y = 0; y < hclientfenster->height(); y += 2)
            for (int x = 0; x < hclientfenster->width(); x += 2)
                n += c.pixel(x, y) == 0x0C2238u;
        return n;
    };
    ASSERT_EQ(flaeche(), 0) << "the colour of the test is nowhere on the sheet before";

    const QString datei = pfad(QStringLiteral("geaendert.alg"));
    schreibe(datei, geaendert().bytes());
    const Protokoll p = laden(datei);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);

    EXPECT_TRUE(Dokumenteigenes::jetzt() == vorher) << "the sheet, scales or profiles were changed by the load";
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(allesgesichert());
    EXPECT_EQ(rueckgaengig->anzahlundo(), undoschritte);
    EXPECT_EQ(rueckgaengig->undohinzugefuegt(), undohinzu);
    EXPECT_FALSE(keindokument);

    hclientfenster->paintPending();
    EXPECT_GT(flaeche(), 0) << "the sheet is painted with the background colour of the loaded file";

    // The document written now carries the loaded background and text size.
    const QByteArray dok = dokumentbytes();
    EXPECT_TRUE(dok.contains("\r\n5  12 34  56\r\n")) << "the background switch and colour line";

    // "Neu" asks nothing: the document counts as saved.
    hclientfenster->sendCommand(kNeu);
    EXPECT_FALSE(keindokument);
}

// An identification line the loader does not accept: "Datei ungeeignet !"
// in a box titled "Fehler", and neither the settings nor the document
// change.
TEST_F(EinstLadenPruefung, AnUnsuitableFileIsRefusedAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    const QByteArray einst = lies(pfad(QStringLiteral("stand1.alg")));
    const QByteArray dok = dokumentbytes();
    const QByteArray koerper = geaendert().bytes().mid(basis.z[0].size() + 2);

    struct Fall {
        const char* wie;
        QByteArray bytes;
    };
    const std::vector<Fall> faelle = {
        {"a newer version", "Einst QUOR 13\r\n" + koerper},
        {"other case", "einst quor 12\r\n" + koerper},
        {"a blank after the line", "Einst QUOR 12 \r\n" + koerper},
        {"no identification line", koerper},
        {"an empty file", QByteArray()},
        {"only an empty line", "\r\n"},
        {"a document file", dok},
        {"the line with a version prefix", "V Einst QUOR 12\r\n" + koerper},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        const QString datei = pfad(QStringLiteral("falsch.alg"));
        schreibe(datei, f.bytes);
        const Protokoll p = laden(datei, 2);
        ASSERT_EQ(p.size(), 2u) << "one box after the file dialog: " << verlauf(p);
        EXPECT_EQ(s(p[1].titel), "Fehler");
        EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Datei ungeeignet !"))) << p[1].alles();
        EXPECT_TRUE(gleich(einstellungsstand(), einst));
        EXPECT_TRUE(gleich(dokumentbytes(), dok));
        EXPECT_TRUE(datengesichert);
    }
}

// A file of an older version carries fewer items: the loader reads only
// those, in step, and keeps the values of the missing ones.
TEST_F(EinstLadenPruefung, AnOlderVersionChangesOnlyWhatItCarries)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    const Datei g = geaendert();
    // Version 10 has neither item 6 nor item 7, and the SEP options in it
    // end before the sample lists and the groundwater abbreviations (which
    // the program holds at their defaults here).
    Datei alt = g;
    alt.z[0] = "Einst QUOR 9";
    const int sep = alt.finde("QUORKURZ V 1 00");
    ASSERT_GT(sep, l19);
    ASSERT_EQ(alt.z[sep + 15], "so");
    ASSERT_EQ(alt.z[sep + 18], "gw");
    alt.z.remove(sep + 15, 9);
    alt.z.remove(zeile(6), 2);
    txtabstd1standard = 0.875;
    txtabstd2standard = 1.875;
    windowsschriften = 6;
    const QString datei = pfad(QStringLiteral("alt.alg"));
    schreibe(datei, alt.bytes());
    const Protokoll p = laden(datei);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);

    EXPECT_EQ(txtabstd1standard, 0.875) << "item 6 is not in a version-10 file";
    EXPECT_EQ(txtabstd2standard, 1.875) << "item 7 is not in a version-10 file";
    EXPECT_EQ(grundwasserabstichokausbau, 5);
    EXPECT_EQ(laengeneinheit, 2);
    EXPECT_EQ(mittiefestandard, 6);
    EXPECT_EQ(windowsschriften, 5);
    EXPECT_EQ(s(drucksondierung->ueberspitzendruck), "qc neu");
    EXPECT_EQ(bohrpreis2, 51.25);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{12, 34, 56}));
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{1, 2, 3}));
    EXPECT_TRUE(datengesichert);

    // Saved again, the file is the current version with the two items the
    // program kept.
    Datei zurueck = erwartet(g);
    zurueck.z[zeile(6)] = reell(0.875);
    zurueck.z[zeile(7)] = reell(1.875);
    EXPECT_TRUE(gleich(einstellungsstand(), zurueck.bytes()));
}

// The lines the reader repairs or takes in an older, shorter form: negative
// switches take their defaults, a groundwater label mode out of range is 0,
// and the lines that once held one value alone set that value only.
TEST_F(EinstLadenPruefung, RepairedAndShortLinesAsTheReaderTakesThem)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    Datei d = geaendert();
    d.z[zeile(8)] = "-3";
    d.z[zeile(9)] = "-1";
    d.z[zeile(13)] = "-2";
    d.z[zeile(14)] = "-4";
    d.z[zeile(15)] = "5";
    d.z[zeile(17)] = "-1";
    d.z[zeile(36)] = "5";
    d.z[zeile(67)] = reell(24.5);
    d.z[zeile(78)] = "3";
    d.z[zeile(81)] = "5";
    gwabstdvomprofilstandard = 0.25;
    schriftgroessehomogenbereiche = 31.5;
    lockerelagerunghohlkreis = 5;
    bodenfarbenhauptbodenarten = 5;
    const QString datei = pfad(QStringLiteral("kurz.alg"));
    schreibe(datei, d.bytes());
    const Protokoll p = laden(datei);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);

    EXPECT_EQ(grundwasserabstichokausbau, 6);
    EXPECT_EQ(laengeneinheit, 0);
    EXPECT_EQ(sep->hauptbodenmitundtrennen, 0);
    EXPECT_EQ(sep->altecodenummernvergabe, 5);
    EXPECT_EQ(lagerungsdichtedin, 5);
    EXPECT_EQ(lockerelagerunghohlkreis, 6) << "preset before the read, not in the line";
    EXPECT_EQ(bodenfarbenhauptbodenarten, 6) << "preset before the read, not in the line";
    EXPECT_EQ(mittiefestandard, 5);
    EXPECT_EQ(kurztextnehmenstandard, 5);
    EXPECT_EQ(gwabstdvomprofilstandard, 0.25) << "not in the line";
    EXPECT_EQ(schriftgroessetextelinks, 24.5);
    EXPECT_EQ(schriftgroessehomogenbereiche, 31.5) << "not in the line";
    EXPECT_EQ(grundwasserhoehenangabe, 0);
    EXPECT_EQ(hintergrundfarbeein, 5);
    // The items after them are still in step.
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{12, 34, 56}));
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{1, 2, 3}));
    EXPECT_EQ(bohrpreis2, 51.25);
}

// The CPT block's older and shorter lines: a switch alone gives the default
// u caption, an empty cu field keeps the cu caption.
TEST_F(EinstLadenPruefung, CptBlockOlderLinesAndAnEmptyCuCaption)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    Datei d = geaendert();
    d.z[l19 + 4] = "5";
    d.z[l19 + 5] = "5 # phi alt #  # ";
    drucksondierung->ueberpwdr = QStringLiteral("vorher u");
    drucksondierung->uebercu = QStringLiteral("cu bleibt");
    const QString datei = pfad(QStringLiteral("cpt.alg"));
    schreibe(datei, d.bytes());
    const Protokoll p = laden(datei);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(drucksondierung->reibungfarbig, 5);
    EXPECT_EQ(s(drucksondierung->ueberpwdr), "Porenwasserdruck [MN/m²]");
    EXPECT_EQ(drucksondierung->esfarbig, 5);
    EXPECT_EQ(s(drucksondierung->ueberphi), "phi alt");
    EXPECT_EQ(s(drucksondierung->uebercu), "cu bleibt");
    // The items after the block are still in step.
    EXPECT_EQ(bohrpreis2, 51.25);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{12, 34, 56}));

    // Written back in the file's code page, in the current form.
    const Datei zurueck = Datei::aus(einstellungsstand());
    EXPECT_EQ(zurueck.z[l19 + 4], QByteArray("5\tPorenwasserdruck [MN/m\xB2]\t"));
    EXPECT_EQ(zurueck.z[l19 + 5], QByteArray("5 # phi alt # cu bleibt # "));
}

// A file cut off inside its body: the read stops with a message; the items
// after the cut keep what the program held; the document and the sheet are
// unharmed.
TEST_F(EinstLadenPruefung, AFileCutOffInItsBodySaysSoAndKeepsTheRest)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    const QByteArray einst = lies(pfad(QStringLiteral("stand1.alg")));
    const Datei g = geaendert();
    struct Fall {
        const char* wie;
        int zeilen; // lines kept
        int halbe;  // characters of the next line kept as well
    };
    const std::vector<Fall> faelle = {
        {"after the identification line", 1, 0},
        {"inside the blow-count classes", zeile(28), 0},
        {"in the middle of a price", zeile(49), 6},
        {"before the last line", int(g.z.size()) - 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        Datei teil;
        teil.z = g.z.mid(0, f.zeilen);
        QByteArray bytes = teil.bytes() + g.z[f.zeilen].left(f.halbe);
        const QString datei = pfad(QStringLiteral("teil.alg"));
        schreibe(datei, bytes);
        const int profilevorher = anzbohrprofile;
        const Protokoll p = laden(datei, 2);
        EXPECT_EQ(p.size(), 2u) << "a message after the file dialog: " << verlauf(p);
        // The items from the cut on are what the program held before.
        const Datei jetzt = Datei::aus(einstellungsstand());
        const Datei vorher = Datei::aus(einst);
        ASSERT_EQ(jetzt.z.size(), vorher.z.size());
        for (int i = f.zeilen + 1; i < vorher.z.size(); ++i)
            ASSERT_EQ(jetzt.z[i], vorher.z[i]) << "line " << i + 1 << " was changed although the file ends before";
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(anzbohrprofile, profilevorher);
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        // Back to the base for the next case.
        const Protokoll q = laden(pfad(QStringLiteral("stand1.alg")));
        ASSERT_EQ(q.size(), 1u) << verlauf(q);
    }
}

// A file that is not there: a message, nothing changed, and the command's
// next file is still the one of before.
TEST_F(EinstLadenPruefung, AMissingFileSaysSoAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    const QByteArray einst = lies(pfad(QStringLiteral("stand1.alg")));
    const QByteArray dok = dokumentbytes();
    const Protokoll p = laden(pfad(QStringLiteral("fehlt/nicht.alg")), 2);
    ASSERT_EQ(p.size(), 2u) << "a message after the file dialog: " << verlauf(p);
    EXPECT_FALSE(p[1].text.trimmed().isEmpty() && p[1].texte.isEmpty()) << p[1].alles();
    EXPECT_TRUE(gleich(einstellungsstand(), einst));
    EXPECT_TRUE(gleich(dokumentbytes(), dok));
    EXPECT_TRUE(datengesichert);
}

// Cancelling either file dialog changes nothing: no file is written, no
// setting changes, nothing is shown after the dialog.
TEST_F(EinstLadenPruefung, CancelledDialogsChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    const QByteArray einst = lies(pfad(QStringLiteral("stand1.alg")));
    const QString name = einstellungsdateiname;
    const QStringList dateien = QDir(ordner).entryList(QDir::Files);

    Protokoll p = laden(QString(), 1);
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    p = speichern(QString(), 1);
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), dateien);
    EXPECT_EQ(s(einstellungsdateiname), s(name));
    EXPECT_TRUE(gleich(einstellungsstand(), einst));
    EXPECT_TRUE(datengesichert);
}

// A settings file saved into a folder that cannot be written: a message,
// and the file that was there stays whole.
TEST_F(EinstLadenPruefung, SavingIntoAFolderThatCannotBeWrittenKeepsTheOldFile)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    const QString gesperrt = pfad(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QDir().mkpath(gesperrt));
    const QString datei = QDir(gesperrt).filePath(QStringLiteral("alt.alg"));
    const QByteArray alt = lies(pfad(QStringLiteral("stand1.alg")));
    schreibe(datei, alt);
    txtabstd1standard = 2.25; // the settings now differ from the old file
    if (!unveraenderlich(gesperrt, true))
        GTEST_SKIP() << "the file system cannot lock a folder";
    // The save dialog asks before it replaces a file; the platform's dialog
    // does that itself, so the responder only chooses the file.
    const Protokoll p = speichern(datei, 2);
    unveraenderlich(gesperrt, false);
    ASSERT_GE(p.size(), 2u) << "a message after the file dialog: " << verlauf(p);
    EXPECT_FALSE(p.back().text.trimmed().isEmpty() && p.back().texte.isEmpty()) << p.back().alles();
    EXPECT_TRUE(gleich(lies(datei), alt)) << "the old file is whole";
    EXPECT_EQ(QDir(gesperrt).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.alg")});
    EXPECT_TRUE(datengesichert);
}

// At start-up the settings file is read before the document is reset, and
// the start's own values override some of it; a load through the command
// takes them from the file.
TEST_F(EinstLadenPruefung, TheStartOverridesSomeItemsTheCommandTakes)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    const Datei g = geaendert();
    schreibe(startdatei, g.bytes());
    programmabbauen();
    programmstarten({});
    EXPECT_EQ(grundwasserabstichokausbau, 6) << "the start sets it after the settings file";
    EXPECT_EQ(blattrandlinks, 25.0);
    EXPECT_EQ(txtabstd1standard, 0.75) << "taken from the settings file at the start";
    EXPECT_EQ(bohrpreis2, 51.25);
    EXPECT_EQ(windowsschriften, 5);

    ASSERT_TRUE(rundgang::demoladen());
    const QString datei = pfad(QStringLiteral("geaendert.alg"));
    schreibe(datei, g.bytes());
    const Protokoll p = laden(datei);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(grundwasserabstichokausbau, 5) << "the command takes it from the file";
}

// A load after an edit: the edit stays, the document stays unsaved, and the
// edit can still be taken back with undo.
TEST_F(EinstLadenPruefung, ALoadAfterAnEditKeepsTheEditAndItsUndo)
{
    ASSERT_NO_FATAL_FAILURE(basisschreiben());
    const double hoehe = ::blatthoehe;
    blatthoehesetzen(321.0);
    ASSERT_EQ(::blatthoehe, 321.0);
    ASSERT_FALSE(allesgesichert());
    const int undoschritte = rueckgaengig->anzahlundo();
    ASSERT_GT(undoschritte, 0);

    const QString datei = pfad(QStringLiteral("geaendert.alg"));
    schreibe(datei, geaendert().bytes());
    const Protokoll p = laden(datei);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(::blatthoehe, 321.0);
    EXPECT_FALSE(allesgesichert()) << "the load must not mark the edited document as saved";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undoschritte);
    EXPECT_EQ(bohrpreis2, 51.25);

    hclientfenster->sendCommand(kRueckgaengig);
    EXPECT_EQ(::blatthoehe, hoehe);
    EXPECT_EQ(bohrpreis2, 51.25) << "the costing is no part of the document";
}
