// The drawing editor's blocks and files: the drawing block (document and
// ".mcd" files, current and old versions), the document's extra block, the
// standard values and settings files, and the load, save and DXF commands.
#include "cad/editor.h"
#include "cad/werkzeugfenster.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/bittmap.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace
{

QString E(double x) { return fileRealText(x); }
QString I(qint64 i) { return QString::number(i); }

} // namespace

// Splits a line of an old file at spaces and tabs and returns exactly n values; further fields are
// ignored. A field that cannot be read or is too large becomes 0 and clears ok: "10 3000000000 5"
// with n = 3 gives 10, 0, 5. ok is only ever cleared here, never set, so a caller starts it as
// true and can pass it through several calls.
std::vector<double> tmincad::altewerte(const QString& zeile, int n, bool& ok)
{
    const QStringList t = zeile.split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
    std::vector<double> w(size_t(std::max(n, 0)), 0.0);
    for (int i = 0; i < n; ++i)
        // Values of old files are small numbers; larger ones would not fit
        // the integers and singles they go into.
        if (!parseFileReal(t.value(i), w[size_t(i)]) || std::abs(w[size_t(i)]) > 2147483647.0) {
            w[size_t(i)] = 0;
            ok = false;
        }
    return w;
}

quint8 tmincad::altefarbe(double v) { return quint8(std::clamp(v, 0.0, 255.0)); }

// Files up to version 3 store a pen number instead of a line width, and altesladen translates it
// here. Pen 2 gives 0.35; a number outside 0..3 gives 0.
float tmincad::altestiftbreite(int stift)
{
    switch (stift) {
    case 0:
        return -1.0f;
    case 1:
        return 0.1f;
    case 2:
        return 0.35f;
    case 3:
        return 0.5f;
    default:
        return 0.0f;
    }
}

// Starting point for a line from an old file. The fields set here are those that some of the old
// versions do not store, so the current template's own kind and dash settings cannot leak into
// such lines. altesladen then overwrites whatever the version at hand does store.
tlinie_mincad tmincad::altelinie() const
{
    tlinie_mincad li = linie_mincad;
    li.tuep = tuep_linie;
    li.strichellaenge = 5.0f;
    li.artstrichel = 0;
    li.mybits1 = 0;
    li.rmag = 20.0f;
    return li;
}

// Translates the font numbers of the texts just read: the index is the number in the file, the
// value the number used here. With zuordnung[3] = 7 a text with font 3 gets font 7. A table that
// maps each number to itself changes nothing, and a number past the table's end stays. It must run
// once per load, since a second run would translate numbers already translated.
void tmincad::zeichensaetzeumordnen(const tzeichensatzzuordnung& zuordnung,
                                    const std::vector<tobjekt_mincad*>& gelesen)
{
    bool umgeordnet = false;
    for (qint32 s = 0; s < qint32(zuordnung.size()); ++s)
        umgeordnet = umgeordnet || zuordnung[size_t(s)] != s;
    if (umgeordnet)
        for (tobjekt_mincad* o : gelesen)
            if (o->art == tcollecart::cl_text_ && o->texte->chsetnr < zuordnung.size())
                o->texte->chsetnr = quint8(std::clamp(zuordnung[o->texte->chsetnr], 0, 25));
}

// Standard values ----------------------------------------------------------------------

void tmincad::savestandardwerte(TextFileWriter& f)
{
    // The block is one line with the pen count, five lines for each pen and six for the template
    // polygon. loadstandardwerte skips by this arithmetic (5 * count + 6), so a line added or
    // removed here must be matched there.
    f.writeLine(I(kMincadStifte));
    for (int i = 1; i <= kMincadStifte; ++i) {
        f.writeLine(E(aktrmag[size_t(i)]));
        f.writeLine(E(aktstrichellaenge[size_t(i)]));
        f.writeLine(I(aktmybits1[size_t(i)]));
        f.writeLine(I(aktartstrichel[size_t(i)]));
        const rstifttype_ext& s = stifte[size_t(i)];
        f.writeLine(I(s.r) + u' ' + I(s.g) + u' ' + I(s.b) + u' ' + E(s.penwidth));
    }
    const tpolygon_mincad& p = polygon_mincad;
    auto stift = [](const rstifttype_ext& s) { return I(s.r) + u' ' + I(s.g) + u' ' + I(s.b) + u' ' + E(s.penwidth); };
    f.writeLine(I(p.fuellfarbe.r) + u' ' + I(p.fuellfarbe.g) + u' ' + I(p.fuellfarbe.b));
    f.writeLine(stift(p.myschraffstift));
    f.writeLine(stift(p.myumrisstift));
    f.writeLine(I(p.rahmartst) + u' ' + E(p.rahmlstrich));
    f.writeLine(I(p.fuellen) + u' ' + I(p.schraffieren) + u' ' + I(p.mitumriss));
    // The value 4 has already gone into the file with the line above; only the template in memory
    // returns to 0. Saving therefore can change the editor's state.
    if (polygon_mincad.schraffieren == 4)
        polygon_mincad.schraffieren = 0;
    const tschraffstrichelung& h = p.schraffstrichelung;
    f.writeLine(I(h.artst) + u' ' + I(h.neig) + u' ' + E(h.lstrich) + u' ' + E(h.abstd) + u' ' + E(h.dabstd));
}

// Reads the block written by savestandardwerte. Without uebernehmen it only moves past it, which
// is how load uses it: a count of 4 skips 26 lines. With uebernehmen the pens go straight into the
// live arrays one after the other, so an error at a later pen leaves the earlier ones changed;
// standardwerteladen keeps copies for that case.
void tmincad::loadstandardwerte(TextFileReader& f, bool uebernehmen)
{
    qint32 p = 0;
    const QString kopf = f.readLine();
    // The count may exceed the editor's own number of pens, but the limit of 100 keeps a damaged
    // line from starting a very long read.
    if (!parseFileInt(kopf.trimmed(), p) || p < 0 || p > 100) {
        f.setError(QStringLiteral("Standardwerte fehlerhaft"));
        return;
    }
    if (!uebernehmen) {
        ueberspringezeilen(f, qint64(5) * p + 6);
        return;
    }
    for (int i = 1; i <= p; ++i) {
        double rmag = 0, strich = 0;
        qint32 bits = 0, art = 0;
        // The chain stops at the first value that cannot be read and leaves the remaining lines of
        // this pen unread. The position in the file is then no longer known, so the read has to
        // end with an error instead of going on to the next pen.
        const bool ok1 = parseFileReal(f.readLine().trimmed(), rmag) && parseFileReal(f.readLine().trimmed(), strich) &&
                         parseFileInt(f.readLine().trimmed(), bits) && parseFileInt(f.readLine().trimmed(), art);
        bool ok2 = true;
        const std::vector<double> w = altewerte(f.readLine(), 4, ok2);
        float srmag = 0, sstrich = 0, sbreite = 0;
        if (!ok1 || !ok2 || !realzusingle(rmag, srmag) || !realzusingle(strich, sstrich) ||
            !realzusingle(w[3], sbreite)) {
            f.setError(QStringLiteral("Standardwerte fehlerhaft"));
            return;
        }
        // Pens the editor does not have are still read and checked, so that the lines after them
        // stay in step.
        if (i > kMincadStifte)
            continue;
        aktrmag[size_t(i)] = srmag;
        aktstrichellaenge[size_t(i)] = sstrich;
        aktmybits1[size_t(i)] = bits;
        aktartstrichel[size_t(i)] = art;
        // The file line holds red, green, blue and width, while the structure begins with the
        // width; hence w[3] comes first.
        stifte[size_t(i)] = {sbreite, altefarbe(w[0]), altefarbe(w[1]), altefarbe(w[2]), 0};
    }
    // The template polygon's lines are read but not applied (its values
    // are those of the property dialogs).
    ueberspringezeilen(f, 6);
}

// Drawing block -------------------------------------------------------------------------

std::vector<const tobjekt_mincad*> tmincad::zuschreibendeobjekte(bool nurzeichenebene) const
{
    // The objects are collected before anything is written because their number goes into the file
    // ahead of them.
    std::vector<const tobjekt_mincad*> v;
    // A selection narrows the output only in move mode and only when the whole drawing is asked
    // for; saving the drawing layer ignores it. sichern tests the same condition to know whether
    // the whole drawing was written, so the two must stay alike.
    const bool nurauswahl = !nurzeichenebene && artcad == MCtartcad::MCbewegen_ && es_ist_was_selektiert;
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        const tobjekt_mincad* o = CObjektliste.get(i);
        // Deleted objects remain in the list with their mark set, so they have to be left out
        // here. A font entry is left out because objekteschreiben writes the font list itself.
        if (o->geloescht || o->art == tcollecart::cl_nichts_ || o->art == tcollecart::cl_fonts_)
            continue;
        // A picture is written only if it has a file name.
        if (o->art == tcollecart::cl_bitmap_ && (!o->bittmapp || o->bittmapp->getdateiname().isEmpty()))
            continue;
        if (nurzeichenebene && o->ebene != aktu_zeichenebene)
            continue;
        if (nurauswahl && o->janein != 1)
            continue;
        v.push_back(o);
    }
    return v;
}

// Writes the object list in the form load reads: the number of blocks, the font list as the first
// block, then the objects.
void tmincad::objekteschreiben(TextFileWriter& f, const std::vector<const tobjekt_mincad*>& objekte)
{
    // The font list counts as a block of its own, so 3 objects give the number 4. Without the
    // extra one, load would stop before the last object.
    f.writeLine(I(qint64(objekte.size()) + 1));
    f.writeLine(QStringLiteral("6"));
    // objektlesen takes this number as the length of the font block and uses it to find the next
    // header line.
    f.writeLine(I(zeichensatzlistenzeilen()));
    schreibezeichensatzliste(f);
    for (const tobjekt_mincad* o : objekte)
        o->mywrite(f);
}

// Writes a complete drawing block: identifier line, standard values, objects. For the whole
// drawing the identifier line also carries the layer names; for the drawing layer alone it does
// not, and the result equals that of aktebenesave.
void tmincad::save(TextFileWriter& f, bool nurzeichenebene)
{
    QString kopf = kMincadKennung5;
    if (!nurzeichenebene) {
        kopf += u'\t';
        for (int n = 1; n <= kMincadEbenen; ++n) {
            QString name = ebenennamen[size_t(n)];
            // load splits this line at the tabs and takes field n as the name of layer n. A tab
            // inside a name would shift all the names behind it.
            name.remove(u'\t');
            kopf += name + u'\t';
        }
    }
    f.writeLine(kopf);
    savestandardwerte(f);
    objekteschreiben(f, zuschreibendeobjekte(nurzeichenebene));
}

// The header has no layer names here, so load finds a single field and keeps the names the editor
// has.
void tmincad::aktebenesave(TextFileWriter& f)
{
    f.writeLine(kMincadKennung5);
    savestandardwerte(f);
    objekteschreiben(f, zuschreibendeobjekte(true));
}

// Refuses the file. An error the reader already holds is kept, as it names the first cause; the
// text for the user is set in either case.
void tmincad::ungeeignet(TextFileReader& f)
{
    if (!f.hasError())
        f.setError(QStringLiteral("Datei ungeeignet"));
    meldung = QStringLiteral("Datei ungeeignet !|");
}

// Reads the one block that follows a header line. An object is appended to CObjektliste and noted
// in gelesen, a font list only fills zuordnung, and a kind outside 1..8 is skipped by its line
// count. False ends the read loop in load; true can also mean that nothing was added.
bool tmincad::objektlesen(TextFileReader& f, qint32 art, qint32 ebene, bool aufzeichenebene, double dx,
                          tzeichensatzzuordnung& zuordnung, std::vector<tobjekt_mincad*>& gelesen)
{
    if (art == qint32(tcollecart::cl_fonts_)) {
        qint32 m = 0;
        if (!parseFileInt(f.readLine().trimmed(), m)) {
            f.setError(QStringLiteral("Zeichensatzliste fehlerhaft"));
            return false;
        }
        qint32 zeilen = 0;
        if (!lieszeichensatzliste(f, f.fileName(), zuordnung, zeilen))
            return false;
        // m is the length of the font block and zeilen the part the list has used. With m = 10 and
        // zeilen = 7 three lines are skipped; with m = 7 nothing remains, and the second test
        // makes that a success whatever the skip returns.
        return ueberspringezeilen(f, qint64(m) - zeilen) || m <= zeilen;
    }
    // A block of another kind starts with its number of lines, so it can be passed over without
    // knowing its contents.
    if (art > 8 || art < 1) {
        qint32 c = 0;
        if (!parseFileInt(f.readLine().trimmed(), c) || c < 0) {
            f.setError(QStringLiteral("Objektblock fehlerhaft"));
            return false;
        }
        return ueberspringezeilen(f, c) || c == 0;
    }
    // Appended from the editor's templates as the editor's own objects are,
    // then read over.
    qint32 i = 0;
    switch (tcollecart(art)) {
    case tcollecart::cl_linie_:
        i = CObjektliste.addline(linie_mincad);
        break;
    case tcollecart::cl_text_:
        i = CObjektliste.addtext(texte_mincad);
        break;
    case tcollecart::cl_bitmap_:
        i = neuesbild();
        break;
    case tcollecart::cl_poly_:
        i = CObjektliste.addpolygon(polygon_mincad);
        break;
    case tcollecart::cl_bezier_:
        i = CObjektliste.addbezier(bezier_mincad);
        break;
    case tcollecart::cl_tabelle_:
        i = CObjektliste.addtabelle();
        break;
    case tcollecart::cl_diagramm_:
        i = CObjektliste.adddiagramm();
        break;
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return true;
    }
    tobjekt_mincad* o = CObjektliste.get(i);
    if (!o->myread(f)) {
        // The entry was appended before its data were read, so it has to go again. As long as the
        // reader has no error, load continues with the next block.
        CObjektliste.deleteindex(i);
        return !f.hasError(); // an object that cannot be had is left out
    }
    // Editor versions up to 1 put everything on layer 1. Otherwise the drawing layer wins if it
    // was asked for, and then the layer from the header line; one outside 1..kMincadEbenen becomes
    // 1.
    if (mincadversion <= 1)
        o->ebene = 1;
    else if (aufzeichenebene)
        o->ebene = aktu_zeichenebene;
    else
        o->ebene = (ebene >= 1 && ebene <= kMincadEbenen) ? ebene : 1;
    if (dx != 0)
        o->add_dx_dy(dx, 0);
    gelesen.push_back(o);
    return true;
}

// Loads a drawing block. New objects are appended behind the present ones, and only when all have
// been read are the old ones removed: none with hinzu, those of the drawing layer with
// ersetzeebene, otherwise all. On failure the appended objects are taken out again, meldung holds
// the text for the user and the result is false.
bool tmincad::load(TextFileReader& f, bool hinzu, bool mitbild, bool aufzeichenebene, bool ersetzeebene,
                   bool ebenennamenladen, bool ebenennamenbeihinzu)
{
    // This state belongs to an operation on the present objects. It is dropped before the header
    // is checked, so also when the file is then refused.
    bildverschoben = false;
    bininsenkrechte = 0;
    KNobjektnr = -1;
    lbuttonunten = false;
    meldung.clear();

    QString kopf = f.readLine();
    if (f.hasError()) {
        ungeeignet(f);
        return false;
    }
    // Finds the version by the identifier anywhere in the line; 0 means none was found. The test
    // for ".5" has to come before the loop, which would take such a line for version 4.
    auto versionvon = [](const QString& z) {
        if (z.contains(QStringLiteral("MINCAD0005")))
            return 5;
        if (z.contains(QStringLiteral("MINCAD0004")) && z.contains(QStringLiteral(".5")))
            return 5;
        for (int v = 1; v <= 4; ++v)
            if (z.contains(QStringLiteral("MINCAD000%1").arg(v)))
                return v;
        return 0;
    };
    if (versionvon(kopf) == 0) {
        ungeeignet(f);
        return false;
    }
    // Only a line that begins with the current identifier has the block form. A version 5
    // identifier further along the line still means the old form, which altesladen reads as
    // version 5.
    const bool neueform = kopf.startsWith(kMincadKennung5);
    // With kommeausladen, set by dateiladen, an old file has its real header in the second line,
    // and the version is taken from there. If that line has no identifier the version is 0, which
    // altesladen handles although the check above has refused a 0 from the first line.
    if (!neueform && kommeausladen)
        kopf = f.readLine();
    const int version = neueform ? 5 : versionvon(kopf);
    // The old form knows no layers, so it cannot replace a single one.
    if (!neueform && ersetzeebene) {
        ungeeignet(f);
        return false;
    }

    // The objects read so far stay apart until the whole block is read: a
    // damaged block leaves the drawing as it was.
    const qint32 vorher = CObjektliste.count();
    std::vector<tobjekt_mincad*> gelesen;
    bool ok = true;
    // The names are gathered in a copy and taken over only after the whole file has been read.
    std::array<QString, kMincadEbenen + 1> namen = ebenennamen;
    if (neueform) {
        const QStringList felder = kopf.split(u'\t');
        if (felder.size() > 1 && mincadversion >= 3 && ebenennamenladen && (!hinzu || ebenennamenbeihinzu))
            for (int n = 1; n <= kMincadEbenen; ++n)
                namen[size_t(n)] = felder.value(n).trimmed();
        // The standard values inside a drawing are only passed over; the editor's pens stay as
        // they are.
        loadstandardwerte(f, false);
        qint32 n = 0;
        if (!f.hasError() && !parseFileInt(f.readLine().trimmed(), n))
            f.setError(QStringLiteral("Objektzahl fehlerhaft"));
        // The special count marks a list whose length was not known when it was written. It ends
        // at a line of kind 0 instead.
        const bool offen = n == kMincadOffeneListe;
        tzeichensatzzuordnung zuordnung;
        // Starts as the identity, so that a file without a font list keeps the numbers of its
        // texts.
        for (qint32 s = 0; s < qint32(zuordnung.size()); ++s)
            zuordnung[size_t(s)] = s;
        // i counts blocks, not objects: the font list and skipped kinds are included, matching the
        // number objekteschreiben writes.
        for (qint32 i = 0; !f.hasError() && (offen || i < n); ++i) {
            // An open list ends at its kind-0 line: a file that ends before
            // it has been cut off.
            if (offen && f.atEnd()) {
                f.setError(QStringLiteral("Dateiende vor dem Ende der Objektliste"));
                break;
            }
            qint32 art = 0, ebene = 1;
            QByteArrayView kz;
            f.readRawView(kz);
            if (f.hasError())
                break;
            if (!lieskopfzeilebytes(kz, art, ebene)) {
                f.setError(QStringLiteral("Kopfzeile fehlerhaft: ") + f.decode(kz));
                break;
            }
            // In a counted list kind 0 does not end anything; objektlesen then skips it like other
            // unknown kinds.
            if (art == 0 && offen)
                break;
            if (!objektlesen(f, art, ebene, aufzeichenebene, 0, zuordnung, gelesen))
                break;
            if (offen && art != qint32(tcollecart::cl_fonts_))
                f.readLine(); // the layer line of a captured object
        }
        zeichensaetzeumordnen(zuordnung, gelesen);
        ok = !f.hasError();
    } else {
        // Objects of the old form are not entered in gelesen; they carry no font numbers that
        // would need translating.
        ok = altesladen(f, version, kopf, mitbild);
    }

    if (!ok) {
        // Back to the drawing as it was.
        while (CObjektliste.count() > vorher)
            CObjektliste.deleteindex(CObjektliste.count() - 1);
        // A text set by ungeeignet stays; for errors noticed only by the reader the message is
        // built from the reader's own.
        if (meldung.isEmpty())
            meldung = QStringLiteral("Datei ungeeignet !|") + f.errorMessage() + u'|';
        return false;
    }

    // The objects read follow the kept ones; without adding those go.
    if (!hinzu) {
        // Only entries below vorher are looked at, because the new objects may lie on the same
        // layer. They are marked deleted through the undo list, with a flag that is false for the
        // first and true for those that follow.
        if (ersetzeebene) {
            bool erster = true;
            for (qint32 i = 0; i < vorher; ++i) {
                tobjekt_mincad* o = CObjektliste.get(i);
                if (o->geloescht || o->ebene != aktu_zeichenebene)
                    continue;
                CUndoliste.addgeloescht(!erster, i, CObjektliste, CRedoliste);
                erster = false;
            }
        } else {
            // Here the old objects are really removed, from the end so that the indices still to
            // come stay valid. The new ones then begin at index 0.
            for (qint32 i = vorher - 1; i >= 0; --i)
                CObjektliste.deleteindex(i);
        }
    }
    ebenennamen = namen;
    // Whole loads clear undo and redo, since entries in the list may have been removed and indices
    // moved. Replacing a layer leaves the undo list alone, so the objects marked deleted above can
    // be brought back.
    if (!ersetzeebene) {
        undoredoclearen();
        objektesave = true;
    } else {
        objektesave = false;
    }
    farbpolynr = -1;
    beitrimmendialogzeigen = 5;
    if (fbinaktiv) {
        werkzeugbefehl(101);
        ebenentextzeigen();
    }
    return true;
}

// Reads the old form: the header starts with the number of texts, each text has a line of values
// and a line with its string, then come the number of lines and one line of values for each. From
// version 2 a pen colour follows, from version 4 also pen widths, and then a picture. On false the
// objects added so far remain in the list and load removes them.
bool tmincad::altesladen(TextFileReader& f, int version, const QString& kopf, bool mitbild)
{
    const qint32 erster = CObjektliste.count(); // the first object read by this call
    bool ok = true;
    qint32 t = 0;
    // The count is the first word of the header: "12 MINCAD0003" stands for 12 texts in version 3.
    parseFileInt(kopf.trimmed().section(u' ', 0, 0), t);
    if (t < 0 || t > 100000) {
        ungeeignet(f);
        return false;
    }
    // Version 0 stores no colours, so its texts and lines take that of the current pen.
    const rstifttype_ext stift = stifte[size_t(std::clamp(aktstift, 1, kMincadStifte))];
    for (qint32 i = 0; i < t && ok; ++i) {
        const int n = version == 0 ? 6 : (version <= 3 ? 9 : 8);
        const std::vector<double> w = altewerte(f.readLine(), n, ok);
        ttexte_mincad tx = texte_mincad;
        tx.x1 = w[0];
        tx.y1 = w[1];
        tx.mytbits1 = qint32(w[2]);
        // Up to version 3 the value at index 3 is not used and the size stands at 4. Version 2
        // thus has size, angle and colour at 4, 5 and 6 to 8, version 4 at 3, 4 and 5 to 7.
        const size_t g = version >= 4 ? 3 : 4;
        tx.gross = float(w[g]);
        tx.wink = float(w[g + 1]);
        // In version 0 the angle only says whether the text is turned: anything but 0 means 90
        // degrees.
        if (version == 0 && tx.wink != 0)
            tx.wink = 90;
        if (version == 0) {
            tx.ro = stift.r;
            tx.gr = stift.g;
            tx.bl = stift.b;
        } else {
            tx.ro = altefarbe(w[g + 2]);
            tx.gr = altefarbe(w[g + 3]);
            tx.bl = altefarbe(w[g + 4]);
        }
        tx.chsetnr = 1;
        tx.s_s_t = f.readLine();
        CObjektliste.addtext(tx);
    }
    qint32 l = 0;
    if (ok && !parseFileInt(f.readLine().trimmed(), l))
        ok = false;
    if (l < 0 || l > 1000000)
        ok = false;
    for (qint32 i = 0; i < l && ok; ++i) {
        // The values per line grow with the version: 0 to 3 are the end points, 4 the pen number
        // (from version 4 the width), 5 to 7 the colour from version 1, 8 the kind from version 3,
        // and 9 to 12 the dash values in version 5 only.
        const int n = version == 0 ? 5 : (version <= 2 ? 8 : (version == 3 ? 9 : (version == 4 ? 9 : 13)));
        const std::vector<double> w = altewerte(f.readLine(), n, ok);
        tlinie_mincad li = altelinie();
        li.x1 = w[0];
        li.y1 = w[1];
        li.x2 = w[2];
        li.y2 = w[3];
        li.myrgb = {stift.r, stift.g, stift.b};
        if (version <= 3) {
            li.penw = altestiftbreite(int(w[4]));
            if (version >= 1)
                li.myrgb = {altefarbe(w[5]), altefarbe(w[6]), altefarbe(w[7])};
            if (version == 3)
                li.tuep = qint32(w[8]);
        } else {
            li.penw = float(w[4]);
            li.myrgb = {altefarbe(w[5]), altefarbe(w[6]), altefarbe(w[7])};
            li.tuep = qint32(w[8]);
            if (version == 5) {
                li.strichellaenge = float(w[9]);
                li.artstrichel = qint32(w[10]);
                li.mybits1 = qint32(w[11]);
                li.rmag = float(w[12]);
            }
        }
        // An unknown kind becomes 0 instead of refusing the file.
        if (li.tuep < 0 || li.tuep > 4)
            li.tuep = 0;
        CObjektliste.addline(li);
    }
    if (!ok) {
        ungeeignet(f);
        return false;
    }
    if (version <= 1) {
        for (qint32 i = CObjektliste.count() - 1; i >= 0; --i)
            if (CObjektliste.get(i)->art == tcollecart::cl_bitmap_)
                CObjektliste.deleteindex(i);
    } else {
        const std::vector<double> c = altewerte(f.readLine(), 3, ok);
        // The file has one colour for all pens. The widths, by contrast, are given per pen, with
        // value 0 belonging to pen 1.
        for (int i = 1; i <= kMincadStifte; ++i) {
            stifte[size_t(i)].r = altefarbe(c[0]);
            stifte[size_t(i)].g = altefarbe(c[1]);
            stifte[size_t(i)].b = altefarbe(c[2]);
        }
        if (version >= 4) {
            const std::vector<double> b = altewerte(f.readLine(), 3, ok);
            for (int i = 1; i <= kMincadStifte; ++i)
                stifte[size_t(i)].penwidth = float(b[size_t(i - 1)]);
        }
        // The picture block is read with mitbild false as well, and a failure there refuses the
        // whole file.
        if (!ok || !cladebittmap->load(f, mitbild, 0)) {
            ungeeignet(f);
            return false;
        }
        if (mitbild && cladebittmap->geladen())
            neuesbild(cladebittmap.get());
    }
    if (version <= 4) {
        // Filled shapes and wide lines go behind the other objects read,
        // each in turn. The objects kept from before stay where they are
        // (and are removed afterwards when the file replaces them).
        for (qint32 i = erster; i < CObjektliste.count(); ++i) {
            const tobjekt_mincad* o = CObjektliste.get(i);
            // altestiftbreite gives 0.5 at most, so up to version 3 only the filled kinds can
            // match; the width test matters for version 4.
            if (o->art == tcollecart::cl_linie_ &&
                (o->linie->tuep == tuep_rechteckgefuellt || o->linie->tuep == tuep_kreisgefuellt || o->linie->penw > 2))
                CObjektliste.swapnachhinten(i, erster);
        }
    }
    return true;
}

// Extra block ---------------------------------------------------------------------------

void tmincad::savenochwas(TextFileWriter& f, bool zuerst, bool ohnesetzen)
{
    // This has to come before the masks are written. With ohnesetzen they go out as they stand.
    if (!ohnesetzen)
        setmitmincadzuerstzuletzt(zuerst);
    f.writeLine(I(mincad_zuzerst_zuletzt_bits));
    f.writeLine(I(mincad_ebenen_darstellen_bits));
    // loadnochwas skips exactly kMincadReserve lines after the two masks, so the block must keep
    // this length.
    for (int i = 0; i < kMincadReserve; ++i)
        f.writeLine(QStringLiteral("-1"));
}

// Reads the block to its end even with ueberspringen, so that whatever follows in the file is
// found at the right place. The masks are taken over only if both could be read.
void tmincad::loadnochwas(TextFileReader& f, bool ueberspringen)
{
    qint32 zuletzt = 0, darstellen = 0;
    const bool ok = parseFileInt(f.readLine().trimmed(), zuletzt) && parseFileInt(f.readLine().trimmed(), darstellen);
    if (!ok && !f.hasError())
        f.setError(QStringLiteral("Ebenenmasken fehlerhaft"));
    ueberspringezeilen(f, kMincadReserve);
    if (ueberspringen || !ok)
        return;
    mincad_zuzerst_zuletzt_bits = zuletzt;
    // A mask of 0 would show no layer at all; then the present one stays.
    if (darstellen > 0)
        mincad_ebenen_darstellen_bits = darstellen;
    // Without the choice of layers all of them are shown: one bit for each, so 4 layers would give
    // (1 << 4) - 1 = 15.
    if (!mincadebenendarstellen)
        mincad_ebenen_darstellen_bits = (1 << kMincadEbenen) - 1;
}

// Commands -------------------------------------------------------------------------------

void tmincad::sichern()
{
    // The dialog works on copies, so cancelling leaves the remembered path and name unchanged.
    QString muster = datpfad, name = datname;
    if (!dateispeicherndialog(muster, name))
        return;
    datpfad = muster;
    datname = name;
    TextFileWriter f;
    if (!oeffnetextschreiben(f, name)) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei|") + name + QStringLiteral("|kann nicht erzeugt werden !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return;
    }
    // Saving a selection writes only part of the drawing, which therefore must not count as saved
    // afterwards.
    const bool ganz = !(artcad == MCtartcad::MCbewegen_ && es_ist_was_selektiert);
    save(f, false);
    if (!f.commit()) {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Fehler beim Schreiben von|") + name + QStringLiteral(" !|") + f.errorString() + u'|',
                          QStringLiteral("OK      |"), 0, 1);
        return;
    }
    if (ganz)
        alsgesichertmarkieren();
}

// Asks how to load and returns false on cancel. Apart from hinzu the answers are left in
// aktu_ladeneebene, datenaufzeichenebeneladen and ebenenbezeichnungladen, where dateiladen picks
// them up; it therefore has to run first. Yes and no are held as 5 and 6.
bool tmincad::ladendialog(bool fuerebene, bool& hinzu)
{
    hinzu = false;
    if (mincadversion <= 1) {
        datenaufzeichenebeneladen = 5;
        if (CObjektliste.count() == 0)
            return true;
        const int r = meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Wie laden ?|"),
                                  QStringLiteral("neu    |hinzu  |Abbruch|"), 0, 1);
        hinzu = r == 2;
        return r == 1 || r == 2;
    }
    // The title block's form: layers by number, no layer names, "Neu laden"
    // the default also for a layer, and the buttons 36 below the last row.
    const bool nummern = ladendialognachnummern();
    const auto ebenenname = [&](int n) {
        return mincadversion >= 3 && !nummern ? ebenennamen[size_t(std::clamp(n, 1, kMincadEbenen))] : I(n);
    };
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Bestätigen"));
    int ebene = 0, pair1 = 0, pair2 = 0, namen = 0, y = 92;
    if (fuerebene) {
        QString eintraege;
        if (nummern) {
            d.add(0, 0, QStringLiteral("Wie laden ?"), 1);
            d.add(0, 28, QStringLiteral("Auf welche Zeichenebene laden"), 1);
            for (int n = 1; n <= kMincadEbenen; ++n)
                eintraege += QStringLiteral("Ebene ") + QString::number(n).rightJustified(2) + u'|';
        } else {
            d.add(0, 0, QStringLiteral("Auf welche Ebene laden ?"), 1);
            for (int n = 1; n <= kMincadEbenen; ++n) {
                // Objects marked deleted are still in the list and must not appear in the number
                // shown.
                qint32 anzahl = 0;
                for (qint32 i = 0; i < CObjektliste.count(); ++i)
                    anzahl += !CObjektliste.get(i)->geloescht && CObjektliste.get(i)->ebene == n;
                eintraege += (mincadversion >= 3 ? ebenennamen[size_t(n)] : QStringLiteral("Ebene %1").arg(n, 2)) +
                             QStringLiteral("  (") + I(anzahl) + QStringLiteral(" Objekte)|");
            }
        }
        ebene = d.addcombo(0, nummern ? 56 : 28, eintraege, 300, 200, std::clamp(aktu_ladeneebene, 1, kMincadEbenen),
                           1);
    } else {
        d.add(0, 0, QStringLiteral("Wie laden ?"), 1);
        // The two choices are opposites, one starting at 5 when the other starts at 6, so only
        // pair1 is read back after the dialog.
        pair1 = d.add(0, 28, QStringLiteral("Auf Zeichenebene") + QStringLiteral(" (") + ebenenname(aktu_zeichenebene) + u')',
                      datenaufzeichenebeneladen == 5 ? 5 : 6);
        pair2 = d.add(220, 28, QStringLiteral("Ebenen übernehmen"), datenaufzeichenebeneladen == 5 ? 6 : 5);
        d.nureiner(1, 1, pair1, pair2);
        if (mincadversion >= 3 && !nummern)
            namen = d.add(0, 56, QStringLiteral("Ebenenbezeichnung auch laden, wenn vorhanden"),
                          ebenenbezeichnungladen == 5 ? 5 : 6);
        else if (nummern)
            y = 64;
    }
    int erster = 0, abbruch = 0;
    if (CObjektliste.count() == 0) {
        erster = d.add(0, y, QStringLiteral("&OK       "), 8);
        abbruch = d.add(150, y, QStringLiteral("&Abbruch  "), 7);
    } else {
        // For a single layer "Hinzu laden" is the default, for the whole drawing "Neu laden".
        const bool neustandard = !fuerebene || nummern;
        erster = d.add(0, y, QStringLiteral("Neu laden  "), neustandard ? 8 : 9);
        d.add(150, y, QStringLiteral("Hinzu laden"), neustandard ? 9 : 8);
        abbruch = d.add(300, y, QStringLiteral("Abbruch     "), 7);
    }
    const int r = d.doit();
    if (r <= 0 || r == abbruch)
        return false;
    // With an empty drawing erster is the OK button, so hinzu stays false there too.
    hinzu = r != erster;
    if (fuerebene)
        aktu_ladeneebene = std::clamp(d.getcombo(ebene), 1, kMincadEbenen);
    else {
        datenaufzeichenebeneladen = d.getbool56(pair1);
        if (namen)
            ebenenbezeichnungladen = d.getbool56(namen);
    }
    return true;
}

// Lets the user choose a file and loads it with the answers left by ladendialog. False means
// cancelled or not readable. True means that load was run, even if it refused the file; the
// message has then already been shown.
bool tmincad::dateiladen(bool hinzu, bool fuerebene)
{
    QString muster = datpfad, name = datname;
    if (!dateioeffnendialog(muster, name))
        return false;
    datpfad = muster;
    datname = name;
    TextFileReader f;
    if (!oeffnetextlesen(f, name, 1)) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei|") + name + QStringLiteral("|kann nicht gelesen werden !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    kommeausladen = true;
    const qint32 alteebene = aktu_zeichenebene;
    // Read before the load because the setting goes back to 6 below: taking over the names applies
    // to one load only.
    const bool namen = ebenenbezeichnungladen == 5 && mincadversion >= 3;
    bool ok;
    if (fuerebene) {
        // load places and replaces objects on aktu_zeichenebene, so the chosen target layer stands
        // in for it during the call and the user's own is restored afterwards.
        aktu_zeichenebene = aktu_ladeneebene;
        ok = load(f, hinzu, true, true, true, namen, true);
    } else {
        ok = load(f, hinzu, true, datenaufzeichenebeneladen == 5, false, namen, true);
    }
    ebenenbezeichnungladen = 6;
    aktu_zeichenebene = alteebene;
    kommeausladen = false;
    if (!ok)
        meldungsboxmitton(QStringLiteral("Fehler"), meldung, QStringLiteral("OK      |"), 0, 1);
    neuzeichnen();
    return true;
}

bool tmincad::laden(bool, bool fuerebene)
{
    // The question appears only if there are unsaved data, and anything but the first button stops
    // before the load dialog.
    if (!gesichert() && meldungsbox(QStringLiteral("Hinweis"), QStringLiteral("Aktuelle Daten noch nicht gesichert !|"),
                                    QStringLiteral("  OK  | Abbruch |"), 0, 1) != 1)
        return false;
    bool hinzu = false;
    if (!ladendialog(fuerebene, hinzu))
        return false;
    return dateiladen(hinzu, fuerebene);
}

void tmincad::dxfladen()
{
    bool hinzu = false;
    if (CObjektliste.count() > 0) {
        const int r = meldungsbox(QStringLiteral("DXF-Import"), QStringLiteral("Wie laden ?|"),
                                  QStringLiteral("neu    |hinzu  |Abbruch|"), 0, 1);
        if (r != 1 && r != 2)
            return;
        hinzu = r == 2;
    }
    // The import is reached through three hooks that may be unset; calling one without this check
    // would fail.
    if (!mincaddxfladen || !mincaddxfeinstellen || !mincaddxfdateiwaehlen) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Der DXF-Import ist nicht verfügbar !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return;
    }
    // The import's settings first, then the file; cancelling either leaves
    // the drawing as it was.
    if (!mincaddxfeinstellen())
        return;
    QString name;
    if (!mincaddxfdateiwaehlen(name))
        return;
    if (!hinzu && CObjektliste.count() > 0) {
        // Editor versions up to 1 clear the drawing outright. Later ones mark the objects deleted
        // through the undo list, in the same way as load does when it replaces a layer.
        if (mincadversion <= 1) {
            nullsetzen();
        } else {
            bool erster = true;
            for (qint32 i = 0; i < CObjektliste.count(); ++i) {
                if (CObjektliste.get(i)->geloescht)
                    continue;
                CUndoliste.addgeloescht(!erster, i, CObjektliste, CRedoliste);
                erster = false;
            }
        }
    }
    binpolygongeschlossen = false;
    // These indices may point to objects that have just been removed, so none may survive into the
    // import.
    farbpolynr = KNobjektnr = MoveSelKn = MoveSelKn_Move = AktBeziernr = -1;
    // The flag is set only while the import runs and has to be cleared on failure as well.
    binindxfdia = true;
    const bool ok = mincaddxfladen(*this, name);
    binindxfdia = false;
    if (ok)
        objektesave = false;
    neuzeichnen();
}

// The two files -------------------------------------------------------------------------

bool tmincad::standardwerteladen(bool leise)
{
    // With leise the remembered file is read without a dialog or messages, and a missing one is
    // simply passed over.
    QString name = stdname;
    if (leise) {
        if (!dateivorhanden(name))
            return false;
    } else {
        QString muster = stdpfad;
        if (!dateioeffnendialog(muster, name))
            return false;
        stdname = name;
    }
    TextFileReader f;
    if (!oeffnetextlesen(f, name, 1))
        return false;
    // The spelling is part of the file format and must equal the line written by
    // standardwertesichern; correcting it in one place would make existing files unreadable.
    if (f.readLine() != QStringLiteral("MiniCad Standatderte 01")) {
        if (!leise)
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"), QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    // Read into a copy first: a damaged file changes nothing.
    const auto stiftealt = stifte;
    const auto rmag = aktrmag, strich = aktstrichellaenge;
    const auto bits = aktmybits1, art = aktartstrichel;
    loadstandardwerte(f, true);
    // An error at pen 3 comes after pens 1 and 2 have been stored, so all five arrays go back
    // together.
    if (f.hasError()) {
        stifte = stiftealt;
        aktrmag = rmag;
        aktstrichellaenge = strich;
        aktmybits1 = bits;
        aktartstrichel = art;
        if (!leise)
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"), QStringLiteral("OK      |"), 0, 1);
    }
    return false;
}

bool tmincad::standardwertesichern()
{
    QString muster = stdpfad, name = stdname;
    if (!dateispeicherndialog(muster, name))
        return false;
    stdname = name;
    TextFileWriter f;
    if (!oeffnetextschreiben(f, name))
        return false;
    f.writeLine(QStringLiteral("MiniCad Standatderte 01"));
    // This includes the lines of the template polygon, although loadstandardwerte passes over them
    // when reading.
    savestandardwerte(f);
    if (!f.commit())
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben von|") + name + QStringLiteral(" !|"),
                          QStringLiteral("OK      |"), 0, 1);
    return false;
}

bool tmincad::einstellungenladen(bool leise)
{
    QString name = einstname;
    if (leise) {
        if (!dateivorhanden(name))
            return false;
    } else {
        QString muster = einstpfad;
        if (!dateioeffnendialog(muster, name))
            return false;
        einstname = name;
    }
    TextFileReader f;
    if (!oeffnetextlesen(f, name, 1))
        return false;
    if (f.readLine() != QStringLiteral("MiniCad Einstellungen 02")) {
        if (!leise)
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"), QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    // All eight lines are read and converted before the first setting is changed, so a damaged
    // file alters none of them.
    QStringList z;
    for (int i = 2; i <= 9; ++i)
        z << f.readLine();
    qint32 w[9] = {};
    bool ok = !f.hasError();
    // The second line holds the coordinate setting and, after a tab, the number of columns. The
    // latter may be missing; the editor then keeps its own.
    const QStringList zeile2 = z.value(0).split(u'\t');
    ok = ok && parseFileInt(zeile2.value(0).trimmed(), w[0]);
    qint32 sp = spalten;
    const bool mitspalten = zeile2.size() > 1 && parseFileInt(zeile2.value(1).trimmed(), sp);
    for (int i = 1; i < 8 && ok; ++i)
        ok = parseFileInt(z.value(i).trimmed(), w[i]);
    if (!ok) {
        if (!leise)
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"), QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    // Values beyond their sense keep the editor's own.
    mitzusatzkoordangabe = std::clamp(w[0], 0, 31);
    if (mitspalten && sp >= 1 && sp <= kMincadMaxSpalten)
        spalten = sp;
    anzkoordstellen = std::clamp(w[1], 0, 10);
    anzwinkstellen = std::clamp(w[2], 0, 10);
    // Switches are stored as 5 for yes and 6 for no; with another value the present setting stays.
    auto ja = [](qint32 v, qint32 alt) { return v == 5 || v == 6 ? v : alt; };
    einfuegenundverschieben = ja(w[3], einfuegenundverschieben);
    bildimmerneuaufbauen = ja(w[4], bildimmerneuaufbauen);
    grafikdateiensuchen = ja(w[5], grafikdateiensuchen);
    // This one is a plain bool, so everything except 5 means no.
    ebenengekoppelt = w[6] == 5;
    // With coupled layers the selection layer has to equal the drawing layer, so it is brought
    // into line at once.
    if (ebenengekoppelt)
        aktu_auswahlebene = aktu_zeichenebene;
    ohneshifttaste = ja(w[7], ohneshifttaste);
    ebenentextzeigen();
    // The switch buttons show the values just read, whatever they showed before.
    if (fenster)
        fenster->zustandzeigen();
    return false;
}

bool tmincad::einstellungensichern()
{
    QString muster = einstpfad, name = einstname;
    if (!dateispeicherndialog(muster, name))
        return false;
    einstname = name;
    TextFileWriter f;
    if (!oeffnetextschreiben(f, name))
        return false;
    // The order of the lines from here on is the order of w[0] to w[7] in einstellungenladen; a
    // new setting has to be added in both places.
    f.writeLine(QStringLiteral("MiniCad Einstellungen 02"));
    f.writeLine(I(mitzusatzkoordangabe) + u'\t' + I(spalten) + u'\t');
    f.writeLine(I(anzkoordstellen));
    f.writeLine(I(anzwinkstellen));
    f.writeLine(I(einfuegenundverschieben));
    f.writeLine(I(bildimmerneuaufbauen));
    f.writeLine(I(grafikdateiensuchen));
    f.writeLine(I(ebenengekoppelt ? 5 : 6));
    f.writeLine(I(ohneshifttaste));
    if (!f.commit())
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben von|") + name + QStringLiteral(" !|"),
                          QStringLiteral("OK      |"), 0, 1);
    return false;
}
