/*
 * Tells whether a dialog is open by asking one kind after the other until the first yes.
 */
#include "dialogs/dialogaktiv.h"

#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"

namespace
{
std::function<bool()>& abbruchdialog()
{
    // Made on the first call, so registration need not wait for start-up.
    static std::function<bool()> f;
    return f;
}
} // namespace

void setzeabbruchdialogabfrage(std::function<bool()> offen) { abbruchdialog() = std::move(offen); }

bool dialogaktiv()
{
    return tdialoglaeuft() || (mydiajobu && mydiajobu->binaktiv()) || (mydiagibu && mydiagibu->binaktiv()) ||
           (abbruchdialog() && abbruchdialog()());
}
