// The import of CPT readings: the field parser of the delimited form, the
// logger format, and the whole import as a user runs it, with its form and
// boxes answered by responders.
#include "cpt/asciilesen.h"
#include "cpt/cptimport.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString kDaten = QStringLiteral(QUOR_TEST_DATA_DIR "/cpt/");

/// Answers the next message box with button `knopf` and keeps its text
/// (the program's boxes show their "|"-ended lines one under the other).
void box(int knopf, QString* text = nullptr, QString* titel = nullptr)
{
    platform::queueResponder([knopf, text, titel](platform::ModalRequest& m) {
        if (text)
            *text = m.text;
        if (titel)
            *titel = m.title;
        return knopf;
    });
}

/// Acts in the import form like a person and ends it.
void formular(std::function<void(platform::TemplateDialog&)> handeln)
{
    platform::queueResponder([handeln](platform::ModalRequest& m) {
        handeln(*static_cast<platform::TemplateDialog*>(m.object));
        return 0;
    });
}

struct Import : ::testing::Test {
    void SetUp() override
    {
        platform::clearResponders();
        asciiformzuruecksetzen(); // each test starts with the columns of a new session
        ASSERT_TRUE(d.cptanlegen(1));
        c = d.slot(1);
    }
    void TearDown() override { EXPECT_EQ(platform::pendingResponders(), 0); }
    tdrucksondierung d;
    cpt* c = nullptr;
};

} // namespace

TEST(Zeile2real, Fields)
{
    struct Fall {
        const char* zeile;
        QChar trenner;
        int spalte;
        int chk;
        double wert;
    } faelle[] = {
        {"   0.10    2,5   0.03  ", kTrennerLeer, 0, 0, 0.10},
        {"   0.10    2,5   0.03  ", kTrennerLeer, 1, 0, 2.5},
        {"   0.10    2,5   0.03  ", kTrennerLeer, 2, 0, 0.03},
        {"   0.10    2,5   0.03  ", kTrennerLeer, 3, 1, 0},
        // An empty cell is a field of its own: later columns keep their place.
        {"0.1;;2.5;0.03", kTrennerSemikolon, 1, 1, 0},
        {"0.1;;2.5;0.03", kTrennerSemikolon, 2, 0, 2.5},
        {"0.1\t\t2.5", kTrennerTab, 2, 0, 2.5},
        {"1,5,2", kTrennerKomma, 1, 0, 5},
        {"Tiefe Spitze", kTrennerLeer, 0, 1, 0},
        {"", kTrennerLeer, 0, 1, 0},
    };
    for (const Fall& f : faelle) {
        QString s2;
        int chk = -1;
        double r = 0;
        zeile2real(QString::fromUtf8(f.zeile), f.spalte, f.trenner, s2, chk, r);
        EXPECT_EQ(chk, f.chk) << f.zeile << " column " << f.spalte;
        EXPECT_DOUBLE_EQ(r, f.wert) << f.zeile;
        if (chk) {
            EXPECT_EQ(s2, QStringLiteral("Fehler"));
        }
    }

    Asciiwahl w;
    w.fakspitze = 0.001;
    const Asciitest t = asciizeiletesten(QStringLiteral("0.5 2500 0.1"), w);
    EXPECT_EQ(t.spitze, QStringLiteral("2.500"));
    EXPECT_EQ(t.pwd, QStringLiteral("Fehler"));
    EXPECT_TRUE(t.gueltig(true)); // no u column: still valid
}

TEST(Loggerdatei, MarkersAndReadings)
{
    EXPECT_EQ(messwertnachkennung(QStringLiteral("*D:1.25#1:7.5#2:0.041"), 2), QStringLiteral("0.041"));
    EXPECT_EQ(messwertnachkennung(QStringLiteral("*D:1#1:-3#2:1"), 1), QString());
    EXPECT_EQ(messwertnachkennung(QStringLiteral("*D:1#1:12,5#2:1"), 1), QStringLiteral("12"));
    EXPECT_EQ(messwertnachkennung(QStringLiteral("*D:1#1:3"), 2), QString());

    QStringList zeilen = {QStringLiteral("[DATA]")};
    for (int i = 1; i <= kMaxMesswerte + 1; ++i)
        zeilen << QStringLiteral("*D:%1#1:1.0#2:0.01").arg(kMaxMesswerte + 2 - i);
    auto c = std::make_unique<cpt>();
    const Importergebnis e = loggerlesen(zeilen, *c);
    EXPECT_TRUE(e.grenze);
    EXPECT_EQ(c->anzwerte, kMaxMesswerte);
    EXPECT_EQ(c->tiefe[1], 2.0f); // sorted by depth
    EXPECT_EQ(c->tiefe[kMaxMesswerte], float(kMaxMesswerte + 1));

    auto leer = std::make_unique<cpt>();
    leer->anzwerte = 1;
    leer->tiefe[1] = 4;
    EXPECT_TRUE(loggerlesen({QStringLiteral("*D:1#1:1#2:1")}, *leer).ohnedaten);
    EXPECT_EQ(leer->anzwerte, 1);
    EXPECT_EQ(leer->tiefe[1], 4.0f);
}

TEST_F(Import, LoggerFileThroughTheQuestion)
{
    c->pwdr[1] = 0.7f; // an old u value, of an old reading
    antwort::dateiwaehlen(kDaten + QStringLiteral("logger.txt"));
    box(1); // "ja": read it directly
    QString text;
    box(1, &text); // take the deepest depth
    EXPECT_TRUE(messwerteeinlesen(d, *c));
    EXPECT_EQ(text,
              QStringLiteral("3 Messwerte gelesen\nMaximale Tiefe = 1.25\nals neue Tiefe übernehmen ?"));
    ASSERT_EQ(c->anzwerte, 3);
    const float erwartet[3][3] = {{0.5f, 12.0f, 0.02f}, {0.75f, 4.0f, 0.03f}, {1.25f, 7.5f, 0.041f}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(c->tiefe[size_t(i)], erwartet[i - 1][0]);
        EXPECT_FLOAT_EQ(c->druck[size_t(i)], erwartet[i - 1][1]); // scaling factors not applied
        EXPECT_FLOAT_EQ(c->reib[size_t(i)], erwartet[i - 1][2]);
    }
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(c->pwdr[size_t(i)], 0.0f) << "the file has no u: no old u stays with a new reading";

    EXPECT_EQ(c->szt, 1.25f);
}

TEST_F(Import, DelimitedFileThroughTheForm)
{
    antwort::dateiwaehlen(kDaten + QStringLiteral("spalten.csv"));
    QString gesehen;
    formular([&](platform::TemplateDialog& f) {
        EXPECT_EQ(f.title(), QStringLiteral("ASCII lesen"));
        EXPECT_EQ(f.text(idAsciiZeileNr), QStringLiteral("Zeile 1 von 5 Zeilen"));
        EXPECT_EQ(f.text(idAsciiErgebnis), QStringLiteral("Fehler")); // a header line
        EXPECT_TRUE(f.isVisible(idAsciiSpalte1 + 2));
        f.click(idAsciiLeerzeichen + 2); // ";"
        f.click(idAsciiTest);            // first valid line
        EXPECT_EQ(f.text(idAsciiZeileNr), QStringLiteral("Zeile 2 von 5 Zeilen"));
        gesehen = f.text(idAsciiErgebnis + 1);
        f.click(idAsciiOk);
    });
    QString text;
    box(2, &text); // keep the depth
    EXPECT_TRUE(messwerteeinlesen(d, *c));
    EXPECT_EQ(gesehen, QStringLiteral("2.500"));
    EXPECT_EQ(text, QStringLiteral("2 Messwerte und 5 Zeichenketten gelesen\nMaximale Tiefe = 0.20\n"
                                   "als neue Tiefe übernehmen ?"));
    ASSERT_EQ(c->anzwerte, 2);
    EXPECT_FLOAT_EQ(c->tiefe[1], 0.1f);
    EXPECT_FLOAT_EQ(c->druck[1], 2.5f);
    EXPECT_FLOAT_EQ(c->reib[2], 0.04f);
    EXPECT_EQ(c->szt, 10.0f);
    EXPECT_EQ(c->mitspitzendruck, kCptJa);
}

// Leaving the box of the qc or the fs factor checks it at once: a factor
// that is no number is reported there, a good one shows the line's values
// with it without a further click.
TEST_F(Import, LeavingAFactorBoxChecksItAtOnce)
{
    antwort::dateiwaehlen(kDaten + QStringLiteral("spalten.csv"));
    QString qc, fs, meldung;
    QString qcfalsch, fsfalsch;
    formular([&](platform::TemplateDialog& f) {
        f.click(idAsciiLeerzeichen + 2); // ";"
        f.click(idAsciiTest);            // line 2, a valid one
        ASSERT_EQ(f.text(idAsciiErgebnis + 1), QStringLiteral("2.500"));
        f.typeText(idAsciiFakSpitze, QStringLiteral("2"));
        f.typeText(idAsciiFakMantel, QStringLiteral("10"));
        EXPECT_TRUE(f.leave(idAsciiFakSpitze));
        qc = f.text(idAsciiErgebnis + 1);
        fs = f.text(idAsciiErgebnis + 2);

        f.typeText(idAsciiFakSpitze, QStringLiteral("zwei"));
        box(1, &meldung);
        f.leave(idAsciiFakSpitze);
        qcfalsch = meldung;
        EXPECT_EQ(f.text(idAsciiErgebnis + 1), QStringLiteral("Fehler"));

        f.typeText(idAsciiFakSpitze, QStringLiteral("1"));
        f.typeText(idAsciiFakMantel, QStringLiteral("x"));
        box(1, &meldung);
        f.leave(idAsciiFakMantel);
        fsfalsch = meldung;
        f.click(idAsciiAbbruch);
    });
    EXPECT_FALSE(messwerteeinlesen(d, *c));
    EXPECT_EQ(qc, QStringLiteral("5.000"));
    EXPECT_EQ(fs, QStringLiteral("0.300")); // 0.03 in the file
    EXPECT_EQ(qcfalsch, QStringLiteral("Fehlerhafte Eingabe Faktor Spitzenwiderstand !"));
    EXPECT_EQ(fsfalsch, QStringLiteral("Fehlerhafte Eingabe Faktor Mantelreibung !"));
}

TEST_F(Import, FormRefusesEqualColumnsAndAsksOnAnInvalidLine)
{
    antwort::dateiwaehlen(kDaten + QStringLiteral("spalten.csv"));
    QString meldung;
    formular([&](platform::TemplateDialog& f) {
        box(1, &meldung);
        f.selectItem(idAsciiSpalte1 + 1, 0);
        EXPECT_EQ(meldung, QStringLiteral("Spaltennummern sind gleich !"));
        f.selectItem(idAsciiSpalte1 + 1, 1);
        box(2, &meldung); // "Nein": the form stays
        f.click(idAsciiOk);
        EXPECT_TRUE(meldung.startsWith(QStringLiteral("Aktuelle Zeile ist keine gültige Zeile !")));
        EXPECT_FALSE(f.isEnded());
        f.click(idAsciiAbbruch);
    });
    EXPECT_FALSE(messwerteeinlesen(d, *c));
    EXPECT_EQ(c->anzwerte, 0);
}

TEST_F(Import, NoReadingsAndTheLimit)
{
    // "nein" to the logger question reads the same file through the form;
    // with blank separators no line of it is valid.
    antwort::dateiwaehlen(kDaten + QStringLiteral("logger.txt"));
    box(2);
    formular([](platform::TemplateDialog& f) {
        f.click(idAsciiLeerzeichen);
        f.click(idAsciiOk);
    });
    box(1); // the line shown is not valid: read anyway
    QString text;
    box(1, &text);
    c->anzwerte = 1;
    c->tiefe[1] = 3;
    EXPECT_FALSE(messwerteeinlesen(d, *c));
    EXPECT_EQ(text, QStringLiteral("Keine Werte gelesen !\n16 Zeichenketten gelesen."));
    EXPECT_EQ(c->anzwerte, 1);
    EXPECT_EQ(c->tiefe[1], 3.0f);

    const QString name = platform::newTestFolder() + QStringLiteral("/viele.txt");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= kMaxMesswerte + 1; ++i)
        f.write(QByteArray::number(i * 0.01, 'f', 2) + " 1.0 0.01\r\n");
    f.close();
    antwort::dateiwaehlen(name);
    formular([](platform::TemplateDialog& f) {
        f.click(idAsciiLeerzeichen);
        f.click(idAsciiOk);
    });
    QString titel;
    box(1, &text, &titel);
    EXPECT_TRUE(messwerteeinlesen(d, *c));
    EXPECT_EQ(titel, QStringLiteral("Fehler"));
    EXPECT_EQ(text, QStringLiteral("Mehr als 7000 Messwerte !"));
    EXPECT_EQ(c->anzwerte, kMaxMesswerte);
}

// With "mit Porenwasserdruck" unticked the u column is hidden. It used to
// take part in the equal-column check all the same, so qc in column 6 (the
// hidden u column) was refused with "Spaltennummern sind gleich !". A
// hidden list takes no part in the check now.
TEST_F(Import, AHiddenUColumnTakesNoPartInTheEqualColumnCheck)
{
    ASSERT_EQ(d.mitporenwasserdruckascii, kCptJa); // the form offers u ...
    ASSERT_EQ(c->mitporenwasserdruck, kCptNein);   // ... but the box is unticked
    antwort::dateiwaehlen(kDaten + QStringLiteral("spitze_in_spalte6.txt"));
    QString spitze, mantel;
    formular([&](platform::TemplateDialog& f) {
        EXPECT_TRUE(f.isEnabled(idAsciiPwd));
        EXPECT_FALSE(f.isChecked(idAsciiPwd));
        EXPECT_FALSE(f.isVisible(idAsciiSpalte1 + 3));
        EXPECT_EQ(f.currentIndex(idAsciiSpalte1 + 3), 5); // the hidden u list stands on column 6
        f.click(idAsciiLeerzeichen);
        f.selectItem(idAsciiSpalte1, 0);
        f.selectItem(idAsciiSpalte1 + 1, 5); // qc: column 6, no message
        f.selectItem(idAsciiSpalte1 + 2, 1); // fs: column 2
        f.click(idAsciiTest);
        spitze = f.text(idAsciiErgebnis + 1);
        mantel = f.text(idAsciiErgebnis + 2);
        f.click(idAsciiOk); // a valid line: no question
    });
    box(2); // keep the depth
    EXPECT_TRUE(messwerteeinlesen(d, *c));
    EXPECT_EQ(spitze, QStringLiteral("2.500"));
    EXPECT_EQ(mantel, QStringLiteral("0.030"));
    ASSERT_EQ(c->anzwerte, 2);
    EXPECT_FLOAT_EQ(c->druck[1], 2.5f);
    EXPECT_FLOAT_EQ(c->druck[2], 4.0f);
    EXPECT_FLOAT_EQ(c->reib[2], 0.04f);
    EXPECT_EQ(c->mitporenwasserdruck, kCptNein);

    // Ticked, the u list is shown and checked again.
    Asciiwahl w;
    w.mitporenwasser = true;
    w.cb2 = 5;
    w.cb4 = 4;
    QString meldung;
    platform::queueResponder([&](platform::ModalRequest& m) {
        auto& f = *static_cast<platform::TemplateDialog*>(m.object);
        EXPECT_TRUE(f.isVisible(idAsciiSpalte1 + 3));
        f.selectItem(idAsciiSpalte1 + 3, 5);
        box(1, &meldung);
        box(2); // "Nein": the form stays
        f.click(idAsciiOk);
        f.click(idAsciiAbbruch);
        return 0;
    });
    EXPECT_FALSE(TAscii_lesen::zeigen(QStringLiteral("x.txt"), {QStringLiteral("1 2 3 4 5 6")}, w));
    EXPECT_EQ(meldung, QStringLiteral("Spaltennummern sind gleich !"));
}

// "Dennoch einen Leseversuch starten ?" answered yes used to read with the
// columns and separator that had last passed the check; the form now
// always hands back what it shows.
TEST(AsciiForm, ReadingAnywayTakesTheColumnsTheFormShows)
{
    platform::clearResponders();
    Asciiwahl w; // depth column 1, qc column 2, blank separator
    QStringList meldungen;
    platform::queueResponder([&](platform::ModalRequest& m) {
        auto& f = *static_cast<platform::TemplateDialog*>(m.object);
        auto merken = [&meldungen](int knopf) {
            platform::queueResponder([&meldungen, knopf](platform::ModalRequest& b) {
                meldungen << b.text;
                return knopf;
            });
        };
        merken(1);
        f.selectItem(idAsciiSpalte1 + 1, 0); // qc on the depth column
        merken(1);
        f.click(idAsciiLeerzeichen + 2); // ";"
        merken(1);
        merken(1); // "Ja": read anyway
        f.click(idAsciiOk);
        return 0;
    });
    EXPECT_TRUE(TAscii_lesen::zeigen(QStringLiteral("x.txt"), {QStringLiteral("1;2;3")}, w));
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(meldungen.size(), 4);
    EXPECT_EQ(meldungen[2], QStringLiteral("Spaltennummern sind gleich !"));
    EXPECT_TRUE(meldungen[3].startsWith(QStringLiteral("Aktuelle Zeile ist keine gültige Zeile !")));
    EXPECT_EQ(w.cb1, 0);
    EXPECT_EQ(w.cb2, 0);
    EXPECT_EQ(w.trennzeichenspalten, kTrennerSemikolon);
}
