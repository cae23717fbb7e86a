// What the tests of the long-text assignment share: the table read and set
// row by row, a small catalogue of our own in Windows-1252, the files read
// and written line by line, and the running program with that catalogue
// loaded, its menu "SEP-Kürzel" and the assignment dialog behind it.
#pragma once

#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"
#include "sep/quorseptexte.h"
#include "sep/quorseptextedialog.h"
#include "sep/sep.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace langtextablauf
{

inline std::string s8(const QString& s) { return s.toStdString(); }

using Zeile = std::vector<int>;

/// The whole table, row by row, as stored.
inline Zeile tabelle()
{
    Zeile v;
    for (int r = 1; r <= 3; ++r)
        for (int i = 1; i <= 7; ++i)
            v.push_back(QuorSepTexte.gettextnr(r, i));
    return v;
}

inline void tabellesetzen(const Zeile& werte)
{
    for (int r = 1; r <= 3; ++r)
        for (int i = 1; i <= 7; ++i)
            QuorSepTexte.settextnr(r, i, werte[size_t((r - 1) * 7 + i - 1)]);
}

inline QStringList eintraege(platform::TemplateDialog& d, int id)
{
    QStringList l;
    for (int i = 0; i < d.itemCount(id); ++i)
        l << d.itemText(id, i);
    return l;
}

inline const int idTextA2 = idTextA1 + 1, idTextB = idTextA1 + 2;
inline const int idRadioTextA2 = idRadioTextA1 + 1, idRadioTextB = idRadioTextA1 + 2;

inline const QString hb = QStringLiteral("Hauptbodenart"), nb = QStringLiteral("Nebenbodenart"),
                     fa = QStringLiteral("Farbe"), ge = QStringLiteral("Genese"),
                     st = QStringLiteral("Stratigraphie"), zu = QStringLiteral("Zusätze"),
                     prob = QStringLiteral("Proben");

struct Eintrag {
    const char* sk;
    const char* sl;
    const char* sku;
    int code;
    char spal;
};

/// A small catalogue of our own, eight blocks in file order, Windows-1252.
inline QByteArray katalogbytes()
{
    const std::vector<std::vector<Eintrag>> b{
        {{"qh", "Holozän", "qh", 0, '-'}},  {{"S", "Sand", "S", 30, '-'}, {"G", "Kies", "G", 40, '-'}},
        {{"u", "schluffig", "u", 51, '-'}}, {{"k", "kalkhaltig", "k", 0, 'b'}},
        {{"f", "fluviatil", "f", 80, '-'}}, {{"br", "braun", "br", 0, '-'}},
        {{"feu", "feucht", "feu", 0, 'c'}}, {{"kp", "Kernprobe", "kp", 0, '-'}},
    };
    static const char* const label[] = {"Stratigraphie",
                                        "Petrographie Hauptgemenge",
                                        "Petrographie Nebengemenge",
                                        "Petrographie Gesteinsart",
                                        "Genese",
                                        "Farben",
                                        "Zusätze",
                                        ""};
    QStringList z{QStringLiteral("SEP-Kuerzel")};
    for (size_t i = 0; i < b.size(); ++i) {
        QString zaehl = QString::number(b[i].size());
        if (*label[i])
            zaehl += QStringLiteral("  ") + QString::fromUtf8(label[i]);
        z << zaehl;
        for (const Eintrag& e : b[i])
            z << QString::fromUtf8(e.sk) << QString::fromUtf8(e.sl) << QString::fromUtf8(e.sku)
              << QString::number(e.code) << QString(QLatin1Char(e.spal));
    }
    QStringEncoder enc("windows-1252");
    return enc.encode(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

inline void schreiben(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s8(pfad);
    f.write(b);
}

inline QStringList ansizeilen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder dec("windows-1252");
    QString t = dec.decode(f.readAll());
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList z = t.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

inline void ansischreiben(const QString& pfad, const QStringList& z)
{
    QStringEncoder enc("windows-1252");
    schreiben(pfad, enc.encode(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

/// Where the lines `teil` stand in the lines of a file; -1 when they are not there.
inline qsizetype stelle(const QStringList& z, const QStringList& teil)
{
    for (qsizetype i = 0; i + teil.size() <= z.size(); ++i)
        if (z.mid(i, teil.size()) == teil)
            return i;
    return -1;
}

/// The program started in a fresh settings folder with the catalogue loaded.
class LangtextProgramm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        einstordner = platform::newTestFolder();
        platform::setConfigFolderForTests(einstordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        katalog = ordner + QStringLiteral("eigen.TXT");
        schreiben(katalog, katalogbytes());
        const SepDateiErgebnis e = sep->ladenaus(katalog);
        ASSERT_TRUE(e.ok) << s8(e.meldung);
        datengesichert = true;
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    /// The assignment dialog from the menu "SEP-Kürzel" ("&Langtexte"),
    /// handled by `handeln`, then the menu left with "&fertig".
    void langtexte(std::function<void(platform::TemplateDialog&)> handeln)
    {
        antworten(&p, QStringLiteral("&Langtexte"));
        platform::queueResponder([handeln](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                handeln(*static_cast<platform::TemplateDialog*>(r.object));
            return 0;
        });
        antworten(&p, QStringLiteral("&fertig"));
        befehlausfuehren(513);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }

    /// A command that may show boxes or a file dialog: `datei` goes to the
    /// file dialog, every box is noted and answered with its first button.
    void mitdatei(int befehl, const QString& datei)
    {
        p.clear();
        dateiwahl(&p, datei);
        for (int i = 0; i < 4; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) {
                Gezeigt g;
                g.art = r.kind;
                g.titel = r.title;
                g.text = r.text;
                p.push_back(g);
                return r.kind == platform::ModalKind::MessageBox ? 1 : 0;
            });
        befehlausfuehren(befehl);
        platform::clearResponders();
    }

    /// One profile with one layer 2 m deep; the layer's short text interpreted.
    lag& schicht(const QString& kurztext)
    {
        if (anzbohrprofile == 0) {
            bohrprofile[1] = neuesrks(1);
            anzbohrprofile = 1;
            rks& r = *bohrprofile[1];
            r.bez = QStringLiteral("B 1");
            EXPECT_TRUE(reserviereschichten(r, 1));
            r.schct = 1;
            r.lage(1).tiefe = 2.0f;
        }
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        interpretiereschicht(*bohrprofile[1], 1, kurztext);
        platform::clearResponders();
        return bohrprofile[1]->lage(1);
    }

    QString einstordner, ordner, katalog;
    Protokoll p;
};

} // namespace langtextablauf
