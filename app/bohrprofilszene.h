#pragma once
// Attaches the borehole logs to the scene paint: their row of the paint
// registry (count, one log per record, plausibility pass) and the random
// generator of the soil signatures.

/// Registers the logs with the scene paint.
void bohrprofilszeneanmelden();
