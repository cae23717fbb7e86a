/*
 * Draws a legend box with groundwater entries, sample entries and free text lines, and handles its
 * click test, dialogs and storage. The legend object holds the settings and the column counters,
 * while the free lines belong to the global textmemo and have to be copied, saved and restored
 * beside it. Drawing runs the same line routines twice, once to measure and once to draw; each
 * ends in naechstezeile(), whose counters place the next entry. The dialog works on the live
 * object and puts a copy back on cancel. Loading reads the lines in the order in which saving
 * writes them.
 */
#include "legends/textlegende.h"

#include "base/blatt.h"
#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/dienst.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "legends/bodkonlegende.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/profildarstellung.h"

#include <algorithm>

Ttextmemo* textmemo = nullptr;
ttextlegende* textlegende = nullptr;

namespace
{

// Indexed by art, with entry 0 as a filler: art 2 gives 'W'. The choices of the combo box in
// editgwsymbole() follow the same numbering.
const QChar gwzeichen[kGrundwassersymbole + 1] = {u' ', u'R', u'W', u'B', u'Q', u'P'};
const QChar probenzeichen[kProbensymbole + 1] = {u' ', u's', u'r', u'o'};
// Runs parallel to probenzeichen, so both must keep the same order. The umlaut makes fromUtf8()
// necessary where a name is used.
const char* const probennamen[kProbensymbole + 1] = {"", "Sonderprobe", "Kernprobe", "gestörte Probe"};

QChar gwzeichenfuer(qint32 art) { return gwzeichen[std::clamp<qint32>(art, 1, kGrundwassersymbole)]; }

/// The whole sheet's width in plot units (the sheet height is 1).
double blattbreite()
{
    // The first term is the drawing's width in millimetres divided by the sheet height. With
    // rechterrand 20, a scale of 100 and a height of 200 it is 200 / 200 = 1; margins of 0.1 each
    // make 1.2, which paint() maps to 240 mm.
    return rechterrand * 1000 / holemassstabx() / blatthoehe + relrandlinks + relrandrechts;
}

// The editor of the free lines ------------------------------------------------------

enum { idMemo = 10, idMemoLaden, idMemoSpeichern, idMemoBeenden };

/// The editor form: the memo and the items of its "&Datei" menu.
class Memoform : public platform::DialogProcedure
{
  public:
    explicit Memoform(Ttextmemo& m) : memo(m) {}
    void command(platform::TemplateDialog& d, int id) override
    {
        // Closing by the cancel command takes the text over just as "&Beenden" does; the form has
        // no way out that discards it.
        if (id == idMemoBeenden || id == platform::kCancelCommand) {
            uebernehmen(d);
            d.end(1);
        } else if (id == idMemoLaden) {
            if (!dateioeffnendialog(memo.dateimuster, memo.dateiname))
                return;
            TextFileReader r;
            QStringList neu;
            QString s;
            if (!r.open(memo.dateiname)) {
                uebernehmen(d);
                d.end(1);
                return;
            }
            while (neu.size() < kFreieTexteMax && r.readLine(s))
                neu << s;
            // Lines beyond what the editor holds are refused as they are
            // when typed, with a word rather than dropped unseen.
            if (r.readLine(s))
                meldungfehler(QStringLiteral("Zu viele Zeilen !|"));
            d.setText(idMemo, neu.join(QStringLiteral("\r\n")));
        } else if (id == idMemoSpeichern) {
            uebernehmen(d);
            if (!dateispeicherndialog(memo.dateimuster, memo.dateiname))
                return;
            if (!zeilenschreibenmelden(memo.dateiname, memo.zeilen))
                meldungfehler(QStringLiteral("Datei kann nicht geschrieben werden !|"));
        }
    }

  private:
    void uebernehmen(platform::TemplateDialog& d)
    {
        QString t = d.text(idMemo);
        // The edit field separates lines with "\r\n"; without the change each line but the last
        // would keep a '\r'. An empty field splits into one empty line, which endleerzeilenweg()
        // then removes.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        memo.zeilen = t.split(u'\n');
        if (memo.zeilen.size() > kFreieTexteMax) {
            memo.zeilen = memo.zeilen.mid(0, kFreieTexteMax);
            meldungfehler(QStringLiteral("Zu viele Zeilen !|"));
        }
        memo.endleerzeilenweg();
    }
    Ttextmemo& memo;
};

} // namespace

// Blank lines in between stay, since they take up a row in the legend: "a", "", "b", " " becomes
// "a", "", "b".
void Ttextmemo::endleerzeilenweg()
{
    while (!zeilen.isEmpty() && trimleer(zeilen.last()).isEmpty())
        zeilen.removeLast();
}

bool Ttextmemo::editfensterdarstellen()
{
    endleerzeilenweg();
    if (dateimuster.isEmpty())
        dateimuster = dateiname = arbeitsverzeichnis + QStringLiteral("*.txt");
    using platform::DialogControl;
    using platform::DialogControlType;
    platform::DialogTemplate t;
    t.title = QString();
    t.cx = 287;
    t.cy = 225;
    auto knopf = [&t](int id, const char* text, int x) {
        DialogControl c;
        c.id = id;
        c.type = DialogControlType::PushButton;
        c.text = uebersetzedialogtext(QString::fromUtf8(text));
        c.x = x;
        c.y = 2;
        c.cx = 50;
        c.cy = 12;
        c.tabStop = true;
        t.controls.push_back(c);
    };
    knopf(idMemoLaden, "&Laden", 2);
    knopf(idMemoSpeichern, "&Speichern", 54);
    knopf(idMemoBeenden, "&Beenden", 106);
    DialogControl memo;
    memo.id = idMemo;
    memo.type = DialogControlType::Edit;
    memo.multiLine = true;
    memo.tabStop = true;
    memo.text = zeilen.join(QStringLiteral("\r\n"));
    memo.x = 2;
    memo.y = 16;
    memo.cx = 283;
    memo.cy = 207;
    t.controls.push_back(memo);
    Memoform form(*this);
    platform::ModalRequest request;
    request.text = uebersetzedialogtext(QStringLiteral("&Datei"));
    request.buttons = {uebersetzedialogtext(QStringLiteral("&Beenden"))};
    if (platform::runTemplateDialog(t, form, request, {idMemoBeenden}) < 0) {
        meldungfehler(uebersetzedialogtext(QStringLiteral("Kann Fenster nicht darstellen !")), 1);
        return false;
    }
    return true;
}

QStringList Ttextmemo::save() const
{
    QStringList z{QString::number(zeilen.size())};
    z << zeilen;
    return z;
}

bool Ttextmemo::load(const Zeilenleser& zeile)
{
    qint32 n = 0;
    // The count is checked before the lines are read, and the lines gather in neu, so a failed
    // load leaves zeilen as it was.
    if (!liesganz(zeile, n) || n < 0 || n > kFreieTexteMax)
        return false;
    QStringList neu;
    QString s;
    for (int i = 0; i < n; ++i) {
        if (!zeile(s))
            return false;
        neu << s;
    }
    zeilen = neu;
    return true;
}

// The legend ------------------------------------------------------------------------

ttextlegende::ttextlegende()
{
    textlegname = textlegpfad = arbeitsverzeichnis + programmname + QStringLiteral(".txtl_vrd");
    null();
}

// The samples start hidden (6). load() calls this too, so entries the file does not carry have
// defined values.
void ttextlegende::probenstandard()
{
    for (int i = 1; i <= kProbensymbole; ++i)
        probensymbol[size_t(i)] = {6, i, probenzeichen[i]};
}

void ttextlegende::null()
{
    // Resets the inherited part only, and must come first because xleg and yleg below belong to
    // it.
    static_cast<tlegendenkasten&>(*this) = tlegendenkasten{};
    xleg = 145.0;
    yleg = 200.0;
    imag_text = 25.0;
    imag_ueber = 30.0;
    nullzeile = 0;
    // The order shown differs from the numbering of art: entry 1 has art 2, text "Bohrende" and
    // key 'W', while "GW Ruhe" with art 1 stands third.
    const struct {
        qint32 art;
        const char* text;
    } gw[kGrundwassersymbole] = {{2, "Bohrende"}, {3, "angebohrt"}, {1, "GW Ruhe"}, {4, "versickert"}, {5, "angestiegen"}};
    for (int i = 1; i <= kGrundwassersymbole; ++i) {
        rgwsymbol& g = gwsymbol[size_t(i)];
        g.darstellen = 5;
        g.art = gw[i - 1].art;
        g.txttiefe = QStringLiteral("2,45");
        g.txtdatum = QStringLiteral("30.04.14");
        g.txttext = uebersetzegraphiktext(QString::fromUtf8(gw[i - 1].text));
        g.zch = gwzeichenfuer(g.art);
    }
    probenstandard();
    ueberschrift.clear();
    anzzeilen = 50;
    legendemitrahmen = 5;
    boollegende = 6;
}

void ttextlegende::naechstezeile()
{
    // Must run before the change of column, as the new column starts at xrlegende, the right edge
    // reached so far.
    wachsen();
    // With anzzeilen = 50 izeile runs from 0 to 49 and the fiftieth entry opens a new column. The
    // symbol counters go back with it, because they only add height within the present column.
    if (++izeile >= anzzeilen) {
        xleghilf = xrlegende;
        izeile = 0;
        anzgwsym = 0;
        anzprobensym = 0;
    }
}

void ttextlegende::schreibezeile(const QString& s)
{
    positn(xleghilf, yleg);
    // Symbol entries are taller than the 1.2 of a text line, so each groundwater entry adds 1.4,
    // and samples add a further 1.5 * 1.4 once, whatever their number. After two groundwater
    // entries and no samples the line lies at 2 * 1.2 + 2 * 1.4 = 5.2.
    linefd(anzprobensym > 0 ? izeile * 1.2 + (anzgwsym + 1.5) * 1.4 : izeile * 1.2 + anzgwsym * 1.4);
    typecsdirekt(s);
    gspace(2.0);
    linefd(0.5);
    naechstezeile();
}

void ttextlegende::zeichnegrundwassersymbole(const QString& s1, const QString& s2, const QString& s3, QChar zch)
{
    ++anzgwsym;
    double px = 0, py = 0;
    positn(xleghilf, yleg);
    // Entries are 2.4 lines apart. A heading has already used row 0, so the first entry starts at
    // 2.4; without one nullzeile supplies 1.0.
    linefd(izeile * 2.4 + nullzeile);
    linefd(-0.5);
    holeposition(px, py);
    // The horizontal line is as long as the wider of the two texts plus two letters 'w', room kept
    // for the symbol at the right end. Text widths 6 and 12 with a 'w' of 2 give 12 + 4 = 16.
    const double w = std::max(textbreite(s1), textbreite(s2)) + 2 * textbreite(QStringLiteral("w"));
    const double rx = px + w;
    join(rx, py);
    gspaceprop(u'w', -1.5);
    choosecharset(2);
    typecsdirekt(QString(zch));
    choosecharset(1);
    positn(rx, py);
    linefd(-0.15);
    gspaceprop(u'w', -2.0);
    tcsenddirekt(s1);
    positn(rx, py);
    linefd(1.1);
    gspaceprop(u'w', -2.0);
    tcsenddirekt(s2);
    gspace(2.0);
    linefd(1.5);
    // An extra call for the lower text: the pen goes back up for s3 next, and naechstezeile()
    // comes only after that.
    wachsen();
    positn(rx, py);
    gspaceprop(u'w', 1.0);
    linefd(0.5);
    typecsdirekt(s3);
    gspaceprop(u'w', 1.0);
    naechstezeile();
}

void ttextlegende::zeichneprobensymbole(QChar zch, int nr, int myart)
{
    ++anzprobensym;
    positn(xleghilf, yleg);
    // izeile and nr rise together within a column, so this term stays put and the next line sets
    // the distance of 1.5. With izeile 5 and nr 1 the sample lies at 12 + 0.5 = 12.5, with 6 and 2
    // at 12 + 2 = 14.
    linefd((izeile - nr + 1) * 2.4 + nullzeile);
    linefd(nr * 1.5 - 1);
    gspaceprop(u'w', 2.0);
    gspaceprop(u'w', -1.5);
    choosecharset(2);
    typecsdirekt(QString(zch));
    choosecharset(1);
    gspaceprop(u'w', 2.0);
    typecsdirekt(uebersetzegraphiktext(QString::fromUtf8(probennamen[std::clamp(myart, 1, kProbensymbole)])));
    gspaceprop(u'w', 2.0);
    linefd(1.5);
    naechstezeile();
}

void ttextlegende::paint()
{
    if (boollegende == 6)
        return;
    const Kernelzustand zustand;

    // 1. The whole sheet in millimetres.
    const double w = blattbreite();
    pspace(0, w, 0, 1);
    cspace(0, w, 0, 1);
    // One plot unit is the sheet height on both axes, so after this xleg and yleg count in
    // millimetres without distortion.
    map(0, w * blatthoehe, 0, blatthoehe);
    setzestift(1);

    // 2. The upper left corner of the box.
    ctrmag(imag_ueber);
    positn(xleg, yleg);
    linefd(-1.5);
    gspaceprop(u'w', -1.0);
    holeposition(xllegende, yolegende);
    legrandlinks = xllegende - xleg;
    legrandoben = yolegende - yleg;
    yulegende = yleg;

    // 3. Measuring pass, then drawing pass.
    for (int durchgang = 1; durchgang <= 2; ++durchgang) {
        // The first pass is invisible and only finds the size of the box. Both passes reset the
        // same counters below, so the second puts its texts where the first measured them.
        setzeunsichtbar(durchgang == 1);
        nullzeile = 0;
        setzestift(1);
        izeile = 0;
        xrlegende = xleg;
        xleghilf = xleg;
        anzgwsym = 0;
        anzprobensym = 0;
        ctrmag(imag_ueber);
        if (!ueberschrift.isEmpty())
            schreibezeile(ueberschrift);
        else
            nullzeile = 1.0;
        ctrmag(imag_text);
        setzestiftdirekt(grundwasserfarbe.r, grundwasserfarbe.g, grundwasserfarbe.b, float(grundwasserstiftbreite));
        for (int i = 1; i <= kGrundwassersymbole; ++i) {
            const rgwsymbol& g = gwsymbol[size_t(i)];
            if (g.darstellen == 5)
                zeichnegrundwassersymbole(g.txttiefe, g.txtdatum, g.txttext, g.zch);
        }
        setzestift(1);
        // Counts the shown samples, not i: if only the third is shown it gets nr 1 and no gap is
        // left.
        int nr = 0;
        for (int i = 1; i <= kProbensymbole; ++i) {
            const rprobensymbol& p = probensymbol[size_t(i)];
            if (p.darstellen == 5)
                zeichneprobensymbole(p.zch, ++nr, p.art);
        }
        setzestift(1);
        const QStringList freie = textmemo ? textmemo->zeilen : QStringList();
        for (const QString& z : freie)
            schreibezeile(z);
        // Here the extent is known and the visible pass is still to come, so the white ground lies
        // beneath the texts.
        if (durchgang == 1)
            kastenfuellen(255, 255, 255);
    }
    setzeunsichtbar(false);
    if (legendemitrahmen == 5)
        rahmenzeichnen();
}

bool ttextlegende::finden(qint32 xmo, qint32 ymo)
{
    if (boollegende == 6)
        return false;
    // Width and ranges must match those paint() sets up, or the click is turned into the wrong
    // sheet position.
    const double w = blattbreite();
    double x = 0, y = 0;
    if (!legendenblattpunkt(blattfaktor, xmo, ymo, 0, w, 0, 1, 0, w * blatthoehe, 0, blatthoehe, x, y))
        return true; // a degenerate scale: nothing is opened
    if (!imkasten(x, y))
        return false;
    // With or without Shift the click opens this legend's own dialog.
    defmitdia();
    return true;
}

void ttextlegende::findenfuerverschieben(qint32& itab, double& x1, double& y1, double& dx, double& dy,
                                         double& dxdelta, double& dydelta, qint32 xmo, qint32 ymo, double nxpa,
                                         double nxpb, double nypa, double nypb, double nxma, double nxmb,
                                         double nyma, double nymb)
{
    kastenverschieben(boollegende != 6, itab, x1, y1, dx, dy, dxdelta, dydelta, xmo, ymo, nxpa, nxpb, nypa, nypb, nxma, nxmb,
                      nyma, nymb);
}

QStringList ttextlegende::save() const
{
    // One value per line in a fixed order; load() has no names to go by, so both must change
    // together.
    QStringList z{ueberschrift,
                  fileRealText(imag_ueber),
                  fileRealText(imag_text),
                  QString::number(boollegende),
                  fileRealText(xleg),
                  fileRealText(yleg),
                  QString::number(anzzeilen),
                  QString::number(legendemitrahmen),
                  QString::number(kGrundwassersymbole)};
    for (int i = 1; i <= kGrundwassersymbole; ++i) {
        const rgwsymbol& g = gwsymbol[size_t(i)];
        // The first three lines carry a sample entry behind the groundwater one. A new legend
        // writes "5 2 # 6 # 1 # s # " as its first.
        QString a = QStringLiteral("%1 %2").arg(g.darstellen).arg(g.art);
        if (i <= kProbensymbole) {
            const rprobensymbol& p = probensymbol[size_t(i)];
            a += QStringLiteral(" # %1 # %2 # %3 # ").arg(p.darstellen).arg(p.art).arg(p.zch);
        }
        z << a << g.txttiefe << g.txtdatum << g.txttext << QString(g.zch);
    }
    // load() expects a count here, so "0" stands for the free lines when there is no editor.
    if (textmemo)
        z << textmemo->save();
    else
        z << QStringLiteral("0");
    return z;
}

// Writes into the members as it reads, so a failure can leave the legend partly changed; a caller
// who needs the old state must keep a copy, as dateiladen() does.
bool ttextlegende::load(const Zeilenleser& zeile)
{
    probenstandard();
    if (!zeile(ueberschrift) || !liesreell(zeile, imag_ueber) || !liesreell(zeile, imag_text) ||
        !liesganz(zeile, boollegende))
        return false;
    boollegende = schalterimbereich(boollegende, 6, "boollegende");
    if (!liesreell(zeile, xleg) || !liesreell(zeile, yleg) || !liesganz(zeile, anzzeilen) ||
        !liesganz(zeile, legendemitrahmen))
        return false;
    legendemitrahmen = schalterimbereich(legendemitrahmen, 5, "legendemitrahmen");
    qint32 n = 0;
    if (!liesganz(zeile, n) || n < 0 || n > kGrundwasserzeilenMax)
        return false;
    for (int i = 1; i <= n; ++i) {
        QString a, tiefe, datum, text, zch;
        if (!zeile(a))
            return false;
        // Surplus entries are skipped only after their five lines have been read, or the free
        // lines behind them would be taken from the wrong place. A count of 7 thus reads ten lines
        // that go unused.
        if (i <= kGrundwassersymbole)
            eintragzeilelesen(a, i);
        if (!zeile(tiefe) || !zeile(datum) || !zeile(text) || !zeile(zch))
            return false;
        if (i > kGrundwassersymbole)
            continue; // the legend holds five entries
        rgwsymbol& g = gwsymbol[size_t(i)];
        g.txttiefe = tiefe;
        g.txtdatum = datum;
        g.txttext = text;
        if (!zch.isEmpty())
            g.zch = zch[0];
    }
    // Without an editor a temporary one reads the free lines, so the reader still ends behind the
    // block and errors still show in the result.
    return textmemo ? textmemo->load(zeile) : Ttextmemo().load(zeile);
}

void ttextlegende::eintragzeilelesen(const QString& a, int i)
{
    // A field that is no number leaves its value as it was; a number
    // outside its set gives the entry's default with a note.
    auto zahl = [](const QString& t, qint32& wert) {
        qint32 v = 0;
        if (parseFileInt(trimleer(t), v))
            wert = v;
    };
    const ttextlegende vorgabe; // the defaults of a new legend
    rgwsymbol& g = gwsymbol[size_t(i)];
    QString vorn = a;
    const qsizetype raute = a.indexOf(u'#');
    // For "5 2 # 6 # 1 # s # " the part before the first '#' is "5 2" and teile begins with 6, 1
    // and s. A line without '#' leaves the sample as it is.
    if (raute >= 0) {
        vorn = trimleer(a.left(raute));
        if (i <= kProbensymbole) {
            const QStringList teile = a.mid(raute + 1).split(u'#');
            rprobensymbol& p = probensymbol[size_t(i)];
            const rprobensymbol& v = vorgabe.probensymbol[size_t(i)];
            if (teile.size() >= 1)
                zahl(teile[0], p.darstellen);
            if (teile.size() >= 2)
                zahl(teile[1], p.art);
            if (teile.size() >= 3 && !trimleer(teile[2]).isEmpty())
                p.zch = trimleer(teile[2])[0];
            p.darstellen = schalterimbereich(p.darstellen, v.darstellen, "probensymbol.darstellen");
            p.art = wertimbereich(p.art, 1, kProbensymbole, v.art, "probensymbol.art");
        }
    }
    const QStringList felder = vorn.split(u' ', Qt::SkipEmptyParts);
    if (felder.size() >= 1)
        zahl(felder[0], g.darstellen);
    if (felder.size() >= 2)
        zahl(felder[1], g.art);
    const rgwsymbol& v = vorgabe.gwsymbol[size_t(i)];
    g.darstellen = schalterimbereich(g.darstellen, v.darstellen, "gwsymbol.darstellen");
    g.art = wertimbereich(g.art, 1, kGrundwassersymbole, v.art, "gwsymbol.art");
}

void ttextlegende::dateispeichern()
{
    if (!dateispeicherndialog(textlegpfad, textlegname))
        return;
    if (!zeilenschreibenmelden(textlegname, QStringList{kennungwerte_txtlegende} + save()))
        meldungfehler(QStringLiteral("Datei kann nicht geschrieben werden !|"));
}

bool ttextlegende::dateiladen()
{
    if (!dateioeffnendialog(textlegpfad, textlegname))
        return true;
    TextFileReader r;
    QString erste;
    if (!r.open(textlegname) || !r.readLine(erste) || erste != kennungwerte_txtlegende) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"), QStringLiteral("  OK  |"),
                          0, 1);
        return false;
    }
    // The legend changes only when the whole file is readable.
    ttextlegende kopie = *this;
    // The free lines lie outside the object, so kopie does not cover them.
    const QStringList memo = textmemo ? textmemo->zeilen : QStringList();
    if (!load([&r](QString& s) { return r.readLine(s); })) {
        *this = kopie;
        if (textmemo)
            textmemo->zeilen = memo;
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"), QStringLiteral("  OK  |"),
                          0, 1);
        return false;
    }
    return true;
}

bool ttextlegende::editgwsymbole()
{
    // The dialog object is shared with defmitdia(), which must have read its own fields before it
    // calls this.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("GW-Symbole"));
    d.add(40, 0, QStringLiteral("Tiefe"), 1);
    d.add(150, 0, QStringLiteral("Datum"), 1);
    d.add(260, 0, QStringLiteral("Text"), 1);
    d.add(450, 0, QStringLiteral("Art"), 1);
    std::array<int, kGrundwassersymbole + 1> an{}, ti{}, da{}, te{}, ar{};
    for (int i = 1; i <= kGrundwassersymbole; ++i) {
        const rgwsymbol& g = gwsymbol[size_t(i)];
        const int y = 28 * i;
        an[size_t(i)] = d.add(0, y, QString(), g.darstellen == 5 ? 5 : 6);
        ti[size_t(i)] = d.addlang(40, y, g.txttiefe.left(60), 4, 10, 60);
        da[size_t(i)] = d.addlang(150, y, g.txtdatum.left(60), 4, 10, 60);
        te[size_t(i)] = d.addlang(260, y, g.txttext.left(60), 4, 20, 60);
        // The choices stand in the order of art 1 to 5, so the number chosen can be stored as it
        // is.
        ar[size_t(i)] = d.addcombo(450, y, QStringLiteral("Ruhe|Bohrende|angebohrt|versickert|angestiegen|"), 120,
                                   200, std::clamp<qint32>(g.art, 1, kGrundwassersymbole));
    }
    const int ok = d.add(0, 28 * kGrundwassersymbole + 40, QStringLiteral("&OK       "), 8);
    d.add(150, 28 * kGrundwassersymbole + 40, QStringLiteral("&Abbruch  "), 7);
    if (d.doit() != ok)
        return false;
    for (int i = 1; i <= kGrundwassersymbole; ++i) {
        rgwsymbol& g = gwsymbol[size_t(i)];
        g.darstellen = d.getbool56(an[size_t(i)]);
        // The old text and the limit go in as well, because the field was filled with no more than
        // the first 60 characters.
        g.txttiefe = unveraendertbehalten(d.gettxt(ti[size_t(i)]), g.txttiefe, 60);
        g.txtdatum = unveraendertbehalten(d.gettxt(da[size_t(i)]), g.txtdatum, 60);
        g.txttext = unveraendertbehalten(d.gettxt(te[size_t(i)]), g.txttext, 60);
        g.art = std::clamp(d.getcombo(ar[size_t(i)]), 1, kGrundwassersymbole);
        g.zch = gwzeichenfuer(g.art);
    }
    return true;
}

bool ttextlegende::editprobensymbole()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Proben-Symbole"));
    d.add(0, 0, QStringLiteral("Welche Proben darstellen?"), 1);
    std::array<int, kProbensymbole + 1> an{};
    for (int i = 1; i <= kProbensymbole; ++i)
        an[size_t(i)] = d.add(0, 28 * i, QString::fromUtf8(probennamen[i]),
                              probensymbol[size_t(i)].darstellen == 5 ? 5 : 6);
    const int ok = d.add(0, 28 * kProbensymbole + 40, QStringLiteral("&OK       "), 8);
    d.add(150, 28 * kProbensymbole + 40, QStringLiteral("&Abbruch  "), 7);
    if (d.doit() != ok)
        return false;
    // Number and key are set anew from the position, so an entry loaded with art 3 in place 1
    // becomes art 1 with 's' again.
    for (int i = 1; i <= kProbensymbole; ++i)
        probensymbol[size_t(i)] = {d.getbool56(an[size_t(i)]), i, probenzeichen[i]};
    return true;
}

bool ttextlegende::defmitdia()
{
    // Taken once before the loop, so a cancel in a later round also undoes what the sub-dialogs,
    // the editor and a loaded file changed.
    const ttextlegende kopie = *this;
    const QStringList memokopie = textmemo ? textmemo->zeilen : QStringList();
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, QStringLiteral("Legende GW-Symbole, Proben und \"Freie Texte\""));
        const int zeigen = d.add(0, 0, QStringLiteral("&Legende eintragen"), boollegende == 5 ? 5 : 6);
        const int rahmen = d.add(200, 0, QStringLiteral("mit &Rahmen  "), legendemitrahmen == 5 ? 5 : 6);
        const int l1 = d.add(0, 36, QStringLiteral("x [mm]:"), 1);
        const int xw = d.add(80, 36, realzutext(8, 1, xleg), 3);
        const int l2 = d.add(200, 36, QStringLiteral("y [mm]:"), 1);
        const int yw = d.add(280, 36, realzutext(8, 1, yleg), 3);
        const int l3 = d.add(0, 72, QStringLiteral("Überschrift:"), 1);
        const int ueber = d.addlang(150, 72, ueberschrift, 4, 20, 255);
        const int l4 = d.add(0, 100, QStringLiteral("Schriftgröße Überschrift [mm]:"), 1);
        // The sizes are kept in tenths of a millimetre: 30.0 is shown as 3.0, and an entry of 3.5
        // is stored as 35.0.
        const int gu = d.add(250, 100, realzutext(8, 1, imag_ueber / 10), 3);
        const int gw = d.add(0, 136, QStringLiteral("Grundwassers&ymbole    "), 9);
        const int pr = d.add(0, 172, QStringLiteral("Probensymbole         "), 9);
        const int fr = d.add(0, 208, QStringLiteral("\"&Freie Texte\" ändern  "), 9);
        const int l5 = d.add(0, 236, QStringLiteral("Schriftgröße Texte [mm]:"), 1);
        const int gt = d.add(250, 236, realzutext(8, 1, imag_text / 10), 3);
        const int l6 = d.add(0, 272, QStringLiteral("max. Anzahl Zeilen"), 1);
        const int az = d.add(150, 272, intzutext(anzzeilen, 1), 2);
        const int sp = d.add(0, 312, QStringLiteral("Speichern  "), 9);
        const int la = d.add(150, 312, QStringLiteral("Laden      "), 9);
        const int ok = d.add(0, 344, QStringLiteral("&OK         "), 8);
        const int abbruch = d.add(150, 344, QStringLiteral("&Abbruch    "), 7);
        for (int c : {rahmen, l1, xw, l2, yw, l3, ueber, l4, gu, gw, pr, fr, l5, gt, l6, az, sp, la})
            d.swapaktiv(zeigen, c);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf == 1 || knopf < 0) {
            *this = kopie;
            if (textmemo)
                textmemo->zeilen = memokopie;
            return false;
        }
        // Has to run before the first assignment, while the legend still has the state to be kept.
        dienst(legendendienste.undospeichern);
        // The fields are read before a sub-dialog opens, since the sub-dialogs fill the same
        // dialog object; this also keeps entries made before a button was pressed.
        boollegende = d.getbool56(zeigen);
        if (boollegende == 5) {
            ueberschrift = d.gettxt(ueber);
            double g = imag_ueber / 10;
            d.getdoub(gu, g);
            imag_ueber = g * 10;
            d.getdoub(xw, xleg);
            d.getdoub(yw, yleg);
            g = imag_text / 10;
            d.getdoub(gt, g);
            imag_text = g * 10;
            qint32 n = anzzeilen;
            d.getint(az, n);
            // At 1 or less naechstezeile() would open a new column after each line; an entry of 3
            // becomes 5.
            anzzeilen = std::max<qint32>(n, 5);
            legendemitrahmen = d.getbool56(rahmen);
        }
        // The other buttons are taken as a change without a look at the values; only a load that
        // failed clears the flag.
        bool geaendert = true;
        if (knopf == fr) {
            if (textmemo)
                textmemo->editfensterdarstellen();
        } else if (knopf == gw) {
            editgwsymbole();
        } else if (knopf == pr) {
            editprobensymbole();
        } else if (knopf == sp) {
            dateispeichern();
        } else if (knopf == la) {
            geaendert = dateiladen();
        }
        if (geaendert)
            dienst(legendendienste.ungesichert);
        if (knopf == ok) {
            dienst(legendendienste.neuzeichnen);
            return true;
        }
    }
}
