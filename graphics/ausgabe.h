#pragma once
// The output command: the whole scene sent to one target chosen in the
// dialog "Ausgabe" (printer, DXF file, binary plot file, clipboard,
// metafile, drawing capture ".mcd" or ".gmc"). Every target works the same
// way: it chooses the device, sets the caller's plot-device variable and the
// kernel's device code and replays the caller's paint procedure, which
// starts its picture with grinit on that device.
#include "graphics/drucken.h"

#include <QString>
#include <functional>

/// Folder, wildcard and extension of the output file dialog.
extern QString ausgabemuster;
/// Captured drawing objects keep their layer numbers (5/6).
extern int mincadebenenerhalten;

/// What a DXF export reports back.
struct DxfAusgabeergebnis {
    bool ok = false; ///< the file is complete and in place
    QString fehler;  ///< the message ("|"-ended lines) when not ok
    QString ohneplatz; ///< characters of the texts the file's code page could not hold
};

/// The DXF writer as the output command uses it. Until one is registered the
/// dialog offers no DXF target.
struct DxfAusgabe {
    /// The DXF settings dialog; false when the user refused it.
    std::function<bool()> einstellungsdialog;
    /// Writes the sheet (breite x hoehe mm) into the file: opens it, runs
    /// `szene` with the kernel on device 2 and finishes the file.
    std::function<DxfAusgabeergebnis(const QString& datei, double breite, double hoehe,
                                     const std::function<void()>& szene)>
        schreiben;
};
/// Registers the DXF writer (an empty one removes it).
void setzedxfausgabe(DxfAusgabe dxf);

/// What the capture targets need of the free-drawing layer: its version
/// (the capture dialogs appear from version 2 on) and its font table writer.
struct Mincadausgabe {
    std::function<int()> mincadversion;
    /// Writes the font table lines (after "6" and the count line).
    std::function<void(const std::function<void(const QString&)>& zeile)> schreibezeichensatzliste;
};
/// Registers them; without a registration the version is 1 and the font
/// table is written from the kernel's character-set slots.
void setzemincadausgabe(Mincadausgabe m);

/// The output command. `welchegraphik` is the caller's plot-device
/// variable, `muster` the save dialog's pattern (ausgabemuster),
/// `dokumentname` the document's file name without folder (job name and
/// stem of the proposed output name), `ausgabename` the output file name
/// variable; then the sheet's height and width in mm. Failures are reported
/// by the command itself.
void graphikausgabe(const ptrprocallesdarstellen& paint, int& welchegraphik, QString& muster,
                    const QString& dokumentname, QString& ausgabename, double hoehe, double breite);

/// Gives the proposed output name and the pattern a new extension (".dxf").
void setzeausgabeendung(QString& muster, QString& ausgabename, const QString& dokumentname,
                        const QString& endung);
