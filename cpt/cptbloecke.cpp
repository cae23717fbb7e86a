// The CPT block of the document file and the CPT body of the object
// clipboard.
#include "base/klemmbrett.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"
#include "platform/encoding.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace
{

// The reader tells the long form of a line from the short one by whether its separator occurs at
// all: '#' on the option line and the sixth heading line, a tab on the consistency and
// pore-pressure lines. A line without it is taken as one single value.
const QChar kTab = QLatin1Char('\t');
const QChar kRaute = QLatin1Char('#');

// Taking an int makes the quint8 switches and colour parts come out as numerals; added to a
// QString directly they would not be written as numbers.
QString ganz(int w) { return QString::number(w); }
QString lang(float x) { return fileRealText(double(x)); }
QString vier(float x) { return realzutext(0, 4, double(x)); }

/// The values of the next line, separated by blanks or tabs, read from the
/// line's bytes as stored (the values are ASCII); a value that is missing or
/// no number fails the read with a message. The line stays valid while the
/// reader is in use: nothing else reads from the stream meanwhile.
class Zeilenleser
{
  public:
    // The line is taken from the source here, so creating a reader moves the source on even when
    // no value is asked for. Make one reader for each line of the format.
    explicit Zeilenleser(Zeilenquelle& f) : m_f(f), m_zeile(f.bytesicht()) {}
    // On failure the message goes to the source and 0 comes back, so a caller must test the
    // source's ok() and not the value. The position stays before the bad value.
    double real()
    {
        double w = 0;
        // A plain decimal read whole up to the next separator is the value
        // the general way below reads: the line needs no second pass.
        if (const std::optional<double> schnell = dezimalbistrenner())
            return *schnell;
        // Values the fast way declines end up here, for example "+2", which from_chars does not
        // accept, or "1,5", where it stops at the comma. parseFileReal then decides whether they
        // count as numbers.
        const QByteArrayView wert = naechster();
        if (wert.isEmpty() || !parseFileReal(wert, w)) {
            fehler(wert, false);
            return 0;
        }
        m_pos = m_ende;
        return w;
    }
    // Reads a double first and then narrows it, so a number that is valid but does not fit a float
    // gets its own message. The ok() test keeps that message from following one that real() has
    // already reported.
    float single()
    {
        float w = 0;
        const double d = real();
        if (!realzusingle(d, w) && m_f.ok())
            m_f.fehlermelden(zahlzugross(d));
        return w;
    }
    int ganzzahl()
    {
        qint32 w = 0;
        const QByteArrayView wert = naechster();
        if (wert.isEmpty() || !parseFileInt(wert, w)) {
            fehler(wert, true);
            return 0;
        }
        m_pos = m_ende;
        return w;
    }
    // Only the low eight bits are kept and a value out of range is no error: 300 gives 44 and -1
    // gives 255.
    quint8 byte() { return quint8(ganzzahl() & 0xFF); }
    /// The next value when the line holds one that reads as a single;
    /// otherwise nothing is taken and the read does not fail.
    std::optional<float> singlewennda()
    {
        double d = 0;
        float w = 0;
        // naechster() moves only m_ende. Leaving without setting m_pos therefore puts nothing out
        // of place, and the same text can be read again.
        const QByteArrayView wert = naechster();
        if (wert.isEmpty() || !parseFileReal(wert, d) || !realzusingle(d, w))
            return std::nullopt;
        m_pos = m_ende;
        return w;
    }

  private:
    static bool trenner(char c) { return c == ' ' || c == '\t'; }
    /// The next value when it is a finite decimal from a digit or point
    /// (after a minus) that from_chars reads up to a separator or the end
    /// of the line; it is then taken. Else nothing is taken.
    std::optional<double> dezimalbistrenner()
    {
        const qsizetype n = m_zeile.size();
        qsizetype a = m_pos;
        while (a < n && trenner(m_zeile[a]))
            ++a;
        // Looking at the first character after the minus keeps words such as "inf" and "nan" away
        // from from_chars, which would accept them. "-.5" passes, because the point follows the
        // minus.
        const qsizetype ziffer = a < n && m_zeile[a] == '-' ? a + 1 : a;
        if (ziffer >= n || !((m_zeile[ziffer] >= '0' && m_zeile[ziffer] <= '9') || m_zeile[ziffer] == '.'))
            return std::nullopt;
        double w = 0;
        const char* const ende = m_zeile.data() + n;
        // The name fehler hides the member function of the same name for the rest of this method;
        // here it is the error code of from_chars.
        const auto [bis, fehler] = std::from_chars(m_zeile.data() + a, ende, w);
        // A number must fill its field: for "12abc" from_chars stops at the 'a', which is no
        // separator, and the value is declined. The comparison with ende comes first because *bis
        // must not be read at the end of the line.
        if (fehler != std::errc() || (bis != ende && !trenner(*bis)) || !std::isfinite(w))
            return std::nullopt;
        // Both positions move to the end of the number. With "1.5 20" the first call sets them to
        // 3; the next skips the blank, starts at 4 and ends at 6.
        m_pos = m_ende = bis - m_zeile.data();
        return w;
    }
    /// The value after the last one taken (empty when there is none); a
    /// value that fails is not taken, so every later read fails on it too.
    QByteArrayView naechster()
    {
        const qsizetype n = m_zeile.size();
        qsizetype a = m_pos;
        while (a < n && trenner(m_zeile[a]))
            ++a;
        // Only m_ende is set; the caller copies it to m_pos once the value has proved good. At the
        // end of the line the start equals m_ende and the view is empty.
        m_ende = a;
        while (m_ende < n && !trenner(m_zeile[m_ende]))
            ++m_ende;
        return m_zeile.sliced(a, m_ende - a);
    }
    void fehler(QByteArrayView wert, bool ganz)
    {
        // Only the first failure is reported. Since a bad value is not taken, the following calls
        // meet it again and would otherwise report it once more each.
        if (m_f.ok()) {
            const QString text = platform::fromCp1252(wert);
            m_f.fehlermelden(ganz ? ganzezahlerwartet(text) : zahlerwartet(text));
        }
    }
    Zeilenquelle& m_f;
    QByteArrayView m_zeile;
    qsizetype m_pos = 0;  ///< where the next value is looked for
    qsizetype m_ende = 0; ///< end of the value looked at last
};

// The counterpart of Zeilenleser::single() for values read straight from the source and not
// through a line reader. It keeps the same rule: a number too large for a float is reported only
// when nothing failed before.
float lesesingle(Zeilenquelle& f)
{
    float w = 0;
    const double d = f.real();
    if (!realzusingle(d, w) && f.ok())
        f.fehlermelden(zahlzugross(d));
    return w;
}

// Field readers of the option and TAB lines: a field that is no number
// leaves the value as it was.
void feldbyte(const QString& t, quint8& w) { textzubyte(t, w); }
void feldsingle(const QString& t, float& w) { textzusingle(t, w); }

} // namespace

// Decides by the leading value but returns the whole text, so a unit or remark behind the number
// is kept. If no number can be read, the caller's replacement is stored, which makes sure that a
// height can be read back.
QString cpthoehetext(const QString& hoehetext, const QString& ersatz)
{
    const QString wort = erstereswert(hoehetext);
    double w = 0;
    return !wort.isEmpty() && textzureal(wort, w) ? hoehetext : ersatz;
}

// --- Document block ---------------------------------------------------------------------

bool tdrucksondierung::cptspeichern(Zeilenziel& f, bool leer) const
{
    // The order of the lines is the format: cpteinlesen() reads the heading and cptlesen() each
    // CPT in just this sequence. The u caption is not part of the heading; it goes out with the
    // pore-pressure line of each CPT.
    f.zeile(ueberspitzendruck);
    f.zeile(ueberrf);
    f.zeile(ueberes);
    f.zeile(uebermantelreibung);
    f.ganzzahl(reibungfarbig);
    f.zeile(ganz(esfarbig) + " # " + ueberphi + " # " + uebercu + " # ");
    f.zeile(ganz(reibrot) + ' ' + ganz(reibgruen) + ' ' + ganz(reibblau));
    f.zeile(ganz(esrot) + ' ' + ganz(esgruen) + ' ' + ganz(esblau));
    // With leer the heading is still written in full, followed by a count of 0, so the block can
    // be read like any other and captions and colours are kept.
    const int n = leer ? 0 : cptct;
    f.ganzzahl(n);
    for (int nr = 1; nr <= n; ++nr) {
        // Slots count from 1, and each one up to cptct must be filled, since the pointer is used
        // without a test.
        const cpt& c = *slot(nr);
        f.zeile(c.bez);
        f.zeile(cpthoehetext(c.hoehetext, QStringLiteral("0.0  m")));
        f.real(c.dhoehe);
        f.zeile(c.textunter);
        f.zeile(ganz(c.ro) + ' ' + ganz(c.ge) + ' ' + ganz(c.bl) + ' ' + lang(c.penbreite));
        // Sixteen values on a line each. The list of pointers in cptlesen() must name the same
        // members in the same order, because nothing in the file labels them.
        for (float w :
             {c.xpos, c.szmax, c.szb, c.dszb, c.szmaxreib, c.szbreib, c.dszbreib, c.disreib, c.szmaxverh,
              c.szbverh, c.dszbverh, c.disverh, c.szmaxes, c.sz_breite_es, c.dszbes, c.distanz_es})
            f.real(w);
        f.zeile(lang(c.szt) + ' ' + ganz(c.dszt) + ' ' + lang(c.sznull));
        f.ganzzahl(c.anzwerte);

        // The place in this list is the field number less one: szmax_phi at index 5 is read as
        // field 6. New options belong at the end, or every later field shifts. The switches
        // without "c." belong to the whole collection and are repeated for each CPT.
        const QStringList optionen = {ganz(c.mitreibung),
                                      ganz(c.cptbez_zereli),
                                      ganz(c.artabshoehe),
                                      ganz(c.mitspitzendruck),
                                      ganz(c.mitphi),
                                      vier(c.szmax_phi),
                                      vier(c.szmin_phi),
                                      vier(c.dszb_phi),
                                      vier(c.rf_grenz_phi),
                                      ganz(c.mitcu),
                                      vier(c.rf_grenz_cu),
                                      vier(c.szmin_cu),
                                      vier(c.szmax_cu),
                                      vier(c.dszb_cu),
                                      vier(c.gam_mittel_cu),
                                      vier(c.konus_fak_cu),
                                      vier(c.sz_breite_phi),
                                      vier(c.distanz_phi),
                                      vier(c.sz_breite_cu),
                                      vier(c.distanz_cu),
                                      ganz(c.artphiformel),
                                      ganz(phi_mitpolygon),
                                      ganz(cu_mitpolygon),
                                      ganz(cu_korr_konsistenz),
                                      ganz(c.steifemodul_mit_rf),
                                      ganz(cu_korr_konsistenz_darstellen),
                                      ganz(es_alpha_darstellen),
                                      lang(c.rmag_achsen_cpt)};
        QString zeile;
        // Index 24 is field 25, the only one whose separator has no blank after it. The reader
        // trims each field, so the difference does not affect what is read.
        for (qsizetype i = 0; i < optionen.size(); ++i)
            zeile += optionen[i] + (i == 24 ? QStringLiteral(" #") : QStringLiteral(" # "));
        f.zeile(zeile);

        // Two leading fields are followed by five for each class, with classes counted from 1.
        // ohnetabulator() is applied to the name because a tab inside it would shift all the
        // fields behind it.
        zeile = ganz(c.mitverhaeltnis) + kTab + ganz(anz_cu_konsistenz) + kTab;
        for (int k = 1; k <= anz_cu_konsistenz && k < int(cu_konsistenz.size()); ++k) {
            const tcu_konsistenz& kl = cu_konsistenz[size_t(k)];
            zeile += ohnetabulator(kl.txt) + kTab + realzutext(0, 6, kl.cu) + kTab + ganz(kl.myrgb.r) + kTab +
                     ganz(kl.myrgb.g) + kTab + ganz(kl.myrgb.b) + kTab;
        }
        f.zeile(zeile);

        // Fifteen fields. The caption ueberpwdr is shared by the collection but stored here for
        // every CPT, with tabs taken out so that the fields after it keep their numbers.
        f.zeile(ganz(c.mites) + kTab + ganz(c.mitporenwasserdruck) + kTab + lang(c.szmaxpwdr) + kTab +
                lang(c.szbpwdr) + kTab + lang(c.dszbpwdr) + kTab + lang(c.dispwdr) + kTab + ohnetabulator(ueberpwdr) + kTab +
                ganz(c.pwdr_stift.r) + kTab + ganz(c.pwdr_stift.g) + kTab + ganz(c.pwdr_stift.b) + kTab +
                lang(c.pwdr_stift.penwidth) + kTab + lang(c.szminpwdr) + kTab + ganz(c.myrgb.r) + kTab +
                ganz(c.myrgb.g) + kTab + ganz(c.myrgb.b) + kTab);

        for (int i = 1; i <= c.anzwerte; ++i)
            f.zeile(lang(c.tiefe[size_t(i)]) + ' ' + lang(c.druck[size_t(i)]) + ' ' +
                    lang(c.reib[size_t(i)]) + ' ' + lang(c.pwdr[size_t(i)]));
        f.ganzzahl(c.anzrfes);
        for (int j = 1; j <= c.anzrfes; ++j)
            f.zeile(lang(c.bisfaktabrfes[size_t(j)].bis) + ' ' + lang(c.bisfaktabrfes[size_t(j)].faktor));
    }
    return true;
}

// Errors are recorded in the source only, and c may be half filled when this returns, so callers
// must check f.ok(). It also writes members of the collection itself, which is why it is run on a
// scratch collection and not on the live one.
void tdrucksondierung::cptlesen(Zeilenquelle& f, cpt& c, int version)
{
    // Values an input may lack are set before anything is read. The field readers leave a value
    // alone when its field is no number, so these settings stand for short or incomplete lines.
    c.mitreibung = kCptNein;
    c.mitverhaeltnis = kCptNein;
    c.mitspitzendruck = kCptJa;
    c.steifemodul_mit_rf = kCptJa;
    c.mites = kCptNein;
    c.mitphi = kCptNein;
    c.artphiformel = 1;
    c.mitcu = kCptNein;
    c.mitporenwasserdruck = kCptNein;
    c.rf_grenz_phi = 1.5f;
    c.szmin_phi = 25;
    c.szmax_phi = 45;
    c.dszb_phi = 5;
    c.rf_grenz_cu = 1.5f;
    c.szmin_cu = 0;
    c.szmax_cu = 200;
    c.dszb_cu = 50;
    c.gam_mittel_cu = 10;
    c.konus_fak_cu = 20;
    c.rmag_achsen_cpt = 20;
    c.pwdr_stift = {0.5f, 0, 0, 255, 0};
    c.myrgb = {255, 255, 255};
    c.selek = false;

    c.bez = f.zeile();
    c.hoehetext = f.zeile();
    {
        float h = 0;
        // The number is not stored separately but derived from the text; a text without a readable
        // number gives height 0.
        c.hoehe = textzusingle(erstereswert(c.hoehetext), h) ? h : 0.0f;
    }
    // Lines that came with a later version must be skipped by version, not by content. In a
    // version 30 file neither this line nor the next exists, and reading one would shift
    // everything after it.
    c.dhoehe = version >= 35 ? lesesingle(f) : 0.0f;
    c.textunter = version >= 41 ? f.zeile() : QString();
    {
        Zeilenleser z(f);
        c.ro = z.byte();
        c.ge = z.byte();
        c.bl = z.byte();
        c.penbreite = z.single();
    }
    for (float* w :
         {&c.xpos, &c.szmax, &c.szb, &c.dszb, &c.szmaxreib, &c.szbreib, &c.dszbreib, &c.disreib, &c.szmaxverh,
          &c.szbverh, &c.dszbverh, &c.disverh, &c.szmaxes, &c.sz_breite_es, &c.dszbes, &c.distanz_es})
        *w = lesesingle(f);
    // Before version 24 the next line holds szt alone, so sznull and dszt need their values here.
    c.sznull = 0;
    c.dszt = 1;
    c.cptbez_zereli = 1;
    c.artabshoehe = 0;
    {
        Zeilenleser z(f);
        c.szt = z.single();
        if (version >= 24) {
            c.dszt = z.ganzzahl();
            c.sznull = z.single();
        }
    }
    const int anzwerte = f.ganzzahl();
    // The count is checked before it is stored, because the loop below uses it as an index into
    // the reading arrays. A refused count leaves c.anzwerte untouched.
    if (f.ok() && (anzwerte < 0 || anzwerte > kMaxMesswerte))
        f.fehlermelden(
            QStringLiteral("Zu viele Messwerte: %1 (höchstens %2)").arg(anzwerte).arg(kMaxMesswerte));
    if (!f.ok())
        return;
    c.anzwerte = anzwerte;

    c.sz_breite_phi = 4;
    c.distanz_phi = 1;
    c.sz_breite_cu = 4;
    c.distanz_cu = 1;
    // This has to stay ahead of the option line, so that the switches read from that line have the
    // last word.
    auswertungsoptionenzuruecksetzen(kCptNein);
    c.szminpwdr = 0;
    c.szmaxpwdr = 2;
    c.szbpwdr = 4;
    c.dszbpwdr = 0.4f;
    c.dispwdr = 1;

    // Option line.
    QString zeile = f.zeile();
    if (zeile.contains(kRaute)) {
        auto feld = [&zeile](int n) { return getteilstring(zeile, n, kRaute).trimmed(); };
        quint8 b = 0;
        // This field and the next do not keep their earlier value when unreadable but become 0. So
        // cptbez_zereli is 0 after a bad field, yet stays 1 when the line has no '#' at all.
        c.mitreibung = textzubyte(feld(1), b) ? b : 0;
        qint32 g = 0;
        c.cptbez_zereli = textzuint(feld(2), g) ? g : 0;
        feldbyte(feld(3), c.artabshoehe);
        feldbyte(feld(4), c.mitspitzendruck);
        feldbyte(feld(5), c.mitphi);
        feldsingle(feld(6), c.szmax_phi);
        feldsingle(feld(7), c.szmin_phi);
        feldsingle(feld(8), c.dszb_phi);
        feldsingle(feld(9), c.rf_grenz_phi);
        feldbyte(feld(10), c.mitcu);
        feldsingle(feld(11), c.rf_grenz_cu);
        feldsingle(feld(12), c.szmin_cu);
        feldsingle(feld(13), c.szmax_cu);
        feldsingle(feld(14), c.dszb_cu);
        feldsingle(feld(15), c.gam_mittel_cu);
        feldsingle(feld(16), c.konus_fak_cu);
        feldsingle(feld(17), c.sz_breite_phi);
        feldsingle(feld(18), c.distanz_phi);
        feldsingle(feld(19), c.sz_breite_cu);
        feldsingle(feld(20), c.distanz_cu);
        feldbyte(feld(21), c.artphiformel);
        // From here on some fields go into the collection and not into c. As each CPT carries
        // them, the values of the CPT read last are the ones that remain.
        feldbyte(feld(22), phi_mitpolygon);
        feldbyte(feld(23), cu_mitpolygon);
        feldbyte(feld(24), cu_korr_konsistenz);
        feldbyte(feld(25), c.steifemodul_mit_rf);
        feldbyte(feld(26), cu_korr_konsistenz_darstellen);
        feldbyte(feld(27), es_alpha_darstellen);
        feldsingle(feld(28), c.rmag_achsen_cpt);
    } else {
        quint8 b = 0;
        c.mitreibung = textzubyte(zeile, b) ? b : 0;
    }

    // Consistency line.
    zeile = f.zeile();
    if (zeile.contains(kTab)) {
        auto feld = [&zeile](int n) { return getteilstring(zeile, n, kTab); };
        feldbyte(feld(1), c.mitverhaeltnis);
        qint32 k = 0;
        // Unlike the other fields, an unreadable count is an error, since it sets the size of the
        // table and the number of fields to follow. The message quotes at most 20 characters of
        // it.
        if (!textzuint(feld(2), k) || k < 0 || k > kMaxCuKlassenGelesen) {
            f.fehlermelden(
                QStringLiteral("Ungültige Anzahl der Konsistenzklassen \"%1\"").arg(feld(2).left(20)));
            return;
        }
        anz_cu_konsistenz = k;
        // Element 0 is never used, hence one more than the count. The table is replaced as a
        // whole, so classes from a CPT read earlier do not remain behind.
        cu_konsistenz.assign(size_t(k + 1), tcu_konsistenz{});
        for (int kl = 1; kl <= k; ++kl) {
            tcu_konsistenz& t = cu_konsistenz[size_t(kl)];
            // Each class takes five fields after the two leading ones: class 1 starts at field 3,
            // class 2 at field 8, class 3 at field 13.
            const int b = 3 + 5 * (kl - 1);
            t.txt = feld(b);
            textzureal(feld(b + 1), t.cu);
            feldbyte(feld(b + 2), t.myrgb.r);
            feldbyte(feld(b + 3), t.myrgb.g);
            feldbyte(feld(b + 4), t.myrgb.b);
        }
    } else {
        // The short form holds only the switch; the class table stays as it was.
        feldbyte(zeile, c.mitverhaeltnis);
    }

    // Pore-pressure line.
    c.szminpwdr = 0;
    zeile = f.zeile();
    if (zeile.contains(kTab)) {
        auto feld = [&zeile](int n) { return getteilstring(zeile, n, kTab); };
        feldbyte(feld(1), c.mites);
        feldbyte(feld(2), c.mitporenwasserdruck);
        feldsingle(feld(3), c.szmaxpwdr);
        feldsingle(feld(4), c.szbpwdr);
        feldsingle(feld(5), c.dszbpwdr);
        feldsingle(feld(6), c.dispwdr);
        // An empty caption does not replace the one the collection already has.
        if (!feld(7).isEmpty())
            ueberpwdr = feld(7);
        feldbyte(feld(8), c.pwdr_stift.r);
        feldbyte(feld(9), c.pwdr_stift.g);
        feldbyte(feld(10), c.pwdr_stift.b);
        feldsingle(feld(11), c.pwdr_stift.penwidth);
        feldsingle(feld(12), c.szminpwdr);
        feldbyte(feld(13), c.myrgb.r);
        feldbyte(feld(14), c.myrgb.g);
        feldbyte(feld(15), c.myrgb.b);
    } else {
        feldbyte(zeile, c.mites);
    }

    // The writer puts u on every reading line, whether its diagram is on or
    // not. It is kept whenever the line holds it, so that a load gives back
    // the readings that were saved; only while the diagram is on must the
    // line hold it.
    const bool mitu = c.mitporenwasserdruck == kCptJa;
    // Stops at the first bad line, so a long table does not go on reading after a failure.
    for (int i = 1; i <= c.anzwerte && f.ok(); ++i) {
        Zeilenleser z(f);
        c.tiefe[size_t(i)] = z.single();
        c.druck[size_t(i)] = z.single();
        c.reib[size_t(i)] = z.single();
        // For a line with three values, the missing u is an error while the diagram is on and
        // becomes 0 while it is off.
        c.pwdr[size_t(i)] = mitu ? z.single() : z.singlewennda().value_or(0.0f);
    }
    const int anzrfes = f.ganzzahl();
    // The same guard as for the readings: the rows are stored by index, so the count must be
    // within the limit first.
    if (f.ok() && (anzrfes < 0 || anzrfes > kMaxRfesZeilen))
        f.fehlermelden(QStringLiteral("Zu viele Zeilen der Es(Rf)-Tabelle: %1 (höchstens %2)")
                           .arg(anzrfes)
                           .arg(kMaxRfesZeilen));
    if (!f.ok())
        return;
    c.anzrfes = anzrfes;
    for (int j = 1; j <= anzrfes && f.ok(); ++j) {
        Zeilenleser z(f);
        c.bisfaktabrfes[size_t(j)].bis = z.single();
        c.bisfaktabrfes[size_t(j)].faktor = z.single();
    }
}

// Copies what belongs to the collection as a whole, not the CPTs or their count. cptganzlesen()
// uses it in both directions, so a shared member that a reader fills must be listed here; if it is
// missing, its loaded value is lost with the scratch collection.
void tdrucksondierung::gemeinsamesuebernehmen(const tdrucksondierung& q)
{
    ueberspitzendruck = q.ueberspitzendruck;
    ueberrf = q.ueberrf;
    ueberpwdr = q.ueberpwdr;
    ueberes = q.ueberes;
    uebercu = q.uebercu;
    ueberphi = q.ueberphi;
    uebermantelreibung = q.uebermantelreibung;
    reibungfarbig = q.reibungfarbig;
    esfarbig = q.esfarbig;
    reibrot = q.reibrot;
    reibgruen = q.reibgruen;
    reibblau = q.reibblau;
    esrot = q.esrot;
    esgruen = q.esgruen;
    esblau = q.esblau;
    phi_mitpolygon = q.phi_mitpolygon;
    cu_mitpolygon = q.cu_mitpolygon;
    cu_korr_konsistenz = q.cu_korr_konsistenz;
    cu_korr_konsistenz_darstellen = q.cu_korr_konsistenz_darstellen;
    es_alpha_darstellen = q.es_alpha_darstellen;
    anz_cu_konsistenz = q.anz_cu_konsistenz;
    cu_konsistenz = q.cu_konsistenz;
}

// Runs the given reader on copies and takes them over only when it returns true. Slot p must
// already exist, and cptct is left to the caller.
bool tdrucksondierung::cptganzlesen(int p, const std::function<bool(tdrucksondierung&, cpt&)>& lesen)
{
    // A CPT that fails part way must not leave the captions, switches or
    // classes it had read so far: the document may hold no other copy of
    // them to be given back from (a document without CPTs holds no u
    // caption, the clipboard none at all).
    tdrucksondierung neu;
    // The scratch collection starts with the present settings, so whatever the input does not
    // mention comes back unchanged in the take-over below.
    neu.gemeinsamesuebernehmen(*this);
    cpt c = *slot(p);
    if (!lesen(neu, c))
        return false;
    // Nothing of this collection has been touched up to this point; from here on both the shared
    // settings and the CPT are replaced together.
    gemeinsamesuebernehmen(neu);
    *slot(p) = std::move(c);
    return true;
}

// Reads one CPT only to move the source past it. Errors still show in the source, so a caller's
// loop can stop on them.
void cptverwerfen(Zeilenquelle& f, int version)
{
    // The collection's shared options must not change either: read into a
    // scratch collection.
    tdrucksondierung rest;
    auto c = std::make_unique<cpt>();
    rest.cptlesen(f, *c, version);
}

bool tdrucksondierung::cpteinlesen(Zeilenquelle& f, bool anhaengen, int version)
{
    // Without appending, the collection is cleared first, so the count taken below as the starting
    // point reflects that.
    if (!anhaengen)
        nullen();
    ueberspitzendruck = f.zeile();
    ueberrf = f.zeile();
    ueberes = f.zeile();
    uebermantelreibung = f.zeile();
    reibungfarbig = quint8(f.ganzzahl() & 0xFF);
    // These captions hold when the sixth line has the short form with the switch alone. In the
    // long form the phi caption is taken even if empty, while an empty cu caption leaves the one
    // set here.
    ueberphi = QStringLiteral("Reibungswinkel [°]");
    uebercu = QStringLiteral("Undränierte Scherf. [kN/m²]");
    const QString zeile6 = f.zeile();
    if (zeile6.contains(kRaute)) {
        feldbyte(getteilstring(zeile6, 1, kRaute), esfarbig);
        ueberphi = getteilstring(zeile6, 2, kRaute).trimmed();
        const QString cu = getteilstring(zeile6, 3, kRaute).trimmed();
        if (!cu.isEmpty())
            uebercu = cu;
    } else {
        feldbyte(zeile6, esfarbig);
    }
    {
        Zeilenleser z(f);
        reibrot = z.byte();
        reibgruen = z.byte();
        reibblau = z.byte();
    }
    {
        Zeilenleser z(f);
        esrot = z.byte();
        esgruen = z.byte();
        esblau = z.byte();
    }
    const int n = f.ganzzahl();
    if (f.ok() && n < 0)
        f.fehlermelden(QStringLiteral("Ungültige Anzahl der Drucksondierungen"));
    if (!f.ok())
        return false;
    // The starting count is fixed here because cptct grows inside the loop. With 3 CPTs present
    // and 2 in the block, slots 4 and 5 are filled.
    const int c0 = cptct;
    for (int p = c0 + 1; p <= c0 + n; ++p) {
        if (p > kMaxCpts) {
            f.melden({QStringLiteral("Fehler"), kZuVieleCpts, QStringLiteral("  OK  |")}, true);
            cptct = kMaxCpts;
            // Reading over the CPTs that do not fit keeps the blocks after
            // this one in step.
            for (int q = p; q <= c0 + n && f.ok(); ++q)
                cptverwerfen(f, version);
            return false;
        }
        // A slot can already exist beyond the current count, in which case it is used again and
        // not created anew.
        if (!slot(p) && !cptanlegen(p)) {
            f.melden({QStringLiteral("Fehler"),
                      QStringLiteral("Zu wenig Speicher für weitere Drucksondierungen !|"),
                      QStringLiteral("OK      |")},
                     true);
            // The CPTs loaded so far stay. The remaining ones are read over as in the case above,
            // so that the next block starts at the right line.
            cptct = p - 1;
            for (int q = p; q <= c0 + n && f.ok(); ++q)
                cptverwerfen(f, version);
            return false;
        }
        // cptlesen() returns nothing, so the state of the source decides whether the copies are
        // taken over.
        const bool gelesen = cptganzlesen(p, [&f, version](tdrucksondierung& d, cpt& c) {
            d.cptlesen(f, c, version);
            return f.ok();
        });
        // Here the rest is not read over: the source itself has failed, so there is no known
        // position to go on from.
        if (!gelesen) {
            cptct = p - 1;
            return false;
        }
        // Raised after each complete CPT, so the count never includes one that failed part way.
        cptct = p;
    }
    return true;
}

// --- Clipboard body -----------------------------------------------------------------------

void tdrucksondierung::putklemmbrett(int nr, tklemmbrett& ck) const
{
    // An empty slot puts nothing on the clipboard. Otherwise the sequence and type of the values
    // are the format, and cptlesenklemmbrett() must take them in exactly the same order; a change
    // here needs the same change there.
    const cpt* cp = slot(nr);
    if (!cp)
        return;
    const cpt& c = *cp;
    for (const QString* s :
         {&ueberspitzendruck, &ueberrf, &ueberpwdr, &ueberes, &uebercu, &ueberphi, &uebermantelreibung})
        ck.plusstr(*s);
    for (quint8 b : {reibungfarbig, esfarbig, reibrot, reibgruen, reibblau, esrot, esgruen, esblau})
        ck.plusbyte(b);
    // The number of CPTs in the source collection. The reading side has to take it to stay in step
    // but makes no use of it.
    ck.plusint(cptct);
    ck.plusstr(c.bez);
    ck.plusstr(cpthoehetext(c.hoehetext, QStringLiteral("0.0")));
    ck.plussing(c.dhoehe);
    ck.plusstr(c.textunter);
    ck.plusbyte(c.ro);
    ck.plusbyte(c.ge);
    ck.plusbyte(c.bl);
    ck.plussing(c.penbreite);
    ck.plusbyte(c.pwdr_stift.r);
    ck.plusbyte(c.pwdr_stift.g);
    ck.plusbyte(c.pwdr_stift.b);
    ck.plussing(c.pwdr_stift.penwidth);
    ck.plusbyte(c.myrgb.r);
    ck.plusbyte(c.myrgb.g);
    ck.plusbyte(c.myrgb.b);
    for (float w : {c.xpos,         c.szmax,    c.szb,        c.dszb,         c.szmaxreib,
                    c.szbreib,      c.dszbreib, c.disreib,    c.szmaxverh,    c.szbverh,
                    c.dszbverh,     c.disverh,  c.szminpwdr,  c.szmaxpwdr,    c.szbpwdr,
                    c.dszbpwdr,     c.dispwdr,  c.szmaxes,    c.sz_breite_es, c.sz_breite_phi,
                    c.sz_breite_cu, c.dszbes,   c.distanz_es, c.distanz_phi,  c.distanz_cu,
                    c.szt})
        ck.plussing(w);
    ck.plusint(c.dszt);
    ck.plusint(c.cptbez_zereli);
    ck.plussing(c.sznull);
    ck.plusint(c.anzwerte);
    for (quint8 b :
         {c.mitreibung, c.mitspitzendruck, c.steifemodul_mit_rf, c.mitphi, c.artphiformel, c.mitcu})
        ck.plusbyte(b);
    // The order differs from that of the option line in the document file, so neither list can
    // serve as a pattern for the other.
    for (float w : {c.rf_grenz_phi, c.rmag_achsen_cpt, c.rf_grenz_cu, c.dszb_phi, c.szmin_cu, c.szmax_cu,
                    c.dszb_cu, c.gam_mittel_cu, c.konus_fak_cu, c.szmin_phi, c.szmax_phi})
        ck.plussing(w);
    for (quint8 b : {c.mitverhaeltnis, c.mites, c.mitporenwasserdruck, c.artabshoehe})
        ck.plusbyte(b);
    for (int i = 1; i <= c.anzwerte; ++i) {
        ck.plussing(c.tiefe[size_t(i)]);
        ck.plussing(c.druck[size_t(i)]);
        ck.plussing(c.reib[size_t(i)]);
        ck.plussing(c.pwdr[size_t(i)]);
    }
    ck.plusint(c.anzrfes);
    for (int j = 1; j <= c.anzrfes; ++j) {
        ck.plussing(c.bisfaktabrfes[size_t(j)].bis);
        ck.plussing(c.bisfaktabrfes[size_t(j)].faktor);
    }
    // These switches and the classes after them belong to the collection, so pasting the CPT
    // brings them along and replaces those of the target.
    for (quint8 b : {phi_mitpolygon, cu_mitpolygon, cu_korr_konsistenz, cu_korr_konsistenz_darstellen,
                     es_alpha_darstellen})
        ck.plusbyte(b);
    ck.plusint(anz_cu_konsistenz);
    for (int k = 1; k <= anz_cu_konsistenz && k < int(cu_konsistenz.size()); ++k) {
        const tcu_konsistenz& t = cu_konsistenz[size_t(k)];
        ck.plusstr(t.txt);
        // The one value put as a double; the reader must fetch it with getdoub() and not with the
        // float reader used elsewhere.
        ck.plusdoub(t.cu);
        ck.plusbyte(t.myrgb.r);
        ck.plusbyte(t.myrgb.g);
        ck.plusbyte(t.myrgb.b);
    }
}

bool tdrucksondierung::cptlesenklemmbrett(tklemmbrett& ck, cpt& c)
{
    // The get call stands before "&& ok" in each helper, so it runs even after a failure, and one
    // failure keeps ok false to the end. That allows long runs of fields without a test after
    // each.
    bool ok = true;
    auto s = [&](QString& w) { ok = ck.getstr(w) && ok; };
    auto b = [&](quint8& w) { ok = ck.getbyte(w) && ok; };
    auto g = [&](qint32& w) { ok = ck.getint(w) && ok; };
    auto r = [&](float& w) { ok = ck.getsing(w) && ok; };
    // These are members of the object the method is called on. getklemmbrett() calls it on the
    // scratch collection, so a clipboard that breaks off leaves the live captions alone.
    for (QString* t :
         {&ueberspitzendruck, &ueberrf, &ueberpwdr, &ueberes, &uebercu, &ueberphi, &uebermantelreibung})
        s(*t);
    for (quint8* w : {&reibungfarbig, &esfarbig, &reibrot, &reibgruen, &reibblau, &esrot, &esgruen, &esblau})
        b(*w);
    qint32 quellanzahl = 0;
    g(quellanzahl);
    s(c.bez);
    s(c.hoehetext);
    r(c.dhoehe);
    s(c.textunter);
    b(c.ro);
    b(c.ge);
    b(c.bl);
    r(c.penbreite);
    b(c.pwdr_stift.r);
    b(c.pwdr_stift.g);
    b(c.pwdr_stift.b);
    r(c.pwdr_stift.penwidth);
    b(c.myrgb.r);
    b(c.myrgb.g);
    b(c.myrgb.b);
    for (float* w : {&c.xpos,         &c.szmax,    &c.szb,        &c.dszb,         &c.szmaxreib,
                     &c.szbreib,      &c.dszbreib, &c.disreib,    &c.szmaxverh,    &c.szbverh,
                     &c.dszbverh,     &c.disverh,  &c.szminpwdr,  &c.szmaxpwdr,    &c.szbpwdr,
                     &c.dszbpwdr,     &c.dispwdr,  &c.szmaxes,    &c.sz_breite_es, &c.sz_breite_phi,
                     &c.sz_breite_cu, &c.dszbes,   &c.distanz_es, &c.distanz_phi,  &c.distanz_cu,
                     &c.szt})
        r(*w);
    g(c.dszt);
    g(c.cptbez_zereli);
    r(c.sznull);
    qint32 anzwerte = 0;
    g(anzwerte);
    // Both tests are needed before the loop: ok tells whether the count was read at all, and the
    // limits keep the index inside the reading arrays.
    if (!ok || anzwerte < 0 || anzwerte > kMaxMesswerte)
        return false;
    c.anzwerte = anzwerte;
    for (quint8* w :
         {&c.mitreibung, &c.mitspitzendruck, &c.steifemodul_mit_rf, &c.mitphi, &c.artphiformel, &c.mitcu})
        b(*w);
    for (float* w : {&c.rf_grenz_phi, &c.rmag_achsen_cpt, &c.rf_grenz_cu, &c.dszb_phi, &c.szmin_cu,
                     &c.szmax_cu, &c.dszb_cu, &c.gam_mittel_cu, &c.konus_fak_cu, &c.szmin_phi, &c.szmax_phi})
        r(*w);
    for (quint8* w : {&c.mitverhaeltnis, &c.mites, &c.mitporenwasserdruck, &c.artabshoehe})
        b(*w);
    for (int i = 1; i <= anzwerte && ok; ++i) {
        r(c.tiefe[size_t(i)]);
        r(c.druck[size_t(i)]);
        r(c.reib[size_t(i)]);
        r(c.pwdr[size_t(i)]);
    }
    qint32 anzrfes = 0;
    g(anzrfes);
    // Tested before the count is used, as above; the loop that follows has no test of ok and
    // relies on this limit to stay short.
    if (!ok || anzrfes < 0 || anzrfes > kMaxRfesZeilen)
        return false;
    c.anzrfes = anzrfes;
    for (int j = 1; j <= anzrfes; ++j) {
        r(c.bisfaktabrfes[size_t(j)].bis);
        r(c.bisfaktabrfes[size_t(j)].faktor);
    }
    for (quint8* w : {&phi_mitpolygon, &cu_mitpolygon, &cu_korr_konsistenz, &cu_korr_konsistenz_darstellen,
                      &es_alpha_darstellen})
        b(*w);
    qint32 k = 0;
    g(k);
    // The count sizes the table in the next step, so a negative or excessive one is refused before
    // anything is allocated.
    if (!ok || k < 0 || k > kMaxCuKlassenGelesen)
        return false;
    anz_cu_konsistenz = k;
    cu_konsistenz.assign(size_t(k + 1), tcu_konsistenz{});
    for (int kl = 1; kl <= k; ++kl) {
        tcu_konsistenz& t = cu_konsistenz[size_t(kl)];
        s(t.txt);
        ok = ck.getdoub(t.cu) && ok;
        b(t.myrgb.r);
        b(t.myrgb.g);
        b(t.myrgb.b);
    }
    // Failures in the fields since the last test, such as those of the classes, are reported only
    // here.
    return ok;
}

// Appends one CPT behind the present ones: with 3 in the collection it goes into slot 4. meldung
// may be null and is filled only when the collection is full; the other failures return false
// without a text.
bool tdrucksondierung::getklemmbrett(tklemmbrett& ck, Blockmeldung* meldung)
{
    const int p = cptct + 1;
    if (p > kMaxCpts) {
        if (meldung)
            *meldung = {QStringLiteral("Fehler"), kZuVieleCpts, QStringLiteral("   OK   |")};
        return false;
    }
    // If reading fails afterwards, a slot created here remains but is not counted, and the next
    // attempt finds it and uses it.
    if (!slot(p) && !cptanlegen(p))
        return false;
    const bool gelesen = cptganzlesen(p, [&ck](tdrucksondierung& d, cpt& c) {
        if (!d.cptlesenklemmbrett(ck, c))
            return false;
        float h = 0;
        // The clipboard carries the height only as text, so the number is derived here by the same
        // rule as in cptlesen().
        c.hoehe = textzusingle(erstereswert(c.hoehetext), h) ? h : 0.0f;
        // A pasted CPT arrives selected, whereas one loaded from a document is not.
        c.selek = true;
        return true;
    });
    // The count is raised last, so a failed paste leaves the collection with the CPTs it had.
    if (gelesen)
        cptct = p;
    return gelesen;
}
