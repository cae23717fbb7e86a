#pragma once
// The kernel's file devices: DXF (2) through the registered DXF writer, the
// binary plot file (4) and the drawing capture (40). Registered once at
// start-up; the output command opens and closes their files.
#include "graphics/geraet.h"

#include <QIODevice>
#include <QString>

/// Captured drawing objects keep their layer numbers (5/6).
extern int mincadebenenerhalten;

#include <memory>

class tbufstream;

/// Registers the DXF, plot-file and capture devices with the kernel.
void dateigeraeteanmelden();

// Binary plot file ---------------------------------------------------------

// Two things differ from the plot files of earlier program versions, so
// that a reader can take everything back: header field 25 is the number of
// font entries that follow (it used to leave out slot 0, one short), and a
// text record holds its text in Windows-1252 (L bytes; the same bytes as
// before for every Latin-1 text) or, when the text has a character outside
// Windows-1252, -L followed by L UTF-16 code units of 2 bytes each (it used
// to keep only the low byte of each character).

/// Offset subtracted from device coordinates in line, fill and text records.
constexpr qint32 kPlotversatz = 32766;
/// Offset subtracted from the corner of a picture record and from the points
/// and corner of a pattern-area record, one more than in the other records;
/// the format has always had it so.
constexpr qint32 kPlotbildversatz = 32767;

/// The plot file stream is open (cleared by the output command when it
/// closes the file).
extern bool cadstreamoffen;
/// The world rectangle for the header of the next plot file.
extern double weltrechteck[4];
/// setzeweltkoordinaten was called.
extern bool weltkoordinatengesetzt;

/// Stores the world rectangle for the header of the next plot file.
void setzeweltkoordinaten(double w1, double w2, double w3, double w4);
/// Writes header fields 1..27 to the stream.
void plotkopf(tbufstream& s);
/// The open plot-file stream, or null.
tbufstream* plotdateistream();
/// Closes the plot file; false when any write failed (the file is then
/// incomplete and the caller reports it).
bool plotdateischliessen();
/// Error text of the last failed open, or empty.
QString plotdateifehler();

/// A line record (device units).
void plotlinie(double x1, double y1, double x2, double y2);

// Drawing capture ------------------------------------------------------------

/// Sets the open capture file the kernel appends its object lines to (null:
/// none). Not owned; the output command writes its header and closes it.
void setzemincaddatei(QIODevice* datei);
/// World transform of the capture.
extern double weltmassstabx, weltmassstaby, weltursprungx, weltursprungy, weltbezugx, weltbezugy;
/// A line object (device units).
void mincadlinie(double x1, double y1, double x2, double y2);
/// The free-drawing version the capture writes for (head lines with layers
/// from version 2 on); set by the output command.
extern int mincaderfassungsversion;
/// A capture file is open.
bool mincaderfassungoffen();
/// Appends one line to the capture file.
void mincadzeile(const QString& zeile);
/// The characters of the lines appended since the capture file was set that
/// its code page could not hold (written as "?"), each once.
const QString& mincadohneplatz();
/// A user point in capture units: sheet millimetres, or world coordinates
/// when weltkoordinatenausgeben is 5.
void erfassungspunkt(double x, double y, double& X, double& Y);
