#include "dialogs/meldungsbox.h"

#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogtexte.h"
#include "platform/application.h"
#include "platform/messagebox.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{

// The "|"-ended parts; what follows the last "|" is dropped.
QStringList teile(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('|'));
    parts.removeLast();
    return parts;
}

// A label without "&" gets its leading blanks moved to its end and an "&"
// before its first letter.
QString mitmnemonic(const QString& label)
{
    if (label.isEmpty() || label.contains(QLatin1Char('&')))
        return label;
    QString t = label;
    int i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    t = t.mid(i) + QString(i, QLatin1Char(' '));
    return QLatin1Char('&') + t;
}

/// Describes the box on a builder and runs it; returns the button position.
int zeigebox(DialogBuilder& builder, const std::function<int()>& ausfuehren, const QString& titel,
             const QStringList& zeilen, QStringList labels, int vorgabe)
{
    int laengste = 0;
    for (const QString& z : zeilen)
        laengste = std::max(laengste, int(z.size()));
    int w = 8 * (laengste + 4);
    builder.init(hclientfenster, titel, 1);
    // Every text was translated already (or must stay as it is).
    builder.translate_me = false;
    int y = 80;
    for (const QString& z : zeilen) {
        if (z.isEmpty())
            continue;
        builder.add(40, y, z, 1, 1);
        y += 20;
    }
    int j = 0;
    for (QString& l : labels) {
        l = mitmnemonic(l);
        if (!l.isEmpty())
            ++j;
    }
    int breite = 0;
    for (int i = 0; i < j; ++i)
        breite += int(labels[i].size());
    const int b = 8 * (breite + 4 * (j - 1));
    if (b > w)
        w = b + 32;
    int x = (w - b) / 2;
    y += 10;
    const int standard = std::abs(vorgabe);
    for (int i = 0; i < j; ++i) {
        int art = 7;
        if (standard == i + 1)
            art = 8;
        else if (i < 2 && j > 2)
            art = 9;
        builder.add(x, y, labels[i], art, 1);
        x += 8 * (int(labels[i].size()) + 4);
    }
    const int geschlossen = ausfuehren();
    if (builder.keincancelbutton)
        return 1;
    const int anz = builder.getanza();
    if (geschlossen < anz - j + 1 || geschlossen > anz)
        return vorgabe; // the box could not be shown
    return j - (anz - geschlossen);
}

} // namespace

int meldungsbox(const QString& titel, const QString& text, const QString& knoepfe, int flags, int vorgabe)
{
    QString t = titel, zeilentext = text, knopftext = knoepfe;
    if ((flags & kMeldungUnuebersetzt) == 0) {
        t = dialogteiluebersetzen(t);
        zeilentext = dialogteiluebersetzen(zeilentext);
        knopftext = dialogteiluebersetzen(knopftext);
    }
    // Every line is shown: a box that dropped some would lose what its
    // caller had to say (an information with more lines, a read error with
    // the note that the previous document stays).
    const QStringList zeilen = teile(zeilentext);
    QStringList labels = teile(knopftext);
    while (labels.size() > kMeldungKnoepfeMax)
        labels.removeLast();
    if (offenerdiajobu == nullptr)
        return zeigebox(
            *mydiajobu, [] { return mydiajobu->doit(false); }, t, zeilen, labels, vorgabe);
    // The main builder is busy with an open dialog.
    if ((flags & kMeldungImmerFragen) == 0)
        return vorgabe;
    if (offenerdiagibu == nullptr)
        return zeigebox(
            *mydiagibu, [] { return mydiagibu->doit(); }, t, zeilen, labels, vorgabe);
    // Both builders are open: the platform's own box stacks on top of them.
    QStringList sichtbar;
    for (const QString& z : zeilen)
        if (!z.isEmpty())
            sichtbar << z;
    QStringList knopfnamen;
    for (const QString& l : labels) {
        if (l.isEmpty())
            break;
        knopfnamen << l;
    }
    const int n = int(knopfnamen.size());
    const int standard = std::abs(vorgabe);
    // Escape gives the cancel button's position as in the builder's box.
    int abbruch = 1;
    if (n == 2)
        abbruch = standard == 1 ? 2 : 1;
    else if (n == 3)
        abbruch = standard == 3 ? 1 : 3;
    return platform::messageBox(t, sichtbar.join(QLatin1Char('\n')), knopfnamen, standard, abbruch);
}

int meldungsboxmitton(const QString& titel, const QString& text, const QString& knoepfe, int flags,
                      int vorgabe)
{
    platform::beep();
    return meldungsbox(titel, text, knoepfe, flags, vorgabe);
}

void ohneplatzmelden(const QString& zeichen)
{
    if (!zeichen.isEmpty())
        meldungsboxmitton(QStringLiteral("Hinweis"), ohneplatzhinweis(zeichen), QStringLiteral("  OK    |"), 0, 1);
}

bool zeilenschreibenmelden(const QString& name, const QStringList& zeilen)
{
    QString ohneplatz;
    if (!zeilenschreiben(name, zeilen, &ohneplatz))
        return false;
    ohneplatzmelden(ohneplatz);
    return true;
}

bool zahleingabe(const void* besitzer, const QString& titel, const QString& frage, int sc, int maximum,
                 int minimum, int breite, int& wert)
{
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(besitzer, titel, sc);
        d.add(0, 0, frage, 1, sc);
        const int feld = d.add(dialogbasisbreite * (int(frage.size()) + 3), 0, intzutext(wert, breite), 2, 0);
        const int ok = d.add(0, 40, QStringLiteral("&OK       "), 8, 0);
        d.add(159, 40, QStringLiteral("&Abbruch  "), 7, 0);
        if (d.doit(false) != ok)
            return false;
        int neu = wert;
        d.getint(feld, neu);
        if (neu < minimum) {
            meldungsdialog(Meldungsart::Fehler, dialogganzuebersetzen(QStringLiteral("Zahl ist zu klein !")) +
                                                    QLatin1Char('\r') +
                                                    dialogganzuebersetzen(QStringLiteral("minimal")) +
                                                    QStringLiteral(" = ") + intzutext(minimum, 0));
            continue;
        }
        if (neu <= maximum) {
            wert = neu;
            return true;
        }
        meldungsdialog(Meldungsart::Fehler, dialogganzuebersetzen(QStringLiteral("Zahl ist zu groß !")) +
                                                QLatin1Char('\r') +
                                                dialogganzuebersetzen(QStringLiteral("maximal")) +
                                                QStringLiteral(" = ") + intzutext(maximum, 0));
    }
}
