#pragma once

#include "platform/Messages.h"

// The video-driver warning: a modal box titled "Warning" telling the player to
// update the video driver, with the buttons "OK" and "Don't show this
// dialog"; Esc and the close box count as OK.  Returns true when the player
// chose not to see it again.  Without a display it returns false at once.
bool ShowDriverWarning(WindowHandle owner);
