// The files the legends and the zones load in their dialogs: the probing
// legend's class values (.vrd_lrs), the text legend (.txtl_vrd), the soil-type
// legend (.boa), the CPT colour legend (.vrd_cpt), the soil chart's polygon
// files (all polygons, one polygon, the density polygon) and the zone sets
// (.vrd_homo). Each reader gets every input; what one reads is written,
// read again and must write the same lines.
//
// QUOR_FUZZ_SAAT=<folder> makes the replay write each reader's file as the
// program writes it into that folder (the seeds in tests/fuzz/seeds).
#include "fuzz.h"

#include "base/dateien.h"
#include "legends/bodenindex.h"
#include "legends/bodenlegende.h"
#include "legends/cptlegende.h"
#include "legends/lrslegende.h"
#include "legends/textlegende.h"
#include "platform/encoding.h"
#include "sheet/homogenber.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace
{

/// A line reader over lines.
Zeilenleser ueber(const QStringList& zeilen)
{
    auto pos = std::make_shared<qsizetype>(0);
    return [zeilen, pos](QString& s) {
        if (*pos >= zeilen.size())
            return false;
        s = zeilen[(*pos)++];
        return true;
    };
}

/// Aborts: what a reader took and its writer wrote does not read back.
[[noreturn]] void liestnichtzurueck(const char* was)
{
    std::fprintf(stderr, "%s: the written file does not read back\n", was);
    std::abort();
}

/// Aborts unless writing what was read, reading that again and writing
/// once more gives the same lines.
void gleich(const QStringList& a, const QStringList& b, const char* was)
{
    if (a != b) {
        std::fprintf(stderr, "%s: what was read writes differently the second time\n", was);
        std::abort();
    }
}

/// Lines 2.. of a file whose first line is `kennung`; false without it.
bool nachkennung(const QStringList& zeilen, const QString& kennung, QStringList& rest)
{
    if (zeilen.isEmpty() || zeilen.first() != kennung)
        return false;
    rest = zeilen.mid(1);
    return true;
}

QStringList zeilenvon(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList z = t.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// A new soil chart index. (Copies of one: a new one reads its files from
/// the working folder.)
const tbodenindex& neuerindex()
{
    static const tbodenindex neu;
    return neu;
}

void legenden(const QStringList& zeilen)
{
    {
        tlrslegende l;
        if (l.werteauszeilen(zeilen)) {
            const QStringList a = l.wertezeilen();
            tlrslegende z;
            if (!z.werteauszeilen(a))
                liestnichtzurueck("vrd_lrs");
            gleich(a, z.wertezeilen(), "vrd_lrs");
        }
    }
    {
        TBodenlegende b;
        if (b.dateiauszeilen(zeilen)) {
            const QStringList a = b.dateizeilen();
            TBodenlegende z;
            if (!z.dateiauszeilen(a))
                liestnichtzurueck("boa");
            gleich(a, z.dateizeilen(), "boa");
        }
    }
    QStringList rest;
    if (nachkennung(zeilen, ttextlegende::kennungwerte_txtlegende, rest)) {
        ttextlegende t;
        Ttextmemo memo;
        textmemo = &memo;
        if (t.load(ueber(rest))) {
            const QStringList a = t.save();
            ttextlegende z;
            if (!z.load(ueber(a)))
                liestnichtzurueck("txtl_vrd");
            gleich(a, z.save(), "txtl_vrd");
        }
        textmemo = nullptr;
    }
    {
        tcptlegende c;
        if (c.soloauszeilen(ueber(zeilen))) {
            const QStringList a = c.solozeilen();
            tcptlegende z;
            if (!z.soloauszeilen(ueber(a)))
                liestnichtzurueck("vrd_cpt");
            gleich(a, z.solozeilen(), "vrd_cpt");
        }
    }
    tbodenindex bi = neuerindex();
    const QString idx = bi.kennungallepoly, eix = bi.kennungeinzelpoly, lag = bi.kennungallelagerung;
    if (nachkennung(zeilen, idx, rest) && bi.allepolyauszeilen(ueber(rest))) {
        const QStringList a = bi.allepolyzeilen();
        tbodenindex z = neuerindex();
        if (!z.allepolyauszeilen(ueber(a.mid(1))))
            liestnichtzurueck("idx");
        gleich(a, z.allepolyzeilen(), "idx");
    }
    for (const int n : {1, kMaxBodenpolygone})
        if (nachkennung(zeilen, eix, rest))
            (void)bi.einzelpolyauszeilen(n, ueber(rest));
    if (nachkennung(zeilen, lag, rest) && bi.lagerungauszeilen(ueber(rest))) {
        const QStringList a = bi.lagerungzeilen();
        tbodenindex z = neuerindex();
        if (!z.lagerungauszeilen(ueber(a.mid(1))))
            liestnichtzurueck("vrd_lag");
        gleich(a, z.lagerungzeilen(), "vrd_lag");
    }
}

/// The zone file, read from memory as from a file; what it reads is
/// written and read again.
void zonen(const QByteArray& bytes)
{
    // (Copies of one new object: a new one makes five sets with new GUIDs,
    // more than the reading costs.)
    static const thomogenber neu;
    thomogenber h = neu;
    TextFileReader datei;
    datei.openBytes(bytes, QStringLiteral("eingabe.vrd_homo"));
    if (!h.dateilesen(datei, false))
        return;
    const auto zeilen = [](const thomogenber& t) {
        TextFileWriter w;
        w.openMemory();
        t.dateischreiben(w);
        return w.takeBytes();
    };
    const QByteArray a = zeilen(h);
    thomogenber z = neu;
    TextFileReader zurueck;
    zurueck.openBytes(a, QStringLiteral("zonen_a.vrd_homo"));
    if (!z.dateilesen(zurueck, false))
        liestnichtzurueck("vrd_homo");
    if (zeilen(z) != a) {
        std::fprintf(stderr, "vrd_homo: what was read writes differently the second time\n");
        std::abort();
    }
}

/// Writes each reader's file as the program writes it into `ordner`.
void saatschreiben(const QString& ordner)
{
    const auto schreiben = [&ordner](const char* name, const QStringList& zeilen) {
        fuzzsaatdatei(ordner, name, platform::toCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    };
    schreiben("klassen.vrd_lrs", tlrslegende().wertezeilen());
    TBodenlegende b;
    b.legendenwerte = QStringList{QStringLiteral("Sand"), QStringLiteral("Ton")};
    b.legendencode = QStringList{QStringLiteral("30"), QStringLiteral("10")};
    schreiben("liste.boa", b.dateizeilen());
    Ttextmemo memo;
    memo.zeilen = QStringList{QStringLiteral("Freie Zeile")};
    textmemo = &memo;
    schreiben("legende.txtl_vrd", QStringList{ttextlegende::kennungwerte_txtlegende} + ttextlegende().save());
    textmemo = nullptr;
    schreiben("farben.vrd_cpt", tcptlegende().solozeilen());
    tbodenindex bi;
    schreiben("polygone.idx", bi.allepolyzeilen());
    schreiben("polygon.eix", bi.einzelpolyzeilen(1));
    schreiben("lagerung.vrd_lag", bi.lagerungzeilen());
    thomogenber().dateischreiben(ordner + QStringLiteral("/zonen.vrd_homo"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    fuzzsaat(saatschreiben);
    legenden(zeilenvon(fuzztext(daten, groesse)));
    zonen(fuzzbytes(daten, groesse));
    return 0;
}
