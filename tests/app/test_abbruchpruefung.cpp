// Leaving an editor's dialog with "Abbruch" or with Escape (the close box)
// after typing into every field: the dialogs of the CPT, measured-value,
// inclinometer, penetrologger, measuring-rod, legend and sheet commands.
// Each case runs its command twice on the same document: once leaving the
// dialog untouched, once after changing every edit, box and list. The
// document written after both runs must be the same, so that nothing typed
// before a cancel reaches the document (and what the menus around the
// dialog do on their own is the same in both runs).
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;

/// How the user leaves the dialog under test.
enum class Weg { Abbruchknopf, Escape };

/// Types into every edit, flips every check box, picks another entry of
/// every list and clicks every radio button that is off.
void allesaendern(TemplateDialog& d)
{
    int n = 0;
    for (int id : d.ids()) {
        if (!d.isEnabled(id))
            continue;
        switch (d.type(id)) {
        case DialogControlType::Edit:
            d.typeText(id, QStringLiteral("7%1").arg(++n % 10));
            break;
        case DialogControlType::DropDownList:
        case DialogControlType::DropDownCombo:
            if (d.itemCount(id) > 1)
                d.selectItem(id, (d.currentIndex(id) + 1) % d.itemCount(id));
            break;
        default:
            break;
        }
    }
    for (int id : d.ids()) {
        if (!d.isEnabled(id))
            continue;
        if (d.type(id) == DialogControlType::CheckBox)
            d.click(id);
        else if (d.type(id) == DialogControlType::RadioButton && !d.isChecked(id))
            d.click(id);
    }
}

/// Queues the responder for the dialog under test, whose title starts with
/// `titel`: with `aendern` it changes everything first; then it leaves by
/// the way given.
void verlassen(const QString& titel, Weg weg, bool aendern, const QString& knopftext = QStringLiteral("&Abbruch"))
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        EXPECT_TRUE(t.startsWith(titel)) << t.toStdString() << " where " << titel.toStdString() << " was expected";
        if (aendern)
            allesaendern(d);
        if (weg == Weg::Escape) {
            d.pressEscape();
            return 0;
        }
        const int id = antwort::knopf(d, knopftext);
        EXPECT_NE(id, 0) << "no button " << knopftext.toStdString() << " in " << t.toStdString();
        if (id)
            d.click(id);
        else
            d.pressEscape();
        return 0;
    });
}

/// Presses the first push button of a chooser that is none of the chooser's
/// own buttons: the first object it lists.
void erstesobjekt(const QString& titel)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        EXPECT_TRUE(t.startsWith(titel)) << t.toStdString();
        for (int id : d.ids()) {
            const auto art = d.type(id);
            if (art != DialogControlType::PushButton && art != DialogControlType::DefaultButton)
                continue;
            const QString s = lesbar(d.text(id));
            if (s.startsWith(QStringLiteral("zur Menüleiste")) || s.startsWith(QStringLiteral("neu")))
                continue;
            d.click(id);
            return 0;
        }
        ADD_FAILURE() << "no object listed in " << t.toStdString();
        d.pressEscape();
        return 0;
    });
}

/// Presses `knopf` in the dialog titled `titel`.
void drueck(const QString& titel, const QString& knopf)
{
    antwort::druecken(titel, knopf);
}

/// One dialog under test: how the document is made, which command reaches
/// the dialog and the answers to every dialog on the way (`weg` queues them
/// around the dialog under test, which `ziel` queues).
struct Fall {
    const char* name;
    std::function<void()> anlegen;
    int befehl;
    std::function<void(const std::function<void()>& ziel)> weg;
    QString zieltitel;
    QString abbruchtext = QStringLiteral("&Abbruch");
};

const QString kDs = QStringLiteral("Drucksondierung");
const QString kMw = QStringLiteral("Messwertdiagramm");
const QString kIn = QStringLiteral("Inklinometer");
const QString kPe = QStringLiteral("Penetrologger");

/// CPT "DS 1" with three readings, made with the editor's "&neue" and its
/// readings typed in.
void cptanlegen()
{
    ASSERT_TRUE(drucksondierung->cptanlegen(1));
    cpt& c = *drucksondierung->slot(1);
    c.bez = QStringLiteral("DS 1");
    c.anzwerte = 3;
    const float t[] = {0.5f, 1, 1.5f}, q[] = {0.5f, 2, 4}, f[] = {0.1f, 0.2f, 0.3f};
    for (int i = 1; i <= 3; ++i) {
        c.tiefe[size_t(i)] = t[i - 1];
        c.druck[size_t(i)] = q[i - 1];
        c.reib[size_t(i)] = f[i - 1];
    }
    drucksondierung->cptct = 1;
}

/// The CPT menu of DS 1: `knopf` pressed, then what `innen` queues, then
/// the menu and the chooser left.
std::function<void(const std::function<void()>&)> cptmenue(const QString& knopf,
                                                            std::function<void()> vorziel = {})
{
    return [=](const std::function<void()>& ziel) {
        erstesobjekt(kDs);
        drueck(kDs, knopf);
        if (vorziel)
            vorziel();
        ziel();
        drueck(kDs, QStringLiteral("&fertig"));
        drueck(kDs, QStringLiteral("&zur Menüleiste"));
    };
}

/// A measured-value diagram with three pairs pasted from the clipboard.
void messwertanlegen()
{
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("0.5\t10\r\n1.0\t15.5\r\n1.5\t20\r\n")));
    drueck(kMw, QStringLiteral("&neues"));
    drueck(kMw, QStringLiteral("&Messwerte ändern"));
    drueck(kMw, QStringLiteral("Klemmbrett lesen"));
    antwort::meldung(nullptr, 1);
    drueck(kMw, QStringLiteral("&fertig"));
    drueck(kMw, QStringLiteral("&fertig"));
    drueck(kMw, QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(310);
}

std::function<void(const std::function<void()>&)> messwertmenue(const QString& knopf)
{
    return [=](const std::function<void()>& ziel) {
        erstesobjekt(kMw);
        drueck(kMw, knopf);
        ziel();
        drueck(kMw, QStringLiteral("&fertig"));
        drueck(kMw, QStringLiteral("zur &Menüleiste"));
    };
}

/// An inclinometer diagram with the defaults of a new one.
void inclinoanlegen()
{
    drueck(kIn, QStringLiteral("&neues"));
    drueck(kIn, QStringLiteral("fertig"));
    drueck(kIn, QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(312);
}

std::function<void(const std::function<void()>&)> inclinomenue(const QString& knopf,
                                                               std::function<void()> vorziel = {},
                                                               std::function<void()> nachziel = {})
{
    return [=](const std::function<void()>& ziel) {
        erstesobjekt(kIn);
        drueck(kIn, knopf);
        if (vorziel)
            vorziel();
        ziel();
        if (nachziel)
            nachziel();
        drueck(kIn, QStringLiteral("fertig"));
        drueck(kIn, QStringLiteral("zur &Menüleiste"));
    };
}

/// A penetrologger diagram with the defaults of a new one.
void penetroanlegen()
{
    drueck(kPe, QStringLiteral("&neuer"));
    drueck(kPe, QStringLiteral("fertig"));
    drueck(kPe, QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(313);
}

std::function<void(const std::function<void()>&)> penetromenue(const QString& knopf)
{
    return [=](const std::function<void()>& ziel) {
        erstesobjekt(kPe);
        drueck(kPe, knopf);
        ziel();
        drueck(kPe, QStringLiteral("fertig"));
        drueck(kPe, QStringLiteral("zur &Menüleiste"));
    };
}

/// The legend chooser with button `knopf`.
std::function<void(const std::function<void()>&)> legende(const QString& knopf)
{
    return [=](const std::function<void()>& ziel) {
        drueck(QStringLiteral("Legenden"), knopf);
        ziel();
    };
}

const std::vector<Fall>& faelle()
{
    static const std::vector<Fall> f = {
        {"CptBaseData", cptanlegen, 309, cptmenue(QStringLiteral("&Grunddaten")), kDs},
        {"CptSleeveFriction", cptanlegen, 309, cptmenue(QStringLiteral("&Mantelreibung")),
         QStringLiteral("Mantelreibung: ")},
        {"CptFrictionRatio", cptanlegen, 309, cptmenue(QStringLiteral("&Reibungsverhältnis")),
         QStringLiteral("Reibungsverhältnis: ")},
        {"CptPorePressure", cptanlegen, 309, cptmenue(QStringLiteral("&Porenwasserdruck")), QString()},
        {"CptModulus", cptanlegen, 309,
         cptmenue(QStringLiteral("Es / phi / cu"),
                  [] { drueck(QStringLiteral("Was ändern ?"), QStringLiteral("Steifemodul")); }),
         QString()},
        {"CptFrictionAngle", cptanlegen, 309,
         cptmenue(QStringLiteral("Es / phi / cu"),
                  [] { drueck(QStringLiteral("Was ändern ?"), QStringLiteral("Reibungswinkel")); }),
         QString()},
        {"CptShearStrength", cptanlegen, 309,
         cptmenue(QStringLiteral("Es / phi / cu"),
                  [] { drueck(QStringLiteral("Was ändern ?"), QStringLiteral("Undränierte")); }),
         QString()},
        {"CptModulusTable", cptanlegen, 309, cptmenue(QStringLiteral("S&teifemodul = f(Rf)")), kDs},
        {"CptCaptions", cptanlegen, 309, cptmenue(QStringLiteral("&Beschriftungen")),
         QStringLiteral("Beschriftungen ändern")},
        {"CptReadings", cptanlegen, 309, cptmenue(QStringLiteral("Mess&werte ändern")), kDs},
        {"CptManipulation", cptanlegen, 309, cptmenue(QStringLiteral("manipulieren")), QString()},
        {"MeasuredBaseData", messwertanlegen, 310, messwertmenue(QStringLiteral("&Grunddaten")), kMw},
        {"MeasuredValues", messwertanlegen, 310, messwertmenue(QStringLiteral("&Messwerte ändern")), kMw},
        {"MeasuredPen", messwertanlegen, 310, messwertmenue(QStringLiteral("L&inienstift")), kMw},
        {"InclinoBaseData", inclinoanlegen, 312, inclinomenue(QStringLiteral("Grunddaten")), QString()},
        {"InclinoLetters", inclinoanlegen, 312, inclinomenue(QStringLiteral("Buchstaben")),
         QStringLiteral("Buchstaben Messungen")},
        {"InclinoLink", inclinoanlegen, 312, inclinomenue(QStringLiteral("Werte verknüpfen")),
         QStringLiteral("Messwerte verknüpfen")},
        {"InclinoPens", inclinoanlegen, 312, inclinomenue(QStringLiteral("Linienstifte")),
         QStringLiteral("Farben Messungen")},
        {"InclinoValues", inclinoanlegen, 312,
         inclinomenue(
             QStringLiteral("Messwerte ändern"),
             [] { drueck(QStringLiteral("Messung auswählen"), QStringLiteral("Messung  1")); },
             [] { drueck(QStringLiteral("Messung auswählen"), QStringLiteral("&Abbruch")); }),
         QString()},
        {"PenetroBaseData", penetroanlegen, 313, penetromenue(QStringLiteral("Grunddaten")), QString()},
        {"PenetroValues", penetroanlegen, 313, penetromenue(QStringLiteral("Messwerte ändern")), QString()},
        {"MeasuringRod", [] {}, 304,
         [](const std::function<void()>& ziel) {
             antwort::meldung(nullptr, 1);
             ziel();
         },
         QString()},
        {"SoilLegend", [] {}, 2002, legende(QStringLiteral("&Bodenarten")), QString()},
        {"TextLegend", [] {}, 2002, legende(QStringLiteral("GW-Symbole")), QString()},
        {"CptLegend", [] {}, 2002, legende(QStringLiteral("Drucksondierungen (&Spitzen")), QString()},
        {"RfLegend", [] {}, 2002, legende(QStringLiteral("Drucksondierungen (Reibungs")), QString()},
        {"SoilIndexLegend", [] {}, 2002, legende(QStringLiteral("Drucksondierungen (Bodeninde")), QString()},
        {"ZoneLegend", [] {}, 2002, legende(QStringLiteral("\"&Homogen")), QString()},
        {"Mirror", [] {}, 322, [](const std::function<void()>& ziel) { ziel(); }, QString()},
        {"ZoneDefinition", [] {}, 702, [](const std::function<void()>& ziel) { ziel(); }, QString()},
    };
    return f;
}

class AbbruchPruefung : public ::testing::TestWithParam<std::tuple<size_t, Weg>>
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(kNeu);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
};

/// The CPT captions live beside the document (in the settings): compared
/// by themselves.
QStringList cptbeschriftungen()
{
    const auto& d = *drucksondierung;
    return {d.ueberspitzendruck, d.uebermantelreibung, d.ueberrf, d.ueberes, d.ueberphi, d.uebercu, d.ueberpwdr};
}

TEST_P(AbbruchPruefung, TypedValuesDoNotOutliveTheCancel)
{
    const Fall& fall = faelle()[std::get<0>(GetParam())];
    const Weg weg = std::get<1>(GetParam());
    fall.anlegen();
    ASSERT_EQ(platform::pendingResponders(), 0) << "making the document left answers unused";

    // Untouched, then changed: each run the command and leaves the dialog.
    fall.weg([&] { verlassen(fall.zieltitel, weg, false, fall.abbruchtext); });
    befehlausfuehren(fall.befehl);
    ASSERT_EQ(platform::pendingResponders(), 0) << "the way to the dialog did not run as expected";
    const QByteArray vorher = dokumentstand();
    const QStringList beschriftungen = cptbeschriftungen();
    const int undo = myrueckgaengig->anzahlundo();

    fall.weg([&] { verlassen(fall.zieltitel, weg, true, fall.abbruchtext); });
    befehlausfuehren(fall.befehl);
    EXPECT_EQ(platform::pendingResponders(), 0) << "the changed dialog did not end as the untouched one";
    platform::clearResponders();

    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(cptbeschriftungen(), beschriftungen);
    EXPECT_EQ(myrueckgaengig->anzahlundo(), undo) << "a cancelled dialog left an undo step behind";
}

std::string fallname(const ::testing::TestParamInfo<std::tuple<size_t, Weg>>& info)
{
    return std::string(faelle()[std::get<0>(info.param)].name) +
           (std::get<1>(info.param) == Weg::Escape ? "_Escape" : "_Abbruch");
}

INSTANTIATE_TEST_SUITE_P(Dialoge, AbbruchPruefung,
                         ::testing::Combine(::testing::Range<size_t>(0, faelle().size()),
                                            ::testing::Values(Weg::Abbruchknopf, Weg::Escape)),
                         fallname);

} // namespace
