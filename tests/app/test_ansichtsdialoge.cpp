// The screen display switches (401) and the view zoom (403, and 301 which
// runs it) as the user reaches them: through the dispatcher with test
// responders.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

using Dialog = platform::TemplateDialog;

/// Control ids of the two dialogs (100 + the item's number).
namespace ein
{
constexpr int signaturen = 101, mincad = 102, zoom = 105, ok = 106, abbruch = 107;
}
namespace zoom
{
constexpr int feld = 102, nehmen = 103, stufe04 = 104, stufe40 = 110, abbruch = 112;
}

// Starts the program afresh for each test, with a new configuration folder and fixed zoom values.
// A test first queues its answers with antwort and then runs the command, because the dialog asks
// for its answer while the command is still running.
class Ansichtsdialoge : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlohnedokument(101);
        // Set after the start and command 101, so whatever those left in the zoom globals is
        // overwritten. The later checks divide this 8.0 by the zoom: 2.5 must give a
        // vergroesserung of 3.2.
        vergroesserungstandard = 8.0;
        bildzoom = bildzoomstandard = 1.0;
        vergroesserung = vergroesserungstandard;
    }
    void TearDown() override
    {
        // Counted before the clearing, which would hide a dialog that was expected and did not
        // come.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
    static void antwort(const QString& titel, std::function<void(Dialog&)> tun)
    {
        platform::queueResponder([=](platform::ModalRequest& r) {
            EXPECT_EQ(r.title, titel);
            // The object is cast to a template dialog, so the kind is checked first. A wrong title
            // is reported but does not hold back the answer.
            if (r.kind == platform::ModalKind::TemplateDialog)
                tun(*static_cast<Dialog*>(r.object));
            return 0;
        });
    }
};

bool imkontextmenue(int id)
{
    // The first group holding the id decides, so an id that also stands in an earlier group with
    // another title gives false.
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int b : g.befehle)
            if (b == id)
                return g.titel == QStringLiteral("Ansicht");
    return false;
}

} // namespace

TEST_F(Ansichtsdialoge, BothCommandsAreInTheViewGroupOfTheContextMenu)
{
    EXPECT_TRUE(imkontextmenue(401));
    EXPECT_TRUE(imkontextmenue(403));
}

TEST_F(Ansichtsdialoge, DisplaySwitchesAreStoredAndCancelKeepsThem)
{
    // The two switches that are clicked start opposite to each other, so one click each has to
    // turn one off and the other on.
    bildschirmsignaturen = JA;
    zoomnachladenzuruecksetzen = NEIN;
    mincadzuerst = NEIN;
    antwort(QStringLiteral("Einstellen"), [](Dialog& w) {
        EXPECT_TRUE(w.isChecked(ein::signaturen));
        EXPECT_FALSE(w.isEnabled(ein::mincad)) << "the Mini-CAD order is set per layer in the Mini-CAD";
        w.click(ein::signaturen);
        w.click(ein::zoom);
        w.click(ein::ok);
    });
    befehlausfuehren(401);
    EXPECT_EQ(bildschirmsignaturen, NEIN);
    EXPECT_EQ(zoomnachladenzuruecksetzen, JA);
    EXPECT_EQ(mincadzuerst, NEIN);
    EXPECT_TRUE(datengesichert) << "view switches are no part of the document";

    // The same clicks again, now from NEIN and JA: if cancel stored them, both values would flip
    // back.
    antwort(QStringLiteral("Einstellen"), [](Dialog& w) {
        w.click(ein::signaturen);
        w.click(ein::zoom);
        w.click(ein::abbruch);
    });
    befehlausfuehren(401);
    EXPECT_EQ(bildschirmsignaturen, NEIN);
    EXPECT_EQ(zoomnachladenzuruecksetzen, JA);
}

TEST_F(Ansichtsdialoge, ZoomIsTypedOrChosenAndOutOfRangeChangesNothing)
{
    struct Fall {
        const char* name;
        int befehl;       // 403, or 301 which runs it
        const char* text; // typed into the zoom field; nullptr leaves it
        int knopf;
        bool meldung; // the range message comes
        double zoom;  // the zoom afterwards
    };
    // In the fifth case 20 is typed and stufe40 clicked, yet the message comes and 4.0 is not
    // taken: a typed value out of range also stops a preset.
    const Fall faelle[] = {
        {"typed and taken", 403, "2.5", zoom::nehmen, false, 2.5},
        {"preset", 301, nullptr, zoom::stufe40, false, 4.0},
        {"smallest preset", 403, nullptr, zoom::stufe04, false, 0.4},
        {"largest typed", 403, "16", zoom::nehmen, false, 16.0},
        {"typed 20 then a preset", 403, "20", zoom::stufe40, true, 1.0},
        {"typed below 0.4", 403, "0.3", zoom::nehmen, true, 1.0},
        {"cancel", 403, "3", zoom::abbruch, false, 1.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        bildzoom = bildzoomstandard = 1.0;
        vergroesserung = vergroesserungstandard;
        hori = verti = xlinksunten = ylinksunten = 17;
        antwort(QStringLiteral("Bildzoom"), [&f](Dialog& w) {
            EXPECT_EQ(w.text(zoom::feld).trimmed(), QStringLiteral("1.000"));
            if (f.text)
                w.typeText(zoom::feld, QString::fromUtf8(f.text));
            w.click(f.knopf);
        });
        QString meldung;
        // Queued second because the message follows the zoom dialog. Where no message is expected
        // nothing may be queued, or TearDown would find it left over.
        if (f.meldung)
            platform::queueResponder([&meldung](platform::ModalRequest& r) {
                EXPECT_EQ(r.title, QStringLiteral("Fehler"));
                meldung = r.text;
                return 1;
            });
        befehlausfuehren(f.befehl);
        if (f.meldung) {
            EXPECT_TRUE(meldung.startsWith(QStringLiteral("Zoomfaktor < 0.4 bzw. > 16.0 !")))
                << meldung.toStdString();
        }
        EXPECT_DOUBLE_EQ(bildzoom, f.zoom);
        EXPECT_DOUBLE_EQ(bildzoomstandard, f.zoom) << "Escape returns to the chosen zoom";
        EXPECT_DOUBLE_EQ(vergroesserung, vergroesserungstandard / f.zoom);
        // 1.0 is the start value of each case, so it stands for an unchanged zoom; a case that
        // chose 1.0 as its new zoom would be judged wrongly here.
        const bool gesetzt = f.zoom != 1.0;
        EXPECT_EQ(hori, gesetzt ? 0 : 17) << "a new zoom starts at the sheet's origin";
        EXPECT_EQ(xlinksunten + ylinksunten + verti, gesetzt ? 0 : 3 * 17);
    }
}
