#pragma once
// The type tables of the XML export of the boreholes: soil codes (the
// representations), colours, quality grades, consistencies and groundwater
// kinds, and the main types, additional types and geological units built
// from the SEP catalogue. Types take their GUIDs from a frozen pool in a
// fixed order, so that a type keeps its GUID from run to run as long as the
// catalogue does not change. The default homogeneous-zone sets draw the next
// GUIDs of the same pool.
#include "sep/sep.h"

#include <QDate>
#include <QString>
#include <vector>

/// Number of GUIDs in the frozen pool.
constexpr int kGuidpoolGroesse = 2500;
/// Pool position of the first main type (after the 53 codes and 54 colours).
constexpr int kErsterHauptbodenImPool = 108;

/// Entry n (1..kGuidpoolGroesse) of the frozen GUID pool.
QString guidauspool(int n);
/// Whether a text is a GUID in registry form ("{8-4-4-4-12}", upper-case hex digits).
bool istguid(const QString& text);

/// A colour of the export.
struct tfarben {
    QString name;            ///< colour name (soil name)
    QString guid;            ///< GUID
    int eintrag = 0;         ///< entry of the fill-colour table that holds the colour
    quint8 r = 0, g = 0, b = 0; ///< the colour, taken from the fill-colour table when exporting
    bool vorhanden = false;  ///< used by the current export
};

/// A soil code: a representation of the export.
struct tcodes {
    QString name;            ///< soil name
    QString guid;            ///< GUID
    QString farben_id;       ///< GUID of its colour (empty)
    qint32 codenr = 0;       ///< soil code number
    bool vorhanden = false;  ///< used by the current export
};

/// A consistency type.
struct tkonsistenzen {
    QString name;            ///< consistency name
    QString guid;            ///< fixed GUID
    qint32 mykonart = 0;     ///< consistency code of the profiles' consistency intervals
    bool vorhanden = false;  ///< used by the current export
};

/// A main type, additional type or geological unit from the SEP catalogue.
struct thauptboden {
    QString name;              ///< long text of the catalogue entry
    QString guid;              ///< GUID
    QString kuerzel;           ///< abbreviation
    QString Representation_id; ///< GUID of the code row of the same name, else the catalogue code as text
    QString farben_id;         ///< GUID of the colour row of the same name (empty when none)
    bool vorhanden = false;    ///< used by the current export
};
using tbeimengungen = thauptboden;  ///< an additional type
using tstratigraphi = thauptboden;  ///< a geological unit (its representation is the `darstellung_id`)

/// A quality grade.
struct tqualitaeten {
    QString name;            ///< grade name
    QString guid;            ///< fixed GUID
    bool vorhanden = false;  ///< used by the current export
};

/// A groundwater kind with the work fields of one borehole's export.
struct tGrundwasserpegelTypen {
    QString name;                ///< kind name
    QString guid;                ///< fixed GUID
    bool vorhanden = false;      ///< used by the current export
    bool datumvorhanden = false; ///< a date was read for the current borehole
    float depth = -1.0f;         ///< depth of the current borehole's level, -1 = none
    QDate date;                  ///< date of the current borehole's level
    QString sgwstr;              ///< text of the current borehole's level
};

/// The exporter's tables. Every table is used from index 1; index 0 holds no row.
class tbim
{
  public:
    QString xmlname;          ///< path of the XML file of the current or last export
    SepKatalog katalog;       ///< the eight blocks of the SEP catalogue as read at start-up
    int anzguids = 0;         ///< pool GUIDs handed out so far
    std::vector<tfarben> bimfarben{1};                           ///< colours
    std::vector<tcodes> codes{1};                                ///< soil codes
    std::vector<tkonsistenzen> konsistenzen{1};                  ///< consistency types
    std::vector<thauptboden> hauptboeden{1};                     ///< main types
    std::vector<tbeimengungen> beimengungen{1};                  ///< additional types
    std::vector<tstratigraphi> stratigraphi{1};                  ///< geological units
    std::vector<tqualitaeten> qualitaeten{1};                    ///< quality grades
    std::vector<tGrundwasserpegelTypen> GrundwasserpegelTypen{1}; ///< groundwater kinds

    /// create: builds every table from the catalogue file `katalogdatei`.
    explicit tbim(const QString& katalogdatei);
    /// Builds every table from a catalogue already read.
    explicit tbim(const SepKatalog& k);
    /// Builds all tables; the pool starts again at its first entry.
    void init(const QString& katalogdatei);
    /// Reads the catalogue; false (blocks empty) when the file is missing or
    /// unsuitable. An unsuitable file is reported with "Datei ungeeignet !|".
    bool sepkurzladen(const QString& katalogdatei);
    /// The next pool GUID (a new random one once the pool is used up).
    QString naechsteguid();
    /// The 53 soil code rows.
    void codesanlegen();
    /// Index of the first main type whose abbreviation is `text` (0 none);
    /// marks it and its colour.
    int findehauptboden(const QString& text);
    /// The same over the additional types, after "'" and "@" were removed.
    int findebeimengung(QString text);
    /// Clears every `vorhanden` flag.
    void vorhandenzuruecksetzen();
    /// The date written after the depth in a groundwater text; false when there is none.
    static bool liesdatum(QDate& datum, const QString& text);
    /// Takes the colours of the colour rows from the fill-colour table as it is now.
    void farbenauffrischen();

  private:
    /// Builds all tables from `katalog`; the pool starts again at its first entry.
    void tabellenbauen();
    /// Appends a colour row for fill-colour table entry `eintrag`.
    void myaddfarbbutton(const QString& dtext, int eintrag);
    /// A catalogue block as a table of types.
    void typenanlegen(SepTabelle block, std::vector<thauptboden>& tabelle);
};

/// The program's exporter (null before start-up).
extern tbim* bim;
