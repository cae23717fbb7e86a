// SEP files as the user meets them through the profile editor, looked at a
// second time: the coordinates and the drilling date a profile gives the
// head, values that do not fit their columns, characters the file's code
// page lacks in a layer, and undo and redo of a file read into a new
// profile.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "tests/sep/sep_testhilfe.h"
#include "tests/sep/sepbedienung.h"
#include "tests/support/buildersteuerung.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <deque>
#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace
{

// ---------------------------------------------------------------------------
// Files in the OEM code page and in fixed columns

QByteArray oem(const QString& s)
{
    QByteArray b;
    for (QChar c : s) {
        switch (c.unicode()) {
        case 0x00E4: b += char(0x84); break; // ä
        case 0x00F6: b += char(0x94); break; // ö
        case 0x00FC: b += char(0x81); break; // ü
        case 0x00DF: b += char(0xE1); break; // ß
        default: b += char(c.unicode() < 128 ? c.unicode() : '?');
        }
    }
    return b;
}

QString kopfzeile(const QString& praefix, int n, const std::vector<std::pair<int, QString>>& felder)
{
    QString s = praefix + QString::number(n).rightJustified(3, QLatin1Char(' '));
    for (const auto& [spalte, wert] : felder) {
        if (s.size() < spalte - 1 + wert.size())
            s = s.leftJustified(spalte - 1 + wert.size(), QLatin1Char(' '));
        s.replace(spalte - 1, wert.size(), wert);
    }
    return n <= 21 ? s.leftJustified(80, QLatin1Char(' ')) : s;
}

/// An IG borehole with coordinates, a drilling date and three layers.
QByteArray suedfeld()
{
    const QString p = QStringLiteral("5824IG0042");
    std::map<int, std::vector<std::pair<int, QString>>> kopf;
    kopf[1] = {{14, QStringLiteral("1")},       {15, QStringLiteral("L")}, {16, QStringLiteral("3512345")},
               {23, QStringLiteral("5798765")}, {30, QStringLiteral("1")}, {31, QStringLiteral("K")},
               {32, QStringLiteral("  12.50")}, {54, QStringLiteral("BK")}};
    kopf[2] = {{15, QStringLiteral("Bohrung Süd 4")}};
    kopf[8] = {{15, QStringLiteral("01032021")}, {24, QStringLiteral("05032021")}};
    kopf[20] = {{15, QStringLiteral("  2.5")}};
    QByteArray b = oem(QStringLiteral("Südfeld")) + "\r\n";
    for (int n = 1; n <= 25; ++n)
        b += oem(kopfzeile(p, n, kopf[n])) + "\r\n";
    b += oem(p + QStringLiteral("1001.20/qh/fS;u2/f/br$")) + "\r\n";
    b += oem(p + QStringLiteral("1013.50/qh/fS;u2/f/br/feu4,wu2$")) + "\r\n";
    b += oem(p + QStringLiteral("1025.00//S///kos5,et$")) + "\r\n";
    return b;
}

void schreiben(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QList<QByteArray> zeilen(const QByteArray& b)
{
    QList<QByteArray> z = b.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QByteArray& s : z)
        if (s.endsWith('\r'))
            s.chop(1);
    return z;
}

/// Columns von..bis (1-based) of a line.
std::string spalten(const QByteArray& z, int von, int bis) { return z.mid(von - 1, bis - von + 1).toStdString(); }

// ---------------------------------------------------------------------------
// Driving the editor

struct Gesehen {
    QStringList meldungen; ///< title + "/" + the text of each box
    QStringList dialoge;
    std::map<QString, QString> felder; ///< label -> edit text, noted on a head page
    QString alles() const { return meldungen.join(QStringLiteral(" || ")) + QStringLiteral(" ## ") + dialoge.join(u'|'); }
};

using sepbedienung::eintrag;
using sepbedienung::istmeldung;
using sepbedienung::knopf;
using sepbedienung::Schritt;

QString ohnezeichen(QString s)
{
    s.remove(QLatin1Char('&'));
    s = s.trimmed();
    if (s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s.trimmed();
}

Schritt datei(const QString& pfad)
{
    return [pfad](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << r.title.toStdString();
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        if (pfad.isEmpty())
            return 0;
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{pfad};
        return 1;
    };
}

/// Notes the edits after the labels `labels` on the head page, then "&OK".
Schritt seiteablesen(QStringList labels, Gesehen* g)
{
    return [labels, g](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << r.title.toStdString();
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 0;
        auto* d = static_cast<platform::TemplateDialog*>(r.object);
        for (const QString& l : labels) {
            bool nach = false;
            for (int id : d->ids()) {
                if (!nach && d->type(id) == platform::DialogControlType::Text && ohnezeichen(d->text(id)) == l)
                    nach = true;
                else if (nach && d->type(id) == platform::DialogControlType::Edit) {
                    g->felder[l] = d->text(id);
                    break;
                }
            }
            EXPECT_TRUE(g->felder.count(l)) << "no edit after " << l.toStdString();
        }
        const int n = septest::steuerung(QStringLiteral("&OK"), true);
        EXPECT_NE(n, 0);
        if (n)
            d->click(100 + n);
        return 0;
    };
}

int meldungbeantworten(platform::ModalRequest& r, QStringList& meldungen)
{
    if (r.kind == platform::ModalKind::MessageBox) {
        meldungen << r.title + QLatin1Char('/') + r.text;
        return 1;
    }
    auto* d = static_cast<platform::TemplateDialog*>(r.object);
    QString text;
    int knopfid = 0;
    for (int id : d->ids()) {
        const auto typ = d->type(id);
        if (typ == platform::DialogControlType::PushButton || typ == platform::DialogControlType::DefaultButton) {
            if (!knopfid)
                knopfid = id;
        } else if (!d->text(id).trimmed().isEmpty())
            text += d->text(id) + QLatin1Char('|');
    }
    meldungen << d->title() + QLatin1Char('/') + text;
    if (knopfid)
        d->click(knopfid);
    else
        d->pressEscape();
    return 0;
}

/// Runs menu command `befehl` with the user's steps; boxes are noted and
/// answered with their first button.
Gesehen bedienen(int befehl, std::vector<Schritt> schritte, Gesehen* g = nullptr)
{
    auto rest = std::make_shared<std::deque<Schritt>>(schritte.begin(), schritte.end());
    auto gesehen = std::make_shared<Gesehen>();
    for (int i = 0; i < 60; ++i)
        platform::queueResponder([rest, gesehen](platform::ModalRequest& r) {
            if (istmeldung(r))
                return meldungbeantworten(r, gesehen->meldungen);
            gesehen->dialoge << r.title;
            if (!rest->empty()) {
                Schritt s = rest->front();
                rest->pop_front();
                return s(r);
            }
            ADD_FAILURE() << "a dialog beyond the steps: " << r.title.toStdString();
            if (r.kind == platform::ModalKind::TemplateDialog) {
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
    EXPECT_TRUE(rest->empty()) << rest->size() << " steps were not reached; shown: " << gesehen->alles().toStdString();
    if (g) {
        g->meldungen = gesehen->meldungen;
        g->dialoge = gesehen->dialoge;
    }
    return *gesehen;
}

/// The profile editor: entry `profil` of its selection (4 a new profile,
/// 5 the first), `schritte` in its menu, then out again.
Gesehen imeditor(int profil, std::vector<Schritt> schritte, Gesehen* g = nullptr)
{
    schritte.insert(schritte.begin(), eintrag(profil));
    schritte.push_back(knopf("fe&rtig"));
    schritte.push_back(eintrag(2)); // "zur &Menüleiste"
    return bedienen(305, std::move(schritte), g);
}

double tagzahl(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

class SepDateiZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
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
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    /// A new profile read from the file of the Südfeld borehole.
    void suedfeldlesen()
    {
        const QString pfad = ordner + QStringLiteral("suedfeld.IG");
        schreiben(pfad, suedfeld());
        datengesichert = true;
        const Gesehen g = imeditor(4, {knopf("&laden"), datei(pfad)});
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
        ASSERT_EQ(anzbohrprofile, 1);
    }
    /// "s&peichern" as IG with its head page: the page's fields named in
    /// `ablesen` are noted in `g`.
    Gesehen igspeichern(int profil, const QString& ziel, const QStringList& ablesen = {})
    {
        Gesehen g;
        datengesichert = true;
        imeditor(profil,
                 {knopf("s&peichern"), knopf("Ingenieurgeologie (&IG)"), seiteablesen(ablesen, &g), datei(ziel)}, &g);
        return g;
    }
    QString ordner;
};

class SepDateiZweitExport : public SepDateiZweit
{
};
class SepDateiZweitLaden : public SepDateiZweit
{
};

} // namespace

// ---------------------------------------------------------------------------
// What the profile gives the head of the file it is written to

TEST_F(SepDateiZweitExport, CoordinatesAndDrillingDateOfTheProfileStandInTheHeadAndOnItsPage)
{
    suedfeldlesen();
    struct Fall {
        double rechts, hoch;
        QDate tag;
        const char* rechtswert; ///< columns 16-22 of line 1
        const char* hochwert;   ///< columns 23-29 of line 1
        const char* bis;        ///< columns 24-31 of line 8
    };
    const Fall faelle[] = {
        {3512345.6, 5798765.4, QDate(2021, 4, 3), "3512346", "5798765", "03042021"},
        {601227.4, 5796713.0, QDate(1999, 12, 31), "0601227", "5796713", "31121999"},
        {3499999.5, 5800000.49, QDate(2000, 2, 29), "3500000", "5800000", "29022000"},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.rechtswert);
        rks& p = *bohrprofile[1];
        p.bimrechtswert = f.rechts;
        p.bimhochwert = f.hoch;
        p.bohrdatum = tagzahl(f.tag) + 0.4;
        const QString ziel = ordner + QStringLiteral("k%1.IG").arg(++i);
        const Gesehen g = igspeichern(5, ziel, {QStringLiteral("Rechtswert"), QStringLiteral("Hochwert")});
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();

        // The page shows the profile's values as they will be written.
        EXPECT_EQ(g.felder.count(QStringLiteral("Rechtswert")) ? g.felder.at(QStringLiteral("Rechtswert")).trimmed().toStdString() : std::string(),
                  f.rechtswert);
        EXPECT_EQ(g.felder.count(QStringLiteral("Hochwert")) ? g.felder.at(QStringLiteral("Hochwert")).trimmed().toStdString() : std::string(),
                  f.hochwert);

        const QList<QByteArray> z = zeilen(inhalt(ziel));
        ASSERT_GE(z.size(), 26);
        EXPECT_EQ(spalten(z[1], 16, 22), f.rechtswert);
        EXPECT_EQ(spalten(z[1], 23, 29), f.hochwert);
        EXPECT_EQ(spalten(z[1], 30, 31), "1K") << "the height system behind them stays in its column";
        EXPECT_EQ(spalten(z[8], 24, 31), f.bis);
        EXPECT_EQ(spalten(z[8], 15, 22), "01032021") << "the start of drilling comes from the file read";

        // Read into a new profile, the head holds them again.
        datengesichert = true;
        imeditor(4, {knopf("&laden"), datei(ziel)});
        const tsepdat& e = *bohrprofile[anzbohrprofile]->sepdat;
        EXPECT_EQ(e.rechtswert.toStdString(), f.rechtswert);
        EXPECT_EQ(e.hochwert.toStdString(), f.hochwert);
        EXPECT_EQ(e.bohrzeitbis.toStdString(), f.bis);
    }
}

// An easting with its zone in front (32 512345, as UTM coordinates are
// written) has eight digits, one more than its seven columns of line 1
// hold. Cut, it would be a wrong coordinate; written whole, it would push
// the northing, the height and everything behind them aside. So it is
// refused with a word before any page or file dialog, like a height that
// does not fit, and no file is written; the same for the northing. Seven
// digits still go through.
TEST_F(SepDateiZweitExport, AnEastingOrNorthingLongerThanItsColumnsIsRefusedWithAWord)
{
    suedfeldlesen();
    struct Fall {
        double rechts, hoch;
        const char* meldung; ///< nullptr: the file is written
    };
    const Fall faelle[] = {
        {32512345.6, 5798765.4, "Fehler/Der Rechtswert passt nicht in die SEP-Datei (höchstens 7 Stellen) !"},
        {3512345.0, 15798765.0, "Fehler/Der Hochwert passt nicht in die SEP-Datei (höchstens 7 Stellen) !"},
        {-1234567.0, 5798765.0, "Fehler/Der Rechtswert passt nicht in die SEP-Datei (höchstens 7 Stellen) !"},
        {9999999.4, 5798765.4, nullptr},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.rechts);
        rks& p = *bohrprofile[1];
        p.bimrechtswert = f.rechts;
        p.bimhochwert = f.hoch;
        const QString ziel = ordner + QStringLiteral("utm%1.IG").arg(++i);
        if (!f.meldung) {
            const Gesehen g = igspeichern(5, ziel);
            EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
            const QList<QByteArray> z = zeilen(inhalt(ziel));
            ASSERT_GE(z.size(), 2);
            EXPECT_EQ(z[1].size(), 80);
            EXPECT_EQ(spalten(z[1], 16, 22), "9999999");
            EXPECT_EQ(spalten(z[1], 23, 29), "5798765");
            EXPECT_EQ(spalten(z[1], 30, 38), "1K  12.50");
            EXPECT_EQ(spalten(z[1], 54, 55), "BK");
            continue;
        }
        datengesichert = true;
        const Gesehen g = imeditor(5, {knopf("s&peichern")});
        ASSERT_EQ(g.meldungen.size(), 1) << g.alles().toStdString();
        EXPECT_TRUE(g.meldungen[0].startsWith(QString::fromUtf8(f.meldung))) << g.meldungen[0].toStdString();
        EXPECT_FALSE(QFile::exists(ziel));
        EXPECT_EQ(bohrprofile[1]->schct, 3) << "the profile keeps its layers";
        EXPECT_EQ(p.bimrechtswert, f.rechts);
    }
}

TEST_F(SepDateiZweitExport, HeightAndGroundwaterDepthThatFitOnlyWithoutDecimalsOrNotAtAll)
{
    suedfeldlesen();
    struct Fall {
        const char* hoehe;
        const char* gw;
        bool passt;
        const char* spalten32bis38;
        const char* spalten15bis19; ///< line 20
    };
    const Fall faelle[] = {
        {"9999.99", "999.9", true, "9999.99", "999.9"},
        {"12345.678", "1234.5", true, "12345.7", " 1235"},
        {"-1234.56", "2.5", true, "-1234.6", "  2.5"},
        {"12345678", "2.5", false, nullptr, nullptr},
        {"12.5", "123456", false, nullptr, nullptr},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.hoehe) + " / " + f.gw);
        rks& p = *bohrprofile[1];
        p.hoehetext = QString::fromUtf8(f.hoehe);
        p.myhoehe = p.hoehetext.toFloat();
        p.gwpnb_str = QString::fromUtf8(f.gw);
        p.gwpnb = p.gwpnb_str.toFloat();
        const QString ziel = ordner + QStringLiteral("h%1.IG").arg(++i);
        if (f.passt) {
            const Gesehen g = igspeichern(5, ziel);
            EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
            const QList<QByteArray> z = zeilen(inhalt(ziel));
            ASSERT_GE(z.size(), 21);
            EXPECT_EQ(spalten(z[1], 32, 38), f.spalten32bis38);
            EXPECT_EQ(spalten(z[20], 15, 19), f.spalten15bis19);
            EXPECT_EQ(z[1].size(), 80);
            EXPECT_EQ(z[20].size(), 80);
            continue;
        }
        // A value that does not fit is reported and no file is written: an
        // old value of the head must not stand in for it.
        datengesichert = true;
        const Gesehen g = imeditor(5, {knopf("s&peichern")});
        ASSERT_EQ(g.meldungen.size(), 1) << g.alles().toStdString();
        EXPECT_TRUE(g.meldungen[0].startsWith(QStringLiteral("Fehler/"))) << g.meldungen[0].toStdString();
        EXPECT_FALSE(QFile::exists(ziel));
        EXPECT_EQ(bohrprofile[1]->schct, 3) << "the profile keeps its layers";
    }
}

TEST_F(SepDateiZweitExport, ALayerWithACharacterTheFilesCodePageLacksStaysWithinItsColumnsAndIsReported)
{
    // The free text of the additions runs over column 80 and holds a "€",
    // which the OEM code page has no place for.
    suedfeldlesen();
    rks& p = *bohrprofile[1];
    const QString text = QStringLiteral("5.00//S///kos5,'Preisschild 12 € je Meter, Rest vom Baufeld Süd',et$");
    p.sepdat->setzesep(text, 3);

    const QString ziel = ordner + QStringLiteral("euro_aus.IG");
    const Gesehen g = igspeichern(5, ziel);
    EXPECT_FALSE(g.meldungen.isEmpty()) << "the lost character was not reported";
    const QList<QByteArray> z = zeilen(inhalt(ziel));
    ASSERT_GE(z.size(), 26 + 4);
    QByteArray schicht;
    for (int n = 26; n < z.size(); ++n) {
        EXPECT_LE(z[n].size(), 80) << n;
        EXPECT_EQ(z[n].left(13), "5824IG0042" + QByteArray::number(100 + n - 26)) << n;
        if (n >= 28)
            schicht += z[n].mid(13);
    }
    EXPECT_EQ(z[28].size(), 80) << "the first line of the long record is filled to column 80";
    EXPECT_EQ(schicht.size(), text.size()) << "one character in the file for each of the text";
    EXPECT_TRUE(schicht.contains(oem(QStringLiteral("Baufeld Süd',et$"))));
}

// ---------------------------------------------------------------------------
// Undo and redo of a file read into a new profile

TEST_F(SepDateiZweitLaden, UndoTakesTheReadProfileAwayAndRedoBringsItBackWhole)
{
    suedfeldlesen();
    const rks& p = *bohrprofile[1];
    EXPECT_FALSE(datengesichert) << "the document shows unsaved data after the read";
    EXPECT_EQ(p.bez.toStdString(), "Bohrung Süd 4");
    ASSERT_EQ(p.schct, 3);

    // Undone, the borehole of the file is gone: no profile, or the empty
    // one the editor had made for it.
    befehlausfuehren(201);
    if (anzbohrprofile == 1) {
        EXPECT_NE(bohrprofile[1]->bez.toStdString(), "Bohrung Süd 4");
        EXPECT_TRUE(bohrprofile[1]->sepdat->getsep(1).isEmpty());
    } else {
        EXPECT_EQ(anzbohrprofile, 0);
    }

    befehlausfuehren(202);
    ASSERT_EQ(anzbohrprofile, 1);
    const rks& q = *bohrprofile[1];
    EXPECT_EQ(q.bez.toStdString(), "Bohrung Süd 4");
    ASSERT_EQ(q.schct, 3);
    EXPECT_EQ(q.sepdat->getsep(2).toStdString(), "3.50/qh/fS;u2/f/br/feu4,wu2$");
    EXPECT_TRUE(q.sepdat->mitsepkurz(3));
    EXPECT_EQ(q.sepdat->comment.toStdString(), "Südfeld");
    EXPECT_EQ(q.sepdat->arnum.toStdString(), "0042");
    EXPECT_EQ(q.sepdat->rechtswert.toStdString(), "3512345");
    EXPECT_EQ(q.sepdat->hoehezuNN.toStdString(), "  12.50");
    EXPECT_EQ(q.sepdat->artderdatei, ig_);
    EXPECT_FLOAT_EQ(q.lage(3).tiefe, 5.0f);

    // A second read of the same file into the restored profile replaces it
    // and one undo returns to the profile as redo left it.
    datengesichert = true;
    const QString pfad = ordner + QStringLiteral("suedfeld.IG");
    QByteArray b = suedfeld();
    b.replace("Bohrung S\x81" "d 4", "Bohrung Nord");
    schreiben(pfad, b);
    imeditor(5, {knopf("&laden"), datei(pfad)});
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez.toStdString(), "Bohrung Nord");
    befehlausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez.toStdString(), "Bohrung Süd 4");
    EXPECT_EQ(bohrprofile[1]->schct, 3);
}
