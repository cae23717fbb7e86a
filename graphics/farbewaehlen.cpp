/*
 * Edits a chooser's soil colours in dialogs and moves colours between `bodenfarben`, the shared
 * custom colours `eigenefarben`, the fill-colour table `farbtabelle` and text files. The dialogs
 * are built in the one shared object behind `mydiajobu`: a loop pass calls `init`, adds the
 * controls, runs `doit` and compares its result with the ids that `add` returned. An action may
 * therefore open another dialog, because the next pass builds the outer one again, with the
 * changed colours. The soil-colour and table readers fill a copy and take it over only after the
 * last line has parsed.
 */
#include "graphics/farbewaehlen.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/farbdialog.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/stift.h"

#include <algorithm>

QString farbdateiverzeichnis;
tfarbewaehlen* farbewaehlen = nullptr;

namespace
{

// The constructor writes these over entries 1 to 10 of `bodenfarben`, so the first one here
// becomes colour 1.
constexpr std::array<rcolor_ext, 10> kBlasseFarben = {{{255, 255, 210},
                                                         {181, 255, 181},
                                                         {255, 214, 172},
                                                         {222, 222, 222},
                                                         {236, 236, 210},
                                                         {201, 141, 150},
                                                         {237, 233, 209},
                                                         {206, 255, 231},
                                                         {225, 255, 255},
                                                         {200, 250, 255}}};

// `farbewaehleninfo` and `farbewaehleninfosolo` pick these lines by index; inserting or moving one
// means adapting both index lists.
const char* const kInfozeilen[] = {
    "Die Farb-Dialogbox von WINDOWS definiert 16 Benutzerdefinierte Farben.",
    "Mit diesem Teil der Dialogbox können Sie diese 16 Farben bearbeiten,",
    "speichern und laden. Damit kann auch ein Austausch von Farben zwischen",
    "verschiedenen VRD-Programmen leicht realisiert werden.",
    "Mit dem Knopf \"Farben 1-16 ==> Dialogbox\" werden die aktuellen Farben 1-16 in",
    "in den Bereich der WINDOWS-Farb-Dialogbox kopiert.",
    "Mit dem Knopf \"Farben 1-16 <== Dialogbox\" werden die aktuellen Farben der",
    "WINDOWS-Farb-Dialogbox auf die Farben 1-16 kopiert.",
    "Mit dem Knopf \"speichern\" kann die aktuelle Farbeinstellung der WINDOWS-Farb-Dialogbox",
    "abgespeichert werden, um sie für andere VRD-Programme verfügbar zu machen.",
    "Mit dem Knopf \"laden\" kann eine vorher abgespeicherte Farbeinstellung der WINDOWS-Farb-Dialogbox",
    "geladen werden, um diese Farben u.a. aus einem anderen VRD-Programm zu übernehmen.",
};
// Lines of one paragraph are 20 apart, and a new paragraph starts 28 further down. The list needs
// as many heights as the longest info box has lines.
constexpr int kInfoY[] = {0, 28, 48, 68, 96, 116, 144, 164, 192, 212, 240, 260};

// The info box: the given lines of the list (0-based), at the heights of
// the full box's first lines, then OK at `oky`.
void infobox(std::initializer_list<int> zeilen, int oky)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Info"));
    int k = 0;
    // `k` counts the lines shown, not their place in `kInfozeilen`, so leaving out a paragraph
    // leaves no gap. In the short box text 8 is the fifth line and lands at 96 instead of 192.
    for (int z : zeilen)
        d.add(0, kInfoY[k++], uebersetzegraphiktext(QString::fromUtf8(kInfozeilen[z])), 1, 1);
    d.add(0, oky, QStringLiteral("&OK      "), 8);
    d.doit();
}

void farbewaehleninfo() { infobox({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 296); }
// Leaves out texts 4 to 7, which explain the two exchange buttons that only `edit` has. The last
// line then stands at 164, and OK keeps the distance of 36 that it has in the full box (260 and
// 296).
void farbewaehleninfosolo() { infobox({0, 1, 2, 3, 8, 9, 10, 11}, 200); }

QString rahmentext()
{
    return uebersetzegraphiktext(QStringLiteral("Benutzerdefinierte Farben-Nr 1-16 in WINDOWS-Farb-Dialogbox"));
}

QString austauschtext(const char* pfeil)
{
    return uebersetzegraphiktext(QStringLiteral("Farben 1-16")) + QString::fromLatin1(pfeil) +
           uebersetzegraphiktext(QStringLiteral("Dialogbox"));
}

void ungeeignet()
{
    // A '|' ends each line of the message and each button text; `schreibfehler` builds its three
    // lines the same way.
    meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet!|"), QStringLiteral("OK      |"), 0,
                      1);
}

void schreibfehler(const QString& name, const QString& fehler)
{
    meldungsboxmitton(QStringLiteral("Fehler"),
                      QStringLiteral("Fehler beim Schreiben der Datei|") + name + QLatin1Char('|') + fehler +
                          QLatin1Char('|'),
                      QStringLiteral("OK      |"), 0, 1);
}

// Soil colours 1..16 into the custom colours, and back.
void zudialogbox(const std::array<rcolor_ext, kChooserColours + 1>& farben)
{
    // The custom colours count from 0 and the soil colours from 1, hence k + 1: soil colour 1 goes
    // to `eigenefarben[0]`. `anzahl` plays no part, so a chooser with 5 colours also hands over
    // its entries 6 to 16.
    for (int k = 0; k < kEigenefarben; ++k)
        eigenefarben[size_t(k)] = farbwert(farben[size_t(k + 1)].r, farben[size_t(k + 1)].g, farben[size_t(k + 1)].b);
}

void ausdialogbox(std::array<rcolor_ext, kChooserColours + 1>& farben)
{
    // Overwrites the first soil colours even beyond `anzahl`; the array has its full size in every
    // chooser, so the index stays inside it.
    for (int k = 0; k < kEigenefarben; ++k) {
        rcolor_ext& f = farben[size_t(k + 1)];
        farbbytes(eigenefarben[size_t(k)], f.r, f.g, f.b);
    }
}

const QString kKennungFarbtabelle = QStringLiteral("RIZIRIZ");

// A byte has at most three digits, so a width of 4 puts at least one blank before each number:
// 255, 7, 0 becomes " 255   7   0". The reader relies on these blanks to split the line.
QString feld(int wert) { return QString::number(wert).rightJustified(4); }

} // namespace

// `buttonsprozeile` is raised to at least 1 because `edit` and `umordnen` divide by it to place
// their buttons.
tfarbewaehlen::tfarbewaehlen(int nanzahl, int nbuttonsprozeile, const QString& nmaterialname)
    : anzahl(std::clamp(nanzahl, 0, kChooserColours)), buttonsprozeile(std::max(1, nbuttonsprozeile)),
      materialname(nmaterialname)
{
    // Name and pattern start out the same and take the folder as it is now; a later change of
    // `farbdateiverzeichnis` does not reach a chooser that already exists.
    namedwco = pfaddwco = farbdateiverzeichnis + QStringLiteral("Color.ccc_");
    namebofa = pfadbofa = farbdateiverzeichnis + QStringLiteral("Color.ccb_");
    vorhanden.assign(size_t(anzahl) + 1, true);
    // The rainbow is computed in the fill-colour table, which gets its
    // entries back afterwards: a chooser does not change the document's
    // colours.
    const auto tabelle = farbtabelle;
    setzeregenbogenfarben(false, anzahl);
    // Has to run before the table is put back, since the rainbow exists only there.
    for (int i = 1; i <= anzahl; ++i)
        bodenfarben[size_t(i)] = farbtabelle[size_t(i)];
    farbtabelle = tabelle;
    // Comes after the rainbow so that the pale colours win. All ten are written even when `anzahl`
    // is smaller.
    for (size_t i = 0; i < kBlasseFarben.size(); ++i)
        bodenfarben[i + 1] = kBlasseFarben[i];
}

void tfarbewaehlen::auffuellen(int nr, quint8 r, quint8 g, quint8 b)
{
    // The limit is the array size, not `anzahl`, so colours without an enabled button can be set
    // too; they are written to the soil-colour file as well.
    if (nr >= 1 && nr <= kChooserColours)
        bodenfarben[size_t(nr)] = {r, g, b};
}

void tfarbewaehlen::holen(int nr, quint8& r, quint8& g, quint8& b) const
{
    if (nr < 1 || nr > kChooserColours)
        return;
    r = bodenfarben[size_t(nr)].r;
    g = bodenfarben[size_t(nr)].g;
    b = bodenfarben[size_t(nr)].b;
}

void tfarbewaehlen::defvorhanden(int nr, bool myvorhanden)
{
    // Here the limit is `anzahl`, because `vorhanden` has only `anzahl` + 1 elements.
    if (nr >= 1 && nr <= anzahl)
        vorhanden[size_t(nr)] = myvorhanden;
}

void tfarbewaehlen::fuellevorhanden(bool myvorhanden)
{
    std::fill(vorhanden.begin(), vorhanden.end(), myvorhanden);
}

// Cancel differs from OK only in the return value: colours changed, loaded or reordered before it
// stay. A caller that wants to undo them must keep its own copy.
bool tfarbewaehlen::edit()
{
    bool seite1 = true;
    for (;;) {
        const int erster = seite1 ? 1 : anzahl / 2 + 1;
        // With 40 colours the pages show 1 to 20 and 21 to 40. Below 17 colours the first page
        // still shows 16 buttons, so every colour the exchange buttons touch can be seen.
        const int letzter = seite1 ? (anzahl < 17 ? 16 : anzahl / 2) : anzahl;
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, materialname, 1);
        const int ok = d.add(0, 0, QStringLiteral("&OK       "), 8);
        const int abbruch = d.add(150, 0, QStringLiteral("&Abbruch  "), 7);
        const int speichern = d.add(0, 56, QStringLiteral("&speichern "), 9);
        const int laden = d.add(150, 56, QStringLiteral("&laden     "), 9);
        const int blaettern =
            d.add(300, 56, seite1 ? QStringLiteral("&vor       ") : QStringLiteral("&zurück    "), 9);
        const int ordnen = d.add(450, 56, QStringLiteral("&umordnen  "), 9);
        std::vector<int> knoepfe;
        // Keeps this start value when the page has no buttons (`anzahl` 0), so the frame and the
        // lower controls still get a position.
        int yletzte = 84;
        for (int i = erster; i <= letzter; ++i) {
            const int k = i - erster;
            // `k` counts from 0 on each page. With 4 buttons per row, k = 5 gives column 1 of row
            // 1: x = 120, y = 112.
            const int y = 84 + (k / buttonsprozeile) * 28;
            const rcolor_ext& f = bodenfarben[size_t(i)];
            const int knopf = d.addfarbbutton((k % buttonsprozeile) * 120, y,
                                              QString::number(i).leftJustified(3, QLatin1Char(' ')), 9,
                                              QStringLiteral("DDD"), f.r, f.g, f.b, 1);
            // Buttons beyond the chooser's own colours stay disabled.
            d.setzeaktiv(knopf, i <= anzahl && vorhanden[size_t(i)]);
            // Pushed in colour order, so a button's place in the list leads back to its colour
            // number.
            knoepfe.push_back(knopf);
            yletzte = y;
        }
        // The frame's width is given in units of 8, unlike the x positions: 4 buttons of 120 give
        // 60.
        d.addumrahmung(0, 84, buttonsprozeile * 120 / 8, yletzte, materialname, 1);
        const int y2 = yletzte + 68;
        const int hin = d.add(0, y2, austauschtext(" ==> "), 9, 1);
        const int her = d.add(280, y2, austauschtext(" <== "), 9, 1);
        const int bspeichern = d.add(0, y2 + 28, QStringLiteral("&speichern      "), 9);
        const int bladen = d.add(150, y2 + 28, QStringLiteral("&laden          "), 9);
        const int info = d.add(300, y2 + 28, QStringLiteral("&Info           "), 9);
        d.addumrahmung(0, y2, 70, y2 + 28, rahmentext(), 1);
        const int n = d.doit();
        if (n == ok)
            return true;
        // A negative result counts as cancel, here and in the other two dialogs.
        if (n == abbruch || n < 0)
            return false;
        if (n == speichern) {
            speichernbodenfarben();
        } else if (n == laden) {
            ladenbodenfarben();
        } else if (n == blaettern) {
            seite1 = !seite1;
        } else if (n == ordnen) {
            umordnen();
        } else if (n == hin) {
            zudialogbox(bodenfarben);
        } else if (n == her) {
            ausdialogbox(bodenfarben);
        } else if (n == bspeichern) {
            speichernbenutzerfarben();
        } else if (n == bladen) {
            ladenbenutzerfarben();
        } else if (n == info) {
            farbewaehleninfo();
        } else {
            const auto it = std::find(knoepfe.begin(), knoepfe.end(), n);
            if (it != knoepfe.end()) {
                // On the second page of 40 colours `erster` is 21, so the third button there
                // stands for colour 23.
                const int i = erster + int(it - knoepfe.begin());
                rcolor_ext& f = bodenfarben[size_t(i)];
                farbdialog2(f.r, f.g, f.b, QString::number(i), 0);
            }
        }
    }
}

bool tfarbewaehlen::edit_solo()
{
    // Taken before the loop, so cancel also undoes custom colours loaded from a file in between. A
    // file saved meanwhile stays as written.
    const auto vorher = eigenefarben;
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Farben in Farbauswahl-Dialog"));
        const int aufrufen = d.add(0, 0, QStringLiteral("Farbauswahl-Dialog aufrufen"), 9);
        const int info = d.add(300, 0, QStringLiteral("&Info           "), 9);
        const int speichern = d.add(0, 68, QStringLiteral("&speichern      "), 9);
        const int laden = d.add(150, 68, QStringLiteral("&laden          "), 9);
        const int ok = d.add(300, 68, QStringLiteral("&OK             "), 8);
        const int abbruch = d.add(450, 68, QStringLiteral("&Abbruch        "), 7);
        d.addumrahmung(0, 68, 70, 68, rahmentext(), 1);
        const int n = d.doit();
        if (n == ok)
            return true;
        if (n == abbruch || n < 0) {
            eigenefarben = vorher;
            return false;
        }
        if (n == aufrufen) {
            // The colour dialog is called with a colour to work on; soil colour 1 serves for that.
            rcolor_ext& f = bodenfarben[1];
            farbdialog2(f.r, f.g, f.b, QString(), 0);
        } else if (n == info) {
            farbewaehleninfosolo();
        } else if (n == speichern) {
            speichernbenutzerfarben();
        } else if (n == laden) {
            ladenbenutzerfarben();
        }
    }
}

bool tfarbewaehlen::umordnen()
{
    // The working copy counts from 0: `kopie[q - 1]` belongs to soil colour q. `bodenfarben` is
    // not touched before OK.
    std::vector<rcolor_ext> kopie(bodenfarben.begin() + 1, bodenfarben.begin() + 1 + anzahl);
    QString eintraege;
    for (int i = 1; i <= anzahl; ++i)
        eintraege += QString::number(i) + QLatin1Char('|');
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Umordnen"));
        const int ok = d.add(0, 0, QStringLiteral("&OK           "), 8);
        // The id is not kept, because any result other than OK or cancel leads to a refresh.
        d.add(200, 0, QStringLiteral("A&ktualisieren"), 9);
        const int abbruch = d.add(400, 0, QStringLiteral("&Abbruch      "), 7);
        d.add(0, 28, QStringLiteral("Farbe"), 1);
        d.add(60, 28, QStringLiteral("Nr"), 1, 1);
        std::vector<int> listen;
        for (int q = 1; q <= anzahl; ++q) {
            const int x = ((q - 1) % buttonsprozeile) * 180;
            const int y = 48 + ((q - 1) / buttonsprozeile) * 28;
            d.add(x, y, QStringLiteral("DDD"), 10, 1);
            d.dgsetzefarbbutton(kopie[size_t(q - 1)].r, kopie[size_t(q - 1)].g, kopie[size_t(q - 1)].b);
            // Each list starts at its own number, so choices refer to the order now shown and
            // successive refreshes build on each other. From A B C, choosing 2, 1, 3 shows B A C;
            // choosing 3, 2, 1 next gives C A B.
            listen.push_back(d.addcombo(x + 60, y + 8, eintraege, 60, 200, q, 1));
        }
        const int n = d.doit();
        if (n == abbruch || n < 0)
            return false;
        // A separate target lets each choice read the old order; in place, choosing 2, 1 would
        // give B B instead of B A. A number chosen twice copies that colour, and one not chosen
        // drops out.
        std::vector<rcolor_ext> neu(kopie.size());
        for (int q = 1; q <= anzahl; ++q) {
            // The clamp keeps the index inside `kopie`; a result of 0 would count as 1. The lists
            // must be read before the next `init` builds the dialog anew.
            const int sel = std::clamp(d.getcombo(listen[size_t(q - 1)]), 1, anzahl);
            neu[size_t(q - 1)] = kopie[size_t(sel - 1)];
        }
        kopie = neu;
        // Checked after the choices were applied, so OK also takes over those made since the last
        // refresh.
        if (n == ok) {
            std::copy(kopie.begin(), kopie.end(), bodenfarben.begin() + 1);
            return true;
        }
    }
}

bool tfarbewaehlen::bodenfarbenschreiben(const QString& name, QString& fehler) const
{
    return textdateischreiben(
        name,
        [this](TextFileWriter& datei) {
            datei.writeLine(QString::fromLatin1(kKennungBodenfarben));
            // All 100 entries are written whatever `anzahl` is, so the file does not depend on the
            // chooser's size.
            datei.writeLine(QString::number(kChooserColours));
            for (int i = 1; i <= kChooserColours; ++i) {
                const rcolor_ext& f = bodenfarben[size_t(i)];
                datei.writeLine(QStringLiteral("%1 %2 %3").arg(f.r).arg(f.g).arg(f.b));
            }
        },
        fehler);
}

bool tfarbewaehlen::bodenfarbenlesen(const QString& name)
{
    TextFileReader datei;
    return oeffnetextlesen(datei, name, 1) && bodenfarbenlesen(datei);
}

bool tfarbewaehlen::bodenfarbenlesen(TextFileReader& datei)
{
    auto neu = bodenfarben;
    qint32 n = 0;
    // The lambda runs only when the header fits, and its `return false` leaves just the lambda, so
    // a bad line ends up as `gut` false.
    const bool gut = kenndateikopf(datei, QString::fromLatin1(kKennungBodenfarben), n) && [&] {
        // A larger count is cut and the surplus lines stay unread. A smaller one leaves the later
        // colours as they were.
        n = std::min(n, kChooserColours);
        for (int i = 1; i <= n; ++i) {
            const QStringList teile = datei.readLine().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            qint32 w[3] = {0, 0, 0};
            // Further parts on a line are ignored; `farbtabelledateilesen` accepts exactly three.
            if (teile.size() < 3)
                return false;
            // Only text that does not parse as a number is refused; the range is not checked, so
            // 300 is stored as 44 and -1 as 255.
            for (int k = 0; k < 3; ++k)
                if (!parseFileInt(teile[k], w[k]))
                    return false;
            // Each number is kept as a byte: its low eight bits.
            neu[size_t(i)] = {quint8(w[0] & 0xFF), quint8(w[1] & 0xFF), quint8(w[2] & 0xFF)};
        }
        return true;
    }();
    if (gut)
        bodenfarben = neu;
    return gut;
}

bool tfarbewaehlen::benutzerfarbenschreiben(const QString& name, QString& fehler)
{
    return textdateischreiben(
        name,
        [](TextFileWriter& datei) {
            datei.writeLine(QString::fromLatin1(kKennungBenutzerfarben));
            schreibeeigenefarben(datei);
        },
        fehler);
}

bool tfarbewaehlen::benutzerfarbenlesen(const QString& name)
{
    TextFileReader datei;
    return oeffnetextlesen(datei, name, 1) && benutzerfarbenlesen(datei);
}

bool tfarbewaehlen::benutzerfarbenlesen(TextFileReader& datei)
{
    // The first line must match exactly; the colours are read only after that. There is no count
    // line in between as in the soil-colour file.
    return datei.readLine() == QString::fromLatin1(kKennungBenutzerfarben) && lieseigenefarben(datei);
}

void tfarbewaehlen::speichernbenutzerfarben()
{
    if (!dateispeicherndialog(pfaddwco, namedwco))
        return;
    QString fehler;
    // The folder is remembered only after a successful write, so a failed attempt does not change
    // where choosers made later start. All four save and load functions follow this rule.
    if (benutzerfarbenschreiben(namedwco, fehler))
        farbdateiverzeichnis = folderPart(namedwco);
    else
        schreibfehler(namedwco, fehler);
}

void tfarbewaehlen::ladenbenutzerfarben()
{
    if (!dateioeffnendialog(pfaddwco, namedwco))
        return;
    // False stands for a file that cannot be opened as well as for wrong content, so both end in
    // the same message.
    if (benutzerfarbenlesen(namedwco))
        farbdateiverzeichnis = folderPart(namedwco);
    else
        ungeeignet();
}

void tfarbewaehlen::speichernbodenfarben()
{
    if (!dateispeicherndialog(pfadbofa, namebofa))
        return;
    QString fehler;
    if (bodenfarbenschreiben(namebofa, fehler))
        farbdateiverzeichnis = folderPart(namebofa);
    else
        schreibfehler(namebofa, fehler);
}

void tfarbewaehlen::ladenbodenfarben()
{
    if (!dateioeffnendialog(pfadbofa, namebofa))
        return;
    if (bodenfarbenlesen(namebofa))
        farbdateiverzeichnis = folderPart(namebofa);
    else
        ungeeignet();
}

bool farbtabelledateischreiben(const QString& name, QString& fehler)
{
    return textdateischreiben(
        name,
        [](TextFileWriter& datei) {
            datei.writeLine(kKennungFarbtabelle);
            datei.writeLine(QString::number(kFillColourTableSize));
            for (int i = 1; i <= kFillColourTableSize; ++i) {
                const rcolor_ext& f = farbtabelle[size_t(i)];
                datei.writeLine(feld(f.r) + feld(f.g) + feld(f.b));
            }
        },
        fehler);
}

bool farbtabelledateilesen(const QString& name, QString& fehler)
{
    TextFileReader datei;
    if (!oeffnetextlesen(datei, name, 1)) {
        fehler = datei.errorMessage();
        return false;
    }
    return farbtabelledateilesen(datei, fehler);
}

bool farbtabelledateilesen(TextFileReader& datei, QString& fehler)
{
    // Passes the reason through the reader, so the message is produced by `errorMessage` just as
    // for a file that does not open. It returns false so that callers can leave with `return
    // falsch(...)`.
    auto falsch = [&](const QString& grund) {
        datei.setError(grund);
        fehler = datei.errorMessage();
        return false;
    };
    qint32 n = 0;
    if (!kenndateikopf(datei, kKennungFarbtabelle, n))
        return falsch(QString());
    // Too many colours are refused here, not cut as in `bodenfarbenlesen`; this also keeps the
    // index into `neu` within the table.
    if (n > kFillColourTableSize)
        return falsch(QStringLiteral("Zu viele Farben (höchstens %1)").arg(kFillColourTableSize));
    // Starts from the current table, so a file with fewer colours changes only the first n
    // entries.
    auto neu = farbtabelle;
    for (int i = 1; i <= n; ++i) {
        QString zeile;
        // Fails when the file ends before the n lines its header announced.
        if (!datei.readLine(zeile))
            return falsch(datei.errorString());
        const QStringList teile = zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        qint32 w[3] = {0, 0, 0};
        if (teile.size() != 3)
            return falsch(QStringLiteral("Ungültige Farbzeile"));
        // With the range checked here the casts below lose nothing: 256 is refused, where the
        // soil-colour reader would store 0.
        for (int k = 0; k < 3; ++k)
            if (!parseFileInt(teile[k], w[k]) || w[k] < 0 || w[k] > 255)
                return falsch(QStringLiteral("Ungültige Farbzeile"));
        neu[size_t(i)] = {quint8(w[0]), quint8(w[1]), quint8(w[2])};
    }
    farbtabelle = neu;
    return true;
}
