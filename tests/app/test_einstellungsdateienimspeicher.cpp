// The editors' setting files read from bytes in memory give what the same
// bytes give when read from a file: the answer, the error text, the boxes
// shown and what the reader changed. Swept over the fuzz harness's seeds,
// its kept corpus and cut-off copies of each.
#include "app/kuerzel.h"
#include "base/dateien.h"
#include "base/farbdialog.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "graphics/boden.h"
#include "graphics/farbewaehlen.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "graphics/textdruck.h"
#include "platform/modal.h"
#include "profiles/profildaten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace
{

/// One reader: what it answers and leaves behind, read from a path or
/// from an open reader.
struct Leser {
    // Only used to label a failed comparison; nothing looks a reader up by it.
    const char* name;
    // Both functions give back one string holding the answer, the error text if there is one, and
    // the state afterwards, so a single string comparison covers the whole outcome.
    std::function<QString(const QString& pfad)> ausdatei;
    std::function<QString(TextFileReader& f)> ausspeicher;
    // Needed only for the bytes in memory, which the test opens itself. The path variant is handed
    // no encoding, so this value has to match the one that reader picks, or the two results drift
    // apart on non-ASCII bytes.
    TextEncoding kodierung = TextEncoding::Ansi;
};

// The sweep counts results that start with this word, so changing it means changing the count at
// the end of the test as well.
QString ja(bool b) { return b ? QStringLiteral("ja") : QStringLiteral("nein"); }

QString zustand(const tboden& b) { return b.blockzeilen().join(QLatin1Char('\n')); }
QString zustand(const tschraffur& s) { return s.blockzeilen().join(QLatin1Char('\n')); }

QString zustand(const cpt& c)
{
    // The count goes in beside the rows because the loop walks the whole table: a reader that sets
    // the right rows but the wrong count is still noticed.
    QString t = QString::number(c.anzrfes);
    for (const bisfak& z : c.bisfaktabrfes)
        t += QStringLiteral(" %1/%2").arg(double(z.bis)).arg(double(z.faktor));
    return t;
}

QString zustand(const tdrucksondierung& d)
{
    QString t = QString::number(d.anz_cu_konsistenz);
    for (const tcu_konsistenz& k : d.cu_konsistenz)
        t += QStringLiteral("|%1 %2 %3,%4,%5")
                 .arg(k.txt)
                 .arg(k.cu)
                 .arg(k.myrgb.r)
                 .arg(k.myrgb.g)
                 .arg(k.myrgb.b);
    return t;
}

QString kuerzelzustand()
{
    QString t = QString::number(anzkuerzel);
    // Goes over the full table instead of stopping at anzkuerzel, so rows left behind past the
    // count are compared too.
    for (const rkurz& k : kurztabelle)
        t += QStringLiteral("|%1 %2 %3 %4").arg(k.code).arg(k.sk, k.sl, k.sku);
    return t;
}

// A template because it serves both the member bodenfarben and the global farbtabelle; the
// container only has to be iterable with elements that have r, g and b.
template <class Farben> QString farbzustand(const Farben& farben)
{
    QString t;
    for (const rcolor_ext& f : farben)
        t += QStringLiteral(" %1,%2,%3").arg(f.r).arg(f.g).arg(f.b);
    return t;
}

QString eigenezustand()
{
    QString t;
    for (quint32 f : eigenefarben)
        t += QLatin1Char(' ') + QString::number(f);
    return t;
}

QString druckzustand()
{
    // The five numbers come first and the header and footer texts after them. The druck wrapper
    // uses the same string to check that it put everything back.
    QStringList t{QString::number(druckschriftgroesse), QString::number(druckzeilenproseite),
                  QString::number(druckrandlinks), QString::number(druckrandoben),
                  QString::number(druckrandunten)};
    for (const QString& k : kopffusstexte)
        t << k;
    return t.join(QLatin1Char('|'));
}

/// The readers of the harness, each starting from the same state.
std::vector<Leser> leser()
{
    // The wrappers are static so that the lambdas stored in the list can call them without
    // capturing them; those lambdas are still called after leser() has returned.
    static const auto boden = [](const std::function<bool(tboden&, QString&)>& lies) {
        tboden b;
        // Every read gets a newly created object with the same names, so a difference can only
        // come from the reading itself.
        b.bodencreate(QStringLiteral("test"), QStringLiteral("keinmuster"));
        QString fehler;
        // The answer is taken before the result string is put together, because the call is what
        // fills fehler and changes b.
        const bool gut = lies(b, fehler);
        return ja(gut) + QLatin1Char('|') + fehler + QLatin1Char('|') + zustand(b);
    };
    static const auto schraffur = [](const std::function<bool(tschraffur&, QString&)>& lies) {
        tschraffur s;
        s.create();
        QString fehler;
        const bool gut = lies(s, fehler);
        return ja(gut) + QLatin1Char('|') + fehler + QLatin1Char('|') + zustand(s);
    };
    // This reader and the next answer with a text instead of a bool. With an empty text the result
    // begins with the separator "|", which the sweep counts as a successful read.
    static const auto rfes = [](const std::function<QString(tdrucksondierung&, cpt&)>& lies) {
        tdrucksondierung d;
        cpt c;
        return lies(d, c) + QLatin1Char('|') + zustand(c);
    };
    static const auto cuko = [](const std::function<QString(tdrucksondierung&)>& lies) {
        tdrucksondierung d;
        return lies(d) + QLatin1Char('|') + zustand(d);
    };
    // The tables the global readers change are given back after each read.
    static const auto kuerzel = [](const std::function<bool(QString&, bool&)>& lies) {
        // Rows and count are saved together and must be restored together, since kuerzelzustand()
        // reports both.
        std::vector<rkurz> vorher(std::begin(kurztabelle), std::end(kurztabelle));
        const int anzvorher = anzkuerzel;
        QString fehler;
        bool gekuerzt = false;
        const bool gut = lies(fehler, gekuerzt);
        // Has to be built before the table is restored, or it would describe the old rows. A
        // successful read gives "jaja" or "janein", both of which start with "ja".
        const QString t = ja(gut) + ja(gekuerzt) + QLatin1Char('|') + fehler + kuerzelzustand();
        std::copy(vorher.begin(), vorher.end(), std::begin(kurztabelle));
        anzkuerzel = anzvorher;
        return t;
    };
    static const auto bodenfarben = [](const std::function<bool(tfarbewaehlen&)>& lies) {
        // The colours compared here belong to this local object and vanish with it, so there is no
        // table to hand back.
        tfarbewaehlen f(100, 10, QStringLiteral("test"));
        return ja(lies(f)) + farbzustand(f.bodenfarben);
    };
    static const auto eigene = [](const std::function<bool()>& lies) {
        // The user colours are reached without a dialog object, so the whole container is copied
        // here and assigned back after the read.
        const auto vorher = eigenefarben;
        const QString t = ja(lies()) + eigenezustand();
        eigenefarben = vorher;
        return t;
    };
    static const auto farbtab = [](const std::function<bool(QString&)>& lies) {
        const auto vorher = farbtabelle;
        QString fehler;
        const bool gut = lies(fehler);
        const QString t = ja(gut) + QLatin1Char('|') + fehler + farbzustand(farbtabelle);
        farbtabelle = vorher;
        return t;
    };
    static const auto druck = [](const std::function<bool()>& lies) {
        const QString vorher = druckzustand();
        const auto texte = kopffusstexte;
        // Kept in the order in which they are written back below; a value added to one list needs
        // its place in the other.
        const int werte[5] = {druckschriftgroesse, druckzeilenproseite, druckrandlinks, druckrandoben,
                              druckrandunten};
        const QString t = ja(lies()) + QLatin1Char('|') + druckzustand();
        kopffusstexte = texte;
        druckschriftgroesse = werte[0], druckzeilenproseite = werte[1], druckrandlinks = werte[2];
        druckrandoben = werte[3], druckrandunten = werte[4];
        // Catches a setting that druckzustand() reports but the lines above forget to restore,
        // before it can leak into the next reader.
        EXPECT_EQ(druckzustand(), vorher);
        return t;
    };
    std::vector<Leser> l;
    // The pattern reader is entered twice, once per value of weiss. The flag is captured by value
    // because the lambdas outlive the loop.
    for (const bool weiss : {false, true})
        l.push_back(
            {weiss ? "Bodenmuster (weiß)" : "Bodenmuster",
             [weiss](const QString& p) {
                 // Capturing by reference is enough for the inner lambda, as boden calls it before
                 // returning.
                 return boden([&](tboden& b, QString& e) { return b.bitdateilesen(p, false, weiss, e); });
             },
             [weiss](TextFileReader& f) {
                 return boden([&](tboden& b, QString& e) { return b.bitdateilesen(f, false, weiss, e); });
             }});
    l.push_back({"Schraffur",
                 [](const QString& p) {
                     return schraffur([&](tschraffur& s, QString& e) { return s.einstdateilesen(p, e); });
                 },
                 [](TextFileReader& f) {
                     return schraffur([&](tschraffur& s, QString& e) { return s.einstdateilesen(f, e); });
                 }});
    l.push_back({"Es(Rf)",
                 [](const QString& p) {
                     return rfes([&](tdrucksondierung& d, cpt& c) { return d.rfesdateilesen(p, c); });
                 },
                 [](TextFileReader& f) {
                     return rfes([&](tdrucksondierung& d, cpt& c) { return d.rfesdateilesen(f, c); });
                 }});
    l.push_back(
        {"cu",
         [](const QString& p) { return cuko([&](tdrucksondierung& d) { return d.cukodateilesen(p); }); },
         [](TextFileReader& f) { return cuko([&](tdrucksondierung& d) { return d.cukodateilesen(f); }); }});
    l.push_back({"Kürzel",
                 [](const QString& p) {
                     return kuerzel([&](QString& e, bool& g) { return kuerzeldateilesen(p, e, g); });
                 },
                 [](TextFileReader& f) {
                     return kuerzel([&](QString& e, bool& g) { return kuerzeldateilesen(f, e, g); });
                 }});
    l.push_back({"Bodenfarben",
                 [](const QString& p) {
                     return bodenfarben([&](tfarbewaehlen& w) { return w.bodenfarbenlesen(p); });
                 },
                 [](TextFileReader& f) {
                     return bodenfarben([&](tfarbewaehlen& w) { return w.bodenfarbenlesen(f); });
                 }});
    l.push_back(
        {"Benutzerfarben",
         [](const QString& p) { return eigene([&] { return tfarbewaehlen::benutzerfarbenlesen(p); }); },
         [](TextFileReader& f) { return eigene([&] { return tfarbewaehlen::benutzerfarbenlesen(f); }); }});
    l.push_back(
        {"Farbtabelle",
         [](const QString& p) { return farbtab([&](QString& e) { return farbtabelledateilesen(p, e); }); },
         [](TextFileReader& f) { return farbtab([&](QString& e) { return farbtabelledateilesen(f, e); }); }});
    // The one entry that overrides the default encoding.
    l.push_back({"Textdruck",
                 [](const QString& p) { return druck([&] { return textdruckeinstellungendateilesen(p); }); },
                 [](TextFileReader& f) { return druck([&] { return textdruckeinstellungendateilesen(f); }); },
                 TextEncoding::Utf8OrAnsi});
    return l;
}

/// The harness's seeds and kept corpus, each whole, cut in half and without
/// its last byte.
std::vector<QByteArray> eingaben()
{
    std::vector<QByteArray> e;
    // A folder that does not exist lists no files and adds nothing; the minimum size asserted in
    // the test notices if too little is found.
    for (const char* ordner : {"tests/fuzz/seeds/dateien", "tests/fuzz/corpus/dateien"}) {
        const QDir d(QStringLiteral(QUOR_SOURCE_DIR "/") + QLatin1String(ordner));
        // Sorted by name, so the inputs come in the same order on each run.
        for (const QString& n : d.entryList(QDir::Files, QDir::Name)) {
            QFile f(d.filePath(n));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray b = f.readAll();
            e.push_back(b);
            e.push_back(b.left(b.size() / 2));
            // chopped() must not be asked for more bytes than there are, hence the minimum. A file
            // of 7 bytes gives copies of 7, 3 and 6 bytes; an empty one gives three empty inputs.
            e.push_back(b.chopped(std::min<qsizetype>(1, b.size())));
        }
    }
    return e;
}

} // namespace

TEST(EinstellungsdateienImSpeicher, ReadAsTheSameBytesFromAFile)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // The same path is passed to openBytes below, so an error text that names the file reads the
    // same both ways.
    const QString pfad = ordner.filePath(QStringLiteral("einstellung.txt"));
    QStringList boxen;
    // Boxes are collected here instead of failing the test, because damaged input may well raise
    // one and its text is part of the comparison. The handler refers to the local list, so it must
    // be replaced before the test ends.
    platform::setModalFailureHandler([&boxen](const QString& was) { boxen << was; });
    platform::setUnansweredCancelAtOnce(true);
    const std::vector<QByteArray> alle = eingaben();
    // Each file yields three inputs, so more than 20 means at least seven files were found.
    ASSERT_GT(alle.size(), size_t(20));
    int gelesen = 0;
    for (const QByteArray& bytes : alle) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closed before any reader opens the path, so that the buffered bytes are on disk.
        f.close();
        for (const Leser& l : leser()) {
            // Emptied before each of the two reads, so that a box is credited to the read that
            // raised it.
            boxen.clear();
            const QString ausdatei = l.ausdatei(pfad) + QLatin1Char('|') + boxen.join(QLatin1Char('/'));
            boxen.clear();
            TextFileReader r;
            r.openBytes(bytes, pfad, l.kodierung);
            const QString ausspeicher = l.ausspeicher(r) + QLatin1Char('|') + boxen.join(QLatin1Char('/'));
            EXPECT_EQ(ausdatei.toStdString(), ausspeicher.toStdString())
                << l.name << " on " << bytes.left(40).toStdString();
            // Adds 1 when the file read succeeded: "ja" from the readers with a yes/no answer, a
            // leading "|" from those that return an empty error text.
            gelesen += ausdatei.startsWith(QLatin1String("ja")) || ausdatei.startsWith(QLatin1String("|"));
        }
    }
    // Both settings are global to the process. From here on an unanswered box counts as a failure
    // again for whatever test runs next.
    platform::setUnansweredCancelAtOnce(false);
    platform::setModalFailureHandler([](const QString& was) { ADD_FAILURE() << was.toStdString(); });
    // The sweep reaches the readers' success paths too, not only refusals.
    EXPECT_GT(gelesen, 10);
}
