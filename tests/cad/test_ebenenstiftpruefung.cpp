// What the layer dialogs, the pens dialog and the settings dialog keep and
// what they drop when the user leaves them with "Abbruch", Escape or the
// close box, and what OK applies: the layer dialog after an action has shown
// it again, the delete, select, reorder and show/hide dialogs after a refused
// choice, the pens after a colour button, after saving and loading the
// standard values, the layer names after loading and saving their file. Last
// the copy-to-all form of the borehole profiles, left with Escape and opened
// again.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/statusbar.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/fuerallebodenprofile.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

using namespace editorprogramm;
using platform::TemplateDialog;

namespace
{

/// How a dialog is left without OK.
enum class Weg { Abbruch, Escape };

const char* wegname(Weg w) { return w == Weg::Abbruch ? "Abbruch" : "Escape"; }

/// Queues a responder that leaves the next dialog (title starting with
/// `titel`) by "&Abbruch" or by Escape, after `vorher` has done its part.
void verlassen(const QString& titel, Weg weg, std::function<void(TemplateDialog&)> vorher = {})
{
    if (weg == Weg::Abbruch) {
        antwort::druecken(titel, QStringLiteral("&Abbruch"), std::move(vorher));
        return;
    }
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_TRUE(r.title.startsWith(titel)) << r.title.toStdString() << " left with Escape";
        TemplateDialog& d = antwort::fenster(r);
        if (vorher)
            vorher(d);
        d.pressEscape();
        return 0;
    });
}

/// Answers the colour dialog with 0xRRGGBB; `ok` false cancels it.
void farbe(quint32 rgb, bool ok = true)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (!ok)
            return 0;
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
        return 1;
    });
}

/// Every value of the three pens and the current pen, for comparing.
struct Stiftstand {
    std::array<rstifttype_ext, kMincadStifte + 1> stifte{};
    std::array<float, kMincadStifte + 1> rmag{}, laenge{};
    std::array<qint32, kMincadStifte + 1> bits{}, art{};
    qint32 aktstift = 0;

    static Stiftstand von(const tmincad& e)
    {
        Stiftstand s;
        s.stifte = e.stifte;
        s.rmag = e.aktrmag;
        s.laenge = e.aktstrichellaenge;
        s.bits = e.aktmybits1;
        s.art = e.aktartstrichel;
        s.aktstift = e.aktstift;
        return s;
    }
    void setzen(tmincad& e) const
    {
        e.stifte = stifte;
        e.aktrmag = rmag;
        e.aktstrichellaenge = laenge;
        e.aktmybits1 = bits;
        e.aktartstrichel = art;
    }
    QStringList zeilen() const
    {
        QStringList z;
        for (int i = 1; i <= kMincadStifte; ++i) {
            const rstifttype_ext& p = stifte[size_t(i)];
            z << QStringLiteral("Stift %1: %2 mm rgb %3 %4 %5, Strichel %6 %7 mm, Bits %8, Größe %9")
                     .arg(i)
                     .arg(double(p.penwidth), 0, 'f', 3)
                     .arg(p.r)
                     .arg(p.g)
                     .arg(p.b)
                     .arg(art[size_t(i)])
                     .arg(double(laenge[size_t(i)]), 0, 'f', 3)
                     .arg(bits[size_t(i)])
                     .arg(double(rmag[size_t(i)]), 0, 'f', 3);
        }
        z << QStringLiteral("aktuell %1").arg(aktstift);
        return z;
    }
};

/// Pens unlike the editor's defaults in every field: pen 1 a dashed normal
/// line, pen 2 a dimension line with ticks and no arrows, pen 3 a terrain line.
Stiftstand musterstifte()
{
    Stiftstand s = Stiftstand::von(*mincad);
    const struct {
        float breite;
        quint8 r, g, b;
        qint32 art;
        float laenge;
        qint32 linienart;
        float rmag;
    } w[] = {{}, {0.25f, 11, 22, 33, 1, 3.5f, 0, 40}, {0.7f, 44, 55, 66, 2, 1.5f, 3, 35}, {1.2f, 77, 88, 99, 0, 0, 9, 60}};
    for (int i = 1; i <= kMincadStifte; ++i) {
        s.stifte[size_t(i)].penwidth = w[i].breite;
        s.stifte[size_t(i)].r = w[i].r;
        s.stifte[size_t(i)].g = w[i].g;
        s.stifte[size_t(i)].b = w[i].b;
        s.art[size_t(i)] = w[i].art;
        s.laenge[size_t(i)] = w[i].laenge;
        qint32 bits = 0;
        setlinienart(bits, w[i].linienart);
        s.bits[size_t(i)] = bits;
        s.rmag[size_t(i)] = w[i].rmag;
    }
    setmitmasspfeilen(s.bits[2], 6);
    setmitmassstrichen(s.bits[2], 5);
    return s;
}

/// The rows of the pens dialog: width edit, dash list, length edit, kind
/// list, size edit, arrows and ticks, found from the two lists of each row.
struct Stiftzeile {
    int breite, strichel, laenge, art, groesse, pfeile, striche;
};
/// The colour button of pen n, captioned with its number.
int farbknopf(TemplateDialog& d, int stift)
{
    for (int id : d.ids())
        if ((d.type(id) == platform::DialogControlType::PushButton ||
             d.type(id) == platform::DialogControlType::DefaultButton) &&
            d.text(id).trimmed() == QString::number(stift))
            return id;
    ADD_FAILURE() << "no colour button " << stift;
    return 0;
}
Stiftzeile zeile(TemplateDialog& d, int stift)
{
    const int strichel = liste(d, 2 * stift - 1), art = liste(d, 2 * stift);
    return {strichel - 1, strichel, strichel + 1, art, art + 1, art + 2, art + 3};
}

/// Changes every field of every row to values unlike musterstifte().
void zeilenaendern(TemplateDialog& d)
{
    const struct {
        const char *breite, *laenge, *groesse;
        int strichel, art;
    } w[] = {{}, {"0.90", "6.5", "2.0", 3, 1}, {"0.15", "2.5", "4.5", 1, 7}, {"2.00", "1.0", "0.5", 2, 4}};
    for (int i = 1; i <= kMincadStifte; ++i) {
        const Stiftzeile z = zeile(d, i);
        EXPECT_TRUE(d.typeText(z.breite, QString::fromUtf8(w[i].breite))) << i;
        EXPECT_TRUE(d.selectItem(z.strichel, w[i].strichel)) << i;
        EXPECT_TRUE(d.typeText(z.laenge, QString::fromUtf8(w[i].laenge))) << i;
        EXPECT_TRUE(d.selectItem(z.art, w[i].art)) << i;
        EXPECT_TRUE(d.typeText(z.groesse, QString::fromUtf8(w[i].groesse))) << i;
    }
    // Row 3 is a dimension line now: arrows off, ticks on.
    const Stiftzeile z3 = zeile(d, 3);
    if (d.isChecked(z3.pfeile))
        d.click(z3.pfeile);
    if (!d.isChecked(z3.striche))
        d.click(z3.striche);
}

class EbenenStiftPruefung : public EditorTest
{
  protected:
    void nachdemeditor() override
    {
        ordner = platform::newTestFolder() + QLatin1Char('/');
        ebenenvorher = {zeichenebene, auswahlebene};
        namenvorher = ebenennamen;
    }
    void TearDown() override
    {
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        ebenennamen = namenvorher;
        EditorTest::TearDown();
    }

    static qint32 anzahl() { return mincad->CObjektliste.count(); }
    static std::vector<qint32> markiert()
    {
        std::vector<qint32> v;
        for (qint32 i = 0; i < anzahl(); ++i)
            if (!objekt(i).geloescht && objekt(i).janein == 1)
                v.push_back(i);
        return v;
    }
    static std::vector<qint32> ebenen()
    {
        std::vector<qint32> v;
        for (qint32 i = 0; i < anzahl(); ++i)
            if (!objekt(i).geloescht)
                v.push_back(objekt(i).ebene);
        return v;
    }
    /// The layer-names file with the identification line and `namen`, CR LF.
    QString namensdatei(const QString& name, const QStringList& namen,
                        const QByteArray& kennung = "Ebenenbezeichnung V01") const
    {
        QByteArray b = kennung + "\r\n";
        for (const QString& n : namen)
            b += n.toLatin1() + "\r\n";
        QFile f(ordner + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return ordner + name;
    }
    static QByteArray bytes(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString statustext()
    {
        return statusbar && mincadstatusfeld > 0 ? statusbar->holetext(mincadstatusfeld) : QString();
    }

    QString ordner;

  private:
    std::array<qint32, 2> ebenenvorher{};
    std::array<QString, kMincadEbenen + 1> namenvorher{};
};

} // namespace

// The layer dialog ----------------------------------------------------------------------

// An action that changes nothing shows the dialog again with the layers just
// chosen; leaving it then gives back the layers from before the dialog, and
// so does leaving it at once, even with a hidden layer chosen.
TEST_F(EbenenStiftPruefung, LeavingTheLayerDialogGivesBackTheLayersFromBeforeIt)
{
    linieauf(3);
    linieauf(7);
    mincad->set_mincad_ebenen_darstellen_bits(0xFFFFF & ~ebenenbits[9]);
    for (Weg weg : {Weg::Abbruch, Weg::Escape})
        for (bool ueberstatistik : {true, false}) {
            SCOPED_TRACE(std::string(wegname(weg)) + (ueberstatistik ? " after Statistik" : " at once"));
            mincad->aktu_zeichenebene = zeichenebene = 2;
            mincad->aktu_auswahlebene = auswahlebene = 4;
            mincad->ebenengekoppelt = false;
            const int neueebene = ueberstatistik ? 7 : 9; // layer 9 is hidden
            auto waehlen = [=](TemplateDialog& d) {
                EXPECT_EQ(d.currentIndex(liste(d, 1)), 1);
                EXPECT_EQ(d.currentIndex(liste(d, 2)), 4);
                EXPECT_TRUE(d.selectItem(liste(d, 1), neueebene - 1));
                EXPECT_TRUE(d.selectItem(liste(d, 2), 6)); // layer 6
                d.click(steuerung(d, QStringLiteral("Auswahlebene = Zeichenebene")));
            };
            int gezeigt[2] = {-1, -1};
            bool gekoppelt = false;
            if (ueberstatistik) {
                antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Statistik"), waehlen);
                antwort::druecken(QStringLiteral("Statistik"), QStringLiteral("&OK"));
                verlassen(QStringLiteral("Ebenen"), weg, [&](TemplateDialog& d) {
                    gezeigt[0] = d.currentIndex(liste(d, 1));
                    gezeigt[1] = d.currentIndex(liste(d, 2));
                    gekoppelt = d.isChecked(steuerung(d, QStringLiteral("Auswahlebene = Zeichenebene")));
                });
            } else {
                verlassen(QStringLiteral("Ebenen"), weg, waehlen);
            }
            knopf(143);
            if (ueberstatistik) {
                EXPECT_EQ(gezeigt[0], 6) << "shown again with the drawing layer just chosen";
                EXPECT_TRUE(gekoppelt) << "and the box just ticked";
            }
            EXPECT_EQ(mincad->aktu_zeichenebene, 2);
            EXPECT_EQ(zeichenebene, 2);
            EXPECT_EQ(mincad->aktu_auswahlebene, 4);
            EXPECT_EQ(auswahlebene, 4);
            EXPECT_FALSE(mincad->ebenengekoppelt);
            EXPECT_FALSE(istebeneinbits(mincad->mincad_ebenen_darstellen_bits, 9)) << "no question, still hidden";
            // What the user gets next: a new line on the old drawing layer.
            ASSERT_TRUE(mincad->addLinie(0, 1, 0, 1, 0.2f, 0, 0, 0, 0, 0, 0, 0, tuep_linie));
            EXPECT_EQ(mincad->CObjektliste.last()->ebene, 2);
        }
}

// OK clears the selection only when the selection layer changed, and writes
// the layer text to the status bar.
TEST_F(EbenenStiftPruefung, LayerDialogOkKeepsTheSelectionUnlessTheSelectionLayerChanged)
{
    ebenennamen[5] = QStringLiteral("Bestand");
    const qint32 a = linieauf(1), b = linieauf(2);
    auswaehlen({a, b});

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.selectItem(liste(d, 1), 4); });
    knopf(143);
    EXPECT_EQ(mincad->aktu_zeichenebene, 5);
    EXPECT_EQ(markiert(), (std::vector<qint32>{a, b})) << "the selection layer stayed \"Alle Ebenen\"";
    EXPECT_TRUE(mincad->es_ist_was_selektiert);
    if (mincadversion == 3 && mincadstatusfeld > 0)
        EXPECT_EQ(statustext(), QStringLiteral("Ebenen: Bestand / Alle "));

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.selectItem(liste(d, 2), 2); });
    knopf(143);
    EXPECT_EQ(mincad->aktu_auswahlebene, 2);
    EXPECT_TRUE(markiert().empty());
    EXPECT_FALSE(mincad->es_ist_was_selektiert);
    if (mincadversion == 3 && mincadstatusfeld > 0)
        EXPECT_EQ(statustext(), QStringLiteral("Ebenen: Bestand / 2"));
}

// The delete dialog keeps its check marks between calls only through OK;
// leaving it returns to the layer dialog, deletes nothing and records no step.
TEST_F(EbenenStiftPruefung, DeleteLayersKeepsItsMarksOnlyThroughOk)
{
    linieauf(3);
    textauf(3);
    const qint32 f = linieauf(5);
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("löschen"));
        verlassen(QStringLiteral("Ebenen löschen"), weg, [](TemplateDialog& d) {
            const int drei = steuerung(d, QStringLiteral("Ebene 3"));
            EXPECT_FALSE(d.isChecked(drei));
            d.click(drei);
            d.click(steuerung(d, QStringLiteral("Ebene 5")));
        });
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
        knopf(143);
        EXPECT_EQ(ebenen(), (std::vector<qint32>{3, 3, 5}));
        EXPECT_NE(mincad->aktu_loeschebenen[3], 5);
        EXPECT_NE(mincad->aktu_loeschebenen[5], 5);
        EXPECT_EQ(mincad->CUndoliste.count(), 0);
        EXPECT_TRUE(mincad->objektesave);
    }

    // OK: the marks are stored, the layer goes in one step, and the next
    // call shows the mark again.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("löschen"));
    antwort::druecken(QStringLiteral("Ebenen löschen"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Ebene 3"))); });
    knopf(143);
    EXPECT_EQ(ebenen(), (std::vector<qint32>{5}));
    EXPECT_EQ(mincad->aktu_loeschebenen[3], 5);
    EXPECT_FALSE(mincad->objektesave);
    ASSERT_TRUE(undo());
    EXPECT_EQ(ebenen(), (std::vector<qint32>{3, 3, 5}));
    bool angehakt = false;
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("löschen"));
    verlassen(QStringLiteral("Ebenen löschen"), Weg::Escape, [&](TemplateDialog& d) {
        angehakt = d.isChecked(steuerung(d, QStringLiteral("Ebene 3")));
    });
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
    knopf(143);
    EXPECT_TRUE(angehakt);
    EXPECT_EQ(objekt(f).ebene, 5);
    EXPECT_EQ(ebenen(), (std::vector<qint32>{3, 3, 5}));
}

// "Objekte selektieren" stores its choices on OK even when nothing matches;
// leaving it afterwards gives back the choices it was opened with.
TEST_F(EbenenStiftPruefung, SelectCertainObjectsGivesBackItsChoicesWhenLeft)
{
    linieauf(2);
    textauf(2);
    mincad->seleklinie = 5;
    mincad->selektext = 6;
    mincad->selekpolygon = 5;
    mincad->selekbezier = 6;
    mincad->selekbitmap = 6;
    mincad->selektabelle = 5;
    mincad->selekdiagramm = 6;
    mincad->sel_auswahlebene = 0;
    const std::array<qint32, 8> vorher = {mincad->seleklinie,  mincad->selektext,     mincad->selekpolygon,
                                          mincad->selekbezier, mincad->selekbitmap,   mincad->selektabelle,
                                          mincad->selekdiagramm, mincad->sel_auswahlebene};
    auto wahl = [] {
        return std::array<qint32, 8>{mincad->seleklinie,  mincad->selektext,     mincad->selekpolygon,
                                     mincad->selekbezier, mincad->selekbitmap,   mincad->selektabelle,
                                     mincad->selekdiagramm, mincad->sel_auswahlebene};
    };
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        QString hinweis;
        bool bitmaps = false, linien = true;
        int ebene = -1;
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("selektieren"));
        antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("Nichts"));
        antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.click(steuerung(d, QStringLiteral("Bitmaps")));
            d.selectItem(liste(d, 1), 2); // layer 2
        });
        antwort::meldung(&hinweis, 1);
        verlassen(QStringLiteral("Objekte selektieren"), weg, [&](TemplateDialog& d) {
            bitmaps = d.isChecked(steuerung(d, QStringLiteral("Bitmaps")));
            linien = d.isChecked(steuerung(d, QStringLiteral("Linien")));
            ebene = d.currentIndex(liste(d, 1));
            d.click(steuerung(d, QStringLiteral("Texte")));
        });
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
        knopf(143);
        EXPECT_EQ(hinweis.trimmed(), QStringLiteral("Nichts selektiert!"));
        EXPECT_TRUE(bitmaps && !linien) << "shown again with the choices just made";
        EXPECT_EQ(ebene, 2);
        EXPECT_EQ(wahl(), vorher);
        EXPECT_TRUE(markiert().empty());
    }
    // The next call shows the choices it was opened with.
    std::array<bool, 7> gezeigt{};
    int ebene = -1;
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("selektieren"));
    verlassen(QStringLiteral("Objekte selektieren"), Weg::Abbruch, [&](TemplateDialog& d) {
        int k = 0;
        for (const char* art : {"Linien", "Texte", "Polygone", "Beziersplines", "Bitmaps", "Tabellen", "Diagramme"})
            gezeigt[size_t(k++)] = d.isChecked(steuerung(d, QString::fromUtf8(art)));
        ebene = d.currentIndex(liste(d, 1));
    });
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
    knopf(143);
    EXPECT_EQ(gezeigt, (std::array<bool, 7>{true, false, true, false, false, true, false}));
    EXPECT_EQ(ebene, 0);
}

// The reorder dialog stores its two choices on OK even when it refuses them;
// leaving it afterwards gives back the choices it was opened with.
TEST_F(EbenenStiftPruefung, ReorderGivesBackItsChoicesWhenLeftAfterARefusal)
{
    linieauf(4);
    linieauf(4);
    linieauf(1);
    const std::vector<qint32> vorher = ebenen();
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        mincad->aktu_reihenfolgeebene = 1;
        mincad->combo_reihenfolgeebene = 1;
        QString hinweis;
        int gezeigt[2] = {-1, -1};
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Reihenfolge"));
        antwort::druecken(QStringLiteral("Ebenen-Reihenfolge ändern"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            EXPECT_TRUE(d.selectItem(liste(d, 1), 3)); // layer 4
            EXPECT_TRUE(d.selectItem(liste(d, 2), 5)); // entry 6: onto layer 4
        });
        antwort::meldung(&hinweis, 1);
        verlassen(QStringLiteral("Ebenen-Reihenfolge ändern"), weg, [&](TemplateDialog& d) {
            gezeigt[0] = d.currentIndex(liste(d, 1));
            gezeigt[1] = d.currentIndex(liste(d, 2));
            d.selectItem(liste(d, 2), 0);
        });
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
        knopf(143);
        EXPECT_EQ(hinweis.trimmed(), QStringLiteral("Ebenen sind gleich!"));
        EXPECT_EQ(gezeigt[0], 3);
        EXPECT_EQ(gezeigt[1], 5);
        EXPECT_EQ(mincad->aktu_reihenfolgeebene, 1);
        EXPECT_EQ(mincad->combo_reihenfolgeebene, 1);
        EXPECT_EQ(ebenen(), vorher);
        EXPECT_TRUE(mincad->objektesave);
    }
}

// Show/hide: each button stores the boxes first; leaving gives back the set
// from the opening, OK keeps what the boxes show and marks the drawing
// changed only when the set differs.
TEST_F(EbenenStiftPruefung, ShowHideGivesBackItsBitsWhenLeftAndOkTakesWhatTheBoxesShow)
{
    linieauf(1);
    const qint32 anfang = 0xFFFFF & ~ebenenbits[6];
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        mincad->set_mincad_ebenen_darstellen_bits(anfang);
        bool keine = false;
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("aus- / einblenden"));
        antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("Keine Ebene"));
        verlassen(QStringLiteral("Ebenen aus- / einblenden"), weg, [&](TemplateDialog& d) {
            keine = !d.isChecked(steuerung(d, QStringLiteral("Ebene 1"))) &&
                    !d.isChecked(steuerung(d, QStringLiteral("Ebene 20")));
            d.click(steuerung(d, QStringLiteral("Ebene 4")));
        });
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
        knopf(143);
        EXPECT_TRUE(keine);
        EXPECT_EQ(mincad->mincad_ebenen_darstellen_bits, anfang);
        EXPECT_TRUE(mincad->objektesave);
    }

    // Untick layer 2, invert: only 2 and 6 stay checked; OK takes them.
    bool gezeigt = false;
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("aus- / einblenden"));
    antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("Auswahl umkehren"),
                      [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Ebene 2"))); });
    antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        gezeigt = d.isChecked(steuerung(d, QStringLiteral("Ebene 2"))) &&
                  d.isChecked(steuerung(d, QStringLiteral("Ebene 6"))) &&
                  !d.isChecked(steuerung(d, QStringLiteral("Ebene 1")));
    });
    knopf(143);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(mincad->mincad_ebenen_darstellen_bits, ebenenbits[2] | ebenenbits[6]);
    EXPECT_FALSE(mincad->objektesave);

    // OK with the boxes as they were: the drawing stays saved. The drawing
    // layer 1 is hidden now: the layer dialog asks, No keeps it hidden.
    mincad->objektesave = true;
    QString frage;
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("aus- / einblenden"));
    antwort::meldung(&frage, 2);
    antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("&OK"));
    knopf(143);
    EXPECT_TRUE(frage.startsWith(QStringLiteral("Ebene 1 ist ausgeblendet"))) << frage.toStdString();
    EXPECT_EQ(mincad->mincad_ebenen_darstellen_bits, ebenenbits[2] | ebenenbits[6]);
    EXPECT_TRUE(mincad->objektesave);
}

// The settings dialog and the layer names -------------------------------------------------

// Names loaded from a file inside the dialog, and columns typed, are given
// back when the dialog is left.
TEST_F(EbenenStiftPruefung, LeavingTheSettingsDialogGivesBackNamesLoadedFromAFile)
{
    QStringList namen;
    for (int n = 1; n <= kMincadEbenen; ++n)
        namen << QStringLiteral("Lage %1").arg(n);
    namen[1] = QStringLiteral("Böschung");
    const QString datei = namensdatei(QStringLiteral("lagen.ebene_vrd"), namen);
    for (Weg weg : {Weg::Abbruch, Weg::Escape}) {
        SCOPED_TRACE(wegname(weg));
        ebenennamen[1] = QStringLiteral("Bestand");
        const auto vorher = ebenennamen;
        QString gezeigt[3];
        antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen laden"),
                          [](TemplateDialog& d) {
                              d.typeText(steuerung(d, QStringLiteral("4")) + 1, QStringLiteral("Vorher"));
                              d.typeText(steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1, QStringLiteral("4"));
                          });
        antwort::dateiwaehlen(datei);
        verlassen(QStringLiteral("Einstellungen"), weg, [&](TemplateDialog& d) {
            gezeigt[0] = d.text(steuerung(d, QStringLiteral("2")) + 1).trimmed();
            gezeigt[1] = d.text(steuerung(d, QStringLiteral("20")) + 1).trimmed();
            d.typeText(steuerung(d, QStringLiteral("3")) + 1, QStringLiteral("Getippt"));
        });
        knopf(139);
        EXPECT_EQ(gezeigt[0], QStringLiteral("Böschung")) << "the loaded names are shown";
        EXPECT_EQ(gezeigt[1], QStringLiteral("Lage 20"));
        EXPECT_EQ(ebenennamen, vorher);
        EXPECT_EQ(mincad->spalten, 3);
        ASSERT_NE(mincad->werkzeugfenster(), nullptr);
        EXPECT_EQ(mincad->werkzeugfenster()->spalten(), 3);
    }
}

// Saving with an empty name writes nothing; the file written holds the
// identification line and the 20 names in Windows-1252 with CR LF; leaving
// the dialog afterwards gives back the names from before it.
TEST_F(EbenenStiftPruefung, TheLayerNamesFileIsWrittenOnlyWithoutEmptyNames)
{
    const QString datei = ordner + QStringLiteral("namen.ebene_vrd");
    QString fehler;
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen speichern"),
                      [](TemplateDialog& d) {
                          d.typeText(steuerung(d, QStringLiteral("7")) + 1, QString());
                          d.typeText(steuerung(d, QStringLiteral("12")) + 1, QStringLiteral("   "));
                      });
    antwort::meldung(&fehler, 1);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen speichern"),
                      [](TemplateDialog& d) {
                          d.typeText(steuerung(d, QStringLiteral("7")) + 1, QStringLiteral("Kosten €"));
                          d.typeText(steuerung(d, QStringLiteral("12")) + 1, QStringLiteral("Straße"));
                      });
    antwort::dateiwaehlen(datei);
    verlassen(QStringLiteral("Einstellungen"), Weg::Abbruch);
    knopf(139);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Bezeichnung ist leer!"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("Ebenen: 7; 12"))) << fehler.toStdString();

    QByteArray erwartet = "Ebenenbezeichnung V01\r\n";
    for (int n = 1; n <= kMincadEbenen; ++n)
        erwartet += n == 7 ? QByteArray("Kosten \x80\r\n")
                           : n == 12 ? QByteArray("Stra\xdf" "e\r\n") : QStringLiteral("Ebene %1\r\n").arg(n).toLatin1();
    EXPECT_EQ(bytes(datei), erwartet);
    for (int n = 1; n <= kMincadEbenen; ++n)
        EXPECT_EQ(ebenennamen[size_t(n)], QStringLiteral("Ebene %1").arg(n)) << n;

    // The file read back gives the names as typed.
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen laden"));
    antwort::dateiwaehlen(datei);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"));
    knopf(139);
    EXPECT_EQ(ebenennamen[7], QStringLiteral("Kosten €"));
    EXPECT_EQ(ebenennamen[12], QStringLiteral("Straße"));
}

// A file that ends early leaves the later names empty: OK refuses them and
// leaving the dialog gives back the names. A foreign file changes nothing.
// Names are cut to 22 characters while typing.
TEST_F(EbenenStiftPruefung, ShortAndForeignNameFilesAndTheNameLength)
{
    QStringList zehn;
    for (int n = 1; n <= 10; ++n)
        zehn << QStringLiteral("Kurz %1").arg(n);
    const QString kurz = namensdatei(QStringLiteral("kurz.ebene_vrd"), zehn);
    const QString fremd = namensdatei(QStringLiteral("fremd.ebene_vrd"), zehn, "Ebenenbezeichnung V02");

    QStringList meldungen;
    QString leer;
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen laden"));
    antwort::dateiwaehlen(kurz);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"),
                      [&](TemplateDialog& d) { leer = d.text(steuerung(d, QStringLiteral("15")) + 1); });
    antwort::meldung(meldungen);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&Abbruch"));
    knopf(139);
    EXPECT_TRUE(leer.trimmed().isEmpty()) << leer.toStdString();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Ebenen: 11; 12; 13; 14; 15; 16; 17; 18; 19; 20")))
        << meldungen[0].toStdString();
    EXPECT_EQ(ebenennamen[1], QStringLiteral("Ebene 1"));
    EXPECT_EQ(ebenennamen[15], QStringLiteral("Ebene 15"));

    meldungen.clear();
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen laden"));
    antwort::dateiwaehlen(fremd);
    antwort::meldung(meldungen);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(steuerung(d, QStringLiteral("1")) + 1).trimmed(), QStringLiteral("Ebene 1"));
        d.typeText(steuerung(d, QStringLiteral("1")) + 1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));
    });
    knopf(139);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(antwort::ohneblanks(meldungen[0]).trimmed(), QStringLiteral("Datei ungeeignet !"));
    EXPECT_EQ(ebenennamen[1], QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"));
    EXPECT_EQ(ebenennamen[2], QStringLiteral("Ebene 2"));
}

// The pens dialog ---------------------------------------------------------------------------

// A colour button stores the rows before the colour dialog; leaving the
// dialog afterwards gives back every value of every pen and the current pen.
TEST_F(EbenenStiftPruefung, LeavingThePensDialogGivesBackEveryFieldAfterAColourButton)
{
    const qint32 l = linieauf(1);
    for (Weg weg : {Weg::Abbruch, Weg::Escape})
        for (bool farbeok : {true, false}) {
            SCOPED_TRACE(std::string(wegname(weg)) + (farbeok ? " after a colour" : " after a cancelled colour"));
            musterstifte().setzen(*mincad);
            const Stiftstand vorher = Stiftstand::von(*mincad);
            QStringList gezeigt;
            antwort::imDialog([](TemplateDialog& d) {
                EXPECT_EQ(d.title(), QStringLiteral("Stifte ändern"));
                zeilenaendern(d);
                d.selectItem(liste(d, 7), 2);
                d.click(farbknopf(d, 2));
            });
            farbe(0x123456, farbeok);
            verlassen(QStringLiteral("Stifte ändern"), weg, [&](TemplateDialog& d) {
                // Shown again with the rows just stored.
                gezeigt << d.text(zeile(d, 1).breite).trimmed() << d.text(zeile(d, 3).laenge).trimmed()
                        << QString::number(d.currentIndex(zeile(d, 1).strichel));
            });
            knopf(137);
            EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("0.90"), QStringLiteral("1.0"), QStringLiteral("3")}));
            EXPECT_EQ(Stiftstand::von(*mincad).zeilen(), vorher.zeilen());
            EXPECT_TRUE(mincad->werkzeugfenster()->fenster().buttonInverted(134)) << "pen 1 stays pressed";
        }
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    EXPECT_TRUE(mincad->objektesave);
    EXPECT_FLOAT_EQ(objekt(l).linie->penw, linienwerte(0, 0, 0, 0).penw) << "the drawing is not touched";
}

// OK stores each row as its line kind says: widths below 0 become 0, a
// length not above 0 turns dashing off, the size goes in tenths of a
// millimetre limited to 0..100 for every kind but the normal line, whose
// size stays, and the dimension boxes only for dimension lines.
TEST_F(EbenenStiftPruefung, PensDialogOkStoresEachRowAsItsLineKindSays)
{
    Stiftstand start = musterstifte();
    start.bits = {0, 0, 0, 0};
    start.setzen(*mincad);
    const struct {
        const char *breite, *laenge, *groesse;
        int strichel, art;
        bool pfeile, striche;
    } w[] = {{},
             {"-0.5", "-1", "-2", 3, 1, false, true}, // dimension line 1 place
             {"0.35", "2.5", "15", 2, 7, true, true}, // arrow (end)
             {"0.50", "0", "7", 1, 0, true, true}};   // normal line
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        for (int i = 1; i <= kMincadStifte; ++i) {
            const Stiftzeile z = zeile(d, i);
            d.typeText(z.breite, QString::fromUtf8(w[i].breite));
            d.selectItem(z.strichel, w[i].strichel);
            d.typeText(z.laenge, QString::fromUtf8(w[i].laenge));
            d.selectItem(z.art, w[i].art);
            d.typeText(z.groesse, QString::fromUtf8(w[i].groesse));
            if (d.isEnabled(z.pfeile) && d.isChecked(z.pfeile) != w[i].pfeile)
                d.click(z.pfeile);
            if (d.isEnabled(z.striche) && d.isChecked(z.striche) != w[i].striche)
                d.click(z.striche);
            EXPECT_EQ(d.isEnabled(z.pfeile), w[i].art >= 1 && w[i].art <= 5) << i;
            EXPECT_EQ(d.isEnabled(z.groesse), w[i].art >= 1) << i;
        }
    });
    knopf(137);
    EXPECT_EQ(mincad->stifte[1].penwidth, 0.0f);
    EXPECT_EQ(mincad->aktartstrichel[1], 0);
    EXPECT_EQ(mincad->aktstrichellaenge[1], 0.0f);
    EXPECT_EQ(getlinienart(mincad->aktmybits1[1]), 1);
    EXPECT_EQ(mincad->aktrmag[1], 0.0f);
    EXPECT_EQ(getmitmasspfeilen(mincad->aktmybits1[1]), 6);
    EXPECT_EQ(getmitmassstrichen(mincad->aktmybits1[1]), 5);

    EXPECT_FLOAT_EQ(mincad->stifte[2].penwidth, 0.35f);
    EXPECT_EQ(mincad->aktartstrichel[2], 2);
    EXPECT_FLOAT_EQ(mincad->aktstrichellaenge[2], 2.5f);
    EXPECT_EQ(getlinienart(mincad->aktmybits1[2]), 7);
    EXPECT_EQ(mincad->aktrmag[2], 100.0f);

    EXPECT_EQ(mincad->aktartstrichel[3], 0);
    EXPECT_EQ(mincad->aktstrichellaenge[3], 0.0f);
    EXPECT_EQ(mincad->aktmybits1[3], 0) << "a normal line has no dimension bits";
    EXPECT_FLOAT_EQ(mincad->aktrmag[3], 60.0f) << "the size of a normal line stays";
    EXPECT_EQ(mincad->aktstift, 1);
}

// A pen that already draws some line kind takes the kind chosen in its row
// in place of the old one, and loses dimension bits it no longer needs.
TEST_F(EbenenStiftPruefung, PensDialogOkReplacesThePensOldLineKind)
{
    musterstifte().setzen(*mincad); // pen 2 a dimension line with ticks, pen 3 a terrain line
    const struct {
        int stift, eintrag;
    } wahl[] = {{2, 7}, {3, 0}, {1, 12}};
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        for (const auto& w : wahl)
            d.selectItem(zeile(d, w.stift).art, w.eintrag);
    });
    knopf(137);
    for (const auto& w : wahl) {
        qint32 erwartet = 0;
        setlinienart(erwartet, w.eintrag);
        EXPECT_EQ(mincad->aktmybits1[size_t(w.stift)], erwartet) << "pen " << w.stift;
        EXPECT_EQ(getlinienart(mincad->aktmybits1[size_t(w.stift)]), w.eintrag) << "pen " << w.stift;
    }
}

// "&Speichern" writes what the rows show, yet leaving the dialog gives the
// pens back; "&Laden" brings every field back from that file, and leaving
// the dialog after loading gives back the pens from before it.
TEST_F(EbenenStiftPruefung, PensRoundTripThroughTheStandardValuesFileAndCancelAfterLoading)
{
    mincad->stdname = ordner + QStringLiteral("stifte.vrd_mcd_std");
    musterstifte().setzen(*mincad);
    const Stiftstand muster = Stiftstand::von(*mincad);

    // Save what the rows show, then leave.
    Stiftstand geschrieben;
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&Speichern"), zeilenaendern);
    antwort::dateiwaehlen(mincad->stdname);
    verlassen(QStringLiteral("Stifte ändern"), Weg::Abbruch,
              [&](TemplateDialog&) { geschrieben = Stiftstand::von(*mincad); });
    knopf(137);
    ASSERT_TRUE(QFile::exists(mincad->stdname));
    EXPECT_EQ(Stiftstand::von(*mincad).zeilen(), muster.zeilen());
    EXPECT_NE(geschrieben.zeilen(), muster.zeilen());

    // Load it, then leave: the pens stay as they were.
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&Laden"));
    antwort::dateiwaehlen(mincad->stdname);
    verlassen(QStringLiteral("Stifte ändern"), Weg::Escape);
    knopf(137);
    EXPECT_EQ(Stiftstand::von(*mincad).zeilen(), muster.zeilen());

    // Load it and OK: every field as written.
    QString breite;
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&Laden"));
    antwort::dateiwaehlen(mincad->stdname);
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&OK"),
                      [&](TemplateDialog& d) { breite = d.text(zeile(d, 3).breite).trimmed(); });
    knopf(137);
    EXPECT_EQ(breite, QStringLiteral("2.00")) << "the loaded pens are shown";
    Stiftstand jetzt = Stiftstand::von(*mincad);
    jetzt.aktstift = geschrieben.aktstift;
    EXPECT_EQ(jetzt.zeilen(), geschrieben.zeilen());
}

// The copy-to-all form ------------------------------------------------------------------------

namespace
{

/// The program with two borehole profiles and a well, for the copy-to-all
/// form reached through "&für alle" of command 305.
class EbenenStiftPruefungFuerAlle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(erzeugerks(i));
            bohrprofile[i]->bez = QStringLiteral("B %1").arg(i);
        }
        bohrprofile[3]->bohrung_brunnen = 1;
        anzbohrprofile = 3;
        groessevorher = {schriftgroessebezeichnung, schriftgroessehoehen};
        schriftgroessebezeichnung = 25;
        schriftgroessehoehen = 20;
        kurztextnehmenstandard = 6;
        bodengruppenehmenstandard = 6;
        homogenbereichnehmenstandard = 6;
        profilnachrechtsstandard = 5;
        tiefelinksstandard = 6;
        texteengstandard = 6;
        mehrzeiligstandard = 101;
        maxanschlaegestandard = 40;
        gwabstdvomprofilstandard = 1.5;
        hoeheversatzstandard = 0;
        artabshoeherksstandard = 0;
        mittiefestandard = 5;
        artbezeichnunghoehestandard = QStringLiteral("1 #2.000#3.000#");
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        schriftgroessebezeichnung = groessevorher[0];
        schriftgroessehoehen = groessevorher[1];
        programmabbauen();
    }

    /// Control `text` (blanks aside) of the open form; its command id.
    static int id(const QString& text)
    {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << "no control " << text.toStdString();
        return 100 + n;
    }
    /// Opens the form through command 305, runs `imformular` in it and
    /// leaves it with Escape; message boxes are noted.
    void formmitescape(std::function<void(TemplateDialog&)> imformular)
    {
        antwort::imDialog([](TemplateDialog& w) { w.click(103); }); // "&für alle"
        platform::queueResponder([imformular](platform::ModalRequest& r) {
            TemplateDialog& w = antwort::fenster(r);
            EXPECT_EQ(w.title(), QStringLiteral("Für alle Bodenprofile"));
            imformular(w);
            w.pressEscape();
            return 0;
        });
        antwort::imDialog([](TemplateDialog& w) { w.click(102); }); // "zur &Menüleiste"
        befehlausfuehren(305);
    }
    /// The presets the form shows or stores.
    static QStringList presets()
    {
        return {QString::number(kurztextnehmenstandard),    QString::number(bodengruppenehmenstandard),
                QString::number(homogenbereichnehmenstandard), QString::number(profilnachrechtsstandard),
                QString::number(tiefelinksstandard),        QString::number(texteengstandard),
                QString::number(mehrzeiligstandard),        QString::number(maxanschlaegestandard),
                QString::number(gwabstdvomprofilstandard),  QString::number(hoeheversatzstandard),
                QString::number(artabshoeherksstandard),    QString::number(mittiefestandard),
                artbezeichnunghoehestandard};
    }
    /// The fields of the profiles the form can write.
    static QStringList profilfelder()
    {
        QStringList z;
        for (int i = 1; i <= anzbohrprofile; ++i) {
            const auto& p = *bohrprofile[i];
            z << QStringLiteral("%1: %2 %3 %4 %5 %6 %7 %8 %9")
                     .arg(i)
                     .arg(p.kurztextnehmen)
                     .arg(p.bodengruppenehmen)
                     .arg(p.homogenbereichnehmen)
                     .arg(p.profilnachrechts)
                     .arg(p.tiefelinks)
                     .arg(p.mehrzeilig)
                     .arg(p.maxanschlaege)
                     .arg(p.artbezeichnunghoehe);
        }
        return z;
    }

  private:
    std::array<double, 2> groessevorher{};
};

} // namespace

// Escape keeps the three boxes of page 1 and, with both distances numbers,
// the label format; every other control's change is dropped, no profile
// changes, and the form opened again shows the presets as they now are.
TEST_F(EbenenStiftPruefungFuerAlle, EscapeKeepsThePageOnePresetsAndTheLabelFormatOnly)
{
    const QStringList felder = profilfelder();
    formmitescape([](TemplateDialog& w) {
        for (const char* box : {"&Kurztexte eintragen", "&Bodengruppe eintragen", "Homogenbereiche eintragen",
                                "&Profiltexte nach rechts", "Tiefenbeschriftung &links", "&Texte eng ans Profil"})
            w.click(id(QString::fromUtf8(box)));
        w.click(id(QStringLiteral("&zweizeilig")));
        w.click(id(QStringLiteral("n&ur absolute Tiefen")));
        w.click(id(QStringLiteral("Tiefen &nicht eintragen")));
        w.typeText(id(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")) + 1, QStringLiteral("80"));
        w.typeText(id(QStringLiteral("Höhenversatz [m]")) + 1, QStringLiteral("2.5"));
        const int combo = id(QStringLiteral("Bezeichnung / Höhe:")) + 1;
        EXPECT_TRUE(w.selectItem(combo, 1)); // "rechtsbündig"
        w.typeText(id(QStringLiteral("Bezeichnung [mm] über OK Profil:")) + 1, QStringLiteral(" 5 "));
        w.typeText(id(QStringLiteral("Höhe [mm] über OK Profil:")) + 1, QStringLiteral("2.5"));
    });
    EXPECT_EQ(kurztextnehmenstandard, 5);
    EXPECT_EQ(bodengruppenehmenstandard, 5);
    EXPECT_EQ(homogenbereichnehmenstandard, 5);
    EXPECT_EQ(profilnachrechtsstandard, 5);
    EXPECT_EQ(tiefelinksstandard, 6);
    EXPECT_EQ(texteengstandard, 6);
    EXPECT_EQ(mehrzeiligstandard, 101);
    EXPECT_EQ(maxanschlaegestandard, 40);
    EXPECT_DOUBLE_EQ(hoeheversatzstandard, 0);
    EXPECT_EQ(artabshoeherksstandard, 0);
    EXPECT_EQ(mittiefestandard, 5);
    // 5 mm / (25 * 0.1) = 2, 2.5 mm / (20 * 0.1) = 1.25.
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("2 #2.000#1.250#"));
    EXPECT_EQ(profilfelder(), felder);
    EXPECT_TRUE(datengesichert);

    // Opened again: what is shown is the presets as they now are.
    const QStringList jetzt = presets();
    formmitescape([](TemplateDialog& w) {
        EXPECT_TRUE(w.isChecked(id(QStringLiteral("&Kurztexte eintragen"))));
        EXPECT_TRUE(w.isChecked(id(QStringLiteral("&Bodengruppe eintragen"))));
        EXPECT_TRUE(w.isChecked(id(QStringLiteral("Homogenbereiche eintragen"))));
        EXPECT_TRUE(w.isChecked(id(QStringLiteral("&Profiltexte nach rechts"))));
        EXPECT_FALSE(w.isChecked(id(QStringLiteral("Tiefenbeschriftung &links"))));
        EXPECT_TRUE(w.isChecked(id(QStringLiteral("&einzeilig"))));
        EXPECT_FALSE(w.isChecked(id(QStringLiteral("&zweizeilig"))));
        EXPECT_TRUE(w.isChecked(id(QStringLiteral("&normal"))));
        EXPECT_TRUE(w.isChecked(id(QStringLiteral("&Tiefen eintragen"))));
        EXPECT_EQ(w.text(id(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")) + 1).trimmed(), QStringLiteral("40"));
        EXPECT_EQ(w.text(id(QStringLiteral("Höhenversatz [m]")) + 1).trimmed(), QStringLiteral("0.00"));
        EXPECT_EQ(w.currentIndex(id(QStringLiteral("Bezeichnung / Höhe:")) + 1), 1);
        EXPECT_EQ(w.text(id(QStringLiteral("Bezeichnung [mm] über OK Profil:")) + 1).trimmed(), QStringLiteral("5.0"));
        EXPECT_EQ(w.text(id(QStringLiteral("Höhe [mm] über OK Profil:")) + 1).trimmed(), QStringLiteral("2.5"));
        // Untick the first box again.
        w.click(id(QStringLiteral("&Kurztexte eintragen")));
    });
    QStringList erwartet = jetzt;
    erwartet[0] = QStringLiteral("6");
    EXPECT_EQ(presets(), erwartet) << "the second Escape stores the boxes as shown, nothing else moves";
    EXPECT_EQ(profilfelder(), felder);
}

// A distance that is not a number leaves the label format as it was, with
// no message; the boxes of page 1 are kept all the same.
TEST_F(EbenenStiftPruefungFuerAlle, EscapeWithABadDistanceKeepsTheOldLabelFormat)
{
    const struct {
        const char *bezeichnung, *hoehe;
    } faelle[] = {{"abc", "2.5"}, {"5", ""}, {"", ""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.bezeichnung) + " / " + f.hoehe);
        artbezeichnunghoehestandard = QStringLiteral("1 #2.000#3.000#");
        bodengruppenehmenstandard = 6;
        formmitescape([&](TemplateDialog& w) {
            w.click(id(QStringLiteral("&Bodengruppe eintragen")));
            w.selectItem(id(QStringLiteral("Bezeichnung / Höhe:")) + 1, 2);
            w.typeText(id(QStringLiteral("Bezeichnung [mm] über OK Profil:")) + 1, QString::fromUtf8(f.bezeichnung));
            w.typeText(id(QStringLiteral("Höhe [mm] über OK Profil:")) + 1, QString::fromUtf8(f.hoehe));
        });
        EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("1 #2.000#3.000#"));
        EXPECT_EQ(bodengruppenehmenstandard, 5);
        EXPECT_TRUE(datengesichert);
    }
}
