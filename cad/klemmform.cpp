// The clipboard form of the drawing objects. Each kind's values are listed
// once, in `werte` below, and walked by the writer and by the reader, so
// that the two cannot drift apart.
#include "cad/klemmform.h"

#include "base/klemmbrett.h"
#include "graphics/bittmap.h"

#include <cmath>
#include <type_traits>

namespace
{

/// Appends each value it is shown.
class Schreiber
{
  public:
    static constexpr bool liest = false;
    explicit Schreiber(tklemmbrett& ck) : ck_(ck) {}
    bool ok() const { return true; }
    void doub(const double& d) { ck_.plusdoub(d); }
    void sing(const float& f) { ck_.plussing(f); }
    void i32(const qint32& i) { ck_.plusint(i); }
    void byte(const quint8& b) { ck_.plusbyte(b); }
    void zeichen(const QChar& c) { ck_.pluschar(c); }
    void str(const QString& s) { ck_.plusstr(s); }
    /// A count of entries that follow; true.
    bool anzahl(const qint32& n, qint32) { i32(n); return true; }

  private:
    tklemmbrett& ck_;
};

/// Takes the values in order and remembers whether any was missing or not a
/// finite number; a missing line leaves its field as it was.
class Leser
{
  public:
    static constexpr bool liest = true;
    explicit Leser(tklemmbrett& ck) : ck_(ck) {}
    bool ok() const { return ok_; }
    void doub(double& d) { ok_ = ck_.getdoub(d) && std::isfinite(d) && ok_; }
    void sing(float& f) { ok_ = ck_.getsing(f) && std::isfinite(f) && ok_; }
    void i32(qint32& i) { ok_ = ck_.getint(i) && ok_; }
    void byte(quint8& b) { ok_ = ck_.getbyte(b) && ok_; }
    void zeichen(QChar& c) { ok_ = ck_.getchar(c) && ok_; }
    void str(QString& s) { ok_ = ck_.getstr(s) && ok_; }
    /// A count of entries that follow, a whole number within 0..max; false
    /// ends the block (a count that is no number is not taken as 0).
    bool anzahl(qint32& n, qint32 max)
    {
        ok_ = ck_.getanzahl(n) && n >= 0 && n <= max && ok_;
        return ok_;
    }

  private:
    tklemmbrett& ck_;
    bool ok_ = true;
};

template <class V, class C> void farbe(V& v, C& c)
{
    v.byte(c.r);
    v.byte(c.g);
    v.byte(c.b);
}

template <class V, class S> void stift(V& v, S& s)
{
    farbe(v, s);
    v.sing(s.penwidth);
}

template <class V, class S> void stil(V& v, S& s)
{
    v.i32(s.artst);
    v.i32(s.neig);
    v.sing(s.lstrich);
    v.doub(s.abstd);
    v.doub(s.dabstd);
}

/// The values of a picture, taken from it or read for it.
struct Bildwerte {
    QString name;                                             ///< file name
    double rx = 0, ry = 0, rb = 0, rh = 0;                    ///< place and size
    qint32 transparent = 0, rahmen = 0, seite = 1, dpi = 100; ///< switches, PDF page, drawing resolution
};

// The values of each kind, in their order. R is the record, const when writing.

template <class V, class R> bool werte(V& v, R& l, std::type_identity<tlinie_mincad>)
{
    v.doub(l.x1);
    v.doub(l.y1);
    v.doub(l.x2);
    v.doub(l.y2);
    v.sing(l.penw);
    farbe(v, l.myrgb);
    v.i32(l.tuep);
    v.sing(l.strichellaenge);
    v.i32(l.artstrichel);
    v.i32(l.mybits1);
    v.sing(l.rmag);
    return v.ok();
}

template <class V, class R> bool werte(V& v, R& t, std::type_identity<ttexte_mincad>)
{
    v.doub(t.x1);
    v.doub(t.y1);
    v.i32(t.mytbits1);
    v.sing(t.gross);
    v.sing(t.wink);
    v.byte(t.ro);
    v.byte(t.gr);
    v.byte(t.bl);
    v.byte(t.chsetnr);
    if constexpr (V::liest)
        v.str(t.s_s_t);
    else // an empty text is written as one blank
        v.str(t.s_s_t.isEmpty() ? QStringLiteral(" ") : t.s_s_t);
    return v.ok();
}

template <class V, class R> bool werte(V& v, R& b, std::type_identity<Bildwerte>)
{
    v.str(b.name);
    v.doub(b.rx);
    v.doub(b.ry);
    v.doub(b.rb);
    v.doub(b.rh);
    v.i32(b.transparent);
    v.i32(b.rahmen);
    v.i32(b.seite);
    v.i32(b.dpi);
    return v.ok();
}

template <class V, class R> bool werte(V& v, R& p, std::type_identity<tpolygon_mincad>)
{
    farbe(v, p.fuellfarbe);
    stift(v, p.myschraffstift);
    stift(v, p.myumrisstift);
    v.i32(p.rahmartst);
    v.sing(p.rahmlstrich);
    v.byte(p.fuellen);
    v.byte(p.schliessen);
    v.byte(p.mitumriss);
    v.byte(p.schraffieren);
    v.i32(p.symbolnr);
    v.zeichen(p.mychar);
    v.sing(p.rmag);
    stil(v, p.schraffstrichelung);
    qint32 n = p.pyg.getanz();
    if (!v.anzahl(n, kMaxPolygonPoints))
        return false;
    if constexpr (V::liest)
        p.pyg.init();
    for (qint32 i = 1; i <= n; ++i) {
        double x = 0, y = 0;
        if constexpr (!V::liest) {
            x = p.pyg.getxwert(i);
            y = p.pyg.getywert(i);
        }
        v.doub(x);
        v.doub(y);
        if constexpr (V::liest)
            p.pyg.add(x, y);
    }
    return v.ok();
}

template <class V, class R> bool werte(V& v, R& b, std::type_identity<tbezier_mincad>)
{
    stift(v, b.myumrisstift);
    v.i32(b.anzahlpunkte);
    v.byte(b.bezarty);
    v.zeichen(b.mychar);
    v.sing(b.rmag);
    farbe(v, b.fuellfarbe);
    v.byte(b.fuellen);
    v.byte(b.mitumriss);
    v.byte(b.bezschraffieren);
    v.i32(b.symbolnr);
    v.byte(b.schliessen);
    stil(v, b.schraffstrichelung);
    stift(v, b.myschraffstift);
    v.i32(b.artstrichel);
    v.sing(b.strichellaenge);
    for (size_t k = 0; k < 4; ++k) {
        v.doub(b.xy[k]);
        v.doub(b.xy[k + 4]);
    }
    return v.ok();
}

template <class V, class R> bool werte(V& v, R& t, std::type_identity<tucollectabelle>)
{
    v.doub(t.mybreite);
    v.doub(t.mysumhoehe);
    v.doub(t.mygetzeilenhoehe);
    v.doub(t.xleg);
    v.doub(t.yleg);
    if (!v.anzahl(t.anzspalten, kMaxTabellenspalten) || !v.anzahl(t.anzzeilen, kMaxTabellenzeilen))
        return false;
    v.str(t.myname);
    v.i32(t.a.stellen);
    v.i32(t.a.mittiefen);
    v.i32(t.a.tiefenorientiert);
    v.doub(t.rmagueb);
    v.doub(t.rmagtab);
    farbe(v, t.a.rcueb);
    farbe(v, t.a.rctab);
    farbe(v, t.a.rctie);
    farbe(v, t.a.rcbez);
    for (qint32 j = 0; j < t.anzspalten; ++j) {
        v.str(t.tabuberschrift1[size_t(j)]);
        v.str(t.tabuberschrift2[size_t(j)]);
    }
    for (qint32 i = 1; i <= t.anzzeilen; ++i) {
        v.doub(t.tabzeile[size_t(i)].tiefe);
        for (qint32 j = 0; j + 1 < t.anzspalten; ++j)
            v.str(t.tabzeile[size_t(i)].wert[size_t(j)]);
    }
    return v.ok();
}

template <class V, class R> bool werte(V& v, R& d, std::type_identity<tucollecmesswert>)
{
    v.str(d.myname);
    v.str(d.xmessname);
    // The depth step comes twice; the second one read wins.
    for (auto* w : {&d.links, &d.oben, &d.dtiefe, &d.breite, &d.tiefe, &d.dtiefe, &d.min_xmesswert,
                    &d.min_xlogmesswert, &d.max_xmesswert, &d.d_xmesswert, &d.min_ymesswert, &d.min_ylogmesswert,
                    &d.max_ymesswert, &d.d_ymesswert})
        v.doub(*w);
    stift(v, d.a.linienstift);
    for (auto* w : {&d.a.artdesdiagramms, &d.a.logarithmisch, &d.a.mitmesswerten, &d.a.booldianame,
                    &d.a.booltiefe, &d.a.rmag})
        v.i32(*w);
    farbe(v, d.a.balkenfarbe);
    farbe(v, d.a.hintergrundfarbe);
    v.doub(d.a.balkenbreite);
    if (!v.anzahl(d.anzwerte, kMaxDiagrammwerte))
        return false;
    for (qint32 i = 1; i <= d.anzwerte; ++i) {
        v.doub(d.mwy[size_t(i)]);
        v.doub(d.mwx[size_t(i)]);
    }
    return v.ok();
}

/// Writes the kind and the record's values.
template <class R> void schreibe(tklemmbrett& ck, tcollecart art, const R& r)
{
    Schreiber s(ck);
    s.i32(qint32(art));
    werte(s, r, std::type_identity<R>{});
}

/// Reads the values into a copy of the record and keeps it when all were
/// there; `danach` may adjust the copy first.
template <class R, class F = void (*)(R&)>
bool lies(tklemmbrett& ck, std::unique_ptr<R>& ziel, F danach = [](R&) {})
{
    if (!ziel)
        return false;
    R r = *ziel;
    Leser l(ck);
    if (!werte(l, r, std::type_identity<R>{}))
        return false;
    danach(r);
    *ziel = std::move(r);
    return true;
}

} // namespace

void mywriteklemm(const tobjekt_mincad& o, tklemmbrett& ck)
{
    if (o.geloescht)
        return;
    switch (o.art) {
    case tcollecart::cl_linie_:
        schreibe(ck, o.art, *o.linie);
        return;
    case tcollecart::cl_text_:
        schreibe(ck, o.art, *o.texte);
        return;
    case tcollecart::cl_bitmap_: {
        const tbittmap& b = *o.bittmapp;
        schreibe(ck, o.art,
                 Bildwerte{b.getdateiname(), b.getrx(), b.getry(), b.getrb(), b.getrh(), b.getbitmaptransparent(),
                           b.getmitrahmen(), b.getaktpdfpage(), b.getaktdpi_dxf_dwg()});
        return;
    }
    case tcollecart::cl_poly_:
        schreibe(ck, o.art, *o.polyg);
        return;
    case tcollecart::cl_bezier_:
        schreibe(ck, o.art, *o.bezier);
        return;
    case tcollecart::cl_tabelle_:
        schreibe(ck, o.art, *o.tabelle);
        return;
    case tcollecart::cl_diagramm_:
        schreibe(ck, o.art, *o.diagramm);
        return;
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

bool myreadklemm(tobjekt_mincad& o, tcollecart myar, tklemmbrett& ck, double dx, double dy)
{
    switch (myar) {
    case tcollecart::cl_linie_:
        return lies(ck, o.linie, [&](tlinie_mincad& l) {
            l.x1 += dx;
            l.x2 += dx;
            l.y1 += dy;
            l.y2 += dy;
        });
    case tcollecart::cl_text_:
        return lies(ck, o.texte, [&](ttexte_mincad& t) {
            if (t.chsetnr > 25)
                t.chsetnr = 0;
            t.x1 += dx;
            t.y1 += dy;
        });
    case tcollecart::cl_bitmap_: {
        if (!o.bittmapp)
            return false;
        Bildwerte w;
        Leser l(ck);
        if (!werte(l, w, std::type_identity<Bildwerte>{}))
            return false;
        // A file that does not load leaves a picture without image.
        tbittmap& b = *o.bittmapp;
        b.setzedateiname(w.name);
        b.ladefuerklemmbrett();
        b.putrx(w.rx + dx);
        b.putry(w.ry + dy);
        b.putrb(w.rb);
        b.putrh(w.rh);
        b.setzebitmaptransparent(w.transparent);
        b.setzemitrahmen(w.rahmen);
        if (w.seite > 1 || w.dpi > 1)
            b.ladedatei(w.name, w.seite, w.dpi);
        b.setzeaktpdfpage(w.seite);
        b.setzeaktdpi_dxf_dwg(w.dpi);
        return true;
    }
    case tcollecart::cl_poly_:
        return lies(ck, o.polyg);
    case tcollecart::cl_bezier_:
        return lies(ck, o.bezier);
    case tcollecart::cl_tabelle_:
        return lies(ck, o.tabelle);
    case tcollecart::cl_diagramm_:
        return lies(ck, o.diagramm);
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return false;
    }
    return false;
}
