// The Enter prompts: every one waits for Enter and ignores every other key.
#pragma once

#include "dialogue/dialogue.h"

namespace trafo {

// Reads keys without echo until Enter arrives.
void waitForEnterKey(Console& console);

// A blank, " Dale klavesou <RETURN> " in 15 on 12, colours 11 on 0, the wait, a line end.
void waitForEnter(Dialogue& d);

// At the place given: the prompt in 15 on 12, a line end, colours 14 on 0, the wait.
void waitForEnterAt(Console& console, int row, int column);

// The title page's prompt, used again after the power-limit message: row 23, column 27.
void waitForEnterAtRow23(Dialogue& d);

// The graphics pages' prompt "Dale klavesou <RETURN>" in 13 at the cursor.
void printGraphicsEnterPrompt(Dialogue& d);

}  // namespace trafo
