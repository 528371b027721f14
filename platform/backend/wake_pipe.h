// Device-internal: the backends' wake-up pipe. A wait polls its read end beside its input, and
// the backend's wake writes a byte into it from any thread. It lives as long as the process:
// another thread (a stop signal's, the instance channel's) may wake a wait at any moment, also
// while a run or the window ends, and must never write into a descriptor closed and reused for
// something else (the settings file being committed).
#pragma once

// Makes the pipe (non-blocking, close-on-exec) the first time; false when it cannot be made.
bool WakePipeOpen();
// The end a wait polls; -1 without a pipe.
int WakePipeReadEnd();
// Empties the pipe; whether a wake was in it.
bool WakePipeDrain();
// From any thread: ends a wait early. A full pipe already holds a wake.
void WakePipeWake();
