// A second look at the SEP head data of a borehole: the older forms of the
// head-data block a document may hold (without the identification line of
// the current form, or with the shorter one) and the second line without its
// TAB, read and saved again; the paged HY and BV entry bringing only the
// pages shown to their column widths, back followed by cancel on the first
// page, and entries longer than their columns on the record pages reaching
// the file; the number edits of the one-page types at their widths; and the
// head values confirmed on the pages kept by the document after a cancel.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "sep/sepkopfdialoge.h"
#include "tests/profiles/profil_testhilfe.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

std::string s8(const QString& s) { return s.toStdString(); }
QString u8(const char* s) { return QString::fromUtf8(s); }

// ---------------------------------------------------------------------------
// The pages

/// The edit after the n-th label reading `label`, `weiter` edits further on.
int eingabe(TemplateDialog& d, const QString& label, int n = 1, int weiter = 0)
{
    int l = 0;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text && lesbar(d.text(id)) == lesbar(label) && --n == 0) {
            l = id;
            break;
        }
    EXPECT_NE(l, 0) << "no label " << s8(label) << " in " << s8(d.title());
    if (!l)
        return 0;
    bool nach = false;
    for (int id : d.ids()) {
        if (id == l) {
            nach = true;
            continue;
        }
        if (nach && d.type(id) == DialogControlType::Edit && weiter-- == 0)
            return id;
    }
    ADD_FAILURE() << "no edit after " << s8(label);
    return 0;
}

/// What the edit after `label` shows, without its trailing blanks.
QString zeigt(TemplateDialog& d, const char* label, int n = 1)
{
    QString s = d.text(eingabe(d, u8(label), n));
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

void tippe(TemplateDialog& d, const char* label, const QString& text, int n = 1)
{
    if (const int id = eingabe(d, u8(label), n)) {
        EXPECT_TRUE(d.typeText(id, text)) << label;
    }
}

void druecke(TemplateDialog& d, const char* knopf)
{
    const int id = steuerelement(d, u8(knopf));
    ASSERT_NE(id, 0) << "no button " << knopf << " in " << s8(d.title());
    EXPECT_TRUE(d.click(id)) << knopf;
}

const char* const kIG = "Ingenieurgeologie (&IG)  ";
const char* const kGE = "Allgemeine Geologie (&GE)";
const char* const kSE = "Rohstofferkundung (&SE)  ";
const char* const kHY = "Hydrogeologie (&HY)      ";
const char* const kBV = "Erdölgeologie (&BV)      ";

/// Answers the pages one after the other; their titles are noted.
class Seitenfolge
{
  public:
    void seite(std::function<void(TemplateDialog&)> handeln)
    {
        platform::queueResponder([this, handeln](platform::ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            titel << d.title();
            handeln(d);
            return 0;
        });
    }
    void typ(const char* knopf)
    {
        seite([knopf](TemplateDialog& d) { druecke(d, knopf); });
    }
    void knopf(const char* k)
    {
        seite([k](TemplateDialog& d) { druecke(d, k); });
    }
    QStringList titel;
};

class SepKopfZweitSeiten : public ::testing::Test
{
  protected:
    void SetUp() override { platform::clearResponders(); }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    std::unique_ptr<tsepdat> d = tsepdat::create(250, 253, 1);
    Seitenfolge s;
};

QString titelhy(int n) { return QStringLiteral("Kopfdaten für HY-Bohrung Seite %1").arg(n); }
QString titelbv(int n) { return QStringLiteral("Kopfdaten für BV-Bohrung Seite %1").arg(n); }

} // namespace

// ===========================================================================
// The paged types bring the fields of the pages shown to their widths

TEST_F(SepKopfZweitSeiten, OnlyThePagesShownAreBroughtToTheirWidths)
{
    // Every page pads the fields it shows before the user sees it, and that
    // stays when the page is cancelled; pages confirmed before give back
    // what their edits hold; the fields of pages that were never shown keep
    // their texts.
    using T = QString tsepdat::*;
    struct Wert {
        T feld;
        const char* name;
        const char* danach; ///< nullptr: left as it was; kBestaetigt: as the user left it on OK
    };
    static const char* const kBestaetigt = "";
    struct Fall {
        const char* knopf;
        int okvorher; ///< pages confirmed before the cancelled one
        std::vector<Wert> werte;
    };
    const std::string n40 = s8(QStringLiteral("N").leftJustified(40));
    const std::string o40 = s8(QStringLiteral("O").leftJustified(40));
    const std::string b40 = s8(QStringLiteral("B").leftJustified(40));
    const std::string f40 = s8(QStringLiteral("F").leftJustified(40));
    const std::string a18 = s8(QStringLiteral("A").leftJustified(18));
    const std::string d15 = s8(QStringLiteral("D").leftJustified(15));
    const std::vector<Fall> faelle = {
        {kHY,
         0,
         {{&tsepdat::namederbohrung, "namederbohrung", n40.c_str()},
          {&tsepdat::ortderbohrung, "ortderbohrung", o40.c_str()},
          {&tsepdat::rechtswert, "rechtswert", "0000042"},
          {&tsepdat::hochwert, "hochwert", "0005712"},
          {&tsepdat::hoehezuNN, "hoehezuNN", "    1.5"},
          {&tsepdat::dateihinweise, "dateihinweise", d15.c_str()},
          {&tsepdat::projekt, "projekt", nullptr},
          {&tsepdat::autor, "autor", nullptr},
          {&tsepdat::bohrlochmessungen, "bohrlochmessungen", nullptr},
          {&tsepdat::endteufe, "endteufe", nullptr},
          {&tsepdat::comment, "comment", nullptr},
          {&tsepdat::idoel, "idoel", nullptr}}},
        {kHY,
         2,
         {{&tsepdat::namederbohrung, "namederbohrung", kBestaetigt},
          {&tsepdat::projekt, "projekt", kBestaetigt},
          {&tsepdat::bohrzweck, "bohrzweck", kBestaetigt},
          {&tsepdat::autor, "autor", kBestaetigt},
          {&tsepdat::z08datumderbearbeitung, "z08datumderbearbeitung", kBestaetigt},
          {&tsepdat::esurveyvon, "esurveyvon", "1   "},
          {&tsepdat::bohrlochmessungen, "bohrlochmessungen", b40.c_str()},
          {&tsepdat::endteufe, "endteufe", nullptr},
          {&tsepdat::comment, "comment", nullptr},
          {&tsepdat::z23bearbeiterfirma, "z23bearbeiterfirma", nullptr}}},
        {kBV,
         0,
         {{&tsepdat::namederbohrung, "namederbohrung", n40.c_str()},
          {&tsepdat::idoel, "idoel", "I           "},
          {&tsepdat::messbezpktbez, "messbezpktbez", "M                   "},
          {&tsepdat::hoehempzumgel, "hoehempzumgel", "7      "},
          {&tsepdat::rechtswert, "rechtswert", "0000042"},
          {&tsepdat::hoehezuNN, "hoehezuNN", "    1.5"},
          {&tsepdat::endteufe, "endteufe", nullptr},
          {&tsepdat::dateihinweise, "dateihinweise", nullptr},
          {&tsepdat::z23bearbeiterfirma, "z23bearbeiterfirma", nullptr},
          {&tsepdat::ortderbohrung, "ortderbohrung", nullptr}}},
        {kBV,
         2,
         {{&tsepdat::endteufe, "endteufe", kBestaetigt},
          {&tsepdat::dateihinweise, "dateihinweise", kBestaetigt},
          {&tsepdat::z23bearbeiterfirma, "z23bearbeiterfirma", f40.c_str()},
          {&tsepdat::autor, "autor", a18.c_str()},
          {&tsepdat::projekt, "projekt", nullptr},
          {&tsepdat::ortderbohrung, "ortderbohrung", nullptr},
          {&tsepdat::bohrlochmessungen, "bohrlochmessungen", nullptr}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " cancelled on page " + std::to_string(f.okvorher + 1));
        d = tsepdat::create(250, 253, 1);
        d->namederbohrung = QStringLiteral("N");
        d->ortderbohrung = QStringLiteral("O");
        d->rechtswert = QStringLiteral("42");
        d->hochwert = QStringLiteral("5712");
        d->hoehezuNN = QStringLiteral("1.5");
        d->dateihinweise = QStringLiteral("D");
        d->projekt = QStringLiteral("P");
        d->bohrzweck = QStringLiteral("Zw");
        d->autor = QStringLiteral("A");
        d->z08datumderbearbeitung = QStringLiteral("Z");
        d->bohrlochmessungen = QStringLiteral("B");
        d->endteufe = QStringLiteral("E");
        d->comment = QStringLiteral("K");
        d->idoel = QStringLiteral("I");
        d->messbezpktbez = QStringLiteral("M");
        d->hoehempzumgel = QStringLiteral("7");
        d->z23bearbeiterfirma = QStringLiteral("F");
        d->esurveyvon = QStringLiteral("1");
        QStringList vorher;
        for (const Wert& w : f.werte)
            vorher << (*d).*w.feld;
        s.typ(f.knopf);
        for (int i = 0; i < f.okvorher; ++i)
            s.knopf("&OK");
        s.knopf("&Abbruch");
        EXPECT_FALSE(dateneingabe(*d));
        EXPECT_EQ(s.titel.size(), f.okvorher + 2);
        int i = 0;
        for (const Wert& w : f.werte) {
            const QString alt = vorher.value(i++);
            if (w.danach == kBestaetigt) {
                EXPECT_EQ(s8(((*d).*w.feld).trimmed()), s8(alt)) << w.name << " lost on its confirmed page";
            } else if (w.danach) {
                EXPECT_EQ(s8((*d).*w.feld), w.danach) << w.name << " was not brought to its width";
            } else {
                EXPECT_EQ(s8((*d).*w.feld), s8(alt)) << w.name << " changed, its page was not shown";
            }
        }
        s.titel.clear();
    }
}

// ===========================================================================
// Back and cancel

TEST_F(SepKopfZweitSeiten, BackToTheFirstPageAndCancelThereKeepsWhatBackTook)
{
    // HY: page 2 typed and left with back; the first page shows its own
    // values, its typing is cancelled; what back took from page 2 stays.
    d->projekt = QStringLiteral("Altes Projekt");
    d->namederbohrung = QStringLiteral("Alter Name");
    s.typ(kHY);
    s.seite([](TemplateDialog& w) {
        tippe(w, "Name der Bohrung", QStringLiteral("Name Seite eins"));
        druecke(w, "&OK");
    });
    s.seite([](TemplateDialog& w) {
        tippe(w, "Projekt", QStringLiteral("Projekt von Seite zwei"));
        tippe(w, "Bohrzeit von", QStringLiteral("010203"));
        druecke(w, "&zurück");
    });
    s.seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Name der Bohrung")), "Name Seite eins");
        tippe(w, "Name der Bohrung", QStringLiteral("verworfen"));
        druecke(w, "&Abbruch");
    });
    EXPECT_FALSE(dateneingabe(*d));
    EXPECT_EQ(s.titel, (QStringList{QStringLiteral("SEP-Datei"), titelhy(1), titelhy(2), titelhy(1)}));
    EXPECT_EQ(s8(d->namederbohrung.trimmed()), "Name Seite eins");
    EXPECT_EQ(s8(d->projekt.trimmed()), "Projekt von Seite zwei");
    EXPECT_EQ(s8(d->bohrzeitvon.trimmed()), "010203");
    EXPECT_EQ(d->artderdatei, hy_);

    // BV: from page 3 back twice to page 1, then forward again; each page
    // shows what was typed before it was left with back, and the run ends
    // with OK.
    s.titel.clear();
    s.typ(kBV);
    s.seite([](TemplateDialog& w) {
        tippe(w, "IDOel", QStringLiteral("ID-1"));
        druecke(w, "&OK");
    });
    s.seite([](TemplateDialog& w) {
        tippe(w, "Gemeindekennzahl", QStringLiteral("05315000"));
        druecke(w, "&OK");
    });
    s.seite([](TemplateDialog& w) {
        tippe(w, "Bearbeiter Firma", QStringLiteral("Firma drei"));
        tippe(w, "Datum", QStringLiteral("240101"), 2);
        druecke(w, "&zurück");
    });
    s.seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Gemeindekennzahl")), "05315000");
        tippe(w, "Azimut", QStringLiteral("270"));
        druecke(w, "&zurück");
    });
    s.seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "IDOel")), "ID-1");
        druecke(w, "&OK");
    });
    s.seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Azimut")), "270");
        druecke(w, "&OK");
    });
    s.seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Bearbeiter Firma")), "Firma drei");
        EXPECT_EQ(s8(zeigt(w, "Datum", 2)), "240101");
        druecke(w, "&OK");
    });
    EXPECT_TRUE(dateneingabe(*d));
    EXPECT_EQ(s.titel, (QStringList{QStringLiteral("SEP-Datei"), titelbv(1), titelbv(2), titelbv(3), titelbv(2),
                                    titelbv(1), titelbv(2), titelbv(3)}));
    EXPECT_EQ(s8(d->idoel.trimmed()), "ID-1");
    EXPECT_EQ(s8(d->gemeindekennzahl.trimmed()), "05315000");
    EXPECT_EQ(s8(d->azimut.trimmed()), "270");
    EXPECT_EQ(s8(d->z23bearbeiterfirma.trimmed()), "Firma drei");
    EXPECT_EQ(s8(d->datumbearbeitung1.trimmed()), "240101");
}

// ===========================================================================
// Widths

// The number fields of the one-page types keep no more than their width of
// seven characters, as the text fields do: an easting of eight digits whole
// would push every later field of head line 1 aside in the SEP file.
TEST_F(SepKopfZweitSeiten, NumberEditsOfTheOnePageTypesTakeNoMoreThanTheirWidth)
{
    struct Fall {
        const char* knopf;
        const char* label;
        const char* getippt;
        QString tsepdat::*feld;
        const char* gespeichert; ///< trimmed
    };
    const Fall faelle[] = {
        {kGE, "Rechtswert", "35123456", &tsepdat::rechtswert, "3512345"},
        {kIG, "Hochwert", "57123459", &tsepdat::hochwert, "5712345"},
        {kSE, "Höhe", "-1234.567", &tsepdat::hoehezuNN, "-1234.5"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + f.label + " " + f.getippt);
        s.typ(f.knopf);
        s.seite([&f](TemplateDialog& w) {
            tippe(w, f.label, u8(f.getippt));
            druecke(w, "&OK");
        });
        EXPECT_TRUE(dateneingabe(*d));
        EXPECT_EQ(s8(((*d).*f.feld).trimmed()), f.gespeichert);
    }
}

TEST_F(SepKopfZweitSeiten, GroundwaterDepthIsCutToItsWidthBeforeItsCommaBecomesAPoint)
{
    s.typ(kGE);
    s.seite([](TemplateDialog& w) {
        tippe(w, "GW-Flurabstand", QStringLiteral("12,755"));
        EXPECT_EQ(s8(zeigt(w, "GW-Flurabstand")), "12,75");
        druecke(w, "&OK");
    });
    EXPECT_TRUE(dateneingabe(*d));
    EXPECT_EQ(s8(d->gwflur), "12.75");
    s.typ(kGE);
    s.seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "GW-Flurabstand")), "12.75");
        druecke(w, "&Abbruch");
    });
    EXPECT_FALSE(dateneingabe(*d));
}

namespace
{

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << s8(pfad);
    return f.readAll();
}

/// The lines of a SEP file (code page 850) without their line ends.
QStringList oemzeilen(const QByteArray& b)
{
    QStringDecoder dec("IBM850");
    QString t = dec.isValid() ? dec.decode(b) : QString::fromLatin1(b);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList z = t.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

void dateiwaehlen(const QString& name)
{
    platform::queueResponder([name](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = QStringList{name};
        return 1;
    });
}

} // namespace

TEST_F(SepKopfZweitSeiten, LongEntriesOnTheRecordPagesAreCutToTheirColumns)
{
    // The record pages take what their edits take; the next opening of the
    // page shows the entry cut to its column, and the file holds that much
    // of it in its columns, every head line in its 80 columns.
    const QString name = QStringLiteral("Brunnen am Nordhang ") + QString(45, QLatin1Char('n'));
    const QString projekt = QStringLiteral("Projekt Grundwasser ") + QString(45, QLatin1Char('p'));
    s.typ(kHY);
    s.seite([&name](TemplateDialog& w) {
        tippe(w, "Name der Bohrung", name);
        druecke(w, "&OK");
    });
    s.seite([&projekt](TemplateDialog& w) {
        tippe(w, "Projekt", projekt);
        druecke(w, "&OK");
    });
    for (int i = 0; i < 4; ++i)
        s.knopf("&OK");
    EXPECT_TRUE(dateneingabe(*d));
    EXPECT_TRUE(d->namederbohrung.startsWith(name.left(40))) << s8(d->namederbohrung);

    // The next opening of the first page shows the name cut to 40.
    s.typ(kHY);
    s.seite([&name](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Name der Bohrung")), s8(name.left(40)));
        druecke(w, "&Abbruch");
    });
    EXPECT_FALSE(dateneingabe(*d));
    EXPECT_EQ(s8(d->namederbohrung), s8(name.left(40)));

    // Exported and read back.
    const QString ordner = platform::newTestFolder();
    const QString datei = ordner + QStringLiteral("/lang.HY");
    s.typ(kHY);
    for (int i = 0; i < 6; ++i)
        s.knopf("&OK");
    dateiwaehlen(datei);
    ASSERT_TRUE(sepexportieren(*d, ordner + QStringLiteral("/lang.kzq"), {QStringLiteral("2.00/qh/S$")}));
    const QStringList z = oemzeilen(inhalt(datei));
    ASSERT_GE(z.size(), 27);
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(s8(z[n].mid(4, 2)), "HY");
        EXPECT_EQ(s8(z[n].mid(10, 3)), s8(QString::number(n).rightJustified(3)));
        if (n <= 21) {
            EXPECT_EQ(z[n].size(), 80) << s8(z[n]);
        } else {
            EXPECT_LE(z[n].size(), 80) << s8(z[n]);
        }
    }
    auto b = tsepdat::create(250, 253, 1);
    dateiwaehlen(datei);
    ASSERT_TRUE(sepimportieren(*b));
    EXPECT_EQ(b->artderdatei, hy_);
    EXPECT_EQ(s8(b->namederbohrung.trimmed()), s8(name.left(40)));
    EXPECT_EQ(s8(b->projekt.trimmed()), s8(projekt.left(40)));
    EXPECT_EQ(b->getanzahl(), 1);
    EXPECT_EQ(s8(b->getsep(1)), "2.00/qh/S$");
}

// ===========================================================================
// The document: older block forms and the head values kept after an edit

namespace
{

/// The 121 head values, characters as one-character texts.
QStringList kopfwerte(const tsepdat& d)
{
    QStringList s;
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte())
        s << (w.text ? d.*w.text : QString(d.*w.zeichen));
    return s;
}

/// Every head value a text of its own that tells it apart: "W<nr>" for
/// texts, letters for characters; the map sheet a mark to find the block.
void kopffuellen(tsepdat& d, const QString& zusatz)
{
    int k = 0;
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte()) {
        ++k;
        if (w.text)
            d.*w.text = QStringLiteral("W%1%2").arg(k).arg(zusatz);
        else
            d.*w.zeichen = QLatin1Char(char('B' + k % 24));
    }
    d.tk = QStringLiteral("Marke TK") + zusatz;
}

QList<QByteArray> dokzeilen(const QByteArray& b, QByteArray& nl)
{
    nl = b.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QList<QByteArray> z = b.split('\n');
    for (QByteArray& s : z)
        if (s.endsWith('\r'))
            s.chop(1);
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

bool hatmeldung(const Protokoll& p)
{
    for (const Gezeigt& g : p)
        if (g.art != platform::ModalKind::FileDialog)
            return true;
    return false;
}

class SepKopfZweitDokument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        ordner = platform::newTestFolder() + QLatin1Char('/');
        datengesichert = true;
    }
    void TearDown() override
    {
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    /// Profile nr with four layers, their SEP lines and flags.
    rks& profil(int nr)
    {
        if (!bohrprofile[nr])
            erzeugerks(nr);
        rks& p = *bohrprofile[nr];
        profiltest::fuellen(p, nr, 4);
        for (int i = 1; i <= 4; ++i) {
            p.sepdat->setzesep(QStringLiteral("Profil %1 Zeile %2$").arg(nr).arg(i), i);
            p.sepdat->setzemitsepkurz(i, i % 2 ? 6 : 5);
        }
        anzbohrprofile = std::max(anzbohrprofile, nr);
        return p;
    }
    void pruefeschichten(int nr)
    {
        SCOPED_TRACE(nr);
        ASSERT_TRUE(bohrprofile[nr]);
        const tsepdat& e = *bohrprofile[nr]->sepdat;
        EXPECT_EQ(bohrprofile[nr]->schct, 4);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(s8(e.getsep(i)), s8(QStringLiteral("Profil %1 Zeile %2$").arg(nr).arg(i)));
            EXPECT_EQ(e.holemitsep(i), i % 2 ? 6 : 5) << i;
        }
    }
    Protokoll speichern(const QString& pfad)
    {
        auto g = std::make_shared<Protokoll>();
        for (int i = 0; i < 3; ++i)
            platform::queueResponder([g, pfad](platform::ModalRequest& r) {
                Gezeigt z;
                z.art = r.kind;
                z.titel = r.title;
                z.text = r.text;
                g->push_back(z);
                if (r.kind == platform::ModalKind::FileDialog) {
                    static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{pfad};
                    return 1;
                }
                if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                    static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
                return 1;
            });
        befehlausfuehren(kSpeichernunter);
        platform::clearResponders();
        EXPECT_TRUE(QFile::exists(pfad)) << verlauf(*g);
        return *g;
    }
    Protokoll oeffnen(const QString& pfad)
    {
        datengesichert = true;
        const Protokoll g = befehlbeantwortet(kOeffnen, pfad, 4);
        platform::clearResponders();
        return g;
    }
    QString ordner;
};

} // namespace

TEST_F(SepKopfZweitDokument, OlderBlockFormsAreReadWithTheirDefaultsAndSavedInTheCurrentForm)
{
    kopffuellen(*profil(1).sepdat, QString());
    kopffuellen(*profil(2).sepdat, QStringLiteral(" zwei"));
    const QStringList eins = kopfwerte(*bohrprofile[1]->sepdat);
    const QStringList zwei = kopfwerte(*bohrprofile[2]->sepdat);
    const QString original = ordner + QStringLiteral("original.kzq");
    ASSERT_FALSE(hatmeldung(speichern(original)));
    QByteArray nl;
    const QList<QByteArray> z = dokzeilen(lies(original), nl);
    const qsizetype k = z.indexOf(QByteArray("Marke TK"));
    ASSERT_GE(k, 0);
    ASSERT_TRUE(z[k + 24].startsWith("SEP V. 2 ")) << z[k + 24].toStdString();
    ASSERT_EQ(z[k + 25], QByteArray("W26"));
    ASSERT_EQ(z[k + 120], QByteArray("W121"));
    ASSERT_TRUE(z[k + 121].isEmpty() && z[k + 122].isEmpty() && z[k + 123].isEmpty());

    // What the fields of lines 27 to 121 hold before a block sets them.
    using T = QString tsepdat::*;
    const std::vector<std::pair<T, QString>> vorgaben = {
        {&tsepdat::abisz, QString()},
        {&tsepdat::lfdnr, QStringLiteral("0")},
        {&tsepdat::gwflur, QStringLiteral("0.0")},
        {&tsepdat::nummerdertk5, QStringLiteral("0")},
        {&tsepdat::archivnr, QStringLiteral("0")},
        {&tsepdat::endteufe, QStringLiteral("10")},
        {&tsepdat::enddurchmesser, QStringLiteral("100")},
        {&tsepdat::anzahlstufen, QStringLiteral("0")},
        {&tsepdat::messbezpktbez, QStringLiteral(" ")},
    };
    using C = QChar tsepdat::*;
    const std::vector<C> nullzeichen = {&tsepdat::ausbau,     &tsepdat::mfachkies1,  &tsepdat::mfachkies2,
                                        &tsepdat::mfachkies3, &tsepdat::pumpversuch, &tsepdat::wasseranalyse};
    /// Head value v (1-based) as a block of the given form leaves it.
    auto erwartet = [&](int v, int ab, const QStringList& geschrieben, const QString& zeile25) {
        const tsepdat::Kopfwert& w = tsepdat::kopfwerte()[size_t(v - 1)];
        if (v < ab)
            return geschrieben[v - 1];
        if (v == 26 && !zeile25.isNull())
            return zeile25;
        if (w.zeichen)
            return std::find(nullzeichen.begin(), nullzeichen.end(), w.zeichen) != nullzeichen.end()
                       ? QStringLiteral("0")
                       : QString();
        const auto it = std::find_if(vorgaben.begin(), vorgaben.end(),
                                     [&w](const std::pair<T, QString>& x) { return x.first == w.text; });
        return it != vorgaben.end() ? it->second : QString();
    };

    struct Fall {
        const char* name;
        QList<QByteArray> zeilen;
        int ab;          ///< the first head value of lines 26-121 the block carries no more
        QString zeile25; ///< what line 25 gives the interpretation's name (version 0)
    };
    QByteArray kennung1 = z[k + 24].mid(9); // the same line without "SEP V. 2 "
    QList<QByteArray> v1 = z;
    v1[k + 24] = kennung1;
    v1.remove(k + 31, 90);
    QList<QByteArray> v0 = z;
    v0[k + 24] = "Meier 1987";
    v0.remove(k + 25, 99);
    const Fall faelle[] = {
        {"version 1", v1, 32, QString()},
        {"version 0", v0, 26, QStringLiteral("Meier 1987")},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner + QStringLiteral("alt%1.kzq").arg(++i);
        schreibe(pfad, f.zeilen.join(nl) + nl);
        Protokoll g = oeffnen(pfad);
        EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
        ASSERT_EQ(anzbohrprofile, 2);
        const QStringList gelesen = kopfwerte(*bohrprofile[1]->sepdat);
        for (int v = 1; v <= kSepKopfwerte; ++v) {
            if (tsepdat::kopfwerte()[size_t(v - 1)].text == &tsepdat::z08datumderbearbeitung)
                continue; // keeps what the new profile held
            EXPECT_EQ(s8(gelesen[v - 1]), s8(erwartet(v, f.ab, eins, f.zeile25))) << "head value " << v;
        }
        pruefeschichten(1);
        // The block ends where its form says: the next profile is whole.
        EXPECT_EQ(kopfwerte(*bohrprofile[2]->sepdat), zwei);
        pruefeschichten(2);

        // Saved again, the block has the current form with these values.
        const QString neu = ordner + QStringLiteral("neu%1.kzq").arg(i);
        ASSERT_FALSE(hatmeldung(speichern(neu)));
        const QList<QByteArray> n = dokzeilen(lies(neu), nl);
        const qsizetype m = n.indexOf(QByteArray("Marke TK"));
        ASSERT_GE(m, 0);
        EXPECT_EQ(n[m + 24], z[k + 24]) << "the identification line of the current form";
        g = oeffnen(neu);
        EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
        ASSERT_EQ(anzbohrprofile, 2);
        EXPECT_EQ(kopfwerte(*bohrprofile[1]->sepdat), gelesen);
        EXPECT_EQ(kopfwerte(*bohrprofile[2]->sepdat), zwei);
        pruefeschichten(1);
    }
}

TEST_F(SepKopfZweitDokument, SecondLineWithoutATabSetsOnlyTheArchiveNumber)
{
    kopffuellen(*profil(1).sepdat, QString());
    const QStringList eins = kopfwerte(*bohrprofile[1]->sepdat);
    const QString original = ordner + QStringLiteral("original.kzq");
    ASSERT_FALSE(hatmeldung(speichern(original)));
    QByteArray nl;
    const QList<QByteArray> z = dokzeilen(lies(original), nl);
    const qsizetype k = z.indexOf(QByteArray("Marke TK"));
    ASSERT_GE(k, 0);
    ASSERT_EQ(z[k + 1], QByteArray("W2\tW3\t"));

    // The project a profile has before any block sets it.
    erzeugerks(2);
    const QString leer = bohrprofile[2]->sepdat->projekt;

    struct Fall {
        QByteArray zeile2;
        const char* arnum;
        QString projekt;
    };
    const Fall faelle[] = {
        {"0042", "0042", leer},
        {"Archiv 7 mit Blanks", "Archiv 7 mit Blanks", leer},
        {"", "", leer},
        {"\tLos 3\t", "", QStringLiteral("Los 3")},
        {"0042\t", "0042", QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile2.toStdString());
        QList<QByteArray> l = z;
        l[k + 1] = f.zeile2;
        const QString pfad = ordner + QStringLiteral("zeile2.kzq");
        schreibe(pfad, l.join(nl) + nl);
        const Protokoll g = oeffnen(pfad);
        EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
        ASSERT_EQ(anzbohrprofile, 1);
        const tsepdat& e = *bohrprofile[1]->sepdat;
        EXPECT_EQ(s8(e.arnum), f.arnum);
        EXPECT_EQ(s8(e.projekt), s8(f.projekt));
        const QStringList gelesen = kopfwerte(e);
        for (int v = 4; v <= kSepKopfwerte; ++v)
            EXPECT_EQ(s8(gelesen[v - 1]), s8(eins[v - 1])) << "head value " << v;
        pruefeschichten(1);
    }
}

TEST_F(SepKopfZweitDokument, ValuesConfirmedOnThePagesBeforeACancelAreKeptByTheDocument)
{
    // The HY entry confirmed up to page 3 and cancelled on page 4: the
    // document saved and read again holds the confirmed values, and page 4
    // only the widths it gave its fields before it was shown.
    rks& p = profil(1);
    tsepdat& d = *p.sepdat;
    d.endteufe = QStringLiteral("12");
    d.bohrverfahren = QStringLiteral("Altes Verfahren");
    Seitenfolge s;
    s.typ(kHY);
    s.seite([](TemplateDialog& w) {
        tippe(w, "Name der Bohrung", QStringLiteral("Brunnen Süd"));
        tippe(w, "Höhe zu NN", QStringLiteral("0"));
        tippe(w, "Koord.-findung", QStringLiteral("A"));
        druecke(w, "&OK");
    });
    s.seite([](TemplateDialog& w) {
        tippe(w, "Zust. Hydrogeologe", QStringLiteral("Dr. Quell"));
        druecke(w, "&OK");
    });
    s.seite([](TemplateDialog& w) {
        tippe(w, "bis", QStringLiteral("35"), 4);
        druecke(w, "&OK");
    });
    s.seite([](TemplateDialog& w) {
        tippe(w, "Bohrverfahren", QStringLiteral("verworfen"));
        tippe(w, "Endteufe", QStringLiteral("99"));
        druecke(w, "&Abbruch");
    });
    EXPECT_FALSE(dateneingabe(d));
    EXPECT_EQ(platform::pendingResponders(), 0);
    const QStringList vorher = kopfwerte(d);

    const QString pfad = ordner + QStringLiteral("hy.kzq");
    ASSERT_FALSE(hatmeldung(speichern(pfad)));
    const Protokoll g = oeffnen(pfad);
    EXPECT_FALSE(hatmeldung(g)) << verlauf(g);
    ASSERT_EQ(anzbohrprofile, 1);
    const tsepdat& e = *bohrprofile[1]->sepdat;
    EXPECT_EQ(kopfwerte(e), vorher);
    EXPECT_EQ(s8(e.namederbohrung.trimmed()), "Brunnen Süd");
    EXPECT_EQ(s8(e.hoehezuNN), "-0");
    EXPECT_EQ(e.koordfindung, QLatin1Char('A'));
    EXPECT_EQ(s8(e.autor.trimmed()), "Dr. Quell");
    EXPECT_EQ(s8(e.kallogbis.trimmed()), "35");
    EXPECT_EQ(s8(e.bohrverfahren), s8(QStringLiteral("Altes Verfahren").leftJustified(40)));
    EXPECT_EQ(s8(e.endteufe), "12   ");
    pruefeschichten(1);
}
