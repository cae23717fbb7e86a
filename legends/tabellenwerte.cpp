/*
 * Edits the rows of one table in a modal grid, in which rows 0 and 1 are the headings, column 0
 * the row number, column 1 the depth and the rest the values. setzeakttab() chooses table and
 * mode; zeigen() then keeps a copy of the rows, fills the grid and runs the form, whose buttons
 * arrive in buttonClicked(). Grid and table are separate: typed, sorted, swapped or multiplied
 * values reach the table only through tabellelesen(). Heat mode shows just the depth and the
 * specific extraction, and tabellelesen() works out the dependent columns. A cancel puts the
 * copied rows back.
 */
#include "legends/tabellenwerte.h"

#include "base/ausdruck.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/gitterwerte.h"
#include "legends/tabelle.h"
#include "platform/messagebox.h"

#include <algorithm>

namespace
{

void fehlermeldung(const QString& text)
{
    platform::messageBox(uebersetzedialogtext(QStringLiteral("Fehler")), text,
                         {uebersetzedialogtext(QStringLiteral("Abbrechen"))}, 1, 1, platform::MessageIcon::Error);
}

void infovdi4640()
{
    platform::messageBox(uebersetzedialogtext(QStringLiteral("Information")),
                         vdi4640infotext().replace(QLatin1Char('\r'), QLatin1Char('\n')), {QStringLiteral("OK")}, 1,
                         1, platform::MessageIcon::Information);
}

/// A typed text as a number (expressions allowed).
bool zahl(const QString& text, double& wert) { return ausdruckzudouble(text, wert, false); }

/// The factor asked for with "x = "; false when cancelled.
bool faktorfragen(QString& text)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Bestätigen"));
    d.add(0, 0, uebersetzedialogtext(QStringLiteral("Alle Werte mit \"x\" multiplizieren")), 1, 1);
    d.add(0, 40, QStringLiteral("x = "), 1, 1);
    const int feld = d.addlang(40, 40, text, 4, 20, 50, 1);
    const int ok = d.add(0, 76, QStringLiteral("&OK         "), 8);
    d.add(150, 76, QStringLiteral("&Abbruch    "), 7);
    // Closing the box counts as a cancel too. The text is replaced only after OK, so a cancelled
    // entry leaves the last factor to be offered again.
    if (d.doit() != ok)
        return false;
    text = d.gettxt(feld);
    return true;
}

} // namespace

TTabellenwerte& tabellenwerte()
{
    // Built on the first call and kept until the program ends, so the last factor is still there
    // when the form is opened again.
    static TTabellenwerte w;
    return w;
}

TTabellenwerte::TTabellenwerte() = default;

// The clamp keeps a number outside the range from ending the program in tabelle(): 0 gives table
// 1. handletab must be set.
ttabelle& TTabellenwerte::tab() const { return handletab->tabelle(std::clamp(akttab, 1, kTabellenMax)); }

// Also puts the swap choice back to columns 1 and 2 with headings, since the columns of the
// previous table may not exist in this one.
void TTabellenwerte::setzeakttab(int nakttab, bool nichbinerwaerme, bool nmitmaechtigkeit)
{
    akttab = nakttab;
    ichbinerwaerme = nichbinerwaerme;
    mitmaechtigkeit = nmitmaechtigkeit;
    aktspalte1 = 1;
    aktspalte2 = 2;
    mituberschrift = 5;
}

// Changes the mode alone; the chosen table and the swap choice stay.
void TTabellenwerte::setze_erdwaerme(bool nichbinerwaerme, bool nmitmaechtigkeit)
{
    ichbinerwaerme = nichbinerwaerme;
    mitmaechtigkeit = nmitmaechtigkeit;
}

bool TTabellenwerte::zeigen()
{
    if (!handletab)
        return false;
    // The captions stand in the order of the enum Knopf, whose values are the button indices.
    // FormShow() sets the last two according to the mode.
    platform::GridForm form(uebersetzedialogtext(QStringLiteral("Tabellenwerte")),
                            {QStringLiteral("&OK"), uebersetzedialogtext(QStringLiteral("&Abbruch")),
                             uebersetzedialogtext(QStringLiteral("&Zeilen sortieren")), QString(), QString()},
                            OKButton, 2, 1);
    // Has to be set before FormShow(), which works through it, and cleared after the run, because
    // the form is a local object.
    m_form = &form;
    FormShow();
    platform::ModalRequest request;
    const int ergebnis = platform::runGridForm(form, *this, request);
    m_form = nullptr;
    // The close box is a cancel: the rows written so far go back to what
    // they were when the form opened.
    if (ergebnis != 1 && m_vorher)
        tab().tabzeile = *m_vorher;
    m_vorher.reset();
    return ergebnis == 1;
}

void TTabellenwerte::FormShow()
{
    ttabelle& t = tab();
    // The copy must be taken before any button can write to the table, as it is what a cancel goes
    // back to.
    m_vorher = std::make_unique<Tabellenzeilen>(t.tabzeile);
    changedaten = false;
    platform::GridForm& f = *m_form;
    // The fourth button has two uses: in heat mode it shows the VDI 4640 text, as there are no
    // columns to swap. buttonClicked() makes the same distinction.
    if (ichbinerwaerme) {
        f.setButtonText(Spaltentauschen, uebersetzedialogtext(QStringLiteral("Tab. 2 VDI 4640")));
        f.setButtonText(WerteChangeButton, uebersetzedialogtext(QStringLiteral("Werte ändern")));
        f.setButtonVisible(WerteChangeButton, true);
    } else {
        f.setButtonText(Spaltentauschen, uebersetzedialogtext(QStringLiteral("S&palten tauschen")));
        f.setButtonVisible(WerteChangeButton, false);
    }
    spalte_entzugsleistung = 2;
    tabellefuellen();
}

void TTabellenwerte::tabellefuellen()
{
    ttabelle& t = tab();
    platform::GridForm& f = *m_form;
    // Grid row g belongs to tabzeile[g - 1], since two heading rows come first and table rows
    // count from 1. Grid column k belongs to wert[k - 2] and heading k - 1, because the depth has
    // a heading but no place in wert.
    const int zeilen = std::clamp(t.anzzeilen, 0, kTabellenzeilenMax);
    if (ichbinerwaerme) {
        // A thickness column pushes the extraction from column 2 to column 3, which is wert[1]
        // instead of wert[0]. tabellelesen() and werteaendern() depend on this value, so the grid
        // must be filled before they run.
        spalte_entzugsleistung = mitmaechtigkeit ? 3 : 2;
        f.setSize(zeilen + 2, 3);
    } else {
        f.setSize(zeilen + 2, std::clamp(t.anzspalten, 1, kTabellenwertspalten + 1) + 1);
    }
    f.setColumnWidth(0, 24);
    for (int c = 1; c < f.columnCount(); ++c)
        f.setColumnWidth(c, ichbinerwaerme && c == 2 ? 120 : 88);
    for (int g = 2; g < zeilen + 2; ++g) {
        f.setCell(g, 0, QString::number(g - 1));
        f.setCell(g, 1, realzutext(8, 3, t.tabzeile[size_t(g - 1)].tiefe));
    }
    f.setCell(0, 1, t.tabuberschrift1[0]);
    f.setCell(1, 1, t.tabuberschrift2[0]);
    if (ichbinerwaerme) {
        const size_t k = size_t(spalte_entzugsleistung - 1);
        f.setCell(0, 2, t.tabuberschrift1[k]);
        f.setCell(1, 2, t.tabuberschrift2[k]);
        for (int g = 2; g < zeilen + 2; ++g) {
            double v = 1;
            // Text that is not a number appears as 1.
            if (!textzureal(t.tabzeile[size_t(g - 1)].wert[k - 1], v))
                v = 1;
            f.setCell(g, 2, realzutext(10, 1, v));
        }
    } else {
        for (int k = 2; k < f.columnCount(); ++k) {
            f.setCell(0, k, t.tabuberschrift1[size_t(k - 1)]);
            f.setCell(1, k, t.tabuberschrift2[size_t(k - 1)]);
            for (int g = 2; g < zeilen + 2; ++g)
                f.setCell(g, k, t.tabzeile[size_t(g - 1)].wert[size_t(k - 2)]);
        }
    }
}

// Reads without storing, so that a bad depth is reported before tabellelesen() has changed
// anything in the table. The number in the message is the one shown in column 0.
bool TTabellenwerte::tiefenpruefen()
{
    platform::GridForm& f = *m_form;
    for (int g = 2; g < f.rowCount(); ++g) {
        double d = 0;
        if (!zahl(f.cell(g, 1), d)) {
            fehlermeldung(uebersetzedialogtext(QStringLiteral("Eingabefehler (Tiefe) in Zeile ")) +
                          QString::number(g - 1));
            return false;
        }
    }
    return true;
}

bool TTabellenwerte::tabellelesen()
{
    if (!tiefenpruefen())
        return false;
    ttabelle& t = tab();
    platform::GridForm& f = *m_form;
    // Grid row kTabellenzeilenMax + 1 holds the last row that a table can have.
    const int letzte = std::min(f.rowCount() - 1, kTabellenzeilenMax + 1);
    for (int g = 2; g <= letzte; ++g) {
        // A depth left as shown keeps its digits beyond the three shown.
        const double alt = t.tabzeile[size_t(g - 1)].tiefe;
        double d = alt;
        if (!feldzahl(f.cell(g, 1), alt, 3, d))
            zahl(f.cell(g, 1), d);
        if (d != t.tabzeile[size_t(g - 1)].tiefe)
            changedaten = true;
        t.tabzeile[size_t(g - 1)].tiefe = d;
    }
    if (ichbinerwaerme) {
        const size_t k = size_t(spalte_entzugsleistung - 2);
        for (int g = 2; g <= letzte; ++g) {
            ttabzeile& z = t.tabzeile[size_t(g - 1)];
            // With -1 as the old value, a row without a readable number counts as changed by any
            // entry other than -1. A bad entry stops the loop with the depths and the rows above
            // already written, while the form stays open.
            double alt = -1, neu = 0;
            if (!textzureal(z.wert[k], alt))
                alt = -1;
            if (!zahl(f.cell(g, 2), neu)) {
                fehlermeldung(uebersetzedialogtext(QStringLiteral("Eingabefehler (Entzugsleistung) in Zeile")) +
                              QStringLiteral(" ") + QString::number(g - 1));
                return false;
            }
            if (neu != alt)
                changedaten = true;
            z.wert[k] = realzutext(1, 1, neu);
            // The thickness is the distance to the depth of the row above; the first row takes
            // tabzeile[0]. Depths of 2 and 5.5 with an extraction of 50 give a thickness of 3.5
            // and a product of 175. With a thickness column these go to wert[0] and wert[2],
            // otherwise only the product is kept, in wert[1].
            const double dicke = z.tiefe - t.tabzeile[size_t(g - 2)].tiefe;
            if (mitmaechtigkeit) {
                z.wert[0] = realzutext(1, 2, dicke);
                z.wert[2] = realzutext(1, 1, dicke * neu);
            } else {
                z.wert[1] = realzutext(1, 1, dicke * neu);
            }
        }
        return true;
    }
    // Outside heat mode the cells are free text and are stored as typed, without a number check.
    for (int g = 2; g <= letzte; ++g)
        for (int k = 2; k < f.columnCount() && k - 2 <= kTabellenwertspalten; ++k) {
            QString& zelle = t.tabzeile[size_t(g - 1)].wert[size_t(k - 2)];
            if (f.cell(g, k) != zelle)
                changedaten = true;
            zelle = f.cell(g, k);
        }
    return true;
}

void TTabellenwerte::buttonClicked(platform::GridForm& form, int index)
{
    switch (index) {
    case OKButton:
        ok();
        break;
    case CanButton:
        abbruch();
        break;
    case SortButton:
        sortieren();
        break;
    case Spaltentauschen:
        if (ichbinerwaerme)
            infovdi4640();
        else
            spaltentauschen();
        break;
    case WerteChangeButton:
        werteaendern();
        break;
    default:
        break;
    }
}

void TTabellenwerte::rightClicked(platform::GridForm&) { infovdi4640(); }

void TTabellenwerte::ok()
{
    // After an input error the form stays open, so the entry can be corrected.
    if (!tabellelesen())
        return;
    // A heat table works out each row's thickness from the row above, so
    // when the sort moves rows they are worked out again from the sorted
    // rows, as after "&Zeilen sortieren".
    if (tab().sortieren() && ichbinerwaerme) {
        // The grid still has the unsorted order, so it is refilled first; reading it straight away
        // would write the old order back.
        tabellefuellen();
        tabellelesen();
    }
    m_form->close(1);
    if (changedaten && tabellendienste().geaendert)
        tabellendienste().geaendert();
}

void TTabellenwerte::abbruch()
{
    if (m_vorher)
        tab().tabzeile = *m_vorher;
    m_form->close(2);
}

void TTabellenwerte::sortieren()
{
    if (!tiefenpruefen())
        return;
    // Sorts the grid, for which the depths have just been checked. Outside heat mode the table
    // follows only with OK. In heat mode the rows are read at once, because each thickness depends
    // on the new neighbour, and then shown again.
    if (gitterzeilensortieren(*m_form, zahl))
        changedaten = true;
    if (ichbinerwaerme && tabellelesen())
        tabellefuellen();
}

void TTabellenwerte::spaltentauschen()
{
    if (!tiefenpruefen())
        return;
    ttabelle& t = tab();
    // The depth is included in anzspalten, so 2 means a single value column.
    if (t.anzspalten <= 2) {
        fehlermeldung(uebersetzedialogtext(QStringLiteral("Nichts zum tauschen! Nur eine Spalte vorhanden !")));
        return;
    }
    if (!spaltentauschenwaehlen(t.anzspalten - 1, aktspalte1, aktspalte2, mituberschrift))
        return;
    if (aktspalte1 == aktspalte2) {
        fehlermeldung(
            uebersetzedialogtext(QStringLiteral("Nichts zum Tauschen! Angegebene Spaltennumern sind gleich !")));
        return;
    }
    // Headings are swapped in the table itself because tabellelesen() does not read the heading
    // rows back. Value column 1 has heading index 1, as index 0 is the depth.
    if (mituberschrift == 5) {
        std::swap(t.tabuberschrift1[size_t(aktspalte1)], t.tabuberschrift1[size_t(aktspalte2)]);
        std::swap(t.tabuberschrift2[size_t(aktspalte1)], t.tabuberschrift2[size_t(aktspalte2)]);
    }
    gitterspaltentauschen(*m_form, aktspalte1, aktspalte2, mituberschrift == 5 ? 0 : 2);
    changedaten = true;
}

void TTabellenwerte::werteaendern()
{
    // The factor is applied to the table's values and not to the grid, so typed entries must be
    // stored first or they would be lost. Repeated use therefore builds up: 50 with a factor of
    // 1.1 becomes 55, then 60.5.
    if (!tabellelesen())
        return;
    if (!faktorfragen(sneuerfaktor))
        return;
    double faktor = 0;
    if (!zahl(sneuerfaktor, faktor)) {
        fehlermeldung(uebersetzedialogtext(QStringLiteral("Fehler")));
        return;
    }
    ttabelle& t = tab();
    platform::GridForm& f = *m_form;
    const size_t k = size_t(spalte_entzugsleistung - 2);
    for (int g = 2; g < f.rowCount(); ++g) {
        double v = 1;
        if (!textzureal(t.tabzeile[size_t(g - 1)].wert[k], v))
            v = 1;
        f.setCell(g, 2, realzutext(10, 1, v * faktor));
    }
}
