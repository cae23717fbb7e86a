// The backfill and casing layer editors of a profile and the gauge editors,
// control by control: what each field shows when the dialog opens, which
// buttons may be used, what a button takes and what it leaves, what the
// next opening shows after "fertig", "Abbruch" or Escape, the refusals with
// their messages, and one editor session as one undo step.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/pegel.h"
#include "profiles/pegeleditor.h"
#include "profiles/profildaten.h"
#include "profiles/verfuellausbaueditor.h"
#include "sep/blockzeilen.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

using platform::TemplateDialog;

namespace
{

int id(int n) { return 100 + n; }

/// A message box as the user reads it: title and text without the closing "|".
struct Kasten {
    QString titel;
    QString text;
};

/// The text of a field without the blanks it is padded with.
QString feld(TemplateDialog& w, int n) { return w.text(id(n)).trimmed(); }

/// True when some control of the dialog shows `text` (blanks aside).
bool zeigt(TemplateDialog& w, const QString& text)
{
    for (int i : w.ids())
        if (w.isVisible(i) && w.text(i).trimmed() == text)
            return true;
    return false;
}

/// The program with a new document. Every dialog a call shows gets the next
/// queued step; message boxes (and the builder's own error boxes) are noted
/// and answered with their first button.
class AusbauDlgPruef : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        altstandard = mitsepstandard;
    }
    void TearDown() override
    {
        platform::clearResponders();
        mitsepstandard = altstandard;
        programmabbauen();
    }

    void dlg(std::function<void(TemplateDialog&)> f) { schritte.push_back(std::move(f)); }
    /// A step that only clicks item n.
    void klick(int n)
    {
        dlg([n](TemplateDialog& w) { EXPECT_TRUE(w.click(id(n))) << n << " in " << w.title().toStdString(); });
    }

    /// Runs `aufruf` with the queued steps answering its dialogs; every
    /// step must be used.
    void laufen(const std::function<void()>& aufruf)
    {
        for (int i = 0; i < 300; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
        aufruf();
        platform::clearResponders();
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " dialog steps were not reached";
        schritte.clear();
    }

    int route(platform::ModalRequest& r)
    {
        static const QStringList kastentitel{QStringLiteral("Fehler"), QStringLiteral("Bestätigen"),
                                             QStringLiteral("Information"), QStringLiteral("Hinweis")};
        if (r.kind == platform::ModalKind::MessageBox ||
            (r.kind == platform::ModalKind::TemplateDialog && kastentitel.contains(r.title))) {
            QString t = r.text;
            while (t.endsWith(QLatin1Char('|')))
                t.chop(1);
            kaesten.push_back({r.title, t});
            return 1;
        }
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "unexpected modal kind " << int(r.kind) << " " << r.title.toStdString();
            return 0;
        }
        auto& w = *static_cast<TemplateDialog*>(r.object);
        titel << w.title();
        if (schritte.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << w.title().toStdString();
            w.pressEscape();
            return 0;
        }
        auto f = std::move(schritte.front());
        schritte.pop_front();
        f(w);
        return 0;
    }

    std::deque<std::function<void(TemplateDialog&)>> schritte;
    std::vector<Kasten> kaesten;
    QStringList titel;
    int altstandard = 5;
};

// ---------------------------------------------------------------------------
// Backfill and casing layers of a profile

// Items of the backfill editor.
constexpr int vModus = 1, vKuerzel = 2, vInterpretieren = 4, vTiefeText = 5, vTiefe = 6, vBreiteText = 7,
              vBreite = 8, vTextAText = 9, vTextA = 10, vTextBText = 11, vTextB = 12, vCodes = 13, vCode1 = 14,
              vAbbruch = 18, vSchicht = 19, vVorherige = 20, vNaechste = 21, vLoeschen = 22, vEinfuegen = 23,
              vFertig = 24;
// Items of the casing editor.
constexpr int aModus = 2, aKuerzel = 3, aInterpretieren = 4, aTiefeText = 5, aTiefe = 6, aTextText = 7, aText = 8,
              aCodes = 9, aCode1 = 10, aAbbruch = 14, aSchicht = 15, aVorherige = 16, aNaechste = 17,
              aLoeschen = 18, aEinfuegen = 19, aFertig = 20;

class AusbauDlgPruefProfil : public AusbauDlgPruef
{
  protected:
    void SetUp() override
    {
        AusbauDlgPruef::SetUp();
        ASSERT_TRUE(erzeugerks(1));
        anzbohrprofile = 1;
        rks& p = *bohrprofile[1];
        p.bez = QStringLiteral("B 1");
        p.okausbau = 0.5f;
        schicht(*p.verfuell, 1, 1.5f, 1.2f, "Tonsperre", "Quellton", {815, 20, 3, 4}, "Bentonit", 6);
        schicht(*p.verfuell, 2, 4.25f, 2.0f, "Filterkies", "2-8 mm", {40, 0, 0, 0}, "4.25/G", 5);
        p.anzverfuell = 2;
        schicht(*p.ausbau, 1, 2.0f, 1.0f, "Vollrohr DN 50", "", {921, 0, 0, 7}, "VR", 6);
        schicht(*p.ausbau, 2, 4.0f, 1.0f, "Filterrohr DN 50", "", {922, 0, 0, 0}, "4.0/Fi", 5);
        for (int i = 3; i <= kVerfuellungenMax; ++i)
            (*p.ausbau)[i].tiefe = p.okausbau;
        p.anzausbau = 2;
    }

    static void schicht(tverfuellausbau& l, int i, float tiefe, float vdm, const char* a, const char* b,
                        std::array<int, 4> codes, const char* sep, int modus)
    {
        rverfuellausbau& v = l[i];
        v.tiefe = tiefe;
        v.vdm = vdm;
        v.ftxt = QString::fromUtf8(a);
        v.dtxt1 = QString::fromUtf8(b);
        for (int k = 0; k < 4; ++k)
            v.bodart[k + 1] = codes[size_t(k)];
        v.sep = QString::fromUtf8(sep);
        v.mitsepkurz = qint8(modus);
    }

    static rks& profil() { return *bohrprofile[1]; }
    static std::vector<rverfuellausbau> verfuellung()
    {
        std::vector<rverfuellausbau> s;
        for (int i = 1; i <= profil().anzverfuell; ++i)
            s.push_back((*profil().verfuell)[i]);
        return s;
    }
    static std::vector<rverfuellausbau> ausbau()
    {
        std::vector<rverfuellausbau> s;
        for (int i = 1; i <= profil().anzausbau; ++i)
            s.push_back((*profil().ausbau)[i]);
        return s;
    }
};

// Every field of the backfill dialog shows the layer it edits, for a
// borehole profile (no width) and for a well (with the width); "&nächste"
// shows the second layer; "&Abbruch" leaves the list as it was.
TEST_F(AusbauDlgPruefProfil, BackfillDialogShowsEveryFieldOfTheLayer)
{
    for (int brunnen : {0, 1}) {
        SCOPED_TRACE(brunnen ? "well" : "borehole profile");
        profil().bohrung_brunnen = brunnen;
        const auto vorher = verfuellung();
        kaesten.clear();
        dlg([brunnen](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 1 / Schicht 1"));
            EXPECT_EQ(feld(w, vModus), QStringLiteral("VRD-&Kürzel:")) << "layer 1 is in own abbreviations";
            const QString k = w.text(id(vKuerzel));
            EXPECT_EQ(k.trimmed(), QStringLiteral("Bentonit"));
            EXPECT_TRUE(k.startsWith(QStringLiteral("Bentonit"))) << k.toStdString();
            EXPECT_EQ(feld(w, vInterpretieren), QStringLiteral("&interpretieren"));
            EXPECT_EQ(feld(w, vTiefeText), QStringLiteral("Tiefe"));
            EXPECT_EQ(feld(w, vTiefe), QStringLiteral("1.50"));
            if (brunnen) {
                EXPECT_EQ(feld(w, vBreiteText), QStringLiteral("Breite"));
                EXPECT_EQ(feld(w, vBreite), QStringLiteral("1.20"));
            } else {
                EXPECT_FALSE(zeigt(w, QStringLiteral("Breite"))) << "a profile's backfill has no width";
                EXPECT_FALSE(zeigt(w, QStringLiteral("1.20")));
            }
            EXPECT_EQ(feld(w, vTextAText), QStringLiteral("TextA"));
            EXPECT_EQ(feld(w, vTextA), QStringLiteral("Tonsperre"));
            EXPECT_EQ(feld(w, vTextBText), QStringLiteral("TextB"));
            EXPECT_EQ(feld(w, vTextB), QStringLiteral("Quellton"));
            EXPECT_EQ(feld(w, vCodes), QStringLiteral("&Codes:"));
            const QStringList codes{QStringLiteral("815"), QStringLiteral("20"), QStringLiteral("3"),
                                    QStringLiteral("4")};
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(feld(w, vCode1 + c), codes[c]) << "code " << c + 1;
            EXPECT_EQ(feld(w, vAbbruch), QStringLiteral("&Abbruch"));
            EXPECT_EQ(feld(w, vSchicht), QStringLiteral("Schicht:"));
            EXPECT_EQ(feld(w, vVorherige), QStringLiteral("&vorherige"));
            EXPECT_EQ(feld(w, vNaechste), QStringLiteral("&nächste"));
            EXPECT_EQ(feld(w, vLoeschen), QStringLiteral("&löschen"));
            EXPECT_EQ(feld(w, vEinfuegen), QStringLiteral("&einfügen"));
            EXPECT_EQ(feld(w, vFertig), QStringLiteral("&fertig"));
            w.click(id(vNaechste));
        });
        dlg([brunnen](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 1 / Schicht 2"));
            EXPECT_EQ(feld(w, vModus), QStringLiteral("SEP-&Kürzel:"));
            EXPECT_EQ(feld(w, vKuerzel), QStringLiteral("4.25/G"));
            EXPECT_EQ(feld(w, vTiefe), QStringLiteral("4.25"));
            if (brunnen) {
                EXPECT_EQ(feld(w, vBreite), QStringLiteral("2.00"));
            }
            EXPECT_EQ(feld(w, vTextA), QStringLiteral("Filterkies"));
            EXPECT_EQ(feld(w, vTextB), QStringLiteral("2-8 mm"));
            EXPECT_EQ(feld(w, vCode1), QStringLiteral("40"));
            EXPECT_EQ(feld(w, vCode1 + 1), QStringLiteral("0"));
            w.click(id(vAbbruch));
        });
        laufen([brunnen] { editiereverfuellung(profil(), 1, 1, brunnen); });
        EXPECT_TRUE(kaesten.empty());
        EXPECT_EQ(verfuellung(), vorher);
    }
}

// What the next opening shows: the values typed on layer 1 after
// "&fertig", the stored ones after "&Abbruch" or Escape.
TEST_F(AusbauDlgPruefProfil, BackfillNextOpeningShowsWhatTheClosingTook)
{
    struct Fall {
        const char* name;
        int schliessen; ///< item clicked, 0 = Escape
        bool genommen;
    };
    bool erster = true;
    for (const Fall& f : {Fall{"fertig", vFertig, true}, Fall{"Abbruch", vAbbruch, false}, Fall{"Escape", 0, false}}) {
        SCOPED_TRACE(f.name);
        if (!erster) {
            TearDown();
            SetUp();
        }
        erster = false;
        dlg([f](TemplateDialog& w) {
            w.typeText(id(vTiefe), QStringLiteral("1.75"));
            w.typeText(id(vTextA), QStringLiteral("Tonsperre Compactonit"));
            w.typeText(id(vTextB), QStringLiteral("Pellets"));
            w.typeText(id(vCode1), QStringLiteral("816"));
            if (f.schliessen)
                w.click(id(f.schliessen));
            else
                w.pressEscape();
        });
        dlg([f](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 1 / Schicht 1"));
            EXPECT_EQ(feld(w, vTiefe), f.genommen ? QStringLiteral("1.75") : QStringLiteral("1.50"));
            EXPECT_EQ(feld(w, vTextA), f.genommen ? QStringLiteral("Tonsperre Compactonit") : QStringLiteral("Tonsperre"));
            EXPECT_EQ(feld(w, vTextB), f.genommen ? QStringLiteral("Pellets") : QStringLiteral("Quellton"));
            EXPECT_EQ(feld(w, vCode1), f.genommen ? QStringLiteral("816") : QStringLiteral("815"));
            EXPECT_EQ(feld(w, vCode1 + 3), QStringLiteral("4")) << "untouched codes stay";
            w.click(id(vAbbruch));
        });
        laufen([] {
            editiereverfuellung(profil(), 1, 1, 0);
            editiereverfuellung(profil(), 1, 1, 0);
        });
        ASSERT_EQ(profil().anzverfuell, 2);
        EXPECT_FLOAT_EQ((*profil().verfuell)[1].tiefe, f.genommen ? 1.75f : 1.5f);
        EXPECT_FLOAT_EQ((*profil().verfuell)[2].tiefe, 4.25f) << "the other layer stays";
        EXPECT_TRUE(kaesten.empty());
    }
}

// Every field of the casing dialog shows the layer it edits; the depth is
// labelled with the unit and its reference; there is one text only.
TEST_F(AusbauDlgPruefProfil, CasingDialogShowsEveryFieldOfTheLayer)
{
    const auto vorher = ausbau();
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 1 / Schicht 1"));
        EXPECT_EQ(feld(w, aModus), QStringLiteral("VRD-&Kürzel:"));
        EXPECT_EQ(feld(w, aKuerzel), QStringLiteral("VR"));
        EXPECT_EQ(feld(w, aInterpretieren), QStringLiteral("&interpretieren"));
        EXPECT_EQ(feld(w, aTiefeText), QStringLiteral("Tiefe [m u. OK Gelände]"));
        EXPECT_EQ(feld(w, aTiefe), QStringLiteral("2.00"));
        EXPECT_EQ(feld(w, aTextText), QStringLiteral("Text"));
        EXPECT_EQ(feld(w, aText), QStringLiteral("Vollrohr DN 50"));
        EXPECT_FALSE(zeigt(w, QStringLiteral("TextB"))) << "a casing layer has one text";
        EXPECT_EQ(feld(w, aCodes), QStringLiteral("&Codes:"));
        EXPECT_EQ(feld(w, aCode1), QStringLiteral("921"));
        EXPECT_EQ(feld(w, aCode1 + 3), QStringLiteral("7"));
        EXPECT_EQ(feld(w, aAbbruch), QStringLiteral("&Abbruch"));
        EXPECT_EQ(feld(w, aSchicht), QStringLiteral("Schicht:"));
        EXPECT_EQ(feld(w, aVorherige), QStringLiteral("&vorherige"));
        EXPECT_EQ(feld(w, aNaechste), QStringLiteral("&nächste"));
        EXPECT_EQ(feld(w, aLoeschen), QStringLiteral("&löschen"));
        EXPECT_EQ(feld(w, aEinfuegen), QStringLiteral("&einfügen"));
        EXPECT_EQ(feld(w, aFertig), QStringLiteral("&fertig"));
        w.click(id(aNaechste));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 1 / Schicht 2"));
        EXPECT_EQ(feld(w, aModus), QStringLiteral("SEP-&Kürzel:"));
        EXPECT_EQ(feld(w, aKuerzel), QStringLiteral("4.0/Fi"));
        EXPECT_EQ(feld(w, aTiefe), QStringLiteral("4.00"));
        EXPECT_EQ(feld(w, aText), QStringLiteral("Filterrohr DN 50"));
        EXPECT_EQ(feld(w, aCode1), QStringLiteral("922"));
        w.click(id(aVorherige));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 1 / Schicht 1"));
        EXPECT_EQ(feld(w, aText), QStringLiteral("Vollrohr DN 50"));
        w.click(id(aAbbruch));
    });
    laufen([] { editiereausbau(profil(), 1, 1); });
    EXPECT_TRUE(kaesten.empty());
    EXPECT_EQ(ausbau(), vorher);
}

// The casing's mode button shows the dialog again without taking what was
// typed into depth, text and codes; the new mode stays with the layer.
TEST_F(AusbauDlgPruefProfil, CasingModeButtonDropsTheTypedValues)
{
    dlg([](TemplateDialog& w) {
        w.typeText(id(aTiefe), QStringLiteral("3.3"));
        w.typeText(id(aText), QStringLiteral("Kupplung"));
        w.typeText(id(aCode1), QStringLiteral("930"));
        w.click(id(aModus));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 1 / Schicht 1"));
        EXPECT_EQ(feld(w, aModus), QStringLiteral("SEP-&Kürzel:"));
        EXPECT_EQ(feld(w, aTiefe), QStringLiteral("2.00"));
        EXPECT_EQ(feld(w, aText), QStringLiteral("Vollrohr DN 50"));
        EXPECT_EQ(feld(w, aCode1), QStringLiteral("921"));
        w.click(id(aFertig));
    });
    laufen([] { editiereausbau(profil(), 1, 1); });
    ASSERT_EQ(profil().anzausbau, 2);
    const rverfuellausbau& a = (*profil().ausbau)[1];
    EXPECT_FLOAT_EQ(a.tiefe, 2.0f);
    EXPECT_EQ(a.ftxt, QStringLiteral("Vollrohr DN 50"));
    EXPECT_EQ(a.bodart[1], 921);
    EXPECT_EQ(a.mitsepkurz, 5);
    EXPECT_EQ(mitsepstandard, 5);
}

// Deleting casing layer 1 moves layer 2 up; the slot left behind is
// cleared to the casing top (not to 0) with an empty text.
TEST_F(AusbauDlgPruefProfil, DeletedCasingLayerLeavesASlotAtTheCasingTop)
{
    dlg([](TemplateDialog& w) { w.click(id(aLoeschen)); });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 1 / Schicht 1"));
        EXPECT_EQ(feld(w, aTiefe), QStringLiteral("4.00"));
        EXPECT_EQ(feld(w, aText), QStringLiteral("Filterrohr DN 50"));
        w.click(id(aNaechste));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 1 / Schicht 2"));
        EXPECT_EQ(feld(w, aTiefe), QStringLiteral("0.50")) << "a cleared casing layer starts at the casing top";
        EXPECT_EQ(feld(w, aText), QString());
        EXPECT_EQ(feld(w, aCode1), QStringLiteral("0"));
        w.click(id(aAbbruch));
    });
    laufen([] { editiereausbau(profil(), 1, 1); });
    ASSERT_EQ(profil().anzausbau, 1);
    EXPECT_EQ((*profil().ausbau)[1].ftxt, QStringLiteral("Filterrohr DN 50"));
    EXPECT_FLOAT_EQ((*profil().ausbau)[2].tiefe, 0.5f);
    EXPECT_TRUE(kaesten.empty());
}

// Through the profile editor (command 305): undo after a casing session
// brings back the casing layers as the session found them, not as an
// earlier session found them.
TEST_F(AusbauDlgPruefProfil, UndoAfterACasingSessionGoesBackToItsStart)
{
    const auto sitzung = [this](std::function<void()> schichten) {
        klick(5); // profile 1 of the selection
        dlg([](TemplateDialog& w) {
            const int zeigen = buildersteuerungohneblanks(QStringLiteral("Ausba&u darstellen"));
            ASSERT_NE(zeigen, 0);
            if (!w.isChecked(id(zeigen)))
                w.click(id(zeigen));
            const int b = buildersteuerungohneblanks(QStringLiteral("Aus&bau"));
            ASSERT_NE(b, 0);
            EXPECT_TRUE(w.click(id(b)));
        });
        schichten();
        dlg([](TemplateDialog& w) {
            const int n = buildersteuerungohneblanks(QStringLiteral("fe&rtig"));
            ASSERT_NE(n, 0);
            w.click(id(n));
        });
        klick(2); // "zur &Menüleiste"
        laufen([] { befehlausfuehren(305); });
    };
    const auto anfang = ausbau();
    // Session 1: a third layer.
    sitzung([this] {
        klick(aNaechste);
        klick(aNaechste);
        dlg([](TemplateDialog& w) {
            w.typeText(id(aTiefe), QStringLiteral("5.5"));
            w.typeText(id(aText), QStringLiteral("Sumpfrohr"));
            w.click(id(aFertig));
        });
    });
    ASSERT_EQ(profil().anzausbau, 3);
    const auto nacheins = ausbau();
    // Session 2: the first layer's text changed.
    sitzung([this] {
        dlg([](TemplateDialog& w) {
            w.typeText(id(aText), QStringLiteral("Vollrohr DN 80"));
            w.click(id(aFertig));
        });
    });
    EXPECT_EQ((*profil().ausbau)[1].ftxt, QStringLiteral("Vollrohr DN 80"));
    EXPECT_TRUE(kaesten.empty());

    laufen([] { befehlausfuehren(201); });
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(ausbau(), nacheins) << "undo goes back to the end of session 1";
    EXPECT_NE(ausbau(), anfang);
}

// ---------------------------------------------------------------------------
// Gauge editors

// Layer editor items.
constexpr int gModus = 2, gKuerzel = 3, gInterpretieren = 4, gTiefeText = 5, gTiefe = 6, gBreiteText = 7,
              gBreite = 8, gTextText = 9, gText = 10, gCodes = 11, gCode1 = 12, gCode2 = 13, gAbbruch = 14,
              gSchicht = 15, gVorherige = 16, gNaechste = 17, gLoeschen = 18, gEinfuegen = 19, gFertig = 20;
// Gauge menu items.
constexpr int mGrunddaten = 1, mVerfuellung = 2, mFertig = 11, mTextunter = 14;
int mZeigen(int k) { return 6 + k; }

class AusbauDlgPruefPegel : public AusbauDlgPruef
{
  protected:
    void SetUp() override
    {
        AusbauDlgPruef::SetUp();
        pegelzuruecksetzen();
        anzmehrfachpegel = 1;
        pegeltest::fuellen(g(), 3.0f, QStringLiteral("GWM 7"));
        g().verfuellwerte.mitsepkurz[1] = 6;
        g().verfuellwerte.mitsepkurz[2] = 5;
        g().verfuellwerte.bodenart[1][2] = 20;
        datengesichert = true;
    }
    static tpegel& g() { return *mehrfachpegel[1]; }
    static rausbauwerte& v() { return g().verfuellwerte; }
    static QStringList satz()
    {
        Speicherziel z;
        g().save(z);
        return QString::fromLatin1(z.daten()).split(QLatin1Char('\n'));
    }
    void schichteditor() { laufen([] { editiausbau(g(), v(), 1, QStringLiteral("GWM 7 Verfüllung")); }); }
};

// Every field of the layer editor shows the layer; "&vorherige" can be used
// from layer 2 on only; "&Abbruch" right away changes nothing.
TEST_F(AusbauDlgPruefPegel, LayerEditorShowsEveryFieldAndGoesBackFromLayerTwoOnly)
{
    const QStringList vorher = satz();
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 1"));
        EXPECT_EQ(feld(w, gModus), QStringLiteral("VRD-&Kürzel:"));
        const QString k = w.text(id(gKuerzel));
        EXPECT_EQ(k.trimmed(), QStringLiteral("1.00/G,s"));
        EXPECT_EQ(feld(w, gInterpretieren), QStringLiteral("&interpretieren"));
        EXPECT_EQ(feld(w, gTiefeText), QStringLiteral("Tiefe [m]"));
        EXPECT_EQ(feld(w, gTiefe), QStringLiteral("1.00"));
        EXPECT_EQ(feld(w, gBreiteText), QStringLiteral("Breite [m]"));
        EXPECT_EQ(feld(w, gBreite), QStringLiteral("2.00"));
        EXPECT_EQ(feld(w, gTextText), QStringLiteral("Text"));
        EXPECT_EQ(feld(w, gText), QStringLiteral("Tonsperre Quellton"));
        EXPECT_EQ(feld(w, gCodes), QStringLiteral("&Codes:"));
        EXPECT_EQ(feld(w, gCode1), QStringLiteral("10"));
        EXPECT_EQ(feld(w, gCode2), QStringLiteral("20"));
        EXPECT_EQ(feld(w, gAbbruch), QStringLiteral("&Abbruch"));
        EXPECT_EQ(feld(w, gSchicht), QStringLiteral("Schicht:"));
        EXPECT_EQ(feld(w, gVorherige), QStringLiteral("&vorherige"));
        EXPECT_FALSE(w.isEnabled(id(gVorherige))) << "no layer before layer 1";
        EXPECT_EQ(feld(w, gNaechste), QStringLiteral("&nächste"));
        EXPECT_EQ(feld(w, gLoeschen), QStringLiteral("&löschen"));
        EXPECT_EQ(feld(w, gEinfuegen), QStringLiteral("&einfügen"));
        EXPECT_EQ(feld(w, gFertig), QStringLiteral("&fertig"));
        w.click(id(gNaechste));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 2"));
        EXPECT_EQ(feld(w, gModus), QStringLiteral("SEP-&Kürzel:"));
        EXPECT_EQ(feld(w, gTiefe), QStringLiteral("1.10"));
        EXPECT_EQ(feld(w, gText), QStringLiteral("Füllkies"));
        EXPECT_EQ(feld(w, gCode1), QStringLiteral("40"));
        EXPECT_EQ(feld(w, gCode2), QStringLiteral("0"));
        EXPECT_TRUE(w.isEnabled(id(gVorherige)));
        w.click(id(gVorherige));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 1"));
        EXPECT_FALSE(w.isEnabled(id(gVorherige)));
        w.click(id(gAbbruch));
    });
    schichteditor();
    EXPECT_TRUE(kaesten.empty());
    EXPECT_EQ(satz(), vorher);
}

// The mode button takes the short text but none of the other typed values,
// shows the dialog again with the other mode, makes it the default and does
// not mark the document as changed.
TEST_F(AusbauDlgPruefPegel, LayerModeButtonTakesOnlyTheShortText)
{
    mitsepstandard = 6;
    dlg([](TemplateDialog& w) {
        w.typeText(id(gKuerzel), QStringLiteral("  Bentonit  "));
        w.typeText(id(gTiefe), QStringLiteral("9"));
        w.typeText(id(gBreite), QStringLiteral("4"));
        w.typeText(id(gText), QStringLiteral("Kies"));
        w.typeText(id(gCode1), QStringLiteral("40"));
        w.typeText(id(gCode2), QStringLiteral("30"));
        w.click(id(gModus));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 1"));
        EXPECT_EQ(feld(w, gModus), QStringLiteral("SEP-&Kürzel:"));
        EXPECT_EQ(feld(w, gKuerzel), QStringLiteral("Bentonit"));
        EXPECT_EQ(feld(w, gTiefe), QStringLiteral("1.00"));
        EXPECT_EQ(feld(w, gBreite), QStringLiteral("2.00"));
        EXPECT_EQ(feld(w, gText), QStringLiteral("Tonsperre Quellton"));
        EXPECT_EQ(feld(w, gCode1), QStringLiteral("10"));
        EXPECT_EQ(feld(w, gCode2), QStringLiteral("20"));
        w.click(id(gAbbruch));
    });
    schichteditor();
    const rausbauwerte& t = v();
    EXPECT_EQ(t.sep[1], QStringLiteral("Bentonit"));
    EXPECT_EQ(t.mitsepkurz[1], 5);
    EXPECT_EQ(mitsepstandard, 5);
    EXPECT_FLOAT_EQ(t.depth[1], 1.0f);
    EXPECT_FLOAT_EQ(t.width[1], 2.0f);
    EXPECT_EQ(t.texte[1], QStringLiteral("Tonsperre Quellton"));
    EXPECT_EQ(t.bodenart[1][1], 10);
    EXPECT_EQ(t.anzahlschichten, 3);
    EXPECT_TRUE(datengesichert) << "switching the mode alone changes no drawn value";
}

// Inserting before layer 2 gives a layer halfway between layers 1 and 2
// with an empty text and codes 0; deleting layer 2 moves layer 3 up and
// clears the last slot.
TEST_F(AusbauDlgPruefPegel, InsertTakesTheMeanDepthAndDeleteClearsTheLastSlot)
{
    // Insert.
    klick(gNaechste);
    klick(gEinfuegen);
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 2"));
        EXPECT_EQ(feld(w, gTiefe), QStringLiteral("1.05"));
        EXPECT_EQ(feld(w, gText), QString());
        EXPECT_EQ(feld(w, gCode1), QStringLiteral("0"));
        EXPECT_EQ(feld(w, gCode2), QStringLiteral("0"));
        w.click(id(gNaechste));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 3"));
        EXPECT_EQ(feld(w, gTiefe), QStringLiteral("1.10"));
        EXPECT_EQ(feld(w, gText), QStringLiteral("Füllkies"));
        w.click(id(gFertig));
    });
    schichteditor();
    ASSERT_EQ(v().anzahlschichten, 4);
    EXPECT_FLOAT_EQ(v().depth[2], 1.05f);
    EXPECT_EQ(v().texte[2].trimmed(), QString());
    EXPECT_EQ(v().bodenart[2][1], 0);
    EXPECT_EQ(v().texte[3], QStringLiteral("Füllkies"));
    EXPECT_EQ(v().texte[4], QStringLiteral("Filterkies Sand"));
    EXPECT_TRUE(kaesten.empty());

    // Delete layer 2 of the original three.
    TearDown();
    SetUp();
    klick(gNaechste);
    klick(gLoeschen);
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 2"));
        EXPECT_EQ(feld(w, gTiefe), QStringLiteral("8.00"));
        EXPECT_EQ(feld(w, gText), QStringLiteral("Filterkies Sand"));
        w.click(id(gFertig));
    });
    laufen([] { editiausbau(g(), v(), 1, QStringLiteral("GWM 7 Verfüllung")); });
    ASSERT_EQ(v().anzahlschichten, 2);
    EXPECT_EQ(v().texte[2], QStringLiteral("Filterkies Sand"));
    EXPECT_FLOAT_EQ(v().depth[3], 0.0f);
    EXPECT_EQ(v().sep[3], QString());
    EXPECT_EQ(v().texte[3].trimmed(), QString());
    EXPECT_EQ(v().bodenart[3][1], 0);
    EXPECT_EQ(v().bodenart[3][2], 0);
}

// Refusals of "&einfügen": at a layer without depth the message names the
// depth with a single "!"; in a full part "Zu viele Schichten !!". Neither
// changes a layer; an empty layer opened past the last is dropped at the end.
TEST_F(AusbauDlgPruefPegel, InsertIsRefusedAtAnEmptyLayerAndInAFullPart)
{
    const QStringList vorher = satz();
    klick(gNaechste);
    klick(gNaechste);
    klick(gNaechste); // layer 4, not yet used
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 4"));
        EXPECT_EQ(feld(w, gTiefe), QStringLiteral("0.00"));
        w.click(id(gEinfuegen));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 4"));
        w.click(id(gVorherige));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 3"));
        w.click(id(gFertig));
    });
    schichteditor();
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(kaesten[0].text, QStringLiteral("aktuelle Schichttiefe <= 0,0 !"));
    EXPECT_EQ(v().anzahlschichten, 3) << "the empty layer 4 is dropped";
    EXPECT_EQ(satz(), vorher);

    // A full part.
    kaesten.clear();
    for (int j = 1; j <= 15; ++j)
        pegeltest::schicht(v(), j, float(j), 2.0f, QStringLiteral("S %1").arg(j), 30);
    const QStringList voll = satz();
    klick(gEinfuegen);
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7 Verfüllung / Schicht 1"));
        EXPECT_EQ(feld(w, gText), QStringLiteral("S 1"));
        w.click(id(gAbbruch));
    });
    schichteditor();
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(kaesten[0].text, QStringLiteral("Zu viele Schichten !!"));
    EXPECT_EQ(v().anzahlschichten, 15);
    EXPECT_EQ(satz(), voll);
}

// The basic-data dialog shows every stored value; the two height boxes
// exclude each other click by click; "Abbruch" keeps the values and the
// next opening shows them; "OK" takes the boxes and the next opening shows
// what it took.
TEST_F(AusbauDlgPruefPegel, BasicDataShowsTheValuesAndLinksTheHeightBoxes)
{
    g().artabshoehe = 1;
    g().ausbauwerte[3].okdesausbau = 1.25f;
    g().ausbauwerte[3].dxrksm = 0.75f;
    const QStringList vorher = satz();
    const auto kasten = [](const QString& text) {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << text.toStdString();
        return id(n);
    };
    const auto feldnach = [](const QString& text) {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << text.toStdString();
        return id(n + 1);
    };
    dlg([&](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Mehrfachpegel"));
        EXPECT_EQ(w.text(feldnach(QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("GWM 7"));
        EXPECT_EQ(w.text(feldnach(QStringLiteral("Höhe [m]:"))).trimmed(), QStringLiteral("100.00 mNHN"));
        EXPECT_EQ(w.text(feldnach(QStringLiteral("Höhenversatz [m]:"))).trimmed(), QStringLiteral("0.50"));
        EXPECT_EQ(w.text(feldnach(QStringLiteral("x [m]:"))).trimmed(), QStringLiteral("3.00"));
        EXPECT_NE(buildersteuerungohneblanks(QStringLiteral("Höhe [m unter OK Verf.]")), 0);
        EXPECT_NE(buildersteuerungohneblanks(QStringLiteral("dx [m]")), 0);
        const QStringList ok{QStringLiteral("-0.80"), QStringLiteral("-0.50"), QStringLiteral("1.25"),
                             QStringLiteral("0.00")};
        const QStringList dx{QStringLiteral("-0.50"), QStringLiteral("0.50"), QStringLiteral("0.75"),
                             QStringLiteral("0.00")};
        for (int k = 1; k <= 4; ++k) {
            const int a = buildersteuerungohneblanks(QStringLiteral("Ausbau %1").arg(k));
            ASSERT_NE(a, 0) << k;
            EXPECT_EQ(w.text(id(a + 1)).trimmed(), ok[k - 1]) << "casing " << k;
            EXPECT_EQ(w.text(id(a + 2)).trimmed(), dx[k - 1]) << "casing " << k;
        }
        EXPECT_TRUE(w.isChecked(kasten(QStringLiteral("OK Ausbau darstellen"))));
        const int nur = kasten(QStringLiteral("&nur abs. Höhe")), plus = kasten(QStringLiteral("+ a&bs. Höhe"));
        EXPECT_TRUE(w.isChecked(nur));
        EXPECT_FALSE(w.isChecked(plus));
        w.click(plus);
        EXPECT_FALSE(w.isChecked(nur)) << "ticking one box clears the other";
        EXPECT_TRUE(w.isChecked(plus));
        w.click(nur);
        EXPECT_TRUE(w.isChecked(nur));
        EXPECT_FALSE(w.isChecked(plus));
        w.click(nur);
        EXPECT_FALSE(w.isChecked(nur));
        EXPECT_FALSE(w.isChecked(plus));
        w.click(plus);
        w.setText(feldnach(QStringLiteral("x [m]:")), QStringLiteral("7.5"));
        w.click(kasten(QStringLiteral("&Abbruch")));
    });
    laufen([] { grunddatenausbau(g()); });
    EXPECT_EQ(satz(), vorher) << "\"Abbruch\" changes nothing";
    // Next opening after "Abbruch": the stored values; now OK with only
    // "+ abs. Höhe" ticked and "OK Ausbau darstellen" cleared.
    dlg([&](TemplateDialog& w) {
        const int nur = kasten(QStringLiteral("&nur abs. Höhe")), plus = kasten(QStringLiteral("+ a&bs. Höhe"));
        EXPECT_TRUE(w.isChecked(nur));
        EXPECT_FALSE(w.isChecked(plus));
        EXPECT_EQ(w.text(feldnach(QStringLiteral("x [m]:"))).trimmed(), QStringLiteral("3.00"));
        w.click(plus);
        w.click(kasten(QStringLiteral("OK Ausbau darstellen")));
        w.click(kasten(QStringLiteral("&OK")));
    });
    laufen([] { grunddatenausbau(g()); });
    EXPECT_EQ(g().artabshoehe, 2);
    EXPECT_EQ(g().okausbaudarstellen, 6);
    EXPECT_FLOAT_EQ(g().xpos, 3.0f);
    dlg([&](TemplateDialog& w) {
        EXPECT_FALSE(w.isChecked(kasten(QStringLiteral("&nur abs. Höhe"))));
        EXPECT_TRUE(w.isChecked(kasten(QStringLiteral("+ a&bs. Höhe"))));
        EXPECT_FALSE(w.isChecked(kasten(QStringLiteral("OK Ausbau darstellen"))));
        // Neither box: depths only.
        w.click(kasten(QStringLiteral("+ a&bs. Höhe")));
        w.click(kasten(QStringLiteral("&OK")));
    });
    laufen([] { grunddatenausbau(g()); });
    EXPECT_EQ(g().artabshoehe, 0);
    EXPECT_TRUE(kaesten.empty());
}

// The choice dialog names each gauge cut to 15 characters; the gauge menu
// shows the text below and the casings' switches; a button takes them, so
// the menu shown again after the basic data shows the new state; Escape in
// the menu takes nothing typed after that.
TEST_F(AusbauDlgPruefPegel, MenuShowsNamesSwitchesAndTheTextBelow)
{
    anzmehrfachpegel = 2;
    pegeltest::fuellen(*mehrfachpegel[2], 9.0f, QStringLiteral("Messstelle Nord Ost"));
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Mehrfachpegel"));
        EXPECT_EQ(feld(w, 1), QStringLiteral("zur &Menüleiste"));
        EXPECT_EQ(feld(w, 2), QStringLiteral("Editor Mehrfachpegel"));
        EXPECT_EQ(feld(w, 3), QStringLiteral("&neuer"));
        EXPECT_EQ(feld(w, 4), QStringLiteral("GWM 7"));
        EXPECT_EQ(w.text(id(5)), QStringLiteral("Messstelle Nord")) << "names are cut to 15 characters";
        w.click(id(4));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Mehrfachpegel GWM 7"));
        EXPECT_EQ(feld(w, mGrunddaten), QStringLiteral("&Grunddaten"));
        EXPECT_EQ(feld(w, mVerfuellung), QStringLiteral("&Verfüllung"));
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(feld(w, 2 + k), QStringLiteral("Ausbau &%1").arg(k));
            EXPECT_EQ(feld(w, mZeigen(k)), QStringLiteral("Ausbau %1 darstellen").arg(k));
            EXPECT_EQ(w.isChecked(id(mZeigen(k))), k <= 2) << "casing " << k;
        }
        EXPECT_EQ(feld(w, mFertig), QStringLiteral("&fertig"));
        EXPECT_EQ(feld(w, 12), QStringLiteral("&löschen"));
        EXPECT_EQ(feld(w, 13), QStringLiteral("&duplizieren"));
        EXPECT_EQ(feld(w, mTextunter), QStringLiteral("Endteufe 12 m#Ausbau 2018"));
        w.click(id(mZeigen(1)));
        w.click(id(mZeigen(3)));
        w.typeText(id(mTextunter), QStringLiteral("  Endteufe 15 m  "));
        w.click(id(mGrunddaten));
    });
    dlg([](TemplateDialog& w) {
        const int n = buildersteuerungohneblanks(QStringLiteral("&Abbruch"));
        ASSERT_NE(n, 0);
        w.click(id(n));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(feld(w, mTextunter), QStringLiteral("Endteufe 15 m"));
        EXPECT_FALSE(w.isChecked(id(mZeigen(1))));
        EXPECT_TRUE(w.isChecked(id(mZeigen(2))));
        EXPECT_TRUE(w.isChecked(id(mZeigen(3))));
        EXPECT_FALSE(w.isChecked(id(mZeigen(4))));
        w.click(id(mZeigen(4)));
        w.typeText(id(mTextunter), QStringLiteral("verworfen"));
        w.pressEscape();
    });
    laufen([] { editormehrfachpegel(0, false); });
    EXPECT_EQ(g().textunter, QStringLiteral("Endteufe 15 m"));
    EXPECT_EQ(g().ausbauwerte[1].darstellen, 6);
    EXPECT_EQ(g().ausbauwerte[2].darstellen, 5);
    EXPECT_EQ(g().ausbauwerte[3].darstellen, 5);
    EXPECT_EQ(g().ausbauwerte[4].darstellen, 6) << "Escape takes nothing";
    EXPECT_EQ(anzmehrfachpegel, 2);
    EXPECT_EQ(mehrfachpegel[2]->bez, QStringLiteral("Messstelle Nord Ost")) << "the shown name is not stored";
    EXPECT_TRUE(kaesten.empty());
}

// The layer editor opened from the gauge menu is titled with the gauge's
// name and the part.
TEST_F(AusbauDlgPruefPegel, LayerEditorFromTheMenuIsTitledByNameAndPart)
{
    klick(mVerfuellung);
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7Verfüllung / Schicht 1"));
        w.click(id(gAbbruch));
    });
    dlg([](TemplateDialog& w) { w.click(id(2 + 2)); }); // "Ausbau &2"
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("GWM 7Ausbau 2 / Schicht 1"));
        EXPECT_EQ(feld(w, gText), QStringLiteral("Vollrohr DN 32"));
        w.click(id(gAbbruch));
    });
    klick(mFertig);
    laufen([] { editormehrfachpegel(1, true); });
    EXPECT_FALSE(datengesichert) << "leaving the menu marks the document as changed";
}

} // namespace
