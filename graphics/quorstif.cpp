#include "graphics/quorstif.h"

#include "base/zahlen.h"
#include "graphics/stift.h"

#include <QRegularExpression>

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

QString tquorstift::save() const
{
    return QStringLiteral("%1 %2 %3 ").arg(myrc.r).arg(myrc.g).arg(myrc.b) +
           fileRealText(double(myrc.penwidth));
}

bool tquorstift::load(const QString& zeile)
{
    static const QRegularExpression trenner(QStringLiteral("[ \\t]+"));
    const QStringList teile = zeile.trimmed().split(trenner, Qt::SkipEmptyParts);
    if (teile.size() < 4)
        return false;
    qint32 farbe[3];
    double breite = 0;
    for (int i = 0; i < 3; ++i)
        if (!parseFileInt(teile[i], farbe[i]))
            return false;
    if (!parseFileReal(teile[3], breite))
        return false;
    myrc.r = quint8(farbe[0] & 0xFF);
    myrc.g = quint8(farbe[1] & 0xFF);
    myrc.b = quint8(farbe[2] & 0xFF);
    myrc.penwidth = float(breite);
    return true;
}

void stifteanlegen()
{
    static const char* const namen[kNamedPenCount] = {
        "Bohrprofil",    "Rammsondierungen", "Drucksondierungen", "Messwertdiagramme",
        "Mehrfachpegel", "Blattrand",        "Gelände",           "Verfüllung",
        "Ausbau",        "Schneidkanten",    "Legendeumrahmung",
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
