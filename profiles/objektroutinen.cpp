/*
 * Gathers helpers that the profile editors and drawings call independently of each other. They
 * resolve abbreviations into long texts and codes, check packing densities, parse typed numbers,
 * draw labels and pass the named pens to and from a text file. What they share is global state:
 * the abbreviation table, the borehole profiles, the colour table and the pens. The label routines
 * work from the current drawing position and character size, so the caller sets both beforehand.
 * The pens must exist before they can be loaded.
 */
#include "profiles/objektroutinen.h"
#include "base/translate.h"

#include "base/dateien.h"
#include "base/globale.h"
#include "dialogs/meldungsbox.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// Entries are numbered from kKuerzelMin, while the table itself starts at index 0. The index is
// not checked. Entry 0 also stands for an unused slot in interpretierekuerzel.
rkurz& kuerzel(int i) { return kurztabelle[i - kKuerzelMin]; }

/// Up to six abbreviations are taken from one short text.
constexpr int kKuerzelPlaetze = 6;

} // namespace

void interpretierekuerzel(const QString& kurztext, QString& haupttext, QString& dritttext, QString& zweittext,
                          QString& kurzzeile, qint32& code1, qint32& code2, qint32& code3, qint32& code4)
{
    if (anzkuerzel <= 0) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("keine Kürzel vorhanden !|"),
                          QStringLiteral("  OK  |"), 0, 1);
        return;
    }
    code1 = code2 = code3 = code4 = 0;
    haupttext.clear();
    zweittext.clear();
    dritttext.clear();

    // The text is brought into the form of the keys, which carry their own commas: "fS gs" becomes
    // ",fS,gs,", where ",fS," is found at 0 and ",gs," at 3. The outer commas let the first and
    // last abbreviation match too.
    QString text = kurztext;
    while (text.endsWith(u' '))
        text.chop(1);
    text.replace(u' ', u',');
    text = QLatin1Char(',') + text + QLatin1Char(',');

    // The high starting position sorts unused slots behind the used ones; their entry 0 then
    // supplies the code and texts.
    struct Platz {
        int pos = 9999;
        int eintrag = 0;
    };
    std::array<Platz, kKuerzelPlaetze> plaetze{};
    int belegt = 0;
    // The search follows the table, not the text. Each entry is looked up once, so an abbreviation
    // typed twice counts once unless the table holds its key twice. With more than six matches,
    // the first six in table order stay.
    for (int e = kKuerzelMin; e <= anzkuerzel; ++e) {
        const QString& sk = kuerzel(e).sk;
        if (sk.isEmpty())
            continue;
        const int p = int(text.indexOf(sk));
        if (p < 0 || belegt >= kKuerzelPlaetze)
            continue;
        plaetze[size_t(belegt++)] = {p, e};
        // The first character inside the key's commas is blotted out, so that
        // this occurrence is not found again while the commas still separate
        // the neighbouring keys.
        if (p + 1 < text.size())
            text[p + 1] = QChar(0xFF);
    }
    // Puts the matches back into the order in which they were typed; the main text and the codes
    // depend on it.
    std::stable_sort(plaetze.begin(), plaetze.end(),
                     [](const Platz& a, const Platz& b) { return a.pos < b.pos; });

    // Only the first four of the six slots have a code output.
    qint32* codes[4] = {&code1, &code2, &code3, &code4};
    for (int k = 0; k < 4; ++k)
        *codes[k] = kuerzel(plaetze[size_t(k)].eintrag).code;

    QString zeile;
    for (const Platz& p : plaetze)
        zeile += kuerzel(p.eintrag).sku + QLatin1Char(' ');
    // Only the end is trimmed: a leading blank (a "#" in the first slot, or a
    // short text that begins with one) stays.
    while (zeile.endsWith(u' '))
        zeile.chop(1);
    // Entries with an empty sku leave double blanks. One pass turns four blanks into two, hence
    // the loop.
    while (zeile.contains(QStringLiteral("  ")))
        zeile.replace(QStringLiteral("  "), QStringLiteral(" "));
    kurzzeile = zeile;

    auto lang = [&](int k) { return kuerzel(plaetze[size_t(k - 1)].eintrag).sl; };
    // The second text joins the main text only if it starts with a capital A to Z; an umlaut does
    // not count. "Sand" and "Kies" give "Sand + Kies", while "Sand", "schluffig" and "tonig" give
    // "Sand" with "schluffig, tonig" as second text. The limit of 107 counts the two texts without
    // the " + ", so the result can reach 110.
    haupttext = lang(1);
    const QString l2 = lang(2);
    if (!l2.isEmpty() && l2[0] >= u'A' && l2[0] <= u'Z' && haupttext.size() + l2.size() <= 107)
        haupttext += QStringLiteral(" + ") + l2;
    else
        zweittext = l2;
    const QString l3 = lang(3);
    if (!zweittext.isEmpty() && !l3.isEmpty())
        zweittext += QStringLiteral(", ") + l3;
    else if (zweittext.isEmpty())
        zweittext = l3;
    const QString l4 = lang(4);
    // The fourth text opens the third line when it no longer fits: 100 + 12 = 112 is over 108. The
    // comma and blank are not counted.
    if (!zweittext.isEmpty() && zweittext.size() + l4.size() > 108)
        dritttext = l4;
    else if (!zweittext.isEmpty() && !l4.isEmpty())
        zweittext += QStringLiteral(", ") + l4;
    else if (zweittext.isEmpty())
        zweittext = l4;
    // Texts five and six go to the third line only, even if the second has room. One that would
    // take the third line over 108 is left out.
    for (int k = 5; k <= 6; ++k) {
        const QString l = lang(k);
        if (!dritttext.isEmpty() && dritttext.size() + l.size() <= 108 && !l.isEmpty())
            dritttext += QStringLiteral(", ") + l;
        else if (dritttext.isEmpty())
            dritttext = l;
    }
}

QString ohneendleer(QString text)
{
    // Only the ordinary blank is cut; a tab at the end stays, and so do leading blanks.
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

void fehlermitok(const QString& text)
{
    meldungsboxmitton(QStringLiteral("Fehler"), text, QStringLiteral("   OK   |"), 0, 1);
}

void codenummerninfo(QString& text)
{
    // The rows appear in the text in this order. The table feeds the information text only, so a
    // row added here explains a code but gives it no hatching.
    static const std::pair<int, const char*> codes[] = {
        {10, "Ton"},
        {20, "Schluff"},
        {30, "Sand"},
        {31, "Feinsand"},
        {32, "Mittelsand"},
        {33, "Grobsand"},
        {40, "Kies"},
        {41, "Feinkies"},
        {42, "Mittelkies"},
        {43, "Grobkies"},
        {50, "Steine"},
        {60, "Blöcke"},
        {70, "Torf"},
        {80, "Mutterboden"},
        {90, "Auffüllung"},
        {100, "Mudde"},
        {110, "Hanglehm"},
        {120, "Geschiebelehm"},
        {130, "Lößlehm"},
        {140, "Klei"},
        {150, "Hangschutt"},
        {160, "Löß"},
        {170, "Wiesenkalk"},
        {180, "Bänderton"},
        {190, "vulkanische Asche"},
        {200, "Braunkohle"},
        {210, "Fels"},
        {220, "Fels, verwittert"},
        {230, "Konglomerat"},
        {240, "Sandstein"},
        {250, "Schluffstein"},
        {260, "Tonstein"},
        {270, "Mergelstein"},
        {280, "Kalkstein"},
        {290, "Dolomitstein"},
        {300, "Kreidestein"},
        {310, "Kalktuff"},
        {320, "Anhydrit"},
        {330, "Gips"},
        {340, "Salzgestein"},
        {350, "verfestigte vulkanische Asche"},
        {360, "Steinkohle"},
        {370, "Quarzit"},
        {380, "Granit"},
        {390, "Glimmerschiefer"},
        {400, "Geschiebemergel"},
        {500, "Filterrohr"},
        {510, "Vertikalstriche"},
        {520, "Horizontalstriche"},
        {530, "Kreuzschraffur"},
        {540, "Deckel"},
        {550, "Sumpf"},
        {560, "Außenstrich"},
    };
    const QChar cr(13);
    // Every German piece is translated on its own; the numbers are not.
    const auto t = [](const QString& s) { return uebersetzedialogtext(s); };
    text = t(QStringLiteral("Mit den Codenummern steuern Sie die Schraffur der Bodenarten.")) + cr +
           t(QStringLiteral("Folgende Codenummern werden im Programm verwendet:")) + cr;
    // A tab separates number and name and CR ends each row; the closing row added after the loop
    // has no CR.
    for (const auto& [code, name] : codes)
        text += QString::number(code) + QLatin1Char('\t') + t(QString::fromUtf8(name)) + cr;
    text += t(QStringLiteral("901 bis 999")) + QLatin1Char('\t') +
            t(QStringLiteral("frei definierbar über Bitmap-Graphiken (z.B. mit Paint)"));
}

void pruefelagerungdin4023()
{
    if (lagerungsdichtedin == NEIN)
        return;
    int sehrlocker = 0, locker = 0;
    for (int p = 1; p <= anzbohrprofile; ++p) {
        if (!bohrprofile[p])
            continue;
        const rks& r = *bohrprofile[p];
        // konct is capped at kKonsistenzenMax so that the loop stays within the entries, which
        // count from 1. The change below uses the same bound.
        for (int i = 1; i <= std::min(r.konct, kKonsistenzenMax); ++i) {
            sehrlocker += r.kon[i].konart == 8;
            locker += r.kon[i].konart == 9;
        }
    }
    // The question is put only when both densities occur somewhere in the profiles, not
    // necessarily in the same one.
    if (sehrlocker == 0 || locker == 0)
        return;
    // Each line is translated on its own, so the box translates nothing more.
    const auto t = [](const char* s) {
        return uebersetzedialogtext(QString::fromUtf8(s)) + QLatin1Char('|');
    };
    const QString text =
        t("DIN 4023 unterscheidet nicht zwischen den Lagerungsdichten") +
        t("\"locker\" und \"sehr locker\". Definiert ist nur die Lagerungsdichte") +
        t("\"locker bis sehr locker\". Alternativ kann ein nicht DIN-konformer \"Hohlkreis\"") +
        t("für lockere Lagerung verwendet werden. Korrigieren?");
    const int antwort = meldungsboxmitton(uebersetzedialogtext(QStringLiteral("Fehler")), text,
                                          uebersetzedialogtext(QStringLiteral("ja      |nein    |")),
                                          kMeldungUnuebersetzt, 1);
    // Answer 1 is the first button, "ja": every 8 becomes 9, so a later call finds no 8 and
    // returns early. Any other answer leaves the entries as they are and switches the hollow
    // circle on, and a later call asks again.
    if (antwort == 1) {
        for (int p = 1; p <= anzbohrprofile; ++p) {
            if (!bohrprofile[p])
                continue;
            rks& r = *bohrprofile[p];
            for (int i = 1; i <= std::min(r.konct, kKonsistenzenMax); ++i)
                if (r.kon[i].konart == 8)
                    r.kon[i].konart = 9;
        }
        lockerelagerunghohlkreis = NEIN;
    } else {
        lockerelagerunghohlkreis = JA;
    }
}

bool signaturenzeichnen()
{
    if (signatureneintragen == NEIN)
        return false;
    // The device being drawn to decides: every output off the screen gets
    // the signatures, the screen only when they are switched on for it.
    return bildschirmsignaturen == JA || ausgabegeraet != 0;
}

bool liesrealzahl(const QString& text, float& wert)
{
    // Only the first word is read: "  3,5 m" gives 3.5.
    QString t = text;
    int i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    t = t.mid(i);
    const int blank = int(t.indexOf(u' '));
    if (blank >= 0)
        t.truncate(blank);
    // toFloat expects a decimal point whatever the system's language. Only the first comma is
    // replaced, so "1,2,3" becomes "1.2,3" and fails.
    const int komma = int(t.indexOf(u','));
    if (komma >= 0)
        t[komma] = u'.';
    if (t.isEmpty())
        return false;
    bool ok = false;
    const float v = t.toFloat(&ok);
    // toFloat also accepts "inf" and "nan"; the finiteness test turns them away, so that wert
    // never receives them.
    if (!ok || !std::isfinite(v)) {
        wert = 0;
        return false;
    }
    wert = v;
    return true;
}

std::function<rcolor_ext()> rahmenfuellfarbe;

void zeichnetextmitrahmen(const QString& text)
{
    double x0 = 0, y0 = 0;
    holeposition(x0, y0);
    // The frame is measured by moving the position. Corner a lies 0.05 lines below and 0.25 "w"
    // left of the start; corner b is 1.45 lines higher and half a "w" beyond the end of the text.
    linefd(0.05);
    gspaceprop(u'w', -0.25);
    double ax = 0, ay = 0;
    holeposition(ax, ay);
    gspaceprop(u'w', 0.25);
    linefd(-1.45);
    for (QChar c : text)
        gspaceprop(c, 1);
    gspaceprop(u'w', 0.5);
    double bx = 0, by = 0;
    holeposition(bx, by);
    // The frame takes the sheet's background colour when it is switched on
    // (the application shell tells which), else white.
    const rcolor_ext alt = farbtabelle[1];
    // The fill uses colour 1, so that table entry is lent to the frame and must be put back
    // afterwards, or later drawing in colour 1 would change. Calling an unset std::function would
    // throw, hence the test.
    farbtabelle[1] = rahmenfuellfarbe ? rahmenfuellfarbe() : rcolor_ext{255, 255, 255};
    // Fill, outline and text follow in this order because each would otherwise be covered by the
    // fill. The text starts again at the saved position.
    fuelleviereck(1, ax, ay, ax, by, bx, by, bx, ay);
    positn(ax, ay);
    join(ax, by);
    join(bx, by);
    join(bx, ay);
    join(ax, ay);
    farbtabelle[1] = alt;
    positn(x0, y0);
    typecshinterlegt(text, true);
}

namespace
{

void ausgerichtet(const QString& t, qint32 ausrichtung)
{
    switch (ausrichtung) {
    case 1:
        tcscenhinterlegtdirekt(t);
        break;
    case 2:
        tcsendhinterlegtdirekt(t);
        break;
    case 3:
        typecshinterlegtdirekt(t);
        break;
    }
}

} // namespace

void zeichnetexthoch(const QString& text, qint32 ausrichtung, double groesse)
{
    // Leaves before the position or the character size is touched.
    if (ausrichtung < 1 || ausrichtung > 3)
        return;
    const int raute = int(text.indexOf(u'#'));
    // Without "#" the label is drawn in the character size in force; groesse is not used.
    if (raute < 0) {
        ausgerichtet(text, ausrichtung);
        return;
    }
    double px = 0, py = 0;
    holeposition(px, py);
    // The half size is set before the line feed, so the upper part is raised by 1.9 lines of the
    // small size. For "12#a" and groesse 4, "12" is written in size 4, raised by 1.9 lines of size
    // 2, and "a" in size 2 at the saved position. Only the first "#" splits. The size in force
    // afterwards is groesse, not the caller's earlier one.
    ctrmag(groesse / 2);
    linefd(-1.9);
    ctrmag(groesse);
    ausgerichtet(text.left(raute), ausrichtung);
    positn(px, py);
    ctrmag(groesse / 2);
    ausgerichtet(text.mid(raute + 1), ausrichtung);
    ctrmag(groesse);
}


void erzeugestifte() { stifteanlegen(); }

void stiftezuruecksetzen(double breite)
{
    for (int i = 1; i <= kNamedPenCount; ++i) {
        if (!stifte[i])
            continue;
        // The width is set after null(), so the given width holds whatever null() resets.
        stifte[i]->null();
        stifte[i]->setbreite(float(breite));
    }
}

void stiftespeichern(TextFileWriter& datei)
{
    // A pen that does not exist still gets an empty line, so the number of lines is fixed and what
    // follows in the file keeps its place.
    for (int i = 1; i <= kNamedPenCount; ++i)
        datei.writeLine(stifte[i] ? stifte[i]->save() : QString());
}

bool stifteladen(TextFileReader& datei)
{
    for (int i = 1; i <= kNamedPenCount; ++i) {
        QString zeile;
        // The line is read before the pen is tested, so it is used up even on failure. A pen that
        // does not exist ends the reading, which is why erzeugestifte has to come first.
        if (!datei.readLine(zeile) || !stifte[i] || !stifte[i]->load(zeile))
            return false;
    }
    return true;
}
