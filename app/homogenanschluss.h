#pragma once
// Attaches the homogeneous zones to the program: the definitions (defaults,
// then the zone file), their document block, commands 701..704 and the
// four-point assignment, and the zone legend.

/// Start-up row of the zone definitions.
void homogenberanlegen();
/// Frees what homogenberanlegen attached.
void homogenberfreigeben();
/// Start-up row of the zone legend: its document line, settings line,
/// scene row, legend-chooser entry and move-tool row.
void homogenlegendeanlegen();
/// Frees what homogenlegendeanlegen attached.
void homogenlegendefreigeben();
/// A left double click at client pixel (x, y) with Shift held, outside the
/// sheet tools: opens the zone assignment of the borehole layer there (undo
/// snapshot first, dropped when nothing changed). False when no layer is
/// there, Shift is not held or the zones are not set up.
bool homogenschichtdoppelklick(int x, int y);
