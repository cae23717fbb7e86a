#pragma once
// The long-lived objects of the program in their creation order. Later
// constructors and the start-up initialisation read objects made earlier,
// so the order binds; each object kind puts its creation into its own row.

/// Runs the creation of the rows von..bis (inclusive, 1-based step numbers).
void langlebigeobjekteerzeugen(int von, int bis);
/// Frees every created object, the last created first.
void langlebigeobjektefreigeben();
/// Starts reading the translator's tables ahead, on threads of their own;
/// its creation (step 2) takes what they read.
void uebersetzungvorlesen();
/// Number of the step the start-up initialisation has in the order.
constexpr int kSchrittStartinitialisierung = 23;
/// Steps 1 to 7 belong to the frame window's creation.
constexpr int kLetzterRahmenschritt = 7;
/// The last step of the table.
constexpr int kLetzterSchritt = 36;
