/*
 * Lets the user page through the coordinates of the borehole profiles, then writes the profiles
 * and their layers to a text file as comma-separated lines. The coordinates live in the profiles
 * themselves: each confirmed page writes its edits straight into them, and the text is built from
 * them afterwards, so paging must end with "speichern" before anything is exported. One flag runs
 * through all pages and ties the edits to a single undo step and to the unsaved mark. Cancelling a
 * page or the file dialog ends the export but keeps the coordinates taken over before.
 */
#include "exchange/entecexport.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "exchange/austausch.h"
#include "profiles/profildaten.h"

#include <algorithm>
#include <vector>

namespace
{

/// Profiles shown on one page of the dialog.
constexpr int kZeilenjeSeite = 7;

/// The memory of the save dialog for the program run.
QString g_muster, g_name;

QString hoehe(double h) { return realzutext(1, 3, h); }

/// Shows the page of profiles s..e and stores its coordinates, trimmed,
/// unless it was cancelled: 0 cancel, 1 "vor", 2 "zurück", 3 "speichern".
/// `geaendert` is set when a stored coordinate changed. A coordinate that
/// is too long is refused with a message and the page is shown again.
int seitezeigen(int s, int e, bool& geaendert)
{
    QString fehler;
    for (;;) {
        tdialog& d = *dialog;
        tdialoginit(d);
        const int vor = tdialogadd(d, 0, 0, QStringLiteral("&vor      "), 9);
        const int zurueck = tdialogadd(d, 100, 0, QStringLiteral("&zurück   "), 9);
        const int abbruch = tdialogadd(d, 200, 0, QStringLiteral("&Abbruch  "), 7);
        tdialogadd(d, 300, 0, QStringLiteral("&speichern"), 8);
        tdialogadd(d, 0, 56, QStringLiteral("Name"), 1);
        tdialogadd(d, 100, 56, QStringLiteral("Hochwert"), 1);
        tdialogadd(d, 260, 56, QStringLiteral("Rechtswert"), 1);
        // Holds the dialog indices of the two input fields of each row, in profile order, so
        // profile p is found at position p - s.
        std::vector<std::pair<int, int>> felder;
        for (int p = s; p <= e; ++p) {
            const int y = 28 * (p - s + 1) + 76;
            const tsepdat& sd = *bohrprofile[p]->sepdat;
            tdialogadd(d, 0, y, bohrprofile[p]->bez, 1, 1);
            const int h = tdialogaddlang(d, 100, y, sd.hochwert, 4, 14, 253, 1);
            const int r = tdialogaddlang(d, 260, y, sd.rechtswert, 4, 14, 253, 1);
            felder.push_back({h, r});
        }
        tdialoganordnen(d);
        tdialogtitel(d, QStringLiteral("ENTEC"));
        int knopf = 0;
        tdialogdoit(d, knopf);
        if (knopf == abbruch || knopf <= 0)
            return 0;
        // All fields of the page are checked before the first is stored, so a refused page leaves
        // the profiles unchanged.
        bool zulang = false;
        for (const auto& [h, r] : felder)
            zulang = zulang || trimleer(d.a[size_t(h)].stri).size() > kKoordinatenlaengeMax ||
                     trimleer(d.a[size_t(r)].stri).size() > kKoordinatenlaengeMax;
        if (zulang) {
            meldungfehler(QStringLiteral("Koordinate zu lang (höchstens ") + intzutext(kKoordinatenlaengeMax, 1) +
                          QStringLiteral(" Zeichen)!"));
            continue;
        }
        for (int p = s; p <= e; ++p) {
            tsepdat& sd = *bohrprofile[p]->sepdat;
            const auto& [h, r] = felder[size_t(p - s)];
            const QString hoch = trimleer(d.a[size_t(h)].stri), rechts = trimleer(d.a[size_t(r)].stri);
            if (hoch == sd.hochwert && rechts == sd.rechtswert)
                continue;
            // The undo state has to be saved before the first coordinate is overwritten. As the
            // caller passes the same flag for every page, this happens at most once per export.
            if (!geaendert)
                austauschdienst(austauschdienste.undospeichern);
            geaendert = true;
            sd.hochwert = hoch;
            sd.rechtswert = rechts;
        }
        return knopf == vor ? 1 : knopf == zurueck ? 2 : 3;
    }
}

/// A text of a record as stored, its line breaks made blanks: each
/// record stays on its line.
QString einzeilig(const QString& text)
{
    // Each break character is replaced one for one, so a CR LF pair becomes two blanks.
    QString t = text;
    for (QChar& c : t)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029) ||
            c == QChar(0x0B) || c == QChar(0x0C) || c == QChar(0x85))
            c = QLatin1Char(' ');
    return t;
}

} // namespace

// Builds the whole file text: two empty lines, then for each profile a line for its top, one line
// per layer and a closing line of zeros, and at the end a line marked "End". A profile without
// layers still gets its top and closing lines.
QString entectext()
{
    const QString trenner = QStringLiteral(", ");
    const QString ende = QStringLiteral("\r\n");
    QString t = ende + ende;
    for (int p = 1; p <= anzbohrprofile; ++p) {
        const rks& r = *bohrprofile[p];
        const QString kopf = intzutext(p, 1) + trenner + einzeilig(r.sepdat->hochwert) + trenner +
                             einzeilig(r.sepdat->rechtswert) + trenner;
        t += kopf + hoehe(r.myhoehe) + QStringLiteral(", Ansatzpunkt,") + ende;
        for (int k = 1; k <= r.schct; ++k) {
            const lag& l = r.lage(k);
            // The layer's depth is turned into a height: a top at 100.0 and a depth of 2.5 give
            // 97.5.
            t += kopf + hoehe(double(r.myhoehe) - double(l.tiefe)) + trenner + einzeilig(r.bez) + trenner +
                 einzeilig(l.ftxt) + trenner + einzeilig(l.dtxt11) + trenner + einzeilig(l.dtxt2l) + QLatin1Char(',') +
                 ende;
        }
        t += QStringLiteral("0, 0.000, 0.000, 0.000") + ende;
    }
    return t + QStringLiteral("0, 0.000, 0.000, 0.000, End") + ende;
}

void entecexportieren()
{
    if (anzbohrprofile <= 0) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Keine Bohrprofile vorhanden !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return;
    }
    bool geaendert = false;
    int f = 1;
    for (;;) {
        // The last page is filled up backwards instead of being left short. With 10 profiles,
        // "vor" on page 1..7 sets f to 8, which gives e = 10 and s = 4, so profiles 4 to 10 are
        // shown. With fewer than 7 profiles, s stays 1.
        const int e = std::min(std::max(f + kZeilenjeSeite - 1, kZeilenjeSeite), anzbohrprofile);
        const int s = std::max(e - kZeilenjeSeite + 1, 1);
        const int knopf = seitezeigen(s, e, geaendert);
        // The flag stays set after the first change, so this call also follows every later page,
        // even a cancelled one.
        if (geaendert)
            austauschdienst(austauschdienste.ungesichert);
        if (knopf == 1 || knopf == 2) {
            f = std::clamp(knopf == 1 ? f + kZeilenjeSeite : f - kZeilenjeSeite, 1, anzbohrprofile);
            continue;
        }
        if (knopf != 3)
            return;
        break;
    }
    // The defaults are set only while the pattern is empty; otherwise the dialog starts from the
    // values still held from before.
    if (g_muster.isEmpty()) {
        g_muster = programmverzeichnis + QStringLiteral("*.enc");
        g_name = programmverzeichnis + programmname + QStringLiteral(".enc");
    }
    if (!dateispeicherndialog(g_muster, g_name))
        return;
    TextFileWriter w;
    if (!oeffnetextschreiben(w, g_name)) {
        meldungfehler(QStringLiteral("Datei kann nicht geschrieben werden:|") + g_name + QLatin1Char('|') +
                      w.errorString());
        return;
    }
    w.write(entectext());
    // Writing counts as successful only once the commit succeeds, so the unmapped text is reported
    // only then.
    if (!w.commit())
        meldungfehler(QStringLiteral("Datei kann nicht geschrieben werden:|") + g_name + QLatin1Char('|') +
                      w.errorString());
    else
        ohneplatzmelden(w.unmappedText());
}
