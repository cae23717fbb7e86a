// "Hinzuladen" of a document that holds every kind of object to one that
// holds them too: what comes after the open document's own records, what is
// refused at each limit (and that the rest of the file still arrives), what
// undo and redo give back, and that the combined document survives a save
// and a fresh open. The documents are made by the program itself from the
// demo, their records renamed so that each can be traced to its file.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/kopfeditor.h"
#include "cpt/drucksondierung.h"
#include "dialogs/diajobu.h"
#include "legends/tabelle.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "sheet/schichtpolygone.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// What the document holds, record by record, as marks that tell the
/// records apart (name and a few values each), and the drawing's size.
struct Inventar {
    QStringList profile, sondierungen, pegel, cpts, tabellen, polygone;
    int zeichnung = 0;

    static Inventar jetzt()
    {
        Inventar v;
        for (int n = 1; n <= anzbohrprofile; ++n) {
            const rks& p = *bohrprofile[n];
            v.profile << QStringLiteral("%1|%2|%3").arg(p.bez).arg(p.schct).arg(double(p.xpos));
        }
        for (int n = 1; n <= anzrammsondierungen; ++n) {
            const lrs& q = *rammsondierungen[n];
            v.sondierungen << QStringLiteral("%1|%2").arg(q.bezz).arg(double(q.xpos));
        }
        for (int n = 1; n <= anzmehrfachpegel; ++n) {
            const tpegel& g = *mehrfachpegel[size_t(n)];
            v.pegel << QStringLiteral("%1|%2").arg(g.bez, g.hoehetext);
        }
        for (int n = 1; drucksondierung && n <= drucksondierung->cptct; ++n)
            if (const cpt* c = drucksondierung->slot(n))
                v.cpts << QStringLiteral("%1|%2|%3").arg(c->bez).arg(c->anzwerte).arg(c->hoehetext);
        for (int n = 1; n <= handletab->anztabellen; ++n) {
            const ttabelle& t = handletab->tabelle(n);
            v.tabellen << QStringLiteral("%1|%2|%3").arg(t.myname).arg(t.anzzeilen).arg(t.anzspalten);
        }
        for (int n = 1; n <= schichtpolygone->getanzschichtpolygone(); ++n) {
            const rschichtpolygon& p = schichtpolygone->polygon(n);
            v.polygone << QStringLiteral("%1|%2|%3").arg(p.txt1).arg(p.anzpkte).arg(p.bodart[1]);
        }
        v.zeichnung = mincad ? int(mincad->CObjektliste.count()) : 0;
        return v;
    }
};

enum class Art { Profile, Sondierungen, Pegel, Cpts, Tabellen, Polygone };

const char* artname(Art a)
{
    switch (a) {
    case Art::Profile:
        return "profiles";
    case Art::Sondierungen:
        return "probings";
    case Art::Pegel:
        return "gauges";
    case Art::Cpts:
        return "CPTs";
    case Art::Tabellen:
        return "tables";
    case Art::Polygone:
        return "layer polygons";
    }
    return "";
}

QStringList& liste(Inventar& v, Art a)
{
    switch (a) {
    case Art::Profile:
        return v.profile;
    case Art::Sondierungen:
        return v.sondierungen;
    case Art::Pegel:
        return v.pegel;
    case Art::Cpts:
        return v.cpts;
    case Art::Tabellen:
        return v.tabellen;
    case Art::Polygone:
        return v.polygone;
    }
    return v.profile;
}

constexpr Art kArten[] = {Art::Profile, Art::Sondierungen, Art::Pegel, Art::Cpts, Art::Tabellen, Art::Polygone};

/// How many records of each kind a generated document holds.
struct Anzahlen {
    int profile = 3, sondierungen = 3, pegel = 3, cpts = 3, tabellen = 3, polygone = 3;
    int& von(Art a)
    {
        switch (a) {
        case Art::Profile:
            return profile;
        case Art::Sondierungen:
            return sondierungen;
        case Art::Pegel:
            return pegel;
        case Art::Cpts:
            return cpts;
        case Art::Tabellen:
            return tabellen;
        case Art::Polygone:
            return polygone;
        }
        return profile;
    }
};

/// Turns the document the program holds (the demo) into one with the given
/// numbers of each kind, every record named `zeichen` and its number, so
/// that records of different files never look alike.
void formen(const QString& zeichen, Anzahlen n, quint64 saat)
{
    korpus::Zufall z(saat);
    const int demopegel = anzmehrfachpegel;
    korpus::profile(z, false);
    anzbohrprofile = n.profile;
    for (int i = 1; i <= n.profile; ++i)
        bohrprofile[i]->bez = QStringLiteral("%1 BK %2").arg(zeichen).arg(i);
    korpus::sondierungen(z, false);
    anzrammsondierungen = n.sondierungen;
    for (int i = 1; i <= n.sondierungen; ++i)
        rammsondierungen[i]->bezz = QStringLiteral("%1 DPH %2").arg(zeichen).arg(i);
    for (int i = 1; i <= n.pegel; ++i) {
        tpegel& g = *mehrfachpegel[size_t(i)];
        if (i > demopegel && demopegel > 0)
            pegelkopieren(g, *mehrfachpegel[1]);
        g.bez = QStringLiteral("%1 GWM %2").arg(zeichen).arg(i);
        g.hoehetext = QStringLiteral("%1.50").arg(100 + i);
        g.hoehe = float(100.5 + i);
        g.xpos = float(10 + 3 * i);
    }
    anzmehrfachpegel = n.pegel;
    korpus::cpts(z, 30, false);
    drucksondierung->cptct = n.cpts;
    for (int i = 1; i <= n.cpts; ++i)
        drucksondierung->slot(i)->bez = QStringLiteral("%1 CPT %2").arg(zeichen).arg(i);
    korpus::tabellen(z);
    handletab->anztabellen = n.tabellen;
    for (int i = 1; i <= n.tabellen; ++i)
        handletab->tabelle(i).myname = QStringLiteral("%1 Tabelle %2").arg(zeichen).arg(i);
    korpus::polygone(z, false, false);
    schichtpolygone->setzeanzahl(n.polygone);
    for (int i = 1; i <= n.polygone; ++i)
        schichtpolygone->polygon(i).txt1 = QStringLiteral("%1 Polygon %2").arg(zeichen).arg(i);
}

class AnhangPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        const QString demo = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, demo));
        QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner);
        programmstarten({demo});
        ASSERT_FALSE(keindokument);
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    /// Sends command `id` and answers up to 12 boxes and dialogs that come
    /// up (see befehlbeantwortet). Returns what was shown.
    static Protokoll befehl(int id, const QString& wahl = {})
    {
        return befehlbeantwortet(id, wahl, 12);
    }

    static bool zeigt(const Protokoll& p, const QString& text)
    {
        for (const Gezeigt& g : p)
            if (g.art != platform::ModalKind::FileDialog && g.enthaelt(text))
                return true;
        return false;
    }

    /// A document file made from the demo with `n` records of each kind
    /// named `zeichen`; the open document is left as it was.
    QString dateiaus(const QString& name, const QString& zeichen, Anzahlen n, quint64 saat)
    {
        const QByteArray vorher = dokumentbytes();
        const QString offen = dokumentname;
        EXPECT_EQ(dokumentauslesen(korpus::demobytes(), QStringLiteral("demo.kzq"), false).ausgang,
                  Leseausgang::Gelesen);
        formen(zeichen, n, saat);
        const QString pfad = ordner + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dokumentbytes());
        f.close();
        EXPECT_EQ(dokumentauslesen(vorher, offen, false).ausgang, Leseausgang::Gelesen);
        EXPECT_TRUE(gleich(dokumentbytes(), vorher));
        return pfad;
    }

    /// Makes the open document one of `n` records of each kind named
    /// `zeichen` and saves it as `name`, so that it is named, saved and has
    /// no undo steps.
    QString offenesdokument(const QString& name, const QString& zeichen, Anzahlen n, quint64 saat)
    {
        formen(zeichen, n, saat);
        const QString pfad = ordner + name;
        const Protokoll p = befehl(kSpeichernunter, pfad);
        EXPECT_EQ(dokumentname, pfad) << verlauf(p);
        EXPECT_TRUE(allesgesichert());
        return pfad;
    }

    /// The texts of the "Maximalwerte" box.
    static QStringList maximalwerte()
    {
        QStringList texte;
        platform::queueResponder([&](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            int ok = 0;
            for (int i = 1; i <= mydiajobu->getanza(); ++i) {
                const auto& c = mydiajobu->control(i);
                if (c.art == 1)
                    texte << c.stri;
                if (c.art == 8)
                    ok = 100 + i;
            }
            if (ok)
                d.click(ok);
            else
                d.pressEscape();
            return 0;
        });
        hclientfenster->sendCommand(kMaximalwerte);
        return texte;
    }

    QString ordner;
};

QStringList erste(const QStringList& l, qsizetype n)
{
    return l.mid(0, n);
}

// --- Every kind within the limits --------------------------------------------------------

TEST_F(AnhangPruefung, EveryKindOfTheFileFollowsTheOpenDocumentsOwnRecordsInItsOrder)
{
    Anzahlen an, bn;
    an.profile = 4, an.sondierungen = 5, an.pegel = 2, an.cpts = 4, an.tabellen = 2, an.polygone = 6;
    bn.profile = 3, bn.sondierungen = 2, bn.pegel = 3, bn.cpts = 5, bn.tabellen = 4, bn.polygone = 2;
    const QString b = dateiaus(QStringLiteral("b.kzq"), QStringLiteral("B"), bn, 2);
    const QByteArray bbytes = lies(b);
    ASSERT_EQ(dokumentauslesen(bbytes, b, false).ausgang, Leseausgang::Gelesen);
    Inventar bi = Inventar::jetzt();
    const QString a = offenesdokument(QStringLiteral("a.kzq"), QStringLiteral("A"), an, 1);
    const QByteArray abytes = lies(a);
    Inventar ai = Inventar::jetzt();
    ASSERT_GT(ai.zeichnung, 0);
    ASSERT_GT(bi.zeichnung, 0);
    for (Art k : kArten) {
        ASSERT_EQ(liste(ai, k).size(), an.von(k)) << artname(k);
        ASSERT_EQ(liste(bi, k).size(), bn.von(k)) << artname(k);
    }

    const Protokoll p = befehl(kHinzuladen, b);
    EXPECT_FALSE(zeigt(p, QStringLiteral("Zu viele"))) << verlauf(p);
    EXPECT_FALSE(zeigt(p, QStringLiteral("Fehler"))) << verlauf(p);
    Inventar nach = Inventar::jetzt();
    for (Art k : kArten) {
        SCOPED_TRACE(artname(k));
        Inventar ac = ai, bc = bi;
        EXPECT_EQ(liste(nach, k), liste(ac, k) + liste(bc, k));
    }
    EXPECT_EQ(nach.zeichnung, ai.zeichnung + bi.zeichnung) << "the drawing of the file is added to the open one";
    EXPECT_EQ(dokumentname, a) << "appending keeps the document's name";
    EXPECT_TRUE(gleich(lies(a), abytes));
    EXPECT_TRUE(gleich(lies(b), bbytes));

    // Saved and opened again, the combined document is the same.
    const QByteArray zusammen = dokumentstand();
    befehl(kSpeichern);
    EXPECT_TRUE(gleich(lies(a), zusammen)) << "\"Speichern\" writes what is open, under its own name";
    EXPECT_TRUE(gleich(lies(b), bbytes));
    befehl(kNeu);
    EXPECT_EQ(anzbohrprofile, 0);
    const Protokoll o = befehl(kOeffnen, a);
    EXPECT_EQ(dokumentname, a) << verlauf(o);
    EXPECT_TRUE(gleich(dokumentstand(), zusammen));
    nach = Inventar::jetzt();
    for (Art k : kArten) {
        SCOPED_TRACE(artname(k));
        Inventar ac = ai, bc = bi;
        EXPECT_EQ(liste(nach, k), liste(ac, k) + liste(bc, k));
    }
}

TEST_F(AnhangPruefung, AppendingToANewDocumentNumbersTheRecordsFromOne)
{
    Anzahlen bn;
    bn.profile = 5, bn.pegel = 4, bn.cpts = 2, bn.tabellen = 3, bn.polygone = 7;
    const QString b = dateiaus(QStringLiteral("b.kzq"), QStringLiteral("B"), bn, 3);
    ASSERT_EQ(dokumentauslesen(lies(b), b, false).ausgang, Leseausgang::Gelesen);
    Inventar bi = Inventar::jetzt();
    ASSERT_EQ(dokumentauslesen(korpus::demobytes(), dokumentname, false).ausgang, Leseausgang::Gelesen);

    befehl(kNeu);
    const QString name = dokumentname;
    const QByteArray leer = dokumentstand();
    ASSERT_EQ(anzbohrprofile, 0);

    const Protokoll p = befehl(kHinzuladen, b);
    EXPECT_FALSE(zeigt(p, QStringLiteral("Zu viele"))) << verlauf(p);
    Inventar nach = Inventar::jetzt();
    for (Art k : kArten)
        EXPECT_EQ(liste(nach, k), liste(bi, k)) << artname(k);
    EXPECT_EQ(dokumentname, name);

    // The box still states the fixed limits, whatever the document holds.
    const QStringList box = maximalwerte();
    EXPECT_TRUE(box.contains(QStringLiteral("Anzahl Bohrprofile = 100"))) << box.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("Anzahl Mehrfachpegel = 20"))) << box.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("Anzahl Drucksondierungen = 20")));
    EXPECT_TRUE(box.contains(QStringLiteral("Anzahl Schichtpolygone = 150")));

    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), leer)) << "undo gives back the empty document";
    EXPECT_EQ(dokumentname, name);
}

// --- Undo and redo -----------------------------------------------------------------------

TEST_F(AnhangPruefung, UndoAndRedoWalkExactlyThroughEditAppendAndAppendAgain)
{
    Anzahlen an, bn, cn;
    bn.profile = 2, bn.cpts = 1, bn.polygone = 4;
    cn.sondierungen = 6, cn.pegel = 1, cn.tabellen = 5;
    const QString b = dateiaus(QStringLiteral("b.kzq"), QStringLiteral("B"), bn, 5);
    const QString c = dateiaus(QStringLiteral("c.kzq"), QStringLiteral("C"), cn, 6);
    const QString a = offenesdokument(QStringLiteral("a.kzq"), QStringLiteral("A"), an, 4);
    const QByteArray s0 = dokumentstand();

    blatthoehesetzen(480);
    const QByteArray s1 = dokumentstand();
    ASSERT_NE(s1, s0);
    befehl(kHinzuladen, b);
    const QByteArray s2 = dokumentstand();
    ASSERT_NE(s2, s1);
    befehl(kHinzuladen, c);
    const QByteArray s3 = dokumentstand();
    ASSERT_NE(s3, s2);

    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), s2));
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), s1));
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), s0));
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), s1));
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), s2));
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), s3));
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), s3)) << "nothing more to redo";
    EXPECT_EQ(dokumentname, a) << "undo and redo keep the document's name";

    // Undo back to the edit, then another append: redo has nothing left,
    // and undo comes back to the edit exactly.
    befehl(kRueckgaengig);
    befehl(kRueckgaengig);
    ASSERT_TRUE(gleich(dokumentstand(), s1));
    befehl(kHinzuladen, c);
    const QByteArray s4 = dokumentstand();
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), s4)) << "a new step after undo empties the redo list";
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), s1));

    // Opening a file ends the history: undo then leaves the opened document.
    befehl(kOeffnen, b);
    const QByteArray geoeffnet = dokumentstand();
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), geoeffnet));
    EXPECT_EQ(dokumentname, b);
}

// --- The limits ---------------------------------------------------------------------------

/// One limit: the kind that runs over, its limit, the message it gives and
/// whether the reading goes on after it.
struct Grenzfall {
    Art art;
    int grenze;
    QString meldung;
    bool weiter; ///< the blocks after the refused part are still read
};

TEST_F(AnhangPruefung, EachLimitIsReportedAndNothingOfTheOpenDocumentOrAfterTheRefusedPartIsLost)
{
    // The open document holds two records fewer than the limit, the file
    // five of that kind and three of every other.
    const Grenzfall faelle[] = {
        {Art::Profile, kProfileMax, QStringLiteral("Zu viele Bohrprofile !!"), false},
        {Art::Sondierungen, kSondierungenMax, QStringLiteral("Zu viele Rammsondierungen !!"), false},
        {Art::Pegel, 20, QStringLiteral("Mehrfachpegel können nicht vollständig geladen werden !"), true},
        {Art::Cpts, kMaxCpts, QStringLiteral("Zu viele Drucksondierungen !!"), true},
        {Art::Polygone, kSchichtpolygoneMax, QStringLiteral("Zu viele"), true},
        {Art::Tabellen, kTabellenMax, QStringLiteral("Zu viele Tabellen !"), true},
    };
    ASSERT_EQ(anzpegelobjekte, 20);
    int nr = 0;
    for (const Grenzfall& f : faelle) {
        SCOPED_TRACE(artname(f.art));
        ++nr;
        Anzahlen an, bn;
        an.von(f.art) = f.grenze - 2;
        bn.von(f.art) = 5;
        befehl(kNeu);
        ASSERT_EQ(dokumentauslesen(korpus::demobytes(), dokumentname, false).ausgang, Leseausgang::Gelesen);
        const QString b = dateiaus(QStringLiteral("b%1.kzq").arg(nr), QStringLiteral("B"), bn, 10 + nr);
        const QByteArray bbytes = lies(b);
        ASSERT_EQ(dokumentauslesen(bbytes, b, false).ausgang, Leseausgang::Gelesen);
        Inventar bi = Inventar::jetzt();
        ASSERT_EQ(dokumentauslesen(korpus::demobytes(), dokumentname, false).ausgang, Leseausgang::Gelesen);
        const QString a = offenesdokument(QStringLiteral("a%1.kzq").arg(nr), QStringLiteral("A"), an, 20 + nr);
        const QByteArray abytes = dokumentstand();
        Inventar ai = Inventar::jetzt();
        ASSERT_EQ(liste(ai, f.art).size(), f.grenze - 2);

        const Protokoll p = befehl(kHinzuladen, b);
        EXPECT_TRUE(zeigt(p, f.meldung)) << verlauf(p);
        EXPECT_EQ(dokumentname, a) << "appending keeps the document's name";
        Inventar nach = Inventar::jetzt();

        // The kind at its limit: the open document's own records, then the
        // file's first ones up to the limit, never a later one in their place.
        const QStringList& voll = liste(nach, f.art);
        EXPECT_EQ(erste(voll, f.grenze - 2), liste(ai, f.art)) << "the open document's own records are kept";
        if (f.art == Art::Tabellen) {
            // The tables may be refused as a whole.
            EXPECT_TRUE(voll.size() == f.grenze - 2 || voll.size() == f.grenze) << voll.size();
            if (voll.size() == f.grenze)
                EXPECT_EQ(voll.mid(f.grenze - 2), erste(liste(bi, f.art), 2));
        } else {
            EXPECT_EQ(voll.size(), f.grenze);
            EXPECT_EQ(voll.mid(f.grenze - 2), erste(liste(bi, f.art), 2))
                << "the places up to the limit hold the file's first records";
        }

        // The other kinds: nothing of the open document is lost; where the
        // reading goes on, the file's records follow.
        for (Art k : kArten) {
            if (k == f.art)
                continue;
            SCOPED_TRACE(std::string("other kind ") + artname(k));
            const QStringList& l = liste(nach, k);
            EXPECT_EQ(erste(l, liste(ai, k).size()), liste(ai, k));
            if (f.weiter)
                EXPECT_EQ(l, liste(ai, k) + liste(bi, k)) << "a part after the refused one was lost";
            else
                EXPECT_TRUE(l == liste(ai, k) || l == liste(ai, k) + liste(bi, k)) << l.join(QLatin1Char('/')).toStdString();
        }
        EXPECT_GE(nach.zeichnung, ai.zeichnung) << "the open document's drawing is kept";
        if (f.weiter)
            EXPECT_EQ(nach.zeichnung, ai.zeichnung + bi.zeichnung);
        EXPECT_TRUE(gleich(lies(b), bbytes));
        EXPECT_EQ(anzpegelobjekte, 20);
        const QStringList box = maximalwerte();
        EXPECT_TRUE(box.contains(QStringLiteral("Anzahl Mehrfachpegel = 20"))) << box.join(QLatin1Char('/')).toStdString();

        // The combined document is a whole one: saved and opened again it
        // is the same.
        const QByteArray zusammen = dokumentstand();
        const QString z = ordner + QStringLiteral("z%1.kzq").arg(nr);
        befehl(kSpeichernunter, z);
        EXPECT_TRUE(gleich(lies(z), zusammen));
        befehl(kNeu);
        befehl(kOeffnen, z);
        EXPECT_TRUE(gleich(dokumentstand(), zusammen));

        // Back to the open document before the append: open its file and
        // append again, then undo.
        befehl(kOeffnen, a);
        ASSERT_TRUE(gleich(dokumentstand(), abytes));
        befehl(kHinzuladen, b);
        befehl(kRueckgaengig);
        EXPECT_TRUE(gleich(dokumentstand(), abytes)) << "undo takes a refused append back exactly";
    }
}

// --- Files that cannot be appended whole ---------------------------------------------------

TEST_F(AnhangPruefung, AFileThatIsNotADocumentOrBreaksOffLeavesTheOpenDocumentsOwnRecords)
{
    Anzahlen an, bn;
    bn.profile = 6, bn.sondierungen = 6;
    const QString b = dateiaus(QStringLiteral("b.kzq"), QStringLiteral("B"), bn, 31);
    const QByteArray bbytes = lies(b);
    const QString a = offenesdokument(QStringLiteral("a.kzq"), QStringLiteral("A"), an, 32);
    const QByteArray abytes = dokumentstand();
    const QByteArray adatei = lies(a);
    Inventar ai = Inventar::jetzt();

    // A file that is not a document at all: said so, nothing changes.
    QByteArray fremd = bbytes;
    fremd.replace(0, fremd.indexOf('\r'), "QUOR-Dtszv 99");
    const QString falsch = ordner + QStringLiteral("falsch.kzq");
    {
        QFile f(falsch);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fremd);
    }
    const Protokoll p = befehl(kHinzuladen, falsch);
    EXPECT_TRUE(zeigt(p, QStringLiteral("Datei nicht vom geeigneten Typ !"))) << verlauf(p);
    EXPECT_TRUE(gleich(dokumentstand(), abytes));
    EXPECT_EQ(dokumentname, a);

    // The document file broken off at several places inside its profiles
    // and probings: whatever arrives, the open document's own records stay
    // first, and undo gives back the document before the append.
    const QList<QByteArray> z = bbytes.split('\n');
    for (const double anteil : {0.1, 0.3, 0.5, 0.7}) {
        SCOPED_TRACE(anteil);
        QByteArray teil;
        for (qsizetype i = 0; i < qsizetype(double(z.size()) * anteil); ++i)
            teil += z[i] + '\n';
        const QString kurz = ordner + QStringLiteral("kurz.kzq");
        QFile::remove(kurz);
        {
            QFile f(kurz);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(teil);
        }
        const Protokoll q = befehl(kHinzuladen, kurz);
        Inventar nach = Inventar::jetzt();
        for (Art k : kArten)
            EXPECT_EQ(erste(liste(nach, k), liste(ai, k).size()), liste(ai, k)) << artname(k) << " " << verlauf(q);
        EXPECT_EQ(dokumentname, a);
        dokumentstand(); // the paint after the command must not fall over what was read
        befehl(kRueckgaengig);
        EXPECT_TRUE(gleich(dokumentstand(), abytes)) << "undo takes the broken append back";
    }
    EXPECT_TRUE(gleich(lies(a), adatei));
    EXPECT_TRUE(gleich(lies(b), bbytes));
}

TEST_F(AnhangPruefung, TheOpenDocumentsOwnFileAppendedToItselfDoublesEveryKind)
{
    Anzahlen an;
    an.profile = 5, an.sondierungen = 4, an.pegel = 6, an.cpts = 7, an.tabellen = 8, an.polygone = 9;
    const QString a = offenesdokument(QStringLiteral("a.kzq"), QStringLiteral("A"), an, 41);
    const QByteArray abytes = lies(a);
    Inventar ai = Inventar::jetzt();
    const Protokoll p = befehl(kHinzuladen, a);
    EXPECT_FALSE(zeigt(p, QStringLiteral("Zu viele"))) << verlauf(p);
    Inventar nach = Inventar::jetzt();
    for (Art k : kArten)
        EXPECT_EQ(liste(nach, k), liste(ai, k) + liste(ai, k)) << artname(k);
    EXPECT_EQ(nach.zeichnung, 2 * ai.zeichnung);
    EXPECT_TRUE(gleich(lies(a), abytes)) << "reading its own file leaves the file alone";
    EXPECT_EQ(dokumentname, a);
}

TEST_F(AnhangPruefung, AOneProfileFileAddsThatProfileAndNoProbingOrGauge)
{
    // The file the profile editor writes for one profile: only that profile,
    // no probings and no gauges.
    Anzahlen bn;
    bn.profile = 4, bn.sondierungen = 5, bn.pegel = 5;
    const QString b = dateiaus(QStringLiteral("b.kzq"), QStringLiteral("B"), bn, 51);
    ASSERT_EQ(dokumentauslesen(lies(b), b, false).ausgang, Leseausgang::Gelesen);
    Inventar bi = Inventar::jetzt();
    const QByteArray einer = dokumentbytes(true, 3);
    const QString eins = ordner + QStringLiteral("eins.kzq");
    {
        QFile f(eins);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(einer);
    }
    ASSERT_EQ(dokumentauslesen(korpus::demobytes(), dokumentname, false).ausgang, Leseausgang::Gelesen);
    Anzahlen an;
    const QString a = offenesdokument(QStringLiteral("a.kzq"), QStringLiteral("A"), an, 52);
    Inventar ai = Inventar::jetzt();

    const Protokoll p = befehl(kHinzuladen, eins);
    EXPECT_FALSE(zeigt(p, QStringLiteral("Fehler"))) << verlauf(p);
    Inventar nach = Inventar::jetzt();
    EXPECT_EQ(nach.profile, ai.profile + QStringList{bi.profile[2]});
    EXPECT_EQ(nach.sondierungen, ai.sondierungen);
    EXPECT_EQ(nach.pegel, ai.pegel);
    EXPECT_EQ(dokumentname, a);
}

TEST_F(AnhangPruefung, TheTitleBlockComesFromTheAppendedFile)
{
    // One title block per document: the appended file's takes its place.
    Anzahlen n;
    const QByteArray vorher = dokumentbytes();
    ASSERT_EQ(dokumentauslesen(korpus::demobytes(), dokumentname, false).ausgang, Leseausgang::Gelesen);
    formen(QStringLiteral("B"), n, 61);
    ASSERT_GT(kopfcad->CObjektliste.count(), 0);
    kopfcad->nullsetzen();
    const QString b = ordner + QStringLiteral("b.kzq");
    {
        QFile f(b);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dokumentbytes());
    }
    ASSERT_EQ(dokumentauslesen(vorher, dokumentname, false).ausgang, Leseausgang::Gelesen);
    const QString a = offenesdokument(QStringLiteral("a.kzq"), QStringLiteral("A"), n, 62);
    ASSERT_GT(kopfcad->CObjektliste.count(), 0);
    befehl(kHinzuladen, b);
    EXPECT_EQ(kopfcad->CObjektliste.count(), 0);
    EXPECT_EQ(dokumentname, a);
}

TEST_F(AnhangPruefung, AnAppendCancelledAtTheQuestionOrTheFileDialogChangesNothingAndTakesNoUndoStep)
{
    Anzahlen an, bn;
    const QString b = dateiaus(QStringLiteral("b.kzq"), QStringLiteral("B"), bn, 81);
    const QString a = offenesdokument(QStringLiteral("a.kzq"), QStringLiteral("A"), an, 82);
    const QByteArray s0 = dokumentstand();
    blatthoehesetzen(470);
    const QByteArray s1 = dokumentstand();
    ASSERT_NE(s1, s0);

    // Unsaved work: the question comes first; "Abbruch" ends it there.
    Protokoll p;
    antworten(&p, QString()); // the last button
    hclientfenster->sendCommand(kHinzuladen);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("noch nicht gesichert"))) << verlauf(p);
    EXPECT_TRUE(gleich(dokumentstand(), s1));

    // "ja", then the file dialog cancelled.
    const Protokoll q = befehl(kHinzuladen);
    EXPECT_TRUE(gleich(dokumentstand(), s1)) << verlauf(q);
    EXPECT_EQ(dokumentname, a);

    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), s0)) << "a cancelled append left an undo step of its own";
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), s1));
    EXPECT_TRUE(QFile::exists(b));
}

// --- The writer's number texts -------------------------------------------------------------

TEST_F(AnhangPruefung, HeightAndWaterLevelTextsThatAreNoNumbersAreSavedAsZero)
{
    Anzahlen an;
    const QString a = offenesdokument(QStringLiteral("a.kzq"), QStringLiteral("A"), an, 71);
    struct Feld {
        const char* name;
        QString rks::*text;
    };
    const Feld felder[] = {
        {"hoehetext", &rks::hoehetext},     {"verfuellhoehetext", &rks::verfuellhoehetext},
        {"gwpnb_str", &rks::gwpnb_str},     {"gwpruhe_str", &rks::gwpruhe_str},
        {"gwpang_str", &rks::gwpang_str},   {"gwarte_str", &rks::gwarte_str},
        {"gwgefal_str", &rks::gwgefal_str}, {"gwgesp_str", &rks::gwgesp_str},
    };
    rks& p1 = *bohrprofile[1];
    rks& p2 = *bohrprofile[2];
    for (const Feld& f : felder) {
        p1.*f.text = QStringLiteral("kein Wert");
        p2.*f.text = QStringLiteral("12.75");
    }
    befehl(kSpeichern);
    const QByteArray gespeichert = lies(a);
    EXPECT_FALSE(gespeichert.contains("kein Wert")) << "a text that is not a number went into the file";
    befehl(kNeu);
    befehl(kOeffnen, a);
    ASSERT_GE(anzbohrprofile, 2);
    for (const Feld& f : felder) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(((*bohrprofile[1]).*f.text).trimmed(), QStringLiteral("0.0"));
        EXPECT_EQ(((*bohrprofile[2]).*f.text).trimmed(), QStringLiteral("12.75")) << "a number stays as typed";
    }
}

} // namespace
