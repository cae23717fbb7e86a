#pragma once
// Attaches the borehole profile editor to the shell: commands 305/2004
// (borehole profiles) and 306/2005 (wells), and the editor's service hooks.

/// Sets the editor's hooks and the commands; the start-up calls it.
void profileditoranmelden();
