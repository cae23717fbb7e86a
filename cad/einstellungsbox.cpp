// The editor's information and settings box: the coordinate read-out, three
// behaviour switches, a new symbol file, the settings file, and the
// statistics of the drawing.
#include "cad/editor.h"

#include "base/dateihaken.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"

#include <algorithm>

namespace
{

/// The bits of the coordinate read-out and their check boxes' places.
struct Anzeigebit {
    qint32 bit; ///< the bit of `mitzusatzkoordangabe`
    int x, y;   ///< place of the check box
    const char* text;
};
// Both loops in `einstellungendialog` run over this table, so a new row is shown and read back
// without further code. Each `bit` must be a different power of two, because the ticked ones are
// added up.
constexpr Anzeigebit kAnzeigebits[] = {{1, 0, 156, "&Objektname"},
                                       {2, 150, 156, "&x und y"},
                                       {4, 0, 184, "&dx und dy"},
                                       {8, 150, 184, "&Länge"},
                                       {16, 300, 184, "&Winkel"}};

/// Most decimals offered for coordinates and angles.
constexpr int kMaxStellen = 6;

// Title by program version: up to 1 and from 3 on it is fixed, while version 2 has two titles,
// told apart by whether `pictureFormats()` reports PDF.
QString versionstitel()
{
    if (mincadversion <= 1)
        return QStringLiteral("Version: 6.00 / 16.11.2001");
    if (mincadversion >= 3)
        return QStringLiteral("Version: 9.00 / 10.01.2019");
    return pictureFormats().pdf ? QStringLiteral("Version: 8.00 / 16.10.2017")
                                : QStringLiteral("Version: 7.10 / 17.02.2010");
}

} // namespace

// Builds the box, runs it and only then writes the answers to the members. The ids returned by
// `add` and `addcombo` are kept, as they serve both to read a field and to recognise the button in
// `r`.
void tmincad::einstellungendialog()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, versionstitel(), 1);
    const char* const hinweise[] = {"Informationen über die Bedeutung der Symbole erhalten Sie,",
                                    " wenn Sie mit der Maus einen Moment über dem Symbol verweilen.",
                                    "Zeichenaktionen leiten Sie ein, wenn Sie parallel zum Drücken",
                                    "der linken Maustaste die [Umschalt]-Taste (Shifttaste).",
                                    "gedrückt halten. Sie können Zeichenaktionen auch ohne",
                                    "Shifttaste einleiten, wenn das entsprechende Symbol aktiviert ist."};
    int y = 0;
    for (const char* h : hinweise) {
        d.add(0, y, QString::fromUtf8(h), 1);
        y += 20;
    }
    // Field ids in the order of `kAnzeigebits`, so index i means the same row when the boxes are
    // read back.
    int bits[std::size(kAnzeigebits)] = {};
    for (size_t i = 0; i < std::size(kAnzeigebits); ++i) {
        const Anzeigebit& b = kAnzeigebits[i];
        bits[i] = d.add(b.x, b.y, QString::fromUtf8(b.text), (mitzusatzkoordangabe & b.bit) ? 5 : 6);
    }
    QString stellen;
    for (int s = 0; s <= kMaxStellen; ++s)
        stellen += QString::number(s) + u'|';
    d.add(0, 212, QStringLiteral("Anzahl Stellen (Koordinaten):"), 1);
    // Combo entries count from 1 while the digits start at 0, hence the + 1: three decimals select
    // entry 4. The clamp keeps a stored value outside 0 to 6 from selecting an entry that does not
    // exist.
    const int koord = d.addcombo(200, 212, stellen, 60, 150, std::clamp(anzkoordstellen, 0, kMaxStellen) + 1);
    d.add(0, 240, QStringLiteral("Anzahl Stellen (Winkel):"), 1);
    const int wink = d.addcombo(200, 240, stellen, 60, 150, std::clamp(anzwinkstellen, 0, kMaxStellen) + 1);
    d.addumrahmung(0, 156, 50, 240, QStringLiteral("Statusleiste mit:"));
    // 5 is a ticked box and 6 an empty one; a stored value other than 5 shows as off.
    const int verschieben = d.add(0, 288, QStringLiteral("Nach Einfügen Objekte etwas &verschieben"),
                                  einfuegenundverschieben == 5 ? 5 : 6);
    const int neuaufbauen = d.add(0, 316, QStringLiteral("Nach Verschieben Bildschirm neu aufbauen"),
                                  bildimmerneuaufbauen == 5 ? 5 : 6);
    const int suchen =
        d.add(0, 344, QStringLiteral("Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen"),
              grafikdateiensuchen == 5 ? 5 : 6);
    // The ids stay -1 when the version has no such buttons. They then match no result, since `r`
    // is positive by the time it is compared.
    int symbole = -1, laden = -1, speichern = -1;
    // Last row used so far; the closing buttons go 48 below it, at 392 or, with the settings
    // group, at 496.
    int letzte = 344;
    if (mincadversion >= 2) {
        symbole = d.add(0, 392, QStringLiteral("Neue Symbol-Datei laden"), 9);
        laden = d.add(0, 448, QStringLiteral("&Laden     "), 9);
        speichern = d.add(150, 448, QStringLiteral("&Speichern "), 9);
        d.addumrahmung(0, 448, 38, 448, QStringLiteral("Einstellungen"));
        letzte = 448;
    }
    d.add(0, letzte + 48, QStringLiteral("&OK         "), 8);
    const int abbruch = d.add(150, letzte + 48, QStringLiteral("&Abbruch    "), 7);
    const int statistik = d.add(300, letzte + 48, QStringLiteral("&Statistik  "), 9);
    const int r = d.doit();
    // Leaves before the first assignment, so a cancelled box changes no setting.
    if (r <= 0 || r == abbruch)
        return;
    // Rebuilt from zero: ticking the boxes for bits 1 and 8 gives 9, and bits without a table row
    // are dropped.
    mitzusatzkoordangabe = 0;
    for (size_t i = 0; i < std::size(kAnzeigebits); ++i)
        if (d.getbool(bits[i]))
            mitzusatzkoordangabe += kAnzeigebits[i].bit;
    anzkoordstellen = std::clamp(d.getcombo(koord) - 1, 0, kMaxStellen);
    anzwinkstellen = std::clamp(d.getcombo(wink) - 1, 0, kMaxStellen);
    einfuegenundverschieben = d.getbool56(verschieben);
    bildimmerneuaufbauen = d.getbool56(neuaufbauen);
    grafikdateiensuchen = d.getbool56(suchen);
    // The other buttons also take over the fields above before their own action runs.
    if (r == speichern) {
        einstellungensichern();
    } else if (r == laden) {
        einstellungenladen(false);
    } else if (r == symbole) {
        // The names must be copied before `laodnew` changes the list, as the polygons hold only
        // numbers into it.
        QStringList altenamen;
        for (qint32 i = 0; i < symbolliste().count(); ++i)
            altenamen << symbolliste().get(i).name;
        if (symbolliste().laodnew()) {
            symbolnummernabgleichen(altenamen);
            neuzeichnen();
        }
    } else if (r == statistik) {
        // `statistikdialog` sets up the same `mydiajobu` again, so the fields of this box must
        // have been read by now.
        statistikdialog();
    }
}

// Carries the polygons' symbol numbers over to a newly loaded list by comparing trimmed names.
// With old names A, B and new names B, C, number 2 becomes 1, while number 1 finds no match and
// becomes 0.
void tmincad::symbolnummernabgleichen(const QStringList& altenamen)
{
    const TSymbolliste& liste = symbolliste();
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (o.art != tcollecart::cl_poly_ || !o.polyg)
            continue;
        tpolygon_mincad& p = *o.polyg;
        qint32 neu = 0;
        // Symbol numbers count from 1, with 0 for none; a number outside the old list is treated
        // like a name that was not found.
        if (p.schraffieren > 3 && p.symbolnr >= 1 && p.symbolnr <= altenamen.size()) {
            const QString name = altenamen[p.symbolnr - 1].trimmed();
            for (qint32 k = 0; k < liste.count() && neu == 0; ++k)
                if (liste.get(k).name.trimmed() == name)
                    neu = k + 1;
        }
        // A symbol fill without a symbol is switched off, so no polygon keeps `schraffieren` above
        // 3 with number 0.
        if (neu == 0 && p.schraffieren > 3)
            p.schraffieren = 0;
        p.symbolnr = neu;
    }
}

void tmincad::statistikdialog()
{
    // Runs parallel to `namen`: both need the same order and length.
    const tcollecart arten[] = {tcollecart::cl_linie_,   tcollecart::cl_text_,   tcollecart::cl_bitmap_,
                                tcollecart::cl_poly_,    tcollecart::cl_bezier_, tcollecart::cl_tabelle_,
                                tcollecart::cl_diagramm_};
    const char* const namen[] = {" Linien-Objekte",  " Text-Objekte",   " Grafik-Objekte",
                                 " Polygon-Objekte", " Bezier-Objekte", " Tabellen-Objekte",
                                 " Diagramm-Objekte"};
    // Objects marked `geloescht` are still in the list and must be left out of the total.
    qint32 gesamt = 0;
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        gesamt += !CObjektliste.get(i)->geloescht;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Statistik"));
    // The word is translated apart from the number, so the text looked up does not vary with the
    // count.
    d.add(0, 0, intzutext(gesamt, 1) + uebersetzedialogtext(QStringLiteral(" Objekte insgesamt")), 1, 1);
    int y = 28;
    for (size_t k = 0; k < std::size(arten); ++k, y += 20)
        d.add(0, y,
              intzutext(CObjektliste.getcount(arten[k]), 1) +
                  uebersetzedialogtext(QString::fromUtf8(namen[k])),
              1, 1);
    // Fixed place below the seven rows, the last of which is at 28 + 6 * 20 = 148; further kinds
    // need it moved down.
    d.add(0, 184, QStringLiteral("&OK         "), 8);
    d.doit();
}
