/*
 * Reads and writes the text blocks A, B and C of a document: a drilling profile (rks), its second
 * column of side texts, and a sounding (lrs). The readers branch on the file version, so older
 * layouts load into the same records, while the writers produce one layout, the one the readers
 * expect with their version branches taken. Damage is reported to the Zeilenquelle, and loops and
 * later steps check its ok(), so success is judged by the stream. Lists have fixed limits, and
 * surplus entries are parsed and dropped so that the lines after them keep their meaning. The
 * order of the lines is the format: a line added to a writer needs a version branch at the same
 * place in its reader. Reading block A also sets document-wide globals.
 */
#include "profiles/profilbloecke.h"

#include "base/blatt.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "platform/encoding.h"

#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{

// Small helpers --------------------------------------------------------------------

/// Removes trailing blanks (the trimmed texts of the blocks).
QString rechtsgetrimmt(const QString& s)
{
    qsizetype n = s.size();
    // Blanks alone are cut: a tab at the end and blanks at the start stay. A text of nothing but
    // blanks comes back empty.
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

/// A line of numbers written as it is.
void zeileschreiben(const Zahlenzeile& z, Zeilenziel& f) { f.asciizeile(z.bytes().data(), z.bytes().size()); }

QString zahl(int v) { return QString::number(v); }

QString real23(double v) { return fileRealText(v); }

/// Splits a line at blanks and tabs.
QStringList werteder(const QString& zeile)
{
    QStringList werte;
    const qsizetype n = zeile.size();
    qsizetype i = 0;
    while (i < n) {
        // A run of separators counts as one, so "3  5" gives "3" and "5" with no empty entry
        // between them. A blank line gives an empty list, and Zahlenstrom::naechste() relies on
        // that to go on to the next line.
        while (i < n && (zeile[i] == QLatin1Char(' ') || zeile[i] == QLatin1Char('\t')))
            ++i;
        const qsizetype a = i;
        while (i < n && zeile[i] != QLatin1Char(' ') && zeile[i] != QLatin1Char('\t'))
            ++i;
        if (i > a)
            werte.append(zeile.mid(a, i - a));
    }
    return werte;
}

/// Reads the blank- or tab-separated values of one line one after the
/// other; a missing or malformed value is an error of the stream.
class Werteleser
{
  public:
    Werteleser(Zeilenquelle& f, QString zeile) : m_f(f), m_zeile(std::move(zeile)) {}
    Werteleser(const Werteleser&) = delete;
    Werteleser& operator=(const Werteleser&) = delete;
    // Takes the next value as an integer. Once the stream has failed it returns 0 without looking
    // at the line, so one damaged value brings one report and a caller can read a whole row before
    // it checks ok().
    int ganzzahl()
    {
        int v = 0;
        if (!m_f.ok())
            return 0;
        const QStringView wert = naechster();
        if (!blockganzzahl(wert, v)) {
            m_f.fehlermelden(ganzezahlerwartet(wert));
            return 0;
        }
        return v;
    }
    // Works like ganzzahl() for a real value. A result of 0 may be a stored 0 or a failure; the
    // stream's ok() tells which.
    double real()
    {
        double v = 0;
        if (!m_f.ok())
            return 0;
        const QStringView wert = naechster();
        if (!blockreal(wert, v)) {
            m_f.fehlermelden(zahlerwartet(wert));
            return 0;
        }
        return v;
    }

  private:
    /// The next value, empty at the end of the line.
    QStringView naechster()
    {
        const qsizetype n = m_zeile.size();
        while (m_pos < n && (m_zeile[m_pos] == QLatin1Char(' ') || m_zeile[m_pos] == QLatin1Char('\t')))
            ++m_pos;
        const qsizetype a = m_pos;
        while (m_pos < n && m_zeile[m_pos] != QLatin1Char(' ') && m_zeile[m_pos] != QLatin1Char('\t'))
            ++m_pos;
        // The view points into m_zeile, so it must be used before the reader goes away. At the end
        // of the line it has length 0.
        return QStringView(m_zeile).mid(a, m_pos - a);
    }

    Zeilenquelle& m_f;
    QString m_zeile;    ///< the line
    qsizetype m_pos = 0; ///< where the next value is looked for
};

/// A "#" line: field n (1-based) trimmed; a line without "#" is field 1.
class Rautenzeile
{
  public:
    // Cuts the line once and keeps the pieces as views. m_mitraute is computed from m_zeile, so
    // m_zeile has to stay declared before it: members are initialised in the order of their
    // declaration.
    Rautenzeile(Zeilenquelle& f, QString zeile)
        : m_f(f), m_zeile(std::move(zeile)), m_mitraute(m_zeile.contains(QLatin1Char('#')))
    {
        const QStringView z(m_zeile);
        if (!m_mitraute) {
            m_felder.append(z.trimmed());
            return;
        }
        // "1 # 0 # " gives "1", "0" and an empty third piece behind the last "#". vorhanden()
        // treats that empty piece as absent.
        qsizetype start = 0;
        for (;;) {
            const qsizetype ende = z.indexOf(QLatin1Char('#'), start);
            m_felder.append(z.mid(start, (ende < 0 ? z.size() : ende) - start).trimmed());
            if (ende < 0)
                break;
            start = ende + 1;
        }
    }
    Rautenzeile(const Rautenzeile&) = delete;
    Rautenzeile& operator=(const Rautenzeile&) = delete;
    bool mitraute() const { return m_mitraute; }
    QString feld(int n) const { return sicht(n).toString(); }
    /// Field n as an integer; a field the line does not hold keeps `wert`.
    void ganzzahl(int n, int& wert)
    {
        if (!vorhanden(n))
            return;
        int v = 0;
        if (!blockganzzahl(sicht(n), v)) {
            m_f.fehlermelden(ganzezahlerwartet(sicht(n)));
            return;
        }
        // Assigned after the check, so a malformed field leaves the caller's default in place.
        wert = v;
    }
    // Field n as a real number, with absent and malformed fields handled as in ganzzahl(). Nothing
    // is consumed, so the fields may be asked for in any order.
    void real(int n, double& wert)
    {
        if (!vorhanden(n))
            return;
        double v = 0;
        if (!blockreal(sicht(n), v)) {
            m_f.fehlermelden(zahlerwartet(sicht(n)));
            return;
        }
        wert = v;
    }
    // Tells whether field n is there to be read. After a stream error the answer is no, so the
    // remaining fields keep their defaults and add no further reports. A line without "#" has
    // field 1 even when it is blank, so a blank line goes on to the number check, while an empty
    // field of a "#" line is skipped.
    bool vorhanden(int n) const
    {
        if (!m_f.ok())
            return false;
        if (!m_mitraute)
            return n == 1;
        return n <= m_felder.size() && !sicht(n).isEmpty();
    }

  private:
    /// Field n trimmed; empty when the line has no such field.
    QStringView sicht(int n) const { return n >= 1 && n <= m_felder.size() ? m_felder[n - 1] : QStringView(); }

    Zeilenquelle& m_f;
    // Must not change after construction, because the views in m_felder point to its characters.
    QString m_zeile;                        ///< the line
    bool m_mitraute;                        ///< whether the line holds "#"
    QVarLengthArray<QStringView, 12> m_felder; ///< its fields, trimmed (views into m_zeile)
};

// Joins fields into a line for Rautenzeile. The separator follows the last field too: "1" and "0"
// become "1 # 0 # ". A field must not hold "#" itself, or the fields behind it would move up by
// one number when read.
QString rautenzeile(const QStringList& felder)
{
    QString s;
    for (const QString& f : felder)
        s += f + QStringLiteral(" # ");
    return s;
}

// Keeps the low 8 bits instead of limiting the value: 300 becomes 44 and -1 becomes 255.
quint8 alsbyte(int v) { return quint8(v & 0xFF); }

// The low 8 bits taken as a signed number: 255 and -1 both give -1, and 200 gives -56.
qint8 alsshortint(int v) { return qint8(quint8(v & 0xFF)); }

float alssingle(double v)
{
    // Values beyond the single range would become infinite.
    return float(std::clamp(v, -3.4e38, 3.4e38));
}

// Checks one colour part. A value outside the range is reported and replaced by 0, not cut to its
// low bits as alsbyte() would do, where 256 would pass as 0 unnoticed.
quint8 farbteil(Zeilenquelle& f, int v)
{
    if (v < 0 || v > 255) {
        f.fehlermelden(QStringLiteral("Farbwert außerhalb 0..255: %1").arg(v));
        return 0;
    }
    return quint8(v);
}

// Shows the message for surplus entries. Unlike the reports of damaged values it does not end the
// reading: the callers carry on with the lines that follow.
void zuviel(Zeilenquelle& f, const QString& text)
{
    f.melden({QStringLiteral("Fehler"), text, QStringLiteral("  OK  |")}, true);
}

/// A count read from the file: negative counts are errors.
int anzahllesen(Zeilenquelle& f)
{
    const int n = f.ganzzahl();
    if (f.ok() && n < 0) {
        f.fehlermelden(QStringLiteral("Ungültige Anzahl %1").arg(n));
        return 0;
    }
    // A failed read gives 0 as well, so loops over the count do not start and no surplus message
    // appears.
    return f.ok() ? n : 0;
}

/// The number of a level text, 0 when it is none.
float hoehenzahl(const QString& text)
{
    double v = 0;
    // A result of 0 can also mean "no number"; hoehentextlesen keeps the text beside it, so the
    // difference is not lost.
    if (!liesrealzahl(text, v))
        return 0;
    return alssingle(v);
}

// Side-text entries ----------------------------------------------------------------

/// Splits "number rest": the first value and what follows it.
bool erstertoken(const QString& s, int& pos, QString& token)
{
    // pos ends on the separator behind the value, or at the end of the text, so a second call goes
    // on from there. A result of false means that nothing but blanks and tabs was left.
    const int n = int(s.size());
    while (pos < n && (s[pos] == QLatin1Char(' ') || s[pos] == QLatin1Char('\t')))
        ++pos;
    const int a = pos;
    while (pos < n && s[pos] != QLatin1Char(' ') && s[pos] != QLatin1Char('\t'))
        ++pos;
    token = s.mid(a, pos - a);
    return !token.isEmpty();
}

// Reads one side text with its depth and sample kind. The values go into locals first, so a
// damaged entry leaves e untouched apart from mittiefe. oem picks the reading function for the
// text: the column of block A uses the OEM one, that of block B the plain one.
void seitentextlesen(Zeilenquelle& f, pr& e, int version, bool oem)
{
    e.mittiefe = NEIN;
    if (version >= 6) {
        // From version 6 an entry takes two lines, the numbers and then the text. The text may
        // therefore begin with blanks or digits without being mistaken for a number.
        Werteleser w(f, f.zeile());
        const double tiefe = w.real();
        const int art = w.ganzzahl();
        const int mit = w.ganzzahl();
        const QString text = oem ? f.oemzeile() : f.zeile();
        if (!f.ok())
            return;
        e.tiefe = alssingle(tiefe);
        e.artderprobe = f.imbereich(art, 0, 3, 0, "artderprobe");
        e.mittiefe = alsbyte(f.schalterimbereich(mit, NEIN, "mittiefe"));
        e.txtli = f.behalten(text);
        return;
    }
    // Older files hold an entry on one line: the depth, (from version 3) the
    // sample kind, one separator character and the text.
    const QString zeile = oem ? f.oemzeile() : f.zeile();
    if (!f.ok())
        return;
    int pos = 0;
    QString t;
    double tiefe = 0;
    if (!erstertoken(zeile, pos, t) || !blockreal(t, tiefe)) {
        f.fehlermelden(zahlerwartet(t));
        return;
    }
    int art = 0;
    // Below version 3 the text follows the depth directly, and art stays 0.
    if (version >= 3) {
        if (!erstertoken(zeile, pos, t) || !blockganzzahl(t, art)) {
            f.fehlermelden(ganzezahlerwartet(t));
            return;
        }
    }
    e.tiefe = alssingle(tiefe);
    e.artderprobe = art;
    // pos stands on the separator behind the last number. In "1.50 2 Sand" the numbers end at
    // positions 4 and 6, so the text starts at 7 and is "Sand". Further blanks belong to the text,
    // and a line that ends with the number gives an empty text.
    e.txtli = f.behalten(zeile.mid(pos + 1));
}

// Writes the two-line form that seitentextlesen reads from version 6 on; the order of depth, kind
// and switch must match there.
void seitentextschreiben(Zeilenziel& f, const pr& e, bool oem)
{
    zeileschreiben(Zahlenzeile().real23(e.tiefe).zeichen(' ').zahl(e.artderprobe).zeichen(' ').zahl(e.mittiefe), f);
    if (oem)
        f.oemzeile(e.txtli);
    else
        f.zeile(e.txtli);
}

/// Reads `anzahl` entries of a column into `spalte`, dropping those beyond
/// its 100 entries with the message.
int seitentextelesen(Zeilenquelle& f, prvec& spalte, int anzahl, int version, bool oem,
                     const QString& meldung)
{
    const int behalten = std::min(anzahl, kSeitentexteMax);
    for (int i = 1; i <= behalten && f.ok(); ++i)
        seitentextlesen(f, spalte[i], version, oem);
    // With 103 entries and room for 100, entries 101 to 103 go into weg. They have to be parsed
    // although they are not kept, because the next field starts on the line after the last entry.
    if (anzahl > kSeitentexteMax) {
        pr weg;
        for (int i = kSeitentexteMax + 1; i <= anzahl && f.ok(); ++i)
            seitentextlesen(f, weg, version, oem);
        if (f.ok())
            zuviel(f, meldung);
    }
    return behalten;
}

// Layers ------------------------------------------------------------------------------

/// Reads the lines of one layer. `sep` receives its SEP line pair as line i
/// (null: the pair is read and dropped).
void schichtlesen(Zeilenquelle& f, lag& l, tsepdat* sep, int i, int version, bool brunnen,
                  qint32& artabshoeherks)
{
    // Set ahead of the version check, so that a layer from a file below version 4, which has no
    // line for it, still gets a defined value.
    l.myzweihauptbodenartenvonhand = NEIN;
    if (version >= 4) {
        Rautenzeile z(f, f.zeile());
        double sdm = l.sdm;
        int zwei = l.myzweihauptbodenartenvonhand;
        z.real(1, sdm);
        z.ganzzahl(2, zwei);
        // z.real() passes over an empty field in silence, so the first value needs its own check:
        // "# 5 #" is reported here, while an absent second field just keeps NEIN.
        if (!z.vorhanden(1) && f.ok())
            f.fehlermelden(zahlerwartet());
        l.sdm = alssingle(sdm);
        l.myzweihauptbodenartenvonhand = f.schalterimbereich(zwei, NEIN, "myzweihauptbodenartenvonhand");
    }
    l.ftxt = f.behalten(rechtsgetrimmt(f.oemzeile()));
    l.dtxt11 = f.behalten(rechtsgetrimmt(f.oemzeile()));
    l.dtxt2l = f.behalten(rechtsgetrimmt(f.oemzeile()));
    if (version >= 6) {
        l.sktxt1 = f.behalten(rechtsgetrimmt(f.oemzeile()));
        l.gruppe = f.behalten(rechtsgetrimmt(f.zeile()));
    } else {
        // A layer record can be reused, as weg is in profileinlesen, so fields an older file lacks
        // are emptied and not left over from the layer before.
        l.sktxt1.clear();
        l.gruppe.clear();
    }
    for (int k = 1; k <= 4; ++k)
        l.bodart[k] = f.ganzzahlimbereich(0, kBodencodeMax, 0, "bodart");

    // The line's bytes are read as they are: its values are ASCII.
    const QByteArrayView zeile = f.bytesicht();
    if (f.ok()) {
        // The depth, then for homogeneous zones their count and numbers, all
        // separated by tabs; most lines hold the depth alone.
        qsizetype pos = 0;
        // The next tab-separated field; empty past the last one.
        const auto naechstesfeld = [&zeile, &pos]() {
            // pos one past the size marks the end. "1.5" leaves pos at 4 with a size of 3, so no
            // count is looked for. With a tab behind "1.5" pos equals the size, and one more,
            // empty field is still to come.
            if (pos > zeile.size())
                return QByteArrayView();
            qsizetype ende = pos;
            while (ende < zeile.size() && zeile[ende] != '\t')
                ++ende;
            const QByteArrayView feld = zeile.sliced(pos, ende - pos);
            pos = ende + 1;
            return feld;
        };
        double tiefe = 0;
        const QByteArrayView tiefenfeld = naechstesfeld();
        if (!blockreal(tiefenfeld, tiefe)) {
            f.fehlermelden(zahlerwartet(platform::fromCp1252(tiefenfeld)));
        } else {
            l.tiefe = alssingle(tiefe);
            // Cleared first, since the line may name fewer zones than the record held before.
            l.homoklassennr = {};
            if (pos <= zeile.size()) {
                int anzahl = 0;
                if (!blockganzzahl(naechstesfeld(), anzahl) || anzahl < 0) {
                    f.fehlermelden(QStringLiteral("Ungültige Anzahl der Homogenbereiche"));
                } else {
                    // Numbers beyond kHomogenklassenMax need no skipping: they stand on the same
                    // line, which has already been taken from f as a whole.
                    const int n = std::min(anzahl, kHomogenklassenMax);
                    for (int k = 1; k <= n && f.ok(); ++k) {
                        int v = 0;
                        const QByteArrayView feld = naechstesfeld();
                        if (!blockganzzahl(feld, v))
                            f.fehlermelden(ganzezahlerwartet(platform::fromCp1252(feld)));
                        l.homoklassennr[k] = v;
                    }
                }
            }
        }
    }

    // From version 9 a layer carries two SEP lines. A dropped layer has no tsepdat to fill, but
    // its lines must be consumed, otherwise the number below would come from the wrong line.
    if (version >= 9) {
        if (sep) {
            sep->liessep(f, i);
        } else {
            f.ganzzahl();
            f.zeile();
        }
    } else if (sep) {
        sep->sepaufnull(i, mitsepstandard);
    }

    // The labelling belongs to the profile although it is stored with each layer, so the last
    // layer read decides. 0 and 2 are kept, other values become 1.
    const int art = f.ganzzahl();
    if (f.ok())
        artabshoeherks = (art == 0 || art == 2) ? art : 1;

    if (brunnen && !l.dtxt11.isEmpty()) {
        // Wells show one description beside the column: A2 goes before B.
        l.dtxt2l = l.dtxt2l.isEmpty() ? l.dtxt11 : l.dtxt11 + QStringLiteral(", ") + l.dtxt2l;
        // Emptied after the joining: "Sand" and "feucht" have become "Sand, feucht" in dtxt2l, and
        // a well that is saved and loaded again must not get "Sand" put in front a second time.
        l.dtxt11.clear();
    }
}

// Writes one layer in the line order that schichtlesen expects from version 9 on. i counts from 1
// and must lie within the profile's layers.
void schichtschreiben(Zeilenziel& f, const rks& p, int i)
{
    const lag& l = p.lage(i);
    f.zeile(realzutext(1, 4, l.sdm) + QStringLiteral(" # ") + zahl(l.myzweihauptbodenartenvonhand) +
            QStringLiteral(" # "));
    f.oemzeile(l.ftxt);
    f.oemzeile(l.dtxt11);
    f.oemzeile(l.dtxt2l);
    f.oemzeile(l.sktxt1);
    f.zeile(l.gruppe);
    for (int k = 1; k <= 4; ++k)
        zeileschreiben(Zahlenzeile().zahl(l.bodart[k], 5), f);
    Zahlenzeile t;
    // The count written is the limit itself, so the line has the same number of fields for every
    // layer. The tab behind the last number opens an empty field that the reader does not ask for.
    t.real23(l.tiefe).zeichen('\t').zahl(kHomogenklassenMax).zeichen('\t');
    for (int k = 1; k <= kHomogenklassenMax; ++k)
        t.zahl(l.homoklassennr[k]).zeichen('\t');
    zeileschreiben(t, f);
    if (p.sepdat) {
        const tsepdat* s = p.sepdat.get();
        f.ganzzahl(s->holemitsep(i));
        f.zeile(s->getsep(i));
    } else {
        // Without SEP data the pair is still written, as the default and an empty line, because
        // the reader counts on two lines here.
        f.ganzzahl(mitsepstandard);
        f.zeile(QString());
    }
    f.ganzzahl(p.artabshoeherks);
}

// Backfill and casing -------------------------------------------------------------------

void verfuelllesen(Zeilenquelle& f, rverfuellausbau& v, int version)
{
    v.tiefe = alssingle(f.real());
    // Below version 12 there is no line for vdm, and the entry keeps the width that profileinlesen
    // puts into it beforehand.
    if (version >= 12)
        v.vdm = alssingle(f.real());
    if (version >= 9) {
        v.mitsepkurz = alsshortint(f.ganzzahl());
        v.sep = f.zeile();
    } else {
        // Older files have no SEP pair; both fields are reset so that a reused record carries
        // nothing over.
        v.mitsepkurz = NEIN;
        v.sep.clear();
    }
    v.ftxt = rechtsgetrimmt(f.oemzeile());
    if (version >= 4)
        v.dtxt1 = rechtsgetrimmt(f.oemzeile());
    for (int k = 1; k <= 4; ++k)
        v.bodart[k] = f.ganzzahlimbereich(0, kBodencodeMax, 0, "bodart");
}

// Reads a casing entry. It shares its record type with the backfill, but its lines lack vdm and
// dtxt1, so verfuelllesen cannot stand in for it.
void ausbaulesen(Zeilenquelle& f, rverfuellausbau& a, int version)
{
    a.tiefe = alssingle(f.real());
    if (version >= 9) {
        a.mitsepkurz = alsshortint(f.ganzzahl());
        a.sep = f.zeile();
    } else {
        a.mitsepkurz = NEIN;
        a.sep.clear();
    }
    a.ftxt = rechtsgetrimmt(f.oemzeile());
    for (int k = 1; k <= 4; ++k)
        a.bodart[k] = f.ganzzahlimbereich(0, kBodencodeMax, 0, "bodart");
}

// Level texts ------------------------------------------------------------------------------

/// The text read into a level field and its number.
void hoehentextlesen(Zeilenquelle& f, QString& text, float& zahlwert, bool oem)
{
    const QString s = rechtsgetrimmt(oem ? f.oemzeile() : f.zeile());
    // After a stream error the caller's defaults stay in both fields. Otherwise the text is kept
    // even when it is no number, with 0 beside it; it is replaced at the time of writing, in
    // hoehentextschreiben.
    if (!f.ok())
        return;
    text = s;
    zahlwert = hoehenzahl(s);
}

/// Writes a level text when it is a number, else "0.0" with the message.
void hoehentextschreiben(Zeilenziel& f, const QString& text, bool oem, std::vector<Blockmeldung>* warnungen,
                         const QString& meldung, float* zahlwert = nullptr)
{
    double v = 0;
    const bool gut = liesrealzahl(text, v);
    // Makes the number in the record match what goes into the file. For this reason
    // profilschreiben and lrsschreiben take their record non-const.
    if (zahlwert)
        *zahlwert = gut ? alssingle(v) : 0.0f;
    // A good text is written as entered and not reformatted, so "12,5" keeps its comma. The
    // record's own text stays unchanged even when "0.0" goes into the file.
    const QString geschrieben = gut ? text : QStringLiteral("0.0");
    if (!gut && warnungen)
        warnungen->push_back({QStringLiteral("Fehler"), meldung, QStringLiteral("  weiter |")});
    if (oem)
        f.oemzeile(geschrieben);
    else
        f.zeile(geschrieben);
}

// Boundary polygons --------------------------------------------------------------------------

void grenzpolygonlesen(Zeilenquelle& f, rgrenz& g)
{
    // The count comes first, then the "#" line, two texts and the rows. Fields absent from the "#"
    // line leave the switches at NEIN and the colour white.
    const int anzahl = anzahllesen(f);
    Rautenzeile z(f, f.zeile());
    int darstellen = NEIN, nichtein = NEIN, r = 255, gr = 255, b = 255;
    z.ganzzahl(1, darstellen);
    z.ganzzahl(2, nichtein);
    z.ganzzahl(3, r);
    z.ganzzahl(4, gr);
    z.ganzzahl(5, b);
    g.darstellen = darstellen;
    g.nichteinfaerben = nichtein;
    g.polystift = {farbteil(f, r), farbteil(f, gr), farbteil(f, b)};
    g.text1 = f.zeile();
    g.text2 = f.zeile();
    for (int k = 1; k <= anzahl && f.ok(); ++k) {
        // A row is four lines. They are read before the limit is tested, so surplus rows are used
        // up too and whatever follows the polygon begins at its own line.
        const double von = f.real();
        const double bis = f.real();
        const int szvon = f.ganzzahl();
        const int szbis = f.ganzzahl();
        if (k <= kGrenzzeilenMax) {
            g.von[k] = alssingle(von);
            g.bis[k] = alssingle(bis);
            g.szvon[k] = szvon;
            g.szbis[k] = szbis;
        }
    }
    g.anzahll = std::min(anzahl, kGrenzzeilenMax);
    if (anzahl > kGrenzzeilenMax && f.ok())
        zuviel(f, QStringLiteral("Zu viele Werte in einem Grenzpolygon |"));
}

void grenzpolygonschreiben(Zeilenziel& f, const rgrenz& g)
{
    // Limited before it is written, so that the count agrees with the rows below it and the loop
    // stays inside the arrays.
    const int n = std::clamp(int(g.anzahll), 0, kGrenzzeilenMax);
    f.ganzzahl(n);
    f.zeile(rautenzeile({zahl(g.darstellen), zahl(g.nichteinfaerben), zahl(g.polystift.r),
                         zahl(g.polystift.g), zahl(g.polystift.b)}));
    f.zeile(g.text1);
    f.zeile(g.text2);
    for (int k = 1; k <= n; ++k) {
        f.real(g.von[k]);
        f.real(g.bis[k]);
        f.ganzzahl(g.szvon[k]);
        f.ganzzahl(g.szbis[k]);
    }
}

// Blow-count stream of versions 0 and 1 ------------------------------------------------------------

/// The integers of old blow-count streams, read across lines.
class Zahlenstrom
{
  public:
    explicit Zahlenstrom(Zeilenquelle& f) : m_f(f) {}
    /// The next integer, reading further lines as needed.
    int naechste()
    {
        // A blank line gives an empty list, so the loop goes on to the next line. A new object
        // starts with an empty list too, which makes the first call fetch a line.
        while (m_f.ok() && m_pos >= m_werte.size()) {
            m_werte = werteder(m_f.zeile());
            m_pos = 0;
        }
        int v = 0;
        // The -1 for a failure looks like the end mark of the list, so a caller has to check ok()
        // before it trusts the value.
        if (!m_f.ok())
            return -1;
        if (!blockganzzahl(m_werte[m_pos], v)) {
            m_f.fehlermelden(ganzezahlerwartet(m_werte[m_pos]));
            return -1;
        }
        ++m_pos;
        return v;
    }
    /// Drops the rest of the current line.
    void zeilenrest() { m_pos = m_werte.size(); }

  private:
    Zeilenquelle& m_f;
    QStringList m_werte;
    qsizetype m_pos = 0;
};

// Reads the blow counts of files that store no number of entries: the list ends with a negative
// value. Values may run across lines, but after the tenth, twentieth and so on the rest of the
// current line is dropped.
void alteschlagzahlenlesen(Zeilenquelle& f, lrs& q)
{
    Zahlenstrom strom(f);
    int n = 0;
    bool gemeldet = false;
    while (f.ok()) {
        const int v = strom.naechste();
        // Has to come before the test of v, since the -1 of a failed read would otherwise be
        // stored as an end mark.
        if (!f.ok())
            return;
        if (v < 0) {
            // The end mark goes into the slot behind the last value while there is one: after 12
            // values slot 13 becomes -1.
            if (n + 1 <= kSchlagzahlenMax)
                q.sztab[n + 1] = -1;
            strom.zeilenrest();
            return;
        }
        ++n;
        if (n <= kSchlagzahlenMax) {
            q.sztab[n] = v;
        } else if (!gemeldet) {
            // The surplus is read on to the end of the stream, so that the
            // fields after it are read from their own lines.
            zuviel(f, QStringLiteral("Zu viele Schlagzahlen |"));
            gemeldet = true;
        }
        if (n % 10 == 0)
            strom.zeilenrest();
    }
}

} // namespace

// Takes the first blank-separated word of a text as a number and accepts a comma as the decimal
// sign: "  12,5 m" is cut to "12,5", becomes "12.5" and gives 12.5. It returns false for an empty
// text, for something that is no number and for an infinite or NaN result; wert then stays as it
// was.
bool liesrealzahl(const QString& text, double& wert)
{
    QString s = text;
    qsizetype a = 0;
    while (a < s.size() && s.at(a) == QLatin1Char(' '))
        ++a;
    s = s.mid(a);
    const qsizetype leer = s.indexOf(QLatin1Char(' '));
    if (leer >= 0)
        s.truncate(leer);
    // One comma is replaced; a second one stays in the text and is left to textzureal() to judge.
    const qsizetype komma = s.indexOf(QLatin1Char(','));
    if (komma >= 0)
        s[komma] = QLatin1Char('.');
    double v = 0;
    if (s.isEmpty() || !textzureal(s, v) || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

// Block A ---------------------------------------------------------------------------------------

bool profileinlesen(Zeilenquelle& f, rks& p, int V)
{
    // Every field starts from its default, so that a reused record keeps
    // nothing of the profile it held before (the layer labelling, for
    // instance, is stored only with layers).
    setzerksgrundwerte(p);
    // These values hold where the file's version has no line for a field; the steps below replace
    // them under their own version checks. A field added to the format needs its default here as
    // well, for the files that lack it.
    p.hoehenaufokverf = NEIN;
    p.hoeheversatz = 0;
    p.mehrzeilig = 102;
    p.texteeng = NEIN;
    p.rksidmy3 = -1;
    p.maxanschlaege = 56;
    p.artbezeichnunghoehe = artbezeichnunghoehestandard;
    p.txtabstd1 = 0.0;
    p.txtmitrahmen1 = p.mitrahmenfarbe1 = NEIN;
    p.txtlmr1 = 2;
    p.txtuntstrich1 = NEIN;
    p.txtlifarbe1 = {255, 255, 255};
    p.textli_1_txtfarbe = {0, 0, 0};
    p.arttxtabshoehe1 = 0;
    p.txtabstd2 = 2.0;
    p.txtmitrahmen2 = p.mitrahmenfarbe2 = NEIN;
    p.txtlmr2 = 2;
    p.txtuntstrich2 = NEIN;
    p.arttxtabshoehe2 = 0;
    p.txtlifarbe2 = {255, 255, 255};
    p.textli_2_txtfarbe = {0, 0, 0};
    p.unten_auf = NEIN;
    p.kurztextnehmen = p.bodengruppenehmen = NEIN;
    p.verfuellhoehetext = QStringLiteral("0.00");
    p.verfuellhoehe = 0;
    p.tiefelinks = NEIN;
    p.gwabstdvomprofil = 0;
    // "-1.00" is a valid number, so a level left at this default is written later without a
    // warning from hoehentextschreiben.
    p.gwarte_str = p.gwgefal_str = p.gwgesp_str = QStringLiteral("-1.00");
    p.gwarte = p.gwgefal = p.gwgesp = -1;

    // From here on the steps follow the file line by line, and moving one shifts what the later
    // ones read. The version numbers do not rise from step to step, because lines of newer layouts
    // stand between older ones.
    if (V >= 20)
        p.texteeng = alsbyte(f.ganzzahl());
    if (V >= 29) {
        const QString art = f.zeile();
        p.artbezeichnunghoehe = art.contains(QLatin1Char('#')) ? art : artbezeichnunghoehestandard;
        const int homogen = f.ganzzahl();
        // A negative number means NEIN and is caught before schalterimbereich() sees it.
        p.homogenbereichnehmen = homogen < 0 ? NEIN : f.schalterimbereich(homogen, NEIN, "homogenbereichnehmen");
        p.rksidmy3 = alsshortint(f.ganzzahl());
    }
    if (V >= 9)
        p.sepdat->sepkopfladen(f);
    else
        p.sepdat->nullsetzen(NEIN);
    if (V >= 6) {
        Werteleser w(f, f.zeile());
        p.txtabstd1 = w.real();
        p.txtlmr1 = alsbyte(f.imbereich(w.ganzzahl(), 0, 2, 2, "txtlmr1"));
        p.txtuntstrich1 = alsbyte(f.schalterimbereich(w.ganzzahl(), NEIN, "txtuntstrich1"));
        // The fourth value exists from version 22 on; asking for it in an older file would be an
        // error of the stream.
        if (V >= 22)
            p.arttxtabshoehe1 = alsbyte(w.ganzzahl());
    }
    p.bez = rechtsgetrimmt(f.oemzeile());
    if (V >= 10) {
        const QString zeile = f.zeile().trimmed();
        const qsizetype leer = zeile.indexOf(QLatin1Char(' '));
        // Defaults for a line with fewer than three values. In "5  102 56" the first blank splits
        // off "5", trimming removes the second one, and the rest splits into "102" and "56". "5"
        // alone leaves m at 102 and x at 56.
        int a = NEIN, m = 102, x = 56;
        bool gut = blockganzzahl(leer < 0 ? zeile : zeile.left(leer), a);
        if (leer >= 0) {
            const QString rest = zeile.mid(leer + 1).trimmed();
            const qsizetype leer2 = rest.indexOf(QLatin1Char(' '));
            gut = gut && blockganzzahl(leer2 < 0 ? rest : rest.left(leer2), m);
            if (leer2 >= 0)
                gut = gut && blockganzzahl(rest.mid(leer2 + 1).trimmed(), x);
        }
        if (!gut && f.ok())
            f.fehlermelden(ganzezahlerwartet(zeile));
        p.hoehenaufokverf = f.schalterimbereich(a, NEIN, "hoehenaufokverf");
        // A stored 5 or 6 is turned into 101 or 102; other numbers go in by their low byte.
        p.mehrzeilig = m == 5 ? 101 : m == 6 ? 102 : alsbyte(m);
        p.maxanschlaege = alsbyte(x);
    }
    if (V >= 6) {
        // Two switches (5/6) in one number: 56 is 5 and 6, 5 alone is 5
        // with the soil group off.
        const int k = f.ganzzahl();
        // Up to 50 the number is a single switch, above it two digits: 65 gives kurz 6 and gruppe
        // 5. profilschreiben builds it as ten times the first plus the second.
        const bool zwei = k > 50;
        const int kurz = zwei ? k / 10 : k;
        const int gruppe = zwei ? k % 10 : NEIN;
        if ((kurz == JA || kurz == NEIN) && (gruppe == JA || gruppe == NEIN)) {
            p.kurztextnehmen = kurz;
            p.bodengruppenehmen = gruppe;
        } else if (f.ok()) {
            f.fehlermelden(QStringLiteral("Ungültiger Schalter %1").arg(k));
        }
    }
    if (V >= 4) {
        p.textunter = f.oemzeile();
        p.bohrung_brunnen = f.ganzzahlimbereich(0, 1, 0, "bohrung_brunnen");
        // For a well below version 21 this replaces the mehrzeilig read or defaulted above, so it
        // has to stay behind that step.
        if (p.bohrung_brunnen == 1 && V < 21)
            p.mehrzeilig = 101;
    }
    hoehentextlesen(f, p.hoehetext, p.myhoehe, true);
    if (V >= 28)
        p.hoeheversatz = alssingle(f.real());
    if (V >= 4)
        hoehentextlesen(f, p.verfuellhoehetext, p.verfuellhoehe, true);
    // Anything but NEIN counts as JA, so an odd number does not reject the profile.
    if (V >= 1)
        p.profilnachrechts = f.ganzzahl() == NEIN ? NEIN : JA;
    if (V >= 22)
        p.tiefelinks = f.ganzzahlimbereich(JA, NEIN, NEIN, "tiefelinks");
    {
        const QString zeile = f.zeile();
        if (f.ok()) {
            // The position may be followed by a tab and the value for myguid. Without a tab the
            // whole line is the number, and myguid stays as it is.
            const qsizetype tab = zeile.indexOf(QLatin1Char('\t'));
            double x = 0;
            if (!blockreal(tab < 0 ? zeile : zeile.left(tab), x))
                f.fehlermelden(zahlerwartet(tab < 0 ? zeile : zeile.left(tab)));
            p.xpos = alssingle(x);
            if (tab >= 0)
                p.myguid = getteilstring(zeile, 2, QLatin1Char('\t'));
        }
    }
    hoehentextlesen(f, p.gwpnb_str, p.gwpnb, true);
    if (V >= 3) {
        hoehentextlesen(f, p.gwpruhe_str, p.gwpruhe, true);
        hoehentextlesen(f, p.gwpang_str, p.gwpang, true);
    }
    if (V >= 21) {
        p.gwabstdvomprofil = alssingle(f.real());
        p.gwartedavor_str = f.zeile();
        hoehentextlesen(f, p.gwarte_str, p.gwarte, false);
        p.gwgefaldavor_str = f.zeile();
        hoehentextlesen(f, p.gwgefal_str, p.gwgefal, false);
        p.gwgespdavor_str = f.zeile();
        hoehentextlesen(f, p.gwgesp_str, p.gwgesp, false);
    }
    p.bohrbreite = alssingle(f.real());

    const QString name = p.bez;
    // The count is an argument of the call and is therefore read before the first entry.
    p.txtct1 =
        seitentextelesen(f, p.txtli1, anzahllesen(f), V, true,
                         QStringLiteral("Zu viele Texte \"links\" 1 | in ") + name + QStringLiteral("|"));

    const int konsistenzen = anzahllesen(f);
    for (int i = 1; i <= konsistenzen && f.ok(); ++i) {
        Werteleser w(f, f.zeile());
        const double von = w.real();
        const double bis = w.real();
        const int art = w.ganzzahl();
        // The line is parsed even when no slot is left for it, so surplus lines are checked and
        // passed over.
        if (i <= kKonsistenzenMax)
            p.kon[i] = {alssingle(von), alssingle(bis), art};
    }
    p.konct = std::min(konsistenzen, kKonsistenzenMax);
    if (konsistenzen > kKonsistenzenMax && f.ok())
        zuviel(f, QStringLiteral("Zu viele Konsistenzen | in ") + name + QStringLiteral("|"));

    const int schichten = anzahllesen(f);
    // A stream error returns true as well. The result tells whether the layers could be reserved;
    // damage in the file is found through f.ok().
    if (!f.ok())
        return true;
    const int behalten = std::min(schichten, kSchichtenMax);
    // Must come before the first p.lage(i). This is the one place that returns false, and the
    // stream then stands ahead of the layers, so reading cannot simply go on with the next block.
    if (!reserviereschichten(p, behalten))
        return false;
    p.schct = behalten;
    for (int i = 1; i <= behalten && f.ok(); ++i)
        schichtlesen(f, p.lage(i), p.sepdat.get(), i, V, p.bohrung_brunnen == 1, p.artabshoeherks);
    if (schichten > kSchichtenMax) {
        // The layers the profile cannot hold are read and dropped, so that
        // the rest of the document is read from its own lines.
        lag weg;
        // A copy takes the labelling of the dropped layers, so the last kept layer still decides
        // for the profile.
        qint32 art = p.artabshoeherks;
        for (int i = kSchichtenMax + 1; i <= schichten && f.ok(); ++i)
            schichtlesen(f, weg, nullptr, i, V, false, art);
        if (f.ok())
            zuviel(f, QStringLiteral("Zu viele Schichten | in ") + name + QStringLiteral("|"));
    }

    if (V >= 3) {
        // These three and koordinatensystem belong to the whole document. Every profile read from
        // version 3 on sets them anew, so the last one read wins; profilverwerfen saves and
        // restores them for that reason.
        gelaendeliniedarstellen = f.ganzzahlimbereich(JA, NEIN, NEIN, "gelaendeliniedarstellen");
        gelaendelinielinks = f.real();
        gelaendelinierechts = f.real();

        p.DVGW_Richtlinie = NEIN;
        p.unten_auf = NEIN;
        p.bimrechtswert = 601227.0;
        p.bimhochwert = 5796713.0;
        koordinatensystem = 8;
        Rautenzeile z(f, f.zeile());
        int verf = NEIN, dvgw = NEIN, auf = NEIN, koord = 8;
        z.ganzzahl(1, verf);
        z.ganzzahl(2, dvgw);
        z.ganzzahl(3, auf);
        z.real(4, p.bimrechtswert);
        z.real(5, p.bimhochwert);
        // Today's date (a look at the clock) only when the line has none.
        double datum = 0;
        // A malformed date falls back to today as well and, unlike a malformed value in the other
        // fields, is not reported.
        p.bohrdatum = z.vorhanden(6) && blockreal(z.feld(6), datum) ? datum : datumheute();
        z.ganzzahl(7, koord);
        // Field 1 is required. Fields 2 to 5 and 7 may be absent and then keep the values set
        // above.
        if (f.ok() && !z.vorhanden(1))
            f.fehlermelden(ganzezahlerwartet());
        p.verfuelldarstellen = f.schalterimbereich(verf, NEIN, "verfuelldarstellen");
        p.DVGW_Richtlinie = f.schalterimbereich(dvgw, NEIN, "DVGW_Richtlinie");
        p.unten_auf = alsbyte(f.schalterimbereich(auf, NEIN, "unten_auf"));
        koordinatensystem = koord;

        p.verfuellbreite = alssingle(f.real());
        // Presets the width for files below version 12, whose entries have none of their own. It
        // has to run before the entries are read, or it would overwrite their values.
        for (rverfuellausbau& v : *p.verfuell)
            v.vdm = p.verfuellbreite;
        const int verfuellungen = anzahllesen(f);
        for (int i = 1; i <= std::min(verfuellungen, kVerfuellungenMax) && f.ok(); ++i)
            verfuelllesen(f, (*p.verfuell)[i], V);
        if (verfuellungen > kVerfuellungenMax) {
            rverfuellausbau weg;
            for (int i = kVerfuellungenMax + 1; i <= verfuellungen && f.ok(); ++i)
                verfuelllesen(f, weg, V);
            if (f.ok())
                zuviel(f, QStringLiteral("Zu viele Verfüllungen | in ") + name + QStringLiteral("|"));
        }
        p.anzverfuell = std::min(verfuellungen, kVerfuellungenMax);

        p.ausbaudarstellen = f.ganzzahlimbereich(JA, NEIN, NEIN, "ausbaudarstellen");
        p.ausbaubreite = alssingle(f.real());
        p.okausbau = alssingle(f.real());
        const int ausbauten = anzahllesen(f);
        const int ausbaubehalten = std::min(ausbauten, kAusbautenMax);
        for (int i = 1; i <= ausbaubehalten && f.ok(); ++i)
            ausbaulesen(f, (*p.ausbau)[i], V);
        if (ausbauten > kAusbautenMax) {
            rverfuellausbau weg;
            for (int i = kAusbautenMax + 1; i <= ausbauten && f.ok(); ++i)
                ausbaulesen(f, weg, V);
            if (f.ok())
                zuviel(f, QStringLiteral("Zu viele Ausbauten | in ") + name + QStringLiteral("|"));
        }
        p.anzausbau = ausbaubehalten;
        // Slots without a casing get okausbau as their depth: with 2 casings read, this starts at
        // slot 3.
        for (int i = ausbaubehalten + 1; i <= kAusbautenMax; ++i)
            (*p.ausbau)[i].tiefe = p.okausbau;
    }
    return true;
}

// Writes block A in the order in which profileinlesen reads it from version 29 on. The record is
// not const, because a level text that is no number sets its numeric field to 0. warnungen may be
// null; the same lines are written, but the replaced texts are not listed.
void profilschreiben(Zeilenziel& f, rks& p, std::vector<Blockmeldung>* warnungen)
{
    const QString name = p.bez;
    auto meldung = [&](const char* was, const char* folge) {
        // The parts are given as char literals with umlauts, so they are decoded as UTF-8. The
        // profile's name goes between them, to tell the user which record is meant.
        return QString::fromUtf8(was) + QStringLiteral("|") + name + QStringLiteral("|") +
               QString::fromUtf8(folge);
    };
    f.ganzzahl(p.texteeng);
    f.zeile(p.artbezeichnunghoehe);
    f.ganzzahl(p.homogenbereichnehmen);
    f.ganzzahl(p.rksidmy3);
    p.sepdat->sepkopfspeichern(f);
    f.zeile(real23(p.txtabstd1) + QStringLiteral("  ") + zahl(p.txtlmr1) + QStringLiteral("  ") +
            zahl(p.txtuntstrich1) + QStringLiteral(" ") + zahl(p.arttxtabshoehe1));
    f.oemzeile(p.bez);
    f.zeile(zahl(p.hoehenaufokverf) + QStringLiteral("  ") + zahl(p.mehrzeilig) + QStringLiteral(" ") +
            zahl(p.maxanschlaege));
    f.ganzzahl(p.kurztextnehmen * 10 + p.bodengruppenehmen);
    f.oemzeile(p.textunter);
    f.ganzzahl(p.bohrung_brunnen);
    hoehentextschreiben(f, p.hoehetext, true, warnungen,
                        meldung("Fehlerhafte y-Ordinate bei Bohrprofil", "y auf 0.0 gesetzt!|"), &p.myhoehe);
    f.real(p.hoeheversatz);
    hoehentextschreiben(f, p.verfuellhoehetext, true, warnungen,
                        meldung("Fehlerhafte y-Ordinate bei Verfüllung Brunnen", "y auf 0.0 gesetzt!|"),
                        &p.verfuellhoehe);
    f.ganzzahl(p.profilnachrechts);
    f.ganzzahl(p.tiefelinks);
    // The reader splits this line at tabs and takes the second piece, so tabs inside myguid are
    // removed, on a copy and not in the record.
    f.zeile(real23(p.xpos) + QStringLiteral("\t") + QString(p.myguid).remove(QLatin1Char('\t')) +
            QStringLiteral("\t"));
    // No number is passed for the water levels, so a bad text becomes "0.0" in the file while
    // gwpnb and its companions keep their values.
    hoehentextschreiben(f, p.gwpnb_str, true, warnungen,
                        meldung("Fehler bei GW (nach Bohrende) bei Bohrprofil", "GW auf 0.0 gesetzt!|"));
    hoehentextschreiben(f, p.gwpruhe_str, true, warnungen,
                        meldung("Fehler bei Ruhe-GW bei Bohrprofil", "GW auf 0.0 gesetzt!|"));
    hoehentextschreiben(f, p.gwpang_str, true, warnungen,
                        meldung("Fehler bei GW (angebohrt) bei Bohrprofil", "GW auf 0.0 gesetzt!|"));
    f.real(p.gwabstdvomprofil);
    f.zeile(p.gwartedavor_str);
    hoehentextschreiben(f, p.gwarte_str, false, warnungen,
                        meldung("Fehler bei GW (artesisch) bei Bohrprofil", "GW auf 0.0 gesetzt!|"));
    f.zeile(p.gwgefaldavor_str);
    hoehentextschreiben(f, p.gwgefal_str, false, warnungen,
                        meldung("Fehler bei GW (gefallen) bei Bohrprofil", "GW auf 0.0 gesetzt!|"));
    f.zeile(p.gwgespdavor_str);
    hoehentextschreiben(f, p.gwgesp_str, false, warnungen,
                        meldung("Fehler bei GW (gespannt) bei Bohrprofil", "GW auf 0.0 gesetzt!|"));
    f.real(p.bohrbreite);

    // The counts are limited before the loops, so a wrong one neither runs past the array nor
    // differs from the number of entries written.
    const int texte = std::clamp(int(p.txtct1), 0, kSeitentexteMax);
    f.ganzzahl(texte);
    for (int i = 1; i <= texte; ++i)
        seitentextschreiben(f, p.txtli1[i], true);
    const int konsistenzen = std::clamp(int(p.konct), 0, kKonsistenzenMax);
    f.ganzzahl(konsistenzen);
    for (int i = 1; i <= konsistenzen; ++i)
        f.zeile(realzutext(5, 3, p.kon[i].von) + QStringLiteral(" ") + realzutext(10, 3, p.kon[i].bis) +
                QStringLiteral("   ") + zahl(p.kon[i].konart));
    // The layers have a limit per profile, maxschct, besides the general one; the smaller of the
    // two applies.
    const int schichten = std::clamp(int(p.schct), 0, std::min(int(p.maxschct), kSchichtenMax));
    // The number has to stay first, because profileinlesen reads this line as a count.
    f.zeile(zahl(schichten) + QStringLiteral("  :QUOR-Datum 05.12.2000 Anzahl Schichten"));
    for (int i = 1; i <= schichten; ++i)
        schichtschreiben(f, p, i);

    f.ganzzahl(gelaendeliniedarstellen);
    f.real(gelaendelinielinks);
    f.real(gelaendelinierechts);
    // Seven fields, in the order of the field numbers 1 to 7 in profileinlesen. Writing bohrdatum
    // lets a reloaded profile keep its date instead of getting the current one.
    f.zeile(rautenzeile({zahl(p.verfuelldarstellen), zahl(p.DVGW_Richtlinie), zahl(p.unten_auf),
                         realzutext(1, 4, p.bimrechtswert), realzutext(1, 4, p.bimhochwert),
                         real23(p.bohrdatum), zahl(koordinatensystem)}));
    f.real(p.verfuellbreite);
    const int verfuellungen = std::clamp(int(p.anzverfuell), 0, kVerfuellungenMax);
    f.ganzzahl(verfuellungen);
    for (int i = 1; i <= verfuellungen; ++i) {
        const rverfuellausbau& v = (*p.verfuell)[i];
        f.real(v.tiefe);
        f.real(v.vdm);
        f.ganzzahl(v.mitsepkurz);
        f.zeile(v.sep);
        f.oemzeile(v.ftxt);
        f.oemzeile(v.dtxt1);
        for (int k = 1; k <= 4; ++k)
            f.ganzzahl(v.bodart[k]);
    }
    f.ganzzahl(p.ausbaudarstellen);
    f.real(p.ausbaubreite);
    f.real(p.okausbau);
    const int ausbauten = std::clamp(int(p.anzausbau), 0, kAusbautenMax);
    f.ganzzahl(ausbauten);
    for (int i = 1; i <= ausbauten; ++i) {
        const rverfuellausbau& a = (*p.ausbau)[i];
        f.real(a.tiefe);
        f.ganzzahl(a.mitsepkurz);
        f.zeile(a.sep);
        f.oemzeile(a.ftxt);
        for (int k = 1; k <= 4; ++k)
            f.ganzzahl(a.bodart[k]);
    }
}

// Gets past block A of a profile that is not kept. The block does not store its length, so it is
// parsed into a temporary record, which is freed on return.
void profilverwerfen(Zeilenquelle& f, int version)
{
    // The document-wide values inside the dropped block must not win.
    const int gelaende = gelaendeliniedarstellen;
    const double links = gelaendelinielinks, rechts = gelaendelinierechts;
    const int koord = koordinatensystem;
    // Without a record the block cannot be passed over and the lines behind it would be misread,
    // so a failed allocation is reported as an error of the stream.
    std::unique_ptr<rks> weg = neuesrks(kProfileMax);
    if (weg)
        profileinlesen(f, *weg, version);
    else
        f.fehlermelden(QStringLiteral("Zu wenig Speicher"));
    gelaendeliniedarstellen = gelaende;
    gelaendelinielinks = links;
    gelaendelinierechts = rechts;
    koordinatensystem = koord;
}

// Block B -------------------------------------------------------------------------------------------

bool profiltexteinlesen(Zeilenquelle& f, rks& p, int V)
{
    {
        // The six values are collected before the first is stored, so a damaged line leaves these
        // settings as they were.
        Werteleser w(f, f.zeile());
        const int r1 = w.ganzzahl();
        const int r2 = w.ganzzahl();
        const double abstand = w.real();
        const int lmr = w.ganzzahl();
        const int strich = w.ganzzahl();
        const int art = w.ganzzahl();
        if (f.ok()) {
            p.txtmitrahmen1 = alsbyte(f.schalterimbereich(r1, NEIN, "txtmitrahmen1"));
            p.txtmitrahmen2 = alsbyte(f.schalterimbereich(r2, NEIN, "txtmitrahmen2"));
            p.txtabstd2 = abstand;
            p.txtlmr2 = alsbyte(f.imbereich(lmr, 0, 2, 2, "txtlmr2"));
            p.txtuntstrich2 = alsbyte(f.schalterimbereich(strich, NEIN, "txtuntstrich2"));
            p.arttxtabshoehe2 = alsbyte(art);
        }
    }
    if (V >= 43) {
        Werteleser w(f, f.zeile());
        // Two frame switches, then red, green and blue for the first and for the second text
        // column.
        int v[8];
        for (int& x : v)
            x = w.ganzzahl();
        if (f.ok()) {
            p.mitrahmenfarbe1 = alsbyte(f.schalterimbereich(v[0], NEIN, "mitrahmenfarbe1"));
            p.mitrahmenfarbe2 = alsbyte(f.schalterimbereich(v[1], NEIN, "mitrahmenfarbe2"));
            p.txtlifarbe1 = {farbteil(f, v[2]), farbteil(f, v[3]), farbteil(f, v[4])};
            p.txtlifarbe2 = {farbteil(f, v[5]), farbteil(f, v[6]), farbteil(f, v[7])};
        }
    }
    // Field 1 is the count, fields 2 to 4 and 5 to 7 are the two text colours. A line with the
    // count alone is accepted and gives black for both.
    Rautenzeile z(f, f.zeile());
    int anzahl = 0;
    int farbe[6] = {0, 0, 0, 0, 0, 0};
    z.ganzzahl(1, anzahl);
    for (int k = 0; k < 6; ++k)
        z.ganzzahl(k + 2, farbe[k]);
    if (f.ok() && !z.vorhanden(1))
        f.fehlermelden(ganzezahlerwartet());
    if (f.ok() && anzahl < 0)
        f.fehlermelden(QStringLiteral("Ungültige Anzahl %1").arg(anzahl));
    // An error returns true just like the end of the function, so the caller has to ask f.ok()
    // about damage.
    if (!f.ok())
        return true;
    p.textli_1_txtfarbe = {farbteil(f, farbe[0]), farbteil(f, farbe[1]), farbteil(f, farbe[2])};
    p.textli_2_txtfarbe = {farbteil(f, farbe[3]), farbteil(f, farbe[4]), farbteil(f, farbe[5])};
    // These texts are read as plain lines and not as OEM text like those of block A;
    // profiltexteschreiben passes the matching false.
    p.txtct2 =
        seitentextelesen(f, p.txtli2, anzahl, V, false,
                         QStringLiteral("Zu viele Texte \"links\" 2| in ") + p.bez + QStringLiteral("|"));
    return true;
}

// Writes block B as profiltexteinlesen reads it from version 43 on. The count has no line of its
// own: it is field 1 of the "#" line with the text colours, directly before the entries.
void profiltexteschreiben(Zeilenziel& f, const rks& p)
{
    f.zeile(zahl(p.txtmitrahmen1) + QStringLiteral(" ") + zahl(p.txtmitrahmen2) + QStringLiteral(" ") +
            real23(p.txtabstd2) + QStringLiteral("  ") + zahl(p.txtlmr2) + QStringLiteral("  ") +
            zahl(p.txtuntstrich2) + QStringLiteral(" ") + zahl(p.arttxtabshoehe2));
    f.zeile(zahl(p.mitrahmenfarbe1) + QStringLiteral(" ") + zahl(p.mitrahmenfarbe2) + QStringLiteral(" ") +
            zahl(p.txtlifarbe1.r) + QStringLiteral("  ") + zahl(p.txtlifarbe1.g) + QStringLiteral("  ") +
            zahl(p.txtlifarbe1.b) + QStringLiteral(" ") + zahl(p.txtlifarbe2.r) + QStringLiteral("  ") +
            zahl(p.txtlifarbe2.g) + QStringLiteral("  ") + zahl(p.txtlifarbe2.b));
    const int anzahl = std::clamp(int(p.txtct2), 0, kSeitentexteMax);
    f.zeile(rautenzeile({zahl(anzahl), zahl(p.textli_1_txtfarbe.r), zahl(p.textli_1_txtfarbe.g),
                         zahl(p.textli_1_txtfarbe.b), zahl(p.textli_2_txtfarbe.r),
                         zahl(p.textli_2_txtfarbe.g), zahl(p.textli_2_txtfarbe.b)}));
    for (int i = 1; i <= anzahl; ++i)
        seitentextschreiben(f, p.txtli2[i], false);
}

// Reads block B into a temporary record to get past it. profiltexteinlesen itself assigns no
// document-wide value, so nothing has to be restored as in profilverwerfen.
void profiltexteverwerfen(Zeilenquelle& f, int version)
{
    std::unique_ptr<rks> weg = neuesrks(kProfileMax);
    if (weg)
        profiltexteinlesen(f, *weg, version);
    else
        f.fehlermelden(QStringLiteral("Zu wenig Speicher"));
}

// Block C ----------------------------------------------------------------------------------------------

void lrseinlesen(Zeilenquelle& f, lrs& q, int V)
{
    // The general defaults have to come first, because the assignments below replace some of them.
    // Those serve files without a line for the field, such as tiefedelta below version 10.
    setzelrsgrundwerte(q);
    q.lrsnachlinks = NEIN;
    q.mittabelle = NEIN;
    q.rmagtab = 20.0f;
    q.artabshoehe = 0;
    q.textunter.clear();
    q.gwfuerlegende = 999.0f;
    q.schlagdelta = 10;
    q.tiefelireoh = 0;
    q.tiefedelta = 1.0f;

    if (V >= 36) {
        // The added "#" closes the last field: "3 # 1.5" becomes "3 # 1.5#", so field 2 ends at a
        // separator just as field 1 does.
        const QString zeile = f.zeile() + QStringLiteral("#");
        if (f.ok()) {
            int art = 0;
            double abstand = 0;
            const QString artfeld = getteilstring(zeile, 1, QLatin1Char('#')).trimmed();
            const QString abstandfeld = getteilstring(zeile, 2, QLatin1Char('#')).trimmed();
            if (!blockganzzahl(artfeld, art))
                f.fehlermelden(ganzezahlerwartet(artfeld));
            else if (!blockreal(abstandfeld, abstand))
                f.fehlermelden(zahlerwartet(abstandfeld));
            q.artabshoehe = art;
            q.tababstand = alssingle(abstand);
        }
        q.tabuebe1 = f.zeile();
        q.tabuebe21 = f.zeile();
        q.tabuebe22 = f.zeile();
    }
    // This line stands between two parts of the version 36 layout, which is why the check for 36
    // appears twice.
    if (V >= 41)
        q.textunter = f.zeile();
    if (V >= 36) {
        Werteleser w(f, f.zeile());
        // The declarators are evaluated from left to right, so r, g and b take the values in file
        // order.
        const int r = w.ganzzahl(), g = w.ganzzahl(), b = w.ganzzahl();
        if (f.ok())
            q.tabcol = {farbteil(f, r), farbteil(f, g), farbteil(f, b)};
    }
    if (V >= 10) {
        const int polygone = anzahllesen(f);
        for (int k = 1; k <= polygone && f.ok(); ++k) {
            if (k <= kGrenzpolygone) {
                grenzpolygonlesen(f, q.grenz[k]);
            } else {
                // A polygon without a slot goes into a throwaway record, because bezz starts on
                // the line behind the last polygon.
                rgrenz weg;
                grenzpolygonlesen(f, weg);
            }
        }
        if (polygone > kGrenzpolygone && f.ok())
            zuviel(f, QStringLiteral("Zu viele Grenzpolygone |"));
    }
    q.bezz = rechtsgetrimmt(f.oemzeile());
    if (V >= 32)
        q.txtschlagzahlen = f.zeile();
    hoehentextlesen(f, q.hoehetext, q.myhoehe, true);
    if (V >= 28)
        q.hoeheversatz = alssingle(f.real());
    {
        const QString zeile = f.zeile();
        double breite = 0;
        if (f.ok()) {
            if (!blockreal(zeile, breite))
                f.fehlermelden(zahlerwartet(zeile));
            // Old files stored a pen number here.
            q.lrsstrichbreit = erstereswert(zeile).contains(QLatin1Char('.')) ? alssingle(breite)
                                                                              : alssingle((breite + 1) * 0.1);
        }
    }
    if (V >= 40)
        q.gwfuerlegende = alssingle(f.real());
    q.xpos = alssingle(f.real());
    q.szmax = f.ganzzahl();
    if (V >= 8)
        q.schlagdelta = f.ganzzahl();
    if (V >= 10)
        q.tiefelireoh = f.ganzzahl();
    if (V >= 29) {
        q.lrsnachlinks = f.ganzzahlimbereich(JA, NEIN, NEIN, "lrsnachlinks");
        const int zeilen = f.ganzzahl();
        // The editor takes 3 rows and more; anything less is damage.
        q.anzzeilentabelle = zeilen < 3 ? 50 : zeilen;
        const double mag = f.real();
        // A negative value gives the default 20 again; 0 is accepted.
        q.rmagtab = mag >= 0 ? alssingle(mag) : 20.0f;
        const int mit = f.ganzzahl();
        q.mittabelle = mit < 5 ? NEIN : f.schalterimbereich(mit, NEIN, "mittabelle");
    }
    if (V >= 10)
        q.tiefedelta = alssingle(f.real());
    if (V >= 2)
        q.schraflrs = f.ganzzahlimbereich(JA, NEIN, JA, "schraflrs");
    if (V >= 46) {
        q.lrsmitbez = f.ganzzahlimbereich(JA, NEIN, JA, "lrsmitbez");
        q.lrsmithoe = f.ganzzahlimbereich(JA, NEIN, JA, "lrsmithoe");
        Rautenzeile z(f, f.zeile());
        int zereli = 1, vonhand = NEIN;
        z.ganzzahl(1, zereli);
        z.ganzzahl(2, vonhand);
        // The last two fields are read straight into the record, so an absent one leaves the value
        // it already holds.
        z.real(3, q.pos_bez_mm_ueber_ok);
        z.real(4, q.pos_hoehe_mm_ueber_ok);
        q.lrsbez_zereli = zereli;
        q.lrs_pos_vonhand = vonhand;
    }
    q.szb = alssingle(f.real());
    q.szt = alssingle(f.real());
    if (V >= 2) {
        // From version 2 the number of values is stored, with one value to a line. Surplus ones
        // are read as well, since the sounding texts may follow them.
        const int anzahl = anzahllesen(f);
        for (int i = 1; i <= anzahl && f.ok(); ++i) {
            const int v = f.ganzzahl();
            if (i <= kSchlagzahlenMax)
                q.sztab[i] = v;
        }
        if (anzahl > kSchlagzahlenMax && f.ok())
            zuviel(f, QStringLiteral("Zu viele Schlagzahlen | in ") + q.bezz + QStringLiteral("|"));
    } else {
        alteschlagzahlenlesen(f, q);
    }
    if (V >= 34) {
        const int m = anzahllesen(f);
        // The loop runs over kSondierungstexte lines whatever m says; m decides how many are kept.
        // With m at 2, texts 1 and 2 are stored and the other lines are just passed over.
        for (int i = 1; i <= kSondierungstexte && f.ok(); ++i) {
            const QString t = f.zeile();
            if (i <= m)
                q.lrstxte[i] = t;
        }
    }
}

// Writes block C as lrseinlesen reads it from version 46 on. q is not const, because myhoehe is
// set from hoehetext on the way.
void lrsschreiben(Zeilenziel& f, lrs& q, std::vector<Blockmeldung>* warnungen)
{
    f.zeile(zahl(q.artabshoehe) + QStringLiteral(" # ") + real23(q.tababstand));
    f.zeile(q.tabuebe1);
    f.zeile(q.tabuebe21);
    f.zeile(q.tabuebe22);
    f.zeile(q.textunter);
    f.zeile(zahl(q.tabcol.r) + QStringLiteral(" ") + zahl(q.tabcol.g) + QStringLiteral(" ") +
            zahl(q.tabcol.b));
    // The number of polygons is fixed, and unused ones are written too, each with its own row
    // count.
    f.ganzzahl(kGrenzpolygone);
    for (int k = 1; k <= kGrenzpolygone; ++k)
        grenzpolygonschreiben(f, q.grenz[k]);
    f.oemzeile(q.bezz);
    f.zeile(q.txtschlagzahlen);
    hoehentextschreiben(f, q.hoehetext, true, warnungen,
                        QStringLiteral("Fehlerhafte y-Ordinate bei Rammsondierung|") + q.bezz +
                            QStringLiteral("|y auf 0.0 gesetzt!|"),
                        &q.myhoehe);
    f.real(q.hoeheversatz);
    f.real(q.lrsstrichbreit);
    f.real(q.gwfuerlegende);
    f.real(q.xpos);
    f.ganzzahl(q.szmax);
    f.ganzzahl(q.schlagdelta);
    f.ganzzahl(q.tiefelireoh);
    f.ganzzahl(q.lrsnachlinks);
    f.ganzzahl(q.anzzeilentabelle);
    f.real(q.rmagtab);
    f.ganzzahl(q.mittabelle);
    f.real(q.tiefedelta);
    f.ganzzahl(q.schraflrs);
    f.ganzzahl(q.lrsmitbez);
    f.ganzzahl(q.lrsmithoe);
    f.zeile(rautenzeile({zahl(q.lrsbez_zereli), zahl(q.lrs_pos_vonhand), real23(q.pos_bez_mm_ueber_ok),
                         real23(q.pos_hoehe_mm_ueber_ok)}));
    f.real(q.szb);
    f.real(q.szt);
    // The full table is written whatever part of it is in use, so an end mark and the slots behind
    // it come back unchanged.
    f.ganzzahl(kSchlagzahlenMax);
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        f.ganzzahl(q.sztab[i]);
    f.ganzzahl(kSondierungstexte);
    for (int i = 1; i <= kSondierungstexte; ++i)
        f.zeile(q.lrstxte[i]);
}

// Reads block C into a local record to get past it; as with block A, the end of the block is found
// by parsing it.
void lrsverwerfen(Zeilenquelle& f, int version)
{
    lrs weg;
    lrseinlesen(f, weg, version);
}
