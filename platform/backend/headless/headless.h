// Device-internal: what only the headless backend offers beyond the backend table: the script
// actions it hands out as input, queued by the device for tests.
#pragma once

#include <vector>

#include "platform/script/script.h"

void HeadlessQueueActions(const std::vector<ScriptAction>& actions);
// Actions of the script not begun yet (the releases left of a key or tap that ended the program
// do not count), at least 1 while an action is left in a script file (a program that ended
// before its script did).
size_t HeadlessPendingEvents();
// Whether a script file read as it ran stopped at a bad line (main() then exits with 2).
bool HeadlessScriptRefused();
