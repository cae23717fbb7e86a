#pragma once
// The XML export of the boreholes for building-information-modelling
// software: every borehole of the document with its layers, consistency
// intervals and groundwater levels, then the types the boreholes refer to by
// GUID (zone classes, consistencies, main and additional soil types, their
// representations, groundwater kinds and colours). The file's root element
// is "DrillingProfiles"; it is UTF-8 with a byte-order mark and CR LF line
// ends. docs/drillingprofiles.xsd describes it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class tbim;

/// A homogeneous-zone set as the export reads it.
struct Bimzonensatz {
    bool aktiv = false;       ///< in use: the set and its classes are written
    QString guid;             ///< the set's GUID
    QString uberschrift;      ///< heading
    QString kuerzel;          ///< abbreviation
    QStringList guid_besch;   ///< GUID of each class, entries 1..n (entry 0 unused)
    QStringList beschreibung; ///< description of each class, entries 1..n (entry 0 unused)
};

/// The file of an export of the document's boreholes. Types used are marked
/// in `b`; a borehole without a valid, unique GUID gets a new one (and
/// `guidneu` is set). `bericht` receives a line for every zone class a layer
/// names that the export cannot write (set or class not defined).
QByteArray bimxml(tbim& b, const std::vector<Bimzonensatz>& zonen, const QString& dokumentdatei,
                  QStringList& bericht, bool& guidneu);

/// Command 705: asks, chooses the file and writes it. False after a refusal,
/// a cancel or an error; `ungesichert` is called when a borehole got a new GUID.
bool genexml(tbim& b, const std::vector<Bimzonensatz>& zonen, const QString& dokumentdatei,
             void (*ungesichert)());
