// The imports and the ENTEC export once more, at the places the other
// import tests leave open: a tab inside a BPT line, the colour and remark
// cleaning of odd field texts, profiles added after those of the document
// and where the sheet's borders go then, whole numbers and reals beyond
// their range in smartwork exports and EDAS blocks, an EDAS block without
// its end line, the ENTEC pages at seven and eight profiles, the numbers of
// the ENTEC file, and the document saved after an export.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "exchange/hmpimport.h"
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
#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr int kBptBefehl = 810;
constexpr int kSmartworkBefehl = 107;
constexpr int kEntecBefehl = 811;

using namespace importablauf;

QString datei(const QString& name, const QByteArray& bytes)
{
    const QString pfad = platform::newTestFolder() + name;
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(pfad);
    f.write(bytes);
    return pfad;
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Lines in the Windows code page, each ended by CR LF.
QByteArray crlf(const QStringList& z)
{
    QByteArray b;
    for (const QString& l : z)
        b += l.toLatin1() + "\r\n";
    return b;
}

/// A BPT file from its raw lines: the 12 header lines, then the layer
/// records' lines (12 each); nothing else.
QByteArray bptzeilen(const QStringList& kopf, const QList<QStringList>& saetze)
{
    QStringList z = kopf;
    while (z.size() < 12)
        z << QString();
    for (QStringList sz : saetze) {
        while (sz.size() < 12)
            sz << QString();
        z << sz;
    }
    return crlf(z);
}

/// A layer record: field 1, then the fields given by number.
QStringList satz(const QString& unten, std::initializer_list<std::pair<int, QString>> felder = {})
{
    QStringList f(12);
    f[0] = unten;
    for (const auto& [n, t] : felder)
        f[n - 1] = t;
    return f;
}

QString septext(int profil, int schicht) { return bohrprofile[profil]->sepdat->getsep(schicht); }

/// One line of a smartwork borehole export with the fields given by number.
QString bohrzeile(std::initializer_list<std::pair<int, QString>> felder)
{
    QStringList f(31);
    for (const auto& [n, t] : felder)
        f[n - 1] = t;
    return f.join(QLatin1Char('\t'));
}

/// A smartwork export with its identification line, a second line, the
/// data lines and a closing empty line.
QByteArray smartworkdatei(const QString& kennung, const QStringList& daten)
{
    return (kennung + QStringLiteral("\r\nProjekt\tx\r\n") + daten.join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n\r\n"))
        .toUtf8();
}

/// The document saved with the program's own save and opened again: true
/// when it opens without a message and gives the same bytes.
bool liestsichwieder(std::string* fehler)
{
    const QByteArray b = dokumentbytes();
    QString name = platform::newTestFolder() + QStringLiteral("wieder.kzq");
    if (!kzqdateispeichern(0, true, false, false, true, name)) {
        *fehler = "not saved";
        return false;
    }
    bool geladen = false;
    Ablauf l;
    l.ausfuehren([&] { geladen = kzqdateiladen(false, true, true, false, name); });
    *fehler = "shown: " + l.verlauf() + (dokumentbytes() == b ? "" : " (the document differs)");
    return geladen && l.gezeigt.empty() && dokumentbytes() == b;
}

class ImportDreiTest : public editorprogramm::ProgrammTest
{
  protected:
    /// A profile as the document held it before: name, top, x and layers.
    static rks& profil(const QString& bez, float hoehe, float x, const std::vector<float>& tiefen = {})
    {
        const int n = anzbohrprofile + 1;
        EXPECT_TRUE(bohrprofile[n] || erzeugerks(n));
        rks& p = *bohrprofile[n];
        setzerksgrundwerte(p);
        p.bez = bez;
        p.myhoehe = hoehe;
        p.hoehetext = QString::number(double(hoehe), 'f', 2);
        p.xpos = x;
        EXPECT_TRUE(reserviereschichten(p, int(tiefen.size())));
        p.schct = qint32(tiefen.size());
        for (int j = 1; j <= p.schct; ++j)
            p.lage(j).tiefe = tiefen[size_t(j - 1)];
        anzbohrprofile = n;
        return p;
    }

    /// The BPT import of `dateien` with the settings `e`; `hinzu` answers
    /// "Hinzu laden?" when the document holds profiles.
    static Ablauf bpt(const QStringList& dateien, Einstellungen* e = nullptr, int hinzu = 2)
    {
        Ablauf a;
        a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, e));
        if (anzbohrprofile > 0)
            a.box(QStringLiteral("Hinzu laden?"), hinzu);
        a.datei(dateien).box(QStringLiteral("Bohrungen gelesen!"));
        a.befehl(kBptBefehl);
        return a;
    }

    /// The smartwork import of one file; the boxes after the file dialog
    /// are noted and closed.
    static Ablauf smartwork(const QString& pfad)
    {
        Ablauf a;
        a.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr));
        if (anzbohrprofile > 0 || anzrammsondierungen > 0)
            a.box(QStringLiteral("Hinzu laden?"), 2);
        a.datei({pfad});
        a.befehl(kSmartworkBefehl);
        return a;
    }
};

} // namespace

// BPT ---------------------------------------------------------------------------------------

using ImportDreiBpt = ImportDreiTest;

// The lines of a header or record are joined with tabs and split again, so
// a tab inside a line moves every later field on by one: in the header the
// third line becomes the height, in a layer record the second soil type
// comes out of the second line and the colour line falls out of the record.
TEST_F(ImportDreiBpt, ATabInsideALineMovesTheLaterFields)
{
    const QString pfad = datei(
        QStringLiteral("tab.bpt"),
        bptzeilen({QStringLiteral("B\t7"), QStringLiteral("Projekt"), QStringLiteral("55.50"), QStringLiteral("100.00")},
                  {satz(QStringLiteral("50.5"), {{2, QStringLiteral("s\tu")}, {12, QStringLiteral("grau")}})}));
    const Ablauf a = bpt({pfad});
    ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(s(p.bez), "B");
    EXPECT_FLOAT_EQ(p.myhoehe, 55.5f) << "field 4 is the third line now";
    EXPECT_EQ(s(p.hoehetext), "55.50 mNHN");
    ASSERT_EQ(p.schct, 1);
    EXPECT_EQ(s(septext(1, 1)), "5.00//S,U//");
}

// Field 12 cleaned into a colour and a remark: groups between "$" and
// between "+", the last comma of a remark, and the brackets.
TEST_F(ImportDreiBpt, ColourAndRemarkCleaningOfOddTexts)
{
    struct Fall {
        const char* feld12;
        const char* erwartet;
    };
    const Fall faelle[] = {
        // Only the first "$" group goes; the other "$" are then deleted.
        {"$1$braun$2$", "2.50//S,#//'braun2'"},
        // The "$" group goes before the remark is cut out.
        {"+mit $x$ Steinen+", "2.50//S,#,'mit Steinen'//"},
        // Colour: the first "+" group removed; remark: the text between the
        // first two "+".
        {"grau+a+b+c+", "2.50//S,#,'a'//'graubc'"},
        // A last comma goes only when it is the only one left.
        {"grau+Kies,+", "2.50//S,#,'Kies'//gr"},
        {"grau+Kies,Sand,+", "2.50//S,#,'Kies,Sand,'//gr"},
        // Apostrophes do not hinder the table word, but are written when
        // the word is not one.
        {"gr'au", "2.50//S,#//gr"},
        {"dunkel-grau", "2.50//S,#//dgr"},
        // A "]" before the "[" removes nothing.
        {"]x[grau", "2.50//S,#//']x[grau'"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld12);
        const QString pfad = datei(QStringLiteral("farbe.bpt"),
                                   bptzeilen({QStringLiteral("B"), {}, {}, QStringLiteral("100.00")},
                                             {satz(QStringLiteral("97.5"), {{2, QStringLiteral("s")},
                                                                           {12, QString::fromLatin1(f.feld12)}})}));
        Einstellungen e;
        e.klammer = 1;
        const Ablauf a = bpt({pfad}, &e);
        ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
        ASSERT_EQ(bohrprofile[1]->schct, 1);
        EXPECT_EQ(s(septext(1, 1)), f.erwartet);
    }
}

// Added profiles follow the document's last profile along the section; the
// lower edge is set from the new profiles only, and the right border is
// moved only when the last new profile stands beyond it.
TEST_F(ImportDreiBpt, AddedProfilesArePlacedAfterThoseOfTheDocument)
{
    profil(QStringLiteral("Alt"), 0.0f, 50.0f, {40.0f});
    const QString b1 = datei(QStringLiteral("n1.bpt"),
                             bptzeilen({QStringLiteral("N1"), {}, {}, QStringLiteral("100.00")},
                                       {satz(QStringLiteral("97.5"), {{2, QStringLiteral("s")}})}));
    const QString b2 = datei(QStringLiteral("n2.bpt"),
                             bptzeilen({QStringLiteral("N2"), {}, {}, QStringLiteral("90.00")},
                                       {satz(QStringLiteral("89.0"), {{2, QStringLiteral("s")}}),
                                        satz(QStringLiteral("88.0"), {{2, QStringLiteral("u")}})}));
    rechterrand = 200.0;
    unterebildrand = -100.0;
    Einstellungen e;
    e.abstand = QStringLiteral("10");
    e.unten = 1;
    e.rechts = 1;
    e.mehrere = 1;
    Ablauf a = bpt({b1, b2}, &e, 1);
    EXPECT_TRUE(a.zeigte(QStringLiteral("2 Bohrungen gelesen!"))) << a.verlauf();
    ASSERT_EQ(anzbohrprofile, 3) << a.verlauf();
    EXPECT_EQ(s(bohrprofile[1]->bez), "Alt");
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 60.0f);
    EXPECT_FLOAT_EQ(bohrprofile[3]->xpos, 70.0f);
    EXPECT_DOUBLE_EQ(unterebildrand, 87.0) << "the old profile, reaching -40, does not count";
    EXPECT_DOUBLE_EQ(rechterrand, 200.0) << "the new profiles stand inside the border";

    // The same once more with a border the next profile passes.
    rechterrand = 75.0;
    Ablauf b = bpt({b1}, &e, 1);
    ASSERT_EQ(anzbohrprofile, 4) << b.verlauf();
    EXPECT_FLOAT_EQ(bohrprofile[4]->xpos, 80.0f);
    EXPECT_DOUBLE_EQ(rechterrand, 85.0);
    EXPECT_DOUBLE_EQ(unterebildrand, 96.5);
    std::string fehler;
    EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
}

// A height beyond the range of a real is no number: it counts 0. A layer
// whose lower boundary is no number ends the layers.
TEST_F(ImportDreiBpt, RealsBeyondTheirRangeAreNoNumbers)
{
    struct Fall {
        const char* hoehe;
        const char* unten;
        const char* hoehetext;
        int schichten;
    };
    const Fall faelle[] = {
        {"1e309", "-2.5", "0.00 mNHN", 1},
        {"-1e309", "-2.5", "0.00 mNHN", 1},
        {"100", "1e309", "100.00 mNHN", 0},
        {"100", "-1e309", "100.00 mNHN", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.hoehe) + " / " + f.unten);
        const QString pfad = datei(QStringLiteral("zahl.bpt"),
                                   bptzeilen({QStringLiteral("Z"), {}, {}, QString::fromLatin1(f.hoehe)},
                                             {satz(QString::fromLatin1(f.unten), {{2, QStringLiteral("s")}}),
                                              satz(QStringLiteral("-3.5"), {{2, QStringLiteral("u")}})}));
        const Ablauf a = bpt({pfad});
        ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
        const rks& p = *bohrprofile[1];
        EXPECT_EQ(s(p.hoehetext), f.hoehetext);
        if (f.schichten == 0) {
            EXPECT_EQ(p.schct, 0);
        } else {
            ASSERT_GE(p.schct, 1);
            EXPECT_EQ(s(septext(1, 1)), "2.50//S,#//");
        }
        std::string fehler;
        EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
    }
}

// smartwork ---------------------------------------------------------------------------------

using ImportDreiSmartwork = ImportDreiTest;

// Borehole numbers: a number beyond 32 bits is no whole number, so the line
// stays with the borehole before it; -1 is a borehole number like any other.
// As the first data line such a number is a read error.
TEST_F(ImportDreiSmartwork, BoreholeNumbersAtTheEdges)
{
    const QString kennung = QStringLiteral("smartworkGEO_RKB_Export_1.0");
    const QString gut = datei(
        QStringLiteral("nummern.txt"),
        smartworkdatei(kennung, {bohrzeile({{3, "7"}, {4, "BK 7"}, {9, "10"}, {12, "1.00"}, {14, "S"}}),
                                 bohrzeile({{3, "7"}, {12, "2.00"}, {14, "U"}}),
                                 bohrzeile({{3, "2147483648"}, {12, "3.00"}, {14, "T"}}),
                                 bohrzeile({{3, "7"}, {12, "4.00"}, {14, "G"}}),
                                 bohrzeile({{3, "-1"}, {4, "BK -1"}, {9, "20"}, {12, "1.50"}, {14, "S"}}),
                                 bohrzeile({{3, "-1"}, {12, "2.50"}, {14, "U"}})}));
    const Ablauf a = smartwork(gut);
    EXPECT_TRUE(a.zeigte(QStringLiteral("2 Bohrungen gelesen!"))) << a.verlauf();
    ASSERT_EQ(anzbohrprofile, 2) << a.verlauf();
    EXPECT_EQ(s(bohrprofile[1]->bez), "BK 7");
    EXPECT_EQ(bohrprofile[1]->schct, 4);
    EXPECT_EQ(s(septext(1, 3)), "3.00//T;,////");
    EXPECT_EQ(s(bohrprofile[2]->bez), "BK -1");
    EXPECT_EQ(bohrprofile[2]->schct, 2);

    for (const char* erste : {"2147483648", "-2147483649", "99999999999999999999"}) {
        SCOPED_TRACE(erste);
        anzbohrprofile = 0;
        const QString pfad = datei(
            QStringLiteral("erste.txt"),
            smartworkdatei(kennung, {bohrzeile({{3, QString::fromLatin1(erste)}, {4, "X"}, {9, "10"}, {12, "1.00"}, {14, "S"}}),
                                     bohrzeile({{3, "3"}, {4, "Y"}, {9, "10"}, {12, "1.00"}, {14, "S"}})}));
        const Ablauf b = smartwork(pfad);
        EXPECT_TRUE(b.zeigte(QStringLiteral("Lesefehler in Datei:") + pfad)) << b.verlauf();
        EXPECT_EQ(anzbohrprofile, 0);
        EXPECT_FALSE(b.zeigte(QStringLiteral("gelesen!"))) << b.verlauf();
    }
}

// Heights and coordinates beyond the range of a real are no numbers and
// count 0; a blow count beyond 32 bits is a read error.
TEST_F(ImportDreiSmartwork, NumbersBeyondTheirRange)
{
    const QString bohr = datei(
        QStringLiteral("gross.txt"),
        smartworkdatei(QStringLiteral("smartworkGEO_RKB_Export_1.0"),
                       {bohrzeile({{3, "1"}, {4, "BK"}, {7, "1e309"}, {8, "nan"}, {9, "1e309"}, {12, "1.00"}, {14, "S"}})}));
    const Ablauf a = smartwork(bohr);
    ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
    const rks& p = *bohrprofile[1];
    EXPECT_FLOAT_EQ(p.myhoehe, 0.0f);
    EXPECT_EQ(s(p.hoehetext), "0.00 mNHN");
    EXPECT_DOUBLE_EQ(p.bimrechtswert, 0.0);
    EXPECT_DOUBLE_EQ(p.bimhochwert, 0.0);
    std::string fehler;
    EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;

    const auto rs = [](const QString& schlag) {
        return QStringLiteral("A\tDPH\tMeier\t01.02.2020\t0.1\t") + schlag + QStringLiteral("\t10");
    };
    const QString sond = datei(QStringLiteral("schlag.txt"),
                               smartworkdatei(QStringLiteral("smartworkGEO_RS_Export_1.0"),
                                              {rs("0"), rs("4"), rs("2147483648"), rs("5"), rs("6")}));
    const Ablauf b = smartwork(sond);
    EXPECT_TRUE(b.zeigte(QStringLiteral("Lesefehler in Datei:") + sond)) << b.verlauf();
    EXPECT_EQ(anzrammsondierungen, 0) << "the probing was not complete";
    EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
}

// EDAS --------------------------------------------------------------------------------------

namespace
{

} // namespace

using ImportDreiEdas = ImportDreiTest;

// A block without "Messung Ende" runs on into the next: the list counts
// each block's own blow counts, but the first one, chosen, takes those of
// the following block too.
TEST_F(ImportDreiEdas, ABlockWithoutItsEndRunsIntoTheNext)
{
    const QString pfad = datei(QStringLiteral("offen.txt"),
                               crlf({QStringLiteral("Bohrloch: A"), QStringLiteral("5"), QStringLiteral("6"),
                                     QStringLiteral("Bohrloch: B"), QStringLiteral("7"), QStringLiteral("8"),
                                     QStringLiteral("9"), QStringLiteral("Messung Ende")}));
    lrs q = altesondierung();
    const EdasAnzeige e = edaslesen(q, pfad, 0);
    EXPECT_EQ(e.liste, (QStringList{QStringLiteral("A (Anzahl = 2)"), QStringLiteral("B (Anzahl = 3)")}));
    EXPECT_TRUE(e.ergebnis.contains(QStringLiteral("Anzahl Schlagzahlen: 5"))) << s(e.ergebnis.join('/'));
    EXPECT_EQ(s(q.bezz), "A");
    EXPECT_FLOAT_EQ(q.szt, 1.0f);
    const std::vector<qint32> soll = {5, 6, 7, 8, 9, -1};
    for (size_t i = 0; i < soll.size(); ++i)
        EXPECT_EQ(q.sztab[int(i) + 1], soll[i]) << i + 1;

    // The second block alone.
    lrs r = altesondierung();
    const EdasAnzeige f = edaslesen(r, pfad, 1);
    EXPECT_TRUE(f.ergebnis.contains(QStringLiteral("Anzahl Schlagzahlen: 3"))) << s(f.ergebnis.join('/'));
    EXPECT_EQ(r.sztab[1], 7);
    EXPECT_EQ(r.sztab[4], -1);
}

// Values of the block lines at their edges: a number beyond 32 bits is no
// blow count; a weight or drop height that is no finite number and a
// negative pre-drilling depth are not shown; the number after the last ":"
// counts.
TEST_F(ImportDreiEdas, BlockValuesAtTheirEdges)
{
    struct Fall {
        const char* was;
        QStringList zeilen;
        QStringList gezeigt;   ///< must be among the results
        QStringList verborgen; ///< must not begin any result line
        std::vector<qint32> werte;
    };
    const Fall faelle[] = {
        {"numbers beyond 32 bits",
         {"5", "2147483648", "6", "-2147483649", "7"},
         {"Anzahl Schlagzahlen: 3"},
         {},
         {5, 6, 7, -1}},
        {"the last colon",
         {"Gewicht [kg]: 10: 20", "Fallh. [cm]: 1: 50", "4"},
         {"Gewicht: 20.0", "Fallhöhe: 50.0", "Anzahl Schlagzahlen: 1"},
         {"Vorloch"},
         {4, -1}},
        {"no finite numbers and a negative pre-drilling",
         {"Gewicht: 1e309", "Fallh.: nan", "Vorloch: -1", "4"},
         {"Anzahl Schlagzahlen: 1"},
         {"Gewicht", "Fallhöhe", "Vorloch"},
         {4, -1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QStringList z = {QStringLiteral("Bohrloch: R")};
        z << f.zeilen << QStringLiteral("Messung Ende");
        const QString pfad = datei(QStringLiteral("rand.txt"), crlf(z));
        lrs q = altesondierung();
        const EdasAnzeige e = edaslesen(q, pfad, 0);
        const std::string alle = s(e.ergebnis.join('/'));
        for (const QString& t : f.gezeigt)
            EXPECT_TRUE(e.ergebnis.contains(t)) << s(t) << " in " << alle;
        for (const QString& t : f.verborgen)
            for (const QString& l : e.ergebnis)
                EXPECT_FALSE(l.startsWith(t)) << s(t) << " in " << alle;
        for (size_t i = 0; i < f.werte.size(); ++i)
            EXPECT_EQ(q.sztab[int(i) + 1], f.werte[i]) << i + 1;
    }
}

// ENTEC --------------------------------------------------------------------------------------

namespace
{

/// The profile names a page of the ENTEC dialog shows.
QStringList seitennamen(platform::TemplateDialog& d)
{
    QStringList n;
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Text) {
            const QString t = d.text(id);
            if (t != QStringLiteral("Name") && t != QStringLiteral("Hochwert") && t != QStringLiteral("Rechtswert"))
                n << t;
        }
    return n;
}

QStringList namen(int von, int bis)
{
    QStringList n;
    for (int i = von; i <= bis; ++i)
        n << QStringLiteral("P%1").arg(i);
    return n;
}

/// The lines of an ENTEC file (CR LF).
QStringList enteczeilen(const QString& pfad)
{
    QStringList z = QString::fromLatin1(lesen(pfad)).split(QStringLiteral("\r\n"));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

} // namespace

using ImportDreiEntec = ImportDreiTest;

// At the edge of one page: seven profiles fill one page whatever is
// pressed; with eight, "vor" shows 2 to 8 and "zurück" 1 to 7 again.
TEST_F(ImportDreiEntec, PagesAtSevenAndEightProfiles)
{
    struct Fall {
        int profile;
        QStringList knoepfe;
        QList<QStringList> seiten;
    };
    const Fall faelle[] = {
        {7, {"&vor", "&zurück", "&Abbruch"}, {namen(1, 7), namen(1, 7), namen(1, 7)}},
        {8, {"&vor", "&vor", "&zurück", "&Abbruch"}, {namen(1, 7), namen(2, 8), namen(2, 8), namen(1, 7)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.profile);
        anzbohrprofile = 0;
        for (int i = 1; i <= f.profile; ++i)
            profil(QStringLiteral("P%1").arg(i), 10.0f, float(i));
        QList<QStringList> gesehen;
        Ablauf a;
        for (const QString& k : f.knoepfe)
            a.dialog(QStringLiteral("ENTEC"), [&gesehen, k](platform::TemplateDialog& d) {
                gesehen << seitennamen(d);
                druecken(d, k);
            });
        a.befehl(kEntecBefehl);
        EXPECT_EQ(gesehen, f.seiten);
    }
}

// Heights in the file: three decimals, rounded, below zero too, from the
// single-precision top and depths.
TEST_F(ImportDreiEntec, HeightsAreRoundedToThreeDecimals)
{
    rks& p = profil(QStringLiteral("R"), 1234.5678f, 1.0f, {0.0004f, 1234.5678f, 1235.0688f});
    p.sepdat->hochwert = QStringLiteral("1");
    p.sepdat->rechtswert = QStringLiteral("2");
    rks& q = profil(QStringLiteral("M"), -0.5f, 2.0f, {0.001f});
    q.sepdat->hochwert = QStringLiteral("3");
    q.sepdat->rechtswert = QStringLiteral("4");
    profil(QStringLiteral("G"), 1.0e7f, 3.0f);
    const QString ziel = platform::newTestFolder() + QStringLiteral("runden.enc");
    Ablauf a;
    a.dialog(QStringLiteral("ENTEC"), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&speichern")); })
        .datei({ziel});
    a.befehl(kEntecBefehl);
    const QStringList z = enteczeilen(ziel);
    ASSERT_EQ(z.size(), 13) << s(z.join('\n'));
    EXPECT_TRUE(z[2].startsWith(QStringLiteral("1, 1"))) << s(z[2]);
    EXPECT_TRUE(z[2].endsWith(QStringLiteral(", 1234.568, Ansatzpunkt,"))) << s(z[2]);
    EXPECT_TRUE(z[3].contains(QStringLiteral(", 1234.567, R, "))) << s(z[3]);
    EXPECT_TRUE(z[4].contains(QStringLiteral(", 0.000, R, "))) << s(z[4]);
    EXPECT_TRUE(z[5].contains(QStringLiteral(", -0.501, R, "))) << s(z[5]);
    EXPECT_TRUE(z[7].endsWith(QStringLiteral(", -0.500, Ansatzpunkt,"))) << s(z[7]);
    EXPECT_TRUE(z[8].contains(QStringLiteral(", -0.501, M, "))) << s(z[8]);
    EXPECT_TRUE(z[10].startsWith(QStringLiteral("3, "))) << s(z[10]);
    EXPECT_TRUE(z[10].endsWith(QStringLiteral(", 10000000.000, Ansatzpunkt,"))) << s(z[10]);
}

// The coordinates the pages store go into the document and come back
// from its file as they were stored; the file of the export is written
// whole.
TEST_F(ImportDreiEntec, StoredCoordinatesSurviveTheDocumentFile)
{
    rks& p = profil(QStringLiteral("BK 1"), 50.0f, 4.0f, {1.0f});
    p.sepdat->hochwert = QStringLiteral("12");
    p.sepdat->rechtswert = QStringLiteral("34");
    const QString ziel = platform::newTestFolder() + QStringLiteral("koord.enc");
    Ablauf a;
    a.dialog(QStringLiteral("ENTEC"), [](platform::TemplateDialog& d) {
         std::vector<int> edits;
         for (int id : d.ids())
             if (d.type(id) == platform::DialogControlType::Edit)
                 edits.push_back(id);
         ASSERT_EQ(edits.size(), 2u);
         EXPECT_EQ(s(d.text(edits[0]).trimmed()), "12");
         d.setText(edits[0], QStringLiteral("Hö 5"));
         druecken(d, QStringLiteral("&speichern"));
     }).datei({ziel});
    a.befehl(kEntecBefehl);
    EXPECT_EQ(s(p.sepdat->hochwert.trimmed()), "Hö 5");
    const QStringList z = enteczeilen(ziel);
    ASSERT_EQ(z.size(), 6);
    EXPECT_TRUE(z[2].startsWith(QStringLiteral("1, Hö 5"))) << s(z[2]);
    EXPECT_EQ(z[5], QStringLiteral("0, 0.000, 0.000, 0.000, End"));
    std::string fehler;
    EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
}
