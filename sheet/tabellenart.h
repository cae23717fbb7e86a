#pragma once
// The tables on the sheet as the sheet tools reach them.

/// Attaches the tables to their row of the sheet's object kinds.
void tabellenartanmelden();
/// Detaches them.
void tabellenartabmelden();
