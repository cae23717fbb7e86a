#pragma once
// Attaches the imports and exports of other programs' files to the shell:
// commands 107 (smartwork import), 810 (BPT import) and 811 (ENTEC
// export), the probing editor's "ASCII-Daten lesen" and "Texte ändern",
// 705 (XML export), and the services these need.

/// The XML exporter with its type tables. It must come before the
/// homogeneous zones, whose built-in sets take the next GUIDs of its pool.
void bimanlegen();

/// Run by the start-up initialisation (makes the XML exporter too).
void austauschanmelden();
