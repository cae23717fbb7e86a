#pragma once
// Attaches the homogeneous zones to the program: the definitions (defaults,
// then the zone file), their document block, commands 701..704 and the
// four-point assignment.

/// Start-up row of the zone definitions.
void homogenberanlegen();
/// Frees what homogenberanlegen attached.
void homogenberfreigeben();
