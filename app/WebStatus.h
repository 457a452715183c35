#pragma once

namespace app {

// What the page (and the browser test) can ask the running game: `ballfall_status()` returns
// one line of JSON with the frame, the game state, the level, the pause, the shots fired and the
// name on the board's own row; `ballfall_locate(name)` where a UI element of that name is;
// `ballfall_text(key)` a text in the player's language.
void WatchForStatus();

}  // namespace app
