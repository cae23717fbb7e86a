#include "dialogs/farbwahl.h"

#include "platform/colordialog.h"

#include <array>

namespace
{
std::array<quint32, 16> g_eigenefarben{}; // custom colours of the dialog
} // namespace

bool farbwahl(quint8& r, quint8& g, quint8& b, const QString& name)
{
    platform::ColorDialogRequest q;
    q.caption = name;
    q.rgb = (quint32(r) << 16) | (quint32(g) << 8) | b;
    q.custom = g_eigenefarben;
    if (!platform::runColorDialog(q))
        return false;
    g_eigenefarben = q.custom;
    r = quint8((q.rgb >> 16) & 0xFF);
    g = quint8((q.rgb >> 8) & 0xFF);
    b = quint8(q.rgb & 0xFF);
    return true;
}
