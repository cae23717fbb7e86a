// The demo sheet written as DXF by the output command and read back by the
// DXF import: every text comes back with its characters, and every line,
// pen-width polyline and fill becomes one object of the drawing (counted
// independently by ezdxf on the same file; the reader trims the values).
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/undoliste.h"
#include "dialogs/diajobu.h"
#include "dxf/minicaddxf.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

/// ezdxf's count of what the import must make of the file: texts (sorted),
/// lines, polygons.
constexpr char kZaehlen[] = R"(
import sys, math
try:
    import ezdxf
except ImportError:
    sys.exit(77)
doc = ezdxf.readfile(sys.argv[1])
linien = polygone = 0
texte = []
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LINE":
        linien += 1
    elif t == "SOLID":
        polygone += 1
    elif t == "TEXT":
        s = e.dxf.text.strip(" \t")
        if s:
            texte.append(s)
    elif t == "POLYLINE":
        v = list(e.vertices)
        for a, b in zip(v, v[1:]):
            w1 = a.dxf.get("start_width", e.dxf.get("default_start_width", 0))
            w2 = a.dxf.get("end_width", e.dxf.get("default_end_width", 0))
            if (w1 == 0 and w2 == 0) or (w1 < 0.51 and w1 == w2):
                linien += 1
            elif math.dist(a.dxf.location[:2], b.dxf.location[:2]) > 0:
                polygone += 1
print(linien)
print(polygone)
for t in sorted(texte):
    print(t)
)";

} // namespace

TEST(DxfWiedereinlesen, TheDemoSheetComesBackFromItsOwnDxf)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({});
    hclientfenster->paintPending();
    QString demo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, demo));
    // The sheet is loaded by a direct call, not by a command, so the test itself clears
    // keindokument and has the window repainted before the output runs.
    keindokument = false;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const QString datei = platform::newTestFolder() + QStringLiteral("demo.dxf");
    // Three answers for one command, queued in the order the dialogs open: target, DXF settings,
    // file name.
    antwort::druecken(QString(), QStringLiteral("&DXF-Datei"));
    antwort::druecken(QString(), QStringLiteral("&OK"));
    antwort::dateiwaehlen(datei);
    befehlausfuehren(110);
    ASSERT_TRUE(QFile::exists(datei));

    QProcess p;
    // With -c the script is passed as text, and the file name after it arrives as sys.argv[1].
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kZaehlen), datei});
    ASSERT_TRUE(p.waitForFinished(120000));
    // The script ends with 77 when the import of ezdxf fails. GTEST_SKIP leaves the test at once,
    // so the program has to be taken down before it.
    if (p.exitCode() == 77) {
        programmabbauen();
        GTEST_SKIP() << "ezdxf is not installed";
    }
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The output ends with a line break, which split() turns into an empty last entry; it must not
    // count as a text.
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    ASSERT_GE(zeilen.size(), 2);
    // takeFirst() removes the two counts in the order they were printed, which leaves just the
    // sorted texts in zeilen.
    const int linien = zeilen.takeFirst().toInt(), polygone = zeilen.takeFirst().toInt();
    // Rules out a nearly empty file, where matching counts would prove little.
    ASSERT_GT(linien, 100);
    ASSERT_GT(zeilen.size(), 10);

    // The import gets a list and undo lists of its own, so the objects counted below are kept
    // apart from the sheet that is still loaded.
    TObjektliste liste;
    TUndoliste undo(true), redo(false);
    tdxfzeichnung z;
    z.liste = &liste;
    z.undo = &undo;
    z.redo = &redo;
    tminicaddxf& imp = minicaddxf();
    imp.dxfvoll = imp.dxfunten = imp.dxflinks = 6;
    antwort::druecken(QStringLiteral("DXF-Import"), QStringLiteral("&OK"));
    ASSERT_TRUE(imp.dxfdateilesen(z, datei));
    EXPECT_TRUE(imp.vollstaendiggeladen);

    QStringList texte;
    int l = 0, pg = 0;
    for (qint32 i = 0; i < liste.count(); ++i) {
        const tobjekt_mincad& o = *liste.get(i);
        // An object's kind shows in which of its pointers is set, so one pass counts texts, lines
        // and polygons.
        if (o.texte)
            texte << o.texte->s_s_t;
        l += o.linie ? 1 : 0;
        pg += o.polyg ? 1 : 0;
    }
    // Sorted like the script's list, so the order of the objects does not matter. Python compares
    // code points and QString UTF-16 units, which agree for characters up to U+FFFF.
    std::sort(texte.begin(), texte.end());
    EXPECT_EQ(texte.join(QLatin1Char('|')).toStdString(), zeilen.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(l, linien);
    EXPECT_EQ(pg, polygone);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    programmabbauen();
}
