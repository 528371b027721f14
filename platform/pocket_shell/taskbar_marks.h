// Device-internal: what the shell adds to the device's task bar: the start icon at its right end
// (unless SHFullScreen hid it) and the input panel's marker while the panel is up.
#pragma once

// Takes over the task bar's painting after its own (once per device run).
void TaskBarMarksInstall();
// The marks changed: the task bar paints again.
void TaskBarMarksRefresh();
