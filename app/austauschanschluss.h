#pragma once
// Attaches the imports and exports of other programs' files to the shell:
// commands 107 (smartwork import), 810 (BPT import) and 811 (ENTEC
// export), the probing editor's "ASCII-Daten lesen" and "Texte ändern",
// and the services these need.

/// Run by the start-up initialisation.
void austauschanmelden();
