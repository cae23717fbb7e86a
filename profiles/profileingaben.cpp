/*
 * Edits a borehole profile's consistency intervals and side texts one entry at a time, and writes
 * the profile as a SEP file. Both editors change the caller's record in place: each pass builds
 * the dialog for a 1-based entry, reads the fields back and then acts on the button, so a cancel
 * drops just the entry on screen and keeps those stepped through before. The dialogs are shared
 * global objects, rebuilt on each pass. The SEP writer fills the head data first, refuses values
 * too wide for their columns, and then turns each layer's interpreted short text into one line.
 */
#include "profiles/profileingaben.h"

#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "sep/sep.h"
#include "sep/sepfehlerdialog.h"
#include "sep/sepkopfdialoge.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <array>
#include <utility>

namespace
{

/// One class of the consistency editor.
struct Konsistenzklasse {
    const char* text; ///< caption of its check box
    // Two-digit codes 23, 34, 45 and 56 stand for the step between two neighbouring classes (2 and
    // 3 give "halbfest - fest"), while 10 to 16 are classes of their own.
    int code;         ///< the code stored in konart
    int x, zeile;     ///< position: x and row (1-based, 28 apart)
};

// The order is a contract: the position plus one is the class number, and the editor turns a check
// box back into a code by that position. Entries may move on the screen through x and zeile, but
// reordering them changes what konsistenzklassencode returns.
const std::array<Konsistenzklasse, kKonsistenzklassen> kKlassen = {{
    {"&ohne", 0, 0, 1},
    {"&klüftig", 1, 150, 1},
    {"f&est", 2, 300, 1},
    {"ha&lbfest - fest", 23, 0, 2},
    {"&halbfest", 3, 150, 2},
    {"s&teif - halbfest", 34, 300, 2},
    {"&steif", 4, 0, 3},
    {"we&ich - steif", 45, 150, 3},
    {"&weich", 5, 300, 3},
    {"breii&g - weich", 56, 0, 4},
    {"&breiig", 6, 150, 4},
    {"&nass", 7, 300, 4},
    {"&sehr locker", 8, 0, 5},
    {"&locker", 9, 150, 5},
    {"&mitteldicht", 10, 300, 5},
    {"&dicht", 11, 0, 6},
    {"sehr d&icht", 12, 150, 6},
    {"frisch", 13, 0, 7},
    {"schwach verwittert", 14, 150, 7},
    {"mäßig bis stark verwittert", 15, 0, 8},
    {"vollständig verwittert", 16, 200, 8},
}};

} // namespace

int konsistenzklassencode(int klasse)
{
    // Class 4 reads index 3 and gives 23. Class 0 or 22 is outside the table and gives 0, the same
    // code as "ohne".
    return klasse >= 1 && klasse <= kKonsistenzklassen ? kKlassen[size_t(klasse - 1)].code : 0;
}

// The entry shown may lie one past the count, which is how a new interval is entered. It counts
// once its two depths differ.
void editierekonsistenzen(rks& p, int nr, int start)
{
    Q_UNUSED(nr);
    int r = std::max(start, 1);
    // The count and r index p.kon directly, and slot kKonsistenzenMax itself is used, so both have
    // to be in range before the first access.
    p.konct = std::clamp(p.konct, 0, kKonsistenzenMax);
    tdiajobu& d = *mydiajobu;
    const QString u = profileinheitkurz();
    for (;;) {
        // "nächste" on the last slot pushes r and the count one past the maximum. They are pulled
        // back here, before p.kon[r] is touched, and the last interval is shown again.
        if (r > kKonsistenzenMax) {
            r = kKonsistenzenMax;
            p.konct = kKonsistenzenMax;
            fehlermitok(QStringLiteral("Zu viele Konsistenzen !!|"));
        }
        konsz& k = p.kon[r];
        d.init(nullptr, ohneendleer(p.bez) + QStringLiteral(":  Konsistenz-Nr. ") + QString::number(r), 1);
        d.add(0, 0, QStringLiteral("von:"), 1);
        const int von = d.add(50, 0, realzutext(6, 2, k.von), 3);
        d.add(200, 0, QStringLiteral("bis:"), 1);
        const int bis = d.add(250, 0, realzutext(6, 2, k.bis), 3);
        d.addumrahmung(0, 0, 40, 0, QStringLiteral("Tiefen [") + u + QStringLiteral("]"));
        const int y0 = 56;
        int erste = 0;
        bool bekannt = false;
        // A stored code that is not in the table shows as "ohne", so that exactly one box is
        // checked when the dialog opens.
        for (const Konsistenzklasse& c : kKlassen)
            bekannt = bekannt || c.code == k.konart;
        for (const Konsistenzklasse& c : kKlassen) {
            const bool an = bekannt ? c.code == k.konart : c.code == 0;
            const int i = d.add(c.x, y0 + (c.zeile - 1) * 28, QString::fromUtf8(c.text), an ? 5 : 6);
            if (erste == 0)
                erste = i;
        }
        // The boxes are read back as a run of ids, so nothing else may be added to the dialog
        // between the first and the last of them.
        const int letzte = erste + kKonsistenzklassen - 1;
        d.nureiner(1, 1, erste, letzte);
        d.addumrahmung(0, y0, 40, y0 + 7 * 28, QStringLiteral("Konsistenz"));
        const int ya = y0 + 8 * 28 + 28;
        const int vor = d.add(0, ya, QStringLiteral("&vorherige"), 9);
        const int naechste = d.add(150, ya, QStringLiteral("nä&chste  "), 8);
        const int loeschen = d.add(300, ya, QStringLiteral("löschen  "), 9);
        const int abbruch = d.add(0, ya + 28, QStringLiteral("&Abbruch  "), 7);
        const int fertig = d.add(150, ya + 28, QStringLiteral("&fertig   "), 9);
        d.addumrahmung(0, ya, 40, ya + 28, QStringLiteral("Aktion"));
        const int knopf = d.doit();
        if (knopf == abbruch || d.keincancelbutton || knopf < 1)
            return;
        if (profileditordienste.ungesichert)
            profileditordienste.ungesichert();
        // A deleted entry needs no reading or checking of its fields, so a reversed interval can
        // be deleted without the message.
        if (knopf != loeschen) {
            // Depths left as shown keep their decimals beyond the two shown.
            for (const auto& [feld, wert] : {std::pair{von, &k.von}, std::pair{bis, &k.bis}}) {
                double w = 0;
                if (feldzahl(d.gettxt(feld), *wert, 2, w))
                    *wert = float(w);
            }
            k.konart = 0;
            for (int i = erste; i <= letzte; ++i)
                if (d.getbool(i)) {
                    k.konart = konsistenzklassencode(i - erste + 1);
                    break;
                }
            // The negated comparison also catches a depth that is not a number. Answering
            // "nochmal" shows the same entry again with the values just typed, and the button
            // pressed is not carried out.
            if (!(k.bis >= k.von) &&
                meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("\"von\" ist größer als \"bis\"!!|"),
                                  QStringLiteral(" nochmal |"), 0, 1) == 1)
                continue;
        }
        // Equal depths mean an empty entry, so a slot past the count that still reads 0 to 0 does
        // not raise it.
        if (p.konct < r && k.bis != k.von)
            p.konct = r;
        if (knopf == vor) {
            r = std::max(r - 1, 1);
        } else if (knopf == naechste) {
            // An empty interval holds the user on this entry, which keeps gaps out of the list.
            if (k.bis != k.von) {
                ++r;
                if (p.konct < r)
                    ++p.konct;
            }
        } else if (knopf == loeschen) {
            // With four intervals and r = 2, entries 3 and 4 move to 2 and 3, slot 4 is reset and
            // the count becomes 3. r stays, so the former third interval is shown next.
            for (int i = r; i < p.konct; ++i)
                p.kon[i] = p.kon[i + 1];
            if (p.konct > 0)
                p.kon[p.konct] = konsz{};
            p.konct = std::max(p.konct - 1, 0);
        } else if (knopf == fertig) {
            pruefelagerungdin4023();
            return;
        }
    }
}

// Two references pick the count and the entries of the column, and everything after them is the
// same for both columns. Any value of spalte other than "2" means column 1. Only "fertig" leaves
// the loop by break and reaches the sorting; a cancel returns with the entries in the order they
// were typed.
void editieretextelinks(rks& p, const QString& spalte, int start, int nr, const QString& name)
{
    Q_UNUSED(nr);
    const bool zwei = spalte == QStringLiteral("2");
    qint32& n = zwei ? p.txtct2 : p.txtct1;
    prvec& e = zwei ? p.txtli2 : p.txtli1;
    n = std::clamp(n, 0, kSeitentexteMax);
    int s = std::max(start, 1);
    const QString links = QStringLiteral("Text \"links\" ") + spalte;
    tdialog& d = *dialog;
    for (;;) {
        if (s > kSeitentexteMax) {
            s = kSeitentexteMax;
            n = kSeitentexteMax;
            fehlermitok(QStringLiteral("Zu viele Texte \"links\" ") + spalte + QStringLiteral(" !!|"));
        }
        pr& t = e[s];
        tdialoginit(d);
        tdialogadd(d, 0, -5, name + QStringLiteral(" ") + links + QStringLiteral(" ändern   Nr. ") + QString::number(s),
                   1, 1);
        tdialogadd(d, 0, 28, QStringLiteral("Tiefe "), 1);
        const int tiefe = tdialogadd(d, 100, 28, realzutext(6, 2, t.tiefe), 3);
        // The value 5 means on and 6 means off, both as the type of the check box and in the
        // stored field.
        const int mittiefe = tdialogadd(d, 200, 28, QStringLiteral("&Tiefe eintragen"), t.mittiefe == 5 ? 5 : 6);
        tdialogadd(d, 0, 56, QStringLiteral("Text \"links\":"), 1);
        // The text is padded or cut to exactly 35 characters for display.
        const int text = tdialogaddlang(d, 100, 56, t.txtli.leftJustified(35, u' ', true), 4, 35, 35);
        // A sample kind outside 1 to 3 shows as "keine Probe" and is stored as 0 when the entry is
        // read back.
        const int keine = tdialogadd(d, 0, 84, QStringLiteral("&keine Probe"), t.artderprobe < 1 || t.artderprobe > 3 ? 5 : 6);
        const int gestoert = tdialogadd(d, 150, 84, QStringLiteral("gestörte Probe"), t.artderprobe == 3 ? 5 : 6);
        const int sonder = tdialogadd(d, 0, 112, QStringLiteral("Sonderprobe"), t.artderprobe == 1 ? 5 : 6);
        const int kern = tdialogadd(d, 150, 112, QStringLiteral("Kernprobe"), t.artderprobe == 2 ? 5 : 6);
        tdialognureiner(d, {keine, gestoert, sonder, kern, 0, 0, 0, 0, 0});
        const int vor = tdialogadd(d, 0, 150, QStringLiteral("&vorheriger "), 9);
        const int naechster = tdialogadd(d, 120, 150, QStringLiteral("&nächster   "), 8);
        const int loeschen = tdialogadd(d, 240, 150, QStringLiteral("&löschen    "), 9);
        const int abbruch = tdialogadd(d, 0, 178, QStringLiteral("&Abbruch    "), 7);
        const int fertig = tdialogadd(d, 120, 178, QStringLiteral("&fertig     "), 9);
        tdialoganordnen(d);
        tdialogtitel(d, links);
        int knopf = 0;
        tdialogdoit(d, knopf);
        if (knopf == abbruch || d.keincancelbutton || knopf < 1)
            return;
        double w = 0;
        // When feldzahl returns false the depth becomes 0, unlike in the consistency editor, which
        // then keeps the old depth.
        t.tiefe = feldzahl(d.a[size_t(tiefe)].stri, t.tiefe, 2, w) ? float(w) : 0.0f;
        // A longer text (as the interpreter writes) left as shown stays whole.
        t.txtli = unveraendertbehalten(ohneendleer(d.a[size_t(text)].stri).left(35), t.txtli, 35);
        t.artderprobe = d.a[size_t(sonder)].sch ? 1 : d.a[size_t(kern)].sch ? 2 : d.a[size_t(gestoert)].sch ? 3 : 0;
        t.mittiefe = d.a[size_t(mittiefe)].sch ? 5 : 6;
        // The text decides whether an entry counts; a depth or a sample kind alone does not raise
        // the count.
        if (!t.txtli.isEmpty() && n < s)
            n = s;
        if (knopf == vor) {
            s = std::max(s - 1, 1);
        } else if (knopf == naechster) {
            if (!t.txtli.isEmpty()) {
                ++s;
                if (n < s)
                    ++n;
            }
        } else if (knopf == loeschen) {
            for (int i = s; i < n; ++i)
                e[i] = e[i + 1];
            if (n > 0) {
                e[n].tiefe = 0;
                e[n].txtli.clear();
                --n;
            }
            n = std::max(n, 0);
            // Deleting the last of three entries leaves n = 2 and moves s from 3 to 2. With none
            // left, s is 1, the blank first entry.
            if (n < s)
                s = std::max(n, 1);
        } else if (knopf == fertig) {
            break;
        }
    }
    // Sorted by depth; the box coordinates stay with their places.
    for (int j = 1; j < n; ++j)
        for (int k = j + 1; k <= n; ++k)
            if (!(e[k].tiefe >= e[j].tiefe)) {
                // A field that belongs to the text and not to its place must be added to these
                // swaps, or it stays behind at the old position.
                std::swap(e[j].tiefe, e[k].tiefe);
                std::swap(e[j].mittiefe, e[k].mittiefe);
                std::swap(e[j].artderprobe, e[k].artderprobe);
                std::swap(e[j].txtli, e[k].txtli);
            }
}

// Joins the fields by position. Depth 2.5 with "q", "S", "f" and "br" gives "2.5/q/S/f/br$"; as
// the final layer it gives "2.5/q/S/f/br/et$", and with additions "h" it ends in "/h,et$".
QString sepschichtzeile(const QString& t, const QString& s, const QString& p, const QString& g,
                        const QString& f, const QString& z, const QString& r, bool letzte)
{
    const QChar sl = u'/';
    QString zeile = t + sl + s + sl + p + sl + g + sl + f;
    if (!z.isEmpty()) {
        zeile += sl + z;
        if (letzte)
            zeile += QStringLiteral(",et");
    } else if (letzte) {
        zeile += QStringLiteral("/et");
    } else if (!r.isEmpty()) {
        // Without additions a sample text needs this extra slash: "br//P1$" keeps P1 in the
        // seventh field.
        zeile += sl;
    }
    if (!r.isEmpty())
        zeile += sl + r;
    // The end mark also anchors the trimming: "2.5/q/S//$" shrinks to "2.5/q/S$", while empty
    // fields followed by a filled one keep their slashes.
    zeile += u'$';
    // Empty trailing fields disappear.
    for (int i = zeile.indexOf(QStringLiteral("/$")); i >= 0; i = zeile.indexOf(QStringLiteral("/$")))
        zeile.remove(i, 1);
    return zeile;
}

// Needs both the profile's SEP data and the global interpreter. A head value that does not fit
// ends the export before the save dialog opens.
bool schreibesepdatei(rks& p, const QString& vorschlag)
{
    if (!p.sepdat || !sep)
        return false;
    tsepdat& sd = *p.sepdat;
    float h = p.myhoehe;
    if (liesrealzahl(p.hoehetext, h))
        p.myhoehe = h;
    float gw = p.gwpnb;
    if (liesrealzahl(p.gwpnb_str, gw))
        p.gwpnb = gw;
    // The file holds the height in 7 and the groundwater depth in 5 columns:
    // a value that does not fit is refused, never replaced by an old one.
    if (!sd.sethoehezuNN(p.myhoehe)) {
        fehlermitok(
            QStringLiteral("Die Höhe über NN passt auch ohne Nachkommastellen nicht in die SEP-Datei !|"));
        return false;
    }
    if (!sd.setgwflur(p.gwpnb)) {
        fehlermitok(QStringLiteral(
            "Der Grundwasserstand passt auch ohne Nachkommastellen nicht in die SEP-Datei !|"));
        return false;
    }
    // Easting and northing stand in 7 columns each, whole metres padded on
    // the left: a longer one (an easting with its zone in front) would be
    // cut to a wrong coordinate, so it is refused like the height.
    const auto passt = [](double wert) {
        // The rounded number is measured as text, so a minus sign takes a column too. 3456789.4
        // becomes seven characters and passes; 32456789 has eight and is refused. A value that is
        // not finite is not measured.
        return !std::isfinite(wert) || QString::number(rundeint64(wert)).size() <= 7;
    };
    if (!passt(p.bimrechtswert)) {
        fehlermitok(QStringLiteral("Der Rechtswert passt nicht in die SEP-Datei (höchstens 7 Stellen) !|"));
        return false;
    }
    if (!passt(p.bimhochwert)) {
        fehlermitok(QStringLiteral("Der Hochwert passt nicht in die SEP-Datei (höchstens 7 Stellen) !|"));
        return false;
    }
    sd.setnamederbohrung(p.bez);
    sd.setbimwerte(p.bimhochwert, p.bimrechtswert, p.bohrdatum);

    // Each layer is interpreted once the file is chosen; a faulty short
    // text is listed under "Fehler" and its line written as far as it reads.
    return sepexportieren(sd, vorschlag, [&] {
        QStringList zeilen;
        const int n = std::clamp(p.schct, 0, kSchichtenMax);
        for (int i = 1; i <= n; ++i) {
            // The interpreter is one shared object whose fields are replaced with each layer, so
            // the line has to be built before the next layer is interpreted.
            interpretiereundzeige(*sep, sd.getsep(i), 5, QString());
            zeilen << sepschichtzeile(sep->gettiefestr(), sep->getstrati(), sep->getpetro(), sep->getgenese(),
                                      sep->getfarbe(), sep->getzusatz(), sep->getprobentext(), i == n);
        }
        return zeilen;
    });
}
