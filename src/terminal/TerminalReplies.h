#pragma once
// What the terminal device asks the terminal at start-up, and what it makes
// of the answers. The answers arrive with the keys; the key decoder hands
// them over.

namespace tintbox {

// The cursor style (DECSCUSR) that gives the user's cursor back at exit, from
// the terminal's answer to the cursor-style query (-1: none came). kitty
// answers 1 (blinking block) when no program has set a shape; 0, the
// terminal's default, brings back the shape its user configured.
int CursorStyleToRestore(int answer, bool kitty);

}  // namespace tintbox
