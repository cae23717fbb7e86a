// The metafile output pinned over the demo and the generated corpus
// (tests/support/dokumentkorpus.h): every document is drawn into an .emf
// file as the output command does it, in four views of the client window
// (the top of the sheet at zoom 0.4, where all of it shows, and at zoom 1,
// and two places at zoom 4, where most of it lies outside the picture),
// the signatures' random sequence started the same way; each file's bytes are
// hashed. Work on the metafile path must leave every file as it is. The
// golden is tests/data/app/metadateibild/dokument<k>.gz; QUOR_METADATEIEN=<folder>
// keeps the files for a look (printemf lists their records;
// tools/update_golden_traces.sh rewrites the golden).
//
// The documents are shared out over several ctest entries that run side by
// side (QUOR_METADATEIBILD_TEIL=k/n takes every n-th document from the k-th).
#include "app/ausgabebefehle.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/metadatei.h"
#include "graphics/schriften.h"
#include "graphics/zufall.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/goldenkorpus.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace
{

constexpr int kDokumente = 2 * int(korpus::Form::Anzahl);
const char* const kNamen[] = {"demo",           "profiles", "probings",    "CPTs",
                              "layer polygons", "tables",   "free drawing"};
static_assert(std::size(kNamen) == size_t(korpus::Form::Anzahl));

class Metadateibild : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        for (int n = 2; n < 26; ++n)
            gibzeichensatzfrei(n);
        programmstarten({});
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        bildzoom = bildzoomstandard;
        vergroesserung = vergroesserungstandard / bildzoom;
        programmabbauen();
    }
};

/// A view of the window: the zoom and where the view stands (a share of
/// the largest offsets; a negative share: the top of the sheet).
struct Ansicht {
    const char* name;
    double zoom;
    double x, y;
};
const Ansicht kAnsichten[] = {{"top, zoom 0.4", 0.4, -1, -1},
                              {"top, zoom 1", 1.0, -1, -1},
                              {"middle, zoom 4", 4.0, 0.5, 0.5},
                              {"upper left, zoom 4", 4.0, 0.3, 0.8}};

/// Shows the document the program holds in the view: the window is painted
/// there, so that the scroll offsets and the window's size are its own.
void zeigen(const Ansicht& a)
{
    keindokument = false;
    bildzoom = a.zoom;
    vergroesserung = vergroesserungstandard / a.zoom;
    hori = verti = xlinksunten = ylinksunten = 0;
    if (a.x < 0) {
        ansichtobenzeigen();
    } else {
        // The largest offsets, from a paint asked for beyond them.
        xlinksunten = ylinksunten = std::numeric_limits<int>::max() / 2;
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        const int maxx = hori, maxy = verti;
        xlinksunten = int(a.x * maxx);
        ylinksunten = int(a.y * maxy);
    }
    randomSeed = 0;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
}

} // namespace

TEST_F(Metadateibild, EveryViewOfTheCorpusRecordsAsPinned)
{
    int teil = 0, teile = 1;
    const QByteArrayList t = qgetenv("QUOR_METADATEIBILD_TEIL").split('/');
    if (t.size() == 2 && t[1].toInt() > 0) {
        teil = t[0].toInt();
        teile = t[1].toInt();
    }
    const QString behalten = qEnvironmentVariable("QUOR_METADATEIEN");
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    for (int k = teil; k < kDokumente; k += teile) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        QByteArray text = "### document " + QByteArray::number(k) + ": " +
                          kNamen[k % int(korpus::Form::Anzahl)] +
                          (k >= int(korpus::Form::Anzahl) ? " with edge values" : "") + '\n';
        int v = 0;
        for (const Ansicht& a : kAnsichten) {
            ++v;
            zeigen(a);
            const QString datei = ordner + QStringLiteral("/bild%1-%2.emf").arg(k).arg(v);
            randomSeed = 0;
            bool ok = false;
            metadateiausgeben(szenenausgabe, datei, MetadateiDatei, ok);
            ASSERT_TRUE(ok) << "document " << k << ", " << a.name;
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray emf = f.readAll();
            f.close();
            ASSERT_GE(emf.size(), 108);
            const quint32 saetze = qFromLittleEndian<quint32>(emf.constData() + 52);
            text += "view " + QByteArray(a.name) + ": " + QByteArray::number(clientbreite) + " x " +
                    QByteArray::number(clienthoehe) + ", " + QByteArray::number(emf.size()) + " bytes, " +
                    QByteArray::number(saetze) + " records, " +
                    QCryptographicHash::hash(emf, QCryptographicHash::Md5).toHex().left(16) + '\n';
            if (!behalten.isEmpty())
                QFile::copy(datei, behalten + QStringLiteral("/dokument%1-%2.emf").arg(k).arg(v));
            QFile::remove(datei);
        }
        goldenkorpus::vergleichen(QStringLiteral("app/metadateibild"), QStringLiteral("dokument%1").arg(k),
                                  text, {"### ", "view "});
    }
}
