// Load, save and the paint pinned over a generated corpus of documents (the
// demo grown to the shapes of the model's limits, with edge values; see
// tests/support/dokumentkorpus.h), so that work on their speed cannot
// change a result unnoticed. The results are golden files in tests/data/app
// (gzip); tools/update_golden_traces.sh rewrites them after a deliberate
// change, and a failure names the document, row or object that differs.
#include "app/dokument.h"
#include "app/dokumentdatei.h"
#include "app/dokumentregister.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/schriften.h"
#include "graphics/textausgabe.h"
#include "graphics/zufall.h"
#include "platform/canvas.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/korpusprogramm.h"
#include "tests/support/goldenkorpus.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <limits>
#include <vector>
#include <gtest/gtest.h>

namespace
{

/// Documents of the corpus: every shape once plain and once with edge values.
constexpr int kDokumente = 2 * int(korpus::Form::Anzahl);
/// Variants of the demo file with one number replaced by an edge value.
constexpr int kVarianten = 160;


class Korpus : public korpus::ProgrammTest
{
};

/// Appends the bytes' lines without their CR.
void zeilenanhaengen(QByteArray& text, const QByteArray& bytes)
{
    for (qsizetype a = 0; a < bytes.size();) {
        qsizetype e = bytes.indexOf('\n', a);
        if (e < 0)
            e = bytes.size();
        text.append(bytes.constData() + a, (e > a && bytes[e - 1] == '\r' ? e - 1 : e) - a);
        text += '\n';
        a = e + 1;
    }
}

/// The document as the writer saves it, with a heading before the lines of
/// each row of the file layout ("## row N: what"); checked against the
/// whole-file writer.
QByteArray gegliedert()
{
    QByteArray text;
    KzqSchreiber datei;
    Schreibkontext s{datei};
    datei.zeile(kKzqKennung);
    zeilenanhaengen(text, datei.daten());
    for (const Dokumentzeile& z : dokumentzeilen()) {
        if (!z.schreiben)
            continue;
        const qsizetype vorher = datei.daten().size();
        z.schreiben(s);
        if (datei.daten().size() == vorher)
            continue;
        text += "## row " + QByteArray::number(z.nr) + ": " + QByteArray(z.was) + '\n';
        zeilenanhaengen(text, datei.daten().mid(vorher));
    }
    EXPECT_TRUE(datei.daten() == dokumentbytes()) << "the rows are not the file";
    return text;
}

/// What a read gave: its outcome, error and messages, one line each.
QByteArray leseergebnis(const Leseergebnis& e)
{
    static const char* const ausgaenge[] = {"read", "refused", "error", "stopped at a limit"};
    QByteArray r = "--- " + QByteArray(ausgaenge[int(e.ausgang)]);
    if (!e.fehler.isEmpty())
        r += ": " + e.fehler.toUtf8() + " (line " + QByteArray::number(e.fehlerzeile) + ')';
    r += '\n';
    for (const Dokumentmeldung& m : e.meldungen)
        r += "--- message " + m.titel.toUtf8() + ": " + m.text.toUtf8() + '\n';
    return r;
}

/// The lines of `jetzt` that differ from `vorher` ("@N line"); all of
/// them when the counts differ.
QByteArray unterschiede(const QByteArray& vorher, const QByteArray& jetzt)
{
    const QByteArrayList a = vorher.split('\n'), b = jetzt.split('\n');
    QByteArray r;
    if (a.size() != b.size())
        r += "--- " + QByteArray::number(b.size()) + " lines in place of " + QByteArray::number(a.size()) + '\n';
    for (qsizetype i = 0; i < b.size(); ++i)
        if (a.size() != b.size() || a[i] != b[i])
            r += '@' + QByteArray::number(i + 1) + ' ' + b[i] + '\n';
    return r;
}

} // namespace

TEST_F(Korpus, LoadAndSaveKeepTheirResults)
{
    QByteArray text;
    // The documents: saved, read back and saved again (only what the second
    // save changes is kept beside the first).
    for (int k = 0; k < kDokumente; ++k) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        text += "### document " + QByteArray::number(k) + ": " + korpus::formname(k) +
                (k >= int(korpus::Form::Anzahl) ? " with edge values\n" : "\n");
        const QByteArray erst = dokumentbytes();
        text += gegliedert();
        text += leseergebnis(dokumentauslesen(erst, QStringLiteral("korpus.kzq"), false));
        QByteArray a, b;
        zeilenanhaengen(a, erst);
        zeilenanhaengen(b, dokumentbytes());
        text += unterschiede(a, b);
    }

    // The demo file with one number replaced by an edge value: refused with
    // a message, or read and saved (only what differs from the demo's save
    // is kept).
    const QByteArray demo = korpus::demobytes();
    ASSERT_EQ(dokumentauslesen(demo, QStringLiteral("demo.kzq"), false).ausgang, Leseausgang::Gelesen);
    QByteArray demozeilen;
    zeilenanhaengen(demozeilen, dokumentbytes());
    const QByteArrayList zeilen = demo.split('\n');
    const QRegularExpression zahl(QStringLiteral(R"((?<![\w.])[-+]?\d+(?:[.,]\d+)?(?:[eE][-+]?\d+)?(?![\w.]))"));
    const char* const randwerte[] = {"0",   "-1",   "2147483647", "-2147483648", "2147483648", "1e308", "-1e308",
                                     "1e309", "NaN", "inf",       "4294967296",  "0.5",        "-0.5",  "99999"};
    korpus::Zufall z(2024);
    for (int v = 0; v < kVarianten; ++v) {
        qsizetype nr = 0;
        QList<QRegularExpressionMatch> treffer;
        do {
            nr = 1 + z.bis(int(zeilen.size()) - 1); // never the identification line
            treffer.clear();
            for (auto it = zahl.globalMatch(QString::fromLatin1(zeilen[nr])); it.hasNext();)
                treffer << it.next();
        } while (treffer.isEmpty());
        const QRegularExpressionMatch& m = treffer[z.bis(int(treffer.size()))];
        const char* wert = korpus::wahl(z, randwerte);
        QByteArrayList geaendert = zeilen;
        geaendert[nr] = zeilen[nr].left(m.capturedStart()) + wert + zeilen[nr].mid(m.capturedEnd());
        text += "### variant " + QByteArray::number(v) + ": line " + QByteArray::number(nr + 1) + " value " +
                m.captured().toLatin1() + " -> " + wert + '\n';
        const Leseergebnis e = dokumentauslesen(geaendert.join('\n'), QStringLiteral("variante.kzq"), false);
        text += leseergebnis(e);
        if (e.ausgang == Leseausgang::Gelesen || e.ausgang == Leseausgang::Grenze) {
            QByteArray jetzt;
            zeilenanhaengen(jetzt, dokumentbytes());
            text += unterschiede(demozeilen, jetzt);
        }
    }
    goldenkorpus::vergleichen(QStringLiteral("app"), QStringLiteral("dokumentkorpus"),
                              goldenkorpus::verdichten(text, "## row "), {"### ", "## row "});
}

// A document file is read as a stream, piece by piece, when it is opened:
// every document of the corpus, whole and cut off at places of every kind,
// reads to the same outcome, messages, error line and document as its
// bytes read at once, also where a piece ends inside a line.
TEST_F(Korpus, AFileReadAsAStreamGivesWhatItsBytesGive)
{
    // Reads `bytes` one way and gives its outcome, and the document saved
    // when it was read whole (a failed read leaves a part that its caller
    // replaces).
    const auto lesen = [](const QByteArray& bytes, qsizetype stueck) {
        Leseergebnis e;
        if (stueck == 0) {
            e = dokumentauslesen(bytes, QStringLiteral("korpus.kzq"), false);
        } else {
            auto puffer = std::make_unique<QBuffer>();
            puffer->setData(bytes);
            EXPECT_TRUE(puffer->open(QIODevice::ReadOnly));
            KzqLeser datei(std::move(puffer), QStringLiteral("korpus.kzq"), stueck);
            bool fremd = false;
            const int version = dokumentkennunglesen(datei, &fremd);
            EXPECT_GE(version, 0);
            e = dokumentauslesen(datei, version, fremd, false);
        }
        return leseergebnis(e) + (e.ausgang == Leseausgang::Gelesen ? dokumentbytes() : QByteArray());
    };
    korpus::Zufall z(99);
    for (int k = 0; k < kDokumente; ++k) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        const QByteArray ganz = dokumentbytes();
        const qsizetype kennung = ganz.indexOf('\n') + 1;
        for (int schnitt = 0; schnitt < 4; ++schnitt) {
            // Whole, cut off after a line end and inside a line.
            qsizetype ende = ganz.size();
            if (schnitt > 0) {
                ende = kennung + z.bis(int(ganz.size() - kennung));
                if (schnitt == 1)
                    ende = ganz.indexOf('\n', ende) + 1;
            }
            const QByteArray bytes = ganz.left(ende);
            const QByteArray erwartet = lesen(bytes, 0);
            for (const qsizetype stueck : {qsizetype(5), TextFileReader::kStreamPiece})
                EXPECT_TRUE(lesen(bytes, stueck) == erwartet)
                    << "document " << k << " cut at " << ende << " read in pieces of " << stueck;
        }
    }
}

TEST_F(Korpus, ThePaintKeepsItsPicture)
{
    // Every shape painted whole on the text trace, in the document's fonts;
    // the demo also in the other fonts.
    QByteArray text;
    TextTraceDevice trace;
    trace.setObjectMarks(true);
    auto malen = [&](const QByteArray& titel) {
        keindokument = false;
        trace.clear();
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        plotgeraet = int(OutputDevice::TextTrace);
        randomSeed = 0;
        EXPECT_TRUE(allesplotten(QString(), true)) << titel.toStdString();
        plotgeraet = 0;
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        text += "### " + titel + '\n';
        text += trace.text().toUtf8();
    };
    for (int k = 0; k < int(korpus::Form::Anzahl); ++k) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        malen("document " + QByteArray::number(k) + ": " + korpus::formname(k));
    }
    ASSERT_TRUE(korpus::dokument(0));
    windowsschriften = windowsschriften == JA ? NEIN : JA;
    malen("document 0 in the other fonts");
    goldenkorpus::vergleichen(QStringLiteral("app"), QStringLiteral("szenenkorpus"),
                              goldenkorpus::verdichten(text, "object "), {"### ", "object "});
}

// What the paint works out and keeps in the document (the automatic sizes
// of the legends, the repairs of the layout pass) is a fixed point: worked
// out again from its own stored result it gives the same value, so an
// unchanged document that is painted, saved, read, painted and saved again
// is the same file, and a repaint between two undo snapshots of it leaves
// one snapshot.
namespace
{

/// One screen paint of the held document at the standard zoom.
void bildschirmmalen()
{
    keindokument = false;
    randomSeed = 0;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
}

} // namespace

TEST_F(Korpus, APaintedDocumentSavesWhatItReadsAfterTheNextPaint)
{
    const auto zeilen = [](const QByteArray& vorher, const QByteArray& jetzt) {
        QByteArray a, b;
        zeilenanhaengen(a, vorher);
        zeilenanhaengen(b, jetzt);
        return unterschiede(a, b).left(2000).toStdString();
    };
    // Every document, and the demo once more in the other fonts (Windows
    // fonts and stroke fonts measure their texts each in their own way).
    for (int k = 0; k <= kDokumente; ++k) {
        ASSERT_TRUE(korpus::dokument(k % kDokumente)) << "the demo document cannot be read";
        std::string name = "document " + std::to_string(k % kDokumente) + " (" +
                           korpus::formname(k) + ")";
        if (k == kDokumente) {
            windowsschriften = windowsschriften == JA ? NEIN : JA;
            name += " in the other fonts";
        }
        bildschirmmalen();
        const QByteArray erst = dokumentbytes();
        ASSERT_EQ(dokumentauslesen(erst, QStringLiteral("korpus.kzq"), false).ausgang, Leseausgang::Gelesen);
        const QByteArray gelesen = dokumentbytes();
        bildschirmmalen();
        const QByteArray dann = dokumentbytes();
        EXPECT_TRUE(dann == gelesen) << name << ": the paint changes the lines\n" << zeilen(gelesen, dann);
        // The demo as it is reads back as it was saved, so its whole round
        // trip gives the first file again. (The grown documents hold values
        // made in memory that a read rounds or trims, as the load and save
        // golden shows.)
        if (k % kDokumente == 0) {
            EXPECT_TRUE(dann == erst) << name << ": the round trip changes the lines\n" << zeilen(erst, dann);
        }
    }
}

TEST_F(Korpus, ARepaintBetweenTwoSnapshotsOfAnUnchangedDocumentLeavesOne)
{
    ASSERT_TRUE(rueckgaengig);
    ASSERT_TRUE(rueckgaengig->binaktiv());
    for (int k = 0; k < kDokumente; ++k) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        bildschirmmalen();
        rueckgaengig->init();
        rueckgaengig->undospeichern(true);
        ASSERT_EQ(rueckgaengig->anzahlundo(), 1) << "document " << k;
        bildschirmmalen();
        rueckgaengig->undospeichern(true);
        EXPECT_EQ(rueckgaengig->anzahlundo(), 1)
            << "document " << k << " (" << korpus::formname(k) << ")";
    }
}

TEST_F(Korpus, TheScreenPaintKeepsItsPixels)
{
    // The screen paint through the client window, from the top of the
    // sheet at three zooms, of every shape, the maximal profile section and
    // the maximal document: each row of the window's pixels as a hash, so
    // that work on the paint's speed cannot change a pixel unnoticed.
    QByteArray text;
    const double zooms[] = {1.0, 0.4, 4.0};
    auto malen = [&](const QByteArray& titel) {
        for (const double zoom : zooms) {
            keindokument = false;
            bildzoom = zoom;
            vergroesserung = vergroesserungstandard / zoom;
            hori = verti = xlinksunten = ylinksunten = 0;
            ansichtobenzeigen();
            randomSeed = 0;
            hclientfenster->invalidate();
            hclientfenster->paintPending();
            const platform::Canvas& bild = hclientfenster->canvas();
            text += "### " + titel + ", zoom " + QByteArray::number(zoom) + ", " +
                    QByteArray::number(bild.width()) + " x " + QByteArray::number(bild.height()) + '\n';
            for (int y = 0; y < bild.height(); ++y) {
                QByteArray zeile;
                for (int x = 0; x < bild.width(); ++x) {
                    const quint32 p = bild.pixel(x, y);
                    zeile.append(reinterpret_cast<const char*>(&p), sizeof p);
                }
                text += "row " + QByteArray::number(y) + ' ' +
                        QCryptographicHash::hash(zeile, QCryptographicHash::Md5).toHex().left(12) + '\n';
            }
        }
    };
    // The first paint of a document sets the window's scroll bars, and with
    // them its size.
    ASSERT_TRUE(korpus::dokument(0)) << "the demo document cannot be read";
    keindokument = false;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    for (int k = 0; k < int(korpus::Form::Anzahl); ++k) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        malen("document " + QByteArray::number(k) + ": " + korpus::formname(k));
    }
    ASSERT_TRUE(korpus::profilteil());
    malen("the maximal profile section");
    ASSERT_TRUE(korpus::maximaldokument());
    malen("the maximal document");
    bildzoom = bildzoomstandard;
    vergroesserung = vergroesserungstandard / bildzoom;
    goldenkorpus::vergleichen(QStringLiteral("app"), QStringLiteral("bildschirmkorpus"), text, {"### ", "row "});
}

TEST_F(Korpus, LeavingOutWhatCannotShowChangesNoPixelWhereverTheViewStands)
{
    // The screen paint leaves out lines, fills and circles that cannot reach
    // the window. Scrolled to the middle and to the far corners, at three
    // zooms, the window must show the same pixels as when every stroke is
    // drawn and clipped by Qt.
    struct Ansicht {
        const char* name;
        double x, y; // share of the largest offset, 0 = left / bottom
    };
    const Ansicht ansichten[] = {
        {"middle", 0.5, 0.5}, {"top right", 1.0, 1.0}, {"bottom left", 0.0, 0.0}, {"bottom right", 1.0, 0.0}};
    auto bild = [](bool auslassen) {
        platform::setLeaveOutHiddenStrokes(auslassen);
        const int h = hori, v = verti;
        randomSeed = 0;
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        EXPECT_EQ(hori, h);
        EXPECT_EQ(verti, v);
        const platform::Canvas& c = hclientfenster->canvas();
        std::vector<quint32> pixel;
        pixel.reserve(size_t(c.width()) * size_t(c.height()));
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                pixel.push_back(c.pixel(x, y));
        return pixel;
    };
    auto pruefen = [&](const char* dokument, std::initializer_list<double> zooms) {
        for (const double zoom : zooms) {
            keindokument = false;
            bildzoom = zoom;
            vergroesserung = vergroesserungstandard / zoom;
            // The largest offsets, from a paint asked for beyond them.
            xlinksunten = ylinksunten = std::numeric_limits<int>::max() / 2;
            platform::setLeaveOutHiddenStrokes(true);
            hclientfenster->invalidate();
            hclientfenster->paintPending();
            const int maxx = hori, maxy = verti;
            EXPECT_GT(maxx, 0) << dokument << ", zoom " << zoom << ": the view cannot scroll";
            for (const Ansicht& a : ansichten) {
                xlinksunten = int(a.x * maxx);
                ylinksunten = int(a.y * maxy);
                hclientfenster->invalidate();
                hclientfenster->paintPending();
                const std::vector<quint32> ausgelassen = bild(true);
                const std::vector<quint32> voll = bild(false);
                size_t anders = 0;
                for (size_t i = 0; i < voll.size() && i < ausgelassen.size(); ++i)
                    anders += voll[i] != ausgelassen[i];
                EXPECT_EQ(voll.size(), ausgelassen.size());
                EXPECT_EQ(anders, 0u) << dokument << ", zoom " << zoom << ", view " << a.name << " (offsets " << hori
                                      << ", " << verti << " of " << maxx << ", " << maxy << ")";
            }
        }
    };
    ASSERT_TRUE(korpus::dokument(0)) << "the demo document cannot be read";
    pruefen("the demo document", {1.0, 0.4, 4.0});
    ASSERT_TRUE(korpus::maximaldokument());
    // (Stroking all of the maximal document takes long: one zoom.)
    pruefen("the maximal document", {1.0});
    platform::setLeaveOutHiddenStrokes(true);
    bildzoom = bildzoomstandard;
    vergroesserung = vergroesserungstandard / bildzoom;
}

// What an opened document saves does not depend on what was open before:
// every document of the corpus, opened after another document, after a cut
// copy of itself that fails to load (the load keeps the previous document
// and says why) and a second time, saves the bytes it saves when opened in
// a fresh program.
TEST_F(Korpus, AnOpenedDocumentSavesAsInAFreshProgramWhateverWasOpenBefore)
{
    const QString ordner = platform::newTestFolder();
    QStringList namen, geschnitten;
    for (int k = 0; k < kDokumente; ++k) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        const QByteArray ganz = dokumentbytes();
        namen << ordner + QStringLiteral("/dokument%1.kzq").arg(k);
        geschnitten << ordner + QStringLiteral("/geschnitten%1.kzq").arg(k);
        QFile a(namen.back()), b(geschnitten.back());
        ASSERT_TRUE(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
        a.write(ganz);
        // Cut inside a line past the middle, where the profiles' blocks are.
        b.write(ganz.left(ganz.size() * 3 / 5 + 7));
    }
    // Opens the file as File/Open does with a path and gives the messages
    // the load showed and the document's bytes after it.
    const auto oeffnen = [](QString name, bool gelingt) {
        QByteArray meldungen;
        for (int i = 0; i < 50; ++i)
            platform::queueResponder([&](platform::ModalRequest& m) {
                meldungen += "--- " + m.title.toUtf8() + ": " + m.text.toUtf8() + '\n';
                return 1;
            });
        EXPECT_EQ(kzqdateiladen(false, true, true, false, name), gelingt) << name.toStdString();
        EXPECT_GT(platform::pendingResponders(), 0);
        platform::clearResponders();
        if (!gelingt) {
            EXPECT_FALSE(meldungen.isEmpty()) << "no message for " << name.toStdString();
        }
        return meldungen + dokumentbytes();
    };
    const auto neustarten = [this] {
        TearDown();
        SetUp();
    };
    std::vector<QByteArray> frisch;
    for (int k = 0; k < kDokumente; ++k) {
        neustarten();
        frisch.push_back(oeffnen(namen[k], true));
    }
    neustarten();
    for (int k = 0; k < kDokumente; ++k) {
        const int vorher = (k + kDokumente - 1) % kDokumente;
        EXPECT_TRUE(oeffnen(namen[vorher], true) == frisch[vorher]) << "document " << vorher << " after another";
        const QByteArray behalten = dokumentbytes();
        oeffnen(geschnitten[k], false);
        EXPECT_TRUE(dokumentbytes() == behalten) << "document " << vorher << " not kept";
        EXPECT_TRUE(oeffnen(namen[k], true) == frisch[k]) << "document " << k << " after a failed load";
        EXPECT_TRUE(oeffnen(namen[k], true) == frisch[k]) << "document " << k << " opened twice";
    }

    // The reader alone as well, without the load taking the previous
    // document aside: a read that fails anywhere in the document leaves
    // nothing that the next read of the whole document keeps.
    for (int k = 0; k < kDokumente; ++k) {
        QFile f(namen[k]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray ganz = f.readAll();
        ASSERT_EQ(dokumentauslesen(ganz, QStringLiteral("korpus.kzq"), false).ausgang, Leseausgang::Gelesen);
        const QByteArray erst = dokumentbytes();
        for (int teil = 1; teil < 12; ++teil) {
            const qsizetype ende = ganz.size() * teil / 12 + teil % 3;
            EXPECT_EQ(dokumentauslesen(ganz.left(ende), QStringLiteral("korpus.kzq"), false).ausgang,
                      Leseausgang::Fehler);
            dokumentauslesen(ganz, QStringLiteral("korpus.kzq"), false);
            EXPECT_TRUE(dokumentbytes() == erst) << "document " << k << " after a read cut at " << ende;
        }
    }
}
