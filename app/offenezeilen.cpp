// One line a row whose owner is not built yet. Delete the line of a row
// when you attach it.
#include "app/offenezeilen.h"

const std::vector<Offenerdokumentblock>& offenedokumentbloecke()
{
    using B = Dokumentblock;
    static const std::vector<Offenerdokumentblock> t = {
        {B::Kopfcad, 48, "Schriftfeld"},
        {B::Mincad, 48, "Mini-CAD-Zeichnung"},
        {B::Mincadzuerst, 48, "Reihenfolge der Mini-CAD-Zeichnung"},
        {B::Inclino, 41, "Inklinometerdiagramme"},
        {B::Penetro, 42, "Penetrologgerdiagramme"},
        {B::Bodkonlegende, 31, "Legende der Bodenarten und Konsistenzen"},
        {B::Cptlegende, 39, "Legende der Drucksondierungen"},
        {B::Rflegende, 39, "Legende des Reibungsverhältnisses"},
        {B::Bodenindex, 39, "Bodenindex-Diagramm"},
        {B::Allgemeinlegende, 31, "Allgemeine Legende"},
        {B::Textlegende, 31, "Textlegende"},
        {B::Bodenlegende, 31, "Bodenartenlegende"},
        {B::Objektklemmbrett, 32, "Objektauswahl"},
    };
    return t;
}

const std::vector<Offenerdokumentsatz>& offenedokumentsaetze()
{
    static const std::vector<Offenerdokumentsatz> t = {
        {int(Satzart::Tabellen), -1, 43, "Tabellen"},
        {-1, int(Zeilentext::Homogenbereiche), 44, "Homogenbereiche"},
        {-1, int(Zeilentext::Homogenlegende), 44, "Legende der Homogenbereiche"},
    };
    return t;
}

const std::vector<Offenereinstellungsblock>& offeneeinstellungsbloecke()
{
    using E = Einstellungsblock;
    static const std::vector<Offenereinstellungsblock> t = {
        {E::Eigenefarben, 34, "Eigene Farben"},
        {E::Bodenlegende, 31, "Bodenartenlegende"},
        {E::Bodkonlegende, 31, "Legende der Bodenarten und Konsistenzen"},
        {E::Cptlegende, 39, "Legende der Drucksondierungen"},
        {E::Rflegende, 39, "Legende des Reibungsverhältnisses"},
        {E::Bodenindex, 39, "Bodenindex-Diagramm"},
        {E::Allgemeinlegende, 31, "Allgemeine Legende"},
        {E::Textlegende, 31, "Textlegende"},
    };
    return t;
}

QString offenerblockname(Dokumentblock block)
{
    for (const Offenerdokumentblock& o : offenedokumentbloecke())
        if (o.block == block)
            return QString::fromUtf8(o.name);
    return {};
}
