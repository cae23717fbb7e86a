// Drawing files as the user meets them, written here byte by byte: every
// object kind with its fields at their edges (empty, accented, coded and
// very long texts, coordinates at the ends of the number range and decimal
// coordinates that must come back exactly), files cut short at every line
// and inside lines, object kinds this program does not know, counts beyond
// what an object holds, the drawing inside the document, and the clipboard
// carrying every kind from one document into the next.
#include "app/dokument.h"
#include "base/dateien.h"
#include "cad/klemmform.h"
#include "cad/objekt.h"
#include "cad/zwischenablage.h"
#include "graphics/bittmap.h"
#include "platform/clipboard.h"
#include "tests/cad/cadtest.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>

using namespace editorprogramm;

namespace
{

/// A real in the drawing file's 23-character scientific form: a blank or
/// "-", one digit, ".", 14 digits, "E", the exponent's sign and 4 digits.
QByteArray E(double v)
{
    const QByteArray s = QByteArray::number(std::abs(v), 'E', 14); // d.ddddddddddddddE+xx
    const qsizetype e = s.indexOf('E');
    const int exponent = s.mid(e + 1).toInt();
    QByteArray r = (v < 0 || std::signbit(v)) ? "-" : " ";
    r += s.left(e) + "E" + (exponent < 0 ? "-" : "+");
    r += QByteArray::number(std::abs(exponent)).rightJustified(4, '0');
    return r;
}

QByteArray zusammen(const QList<QByteArray>& zeilen)
{
    QByteArray b;
    for (const QByteArray& z : zeilen)
        b += z + "\r\n";
    return b;
}

QList<QByteArray> zeilenvon(const QByteArray& b)
{
    QList<QByteArray> z = b.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QByteArray& s : z)
        if (s.endsWith('\r'))
            s.chop(1);
    return z;
}

/// The 20 layer names of the hand-written files (Windows-1252 bytes).
const QList<QByteArray>& ebenennamenbytes()
{
    static const QList<QByteArray> n = {"Bestand",
                                        "Baugrube S\xfc"
                                        "d",
                                        "Kan\xe4le \x80",
                                        "Leitungen",
                                        "Bohrungen",
                                        "Beschriftung",
                                        "Tabellen",
                                        "Diagramme",
                                        "Ebene 9",
                                        "Ebene 10",
                                        "Ebene 11",
                                        "Ebene 12",
                                        "Ebene 13",
                                        "Ebene 14",
                                        "Ebene 15",
                                        "Ebene 16",
                                        "Ebene 17",
                                        "Ebene 18",
                                        "Ebene 19",
                                        "Stra\xdf"
                                        "e"};
    return n;
}

// The objects of the hand-written file, each as its block ------------------------------

/// A line reaching to the ends of the number range: the smallest subnormal,
/// huge values of both signs and decimals of 15 digits.
const QList<QByteArray> kRiesenlinie = {
    "1 & 20", "1",
    " 4.94065645841247E-0324 -1.23456789012345E+0005  9.99999999999999E+0299 -1.79769313486231E+0308 "
    "0.35000 255 0 128 0 12.50 3 66  2.50000000000000E+0001"};
/// A filled circle with decimal coordinates, a pen width of 0 and a
/// negative one.
const QList<QByteArray> kKreis = {
    "1 & 3", "1",
    " 1.00000000000000E-0001 -2.50000000000000E-0001  1.00000000000000E-0300  1.23456789000000E+0002 "
    "0.00000 0 0 0 4 0.01 0 0  0.00000000000000E+0000"};
const QList<QByteArray> kRechteck = {
    "1 & 1", "1",
    "-3.33333333333333E-0001  6.66666666666667E+0001  7.00000000000000E+0000 -7.00000000000000E+0000 "
    "-1.00000 12 34 56 2 5.00 1 0  2.00000000000000E+0001"};
/// Accented letters of Windows-1252, in a font slot beyond the first ones.
const QList<QByteArray> kUmlauttext = {"2 & 2", "2",
                                       "-0.0001 123456.7891 13 33.00  4.50000000000000E+0001 1 2 3 25",
                                       "\xdc"
                                       "bergr\xf6\xdf"
                                       "e \xe4\xf6\xfc\xdf \xc4\xd6\xdc \xb0 \xb5 \xa7 \xbd"};
const QString kUmlauttextText = QStringLiteral("Übergröße äöüß ÄÖÜ ° µ § ½");
/// Characters above 255: the euro sign, Greek, a relation sign, a Chinese
/// character and a character outside the basic plane (two UTF-16 units);
/// the text line holds what the code page can hold.
const QList<QByteArray> kKodierttext = {
    "2 & 9", "2\t12\t8364\t32\t937\t32\t8805\t32\t20013\t32\t55357\t56832\t32\t120\t",
    "0.0000 0.0000 0 0.10  0.00000000000000E+0000 255 255 255 0", "\x80 ? ? ? ?? x"};
const QString kKodierttextText = QStringLiteral("€ Ω ≥ 中 \U0001F600 x");
/// Typographic quotes and dashes: above 255 as characters, but Windows-1252
/// has bytes for them.
const QList<QByteArray> kZitattext = {
    "2 & 10", "2\t11\t8222\t90\t105\t116\t97\t116\t8220\t32\t8211\t32\t8240\t",
    "10.5000 -20.2500 2 2.50 -9.00000000000000E+0001 0 128 0 1", "\x84Zitat\x93 \x96 \x89"};
const QString kZitattextText = QStringLiteral("„Zitat“ – ‰");
/// An empty text is stored as three blanks.
const QList<QByteArray> kLeertext = {"2 & 11", "2", "1.5000 2.5000 0 3.00  0.00000000000000E+0000 0 0 0 0",
                                     "   "};
/// Blanks at both ends belong to the text.
const QList<QByteArray> kRandtext = {"2 & 12", "2", "1.5000 5.5000 0 3.00  0.00000000000000E+0000 0 0 0 1",
                                     "  Rand  "};
QByteArray langertextbytes()
{
    QByteArray t;
    while (t.size() < 6000)
        t += "Schluff, tonig, schwach feinsandig, \xe4"
             "u\xdf"
             "erst steif; ";
    return t;
}
QString langertext() { return QString::fromLatin1(langertextbytes()); }
QList<QByteArray> langertextblock()
{
    return {"2 & 13", "2", "0.0000 -1.0000 1 1.00  3.60000000000000E+0002 5 5 5 1", langertextbytes()};
}
/// A polygon with a symbol hatching, decimal points and exact pen widths.
const QList<QByteArray> kPolygon = {
    "4 & 5",
    "11",
    "1 2 3",
    "4 5 6  1.25000000000000E-0001",
    "7 8 9  5.00000000000000E-0001",
    "1  2.50000000000000E-0001 ## 6",
    "5 5 6  2.00000000000000E+0001 Z",
    "2 30  1.50000000000000E+0000  2.00000000000000E+0000  5.00000000000000E-0001",
    "3",
    " 1.00000000000000E-0003 -2.00000000000000E-0003",
    " 1.23456789012345E+0004  0.00000000000000E+0000",
    "-5.00000000000000E+0001  6.66666666666667E+0001",
    "Strich"};
/// A Bezier curve with the other symbol.
const QList<QByteArray> kBezier = {
    "5 & 6",
    "12",
    "2 37  1.50000000000000E+0001 #",
    "10 20 30",
    "5 4 5 6",
    "0 0 255  1.25000000000000E+0000",
    "1 -45  2.50000000000000E+0000  3.00000000000000E+0000  0.00000000000000E+0000",
    "255 0 0  7.50000000000000E-0001",
    "2  4.00000000000000E+0000",
    " 1.00000000000000E-0001  2.00000000000000E-0001",
    "-1.00000000000000E+0001  3.14159265358979E+0000",
    " 2.71828182845905E+0002 -2.00000000000000E+0001",
    " 9.99999999999999E+0004  1.00000000000000E-0005",
    "Kreuz"};

/// A table of the most columns and rows, with empty, accented and long cells.
QList<QByteArray> volletabelle()
{
    const int spalten = kMaxTabellenspalten, zeilen = kMaxTabellenzeilen;
    QList<QByteArray> b = {"7 & 7",
                           QByteArray::number(19 + spalten * (zeilen + 2)),
                           E(123.456),
                           E(-0.001),
                           QByteArray::number(spalten),
                           "-1",
                           "-1",
                           "-1",
                           "-1",
                           "2",
                           "5",
                           QByteArray::number(zeilen),
                           "K\xf6rnung \x80 \xbd",
                           "3",
                           "5",
                           E(2.5),
                           E(1.75),
                           "255 0 0",
                           "0 255 0",
                           "0 0 255",
                           "128 128 128"};
    for (int j = 1; j <= spalten; ++j) {
        b << (j == 3 ? QByteArray() : "Spalte " + QByteArray::number(j) + " \xe4");
        b << (j % 2 ? QByteArray("[m]") : QByteArray());
    }
    for (int i = 1; i <= zeilen; ++i) {
        b << E(0.1 * i - 0.05);
        for (int j = 2; j <= spalten; ++j) {
            if ((i + j) % 5 == 0)
                b << QByteArray();
            else if (i == zeilen && j == spalten)
                b << QByteArray(300, 'x');
            else
                b << "w" + QByteArray::number(i) + "." + QByteArray::number(j) + " \xfc";
        }
    }
    return b;
}
/// A diagram of the most values, at decimal depths and values.
QList<QByteArray> vollesdiagramm()
{
    const int n = kMaxDiagrammwerte;
    QList<QByteArray> b = {"8 & 8",
                           QByteArray::number(14 + n + 1),
                           "-1 -1 -1 -1 30",
                           "Wassergehalt \xe4",
                           "w [%]",
                           E(150.25) + " " + E(-100.5),
                           E(30) + " " + E(40) + " " + E(0.5),
                           E(0) + " " + E(1) + " " + E(40) + " " + E(5),
                           E(-2.5) + " " + E(1) + " " + E(10.75) + " " + E(0.25),
                           "0 0 128  5.00000000000000E-0001",
                           "2 1 5",
                           "5 6",
                           "200 100 50",
                           "255 255 254",
                           E(0.75),
                           QByteArray::number(n)};
    for (int i = 1; i <= n; ++i)
        b << E(0.1 * i) + " " + E(i % 7 == 0 ? -1.0 / 3 : 12.5 + i * 0.001);
    // The name of the y axis follows the values (a line this program adds;
    // readers that do not know it skip it by the count).
    b << "Tiefe [m] \xfc";
    return b;
}
const QList<QByteArray> kSchlusslinie = {
    "1 & 1", "1",
    " 1.00000000000000E+0000  2.00000000000000E+0000  3.00000000000000E+0000  4.00000000000000E+0000 "
    "0.20000 0 0 0 0 5.00 0 0  2.00000000000000E+0001"};

QList<QByteArray> mitzeilen(QList<QByteArray> b, qsizetype zeile, const QByteArray& wert)
{
    b[zeile] = wert;
    return b;
}

class ZeichnungsdateiPruefung : public EditorTest
{
  protected:
    void vordemeditor() override
    {
        symbolevorher = symbolliste();
        cadtest::testsymbole();
        namenvorher = ebenennamen;
        ordner = platform::newTestFolder();
        bild = pfad(QStringLiteral("kachel.png"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), bild));
    }
    void TearDown() override
    {
        ebenennamen = namenvorher;
        symbolliste() = symbolevorher;
        EditorTest::TearDown();
    }

    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// The picture block, naming the picture beside the drawing.
    QList<QByteArray> bildblock() const
    {
        return {"3 & 4", "2 ## 1", QFile::encodeName(bild),
                "12.500000 -7.250000 40.000000 30.000000 5 6 1 100"};
    }

    /// The lines a drawing file begins with: the identification with the
    /// layer names, the standard values (those of the editor, which a save
    /// writes), and after the count the font table of the loaded slots.
    struct Kopf {
        QList<QByteArray> vorzahl;   ///< identification and standard values
        QList<QByteArray> schriften; ///< "6", its length and the table
    };
    Kopf kopf()
    {
        tmincad leer(QStringLiteral("leer"), 3);
        TextFileWriter w;
        w.openMemory();
        leer.save(w, false);
        const QList<QByteArray> z = zeilenvon(w.takeBytes());
        Kopf k;
        EXPECT_GE(z.size(), 27);
        if (z.size() < 27)
            return k;
        QByteArray kennung = "MINCAD0005\t";
        for (const QByteArray& n : ebenennamenbytes())
            kennung += n + "\t";
        k.vorzahl = {kennung};
        k.vorzahl += z.mid(1, 22);
        EXPECT_EQ(z[23], "1") << "an empty drawing counts its font table";
        EXPECT_EQ(z[24], "6");
        k.schriften = z.mid(24, 2 + z[25].toInt());
        return k;
    }
    /// A whole drawing file of the blocks, counted.
    QByteArray datei(const QList<QList<QByteArray>>& bloecke, qint32 anzahl = -1)
    {
        const Kopf k = kopf();
        QList<QByteArray> z = k.vorzahl;
        z << QByteArray::number(anzahl < 0 ? qint32(bloecke.size()) + 1 : anzahl);
        z += k.schriften;
        for (const QList<QByteArray>& b : bloecke)
            z += b;
        return zusammen(z);
    }
    /// Every kind with its edges, in this order.
    QList<QList<QByteArray>> allebloecke() const
    {
        return {kRiesenlinie, kKreis,    kRechteck,      kUmlauttext,       kKodierttext,
                kZitattext,   kLeertext, kRandtext,      langertextblock(), bildblock(),
                kPolygon,     kBezier,   volletabelle(), vollesdiagramm(),  kSchlusslinie};
    }

    /// "speichern" (command 133) with the save dialog answered by `datei`.
    void speichern(Protokoll& p, const QString& datei)
    {
        dateiwahl(&p, datei);
        mincad->werkzeugbefehl(133);
        platform::clearResponders();
    }
    /// "laden" (command 132): the unsaved-data question (when the drawing
    /// is unsaved) answered "OK", the "Bestätigen" dialog closed by `knopf`
    /// with the stored layers and their names taken, then the open dialog
    /// answered by `datei`; boxes after it are answered with their last
    /// button.
    void laden(Protokoll& p, const QString& knopf, const QString& datei, int boxenDanach = 3)
    {
        if (!mincad->gesichert())
            antworten(&p, QStringLiteral("OK"));
        antworten(&p, knopf, [](platform::TemplateDialog& d) {
            for (int id : d.ids()) {
                const QString t = lesbar(d.text(id));
                if (t.startsWith(QStringLiteral("Auf Zeichenebene")))
                    d.setChecked(id, false);
                if (t == QStringLiteral("Ebenen übernehmen") ||
                    t == QStringLiteral("Ebenenbezeichnung auch laden, wenn vorhanden"))
                    d.setChecked(id, true);
            }
        });
        dateiwahl(&p, datei);
        for (int i = 0; i < boxenDanach; ++i)
            antworten(&p, QString());
        mincad->werkzeugbefehl(132);
        platform::clearResponders();
    }

    TSymbolliste symbolevorher;
    std::array<QString, kMincadEbenen + 1> namenvorher;
    QString ordner, bild;
};

/// What a drawing holds, object by object: each object's layer and block.
QByteArray objektbloecke(const tmincad& e)
{
    TextFileWriter w;
    w.openMemory();
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *e.CObjektliste.get(i);
        if (o.geloescht)
            continue;
        w.writeLine(QStringLiteral("Ebene ") + QString::number(o.ebene));
        o.mywrite(w);
    }
    return w.takeBytes();
}

qint32 sichtbare(const tmincad& e)
{
    qint32 n = 0;
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
        n += e.CObjektliste.get(i)->geloescht ? 0 : 1;
    return n;
}

/// The boxes shown after the file dialog.
std::vector<Gezeigt> nachdatei(const Protokoll& p)
{
    std::vector<Gezeigt> r;
    bool danach = false;
    for (const Gezeigt& g : p) {
        if (danach)
            r.push_back(g);
        if (g.art == platform::ModalKind::FileDialog)
            danach = true;
    }
    return r;
}

/// A copy of an object in a list of its own, made from its records.
void kopiere(TObjektliste& ziel, const tobjekt_mincad& o)
{
    qint32 i = -1;
    if (o.linie)
        i = ziel.addline(*o.linie);
    else if (o.texte)
        i = ziel.addtext(*o.texte);
    else if (o.polyg)
        i = ziel.addpolygon(*o.polyg);
    else if (o.bezier)
        i = ziel.addbezier(*o.bezier);
    else if (o.bittmapp)
        i = ziel.addbitmapmit(*o.bittmapp);
    else if (o.tabelle)
        i = ziel.addtabellemit(*o.tabelle);
    else if (o.diagramm)
        i = ziel.adddiagrammmit(*o.diagramm);
    ASSERT_GE(i, 0);
    ziel.get(i)->ebene = o.ebene;
}

} // namespace

// A hand-written file with every kind at its edges ---------------------------------------

TEST_F(ZeichnungsdateiPruefung, HandWrittenFileLoadsEveryValueExactlyAndSavesBackByteForByte)
{
    const QByteArray handschrift = datei(allebloecke());
    const QString quelle = pfad(QStringLiteral("handschrift.mcd"));
    schreibe(quelle, handschrift);

    mincad->nullsetzen();
    Protokoll p;
    laden(p, QStringLiteral("OK"), quelle, 0);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    ASSERT_EQ(mincad->CObjektliste.count(), 15) << verlauf(p);
    EXPECT_TRUE(mincad->gesichert());
    for (int i = 0; i < kMincadEbenen; ++i)
        EXPECT_EQ(ebenennamen[size_t(i + 1)],
                  QString::fromLatin1(ebenennamenbytes()[i]).replace(QChar(0x80), QChar(0x20ac)))
            << "layer " << i + 1;

    // Lines: every coordinate as written, to the last digit.
    {
        const tobjekt_mincad& o = objekt(0);
        ASSERT_TRUE(o.linie);
        EXPECT_EQ(o.ebene, 20);
        EXPECT_EQ(o.linie->x1, std::numeric_limits<double>::denorm_min());
        EXPECT_EQ(o.linie->y1, -123456.789012345);
        EXPECT_EQ(o.linie->x2, 9.99999999999999e299);
        EXPECT_EQ(o.linie->y2, -1.79769313486231e308);
        EXPECT_FLOAT_EQ(o.linie->penw, 0.35f);
        EXPECT_EQ(o.linie->myrgb.r, 255);
        EXPECT_EQ(o.linie->myrgb.b, 128);
        EXPECT_EQ(o.linie->strichellaenge, 12.5f);
        EXPECT_EQ(o.linie->artstrichel, 3);
        EXPECT_EQ(o.linie->mybits1, 66);
        EXPECT_EQ(o.linie->rmag, 25.0f);
        const tobjekt_mincad& k = objekt(1);
        ASSERT_TRUE(k.linie);
        EXPECT_EQ(k.ebene, 3);
        EXPECT_EQ(k.linie->x1, 0.1);
        EXPECT_EQ(k.linie->y1, -0.25);
        EXPECT_EQ(k.linie->x2, 1e-300);
        EXPECT_EQ(k.linie->y2, 123.456789);
        EXPECT_EQ(k.linie->tuep, 4);
        EXPECT_EQ(k.linie->penw, 0.0f);
        EXPECT_EQ(k.linie->strichellaenge, 0.01f);
        const tobjekt_mincad& r = objekt(2);
        ASSERT_TRUE(r.linie);
        EXPECT_EQ(r.linie->x1, -0.333333333333333);
        EXPECT_EQ(r.linie->y1, 66.6666666666667);
        EXPECT_EQ(r.linie->penw, -1.0f);
        EXPECT_EQ(r.linie->tuep, 2);
        EXPECT_EQ(r.linie->myrgb.g, 34);
    }
    // Texts: accented, coded, typographic, empty, with blanks, long.
    {
        const struct {
            qint32 index, ebene, slot;
            QString text;
        } texte[] = {{3, 2, 25, kUmlauttextText},
                     {4, 9, 0, kKodierttextText},
                     {5, 10, 1, kZitattextText},
                     {6, 11, 0, QStringLiteral("   ")},
                     {7, 12, 1, QStringLiteral("  Rand  ")},
                     {8, 13, 1, langertext()}};
        for (const auto& t : texte) {
            SCOPED_TRACE(t.index);
            const tobjekt_mincad& o = objekt(t.index);
            ASSERT_TRUE(o.texte);
            EXPECT_EQ(o.ebene, t.ebene);
            EXPECT_EQ(o.texte->chsetnr, t.slot);
            EXPECT_EQ(o.texte->s_s_t.size(), t.text.size());
            EXPECT_EQ(o.texte->s_s_t.toStdU16String(), t.text.toStdU16String());
        }
        const ttexte_mincad& u = *objekt(3).texte;
        EXPECT_EQ(u.x1, -0.0001);
        EXPECT_EQ(u.y1, 123456.7891);
        EXPECT_EQ(u.mytbits1, 13);
        EXPECT_EQ(u.gross, 33.0f);
        EXPECT_EQ(u.wink, 45.0f);
        EXPECT_EQ(std::tuple(u.ro, u.gr, u.bl), std::tuple(quint8(1), quint8(2), quint8(3)));
        EXPECT_EQ(objekt(4).texte->gross, 0.1f);
        EXPECT_EQ(objekt(5).texte->y1, -20.25);
        EXPECT_EQ(objekt(5).texte->wink, -90.0f);
        EXPECT_EQ(objekt(8).texte->wink, 360.0f);
    }
    // The picture, the polygon and the curve.
    {
        const tobjekt_mincad& b = objekt(9);
        ASSERT_TRUE(b.bittmapp);
        EXPECT_TRUE(b.bittmapp->geladen());
        EXPECT_EQ(b.ebene, 4);
        EXPECT_EQ(b.bittmapp->getrx(), 12.5);
        EXPECT_EQ(b.bittmapp->getry(), -7.25);
        EXPECT_EQ(b.bittmapp->getrb(), 40);
        EXPECT_EQ(b.bittmapp->getrh(), 30);
        const tpolygon_mincad& pg = *objekt(10).polyg;
        EXPECT_EQ(objekt(10).ebene, 5);
        ASSERT_EQ(pg.pyg.getanz(), 3);
        EXPECT_EQ(pg.pyg.x[1], 0.001);
        EXPECT_EQ(pg.pyg.y[1], -0.002);
        EXPECT_EQ(pg.pyg.x[2], 12345.6789012345);
        EXPECT_EQ(pg.pyg.y[3], 66.6666666666667);
        EXPECT_EQ(pg.symbolnr, 2) << "\"Strich\" is the second symbol";
        EXPECT_EQ(pg.schraffieren, 5);
        EXPECT_EQ(pg.schliessen, 6);
        EXPECT_EQ(pg.mychar, u'Z');
        EXPECT_EQ(pg.myschraffstift.penwidth, 0.125f);
        const tbezier_mincad& bz = *objekt(11).bezier;
        EXPECT_EQ(bz.symbolnr, 1);
        EXPECT_EQ(bz.bezschraffieren, 4);
        EXPECT_EQ(bz.anzahlpunkte, 37);
        EXPECT_EQ(bz.mychar, u'#');
        EXPECT_EQ(bz.xy[1], -10.0);
        EXPECT_EQ(bz.xy[5], 3.14159265358979);
        EXPECT_EQ(bz.xy[7], 1e-5);
        EXPECT_EQ(bz.schraffstrichelung.neig, -45);
    }
    // The full table and the full diagram.
    {
        const tucollectabelle& t = *objekt(12).tabelle;
        EXPECT_EQ(t.anzspalten, kMaxTabellenspalten);
        EXPECT_EQ(t.anzzeilen, kMaxTabellenzeilen);
        EXPECT_EQ(t.myname, QStringLiteral("Körnung € ½"));
        EXPECT_EQ(t.xleg, 123.456);
        EXPECT_EQ(t.yleg, -0.001);
        EXPECT_EQ(t.tabuberschrift1[2], QString());
        EXPECT_EQ(t.tabuberschrift1[7], QStringLiteral("Spalte 8 ä"));
        EXPECT_EQ(t.tabzeile[20].tiefe, E(0.1 * 20 - 0.05).toDouble());
        EXPECT_EQ(t.tabzeile[20].wert[6], QString(300, u'x'));
        EXPECT_EQ(t.tabzeile[3].wert[0], QString()) << "row 3, column 2";
        EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("w1.2 ü"));
        const tucollecmesswert& d = *objekt(13).diagramm;
        EXPECT_EQ(d.anzwerte, kMaxDiagrammwerte);
        EXPECT_EQ(d.myname, QStringLiteral("Wassergehalt ä"));
        EXPECT_EQ(d.links, 150.25);
        EXPECT_EQ(d.oben, -100.5);
        EXPECT_EQ(d.mwy[100], 0.1 * 100);
        EXPECT_EQ(d.mwx[7], -0.333333333333333);
        EXPECT_EQ(d.mwx[100], E(12.5 + 100 * 0.001).toDouble());
        EXPECT_EQ(d.mwy[3], 0.3);
        EXPECT_EQ(d.min_ymesswert, -2.5);
    }

    // Saved with "speichern", the file is the hand-written one byte for byte.
    const QString gespeichert = pfad(QStringLiteral("gespeichert.mcd"));
    p.clear();
    speichern(p, gespeichert);
    const QByteArray erst = lies(gespeichert);
    ASSERT_FALSE(erst.isEmpty()) << verlauf(p);
    EXPECT_TRUE(gleich(erst, handschrift));
    // And loaded and saved again, it stays so.
    mincad->nullsetzen();
    p.clear();
    laden(p, QStringLiteral("OK"), gespeichert, 0);
    const QString nochmal = pfad(QStringLiteral("nochmal.mcd"));
    speichern(p, nochmal);
    EXPECT_TRUE(gleich(lies(nochmal), erst)) << verlauf(p);
}

// Files cut short ------------------------------------------------------------------------------

TEST_F(ZeichnungsdateiPruefung, AFileCutAtAnyLineOrInsideOneIsRefusedAndCostsNothingOfTheOpenDrawing)
{
    const QByteArray ganz = datei(allebloecke());
    const QList<QByteArray> zeilen = zeilenvon(ganz);

    // The open drawing: unsaved, with a cut in its history and layer names of its own.
    mincad->nullsetzen();
    linieauf(1);
    linieauf(2, 40, 40);
    textauf(5, QStringLiteral("Bestand"));
    auswaehlen({1});
    knopf(104);
    ASSERT_TRUE(objekt(1).geloescht);
    ASSERT_EQ(mincad->CUndoliste.count(), 1);
    ASSERT_FALSE(mincad->gesichert());
    for (int i = 1; i <= kMincadEbenen; ++i)
        ebenennamen[size_t(i)] = QStringLiteral("Eigene %1").arg(i);
    const QByteArray vorher = objektbloecke(*mincad);
    const auto namen = ebenennamen;

    // Every cut: after each line but the last, and in the middle of each
    // line but the last (its last value would only be shorter).
    std::vector<std::pair<QByteArray, std::string>> schnitte;
    QByteArray bisher;
    for (qsizetype i = 0; i + 1 < zeilen.size(); ++i) {
        if (zeilen[i].size() > 1)
            schnitte.emplace_back(bisher + zeilen[i].left(zeilen[i].size() / 2),
                                  "in line " + std::to_string(i + 1));
        bisher += zeilen[i] + "\r\n";
        schnitte.emplace_back(bisher, "after line " + std::to_string(i + 1));
    }
    const QString n = pfad(QStringLiteral("kurz.mcd"));
    for (const auto& [inhalt, wo] : schnitte) {
        SCOPED_TRACE(wo);
        schreibe(n, inhalt);
        // Adding is tried at the line ends only (it reads the same way).
        const bool hinzu = wo.rfind("after", 0) == 0 && inhalt.count('\n') % 2 == 0;
        Protokoll p;
        laden(p, hinzu ? QStringLiteral("Hinzu laden") : QStringLiteral("Neu laden"), n);
        ASSERT_FALSE(nachdatei(p).empty()) << "a message says what is wrong with the file; " << verlauf(p);
        EXPECT_EQ(objektbloecke(*mincad), vorher) << verlauf(p);
        EXPECT_EQ(mincad->CUndoliste.count(), 1) << "the drawing's history stays";
        EXPECT_FALSE(mincad->gesichert()) << "a drawing that was not loaded is still unsaved";
        EXPECT_TRUE(ebenennamen == namen)
            << "the layer names stay; layer 1 is now " << ebenennamen[1].toStdString();
        if (HasFailure())
            break;
    }
    // The whole file loads.
    schreibe(n, ganz);
    Protokoll p;
    laden(p, QStringLiteral("Neu laden"), n, 0);
    EXPECT_EQ(sichtbare(*mincad), 15) << verlauf(p);
}

// Kinds this program does not know ---------------------------------------------------------

TEST_F(ZeichnungsdateiPruefung, UnknownKindsAreSkippedByTheirCountWhereverTheyStand)
{
    const QList<QByteArray> unbekannt[] = {
        {"9 & 1", "0"},
        {"12 & 3", "3", "a", "1 2 3", ""},
        {"100", "1", "\xe4\xf6\xfc"},
        {"65535 & 20", "5", "1 & 1", "1", "2 & 1", "2", "6"},
    };
    QList<QList<QByteArray>> mit, ohne;
    const QList<QList<QByteArray>> bekannt = allebloecke();
    for (qsizetype i = 0; i < bekannt.size(); ++i) {
        mit << unbekannt[i % 4];
        mit << bekannt[i];
        ohne << bekannt[i];
    }
    mit << unbekannt[3];
    // A head line without a layer puts the object on layer 1.
    QList<QByteArray> ohneebene = kSchlusslinie;
    ohneebene[0] = "1";
    mit << ohneebene;
    ohne << kSchlusslinie;

    const QString n = pfad(QStringLiteral("fremd.mcd"));
    schreibe(n, datei(mit));
    mincad->nullsetzen();
    Protokoll p;
    laden(p, QStringLiteral("OK"), n);
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    ASSERT_EQ(sichtbare(*mincad), qint32(ohne.size())) << verlauf(p);
    const QByteArray gelesen = objektbloecke(*mincad);

    // The same drawing without the unknown blocks.
    schreibe(n, datei(ohne));
    mincad->nullsetzen();
    p.clear();
    laden(p, QStringLiteral("OK"), n, 0);
    EXPECT_EQ(gelesen, objektbloecke(*mincad));
}

// Counts beyond what an object holds -----------------------------------------------------------

TEST_F(ZeichnungsdateiPruefung, CountsBeyondTheModelNameTheLimitAndCostNothingOfTheOpenDrawing)
{
    // A table of 9 columns or 21 rows, written whole.
    const auto tabelle = [](int spalten, int zeilen) {
        QList<QByteArray> b = volletabelle().mid(0, 21);
        b[1] = QByteArray::number(19 + spalten * (zeilen + 2));
        b[4] = QByteArray::number(spalten);
        b[11] = QByteArray::number(zeilen);
        for (int j = 1; j <= spalten; ++j)
            b << "K"
              << "";
        for (int i = 1; i <= zeilen; ++i) {
            b << E(i);
            for (int j = 2; j <= spalten; ++j)
                b << "w";
        }
        return b;
    };
    const auto diagramm = [](int n) {
        QList<QByteArray> b = vollesdiagramm().mid(0, 16);
        b[1] = QByteArray::number(14 + n);
        b[15] = QByteArray::number(n);
        for (int i = 1; i <= n; ++i)
            b << E(i) + " " + E(1);
        return b;
    };
    const auto polygon = [](int n) {
        QList<QByteArray> b = kPolygon.mid(0, 9);
        b[1] = QByteArray::number(8 + n);
        b[8] = QByteArray::number(n);
        for (int i = 0; i < n; ++i)
            b << E(i * 0.01) + " " + E(1);
        b << "";
        return b;
    };
    // A font table of 27 entries.
    const auto schriften = [this]() {
        Kopf k = kopf();
        QList<QByteArray> z = k.vorzahl;
        z << "2"
          << "6" << QByteArray::number(4 * 27 + 1) << "27   #";
        for (int s = 0; s < 27; ++s)
            z << QByteArray::number(s) + " Nummer des Zeichensatznamens"
              << "Pruefschrift " + QByteArray::number(s) << "1  Artset"
              << "-12 0 0 0 400 0 0 0 0 0 0 0 0";
        z += kSchlusslinie;
        return zusammen(z);
    };
    const struct {
        const char* name;
        QByteArray inhalt;
        QString meldung;
    } faelle[] = {
        {"9 columns", datei({kRechteck, tabelle(9, 2), kSchlusslinie}),
         QStringLiteral("Zu viele Tabellenspalten !")},
        {"21 rows", datei({kRechteck, tabelle(2, 21), kSchlusslinie}),
         QStringLiteral("Zu viele Tabellenzeilen !")},
        {"a billion rows, not written", datei({kRechteck, mitzeilen(volletabelle(), 11, "1000000000")}),
         QStringLiteral("Zu viele Tabellenzeilen !")},
        {"101 values", datei({kRechteck, diagramm(101), kSchlusslinie}),
         QStringLiteral("Zu viele Messwerte !")},
        {"5001 points", datei({kRechteck, polygon(5001), kSchlusslinie}),
         QStringLiteral("Zu viele Polygonpunkte !")},
        {"27 fonts", schriften(), QStringLiteral("Zu viele Zeichensätze !")},
    };
    // The limits themselves load: the table and diagram are in every file
    // above already; 5000 points here.
    {
        const QString n = pfad(QStringLiteral("grenze.mcd"));
        schreibe(n, datei({polygon(kMaxPolygonPoints)}));
        mincad->nullsetzen();
        Protokoll p;
        laden(p, QStringLiteral("OK"), n);
        EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
        ASSERT_EQ(sichtbare(*mincad), 1);
        EXPECT_EQ(objekt(0).polyg->pyg.getanz(), kMaxPolygonPoints);
    }
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        mincad->nullsetzen();
        linieauf(3);
        textauf(4, QStringLiteral("bleibt"));
        mincad->objektesave = false;
        const QByteArray vorher = objektbloecke(*mincad);
        const QString n = pfad(QStringLiteral("zuviel.mcd"));
        schreibe(n, f.inhalt);
        for (const QString& wie : {QStringLiteral("Neu laden"), QStringLiteral("Hinzu laden")}) {
            SCOPED_TRACE(wie.toStdString());
            Protokoll p;
            laden(p, wie, n);
            const std::vector<Gezeigt> m = nachdatei(p);
            ASSERT_FALSE(m.empty()) << verlauf(p);
            EXPECT_TRUE(m[0].enthaelt(f.meldung)) << verlauf(p);
            EXPECT_EQ(objektbloecke(*mincad), vorher) << verlauf(p);
            EXPECT_FALSE(mincad->gesichert());
        }
    }
}

// The drawing inside the document ----------------------------------------------------------

TEST_F(ZeichnungsdateiPruefung, TheDocumentCarriesBothDrawingsWithEveryEdgeAndWritesItselfBackTheSame)
{
    // The sheet's drawing from the hand-written file, the title block with
    // the texts and lines of their own.
    const QString quelle = pfad(QStringLiteral("handschrift.mcd"));
    schreibe(quelle, datei(allebloecke()));
    mincad->nullsetzen();
    Protokoll p;
    laden(p, QStringLiteral("OK"), quelle, 0);
    ASSERT_EQ(sichtbare(*mincad), 15) << verlauf(p);
    kopfcad->nullsetzen();
    linie(0.1, -0.2, 1e-7, 123456.789, *kopfcad);
    text(1.25, 2.5, kKodierttextText, 1, *kopfcad);
    text(3, 4, QStringLiteral("Prüfer: Müller"), 0, *kopfcad);
    text(5, 6, QString(), 1, *kopfcad);
    text(7, 8, langertext(), 1, *kopfcad);
    const QByteArray blattvorher = objektbloecke(*mincad), kopfvorher = objektbloecke(*kopfcad);
    TObjektliste blattkopie, kopfkopie;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        kopiere(blattkopie, objekt(i));
    for (qint32 i = 0; i < kopfcad->CObjektliste.count(); ++i)
        kopiere(kopfkopie, objekt(i, *kopfcad));
    // An empty text is stored as three blanks.
    kopfkopie.get(3)->texte->s_s_t = QStringLiteral("   ");

    const QString dok = pfad(QStringLiteral("mitzeichnung.kzq"));
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    const QByteArray erst = lies(dok);
    ASSERT_FALSE(erst.isEmpty()) << verlauf(s);

    // A new document, then the saved one opened.
    befehlbeantwortet(kNeu, QString(), 3);
    for (int i = 1; i <= kMincadEbenen; ++i)
        ebenennamen[size_t(i)] = QStringLiteral("x");
    ASSERT_EQ(sichtbare(*mincad), 0);
    ASSERT_EQ(sichtbare(*kopfcad), 0);
    Protokoll o = befehlbeantwortet(kOeffnen, dok, 3);
    ASSERT_EQ(sichtbare(*mincad), 15) << verlauf(o);
    EXPECT_EQ(objektbloecke(*mincad), blattvorher);
    EXPECT_EQ(objektbloecke(*kopfcad), kopfvorher);
    ASSERT_EQ(kopfcad->CObjektliste.count(), kopfkopie.count());
    for (qint32 i = 0; i < blattkopie.count(); ++i) {
        EXPECT_TRUE(objektesindgleich(*blattkopie.get(i), objekt(i))) << "sheet object " << i;
        EXPECT_EQ(blattkopie.get(i)->ebene, objekt(i).ebene);
    }
    for (qint32 i = 0; i < kopfkopie.count(); ++i)
        EXPECT_TRUE(objektesindgleich(*kopfkopie.get(i), objekt(i, *kopfcad))) << "title-block object " << i;
    EXPECT_EQ(objekt(4).texte->s_s_t.toStdU16String(), kKodierttextText.toStdU16String());
    EXPECT_EQ(objekt(1, *kopfcad).texte->s_s_t.toStdU16String(), kKodierttextText.toStdU16String());
    EXPECT_EQ(ebenennamen[2], QStringLiteral("Baugrube Süd"));
    EXPECT_EQ(ebenennamen[3], QStringLiteral("Kanäle €"));

    // Saved again, the document is the same byte for byte.
    const QString wieder = pfad(QStringLiteral("wieder.kzq"));
    befehlbeantwortet(kSpeichernunter, wieder, 4);
    EXPECT_TRUE(gleich(lies(wieder), erst));
}

// The clipboard between two documents -------------------------------------------------------

TEST_F(ZeichnungsdateiPruefung, EveryKindCopiedInOneDocumentIsPastedEqualInTheNext)
{
    // Every kind of the shared fixture and the edge texts, on a frame that
    // holds them all.
    const auto rahmen = [] {
        mincad->initgrundwerte(QString(), 0, -1000, -1000, 1000, 1000, 0, 0, 3, 3, 1.0, 1.0, 420, 297, 6,
                               false);
    };
    rahmen();
    mincad->nullsetzen();
    cadtest::allearten(mincad->CObjektliste, bild);
    const QString texte[] = {kUmlauttextText, kKodierttextText, kZitattextText, QStringLiteral("  Rand  "),
                             langertext().left(1000)};
    double y = 20;
    for (const QString& t : texte)
        text(200.125, y += 10, t, 1);
    linie(0.123456789, 99.5, 249.999999999, 0.000000001);
    // The fullest table, diagram and polygon, with values of nine decimals
    // (the clipboard's form of a real).
    tucollectabelle tab;
    tab.myname = QStringLiteral("Körnung € ½ „x“");
    tab.anzspalten = kMaxTabellenspalten;
    tab.anzzeilen = kMaxTabellenzeilen;
    tab.xleg = 20.125;
    tab.yleg = 280.5;
    tab.mybreite = 120;
    tab.mysumhoehe = 60;
    for (int j = 0; j < kMaxTabellenspalten; ++j) {
        tab.tabuberschrift1[size_t(j)] = j == 2 ? QString() : QStringLiteral("Spalte %1 ä").arg(j + 1);
        tab.tabuberschrift2[size_t(j)] = j % 2 ? QStringLiteral("[Ω]") : QString();
    }
    for (int i = 1; i <= kMaxTabellenzeilen; ++i) {
        tab.tabzeile[size_t(i)].tiefe = 123456789.0 * i / 1e9;
        for (int j = 0; j < kMaxTabellenspalten - 1; ++j)
            tab.tabzeile[size_t(i)].wert[size_t(j)] =
                (i + j) % 5 == 0 ? QString() : QStringLiteral("w%1.%2 ü €").arg(i).arg(j + 2);
    }
    tab.tabzeile[kMaxTabellenzeilen].wert[6] = QString(300, u'x');
    mincad->CObjektliste.addtabellemit(tab);
    tucollecmesswert dia;
    dia.myname = QStringLiteral("Wassergehalt ä €");
    dia.xmessname = QStringLiteral("w [%]");
    dia.links = 150.5;
    dia.oben = 250.25;
    dia.breite = 40;
    dia.tiefe = 60;
    dia.dtiefe = 0.5;
    dia.max_xmesswert = 40;
    dia.max_ymesswert = 10;
    dia.anzwerte = kMaxDiagrammwerte;
    for (int i = 1; i <= kMaxDiagrammwerte; ++i) {
        dia.mwy[size_t(i)] = i / 10.0;
        dia.mwx[size_t(i)] = i % 7 ? (12500 + i) / 1000.0 : -0.333333333;
    }
    mincad->CObjektliste.adddiagrammmit(dia);
    tpolygon_mincad pg;
    for (int i = 0; i < kMaxPolygonPoints; ++i)
        pg.pyg.add(std::round(1e9 * (150 + 100 * std::cos(i * 0.001))) / 1e9,
                   std::round(1e9 * (150 + 100 * std::sin(i * 0.001))) / 1e9);
    pg.schraffieren = 5;
    pg.symbolnr = 2;
    mincad->CObjektliste.addpolygon(pg);
    TObjektliste kopie;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        kopiere(kopie, objekt(i));
    const qint32 anzahl = kopie.count();
    mincad->einfuegenundverschieben = 6;
    knopf(101);
    for (qint32 i = 0; i < anzahl; ++i)
        objekt(i).janein = 1;
    mincad->es_ist_was_selektiert = true;
    mincad->getpaint_sel_umriss();
    mincad->aendereitems();
    ASSERT_TRUE(platform::clipboardSetText(QString()));
    knopf(105);
    ASSERT_TRUE(mincadklemmbrett.checkklemmbrett());

    // The next document, its drawing shown again.
    Protokoll p = befehlbeantwortet(kNeu, QString(), 3);
    ASSERT_EQ(sichtbare(*mincad), 0) << verlauf(p);
    if (!mincad->aktiv())
        befehlausfuehren(406);
    ASSERT_TRUE(mincad->aktiv());
    rahmen();
    mincad->einfuegenundverschieben = 6;
    Protokoll q;
    for (int i = 0; i < 2; ++i)
        antworten(&q, QStringLiteral("nein"));
    knopf(106);
    platform::clearResponders();
    EXPECT_TRUE(q.empty()) << "the objects fit the frame: " << verlauf(q);
    ASSERT_EQ(mincad->CObjektliste.count(), anzahl) << verlauf(q);
    for (qint32 i = 0; i < anzahl; ++i) {
        const tobjekt_mincad& a = *kopie.get(i);
        const tobjekt_mincad& b = objekt(i);
        if (a.texte && a.texte->s_s_t.isEmpty()) {
            ASSERT_TRUE(b.texte);
            EXPECT_EQ(b.texte->s_s_t, QStringLiteral(" ")) << "an empty text is pasted as one blank";
            ttexte_mincad t = *a.texte;
            t.s_s_t = QStringLiteral(" ");
            TObjektliste l;
            l.addtext(t);
            EXPECT_TRUE(objektesindgleich(*l.get(0), b)) << "object " << i;
            continue;
        }
        if (a.diagramm && b.diagramm) {
            // The clipboard carries the values in use; the slots beyond
            // them are those of the new diagram.
            tucollecmesswert d = *a.diagramm;
            for (qint32 k = 0; k <= kMaxDiagrammwerte; ++k)
                if (k == 0 || k > d.anzwerte) {
                    d.mwy[size_t(k)] = b.diagramm->mwy[size_t(k)];
                    d.mwx[size_t(k)] = b.diagramm->mwx[size_t(k)];
                }
            TObjektliste l;
            l.adddiagrammmit(d);
            EXPECT_TRUE(objektesindgleich(*l.get(0), b)) << "object " << i;
            continue;
        }
        EXPECT_TRUE(objektesindgleich(a, b)) << "object " << i;
        if (a.texte) {
            EXPECT_EQ(b.texte->s_s_t.toStdU16String(), a.texte->s_s_t.toStdU16String());
        }
    }
}

// Loading onto one layer ----------------------------------------------------------------------

TEST_F(ZeichnungsdateiPruefung, LoadingOntoALayerReplacesThatLayerAloneAndADamagedOrOldFileChangesNothing)
{
    const QString gut = pfad(QStringLiteral("gut.mcd"));
    schreibe(gut, datei({kRechteck, kUmlauttext, kSchlusslinie}));
    const QByteArray ganz = datei({kRechteck, kUmlauttext, kPolygon, kSchlusslinie});
    const struct {
        const char* name;
        QByteArray inhalt;
        QString meldung; // empty: any clear message
    } schlechte[] = {
        {"cut inside the polygon", ganz.left(ganz.indexOf("Strich")), QString()},
        {"cut after the text", ganz.left(ganz.indexOf("4 & 5")), QString()},
        {"an old block version", "MINCAD0004\r\n0 MINCAD0004\r\n0\r\n0 0 0\r\n0.2 0.35 0.5\r\n0\r\n",
         QStringLiteral("Datei ungeeignet !")},
        {"a table of 9 columns", datei({kRechteck, mitzeilen(volletabelle(), 4, "9")}),
         QStringLiteral("Zu viele Tabellenspalten !")},
    };
    // "Neu laden" onto layer 4 through the layer dialog's "laden".
    const auto aufebene4 = [&](Protokoll& p, const QString& name) {
        antworten(&p, QStringLiteral("laden"));
        antworten(&p, QStringLiteral("Neu laden"),
                  [](platform::TemplateDialog& d) { EXPECT_TRUE(d.selectItem(antwort::liste(d), 3)); });
        dateiwahl(&p, name);
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        knopf(143);
        platform::clearResponders();
    };
    const auto zeichnung = [&] {
        mincad->nullsetzen();
        linieauf(1);
        linieauf(4, 30, 30);
        textauf(4, QStringLiteral("alt auf 4"));
        linieauf(6, 50, 50);
    };

    for (const auto& s : schlechte) {
        SCOPED_TRACE(s.name);
        zeichnung();
        const QByteArray vorher = objektbloecke(*mincad);
        const QString n = pfad(QStringLiteral("schlecht.mcd"));
        schreibe(n, s.inhalt);
        Protokoll p;
        aufebene4(p, n);
        const std::vector<Gezeigt> m = nachdatei(p);
        ASSERT_FALSE(m.empty()) << verlauf(p);
        if (!s.meldung.isEmpty()) {
            EXPECT_TRUE(m[0].enthaelt(s.meldung)) << verlauf(p);
        }
        EXPECT_EQ(objektbloecke(*mincad), vorher) << "layer 4 keeps its objects; " << verlauf(p);
        EXPECT_EQ(mincad->CUndoliste.count(), 0) << "nothing happened to undo";
    }

    // The good file: layer 4 is the file's, all else stays.
    zeichnung();
    const QByteArray vorhergut = objektbloecke(*mincad);
    Protokoll p;
    aufebene4(p, gut);
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    std::vector<std::pair<qint32, QString>> nachher;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        if (!objekt(i).geloescht)
            nachher.emplace_back(objekt(i).ebene,
                                 objekt(i).texte ? objekt(i).texte->s_s_t : QStringLiteral("-"));
    const std::vector<std::pair<qint32, QString>> soll = {{1, QStringLiteral("-")},
                                                          {6, QStringLiteral("-")},
                                                          {4, QStringLiteral("-")},
                                                          {4, kUmlauttextText},
                                                          {4, QStringLiteral("-")}};
    EXPECT_EQ(nachher, soll) << verlauf(p);
    // Undo takes the load back: the layer's own objects return, the
    // loaded ones go; the removal is one step.
    EXPECT_LE(mincad->CUndoliste.count(), 2);
    for (int k = 0; k < 2 && mincad->CUndoliste.count() > 0; ++k)
        knopf(108);
    EXPECT_EQ(objektbloecke(*mincad), vorhergut);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
}

// Font slots of the file -------------------------------------------------------------------------

TEST_F(ZeichnungsdateiPruefung, TextsTakeTheSlotsWhereTheirFontsAreLoadedAndOnlyTheTextsRead)
{
    // The file's table holds the two stroke fonts the other way round: its
    // slot 1 is the soil-symbol font, which this program has in slot 2, and
    // its slot 2 the standard font, here in slot 1.
    const Kopf k = kopf();
    ASSERT_TRUE(k.schriften.size() > 12 && k.schriften[8] == "STANDARD.STZ" && k.schriften[12] == "Boden.stz")
        << "the program's slots 1 and 2";
    const auto textin = [](qint32 slot, const QByteArray& s) -> QList<QByteArray> {
        return {"2 & 1", "2",
                "1.0000 2.0000 0 3.00  0.00000000000000E+0000 0 0 0 " + QByteArray::number(slot), s};
    };
    QList<QByteArray> z = k.vorzahl;
    z << "4"
      << "6"
      << "9"
      << "2   #"
      << "1 Nummer des Zeichensatznamens"
      << "boden.STZ"
      << "0  Artset"
      << " "
      << "2 Nummer des Zeichensatznamens"
      << "Standard.stz"
      << "0  Artset"
      << " ";
    z += textin(1, "Boden");
    z += textin(2, "Standard");
    z += textin(0, "Null");
    const QString n = pfad(QStringLiteral("getauscht.mcd"));
    schreibe(n, zusammen(z));

    // Added to a drawing whose own text is in slot 1: that text stays there.
    mincad->nullsetzen();
    text(5, 5, QStringLiteral("eigen"), 1);
    mincad->objektesave = true;
    Protokoll p;
    laden(p, QStringLiteral("Hinzu laden"), n);
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    ASSERT_EQ(sichtbare(*mincad), 4) << verlauf(p);
    const std::pair<QString, qint32> soll[] = {{QStringLiteral("eigen"), 1},
                                               {QStringLiteral("Boden"), 2},
                                               {QStringLiteral("Standard"), 1},
                                               {QStringLiteral("Null"), 0}};
    for (qint32 i = 0; i < 4; ++i)
        EXPECT_EQ(std::pair(objekt(i).texte->s_s_t, qint32(objekt(i).texte->chsetnr)), soll[i]) << i;

    // Saved and loaded again, each text keeps its font.
    const QString wieder = pfad(QStringLiteral("wieder.mcd"));
    speichern(p, wieder);
    mincad->nullsetzen();
    laden(p, QStringLiteral("OK"), wieder, 0);
    ASSERT_EQ(sichtbare(*mincad), 4) << verlauf(p);
    for (qint32 i = 0; i < 4; ++i)
        EXPECT_EQ(std::pair(objekt(i).texte->s_s_t, qint32(objekt(i).texte->chsetnr)), soll[i]) << i;
}
