#pragma once
// The document blocks of the hatching table and the soil patterns.

/// Attaches the hatching table and the soil patterns to their blocks of the
/// document registry.
void grafikbloeckeeintragen();
