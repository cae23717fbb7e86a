// The text form of the drawing objects and the font table.
#include "cad/textform.h"

#include "base/dateien.h"
#include "base/globale.h"
#include "base/wertebereich.h"
#include "base/zahlen.h"
#include "cad/objektliste.h"
#include "graphics/bittmap.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace
{

// Asked by ladebild for a picture that was not found by itself. It may be empty, and then such a
// picture counts as not found.
GrafikSucher grafiksucher;

// Value forms ---------------------------------------------------------------------

QString E(double x) { return fileRealText(x); }
QString F(double x, int d) { return realzutext(1, d, x); }
QString I(qint64 i) { return QString::number(i); }
QString farbe(const rcolor_ext& c) { return I(c.r) + u' ' + I(c.g) + u' ' + I(c.b); }
Zahlenzeile& farbe(Zahlenzeile& z, const rcolor_ext& c)
{
    return z.zahl(c.r).zeichen(' ').zahl(c.g).zeichen(' ').zahl(c.b);
}
QString stift(const rstifttype_ext& s)
{
    return I(s.r) + u' ' + I(s.g) + u' ' + I(s.b) + u' ' + E(s.penwidth);
}
QString stil(const tschraffstrichelung& s)
{
    return I(s.artst) + u' ' + I(s.neig) + u' ' + E(s.lstrich) + u' ' + E(s.abstd) + u' ' + E(s.dabstd);
}

/// Blank-separated values of a text file, read as Pascal's read does: a
/// value may continue on the next line, and a line is passed at its end.
/// The values are read from the file's bytes where they stand; only texts
/// are decoded.
class Werteleser
{
  public:
    explicit Werteleser(TextFileReader& f) : f_(f) {}

    /// The next blank-separated token, as the bytes of its line (valid
    /// while the file is open); empty (and the reader's error) at the end.
    QByteArrayView token()
    {
        for (;;) {
            // A line that is used up or holds blanks alone falls through to the read below, and
            // the loop starts again on the new line. That is how a value may stand on a later line
            // than the one before it.
            if (hatzeile_) {
                while (pos_ < zeile_.size() && (zeile_[pos_] == ' ' || zeile_[pos_] == '\t'))
                    ++pos_;
                if (pos_ < zeile_.size()) {
                    const qsizetype start = pos_;
                    while (pos_ < zeile_.size() && zeile_[pos_] != ' ' && zeile_[pos_] != '\t')
                        ++pos_;
                    return zeile_.sliced(start, pos_ - start);
                }
            }
            if (!f_.readRawView(zeile_))
                return {};
            hatzeile_ = true;
            pos_ = 0;
        }
    }
    // The end of the file is told by the reader's error and not by an empty token. Since the error
    // stays set, a chain of reads joined with && stops at the first failure, and its message is
    // the one that remains.
    bool i32(qint32& v)
    {
        const QByteArrayView t = token();
        if (f_.hasError())
            return false;
        if (!parseFileInt(t, v)) {
            f_.setError(ganzezahlerwartet(f_.decode(t)));
            return false;
        }
        return true;
    }
    bool byte(quint8& v)
    {
        qint32 i = 0;
        if (!i32(i))
            return false;
        // Tested on the wide value, because the cast alone would turn 256 into 0 without a word.
        if (i < 0 || i > 255) {
            f_.setError(QStringLiteral("Wert außerhalb 0..255: ") + QString::number(i));
            return false;
        }
        v = quint8(i);
        return true;
    }
    bool real(double& v)
    {
        const QByteArrayView t = token();
        if (f_.hasError())
            return false;
        if (!parseFileReal(t, v)) {
            f_.setError(zahlerwartet(f_.decode(t)));
            return false;
        }
        return true;
    }
    bool single(float& v)
    {
        double d = 0;
        if (!real(d))
            return false;
        // A value beyond the range of the stored single would not come back.
        if (!realzusingle(d, v)) {
            f_.setError(zahlzugross(d));
            return false;
        }
        return true;
    }
    bool farbe(rcolor_ext& c) { return byte(c.r) && byte(c.g) && byte(c.b); }
    bool stift(rstifttype_ext& s) { return byte(s.r) && byte(s.g) && byte(s.b) && single(s.penwidth); }
    bool stil(tschraffstrichelung& s)
    {
        return i32(s.artst) && i32(s.neig) && single(s.lstrich) && real(s.abstd) && real(s.dabstd);
    }
    /// The rest of the current line; the line is passed.
    QString rest()
    {
        // Nothing is fetched here: without a current line the result is empty. Otherwise the text
        // starts right after the last token, so it usually begins with the separating blank.
        QString r = hatzeile_ ? f_.decode(zeile_.sliced(pos_)) : QString();
        hatzeile_ = false;
        return r;
    }
    /// Passes the rest of the current line (readln).
    bool zeilenende()
    {
        // No line is read here, the current one is merely forgotten, and the next token fetches a
        // new one. Calling this twice in a row therefore loses no line, and extra values at the
        // end of a line are dropped.
        hatzeile_ = false;
        return !f_.hasError();
    }
    /// A whole line (the current one's rest is dropped first).
    QString zeile()
    {
        // Empty lines are returned as they are. Names and cell texts have to be read this way,
        // since token would pass over an empty line and shift all that follows.
        hatzeile_ = false;
        return f_.readLine();
    }
    /// The same line as its bytes (valid while the file is open); empty
    /// (and the reader's error) at the end.
    QByteArrayView bytezeile()
    {
        hatzeile_ = false;
        QByteArrayView z;
        // The result is not looked at; the caller learns of the end of the file through the
        // reader's error.
        f_.readRawView(z);
        return z;
    }
    bool ok() const { return !f_.hasError(); }
    TextFileReader& datei() { return f_; }

  private:
    TextFileReader& f_;
    QByteArrayView zeile_; ///< the current line's bytes, in the reader's data
    qsizetype pos_ = 0;
    // While this is false, zeile_ and pos_ mean nothing and the next token has to fetch a line.
    bool hatzeile_ = false;
};

// The result is false in any case, so that a reading method can set the error and leave in one
// statement.
bool zuviele(TextFileReader& f, const QString& was)
{
    f.setError(QStringLiteral("Zu viele ") + was + QStringLiteral(" !"));
    return false;
}

// Numbers count from 1 and the list from 0. A number outside the list gives an empty name, which
// liessymbol takes as no symbol named.
QString symbolname(qint32 symbolnr)
{
    const TSymbolliste& s = symbolliste();
    return (symbolnr >= 1 && symbolnr <= s.count()) ? s.get(symbolnr - 1).name : QString();
}

/// Symbol line handling of polygons and Bezier curves. `rest` is the count
/// of the block minus the lines known before the symbol line: below 0 the
/// block comes from a writer without the symbol line. Above 0 a newer writer
/// added lines after it; the caller skips them.
void liessymbol(Werteleser& w, qint64 rest, qint32& symbolnr, quint8& schraffur)
{
    symbolnr = 1;
    if (rest < 0)
        return;
    // The line is taken from the file even if schraffur is 3 or less and the name is not used,
    // because the block's count includes it.
    const QString name = w.zeile().trimmed();
    // An empty line names no symbol: the writer's symbol list had none for
    // the object's number (none loaded, or fewer). The hatching kind
    // stays; only a named symbol that this list lacks clears it.
    if (schraffur > 3 && !name.isEmpty()) {
        const qint32 nr = symbolliste().suche(name);
        if (nr > 0) {
            symbolnr = nr;
        } else {
            symbolnr = 1;
            schraffur = 0;
        }
    }
}

// Gives the first character that is no blank, or a blank if there is none. A blank mark is
// therefore read back as a blank, although it cannot be told from the separators.
QChar zeichenausrest(const QString& rest)
{
    const QString t = rest.trimmed();
    return t.isEmpty() ? QChar(u' ') : t[0];
}

QString ohneordner(const QString& name) { return filePart(name); }

/// A byte read for a kind or a switch (5/6): outside lo..hi it takes the
/// default, with a note to the reader's receiver.
void bytebereich(quint8& wert, int lo, int hi, int vorgabe, const char* name)
{
    wert = quint8(wertimbereich(wert, lo, hi, vorgabe, name));
}

} // namespace

void setzegrafiksucher(GrafikSucher sucher) { grafiksucher = std::move(sucher); }

// Zero or a negative n skips nothing and succeeds. The callers rely on this: they pass the block's
// count minus the lines they know, which is below zero for a block with fewer lines.
bool ueberspringezeilen(TextFileReader& f, qint64 n)
{
    for (qint64 i = 0; i < n; ++i) {
        QString z;
        if (!f.readLine(z))
            return false;
    }
    return true;
}

namespace
{
/// lieskopfzeile on a text or on a line's bytes (`Z` is QChar or char).
template <class Z, class T> bool kopfzeileaus(const T& zeile, qint32& art, qint32& ebene)
{
    // "3 & 2" gives art 3 and ebene 2. Without the & the whole line is the kind and ebene keeps
    // the value the caller put there. If the part after the & is no number, the result is false
    // though art has been read already.
    const qsizetype und = zeile.indexOf(Z(u'&'));
    if (und < 0)
        return parseFileInt(zeile, art);
    return parseFileInt(zeile.first(und), art) && parseFileInt(zeile.sliced(und + 1), ebene);
}
} // namespace

bool lieskopfzeile(const QString& zeile, qint32& art, qint32& ebene)
{
    return kopfzeileaus<QChar>(zeile, art, ebene);
}

bool lieskopfzeilebytes(QByteArrayView zeile, qint32& art, qint32& ebene)
{
    return kopfzeileaus<char>(zeile, art, ebene);
}

// Writing ---------------------------------------------------------------------------

void tobjekt_mincad::mywrite(TextFileWriter& f) const
{
    if (geloescht)
        return;
    // The many lines of numbers are formatted straight into bytes.
    const Zahlenzeile kopfzeile = Zahlenzeile().zahl(qint32(art)).ascii(" & ").zahl(ebene);
    // A block is the header line, a line that begins with the number of lines still to come, and
    // those lines. The count has to match what the case writes, since myread uses it to find the
    // end of the block. The header is written inside the cases, so that kinds with nothing to
    // store leave no header behind.
    switch (art) {
    case tcollecart::cl_linie_: {
        const tlinie_mincad& l = *linie;
        f.writeAsciiLine(kopfzeile.bytes());
        f.writeAsciiLine("1");
        Zahlenzeile z;
        z.real23(l.x1).zeichen(' ').real23(l.y1).zeichen(' ').real23(l.x2).zeichen(' ').real23(l.y2).zeichen(' ');
        z.fest(l.penw, 5).zeichen(' ');
        farbe(z, l.myrgb).zeichen(' ').zahl(l.tuep).zeichen(' ').fest(l.strichellaenge, 2).zeichen(' ');
        z.zahl(l.artstrichel).zeichen(' ').zahl(l.mybits1).zeichen(' ').real23(l.rmag);
        f.writeAsciiLine(z.bytes());
        return;
    }
    case tcollecart::cl_text_: {
        const ttexte_mincad& t = *texte;
        f.writeAsciiLine(kopfzeile.bytes());
        // The codes share the line of the count, set off by a tab, so the count stays 2. The plain
        // text still follows as the last line, and myread drops it when codes are there.
        const QString codes = textzucodes(t.s_s_t);
        if (codes.isEmpty())
            f.writeAsciiLine("2");
        else
            f.writeLine(QStringLiteral("2\t") + codes);
        Zahlenzeile z;
        z.fest(t.x1, 4).zeichen(' ').fest(t.y1, 4).zeichen(' ').zahl(t.mytbits1).zeichen(' ');
        z.fest(t.gross, 2).zeichen(' ').real23(t.wink).zeichen(' ').zahl(t.ro).zeichen(' ').zahl(t.gr);
        z.zeichen(' ').zahl(t.bl).zeichen(' ').zahl(t.chsetnr);
        f.writeAsciiLine(z.bytes());
        if (t.s_s_t.isEmpty())
            f.writeAsciiLine("   ");
        else
            f.writeLine(t.s_s_t);
        return;
    }
    case tcollecart::cl_bitmap_: {
        const tbittmap& b = *bittmapp;
        // A picture whose file is missing keeps its reference and is written
        // back as it was read.
        if (b.getdateiname().isEmpty())
            return;
        f.writeAsciiLine(kopfzeile.bytes());
        // The number before the ## is the count; the one after it is handed to
        // setzeneuesbitmapformat on reading.
        f.writeLine(QStringLiteral("2 ## 1"));
        f.writeLine(b.getdateiname());
        f.writeLine(F(b.getrx(), 6) + u' ' + F(b.getry(), 6) + u' ' + F(b.getrb(), 6) + u' ' +
                    F(b.getrh(), 6) + u' ' + I(b.getbitmaptransparent()) + u' ' + I(b.getmitrahmen()) + u' ' +
                    I(b.getaktpdfpage()) + u' ' + I(b.getaktdpi_dxf_dwg()));
        return;
    }
    case tcollecart::cl_poly_: {
        const tpolygon_mincad& p = *polyg;
        const qint32 n = p.pyg.getanz();
        f.writeAsciiLine(kopfzeile.bytes());
        // Seven fixed lines, n points and the symbol line. A triangle has 11. Whoever adds a line
        // has to raise the 8 here and append the line after the symbol name, where readers skip
        // what they do not know.
        f.writeLine(I(8 + n));
        f.writeLine(farbe(p.fuellfarbe));
        f.writeLine(stift(p.myschraffstift));
        f.writeLine(stift(p.myumrisstift));
        // The ## tells myread that the closing switch follows. A line without it leaves the switch
        // at 5.
        f.writeLine(I(p.rahmartst) + u' ' + E(p.rahmlstrich) + QStringLiteral(" ## ") + I(p.schliessen));
        f.writeLine(I(p.fuellen) + u' ' + I(p.schraffieren) + u' ' + I(p.mitumriss) + u' ' + E(p.rmag) +
                    u' ' + p.mychar);
        f.writeLine(stil(p.schraffstrichelung));
        f.writeLine(I(n));
        for (qint32 i = 1; i <= n; ++i)
            f.writeAsciiLine(Zahlenzeile().real23(p.pyg.getxwert(i)).zeichen(' ').real23(p.pyg.getywert(i)).bytes());
        // The name is stored and not the number, because the number is a place in the symbol list
        // loaded now, and another list may order its symbols differently.
        f.writeLine(symbolname(p.symbolnr));
        return;
    }
    case tcollecart::cl_bezier_: {
        const tbezier_mincad& b = *bezier;
        f.writeAsciiLine(kopfzeile.bytes());
        // Seven lines of settings, four points and the symbol line.
        f.writeLine(QStringLiteral("12"));
        f.writeLine(I(b.bezarty) + u' ' + I(b.anzahlpunkte) + u' ' + E(b.rmag) + u' ' + b.mychar);
        f.writeLine(farbe(b.fuellfarbe));
        f.writeLine(I(b.fuellen) + u' ' + I(b.bezschraffieren) + u' ' + I(b.mitumriss) + u' ' +
                    I(b.schliessen));
        f.writeLine(stift(b.myschraffstift));
        f.writeLine(stil(b.schraffstrichelung));
        f.writeLine(stift(b.myumrisstift));
        f.writeLine(I(b.artstrichel) + u' ' + E(b.strichellaenge));
        // The four x values stand first in xy and the four y values after them, so point 1 is
        // xy[1] and xy[5].
        for (int k = 0; k < 4; ++k)
            f.writeLine(E(b.xy[size_t(k)]) + u' ' + E(b.xy[size_t(k) + 4]));
        f.writeLine(symbolname(b.symbolnr));
        return;
    }
    case tcollecart::cl_tabelle_: {
        const tucollectabelle& t = *tabelle;
        f.writeAsciiLine(kopfzeile.bytes());
        // The 19 fixed lines are followed by two headings per column and one line per cell, the
        // depth being the first cell of a row. With 3 columns and 5 rows that is 19 + 6 + 15, and
        // the formula gives 19 + 3 * 7, both 40.
        f.writeLine(I(19 + qint64(t.anzspalten) * (t.anzzeilen + 2)));
        f.writeLine(E(t.xleg));
        f.writeLine(E(t.yleg));
        f.writeLine(I(t.anzspalten));
        f.writeLine(I(t.a.idmy01));
        f.writeLine(I(t.a.idmy02));
        f.writeLine(I(t.a.idmy03));
        f.writeLine(I(t.a.idmy04));
        f.writeLine(I(t.a.zeiligkeit));
        f.writeLine(I(t.a.tiefenorientiert));
        f.writeLine(I(t.anzzeilen));
        f.writeLine(t.myname);
        f.writeLine(I(t.a.stellen));
        f.writeLine(I(t.a.mittiefen));
        f.writeLine(E(t.rmagueb));
        f.writeLine(E(t.rmagtab));
        f.writeLine(farbe(t.a.rcueb));
        f.writeLine(farbe(t.a.rctab));
        f.writeLine(farbe(t.a.rctie));
        f.writeLine(farbe(t.a.rcbez));
        for (qint32 j = 0; j < t.anzspalten; ++j) {
            f.writeLine(t.tabuberschrift1[size_t(j)]);
            f.writeLine(t.tabuberschrift2[size_t(j)]);
        }
        // Rows count from 1 and entry 0 of tabzeile is not written. The depth fills the first
        // column, so a row has one text fewer than the table has columns.
        for (qint32 i = 1; i <= t.anzzeilen; ++i) {
            f.writeLine(E(t.tabzeile[size_t(i)].tiefe));
            for (qint32 j = 0; j + 1 < t.anzspalten; ++j)
                f.writeLine(t.tabzeile[size_t(i)].wert[size_t(j)]);
        }
        return;
    }
    case tcollecart::cl_diagramm_: {
        const tucollecmesswert& d = *diagramm;
        f.writeAsciiLine(kopfzeile.bytes());
        // The name of the y axis follows the values as a line that older
        // readers skip by the count.
        f.writeLine(I(15 + qint64(d.anzwerte)));
        // The four -1 fill the places that myread takes into idmy01 to idmy04; the stored values
        // are not written.
        f.writeLine(QStringLiteral("-1 -1 -1 -1 ") + I(d.a.rmag));
        f.writeLine(d.myname);
        f.writeLine(d.xmessname);
        f.writeLine(E(d.links) + u' ' + E(d.oben));
        f.writeLine(E(d.breite) + u' ' + E(d.tiefe) + u' ' + E(d.dtiefe));
        f.writeLine(E(d.min_xmesswert) + u' ' + E(d.min_xlogmesswert) + u' ' + E(d.max_xmesswert) + u' ' +
                    E(d.d_xmesswert));
        f.writeLine(E(d.min_ymesswert) + u' ' + E(d.min_ylogmesswert) + u' ' + E(d.max_ymesswert) + u' ' +
                    E(d.d_ymesswert));
        f.writeLine(stift(d.a.linienstift));
        f.writeLine(I(d.a.artdesdiagramms) + u' ' + I(d.a.logarithmisch) + u' ' + I(d.a.mitmesswerten));
        f.writeLine(I(d.a.booldianame) + u' ' + I(d.a.booltiefe));
        f.writeLine(farbe(d.a.balkenfarbe));
        f.writeLine(farbe(d.a.hintergrundfarbe));
        f.writeLine(E(d.a.balkenbreite));
        f.writeLine(I(d.anzwerte));
        // The y value comes first on the line, and myread takes the pair in the same order. The
        // entries count from 1.
        for (qint32 i = 1; i <= d.anzwerte; ++i)
            f.writeLine(E(d.mwy[size_t(i)]) + u' ' + E(d.mwx[size_t(i)]));
        f.writeLine(d.ymessname);
        return;
    }
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

// Reading -----------------------------------------------------------------------------

namespace
{

/// Finds and loads the picture file of a block; false when it cannot be had.
bool ladebild(tbittmap& b, const QString& name)
{
    // The name is tried as it stands first. If grafikdateiensuchen is 5, the current folder and
    // the folder of letzterlesepfad follow, and the first hit ends the loop. The callback comes
    // last.
    QString datei = name;
    if (!dateivorhanden(datei) && grafikdateiensuchen == 5) {
        for (const QString& ordner : {holeaktuellesverzeichnis(), letzterlesepfad}) {
            const QString kandidat = bilddateiimordner(ordner, name);
            if (!kandidat.isEmpty()) {
                datei = kandidat;
                break;
            }
        }
    }
    if (!dateivorhanden(datei)) {
        datei = grafiksucher ? grafiksucher(name) : QString();
        if (datei.isEmpty() || !dateivorhanden(datei))
            return false;
        // Remembered for a picture that the callback supplied, not for one found in the folders
        // above.
        letztesgrafikverzeichnis = folderPart(datei);
        b.setzedateipfad(datei);
    }
    // The name is set before the load, so it stays in the picture even if the load fails. myread
    // then puts the document's own name back.
    b.setzedateiname(datei);
    // Page 1 at 100 is loaded whatever the document says; myread loads the saved page afterwards,
    // once its number is set.
    return b.ladedatei(datei, 1, 100);
}

} // namespace

// Reads the lines after the header. The kind has to be set and its data object to exist before the
// call, since the cases go through the pointer that belongs to art. A false result can leave the
// object half filled, and the reader then holds the error. After success the reader stands behind
// the block, lines of a newer writer included.
bool tobjekt_mincad::myread(TextFileReader& f)
{
    geloescht = false;
    Werteleser w(f);
    switch (art) {
    case tcollecart::cl_linie_: {
        tlinie_mincad& l = *linie;
        qint32 count = 0;
        if (!(w.i32(count) && w.zeilenende()))
            return false;
        if (!(w.real(l.x1) && w.real(l.y1) && w.real(l.x2) && w.real(l.y2) && w.single(l.penw) &&
              w.farbe(l.myrgb) && w.i32(l.tuep) && w.single(l.strichellaenge) && w.i32(l.artstrichel) &&
              w.i32(l.mybits1) && w.single(l.rmag) && w.zeilenende()))
            return false;
        // A number outside its range does not fail the file: it takes the default, here 0 for a
        // tuep of 7. This comes after the whole line has been read, so the position in the file is
        // not touched by it.
        l.tuep = wertimbereich(l.tuep, 0, 4, 0, "tuep");
        l.artstrichel = wertimbereich(l.artstrichel, 0, 3, 0, "artstrichel");
        // One line of the block is known, so a count of 3 skips two more.
        return ueberspringezeilen(f, qint64(count) - 1);
    }
    case tcollecart::cl_text_: {
        ttexte_mincad& t = *texte;
        // Taken as raw bytes, because the tab matters here and token would treat it as a plain
        // separator.
        const QByteArrayView countzeile = w.bytezeile();
        qint32 count = 0;
        QString codiert;
        const qsizetype tab = countzeile.indexOf('\t');
        if (!parseFileInt(tab >= 0 ? countzeile.first(tab) : countzeile, count)) {
            f.setError(ganzezahlerwartet(f.decode(countzeile)));
            return false;
        }
        if (tab >= 0)
            codiert = codeszutext(f.decode(countzeile), 1);
        if (!(w.real(t.x1) && w.real(t.y1) && w.i32(t.mytbits1) && w.single(t.gross) && w.single(t.wink) &&
              w.byte(t.ro) && w.byte(t.gr) && w.byte(t.bl) && w.byte(t.chsetnr) && w.zeilenende()))
            return false;
        // Read even when codes were given, since the line belongs to the block. It is not trimmed,
        // so blanks at the start of a text are kept.
        const QString text = w.zeile();
        if (!w.ok())
            return false;
        t.s_s_t = tab >= 0 ? codiert : text;
        bytebereich(t.chsetnr, 0, 25, 0, "chsetnr");
        return ueberspringezeilen(f, qint64(count) - 2);
    }
    case tcollecart::cl_bitmap_: {
        tbittmap& b = *bittmapp;
        const QString countzeile = w.zeile();
        qint32 count = 0, format = 0;
        // "2 ## 1" gives count 2 and format 1. A line with the count alone is accepted too and
        // leaves format at 0.
        const qsizetype raute = countzeile.indexOf(QLatin1String("##"));
        const bool zahlok = raute >= 0 ? parseFileInt(countzeile.left(raute).trimmed(), count) &&
                                             parseFileInt(countzeile.mid(raute + 2).trimmed(), format)
                                       : parseFileInt(countzeile.trimmed(), count);
        if (!zahlok) {
            f.setError(ganzezahlerwartet(countzeile));
            return false;
        }
        const QString name = w.zeile();
        // The fields are fetched with value(), which yields an empty string for a missing one and
        // so cannot run past the list. The frame and the two switches have to be there; page and
        // resolution may be missing and then become 1 and 100.
        const QStringList werte = w.zeile().split(u' ', Qt::SkipEmptyParts);
        if (!w.ok())
            return false;
        double rx = 0, ry = 0, rb = 0, rh = 0;
        qint32 transparent = 0, rahmen = 0, seite = 1, dpi = 100;
        if (!(parseFileReal(werte.value(0), rx) && parseFileReal(werte.value(1), ry) &&
              parseFileReal(werte.value(2), rb) && parseFileReal(werte.value(3), rh) &&
              parseFileInt(werte.value(4), transparent) && parseFileInt(werte.value(5), rahmen))) {
            f.setError(QStringLiteral("Bildwerte fehlerhaft"));
            return false;
        }
        if (!parseFileInt(werte.value(6), seite))
            seite = 1;
        if (!parseFileInt(werte.value(7), dpi))
            dpi = 100;
        // Done before the picture is looked for, so that the reader stands at the next block
        // whatever becomes of the picture.
        if (!ueberspringezeilen(f, qint64(count) - 2))
            return false;
        // A picture whose file cannot be had stays as a reference (file
        // name and frame), drawn as nothing, so that the document keeps it.
        const bool gefunden = ladebild(b, name);
        // ladebild may have entered the path of a file that exists but did not load. The reference
        // has to keep the name from the document.
        if (!gefunden)
            b.setzedateiname(name);
        b.setzeneuesbitmapformat(format);
        b.putrx(rx);
        b.putry(ry);
        b.putrb(rb);
        b.putrh(rh);
        b.setzebitmaptransparent(transparent);
        b.setzemitrahmen(rahmen);
        b.setzeaktpdfpage(seite);
        b.setzeaktdpi_dxf_dwg(dpi);
        // A missing picture is no read error, so the rest of the drawing is still read.
        if (!gefunden)
            return true;
        // The saved page. A page the file no longer has leaves the picture a
        // reference as well, so that saving the document again keeps it.
        if (binpdf(b.getdateiname()))
            b.ladedatei(b.getdateiname(), seite, 100);
        else if (bindxfdwg(b.getdateiname()))
            b.ladedatei(b.getdateiname(), seite, dpi);
        return true;
    }
    case tcollecart::cl_poly_: {
        tpolygon_mincad& p = *polyg;
        qint32 count = 0;
        if (!(w.i32(count) && w.zeilenende() && w.farbe(p.fuellfarbe) && w.zeilenende() &&
              w.stift(p.myschraffstift) && w.zeilenende() && w.stift(p.myumrisstift) && w.zeilenende()))
            return false;
        p.schliessen = 5;
        // Taken as text, because the ## among the numbers would stop the number reader.
        QString rahmen = w.zeile().trimmed();
        if (!w.ok())
            return false;
        const bool mitschliessen = rahmen.contains(QLatin1String("##"));
        // Removing the mark leaves two blanks side by side, which split would turn into an empty
        // field. "1 2.5 ## 5" becomes "1 2.5  5", then "1 2.5 5", and the closing switch is field
        // 2.
        rahmen.remove(QLatin1String("##"));
        while (rahmen.contains(QLatin1String("  ")))
            rahmen.replace(QLatin1String("  "), QLatin1String(" "));
        const QStringList felder = rahmen.trimmed().split(u' ');
        double lstrich = 0;
        if (!parseFileInt(felder.value(0), p.rahmartst) || !parseFileReal(felder.value(1), lstrich) ||
            !realzusingle(lstrich, p.rahmlstrich)) {
            f.setError(QStringLiteral("Rahmenzeile fehlerhaft: ") + rahmen);
            return false;
        }
        // The limit of 255 is tested before the cast; otherwise 261 would become 5 and pass as a
        // valid switch.
        if (mitschliessen) {
            qint32 s = 5;
            if (!parseFileInt(felder.value(2), s) || s < 0 || s > 255) {
                f.setError(QStringLiteral("Rahmenzeile fehlerhaft: ") + rahmen);
                return false;
            }
            p.schliessen = quint8(s);
        }
        if (!(w.byte(p.fuellen) && w.byte(p.schraffieren) && w.byte(p.mitumriss) && w.single(p.rmag)))
            return false;
        p.rahmartst = wertimbereich(p.rahmartst, 0, 3, 0, "rahmartst");
        bytebereich(p.schliessen, 5, 6, 5, "schliessen");
        bytebereich(p.fuellen, 5, 6, 6, "fuellen");
        // Has to come before liessymbol, which looks for a symbol when the kind is above 3. A
        // stored 9 becomes 1 here, and the name in the symbol line is then read but not used.
        bytebereich(p.schraffieren, 0, 6, 1, "schraffieren");
        bytebereich(p.mitumriss, 5, 6, 5, "mitumriss");
        // rest passes the line as well, so no zeilenende follows and the next value is taken from
        // a new line.
        p.mychar = zeichenausrest(w.rest());
        qint32 n = 0;
        if (!(w.stil(p.schraffstrichelung) && w.zeilenende() && w.i32(n) && w.zeilenende()))
            return false;
        // Tested before the loop, so that a damaged count cannot fill the polygon without limit.
        if (n < 0 || n > kMaxPolygonPoints)
            return zuviele(f, QStringLiteral("Polygonpunkte"));
        p.pyg.init();
        for (qint32 i = 0; i < n; ++i) {
            double x = 0, y = 0;
            if (!(w.real(x) && w.real(y) && w.zeilenende()))
                return false;
            p.pyg.add(x, y);
        }
        // Lines left after the known ones. With 4 points a count of 12 gives 0 and the symbol line
        // is read; 11 gives -1 and there is none; 14 gives 2, so two lines after the symbol are
        // skipped.
        const qint64 rest = qint64(count) - n - 8;
        liessymbol(w, rest, p.symbolnr, p.schraffieren);
        // liessymbol returns nothing, so an error in its line has to be asked for here.
        return w.ok() && ueberspringezeilen(f, rest);
    }
    case tcollecart::cl_bezier_: {
        tbezier_mincad& b = *bezier;
        qint32 count = 0;
        if (!(w.i32(count) && w.zeilenende() && w.byte(b.bezarty) && w.i32(b.anzahlpunkte) &&
              w.single(b.rmag)))
            return false;
        // The mark ends the line of the kind and the scale, and taking the rest passes that line
        // before the colour is read.
        b.mychar = zeichenausrest(w.rest());
        if (!(w.farbe(b.fuellfarbe) && w.zeilenende() && w.byte(b.fuellen) && w.byte(b.bezschraffieren) &&
              w.byte(b.mitumriss) && w.byte(b.schliessen) && w.zeilenende() && w.stift(b.myschraffstift) &&
              w.zeilenende() && w.stil(b.schraffstrichelung) && w.zeilenende() && w.stift(b.myumrisstift) &&
              w.zeilenende() && w.i32(b.artstrichel) && w.single(b.strichellaenge) && w.zeilenende()))
            return false;
        bytebereich(b.fuellen, 5, 6, 6, "fuellen");
        bytebereich(b.bezschraffieren, 0, 6, 0, "bezschraffieren");
        bytebereich(b.mitumriss, 5, 6, 5, "mitumriss");
        bytebereich(b.schliessen, 5, 6, 6, "schliessen");
        b.artstrichel = wertimbereich(b.artstrichel, 0, 6, 0, "artstrichel");
        for (size_t k = 0; k < 4; ++k)
            if (!(w.real(b.xy[k]) && w.real(b.xy[k + 4]) && w.zeilenende()))
                return false;
        // The count takes the same path as in the polygon: 12 has a symbol line, 11 has none, and
        // more than 12 leaves lines to skip.
        const qint64 rest = qint64(count) - 12;
        liessymbol(w, rest, b.symbolnr, b.bezschraffieren);
        return w.ok() && ueberspringezeilen(f, rest);
    }
    case tcollecart::cl_tabelle_: {
        tucollectabelle& t = *tabelle;
        qint32 count = 0;
        if (!(w.i32(count) && w.zeilenende() && w.real(t.xleg) && w.zeilenende() && w.real(t.yleg) &&
              w.zeilenende() && w.i32(t.anzspalten) && w.zeilenende()))
            return false;
        // The number serves as an index into the heading and cell arrays below, so it is checked
        // before the first of them is filled. Zero is allowed and leaves the column loops empty.
        if (t.anzspalten < 0 || t.anzspalten > kMaxTabellenspalten)
            return zuviele(f, QStringLiteral("Tabellenspalten"));
        // These four lines are read to keep the place in the file and their values dropped. The
        // fields get -1 further down.
        qint32 id = 0;
        for (int k = 0; k < 4; ++k)
            if (!(w.i32(id) && w.zeilenende()))
                return false;
        if (!(w.i32(t.a.zeiligkeit) && w.zeilenende() && w.i32(t.a.tiefenorientiert) && w.zeilenende() &&
              w.i32(t.anzzeilen) && w.zeilenende()))
            return false;
        if (t.anzzeilen < 0 || t.anzzeilen > kMaxTabellenzeilen)
            return zuviele(f, QStringLiteral("Tabellenzeilen"));
        t.myname = w.zeile();
        if (!(w.i32(t.a.stellen) && w.zeilenende() && w.i32(t.a.mittiefen) && w.zeilenende() &&
              w.real(t.rmagueb) && w.zeilenende() && w.real(t.rmagtab) && w.zeilenende() &&
              w.farbe(t.a.rcueb) && w.zeilenende() && w.farbe(t.a.rctab) && w.zeilenende() &&
              w.farbe(t.a.rctie) && w.zeilenende() && w.farbe(t.a.rcbez) && w.zeilenende()))
            return false;
        for (qint32 j = 0; j < t.anzspalten; ++j) {
            t.tabuberschrift1[size_t(j)] = w.zeile();
            t.tabuberschrift2[size_t(j)] = w.zeile();
        }
        for (qint32 i = 1; i <= t.anzzeilen; ++i) {
            if (!(w.real(t.tabzeile[size_t(i)].tiefe) && w.zeilenende()))
                return false;
            for (qint32 j = 0; j + 1 < t.anzspalten; ++j)
                t.tabzeile[size_t(i)].wert[size_t(j)] = w.zeile();
        }
        // Zero and negative values become 1 without a note, and this has to happen before the
        // range check, which would make them 2. A 7 does reach the check and becomes 2.
        if (t.a.zeiligkeit <= 0)
            t.a.zeiligkeit = 1;
        t.a.zeiligkeit = wertimbereich(t.a.zeiligkeit, 1, 5, 2, "zeiligkeit");
        t.a.stellen = wertimbereich(t.a.stellen, 0, 4, 2, "stellen");
        // Negative values are turned into 6 first, so that the check below has nothing to note
        // about them.
        if (t.a.tiefenorientiert < 0)
            t.a.tiefenorientiert = 6;
        t.a.tiefenorientiert = schalterimbereich(t.a.tiefenorientiert, 6, "tiefenorientiert");
        t.a.mittiefen = schalterimbereich(t.a.mittiefen, 5, "mittiefen");
        t.a.idmy01 = t.a.idmy02 = t.a.idmy03 = t.a.idmy04 = -1;
        // The same sum as in mywrite, so a block of the present form leaves 0 to skip. The product
        // is formed in 64 bits.
        return w.ok() && ueberspringezeilen(f, qint64(count) - 19 - qint64(t.anzspalten) * (t.anzzeilen + 2));
    }
    case tcollecart::cl_diagramm_: {
        tucollecmesswert& d = *diagramm;
        qint32 count = 0;
        if (!(w.i32(count) && w.zeilenende() && w.i32(d.a.idmy01) && w.i32(d.a.idmy02) && w.i32(d.a.idmy03) &&
              w.i32(d.a.idmy04) && w.i32(d.a.rmag) && w.zeilenende()))
            return false;
        d.myname = w.zeile();
        d.xmessname = w.zeile();
        // The groups between two zeilenende calls are the lines of the block. Their order and
        // grouping have to stay in step with mywrite.
        if (!(w.real(d.links) && w.real(d.oben) && w.zeilenende() && w.real(d.breite) && w.real(d.tiefe) &&
              w.real(d.dtiefe) && w.zeilenende() && w.real(d.min_xmesswert) && w.real(d.min_xlogmesswert) &&
              w.real(d.max_xmesswert) && w.real(d.d_xmesswert) && w.zeilenende() && w.real(d.min_ymesswert) &&
              w.real(d.min_ylogmesswert) && w.real(d.max_ymesswert) && w.real(d.d_ymesswert) &&
              w.zeilenende() && w.stift(d.a.linienstift) && w.zeilenende() && w.i32(d.a.artdesdiagramms) &&
              w.i32(d.a.logarithmisch) && w.i32(d.a.mitmesswerten) && w.zeilenende() &&
              w.i32(d.a.booldianame) && w.i32(d.a.booltiefe) && w.zeilenende() && w.farbe(d.a.balkenfarbe) &&
              w.zeilenende() && w.farbe(d.a.hintergrundfarbe) && w.zeilenende() && w.real(d.a.balkenbreite) &&
              w.zeilenende() && w.i32(d.anzwerte) && w.zeilenende()))
            return false;
        // Checked before the loop, because the values go straight into the arrays by index.
        if (d.anzwerte < 0 || d.anzwerte > kMaxDiagrammwerte)
            return zuviele(f, QStringLiteral("Messwerte"));
        for (qint32 i = 1; i <= d.anzwerte; ++i)
            if (!(w.real(d.mwy[size_t(i)]) && w.real(d.mwx[size_t(i)]) && w.zeilenende()))
                return false;
        if (d.a.rmag < 0)
            d.a.rmag = 25;
        d.a.artdesdiagramms = wertimbereich(d.a.artdesdiagramms, 1, 4, 1, "artdesdiagramms");
        d.a.logarithmisch = wertimbereich(d.a.logarithmisch, 0, 1, 0, "logarithmisch");
        d.a.mitmesswerten = schalterimbereich(d.a.mitmesswerten, 6, "mitmesswerten");
        d.a.booldianame = schalterimbereich(d.a.booldianame, 5, "booldianame");
        d.a.booltiefe = schalterimbereich(d.a.booltiefe, 5, "booltiefe");
        // Fourteen fixed lines and the values are known. With 10 values a count of 25 leaves 1,
        // which is the name of the y axis; a count of 24 leaves 0, and ymessname is not touched.
        qint64 rest = qint64(count) - d.anzwerte - 14;
        if (rest >= 1) {
            d.ymessname = w.zeile();
            --rest;
        }
        return ueberspringezeilen(f, rest);
    }
    // These kinds have no lines of their own, so the reader stays where it is.
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return true;
    }
    return true;
}

// Font table ----------------------------------------------------------------------------

namespace
{
// A slot without a table entry counts as not loaded, so callers may dereference zeichensatz(s)
// after a true result.
bool geladen(qint32 s)
{
    const t_char_vec* z = zeichensatz(s);
    return z && z->charsetgeladen;
}
QString logfontwerte(const platform::LogFont& l)
{
    QStringList w;
    for (qint32 v : schriftwerte(l))
        w << QString::number(v);
    return w.join(u' ');
}
} // namespace

// The order of the values is the order in the file. schriftauswerten takes them back by position,
// so the two have to change together.
std::array<qint32, 13> schriftwerte(const platform::LogFont& l)
{
    return {l.height,         l.width,           l.escapement,          l.orientation,          l.weight,
            qint32(l.italic), qint32(l.underline), qint32(l.strikeOut), qint32(l.charSet),
            qint32(l.outPrecision), qint32(l.clipPrecision), qint32(l.quality), qint32(l.pitchAndFamily)};
}

platform::LogFont schriftauswerten(const std::array<qint32, 13>& v, const QString& name)
{
    platform::LogFont l;
    l.height = v[0];
    l.width = v[1];
    l.escapement = v[2];
    l.orientation = v[3];
    l.weight = v[4];
    // From here on the fields are bytes, and the cast keeps the low eight bits of the number from
    // the file without a check.
    l.italic = quint8(v[5]);
    l.underline = quint8(v[6]);
    l.strikeOut = quint8(v[7]);
    l.charSet = quint8(v[8]);
    l.outPrecision = quint8(v[9]);
    l.clipPrecision = quint8(v[10]);
    l.quality = quint8(v[11]);
    l.pitchAndFamily = quint8(v[12]);
    l.faceName = name;
    return l;
}

// One line for the head and four for each loaded slot: three loaded sets give 13.
// schreibezeichensatzliste has to keep to these four lines per slot.
qint32 zeichensatzlistenzeilen()
{
    qint32 u = 0;
    for (qint32 s = 0; s < kZeichensatzAnzahl; ++s)
        if (geladen(s))
            ++u;
    return 1 + 4 * u;
}

void schreibezeichensatzliste(TextFileWriter& f)
{
    // Turns the line count back into the number of sets, 13 into 3. The # tells the reader that
    // entries are to be compared by their font values as well as by name.
    f.writeLine(I((zeichensatzlistenzeilen() - 1) / 4) + QStringLiteral("   #"));
    for (qint32 s = 0; s < kZeichensatzAnzahl; ++s) {
        if (!geladen(s))
            continue;
        const t_char_vec& z = *zeichensatz(s);
        // The words after the number are for people; lieszeichensatzliste takes the first field of
        // the line.
        f.writeLine(I(s) + QStringLiteral(" Nummer des Zeichensatznamens"));
        // The folder is left out, since the file may be read where the sets lie elsewhere.
        // zeichensatzsuchen compares without the folder too.
        f.writeLine(ohneordner(z.charname));
        f.writeLine(I(z.artset) + QStringLiteral("  Artset"));
        if (z.artset == 1) {
            // The font of a slot may not be set yet. It gets the standard one here, because the
            // next statement dereferences it.
            if (!schriftarten[size_t(s)])
                setzeschriftstandard(s);
            f.writeLine(logfontwerte(*schriftarten[size_t(s)]));
        } else {
            // A set without font values still gets its fourth line, as the reader takes four lines
            // per entry.
            f.writeLine(QStringLiteral(" "));
        }
    }
}

// Returns the first loaded slot that fits, or -1. Names are compared without folder and case. With
// mitwerten a slot of artset 1 also has to agree in slant and weight, so that the bold and the
// plain form of one font are kept apart.
qint32 zeichensatzsuchen(const Zeichensatzeintrag& ein, bool mitwerten)
{
    for (qint32 s = 0; s < kZeichensatzAnzahl; ++s) {
        if (!geladen(s))
            continue;
        t_char_vec& z = *zeichensatz(s);
        bool gleich = ohneordner(z.charname).compare(ohneordner(ein.name), Qt::CaseInsensitive) == 0;
        if (mitwerten && z.artset == 1) {
            if (!schriftarten[size_t(s)])
                setzeschriftstandard(s);
            platform::LogFont& lf = *schriftarten[size_t(s)];
            bool gewichtgleich = lf.weight == ein.lf.weight;
            if (ein.lf.weight == 10) {
                gewichtgleich = true;
                lf.weight = 400;
            }
            gleich = gleich && lf.italic == ein.lf.italic && gewichtgleich;
        }
        if (gleich)
            return s;
    }
    return -1;
}

// Fills a slot in one of two ways. An entry of artset 1 is built from its font values and needs no
// file; any other entry is loaded from a file, and false means that no folder gave one that could
// be loaded.
bool zeichensatzeinrichten(qint32 slot, const Zeichensatzeintrag& ein, const QString& dateiname)
{
    if (ein.artset == 1) {
        // Puts a font into the slot first, since the copy below writes into an existing one.
        setzeschriftstandard(slot);
        kopiereschrift(*schriftarten[size_t(slot)], ein.lf, ein.name);
        // The metrics belong to the font the slot had before and must not be used for the new one.
        schriftmetriken[size_t(slot)].gueltig = false;
        t_char_vec& z = *zeichensatz(slot);
        z.charsetgeladen = true;
        z.artset = 1;
        z.charname = ein.name;
        z.sperrung = 0;
        return true;
    }
    // The program folder comes first, then the working folder, then the folder of the document. A
    // file that exists but does not load does not end the search.
    for (const QString& ordner : {programmverzeichnis, arbeitsverzeichnis, folderPart(dateiname)}) {
        const QString datei = joinPath(ordner, ein.name);
        if (dateivorhanden(stzdateisuchen(datei)) && ladezeichensatz(false, slot, datei))
            return true;
    }
    return false;
}

// Works in two passes. The list is read and checked in full first, and the slots are changed after
// that, so a damaged list leaves the loaded sets as they were. If a set cannot be set up in the
// second pass, those before it stay in their slots.
bool lieszeichensatzliste(TextFileReader& f, const QString& dateiname, tzeichensatzzuordnung& zuordnung,
                          qint32& zeilengelesen)
{
    // Slots the list does not mention keep their own number.
    for (qint32 s = 0; s < kZeichensatzAnzahl; ++s)
        zuordnung[size_t(s)] = s;
    zeilengelesen = 0;
    QString kopf = f.readLine();
    ++zeilengelesen;
    // "3   #" is cut at the mark, which leaves the count 3 and switches on the comparison of the
    // font values.
    const qsizetype raute = kopf.indexOf(u'#');
    const bool mitwerten = raute >= 0;
    if (mitwerten)
        kopf = kopf.left(raute);
    qint32 n = 0;
    if (!parseFileInt(kopf.trimmed(), n) || n < 0) {
        f.setError(QStringLiteral("Zeichensatzliste fehlerhaft"));
        return false;
    }
    if (n > kZeichensatzAnzahl)
        return zuviele(f, QStringLiteral("Zeichensätze"));
    std::vector<Zeichensatzeintrag> eintraege;
    for (qint32 e = 0; e < n; ++e) {
        Zeichensatzeintrag ein;
        const QString slotzeile = f.readLine();
        ein.name = f.readLine().trimmed();
        const QString artzeile = f.readLine();
        const QStringList werte = f.readLine().split(u' ', Qt::SkipEmptyParts);
        // Four lines are taken for an entry whatever its artset, in step with the writer. The
        // caller gets the number of lines through this counter.
        zeilengelesen += 4;
        if (f.hasError())
            return false;
        // The slot number later serves as an index into zuordnung, so a number outside the table
        // ends the reading here.
        if (!parseFileInt(slotzeile.split(u' ', Qt::SkipEmptyParts).value(0), ein.slot) || ein.slot < 0 ||
            ein.slot >= kZeichensatzAnzahl ||
            !parseFileInt(artzeile.split(u' ', Qt::SkipEmptyParts).value(0), ein.artset)) {
            f.setError(QStringLiteral("Zeichensatzliste fehlerhaft"));
            return false;
        }
        // The thirteen values count for artset 1 alone; for other sets the fourth line is read and
        // ignored. A line that is too short yields empty fields, which are refused as no numbers.
        if (ein.artset == 1) {
            std::array<qint32, 13> v{};
            for (size_t k = 0; k < v.size(); ++k)
                if (!parseFileInt(werte.value(qsizetype(k)), v[k])) {
                    f.setError(QStringLiteral("Schriftwerte fehlerhaft"));
                    return false;
                }
            ein.lf = schriftauswerten(v, ein.name);
        }
        eintraege.push_back(ein);
    }
    // Loaded slots whose file no other loaded slot shares are taken.
    std::array<bool, kZeichensatzAnzahl> belegt{};
    for (qint32 s = 0; s < kZeichensatzAnzahl; ++s) {
        if (!geladen(s))
            continue;
        // Slots that share a file are left free, so an entry that needs room may take one of them.
        // The names are compared here with their folders, unlike in zeichensatzsuchen.
        bool einzig = true;
        for (qint32 t = 0; t < kZeichensatzAnzahl; ++t)
            if (t != s && geladen(t) &&
                zeichensatz(t)->charname.compare(zeichensatz(s)->charname, Qt::CaseInsensitive) == 0)
                einzig = false;
        belegt[size_t(s)] = einzig;
    }
    for (const Zeichensatzeintrag& ein : eintraege) {
        // A set that is loaded already is used where it is. A new one goes into the first free
        // slot, and if there is none the reading fails.
        qint32 treffer = zeichensatzsuchen(ein, mitwerten);
        if (treffer < 0) {
            for (qint32 s = 0; s < kZeichensatzAnzahl && treffer < 0; ++s)
                if (!belegt[size_t(s)])
                    treffer = s;
            if (treffer < 0) {
                f.setError(QStringLiteral("Zu viele Zeichensätze !"));
                return false;
            }
            if (!zeichensatzeinrichten(treffer, ein, dateiname)) {
                f.setError(QStringLiteral("Zeichensatz ") + ein.name + QStringLiteral(" nicht geladen"));
                return false;
            }
        }
        // Marked for a set that was found as well as for a new one, so that a later entry cannot
        // overwrite a slot this list already uses.
        belegt[size_t(treffer)] = true;
        // Leads from the slot number in the file to the slot in use. If the file's set 3 was found
        // in slot 5, entry 3 becomes 5, and text objects that name set 3 belong to slot 5.
        zuordnung[size_t(ein.slot)] = treffer;
    }
    return true;
}
