// The editors of the hatching table ("Schraffuren") and of the soil pattern
// table ("Bitmaps"): builder dialogs showing twelve entries a page, rebuilt
// after every button with the values taken so far.
#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/boden.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "base/farbdialog.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// Called through undoschnappschuss before an editor writes a page's values into its table; while
// it is empty, no snapshot is taken.
std::function<void()> tableEditorUndoSnapshot;

namespace
{

// Entries shown on one page of either editor.
constexpr int kSeite = 12;
// Caller units between two entry rows.
constexpr int kZeile = 24;

void undoschnappschuss()
{
    if (tableEditorUndoSnapshot)
        tableEditorUndoSnapshot();
}

// The first entry shown for the page variable p.
int ersteeintrag(int p, int anzahl)
{
    // Keeps the page full at both ends: of 30 entries, p = 5 shows 5 to 16, while p = 25 is cut to
    // a last entry of 30 and shows 19 to 30. The clamp needs anzahl to be at least kSeite.
    const int letzter = std::clamp(p + kSeite - 1, kSeite, anzahl);
    return std::max(1, letzter - kSeite + 1);
}

// The buttons both editors open their first row with.
struct Seitenknoepfe {
    // Control numbers as add returns them, compared later with what doit returns. Both editors
    // unpack them by position, so the order of the fields matters.
    int vor, zurueck, abbruch, fertig;
};

Seitenknoepfe seitenanfang(tdiajobu& d, const QString& titel)
{
    // init comes before the first add, because both editors and the info box build their dialogs
    // in the same mydiajobu object.
    d.init(nullptr, titel);
    Seitenknoepfe k;
    k.vor = d.add(10, 0, QStringLiteral("&vor     "), 9);
    k.zurueck = d.add(90, 0, QStringLiteral("&zurück  "), 9);
    k.abbruch = d.add(170, 0, QStringLiteral("&Abbruch "), 7);
    k.fertig = d.add(250, 0, QStringLiteral("&fertig  "), 8);
    return k;
}

// The column titles, `abstand` apart from the left edge.
void spaltentitel(tdiajobu& d, std::initializer_list<const char*> titel, int abstand)
{
    int x = 10;
    for (const char* t : titel) {
        d.add(x, 60, QString::fromUtf8(t), 1);
        x += abstand;
    }
}

} // namespace

bool tabellenfarbewaehlen(const QString& titel, quint8& r, quint8& g, quint8& b)
{
    // Entry 1 of the fill-colour table carries the colour only while the dialog runs; it is put
    // back whether the choice is confirmed or not, so drawings using that entry keep their colour.
    // The choice itself travels through the references r, g and b.
    const rcolor_ext alt = farbtabelle[1];
    farbtabelle[1] = {r, g, b};
    const bool ok = farbdialogmitkopf(r, g, b, titel);
    farbtabelle[1] = alt;
    return ok;
}

void infoschraffuren()
{
    // This takes over the dialog object of the calling editor, whose control numbers are void
    // afterwards. The editor must therefore have read its fields before the call and build its
    // page again after it.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Info Schraffuren"));
    int y = 0;
    for (const char* zeile :
         {"Wink = Neigungswinkel der Schraffur [°]", "Abstd = Abstand zw. den Schraffurlinien [mm]",
          "Vers = Anfangsversatz der Schraffur [mm]", "Läng = Wiederhollänge einer Strichelung [mm]",
          "(nur maßgebend bei Art <> 0)", "Stbr = Stiftbreite der Schraffur [mm]"}) {
        d.add(10, y, QString::fromUtf8(zeile), 1);
        y += 20;
    }
    // Six text lines leave y at 120, which puts the button at 130.
    d.add(10, y + 10, QStringLiteral("&OK      "), 8);
    d.doit();
}

// Each pass builds a page, waits for a button, takes the twelve rows into the tables and then acts
// on the button. Leaving by Abbruch therefore drops only the entries of the page on show; values
// taken in earlier passes stay.
void tschraffur::schraffurbearbeiten()
{
    int p = 1;
    for (;;) {
        const int erster = ersteeintrag(p, kHatchingCount);
        tdiajobu& d = *mydiajobu;
        const auto [vor, zurueck, abbruch, fertig] = seitenanfang(d, QStringLiteral("Schraffuren"));
        const int laden = d.add(330, 0, QStringLiteral("&laden    "), 9);
        const int speichern = d.add(410, 0, QStringLiteral("&speichern"), 9);
        const int gehezu = d.add(10, 28, QStringLiteral("&Gehe zu Nr.:"), 9);
        const int nummer = d.addlang(120, 28, QString::number(erster), 2, 4, 4);
        const int info = d.add(170, 28, QStringLiteral("&Info     "), 9);
        spaltentitel(d, {"Nr.", "Code", "Wink", "Abstd", "Vers", "Läng", "Stbr", "Art"}, 50);
        d.add(110, 76, QStringLiteral("[°]"), 1);
        for (int k = 0; k < 4; ++k)
            d.add(160 + 50 * k, 76, QStringLiteral("[mm]"), 1);
        // Holds the control numbers of one row, not its values; farbe is the number of the colour
        // button.
        struct Zeile {
            int neig, abstd, dabstd, laenge, breite, art, farbe;
        };
        std::array<Zeile, kSeite> zeilen{};
        for (int k = 0; k < kSeite; ++k) {
            const int i = erster + k;
            const int y = 96 + k * kZeile;
            d.add(10, y, QString::number(i), 1, 1);
            d.add(60, y, QString::number(kHatchingCodeBase + i), 1, 1);
            zeilen[size_t(k)].neig = d.addlang(110, y, QString::number(neig[i]), 2, 5, 5);
            zeilen[size_t(k)].abstd = d.addlang(160, y, QString::number(abstd[i]), 2, 3, 3);
            zeilen[size_t(k)].dabstd = d.addlang(210, y, QString::number(dabstd[i]), 2, 3, 3);
            zeilen[size_t(k)].laenge = d.addlang(260, y, QString::number(laengestrichel[i]), 2, 3, 3);
            zeilen[size_t(k)].breite = d.addlang(310, y, realzutext(0, 1, double(ipenw[i])), 3, 4, 4);
            // The combo box counts from 1 and artstrichel from 0, hence the + 1 here and the - 1
            // when reading back: a stored 2 selects the third item.
            zeilen[size_t(k)].art =
                d.addcombo(360, y, QStringLiteral("durchgezogen|gestrichelt|strichpunktiert|punktiert|"), 110,
                           80, std::clamp(artstrichel[i], 0, 3) + 1);
            zeilen[size_t(k)].farbe = d.addfarbbutton(480, y, QStringLiteral("Füllfarbe"), 9,
                                                      QStringLiteral("    "), r[i], g[i], b[i]);
        }
        const int n = d.doit();
        // Has to stand before the snapshot and the reading of the fields, so that cancelling
        // changes nothing.
        if (n == abbruch || n < 0)
            return;
        // Taken before the first write, so it sees the table as it was before this page's input.
        // It runs for every button except Abbruch, paging and Info included.
        undoschnappschuss();
        int farbe = 0;
        for (int k = 0; k < kSeite; ++k) {
            const int i = erster + k;
            const Zeile& z = zeilen[size_t(k)];
            // v starts with the stored value and getint works on it. The angle is stored as read,
            // while the other numbers are limited: a spacing of 0 becomes 1, an offset of 0 is
            // allowed.
            int v = neig[i];
            d.getint(z.neig, v);
            neig[i] = v;
            v = abstd[i];
            d.getint(z.abstd, v);
            abstd[i] = std::clamp(v, 1, 99);
            v = dabstd[i];
            d.getint(z.dabstd, v);
            dabstd[i] = std::clamp(v, 0, 99);
            v = laengestrichel[i];
            d.getint(z.laenge, v);
            laengestrichel[i] = std::clamp(v, 1, 99);
            float w = ipenw[i];
            d.getsing(z.breite, w);
            ipenw[i] = std::clamp(w, 0.0f, 9.9f);
            const int sel = d.getcombo(z.art);
            // Without a selection (below 1) the old line type stays.
            if (sel >= 1)
                artstrichel[i] = std::clamp(sel - 1, 0, 3);
            // Remembers the entry whose colour button ended the dialog; 0 means none, as entries
            // count from 1.
            if (n == z.farbe)
                farbe = i;
        }
        if (n == vor) {
            p += kSeite;
        } else if (n == zurueck) {
            p -= kSeite;
        } else if (n == gehezu) {
            // The number typed goes straight into p; the clamp at the end of the loop brings it
            // into range.
            d.getint(nummer, p);
        } else if (n == laden) {
            einstladen(false);
        } else if (n == speichern) {
            // The rows have been taken by now, so the tables already hold what was typed on this
            // page.
            einstspeichern();
        } else if (n == info) {
            infoschraffuren();
        } else if (farbe > 0) {
            // The table's own components are passed by reference, so a chosen colour lands
            // directly in the entry and the next pass shows it.
            tabellenfarbewaehlen(uebersetzedialogtext(QStringLiteral("Schraffur")) +
                                     QStringLiteral(" %1").arg(farbe),
                                 r[farbe], g[farbe], b[farbe]);
        } else if (n == fertig) {
            return;
        }
        // With 30 entries, paging on from 25 gives 37 and is cut to 30; ersteeintrag then still
        // shows 19 to 30.
        p = std::clamp(p, 1, kHatchingCount);
    }
}

// Runs the same loop as schraffurbearbeiten on the soil patterns, with a picture button in each
// row.
void tboden::bitmapsbearbeiten()
{
    int p = 1;
    for (;;) {
        const int erster = ersteeintrag(p, kSoilPatternCount);
        tdiajobu& d = *mydiajobu;
        const auto [vor, zurueck, abbruch, fertig] = seitenanfang(d, QStringLiteral("Bitmaps"));
        const int gehezu = d.add(10, 28, QStringLiteral("&Gehe zu Nr.:"), 9);
        const int nummer = d.addlang(120, 28, QString::number(erster), 2, 4, 4);
        const int laden = d.add(170, 28, QStringLiteral("&laden         "), 9);
        const int speichern = d.add(290, 28, QStringLiteral("&speichern     "), 9);
        spaltentitel(d, {"Nr.", "Code", "Muster", "Farbe", "Bitmapdatei"}, 60);
        struct Zeile {
            int muster, farbe, bild;
        };
        std::array<Zeile, kSeite> zeilen{};
        for (int k = 0; k < kSeite; ++k) {
            const int i = erster + k;
            const int y = 80 + k * kZeile;
            d.add(10, y, QString::number(i), 1, 1);
            d.add(70, y, QString::number(kSoilPatternCodeBase + i), 1, 1);
            // The control kind carries the start state, 5 for JA and 6 otherwise; getbool reads
            // the state back after the dialog.
            zeilen[size_t(k)].muster = d.add(130, y, QString(), muster[i] == JA ? 5 : 6, 1);
            zeilen[size_t(k)].farbe = d.addfarbbutton(190, y, dialogText(QStringLiteral("Farbe")), 9,
                                                      QStringLiteral("    "), r[i], g[i], b[i], 1);
            QString name = filePart(dateiname[i]);
            // A name holding an asterisk is shown as an empty button.
            if (name.contains(QLatin1Char('*')))
                name.clear();
            // The padding keeps the button at 13 characters even without a name; longer names are
            // not cut.
            d.add(250, y, name.leftJustified(13, QLatin1Char(' ')), 9, 1);
            // getanza has to be asked before the next add, since the number it gives is taken as
            // that of the button just added.
            zeilen[size_t(k)].bild = d.getanza();
        }
        const int n = d.doit();
        if (n == abbruch || n < 0)
            return;
        undoschnappschuss();
        int bild = 0, farbe = 0;
        for (int k = 0; k < kSeite; ++k) {
            const int i = erster + k;
            muster[i] = d.getbool(zeilen[size_t(k)].muster) ? JA : NEIN;
            if (n == zeilen[size_t(k)].bild)
                bild = i;
            if (n == zeilen[size_t(k)].farbe)
                farbe = i;
        }
        if (n == vor) {
            p += kSeite;
        } else if (n == zurueck) {
            p -= kSeite;
        } else if (n == gehezu) {
            d.getint(nummer, p);
        } else if (n == laden) {
            bitmapsdateiladen();
        } else if (n == speichern) {
            bitmapsdateispeichern();
        } else if (bild > 0) {
            // A local copy, so the file dialog works on pfad and not on dateipfad itself.
            QString pfad = dateipfad;
            QString name = musterordner() + filePart(dateiname[bild]);
            setzegrafikfilterindex(name);
            // Leaving the dialog with "Aufheben" takes the entry's picture away.
            setzedateidialogtexte(QStringLiteral("Grafik-Datei definieren"), QStringLiteral("&Zuordnen"),
                                  QStringLiteral("Aufheben"));
            // A file from another folder, or one that ladebitmap fails on, leaves the stored name
            // as it was.
            if (grafikdateioeffnendialog(pfad, name)) {
                // Only pictures inside the pattern folder can be assigned:
                // the table stores names relative to it.
                if (QDir::cleanPath(QFileInfo(name).absolutePath()).toLower() !=
                    QDir::cleanPath(musterordner()).toLower()) {
                    meldungsboxmitton(QStringLiteral("Fehler"),
                                      QStringLiteral("Grafik-Datei muss im Ordner:|") + musterordner() +
                                          QStringLiteral("|") + QStringLiteral("vorhanden sein|"),
                                      QStringLiteral("  OK  |"), 0, 1);
                } else if (ladebitmap(true, bild, name)) {
                    // Stored only after loading succeeded, and without the folder, which
                    // musterordner puts in front again when the dialog next opens.
                    dateiname[bild] = kleinbuchstaben(filePart(name));
                }
            } else {
                // Leaving the dialog without a file takes the picture away.
                cbitmap[bild].reset();
                // Size and name go together with the picture; the entry's colour and its muster
                // setting stay.
                breite[bild] = hoehe[bild] = 0;
                dateiname[bild].clear();
            }
        } else if (farbe > 0) {
            tabellenfarbewaehlen(QString::number(farbe), r[farbe], g[farbe], b[farbe]);
        } else if (n == fertig) {
            return;
        }
        p = std::clamp(p, 1, kSoilPatternCount);
    }
}
