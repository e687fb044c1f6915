#pragma once
// Tells the player on screen when saving fails: once, in a message frame
// over the current screen, until a later save lands again (the failed
// writes are tried again at every save point).

namespace SaveNotice {

// Name of the message frame, for scripts and tests.
inline constexpr const char* FRAME_NAME = "saveFailedFrame";

// Listens to the data folder's saves for the rest of the run.
void install();

}  // namespace SaveNotice
