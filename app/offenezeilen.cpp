// One line a row whose owner is not built yet. Delete the line of a row
// when you attach it.
#include "app/offenezeilen.h"

const std::vector<Offenerdokumentblock>& offenedokumentbloecke()
{
    static const std::vector<Offenerdokumentblock> t = {
    };
    return t;
}

const std::vector<Offenerdokumentsatz>& offenedokumentsaetze()
{
    static const std::vector<Offenerdokumentsatz> t = {
    };
    return t;
}

const std::vector<Offenereinstellungsblock>& offeneeinstellungsbloecke()
{
    static const std::vector<Offenereinstellungsblock> t = {};
    return t;
}

QString offenerblockname(Dokumentblock block)
{
    for (const Offenerdokumentblock& o : offenedokumentbloecke())
        if (o.block == block)
            return QString::fromUtf8(o.name);
    return {};
}
