// The import's report and its choices: the extents shown, fitting into the
// frame and moving to its lower and left edge, "Alle löschen", the one undo
// group; the settings dialog with its OEM box and pen-width question; a file
// that cannot be opened.
#include "dxfimporttest.h"

#include "base/dateien.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"

using dxfimporttest::DxfImportTest;
using dxfimporttest::nurentities;
using dxfimporttest::paare;

namespace
{

const QByteArray kZeichnung =
    nurentities(paare({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "20"}, {21, "10"}, {0, "TEXT"}, {8, "0"},
                       {10, "0"}, {20, "0"}, {40, "2"}, {1, "Text"}, {0, "CIRCLE"}, {10, "10"}, {20, "5"}, {40, "1"}}));

int id(platform::TemplateDialog&, const QString& text)
{
    const int n = buildersteuerungohneblanks(text);
    EXPECT_NE(n, 0) << "no control " << text.toStdString();
    return 100 + n;
}

} // namespace

class DxfBericht : public DxfImportTest
{
};

TEST_F(DxfBericht, FitBottomAndLeftPlaceTheDrawingInTheFrame)
{
    imp.dxfvoll = imp.dxfunten = imp.dxflinks = 5;
    tdxfzeichnung z = ziel();
    z.xma = 100, z.yma = 200, z.xmb = 110, z.ymb = 220;
    z.mx_mx = 2, z.my_my = 1;
    bool knoepfe = false;
    z.knoepfeauffrischen = [&] { knoepfe = true; };
    bool malen = false;
    z.binindxfdia = &malen;
    antworten(QStringLiteral("&OK          "));
    ASSERT_TRUE(imp.dxfdatenlesen(z, kZeichnung, QStringLiteral("z.dxf")));
    platform::clearResponders();
    EXPECT_FALSE(malen);
    EXPECT_TRUE(knoepfe);
    EXPECT_TRUE(bericht.contains(QStringLiteral("3 Befehle gelesen")));
    EXPECT_TRUE(bericht.contains(QStringLiteral("x(max) = 20.0000")));
    EXPECT_TRUE(bericht.contains(QStringLiteral("y(max) = 220.0000")));
    ASSERT_EQ(liste.count(), 3);
    // Twice as wide as high into a frame of 10 x 20: the width's factor 0.5
    // in both directions, the lower-left corner at (xma, yma).
    const tlinie_mincad& l = *liste.get(0)->linie;
    EXPECT_DOUBLE_EQ(l.x1, 100);
    EXPECT_DOUBLE_EQ(l.y1, 200);
    EXPECT_DOUBLE_EQ(l.x2, 110);
    EXPECT_DOUBLE_EQ(l.y2, 205);
    // Text height: 2 x 0.5, then divided by the larger scale 2.
    EXPECT_FLOAT_EQ(liste.get(1)->texte->gross, 0.5f);
    const tlinie_mincad& k = *liste.get(2)->linie;
    EXPECT_DOUBLE_EQ(k.x2 - k.x1, 0.5) << "the circle's radius scales too";
    EXPECT_EQ(imp.dxfvoll, 5);

    // Unticked in the report: the next import keeps its coordinates.
    liste.Clear();
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        for (const char* t : {"DXF-Daten voll einpassen", "DXF-Daten an unteren Bildrand", "DXF-Daten an linken Bildrand"}) {
            EXPECT_TRUE(w.isChecked(id(w, QString::fromUtf8(t))));
            w.click(id(w, QString::fromUtf8(t)));
        }
        w.click(id(w, QStringLiteral("&OK          ")));
        return 0;
    });
    ASSERT_TRUE(imp.dxfdatenlesen(z, kZeichnung, QStringLiteral("z.dxf")));
    EXPECT_EQ(imp.dxfvoll, 6);
    EXPECT_EQ(imp.dxfunten, 6);
    EXPECT_EQ(imp.dxflinks, 6);
    EXPECT_DOUBLE_EQ(liste.get(0)->linie->x2, 20);
}

TEST_F(DxfBericht, AllesLoeschenLeavesTheListAsItWasAndKeptObjectsAreOneUndoGroup)
{
    liste.addline(tlinie_mincad{});
    liste.addtext(ttexte_mincad{});
    liste.get(1)->geloescht = true; // a replaced drawing stays deleted
    ASSERT_TRUE(importiere(kZeichnung, QStringLiteral("A&lle löschen")));
    ASSERT_EQ(liste.count(), 2);
    EXPECT_TRUE(liste.get(1)->geloescht);
    EXPECT_EQ(undo.count(), 0);

    ASSERT_TRUE(importiere(kZeichnung));
    ASSERT_EQ(liste.count(), 5);
    ASSERT_EQ(undo.count(), 1) << "one group for the whole import";
    ASSERT_TRUE(undo.undo(1, 1, liste, redo));
    for (qint32 i = 2; i < 5; ++i)
        EXPECT_TRUE(liste.get(i)->geloescht) << i;
    EXPECT_FALSE(liste.get(0)->geloescht);

    // Without layers (version 1) no undo step is recorded.
    mincadversion = 1;
    undo.Clear();
    ASSERT_TRUE(importiere(kZeichnung));
    EXPECT_EQ(undo.count(), 0);
}

TEST_F(DxfBericht, AFileThatCannotBeOpened)
{
    QString meldung;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        meldung = w.title();
        for (int k = 1; k <= mydiajobu->getanza(); ++k)
            meldung += QLatin1Char('|') + mydiajobu->control(k).stri;
        w.click(id(w, QStringLiteral("&OK      ")));
        return 0;
    });
    const QString name = ordner + QStringLiteral("/fehlt.dxf");
    EXPECT_FALSE(imp.dxfdateilesen(ziel(), name));
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler|Kann Datei |") + name + QStringLiteral("|nicht öffnen !")))
        << meldung.toStdString();
    EXPECT_EQ(liste.count(), 0);
}

TEST_F(DxfBericht, TheSettingsDialogAndItsOemBox)
{
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(w.title(), QStringLiteral("DXF-Import einstellen"));
        const int oem = id(w, QStringLiteral("Texte in DXF-Datei im &OEM-Format"));
        EXPECT_FALSE(w.isChecked(oem)) << "texts are not converted at the start";
        w.click(oem);
        // The colour buttons follow their "verwenden" boxes.
        EXPECT_TRUE(w.isEnabled(id(w, QStringLiteral("Standard-Linienfarbe"))));
        EXPECT_FALSE(w.isEnabled(id(w, QStringLiteral("Standard-Füllfarbe  "))));
        w.setText(id(w, QStringLiteral("Stiftbreite [mm]:")) + 1, QStringLiteral("3"));
        w.click(id(w, QStringLiteral("&OK      ")));
        return 0;
    });
    QString frage;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        frage = w.title();
        w.click(id(w, QStringLiteral("&Abbruch")));
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_TRUE(w.isChecked(id(w, QStringLiteral("Texte in DXF-Datei im &OEM-Format"))));
        w.setText(id(w, QStringLiteral("Stiftbreite [mm]:")) + 1, QStringLiteral("0,35"));
        w.click(id(w, QStringLiteral("&OK      ")));
        return 0;
    });
    ASSERT_TRUE(imp.einstellungsdialog());
    EXPECT_EQ(frage, QStringLiteral("Bestätigen"));
    EXPECT_EQ(imp.alsanifontlesen, 6);
    EXPECT_DOUBLE_EQ(imp.standardstiftbreite, 0.35);

    // Ticked, the texts are read as OEM: byte 0x81 is "ü".
    const QByteArray text = nurentities(paare({{0, "TEXT"}, {1, "Br\x81" "cke"}}));
    ASSERT_TRUE(importiere(text));
    ASSERT_EQ(liste.count(), 1);
    EXPECT_EQ(liste.get(0)->texte->s_s_t, QStringLiteral("Brücke"));
}

TEST_F(DxfBericht, TextsAreDecodedByTheReleaseThatWroteTheFile)
{
    // Files of AutoCAD 2007 and later ($ACADVER AC1021 on) hold their texts
    // in UTF-8; they used to be read in the Windows code page ("HÃ¶he").
    // Older files keep the code page and the OEM switch.
    const struct {
        const char* acadver; // nullptr: no header
        const char* text;    // the bytes of the TEXT and the ATTRIB
        qint32 oem;          // alsanifontlesen
        const char16_t* erwartet;
    } faelle[] = {
        {nullptr, "H\xf6he", 5, u"H\u00f6he"},
        {"AC1018", "H\xf6he", 5, u"H\u00f6he"},
        {"AC1018", "Br\x81\x63ke", 6, u"Br\u00fccke"},
        {"AC1021", "H\xc3\xb6he", 5, u"H\u00f6he"},
        {"AC1021", "Gr\xc3\xbcn \xe2\x82\xac", 6, u"Gr\u00fcn \u20ac"},
        {"AC1032", "\xc3\x98 100", 5, u"\u00d8 100"},
    };
    for (const auto& f : faelle) {
        imp.alsanifontlesen = f.oem;
        QByteArray datei;
        if (f.acadver)
            datei += paare({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, f.acadver}, {0, "ENDSEC"}});
        datei += paare({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "M"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
        datei += nurentities(paare({{0, "TEXT"},
                                    {1, f.text},
                                    {0, "INSERT"},
                                    {2, "M"},
                                    {66, "1"},
                                    {0, "ATTRIB"},
                                    {1, f.text},
                                    {0, "SEQEND"}}));
        liste.Clear();
        ASSERT_TRUE(importiere(datei));
        ASSERT_EQ(liste.count(), 2) << f.text;
        const QString erwartet = QString::fromUtf16(f.erwartet);
        EXPECT_EQ(liste.get(0)->texte->s_s_t.toStdString(), erwartet.toStdString());
        EXPECT_EQ(liste.get(1)->texte->s_s_t.toStdString(), erwartet.toStdString()) << "ATTRIB";
    }
    imp.alsanifontlesen = 5;
}

TEST_F(DxfBericht, TheWholeImportThroughItsDialogs)
{
    const QString datei = ordner + QStringLiteral("/zeichnung.dxf");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kZeichnung);
    }
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        w.click(id(w, QStringLiteral("&OK      ")));
        return 0;
    });
    antwort::dateiwaehlen(datei);
    antworten(QStringLiteral("&OK          "));
    minicaddxf().dxfvoll = minicaddxf().dxfunten = minicaddxf().dxflinks = 6;
    EXPECT_TRUE(minicaddxfladen(ziel()));
    platform::clearResponders();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("DXF-Import")});
    EXPECT_EQ(liste.count(), 3);
    EXPECT_TRUE(minicaddxf().dxfname.endsWith(QStringLiteral("/zeichnung.dxf")));

    // An editor that shows the settings and chooses the file itself: the
    // settings, then the file read with its report.
    antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&OK"));
    EXPECT_TRUE(minicaddxfeinstellen());
    antworten(QStringLiteral("&OK          "));
    EXPECT_TRUE(minicaddxfladen(ziel(), datei));
    platform::clearResponders();
    EXPECT_EQ(liste.count(), 6);

    // Cancelled settings: nothing read.
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        w.click(id(w, QStringLiteral("&Abbruch ")));
        return 0;
    });
    EXPECT_FALSE(minicaddxfladen(ziel()));
    EXPECT_EQ(liste.count(), 6);
}
