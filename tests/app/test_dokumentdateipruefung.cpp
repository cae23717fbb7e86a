// The document file as the user meets it: "Speichern", "Speichern unter",
// "Öffnen" and "Neu" sent as the menu sends them, with the dialogs answered.
// Every document of the generated corpus goes out to a file and comes back;
// damaged, truncated and foreign files are offered to "Öffnen"; saves go to
// folders that cannot be written and to a full disk; the "Maximalwerte" box
// is read. What counts is what the user sees (the boxes, the file on disk)
// and the document the program holds afterwards.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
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
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// The lines of a file without their CR LF.
QList<QByteArray> zeilen(const QByteArray& b)
{
    QList<QByteArray> z = b.split('\n');
    for (QByteArray& l : z)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

QByteArray zusammen(const QList<QByteArray>& z)
{
    QByteArray b;
    for (const QByteArray& l : z)
        b += l + "\r\n";
    return b;
}

/// One text the user typed into a record: where it is, and whether the
/// file holds it in the DOS code page (CP850) rather than the Windows one.
struct Feldtext {
    QString wo;
    QString wert;
    bool oem = false;
    /// The text as a read of the file gives it back, where the file format
    /// itself changes it (else `wert`).
    QString zurueck;
};

/// The text without its trailing blanks: the document file drops them,
/// when read, from the profile, layer and probing texts it keeps trimmed.
QString rechtsgetrimmt(QString t)
{
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

/// Every text the user typed into the document's records, for the
/// comparison after a round trip (the writer's bytes alone would hide a
/// text that the writer spoils the same way twice).
std::vector<Feldtext> texte()
{
    std::vector<Feldtext> t;
    auto dazu = [&t](const QString& wo, const QString& wert, bool oem) {
        t.push_back({wo, wert, oem, wert});
    };
    auto getrimmt = [&t](const QString& wo, const QString& wert, bool oem) {
        t.push_back({wo, wert, oem, rechtsgetrimmt(wert)});
    };
    for (int n = 1; n <= anzbohrprofile; ++n) {
        const rks& p = *bohrprofile[n];
        const QString w = QStringLiteral("profile %1 ").arg(n);
        getrimmt(w + QStringLiteral("bez"), p.bez, true);
        dazu(w + QStringLiteral("textunter"), p.textunter, true);
        getrimmt(w + QStringLiteral("hoehetext"), p.hoehetext, true);
        dazu(w + QStringLiteral("myguid"), p.myguid, false);
        for (int i = 1; i <= p.schct; ++i) {
            const lag& s = p.lage(i);
            const QString l = w + QStringLiteral("layer %1 ").arg(i);
            getrimmt(l + QStringLiteral("ftxt"), s.ftxt, true);
            // A well shows one description beside its column: reading its
            // layer puts a text A2 in front of text B.
            const QString a2 = rechtsgetrimmt(s.dtxt11), b = rechtsgetrimmt(s.dtxt2l);
            const bool brunnen = p.bohrung_brunnen == 1 && !a2.isEmpty();
            const QString a2b = b.isEmpty() ? a2 : a2 + QStringLiteral(", ") + b;
            t.push_back({l + QStringLiteral("dtxt11"), s.dtxt11, true, brunnen ? QString() : a2});
            t.push_back({l + QStringLiteral("dtxt2l"), s.dtxt2l, true, brunnen ? a2b : b});
            getrimmt(l + QStringLiteral("sktxt1"), s.sktxt1, true);
            getrimmt(l + QStringLiteral("gruppe"), s.gruppe, false);
        }
    }
    for (int n = 1; n <= anzrammsondierungen; ++n) {
        const lrs& q = *rammsondierungen[n];
        const QString w = QStringLiteral("probing %1 ").arg(n);
        getrimmt(w + QStringLiteral("bezz"), q.bezz, true);
        dazu(w + QStringLiteral("txtschlagzahlen"), q.txtschlagzahlen, false);
        dazu(w + QStringLiteral("textunter"), q.textunter, false);
        getrimmt(w + QStringLiteral("hoehetext"), q.hoehetext, true);
        for (int i = 1; i <= kSondierungstexte; ++i)
            dazu(w + QStringLiteral("lrstxte %1").arg(i), q.lrstxte[i], false);
    }
    if (drucksondierung)
        for (int n = 1; n <= drucksondierung->cptct; ++n)
            if (const cpt* c = drucksondierung->slot(n)) {
                dazu(QStringLiteral("CPT %1 bez").arg(n), c->bez, false);
                dazu(QStringLiteral("CPT %1 textunter").arg(n), c->textunter, false);
            }
    return t;
}

/// Whether a text, and what a read makes of it, fits into one line of a
/// document file: no control characters, and only characters of its code
/// page (Windows-1252, or CP850 for the texts the file holds in the DOS
/// code page).
bool darstellbar(const Feldtext& f)
{
    static const QString cp1252 = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    static const QString cp850 = QStringLiteral(
        "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0");
    for (const QChar c : f.wert + f.zurueck) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F)
            return false;
        if (u < 0x80)
            continue;
        if (f.oem ? !cp850.contains(c) : !((u >= 0xA0 && u <= 0xFF) || cp1252.contains(c)))
            return false;
    }
    return true;
}

class Dokumentdateipruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        original = lies(datei);
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
        ASSERT_EQ(dokumentname, datei);
    }
    void TearDown() override
    {
        if (gesperrt)
            unveraenderlich(gesperrt_ordner, false);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    /// Sends command `id` and answers up to 8 boxes and dialogs that come
    /// up (see befehlbeantwortet). Returns what was shown.
    static Protokoll befehl(int id, const QString& wahl = {})
    {
        return befehlbeantwortet(id, wahl, 8);
    }

    static bool zeigt(const Protokoll& p, const QString& titel, const QString& text = {})
    {
        for (const Gezeigt& g : p)
            if (g.art != platform::ModalKind::FileDialog && g.titel == titel && (text.isEmpty() || g.enthaelt(text)))
                return true;
        return false;
    }

    static int dateidialoge(const Protokoll& p)
    {
        return int(std::count_if(p.begin(), p.end(),
                                 [](const Gezeigt& g) { return g.art == platform::ModalKind::FileDialog; }));
    }

    /// Locks `o`: nothing in it can be made, replaced or removed. False where
    /// the file system cannot.
    bool sperren(const QString& o)
    {
        if (!unveraenderlich(o, true))
            return false;
        gesperrt = true;
        gesperrt_ordner = o;
        return true;
    }

    QString ordner;
    QString datei;
    QByteArray original;
    bool gesperrt = false;
    QString gesperrt_ordner;
};

// --- Round trips --------------------------------------------------------------------

TEST_F(Dokumentdateipruefung, EveryCorpusDocumentComesBackIdenticalThroughSaveAsNewAndOpen)
{
    // The demo grown by each shape (profiles, probings, CPTs, polygons,
    // tables, free drawing), then the same with edge values in texts and
    // numbers: saved under a new name, the document emptied with "Neu" and
    // the file opened again.
    for (int k = 0; k < 2 * int(korpus::Form::Anzahl); ++k) {
        SCOPED_TRACE(std::string("document ") + std::to_string(k) + " (" + korpus::formname(k) + ")");
        ASSERT_TRUE(korpus::dokument(k));
        hclientfenster->invalidate();
        const QByteArray vorher = dokumentstand();
        const std::vector<Feldtext> textevorher = texte();
        const int profile = anzbohrprofile, sondierungen = anzrammsondierungen, pegel = anzmehrfachpegel;
        const int tabellen = handletab ? handletab->anztabellen : 0;
        const int polygone = schichtpolygone ? schichtpolygone->getanzschichtpolygone() : 0;
        const int cpts = drucksondierung ? drucksondierung->cptct : 0;

        const QString ziel = ordner + QStringLiteral("korpus%1.kzq").arg(k);
        const Protokoll ps = befehl(kSpeichernunter, ziel);
        EXPECT_EQ(dateidialoge(ps), 1) << verlauf(ps);
        EXPECT_FALSE(zeigt(ps, QStringLiteral("Fehler"))) << verlauf(ps);
        EXPECT_EQ(dokumentname, ziel);
        EXPECT_TRUE(allesgesichert());
        EXPECT_TRUE(gleich(lies(ziel), vorher)) << "the file holds what the document holds";

        const Protokoll pn = befehl(kNeu);
        EXPECT_EQ(anzbohrprofile, 0);
        EXPECT_EQ(anzrammsondierungen, 0);

        const Protokoll po = befehl(kOeffnen, ziel);
        EXPECT_EQ(dateidialoge(po), 1) << verlauf(po);
        EXPECT_FALSE(zeigt(po, QStringLiteral("Fehler"))) << verlauf(po);
        EXPECT_EQ(dokumentname, ziel);
        EXPECT_TRUE(allesgesichert());
        EXPECT_EQ(dateiliste[0], ziel);
        EXPECT_EQ(anzbohrprofile, profile);
        EXPECT_EQ(anzrammsondierungen, sondierungen);
        EXPECT_EQ(anzmehrfachpegel, pegel);
        EXPECT_EQ(handletab ? handletab->anztabellen : 0, tabellen);
        EXPECT_EQ(schichtpolygone ? schichtpolygone->getanzschichtpolygone() : 0, polygone);
        EXPECT_EQ(drucksondierung ? drucksondierung->cptct : 0, cpts);
        // The edge values hold texts no document file can carry (line
        // breaks, tabs, characters outside the Windows code page); every
        // other text comes back as it was typed, blanks and all, but for
        // what the file format itself does on reading (trailing blanks of
        // the trimmed texts, a well's text A2).
        const bool rand = k >= int(korpus::Form::Anzahl);
        const QByteArray nachher = dokumentstand();
        const std::vector<Feldtext> textenachher = texte();
        EXPECT_EQ(textenachher.size(), textevorher.size());
        int falsch = 0;
        for (size_t i = 0; i < std::min(textenachher.size(), textevorher.size()); ++i)
            if (textenachher[i].wert != textevorher[i].zurueck && (!rand || darstellbar(textevorher[i])) &&
                ++falsch <= 3)
                ADD_FAILURE() << textevorher[i].wo.toStdString() << " was \"" << textevorher[i].wert.toStdString()
                              << "\", came back as \"" << textenachher[i].wert.toStdString() << "\"";
        // Without edge values the whole document comes back: saved again,
        // the file is byte for byte the same.
        if (!rand) {
            EXPECT_TRUE(gleich(nachher, vorher));
        }
        const Protokoll pz = befehl(kSpeichern);
        EXPECT_EQ(dateidialoge(pz), 0) << verlauf(pz);
        if (!rand) {
            EXPECT_TRUE(gleich(lies(ziel), vorher));
        }
        QFile::remove(ziel);
    }
}

TEST_F(Dokumentdateipruefung, MaximalDocumentComesBackIdentical)
{
    ASSERT_TRUE(korpus::maximaldokument());
    const QByteArray vorher = dokumentstand();
    const std::vector<Feldtext> textevorher = texte();
    const QString ziel = ordner + QStringLiteral("maximal.kzq");
    const Protokoll ps = befehl(kSpeichernunter, ziel);
    EXPECT_FALSE(zeigt(ps, QStringLiteral("Fehler"))) << verlauf(ps);
    befehl(kNeu);
    const Protokoll po = befehl(kOeffnen, ziel);
    EXPECT_FALSE(zeigt(po, QStringLiteral("Fehler"))) << verlauf(po);
    EXPECT_EQ(anzbohrprofile, kProfileMax);
    EXPECT_EQ(anzrammsondierungen, kSondierungenMax);
    const QByteArray nachher = dokumentstand();
    const std::vector<Feldtext> textenachher = texte();
    ASSERT_EQ(textenachher.size(), textevorher.size());
    for (size_t i = 0; i < textevorher.size(); ++i)
        EXPECT_EQ(textenachher[i].wert.toStdString(), textevorher[i].wert.toStdString())
            << textevorher[i].wo.toStdString();
    EXPECT_TRUE(gleich(nachher, vorher));
}

TEST_F(Dokumentdateipruefung, UndoAfterASaveBringsBackTheSavedDocumentAndLeavesTheFileAlone)
{
    const QString ziel = ordner + QStringLiteral("gespeichert.kzq");
    const QByteArray gespeichert = dokumentstand();
    befehl(kSpeichernunter, ziel);
    ASSERT_TRUE(gleich(lies(ziel), gespeichert));
    blatthoehesetzen(555);
    EXPECT_FALSE(allesgesichert());
    EXPECT_FALSE(dokumentstand() == gespeichert);
    const QString oben = dateiliste[0];
    const Protokoll p = befehl(kRueckgaengig);
    EXPECT_TRUE(p.empty()) << "undo asks nothing: " << verlauf(p);
    EXPECT_TRUE(gleich(dokumentstand(), gespeichert));
    EXPECT_TRUE(gleich(lies(ziel), gespeichert)) << "undo never writes the document's file";
    EXPECT_EQ(dokumentname, ziel);
    EXPECT_EQ(dateiliste[0], oben);
}

// --- Files "Öffnen" must refuse ---------------------------------------------------------

TEST_F(Dokumentdateipruefung, DamagedTruncatedAndForeignFilesAreRefusedAndTheOpenDocumentStays)
{
    const QList<QByteArray> z = zeilen(original);
    ASSERT_GT(z.size(), 200);
    qsizetype schrift = -1;
    for (qsizetype i = 0; i < z.size() && schrift < 0; ++i)
        if (z[i].startsWith("RIVARUZ Vers. 3.11"))
            schrift = i;
    ASSERT_GT(schrift, 0) << "the font block of line 14";
    const qsizetype pegelzeile = schrift + 3;

    auto ersetzt = [&](qsizetype i, const QByteArray& neu) {
        QList<QByteArray> k = z;
        k[i] = neu;
        return zusammen(k);
    };
    auto kopf = [&](const QByteArray& neu) { return ersetzt(0, neu); };
    QByteArray muell = z[0] + "\r\n";
    for (int i = 0; i < 4000; ++i)
        muell += char((i * 7919 + 13) % 256);

    const std::vector<std::pair<const char*, QByteArray>> faelle = {
        {"leer", QByteArray()},
        {"nur die Kennung", z[0] + "\r\n"},
        {"abgeschnitten nach 5 %", original.left(original.size() / 20)},
        {"abgeschnitten nach 40 %", original.left(original.size() * 2 / 5)},
        {"abgeschnitten nach 75 %", original.left(original.size() * 3 / 4)},
        {"abgeschnitten vor der letzten Zeile", zusammen(z.mid(0, z.size() - 1))},
        {"abgeschnitten mitten in einer Zeile", original.left(original.size() - 3)},
        {"Kennung einer neueren Version", kopf("QUOR-Dtszv 52")},
        {"Kennung ohne Version", kopf("QUOR-Dtszv")},
        {"Kennung klein geschrieben", kopf("quor-dtszv 51")},
        {"Kennung QUOR-Version 4.32", kopf("QUOR-Version 4.32")},
        {"Kennung doppelt SV", kopf("SVSVQUOR-Dtszv 51")},
        {"Kennung einer Einstellungsdatei", kopf("RIVARUZ Vers. 3.11")},
        {"Binärdaten nach der Kennung", muell},
        {"Text statt Pegelanzahl", ersetzt(pegelzeile, "viele")},
        {"negative Pegelanzahl", ersetzt(pegelzeile, "-4")},
        {"riesige Pegelanzahl", ersetzt(pegelzeile, "2147483647")},
    };
    int nr = 0;
    for (const auto& [name, daten] : faelle) {
        SCOPED_TRACE(name);
        // The open document is the demo's file, with an unsaved change of
        // the user's.
        if (dokumentname != datei) {
            schreibe(datei, original);
            befehl(kOeffnen, datei);
            ASSERT_EQ(dokumentname, datei);
        }
        const QByteArray vorbearbeitung = dokumentstand();
        blatthoehesetzen(600 + nr);
        const QByteArray vorher = dokumentstand();
        const QString fremd = ordner + QStringLiteral("fall%1.kzq").arg(nr++);
        schreibe(fremd, daten);
        const QString oben = dateiliste[0];

        const Protokoll p = befehl(kOeffnen, fremd);
        ASSERT_GE(p.size(), 2u) << verlauf(p);
        EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen")) << "first the unsaved-data question";
        EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"))) << "the user is told that the file cannot be read: "
                                                        << verlauf(p);
        EXPECT_TRUE(gleich(dokumentstand(), vorher)) << "nothing of the open document is lost";
        EXPECT_EQ(dokumentname, datei);
        EXPECT_FALSE(allesgesichert()) << "the unsaved change is still unsaved";
        EXPECT_EQ(dateiliste[0], oben) << "a refused file is no recent file";
        EXPECT_FALSE(dokumentwirdgelesen);

        // The undo history is the document's too: the edit can still be
        // taken back.
        const Protokoll pu = befehl(kRueckgaengig);
        EXPECT_TRUE(pu.empty()) << verlauf(pu);
        EXPECT_TRUE(gleich(dokumentstand(), vorbearbeitung)) << "the undo history did not survive the refused file";

        // "Speichern" still goes to the document's own file.
        const QByteArray jetzt = dokumentstand();
        const Protokoll ps = befehl(kSpeichern);
        EXPECT_EQ(dateidialoge(ps), 0) << verlauf(ps);
        EXPECT_TRUE(gleich(lies(datei), jetzt));
        EXPECT_TRUE(gleich(lies(fremd), daten)) << "the refused file is not touched";
    }
}

TEST_F(Dokumentdateipruefung, WrongIdentificationLineSaysSoInItsOwnWords)
{
    const QList<QByteArray> z = zeilen(original);
    QList<QByteArray> k = z;
    k[0] = "QUOR-Dtszv 52";
    const QString fremd = ordner + QStringLiteral("neuer.kzq");
    schreibe(fremd, zusammen(k));
    const QByteArray vorher = dokumentstand();
    const Protokoll p = befehl(kOeffnen, fremd);
    ASSERT_EQ(p.size(), 2u) << verlauf(p); // the file dialog and the box
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Datei nicht vom geeigneten Typ !"))) << verlauf(p);
    EXPECT_EQ(p[1].knoepfe.join(u'/').toStdString(), "OK");
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(dokumentname, datei);
    EXPECT_TRUE(allesgesichert());
}

TEST_F(Dokumentdateipruefung, CountLinesBeyondTheLimitsAreRefusedAndTheOpenDocumentStays)
{
    // A document of 100 profiles and 100 probings, saved, then its count
    // lines made larger than the data model and the file hold.
    ASSERT_TRUE(korpus::profilteil());
    const QString voll = ordner + QStringLiteral("voll.kzq");
    befehl(kSpeichernunter, voll);
    const QByteArray vorher = dokumentstand();
    const QList<QByteArray> z = zeilen(lies(voll));
    qsizetype profilzeile = -1, sondzeile = -1;
    for (qsizetype i = 1; i < z.size(); ++i) {
        if (profilzeile < 0 && z[i].startsWith("100 \t"))
            profilzeile = i;
        else if (profilzeile >= 0 && sondzeile < 0 && z[i].startsWith("100\t"))
            sondzeile = i;
    }
    ASSERT_GT(profilzeile, 0);
    ASSERT_GT(sondzeile, profilzeile);

    const std::pair<qsizetype, QByteArray> faelle[] = {
        {profilzeile, "101 "}, {profilzeile, "2147483647 "}, {profilzeile, "-2147483648 "},
        {sondzeile, "101"},    {sondzeile, "2147483647"},    {sondzeile, "-1"},
    };
    int nr = 0;
    for (const auto& [zeile, anzahl] : faelle) {
        SCOPED_TRACE(anzahl.toStdString() + (zeile == profilzeile ? " profiles" : " probings"));
        QList<QByteArray> k = z;
        k[zeile] = anzahl + k[zeile].mid(k[zeile].indexOf('\t'));
        const QString ueber = ordner + QStringLiteral("ueber%1.kzq").arg(nr++);
        schreibe(ueber, zusammen(k));
        const QByteArray dateiinhalt = lies(ueber);

        const Protokoll p = befehl(kOeffnen, ueber);
        EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"))) << verlauf(p);
        EXPECT_TRUE(gleich(dokumentstand(), vorher)) << "nothing of the open document is lost";
        EXPECT_EQ(dokumentname, voll);
        EXPECT_TRUE(allesgesichert());
        EXPECT_TRUE(gleich(lies(ueber), dateiinhalt));
    }
}

TEST_F(Dokumentdateipruefung, AppendingBeyondTheProfileLimitSaysSoAndTheResultIsNotTakenForTheFile)
{
    // 100 profiles, then "Hinzuladen" of the demo with its own profiles.
    ASSERT_TRUE(korpus::profilteil());
    const QString voll = ordner + QStringLiteral("voll.kzq");
    befehl(kSpeichernunter, voll);
    const QByteArray dateiinhalt = lies(voll);
    ASSERT_EQ(anzbohrprofile, kProfileMax);

    const Protokoll p = befehl(kHinzuladen, datei);
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"), QStringLiteral("Zu viele Bohrprofile !!"))) << verlauf(p);
    EXPECT_EQ(anzbohrprofile, kProfileMax);
    EXPECT_EQ(dokumentname, voll) << "appending keeps the document's name";
    EXPECT_FALSE(allesgesichert()) << "what is open now is in no file";
    EXPECT_TRUE(gleich(lies(voll), dateiinhalt));
    EXPECT_TRUE(gleich(lies(datei), original));
}

TEST_F(Dokumentdateipruefung, AppendingAHugeProfileCountStopsAtTheLimitWithoutOverflow)
{
    // The demo's own profiles plus a count that does not fit beside them.
    const int eigene = anzbohrprofile;
    ASSERT_GT(eigene, 0);
    const QList<QByteArray> z = zeilen(original);
    qsizetype profilzeile = -1;
    const QByteArray anfang = QByteArray::number(eigene) + " \t";
    for (qsizetype i = 1; i < z.size() && profilzeile < 0; ++i)
        if (z[i].startsWith(anfang))
            profilzeile = i;
    ASSERT_GT(profilzeile, 0);
    QList<QByteArray> k = z;
    k[profilzeile] = "2147483647 " + k[profilzeile].mid(k[profilzeile].indexOf('\t'));
    const QString riesig = ordner + QStringLiteral("riesig.kzq");
    schreibe(riesig, zusammen(k));

    const Protokoll p = befehl(kHinzuladen, riesig);
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"))) << verlauf(p);
    EXPECT_GE(anzbohrprofile, eigene) << "the count overflowed";
    EXPECT_LE(anzbohrprofile, kProfileMax);
    EXPECT_EQ(dokumentname, datei) << "appending keeps the document's name";
    for (int n = 1; n <= eigene; ++n)
        EXPECT_TRUE(bohrprofile[n] != nullptr);
    dokumentstand(); // the paint after the command must not fall over the counts
}

// --- Saves that fail --------------------------------------------------------------------

TEST_F(Dokumentdateipruefung, SaveIntoALockedFolderSaysSoAndKeepsTheOldFile)
{
    blatthoehesetzen(640);
    const QByteArray geaendert = dokumentstand();
    if (!sperren(ordner))
        GTEST_SKIP() << "the file system here cannot lock a folder";
    const Protokoll p = befehl(kSpeichern, datei);
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben der Datei"))) << verlauf(p);
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"), datei)) << "the box names the file: " << verlauf(p);
    EXPECT_TRUE(gleich(lies(datei), original)) << "the old file is whole";
    EXPECT_FALSE(allesgesichert()) << "a failed save leaves the change unsaved";
    unveraenderlich(ordner, false);
    gesperrt = false;
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("demo.kzq")});
    EXPECT_TRUE(gleich(dokumentstand(), geaendert)) << "the document in memory is as before the save";

    // Once the folder can be written again, the same command saves.
    const Protokoll p2 = befehl(kSpeichern, datei);
    EXPECT_FALSE(zeigt(p2, QStringLiteral("Fehler"))) << verlauf(p2);
    EXPECT_TRUE(gleich(lies(datei), geaendert));
    EXPECT_TRUE(allesgesichert());
}

TEST_F(Dokumentdateipruefung, SaveOnAFullDiskSaysSoAndKeepsTheOldFile)
{
    blatthoehesetzen(650);
    const QByteArray geaendert = dokumentstand();
    ASSERT_GT(geaendert.size(), 8192);
    Protokoll p;
    {
        Dateigrenze grenze(4096);
        ASSERT_TRUE(grenze.ok());
        p = befehl(kSpeichern, datei);
    }
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben der Datei"))) << verlauf(p);
    EXPECT_TRUE(gleich(lies(datei), original)) << "the old file is whole";
    EXPECT_FALSE(allesgesichert());
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("demo.kzq")})
        << "no half-written file is left beside it";

    // Save as onto a new name on the full disk: no truncated file appears.
    const QString neu = ordner + QStringLiteral("neu.kzq");
    {
        Dateigrenze grenze(4096);
        p = befehl(kSpeichernunter, neu);
    }
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben der Datei"))) << verlauf(p);
    EXPECT_FALSE(QFile::exists(neu)) << "a truncated document file of " << QFileInfo(neu).size() << " bytes";
    EXPECT_FALSE(allesgesichert());

    EXPECT_NE(dateiliste[0], neu) << "a file that was not written is no recent file";

    // Save as over another document on the full disk: that document stays.
    const QString andere = ordner + QStringLiteral("andere.kzq");
    schreibe(andere, original);
    {
        Dateigrenze grenze(4096);
        p = befehl(kSpeichernunter, andere);
    }
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben der Datei"))) << verlauf(p);
    EXPECT_TRUE(gleich(lies(andere), original)) << "the document that was to be replaced is whole";
    QFile::remove(andere);

    const Protokoll p2 = befehl(kSpeichern, datei);
    EXPECT_FALSE(zeigt(p2, QStringLiteral("Fehler"))) << verlauf(p2);
    EXPECT_TRUE(gleich(lies(datei), geaendert));
    EXPECT_TRUE(allesgesichert());
}

TEST_F(Dokumentdateipruefung, SaveOverALockedFileOffersTheSaveDialogAndKeepsTheFile)
{
    // The document's own file cannot be changed (the folder can): "Speichern"
    // asks for another name; given the same one, the write fails and says so.
    blatthoehesetzen(660);
    const QByteArray geaendert = dokumentstand();
    if (!sperren(datei))
        GTEST_SKIP() << "the file system here cannot lock a file";
    const Protokoll p = befehl(kSpeichern, datei);
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben der Datei"))) << verlauf(p);
    EXPECT_TRUE(gleich(lies(datei), original));
    EXPECT_FALSE(allesgesichert());
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("demo.kzq")});

    // Another name chosen in the dialog takes the document.
    const QString anders = ordner + QStringLiteral("anders.kzq");
    const Protokoll p2 = befehl(kSpeichern, anders);
    EXPECT_FALSE(zeigt(p2, QStringLiteral("Fehler"))) << verlauf(p2);
    EXPECT_TRUE(gleich(lies(anders), geaendert));
    EXPECT_TRUE(gleich(lies(datei), original));
    EXPECT_TRUE(allesgesichert());
}

TEST_F(Dokumentdateipruefung, SaveAsIntoAFolderThatIsMissingOrLockedLeavesNothingBehind)
{
    const QString fehlt = ordner + QStringLiteral("fehlt/dok.kzq");
    Protokoll p = befehl(kSpeichernunter, fehlt);
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben der Datei"))) << verlauf(p);
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("fehlt")));

    const QString zu = platform::newTestFolder();
    if (!sperren(zu))
        GTEST_SKIP() << "the file system here cannot lock a folder";
    p = befehl(kSpeichernunter, zu + QStringLiteral("dok.kzq"));
    EXPECT_TRUE(zeigt(p, QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben der Datei"))) << verlauf(p);
    EXPECT_TRUE(QDir(zu).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(gleich(lies(datei), original));
}

// --- "Neu" and "Maximalwerte" ------------------------------------------------------------

TEST_F(Dokumentdateipruefung, NewEmptiesEveryRecordTableAndWhatIsSavedThenIsEmpty)
{
    // The demo grown by tables and layer polygons, so that each table has
    // something to lose.
    ASSERT_TRUE(korpus::dokument(int(korpus::Form::Tabellen)));
    korpus::Zufall z(3);
    korpus::polygone(z, false, false);
    dokumentstand();
    ASSERT_GT(anzbohrprofile, 0);
    ASSERT_GT(handletab->anztabellen, 0);
    ASSERT_GT(schichtpolygone->getanzschichtpolygone(), 0);
    const int altschichten = bohrprofile[1]->schct;
    ASSERT_GT(altschichten, 0);

    befehl(kNeu);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(anzrammsondierungen, 0);
    EXPECT_EQ(anzmehrfachpegel, 0);
    EXPECT_EQ(handletab->anztabellen, 0);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    EXPECT_EQ(drucksondierung->cptct, 0);
    // A record kept for later use holds nothing of the old profile.
    if (bohrprofile[1]) {
        EXPECT_EQ(bohrprofile[1]->schct, 0);
        EXPECT_EQ(bohrprofile[1]->txtct1, 0);
        EXPECT_TRUE(bohrprofile[1]->bez.isEmpty() || bohrprofile[1]->bez != QStringLiteral("BP 1"));
    }

    // The empty document saved and opened again is the same empty document,
    // and a second "Neu" finds nothing left to clear.
    const QByteArray leer = dokumentstand();
    const QString ziel = ordner + QStringLiteral("leer.kzq");
    befehl(kSpeichernunter, ziel);
    EXPECT_TRUE(gleich(lies(ziel), leer));
    befehl(kNeu);
    EXPECT_TRUE(gleich(dokumentstand(), leer));
    befehl(kOeffnen, ziel);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(drucksondierung->cptct, 0) << "the CPTs of the old document came back with the new one";
    EXPECT_EQ(handletab->anztabellen, 0);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    EXPECT_TRUE(gleich(dokumentstand(), leer));
}

TEST_F(Dokumentdateipruefung, MaximalwerteBoxStatesTheLimitsInItsOwnWords)
{
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    hclientfenster->sendCommand(kMaximalwerte);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Maximalwerte"));
    const QStringList erwartet = {
        QStringLiteral("Folgende Maximalgrößen sind vorgegeben:"),
        QStringLiteral("Anzahl Bohrprofile = 100"),
        QStringLiteral("Anzahl Schichten / Profil = 250"),
        QStringLiteral("Texte \"links\" und Konsistenzen / Profil  = 100"),
        QStringLiteral("Anzahl Rammsondierungen = 100"),
        QStringLiteral("Schlagzahlwerte pro RS  = 500"),
        QStringLiteral("Anzahl Mehrfachpegel = ") + QString::number(anzpegelobjekte),
        QStringLiteral("Anzahl Drucksondierungen = 20"),
        QStringLiteral("Anzahl Schichtpolygone = 150"),
    };
    ASSERT_FALSE(p[0].texte.isEmpty());
    EXPECT_EQ(p[0].texte.mid(0, p[0].texte.size() - 1).join(u'/').toStdString(), erwartet.join(u'/').toStdString());
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_GT(anzpegelobjekte, 0);
    EXPECT_LE(anzpegelobjekte, 20);

    // The box states the gauge objects made at start-up, not those in use,
    // and shows the document nothing new.
    const int inbenutzung = anzmehrfachpegel;
    const QByteArray vorher = dokumentstand();
    befehl(kNeu);
    Protokoll p2;
    antworten(&p2, QStringLiteral("OK"));
    hclientfenster->sendCommand(kMaximalwerte);
    ASSERT_EQ(p2.size(), 1u);
    EXPECT_EQ(p2[0].texte.mid(0, p2[0].texte.size() - 1).join(u'/').toStdString(), erwartet.join(u'/').toStdString())
        << "in use before: " << inbenutzung;
    (void)vorher;
}

} // namespace
