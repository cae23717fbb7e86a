// The picture dialog "Grafik" of the picture object.
#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/bittmap.h"

#include <cmath>

namespace
{

// Holds the one set of layer services as a function-local static, so it exists from the first call
// on, whoever calls first. Until setPictureLayerServices replaces it its functions are empty,
// which is why positioniere tests each of them before calling.
PictureLayerServices& ebenendienste()
{
    static PictureLayerServices dienste;
    return dienste;
}

// The lowest resolution a drawing is rendered at; below it the dialog gives up.
constexpr qint32 kMinDpi = 30;

void fehlerbox(const QString& text)
{
    meldungsboxmitton(QStringLiteral("Fehler"), text, QStringLiteral("OK      |"), 0, 1);
}

// The failure text of a picture that does not load; the reason the loader
// gave follows as a line of its own.
QString keingrafikformat(const QString& name, const QString& grund)
{
    QString text = name + QStringLiteral("|hat kein gültiges Grafikformat !|");
    if (!grund.isEmpty())
        text += grund + QLatin1Char('|');
    return text;
}

// A zero denominator yields 1.0, so a picture without pixels or a width of 0 counts as square
// instead of dividing by zero. 600 rows over 800 columns give 0.75.
double verhaeltnis(double zaehler, double nenner) { return nenner != 0 ? zaehler / nenner : 1.0; }

} // namespace

void setPictureLayerServices(PictureLayerServices dienste) { ebenendienste() = std::move(dienste); }

tbittmap& sicherungsbild()
{
    static tbittmap bild(QStringLiteral("*"));
    return bild;
}

// Works in two phases: without a loaded picture a file is chosen and loaded first, then the loop
// builds the dialog anew from the fields on each pass and writes the entries back into them. OK,
// deletion, cancel and a file that fails to load end it; other buttons lead to a further pass that
// shows the new values.
bool tbittmap::positioniere(qint32& hinvor, qint32 myebene)
{
    hinvor = 0;
    // The backup has to be taken before a field changes, because cancel copies it back.
    // mycopybitmap reads the file from disk again, so backup and restoring each cost a load.
    mycopybitmap(sicherungsbild(), *this);
    bool neu = false;
    if (!geladen()) {
        QString pfad = dateipfad, name = dateiname;
        if (!grafikdateioeffnendialog(pfad, name))
            return false;
        dateipfad = pfad;
        if (bindxfdwg(name)) {
            // A renderer that cannot make the image at this resolution gets
            // half of it, down to the lowest. Without a renderer for drawings
            // the resolution is not the reason: the first failure ends with
            // the reason the loader gave.
            while (!ladedatei(name, 1, dpi_dxf_dwg)) {
                if (!pictureFormats().dxfDwg) {
                    fehlerbox(keingrafikformat(name, getfehler()));
                    return false;
                }
                fehlerbox(name + QStringLiteral("|Auflösung zu groß!|"));
                // With a renderer and a start at 300 dpi the tries run at 300, 150, 75 and 37; the
                // next half, 18, lies below kMinDpi and ends the dialog.
                dpi_dxf_dwg /= 2;
                if (dpi_dxf_dwg < kMinDpi)
                    return false;
            }
        } else if (binpdf(name)) {
            if (!ladedatei(name, akt_pdf_page, 100)) {
                fehlerbox(name + QStringLiteral("|Auflösung zu groß!|") + getfehler() + QLatin1Char('|'));
                return false;
            }
        } else if (!ladedatei(name, 1, 100)) {
            fehlerbox(keingrafikformat(name, getfehler()));
            return false;
        }
        rh = verhaeltnis(hoehe, breite) * rb * mymx;
        // Marks a picture loaded by this very call: cancel then unloads it instead of restoring
        // the backup, and no delete button is offered.
        neu = true;
    }
    const PictureLayerServices& ebenen = ebenendienste();
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr,
               QStringLiteral("Grafik") + (ebenen.ebenennrtext ? ebenen.ebenennrtext(myebene) : QString()));
        const bool da = geladen();
        const int datei =
            d.add(10, 0, da ? kuerzepfad(dateiname, 50) : QStringLiteral("Grafik laden"), 9, da ? 1 : 0);
        int y = 30;
        if (da) {
            d.addumrahmung(5, y, 50, y + 30, QStringLiteral("Grafik-Info"));
            d.add(15, y + 12, QStringLiteral("Anzahl Pixel: x = %1  y = %2").arg(breite).arg(hoehe), 1);
            y += 45;
        }
        // The top is kept because the group frame is added only when the number of rows below it
        // is known.
        const int rahmenoben = y;
        d.add(15, y + 12, QStringLiteral("x (links):"), 1);
        const int feldx = d.addlang(100, y + 12, realzutext(10, 3, rx), 3, 10, 20);
        d.add(210, y + 12, QStringLiteral("y (oben):"), 1);
        const int feldy = d.addlang(290, y + 12, realzutext(10, 3, ry), 3, 10, 20);
        d.add(15, y + 36, QStringLiteral("Breite:"), 1);
        const int feldb = d.addlang(100, y + 36, realzutext(10, 3, rb), 3, 10, 20);
        d.add(15, y + 60, QStringLiteral("Höhe/Breite: "), 1);
        const int feldv = d.addlang(100, y + 60, realzutext(12, 6, verhaeltnis(rh, rb)), 3, 12, 24);
        y += 84;
        // Fields that are not created keep the number 0; the code after doit tests for it, or for
        // da, before reading them.
        int uebernehmen = 0, mitrahmenfeld = 0, transparentfeld = 0, seitenfeld = 0;
        const bool seitenwahl = da && binpdf(dateiname) && anz_pdf_pages > 1 && pictureFormats().pdf;
        if (da) {
            d.add(15, y,
                  QStringLiteral("Höhe/Breite (Original) = ") + realzutext(0, 6, verhaeltnis(hoehe, breite)),
                  1);
            uebernehmen = d.add(290, y, QStringLiteral("übe&rnehmen  "), 9);
            mitrahmenfeld = d.add(15, y + 24, QStringLiteral("&mit Rahmen"), mitrahmen == JA ? 5 : 6);
            transparentfeld = d.add(150, y + 24, QStringLiteral("&transparent darstellen"),
                                    bitmaptransparent == JA ? 5 : 6);
            y += 48;
            if (seitenwahl) {
                d.add(15, y, QStringLiteral("Seite der PDF-Datei:"), 1);
                QString seiten;
                // Three pages give "1|2|3|", so the position in the list, counted from 1, is the
                // page number itself.
                for (qint32 s = 1; s <= anz_pdf_pages; ++s)
                    seiten += QString::number(s) + QLatin1Char('|');
                // The stored page may come unchecked from a document, so it is limited to the
                // pages there are. seitenwahl guarantees a count above 1, which keeps the bounds
                // of std::clamp in order.
                seitenfeld =
                    d.addcombo(170, y, seiten, 80, 120, std::clamp(akt_pdf_page, 1, anz_pdf_pages), 1);
                y += 24;
            }
        }
        d.addumrahmung(5, rahmenoben, 50, y, QStringLiteral("Abmessungen"));
        y += 12;
        int standardsetzen = 0, standardnehmen = 0, ebenenfeld = 0;
        if (da) {
            standardsetzen = d.add(15, y, QStringLiteral("als Standard set&zen"), 6);
            standardnehmen = d.add(200, y, QStringLiteral("Stan&dard übernehmen"), 6);
            d.verknoder(standardsetzen, standardnehmen);
            d.verknoder(standardnehmen, standardsetzen);
            y += 24;
            // The order of the entries defines hinvor as the position minus 1. The third entry,
            // "nach vorne", gives 2; the first layer entry is the sixth and gives 5.
            const QString auswahl = QStringLiteral("nicht bewegen|nach hinten|nach vorne|zurück|vor|") +
                                    (ebenen.ebenenauswahl ? ebenen.ebenenauswahl() : QString());
            ebenenfeld =
                d.addcombo(15, y, auswahl, 200, ebenen.ebenencombohoehe ? ebenen.ebenencombohoehe() : 120, 1);
            y += 30;
        }
        const int ok = d.add(15, y, QStringLiteral("&OK      "), 8);
        const int abbruch = d.add(110, y, QStringLiteral("&Abbruch "), 7);
        const int loeschen = neu ? 0 : d.add(205, y, QStringLiteral("&löschen "), 9);
        const int n = d.doit();
        // A result of 0 or less counts as cancel too. For a new picture the file name is put back
        // after loesche has cleared it, so that the next file dialog can start from it.
        if (n == abbruch || n <= 0) {
            if (neu) {
                const QString name = dateiname;
                loesche();
                dateiname = name;
            } else {
                mycopybitmap(*this, sicherungsbild());
            }
            return false;
        }
        if (loeschen != 0 && n == loeschen) {
            const QString name = dateiname;
            loesche();
            dateiname = name;
            return true;
        }
        if (ebenenfeld != 0)
            hinvor = std::max(0, d.getcombo(ebenenfeld) - 1);
        bittmapsave = false;
        double v = verhaeltnis(rh, rb);
        d.getdoub(feldx, rx);
        d.getdoub(feldy, ry);
        d.getdoub(feldb, rb);
        d.getdoub(feldv, v);
        // The height depends on the width through the ratio: at 0.75 a width changed from 4 to 8
        // moves rh from 3 to 6.
        rh = v * rb;
        // The question below shows a dialog of its own: everything is read
        // from this one first.
        const bool transparent = da && d.getbool(transparentfeld);
        const bool rahmen = da && d.getbool(mitrahmenfeld);
        const qint32 seite = seitenfeld != 0 ? d.getcombo(seitenfeld) : 0;
        const bool setzen = da && d.getbool(standardsetzen);
        const bool nehmen = da && d.getbool(standardnehmen);
        const qint32 ebenenwahl = ebenenfeld != 0 ? d.getcombo(ebenenfeld) : 0;
        // Restores the pixel proportions from the side to be kept. For 800 x 600 pixels a kept
        // width of 8 gives rh 6, a kept height of 3 gives rb 4; the third button changes neither.
        if (uebernehmen != 0 && n == uebernehmen) {
            const int was = meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Was beibehalten ?|"),
                                        QStringLiteral("Breite    |Höhe      |Abbruch   |"), 0, 1);
            // Asks only when mymx differs from 1 by more than 0.001. With mymx 2 a yes turns rh 6
            // into 3 or rb 4 into 8, so either way rh/rb ends at 0.375.
            auto massstaebe = [this] {
                return std::abs(mymx - 1) > 0.001 &&
                       meldungsbox(QStringLiteral("Bestätigen"),
                                   QStringLiteral("Unterschiedliche Maßstäbe berücksichtigen ?|"),
                                   QStringLiteral("ja      |nein    |"), 0, 1) == 1;
            };
            if (was == 1) {
                rh = verhaeltnis(hoehe, breite) * rb;
                if (massstaebe())
                    rh /= mymx;
            } else if (was == 2) {
                rb = verhaeltnis(breite, hoehe) * rh;
                if (massstaebe())
                    rb *= mymx;
            }
        }
        if (da) {
            bitmaptransparent = transparent ? JA : NEIN;
            mitrahmen = rahmen ? JA : NEIN;
        }
        if (seitenfeld != 0) {
            if (seite >= 1 && seite != akt_pdf_page) {
                akt_pdf_page = seite;
                ladedatei(dateiname, seite, kPdfStandardDpi);
                bittmapsave = false; // a changed picture, though freshly loaded
            }
        }
        // Setting the standard wins when both boxes are ticked. The three values are the globals
        // from which the tbittmap constructor fills new pictures.
        if (setzen) {
            standardmitrahmen = mitrahmen;
            standardtransparent = bitmaptransparent;
            standardbildbreite = rb;
        } else if (nehmen) {
            mitrahmen = standardmitrahmen;
            bitmaptransparent = standardtransparent;
            rb = standardbildbreite;
            rh = v * rb;
        }
        if (ebenenfeld != 0)
            hinvor = std::max(0, ebenenwahl - 1);
        // A new file keeps the place and the width; the loop then runs again so that the dialog
        // shows its pixel size. If it fails to load, the picture is left unloaded with the chosen
        // name and the dialog ends.
        if (n == datei) {
            QString pfad = dateipfad, name = dateiname;
            if (grafikdateioeffnendialog(pfad, name)) {
                if (!ladedatei(name, 1, 100)) {
                    const QString grund = getfehler();
                    loesche();
                    dateiname = name;
                    fehlerbox(keingrafikformat(name, grund));
                    return false;
                }
                rh = verhaeltnis(hoehe, breite) * rb / mymx;
            }
        }
        if (n == ok)
            return true;
    }
}
