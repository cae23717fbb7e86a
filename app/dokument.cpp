#include "app/dokument.h"

#include "base/dateiliste.h"

#include "app/autosave.h"
#include "app/dokumentwerte.h"
#include "app/offenezeilen.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/wertebereich.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "platform/modal.h"
#include "platform/window.h"
#include "sep/sep.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

Dokumentdienste dokumentdienste;

namespace {

bool g_dateiaktiv = false; // a load or save is running

/// Sets a flag for the lifetime of a scope and restores the old value.
class Merker {
public:
    explicit Merker(bool& flag) : m_flag(flag), m_alt(flag) { m_flag = true; }
    ~Merker() { m_flag = m_alt; }
    Merker(const Merker&) = delete;
    Merker& operator=(const Merker&) = delete;

private:
    bool& m_flag;
    bool m_alt;
};

void meldungenzeigen(const std::vector<Dokumentmeldung>& meldungen)
{
    for (const Dokumentmeldung& m : meldungen)
        meldungsboxmitton(m.titel, m.text, m.knoepfe, 0, 1);
}

/// Runs `f` for every block that has the routine, in file order.
template <typename F> void fuerjedenblock(F f)
{
    for (int i = 0; i < int(Dokumentblock::Anzahl); ++i)
        f(dokumentblockfunktionen(Dokumentblock(i)));
}

/// Writes bytes beside the target and renames them over it only when all
/// were written; an empty text on success, else the reason.
QString dateischreiben(const QString& name, const QByteArray& daten)
{
    TextFileWriter datei;
    if (!oeffnetextschreiben(datei, name))
        return datei.errorString();
    datei.writeBytes(daten);
    if (!datei.commit())
        return datei.errorString();
    return {};
}

} // namespace

bool allesgesichert() { return profildatengesichert() && kopfdatengesichert(); }

bool profildatengesichert()
{
    if (!datengesichert)
        return false;
    for (int i = 0; i < int(Dokumentblock::Anzahl); ++i) {
        const Blockfunktionen& b = dokumentblockfunktionen(Dokumentblock(i));
        if (Dokumentblock(i) != Dokumentblock::Kopfcad && b.gesichert && !b.gesichert())
            return false;
    }
    return true;
}

bool kopfdatengesichert()
{
    const Blockfunktionen& b = dokumentblockfunktionen(Dokumentblock::Kopfcad);
    return !b.gesichert || b.gesichert();
}

namespace {

/// Values that a failed load must give back besides the document's bytes:
/// those outside the document, and the background colour, which the file
/// holds only while the background is switched on.
struct Ladezustand {
    QString dokumentname;
    QString kzqdateimuster;
    bool datengesichert;
    int datensatzversion;
    rcolor_ext hintergrundfarbe;
};

Ladezustand ladezustandmerken()
{
    return {dokumentname, kzqdateimuster, datengesichert, datensatzversion, hintergrundfarbe};
}

void ladezustandzurueck(const Ladezustand& z)
{
    dokumentname = z.dokumentname;
    kzqdateimuster = z.kzqdateimuster;
    datengesichert = z.datengesichert;
    datensatzversion = z.datensatzversion;
    hintergrundfarbe = z.hintergrundfarbe;
}

/// Step 7 of the reader: the values that a file of an older version keeps.
void vorgabenvordemlesen()
{
    grundwasserhoehenangabe = 0;
    rammsondierungfarbig = textuntergrundloeschen = schlagzahluebermaxbeschriften = NEIN;
    grundwasserbeirammsondierungen = grundwasserabstichokausbau = knickmarkerechts = NEIN;
    schlagzahleninlegende = messlattenvorschichtpolygonen = NEIN;
    lagerungsdichtedin = lockerelagerunghohlkreis = bodenfarbenhauptbodenarten = NEIN;
    mincadzuerst = NEIN;
    knickmarkeunten = bohrprofiltexteeintragen = konsistenzeneintragen = tiefeneintragen = JA;
    signatureneintragen = JA;
    knickmarkerechtsabstand = 297.0;
    laengeneinheit = 0;
    stellentiefe = 2;
    if (sep) {
        sep->hauptbodenmitundtrennen = 0;
        sep->altecodenummernvergabe = JA;
    }
}

} // namespace

bool dokumentdateiaktiv() { return g_dateiaktiv; }

int dokumentkennunglesen(KzqLeser& datei, bool* fremd)
{
    QString kennung = datei.zeile();
    const bool sv = kennung.startsWith(kFremdKennung);
    if (sv)
        kennung.remove(0, kFremdKennung.size());
    if (fremd)
        *fremd = sv;
    return datei.ok() ? kennungzuversion(kennung) : -1;
}

int dokumentversion(const QByteArray& daten, bool* fremd)
{
    KzqLeser datei(daten.left(daten.indexOf('\n') < 0 ? daten.size() : daten.indexOf('\n') + 1), QString());
    return dokumentkennunglesen(datei, fremd);
}

// --- The core -------------------------------------------------------------------

QByteArray dokumentbytes(bool einprofil, int profilnummer, std::vector<Dokumentmeldung>* warnungen)
{
    KzqSchreiber datei;
    Schreibkontext s{datei};
    s.einprofil = einprofil;
    s.profilnummer = profilnummer;
    s.warnungen = warnungen;
    datei.zeile(kKzqKennung);
    for (const Dokumentzeile& z : dokumentzeilen())
        if (z.schreiben)
            z.schreiben(s);
    // The user learns which characters the file could not keep.
    if (warnungen && !datei.ohneplatz().isEmpty())
        warnungen->push_back(
            {QStringLiteral("Hinweis"), ohneplatzhinweis(datei.ohneplatz()), QStringLiteral("  OK    |")});
    return datei.daten();
}

Leseergebnis dokumentauslesen(const QByteArray& daten, const QString& dateiname, bool anhaengen)
{
    KzqLeser datei(daten, dateiname);
    // The identification line is checked before anything is changed.
    bool fremd = false;
    const int version = dokumentkennunglesen(datei, &fremd);
    if (version < 0) {
        Leseergebnis e;
        e.version = version;
        e.fremd = fremd;
        e.ausgang = Leseausgang::Abgelehnt;
        return e;
    }
    return dokumentauslesen(datei, version, fremd, anhaengen);
}

Leseergebnis dokumentauslesen(KzqLeser& datei, int version, bool fremd, bool anhaengen)
{
    Leseergebnis e;
    e.version = version;
    e.fremd = fremd;

    Merker lesend(dokumentwirdgelesen);
    bodenaufsteigendsortieren = JA;
    if (!anhaengen)
        dokumentzuruecksetzen();
    datensatzversion = e.version;
    if (datensatzversion <= 33)
        bodenaufsteigendsortieren = NEIN;

    // Resets before the body.
    fuerjedenblock([&](const Blockfunktionen& b) {
        if (b.vorlesen)
            b.vorlesen(anhaengen);
    });
    for (int i = 0; i < int(Zeilentext::Anzahl); ++i)
        if (const auto& null = zeilentextfunktionen(Zeilentext(i)).null)
            null();
    vorgabenvordemlesen();

    Lesekontext l{datei};
    l.version = e.version;
    l.anhaengen = anhaengen;
    l.fremd = e.fremd;
    l.meldungen = &e.meldungen;
    // The first row the file's version holds whose object kind cannot read
    // it yet, with the line where it begins.
    const Dokumentzeile* ungelesen = nullptr;
    int ungelesenab = 0;
    // A value that a block reader takes as its default is named, with its
    // line, among the read's notes.
    const Bereichshinweise hinweise([&l](const QString& h) {
        if (l.datei.ok())
            l.melden(QStringLiteral("Hinweis"),
                     QStringLiteral("Zeile %1: ").arg(l.datei.zeilennummer()) + h + QLatin1Char('|'),
                     QStringLiteral("OK      |"));
    });
    for (const Dokumentzeile& z : dokumentzeilen()) {
        if (e.version >= z.abversion) {
            if (!ungelesen && z.block != Dokumentblock::Anzahl && !dokumentblockfunktionen(z.block).lesen &&
                !offenerblockname(z.block).isEmpty()) {
                ungelesen = &z;
                ungelesenab = datei.zeilennummer() + 1;
            }
            if (z.lesen)
                z.lesen(l);
        } else if (z.fehlt) {
            z.fehlt(l);
        }
        if (!l.weiter())
            break;
        if (e.fremd && z.fremdendeDanach) {
            // The data set holds nothing of what follows: opened, the blocks
            // it lacks start empty; appended, the open document keeps its own.
            if (!anhaengen)
                fuerjedenblock([](const Blockfunktionen& b) {
                    if (b.fremdende)
                        b.fremdende();
                });
            break;
        }
    }
    e.zeichensatzname = l.zeichensatzname;
    e.gekuerzt = l.gekuerzt;
    // Our own writer leaves out the blocks of kinds not built yet, so a file
    // of ours reads in step to its end. A file that does not (it fails or
    // has lines left) holds such a block: it is refused at that block, by
    // name, rather than read out of step.
    if (ungelesen)
        e.ungelesen = QStringLiteral("Ab Zeile %1 stehen Daten, die dieses Programm noch nicht lesen kann: ")
                          .arg(ungelesenab) +
                      offenerblockname(ungelesen->block);
    const bool zuende = datei.amende() || l.stopp != Lesestopp::Keiner || e.fremd;
    if (ungelesen && datei.ok() && !zuende) {
        e.ausgang = Leseausgang::Fehler;
        e.fehler = QStringLiteral("Die Datei enthält Daten, die dieses Programm noch nicht lesen kann: ") +
                   offenerblockname(ungelesen->block);
        e.fehlerzeile = ungelesenab;
        return e;
    }
    if (!datei.ok()) {
        e.ausgang = Leseausgang::Fehler;
        e.fehler = datei.fehler();
        e.fehlerzeile = datei.fehlerzeile();
        return e;
    }
    if (l.stopp != Lesestopp::Keiner) {
        e.ausgang = Leseausgang::Grenze;
        return e;
    }
    fuerjedenblock([&](const Blockfunktionen& b) {
        if (b.nachlesen)
            b.nachlesen(l);
    });
    return e;
}

// --- Reader -----------------------------------------------------------------------

bool startdokumentwirdgeladen = false;

namespace
{
// What stays after a refused file: the previous document, or at start-up
// and in the empty state none at all.
QString bisherigesdokumenttext()
{
    if (startdokumentwirdgeladen)
        return QStringLiteral("Das Programm startet ohne Dokument.|");
    if (keindokument)
        return QString();
    return QStringLiteral("Das bisherige Dokument bleibt erhalten.|");
}
/// The open document while a load reads another one: the record tables
/// that can move their records aside, and the rest written out.
struct Beiseitegelegtesdokument {
    std::vector<std::pair<Satzart, std::shared_ptr<void>>> tabellen; ///< records moved aside
    QByteArray rest;                                                 ///< the rest, as a file
};

/// Takes the open document aside. A file appended to it reads into its
/// tables, so then the whole document is written out.
Beiseitegelegtesdokument dokumentbeiseitelegen(bool anhaengen)
{
    Beiseitegelegtesdokument b;
    for (int i = 0; !anhaengen && i < int(Satzart::Anzahl); ++i)
        if (const Satztabelle& t = satztabelle(Satzart(i)); t.beiseitelegen && t.zuruecklegen)
            b.tabellen.emplace_back(Satzart(i), t.beiseitelegen());
    b.rest = dokumentbytes();
    return b;
}

/// Documents taken aside by loads that succeeded, freed once the event loop
/// runs again: the user sees the new document without waiting for the old
/// one's memory to be given back.
std::vector<Beiseitegelegtesdokument> g_freizugeben;

/// Frees a document taken aside after the load returns. Without an event
/// loop it is freed at once.
void spaeterfreigeben(Beiseitegelegtesdokument&& b)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        Beiseitegelegtesdokument weg = std::move(b);
        return;
    }
    static const bool angemeldet = [] {
        // What is still waiting when the application ends is freed with it.
        qAddPostRoutine([] { g_freizugeben.clear(); });
        return true;
    }();
    (void)angemeldet;
    const bool erster = g_freizugeben.empty();
    g_freizugeben.push_back(std::move(b));
    if (erster)
        QMetaObject::invokeMethod(app, [] { g_freizugeben.clear(); }, Qt::QueuedConnection);
}

/// Gives a document taken aside back, as it was.
void dokumentzuruecklegen(Beiseitegelegtesdokument& b)
{
    dokumentauslesen(b.rest, QString(), false);
    for (auto& [art, satze] : b.tabellen)
        satztabelle(art).zuruecklegen(std::move(satze));
}

} // namespace

bool kzqdateiladen(bool still, bool pfadgegeben, bool ohneabfrage, bool anhaengen, QString& dateiname)
{
    // A load never starts inside another load or save (a message box of one
    // lets timer ticks through).
    if (g_dateiaktiv)
        return false;
    Merker aktiv(g_dateiaktiv);

    if (!ohneabfrage && !allesgesichert()) {
        const int knopf = meldungsboxmitton(
            QStringLiteral("Bestätigen"),
            QStringLiteral("Aktuelle Profildaten noch nicht gesichert !|Wollen Sie dennoch eine neue Datei einlesen ?|"),
            QStringLiteral("ja      | Abbruch |"), kMeldungImmerFragen, 1);
        if (knopf != 1)
            return false;
    }

    QString name = dateiname;
    QString muster = kzqdateimuster;
    if (!ohneabfrage) {
        if (pfadgegeben) {
            if (!dateivorhanden(name)) {
                meldungsboxmitton(QStringLiteral("Fehler"),
                                  QStringLiteral("Datei|") + name + QStringLiteral("|existiert nicht!|"),
                                  QStringLiteral("OK      |"), 0, 1);
                return false;
            }
        } else if (!dateioeffnendialog(muster, name)) {
            return false;
        }
    }

    // The file is read line by line as the document is built, not held
    // whole beside it: the previous document is taken aside below and given
    // back when the file fails to read, wherever it fails.
    auto datei = std::make_unique<QFile>(name);
    QFile& f = *datei;
    const bool geoeffnet = f.open(QIODevice::ReadOnly);
    KzqLeser leser(std::move(datei), name);
    bool fremd = false;
    const int version = geoeffnet ? dokumentkennunglesen(leser, &fremd) : -1;
    if (!geoeffnet || f.error() != QFileDevice::NoError) {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Datei kann nicht gelesen werden:|") + name + QLatin1Char('|') +
                              dateifehlertext(f) + QLatin1Char('|'),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    letzterlesepfad = folderPart(name);

    // The identification line is checked before anything changes: a
    // refused file leaves the document, its name and its pattern alone.
    if (version < 0) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei nicht vom geeigneten Typ !|"),
                          QStringLiteral("  OK  |"), 0, 1);
        return false;
    }

    // A document an earlier load replaced and that still waits for the
    // event loop goes now: at most one old document is kept.
    g_freizugeben.clear();

    // The previous document is kept in memory so that a failed read can give
    // it back as it was.
    const Ladezustand vorher = ladezustandmerken();
    Beiseitegelegtesdokument vorherigesdokument = dokumentbeiseitelegen(anhaengen);

    if (!still)
        setzesanduhr(1);
    // The undo step of an append is the document as it is now. The snapshot
    // is written before the file is read, and this load lets it through:
    // otherwise the writer would find a document file busy and refuse.
    bool schnappschuss = false;
    if (anhaengen && dokumentdienste.rueckgaengigspeichern) {
        g_dateiaktiv = false;
        schnappschuss = dokumentdienste.rueckgaengigspeichern();
        g_dateiaktiv = true;
    }

    Leseergebnis e = dokumentauslesen(leser, version, fremd, anhaengen);
    // Every line of a document file ends with CR LF, the last one too. A
    // last line without it was cut off inside its value, and what is left
    // reads like a whole (shorter) value: the file is refused.
    if (e.ausgang == Leseausgang::Gelesen && leser.amende() && !leser.zeileabgeschlossen()) {
        e.ausgang = Leseausgang::Fehler;
        e.fehler = QStringLiteral("Unerwartetes Dateiende");
        e.fehlerzeile = leser.zeilennummer();
    }

    if (e.ausgang == Leseausgang::Abgelehnt) { // checked above; nothing was changed
        if (schnappschuss && dokumentdienste.rueckgaengigverwerfen)
            dokumentdienste.rueckgaengigverwerfen();
        if (!still)
            setzesanduhr(0);
        return false;
    }
    if (e.ausgang == Leseausgang::Fehler) {
        // Give the previous document back, as it was: the append's undo
        // step would change nothing.
        dokumentzuruecklegen(vorherigesdokument);
        ladezustandzurueck(vorher);
        if (schnappschuss && dokumentdienste.rueckgaengigverwerfen)
            dokumentdienste.rueckgaengigverwerfen();
        if (!still)
            setzesanduhr(0);
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Fehler beim Lesen der Datei|") + name +
                              QStringLiteral("|Zeile %1: ").arg(e.fehlerzeile) + e.fehler +
                              (e.ungelesen.isEmpty() || e.fehler.contains(QStringLiteral("noch nicht lesen"))
                                   ? QString()
                                   : QLatin1Char('|') + e.ungelesen) +
                              QLatin1Char('|') + bisherigesdokumenttext(),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }

    if (e.ausgang == Leseausgang::Grenze) {
        // The part read so far stays, but it is not the file: it is not
        // marked saved, and a loaded (not appended) document gets a new
        // name, so that saving cannot overwrite the file with less.
        datengesichert = false;
        if (!anhaengen) {
            dateiname = freiernonamedateiname(name);
            kzqdateimuster = muster;
        }
        if (!still)
            setzesanduhr(0);
        meldungenzeigen(e.meldungen);
        if (hclientfenster)
            hclientfenster->invalidate();
        return false;
    }

    // The document read stays: the previous one is freed after the load.
    spaeterfreigeben(std::move(vorherigesdokument));

    meldungenzeigen(e.meldungen);
    if (e.fremd)
        fremddatensatzdialog();

    if (!still) {
        // An appended file changes the document: it is not the saved file.
        datengesichert = !e.gekuerzt && !anhaengen;
        if (!anhaengen && dokumentdienste.rueckgaengigleeren)
            dokumentdienste.rueckgaengigleeren();
    }
    if (zoomnachladenzuruecksetzen == JA) {
        vergroesserung = vergroesserungstandard;
        bildzoom = bildzoomstandard = 1.0;
        hori = verti = xlinksunten = ylinksunten = 0;
    }

    // The stroke font the document was last edited with. Unlike the old
    // behaviour the steps after the note still run, so an appended file
    // never renames the document.
    const QString zeichensatz = zeichensatzname1();
    if (e.zeichensatzname.startsWith(QLatin1Char('.'))) {
        meldungsbox(QStringLiteral("Hinweis"), QStringLiteral("Altes Dateiformat!|keine Gefahr|"),
                    QStringLiteral(" OK |"), 0, 1);
    } else if (!zeichensatz.isEmpty() && e.zeichensatzname.compare(zeichensatz, Qt::CaseInsensitive) != 0) {
        meldungsbox(QStringLiteral("Hinweis"),
                    QStringLiteral("Dieser Datensatz wurde mit dem Zeichensatz|") + e.zeichensatzname +
                        QStringLiteral("|zuletzt bearbeitet !|"),
                    QStringLiteral("  OK  |"), 0, 1);
    }

    if (anhaengen) {
        kzqdateimuster = vorher.kzqdateimuster;
    } else {
        // A document from which the read dropped data is not the file: a
        // plain save must not overwrite the file with less, so it gets a new
        // name and is saved only where the user chooses.
        dateiname = e.gekuerzt ? freiernonamedateiname(name) : name;
        // A file read without the dialog (command line, recent files) makes
        // its folder the one the document dialogs open in next.
        kzqdateimuster = (ohneabfrage || pfadgegeben) && !still ? name : muster;
        // A kept copy of unsaved work takes back the name and folder of the
        // document it was kept for: saving writes that document (and asks
        // for a name where its folder has gone), never the kept copy, and
        // until then the document is not saved.
        if (!still && !e.gekuerzt) {
            if (const QString dokument = aufbewahrtesdokument(name); !dokument.isEmpty()) {
                dateiname = dokument;
                if (QFileInfo(dokument).absoluteDir().exists())
                    kzqdateimuster = dokument;
                datengesichert = false;
            }
        }
    }
    if (!still && !(e.gekuerzt && !anhaengen))
        dateilistehinzu(dateiname);
    autosavezaehler = 0;
    if (!still)
        setzesanduhr(0);
    return true;
}

// --- Writer -----------------------------------------------------------------------

bool kzqdateispeichern(int profilnummer, bool still, bool speichernunter, bool einprofil, bool ohnedialog,
                       QString& dateiname)
{
    if (g_dateiaktiv)
        return false;
    Merker aktiv(g_dateiaktiv);

    QString name = dateiname;
    if (speichernunter || !dateivorhanden(name) || !dateibeschreibbar(name)) {
        if (!ohnedialog) {
            QString muster = kzqdateimuster;
            if (!dateispeicherndialog(muster, name))
                return false;
            kzqdateimuster = muster;
            dateiname = name;
        }
    }

    if (!still)
        setzesanduhr(1);
    std::vector<Dokumentmeldung> warnungen;
    const QByteArray daten = dokumentbytes(einprofil, profilnummer, &warnungen);
    const QString fehler = dateischreiben(name, daten);
    if (!still)
        setzesanduhr(0);

    if (!fehler.isEmpty()) {
        if (!ohnedialog)
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Fehler beim Schreiben der Datei|") + name + QLatin1Char('|') + fehler +
                                  QStringLiteral("|Die bisherige Datei bleibt unverändert.|"),
                              QStringLiteral("OK      |"), 0, 1);
        return false;
    }

    // Number texts that were written as 0.0: shown once the file is closed,
    // and only for saves the user asked for (snapshots would repeat them at
    // every edit).
    if (!still && !ohnedialog)
        meldungenzeigen(warnungen);

    if (!still && !ohnedialog) {
        datengesichert = true;
        fuerjedenblock([](const Blockfunktionen& b) {
            if (b.gespeichert)
                b.gespeichert();
        });
        dateilistehinzu(name);
    }
    if (!still && dokumentdienste.rueckgaengigleeren)
        dokumentdienste.rueckgaengigleeren();
    autosavezaehler = 0;
    return true;
}

QString dokumentschnappschussschreiben(const QString& datei)
{
    return dateischreiben(datei, dokumentbytes());
}

// --- Reset and limits ---------------------------------------------------------------

void dokumentzuruecksetzen()
{
    // Measuring rods, measurement diagrams and layer polygons, then the
    // record tables (records emptied but kept, counts to 0), then the
    // sheet's tables. Each table is emptied while its count still says
    // which records were in use.
    for (Dokumentblock b : {Dokumentblock::Messlatte1, Dokumentblock::Messlatte2, Dokumentblock::Messwerte,
                            Dokumentblock::Inclino, Dokumentblock::Penetro, Dokumentblock::Schichtpolygone,
                            Dokumentblock::Kopfcad, Dokumentblock::Mincad})
        if (const auto& f = dokumentblockfunktionen(b).zuruecksetzen)
            f();
    for (Satzart a : {Satzart::Profile, Satzart::Rammsondierungen, Satzart::Pegel, Satzart::Tabellen}) {
        const Satztabelle& t = satztabelle(a);
        if (t.zuruecksetzen)
            t.zuruecksetzen();
        if (t.setzeanzahl)
            t.setzeanzahl(0);
    }
}

void dokumentleeren()
{
    dokumentzuruecksetzen();
    if (const auto& f = dokumentblockfunktionen(Dokumentblock::Drucksondierungen).zuruecksetzen)
        f();
}

std::vector<std::pair<int, QString>> maximalwertezeilen()
{
    const Satztabelle& pegel = satztabelle(Satzart::Pegel);
    const int pegelobjekte = pegel.grenze ? pegel.grenze() : 0;
    return {
        {0, QStringLiteral("Folgende Maximalgrößen sind vorgegeben:")},
        {28, QStringLiteral("Anzahl Bohrprofile = ") + QString::number(kMaxBohrprofile)},
        {48, QStringLiteral("Anzahl Schichten / Profil = ") + QString::number(kMaxSchichten)},
        {68, QStringLiteral("Texte \"links\" und Konsistenzen / Profil  = ") + QString::number(kMaxTexteLinks)},
        {96, QStringLiteral("Anzahl Rammsondierungen = ") + QString::number(kMaxRammsondierungen)},
        {116, QStringLiteral("Schlagzahlwerte pro RS  = ") + QString::number(kMaxSchlagzahlwerte)},
        {144, QStringLiteral("Anzahl Mehrfachpegel = ") + QString::number(pegelobjekte)},
        {172, QStringLiteral("Anzahl Drucksondierungen = ") + QString::number(kMaxDrucksondierungen)},
        {200, QStringLiteral("Anzahl Schichtpolygone = ") + QString::number(kMaxSchichtpolygone)},
    };
}

void maximalwerteanzeigen()
{
    tdiajobu& d = *mydiajobu;
    d.init(hclientfenster, QStringLiteral("Maximalwerte"));
    // The label is translated alone and the number appended after it, so
    // that no part of the label is replaced inside a longer word.
    for (const auto& [y, text] : maximalwertezeilen()) {
        qsizetype ziffern = text.size();
        while (ziffern > 0 && text[ziffern - 1].isDigit())
            --ziffern;
        d.add(0, y, uebersetzedialogtext(text.left(ziffern)) + text.mid(ziffern), 1, 1);
    }
    d.add(0, 236, QStringLiteral("&OK         "), 8);
    d.doit();
}

void fremddatensatzdialog()
{
    tdiajobu& d = *mydiajobu;
    d.init(hclientfenster, QStringLiteral("Datensatz eines anderen Programms"));
    d.add(0, 0, QStringLiteral("Dieser Datensatz wurde von einem anderen Bohrprofilprogramm geschrieben."), 1);
    const int alle = d.add(0, 28, QStringLiteral("Alle SEP-Daten interpretieren"), sepdateninterpretieren == JA ? JA : NEIN);
    const int ok = d.add(0, 64, QStringLiteral("&OK        "), 8);
    d.add(159, 64, QStringLiteral("&Abbruch   "), 7);
    const int knopf = d.doit();
    sepdateninterpretieren = d.getbool(alle) ? JA : NEIN;
    if (knopf == ok && sepdateninterpretieren == JA && dokumentdienste.fremdinterpretieren)
        dokumentdienste.fremdinterpretieren();
}
