/*
 * Holds the zone definitions and carries them between the built-in defaults, the document block,
 * the zone file and the dialogs. Both readers work on a copy of the sets and hand it to
 * uebernehmen, which replaces homogen, anzahl_homo and comboid together so that they stay the same
 * length. The definition dialog edits homogen in place and relies on the copy in tmphomogen to go
 * back on cancel. Layers refer to the sets by position: homoklassennr[f] is the class number
 * within set f, 0 meaning none, so exchanging or reordering sets changes what the stored numbers
 * mean. Lists count from 1 and carry an unused entry 0.
 */
#include "sheet/homogenber.h"

#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/farbdialog.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "profiles/profilbloecke.h"
#include "sheet/blattdienste.h"

#include <algorithm>

thomogenber* homogenber = nullptr;

namespace
{

// The hook in blattdienste is optional; while it is unset a change simply goes unannounced.
void geaendert()
{
    if (blattdienste.geaendert)
        blattdienste.geaendert();
}

/// A count read from a block or file: never more than the fields or lines
/// that could still hold its entries.
int begrenzt(qint32 wert, qsizetype rest) { return int(std::clamp<qint64>(wert, 0, std::max<qsizetype>(rest, 0))); }

} // namespace

// Does not touch anzahl: the caller has to set it to the same n. With n = 3 the lists end up with
// entries 0 to 3. A smaller n drops classes from the end, and a negative n counts as 0 so that
// entry 0 remains.
void r_homogen::klassengroesse(int n)
{
    n = std::max(n, 0);
    while (beschreibung.size() < n + 1)
        beschreibung.append(QString());
    while (guid_besch.size() < n + 1)
        guid_besch.append(QString());
    beschreibung.resize(n + 1);
    guid_besch.resize(n + 1);
}

std::function<QString()> homogenstandardguid;

namespace
{

QString standardguid() { return homogenstandardguid ? homogenstandardguid() : neueguid(); }

} // namespace

thomogenber::thomogenber() { null(); }

// Replaces whatever was defined before. The order of the standardguid calls matters, because
// homogenstandardguid may hand out its GUIDs in sequence: a set takes its own first and then one
// per class. The first set with 7 classes uses 8 of them, so the second set starts with the ninth.
// Inserting or reordering entries in the table shifts the GUIDs of the sets behind them.
void thomogenber::null()
{
    struct Vorgabe {
        quint8 aktiv;
        const char* ueberschrift;
        const char* kuerzel;
        int anzahl;
        const char* wort;
        quint8 r, g, b;
    };
    // Just the first set starts in use (aktiv 5); the others are defined but stay off until the
    // definition dialog ticks them.
    static const Vorgabe vorgaben[] = {
        {5, "Erdarbeiten", "E", 7, "Erd", 255, 0, 0},          {6, "Rammarbeiten", "R", 3, "RPR", 0, 255, 0},
        {6, "Nassbaggerarbeiten", "N", 6, "Nass", 0, 0, 255}, {6, "Bodenparameter", "P", 6, "Para", 225, 127, 0},
        {6, "Bohrarbeiten", "B", 5, "Bohr", 255, 255, 0},
    };
    // Puts the unused entry 0 in place first, so that the push_back calls below number the sets
    // from 1.
    homogen.assign(1, r_homogen{});
    for (const Vorgabe& v : vorgaben) {
        r_homogen h;
        h.aktiv = v.aktiv;
        h.guid = standardguid();
        h.uberschrift = QString::fromUtf8(v.ueberschrift);
        h.kuerzel = QString::fromUtf8(v.kuerzel);
        h.anzahl = v.anzahl;
        h.klassengroesse(v.anzahl);
        for (int j = 1; j <= v.anzahl; ++j) {
            h.guid_besch[j] = standardguid();
            h.beschreibung[j] = QString::fromUtf8(v.wort) + QLatin1Char(' ') + QString::number(j);
        }
        h.r0 = h.r1 = v.r;
        h.g0 = h.g1 = v.g;
        h.b0 = h.b1 = v.b;
        homogen.push_back(h);
    }
    // Entry 0 is not counted: six entries mean five sets.
    anzahl_homo = int(homogen.size()) - 1;
    comboid.assign(homogen.size(), 1);
    kennunghomo = kKennung;
    // Built from globals, so arbeitsverzeichnis and programmname must have their values before the
    // constructor runs.
    homoname = arbeitsverzeichnis + programmname + QStringLiteral(".vrd_homo");
}

void thomogenber::info() { meldungbestaetigen(QStringLiteral("BIM = Building Information Modeling")); }

// b is emptied before a is read, so the two must be different objects. If a holds fewer than
// myanzahl sets, b simply gets fewer.
void thomogenber::ergibtsichaus(int myanzahl, const t_homogen& a, t_homogen& b)
{
    b.assign(1, r_homogen{});
    for (int f = 1; f <= myanzahl && f < int(a.size()); ++f)
        b.push_back(a[f]);
}

// The one place where read sets become the current ones. The parameter is taken by value so that
// callers can move their finished copy in, and nothing is replaced before reading has ended.
void thomogenber::uebernehmen(t_homogen saetze)
{
    // Even an empty list needs entry 0, otherwise anzahl_homo would become -1.
    if (saetze.empty())
        saetze.assign(1, r_homogen{});
    // Set numbers index homoklassennr in the layers, so a set beyond the limit would have no slot
    // there. With a limit of 15, a list of 20 sets has 21 entries and is cut to 16.
    if (int(saetze.size()) > kHomogensaetzeMax + 1)
        saetze.resize(kHomogensaetzeMax + 1);
    homogen = std::move(saetze);
    anzahl_homo = int(homogen.size()) - 1;
    // Sets that remain keep the class last chosen for them, new ones start with class 1. The
    // assignment dialog indexes comboid by set number and depends on this length.
    comboid.resize(homogen.size(), 1);
}

// 2. The document block and the zone file -------------------------------------------

QString thomogenber::save() const
{
    // Writes three passes over the sets: settings and descriptions, then GUIDs, then colours. load
    // reads in exactly this order without any markers, so a field added here must be added there
    // at the same place. A set with 3 classes gives 7 fields in the first pass, 4 in the second
    // and 6 in the third.
    QString s;
    // A TAB inside a text would count as a separator and shift every later field, so it is taken
    // out here.
    auto feld = [&s](const QString& t) { s += ohnetabulator(t) + QLatin1Char('\t'); };
    auto zahl = [&feld](qint64 z) { feld(QString::number(z)); };
    zahl(anzahl_homo);
    for (int f = 1; f <= anzahl_homo; ++f) {
        const r_homogen& h = homogen[f];
        zahl(h.aktiv);
        feld(h.uberschrift);
        feld(h.kuerzel);
        zahl(h.anzahl);
        // value(j) gives an empty text if the list is shorter than anzahl, which keeps the number
        // of fields right.
        for (int j = 1; j <= h.anzahl; ++j)
            feld(h.beschreibung.value(j));
    }
    for (int f = 1; f <= anzahl_homo; ++f) {
        const r_homogen& h = homogen[f];
        feld(h.guid);
        for (int j = 1; j <= h.anzahl; ++j)
            feld(h.guid_besch.value(j));
    }
    for (int f = 1; f <= anzahl_homo; ++f) {
        const r_homogen& h = homogen[f];
        for (quint8 c : {h.r0, h.g0, h.b0, h.r1, h.g1, h.b1})
            zahl(c);
    }
    return s;
}

// Expects the complete line, with the profile count still in front. Nothing is rejected: missing
// fields read as empty texts, and the result is taken over in any case.
void thomogenber::load(const QString& s)
{
    const QStringList felder = s.split(QLatin1Char('\t'));
    qsizetype pos = 1; // field 1 is the profile count
    // pos keeps advancing past the end, where value gives empty texts. rest can then turn
    // negative, which begrenzt treats as 0.
    auto naechstes = [&] { return felder.value(pos++); };
    auto rest = [&] { return felder.size() - pos; };
    // A damaged count must not size the vectors: 500 sets with 40 fields left become 10.
    qint32 n = 0;
    textzuint(naechstes(), n, true);
    // A set takes at least four fields.
    n = begrenzt(n, rest() / 4);
    // Starts from the present sets rather than empty ones, so that a GUID missing in the block
    // leaves the one already held at that position.
    t_homogen saetze = homogen;
    saetze.resize(size_t(n) + 1);
    for (int f = 1; f <= n; ++f) {
        r_homogen& h = saetze[f];
        textzubyte(naechstes(), h.aktiv, true);
        h.uberschrift = naechstes();
        h.kuerzel = naechstes();
        qint32 k = 0;
        textzuint(naechstes(), k, true);
        h.anzahl = begrenzt(k, rest());
        h.klassengroesse(h.anzahl);
        for (int j = 1; j <= h.anzahl; ++j)
            h.beschreibung[j] = naechstes();
    }
    // An empty field leaves the target as it is. For a set or class that did not exist before, the
    // GUID then stays empty.
    auto guid = [&](QString& ziel) {
        const QString t = naechstes();
        if (!t.isEmpty())
            ziel = t;
    };
    // The GUID pass repeats the class counts found in the first pass, so h.anzahl must not be
    // changed between the two loops.
    for (int f = 1; f <= n; ++f) {
        r_homogen& h = saetze[f];
        guid(h.guid);
        for (int j = 1; j <= h.anzahl; ++j)
            guid(h.guid_besch[j]);
    }
    for (int f = 1; f <= n; ++f) {
        r_homogen& h = saetze[f];
        for (quint8* c : {&h.r0, &h.g0, &h.b0, &h.r1, &h.g1, &h.b1})
            textzubyte(naechstes(), *c);
    }
    // The limit on the number of sets is applied here and not to n above. Reading fewer sets in
    // the first pass would leave the texts of the others unread, and the GUID pass would take them
    // for GUIDs.
    uebernehmen(std::move(saetze));
}

// ohneplatz is filled after a successful commit; on failure the caller's text stays as it was.
bool thomogenber::dateischreiben(const QString& name, QString* ohneplatz) const
{
    TextFileWriter d;
    if (!oeffnetextschreiben(d, name))
        return false;
    dateischreiben(d);
    if (!d.commit())
        return false;
    if (ohneplatz)
        *ohneplatz = d.unmappedText();
    return true;
}

// Unlike the document block, each set is written completely before the next, with description and
// GUID of a class on neighbouring lines. A set with 3 classes takes 5 + 6 = 11 lines. Colours are
// not written, so the reader has to supply them.
void thomogenber::dateischreiben(TextFileWriter& d) const
{
    d.writeLine(kennunghomo);
    d.writeLine(QString::number(anzahl_homo));
    for (int f = 1; f <= anzahl_homo; ++f) {
        const r_homogen& h = homogen[f];
        // Any state other than 5 is written as 6, which leaves two possible values in the file.
        d.writeLine(QString::number(h.aktiv == 5 ? 5 : 6));
        d.writeLine(h.uberschrift);
        d.writeLine(h.guid);
        d.writeLine(h.kuerzel);
        d.writeLine(QString::number(h.anzahl));
        for (int j = 1; j <= h.anzahl; ++j) {
            d.writeLine(h.beschreibung.value(j));
            d.writeLine(h.guid_besch.value(j));
        }
    }
}

// A missing or unopenable file gives false without a message, whatever meldung says; the message
// concerns the contents alone.
bool thomogenber::dateilesen(const QString& name, bool meldung)
{
    TextFileReader d;
    return dateivorhanden(name) && d.open(name) && dateilesen(d, meldung);
}

// Stricter than load: the first bad or missing line ends the reading, and the members stay
// untouched because the work is done on a copy.
bool thomogenber::dateilesen(TextFileReader& d, bool meldung)
{
    // All lines are collected first, because the counts are checked against the number of lines
    // that remain.
    QStringList zeilen;
    while (!d.atEnd())
        zeilen.append(d.readLine());
    qsizetype pos = 0;
    // Every number line must hold a number and no line may be missing; a
    // broken file changes nothing.
    bool gut = zeilen.value(pos++) == kennunghomo;
    // A line beyond the end clears gut but still yields an empty text, so the callers need no
    // check of their own.
    auto zeile = [&] {
        if (pos >= zeilen.size())
            gut = false;
        return zeilen.value(pos++);
    };
    // Once gut is false no further number line is read and 0 is returned, so loops that depend on
    // the number do not start.
    auto zahl = [&] {
        qint32 z = 0;
        if (gut && !textzuint(zeile(), z))
            gut = false;
        return z;
    };
    // A set takes at least five lines, a class two.
    const int n = begrenzt(zahl(), (zeilen.size() - pos) / 5);
    // The file has no colours, so sets that already exist keep theirs by position and further ones
    // become black. With 5 sets at present and 7 in the file, sets 1 to 5 keep their colours and 6
    // and 7 get 0, 0, 0.
    const int alt = anzahl_homo;
    t_homogen saetze = homogen;
    saetze.resize(size_t(n) + 1);
    for (int f = 1; f <= n && gut; ++f) {
        r_homogen& h = saetze[f];
        // The texts go into TAB-separated lines of the document: a TAB in
        // them is a blank.
        h.aktiv = zahl() == 5 ? 5 : 6;
        h.uberschrift = ohnetabulator(zeile());
        h.guid = zeile();
        h.kuerzel = ohnetabulator(zeile());
        h.anzahl = begrenzt(zahl(), (zeilen.size() - pos) / 2);
        h.klassengroesse(h.anzahl);
        for (int j = 1; j <= h.anzahl; ++j) {
            h.beschreibung[j] = ohnetabulator(zeile());
            h.guid_besch[j] = zeile();
        }
        if (f > alt)
            h.r0 = h.g0 = h.b0 = h.r1 = h.g1 = h.b1 = 0;
    }
    if (!gut) {
        if (meldung)
            meldungfehler(QStringLiteral("Datei ungeeignet!"));
        return false;
    }
    uebernehmen(std::move(saetze));
    return true;
}

// homoname takes the chosen path before writing, so the next dialog proposes it even if the
// writing fails. Characters the file could not hold are reported after the file is complete, and
// the result is still true.
bool thomogenber::savehomo()
{
    QString muster = homoname, name = homoname;
    if (!dateispeicherndialog(muster, name))
        return false;
    homoname = name;
    QString ohneplatz;
    if (!dateischreiben(name, &ohneplatz))
        return false;
    ohneplatzmelden(ohneplatz);
    return true;
}

// The automatic way leaves homoname alone and shows no message. By hand, the chosen path is kept
// in homoname even if the file then proves unsuitable.
bool thomogenber::loadhomo(bool automatisch)
{
    if (automatisch)
        return dateivorhanden(homoname) && dateilesen(homoname, false);
    QString muster = homoname, name = homoname;
    if (!dateioeffnendialog(muster, name))
        return false;
    homoname = name;
    return dateilesen(name, true);
}

// 3. Display switches, comparison, dialogs -------------------------------------------

bool thomogenber::darstellungabfragen()
{
    // Wells and empty slots are passed over, and a single borehole with 6 decides. With no
    // borehole at all the answer is true.
    for (int i = 1; i <= anzbohrprofile; ++i)
        if (bohrprofile[i] && bohrprofile[i]->bohrung_brunnen == 0 && bohrprofile[i]->homogenbereichnehmen == 6)
            return false;
    return true;
}

// Sets both switches of each borehole as a pair. It neither reports a change nor redraws; that is
// left to the caller.
void thomogenber::darstellungaktivieren()
{
    for (int i = 1; i <= anzbohrprofile; ++i)
        if (bohrprofile[i] && bohrprofile[i]->bohrung_brunnen == 0) {
            bohrprofile[i]->homogenbereichnehmen = 5;
            bohrprofile[i]->bodengruppenehmen = 6;
        }
}

// More than a query: the first set in use that is found switches the display of the boreholes
// over.
bool thomogenber::wasvorhanden()
{
    for (int f = 1; f <= anzahl_homo; ++f)
        if (homogen[f].aktiv == 5) {
            darstellungaktivieren();
            return true;
        }
    meldungfehler(QStringLiteral("Keine \"Homogenbereiche\" definiert."));
    return false;
}

bool thomogenber::istgleich(int anzahl, int altanzahl, const t_homogen& a, const t_homogen& b, bool mitflags)
{
    // Different counts end the comparison, and the size checks guarantee that a[f] and b[f] exist
    // for every f in the loop below.
    if (anzahl != altanzahl || int(a.size()) <= anzahl || int(b.size()) <= anzahl)
        return false;
    for (int f = 1; f <= anzahl; ++f) {
        const r_homogen& x = a[f];
        const r_homogen& y = b[f];
        if (mitflags && (x.aktiv != y.aktiv || x.uberschrift != y.uberschrift || x.kuerzel != y.kuerzel))
            return false;
        if (x.anzahl != y.anzahl)
            return false;
        // The class counts are equal at this point, so one bound serves both lists. Entries beyond
        // anzahl are not compared.
        for (int j = 1; j <= x.anzahl; ++j)
            if (x.beschreibung.value(j) != y.beschreibung.value(j))
                return false;
    }
    return true;
}

void thomogenber::klassenloeschen()
{
    // Goes through all slots up to kProfileMax, not just to anzbohrprofile, hence the test for
    // null. A profile without layers must be skipped before lage is called.
    for (int i = 1; i <= kProfileMax; ++i) {
        if (!bohrprofile[i] || !bohrprofile[i]->schicht)
            continue;
        rks& p = *bohrprofile[i];
        for (int j = 1; j <= p.schct; ++j)
            for (int f = 1; f <= kHomogenklassenMax; ++f)
                p.lage(j).homoklassennr[f] = 0;
    }
}

// Runs the dialog in a loop: each round builds it from homogen, shows it, writes the entries back
// and then carries out the button. Buttons for counts, colours, loading and saving change the data
// or a file and go round again, because the layout may have changed; OK and cancel leave the loop.
bool thomogenber::defmitdia()
{
    if (!mydiajobu)
        return false;
    // The copy serves twice: cancel restores it, and OK compares against it to find what was
    // changed.
    ergibtsichaus(anzahl_homo, homogen, tmphomogen);
    const int altanzahl = anzahl_homo;
    // The undo state has to be taken before the first edit, since the rounds below write straight
    // into homogen. Cancel discards it again.
    if (blattdienste.undospeichern)
        blattdienste.undospeichern();
    bool geladen = false;
    // The layers' classes before a load cleared them: cancel gives them back.
    std::vector<std::pair<lag*, thomogenbereich>> klassenvorher;
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("\"Homogenbereiche\""));
        struct Spalte {
            int aktiv = 0, ueber = 0, kurz = 0, anzahl = 0, farbe1 = 0, farbe2 = 0;
            std::vector<int> texte;
        };
        // Rebuilt in every round, since a load may have changed the number of sets and the control
        // numbers belong to one build of the dialog. Indexed by set number, entry 0 unused.
        std::vector<Spalte> spalten(size_t(anzahl_homo) + 1);
        int meiste = 0;
        const QString farbe = uebersetzedialogtext(QStringLiteral("Farbe"));
        for (int f = 1; f <= anzahl_homo; ++f) {
            r_homogen& h = homogen[f];
            Spalte& s = spalten[f];
            const int x = 250 * (f - 1);
            s.aktiv = d.add(x, 0, QStringLiteral("aktiv"), d.setze56(h.aktiv == 5));
            s.ueber = d.addlang(x, 28, h.uberschrift, 4, 20, 50);
            s.kurz = d.addlang(x, 56, h.kuerzel, 4, 5, 10);
            s.anzahl = d.add(x, 84, QStringLiteral("Anzahl ") + QString::number(h.anzahl), 9);
            s.farbe1 = d.addfarbbutton(x, 112, farbe + QStringLiteral(" 1"), 9, QStringLiteral("DDD"), h.r0, h.g0, h.b0);
            s.farbe2 = d.addfarbbutton(x, 140, farbe + QStringLiteral(" 2"), 9, QStringLiteral("DDD"), h.r1, h.g1, h.b1);
            for (int j = 1; j <= h.anzahl; ++j)
                s.texte.push_back(d.addlang(x, 176 + 28 * (j - 1), h.beschreibung.value(j), 4, 20, 255));
            // Ties the fields of a column to its "aktiv" box, so that a set not in use cannot be
            // edited until it is ticked.
            for (int c : {s.ueber, s.kurz, s.anzahl, s.farbe1, s.farbe2})
                d.setzeswapaktiv(c, s.aktiv, h.aktiv == 5);
            for (int c : s.texte)
                d.setzeswapaktiv(c, s.aktiv, h.aktiv == 5);
            meiste = std::max(meiste, int(h.anzahl));
        }
        // Puts the buttons below the longest column. With 7 classes the last description stands at
        // 176 + 28 * 6 = 344 and the buttons at 184 + 28 * 7 = 380.
        const int y = 184 + 28 * meiste;
        const int ok = d.add(0, y, QStringLiteral("&OK         "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch    "), 7);
        const int laden = d.add(300, y, QStringLiteral("&Laden      "), 9);
        const int speichern = d.add(450, y, QStringLiteral("&Speichern  "), 9);
        const int knopf = d.doit();
        // The results 1 and below 0 are handled like the cancel button.
        if (knopf == abbruch || knopf == 1 || knopf < 0) {
            if (blattdienste.undoverwerfen)
                blattdienste.undoverwerfen();
            // The saved pointers refer to the layers themselves, so no layer may be moved or
            // deleted while the dialog is running. Without a load the list is empty and nothing is
            // written.
            for (auto& [l, klassen] : klassenvorher)
                l->homoklassennr = klassen;
            // A load may have changed the number of sets, so count, list and comboid go back
            // together. A file already saved and the path in homoname are not taken back.
            anzahl_homo = altanzahl;
            homogen = tmphomogen;
            comboid.resize(homogen.size(), 1);
            return false;
        }
        // Done for every button other than cancel, so that text typed before a click on, say, a
        // colour button survives the rebuilding of the dialog.
        for (int f = 1; f <= anzahl_homo; ++f) {
            r_homogen& h = homogen[f];
            const Spalte& s = spalten[f];
            h.aktiv = d.getbool(s.aktiv) ? 5 : 6;
            // For a set switched off just the flag is taken over; its texts stay as they were.
            if (h.aktiv != 5)
                continue;
            // Heading and abbreviation may not be emptied: a blank entry falls back to the text
            // from when the dialog was opened, not from the last round. A set that came in by
            // loading beyond the old count has no such text and can stay blank.
            const r_homogen* vorher = f < int(tmphomogen.size()) ? &tmphomogen[f] : nullptr;
            h.uberschrift = ohnetabulator(d.gettxt(s.ueber));
            if (h.uberschrift.isEmpty() && vorher)
                h.uberschrift = vorher->uberschrift;
            h.kuerzel = ohnetabulator(d.gettxt(s.kurz));
            if (h.kuerzel.isEmpty() && vorher)
                h.kuerzel = vorher->kuerzel;
            for (int j = 1; j <= h.anzahl && j <= int(s.texte.size()); ++j)
                h.beschreibung[j] = ohnetabulator(d.gettxt(s.texte[size_t(j - 1)]));
        }
        bool weiter = true;
        for (int f = 1; f <= anzahl_homo; ++f) {
            r_homogen& h = homogen[f];
            const Spalte& s = spalten[f];
            if (knopf == s.anzahl) {
                int n = h.anzahl;
                zahleingabe(nullptr, h.uberschrift, QStringLiteral("Anzahl"), 0, kHomogenklassenjesatzMax, 0, 3, n);
                // The old count is needed after the resize to tell the new classes. Going from 3
                // to 5, classes 4 and 5 get the abbreviation as description and a fresh GUID;
                // going from 5 to 3 drops the last two.
                const int alt = h.anzahl;
                h.klassengroesse(n);
                for (int j = alt + 1; j <= n; ++j) {
                    h.beschreibung[j] = h.kuerzel;
                    h.guid_besch[j] = neueguid();
                }
                h.anzahl = n;
            } else if (knopf == s.farbe1) {
                farbdialog2(h.r0, h.g0, h.b0, QString(), 0);
            } else if (knopf == s.farbe2) {
                farbdialog2(h.r1, h.g1, h.b1, QString(), 0);
            }
        }
        if (knopf == laden) {
            if (loadhomo(false)) {
                // The class numbers are saved at the first successful load alone. After it they
                // are cleared, and a second record would restore zeros over the real values on
                // cancel.
                if (!geladen)
                    for (int i = 1; i <= kProfileMax; ++i)
                        if (bohrprofile[i] && bohrprofile[i]->schicht)
                            for (int j = 1; j <= bohrprofile[i]->schct; ++j)
                                klassenvorher.emplace_back(&bohrprofile[i]->lage(j),
                                                           bohrprofile[i]->lage(j).homoklassennr);
                // The stored numbers referred to the replaced sets and would point to unrelated
                // classes in the loaded ones.
                klassenloeschen();
                geladen = true;
            }
        } else if (knopf == speichern) {
            // Writes the definitions with the entries of this round, even if the dialog is
            // cancelled afterwards.
            savehomo();
        } else if (knopf == ok) {
            weiter = false;
        }
        if (weiter)
            continue;
        const int alt = int(tmphomogen.size()) - 1;
        if (istgleich(anzahl_homo, alt, homogen, tmphomogen, true))
            return true;
        if (!istgleich(anzahl_homo, alt, homogen, tmphomogen, false) && anzahl_homo == alt) {
            for (int f = 1; f <= anzahl_homo; ++f) {
                r_homogen& h = homogen[f];
                const r_homogen& v = tmphomogen[f];
                if (h.uberschrift != v.uberschrift)
                    h.guid = neueguid();
                // A class with a changed description counts as a different class and gets a new
                // GUID; unchanged ones keep theirs. Just the classes present in both versions are
                // compared, since those added by the count button received a GUID when they were
                // created.
                for (int j = 1; j <= std::min(h.anzahl, v.anzahl); ++j)
                    if (h.beschreibung.value(j) != v.beschreibung.value(j))
                        h.guid_besch[j] = neueguid();
            }
        }
        geaendert();
        return true;
    }
}

// Serves a single layer and, with schicht null, a whole group. It does not write to any layer: the
// callers apply wahl, which is left empty on cancel.
thomogenber::Zuordnungsende thomogenber::zuordnungsdialog(const QString& titel, const lag* schicht,
                                                          std::vector<Zuordnung>& wahl)
{
    wahl.clear();
    if (!mydiajobu)
        return Zuordnungsende::Abbruch;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, titel);
    // Sets not in use get no column, so column and set number differ and f has to be remembered.
    // With sets 1 and 4 in use, set 4 stands in the second column at x = 200.
    struct Spalte {
        int f = 0, verwenden = 0, liste = 0;
    };
    std::vector<Spalte> spalten;
    for (int f = 1; f <= anzahl_homo; ++f) {
        const r_homogen& h = homogen[f];
        if (h.aktiv != 5)
            continue;
        const int x = 200 * int(spalten.size());
        d.add(x, 0, h.uberschrift, 1, 1);
        d.add(x, 20, h.kuerzel, 1, 1);
        Spalte sp;
        sp.f = f;
        const qint32 vorhanden = schicht ? schicht->homoklassennr[f] : 0;
        sp.verwenden = d.add(x, 48, QStringLiteral("verwenden"), d.setze56(!schicht || vorhanden != 0));
        QString eintraege;
        for (int j = 1; j <= h.anzahl; ++j)
            eintraege += QString::number(j) + QStringLiteral(") ") + h.beschreibung.value(j) + QLatin1Char('|');
        // A layer without a class in this set is offered class 1. The clamp in the next line
        // covers a set that was made smaller: class 7 of a set with 5 classes selects entry 5. Its
        // upper bound is at least 1, because std::clamp needs ordered bounds even for a set
        // without classes.
        const int vorwahl = schicht ? (vorhanden != 0 ? vorhanden : 1) : comboid[size_t(f)];
        sp.liste = d.addcombo(x, 80, eintraege, 150, 200, std::clamp(vorwahl, 1, std::max(1, int(h.anzahl))), 1);
        if (schicht)
            d.setzeswapaktiv(sp.liste, sp.verwenden, vorhanden != 0);
        spalten.push_back(sp);
    }
    const int y = spalten.empty() ? 36 : 116;
    d.add(0, y, QStringLiteral("&OK      "), 8);
    const int loesch = d.add(150, y, QStringLiteral("&löschen "), 9);
    const int abbruch = d.add(300, y, QStringLiteral("&Abbruch "), 7);
    const int knopf = d.doit();
    if (knopf == abbruch || knopf == 1 || knopf < 0)
        return Zuordnungsende::Abbruch;
    // Reached for OK and for "löschen" alike, so both remember the chosen classes in comboid;
    // cancel leaves it unchanged.
    for (const Spalte& sp : spalten) {
        // A set without classes has nothing to choose: its layers get none.
        const int klasse = homogen[sp.f].anzahl > 0 ? std::max(1, d.getcombo(sp.liste)) : 0;
        // comboid holds a list position and stays at least 1, even where the class handed out is
        // 0.
        comboid[size_t(sp.f)] = std::max(1, klasse);
        wahl.push_back({sp.f, klasse, d.getbool(sp.verwenden)});
    }
    return knopf == loesch ? Zuordnungsende::Loeschen : Zuordnungsende::Ok;
}

// Leaves the layers to the caller. Sets 1 and 4 ticked with classes 3 and 2 give "1 TAB 3 TAB 4
// TAB 2 TAB"; unticked sets are left out. The text is filled in the same way for "löschen", so
// loeschen must be tested before it is applied as an assignment.
bool thomogenber::gethomo(QString& s, bool& loeschen)
{
    s.clear();
    loeschen = false;
    std::vector<Zuordnung> wahl;
    const Zuordnungsende ende = zuordnungsdialog(QStringLiteral("\"Homogenbereiche\" zuordnen"), nullptr, wahl);
    if (ende == Zuordnungsende::Abbruch)
        return false;
    for (const Zuordnung& z : wahl)
        if (z.verwenden)
            s += QString::number(z.f) + QLatin1Char('\t') + QString::number(z.klasse) + QLatin1Char('\t');
    loeschen = ende == Zuordnungsende::Loeschen;
    return true;
}

bool thomogenber::gethomosolo(lag& a, int irks, int ischicht)
{
    // An invalid profile number just leaves the name out of the title.
    QString bez;
    if (irks >= 1 && irks <= anzbohrprofile && bohrprofile[irks])
        bez = bohrprofile[irks]->bez;
    const QString titel = QStringLiteral("\"Homogenbereiche\" ") + bez + QStringLiteral(" / Schicht-Nr.") +
                          QStringLiteral(" ") + QString::number(ischicht);
    std::vector<Zuordnung> wahl;
    const Zuordnungsende ende = zuordnungsdialog(titel, &a, wahl);
    if (ende == Zuordnungsende::Abbruch)
        return false;
    // A copy from before the writing, so that a change is reported when a number really differs
    // and not on every OK.
    const thomogenbereich vorher = a.homoklassennr;
    const int saetze = std::min<int>(anzahl_homo, kHomogensaetzeMax);
    // "löschen" clears the sets not in use as well. On OK these keep their class, because the
    // dialog has no column for them and wahl does not mention them.
    if (ende == Zuordnungsende::Loeschen) {
        for (int f = 1; f <= saetze; ++f)
            a.homoklassennr[f] = 0;
    } else {
        for (const Zuordnung& z : wahl)
            if (z.f <= saetze)
                a.homoklassennr[z.f] = z.verwenden ? z.klasse : 0;
    }
    for (int f = 1; f <= saetze; ++f)
        if (a.homoklassennr[f] != vorher[f]) {
            geaendert();
            break;
        }
    return true;
}

// Layers are searched from the top and the first hit counts, so a point exactly on a boundary
// belongs to the upper layer. Without a hit irks and ischicht keep their values.
bool homogenschichtsuchen(double x, double y, int& irks, int& ischicht)
{
    for (int i = 1; i <= anzbohrprofile; ++i) {
        if (!bohrprofile[i] || bohrprofile[i]->bohrung_brunnen != 0 || !bohrprofile[i]->schicht)
            continue;
        const rks& p = *bohrprofile[i];
        if (x < p.xpos || x > p.xpos + p.bohrbreite)
            continue;
        double h = 0;
        // A height text that is not a number counts as height 0, and the profile is still
        // searched.
        if (!liesrealzahl(p.hoehetext, h))
            h = 0;
        const double oben = h + p.hoeheversatz;
        for (int j = 1; j <= p.schct; ++j) {
            // tiefe is the depth of a layer's base below the top of the log, so the top of a layer
            // is the base of the one above. With the log top at 100 and depths 2 and 5, layer 2
            // reaches from 98 to 95 and y = 96 finds it.
            const double dach = oben - (j == 1 ? 0.0 : double(p.lage(j - 1).tiefe));
            const double sohle = oben - double(p.lage(j).tiefe);
            if (y <= dach && y >= sohle) {
                irks = i;
                ischicht = j;
                return true;
            }
        }
    }
    return false;
}
