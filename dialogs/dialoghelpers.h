#pragma once
// Pieces shared by the two dialog engines: the record engine (dialogp.cpp)
// and the class-based builder (dialogbuilder.cpp).
//
// Contents:
//   gerade, ohneendblanks, ohnemnemonic    - small text and number helpers
//   beschriftungsbreite, zahlformat        - what an added control takes from its text
//   schliessanfrage                        - what a test responder sees
#include "platform/templatedialog.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace dialoghelpers
{

/// Nearest whole number, an exact half to the even neighbour.
inline int gerade(double v) { return static_cast<int>(std::nearbyint(v)); }

/// The text without its trailing blanks.
QString ohneendblanks(const QString& s);

/// A caption's mnemonic mark removed ("&&" stays one "&").
QString ohnemnemonic(const QString& text);

/// Width in caller units of a caption at the screen's dialog base width; a
/// mnemonic mark takes no room.
int beschriftungsbreite(const QString& text);

/// The decimals and the exponent digits a real-number field takes from its
/// initial text ("1.25": 2 decimals; "1.5E03": 1 decimal, 3 exponent
/// digits). `myexpoformat` stays as it is when the text has no exponent.
void zahlformat(const QString& text, int& kommastellen, int& myexpoformat);

/// What a test responder sees of a dialog: its title, its texts (kind 1)
/// and its closing buttons (kinds 7 to 9) among controls 1..anz; the
/// buttons' command ids go to `knopfids`.
template <class Items>
platform::ModalRequest schliessanfrage(const QString& titel, const Items& a, int anz,
                                       std::vector<int>& knopfids)
{
    platform::ModalRequest request;
    request.title = titel;
    QStringList texte;
    for (int i = 1; i <= anz; ++i) {
        const auto& c = a[size_t(i)];
        if (c.art == 1 && !c.stri.isEmpty())
            texte << c.stri;
        if (c.art >= 7 && c.art <= 9) {
            request.buttons << ohnemnemonic(c.stri);
            knopfids.push_back(100 + i);
        }
    }
    request.text = texte.join(QLatin1Char('\n'));
    return request;
}

} // namespace dialoghelpers
