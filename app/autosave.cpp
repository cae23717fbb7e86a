#include "app/autosave.h"

#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "platform/folders.h"
#include "platform/userstore.h"
#include "platform/window.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <limits>

QString autosavedateiname;
bool autosavemoeglich = false;

namespace
{

/// Beside the autosave and beside each kept file a small record names the
/// document the file holds: its path on the first line, and "gesichert" on
/// a second line when the document was saved as it was written. The
/// document file itself stays as every reader knows it.
const QString kVermerkendung = QStringLiteral(".dokument");
/// Longer records are not ours.
constexpr qint64 kVermerkhoechstens = 8192;
constexpr int kPfadhoechstens = 4096;
const QByteArray kGesichert = QByteArrayLiteral("gesichert");

QString vermerkname(const QString& datei) { return datei + kVermerkendung; }

/// What a record says.
struct Vermerk {
    QString dokument;       ///< the document's path; empty when none is known
    bool gesichert = false; ///< the document was saved when the file was written
};

/// A path from a record is outside input: it only ever names the document
/// for saving, and is taken only when it is a plain absolute path.
bool brauchbarerpfad(const QString& pfad)
{
    if (pfad.isEmpty() || pfad.size() > kPfadhoechstens || !QDir::isAbsolutePath(pfad) ||
        pfad.contains(QChar::ReplacementCharacter))
        return false;
    return std::none_of(pfad.begin(), pfad.end(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

/// Writes the record of `datei` in one piece; false when it could not.
bool vermerkschreiben(const QString& datei, const QString& dokument, bool gesichert)
{
    QSaveFile f(vermerkname(datei));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray zeilen = dokument.toUtf8() + '\n';
    if (gesichert)
        zeilen += kGesichert + '\n';
    f.write(zeilen);
    return f.commit();
}

Vermerk vermerklesen(const QString& datei)
{
    const QFileInfo info(vermerkname(datei));
    if (info.isSymLink() || !info.isFile() || info.size() > kVermerkhoechstens)
        return {};
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> zeilen = f.read(kVermerkhoechstens).split('\n');
    const QString pfad = QString::fromUtf8(zeilen.value(0));
    if (!brauchbarerpfad(pfad))
        return {};
    return {pfad, zeilen.value(1) == kGesichert};
}

/// The document's full path for a record.
QString dokumentpfad() { return QFileInfo(dokumentname).absoluteFilePath(); }

} // namespace

void autosaveeinrichten()
{
    autosavedateiname = holezeittempdateiname(QStringLiteral("Autosave"), QStringLiteral("kzq"));
    autosaveaktiv = NEIN;
    autosavezaehler = 0;
    autosaveintervall = 300;
    autosavemoeglich = false;
    // Without a temporary folder of its own the autosave has nowhere safe
    // to write.
    if (hclientfenster && tempverzeichnisvorhanden()) {
        hclientfenster->startTimer(kAutosaveTimer, 1000);
        autosavemoeglich = hclientfenster->timerActive(kAutosaveTimer);
    }
    // The file lies in the private temporary folder, so no other user can
    // have planted it; the test writes it once and removes it again. It
    // need not reach the disk, and waiting for the disk would delay the
    // start.
    if (autosavemoeglich && !dateivorhanden(autosavedateiname)) {
        TextFileWriter datei;
        if (oeffnetextschreiben(datei, autosavedateiname)) {
            datei.writeLine(QStringLiteral("1"));
            autosavemoeglich = datei.commitUnsynced();
        } else {
            autosavemoeglich = false;
        }
        if (autosavemoeglich)
            autosavemoeglich = loeschedatei(autosavedateiname);
    }
}

void autosavetick()
{
    if (autosaveaktiv != JA || !autosavemoeglich)
        return;
    ++autosavezaehler;
    if (autosavezaehler <= autosaveintervall)
        return;
    // While a load, a save or a snapshot runs (a tick may arrive inside one
    // of their message boxes) the write waits; the count stays above the
    // interval, so the next free tick writes.
    if (dokumentiobeschaeftigt())
        return;
    // The record comes first: an autosave that a crash leaves behind names
    // its document, and whether it held anything unsaved.
    vermerkschreiben(autosavedateiname, dokumentpfad(), keindokument || allesgesichert());
    schnappschussschreiben(autosavedateiname);
    autosavezaehler = 0;
}

void autosavedialog()
{
    if (!autosavemoeglich) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Autosave geht nicht !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return;
    }
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Autosave"));
    const int schalter =
        d.add(0, 0, QStringLiteral("Au&tosave nach [Minuten]:"), autosaveaktiv == JA ? 5 : 6);
    const int minuten = d.addlongint(250, 4, intzutext(autosaveintervall / 60, 2), 2);
    d.add(0, 32, QStringLiteral("Sicherung erfolgt in Datei:"), 1);
    d.add(0, 52, langerdateiname(autosavedateiname), 1, 1);
    const int ok = d.add(0, 88, QStringLiteral("&OK       "), 8);
    d.add(150, 88, QStringLiteral("&Abbruch  "), 7);
    d.swapaktiv(schalter, minuten);
    if (d.doit() != ok)
        return;
    autosaveaktiv = d.getbool56(schalter);
    if (autosaveaktiv == JA) {
        int m = autosaveintervall / 60;
        d.getlint(minuten, m);
        m = std::clamp(m, 1, std::numeric_limits<int>::max() / 60);
        autosaveintervall = m * 60;
        autosavezaehler = 0;
    }
}

void autosaveende()
{
    if (hclientfenster && hclientfenster->timerActive(kAutosaveTimer))
        hclientfenster->killTimer(kAutosaveTimer);
    if (autosavemoeglich) {
        loeschedatei(autosavedateiname);
        QFile::remove(vermerkname(autosavedateiname));
    }
}

namespace
{

const QString kFirma = QStringLiteral("VRD-Software");
/// The per-user store's list of kept files that no start has named yet,
/// one path a line.
const QString kNochzumelden = QStringLiteral("autosave_aufbewahrt");

/// A name in `ordner` for the kept copy of `dokument` that no file has yet:
/// the document's name, "Autosave" and the time of the end.
QString aufbewahrungsname(const QString& ordner, const QString& dokument, const QDateTime& zeit)
{
    QString name = QFileInfo(dokument).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("Dokument");
    const QString stamm =
        ordner + name + QStringLiteral("_Autosave_") + zeit.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString pfad = stamm + QStringLiteral(".kzq");
    for (int n = 2; QFileInfo::exists(pfad); ++n)
        pfad = stamm + QLatin1Char('_') + QString::number(n) + QStringLiteral(".kzq");
    return pfad;
}

/// Writes the document to `ziel`; while a load or save of the document runs
/// (the signal came inside one of its message boxes) the last autosave stands
/// in for it.
bool aufbewahrungschreiben(const QString& ziel)
{
    if (!dokumentiobeschaeftigt())
        return schnappschussschreiben(ziel).isEmpty();
    return QFileInfo::exists(autosavedateiname) && QFile::copy(autosavedateiname, ziel);
}

/// Notes a kept file for the next start to name.
void zumelden(const QString& datei)
{
    platform::UserStore store(kFirma, programmname);
    QString liste = store.readString(kNochzumelden).value_or(QString());
    if (!liste.isEmpty())
        liste += QLatin1Char('\n');
    store.writeString(kNochzumelden, liste + datei);
}

/// Keeps the autosave `datei` that an ended run left behind; true when
/// nothing of it is lost (it was kept, or held nothing unsaved).
bool verwaistesautosaveaufbewahren(const QFileInfo& datei)
{
    const Vermerk v = vermerklesen(datei.filePath());
    if (v.gesichert)
        return true;
    // A document saved after the autosave holds more than the autosave.
    if (!v.dokument.isEmpty()) {
        const QFileInfo dokument(v.dokument);
        if (dokument.isFile() && dokument.lastModified() > datei.lastModified())
            return true;
    }
    const QString ordner = autosaveaufbewahrungsordner();
    if (!QDir().mkpath(ordner))
        return false;
    const QString ziel = aufbewahrungsname(ordner, v.dokument, datei.lastModified());
    if (!QFile::rename(datei.filePath(), ziel))
        return false;
    if (!v.dokument.isEmpty())
        vermerkschreiben(ziel, v.dokument, false);
    zumelden(ziel);
    return true;
}

} // namespace

QString autosaveaufbewahrungsordner() { return platform::configFolder() + QStringLiteral("Autosave/"); }

QString aufbewahrtesdokument(const QString& datei) { return vermerklesen(datei).dokument; }

QString autosaveaufbewahren()
{
    if (keindokument || allesgesichert())
        return {};
    // The configuration folder is always the user's own and always there;
    // a document's folder may be read-only or shared with others.
    QStringList ordner{autosaveaufbewahrungsordner()};
    if (!dokumentname.isEmpty())
        ordner << QFileInfo(dokumentname).absolutePath() + QLatin1Char('/');
    for (const QString& o : ordner) {
        if (!QDir().mkpath(o))
            continue;
        const QString ziel = aufbewahrungsname(o, dokumentname, QDateTime::currentDateTime());
        if (!aufbewahrungschreiben(ziel))
            continue;
        vermerkschreiben(ziel, dokumentpfad(), false);
        zumelden(ziel);
        return ziel;
    }
    return {};
}

void beendeteautosavesaufbewahren()
{
    platform::visitEndedSessionFolders(platform::privateTempRoot(), [](const QString& ordner) {
        bool allesbehalten = true;
        const QFileInfoList dateien =
            QDir(ordner).entryInfoList({QStringLiteral("Autosave*.kzq")}, QDir::Files | QDir::Hidden);
        for (const QFileInfo& datei : dateien)
            if (!datei.isSymLink() && !verwaistesautosaveaufbewahren(datei))
                allesbehalten = false;
        // A folder whose autosave could not be kept stays for a later start.
        return allesbehalten;
    });
}

void aufbewahrteautosavesmelden()
{
    const QStringList liste = platform::UserStore(kFirma, programmname)
                                  .readString(kNochzumelden)
                                  .value_or(QString())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (liste.isEmpty())
        return;
    for (const QString& datei : liste) {
        if (!QFileInfo::exists(datei))
            continue;
        // Four lines either way: with a known document, its path takes the
        // place of the second line.
        const QString dokument = vermerklesen(datei).dokument;
        const QString text = dokument.isEmpty()
                                 ? QStringLiteral("Beim letzten Programmende waren Daten nicht gesichert.|"
                                                  "Sie wurden aufbewahrt in der Datei|") +
                                       QDir::toNativeSeparators(datei) +
                                       QStringLiteral("|Laden Sie diese Datei, um weiterzuarbeiten.|")
                                 : QStringLiteral("Beim letzten Programmende waren Daten nicht gesichert.|") +
                                       QDir::toNativeSeparators(dokument) +
                                       QStringLiteral("|Laden Sie zum Weiterarbeiten die Datei|") +
                                       QDir::toNativeSeparators(datei) + QLatin1Char('|');
        meldungsbox(QStringLiteral("Hinweis"), text, QStringLiteral("OK      |"), 0, 1);
    }
    // Named once; the files stay where they are.
    platform::UserStore(kFirma, programmname).remove(kNochzumelden);
}
