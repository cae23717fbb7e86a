#pragma once
// The abbreviation editor "VRD-Kürzel" driven as a user drives it: the
// dialogs of one command answered in the order they come, and the editor's
// record items found by their text or their anchor.
#include "app/befehl.h"
#include "dialogs/dialogp.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kuerzelablauf
{

inline const QString kTitel = QStringLiteral("VRD-Kürzel");

// Each step answers one modal run; a box that a step's click brings up is
// answered by the next step, so refusals can be followed inside a page.
using Schritt = std::function<int(platform::ModalRequest&)>;

struct Kette {
    std::deque<Schritt> schritte;
};

inline void weiter(const std::shared_ptr<Kette>& k)
{
    platform::queueResponder([k](platform::ModalRequest& r) {
        if (k->schritte.empty()) {
            ADD_FAILURE() << "a dialog more than expected: " << r.title.toStdString() << " / "
                          << r.text.toStdString();
            return 0;
        }
        Schritt schritt = std::move(k->schritte.front());
        k->schritte.pop_front();
        if (!k->schritte.empty())
            weiter(k);
        return schritt(r);
    });
}

/// Runs `befehl` with its dialogs answered by `schritte`; every step must be
/// taken.
inline void ablauf(int befehl, std::vector<Schritt> schritte)
{
    auto k = std::make_shared<Kette>();
    k->schritte.assign(schritte.begin(), schritte.end());
    const size_t alle = k->schritte.size();
    weiter(k);
    befehlausfuehren(befehl);
    EXPECT_TRUE(k->schritte.empty()) << "command " << befehl << " took " << alle - k->schritte.size() << " of "
                                     << alle << " answers";
    platform::clearResponders();
}

/// The item of the open record dialog whose text reads `text` (blanks at
/// the ends aside); 0 and a failure when none.
inline int postenmit(const QString& text)
{
    for (int k = 1; k <= dialog->anz; ++k)
        if (dialog->a[size_t(k)].stri.trimmed() == text.trimmed())
            return k;
    ADD_FAILURE() << "no item " << text.toStdString();
    return 0;
}

/// The item of the open record dialog anchored at (x, y); 0 when none.
inline int posten(int x, int y)
{
    for (int k = 1; k <= dialog->anz; ++k)
        if (dialog->a[size_t(k)].x == x && dialog->a[size_t(k)].y == y)
            return k;
    return 0;
}

/// The control of the item anchored at (x, y).
inline int feld(int x, int y)
{
    const int p = posten(x, y);
    EXPECT_NE(p, 0) << "no item at " << x << ", " << y;
    return 100 + p;
}

/// The y anchor of row k (1..8) of the page.
inline int zeiley(int k) { return 84 + 28 * k; }

inline void drueck(platform::TemplateDialog& d, const QString& knopf) { d.click(100 + postenmit(knopf)); }

/// A step that answers one page of the editor: `tun` acts on it and must
/// close it with a button or Escape.
inline Schritt seite(std::function<void(platform::TemplateDialog&)> tun)
{
    return [tun](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "the editor was expected, not " << r.title.toStdString() << " / "
                          << r.text.toStdString();
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(d.title(), kTitel);
        tun(d);
        if (!d.isEnded()) {
            ADD_FAILURE() << "the page stayed open";
            d.pressEscape();
        }
        return 0;
    };
}

} // namespace kuerzelablauf
