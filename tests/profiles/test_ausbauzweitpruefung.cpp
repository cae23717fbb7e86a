// A second look at the backfill and casing layer editors: what an inserted
// or cleared layer keeps, "Abbruch" in the casing editor after layers were
// taken, the casing layer pushed below the casing top by "fertig" and
// "vorherige", deleting the only casing layer, and which buttons mark the
// document as changed.
#include "app/shell.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/brunnenzeichnen.h"
#include "profiles/profildaten.h"
#include "profiles/verfuellausbaueditor.h"
#include "tests/profiles/logtest.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

using platform::TemplateDialog;

namespace
{

int id(int n) { return 100 + n; }

/// The text of a field without the blanks it is padded with.
QString feld(TemplateDialog& w, int n) { return w.text(id(n)).trimmed(); }

// Items of the backfill editor.
constexpr int vModus = 1, vKuerzel = 2, vTiefe = 6, vBreite = 8, vTextA = 10, vTextB = 12, vCode1 = 14,
              vAbbruch = 18, vVorherige = 20, vNaechste = 21, vLoeschen = 22, vEinfuegen = 23, vFertig = 24;
// Items of the casing editor.
constexpr int aTiefe = 6, aText = 8, aCode1 = 10, aAbbruch = 14, aVorherige = 16, aNaechste = 17,
              aLoeschen = 18, aFertig = 20;

const QString kTiefeNull = QStringLiteral("aktuelle Schichttiefe <= 0.0 !!");
const QString kTiefeOk = QStringLiteral("aktuelle Schichttiefe <= OK Ausbau !!");

/// A message box as the user reads it: title and text without the closing "|".
struct Kasten {
    QString titel;
    QString text;
};

/// The program with a new document and profile slot 1 as a new profile.
/// Every dialog an editor shows gets the next queued step; message boxes
/// are noted and answered with their first button.
class AusbauZweitEditor : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        altstandard = mitsepstandard;
        altgesichert = datengesichert;
        rks& p = logtest::neuesprofilimslot(1);
        anzbohrprofile = 1;
        p.bez = QStringLiteral("B 2");
    }
    void TearDown() override
    {
        platform::clearResponders();
        mitsepstandard = altstandard;
        datengesichert = altgesichert;
        programmabbauen();
    }

    static rks& profil() { return *bohrprofile[1]; }

    static void schicht(tverfuellausbau& l, int i, float tiefe, float vdm, const char* a, int code, const char* sep,
                        int modus)
    {
        rverfuellausbau& v = l[i];
        v.tiefe = tiefe;
        v.vdm = vdm;
        v.ftxt = QString::fromUtf8(a);
        v.dtxt1.clear();
        v.bodart = {};
        v.bodart[1] = code;
        v.sep = QString::fromUtf8(sep);
        v.mitsepkurz = qint8(modus);
    }
    /// Casing with the top at `ok` and the layers (depth, text); the free
    /// slots stand at the casing top as the program keeps them.
    static void ausbau(float ok, std::initializer_list<std::pair<float, const char*>> lagen)
    {
        rks& p = profil();
        p.okausbau = ok;
        for (int i = 1; i <= kVerfuellungenMax; ++i)
            schicht(*p.ausbau, i, ok, 1.0f, "", 0, "", 5);
        int i = 0;
        for (const auto& [tiefe, text] : lagen) {
            ++i;
            schicht(*p.ausbau, i, tiefe, 1.0f, text, 10 * i, "", 5);
        }
        p.anzausbau = i;
    }

    void dlg(std::function<void(TemplateDialog&)> f) { schritte.push_back(std::move(f)); }

    void laufen(const std::function<void()>& aufruf)
    {
        for (int i = 0; i < 100; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
        aufruf();
        platform::clearResponders();
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " dialog steps were not reached";
        schritte.clear();
    }

    int route(platform::ModalRequest& r)
    {
        static const QStringList kastentitel{QStringLiteral("Fehler"), QStringLiteral("Information"),
                                             QStringLiteral("Hinweis")};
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

    QStringList kastentexte() const
    {
        QStringList r;
        for (const Kasten& k : kaesten)
            r << k.titel + QStringLiteral(": ") + k.text;
        return r;
    }

    std::deque<std::function<void(TemplateDialog&)>> schritte;
    std::vector<Kasten> kaesten;
    int altstandard = 5;
    bool altgesichert = true;
};

} // namespace

// ---------------------------------------------------------------------------
// Backfill

// In a well, a layer inserted before layer 1 starts empty (depth 0, no
// texts, codes 0) but keeps the width, the short text and its kind of the
// layer that stood there; a layer cleared by deleting keeps the same three
// of the layer that was last.
TEST_F(AusbauZweitEditor, WellLayersInsertedOrClearedKeepWidthAndShortText)
{
    rks& p = profil();
    p.bohrung_brunnen = 1;
    schicht(*p.verfuell, 1, 1.5f, 1.2f, "Tonsperre", 30, "Bentonit", 6);
    schicht(*p.verfuell, 2, 4.25f, 2.0f, "Filterkies", 40, "4.25/G", 5);
    p.anzverfuell = 2;

    dlg([](TemplateDialog& w) { w.click(id(vEinfuegen)); });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 2 / Schicht 1"));
        EXPECT_EQ(feld(w, vTiefe), QStringLiteral("0.00"));
        EXPECT_EQ(feld(w, vTextA), QString());
        EXPECT_EQ(feld(w, vTextB), QString());
        EXPECT_EQ(feld(w, vCode1), QStringLiteral("0"));
        EXPECT_EQ(feld(w, vBreite), QStringLiteral("1.20")) << "the width stays with the slot";
        EXPECT_EQ(feld(w, vKuerzel), QStringLiteral("Bentonit")) << "the short text stays with the slot";
        EXPECT_EQ(feld(w, vModus), QStringLiteral("VRD-&Kürzel:"));
        w.typeText(id(vTiefe), QStringLiteral("0.5"));
        w.click(id(vFertig));
    });
    laufen([] { editiereverfuellung(profil(), 1, 1, 1); });
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join(u'\n').toStdString();
    ASSERT_EQ(p.anzverfuell, 3);
    const rverfuellausbau& neu = (*p.verfuell)[1];
    EXPECT_FLOAT_EQ(neu.tiefe, 0.5f);
    EXPECT_FLOAT_EQ(neu.vdm, 1.2f);
    EXPECT_EQ(neu.ftxt.trimmed(), QString());
    EXPECT_EQ(neu.bodart[1], 0);
    EXPECT_EQ(neu.mitsepkurz, 6);
    EXPECT_EQ((*p.verfuell)[2].ftxt, QStringLiteral("Tonsperre"));
    EXPECT_FLOAT_EQ((*p.verfuell)[2].vdm, 1.2f);
    EXPECT_EQ((*p.verfuell)[3].ftxt, QStringLiteral("Filterkies"));
    EXPECT_FLOAT_EQ((*p.verfuell)[3].vdm, 2.0f);

    // Deleting the new layer 1; then past the last layer to the slot left
    // behind by the layer that moved up.
    dlg([](TemplateDialog& w) { w.click(id(vLoeschen)); });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 2 / Schicht 1"));
        EXPECT_EQ(feld(w, vTextA), QStringLiteral("Tonsperre"));
        w.click(id(vNaechste));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(feld(w, vTextA), QStringLiteral("Filterkies"));
        w.click(id(vNaechste));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 2 / Schicht 3"));
        EXPECT_EQ(feld(w, vTiefe), QStringLiteral("0.00"));
        EXPECT_EQ(feld(w, vTextA), QString());
        EXPECT_EQ(feld(w, vCode1), QStringLiteral("0"));
        EXPECT_EQ(feld(w, vBreite), QStringLiteral("2.00")) << "the cleared slot keeps its width";
        EXPECT_EQ(feld(w, vKuerzel), QStringLiteral("4.25/G")) << "the cleared slot keeps its short text";
        EXPECT_EQ(feld(w, vModus), QStringLiteral("SEP-&Kürzel:"));
        w.click(id(vFertig));
    });
    laufen([] { editiereverfuellung(profil(), 1, 1, 1); });
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join(u'\n').toStdString();
    ASSERT_EQ(p.anzverfuell, 2) << "the empty last layer is dropped";
    EXPECT_EQ((*p.verfuell)[1].ftxt, QStringLiteral("Tonsperre"));
    EXPECT_EQ((*p.verfuell)[2].ftxt, QStringLiteral("Filterkies"));
}

// Leaving a backfill layer without depth backwards ("vorherige") while
// more layers follow is refused: the message comes, the same layer is
// shown again, and a depth put right then lets the editor end sorted.
TEST_F(AusbauZweitEditor, BackfillGoingBackFromALayerWithoutDepthIsRefused)
{
    rks& p = profil();
    schicht(*p.verfuell, 1, 1.0f, 1.0f, "A", 1, "", 5);
    schicht(*p.verfuell, 2, 2.0f, 1.0f, "B", 2, "", 5);
    schicht(*p.verfuell, 3, 3.0f, 1.0f, "C", 3, "", 5);
    p.anzverfuell = 3;

    dlg([](TemplateDialog& w) { w.click(id(vNaechste)); });
    dlg([](TemplateDialog& w) {
        w.typeText(id(vTiefe), QStringLiteral("0"));
        w.click(id(vVorherige));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 2 / Schicht 2"));
        EXPECT_EQ(feld(w, vTextA), QStringLiteral("B"));
        w.typeText(id(vTiefe), QStringLiteral("3.5"));
        w.click(id(vFertig));
    });
    laufen([] { editiereverfuellung(profil(), 1, 1, 0); });
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(kaesten[0].text, kTiefeNull);
    ASSERT_EQ(p.anzverfuell, 3);
    EXPECT_EQ((*p.verfuell)[1].ftxt, QStringLiteral("A"));
    EXPECT_EQ((*p.verfuell)[2].ftxt, QStringLiteral("C"));
    EXPECT_EQ((*p.verfuell)[3].ftxt, QStringLiteral("B"));
    EXPECT_FLOAT_EQ((*p.verfuell)[3].tiefe, 3.5f);
}

// The mode button and "Abbruch" leave the document as saved; the mode
// switch is kept with the layer and becomes the default. Any other button
// marks the document as changed, even without typing.
TEST_F(AusbauZweitEditor, OnlyModeAndCancelLeaveTheDocumentSaved)
{
    rks& p = profil();
    schicht(*p.verfuell, 1, 1.0f, 1.0f, "A", 1, "", 5);
    p.anzverfuell = 1;

    datengesichert = true;
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(feld(w, vModus), QStringLiteral("SEP-&Kürzel:"));
        w.click(id(vModus));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(feld(w, vModus), QStringLiteral("VRD-&Kürzel:"));
        w.click(id(vAbbruch));
    });
    laufen([] { editiereverfuellung(profil(), 1, 1, 0); });
    EXPECT_TRUE(datengesichert) << "a mode switch and cancel change nothing to be saved";
    EXPECT_EQ((*p.verfuell)[1].mitsepkurz, 6);
    EXPECT_EQ(mitsepstandard, 6);

    struct Fall {
        const char* name;
        int knopf;
    };
    const Fall faelle[] = {{"vorherige", vVorherige}, {"fertig", vFertig}, {"nächste", vNaechste}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        datengesichert = true;
        const int knopf = f.knopf;
        dlg([knopf](TemplateDialog& w) { w.click(id(knopf)); });
        if (knopf != vFertig)
            dlg([](TemplateDialog& w) { w.click(id(vAbbruch)); });
        laufen([] { editiereverfuellung(profil(), 1, 1, 0); });
        EXPECT_FALSE(datengesichert);
        EXPECT_EQ(p.anzverfuell, 1);
        EXPECT_EQ((*p.verfuell)[1].ftxt, QStringLiteral("A"));
    }
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join(u'\n').toStdString();
}

// ---------------------------------------------------------------------------
// Casing

// "Abbruch" keeps the casing layers taken on the way, drops what was typed
// on the layer shown, leaves the empty slot out of the count and sorts the
// list by depth.
TEST_F(AusbauZweitEditor, CasingCancelKeepsTakenLayersAndSortsThem)
{
    ausbau(0.5f, {{3.0f, "Filterrohr"}});
    dlg([](TemplateDialog& w) { w.click(id(aNaechste)); });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 2 / Schicht 2"));
        EXPECT_EQ(feld(w, aTiefe), QStringLiteral("0.50")) << "a new casing layer starts at the casing top";
        w.typeText(id(aTiefe), QStringLiteral("1.5"));
        w.typeText(id(aText), QStringLiteral("Vollrohr"));
        w.typeText(id(aCode1), QStringLiteral("7"));
        w.click(id(aNaechste));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 2 / Schicht 3"));
        w.typeText(id(aTiefe), QStringLiteral("9"));
        w.typeText(id(aText), QStringLiteral("Sumpfrohr"));
        w.click(id(aAbbruch));
    });
    laufen([] { editiereausbau(profil(), 1, 1); });
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join(u'\n').toStdString();
    const rks& p = profil();
    ASSERT_EQ(p.anzausbau, 2);
    EXPECT_FLOAT_EQ((*p.ausbau)[1].tiefe, 1.5f);
    EXPECT_EQ((*p.ausbau)[1].ftxt, QStringLiteral("Vollrohr"));
    EXPECT_EQ((*p.ausbau)[1].bodart[1], 7);
    EXPECT_FLOAT_EQ((*p.ausbau)[2].tiefe, 3.0f);
    EXPECT_EQ((*p.ausbau)[2].ftxt, QStringLiteral("Filterrohr"));
    EXPECT_NE((*p.ausbau)[3].ftxt, QStringLiteral("Sumpfrohr")) << "typed before cancel, not taken";
    EXPECT_NE((*p.ausbau)[3].tiefe, 9.0f);
}

// A casing layer not reaching below the casing top is put to 1 mm below the
// top, and the message comes, when the user tries to leave it with
// "fertig" or "vorherige" while more layers follow; the layer is shown
// again and keeps that depth when the editor is then cancelled.
TEST_F(AusbauZweitEditor, CasingLayerAboveTheTopIsPutBelowItOnFinishAndBack)
{
    struct Fall {
        const char* name;
        int schicht; // the layer that is set above the top
        int knopf;
    };
    const Fall faelle[] = {{"fertig on layer 1", 1, aFertig}, {"vorherige on layer 2", 2, aVorherige}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kaesten.clear();
        ausbau(0.5f, {{2.0f, "Vollrohr"}, {4.0f, "Filterrohr"}, {5.0f, "Sumpfrohr"}});
        const int knopf = f.knopf, n = f.schicht;
        if (n == 2)
            dlg([](TemplateDialog& w) { w.click(id(aNaechste)); });
        dlg([knopf](TemplateDialog& w) {
            w.typeText(id(aTiefe), QStringLiteral("0.2"));
            w.click(id(knopf));
        });
        dlg([n](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 2 / Schicht %1").arg(n)) << "the layer stays";
            EXPECT_EQ(feld(w, aTiefe), QStringLiteral("0.50"));
            w.click(id(aAbbruch));
        });
        laufen([] { editiereausbau(profil(), 1, 1); });
        ASSERT_EQ(kaesten.size(), 1u);
        EXPECT_EQ(kaesten[0].titel, QStringLiteral("Fehler"));
        EXPECT_EQ(kaesten[0].text, kTiefeOk);
        const rks& p = profil();
        ASSERT_EQ(p.anzausbau, 3);
        EXPECT_NEAR((*p.ausbau)[1].tiefe, 0.501, 1e-5) << "1 mm below the casing top, sorted first";
        EXPECT_FLOAT_EQ((*p.ausbau)[2].tiefe, n == 1 ? 4.0f : 2.0f);
        EXPECT_FLOAT_EQ((*p.ausbau)[3].tiefe, 5.0f);
    }
}

// Deleting the only casing layer leaves none; the layer shown after it is
// cleared to the casing top with no text and codes 0.
TEST_F(AusbauZweitEditor, CasingDeletingTheOnlyLayerLeavesNone)
{
    ausbau(-0.25f, {{3.0f, "Vollrohr"}});
    dlg([](TemplateDialog& w) {
        w.typeText(id(aText), QStringLiteral("geändert"));
        w.click(id(aLoeschen));
    });
    dlg([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 2 / Schicht 1"));
        EXPECT_EQ(feld(w, aTiefe), QStringLiteral("-0.25"));
        EXPECT_EQ(feld(w, aText), QString());
        EXPECT_EQ(feld(w, aCode1), QStringLiteral("0"));
        w.click(id(aFertig));
    });
    laufen([] { editiereausbau(profil(), 1, 1); });
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join(u'\n').toStdString();
    EXPECT_EQ(profil().anzausbau, 0);
    EXPECT_FLOAT_EQ((*profil().ausbau)[1].tiefe, -0.25f);
}

// ---------------------------------------------------------------------------
// What the sheet shows after an editor session

namespace
{

/// The drawing set-up of the log tests; the casing editor's dialogs are
/// answered by queued steps.
class AusbauZweitZeichnung : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        altstandard = mitsepstandard;
        altgesichert = datengesichert;
    }
    void TearDown() override
    {
        platform::clearResponders();
        mitsepstandard = altstandard;
        datengesichert = altgesichert;
        sigk.sumpftiefe = 0;
        farbfuellungprofile = NEIN;
        LogTest::TearDown();
    }
    void laufen(std::deque<std::function<void(TemplateDialog&)>> schritte, const std::function<void()>& aufruf)
    {
        for (int i = 0; i < 50; ++i)
            platform::queueResponder([&schritte, this](platform::ModalRequest& r) {
                if (r.kind != platform::ModalKind::TemplateDialog || !r.object || schritte.empty()) {
                    meldungen << r.title + QStringLiteral(": ") + r.text;
                    return 1;
                }
                auto f = std::move(schritte.front());
                schritte.pop_front();
                f(*static_cast<TemplateDialog*>(r.object));
                return 0;
            });
        aufruf();
        platform::clearResponders();
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " dialog steps were not reached";
    }
    QStringList meldungen;
    int altstandard = 5;
    bool altgesichert = true;
};

} // namespace

// Casing sections typed deepest first are drawn in depth order: the label
// rows name each section with its length from the sorted list (the first
// from the casing top), the deepest on the lowest row, and the depth texts
// stand in the column; the casing top label follows.
TEST_F(AusbauZweitZeichnung, CasingTypedDeepestFirstIsLabelledInDepthOrder)
{
    rks& p = logtest::neuesprofilimslot(1);
    p.bez = QStringLiteral("B 3");
    p.xpos = 15;
    p.myhoehe = 100;
    p.hoehetext = QStringLiteral("100.00");
    p.ausbaudarstellen = JA;
    p.ausbaubreite = 1.0f;
    p.okausbau = 0.5f;
    p.anzausbau = 0;
    for (int i = 1; i <= kVerfuellungenMax; ++i) {
        (*p.ausbau)[i] = rverfuellausbau{};
        (*p.ausbau)[i].tiefe = p.okausbau;
    }

    laufen({[](TemplateDialog& w) {
                w.typeText(id(aTiefe), QStringLiteral("4"));
                w.typeText(id(aText), QStringLiteral("Filterrohr"));
                w.click(id(aNaechste));
            },
            [](TemplateDialog& w) {
                w.typeText(id(aTiefe), QStringLiteral("2"));
                w.typeText(id(aText), QStringLiteral("Vollrohr"));
                w.click(id(aFertig));
            }},
           [&] { editiereausbau(p, 1, 1); });
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    ASSERT_EQ(p.anzausbau, 2);

    trace.clear();
    logtest::Textprotokoll protokoll(trace);
    ASSERT_TRUE(zeichneausbau(p, 1));
    QStringList t;
    for (const QString& s : protokoll.texte())
        t << s.trimmed();
    const qsizetype filter = t.indexOf(QStringLiteral("2.00 Filterrohr"));
    const qsizetype voll = t.indexOf(QStringLiteral("1.50 Vollrohr"));
    const qsizetype ok = t.indexOf(QStringLiteral("OK Ausbau = 99.50"));
    ASSERT_GE(filter, 0) << t.join(u'|').toStdString();
    ASSERT_GE(voll, 0) << t.join(u'|').toStdString();
    ASSERT_GE(ok, 0) << t.join(u'|').toStdString();
    EXPECT_LT(filter, voll) << "the rows go from the deepest section upward";
    EXPECT_LT(voll, ok);
    EXPECT_TRUE(t.contains(QStringLiteral("2.00")) && t.contains(QStringLiteral("4.00")))
        << "depth texts in the column: " << t.join(u'|').toStdString();
}
