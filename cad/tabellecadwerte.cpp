#include "cad/tabellecadwerte.h"

#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/objekt.h"
#include "dialogs/diajobu.h"
#include "platform/messagebox.h"

#include <algorithm>

namespace
{

/// The form's messages: untranslated, with the error symbol and one button.
void fehlermeldung(const QString& text)
{
    platform::messageBox(QStringLiteral("Fehler"), text, {QStringLiteral("Abbrechen")}, 1, 1,
                         platform::MessageIcon::Error);
}

} // namespace

TTUCollecabellenwerte& TUCollecabellenwerte()
{
    static TTUCollecabellenwerte form;
    return form;
}

void TTUCollecabellenwerte::setzeakttab(tucollectabelle& myctabelle)
{
    ctabelle = &myctabelle;
    aktspalte1 = 1;
    aktspalte2 = 2;
    mituberschrift = 5;
}

bool TTUCollecabellenwerte::zeigen()
{
    if (!ctabelle)
        return false;
    platform::GridForm form(uebersetzedialogtext(QStringLiteral("Tabellenwerte")),
                            {QStringLiteral("&OK"), uebersetzedialogtext(QStringLiteral("&Abbruch")),
                             uebersetzedialogtext(QStringLiteral("&Zeilen sortieren")),
                             uebersetzedialogtext(QStringLiteral("S&palten tauschen"))},
                            OKButton, 2, 1);
    m_form = &form;
    changedaten = false;
    boedeneinfuegen();
    platform::ModalRequest request;
    const int ergebnis = platform::runGridForm(form, *this, request);
    m_form = nullptr;
    return ergebnis == 1;
}

void TTUCollecabellenwerte::boedeneinfuegen()
{
    const tucollectabelle& t = *ctabelle;
    platform::GridForm& f = *m_form;
    const int zeilen = std::clamp(t.anzzeilen, 0, kMaxTabellenzeilen);
    const int spalten = std::clamp(t.anzspalten, 1, kMaxTabellenspalten);
    f.setSize(zeilen + 2, spalten + 1);
    f.setColumnWidth(0, 24);
    for (int c = 1; c <= spalten; ++c)
        f.setColumnWidth(c, 88);
    m_uberschrift1 = t.tabuberschrift1;
    m_uberschrift2 = t.tabuberschrift2;
    for (int c = 1; c <= spalten; ++c) {
        f.setCell(0, c, t.tabuberschrift1[size_t(c - 1)]);
        f.setCell(1, c, t.tabuberschrift2[size_t(c - 1)]);
    }
    for (int r = 1; r <= zeilen; ++r) {
        f.setCell(r + 1, 0, QString::number(r));
        f.setCell(r + 1, 1, realzutext(6, 3, t.tabzeile[size_t(r)].tiefe));
        for (int c = 2; c <= spalten; ++c)
            f.setCell(r + 1, c, t.tabzeile[size_t(r)].wert[size_t(c - 2)]);
    }
}

bool TTUCollecabellenwerte::tiefenpruefen()
{
    platform::GridForm& f = *m_form;
    for (int g = 2; g < f.rowCount(); ++g) {
        double d = 0;
        if (!textzureal(f.cell(g, 1), d)) {
            fehlermeldung(QStringLiteral("Eingabefehler (Tiefe) in Zeile ") + QString::number(g - 1));
            return false;
        }
    }
    return true;
}

bool TTUCollecabellenwerte::boedenlesen()
{
    if (!tiefenpruefen())
        return false;
    tucollectabelle& t = *ctabelle;
    platform::GridForm& f = *m_form;
    for (int g = 2; g < f.rowCount(); ++g) {
        tucollectabzeile& z = t.tabzeile[size_t(g - 1)];
        double d = 0;
        textzureal(f.cell(g, 1), d);
        changedaten = changedaten || d != z.tiefe;
        z.tiefe = d;
        for (int c = 2; c < f.columnCount(); ++c) {
            QString& zelle = z.wert[size_t(c - 2)];
            changedaten = changedaten || f.cell(g, c) != zelle;
            zelle = f.cell(g, c);
        }
    }
    return true;
}

void TTUCollecabellenwerte::buttonClicked(platform::GridForm& form, int index)
{
    switch (index) {
    case OKButton:
        OKButtonClick();
        break;
    case CanButton:
        form.close(2);
        break;
    case SortButton:
        SortButtonClick();
        break;
    case Spaltentauschen:
        SpaltentauschenClick();
        break;
    default:
        break;
    }
}

void TTUCollecabellenwerte::OKButtonClick()
{
    if (!boedenlesen())
        return;
    tucollectabelle& t = *ctabelle;
    if (t.tabuberschrift1 != m_uberschrift1 || t.tabuberschrift2 != m_uberschrift2)
        changedaten = true;
    t.tabuberschrift1 = m_uberschrift1;
    t.tabuberschrift2 = m_uberschrift2;
    t.sortieren();
    m_form->close(1);
}

void TTUCollecabellenwerte::SortButtonClick()
{
    if (!tiefenpruefen())
        return;
    platform::GridForm& f = *m_form;
    auto tiefe = [&f](int g) {
        double d = 0;
        textzureal(f.cell(g, 1), d);
        return d;
    };
    for (int p = 2; p < f.rowCount(); ++p)
        for (int q = p + 1; q < f.rowCount(); ++q)
            if (tiefe(q) < tiefe(p)) {
                for (int c = 1; c < f.columnCount(); ++c) {
                    const QString x = f.cell(p, c);
                    f.setCell(p, c, f.cell(q, c));
                    f.setCell(q, c, x);
                }
                changedaten = true;
            }
}

void TTUCollecabellenwerte::SpaltentauschenClick()
{
    if (!tiefenpruefen())
        return;
    const int wertspalten = std::clamp(ctabelle->anzspalten, 1, kMaxTabellenspalten) - 1;
    if (wertspalten <= 1) {
        fehlermeldung(QStringLiteral("Nichts zum tauschen! Nur eine Spalte vorhanden !"));
        return;
    }
    QString liste;
    for (int c = 1; c <= wertspalten; ++c)
        liste += intzutext(c, 2) + QLatin1Char('|');
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Spalten tauschen"));
    d.add(0, 0, QStringLiteral("Spalte A"), 1);
    const int a = d.addcombo(120, 0, liste, 60, 120, std::clamp(aktspalte1, 1, wertspalten), 1);
    d.add(0, 32, QStringLiteral("Spalte B"), 1);
    const int b = d.addcombo(120, 32, liste, 60, 120, std::clamp(aktspalte2, 1, wertspalten), 1);
    const int mit = d.add(0, 64, QStringLiteral("Ü&berschriften auch tauschen"), d.setze56(mituberschrift == 5));
    const int ok = d.add(0, 104, QStringLiteral("&OK        "), 8);
    d.add(150, 104, QStringLiteral("&Abbruch   "), 7);
    if (d.doit() != ok)
        return;
    aktspalte1 = std::clamp(d.getlistcombosel(a), 1, wertspalten);
    aktspalte2 = std::clamp(d.getlistcombosel(b), 1, wertspalten);
    mituberschrift = d.getbool56(mit);
    if (aktspalte1 == aktspalte2) {
        fehlermeldung(QStringLiteral("Nichts zum Tauschen! Angegebene Spaltennumern sind gleich !"));
        return;
    }
    // The headings change in the grid and in the form's copy; the table
    // takes them with OK.
    int ab = 2;
    if (mituberschrift == 5) {
        std::swap(m_uberschrift1[size_t(aktspalte1)], m_uberschrift1[size_t(aktspalte2)]);
        std::swap(m_uberschrift2[size_t(aktspalte1)], m_uberschrift2[size_t(aktspalte2)]);
        ab = 0;
    }
    platform::GridForm& f = *m_form;
    for (int g = ab; g < f.rowCount(); ++g) {
        const QString x = f.cell(g, aktspalte1 + 1);
        f.setCell(g, aktspalte1 + 1, f.cell(g, aktspalte2 + 1));
        f.setCell(g, aktspalte2 + 1, x);
    }
    changedaten = true;
}
