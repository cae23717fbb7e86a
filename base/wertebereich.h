#pragma once
// Values read from a file that should lie in a range or a set: outside it
// the reader takes the value's default and leaves a note naming it, and the
// file still loads. The note goes to the receiver that the reader of the
// whole file set (the document and the settings reader set one); a reader
// that runs without one takes the default silently.
#include <QString>
#include <QtGlobal>
#include <functional>

/// The note on a value outside its range lo..hi that was replaced by
/// `vorgabe`: "ungültiger Wert <v> für <name> (<lo>..<hi>), es wird <d>
/// genommen" (the readers put the line number or a capital in front).
QString bereichshinweis(qint64 wert, const char* name, qint64 lo, qint64 hi, qint64 vorgabe);

/// Receives the notes of the block readers on values taken as their default.
using Bereichsempfaenger = std::function<void(const QString& hinweis)>;

/// Sets the receiver of the notes while it lives and puts the one before
/// back at its end.
class Bereichshinweise
{
  public:
    explicit Bereichshinweise(Bereichsempfaenger empfaenger);
    ~Bereichshinweise();
    Bereichshinweise(const Bereichshinweise&) = delete;
    Bereichshinweise& operator=(const Bereichshinweise&) = delete;

  private:
    Bereichsempfaenger m_vorher; ///< the receiver set before this one
};

/// `wert` when it lies in lo..hi; otherwise `vorgabe`, and the note of
/// bereichshinweis goes to the receiver set now (if any).
qint32 wertimbereich(qint64 wert, qint32 lo, qint32 hi, qint32 vorgabe, const char* name);
/// A real that should be at least `lo`: below (or not a number) it gives
/// `vorgabe` and the note "ungültiger Wert <v> für <name> (ab <lo>), es
/// wird <d> genommen".
double reellmindestens(double wert, double lo, double vorgabe, const char* name);
/// A real stored as a single: beyond the single's range it gives `vorgabe`
/// with a note (the value cannot be held, and would not read back).
float einzelimbereich(double wert, float vorgabe, const char* name);
/// A switch (5 yes, 6 no) as wertimbereich.
inline qint32 schalterimbereich(qint64 wert, qint32 vorgabe, const char* name)
{
    return wertimbereich(wert, 5, 6, vorgabe, name);
}
