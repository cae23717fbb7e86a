#include "graphics/quorstif.h"

#include "graphics/stift.h"

std::array<std::unique_ptr<tquorstift>, kNamedPenCount + 1> stifte;

tquorstift::tquorstift(const QString& nname)
{
    null();
    name = nname;
}

void tquorstift::null()
{
    myrc = rstifttype_ext{};
    myrc.penwidth = 0.4f;
    oldmyrc = myrc;
}

void tquorstift::setze()
{
    holestift(oldmyrc.r, oldmyrc.g, oldmyrc.b, oldmyrc.penwidth);
    setzestiftdirekt(myrc.r, myrc.g, myrc.b, myrc.penwidth);
}

void tquorstift::setzeprev() { setzestiftdirekt(oldmyrc.r, oldmyrc.g, oldmyrc.b, oldmyrc.penwidth); }

void tquorstift::uebergebe(quint8 nr, quint8 ng, quint8 nb, float npenwidth)
{
    myrc.r = nr;
    myrc.g = ng;
    myrc.b = nb;
    myrc.penwidth = npenwidth;
}

void tquorstift::setfarbe(rcolor_ext rc)
{
    myrc.r = rc.r;
    myrc.g = rc.g;
    myrc.b = rc.b;
}

void stifteanlegen()
{
    static const char* const namen[kNamedPenCount] = {
        "Bohrprofil", "Rammsondierungen", "Drucksondierungen", "Messwertdiagramme", "Mehrfachpegel", "Blattrand",
        "Gelände",    "Verfüllung",       "Ausbau",            "Schneidkanten",     "Legendeumrahmung",
    };
    for (int i = 1; i <= kNamedPenCount; ++i)
        stifte[i] = std::make_unique<tquorstift>(QString::fromUtf8(namen[i - 1]));
    // The cut edges are drawn finer than the other objects.
    stifte[10]->setbreite(0.2f);
}

void stiftefreigeben()
{
    for (auto& s : stifte)
        s.reset();
}
