#pragma once
// Layer texts beside the log column: laying out a layer's texts A1, A2 and B
// (or its short text) into lines, drawing them left or right of the column,
// recording how far they reach, and applying a layer's SEP short text to the
// layer (interpretiereschicht) with the consistency list kept in step.
#include <QString>
#include <QtGlobal>

#include <array>

struct rks;

/// Lines a layer's texts may take.
constexpr int kTextzeilenMax = 20;

/// The lines laid out last, 1-based (index 0 unused).
extern std::array<QString, kTextzeilenMax + 1> textzeilen;
/// Per layer number (0..250) the outermost x its texts reached: the smallest
/// x when the texts stand left of the column, the largest when right.
extern std::array<float, 251> schichttextrand;
/// Level of the current text block after pushing, and of the previous one.
/// Scratch values shared by the log, well and side-text drawings.
extern double texttiefe, vorigetexttiefe;

/// Lays out A1, A2 and B by the line mode (101..104) and works out the
/// block's height from the line heights hA1, hA2 and ht (world y units).
/// Other modes leave anzahl and hoehe as they were.
void teileschichttext(const QString& a1, const QString& a2, const QString& b, qint32& anzahl, double& hoehe,
                      quint8 modus, quint8 anschlaege, quint8 eng, quint8 tiefelinks, double ha1, double ha2,
                      double ht);
/// Draws the laid-out lines at the current position: right of the column
/// (rechts = 5) starting there, else ending there. Nothing while the layer
/// texts are switched off.
void schreibeschichttext(qint32 anzahl, quint8 modus, qint32 rechts, qint32 schicht, double groessea1,
                         double groessea2);
/// Draws a text on a white box ending at the current position and leaves
/// the position at the text's start (direkt: as given, else translated).
void schreiberechtsbuendig(const QString& text, bool direkt);
/// Widens the limit to the current x (raised when rechts, else lowered).
void merketextrand(float& grenze, bool rechts);
/// Whether the laid-out lines fit between two levels.
bool textpasst(double hoehe1, double hoehe2);
/// Applies the short text to layer n (1..250) through the SEP interpreter:
/// depth, texts, group, codes, groundwater levels, the consistency interval
/// and the samples. A depth the short text does not give keeps the layer's
/// depth. Always true.
bool interpretiereschicht(rks& p, int n, const QString& kurztext);
/// The consistency code of the interpreter's bit set (last match wins).
qint32 konsistenzcode(qint32 bits);
/// Drops the consistency intervals of code 0 and closes the gaps.
void bereinigekonsistenzen(rks& p);
