// The property, coordinate and vertex dialogs of the drawing objects shown
// in English with the shipped translation table: no German text is left in
// any title, label, button, frame or list entry.
#include "base/translate.h"
#include "cad/dialogkoordinaten.h"
#include "cad/dialogobjekt.h"
#include "cad/objektliste.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/testsupport.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/objektdialogtest.h"

#include <QRegularExpression>
#include <QSet>

using namespace cadtest;
using namespace objektdialogtest;

namespace
{

class ObjektDialogEnglisch : public CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        platform::clearResponders();
        mincadversion = 2; // numbered layers: named ones are the user's data
        platform::setSystemLanguageIdForTests(1033);
        platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
        translate = new ttranslate(QStringLiteral("Units"));
        ASSERT_EQ(translate->welchespracheistaktiv(), 2);
        // German texts of the table that English does not share, long
        // enough not to occur by chance inside English words.
        const QSet<QString> englisch(translate->english.begin(), translate->english.end());
        for (const QString& d : translate->deutsch)
            for (const QString& teil : d.split(u'|', Qt::SkipEmptyParts))
                if (teil.trimmed().size() >= 5 && !englisch.contains(teil) && !englisch.contains(teil.trimmed()))
                    deutsch.insert(teil.trimmed());
        // Every text handed to the translator has an entry of its own (a
        // text translated only in parts keeps German words).
        const QSet<QString> eintraege(translate->deutsch.begin(), translate->deutsch.end());
        uebersetzungsbeobachter = [this, englisch, eintraege](const QString& ein, const QString&, int art) {
            static const QRegularExpression wort(QStringLiteral("\\p{L}{3,}"));
            if (art == kDialogtext && !eintraege.contains(ein) && !englisch.contains(ein) &&
                wort.match(ein).hasMatch() &&
                !ohneeintrag.contains(ein) &&
                ein != QStringLiteral("DDD")) // the width pattern of colour buttons
                ohneeintrag << ein;
        };
    }
    void TearDown() override
    {
        uebersetzungsbeobachter = nullptr;
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        delete translate;
        translate = nullptr;
        uebersetzungsdateien.clear();
        platform::setDataFolderForTests(QString());
        platform::setSystemLanguageIdForTests(1031);
        mincadversion = 3;
        CadTest::TearDown();
    }
    /// Every text the dialog shows, checked; then `knopf` (English) pressed.
    void pruefen(const QString& knopf)
    {
        platform::queueResponder([this, knopf](platform::ModalRequest& r) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            QStringList texte{d.title()};
            // Edits and the symbol list hold data (texts, symbol names).
            for (int id : d.ids()) {
                if (d.type(id) == platform::DialogControlType::Edit || d.toolTip(id) == QStringLiteral("Symbols"))
                    continue;
                texte << d.text(id);
                for (int i = 0; i < d.itemCount(id); ++i)
                    texte << d.itemText(id, i);
            }
            for (const QString& t : texte)
                for (const QString& g : deutsch)
                    EXPECT_FALSE(t.contains(g)) << "German \"" << g.toStdString() << "\" in \"" << t.toStdString()
                                                << "\" of " << d.title().toStdString();
            gesehen += int(texte.size());
            EXPECT_TRUE(d.click(steuerung(d, knopf))) << knopf.toStdString() << " in " << d.title().toStdString();
            return 0;
        });
    }
    QSet<QString> deutsch;
    QStringList ohneeintrag;
    int gesehen = 0;
};

} // namespace

TEST_F(ObjektDialogEnglisch, EveryDialogIsInEnglish)
{
    TObjektliste liste;
    allearten(liste, QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"));
    ohneeintrag.clear(); // the drawing's own default names are not the dialogs' texts
    Ausgaben a;
    const QString m = QStringLiteral("[m]");
    // A dimension line, each shape, a text, a polygon and a curve.
    for (qint32 i : {1, 20, 21, 22, 23, 24, 30, 37}) {
        pruefen(QStringLiteral("&Cancel"));
        EXPECT_FALSE(edit(*liste.get(i), nullptr, m, m, 1, a.loeschen, a.alsstandard, a.getstandard, a.inpolywand,
                          a.hinvor, i == 1 ? 5 : 6));
    }
    tobjekt_mincad& linie = *liste.get(0);
    pruefen(QStringLiteral("as &polar coordinates"));
    pruefen(QStringLiteral("&OK"));
    pruefen(QStringLiteral("as &delta coordinates"));
    pruefen(QStringLiteral("&OK"));
    pruefen(QStringLiteral("&Cancel"));
    EXPECT_FALSE(edit(linie, nullptr, m, m, 1, a.loeschen, a.alsstandard, a.getstandard, a.inpolywand, a.hinvor, 6));
    tpolygon_mincad p;
    for (int i = 0; i < 13; ++i)
        p.pyg.add(i, i * i);
    tobjekt_mincad& polygon = *liste.get(liste.addpolygon(p));
    pruefen(QStringLiteral("&next"));
    pruefen(QStringLiteral("&Cancel"));
    EXPECT_FALSE(polygonkoordinateneingeben(polygon, m, m));
    pruefen(QStringLiteral("&Cancel"));
    EXPECT_FALSE(bezierkoordinateneingeben(*liste.get(37), m, m));
    for (tobjekt_mincad* o : {&linie, liste.get(20), &polygon, liste.get(37)}) {
        pruefen(QStringLiteral("&Cancel"));
        editknot(*o, nullptr, 1, m, m, 6);
    }
    EXPECT_GT(gesehen, 300);
    EXPECT_TRUE(ohneeintrag.isEmpty()) << "add to data/Units.vrd: \"" << ohneeintrag.join(QStringLiteral("\", \"")).toStdString() << "\"";
}
