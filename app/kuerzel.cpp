/*
 * Keeps the abbreviation table kurztabelle in step with its text file and lets the user edit it
 * page by page. kuerzelstarten clears the table and loads the default file; the editor changes
 * entries in place and writes them back through tabellesichern when it closes. Reading parses into
 * a separate list and copies it over only when every line was good. Entries 1..anzkuerzel are the
 * ones written and edited; those from kKuerzelMin to 0 hold a fixed key and stay out of the file.
 */
#include "app/kuerzel.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "profiles/brunnenzeichnen.h"
#include "profiles/profildaten.h"

#include <algorithm>

QString kuerzeldateiname;
QString kuerzeldateimuster;

namespace
{

const QString kKennung = QStringLiteral("QUORKURZ");
// Entries shown on one page of the editor.
constexpr int kSeite = 8;
// Characters of a key in the editor: a key of this length survives the
// file's 7-character field together with its leading comma.
constexpr int kSchluessellaenge = 6;

// Table numbers start at kKuerzelMin, which is not positive, while the array starts at 0. With
// kKuerzelMin -3, entry 1 is kurztabelle[4]. The index is not checked, so callers keep i within
// kKuerzelMin..kKuerzelMax.
rkurz& kuerzel(int i) { return kurztabelle[i - kKuerzelMin]; }

QString festtext(const QString& text, int n)
{
    QString s;
    festelaenge(s, text, n);
    return s;
}

QString ohnerechteleerzeichen(QString s)
{
    // Only blanks at the end go; leading ones and those inside the text stay.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// The key as the file and the editor show it: cut or filled to 7
// characters with its commas, then without them.
QString schluessel(const rkurz& k) { return festtext(k.sk, 7).remove(QLatin1Char(',')); }

// The stored key of a typed one: between commas, without trailing blanks;
// an empty key stays empty (it would otherwise match two separators in a
// row).
QString gespeicherterschluessel(QString getippt)
{
    // Commas go before the trailing blanks: "ab ," first becomes "ab ", then "ab", and is stored
    // as ",ab,". In the other order the blank would end up inside the key.
    getippt = ohnerechteleerzeichen(getippt.remove(QLatin1Char(',')));
    return getippt.isEmpty() ? QString() : QLatin1Char(',') + getippt + QLatin1Char(',');
}

// The table changed in the editor: written back to its file at once, so
// that it is there at the next start.
void tabellesichern()
{
    QString fehler, ohneplatz;
    // Writes to the default file in the program folder, not to kuerzeldateiname, which may name a
    // file the user chose in a dialog; kuerzelstarten reads the default one.
    if (!kuerzeldateischreiben(programmverzeichnis + QStringLiteral("Kurz.txt"), fehler, &ohneplatz))
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Fehler beim Schreiben der Datei|") + programmverzeichnis +
                              QStringLiteral("Kurz.txt|") + fehler + QLatin1Char('|'),
                          QStringLiteral("OK      |"), 0, 1);
    else
        ohneplatzmelden(ohneplatz); // the next start reads them as "?"
}

} // namespace

void kuerzelstarten()
{
    for (int i = kKuerzelMin; i <= kKuerzelMax; ++i)
        kuerzel(i) = rkurz{};
    // Must follow the clearing loop, which would wipe these keys again.
    for (int i = kKuerzelMin; i <= 0; ++i)
        kuerzel(i).sk = QStringLiteral(",#,");
    // Set before loading, because kuerzeldateiladen returns early when the file is missing and the
    // table then has to count as empty.
    anzkuerzel = 0;
    kuerzeldateiname = programmverzeichnis + QStringLiteral("Kurz.txt");
    kuerzeldateimuster = programmverzeichnis + QStringLiteral("*.txt");
    kuerzeldateiladen(1);
}

bool kuerzeldateischreiben(const QString& name, QString& fehler, QString* ohneplatz)
{
    // The bars of a line part key, long text and short text. The reader
    // takes the long text up to the last bar, so a long text may hold bars;
    // a bar in a key or a short text cannot be told from them and is
    // written as "?", which the note on the file names.
    bool strichersetzt = false;
    const bool ok = textdateischreiben(
        name,
        [&strichersetzt](TextFileWriter& datei) {
            datei.writeLine(kKennung);
            datei.writeLine(QString::number(anzkuerzel));
            for (int i = 1; i <= anzkuerzel; ++i) {
                const rkurz& k = kuerzel(i);
                // A stored ",abcdef," is cut to ",abcdef" and gives "abcdef"; a seventh key
                // character would be lost here.
                QString sk = schluessel(k), sku = ohnerechteleerzeichen(k.sku);
                if (sk.contains(QLatin1Char('|')) || sku.contains(QLatin1Char('|'))) {
                    strichersetzt = true;
                    sk.replace(QLatin1Char('|'), QLatin1Char('?'));
                    sku.replace(QLatin1Char('|'), QLatin1Char('?'));
                }
                // Code 7 with key "ab" gives "  7 ab|long|short". rightJustified pads but does not
                // cut, so a code of more than three digits widens the line; the reader still
                // copes, since it looks for the blank and not for a column.
                datei.writeLine(QString::number(k.code).rightJustified(3) + QLatin1Char(' ') + sk +
                                QLatin1Char('|') + ohnerechteleerzeichen(k.sl) + QLatin1Char('|') + sku);
            }
        },
        fehler, TextEncoding::Ansi, ohneplatz);
    // A message line cannot show the bar itself (it ends a line there).
    if (ok && strichersetzt && ohneplatz)
        ohneplatz->append(QChar(0x00A6));
    return ok;
}

bool kuerzeldateilesen(const QString& name, QString& fehler, bool& gekuerzt)
{
    // Set here too, so that the caller gets a defined value when the file cannot be opened.
    gekuerzt = false;
    TextFileReader datei;
    if (!oeffnetextlesen(datei, name, 1)) {
        fehler = datei.errorMessage();
        return false;
    }
    return kuerzeldateilesen(datei, fehler, gekuerzt);
}

// Parses the header and n entry lines into a local list and replaces the table at the very end.
// Each failure leaves through falsch, before the table or anzkuerzel has been touched.
bool kuerzeldateilesen(TextFileReader& datei, QString& fehler, bool& gekuerzt)
{
    gekuerzt = false;
    // Records the reason in the reader first and then fetches the whole message from it, so fehler
    // carries what the reader adds. Returns false, so that a failing check can return it directly.
    auto falsch = [&](const QString& grund) {
        datei.setError(grund);
        fehler = datei.errorMessage();
        return false;
    };
    qint32 n = 0;
    if (!kenndateikopf(datei, kKennung, n))
        return falsch(QString());
    // Lines beyond the limit are not read at all, so a fault in them goes unnoticed.
    if (n > kKuerzelMax) {
        n = kKuerzelMax;
        gekuerzt = true;
    }
    // One element more than n, so that the list is indexed from 1 like the table; element 0 stays
    // unused.
    std::vector<rkurz> neu(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        QString zeile;
        if (!datei.readLine(zeile))
            return falsch(datei.errorString());
        // code, one blank, key | long text | short text
        // The long text runs up to the last bar: it may hold bars itself.
        const qsizetype strich1 = zeile.indexOf(QLatin1Char('|'));
        // In "  7 ab|x|y|z" the first bar is at 6 and the last at 10, which gives the long text
        // "x|y" and the short text "z".
        const qsizetype strich2 = zeile.lastIndexOf(QLatin1Char('|'));
        // With a single bar both searches find the same place, so this also refuses a line that
        // has no short-text part.
        if (strich1 < 0 || strich2 <= strich1)
            return falsch(QStringLiteral("Ungültige Kürzelzeile"));
        const QString kopf = zeile.left(strich1);
        qsizetype p = 0;
        // Skips the blanks that right-align the code, so that the next blank found is the one
        // behind it.
        while (p < kopf.size() && kopf[p] == QLatin1Char(' '))
            ++p;
        const qsizetype ende = kopf.indexOf(QLatin1Char(' '), p);
        rkurz& k = neu[size_t(i)];
        // The blank behind the code is required even when the key is empty: "  7 |" is read, "
        // 7|" is refused.
        if (ende < 0 || !parseFileInt(kopf.mid(p, ende - p), k.code))
            return falsch(QStringLiteral("Ungültige Kürzelzeile"));
        k.sk = gespeicherterschluessel(kopf.mid(ende + 1));
        k.sl = zeile.mid(strich1 + 1, strich2 - strich1 - 1);
        k.sku = zeile.mid(strich2 + 1);
    }
    // Entries above n keep their old content; the smaller anzkuerzel keeps them out of the file
    // and the editor.
    for (int i = 1; i <= n; ++i)
        kuerzel(i) = neu[size_t(i)];
    anzkuerzel = n;
    return true;
}

void kuerzeldateispeichern()
{
    if (!dateispeicherndialog(kuerzeldateimuster, kuerzeldateiname))
        return;
    QString fehler, ohneplatz;
    if (!kuerzeldateischreiben(kuerzeldateiname, fehler, &ohneplatz))
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Fehler beim Schreiben der Datei|") + kuerzeldateiname +
                              QLatin1Char('|') + fehler + QLatin1Char('|'),
                          QStringLiteral("OK      |"), 0, 1);
    else
        ohneplatzmelden(ohneplatz);
}

// Both ways share the reading and its messages. With flag 1 a missing default file is passed over
// in silence, but a file that is there and faulty is reported just as with 0.
void kuerzeldateiladen(int flag)
{
    QString name = programmverzeichnis + QStringLiteral("Kurz.txt");
    if (flag == 1) {
        if (!dateivorhanden(name))
            return;
    } else {
        if (!dateioeffnendialog(kuerzeldateimuster, kuerzeldateiname))
            return;
        name = kuerzeldateiname;
    }
    QString fehler;
    bool gekuerzt = false;
    if (!kuerzeldateilesen(name, fehler, gekuerzt)) {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Datei ungeeignet !|") + fehler + QLatin1Char('|'),
                          QStringLiteral("OK      |"), 0, 1);
        // The table still holds what it had before, as a failed read does not alter it.
        return;
    }
    if (gekuerzt)
        meldungsboxmitton(
            QStringLiteral("Fehler"),
            uebersetzedialogtext(QStringLiteral("Zu viele Kürzel (höchstens %1)|")).arg(kKuerzelMax),
            QStringLiteral("OK      |"), 0, 1);
}

// Shows up to kSeite entries at a time and rebuilds the dialog on each pass of the loop. Each
// button except Abbruch first takes the page's fields into the table and then does its own work,
// so that paging, loading and saving see what was typed.
void kuerzeleditor()
{
    int wunsch = 1;
    bool geaendert = false;
    for (;;) {
        // The last page is filled from the end. With 20 entries, wunsch 1 shows 1..8, 9 shows
        // 9..16 and 17 shows 13..20, since letzter is held at 20. With 3 entries the page is 1..3;
        // with none letzter is 0 and both row loops are skipped.
        int letzter = std::min(std::max(wunsch + kSeite - 1, kSeite), anzkuerzel);
        int erster = std::max(letzter - kSeite + 1, 1);
        tdialog& d = *dialog;
        tdialoginit(d);
        tdialogtitel(d, QStringLiteral("VRD-Kürzel"));
        tdialogdarfwmpaint(d, true);
        const int vor = tdialogadd(d, 0, 0, QStringLiteral("&vor     "), 9);
        const int zurueck = tdialogadd(d, 100, 0, QStringLiteral("&zurück  "), 9);
        const int abbruch = tdialogadd(d, 200, 0, QStringLiteral("&Abbruch "), 7);
        const int fertig = tdialogadd(d, 300, 0, QStringLiteral("&fertig  "), 8);
        const int gehezu = tdialogadd(d, 0, 28, QStringLiteral("&Gehe zu Nr.:"), 9);
        const int nummer = tdialogadd(d, 120, 28, QString::number(erster).rightJustified(4), 2);
        const int anzahl = tdialogadd(d, 200, 28, QStringLiteral("Anzahl Kürzel &ändern"), 9);
        const int laden = tdialogadd(d, 0, 56, QStringLiteral("Kürzel &laden        "), 9);
        const int speichern = tdialogadd(d, 200, 56, QStringLiteral("Kürzel &speichern    "), 9);
        tdialogadd(d, 0, 84, QStringLiteral("Nr. / Kürzel / Code / Langtext /  Kurztext"), 1);
        // Holds the dialog's field numbers for one row, so that the input can be fetched from d.a
        // after the dialog closes.
        struct Zeile {
            int sk, code, sl, sku;
        };
        std::vector<Zeile> zeilen;
        for (int i = erster; i <= letzter; ++i) {
            const rkurz& k = kuerzel(i);
            const int y = 84 + 28 * (i - erster + 1);
            tdialogadd(d, 0, y, QString::number(i).rightJustified(2), 1, 1);
            Zeile z;
            z.sk = tdialogadd(
                d, 40, y,
                festtext(schluessel(k).trimmed().isEmpty() ? QString() : schluessel(k), kSchluessellaenge),
                4);
            z.code = tdialogadd(d, 120, y, QString::number(k.code).rightJustified(3), 2);
            z.sl = tdialogadd(d, 180, y, festtext(k.sl, 30), 4);
            z.sku = tdialogadd(d, 450, y, festtext(k.sku, 7), 4);
            zeilen.push_back(z);
        }
        tdialoganordnen(d);
        int n = 0;
        tdialogdoit(d, n);
        // Drops only the page on screen. Changes from pages left earlier are already in the table,
        // and geaendert still gets them written after the loop.
        if (n == abbruch || n <= 0)
            break;
        for (int i = erster; i <= letzter; ++i) {
            const Zeile& z = zeilen[size_t(i - erster)];
            rkurz& k = kuerzel(i);
            rkurz neu = k;
            neu.sk = gespeicherterschluessel(d.a[size_t(z.sk)].stri);
            qint32 code = 0;
            // Text that is not a number leaves the entry's old code in place.
            if (parseFileInt(d.a[size_t(z.code)].stri, code))
                neu.code = code;
            neu.sl = ohnerechteleerzeichen(d.a[size_t(z.sl)].stri);
            neu.sku = ohnerechteleerzeichen(d.a[size_t(z.sku)].stri);
            if (neu.sk != k.sk || neu.code != k.code || neu.sl != k.sl || neu.sku != k.sku) {
                k = neu;
                geaendert = true;
            }
        }
        if (n == vor) {
            wunsch += kSeite;
        } else if (n == zurueck) {
            wunsch -= kSeite;
        } else if (n == gehezu) {
            // Starts from the current position, so an unreadable number stays on the same page.
            qint32 w = wunsch;
            if (parseFileInt(d.a[size_t(nummer)].stri, w))
                wunsch = w;
        } else if (n == anzahl) {
            int neu = anzkuerzel;
            if (zahleingabe(nullptr, QStringLiteral("VRD-Kürzel"), QStringLiteral("Anzahl Kürzel"), 0,
                            kKuerzelMax, 0, 3, neu) &&
                neu != anzkuerzel) {
                // Only the count changes. Entries beyond a smaller count keep their content and
                // show up again when the count is raised.
                anzkuerzel = neu;
                geaendert = true;
            }
        } else if (n == laden) {
            kuerzeldateiladen(0);
            // Loading counts as a change, so that the table in use also becomes the default file
            // read at the next start.
            geaendert = true;
        } else if (n == speichern) {
            kuerzeldateispeichern();
        }
        // Brings wunsch back into range after paging, a typed number, a new count or a load: with
        // 20 entries, 25 becomes 20 and -7 becomes 1.
        if (wunsch <= 0)
            wunsch = 1;
        else if (wunsch > anzkuerzel)
            wunsch = anzkuerzel;
        if (n == fertig)
            break;
    }
    if (geaendert)
        tabellesichern();
}
