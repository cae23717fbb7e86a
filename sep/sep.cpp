// The interpreter object: options, catalogue choice and loading.
// The run is in sepinterpret.cpp, the getters in sepergebnis.cpp.
#include "sep/sep.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "sep/quorseptexte.h"

#include <algorithm>

// Fills a tsep with defaults, settles which catalogue file applies and moves the eight tables
// between files and memory. Reads go through ladenaus, which parses into a separate SepKatalog and
// passes it to katalogsetzen only on success; writes take the opposite way through katalog and
// speichernnach. sepdateiladen has to run before sepdateineuladen, because it sets the two
// language paths and englischvorhanden. The accessors at the end treat entries as 1-based and
// bounded by each table's count.
tsep* sep = nullptr;

tsep::tsep()
{
    einstkennung1 = QStringLiteral("QUORKURZ V 1 00");
    standardproben();
    standardgrundwasser();
    standardqualitaeten();
    for (tusepkurz* t : {&strati, &petroh, &petron, &petroa, &genese, &farben, &zusaetze, &proben})
        t->fill(rusepkurz{});
    zusaetze[0].sk = QStringLiteral("et"); // end of hole: always accepted, gives no text
    grundwassertiefe.fill(-1);
    // The lambda asks the global QuorSepTexte at each call, so later changes of the assignment
    // take effect without setting zuordnung again.
    zuordnung = [](int zeile, int position) { return QuorSepTexte.gettextnr(zeile, position); };
}

QString tsep::tr_d(const QString& s) const { return dialogtext ? dialogtext(s) : dialogText(s); }

void tsep::standardqualitaeten()
{
    txtsehrschwach = tr_g(QStringLiteral("sehr schwach"));
    txtschwach = tr_g(QStringLiteral("schwach"));
    txtmittel = tr_g(QStringLiteral("mittel"));
    txtstark = tr_g(QStringLiteral("stark"));
    txtsehrstark = tr_g(QStringLiteral("sehr stark"));
}

void tsep::standardproben()
{
    kurztextefuersonderprobe = QStringLiteral("so");
    kurztextefuergekernteprobe = QStringLiteral("kp");
    kurztextefuergestoerteprobe = QStringLiteral("bog, bgp");
}

void tsep::standardgrundwasser()
{
    gwendestr_ = QStringLiteral("gw");
    gwangeststr_ = QStringLiteral("gws");
    gwruhestr_ = QStringLiteral("gwr");
    gwartestr_ = QStringLiteral("gwa");
    gwgefalstr_ = QStringLiteral("gwf");
    gwgespstr_ = QStringLiteral("gwg");
}

// A catalogue the user saved (in the program's own folder) wins over the one
// installed with the program.
QString sepkatalogpfad(const QString& name)
{
    const QString eigener = platform::findFileIgnoringCase(programmverzeichnis, name);
    if (!eigener.isEmpty())
        return eigener;
    const QString geliefert = platform::findDataFile(name);
    // With neither file found, the result is still a full path in the data folder, so callers get
    // a file name to try and not an empty string.
    return geliefert.isEmpty() ? platform::dataFolder() + name : geliefert;
}

bool tsep::englischvorhandentesten()
{
    // Only the identification line decides whether the English file counts.
    TextFileReader datei;
    if (!dateivorhanden(dateipfad_e) || !oeffnetextlesen(datei, dateipfad_e, 0))
        return false;
    QString erste;
    // The comparison is exact: an empty file, other letter case or a trailing blank makes the
    // English catalogue count as absent.
    return datei.readLine(erste) && erste == kSepKennung0;
}

SepDateiErgebnis tsep::sepdateiladen(int)
{
    dateiname_d = kSepDateiDeutsch;
    dateiname_e = kSepDateiEnglisch;
    dateipfad_d = sepkatalogpfad(dateiname_d);
    dateipfad_e = sepkatalogpfad(dateiname_e);
    ergename = kSepDateiListe;
    ergepfad = programmverzeichnis + ergename;
    // The test opens dateipfad_e, so the paths must be set before it.
    englischvorhanden = englischvorhandentesten();
    // Without a usable English file the German one is read, while the option itself keeps its
    // value.
    const bool englisch = englischvorhanden && sepkuerzelinenglisch == JA;
    return ladenaus(englisch ? dateipfad_e : dateipfad_d);
}

SepDateiErgebnis tsep::sepdateineuladen()
{
    // Counts as success although nothing is read; the tables and the file in use stay as they are.
    if (!englischvorhanden)
        return {true, false, QString()};
    return ladenaus(sepkuerzelinenglisch == JA ? dateipfad_e : dateipfad_d);
}

SepDateiErgebnis tsep::laden(int ohnedialog)
{
    if (ohnedialog == 0) {
        // The dialog works on copies, so a cancel leaves dateipfad and dateiname untouched.
        QString muster = dateipfad, name = dateiname;
        if (!dateioeffnendialog(muster, name))
            return {};
        return ladenaus(name);
    }
    return ladenaus(dateipfad);
}

SepDateiErgebnis tsep::speichern()
{
    // The installed catalogue is read-only; a saved one belongs in the
    // program's own folder, where it is found first at the next start.
    QString muster = dateipfad.startsWith(platform::dataFolder()) || dateipfad.isEmpty()
                         ? programmverzeichnis + (dateiname.isEmpty() ? kSepDateiDeutsch : dateiname)
                         : dateipfad;
    QString name = muster;
    if (!dateispeicherndialog(muster, name))
        return {};
    // Saving does not switch the file in use: dateipfad and dateiname keep their old values.
    return speichernnach(name);
}

SepDateiErgebnis tsep::ladenaus(const QString& pfad)
{
    // Set before the read and kept if it fails; the names then denote the new file while the
    // tables still hold the previous catalogue.
    dateipfad = pfad;
    dateiname = filePart(pfad);
    SepKatalog k;
    const SepDateiErgebnis e = sepkatalogdateilesen(pfad, k);
    if (e.ok)
        katalogsetzen(k);
    return e;
}

SepDateiErgebnis tsep::speichernnach(const QString& pfad) const
{
    return sepkatalogdateischreiben(pfad, katalog());
}

void tsep::katalogsetzen(const SepKatalog& k)
{
    // Both arrays must follow SepTabelle order, since t also indexes k.tabellen.
    tusepkurz* tabellen[kSepTabellen] = {&strati, &petroh, &petron,   &petroa,
                                         &genese, &farben, &zusaetze, &proben};
    int* anzahlen[kSepTabellen] = {&anzstrati, &anzpetroh, &anzpetron,   &anzpetroa,
                                   &anzgenese, &anzfarben, &anzzusaetze, &anzproben};
    for (int t = 0; t < kSepTabellen; ++t) {
        const auto& quelle = k.tabellen[t];
        // Surplus entries are dropped: 600 source entries give n = 500, stored at 1..500, and
        // entry 0 keeps "et".
        const int n = int(std::min<size_t>(quelle.size(), kSepMaxEintraege));
        // Entries beyond n keep old values; they are never searched.
        for (int i = 0; i < n; ++i)
            (*tabellen[t])[i + 1] = quelle[size_t(i)];
        *anzahlen[t] = n;
    }
    katalog_geladen = true;
    // Needed even when all counts stay equal, because the lookup index could not otherwise notice
    // changed abbreviations.
    katalogveraendert();
}

SepKatalog tsep::katalog() const
{
    const tusepkurz* tabellen[kSepTabellen] = {&strati, &petroh, &petron,   &petroa,
                                               &genese, &farben, &zusaetze, &proben};
    const int anzahlen[kSepTabellen] = {anzstrati, anzpetroh, anzpetron,   anzpetroa,
                                        anzgenese, anzfarben, anzzusaetze, anzproben};
    SepKatalog k;
    // Starting at 1 keeps the built-in "et" out of the copy, and so out of saved files.
    for (int t = 0; t < kSepTabellen; ++t)
        for (int i = 1; i <= anzahlen[t]; ++i)
            k.tabellen[t].push_back((*tabellen[t])[i]);
    return k;
}

namespace
{

// The tables and their counts in SepTabelle order.
constexpr tusepkurz tsep::*kTabellen[kSepTabellen] = {&tsep::strati,   &tsep::petroh, &tsep::petron,
                                                      &tsep::petroa,   &tsep::genese, &tsep::farben,
                                                      &tsep::zusaetze, &tsep::proben};
constexpr int tsep::*kAnzahlen[kSepTabellen] = {&tsep::anzstrati,   &tsep::anzpetroh, &tsep::anzpetron,
                                                &tsep::anzpetroa,   &tsep::anzgenese, &tsep::anzfarben,
                                                &tsep::anzzusaetze, &tsep::anzproben};

} // namespace

const tusepkurz& tsep::tabelle(SepTabelle t) const { return this->*kTabellen[int(t)]; }

// The counts are public and can be set from outside; clamping turns -3 into 0 and 700 into 500, so
// loops stay inside the table.
int tsep::anzahl(SepTabelle t) const { return std::clamp(this->*kAnzahlen[int(t)], 0, kSepMaxEintraege); }

const rusepkurz& tsep::eintrag(const tusepkurz& t, int anz, int i)
{
    // Static, because a reference to it is returned and must outlive the call.
    static const rusepkurz leer;
    if (i < 1 || i > anz)
        return leer;
    return t[i];
}

QString tsep::alles(const tusepkurz& t, int anz, int i)
{
    const rusepkurz& e = eintrag(t, anz, i);
    // Without this second check the empty entry would come out as " ()"; a valid one with sk "fS"
    // and sl "Feinsand" gives "fS (Feinsand)".
    if (i < 1 || i > anz)
        return QString();
    return e.sk + QStringLiteral(" (") + e.sl + QLatin1Char(')');
}
