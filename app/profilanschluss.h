#pragma once
// Attaches the borehole profiles and dynamic probings to the document file:
// their record tables, blocks and reset.
#include "profiles/profildaten.h"

/// Registers the profile and probing tables with the document's registry.
void profileanmelden();
/// True when the last read dropped profile or probing data that the model
/// cannot hold (the document in memory is then not the file).
bool profilelesengekuerzt();
