// The imports of outside files, a second, closer look: files written here
// byte by byte and then cut after every line, with other line ends, decimal
// commas, blanks around numbers, a byte-order mark, depths that do not rise,
// counts exactly at what a document holds and one beyond; what undo gives
// back after an import; the EDAS and HMP logger files with other line ends
// and key words in the wrong case; and the ENTEC file's code page, its
// commas in texts and targets that cannot be written.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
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
#include "profiles/rammeditor.h"
#include "sep/sepdaten.h"
#include "tests/support/editorprogramm.h"
#include "tests/exchange/importablauf.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cmath>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr int kBpt = 810;
constexpr int kSmartwork = 107;
constexpr int kEntec = 811;
constexpr int kRueckgaengig = 201;
constexpr int kWiederholen = 202;

using namespace importablauf;

// Files -------------------------------------------------------------------------------

/// Text in the ANSI code page of the files (Windows-1252; the letters used
/// here are those of Latin-1).
QByteArray ansi(const QString& t) { return t.toLatin1(); }

QString schreiben(const QString& name, const QByteArray& bytes)
{
    const QString pfad = platform::newTestFolder() + name;
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(pfad);
    f.write(bytes);
    return pfad;
}

QString septext(int profil, int schicht) { return bohrprofile[profil]->sepdat->getsep(schicht); }

/// The document saved to a file and opened again, as the user does it:
/// true when it opens without a message and holds what was saved.
bool liestsichwieder(std::string* fehler = nullptr)
{
    const QByteArray b = dokumentbytes();
    QString name = platform::newTestFolder() + QStringLiteral("zurueck.kzq");
    if (!kzqdateispeichern(0, true, false, false, true, name)) {
        if (fehler)
            *fehler = "not saved";
        return false;
    }
    bool geladen = false;
    Ablauf l;
    l.ausfuehren([&] { geladen = kzqdateiladen(false, true, true, false, name); });
    if (fehler)
        *fehler = "shown: " + l.verlauf() + (dokumentbytes() == b ? "" : " (the document differs)");
    return geladen && l.gezeigt.empty() && dokumentbytes() == b;
}


/// Lines joined into a file: each line followed by the next of `enden` in
/// turn; with `letztes` false the last line has no line end.
QByteArray verbinden(const QList<QByteArray>& zeilen, const QList<QByteArray>& enden = {"\r\n"},
                     bool letztes = true)
{
    QByteArray b;
    for (int i = 0; i < zeilen.size(); ++i) {
        b += zeilen[i];
        if (letztes || i + 1 < zeilen.size())
            b += enden[i % enden.size()];
    }
    return b;
}

/// The numbers of the BPT file below.
struct BptZahlen {
    QByteArray hoehe = "100.00";
    QByteArray unten1 = "97.5";
    QByteArray unten2 = "96.0";
    QByteArray wasser1 = "98.00";
    QByteArray wasser2 = "99.00";
};

/// A BPT file of 56 lines: the header (lines 1-12), two layer records (13-24
/// and 25-36), "--- SDL ---" (37), two water records G and R (38-43, 44-49),
/// "--- SVZ ---" (50) and a water record after it (51-56), which counts no
/// more.
QList<QByteArray> bptbeispiel(const BptZahlen& z = {})
{
    QList<QByteArray> l = {"B 1", "Projekt", "01.02.2020", z.hoehe};
    while (l.size() < 12)
        l << QByteArray();
    const auto satz = [&l](const QByteArray& unten, const QByteArray& art) {
        l << unten << art;
        for (int i = 2; i < 12; ++i)
            l << QByteArray();
    };
    satz(z.unten1, "s");
    satz(z.unten2, "u");
    l << "--- SDL --- Wasser";
    l << "G1" << "x" << "eins" << z.wasser1 << "" << "";
    l << "R1" << "x" << "zwei" << z.wasser2 << "" << "";
    l << "--- SVZ ---";
    l << "G9" << "x" << "spaet" << "90.00" << "" << "";
    return l;
}

/// A layer record of a BPT file: field 1, the main soil type, and the rest empty.
QList<QByteArray> bptsatz(const QByteArray& unten, const QByteArray& boden)
{
    QList<QByteArray> l = {unten, boden};
    while (l.size() < 12)
        l << QByteArray();
    return l;
}

/// A BPT file of one borehole with the given layer records and no SDL section.
QByteArray bptdatei(const QByteArray& name, const QByteArray& hoehe, const QList<QList<QByteArray>>& saetze)
{
    QList<QByteArray> l = {name, "P", "D", hoehe};
    while (l.size() < 12)
        l << QByteArray();
    for (const auto& sz : saetze)
        l << sz;
    return verbinden(l);
}

/// One line of a smartwork borehole export with the fields given by number.
QString swzeile(std::initializer_list<std::pair<int, QString>> felder)
{
    QStringList f(31);
    for (const auto& [n, t] : felder)
        f[n - 1] = t;
    return f.join(QLatin1Char('\t'));
}

/// One line of a smartwork probing export: name, blow count, height.
QString rszeile(const QString& name, const QString& schlag, const QString& hoehe)
{
    return name + QStringLiteral("\tDPH\tMeier\t01.02.2020\t0.1\t") + schlag + QLatin1Char('\t') + hoehe;
}

const QString kBohrKennung = QStringLiteral("smartworkGEO_RKB_Export_1.0");
const QString kSondKennung = QStringLiteral("smartworkGEO_RS_Export_1.0");

/// A smartwork export: identification line, a second line, the data
/// lines, each line ended by `ende`, and `schluss` after the last.
QByteArray swdatei(const QString& kennung, const QStringList& daten, const QByteArray& ende = "\r\n",
                   const QByteArray& schluss = "\r\n")
{
    QList<QByteArray> l = {kennung.toUtf8(), "Projekt\tx"};
    for (const QString& z : daten)
        l << z.toUtf8();
    QByteArray b = verbinden(l, {ende}, false);
    return b + schluss;
}


/// The count a "... gelesen!" box reports (-1 when none was shown).
int gemeldet(const Ablauf& a, const QString& was)
{
    const QString t = a.boxmit(was);
    return t.isEmpty() ? -1 : t.section(u' ', 0, 0).toInt();
}

class EinlesePruefung : public editorprogramm::ProgrammTest
{
  protected:
    /// A profile made directly, standing for what the document held before.
    static void profilanlegen(const QString& bez, float hoehe = 10.0f)
    {
        const int n = anzbohrprofile + 1;
        ASSERT_TRUE(bohrprofile[n] || erzeugerks(n));
        setzerksgrundwerte(*bohrprofile[n]);
        bohrprofile[n]->bez = bez;
        bohrprofile[n]->myhoehe = hoehe;
        bohrprofile[n]->hoehetext = QString::number(double(hoehe), 'f', 2);
        bohrprofile[n]->xpos = float(n);
        anzbohrprofile = n;
    }

    /// The BPT import of `dateien` with the settings `e` (null: as they
    /// are); `hinzu` answers "Hinzu laden?" when it comes; `danach` the
    /// steps after the file dialog (none given: the count box).
    static Ablauf bpt(const QStringList& dateien, int hinzu = 2, Einstellungen* e = nullptr,
                      const std::function<void(Ablauf&)>& danach = {})
    {
        Ablauf a;
        a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, e));
        if (anzbohrprofile > 0)
            a.box(QStringLiteral("Hinzu laden?"), hinzu);
        a.datei(dateien);
        if (danach)
            danach(a);
        else
            a.box(QStringLiteral("Bohrungen gelesen!"));
        a.befehl(kBpt);
        return a;
    }

    /// The smartwork import of `dateien`; boxes after the file dialog are
    /// noted and closed, the test looks at them afterwards.
    static Ablauf smartwork(const QStringList& dateien, int hinzu = 2, Einstellungen* e = nullptr)
    {
        Ablauf a;
        a.dialog(QStringLiteral("smartwork Import"), einstellen(true, e));
        if (anzbohrprofile > 0 || anzrammsondierungen > 0)
            a.box(QStringLiteral("Hinzu laden?"), hinzu);
        a.datei(dateien);
        a.befehl(kSmartwork);
        return a;
    }
};

} // namespace

// BPT import ------------------------------------------------------------------------------

// The example file cut after every one of its lines, with and without the
// last line's end: only whole layer records become layers, the water level
// comes from the last whole water record before "--- SVZ ---" and goes into
// the first layer, and the count box says what arrived.
TEST_F(EinlesePruefung, BptFileCutAfterEveryLine)
{
    const QList<QByteArray> ganz = bptbeispiel();
    ASSERT_EQ(ganz.size(), 56);
    for (const bool mitende : {true, false}) {
        for (int k = 0; k <= int(ganz.size()); ++k) {
            SCOPED_TRACE(std::to_string(k) + (mitende ? " lines" : " lines, the last without its end"));
            const QString datei = schreiben(QStringLiteral("schnitt.bpt"), verbinden(ganz.mid(0, k), {"\r\n"}, mitende));
            anzbohrprofile = 0;
            // An empty last line without its end is no line.
            const int zeilen = !mitende && k > 0 && ganz[k - 1].isEmpty() ? k - 1 : k;
            const Ablauf a = bpt({datei});
            const int gelesen = gemeldet(a, QStringLiteral("Bohrungen gelesen!"));
            EXPECT_EQ(gelesen, anzbohrprofile) << a.verlauf();
            EXPECT_TRUE(std::isfinite(unterebildrand) && std::isfinite(rechterrand));
            if (zeilen < 12) {
                // Shorter than its header: at most a borehole without layers.
                EXPECT_LE(anzbohrprofile, 1);
                if (anzbohrprofile == 1) {
                    EXPECT_EQ(bohrprofile[1]->schct, 0);
                }
                continue;
            }
            ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
            const rks& p = *bohrprofile[1];
            EXPECT_EQ(s(p.bez), "B 1");
            EXPECT_EQ(s(p.hoehetext), "100.00 mNHN");
            const int schichten = zeilen >= 36 ? 2 : zeilen >= 24 ? 1 : 0;
            ASSERT_EQ(p.schct, schichten);
            const QString wasser = zeilen >= 49   ? QStringLiteral("/gwr(1.00,'zwei')")
                                   : zeilen >= 43 ? QStringLiteral("/gwr(2.00,'eins')")
                                             : QString();
            if (schichten >= 1) {
                EXPECT_EQ(s(septext(1, 1)), s(QStringLiteral("2.50//S,#//") + wasser));
                EXPECT_FLOAT_EQ(p.lage(1).tiefe, 2.5f);
            }
            if (schichten == 2) {
                EXPECT_EQ(s(septext(1, 2)), "4.00//U,#//");
                EXPECT_FLOAT_EQ(p.lage(2).tiefe, 4.0f);
            }
            if (k % 11 == 1) {
                std::string fehler;
                EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
            }
        }
    }
}

// A layer record broken off by the "--- SDL ---" line is no layer; the water
// level still reaches the first one.
TEST_F(EinlesePruefung, BptRecordBrokenOffByTheWaterSection)
{
    QList<QByteArray> z = bptbeispiel();
    // Five lines of a third record just before "--- SDL ---".
    for (const char* zeile : {"", "", "", "t", "95.0"})
        z.insert(36, QByteArray(zeile));
    const QString datei = schreiben(QStringLiteral("halb.bpt"), verbinden(z));
    const Ablauf a = bpt({datei});
    ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
    ASSERT_EQ(bohrprofile[1]->schct, 2);
    EXPECT_EQ(s(septext(1, 1)), "2.50//S,#///gwr(1.00,'zwei')");
    EXPECT_EQ(s(septext(1, 2)), "4.00//U,#//");
}

// The same borehole written with other line ends, with decimal commas, with
// blanks around its numbers and behind a UTF-8 byte-order mark arrives with
// the same layers and the same water level.
TEST_F(EinlesePruefung, BptLineEndsDecimalCommasBlanksAndByteOrderMark)
{
    BptZahlen komma;
    komma.hoehe = "100,00";
    komma.unten1 = "97,5";
    komma.unten2 = "96,0";
    komma.wasser1 = "98,00";
    komma.wasser2 = "99,00";
    BptZahlen blanks;
    blanks.hoehe = " 100.00 ";
    blanks.unten1 = "  97.5";
    blanks.unten2 = "96.0  ";
    blanks.wasser2 = " 99.00 ";
    struct Fall {
        const char* was;
        QByteArray datei;
        bool bom = false;
    };
    const Fall faelle[] = {
        {"CR LF", verbinden(bptbeispiel())},
        {"LF", verbinden(bptbeispiel(), {"\n"})},
        {"CR", verbinden(bptbeispiel(), {"\r"})},
        {"CR LF and LF mixed", verbinden(bptbeispiel(), {"\r\n", "\n", "\n", "\r\n", "\r"})},
        {"decimal commas", verbinden(bptbeispiel(komma))},
        {"blanks around the numbers", verbinden(bptbeispiel(blanks))},
        {"byte-order mark", QByteArray("\xEF\xBB\xBF") + verbinden(bptbeispiel()), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString datei = schreiben(QStringLiteral("form.bpt"), f.datei);
        const Ablauf a = bpt({datei});
        EXPECT_EQ(gemeldet(a, QStringLiteral("Bohrungen gelesen!")), 1) << a.verlauf();
        ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
        const rks& p = *bohrprofile[1];
        if (!f.bom) {
            EXPECT_EQ(s(p.bez), "B 1");
        }
        EXPECT_FLOAT_EQ(p.myhoehe, 100.0f);
        EXPECT_EQ(s(p.hoehetext), "100.00 mNHN");
        ASSERT_EQ(p.schct, 2);
        EXPECT_EQ(s(septext(1, 1)), "2.50//S,#///gwr(1.00,'zwei')");
        EXPECT_EQ(s(septext(1, 2)), "4.00//U,#//");
        EXPECT_FLOAT_EQ(p.lage(1).tiefe, 2.5f);
        EXPECT_FLOAT_EQ(p.lage(2).tiefe, 4.0f);
    }
}

// Layer bases that do not go down in order, and one above the top, are
// written with the depths the file gives; the document still saves and
// opens again.
TEST_F(EinlesePruefung, BptDepthsThatDoNotRise)
{
    const QString datei = schreiben(
        QStringLiteral("durcheinander.bpt"),
        bptdatei("Wirr", "100.00", {bptsatz("97.5", "s"), bptsatz("98.0", "u"), bptsatz("96.0", "t"), bptsatz("96.0", "g"),
                                    bptsatz("101.0", "s")}));
    const Ablauf a = bpt({datei});
    ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
    ASSERT_EQ(bohrprofile[1]->schct, 5) << "no layer is dropped";
    EXPECT_EQ(s(septext(1, 1)), "2.50//S,#//");
    EXPECT_EQ(s(septext(1, 2)), "2.00//U,#//");
    EXPECT_EQ(s(septext(1, 3)), "4.00//T,#//");
    EXPECT_EQ(s(septext(1, 4)), "4.00//G,#//");
    EXPECT_EQ(s(septext(1, 5)), "-1.00//S,#//");
    EXPECT_TRUE(std::isfinite(unterebildrand) && std::isfinite(rechterrand));
    std::string fehler;
    EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
}

// With 98 profiles in the document and three files chosen, the second file
// takes the 100th slot and the third is refused with "Zu viele Bohrungen!";
// the count says 2, the new profiles follow the old ones, and one undo
// gives the document back as it was, redo the import again. With the table
// full, the next import reads nothing and leaves the document and the undo
// list as they were.
TEST_F(EinlesePruefung, BptAtTheProfileLimitAndOneOver)
{
    for (int i = 1; i <= kProfileMax - 2; ++i)
        profilanlegen(QStringLiteral("P%1").arg(i));
    rechterrand = 50;
    unterebildrand = 0;
    datengesichert = true;
    const QByteArray vorher = dokumentbytes();
    const int schritte = rueckgaengig->anzahlundo();
    const QString n1 = schreiben(QStringLiteral("n1.bpt"), bptdatei("N1", "50.00", {bptsatz("48.0", "s")}));
    const QString n2 = schreiben(QStringLiteral("n2.bpt"), bptdatei("N2", "40.00", {bptsatz("37.0", "s")}));
    const QString n3 = schreiben(QStringLiteral("n3.bpt"), bptdatei("N3", "30.00", {bptsatz("20.0", "s")}));
    Einstellungen e;
    e.mehrere = 1;
    e.unten = 1;
    e.rechts = 1;
    const Ablauf a = bpt({n1, n2, n3}, 1, &e, [](Ablauf& x) {
        x.box(QStringLiteral("Zu viele Bohrungen!")).box(QStringLiteral("Bohrungen gelesen!"));
    });
    EXPECT_TRUE(a.boxmit(QStringLiteral("Zu viele")).startsWith(QStringLiteral("Zu viele Bohrungen!"))) << a.verlauf();
    EXPECT_EQ(gemeldet(a, QStringLiteral("Bohrungen gelesen!")), 2) << a.verlauf();
    ASSERT_EQ(anzbohrprofile, kProfileMax);
    EXPECT_EQ(s(bohrprofile[98]->bez), "P98");
    EXPECT_EQ(s(bohrprofile[99]->bez), "N1");
    EXPECT_EQ(s(bohrprofile[100]->bez), "N2");
    EXPECT_FLOAT_EQ(bohrprofile[99]->xpos, 108.0f);
    EXPECT_FLOAT_EQ(bohrprofile[100]->xpos, 118.0f);
    EXPECT_DOUBLE_EQ(rechterrand, 123.0);
    EXPECT_DOUBLE_EQ(unterebildrand, 36.0) << "one below the deeper of the two new profiles";
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), schritte + 1) << "one undo step for the whole import";
    const QByteArray nachher = dokumentbytes();

    Ablauf u;
    u.befehl(kRueckgaengig);
    EXPECT_EQ(anzbohrprofile, kProfileMax - 2);
    EXPECT_TRUE(dokumentbytes() == vorher) << "undo gives the document back";
    Ablauf w;
    w.befehl(kWiederholen);
    EXPECT_EQ(anzbohrprofile, kProfileMax);
    EXPECT_TRUE(dokumentbytes() == nachher) << "redo repeats the import";

    // The table is full now.
    const int schritte2 = rueckgaengig->anzahlundo();
    const Ablauf b = bpt({n3}, 1, nullptr, [](Ablauf& x) {
        x.box(QStringLiteral("Zu viele Bohrungen!")).box(QStringLiteral("0 Bohrungen gelesen!"));
    });
    EXPECT_EQ(anzbohrprofile, kProfileMax) << b.verlauf();
    EXPECT_TRUE(dokumentbytes() == nachher) << "nothing changed";
    EXPECT_EQ(rueckgaengig->anzahlundo(), schritte2) << "no undo step for an import that read nothing";
}

// smartwork import ------------------------------------------------------------------------

// Exactly as much as a document holds is read whole, with no "Zu viele"
// message: 250 layers in a borehole, 100 probings, 501 blow counts in a
// probing, three boreholes into a document of 97.
TEST_F(EinlesePruefung, SmartworkExactlyAtTheLimits)
{
    // 250 layer lines and the closing empty line.
    {
        QStringList z;
        for (int i = 1; i <= kSchichtenMax; ++i)
            z << swzeile({{3, "1"}, {4, "Tief"}, {9, "300"}, {12, QString::number(i * 0.1, 'f', 2)}, {14, "S"}});
        const QString datei = schreiben(QStringLiteral("schichten.txt"), swdatei(kBohrKennung, z, "\r\n", "\r\n\r\n"));
        const Ablauf a = smartwork({datei});
        EXPECT_FALSE(a.zeigte(QStringLiteral("Zu viele"))) << a.verlauf();
        EXPECT_EQ(gemeldet(a, QStringLiteral("Bohrungen gelesen!")), 1) << a.verlauf();
        ASSERT_EQ(anzbohrprofile, 1);
        ASSERT_EQ(bohrprofile[1]->schct, kSchichtenMax);
        EXPECT_EQ(s(septext(1, kSchichtenMax)), "25.00//S;,////");
        EXPECT_NEAR(bohrprofile[1]->lage(kSchichtenMax).tiefe, 25.0, 1e-4);
        std::string fehler;
        EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
    }
    // 100 probings of three lines each: the start line and two blow counts.
    {
        QStringList z;
        for (int i = 1; i <= kSondierungenMax; ++i)
            z << rszeile(QStringLiteral("S%1").arg(i), QStringLiteral("1"), QStringLiteral("10"))
              << rszeile(QStringLiteral("S%1").arg(i), QString::number(i), QStringLiteral("10"))
              << rszeile(QStringLiteral("S%1").arg(i), QString::number(i + 1), QStringLiteral("10"));
        const QString datei = schreiben(QStringLiteral("hundert.txt"), swdatei(kSondKennung, z));
        const Ablauf a = smartwork({datei});
        EXPECT_FALSE(a.zeigte(QStringLiteral("Zu viele"))) << a.verlauf();
        EXPECT_EQ(gemeldet(a, QStringLiteral("Rammsondierungen gelesen!")), kSondierungenMax) << a.verlauf();
        ASSERT_EQ(anzrammsondierungen, kSondierungenMax);
        EXPECT_EQ(anzbohrprofile, 0) << "replaced";
        for (int i = 1; i <= kSondierungenMax; ++i) {
            EXPECT_EQ(s(rammsondierungen[i]->bezz), s(QStringLiteral("S%1").arg(i)));
            EXPECT_EQ(rammsondierungen[i]->sztab[1], i) << i;
        }
        EXPECT_FLOAT_EQ(rammsondierungen[kSondierungenMax]->xpos, 4.0f + 10.0f * (kSondierungenMax - 1));
    }
    // One probing with 501 blow counts after its start line.
    {
        QStringList z = {rszeile(QStringLiteral("Lang"), QStringLiteral("0"), QStringLiteral("20"))};
        for (int i = 1; i <= kSchlagzahlenMax; ++i)
            z << rszeile(QStringLiteral("Lang"), QString::number(i % 90), QStringLiteral("20"));
        const QString datei = schreiben(QStringLiteral("lang.txt"), swdatei(kSondKennung, z));
        const Ablauf a = smartwork({datei});
        EXPECT_FALSE(a.zeigte(QStringLiteral("Zu viele"))) << a.verlauf();
        ASSERT_EQ(anzrammsondierungen, 1) << a.verlauf();
        const lrs& q = *rammsondierungen[1];
        for (int i = 1; i <= kSchlagzahlenMax; ++i)
            EXPECT_EQ(q.sztab[i], i % 90) << i;
        EXPECT_FLOAT_EQ(q.szt, 51.0f);
        std::string fehler;
        EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
    }
    // Three boreholes into a document of 97.
    {
        anzrammsondierungen = 0;
        anzbohrprofile = 0;
        for (int i = 1; i <= kProfileMax - 3; ++i)
            profilanlegen(QStringLiteral("P%1").arg(i));
        QStringList z;
        for (int i = 1; i <= 3; ++i)
            z << swzeile({{3, QString::number(i)}, {4, QStringLiteral("N%1").arg(i)}, {9, "10"}, {12, "1.00"}, {14, "S"}});
        const QString datei = schreiben(QStringLiteral("drei.txt"), swdatei(kBohrKennung, z, "\r\n", "\r\n\r\n"));
        const Ablauf a = smartwork({datei}, 1);
        EXPECT_FALSE(a.zeigte(QStringLiteral("Zu viele"))) << a.verlauf();
        EXPECT_EQ(gemeldet(a, QStringLiteral("Bohrungen gelesen!")), 3) << a.verlauf();
        ASSERT_EQ(anzbohrprofile, kProfileMax);
        EXPECT_EQ(s(bohrprofile[kProfileMax]->bez), "N3");
        EXPECT_FLOAT_EQ(bohrprofile[kProfileMax]->xpos, 97.0f + 30.0f);
    }
}

// Decimal commas, blanks around numbers, umlauts in UTF-8, and the line
// ends LF and CR give what CR LF gives. A byte-order mark before the
// identification either is read past or the file is refused as unsuitable,
// with the document left as it was.
TEST_F(EinlesePruefung, SmartworkNumberFormatsLineEndsAndByteOrderMark)
{
    const QStringList bohr = {
        swzeile({{3, "7"}, {4, QStringLiteral("BK Süd")}, {7, "601000,5"}, {8, " 5796000,25 "}, {9, "52,30"},
                 {12, "2.50"}, {14, "S"}, {15, "u"}, {19, "kos3"}, {31, QStringLiteral("Wurzeln größer")}}),
        swzeile({{3, " 7 "}, {12, "4.00"}, {14, "U"}}),
        swzeile({{3, "8"}, {4, QStringLiteral("Öde")}, {9, " 40 "}, {12, "1.00"}, {14, "T"}}),
    };
    const QStringList sond = {rszeile(QStringLiteral("DPH Süd"), QStringLiteral("0"), QStringLiteral("49,5")),
                              rszeile(QStringLiteral("DPH Süd"), QStringLiteral(" 7 "), QStringLiteral("49,5")),
                              rszeile(QStringLiteral("DPH Süd"), QStringLiteral("8"), QStringLiteral(" 49,5 ")),
                              rszeile(QStringLiteral("DPH Süd"), QStringLiteral("9"), QStringLiteral("49,5"))};
    for (const QByteArray& ende : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(ende.toPercentEncoding().toStdString());
        const QString b = schreiben(QStringLiteral("bohr.txt"), swdatei(kBohrKennung, bohr, ende, ende + ende));
        const Ablauf a = smartwork({b});
        EXPECT_EQ(gemeldet(a, QStringLiteral("Bohrungen gelesen!")), 2) << a.verlauf();
        ASSERT_EQ(anzbohrprofile, 2) << a.verlauf();
        const rks& p = *bohrprofile[1];
        EXPECT_EQ(s(p.bez), "BK Süd");
        EXPECT_FLOAT_EQ(p.myhoehe, 52.3f);
        EXPECT_EQ(s(p.hoehetext), "52.30 mNHN");
        EXPECT_DOUBLE_EQ(p.bimrechtswert, 601000.5);
        EXPECT_DOUBLE_EQ(p.bimhochwert, 5796000.25);
        ASSERT_EQ(p.schct, 2) << "the number with blanks is the same borehole";
        EXPECT_EQ(s(septext(1, 1)), "2.50//S;u,///kos3,Wurzeln größer/");
        EXPECT_EQ(s(septext(1, 2)), "4.00//U;,////");
        EXPECT_EQ(s(bohrprofile[2]->bez), "Öde");
        EXPECT_FLOAT_EQ(bohrprofile[2]->myhoehe, 40.0f);

        const QString r = schreiben(QStringLiteral("sond.txt"), swdatei(kSondKennung, sond, ende, ende));
        const Ablauf c = smartwork({r});
        EXPECT_FALSE(c.zeigte(QStringLiteral("Lesefehler"))) << c.verlauf();
        ASSERT_EQ(anzrammsondierungen, 1) << c.verlauf();
        const lrs& q = *rammsondierungen[1];
        EXPECT_EQ(s(q.bezz), "DPH Süd");
        EXPECT_FLOAT_EQ(q.myhoehe, 49.5f);
        EXPECT_EQ(s(q.hoehetext), "49.50 mNHN");
        EXPECT_EQ(q.sztab[1], 7);
        EXPECT_EQ(q.sztab[2], 8);
    }

    // The byte-order mark.
    anzbohrprofile = 0;
    anzrammsondierungen = 0;
    profilanlegen(QStringLiteral("Alt"));
    const QByteArray vorher = dokumentbytes();
    const QString b = schreiben(QStringLiteral("bom.txt"),
                                QByteArray("\xEF\xBB\xBF") + swdatei(kBohrKennung, bohr, "\r\n", "\r\n\r\n"));
    const Ablauf a = smartwork({b}, 1);
    if (a.zeigte(QStringLiteral("Datei ungeeignet !"))) {
        EXPECT_TRUE(dokumentbytes() == vorher) << "refused: the document is as it was";
        EXPECT_FALSE(a.zeigte(QStringLiteral("gelesen!")));
    } else {
        EXPECT_EQ(gemeldet(a, QStringLiteral("Bohrungen gelesen!")), 2) << a.verlauf();
        ASSERT_EQ(anzbohrprofile, 3);
        EXPECT_EQ(s(bohrprofile[2]->bez), "BK Süd");
        EXPECT_EQ(bohrprofile[2]->schct, 2);
    }
}

// A read error after some boreholes of a file: no count is reported; the
// boreholes completed before it either stay whole or the file leaves the
// document as it was, never a borehole half read; the document opens again.
TEST_F(EinlesePruefung, SmartworkReadErrorAfterSomeBoreholes)
{
    profilanlegen(QStringLiteral("Alt"));
    const QByteArray vorher = dokumentbytes();
    const QStringList z = {
        swzeile({{3, "1"}, {4, "B1"}, {9, "10"}, {12, "1.00"}, {14, "S"}}),
        swzeile({{3, "1"}, {12, "2.00"}, {14, "U"}}),
        swzeile({{3, "2"}, {4, "B2"}, {9, "20"}, {12, "3.00"}, {14, "T"}}),
        swzeile({{3, "0"}, {4, "B0"}, {9, "30"}, {12, "1.00"}, {14, "G"}}),
        swzeile({{3, "0"}, {12, "2.00"}, {14, "G"}}),
        swzeile({{3, "3"}, {4, "B3"}, {9, "40"}, {12, "1.00"}, {14, "S"}}),
    };
    const QString datei = schreiben(QStringLiteral("fehler.txt"), swdatei(kBohrKennung, z, "\r\n", "\r\n\r\n"));
    const Ablauf a = smartwork({datei}, 1);
    const QString m = a.boxmit(QStringLiteral("Lesefehler in Datei:"));
    EXPECT_TRUE(m.contains(QStringLiteral("fehler.txt"))) << a.verlauf();
    EXPECT_FALSE(a.zeigte(QStringLiteral("gelesen!"))) << a.verlauf();
    if (anzbohrprofile == 1) {
        EXPECT_TRUE(dokumentbytes() == vorher);
    } else {
        ASSERT_EQ(anzbohrprofile, 3) << "the two boreholes before the error";
        EXPECT_EQ(s(bohrprofile[2]->bez), "B1");
        ASSERT_EQ(bohrprofile[2]->schct, 2);
        EXPECT_EQ(s(septext(2, 2)), "2.00//U;,////");
        EXPECT_EQ(s(bohrprofile[3]->bez), "B2");
        EXPECT_EQ(bohrprofile[3]->schct, 1);
    }
    for (int i = 1; i <= anzbohrprofile; ++i)
        EXPECT_NE(s(bohrprofile[i]->bez), "B3");
    std::string fehler;
    EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
}

// Undo after a smartwork import: when the import left an undo step, one
// undo gives back the document before it and redo the import; it never
// leaves more than one step.
TEST_F(EinlesePruefung, SmartworkUndoAfterAnImport)
{
    profilanlegen(QStringLiteral("Alt"));
    rechterrand = 5;
    unterebildrand = 0;
    const QByteArray vorher = dokumentbytes();
    const int schritte = rueckgaengig->anzahlundo();
    QStringList rs;
    for (int i = 0; i < 6; ++i)
        rs << rszeile(QStringLiteral("R"), QString::number(i + 2), QStringLiteral("10"));
    const QString sond = schreiben(QStringLiteral("s.txt"), swdatei(kSondKennung, rs));
    const QString bohr = schreiben(QStringLiteral("b.txt"),
                                   swdatei(kBohrKennung, {swzeile({{3, "4"}, {4, "Neu"}, {9, "12"}, {12, "3.00"}, {14, "S"}})},
                                           "\r\n", "\r\n\r\n"));
    Einstellungen e;
    e.mehrere = 1;
    e.unten = 1;
    e.rechts = 1;
    const Ablauf a = smartwork({sond, bohr}, 1, &e);
    EXPECT_EQ(gemeldet(a, QStringLiteral("Bohrungen gelesen!")), 1) << a.verlauf();
    EXPECT_EQ(gemeldet(a, QStringLiteral("Rammsondierungen gelesen!")), 1) << a.verlauf();
    ASSERT_EQ(anzbohrprofile, 2);
    ASSERT_EQ(anzrammsondierungen, 1);
    // The borehole file came last: the profiles are placed.
    EXPECT_DOUBLE_EQ(unterebildrand, 8.0);
    EXPECT_DOUBLE_EQ(rechterrand, 1.0 + 10.0 + 5.0) << "five beyond the new profile, which follows the old one";
    const QByteArray nachher = dokumentbytes();
    const int neu = rueckgaengig->anzahlundo() - schritte;
    EXPECT_LE(neu, 1);
    if (neu == 1) {
        Ablauf u;
        u.befehl(kRueckgaengig);
        EXPECT_TRUE(dokumentbytes() == vorher) << "undo gives the document back";
        Ablauf w;
        w.befehl(kWiederholen);
        EXPECT_TRUE(dokumentbytes() == nachher) << "redo repeats the import";
    }
}

// EDAS and HMP files in the probing editor ------------------------------------------------

namespace
{

} // namespace

// An EDAS block with CR LF, LF or CR line ends, a name with an umlaut in
// the Windows code page, values with decimal commas and a unit before the
// last ":", and a key word in the wrong case that is no key word.
TEST_F(EinlesePruefung, EdasLineEndsDecimalCommasAndKeyWords)
{
    QList<QByteArray> z = {"EDAS Rammsondierung", ansi(QStringLiteral("Bohrloch: DPH Süd ")), "Gewicht: 63,5",
                           ansi(QStringLiteral("Fallhöhe [cm]: 50")), "Vorloch: 0,5", "gewicht: 99"};
    std::vector<qint32> werte;
    for (int i = 1; i <= 12; ++i) {
        z << QByteArray::number(i + 1);
        werte.push_back(i + 1);
    }
    z << "Stangenwechsel" << " Messung Ende ";
    for (const QByteArray& ende : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(ende.toPercentEncoding().toStdString());
        const QString datei = schreiben(QStringLiteral("edas.txt"), verbinden(z, {ende}));
        lrs q = altesondierung();
        const EdasAnzeige e = edaslesen(q, datei);
        EXPECT_EQ(e.liste, QStringList{QStringLiteral("DPH Süd (Anzahl = 12)")});
        const QString alle = e.ergebnis.join(QLatin1Char('/'));
        for (const char* t : {"Anzahl Schlagzahlen: 12", "Anzahl Stangenwechsel: 1", "Gewicht: 63.5", "Fallhöhe: 50.0",
                              "Vorloch: 0.5", "\"DPH Süd\" = neue Bezeichnung übernehmen.",
                              "2.00 = neue Tiefe übernehmen."})
            EXPECT_TRUE(e.ergebnis.contains(QString::fromUtf8(t))) << t << " in " << s(alle);
        EXPECT_FALSE(alle.contains(QStringLiteral("99"))) << "\"gewicht\" is no key word: " << s(alle);
        EXPECT_EQ(s(q.bezz), "DPH Süd");
        EXPECT_FLOAT_EQ(q.szt, 2.0f);
        for (size_t i = 0; i < werte.size(); ++i)
            EXPECT_EQ(q.sztab[int(i) + 1], werte[i]) << i + 1;
        EXPECT_EQ(q.sztab[13], -1) << "the old blow counts after the new ones are gone";
        EXPECT_EQ(q.sztab[40], -1);
    }
}

// The depth offered is the metres begun by the blow counts: 1 count and 10
// give 1 m, 11 give 2 m, 499 give 50 m, all 499 taken without a message.
TEST_F(EinlesePruefung, EdasDepthOfTheMetresBegun)
{
    struct Fall {
        int n;
        int meter;
    };
    for (const Fall f : {Fall{1, 1}, Fall{10, 1}, Fall{11, 2}, Fall{499, 50}}) {
        SCOPED_TRACE(f.n);
        QList<QByteArray> z = {"Bohrloch: T"};
        for (int i = 0; i < f.n; ++i)
            z << QByteArray::number(i % 30 + 1);
        z << "Messung Ende";
        const QString datei = schreiben(QStringLiteral("tiefe.txt"), verbinden(z));
        lrs q = altesondierung();
        const EdasAnzeige e = edaslesen(q, datei);
        EXPECT_TRUE(e.ergebnis.contains(QStringLiteral("%1.00 = neue Tiefe übernehmen.").arg(f.meter)))
            << s(e.ergebnis.join('/'));
        EXPECT_TRUE(e.ergebnis.contains(QStringLiteral("Anzahl Schlagzahlen: %1").arg(f.n))) << s(e.ergebnis.join('/'));
        EXPECT_FLOAT_EQ(q.szt, float(f.meter));
        for (int i = 1; i <= f.n; ++i)
            EXPECT_EQ(q.sztab[i], (i - 1) % 30 + 1) << i;
        EXPECT_EQ(q.sztab[f.n + 1], -1);
    }
}

// HMP files with other line ends, exactly as many blow counts as a probing
// holds, and key words in the wrong case.
TEST_F(EinlesePruefung, HmpLineEndsTheLimitAndKeyWordCase)
{
    QList<QByteArray> voll = {"HMP_PROSON20", "<data>"};
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        voll << QByteArray::number(i % 70);
    voll << "</data>";
    struct Fall {
        const char* was;
        QByteArray datei;
        const char* meldung;
        int knopf;
        std::vector<qint32> werte; ///< taken; empty: the probing is unchanged
    };
    const QList<QByteArray> kurz = {"HMP_PROSON20 V1", "Ort", "<data>", " 4", "5 ", "</data>"};
    std::vector<qint32> vollwerte;
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        vollwerte.push_back(i % 70);
    const Fall faelle[] = {
        {"CR LF", verbinden(kurz), "2 Schläge gelesen.", 1, {4, 5}},
        {"LF", verbinden(kurz, {"\n"}), "2 Schläge gelesen.", 1, {4, 5}},
        {"CR", verbinden(kurz, {"\r"}), "2 Schläge gelesen.", 1, {4, 5}},
        {"no line end after the last line", verbinden(kurz, {"\r\n"}, false), "2 Schläge gelesen.", 1, {4, 5}},
        {"exactly 501", verbinden(voll), "501 Schläge gelesen.", 1, vollwerte},
        {"<DATA> is no key word", verbinden({"HMP_PROSON20", "<DATA>", "5", "</DATA>"}), "0 Schläge gelesen.", 2, {}},
        {"hmp_proson20 makes an EDAS file", verbinden({"hmp_proson20", "<data>", "5", "</data>"}),
         "Keine entsprechenden Daten gefunden!", 1, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString datei = schreiben(QStringLiteral("hmp.txt"), f.datei);
        const lrs alt = altesondierung();
        lrs q = alt;
        Ablauf a;
        a.dialog(QStringLiteral("ASCII-Daten lesen"), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&OK")); })
            .datei({datei})
            .box(QString::fromUtf8(f.meldung), f.knopf);
        a.ausfuehren([&q] { hmpdateilesen(q, 1); });
        EXPECT_TRUE(a.boxmit(QString::fromUtf8(f.meldung)).startsWith(QString::fromUtf8(f.meldung))) << a.verlauf();
        EXPECT_EQ(s(q.bezz), "Alt");
        EXPECT_FLOAT_EQ(q.szt, 9.0f);
        if (f.werte.empty()) {
            for (int i = 1; i <= kSchlagzahlenMax; ++i)
                EXPECT_EQ(q.sztab[i], alt.sztab[i]) << i;
            continue;
        }
        for (size_t i = 0; i < f.werte.size(); ++i)
            EXPECT_EQ(q.sztab[int(i) + 1], f.werte[i]) << i + 1;
        if (f.werte.size() < size_t(kSchlagzahlenMax)) {
            EXPECT_EQ(q.sztab[int(f.werte.size()) + 1], -1);
        }
    }
}

// ENTEC export --------------------------------------------------------------------------------

namespace
{

/// A profile for the ENTEC export: top height, coordinates and layers
/// (depth and the three long texts).
rks& entecprofil(const QString& bez, float hoehe, const QString& hoch, const QString& rechts,
                 const QList<std::tuple<float, QString, QString, QString>>& schichten = {})
{
    const int n = anzbohrprofile + 1;
    if (!bohrprofile[n])
        erzeugerks(n);
    rks& p = *bohrprofile[n];
    setzerksgrundwerte(p);
    p.bez = bez;
    p.myhoehe = hoehe;
    p.hoehetext = QString::number(double(hoehe), 'f', 2);
    p.sepdat->hochwert = hoch;
    p.sepdat->rechtswert = rechts;
    reserviereschichten(p, int(schichten.size()));
    p.schct = int(schichten.size());
    for (int j = 1; j <= p.schct; ++j) {
        const auto& [t, a, b, c] = schichten[j - 1];
        p.lage(j).tiefe = t;
        p.lage(j).ftxt = a;
        p.lage(j).dtxt11 = b;
        p.lage(j).dtxt2l = c;
    }
    anzbohrprofile = n;
    return p;
}

QByteArray dateiinhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::function<void(platform::TemplateDialog&)> speichern()
{
    return [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&speichern")); };
}

} // namespace

// Umlauts and the euro sign reach the file in the Windows code page, a
// comma in a name or long text unchanged; the file's records read back
// into the profile's values.
TEST_F(EinlesePruefung, EntecCodePageAndCommasInTexts)
{
    entecprofil(QStringLiteral("BK Süd, Ost"), 120.0f, QStringLiteral("5800000"), QStringLiteral("3300000"),
                {{2.5f, QStringLiteral("Schluff, größer"), QStringLiteral("5 €"), QStringLiteral("braun")},
                 {7.25f, QStringLiteral("Ton"), QString(), QString()}});
    entecprofil(QStringLiteral("Ähre"), 0.5f, QStringLiteral("1"), QStringLiteral("2"));
    const QString ziel = platform::newTestFolder() + QStringLiteral("umlaut.enc");
    Ablauf a;
    a.dialog(QStringLiteral("ENTEC"), speichern()).datei({ziel});
    a.befehl(kEntec);
    EXPECT_TRUE(a.nebenboxen.isEmpty()) << s(a.nebenboxen.join('/'));
    const QByteArray soll = QByteArray("\r\n\r\n") + "1, 5800000, 3300000, 120.000, Ansatzpunkt,\r\n" +
                            "1, 5800000, 3300000, 117.500, BK S\xFC" "d, Ost, Schluff, gr\xF6\xDF" "er, 5 \x80, braun,\r\n" +
                            "1, 5800000, 3300000, 112.750, BK S\xFC" "d, Ost, Ton, , ,\r\n" + "0, 0.000, 0.000, 0.000\r\n" +
                            "2, 1, 2, 0.500, Ansatzpunkt,\r\n" + "0, 0.000, 0.000, 0.000\r\n" +
                            "0, 0.000, 0.000, 0.000, End\r\n";
    const QByteArray ist = dateiinhalt(ziel);
    EXPECT_EQ(ist.toPercentEncoding(" ,.\r\n"), soll.toPercentEncoding(" ,.\r\n"));

    // Read back: every start and layer line gives the profile's number,
    // coordinates and heights again.
    const QList<QByteArray> zeilen = ist.split('\n');
    int profil = 0;
    int schicht = 0;
    for (QByteArray z : zeilen) {
        z = z.trimmed();
        if (z.isEmpty())
            continue;
        const QList<QByteArray> felder = z.split(',');
        const int p = felder[0].trimmed().toInt();
        if (p == 0)
            continue;
        ASSERT_GE(felder.size(), 5);
        const rks& r = *bohrprofile[p];
        EXPECT_EQ(QString::fromLatin1(felder[1].trimmed()), r.sepdat->hochwert);
        EXPECT_EQ(QString::fromLatin1(felder[2].trimmed()), r.sepdat->rechtswert);
        const double h = felder[3].trimmed().toDouble();
        if (z.endsWith("Ansatzpunkt,")) {
            profil = p;
            schicht = 0;
            EXPECT_NEAR(h, r.myhoehe, 5e-4);
        } else {
            ASSERT_EQ(p, profil);
            ++schicht;
            ASSERT_LE(schicht, r.schct);
            EXPECT_NEAR(h, r.myhoehe - r.lage(schicht).tiefe, 5e-4);
        }
    }
    EXPECT_EQ(profil, 2);
}

// "Abbruch" on the page after an edit leaves the document and its saved
// state as they were and writes nothing.
TEST_F(EinlesePruefung, EntecCancelLeavesTheDocument)
{
    entecprofil(QStringLiteral("BK 1"), 50.0f, QStringLiteral("5800000"), QStringLiteral("3300000"),
                {{1.0f, QStringLiteral("Sand"), QString(), QString()}});
    datengesichert = true;
    const QByteArray vorher = dokumentbytes();
    const QString ordner = platform::newTestFolder();
    Ablauf a;
    a.dialog(QStringLiteral("ENTEC"), [](platform::TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit) {
                d.setText(id, QStringLiteral("1234567"));
                break;
            }
        druecken(d, QStringLiteral("&Abbruch"));
    });
    a.befehl(kEntec);
    EXPECT_TRUE(dokumentbytes() == vorher);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(s(bohrprofile[1]->sepdat->hochwert), "5800000");
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty());
}

// Targets that cannot be written: a folder that is not there, a name that
// is a folder, a folder nothing may change. The user is told which file,
// nothing half written is left, a good file of that name stays whole.
TEST_F(EinlesePruefung, EntecUnwritableTargets)
{
    for (int i = 1; i <= 3; ++i)
        entecprofil(QStringLiteral("P%1").arg(i), 10.0f, QStringLiteral("5800000"), QStringLiteral("3300000"),
                    {{1.0f, QStringLiteral("Sand"), QStringLiteral("mittelsandig"), QStringLiteral("braun")}});
    const QString ordner = platform::newTestFolder();
    ASSERT_TRUE(QDir(ordner).mkdir(QStringLiteral("ordner.enc")));
    ASSERT_TRUE(QDir(ordner).mkdir(QStringLiteral("fest")));
    const QString fest = ordner + QStringLiteral("fest/");
    const QByteArray gut = "\r\n\r\n0, 0.000, 0.000, 0.000, End\r\n";
    {
        QFile f(fest + QStringLiteral("gut.enc"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gut);
    }
    const bool festgesetzt = unveraenderlich(fest, true) && unveraenderlich(fest + QStringLiteral("gut.enc"), true);
    struct Fall {
        const char* was;
        QString ziel;
        QString name;
    };
    QList<Fall> faelle = {
        {"a folder that is not there", ordner + QStringLiteral("fehlt/neu.enc"), QStringLiteral("neu.enc")},
        {"a name that is a folder", ordner + QStringLiteral("ordner.enc"), QStringLiteral("ordner.enc")},
    };
    if (festgesetzt)
        faelle << Fall{"a file in a folder nothing may change", fest + QStringLiteral("gut.enc"), QStringLiteral("gut.enc")};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Ablauf a;
        a.dialog(QStringLiteral("ENTEC"), speichern()).datei({f.ziel});
        a.befehl(kEntec);
        bool genannt = false;
        for (const QString& b : a.nebenboxen)
            genannt = genannt || b.contains(f.name);
        EXPECT_TRUE(genannt) << "a message names the file: " << a.verlauf();
        EXPECT_FALSE(QDir(ordner + QStringLiteral("fehlt")).exists());
        EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("ordner.enc")).isDir());
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{});
        EXPECT_EQ(QDir(fest).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("gut.enc")});
    }
    if (festgesetzt) {
        unveraenderlich(fest + QStringLiteral("gut.enc"), false);
        unveraenderlich(fest, false);
    }
    EXPECT_EQ(dateiinhalt(fest + QStringLiteral("gut.enc")), gut);
}
