/*
 * Draws the scene through the caller's paint procedure into a metafile recorder, then writes the
 * resulting bytes to a file or puts them on the clipboard with a PNG. Shared globals steer the
 * drawing: while paint runs, ausgabedc points at the recorder's painter and metadateiausgabe is
 * set, and both are taken back before the recording is finished. The caller's ok turns true only
 * at the end, after the write or the clipboard transfer has succeeded.
 */
#include "graphics/metadatei.h"

#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "dialogs/meldungsbox.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "platform/clipboard.h"
#include "platform/metafile.h"
#include "platform/window.h"

#include <QDir>

#include <cmath>

int metafilehoehenfaktor = 400;

namespace
{

/// Description stored in the metafile's header.
const QString kBeschreibung = QStringLiteral("VRD");

int rund(double x) { return int(std::lround(x)); }

void hinweis(const QString& text, bool ton)
{
    if (ton)
        meldungsboxmitton(QStringLiteral("Hinweis"), text, QStringLiteral("OK      |"), 0, 1);
    else
        meldungsbox(QStringLiteral("Hinweis"), text, QStringLiteral("OK      |"), 0, 1);
}

} // namespace

void zwischenablageformat(int breite, int hoehe, int& xext, int& yext)
{
    // With the factor 400 the height is 12000, so an area of 800 x 600 pixels gets the width
    // 16000. A height of zero or less yields width 0 instead of a division by zero.
    yext = metafilehoehenfaktor * 30;
    xext = hoehe > 0 ? rund(double(yext) * breite / hoehe) : 0;
}

void metadateiausgeben(const ptrprocallesdarstellen& paint, const QString& dateiname, int modus, bool& ok,
                       bool schreibfehlermelden)
{
    loeschegdiobjekte();
    ok = false;
    // The two area modes skip this reset, so their caller has to set both factors before the call.
    if (modus == MetadateiDatei || modus == MetadateiZwischenablage) {
        metafilebreitenfaktor = 1.0;
        metafilehoehenfaktor = 400;
    }
    const bool datei = modus == MetadateiDatei || modus == MetadateiDateiBereich;
    const int breite = modus == MetadateiDatei ? clientbreite : rund(clientbreite * metafilebreitenfaktor);
    const int hoehe = clienthoehe;
    int rahmenx = 0, rahmeny = 0;
    if (datei)
        platform::screenFrame(breite, hoehe, rahmenx, rahmeny);
    else
        zwischenablageformat(breite, hoehe, rahmenx, rahmeny);
    platform::MetafileRecorder rekorder(breite, hoehe, rahmenx, rahmeny, kBeschreibung);
    if (!rekorder.isValid()) {
        hinweis(QStringLiteral("Kann Metadatei nicht erzeugen !|"), false);
        return;
    }

    ausgabegeraet = int(OutputDevice::Screen);
    setzesanduhr(1);
    metadateiausgabe = true;
    dateidialogaktiv = true;
    ausgabedc = rekorder.painter();
    paint(dateiname, true);
    // The painter comes from the recorder, so the global pointer is cleared before finish() closes
    // the recording and before rekorder goes out of scope.
    ausgabedc = nullptr;
    dateidialogaktiv = false;
    metadateiausgabe = false;
    const QByteArray emf = rekorder.finish();
    setzesanduhr(0);

    if (emf.isEmpty()) {
        hinweis(QStringLiteral("Kann Metadatei nicht erzeugen !|"), false);
        return;
    }
    if (datei) {
        // The old file stays until the new one is complete, and a file cut
        // off by a full disk never takes its name.
        const auto inhalt = [&emf](TextFileWriter& f) { f.writeBytes(emf); };
        QString fehler;
        // With schreibfehlermelden false the only sign of a failed write is that ok stays false.
        if (!textdateischreiben(dateiname, inhalt, fehler)) {
            loeschegdiobjekte();
            if (!schreibfehlermelden)
                return;
            meldungsboxmitton(uebersetzedialogtext(QStringLiteral("Fehler")),
                              uebersetzedialogtext(QStringLiteral("Fehler beim Schreiben von")) +
                                  QLatin1Char('|') + QDir::toNativeSeparators(dateiname) +
                                  QStringLiteral(" !|"),
                              QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
            return;
        }
    } else if (!platform::clipboardSetPicture(emf, rekorder.png())) {
        hinweis(QStringLiteral("Zwischenablage-Fehler !|"), false);
        loeschegdiobjekte();
        return;
    }
    loeschegdiobjekte();
    setzesanduhr(0);
    ausgabegeraet = int(OutputDevice::Screen);
    ok = true;
    // Only the modes that reset the factors ask for a repaint; the window may not exist, hence the
    // null test.
    if ((modus == MetadateiDatei || modus == MetadateiZwischenablage) && hclientfenster)
        hclientfenster->invalidate();
}
