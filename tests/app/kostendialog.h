// Helpers of the costing tests: the buttons and the fourteen edits and two
// boxes of the input dialog, the costing settings at their shipped values
// and profiles of given layer depths.
#pragma once

#include "app/einstellungen.h"
#include "base/globale.h"
#include "platform/templatedialog.h"
#include "profiles/profildaten.h"
#include "tests/support/protokoll.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kostendialog
{

inline std::string s(const QString& t) { return t.toStdString(); }

inline bool istknopf(const platform::TemplateDialog& d, int id)
{
    return d.type(id) == platform::DialogControlType::PushButton ||
           d.type(id) == platform::DialogControlType::DefaultButton;
}

/// The button whose caption reads `text`; 0 and a failure when none.
inline int knopfmit(platform::TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (istknopf(d, id) && lesbar(d.text(id)) == lesbar(text))
            return id;
    ADD_FAILURE() << "no button " << s(text) << " in " << s(d.title());
    return 0;
}

/// The fourteen edits and two boxes of the input dialog, found by where
/// they stand: left the boreholes, right the probings; in each column the
/// limits below each other and the prices beside them.
struct Felder {
    std::array<int, 3> bgrenze{}, rgrenze{};
    std::array<int, 4> bpreis{}, rpreis{};
    int bvoll = 0, rvoll = 0;
    bool gefunden = false;
};

inline Felder felder(platform::TemplateDialog& d)
{
    using platform::DialogControlType;
    Felder f;
    std::map<int, std::vector<std::pair<int, int>>> spalten; // x -> (y, id)
    std::vector<std::pair<int, int>> boxen;
    for (int id : d.ids()) {
        if (d.type(id) == DialogControlType::Edit)
            spalten[d.rect(id).x].push_back({d.rect(id).y, id});
        else if (d.type(id) == DialogControlType::CheckBox)
            boxen.push_back({d.rect(id).x, id});
    }
    if (spalten.size() != 4 || boxen.size() != 2) {
        ADD_FAILURE() << "input dialog: " << spalten.size() << " columns of edits, " << boxen.size() << " boxes";
        return f;
    }
    std::vector<std::vector<int>> sp;
    for (auto& [x, liste] : spalten) {
        std::sort(liste.begin(), liste.end());
        std::vector<int> ids;
        for (auto& [y, id] : liste)
            ids.push_back(id);
        sp.push_back(ids);
    }
    if (sp[0].size() != 3 || sp[1].size() != 4 || sp[2].size() != 3 || sp[3].size() != 4) {
        ADD_FAILURE() << "input dialog: columns of " << sp[0].size() << ", " << sp[1].size() << ", " << sp[2].size()
                      << ", " << sp[3].size() << " edits";
        return f;
    }
    std::copy(sp[0].begin(), sp[0].end(), f.bgrenze.begin());
    std::copy(sp[1].begin(), sp[1].end(), f.bpreis.begin());
    std::copy(sp[2].begin(), sp[2].end(), f.rgrenze.begin());
    std::copy(sp[3].begin(), sp[3].end(), f.rpreis.begin());
    std::sort(boxen.begin(), boxen.end());
    f.bvoll = boxen[0].second;
    f.rvoll = boxen[1].second;
    f.gefunden = true;
    return f;
}

/// The costing settings as shipped.
inline void werkswerte()
{
    bohrgrenze1 = rammgrenze1 = 5;
    bohrgrenze2 = rammgrenze2 = 10;
    bohrgrenze3 = rammgrenze3 = 15;
    bohrpreis1 = 40, bohrpreis2 = 50, bohrpreis3 = 60, bohrpreis4 = 70;
    rammpreis1 = 30, rammpreis2 = 32, rammpreis3 = 34, rammpreis4 = 36;
    bohrvollemeter = rammvollemeter = NEIN;
}

/// A profile with layers of the given lower depths (none: no layers).
inline void profil(int i, std::vector<float> tiefen)
{
    ASSERT_TRUE(erzeugerks(i));
    rks& p = *bohrprofile[i];
    p.schct = 0;
    if (tiefen.empty())
        return;
    ASSERT_TRUE(reserviereschichten(p, int(tiefen.size())));
    p.schct = int(tiefen.size());
    for (int k = 1; k <= p.schct; ++k)
        p.lage(k).tiefe = tiefen[size_t(k - 1)];
}

} // namespace kostendialog
