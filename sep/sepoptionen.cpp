// The interpreter's options block in the settings file: one value a line,
// 5 yes and 6 no.
#include "base/dateien.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "sep/sep.h"

namespace
{

/// Reads one line as a whole number; a line that is none marks the file.
bool zahlzeile(TextFileReader& f, int& wert)
{
    // The target is written only after a successful conversion, so a failed read leaves the option
    // as it was. Running out of lines returns false without an error being set here.
    QString s;
    if (!f.readLine(s))
        return false;
    qint32 v = 0;
    if (!parseFileInt(s.trimmed(), v)) {
        f.setError(ganzezahlerwartet(s));
        return false;
    }
    wert = v;
    return true;
}

// Like zahlzeile, but for a part of a line and without marking the file: the caller decides
// whether an unreadable part is an error.
bool zahlteil(const QString& s, int& wert)
{
    qint32 v = 0;
    if (!parseFileInt(s.trimmed(), v))
        return false;
    wert = v;
    return true;
}

} // namespace

// The order of the lines is the file format: einstladen reads them by position, without names, so
// both methods have to change together.
void tsep::einstspeichern(TextFileWriter& f) const
{
    const auto zahl = [&f](int v) { f.writeLine(QString::number(v)); };
    f.writeLine(einstkennung1);
    // Two options share a line: 5 and 6 are written as 56, and einstladen gets them back as 56 /
    // 10 and 56 % 10.
    zahl(langtxtmitstrati * 10 + sktxtmitfreiemtext);
    for (int v : {langtxtmitgenese, sktxtmitgeteilt, sktxtmitstrati, sktxtmitgenese, sktxtmitfarbe,
                  sktxtmitzusatz})
        zahl(v);
    f.writeLine(QStringLiteral("%1 # %2 # %3 # %4 # ")
                    .arg(langtxtmitzusatz)
                    .arg(geringmit2strichen)
                    .arg(spalte_b_usw_richtig)
                    .arg(qualitaet_ohneueberstrich));
    zahl(probentextmit2tiefen);
    for (const QString* s : {&txtsehrschwach, &txtschwach, &txtmittel, &txtstark, &txtsehrstark,
                             &kurztextefuersonderprobe, &kurztextefuergekernteprobe, &kurztextefuergestoerteprobe,
                             &gwendestr_, &gwangeststr_, &gwruhestr_, &gwartestr_, &gwgefalstr_, &gwgespstr_})
        f.writeLine(*s);
}

void tsep::einstladen(TextFileReader& f, int version)
{
    QString s;
    // Passes over the mark line that einstspeichern writes first; its content is not compared
    // here.
    if (!f.readLine(s))
        return;
    int v = 0;
    if (!zahlzeile(f, v))
        return;
    // A value up to 10 holds the first option alone. Packed values start at 55, since both digits
    // are 5 or 6, so the two forms cannot be confused.
    if (v <= 10) {
        langtxtmitstrati = v;
        sktxtmitfreiemtext = NEIN;
    } else {
        langtxtmitstrati = v / 10;
        sktxtmitfreiemtext = v % 10;
    }
    for (int* o : {&langtxtmitgenese, &sktxtmitgeteilt, &sktxtmitstrati, &sktxtmitgenese, &sktxtmitfarbe,
                   &sktxtmitzusatz})
        if (!zahlzeile(f, *o))
            return;
    // Set before the version test, so that files up to version 4, which skip the block below,
    // still leave defined values.
    langtxtmitzusatz = geringmit2strichen = spalte_b_usw_richtig = probentextmit2tiefen =
        qualitaet_ohneueberstrich = NEIN;
    if (version > 4) {
        if (!f.readLine(s))
            return;
        if (!s.contains(QLatin1Char('#'))) {
            if (!zahlteil(s, langtxtmitzusatz)) {
                f.setError(ganzezahlerwartet(s));
                return;
            }
        } else {
            const QStringList teile = (s + QLatin1Char('#')).split(QLatin1Char('#'));
            // A line with too few parts yields empty text here instead of an access past the end
            // of the list.
            const auto teil = [&teile](int i) { return i < teile.size() ? teile[i] : QString(); };
            // The parts are judged in pairs: one unreadable part resets both options of its pair,
            // and reading goes on.
            if (!zahlteil(teil(0), langtxtmitzusatz) || !zahlteil(teil(1), geringmit2strichen))
                langtxtmitzusatz = geringmit2strichen = 0;
            if (!zahlteil(teil(2), spalte_b_usw_richtig) || !zahlteil(teil(3), qualitaet_ohneueberstrich))
                spalte_b_usw_richtig = qualitaet_ohneueberstrich = NEIN;
        }
        if (!zahlzeile(f, probentextmit2tiefen))
            return;
        for (QString* w : {&txtsehrschwach, &txtschwach, &txtmittel, &txtstark, &txtsehrstark})
            if (!f.readLine(*w))
                return;
    }
    // The defaults come first and newer files overwrite them, so a file up to version 11 ends with
    // the standard lists. The groundwater texts below follow the same pattern.
    standardproben();
    if (version > 11)
        for (QString* w : {&kurztextefuersonderprobe, &kurztextefuergekernteprobe, &kurztextefuergestoerteprobe})
            if (!f.readLine(*w))
                return;
    standardgrundwasser();
    if (version > 12)
        for (QString* w : {&gwendestr_, &gwangeststr_, &gwruhestr_, &gwartestr_, &gwgefalstr_, &gwgespstr_})
            if (!f.readLine(*w))
                return;
}
