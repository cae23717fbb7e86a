#pragma once
// Attaches the borehole profiles and dynamic probings to the document file:
// their record tables, blocks and reset.
#include "profiles/profildaten.h"

#include <functional>

/// Registers the profile and probing tables with the document's registry.
void profileanmelden();
/// True when the last read dropped profile or probing data that the model
/// cannot hold (the document in memory is then not the file).
bool profilelesengekuerzt();

struct Lesekontext;
struct Schreibkontext;
/// Runs a block reader over the document reader's stream.
void dokumentblocklesen(Lesekontext& l, const std::function<void(Zeilenquelle&)>& lesen);
/// Runs a block writer over the document writer's stream.
void dokumentblockschreiben(Schreibkontext& s, const std::function<void(Zeilenziel&)>& schreiben);
