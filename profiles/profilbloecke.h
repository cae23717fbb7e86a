#pragma once
// The profile, side-text and probing blocks of the document file.
//
// Contents:
//   1. block A (one profile), block B (its second side-text column),
//      block C (one probing): readers for every dataset version, writers
//      of the current one
//   2. readers that drop a block (records beyond the table's limit)
//   3. the number check of the level texts
//
// Every reader reads exactly the lines its writer wrote for the dataset
// version it is given, so the blocks after it stay in step. Entries beyond
// a limit of the data model are read and dropped, with a "Zu viele ..."
// message, never left unread.
#include "profiles/profildaten.h"

#include <vector>

/// The dataset version this program writes.
constexpr int kProfilblockversion = 51;

// 1. Blocks ----------------------------------------------------------------------

/// Reads block A into profile p. False only when the layers cannot be
/// reserved (the document read must stop); read errors are in the stream.
bool profileinlesen(Zeilenquelle& f, rks& p, int version);
/// Reads block B (second side-text column) of profile p (versions 34 on).
bool profiltexteinlesen(Zeilenquelle& f, rks& p, int version);
/// Reads block C into probing q.
void lrseinlesen(Zeilenquelle& f, lrs& q, int version);

/// Writes block A. A level text that is not a number is written as "0.0"
/// and reported in `warnungen`; the numbers of hoehetext and
/// verfuellhoehetext are taken into myhoehe and verfuellhoehe.
void profilschreiben(Zeilenziel& f, rks& p, std::vector<Blockmeldung>* warnungen = nullptr);
/// Writes block B.
void profiltexteschreiben(Zeilenziel& f, const rks& p);
/// Writes block C (the level text is checked as in profilschreiben).
void lrsschreiben(Zeilenziel& f, lrs& q, std::vector<Blockmeldung>* warnungen = nullptr);

// 2. Dropping blocks --------------------------------------------------------------

/// Reads one block A into a scratch record and drops it.
void profilverwerfen(Zeilenquelle& f, int version);
/// Reads one block B into a scratch record and drops it.
void profiltexteverwerfen(Zeilenquelle& f, int version);
/// Reads one block C into a scratch record and drops it.
void lrsverwerfen(Zeilenquelle& f, int version);

// 3. Level texts -------------------------------------------------------------------

/// Reads a level text as the dialogs do: leading blanks removed, cut at the
/// first blank, the first "," taken as "."; false when that is no number.
bool liesrealzahl(const QString& text, double& wert);
