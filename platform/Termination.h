#pragma once

// While the game starts, a termination request (SIGTERM, SIGINT) ends the
// process at once: nothing is at stake that early, and a message
// box shown then runs its own event loop that would hold the request back
// until the box is closed.  From the moment the game may switch the
// monitor's mode on, the request is queued as a quit message again, so that
// the game shuts down in order and puts the desktop's mode back.
void SetEndAtOnceOnTermination(bool atOnce);

// A hang-up (SIGHUP: the terminal closed, the session logged out) ends the
// game as a termination request does, in order, instead of killing it.
void EndOnHangUpLikeTermination();
