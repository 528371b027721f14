// Device-internal: starting another program as the desktop does, for the browser. No shell is
// involved: the arguments reach the program exactly as given. Knows nothing of windows or
// backends.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts argv[0] (looked up on PATH) with argv, standard input from /dev/null, default signal
// handling and an empty signal mask, and returns at once; a thread reaps the child when it
// ends, so no zombie is left. The child's pid, or -1 (errno set: ENOENT when there is no such
// program).
pid_t ProcessStartDetached(const std::vector<std::string>& argv);
