// The golden scene's DXF file (written afresh) read by two independent readers, ezdxf and
// GDAL's ogrinfo: both must accept it and find the entities the writer
// counted on each layer, with the texts' umlauts intact. Skipped where a
// reader is not installed.
#include "dxftest.h"

#include <QFileInfo>
#include <QMap>
#include <QProcess>

using dxftest::DxfTest;

namespace
{

// Runs a program; its standard output, or nothing when it could not run.
std::optional<QString> run(const QString& program, const QStringList& args, int& exitCode)
{
    if (!QFileInfo(program).isExecutable())
        return std::nullopt;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return std::nullopt;
    exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

constexpr char kEzdxf[] = R"(
import sys, collections
try:
    import ezdxf
except ImportError:
    sys.exit(77)
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
counts = collections.Counter(e.dxf.layer for e in doc.modelspace())
for layer, n in sorted(counts.items()):
    print("layer", layer, n)
for e in doc.modelspace().query("TEXT"):
    print("text", e.dxf.text)
)";

} // namespace

class DxfReaders : public DxfTest
{
  protected:
    void SetUp() override
    {
        DxfTest::SetUp();
        ergebnis = exportiere(QStringLiteral("leser.dxf"), dxftest::kleineSzene);
        ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
        erwartet = {{QStringLiteral("VRDLINIE"), ergebnis.anzahlen.linien},
                    {QStringLiteral("VRDTEXT"), ergebnis.anzahlen.texte},
                    {QStringLiteral("VRDFUELLUNG"), ergebnis.anzahlen.fuellungen},
                    {QStringLiteral("WEISSERHINTERGRUND"), ergebnis.anzahlen.weissflaechen}};
    }
    DxfExportResult ergebnis;
    QMap<QString, qint64> erwartet;
};

TEST_F(DxfReaders, EzdxfAuditsWithoutErrorsAndCountsEachLayer)
{
    int rc = -1;
    const auto out =
        run(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromLatin1(kEzdxf), pfad(QStringLiteral("leser.dxf"))}, rc);
    if (!out || rc == 77)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    ASSERT_EQ(rc, 0) << out->toStdString();
    QMap<QString, qint64> gezaehlt;
    QStringList texte;
    bool geprueft = false;
    for (const QString& z : out->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = z.split(QLatin1Char(' '));
        if (f[0] == QLatin1String("errors")) {
            EXPECT_EQ(f[1], QStringLiteral("0")) << out->toStdString();
            geprueft = true;
        } else if (f[0] == QLatin1String("layer")) {
            gezaehlt[f[1]] = f[2].toLongLong();
        } else if (f[0] == QLatin1String("text")) {
            texte << z.mid(5);
        }
    }
    EXPECT_TRUE(geprueft);
    EXPECT_EQ(gezaehlt, erwartet);
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Wasserstand über Gelände")}));
    EXPECT_EQ(erwartet.value(QStringLiteral("WEISSERHINTERGRUND")), 1);
}

TEST_F(DxfReaders, OgrinfoFindsEveryFeatureOnItsLayer)
{
    int rc = -1;
    const QString datei = pfad(QStringLiteral("leser.dxf"));
    const auto out = run(QStringLiteral("/usr/bin/ogrinfo"),
                         {QStringLiteral("-ro"), QStringLiteral("-q"), QStringLiteral("-dialect"),
                          QStringLiteral("SQLite"), QStringLiteral("-sql"),
                          QStringLiteral("SELECT Layer, COUNT(*) AS n FROM entities GROUP BY Layer"), datei},
                         rc);
    if (!out)
        GTEST_SKIP() << "gdal-bin is not installed";
    ASSERT_EQ(rc, 0) << out->toStdString();
    QMap<QString, qint64> gezaehlt;
    QString layer;
    for (QString z : out->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        z = z.trimmed();
        if (z.startsWith(QLatin1String("Layer (String) = ")))
            layer = z.mid(17);
        else if (z.startsWith(QLatin1String("n (Integer) = ")))
            gezaehlt[layer] = z.mid(14).toLongLong();
    }
    EXPECT_EQ(gezaehlt, erwartet) << out->toStdString();

    const auto texte = run(QStringLiteral("/usr/bin/ogrinfo"),
                           {QStringLiteral("-ro"), QStringLiteral("-q"), QStringLiteral("-sql"),
                            QStringLiteral("SELECT Text FROM entities WHERE Layer = 'VRDTEXT'"), datei},
                           rc);
    ASSERT_TRUE(texte);
    EXPECT_TRUE(texte->contains(QStringLiteral("Text (String) = Wasserstand über Gelände")))
        << texte->toStdString();
}

namespace
{

// Reads the TEXT values twice: once as ezdxf detects the encoding, once with
// the codec that the header's declared code page names ("ANSI_850" is cp850).
constexpr char kEzdxfKodierung[] = R"(
import sys
try:
    import ezdxf
except ImportError:
    sys.exit(77)
doc = ezdxf.readfile(sys.argv[1])
cp = doc.header.get("$DWGCODEPAGE", "")
codec = "cp" + cp[5:] if cp.upper().startswith("ANSI_") else ""
print("declared", cp, codec)
for e in ezdxf.readfile(sys.argv[1], encoding=codec).modelspace().query("TEXT"):
    print("codec", e.dxf.text)
)";

} // namespace

TEST_F(DxfReaders, TheDeclaredCodePageIsTheOneTheTextsAreWrittenIn)
{
    // Without the OEM option the texts are Windows-1252, declared ANSI_1252:
    // both readers find the umlauts (the set-up's file, tests above). With
    // it, the bytes are CP850 and the header says "ANSI_850", the name GDAL
    // maps to CP850. ezdxf 0.18 maps only Windows code pages when it detects
    // the encoding itself (anything else becomes cp1252), so it finds the
    // umlauts when told the declared code page; no declaration of CP850
    // bytes is decoded by its detection.
    writer->alsanifontausgeben = 5;
    const DxfExportResult oem = exportiere(QStringLiteral("oem.dxf"), dxftest::kleineSzene);
    ASSERT_TRUE(oem.ok) << oem.fehler.toStdString();
    const QString datei = pfad(QStringLiteral("oem.dxf"));
    const QString text = QStringLiteral("Wasserstand über Gelände");

    int rc = -1;
    const auto gdal = run(QStringLiteral("/usr/bin/ogrinfo"),
                          {QStringLiteral("-ro"), QStringLiteral("-q"), QStringLiteral("-sql"),
                           QStringLiteral("SELECT Text FROM entities WHERE Layer = 'VRDTEXT'"), datei},
                          rc);
    if (gdal) {
        ASSERT_EQ(rc, 0) << gdal->toStdString();
        EXPECT_TRUE(gdal->contains(QStringLiteral("Text (String) = ") + text)) << gdal->toStdString();
    }

    const auto py = run(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), QString::fromLatin1(kEzdxfKodierung), datei}, rc);
    if (!py || rc == 77)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    ASSERT_EQ(rc, 0) << py->toStdString();
    EXPECT_TRUE(py->contains(QStringLiteral("declared ANSI_850 cp850"))) << py->toStdString();
    EXPECT_TRUE(py->contains(QStringLiteral("codec ") + text)) << py->toStdString();
}
