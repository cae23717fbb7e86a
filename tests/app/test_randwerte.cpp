// Edge values in the document and the settings file: every number of the
// demo document replaced by values at and beyond the ends of its type. The
// document then reads or is refused with a message; when it reads, a save
// writes every other line as it was. The values with a range are refused
// or taken into their range where they enter.
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/grafikbloecke.h"
#include "app/profilanschluss.h"
#include "base/dateien.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "platform/folders.h"
#include "platform/testsupport.h"
#include "tests/support/anteil.h"
#include "tests/support/programmbloecke.h"
#include "tests/support/wertersetzen.h"
#include "app/shell.h"
#include "graphics/blattformat.h"
#include "base/globale.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace
{

const char* const kRandwerte[] = {"0",          "-1",         "2147483647", "-2147483648", "2147483648",
                                  "-2147483649", "1000000000", "1e308",      "-1e308",      "1e309",
                                  "NaN",        "inf",        "4294967296"};
constexpr int kAnzahl = int(std::size(kRandwerte));

/// A number standing alone in a line: whole, with decimals, with exponent.
const QRegularExpression kZahl(QStringLiteral(R"((?<![\w.])[-+]?\d+(?:[.,]\d+)?(?:[eE][-+]?\d+)?(?![\w.]))"));

class Randwerte : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ASSERT_TRUE(programmbloeckeanmelden());
    }
    void TearDown() override
    {
        dokumentzuruecksetzen();
        dokumentregisterleeren();
    }
    /// True when the line holds the number `zahl` as one of its values.
    static bool kopie(const QByteArray& zeile, const QString& zahl)
    {
        for (auto it = kZahl.globalMatch(QString::fromLatin1(zeile)); it.hasNext();)
            if (it.next().captured() == zahl)
                return true;
        return false;
    }
    static QList<QByteArray> zeilen(const QByteArray& daten)
    {
        QByteArray d = daten;
        d.replace("\r\n", "\n");
        return d.split('\n');
    }

    /// The lines of the settings file as the program writes it under `name`.
    static QList<QByteArray> einstellungszeilen(const QString& name)
    {
        EXPECT_EQ(einstellungenschreiben(name), QString());
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return zeilen(f.readAll());
    }
    /// Replaces each number of `original` after its identification line by
    /// `jeZahl` of the edge values in turn and hands the input to `lauf`
    /// (the input, where it was changed), which reads it and gives the lines
    /// a save then writes, or nothing when the input was refused (`lauf`
    /// checks the message). A save of the same shape must keep every other
    /// line, except lines holding a copy of the same number: some values are
    /// written in several lines (a profile's switch after each layer, a
    /// document value repeated in each profile), and the last copy read wins.
    template <class Lauf> static void randwertedurchlaufen(const QList<QByteArray>& original, int jeZahl, Lauf lauf)
    {
        if (qEnvironmentVariableIntValue("QUOR_RANDWERTE_ALLE") == 1)
            jeZahl = kAnzahl;
        const auto [teil, teile] = anteil("QUOR_RANDWERTE_TEIL");
        int zahlnummer = 0, gelesen = 0, abgelehnt = 0;
        for (int i = 1; i < original.size(); ++i) {
            const QString zeile = QString::fromLatin1(original[i]);
            for (auto it = kZahl.globalMatch(zeile); it.hasNext(); ++zahlnummer) {
                const QRegularExpressionMatch m = it.next();
                if (zahlnummer % teile != teil)
                    continue;
                for (int k = 0; k < jeZahl; ++k) {
                    const char* wert = kRandwerte[(zahlnummer * jeZahl + k) % kAnzahl];
                    QList<QByteArray> geaendert = original;
                    geaendert[i] =
                        (zeile.left(m.capturedStart()) + QLatin1String(wert) + zeile.mid(m.capturedEnd())).toLatin1();
                    const std::string wo = "line " + std::to_string(i + 1) + " \"" + geaendert[i].toStdString() + "\"";
                    const std::optional<QList<QByteArray>> gespeichert = lauf(geaendert.join("\r\n"), wo);
                    if (!gespeichert) {
                        ++abgelehnt;
                        continue;
                    }
                    ++gelesen;
                    if (gespeichert->size() != original.size())
                        continue;
                    for (int j = 0; j < original.size(); ++j)
                        if (j != i && (*gespeichert)[j] != original[j]) {
                            EXPECT_TRUE(kopie(original[j], m.captured()))
                                << wo << " changed line " << j + 1 << " from \"" << original[j].toStdString()
                                << "\" to \"" << (*gespeichert)[j].toStdString() << "\"";
                        }
                }
            }
        }
        EXPECT_GT(gelesen, 0);
        EXPECT_GT(abgelehnt, 0);
    }
};

} // namespace

// Each number gets one of the edge values in turn (each of them with
// QUOR_RANDWERTE_ALLE=1), so that every kind of line meets every value
// across the document's profiles and probings.
TEST_F(Randwerte, DemoDocumentReadsOrIsRefusedAndKeepsTheOtherLines)
{
    QFile f(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> original = zeilen(f.readAll());
    randwertedurchlaufen(original, 1, [](const QByteArray& eingabe, const std::string& wo) {
        dokumentzuruecksetzen();
        const Leseergebnis e = dokumentauslesen(eingabe, QStringLiteral("demo.kzq"), false);
        if (e.ausgang != Leseausgang::Gelesen) {
            EXPECT_FALSE(e.fehler.isEmpty() && e.meldungen.empty()) << wo << ": refused without a message";
            return std::optional<QList<QByteArray>>();
        }
        const QByteArray erste = dokumentbytes();
        if (zeilen(erste).size() != zeilen(eingabe).size()) {
            // A count changed the document's shape: what was written must
            // read again and write the same.
            dokumentzuruecksetzen();
            EXPECT_EQ(dokumentauslesen(erste, QStringLiteral("x"), false).ausgang, Leseausgang::Gelesen) << wo;
            EXPECT_TRUE(dokumentbytes() == erste) << wo;
        }
        return std::optional(zeilen(erste));
    });
}

// The settings file as the program writes it: every number replaced by
// three of the edge values in turn (all of them with QUOR_RANDWERTE_ALLE=1).
TEST_F(Randwerte, SettingsFileReadsOrIsRefusedAndKeepsTheOtherLines)
{
    einstellungengrundwerte();
    const QString name = platform::newTestFolder() + QStringLiteral("e.alg");
    const auto geschrieben = [&name] { return einstellungszeilen(name); };
    const QList<QByteArray> original = geschrieben();
    ASSERT_GT(original.size(), 100);
    randwertedurchlaufen(original, 3, [&](const QByteArray& eingabe, const std::string& wo) {
        einstellungengrundwerte();
        TextFileReader d;
        d.openBytes(eingabe, QStringLiteral("x.alg"));
        QString kennung;
        EXPECT_TRUE(d.readLine(kennung));
        einstellungenlesen(d, einstellungsversion(kennung));
        if (d.hasError()) {
            EXPECT_FALSE(d.errorMessage().isEmpty()) << wo;
            return std::optional<QList<QByteArray>>();
        }
        const QList<QByteArray> gespeichert = geschrieben();
        EXPECT_EQ(gespeichert.size(), original.size()) << wo;
        return std::optional(gespeichert);
    });
    einstellungengrundwerte();
}

// The fill degree of the signatures is 0..4; the document holds it twice.
TEST_F(Randwerte, FillDegreeOutsideItsRangeRefusesTheDocument)
{
    fuellungsgrad = 3;
    const QList<QByteArray> drei = zeilen(dokumentbytes());
    fuellungsgrad = 4;
    const QList<QByteArray> z = zeilen(dokumentbytes());
    std::vector<int> nummern;
    for (int i = 0; i < z.size(); ++i)
        if (z[i] != drei[i])
            nummern.push_back(i);
    ASSERT_EQ(nummern.size(), 2u);
    for (const int nr : nummern) {
        for (const char* wert : {"-1", "5", "65536", "2147483647", "-2147483648"}) {
            QList<QByteArray> g = z;
            g[nr] = wert;
            dokumentzuruecksetzen();
            const Leseergebnis e = dokumentauslesen(g.join("\r\n"), QStringLiteral("x"), false);
            EXPECT_EQ(e.ausgang, Leseausgang::Fehler) << nr << " " << wert;
            EXPECT_EQ(e.fehlerzeile, nr + 1);
            EXPECT_TRUE(e.fehler.contains(QStringLiteral("0..4"))) << e.fehler.toStdString();
        }
        for (const char* wert : {"0", "4"}) {
            QList<QByteArray> g = z;
            for (const int n : nummern)
                g[n] = wert;
            dokumentzuruecksetzen();
            EXPECT_EQ(dokumentauslesen(g.join("\r\n"), QStringLiteral("x"), false).ausgang, Leseausgang::Gelesen);
            EXPECT_EQ(fuellungsgrad, QByteArray(wert).toInt());
        }
    }
}

// The settings file's fill degree is 0..4; its short-text preset is a
// switch (5/6).
TEST_F(Randwerte, SettingsRefuseTheFillDegreeAndTakeTheShortTextSwitchIntoItsSet)
{
    einstellungengrundwerte();
    const QString name = platform::newTestFolder() + QStringLiteral("e.alg");
    const auto geschrieben = [&name] { return einstellungszeilen(name); };
    // The line of a value: the one line that differs between two writes.
    const auto zeilevon = [&geschrieben](int& wert, int a, int b) {
        wert = a;
        const QList<QByteArray> x = geschrieben();
        wert = b;
        const QList<QByteArray> y = geschrieben();
        int nr = -1;
        for (int i = 0; i < x.size(); ++i)
            if (x[i] != y[i]) {
                EXPECT_EQ(nr, -1) << "more than one line differs";
                nr = i;
            }
        return std::pair{nr, y};
    };
    const auto lesen = [](const QList<QByteArray>& z) {
        einstellungengrundwerte();
        TextFileReader d;
        d.openBytes(z.join("\r\n"), QStringLiteral("x.alg"));
        QString kennung;
        EXPECT_TRUE(d.readLine(kennung));
        einstellungenlesen(d, einstellungsversion(kennung));
        return d.hasError() ? d.errorString() : QString();
    };

    const auto [grad, z] = zeilevon(fuellungsgrad, 3, 4);
    ASSERT_GT(grad, 0);
    ASSERT_EQ(lesen(z), QString());
    EXPECT_EQ(fuellungsgrad, 4);
    for (const char* wert : {"-1", "5", "65536", "2147483647", "-2147483648"}) {
        QList<QByteArray> g = z;
        g[grad] = wert;
        EXPECT_TRUE(lesen(g).contains(QStringLiteral("0..4"))) << wert;
        EXPECT_EQ(fuellungsgrad, 1) << wert;
    }

    const auto [kurz, k] = zeilevon(kurztextnehmenstandard, JA, NEIN);
    ASSERT_GT(kurz, 0);
    for (const auto& [wert, erwartet] : {std::pair{"5 # 0.0 #", JA}, {"6 # 0.0 #", NEIN},
                                        {"2147483647 # 0.0 #", NEIN}, {"-2147483648 # 0.0 #", NEIN}}) {
        QList<QByteArray> g = k;
        g[kurz] = wert;
        EXPECT_EQ(lesen(g), QString()) << wert;
        EXPECT_EQ(kurztextnehmenstandard, erwartet) << wert;
    }
}

namespace
{

/// A ranged integer value of a reader: two values in its range that tell
/// its place in the written file, the default it takes when the file holds
/// a value outside, and whether a negative value (written by older files
/// for "not set") takes the default without a note.
struct Bereichsfall {
    const char* name;  ///< the name the note gives
    int* wert;         ///< the value in memory
    int a, b;          ///< two values in range
    int vorgabe;       ///< taken for a value out of range
    bool negativstill; ///< a negative value gives no note
};

/// Values outside every range the cases have.
const char* const kAusserhalb[] = {"1000", "-2", "2147483647", "-2147483648"};

/// True when the note for `name` is among the messages.
template <class Meldungen> bool hinweisfuer(const Meldungen& meldungen, const char* name)
{
    const QString teil = QStringLiteral(" für %1 (").arg(QLatin1String(name));
    for (const auto& m : meldungen)
        if (m.titel == QLatin1String("Hinweis") && m.text.contains(teil))
            return true;
    return false;
}

} // namespace

// The document's switches, kinds and units: a value outside its range takes
// the default, the document still loads, and one box of notes names each
// such line.
TEST_F(Randwerte, DocumentValuesOutsideTheirRangeTakeTheirDefaultWithANote)
{
    const Bereichsfall faelle[] = {
        {"rammsondierungfarbig", &rammsondierungfarbig, JA, NEIN, NEIN, false},
        {"grundwasserfarbig", &grundwasserfarbig, JA, NEIN, NEIN, false},
        {"benennungauf", &benennungauf, JA, NEIN, NEIN, false},
        {"hoehenangabeauf", &hoehenangabeauf, JA, NEIN, NEIN, false},
        {"farbfuellungprofile", &farbfuellungprofile, JA, NEIN, NEIN, false},
        {"hintergrundfarbeein", &hintergrundfarbeein, JA, NEIN, NEIN, false},
        {"mitplotkanten", &mitplotkanten, NEIN, JA, JA, false},
        {"textuntergrundloeschen", &textuntergrundloeschen, JA, NEIN, NEIN, true},
        {"schlagzahluebermaxbeschriften", &schlagzahluebermaxbeschriften, JA, NEIN, NEIN, true},
        {"zufallsgenerator", &zufallsgenerator, 3, 40, -1, false},
        {"grundwasserbeirammsondierungen", &grundwasserbeirammsondierungen, JA, NEIN, NEIN, true},
        {"bohrprofiltexteeintragen", &bohrprofiltexteeintragen, NEIN, JA, JA, true},
        {"konsistenzeneintragen", &konsistenzeneintragen, NEIN, JA, JA, true},
        {"bodenaufsteigendsortieren", &bodenaufsteigendsortieren, JA, NEIN, NEIN, true},
        {"laengeneinheit", &laengeneinheit, 1, 3, 0, true},
        {"tiefeneintragen", &tiefeneintragen, NEIN, JA, JA, false},
        {"schlagzahleninlegende", &schlagzahleninlegende, JA, NEIN, NEIN, true},
        {"messlattenvorschichtpolygonen", &messlattenvorschichtpolygonen, JA, NEIN, NEIN, true},
        {"stellentiefe", &stellentiefe, 1, 3, 2, true},
        {"signatureneintragen", &signatureneintragen, NEIN, JA, JA, true},
        {"lagerungsdichtedin", &lagerungsdichtedin, JA, NEIN, NEIN, true},
        {"lockerelagerunghohlkreis", &lockerelagerunghohlkreis, JA, NEIN, NEIN, false},
        {"bodenfarbenhauptbodenarten", &bodenfarbenhauptbodenarten, JA, NEIN, NEIN, false},
        {"knickmarkeunten", &knickmarkeunten, NEIN, JA, JA, false},
        {"knickmarkerechts", &knickmarkerechts, JA, NEIN, NEIN, false},
        {"grundwasserabstichokausbau", &grundwasserabstichokausbau, JA, NEIN, NEIN, false},
    };
    for (const Bereichsfall& f : faelle) {
        dokumentzuruecksetzen();
        *f.wert = f.a;
        const QList<QByteArray> x = zeilen(dokumentbytes());
        *f.wert = f.b;
        const QList<QByteArray> y = zeilen(dokumentbytes());
        for (const char* falsch : kAusserhalb) {
            const QList<QByteArray> g = wertersetzt(x, y, falsch);
            dokumentzuruecksetzen();
            *f.wert = f.a;
            const Leseergebnis e = dokumentauslesen(g.join("\r\n"), QStringLiteral("x"), false);
            ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << f.name << " " << falsch << ": " << e.fehler.toStdString();
            EXPECT_EQ(*f.wert, f.vorgabe) << f.name << " " << falsch;
            const bool still = f.negativstill && falsch[0] == '-';
            EXPECT_EQ(hinweisfuer(e.meldungen, f.name), !still) << f.name << " " << falsch;
        }
    }

    // Every case out of range in one file: one box, at most kHinweiseMax
    // lines and a last line saying there are more.
    dokumentzuruecksetzen();
    const QList<QByteArray> gut = zeilen(dokumentbytes());
    QList<QByteArray> g = gut;
    for (const Bereichsfall& f : faelle) {
        dokumentzuruecksetzen();
        *f.wert = f.a;
        const QList<QByteArray> x = zeilen(dokumentbytes());
        *f.wert = f.b;
        int nr = -1;
        const QList<QByteArray> y = wertersetzt(x, zeilen(dokumentbytes()), "99", &nr);
        g[nr] = y[nr];
    }
    dokumentzuruecksetzen();
    const Leseergebnis e = dokumentauslesen(g.join("\r\n"), QStringLiteral("x"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    ASSERT_EQ(e.meldungen.size(), 1u);
    EXPECT_EQ(e.meldungen[0].titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(e.meldungen[0].text.count(QLatin1Char('|')), kHinweiseMax + 1);
    EXPECT_TRUE(e.meldungen[0].text.endsWith(QStringLiteral("…|")));
    EXPECT_TRUE(e.meldungen[0].text.startsWith(QStringLiteral("Zeile ")));
}

// The settings file's switches, kinds and presets: a value outside its
// range takes its start-up value with a note naming the line; the rest of
// the file is still read.
TEST_F(Randwerte, SettingsValuesOutsideTheirRangeTakeTheirStartValueWithANote)
{
    const Bereichsfall faelle[] = {
        {"grundwasserabstichokausbau", &grundwasserabstichokausbau, JA, NEIN, NEIN, true},
        {"laengeneinheit", &laengeneinheit, 1, 3, 0, true},
        {"lockerelagerunghohlkreis", &lockerelagerunghohlkreis, JA, NEIN, NEIN, false},
        {"bodenfarbenhauptbodenarten", &bodenfarbenhauptbodenarten, NEIN, JA, JA, false},
        {"grundwasserbeirammsondierungen", &grundwasserbeirammsondierungen, JA, NEIN, NEIN, false},
        {"mittiefestandard", &mittiefestandard, NEIN, JA, JA, true},
        {"rammsondierungfarbig", &rammsondierungfarbig, JA, NEIN, NEIN, false},
        {"bodengruppenehmenstandard", &bodengruppenehmenstandard, JA, NEIN, NEIN, false},
        {"artabshoeherksstandard", &artabshoeherksstandard, 1, 2, 0, false},
        {"mehrzeiligstandard", &mehrzeiligstandard, 101, 255, 102, false},
        {"maxanschlaegestandard", &maxanschlaegestandard, 0, 60, 50, false},
        {"texteengstandard", &texteengstandard, 5, 7, 6, false},
        {"profilnachrechtsstandard", &profilnachrechtsstandard, NEIN, JA, JA, false},
        {"tiefelinksstandard", &tiefelinksstandard, JA, NEIN, NEIN, false},
        {"mitsepstandard", &mitsepstandard, NEIN, JA, JA, false},
        {"bohrvollemeter", &bohrvollemeter, JA, NEIN, NEIN, false},
        {"rammvollemeter", &rammvollemeter, JA, NEIN, NEIN, false},
        {"gelaendeliniedarstellen", &gelaendeliniedarstellen, JA, NEIN, NEIN, false},
        {"farbfuellungprofile", &farbfuellungprofile, NEIN, JA, JA, false},
        {"hintergrundfarbeein", &hintergrundfarbeein, JA, NEIN, NEIN, false},
        {"grundwasserfarbig", &grundwasserfarbig, JA, NEIN, NEIN, false},
    };
    const QString name = platform::newTestFolder() + QStringLiteral("e.alg");
    for (const Bereichsfall& f : faelle) {
        einstellungengrundwerte();
        *f.wert = f.a;
        const QList<QByteArray> x = einstellungszeilen(name);
        *f.wert = f.b;
        const QList<QByteArray> y = einstellungszeilen(name);
        for (const char* falsch : kAusserhalb) {
            int nr = -1;
            const QList<QByteArray> g = wertersetzt(x, y, falsch, &nr);
            einstellungengrundwerte();
            *f.wert = f.a;
            TextFileReader d;
            d.openBytes(g.join("\r\n"), QStringLiteral("x.alg"));
            QString kennung;
            ASSERT_TRUE(d.readLine(kennung));
            QStringList hinweise;
            einstellungenlesen(d, einstellungsversion(kennung), &hinweise);
            EXPECT_FALSE(d.hasError()) << f.name << " " << falsch << ": " << d.errorMessage().toStdString();
            EXPECT_EQ(*f.wert, f.vorgabe) << f.name << " " << falsch;
            const bool still = f.negativstill && falsch[0] == '-';
            const QString hinweis = hinweise.join(QLatin1Char('|'));
            EXPECT_EQ(hinweis.contains(QStringLiteral(" für %1 (").arg(QLatin1String(f.name))), !still)
                << f.name << " " << falsch << ": " << hinweis.toStdString();
            if (!still) {
                EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Zeile %1:").arg(nr + 1))) << hinweis.toStdString();
            }
        }
    }
    einstellungengrundwerte();
}
