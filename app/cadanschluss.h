#pragma once
// The two drawing editors (free drawing and title block) in the program:
// made at start-up, their document blocks, scene rows, commands 406 and
// 407, the mover's slot and the missing-picture question.

/// Start-up: makes the sheet's drawing editor (version 3, status part 4)
/// unless it exists.
void mincadanlegen();
/// Start-up: makes the title-block editor unless it exists.
void kopfcadanlegen();
/// Exit: frees both.
void mincadfreigeben();
/// Attaches the document blocks, scene rows, commands and hooks.
void cadanschliessen();
