#pragma once

// While the game starts, a termination request (SIGTERM, SIGINT) ends the
// process at once: nothing is at stake before the main loop, and a message
// box shown then runs its own event loop that would hold the request back
// until the box is closed.  Once the main loop runs, the request is queued
// as a quit message again, so that the game shuts down in order.
void SetEndAtOnceOnTermination(bool atOnce);
