// The penetrologger diagrams as a user reaches them: command 313 through
// the dispatcher with test responders, the import of an export file from
// the values dialog, paging and the count of steps, the base data, the
// editor's delete and duplicate, undo, the document round trip and the
// sheet clipboard.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/penetro.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sheet/blattobjekte.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString kFixture = QStringLiteral(QUOR_TEST_DATA_DIR "/diagrams/penetro_pl7.txt");

using antwort::dateiwaehlen;
using antwort::druecken;
using antwort::knopf;
using antwort::meldung;
using antwort::vorlage;

/// Number of the first step a values dialog shows (the control after the
/// second "Max [MPa]" head).
QString ersterschritt(platform::TemplateDialog& d)
{
    return d.text(knopf(d, QStringLiteral("Max [MPa]"), 2) + 1).trimmed();
}

/// The edit of the mean of the first shown step.
int erstesmittel(platform::TemplateDialog& d) { return knopf(d, QStringLiteral("Max [MPa]"), 2) + 3; }

class Penetrobefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
    /// Diagram 1 with n steps of mean i, minimum i - 0.5 and maximum i + 0.5.
    void eindiagramm(int n)
    {
        penetro->anzpenetrometer = 1;
        twerte_penetro& r = penetro->rec(1);
        r.anzwerte = n;
        for (int i = 1; i <= n; ++i) {
            r.mwmit[size_t(i)] = i;
            r.mwaa[size_t(i)] = i - 0.5;
            r.mwbb[size_t(i)] = i + 0.5;
        }
    }
};

TEST_F(Penetrobefehle, StartUpAttachesCommandAndSheetRow)
{
    ASSERT_NE(penetro, nullptr);
    bool imkontext = false;
    for (const KontextGruppe& g : kontextmenuedefinition())
        imkontext = imkontext || std::find(g.befehle.begin(), g.befehle.end(), 313) != g.befehle.end();
    EXPECT_TRUE(imkontext) << "313 missing in the context menu";
    const Blattobjektart& art = blattart(Blattart::Penetro);
    EXPECT_EQ(art.klemmbrettkoepfe, QStringList{QStringLiteral("Klemmbrett Penetrologger")});
    EXPECT_TRUE(bool(art.getklemmbrett));
    EXPECT_TRUE(bool(art.findenfuerverschieben));
}

// A new diagram, its values imported from an export file; each step took
// its snapshot, so undoing them all takes the diagram away again.
TEST_F(Penetrobefehle, NewDiagramImportsAnExportAndUndoRestores)
{
    druecken(QStringLiteral("Penetrologger"), QStringLiteral("&neuer"));
    druecken(QStringLiteral("Penetrologger: Penetrologger 1"), QStringLiteral("Messwerte ändern / ASCII"));
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("ASCII-Datei lesen"));
    dateiwaehlen(kFixture);
    QString erster, mittel;
    druecken(QStringLiteral("PL 7"), QStringLiteral("&fertig"), [&](platform::TemplateDialog& d) {
        erster = ersterschritt(d);
        mittel = d.text(erstesmittel(d)).trimmed();
    });
    druecken(QStringLiteral("Penetrologger: PL 7"), QStringLiteral("fertig"));
    druecken(QStringLiteral("Penetrologger"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(313);

    ASSERT_EQ(penetro->anzpenetrometer, 1);
    const twerte_penetro& r = penetro->rec(1);
    EXPECT_EQ(r.diagrammname, QStringLiteral("PL 7"));
    EXPECT_EQ(r.anzwerte, 80);
    EXPECT_LT(r.mwaa[12], 0) << "the noisy reading is kept";
    EXPECT_EQ(erster, QStringLiteral("1"));
    EXPECT_EQ(mittel, realzutext(6, 2, r.mwmit[1]).trimmed());
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(penetro->asciname, kFixture);

    ASSERT_GE(rueckgaengig->anzahlundo(), 2);
    while (rueckgaengig->anzahlundo() > 0)
        befehlausfuehren(201);
    EXPECT_EQ(penetro->anzpenetrometer, 0) << "undo restores the document before the editor";
}

// A refused file ends the values dialog with its message and leaves the
// diagram as it was; a cancelled file choice shows the dialog again.
TEST_F(Penetrobefehle, RefusedOrCancelledImportChangesNothing)
{
    eindiagramm(3);
    const QString datei = QDir(platform::newTestFolder()).filePath(QStringLiteral("alt.txt"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Eijkelkamp Penetro Viewer Vs. 6.07\r\nAnzahl Pen./Plot\t1\r\nPENETRATION DATA\r\nX-1\t0\t0\t5\r\n");
    f.close();

    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("ASCII-Datei lesen"));
    dateiwaehlen(QString());
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("ASCII-Datei lesen"));
    dateiwaehlen(datei);
    QString text;
    meldung(&text, 1);
    penetro->messwerteeingabe(1);
    EXPECT_EQ(text.trimmed(), QStringLiteral("Datei ungeeignet !"));
    EXPECT_EQ(penetro->rec(1).diagrammname, QStringLiteral("Penetrologger 1"));
    EXPECT_EQ(penetro->rec(1).anzwerte, 3);
    EXPECT_EQ(penetro->rec(1).mwmit[3], 3);
    EXPECT_TRUE(datengesichert) << "the values held two decimals already";
}

// Pages of 60 steps: with 130 steps "vor" shows 1..60, 61..120 and 71..130;
// a value only paged past keeps its digits beyond the two decimals shown.
TEST_F(Penetrobefehle, ValuesDialogPagesBySixtyAndKeepsValuesLeftAsShown)
{
    eindiagramm(130);
    penetro->rec(1).mwmit[1] = 1.234;
    std::vector<QString> erste;
    auto merken = [&](platform::TemplateDialog& d) { erste.push_back(ersterschritt(d)); };
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("&vor"), merken);
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("&vor"), merken);
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("&fertig"), merken);
    penetro->messwerteeingabe(1);
    EXPECT_EQ(erste, (std::vector<QString>{QStringLiteral("1"), QStringLiteral("61"), QStringLiteral("71")}));
    EXPECT_EQ(penetro->rec(1).mwmit[1], 1.234);
    EXPECT_TRUE(datengesichert) << "nothing was changed";
}

// Raising the count from 100 to 110 moves every step down by 10; "Abbruch"
// after a count change gives back the count and values of the start.
TEST_F(Penetrobefehle, CountChangeMovesStepsAndCancelRestores)
{
    auto anzahl = [](const QString& wert) {
        platform::queueResponder([wert](platform::ModalRequest& r) {
            platform::TemplateDialog& d = vorlage(r);
            d.typeText(102, wert);
            d.click(103);
            return 0;
        });
    };
    eindiagramm(100);
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("100 Messwerte ändern"));
    anzahl(QStringLiteral("110"));
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("&fertig"));
    penetro->messwerteeingabe(1);
    const twerte_penetro& r = penetro->rec(1);
    EXPECT_EQ(r.anzwerte, 110);
    EXPECT_EQ(r.mwmit[10], 0);
    EXPECT_EQ(r.mwbb[1], 0);
    EXPECT_EQ(r.mwmit[11], 1);
    EXPECT_EQ(r.mwaa[110], 99.5);

    eindiagramm(100);
    datengesichert = true;
    penetro->save = true;
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("&vor"));
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("100 Messwerte ändern"));
    anzahl(QStringLiteral("20"));
    druecken(QStringLiteral("Penetrologger 1"), QStringLiteral("&Abbruch"));
    penetro->messwerteeingabe(1);
    EXPECT_EQ(r.anzwerte, 100);
    EXPECT_EQ(r.mwmit[100], 100);
    EXPECT_TRUE(penetro->save);
}

// Base data: an axis end of 0.05 MPa is kept, 0 becomes 0.001; a pressure
// step of 0 becomes 0.001; pen widths are held within 0..5 mm; a colour
// button changes the pen and shows the dialog again.
TEST_F(Penetrobefehle, BaseDataRepairsValues)
{
    penetro->anzpenetrometer = 1;
    auto eingeben = [](const char* maximum, const char* delta, const char* breite) {
        return [=](platform::TemplateDialog& d) {
            d.typeText(knopf(d, QStringLiteral("maximaler Messwert")) + 1, QString::fromLatin1(maximum));
            d.typeText(knopf(d, QStringLiteral("Delta Messwert")) + 1, QString::fromLatin1(delta));
            d.typeText(knopf(d, QStringLiteral("Stiftbreite"), 1) + 1, QString::fromLatin1(breite));
            d.typeText(knopf(d, QStringLiteral("Stiftbreite"), 3) + 1, QStringLiteral("-1"));
            d.typeText(knopf(d, QStringLiteral(" Bezeichnung Penetrologger")) + 1,
                       QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        };
    };
    druecken(QStringLiteral("Penetrologger: Penetrologger 1"), QStringLiteral("&OK"), eingeben("0.05", "0", "7"));
    penetro->grunddateneingabe(1);
    const twerte_penetro& r = penetro->rec(1);
    EXPECT_EQ(r.maxmesswert, 0.05) << "a small positive axis end is legitimate";
    EXPECT_EQ(r.dmesswert, 0.001);
    EXPECT_EQ(r.linienstift[0].penwidth, 5.0f);
    EXPECT_EQ(r.linienstift[2].penwidth, 0.0f);
    EXPECT_EQ(r.diagrammname, QStringLiteral("ABCDEFGHIJKLMNO")) << "a name takes at most 15 characters";
    EXPECT_FALSE(penetro->gesichert());

    druecken(QStringLiteral("Penetrologger"), QStringLiteral("Minimum"), eingeben("0", "1", "1"));
    platform::queueResponder([](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::ColorDialog);
        static_cast<platform::ColorDialogRequest*>(m.object)->rgb = 0x102030;
        return 1;
    });
    druecken(QStringLiteral("Penetrologger"), QStringLiteral("&Abbruch"));
    penetro->grunddateneingabe(1);
    EXPECT_EQ(r.maxmesswert, 0.001) << "values taken over before the colour stay after Abbruch";
    const rstifttype_ext& minimum = r.linienstift[1];
    EXPECT_FALSE(minimum.r == 0 && minimum.g == 0 && minimum.b == 255) << "the colour dialog changed the pen";
}

// Deleting diagram 1 of 3 in the editor: the others move down, the freed
// record gets the clearing defaults with its place's name, and the
// deletion marks the document unsaved.
TEST_F(Penetrobefehle, DeleteInTheEditor)
{
    penetro->anzpenetrometer = 3;
    for (int k = 1; k <= 3; ++k) {
        penetro->rec(k).diagrammname = QStringLiteral("P%1").arg(k);
        penetro->rec(k).maxmesswert = 20;
    }
    penetro->save = true;
    QString frage;
    druecken(QStringLiteral("Penetrologger: P1"), QStringLiteral("löschen"));
    meldung(&frage, 1);
    penetro->welchesdiagramm(1);
    EXPECT_EQ(frage, QStringLiteral("Penetrologger P1 wirklich löschen ? "));
    EXPECT_EQ(penetro->anzpenetrometer, 2);
    EXPECT_EQ(penetro->rec(1).diagrammname, QStringLiteral("P2"));
    EXPECT_EQ(penetro->rec(3).diagrammname, QStringLiteral("Penetrologger 3"));
    EXPECT_EQ(penetro->rec(3).maxmesswert, 10);
    EXPECT_FALSE(penetro->gesichert());
    EXPECT_FALSE(datengesichert);
}

// Duplicating diagram 2 of 2 gives diagram 3 named NEU with the values of
// diagram 2, and opens its base data at once.
TEST_F(Penetrobefehle, DuplicateAndTheThirtyFirstDiagram)
{
    eindiagramm(4);
    penetro->anzpenetrometer = 2;
    penetro->rec(2) = penetro->rec(1);
    druecken(QStringLiteral("Penetrologger: Penetrologger 1"), QStringLiteral("duplizieren"));
    druecken(QStringLiteral("Penetrologger: NEU"), QStringLiteral("&Abbruch"));
    druecken(QStringLiteral("Penetrologger: NEU"), QStringLiteral("fertig"));
    penetro->welchesdiagramm(2);
    ASSERT_EQ(penetro->anzpenetrometer, 3);
    EXPECT_EQ(penetro->rec(3).diagrammname, QStringLiteral("NEU            "));
    EXPECT_EQ(penetro->rec(3).mwmit, penetro->rec(2).mwmit);

    penetro->anzpenetrometer = kMaxDiagramme;
    QString text;
    druecken(QStringLiteral("Penetrologger"), QStringLiteral("&neuer"));
    meldung(&text, 1);
    befehlausfuehren(313);
    EXPECT_EQ(text, QStringLiteral("Zu viele Diagramme !!"));
    EXPECT_EQ(penetro->anzpenetrometer, kMaxDiagramme);
}

TEST_F(Penetrobefehle, DocumentRoundTrip)
{
    eindiagramm(5);
    penetro->rec(1).diagrammnamezusatz = QStringLiteral("Parzelle");
    penetro->rec(1).mwaa[2] = -0.25;
    const QByteArray a = dokumentbytes();
    befehlausfuehren(101);
    EXPECT_EQ(penetro->anzpenetrometer, 0) << "a new document has no diagrams";
    const Leseergebnis e = dokumentauslesen(a, QStringLiteral("test.kzq"), false);
    ASSERT_EQ(e.fehler, QString());
    ASSERT_EQ(penetro->anzpenetrometer, 1);
    EXPECT_EQ(penetro->rec(1).anzwerte, 5);
    EXPECT_EQ(penetro->rec(1).mwaa[2], -0.25);
    EXPECT_EQ(penetro->rec(1).diagrammnamezusatz, QStringLiteral("Parzelle"));
    EXPECT_EQ(dokumentbytes(), a);
}

// The sheet's clipboard row writes a selected diagram under its header and
// pastes it as a new, selected diagram.
TEST_F(Penetrobefehle, SheetClipboardRow)
{
    eindiagramm(3);
    const Blattobjektart& art = blattart(Blattart::Penetro);
    art.selektieren(penetro->rec(1).g.links + 1, penetro->rec(1).g.obenkante() - 0.5);
    ASSERT_TRUE(art.istwasselektiert());
    tklemmbrett ck;
    art.putklemmbrett(ck);
    ASSERT_FALSE(ck.zeichenketten.isEmpty());
    ck.setcountaufnull();
    QString kopf;
    ck.getstr(kopf);
    EXPECT_EQ(kopf, QStringLiteral("Klemmbrett Penetrologger"));
    art.deselektieren();
    ASSERT_TRUE(art.getklemmbrett(kopf, ck));
    ASSERT_EQ(penetro->anzpenetrometer, 2);
    EXPECT_TRUE(penetro->istselektiert(2));
    EXPECT_EQ(penetro->rec(2).mwbb[3], 3.5);
    art.loeschen();
    EXPECT_EQ(penetro->anzpenetrometer, 1);
}

} // namespace
