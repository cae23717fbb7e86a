// The printed pages pinned over the demo and the generated corpus
// (tests/support/dokumentkorpus.h): every document is printed through the
// print command to a PDF at zoom 1.0, tiled over A4 pages, with the
// signatures' random sequence started the same way; every page is
// rasterised by pdftoppm at 100 dpi and its pixels are hashed. Work on the
// print path must leave every page as it is. The golden is
// tests/data/app/druckbild/dokument<k>.gz; QUOR_DRUCKBILDER=<folder> keeps the pages as
// PNG files for a look (tools/update_golden_traces.sh rewrites the golden).
//
// The documents are shared out over several ctest entries that run side by
// side (QUOR_DRUCKBILD_TEIL=k/n takes every n-th document from the k-th).
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/schriften.h"
#include "graphics/zufall.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/goldenkorpus.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cctype>
#include <optional>
#include <gtest/gtest.h>

namespace
{

constexpr int kDokumente = 2 * int(korpus::Form::Anzahl);
const char* const kNamen[] = {"demo", "profiles", "probings", "CPTs", "layer polygons", "tables", "free drawing"};
static_assert(std::size(kNamen) == size_t(korpus::Form::Anzahl));

/// The pages of a PDF rasterised at `dpi`: each page's size and the hash of
/// its pixels (an empty list when pdftoppm is missing or fails).
struct Seite {
    int breite = 0, hoehe = 0;
    QByteArray hash;
};

std::optional<std::vector<Seite>> seitenbilder(const QString& pdf, int dpi, const QString& ordner,
                                               const QString& bilder, const QString& stamm)
{
    const QString ziel = ordner + QStringLiteral("/seite");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), pdf, ziel});
    if (!p.waitForStarted())
        return std::nullopt;
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return std::vector<Seite>{};
    QStringList dateien = QDir(ordner).entryList({QStringLiteral("seite-*.ppm")}, QDir::Files, QDir::Name);
    std::vector<Seite> seiten;
    for (const QString& name : dateien) {
        QFile f(ordner + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            return std::vector<Seite>{};
        const QByteArray ppm = f.readAll();
        f.close();
        // "P6\n<w> <h>\n255\n" and the pixels.
        qsizetype a = 0;
        QList<QByteArray> kopf;
        while (kopf.size() < 4 && a < ppm.size()) {
            while (a < ppm.size() && std::isspace(uchar(ppm[a])))
                ++a;
            qsizetype e = a;
            while (e < ppm.size() && !std::isspace(uchar(ppm[e])))
                ++e;
            kopf << ppm.mid(a, e - a);
            a = e;
        }
        ++a;
        Seite s;
        s.breite = kopf.value(1).toInt();
        s.hoehe = kopf.value(2).toInt();
        s.hash = QCryptographicHash::hash(QByteArrayView(ppm.constData() + a, ppm.size() - a), QCryptographicHash::Md5).toHex().left(16);
        seiten.push_back(s);
        if (!bilder.isEmpty()) {
            QProcess k;
            k.start(QStringLiteral("convert"),
                    {f.fileName(), bilder + QStringLiteral("/%1-%2.png").arg(stamm).arg(seiten.size())});
            k.waitForFinished(60000);
        }
        QFile::remove(f.fileName());
    }
    return seiten;
}

class Druckbild : public ::testing::Test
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
        druckerdevnames().reset();
        programmabbauen();
    }
};

/// Prints the document the program holds through the print command to `pdf`
/// (A4, 5 mm borders, 150 dpi, zoom 1.0, no overlap), the random sequence
/// started at 0.
void drucken(const QString& pdf)
{
    platform::PrinterSetup s;
    s.pdfFile = pdf;
    s.resolution = 150;
    druckerdevnames() = s;
    druckzoom = 1.0;
    ueberlappungx = ueberlappungy = 0;
    randomSeed = 0;
    builderknopf(QStringLiteral("&OK"));
    befehlausfuehren(199);
}

} // namespace

TEST_F(Druckbild, EveryPageOfTheCorpusPrintsAsPinned)
{
    int teil = 0, teile = 1;
    const QByteArrayList t = qgetenv("QUOR_DRUCKBILD_TEIL").split('/');
    if (t.size() == 2 && t[1].toInt() > 0) {
        teil = t[0].toInt();
        teile = t[1].toInt();
    }
    const QString bilder = qEnvironmentVariable("QUOR_DRUCKBILDER");
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    for (int k = teil; k < kDokumente; k += teile) {
        QByteArray text;
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        keindokument = false;
        const QString pdf = ordner + QStringLiteral("/druck%1.pdf").arg(k);
        drucken(pdf);
        ASSERT_TRUE(QFile::exists(pdf)) << "document " << k << " was not printed";
        const auto seiten = seitenbilder(pdf, 100, ordner, bilder, QStringLiteral("dokument%1").arg(k));
        if (!seiten)
            GTEST_SKIP() << "pdftoppm is not installed";
        ASSERT_FALSE(seiten->empty()) << "pdftoppm cannot read the PDF of document " << k;
        text += "### document " + QByteArray::number(k) + ": " + kNamen[k % int(korpus::Form::Anzahl)] +
                (k >= int(korpus::Form::Anzahl) ? " with edge values" : "") + ", " +
                QByteArray::number(seiten->size()) + " pages\n";
        for (size_t i = 0; i < seiten->size(); ++i) {
            const Seite& s = (*seiten)[i];
            text += "page " + QByteArray::number(i + 1) + ' ' + QByteArray::number(s.breite) + " x " +
                    QByteArray::number(s.hoehe) + ' ' + s.hash + '\n';
        }
        QFile::remove(pdf);
        goldenkorpus::vergleichen(QStringLiteral("app/druckbild"), QStringLiteral("dokument%1").arg(k), text,
                                  {"### ", "page "});
    }
}
