// Device-internal: the device's own timers, for what the device does by itself over time (a
// scroll-bar arrow held down repeats). Not the program's timers: each is a function run once on
// the GUI thread from the message wait when it is due, never from another thread.
#pragma once

using DeviceTimerFunction = void (*)();

// fire runs once, delay_ms from now; a timer of the same function already set is replaced.
void DeviceTimerStart(DeviceTimerFunction fire, int delay_ms);
void DeviceTimerStop(DeviceTimerFunction fire);
// Milliseconds until the next timer is due (0: now), or -1 with none set.
int DeviceTimerDueIn();
// Runs every timer that is due.
void DeviceTimerRunDue();
void DeviceTimersReset();
