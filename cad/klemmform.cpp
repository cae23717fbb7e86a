// The clipboard form of the drawing objects.
#include "cad/klemmform.h"

#include "base/klemmbrett.h"
#include "graphics/bittmap.h"

#include <cmath>

namespace
{

// Writing ---------------------------------------------------------------------------

void farbeschreiben(tklemmbrett& ck, const rcolor_ext& c)
{
    ck.plusbyte(c.r);
    ck.plusbyte(c.g);
    ck.plusbyte(c.b);
}

void stiftschreiben(tklemmbrett& ck, const rstifttype_ext& s)
{
    ck.plusbyte(s.r);
    ck.plusbyte(s.g);
    ck.plusbyte(s.b);
    ck.plussing(s.penwidth);
}

void stilschreiben(tklemmbrett& ck, const tschraffstrichelung& s)
{
    ck.plusint(s.artst);
    ck.plusint(s.neig);
    ck.plussing(s.lstrich);
    ck.plusdoub(s.abstd);
    ck.plusdoub(s.dabstd);
}

// Reading ---------------------------------------------------------------------------

/// Takes the values in order and remembers whether any was missing or not a
/// finite number; the fields keep their values when a line is missing.
class Klemmleser
{
  public:
    explicit Klemmleser(tklemmbrett& ck) : ck_(ck) {}

    bool ok() const { return ok_; }
    void doub(double& d)
    {
        ok_ = ck_.getdoub(d) && ok_;
        ok_ = std::isfinite(d) && ok_;
    }
    void sing(float& f)
    {
        ok_ = ck_.getsing(f) && ok_;
        ok_ = std::isfinite(f) && ok_;
    }
    void i32(qint32& i) { ok_ = ck_.getint(i) && ok_; }
    void byte(quint8& b) { ok_ = ck_.getbyte(b) && ok_; }
    void zeichen(QChar& c) { ok_ = ck_.getchar(c) && ok_; }
    void str(QString& s) { ok_ = ck_.getstr(s) && ok_; }
    void farbe(rcolor_ext& c)
    {
        byte(c.r);
        byte(c.g);
        byte(c.b);
    }
    void stift(rstifttype_ext& s)
    {
        byte(s.r);
        byte(s.g);
        byte(s.b);
        sing(s.penwidth);
    }
    void stil(tschraffstrichelung& s)
    {
        i32(s.artst);
        i32(s.neig);
        sing(s.lstrich);
        doub(s.abstd);
        doub(s.dabstd);
    }
    /// Reads a count and checks it against 0..max.
    bool anzahl(qint32& n, qint32 max)
    {
        i32(n);
        ok_ = n >= 0 && n <= max && ok_;
        return ok_;
    }

  private:
    tklemmbrett& ck_;
    bool ok_ = true;
};

} // namespace

void mywriteklemm(const tobjekt_mincad& o, tklemmbrett& ck)
{
    if (o.geloescht)
        return;
    switch (o.art) {
    case tcollecart::cl_linie_: {
        const tlinie_mincad& l = *o.linie;
        ck.plusint(qint32(o.art));
        ck.plusdoub(l.x1);
        ck.plusdoub(l.y1);
        ck.plusdoub(l.x2);
        ck.plusdoub(l.y2);
        ck.plussing(l.penw);
        farbeschreiben(ck, l.myrgb);
        ck.plusint(l.tuep);
        ck.plussing(l.strichellaenge);
        ck.plusint(l.artstrichel);
        ck.plusint(l.mybits1);
        ck.plussing(l.rmag);
        return;
    }
    case tcollecart::cl_text_: {
        const ttexte_mincad& t = *o.texte;
        ck.plusint(qint32(o.art));
        ck.plusdoub(t.x1);
        ck.plusdoub(t.y1);
        ck.plusint(t.mytbits1);
        ck.plussing(t.gross);
        ck.plussing(t.wink);
        ck.plusbyte(t.ro);
        ck.plusbyte(t.gr);
        ck.plusbyte(t.bl);
        ck.plusbyte(t.chsetnr);
        ck.plusstr(t.s_s_t.isEmpty() ? QStringLiteral(" ") : t.s_s_t);
        return;
    }
    case tcollecart::cl_bitmap_: {
        const tbittmap& b = *o.bittmapp;
        ck.plusint(qint32(o.art));
        ck.plusstr(b.getdateiname());
        ck.plusdoub(b.getrx());
        ck.plusdoub(b.getry());
        ck.plusdoub(b.getrb());
        ck.plusdoub(b.getrh());
        ck.plusint(b.getbitmaptransparent());
        ck.plusint(b.getmitrahmen());
        ck.plusint(b.getaktpdfpage());
        ck.plusint(b.getaktdpi_dxf_dwg());
        return;
    }
    case tcollecart::cl_poly_: {
        const tpolygon_mincad& p = *o.polyg;
        ck.plusint(qint32(o.art));
        farbeschreiben(ck, p.fuellfarbe);
        stiftschreiben(ck, p.myschraffstift);
        stiftschreiben(ck, p.myumrisstift);
        ck.plusint(p.rahmartst);
        ck.plussing(p.rahmlstrich);
        ck.plusbyte(p.fuellen);
        ck.plusbyte(p.schliessen);
        ck.plusbyte(p.mitumriss);
        ck.plusbyte(p.schraffieren);
        ck.plusint(p.symbolnr);
        ck.pluschar(p.mychar);
        ck.plussing(p.rmag);
        stilschreiben(ck, p.schraffstrichelung);
        const qint32 n = p.pyg.getanz();
        ck.plusint(n);
        for (qint32 i = 1; i <= n; ++i) {
            ck.plusdoub(p.pyg.getxwert(i));
            ck.plusdoub(p.pyg.getywert(i));
        }
        return;
    }
    case tcollecart::cl_bezier_: {
        const tbezier_mincad& b = *o.bezier;
        ck.plusint(qint32(o.art));
        stiftschreiben(ck, b.myumrisstift);
        ck.plusint(b.anzahlpunkte);
        ck.plusbyte(b.bezarty);
        ck.pluschar(b.mychar);
        ck.plussing(b.rmag);
        farbeschreiben(ck, b.fuellfarbe);
        ck.plusbyte(b.fuellen);
        ck.plusbyte(b.mitumriss);
        ck.plusbyte(b.bezschraffieren);
        ck.plusint(b.symbolnr);
        ck.plusbyte(b.schliessen);
        stilschreiben(ck, b.schraffstrichelung);
        stiftschreiben(ck, b.myschraffstift);
        ck.plusint(b.artstrichel);
        ck.plussing(b.strichellaenge);
        for (size_t k = 0; k < 4; ++k) {
            ck.plusdoub(b.xy[k]);
            ck.plusdoub(b.xy[k + 4]);
        }
        return;
    }
    case tcollecart::cl_tabelle_: {
        const tucollectabelle& t = *o.tabelle;
        ck.plusint(qint32(o.art));
        ck.plusdoub(t.mybreite);
        ck.plusdoub(t.mysumhoehe);
        ck.plusdoub(t.mygetzeilenhoehe);
        ck.plusdoub(t.xleg);
        ck.plusdoub(t.yleg);
        ck.plusint(t.anzspalten);
        ck.plusint(t.anzzeilen);
        ck.plusstr(t.myname);
        ck.plusint(t.a.stellen);
        ck.plusint(t.a.mittiefen);
        ck.plusint(t.a.tiefenorientiert);
        ck.plusdoub(t.rmagueb);
        ck.plusdoub(t.rmagtab);
        farbeschreiben(ck, t.a.rcueb);
        farbeschreiben(ck, t.a.rctab);
        farbeschreiben(ck, t.a.rctie);
        farbeschreiben(ck, t.a.rcbez);
        for (qint32 j = 0; j < t.anzspalten; ++j) {
            ck.plusstr(t.tabuberschrift1[size_t(j)]);
            ck.plusstr(t.tabuberschrift2[size_t(j)]);
        }
        for (qint32 i = 1; i <= t.anzzeilen; ++i) {
            ck.plusdoub(t.tabzeile[size_t(i)].tiefe);
            for (qint32 j = 0; j + 1 < t.anzspalten; ++j)
                ck.plusstr(t.tabzeile[size_t(i)].wert[size_t(j)]);
        }
        return;
    }
    case tcollecart::cl_diagramm_: {
        const tucollecmesswert& d = *o.diagramm;
        ck.plusint(qint32(o.art));
        ck.plusstr(d.myname);
        ck.plusstr(d.xmessname);
        for (double v : {d.links, d.oben, d.dtiefe, d.breite, d.tiefe, d.dtiefe, d.min_xmesswert,
                         d.min_xlogmesswert, d.max_xmesswert, d.d_xmesswert, d.min_ymesswert, d.min_ylogmesswert,
                         d.max_ymesswert, d.d_ymesswert})
            ck.plusdoub(v);
        stiftschreiben(ck, d.a.linienstift);
        for (qint32 v : {d.a.artdesdiagramms, d.a.logarithmisch, d.a.mitmesswerten, d.a.booldianame,
                         d.a.booltiefe, d.a.rmag})
            ck.plusint(v);
        farbeschreiben(ck, d.a.balkenfarbe);
        farbeschreiben(ck, d.a.hintergrundfarbe);
        ck.plusdoub(d.a.balkenbreite);
        ck.plusint(d.anzwerte);
        for (qint32 i = 1; i <= d.anzwerte; ++i) {
            ck.plusdoub(d.mwy[size_t(i)]);
            ck.plusdoub(d.mwx[size_t(i)]);
        }
        return;
    }
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

bool myreadklemm(tobjekt_mincad& o, tcollecart myar, tklemmbrett& ck, double dx, double dy)
{
    Klemmleser w(ck);
    switch (myar) {
    case tcollecart::cl_linie_: {
        if (!o.linie)
            return false;
        tlinie_mincad l = *o.linie;
        w.doub(l.x1);
        w.doub(l.y1);
        w.doub(l.x2);
        w.doub(l.y2);
        w.sing(l.penw);
        w.farbe(l.myrgb);
        w.i32(l.tuep);
        w.sing(l.strichellaenge);
        w.i32(l.artstrichel);
        w.i32(l.mybits1);
        w.sing(l.rmag);
        if (!w.ok())
            return false;
        l.x1 += dx;
        l.x2 += dx;
        l.y1 += dy;
        l.y2 += dy;
        *o.linie = l;
        return true;
    }
    case tcollecart::cl_text_: {
        if (!o.texte)
            return false;
        ttexte_mincad t = *o.texte;
        w.doub(t.x1);
        w.doub(t.y1);
        w.i32(t.mytbits1);
        w.sing(t.gross);
        w.sing(t.wink);
        w.byte(t.ro);
        w.byte(t.gr);
        w.byte(t.bl);
        w.byte(t.chsetnr);
        w.str(t.s_s_t);
        if (!w.ok())
            return false;
        if (t.chsetnr > 25)
            t.chsetnr = 0;
        t.x1 += dx;
        t.y1 += dy;
        *o.texte = t;
        return true;
    }
    case tcollecart::cl_bitmap_: {
        if (!o.bittmapp)
            return false;
        QString name;
        double rx = 0, ry = 0, rb = 0, rh = 0;
        qint32 transparent = 0, rahmen = 0, seite = 1, dpi = 100;
        w.str(name);
        w.doub(rx);
        w.doub(ry);
        w.doub(rb);
        w.doub(rh);
        w.i32(transparent);
        w.i32(rahmen);
        w.i32(seite);
        w.i32(dpi);
        if (!w.ok())
            return false;
        // A file that does not load leaves a picture without image.
        tbittmap& b = *o.bittmapp;
        b.setzedateiname(name);
        b.ladefuerklemmbrett();
        b.putrx(rx + dx);
        b.putry(ry + dy);
        b.putrb(rb);
        b.putrh(rh);
        b.setzebitmaptransparent(transparent);
        b.setzemitrahmen(rahmen);
        b.setzeaktpdfpage(seite);
        b.setzeaktdpi_dxf_dwg(dpi);
        if (seite > 1 || dpi > 1) {
            b.ladedatei(name, seite, dpi);
            b.setzeaktpdfpage(seite);
            b.setzeaktdpi_dxf_dwg(dpi);
        }
        return true;
    }
    case tcollecart::cl_poly_: {
        if (!o.polyg)
            return false;
        tpolygon_mincad p = *o.polyg;
        w.farbe(p.fuellfarbe);
        w.stift(p.myschraffstift);
        w.stift(p.myumrisstift);
        w.i32(p.rahmartst);
        w.sing(p.rahmlstrich);
        w.byte(p.fuellen);
        w.byte(p.schliessen);
        w.byte(p.mitumriss);
        w.byte(p.schraffieren);
        w.i32(p.symbolnr);
        w.zeichen(p.mychar);
        w.sing(p.rmag);
        w.stil(p.schraffstrichelung);
        qint32 n = 0;
        if (!w.anzahl(n, kMaxPolygonPoints))
            return false;
        p.pyg.init();
        for (qint32 i = 0; i < n; ++i) {
            double x = 0, y = 0;
            w.doub(x);
            w.doub(y);
            p.pyg.add(x, y);
        }
        if (!w.ok())
            return false;
        *o.polyg = p;
        return true;
    }
    case tcollecart::cl_bezier_: {
        if (!o.bezier)
            return false;
        tbezier_mincad b = *o.bezier;
        w.stift(b.myumrisstift);
        w.i32(b.anzahlpunkte);
        w.byte(b.bezarty);
        w.zeichen(b.mychar);
        w.sing(b.rmag);
        w.farbe(b.fuellfarbe);
        w.byte(b.fuellen);
        w.byte(b.mitumriss);
        w.byte(b.bezschraffieren);
        w.i32(b.symbolnr);
        w.byte(b.schliessen);
        w.stil(b.schraffstrichelung);
        w.stift(b.myschraffstift);
        w.i32(b.artstrichel);
        w.sing(b.strichellaenge);
        for (size_t k = 0; k < 4; ++k) {
            w.doub(b.xy[k]);
            w.doub(b.xy[k + 4]);
        }
        if (!w.ok())
            return false;
        *o.bezier = b;
        return true;
    }
    case tcollecart::cl_tabelle_: {
        if (!o.tabelle)
            return false;
        tucollectabelle t = *o.tabelle;
        w.doub(t.mybreite);
        w.doub(t.mysumhoehe);
        w.doub(t.mygetzeilenhoehe);
        w.doub(t.xleg);
        w.doub(t.yleg);
        if (!w.anzahl(t.anzspalten, kMaxTabellenspalten) || !w.anzahl(t.anzzeilen, kMaxTabellenzeilen))
            return false;
        w.str(t.myname);
        w.i32(t.a.stellen);
        w.i32(t.a.mittiefen);
        w.i32(t.a.tiefenorientiert);
        w.doub(t.rmagueb);
        w.doub(t.rmagtab);
        w.farbe(t.a.rcueb);
        w.farbe(t.a.rctab);
        w.farbe(t.a.rctie);
        w.farbe(t.a.rcbez);
        for (qint32 j = 0; j < t.anzspalten; ++j) {
            w.str(t.tabuberschrift1[size_t(j)]);
            w.str(t.tabuberschrift2[size_t(j)]);
        }
        for (qint32 i = 1; i <= t.anzzeilen; ++i) {
            w.doub(t.tabzeile[size_t(i)].tiefe);
            for (qint32 j = 0; j + 1 < t.anzspalten; ++j)
                w.str(t.tabzeile[size_t(i)].wert[size_t(j)]);
        }
        if (!w.ok())
            return false;
        *o.tabelle = t;
        return true;
    }
    case tcollecart::cl_diagramm_: {
        if (!o.diagramm)
            return false;
        tucollecmesswert d = *o.diagramm;
        w.str(d.myname);
        w.str(d.xmessname);
        // The depth step comes twice; the second one read wins.
        for (double* v : {&d.links, &d.oben, &d.dtiefe, &d.breite, &d.tiefe, &d.dtiefe, &d.min_xmesswert,
                          &d.min_xlogmesswert, &d.max_xmesswert, &d.d_xmesswert, &d.min_ymesswert,
                          &d.min_ylogmesswert, &d.max_ymesswert, &d.d_ymesswert})
            w.doub(*v);
        w.stift(d.a.linienstift);
        for (qint32* v : {&d.a.artdesdiagramms, &d.a.logarithmisch, &d.a.mitmesswerten, &d.a.booldianame,
                          &d.a.booltiefe, &d.a.rmag})
            w.i32(*v);
        w.farbe(d.a.balkenfarbe);
        w.farbe(d.a.hintergrundfarbe);
        w.doub(d.a.balkenbreite);
        if (!w.anzahl(d.anzwerte, kMaxMesswerte))
            return false;
        for (qint32 i = 1; i <= d.anzwerte; ++i) {
            w.doub(d.mwy[size_t(i)]);
            w.doub(d.mwx[size_t(i)]);
        }
        if (!w.ok())
            return false;
        *o.diagramm = d;
        return true;
    }
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return false;
    }
    return false;
}
