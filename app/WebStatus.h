#pragma once

namespace app {

// What the page (and the browser test) can ask the running game: `ballfall_status()` returns
// one line of JSON with the frame, the game state, the level, the pause and the shots fired;
// `ballfall_text(key)` a text in the player's language.
void WatchForStatus();

}  // namespace app
