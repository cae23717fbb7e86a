#pragma once
// Homogeneous zones: per trade a numbered set of zone classes, and per layer
// of the boreholes the class it belongs to in each set. The definitions
// belong to the program run: defaults at start-up, then the zone file, then
// whatever a loaded document brings; a new document keeps them.
//   1. the data model and its defaults
//   2. the document block (TAB fields after the profile count) and the zone file
//   3. the definition and assignment dialogs, the display switches
#include "profiles/profildaten.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TextFileReader;
class TextFileWriter;

/// Zone sets the layers can hold a class for (the layer keeps 15 class numbers);
/// further sets in a file or document are ignored.
constexpr int kHomogensaetzeMax = kHomogenklassenMax;
/// Most classes of one set (the definition dialog's range).
constexpr int kHomogenklassenjesatzMax = 15;

/// One zone set.
struct r_homogen {
    quint8 aktiv = 6;        ///< 5 = in use, else not
    QString guid;            ///< the set's GUID in registry form
    QString uberschrift;     ///< heading (the trade)
    QString kuerzel;         ///< abbreviation
    qint32 anzahl = 0;       ///< number of classes
    QStringList guid_besch{QString()};   ///< GUID of each class, 1..anzahl (entry 0 empty)
    QStringList beschreibung{QString()}; ///< description of each class, 1..anzahl (entry 0 empty)
    quint8 r0 = 0, g0 = 0, b0 = 0; ///< colour 1: the colour of class 1
    quint8 r1 = 0, g1 = 0, b1 = 0; ///< colour 2: the colour of the last class

    /// Sizes both class lists to n + 1 entries (new entries empty).
    void klassengroesse(int n);
};

/// A list of zone sets, entry 0 unused.
using t_homogen = std::vector<r_homogen>;

/// The zone definitions of the program run.
class thomogenber
{
  public:
    /// Identification line of the zone file.
    static inline const QString kKennung = QStringLiteral("Kennung Homogenbereich");

    qint32 anzahl_homo = 0;      ///< number of zone sets
    t_homogen homogen;           ///< the sets, 1..anzahl_homo (entry 0 unused)
    t_homogen tmphomogen;        ///< copy taken when the definition dialog opens
    QString kennunghomo = kKennung; ///< identification line of the zone file
    QString homoname;            ///< path of the zone file last used
    std::vector<qint32> comboid; ///< per set the class last chosen in an assignment dialog

    /// create: the defaults.
    thomogenber();
    /// The five built-in sets.
    void null();
    /// The note on the zones' use in the BIM export.
    void info();
    /// b := entries 1..myanzahl of a (full copies).
    static void ergibtsichaus(int myanzahl, const t_homogen& a, t_homogen& b);

    /// The definition dialog; true when the definitions were accepted.
    bool defmitdia();
    /// The assignment dialog for a group of layers: `s` receives "set TAB
    /// class TAB" for every ticked set; `loeschen` is true when "löschen"
    /// closed it. False when cancelled.
    bool gethomo(QString& s, bool& loeschen);
    /// The assignment dialog for layer `a` (layer `ischicht` of profile
    /// `irks`): sets and classes are written into the layer; false when
    /// cancelled. The document is marked changed when a class changed.
    bool gethomosolo(lag& a, int irks, int ischicht);

    /// The document block: every value followed by a TAB.
    QString save() const;
    /// Reads the block from the whole profile-count line (fields from the second on).
    void load(const QString& s);
    /// Writes the zone file chosen in a save dialog; false when cancelled or failed.
    bool savehomo();
    /// Reads a zone file: `automatisch` reads homoname silently when it exists,
    /// else an open dialog chooses it. False when nothing was read.
    bool loadhomo(bool automatisch);
    /// Reads the zone file `name`; false (definitions unchanged) when it is
    /// missing or not a zone file. `meldung` reports an unsuitable file.
    bool dateilesen(const QString& name, bool meldung);
    /// Writes the zone file `name`; false when it could not be written.
    /// `ohneplatz`, when given, gets the characters the code page could not hold.
    bool dateischreiben(const QString& name, QString* ohneplatz = nullptr) const;
    /// The same from a reader that is open (a file or bytes in memory).
    bool dateilesen(TextFileReader& d, bool meldung);
    /// The lines of the zone file into a writer that is open.
    void dateischreiben(TextFileWriter& d) const;

    /// True when a set is in use (and then the display is switched on);
    /// otherwise a message and false.
    bool wasvorhanden();
    /// Whether every borehole shows the zone classes.
    static bool darstellungabfragen();
    /// Every borehole shows the zone classes in place of the soil groups.
    static void darstellungaktivieren();
    /// Compares two definitions (with the in-use flags, headings and
    /// abbreviations when `mitflags`); colours and GUIDs do not count.
    static bool istgleich(int anzahl, int altanzahl, const t_homogen& a, const t_homogen& b, bool mitflags);
    /// Clears the class numbers of every layer.
    static void klassenloeschen();

  private:
    /// One column of an assignment dialog as closed by the user.
    struct Zuordnung {
        int f = 0;              ///< zone set
        int klasse = 1;         ///< class chosen in the list (1-based)
        bool verwenden = false; ///< "verwenden" ticked
    };
    /// How an assignment dialog was closed.
    enum class Zuordnungsende { Abbruch, Ok, Loeschen };
    /// The assignment dialog titled `titel`, one column per set in use. With
    /// a layer the boxes and lists show its classes and a list is enabled only
    /// while its box is ticked; without one every box is ticked and the
    /// lists show `comboid`. `comboid` takes the chosen classes.
    Zuordnungsende zuordnungsdialog(const QString& titel, const lag* schicht, std::vector<Zuordnung>& wahl);
    /// Takes the sets read from a block or a file, keeping at most kHomogensaetzeMax.
    void uebernehmen(t_homogen saetze);
};

/// The borehole layer under the world point (x, y): the point lies in the
/// log's column (left edge to column width) between the layer's top and
/// base. Wells are not searched. False when no layer is there.
bool homogenschichtsuchen(double x, double y, int& irks, int& ischicht);

/// Hands out the GUIDs of the built-in sets in order (the start-up sets it
/// to the XML exporter's pool); unset, every GUID is new.
extern std::function<QString()> homogenstandardguid;

/// The program's zone definitions (null before start-up).
extern thomogenber* homogenber;
