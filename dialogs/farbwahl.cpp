/*
 * Hands colour bytes and caption to farbdialogmitkopf and returns its answer.
 */
#include "dialogs/farbwahl.h"

#include "base/farbdialog.h"

bool farbwahl(quint8& r, quint8& g, quint8& b, const QString& name)
{
    return farbdialogmitkopf(r, g, b, name);
}
