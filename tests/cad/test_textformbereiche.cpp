// The kinds and switches of the drawing objects' text form: a value outside
// its set takes the record's default with a note, and the object still reads.
#include "base/dateien.h"
#include "base/wertebereich.h"
#include "cad/objekt.h"
#include "cad/textform.h"
#include "tests/cad/cadtest.h"
#include "tests/support/wertersetzen.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace cadtest;

namespace
{

/// One ranged value of an object kind.
struct Formfall {
    tcollecart art;                                    ///< the object's kind
    const char* name;                                  ///< the name the note gives
    std::function<void(tobjekt_mincad&, int)> setzen;  ///< sets the value
    std::function<int(const tobjekt_mincad&)> holen;   ///< the value
    int a, b;                                          ///< two values in its set
    int vorgabe;                                       ///< taken for a value outside
};

#define FELD(ART, ZEIGER, FELD, A, B, VORGABE)                                                                    \
    Formfall                                                                                                      \
    {                                                                                                             \
        tcollecart::ART, #FELD, [](tobjekt_mincad& o, int v) { o.ZEIGER->FELD = decltype(o.ZEIGER->FELD)(v); }, \
            [](const tobjekt_mincad& o) { return int(o.ZEIGER->FELD); }, A, B, VORGABE                           \
    }

class TextFormBereiche : public CadTest
{
  protected:
    QList<QByteArray> schreibe(const tobjekt_mincad& o)
    {
        const QString name = dir.filePath(QStringLiteral("o.txt"));
        TextFileWriter f;
        EXPECT_TRUE(f.open(name));
        o.mywrite(f);
        EXPECT_TRUE(f.commit());
        QFile d(name);
        EXPECT_TRUE(d.open(QIODevice::ReadOnly));
        QList<QByteArray> z = zeilenohneenden(d.readAll());
        z.removeFirst(); // the head line is the list owner's
        return z;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(TextFormBereiche, KindsAndSwitchesOutsideTheirSetTakeTheDefaultWithANote)
{
    const Formfall faelle[] = {
        FELD(cl_linie_, linie, tuep, 1, 3, 0),
        FELD(cl_linie_, linie, artstrichel, 1, 2, 0),
        FELD(cl_text_, texte, chsetnr, 0, 2, 0),
        FELD(cl_poly_, polyg, fuellen, JA, NEIN, NEIN),
        FELD(cl_poly_, polyg, mitumriss, NEIN, JA, JA),
        FELD(cl_poly_, polyg, schliessen, NEIN, JA, JA),
        FELD(cl_poly_, polyg, schraffieren, 0, 2, 1),
        FELD(cl_poly_, polyg, rahmartst, 1, 3, 0),
        FELD(cl_bezier_, bezier, fuellen, JA, NEIN, NEIN),
        FELD(cl_bezier_, bezier, schliessen, JA, NEIN, NEIN),
        FELD(cl_bezier_, bezier, bezschraffieren, 1, 3, 0),
        FELD(cl_bezier_, bezier, artstrichel, 4, 6, 0),
        FELD(cl_tabelle_, tabelle, a.tiefenorientiert, JA, NEIN, NEIN),
        FELD(cl_tabelle_, tabelle, a.mittiefen, NEIN, JA, JA),
        FELD(cl_tabelle_, tabelle, a.zeiligkeit, 3, 5, 2),
        FELD(cl_tabelle_, tabelle, a.stellen, 0, 4, 2),
        FELD(cl_diagramm_, diagramm, a.artdesdiagramms, 2, 4, 1),
        FELD(cl_diagramm_, diagramm, a.logarithmisch, 1, 0, 0),
        FELD(cl_diagramm_, diagramm, a.mitmesswerten, JA, NEIN, NEIN),
        FELD(cl_diagramm_, diagramm, a.booldianame, NEIN, JA, JA),
        FELD(cl_diagramm_, diagramm, a.booltiefe, NEIN, JA, JA),
    };
    for (const Formfall& f : faelle) {
        tobjekt_mincad o;
        o.setzeart(f.art);
        f.setzen(o, f.a);
        const QList<QByteArray> x = schreibe(o);
        f.setzen(o, f.b);
        const QList<QByteArray> y = schreibe(o);
        // Bytes refuse values above 255 as no byte at all; the rest are read
        // and taken into their set.
        for (const char* falsch : {"77", "200", "-2", "2147483647"}) {
            const QList<QByteArray> g = wertersetzt(x, y, falsch);
            QStringList hinweise;
            const Bereichshinweise empfaenger([&hinweise](const QString& h) { hinweise << h; });
            TextFileReader r;
            r.openBytes(g.join("\r\n") + "\r\n", QStringLiteral("t"));
            tobjekt_mincad n;
            n.setzeart(f.art);
            f.setzen(n, f.a);
            const bool gelesen = n.myread(r);
            if (!gelesen && r.hasError()) {
                // A byte field: a number that is no byte refuses the drawing.
                EXPECT_TRUE(QByteArray(falsch) != "77" && QByteArray(falsch) != "200") << f.name << " " << falsch;
                EXPECT_FALSE(r.errorMessage().isEmpty());
                continue;
            }
            ASSERT_TRUE(gelesen) << f.name << " " << falsch << ": " << r.errorMessage().toStdString();
            const QString name = QString::fromLatin1(f.name).section(QLatin1Char('.'), -1);
            // A negative row placement is the older files' "not set": 6 without
            // a note; a row height of 0 or less becomes 1 without one.
            const bool zeilen = name == QLatin1String("zeiligkeit");
            const bool still = falsch[0] == '-' && (zeilen || name == QLatin1String("tiefenorientiert"));
            EXPECT_EQ(f.holen(n), still && zeilen ? 1 : f.vorgabe) << f.name << " " << falsch;
            EXPECT_EQ(hinweise.join(QLatin1Char('|')).contains(QStringLiteral(" für %1 (").arg(name)), !still)
                << f.name << " " << falsch << ": " << hinweise.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(r.atEnd()) << f.name << ": the block is read to its end";
        }
    }
}
