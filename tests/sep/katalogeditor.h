// The catalogue editor of the menu "SEP-Kürzel" with a catalogue of our
// own: the eight tables written as a catalogue file and read in, the cells
// of the editor's page, and the program started with such a catalogue.
#pragma once

#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sep.h"
#include "sep/sepmenue.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace katalogeditor
{

inline std::string s8(const QString& s) { return s.toStdString(); }

struct Eintrag {
    QString sk, sl, sku;
    int code = 0;
    QChar spal = QLatin1Char('-');
    bool operator<(const Eintrag& o) const
    {
        return std::tie(sk, sl, sku, code, spal) < std::tie(o.sk, o.sl, o.sku, o.code, o.spal);
    }
    bool operator==(const Eintrag& o) const
    {
        return std::tie(sk, sl, sku, code, spal) == std::tie(o.sk, o.sl, o.sku, o.code, o.spal);
    }
};

inline Eintrag e(const QString& sk, const QString& sl, const QString& sku, int code = 0,
                 QChar spal = QLatin1Char('-'))
{
    return Eintrag{sk, sl, sku, code, spal};
}

/// The eight tables in file order: geological units, main soils, secondary
/// soils, rock properties, genesis, colours, additions, sample kinds.
using Bloecke = std::vector<std::vector<Eintrag>>;

inline Bloecke grundkatalog()
{
    const auto l = [](const char* s) { return QString::fromUtf8(s); };
    return {
        {e(l("qh"), l("Holozän"), l("qh"))},
        {e(l("S"), l("Sand"), l("S"), 30), e(l("G"), l("Kies"), l("G"), 10)},
        {e(l("u"), l("schluffig"), l("u"), 51)},
        {e(l("kf"), l("klüftig"), l("kf"), 0, QLatin1Char('b'))},
        {e(l("f"), l("fluviatil"), l("f"), 80)},
        {e(l("br"), l("braun"), l("br"))},
        {e(l("feu"), l("feucht"), l("feu"), 0, QLatin1Char('c'))},
        {e(l("kp"), l("Kernprobe"), l("kp"))},
    };
}

inline QByteArray katalogbytes(const Bloecke& b)
{
    static const char* const label[] = {"Stratigraphie", "Petrographie Hauptgemenge", "Petrographie Nebengemenge",
                                        "Petrographie Gesteinsart", "Genese", "Farben", "Zusätze", ""};
    QStringList z{QStringLiteral("SEP-Kuerzel")};
    for (size_t i = 0; i < b.size(); ++i) {
        QString zaehl = QString::number(b[i].size());
        if (*label[i])
            zaehl += QStringLiteral("  ") + QString::fromUtf8(label[i]);
        z << zaehl;
        for (const Eintrag& x : b[i])
            z << x.sk << x.sl << x.sku << QString::number(x.code) << QString(x.spal);
    }
    QStringEncoder enc("windows-1252");
    return enc.encode(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

/// n colours c1 .. cn, long texts "Farbe 1" ..., output abbreviations "C1" ...
inline Bloecke mitfarben(int n)
{
    Bloecke b = grundkatalog();
    b[5].clear();
    for (int i = 1; i <= n; ++i)
        b[5].push_back(e(QStringLiteral("c%1").arg(i), QStringLiteral("Farbe %1").arg(i), QStringLiteral("C%1").arg(i)));
    return b;
}

/// Row r of the page (0-based), column c: 0 number, 1 abbreviation, 2 code
/// or column or the empty place, 3 long text, 4 output abbreviation.
inline int zelle(int r, int c) { return 100 + kEdErsteZeile + 5 * r + c; }
inline int ersteszeile(platform::TemplateDialog& d) { return d.text(zelle(0, 0)).trimmed().toInt(); }

/// The program started with the catalogue grundkatalog() read from a file
/// in a folder of its own.
class Programm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        katalogladen(grundkatalog());
        datengesichert = true;
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    /// Writes the tables as a new catalogue file in the folder and reads it in.
    void katalogladen(const Bloecke& b)
    {
        pfad = ordner + QStringLiteral("katalog%1.TXT").arg(++katalognr);
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s8(pfad);
        f.write(katalogbytes(b));
        f.close();
        const SepDateiErgebnis r = sep->ladenaus(pfad);
        ASSERT_TRUE(r.ok) << s8(r.meldung);
    }

    /// Runs the menu "SEP-Kürzel" with the answers queued before; each must be used.
    void menue()
    {
        befehlausfuehren(513);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }
    /// Presses `k` in the menu.
    void immenue(const QString& k)
    {
        antworten(&p, k, [](platform::TemplateDialog& d) { EXPECT_EQ(s8(d.title()), "SEP-Kürzel"); });
    }

    QString ordner;
    QString pfad; ///< the catalogue file read last
    int katalognr = 0;
    Protokoll p;
};

} // namespace katalogeditor
