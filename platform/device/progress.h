// Device-internal: work that must not be cut short (the registry's commit), and the program's
// progress. The watchdog that ends a program which does not end after a close waits for such
// work and counts only the time since the last progress.
#pragma once

// Marks work in progress while it lives; its end counts as progress.
class DeviceBusyMark {
 public:
  DeviceBusyMark();
  ~DeviceBusyMark();
  DeviceBusyMark(const DeviceBusyMark&) = delete;
  DeviceBusyMark& operator=(const DeviceBusyMark&) = delete;
};

// Whether such work is running now (read from any thread).
bool DeviceBusy();
// The steady clock's milliseconds now, the clock the progress and the close deadline count on.
long long DeviceSteadyMs();
// The steady clock's milliseconds at the last progress; 0 before any.
long long DeviceLastProgressMs();
// Ends the process at once with exit_code, unless such work is running (then returns).
void DeviceEndUnlessBusy(int exit_code);

// The number of the first stop signal (SIGTERM, SIGINT, SIGHUP) since the device started, 0 for
// none. The device's own waits before the program runs (the single-reader channel's lock and
// its first question) end on it rather than hold the stop up.
int DeviceStopSignal();
// Safe in a signal handler; 0 forgets it (a new device start).
void DeviceNoteStopSignal(int number);
