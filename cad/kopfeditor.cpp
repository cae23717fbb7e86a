/*
 * Keeps the title block as a drawing of its own on top of tmincad, tied to the width of the sheet.
 * kopfbreiteinmm is the width the object coordinates belong to; before painting it is brought in
 * line with breiteinmm by shifting the objects. Loading recognises the file's form by its first
 * line and appends the objects behind those already in the list. Only when everything was read are
 * the old objects removed, otherwise the new ones. The readers for the older forms therefore add
 * straight to the list and leave the cleaning up to load.
 */
#include "cad/kopfeditor.h"

#include "base/dateien.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/bittmap.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/textausgabe.h"
#include "base/dateidienste.h"

#include <QRegularExpression>

#include <cmath>


tkopcad::tkopcad(const QString& pname, int nspalten) : tmincad(QStringLiteral("####") + pname, nspalten)
{
    // titel is already set here because the base constructor has run, so the file names can be
    // built from it. The entries of kennung are the first lines that load recognises, and save
    // writes entry 5.
    settkoordtext(QStringLiteral("[mm]"), QStringLiteral("[mm]"));
    datname = programmverzeichnis + titel + QStringLiteral(".KPF");
    datpfad = programmverzeichnis + QStringLiteral("*.KPF");
    stdname = programmverzeichnis + titel + QStringLiteral(".vrd_kpf_std");
    stdpfad = programmverzeichnis + QStringLiteral("*.vrd_kpf_std");
    einstname = programmverzeichnis + titel + QStringLiteral(".vrd_kpf_ini");
    einstpfad = programmverzeichnis + QStringLiteral("*.vrd_kpf_ini");
    kennung[1] = QStringLiteral("KOPCAD0001");
    kennung[3] = QStringLiteral("KOPCAD0003");
    kennung[4] = QStringLiteral("KOPCAD0004");
    kennung[5] = QStringLiteral("KOPCAD0005");
    setze_buchstabenzoomen_false();
}

bool tkopcad::nichtzeichnen() const
{
    // Both paint functions ask this before they adjust the width, so a suppressed drawing does not
    // move any object either.
    return binindxfdia ||
           (weltkoordinatenausgeben == 5 && aktuellesgeraet() == OutputDevice::DrawingCapture);
}

// Shifts the list by the change in sheet width, so that the objects keep their distance from the
// right edge. From 210 to 297 everything moves by 87. Storing the new width at the end makes a
// second call do nothing.
void tkopcad::breitenachziehen()
{
    const double d = breiteinmm - kopfbreiteinmm;
    if (d != 0)
        for (qint32 i = 0; i < CObjektliste.count(); ++i)
            CObjektliste.get(i)->add_dx_dy(d, 0);
    kopfbreiteinmm = breiteinmm;
}

void tkopcad::paint(int mode)
{
    if (nichtzeichnen())
        return;
    breitenachziehen();
    // The title block is never mirrored.
    const qint32 gespiegelt = baugruberechts;
    // The switch outlives this call, so its value is put back after the base class has painted.
    baugruberechts = 0;
    tmincad::paint(mode);
    baugruberechts = gespiegelt;
}

void tkopcad::paintzuerstzuletzt(bool flag)
{
    if (nichtzeichnen())
        return;
    breitenachziehen();
    const qint32 gespiegelt = baugruberechts;
    baugruberechts = 0;
    tmincad::paintzuerstzuletzt(flag);
    baugruberechts = gespiegelt;
}

// The order of the lines is the one load expects for version 5. The width written is
// kopfbreiteinmm and not breiteinmm, because the coordinates still belong to it when the sheet was
// resized but not yet painted.
void tkopcad::save(TextFileWriter& f, bool nurzeichenebene)
{
    f.writeLine(kennung[5]);
    savestandardwerte(f);
    f.writeLine(fileRealText(kopfbreiteinmm));
    objekteschreiben(f, zuschreibendeobjekte(nurzeichenebene));
}

// With hinzu the objects are added to the present ones; with ersetzeebene only the objects on the
// current drawing layer are replaced, which just the newest form allows. Without either the whole
// list is replaced. The last two switches have no effect here.
bool tkopcad::load(TextFileReader& f, bool hinzu, bool mitbild, bool aufzeichenebene, bool ersetzeebene, bool,
                   bool)
{
    meldung.clear();
    const QString kopf = f.readLine().trimmed();
    // This is the number of the line layout, not that of the identification: kennung[3] gives 2
    // and kennung[4] gives 3. Layout 4 is reached only through the suffix of the text count in
    // altesladen13.
    int version = -1;
    if (kopf == QStringLiteral("KOPFDATEN"))
        version = 0;
    else if (kopf == kennung[1])
        version = 1;
    else if (kopf == kennung[3])
        version = 2;
    else if (kopf == kennung[4])
        version = 3;
    else if (kopf == kennung[5])
        version = 5;
    if (version < 0 || (ersetzeebene && version != 5)) {
        ungeeignet(f);
        return false;
    }
    // Everything from this index on is new. Both the removal after an error and the replacement of
    // the old objects rely on that.
    const qint32 vorher = CObjektliste.count();
    const double breitevorher = kopfbreiteinmm;
    std::vector<tobjekt_mincad*> gelesen;
    bool ok = true;
    if (version == 5) {
        loadstandardwerte(f, false);
        double w0 = 0;
        qint32 n = 0;
        if (!f.hasError() && !(parseFileReal(f.readLine().trimmed(), w0) && parseFileInt(f.readLine().trimmed(), n)))
            f.setError(QStringLiteral("Kopfdaten fehlerhaft"));
        // A title block read in place of the drawing takes the file's
        // width and keeps its coordinates: the next paint moves it to the
        // sheet's width as it moves objects after every change of width, and
        // a document read and written again stays the same. Objects added
        // to a drawing are moved to its width at once.
        if (!hinzu && !ersetzeebene && !f.hasError())
            kopfbreiteinmm = w0;
        if (n < 0)
            f.setError(QStringLiteral("Objektzahl fehlerhaft"));
        // Each character set starts out assigned to itself, so one that needs no change keeps its
        // number when the texts are reassigned after the loop.
        tzeichensatzzuordnung zuordnung;
        for (qint32 s = 0; s < qint32(zuordnung.size()); ++s)
            zuordnung[size_t(s)] = s;
        for (qint32 i = 0; i < n && !f.hasError(); ++i) {
            qint32 art = 0, ebene = 1;
            QByteArrayView kz;
            f.readRawView(kz);
            if (f.hasError())
                break;
            if (!lieskopfzeilebytes(kz, art, ebene)) {
                f.setError(QStringLiteral("Kopfzeile fehlerhaft: ") + f.decode(kz));
                break;
            }
            // The shift is 0 when the file's width was just taken over. A block saved at width 210
            // and added to one of 297 is moved by 87.
            if (!objektlesen(f, art, ebene, aufzeichenebene, kopfbreiteinmm - w0, zuordnung, gelesen))
                break;
        }
        zeichensaetzeumordnen(zuordnung, gelesen);
        ok = !f.hasError();
    } else if (version == 0) {
        ok = altesladen0(f);
    } else {
        ok = altesladen13(f, version, mitbild);
    }
    if (!ok) {
        // A file refused leaves the title block as it was, its width too.
        kopfbreiteinmm = breitevorher;
        // Removing from the end leaves the indexes of the earlier objects untouched.
        while (CObjektliste.count() > vorher)
            CObjektliste.deleteindex(CObjektliste.count() - 1);
        if (meldung.isEmpty())
            meldung = QStringLiteral("Datei ungeeignet !|") + f.errorMessage() + u'|';
        return false;
    }
    if (!hinzu) {
        // The old objects go only now that the new ones are complete. Counting down from vorher -
        // 1 keeps the remaining indexes valid and never reaches a new object.
        for (qint32 i = vorher - 1; i >= 0; --i)
            if (!ersetzeebene || CObjektliste.get(i)->ebene == aktu_zeichenebene)
                CObjektliste.deleteindex(i);
    }
    // Replacing a layer is an edit within the open drawing, so it marks a change and keeps the
    // undo steps; other loads start with empty undo and redo lists.
    if (!ersetzeebene) {
        undoredoclearen();
        objektesave = true;
    } else {
        objektesave = false;
    }
    return true;
}

// Reads texts, lines, pen colour, pen widths from layout 3 on, and the picture, in this order. On
// false, objects may already be in the list, and load removes them.
bool tkopcad::altesladen13(TextFileReader& f, int version, bool mitbild)
{
    bool ok = true;
    // The text count, optionally with "." and the version the lines have.
    const QString tz = f.readLine().trimmed();
    qint32 t = 0;
    const qsizetype punkt = tz.indexOf(u'.');
    if (!parseFileInt(punkt >= 0 ? tz.left(punkt) : tz, t) || t < 0 || t > 100000)
        return false;
    // The suffix overrides the layout given by the first line: "12.5" means 12 texts and layout 5
    // for all that follows.
    if (punkt >= 0) {
        qint32 v = 0;
        if (parseFileInt(tz.mid(punkt + 1), v) && v > 0)
            version = v;
    }
    double w0 = 0;
    if (!parseFileReal(f.readLine().trimmed(), w0))
        return false;
    const double dx = kopfbreiteinmm - w0;
    for (qint32 i = 0; i < t && ok; ++i) {
        // The values are used before ok is tested, so altewerte has to return the requested number
        // of them even when it fails.
        const std::vector<double> w = altewerte(f.readLine(), version >= 3 ? 8 : 9, ok);
        ttexte_mincad tx = texte_mincad;
        // Before layout 3 a text line holds one more value, at index 3, which is skipped; size,
        // angle and colour then start at 4.
        const size_t g = version >= 3 ? 3 : 4;
        tx.x1 = w[0] + dx;
        tx.y1 = w[1];
        tx.mytbits1 = qint32(w[2]);
        tx.gross = float(w[g]);
        tx.wink = float(qint32(w[g + 1]));
        tx.ro = altefarbe(w[g + 2]);
        tx.gr = altefarbe(w[g + 3]);
        tx.bl = altefarbe(w[g + 4]);
        tx.s_s_t = f.readLine();
        CObjektliste.addtext(tx);
    }
    qint32 l = 0;
    if (!ok || !parseFileInt(f.readLine().trimmed(), l) || l < 0 || l > 1000000)
        return false;
    for (qint32 i = 0; i < l && ok; ++i) {
        // The line grows with the layout: 8 values at first, a ninth for the kind from 2 on, two
        // for the dashes from 4 on and two more from 5 on. Layouts 2 and 3 have equal length but
        // differ in value 4, a width code before and a real width after.
        const int n = version == 1 ? 8 : (version == 2 ? 9 : (version == 3 ? 9 : (version == 4 ? 11 : 13)));
        const std::vector<double> w = altewerte(f.readLine(), n, ok);
        tlinie_mincad li = altelinie();
        li.x1 = w[0] + dx;
        li.y1 = w[1];
        li.x2 = w[2] + dx;
        li.y2 = w[3];
        if (version <= 2) {
            li.penw = altestiftbreite(int(w[4]));
        } else {
            li.penw = float(w[4]);
        }
        li.myrgb = {altefarbe(w[5]), altefarbe(w[6]), altefarbe(w[7])};
        if (version >= 2)
            li.tuep = qint32(w[8]);
        if (version >= 4) {
            li.strichellaenge = float(w[9]);
            li.artstrichel = qint32(w[10]);
        }
        if (version >= 5) {
            li.mybits1 = qint32(w[11]);
            li.rmag = float(w[12]);
        }
        // A kind outside 0..4 is set to 0 and does not make the file fail.
        if (li.tuep < 0 || li.tuep > 4)
            li.tuep = 0;
        CObjektliste.addline(li);
    }
    if (!ok)
        return false;
    const std::vector<double> c = altewerte(f.readLine(), 3, ok);
    // These files hold one colour, which all pens receive.
    for (int i = 1; i <= kMincadStifte; ++i) {
        stifte[size_t(i)].r = altefarbe(c[0]);
        stifte[size_t(i)].g = altefarbe(c[1]);
        stifte[size_t(i)].b = altefarbe(c[2]);
    }
    if (version >= 3) {
        const std::vector<double> b = altewerte(f.readLine(), 3, ok);
        // Three widths are read, so this loop requires kMincadStifte to be no more than 3.
        for (int i = 1; i <= kMincadStifte; ++i)
            stifte[size_t(i)].penwidth = float(b[size_t(i - 1)]);
    }
    if (!ok || !cladebittmap->load(f, mitbild, dx))
        return false;
    if (mitbild && cladebittmap->geladen())
        neuesbild(cladebittmap.get());
    return true;
}

// Reads the oldest form, where the lines come before the texts and two lines are passed over after
// each count.
bool tkopcad::altesladen0(TextFileReader& f)
{
    bool ok = true;
    qint32 l = 0;
    if (!parseFileInt(f.readLine().trimmed(), l) || l < 0 || l > 1000000)
        return false;
    ueberspringezeilen(f, 2);
    // x of this version is measured from the right edge.
    auto vonrechts = [this](double x) { return kopfbreiteinmm - x - 8; };
    for (qint32 i = 0; i < l && ok; ++i) {
        const std::vector<double> w = altewerte(f.readLine(), 5, ok);
        tlinie_mincad li = altelinie();
        // With a width of 210, a stored 50 becomes 210 - 50 - 8 = 152. The present width is
        // already part of the result, so no further shift is needed.
        li.x1 = vonrechts(w[0]);
        li.y1 = w[1];
        li.x2 = vonrechts(w[2]);
        li.y2 = w[3];
        li.penw = altestiftbreite(int(w[4]));
        li.myrgb = {0, 0, 0};
        CObjektliste.addline(li);
    }
    qint32 t = 0;
    if (!ok || !parseFileInt(f.readLine().trimmed(), t) || t < 0 || t > 100000)
        return false;
    ueberspringezeilen(f, 2);
    for (qint32 i = 0; i < t && ok; ++i) {
        const std::vector<double> w = altewerte(f.readLine(), 6, ok);
        ttexte_mincad tx = texte_mincad;
        tx.x1 = vonrechts(w[0]);
        tx.y1 = w[1];
        tx.mytbits1 = qint32(w[2]);
        tx.gross = float(w[4]);
        tx.wink = float(qint32(w[5]));
        // This form stores no colours, so texts are black like the lines above.
        tx.ro = tx.gr = tx.bl = 0;
        tx.s_s_t = oemzuansi(f.readLine());
        CObjektliste.addtext(tx);
    }
    // The text lines are read past altewerte, so ok alone would not show a file that ends there.
    return ok && !f.hasError();
}
