/*
 * Manages two tables of named drawing settings, pens and text sizes, each filled by its own
 * creation function and indexed from 1. A pen puts its colour and width into the kernel and can
 * later put back what it found there; a text size changes the kernel's slot and magnification only
 * where they differ and restores nothing. Pens also convert to and from a line of text. A text
 * size looks up its face in schriftliste during construction, so that list must be filled
 * beforehand for a match.
 */
#include "graphics/quorstif.h"

#include <cmath>
#include <limits>
#include "base/farbdialog.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"


#include <cmath>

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
    // Copied after the width is set, so that a setzeprev without an earlier setze selects this
    // default pen.
    oldmyrc = myrc;
}

void tquorstift::setze()
{
    // The kernel's pen must be read before it is replaced. Only one level is kept: a second setze
    // on the same object overwrites the first saved pen.
    holestift(oldmyrc.r, oldmyrc.g, oldmyrc.b, oldmyrc.penwidth);
    setzestiftdirekt(myrc.r, myrc.g, myrc.b, myrc.penwidth);
}

void tquorstift::setzeprev() { setzestiftdirekt(oldmyrc.r, oldmyrc.g, oldmyrc.b, oldmyrc.penwidth); }

bool tquorstift::aenderedia() { return farbdialog(myrc.r, myrc.g, myrc.b, name, 0); }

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
    const QStringList teile = blanktabgetrennt(zeile.trimmed());
    if (teile.size() < 4)
        return false;
    // All values are parsed into locals first, so a bad fourth field cannot leave a half-changed
    // pen.
    qint32 farbe[3];
    double breite = 0;
    for (int i = 0; i < 3; ++i)
        if (!parseFileInt(teile[i], farbe[i]))
            return false;
    // A width beyond the stored single's range would not come back.
    float sbreite = 0;
    if (!parseFileReal(teile[3], breite) || !realzusingle(breite, sbreite))
        return false;
    // The mask wraps out-of-range values rather than rejecting them: 300 becomes 44 and -1 becomes
    // 255.
    myrc.r = quint8(farbe[0] & 0xFF);
    myrc.g = quint8(farbe[1] & 0xFF);
    myrc.b = quint8(farbe[2] & 0xFF);
    myrc.penwidth = sbreite;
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

std::array<std::unique_ptr<tquorschrift>, kNamedFontCount + 1> schriften;

tquorschrift::tquorschrift(const QString& nname)
{
    null();
    name = nname;
}

void tquorschrift::null()
{
    fontname = QStringLiteral("Arial");
    nr = 1;
    // An entry equal to "Arial" wins over a longer name that only contains it.
    for (qsizetype i = 0; i < schriftliste.size(); ++i)
        if (schriftliste[i].toLower().contains(QStringLiteral("arial"))) {
            nr = qint32(i + 1);
            fontname = schriftliste[i];
            break;
        }
    // For a list of "Arial Narrow", "Arial" the first loop picks position 1 and this one corrects
    // it to 2; with no match at all, nr stays 1.
    for (qsizetype i = 0; i < schriftliste.size(); ++i)
        if (schriftliste[i].toLower() == QStringLiteral("arial")) {
            nr = qint32(i + 1);
            fontname = schriftliste[i];
            break;
        }
    rmag = 35.0;
    nlfitalic = 0;
    nlfweight = 400;
}

void tquorschrift::setze()
{
    if (!gleicheschrift(aktzeichensatz, myfontnr))
        choosecharset(myfontnr);
    if (std::abs(holectrmag() - rmag) > 0.05)
        ctrmag(rmag);
}

void schriftenanlegen()
{
    static const char* const namen[kNamedFontCount] = {
        "Bezeichnung", "Höhen", "Text A1", "Text A2", "Verfüllung", "Tiefen", "Texte links",
    };
    for (int i = 1; i <= kNamedFontCount; ++i)
        schriften[i] = std::make_unique<tquorschrift>(QString::fromUtf8(namen[i - 1]));
}

tquorschrift* quorschrift(const QString& name)
{
    // Skips empty entries such as index 0. The table keeps ownership, and running schriftenanlegen
    // again invalidates the returned pointer.
    for (auto& s : schriften)
        if (s && s->name == name)
            return s.get();
    return nullptr;
}
