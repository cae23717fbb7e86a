#include "app/einstellungen.h"

#include "app/einstellungsvorhalt.h"
#include "app/shell.h"
#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/wertebereich.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/smarty.h"
#include "graphics/quorstif.h"
#include "graphics/schraffur.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "profiles/profildaten.h"
#include "platform/folders.h"
#include "platform/window.h"
#include "sep/blockzeilen.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"

#include <array>
#include <type_traits>

QString einstellungsdateiname;
QString einstellungsdateimuster;

int windowsschriften = JA;
// Carried through the file unchanged as items 69 to 72, with no range check on reading. The same
// start values stand again in einstellungengrundwerte, so change both places together.
int reservewert1 = 5, reservewert2 = 2, reservewert3 = 2, reservewert4 = 1;
// Three limits go with four prices, here and in the second group below. einstellungsstartwerte
// repeats these numbers and must stay in step with them.
double bohrgrenze1 = 5.0, bohrgrenze2 = 10.0, bohrgrenze3 = 15.0;
double bohrpreis1 = 40.0, bohrpreis2 = 50.0, bohrpreis3 = 60.0, bohrpreis4 = 70.0;
int bohrvollemeter = NEIN;
double rammgrenze1 = 5.0, rammgrenze2 = 10.0, rammgrenze3 = 15.0;
double rammpreis1 = 30.0, rammpreis2 = 32.0, rammpreis3 = 34.0, rammpreis4 = 36.0;
int rammvollemeter = NEIN;


namespace
{

// The classes of the probing legend while the legend keeps none itself.
std::array<Lrsklasse, kLrsklassen + 1> g_lrsklassen;

// Fills the local table only; classes kept by an owner registered in g_lrs are not touched. Slot 0
// stays unused because the classes count from 1, so standard[0] goes to g_lrsklassen[1].
void lrsklassenstartwerte()
{
    const Lrsklasse standard[kLrsklassen] = {
        {3, 3, QStringLiteral("sehr locker"), 255, 0, 0},     {8, 5, QStringLiteral("locker"), 255, 96, 125},
        {15, 12, QStringLiteral("mitteldicht"), 235, 255, 0}, {25, 20, QStringLiteral("dicht"), 172, 255, 0},
        {300, 300, QStringLiteral("sehr dicht"), 0, 255, 0},
    };
    for (int k = 1; k <= kLrsklassen; ++k)
        g_lrsklassen[k] = standard[k - 1];
}

std::array<Einstellungsblockfunktionen, int(Einstellungsblock::Anzahl)> g_bloecke;
Lrsklassenfunktionen g_lrs;
Homogenlegendenfunktionen g_homogen;
// Called by koerperlesen once the text sizes up to item 67 are read, so that their user can take
// them over; may be empty.
std::function<void()> g_schriftgroessen;

// holen and setzen are tested separately, so an owner has to register both: with just one of them,
// reads and writes would go to different tables. k runs from 1 to kLrsklassen and is not checked.
Lrsklasse lrsklasse(int k) { return g_lrs.holen ? g_lrs.holen(k) : g_lrsklassen[k]; }
void setzelrsklasse(int k, const Lrsklasse& c)
{
    if (g_lrs.setzen)
        g_lrs.setzen(k, c);
    else
        g_lrsklassen[k] = c;
}

// Three decimal numbers with single blanks between them, such as "255 255 210", which is the form
// Leser::farbe takes apart again.
QString farbtext(rcolor_ext c) { return QStringLiteral("%1 %2 %3").arg(c.r).arg(c.g).arg(c.b); }

// Writing --------------------------------------------------------------------

class Schreiber
{
  public:
    // Keeps a reference only, so the writer has to outlive this object.
    explicit Schreiber(TextFileWriter& d) : d_(d) {}
    void ganz(qint32 v) { d_.writeLine(QString::number(v)); }
    void reell(double v) { d_.writeLine(fileRealText(v)); }
    void text(const QString& s) { d_.writeLine(s); }
    // A block takes as many lines as its writer emits; the reader registered for the same block
    // must consume exactly that many, or the items after it shift.
    void block(Einstellungsblock b)
    {
        if (const auto& f = g_bloecke[int(b)].schreiben)
            f(d_);
        else // a block whose owner is not built yet: kept lines or stand-in
            vorhaltblockschreiben(b, d_);
    }

  private:
    TextFileWriter& d_;
};

// Writes the items after the identifier line, which the caller has to write first. The numbers on
// the right count items, not lines, since a block may span several. Everything is written in the
// newest layout, so a new or moved item needs a new identifier and a version test in koerperlesen.
void koerperschreiben(TextFileWriter& datei)
{
    Schreiber s(datei);
    s.text(artbezeichnunghoehestandard);            // 1
    s.block(Einstellungsblock::Eigenefarben);       // 2
    s.block(Einstellungsblock::Stifte);             // 3
    s.block(Einstellungsblock::Septexte);           // 4
    s.block(Einstellungsblock::Bodenlegende);       // 5
    s.reell(txtabstd1standard);                     // 6
    s.reell(txtabstd2standard);                     // 7
    s.ganz(grundwasserabstichokausbau);             // 8
    s.ganz(laengeneinheit);                         // 9
    s.ganz(autosaveaktiv);                          // 10
    s.ganz(autosaveintervall);                      // 11
    s.ganz(zoomnachladenzuruecksetzen);             // 12
    // Without a sep object the line is still written, with the same values that zweitevorgaben
    // sets, because a missing line would shift the items after it.
    s.ganz(sep ? sep->hauptbodenmitundtrennen : 0); // 13
    s.ganz(sep ? sep->altecodenummernvergabe : 5);  // 14
    // Gives a line such as "5 # 6 # 5 # ". item15 splits it at '#' and trims the fields; the
    // closing '#' only adds a fourth, blank field that is ignored.
    s.text(QStringLiteral("%1 # %2 # %3 # ")        // 15
               .arg(lagerungsdichtedin)
               .arg(lockerelagerunghohlkreis)
               .arg(bodenfarbenhauptbodenarten));
    s.ganz(grundwasserbeirammsondierungen);                                      // 16
    s.ganz(mittiefestandard);                                                    // 17
    // A reserved line; koerperlesen reads and drops it, but it must stay to keep the count.
    s.ganz(-1);                                                                  // 18
    s.block(Einstellungsblock::Drucksondierung);                                 // 19
    s.block(Einstellungsblock::Symbolleiste);                                    // 20
    s.block(Einstellungsblock::Schrift0);                                        // 21
    s.block(Einstellungsblock::Sepoptionen);                                     // 22
    s.reell(stifttabelle[1].penwidth);                                           // 23
    s.text(farbtext({stifttabelle[1].r, stifttabelle[1].g, stifttabelle[1].b})); // 24
    s.ganz(rammsondierungfarbig);                                                // 25
    // Each class takes two lines: the first limit with colour and text, then the second limit
    // alone.
    for (int k = 1; k <= kLrsklassen; ++k) {                                     // 26..35
        const Lrsklasse c = lrsklasse(k);
        // The free text goes in last for two reasons: a "%1" inside it is not replaced by a later
        // arg, and the reader takes everything after the fourth number as the text, blanks
        // included.
        s.text(QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(c.lrsbis1)
                   .arg(c.lrsrot)
                   .arg(c.lrsgruen)
                   .arg(c.lrsblau)
                   .arg(c.lrstxtleg));
        s.ganz(c.lrsbis2);
    }
    s.text(QString::number(kurztextnehmenstandard) + QStringLiteral(" # ") // 36
           + fileRealText(gwabstdvomprofilstandard) + QStringLiteral(" # "));
    s.ganz(bodengruppenehmenstandard); // 37
    s.ganz(artabshoeherksstandard);    // 38
    s.ganz(mehrzeiligstandard);        // 39
    s.ganz(maxanschlaegestandard);     // 40
    s.ganz(texteengstandard);          // 41
    s.ganz(profilnachrechtsstandard);  // 42
    s.ganz(tiefelinksstandard);        // 43
    s.ganz(mitsepstandard);            // 44
    for (double v : {bohrgrenze1, bohrgrenze2, bohrgrenze3, bohrpreis1, bohrpreis2, bohrpreis3, bohrpreis4})
        s.reell(v);         // 45..51
    s.ganz(bohrvollemeter); // 52
    for (double v : {rammgrenze1, rammgrenze2, rammgrenze3, rammpreis1, rammpreis2, rammpreis3, rammpreis4})
        s.reell(v);         // 53..59
    s.ganz(rammvollemeter); // 60
    for (double v : {schriftgroessebezeichnung, schriftgroessehoehen, schriftgroessetexta1,
                     schriftgroessetexta2, schriftgroesseverfuellung, schriftgroessetiefen})
        s.reell(v);                                                   // 61..66
    // The tab tells item67 that the line holds two sizes; without a tab it would take the whole
    // line as the first size.
    s.text(fileRealText(schriftgroessetextelinks) + QLatin1Char('\t') // 67
           + fileRealText(schriftgroessehomogenbereiche) + QLatin1Char('\t'));
    s.ganz(stiftbreitenstufe); // 68
    for (int v : {reservewert1, reservewert2, reservewert3, reservewert4})
        s.ganz(v);                                                  // 69..72
    s.ganz(fuellungsgrad);                                          // 73
    s.ganz(gelaendeliniedarstellen);                                // 74
    s.reell(gelaendelinielinks);                                    // 75
    s.reell(gelaendelinierechts);                                   // 76
    s.ganz(windowsschriften);                                       // 77
    s.ganz(grundwasserhoehenangabe);                                // 78
    s.ganz(bildschirmsignaturen);                                   // 79
    s.ganz(farbfuellungprofile);                                    // 80
    // The tab is written even when no owner supplies text, giving for example "6" and a tab.
    // item81 hands the whole line to the owner's load, including this first field.
    s.text(QString::number(hintergrundfarbeein) + QLatin1Char('\t') // 81
           + (g_homogen.save ? g_homogen.save() : QString()));
    s.text(farbtext(hintergrundfarbe));                  // 82
    // Five fields in one line, such as "0 0 255", then the width and the switch. The width is
    // narrowed to float here as it is on reading, so a value read from a file is written again as
    // the same number.
    s.text(farbtext(grundwasserfarbe) + QLatin1Char(' ') // 83
           + fileRealText(float(grundwasserstiftbreite)) + QLatin1Char(' ') +
           QString::number(grundwasserfarbig));
    s.block(Einstellungsblock::Bodkonlegende);    // 84
    s.block(Einstellungsblock::Lrslegende);       // 85
    s.block(Einstellungsblock::Cptlegende);       // 86
    s.block(Einstellungsblock::Rflegende);        // 87
    s.block(Einstellungsblock::Bodenindex);       // 88
    s.block(Einstellungsblock::Allgemeinlegende); // 89
    s.block(Einstellungsblock::Messlatte1);       // 90
    s.block(Einstellungsblock::Messlatte2);       // 91
    s.block(Einstellungsblock::Schraffur);        // 92
    s.block(Einstellungsblock::Textlegende);      // 93
}

// Reading --------------------------------------------------------------------

/// Reads the items' lines. The first line that does not hold what its item
/// needs marks the file's error; every later read then fails and leaves
/// its value alone, so the values read up to there stay in force.
class Leser
{
  public:
    // hinweise may be null, in which case values are still replaced by their defaults but no notes
    // are kept. Both the reader and the list have to outlive this object.
    Leser(TextFileReader& d, QStringList* hinweise) : d_(d), hinweise_(hinweise) {}
    bool ok() const { return !d_.hasError(); }
    TextFileReader& datei() { return d_; }

    // The gate for the line reads of this class: after an error no further line is consumed and s
    // keeps its old content.
    bool text(QString& s)
    {
        if (!ok())
            return false;
        return d_.readLine(s);
    }
    /// The first number of the line; the rest of the line is skipped.
    bool ganz(qint32& v) { return zahl(v); }
    /// As ganz for a value that must lie in lo..hi: a value outside marks
    /// the file's error and leaves v alone.
    bool ganz(qint32& v, qint32 lo, qint32 hi)
    {
        // Read into a local first, so that v changes only after both the number and its range have
        // been accepted.
        qint32 w = 0;
        if (!ganz(w))
            return false;
        if (w < lo || w > hi) {
            d_.setError(QStringLiteral("Wert außerhalb %1..%2: %3").arg(lo).arg(hi).arg(w));
            return false;
        }
        v = w;
        return true;
    }
    /// As ganz for a value that should lie in lo..hi (a switch: 5..6): a
    /// value outside gives `vorgabe` and a note naming the line; the read
    /// goes on. A negative value, which older files write for "not set",
    /// gives `vorgabe` without a note where `negativstill` says so.
    bool bereich(qint32& v, qint32 lo, qint32 hi, qint32 vorgabe, const char* name, bool negativstill)
    {
        qint32 w = 0;
        if (!ganz(w))
            return false;
        // Unlike the two-limit form of ganz, this returns true for a value out of range as well;
        // false means that the line could not be read as a number.
        v = pruefen(w, lo, hi, vorgabe, name, negativstill);
        return true;
    }
    /// A switch (5 or 6) read as bereich.
    bool schalter(qint32& v, qint32 vorgabe, const char* name, bool negativstill = false)
    {
        // JA is the lower limit and NEIN the upper one, 5 and 6. A line holding 7 thus gives
        // vorgabe and a note, while -1 gives vorgabe silently if negativstill is set.
        return bereich(v, JA, NEIN, vorgabe, name, negativstill);
    }
    /// The check of bereich for a value read otherwise.
    qint32 pruefen(qint32 w, qint32 lo, qint32 hi, qint32 vorgabe, const char* name, bool negativstill)
    {
        // Both limits count as inside. The note takes the line number from the reader, so call
        // this before the next line is read.
        if (w >= lo && w <= hi)
            return w;
        if (hinweise_ && !(negativstill && w < 0))
            hinweise_->push_back(QStringLiteral("Zeile %1: ").arg(d_.lineNumber()) +
                                 bereichshinweis(w, name, lo, hi, vorgabe));
        return vorgabe;
    }
    /// While it lives, the notes of the block readers on values outside
    /// their range go to this read's notes, with the line.
    Bereichshinweise hinweisempfaenger()
    {
        // The callback captures this object, so the returned receiver must not outlive the Leser.
        // Once the file has an error, further notes are dropped, as the error itself is reported.
        return Bereichshinweise([this](const QString& h) {
            if (hinweise_ && ok())
                hinweise_->push_back(QStringLiteral("Zeile %1: ").arg(d_.lineNumber()) + h);
        });
    }
    bool reell(double& v) { return zahl(v); }
    // Narrows the number to float and widens it again, so that the double holds exactly what a
    // float can: 0.2 comes back as about 0.200000003.
    bool einzel(double& v)
    {
        double d = 0;
        if (!reell(d))
            return false;
        v = double(float(d));
        return true;
    }
    /// The next number of a line from position pos on.
    bool ganzab(const QString& s, int& pos, qint32& v) { return zahlab(s, pos, v); }
    bool reellab(const QString& s, int& pos, double& v) { return zahlab(s, pos, v); }
    // Keeps the low eight bits instead of refusing larger numbers: 300 becomes 44 and -1 becomes
    // 255, without note or error. Only a field that is not a whole number fails.
    bool byteab(const QString& s, int& pos, quint8& v)
    {
        qint32 w = 0;
        if (!ganzab(s, pos, w))
            return false;
        v = quint8(w & 0xFF);
        return true;
    }
    // The colour is collected in n and copied at the end, so a line with a bad second or third
    // field cannot leave c half changed.
    bool farbe(rcolor_ext& c)
    {
        QString s;
        if (!text(s))
            return false;
        int pos = 0;
        rcolor_ext n;
        if (!byteab(s, pos, n.r) || !byteab(s, pos, n.g) || !byteab(s, pos, n.b))
            return false;
        c = n;
        return true;
    }
    void block(Einstellungsblock b, int version)
    {
        if (!ok())
            return;
        if (const auto& f = g_bloecke[int(b)].lesen) {
            // Has to live during the call below, since it collects the notes of the block's
            // reader; it ends with this scope.
            const Bereichshinweise hinweise = hinweisempfaenger();
            f(d_, version);
        }
        else // stepped over by its layout, so that later items stay in step
            vorhaltblocklesen(b, d_, version);
    }

  private:
    // The two overloads let the templates below choose the parser by the type of the value, whole
    // number or real.
    static bool zahllesen(const QString& t, qint32& v) { return parseFileInt(t, v); }
    static bool zahllesen(const QString& t, double& v) { return parseFileReal(t, v); }

    /// A whole number or a real as the first field of the next line.
    template <typename Zahl> bool zahl(Zahl& v)
    {
        QString s;
        if (!text(s))
            return false;
        int pos = 0;
        return zahlab(s, pos, v);
    }
    /// A whole number or a real from position pos on; v is left alone when
    /// the field is not one.
    template <typename Zahl> bool zahlab(const QString& s, int& pos, Zahl& v)
    {
        Zahl w = 0;
        const QString t = token(s, pos);
        if (!zahllesen(t, w))
            return fehler(std::is_integral_v<Zahl> ? ganzezahlerwartet(t) : zahlerwartet(t));
        v = w;
        return true;
    }

    // Skips blanks and tabs, then takes everything up to the next one. For " 255 0" and pos 0 it
    // returns "255" and leaves pos at 4, on the blank; at the end of the line it returns an empty
    // string.
    static QString token(const QString& s, int& pos)
    {
        while (pos < s.size() && (s[pos] == QLatin1Char(' ') || s[pos] == QLatin1Char('\t')))
            ++pos;
        const int anfang = pos;
        while (pos < s.size() && s[pos] != QLatin1Char(' ') && s[pos] != QLatin1Char('\t'))
            ++pos;
        return s.mid(anfang, pos - anfang);
    }
    // Returns false so that a caller can set the error and give up in one statement.
    bool fehler(const QString& grund)
    {
        d_.setError(grund);
        return false;
    }

    TextFileReader& d_;
    QStringList* hinweise_; ///< notes on values taken as their defaults (may be null)
};

/// The three lines of the toolbar block or of a font block; false when the
/// file ends first.
bool dreizeilenlesen(TextFileReader& d, QStringList& zeilen)
{
    for (int i = 0; i < 3; ++i) {
        QString z;
        if (!d.readLine(z))
            return false;
        zeilen << z;
    }
    return true;
}

/// A field that must be a whole number: true and its value, else false.
bool ganzzahlfeld(const QString& feld, qint32& v) { return parseFileInt(feld.trimmed(), v); }

// Set before the first line is read, for files whose version or line form lacks these items. A
// file with the item replaces the value later.
void erstevorgaben()
{
    bodenfarbenhauptbodenarten = NEIN;
    lockerelagerunghohlkreis = NEIN;
    laengeneinheit = 0;
    grundwasserbeirammsondierungen = NEIN;
}

// Set after the first blocks and only if these were read without error. Files below version 3 lack
// the section that follows in koerperlesen and keep these values.
void zweitevorgaben()
{
    mittiefestandard = JA;
    grundwasserabstichokausbau = NEIN;
    if (sep) {
        sep->hauptbodenmitundtrennen = 0;
        sep->altecodenummernvergabe = JA;
    }
}

void item15(Leser& l, const QString& s)
{
    // With '#' the line holds up to three fields: "5 # 6 # 5 # " gives 5, 6 and 5. Without it the
    // whole line is the first value, and the other two keep what they had.
    if (s.contains(QLatin1Char('#'))) {
        const QStringList f = s.split(QLatin1Char('#'));
        qint32 v = 0;
        lagerungsdichtedin = ganzzahlfeld(f.value(0), v) ? v : 0;
        lockerelagerunghohlkreis =
            ganzzahlfeld(f.value(1), v) ? l.pruefen(v, JA, NEIN, NEIN, "lockerelagerunghohlkreis", false) : 0;
        // A missing or unreadable third field keeps the NEIN from erstevorgaben, whereas a number
        // outside the range gives JA and a note.
        if (f.size() > 2 && ganzzahlfeld(f[2], v))
            bodenfarbenhauptbodenarten = l.pruefen(v, JA, NEIN, JA, "bodenfarbenhauptbodenarten", false);
    } else {
        qint32 v = 0;
        lagerungsdichtedin = ganzzahlfeld(s, v) ? v : 0;
    }
    if (lagerungsdichtedin != 0) // 0 stands for a field that is not a number
        lagerungsdichtedin = l.pruefen(lagerungsdichtedin, JA, NEIN, NEIN, "lagerungsdichtedin", true);
}

// A line with '#' holds the switch and the distance; one without it holds the switch alone and
// leaves the distance as it was. A switch that is not a number becomes 0, one out of range becomes
// NEIN with a note.
void item36(Leser& l, const QString& s)
{
    qint32 v = 0;
    if (s.contains(QLatin1Char('#'))) {
        const QStringList f = s.split(QLatin1Char('#'));
        kurztextnehmenstandard =
            ganzzahlfeld(f.value(0), v) ? l.pruefen(v, JA, NEIN, NEIN, "kurztextnehmenstandard", false) : 0;
        double r = 0;
        gwabstdvomprofilstandard = parseFileReal(f.value(1).trimmed(), r) ? r : 0.0;
    } else {
        kurztextnehmenstandard =
            ganzzahlfeld(s, v) ? l.pruefen(v, JA, NEIN, NEIN, "kurztextnehmenstandard", false) : 0;
    }
}

void item67(const QString& s)
{
    double r = 0;
    // In the two-field form an unreadable field leaves its size alone. In the single form it sets
    // the size to 0.
    if (s.contains(QLatin1Char('\t'))) {
        const QStringList f = s.split(QLatin1Char('\t'));
        if (parseFileReal(f.value(0).trimmed(), r))
            schriftgroessetextelinks = r;
        if (parseFileReal(f.value(1).trimmed(), r))
            schriftgroessehomogenbereiche = r;
    } else {
        schriftgroessetextelinks = parseFileReal(s.trimmed(), r) ? r : 0.0;
    }
}

void item81(Leser& l, const QString& s)
{
    qint32 v = 0;
    if (s.contains(QLatin1Char('\t'))) {
        if (ganzzahlfeld(s.section(QLatin1Char('\t'), 0, 0), v))
            hintergrundfarbeein = l.pruefen(v, JA, NEIN, NEIN, "hintergrundfarbeein", false);
        // The owner gets the complete line, not just the part after the tab, matching how
        // koerperschreiben builds it. The receiver passes the owner's range notes on with their
        // line number.
        if (g_homogen.load) {
            const Bereichshinweise hinweise = l.hinweisempfaenger();
            g_homogen.load(s);
        }
    } else {
        hintergrundfarbeein = ganzzahlfeld(s, v) ? l.pruefen(v, JA, NEIN, NEIN, "hintergrundfarbeein", false) : 0;
    }
}

// Each class is stored as soon as its lines are complete. If class 3 is damaged, classes 1 and 2
// already have their new values, class 3 and the later ones keep the old ones.
void lrsklassenlesen(Leser& l, int version)
{
    for (int k = 1; k <= kLrsklassen; ++k) {
        QString s;
        if (!l.text(s))
            return;
        Lrsklasse c = lrsklasse(k);
        int pos = 0;
        if (!l.ganzab(s, pos, c.lrsbis1) || !l.byteab(s, pos, c.lrsrot) || !l.byteab(s, pos, c.lrsgruen) ||
            !l.byteab(s, pos, c.lrsblau))
            return;
        // For "8 255 96 125 locker" pos stands behind 125, so the rest of the line becomes the
        // text.
        c.lrstxtleg = trimleer(s.mid(pos));
        if (version >= 7) {
            if (!l.ganz(c.lrsbis2))
                return;
        } else {
            // Files below version 7 hold one limit per class, which then serves as both.
            c.lrsbis2 = c.lrsbis1;
        }
        setzelrsklasse(k, c);
    }
}

// Reads the items in the order koerperschreiben writes them, with the version tests leaving out
// what older files lack. Calls without a check of their own are fine, because after the first
// error every Leser read does nothing. Only code that works on values already read has to ask ok()
// or the call's result.
void koerperlesen(Leser& l, int version)
{
    QString s;
    qint32 v = 0;
    double r = 0;
    erstevorgaben();
    // The version is the place in einstellungskennungen, not the number in the text: "Einst QUOR
    // 9" is version 10, the first with this item.
    if (version >= 10 && l.text(s))
        artbezeichnunghoehestandard = s;
    if (version >= 4)
        l.block(Einstellungsblock::Eigenefarben, version);
    if (version >= 8)
        l.block(Einstellungsblock::Stifte, version);
    if (version >= 5)
        l.block(Einstellungsblock::Septexte, version);
    if (version >= 6)
        l.block(Einstellungsblock::Bodenlegende, version);
    if (version >= 11) {
        l.reell(txtabstd1standard);
        l.reell(txtabstd2standard);
    }
    // Stops here so that zweitevorgaben does not overwrite values in force after a damaged
    // beginning.
    if (!l.ok())
        return;
    zweitevorgaben();
    if (version >= 3) {
        l.schalter(grundwasserabstichokausbau, NEIN, "grundwasserabstichokausbau", true);
        l.bereich(laengeneinheit, 0, 3, 0, "laengeneinheit", true);
        // Autosave and zoom live in the per-user number store: their lines
        // are passed over; only broken values in memory are repaired.
        l.text(s);
        l.text(s);
        l.text(s);
        // Only negative values are replaced; whatever else is in memory stays, and the file's
        // three lines have no influence.
        if (autosaveaktiv < 0)
            autosaveaktiv = NEIN;
        if (autosaveintervall < 0)
            autosaveintervall = 300;
        if (zoomnachladenzuruecksetzen < 0)
            zoomnachladenzuruecksetzen = JA;
        // The read stands before the test of sep on purpose: with the operands swapped, a missing
        // sep would leave the line unread and shift the later items. The next condition relies on
        // the same order.
        if (l.ganz(v) && sep)
            sep->hauptbodenmitundtrennen = v < 0 ? 0 : v;
        if (l.schalter(v, JA, "altecodenummernvergabe", true) && sep)
            sep->altecodenummernvergabe = v;
        if (l.text(s))
            item15(l, s);
        if (version >= 7)
            l.schalter(grundwasserbeirammsondierungen, NEIN, "grundwasserbeirammsondierungen");
        l.schalter(mittiefestandard, JA, "mittiefestandard", true);
        l.text(s); // the reserved "-1"
    }
    // From here on the items are read for every version, apart from the second class limits and
    // the text legend at the very end.
    l.block(Einstellungsblock::Drucksondierung, version);
    l.block(Einstellungsblock::Symbolleiste, version);
    l.block(Einstellungsblock::Schrift0, version);
    l.block(Einstellungsblock::Sepoptionen, version);
    if (l.einzel(r))
        stifttabelle[1].penwidth = float(r);
    rcolor_ext c;
    if (l.farbe(c)) {
        stifttabelle[1].r = c.r;
        stifttabelle[1].g = c.g;
        stifttabelle[1].b = c.b;
    }
    l.schalter(rammsondierungfarbig, NEIN, "rammsondierungfarbig");
    lrsklassenlesen(l, version);
    if (l.text(s))
        item36(l, s);
    l.schalter(bodengruppenehmenstandard, NEIN, "bodengruppenehmenstandard");
    l.bereich(artabshoeherksstandard, 0, 2, 0, "artabshoeherksstandard", false);
    // A value outside 0..255 gives 102, the same as in einstellungsstartwerte; the next two items
    // work alike with 50 and 6.
    l.bereich(mehrzeiligstandard, 0, 255, 102, "mehrzeiligstandard", false);
    l.bereich(maxanschlaegestandard, 0, 255, 50, "maxanschlaegestandard", false);
    l.bereich(texteengstandard, 0, 255, 6, "texteengstandard", false);
    l.schalter(profilnachrechtsstandard, JA, "profilnachrechtsstandard");
    l.schalter(tiefelinksstandard, NEIN, "tiefelinksstandard");
    l.schalter(mitsepstandard, JA, "mitsepstandard");
    // The list holds pointers so that each value is read in place, in the order of items 45 to 51.
    // A failed read leaves its value and the later ones unchanged.
    for (double* z :
         {&bohrgrenze1, &bohrgrenze2, &bohrgrenze3, &bohrpreis1, &bohrpreis2, &bohrpreis3, &bohrpreis4})
        l.reell(*z);
    l.schalter(bohrvollemeter, NEIN, "bohrvollemeter");
    for (double* z :
         {&rammgrenze1, &rammgrenze2, &rammgrenze3, &rammpreis1, &rammpreis2, &rammpreis3, &rammpreis4})
        l.reell(*z);
    l.schalter(rammvollemeter, NEIN, "rammvollemeter");
    for (double* z : {&schriftgroessebezeichnung, &schriftgroessehoehen, &schriftgroessetexta1,
                      &schriftgroessetexta2, &schriftgroesseverfuellung, &schriftgroessetiefen})
        l.reell(*z);
    if (l.text(s))
        item67(s);
    // The callback below must not run on a set of sizes that broke off partway.
    if (!l.ok())
        return;
    if (g_schriftgroessen)
        g_schriftgroessen();
    l.ganz(stiftbreitenstufe);
    for (int* z : {&reservewert1, &reservewert2, &reservewert3, &reservewert4})
        l.ganz(*z);
    // Here a value outside 0..4 marks the file as damaged and ends the reading, while the bereich
    // items around it fall back to a default and go on.
    l.ganz(fuellungsgrad, 0, 4);
    l.schalter(gelaendeliniedarstellen, NEIN, "gelaendeliniedarstellen");
    l.reell(gelaendelinielinks);
    l.reell(gelaendelinierechts);
    // The line has to hold a whole number, but its value is dropped.
    if (l.ganz(v))
        windowsschriften = JA; // text is always drawn with system fonts after a settings file
    // Values outside 0..2 become 0 without a note, so both -1 and 3 give 0.
    if (l.ganz(v))
        grundwasserhoehenangabe = (v < 0 || v > 2) ? 0 : v;
    l.text(s); // the screen signatures live in the number store
    l.schalter(farbfuellungprofile, JA, "farbfuellungprofile");
    if (l.text(s))
        item81(l, s);
    l.farbe(hintergrundfarbe);
    if (l.text(s)) {
        int pos = 0;
        rcolor_ext g;
        double breite = 0;
        qint32 farbig = 0;
        // Colour, width and switch are taken one after the other, so a damaged width still leaves
        // the new colour in force. The error then stops the blocks that follow.
        if (l.byteab(s, pos, g.r) && l.byteab(s, pos, g.g) && l.byteab(s, pos, g.b)) {
            grundwasserfarbe = g;
            if (l.reellab(s, pos, breite)) {
                grundwasserstiftbreite = double(float(breite));
                if (l.ganzab(s, pos, farbig))
                    grundwasserfarbig = l.pruefen(farbig, JA, NEIN, NEIN, "grundwasserfarbig", false);
            }
        }
    }
    l.block(Einstellungsblock::Bodkonlegende, version);
    l.block(Einstellungsblock::Lrslegende, version);
    l.block(Einstellungsblock::Cptlegende, version);
    l.block(Einstellungsblock::Rflegende, version);
    l.block(Einstellungsblock::Bodenindex, version);
    l.block(Einstellungsblock::Allgemeinlegende, version);
    l.block(Einstellungsblock::Messlatte1, version);
    l.block(Einstellungsblock::Messlatte2, version);
    l.block(Einstellungsblock::Schraffur, version);
    // Version 1, the identifier "Quoreinstellungen V 5.10", ends before this block.
    if (version >= 2)
        l.block(Einstellungsblock::Textlegende, version);
}

} // namespace

// The position in this list defines the version number, so new identifiers may only be added at
// the end. The list is built on the first call and lives as long as the program.
const QStringList& einstellungskennungen()
{
    static const QStringList k = [] {
        QStringList l{QStringLiteral("Quoreinstellungen V 5.10")};
        for (int n = 1; n <= 12; ++n)
            l << QStringLiteral("Einst QUOR %1").arg(n);
        return l;
    }();
    return k;
}

int einstellungsversion(const QString& ersteZeile)
{
    // The whole line has to match exactly. "Quoreinstellungen V 5.10" gives 1, "Einst QUOR 1"
    // gives 2 and "Einst QUOR 12" gives 13; anything else gives 0, which the callers treat as an
    // unsuitable file.
    const int i = einstellungskennungen().indexOf(ersteZeile);
    return i < 0 ? 0 : i + 1;
}

// Replaces an earlier entry for the block. The index is not checked, so Anzahl itself must not be
// passed.
void einstellungsblockeintragen(Einstellungsblock block, Einstellungsblockfunktionen funktionen)
{
    g_bloecke[int(block)] = std::move(funktionen);
}

// The reference points into the registry: a later registration for the block or
// einstellungsregisterleeren changes what it shows.
const Einstellungsblockfunktionen& einstellungsblockfunktionen(Einstellungsblock block)
{
    return g_bloecke[int(block)];
}

void einstellungslrsklasseneintragen(Lrsklassenfunktionen funktionen) { g_lrs = std::move(funktionen); }

void einstellungshomogenlegendeeintragen(Homogenlegendenfunktionen funktionen)
{
    g_homogen = std::move(funktionen);
}

void einstellungsschriftgroesseneintragen(std::function<void()> uebernehmen)
{
    g_schriftgroessen = std::move(uebernehmen);
}

void einstellungsbloeckestandard()
{
    einstellungsblockeintragen(Einstellungsblock::Stifte,
                               {[](TextFileWriter& d) {
                                    // Writes exactly kNamedPenCount lines: a pen that does not
                                    // exist gets the line of a default one, because the reader
                                    // counts on that number.
                                    for (int i = 1; i <= kNamedPenCount; ++i)
                                        d.writeLine(stifte[i] ? stifte[i]->save()
                                                              : tquorstift(QString()).save());
                                },
                                [](TextFileReader& d, int) {
                                    for (int i = 1; i <= kNamedPenCount && !d.hasError(); ++i) {
                                        QString s;
                                        if (!d.readLine(s))
                                            return;
                                        // The line is tried on a throw-away pen first. A bad line
                                        // is thus found even where stifte[i] is null, and it never
                                        // reaches a real pen.
                                        tquorstift probe{QString()};
                                        if (!probe.load(s)) {
                                            d.setError(QStringLiteral("Ungültige Stiftzeile"));
                                            return;
                                        }
                                        // For a missing pen the line is checked and consumed, but
                                        // its content is dropped.
                                        if (stifte[i])
                                            stifte[i]->load(s);
                                    }
                                }});
    einstellungsblockeintragen(Einstellungsblock::Symbolleiste,
                               {[](TextFileWriter& d) {
                                    QStringList zeilen;
                                    if (smarty)
                                        smarty->write(zeilen);
                                    else // the toolbar's lines at their start-up values
                                        zeilen << tsmarty::kKennung << QString::number(tsmarty::FORM_LEISTE)
                                               << QStringLiteral("3");
                                    for (const QString& z : zeilen)
                                        d.writeLine(z);
                                },
                                [](TextFileReader& d, int) {
                                    QStringList zeilen;
                                    // The three lines are consumed even without a toolbar, so that
                                    // the next item starts at the right line.
                                    if (!dreizeilenlesen(d, zeilen))
                                        return;
                                    qsizetype pos = 0;
                                    if (smarty)
                                        smarty->read(zeilen, pos);
                                }});
    einstellungsblockeintragen(Einstellungsblock::Schrift0,
                               {[](TextFileWriter& d) {
                                    for (const QString& z : schriftblock(0))
                                        d.writeLine(z);
                                },
                                [](TextFileReader& d, int) {
                                    QStringList zeilen;
                                    if (!dreizeilenlesen(d, zeilen))
                                        return;
                                    // The lines are interpreted only after all three are there; a
                                    // refused block marks the file's error and stops the items
                                    // after it.
                                    if (!lieseschriftzeilen(zeilen, 0))
                                        d.setError(QStringLiteral("Schriftblock fehlerhaft"));
                                }});
    // The named text sizes take the sizes just read.
    einstellungsschriftgroesseneintragen(benanntegroessenuebernehmen);
    einstellungsblockeintragen(Einstellungsblock::Schraffur,
                               {[](TextFileWriter& d) {
                                    for (const QString& z : schraffur.blockzeilen())
                                        d.writeLine(z);
                                },
                                [](TextFileReader& d, int) {
                                    // An error already set by the table's own reading is kept, as
                                    // its message is more precise than this general one.
                                    if (!schraffur.load(d) && !d.hasError())
                                        d.setError(QStringLiteral("Schraffurtabelle fehlerhaft"));
                                }});
    einstellungsblockeintragen(Einstellungsblock::Septexte,
                               {[](TextFileWriter& d) { QuorSepTexte.save(d); },
                                [](TextFileReader& d, int) { QuorSepTexte.load(d, false); }});
}

void einstellungsregisterleeren()
{
    for (auto& b : g_bloecke)
        b = {};
    g_lrs = {};
    g_homogen = {};
    g_schriftgroessen = nullptr;
}

// The parts are joined without a separator, so programmverzeichnis has to end with one, and it and
// programmname have to be set before this call.
void einstellungsdateinamensetzen()
{
    einstellungsdateiname = programmverzeichnis + programmname + QStringLiteral(".alg");
    einstellungsdateimuster = programmverzeichnis + QStringLiteral("*.alg");
}

// Returns an empty string on success, otherwise the error text. ohneplatz may be null and is
// filled only after a successful commit, so its content means nothing when an error comes back.
QString einstellungenschreiben(const QString& dateiname, QString* ohneplatz)
{
    TextFileWriter datei;
    if (!oeffnetextschreiben(datei, dateiname))
        return datei.errorString();
    // This identifier has to stand in einstellungskennungen and mean at least version 11, since
    // koerperschreiben also writes the items that the reader expects only from there on.
    datei.writeLine(kEinstellungskennung);
    koerperschreiben(datei);
    if (!datei.commit())
        return datei.errorString();
    if (ohneplatz)
        *ohneplatz = datei.unmappedText();
    return QString();
}

void einstellungenspeichern()
{
    if (!dateispeicherndialog(einstellungsdateimuster, einstellungsdateiname))
        return;
    QString ohneplatz;
    const QString fehler = einstellungenschreiben(einstellungsdateiname, &ohneplatz);
    // A failed write keeps the previous file; the user must know the
    // settings were not stored.
    if (!fehler.isEmpty())
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Fehler beim Schreiben der Datei|") + einstellungsdateiname +
                              QStringLiteral("|") + fehler + QStringLiteral("|"),
                          QStringLiteral("  OK    |"), 0, 1);
    else
        ohneplatzmelden(ohneplatz);
}

// Expects the identifier line to be consumed already and version to come from it. It returns no
// result: the caller has to ask datei.hasError(). hinweise may be null.
void einstellungenlesen(TextFileReader& datei, int version, QStringList* hinweise)
{
    Leser l(datei, hinweise);
    koerperlesen(l, version);
}

namespace
{

/// One box with the notes on values that were taken as their defaults.
void hinweisezeigen(const QStringList& hinweise)
{
    if (!hinweise.isEmpty())
        meldungsboxmitton(QStringLiteral("Hinweis"), hinweise.join(QLatin1Char('|')) + QLatin1Char('|'),
                          QStringLiteral("  OK    |"), 0, 1);
}

} // namespace

void einstellungenladen()
{
    // A missing or unsuitable file is no error at program start: the basic values are set without
    // a message. They cover only part of the settings; the rest keeps what it had before.
    if (!dateivorhanden(einstellungsdateiname)) {
        einstellungengrundwerte();
        return;
    }
    TextFileReader datei;
    QString kennung;
    // The order matters: a line can be read only after opening succeeded, and kennung is filled
    // only after that line was read.
    if (!oeffnetextlesen(datei, einstellungsdateiname, 1) || !datei.readLine(kennung) ||
        einstellungsversion(kennung) == 0) {
        einstellungengrundwerte();
        return;
    }
    QStringList hinweise;
    einstellungenlesen(datei, einstellungsversion(kennung), &hinweise);
    hinweisezeigen(hinweise);
    // The items before the damaged line are taken; the user learns once that
    // the rest keeps its values at start-up.
    if (datei.hasError())
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Einstellungsdatei nur teilweise gelesen:|") + datei.errorMessage() +
                              QStringLiteral("|Die übrigen Einstellungen behalten ihre Grundwerte.|"),
                          QStringLiteral("  OK    |"), 0, 1);
}

// Returns true only if the file was read to its end without error. Unlike einstellungenladen, it
// does not keep the first part of a damaged file.
bool einstellungenladendialog()
{
    if (!dateioeffnendialog(einstellungsdateimuster, einstellungsdateiname))
        return false;
    TextFileReader datei;
    QString kennung;
    if (!oeffnetextlesen(datei, einstellungsdateiname, 1) || !datei.readLine(kennung) ||
        einstellungsversion(kennung) == 0) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"),
                          QStringLiteral("  OK    |"), 0, 1);
        return false;
    }
    // The settings in force, to go back to when the file breaks off.
    TextFileWriter stand;
    // The snapshot uses the file format itself, in memory, so it also covers the registered blocks
    // and can be put back with the normal reading code.
    stand.openMemory();
    stand.writeLine(kEinstellungskennung);
    koerperschreiben(stand);
    const QByteArray vorher = stand.takeBytes();
    QStringList hinweise;
    einstellungenlesen(datei, einstellungsversion(kennung), &hinweise);
    hinweisezeigen(hinweise);
    // A damaged file is not taken in part: the settings go back to what
    // they were, and the user learns why the file was refused.
    if (datei.hasError()) {
        TextFileReader zurueck;
        zurueck.openBytes(vorher, einstellungsdateiname);
        QString k;
        // Consumes the identifier line, which einstellungenlesen must not see, and supplies the
        // version for the next call.
        zurueck.readLine(k);
        // Called without a list, so defaults taken while going back raise no second box of notes.
        einstellungenlesen(zurueck, einstellungsversion(k));
    }
    // Stands after the way back, so the window is redrawn with the settings finally in force in
    // both cases.
    if (hclientfenster)
        hclientfenster->invalidate();
    // datei still carries its error here, because the settings were restored through a reader of
    // their own.
    if (datei.hasError()) {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Datei ungeeignet !|") + datei.errorMessage() + QStringLiteral("|"),
                          QStringLiteral("  OK    |"), 0, 1);
        return false;
    }
    return true;
}

// Sets the part of the settings that einstellungenladen also falls back to when there is no usable
// file. The text sizes are only assigned; the callback in g_schriftgroessen is not run.
void einstellungengrundwerte()
{
    gelaendeliniedarstellen = NEIN;
    gelaendelinielinks = 3.0;
    gelaendelinierechts = 3.0;
    windowsschriften = JA;
    schriftgroessebezeichnung = 60.0;
    schriftgroessehoehen = 40.0;
    schriftgroessehomogenbereiche = 30.0;
    schriftgroessetexta1 = 30.0;
    schriftgroessetexta2 = 25.0;
    schriftgroesseverfuellung = 25.0;
    schriftgroessetiefen = 20.0;
    schriftgroessetextelinks = 20.0;
    stiftbreitenstufe = 2;
    reservewert1 = 5;
    reservewert2 = 2;
    reservewert3 = 2;
    reservewert4 = 1;
    fuellungsgrad = 1;
    farbfuellungprofile = JA;
    hintergrundfarbeein = NEIN;
    hintergrundfarbe = {255, 255, 210};
}

// Sets the plain settings without any file, basic values included. Pens, fonts, the sep object and
// the other registered blocks are left to their owners. Run it before einstellungenladen, since it
// would overwrite what a file supplied.
void einstellungsstartwerte()
{
    einstellungengrundwerte();
    artbezeichnunghoehestandard = QStringLiteral("1 #3.0#2.0#");
    txtabstd1standard = 0.5;
    txtabstd2standard = 1.0;
    grundwasserabstichokausbau = NEIN;
    laengeneinheit = 0;
    lagerungsdichtedin = JA;
    lockerelagerunghohlkreis = NEIN;
    // Differs from the NEIN in erstevorgaben: this value holds while no file is read, the other
    // for a file that lacks the field.
    bodenfarbenhauptbodenarten = JA;
    grundwasserbeirammsondierungen = NEIN;
    mittiefestandard = JA;
    rammsondierungfarbig = NEIN;
    // Resets the local classes only, so an owner registered for them has to set its own start
    // values.
    lrsklassenstartwerte();
    kurztextnehmenstandard = NEIN;
    gwabstdvomprofilstandard = 0.0;
    bodengruppenehmenstandard = NEIN;
    artabshoeherksstandard = 0;
    mehrzeiligstandard = 102;
    maxanschlaegestandard = 50;
    texteengstandard = NEIN;
    profilnachrechtsstandard = JA;
    tiefelinksstandard = NEIN;
    mitsepstandard = JA;
    bohrgrenze1 = 5.0;
    bohrgrenze2 = 10.0;
    bohrgrenze3 = 15.0;
    bohrpreis1 = 40.0;
    bohrpreis2 = 50.0;
    bohrpreis3 = 60.0;
    bohrpreis4 = 70.0;
    bohrvollemeter = NEIN;
    rammgrenze1 = 5.0;
    rammgrenze2 = 10.0;
    rammgrenze3 = 15.0;
    rammpreis1 = 30.0;
    rammpreis2 = 32.0;
    rammpreis3 = 34.0;
    rammpreis4 = 36.0;
    rammvollemeter = NEIN;
    grundwasserhoehenangabe = 0;
    grundwasserfarbe = {0, 0, 255};
    // Held here as the double 0.2, but after a save and load as the nearest float, so do not test
    // the width for equality.
    grundwasserstiftbreite = 0.2;
    grundwasserfarbig = NEIN;
}
