// The 3-D picture: values of the net at points, the tile grid and its
// limits, the eye and projection, the visible-surface list, the class fills
// and the painted picture.
#include "plottest.h"

#include "dxf/dreidee.h"

#include "platform/filedialog.h"
#include "platform/testsupport.h"

#include <QDir>

#include <cmath>

using namespace plottest;

namespace
{

// Two counter-clockwise triangles over the unit square sharing the diagonal
// (2, 4); the value is 10·x + y.
Punktmenge quadrat()
{
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(1, 0, 10);
    p.punkt(1, 1, 11);
    p.punkt(0, 1, 1);
    p.dreieck(1, 2, 4);
    p.dreieck(2, 3, 4);
    return p;
}

} // namespace

TEST(Dreidee, VectorOperations)
{
    const point3d a{1, 2, 3, 1}, b{4, 5, 6, 1};
    EXPECT_EQ(skalarprodukt(a, b), 32);
    const point3d k = kreuzprodukt(a, b);
    EXPECT_EQ(k[0], -3);
    EXPECT_EQ(k[1], 6);
    EXPECT_EQ(k[2], -3);
    point3d n{3, 0, 4, 1};
    ASSERT_TRUE(normieren(n));
    EXPECT_DOUBLE_EQ(n[0], 0.6);
    EXPECT_DOUBLE_EQ(n[2], 0.8);
    point3d null{0, 0, 0, 1};
    EXPECT_FALSE(normieren(null)); // no division by a zero length
    EXPECT_EQ(doppelflaeche(0, 1, 0, 0, 0, 1), 1);  // counter-clockwise
    EXPECT_EQ(doppelflaeche(0, 0, 1, 0, 1, 0), -1); // clockwise
    // A translation times the identity, and a point through it.
    matrix3d t = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    const matrix3d e = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(matrixprodukt(t, e), t);
    const point3d p = punktmalmatrix({1, 1, 1, 1}, t);
    EXPECT_EQ(p[0], 6);
    EXPECT_EQ(p[2], 8);
}

TEST(Dreidee, ValueAtPointsFirstAndLastTriangle)
{
    Punktmenge q = quadrat();
    t3d t;
    t.kel = q.kel;
    t.kkn = q.kkn;
    t.inzdreid = q.inz.data();
    t.x_ = q.x.data();
    t.y_ = q.y.data();
    t.potdreidee = q.w.data();
    t.flaechenrect();
    double h = -1;
    ASSERT_TRUE(t.datenscirect1(0.25, 0.5, h));
    EXPECT_NEAR(h, 3.0, 1e-12);
    ASSERT_TRUE(t.datenscirect2(0.75, 0.75, h));
    EXPECT_NEAR(h, 8.25, 1e-12);
    // On the shared edge both triangles hold the point and agree on the value.
    ASSERT_TRUE(t.datenscirect1(0.5, 0.5, h));
    EXPECT_NEAR(h, 5.5, 1e-12);
    // Outside: no value, or the missing value.
    t.missingvalue = -999;
    EXPECT_FALSE(t.datenscirect1(1.5, 0.5, h));
    EXPECT_FALSE(t.datenscirect2(1.5, 0.5, h));
    EXPECT_EQ(h, -999);
}

TEST(Dreidee, ValueAtPointOfDiscontinuousNetTakesFirstOrLast)
{
    // Two triangles with different values at the shared corners: the point
    // on their common edge takes the first triangle's plane or the last's.
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(1, 0, 0);
    p.punkt(0, 1, 0);
    p.punkt(1, 1, 0);
    std::vector<double> w = {0, 0, 0, 0, 0};
    p.dreieck(1, 2, 3);
    p.dreieck(2, 4, 3);
    t3d t;
    t.kel = 2;
    t.kkn = 4;
    t.inzdreid = p.inz.data();
    t.x_ = p.x.data();
    t.y_ = p.y.data();
    t.potdreidee = w.data();
    t.flaechenrect();
    for (qint32 i = 1; i <= 2; ++i)
        t.h_parameter(i);
    t.elem[2].hcc = 7; // the second triangle lies 7 higher
    double h;
    ASSERT_TRUE(t.datenscirect1(0.5, 0.5, h));
    EXPECT_EQ(h, 0);
    ASSERT_TRUE(t.datenscirect2(0.5, 0.5, h));
    EXPECT_EQ(h, 7);
}

TEST(Dreidee, SingularTriangleReportsAndGivesAFlatPlane)
{
    Punktmenge p;
    p.punkt(0, 0, 1);
    p.punkt(1, 1, 2);
    p.punkt(2, 2, 3); // on one line
    p.dreieck(1, 2, 3);
    t3d t;
    t.kel = 1;
    t.kkn = 3;
    t.inzdreid = p.inz.data();
    t.x_ = p.x.data();
    t.y_ = p.y.data();
    t.potdreidee = p.w.data();
    QString text;
    antworte(text, 1);
    t.h_parameter(1);
    EXPECT_EQ(text, QStringLiteral("Determinante singulär => \n Gleichungssystem nicht lösbar "));
    EXPECT_TRUE(t.elem[1].hbool);
    EXPECT_EQ(t.elem[1].haa, 0);
}

TEST(Dreidee, TileGridSizesAndLimits)
{
    Punktmenge q = quadrat();
    struct Fall {
        qint32 nx, ny;
        bool ok;
        const char* meldung; // "" when accepted
        qint32 punkte, dreiecke;
    };
    const Fall faelle[] = {
        {40, 40, true, "", 1681, 3200},
        {86, 87, true, "", 7656, 14964},
        {87, 87, false, "Zu enge Teilung !", 0, 0},
        {7500, 1, false, "Zu enge Teilung !", 0, 0}, // 15002 points
        {0, 5, false, "Fehlerhafte Eingabe !", 0, 0},
        {5, -3, false, "Fehlerhafte Eingabe !", 0, 0},
        {100000, 100000, false, "Zu enge Teilung !", 0, 0}, // without the dialog: no overflow in the check
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.nx << " x " << f.ny);
        t3d t;
        t.anzux = f.nx;
        t.anzuy = f.ny;
        QString text;
        // The dialog takes counts up to 32767; larger ones come only from code.
        t.rechteckmitdialog = f.nx < 32768;
        if (t.rechteckmitdialog)
            okdruecken(); // tiles
        if (f.ok && t.rechteckmitdialog)
            okdruecken(); // eye
        else
            antworte(text, 1);
        EXPECT_EQ(t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                                 q.w.data(), 0.1, 0.1, 0.9, 0.9),
                  f.ok);
        EXPECT_EQ(text, QString::fromUtf8(f.meldung));
        if (f.ok) {
            EXPECT_EQ(t.kknrect, f.punkte);
            EXPECT_EQ(t.kelrect, f.dreiecke);
            EXPECT_EQ(t.dreideesystem, t3d::System::rechtecke);
        }
        EXPECT_EQ(platform::pendingResponders(), 0);
    }
}

TEST(Dreidee, TileGridInterpolatesAndSkipsTilesOutsideTheNet)
{
    // Only the lower-left triangle of the square: tiles crossing the
    // diagonal are left out.
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(4, 0, 8);
    p.punkt(0, 4, 4);
    p.dreieck(1, 2, 3);
    t3d t;
    t.anzux = t.anzuy = 4;
    okdruecken(2); // tiles and eye
    ASSERT_TRUE(t.initrechteck(false, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                               p.w.data(), 0, 0, 1, 1));
    EXPECT_EQ(t.kknrect, 25);
    EXPECT_EQ(t.kelrect, 2 * 6); // tiles with i + j <= 3 (1-based i, j <= 3 and i + j <= 4)
    // Grid point (i, j) = (2, 3) is (1, 2): value 2·1 + 1·2.
    const qint32 g = (2 - 1) * 5 + 3;
    EXPECT_EQ(t.xrect[g], 1);
    EXPECT_EQ(t.yrect[g], 2);
    EXPECT_NEAR(t.zrect[g], 4, 1e-12);
    // Every grid triangle is counter-clockwise.
    for (qint32 k = 1; k <= t.kelrect; ++k) {
        const qint32 a = t.inzrect[3 * k - 2], b = t.inzrect[3 * k - 1], c = t.inzrect[3 * k];
        EXPECT_GT(doppelflaeche(t.xrect[a], t.xrect[b], t.xrect[c], t.yrect[a], t.yrect[b], t.yrect[c]), 0);
    }
    // The zero plane lies just below the lowest value; the eye in front.
    EXPECT_NEAR(t.hnull, 0 - 0.001 * (t.z3dmax - t.z3dmin), 1e-12);
    EXPECT_LT(t.yaug, t.y3dmin);
    EXPECT_GT(t.zaug, t.z3dmax);
}

TEST(Dreidee, TileAndEyeDialogs)
{
    Punktmenge q = quadrat();
    t3d t;
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("3D-Grafik Rechteckraster für Wert"));
        EXPECT_EQ(w.text(control(w, QStringLiteral("Anzahl Pflaster in x:"), true)), QStringLiteral("40"));
        w.setText(control(w, QStringLiteral("Anzahl Pflaster in x:"), true), QStringLiteral("3"));
        w.setText(control(w, QStringLiteral("Anzahl Pflaster in y:"), true), QStringLiteral("2"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Wert"));
        EXPECT_TRUE(w.isChecked(control(w, QStringLiteral("&perspektivisch"))));
        w.setText(control(w, QStringLiteral("Lage des \"Auges\" (x)"), true), QStringLiteral("99"));
        w.click(control(w, QStringLiteral("   pa&rallel")));
        w.click(control(w, QStringLiteral("&OK")));
    });
    ASSERT_TRUE(t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                               q.w.data(), 0, 0, 1, 1));
    EXPECT_EQ(t.kelrect, 12);
    EXPECT_EQ(t.xaug, 99);
    EXPECT_EQ(t.xaugalt, 99);
    EXPECT_EQ(t.artproj, 6);
    // "Alte Werte" brings back the saved eye; a cancel then ends the set-up.
    t.xaug = 5;
    t.rechteckmitdialog = true;
    imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("&OK"))); });
    imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("Alte &Werte"))); });
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.text(control(w, QStringLiteral("Lage des \"Auges\" (x)"), true)).trimmed(),
                  QStringLiteral("99.0000"));
        w.click(control(w, QStringLiteral("&Abbruch")));
    });
    EXPECT_FALSE(t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(),
                                q.y.data(), q.w.data(), 0, 0, 1, 1));
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(Dreidee, LabelAndBoxDialogs)
{
    t3d t;
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("3D-Grafik"));
        w.click(control(w, QStringLiteral("Pflaster&werte eintragen")));
        w.setText(control(w, QStringLiteral("Pflaster&werte eintragen"), true) + 1, QStringLiteral("9"));
        w.setText(control(w, QStringLiteral("Schriftgröße Farbleiste"), true), QStringLiteral("10"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    t.rectbeschriftung();
    EXPECT_EQ(t.pflarectbeschriften, 5);
    EXPECT_EQ(t.imag_pflarect, 50); // clamped to 5 mm
    EXPECT_EQ(t.imag_farbleiste, 60); // clamped to 6 mm
    EXPECT_EQ(t.wertrectbeschriften, 6);

    // A new box gives a new window.
    t.xaug = 0.5;
    t.yaug = -10;
    t.zaug = 1;
    t.xyzm = {0.5, 0.5, 0, 1};
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("3D-Bilddaten"));
        w.setText(control(w, QStringLiteral("x (max) [m]:"), true), QStringLiteral("1"));
        w.setText(control(w, QStringLiteral("y (max) [m]:"), true), QStringLiteral("1"));
        w.setText(control(w, QStringLiteral("z (max) [m]:"), true), QStringLiteral("1"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    ASSERT_TRUE(t.bild3daendern());
    EXPECT_EQ(t.xmax3d, 1);
    EXPECT_LT(t.x1m3d, 0);
    EXPECT_GT(t.x2m3d, 0);
    imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("&Abbruch"))); });
    EXPECT_FALSE(t.bild3daendern());
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(Dreidee, GridFileInMatrixAndListForm)
{
    const QString ordner = platform::newTestFolder();
    // Answers the grid file dialog with the divisions and check boxes, then
    // the save dialog with `datei`.
    const auto antworten = [&](int nx, int ny, bool xy, bool name, const QString& datei) {
        imdialog([=](platform::TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("ASCII-Ausgabe"));
            w.setText(control(w, QStringLiteral("Anzahl Unterteilungen x ="), true), QString::number(nx));
            w.setText(control(w, QStringLiteral("Anzahl Unterteilungen y ="), true), QString::number(ny));
            w.setText(control(w, QStringLiteral("Missing value ="), true), QStringLiteral("-9"));
            w.setChecked(control(w, QStringLiteral("x/y Koordinaten ausgeben")), xy);
            w.setChecked(control(w, QStringLiteral("Name ausgeben")), name);
            w.click(control(w, QStringLiteral("&OK")));
        });
        platform::queueResponder([=](platform::ModalRequest& m) {
            static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {QDir(ordner).filePath(datei)};
            return 1;
        });
    };
    const auto zeilen = [&](const QString& datei) {
        QFile f(QDir(ordner).filePath(datei));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> z = f.readAll().split('\n');
        z.removeLast();
        return z;
    };
    // The lower-left half of the unit square with the value x.
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(1, 0, 1);
    p.punkt(0, 1, 0);
    p.dreieck(1, 2, 3);
    t3d t;
    antworten(4, 4, false, false, QStringLiteral("matrix.txt"));
    ASSERT_TRUE(t.scigraph(p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(), p.w.data()));
    const QList<QByteArray> m = zeilen(QStringLiteral("matrix.txt"));
    // x and y run from 1e-6 in quarter steps; 1 + 1e-6 lies beyond the box.
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0], "0.000001 0.000001 0.000001 0.000001 \r");
    EXPECT_EQ(m[3], "0.750001 0.750001 -9.000000 -9.000000 \r"); // outside: the missing value
    antworten(4, 4, true, true, QStringLiteral("liste.txt"));
    ASSERT_TRUE(t.scigraph(p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(), p.w.data()));
    const QList<QByteArray> l = zeilen(QStringLiteral("liste.txt"));
    ASSERT_EQ(l.size(), 13); // the points outside give no line
    EXPECT_EQ(l[0], "N_1 0.000001 0.000001 0.000001 \r");
    EXPECT_EQ(l[12], "N_13 0.750001 0.250001 0.750001 \r");
    // Fewer than two divisions write nothing.
    imdialog([](platform::TemplateDialog& w) {
        w.setText(control(w, QStringLiteral("Anzahl Unterteilungen x ="), true), QStringLiteral("1"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    EXPECT_FALSE(t.scigraph(p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(), p.w.data()));
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(Dreidee, NetOutsideTheLimitsIsRefused)
{
    Punktmenge q = quadrat();
    q.inz[3] = 9; // a corner beyond the points
    t3d t;
    QString text;
    antworte(text, 1);
    EXPECT_FALSE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                               q.w.data(), 0, 0, 1, 1));
    EXPECT_EQ(text, QStringLiteral("Programmierfehler in dreidee !"));
    antworte(text, 1);
    EXPECT_FALSE(t.initdreieck(QStringLiteral("Wert"), kIsoMaxTriangles + 1, q.kkn, q.inz.data(), q.x.data(),
                               q.y.data(), q.w.data(), 0, 0, 1, 1));
}

TEST(Dreidee, ProjectionPerspectiveAndParallel)
{
    Punktmenge q = quadrat();
    t3d t;
    okdruecken(); // eye
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0, 0, 1, 1));
    // Eye straight in front of the middle at its height: the middle is the
    // picture's origin, points to the right go right and higher ones up.
    t.xaug = 0.5;
    t.yaug = -10;
    t.zaug = 5.5;
    ASSERT_TRUE(t.koordwandeln());
    double xa, ya;
    ASSERT_TRUE(t.perspecwerteberechnen(0.5, 0.5, 5.5, xa, ya));
    EXPECT_NEAR(xa, 0, 1e-12);
    EXPECT_NEAR(ya, 0, 1e-12);
    ASSERT_TRUE(t.perspecwerteberechnen(1.5, 0.5, 5.5, xa, ya));
    EXPECT_NEAR(xa, 1 / 10.5, 1e-12);
    ASSERT_TRUE(t.perspecwerteberechnen(0.5, 0.5, 6.5, xa, ya));
    EXPECT_NEAR(ya, 1 / 10.5, 1e-12);
    // A point in the eye's plane cannot be projected in perspective.
    t.xminrect = -7;
    EXPECT_FALSE(t.perspecwerteberechnen(3, -10, 5.5, xa, ya));
    EXPECT_EQ(xa, -7);
    t.artproj = 6;
    ASSERT_TRUE(t.perspecwerteberechnen(1.5, 0.5, 6.5, xa, ya));
    EXPECT_NEAR(xa, 1, 1e-12);
    EXPECT_NEAR(ya, 1, 1e-12);
    // An eye straight above the middle gives no up direction.
    t.xaug = 0.5;
    t.yaug = 0.5;
    t.zaug = 100;
    QString text;
    antworte(text, 1);
    EXPECT_FALSE(t.koordwandeln());
    EXPECT_EQ(text, QStringLiteral("Ungeeignete Lage des \"Auges\" !"));
}

TEST(Dreidee, VisibleSurfacesSortedByDistance)
{
    Punktmenge q = quadrat();
    t3d t;
    t.anzux = t.anzuy = 5;
    t.mitwaende = 6;
    okdruecken(2); // tiles and eye
    ASSERT_TRUE(t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                               q.w.data(), 0, 0, 1, 1));
    ASSERT_TRUE(t.koordwandeln());
    ASSERT_TRUE(t.flaechensortieren());
    // Seen from the default eye above and in front, every triangle faces it.
    EXPECT_EQ(t.anzflaechen, t.kelrect);
    for (qint32 k = 2; k <= t.anzflaechen; ++k)
        EXPECT_LE(t.rad[k - 1], t.rad[k]);
    for (qint32 k = 1; k <= t.anzflaechen; ++k) {
        EXPECT_GE(t.intensen[k], 0);
        EXPECT_LE(t.intensen[k], 1);
    }
    // Optional per-triangle values travel with their surfaces through the sort.
    std::vector<qint32> material(size_t(t.kelrect) + 1), index(size_t(t.kelrect) + 1);
    for (qint32 i = 1; i <= t.kelrect; ++i)
        material[i] = 1000 + i, index[i] = -i;
    t.boafe3 = material.data();
    t.indfe3 = index.data();
    ASSERT_TRUE(t.flaechensortieren());
    for (qint32 k = 1; k <= t.anzflaechen; ++k) {
        EXPECT_EQ(t.iflboa[k], 1000 + t.ifl0[k]);
        EXPECT_EQ(t.iflby4[k], -t.ifl0[k]);
    }
    t.boafe3 = t.indfe3 = nullptr;
    // With walls, the front and side edges get two entries each.
    t.mitwaende = 5;
    t.polycheckrect();
    ASSERT_TRUE(t.flaechensortieren());
    const qint32 waende = t.anzflaechen - t.kelrect;
    EXPECT_GT(waende, 0);
    EXPECT_EQ(waende % 2, 0);
    // From below no triangle is visible: the question, and a cancel.
    t.mitwaende = 6;
    t.xaug = 0.5;
    t.yaug = 0.3;
    t.zaug = -10; // near enough that the picture areas exceed the edge-on tolerance
    ASSERT_TRUE(t.koordwandeln());
    QString text;
    antworte(text, 2);
    EXPECT_FALSE(t.flaechensortieren());
    EXPECT_EQ(text, QStringLiteral("Keine Fläche des Feldes sichtbar !"));
}

TEST(Dreidee, GridEdgeFlagsMarkTheBoundary)
{
    Punktmenge q = quadrat();
    t3d t;
    t.anzux = 3;
    t.anzuy = 2;
    okdruecken(2); // tiles and eye
    ASSERT_TRUE(t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                               q.w.data(), 0, 0, 1, 1));
    t.polycheckrect();
    int rand = 0;
    for (qint32 k = 1; k <= t.kelrect; ++k)
        for (int e = 1; e <= 3; ++e)
            rand += t.strichrect[e][k];
    EXPECT_EQ(rand, 2 * (3 + 2)); // the grid's perimeter in tile edges
}

TEST(Dreidee, WallsOfEveryGridTriangle)
{
    Punktmenge q = quadrat();
    t3d t;
    t.anzux = t.anzuy = 2;
    okdruecken(2); // tiles and eye
    ASSERT_TRUE(t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                               q.w.data(), 0, 0, 1, 1));
    ASSERT_TRUE(t.koordwandeln());
    ASSERT_TRUE(t.waendesortierenrect());
    EXPECT_EQ(t.anzflaechen, 4 * t.kelrect); // two edges, two entries each
    for (qint32 k = 2; k <= t.anzflaechen; ++k)
        EXPECT_LE(t.rad[k - 1], t.rad[k]);
}

class Dreideebild : public PlotTest
{
};

TEST_F(Dreideebild, ClassFillCoversTheTriangleOnce)
{
    // A triangle with values 0, 10 and 4 over classes of width 2.5: the
    // class pieces' areas add up to the triangle's.
    traceStart();
    pspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    trace.clear();
    t3d t;
    thlf3d hl{};
    for (int i = 0; i <= 4; ++i)
        hl[i] = -0.0001 + 2.5 * i + (i == 4 ? 0.001 : 0);
    // The summed area of the fills written to the trace, and their count.
    const auto flaechen = [&](int& fuellungen) {
        double summe = 0;
        fuellungen = 0;
        for (const QString& z : trace.lines()) {
            const QStringList f = z.split(QLatin1Char(' '));
            if (f[0] != QStringLiteral("fill"))
                continue;
            ++fuellungen;
            const int n = f[4].toInt();
            double a = 0;
            for (int i = 0; i < n; ++i) {
                const int j = (i + 1) % n;
                a += f[5 + 2 * i].toDouble() * f[6 + 2 * j].toDouble() -
                     f[5 + 2 * j].toDouble() * f[6 + 2 * i].toDouble();
            }
            summe += std::abs(a) / 2;
        }
        trace.clear();
        return summe;
    };
    t.farbabfrage(0, 10, 4, 0, 10000, 0, 0, 0, 8000, 4, hl);
    int fuellungen = 0;
    const double klassen = flaechen(fuellungen);
    EXPECT_EQ(fuellungen, 4);
    thlf3d eine{};
    eine[0] = -1;
    eine[1] = 11;
    t.farbabfrage(0, 10, 4, 0, 10000, 0, 0, 0, 8000, 1, eine);
    const double ganz = flaechen(fuellungen);
    EXPECT_EQ(fuellungen, 1);
    EXPECT_GT(ganz, 0);
    EXPECT_NEAR(klassen, ganz, ganz * 1e-3);
    // A triangle outside every class is not filled.
    t.farbabfrage(20, 30, 40, 0, 10000, 0, 0, 0, 8000, 4, hl);
    flaechen(fuellungen);
    EXPECT_EQ(fuellungen, 0);
}

TEST_F(Dreideebild, HiddenSurfacePictureMatchesTheGolden)
{
    Punktmenge p = lade(QStringLiteral("huegel.txt"));
    t3d t;
    t.anzux = 8;
    t.anzuy = 6;
    t.mitquader = 5;
    t.anzcolfla = 6;
    t.hminfarb = 2;
    t.hmaxfarb = 9;
    okdruecken(2); // tiles and eye
    ASSERT_TRUE(t.initrechteck(false, QStringLiteral("Höhe"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                               p.w.data(), 0.1, 0.1, 0.6, 0.6));
    traceStart();
    ASSERT_TRUE(t.flaechendarstellen(false, 1, 2));
    EXPECT_GT(t.anzflaechen, t.kelrect / 2);
    expectGolden(QStringLiteral("huegel3d"));
}

TEST_F(Dreideebild, SettingsDialogChecksAndCancel)
{
    Punktmenge q = quadrat();
    t3d t;
    okdruecken(2);
    ASSERT_TRUE(t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                               q.w.data(), 0.1, 0.1, 0.6, 0.6));
    QString meldung;
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Wert"));
        w.click(control(w, QStringLiteral("E&xtremwerte ermitteln ...")));
    });
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.text(control(w, QStringLiteral("Wert (maximal)"), true)).trimmed(), QStringLiteral("11.0000"));
        w.setText(control(w, QStringLiteral("Anzahl Farben (0 => weiß)"), true), QStringLiteral("3"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    antworte(meldung, 1);
    imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("&Abbruch"))); });
    traceStart();
    EXPECT_FALSE(t.flaechendarstellen(true, 1, 2));
    EXPECT_EQ(meldung, QStringLiteral("Anzahl Farben < 4 !"));
    EXPECT_EQ(t.hmaxfarb, 11);
    EXPECT_TRUE(trace.lines().isEmpty());
    // White surfaces with 0 colours: OK draws the picture.
    imdialog([](platform::TemplateDialog& w) {
        w.setText(control(w, QStringLiteral("Anzahl Farben (0 => weiß)"), true), QStringLiteral("0"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    ASSERT_TRUE(t.flaechendarstellen(true, 1, 2));
    for (const QString& l : trace.lines()) {
        if (l.startsWith(QStringLiteral("fill ")) && !l.startsWith(QStringLiteral("fill 192 192 192"))) {
            EXPECT_TRUE(l.startsWith(QStringLiteral("fill 255 255 255"))) << l.toStdString();
        }
    }
    // Without the dialog, more colours than the table holds are refused.
    t.anzcolfla = 100;
    antworte(meldung, 1);
    EXPECT_FALSE(t.flaechendarstellen(false, 1, 2));
    EXPECT_EQ(meldung, QStringLiteral("Anzahl Farben >= 100 !"));
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST_F(Dreideebild, ShadedPictureOfTheNetWithoutInfoLines)
{
    Punktmenge p = lade(QStringLiteral("huegel.txt"));
    t3d t;
    t.mitschatten = 5;
    t.mitwaende = 6;
    t.mittextautoinanlge = 6;
    okdruecken(); // eye
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Höhe"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                              p.w.data(), 0.1, 0.1, 0.6, 0.6));
    traceStart();
    ASSERT_TRUE(t.flaechendarstellen(false, 1, 2));
    EXPECT_TRUE(t.dreidtext1.startsWith(QStringLiteral("\"Lage\" des Auges (x/y/z) = ")));
    EXPECT_TRUE(t.dreidtext2.startsWith(QStringLiteral("Nullebene = ")));
    // Shading gives the triangles various colours between colour 1 and 2,
    // and no colour bar.
    QSet<QString> farben;
    for (const QString& z : trace.lines())
        if (z.startsWith(QStringLiteral("fill ")))
            farben.insert(z.section(QLatin1Char(' '), 1, 3));
    EXPECT_GT(farben.size(), 3);
}
